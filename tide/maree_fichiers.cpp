/*
 * Reads and writes the tide data files: Green-function text parsed token by token into blocks,
 * binary little-endian ocean-tide grids, the two-file land/sea mask, and the per-component
 * constituent cache with its place file. Each reader loads its whole file through Lit_Tout, up to
 * a size bound, then checks limits before it fills its output, and reports a refusal in a
 * FauteLecture with the file and, for text, the line. Lit_Cache and Ecrit_Cache both apply
 * Constituants_Plausibles, so whatever is written passes the reader. Writes go to a temporary file
 * that is then renamed over the target.
 */
#include "tide/maree_fichiers.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/noms_fichiers.h"

namespace maree {

namespace {

// Deleter for the unique_ptr, so a file opened here is closed on every return path.
struct Fermeture {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using Fichier = std::unique_ptr<std::FILE, Fermeture>;

// Reads at most limite bytes: what lies beyond is never used.
bool Lit_Tout(const std::string& chemin, std::string& contenu, size_t limite) {
    Fichier f(std::fopen(chemin.c_str(), "rb"));
    if (!f) return false;
    contenu.clear();
    // Each fread asks for at most what is left below limite, so contenu never grows past it; a
    // longer file is cut there and still gives true, and false comes only from a failed open or a
    // read error.
    char tampon[65536];
    size_t n;
    while (contenu.size() < limite &&
           (n = std::fread(tampon, 1, std::min(sizeof tampon, limite - contenu.size()), f.get())) >
               0)
        contenu.append(tampon, n);
    return !std::ferror(f.get());
}

// 64 MiB, the bound on a Green-function text file.
const size_t LIMITE_TEXTE = 64u << 20;

// Bytes taken least significant first, whatever the host byte order: 0x10 0x27 0x00 0x00 gives
// 10000.
int32_t Int32_LE(const unsigned char* p) {
    return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) |
                     ((uint32_t)p[3] << 24));
}

// 0xFF 0xFF gives -1 and 0x00 0x80 gives -32768.
int16_t Int16_LE(const unsigned char* p) {
    return (int16_t)(uint16_t)((unsigned)p[0] | ((unsigned)p[1] << 8));
}

// Tokens separated by white space, read in the "C" locale whatever the
// program's locale.
class Lecteur {
  public:
    // Keeps a reference to texte, which must outlive the reader; reading starts at offset 0.
    explicit Lecteur(const std::string& texte) : s_(texte) {}
    bool Entier(long& v) {
        if (!Saute()) return false;
        const char* debut = s_.c_str() + pos_;
        char* fin = nullptr;
        v = std::strtol(debut, &fin, 10);
        return Avance(debut, fin);
    }
    // colle: the number may be followed by a letter without a blank (the
    // grid mode after the spacing of a Green block).
    bool Reel(double& v, bool colle = false) {
        if (!Saute()) return false;
        const char* debut = s_.c_str() + pos_;
        char* fin = nullptr;
        v = std::strtod(debut, &fin);
        if (colle && fin != debut && std::isalpha((unsigned char)*fin)) {
            pos_ += (size_t)(fin - debut);
            return true;
        }
        return Avance(debut, fin);
    }
    bool Caractere(char& c) {
        if (!Saute()) return false;
        c = s_[pos_++];
        return true;
    }
    // Line (from 1) of the next token, for the messages.
    long Ligne() const {
        return 1 + (long)std::count(s_.begin(),
                                    s_.begin() + (std::ptrdiff_t)std::min(pos_, s_.size()), '\n');
    }
    // Moves just past the next newline, or to the end of the text when there is none.
    void Ligne_Suivante() {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
        if (pos_ < s_.size()) ++pos_;
    }

  private:
    // False when only white space remains, so every reader fails at the end of the text.
    bool Saute() {
        while (pos_ < s_.size() && std::isspace((unsigned char)s_[pos_])) ++pos_;
        return pos_ < s_.size();
    }
    // Refuses a token with no digits or with characters glued after it: "12abc" fails as Entier
    // and the position stays put.
    bool Avance(const char* debut, const char* fin) {
        if (fin == debut) return false;
        // A number ends at white space or at the end of the text.
        if (*fin != '\0' && !std::isspace((unsigned char)*fin)) return false;
        pos_ += (size_t)(fin - debut);
        return true;
    }
    const std::string& s_;
    size_t pos_ = 0;
};

}  // namespace

// A file counts as present only if it can be opened for reading.
bool Fichier_Existe(const std::string& chemin) {
    Fichier f(std::fopen(chemin.c_str(), "rb"));
    return (bool)f;
}

// An empty folder gives nom alone, and a trailing separator is not doubled: "data/" and "k1" give
// "data/k1".
std::string Joint_Chemin(const std::string& dossier, const std::string& nom) {
    if (dossier.empty()) return nom;
    const char fin = dossier.back();
    if (fin == '/' || fin == '\\') return dossier + nom;
#ifdef _WIN32
    return dossier + "\\" + nom;
#else
    return dossier + "/" + nom;
#endif
}

// "a/b/c" gives "a/b", "/k1" keeps the root "/", and a bare "k1" gives an empty string.
std::string Dossier_De(const std::string& chemin) {
    const size_t p = chemin.find_last_of("/\\");
    if (p == std::string::npos) return std::string();
    if (p == 0) return chemin.substr(0, 1);
    return chemin.substr(0, p);
}

bool Nom_Sur(const std::string& nom) {
    // The program's rule for a name read from a file, refused here rather
    // than cut; double dots are refused too, inside a name as well.
    return Est_Nom_Seul(nom) && nom.find("..") == std::string::npos;
}

// "size:mtime" from stat, so the stamp changes when either the size or the modification time
// changes.
std::string Empreinte_Fichier(const std::string& chemin) {
    struct stat st;
    if (::stat(chemin.c_str(), &st) != 0) return std::string();
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%lld:%lld", (long long)st.st_size,
                  (long long)st.st_mtime);
    return tampon;
}

// Layout: a title line, then for each block a header (number, block count, row count, start, end,
// spacing glued to its mode) followed by that many rows of six values. Blocks must come numbered
// 1, 2, ... and reading stops after the block whose number equals the count, ignoring any text
// after it.
bool Lit_Green(const std::string& chemin, std::vector<BlocGreen>& blocs, FauteLecture& erreur) {
    auto faute = [&](MessageProgramme message, long ligne) {
        erreur = Faute(message);
        erreur.fichier = chemin;
        erreur.ligne = ligne;
        return false;
    };
    blocs.clear();
    std::string texte;
    if (!Lit_Tout(chemin, texte, LIMITE_TEXTE)) {
        return faute(MSG_MAREE_GREEN_ABSENT, 0);
    }
    Lecteur l(texte);
    l.Ligne_Suivante();  // title
    for (;;) {
        BlocGreen b;
        long numero, nombre, n;
        char mode;
        if (!l.Entier(numero) || !l.Entier(nombre) || !l.Entier(n) || !l.Reel(b.debut) ||
            !l.Reel(b.fin) || !l.Reel(b.espacement, true) || !l.Caractere(mode)) {
            return faute(MSG_MAREE_GREEN_ENTETE, l.Ligne());
        }
        // The mode letter may be upper or lower case.
        mode = (char)std::toupper((unsigned char)mode);
        if (nombre < 1 || nombre > MAX_BLOCS_GREEN || numero < 1 || numero > nombre ||
            numero != (long)blocs.size() + 1 || n < 1 || n > MAX_LIGNES_GREEN ||
            !(b.espacement > 0) || !std::isfinite(b.debut) || !std::isfinite(b.espacement) ||
            b.debut < 0 || (mode != 'F' && mode != 'C')) {
            // erreur.nombre carries the number of the block at fault, one past those already
            // accepted.
            faute(MSG_MAREE_GREEN_BLOC, l.Ligne());
            erreur.nombre = (long long)blocs.size() + 1;
            return false;
        }
        b.numero = (int)numero;
        b.nombre_blocs = (int)nombre;
        b.mode = mode;
        // Each row supplies Gu, Gv, Gg, Gt, Ge1 and Ge2 in that order, and all six columns get n
        // entries.
        std::vector<double>* colonnes[6] = {&b.Gu, &b.Gv, &b.Gg, &b.Gt, &b.Ge1, &b.Ge2};
        for (auto* c : colonnes) c->resize((size_t)n);
        for (long i = 0; i < n; ++i)
            for (auto* c : colonnes) {
                double v;
                if (!l.Reel(v) || !std::isfinite(v)) {
                    return faute(MSG_MAREE_GREEN_VALEUR, l.Ligne());
                }
                (*c)[(size_t)i] = v;
            }
        blocs.push_back(std::move(b));
        if (numero == nombre) return true;
    }
}

// Header of 118 bytes: six Doodson numbers at offset 4, four limits at 28, 36, 44 and 52, nlat at
// 60, nlon at 64 and a title of up to 50 bytes at 68; then nlat*nlon int16 real parts followed by
// as many imaginary parts.
bool Lit_Modele(const std::string& chemin, GrilleOcean& g, FauteLecture& erreur) {
    auto faute = [&](MessageProgramme message) {
        erreur = Faute(message);
        erreur.fichier = chemin;
        return false;
    };
    std::string octets;
    // The read bound is the header plus two int16 values for each of the MAX_CELLULES_MODELE
    // cells.
    if (!Lit_Tout(chemin, octets, 118 + 4 * (size_t)MAX_CELLULES_MODELE)) {
        return faute(MSG_MAREE_MODELE_ILLISIBLE);
    }
    if (octets.size() < 118) {
        return faute(MSG_MAREE_MODELE_ENTETE);
    }
    const unsigned char* p = (const unsigned char*)octets.data();
    for (int j = 0; j < 6; ++j) g.doodson[j] = Int32_LE(p + 4 + 4 * j);
    // Whole degrees plus thousandths: 45 and 500 give 45.5, and -10 and -250 give -10.25.
    auto limite = [&](int off) { return Int32_LE(p + off) + Int32_LE(p + off + 4) / 1000.0; };
    g.latN = limite(28);
    g.latS = limite(36);
    g.lonE = limite(44);
    g.lonW = limite(52);
    const int32_t nlat = Int32_LE(p + 60), nlon = Int32_LE(p + 64);
    // strnlen stops at 50 bytes even when the title has no terminating zero.
    g.titre.assign((const char*)p + 68, strnlen((const char*)p + 68, 50));
    // The product is taken in long long so that values such as 70000 x 70000 cannot overflow
    // before the comparison.
    if (nlat < 1 || nlon < 1 || (long long)nlat * nlon > MAX_CELLULES_MODELE) {
        return faute(MSG_MAREE_MODELE_DIMENSIONS);
    }
    if (!(g.latN > g.latS) || !(g.lonE > g.lonW) || g.latN - g.latS > 180.0 + 1e-9 ||
        g.lonE - g.lonW > 360.0 + 1e-9) {
        return faute(MSG_MAREE_MODELE_LIMITES);
    }
    g.nlat = nlat;
    g.nlon = nlon;
    // The grid counts as global when its longitudes span 360 degrees within 1e-9.
    g.globale = g.lonE - g.lonW >= 360.0 - 1e-9;
    const size_t N = (size_t)nlat * (size_t)nlon;
    g.re.assign(N, 0);
    g.im.assign(N, 0);
    // A short file leaves the cells it does not hold without tide.
    const size_t disponibles = (octets.size() - 118) / 2;
    for (size_t i = 0; i < N && i < disponibles; ++i) g.re[i] = Int16_LE(p + 118 + 2 * i);
    for (size_t i = 0; i < N && N + i < disponibles; ++i) g.im[i] = Int16_LE(p + 118 + 2 * (N + i));
    return true;
}

bool MasqueTerreMer::Lit(const std::string& chemin_ind, const std::string& chemin_bit,
                         FauteLecture& erreur) {
    // Emptied first, so every failure below leaves the mask unloaded.
    index_.clear();
    blocs_.clear();
    std::string ind, bit;
    const size_t n = (size_t)MASQUE_LIGNES * MASQUE_COLONNES;
    const bool ind_lu = Lit_Tout(chemin_ind, ind, 2 * n);
    // The bit file is read up to one block beyond the maximum, so a file that is too large still
    // reaches the size test below.
    if (!ind_lu || !Lit_Tout(chemin_bit, bit, 128 * (size_t)MAX_BLOCS_MASQUE + 128)) {
        erreur = Faute(MSG_MAREE_MASQUE_ABSENT);
        // Names whichever of the two files could not be read.
        erreur.fichier = ind_lu ? chemin_bit : chemin_ind;
        return false;
    }
    if (ind.size() < 2 * n) {
        erreur = Faute(MSG_MAREE_MASQUE_INDEX);
        erreur.fichier = chemin_ind;
        return false;
    }
    // Trailing bytes short of a whole 128-byte block are dropped.
    const size_t nb = bit.size() / 128;
    if (nb > (size_t)MAX_BLOCS_MASQUE) {
        erreur = Faute(MSG_MAREE_MASQUE_TROP_GRAND);
        erreur.fichier = chemin_bit;
        return false;
    }
    index_.resize(n);
    const unsigned char* p = (const unsigned char*)ind.data();
    for (size_t i = 0; i < n; ++i) index_[i] = Int16_LE(p + 2 * i);
    blocs_.resize(nb * 32);
    const unsigned char* q = (const unsigned char*)bit.data();
    for (size_t i = 0; i < nb * 32; ++i) blocs_[i] = (uint32_t)Int32_LE(q + 4 * i);
    return true;
}

// The index covers half-degree cells, row 1 starting at 90N and column 1 at 0E. An index value of
// -1 is all land, other negative values and 0 are all sea, and a positive value numbers a 32 x 32
// bitmap at 1/64 degree.
int MasqueTerreMer::Terre_Mer(double lat, double lon) const {
    // The polar caps are decided before the empty-mask test, so they hold whether or not the mask
    // is loaded.
    if (lat >= 85.0) return 2;
    if (lat <= -87.0) return 1;
    if (index_.empty() || !std::isfinite(lat) || !std::isfinite(lon)) return 2;
    double l = lon;
    // -10 becomes 350 and 720.5 becomes 0.5; the last test catches a tiny negative value that
    // rounds to 360 once 360 is added.
    if (l < 0 || l >= 360.0) {
        l = std::fmod(l, 360.0);
        if (l < 0) l += 360.0;
        if (l >= 360.0) l = 0.0;
    }
    // For latitude 45.3 and longitude 10.2, r = (int)(44.7*2)+1 = 90 and k = (int)20.4+1 = 21.
    int r = (int)((90.0 - lat) * 2) + 1;
    int k = (int)(l * 2) + 1;
    if (r < 1) r = 1;
    if (r > MASQUE_LIGNES) r = MASQUE_LIGNES;
    if (k < 1) k = 1;
    if (k > MASQUE_COLONNES) k = MASQUE_COLONNES;
    const int v = index_[(size_t)MASQUE_COLONNES * (r - 1) + (k - 1)];
    if (v < 0) return v == -1 ? 1 : 2;
    // A block number the bit file does not hold names no land: sea.
    if (v == 0 || (size_t)v * 32 > blocs_.size()) return 2;
    // For that cell, sud = 45 and ouest = 10, so y = (int)(0.3*64)+1 = 20 and x = (int)(0.2*64)+1
    // = 13.
    const double sud = 90.0 - 0.5 * r, ouest = 0.5 * (k - 1);
    int y = (int)((lat - sud) * 64) + 1;
    int x = (int)((l - ouest) * 64) + 1;
    if (y < 1) y = 1;
    if (y > 32) y = 32;
    if (x < 1) x = 1;
    if (x > 32) x = 32;
    const uint32_t mot = blocs_[(size_t)(v - 1) * 32 + (x - 1)];
    // Row y is bit 32-y of column word x: y = 1 tests the top bit and y = 32 the lowest.
    return (mot & (1u << (32 - y))) ? 1 : 2;
}

// Checks run constituent by constituent in order, and the first failure is the one reported.
bool Constituants_Plausibles(const std::vector<Constituant>& constituants, FauteLecture* faute,
                             OrigineConstituants origine) {
    const bool cache = origine == CONSTITUANTS_DU_CACHE;
    auto refuse = [&](MessageProgramme du_cache, MessageProgramme calcules, const int* doodson) {
        if (faute) {
            *faute = Faute(cache ? du_cache : calcules);
            // A fault in the number of constituents carries no Doodson text.
            if (doodson) faute->texte = Texte_Doodson(doodson);
        }
        return false;
    };
    if (constituants.empty() || constituants.size() > (size_t)MAX_CONSTITUANTS_CACHE)
        return refuse(MSG_MAREE_CACHE_NOMBRE, MSG_MAREE_CHARGE_NOMBRE, nullptr);
    for (size_t i = 0; i < constituants.size(); ++i) {
        const Constituant& c = constituants[i];
        // A constituent whose Doodson numbers are all zero skips the table and duplicate checks,
        // so several of them may appear together.
        const bool sans_maree = std::all_of(c.doodson, c.doodson + 6, [](int d) { return d == 0; });
        if (!sans_maree) {
            if (Ligne_Harmonique(c.doodson) < 0)
                return refuse(MSG_MAREE_CACHE_DOODSON_INCONNUS, MSG_MAREE_CHARGE_DOODSON_INCONNUS,
                              c.doodson);
            for (size_t j = 0; j < i; ++j)
                if (std::equal(c.doodson, c.doodson + 6, constituants[j].doodson))
                    return refuse(MSG_MAREE_CACHE_ONDE_DOUBLE, MSG_MAREE_CHARGE_ONDE_DOUBLE,
                                  c.doodson);
        }
        if (!std::isfinite(c.amplitude) || c.amplitude < 0 || c.amplitude > MAX_AMPLITUDE_MAREE)
            return refuse(MSG_MAREE_CACHE_AMPLITUDE, MSG_MAREE_CHARGE_AMPLITUDE, c.doodson);
        if (!std::isfinite(c.phase) || std::fabs(c.phase) > 360.0)
            return refuse(MSG_MAREE_CACHE_PHASE, MSG_MAREE_CHARGE_PHASE, c.doodson);
    }
    return true;
}

std::string Texte_Doodson(const int d[6]) {
    char t[96];
    std::snprintf(t, sizeof t, "%d %d %d %d %d %d", d[0], d[1], d[2], d[3], d[4], d[5]);
    return t;
}

// Format: a count, then for each constituent six Doodson integers within -9..9, an amplitude and a
// phase, all separated by white space, so the fixed columns of Ecrit_Cache read back. Text after
// the counted constituents is ignored.
bool Lit_Cache(const std::string& chemin, std::vector<Constituant>& constituants,
               FauteLecture* faute) {
    constituants.clear();
    std::string texte;
    if (!Lit_Tout(chemin, texte, 64 * 1024)) {
        if (faute) {
            *faute = Faute(MSG_MAREE_CACHE_ILLISIBLE);
            faute->fichier = chemin;
        }
        return false;
    }
    Lecteur l(texte);
    auto refuse_ligne = [&](MessageProgramme message) {
        if (faute) {
            *faute = Faute(message);
            faute->fichier = chemin;
            faute->ligne = l.Ligne();
        }
        return false;
    };
    long n;
    if (!l.Entier(n) || n < 1 || n > MAX_CONSTITUANTS_CACHE)
        return refuse_ligne(MSG_MAREE_CACHE_NOMBRE_ILLISIBLE);
    // Constituents are gathered apart, so the output stays empty on every refusal.
    std::vector<Constituant> lus;
    for (long i = 0; i < n; ++i) {
        Constituant c;
        for (int j = 0; j < 6; ++j) {
            long d;
            if (!l.Entier(d) || d < -9 || d > 9)
                return refuse_ligne(MSG_MAREE_CACHE_DOODSON_ILLISIBLES);
            c.doodson[j] = (int)d;
        }
        if (!l.Reel(c.amplitude) || !l.Reel(c.phase))
            return refuse_ligne(MSG_MAREE_CACHE_AMPLITUDE_ILLISIBLE);
        lus.push_back(c);
    }
    // A plausibility fault carries the file but no line.
    if (!Constituants_Plausibles(lus, faute)) {
        if (faute) faute->fichier = chemin;
        return false;
    }
    constituants = std::move(lus);
    return true;
}

namespace {

// Writes a temporary file and renames it in place: a stop during the write
// leaves the previous file whole.
bool Ecrit_Remplace(const std::string& chemin, const std::string& texte) {
    const std::string temporaire = chemin + ".tmp";
    {
        Fichier f(std::fopen(temporaire.c_str(), "wb"));
        if (!f) return false;
        const bool ok = std::fwrite(texte.data(), 1, texte.size(), f.get()) == texte.size();
        // release hands the FILE to fclose, so the deleter cannot close it twice, and fclose's
        // result is checked because buffered write errors can show only on closing.
        const bool ferme = std::fclose(f.release()) == 0;
        if (!ok || !ferme) {
            std::remove(temporaire.c_str());
            return false;
        }
    }
    if (std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
        // Windows does not rename over an existing file.
        std::remove(chemin.c_str());
        if (std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
            std::remove(temporaire.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// Only constituents that pass the plausibility check are written, in fixed-width fields: %3d keeps
// each Doodson number apart, and width 25 keeps blanks between the two reals.
bool Ecrit_Cache(const std::string& chemin, const std::vector<Constituant>& constituants) {
    if (!Constituants_Plausibles(constituants)) return false;
    std::string texte;
    char ligne[128];
    std::snprintf(ligne, sizeof ligne, "%d\n", (int)constituants.size());
    texte += ligne;
    for (const Constituant& c : constituants) {
        std::snprintf(ligne, sizeof ligne, "%3d%3d%3d%3d%3d%3d%25.16g%25.16g\n", c.doodson[0],
                      c.doodson[1], c.doodson[2], c.doodson[3], c.doodson[4], c.doodson[5],
                      c.amplitude, c.phase);
        texte += ligne;
    }
    return Ecrit_Remplace(chemin, texte);
}

std::string Chemin_Lieu_Cache(const std::string& chemin_cache) {
    return chemin_cache + ".lieu";
}

// Non-finite values are refused, and so is a type that is blank or unprintable, because
// Lit_Lieu_Cache needs exactly one character after "type="; %.17g prints each double so that it
// reads back exactly.
bool Ecrit_Lieu_Cache(const std::string& chemin_cache, const LieuCache& lieu) {
    if (!std::isfinite(lieu.latitude) || !std::isfinite(lieu.longitude) ||
        !std::isfinite(lieu.altitude) || !std::isfinite(lieu.azimut) ||
        !std::isgraph((unsigned char)lieu.type_calcul))
        return false;
    char texte[320];
    std::snprintf(texte, sizeof texte,
                  "latitude=%.17g\nlongitude=%.17g\naltitude=%.17g\ntype=%c\nazimut=%.17g\n",
                  lieu.latitude, lieu.longitude, lieu.altitude, lieu.type_calcul, lieu.azimut);
    return Ecrit_Remplace(Chemin_Lieu_Cache(chemin_cache), texte);
}

// key=value lines with any trailing CR removed. Lines without '=' and unknown keys are skipped, a
// repeated key keeps its last value, all five keys are required, and one bad value fails the whole
// file while leaving lieu untouched.
bool Lit_Lieu_Cache(const std::string& chemin_cache, LieuCache& lieu) {
    std::string texte;
    if (!Lit_Tout(Chemin_Lieu_Cache(chemin_cache), texte, 4096)) return false;
    LieuCache lu;
    bool vus[5] = {false, false, false, false, false};
    size_t debut = 0;
    while (debut < texte.size()) {
        size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        const size_t egal = ligne.find('=');
        if (egal == std::string::npos) continue;
        const std::string cle = ligne.substr(0, egal), valeur = ligne.substr(egal + 1);
        if (cle == "type") {
            if (valeur.size() != 1) return false;
            lu.type_calcul = valeur[0];
            vus[3] = true;
            continue;
        }
        // The empty slot for "type" keeps the field indices aligned with vus.
        double* champs[] = {&lu.latitude, &lu.longitude, &lu.altitude, nullptr, &lu.azimut};
        const char* cles[] = {"latitude", "longitude", "altitude", "type", "azimut"};
        for (int k = 0; k < 5; ++k) {
            if (champs[k] == nullptr || cle != cles[k]) continue;
            char* fin_nombre = nullptr;
            const double v = std::strtod(valeur.c_str(), &fin_nombre);
            // The empty test is needed because strtod on "" stops at the terminating zero, so the
            // value would otherwise pass as 0.
            if (valeur.empty() || *fin_nombre != '\0' || !std::isfinite(v)) return false;
            *champs[k] = v;
            vus[k] = true;
        }
    }
    if (!std::all_of(vus, vus + 5, [](bool v) { return v; })) return false;
    lieu = lu;
    return true;
}

// Altitude gets a wider tolerance (1e-6 m) than the angles (1e-9 degree).
bool Meme_Lieu(const LieuCache& a, const LieuCache& b) {
    return std::fabs(a.latitude - b.latitude) <= 1e-9 &&
           std::fabs(a.longitude - b.longitude) <= 1e-9 &&
           std::fabs(a.altitude - b.altitude) <= 1e-6 && a.type_calcul == b.type_calcul &&
           std::fabs(a.azimut - b.azimut) <= 1e-9;
}

bool Efface_Cache(const std::string& chemin_cache) {
    // The place file is removed first and its outcome is ignored; only the cache file decides the
    // result.
    std::remove(Chemin_Lieu_Cache(chemin_cache).c_str());
    return std::remove(chemin_cache.c_str()) == 0;
}

}  // namespace maree
