/*
 * Tests Calcule_Statistiques and Correction_Maree on the Installation fixture. Each test places
 * sensors with Capteur, loads their two quantities with Valeurs, and may set reference rows in
 * Table_TopZero. It then runs the computation and reads the per-sensor records and slot 0 of the
 * network, which holds the network-wide means and spread. The second argument of
 * Calcule_Statistiques names the displayed family, and the spread is written only for that family.
 */
#include <cmath>

#include "tests/views/groupe/installation_test.h"
#include "views/groupe/statistiques.h"

using groupe_test::Installation;

namespace {

class Statistiques : public Installation {
protected:
    // Returns a reference so tests can preset fields as well as read results; slot 0 is the
    // network-wide row.
    SensorRecord& S(int n, int s) { return Tab_Reseaux[n]->capteur[s]; }
};

TEST_F(Statistiques, MeansDeviationsAndStandardDeviationOfASmallNetwork) {
    const int a = Capteur(1, 1, "H1", 1, 1);
    const int b = Capteur(1, 1, "H2", 1, 2);
    const int c = Capteur(1, 1, "H3", 1, 3);
    Valeurs(1, 1, 1.0, 20.0);
    Valeurs(1, 2, 2.0, 20.0);
    Valeurs(1, 3, 6.0, 23.0);
    // Sensor b's reference row uses column 1 for the first quantity and column 4 for the second:
    // 2.0 - 0.5 gives 1.5, and 20.0 - 19.0 gives 1.0.
    Table_TopZero->actuel[1][b][1] = 0.5;
    Table_TopZero->actuel[1][b][4] = 19.0;
    Calcule_Statistiques(NB_RESEAUX, 1);

    const SensorRecord& stat = S(1, 0);
    // Means over the three sensors: (1 + 2 + 6) / 3 = 3 and (20 + 20 + 23) / 3 = 21; each
    // ecart_moyenne is the value minus that mean.
    EXPECT_DOUBLE_EQ(stat.moyenne_1[1], 3.0);
    EXPECT_DOUBLE_EQ(stat.moyenne_2[1], 21.0);
    EXPECT_DOUBLE_EQ(S(1, a).ecart_moyenne_1[1], -2.0);
    EXPECT_DOUBLE_EQ(S(1, b).ecart_moyenne_1[1], -1.0);
    EXPECT_DOUBLE_EQ(S(1, c).ecart_moyenne_1[1], 3.0);
    EXPECT_DOUBLE_EQ(S(1, c).ecart_moyenne_2[1], 2.0);
    // Deviations 1, 1, 2 from 21: variance 6 / 3.
    EXPECT_NEAR(stat.ecart_type_2[1], std::sqrt(2.0), 1e-12);
    EXPECT_DOUBLE_EQ(S(1, b).ref_topzero_1[1], 0.5);
    EXPECT_DOUBLE_EQ(S(1, b).ecart_ref_1[1], 1.5);
    EXPECT_DOUBLE_EQ(S(1, b).ecart_ref_2[1], 1.0);
}

TEST_F(Statistiques, SpreadOnlyForTheDisplayedFamily) {
    Capteur(1, 1, "H1", 1, 1);
    Capteur(1, 1, "H2", 1, 2);
    Valeurs(1, 1, 1.0, 20.0);
    Valeurs(1, 2, 1.0, 22.0);
    S(1, 0).ecart_type_2[1] = 99.0;
    // With family 10 displayed, the preset 99 must survive.
    Calcule_Statistiques(NB_RESEAUX, 10);
    EXPECT_EQ(S(1, 0).ecart_type_2[1], 99.0) << "ZORT shown: no spread written";
    Calcule_Statistiques(NB_RESEAUX, 1);
    // With family 1 displayed: second quantities 20 and 22, mean 21, deviations 1 and 1, spread
    // sqrt(2 / 2) = 1.
    EXPECT_DOUBLE_EQ(S(1, 0).ecart_type_2[1], 1.0);
}

TEST_F(Statistiques, ReferencesRowsByType) {
    const int w = Capteur(2, 30, "W2", 2, 1);
    const int k51 = Capteur(2, 51, "KX", 2, 2);
    const int k52 = Capteur(2, 52, "KY", 2, 3);
    const int h3 = Capteur(2, 3, "H3", 2, 4);
    Valeurs(2, 1, 10.0, 20.0);
    Valeurs(2, 2, 3.0, 4.0);
    Valeurs(2, 3, 5.0, 6.0);
    Valeurs(2, 4, 7.0, 8.0);
    auto& tz = Table_TopZero->actuel[2];
    // Reference columns differ by type: for type 30, column 2 gives 10 - 1 = 9 and column 1 gives
    // 20 - 2 = 18; for type 51, column 8 gives 3 - 0.5; for type 52, column 9 gives 6 - 0.25; for
    // type 3, column 1 gives 7 - 3.
    tz[w][2] = 1.0;
    tz[w][1] = 2.0;
    tz[k51][8] = 0.5;
    tz[k52][9] = 0.25;
    tz[h3][1] = 3.0;
    Calcule_Statistiques(NB_RESEAUX, 30);
    EXPECT_DOUBLE_EQ(S(2, w).ecart_ref_1[1], 9.0);
    EXPECT_DOUBLE_EQ(S(2, w).ecart_ref_2[1], 18.0);
    EXPECT_DOUBLE_EQ(S(2, k51).ecart_ref_1[1], 2.5);
    EXPECT_DOUBLE_EQ(S(2, k51).ecart_ref_2[1], 0.0);
    EXPECT_DOUBLE_EQ(S(2, k52).ecart_ref_2[1], 5.75);
    EXPECT_DOUBLE_EQ(S(2, h3).ecart_ref_1[1], 4.0);
    // Means are indexed by family: index 3 holds only H3, so its first mean is 7.
    EXPECT_DOUBLE_EQ(S(2, 0).moyenne_1[3], 7.0);
    EXPECT_DOUBLE_EQ(S(2, 0).moyenne_2[3], 0.0) << "no second quantity for HLS3";
}

TEST_F(Statistiques, DisabledChannelTakesPartInNoMean) {
    Capteur(1, 1, "H1", 1, 1);
    const int b = Capteur(1, 1, "H2", 1, 2);
    Valeurs(1, 1, 1.0, 20.0);
    Valeurs(1, 2, 3.0, 20.0);
    Tab_Racks[1]->Voie[2].Type = 0;
    Calcule_Statistiques(NB_RESEAUX, 1);
    // A channel whose rack type is 0 sets its sensor's type to 0, leaving H1 alone: mean 1, and
    // with a single second value 20 the spread is 0.
    EXPECT_EQ(S(1, b).type, 0);
    EXPECT_DOUBLE_EQ(S(1, 0).moyenne_1[1], 1.0);
    EXPECT_DOUBLE_EQ(S(1, 0).ecart_type_2[1], 0.0);

    // Every HLS1 channel disabled after a spread was shown: the spread goes
    // to 0; the means stay as they were last computed.
    Valeurs(1, 1, 1.0, 26.0);
    Tab_Racks[1]->Voie[2].Type = 1;
    Calcule_Statistiques(NB_RESEAUX, 1);
    // Re-enabled: 26 and 20 average 23, deviations 3 and 3, spread 3.
    EXPECT_DOUBLE_EQ(S(1, 0).ecart_type_2[1], 3.0);
    Tab_Racks[1]->Voie[1].Type = 0;
    Tab_Racks[1]->Voie[2].Type = 0;
    Calcule_Statistiques(NB_RESEAUX, 1);
    EXPECT_DOUBLE_EQ(S(1, 0).ecart_type_2[1], 0.0);
    EXPECT_DOUBLE_EQ(S(1, 0).moyenne_2[1], 23.0);
}

TEST_F(Statistiques, RinkaTakesItsRawInputsAndReferences) {
    const int r = Capteur(1, 70, "R", 3, 1);
    for (int k = 0; k < 20; ++k) Tab_Racks[3]->Valeur_Brute[k] = 0.5 * k;
    S(1, r).valeurs_type70[0] = 12.5;
    Table_TopZero->actuel[1][r][7] = 2.0;
    Calcule_Statistiques(NB_RESEAUX, 70);
    // The expected values put raw entry 0 in valeur[9] and raw entry 8 (0.5 * 8) in valeur[17];
    // valeur[1] comes from valeurs_type70[0].
    EXPECT_DOUBLE_EQ(S(1, r).valeur[9], 0.0);
    EXPECT_DOUBLE_EQ(S(1, r).valeur[17], 4.0);
    EXPECT_DOUBLE_EQ(S(1, r).valeur[1], 12.5);
    EXPECT_DOUBLE_EQ(S(1, r).ref_topzero_2[7], 2.0);
}

// Stub tide callback: component 0 reports no effect; component 1 gives 1e-6 and any other gives
// 2e-6. It also checks that the date's seconds reach it as 0.
bool Effet_Fixe(uint32_t composante, const Date_Maree& date, double& effet) {
    if (composante == 0) return false;
    EXPECT_EQ(date.seconde, 0);
    effet = composante == 1 ? 1e-6 : 2e-6;
    return true;
}

TEST_F(Statistiques, TideTermOnlyForHls1WithCorrectionAndBothComponents) {
    const int a = Capteur(1, 1, "H1", 1, 1);
    const int b = Capteur(1, 2, "H2", 1, 2);
    const int c = Capteur(1, 1, "H3", 1, 3);
    const int d = Capteur(1, 1, "H4", 2, 1);
    Valeurs(1, 1, 1.0, 20.0);
    Valeurs(1, 2, 2.0, 21.0);
    Valeurs(1, 3, 3.0, 22.0);
    S(1, a).composante_x = 1;
    S(1, a).composante_y = 2;
    S(1, a).position_x = 10.0;
    S(1, a).position_y = 5.0;
    S(1, c).position_x = 10.0;  // no components built
    S(1, d).valeur[1] = 77.0;
    const Date_Maree date{2024, 65, 12, 30, 0};

    Correction_Maree(1, NB_RESEAUX, true, date, Effet_Fixe);
    // Term for a: 1e-6 * 10 * 1000 + 2e-6 * 5 * 1000 = 0.02, kept in valeur[18] and added to the
    // level 1.0. Sensor b (type 2) and c (no components) are not corrected.
    EXPECT_NEAR(S(1, a).valeur[18], 1e-6 * 10 * 1000 + 2e-6 * 5 * 1000, 1e-12);
    EXPECT_NEAR(S(1, a).valeur[1], 1.0 + 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(S(1, a).valeur[2], 20.0);
    EXPECT_DOUBLE_EQ(S(1, b).valeur[1], 2.0);
    EXPECT_DOUBLE_EQ(S(1, c).valeur[18], 0.0);
    EXPECT_DOUBLE_EQ(S(1, c).valeur[1], 3.0);
    EXPECT_DOUBLE_EQ(S(1, d).valeur[1], 77.0) << "another rack is untouched";

    // Without correction the converted value stands and the term is kept.
    Correction_Maree(1, NB_RESEAUX, false, date, Effet_Fixe);
    EXPECT_DOUBLE_EQ(S(1, a).valeur[1], 1.0);
    EXPECT_NEAR(S(1, a).valeur[18], 0.02, 1e-12);
    // The statistics set the level back without the term.
    Correction_Maree(1, NB_RESEAUX, true, date, Effet_Fixe);
    // Recomputing restores valeur[1] to the converted 1.0, dropping the 0.02 added just before.
    Calcule_Statistiques(NB_RESEAUX, 1);
    EXPECT_DOUBLE_EQ(S(1, a).valeur[1], 1.0);
}

TEST_F(Statistiques, SensorsWithoutRackOrChannelAreLeftAlone) {
    const int a = Capteur(1, 1, "H1", 1, 1);
    // With channel 0 and values rack 40, neither call touches valeur[1].
    S(1, a).voie = 0;
    S(1, a).rack_valeurs = 40;
    S(1, a).valeur[1] = 5.0;
    Calcule_Statistiques(NB_RESEAUX, 1);
    Correction_Maree(1, NB_RESEAUX, true, Date_Maree{}, Effet_Fixe);
    EXPECT_DOUBLE_EQ(S(1, a).valeur[1], 5.0);
}

}  // namespace
