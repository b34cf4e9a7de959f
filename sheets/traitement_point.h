// Reference processing of a sheet point: its value on the sheet's computation
// axis turned into a deviation from its initial value, a reference point, the
// mean of selected points, a least-squares mean plane, the plane through
// three reference points or the line through two reference points.  The
// sheet-level quantities (mean, plane) are computed through point 1's object
// and passed to the other points' methods.
//
// A reference that cannot be computed (two line points of equal abscissa, an
// empty mean, coincident or collinear plane points, a zero pivot) gives NaN:
// the sheet window shows "---" instead of a number (Valeur_Valide).
//
// Win32-free.
#pragma once
#include <cstdint>

#include "sheets/feuilles.h"

// Workspace of the small linear solver, stored row by row.
struct Systeme_Lineaire {
    double a[30][30];
    double b[30];
};

// Row order k (1..6) of a three-row system: (0,1,2), (0,2,1), (1,0,2),
// (1,2,0), (2,0,1), (2,1,0).  Any other number leaves `ordre` untouched.
void Choix_Permutation(int ordre[3], int numero);

// Reorders the three rows (with their right-hand sides) by the first order
// that puts non-zero values on the diagonal.  0 reordered, -1 no such order
// (the system is left as it was).
int Ordonne_Pivots(Systeme_Lineaire* systeme);

// Gauss-Jordan elimination in place, without row exchange, of the first n
// rows and columns; b holds the solution on success.  Returns 0 on success
// and -(i + 1) when the pivot of step i (from 0) is zero, the first step
// included.  A pivot counts as zero when it is below 1e-12 times the largest
// coefficient of the system, which is what rounding leaves of a singular
// system.
int Resolution_Gauss_Jordan(Systeme_Lineaire* systeme, int n);

class Traitement_Point {
public:
    // Point `point` of slot `feuille` of Table_Feuilles, with the shared
    // sensors.
    Traitement_Point(int feuille, int point);
    // Point `point` of the given sheet; the sheet and the sensors must outlive
    // the object.
    Traitement_Point(SheetRecord& feuille, int point, const AccesCapteurs& capteurs, int numero = 0);

    int32_t feuille;
    int32_t point;
    int32_t axe_u;
    int32_t axe_v;
    int32_t axe_calcul;   // -1 when the sheet's AXE_CALCUL was outside 0..2

    // Nature 1: V(P) - PV(P).
    double Ecart_Valeur_Initiale(int axe) const;
    // Nature 2: V(P) - V(R), or the same of the deviations from the initial
    // values when `relatif` is not 0.
    double Ecart_Point_Reference(int relatif, int reference, int axe) const;
    // Nature 8: distance along the value axis from the line through R1 and
    // R2 (abscissae on `axe_abscisse`); writes the sheet's slope and
    // intercept.
    double Ecart_Droite_Reference(int relatif, int reference_1, int reference_2, int axe,
                                  int axe_abscisse) const;
    // Nature 3.
    double Moyenne(int axe) const;
    double Moyenne_Init(int axe) const;
    double Ecart_Moyenne(double moyenne, int axe) const;
    double Ecart_Moyenne_Init(double moyenne, double moyenne_init, int axe) const;
    // Nature 4: least-squares plane a.u + b.v + w + c = 0 over every point.
    void Plan_Moyen(double plan[4], int relatif) const;
    double Ecart_Plan_Moyen(const double plan[4], int relatif) const;
    // Nature 5: the plane through the points A, B and C.
    void Plan_Reference(double plan[4], int point_a, int point_b, int point_c, int relatif) const;
    double Ecart_Plan_Reference(const double plan[4], int relatif) const;

private:
    double V(int p, int axe) const;
    double PV(int p) const;
    double W(int p, int relatif) const;          // value on axe_calcul, relative or not
    double Coordonnee(int p, int axe) const;     // offset of point p on an axis
    bool Point_Existe(int p) const;

    SheetRecord* sheet_;
    const AccesCapteurs* capteurs_;
};

// Builds the processing objects of points 1..NB_POINTS of a sheet (the old
// ones deleted first); objects of points beyond NB_POINTS are left alone.
// `numero` is the sheet's slot.  A failed allocation leaves the point
// without object.
void Cree_Objets_Points(SheetRecord& feuille, int numero, const AccesCapteurs& capteurs);

// Deletes every processing object of a sheet (points 0..39).
void Detruit_Objets_Points(SheetRecord& feuille);
