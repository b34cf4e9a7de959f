#include "views/instruments/dessin_instruments.h"

#include "core/globals.h"
#include "platform/instrio32.h"

namespace instruments {

void Dessine_Bitmap(HDC dc, const char* nom, int x, int y) {
    HBITMAP bmp =
        static_cast<HBITMAP>(LoadImageA(hInstAppli, nom, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bmp) return;
    BITMAP info{};
    GetObjectA(bmp, sizeof info, &info);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ ancien = SelectObject(mem, bmp);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, ancien);
    DeleteDC(mem);
    DeleteObject(bmp);
}

void Bord_Grave(HWND fenetre, HDC dc) {
    RECT r;
    GetClientRect(fenetre, &r);
    InflateRect(&r, -10, -10);
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
}

void Boite(HDC dc, int g, int h, int d, int b, COLORREF fond, int style) {
    Des_Rectangle_pl(dc, RECT{g, h, d, b}, fond, style, 15);
}

void Legende(HDC dc, int g, int h, int d, int b, const char* texte, COLORREF fond, COLORREF couleur,
             int hauteur, int largeur, int graisse, const char* police) {
    Des_Texte_Relief_Pol(dc, g, h, d, b, texte, fond, couleur, 2, hauteur, largeur, graisse,
                         police);
}

void Valeur(HWND fenetre, double v, int g, int h, int d, int b, COLORREF fond, COLORREF couleur) {
    Affichage_Valeur_Pol(fenetre, v, 10, 3, RECT{g, h, d, b}, fond, couleur, 10, 15, 2, 14, 6, 550,
                         "Times New Roman");
}

void Cellule(HWND fenetre, AspectCellule aspect, double v, int g, int h, int d, int b) {
    if (aspect == ASPECT_NON_DESSINE) return;
    const CouleursAspect c = Couleurs_Aspect(aspect);
    const bool zero = aspect == ASPECT_AUCUN || aspect == ASPECT_VIDE;
    Valeur(fenetre, zero ? 0.0 : v, g, h, d, b, c.fond, c.texte);
}

void Invalide(HWND fenetre, int g, int h, int d, int b) {
    RECT r{g, h, d, b};
    InvalidateRect(fenetre, &r, TRUE);
}

}  // namespace instruments
