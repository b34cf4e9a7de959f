// The program's own files: the ones it writes or reads by itself, which a
// file the operator picks to be written must never be.  One list, asked by
// every chooser that writes: the logs (erreur.log and its neighbours,
// korvin.log, the trace logs), the INI files the program reads, the daily
// result files of any date and the bridge-site and tide files named after
// them, and the files that windows of the program hold while they exist
// (the open sheets' files), which those windows declare
// (Declare_Fichiers_Tenus, recording/fichiers_jour.h).
#pragma once
#include <string>
#include <vector>

#include "recording/fichiers_jour.h"

// The words the bridge sites add to the day's file name for their own day's
// files (their peers read them by these names).
constexpr const char* SUFFIXE_FICHIER_VARDELLE = "_VARDELLE";
constexpr const char* SUFFIXE_FICHIER_MORTAN = "_MORTAN";

// The files the program writes beside the day's file for that day: the
// daily result file, the bridge sites' while their windows exist, and the
// tide result file while it is open.
std::vector<FichierPris> Fichiers_Jour_Programme(int jour, int mois, int annee);

// Who `chemin` is among the program's own files, as the messages name it;
// empty when it is none of them.  Paths are compared as the system compares
// them (core/noms_systeme.h), a relative path taken from the current folder.
std::string Fichier_Du_Programme(const std::string& chemin);
