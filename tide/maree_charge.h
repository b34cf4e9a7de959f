// Ocean-tide loading: convolution of the ocean-model tide with the Green
// functions of the earth around a place, and its reduction to one quantity.
#pragma once

#include <array>
#include <complex>
#include <string>
#include <vector>

#include "tide/maree_fichiers.h"

namespace maree {

// The nine loading quantities: gravity, vertical displacement, horizontal
// displacement N and E, tilt N and E, strain NN, EE and NE.
using SommesCharge = std::array<std::complex<double>, 9>;

struct QuantitesCharge {
    double amplitude[9] = {0};
    double phase[9] = {0};  // degrees
    int doodson[6] = {0, 0, 0, 0, 0, 0};
};

// Convolves every grid at once around the place (the cell positions and the
// land/sea test are shared by the grids).  sommes gets one entry per grid:
// the complex sums, horizontal displacements already negated.
void Convolue(const std::vector<const GrilleOcean*>& grilles, const std::vector<BlocGreen>& green,
              const MasqueTerreMer& masque, double latitude, double longitude, double hauteur,
              std::vector<SommesCharge>& sommes);

// Amplitude and phase (atan2(-Im, Re), degrees) of each sum.
QuantitesCharge Amplitudes_Phases(const SommesCharge& s, const int doodson[6]);

// The ocean tide itself at the place (fine sampling).  False at a land point,
// where the constituent stays zero and keeps no Doodson numbers.
bool oclook(const GrilleOcean& g, const MasqueTerreMer& masque, double latitude, double longitude,
            QuantitesCharge& q);

// One amplitude and phase (degrees) of the quantity named by the letter
// (g o z d t v l s) along the azimuth (degrees).  False for another letter.
bool Reduit(const QuantitesCharge& q, double azimut, char lettre, double& amplitude, double& phase);

// Direct attraction of a ring (gravity gN and tilt tN) at distance delta of
// width w (radians), for a place at this latitude and height.
struct AttractionLieu {
    double eps = 0, f1 = 1, gs = 9.78, c3 = 0, c4 = 0;
    AttractionLieu(double latitude, double hauteur);
    double gN(double delta, double w) const;
    double tN(double delta, double w) const;
};

}  // namespace maree
