// The sheet window's side of the 3-D surface: the build started when a
// sheet shown as a surface is opened (its commands FT_CALCUL_3D,
// FT_PREPARE_3D and FT_CREE_VUE_3D call Calcul_3D, Prepare_3D and
// Cree_Vue_3D), the "OPENGL3D" menu commands forwarded to the view, the view
// kept with the sheet window, and the view refreshed after each acquisition.
#pragma once
#include <windows.h>

#include <string>

#include "sheets/cycle_feuilles.h"

struct Calcul3DInput;

// The view's place on the screen computed by the last Cree_Vue_3D.
struct PositionVue3D {
    int x, y, largeur, hauteur;
};
extern PositionVue3D Position_Vue_3D;

// The sheet window's 3-D zone (client coordinates) and its graph panel.
constexpr RECT RECT_OPENGL = {235, 35, 805, 415};
constexpr RECT RECT_PANNEAU_3D = {230, 30, 810, 420};
constexpr RECT RECT_TEXTE_CALCUL_3D = {242, 95, 803, 210};

// FT_CALCUL_3D: the banner "Calcul 3D en Cours ....." in the graph panel,
// then Prepare_3D.  Returns what Prepare_3D returns.
bool Calcul_3D(HWND fenetre_feuille, int feuille);

// FT_PREPARE_3D on slot `feuille`: a new solver input from the sheet,
// "Interpol.dat" in the application directory, the sheet's new solver solved
// once, then Cree_Vue_3D.  When the solver could not be made or the solve
// failed, the operator is told (after the solver's own report), the old view
// is closed and false is returned.
bool Prepare_3D(HWND fenetre_feuille, int feuille);

// FT_CREE_VUE_3D: the view (re)created over the sheet window's 3-D zone,
// owned by the sheet window, into hWndOPENGL.  False when the view could not
// be made (no OpenGL pixel format: its box was shown).
bool Cree_Vue_3D(HWND fenetre_feuille);

// Menu commands 512..518 of the sheet window ("OPENGL3D"): the key code sent
// to the view, when there is one.  False for another command.
bool Commande_Vue_3D(int commande);

// Private message of the sheet window: Remonte_Vue_3D once its activation is
// over.
constexpr UINT MSG_REMONTE_VUE_3D = WM_APP + 31;

// The view, when shown, put back on top of the sheet window that owns it.
// When the sheet window is activated, Wine's X11 driver (no window manager)
// raises the sheet's X window above the view's while its own window order
// keeps the view on top, so it sees no change to make: the view is sent to
// the bottom and back to the top, which restacks it on the display too.
void Remonte_Vue_3D();

// WM_MOVE of the sheet window: the view is told (GL_ANCRAGE) and stays.
void Ancre_Vue_3D();

// After an acquisition cycle: new colours and a frame when the displayed
// sheet's surface was solved again (or asks for it) and the view is shown.
void Rafraichit_Vue_3D(const BilanCycle& bilan);

// Writes the solver input as text (the file is replaced whole, through the
// checked seam of whole-file writes).  False when it could not be written:
// the file on the disk is then left as it was, and that is told.
bool Ecrit_Interpol_Dat(const char* nom, const Calcul3DInput* r);

// Full name of "Interpol.dat": in the application directory, whatever the
// current folder (the file choosers move it).
std::string Chemin_Interpol_Dat();

// Outline of a simulation-file loader kept with the build: opens the named
// file for reading, measures it, steps through its length without reading
// and closes it.  Returns the length, -1 when the file cannot be opened.
long Charge_Fichier_Simul(const char* nom);
