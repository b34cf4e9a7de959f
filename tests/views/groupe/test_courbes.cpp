/*
 * Exercises the curve history of the group view: one point appended per network, scrolling in
 * either direction, segments drawn between neighbouring points against a scale, gap marks,
 * emptying of groups, and the time-axis labels and display period. Historique_Courbes is indexed
 * by network, group and curve; each curve holds points 0..359, and POINT_VIDE marks an empty one.
 * A period runs append, draw, scroll in that order, so a draw sees the newest point before it
 * moves. Table_Groupes entry k + 1 feeds curve k.
 */
#include "tests/views/groupe/installation_test.h"

#include <vector>

using groupe_test::Installation;
using groupe_test::PREFIXES;

namespace {

class Courbes : public Installation {
protected:
    // One display period as the acquisition tick drives it: append, draw,
    // scroll.  Returns the number of segments drawn.
    int Periode(int sens, int g = 1, double min = -10, double max = 10) {
        Ajoute_Point(1, sens, PREFIXES);
        return Dessin(sens, g, min, max);
    }
    // Keeps only the segments of this draw, then scrolls network 1; rinka and grandeur go to
    // Segments_Groupe unchanged.
    int Dessin(int sens, int g = 1, double min = -10, double max = 10, int rinka = 1,
               int grandeur = 0) {
        int n = 0;
        segments.clear();
        Segments_Groupe(1, g, grandeur, min, max, rinka, 1, [&](const Segment_Courbe& s) {
            ++n;
            segments.push_back(s);
        });
        Defile_Courbes(1, sens);
        return n;
    }
    // Sets both quantities of sensor slot s on network 1; the second defaults to 1.0 because a
    // zero value is drawn as a gap.
    void Valeur(int s, double v1, double v2 = 1.0) {
        Tab_Reseaux[1]->capteur[s].valeur[1] = v1;
        Tab_Reseaux[1]->capteur[s].valeur[2] = v2;
    }
    std::vector<Segment_Courbe> segments;
};

TEST_F(Courbes, EveryPointStartsEmptyWithTheDefaultColours) {
    // Sampled groups start with both ends of the point array empty and each curve in the colour of
    // its rank; the lines after the loop pin curve 6's default and two curves of groups 73 and 84.
    for (int g : {0, 1, 50, 94}) {
        for (int c = 0; c < NB_COURBES_MAX; ++c) {
            const Bloc_Courbe& b = Historique_Courbes[2][g][c];
            EXPECT_EQ(b.point[0].t1, POINT_VIDE);
            EXPECT_EQ(b.point[367].y2, POINT_VIDE);
            EXPECT_EQ(b.couleur, Couleur_Courbe(c));
        }
    }
    EXPECT_EQ(Couleur_Courbe(6), Couleur_RGB(255, 192, 32));
    EXPECT_EQ(Historique_Courbes[1][73][5].couleur, Couleur_RGB(255, 255, 255));
    EXPECT_EQ(Historique_Courbes[1][84][0].couleur, Couleur_RGB(255, 0, 255));
}

TEST_F(Courbes, FirstSegmentAfterAResetDependsOnTheScrollMode) {
    const int s = Capteur(1, 1, "H", 1, 1);
    Reconstruit();
    Valeur(s, 1.0);
    // Mode 0: the newest point sits at t = 0 and is joined after a scroll.
    EXPECT_EQ(Periode(0), 0);
    EXPECT_EQ(Periode(0), 0);
    // Only the third period draws, and its single segment joins offsets 1 and 2, so nothing is
    // drawn at offset 0.
    EXPECT_EQ(Periode(0), 1);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].x1, ORIGINE_X_GRAPHE + 1);
    EXPECT_EQ(segments[0].x2, ORIGINE_X_GRAPHE + 2);

    Vide_Courbes(NB_GROUPES - 1);
    // In mode 1 the newest point is written at 359, so the second period already draws, joining
    // 358 and 359.
    EXPECT_EQ(Periode(1), 0);
    EXPECT_EQ(Periode(1), 1);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].x1, ORIGINE_X_GRAPHE + 358);
    EXPECT_EQ(segments[0].x2, ORIGINE_X_GRAPHE + 359);
}

TEST_F(Courbes, GapMarkBreaksTheLineOnceScrolled) {
    const int s = Capteur(1, 1, "H", 1, 1);
    Reconstruit();
    Valeur(s, 2.0);
    for (int i = 0; i < 5; ++i) Periode(0);
    // A period in which the rack failed: the mark replaces the append.
    Marque_Trou(1, 1);
    Dessin(0);
    Marque_Trou(1, 0);  // rack 0: nothing
    for (int i = 0; i < 4; ++i) Periode(0);
    const int n = Dessin(0);
    // Points at t = 1..10 hold values except t = 5 (the mark): the two
    // segments that touch it are missing.
    EXPECT_EQ(n, 9 - 2);
    for (const Segment_Courbe& seg : segments) {
        EXPECT_NE(seg.x1, ORIGINE_X_GRAPHE + 5);
        EXPECT_NE(seg.x2, ORIGINE_X_GRAPHE + 5);
    }
}

TEST_F(Courbes, ScrollMovesOnlyBoundCurvesOfTheShownNetwork) {
    const int s = Capteur(1, 1, "H", 1, 1);
    Capteur(2, 1, "H", 1, 1);
    Reconstruit();
    Valeur(s, 3.0);
    // Both networks get a point but only network 1 scrolls: its point 1 takes the appended time
    // and value, while network 2's stays empty.
    Ajoute_Point(1, 0, PREFIXES);
    Ajoute_Point(2, 0, PREFIXES);
    Defile_Courbes(1, 0);
    EXPECT_EQ(Historique_Courbes[1][1][0].point[1].t1, 1.0);
    EXPECT_EQ(Historique_Courbes[1][1][0].point[1].y1, 3.0);
    EXPECT_EQ(Historique_Courbes[1][1][0].point[0].y1, 3.0) << "point 0 keeps its values";
    EXPECT_EQ(Historique_Courbes[2][1][0].point[1].t1, POINT_VIDE);
    EXPECT_EQ(Historique_Courbes[1][1][1].point[1].t1, POINT_VIDE) << "unbound curve";
}

TEST_F(Courbes, RowsOfValuesAgainstTheScale) {
    const double min = 0.0, max = 10.0, e = HAUTEUR_GRAPHE / (max - min);
    struct Cas { double v; int ligne; };
    const Cas cas[] = {{20.0, 78}, {10.0, 79}, {-5.0, 329}, {0.0, 328}, {5.0, 329 - 124},
                       {9.99, 81}};
    // Values above max are pinned at row 78 and values below min at 329; inside the scale the row
    // falls as the value rises, so 5.0 lands 124 rows above 329.
    for (const Cas& c : cas) EXPECT_EQ(Ligne_Valeur(c.v, min, max, e), c.ligne) << c.v;

    Segment_Courbe s{};
    const Point_Courbe haut1{10, 20, 10, 0}, haut2{11, 30, 11, 0}, bas{12, -4, 12, 0};
    // Segment_Entre refuses a pair when both values are above the scale, either value is zero or
    // empty, a time reaches 360, or the scale has no height; otherwise it pins both ends, here at
    // 78 and 329.
    EXPECT_FALSE(Segment_Entre(haut1, haut2, 0, min, max, s)) << "both above the scale";
    EXPECT_TRUE(Segment_Entre(haut2, bas, 0, min, max, s));
    EXPECT_EQ(s.y1, 78);
    EXPECT_EQ(s.y2, 329);
    const Point_Courbe zero{13, 0.0, 13, 0}, vide{14, POINT_VIDE, 14, 0}, dehors{360, 5, 360, 0};
    EXPECT_FALSE(Segment_Entre(bas, zero, 0, min, max, s)) << "a zero value is a gap";
    EXPECT_FALSE(Segment_Entre(zero, vide, 0, min, max, s));
    EXPECT_FALSE(Segment_Entre(haut2, dehors, 0, min, max, s));
    EXPECT_FALSE(Segment_Entre(haut2, bas, 0, 5.0, 5.0, s)) << "a scale of no height";
    // The second quantity uses y2.
    const Point_Courbe q2a{20, 1, 20, 2}, q2b{21, 1, 21, 8};
    // Quantity 1 reads the fourth initialiser, 8 here, through the same scale.
    EXPECT_TRUE(Segment_Entre(q2a, q2b, 1, min, max, s));
    EXPECT_EQ(s.y2, 329 - static_cast<int>(8 * e));
}

TEST_F(Courbes, InactiveCurvesAreNotDrawn) {
    const int a = Capteur(1, 10, "Z1", 1, 1);
    const int b = Capteur(1, 10, "Z2", 1, 2);
    Reconstruit();
    Valeur(a, 1.0);
    Valeur(b, 2.0);
    // Four periods leave five points per curve, so the fifth draws 2 curves × 4 segments = 8. With
    // entry 1 (Z1) switched off, only Z2 draws, with 5 segments over six points.
    for (int i = 0; i < 4; ++i) Periode(1, 10);
    EXPECT_EQ(Periode(1, 10), 8);
    Table_Groupes[1][10][1].actif = 0;
    EXPECT_EQ(Periode(1, 10), 5);
    for (const Segment_Courbe& s : segments) EXPECT_EQ(s.couleur, Couleur_Courbe(1));
    EXPECT_EQ(Dessin(1, 40), 0) << "a type without a family draws nothing";
}

TEST_F(Courbes, RinkaAppendWritesTheCurveOfTheSensorsRank) {
    // RINKA sensors away from the first slots: their rank is their curve.
    Capteur(1, 1, "H", 1, 1);
    Capteur(1, 1, "H2", 1, 2);
    const int r1 = Capteur(1, 70, "RA", 2, 1);
    Capteur(1, 1, "H3", 1, 3);
    const int r2 = Capteur(1, 70, "RB", 3, 1);
    Reconstruit();
    // Channel k of a RINKA sensor goes to group 70 + k; RA holds 1 + k and RB 100 + k.
    for (int k = 0; k < 20; ++k) {
        Tab_Reseaux[1]->capteur[r1].valeurs_type70[k] = 1.0 + k;
        Tab_Reseaux[1]->capteur[r2].valeurs_type70[k] = 100.0 + k;
    }
    // RB's channel-3 reference is taken off when the point is stored: 103 − 50 = 53 in group 73.
    Tab_Reseaux[1]->capteur[r2].ref_topzero_1[3] = 50.0;
    for (int sens : {0, 1}) {
        Vide_Courbes(NB_GROUPES - 1);
        Ajoute_Point(1, sens, PREFIXES);
        const int j = sens == 0 ? 0 : 359;
        EXPECT_EQ(Historique_Courbes[1][70][0].point[j].y1, 1.0);
        EXPECT_EQ(Historique_Courbes[1][70][1].point[j].y1, 100.0);
        EXPECT_EQ(Historique_Courbes[1][73][1].point[j].y1, 53.0);
        // Channel 19 of RB is read in y2 of group 89: 100 + 19 = 119.
        EXPECT_EQ(Historique_Courbes[1][89][1].point[j].y2, 119.0);
        EXPECT_EQ(Historique_Courbes[1][70][2].point[j].y1, POINT_VIDE) << "slot of H3";
    }
    // The second RINKA sensor is drawn with its channels X, Y, Z.
    Vide_Courbes(NB_GROUPES - 1);
    // Four appends with three scrolls in mode 1 leave four points, hence three segments per
    // channel.
    for (int i = 0; i < 3; ++i) {
        Ajoute_Point(1, 1, PREFIXES);
        Defile_Courbes(1, 1);
    }
    Ajoute_Point(1, 1, PREFIXES);
    int n = 0;
    std::vector<uint32_t> couleurs;
    // The first three segments reported are one per channel, in red, blue, green order.
    Segments_Groupe(1, 70, 0, 0.0, 200.0, 2, 1, [&](const Segment_Courbe& s) {
        ++n;
        couleurs.push_back(s.couleur);
    });
    EXPECT_EQ(n, 3 * 3);
    EXPECT_EQ(couleurs[0], Couleur_RGB(255, 0, 0));
    EXPECT_EQ(couleurs[1], Couleur_RGB(0, 0, 255));
    EXPECT_EQ(couleurs[2], Couleur_RGB(0, 255, 0));
}

TEST_F(Courbes, EmptyingStopsAtTheLastGroupAsked) {
    const int s = Capteur(1, 70, "R", 2, 1);
    Reconstruit();
    Tab_Reseaux[1]->capteur[s].valeurs_type70[1] = 4.0;
    Tab_Reseaux[1]->capteur[s].valeurs_type70[0] = 4.0;
    Ajoute_Point(1, 0, PREFIXES);
    // Groups are emptied up to the one given, inclusive: group 70 is cleared and 71 is kept.
    Vide_Courbes(70);
    EXPECT_EQ(Historique_Courbes[1][70][0].point[0].y1, POINT_VIDE);
    EXPECT_EQ(Historique_Courbes[1][71][0].point[0].y1, 4.0);
}

TEST(AxeTemps, TickLabelsFollowTheMagnitudeOfTheTimeBase) {
    struct Cas { double base; int heure; const char* attendus[7]; };
    // For 36000 s shown in hours the ticks are sixths of 10 h, truncated: 1.67 gives 1, 3.33 gives
    // 3, 6.67 gives 6, 8.33 gives 8. A 5 s base gives no labels.
    const Cas cas[] = {
        {300, 0, {"0   ", "50   ", "100   ", "150   ", "200   ", "250   ", "300   "}},
        {3600, 0, {"0", "600", "1200", "1800", "2400", "3000", "3600"}},
        {60, 0, {"0    ", "10    ", "20    ", "30    ", "40    ", "50    ", "60    "}},
        {36000, 1, {"0    ", "1    ", "3    ", "5    ", "6    ", "8    ", "10    "}},
        {5, 0, {"", "", "", "", "", "", ""}},
    };
    for (const Cas& c : cas) {
        for (int k = 0; k <= 6; ++k) {
            EXPECT_EQ(Etiquette_Axe_Temps(k, c.base, c.heure, 100000), c.attendus[k])
                << c.base << " tick " << k;
        }
    }
    // The same base in seconds gets the label 6000 when the last argument is 100000, and none when
    // it is 10000, which is below the base.
    EXPECT_EQ(Etiquette_Axe_Temps(1, 36000, 0, 100000), "6000");
    EXPECT_EQ(Etiquette_Axe_Temps(1, 36000, 0, 10000), "") << "after a unit switch";
}

TEST(AxeTemps, DisplayPeriodGivesThreeHundredSixtyPointsPerTimeBase) {
    // The values match base × 1000 / (360 × period × racks) truncated: 3600000 / 72000 = 50 and
    // 3600000 / 388800 = 9.26; zero racks still give 1.
    EXPECT_EQ(Periode_Affichage(72, 200, 1), 1u);
    EXPECT_EQ(Periode_Affichage(3600, 200, 1), 50u);
    EXPECT_EQ(Periode_Affichage(3600, 360, 3), 9u);  // 9.26 truncated
    EXPECT_EQ(Periode_Affichage(3600, 0, 0), 1u) << "no active rack stays finite";
}

}  // namespace
