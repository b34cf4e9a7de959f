/*
 * Recognises the program's dated file names and the kinds of application-directory file from a
 * name alone, letters compared without regard to case. Decoupe_Nom_Date strips ".TXT", keeps the
 * longest given word that follows an "_DD_MM_YYYY" suffix, and returns the stem before that date;
 * Genre_Extension classes the text after the last dot.
 */
#include "recording/fichiers_programme_noms.h"

#include <cctype>
#include <cstddef>

namespace {

// Only ASCII a to z change; accented or other bytes pass through as they are.
char Majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `texte` ends with `fin`, ASCII letters compared whatever their case.
bool Finit_Par(const std::string& texte, const std::string& fin) {
    if (texte.size() < fin.size()) return false;
    const std::size_t debut = texte.size() - fin.size();
    for (std::size_t i = 0; i < fin.size(); ++i)
        if (Majuscule(texte[debut + i]) != Majuscule(fin[i])) return false;
    return true;
}

}  // namespace

// The digits are not range-checked: "_99_99_0000" passes as well as "_05_03_2024".
bool Est_Suffixe_Date(const std::string& t) {
    if (t.size() != 11) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool tiret = i == 0 || i == 3 || i == 6;
        if (tiret ? t[i] != '_' : !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

NomDate Decoupe_Nom_Date(const std::string& nom, const std::vector<std::string>& mots) {
    NomDate r;
    if (!Finit_Par(nom, ".TXT")) return r;
    const std::string sans = nom.substr(0, nom.size() - 4);
    // The longest word that fits: "" fits every name, a word never ends
    // with a date.
    bool trouve = false;
    std::size_t choisi = 0;
    for (std::size_t m = 0; m < mots.size(); ++m) {
        const std::string& mot = mots[m];
        // With words {"", "_TM_E"}, "A_01_02_2024_TM_E.TXT" fails for "" (its last 11 characters
        // are "2_2024_TM_E") and fits "_TM_E", giving stem "A" and word 1.
        if (sans.size() < mot.size() + 11 || !Finit_Par(sans, mot)) continue;
        if (!Est_Suffixe_Date(sans.substr(sans.size() - mot.size() - 11, 11))) continue;
        // Between words of equal length that both fit, the earlier one stays chosen.
        if (!trouve || mot.size() > mots[choisi].size()) choisi = m;
        trouve = true;
    }
    if (!trouve) return r;
    r.date = true;
    r.mot = choisi;
    r.tige = sans.substr(0, sans.size() - mots[choisi].size() - 11);
    return r;
}

GenreExtension Genre_Extension(const std::string& nom) {
    // The last dot decides, so "x.tar.ini" counts as configuration.
    const std::size_t point = nom.find_last_of('.');
    if (point == std::string::npos) return GenreExtension::Aucun;
    std::string extension = nom.substr(point + 1);
    for (char& c : extension) c = Majuscule(c);
    if (extension == "INI") return GenreExtension::Configuration;
    if (extension == "LOG") return GenreExtension::Journal;
    if (extension == "DSN") return GenreExtension::SourceDonnees;
    for (const char* e : {"EXE", "DLL", "BAT", "BMP"})
        if (extension == e) return GenreExtension::Programme;
    return GenreExtension::Aucun;
}
