/*
 * Reads a tab-separated daily result file for replay, in two modes. Mode 0 loads the whole file
 * and checks that each network heading is present. On the "NUMERO" titles line it fills the column
 * table, tying each "D_" column to the first sensor with the same trimmed name, and returns the
 * offset where that line ends. Mode 1 seeks to an offset, reads only enough bytes to hold the next
 * line, and writes every cell's text and, for tied columns, the sensor's valeur[1]. It returns the
 * next offset, so the caller carries the position from one call to the next.
 */
#include "sheets/relecture_fichier.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// Filled by mode 0 and read back by every mode 1 call that is given this table.
ReplayColumn Colonnes_Relecture[MAX_COLONNES_RELECTURE];

namespace {

// Whatever count the caller passes is clamped to 0..27.
constexpr int MAX_RESEAUX_RELECTURE = 27;

// The result always has at least one cell. "a\t\tb" gives "a", "" and "b", and a trailing tab adds
// an empty last cell.
std::vector<std::string> Decoupe(const std::string& ligne) {
    std::vector<std::string> r(1);
    for (char c : ligne) {
        if (c == '\t')
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

// Only spaces are trimmed, not tabs. A text made only of spaces gives an empty string.
std::string Sans_Blancs(const std::string& s) {
    const auto d = s.find_first_not_of(' ');
    if (d == std::string::npos) return std::string();
    return s.substr(d, s.find_last_not_of(' ') - d + 1);
}

// Text longer than the field is cut to TAILLE_TEXTE_COLONNE - 1 characters.
void Copie_Texte(ReplayColumn& c, const std::string& t) {
    std::snprintf(c.texte, sizeof c.texte, "%s", t.c_str());
}

// Clamped to 0..99; sensors are indexed from 1.
int Nb_Capteurs(const NetworkRecord& n) {
    const int k = n.nb_capteurs;
    return k < 0 ? 0 : (k > 99 ? 99 : k);
}

int Lit_Entete(const std::string& texte, int nb_reseaux, ReplayColumn* colonnes,
               NetworkRecord* const* reseaux, FauteLecture& faute) {
    // The check runs before any line is read, so a missing network refuses the file even when the
    // titles line is present.
    for (int n = 1; n <= nb_reseaux; ++n)
        if (texte.find("RESEAUX " + std::to_string(n)) == std::string::npos) {
            faute = Faute(MSG_RELECTURE_RESEAU_ABSENT);
            faute.nombre = n;
            return -1;
        }
    std::size_t debut = 0;
    int ligne_lue = 1;
    while (debut < texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string::npos) {
            // The titles line was not finished.
            faute = Faute(MSG_RELECTURE_LIGNE_INACHEVEE);
            faute.ligne = ligne_lue;
            return -1;
        }
        const std::string ligne = texte.substr(debut, fin - debut);
        if (ligne.rfind("NUMERO", 0) == 0) {
            // The table is cleared first, so no tie from an earlier file survives.
            std::memset(colonnes, 0, sizeof(ReplayColumn) * MAX_COLONNES_RELECTURE);
            const std::vector<std::string> titres = Decoupe(ligne);
            for (std::size_t i = 0; i < titres.size() && i < MAX_COLONNES_RELECTURE; ++i) {
                ReplayColumn& c = colonnes[i];
                // Columns 0..2 (number, date, time) are never tied to a sensor.
                if (i <= 2) {
                    c.fixe = 1;
                    continue;
                }
                const std::string t = Sans_Blancs(titres[i]);
                if (t.rfind("D_", 0) != 0) continue;  // spreads E_D_ and other columns
                const std::string nom = Sans_Blancs(t.substr(2));
                // The search stops at the first network that has a match, and within a network at
                // its first sensor. A name shared by several sensors therefore ties to the lowest
                // network and sensor numbers.
                for (int n = 1; n <= nb_reseaux && c.reseau == 0; ++n) {
                    const NetworkRecord* r = reseaux[n];
                    if (!r) continue;
                    for (int s = 1; s <= Nb_Capteurs(*r); ++s) {
                        const SensorRecord& capteur = r->capteur[s];
                        if (!nom.empty() &&
                            Sans_Blancs(std::string(
                                capteur.nom, strnlen(capteur.nom, sizeof capteur.nom))) == nom) {
                            c.reseau = n;
                            c.capteur = s;
                            break;
                        }
                    }
                }
            }
            // The offset returned is that of the CR or LF ending the titles line; mode 1 starts
            // from there.
            return static_cast<int>(fin);
        }
        // Only LF advances the count, so a CR LF pair counts as one line.
        if (texte[fin] == '\n') ++ligne_lue;
        debut = fin + 1;
    }
    faute = Faute(MSG_RELECTURE_SANS_TITRES);
    return -1;
}

int Lit_Enregistrement(const std::string& texte, int position, int nb_reseaux,
                       ReplayColumn* colonnes, NetworkRecord* const* reseaux) {
    if (position < 0 || static_cast<std::size_t>(position) >= texte.size()) return -1;
    std::size_t debut = static_cast<std::size_t>(position);
    // Past the end of the previous line (CR LF or LF).
    if (texte[debut] == '\r') ++debut;
    if (debut < texte.size() && texte[debut] == '\n') ++debut;
    const std::size_t fin = texte.find_first_of("\r\n", debut);
    // No end of line means an unfinished last record. fin == debut means an empty line. Both end
    // the replay.
    if (fin == std::string::npos || fin == debut) return -1;
    const std::vector<std::string> cellules = Decoupe(texte.substr(debut, fin - debut));
    // Every column slot is visited. Cells past the line's last one get empty text, and cells past
    // MAX_COLONNES_RELECTURE are ignored.
    for (std::size_t i = 0; i < MAX_COLONNES_RELECTURE; ++i) {
        ReplayColumn& c = colonnes[i];
        Copie_Texte(c, i < cellules.size() ? cellules[i] : std::string());
        if (c.reseau < 1 || c.reseau > nb_reseaux || !reseaux[c.reseau] || c.capteur < 1 ||
            c.capteur > Nb_Capteurs(*reseaux[c.reseau]))
            continue;
        // An empty or non-numeric cell gives NaN. strtod keeps a leading number, so "12abc" gives
        // 12.
        double v = std::nan("");
        if (i < cellules.size()) {
            const char* t = cellules[i].c_str();
            char* fin_nombre = nullptr;
            const double x = std::strtod(t, &fin_nombre);
            if (fin_nombre != t) v = x;
        }
        reseaux[c.reseau]->capteur[c.capteur].valeur[1] = v;
    }
    colonnes[0].texte[0] = '\0';
    // The offset is relative to texte; mode 1 adds the file position to it.
    return static_cast<int>(fin);
}

}  // namespace

int Lecture_Fichier_Resultat(const char* chemin, int mode, int position, int nb_reseaux,
                             ReplayColumn* colonnes, NetworkRecord* const* reseaux,
                             FauteLecture* raison) {
    // These early returns leave raison untouched.
    if (!chemin || !colonnes || !reseaux) return -1;
    if (nb_reseaux < 0) nb_reseaux = 0;
    if (nb_reseaux > MAX_RESEAUX_RELECTURE) nb_reseaux = MAX_RESEAUX_RELECTURE;
    FauteLecture pourquoi;
    // Each refusal stamps the path into the fault and copies it to raison when one is given. The
    // normal end of records returns -1 without going through here.
    auto refuse = [&]() {
        pourquoi.fichier = chemin;
        if (raison) *raison = pourquoi;
        return -1;
    };
    // Binary mode keeps CR bytes, so the offsets returned match byte positions in the file for
    // later seeks.
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier) {
        pourquoi = Faute(MSG_RELECTURE_FICHIER_ILLISIBLE);
        return refuse();
    }
    if (mode == 0) {
        const std::string texte((std::istreambuf_iterator<char>(fichier)),
                                std::istreambuf_iterator<char>());
        // The limit keeps every offset within the int return value.
        if (texte.size() > 0x7FFFFFF0u) {
            pourquoi = Faute(MSG_RELECTURE_FICHIER_TROP_GRAND);
            return refuse();
        }
        const int r = Lit_Entete(texte, nb_reseaux, colonnes, reseaux, pourquoi);
        return r < 0 ? refuse() : r;
    }
    // One record: only that line is read, from its position on, so that a
    // day's replay does not read the file again at every record.
    if (position < 0 || !fichier.seekg(position)) return -1;
    std::string morceau;
    char tampon[4096];
    for (;;) {
        fichier.read(tampon, sizeof tampon);
        const std::streamsize lus = fichier.gcount();
        if (lus <= 0) break;
        morceau.append(tampon, static_cast<std::size_t>(lus));
        // The previous line's end and this line's end both in hand.
        const std::size_t apres = morceau.find_first_not_of("\r\n");
        if (apres != std::string::npos && morceau.find_first_of("\r\n", apres) != std::string::npos)
            break;
        if (morceau.size() > (1u << 20)) {  // no line of a result file is that long
            pourquoi = Faute(MSG_RELECTURE_ENREGISTREMENT_LONG);
            pourquoi.nombre = position;
            return refuse();
        }
    }
    // If the file ended before an end of line, Lit_Enregistrement returns -1 and the record is
    // treated as unfinished.
    const int r = Lit_Enregistrement(morceau, 0, nb_reseaux, colonnes, reseaux);
    // position + r is the file offset of this record's line end, which the next call skips past.
    return r < 0 ? -1 : position + r;
}

// The option must be followed by a space and a path: "/replay" alone, or "/replayX", is refused.
// Quotes are removed only as an enclosing pair, and a path still containing a quote is refused. So
// ` /replay "D:\jour.txt" ` gives D:\jour.txt.
bool Option_Relecture(const char* ligne, std::string& chemin) {
    if (!ligne) return false;
    std::string t = Sans_Blancs(ligne);
    const std::string option = "/replay";
    if (t.size() <= option.size() || t.compare(0, option.size(), option) != 0 ||
        t[option.size()] != ' ')
        return false;
    t = Sans_Blancs(t.substr(option.size()));
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    if (t.empty() || t.find('"') != std::string::npos) return false;
    chemin = t;
    return true;
}
