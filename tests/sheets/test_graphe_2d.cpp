// The 2-D graph's scale, point placing, clipping and threshold count.
#include <gtest/gtest.h>

#include <cmath>

#include "sheets/graphe_2d.h"
#include "tests/sheets/capteurs_factices.h"

namespace {

constexpr ZoneGraphe Z = ZONE_GRAPHE_2D;

TEST(Graphe2D, ScaleCases) {
    struct Cas {
        double bas, haut, echelle_bas, echelle_haut;
        double ligne_bas;  // rows below the zero line, in half-heights
    };
    const Cas cas[] = {
        {-20, 20, -40, 40, 0.5},
        {-5, 10, -20, 20, 0.25},
        {3, 8, 16, 16, -0.1875},
    };
    for (const Cas& c : cas) {
        Graphe2DRecord g;
        Initialise_Graphe(g);
        g.seuil_bas = c.bas;
        g.seuil_haut = c.haut;
        Echelle_Graphe(g, Z);
        EXPECT_EQ(g.echelle_bas, c.echelle_bas);
        EXPECT_EQ(g.echelle_haut, c.echelle_haut);
        EXPECT_EQ(g.largeur, 477);
        EXPECT_EQ(g.y_zero, 75 + 141);  // top + |(top - bottom - 2) / 2|
        const double demi = g.y_zero - (Z.haut + 2);
        double y = 0;
        ASSERT_TRUE(Ligne_Valeur(g, Z, c.bas, y));
        EXPECT_NEAR(y - g.y_zero, c.ligne_bas * demi, 1e-9);
        ASSERT_TRUE(Ligne_Valeur(g, Z, 0.0, y));
        EXPECT_NEAR(y, g.y_zero, 1e-9);
    }
    // Both thresholds 0: no scale, nothing placed, every point counted by sign.
    Graphe2DRecord g;
    Initialise_Graphe(g);
    g.seuil_bas = g.seuil_haut = 0;
    Echelle_Graphe(g, Z);
    double y = 0;
    EXPECT_FALSE(Ligne_Valeur(g, Z, 0.0, y));
    FeuilleTest slot;
    SheetRecord& f = *slot;
    f.NB_POINTS = 2;
    f.points[2].axes[0].offset_axe = 10;
    f.resultats[1] = 0.0;
    f.resultats[2] = 1.0;
    EXPECT_EQ(Place_Points(g, Z, f), 1);
    EXPECT_EQ(g.points[2][0], 0);
    EXPECT_EQ(g.points[2][1], 0);
}

TEST(Graphe2D, PointsPlacedCountedAndAbscissaKept) {
    Graphe2DRecord g;
    Initialise_Graphe(g);
    g.seuil_bas = -5;
    g.seuil_haut = 10;
    Echelle_Graphe(g, Z);
    FeuilleTest slot;
    SheetRecord& f = *slot;
    f.NB_POINTS = 4;
    // Before any positive abscissa: nothing placed, the count still made.
    f.resultats[1] = 10.0;     // equal to the high threshold: not counted
    f.resultats[2] = 10.0001;  // above
    f.resultats[3] = -5.0;     // equal to the low threshold
    f.resultats[4] = NAN;      // cannot be computed
    EXPECT_EQ(Place_Points(g, Z, f), 1);
    EXPECT_EQ(g.points[1][0], 0);
    for (int p = 1; p <= 4; ++p) f.points[p].axes[0].offset_axe = 10.0 * (p - 1);
    f.resultats[3] = -5.5;
    EXPECT_EQ(Place_Points(g, Z, f), 2);
    EXPECT_EQ(g.abscisse_max, 30);
    EXPECT_EQ(g.points[1][0], Z.gauche + 4);
    EXPECT_EQ(g.points[4][0], 0);  // NaN: no place
    EXPECT_EQ(g.points[3][0], Z.gauche + 4 + 473 * 20 / 30);
    EXPECT_EQ(g.points[1][1], Z.haut + 2 + 139 - 69);  // 139 * 10 / 20 truncated
    // The largest abscissa is kept when the sheet's points shrink.
    for (int p = 1; p <= 4; ++p) f.points[p].axes[0].offset_axe = p;
    Place_Points(g, Z, f);
    EXPECT_EQ(g.abscisse_max, 30);
}

TEST(Graphe2D, SegmentsClipped) {
    const int haut = Z.haut + 6, bas = Z.bas - 6;
    // Inside: drawn as is, the end not moved (it gets its cross).
    Segment s = Segment_Coupe(Z, 310, 200, 400, 250);
    EXPECT_TRUE(s.trace);
    EXPECT_FALSE(s.fin_deplacee);
    EXPECT_EQ(s.x2, 400);
    // Both ends above the top row: nothing.
    EXPECT_FALSE(Segment_Coupe(Z, 310, 50, 400, 60).trace);
    EXPECT_FALSE(Segment_Coupe(Z, 310, 400, 400, 420).trace);
    // The end beyond the bottom row comes back on it, on the line.
    s = Segment_Coupe(Z, 310, 200, 410, bas + 100);
    ASSERT_TRUE(s.trace);
    EXPECT_TRUE(s.fin_deplacee);
    EXPECT_EQ(s.y2, bas);
    EXPECT_EQ(s.x2, static_cast<int>(310 + 100.0 * (bas - 200) / (bas + 100 - 200)));
    // A point exactly on a row is moved onto it: no cross.
    s = Segment_Coupe(Z, 310, 200, 400, haut);
    EXPECT_TRUE(s.trace);
    EXPECT_TRUE(s.fin_deplacee);
    EXPECT_EQ(s.x2, 400);
    // Same x (vertical) beyond a row: clipped on that x; same y inside: drawn.
    s = Segment_Coupe(Z, 400, 200, 400, bas + 30);
    ASSERT_TRUE(s.trace);
    EXPECT_EQ(s.x2, 400);
    EXPECT_EQ(s.y2, bas);
    s = Segment_Coupe(Z, 310, 200, 400, 200);
    EXPECT_TRUE(s.trace);
    // An unplaced end: nothing.
    EXPECT_FALSE(Segment_Coupe(Z, 0, 0, 400, 200).trace);
}

// A point beyond switches the relay on; every point within switches it off;
// a point without result leaves the sheet unable to say "within": on, and
// shown as no result.
TEST(Graphe2D, RelayStateOfASheet) {
    struct Cas {
        double r1, r2;
        EtatRelais etat;
    };
    const Cas cas[] = {
        {0.5, -0.5, EtatRelais::Dans_Seuils},
        {2.5, 0.0, EtatRelais::Hors_Seuils},
        {NAN, 0.0, EtatRelais::Sans_Resultat},
        {NAN, NAN, EtatRelais::Sans_Resultat},
        {NAN, -3.0, EtatRelais::Hors_Seuils},
        {INFINITY, 0.0, EtatRelais::Hors_Seuils},
    };
    Graphe2DRecord g;
    Initialise_Graphe(g);
    g.seuil_bas = -1.0;
    g.seuil_haut = 2.0;
    for (const Cas& c : cas) {
        FeuilleTest f;
        f->NB_POINTS = 2;
        f->resultats[1] = c.r1;
        f->resultats[2] = c.r2;
        const EtatRelais e = Etat_Relais(Compte_Hors_Seuils(g, *f), *f);
        EXPECT_EQ(e, c.etat) << c.r1 << " " << c.r2;
        EXPECT_EQ(Sortie_Relais_Etat(e), c.etat == EtatRelais::Dans_Seuils ? 0 : 1);
    }
}

TEST(Graphe2D, RelayChannels) {
    EXPECT_TRUE(Voie_Relais_Valide(0));
    EXPECT_TRUE(Voie_Relais_Valide(47));
    EXPECT_FALSE(Voie_Relais_Valide(48));
    EXPECT_FALSE(Voie_Relais_Valide(-1));
}

}  // namespace
