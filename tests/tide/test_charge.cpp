/*
 * Checks the ocean load on uniform synthetic grids. Convolue sums a table of Green blocks over the
 * cells of each grid around a place and gives nine complex sums per grid. The tests compare these
 * with a Bouguer plate, with mirror symmetry and with the sums of an earlier place. Reduit brings
 * nine amplitudes and phases down to one quantity along an azimuth. oclook reads the ocean tide at
 * a place through a land-sea mask written to a scratch folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "tests/tide/outils_test.h"
#include "tide/maree_charge.h"
#include "tide/maree_synthetique.h"

using namespace maree;

namespace {

// Doodson numbers with 2 in the first place and zeros after.
const int M2[6] = {2, 0, 0, 0, 0, 0};
const double PI = 3.14159265358979323846;

// The synthetic table from Green_Synthetique(true) with every block's mode set to 'C'.
std::vector<BlocGreen> Green_Nulle_Grossiere()
{
    std::vector<BlocGreen> g = Green_Synthetique(true);
    for (BlocGreen& b : g)
        b.mode = 'C';
    return g;
}

// Convolves one grid at one place and height, with a default MasqueTerreMer. at(0) throws if
// Convolue returned no sums.
SommesCharge Charge(const GrilleOcean& g, const std::vector<BlocGreen>& green, double lat, double lon,
                    double h = 0.0)
{
    MasqueTerreMer mer;
    std::vector<SommesCharge> s;
    Convolue({&g}, green, mer, lat, lon, h, s);
    return s.at(0);
}

}  // namespace

TEST(TideCharge, UniformOceanGivesBouguerGravityAndNoTilt)
{
    const GrilleOcean g = test_maree::Grille_Uniforme(10.0, 1000, 0, M2);   // 1 m everywhere
    const SommesCharge s = Charge(g, Green_Nulle_Grossiere(), 45.0, 10.0);
    // A 1 m sheet of water at 1025 kg/m³ gives −2πGρh = −2π × 6.67e-11 × 1025 × 1 ≈ −4.30e-7. A
    // uniform global ocean must match this within 0.1%.
    const double attendu = -2 * PI * 6.67e-11 * 1025.0 * 1.0;
    EXPECT_NEAR(s[0].real(), attendu, 1e-3 * std::fabs(attendu));
    EXPECT_NEAR(s[0].imag(), 0.0, 1e-20);
    // Tilt: zero by symmetry, against the tilt of half an ocean.
    GrilleOcean est = g;
    // With 10° cells nlon is 36, so columns 18..35 (180..360E) are dried. The tilt this lopsided
    // load gives at (0, 0) is the scale for the uniform ocean's near-zero tilts.
    for (int r = 0; r < est.nlat; ++r)
        for (int k = 0; k < est.nlon; ++k)
            if (k >= est.nlon / 2)
                est.re[(size_t)r * est.nlon + k] = 0;
    const SommesCharge demi = Charge(est, Green_Nulle_Grossiere(), 0.0, 0.0);
    ASSERT_GT(std::abs(demi[5]), 0.0);
    EXPECT_LT(std::abs(s[4]), 1e-9 * std::abs(demi[5]));
    EXPECT_LT(std::abs(s[5]), 1e-9 * std::abs(demi[5]));
}

TEST(TideCharge, OceanEastOrWestGivesOppositeEastTilts)
{
    GrilleOcean est = test_maree::Grille_Uniforme(10.0, 700, 300, M2);
    GrilleOcean ouest = est;
    // The columns along the meridians 0 and 180 stay dry in both, so that no
    // cell centred on the dividing line counts on one side only.
    for (int r = 0; r < est.nlat; ++r)
        for (int k = 0; k < est.nlon; ++k) {
            const size_t i = (size_t)r * est.nlon + k;
            // The columns 0, 17, 18 and 35 are dry in both grids. The two halves are then exact
            // mirror images about the meridian through the place.
            const bool bord = k == 0 || k == est.nlon / 2 - 1 || k == est.nlon / 2 || k == est.nlon - 1;
            if (k < est.nlon / 2 || bord)
                ouest.re[i] = ouest.im[i] = 0;   // 0..180E dry
            if (k >= est.nlon / 2 || bord)
                est.re[i] = est.im[i] = 0;       // 180..360E dry
        }
    // Both synthetic tables are tried. Mirroring east to west must flip the sign of sum 5 and
    // leave sums 4 and 0 unchanged.
    for (bool realiste : {false, true}) {
        std::vector<BlocGreen> green = Green_Synthetique(!realiste);
        for (BlocGreen& b : green)
            b.mode = 'C';
        const SommesCharge e = Charge(est, green, 0.0, 0.0);
        const SommesCharge w = Charge(ouest, green, 0.0, 0.0);
        ASSERT_GT(std::abs(e[5]), 0.0);
        EXPECT_NEAR(std::abs(e[5] + w[5]), 0.0, 1e-9 * std::abs(e[5])) << realiste;
        EXPECT_NEAR(std::abs(e[4] - w[4]), 0.0, 1e-9 * std::abs(e[5]) + 1e-9 * std::abs(e[4])) << realiste;
        EXPECT_NEAR(std::abs(e[0] - w[0]), 0.0, 1e-9 * std::abs(e[0])) << realiste;
    }
}

TEST(TideCharge, LoadBelongsToItsPlaceAndRingsPastTheAntipodeEnd)
{
    const GrilleOcean g = test_maree::Grille_Uniforme(10.0, 1000, 0, M2);
    const std::vector<BlocGreen> green = Green_Synthetique(false);
    // A first place with another height and latitude changes nothing of the next.
    const SommesCharge seul = Charge(g, green, -30.0, 40.0, 0.0);
    // A place at 60N and 2500 m computed in between must leave the sums at 30S, 40E unchanged bit
    // for bit, so nothing of a place is kept across calls.
    Charge(g, green, 60.0, 40.0, 2500.0);
    const SommesCharge apres = Charge(g, green, -30.0, 40.0, 0.0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(seul[i], apres[i]) << i;

    // Rings at and beyond 180 degrees have no cell: they are skipped.
    BlocGreen b;
    b.numero = b.nombre_blocs = 1;
    // Five values from 170° in steps of 5° reach rings at 170, 175, 180, 185 and 190. The last
    // three have no cell, and every sum must still be finite.
    b.debut = 170;
    b.espacement = 5;
    b.mode = 'C';
    for (auto* c : {&b.Gu, &b.Gv, &b.Gg, &b.Gt, &b.Ge1, &b.Ge2})
        c->assign(5, 1e-12);
    const SommesCharge loin = Charge(g, {b}, 10.0, 10.0);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(std::isfinite(loin[i].real()) && std::isfinite(loin[i].imag())) << i;
}

TEST(TideCharge, ReductionToOneQuantity)
{
    QuantitesCharge q;
    // Quantity i has amplitude 1 + i and phase 10i degrees, so each reduction shows which quantity
    // or mix it takes.
    for (int i = 0; i < 9; ++i) {
        q.amplitude[i] = 1.0 + i;
        q.phase[i] = 10.0 * i;
    }
    double a, p;
    // At azimuth 0, 't' takes quantity 4 (5, 40°) and 'g' takes quantity 0. At 90°, 't' takes
    // quantity 5 and 'd' quantity 3.
    ASSERT_TRUE(Reduit(q, 0.0, 't', a, p));
    EXPECT_NEAR(a, 5.0, 1e-12);
    EXPECT_NEAR(p, 40.0, 1e-9);
    ASSERT_TRUE(Reduit(q, 0.0, 'g', a, p));
    EXPECT_NEAR(a, 1.0, 1e-12);
    // Azimuth 90: the east components take the place of the north ones.
    ASSERT_TRUE(Reduit(q, 90.0, 't', a, p));
    EXPECT_NEAR(a, 6.0, 1e-4);
    EXPECT_NEAR(p, 50.0, 1e-3);
    ASSERT_TRUE(Reduit(q, 90.0, 'd', a, p));
    EXPECT_NEAR(a, 4.0, 1e-4);
    // 'l': two thirds of the sum of the two normal strains.
    ASSERT_TRUE(Reduit(q, 0.0, 'l', a, p));
    // Quantities 6 and 7, at 7 ∠ 60° and 8 ∠ 70°, are added as complex numbers and scaled by
    // 0.6667. An unknown letter makes Reduit return false.
    const std::complex<double> nn = std::polar(7.0, 60.0 / 57.2958), ee = std::polar(8.0, 70.0 / 57.2958);
    EXPECT_NEAR(a, std::abs((nn + ee) * 0.6667), 1e-9);
    EXPECT_FALSE(Reduit(q, 0.0, 'x', a, p));
}

TEST(TideCharge, OceanTideAtThePlace)
{
    test_maree::DossierTemporaire d("oclook");
    // A 360 × 720 index of half-degree cells, all −2, with one cell marked −1 as land.
    // Ecrit_Masque writes lndsea.ind and lndsea.bit, which Lit reads back.
    std::vector<int16_t> index(360 * 720, -2);
    index[720 * 100 + 40] = -1;   // 40..39.5N, 20..20.5E land
    ASSERT_TRUE(Ecrit_Masque(d.Chemin(), index, {}));
    MasqueTerreMer m;
    FauteLecture erreur;
    ASSERT_TRUE(m.Lit(d.Fichier("lndsea.ind"), d.Fichier("lndsea.bit"), erreur));
    const GrilleOcean g = test_maree::Grille_Uniforme(1.0, 300, -400, M2);
    QuantitesCharge q;
    // At sea oclook gives the grid value, (300, −400) thousandths. The amplitude is 0.5 and the
    // phase is atan2(0.4, 0.3) in degrees, a 3-4-5 triangle with the imaginary part's sign
    // reversed.
    ASSERT_TRUE(oclook(g, m, 10.0, 10.0, q));
    EXPECT_NEAR(q.amplitude[0], 0.5, 1e-12);
    EXPECT_NEAR(q.phase[0], std::atan2(0.4, 0.3) * 57.2958, 1e-9);
    EXPECT_EQ(q.doodson[0], 2);
    // On the land cell oclook returns false and zeroes the amplitude and the Doodson numbers.
    EXPECT_FALSE(oclook(g, m, 39.7, 20.2, q));
    EXPECT_EQ(q.amplitude[0], 0.0);
    EXPECT_EQ(q.doodson[0], 0);
}
