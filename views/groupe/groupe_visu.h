// State of the sensor-group view shared by its handlers (one view per
// process), and the drawing helpers its parts have in common.
#pragma once
#include <windows.h>
#include <cstdint>

#include "views/groupe/commandes_gv.h"
#include "views/groupe/courbes.h"
#include "views/groupe/familles.h"

// --- View state ---------------------------------------------------------------
extern int Capteur_RINKA_Courant;     // RINKA sensor shown, 1..count
extern int Page_Boutons_Famille;      // 1 or 2
extern int Souris_X, Souris_Y;        // last mouse position
extern char Texte_Reseau[24];
extern int Nombre_Points_Courbe;      // 360
extern int Nombre_Courbes_Max;        // 8
extern int Origine_Courbe;            // 0 in scrolling mode 0, 360 in mode 1
extern double Echelle_Y;
extern int Origine_X_Graphe, Origine_Y_Graphe;
extern int Zone_Edition;              // 1 maximum, 2 minimum, 3 time base

extern HWND hScrollTableau, hScrollReseau, hEditReseau, hScrollInactif, hScrollBoutons;
extern HWND hScrollRINKA;
extern HWND hEditValeur;

// Family buttons of the right-hand column, in column order.
enum Famille_Bouton { FB_HLS, FB_WPS1D, FB_WPS2D, FB_KYL, FB_ZORT, FB_DOUBLEZORT, FB_RINKA, FB_DT,
                      NB_BOUTONS_FAMILLE };
struct Bouton_Famille {
    RECT zone;          // click rectangle, top and bottom -1 while scrolled out
    int selectionne;    // set by the button handler
    int dessine;        // the selected flag at the last painting
};
extern Bouton_Famille Boutons_Famille[NB_BOUTONS_FAMILLE];

// Twenty RINKA channel labels of the current language (D4.63..D4.82).
const char* const* Prefixes_RINKA();

// Number of networks of the installation (0 before the configuration).
int Nombre_Reseaux();

// --- Colours and faces ----------------------------------------------------------
constexpr COLORREF GV_GRIS = RGB(192, 192, 192);
constexpr COLORREF GV_JAUNE = RGB(255, 255, 187);
constexpr COLORREF GV_OLIVE = RGB(192, 192, 0);
constexpr COLORREF GV_GRIS_FONCE = RGB(128, 128, 128);
constexpr COLORREF GV_NOIR = RGB(0, 0, 0);
constexpr COLORREF GV_ROUGE = RGB(255, 0, 0);
constexpr COLORREF GV_BLEU = RGB(0, 0, 255);
constexpr COLORREF GV_BLANC = RGB(255, 255, 255);
constexpr COLORREF GV_VERT = RGB(0, 255, 0);
constexpr COLORREF GV_ORANGE = RGB(252, 185, 61);
extern const char* const POLICE_ARIEL;   // "Ariel", passed as the program always did
extern const char* const POLICE_TIMES;   // "Times New Roman"

// --- Drawing helpers (groupe_dessin.cpp) ------------------------------------------
// A frame: Des_Rectangle_pl with the constant 15.
void Cadre(HDC dc, int g, int h, int d, int b, COLORREF fond, int style);
// Invalidates a rectangle of the view.
void Invalide(HWND vue, int g, int h, int d, int b, BOOL effacer = FALSE);
// A named 24-bit picture of the program's resources at full size; a missing
// picture draws nothing.
void Dessine_Bitmap(HDC dc, const char* nom, int x, int y);

// Graph body: black area, time text, grid, curves of the group shown.
void Trace_Corps_Graphe(HWND vue, HDC dc_fenetre);
// Black area, time text and grid only.
void Efface_Graphe(HWND vue, HDC dc);
// Time axis with its labels (plage_max 100000, or 10000 after a unit
// switch) and its unit.
void Dessine_Axe_Temps(HWND vue, HDC dc, double plage_max, bool unite_decalee);
// Curve legend of the group shown.
void Dessine_Legende(HWND vue, HDC dc);
// The six items of the left-hand menu, `survol` (0..5, -1 none) in red.
void Dessine_Menu_Gauche(HWND vue, int survol, bool avec_traitement);
// Result-file label (des_24: a name of 24 characters is cut too).
void Dessine_Nom_Fichier(HWND vue, bool des_24 = false);
// Recording light, start/stop label and save-type letter.
void Dessine_Indicateurs_Sauvegarde(HWND vue, HDC dc);
// WM_PAINT.
void Peint_Groupe_Visu(HWND vue);

// --- Other handlers -----------------------------------------------------------------
void Affiche_Tableau(HWND vue);                                       // GV_AFFICHE_TABLEAU
void Clic_Bouton_Gauche(HWND vue, WPARAM w, LPARAM l);                // WM_LBUTTONDOWN
void Relache_Bouton_Gauche(HWND vue, WPARAM w, LPARAM l);             // WM_LBUTTONUP
void Verifie_Base_Temps_Etat(HWND vue);                               // GV_BASE_TEMPS
void Met_A_Jour_Periode_Affichage();
