// What the 3-D view computes before drawing: value range, colour map, colour
// of a value, units and graduations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fem/calcul3d.h"
#include "sheets/scene_3d_calcul.h"

namespace {

// Each vertex's third member holds the given value, so a facet carries its three values over the
// unit right triangle.
Facet Triangle(double a, double b, double c) {
    Facet f{};
    f.sommet[0] = {0, 0, a};
    f.sommet[1] = {1, 0, b};
    f.sommet[2] = {0, 1, c};
    return f;
}

TEST(Scene3D, ValueRangeOfTheFacets) {
    const Facet f[2] = {Triangle(0, 2.5, 5), Triangle(1, 4.9, 3)};
    // The values span 0 to 5, and the expected 15 matches that spread of 5 times the factor 3.
    PlageFacettes p = Plage_Facettes(f, 2, 3.0f);
    EXPECT_EQ(p.valeur_min, 0.0);
    EXPECT_EQ(p.valeur_max_entiere, 5);
    EXPECT_DOUBLE_EQ(p.plage_dilatee, 15.0);
    const Facet g[1] = {Triangle(-7.9, -3.2, -5)};
    p = Plage_Facettes(g, 1, 1.0f);
    EXPECT_EQ(p.valeur_max_entiere, -3);  // truncated toward zero
    // No facets: the starting bounds.
    p = Plage_Facettes(nullptr, 0, 1.0f);
    // With no facets the bounds stay at their starting values, and max stays at -1000000.
    EXPECT_EQ(p.valeur_max_entiere, -1000000);
    EXPECT_DOUBLE_EQ(p.plage_dilatee, 2000000.0);
}

TEST(Scene3D, ColourIndexHeldWithinTheMap) {
    // The flag starts true, so the expectation below proves the call clears it for an in-range
    // value.
    bool hors = true;
    // The expected indices fit 10 plus the truncated value: 5.7 gives 15 and 246.9 gives 256. Past
    // either end the index is held at 0 or 256 and the flag is set. A NaN in either argument also
    // gives 0.
    EXPECT_EQ(Indice_Couleur(0.0, 0.0, &hors), 10);
    EXPECT_FALSE(hors);
    EXPECT_EQ(Indice_Couleur(5.7, 0.0, &hors), 15);
    EXPECT_EQ(Indice_Couleur(246.9, 0.0, &hors), 256);
    EXPECT_FALSE(hors);
    EXPECT_EQ(Indice_Couleur(247.0, 0.0, &hors), 256);  // spread over 247: held
    EXPECT_TRUE(hors);
    EXPECT_EQ(Indice_Couleur(-11.0, 0.0, &hors), 0);
    EXPECT_TRUE(hors);
    EXPECT_EQ(Indice_Couleur(NAN, 0.0, &hors), 0);
    EXPECT_TRUE(hors);
    EXPECT_EQ(Indice_Couleur(1.0, NAN, &hors), 0);
    EXPECT_TRUE(hors);
}

TEST(Scene3D, RampsOfTheColourMap) {
    float p[TAILLE_PALETTE_3D][3] = {};
    Construit_Palette(p, 0, 5, 256);
    // Ramp 0 fills green as i / (n + 1): entry 3 with n = 5 gives 3/6.
    EXPECT_FLOAT_EQ(p[3][1], 3.0f / 6.0f);
    EXPECT_GT(p[10][1], 1.0f);   // shown as full green
    EXPECT_EQ(p[256][1], 0.0f);  // ramp 0 leaves entry 256
    Construit_Palette(p, 1, 0, 256);
    EXPECT_EQ(p[10][0], 1.0f);
    // With n = 0, ramp 1 still writes entry 10, with a green of 10.
    EXPECT_EQ(p[10][1], 10.0f);  // all equal values: yellow
    Construit_Palette(p, 2, 9, 256);
    EXPECT_FLOAT_EQ(p[4][1], 0.7f);
    EXPECT_FLOAT_EQ(p[4][2], 0.3f);
    // Ramp 4: thirds of 0..n, then the map ends at 256 whatever the range.
    float q[TAILLE_PALETTE_3D][3] = {};
    // With n = 30 the thirds fall at 10, 20 and 30, where the expected components change.
    Construit_Palette(q, 4, 30, 256);
    EXPECT_FLOAT_EQ(q[0][0], 148.0f / 255);
    EXPECT_FLOAT_EQ(q[10][1], 128.0f / 255);
    EXPECT_FLOAT_EQ(q[20][1], 1.0f);
    EXPECT_FLOAT_EQ(q[30][0], 1.0f);
    EXPECT_EQ(q[31][0], 0.0f);  // beyond n: untouched
    // The sentinel array sits right after the map, so any write past TAILLE_PALETTE_3D entries
    // would change one of its -1 values.
    struct Garde {
        float p[TAILLE_PALETTE_3D][3];
        float apres[8];
    } g{};
    for (float& v : g.apres) v = -1.0f;
    // A range of 100000 must still stop at entry 256, the last one checked below.
    Construit_Palette(g.p, 4, 100000, 256);
    for (float v : g.apres) EXPECT_EQ(v, -1.0f);
    EXPECT_FLOAT_EQ(g.p[256][1], 1.0f);
    for (int n : {0, 1, 2}) {
        // For n of 0, 1 and 2 a third of n truncates to 0, yet every component of the first four
        // entries must stay finite.
        Construit_Palette(q, 4, n, 256);  // no division by zero
        for (int i = 0; i <= 3; ++i) {
            for (float c : q[i]) EXPECT_TRUE(std::isfinite(c)) << n << " " << i;
        }
    }
    // Ramp 5 writes entry 256; an unknown ramp nothing.
    Construit_Palette(q, 5, 255, 256);
    EXPECT_EQ(q[256][0], 1.0f);
    q[7][0] = 0.25f;
    // Ramp 9 is not one the map knows, so entry 7 keeps the value set just before.
    Construit_Palette(q, 9, 10, 256);
    EXPECT_EQ(q[7][0], 0.25f);
}

TEST(Scene3D, Graduations) {
    int etiquette = 0;
    // An axis of 64 takes marks every 6 up to 60, and the label sits one step further, at 66.
    const std::vector<int> x = Graduations_Axe(64.0f, &etiquette);
    EXPECT_EQ(x, (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    EXPECT_EQ(etiquette, 66);
    // A height of 8 takes marks every 2, ends included; a zero or negative height gives none.
    EXPECT_EQ(Graduations_Verticales(8.0f), (std::vector<double>{0, 2, 4, 6, 8}));
    EXPECT_TRUE(Graduations_Verticales(0.0f).empty());
    EXPECT_TRUE(Graduations_Verticales(-3.0f).empty());
    EXPECT_FALSE(Graduations_Axe(5.0f, &etiquette).empty());  // ends on a short axis
}

TEST(Scene3D, PatchRoutines) {
    Carreau c;
    Carreau_Test(c);
    EXPECT_EQ(c[3][2][0], 30.0f);
    EXPECT_EQ(c[3][2][2], 20.0f);
    EXPECT_NEAR(c[3][0][1], 3 * std::sin(6 * 3.14159265358979 / 190), 1e-6);
    const float a[3] = {2, 0, 0}, b[3] = {0, 0, 3};
    float n[3];
    // The cross product of (2,0,0) and (0,0,3) is (0,-6,0), which normalises to (0,-1,0). Equal
    // edges give a zero product, and the first component is still 0.
    Normale_Triangle(a, b, n);
    EXPECT_FLOAT_EQ(n[0], 0.0f);
    EXPECT_FLOAT_EQ(n[1], -1.0f);
    EXPECT_FLOAT_EQ(n[2], 0.0f);
    Normale_Triangle(a, a, n);
    EXPECT_EQ(n[0], 0.0f);
    const float h[6] = {3, -2, 7.5f, 0, 1, 2};
    double mn = 0, mx = 0;
    // Over the 3 x 2 grid the minimum is -2 and the maximum 7.5, and the return is their
    // difference, 9.5.
    EXPECT_DOUBLE_EQ(Plage_Grille(h, 3, 2, &mn, &mx), 9.5);
    EXPECT_DOUBLE_EQ(mn, -2.0);
    EXPECT_DOUBLE_EQ(mx, 7.5);
}

}  // namespace
