// Reading an INI file key by key: the one reader type of every file the
// program reads that way (settings, state file, site files, sheet files, the
// synoptic's layout), and its form over a text for the native tests and the
// fuzz targets.  The program's form over a file is Lecteur_Profil
// (core/profil_ini.h).  Win32-free.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Value of a key in a section, "" when the key or the file is absent.
using LecteurIni = std::function<std::string(const char* section, const char* cle)>;

// A reader over an INI text as the profile functions read the file (see
// Lit_Texte_Ini): with `taille`, the buffer of the program's reading with its
// closing NUL, values are cut to taille - 1 characters; 0 keeps them whole.
LecteurIni Lecteur_Texte_Ini(const std::string& texte, std::size_t taille = 0);
