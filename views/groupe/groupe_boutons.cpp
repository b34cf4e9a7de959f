// Release of the left button on the sensor-group view: the left-hand menu,
// the curve-settings picture, the RINKA section selector and the family
// buttons.  Recording and the settings dialogs are reached through
// enregistrement.h.
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "sensors/types_capteurs.h"
#include "views/groupe/enregistrement.h"
#include "views/groupe/groupe_visu.h"

namespace {

bool Present(int t) {
    const int n = Reseau_Courant;
    // Only networks from 1 up that have a record count. Type codes outside 0..199 are treated as
    // absent.
    if (n < 1 || n >= TAILLE_TAB_RESEAUX || Tab_Reseaux[n] == nullptr || t < 0 || t >= 200) return false;
    return Tab_Reseaux[n]->type_present[t] == 1;
}

bool Famille_Presente(Famille f) {
    // A family is present when any of its types is present in the network shown.
    for (const TypeCapteur& t : Types_Capteurs()) {
        if (t.vue.famille == f && Present(t.code)) return true;
    }
    return false;
}

void Traitement() {
    ParamBlock* p = pParam;
    // The sheets open only when models exist and no recording runs.
    if (p->NB_MODELES == 0 || p->Sauvegarde_Active != 0) return;
    // The window is created once and its handle kept; a failed creation leaves it null, so the
    // next click tries again. A minimized window is restored, and an open one is brought to the
    // top at 100,200 with its size kept.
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
    Cadre(dc, GV_PANNEAU_GRAPHE, GV_GRIS, 5);
    Cadre(dc, GV_FOND_GRAPHE, GV_NOIR, 10);
    const RECT& titre = GV_TITRE_FAMILLE;
    Libelle_DC(dc, titre.left, titre.top, titre.right, titre.bottom, D2[1], GV_GRIS, GV_NOIR, 16, 8, 650,
               POLICE_TIMES);
    // Choisit_Famille has just set Type_Capteur_Affiche to TYPE_HLS1, so these scale limits are
    // HLS's. Grandeur_Affichee 1 picks the second quantity's limits and axis legend.
    const int g = p->Type_Capteur_Affiche;
    const bool q2 = p->Grandeur_Affichee == 1;
    Affichage_Valeur_Seul(vue, q2 ? p->Ordonnee_Max_2[g] : p->Ordonnee_Max[g], 10, 3, GV_VALEUR_MAX,
                          GV_GRIS, GV_NOIR, 2, 15, 7, 550, POLICE_TIMES);
    Affichage_Valeur_Seul(vue, q2 ? p->Ordonnee_Min_2[g] : p->Ordonnee_Min[g], 10, 3, GV_VALEUR_MIN,
                          GV_GRIS, GV_NOIR, 2, 15, 7, 550, POLICE_TIMES);
    const RECT& axe = GV_LEGENDE_AXE;
    Libelle_Vue(vue, axe.left, axe.top, axe.right, axe.bottom, q2 ? D2[39] : D2[17], GV_GRIS, GV_ROUGE, 16,
                8, 650, POLICE_TIMES);
    Efface_Graphe(vue, dc);
    Cadre(dc, GV_PANNEAU_LEGENDE, GV_GRIS, 5);
    Cadre(dc, GV_BANDE_LEGENDE, GV_NOIR, 10);
    ReleaseDC(vue, dc);
}

// The single type a family button shows when the network has it.
int Type_Du_Bouton(int bouton) {
    // HLS and KYL return 0: they cover several types and are resolved in Choisit_Famille.
    switch (bouton) {
    case FB_WPS1D: return TYPE_WPS1D;
    case FB_WPS2D: return TYPE_WPS2D;
    case FB_ZORT: return TYPE_ZORT;
    case FB_DOUBLEZORT: return TYPE_DOUBLE_ZORT;
    case FB_RINKA: return TYPE_RINKA;
    case FB_DT: return TYPE_DT;
    default: return 0;
    }
}

void Choisit_Famille(HWND vue, Etat_Groupe_Visu& e, int bouton) {
    ParamBlock* p = pParam;
    int& t = p->Type_Capteur_Affiche;
    switch (bouton) {
    case FB_HLS:
        // An absent family returns before anything changes, so the type shown, the selection and
        // the screen stay as they were.
        if (!Famille_Presente(Famille::HLS)) return;
        t = TYPE_HLS1;
        p->Type_HLS = 0;
        break;
    case FB_KYL:
        // KYL takes the first type present in the order KYL, XYZ, KYL_Y, KYL_X.
        if (Present(TYPE_KYL)) t = TYPE_KYL;
        else if (Present(TYPE_XYZ)) t = TYPE_XYZ;
        else if (Present(TYPE_KYL_Y)) t = TYPE_KYL_Y;
        else if (Present(TYPE_KYL_X)) t = TYPE_KYL_X;
        else return;
        break;
    case FB_WPS1D: case FB_WPS2D: case FB_ZORT: case FB_DOUBLEZORT: case FB_RINKA: case FB_DT:
        if (!Present(Type_Du_Bouton(bouton))) return;
        t = Type_Du_Bouton(bouton);
        break;
    default:
        return;
    }
    Bouton_Famille* boutons = e.Boutons_Famille;
    bool etait[NB_BOUTONS_FAMILLE];
    // The former selection is kept so that only the buttons whose state changed are repainted.
    for (int b = 0; b < NB_BOUTONS_FAMILLE; ++b) {
        etait[b] = boutons[b].selectionne != 0;
        boutons[b].selectionne = b == bouton ? 1 : 0;
    }
    if (boutons[bouton].dessine == 0) {
        const int n = Reseau_Courant;
        // Sensor slots start at 1, so a first sensor at slot 5 scrolls the table to position 4.
        // Outside the allocated tables, premier is 0 and the position is -1.
        const int premier = (n >= 0 && n <= Nb_Reseaux_Groupes && t >= 0 && t < NB_TYPES_GROUPES)
                                ? Premier_Capteur_Type[n][t]
                                : 0;
        SetScrollPos(e.hScrollTableau, SB_CTL, premier - 1, TRUE);
        Invalide(vue, boutons[bouton].zone);
        Invalide(vue, 207, 402, 918, 618);
        Invalide(vue, 200, 25, 663, 381);
        Invalide(vue, 195, 20, 930, 385);
        if (bouton == FB_HLS) Cadre_HLS(vue);
    }
    for (int b = 0; b < NB_BOUTONS_FAMILLE; ++b) {
        if (b != bouton && etait[b] != (boutons[b].selectionne != 0)) Invalide(vue, boutons[b].zone);
    }
    // The RINKA section selector exists only while RINKA is the family shown: leaving RINKA
    // destroys it, and choosing RINKA creates it.
    if (bouton != FB_RINKA) {
        if (e.hScrollRINKA != nullptr) {
            DestroyWindow(e.hScrollRINKA);
            e.hScrollRINKA = nullptr;
        }
    } else {
        Cree_Selecteur_RINKA(vue);
    }
    Invalide(vue, GV_LEGENDE);
    Invalide(vue, GV_MARQUES_LEGENDE);
    Invalide(vue, 35, 390, 840, 638);
    if (bouton == FB_DT) Invalide(vue, GV_PANNEAU_GRAPHE);
}

}  // namespace

void Relache_Bouton_Gauche(HWND vue, WPARAM w, LPARAM l) {
    Etat_Groupe_Visu* etat = Etat_Groupe(vue);
    if (etat == nullptr) return;
    Etat_Groupe_Visu& e = *etat;
    ParamBlock* p = pParam;
    // Cast to short so that positions left of or above the client area stay negative.
    const int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    // Kept in the view state because Clic_Accepte reads them back and takes 0,0 as a pseudo-click.
    e.Souris_X = x;
    e.Souris_Y = y;
    auto item = [x, y](int i) { return Dans(GV_ITEMS_MENU[i].zone, x, y); };
    // A pseudo-click carries its code in wParam and lParam 0.
    if (Dans(GV_ZONE_COURBES, x, y)) {
        Bouton_Courbes(vue);
        Invalide(vue, GV_GRAPHE);
        Invalide(vue, 695, 80, 760, 383);
        Invalide(vue, GV_BANDE_LEGENDE);
    }
    if (item(MG_SAUVEGARDE) || w == GV_CLIC_SAUVEGARDE) Bouton_Sauvegarde(vue);
    if (item(MG_PREFERENCES) || w == GV_CLIC_PREFERENCES) Bouton_Preferences(vue);
    if (item(MG_TOP_ZERO)) Poste_Message(hWndTTY, WM_COMMAND, TTY_VISU_TOP, 0);
    if (item(MG_TRAITEMENT)) Traitement();
    if (item(MG_ETAT_RACKS)) Poste_Message(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
    if (item(MG_ETAT_IO)) Poste_Message(hWndTTY, WM_COMMAND, TTY_VISU_VEKMUZ, 0);
    if (Dans(GV_SECTION_RINKA, x, y)) {
        // The section cycles 1, 2, 3, 4, 1: 4 % 4 + 1 gives 1, and 2 % 4 + 1 gives 3. A value
        // outside 1..4 is left as it is.
        if (p->Section_Type70 >= 1 && p->Section_Type70 <= 4)
            p->Section_Type70 = p->Section_Type70 % 4 + 1;
        Invalide(vue, GV_SECTION_RINKA);
        Invalide(vue, GV_LEGENDE_RINKA);
    }
    const int ordre[NB_BOUTONS_FAMILLE] = {FB_HLS, FB_WPS1D, FB_ZORT, FB_DOUBLEZORT,
                                           FB_WPS2D, FB_KYL, FB_RINKA, FB_DT};
    // Family buttons are tried in this fixed order, not in index order, and each one under the
    // point is chosen.
    for (int b : ordre) {
        if (Dans(e.Boutons_Famille[b].zone, x, y)) Choisit_Famille(vue, e, b);
    }
    // Repainted after every release, whether or not a button was hit.
    Invalide(vue, GV_COLONNE_FAMILLES);
    Invalide(vue, 213, 408, 297, 602);
}
