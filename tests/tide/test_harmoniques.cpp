/*
 * Checks the harmonic tide routines against values that can be worked out by hand. tdfrph_ turns
 * six Doodson multipliers and a date into a frequency in cycles per day and a phase in degrees.
 * Admittance spreads a list of constituents over the rows of Table_Harmoniques, fills parallel
 * amplitude, frequency and phase arrays, and returns how many slots it filled. Spline interpolates
 * between points, and Synthese sums cosines by recurrence. Date and Neuf_Constituants build the
 * inputs these tests share, and the tests rely on ondes[0] being M2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tide/maree_harmoniques.h"

using namespace maree;

namespace {

// One wave: a name for failure messages, the six Doodson multipliers tdfrph_ takes, and the wave's
// speed in degrees per hour.
struct Onde {
    const char* nom;
    int d[6];
    double degres_par_heure;   // standard angular speed
};

const Onde ondes[] = {
    {"M2", {2, 0, 0, 0, 0, 0}, 28.9841042}, {"S2", {2, 2, -2, 0, 0, 0}, 30.0},
    {"N2", {2, -1, 0, 1, 0, 0}, 28.4397295}, {"K2", {2, 2, 0, 0, 0, 0}, 30.0821373},
    {"K1", {1, 1, 0, 0, 0, 0}, 15.0410686},  {"O1", {1, -1, 0, 0, 0, 0}, 13.9430356},
    {"P1", {1, 1, -2, 0, 0, 0}, 14.9589314}, {"Q1", {1, -2, 0, 1, 0, 0}, 13.3986609},
    {"Mf", {0, 2, 0, 0, 0, 0}, 1.0980331},
};

DateArguments Date(int annee, int jour)
{
    DateArguments d;
    d.annee = annee;
    d.jour = jour;
    return d;
}

// For each wave, with f = speed / 15, amplitude = facteur·(1 + 0.1f) and phase = 20 + 5f degrees.
// For M2, f ≈ 1.93227, which gives amplitude ≈ 1.19323·facteur and phase ≈ 29.66.
std::vector<Constituant> Neuf_Constituants(double facteur)
{
    // Made-up loading, smooth in frequency.
    std::vector<Constituant> c;
    for (const Onde& o : ondes) {
        Constituant k;
        for (int j = 0; j < 6; ++j)
            k.doodson[j] = o.d[j];
        // Degrees per hour divided by 15 equals cycles per day (·24/360), which is the unit
        // tdfrph_ returns.
        const double f = o.degres_par_heure / 15.0;
        k.amplitude = facteur * (1.0 + 0.1 * f);
        k.phase = 20.0 + 5.0 * f;
        c.push_back(k);
    }
    return c;
}

}  // namespace

TEST(TideHarmoniques, DoodsonFrequenciesMatchStandardSpeeds)
{
    for (int annee : {1990, 2026}) {
        for (const Onde& o : ondes) {
            double f = 0, ph = 0;
            ASSERT_TRUE(tdfrph_(o.d, Date(annee, 100), f, ph));
            EXPECT_NEAR(f, o.degres_par_heure / 15.0, 1e-7) << o.nom << " " << annee;
            EXPECT_GE(ph, 0.0);
            EXPECT_LT(ph, 360.0);
        }
    }
}

TEST(TideHarmoniques, PhasesAdvanceWithFrequencyAndRefuseBefore1900)
{
    double f1, p1, f2, p2;
    ASSERT_TRUE(tdfrph_(ondes[0].d, Date(2026, 10), f1, p1));
    ASSERT_TRUE(tdfrph_(ondes[0].d, Date(2026, 11), f2, p2));
    // One day later the phase must have moved on by f·360 degrees, wrapped into a turn. For M2,
    // 0.93227·360 ≈ 335.62 degrees.
    const double avance = std::fmod(f1 * 360.0, 360.0);
    // Adding 720 keeps the fmod argument positive when p2 has wrapped below p1.
    EXPECT_NEAR(std::fmod(p2 - p1 + 720.0, 360.0), avance, 1e-6);
    EXPECT_FALSE(tdfrph_(ondes[0].d, Date(1899, 365), f1, p1));
    // Day 1 of 1900 is on the first epoch row, day 15482 after on the second:
    // both give the same frequency of M2 to the table's precision.
    ASSERT_TRUE(tdfrph_(ondes[0].d, Date(1900, 1), f1, p1));
    ASSERT_TRUE(tdfrph_(ondes[0].d, Date(1942, 200), f2, p2));
    EXPECT_NEAR(f1, f2, 1e-8);
}

TEST(TideHarmoniques, AdmittanceBandsAndExactValueAtConstituents)
{
    double A[67], F[67], P[67];
    const std::vector<Constituant> neuf = Neuf_Constituants(1e-8);
    // All nine constituents fill 63 slots. Without Mf, the only constituent whose first Doodson
    // digit is 0, there are 54 slots, so that band brings nine rows.
    EXPECT_EQ(Admittance(neuf, Date(2026, 50), A, F, P, 67), 63);

    std::vector<Constituant> sans_mf;
    for (const Constituant& c : neuf)
        if (c.doodson[0] != 0)
            sans_mf.push_back(c);
    EXPECT_EQ(Admittance(sans_mf, Date(2026, 50), A, F, P, 67), 54);

    // A harmonic of a constituent's own row gets that constituent back.
    const int n = Admittance(neuf, Date(2026, 50), A, F, P, 67);
    // Walks the table in the order the test expects Admittance to fill its outputs. Rows whose
    // first digit is 3 are skipped without moving k, and every other row takes the next slot.
    const LigneHarmonique* table = Table_Harmoniques();
    int k = 0;
    for (int ligne = 0; ligne < 67 && k < n; ++ligne) {
        if (table[ligne].d[0] == 3)
            continue;
        for (const Constituant& c : neuf) {
            if (Ligne_Harmonique(c.doodson) != ligne)
                continue;
            EXPECT_NEAR(std::fabs(A[k]), c.amplitude, 1e-15) << ligne;
            double f, ph;
            ASSERT_TRUE(tdfrph_(table[ligne].d, Date(2026, 50), f, ph));
            // Diurnal rows are expected 90 degrees ahead of the astronomical phase. std::remainder
            // folds the difference into [-180, 180], so 359.9 and -0.1 agree.
            if (table[ligne].d[0] == 1)
                ph += 90;
            EXPECT_NEAR(std::remainder(P[k] - ph - c.phase, 360.0), 0.0, 1e-7) << ligne;
        }
        ++k;
    }

    // Nothing usable: no harmonic of an empty band carries a value.
    const int vide = Admittance({}, Date(2026, 50), A, F, P, 67);
    for (int i = 0; i < vide; ++i)
        EXPECT_EQ(A[i], 0.0);
}

TEST(TideHarmoniques, SplineIsLinearBelowFourPointsAndExactForCubicsAbove)
{
    Spline s;
    s.Ajuste({1.0, 2.0, 4.0}, {10.0, 20.0, 0.0});
    EXPECT_DOUBLE_EQ(s.Evalue(1.5), 15.0);
    EXPECT_DOUBLE_EQ(s.Evalue(3.0), 10.0);
    // Outside the points the spline holds the end values: 0 gives the first y, 10, and 9 gives the
    // last, 0.
    EXPECT_DOUBLE_EQ(s.Evalue(0.0), 10.0);
    EXPECT_DOUBLE_EQ(s.Evalue(9.0), 0.0);

    // A parabola has end slopes that the clamped spline takes exactly.
    std::vector<double> x = {0.9, 0.93, 1.0, 1.003}, y;
    for (double v : x)
        y.push_back(3 * v * v - 2 * v + 1);
    s.Ajuste(x, y);
    for (double v : {0.91, 0.95, 0.99, 1.001})
        EXPECT_NEAR(s.Evalue(v), 3 * v * v - 2 * v + 1, 1e-12);
}

TEST(TideHarmoniques, RecurrenceEqualsDirectSumOfCosines)
{
    double A[67], F[67], P[67];
    const int n = Admittance(Neuf_Constituants(1.0), Date(2026, 50), A, F, P, 67);
    ASSERT_GT(n, 0);
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < n; ++k) {
        // Degrees become radians. F becomes radians per 300-second step: f·2π·300/86400. The 289
        // points therefore span 24 hours at 5-minute spacing.
        P[k] *= pi / 180.0;
        F[k] *= 300.0 * pi / 43200.0;
    }
    double table[289];
    Synthese(A, P, F, n, table, 289);
    double echelle = 0;
    for (int k = 0; k < n; ++k)
        echelle += std::fabs(A[k]);
    for (int i = 0; i < 289; ++i) {
        double direct = 0;
        for (int k = 0; k < n; ++k)
            direct += A[k] * std::cos(P[k] + i * F[k]);
        // The recurrence may drift, so the tolerance scales with the sum of the absolute
        // amplitudes.
        EXPECT_NEAR(table[i], direct, 1e-12 * echelle) << i;
    }
}
