/*
 * Text helpers: digit counts, date and time fields, substring search, splitting of semicolon lines
 * into fixed cells, scroll positions, trace and error lines, and the reading of INI text. The INI
 * path runs Lit_Texte_Ini, which calls Texte_Ini_Sans_Marque to drop a byte-order mark. That step
 * converts UTF-16 to UTF-8, and valid UTF-8 to Windows-1252. The lines are then split into a table
 * keyed by "SECTION\nKEY", both trimmed and uppercased by Nom_Ini. Valeur_Texte_Ini,
 * Cle_Presente_Ini and Cles_Section_Ini build the same key, so lookups ignore case and surrounding
 * blanks.
 */
#include "core/texte.h"

#include <algorithm>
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
    // Digits of the integer part: 1234.5 prints "1.23450000000000000e+03", e = 3, giving 4; 0.5
    // has e = -1 and 0 has e = 0, both giving 1.
    return e < 0 ? 1 : e + 1;
}

void Formate_Date_Heure_Champs(int jour, int mois, int annee, int heures, int minutes,
                               int secondes, char* date, char* heure) {
    // 11 bytes hold "dd/mm/yyyy" and its nul; a longer year is cut, and the caller's buffer must
    // hold 11 bytes.
    if (date != nullptr) std::snprintf(date, 11, "%02d/%02d/%d", jour, mois, annee);
    // 9 bytes hold "hh:mm:ss" and its nul.
    if (heure != nullptr) std::snprintf(heure, 9, "%02d:%02d:%02d", heures, minutes, secondes);
}

// Index of the first occurrence at or after debut, e.g. debut 2, "abcabc", "bc" gives 4; a start
// at or past the end gives -1, even for an empty texte.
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
    // One trailing ';' is dropped in the caller's line, so "a;b;" gives two cells, not a third
    // empty one.
    if (longueur > 0 && ligne[longueur - 1] == ';') ligne[--longueur] = '\0';

    std::size_t debut = premier < 0 ? 0 : static_cast<std::size_t>(premier);
    if (debut > longueur) debut = longueur;

    int nombre = 0;
    for (;;) {
        const char* separateur = std::strchr(ligne + debut, ';');
        const std::size_t fin =
            separateur == nullptr ? longueur : static_cast<std::size_t>(separateur - ligne);
        // Checked before writing, so cellules[max] is never touched; with more than max fields the
        // first max cells are filled and -1 is returned.
        if (nombre >= max) return -1;
        std::size_t taille = fin - debut;
        // Each cell is cut to TAILLE_CHAMP - 1 characters plus its nul; an empty line still gives
        // one empty cell.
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
    // v = base + pas x (1 - position), in long long so the products cannot overflow int: base 100,
    // pas 10, position 3 gives 80, kept when minimum 50 and nombre 5 (maximum 90); outside the
    // range 0 is returned.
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
    // Two hex digits per byte of uintptr_t plus the nul fit any handle value.
    std::snprintf(hexa, sizeof hexa, "%llx", static_cast<unsigned long long>(fichier));
    texte += hexa;
    texte += "\tlpBuffer:";
    if (tampon != nullptr) {
        const char* octets = static_cast<const char*>(tampon);
        // The buffer need not end with a nul: at most taille bytes are copied, stopping at the
        // first nul.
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
    // genre 0 appends the general form with 10 digits, genre 1 the value truncated toward zero
    // (3.7 gives "3"); any other genre appends no value.
    if (genre == 0) {
        texte += Texte_Nombre_General(valeur, 10);
    } else if (genre == 1) {
        const double entier = std::trunc(static_cast<double>(valeur));
        // Below 9e18 the cast to long long stays in range; larger or non-finite values fall back
        // to the general form.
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

// Trimmed and uppercased, so " Periode " and "PERIODE" name the same key.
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
    // Code points 0 to 0x7F and 0xA0 to 0xFF are the same bytes in Windows-1252; the C1 controls
    // 0x80 to 0x9F are not in the table and become '?', like any point the code page lacks.
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<char>(point);
    for (int i = 0; i < 32; ++i)
        if (CP1252_80_9F[i] != 0 && CP1252_80_9F[i] == point) return static_cast<char>(0x80 + i);
    return '?';
}

char32_t Depuis_1252(unsigned char c) {
    if (c < 0x80 || c >= 0xA0) return c;
    // Bytes 0x80 to 0x9F with no character (the zeros of the table) give U+FFFD.
    return CP1252_80_9F[c - 0x80] != 0 ? CP1252_80_9F[c - 0x80] : 0xFFFD;
}

// One to four bytes by range: U+20AC gives E2 82 AC.
void Ajoute_Utf8(std::string& sortie, char32_t point) {
    if (point < 0x80) {
        sortie += static_cast<char>(point);
    } else if (point < 0x800) {
        sortie += static_cast<char>(0xC0 | (point >> 6));
        sortie += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        sortie += static_cast<char>(0xE0 | (point >> 12));
        sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        sortie += static_cast<char>(0xF0 | (point >> 18));
        sortie += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The code points of a UTF-8 text; false when it is not UTF-8.
template <typename F>
bool Points_Utf8(const std::string& texte, F point_lu) {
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
        // A sequence cut by the end of the text is refused: its last continuation byte would be at
        // i + suite.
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
        // Points before a fault have already been passed on when false is returned, so a caller's
        // output holds a partial text.
        point_lu(point);
        i += 1 + suite;
    }
    return true;
}

// The text decoded as UTF-8 into Windows-1252; false when it is not UTF-8.
bool Depuis_Utf8(const std::string& texte, std::string& sortie) {
    // Cleared so the output holds only this text; on failure it is partial and the caller must not
    // use it.
    sortie.clear();
    return Points_Utf8(texte, [&sortie](char32_t point) { sortie += Vers_1252(point); });
}

}  // namespace

MarqueIni Marque_Ini(const std::string& texte) {
    if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0) return MarqueIni::Utf8;
    if (texte.compare(0, 2, "\xFF\xFE") == 0) return MarqueIni::Utf16_Petit;
    if (texte.compare(0, 2, "\xFE\xFF") == 0) return MarqueIni::Utf16_Grand;
    return MarqueIni::Aucune;
}

bool Texte_Ini_Lisible(const std::string& texte) {
    // A marked text is readable whatever it holds; an unmarked one only when it holds no nul byte.
    return Marque_Ini(texte) != MarqueIni::Aucune || texte.find('\0') == std::string::npos;
}

std::size_t Longueur_Marque(MarqueIni marque) {
    switch (marque) {
    case MarqueIni::Utf8: return 3;
    case MarqueIni::Utf16_Petit:
    case MarqueIni::Utf16_Grand: return 2;
    default: return 0;
    }
}

bool Utf16_Vers_Utf8(const std::string& octets, bool grand_boutien, std::string& utf8) {
    utf8.clear();
    // An odd trailing byte is ignored but makes the result false.
    bool valide = octets.size() % 2 == 0;
    const std::size_t n = octets.size() / 2;
    const auto unite = [&](std::size_t i) {
        const unsigned a = static_cast<unsigned char>(octets[2 * i]);
        const unsigned b = static_cast<unsigned char>(octets[2 * i + 1]);
        return static_cast<char32_t>(grand_boutien ? (a << 8 | b) : (b << 8 | a));
    };
    for (std::size_t i = 0; i < n; ++i) {
        char32_t u = unite(i);
        // A high surrogate followed by a low one makes one point: D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && unite(i + 1) >= 0xDC00 && unite(i + 1) <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (unite(i + 1) - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            valide = false;
            u = 0xFFFD;
        }
        Ajoute_Utf8(utf8, u);
    }
    return valide;
}

std::string Utf8_Vers_Utf16(const std::string& utf8, bool grand_boutien) {
    std::string octets;
    const auto unite = [&](char32_t u) {
        const char fort = static_cast<char>(u >> 8), faible = static_cast<char>(u & 0xFF);
        octets += grand_boutien ? fort : faible;
        octets += grand_boutien ? faible : fort;
    };
    Points_Utf8(utf8, [&](char32_t point) {
        if (point >= 0x10000) {
            // Points above the BMP become a pair: U+1F600 gives D83D then DE00. No byte-order mark
            // is written, and the conversion stops at the first byte that is not UTF-8.
            unite(0xD800 + ((point - 0x10000) >> 10));
            unite(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            unite(point);
        }
    });
    return octets;
}

std::string Texte_1252_Vers_Utf8(const std::string& texte) {
    std::string utf8;
    // Each byte is one code point, so every byte string converts.
    for (char c : texte) Ajoute_Utf8(utf8, Depuis_1252(static_cast<unsigned char>(c)));
    return utf8;
}

bool Est_Utf8(const std::string& texte) {
    return Points_Utf8(texte, [](char32_t) {});
}

// Unmarked text is returned as it is; marked text is Windows-1252 when its body is valid UTF-8 (a
// lone UTF-16 surrogate ends as '?'), otherwise the UTF-8 bytes unchanged.
std::string Texte_Ini_Sans_Marque(const std::string& texte) {
    const MarqueIni marque = Marque_Ini(texte);
    if (marque == MarqueIni::Aucune) return texte;
    std::string reste = texte.substr(Longueur_Marque(marque));
    if (marque != MarqueIni::Utf8) {
        std::string utf8;
        Utf16_Vers_Utf8(reste, marque == MarqueIni::Utf16_Grand, utf8);
        reste = utf8;
    }
    std::string converti;
    return Depuis_Utf8(reste, converti) ? converti : reste;
}

bool Ligne_Section_Ini(const std::string& ligne, std::string& nom) {
    const std::string l = Sans_Blancs_Ini(ligne);
    if (l.empty() || l[0] != '[') return false;
    // The last ']' closes the name, so "[A]B]" names "A]B" and text after it is ignored; "[]"
    // gives the empty name.
    const std::size_t ferme = l.rfind(']');
    if (ferme == std::string::npos || ferme == 0) return false;
    nom = l.substr(1, ferme - 1);
    return true;
}

TexteIni Lit_Texte_Ini(const std::string& texte_lu) {
    const std::string texte = Texte_Ini_Sans_Marque(texte_lu);
    TexteIni table;
    std::string section;
    // Keys before any section belong to the section without a name.
    std::vector<std::string> vues(1, std::string());
    // A section header seen before turns reading off until a new name comes; the unnamed section
    // counts as seen, so a later "[]" is skipped.
    bool lue = true;  // the first section of its name: its keys are read
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        // Trimming also drops the '\r' of CRLF lines.
        const std::string ligne = Sans_Blancs_Ini(texte.substr(debut, fin - debut));
        debut = fin + 1;
        // Lines starting with ';' are comments; lines without '=' are skipped below.
        if (ligne.empty() || ligne[0] == ';') continue;
        std::string nom;
        if (Ligne_Section_Ini(ligne, nom)) {
            section = Nom_Ini(nom);
            lue = std::find(vues.begin(), vues.end(), section) == vues.end();
            if (lue) vues.push_back(section);
            continue;
        }
        const std::size_t egal = ligne.find('=');
        if (egal == std::string::npos || !lue) continue;
        // The key is split at the first '=', so "a=b=c" stores key A with value "b=c"; the '\n'
        // keeps section "A" key "BC" apart from section "AB" key "C".
        table.emplace(section + "\n" + Nom_Ini(ligne.substr(0, egal)),
                      Sans_Blancs_Ini(ligne.substr(egal + 1)));
    }
    return table;
}

// An absent key and an empty value both give the empty text; Cle_Presente_Ini tells them apart.
std::string Valeur_Texte_Ini(const TexteIni& ini, const char* section, const char* cle) {
    auto it = ini.find(Nom_Ini(section ? section : "") + "\n" + Nom_Ini(cle ? cle : ""));
    return it == ini.end() ? std::string() : it->second;
}

bool Cle_Presente_Ini(const TexteIni& ini, const char* section, const char* cle) {
    return ini.count(Nom_Ini(section ? section : "") + "\n" + Nom_Ini(cle ? cle : "")) != 0;
}

std::vector<std::string> Cles_Section_Ini(const TexteIni& ini, const char* section) {
    const std::string tete = Nom_Ini(section ? section : "") + "\n";
    std::vector<std::string> cles;
    // The table is ordered, so every key of the section starts at lower_bound of "NAME\n" and the
    // loop stops at the first key without that head; the keys are returned uppercased.
    for (auto it = ini.lower_bound(tete); it != ini.end() && it->first.compare(0, tete.size(), tete) == 0; ++it)
        cles.push_back(it->first.substr(tete.size()));
    return cles;
}
