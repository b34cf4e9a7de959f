// The rack and channel activation grid: a column per rack (six in view), a
// row per channel with its sensor name, a check box per rack and channel and
// a status picture beside each.  Each click switches the rack or channel,
// writes the rack, re-plans the acquisition and tells the views.
#include "core/fenetres.h"

#include <cstdio>

#include "core/abonnements_fenetres.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "views/common/defilement.h"
#include "views/instruments/activation.h"
#include "views/instruments/dessin_instruments.h"

using namespace instruments;

// Holds the check box of rack r at index r (1..63); index 0 stays empty. Cree fills the table, and
// both creation and WM_DESTROY clear it.
HWND Case_Rack[64] = {};
// Holds the check box of channel c (1..9) of rack r at index 10*r + c, so channel 9 of rack 63
// takes the last slot, 639.
HWND Case_Voie[640] = {};
// This is the horizontal bar that pages the racks; Defile ignores WM_HSCROLL from any other bar.
HWND hWndBarreRacks = nullptr;

namespace {

// Number of rack columns shown side by side, 135 pixels apart.
constexpr int COLONNES = 6;
constexpr int MAX_RACKS_GRILLE = 63;

// The configured rack count is held to 0..63, which is the range Case_Rack can index.
int Nb_Racks() {
    if (!Config_Inst) return 0;
    const int n = Config_Inst->Nb_Racks;
    return n < 0 ? 0 : (n > MAX_RACKS_GRILLE ? MAX_RACKS_GRILLE : n);
}
int Colonnes_Vues() {
    return Nb_Racks() < COLONNES ? Nb_Racks() : COLONNES;
}
// Number of racks scrolled past on the left: 0 shows racks 1..6, and 4 shows racks 5..10.
int P() {
    return pParam ? pParam->Premier_Rack_Affiche : 0;
}
// Cree can return before it makes any box, and then Place_Cases is skipped. With no racks there is
// nothing to place anyway.
bool Avec_Cases() {
    return Case_Rack[1] != nullptr || Nb_Racks() == 0;
}

InstallationActivation Installation() {
    // The network count is clamped to 0..MAX_RESEAUX in the same way as the rack count.
    const int M = Config_Inst ? Config_Inst->Nb_Reseaux : 0;
    return {Tab_Racks,  Nb_Racks(), Tab_Reseaux, M < 0 ? 0 : (M > MAX_RESEAUX ? MAX_RESEAUX : M),
            Rack_Coche, Voie_Cochee};
}

void Envoie(HWND h, int id, LPARAM l = 0) {
    if (h) SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(id), l);
}

ActionsActivation Actions() {
    ActionsActivation a;
    // Writing sends rack r's record through the instrument link, and the synoptic hears which rack
    // switched through Rack_Bascule.
    a.ecrire = [](int r) { Ecriture_Rack_QOR(hInstrio, r, Tab_Racks[r]); };
    a.synoptique = [](int r) { Publie(Annonce::Rack_Bascule, r); };
    return a;
}

// Gives the x offset of rack r's column on the current page. With P() = 4, rack 5 sits at 0 and
// rack 10 at 675. Racks off the page get offsets outside the window, but their boxes are hidden.
int Decalage(int r) {
    return 135 * (r - P() - 1);
}

void Cellule_Etat(HWND h, int r, int c) {
    const int ox = Decalage(r);
    // Row 0 is the rack's own status picture in the header line. Channel c's picture sits 35
    // pixels lower per row, where Peint draws it.
    const int y = c == 0 ? 25 : 25 + 35 * c;
    Invalide(h, 235 + ox, y, 255 + ox, y + 20);
    // UpdateWindow paints at once, so the picture changes before the re-planning that follows the
    // click.
    UpdateWindow(h);
}

// The controller re-plans, the views hear that the sensors in service changed.
void Dit_Changement() {
    Envoie(hWndTTY, TTY_REPLANIFIE_ACQUISITION);
    Publie(Annonce::Capteurs_Changes);
}

// Moves every box to its column on the current page and shows only the boxes of the six racks in
// view. It also resets each check from Rack_Coche or Voie_Cochee.
void Place_Cases() {
    const int N = Nb_Racks();
    for (int r = 1; r <= N; ++r) {
        const bool vue = r > P() && r <= P() + COLONNES;
        const int ox = Decalage(r);
        if (Case_Rack[r]) {
            SetWindowPos(Case_Rack[r], nullptr, 210 + ox, 27, 16, 16, SWP_NOZORDER);
            ShowWindow(Case_Rack[r], vue ? SW_SHOW : SW_HIDE);
            SendMessageA(Case_Rack[r], BM_SETCHECK, Rack_Coche[r] ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        const int nch = Voies_Grille(Tab_Racks[r]);
        for (int c = 1; c <= nch; ++c) {
            HWND b = Case_Voie[10 * r + c];
            if (!b) continue;
            SetWindowPos(b, nullptr, 210 + ox, 27 + 35 * c, 16, 16, SWP_NOZORDER);
            ShowWindow(b, vue ? SW_SHOW : SW_HIDE);
            SendMessageA(b, BM_SETCHECK, Voie_Cochee[10 * r + c] ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void Cree(HWND h) {
    // The page goes back to the first rack, so the creation offsets 135*(r-1) below agree with
    // Decalage.
    if (pParam) pParam->Premier_Rack_Affiche = 0;
    for (HWND& c : Case_Rack) c = nullptr;
    for (HWND& c : Case_Voie) c = nullptr;
    const int V = Colonnes_Vues();
    // The width fits the visible columns: six columns give 955 pixels and a single column gives
    // 280.
    SetWindowPos(h, nullptr, 200, 100, 135 * V + 145, 445, SWP_NOZORDER);
    hWndBarreRacks =
        CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 20, 380,
                        180 + 50 + 135 * (V > 0 ? V - 1 : 0), 16, h, nullptr, hInstAppli, nullptr);
    // Only more than six racks let the bar scroll. Otherwise its range is 0..0 and it stays still.
    SetScrollRange(hWndBarreRacks, SB_CTL, 0, Nb_Racks() > COLONNES ? 64 : 0, TRUE);
    SetScrollPos(hWndBarreRacks, SB_CTL, 0, TRUE);
    // While either flag is non-zero the grid gets no check boxes, so no click can switch a rack or
    // channel. The pictures are still painted.
    if (!pParam || pParam->Sauvegarde_Active != 0 || pParam->CircuitCirculant != 0) return;
    // The check flags are refreshed from the installation before the boxes are created with them.
    Rafraichit_Coches(Installation());
    const int N = Nb_Racks();
    for (int r = 1; r <= N; ++r) {
        const int ox = 135 * (r - 1);
        Case_Rack[r] = CreateWindowExA(
            0, "BUTTON", nullptr, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 210 + ox, 27, 16, 16, h,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + r)), hInstAppli, nullptr);
        SendMessageA(Case_Rack[r], BM_SETCHECK, Rack_Coche[r] ? BST_CHECKED : BST_UNCHECKED, 0);
        const int nch = Voies_Grille(Tab_Racks[r]);
        for (int c = 1; c <= nch; ++c) {
            // Channel ids r + 9*c + 991 give 1001 for channel 1 of rack 1. Two boxes can share an
            // id (channel 1 of rack 10 and channel 2 of rack 1 both give 1010). Clic_Voie
            // therefore finds the box by its handle, and the id only routes the message there.
            HWND b = CreateWindowExA(0, "BUTTON", nullptr, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                                     210 + ox, 27 + 35 * c, 16, 16, h,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(r + 9 * c + 991)),
                                     hInstAppli, nullptr);
            Case_Voie[10 * r + c] = b;
            SendMessageA(b, BM_SETCHECK, Voie_Cochee[10 * r + c] ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);
    Boite(dc, 30, 22, 120, 47, JAUNE_PALE, 5);
    Legende(dc, 40, 27, 100, 42, D2[62], JAUNE_PALE, BLEU, 14, 6, 550, "Ariel");
    char t[64];
    for (int i = 1; i <= 9; ++i) {
        Boite(dc, 30, 22 + 35 * i, 120, 47 + 35 * i, JAUNE_PALE, 5);
        std::snprintf(t, sizeof t, "%s %d", D2[61], i);
        Legende(dc, 40, 27 + 35 * i, 100, 42 + 35 * i, t, JAUNE_PALE, BLEU, 14, 6, 550, "Ariel");
    }
    const int V = Colonnes_Vues();
    for (int k = 1; k <= V; ++k) {
        const int r = P() + k;
        // Drawing stops at the first rack without a record, so the later columns of the page stay
        // empty.
        if (r > Nb_Racks() || !Tab_Racks[r]) break;
        const int ox = 135 * (k - 1);
        Boite(dc, 129 + ox, 20, 131 + ox, 370, JAUNE_PALE, 5);
        Boite(dc, 140 + ox, 22, 200 + ox, 47, JAUNE_PALE, 5);
        std::snprintf(t, sizeof t, "%d", r);
        Legende(dc, 155 + ox, 27, 165 + ox, 42, t, JAUNE_PALE, ROUGE, 14, 6, 550, "Ariel");
        // The picture is green when the rack is switched on and red otherwise; each channel below
        // follows the same rule.
        Dessine_Bitmap(dc, Rack_Coche[r] ? "ALARME_VERTE" : "ALARME_ROUGE", 235 + ox, 25);
        const int nch = Voies_Grille(Tab_Racks[r]);
        for (int c = 1; c <= nch; ++c) {
            Boite(dc, 140 + ox, 22 + 35 * c, 205 + ox, 47 + 35 * c, JAUNE_PALE, 5);
            Legende(dc, 145 + ox, 27 + 35 * c, 200 + ox, 42 + 35 * c,
                    Tab_Racks[r]->Voie[c].Nom_Capteur, JAUNE_PALE, NOIR, 12, 4, 450, "Ariel");
            Dessine_Bitmap(dc, Voie_Cochee[10 * r + c] ? "ALARME_VERTE" : "ALARME_ROUGE", 235 + ox,
                           25 + 35 * c);
        }
    }
    EndPaint(h, &ps);
}

void Defile(HWND h, WPARAM w, LPARAM l) {
    const int N = Nb_Racks();
    // Only thumb release and button steps move the page. SB_THUMBTRACK is ignored, so dragging
    // shows nothing until the thumb is let go.
    if (N <= COLONNES || reinterpret_cast<HWND>(l) != hWndBarreRacks ||
        LOWORD(w) == SB_THUMBTRACK || !pParam)
        return;
    int p = Position_Notifiee(hWndBarreRacks, w);
    // The bar's 0..64 range is narrowed here: with N = 10, p is held to 0..4, and the last page
    // shows racks 5..10.
    if (p > N - COLONNES) p = N - COLONNES;
    if (p < 0) p = 0;
    pParam->Premier_Rack_Affiche = p;
    SetScrollPos(hWndBarreRacks, SB_CTL, p, TRUE);
    // The boxes move before the invalidation, so the repaint finds them in their new columns.
    if (Avec_Cases()) Place_Cases();
    for (int k = 1; k <= COLONNES; ++k) {
        const int ox = 135 * (k - 1);
        Invalide(h, 140 + ox, 22, 255 + ox, 362);
    }
    // The separators and the empty parts of columns follow the page too.
    InvalidateRect(h, nullptr, TRUE);
}

void Clic_Rack(HWND h, HWND boite) {
    const int N = Nb_Racks();
    // Only the columns in view are searched, since only their boxes are shown.
    for (int r = P() + 1; r <= P() + COLONNES && r <= N; ++r) {
        if (Case_Rack[r] != boite) continue;
        if (pParam) ++pParam->Compteur_Modif_Config;
        // The auto check box has already toggled itself, so its state is the one the operator
        // asked for.
        const bool allume = SendMessageA(boite, BM_GETCHECK, 0, 0) == BST_CHECKED;
        Bascule_Rack(Installation(), r, allume, Actions());
        const int nch = Voies_Grille(Tab_Racks[r]);
        // Each channel box is set to follow the rack, and each status picture is redrawn.
        for (int c = 1; c <= nch; ++c) {
            if (Case_Voie[10 * r + c])
                SendMessageA(Case_Voie[10 * r + c], BM_SETCHECK,
                             allume ? BST_CHECKED : BST_UNCHECKED, 0);
            Cellule_Etat(h, r, c);
        }
        Cellule_Etat(h, r, 0);
        Dit_Changement();
        return;
    }
}

void Clic_Voie(HWND h, HWND boite) {
    const int N = Nb_Racks();
    for (int r = P() + 1; r <= P() + COLONNES && r <= N; ++r) {
        const int nch = Voies_Grille(Tab_Racks[r]);
        for (int c = 1; c <= nch; ++c) {
            if (Case_Voie[10 * r + c] != boite) continue;
            if (pParam) ++pParam->Compteur_Modif_Config;
            const bool coche = SendMessageA(boite, BM_GETCHECK, 0, 0) == BST_CHECKED;
            // Bascule_Voie returns whether the channel ended up on. When it refuses, the box is
            // unchecked again so that it agrees with the drawn picture.
            const bool allume = Bascule_Voie(Installation(), r, c, coche, Actions());
            if (!allume) SendMessageA(boite, BM_SETCHECK, BST_UNCHECKED, 0);
            Cellule_Etat(h, r, c);
            Dit_Changement();
            return;
        }
    }
}

}  // namespace


LRESULT CALLBACK CONFIGWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Cree(h);
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_HSCROLL:
        Defile(h, w, l);
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(w);
        HWND boite = reinterpret_cast<HWND>(l);
        // Rack boxes carry ids 101..163 and channel boxes start at 1001. In both cases the box is
        // then found by its handle.
        if (id >= 101 && id <= 164)
            Clic_Rack(h, boite);
        else if (id >= 1001 && id <= 1572)
            Clic_Voie(h, boite);
        return 0;
    }
    // A click on the grid outside the boxes does nothing.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    case WM_DESTROY:
        // The handles are cleared so that later calls see neither a closed window nor dead boxes.
        hWndCONFIG = nullptr;
        hWndBarreRacks = nullptr;
        for (HWND& c : Case_Rack) c = nullptr;
        for (HWND& c : Case_Voie) c = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
