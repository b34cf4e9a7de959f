// Drawing and window helpers every view shares: the colours and faces of the
// screens, rectangles, frames, labels, named pictures of the resources, the
// etched border of a window's client area and the bringing forward of
// another window.
#pragma once
#include <windows.h>

#include <string>

// --- Colours and faces -------------------------------------------------------------
constexpr COLORREF COULEUR_GRIS = RGB(192, 192, 192);
constexpr COLORREF COULEUR_JAUNE = RGB(255, 255, 187);
constexpr COLORREF COULEUR_OLIVE = RGB(192, 192, 0);
constexpr COLORREF COULEUR_GRIS_FONCE = RGB(128, 128, 128);
constexpr COLORREF COULEUR_NOIR = RGB(0, 0, 0);
constexpr COLORREF COULEUR_ROUGE = RGB(255, 0, 0);
constexpr COLORREF COULEUR_BLEU = RGB(0, 0, 255);
constexpr COLORREF COULEUR_BLANC = RGB(255, 255, 255);
constexpr COLORREF COULEUR_VERT = RGB(0, 255, 0);
constexpr COLORREF COULEUR_ORANGE = RGB(252, 185, 61);
extern const char* const POLICE_ARIEL;   // "Ariel", passed as the program always did
extern const char* const POLICE_TIMES;   // "Times New Roman"

// --- Rectangles ---------------------------------------------------------------------
constexpr RECT Rect(int g, int h, int d, int b) { return RECT{g, h, d, b}; }
// Left and top edges inside, right and bottom outside.
constexpr bool Dans(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
// The rectangle moved by dx, dy.
constexpr RECT Decale(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// --- Drawing --------------------------------------------------------------------------
// A frame: Des_Rectangle_pl with the constant 15; style 5 for the outer
// frames, 10 for the insets.
void Cadre(HDC dc, int g, int h, int d, int b, COLORREF fond, int style);
void Cadre(HDC dc, const RECT& r, COLORREF fond, int style);
// A label in relief on a device context or on a window (Des_Texte_Relief_Pol
// and its window form, with the constant 2).
void Libelle_DC(HDC dc, int g, int h, int d, int b, const char* texte, COLORREF fond,
                COLORREF couleur, int hauteur, int largeur, int graisse, const char* police);
void Libelle_Vue(HWND vue, int g, int h, int d, int b, const char* texte, COLORREF fond,
                 COLORREF couleur, int hauteur, int largeur, int graisse, const char* police);
// A named 24-bit picture of the program's resources at full size; a missing
// picture draws nothing.
void Dessine_Bitmap(HDC dc, const char* nom, int x, int y);
// The etched border 10 pixels inside the client area.
void Bord_Grave(HWND fenetre, HDC dc);
// Character width, at most `largeur`, with which `texte` drawn by the label
// and value-box primitives in that font is no wider than `place` pixels: the
// fonts a machine substitutes can be wider than the ones the screens were laid
// out with, and a text must not run out of its panel.  1 at the least.
int Largeur_Ajustee(HDC dc, const char* texte, int hauteur, int largeur, int graisse,
                    const char* police, int place);
int Largeur_Ajustee(HWND fenetre, const char* texte, int hauteur, int largeur, int graisse,
                    const char* police, int place);

// --- Windows --------------------------------------------------------------------------
// Invalidates a rectangle of a window (erasing its background when asked).
void Invalide(HWND fenetre, int g, int h, int d, int b, BOOL effacer = FALSE);
void Invalide(HWND fenetre, const RECT& r, BOOL effacer = FALSE);
// Sets a scroll bar control's range only when it differs: setting it redraws
// the bar, which costs milliseconds under Wine, and the refreshes and timers
// that call this mostly find the range unchanged.
void Plage_Barre(HWND barre, int bas, int haut);
// Restores an iconic window and brings it forward; a null handle does nothing.
void Vers_Fenetre(HWND cible);
// A text shown as it stands in a menu item: every & doubled, so that none is
// taken for the mark of a keyboard shortcut ("Ver R&D" stays "Ver R&D").
std::string Texte_Menu(const char* texte);
