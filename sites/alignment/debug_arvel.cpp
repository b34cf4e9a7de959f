// The target-positioning debug window: 21 working values of the current
// point, read from the target record every 3 seconds.  While no target
// window exists (no record) it shows its labels over empty boxes.
#include <cstdio>
#include <string>

#include "core/globals.h"
#include "core/procedures.h"
#include "platform/instrio32.h"
#include "sites/alignment/arvel_visu.h"
#include "sites/alignment/reglage_base.h"
#include "sites/alignment/site_commun.h"
#include "views/common/dessin.h"

namespace {

using namespace alignement;

// The timer id handed to Procedure_Debug, which owns the timer.
constexpr UINT_PTR TIMER_DEBUG = 1000;

// One row of the window. Its label is avant, followed, when apres is set, by the point index and
// apres. valeur reads the record at the index it is given.
struct Ligne {
    const char* avant;
    const char* apres;  // null: the label is avant alone
    double (*valeur)(const ReglageBaseRecord&, int);
    int decimales;
};

// COLONNE reads the current point n, and POINT0 always reads point 0. SE2, SE3, Y_WPS2, Y_WPS3 and
// D_HLS2 use COLONNE, so their labels carry no index while their values still come from point n.
#define COLONNE(nom) [](const ReglageBaseRecord& r, int n) { return r.nom[n]; }
#define POINT0(nom) [](const ReglageBaseRecord& r, int) { return r.nom[0]; }
const Ligne LIGNES[21] = {
    {" D_XY[", "]  (mm)", COLONNE(D_XY), 4},
    {" D_XZ[", "]  (mm)", COLONNE(D_XZ), 3},
    {" D_YZ[", "]  (mm)", COLONNE(D_YZ), 4},
    {" delta_Z[", "] mrad", COLONNE(delta_Z), 4},
    {" delta_Y[", "] mrad", COLONNE(delta_Y), 4},
    {" delta_X[", "]  (mm)", COLONNE(delta_X), 4},
    {" alpha[", "] mrad", COLONNE(alpha), 4},
    {" beta[", "] mrad", COLONNE(beta), 4},
    {" gamma[", "] mrad", COLONNE(gamma), 4},
    {" Y0[", "] mm", COLONNE(Y0), 5},
    {" Z0[", "] mm", COLONNE(Z0), 5},
    {"  Ycible[", "] mm", COLONNE(Ycible), 5},
    {" Zcible[", "] mm", COLONNE(Zcible), 4},
    {"  Ycible[0] mm", nullptr, POINT0(Ycible), 5},
    {" Zcible[0] mm", nullptr, POINT0(Zcible), 5},
    {" SE2 (mrad)", nullptr, COLONNE(SE2), 4},
    {" SE3 (mrad)", nullptr, COLONNE(SE3), 4},
    {" Y_WPS2 (mm)", nullptr, COLONNE(Y_WPS2), 4},
    {" Y_WPS3 (mm)", nullptr, COLONNE(Y_WPS3), 4},
    {" D_HLS2 (mm)", nullptr, COLONNE(D_HLS2), 4},
    {"Courbure(mm)", nullptr, [](const ReglageBaseRecord& r, int) { return r.Courbure; }, 4},
};
#undef COLONNE
#undef POINT0

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Fond_Debug(h, dc);
    const ReglageBaseRecord* r = arvel::Base();
    int n = r ? r->nb_points : 0;
    // An index outside 0..POINTS_CIBLE-1 falls back to 0, so a bad counter never indexes past the
    // columns.
    if (n < 0 || n >= POINTS_CIBLE) n = 0;
    for (int i = 0; i < 21; ++i) {
        const Ligne& l = LIGNES[i];
        // Rows are 30 px apart; for example, row 20 spans y 610..633.
        const int haut = 10 + 30 * i, bas = 33 + 30 * i;
        std::string libelle = l.avant;
        if (l.apres) libelle += std::to_string(n) + l.apres;
        Libelle_Debug(h, dc, Rect(10, haut, 133, bas), libelle.c_str(), 112);
        // Without a record, the value box is flagged empty and gets 0, so only the labels show.
        Valeur_Debug(h, dc, Rect(140, haut, 223, bas), r != nullptr, r ? l.valeur(*r, n) : 0,
                     l.decimales, DEBUG_AMBRE, 0);
    }
    EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK DEBUGARVELWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return alignement::Procedure_Debug(h, m, w, l, TIMER_DEBUG, hWndDEBUGARVEL, Peint);
}
