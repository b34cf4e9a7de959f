// Sheet wizard page 4, "Sélection de la référence": relative to the initial
// values or on the raw measurement, and "SAUVEGARDE", which writes the sheet
// file and makes the slot an active sheet of the sheet window.
#include <cstdio>
#include <string>

#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "recording/choix_fichier.h"
#include "sheets/assistant_commun.h"
#include "sheets/assistant_feuille.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/fichier_feuille_profil.h"
#include "sheets/traitement_point.h"

namespace {

constexpr int ID_RELATIF = 301, ID_BRUT = 302;
constexpr int ID_SAUVEGARDE = 201, ID_PRECEDENT = 202, ID_ANNULER = 203;

struct Page {
    HWND relatif = nullptr, brut = nullptr;
};
Page P;

// The menu of the sheet window, while it exists.
HMENU Menu_Feuilles() {
    const Etat_Fenetre_Feuilles* e = Etat_Feuilles(hWndFeuilleTraitement);
    return e ? e->Menu_Feuilles : nullptr;
}

void Menu(int id, bool actif) {
    if (HMENU menu = Menu_Feuilles())
        EnableMenuItem(menu, id, MF_BYCOMMAND | (actif ? MF_ENABLED : MF_GRAYED));
}

template <std::size_t N>
void Copie(char (&cible)[N], const char* source) {
    std::snprintf(cible, N, "%s", source);
}

void Sauvegarde(HWND h) {
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    f->REF_TRAITEMENT = SendMessageA(P.relatif, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    char chemin[TAILLE_CHEMIN_CHOIX] = {};
    char nom[TAILLE_CHEMIN_CHOIX] = {};
    // Cancelled, or nobody to choose: the sheet is not saved, the wizard stays.
    if (Choix_Fichier_Feuille(h, 0, chemin, nom) != 0) return;
    if (!Nom_Sauvegarde_Admis(chemin, nom)) {
        const std::string texte =
            std::string(Texte_Programme(MSG_NOM_FEUILLE_TROP_LONG)) + "\n" + chemin;
        Boite_Message(h, texte.c_str(), TITRE_ERREUR_FEUILLE, MB_OK | MB_ICONERROR);
        return;
    }
    // The date and time are the save's: a cancelled or failed save leaves
    // those of the sheet as they were.
    char date[TAILLE_DATE_FEUILLE], heure[TAILLE_DATE_FEUILLE];
    Copie(date, f->DATE);
    Copie(heure, f->HEURE);
    Copie(f->DATE, pParam->Texte_Date);
    Copie(f->HEURE, pParam->Texte_Heure);
    // A sheet file already there survives a write that fails: the save is
    // the operator's, told by a box, and the page stays for another try.
    EchecReecriture echec;
    if (!Nomme_Feuille(*f, chemin, nom) || !Ecriture_Fichier_Feuille(chemin, &echec)) {
        Copie(f->DATE, date);
        Copie(f->HEURE, heure);
        if (echec)
            Boite_Message(h, Texte_Echec_Ecriture(echec).c_str(), TITRE_ERREUR_FEUILLE, MB_OK | MB_ICONERROR);
        else
            Boite_Message(h, "File open failed.", nullptr, MB_OK);
        return;
    }
    f->active = 1;
    Feuille_Affichee = Feuille_Courante;
    f->enregistrement = 0;
    ++Nb_Feuilles_Ouvertes;
    Feuille_Sauvegardee_En_Vigueur(Feuille_Courante);
    if (hWndFeuilleTraitement)
        SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_LISTE_FEUILLES, 0);
    Menu(FT_FERMER_FEUILLE, true);
    Menu(FT_COPIER_FEUILLE_ACTIVE, true);
    Menu(FT_ENREGISTREMENT_RESULTATS, true);
    if (HMENU menu = Menu_Feuilles())
        CheckMenuItem(menu, FT_ENREGISTREMENT_RESULTATS, MF_BYCOMMAND | MF_UNCHECKED);
    // The reset of the reference has a meaning for a sheet relative to its
    // initial values only, as the sheet window's own menu has it.
    Menu(FT_RAZ_REFERENCE, f->REF_TRAITEMENT == 1);
    Menu(FT_LECTURE_FICHIER_SIMUL, true);
    Commande_Controleur_Feuille(TTY_CREE_OBJETS_3D);
    if (f->NATURE_TRAITEMENT == NATURE_MOYENNE && f->REF_TRAITEMENT == 1 && f->points[1].traitement)
        f->moyenne_init = f->points[1].traitement->Moyenne_Init(f->AXE_CALCUL);
    if (!hWndFeuilleTraitement) {
        hWndFeuilleTraitement =
            CreateWindowExA(0, "FeuilleTraitementWndClass", "Feuilles de traitement",
                            WS_VISIBLE | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                            CW_USEDEFAULT, 850, 700, nullptr, nullptr, hInstAppli, nullptr);
        if (hWndFeuilleTraitement) {
            SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_LISTE_FEUILLES, 0);
            ShowWindow(hWndFeuilleTraitement, SW_SHOW);
            UpdateWindow(hWndFeuilleTraitement);
        }
    }
    // The page goes first: the activation that its destruction hands on must
    // not take the sheet window's place in front away.  In front, not kept
    // above everything: a box or a window the program opens later (a
    // warning, a question) must never be hidden behind it.
    DestroyWindow(h);
    if (HWND ft = hWndFeuilleTraitement) {
        ShowWindow(ft, SW_SHOWNORMAL);
        SetWindowPos(ft, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SendMessageA(ft, WM_COMMAND, FT_REDESSINE_TABLEAU, 0);
        const RECT bande = {140, 510, 700, 533};
        InvalidateRect(ft, &bande, FALSE);
        UpdateWindow(ft);
    }
}

void Creation(HWND h) {
    P = Page{};
    hWndSelectionRef = h;
    MoveWindow(h, 100, 100, 580, 360, TRUE);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_REFERENCE), BS_GROUPBOX, 50, 22, 460,
                       100, 0);
    P.relatif =
        Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_RELATIF),
                           BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 70, 52, 430, 16, ID_RELATIF);
    P.brut = Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_BRUT), BS_AUTORADIOBUTTON, 70,
                                82, 430, 16, ID_BRUT);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_PRECEDENT),
                       BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 65, 217, 180, 30, ID_PRECEDENT);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_ANNULER), BS_PUSHBUTTON | WS_TABSTOP,
                       315, 217, 180, 30, ID_ANNULER);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_SAUVEGARDE), BS_PUSHBUTTON | WS_TABSTOP,
                       65, 277, 430, 30, ID_SAUVEGARDE);
    const SheetRecord* f = Feuille_Assistant();
    const bool relatif = f && f->REF_TRAITEMENT != 0;
    SendMessageA(relatif ? P.relatif : P.brut, BM_SETCHECK, BST_CHECKED, 0);
    if (f && f->NATURE_TRAITEMENT == NATURE_VALEUR_INITIALE) {
        Active(P.relatif, false);
        Active(P.brut, false);
    }
}

void Commande(HWND h, WPARAM w) {
    switch (LOWORD(w)) {
    case ID_SAUVEGARDE:
        Sauvegarde(h);
        break;
    case ID_PRECEDENT: {
        DestroyWindow(h);
        if (SheetRecord* f = Feuille_Assistant()) Retour_Reference(*f);
        Ouvre_Page_Assistant(3);
        break;
    }
    case ID_ANNULER:
        Annule_Assistant(h);
        break;
    default:
        break;
    }
}

}  // namespace

LRESULT CALLBACK SelectionRefWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Creation(h);
        return 0;
    case WM_COMMAND:
        Commande(h, w);
        return 0;
    case WM_DESTROY:
        P = Page{};
        if (hWndSelectionRef == h) hWndSelectionRef = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
