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
// A file the operator chose: opened as Ouvre_Fichier_Ajout opens, but
// repaired only when it is one the program writes with header blocks
// (Fichier_A_Entetes); any other file keeps every byte.  `sans_fin_de_ligne`
// tells that its last line has no line end: what is appended must begin
// with one.
HANDLE Ouvre_Fichier_Choisi(const char* chemin, Debut_Entete_Fichier debut_entete, bool* sans_fin_de_ligne);
// What the system said when the last opening of `chemin` failed (the code of
// GetLastError), 0 when it went through or was not tried: the loss of a
// record is told with it, however late the record comes.
unsigned long Erreur_Ouverture_Ajout(const std::string& chemin);
// The full path of an open file (the messages name every file so), or ""
// when the system cannot tell it.
std::string Chemin_Fichier_Ouvert(HANDLE fichier);

// Drops what a stop of the program cut short at the end of the file: a last
// line without its line end (the whole file when it has none), and, for a
// file with header blocks (`debut_entete` recognises their first line), the
// lines of a header that no record follows.
void Retire_Fin_Coupee(HANDLE fichier, Debut_Entete_Fichier debut_entete = nullptr);

// Tells what `annonce` holds (a gap that closed, then a loss that starts)
// through Avis: erreur.log and the notice window, never a box.
void Annonce_Ecriture(const AnnonceEcriture& annonce);

// The loss of the record due now (the date and time of the parameter block)
// and the record that went through: what they have to tell is told.
// `fichier` is the file's full path, `code` what the system said of the
// failure (Erreur_Ouverture_Ajout for an opening, Ajoute_Entier's for a
// write), `garde_ailleurs` that the database kept the record.
void Echec_Enregistrement(SuiviEcriture& suivi, EchecEcriture cause, const std::string& fichier,
                          unsigned long code, bool garde_ailleurs = false);
void Reussite_Enregistrement(SuiviEcriture& suivi);
// The record of `date` `heure`, whose copy failed while the database was to
// keep it, was not kept there after all (SuiviEcriture::Copie_Non_Gardee).
void Copie_Non_Gardee_Enregistrement(SuiviEcriture& suivi, EchecEcriture cause, const std::string& fichier,
                                     const std::string& date, const std::string& heure, unsigned long code);

// The cause of a loss as the messages give it: what failed, the file's full
// path and what the system said.
std::string Texte_Cause_Lacune(const LacuneEcriture& l);

// Stand-in for a file that cannot be opened, for the tests: while set, the
// opens of Ouvre_Fichier_Ajout fail with `code` (a file held by another
// program by default).
void Simule_Echec_Ouverture(bool echec, unsigned long code = ERROR_SHARING_VIOLATION);
