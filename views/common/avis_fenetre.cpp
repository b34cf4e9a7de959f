// The notice window: the warnings raised while nobody was asked (core/avis.h),
// newest last, with one button that clears them.  It is shown without taking
// the focus and kept on top, so it is seen over the sheet window and the site
// windows; it never runs a message loop of its own, so nothing waits on it.
#include <cstring>

#include "core/avis.h"
#include "core/globals.h"
#include "core/procedures.h"

namespace {

constexpr int ID_LISTE = 100;
// While the window is shown it takes its place on top again every second:
// under Wine a window shown or activated later covers it on the screen even
// though it is top-most, until its place in the order changes.
constexpr UINT_PTR TIMER_AU_DESSUS = 1;
constexpr UINT PERIODE_AU_DESSUS_MS = 1000;
constexpr int MARGE = 8, HAUTEUR_BOUTON = 26, LARGEUR_BOUTON = 90;

void Dispose(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    const int bas = r.bottom - MARGE - HAUTEUR_BOUTON;
    MoveWindow(GetDlgItem(h, ID_LISTE), MARGE, MARGE, r.right - 2 * MARGE, bas - 2 * MARGE, TRUE);
    MoveWindow(GetDlgItem(h, IDOK), r.right - MARGE - LARGEUR_BOUTON, bas, LARGEUR_BOUTON, HAUTEUR_BOUTON,
               TRUE);
}

void Cree_Controles(HWND h) {
    const HFONT police = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HWND liste = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                     ES_AUTOVSCROLL,
                                 0, 0, 10, 10, h, reinterpret_cast<HMENU>(ID_LISTE), hInstAppli, nullptr);
    HWND bouton = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 0, 10, 10, h,
                                  reinterpret_cast<HMENU>(IDOK), hInstAppli, nullptr);
    SendMessageA(liste, WM_SETFONT, reinterpret_cast<WPARAM>(police), FALSE);
    SendMessageA(bouton, WM_SETFONT, reinterpret_cast<WPARAM>(police), FALSE);
    Dispose(h);
}

// A box or a dialog of the program in front (an operator's question, a
// refused entry) stays in front: it waits for his answer, and the notice
// takes its place on top again once it is gone.
bool Boite_Du_Programme_Devant() {
    HWND devant = GetForegroundWindow();
    if (!devant) return false;
    DWORD processus = 0;
    GetWindowThreadProcessId(devant, &processus);
    if (processus != GetCurrentProcessId()) return false;
    char classe[8] = {};
    GetClassNameA(devant, classe, sizeof classe);
    return std::strcmp(classe, "#32770") == 0;
}

void Au_Dessus(HWND h) {
    if (Boite_Du_Programme_Devant()) return;
    constexpr UINT SANS = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SANS);
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SANS);
}

void Mise_A_Jour(HWND h) {
    HWND liste = GetDlgItem(h, ID_LISTE);
    const std::string texte = Avis_En_Cours().Texte();
    SetWindowTextA(liste, texte.c_str());
    // The newest warning is the one to see.
    const LRESULT lignes = SendMessageA(liste, EM_GETLINECOUNT, 0, 0);
    SendMessageA(liste, EM_LINESCROLL, 0, lignes);
    ShowWindow(h, SW_SHOWNOACTIVATE);
    Au_Dessus(h);
    SetTimer(h, TIMER_AU_DESSUS, PERIODE_AU_DESSUS_MS, nullptr);
}

}  // namespace

LRESULT CALLBACK AvisWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Cree_Controles(h);
        return 0;
    case WM_SIZE:
        Dispose(h);
        return 0;
    case WM_COMMAND:
        if (LOWORD(w) == AVIS_MISE_A_JOUR) {
            Mise_A_Jour(h);
        } else if (LOWORD(w) == AVIS_LU) {
            Efface_Avis();
            SetDlgItemTextA(h, ID_LISTE, "");
            KillTimer(h, TIMER_AU_DESSUS);
            ShowWindow(h, SW_HIDE);
        }
        return 0;
    case WM_TIMER:
        if (w == TIMER_AU_DESSUS) {
            if (IsWindowVisible(h)) {
                Au_Dessus(h);
            } else {
                KillTimer(h, TIMER_AU_DESSUS);
            }
        }
        return 0;
    case WM_CLOSE:
        // Closing is reading: the list goes, the window stays for the next one.
        SendMessageA(h, WM_COMMAND, AVIS_LU, 0);
        return 0;
    case WM_DESTROY:
        if (hWndAvis == h) hWndAvis = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
