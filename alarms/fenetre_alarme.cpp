#include "alarms/fenetre_alarme.h"

#include <algorithm>
#include <cstring>

#include "alarms/alarmes.h"
#include "alarms/alarmes_appli.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "platform/instrio32.h"
#include "views/common/dessin.h"

int Alarme_Repliee = 0;

namespace {

int Nombre_Param() {
    return pParam ? pParam->Nombre_Alarmes : 0;
}

constexpr COLORREF BLEU_TEXTE = 0xFF0000;  // COLORREF 0x00BBGGRR: blue

// What the window shows as its refresh last drew it: the list, the number of
// rows it was framed for and the count of the evaluation.  The evaluation and
// its refreshes come several times a cycle while alarms stand (each bridge
// site asks for one), mostly for the same list: a refresh draws again only
// when the list or the frames changed, or when the window was painted, moved
// or resized since.
struct Dessin_Alarmes {
    bool connu = false;
    unsigned generation = 0;  // counts what made the window forget
    int n = 0, nombre = 0;
    int32_t liste[NB_SLOTS_ALARMES] = {};  // slot 0 (the total) left out
};
Dessin_Alarmes Dessine;

void Oublie_Dessin() {
    Dessine.connu = false;
    ++Dessine.generation;
}

int Lignes_Actives(const int32_t* liste) {
    int n = 0;
    for (int k = 1; k < NB_SLOTS_ALARMES; ++k)
        if (liste[k] != 0) ++n;
    return n;
}

bool Dessin_A_Jour(const int32_t* liste) {
    return Dessine.connu && Dessine.n == Lignes_Actives(liste) &&
           Dessine.nombre == Nombre_Param() &&
           std::memcmp(Dessine.liste + 1, liste + 1, sizeof Dessine.liste - sizeof liste[0]) == 0;
}

void Retient_Dessin(const int32_t* liste) {
    Dessine.connu = true;
    Dessine.n = Lignes_Actives(liste);
    Dessine.nombre = Nombre_Param();
    std::memcpy(Dessine.liste + 1, liste + 1, sizeof Dessine.liste - sizeof liste[0]);
}

const char* Texte_Code(int code) {
    const SlotTexte t = Texte_Alarme(Table_Alarmes(), code);
    if (t.table == 3) return D3[t.slot];
    if (t.table == 4) return D4[t.slot];
    return nullptr;
}

// n chooses between the one-row and the many-rows frames; the bottoms of the
// latter follow the count kept by the evaluation.
void Cadres(HDC dc, int n) {
    const int N = Nombre_Param();
    Cadre(dc, 15, 15, 535, n <= 1 ? Bas_Cadre_Alarme(1) : Bas_Cadre_Alarme(N), COULEUR_GRIS, 5);
    Cadre(dc, 20, 20, 530, n <= 1 ? Bas_Panneau_Alarme(1) : Bas_Panneau_Alarme(N), COULEUR_JAUNE,
          10);
}

// Rows of a list, numbered without gaps in slot order; a code without a
// text keeps its row blank.  Returns the sum of the codes.
int32_t Lignes(HDC dc, const int32_t* liste) {
    // The fonts a machine substitutes may be wider: every row takes the
    // character width with which the longest text stays within the panel.
    int largeur = 7;
    for (int k = 1; k < NB_SLOTS_ALARMES; ++k)
        if (const char* texte = liste[k] ? Texte_Code(liste[k]) : nullptr)
            largeur = std::min(largeur,
                               Largeur_Ajustee(dc, texte, 15, 7, 650, POLICE_ARIEL, 530 - 8 - 40));
    int32_t total = 0;
    int r = 0;
    for (int k = 1; k < NB_SLOTS_ALARMES; ++k) {
        if (liste[k] == 0) continue;
        ++r;
        if (const char* texte = Texte_Code(liste[k])) {
            const int haut = Haut_Ligne_Alarme(r);
            Libelle_DC(dc, 40, haut, 180, haut + 17, texte, COULEUR_JAUNE, BLEU_TEXTE, 15, largeur,
                       650, POLICE_ARIEL);
        }
        total += liste[k];
    }
    return total;
}

int32_t Total(const int32_t* liste) {
    int32_t total = 0;
    for (int k = 1; k < NB_SLOTS_ALARMES; ++k) total += liste[k];
    return total;
}

// Already on top of the others, the window is left as it is: each change of
// the stacking costs the display server a round trip.
void Au_Dessus(HWND h) {
    if (GetWindow(h, GW_HWNDPREV) == nullptr && IsWindowVisible(h) && !IsIconic(h)) return;
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Remet_En_Place(HWND h, int n) {
    const int hauteur = Hauteur_Fenetre_Alarme(n);
    RECT r{};
    if (IsIconic(h) || !GetWindowRect(h, &r) || r.left != X_ALARME || r.top != Y_ALARME ||
        r.right - r.left != LARGEUR_ALARME || r.bottom - r.top != hauteur)
        MoveWindow(h, X_ALARME, Y_ALARME, LARGEUR_ALARME, hauteur, TRUE);
    Au_Dessus(h);
}

void Rafraichit(HWND h) {
    ListeAlarmes[0] = 0;
    int n = 0;
    for (int k = 1; k < NB_SLOTS_ALARMES; ++k)
        if (ListeAlarmes[k] != 0) ++n;

    if (Dessin_A_Jour(ListeAlarmes)) {
        Remet_En_Place(h, n);
        ListeAlarmes[0] = Total(ListeAlarmes);
    } else {
        const unsigned generation = Dessine.generation;
        Des_Rectangle_pl_seul(h, Rect(5, 15, 550, 17 * Nombre_Param() + 82), COULEUR_GRIS);
        if (HDC dc = GetDC(h)) {
            Cadres(dc, n);
            ReleaseDC(h, dc);
        }
        Remet_En_Place(h, n);
        if (HDC dc = GetDC(h)) {
            ListeAlarmes[0] = Lignes(dc, ListeAlarmes);
            ReleaseDC(h, dc);
        }
        // Taken as shown only when nothing moved the window meanwhile.
        if (Dessine.generation == generation) Retient_Dessin(ListeAlarmes);
    }
    for (int k = 1; k < NB_SLOTS_ALARMES; ++k) ListeAlarmes_Affichee[k] = ListeAlarmes[k];
    if (ListeAlarmes[0] != ListeAlarmes_Affichee[0]) {
        ListeAlarmes_Affichee[0] = ListeAlarmes[0];
        // Every code is positive: a zero total is an empty list.
        if (ListeAlarmes[0] == 0) DestroyWindow(h);
    }
}

void Refuse_Icone(HWND h) {
    OpenIcon(h);
    Au_Dessus(h);
    SendMessageA(h, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
}

}  // namespace

LRESULT CALLBACK AlarmeWndProc(HWND h, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CREATE:
        Oublie_Dessin();
        Alarme_Repliee = 0;
        SetTimer(h, TIMER_ALARME, PERIODE_ALARME_MS, nullptr);
        return 0;
    case WM_TIMER:
        if (w == TIMER_ALARME) SendMessageA(h, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
        return 0;
    case WM_COMMAND:
        if (LOWORD(w) == AL_AFFICHE_ALARMES) Rafraichit(h);
        return 0;
    case WM_PAINT: {
        Oublie_Dessin();
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        Cadres(dc, Nombre_Param());
        // The rows as last shown, so that a window uncovered or resized does
        // not stand empty until the next refresh.
        Lignes(dc, ListeAlarmes_Affichee);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_MOVE:
        Oublie_Dessin();
        Remet_En_Place(h, Nombre_Param());
        SendMessageA(h, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
        return 0;
    case WM_SIZE:
        Oublie_Dessin();
        if (w == SIZE_MINIMIZED) {
            Refuse_Icone(h);
        } else if (w == SIZE_RESTORED && Alarme_Repliee == 0) {
            Remet_En_Place(h, Nombre_Param());
        }
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (IsIconic(h)) Refuse_Icone(h);
        return 0;
    case WM_RBUTTONDOWN:
        Oublie_Dessin();
        MoveWindow(h, X_ALARME, Y_ALARME, LARGEUR_ALARME, 0, TRUE);
        SetWindowPos(h, HWND_TOP, 0, 0, LARGEUR_ALARME, 0, SWP_NOMOVE | SWP_NOACTIVATE);
        Alarme_Repliee = 1;
        return 0;
    case WM_DESTROY:
        Oublie_Dessin();
        KillTimer(h, TIMER_ALARME);
        if (hWndAlarme == h) hWndAlarme = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, message, w, l);
    }
}

void Fenetre_Alarme_Apres_Evaluation(int n) {
    if (n == 0) {
        if (!hWndAlarme) return;
        Au_Dessus(hWndAlarme);
        SendMessageA(hWndAlarme, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
        if (hWndAlarme) DestroyWindow(hWndAlarme);
        return;
    }
    if (!hWndAlarme) {
        hWndAlarme =
            CreateWindowExA(0, "AlarmeWndClass", "ALARME", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                            X_ALARME, Y_ALARME, LARGEUR_ALARME, Hauteur_Fenetre_Alarme(n), nullptr,
                            nullptr, hInstAppli, nullptr);
        if (!hWndAlarme) return;
        ShowWindow(hWndAlarme, SW_SHOWNOACTIVATE);
        UpdateWindow(hWndAlarme);
    }
    Remet_En_Place(hWndAlarme, n);
    // The refresh that follows draws these frames over again, unless the
    // window already shows this list.
    if (!Dessin_A_Jour(ListeAlarmes)) {
        if (HDC dc = GetDC(hWndAlarme)) {
            Cadres(dc, n);
            ReleaseDC(hWndAlarme, dc);
        }
    }
    SendMessageA(hWndAlarme, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
}
