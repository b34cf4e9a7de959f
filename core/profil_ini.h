// The one reading of INI keys through the platform's profile functions.
#pragma once
#include <cstddef>
#include <string>

#include "core/faute_lecture.h"
#include "core/lecteur_ini.h"

// Keys of the file `chemin` (a full path) as GetPrivateProfileStringA reads
// them; a missing file or key reads as "".  A file that begins with a
// byte-order mark (UTF-8 or UTF-16) is read once, whole, as Lit_Texte_Ini
// reads a text (core/texte.h): the mark skipped, its text converted to
// Windows-1252.  `taille` is the buffer of the
// reading with its closing NUL: a longer value comes cut to taille - 1
// characters, as the profile functions cut it.  0 reads values whole,
// however long (the initial values of a sheet's 39 points take about 600
// characters).
LecteurIni Lecteur_Profil(const std::string& chemin, std::size_t taille = 0);

// Whether the file `chemin` (a full path) can be read, and why not, checked
// before the profile functions read it: they read a missing file, a folder
// or a device ("CON.fe") as a file without keys, and what depends on it
// would be dropped without a word.  A device name is told by its name and
// never opened.  Reading is all it needs: a file made read-only (an
// installer protecting it), or one another program holds while letting
// others read it, is Lisible.
AccesFichier Acces_Fichier(const std::string& chemin);
