// Sheet wizard page 3, "Options graphiques": the representation of the
// results (point cloud with its 2-D thresholds, rectangular slab, circular
// slab) and its colour.
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/procedures.h"
#include "sheets/assistant_commun.h"
#include "sheets/assistant_feuille.h"
#include "sheets/fichier_feuille.h"

namespace {

// Command ids of the page's own controls. Commande turns a radio id into the representation type
// by subtracting ID_NUAGE and adding 1, so ID_NUAGE, ID_DALLE and ID_CERCLE must stay consecutive
// and in the order of P.radio: ID_DALLE (102) gives type 2.
constexpr int ID_NUAGE = 101, ID_DALLE = 102, ID_CERCLE = 103, ID_EFFACE = 104, ID_VERIFIE = 105,
              ID_COULEUR = 106;
constexpr int ID_SUIVANT = 201, ID_PRECEDENT = 202, ID_ANNULER = 203;
// Ids of the representation's fields (the pages read them only through
// their step bars and "SUIVANT >>").
constexpr int ID_SEUIL_BAS = 110, ID_SEUIL_HAUT = 111, ID_SOMMET = 120, ID_CENTRE = 130,
              ID_RAYON = 132;
// Axis prefixes, indexed by the column that Axe_Colonne returns for the sheet's AXE_CALCUL.
constexpr const char* AXES[3] = {"X : ", "Y : ", "Z : "};
// Order of the colour list's entries. Entry i stands for COULEUR_FEUILLE[i], both in Creation
// (file colour to entry) and in Commande (entry to file colour), so the two tables must keep the
// same order and count.
constexpr MessageProgramme COULEURS[4] = {MSG_AS_ROUGE, MSG_AS_BLEU, MSG_AS_VERT, MSG_AS_JAUNE};

// A field with its step bar and the value it shows, the key of the sheet
// file that keeps it and that key's bounds (fichier_feuille.h).
struct Champ {
    // The edit control and the step bar beside it. The bar is found by its handle when WM_VSCROLL
    // comes in, since it is created with id 0.
    HWND edit = nullptr;
    HWND barre = nullptr;
    // Points into the SheetRecord given by Feuille_Assistant, so a field is only meaningful while
    // that record lives.
    double* valeur = nullptr;
    // Amount added or removed by one line step of the bar.
    double pas = 0.5;
    std::string cle;
    Bornes bornes = BORNES_COORDONNEE_FEUILLE;
};

// State of the single page. type is 1 for the point cloud, 2 for the rectangular slab and 3 for
// the circular slab, matching the radio order.
struct Page {
    HWND fenetre = nullptr;
    int type = 1;
    HWND radio[3] = {};
    HWND couleur = nullptr, suivant = nullptr;
    // Rebuilt by each call to Choisit; the handles only last until Efface_Champs.
    std::vector<Champ> champs;
    // Exist only while type is 1; Efface_Champs sets them back to null.
    HWND groupe_seuils = nullptr;
    HWND seuil_bas = nullptr, seuil_haut = nullptr;
};
Page P;

void Montre(const Champ& c) {
    SetWindowTextA(c.edit, Texte_Reel_Champ(*c.valeur).c_str());
}

// Creates one field with its step bar and shows the current value. The returned reference points
// into P.champs, so it is invalid after the next push_back; callers take what they need from it at
// once, as Choisit does with .edit.
Champ& Cree_Champ(int x, int y, double* valeur, double pas, int id, std::string cle, Bornes bornes) {
    Champ c;
    c.valeur = valeur;
    c.pas = pas;
    c.cle = std::move(cle);
    c.bornes = bornes;
    c.edit =
        Controle_Assistant(P.fenetre, "EDIT", "0.0", ES_AUTOHSCROLL | WS_TABSTOP, x, y, 66, 20, id);
    c.barre = Controle_Assistant(P.fenetre, "SCROLLBAR", "", SBS_VERT, x + 66, y, 20, 20, 0);
    Montre(c);
    P.champs.push_back(c);
    return P.champs.back();
}

// Destroys every field and the threshold group box, then invalidates the whole window so that the
// frames Peint drew for the former type are erased.
void Efface_Champs() {
    for (Champ& c : P.champs) {
        DestroyWindow(c.edit);
        DestroyWindow(c.barre);
    }
    P.champs.clear();
    if (P.groupe_seuils) DestroyWindow(P.groupe_seuils);
    P.groupe_seuils = P.seuil_bas = P.seuil_haut = nullptr;
    InvalidateRect(P.fenetre, nullptr, TRUE);
}

// SUIVANT is enabled only when a sheet exists and Dalle_Angle_Droit accepts its vertices.
void Verifie_Dalle() {
    const SheetRecord* f = Feuille_Assistant();
    Active(P.suivant, f && Dalle_Angle_Droit(*f));
}

// Switches the page to a representation type. It rebuilds the fields for that type, sets SUIVANT
// and checks the matching radio. Without a sheet nothing changes, not even the radios.
void Choisit(int type) {
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    P.type = type;
    Efface_Champs();
    // AXE_CALCUL selects which two coordinate columns the fields edit, through Axe_Colonne(axe, c)
    // with c = 0 or 1.
    const int axe = f->AXE_CALCUL;
    if (type == 1) {
        P.groupe_seuils = Controle_Assistant(P.fenetre, "BUTTON", Texte_Programme(MSG_AS_SEUILS),
                                             BS_GROUPBOX, 360, 22, 250, 147, 0);
        P.seuil_bas = Cree_Champ(380, 82, &f->SEUIL_BAS, 0.5, ID_SEUIL_BAS, "SEUIL_BAS", BORNES_SEUILS_GRAPHE).edit;
        P.seuil_haut =
            Cree_Champ(480, 82, &f->SEUIL_HAUT, 0.5, ID_SEUIL_HAUT, "SEUIL_HAUT", BORNES_SEUILS_GRAPHE).edit;
        Active(P.suivant, true);
    } else if (type == 2) {
        // Six fields: three vertices by two columns. Ids are ID_SOMMET + 2v + c, so vertex v = 2,
        // column c = 1 gets 125. Each field's key is "POINT_" plus the vertex number, and a step
        // is 1.0.
        for (int v = 0; v < 3; ++v)
            for (int c = 0; c < 2; ++c)
                Cree_Champ(430 + 150 * c, 65 + 70 * v, &f->POINT_1[v][Axe_Colonne(axe, c)], 1.0,
                           ID_SOMMET + 2 * v + c, "POINT_" + std::to_string(v + 1), BORNES_COORDONNEE_FEUILLE);
        Verifie_Dalle();
    } else if (type == 3) {
        // Centre fields get ids 130 and 131; the radius is 132, so ID_RAYON must stay at least
        // ID_CENTRE + 2.
        for (int c = 0; c < 2; ++c)
            Cree_Champ(430 + 150 * c, 95, &f->CENTRE[Axe_Colonne(axe, c)], 0.5, ID_CENTRE + c, "CENTRE",
                       BORNES_COORDONNEE_FEUILLE);
        Cree_Champ(430, 175, &f->RAYON, 0.5, ID_RAYON, "RAYON", BORNES_RAYON_FEUILLE);
        Active(P.suivant, f->RAYON > 0);
    } else {
        // A sheet drawn otherwise (none, or the 3-D surface) keeps its own
        // representation unless one of the three is chosen.
        Active(P.suivant, true);
    }
    // Checks only the radio whose position plus 1 equals type; a type outside 1..3 leaves all
    // three unchecked.
    for (int k = 0; k < 3; ++k)
        SendMessageA(P.radio[k], BM_SETCHECK, k + 1 == type ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A field's text refused (no number as a whole, or beyond the key's bounds):
// the field shows its value again, and the operator is told by the key.
void Refuse(const Champ& c) {
    Montre(c);
    Saisie_Refusee(P.fenetre, Nom_Bornes(c.cle, c.bornes));
}

// The field's text as its value, read whole within its key's bounds; false
// (told, the value kept) when refused.
bool Lit(const Champ& c) {
    if (Lit_Reel_Champ(Texte_Controle(c.edit), c.bornes, *c.valeur)) return true;
    Refuse(c);
    return false;
}

// Steps the field whose bar sent the request. The typed text is read first, so the step starts
// from what the operator typed, and a refused text stops the step. Example: 2.0 with step 0.5 and
// SB_LINEUP gives 2.5. Any other request keeps v and only stores it again.
void Pas(HWND barre, int requete) {
    for (Champ& c : P.champs) {
        if (c.barre != barre) continue;
        if (!Lit(c)) return;
        double v = *c.valeur;
        if (requete == SB_LINEUP) v += c.pas;
        if (requete == SB_LINEDOWN) v -= c.pas;
        const SheetRecord* f = Feuille_Assistant();
        const bool rayon = f && c.valeur == &f->RAYON;
        // A downward step of the radius stops at 0 before the bounds check: 0.3 - 0.5 gives 0, not
        // -0.2.
        if (rayon && v < 0) v = 0;
        if (v < c.bornes.minimum || v > c.bornes.maximum) {
            Refuse(c);
            return;
        }
        *c.valeur = Valeur_Fichier_Feuille(v);
        if (rayon) Active(P.suivant, *c.valeur > 0);
        Montre(c);
        // Any vertex change re-checks the slab before SUIVANT can be used.
        if (P.type == 2) Verifie_Dalle();
        return;
    }
}

// Builds the page's controls once. SUIVANT starts disabled; without a sheet it stays so and the
// colour list has no selection.
void Creation(HWND h) {
    P = Page{};
    P.fenetre = h;
    hWndOptionGraphique = h;
    MoveWindow(h, 100, 100, 745, 387, TRUE);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_REPRESENTATION), BS_GROUPBOX, 30, 22,
                       290, 147, 0);
    const char* textes[3] = {Texte_Programme(MSG_AS_NUAGE),
                             Texte_Programme(MSG_AS_DALLE_RECTANGULAIRE),
                             Texte_Programme(MSG_AS_DALLE_CIRCULAIRE)};
    for (int k = 0; k < 3; ++k)
        P.radio[k] = Controle_Assistant(h, "BUTTON", textes[k], BS_AUTORADIOBUTTON | WS_TABSTOP, 50,
                                        52 + 35 * k, 250, 16, ID_NUAGE + k);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_COULEUR), BS_GROUPBOX, 30, 182, 290, 77,
                       0);
    P.couleur = Controle_Assistant(h, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                   115, 212, 120, 120, ID_COULEUR);
    for (MessageProgramme c : COULEURS)
        SendMessageA(P.couleur, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Texte_Programme(c)));
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_PRECEDENT), BS_PUSHBUTTON | WS_TABSTOP,
                       40, 307, 190, 30, ID_PRECEDENT);
    P.suivant = Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_SUIVANT),
                                   BS_PUSHBUTTON | WS_TABSTOP, 270, 307, 190, 30, ID_SUIVANT);
    Controle_Assistant(h, "BUTTON", Texte_Programme(MSG_AS_ANNULER), BS_PUSHBUTTON | WS_TABSTOP,
                       500, 307, 190, 30, ID_ANNULER);
    Active(P.suivant, false);
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    Choisit(f->TYPE_GRAPHIQUE);
    // The list's entries follow the colour codes of the file.
    int couleur = 0;
    // The last matching entry wins; a colour matching none selects entry 0.
    for (int i = 0; i < 4; ++i)
        if (COULEUR_FEUILLE[i] == f->couleur) couleur = i;
    SendMessageA(P.couleur, CB_SETCURSEL, couleur, 0);
}

void Commande(HWND h, WPARAM w) {
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    switch (LOWORD(w)) {
    case ID_NUAGE:
    case ID_DALLE:
    case ID_CERCLE:
        if (HIWORD(w) == BN_CLICKED) Choisit(LOWORD(w) - ID_NUAGE + 1);
        break;
    case ID_EFFACE:
        Efface_Champs();
        break;
    case ID_VERIFIE:
        Verifie_Dalle();
        break;
    case ID_COULEUR:
        // Acts only on a confirmed selection. CB_ERR (-1) or an index beyond the table leaves the
        // colour unchanged.
        if (HIWORD(w) == CBN_SELENDOK) {
            const LRESULT i = SendMessageA(P.couleur, CB_GETCURSEL, 0, 0);
            if (i >= 0 && i < 4) f->couleur = COULEUR_FEUILLE[i];
        }
        break;
    case ID_SUIVANT: {
        // The thresholds typed, each read whole within the file's bounds: a
        // refused one shows its value again, named, and the page stays.
        if (P.type == 1) {
            SaisiesRefusees refus(P.fenetre);
            for (const Champ& c : P.champs) {
                if (c.edit != P.seuil_haut && c.edit != P.seuil_bas) continue;
                if (Lit_Reel_Champ(Texte_Controle(c.edit), c.bornes, *c.valeur)) continue;
                Montre(c);
                refus.Ajoute(Nom_Bornes(c.cle, c.bornes));
            }
            // Dit returns true when at least one field was refused and reported; the page then
            // stays without storing anything.
            if (refus.Dit()) break;
        }
        // Thresholds are passed only for the point cloud; any other type passes 0 for both.
        const double bas = P.type == 1 ? f->SEUIL_BAS : 0.0;
        const double haut = P.type == 1 ? f->SEUIL_HAUT : 0.0;
        // Termine_Graphique runs before DestroyWindow, because WM_DESTROY resets P, including
        // P.type.
        Termine_Graphique(*f, P.type, bas, haut);
        DestroyWindow(h);
        Ouvre_Page_Assistant(4);
        break;
    }
    case ID_PRECEDENT:
        DestroyWindow(h);
        Ouvre_Page_Assistant(2);
        break;
    case ID_ANNULER:
        Annule_Assistant(h);
        break;
    default:
        break;
    }
}

// Draws the frames and labels around the current type's controls. The coordinates follow
// Choisit's, e.g. frame x 428..518 around an edit at 430 (66 wide) and its bar (20 wide).
void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const SheetRecord* f = Feuille_Assistant();
    // Without a sheet the labels follow axis value 2.
    const int axe = f ? f->AXE_CALCUL : 2;
    if (P.type == 1) {
        Cadre_Assistant(dc, 378, 80, 468, 104, 10);
        Cadre_Assistant(dc, 478, 80, 568, 104, 10);
        Libelle_Assistant(dc, 378, 50, 468, 70, Texte_Programme(MSG_AS_SEUIL_BAS));
        Libelle_Assistant(dc, 478, 50, 568, 70, Texte_Programme(MSG_AS_SEUIL_HAUT));
    } else if (P.type == 2) {
        Bord_Grave(dc, 350, 30, 700, 258);
        for (int v = 0; v < 3; ++v) {
            const std::string sommet = Texte_Programme(MSG_AS_SOMMET) + std::to_string(v + 1);
            Libelle_Assistant(dc, 365, 35 + 70 * v, 435, 55 + 70 * v, sommet.c_str());
            for (int c = 0; c < 2; ++c) {
                Cadre_Assistant(dc, 428 + 150 * c, 63 + 70 * v, 518 + 150 * c, 87 + 70 * v, 10);
                Libelle_Assistant(dc, 395 + 150 * c, 65 + 70 * v, 428 + 150 * c, 85 + 70 * v,
                                  AXES[Axe_Colonne(axe, c)], 14, 6, 550);
            }
        }
    } else if (P.type == 3) {
        Bord_Grave(dc, 350, 30, 700, 258);
        Libelle_Assistant(dc, 365, 65, 535, 85, Texte_Programme(MSG_AS_CENTRE));
        Libelle_Assistant(dc, 365, 145, 535, 165, Texte_Programme(MSG_AS_RAYON));
        for (int c = 0; c < 2; ++c) {
            Cadre_Assistant(dc, 428 + 150 * c, 93, 518 + 150 * c, 117, 10);
            Libelle_Assistant(dc, 395 + 150 * c, 95, 428 + 150 * c, 115, AXES[Axe_Colonne(axe, c)],
                              14, 6, 550);
        }
        Cadre_Assistant(dc, 428, 173, 518, 197, 10);
    }
    EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK OptionGraphiqueWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Creation(h);
        return 0;
    case WM_COMMAND:
        Commande(h, w);
        return 0;
    case WM_VSCROLL:
        // A scroll-bar control sends its own handle in lParam, which Pas matches against each
        // field's bar.
        Pas(reinterpret_cast<HWND>(l), LOWORD(w));
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_DESTROY:
        // Drops the destroyed controls' handles. The global is cleared only if it still names this
        // window.
        P = Page{};
        if (hWndOptionGraphique == h) hWndOptionGraphique = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
