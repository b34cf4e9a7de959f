// What the 3-D view computes before it draws: the value range of the
// surface, the colour map, the colour of a value, the unit and label of the
// vertical axis and the places of the graduations.  Win32- and OpenGL-free,
// tested natively; sheets/vue_3d_scene.cpp draws with them.
#pragma once
#include <string>
#include <vector>

struct Facet;

constexpr int TAILLE_PALETTE_3D = 257;  // entries 0..256

// Value range of the facets, vertex values taken in single precision.  With
// no facet the range keeps its starting bounds (min 1e6, max -1e6).
struct PlageFacettes {
    double valeur_min = 0.0;
    int valeur_max_entiere = 0;  // largest value truncated toward zero
    double plage_dilatee = 0.0;  // dilatation x |max - min|
};
PlageFacettes Plage_Facettes(const Facet* facettes, int n, float dilatation);

// Fills `palette` with ramp `rampe` (0..5; another number changes nothing)
// for a dilated range `n`, writing `nombre` entries for ramps 0..3 and 5
// (at most the 257 entries).  Ramp 4 writes entries 0..n with n held within
// 3..256, so that it neither divides by zero nor writes past the map.
void Construit_Palette(float palette[TAILLE_PALETTE_3D][3], int rampe, int n, int nombre);

// Colour-map entry of a vertex value: value - min + 10 truncated, held
// within 0..256 (a value that is not a number takes entry 0).  `hors_plage`
// is set when the index had to be held.
int Indice_Couleur(double valeur, double valeur_min, bool* hors_plage);

// Unit of the vertical axis label after "Z (": "nm)" below 1000, "µm)" (in
// the program's ANSI code page) from 1000 to below 1,000,000, "mm)" above.
const char* Unite_Z(int valeur_max_entiere);

// Number written beside the top vertical graduation: the largest value in
// the unit of Unite_Z.
int Etiquette_Z(int valeur_max_entiere);

// Abscissae of the graduation crosses of an axis of length `taille`: 0, then
// (k + taille / 10) truncated while at most `taille`; the label stands at
// the first abscissa beyond.
std::vector<int> Graduations_Axe(float taille, int* position_etiquette);

// Heights (already divided by 1000) of the vertical crosses for an axis of
// height `hauteur`: k from 0 by (k + 1000 h / 4) truncated while at most
// 1000 h.  None for a height that is not positive.
std::vector<double> Graduations_Verticales(float hauteur);

// --- Patch routines kept with the scene, which no drawing uses ---
// A 4 x 4 grid of (x, height, z) points.
using Carreau = float[4][4][3];
// Fills the grid with (10 i, i sin(2 i pi / 190), 10 j).
void Carreau_Test(Carreau c);
// Normalised cross product a x b (zero for parallel vectors).
void Normale_Triangle(const float a[3], const float b[3], float n[3]);
// Smallest and largest height of a grid of `nx` x `nz` heights; returns
// their distance.
double Plage_Grille(const float* hauteurs, int nx, int nz, double* min, double* max);
