#include "core/texte.h"

#include <cctype>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/nombres.h"

int Nombre_Chiffres(double x) {
    if (!std::isfinite(x)) return -1;
    // The decimal exponent of the exact value; powers of ten computed in
    // floating point drift above 1e22.
    char texte[40];
    std::snprintf(texte, sizeof texte, "%.17e", std::fabs(x));
    const char* exposant = std::strchr(texte, 'e');
    const int e = exposant != nullptr ? std::atoi(exposant + 1) : 0;
    return e < 0 ? 1 : e + 1;
}

void Formate_Date_Heure_Champs(int jour, int mois, int annee, int heures, int minutes,
                               int secondes, char* date, char* heure) {
    if (date != nullptr) std::snprintf(date, 11, "%02d/%02d/%d", jour, mois, annee);
    if (heure != nullptr) std::snprintf(heure, 9, "%02d:%02d:%02d", heures, minutes, secondes);
}

int Position_Texte(int debut, const char* chaine, const char* texte) {
    if (chaine == nullptr || texte == nullptr) return -1;
    if (debut < 0) debut = 0;
    const std::size_t longueur = std::strlen(chaine);
    if (static_cast<std::size_t>(debut) >= longueur) return -1;
    const char* trouve = std::strstr(chaine + debut, texte);
    return trouve == nullptr ? -1 : static_cast<int>(trouve - chaine);
}

int Decoupe_Champs(char* ligne, char cellules[][TAILLE_CHAMP], int premier, int max) {
    if (ligne == nullptr) return 0;
    std::size_t longueur = std::strlen(ligne);
    if (longueur > 0 && ligne[longueur - 1] == ';') ligne[--longueur] = '\0';

    std::size_t debut = premier < 0 ? 0 : static_cast<std::size_t>(premier);
    if (debut > longueur) debut = longueur;

    int nombre = 0;
    for (;;) {
        const char* separateur = std::strchr(ligne + debut, ';');
        const std::size_t fin =
            separateur == nullptr ? longueur : static_cast<std::size_t>(separateur - ligne);
        if (nombre >= max) return -1;
        std::size_t taille = fin - debut;
        if (taille > TAILLE_CHAMP - 1) taille = TAILLE_CHAMP - 1;
        std::memcpy(cellules[nombre], ligne + debut, taille);
        cellules[nombre][taille] = '\0';
        ++nombre;
        if (separateur == nullptr) break;
        debut = fin + 1;
    }
    return nombre;
}

int Position_Defilement(int base, int position, int pas, int minimum, int nombre) {
    const long long v = static_cast<long long>(base) + pas - static_cast<long long>(position) * pas;
    const long long maximum = static_cast<long long>(minimum) + static_cast<long long>(pas) * (nombre - 1);
    if (v < minimum || v > maximum) return 0;
    return static_cast<int>(v);
}

std::string Ligne_Trace(const char* source, int ligne, std::uintptr_t fichier, const void* tampon,
                        std::size_t taille) {
    std::string texte = "Call from ";
    texte += source != nullptr ? source : "";
    texte += " line " + std::to_string(ligne) + ", hFile:0x";
    char hexa[2 * sizeof(std::uintptr_t) + 1];
    std::snprintf(hexa, sizeof hexa, "%llx", static_cast<unsigned long long>(fichier));
    texte += hexa;
    texte += "\tlpBuffer:";
    if (tampon != nullptr) {
        const char* octets = static_cast<const char*>(tampon);
        const void* nul = std::memchr(octets, '\0', taille);
        texte.append(octets, nul != nullptr ? static_cast<const char*>(nul) - octets : taille);
    }
    texte += '\n';
    return texte;
}

std::string Texte_Erreur_Ligne(const char* fichier, int ligne, const char* variable, int genre,
                               float valeur) {
    std::string texte = "ligne  " + std::to_string(ligne) + "   dans le fichier ";
    texte += fichier != nullptr ? fichier : "";
    texte += " -  la variable  ";
    texte += variable != nullptr ? variable : "";
    if (genre == 0) {
        texte += Texte_Nombre_General(valeur, 10);
    } else if (genre == 1) {
        const double entier = std::trunc(static_cast<double>(valeur));
        if (std::isfinite(entier) && std::fabs(entier) < 9.0e18) {
            texte += std::to_string(static_cast<long long>(entier));
        } else {
            texte += Texte_Nombre_General(valeur, 10);
        }
    }
    return texte;
}

namespace {

std::string Sans_Blancs_Ini(const std::string& s) {
    std::size_t debut = 0;
    std::size_t fin = s.size();
    while (debut < fin && std::isspace(static_cast<unsigned char>(s[debut]))) ++debut;
    while (fin > debut && std::isspace(static_cast<unsigned char>(s[fin - 1]))) --fin;
    return s.substr(debut, fin - debut);
}

std::string Nom_Ini(const std::string& s) {
    std::string n = Sans_Blancs_Ini(s);
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

}  // namespace

namespace {

// The characters of Windows-1252's 0x80 to 0x9F that are not the control
// characters of Unicode, by their byte; 0 where the code page has none.
constexpr char32_t CP1252_80_9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char Vers_1252(char32_t point) {
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<char>(point);
    for (int i = 0; i < 32; ++i)
        if (CP1252_80_9F[i] != 0 && CP1252_80_9F[i] == point) return static_cast<char>(0x80 + i);
    return '?';
}

// The text decoded as UTF-8 into Windows-1252; false when it is not UTF-8.
bool Depuis_Utf8(const std::string& texte, std::string& sortie) {
    sortie.clear();
    for (std::size_t i = 0; i < texte.size();) {
        const unsigned char c = static_cast<unsigned char>(texte[i]);
        int suite = 0;
        char32_t point = 0;
        if (c < 0x80) {
            point = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + suite >= texte.size()) return false;
        for (int k = 1; k <= suite; ++k) {
            const unsigned char s = static_cast<unsigned char>(texte[i + k]);
            if ((s & 0xC0) != 0x80) return false;
            point = (point << 6) | (s & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8.
        if ((suite == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
            (suite == 3 && (point < 0x10000 || point > 0x10FFFF)))
            return false;
        sortie += Vers_1252(point);
        i += 1 + suite;
    }
    return true;
}

}  // namespace

std::string Texte_Ini_Sans_Marque(const std::string& texte) {
    if (texte.compare(0, 3, "\xEF\xBB\xBF") != 0) return texte;
    const std::string reste = texte.substr(3);
    std::string converti;
    return Depuis_Utf8(reste, converti) ? converti : reste;
}

TexteIni Lit_Texte_Ini(const std::string& texte_lu) {
    const std::string texte = Texte_Ini_Sans_Marque(texte_lu);
    TexteIni table;
    std::string section;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string ligne = Sans_Blancs_Ini(texte.substr(debut, fin - debut));
        debut = fin + 1;
        if (ligne.empty() || ligne[0] == ';') continue;
        if (ligne[0] == '[') {
            const std::size_t ferme = ligne.find(']');
            section = Nom_Ini(ligne.substr(1, ferme == std::string::npos ? std::string::npos : ferme - 1));
            continue;
        }
        const std::size_t egal = ligne.find('=');
        if (egal == std::string::npos) continue;
        table.emplace(section + "\n" + Nom_Ini(ligne.substr(0, egal)),
                      Sans_Blancs_Ini(ligne.substr(egal + 1)));
    }
    return table;
}

std::string Valeur_Texte_Ini(const TexteIni& ini, const char* section, const char* cle) {
    auto it = ini.find(Nom_Ini(section ? section : "") + "\n" + Nom_Ini(cle ? cle : ""));
    return it == ini.end() ? std::string() : it->second;
}
