// The plate triangle: symmetry, rigid modes and constant-curvature energies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fem/calcul3d.h"

namespace {

struct Forme {
    const char *nom;
    float x[3];
    float y[3];
};

const Forme FORMES[] = {
    {"rectangle", {0, 1, 0}, {0, 0, 1}},
    {"equilateral", {0, 2, 1}, {0, 0, 1.7320508f}},
    {"obtus", {0, 10, 7}, {0, 0, 1.5f}},
    {"decale", {103.5f, 112, 104.25f}, {41, 44.5f, 52}},
    {"petit", {0.01f, 0.03f, 0.015f}, {0.02f, 0.021f, 0.04f}},
};

constexpr float E = 1.0f, NU = 0.25f, H = 1.0f;
// Plate rigidity E h^3 / (12 (1 - nu^2)) with E = h = 1, so 1 / 11.25, about 0.08889.
const double D = 1.0 / (12.0 * (1.0 - 0.25 * 0.25));

double Aire(const Forme &f)
{
    const double x[3] = {f.x[0], f.x[1], f.x[2]}, y[3] = {f.y[0], f.y[1], f.y[2]};
    // Signed area: every shape in FORMES is listed counterclockwise, so it is positive, e.g. 0.5
    // for the rectangle and 7.5 for the obtuse one.
    return 0.5 * ((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
}

// Nodal values of a field w with theta_x = dw/dy and theta_y = -dw/dx.
using Champ = std::function<void(double x, double y, double out[3])>;

// Fields are taken about the first vertex: far from the origin, x^2/2 would
// add a large rigid part whose cancellation costs digits.
void Vecteur(const Forme &f, const Champ &champ, double u[9])
{
    for (int s = 0; s < 3; ++s)
        champ(double(f.x[s]) - f.x[0], double(f.y[s]) - f.y[0], u + 3 * s);
}

double Energie(const double ke[9][9], const double u[9])
{
    double e = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) e += u[i] * ke[i][j] * u[j];
    return 0.5 * e;
}

double Norme(const double ke[9][9])
{
    double m = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) m = std::fmax(m, std::fabs(ke[i][j]));
    return m;
}

class ElementDKT : public ::testing::TestWithParam<Forme> {};

TEST_P(ElementDKT, EstSymetrique)
{
    const Forme &f = GetParam();
    double ke[9][9];
    Rigidite_DKT_Triangle(f.x, f.y, H, E, NU, ke);
    const double n = Norme(ke);
    ASSERT_GT(n, 0.0);
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_EQ(ke[i][j], ke[j][i]) << i << "," << j;
}

TEST_P(ElementDKT, ModesRigidesSansEffort)
{
    const Forme &f = GetParam();
    double ke[9][9];
    Rigidite_DKT_Triangle(f.x, f.y, H, E, NU, ke);
    // Rigid modes: w = 1, the tilt w = x with theta_y = -1, and the tilt w = y with theta_x = 1.
    const Champ modes[] = {
        [](double, double, double o[3]) { o[0] = 1; o[1] = 0; o[2] = 0; },
        [](double x, double, double o[3]) { o[0] = x; o[1] = 0; o[2] = -1; },
        [](double, double y, double o[3]) { o[0] = y; o[1] = 1; o[2] = 0; },
    };
    for (const Champ &m : modes) {
        double u[9];
        Vecteur(f, m, u);
        double norme_u = 0;
        for (double v : u) norme_u = std::fmax(norme_u, std::fabs(v));
        for (int i = 0; i < 9; ++i) {
            double force = 0;
            for (int j = 0; j < 9; ++j) force += ke[i][j] * u[j];
            // The tolerance scales with the largest stiffness term and nodal value, so one bound
            // fits the tiny and the far-off shapes.
            EXPECT_NEAR(force, 0.0, 1e-12 * Norme(ke) * norme_u) << i;
        }
    }
}

TEST_P(ElementDKT, CourburesConstantes)
{
    const Forme &f = GetParam();
    double ke[9][9];
    Rigidite_DKT_Triangle(f.x, f.y, H, E, NU, ke);
    const double a = Aire(f);
    struct Cas {
        Champ champ;
        double energie;
    } cas[] = {
        // w = x^2/2, y^2/2: 1/2 D A; w = xy: twist 2, (1 - nu) D A.
        {[](double x, double, double o[3]) { o[0] = x * x / 2; o[1] = 0; o[2] = -x; },
         0.5 * D * a},
        {[](double, double y, double o[3]) { o[0] = y * y / 2; o[1] = y; o[2] = 0; },
         0.5 * D * a},
        {[](double x, double y, double o[3]) { o[0] = x * y; o[1] = x; o[2] = -y; },
         (1 - 0.25) * D * a},
    };
    for (const Cas &c : cas) {
        double u[9];
        Vecteur(f, c.champ, u);
        // A relative tolerance, since the energy scales with the area and the tiny shape's is very
        // small.
        EXPECT_NEAR(Energie(ke, u), c.energie, 1e-10 * c.energie);
    }
}

// The name lambda gives each case its shape's name, e.g.
// Formes/ElementDKT.EstSymetrique/rectangle.
INSTANTIATE_TEST_SUITE_P(Formes, ElementDKT, ::testing::ValuesIn(FORMES),
                         [](const auto &info) { return std::string(info.param.nom); });

}  // namespace
