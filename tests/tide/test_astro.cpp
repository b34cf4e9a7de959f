#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "tide/maree_astro.h"
#include "tide/maree_outils.h"

using namespace maree;

namespace {

const double PI = 3.14159265358979323846;

double Declinaison_Max_Lune(int annee)
{
    double max = -90;
    for (int jour = 1; jour <= Jours_Dans_Annee(annee); ++jour)
        for (int h = 0; h < 24; ++h) {
            const PositionsAstres p = Positions_Astres(Tau_Echantillon(annee, jour, h, 3600), Delta_T(annee));
            max = std::max(max, std::asin(p.lune.sin_dec) * 180.0 / PI);
        }
    return max;
}

// Amplitude of the 2 cycles-per-day line of the tilt along an azimuth over
// four years (2024 to 2027) of hourly values: long enough to part S2 from its
// neighbours K2, T2 and R2.
double Amplitude_S2(double latitude, double azimut)
{
    const FacteursLieu lieu = Facteurs_Lieu(latitude, 5.0, 0.0);
    SelecteurMaree sel;
    sel.nt = 1;
    sel.azimut_inclinaison = azimut;
    std::complex<double> somme = 0;
    int n = 0;
    for (int annee = 2024; annee <= 2027; ++annee)
        for (int jour = 1; jour <= Jours_Dans_Annee(annee); ++jour)
            for (int h = 0; h < 24; ++h) {
                const double tau = Tau_Echantillon(annee, jour, h, 3600);
                const double v = Maree_Terrestre(lieu, Positions_Astres(tau, Delta_T(annee)), sel).inclinaison;
                somme += v * std::exp(std::complex<double>(0, -2 * PI * 2.0 * n / 24.0));
                ++n;
            }
    return 2.0 * std::abs(somme) / n;
}

}  // namespace

TEST(TideAstro, MoonDeclinationReachesStandstillValues)
{
    EXPECT_NEAR(Declinaison_Max_Lune(2006), 28.7, 0.2);
    EXPECT_NEAR(Declinaison_Max_Lune(2015), 18.6, 0.3);
}

TEST(TideAstro, SemidiurnalSolarTiltAt45North)
{
    const double est = Amplitude_S2(45.0, 90.0);
    const double nord = Amplitude_S2(45.0, 0.0);
    EXPECT_NEAR(est, 17.3e-9, 0.02 * 17.3e-9);
    EXPECT_NEAR(nord, 12.3e-9, 0.02 * 12.3e-9);
}

TEST(TideAstro, PlaceFactorsBelongToEachPlace)
{
    const FacteursLieu equateur = Facteurs_Lieu(0.0, 0.0, 0.0);
    EXPECT_EQ(equateur.dlat, 0.0);
    EXPECT_NEAR(std::acos(equateur.ct), 1.5707963267949, 1e-12);
    EXPECT_NEAR(equateur.g, 9.78, 0.01);

    // The constant part of the tilt depends on the place: it is zero at the
    // equator and not at 45 degrees.
    const FacteursLieu nord = Facteurs_Lieu(45.0, 0.0, 0.0);
    EXPECT_NEAR(equateur.Ct, 0.0, 1e-20);
    EXPECT_GT(std::fabs(nord.Ct), 1e-8);

    // Computing one place first changes nothing of another.
    SelecteurMaree sel;
    sel.nt = 1;
    const PositionsAstres p = Positions_Astres(Tau_Echantillon(2026, 100, 0, 300), Delta_T(2026));
    const double seul = Maree_Terrestre(nord, p, sel).inclinaison;
    Maree_Terrestre(equateur, p, sel);
    EXPECT_EQ(Maree_Terrestre(nord, p, sel).inclinaison, seul);
}

TEST(TideAstro, SunDistanceAndMoonParallaxArePlausible)
{
    const double tau18 = Tau_Echantillon(2026, 10, 18, 3600);
    const PositionsAstres a = Positions_Astres(tau18, Delta_T(2026));
    EXPECT_GT(a.soleil.cos_dec, 0.9);
    EXPECT_NEAR(a.soleil.sin_dec * a.soleil.sin_dec + a.soleil.cos_dec * a.soleil.cos_dec, 1.0, 1e-12);
    EXPECT_NEAR(a.q_soleil, 0.983, 0.002);   // January: the earth is near perihelion
    EXPECT_NEAR(a.parallaxe_lune, 3422.45, 200.0);
}
