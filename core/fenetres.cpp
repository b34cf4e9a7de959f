/*
 * Expands the window list into Table_Fenetres and builds, at compile time, one trampoline per row
 * that sends that row's messages through the gate to its procedure. Registration, the wait
 * procedure, the handle reset and minimise-all walk the same table, so a row's index, its
 * trampoline and its handle global stay paired. Enregistre_Classes has to run before any window of
 * the table is created, since it installs the gate's hook and registers the classes.
 */
#include "core/fenetres.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/globals.h"
#include "core/langue.h"
#include "core/porte.h"
#include "core/procedures.h"

namespace {
constexpr unsigned VUE = FENETRE_VUE;
constexpr unsigned VUE_MIN = FENETRE_VUE | FENETRE_MINIMISE_TOUT;
}  // namespace

#define LIGNE_FENETRE(classe, procedure, handle, icone, menu, drapeaux, ordre) \
    {classe, procedure, &handle, icone, menu, drapeaux},
const FenetreDeclaree Table_Fenetres[] = {LISTE_FENETRES(LIGNE_FENETRE)};
#undef LIGNE_FENETRE

const int NOMBRE_FENETRES = static_cast<int>(sizeof Table_Fenetres / sizeof Table_Fenetres[0]);

namespace {

// Each class is registered with the trampoline of its row: every message the
// window is given passes the gate (core/porte.h), which knows whether it
// answers an operator, on its way to the window's own procedure.
template <std::size_t I>
LRESULT CALLBACK Trampoline(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Each instantiation reads its own row at call time; Fait_Trampolines makes them only for
    // indices 0 to NOMBRE_LIGNES - 1.
    return Procedure_Par_La_Porte(Table_Fenetres[I].procedure, h, m, w, l);
}

constexpr std::size_t NOMBRE_LIGNES = sizeof Table_Fenetres / sizeof Table_Fenetres[0];

template <std::size_t... I>
constexpr std::array<WNDPROC, sizeof...(I)> Fait_Trampolines(std::index_sequence<I...>) {
    return {{&Trampoline<I>...}};
}
constexpr std::array<WNDPROC, NOMBRE_LIGNES> TRAMPOLINES =
    Fait_Trampolines(std::make_index_sequence<NOMBRE_LIGNES>{});

}  // namespace

WNDPROC Procedure_Enregistree(int ligne) {
    if (ligne < 0 || ligne >= NOMBRE_FENETRES) return nullptr;
    return TRAMPOLINES[static_cast<std::size_t>(ligne)];
}

bool Procedure_Est(HWND h, WNDPROC procedure) {
    if (h == nullptr || procedure == nullptr) return false;
    // A class registered through the table runs its trampoline rather than the row's procedure, so
    // besides a direct match the row whose procedure is the one asked for is checked against its
    // trampoline.
    const auto actuelle = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
    if (actuelle == procedure) return true;
    for (std::size_t i = 0; i < NOMBRE_LIGNES; ++i)
        if (Table_Fenetres[i].procedure == procedure && TRAMPOLINES[i] == actuelle) return true;
    return false;
}

int Enregistre_Classes(HINSTANCE instance) {
    Installe_Crochet_Porte();
    for (int i = 0; i < NOMBRE_FENETRES; ++i) {
        const FenetreDeclaree& f = Table_Fenetres[i];
        WNDCLASSA wc{};
        wc.lpfnWndProc = TRAMPOLINES[static_cast<std::size_t>(i)];
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(f.icone));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszMenuName = f.menu ? MAKEINTRESOURCEA(f.menu) : nullptr;
        wc.lpszClassName = f.classe;
        if (!RegisterClassA(&wc)) {
            // Unregisters, in reverse, the rows already registered, leaving none of the table's
            // classes behind.
            for (int j = i - 1; j >= 0; --j) UnregisterClassA(Table_Fenetres[j].classe, instance);
            return 0;
        }
    }
    return 1;
}

LRESULT CALLBACK Procedure_Attente(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY) {
        for (int i = 0; i < NOMBRE_FENETRES; ++i) {
            HWND* global = Table_Fenetres[i].handle;
            // Any handle global still holding this window is cleared on WM_DESTROY so it reads as
            // absent afterwards; the message then goes to DefWindowProcA like every other.
            if (*global == h) *global = nullptr;
        }
    }
    return DefWindowProcA(h, m, w, l);
}

bool Fenetre_En_Attente(HWND h) {
    return Procedure_Est(h, Procedure_Attente);
}

void Toutes_Vues_Absentes() {
    for (int i = 0; i < NOMBRE_FENETRES; ++i)
        if (Table_Fenetres[i].drapeaux & FENETRE_VUE) *Table_Fenetres[i].handle = nullptr;
}

void Minimise_Tout() {
    for (int i = 0; i < NOMBRE_FENETRES; ++i) {
        const FenetreDeclaree& f = Table_Fenetres[i];
        if (!(f.drapeaux & FENETRE_MINIMISE_TOUT)) continue;
        HWND h = *f.handle;
        if (h && !IsIconic(h)) ShowWindow(h, SW_MINIMIZE);
    }
}

void Ouvre_Grille_Activation() {
    if (!hWndCONFIG) {
        hWndCONFIG = CreateWindowExA(
            0, "CONFIGWndClass", D1[24],
            WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
            CW_USEDEFAULT, 825, 760, nullptr, nullptr, hInstAppli, nullptr);
        // A new window is shown as created (WS_VISIBLE), with no repositioning.
        return;
    }
    if (IsIconic(hWndCONFIG)) {
        ShowWindow(hWndCONFIG, SW_RESTORE);
    } else {
        SetWindowPos(hWndCONFIG, HWND_TOP, 100, 200, 0, 0, SWP_NOSIZE);
    }
}
