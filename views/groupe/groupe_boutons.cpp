// Release of the left button on the sensor-group view: the left-hand menu,
// the curve-settings picture, the RINKA section selector and the family
// buttons.  Recording and the settings dialogs are reached through
// enregistrement.h.
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "views/groupe/enregistrement.h"
#include "views/groupe/groupe_visu.h"

namespace {

bool Dans(int g, int h, int d, int b, int x, int y) { return x >= g && x < d && y >= h && y < b; }
bool Dans(const RECT& r, int x, int y) { return Dans(r.left, r.top, r.right, r.bottom, x, y); }

bool Present(int t) {
    const int n = Reseau_Courant;
    if (n < 1 || n >= TAILLE_TAB_RESEAUX || Tab_Reseaux[n] == nullptr || t < 0 || t >= 200) return false;
    return Tab_Reseaux[n]->type_present[t] == 1;
}

void Traitement() {
    ParamBlock* p = pParam;
    if (p->NB_MODELES == 0 || p->Sauvegarde_Active != 0) return;
    if (hWndFeuilleTraitement == nullptr) {
        hWndFeuilleTraitement = CreateWindowExA(
            0, "FeuilleTraitementWndClass", "Feuilles de traitement",
            WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
            CW_USEDEFAULT, 850, 750, nullptr, nullptr, hInstAppli, nullptr);
        if (hWndFeuilleTraitement) {
            ShowWindow(hWndFeuilleTraitement, SW_SHOW);
            UpdateWindow(hWndFeuilleTraitement);
        }
    } else if (IsIconic(hWndFeuilleTraitement)) {
        ShowWindow(hWndFeuilleTraitement, SW_RESTORE);
    } else {
        SetWindowPos(hWndFeuilleTraitement, HWND_TOP, 100, 200, 0, 0, SWP_NOSIZE);
    }
}

// The HLS graph frame drawn at once when the HLS family is chosen, so the
// operator sees the switch before the next repaint.
void Cadre_HLS(HWND vue) {
    ParamBlock* p = pParam;
    HDC dc = GetDC(vue);
    Cadre(dc, 200, 25, 663, 383, GV_GRIS, 5);
    Cadre(dc, 270, 75, 639, 333, GV_NOIR, 10);
    Des_Texte_Relief_Pol(dc, 350, 45, 450, 70, D2[1], GV_GRIS, GV_NOIR, 2, 16, 8, 650, POLICE_TIMES);
    const int g = p->Type_Capteur_Affiche;
    const bool q2 = p->Grandeur_Affichee == 1;
    Affichage_Valeur_Seul(vue, q2 ? p->Ordonnee_Max_2[g] : p->Ordonnee_Max[g], 10, 3,
                          RECT{205, 62, 265, 87}, GV_GRIS, GV_NOIR, 2, 15, 7, 550, POLICE_TIMES);
    Affichage_Valeur_Seul(vue, q2 ? p->Ordonnee_Min_2[g] : p->Ordonnee_Min[g], 10, 3,
                          RECT{205, 312, 265, 337}, GV_GRIS, GV_NOIR, 2, 15, 7, 550, POLICE_TIMES);
    Des_Texte_Relief_Pol_Hwnd(vue, 210, 45, 250, 70, q2 ? D2[39] : D2[17], GV_GRIS, GV_ROUGE, 2, 16, 8,
                              650, POLICE_TIMES);
    Efface_Graphe(vue, dc);
    Cadre(dc, 680, 25, 855, 381, GV_GRIS, 5);
    Cadre(dc, 795, 35, 845, 366, GV_NOIR, 10);
    ReleaseDC(vue, dc);
}

void Choisit_Famille(HWND vue, int bouton) {
    ParamBlock* p = pParam;
    int& t = p->Type_Capteur_Affiche;
    switch (bouton) {
    case FB_HLS:
        if (!Present(1) && !Present(2) && !Present(3)) return;
        t = 1;
        p->Type_HLS = 0;
        break;
    case FB_WPS1D:
        if (!Present(20)) return;
        t = 20;
        break;
    case FB_WPS2D:
        if (!Present(30)) return;
        t = 30;
        break;
    case FB_KYL:
        if (Present(50)) t = 50;
        else if (Present(40)) t = 40;
        else if (Present(52)) t = 52;
        else if (Present(51)) t = 51;
        else return;
        break;
    case FB_ZORT:
        if (!Present(10)) return;
        t = 10;
        break;
    case FB_DOUBLEZORT:
        if (!Present(60)) return;
        t = 60;
        break;
    case FB_RINKA:
        if (!Present(70)) return;
        t = 70;
        break;
    case FB_DT:
        if (!Present(13)) return;
        t = 13;
        break;
    default:
        return;
    }
    bool etait[NB_BOUTONS_FAMILLE];
    for (int b = 0; b < NB_BOUTONS_FAMILLE; ++b) {
        etait[b] = Boutons_Famille[b].selectionne != 0;
        Boutons_Famille[b].selectionne = b == bouton ? 1 : 0;
    }
    if (Boutons_Famille[bouton].dessine == 0) {
        const int n = Reseau_Courant;
        const int premier = (n >= 0 && n <= Nb_Reseaux_Groupes && t >= 0 && t < NB_TYPES_GROUPES)
                                ? Premier_Capteur_Type[n][t]
                                : 0;
        SetScrollPos(hScrollTableau, SB_CTL, premier - 1, TRUE);
        const RECT& z = Boutons_Famille[bouton].zone;
        Invalide(vue, z.left, z.top, z.right, z.bottom);
        Invalide(vue, 207, 402, 918, 618);
        Invalide(vue, 200, 25, 663, 381);
        Invalide(vue, 195, 20, 930, 385);
        if (bouton == FB_HLS) Cadre_HLS(vue);
    }
    for (int b = 0; b < NB_BOUTONS_FAMILLE; ++b) {
        if (b != bouton && etait[b] != (Boutons_Famille[b].selectionne != 0)) {
            const RECT& z = Boutons_Famille[b].zone;
            Invalide(vue, z.left, z.top, z.right, z.bottom);
        }
    }
    if (bouton != FB_RINKA) {
        if (hScrollRINKA != nullptr) {
            DestroyWindow(hScrollRINKA);
            hScrollRINKA = nullptr;
        }
    } else if (hScrollRINKA == nullptr) {
        hScrollRINKA = CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 897,
                                       450, 15, 150, vue, nullptr, hInstAppli, nullptr);
        const int n = Reseau_Courant;
        const int nb = (n >= 0 && n <= Nb_Reseaux_Groupes) ? Nombre_Capteurs_Type[n][TYPE_RINKA] : 1;
        SetScrollRange(hScrollRINKA, SB_CTL, 1, nb > 0 ? nb : 1, TRUE);
    }
    Invalide(vue, 680, 80, 785, 366);
    Invalide(vue, 795, 35, 840, 366);
    Invalide(vue, 35, 390, 840, 638);
    if (bouton == FB_DT) Invalide(vue, 200, 25, 663, 383);
}

}  // namespace

void Relache_Bouton_Gauche(HWND vue, WPARAM w, LPARAM l) {
    ParamBlock* p = pParam;
    const int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    Souris_X = x;
    Souris_Y = y;
    // A pseudo-click carries its code in wParam and lParam 0.
    if (Dans(700, 35, 754, 67, x, y)) {
        Bouton_Courbes(vue);
        Invalide(vue, 270, 75, 638, 333);
        Invalide(vue, 695, 80, 760, 383);
        Invalide(vue, 795, 35, 845, 366);
    }
    if (Dans(40, 215, 150, 230, x, y) || w == GV_CLIC_SAUVEGARDE) Bouton_Sauvegarde(vue);
    if (Dans(60, 180, 150, 195, x, y) || w == GV_CLIC_PREFERENCES) Bouton_Preferences(vue);
    if (Dans(70, 40, 150, 55, x, y)) PostMessageA(hWndTTY, WM_COMMAND, TTY_VISU_TOP, 0);
    if (Dans(50, 145, 150, 160, x, y)) Traitement();
    if (Dans(50, 75, 150, 90, x, y)) PostMessageA(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
    if (Dans(50, 110, 150, 125, x, y)) PostMessageA(hWndTTY, WM_COMMAND, TTY_VISU_VEKMUZ, 0);
    if (Dans(686, 253, 793, 366, x, y)) {
        if (p->Section_Type70 >= 1 && p->Section_Type70 <= 4)
            p->Section_Type70 = p->Section_Type70 % 4 + 1;
        Invalide(vue, 686, 253, 793, 366);
        Invalide(vue, 686, 23, 793, 255);
    }
    const int ordre[NB_BOUTONS_FAMILLE] = {FB_HLS, FB_WPS1D, FB_ZORT, FB_DOUBLEZORT,
                                           FB_WPS2D, FB_KYL, FB_RINKA, FB_DT};
    for (int b : ordre) {
        if (Dans(Boutons_Famille[b].zone, x, y)) Choisit_Famille(vue, b);
    }
    Invalide(vue, 867, 28, 923, 379);
    Invalide(vue, 213, 408, 297, 602);
}
