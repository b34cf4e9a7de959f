/*
 * Turns the text of an installation description, in an INI-like form of [SECTION] headers and
 * key=value lines, into an Installation, checking every value as it goes. Analyse_Description
 * first splits the text into sections, then reads them in a fixed order because later checks need
 * earlier results: the installation gives the rack and network counts; channel and module sections
 * come before rack sections, whose default counts come from them; sensor sections come before
 * network sections for the same reason; valve groups come last because they check against the
 * racks' module counts. The Lecteur readers report any problem by throwing ErreurDescription,
 * which is caught once; the function then returns false with the message and leaves the output
 * untouched.
 */
#include "platform/instrio32/description.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

// A number of a list taken as a whole number; one no int can hold (or not a
// number) gives 0, which every check below refuses, instead of an undefined
// conversion.
int Entier_De(double x) {
    // The range test runs before the cast, so only values an int can hold are converted; the cast
    // truncates toward zero, e.g. 3.7 gives 3 and -2.9 gives -2, while NaN or 1e10 give 0.
    return std::isfinite(x) && x >= -2147483648.0 && x <= 2147483647.0 ? static_cast<int>(x) : 0;
}

// One key=value line, kept with its line number for error messages.
struct Ligne {
    // 1-based line number in the whole text; blank and comment lines are counted too.
    int numero;
    std::string cle;     // as written
    std::string valeur;  // trimmed
};

// A [header] and the key lines that follow it, up to the next header.
struct Section {
    int numero;          // line of the header
    std::string texte;   // header as written, without brackets
    std::string genre;   // first word, upper case
    int i = 0, j = 0;    // numbers after the word: "RACK 2" -> 2; "VOIE 2.3" -> 2, 3
    // How many numbers the header carried: 0, 1 or 2. It is part of the duplicate-section key and
    // is checked against what each section kind requires.
    int nb_nombres = 0;
    std::vector<Ligne> lignes;
};

// Removes whitespace at both ends, including a trailing '\r'; an all-blank string gives an empty
// one.
std::string Rogne(const std::string& s) {
    size_t d = 0, f = s.size();
    while (d < f && std::isspace(static_cast<unsigned char>(s[d]))) ++d;
    while (f > d && std::isspace(static_cast<unsigned char>(s[f - 1]))) --f;
    return s.substr(d, f - d);
}

// Upper-cases byte by byte with std::toupper; in the default C locale only ASCII letters change.
// Keys and section kinds are compared through this, so matching is case-insensitive.
std::string Majuscules(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Raised by the readers below; caught once in Analyse_Description.
struct ErreurDescription {
    // The complete text shown to the user, with file name, line and key or section.
    std::string message;
};

// Value readers for one file; the file name is only used in messages. Every reader either returns
// a checked value or throws, so callers never test for failure.
class Lecteur {
public:
    explicit Lecteur(const std::string& fichier) : fichier_(fichier) {}

    // Builds the message for a bad key line; it never returns, so code after a call can assume the
    // check passed.
    [[noreturn]] void Faute(int ligne, const std::string& cle, const std::string& detail) const {
        throw ErreurDescription{"Fichier d'installation \"" + fichier_ + "\", ligne " +
                                std::to_string(ligne) + ", clé \"" + cle + "\" : " + detail};
    }
    // Same as Faute, naming a section header instead of a key.
    [[noreturn]] void Faute_Section(int ligne, const std::string& section,
                                    const std::string& detail) const {
        throw ErreurDescription{"Fichier d'installation \"" + fichier_ + "\", ligne " +
                                std::to_string(ligne) + ", section [" + section + "] : " + detail};
    }

    // Reads a whole integer within mini..maxi inclusive. An optional sign followed by 0x or 0X
    // switches to hexadecimal, otherwise base 10, so "010" is ten: "0x1F" gives 31, "-0x10" gives
    // -16, and "12abc" is refused because characters are left over.
    long long Entier(const Ligne& l, long long mini, long long maxi) const {
        const std::string& v = l.valeur;
        if (v.empty()) Faute(l.numero, l.cle, "valeur vide, nombre entier attendu");
        const char* d = v.c_str();
        int base = 10;
        const char* p = d;
        if (*p == '+' || *p == '-') ++p;
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) base = 16;
        char* fin = nullptr;
        // strtoll only sets errno on failure, so it is cleared first to tell an overflow from a
        // stale error.
        errno = 0;
        long long x = std::strtoll(d, &fin, base);
        if (fin == d || *fin != '\0') {
            Faute(l.numero, l.cle, "\"" + v + "\" n'est pas un nombre entier");
        }
        // On overflow strtoll returns a clamped value with ERANGE, which is reported as out of
        // range like any value outside mini..maxi.
        if (errno == ERANGE || x < mini || x > maxi) {
            Faute(l.numero, l.cle,
                  v + " hors de " + std::to_string(mini) + ".." + std::to_string(maxi));
        }
        return x;
    }

    // Reads a real number with strtod; the whole string must be used and infinities or NaN are
    // refused, e.g. "1.5e3" gives 1500 but "1.5 V" fails.
    double Reel(const Ligne& l, const std::string& v) const {
        if (v.empty()) Faute(l.numero, l.cle, "valeur vide, nombre attendu");
        char* fin = nullptr;
        double x = std::strtod(v.c_str(), &fin);
        if (fin == v.c_str() || *fin != '\0' || !std::isfinite(x)) {
            Faute(l.numero, l.cle, "\"" + v + "\" n'est pas un nombre");
        }
        return x;
    }
    // Reads the line's whole value as a single number.
    double Reel(const Ligne& l) const { return Reel(l, l.valeur); }

    // Numbers separated by commas or blanks.
    std::vector<std::string> Morceaux(const std::string& v) const {
        // Runs of separators give no empty pieces: "1, 2  3" gives "1","2","3", and ",, " gives
        // none.
        std::vector<std::string> m;
        std::string cur;
        for (char c : v) {
            if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
                if (!cur.empty()) m.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty()) m.push_back(cur);
        return m;
    }

    // Every piece must be a number before the count is checked; an empty value gives zero numbers,
    // refused whenever mini is at least 1.
    std::vector<double> Liste(const Ligne& l, size_t mini, size_t maxi) const {
        std::vector<double> x;
        for (const std::string& m : Morceaux(l.valeur)) x.push_back(Reel(l, m));
        if (x.size() < mini || x.size() > maxi) {
            Faute(l.numero, l.cle,
                  std::to_string(x.size()) + " nombres, " + std::to_string(mini) + " à " +
                      std::to_string(maxi) + " attendus");
        }
        return x;
    }

    // Copies the value into a fixed char array whose full size is taille; with taille 8, "ABC"
    // becomes the three letters followed by five zero bytes, and a value of 8 or more characters
    // is refused.
    void Texte(const Ligne& l, char* dest, size_t taille) const {
        // One byte is kept for the terminator: the program reads these
        // fields as C strings.
        if (l.valeur.size() > taille - 1) {
            Faute(l.numero, l.cle,
                  "texte de " + std::to_string(l.valeur.size()) + " caractères (au plus " +
                      std::to_string(taille - 1) + ")");
        }
        // The whole field is cleared first, so no earlier bytes remain after a shorter value.
        std::memset(dest, 0, taille);
        std::memcpy(dest, l.valeur.data(), l.valeur.size());
    }

private:
    // Only used to prefix messages.
    std::string fichier_;
};

using Action = std::function<void(const Ligne&)>;

// Applies each line of the section to the action of its key; an unknown key
// is an error.
void Applique(const Lecteur& lu, const Section& s, const std::map<std::string, Action>& cles) {
    // Actions run in the order the lines appear in the file. The map's keys must be upper case
    // since the line's key is upper-cased before lookup.
    for (const Ligne& l : s.lignes) {
        auto it = cles.find(Majuscules(l.cle));
        // Faute throws, so the dereference below only runs for a found key.
        if (it == cles.end()) lu.Faute(l.numero, l.cle, "clé inconnue dans [" + s.texte + "]");
        it->second(l);
    }
}

// The key's line, when the section has one.
const Ligne* Cherche(const Section& s, const char* cle) {
    // cle must be given in upper case. The pointer points into s.lignes and is only valid while
    // the section lives.
    for (const Ligne& l : s.lignes) {
        if (Majuscules(l.cle) == cle) return &l;
    }
    return nullptr;
}

// Starts from a default-built SignalEntree; for the three KYL types only the base voltage is
// forced to 0.
SignalEntree Signal_Defaut(int type) {
    SignalEntree s;
    if (type == TYPE_KYL || type == TYPE_KYL_X || type == TYPE_KYL_Y) s.base = 0.0;
    return s;
}

// Takes 1 to 4 numbers in the order base, jour, derive, bruit; numbers not given keep the value
// already in s, e.g. "2.5, 0.1" changes only base and jour.
void Lit_Signal(const Lecteur& lu, const Ligne& l, SignalEntree& s) {
    std::vector<double> x = lu.Liste(l, 1, 4);
    s.base = x[0];
    if (x.size() > 1) s.jour = x[1];
    if (x.size() > 2) s.derive = x[2];
    if (x.size() > 3) s.bruit = x[3];
    // Base is a voltage limited to -10..10 V; the other three must be zero or more.
    if (std::fabs(s.base) > 10.0) lu.Faute(l.numero, l.cle, "tension de base hors de -10..10 V");
    if (s.jour < 0 || s.derive < 0 || s.bruit < 0) {
        lu.Faute(l.numero, l.cle, "amplitudes et bruit ne peuvent être négatifs");
    }
}

// Exactly two numbers, start then slope; a RAMPE line is what makes the ramp active.
void Lit_Rampe(const Lecteur& lu, const Ligne& l, RampeEntree& r) {
    std::vector<double> x = lu.Liste(l, 2, 2);
    r.active = true;
    r.debut = x[0];
    r.pente = x[1];
    // Only the start is checked; the slope may be negative.
    if (r.debut < 0) lu.Faute(l.numero, l.cle, "début négatif");
}

// Fills all ten coefficients, padding with zeros: "0 1.5" gives coef[0]=0, coef[1]=1.5 and
// coef[2..9]=0. coef must hold at least ten values.
void Lit_Polynome(const Lecteur& lu, const Ligne& l, double* coef) {
    std::vector<double> x = lu.Liste(l, 1, 10);
    for (size_t k = 0; k < 10; ++k) coef[k] = k < x.size() ? x[k] : 0.0;
}

// Fills one channel's record and its simulated signal settings from a [VOIE r.c] section. decrite
// is set only when every line passed, and the rack pass later uses it to find the highest
// described channel.
void Lit_Voie(const Lecteur& lu, const Section& s, DescVoie& v) {
    ChannelRecord& c = v.canal;
    // Set for every channel; no key changes it.
    c.Code_Voie = 1016;
    // The type fixes the default signal, so it is read first.
    if (const Ligne* t = Cherche(s, "TYPE")) {
        // Type is read ahead of the other keys because the default signals depend on it; 0 is
        // accepted without the known-type check.
        c.Type = static_cast<int32_t>(lu.Entier(*t, 0, 1200));
        if (c.Type != 0 && !Type_Capteur_Connu(c.Type)) {
            lu.Faute(t->numero, t->cle, "type de capteur " + t->valeur + " inconnu");
        }
    }
    // Both signals start from the type's default; SIGNAL_A and SIGNAL_B lines, applied below, then
    // overwrite the numbers they give.
    v.a = Signal_Defaut(c.Type);
    v.b = Signal_Defaut(c.Type);
    // Makes an action that stores an integer within mini..maxi into the given field; the field is
    // held by reference, the bounds by value.
    auto entier = [&](int32_t& champ, long long mini, long long maxi) {
        return [&lu, &champ, mini, maxi](const Ligne& l) {
            champ = static_cast<int32_t>(lu.Entier(l, mini, maxi));
        };
    };
    auto reel = [&](double& champ) { return [&lu, &champ](const Ligne& l) { champ = lu.Reel(l); }; };
    // Makes an action that reads 1 to 36 table values, stores how many were given, and zeroes the
    // remaining slots.
    auto wps = [&](int32_t& nombre, double* table) {
        return [&lu, &nombre, table](const Ligne& l) {
            std::vector<double> x = lu.Liste(l, 1, 36);
            nombre = static_cast<int32_t>(x.size());
            for (size_t k = 0; k < 36; ++k) table[k] = k < x.size() ? x[k] : 0.0;
        };
    };
    // TYPE does nothing here since it was read above, but it must be listed or Applique would
    // reject it as unknown.
    std::map<std::string, Action> cles = {
        {"TYPE", [](const Ligne&) {}},
        {"NOM", [&](const Ligne& l) { lu.Texte(l, c.Nom_Capteur, sizeof c.Nom_Capteur); }},
        {"LIBELLE", [&](const Ligne& l) { lu.Texte(l, c.Libelle, sizeof c.Libelle); }},
        {"DEGRE_A", entier(c.Degre_A, -1, 9)},
        {"DEGRE_B", entier(c.Degre_B, -1, 9)},
        {"DEGRE_T", entier(c.Degre_T, -1, 9)},
        {"DECIMALES_A", entier(c.Decimales_A, 0, 10)},
        {"DECIMALES_B", entier(c.Decimales_B, 0, 10)},
        {"DECIMALES_T", entier(c.Decimales_T, 0, 10)},
        {"DECIMALES_WPS_A", entier(c.Decimales_WPS_A, 0, 10)},
        {"DECIMALES_WPS_B", entier(c.Decimales_WPS_B, 0, 10)},
        {"DECIMALES_70", entier(c.Decimales_70, 0, 10)},
        {"COEF_A", [&](const Ligne& l) { Lit_Polynome(lu, l, c.Coef_A); }},
        {"COEF_B", [&](const Ligne& l) { Lit_Polynome(lu, l, c.Coef_B); }},
        {"COEF_T", [&](const Ligne& l) { Lit_Polynome(lu, l, c.Coef_T); }},
        {"K_HAUTEUR_0", reel(c.K_Hauteur_0)},
        {"K_HAUTEUR", reel(c.K_Hauteur)},
        {"K_DILATATION", reel(c.K_Dilatation)},
        {"K_PENTE", reel(c.K_Pente)},
        {"TEMPERATURE_REF", reel(c.Temperature_Ref)},
        {"CORRECTION_DENSITE", reel(c.Correction_Densite)},
        {"TABLE_WPS_A", wps(c.Nb_WPS_A, c.Table_WPS_A)},
        {"TABLE_WPS_B", wps(c.Nb_WPS_B, c.Table_WPS_B)},
        {"SIGNAL_A", [&](const Ligne& l) { Lit_Signal(lu, l, v.a); }},
        {"SIGNAL_B", [&](const Ligne& l) { Lit_Signal(lu, l, v.b); }},
        {"RAMPE_A", [&](const Ligne& l) { Lit_Rampe(lu, l, v.rampe_a); }},
        {"RAMPE_B", [&](const Ligne& l) { Lit_Rampe(lu, l, v.rampe_b); }},
        {"HEURE_MAX",
         [&](const Ligne& l) {
             // Whole hours are not required; any value from 0 to 24 inclusive passes.
             v.heure_max = lu.Reel(l);
             if (v.heure_max < 0 || v.heure_max > 24) lu.Faute(l.numero, l.cle, "heure hors de 0..24");
         }},
        {"SELECTEUR",
         [&](const Ligne& l) {
             // Two or three numbers: system, network and seconds per position. The first two are
             // truncated to int, so "1.9" gives system 1; without a third number the existing
             // selecteur_pas_s must already be above 0.
             std::vector<double> x = lu.Liste(l, 2, 3);
             v.selecteur = Entier_De(x[0]);
             v.selecteur_reseau = Entier_De(x[1]);
             if (x.size() > 2) v.selecteur_pas_s = x[2];
             // The network is checked against MAX_RESEAUX_RECORDS, not against the installation's
             // Nb_Reseaux.
             if ((v.selecteur != 1 && v.selecteur != 2) || v.selecteur_reseau < 1 ||
                 v.selecteur_reseau > MAX_RESEAUX_RECORDS || !(v.selecteur_pas_s > 0))
                 lu.Faute(l.numero, l.cle, "système 1 ou 2, réseau, secondes par position > 0");
         }},
        {"PRESSION",
         [&](const Ligne& l) {
             // 1 to 4 numbers: network, then rise, fall and return rates; rates not given keep
             // their existing values and all must be zero or more.
             std::vector<double> x = lu.Liste(l, 1, 4);
             v.pression_reseau = Entier_De(x[0]);
             if (x.size() > 1) v.pression_montee = x[1];
             if (x.size() > 2) v.pression_descente = x[2];
             if (x.size() > 3) v.pression_retour = x[3];
             if (v.pression_reseau < 1 || v.pression_reseau > MAX_RESEAUX_RECORDS ||
                 v.pression_montee < 0 || v.pression_descente < 0 || v.pression_retour < 0)
                 lu.Faute(l.numero, l.cle, "réseau, montée, descente et retour en V/s positives");
         }},
    };
    Applique(lu, s, cles);
    // Only reached if no line threw.
    v.decrite = true;
}

// Gives "CAPTEUR 2.3" when nb is 2, otherwise "RACK 2", matching the header form used in files.
std::string Nom_Section(const char* genre, int i, int j, int nb) {
    std::string s = std::string(genre) + " " + std::to_string(i);
    if (nb == 2) s += "." + std::to_string(j);
    return s;
}

}  // namespace

// On success the parsed installation is moved into sortie and erreur is cleared; on a description
// error sortie is left as it was and erreur holds the message. Only ErreurDescription is caught;
// any other exception passes through.
bool Analyse_Description(const std::string& texte, const std::string& nom_fichier,
                         Installation& sortie, std::string& erreur) {
    Lecteur lu(nom_fichier);
    try {
        // 1. Lines into sections.
        std::vector<Section> sections;
        // Normalized identities of the headers already seen, to refuse duplicate sections.
        std::set<std::string> vues;
        size_t debut = 0;
        int numero = 0;
        // The test uses <= so a last line without a newline is still read; "a\nb" gives lines "a"
        // and "b", "a\n" gives "a" and an empty line, and an empty text gives one empty line.
        while (debut <= texte.size()) {
            size_t fin = texte.find('\n', debut);
            if (fin == std::string::npos) fin = texte.size();
            std::string ligne = texte.substr(debut, fin - debut);
            // After the last line debut becomes texte.size() + 1, which ends the loop.
            debut = fin + 1;
            ++numero;
            // A ';' starts a comment anywhere on the line, even inside a value, while '#' only
            // marks a comment as the first non-blank character.
            size_t c = ligne.find(';');
            if (c != std::string::npos) ligne.erase(c);
            ligne = Rogne(ligne);
            if (ligne.empty() || ligne[0] == '#') continue;
            if (ligne[0] == '[') {
                // A lone "[" also fails here; "[]" passes and later becomes an unknown section.
                if (ligne.back() != ']') lu.Faute_Section(numero, ligne, "']' manquant");
                Section s;
                s.numero = numero;
                s.texte = Rogne(ligne.substr(1, ligne.size() - 2));
                std::string t = Majuscules(s.texte);
                // Only a space character separates the kind from its numbers.
                size_t blanc = t.find(' ');
                s.genre = t.substr(0, blanc);
                if (blanc != std::string::npos) {
                    // "2.3" gives i=2 and j=3. Each number must be 1 to 4 digits, so atoi cannot
                    // overflow; "2." fails on the empty part, and "2.3.4" fails because "3.4"
                    // holds a non-digit.
                    std::string n = Rogne(t.substr(blanc + 1));
                    size_t point = n.find('.');
                    auto nombre = [&](const std::string& x) {
                        if (x.empty() || x.size() > 4 ||
                            x.find_first_not_of("0123456789") != std::string::npos) {
                            lu.Faute_Section(numero, s.texte, "numéro \"" + x + "\" invalide");
                        }
                        return std::atoi(x.c_str());
                    };
                    s.i = nombre(n.substr(0, point));
                    s.nb_nombres = 1;
                    if (point != std::string::npos) {
                        s.j = nombre(n.substr(point + 1));
                        s.nb_nombres = 2;
                    }
                }
                // E.g. [rack 01] gives "RACK 1.0/1" and [VOIE 1.2] gives "VOIE 1.2/2"; because the
                // kind is upper case and numbers are reparsed, [Rack 1] and [RACK 01] count as the
                // same section.
                std::string cle = s.genre + " " + std::to_string(s.i) + "." + std::to_string(s.j) +
                                  "/" + std::to_string(s.nb_nombres);
                if (!vues.insert(cle).second) lu.Faute_Section(numero, s.texte, "section en double");
                // A copy is stored; the key lines that follow are appended to sections.back().
                sections.push_back(s);
                continue;
            }
            // Only the first '=' splits, so a value may itself contain '='.
            size_t egal = ligne.find('=');
            if (egal == std::string::npos) {
                lu.Faute(numero, ligne, "ligne sans '=' (clé=valeur attendu)");
            }
            Ligne l{numero, Rogne(ligne.substr(0, egal)), Rogne(ligne.substr(egal + 1))};
            if (l.cle.empty()) lu.Faute(numero, "", "clé vide");
            // Every key must belong to a section.
            if (sections.empty()) lu.Faute(numero, l.cle, "clé avant toute section");
            for (const Ligne& autre : sections.back().lignes) {
                // Keys are compared case-insensitively, so "Nom" and "NOM" in one section are
                // duplicates.
                if (Majuscules(autre.cle) == Majuscules(l.cle)) {
                    lu.Faute(numero, l.cle,
                             "clé en double (déjà ligne " + std::to_string(autre.numero) + ")");
                }
            }
            sections.back().lignes.push_back(l);
        }

        // 2. The installation, which gives the counts the rest is checked
        // against.
        Installation inst;
        // At most one [INSTALLATION] reaches here, as a second one has the same identity and was
        // already refused as a duplicate.
        const Section* installation = nullptr;
        for (const Section& s : sections) {
            if (s.genre == "INSTALLATION") {
                if (s.nb_nombres != 0) lu.Faute_Section(s.numero, s.texte, "pas de numéro ici");
                installation = &s;
            }
        }
        if (installation == nullptr) {
            lu.Faute_Section(0, "INSTALLATION", "section absente");
        }
        // Lines used when a rack or network section is missing; they become the Nb_ lines once
        // those are read.
        int ligne_racks = installation->numero, ligne_reseaux = installation->numero;
        bool racks_donnes = false, reseaux_donnes = false;
        // Keys not given keep the defaults of a default-built Installation.
        Applique(lu, *installation,
                 {
                     {"VITESSE",
                      [&](const Ligne& l) { inst.vitesse = static_cast<int>(lu.Entier(l, 1, 10000000)); }},
                     {"NB_RACKS",
                      [&](const Ligne& l) {
                          inst.nb_racks = static_cast<int>(lu.Entier(l, 0, MAX_RACKS_RECORDS));
                          ligne_racks = l.numero;
                          racks_donnes = true;
                      }},
                     {"NB_RESEAUX",
                      [&](const Ligne& l) {
                          inst.nb_reseaux = static_cast<int>(lu.Entier(l, 0, MAX_RESEAUX_RECORDS));
                          ligne_reseaux = l.numero;
                          reseaux_donnes = true;
                      }},
                     {"GRAINE",
                      [&](const Ligne& l) { inst.graine = static_cast<unsigned>(lu.Entier(l, 0, 0x7fffffffLL)); }},
                     {"DELAI_VANNES_MS",
                      [&](const Ligne& l) { inst.delai_vannes_ms = static_cast<int>(lu.Entier(l, 0, 600000)); }},
                 });
        // Both counts are required; the message uses the mixed-case key names as written in files.
        if (!racks_donnes) lu.Faute(installation->numero, "Nb_Racks", "clé absente de [INSTALLATION]");
        if (!reseaux_donnes) {
            lu.Faute(installation->numero, "Nb_Reseaux", "clé absente de [INSTALLATION]");
        }
        // Slot 0 is unused so racks and networks are indexed 1..nb directly by their section
        // numbers.
        inst.racks.assign(inst.nb_racks + 1, DescRack{});
        inst.reseaux.assign(inst.nb_reseaux + 1, DescReseau{});

        // Checks that a header has the required count of numbers and that i is within 1..max_i
        // and, for two numbers, j within 1..max_j.
        auto verifie_numeros = [&](const Section& s, int nb, int max_i, int max_j) {
            if (s.nb_nombres != nb) {
                lu.Faute_Section(s.numero, s.texte,
                                 nb == 1 ? "numéro attendu, comme [" + s.genre + " 1]"
                                         : "numéros attendus, comme [" + s.genre + " 1.2]");
            }
            if (s.i < 1 || s.i > max_i) {
                lu.Faute_Section(s.numero, s.texte,
                                 "numéro " + std::to_string(s.i) + " hors de 1.." +
                                     std::to_string(max_i));
            }
            if (nb == 2 && (s.j < 1 || s.j > max_j)) {
                lu.Faute_Section(s.numero, s.texte,
                                 "numéro " + std::to_string(s.j) + " hors de 1.." +
                                     std::to_string(max_j));
            }
        };

        // 3. Racks, their channels and modules.
        for (const Section& s : sections) {
            // First pass: headers of every kind are checked, and channels and modules are read
            // now, because rack defaults below depend on them.
            if (s.genre == "INSTALLATION") continue;
            if (s.genre == "RACK") {
                verifie_numeros(s, 1, inst.nb_racks, 0);
            } else if (s.genre == "VOIE") {
                verifie_numeros(s, 2, inst.nb_racks, MAX_VOIES);
                // Indices were checked just above, so i is within 1..nb_racks and j within
                // 1..MAX_VOIES.
                Lit_Voie(lu, s, inst.racks[s.i].voie[s.j]);
            } else if (s.genre == "MODULE") {
                verifie_numeros(s, 2, inst.nb_racks, MAX_MODULES);
                DescModule& m = inst.racks[s.i].module[s.j];
                // Default mask gives each module two bits by position: module 1 gets 0x3, module 2
                // gets 0xC, module 3 gets 0x30. It is set before the keys so a MASQUE line
                // overrides it.
                m.masque = 3u << (2 * (s.j - 1));
                Applique(lu, s,
                         {{"NOM", [&](const Ligne& l) { lu.Texte(l, m.nom, sizeof m.nom); }},
                          {"MASQUE",
                           [&](const Ligne& l) {
                               m.masque = static_cast<uint32_t>(lu.Entier(l, 0, 0xffffffffLL));
                           }},
                          {"BLOQUEE",
                           [&](const Ligne& l) { m.bloquee = lu.Entier(l, 0, 1) == 1; }}});
            } else if (s.genre == "RESEAU" || s.genre == "CAPTEUR" || s.genre == "GROUPE") {
                // After the racks, below.
            } else {
                // Any other kind is refused, including an empty header.
                lu.Faute_Section(s.numero, s.texte, "section inconnue");
            }
        }
        // Second pass over racks, now that all their channels and modules are filled.
        for (const Section& s : sections) {
            if (s.genre != "RACK") continue;
            DescRack& r = inst.racks[s.i];
            r.decrit = true;
            r.numero = s.i;
            // Both channel counts default to the highest described channel and the module count to
            // the highest module present; the keys below may override them.
            int plus_haute_voie = 0, plus_haut_module = 0;
            for (int c = 1; c <= MAX_VOIES; ++c) {
                if (r.voie[c].decrite) plus_haute_voie = c;
            }
            for (int m = 1; m <= MAX_MODULES; ++m) {
                // A module counts as present when its mask is nonzero or it has a name, so a
                // module section with Masque=0 and no name does not raise the default.
                if (r.module[m].masque != 0 || r.module[m].nom[0] != '\0') plus_haut_module = m;
            }
            r.nb_voies_a = r.nb_voies_b = plus_haute_voie;
            r.nb_modules = plus_haut_module;
            // Stays on the header line unless an NB_VOIES key is given.
            int ligne_nb_voies = s.numero;
            Applique(lu, s,
                     {
                         {"NUMERO",
                          [&](const Ligne& l) { r.numero = static_cast<int>(lu.Entier(l, 1, 9999)); }},
                         {"NB_VOIES_A",
                          [&](const Ligne& l) {
                              r.nb_voies_a = static_cast<int>(lu.Entier(l, 0, MAX_VOIES));
                              ligne_nb_voies = l.numero;
                          }},
                         {"NB_VOIES_B",
                          [&](const Ligne& l) {
                              r.nb_voies_b = static_cast<int>(lu.Entier(l, 0, MAX_VOIES));
                              ligne_nb_voies = l.numero;
                          }},
                         {"NB_MODULES",
                          [&](const Ligne& l) { r.nb_modules = static_cast<int>(lu.Entier(l, 0, MAX_MODULES)); }},
                         {"MODULES_VALIDES",
                          [&](const Ligne& l) { r.modules_valides = static_cast<int>(lu.Entier(l, 0, 1)); }},
                         {"SORTIE",
                          [&](const Ligne& l) { r.sortie = static_cast<uint32_t>(lu.Entier(l, 0, 0xffffffffLL)); }},
                         {"DEFAUT_APRES",
                          [&](const Ligne& l) { r.defaut_apres = static_cast<int>(lu.Entier(l, 0, 86400)); }},
                         {"DEFAUT_DUREE",
                          [&](const Ligne& l) { r.defaut_duree = static_cast<int>(lu.Entier(l, 0, 86400)); }},
                         {"DEFAUT",
                          [&](const Ligne& l) {
                              // Words are upper-cased and split like numbers, so "erreur 42" and
                              // "ERREUR,42" both set erreur to 42; a section has at most one
                              // DEFAUT line, so at most one of the three results is set.
                              std::vector<std::string> m = lu.Morceaux(Majuscules(l.valeur));
                              if (m.size() == 1 && m[0] == "AUCUN") return;
                              if (m.size() == 1 && m[0] == "DECLENCHE") {
                                  r.declenche = true;
                              } else if (m.size() == 1 && m[0] == "FIGE") {
                                  r.fige = true;
                              } else if (m.size() == 2 && m[0] == "ERREUR") {
                                  // A temporary line holding only the code, so Entier's messages
                                  // still name this key and line.
                                  Ligne code{l.numero, l.cle, m[1]};
                                  r.erreur = static_cast<int>(lu.Entier(code, 1, 99999));
                              } else {
                                  lu.Faute(l.numero, l.cle,
                                           "\"" + l.valeur +
                                               "\" : aucun, declenche, fige ou erreur <code> attendu");
                              }
                          }},
                     });
            // A described channel beyond both counts is refused; the message names Nb_Voies_A even
            // when only B was given.
            if (plus_haute_voie > std::max(r.nb_voies_a, r.nb_voies_b)) {
                lu.Faute(ligne_nb_voies, "Nb_Voies_A",
                         "la voie " + std::to_string(plus_haute_voie) + " du rack " +
                             std::to_string(s.i) + " est décrite au-delà du nombre de voies");
            }
        }
        // Every rack number from 1 to Nb_Racks must have its own section.
        for (int r = 1; r <= inst.nb_racks; ++r) {
            if (!inst.racks[r].decrit) {
                lu.Faute(ligne_racks, "Nb_Racks",
                         "section [RACK " + std::to_string(r) + "] absente");
            }
        }

        // 4. Networks, sensors and valve groups.
        for (const Section& s : sections) {
            // Network, sensor and group headers are checked first so all indices used below are in
            // range.
            if (s.genre == "RESEAU") {
                verifie_numeros(s, 1, inst.nb_reseaux, 0);
                inst.reseaux[s.i].decrit = true;
            } else if (s.genre == "CAPTEUR") {
                verifie_numeros(s, 2, inst.nb_reseaux, MAX_CAPTEURS_RECORDS);
            } else if (s.genre == "GROUPE") {
                verifie_numeros(s, 2, inst.nb_reseaux, MAX_GROUPES_VANNES);
            }
        }
        // Every network number from 1 to Nb_Reseaux must have its own section.
        for (int n = 1; n <= inst.nb_reseaux; ++n) {
            if (!inst.reseaux[n].decrit) {
                lu.Faute(ligne_reseaux, "Nb_Reseaux",
                         "section [RESEAU " + std::to_string(n) + "] absente");
            }
        }
        // Sensors are read before the network sections because each network's default sensor count
        // comes from them.
        for (const Section& s : sections) {
            if (s.genre != "CAPTEUR") continue;
            DescReseau& res = inst.reseaux[s.i];
            // The vector grows to hold index j; slots added for numbers without a section have
            // rack 0, which the network pass reports as missing.
            if (res.capteurs.size() <= static_cast<size_t>(s.j)) res.capteurs.resize(s.j + 1);
            SensorRecord& c = res.capteurs[s.j];
            // Cleared completely, then type -1 marks it as not given so it can be taken from the
            // channel below.
            std::memset(static_cast<void*>(&c), 0, sizeof c);
            c.type = -1;
            bool nom_donne = false;
            const Ligne* ligne_rack = nullptr;
            const Ligne* ligne_voie = nullptr;
            const Ligne* ligne_type = nullptr;
            auto reel = [&](double& champ) { return [&lu, &champ](const Ligne& l) { champ = lu.Reel(l); }; };
            Applique(lu, s,
                     {
                         {"NOM",
                          [&](const Ligne& l) {
                              lu.Texte(l, c.nom, sizeof c.nom);
                              nom_donne = true;
                          }},
                         {"LIBELLE", [&](const Ligne& l) { lu.Texte(l, c.libelle, sizeof c.libelle); }},
                         {"TYPE",
                          [&](const Ligne& l) {
                              // Sensor types are limited to 0..199, a narrower range than channel
                              // types.
                              c.type = static_cast<int32_t>(lu.Entier(l, 0, 199));
                              ligne_type = &l;
                              if (c.type != 0 && !Type_Capteur_Connu(c.type)) {
                                  lu.Faute(l.numero, l.cle, "type de capteur " + l.valeur + " inconnu");
                              }
                          }},
                         {"RACK",
                          [&](const Ligne& l) {
                              // All racks are known by now, so the rack must be within
                              // 1..Nb_Racks.
                              c.rack = static_cast<int32_t>(lu.Entier(l, 1, inst.nb_racks));
                              ligne_rack = &l;
                          }},
                         {"VOIE",
                          [&](const Ligne& l) {
                              c.voie = static_cast<int32_t>(lu.Entier(l, 1, MAX_VOIES));
                              ligne_voie = &l;
                          }},
                         {"RACK_VALEURS",
                          [&](const Ligne& l) {
                              c.rack_valeurs = static_cast<int32_t>(lu.Entier(l, 1, inst.nb_racks));
                          }},
                         {"REF_CONFIG_1", reel(c.ref_config_1)},
                         {"REF_CONFIG_2", reel(c.ref_config_2)},
                         {"COURSE_1", reel(c.course_1)},
                         {"COURSE_2", reel(c.course_2)},
                         {"POSITION_X", reel(c.position_x)},
                         {"POSITION_Y", reel(c.position_y)},
                         {"ALTITUDE", reel(c.altitude)},
                         {"AFFICHAGE",
                          [&](const Ligne& l) {
                              // Exactly six whole numbers from 0 to 10; "2.5" is refused by the
                              // floor test.
                              std::vector<double> x = lu.Liste(l, 6, 6);
                              for (int k = 0; k < 6; ++k) {
                                  if (x[k] < 0 || x[k] > 10 || x[k] != std::floor(x[k])) {
                                      lu.Faute(l.numero, l.cle, "décimales entières de 0 à 10 attendues");
                                  }
                                  c.etat_affichage[k] = static_cast<int32_t>(x[k]);
                              }
                          }},
                         {"PREFIXE_ETALONNAGE",
                          [&](const Ligne& l) {
                              lu.Texte(l, c.prefixe_etalonnage, sizeof c.prefixe_etalonnage);
                          }},
                     });
            // Rack and Voie are required; after these checks c.rack is at least 1.
            if (ligne_rack == nullptr) lu.Faute(s.numero, "Rack", "clé absente de [" + s.texte + "]");
            if (ligne_voie == nullptr) lu.Faute(s.numero, "Voie", "clé absente de [" + s.texte + "]");
            const DescRack& rk = inst.racks[c.rack];
            // The channel must fall within the rack's larger channel count, but it need not have a
            // VOIE section; then its record keeps its defaults.
            if (c.voie > std::max(rk.nb_voies_a, rk.nb_voies_b)) {
                lu.Faute(ligne_voie->numero, ligne_voie->cle,
                         "le rack " + std::to_string(c.rack) + " n'a que " +
                             std::to_string(std::max(rk.nb_voies_a, rk.nb_voies_b)) + " voies");
            }
            const ChannelRecord& canal = rk.voie[c.voie].canal;
            // Without a TYPE key the sensor takes the channel's type, and without a NOM key it
            // takes the channel's name.
            if (c.type < 0) c.type = canal.Type;
            if (!nom_donne) std::memcpy(c.nom, canal.Nom_Capteur, sizeof c.nom);
            // Defaults to the sensor's own rack.
            if (c.rack_valeurs == 0) c.rack_valeurs = c.rack;
            // Only refused when no TYPE key was given and the channel has type 0; an explicit
            // Type=0 is accepted.
            if (ligne_type == nullptr && c.type == 0) {
                lu.Faute(s.numero, "Type",
                         "clé absente de [" + s.texte + "] et la voie " +
                             std::to_string(c.rack) + "." + std::to_string(c.voie) +
                             " n'a pas de type");
            }
        }
        // Networks come after sensors; the default count is the highest sensor number seen.
        for (const Section& s : sections) {
            if (s.genre != "RESEAU") continue;
            DescReseau& res = inst.reseaux[s.i];
            // With sensors 1 and 3 the vector holds 4 slots, giving 3; with no sensor sections it
            // is empty, giving -1, raised to 0.
            int plus_haut_capteur = static_cast<int>(res.capteurs.size()) - 1;
            if (plus_haut_capteur < 0) plus_haut_capteur = 0;
            res.nb_capteurs = plus_haut_capteur;
            int ligne_nb = s.numero;
            Applique(lu, s,
                     {
                         {"NB_CAPTEURS",
                          [&](const Ligne& l) {
                              res.nb_capteurs = static_cast<int>(lu.Entier(l, 0, MAX_CAPTEURS_RECORDS));
                              ligne_nb = l.numero;
                          }},
                         {"INDICATEUR_SYNOPTIQUE",
                          [&](const Ligne& l) { res.indicateur_synoptique = static_cast<int>(lu.Entier(l, 0, 1)); }},
                         {"VIDANGE_REMPLISSAGE",
                          [&](const Ligne& l) { res.vidange_remplissage = static_cast<int>(lu.Entier(l, 0, 1)); }},
                         {"DUREE_GROUPE_3",
                          [&](const Ligne& l) { res.duree_groupe_3 = static_cast<int>(lu.Entier(l, 0, 86400)); }},
                         {"DUREE_GROUPE_4",
                          [&](const Ligne& l) { res.duree_groupe_4 = static_cast<int>(lu.Entier(l, 0, 86400)); }},
                     });
            // A sensor described beyond an explicit Nb_Capteurs is refused.
            if (plus_haut_capteur > res.nb_capteurs) {
                lu.Faute(ligne_nb, "Nb_Capteurs",
                         "le capteur " + std::to_string(plus_haut_capteur) + " du réseau " +
                             std::to_string(s.i) + " est décrit au-delà du nombre de capteurs");
            }
            // The vector now holds exactly slots 0..nb_capteurs; added slots have rack 0, e.g.
            // Nb_Capteurs=4 with sections 1 to 3 makes slot 4 fail below.
            res.capteurs.resize(res.nb_capteurs + 1);
            for (int k = 1; k <= res.nb_capteurs; ++k) {
                // rack 0 means no CAPTEUR section, since a read sensor always has a rack of at
                // least 1.
                if (res.capteurs[k].rack == 0) {
                    lu.Faute(ligne_nb, "Nb_Capteurs",
                             "section [" + Nom_Section("CAPTEUR", s.i, k, 2) + "] absente");
                }
            }
        }
        // Groups come last because they check modules against the racks' final module counts.
        for (const Section& s : sections) {
            if (s.genre != "GROUPE") continue;
            DescReseau& res = inst.reseaux[s.i];
            DescGroupe& g = res.groupes[s.j];
            // Holds the highest group number seen, not the number of group sections.
            if (s.j > res.nb_groupes_vannes) res.nb_groupes_vannes = s.j;
            Applique(lu, s,
                     {{"VANNES", [&](const Ligne& l) {
                           // Each piece reads as rack:module[:type], e.g. "2:3:5" gives rack 2,
                           // module 3 and type_bitmap 5, while "2:3" leaves type 0. Splitting
                           // keeps empty parts, so "2::3" fails on the empty module.
                           for (const std::string& m : lu.Morceaux(l.valeur)) {
                               DescVanne v;
                               std::vector<std::string> parts;
                               size_t d = 0;
                               for (;;) {
                                   size_t f = m.find(':', d);
                                   parts.push_back(m.substr(d, f == std::string::npos ? std::string::npos : f - d));
                                   if (f == std::string::npos) break;
                                   d = f + 1;
                               }
                               if (parts.size() < 2 || parts.size() > 3) {
                                   lu.Faute(l.numero, l.cle, "\"" + m + "\" : rack:module[:type] attendu");
                               }
                               int champs[3] = {0, 0, 0};
                               for (size_t k = 0; k < parts.size(); ++k) {
                                   Ligne morceau{l.numero, l.cle, parts[k]};
                                   // Each part is first read as 0..99999, then rack and module are
                                   // checked against the installation.
                                   champs[k] = static_cast<int>(lu.Entier(morceau, 0, 99999));
                               }
                               v.rack = champs[0];
                               v.module = champs[1];
                               v.type_bitmap = champs[2];
                               if (v.rack < 1 || v.rack > inst.nb_racks) {
                                   lu.Faute(l.numero, l.cle,
                                            "\"" + m + "\" : rack hors de 1.." + std::to_string(inst.nb_racks));
                               }
                               // The rack was checked just above, so indexing its module count is
                               // within range.
                               if (v.module < 1 || v.module > inst.racks[v.rack].nb_modules) {
                                   lu.Faute(l.numero, l.cle,
                                            "\"" + m + "\" : le rack " + std::to_string(v.rack) + " n'a que " +
                                                std::to_string(inst.racks[v.rack].nb_modules) + " modules");
                               }
                               g.vannes.push_back(v);
                           }
                           // The count is checked once all pieces of the line are added; one
                           // VANNES line per section holds all of the group's valves.
                           if (g.vannes.size() > static_cast<size_t>(MAX_VANNES_GROUPE)) {
                               lu.Faute(l.numero, l.cle,
                                        std::to_string(g.vannes.size()) + " vannes (au plus " +
                                            std::to_string(MAX_VANNES_GROUPE) + ")");
                           }
                       }}});
        }

        // Only reached when every check passed, so sortie never receives a partial installation.
        sortie = std::move(inst);
        erreur.clear();
        return true;
    } catch (const ErreurDescription& e) {
        // The message already names the file, the line and the key or section.
        erreur = e.message;
        return false;
    }
}
