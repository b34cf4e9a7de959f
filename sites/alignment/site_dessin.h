// The screen pieces the two alignment-site windows draw alike: their faces
// and colour sets, the label, value and measured-cell boxes, the sensor-table
// cells, the left column of counters, the network panel, the recording switch,
// the file-name box and the menu highlight.  Each window keeps what differs
// (texts, coordinates, fields) in its own drawing file.
#pragma once
#include <windows.h>

#include "views/common/dessin.h"

namespace alignement {

constexpr COLORREF FACE = COULEUR_JAUNE;
constexpr COLORREF ARGENT = COULEUR_GRIS;
constexpr COLORREF GRIS = COULEUR_GRIS_FONCE;
// Colour sets of a measured cell: in range, out of range, ..., and their inks.
constexpr COLORREF JEU_MESURE[8] = {COULEUR_ROUGE, COULEUR_VERT, COULEUR_OLIVE, COULEUR_ORANGE,
                                    COULEUR_BLANC, COULEUR_NOIR, COULEUR_NOIR,  COULEUR_NOIR};
constexpr COLORREF JEU_GRIS[8] = {ARGENT, ARGENT, ARGENT, ARGENT, GRIS, GRIS, GRIS, GRIS};
constexpr COLORREF JEU_VERT[8] = {COULEUR_VERT, COULEUR_VERT, COULEUR_VERT, COULEUR_VERT,
                                  COULEUR_NOIR, COULEUR_NOIR, COULEUR_NOIR, COULEUR_NOIR};
constexpr int RELIEF = 5, CREUX = 10;

constexpr RECT CELLULE_LASER = {302, 457, 368, 478};
constexpr RECT COMPTE = {125, 542, 173, 563};

// A label on the window's device context.
void Texte(HDC dc, int g, int h, int d, int b, const char* t, COLORREF fond, COLORREF c, int ht,
           int lg, int gr, const char* police = POLICE_ARIEL);
// A value box in Times.
void Valeur(HWND w, double v, int dec, const RECT& r, COLORREF fond, COLORREF c, int ht = 14,
            int lg = 6, int gr = 550);
// A measured cell: `montre` shown, `teste` placed against the range and the
// colour set `jeu`.
void Cellule(HWND w, double montre, double teste, const RECT& r, double bas, double haut,
             double centre, double marge, const COLORREF* jeu);
// Cell of column c, line k of the sensor table.
RECT Case(int c, int k);

// The left column: its seven titles, five empty values, the counter `compte`
// and the file name; `gauche_ligne_4` is the left edge of the fourth title.
void Colonne_Gauche(HWND h, HDC dc, int compte, int gauche_ligne_4);
// The network panel with its four boxes and the frames below it.
void Panneau_Reseaux(HDC dc);
// The recording switch: light, title and, while recording, the type letter
// in the box `lettre`.
void Interrupteur(HDC dc, const RECT& lettre);
// The name of the site's result file under the left column.
void Nom_Fichier_Site(HWND h, const char* nom);
// "Préférences" and the racks item, red under the mouse at x, y.
void Surligne_Menu(HDC dc, int x, int y);

}  // namespace alignement
