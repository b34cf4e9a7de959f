// Build of the surface solver's input for a sheet shown as a 3-D surface:
// the measuring points of the displayed sheet are laid in the plane of the
// two axes other than the computation axis, ordered by their direction
// about their centroid, given an outline and a mesh step, written to
// "Interpol.dat" for the maintainer and handed to a new solver.
//
// Win32-free: the sheet window does the drawing, the file and the boxes
// (sheets/vue_3d_construction.cpp); everything decided here is tested
// natively.
#pragma once
#include <cstdint>
#include <string>

#include "sheets/feuilles.h"

struct Calcul3DInput;
struct Facet;
class Calcul3D;

// Scientific notation of "Interpol.dat": "0.", `mantisse` digits of the value
// rounded to `conversion` significant digits, "E" and the signed two-digit
// exponent (nothing after "E" when the exponent has three digits).  At most
// 19 characters.
std::string Format_Scientifique(double valeur, int mantisse, int conversion);

// Direction of the vector (-a, -b) in [0, 2 pi).  The centroid itself
// (a = b = 0) has no direction: 0.
double Angle_Direction(double a, double b);

// Shell sort of the first `n` entries by `angle`, ascending; an entry carries
// its x, y, z, indice and name with it.
void Tri_Points_Cle(Calcul3DInput* r, int n);

// Shell sort of points 1..n of a sheet by their polar angle about their
// centroid in the plane that excludes the computation axis (key `polaire`);
// a point carries its three axes with their terms.  Nothing is done for a
// computation axis outside 0..2.
void Tri_Points_Polaire(SheetRecord& f, int n);
// The same on slot `feuille` of Table_Feuilles (nothing for a slot outside
// 0..9 or not allocated).
void Tri_Points_Polaire(int n, int feuille);

// Mesh step: the smaller of a twentieth of the outline's extents (X + Y) and
// the shortest distance between consecutive distinct entries.  Two entries
// at one place say nothing of the spacing and are passed over.
double Pas_Maillage(const Calcul3DInput* r);

// Bytes of "Interpol.dat" for the record (CR LF line ends).
std::string Texte_Interpol_Dat(const Calcul3DInput& r);

// Ascending Shell sorts with the gaps of the key-point sort.
void Tri_Shell_Entiers(int* t, int n);
void Tri_Shell_Reels(double* t, int n);

// Outline margin, as a share of the larger extent of the points (the solver
// wants the measuring points inside its outline).
constexpr double MARGE_CONTOUR_3D = 0.05;

// Clears the record as a new build does (angle and indice are not cleared).
void Efface_Entree_3D(Calcul3DInput& r);

// Fills the record from sheet `f` (steps of the build up to the sort): the
// points on the computation axis with their names, the outline (bounding box
// of the points in the mesh plane with a margin, counter-clockwise), the
// level values, the step, the indices, the centre, the angles, then the
// key-point sort; `valeurs[k]` receives the current result of the sheet
// point of entry k (0 for a result that is not a number).  False when the
// computation axis is outside 0..2 (the record is left cleared).
bool Remplit_Entree_3D(const SheetRecord& f, Calcul3DInput& r, float valeurs[50]);

// Outcome of a build.
enum class Construction3D {
    reussie,                // solver built and solved: the view can be created
    axe_invalide,           // computation axis outside 0..2: no input
    solveur_non_construit,  // the solver could not be made (its report was given)
    resolution_echouee,     // the solve failed
};

// The whole build on sheet `f`: a new input record in `donnees` (the old one
// freed), filled; the sheet's old solver deleted (the facet pointer that
// pointed into it cleared first); a new solver made and, when usable, solved
// once into `facettes` / `nb_facettes`.  A solver that could not be made is
// deleted and the sheet keeps no solver (calcul3d null, no facets).  When
// `fichier` is given it is called with the record before the solver is made,
// to write "Interpol.dat".
Construction3D Construit_Surface_3D(SheetRecord& f, Calcul3DInput*& donnees, float valeurs[50],
                                    Facet** facettes, int32_t* nb_facettes,
                                    void (*fichier)(const Calcul3DInput&) = nullptr);
