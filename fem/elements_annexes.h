// Element library of the solver beyond the plate triangle: bars, frames,
// grid beams, plane-stress and membrane elements and their geometric
// helpers.  The surface computation uses none of them; Calcul3D's element
// routines of the same names read their data from the solver's tables and
// call these.  All arithmetic is in 64-bit floats.
//
// DOF orders per node: bars (u, v) or (u, v, w); plane frame (u, v, thetaz);
// grid beam (w, thetax, thetay) with the plate's convention thetax = dw/dy,
// thetay = -dw/dx; plane elements (u, v); membrane (u, v, w); space beam
// (u, v, w, thetax, thetay, thetaz).
#pragma once

namespace elements_fem {

constexpr int TAILLE_MAX_CMATBA = 27;

// c = a x b; *longueur = |c|.
void Produit_Vectoriel(const double a[3], const double b[3], double c[3], double* longueur);

// Unit axes of three points as the rows of axes: e1 from the first point to
// the second, e3 normal to their plane, e2 = e3 x e1.
void Repere_Local(const double x[3], const double y[3], const double z[3], double axes[3][3]);

// c = f * b' * (a * b), a of order n, b of n rows and m columns (row-major,
// n and m at most 27); c has m rows and m columns.  Above 27 the standard
// error stream gets the message and c is left as it was.
void CMATBA(int n, int m, const double* a, const double* b, double f, double* c);

// Shape-function derivatives in x (row 0) and y (row 1) at (xi, eta) and the
// Jacobian's determinant.  A determinant at most 1e-8 is reported with the
// element number and gives false.
bool Jacobien_Quadrangle_4(const double xy[4][2], double derivees[2][4], double* determinant,
                           double xi, double eta, int element);
bool Jacobien_Quadrangle_8(const double xy[8][2], double derivees[2][8], double* determinant,
                           double xi, double eta, int element);
bool Jacobien_Triangle_6(const double xy[6][2], double derivees[2][6], double* determinant,
                         double xi, double eta, int element);
// The triangle of seven DOFs in the frame of its base (first node at the
// origin, second on the x axis at the base length, third at (abscissa,
// height)), as a quadrilateral whose last side collapses on the third node.
bool Jacobien_Triangle_7(double base, double abscisse, double hauteur, double derivees[2][3],
                         double* determinant, double xi, double eta, int element);

void Rigidite_Barre_2D(const double x[2], const double y[2], double e, double a, double ke[4][4]);
void Rigidite_Barre_3D(const double x[2], const double y[2], const double z[2], double e, double a,
                       double ke[6][6]);
void Rigidite_Portique_2D(const double x[2], const double y[2], double e, double a, double i,
                          double ke[6][6]);
void Rigidite_Grille(const double x[2], const double y[2], double e, double nu, double i, double j,
                     double ke[6][6]);
void Rigidite_Triangle_Scalaire(const double x[3], const double y[3], double e, double ke[3][3]);
// Plane stress; false when a Jacobian is not positive (reported).
bool Rigidite_Quadrangle_4(const double xy[4][2], double e, double nu, double epaisseur,
                           int element, double ke[8][8]);
bool Rigidite_Quadrangle_8(const double xy[8][2], double e, double nu, double epaisseur,
                           int element, double ke[16][16]);
bool Rigidite_Triangle_6(const double xy[6][2], double e, double nu, double epaisseur, int element,
                         double ke[12][12]);
// u, v at the three nodes and the in-plane rotation thetaz at the third;
// the rotation is tied to the rotation of the displacement field by the
// penalty G * (thetaz - (dv/dx - du/dy) / 2)^2 over the area.
bool Rigidite_Triangle_7(const double xy[3][2], double e, double nu, double epaisseur, int element,
                         double ke[7][7]);
void Rigidite_Membrane_3D(const double x[3], const double y[3], const double z[3], double e,
                          double nu, double epaisseur, double ke[9][9]);
// Axes of the beam: rows of axes (e1 along the beam); a, iy, iz, j the
// section properties.
void Rigidite_Poutre_3D(const double x[2], const double y[2], const double z[2],
                        const double axes[3][3], double e, double nu, double a, double iy,
                        double iz, double j, double ke[12][12]);

}  // namespace elements_fem
