// Keys changed in the text of an INI file, as the platform's profile writer
// changes them in the file, so that a file whose keys the program writes back
// (PARAM.INI, the site files, a sheet file, win_com.ini) can be rebuilt in
// memory and written whole, never left half written.  Win32-free.
#pragma once
#include <string>
#include <vector>

struct CleIni {
    std::string section;
    std::string cle;
    std::string valeur;
};

// `texte` with each key of `cles` set, in order: the key's line in its section
// (names matched without regard to case or surrounding blanks, the first
// section and the first line of that name) becomes "key=value"; a key the
// section lacks is added after the section's last line that is not blank; a
// section the text lacks is added at its end.  Every other line stays as it
// was, byte for byte, and the lines written take the text's own line end
// (CR LF when the text has none yet).  A value stops at its first line end:
// it cannot add a line of its own.
std::string Texte_Ini_Modifie(const std::string& texte, const std::vector<CleIni>& cles);
