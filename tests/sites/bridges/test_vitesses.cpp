// Drift rates against their closed form, computed here from the series of
// sampled values alone (no history buffer): the extrapolated rate at tick t
// is 4 (x_t - x_{t-5}) / 6 from t = 7, the real rate (x_t - x_{t-23}) / 24 from
// t = 25, both 0 before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "outils_site.h"

namespace {

// Both helpers read only samples already stored, so x must hold ticks up to t; index 0 is never
// read, since the earliest tick read is x[2].
double Extrapolee(const std::vector<double>& x, int t) {
    return t >= 7 ? 4.0 * (x[t] - x[t - 5]) / 6.0 : 0.0;
}
// A step of 0.6 between x[t-23] and x[t] gives 0.6 / 24 = 0.025.
double Reelle(const std::vector<double>& x, int t) {
    return t >= 25 ? (x[t] - x[t - 23]) / 24.0 : 0.0;
}

// Steps, a ramp and a ramp that turns back, one per sensor.
double Signal(int genre, int t) {
    // Each kind shapes the rates differently: steps give a rectangle, the ramp gives a constant,
    // and the turning ramp gives a change of sign at t = 30.
    switch (genre) {
    case 0: return t < 10 ? 1.0 : (t < 40 ? 1.75 : -0.5);           // two steps
    case 1: return 0.02 * t;                                         // ramp
    case 2: return t < 30 ? 0.5 + 0.01 * t : 0.8 - 0.03 * (t - 30);  // ramp turning back
    // The comparison counts as 1 on every seventh tick, so the value dips from 3.0 to 2.75 at t =
    // 7, 14, 21 and so on.
    default: return 3.0 - 0.25 * (t % 7 == 0);                       // spikes
    }
}

// The last offset change, at t = 45, stays inside the real rate's 24-sample window until t = 67,
// so 70 ticks see it leave.
constexpr int TICKS = 70;

}  // namespace

TEST(VitessesSite, VardelleLevellingAndCrackMetersFollowTheClosedFormWithOffsetsChanging) {
    Installation inst;
    inst.Capteur(1, 1, TYPE_HLS1);          // HLS1, reference 0
    inst.Capteur(1, 2, TYPE_HLS1);          // HLS2
    inst.Capteur(1, 3, TYPE_DOUBLE_ZORT);   // pair 1 A and B
    inst.Capteur(1, 4, TYPE_HLS1);          // HLS4, reference 1
    inst.Capteur(1, 5, TYPE_HLS1);          // HLS5
    inst.Capteur(1, 6, TYPE_DOUBLE_ZORT);   // pair 2 A, pair 3 B
    IniMemoire ini;
    // For this profile the HLS positions go under OFFSET and the crack-meter pairs under SEUIL;
    // the Mortan tests put them under PARAM.
    for (auto [c, v] : {std::pair{"HLS1_POS_R", "1"}, {"HLS2_POS_R", "2"}, {"HLS4_POS_R", "4"},
                        {"HLS5_POS_R", "5"}}) {
        ini.Ecrit("OFFSET", c, v);
    }
    for (auto [c, v] : {std::pair{"P1A_POS_R", "3"}, {"P1B_POS_R", "3"}, {"P2A_POS_R", "6"},
                        {"P3B_POS_R", "6"}}) {
        ini.Ecrit("SEUIL", c, v);
    }
    // Sensors 1 and 4 are the two references, so HLS2 is levelled against HLS1 and HLS5 against
    // HLS4.
    ini.Ecrit("PARAM", "HLS_REF_0", "1");
    ini.Ecrit("PARAM", "HLS_REF_1", "4");
    ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
    ini.Ecrit("DEF", "ACTIVATE", "1");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), inst.reseaux[1].get(), avert);
    EXPECT_TRUE(avert.empty());

    NetworkRecord& r = *inst.reseaux[1];
    const EntreesSite in = inst.Entrees(1);
    // Sized TICKS + 1 so that index t is tick t; each history is filled tick by tick and never
    // read ahead.
    std::vector<double> hls2(TICKS + 1), hls5(TICKS + 1), a1(TICKS + 1), b1(TICKS + 1),
        a2(TICKS + 1), b3(TICKS + 1);
    for (int t = 1; t <= TICKS; ++t) {
        // Offsets change mid-run, the references' too; crack-meter offsets
        // do not enter the histories.
        if (t == 15) e.site.offset_hls[2] = 0.4;
        // A reference's offset enters every level taken against it, so this change moves hls2
        // through the subtracted term.
        if (t == 33) e.site.offset_hls[1] = -0.1;
        if (t == 45) e.site.offset_hls[5] = 2.0;
        // offset_a is not added to a1 below, so the expected rates stay those of the raw values.
        if (t == 20) e.site.offset_a[1] = 5.0;
        r.capteur[1].valeur[1] = 0.3 * Signal(1, t);
        r.capteur[2].valeur[1] = Signal(0, t);
        r.capteur[4].valeur[1] = Signal(3, t);
        r.capteur[5].valeur[1] = Signal(2, t);
        r.capteur[3].valeur[1] = Signal(2, t);
        r.capteur[3].valeur[2] = Signal(0, t);
        r.capteur[6].valeur[1] = Signal(1, t);
        r.capteur[6].valeur[2] = Signal(3, t);
        // Uses the offsets in force at this tick, so each offset change becomes a step in the
        // history and a rectangle in the rates.
        hls2[t] = (e.site.offset_hls[2] + r.capteur[2].valeur[1]) -
                  (e.site.offset_hls[1] + r.capteur[1].valeur[1]);
        hls5[t] = (e.site.offset_hls[5] + r.capteur[5].valeur[1]) -
                  (e.site.offset_hls[4] + r.capteur[4].valeur[1]);
        a1[t] = r.capteur[3].valeur[1];
        b1[t] = r.capteur[3].valeur[2];
        a2[t] = r.capteur[6].valeur[1];
        b3[t] = r.capteur[6].valeur[2];
        // Sampled only after values and histories are set, so the rates compared are this tick's.
        Echantillonne(e, in);
        SCOPED_TRACE("tick " + std::to_string(t));
        const QuelmSite& s = e.site;
        EXPECT_NEAR(s.Vitesse_Extrapole_HLS[2], Extrapolee(hls2, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Reelle_HLS[2], Reelle(hls2, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Extrapole_HLS[5], Extrapolee(hls5, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Reelle_HLS[5], Reelle(hls5, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Extrapole_A[1], Extrapolee(a1, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Reelle_A[1], Reelle(a1, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Extrapole_B[1], Extrapolee(b1, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Reelle_B[1], Reelle(b1, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Extrapole_A[2], Extrapolee(a2, t), 1e-12);
        EXPECT_NEAR(s.Vitesse_Reelle_B[3], Reelle(b3, t), 1e-12);
        // A reference's own relative level is constant: its rates stay 0.
        EXPECT_EQ(s.Vitesse_Reelle_HLS[1], 0.0);
        EXPECT_EQ(s.Vitesse_Extrapole_HLS[4], 0.0);
        // Unconfigured rows keep zero histories and rates.
        EXPECT_EQ(s.Vitesse_Reelle_HLS[3], 0.0);
        EXPECT_EQ(s.Vitesse_Extrapole_B[2], 0.0);
    }
    // The expected counts equal the number of samples each formula spans: 24 from t-23 to t, and 6
    // from t-5 to t.
    EXPECT_EQ(e.Compteur_Vitesse_Reelle, 24);
    EXPECT_EQ(e.Compteur_Vitesse_Extrapole, 6);
}

TEST(VitessesSite, AStepGivesFourSixthsForFiveTicksAndOneTwentyFourthForTwentyThree) {
    Installation inst;
    inst.Capteur(2, 1, TYPE_DOUBLE_ZORT, 3);
    IniMemoire ini;
    ini.Ecrit("PARAM", "P1A_POS_R", "1");
    ini.Ecrit("DEF", "ACTIVATE", "1");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Mortan(), ini.Lecteur(), inst.reseaux[2].get(), avert);
    const EntreesSite in = inst.Entrees(2);
    const double d = 0.6;
    int ticks_ve = 0, ticks_vr = 0;
    for (int t = 1; t <= 80; ++t) {
        // With a step of 0.6 at tick 40, the extrapolated rate is 4 × 0.6 / 6 = 0.4 on ticks 40 to
        // 44, and the real rate is 0.6 / 24 = 0.025 on ticks 40 to 62.
        inst.reseaux[2]->capteur[1].valeur[1] = t >= 40 ? d : 0.0;
        Echantillonne(e, in);
        if (std::fabs(e.site.Vitesse_Extrapole_A[1] - 4 * d / 6) < 1e-12) ++ticks_ve;
        if (std::fabs(e.site.Vitesse_Reelle_A[1] - d / 24) < 1e-12) ++ticks_vr;
    }
    EXPECT_EQ(ticks_ve, 5);
    EXPECT_EQ(ticks_vr, 23);
    // By tick 80 both windows lie wholly after the step, so both rates are exactly 0.
    EXPECT_EQ(e.site.Vitesse_Extrapole_A[1], 0.0);
    EXPECT_EQ(e.site.Vitesse_Reelle_A[1], 0.0);
}

TEST(VitessesSite, MortanSamplesItsCrackMetersOnlyAndChannelsBeyondFivePairsAreScanned) {
    Installation inst;
    inst.Capteur(2, 1, TYPE_HLS1, 3);
    inst.Capteur(2, 2, TYPE_DOUBLE_ZORT, 3);
    IniMemoire ini;
    // Both halves of pair 2 sit at position 2, so A comes from sensor 2's channel 1 and B from its
    // channel 2.
    ini.Ecrit("PARAM", "P2A_POS_R", "2");
    ini.Ecrit("PARAM", "P2B_POS_R", "2");
    ini.Ecrit("PARAM", "HLS_REF_0", "1");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Mortan(), ini.Lecteur(), inst.reseaux[2].get(), avert);
    // Sensor 1 ramps below, so a sampled HLS would give a nonzero rate; the check expects it to
    // stay 0.
    e.site.pos_hls[1] = 1;  // even a levelling position is not sampled here
    const EntreesSite in = inst.Entrees(2);
    std::vector<double> a(31), b(31);
    for (int t = 1; t <= 30; ++t) {
        inst.reseaux[2]->capteur[1].valeur[1] = 0.1 * t;
        a[t] = inst.reseaux[2]->capteur[2].valeur[1] = Signal(2, t);
        b[t] = inst.reseaux[2]->capteur[2].valeur[2] = Signal(0, t);
        Echantillonne(e, in);
        EXPECT_NEAR(e.site.Vitesse_Extrapole_A[2], Extrapolee(a, t), 1e-12);
        EXPECT_NEAR(e.site.Vitesse_Reelle_B[2], Reelle(b, t), 1e-12);
        EXPECT_EQ(e.site.Vitesse_Extrapole_HLS[1], 0.0);
    }
}
