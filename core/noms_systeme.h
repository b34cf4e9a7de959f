// File names as the system sees them: two names that open one file are one
// name ("Été" and "été", "A.TXT" and "a.txt"), a folder given with ".." is
// the folder it leads to, and one given by its short name ("C:\\PROGRA~1")
// is the folder of its long name.  The comparisons are the file system's own
// (ordinal, case ignored beyond ASCII), never the C library's.
#pragma once
#include <string>

// True when `a` and `b` name one file for the system (Windows-1252 texts).
// Two paths (texts that say where, with a separator or a drive) are compared
// as their full long forms (Chemin_Complet); a name alone as a name.
bool Meme_Nom_Fichier(const std::string& a, const std::string& b);

// The system's order of names, case ignored: below 0 when `a` comes first,
// 0 for one name (as Meme_Nom_Fichier), above 0 otherwise.
int Compare_Noms_Fichiers(const std::string& a, const std::string& b);

// The full path the system makes of `chemin` ("C:\\x\\..\\y" gives "C:\\y"),
// in its long form (each short name of the part that exists replaced by its
// long name), without a final separator (but for a drive's root, "C:\\");
// `chemin` as it stands when the system cannot make it.
std::string Chemin_Complet(const std::string& chemin);

// True when the folder `dossier` is `repertoire` or one of its sub-folders,
// both taken as full paths and compared as the system compares names.
bool Dossier_Dans(const std::string& dossier, const std::string& repertoire);
