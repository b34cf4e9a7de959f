#include "sites/alignment/moindres_carres.h"

#include <limits>

TamponMoindresCarres* Tampon_Moindres_Carres = nullptr;

namespace {

// A pivot whose square keeps less than this share of its diagonal entry is
// made of rounding only: the column depends on the ones before it.
constexpr double PART_PIVOT_MIN = 1.0e-12;

}  // namespace

int Equations_Normales(int m, int n, const double (*A)[64], const double (*At)[512],
                       const double* Y, double (*N)[64], double* B) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double somme = 0.0;
            for (int k = 0; k < m; ++k) somme += At[i][k] * A[k][j];
            N[i][j] = somme;
        }
        double somme = 0.0;
        for (int k = 0; k < m; ++k) somme += At[i][k] * Y[k];
        B[i] = somme;
    }
    return n;
}

int Resolution_Cholesky(int n, const double (*N)[64], const double* B, double* X,
                        double (*L)[64], double* Z) {
    L[0][0] = std::sqrt(N[0][0]);
    if (L[0][0] == 0.0 || !std::isfinite(L[0][0])) return 0;
    for (int i = 1; i < n; ++i) L[i][0] = N[i][0] / L[0][0];
    for (int j = 1; j < n; ++j) {
        double reste = N[j][j];
        for (int k = 0; k < j; ++k) reste -= L[j][k] * L[j][k];
        // The absolute value turns a remainder made slightly negative by
        // rounding into a small pivot, which the test below then refuses.
        L[j][j] = std::sqrt(std::fabs(reste));
        if (!(L[j][j] * L[j][j] > PART_PIVOT_MIN * std::fabs(N[j][j]))) return 0;
        for (int i = j + 1; i < n; ++i) {
            double s = N[i][j];
            for (int k = 0; k < j; ++k) s -= L[i][k] * L[j][k];
            L[i][j] = s / L[j][j];
        }
    }
    Z[0] = B[0] / L[0][0];
    for (int i = 1; i < n; ++i) {
        double s = B[i];
        for (int k = 0; k < i; ++k) s -= L[i][k] * Z[k];
        Z[i] = s / L[i][i];
    }
    X[n - 1] = Z[n - 1] / L[n - 1][n - 1];
    for (int i = n - 2; i >= 0; --i) {
        double s = Z[i];
        for (int k = i + 1; k < n; ++k) s -= L[k][i] * X[k];
        X[i] = s / L[i][i];
    }
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(X[i])) return 0;
    }
    return 1;
}

double Valeur_Polynome(double x, int degre, const double* c) {
    if (degre < 0 || degre > 8) return std::numeric_limits<double>::quiet_NaN();
    double somme = 0.0;
    for (int k = 0; k <= degre; ++k) {
        double puissance = 1.0;
        for (int f = 0; f < k; ++f) puissance *= x;
        somme += puissance * c[k];
    }
    return somme;
}
