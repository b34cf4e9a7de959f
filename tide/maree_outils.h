// Small numeric helpers shared by the tide computations.
#pragma once

#include <cmath>

namespace maree {

// x - y k with k the integer nearest to x / y, halves going up.  Used for
// every phase and angle reduction of the tide code.
inline double Reste_Arrondi(double x, double y) {
    return x - y * std::floor(x / y + 0.5);
}

// Days since 1900-01-01 of (year, day of the year counted from 1), with the
// leap-day count the tide arguments have always used.
inline long Jours_Depuis_1900(int annee, int jour) {
    return (long)(jour - 1) + 365L * (annee - 1900) + (long)((annee - 1901) / 4);
}

inline bool Annee_Bissextile(int annee) {
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

inline int Jours_Dans_Annee(int annee) {
    return Annee_Bissextile(annee) ? 366 : 365;
}

}  // namespace maree
