// Per-cycle processing of the sheets: at every acquisition tick the sheet
// window computes every point of every active sheet against its sheet's
// reference and stores the results in the sheet records, where the value
// table, the results files, the 2-D graph and the 3-D build read them.  Only
// the displayed sheet feeds the surface solver of the 3-D view.
//
// Win32-free: what the window has to do afterwards (boxes, graph, 3-D view)
// comes back in the cycle's report.
#pragma once
#include <cstdint>

#include "sheets/feuilles.h"

struct Calcul3DInput;
struct Facet;

// Results of a reference line below this are reported to the operator.
constexpr double LIMITE_VALEUR_FEUILLE = -1000.0;

// The surface solver's input and output for the displayed sheet.  A null
// `donnees` means no 3-D input exists: the feed is skipped.
struct Alimentation3D {
    Calcul3DInput* donnees = nullptr;
    float* valeurs = nullptr;          // one per solver measuring point
    Facet** facettes = nullptr;
    int32_t* nb_facettes = nullptr;
};

// The solver globals shared with the 3-D view (Donnees_Calcul3D,
// Valeurs_Calcul3D, Facettes_3D, Nb_Facettes_3D).
Alimentation3D Alimentation_3D_Partagee();

// Why an active sheet has no result this cycle, when its reference itself
// is undefined (the values of its points are not in question).
enum DefautFeuille {
    DEFAUT_AUCUN = 0,
    DEFAUT_DROITE_DEGENEREE,    // the line's two points at the same abscissa
    DEFAUT_PLAN_ALIGNE,         // the reference plane's three points aligned
    DEFAUT_PLAN_MOYEN_ALIGNE,   // every point of a mean plane on one line
};

struct BilanCycle {
    // Some sheet was computed (at least one open).
    bool calcule = false;
    // A reference-line result fell below -1000.0 ("erreur-valeur"), by slot.
    bool droite_hors_limite[NB_FEUILLES] = {};
    // The sheet's reference is undefined, by slot.
    DefautFeuille defaut[NB_FEUILLES] = {};
    // The displayed sheet is a reference line: the 2-D graph and relay follow.
    bool droite_affichee = false;
    // The displayed sheet is a reference plane shown as a surface: the 3-D
    // view, when visible, recomputes its colours and redraws.
    bool vue_3d_a_recalculer = false;
    // The displayed sheet's surface was solved again.
    bool surface_resolue = false;
    // Raw values of the displayed sheet's points on its computation axis,
    // taken with the results so that the table is painted from them (1 to
    // nb_brutes; none when the displayed slot is not active).
    int nb_brutes = 0;
    double brutes[MAX_POINTS_FEUILLE + 1] = {};
};

// Computes every active sheet of `table` (slots 0..9 in order) when
// `nb_ouvertes` > 0.  `moyenne_courante[s]` receives the current mean of a
// mean sheet.  Sheets whose points have no processing object leave those
// points' results invalid (NaN), apart from the raw values of a nature-1
// sheet that is not relative to its initial values.
BilanCycle Traite_Cycle_Feuilles(SheetRecord* const table[NB_FEUILLES], int nb_ouvertes,
                                 int feuille_affichee, double moyenne_courante[NB_FEUILLES],
                                 const AccesCapteurs& capteurs, const Alimentation3D& entree_3d);

// The same on Table_Feuilles, Nb_Feuilles_Ouvertes and Feuille_Affichee with
// the shared sensors and the solver globals.
BilanCycle Traite_Cycle_Feuilles(double moyenne_courante[NB_FEUILLES]);
