// The rule of every file the program appends to (the daily result file, the
// sheet, site and tide result files, erreur.log and the lines it keeps
// aside): a text goes to the end of the file whole or not at all, and is on
// the disk when the call returns, so that a stop of the program (a power
// cut, a killed process) loses at most the text being written.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Appends the pieces at the end of `fichier`, each through its own traced
// write (Ecriture_Fichier_Trace) under `source` and `ligne`, and flushes
// them to disk.  A write the system cuts short without calling it a failure
// (a disk that fills inside the write) has the rest written once more, which
// gets the system's own error ("Disk full"): the failure is told as it was.
// False when a piece did not go through whole: the file is then cut back to
// where it ended, and `erreur`, when given, receives what the system said
// (0 when it said nothing).
bool Ajoute_Entier(HANDLE fichier, const std::vector<std::string>& morceaux, const char* source,
                   int ligne, unsigned long* erreur = nullptr);

// True when the file's last byte is not a line end: a last line a stop left
// without its end (a killed process, a power cut, another program), to which
// the next line must not be glued.  False for an empty file.
bool Derniere_Ligne_Ouverte(HANDLE fichier);
