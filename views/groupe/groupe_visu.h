// The sensor-group view: its per-window state, reached from the window, and
// the handlers its parts share.  The drawing helpers common to every view are
// in views/common/dessin.h, the screen geometry in views/groupe/ecran_gv.h.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

#include "views/common/dessin.h"
#include "views/groupe/commandes_gv.h"
#include "views/groupe/courbes.h"
#include "views/groupe/ecran_gv.h"
#include "views/groupe/familles.h"

// Family buttons of the right-hand column, in column order.
enum Famille_Bouton { FB_HLS, FB_WPS1D, FB_WPS2D, FB_KYL, FB_ZORT, FB_DOUBLEZORT, FB_RINKA, FB_DT,
                      NB_BOUTONS_FAMILLE };
struct Bouton_Famille {
    RECT zone;          // click rectangle, top and bottom -1 while scrolled out
    int selectionne;    // set by the button handler
    int dessine;        // the selected flag at the last painting
};

// A box of the value table or of the statistics panel as the acquisition
// tick last drew it: its place and what it shows (text, colours).
struct Boite_Affichee {
    RECT zone;
    std::string contenu;
};

// The value an open in-place box belongs to.
enum Zone_Boite { ZONE_AUCUNE = 0, ZONE_MAXIMUM = 1, ZONE_MINIMUM = 2, ZONE_BASE_TEMPS = 3 };

// --- View state ---------------------------------------------------------------
// One per window, created with it and freed with it; the window's
// GWLP_USERDATA points to it.
struct Etat_Groupe_Visu {
    int Capteur_RINKA_Courant = 1;      // RINKA sensor shown, 1..count
    int Page_Boutons_Famille = 1;       // 1 or 2
    int Souris_X = 0, Souris_Y = 0;     // last mouse position
    char Texte_Reseau[24] = "";
    int Nombre_Points_Courbe = NB_POINTS_COURBE;   // 360
    int Nombre_Courbes_Max = NB_COURBES_MAX;       // 8
    int Origine_Courbe = 0;             // 0 in scrolling mode 0, 360 in mode 1
    double Echelle_Y = 30.0;
    int Origine_X_Graphe = ORIGINE_X_GRAPHE, Origine_Y_Graphe = ORIGINE_Y_GRAPHE;
    int Zone_Edition = ZONE_AUCUNE;     // Zone_Boite

    HWND hScrollTableau = nullptr, hScrollReseau = nullptr, hEditReseau = nullptr;
    HWND hScrollInactif = nullptr, hScrollBoutons = nullptr;
    HWND hScrollRINKA = nullptr;
    HWND hEditValeur = nullptr;

    Bouton_Famille Boutons_Famille[NB_BOUTONS_FAMILLE] = {};

    // Hover state last drawn in the left-hand menu, so a move inside one item
    // does not redraw the six labels again.
    int Survol_Dessine = -2;
    int Sauvegarde_Dessinee = -1;

    // The tick draws again only the boxes whose text or colours changed:
    // most values stay the same from one tick to the next, and redrawing the
    // whole table cost milliseconds at every tick.  A paint, or a table that
    // shows other sensors, forgets them all.
    std::vector<Boite_Affichee> Boites_Affichees;
    std::string Contexte_Tableau;  // family, network and sensors of the columns
};

// The state of a sensor-group view window; null for any other window, and
// before the window's creation or after its destruction.
Etat_Groupe_Visu* Etat_Groupe(HWND vue);

// Twenty RINKA channel labels of the current language (D4.63..D4.82).
const char* const* Prefixes_RINKA();

// Number of networks of the installation (0 before the configuration).
int Nombre_Reseaux();

// --- Colours of the view --------------------------------------------------------
constexpr COLORREF GV_GRIS = COULEUR_GRIS;
constexpr COLORREF GV_JAUNE = COULEUR_JAUNE;
constexpr COLORREF GV_OLIVE = COULEUR_OLIVE;
constexpr COLORREF GV_GRIS_FONCE = COULEUR_GRIS_FONCE;
constexpr COLORREF GV_NOIR = COULEUR_NOIR;
constexpr COLORREF GV_ROUGE = COULEUR_ROUGE;
constexpr COLORREF GV_BLEU = COULEUR_BLEU;
constexpr COLORREF GV_BLANC = COULEUR_BLANC;
constexpr COLORREF GV_VERT = COULEUR_VERT;
constexpr COLORREF GV_ORANGE = COULEUR_ORANGE;

// Label of a left-hand menu item; the recording item follows the recording
// state.
const char* Texte_Menu_Gauche(int item, bool sauvegarde_active);
// Font of the left-hand menu labels ("Ariel" 16, 650) and the character width
// with which a label stays inside the menu panel.
constexpr int GV_HAUTEUR_MENU = 16, GV_LARGEUR_MENU = 7, GV_GRAISSE_MENU = 650;
int Largeur_Menu(HWND vue, int item, const char* texte);

// --- Painting (groupe_dessin.cpp) ------------------------------------------------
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
// The RINKA sensor selector, created when missing, ranged over the RINKA
// sensors of the network shown.
void Cree_Selecteur_RINKA(HWND vue);
// WM_PAINT.
void Peint_Groupe_Visu(HWND vue);

// The right-button menu as the windows that exist now make it (the caller
// tracks and destroys it).
HMENU Menu_Bouton_Droit();

// --- Other handlers -----------------------------------------------------------------
void Affiche_Tableau(HWND vue);                                       // GV_AFFICHE_TABLEAU
// Whether the box `zone` of the view already shows `contenu`.  When not, the
// box is taken as showing it from now on (the caller draws it), and the boxes
// it covers are forgotten.  Always false for a window that is not a group
// view.
bool Boite_A_Jour(HWND vue, const RECT& zone, const std::string& contenu);
// Forgets what every box shows: the next tick draws them all.
void Oublie_Boites(HWND vue);
void Clic_Bouton_Gauche(HWND vue, WPARAM w, LPARAM l);                // WM_LBUTTONDOWN
void Relache_Bouton_Gauche(HWND vue, WPARAM w, LPARAM l);             // WM_LBUTTONUP
void Verifie_Base_Temps_Etat(HWND vue);                               // GV_BASE_TEMPS
void Met_A_Jour_Periode_Affichage();
