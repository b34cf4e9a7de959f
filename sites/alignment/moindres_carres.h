// Least squares through the normal equations and a Cholesky factorisation,
// polynomial values, and the geometry of one rail section.  The rail window
// fits its catenary with them; they allocate nothing and need no Win32.
#pragma once
#include <cmath>

// The least-squares workspace: fixed row lengths (64 parameters, 512
// observations at most) whatever the size of the problem.  Allocated
// zero-filled by the alignment-site window that needs it.
struct TamponMoindresCarres {
    double Matrice_A[512][64];   // design matrix, one row per observation
    double Vecteur_Y[512];       // observed values
    double Matrice_At[64][512];  // transpose of A, filled by the caller
    double Matrice_N[64][64];    // normal matrix
    double Vecteur_B[64];        // right-hand side of the normal equations
    double Vecteur_X[64];        // solution (the catenary's a, b, c first)
    double Matrice_L[64][64];    // lower Cholesky factor
    double Vecteur_Z[64];        // forward-substitution result
};
static_assert(sizeof(TamponMoindresCarres) == 74432 * sizeof(double),
              "the workspace is one block of 74,432 doubles");

extern TamponMoindresCarres* Tampon_Moindres_Carres;

// N[i][j] = sum over k < m of At[i][k] A[k][j], B[i] = sum of At[i][k] Y[k],
// for i, j < n; At is read as the caller filled it.  Returns n.
int Equations_Normales(int m, int n, const double (*A)[64], const double (*At)[512],
                       const double* Y, double (*N)[64], double* B);

// Solves N X = B by N = L Lt (only the diagonal of N and the part below it
// are read; only those of L are written).  Returns 1 when solved, 0 when a
// pivot is 0 or lost in rounding (the matrix is singular or too ill
// conditioned for the result to mean anything) or the result is not finite;
// a first pivot of 0 writes nothing but L[0][0].
int Resolution_Cholesky(int n, const double (*N)[64], const double* B, double* X,
                        double (*L)[64], double* Z);

// Sum of c[k] x^k for k = 0..degre (0 to 8); NaN for any other degree.
double Valeur_Polynome(double x, int degre, const double* c);

// Geometry of section i = cmpt_tc of a rail record: catenary value, height
// measured through the carriage turned by the tilt Im[i] (milliradians), its
// deviation from the catenary, lateral position and expected rail height;
// then, with relatif not 0, the differences to section 0, or with relatif 0
// the misalignment at the top zero.  The catenary coefficients are the
// solution of the last fit (coefficients, the workspace's Vecteur_X).
template <class Rail>
void Calcul_Troncon(int relatif, Rail* rail, const double* coefficients) {
    const int i = rail->cmpt_tc;
    const double theta = rail->Im[i] / 1000.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    rail->C[i] = Valeur_Polynome(rail->Xr[i], 2, coefficients);
    rail->Zm[i] = (rail->rm - rail->hm - rail->Zw[i]) * c - (rail->Lw - rail->Yw[i]) * s;
    rail->Zmc[i] = rail->C[i] - rail->Zm[i];
    rail->Ym[i] = (rail->Lw - rail->Yw[i]) * c + (rail->rm - rail->Zw[i]) * s;
    rail->Ze[i] = rail->Zmc[i] + (rail->rm - rail->re) * c - rail->e * s;
    if (relatif != 0) {
        rail->DZm[i] = rail->Zmc[i] - rail->Zmc[0];
        rail->Dy[i] = rail->Ym[i] - rail->Ym[0];
        rail->Dze[i] = rail->Ze[i] - rail->Ze[0];
    } else {
        rail->D_topzero = std::fabs(rail->Zmc[i] - rail->Ze[i]);
    }
}

template <class Rail>
void Calcul_Troncon(int relatif, Rail* rail) {
    Calcul_Troncon(relatif, rail, Tampon_Moindres_Carres->Vecteur_X);
}
