/*
 * Builds the input of the 3-D surface solver from a sheet's measuring points and constructs that
 * solver. Remplit_Entree_3D projects each point onto the two axes other than the computation axis,
 * surrounds them with a rectangular outline plus a margin, picks a mesh step with Pas_Maillage and
 * orders the points by direction toward their centroid. Construit_Surface_3D allocates a new
 * input, replaces the sheet's solver and solves once. One Shell sort with an entry held aside
 * orders both the solver input and the sheet's own points, and Format_Scientifique and
 * Texte_Interpol_Dat render an input as text lines.
 */
#include "sheets/construction_3d.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fem/calcul3d.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// First gap of the Shell sorts: 1, 4, 13, 40 ... while it does not exceed n.
int Premier_Ecart(int n) {
    int h = 1;
    while (h <= n) h = 3 * h + 1;
    return h;
}

template <class Cle, class Echange>
void Tri_Shell(int n, Cle cle, Echange deplace) {
    // Insertion with a gap, one entry held aside: `deplace(i, j)` copies
    // entry j to place i, with -1 naming the entry held.
    for (int h = Premier_Ecart(n); h > 1;) {
        // The gap is divided before each pass, so for n = 10 the passes use gaps 4 then 1; the
        // loop stops once the final gap-1 pass, a plain insertion sort, is done.
        h /= 3;
        for (int i = h; i < n; ++i) {
            const double v = cle(i);
            deplace(-1, i);
            int j = i;
            while (j >= h && cle(j - h) > v) {
                deplace(j, j - h);
                j -= h;
            }
            deplace(j, -1);
        }
    }
}

// The same sort of entries kept in parallel fields: `lit(i, e)` gathers
// entry i into a record, `ecrit(i, e)` puts a record back at place i, and the
// entry held aside is such a record, keyed by its field `cle_tenue`.
template <class Entree, class Cle, class Lit, class Ecrit>
void Tri_Shell_Entrees(int n, double Entree::*cle_tenue, Cle cle, Lit lit, Ecrit ecrit) {
    // The held entry is a whole record; its key is read through `cle_tenue` because `cle` only
    // indexes the arrays.
    Entree tenue{};
    Tri_Shell(
        n, [&](int i) { return i < 0 ? tenue.*cle_tenue : cle(i); },
        [&](int i, int j) {
            if (i < 0) {
                lit(j, tenue);
            } else if (j < 0) {
                ecrit(i, tenue);
            } else {
                Entree e;
                lit(j, e);
                ecrit(i, e);
            }
        });
}

// Offsets of a sheet point on the two axes of the plane that excludes the
// computation axis; false for an axis outside 0..2.
bool Axes_Plan(int axe_calcul, int& a1, int& a2) {
    switch (axe_calcul) {
    case 2:
        a1 = 0;
        a2 = 1;
        return true;
    case 1:
        a1 = 0;
        a2 = 2;
        return true;
    case 0:
        a1 = 1;
        a2 = 2;
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string Format_Scientifique(double valeur, int mantisse, int conversion) {
    if (conversion < 1) conversion = 1;
    if (conversion > 17) conversion = 17;
    if (mantisse < 0) mantisse = 0;
    if (mantisse > conversion) mantisse = conversion;
    // A value that is not a number has no digits: written as 0 so that the
    // file stays readable as numbers.
    if (!std::isfinite(valeur)) valeur = 0.0;
    char e_texte[40];
    std::snprintf(e_texte, sizeof e_texte, "%.*e", conversion - 1, std::fabs(valeur));
    // "d.ddddde+XX": the digits, then the exponent of 0.digits.
    char chiffres[20];
    int nb = 0;
    const char* c = e_texte;
    for (; *c != 'e' && *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9' && nb < 19) chiffres[nb++] = *c;
    }
    // One more than printf's exponent, because the mantissa here starts after the point.
    int exposant = (*c == 'e') ? std::atoi(c + 1) + 1 : 0;
    if (valeur == 0.0) exposant = 0;
    std::string t = valeur < 0.0 ? "-0." : "0.";
    t.append(chiffres, static_cast<size_t>(mantisse));
    t += 'E';
    char ex[8] = "";
    if (exposant >= 0 && exposant <= 99) {
        std::snprintf(ex, sizeof ex, "+%02d", exposant);
    } else if (exposant < 0 && exposant >= -99) {
        std::snprintf(ex, sizeof ex, "-%02d", -exposant);
    }
    t += ex;
    // The text never exceeds 19 characters.
    if (t.size() > 19) t.resize(19);
    return t;
}

// Direction from the point toward the centroid (a, b being point minus centroid) in [0, 2π): a =
// 1, b = 1 gives π + π/4; a = -1, b = 1 gives 2π - π/4; a = -1, b = -1 gives π/4; a = 1, b = -1
// gives π - π/4.
double Angle_Direction(double a, double b) {
    if (a > 0 && b > 0) return PI + std::atan(b / a);
    if (a < 0 && b > 0) return 2 * PI - std::atan(b / (-a));
    if (a < 0 && b < 0) return std::atan(b / a);
    if (a > 0 && b < 0) return PI - std::atan(-b / a);
    if (a == 0 && b < 0) return PI / 2;
    if (a == 0 && b > 0) return 3 * PI / 2;
    if (a > 0 && b == 0) return PI;
    return 0.0;  // a < 0 with b = 0, the centroid itself, or not a number
}

// Orders entries by ascending angle; coordinates, index and name move with their angle.
void Tri_Points_Cle(Calcul3DInput* r, int n) {
    if (r == nullptr) return;
    if (n > Calcul3D::NB_MAX_POINTS_ENTREE) n = Calcul3D::NB_MAX_POINTS_ENTREE;
    struct Entree {
        double angle;
        double point[3];
        int32_t indice;
        char nom[20];
    };
    auto lit = [&](int i, Entree& e) {
        e.angle = r->angle[i];
        std::memcpy(e.point, r->points[i], sizeof e.point);
        e.indice = r->indice[i];
        std::memcpy(e.nom, r->noms[i], sizeof e.nom);
    };
    auto ecrit = [&](int i, const Entree& e) {
        r->angle[i] = e.angle;
        std::memcpy(r->points[i], e.point, sizeof e.point);
        r->indice[i] = e.indice;
        std::memcpy(r->noms[i], e.nom, sizeof e.nom);
    };
    Tri_Shell_Entrees(
        n, &Entree::angle, [&](int i) { return r->angle[i]; }, lit, ecrit);
}

void Tri_Points_Polaire(SheetRecord& f, int n) {
    int a1 = 0, a2 = 0;
    if (!Axes_Plan(f.AXE_CALCUL, a1, a2)) return;
    if (n > MAX_POINTS_FEUILLE) n = MAX_POINTS_FEUILLE;
    if (n < 1) return;
    double c1 = 0, c2 = 0;
    for (int p = 1; p <= n; ++p) {
        c1 += f.points[p].axes[a1].offset_axe;
        c2 += f.points[p].axes[a2].offset_axe;
    }
    c1 /= n;
    c2 /= n;
    for (int p = 1; p <= n; ++p) {
        // The key is atan2 with the a1 difference as its first argument, in (-π, π], and points
        // are sorted ascending by it.
        f.points[p].polaire =
            std::atan2(c1 - f.points[p].axes[a1].offset_axe, c2 - f.points[p].axes[a2].offset_axe);
    }
    // Points 1..n as entries 0..n-1.  The move carries the key, the axes and
    // their terms; the processing object and the wizard's object number stay
    // with the place (the file is read into the slot after this sort).
    SheetPoint* pts = &f.points[1];
    struct Deplace {
        double polaire;
        SheetAxis axes[NB_AXES];
    };
    auto lit = [&](int i, Deplace& d) {
        d.polaire = pts[i].polaire;
        std::memcpy(d.axes, pts[i].axes, sizeof d.axes);
    };
    auto ecrit = [&](int i, const Deplace& d) {
        pts[i].polaire = d.polaire;
        std::memcpy(pts[i].axes, d.axes, sizeof d.axes);
    };
    Tri_Shell_Entrees(
        n, &Deplace::polaire, [&](int i) { return pts[i].polaire; }, lit, ecrit);
}

void Tri_Points_Polaire(int n, int feuille) {
    // An out-of-range sheet number or an empty slot leaves everything unchanged.
    if (feuille < 0 || feuille >= NB_FEUILLES || Table_Feuilles[feuille] == nullptr) return;
    Tri_Points_Polaire(*Table_Feuilles[feuille], n);
}

// The step is the smaller of a twentieth of the outline's width plus height and the shortest
// nonzero gap between consecutive points: an outline 10 by 6 gives 0.8, and points 0.5 apart then
// give 0.5. With fewer than two points only the outline counts.
double Pas_Maillage(const Calcul3DInput* r) {
    const int nc = r->nb_contour < Calcul3D::NB_MAX_CONTOUR_ENTREE
                       ? r->nb_contour
                       : Calcul3D::NB_MAX_CONTOUR_ENTREE;
    double ex = 0, ey = 0;
    for (int i = 0; i < nc; ++i) {
        for (int j = 0; j < nc; ++j) {
            const double dx = std::fabs(r->contour[i][0] - r->contour[j][0]);
            const double dy = std::fabs(r->contour[i][1] - r->contour[j][1]);
            if (dx > ex) ex = dx;
            if (dy > ey) ey = dy;
        }
    }
    const double q = (ex + ey) / 20.0;
    const int np = r->nb_points < Calcul3D::NB_MAX_POINTS_ENTREE ? r->nb_points
                                                                 : Calcul3D::NB_MAX_POINTS_ENTREE;
    double d = 1000000.0;
    for (int k = 0; k + 1 < np; ++k) {
        const double dx = r->points[k][0] - r->points[k + 1][0];
        const double dy = r->points[k][1] - r->points[k + 1][1];
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (dist > 0.0 && std::isfinite(dist) && dist < d) d = dist;
    }
    return d < q ? d : q;
}

std::string Texte_Interpol_Dat(const Calcul3DInput& r) {
    auto nombre = [](double v) { return Format_Scientifique(v, 5, 10); };
    // The header lines give the stored counts, while rows are capped at 10 outline corners, 50
    // points and 50 values.
    const int nc = r.nb_contour < 0 ? 0 : (r.nb_contour > 10 ? 10 : r.nb_contour);
    const int np = r.nb_points < 0 ? 0 : (r.nb_points > 50 ? 50 : r.nb_points);
    const int nv = r.nb_valeurs < 0 ? 0 : (r.nb_valeurs > 50 ? 50 : r.nb_valeurs);
    std::string t = "  " + std::to_string(r.nb_contour) + "\r\n ";
    for (int i = 0; i < nc; ++i) {
        t += nombre(r.contour[i][0]) + "  " + nombre(r.contour[i][1]) + "\r\n ";
    }
    t += " " + std::to_string(r.nb_points) + "\r\n ";
    for (int i = 0; i < np; ++i) {
        t += nombre(r.points[i][0]) + "  " + nombre(r.points[i][1]) + "  " +
             nombre(r.points[i][2]) + "\r\n ";
    }
    t += nombre(r.pas) + "\r\n ";
    t += " " + std::to_string(r.nb_valeurs) + "\r\n ";
    for (int i = 0; i < nv; ++i) {
        t += nombre(r.valeurs[i]);
        // Every line but the last begins the next with a space.
        t += i + 1 < nv ? "\r\n " : "\r\n";
    }
    return t;
}

void Tri_Shell_Entiers(int* t, int n) {
    int tenue = 0;
    Tri_Shell(
        n, [&](int i) { return static_cast<double>(i < 0 ? tenue : t[i]); },
        [&](int i, int j) { (i < 0 ? tenue : t[i]) = (j < 0 ? tenue : t[j]); });
}

void Tri_Shell_Reels(double* t, int n) {
    double tenue = 0;
    Tri_Shell(
        n, [&](int i) { return i < 0 ? tenue : t[i]; },
        [&](int i, int j) { (i < 0 ? tenue : t[i]) = (j < 0 ? tenue : t[j]); });
}

// Counts, centre, outline, points and names are zeroed; angles, indices and values keep their
// contents.
void Efface_Entree_3D(Calcul3DInput& r) {
    r.nb_contour = 0;
    r.nb_points = 0;
    r.pas = 0;
    r.nb_valeurs = 0;
    r.centre[0] = r.centre[1] = 0;
    std::memset(r.contour, 0, sizeof r.contour);
    std::memset(r.points, 0, sizeof r.points);
    std::memset(r.noms, 0, sizeof r.noms);
}

bool Remplit_Entree_3D(const SheetRecord& f, Calcul3DInput& r, float valeurs[50]) {
    int a1 = 0, a2 = 0;
    // An invalid axis returns before anything is written into `r`.
    if (!Axes_Plan(f.AXE_CALCUL, a1, a2)) return false;
    int n = f.NB_POINTS;
    if (n < 0) n = 0;
    if (n > MAX_POINTS_FEUILLE) n = MAX_POINTS_FEUILLE;
    r.nb_points = n;
    r.nb_contour = 4;
    double xmin = 1e8, xmax = -1e8, ymin = 1e8, ymax = -1e8;
    for (int p = 1; p <= n; ++p) {
        const int k = p - 1;
        const double x = f.points[p].axes[a1].offset_axe;
        const double y = f.points[p].axes[a2].offset_axe;
        // An invalid result gives the point a height of 0.
        const double v = Valeur_Valide(f.resultats[p]) ? f.resultats[p] : 0.0;
        r.points[k][0] = x;
        r.points[k][1] = y;
        r.points[k][2] = v;
        std::memset(r.noms[k], 0, sizeof r.noms[k]);
        // The name comes from the computation axis's second term; the last byte is forced to zero
        // so that a full label still ends.
        const SensorTerm& terme = f.points[p].axes[f.AXE_CALCUL].termes[1];
        std::memcpy(r.noms[k], terme.libelle, sizeof terme.libelle);
        r.noms[k][sizeof terme.libelle - 1] = '\0';
        if (std::isfinite(x) && std::isfinite(y)) {
            if (x < xmin) xmin = x;
            if (x > xmax) xmax = x;
            if (y < ymin) ymin = y;
            if (y > ymax) ymax = y;
        }
    }
    // With no finite coordinate the box collapses to the origin.
    if (xmin > xmax) xmin = xmax = ymin = ymax = 0.0;  // no usable point
    // The measuring points must lie inside the outline: the box of the
    // points with a margin, counter-clockwise.
    double marge = MARGE_CONTOUR_3D * std::fmax(xmax - xmin, ymax - ymin);
    // Coincident points give a zero margin, replaced by 1 so the outline still has an area.
    if (!(marge > 0.0)) marge = 1.0;
    xmin -= marge;
    xmax += marge;
    ymin -= marge;
    ymax += marge;
    // Corners run counter-clockwise from the lower left.
    const double coins[4][2] = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}};
    std::memcpy(r.contour, coins, sizeof coins);
    r.nb_valeurs = 5;
    for (int i = 0; i < 5; ++i) r.valeurs[i] = 7.0 + i;
    r.pas = Pas_Maillage(&r);
    double cx = 0, cy = 0;
    for (int k = 0; k < n; ++k) {
        // `indice` keeps each entry's place before the sort, i.e. sheet point k + 1, so it can
        // still be traced after sorting.
        r.indice[k] = k;
        cx += r.points[k][0];
        cy += r.points[k][1];
    }
    if (n > 0) {
        cx /= n;
        cy /= n;
    }
    r.centre[0] = cx;
    r.centre[1] = cy;
    for (int k = 0; k < n; ++k) {
        r.angle[k] = Angle_Direction(r.points[k][0] - cx, r.points[k][1] - cy);
    }
    Tri_Points_Cle(&r, n);
    // The first solve imposes the current results, entry by entry through
    // the sheet point each entry came from, as every later cycle does.
    for (int k = 0; k < 50; ++k) valeurs[k] = 0.0f;
    // Filled after the sort, so valeurs[k] is the height of sorted entry k; entries from n to 49
    // stay 0.
    for (int k = 0; k < n; ++k) valeurs[k] = static_cast<float>(r.points[k][2]);
    return true;
}

Construction3D Construit_Surface_3D(SheetRecord& f, Calcul3DInput*& donnees, float valeurs[50],
                                    Facet** facettes, int32_t* nb_facettes,
                                    void (*fichier)(const Calcul3DInput&)) {
    // The old input and the old solver are released and the facet outputs cleared before anything
    // is built, so every failure leaves the sheet with no solver.
    delete donnees;
    donnees = new (std::nothrow) Calcul3DInput;
    // The old solver owns the facets shown so far.
    *facettes = nullptr;
    *nb_facettes = 0;
    delete f.calcul3d;
    f.calcul3d = nullptr;
    if (donnees == nullptr) return Construction3D::solveur_non_construit;
    std::memset(donnees, 0, sizeof *donnees);
    if (!Remplit_Entree_3D(f, *donnees, valeurs)) return Construction3D::axe_invalide;
    // The file callback sees the complete input before the solver is built.
    if (fichier != nullptr) fichier(*donnees);
    Calcul3D* solveur = new (std::nothrow) Calcul3D(donnees, 0);
    // A nonzero Etat() means construction failed; the solver is deleted and the sheet keeps none.
    if (solveur == nullptr || solveur->Etat() != 0) {
        delete solveur;
        return Construction3D::solveur_non_construit;
    }
    f.calcul3d = solveur;
    // A failed solve still leaves the new solver in f.calcul3d.
    if (solveur->Resolution(valeurs, facettes, nb_facettes) != 0) {
        return Construction3D::resolution_echouee;
    }
    return Construction3D::reussie;
}
