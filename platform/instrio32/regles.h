// Computations of the library that need no window: the WPS position and the
// range rule shared by Saturation_Valeur and the interval value boxes.
#pragma once
#include <cmath>

// Range classes; the interval box picks its colours by class.
constexpr int CLASSE_NORMALE = 0;  // inside the range, away from centre and limits
constexpr int CLASSE_CENTREE = 1;  // within 'marge' of 'centre'
constexpr int CLASSE_LIMITE = 2;   // within 'marge' of 'bas' or 'haut'
constexpr int CLASSE_SATUREE = 3;  // outside [bas, haut] (or not a number)

// Where 'x' lies against the range.  A limit itself is still inside: an
// input that reads exactly 0 V on a 0..10 V range is near its limit, not
// saturated.
inline int Classe_Intervalle(double x, double bas, double haut, double centre, double marge) {
    if (std::isnan(x) || x < bas || x > haut) return CLASSE_SATUREE;
    if (x < bas + marge || x > haut - marge) return CLASSE_LIMITE;
    if (std::fabs(x - centre) <= marge) return CLASSE_CENTREE;
    return CLASSE_NORMALE;
}

// Colour slot (0..3 of the four backgrounds, 4..7 of the texts) of a class:
// the boxes are given red, green, olive, orange for saturated, centred, in
// range, near a limit.
inline int Couleur_Classe(int classe) {
    switch (classe) {
        case CLASSE_SATUREE: return 0;
        case CLASSE_CENTREE: return 1;
        case CLASSE_NORMALE: return 2;
        default: return 3;
    }
}

// WPS position: the table holds the coefficients of a polynomial in (A, B)
// ordered by total degree: 1, A, B, A^2, AB, B^2, A^3, A^2B, ... (36 terms
// reach degree 7).  Extra terms beyond 'nombre' count as 0.
inline double Polynome_WPS(double A, double B, int nombre, const double* table) {
    if (table == nullptr || nombre <= 0) return 0.0;
    if (nombre > 36) nombre = 36;
    double somme = 0.0;
    int k = 0;
    for (int degre = 0; k < nombre; ++degre) {
        for (int puissance_b = 0; puissance_b <= degre && k < nombre; ++puissance_b, ++k) {
            somme += table[k] * std::pow(A, degre - puissance_b) * std::pow(B, puissance_b);
        }
    }
    return somme;
}
