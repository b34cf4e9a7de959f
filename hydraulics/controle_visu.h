// The hydraulic synoptic window (ControleVisuWndClass) as its files share it:
// the window state, the command panel and the drawing helpers.
#pragma once
#include <windows.h>

#include <memory>

#include "hydraulics/commandes.h"

class OrganesFenetre;  // the valves, timers and pseudo-clicks of the panel, on the window

// What the refresh at each acquisition last drew in one of the eight rows of
// the input/output table: it draws again only a row that now shows another
// sensor and the cells whose class changed.
struct RangeeAffichee {
    int ligne = -1;
    const char* cellule[5] = {};
};

// State of a synoptic window, from its creation to its destruction.  The
// panel and its valves belong to the window: a second synoptic created before
// the first is gone (a restart of the controller) must not lose its own when
// the first one's destruction comes in.
struct Etat_Fenetre_Synoptique {
    std::unique_ptr<OrganesFenetre> organes;
    std::unique_ptr<PanneauHydraulique> panneau;
    HBITMAP Fond_Synoptique = nullptr;  // the background picture, freed with the window
    int Positions_Chargees = 0;
    int Premiere_Ligne_Capteurs = 0;
    int Premiere_Ligne_Racks = 0;
    int Infobulle_Active = 0;
    HWND Barre_Commandes = nullptr, Barre_Capteurs = nullptr, Barre_Racks = nullptr;
    RangeeAffichee Rangees_Affichees[8];
    ~Etat_Fenetre_Synoptique();
};

// The state of synoptic window h; null for any other window and outside its
// creation and destruction.
Etat_Fenetre_Synoptique* Etat_Synoptique(HWND h);

// Paint of the whole window; the table redraw of CV_TABLEAU_IO; the direct
// redraw of the step band (CV_MAJ_SEQUENCE).
void Peint_Synoptique(HWND h, Etat_Fenetre_Synoptique& e);
void Redessine_Tableau_IO(HWND h, Etat_Fenetre_Synoptique& e);
void Dessine_Bande_Sequence(HDC dc, bool directe);

// Copies the named bitmap resource unscaled at (x, y); nothing when it is not
// found.
void Dessine_Bitmap_Nom(HDC dc, const char* nom, int x, int y);

// Test hook: every bitmap drawn by the synoptic and the single-sensor view is
// reported (resource name or "<fond>" for the background, and the point).
using TraceBitmap = void (*)(const char* nom, int x, int y);
extern TraceBitmap Trace_Bitmap_Synoptique;

// Background picture from a file: null (after one message to the operator)
// when the file is not a valid Windows bitmap; null silently when it cannot
// be opened.
HBITMAP Charge_Bitmap_Fichier(HDC dc, const char* chemin, HWND fenetre);
