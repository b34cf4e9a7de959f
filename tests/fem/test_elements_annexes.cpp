// The element library beyond the plate triangle, on small cases computed by
// hand: stiffness terms, energies of exact fields, rigid modes, geometry
// helpers and the reports of a bad Jacobian.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "fem/elements_annexes.h"
#include "outils_fem.h"

namespace {

using namespace elements_fem;
using essais_fem::Capture;

constexpr double TOL = 1e-12;

// 1/2 u' K u for a row-major matrix of order n.
double Energie(const double *k, const std::vector<double> &u)
{
    const size_t n = u.size();
    double e = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) e += u[i] * k[i * n + j] * u[j];
    return e / 2;
}

// Largest |K u| term, relative to the largest term of K.
double Effort_Relatif(const double *k, const std::vector<double> &u)
{
    const size_t n = u.size();
    double kmax = 0, fmax = 0;
    for (size_t i = 0; i < n * n; ++i) kmax = std::fmax(kmax, std::fabs(k[i]));
    for (size_t i = 0; i < n; ++i) {
        double f = 0;
        for (size_t j = 0; j < n; ++j) f += k[i * n + j] * u[j];
        fmax = std::fmax(fmax, std::fabs(f));
    }
    return fmax / kmax;
}

void Symetrique(const double *k, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) EXPECT_NEAR(k[i * n + j], k[j * n + i], TOL) << i << "," << j;
}

TEST(Geometrie, ProduitVectorielEtRepere)
{
    const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    double c[3], l;
    Produit_Vectoriel(a, b, c, &l);
    EXPECT_EQ(c[0], -3);
    EXPECT_EQ(c[1], 6);
    EXPECT_EQ(c[2], -3);
    EXPECT_NEAR(l, std::sqrt(54.0), TOL);

    // First side along (1, 1, 0)/sqrt2, plane z = 5: e3 = z, e2 = z x e1.
    const double x[3] = {1, 3, 0}, y[3] = {1, 3, 4}, z[3] = {5, 5, 5};
    double axes[3][3];
    Repere_Local(x, y, z, axes);
    const double r = 1 / std::sqrt(2.0);
    const double attendu[3][3] = {{r, r, 0}, {-r, r, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(axes[i][j], attendu[i][j], TOL) << i << j;
}

TEST(Geometrie, CMATBA)
{
    // B' (A B) with A = [[2, 1], [1, 3]], B = [[1, 2, 0], [0, 1, 1]] (2 x 3).
    const double a[4] = {2, 1, 1, 3};
    const double b[6] = {1, 2, 0, 0, 1, 1};
    double c[9];
    CMATBA(2, 3, a, b, 0.5, c);
    // A B = [[2, 5, 1], [1, 5, 3]]; B'(A B) = [[2, 5, 1], [5, 15, 5], [1, 5, 3]].
    const double attendu[9] = {1, 2.5, 0.5, 2.5, 7.5, 2.5, 0.5, 2.5, 1.5};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c[i], attendu[i]) << i;

    std::vector<double> grand(28 * 28, 1.0), sortie(28 * 28, -7.0);
    testing::internal::CaptureStderr();
    CMATBA(28, 28, grand.data(), grand.data(), 1.0, sortie.data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "bbsasiso : DEPASSEMENT DE TAILLE DANS CMATBA\n");
    for (double v : sortie) ASSERT_EQ(v, -7.0);
}

TEST(Barres, PlanEtEspace)
{
    // (0, 0) to (3, 4), E A / L = 2 * 5 / 5 = 2, c = 0.6, s = 0.8.
    double k2[4][4];
    const double x[2] = {0, 3}, y[2] = {0, 4};
    Rigidite_Barre_2D(x, y, 2.0, 5.0, k2);
    const double bloc[2][2] = {{0.72, 0.96}, {0.96, 1.28}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(k2[i][j], ((i < 2) == (j < 2) ? 1 : -1) * bloc[i % 2][j % 2], TOL);

    // (0, 0, 0) to (2, 3, 6): L = 7, E A / L = 1, cosines 2/7, 3/7, 6/7.
    double k3[6][6];
    const double x3[2] = {0, 2}, y3[2] = {0, 3}, z3[2] = {0, 6};
    Rigidite_Barre_3D(x3, y3, z3, 7.0, 1.0, k3);
    const double d[3] = {2, 3, 6};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(k3[i][j], ((i < 3) == (j < 3) ? 1 : -1) * d[i % 3] * d[j % 3] / 49, TOL);
}

TEST(Portique, TermesEtRotation)
{
    // Along x, L = 2, E = 3, A = 4, I = 5: EA/L = 6, 12EI/L^3 = 22.5,
    // 6EI/L^2 = 22.5, 4EI/L = 30, 2EI/L = 15.
    double k[6][6];
    const double x[2] = {1, 3}, y[2] = {2, 2};
    Rigidite_Portique_2D(x, y, 3, 4, 5, k);
    const double attendu[6][6] = {
        {6, 0, 0, -6, 0, 0},         {0, 22.5, 22.5, 0, -22.5, 22.5},
        {0, 22.5, 30, 0, -22.5, 15}, {-6, 0, 0, 6, 0, 0},
        {0, -22.5, -22.5, 0, 22.5, -22.5}, {0, 22.5, 15, 0, -22.5, 30}};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(k[i][j], attendu[i][j], TOL) << i << j;

    // The same beam along y: u and v exchange roles (u = -v_local).
    double r[6][6];
    const double xr[2] = {0, 0}, yr[2] = {0, 2};
    Rigidite_Portique_2D(xr, yr, 3, 4, 5, r);
    EXPECT_NEAR(r[1][1], 6, TOL);
    EXPECT_NEAR(r[0][0], 22.5, TOL);
    EXPECT_NEAR(r[0][2], -22.5, TOL);
    EXPECT_NEAR(r[2][2], 30, TOL);
    // Rigid rotation about node 1: u = -w y, v = w x, thetaz = w.
    const std::vector<double> rotation = {0, 0, 1, -2, 0, 1};
    EXPECT_LT(Effort_Relatif(&r[0][0], rotation), TOL);
}

TEST(Grille, FlexionTorsionEtModesRigides)
{
    // Along x, L = 2, E = 2.5, nu = 0.25 (G = 1), I = 3, J = 4.
    double k[6][6];
    const double x[2] = {0, 2}, y[2] = {0, 0};
    Rigidite_Grille(x, y, 2.5, 0.25, 3, 4, k);
    Symetrique(&k[0][0], 6);
    // w = x^2/2: w2 = 2, thetay = -x: energy EI L / 2 = 7.5.
    EXPECT_NEAR(Energie(&k[0][0], {0, 0, 0, 2, 0, -2}), 7.5, TOL);
    // Twist thetax 0 to 1: G J / L / 2 = 1.
    EXPECT_NEAR(Energie(&k[0][0], {0, 0, 0, 0, 1, 0}), 1.0, TOL);
    EXPECT_NEAR(k[0][0], 12 * 7.5 / 8, TOL);

    // Oblique beam: rigid translation and both rigid rotations.
    double o[6][6];
    const double xo[2] = {1, 4}, yo[2] = {-1, 3};
    Rigidite_Grille(xo, yo, 2.5, 0.25, 3, 4, o);
    const double a = 0.3, b = -0.7;  // w = a x + b y: thetax = b, thetay = -a
    const std::vector<double> plan = {a * 1 + b * -1, b, -a, a * 4 + b * 3, b, -a};
    EXPECT_LT(Effort_Relatif(&o[0][0], plan), TOL);
    // Curvature along the beam only: energy EI L / 2 with L = 5.
    // w = s^2/2 with s the distance along (0.6, 0.8) from node 1.
    const std::vector<double> courbe = {0, 0, 0, 12.5, 0.8 * 5, -0.6 * 5};
    EXPECT_NEAR(Energie(&o[0][0], courbe), 2.5 * 3 * 5 / 2, 1e-10);
}

TEST(TriangleScalaire, Laplacien)
{
    double k[3][3];
    const double x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
    Rigidite_Triangle_Scalaire(x, y, 2.0, k);
    const double attendu[3][3] = {{2, -1, -1}, {-1, 1, 0}, {-1, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(k[i][j], attendu[i][j], TOL);
}

// Plane-stress energies over the element: E = 1, nu = 0.25, thickness 2.
constexpr double E_PLAN = 1.0, NU_PLAN = 0.25, EP = 2.0;
const double F_PLAN = E_PLAN / (1 - NU_PLAN * NU_PLAN);
const double G_PLAN = E_PLAN / (2 * (1 + NU_PLAN));

struct Champ_Plan {
    std::function<void(double, double, double &, double &)> champ;
    double densite;  // energy per unit area and thickness, when constant
};

std::vector<double> Noeuds_Plan(const double (*xy)[2], int n, const Champ_Plan &c)
{
    std::vector<double> u(2 * n);
    for (int i = 0; i < n; ++i) c.champ(xy[i][0], xy[i][1], u[2 * i], u[2 * i + 1]);
    return u;
}

const Champ_Plan TRACTION = {[](double x, double, double &u, double &v) { u = x, v = 0; },
                             0.5 * F_PLAN};
const Champ_Plan CISAILLEMENT = {[](double, double y, double &u, double &v) { u = y, v = 0; },
                                 0.5 * G_PLAN};
const Champ_Plan TRANSLATION = {[](double, double, double &u, double &v) { u = 0.3, v = -2; }, 0};
const Champ_Plan ROTATION = {[](double x, double y, double &u, double &v) { u = -y, v = x; }, 0};

TEST(Plan, Quadrangle4)
{
    // A parallelogram: the constant-strain fields are exact.
    const double xy[4][2] = {{0, 0}, {4, 0}, {5, 2}, {1, 2}};
    const double aire = 8;
    double k[8][8];
    ASSERT_TRUE(Rigidite_Quadrangle_4(xy, E_PLAN, NU_PLAN, EP, 1, k));
    Symetrique(&k[0][0], 8);
    for (const Champ_Plan *c : {&TRANSLATION, &ROTATION})
        EXPECT_LT(Effort_Relatif(&k[0][0], Noeuds_Plan(xy, 4, *c)), TOL);
    for (const Champ_Plan *c : {&TRACTION, &CISAILLEMENT})
        EXPECT_NEAR(Energie(&k[0][0], Noeuds_Plan(xy, 4, *c)), c->densite * aire * EP, 1e-12);
    // Unit square, nu = 0, E = 1, t = 1: k11 = 1/2, k12 = 1/8 (hand values).
    const double carre[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_TRUE(Rigidite_Quadrangle_4(carre, 1, 0, 1, 1, k));
    EXPECT_NEAR(k[0][0], 0.5, TOL);
    EXPECT_NEAR(k[0][1], 0.125, TOL);
    EXPECT_NEAR(k[0][2], -0.25, TOL);
}

TEST(Plan, Quadrangle8EtTriangle6)
{
    // Quadratic field u = x^2 on the unit square (middle nodes on the sides):
    // exact, energy 1/2 F int (2x)^2 = 2F/3 per unit thickness.
    const double q8[8][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
    double k8[16][16];
    ASSERT_TRUE(Rigidite_Quadrangle_8(q8, E_PLAN, NU_PLAN, EP, 1, k8));
    Symetrique(&k8[0][0], 16);
    const Champ_Plan carre = {[](double x, double, double &u, double &v) { u = x * x, v = 0; }, 0};
    EXPECT_NEAR(Energie(&k8[0][0], Noeuds_Plan(q8, 8, carre)), 2 * F_PLAN / 3 * EP, 1e-9);
    for (const Champ_Plan *c : {&TRANSLATION, &ROTATION})
        EXPECT_LT(Effort_Relatif(&k8[0][0], Noeuds_Plan(q8, 8, *c)), 1e-9);

    // Right triangle (0,0), (2,0), (0,2), u = x^2: 1/2 F int_T 4x^2 = 8F/3.
    const double t6[6][2] = {{0, 0}, {2, 0}, {0, 2}, {1, 0}, {1, 1}, {0, 1}};
    double k6[12][12];
    ASSERT_TRUE(Rigidite_Triangle_6(t6, E_PLAN, NU_PLAN, EP, 1, k6));
    Symetrique(&k6[0][0], 12);
    EXPECT_NEAR(Energie(&k6[0][0], Noeuds_Plan(t6, 6, carre)), 8 * F_PLAN / 3 * EP, 1e-12);
    EXPECT_NEAR(Energie(&k6[0][0], Noeuds_Plan(t6, 6, CISAILLEMENT)),
                CISAILLEMENT.densite * 2 * EP, 1e-12);
    for (const Champ_Plan *c : {&TRANSLATION, &ROTATION})
        EXPECT_LT(Effort_Relatif(&k6[0][0], Noeuds_Plan(t6, 6, *c)), TOL);
}

TEST(Plan, Triangle7)
{
    const double xy[3][2] = {{1, 1}, {4, 5}, {-3, 4}};  // base 5, height 5
    const double aire = 12.5;
    double k[7][7];
    ASSERT_TRUE(Rigidite_Triangle_7(xy, E_PLAN, NU_PLAN, EP, 1, k));
    Symetrique(&k[0][0], 7);
    auto u7 = [&](const Champ_Plan &c, double rotation) {
        std::vector<double> u = Noeuds_Plan(xy, 3, c);
        u.push_back(rotation);
        return u;
    };
    EXPECT_LT(Effort_Relatif(&k[0][0], u7(TRANSLATION, 0)), TOL);
    EXPECT_LT(Effort_Relatif(&k[0][0], u7(ROTATION, 1)), TOL);
    EXPECT_NEAR(Energie(&k[0][0], u7(TRACTION, 0)), TRACTION.densite * aire * EP, 1e-12);
    // The rotation alone costs G (thetaz)^2 / 2 over the area.
    EXPECT_NEAR(Energie(&k[0][0], {0, 0, 0, 0, 0, 0, 1}), G_PLAN / 2 * aire * EP, 1e-12);
}

TEST(Membrane, DansUnPlanQuelconque)
{
    // The triangle (0,0), (2,0), (0,1) of the x-y plane carried into a plane
    // of space by a rotation: same energies, and the three translations and
    // the rotations free.
    const double c = std::cos(0.4), s = std::sin(0.4);
    auto place = [&](double u, double v, double out[3]) {
        // e1 = (c, s, 0), e2 = (-s c, c c, s) roughly: an orthonormal pair.
        const double e1[3] = {c, s, 0}, e2[3] = {-s * c, c * c, s};
        for (int k = 0; k < 3; ++k) out[k] = 1.0 + u * e1[k] + v * e2[k];
    };
    double p[3][3];
    place(0, 0, p[0]);
    place(2, 0, p[1]);
    place(0, 1, p[2]);
    const double x[3] = {p[0][0], p[1][0], p[2][0]}, y[3] = {p[0][1], p[1][1], p[2][1]},
                 z[3] = {p[0][2], p[1][2], p[2][2]};
    double k[9][9];
    Rigidite_Membrane_3D(x, y, z, E_PLAN, NU_PLAN, EP, k);
    Symetrique(&k[0][0], 9);
    // Stretch along the first side: displacement (local x) * e1.
    std::vector<double> u(9), t(9);
    const double e1[3] = {c, s, 0};
    const double local_x[3] = {0, 2, 0};
    for (int n = 0; n < 3; ++n)
        for (int d = 0; d < 3; ++d) {
            u[3 * n + d] = local_x[n] * e1[d];
            t[3 * n + d] = d == 2 ? 1.0 : 0.5;
        }
    EXPECT_NEAR(Energie(&k[0][0], u), 0.5 * F_PLAN * 1.0 * EP, 1e-12);
    EXPECT_LT(Effort_Relatif(&k[0][0], t), TOL);
}

TEST(Poutre3D, TermesLocauxEtRotation)
{
    // Along x with the orientation in the x-y plane: local = global.
    // L = 2, E = 2.5, nu = 0.25 (G = 1), A = 4, Iy = 1, Iz = 2, J = 3.
    const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double x[2] = {0, 2}, y[2] = {0, 0}, z[2] = {0, 0};
    double k[12][12];
    Rigidite_Poutre_3D(x, y, z, axes, 2.5, 0.25, 4, 1, 2, 3, k);
    Symetrique(&k[0][0], 12);
    EXPECT_NEAR(k[0][0], 5, TOL);      // EA/L
    EXPECT_NEAR(k[3][3], 1.5, TOL);    // GJ/L
    EXPECT_NEAR(k[1][1], 7.5, TOL);    // 12 E Iz / L^3
    EXPECT_NEAR(k[1][5], 7.5, TOL);    // 6 E Iz / L^2
    EXPECT_NEAR(k[2][2], 3.75, TOL);   // 12 E Iy / L^3
    EXPECT_NEAR(k[2][4], -3.75, TOL);  // w with thetay: dw/dx = -thetay
    EXPECT_NEAR(k[4][4], 5, TOL);      // 4 E Iy / L

    // The beam from (1, 1, 1) along (0, 0, 1) (orientation towards +x):
    // axial stretch and the six rigid modes.
    double axes_z[3][3];
    const double xo[3] = {1, 1, 2}, yo[3] = {1, 1, 1}, zo[3] = {1, 3, 1};
    Repere_Local(xo, yo, zo, axes_z);
    double r[12][12];
    const double x2[2] = {1, 1}, y2[2] = {1, 1}, z2[2] = {1, 3};
    Rigidite_Poutre_3D(x2, y2, z2, axes_z, 2.5, 0.25, 4, 1, 2, 3, r);
    std::vector<double> allonge(12, 0.0);
    allonge[8] = 1.0;  // w of node 2
    EXPECT_NEAR(Energie(&r[0][0], allonge), 0.5 * 5, TOL);
    // Rigid rotation about the axis x through node 1: v = -(z - 1) w,
    // thetax = w.
    std::vector<double> rotation(12, 0.0);
    rotation[3] = rotation[9] = 1.0;
    rotation[7] = -2.0;
    EXPECT_LT(Effort_Relatif(&r[0][0], rotation), TOL);
}

TEST(Jacobiens, DeterminantsEtRapports)
{
    Capture capture;
    double der[2][4], det;
    const double carre[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    ASSERT_TRUE(Jacobien_Quadrangle_4(carre, der, &det, 0.3, -0.2, 5));
    EXPECT_NEAR(det, 1.0, TOL);
    // N1 = (1 - xi)(1 - eta)/4, x = 1 + xi: dN1/dx = -(1 - eta)/4.
    EXPECT_NEAR(der[0][0], -(1 + 0.2) / 4, TOL);
    EXPECT_NEAR(der[1][0], -(1 - 0.3) / 4, TOL);

    double d3[2][3];
    ASSERT_TRUE(Jacobien_Triangle_7(4, 1, 3, d3, &det, 0.5, -0.5, 2));
    EXPECT_NEAR(det, 4 * 3 * (1 + 0.5) / 8, TOL);  // base * height * (1 - eta) / 8

    // A flat quadrilateral, a triangle turned over and a flat eight-node
    // element are reported with their element number and their line.
    const double plat[4][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_FALSE(Jacobien_Quadrangle_4(plat, der, &det, 0, 0, 12));
    const double t6[6][2] = {{0, 0}, {0, 2}, {2, 0}, {0, 1}, {1, 1}, {1, 0}};
    double d6[2][6];
    EXPECT_FALSE(Jacobien_Triangle_6(t6, d6, &det, 0.2, 0.2, 13));
    const double q8[8][2] = {};
    double d8[2][8];
    EXPECT_FALSE(Jacobien_Quadrangle_8(q8, d8, &det, 0, 0, 14));
    EXPECT_FALSE(Jacobien_Triangle_7(4, 1, -3, d3, &det, 0, 0, 15));
    const auto &r = Capture::rapports();
    ASSERT_EQ(r.size(), 4u);
    const int lignes[4] = {3642, 3642, 3860, 3956};
    const float elements[4] = {12, 13, 14, 15};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].ligne, lignes[i]);
        EXPECT_EQ(r[i].variable, "bbsasiso : DETERMINANT DU JACOBIEN NEGATIF OU NUL ELT : ");
        EXPECT_EQ(r[i].kind, 0);
        EXPECT_EQ(r[i].valeur, elements[i]);
    }
    double k[8][8];
    EXPECT_FALSE(Rigidite_Quadrangle_4(plat, 1, 0.25, 1, 12, k));
}

// The solver's routines take their element from its tables: on a mesh of
// plate triangles, the scalar triangle and the seven-DOF triangle of
// element 1 are those of its vertices, with the location vector of u, v and
// thetaz, which the plate leaves inactive.
TEST(Routines, DepuisLesTablesDuSolveur)
{
    Capture capture;
    auto e = essais_fem::Entree(essais_fem::Rectangle(30, 20), {{10, 10}}, 5.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    double x[3], y[3], xy[3][2];
    for (int s = 0; s < 3; ++s) {
        const int n = c->Sommet_Triangle(1, s);
        xy[s][0] = x[s] = c->X_Noeud(n);
        xy[s][1] = y[s] = c->Y_Noeud(n);
    }
    c->Donnees_Element(1, 3, 1);
    c->Rigidite_Triangle_Scalaire();
    double k3[3][3];
    Rigidite_Triangle_Scalaire(x, y, 1.0, k3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(c->Rigidite_Element(i, j), k3[i][j]);

    ASSERT_TRUE(c->Rigidite_Triangle_7(1));
    double k7[7][7];
    ASSERT_TRUE(Rigidite_Triangle_7(xy, 1.0, 0.25, 1.0, 1, k7));
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) EXPECT_EQ(c->Rigidite_Element(i, j), k7[i][j]);
    ASSERT_EQ(c->Nb_Ddl_Element(), 7);
    const int n3 = c->Sommet_Triangle(1, 2);
    EXPECT_EQ(c->Ddl_Element(0), c->Equation(c->Sommet_Triangle(1, 0), 1));
    EXPECT_EQ(c->Ddl_Element(6), c->Equation(n3, 6));
    EXPECT_LT(c->Ddl_Element(6), 0);
    EXPECT_EQ(c->Etat(), 0);
}

}  // namespace
