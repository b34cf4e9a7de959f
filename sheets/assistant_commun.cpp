/*
 * Shared helpers for the sheet wizard's pages. They find the slot being edited, create child
 * controls in the dialog font, and read or set drop-down choices. They open one of the four pages
 * as a window owned by the sheet window, send sheet commands to the controller window or run them
 * here, and paint the grey frames, relief labels and etched borders. Ouvre_Page_Assistant keeps
 * each page single: it stores the created window in that page's handle global and does nothing
 * while that handle is set.
 */
#include "sheets/assistant_commun.h"

#include <vector>

#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/messages.h"
#include "platform/instrio32.h"
#include "sheets/traitement_point.h"

SheetRecord* Feuille_Assistant() {
    // A Feuille_Courante outside 0..NB_FEUILLES-1 gives null, so every caller must test the result
    // before use.
    return Feuille_Courante >= 0 && Feuille_Courante < NB_FEUILLES
               ? Table_Feuilles[Feuille_Courante]
               : nullptr;
}

HWND Controle_Assistant(HWND parent, const char* classe, const char* texte, DWORD style, int x,
                        int y, int l, int h, int id) {
    // A child window takes its control id in the HMENU parameter, hence the casts.
    HWND c =
        CreateWindowExA(0, classe, texte, WS_CHILD | WS_VISIBLE | style, x, y, l, h, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), hInstAppli, nullptr);
    if (c)
        SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return c;
}

std::string Choix_Liste(HWND liste) {
    if (!liste) return std::string();
    const LRESULT i = SendMessageA(liste, CB_GETCURSEL, 0, 0);
    // With no entry selected, the list's typed edit text is returned instead.
    if (i == CB_ERR) return Texte_Controle(liste);
    const LRESULT n = SendMessageA(liste, CB_GETLBTEXTLEN, i, 0);
    if (n == CB_ERR) return std::string();
    // The buffer is larger than the reported length, leaving room for the terminating null.
    std::vector<char> t(static_cast<std::size_t>(n) + 2);
    SendMessageA(liste, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()));
    return t.data();
}

void Montre_Choix(HWND liste, const char* texte) {
    if (!liste) return;
    const LRESULT i = SendMessageA(liste, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(texte));
    // A text the list lacks selects -1, which clears the selection and the shown text.
    SendMessageA(liste, CB_SETCURSEL, i == CB_ERR ? static_cast<WPARAM>(-1) : i, 0);
}

void Active(HWND controle, bool actif) {
    if (controle) EnableWindow(controle, actif ? TRUE : FALSE);
}

void Ouvre_Page_Assistant(int page) {
    struct Page {
        const char* classe;
        MessageProgramme titre;
        HWND* handle;
        int l, h;
    };
    const Page pages[4] = {
        {"PointMesureVisuWndClass", MSG_AS_TITRE_POINTS, &hWndPointMesureVisu, 1020, 550},
        {"ChoixTraitementVisuWndClass", MSG_AS_TITRE_TRAITEMENT, &hWndChoixTraitementVisu,
         CW_USEDEFAULT, 0},
        {"OptionGraphiqueClass", MSG_AS_TITRE_GRAPHIQUE, &hWndOptionGraphique, CW_USEDEFAULT, 0},
        {"SelectionRefClass", MSG_AS_TITRE_REFERENCE, &hWndSelectionRef, 580, 360},
    };
    // Pages are numbered 1..4; any other number is ignored.
    if (page < 1 || page > 4) return;
    const Page& p = pages[page - 1];
    // An open page is not created twice; it cannot be opened again until its handle is null again.
    if (*p.handle) return;
    HWND h = CreateWindowExA(0, p.classe, Texte_Programme(p.titre),
                             WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX,
                             CW_USEDEFAULT, CW_USEDEFAULT, p.l, p.h, hWndFeuilleTraitement, nullptr,
                             hInstAppli, nullptr);
    *p.handle = h;
    // A failed creation stores null, so a later call tries again.
    if (h) {
        ShowWindow(h, SW_SHOW);
        UpdateWindow(h);
    }
}

void Commande_Controleur_Feuille(int id) {
    if (hWndTTY) {
        // With a controller window the command goes to it and nothing runs here.
        SendMessageA(hWndTTY, WM_COMMAND, id, 0);
        return;
    }
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    // Without the controller only these two ids are handled; any other does nothing.
    if (id == TTY_CREE_OBJETS_3D) Cree_Objets_Points(*f, Feuille_Courante, Capteurs_Partages());
    if (id == TTY_RAZ_FEUILLE) Raz_Feuille(*f);
}

void Annule_Assistant(HWND page) {
    // The slot is reset before the page is destroyed.
    Commande_Controleur_Feuille(TTY_RAZ_FEUILLE);
    DestroyWindow(page);
}

void Cadre_Assistant(HDC dc, int g, int h, int d, int b, int bord) {
    Des_Rectangle_pl(dc, RECT{g, h, d, b}, GRIS_ASSISTANT, bord, 15);
}

void Libelle_Assistant(HDC dc, int g, int h, int d, int b, const char* texte, int hauteur,
                       int largeur, int graisse) {
    Des_Texte_Relief_Pol(dc, g, h, d, b, texte, GRIS_ASSISTANT, RGB(0, 0, 0), 2, hauteur, largeur,
                         graisse, "Times New Roman");
}

void Bord_Grave(HDC dc, int g, int h, int d, int b) {
    RECT r = {g, h, d, b};
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
}
