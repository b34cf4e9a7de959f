/*
 * Connects the notice table to windows. Subscribing stores each line under a window handle, at the
 * order of that window's class. Publishing walks the table and turns each subscriber into a sent
 * or posted message. A handle is told only while some entry of the window table still holds it, so
 * a window the program let go of is skipped.
 */
#include "core/abonnements_fenetres.h"

#include "core/fenetres.h"
#include "core/porte.h"

namespace {

bool Fenetre_Du_Programme(HWND h) {
    if (!h) return false;
    for (int i = 0; i < NOMBRE_FENETRES; ++i)
        if (*Table_Fenetres[i].handle == h) return true;
    return false;
}

// A click line is told as a left-button release, and any other line as WM_COMMAND; either way the
// line's command goes in wParam.
UINT Message(const Abonnement& a) { return a.forme == Forme::Clic ? WM_LBUTTONUP : WM_COMMAND; }

int Dit(Annonce e, LPARAM rack, bool differe) {
    return Table_Abonnements().Publie(
        e, rack, [differe](TableAbonnements::Destinataire d, const Abonnement& a, std::intptr_t l) {
            HWND h = static_cast<HWND>(const_cast<void*>(d));
            if (!Fenetre_Du_Programme(h)) return false;
            const WPARAM w = static_cast<WPARAM>(a.commande);
            if (differe) return Poste_Message(h, Message(a), w, static_cast<LPARAM>(l)) != 0;
            SendMessageA(h, Message(a), w, static_cast<LPARAM>(l));
            return true;
        });
}

}  // namespace

void Abonne_Comme(const char* classe, HWND h, const Abonnement* liste, std::size_t n) {
    if (!h || !liste) return;
    const int ordre = Ordre_Fenetre(classe);
    for (std::size_t i = 0; i < n; ++i) Table_Abonnements().Abonne(h, ordre, liste[i]);
}

void Abonne(HWND h, const Abonnement* liste, std::size_t n) {
    char classe[64] = {};
    // A window without a class name, or whose class is not in the window table, subscribes to
    // nothing.
    if (!h || GetClassNameA(h, classe, sizeof classe) == 0) return;
    for (int i = 0; i < NOMBRE_FENETRES; ++i)
        if (lstrcmpiA(Table_Fenetres[i].classe, classe) == 0) {
            Abonne_Comme(Table_Fenetres[i].classe, h, liste, n);
            return;
        }
}

void Desabonne(HWND h) { Table_Abonnements().Desabonne(h); }

int Publie(Annonce e, LPARAM rack) { return Dit(e, rack, false); }

int Publie_Differe(Annonce e, LPARAM rack) { return Dit(e, rack, true); }
