// Sheet wizard page 2, "Options de traitement": the nature of the processing,
// the computation axis and the points the nature needs.
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/procedures.h"
#include "sheets/assistant_commun.h"
#include "sheets/assistant_feuille.h"

namespace {

// Control ids of the page; the three plane lists must keep consecutive ids from ID_PLAN_A to
// ID_PLAN_C (105, 106, 107), because Commande takes the case ID_PLAN_A + 1 and maps a list to its
// field by id - ID_PLAN_A.
constexpr int ID_AXE = 101, ID_AXE_AFFICHAGE = 102, ID_POINT_REF = 103, ID_POINT_MOYENNE = 104,
              ID_PLAN_A = 105, ID_PLAN_C = 107, ID_DROITE_1 = 108, ID_DROITE_2 = 109;
constexpr int ID_TOUS = 303, ID_AJOUTER = 304, ID_ENLEVER = 305, ID_EFFACE = 611;
constexpr int ID_SUIVANT = 201, ID_PRECEDENT = 202, ID_ANNULER = 203;
// The labels put into both axis lists; Axe_Choisi finds an axis by comparing the list text with
// these exact strings, spaces included, so the two must stay identical.
constexpr const char* AXES[3] = {" X ", " Y ", " Z "};

struct Nature {
    int nature;
    int id;
    MessageProgramme texte;
};
// Order matters: Creation builds radio button k from entry k and, when there are not five rows,
// creates only the first four, so the last two natures then have no button; Commande maps a
// clicked id back to its nature through this table.
constexpr Nature NATURES[6] = {
    {NATURE_VALEUR_INITIALE, 601, MSG_AS_NATURE_1},  {NATURE_POINT_REFERENCE, 602, MSG_AS_NATURE_2},
    {NATURE_DROITE_REFERENCE, 608, MSG_AS_NATURE_8}, {NATURE_MOYENNE, 603, MSG_AS_NATURE_3},
    {NATURE_PLAN_MOYEN, 604, MSG_AS_NATURE_4},       {NATURE_PLAN_REFERENCE, 605, MSG_AS_NATURE_5},
};

// State of the one open page, reset to defaults when the window is created and when it is
// destroyed. `point` is the last point picked in the mean list, the point that the add and remove
// buttons act on; 0 means none yet.
struct Page {
    HWND fenetre = nullptr;
    int nature = 0;
    int point = 0;
    HWND radio[6] = {};
    HWND axe = nullptr, axe_affichage = nullptr;
    HWND precedent = nullptr, suivant = nullptr, annuler = nullptr;
    std::vector<HWND> controles;  // the nature's own controls
    // These three also sit in `controles`, so Efface_Nature destroys them with the rest and then
    // nulls them here.
    HWND tous = nullptr, bouton_moyenne = nullptr, liste_moyenne = nullptr;
};
Page P;

// Every control made through here belongs to the current nature and is destroyed by the next
// Efface_Nature, unlike the fixed controls that Creation makes directly.
HWND Ajoute(const char* classe, const char* texte, DWORD style, int x, int y, int l, int h,
            int id) {
    HWND c = Controle_Assistant(P.fenetre, classe, texte, style, x, y, l, h, id);
    P.controles.push_back(c);
    return c;
}

HWND Groupe(const char* texte, int x, int y, int l, int h) {
    return Ajoute("BUTTON", texte, BS_GROUPBOX, x, y, l, h, 0);
}

// A list of the point numbers 1..NB_POINTS, showing `choisi` when set.
HWND Liste_Points(int x, int y, int id, int choisi, bool saisie = false, const char* texte = "") {
    const SheetRecord* f = Feuille_Assistant();
    HWND c = Ajoute("COMBOBOX", texte,
                    (saisie ? CBS_DROPDOWN : CBS_DROPDOWNLIST) | WS_VSCROLL | WS_TABSTOP, x, y, 120,
                    102, id);
    // With no sheet the list stays empty; otherwise it holds 1..NB_POINTS, capped at
    // MAX_POINTS_FEUILLE, e.g. NB_POINTS 12 gives "1" to "12".
    for (int p = 1; f && p <= f->NB_POINTS && p <= MAX_POINTS_FEUILLE; ++p)
        SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(p).c_str()));
    if (choisi > 0) Montre_Choix(c, std::to_string(choisi).c_str());
    // An editable list with no saved point shows the placeholder text instead, e.g. "capteur_1"
    // for the first plane point.
    if (saisie && choisi <= 0) SetWindowTextA(c, texte);
    return c;
}

void Efface_Nature() {
    for (HWND c : P.controles)
        if (c) DestroyWindow(c);
    P.controles.clear();
    // The kept handles point at windows just destroyed; clearing them lets Bouton_Moyenne and
    // ID_SUIVANT treat the mean controls as absent.
    P.tous = P.bouton_moyenne = P.liste_moyenne = nullptr;
    InvalidateRect(P.fenetre, nullptr, TRUE);
}

void Bouton_Moyenne(bool enlever) {
    // The old button's slot in `controles` is nulled before the window is destroyed, so
    // Efface_Nature skips it instead of destroying it a second time.
    if (P.bouton_moyenne) {
        for (HWND& c : P.controles)
            if (c == P.bouton_moyenne) c = nullptr;
        DestroyWindow(P.bouton_moyenne);
    }
    P.bouton_moyenne = Ajoute(
        "BUTTON",
        enlever ? Texte_Programme(MSG_AS_ENLEVER_POINT) : Texte_Programme(MSG_AS_AJOUTER_POINT),
        BS_PUSHBUTTON | WS_TABSTOP, 610, 192, 150, 26, enlever ? ID_ENLEVER : ID_AJOUTER);
    // The button is usable only while TOUS is absent or unchecked, matching Tous.
    Active(P.bouton_moyenne, !P.tous || SendMessageA(P.tous, BM_GETCHECK, 0, 0) != BST_CHECKED);
}

void Tous(bool coche) {
    SheetRecord* f = Feuille_Assistant();
    Active(P.liste_moyenne, !coche);
    Active(P.bouton_moyenne, !coche);
    // Only unchecking empties the sheet's mean choice, count and per-point flags together;
    // checking just disables the per-point controls and leaves the flags as they are.
    if (!coche && f) {
        f->NB_POINTS_MOYENNE = 0;
        for (int p = 1; p <= f->NB_POINTS && p <= MAX_POINTS_FEUILLE; ++p) f->points_moyenne[p] = 0;
    }
}

void Choisit_Nature(int nature) {
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    P.nature = nature;
    Efface_Nature();
    Oublie_Points_Retires(*f);
    // `meme` is true when the sheet already holds this nature: its saved axis and points are then
    // shown and Suivant is judged from them; otherwise the lists start empty.
    const bool meme = f->NATURE_TRAITEMENT == nature;
    Active(P.axe, true);
    SendMessageA(P.axe, CB_RESETCONTENT, 0, 0);
    const char* premier = nullptr;
    // Only axes that Axe_Offert accepts for their point count are listed. On a new nature the
    // first of them becomes the sheet's axis, except for the reference line, where the operator
    // must choose one.
    for (int a = 0; a < NB_AXES; ++a)
        if (Axe_Offert(nature, Nb_Points_Par_Axe[a])) {
            SendMessageA(P.axe, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AXES[a]));
            if (!premier) {
                premier = AXES[a];
                if (!meme && nature != NATURE_DROITE_REFERENCE) f->AXE_CALCUL = a;
            }
        }
    if (meme && f->AXE_CALCUL >= 0 && f->AXE_CALCUL < NB_AXES)
        Montre_Choix(P.axe, AXES[f->AXE_CALCUL]);
    else if (nature != NATURE_DROITE_REFERENCE && premier)
        Montre_Choix(P.axe, premier);
    // The display axis applies only to the reference line, so it is disabled for every other
    // nature.
    Active(P.axe_affichage, nature == NATURE_DROITE_REFERENCE);
    switch (nature) {
    case NATURE_VALEUR_INITIALE:
        Active(P.suivant, true);
        break;
    case NATURE_POINT_REFERENCE:
        // Suivant stays off until a valid reference point exists, either the saved one accepted by
        // Point_Choisi or one picked later in Commande.
        Active(P.suivant, false);
        Groupe(Texte_Programme(MSG_AS_POINT_REFERENCE), 430, 172, 170, 70);
        Liste_Points(450, 202, ID_POINT_REF, meme ? f->POINT_REF : 0);
        if (meme) Active(P.suivant, Point_Choisi(*f, std::to_string(f->POINT_REF)) != 0);
        break;
    case NATURE_MOYENNE:
    case NATURE_PLAN_MOYEN:
        Active(P.suivant, true);
        Groupe(nature == NATURE_MOYENNE ? Texte_Programme(MSG_AS_POINTS_MOYENNE)
                                        : Texte_Programme(MSG_AS_POINTS_PLAN),
               440, 172, 440, 60);
        // The mean list opens with nothing shown, so `point` stays 0 and the add button does
        // nothing until a point is picked.
        P.liste_moyenne = Liste_Points(460, 192, ID_POINT_MOYENNE, 0);
        P.tous = Ajoute("BUTTON", Texte_Programme(MSG_AS_TOUS), BS_AUTOCHECKBOX | WS_TABSTOP, 790,
                        192, 80, 22, ID_TOUS);
        {
            // The sheet's own choice of points when it has one: a copy
            // saved untouched keeps its mean.
            bool tous = true;
            if (meme) {
                // The count is rebuilt from the flags before Moyenne_Sur_Tous decides whether the
                // saved choice covers all points.
                Recompte_Points_Moyenne(*f);
                tous = Moyenne_Sur_Tous(*f);
            }
            SendMessageA(P.tous, BM_SETCHECK, tous ? BST_CHECKED : BST_UNCHECKED, 0);
            // Unchecked here, the choice stays: only the operator's click
            // on "TOUS" empties it.
            Bouton_Moyenne(false);
            Active(P.liste_moyenne, !tous);
        }
        break;
    case NATURE_PLAN_REFERENCE: {
        Active(P.suivant, false);
        Groupe(Texte_Programme(MSG_AS_POINTS_REFERENCE), 430, 172, 460, 90);
        // Pointers and placeholders are in the order of ids ID_PLAN_A..ID_PLAN_C, so list i shows
        // field i.
        const int32_t* points[3] = {&f->POINT_A, &f->POINT_B, &f->POINT_C};
        const char* textes[3] = {"capteur_1", "capteur_2", "capteur_3"};
        for (int i = 0; i < 3; ++i)
            Liste_Points(455 + 145 * i, 207, ID_PLAN_A + i, meme ? *points[i] : 0, true, textes[i]);
        if (meme) Active(P.suivant, Plan_Reference_Permis(*f));
        break;
    }
    case NATURE_DROITE_REFERENCE:
        Active(P.suivant, false);
        // Unlike the computation axis, the display axis list always offers all three axes.
        SendMessageA(P.axe_affichage, CB_RESETCONTENT, 0, 0);
        for (const char* a : AXES)
            SendMessageA(P.axe_affichage, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a));
        if (meme && f->AXE_AFFICH_INSTALL >= 0 && f->AXE_AFFICH_INSTALL < NB_AXES)
            Montre_Choix(P.axe_affichage, AXES[f->AXE_AFFICH_INSTALL]);
        Groupe(Texte_Programme(MSG_AS_POINT_REFERENCE_1), 430, 172, 170, 70);
        Liste_Points(450, 202, ID_DROITE_1, meme ? f->POINT_REF_1 : 0);
        Groupe(Texte_Programme(MSG_AS_POINT_REFERENCE_2), 630, 172, 170, 70);
        Liste_Points(650, 202, ID_DROITE_2, meme ? f->POINT_REF_2 : 0);
        if (meme) Active(P.suivant, Droite_Reference_Permise(*f));
        break;
    default:
        break;
    }
}

// Gives the axis index of the shown label, e.g. " Y " gives 1, or -1 when the text matches no
// label.
int Axe_Choisi(HWND liste) {
    const std::string t = Choix_Liste(liste);
    for (int a = 0; a < NB_AXES; ++a)
        if (t == AXES[a]) return a;
    return -1;
}

void Creation(HWND h) {
    P = Page{};
    P.fenetre = h;
    // Published for other windows; WM_DESTROY clears it only if it still names this window.
    hWndChoixTraitementVisu = h;
    // `n` sizes the page: with 5 rows the window is 282 + 175 = 457 high and the navigation
    // buttons sit at y = 327, and all six natures get a radio button; otherwise only four do.
    const int n = Rangees_Natures(Nb_Points_Par_Axe);
    MoveWindow(h, 100, 100, 920, 282 + 35 * n, TRUE);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_TRAITEMENTS), BS_GROUPBOX, 30, 22, 380,
                       62 + 35 * n, 0);
    for (int k = 0; k < (n == 5 ? 6 : 4); ++k)
        P.radio[k] = Controle_Assistant(h, "BUTTON", Texte_Programme(NATURES[k].texte),
                                        BS_AUTORADIOBUTTON | WS_TABSTOP, 50, 52 + 35 * k, 350, 16,
                                        NATURES[k].id);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_AXE_CALCUL), BS_GROUPBOX, 430, 22, 170,
                       65, 0);
    P.axe = Controle_Assistant(h, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 450,
                               42, 120, 80, ID_AXE);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_AXE_VISUALISATION), BS_GROUPBOX, 630, 22,
                       200, 65, 0);
    P.axe_affichage =
        Controle_Assistant(h, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 650, 42,
                           120, 80, ID_AXE_AFFICHAGE);
    Active(P.axe_affichage, false);
    const int y = 152 + 35 * n;
    P.precedent = Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_PRECEDENT),
                                     BS_PUSHBUTTON | WS_TABSTOP, 80, y, 200, 30, ID_PRECEDENT);
    P.suivant = Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_SUIVANT),
                                   BS_PUSHBUTTON | WS_TABSTOP, 360, y, 200, 30, ID_SUIVANT);
    P.annuler = Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_ANNULER),
                                   BS_PUSHBUTTON | WS_TABSTOP, 640, y, 200, 30, ID_ANNULER);
    // Suivant starts disabled; Choisit_Nature enables it as the chosen nature allows.
    Active(P.suivant, false);
    const SheetRecord* f = Feuille_Assistant();
    const int stockee = f ? f->NATURE_TRAITEMENT : 0;
    bool connue = false;
    // A stored nature whose button was not created still runs Choisit_Nature; only the check mark
    // is missing.
    for (int k = 0; k < 6; ++k)
        if (NATURES[k].nature == stockee) {
            connue = true;
            if (P.radio[k]) SendMessageA(P.radio[k], BM_SETCHECK, BST_CHECKED, 0);
        }
    if (connue)
        Choisit_Nature(stockee);
    else
        Active(P.axe, false);
}

void Commande(HWND h, WPARAM w) {
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    const int id = LOWORD(w);
    // A list's choice is stored only on CBN_SELENDOK; other notifications from the same lists
    // still re-evaluate Suivant for the plane and line points.
    const bool choix = HIWORD(w) == CBN_SELENDOK;
    auto liste = [h](int i) { return GetDlgItem(h, i); };
    // A click on a nature button rebuilds the page for it, destroying the controls of the previous
    // nature.
    for (const Nature& n : NATURES)
        if (id == n.id) {
            Choisit_Nature(n.nature);
            return;
        }
    switch (id) {
    case ID_EFFACE:
        Efface_Nature();
        break;
    case ID_AXE:
        if (choix && Axe_Choisi(P.axe) >= 0) f->AXE_CALCUL = Axe_Choisi(P.axe);
        break;
    case ID_AXE_AFFICHAGE:
        if (choix && Axe_Choisi(P.axe_affichage) >= 0)
            f->AXE_AFFICH_INSTALL = Axe_Choisi(P.axe_affichage);
        break;
    case ID_POINT_REF:
        // Point_Choisi giving 0 means the text names no usable point; the saved POINT_REF then
        // stays.
        if (choix && Point_Choisi(*f, Choix_Liste(liste(id))))
            f->POINT_REF = Point_Choisi(*f, Choix_Liste(liste(id)));
        Active(P.suivant, f->POINT_REF != 0);
        break;
    case ID_POINT_MOYENNE:
        if (choix) {
            P.point = Point_Choisi(*f, Choix_Liste(liste(id)));
            // The button turns to "remove" when the picked point is already in the mean.
            Bouton_Moyenne(P.point && f->points_moyenne[P.point]);
        }
        break;
    case ID_AJOUTER:
        // The count changes only when a flag actually flips, so NB_POINTS_MOYENNE stays equal to
        // the number of set flags.
        if (P.point && !f->points_moyenne[P.point]) {
            f->points_moyenne[P.point] = 1;
            ++f->NB_POINTS_MOYENNE;
            Bouton_Moyenne(true);
        }
        break;
    case ID_ENLEVER:
        if (P.point && f->points_moyenne[P.point]) {
            f->points_moyenne[P.point] = 0;
            --f->NB_POINTS_MOYENNE;
            Bouton_Moyenne(false);
        }
        break;
    case ID_TOUS:
        Tous(SendMessageA(P.tous, BM_GETCHECK, 0, 0) == BST_CHECKED);
        break;
    case ID_PLAN_A:
    case ID_PLAN_A + 1:
    case ID_PLAN_C: {
        int32_t* champs[3] = {&f->POINT_A, &f->POINT_B, &f->POINT_C};
        const int p = Point_Choisi(*f, Choix_Liste(liste(id)));
        // id - ID_PLAN_A maps 105, 106, 107 to POINT_A, POINT_B, POINT_C.
        if (choix && p) *champs[id - ID_PLAN_A] = p;
        Active(P.suivant, Plan_Reference_Permis(*f));
        break;
    }
    case ID_DROITE_1:
    case ID_DROITE_2: {
        const int p = Point_Choisi(*f, Choix_Liste(liste(id)));
        if (choix && p) (id == ID_DROITE_1 ? f->POINT_REF_1 : f->POINT_REF_2) = p;
        Active(P.suivant, Droite_Reference_Permise(*f));
        break;
    }
    case ID_SUIVANT: {
        // For natures without the mean controls P.tous is null, so this is false.
        const bool tous = P.tous && SendMessageA(P.tous, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // Read before DestroyWindow, because WM_DESTROY resets P and with it P.nature and P.tous.
        Termine_Traitement(*f, P.nature, tous);
        DestroyWindow(h);
        Ouvre_Page_Assistant(3);
        break;
    }
    case ID_PRECEDENT:
        DestroyWindow(h);
        Ouvre_Page_Assistant(1);
        Retour_Traitement(*f);
        break;
    case ID_ANNULER:
        Annule_Assistant(h);
        break;
    default:
        break;
    }
}

}  // namespace

// Creation builds the page, Commande handles every command, and WM_DESTROY resets the page state
// so that a later page starts empty.
LRESULT CALLBACK ChoixTraitementVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Creation(h);
        return 0;
    case WM_COMMAND:
        Commande(h, w);
        return 0;
    case WM_DESTROY:
        P = Page{};
        if (hWndChoixTraitementVisu == h) hWndChoixTraitementVisu = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
