// The zero-reference ("Top Zéro") view: the zero references of the network
// the group view shows, eight sensors a page, and the four buttons that set,
// reset, cancel and validate them; the state file is written after each.
#include <windows.h>

#include <cstring>

#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "recording/fichier_log.h"
#include "sensors/types_capteurs.h"
#include "views/common/defilement.h"
#include "views/instruments/dessin_instruments.h"
#include "views/instruments/top_zero.h"

using namespace instruments;

// Shows the zero references of network Reseau_Courant as eight sensor columns a page, starting
// after sensor Decalage_Page_Top, with nine lines of values in each column. The horizontal scroll
// bar sets that page offset and invalidates the name row and the value lines, and the paint then
// reads names from the network record and zeros from Table_TopZero. A click on one of the four
// buttons runs the matching operation from top_zero.h, redraws only the active values and the date
// and time cells, then writes the state file. The validate button also closes the window. Moving
// the mouse over the button panel shows the label under the pointer in red.
HWND hWndDefilementTop = nullptr;
int Decalage_Page_Top = 0;

namespace {

constexpr const char* ARIEL = "Ariel";
constexpr const char* TIMES = "Times New Roman";

int Y_Ligne(int k) {
    return 145 + 30 * (k - 1);
}

NetworkRecord* Reseau() {
    // A null result covers a network the table refuses, a missing configuration, or a network
    // number above Nb_Reseaux. Nb_Capteurs passes that null on to Nb_Capteurs_Top_Zero.
    if (!Reseau_Top_Zero_Valide(Reseau_Courant) || !Config_Inst ||
        Reseau_Courant > Config_Inst->Nb_Reseaux)
        return nullptr;
    return Tab_Reseaux[Reseau_Courant];
}

int Nb_Capteurs() {
    return Nb_Capteurs_Top_Zero(Reseau());
}

// Lines of the view showing quantities 1 and 2 of a type, 0 for none.
void Lignes_Vue(int type, int& k1, int& k2) {
    // An unknown type gives 0 for both lines, so no line of its column is active.
    const TypeCapteur* t = Type_Capteur(type);
    k1 = t ? t->zeros.ligne_vue[0] : 0;
    k2 = t ? t->zeros.ligne_vue[1] : 0;
}
// Row of the table shown on active line k: the zero of the quantity the line
// shows (the second quantity of a 2-D WPS sits in row 1 but shows on line 3).
int Ligne_Table(int type, int k) {
    int l1, l2, k1, k2;
    Lignes_Top_Zero(type, l1, l2);
    Lignes_Vue(type, k1, k2);
    // Only the type's active lines map to a table row; any other k is returned as it is.
    if (k == k1 && l1 >= 0) return l1;
    if (k == k2 && l2 >= 0) return l2;
    return k;
}

bool Type_Liste(int type) {
    // A type with neither quantity in the table gets no values in its column, not even the grey
    // placeholders.
    int l1, l2;
    Lignes_Top_Zero(type, l1, l2);
    return l1 >= 0 || l2 >= 0;
}

const char* Legende_Ligne(int k) {
    switch (k) {
    case 1:
        return D1[22];
    case 2:
        return D1[20];
    case 3:
        return D1[21];
    case 4:
        return D1[3];
    case 5:
        return D2[65];
    case 6:
        return D2[68];
    case 8:
        return D1[19];
    case 9:
        return D1[31];
    default:
        return "";
    }
}

void Valeur_Active(HWND h, int i, int k, double v) {
    // Columns are 77 wide, so column 1 spans 162..228.
    Valeur(h, v, 77 * i + 85, Y_Ligne(k), 77 * i + 151, Y_Ligne(k) + 25, JAUNE_PALE, NOIR);
}

// Values of column i (sensor s), all lines, or only the active ones.
void Colonne(HWND h, int i, int s, bool actives_seules) {
    // Callers check first that the network record and Table_TopZero both exist.
    const NetworkRecord* r = Reseau();
    const int type = r->capteur[s].type;
    const double* actuel = Table_TopZero->actuel[Reseau_Courant][s];
    // An empty slot shows all nine lines in blue on a full paint and nothing on a refresh.
    if (type == 0) {
        if (actives_seules) return;
        for (int k = 1; k <= 9; ++k)
            Valeur(h, 0.0, 77 * i + 85, Y_Ligne(k), 77 * i + 151, Y_Ligne(k) + 25, BLEU,
                   GRIS_CLAIR);
        return;
    }
    if (!Type_Liste(type)) return;
    int k1, k2;
    Lignes_Vue(type, k1, k2);
    // Active lines show the current zero of their table row. The other lines get grey
    // placeholders, which a refresh skips, so a button press redraws only values that can change.
    for (int k = 1; k <= 9; ++k) {
        const bool active = k == k1 || k == k2;
        if (active)
            Valeur_Active(h, i, k, actuel[Ligne_Table(type, k)]);
        else if (!actives_seules)
            Valeur(h, 0.0, 77 * i + 85, Y_Ligne(k), 77 * i + 151, Y_Ligne(k) + 25, GRIS_CLAIR,
                   GRIS_FONCE);
    }
}

// Each entry holds the hit zone, the label's left x and a function that gives the label text each
// time it is drawn.
struct Bouton {
    RECT zone;
    int x;
    const char* (*texte)();
};
const Bouton BOUTONS[4] = {
    {{60, 465, 190, 520}, 80, [] { return static_cast<const char*>(D3[0]); }},
    {{210, 465, 360, 520}, 250, [] { return static_cast<const char*>(D3[16]); }},
    {{360, 465, 510, 520}, 400, [] { return static_cast<const char*>(D3[41]); }},
    {{550, 465, 700, 520}, 590, [] { return static_cast<const char*>(D3[17]); }},
};

// surligne is the BOUTONS index drawn in red; -1 draws all four in black.
void Libelles_Boutons(HDC dc, int surligne) {
    for (int b = 0; b < 4; ++b)
        Legende(dc, BOUTONS[b].x, 485, BOUTONS[b].x + 80, 500, BOUTONS[b].texte(), JAUNE_PALE,
                b == surligne ? ROUGE : NOIR, 16, 7, 650, ARIEL);
}

int Bouton_Sous(int x, int y) {
    const POINT p{x, y};
    // "Fin", "Annuler Top Zéro", "Top Zéro", "Décalage = 0": the zones do not
    // overlap, so the order only matters at their shared edge.
    for (int b : {1, 3, 0, 2})
        if (PtInRect(&BOUTONS[b].zone, p)) return b;
    return -1;
}

void Date_Heure(HDC dc) {
    // n becomes 0 for a network the table refuses, so empty texts are shown instead of indexing
    // the table.
    const int n = Reseau_Top_Zero_Valide(Reseau_Courant) ? Reseau_Courant : 0;
    Boite(dc, 155, 40, 280, 65, JAUNE_PALE, 5);
    Legende(dc, 160, 45, 270, 60, D3[1], JAUNE_PALE, BLEU, 15, 7, 550, ARIEL);
    Boite(dc, 300, 40, 400, 65, JAUNE_PALE, 10);
    Legende(dc, 310, 45, 395, 60, n ? Table_TopZero->date_zero[n] : "", JAUNE_PALE, NOIR, 16, 7,
            650, ARIEL);
    Boite(dc, 435, 40, 570, 65, JAUNE_PALE, 5);
    Legende(dc, 440, 45, 560, 60, D3[2], JAUNE_PALE, BLEU, 15, 7, 550, ARIEL);
    Boite(dc, 590, 40, 670, 65, JAUNE_PALE, 10);
    Legende(dc, 600, 45, 660, 60, n ? Table_TopZero->heure_zero[n] : "", JAUNE_PALE, NOIR, 16, 7,
            650, ARIEL);
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);
    Boite(dc, 20, 100, 780, 445, GRIS_CLAIR, 10);
    Boite(dc, 33, 418, 767, 438, GRIS_CLAIR, 10);
    const NetworkRecord* r = Reseau();
    const int N = Nb_Capteurs();
    // The frame, buttons and captions are always drawn; names and values only when the network and
    // the table exist.
    if (r && Table_TopZero) {
        for (int i = 1; i <= 8; ++i) {
            const int s = Decalage_Page_Top + i;
            // The page stops at sensor N, so the last page can hold fewer than eight columns.
            if (s > N) break;
            Legende(dc, 77 * i + 90, 115, 77 * i + 120, 130, r->capteur[s].nom, GRIS_CLAIR, ROUGE);
        }
        for (int i = 1; i <= 8; ++i) {
            const int s = Decalage_Page_Top + i;
            if (s > N) break;
            Colonne(h, i, s, false);
        }
    }
    Boite(dc, 20, 460, 780, 525, GRIS_CLAIR, 5);
    Boite(dc, 25, 465, 775, 520, JAUNE_PALE, 10);
    Libelles_Boutons(dc, -1);
    if (Table_TopZero) Date_Heure(dc);
    Boite(dc, 30, 110, 145, 135, JAUNE_PALE, 5);
    Legende(dc, 35, 115, 135, 130, D2[13], JAUNE_PALE, ROUGE, 15, 7, 550, ARIEL);
    for (int k = 1; k <= 9; ++k) {
        const COLORREF fond = k == 7 ? GRIS_CLAIR : JAUNE_PALE;
        Boite(dc, 30, Y_Ligne(k), 145, Y_Ligne(k) + 25, fond, 5);
        Legende(dc, 35, Y_Ligne(k) + 5, 135, Y_Ligne(k) + 20, Legende_Ligne(k), fond, BLEU, 15, 7,
                550, ARIEL);
    }
    EndPaint(h, &ps);
}

void Defile(HWND h, WPARAM w, LPARAM l) {
    if (reinterpret_cast<HWND>(l) != hWndDefilementTop || LOWORD(w) == SB_THUMBTRACK) return;
    int p = Position_Notifiee(hWndDefilementTop, w, 8);
    SetScrollPos(hWndDefilementTop, SB_CTL, p, TRUE);
    // The page offset is the position the bar reports after the set, not the one computed from the
    // notification.
    p = GetScrollPos(hWndDefilementTop, SB_CTL);
    const int N = Nb_Capteurs();
    // A negative position puts the offset back to 0 without any repaint.
    if (p < 0) {
        Decalage_Page_Top = 0;
        return;
    }
    Decalage_Page_Top = p;
    // An offset past the sensor count invalidates nothing.
    if (p > N) return;
    Invalide(h, 90, 115, 813, 132);
    for (int k = 1; k <= 9; ++k) Invalide(h, 85, Y_Ligne(k), 767, Y_Ligne(k) + 27);
}

void Survol(HWND h, LPARAM l) {
    const int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    HDC dc = GetDC(h);
    // Every move redraws the four labels through the window's own DC; outside the panel none of
    // them is highlighted.
    const bool panneau = x >= 20 && x < 780 && y >= 460 && y < 525;
    Libelles_Boutons(dc, panneau ? Bouton_Sous(x, y) : -1);
    ReleaseDC(h, dc);
}

void Redessine_Page(HWND h) {
    // Only the active values of the visible columns are drawn, straight away and with no
    // invalidation.
    const int N = Nb_Capteurs();
    if (!Reseau()) return;
    for (int i = 1; i <= 8; ++i) {
        const int s = Decalage_Page_Top + i;
        if (s > N) break;
        Colonne(h, i, s, true);
    }
}

void Clic(HWND h, LPARAM l) {
    const int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    const int b = Bouton_Sous(x, y);
    // A null network record is passed to the operation as it is.
    if (b < 0 || !pParam || !Table_TopZero) return;
    const int n = Reseau_Courant;
    NetworkRecord* r = Reseau();
    switch (b) {
    case 0:
        Pose_Top_Zero(*Table_TopZero, *pParam, r, n);
        break;
    case 1:
        Valide_Top_Zero(*Table_TopZero, *pParam, r, n);
        break;
    case 2:
        Raz_Top_Zero(*Table_TopZero, *pParam, r, n);
        break;
    case 3:
        Annule_Top_Zero(*Table_TopZero, *pParam, r, n);
        break;
    }
    // Validate skips the redraw because the window is destroyed once the save is done.
    if (b != 1) Redessine_Page(h);
    // Each operation can change the date and time, so both cells are drawn again after any button.
    Invalide(h, 300, 40, 400, 65);
    Invalide(h, 590, 40, 670, 65);
    UpdateWindow(h);
    // Written whatever SauveParametres says: a zero is never to be lost.
    Sauve_Fichier_Log(pParam, h, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application);
    // Destroyed only after the save, which still receives h.
    if (b == 1) DestroyWindow(h);
}

}  // namespace

LRESULT CALLBACK TopVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        hWndDefilementTop =
            CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 35, 420, 730,
                            16, h, nullptr, hInstAppli, nullptr);
        // One scroll position per sensor, 0..N-1; a network with no sensors gives the range 0..-1.
        SetScrollRange(hWndDefilementTop, SB_CTL, 0, Nb_Capteurs() - 1, TRUE);
        Decalage_Page_Top = 0;
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_HSCROLL:
        Defile(h, w, l);
        return 0;
    case WM_MOUSEMOVE:
        Survol(h, l);
        return 0;
    case WM_LBUTTONDOWN:
        Clic(h, l);
        return 0;
    case WM_COMMAND:
        return 0;
    case WM_DESTROY:
        // Both handles are cleared so code that tests these globals sees the view as closed.
        hWndTopVisu = nullptr;
        hWndDefilementTop = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
