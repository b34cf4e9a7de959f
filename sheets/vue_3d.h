// The 3-D view (window class "OPENGLWndClass"): the surface the solver
// computed for the displayed sheet, drawn with OpenGL 1.1 through WGL, with
// its named measuring points, axes and tripod.  The operator turns, moves,
// zooms and stretches it with keys and the mouse; the sheet window forwards
// its "OPENGL3D" menu commands as key codes and asks for new colours at every
// acquisition.
//
// One view at a time: its state is program-wide (Etat_Vue_3D).
#pragma once
#include <windows.h>

#include "sheets/scene_3d_calcul.h"

struct Calcul3DInput;

// Key codes of the view beyond the keyboard's (WM_KEYDOWN wParam).
constexpr WPARAM GL_RECALCULE = 1000;
constexpr WPARAM GL_AFFICHAGE_FACETTE = 2000;
constexpr WPARAM GL_AFFICHAGE_MAILLAGE = 2010;
// WM_MOVE wParam of the sheet window's own moves: the view stays as it is.
constexpr WPARAM GL_ANCRAGE = 100;

constexpr float DILATATION_MAX = 250.0f;
constexpr int SEUIL_GLISSE_SOURIS = 10;  // pixels of a Shift-drag step

struct EtatVue3D {
    float dilatation = 1.0f;
    int angle_x = 20;
    int angle_y = 0;
    float camera_x = -7.5f, camera_y = -12.5f, camera_z = -160.0f;
    float taille_grille_x = 64.0f, taille_grille_z = 64.0f;
    int mode_facette = 0;  // 1 filled facets, 0 mesh
    int num_palette = 0;   // 0..4
    int plein_ecran = 0;
    POINT souris_ref = {0, 0};
    double plage_dilatee = 0.0;
    HDC dc = nullptr;
    HGLRC rc = nullptr;
    unsigned police_15 = 0, police_12 = 0;  // bitmap font list bases
    // Scene (display lists and the value range).
    float palette[TAILLE_PALETTE_3D][3] = {};
    PlageFacettes plage;
    float hauteur_axe = 0.0f;
    unsigned liste_axes = 0, liste_reperes = 0, liste_triedre = 0, listes_reservees = 0;
    bool couleur_hors_plage_signalee = false;
};

// The view's state; set anew at every creation (the colour map excepted).
extern EtatVue3D Etat_Vue_3D;

// Window procedure of "OPENGLWndClass".
LRESULT CALLBACK OPENGLWndProc(HWND, UINT, WPARAM, LPARAM);

// Camera back to the default table, Dilatation 1, angles 0 and 20.
void Position_Defaut();

// One frame: the scene, the tripod, the reserved lists, then the swap.
void Affiche_Scene();

// Text at the current raster position in bitmap font 1 (Arial 15 px) or 2
// (Arial 12 px); printf rules, at most 255 characters.
void Ecrit_Texte_GL(int police, const char* format, ...);

// --- Scene (sheets/vue_3d_scene.cpp), with the view's context current ---
double Plage_Valeurs_Facettes(const Facet* facettes, int n);
void Dessin_Facettes(const Facet* facettes, int n, int mode);
void Construit_Palette_Vue(int rampe, int n, int nombre);
void Construit_Liste_Reperes(const Calcul3DInput* donnees);
void Construit_Liste_Axes(int grille);
void Construit_Liste_Triedre();
void Reserve_Listes();
void Libere_Listes_Scene();
void Dessin_Scene();
void Applique_Rotation();
// Patch outlines kept with the scene (no frame draws them).
void Dessin_Contour_Carreau(const Carreau c);
void Dessin_Reseau_Controle(const Carreau c);
