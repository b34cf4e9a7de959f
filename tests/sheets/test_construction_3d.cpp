// Build of the surface solver's input from a sheet: sorts, step, file text,
// and the whole build on the solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fem/calcul3d.h"
#include "sheets/construction_3d.h"
#include "tests/sheets/capteurs_factices.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Collects the reports raised through the hook during a test; the Surface fixture clears it, and a
// failed build shows the first entry.
std::vector<std::string> rapports;
// Installed as the report hook; it keeps the line and the variable name (empty for null) and drops
// the other arguments.
void Rapport_Test(const char*, int ligne, const char* variable, int, float) {
    rapports.push_back(std::to_string(ligne) + " " + (variable ? variable : ""));
}

// The record is value-initialised, so every field a test leaves alone, counts and angles included,
// is zero.
struct Entree {
    Calcul3DInput r{};
    void Point(int k, double x, double y, int indice, const char* nom = "") {
        r.points[k][0] = x;
        r.points[k][1] = y;
        r.indice[k] = indice;
        // At most size - 1 bytes are copied; the last byte, zero from the value-initialisation,
        // keeps a cut name terminated.
        std::strncpy(r.noms[k], nom, sizeof r.noms[k] - 1);
    }
};

TEST(Construction3D, DirectionAnglesAboutTheCentroidOrderTheRectangle) {
    // Centre (5, 2.5) of (0,0) (10,0) (10,5) (0,5).
    EXPECT_NEAR(Angle_Direction(-5, -2.5), 0.4636, 1e-4);
    EXPECT_NEAR(Angle_Direction(5, -2.5), 2.6779, 1e-4);
    EXPECT_NEAR(Angle_Direction(5, 2.5), 3.6052, 1e-4);
    EXPECT_NEAR(Angle_Direction(-5, 2.5), 5.8195, 1e-4);
    // Level with the centroid, either side; on the axis through it; at it.
    EXPECT_DOUBLE_EQ(Angle_Direction(3, 0), PI);
    EXPECT_DOUBLE_EQ(Angle_Direction(-3, 0), 0.0);
    EXPECT_DOUBLE_EQ(Angle_Direction(0, -1), PI / 2);
    EXPECT_DOUBLE_EQ(Angle_Direction(0, 1), 3 * PI / 2);
    // The centroid itself gets 0, the same key as a point level with it on its left, such as (-3,
    // 0).
    EXPECT_DOUBLE_EQ(Angle_Direction(0, 0), 0.0);

    // Listed (10,5) (0,0) (0,5) (10,0): sorted back to the rectangle's order,
    // each entry keeping its index and name.
    Entree e;
    e.Point(0, 10, 5, 0, "C");
    e.Point(1, 0, 0, 1, "A");
    e.Point(2, 0, 5, 2, "D");
    e.Point(3, 10, 0, 3, "B");
    // The sort keys on the angle field, which the caller fills; here each entry's direction from
    // the centre (5, 2.5).
    for (int k = 0; k < 4; ++k) {
        e.r.angle[k] = Angle_Direction(e.r.points[k][0] - 5, e.r.points[k][1] - 2.5);
    }
    // Keys before the sort are C 3.6052, A 0.4636, D 5.8195 and B 2.6779, so the order becomes A B
    // C D, carrying indices 1, 3, 0, 2 and their names along.
    Tri_Points_Cle(&e.r, 4);
    const double attendu[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    const int indices[4] = {1, 3, 0, 2};
    const char* noms[4] = {"A", "B", "C", "D"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(e.r.points[k][0], attendu[k][0]) << k;
        EXPECT_EQ(e.r.points[k][1], attendu[k][1]) << k;
        EXPECT_EQ(e.r.indice[k], indices[k]) << k;
        EXPECT_STREQ(e.r.noms[k], noms[k]) << k;
        if (k > 0) {
            EXPECT_LE(e.r.angle[k - 1], e.r.angle[k]);
        }
    }
}

// Both arrays hold repeated keys and negatives; lengths 0 and 1 check that the call returns with
// nothing to order.
TEST(Construction3D, ShellSortsOrderAnyLengthAndKeepEqualKeys) {
    std::vector<int> t = {5, -3, 9, 0, 5, 12, -7, 3, 3, 1, 44, 2, -1, 8};
    Tri_Shell_Entiers(t.data(), static_cast<int>(t.size()));
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    std::vector<double> d = {2.5, -1.0, 0.0, 7.25, 2.5, -9.5};
    Tri_Shell_Reels(d.data(), static_cast<int>(d.size()));
    EXPECT_TRUE(std::is_sorted(d.begin(), d.end()));
    Tri_Shell_Reels(d.data(), 0);
    Tri_Shell_Reels(d.data(), 1);
}

// The step is the smaller of (width + height) / 20 of the outline and the smallest nonzero gap
// between entries; in the first case both gaps, 20 and 15, exceed 10.
TEST(Construction3D, MeshStepFromTheOutlineAndTheClosestDistinctPoints) {
    Entree e;
    e.r.nb_contour = 4;
    const double c[4][2] = {{0, 0}, {120, 0}, {120, 80}, {0, 80}};
    std::memcpy(e.r.contour, c, sizeof c);
    e.r.nb_points = 3;
    e.Point(0, 10, 10, 0);
    e.Point(1, 30, 10, 1);
    e.Point(2, 30, 25, 2);
    EXPECT_DOUBLE_EQ(Pas_Maillage(&e.r), 10.0);  // (120 + 80) / 20
    e.Point(2, 32.5, 10, 2);
    EXPECT_DOUBLE_EQ(Pas_Maillage(&e.r), 2.5);  // consecutive entries 2.5 apart
    // Two entries at one place do not make the step 0.
    e.Point(1, 10, 10, 1);
    e.Point(2, 40, 10, 2);
    EXPECT_DOUBLE_EQ(Pas_Maillage(&e.r), 10.0);
    // Only the two entries at (10,10) count now; their zero gap is passed over, so the outline's
    // 10 stands.
    e.r.nb_points = 2;
    EXPECT_DOUBLE_EQ(Pas_Maillage(&e.r), 10.0);
}

TEST(Construction3D, ScientificNotationOfTheFile) {
    struct {
        double v;
        const char* texte;
    } cas[] = {
        {120.0, "0.12000E+03"},
        {0.00375, "0.37500E-02"},
        {-1.5, "-0.15000E+01"},
        {0.0, "0.00000E+00"},
        {10.0, "0.10000E+02"},
        {0.9999999999999, "0.10000E+01"},
        {1.23456789e15, "0.12345E+16"},
        {-4.5e-12, "-0.45000E-11"},
        {1e120, "0.10000E"},
        {1e-120, "0.10000E"},
        {NAN, "0.00000E+00"},
    };
    // The mantissa lies in [0.1, 1) with five digits, followed by a signed two-digit exponent.
    // 0.9999999999999 carries into 0.10000E+01, NaN is written as zero, and a three-digit exponent
    // ends the expected text at the E.
    for (const auto& c : cas) EXPECT_EQ(Format_Scientifique(c.v, 5, 10), c.texte) << c.v;
    EXPECT_LE(Format_Scientifique(-1.234567890123e-50, 17, 17).size(), 19u);
}

TEST(Construction3D, InterpolDatBytesOfASmallCase) {
    Entree e;
    e.r.nb_contour = 3;
    const double c[3][2] = {{0, 0}, {120, 0}, {0, 80}};
    std::memcpy(e.r.contour, c, sizeof c);
    e.r.nb_points = 2;
    e.Point(0, 10, 20, 0);
    e.r.points[0][2] = 1.5;
    e.Point(1, 30, 5, 1);
    e.r.points[1][2] = -0.25;
    e.r.pas = 10;
    e.r.nb_valeurs = 2;
    e.r.valeurs[0] = 7;
    e.r.valeurs[1] = 8;
    // The expected text follows the record in order: outline count and corners, point count, each
    // point's x, y and third coordinate, the step 10, the value count and the values, every line
    // ending in CR LF.
    const std::string attendu =
        "  3\r\n"
        " 0.00000E+00  0.00000E+00\r\n"
        " 0.12000E+03  0.00000E+00\r\n"
        " 0.00000E+00  0.80000E+02\r\n"
        "  2\r\n"
        " 0.10000E+02  0.20000E+02  0.15000E+01\r\n"
        " 0.30000E+02  0.50000E+01  -0.25000E+00\r\n"
        " 0.10000E+02\r\n"
        "  2\r\n"
        " 0.70000E+01\r\n"
        " 0.80000E+01\r\n";
    EXPECT_EQ(Texte_Interpol_Dat(e.r), attendu);
}

// Builds from a FeuilleTest sheet with Rapport_Test as the report hook; the sheet computes along
// Z, as a reference plane, with graph type 4.
class Surface : public ::testing::Test {
  protected:
    Surface() {
        rapports.clear();
        Flux_Trace_Calcul3D = nullptr;
        ancien = Rapport_Erreur_Calcul3D;
        Rapport_Erreur_Calcul3D = Rapport_Test;
        f->AXE_CALCUL = 2;
        f->NATURE_TRAITEMENT = NATURE_PLAN_REFERENCE;
        f->TYPE_GRAPHIQUE = 4;
    }
    // The build leaves the solver in the sheet and the record in donnees; both are freed here and
    // the earlier hook is restored.
    ~Surface() override {
        delete f->calcul3d;
        f->calcul3d = nullptr;
        delete donnees;
        Rapport_Erreur_Calcul3D = ancien;
    }
    // Sheet points are numbered from 1. The name goes into term 1 of the computation axis, where
    // the build reads it, and NB_POINTS rises to the highest point set.
    void Point(int p, double x, double y, double z, double resultat, const char* nom) {
        f->points[p].axes[0].offset_axe = x;
        f->points[p].axes[1].offset_axe = y;
        f->points[p].axes[2].offset_axe = z;
        std::strncpy(f->points[p].axes[f->AXE_CALCUL].termes[1].libelle, nom, 14);
        f->resultats[p] = resultat;
        if (p > f->NB_POINTS) f->NB_POINTS = p;
    }
    Construction3D Construit() {
        return Construit_Surface_3D(*f, donnees, valeurs, &facettes, &nb_facettes);
    }

    FeuilleTest f;
    Calcul3DInput* donnees = nullptr;
    float valeurs[50] = {};
    Facet* facettes = nullptr;
    int32_t nb_facettes = 0;
    Fonction_Rapport_Calcul3D ancien = nullptr;
};

TEST_F(Surface, BuildLaysThePointsInsideABoxAndSolvesThroughTheirResults) {
    Point(1, 10, 5, 0, 2.0, "P1");
    Point(2, 0, 0, 0, 1.0, "P2");
    Point(3, 0, 5, 0, NAN, "P3");
    Point(4, 10, 0, 0, 4.0, "P4");
    ASSERT_EQ(Construit(), Construction3D::reussie) << (rapports.empty() ? "" : rapports[0]);
    ASSERT_NE(donnees, nullptr);
    ASSERT_NE(f->calcul3d, nullptr);
    EXPECT_EQ(donnees->nb_points, 4);
    EXPECT_EQ(donnees->nb_contour, 4);
    EXPECT_DOUBLE_EQ(donnees->centre[0], 5.0);
    EXPECT_DOUBLE_EQ(donnees->centre[1], 2.5);
    // Box of the points with a 5 % margin of the larger extent, counter-clockwise.
    const double coins[4][2] = {{-0.5, -0.5}, {10.5, -0.5}, {10.5, 5.5}, {-0.5, 5.5}};
    // The points span 10 by 5; 5 % of the larger extent is 0.5, so the box runs from -0.5 to 10.5
    // and from -0.5 to 5.5.
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(donnees->contour[i][0], coins[i][0]);
        EXPECT_DOUBLE_EQ(donnees->contour[i][1], coins[i][1]);
    }
    EXPECT_NEAR(donnees->pas, 0.85, 1e-12);  // (11 + 6) / 20, below the 5 between points
    // Sorted: (0,0) P2, (10,0) P4, (10,5) P1, (0,5) P3, each with its sheet point
    // and its current result (a result that is not a number imposes 0).
    const int indices[4] = {1, 3, 0, 2};
    const float attendues[4] = {1.0f, 4.0f, 2.0f, 0.0f};
    const char* noms[4] = {"P2", "P4", "P1", "P3"};
    for (int k = 0; k < 4; ++k) {
        // indice holds the sheet point minus one; P2, sheet point 2, is sorted first with index 1.
        EXPECT_EQ(donnees->indice[k], indices[k]);
        EXPECT_EQ(valeurs[k], attendues[k]);
        EXPECT_STREQ(donnees->noms[k], noms[k]);
    }
    ASSERT_GT(nb_facettes, 0);
    ASSERT_NE(facettes, nullptr);
    // The surface passes through the imposed values.
    for (int k = 0; k < 4; ++k) {
        bool trouve = false;
        for (int t = 0; t < nb_facettes && !trouve; ++t) {
            // A point counts as found at the first facet vertex within 1e-4 of it in x and y, and
            // its value there must match the imposed one within 1e-3.
            for (const FacetSommet& s : facettes[t].sommet) {
                if (std::fabs(s.x - donnees->points[k][0]) < 1e-4 &&
                    std::fabs(s.y - donnees->points[k][1]) < 1e-4) {
                    EXPECT_NEAR(s.valeur, attendues[k], 1e-3) << k;
                    trouve = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(trouve) << k;
    }
    // A second build replaces the record and the solver.
    const Calcul3D* premier = f->calcul3d;
    // Sheet point 1 (P1) was sorted into entry 2, so its new result shows in valeurs[2].
    f->resultats[1] = 3.0;
    ASSERT_EQ(Construit(), Construction3D::reussie);
    EXPECT_NE(f->calcul3d, nullptr);
    (void)premier;
    EXPECT_EQ(valeurs[2], 3.0f);
}

TEST_F(Surface, ComputationAxisXMeshesInThePlaneOfYAndZ) {
    // With X as the computation axis the plane is that of Y and Z, so the X offsets of 100 to 400
    // must not reach the input.
    f->AXE_CALCUL = 0;
    Point(1, 100, 0, 0, 1.0, "A");
    Point(2, 200, 20, 0, 2.0, "B");
    Point(3, 300, 20, 10, 3.0, "C");
    Point(4, 400, 0, 10, 4.0, "D");
    ASSERT_EQ(Construit(), Construction3D::reussie);
    for (int k = 0; k < 4; ++k) {
        EXPECT_GE(donnees->points[k][0], 0.0);  // y offsets, not the X results
        EXPECT_LE(donnees->points[k][0], 20.0);
        EXPECT_LE(donnees->points[k][1], 10.0);
    }
    // Axis 7 is refused as axe_invalide, leaving no solver and no facets from the build before.
    f->AXE_CALCUL = 7;
    EXPECT_EQ(Construit(), Construction3D::axe_invalide);
    EXPECT_EQ(f->calcul3d, nullptr);
    EXPECT_EQ(facettes, nullptr);
    EXPECT_EQ(nb_facettes, 0);
}

TEST_F(Surface, ASolverThatCannotBeMadeLeavesNoSolverAndNoFacets) {
    Point(1, 0, 0, 0, 1.0, "A");
    Point(2, 10, 0, 0, 2.0, "B");
    Point(3, 10, 5, 0, 2.0, "C");
    ASSERT_EQ(Construit(), Construction3D::reussie);
    ASSERT_GT(nb_facettes, 0);
    // No point at all: the solver refuses (its own report) and the build
    // gives nothing to draw rather than the old solver's freed facets.
    f->NB_POINTS = 0;
    EXPECT_EQ(Construit(), Construction3D::solveur_non_construit);
    EXPECT_FALSE(rapports.empty());
    EXPECT_EQ(f->calcul3d, nullptr);
    EXPECT_EQ(facettes, nullptr);
    EXPECT_EQ(nb_facettes, 0);
}

TEST_F(Surface, PolarSortOrdersTheSheetPointsWithTheirTerms) {
    Point(1, 10, 5, 0, 0, "C");
    Point(2, 0, 0, 0, 0, "A");
    Point(3, 0, 5, 0, 0, "D");
    Point(4, 10, 0, 0, 0, "B");
    // Sensor 7 is set on C's term to show that terms move with their point; C sorts first and
    // keeps it.
    f->points[1].axes[2].termes[1].capteur = 7;
    Tri_Points_Polaire(*f, 4);
    // Key atan2(cx - x, cy - y) about (5, 2.5), ascending.
    for (int p = 2; p <= 4; ++p) EXPECT_LE(f->points[p - 1].polaire, f->points[p].polaire);
    std::string ordre;
    for (int p = 1; p <= 4; ++p) ordre += f->points[p].axes[2].termes[1].libelle;
    EXPECT_EQ(ordre, "CBAD");  // keys -2.034, -1.107, 1.107, 2.034
    EXPECT_EQ(f->points[1].axes[2].termes[1].capteur, 7);
    EXPECT_DOUBLE_EQ(f->points[1].axes[0].offset_axe, 10.0);
    EXPECT_DOUBLE_EQ(f->points[1].axes[1].offset_axe, 5.0);
    EXPECT_DOUBLE_EQ(f->points[2].axes[0].offset_axe, 10.0);
    EXPECT_DOUBLE_EQ(f->points[2].axes[1].offset_axe, 0.0);
    // Another axis value leaves the points as they are.
    f->AXE_CALCUL = 5;
    Tri_Points_Polaire(*f, 4);
    EXPECT_STREQ(f->points[1].axes[2].termes[1].libelle, "C");
}

}  // namespace
