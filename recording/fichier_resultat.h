// The daily result file of the controller: the record written at each save
// period (TTY_ENREGISTRE_MESURES), the change of file at the first record of a
// new day, and the report of a file that cannot be opened or written.
#pragma once
#include <windows.h>

// The open daily file: 0 while none is open, INVALID_HANDLE_VALUE when the
// last open failed.
extern HANDLE Fichier_Resultat;
// The tide result file opened beside it when a processing model is chosen.
extern HANDLE Fichier_Maree;
// Day of the month for which the file was last opened, and of the last record.
extern int Jour_Dernier_Fichier;
extern int Jour_Courant_Fichier;
// 1 while the open-failure message is shown.
extern int Message_Ouverture_Affiche;

// Opens (or creates) a daily file for appending records: read/write, shared
// for reading.  INVALID_HANDLE_VALUE on failure.
HANDLE Ouvre_Fichier_Jour(const char* chemin);
// Closes the daily file when one is open; Fichier_Resultat becomes 0.
void Ferme_Fichier_Resultat();

// TTY_ENREGISTRE_MESURES: one record to the daily file (or the database row
// when Format_Fichier is not 0).  A file that cannot be opened or written
// stops the recording through the group view and tells the operator; the
// lines already in the file are complete, each being flushed to disk.
void Enregistre_Mesures(HWND controleur);
