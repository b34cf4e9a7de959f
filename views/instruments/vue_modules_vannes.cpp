// The valve-module view: the eight valve modules of one rack, a light per
// module with its input state and, in manual mode, a lever button per module
// that writes the module's field of the rack's output word.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/globals.h"
#include "core/langue.h"
#include "core/notifications.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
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

int Nb_Racks() {
    return Config_Inst ? Config_Inst->Nb_Racks : 0;
}

RackRecord* Rack_Montre() {
    if (V.rack < 0 || V.rack > Nb_Racks() || V.rack >= TAILLE_TAB_RACKS) return nullptr;
    return Tab_Racks[V.rack];
}

int Nb_Modules(const RackRecord* r) {
    if (!r || r->Nb_Modules <= 0) return 0;
    return r->Nb_Modules < MAX_MODULES ? r->Nb_Modules : MAX_MODULES;
}

bool Sequence_En_Cours() {
    return pParam && Sequence_Automatique(pParam->Mode_Auto_Vannes, pParam->Circulation_En_Cours);
}

// The field notifies every rewrite: a number already there is left alone,
// or the correction of a typed number would never end.
void Ecrit_Numero(int rack) {
    char t[16], avant[16] = {};
    std::snprintf(t, sizeof t, "%d", rack);
    GetWindowTextA(V.edition, avant, sizeof avant);
    if (std::strcmp(t, avant) != 0) SetWindowTextA(V.edition, t);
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

const char* Feu(int etat) {
    switch (etat) {
    case 1:
        return "FEU_ROUGE";
    case 2:
        return "FEU_VERT";
    case 4:
        return "FEU_ORANGE";
    default:
        return "FEU_NOIR";  // inactive, or a module not decoded
    }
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
        Dessine_Bitmap(dc, Feu(etat), 65 * i + 65, 50);
    }
    Boite(dc, 20, 20, 110, 85, GRIS_CLAIR, 6);
    Dessine_Bitmap(dc, "VEK_MUZ_PRES", 25, 27);
    if (nm == 0) V.manuel = false;
    // While the automatic sequence holds the valves the buttons are shown
    // inactive: they take no press then.
    const bool actifs = V.manuel && !Sequence_En_Cours();
    for (int i = 1; i <= 8; ++i) {
        if (!actifs)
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
    if (Dans(x, y, 50, 114, 80, 169) && nm != 0 && !Sequence_En_Cours()) {
        V.manuel = !V.manuel;
        if (V.manuel) Recharge_Boutons(r);
        Invalide_Commandes(h);
        UpdateWindow(h);
    }
    // The automatic sequence's interlocks hold the valves while it runs.
    if (!V.manuel || nm == 0 || Sequence_En_Cours()) return;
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
    const int rack = Rack_Defilement(LOWORD(w), GetScrollPos(V.barre, SB_CTL),
                                     static_cast<short>(HIWORD(w)), Nb_Racks(), lire);
    SetScrollPos(V.barre, SB_CTL, rack, TRUE);
    V.rack = rack;
    Ecrit_Numero(rack);
    if (lire) Change_Rack(h);
}

void Tape(HWND h) {
    char t[8] = {};
    GetWindowTextA(V.edition, t, 5);
    bool corrige = false;
    const int avant = V.rack;
    V.rack = Rack_Tape(t, Nb_Racks(), corrige);
    if (corrige) Ecrit_Numero(V.rack);
    if (V.rack != avant && Rack_Affichable(V.rack, Nb_Racks())) Change_Rack(h);
}

void Rafraichit(HWND h) {
    RackRecord* r = Rack_Montre();
    const int nm = Nb_Modules(r);
    for (int i = 1; i <= nm; ++i) {
        VekModuleRecord& m = r->Module[i];
        if (m.Etat == m.Etat_Applique) continue;
        m.Etat_Applique = m.Etat;
        Ecriture_Rack_QOR(hInstrio, V.rack, r);
        if (i <= 8) {
            Invalide(h, 65 * i + 65, 50, 65 * i + 95, 80);
            UpdateWindow(h);
        }
    }
}

}  // namespace

LRESULT CALLBACK VEKMUZVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        V = VueModules{};
        for (int i = 1; i <= 8; ++i) V.bouton[i] = BOUTON_FERME;
        V.barre = CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 655,
                                  23, 16, 115, h, nullptr, hInstAppli, nullptr);
        V.edition = CreateWindowExA(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE, 645, 160, 40, 20, h,
                                    reinterpret_cast<HMENU>(VMV_EDIT_RACK), hInstAppli, nullptr);
        Lecture_param(h, &V.config);
        SetScrollRange(V.barre, SB_CTL, 1, V.config.Nb_Racks, TRUE);
        V.rack = 1;
        Ecrit_Numero(1);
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
        if (hWndControleVisu) SetTimer(hWndControleVisu, TIMER_ALARMES, 1000, nullptr);
        hWndVEKMUZVisu = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
