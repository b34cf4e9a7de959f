// Keys changed in the text of an INI file, as the platform's profile writer
// changes them in the file, so that a file whose keys the program writes back
// (PARAM.INI, the site files, a sheet file, win_com.ini) can be rebuilt in
// memory and written whole, never left half written.  Win32-free.
#pragma once
#include <string>
#include <vector>

#include "core/lecteur_ini.h"

struct CleIni {
    std::string section;
    std::string cle;
    std::string valeur;  // in the program's code page, Windows-1252
};

// `texte` with each key of `cles` set, in order: the key's line in its section
// (names matched without regard to case or surrounding blanks, the first
// section and the first line of that name, a section line read as
// Lit_Texte_Ini reads it, core/texte.h) becomes "key=value", followed by
// the comment the line had after its value when the new value is a number
// ("20 ; secondes" becomes "30 ; secondes", "1,5 ; note" "1.5 ; note"); a
// key the section lacks is added after the section's last line that is not
// blank; a section the text lacks is added at its end.  Every other line stays as it
// was, byte for byte, and the lines written take the text's own line end
// (CR LF when the text has none yet).  A value stops at its first line end:
// it cannot add a line of its own.  A text that begins with a byte-order
// mark keeps it, and the lines written take its encoding: UTF-8 when what
// follows the mark is UTF-8, UTF-16 after a UTF-16 mark.  A UTF-16 text that
// would not come back byte for byte (an odd length, a lone surrogate) is
// returned unchanged: none of the keys reads back.
std::string Texte_Ini_Modifie(const std::string& texte, const std::vector<CleIni>& cles);

// The keys of `cles` whose value, read through `lire` (the reader the
// start-up uses), is not the value written: "SECTION/key", in order.  Blanks
// around a value are not part of it for any reader, nor the comment after a
// number (Sans_Commentaire); a value with a line end never reads back whole.
std::vector<std::string> Cles_Non_Relues(const LecteurIni& lire, const std::vector<CleIni>& cles);
