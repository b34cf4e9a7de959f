// The sheet window's painting, the value table of the displayed sheet and its
// scrolling.  The painting only draws: the values come from the last cycle or
// from the last event that changed the displayed sheet (activation, choice,
// reset), never from a computation or a box of its own.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/nombres.h"
#include "core/param.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "views/common/dessin.h"

namespace {

constexpr COLORREF GRIS = RGB(192, 192, 192);
constexpr COLORREF NOIR = RGB(0, 0, 0);
constexpr COLORREF BLEU = RGB(0, 0, 255);
constexpr COLORREF JAUNE = RGB(255, 255, 0);
constexpr COLORREF ORANGE = RGB(255, 70, 0);
constexpr const char* ARIEL = "Ariel";
constexpr const char* TIMES = "Times New Roman";

// rcOPENGL: where the 3-D view sits inside the graph panel.
constexpr RECT ZONE_3D = {235, 35, 805, 415};
// Size in pixels of the part of the bitmap copied from its origin.
constexpr int LARGEUR_LOGO = 137;
constexpr int HAUTEUR_LOGO = 48;

// Loaded on the first paint that needs it, then reused.
HBITMAP Logo = nullptr;

// Null when Feuille_Affichee is outside 0..9, when the slot is unallocated or when active is zero;
// any nonzero active counts here.
const SheetRecord* Affichee() {
    const SheetRecord* f = Feuille_Affichee >= 0 && Feuille_Affichee < NB_FEUILLES
                               ? Table_Feuilles[Feuille_Affichee]
                               : nullptr;
    return f && f->active ? f : nullptr;
}

// bord is passed to Des_Rectangle_pl as given: 5 by default, 10 for the table frames.
void Boite(HDC dc, int g, int h, int d, int b, int bord = 5) {
    const RECT r = {g, h, d, b};
    Des_Rectangle_pl(dc, r, GRIS, bord, 15);
}

void Legende(HDC dc, int g, int h, int d, int b, const char* texte) {
    Des_Texte_Relief_Pol(dc, g, h, d, b, texte, GRIS, NOIR, 2, 15, 7, 550, ARIEL);
}

// Same label, drawn through the window handle for redraws outside WM_PAINT, where there is no
// paint DC.
void Legende_Fenetre(HWND w, int g, int h, int d, int b, const char* texte) {
    Des_Texte_Relief_Pol_Hwnd(w, g, h, d, b, texte, GRIS, NOIR, 2, 15, 7, 550, ARIEL);
}

// A value box; a value that cannot be computed shows "---", and a value that
// rounds to zero shows zero (a result of -1.8e-15 is no negative deformation).
void Valeur(HWND w, double v, int decimales, const RECT& r, COLORREF fond, COLORREF texte) {
    if (Valeur_Valide(v))
        Affichage_Valeur_Pol(w, Valeur_Affichee(v, decimales), 10, decimales, r, fond, texte, 10,
                             15, 2, 14, 6, 550, TIMES);
    else
        Affichage_Valeur_STR_Pol(w, TEXTE_VALEUR_INVALIDE, r, fond, texte, 10, 15, 2, 14, 6, 550,
                                 TIMES);
}

// Reference points are drawn orange on black: the single reference point of a point-reference
// sheet, or A, B and C of a reference-plane sheet.
bool Point_Reference(const SheetRecord& f, int p) {
    if (f.NATURE_TRAITEMENT == NATURE_POINT_REFERENCE) return p == f.POINT_REF;
    if (f.NATURE_TRAITEMENT == NATURE_PLAN_REFERENCE)
        return p == f.POINT_A || p == f.POINT_B || p == f.POINT_C;
    return false;
}

// Every loop over cells is bounded by this, so resultats is never read past its end, even for a
// negative or oversized NB_POINTS.
int Nb_Points(const SheetRecord& f) {
    return std::clamp(f.NB_POINTS, 0, MAX_POINTS_FEUILLE);
}

// The labels under the table, by nature.
void Libelles(HDC dc, HWND w, const SheetRecord& f) {
    // A null dc means the call comes from Dessine_Valeurs_Cycle, outside painting, so the
    // window-handle variant draws.
    auto texte = [&](int g, int h, int d, int b, const char* t) {
        if (dc)
            Legende(dc, g, h, d, b, t);
        else
            Legende_Fenetre(w, g, h, d, b, t);
    };
    if (f.NATURE_TRAITEMENT == NATURE_MOYENNE) {
        texte(95, 603, 178, 620, "Moyenne");
        if (f.REF_TRAITEMENT == 1) texte(275, 603, 358, 620, "Moyenne Init");
    } else if (f.NATURE_TRAITEMENT == NATURE_PLAN_MOYEN ||
               f.NATURE_TRAITEMENT == NATURE_PLAN_REFERENCE) {
        texte(100, 603, 125, 620, "a : ");
        texte(200, 603, 225, 620, "b : ");
        texte(300, 603, 325, 620, "c : ");
    }
}

// The value cells of the shown points and the sheet-level figures.
void Valeurs(HWND w, const SheetRecord& f) {
    // Without window state there is no first column or raw-value copy to draw from.
    const Etat_Fenetre_Feuilles* etat = Etat_Feuilles(w);
    if (!etat) return;
    const Etat_Fenetre_Feuilles& e = *etat;
    const int n = Nb_Points(f);
    for (int d = 1; d <= COLONNES_TABLEAU; ++d) {
        // Cell d shows point Premiere_Colonne + d - 1; with the first column at 5, cell 1 is point
        // 5. The loop stops at the first point beyond n.
        const int p = e.Premiere_Colonne + d - 1;
        if (p < 1 || p > n) break;
        const bool ref = Point_Reference(f, p);
        const COLORREF fond = ref ? ORANGE : BLEU;
        const COLORREF texte = ref ? NOIR : JAUNE;
        // The raw values come from the window state's copy taken at the cycle, not from the
        // sensors.
        Valeur(w, e.Brutes_Affichees[p], 3, RECT{Gauche_Colonne(d), 540, Droite_Colonne(d), 563},
               fond, texte);
        Valeur(w, f.resultats[p], 5, RECT{Gauche_Colonne(d), 570, Droite_Colonne(d), 593}, fond,
               texte);
    }
    const int s = Feuille_Affichee;
    if (f.NATURE_TRAITEMENT == NATURE_MOYENNE) {
        // The current mean is read per slot from the window state.
        Valeur(w, e.Moyenne_Courante[s], 3, RECT{180, 600, 248, 623}, BLEU, GRIS);
        if (f.REF_TRAITEMENT == 1)
            Valeur(w, f.moyenne_init, 3, RECT{380, 600, 448, 623}, BLEU, GRIS);
    } else if (f.NATURE_TRAITEMENT == NATURE_PLAN_MOYEN ||
               f.NATURE_TRAITEMENT == NATURE_PLAN_REFERENCE) {
        Valeur(w, f.plan[0], 6, RECT{123, 600, 195, 623}, BLEU, GRIS);
        Valeur(w, f.plan[1], 6, RECT{223, 600, 295, 623}, BLEU, GRIS);
        Valeur(w, -f.plan[3], 6, RECT{323, 600, 395, 623}, BLEU, GRIS);
    }
}

void Dessine_Logo(HDC dc) {
    // A failed load draws nothing and is tried again at the next paint.
    if (!Logo) Logo = LoadBitmapA(hInstAppli, "LOGO_NEW");
    if (!Logo) return;
    HDC memoire = CreateCompatibleDC(dc);
    HGDIOBJ ancien = SelectObject(memoire, Logo);
    BitBlt(dc, 50, 350, LARGEUR_LOGO, HAUTEUR_LOGO, memoire, 0, 0, SRCCOPY);
    // The previous bitmap is selected back before DeleteDC so that the logo survives the memory
    // DC.
    SelectObject(memoire, ancien);
    DeleteDC(memoire);
}

}  // namespace

// Draws the frames and labels through the paint DC, ends painting, and then draws the value boxes
// on the window.
void Peint_Feuilles(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);
    const Etat_Fenetre_Feuilles& e = *Etat_Feuilles(h);

    Boite(dc, 230, 30, 810, 420);
    Boite(dc, 22, 675, 823, 705);

    const SheetRecord* f = Affichee();
    // With the 2-D display on and a reference-line sheet shown, FT_AFFICHAGE_2D is posted; it is
    // handled after this paint rather than inside it.
    if (Nb_Feuilles_Ouvertes > 0 && e.Affichage_2D_Actif == 1 && f &&
        f->NATURE_TRAITEMENT == NATURE_DROITE_REFERENCE)
        Poste_Message(h, WM_COMMAND, FT_AFFICHAGE_2D, 0);
    if (hWndOPENGL) {
        RECT fenetre;
        GetWindowRect(h, &fenetre);
        // The 3-D window is placed in screen coordinates: this window's screen origin plus
        // ZONE_3D's corner, offset by 3 and 40, with a size of 570 by 380.
        MoveWindow(hWndOPENGL, fenetre.left + ZONE_3D.left + 3, fenetre.top + ZONE_3D.top + 40, 570,
                   380, TRUE);
    }

    Boite(dc, 25, 455, 820, 665, 10);
    Boite(dc, 30, 460, 815, 660, 10);
    // The scrollbar's frame is drawn only when the table has a scrollbar.
    if (e.hWndAscenseurTableau) Boite(dc, 44, 633, 805, 653, 10);

    Boite(dc, 250, 486, 595, 505);
    Legende(dc, 350, 488, 495, 503, "Tableau de valeurs");
    Boite(dc, 40, 486, 230, 505);
    if (f) Legende(dc, 45, 488, 228, 503, f->nom_fe);

    Boite(dc, 40, 510, 130, 533);
    Legende(dc, 45, 513, 128, 530, "Point");
    Boite(dc, 40, 540, 130, 563);
    Legende(dc, 45, 543, 128, 560, "Valeur Brute");
    Boite(dc, 40, 570, 130, 593);
    Legende(dc, 45, 573, 128, 590, "Résultat");

    if (f) {
        const int n = Nb_Points(*f);
        // Header cells use the same column-to-point mapping as Valeurs.
        for (int k = 1; k <= COLONNES_TABLEAU; ++k) {
            const int i = e.Premiere_Colonne + k - 1;
            if (i > n) break;
            const int x0 = Gauche_Colonne(k);
            const int x1 = Droite_Colonne(k);
            Boite(dc, x0, 510, x1, 533);
            Legende(dc, x0 + 3, 513, x1 - 2, 530, std::to_string(i).c_str());
        }
        Libelles(dc, h, *f);
    }
    Dessine_Logo(dc);
    EndPaint(h, &ps);
    // The value boxes draw on the window itself, after the frames.
    if (f) Valeurs(h, *f);
}

// Per-cycle refresh: redraws only the labels and values of the displayed sheet, with no
// invalidation.
void Dessine_Valeurs_Cycle(HWND h) {
    const SheetRecord* f = Affichee();
    if (!f) return;
    Libelles(nullptr, h, *f);
    Valeurs(h, *f);
}

// The arithmetic assumes eight visible columns, so the largest first column is nb_points - 7. For
// example, with 20 points, a page right from 10 gives min(18, 13) = 13, and a line right stops
// once premiere + 7 reaches nb_points. With fewer than eight points, every case except line left
// keeps or returns 1.
int Colonne_Apres_Defilement(int premiere, int nb_points, int requete, int position) {
    switch (requete) {
    case SB_LINELEFT:
        return premiere > 1 ? premiere - 1 : premiere;
    case SB_LINERIGHT:
        return premiere + 7 < nb_points ? premiere + 1 : premiere;
    case SB_PAGELEFT:
        return std::max(premiere - 8, 1);
    case SB_PAGERIGHT:
        return std::max(std::min(premiere + 8, nb_points - 7), 1);
    case SB_THUMBPOSITION:
        return std::clamp(position, 1, std::max(nb_points - 7, 1));
    default:
        return premiere;
    }
}

void Defile_Tableau(HWND h, WPARAM w, LPARAM l) {
    Etat_Fenetre_Feuilles& e = *Etat_Feuilles(h);
    // Ignores scroll messages that do not come from the table's own scrollbar.
    if (!e.hWndAscenseurTableau || reinterpret_cast<HWND>(l) != e.hWndAscenseurTableau) return;
    const SheetRecord* f = Affichee();
    if (!f) return;
    // The thumb position is the signed high word of wParam.
    e.Premiere_Colonne = Colonne_Apres_Defilement(e.Premiere_Colonne, Nb_Points(*f), LOWORD(w),
                                                  static_cast<short>(HIWORD(w)));
    SetScrollPos(e.hWndAscenseurTableau, SB_CTL, e.Premiere_Colonne, TRUE);
    // Sent rather than posted, so the table is redrawn before this returns.
    SendMessageA(h, WM_COMMAND, FT_REDESSINE_TABLEAU, 0);
}
