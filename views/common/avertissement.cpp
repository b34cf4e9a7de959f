// The please-wait banner.  It decides nothing: its creator sends it the code
// of the text to show and destroys it when the long step is over.  While the
// step runs no message reaches the banner, so what it drew last stays.
#include "views/common/avertissement.h"

#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "platform/instrio32.h"

// Code of the text to show. The commands set it, and the paint and the blink read it.
int Code_Avertissement = 0;
// Flips between 0 and 1 on each blink tick.
int Phase_Clignotement = 0;

namespace {

constexpr COLORREF GRIS_CLAIR = 0xC0C0C0;
constexpr COLORREF BLEU = 0xFF0000;
constexpr COLORREF TURQUOISE = 0xEDF068;
constexpr COLORREF JAUNE = 0x00FFFF;
constexpr COLORREF ROUGE = 0x0000FF;
constexpr COLORREF AZUR = 0xFF8000;

// PANNEAU lies 5 pixels inside CADRE on every side; the text box lies within PANNEAU.
constexpr RECT CADRE = {15, 15, 575, 65};
constexpr RECT PANNEAU = {20, 20, 570, 60};
constexpr int TEXTE_G = 40, TEXTE_H = 35, TEXTE_D = 180, TEXTE_B = 52;

// Codes whose text the blink shows; 60 and 70 are shown only on the steady
// yellow panel.
bool Texte_Clignote(int code) {
    return code == 10 || code == 20 || code == 30 || code == 40 || code == 50 || code == 80;
}
// Codes 50 and 80 both blink and get the yellow panel on repaint.
bool Panneau_Jaune(int code) { return code == 50 || code == 60 || code == 70 || code == 80; }

void Texte(HDC dc, const char* texte, COLORREF fond, COLORREF couleur) {
    // Texte_Avertissement gives null for unknown codes, and then nothing is drawn.
    if (texte == nullptr) return;
    Des_Texte_Relief_Pol(dc, TEXTE_G, TEXTE_H, TEXTE_D, TEXTE_B, texte, fond, couleur, 2, 15, 7, 650,
                         "Ariel");
}

// Raises the banner without moving, resizing or activating it, so keyboard focus stays where it
// is.
void Au_Dessus(HWND h) {
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Draws outside WM_PAINT; the colour lasts until the next paint or tick.
void Panneau(HWND h, COLORREF fond) {
    HDC dc = GetDC(h);
    Des_Rectangle_pl(dc, PANNEAU, fond, 10, 15);
    ReleaseDC(h, dc);
}

// The steady yellow panel with the fixed text of a command.
void Panneau_Fixe(HWND h, int code_texte) {
    HDC dc = GetDC(h);
    Des_Rectangle_pl(dc, PANNEAU, JAUNE, 10, 15);
    Texte(dc, Texte_Avertissement(code_texte), JAUNE, ROUGE);
    ReleaseDC(h, dc);
}

void Clignote(HWND h) {
    HDC dc = GetDC(h);
    // From phase 0, it draws turquoise with red text and sets 1; from 1, it draws blue with yellow
    // text and sets 0.
    const bool phase_claire = Phase_Clignotement == 0;
    Phase_Clignotement = phase_claire ? 1 : 0;
    const COLORREF fond = phase_claire ? TURQUOISE : BLEU;
    Des_Rectangle_pl(dc, PANNEAU, fond, 10, 15);
    // Codes outside Texte_Clignote blink an empty panel.
    if (Texte_Clignote(Code_Avertissement))
        Texte(dc, Texte_Avertissement(Code_Avertissement), fond, phase_claire ? ROUGE : JAUNE);
    ReleaseDC(h, dc);
    Au_Dessus(h);
}

// A repaint draws the grey frame and the blue panel, then covers the panel in yellow with its text
// for yellow-panel codes. A blinking code's text waits for the next tick.
void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Des_Rectangle_pl(dc, CADRE, GRIS_CLAIR, 5, 15);
    Des_Rectangle_pl(dc, PANNEAU, BLEU, 10, 15);
    if (Panneau_Jaune(Code_Avertissement)) {
        Des_Rectangle_pl(dc, PANNEAU, JAUNE, 10, 15);
        Texte(dc, Texte_Avertissement(Code_Avertissement), JAUNE, ROUGE);
    }
    EndPaint(h, &ps);
    Au_Dessus(h);
}

// id is the low word of wParam; lParam carries the code, which for AV_MESSAGE_PERIODE is also the
// period in seconds.
void Commande(HWND h, int id, LPARAM l) {
    switch (id) {
    case AV_MESSAGE:
        // Only stores the code; nothing is drawn until the next paint or tick.
        Code_Avertissement = static_cast<int>(l);
        break;
    case AV_CADRE_1:
        Panneau(h, AZUR);
        break;
    case AV_CADRE_2:
        Panneau(h, BLEU);
        break;
    case AV_MESSAGE_PERIODE: {
        Code_Avertissement = static_cast<int>(l);
        // A period under one second would turn the blink into a busy loop.
        const UINT secondes = l < 1 ? 1 : static_cast<UINT>(l);
        // Reusing the creation's timer id replaces the period: l = 3 blinks every 3000 ms, and l =
        // 0 every 1000 ms.
        SetTimer(h, TIMER_CLIGNOTEMENT, secondes * 1000, nullptr);
        break;
    }
    case AV_ARRET_CLIGNOTEMENT:
        KillTimer(h, TIMER_CLIGNOTEMENT);
        break;
    case AV_MESSAGE_CALCUL:
        Code_Avertissement = static_cast<int>(l);
        // The stored code is l, but the panel always shows the calculation text.
        Panneau_Fixe(h, ATTENTE_CALCUL);
        break;
    case AV_MESSAGE_MAREE:
        Code_Avertissement = static_cast<int>(l);
        Panneau_Fixe(h, ATTENTE_CREATION_FICHIER_MAREE);
        break;
    case AV_MESSAGE_EFFACE_MAREE:
        Code_Avertissement = static_cast<int>(l);
        Panneau_Fixe(h, ATTENTE_EFFACE_FICHIERS_MAREE);
        break;
    case AV_MESSAGE_CAPTEURS_RINKA:
        Code_Avertissement = static_cast<int>(l);
        Panneau_Fixe(h, ATTENTE_CHARGE_CAPTEURS_RINKA);
        break;
    default:
        break;
    }
}

// The banner keeps its place: a move puts it back (the move this causes is
// not handled again).
bool Deplacement_En_Cours = false;

// MoveWindow sends WM_MOVE back while it runs, which re-enters Replace; the flag makes that inner
// call return at once.
void Replace(HWND h) {
    if (Deplacement_En_Cours) return;
    Deplacement_En_Cours = true;
    const int x = pParam ? pParam->Position_X_Message : 0;
    const int y = pParam ? pParam->Position_Y_Message : 0;
    // Without pParam, the banner goes to 0, 0.
    MoveWindow(h, x, y, LARGEUR_BANDEAU, 110, TRUE);
    Au_Dessus(h);
    Deplacement_En_Cours = false;
    // AV_MESSAGE with 0 resets the stored code to 0.
    if (hWndAvertissement) SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE, 0);
}

}  // namespace

// Unknown codes give null, which the drawing helpers skip.
const char* Texte_Avertissement(int code) {
    switch (code) {
    case ATTENTE_CONFIG_INITIALE: return D3[46];
    case ATTENTE_CONFIG_DEFAUT: return D3[47];
    case ATTENTE_CONFIG_SAUVEE: return D3[48];
    case ATTENTE_LANCEMENT_ENREGISTREMENT: return D3[49];
    case ATTENTE_CREATION_FICHIER_MAREE: return D4[43];
    case ATTENTE_CALCUL: return D4[60];
    case ATTENTE_EFFACE_FICHIERS_MAREE: return D4[61];
    case ATTENTE_CHARGE_CAPTEURS_RINKA: return D4[62];
    default: return nullptr;
    }
}

// Only one banner exists at a time: a second call returns the existing window. It is shown without
// activation so the window in use keeps the keyboard.
HWND Cree_Bandeau_Attente() {
    if (hWndAvertissement) return hWndAvertissement;
    const int x = pParam ? pParam->Position_X_Message : 0;
    const int y = pParam ? pParam->Position_Y_Message : 0;
    hWndAvertissement = CreateWindowExA(0, "AvertissementWndClass", "MESSAGE",
                                        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y,
                                        LARGEUR_BANDEAU, HAUTEUR_BANDEAU, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    // On failure the handle stays null, so the next call tries again.
    if (!hWndAvertissement) return nullptr;
    ShowWindow(hWndAvertissement, SW_SHOWNOACTIVATE);
    UpdateWindow(hWndAvertissement);
    BringWindowToTop(hWndAvertissement);
    return hWndAvertissement;
}

void Detruit_Bandeau_Attente() {
    if (hWndAvertissement) DestroyWindow(hWndAvertissement);
    // Cleared here as well as in WM_DESTROY, so the handle is null even when no window existed.
    hWndAvertissement = nullptr;
}

LRESULT CALLBACK AvertissementWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        // Resets the shared code and phase, then starts the blink at its default period.
        Phase_Clignotement = 0;
        Code_Avertissement = 0;
        SetTimer(h, TIMER_CLIGNOTEMENT, PERIODE_CLIGNOTEMENT_MS, nullptr);
        return 0;
    case WM_TIMER:
        if (w == TIMER_CLIGNOTEMENT) Clignote(h);
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_MOVE:
        Replace(h);
        return 0;
    case WM_SIZE:
        // Minimising the banner removes it.
        if (w == SIZE_MINIMIZED && hWndAvertissement) DestroyWindow(h);
        return 0;
    case WM_COMMAND:
        Commande(h, LOWORD(w), l);
        return 0;
    case WM_DESTROY:
        // The processing sheet is restored if minimised and made active, so focus returns to it.
        if (hWndFeuilleTraitement) {
            if (IsIconic(hWndFeuilleTraitement)) ShowWindow(hWndFeuilleTraitement, SW_SHOWNORMAL);
            SetActiveWindow(hWndFeuilleTraitement);
        }
        KillTimer(h, TIMER_CLIGNOTEMENT);
        // Cleared only if the global still names this window.
        if (hWndAvertissement == h) hWndAvertissement = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
