// The target-positioning debug window: 21 working values of the current
// point, read from the target record every 3 seconds.  While no target
// window exists (no record) it shows its labels over empty boxes.
#include <cstdio>
#include <string>

#include "core/globals.h"
#include "core/procedures.h"
#include "platform/instrio32.h"
#include "sites/alignment/reglage_base.h"
#include "views/common/dessin.h"

namespace {

constexpr UINT_PTR TIMER_DEBUG = 1000;
constexpr COLORREF BLEU_CLAIR = 0xFFCD99;
constexpr COLORREF JAUNE_PALE = 0xBBFFFF;
constexpr COLORREF MAGENTA = 0xFF00FF;
constexpr COLORREF AMBRE = 0x18BAF0;

struct Ligne {
    const char* avant;
    const char* apres;  // null: the label is avant alone
    double (*valeur)(const ReglageBaseRecord&, int);
    int decimales;
};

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
    RECT client;
    GetClientRect(h, &client);
    Des_Rectangle_pl(dc, client, BLEU_CLAIR, 10, 15);
    const ReglageBaseRecord* r = Reglage_Base;
    int n = r ? r->nb_points : 0;
    if (n < 0 || n >= POINTS_CIBLE) n = 0;
    for (int i = 0; i < 21; ++i) {
        const Ligne& l = LIGNES[i];
        const int haut = 10 + 30 * i, bas = 33 + 30 * i;
        Des_Rectangle_pl(dc, Rect(10, haut, 133, bas), JAUNE_PALE, 10, 15);
        std::string libelle = l.avant;
        if (l.apres) libelle += std::to_string(n) + l.apres;
        // The fonts a machine substitutes can be wider: the label stays in its box.
        const int largeur = Largeur_Ajustee(dc, libelle.c_str(), 16, 7, 650, POLICE_ARIEL, 112);
        Des_Texte_Relief_Pol_Hwnd(h, 15, haut + 3, 125, haut + 20, libelle.c_str(), JAUNE_PALE,
                                  MAGENTA, 2, 16, largeur, 650, POLICE_ARIEL);
        const RECT boite = Rect(140, haut, 223, bas);
        if (r)
            Affichage_Valeur_Pol(h, l.valeur(*r, n), 10, l.decimales, boite, AMBRE, 0, 10, 15, 2,
                                 14, 6, 550, POLICE_TIMES);
        else
            Des_Rectangle_pl(dc, boite, AMBRE, 10, 15);
    }
    EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK DEBUGARVELWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        SetTimer(h, TIMER_DEBUG, 3000, nullptr);
        return 0;
    case WM_TIMER:
        if (w == TIMER_DEBUG) {
            InvalidateRect(h, nullptr, FALSE);
            SendMessageA(h, WM_PAINT, 0, 0);
        }
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_DESTROY:
        KillTimer(h, TIMER_DEBUG);
        if (hWndDEBUGARVEL == h) hWndDEBUGARVEL = nullptr;
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}
