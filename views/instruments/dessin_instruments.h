// Drawing shared by the instrument views: colours, the named bitmaps of the
// resources, the etched frame, and the boxes, captions and values in the
// views' text styles.
#pragma once
#include <windows.h>

#include "views/instruments/regles_rack.h"

namespace instruments {

constexpr COLORREF JAUNE_PALE = RGB(255, 255, 187);
constexpr COLORREF GRIS_CLAIR = RGB(192, 192, 192);
constexpr COLORREF GRIS_FONCE = RGB(128, 128, 128);
constexpr COLORREF BLEU = RGB(0, 0, 255);
constexpr COLORREF ROUGE = RGB(255, 0, 0);
constexpr COLORREF NOIR = RGB(0, 0, 0);

// Bitmap resource `nom` of the program drawn unscaled with its top-left
// corner at (x, y); nothing when the program has no such picture.
void Dessine_Bitmap(HDC dc, const char* nom, int x, int y);
// Etched edge around the client area inset by 10.
void Bord_Grave(HWND fenetre, HDC dc);
// Box with the library's bevel (style 5, 6 or 10, sides 15).
void Boite(HDC dc, int g, int h, int d, int b, COLORREF fond, int style = 10);
// Caption in relief in a Times New Roman (2, 14, 6, 550) style unless given.
void Legende(HDC dc, int g, int h, int d, int b, const char* texte, COLORREF fond, COLORREF couleur,
             int hauteur = 14, int largeur = 6, int graisse = 550,
             const char* police = "Times New Roman");
// Value with 3 decimals in a box of style 10, 15 on the window.
void Valeur(HWND fenetre, double v, int g, int h, int d, int b, COLORREF fond, COLORREF couleur);
// A cell in one of the rack view's looks (ASPECT_NON_DESSINE draws nothing).
void Cellule(HWND fenetre, AspectCellule aspect, double v, int g, int h, int d, int b);
// Invalidates a rectangle with erasing.
void Invalide(HWND fenetre, int g, int h, int d, int b);

}  // namespace instruments
