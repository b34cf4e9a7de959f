// The hydraulic synoptic window (ControleVisuWndClass) as its files share it:
// the window state, the command panel and the drawing helpers.
#pragma once
#include <windows.h>

#include "hydraulics/commandes.h"

extern HBITMAP Fond_Synoptique;
extern int Positions_Chargees;
extern int Premiere_Ligne_Capteurs;
extern int Premiere_Ligne_Racks;
extern int Infobulle_Active;
extern HWND Barre_Commandes, Barre_Capteurs, Barre_Racks;
// The command panel of the window (null while the window does not exist).
extern PanneauHydraulique* Panneau_Synoptique;

// Paint of the whole window; the table redraw of CV_TABLEAU_IO; the direct
// redraw of the step band (CV_MAJ_SEQUENCE).
void Peint_Synoptique(HWND h);
void Redessine_Tableau_IO(HWND h);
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
