/*
 * Computes, at each acquisition cycle, the result of every point of every active sheet by the
 * sheet's processing nature, and writes it into the sheet record's resultats (index 1 to n).
 * Traite_Cycle_Feuilles walks slots 0 to 9 and hands each active sheet to Traite_Feuille, which
 * dispatches on NATURE_TRAITEMENT to the point's processing object. What the window must do next
 * is gathered in one BilanCycle. For the displayed reference-plane sheet, the results are also
 * written into the shared solver input and the surface is solved again. After the loop, the
 * displayed sheet's raw values on its computation axis are copied into the report.
 */
#include "sheets/cycle_feuilles.h"

#include <limits>

#include "fem/calcul3d.h"
#include "sheets/traitement_point.h"

namespace {

// Marks a result that cannot be computed; Valeur_Valide rejects it further on.
constexpr double INVALIDE = std::numeric_limits<double>::quiet_NaN();

// The solver's measuring point that carries sheet point p, or -1.
int Point_Solveur(const Calcul3DInput& donnees, int p) {
    // Scans no further than the solver's capacity, even when nb_points is larger. indice holds
    // 0-based sheet point numbers, so sheet point 3 matches the entry whose indice is 2.
    const int n = donnees.nb_points < Calcul3D::NB_MAX_POINTS_ENTREE ? donnees.nb_points
                                                                     : Calcul3D::NB_MAX_POINTS_ENTREE;
    for (int i = 0; i < n; ++i) {
        if (donnees.indice[i] == p - 1) return i;
    }
    return -1;
}

// The fixed coordinate of point p on axis axe, used to compare the reference line's two points.
double Coordonnee(const SheetRecord& f, int p, int axe) {
    return f.points[p].axes[axe].offset_axe;
}

// Sheet points are numbered from 1; a point number is usable only within both the sheet's count
// and the array bound.
bool Point_Valide(const SheetRecord& f, int p) {
    return p >= 1 && p <= f.NB_POINTS && p <= MAX_POINTS_FEUILLE;
}

// The plane's computation failed while every value it was given is a number:
// its points, in the plane of the two other axes, are on one line.
bool Plan_Indefini(const SheetRecord& f, const int* points, int nb, const AccesCapteurs& capteurs) {
    // The plane counts as computed when coefficients 0, 1 and 3 are all numbers; plan[2] is not
    // looked at.
    if (Valeur_Valide(f.plan[0]) && Valeur_Valide(f.plan[1]) && Valeur_Valide(f.plan[3]))
        return false;
    // With no points or an axis outside 0..2, nothing shows that the failure comes from alignment.
    if (f.AXE_CALCUL < 0 || f.AXE_CALCUL >= NB_AXES || nb <= 0) return false;
    // A missing point or an invalid input value would explain the failure on its own, so the
    // defect is kept for the case where every value is valid.
    for (int i = 0; i < nb; ++i)
        if (!Point_Valide(f, points[i]) || !Valeur_Valide(Valeur_Point(f, points[i], f.AXE_CALCUL, capteurs)))
            return false;
    return true;
}

// n is NB_POINTS clamped to 0..MAX_POINTS_FEUILLE, so resultats[1..n] stays in bounds. r
// (REF_TRAITEMENT) picks the relative-to-initial variant of the initial-value and mean natures
// when it is 1; the other natures receive it as an argument.
void Traite_Feuille(SheetRecord& f, int s, bool affichee, double moyenne_courante[NB_FEUILLES],
                    const AccesCapteurs& capteurs, const Alimentation3D& entree_3d,
                    BilanCycle& bilan) {
    const int a = f.AXE_CALCUL;
    const int r = f.REF_TRAITEMENT;
    const int n = f.NB_POINTS < 0 ? 0 : f.NB_POINTS > MAX_POINTS_FEUILLE ? MAX_POINTS_FEUILLE : f.NB_POINTS;
    auto obj = [&f](int p) { return f.points[p].traitement; };
    switch (f.NATURE_TRAITEMENT) {
    case NATURE_VALEUR_INITIALE:
        for (int p = 1; p <= n; ++p) {
            // The raw value on axis a needs no processing object, so this branch can fill results
            // that the r == 1 branch leaves NaN.
            if (r == 1) {
                f.resultats[p] = obj(p) ? obj(p)->Ecart_Valeur_Initiale(a) : INVALIDE;
            } else {
                f.resultats[p] = Valeur_Point(f, p, a, capteurs);
            }
        }
        break;
    case NATURE_POINT_REFERENCE:
        for (int p = 1; p <= n; ++p) {
            f.resultats[p] = obj(p) ? obj(p)->Ecart_Point_Reference(r, f.POINT_REF, a) : INVALIDE;
        }
        break;
    case NATURE_MOYENNE: {
        // The mean is taken from the first point's object and then used for every point. With no
        // first point or no object, m and moyenne_courante[s] are NaN.
        const double m = n >= 1 && obj(1) ? obj(1)->Moyenne(a) : INVALIDE;
        moyenne_courante[s] = m;
        for (int p = 1; p <= n; ++p) {
            if (!obj(p)) {
                f.resultats[p] = INVALIDE;
            } else if (r == 1) {
                f.resultats[p] = obj(p)->Ecart_Moyenne_Init(m, f.moyenne_init, a);
            } else {
                f.resultats[p] = obj(p)->Ecart_Moyenne(m, a);
            }
        }
        break;
    }
    case NATURE_PLAN_MOYEN: {
        if (n >= 1 && obj(1)) {
            // The first point's object computes the plane into f.plan; the alignment check then
            // covers every point 1..n.
            obj(1)->Plan_Moyen(f.plan, r);
            int tous[MAX_POINTS_FEUILLE];
            for (int p = 1; p <= n; ++p) tous[p - 1] = p;
            if (Plan_Indefini(f, tous, n, capteurs)) bilan.defaut[s] = DEFAUT_PLAN_MOYEN_ALIGNE;
        } else {
            // Without an object for point 1, the plane is marked undefined: coefficients 0, 1 and
            // 3 are NaN and plan[2] is 1.0.
            f.plan[0] = f.plan[1] = f.plan[3] = INVALIDE;
            f.plan[2] = 1.0;
        }
        for (int p = 1; p <= n; ++p) {
            f.resultats[p] = obj(p) ? obj(p)->Ecart_Plan_Moyen(f.plan, r) : INVALIDE;
        }
        break;
    }
    case NATURE_PLAN_REFERENCE: {
        if (n >= 1 && obj(1)) {
            obj(1)->Plan_Reference(f.plan, f.POINT_A, f.POINT_B, f.POINT_C, r);
            const int abc[3] = {f.POINT_A, f.POINT_B, f.POINT_C};
            if (Plan_Indefini(f, abc, 3, capteurs)) bilan.defaut[s] = DEFAUT_PLAN_ALIGNE;
        } else {
            f.plan[0] = f.plan[1] = f.plan[3] = INVALIDE;
            f.plan[2] = 1.0;
        }
        // Only the displayed sheet feeds the single solver input: another
        // plane sheet would overwrite the surface shown with its own values.
        Calcul3DInput* donnees = affichee ? entree_3d.donnees : nullptr;
        // Becomes false at the first NaN result of the displayed sheet; it then blocks the solve
        // below.
        bool tout_valide = true;
        for (int p = 1; p <= n; ++p) {
            const double resultat = obj(p) ? obj(p)->Ecart_Plan_Reference(f.plan, r) : INVALIDE;
            f.resultats[p] = resultat;
            if (donnees == nullptr) continue;
            if (!Valeur_Valide(resultat)) {
                tout_valide = false;
                continue;
            }
            // Sheet points missing from the solver input (i < 0) are skipped. The others set
            // valeurs[i] and the input's third coordinate to the result plus 5.0.
            const int i = Point_Solveur(*donnees, p);
            if (i < 0) continue;
            if (entree_3d.valeurs != nullptr) entree_3d.valeurs[i] = static_cast<float>(resultat);
            donnees->points[i][2] = resultat + 5.0;
        }
        // The view is flagged for recomputation whenever the displayed sheet has TYPE_GRAPHIQUE 4,
        // even when the solve is skipped.
        if (affichee && f.TYPE_GRAPHIQUE == 4) {
            // A surface through undefined values means nothing: the one shown
            // stays until the plane is defined again.
            if (donnees != nullptr && tout_valide && f.calcul3d != nullptr &&
                entree_3d.valeurs != nullptr && entree_3d.facettes != nullptr &&
                entree_3d.nb_facettes != nullptr) {
                // surface_resolue is true only when Resolution returns 0.
                bilan.surface_resolue = f.calcul3d->Resolution(entree_3d.valeurs, entree_3d.facettes,
                                                               entree_3d.nb_facettes) == 0;
            }
            bilan.vue_3d_a_recalculer = true;
        }
        break;
    }
    case NATURE_DROITE_REFERENCE: {
        for (int p = 1; p <= n; ++p) {
            f.resultats[p] = obj(p) ? obj(p)->Ecart_Droite_Reference(r, f.POINT_REF_1, f.POINT_REF_2,
                                                                     a, f.AXE_AFFICH_INSTALL)
                                    : INVALIDE;
            // A NaN result compares false and so never raises the flag; a result of -1200 does.
            if (f.resultats[p] < LIMITE_VALEUR_FEUILLE) bilan.droite_hors_limite[s] = true;
        }
        // The line is flagged degenerate when both reference points have the same coordinate on
        // axis b (AXE_AFFICH_INSTALL).
        const int b = f.AXE_AFFICH_INSTALL;
        if (n >= 1 && Point_Valide(f, f.POINT_REF_1) && Point_Valide(f, f.POINT_REF_2) && b >= 0 &&
            b < NB_AXES && Coordonnee(f, f.POINT_REF_1, b) == Coordonnee(f, f.POINT_REF_2, b))
            bilan.defaut[s] = DEFAUT_DROITE_DEGENEREE;
        break;
    }
    default:
        break;
    }
}

}  // namespace

// Copies the globals' values and addresses at call time; the wrapper below builds one at each
// cycle.
Alimentation3D Alimentation_3D_Partagee() {
    Alimentation3D a;
    a.donnees = Donnees_Calcul3D;
    a.valeurs = Valeurs_Calcul3D;
    a.facettes = &Facettes_3D;
    a.nb_facettes = &Nb_Facettes_3D;
    return a;
}

// Each call starts a fresh report. Only allocated slots with active == 1 are processed, and only
// when nb_ouvertes > 0. calcule is set by the first sheet processed.
BilanCycle Traite_Cycle_Feuilles(SheetRecord* const table[NB_FEUILLES], int nb_ouvertes,
                                 int feuille_affichee, double moyenne_courante[NB_FEUILLES],
                                 const AccesCapteurs& capteurs, const Alimentation3D& entree_3d) {
    BilanCycle bilan;
    if (nb_ouvertes > 0) {
        for (int s = 0; s < NB_FEUILLES; ++s) {
            if (table[s] == nullptr || table[s]->active != 1) continue;
            Traite_Feuille(*table[s], s, s == feuille_affichee, moyenne_courante, capteurs, entree_3d,
                           bilan);
            bilan.calcule = true;
        }
    }
    // A displayed slot outside 0..9 or unallocated leaves droite_affichee false and nb_brutes 0.
    // droite_affichee is set even for an inactive sheet.
    if (feuille_affichee >= 0 && feuille_affichee < NB_FEUILLES && table[feuille_affichee] != nullptr) {
        const SheetRecord& f = *table[feuille_affichee];
        bilan.droite_affichee = f.NATURE_TRAITEMENT == NATURE_DROITE_REFERENCE;
        if (bilan.calcule && f.active == 1) {
            bilan.nb_brutes = f.NB_POINTS < 0 ? 0 : f.NB_POINTS > MAX_POINTS_FEUILLE ? MAX_POINTS_FEUILLE : f.NB_POINTS;
            for (int p = 1; p <= bilan.nb_brutes; ++p) {
                bilan.brutes[p] = Valeur_Point(f, p, f.AXE_CALCUL, capteurs);
            }
        }
    }
    return bilan;
}

// Wrapper over the shared globals, with the solver feed rebuilt from them at each call.
BilanCycle Traite_Cycle_Feuilles(double moyenne_courante[NB_FEUILLES]) {
    return Traite_Cycle_Feuilles(Table_Feuilles, Nb_Feuilles_Ouvertes, Feuille_Affichee,
                                 moyenne_courante, Capteurs_Partages(), Alimentation_3D_Partagee());
}

