// The 2-D graph of the displayed sheet and the relay output of the sheets:
// points along the sheet's abscissa axis against their results, the
// threshold lines, the count of points beyond them and the "Etat Relais"
// indicator.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/boite_message.h"
#include "core/carte_es.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/nombres.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/fichier_feuille.h"
#include "sheets/graphe_2d.h"
#include "views/common/dialogue.h"

namespace {

constexpr COLORREF NOIR = RGB(0, 0, 0);
constexpr COLORREF BLANC = RGB(255, 255, 255);
constexpr COLORREF ROUGE = RGB(255, 0, 0);
constexpr COLORREF VERT = RGB(0, 255, 0);
constexpr COLORREF JAUNE = RGB(255, 255, 0);
constexpr COLORREF CYAN = RGB(0, 255, 255);
constexpr COLORREF GRIS = RGB(192, 192, 192);
constexpr COLORREF GRIS_GRILLE = RGB(128, 128, 128);
constexpr COLORREF FOND_SEUIL = RGB(192, 192, 0);
constexpr const char* TIMES = "Times New Roman";
constexpr const char* ARIEL = "Ariel";

// RC_SEUIL_MAX and RC_SEUIL_MIN are both the threshold value boxes and the click targets in
// Clic_Graphe_2D.
constexpr RECT RC_MAX_HAUT = {240, 70, 290, 87};
constexpr RECT RC_MIN_BAS = {240, 335, 290, 352};
constexpr RECT RC_ZERO = {250, 205, 270, 222};
constexpr RECT RC_SEUIL_MAX = {420, 387, 485, 410};
constexpr RECT RC_SEUIL_MIN = {700, 387, 765, 410};
constexpr RECT RC_VOYANT = {140, 413, 180, 432};

// Null outside 0..9 or for an unallocated slot.
SheetRecord* Feuille(int s) {
    return s >= 0 && s < NB_FEUILLES ? Table_Feuilles[s] : nullptr;
}

// Drives the sheet's relay channel to the state's output level; a channel that Voie_Relais_Valide
// rejects is left untouched.
void Sortie_Relais(const SheetRecord& f, EtatRelais etat) {
    if (!Voie_Relais_Valide(f.SEUIL_VOIE)) return;
    Sortie_Voie_PCITOR(0, 0, static_cast<short>(f.SEUIL_VOIE), Sortie_Relais_Etat(etat));
}

void Echelles(HWND h, const Graphe2DRecord& g) {
    Affichage_Valeur_Seul(h, g.echelle_haut, 10, 2, RC_MAX_HAUT, GRIS, NOIR, 2, 15, 7, 550, TIMES);
    Affichage_Valeur_Seul(h, g.echelle_bas, 10, 2, RC_MIN_BAS, GRIS, NOIR, 2, 15, 7, 550, TIMES);
    Affichage_Valeur_Seul(h, 0.0, 10, 1, RC_ZERO, GRIS, NOIR, 2, 15, 7, 550, TIMES);
}

// Runs across the plot, inset by 2 pixels at each end; with droite greater than gauche it ends at
// droite - 2.
void Trace_Horizontale(HDC dc, const ZoneGraphe& z, int y, COLORREF c, int epaisseur) {
    Ligne(dc, z.gauche + 2, y, z.gauche + std::abs(z.gauche - z.droite) - 2, y, c, epaisseur);
}

}  // namespace

// Every slot's graph is reset and no threshold edit is recorded as open.
void Initialise_Graphes_2D(Etat_Fenetre_Feuilles& e) {
    e.hWndEditSeuil = nullptr;
    for (Graphe2DRecord& g : e.Table_Graphes_2D) Initialise_Graphe(g);
}

// Copies the sheet's thresholds and relay channel into the graph of the same slot; an unallocated
// slot is left as it was.
void Charge_Graphe_2D(Etat_Fenetre_Feuilles& e, int slot) {
    const SheetRecord* f = Feuille(slot);
    if (!f) return;
    Graphe2DRecord& g = e.Table_Graphes_2D[slot];
    g.seuil_bas = f->SEUIL_BAS;
    g.seuil_haut = f->SEUIL_HAUT;
    g.voie_relais = f->SEUIL_VOIE;
}

void Feuille_Sauvegardee_En_Vigueur(int slot) {
    SheetRecord* f = Feuille(slot);
    if (!f) return;
    // Without the window there is no graph: a window made later sets every
    // graph afresh.
    if (Etat_Fenetre_Feuilles* e = Etat_Feuilles(hWndFeuilleTraitement)) Charge_Graphe_2D(*e, slot);
    // A relay channel is kept only when the relay card can be prepared; otherwise it becomes -1,
    // which this test treats as no channel.
    if (f->SEUIL_VOIE > -1 && !Prepare_Carte_Relais()) f->SEUIL_VOIE = -1;
}

// Handles every active reference-line sheet that has a valid channel, displayed or not. Each is
// counted against its own slot's graph and its relay is driven.
void Relais_Feuilles(const Etat_Fenetre_Feuilles& e) {
    for (int s = 0; s < NB_FEUILLES; ++s) {
        SheetRecord* f = Feuille(s);
        if (!f || f->active != 1 || f->NATURE_TRAITEMENT != NATURE_DROITE_REFERENCE ||
            !Voie_Relais_Valide(f->SEUIL_VOIE))
            continue;
        f->nb_hors_seuils = Compte_Hors_Seuils(e.Table_Graphes_2D[s], *f);
        Sortie_Relais(*f, Etat_Relais(f->nb_hors_seuils, *f));
    }
}

// Draws through GetDC, outside painting, in this order: frame, scale, points, titles, zero and
// base lines, abscissa ticks, scale values, threshold boxes, threshold lines, grid, polyline,
// relay.
void Dessine_Graphe_2D(HWND h) {
    SheetRecord* f = Feuille(Feuille_Affichee);
    Etat_Fenetre_Feuilles* e = Etat_Feuilles(h);
    if (!f || !e) return;
    Graphe2DRecord& g = e->Table_Graphes_2D[Feuille_Affichee];
    const ZoneGraphe z = ZONE_GRAPHE_2D;
    HDC dc = GetDC(h);
    if (!dc) return;
    const RECT zone = {z.gauche, z.haut, z.droite, z.bas};
    Des_Rectangle_pl(dc, zone, NOIR, 10, 15);
    Echelle_Graphe(g, z);
    // Placed first: the abscissa labels need the largest abscissa.
    f->nb_hors_seuils = Place_Points(g, z, *f);
    Des_Texte_Relief_Pol(dc, z.gauche + 100, z.haut - 30, z.gauche + 150, z.haut - 15,
                         "Graphique 2D ( Mesure/Extr\xe9mit\xe9s)", GRIS, NOIR, 2, 16, 8, 650,
                         TIMES);
    Des_Texte_Relief_Pol(dc, z.gauche - 60, z.haut - 20, z.gauche - 10, z.haut - 5,
                         "D\xe9"
                         "formation (mm)",
                         GRIS, ROUGE, 2, 16, 8, 650, TIMES);
    // Pixel row of value 0, as set by Echelle_Graphe.
    const int y_zero = static_cast<int>(g.y_zero);
    Trace_Horizontale(dc, z, y_zero, BLANC, 2);
    Trace_Horizontale(dc, z, z.bas + 5, ROUGE, 2);

    // Abscissa graduation, in metres.
    const int pas = static_cast<int>(g.largeur / 6);
    for (int i = 0; i <= 6; ++i) {
        const int x = z.gauche + i * pas;
        Ligne(dc, x + 2, z.bas + 5, x, z.bas + 10, ROUGE, 2);
        // A box wide enough for the label under its tick (a narrower one
        // clips every label to its first digit).
        const std::string t = std::to_string(static_cast<int>(i * g.abscisse_max / 6));
        Des_Texte_Relief_Pol(dc, x - 18, z.bas + 10, x + 22, z.bas + 25, t.c_str(), GRIS, NOIR, 2,
                             13, 6, 550, TIMES);
    }
    Des_Texte_Relief_Pol(dc, z.gauche - 40, z.bas + 10, z.gauche - 20, z.bas + 25, "(m)", GRIS,
                         NOIR, 2, 13, 6, 550, TIMES);
    Echelles(h, g);
    // While a threshold is being typed, its edit box lies over the value box, so the values are
    // not painted.
    if (!e->hWndEditSeuil) {
        Affichage_Valeur_Pol(h, g.seuil_haut, 10, 2, RC_SEUIL_MAX, FOND_SEUIL, NOIR, 10, 15, 2, 15,
                             7, 550, TIMES);
        Affichage_Valeur_Pol(h, g.seuil_bas, 10, 2, RC_SEUIL_MIN, FOND_SEUIL, NOIR, 10, 15, 2, 15,
                             7, 550, TIMES);
    }
    Des_Rectangle_pl(dc, RECT{298, 388, 412, 410}, GRIS, 5, 15);
    Des_Texte_Relief_Pol(dc, 300, 390, 410, 408, " Seuil Haut (mm) ", GRIS, NOIR, 2, 15, 7, 550,
                         ARIEL);
    Des_Rectangle_pl(dc, RECT{578, 388, 687, 410}, GRIS, 5, 15);
    Des_Texte_Relief_Pol(dc, 580, 390, 685, 408, " Seuil Bas (mm) ", GRIS, NOIR, 2, 15, 7, 550,
                         ARIEL);

    // Threshold lines; an undefined scale (both thresholds 0) draws none.
    double y = 0;
    if (Ligne_Valeur(g, z, g.seuil_haut, y))
        Trace_Horizontale(dc, z, static_cast<int>(y), JAUNE, 2);
    if (Ligne_Valeur(g, z, g.seuil_bas, y)) Trace_Horizontale(dc, z, static_cast<int>(y), JAUNE, 2);

    // Grid.
    for (int i = 0; i <= 12; ++i) {
        const int x = static_cast<int>(z.gauche + i * g.largeur / 12);
        Ligne(dc, x, z.haut + 4, x, z.haut + std::abs(z.haut - z.bas) - 4, GRIS_GRILLE, 1);
    }
    // Grid rows a fifth of the distance from zero to the top, four on each side. For example,
    // y_zero 205 and haut 70 give d = 27, with rows at 232 to 313 and at 178 to 97.
    const double d = std::abs(g.y_zero - z.haut) / 5;
    for (int i = 1; i <= 4; ++i) {
        Trace_Horizontale(dc, z, static_cast<int>(g.y_zero + i * d), GRIS_GRILLE, 1);
        Trace_Horizontale(dc, z, static_cast<int>(g.y_zero - i * d), GRIS_GRILLE, 1);
    }

    // Points, joined and crossed.
    for (int p = 2; p <= std::min(f->NB_POINTS, MAX_POINTS_FEUILLE); ++p) {
        const Segment s = Segment_Coupe(z, g.points[p - 1][0], g.points[p - 1][1], g.points[p][0],
                                        g.points[p][1]);
        if (!s.trace) continue;
        Ligne(dc, s.x1, s.y1, s.x2, s.y2, CYAN, 2);
        if (!s.fin_deplacee) {
            Ligne(dc, s.x2 - 2, s.y2 - 2, s.x2 + 2, s.y2 + 2, ROUGE, 2);
            Ligne(dc, s.x2 - 2, s.y2 + 2, s.x2 + 2, s.y2 - 2, ROUGE, 2);
        }
    }

    // Relay and its indicator.
    if (Voie_Relais_Valide(f->SEUIL_VOIE)) {
        // The relay is driven again on every draw of the displayed sheet, from the count just
        // placed.
        const EtatRelais etat = Etat_Relais(f->nb_hors_seuils, *f);
        Sortie_Relais(*f, etat);
        Des_Rectangle_pl(dc, RECT{40, 413, 130, 432}, GRIS, 5, 15);
        Des_Texte_Relief_Pol(dc, 45, 415, 128, 430, "Etat Relais", GRIS, NOIR, 2, 15, 7, 550,
                             ARIEL);
        if (etat == EtatRelais::Sans_Resultat) {
            // Neither red nor green: the sheet has no result to judge.
            Des_Rectangle_pl(dc, RC_VOYANT, GRIS, 10, 15);
            Des_Texte_Relief_Pol(dc, RC_VOYANT.left + 2, RC_VOYANT.top + 2, RC_VOYANT.right - 2,
                                 RC_VOYANT.bottom - 2, TEXTE_VALEUR_INVALIDE, GRIS, NOIR, 2, 15, 7,
                                 550, ARIEL);
        } else {
            // Red when points are beyond the thresholds, green otherwise.
            Des_Rectangle_pl(dc, RC_VOYANT, etat == EtatRelais::Hors_Seuils ? ROUGE : VERT, 10, 15);
        }
    }
    ReleaseDC(h, dc);
}

namespace {

// Focus is taken off before destruction; the handle is cleared even when the window has already
// gone.
void Ferme_Edit(Etat_Fenetre_Feuilles& e) {
    SetFocus(nullptr);
    if (e.hWndEditSeuil && IsWindow(e.hWndEditSeuil)) DestroyWindow(e.hWndEditSeuil);
    e.hWndEditSeuil = nullptr;
}

// Right and bottom edges are excluded.
bool Dans(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Seuil_Edite is 1 for the high threshold and 2 for the low one. The alarm is set aside while the
// value is typed and allowed again when the entry is validated.
void Ouvre_Edit(HWND h, Etat_Fenetre_Feuilles& e, const RECT& r, int edite, double valeur) {
    e.Seuil_Edite = edite;
    Ecarte_Alarme();
    e.hWndEditSeuil = CreateWindowA(
        "EDIT", Texte_Nombre(valeur, 6).c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, r.left + 2,
        r.top + 2, 60, 20, h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(FT_EDIT_SEUIL)),
        hInstAppli, nullptr);
    if (e.hWndEditSeuil) {
        // 19 characters leave room for the terminator in the 20-byte buffer read back in
        // Clic_Graphe_2D.
        SendMessageA(e.hWndEditSeuil, EM_LIMITTEXT, 19, 0);
        SetFocus(e.hWndEditSeuil);
    }
}

}  // namespace

// With an edit box open, any click validates the typed value; otherwise a click in a threshold box
// opens an edit box there.
void Clic_Graphe_2D(HWND h, LPARAM l) {
    Etat_Fenetre_Feuilles* etat = Etat_Feuilles(h);
    if (!etat || Feuille_Affichee < 0 || Feuille_Affichee >= NB_FEUILLES) return;
    Etat_Fenetre_Feuilles& e = *etat;
    Graphe2DRecord& g = e.Table_Graphes_2D[Feuille_Affichee];
    if (e.hWndEditSeuil) {
        // Any click validates the threshold being typed.
        pParam->Affichage_Alarme_Autorise = 1;
        char texte[20] = {};
        GetWindowTextA(e.hWndEditSeuil, texte, sizeof texte);
        const int edite = e.Seuil_Edite;
        const SaisieSeuil saisie = Saisie_Seuil(g, edite, texte);
        // The edit box closes whatever the outcome, so a refused value needs a new click in the
        // box to be typed again.
        Ferme_Edit(e);
        const UINT style = MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST;
        switch (saisie) {
        case SaisieSeuil::Pas_Un_Nombre:
            Saisie_Refusee(h, Nom_Bornes(edite == 1 ? "SEUIL_HAUT" : "SEUIL_BAS", BORNES_SEUILS_GRAPHE));
            break;
        case SaisieSeuil::Haut_Sous_Bas: Boite_Message(h, D3[42], D1[28], style); break;
        case SaisieSeuil::Bas_Sur_Haut: Boite_Message(h, D3[43], D1[28], style); break;
        case SaisieSeuil::Prise:
            // The whole graph again: the old threshold lines go at once.
            Dessine_Graphe_2D(h);
            break;
        }
        return;
    }
    // Client coordinates are read as signed 16-bit values from lParam.
    const int x = static_cast<short>(LOWORD(l));
    const int y = static_cast<short>(HIWORD(l));
    if (Dans(RC_SEUIL_MAX, x, y)) {
        Ouvre_Edit(h, e, RC_SEUIL_MAX, 1, g.seuil_haut);
        // Only opening the high threshold repaints this part of the window at once.
        const RECT zone = {270, 75, 638, 333};
        InvalidateRect(h, &zone, TRUE);
        UpdateWindow(h);
    } else if (Dans(RC_SEUIL_MIN, x, y)) {
        Ouvre_Edit(h, e, RC_SEUIL_MIN, 2, g.seuil_bas);
    }
}
