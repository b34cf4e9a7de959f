/*
 * Builds a made-up tide model and writes it with the layouts of the real files: a land/sea mask as
 * an index file plus a bit-block file, Green functions as text, and one binary grid per
 * constituent. Ecrit_Modele_Synthetique checks the name and the step, then writes the mask, the
 * Green functions and the nine grids in that order. It stops at the first failed write and leaves
 * a message in erreur. Terre_Synthetique is the only source of land for both the mask and the grid
 * cells, so the two agree.
 */
#include "tide/maree_synthetique.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tide/maree_depot.h"

namespace maree {

namespace {

// Deleter for unique_ptr, so a file opened by Ecrit_Octets is closed on every early return.
struct Fermeture {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// The lowest byte goes first whatever the host's order: 0x01020304 is pushed as 04 03 02 01.
void Pousse32(std::string& s, int32_t v) {
    const uint32_t u = (uint32_t)v;
    for (int i = 0; i < 4; ++i) s.push_back((char)((u >> (8 * i)) & 0xFF));
}

// Same little-endian order on two bytes; the unsigned cast keeps a negative value's
// two's-complement bits, so -2 is pushed as FE FF.
void Pousse16(std::string& s, int16_t v) {
    const uint16_t u = (uint16_t)v;
    s.push_back((char)(u & 0xFF));
    s.push_back((char)(u >> 8));
}

bool Ecrit_Octets(const std::string& chemin, const std::string& octets) {
    std::unique_ptr<std::FILE, Fermeture> f(std::fopen(chemin.c_str(), "wb"));
    if (!f) return false;
    const bool ok = std::fwrite(octets.data(), 1, octets.size(), f.get()) == octets.size();
    // fclose is checked too, because buffered bytes may only reach the file then; release hands
    // the pointer over so the deleter does not close it a second time.
    return std::fclose(f.release()) == 0 && ok;
}

// A limit in degrees becomes two 32-bit fields: the whole part truncated toward zero, then the
// fraction in rounded thousandths. For example, -12.345 gives -12 and -345.
void Pousse_Limite(std::string& s, double v) {
    const int32_t entier = (int32_t)v;
    Pousse32(s, entier);
    Pousse32(s, (int32_t)std::lround((v - entier) * 1000.0));
}

const double PI = 3.14159265358979323846;

}  // namespace

// Layout: a zero word, the six Doodson numbers, the limits in north, south, east, west order, the
// row and column counts, a 50-byte title, then every real part followed by every imaginary part,
// at 16 bits each.
bool Ecrit_Modele(const std::string& chemin, const GrilleOcean& g) {
    std::string s;
    Pousse32(s, 0);
    for (int j = 0; j < 6; ++j) Pousse32(s, g.doodson[j]);
    Pousse_Limite(s, g.latN);
    Pousse_Limite(s, g.latS);
    Pousse_Limite(s, g.lonE);
    Pousse_Limite(s, g.lonW);
    Pousse32(s, g.nlat);
    Pousse32(s, g.nlon);
    // The title field is always 50 bytes: a longer title is cut at 49 characters and the rest is
    // zero-filled.
    char titre[50] = {0};
    std::strncpy(titre, g.titre.c_str(), sizeof titre - 1);
    s.append(titre, sizeof titre);
    for (int16_t v : g.re) Pousse16(s, v);
    for (int16_t v : g.im) Pousse16(s, v);
    return Ecrit_Octets(chemin, s);
}

// Text layout: a title line, then for each block a header line (number, block count, ring count,
// first and last distance, spacing, mode letter) followed by one line of six values per ring.
bool Ecrit_Green(const std::string& chemin, const std::string& titre,
                 const std::vector<BlocGreen>& blocs) {
    std::string s = titre + "\n";
    char ligne[256];
    for (const BlocGreen& b : blocs) {
        std::snprintf(ligne, sizeof ligne, "%d %d %d %.6f %.6f %.6f %c\n", b.numero, b.nombre_blocs,
                      (int)b.Gg.size(), b.debut, b.fin, b.espacement, b.mode);
        s += ligne;
        for (size_t i = 0; i < b.Gg.size(); ++i) {
            std::snprintf(ligne, sizeof ligne, "%.9e %.9e %.9e %.9e %.9e %.9e\n", b.Gu[i], b.Gv[i],
                          b.Gg[i], b.Gt[i], b.Ge1[i], b.Ge2[i]);
            s += ligne;
        }
    }
    return Ecrit_Octets(chemin, s);
}

// The index and the bit blocks go to two fixed names inside dossier, as little-endian 16-bit
// entries and 32-bit words.
bool Ecrit_Masque(const std::string& dossier, const std::vector<int16_t>& index,
                  const std::vector<uint32_t>& blocs) {
    std::string ind, bit;
    for (int16_t v : index) Pousse16(ind, v);
    for (uint32_t w : blocs) Pousse32(bit, (int32_t)w);
    return Ecrit_Octets(Joint_Chemin(dossier, "lndsea.ind"), ind) &&
           Ecrit_Octets(Joint_Chemin(dossier, "lndsea.bit"), bit);
}

std::vector<BlocGreen> Green_Synthetique(bool nulles) {
    struct Plage {
        double debut, espacement;
        int n;
        char mode;
    };
    // Three blocks of rings: 100 from 0.01 by 0.01 degree, 90 from 1.05 by 0.1, and 170 from 10.5
    // by 1.0, so fin is 1.00, 9.95 and 179.5.
    const Plage plages[3] = {{0.01, 0.01, 100, 'F'}, {1.05, 0.1, 90, 'F'}, {10.5, 1.0, 170, 'C'}};
    std::vector<BlocGreen> blocs;
    for (int b = 0; b < 3; ++b) {
        BlocGreen bloc;
        bloc.numero = b + 1;
        bloc.nombre_blocs = 3;
        bloc.debut = plages[b].debut;
        bloc.espacement = plages[b].espacement;
        bloc.fin = plages[b].debut + (plages[b].n - 1) * plages[b].espacement;
        bloc.mode = plages[b].mode;
        for (int i = 0; i < plages[b].n; ++i) {
            // delta is the ring's distance in radians and w is its width. proche grows as the ring
            // nears the place, and the 0.002 keeps it finite at zero distance: the first ring
            // gives about 0.000175 / 0.002175, or 0.080.
            const double delta = (bloc.debut + i * bloc.espacement) * PI / 180.0;
            const double w = bloc.espacement * PI / 180.0;
            const double proche = w / (delta + 0.002);
            // Elastic response of a made-up earth: smooth, decaying with distance.
            bloc.Gu.push_back(nulles ? 0.0 : -2.0e-12 * proche * (1.0 + std::cos(delta)));
            bloc.Gv.push_back(nulles ? 0.0 : -0.6e-12 * proche * std::sin(delta + 0.1));
            bloc.Gg.push_back(nulles ? 0.0
                                     : 1.5e-11 * w * std::cos(delta / 2) *
                                           (1.0 + 0.5 / (1.0 + 50 * delta)));
            bloc.Gt.push_back(nulles ? 0.0 : 0.8e-11 * proche * std::cos(delta / 2));
            bloc.Ge1.push_back(nulles ? 0.0 : 0.5e-11 * proche);
            bloc.Ge2.push_back(nulles ? 0.0 : -0.3e-11 * proche);
        }
        blocs.push_back(std::move(bloc));
    }
    return blocs;
}

// Longitude is first brought into [0, 360). Each ellipse then reduces its longitude offset to
// [-180, 180), so a continent may straddle the 0/360 line. Everything south of -70.3 is land.
bool Terre_Synthetique(double lat, double lon) {
    lon = std::fmod(lon, 360.0);
    if (lon < 0) lon += 360.0;
    auto ellipse = [&](double lat0, double lon0, double rlat, double rlon) {
        double dl = lon - lon0;
        dl -= 360.0 * std::floor(dl / 360.0 + 0.5);
        const double a = (lat - lat0) / rlat, b = dl / rlon;
        return a * a + b * b <= 1.0;
    };
    return lat < -70.3 || ellipse(15.2, 20.3, 32.1, 27.7) || ellipse(48.7, 95.1, 22.3, 48.9) ||
           ellipse(5.3, 288.4, 38.2, 18.1);
}

bool Ecrit_Modele_Synthetique(const std::string& dossier, const std::string& nom_modele,
                              const OptionsModeleSynthetique& o, std::string& erreur) {
    if (!Nom_Sur(nom_modele)) {
        erreur = "nom de modele refuse";
        return false;
    }
    // The negated test also refuses a NaN step. The cell count is (360 / pas) × (180 / pas): at
    // 0.5 degree this is 720 × 360 = 259200.
    if (!(o.pas_degres > 0) ||
        360.0 / o.pas_degres * (180.0 / o.pas_degres) > MAX_CELLULES_MODELE) {
        erreur = "pas de grille hors limites";
        return false;
    }

    // Land/sea mask: uniform half-degree cells where the cell's corners and
    // centre agree, bit blocks elsewhere.
    std::vector<int16_t> index((size_t)MASQUE_LIGNES * MASQUE_COLONNES, -2);
    std::vector<uint32_t> blocs;
    // Without masque_mixte, the index stays all -2 (sea) and the block file is written empty.
    if (o.masque_mixte) {
        for (int r = 1; r <= MASQUE_LIGNES; ++r)
            for (int k = 1; k <= MASQUE_COLONNES; ++k) {
                // Row r counts south from the pole in half-degree steps, and column k counts east
                // from 0: r = 1, k = 1 is the cell from 89.5 to 90 N and from 0 to 0.5 E.
                const double sud = 90.0 - 0.5 * r, ouest = 0.5 * (k - 1);
                const bool c0 = Terre_Synthetique(sud + 0.25, ouest + 0.25);
                // A cell is uniform when its centre and four points just inside its corners fall
                // on the same side.
                const bool uniforme = c0 == Terre_Synthetique(sud + 0.001, ouest + 0.001) &&
                                      c0 == Terre_Synthetique(sud + 0.499, ouest + 0.001) &&
                                      c0 == Terre_Synthetique(sud + 0.001, ouest + 0.499) &&
                                      c0 == Terre_Synthetique(sud + 0.499, ouest + 0.499);
                int16_t& v = index[(size_t)MASQUE_COLONNES * (r - 1) + (k - 1)];
                // Uniform cells, and every cell once MAX_BLOCS_MASQUE - 1 blocks exist, take the
                // centre's value: -1 for land, -2 for sea.
                if (uniforme || blocs.size() / 32 >= (size_t)MAX_BLOCS_MASQUE - 1) {
                    v = c0 ? -1 : -2;
                    continue;
                }
                // A block is 32 words, one per 1/64-degree column from the west. In each word, the
                // southernmost of the 32 rows is bit 31: y = 1 sets 1u << 31.
                for (int x = 1; x <= 32; ++x) {
                    uint32_t mot = 0;
                    for (int y = 1; y <= 32; ++y)
                        if (Terre_Synthetique(sud + (y - 0.5) / 64.0, ouest + (x - 0.5) / 64.0))
                            mot |= 1u << (32 - y);
                    blocs.push_back(mot);
                }
                // The entry is the 1-based number of the block just pushed: after the first mixed
                // cell, blocs holds 32 words and the entry is 1.
                v = (int16_t)(blocs.size() / 32);
            }
    }
    if (!Ecrit_Masque(dossier, index, blocs)) {
        erreur = "ecriture du masque impossible dans " + dossier;
        return false;
    }

    const std::vector<BlocGreen> green = Green_Synthetique(o.green_nulle);
    if (!Ecrit_Green(Joint_Chemin(dossier, "green.gbav.std"),
                     "SYNTHETIC Green functions - made-up earth model, not real data", green)) {
        erreur = "ecriture des fonctions de Green impossible dans " + dossier;
        return false;
    }

    // Doodson numbers and relative size of the nine constituents.
    struct Onde {
        const char* nom;
        int d[6];
        double amplitude;  // metres at the strongest place
    };
    // Amplitudes are in metres; the grids below store 1000 times the value.
    const Onde ondes[9] = {
        {"k1", {1, 1, 0, 0, 0, 0}, 0.25},  {"k2", {2, 2, 0, 0, 0, 0}, 0.09},
        {"m2", {2, 0, 0, 0, 0, 0}, 0.80},  {"mf", {0, 2, 0, 0, 0, 0}, 0.03},
        {"n2", {2, -1, 0, 1, 0, 0}, 0.16}, {"o1", {1, -1, 0, 0, 0, 0}, 0.18},
        {"p1", {1, 1, -2, 0, 0, 0}, 0.08}, {"q1", {1, -2, 0, 1, 0, 0}, 0.04},
        {"s2", {2, 2, -2, 0, 0, 0}, 0.30},
    };
    // Counts are rounded to whole rows and columns; 0.5 degree gives 720 columns and 360 rows.
    const int nlon = (int)std::lround(360.0 / o.pas_degres);
    const int nlat = (int)std::lround(180.0 / o.pas_degres);
    for (int c = 0; c < 9; ++c) {
        GrilleOcean g;
        std::memcpy(g.doodson, ondes[c].d, sizeof g.doodson);
        g.latN = 90;
        g.latS = -90;
        g.lonW = 0;
        g.lonE = 360;
        g.nlat = nlat;
        g.nlon = nlon;
        g.titre = std::string("SYNTHETIC ") + ondes[c].nom + " - not real data";
        g.re.assign((size_t)nlat * nlon, 0);
        g.im.assign((size_t)nlat * nlon, 0);
        for (int r = 0; r < nlat; ++r)
            for (int k = 0; k < nlon; ++k) {
                // Cell centres: at 0.5 degree, the first is at 89.75 N, 0.25 E.
                const double lat = 90.0 - (r + 0.5) * o.pas_degres;
                const double lon = (k + 0.5) * o.pas_degres;
                // Land cells keep zero in both parts.
                if (o.masque_mixte && Terre_Synthetique(lat, lon)) continue;
                const double phi = lat * PI / 180.0, lam = lon * PI / 180.0;
                // The amplitude falls from its full value at the equator to 0.55 of it at the
                // poles, and is scaled by 0.7 to 1.3 with longitude. The phase turns 2 + c times
                // around the globe. For example, m2 (c = 2, 0.80 m) at the equator and 45 E gives
                // 0.80 × 1.0 × 1.3 = 1.04 m.
                const double a = ondes[c].amplitude * (0.55 + 0.45 * std::cos(phi)) *
                                 (1.0 + 0.3 * std::sin(2 * lam));
                const double ph = (2.0 + c) * lam + 0.5 * std::sin(3 * phi) + 0.3 * c;
                long re = std::lround(1000.0 * a * std::cos(ph));
                long im = std::lround(1000.0 * a * std::sin(ph));
                if (re == 0 && im == 0) re = 1;  // a sea cell always carries some tide
                // The largest value is 1.04 m × 1000 = 1040, well inside int16_t.
                g.re[(size_t)r * nlon + k] = (int16_t)re;
                g.im[(size_t)r * nlon + k] = (int16_t)im;
            }
        // The file name is the constituent, a dot and the model name, such as m2.synthetique.
        if (!Ecrit_Modele(Joint_Chemin(dossier, std::string(ondes[c].nom) + "." + nom_modele), g)) {
            erreur = "ecriture du modele impossible dans " + dossier;
            return false;
        }
    }
    return true;
}

}  // namespace maree
