// Reference processing against hand-computed cases, and the degenerate
// references that must come out as "cannot be computed" rather than numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "sheets/traitement_point.h"
#include "tests/sheets/capteurs_factices.h"

namespace {

class Traitement : public ::testing::Test {
protected:
    // Point p at (x, y, z); the value on every axis is the offset.
    void Point(int p, double x, double y, double z) {
        // Each axis's offset alone makes the point's value, because no term is set here.
        f->points[p].axes[0].offset_axe = x;
        f->points[p].axes[1].offset_axe = y;
        f->points[p].axes[2].offset_axe = z;
        // NB_POINTS rises to the highest point number placed, since points are numbered from 1.
        if (p > f->NB_POINTS) f->NB_POINTS = p;
    }
    // Tests call this after placing their points. Offsets edited later are still seen, as the
    // mean-plane test shows by moving point 5 and refitting.
    void Objets() { Cree_Objets_Points(*f, 0, capteurs); }
    Traitement_Point& Obj(int p) { return *f->points[p].traitement; }

    CapteursFactices capteurs;
    FeuilleTest f;
};

TEST(GaussJordan, SolvesAndReportsTheStepOfAZeroPivotTheFirstIncluded) {
    Systeme_Lineaire s{};
    s.a[0][0] = 2; s.a[0][1] = 1; s.b[0] = 5;
    s.a[1][0] = 1; s.a[1][1] = 3; s.b[1] = 10;
    // The system 2x + y = 5, x + 3y = 10 solves to x = 1, y = 3, left in b.
    ASSERT_EQ(Resolution_Gauss_Jordan(&s, 2), 0);
    EXPECT_NEAR(s.b[0], 1.0, 1e-12);
    EXPECT_NEAR(s.b[1], 3.0, 1e-12);

    Systeme_Lineaire premier{};
    premier.a[0][0] = 0; premier.a[0][1] = 1;
    premier.a[1][0] = 1; premier.a[1][1] = 1;
    // The zero at a[0][0] stops the first step, which is reported as -1.
    EXPECT_EQ(Resolution_Gauss_Jordan(&premier, 2), -1);

    Systeme_Lineaire second{};
    second.a[0][0] = 1; second.a[0][1] = 2;
    second.a[1][0] = 2; second.a[1][1] = 4;
    // Row 2 minus twice row 1 is all zero, so the second pivot is 0 and the result is -2.
    EXPECT_EQ(Resolution_Gauss_Jordan(&second, 2), -2);

    // Rounding leaves a pivot of about 1e-17 on this singular system.
    Systeme_Lineaire arrondi{};
    arrondi.a[0][0] = 0.1; arrondi.a[0][1] = 0.3;
    arrondi.a[1][0] = 0.7; arrondi.a[1][1] = 2.1;
    // Here 2.1 - 7 * 0.3 leaves a pivot of about 1e-17, which must count as zero.
    EXPECT_EQ(Resolution_Gauss_Jordan(&arrondi, 2), -2);
}

TEST(GaussJordan, RowOrdersAreTriedInTheirOrder) {
    int ordre[3] = {0, 1, 2};
    // Order number 4 maps to rows 1, 2, 0. Order 7 also starts with row 1.
    Choix_Permutation(ordre, 4);
    EXPECT_EQ(ordre[0], 1);
    EXPECT_EQ(ordre[1], 2);
    EXPECT_EQ(ordre[2], 0);
    Choix_Permutation(ordre, 7);
    EXPECT_EQ(ordre[0], 1);

    Systeme_Lineaire s{};
    const double lignes[3][3] = {{0, 0, 1}, {10, 0, 1}, {0, 10, 1}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s.a[i][j] = lignes[i][j];
        s.b[i] = i;
    }
    // Row 0 has a zero diagonal, and order 4 is the first in the sequence whose diagonal is 10,
    // 10, 1.
    ASSERT_EQ(Ordonne_Pivots(&s), 0);
    // Order 4: rows 1, 2, 0.
    EXPECT_EQ(s.a[0][0], 10);
    EXPECT_EQ(s.a[1][1], 10);
    EXPECT_EQ(s.a[2][2], 1);
    EXPECT_EQ(s.b[0], 1);
    EXPECT_EQ(s.b[2], 0);

    Systeme_Lineaire nul{};
    // An all-zero system has no order with non-zero pivots, so -1 is returned.
    EXPECT_EQ(Ordonne_Pivots(&nul), -1);
}

TEST_F(Traitement, ReferenceLineThroughAbscissae0And10) {
    f->AXE_CALCUL = 2;
    Point(1, 0, 0, 1);
    Point(2, 10, 0, 3);
    Point(3, 5, 0, 2.5);
    Objets();
    // The line through (0, 1) and (10, 3) has slope 0.2 and origin 1. At abscissa 5 it gives 2,
    // and point 3 at 2.5 lies 0.5 above. The two reference points lie on it exactly.
    EXPECT_NEAR(Obj(3).Ecart_Droite_Reference(0, 1, 2, 2, 0), 0.5, 1e-12);
    EXPECT_NEAR(f->pente_droite, 0.2, 1e-12);
    EXPECT_NEAR(f->origine_droite, 1.0, 1e-12);
    EXPECT_NEAR(Obj(1).Ecart_Droite_Reference(0, 1, 2, 2, 0), 0.0, 1e-12);
    EXPECT_NEAR(Obj(2).Ecart_Droite_Reference(0, 1, 2, 2, 0), 0.0, 1e-12);
    // Relative to initial values 1, 1 and 1: the line goes through 0 and 2.
    for (int p = 1; p <= 3; ++p) f->PREMIERE_VALEUR[p] = 1.0;
    // Minus their initial value of 1, the values are 0, 2 and 1.5. The line then gives 1 at
    // abscissa 5, which again leaves 0.5.
    EXPECT_NEAR(Obj(3).Ecart_Droite_Reference(1, 1, 2, 2, 0), 0.5, 1e-12);
    EXPECT_NEAR(f->origine_droite, 0.0, 1e-12);
}

TEST_F(Traitement, ALineThroughTwoPointsOfOneAbscissaCannotBeComputed) {
    Point(1, 4, 0, 1);
    Point(2, 4, 9, 3);
    Point(3, 5, 0, 2.5);
    f->AXE_CALCUL = 2;
    Objets();
    // Points 1 and 2 share abscissa 4, so the slope would need a division by zero.
    EXPECT_FALSE(Valeur_Valide(Obj(3).Ecart_Droite_Reference(0, 1, 2, 2, 0)));
    // Point 1 given as both references makes the same degenerate line.
    EXPECT_FALSE(Valeur_Valide(Obj(1).Ecart_Droite_Reference(0, 1, 1, 2, 0)));
    EXPECT_FALSE(Valeur_Valide(f->pente_droite));
    // A reference point the sheet does not have neither.
    EXPECT_FALSE(Valeur_Valide(Obj(1).Ecart_Droite_Reference(0, 1, 4, 2, 0)));
}

TEST_F(Traitement, PlaneThroughThreePointsWhoseFirstRowNeedsAnotherOrder) {
    // Z = 0.2 X - 0.2 Y + 1, that is a = -0.2, b = 0.2, c = -1.
    f->AXE_CALCUL = 2;
    Point(1, 0, 0, 1);
    Point(2, 10, 0, 3);
    Point(3, 0, 10, -1);
    Point(4, 5, 5, 2);
    Objets();
    double plan[4];
    // The result fits a.X + b.Y + Z + c = 0 with the Z coefficient fixed at 1. For example, -0.2X
    // + 0.2Y + Z - 1 = 0 is Z = 0.2X - 0.2Y + 1. Point 1's row (0, 0, 1) has a zero first
    // diagonal, so the rows must be reordered.
    Obj(1).Plan_Reference(plan, 1, 2, 3, 0);
    EXPECT_NEAR(plan[0], -0.2, 1e-12);
    EXPECT_NEAR(plan[1], 0.2, 1e-12);
    EXPECT_EQ(plan[2], 1.0);
    EXPECT_NEAR(plan[3], -1.0, 1e-12);
    for (int p = 1; p <= 3; ++p) EXPECT_NEAR(Obj(p).Ecart_Plan_Reference(plan, 0), 0.0, 1e-12) << p;
    // The plane is at 1 above (5, 5); the point at 2.
    EXPECT_NEAR(Obj(4).Ecart_Plan_Reference(plan, 0), 1.0, 1e-12);
}

TEST_F(Traitement, PlaneThroughPointsAlignedWithTheOriginIsStillFound) {
    // Rows (1,1,1) and (2,2,1) come first with non-zero diagonals, and the
    // elimination in that order meets a zero pivot; the plane exists.
    f->AXE_CALCUL = 2;
    // The points (1,1), (2,2) and (0,1) are not collinear in X-Y, so a plane exists even though
    // rows 1 and 2 are proportional in their first two columns.
    Point(1, 1, 1, 4);
    Point(2, 2, 2, 7);
    Point(3, 0, 1, 0);
    Objets();
    double plan[4];
    Obj(1).Plan_Reference(plan, 1, 2, 3, 0);
    ASSERT_TRUE(Valeur_Valide(plan[0]) && Valeur_Valide(plan[1]) && Valeur_Valide(plan[3]));
    for (int p = 1; p <= 3; ++p) EXPECT_NEAR(Obj(p).Ecart_Plan_Reference(plan, 0), 0.0, 1e-12) << p;
}

TEST_F(Traitement, CoincidentOrCollinearPlanePointsCannotBeComputed) {
    struct Cas {
        const char* quoi;
        double points[3][2];
    };
    // Each case has three points whose X-Y positions admit no unique plane, with Z = 1, 2, 3. The
    // rounding case checks that near-zero pivots are caught too.
    const Cas cas[] = {
        {"coincident", {{1, 2}, {1, 2}, {5, 0}}},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}},
        {"collinear with rounding", {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}}},
        {"on one axis", {{0, 0}, {3, 0}, {7, 0}}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        // A fresh sheet for each case keeps one case's points from leaking into the next.
        FeuilleTest g;
        g->AXE_CALCUL = 2;
        g->NB_POINTS = 3;
        for (int p = 1; p <= 3; ++p) {
            g->points[p].axes[0].offset_axe = k.points[p - 1][0];
            g->points[p].axes[1].offset_axe = k.points[p - 1][1];
            g->points[p].axes[2].offset_axe = p;
        }
        Cree_Objets_Points(*g, 0, capteurs);
        double plan[4];
        g->points[1].traitement->Plan_Reference(plan, 1, 2, 3, 0);
        EXPECT_FALSE(Valeur_Valide(plan[0]));
        // The coefficient of the computed axis stays 1 even when the others are invalid.
        EXPECT_EQ(plan[2], 1.0);
        EXPECT_FALSE(Valeur_Valide(g->points[2].traitement->Ecart_Plan_Reference(plan, 0)));
        // Nor is a mean plane through them.
        g->points[1].traitement->Plan_Moyen(plan, 0);
        EXPECT_FALSE(Valeur_Valide(plan[0]));
    }
}

TEST_F(Traitement, MeanPlaneThroughPointsOfOnePlaneLeavesNoResidual) {
    // X axis of computation: a.Y + b.Z + X + c = 0 with X = 2Y - Z + 3.
    f->AXE_CALCUL = 0;
    const double yz[5][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 3}, {-1, 4}};
    // With X computed, the plane reads a.Y + b.Z + X + c = 0. X = 2Y - Z + 3 gives a = -2, b = 1
    // and c = -3.
    for (int p = 1; p <= 5; ++p) Point(p, 2 * yz[p - 1][0] - yz[p - 1][1] + 3, yz[p - 1][0], yz[p - 1][1]);
    Objets();
    double plan[4];
    Obj(1).Plan_Moyen(plan, 0);
    EXPECT_NEAR(plan[0], -2.0, 1e-9);
    EXPECT_NEAR(plan[1], 1.0, 1e-9);
    EXPECT_EQ(plan[2], 1.0);
    EXPECT_NEAR(plan[3], -3.0, 1e-9);
    for (int p = 1; p <= 5; ++p) EXPECT_NEAR(Obj(p).Ecart_Plan_Moyen(plan, 0), 0.0, 1e-9) << p;
    // One point 0.5 above the others' plane: residuals of a least-squares fit.
    f->points[5].axes[0].offset_axe += 0.5;
    Obj(1).Plan_Moyen(plan, 0);
    double somme = 0.0;
    // The fit includes a constant term, so least-squares residuals sum to zero even with point 5
    // lifted by 0.5.
    for (int p = 1; p <= 5; ++p) somme += Obj(p).Ecart_Plan_Moyen(plan, 0);
    EXPECT_NEAR(somme, 0.0, 1e-9);
}

TEST_F(Traitement, InitialValueReferencePointAndMean) {
    f->AXE_CALCUL = 1;
    const int s = capteurs.Ajoute(1, "HLS01", "SN-1", 2.0);
    Point(1, 0, 1.0, 0);
    Point(2, 0, 4.0, 0);
    Point(3, 0, 10.0, 0);
    // The expectations fit a point value of offset minus the sensor's reading: 4 - 2 = 2, and
    // after the reading changes to 3, 4 - 3 = 1.
    f->points[2].axes[1].termes[1] = SensorTerm{1, 1, s, -1, "HLS01", "SN-1"};
    f->PREMIERE_VALEUR[1] = 1.0;
    f->PREMIERE_VALEUR[2] = 2.0;
    f->PREMIERE_VALEUR[3] = 7.0;
    Objets();
    // V = 1, 2, 10.
    EXPECT_EQ(Obj(2).Ecart_Valeur_Initiale(1), 0.0);
    // Point 3: 10 - 7 = 3. Relative to point 1, mode 0 gives 10 - 1 = 9 and mode 1 gives (10 - 7)
    // - (1 - 1) = 3.
    EXPECT_EQ(Obj(3).Ecart_Valeur_Initiale(1), 3.0);
    EXPECT_EQ(Obj(3).Ecart_Point_Reference(0, 1, 1), 9.0);
    EXPECT_EQ(Obj(1).Ecart_Point_Reference(0, 1, 1), 0.0);
    EXPECT_EQ(Obj(1).Ecart_Point_Reference(1, 1, 1), 0.0);
    EXPECT_EQ(Obj(3).Ecart_Point_Reference(1, 1, 1), 3.0);

    f->NB_POINTS_MOYENNE = 2;
    f->points_moyenne[1] = 1;
    f->points_moyenne[3] = 1;
    // Points 1 and 3 are flagged: (1 + 10) / 2 = 5.5, with initial values (1 + 7) / 2 = 4. Point 2
    // then lies 2 - 5.5 = -3.5 from the mean. Point 3 lies (10 - 7) - (5.5 - 4) = 1.5 from it.
    EXPECT_EQ(Obj(1).Moyenne(1), 5.5);
    EXPECT_EQ(Obj(1).Moyenne_Init(1), 4.0);
    EXPECT_EQ(Obj(2).Ecart_Moyenne(5.5, 1), -3.5);
    EXPECT_EQ(Obj(3).Ecart_Moyenne_Init(5.5, 4.0, 1), 1.5);
    // The sensor moves: only its point follows.
    capteurs.Valeur(1, s, 3.0);
    EXPECT_EQ(Obj(2).Ecart_Valeur_Initiale(1), -1.0);

    f->NB_POINTS_MOYENNE = 0;
    // With no points flagged the mean would divide by zero, so it must come out invalid.
    EXPECT_FALSE(Valeur_Valide(Obj(1).Moyenne(1)));
}

TEST_F(Traitement, ATermWhoseSensorIsGoneGivesNoNumber) {
    Point(1, 0, 0, 1);
    // The term names sensor 3, which the fake sensor set does not have.
    f->points[1].axes[2].termes[1] = SensorTerm{1, 1, 3, 1, "", "SN"};
    EXPECT_FALSE(Valeur_Valide(Valeur_Point(*f, 1, 2, capteurs)));
    // Axis 0 has no term and a zero offset, so its value is the number 0.
    EXPECT_EQ(Valeur_Point(*f, 1, 0, capteurs), 0.0);
    // Point 40 lies beyond NB_POINTS, and axis 3 is outside 0..2; both give no number.
    EXPECT_FALSE(Valeur_Valide(Valeur_Point(*f, 40, 0, capteurs)));
    EXPECT_FALSE(Valeur_Valide(Valeur_Point(*f, 1, 3, capteurs)));
}

}  // namespace
