// Tidal harmonics: Doodson frequencies and phases, admittance interpolation
// from a few constituents, and the recurrence that sums harmonics.
#pragma once

#include <vector>

namespace maree {

constexpr int NB_HARMONIQUES = 67;
constexpr int NB_CONSTITUANTS_ADMITTANCE = 20;

struct LigneHarmonique {
    int d[6];
    double amplitude;  // tide-generating potential, signed
};

// The 67 harmonics in table order.
const LigneHarmonique* Table_Harmoniques();
// Row of the table with these Doodson numbers, -1 when none.
int Ligne_Harmonique(const int d[6]);

struct DateArguments {
    int annee = 1900, jour = 1, heure = 0, minute = 0, seconde = 0;
};

// Frequency (cycles per day) and phase (degrees, [0, 360)) of a harmonic at
// the date.  False for a date before 1900, where the arguments are not
// defined.
bool tdfrph_(const int d[6], const DateArguments& date, double& frequence, double& phase);

struct Constituant {
    int doodson[6] = {0, 0, 0, 0, 0, 0};
    double amplitude = 0;
    double phase = 0;  // degrees
};

// Fills amplitude, frequency (cycles per day) and phase (degrees) of the
// harmonics produced from the constituents; returns their number (at most
// limite and 67).  A band without any constituent gives zero amplitudes in
// the diurnal and semidiurnal bands.  Constituents whose Doodson numbers are
// not in the table, or are those of a constituent already taken, are ignored.
int Admittance(const std::vector<Constituant>& constituants, const DateArguments& date,
               double* amplitude, double* frequence, double* phase, int limite);

// Cubic spline through points of ascending x, clamped with the slopes of the
// end parabolas (linear below four points).
class Spline {
  public:
    void Ajuste(const std::vector<double>& x, const std::vector<double>& y);
    double Evalue(double x) const;
    bool Vide() const { return x_.empty(); }

  private:
    std::vector<double> x_, y_, y2_;
};

// sortie[i] = sum_k A_k cos(phi_k + i omega_k), i = 0..n-1, by the
// three-term recurrence (no cosine per sample).
void Synthese(const double* amplitude, const double* phase, const double* omega, int nh,
              double* sortie, int n);

}  // namespace maree
