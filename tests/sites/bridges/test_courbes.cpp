// Curve lists and the point feed of both profiles, and the move along the
// time axis.
#include <gtest/gtest.h>

#include "outils_site.h"
#include "sites/bridges/site_pont_courbes.h"

// Slot 1 and slots 4 to 20 hold levelling sensors, 18 in all, which is more than the 14 entries a
// list keeps. The test checks both the count of candidates and the capped length.
TEST(CourbesSite, ListsFollowTheSensorsAndCountCandidatesPastFourteen) {
    Installation inst(2);
    inst.Capteur(1, 1, TYPE_HLS1);
    inst.Capteur(1, 2, TYPE_DOUBLE_ZORT, 2, 1);
    // A conversion degree of -1 on channel B of slot 2's crack meter leaves only its channel A as
    // a candidate.
    inst.tab_racks[2]->Voie[1].Degre_T = -1;  // channel A only
    inst.Capteur(1, 3, TYPE_DT, 2, 2);
    for (int s = 4; s <= 20; ++s) inst.Capteur(1, s, TYPE_HLS1);
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), LecteurIni{}, nullptr, avert);
    auto c = Alloue_Courbes(0);
    ASSERT_TRUE(c);
    Construit_Listes(*c, e, inst.Entrees(1));
    EXPECT_EQ(c->candidats[1], 19);  // 18 levelling sensors and channel A
    EXPECT_EQ(c->nombre[1], 14);
    // Lists are numbered from 1. Entry 2 of list 1 is slot 2's channel A, and slot 3's DT sensor
    // is not in this list, so entry 3 is slot 4.
    EXPECT_EQ(c->liste[1][2].capteur, 2);
    EXPECT_STREQ(c->liste[1][2].canal, "A");
    EXPECT_EQ(c->liste[1][3].capteur, 4);
    EXPECT_EQ(c->candidats[4], 20);  // 18 levelling, the DT's A and B
    EXPECT_STREQ(c->liste[4][3].canal, "B");
    EXPECT_EQ(c->genre[1][6].couleur, 0x2080FFu);

    // MORTAN: no degree tests, and its on-off inputs give no curve.
    Installation im(3);
    im.Capteur(2, 1, TYPE_DOUBLE_ZORT, 3);
    im.Capteur(2, 2, TYPE_DOUBLE_ZORT, 3);
    im.tab_racks[3]->Voie[1].Degre_T = -1;
    SitePont m;
    Cree_Site(m, Profil_Mortan(), LecteurIni{}, nullptr, avert);
    // Slot 2's channel A is declared an on-off input, and the cycle runs before the lists are
    // built.
    m.site.pos_bin_a[1] = 2;
    Cycle_Site(m, im.Entrees(2));
    Construit_Listes(*c, m, im.Entrees(2));
    EXPECT_EQ(c->candidats[2], 2);
    EXPECT_STREQ(c->liste[2][2].canal, "B");
}

TEST(CourbesSite, PointsCarryLevelsRatesAndTemperaturesAndMoveAfterEachDrawing) {
    Installation inst(2);
    inst.Capteur(1, 1, TYPE_HLS1);
    inst.Capteur(1, 2, TYPE_HLS1);
    inst.Capteur(1, 3, TYPE_DOUBLE_ZORT, 2, 1);
    NetworkRecord& r = *inst.reseaux[1];
    r.capteur[1].valeur[1] = 5.0;
    r.capteur[2].valeur[1] = 6.5;
    r.capteur[2].valeur[2] = 19.0;
    r.capteur[2].ref_topzero_2[1] = 1.0;
    r.capteur[3].valeur[1] = 2.0;
    r.capteur[3].ref_topzero_1[1] = 0.5;
    IniMemoire ini;
    ini.Ecrit("DEF", "ACTIVATE", "1");
    ini.Ecrit("PARAM", "HLS_REF_0 ", "1");
    ini.Ecrit("OFFSET", "HLS1_POS_R", "1");
    ini.Ecrit("OFFSET", "HLS2_POS_R", "2");
    ini.Ecrit("SEUIL", "P1A_POS_R", "3");
    ini.Ecrit("OFFSET", "P1A", "0.25");
    SitePont e;
    std::vector<FauteLecture> avert;
    // The network record is passed only when it has sensors.
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), r.nb_capteurs ? &r : nullptr, avert);
    e.site.Vitesse_Reelle_HLS[2] = 0.125;
    auto c = Alloue_Courbes(0);
    const EntreesSite in = inst.Entrees(1);
    Construit_Listes(*c, e, in);
    Ajoute_Point(*c, e, in);
    EXPECT_EQ(c->genre[1][1].points[0].valeur, 1.5);          // HLS2 against HLS1
    // The crack-meter level is its input 2.0, plus offset 0.25, less reference 0.5, giving 1.75.
    EXPECT_EQ(c->genre[1][2].points[0].valeur, 2.0 + 0.25 - 0.5);
    // List 2 carries the real levelling rate, and list 4 a temperature.
    EXPECT_EQ(c->genre[2][1].points[0].valeur, 0.125);
    EXPECT_EQ(c->genre[4][1].points[0].valeur, 18.0);
    // In direction 0 a move shifts points one place right: point 0 becomes point 1 at position 1.0
    // and keeps its value.
    Deplace_Courbes(*c);
    EXPECT_EQ(c->genre[1][1].points[1].position, 1.0);
    EXPECT_EQ(c->genre[1][1].points[1].valeur, 1.5);
    Marque_Premier_Point(*c, 2);
    EXPECT_EQ(c->genre[1][1].points[0].valeur, GRAPHE_POINT_VIDE);
    // Inactive: no point.
    e.site.ACTIVATE = 0;
    r.capteur[2].valeur[1] = 100.0;
    Ajoute_Point(*c, e, in);
    EXPECT_EQ(c->genre[1][1].points[0].valeur, GRAPHE_POINT_VIDE);
    // Direction 1: the newest point at the right end.
    Vide_Courbes(*c, 1);
    e.site.ACTIVATE = 1;
    Ajoute_Point(*c, e, in);
    EXPECT_EQ(c->genre[1][1].points[359].valeur, 100.0);  // Q1 + offH - Z1
    Deplace_Courbes(*c);
    EXPECT_EQ(c->genre[1][1].points[358].position, 358.0);
}
