#include "recording/reglages_sauvegarde.h"

#include <algorithm>
#include <cmath>

double Pas_Periode_Acq(double valeur, double tick, int sens) {
    if (!(tick > 0.0)) return valeur;
    // The typed value in whole ticks, cut toward zero; a quotient a hair off
    // a whole number (binary fractions) counts as that number.
    const double q = valeur / tick;
    const double marge = 1e-9 * std::max(1.0, std::fabs(q));
    double n = std::isfinite(q) ? std::trunc(q < 0 ? q - marge : q + marge) : 1.0;
    double periode = n * tick;
    if (sens > 0) {
        periode += tick;
        n = std::floor(periode / tick + 1e-9);
    } else if (sens < 0) {
        periode -= tick;
        n = std::floor(periode / tick + 1e-9);
    }
    // Below one cycle the period becomes one second's whole cycles, and never
    // less than one cycle: what is returned is what the period holds.
    if (periode <= 0.0) n = std::floor(1.0 / tick + 1e-9);
    if (n < 1.0) n = 1.0;
    return n * tick;
}

