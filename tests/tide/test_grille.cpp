#include <gtest/gtest.h>

#include <complex>

#include "tests/tide/outils_test.h"
#include "tide/maree_grille.h"

using namespace maree;

namespace {

const int M2[6] = {2, 0, 0, 0, 0, 0};

// Regional grid 20..40N, 10..30E of 1-degree cells with a linear field.
GrilleOcean Grille_Lineaire()
{
    GrilleOcean g;
    g.latN = 40;
    g.latS = 20;
    g.lonW = 10;
    g.lonE = 30;
    g.nlat = 20;
    g.nlon = 20;
    g.re.resize(400);
    g.im.resize(400);
    for (int r = 0; r < 20; ++r)
        for (int k = 0; k < 20; ++k) {
            g.re[r * 20 + k] = (int16_t)(500 + 7 * k - 3 * r);
            g.im[r * 20 + k] = (int16_t)(-200 + 2 * k + 11 * r);
        }
    return g;
}

std::complex<double> Lineaire(double lat, double lon)
{
    // Cell centres: column k at lon 10.5 + k, row r at lat 39.5 - r.
    const double k = lon - 10.5, r = 39.5 - lat;
    return {(500 + 7 * k - 3 * r) * 0.001, (-200 + 2 * k + 11 * r) * 0.001};
}

}  // namespace

TEST(TideGrille, LinearFieldIsReproducedAtInteriorSeaPoints)
{
    const GrilleOcean g = Grille_Lineaire();
    MasqueTerreMer sans_masque;   // every point at sea
    for (double lat = 20.6; lat < 39.5; lat += 0.37)
        for (double lon = 10.6; lon < 29.5; lon += 0.41) {
            const std::complex<double> v = Valeur_Ocean(g, sans_masque, lat, lon, 'F');
            EXPECT_NEAR(v.real(), Lineaire(lat, lon).real(), 1e-12) << lat << " " << lon;
            EXPECT_NEAR(v.imag(), Lineaire(lat, lon).imag(), 1e-12) << lat << " " << lon;
        }
    // A cell centre takes its own value; coarse mode takes the cell's.
    EXPECT_NEAR(Valeur_Ocean(g, sans_masque, 30.5, 20.5, 'F').real(), 0.5 + 0.007 * 10 - 0.003 * 9, 1e-15);
    EXPECT_NEAR(Valeur_Ocean(g, sans_masque, 30.9, 20.1, 'C').real(), 0.5 + 0.007 * 10 - 0.003 * 9, 1e-15);
    // Outside the grid: no tide.
    EXPECT_EQ(Valeur_Ocean(g, sans_masque, 41.0, 20.0, 'F'), std::complex<double>(0.0));
    EXPECT_EQ(Valeur_Ocean(g, sans_masque, 30.0, 31.0, 'C'), std::complex<double>(0.0));
}

TEST(TideGrille, CoastalFillRules)
{
    // 2 x 2 grid, 1-degree cells over 0..2N, 0..2E.  c1 is the south-west
    // cell for a point in its north-east quarter.
    GrilleOcean g;
    g.latN = 2;
    g.latS = 0;
    g.lonW = 0;
    g.lonE = 2;
    g.nlat = 2;
    g.nlon = 2;
    MasqueTerreMer mer;
    auto valeurs = [&](int sw, int se, int nw, int ne) {
        g.re = {(int16_t)nw, (int16_t)ne, (int16_t)sw, (int16_t)se};
        g.im = {0, 0, 0, 0};
    };
    const double lat = 0.5 + 0.25, lon = 0.5 + 0.25;   // ox = oy = 0.25: c2 east, c4 north

    // Only c1 and c2: all four corners at c2's value.
    valeurs(100, 300, 0, 0);
    EXPECT_NEAR(Valeur_Ocean(g, mer, lat, lon, 'F').real(), 0.3, 1e-15);
    // Only c1 and c3: c1 keeps its value, c2 and c3 take c3's, c4 their mean.
    valeurs(100, 0, 0, 300);
    EXPECT_NEAR(Valeur_Ocean(g, mer, lat, lon, 'F').real(),
                0.5625 * 0.1 + 0.1875 * 0.3 + 0.1875 * 0.2 + 0.0625 * 0.3, 1e-15);
    // One corner: everywhere its value.
    valeurs(0, 0, 0, 400);
    EXPECT_NEAR(Valeur_Ocean(g, mer, lat, lon, 'F').real(), 0.4, 1e-15);
    // Three corners: the missing one completes the plane.
    valeurs(100, 200, 300, 0);
    EXPECT_NEAR(Valeur_Ocean(g, mer, lat, lon, 'F').real(), 0.1 + 0.25 * 0.1 + 0.25 * 0.2, 1e-15);
    // None: zero.
    valeurs(0, 0, 0, 0);
    EXPECT_EQ(Valeur_Ocean(g, mer, lat, lon, 'F'), std::complex<double>(0.0));
}

TEST(TideGrille, SeamOfAGlobalGridAndEdgeOfARegionalOne)
{
    // Global grid of 10-degree cells: the value rises eastwards in the
    // last column only, so interpolation across 0/360 must use column 1 of
    // the same row.
    GrilleOcean g = test_maree::Grille_Uniforme(10.0, 100, 0, M2);
    for (int r = 0; r < g.nlat; ++r)
        g.re[(size_t)r * g.nlon + g.nlon - 1] = 300;
    MasqueTerreMer mer;
    // 357.5E lies a quarter of the way from the centre of the last column
    // (355E) to that of the first (365E = 5E); 0E halfway.
    EXPECT_NEAR(Valeur_Ocean(g, mer, 12.0, 357.5, 'F').real(), 0.25, 1e-12);
    EXPECT_NEAR(Valeur_Ocean(g, mer, 12.0, 360.0, 'F').real(), 0.2, 1e-12);
    EXPECT_NEAR(Valeur_Ocean(g, mer, 12.0, 0.0, 'F').real(), 0.2, 1e-12);
    EXPECT_NEAR(Valeur_Ocean(g, mer, 12.0, -5.0, 'F').real(), 0.3, 1e-12);
    EXPECT_NEAR(Valeur_Ocean(g, mer, 12.0, 5.0, 'F').real(), 0.1, 1e-12);
    // A point on the east edge never lands in the next row's first cell.
    PointGrille p = Localise(g, 12.0, 360.0 - 1e-13);
    ASSERT_TRUE(p.dedans);
    EXPECT_LT(p.colonne, g.nlon);
    // South limit: the last row, not beyond.
    p = Localise(g, -90.0, 20.0);
    ASSERT_TRUE(p.dedans);
    EXPECT_EQ(p.ligne, g.nlat - 1);

    // Regional grid: the eastern neighbour of the last column is off the grid.
    GrilleOcean r;
    r.latN = 10;
    r.latS = 0;
    r.lonW = 0;
    r.lonE = 20;
    r.nlat = 1;
    r.nlon = 2;
    r.re = {100, 300};
    r.im = {0, 0};
    EXPECT_NEAR(Valeur_Ocean(r, mer, 5.0, 19.0, 'F').real(), 0.3, 1e-12);
}

TEST(TideGrille, LandPointsCarryNoTideInFineMode)
{
    test_maree::DossierTemporaire d("grille");
    std::vector<int16_t> index(360 * 720, -2);
    index[720 * 100 + 40] = -1;   // 40..39.5N, 20..20.5E
    ASSERT_TRUE(Ecrit_Masque(d.Chemin(), index, {}));
    MasqueTerreMer m;
    FauteLecture erreur;
    ASSERT_TRUE(m.Lit(d.Fichier("lndsea.ind"), d.Fichier("lndsea.bit"), erreur));
    const GrilleOcean g = test_maree::Grille_Uniforme(1.0, 100, 50, M2);
    EXPECT_EQ(Valeur_Ocean(g, m, 39.7, 20.2, 'F'), std::complex<double>(0.0));
    EXPECT_NEAR(Valeur_Ocean(g, m, 39.7, 20.2, 'C').real(), 0.1, 1e-15);
    EXPECT_NEAR(Valeur_Ocean(g, m, 39.7, 20.7, 'F').imag(), 0.05, 1e-15);
}
