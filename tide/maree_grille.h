// Tide of an ocean-model grid at a point: the value of the cell (coarse) or a
// bilinear interpolation with coastal fill after a land/sea test (fine).
#pragma once

#include <complex>

#include "tide/maree_fichiers.h"

namespace maree {

// Where a point falls in a grid.
struct PointGrille {
    bool dedans = false;
    int ligne = 0;          // from 0, north row first
    int colonne = 0;        // from 0, west column first
    double ox = 0, oy = 0;  // offsets from the cell centre, east and north, in cells
};

PointGrille Localise(const GrilleOcean& g, double latitude, double longitude);

// The four cells around a point and their weights, for every grid of the
// same geometry.  A corner off the grid has index -1.
struct CoinsGrille {
    long indice[5] = {-1, -1, -1, -1, -1};  // c1..c4 in 1..4
    double ox = 0, oy = 0;                  // absolute offsets
};
CoinsGrille Coins(const GrilleOcean& g, const PointGrille& p);
// Bilinear value with the coastal fill from the corners of a sea point.
std::complex<double> Valeur_Coins(const GrilleOcean& g, const CoinsGrille& c);

// Value of the cell (no land/sea test).
std::complex<double> Valeur_Grossiere(const GrilleOcean& g, const PointGrille& p);
// Bilinear value with the coastal fill; the caller has found the point at sea.
std::complex<double> Valeur_Fine_Mer(const GrilleOcean& g, const PointGrille& p);

// Ocean value at a point in mode 'F' (fine) or 'C' (coarse).
std::complex<double> Valeur_Ocean(const GrilleOcean& g, const MasqueTerreMer& masque,
                                  double latitude, double longitude, char mode);

// Two grids sample alike when their geometry is the same.
bool Meme_Geometrie(const GrilleOcean& a, const GrilleOcean& b);

}  // namespace maree
