// The valve-module view: the eight valve modules of one rack, a light per
// module with its input state and, in manual mode, a lever button per module
// that writes the module's field of the rack's output word.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/abonnements_fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "views/instruments/commandes_vues.h"
#include "views/instruments/dessin_instruments.h"
#include "views/instruments/regles_rack.h"

using namespace instruments;

namespace {

struct VueModules {
    int rack = 1;
    InstallConfig config{};
    bool manuel = false;
    int bouton[9] = {};  // 1..8: BOUTON_FERME or BOUTON_OUVERT
    HWND barre = nullptr;
    HWND edition = nullptr;
};
VueModules V;

RackRecord* Rack_Montre() {
    return Rack_Numero(V.rack);
}

int Nb_Modules(const RackRecord* r) {
    if (!r || r->Nb_Modules <= 0) return 0;
    return r->Nb_Modules < MAX_MODULES ? r->Nb_Modules : MAX_MODULES;
}

bool Sequence_En_Cours() {
    return pParam && Sequence_Automatique(pParam->Mode_Auto_Vannes, pParam->Circulation_En_Cours);
}

bool Dans(int x, int y, int g, int h, int d, int b) {
    return x >= g && x < d && y >= h && y < b;
}

// Button states read back from the rack's output word.
void Recharge_Boutons(const RackRecord* r) {
    const int nm = Nb_Modules(r);
    for (int i = 1; i <= nm && i <= 8; ++i)
        V.bouton[i] = Etat_Bouton_Sortie(r->Sortie_Courante, r->Module[i].Masque, i, V.bouton[i]);
}

void Invalide_Commandes(HWND h) {
    Invalide(h, 50, 114, 80, 169);
    for (int i = 1; i <= 8; ++i) Invalide(h, 65 * i + 65, 114, 65 * i + 95, 169);
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const RackRecord* r = Rack_Montre();
    const int nm = Nb_Modules(r);
    const bool valides = r && r->Modules_Valides != 0 && nm != 0;
    Bord_Grave(h, dc);
    Boite(dc, 642, 157, 688, 183, GRIS_CLAIR);
    Boite(dc, 653, 20, 674, 141, GRIS_CLAIR);
    Boite(dc, 20, 90, 110, 195, GRIS_CLAIR);
    Legende(dc, 40, 95, 80, 110, D2[56], GRIS_CLAIR, NOIR);
    Legende(dc, 30, 175, 70, 190, D2[55], GRIS_CLAIR, NOIR);
    Boite(dc, 115, 20, 640, 85, GRIS_CLAIR);
    Boite(dc, 115, 90, 640, 195, GRIS_CLAIR);
    char t[32];
    for (int i = 1; i <= 8; ++i) {
        std::snprintf(t, sizeof t, " VEK %d", i);
        Legende(dc, 65 * i + 60, 30, 65 * i + 100, 45, t, GRIS_CLAIR, NOIR);
        Legende(dc, 65 * i + 60, 95, 65 * i + 100, 110, D2[53], GRIS_CLAIR, NOIR);
        Legende(dc, 65 * i + 60, 175, 65 * i + 100, 190, D2[54], GRIS_CLAIR, NOIR);
        const int etat = !valides ? 3 : (i <= nm ? r->Module[i].Etat : 0);
        Dessine_Bitmap(dc, Nom_Feu(etat), 65 * i + 65, 50);
    }
    Boite(dc, 20, 20, 110, 85, GRIS_CLAIR, 6);
    Dessine_Bitmap(dc, "VEK_MUZ_PRES", 25, 27);
    if (nm == 0) V.manuel = false;
    for (int i = 1; i <= 8; ++i) {
        if (!V.manuel)
            Dessine_Bitmap(dc, "BT_INACTIF", 65 * i + 65, 125);
        else if (V.bouton[i] == BOUTON_OUVERT)
            Dessine_Bitmap(dc, "BT_OUVERT", 65 * i + 65, 114);
        else
            Dessine_Bitmap(dc, "BT_FERME", 65 * i + 65, 125);
    }
    if (nm == 0)
        Dessine_Bitmap(dc, "BT_INACTIF", 45, 125);
    else if (!V.manuel)
        Dessine_Bitmap(dc, "BT_OUVERT", 45, 114);
    else
        Dessine_Bitmap(dc, "BT_FERME", 45, 125);
    EndPaint(h, &ps);
}

void Clic(HWND h, LPARAM l) {
    const int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    RackRecord* r = Rack_Montre();
    const int nm = Nb_Modules(r);
    // The lever does not move while the automatic mode holds the valves (the
    // synoptic's automatic valve mode with its sequence running).
    if (Dans(x, y, 50, 114, 80, 169) && nm != 0 && !Sequence_En_Cours()) {
        V.manuel = !V.manuel;
        if (V.manuel) Recharge_Boutons(r);
        Invalide_Commandes(h);
        UpdateWindow(h);
    }
    // Manual mode, once taken, is the operator's hand on the valves: the
    // buttons answer whatever the automatic flags become meanwhile.
    if (!V.manuel || nm == 0) return;
    for (int i = 1; i <= 8; ++i) {
        if (!Dans(x, y, 65 * i + 65, 114, 65 * i + 95, 169)) continue;
        const bool ouvrir = V.bouton[i] != BOUTON_OUVERT;
        V.bouton[i] = ouvrir ? BOUTON_OUVERT : BOUTON_FERME;
        Invalide(h, 65 * i + 65, 114, 65 * i + 95, 169);
        UpdateWindow(h);
        const uint32_t masque = r->Module[i].Masque;
        if (masque != 0) {
            r->Sortie_Courante = Mot_Sortie_Vanne(r->Sortie_Courante, masque, ouvrir);
            r->Commande = COMMANDE_SORTIES;
            Ecriture_Rack_QOR(hInstrio, V.rack, r);
        }
        return;
    }
}

void Change_Rack(HWND h) {
    // In manual mode the buttons follow the rack now shown, so a press never
    // writes a state read from another rack.
    if (V.manuel) Recharge_Boutons(Rack_Montre());
    Invalide_Commandes(h);
    for (int i = 1; i <= 8; ++i) Invalide(h, 65 * i + 65, 50, 65 * i + 95, 80);
    UpdateWindow(h);
}

void Defile(HWND h, WPARAM w, LPARAM l) {
    if (reinterpret_cast<HWND>(l) != V.barre || LOWORD(w) == SB_THUMBTRACK) return;
    bool lire = false;
    Defile_Choix_Rack(V.barre, V.edition, w, V.rack, lire);
    if (lire) Change_Rack(h);
}

void Tape(HWND h) {
    const int avant = V.rack;
    Tape_Choix_Rack(V.edition, V.rack);
    if (V.rack != avant && Rack_Affichable(V.rack, Nb_Racks_Config())) Change_Rack(h);
}

void Rafraichit(HWND h) {
    RackRecord* r = Rack_Montre();
    const int nm = Nb_Modules(r);
    Applique_Etats_Modules(h, V.rack, r, nm, 50);
}

}  // namespace

LRESULT CALLBACK VEKMUZVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Abonne(h, ABONNEMENTS_VUE_MODULES);
        V = VueModules{};
        for (int i = 1; i <= 8; ++i) V.bouton[i] = BOUTON_FERME;
        Cree_Choix_Rack(h, 645, VMV_EDIT_RACK, V.config, V.barre, V.edition);
        V.rack = 1;
        Ecrit_Numero_Rack(V.edition, 1);
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_VSCROLL:
        Defile(h, w, l);
        return 0;
    case WM_LBUTTONDOWN:
        Clic(h, l);
        return 0;
    case WM_COMMAND:
        if (LOWORD(w) == VMV_EDIT_RACK && reinterpret_cast<HWND>(l) == V.edition)
            Tape(h);
        else if (LOWORD(w) == VMV_CYCLE_ACQUISITION && l == 0)
            Rafraichit(h);
        return 0;
    case WM_DESTROY:
        // The synoptic's alarm clock comes back to one second.
        Publie(Annonce::Vue_Modules_Fermee);
        hWndVEKMUZVisu = nullptr;
        Desabonne(h);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
