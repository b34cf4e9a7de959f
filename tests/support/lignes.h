// The lines of a file's text as the tests read them back: split at each LF,
// the LF itself dropped, a last line without its LF kept.  Win32-free.
#pragma once
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream in(texte);
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    return lignes;
}
