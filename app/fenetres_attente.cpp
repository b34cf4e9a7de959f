// Windows whose behaviour is not built yet: a plain procedure that keeps the
// class usable and clears the window's handle global when it goes away, so the
// rest of the program sees the window as absent again.
#include "core/globals.h"
#include "core/procedures.h"
#include "app/acquisition.h"

namespace {
// The mark that tells such a window from the one it stands in for.
constexpr const char* MARQUE_EN_ATTENTE = "Tarvane.FenetreEnAttente";

LRESULT attente(HWND& global, HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE) SetPropA(h, MARQUE_EN_ATTENTE, reinterpret_cast<HANDLE>(1));
    if (m == WM_NCDESTROY) RemovePropA(h, MARQUE_EN_ATTENTE);
    if (m == WM_DESTROY && global == h) global = nullptr;
    return DefWindowProcA(h, m, w, l);
}
}

bool Fenetre_En_Attente(HWND h) { return h != nullptr && GetPropA(h, MARQUE_EN_ATTENTE) != nullptr; }

#define FENETRE_EN_ATTENTE(proc, global) \
    LRESULT CALLBACK proc(HWND h, UINT m, WPARAM w, LPARAM l) { return attente(global, h, m, w, l); }

FENETRE_EN_ATTENTE(RackVisuWndProc, hWndRackVisu)
FENETRE_EN_ATTENTE(VEKMUZVisuWndProc, hWndVEKMUZVisu)
FENETRE_EN_ATTENTE(ControleVisuWndProc, hWndControleVisu)
FENETRE_EN_ATTENTE(TopVisuWndProc, hWndTopVisu)
FENETRE_EN_ATTENTE(MonoVisuWndProc, hWndMonoVisu)
FENETRE_EN_ATTENTE(AlarmeWndProc, hWndAlarme)
FENETRE_EN_ATTENTE(NORVAWndProc, hWndNORVA)
FENETRE_EN_ATTENTE(DEBUGNORVAWndProc, hWndDEBUGNORVA)
FENETRE_EN_ATTENTE(CIRCULANTWndProc, hWndCIRCULANT)
FENETRE_EN_ATTENTE(ARVELWndProc, hWndARVEL)
FENETRE_EN_ATTENTE(CONFIGWndProc, hWndCONFIG)
FENETRE_EN_ATTENTE(DEBUGARVELWndProc, hWndDEBUGARVEL)
FENETRE_EN_ATTENTE(PointMesureVisuWndProc, hWndPointMesureVisu)
FENETRE_EN_ATTENTE(OPENGLWndProc, hWndOPENGL)
FENETRE_EN_ATTENTE(FeuilleTraitementWndProc, hWndFeuilleTraitement)
FENETRE_EN_ATTENTE(ChoixTraitementVisuWndProc, hWndChoixTraitementVisu)
FENETRE_EN_ATTENTE(OptionGraphiqueWndProc, hWndOptionGraphique)
FENETRE_EN_ATTENTE(SelectionRefWndProc, hWndSelectionRef)
FENETRE_EN_ATTENTE(MORTANVisuWndProc, hWndMORTANVisu)
FENETRE_EN_ATTENTE(VARDELLEVisuWndProc, hWndVARDELLEVisu)
FENETRE_EN_ATTENTE(QUELMDebugWndProc, hWndQUELMDebug)
