// The window table: one row per window class of the program, expanded from
// core/liste_fenetres.h.  Registration, the start-up reset of the view
// handles and minimise-all derive from it.
#pragma once
#include <windows.h>

// What the program does with a window beyond registering its class.
enum : unsigned {
    // Its handle is cleared when the controller starts up: the window does not
    // exist before the controller creates it.
    FENETRE_VUE = 1u << 0,
    // TTY_MINIMISE_TOUT minimises it.
    FENETRE_MINIMISE_TOUT = 1u << 1,
};

struct FenetreDeclaree {
    const char* classe;
    WNDPROC procedure;
    HWND* handle;  // the window's handle global
    int icone;
    int menu;  // 0: no class menu
    unsigned drapeaux;
};

// The classes in the order they are registered.
extern const FenetreDeclaree Table_Fenetres[];
extern const int NOMBRE_FENETRES;

// Registers every class of the table, each with a trampoline that passes its
// messages through the gate (core/porte.h); on a failure the classes already
// registered are unregistered and 0 is returned.
int Enregistre_Classes(HINSTANCE instance);

// The procedure the class of row `ligne` is registered with: its trampoline.
WNDPROC Procedure_Enregistree(int ligne);

// True when `h` runs `procedure` (registered through the table, or directly
// as some tests do).
bool Procedure_Est(HWND h, WNDPROC procedure);

// Procedure of a window with no behaviour of its own (the bridge sites' debug
// window): default handling, and its handle global cleared when it goes away,
// so the rest of the program sees the window as absent again.
LRESULT CALLBACK Procedure_Attente(HWND h, UINT m, WPARAM w, LPARAM l);

// True for a window of that procedure: it has no records to write and no
// state, so the acquisition cycle asks it for none.
bool Fenetre_En_Attente(HWND h);

// Clears the handle of every window marked FENETRE_VUE.
void Toutes_Vues_Absentes();
// Minimises every window marked FENETRE_MINIMISE_TOUT that exists and is not
// minimised already.
void Minimise_Tout();

// Creates the rack and channel activation grid (class CONFIGWndClass), or
// brings the open one back (restored when minimised, else moved to 100, 200 on
// top).  The hydraulic synoptic's click zone and the instrument views open it.
void Ouvre_Grille_Activation();
