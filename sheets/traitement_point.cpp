/*
 * Computes, for one point of a sheet, how far its value lies from a chosen reference, and provides
 * the small linear solver that the plane references need. A Traitement_Point finds its sheet and
 * sensor access when it is built. From the sheet's computation axis it derives the two in-plane
 * axes u and v and the value axis w. The accessors V, PV, W and Coordonnee return NaN for a
 * missing sheet or point, and that NaN carries through the arithmetic into the deviation.
 * Sheet-wide references (mean, initial mean, mean plane, reference plane) are computed by one
 * object and passed as arguments to each point's deviation method, while the line reference writes
 * its slope and intercept back onto the sheet. The plane fits fill a Systeme_Lineaire and solve it
 * with Resolution_Gauss_Jordan, trying the row orders of Choix_Permutation when a pivot is zero.
 */
#include "sheets/traitement_point.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Marks a value that cannot be computed; a quiet NaN survives every later sum and difference, so
// one missing point makes the whole deviation NaN.
constexpr double INVALIDE = std::numeric_limits<double>::quiet_NaN();

// Below this fraction of the largest coefficient a pivot is what rounding
// leaves of zero.
constexpr double PIVOT_RELATIF_MIN = 1e-12;

// Row orders numbered 1..6 by Choix_Permutation; entry i of an order is the old row that moves to
// position i, and the identity comes first so a system whose diagonal is already non-zero keeps
// its rows.
constexpr int PERMUTATIONS[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                    {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// Exact zero test on the diagonal the order would produce; tiny non-zero pivots pass here and are
// caught later by the relative threshold of Resolution_Gauss_Jordan. With order (1,0,2) the
// diagonal read is a[1][0], a[0][1], a[2][2].
bool Diagonale_Non_Nulle(const Systeme_Lineaire& s, const int ordre[3]) {
    return s.a[ordre[0]][0] != 0.0 && s.a[ordre[1]][1] != 0.0 && s.a[ordre[2]][2] != 0.0;
}

void Applique_Ordre(Systeme_Lineaire& s, const int ordre[3]) {
    // Rows go through a temporary because writing row i in place would overwrite a row that a
    // later position still has to read; only the first three rows and columns move, the rest of
    // the workspace is untouched.
    double a[3][3];
    double b[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a[i][j] = s.a[ordre[i]][j];
        b[i] = s.b[ordre[i]];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s.a[i][j] = a[i][j];
        s.b[i] = b[i];
    }
}

void Plan_Invalide(double plan[4]) {
    plan[0] = INVALIDE;
    plan[1] = INVALIDE;
    // The coefficient of w stays 1 as in a valid plane, so only a, b and c carry the failure, and
    // any deviation computed from this plane is NaN.
    plan[2] = 1.0;
    plan[3] = INVALIDE;
}

}  // namespace

void Choix_Permutation(int ordre[3], int numero) {
    // Numbers outside 1..6 return without writing, so callers set ordre to the identity before
    // calling.
    if (numero < 1 || numero > 6) return;
    for (int i = 0; i < 3; ++i) ordre[i] = PERMUTATIONS[numero - 1][i];
}

int Ordonne_Pivots(Systeme_Lineaire* systeme) {
    int ordre[3] = {0, 1, 2};
    // Orders are tried in table order and the first with no exact zero on the diagonal is applied;
    // after six failures -1 is returned with the system unchanged.
    for (int k = 1; k <= 6; ++k) {
        Choix_Permutation(ordre, k);
        if (Diagonale_Non_Nulle(*systeme, ordre)) {
            Applique_Ordre(*systeme, ordre);
            return 0;
        }
    }
    return -1;
}

int Resolution_Gauss_Jordan(Systeme_Lineaire* systeme, int n) {
    // n outside 1..30 would index past the 30 x 30 workspace; the -1 returned here is the same
    // code as a zero first pivot.
    if (n < 1 || n > 30) return -1;
    double (&a)[30][30] = systeme->a;
    double (&b)[30] = systeme->b;
    // Largest absolute coefficient of the n x n block, so the zero-pivot threshold scales with the
    // data: a largest coefficient of 1000 gives a threshold of 1e-9, and an all-zero block gives
    // 0, which a first pivot of 0 still fails.
    double echelle = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) echelle = std::fmax(echelle, std::fabs(a[i][j]));
    const double pivot_min = PIVOT_RELATIF_MIN * echelle;
    for (int i = 0; i < n; ++i) {
        const double d = a[i][i];
        // Written as a negated comparison so a NaN pivot fails as well; the step is reported as
        // -(i + 1), for example -2 when the second pivot is zero.
        if (!(std::fabs(d) > pivot_min)) return -(i + 1);
        // The right-hand side is reduced with column i before that column is cleared below.
        // Example [[2,1],[1,3]], b = [3,4]: step 0 gives b = [1.5, 2.5] and rows [1, 0.5], [0,
        // 2.5]; step 1 gives b = [1, 1], the solution.
        b[i] = b[i] / d;
        for (int j = 0; j < n; ++j) {
            if (j != i) b[j] = b[j] - a[j][i] * b[i];
        }
        // Column i last, so that a[k][i] keeps its value for the others.
        for (int j = n - 1; j >= i; --j) {
            // Columns left of i are already unit columns from earlier steps, with 0 in row i, so
            // starting at column i loses nothing.
            a[i][j] = a[i][j] / d;
            for (int k = 0; k < n; ++k) {
                if (k != i) a[k][j] = a[k][j] - a[k][i] * a[i][j];
            }
        }
    }
    // On success the n x n block of a is the identity and b holds the solution.
    return 0;
}

// ---------------------------------------------------------------------------

namespace {

void Axes_De_Calcul(int axe_calcul, int32_t& u, int32_t& v, int32_t& w) {
    // The computation axis becomes w and u, v are the other two in cyclic order, so 1 gives u = 2,
    // v = 0, w = 1; any other value gives w = -1, which the plane methods check before fitting.
    switch (axe_calcul) {
    case 0: u = 1; v = 2; w = 0; break;
    case 1: u = 2; v = 0; w = 1; break;
    case 2: u = 0; v = 1; w = 2; break;
    default: u = 0; v = 0; w = -1; break;
    }
}

}  // namespace

// A slot outside 0..NB_FEUILLES-1 or an empty slot leaves sheet_ null and axe_calcul -1, so every
// value method then returns NaN.
Traitement_Point::Traitement_Point(int numero_feuille, int numero_point)
    : feuille(numero_feuille), point(numero_point), axe_u(0), axe_v(0), axe_calcul(-1),
      sheet_(nullptr), capteurs_(&Capteurs_Partages()) {
    if (numero_feuille >= 0 && numero_feuille < NB_FEUILLES) sheet_ = Table_Feuilles[numero_feuille];
    if (sheet_ != nullptr) Axes_De_Calcul(sheet_->AXE_CALCUL, axe_u, axe_v, axe_calcul);
}

// Only the addresses of the sheet and of the sensors are kept; numero fills feuille and does not
// select the sheet.
Traitement_Point::Traitement_Point(SheetRecord& f, int numero_point, const AccesCapteurs& capteurs,
                                   int numero)
    : feuille(numero), point(numero_point), axe_u(0), axe_v(0), axe_calcul(-1), sheet_(&f),
      capteurs_(&capteurs) {
    Axes_De_Calcul(f.AXE_CALCUL, axe_u, axe_v, axe_calcul);
}

bool Traitement_Point::Point_Existe(int p) const {
    // Points are numbered from 1, and the MAX_POINTS_FEUILLE bound keeps the per-point arrays in
    // range even when NB_POINTS is larger.
    return sheet_ != nullptr && p >= 1 && p <= sheet_->NB_POINTS && p <= MAX_POINTS_FEUILLE;
}

double Traitement_Point::V(int p, int axe) const {
    if (!Point_Existe(p)) return INVALIDE;
    return Valeur_Point(*sheet_, p, axe, *capteurs_);
}

double Traitement_Point::PV(int p) const {
    if (!Point_Existe(p)) return INVALIDE;
    // PREMIERE_VALEUR is indexed directly by the 1-based point number.
    return sheet_->PREMIERE_VALEUR[p];
}

double Traitement_Point::W(int p, int relatif) const {
    const double w = V(p, axe_calcul);
    // Only relatif == 1 subtracts the initial value; 0 and any other value give the raw value on
    // axe_calcul, unlike Ecart_Point_Reference, where any non-zero value is relative.
    return relatif == 1 ? w - PV(p) : w;
}

double Traitement_Point::Coordonnee(int p, int axe) const {
    if (!Point_Existe(p) || axe < 0 || axe >= NB_AXES) return INVALIDE;
    // A fixed position of the point read from the sheet, not a measurement; an axis outside
    // 0..NB_AXES-1 gives NaN.
    return sheet_->points[p].axes[axe].offset_axe;
}

double Traitement_Point::Ecart_Valeur_Initiale(int axe) const { return V(point, axe) - PV(point); }

double Traitement_Point::Ecart_Point_Reference(int relatif, int reference, int axe) const {
    if (relatif == 0) return V(point, axe) - V(reference, axe);
    // Difference of the two deviations: a point at 12 from 10 and a reference at 7 from 6 give 2 -
    // 1 = 1, where the raw case gives 12 - 7 = 5.
    return (V(point, axe) - PV(point)) - (V(reference, axe) - PV(reference));
}

double Traitement_Point::Ecart_Droite_Reference(int relatif, int reference_1, int reference_2,
                                                int axe, int axe_abscisse) const {
    double y1 = V(reference_1, axe);
    double y2 = V(reference_2, axe);
    double yp = V(point, axe);
    // Only relatif == 1 turns the three values into deviations from their initial values.
    if (relatif == 1) {
        y1 -= PV(reference_1);
        y2 -= PV(reference_2);
        yp -= PV(point);
    }
    const double x1 = Coordonnee(reference_1, axe_abscisse);
    const double x2 = Coordonnee(reference_2, axe_abscisse);
    const double xp = Coordonnee(point, axe_abscisse);
    // Two reference points of the same abscissa define no line.
    const double pente = (x1 != x2) ? (y1 - y2) / (x1 - x2) : INVALIDE;
    // Slope and intercept are written even when NaN, so the sheet holds the line of the latest
    // call; the method is const yet changes the sheet through sheet_.
    if (sheet_ != nullptr) {
        sheet_->pente_droite = pente;
        sheet_->origine_droite = y1 - x1 * pente;
    }
    // Deviation of P from the line y = y1 + pente (x - x1) at xp. With R1 (0, 0), R2 (10, 5) and P
    // (4, 3), pente is 0.5 and the result is 3 - 4 * 0.5 = 1.
    return (yp - y1) + (x1 - xp) * pente;
}

double Traitement_Point::Moyenne(int axe) const {
    // The divisor is the sheet's NB_POINTS_MOYENNE, not a count made in the loop; a count of zero
    // or less gives NaN before any division, and one NaN value among the flagged points makes the
    // mean NaN.
    if (sheet_ == nullptr || sheet_->NB_POINTS_MOYENNE <= 0) return INVALIDE;
    double somme = 0.0;
    for (int p = 1; p <= sheet_->NB_POINTS && p <= MAX_POINTS_FEUILLE; ++p) {
        if (sheet_->points_moyenne[p] == 1) somme += V(p, axe);
    }
    return somme / sheet_->NB_POINTS_MOYENNE;
}

// Same selection and divisor as Moyenne, applied to the initial values; the axis argument is not
// read.
double Traitement_Point::Moyenne_Init(int) const {
    if (sheet_ == nullptr || sheet_->NB_POINTS_MOYENNE <= 0) return INVALIDE;
    double somme = 0.0;
    for (int p = 1; p <= sheet_->NB_POINTS && p <= MAX_POINTS_FEUILLE; ++p) {
        if (sheet_->points_moyenne[p] == 1) somme += PV(p);
    }
    return somme / sheet_->NB_POINTS_MOYENNE;
}

double Traitement_Point::Ecart_Moyenne(double moyenne, int axe) const {
    return V(point, axe) - moyenne;
}

double Traitement_Point::Ecart_Moyenne_Init(double moyenne, double moyenne_init, int axe) const {
    // A point that moved 3 from its initial value while the mean moved 1 gives 2, its movement
    // relative to the whole selection.
    return (V(point, axe) - PV(point)) - (moyenne - moyenne_init);
}

void Traitement_Point::Plan_Moyen(double plan[4], int relatif) const {
    const int n = sheet_ != nullptr ? sheet_->NB_POINTS : 0;
    // A missing sheet, no points, more than MAX_POINTS_FEUILLE points or no computation axis gives
    // the invalid plane.
    if (n < 1 || n > MAX_POINTS_FEUILLE || axe_calcul < 0) {
        Plan_Invalide(plan);
        return;
    }
    double su = 0.0, sv = 0.0, sw = 0.0;
    for (int p = 1; p <= n; ++p) {
        su += Coordonnee(p, axe_u);
        sv += Coordonnee(p, axe_v);
        sw += W(p, relatif);
    }
    const double mu = su / n, mv = sv / n, mw = sw / n;
    double suu = 0.0, suv = 0.0, svv = 0.0, suw = 0.0, svw = 0.0;
    for (int p = 1; p <= n; ++p) {
        const double u = Coordonnee(p, axe_u);
        const double v = Coordonnee(p, axe_v);
        const double w = W(p, relatif);
        suu += u * u;
        suv += u * v;
        svv += v * v;
        suw += u * w;
        svw += v * w;
    }
    // Subtracting n times the product of the means turns the raw sums into centred sums such as
    // the sum of (u - mu)^2, so a and b can be solved without c.
    suu -= n * mu * mu;
    suv -= n * mu * mv;
    svv -= n * mv * mv;
    suw -= n * mu * mw;
    svw -= n * mv * mw;
    // Normal equations [suu suv; suv svv][a; b] = -[suw; svw] in the 2 x 2 corner. Points (0,0,0),
    // (1,0,-2), (0,1,0) give a = 2, b = 0 and c = 0, the plane 2u + w = 0.
    Systeme_Lineaire s{};
    s.a[0][0] = suu;
    s.a[0][1] = suv;
    s.a[1][0] = suv;
    s.a[1][1] = svv;
    s.b[0] = -suw;
    s.b[1] = -svw;
    // All points on one line of the (u, v) plane leave the plane undefined.
    if (Resolution_Gauss_Jordan(&s, 2) != 0) {
        Plan_Invalide(plan);
        return;
    }
    plan[0] = s.b[0];
    plan[1] = s.b[1];
    plan[2] = 1.0;
    // c is chosen so the plane passes through the centroid (mu, mv, mw).
    plan[3] = -mw - plan[0] * mu - plan[1] * mv;
}

double Traitement_Point::Ecart_Plan_Moyen(const double plan[4], int relatif) const {
    // Residual of the plane equation at this point; because the coefficient of w is 1, it is the
    // deviation along w, and an invalid plane gives NaN.
    return plan[0] * Coordonnee(point, axe_u) + W(point, relatif) +
           plan[1] * Coordonnee(point, axe_v) + plan[3];
}

void Traitement_Point::Plan_Reference(double plan[4], int point_a, int point_b, int point_c,
                                      int relatif) const {
    if (axe_calcul < 0 || !Point_Existe(point_a) || !Point_Existe(point_b) ||
        !Point_Existe(point_c)) {
        Plan_Invalide(plan);
        return;
    }
    Systeme_Lineaire initial{};
    const int refs[3] = {point_a, point_b, point_c};
    // Each row states that one reference point lies on the plane, a.u + b.v + c = -w, so the
    // solution (a, b, c) ends up in b[0..2].
    for (int i = 0; i < 3; ++i) {
        initial.a[i][0] = Coordonnee(refs[i], axe_u);
        initial.a[i][1] = Coordonnee(refs[i], axe_v);
        initial.a[i][2] = 1.0;
        initial.b[i] = -W(refs[i], relatif);
    }
    // initial is kept unreduced so that each retry starts from the original rows.
    Systeme_Lineaire s = initial;
    bool resolu = Ordonne_Pivots(&s) == 0 && Resolution_Gauss_Jordan(&s, 3) == 0;
    // Elimination without row exchange can meet a zero pivot on a system that
    // has a solution (two reference points aligned with the origin): the
    // other row orders are tried before the plane is declared undefined.
    for (int k = 1; k <= 6 && !resolu; ++k) {
        int ordre[3] = {0, 1, 2};
        Choix_Permutation(ordre, k);
        if (!Diagonale_Non_Nulle(initial, ordre)) continue;
        // s is reset because the failed elimination left it partly reduced.
        s = initial;
        Applique_Ordre(s, ordre);
        resolu = Resolution_Gauss_Jordan(&s, 3) == 0;
    }
    if (!resolu) {
        Plan_Invalide(plan);
        return;
    }
    plan[0] = s.b[0];
    plan[1] = s.b[1];
    plan[2] = 1.0;
    // s.b[2] is c, the third unknown of each row.
    plan[3] = s.b[2];
}

double Traitement_Point::Ecart_Plan_Reference(const double plan[4], int relatif) const {
    return Ecart_Plan_Moyen(plan, relatif);
}

void Cree_Objets_Points(SheetRecord& f, int numero, const AccesCapteurs& capteurs) {
    // The old object is deleted before the new one is built; nothrow leaves a null pointer if
    // allocation fails, and slots beyond NB_POINTS are not touched.
    for (int p = 1; p <= f.NB_POINTS && p <= MAX_POINTS_FEUILLE; ++p) {
        delete f.points[p].traitement;
        f.points[p].traitement = new (std::nothrow) Traitement_Point(f, p, capteurs, numero);
    }
}

void Detruit_Objets_Points(SheetRecord& f) {
    // Walks the whole points array, index 0 included, and nulls each pointer so a later
    // Cree_Objets_Points or Detruit_Objets_Points deletes nothing twice.
    for (SheetPoint& p : f.points) {
        delete p.traitement;
        p.traitement = nullptr;
    }
}
