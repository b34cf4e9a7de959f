// The files the program appends records to (the daily result file, the sheet
// results files, the bridge-site files, the alignment result files, the tide
// result file): how they are opened, how a record is added, and how a loss of
// records is told.
//
// A record is whole or absent.  At opening, what a stop of the program (power
// cut, killed process) cut short at the end is dropped
// (recording/reparation_queue.h), so the header or the record that follows
// starts on a line of its own.  A record whose writing fails (a full disk) is
// cut back from the file, so that no fragment stays for the next record to be
// glued to.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "recording/reparation_queue.h"
#include "recording/suivi_ecriture.h"

// Opens `chemin` for reading and writing, shared for reading, created when
// missing and kept when present, and repairs what a stop of the program left
// at its end (Retire_Fin_Coupee).  INVALID_HANDLE_VALUE on failure.  `cree`,
// when given, tells whether the file was made by this opening.
HANDLE Ouvre_Fichier_Ajout(const char* chemin, bool* cree = nullptr,
                           Debut_Entete_Fichier debut_entete = nullptr);

// Drops what a stop of the program cut short at the end of the file: a last
// line without its line end (the whole file when it has none), and, for a
// file with header blocks (`debut_entete` recognises their first line), the
// lines of a header that no record follows.
void Retire_Fin_Coupee(HANDLE fichier, Debut_Entete_Fichier debut_entete = nullptr);

// Appends the pieces at the end of the file, each through its own traced
// write under `source` and `ligne`, and flushes them to disk.  False when one
// did not go through whole: the file is then cut back to where it ended.
bool Ajoute_Morceaux(HANDLE fichier, const std::vector<std::string>& morceaux, const char* source,
                     int ligne);

// Tells what `annonce` holds (a loss that starts, a gap that closed) through
// Avis: erreur.log and the notice window, never a box.
void Annonce_Ecriture(const AnnonceEcriture& annonce);

// The loss of the record due now (the date and time of the parameter block;
// `garde_ailleurs`: the database kept it) and the record that went through:
// what they have to tell is told.
void Echec_Enregistrement(SuiviEcriture& suivi, EchecEcriture cause, const std::string& fichier,
                          bool garde_ailleurs = false);
void Reussite_Enregistrement(SuiviEcriture& suivi);

// Stand-in for a file that cannot be opened, for the tests: while set, the
// opens of Ouvre_Fichier_Ajout fail.
void Simule_Echec_Ouverture(bool echec);
