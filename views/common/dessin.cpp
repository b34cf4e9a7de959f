// Drawing and window helpers shared by the views.
#include "views/common/dessin.h"

#include <cstring>

#include "core/globals.h"
#include "platform/instrio32.h"

const char* const POLICE_ARIEL = "Ariel";
const char* const POLICE_TIMES = "Times New Roman";

void Cadre(HDC dc, int g, int h, int d, int b, COLORREF fond, int style) {
    Des_Rectangle_pl(dc, Rect(g, h, d, b), fond, style, 15);
}

void Cadre(HDC dc, const RECT& r, COLORREF fond, int style) { Des_Rectangle_pl(dc, r, fond, style, 15); }

void Libelle_DC(HDC dc, int g, int h, int d, int b, const char* texte, COLORREF fond,
                COLORREF couleur, int hauteur, int largeur, int graisse, const char* police) {
    Des_Texte_Relief_Pol(dc, g, h, d, b, texte, fond, couleur, 2, hauteur, largeur, graisse, police);
}

void Libelle_Vue(HWND vue, int g, int h, int d, int b, const char* texte, COLORREF fond,
                 COLORREF couleur, int hauteur, int largeur, int graisse, const char* police) {
    Des_Texte_Relief_Pol_Hwnd(vue, g, h, d, b, texte, fond, couleur, 2, hauteur, largeur, graisse,
                              police);
}

void Dessine_Bitmap(HDC dc, const char* nom, int x, int y) {
    if (nom == nullptr || nom[0] == '\0') return;
    // Falls back to the executable's own module while hInstAppli is null, so the picture is still
    // looked up among the program's resources.
    HMODULE module = hInstAppli ? hInstAppli : GetModuleHandleA(nullptr);
    HRSRC ressource = FindResourceA(module, nom, reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (ressource == nullptr) return;
    HGLOBAL charge = LoadResource(module, ressource);
    if (charge == nullptr) return;
    const auto* tete = static_cast<const BITMAPINFOHEADER*>(LockResource(charge));
    // A resource shorter than a header returns before any header field is read past its end.
    if (tete == nullptr || SizeofResource(module, ressource) < sizeof(BITMAPINFOHEADER)) return;
    // The pictures are 24-bit without a colour table; a table, if one came,
    // is stepped over all the same.
    DWORD couleurs = tete->biClrUsed;
    // With biClrUsed 0 and 8 bits or fewer, the table holds 2^bits entries: 8 bits gives 256
    // RGBQUAD, 1024 bytes stepped over. A 24-bit picture keeps 0.
    if (couleurs == 0 && tete->biBitCount <= 8) couleurs = 1u << tete->biBitCount;
    // The pixels start after the header's own biSize bytes and the colour table.
    const BYTE* bits = reinterpret_cast<const BYTE*>(tete) + tete->biSize + couleurs * sizeof(RGBQUAD);
    // A negative height marks a top-down picture, so its absolute value is the row count. The
    // header passed below keeps the sign, so the rows are still placed the right way up.
    const int hauteur = tete->biHeight < 0 ? -tete->biHeight : tete->biHeight;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(tete->biWidth), static_cast<DWORD>(hauteur), 0, 0,
                      0, static_cast<UINT>(hauteur), bits, reinterpret_cast<const BITMAPINFO*>(tete),
                      DIB_RGB_COLORS);
}

void Bord_Grave(HWND fenetre, HDC dc) {
    RECT client;
    GetClientRect(fenetre, &client);
    // Each side moves in by 10: a 200×100 client area gives an edge from (10,10) to (190,90).
    InflateRect(&client, -10, -10);
    DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
}

int Largeur_Ajustee(HDC dc, const char* texte, int hauteur, int largeur, int graisse,
                    const char* police, int place) {
    // With nothing to measure, the requested width is kept.
    if (dc == nullptr || texte == nullptr || texte[0] == '\0') return largeur;
    const int n = static_cast<int>(std::strlen(texte));
    // Tries each width from largeur downward and returns the first that fits. Each try makes its
    // own font, restores the DC's former font and deletes the new one, so the DC is left as it
    // came.
    for (int l = largeur; l > 1; --l) {
        // The font as the primitives make it.
        HFONT f = CreateFontA(hauteur, l, 0, 0, graisse, FALSE, FALSE, FALSE, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, police != nullptr ? police : "Arial");
        HGDIOBJ ancienne = SelectObject(dc, f);
        SIZE taille{0, 0};
        GetTextExtentPoint32A(dc, texte, n, &taille);
        SelectObject(dc, ancienne);
        DeleteObject(f);
        // One more pixel for the relief.
        if (taille.cx + 1 <= place) return l;
    }
    // No width from largeur down to 2 fitted, or largeur was 1 or less; 1 is returned whatever the
    // text then measures.
    return 1;
}

int Largeur_Ajustee(HWND fenetre, const char* texte, int hauteur, int largeur, int graisse,
                    const char* police, int place) {
    HDC dc = GetDC(fenetre);
    if (dc == nullptr) return largeur;
    const int l = Largeur_Ajustee(dc, texte, hauteur, largeur, graisse, police, place);
    // The window's DC is released before the width is returned.
    ReleaseDC(fenetre, dc);
    return l;
}

std::string Texte_Menu(const char* texte) {
    std::string r;
    for (const char* c = texte ? texte : ""; *c != '\0'; ++c) {
        r += *c;
        // "R&D" becomes "R&&D", which the menu draws as "R&D".
        if (*c == '&') r += '&';
    }
    return r;
}

void Invalide(HWND fenetre, int g, int h, int d, int b, BOOL effacer) {
    const RECT r = {g, h, d, b};
    InvalidateRect(fenetre, &r, effacer);
}

void Invalide(HWND fenetre, const RECT& r, BOOL effacer) { InvalidateRect(fenetre, &r, effacer); }

void Vers_Fenetre(HWND cible) {
    if (cible == nullptr) return;
    // An iconic window is restored first, so that bringing it forward shows it.
    if (IsIconic(cible)) ShowWindow(cible, SW_SHOWNORMAL);
    SetActiveWindow(cible);
    SetForegroundWindow(cible);
}

void Plage_Barre(HWND barre, int bas, int haut) {
    int b = 0, h = 0;
    // A bar already at 0..50 asked for 0..50 returns without a redraw; a failed read falls through
    // and sets the range.
    if (GetScrollRange(barre, SB_CTL, &b, &h) && b == bas && h == haut) return;
    SetScrollRange(barre, SB_CTL, bas, haut, TRUE);
}
