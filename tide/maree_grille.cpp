/*
 * Locates a latitude and longitude in a regular ocean-model grid and reads a complex tide value
 * from it. The grid keeps the value in parallel re/im tables, row by row from the north-west,
 * scaled by 0.001 on reading. Localise turns the position into a row, a column and offsets from
 * the cell centre. Valeur_Grossiere reads that one cell, while Coins picks the cell and its three
 * neighbours toward the point and Valeur_Coins blends them bilinearly, filling zero (no-tide)
 * corners from the others. Valeur_Ocean chains these and, in fine mode, first returns 0 on land.
 */
#include "tide/maree_grille.h"

#include <cmath>

namespace maree {

namespace {

inline bool Nul(const GrilleOcean& g, size_t i) {
    return g.re[i] == 0 && g.im[i] == 0;
}

inline std::complex<double> Cellule(const GrilleOcean& g, size_t i) {
    return std::complex<double>(g.re[i] * 0.001, g.im[i] * 0.001);
}

}  // namespace

bool Meme_Geometrie(const GrilleOcean& a, const GrilleOcean& b) {
    return a.latN == b.latN && a.latS == b.latS && a.lonE == b.lonE && a.lonW == b.lonW &&
           a.nlat == b.nlat && a.nlon == b.nlon;
}

PointGrille Localise(const GrilleOcean& g, double lat, double lon) {
    PointGrille p;
    if (g.nlat < 1 || g.nlon < 1 || !std::isfinite(lat) || !std::isfinite(lon)) return p;
    if (lat > g.latN || lat < g.latS) return p;
    const double largeur = g.lonE - g.lonW;
    double dlon = lon - g.lonW;
    // Brings dlon into [-180, 180) and then into [0, 360), so both sides of the seam land alike:
    // lonW = 0 and lon = -10 give dlon = 350.
    dlon -= 360.0 * std::floor(dlon / 360.0 + 0.5);
    if (dlon < 0) dlon += 360.0;
    if (dlon > largeur) return p;
    // fx counts cells east of the west edge and fy cells south of the north edge; both are
    // non-negative here, so the int casts act as floor. Example: 360 columns over 360 degrees and
    // lon = 10.3 give fx = 10.3, k = 11, column 10 and ox = -0.2, west of the centre.
    const double fx = g.nlon * dlon / largeur;
    const double fy = g.nlat * (g.latN - lat) / (g.latN - g.latS);
    int k = (int)fx + 1;
    int r = (int)fy;
    // The east edge of the grid and the south limit belong to the last cell:
    // never step past the table (or, at the seam, into the next row).
    if (k > g.nlon) k = g.nlon;
    if (r >= g.nlat) r = g.nlat - 1;
    if (r < 0) r = 0;
    p.dedans = true;
    p.ligne = r;
    p.colonne = k - 1;
    p.ox = fx - k + 0.5;
    // oy grows northward because fy grows southward: fy = 2.3 gives row 2 and oy = 0.2. After the
    // clamps both offsets lie in [-0.5, 0.5].
    p.oy = r - fy + 0.5;
    return p;
}

std::complex<double> Valeur_Grossiere(const GrilleOcean& g, const PointGrille& p) {
    if (!p.dedans) return 0.0;
    return Cellule(g, (size_t)p.ligne * g.nlon + p.colonne);
}

CoinsGrille Coins(const GrilleOcean& g, const PointGrille& p) {
    CoinsGrille c;
    if (!p.dedans) return c;
    // Neighbours are taken on the side the point leans toward; at an offset of exactly 0 the west
    // or south neighbour is chosen, with weight 0.
    const int sx = p.ox > 0 ? 1 : -1;
    const int sy = p.oy > 0 ? -1 : 1;  // rows: -1 is the row to the north
    c.ox = std::fabs(p.ox);
    c.oy = std::fabs(p.oy);

    // Neighbour columns wrap at the seam of a global grid; off the edge of a
    // regional grid, or beyond its first or last row, a corner has no tide.
    int col2 = p.colonne + sx;
    bool col2_ok = true;
    if (col2 < 0 || col2 >= g.nlon) {
        if (g.globale)
            col2 = (col2 + g.nlon) % g.nlon;
        else
            col2_ok = false;
    }
    const int lig4 = p.ligne + sy;
    const bool lig4_ok = lig4 >= 0 && lig4 < g.nlat;
    const long n = g.nlon;
    // Slot 1 is the point's own cell, 2 its east or west neighbour, 3 the diagonal, 4 its north or
    // south neighbour; slot 0 is unused.
    c.indice[1] = p.ligne * n + p.colonne;
    c.indice[2] = col2_ok ? p.ligne * n + col2 : -1;
    c.indice[3] = col2_ok && lig4_ok ? lig4 * n + col2 : -1;
    c.indice[4] = lig4_ok ? lig4 * n + p.colonne : -1;
    return c;
}

std::complex<double> Valeur_Coins(const GrilleOcean& g, const CoinsGrille& k) {
    if (k.indice[1] < 0) return 0.0;
    const double ox = k.ox, oy = k.oy;
    // Open sea: the four corners hold tide, a plain bilinear value.
    if (k.indice[2] >= 0 && k.indice[3] >= 0 && k.indice[4] >= 0) {
        const size_t i1 = (size_t)k.indice[1], i2 = (size_t)k.indice[2];
        const size_t i3 = (size_t)k.indice[3], i4 = (size_t)k.indice[4];
        if (!Nul(g, i1) && !Nul(g, i2) && !Nul(g, i3) && !Nul(g, i4)) {
            const double w1 = (1 - ox) * (1 - oy), w2 = ox * (1 - oy), w4 = (1 - ox) * oy,
                         w3 = ox * oy;
            return std::complex<double>(w1 * (g.re[i1] * 0.001) + w2 * (g.re[i2] * 0.001) +
                                            w4 * (g.re[i4] * 0.001) + w3 * (g.re[i3] * 0.001),
                                        w1 * (g.im[i1] * 0.001) + w2 * (g.im[i2] * 0.001) +
                                            w4 * (g.im[i4] * 0.001) + w3 * (g.im[i3] * 0.001));
        }
    }
    std::complex<double> c[5];
    bool nz[5] = {false, false, false, false, false};
    int n = 0;
    // Corners off the grid or at zero keep the zero default of c and are not counted in n.
    for (int i = 1; i <= 4; ++i) {
        const long j = k.indice[i];
        if (j >= 0 && !Nul(g, (size_t)j)) {
            c[i] = Cellule(g, (size_t)j);
            nz[i] = true;
            ++n;
        }
    }
    if (n == 0) return 0.0;
    // non_nul reads the current corner values, so a corner filled by an earlier rule counts as
    // present; nz keeps only which corners held tide at first.
    auto non_nul = [&](int i) { return c[i] != std::complex<double>(0.0, 0.0); };
    if (n == 1) {
        std::complex<double> v;
        for (int i = 1; i <= 4; ++i)
            if (nz[i]) v = c[i];
        c[1] = c[2] = c[3] = c[4] = v;
    } else if (n == 2) {
        // Each rule tests the corners as the previous rules left them.
        if (non_nul(1) && non_nul(2)) {
            c[4] = c[1];
            c[3] = c[2];
        }
        if (non_nul(2) && non_nul(3)) {
            c[4] = c[3];
            c[1] = c[2];
        }
        if (non_nul(3) && non_nul(4)) {
            c[1] = c[4];
            c[2] = c[3];
        }
        if (non_nul(4) && non_nul(1)) {
            c[3] = c[4];
            c[2] = c[1];
        }
        if (non_nul(4) && non_nul(2)) {
            c[1] = (c[4] + c[2]) / 2.0;
            c[3] = c[1];
        }
        if (non_nul(1) && non_nul(3)) {
            c[4] = (c[1] + c[3]) / 2.0;
            c[2] = c[3];
        }
    } else if (n == 3) {
        // The missing corner completes a parallelogram, e.g. c1 = c4 + c2 - c3, so the four values
        // lie on one plane.
        if (!nz[1])
            c[1] = c[4] + c[2] - c[3];
        else if (!nz[2])
            c[2] = c[1] + c[3] - c[4];
        else if (!nz[3])
            c[3] = c[4] + c[2] - c[1];
        else
            c[4] = c[1] + c[3] - c[2];
    }
    return (1 - ox) * (1 - oy) * c[1] + ox * (1 - oy) * c[2] + (1 - ox) * oy * c[4] +
           ox * oy * c[3];
}

std::complex<double> Valeur_Fine_Mer(const GrilleOcean& g, const PointGrille& p) {
    return Valeur_Coins(g, Coins(g, p));
}

std::complex<double> Valeur_Ocean(const GrilleOcean& g, const MasqueTerreMer& masque, double lat,
                                  double lon, char mode) {
    const PointGrille p = Localise(g, lat, lon);
    if (!p.dedans) return 0.0;
    if (mode != 'F') return Valeur_Grossiere(g, p);
    // A point the mask reports as land (1) gets 0 before any interpolation.
    if (masque.Terre_Mer(lat, lon) == 1) return 0.0;
    return Valeur_Fine_Mer(g, p);
}

}  // namespace maree
