// Least squares and section geometry against independent solutions: a direct
// (Cramer) solution of the square system, exact polynomials, and the section
// formulas worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sites/alignment/moindres_carres.h"

namespace {

// The workspace as the window allocates it: one zero-filled block.
struct Espace {
    // The block is published through the global Tampon_Moindres_Carres for the fixture's lifetime,
    // and the destructor clears the global again so that no later test reaches a freed block.
    std::unique_ptr<TamponMoindresCarres> t{new TamponMoindresCarres()};
    Espace() { Tampon_Moindres_Carres = t.get(); }
    ~Espace() { Tampon_Moindres_Carres = nullptr; }
    // Row k of the design matrix: 1, x, x^2, ... (n columns), with its
    // transpose beside it as the caller fills it.
    void Ligne(int k, double x, double y, int n) {
        // p runs through the powers of x, so x = 2 with n = 3 gives the row 1, 2, 4, and column j
        // of the row holds the coefficient of x^j.
        double p = 1.0;
        for (int j = 0; j < n; ++j) {
            t->Matrice_A[k][j] = p;
            t->Matrice_At[j][k] = p;
            p *= x;
        }
        t->Vecteur_Y[k] = y;
    }
    int Resout(int m, int n) {
        // The normal equations are expected to report n, their order. The value returned is
        // Cholesky's verdict, which these tests take as 1 when solved and 0 when the system is
        // refused.
        EXPECT_EQ(Equations_Normales(m, n, t->Matrice_A, t->Matrice_At, t->Vecteur_Y,
                                     t->Matrice_N, t->Vecteur_B),
                  n);
        return Resolution_Cholesky(n, t->Matrice_N, t->Vecteur_B, t->Vecteur_X, t->Matrice_L,
                                   t->Vecteur_Z);
    }
};

double Det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The parabola through three points by Cramer's rule on the square system.
void Parabole_Directe(const double x[3], const double y[3], double c[3]) {
    double v[3][3];
    for (int k = 0; k < 3; ++k) {
        v[k][0] = 1.0;
        v[k][1] = x[k];
        v[k][2] = x[k] * x[k];
    }
    // This is the Vandermonde determinant (x1-x0)(x2-x0)(x2-x1), nonzero whenever the three x
    // differ.
    const double d = Det3(v);
    for (int j = 0; j < 3; ++j) {
        double w[3][3];
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l) w[k][l] = l == j ? y[k] : v[k][l];
        c[j] = Det3(w) / d;
    }
}

TEST(MoindresCarres, CatenaryThroughThreePointsMatchesTheDirectSolution) {
    // Positions in millimetres as the rail window gives them.
    const double x[3] = {2000.0, 41000.0, 87500.0};
    const double y[3] = {1.25, -3.5, 0.75};
    Espace e;
    for (int k = 0; k < 3; ++k) e.Ligne(k, x[k], y[k], 3);
    ASSERT_EQ(e.Resout(3, 3), 1);
    double direct[3];
    Parabole_Directe(x, y, direct);
    for (int j = 0; j < 3; ++j) {
        // The tolerance is relative because the coefficients span many orders of magnitude at
        // millimetre positions. The x^2 term is tiny next to the constant.
        EXPECT_NEAR(e.t->Vecteur_X[j], direct[j], 1e-6 * std::fabs(direct[j])) << j;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(Valeur_Polynome(x[k], 2, e.t->Vecteur_X), y[k], 1e-6) << k;
    }
}

TEST(MoindresCarres, ExactPolynomialRecoveredFromMorePointsThanUnknowns) {
    const double c[4] = {3.0, -1.5, 0.25, 0.125};  // cubic
    Espace e;
    const int m = 9;
    for (int k = 0; k < m; ++k) {
        // The points run from -2 to 2 in steps of 0.5, which are exact in binary, so the cubic's
        // values carry no rounding into the fit.
        const double xk = -2.0 + 0.5 * k;
        e.Ligne(k, xk, Valeur_Polynome(xk, 3, c), 4);
    }
    ASSERT_EQ(e.Resout(m, 4), 1);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(e.t->Vecteur_X[j], c[j], 1e-9) << j;
}

TEST(MoindresCarres, LeastSquaresLineMatchesTheClosedForm) {
    const double x[5] = {0, 1, 2, 3, 4};
    const double y[5] = {1.1, 2.9, 5.2, 6.8, 9.1};
    Espace e;
    for (int k = 0; k < 5; ++k) e.Ligne(k, x[k], y[k], 2);
    ASSERT_EQ(e.Resout(5, 2), 1);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int k = 0; k < 5; ++k) {
        sx += x[k];
        sy += y[k];
        sxx += x[k] * x[k];
        sxy += x[k] * y[k];
    }
    // With x = 0..4, sx = 10 and sxx = 30, so the denominator is 5*30 - 100 = 50.
    const double pente = (5 * sxy - sx * sy) / (5 * sxx - sx * sx);
    EXPECT_NEAR(e.t->Vecteur_X[1], pente, 1e-12);
    EXPECT_NEAR(e.t->Vecteur_X[0], (sy - pente * sx) / 5, 1e-12);
}

TEST(MoindresCarres, TwoPointsAtTheSameXAreReported) {
    // Two equal rows leave the 3x3 normal matrix singular, and the solve must report 0 rather than
    // produce coefficients.
    const double x[3] = {2000.0, 41000.0, 41000.0};
    const double y[3] = {1.0, 2.0, 2.5};
    Espace e;
    for (int k = 0; k < 3; ++k) e.Ligne(k, x[k], y[k], 3);
    EXPECT_EQ(e.Resout(3, 3), 0);
}

TEST(MoindresCarres, NearlyCoincidentPointsAreReported) {
    // The last two points lie 1e-7 apart at 50000, so the system is only nearly singular. It must
    // still be refused.
    const double x[3] = {0.0, 50000.0, 50000.0 + 1e-7};
    const double y[3] = {0.0, 1.0, 2.0};
    Espace e;
    for (int k = 0; k < 3; ++k) e.Ligne(k, x[k], y[k], 3);
    EXPECT_EQ(e.Resout(3, 3), 0);
}

// Matrice_N is left with a zero first pivot. The sentinels 7, 8, 9 and 10 show that only L[0][0]
// is written before the solve gives up.
TEST(MoindresCarres, ZeroFirstPivotWritesNothingButItsPivot) {
    Espace e;
    e.t->Matrice_L[0][0] = 7.0;
    e.t->Matrice_L[1][0] = 8.0;
    e.t->Vecteur_X[0] = 9.0;
    e.t->Vecteur_Z[0] = 10.0;
    e.t->Matrice_N[1][1] = 4.0;
    e.t->Vecteur_B[1] = 2.0;
    EXPECT_EQ(Resolution_Cholesky(2, e.t->Matrice_N, e.t->Vecteur_B, e.t->Vecteur_X,
                                  e.t->Matrice_L, e.t->Vecteur_Z),
              0);
    EXPECT_EQ(e.t->Matrice_L[0][0], 0.0);
    EXPECT_EQ(e.t->Matrice_L[1][0], 8.0);
    EXPECT_EQ(e.t->Vecteur_X[0], 9.0);
    EXPECT_EQ(e.t->Vecteur_Z[0], 10.0);
}

TEST(MoindresCarres, PolynomialValues) {
    const double c[9] = {2, -3, 0.5, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(Valeur_Polynome(123.0, 0, c), 2.0);
    EXPECT_DOUBLE_EQ(Valeur_Polynome(4.0, 2, c), 2 - 12 + 8);
    // At x = 2 this is 2 - 6 + 0.5*4 + 8 + 2^8, since the zero terms add nothing.
    EXPECT_DOUBLE_EQ(Valeur_Polynome(2.0, 8, c), 2 - 6 + 2 + 8 + 256);
    // Degrees 0 to 8 are accepted. Degree 9 and degree -1 both yield NaN.
    EXPECT_TRUE(std::isnan(Valeur_Polynome(2.0, 9, c)));
    EXPECT_TRUE(std::isnan(Valeur_Polynome(2.0, -1, c)));
}

// The fields of the rail record that the section geometry uses.
struct Rail {
    int cmpt_tc = 0;
    double Xr[1011] = {}, Zw[1011] = {}, Yw[1011] = {}, Im[1011] = {};
    double C[1011] = {}, Zm[1011] = {}, Zmc[1011] = {}, Ym[1011] = {}, Ze[1011] = {};
    double DZm[1011] = {}, Dy[1011] = {}, Dze[1011] = {};
    double Lw = 300, hm = 40, rm = 500, re = 120, e = 15;
    double D_topzero = -1;
};

TEST(Troncon, FlatSectionAndTopZero) {
    Espace e;
    e.t->Vecteur_X[0] = 1.0;
    e.t->Vecteur_X[1] = 0.01;
    e.t->Vecteur_X[2] = 1e-6;
    auto r = std::make_unique<Rail>();
    r->Xr[0] = 1000;
    r->Zw[0] = 2.5;
    r->Yw[0] = -1.5;
    Calcul_Troncon(0, r.get());
    // C = X0 + X1*Xr + X2*Xr^2 = 1 + 0.01*1000 + 1e-6*1000^2 = 12.
    EXPECT_DOUBLE_EQ(r->C[0], 1.0 + 10.0 + 1.0);
    // Zm = rm - hm - Zw = 500 - 40 - 2.5 = 457.5, and Ym = Lw - Yw = 300 + 1.5.
    EXPECT_DOUBLE_EQ(r->Zm[0], 500 - 40 - 2.5);
    EXPECT_DOUBLE_EQ(r->Ym[0], 300 + 1.5);
    EXPECT_DOUBLE_EQ(r->Zmc[0], 12.0 - 457.5);
    // The offset rm - re = 380 is added to Zmc, and at section 0 the same 380 is stored as
    // D_topzero.
    EXPECT_DOUBLE_EQ(r->Ze[0], 12.0 - 457.5 + 380);
    EXPECT_DOUBLE_EQ(r->D_topzero, 380.0);
    // Section 0 is the reference, so its differences stay 0.
    EXPECT_EQ(r->DZm[0], 0.0);
    EXPECT_EQ(r->Dy[0], 0.0);
}

TEST(Troncon, TiltedSectionRelativeToSectionZero) {
    Espace e;
    e.t->Vecteur_X[0] = 0.5;
    auto r = std::make_unique<Rail>();
    // These are section 0's values, which the deltas of section 5 are measured from.
    r->Zmc[0] = 10;
    r->Ym[0] = 20;
    r->Ze[0] = 30;
    r->cmpt_tc = 5;
    r->Xr[5] = 7000;
    r->Zw[5] = 3;
    r->Yw[5] = 4;
    r->Im[5] = 2.0;  // milliradians
    Calcul_Troncon(5, r.get());
    // Im is in milliradians, so 2.0 becomes a rotation of 0.002 rad applied to both the Z and Y
    // lever arms.
    const double t = 0.002, c = std::cos(t), s = std::sin(t);
    const double zm = (500 - 40 - 3) * c - (300 - 4) * s;
    const double ym = (300 - 4) * c + (500 - 3) * s;
    // Only X0 is set, so C = 0.5 at any Xr.
    const double ze = 0.5 - zm + (500 - 120) * c - 15 * s;
    EXPECT_NEAR(r->Zm[5], zm, 1e-9);
    EXPECT_NEAR(r->Ym[5], ym, 1e-9);
    EXPECT_NEAR(r->Ze[5], ze, 1e-9);
    EXPECT_NEAR(r->DZm[5], 0.5 - zm - 10, 1e-9);
    EXPECT_NEAR(r->Dy[5], ym - 20, 1e-9);
    EXPECT_NEAR(r->Dze[5], ze - 30, 1e-9);
    // D_topzero is written only at section 0, so the initial -1 must survive here.
    EXPECT_EQ(r->D_topzero, -1.0);  // left alone
}

}  // namespace
