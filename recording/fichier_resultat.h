// The daily result file of the controller: the record written at each save
// period (TTY_ENREGISTRE_MESURES), the change of file at the first record of a
// new day, and what happens when the file cannot be opened or written.
#pragma once
#include <windows.h>

// The open daily file: 0 while none is open, INVALID_HANDLE_VALUE when the
// last open failed.
extern HANDLE Fichier_Resultat;
// Day of the month for which the file was last opened, and of the last record.
extern int Jour_Dernier_Fichier;
extern int Jour_Courant_Fichier;

// Opens (or creates) a daily file for appending records: read/write, shared
// for reading, an incomplete last line dropped (Ouvre_Fichier_Ajout).
// INVALID_HANDLE_VALUE on failure.
HANDLE Ouvre_Fichier_Jour(const char* chemin);
// Closes the daily file when one is open; Fichier_Resultat becomes 0.
void Ferme_Fichier_Resultat();

// TTY_ENREGISTRE_MESURES: one record to the daily file (or the database row
// when Format_Fichier is not 0).  A file that cannot be opened or written
// does not stop the recording: the record is lost, its sums are dropped so
// that the next record covers its own period, a file not open is tried again
// at every record due, and the loss is told without a box (its start, then
// the gap with its times once records go through again, after a new header).
// A loss that lasts past midnight is told per day's file: the old file's gap
// closed at the change of day with its own last record lost, the new file's
// loss from its first.
// The lines in the file are whole, each record being flushed to disk.  A
// database record keeps its copy in the day's file: a copy that fails while
// the database took the record is told as a copy missing, and a record the
// database could not take has its sums dropped all the same, written in the
// file or lost.
void Enregistre_Mesures(HWND controleur);
