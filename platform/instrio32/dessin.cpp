// Drawing primitives shared by every view: bevelled boxes (DrawEdge), text in
// relief, value boxes (plain or coloured by range), lines.  Each primitive
// reports what it drew to the test recorder when one is installed.
#include <cstdio>
#include <cstring>

#include "platform/instrio32.h"
#include "platform/instrio32/regles.h"

namespace {

struct Enregistrement {
    InstrioEnregistreur fonction = nullptr;
    void* contexte = nullptr;
    bool dessiner = true;
};

Enregistrement& E() {
    static Enregistrement e;
    return e;
}

bool Dessiner() { return E().fonction == nullptr || E().dessiner; }

void Copie(char* dest, size_t taille, const char* source) {
    if (source == nullptr) source = "";
    std::snprintf(dest, taille, "%s", source);
}

void Rapporte(int primitive, HWND fenetre, HDC dc, RECT boite, const char* texte, double valeur,
              double testee, int decimales, COLORREF fond, COLORREF couleur, int bord,
              int classe, int hauteur, int largeur, int graisse, const char* police) {
    if (E().fonction == nullptr) return;
    InstrioTrace t;
    std::memset(&t, 0, sizeof t);
    t.primitive = primitive;
    t.fenetre = fenetre;
    t.dc = dc;
    t.boite = boite;
    Copie(t.texte, sizeof t.texte, texte);
    t.valeur = valeur;
    t.testee = testee;
    t.decimales = decimales;
    t.fond = fond;
    t.couleur = couleur;
    t.bord = bord;
    t.classe = classe;
    t.hauteur = hauteur;
    t.largeur = largeur;
    t.graisse = graisse;
    Copie(t.police, sizeof t.police, police);
    E().fonction(&t, E().contexte);
}

void Remplit(HDC dc, const RECT& r, COLORREF fond) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH b = CreateSolidBrush(fond);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void Boite(HDC dc, RECT r, COLORREF fond, int bord, int cotes) {
    Remplit(dc, r, fond);
    DrawEdge(dc, &r, static_cast<UINT>(bord), static_cast<UINT>(cotes));
}

// Text from (x, y), not clipped; the background under the box and under the
// text itself is painted first so that a new text replaces the old one even
// in a box of no width.  The relief is a light copy 'relief' / 2 pixels
// down-right of the text (at least one pixel).
void Texte_Relief(HDC dc, const RECT& boite, int x, int y, const char* texte, COLORREF fond,
                  COLORREF couleur, int relief, int hauteur, int largeur, int graisse,
                  const char* police) {
    if (texte == nullptr) texte = "";
    HFONT f = CreateFontA(hauteur, largeur, 0, 0, graisse, FALSE, FALSE, FALSE, ANSI_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, police != nullptr ? police : "Arial");
    HGDIOBJ ancienne = SelectObject(dc, f);
    const int n = static_cast<int>(std::strlen(texte));
    SIZE taille{0, 0};
    GetTextExtentPoint32A(dc, texte, n, &taille);
    Remplit(dc, boite, fond);
    RECT sous{x, y, x + taille.cx + 1, y + taille.cy + 1};
    Remplit(dc, sous, fond);
    const int modele = SetBkMode(dc, TRANSPARENT);
    const COLORREF ancienne_couleur = GetTextColor(dc);
    if (relief > 0) {
        const int d = relief / 2 > 0 ? relief / 2 : 1;
        SetTextColor(dc, RGB(255, 255, 255));
        TextOutA(dc, x + d, y + d, texte, n);
    }
    SetTextColor(dc, couleur);
    TextOutA(dc, x, y, texte, n);
    SetTextColor(dc, ancienne_couleur);
    SetBkMode(dc, modele);
    SelectObject(dc, ancienne);
    DeleteObject(f);
}

void Formate(char* dest, size_t taille, double valeur, int decimales) {
    if (decimales < 0) decimales = 0;
    if (decimales > 10) decimales = 10;
    std::snprintf(dest, taille, "%.*f", decimales, valeur);
}

// A boxed text (value boxes): bevelled box, the text inside, vertically
// centred, a few pixels from the left edge.
void Texte_En_Boite(HWND fenetre, const RECT& r, const char* texte, COLORREF fond,
                    COLORREF couleur, bool boite, int bord, int cotes, int relief, int hauteur,
                    int largeur, int graisse, const char* police) {
    if (fenetre == nullptr || !Dessiner()) return;
    HDC dc = GetDC(fenetre);
    if (dc == nullptr) return;
    RECT interieur = r;
    if (boite) {
        Boite(dc, r, fond, bord, cotes);
        InflateRect(&interieur, -2, -2);
    }
    const int y = r.top + ((r.bottom - r.top) - hauteur) / 2;
    Texte_Relief(dc, interieur, r.left + 4, y, texte, fond, couleur, relief, hauteur, largeur,
                 graisse, police);
    ReleaseDC(fenetre, dc);
}

}  // namespace

extern "C" {

void __cdecl Instrio_Installe_Enregistreur(InstrioEnregistreur enregistreur, void* contexte,
                                           int dessiner) {
    E().fonction = enregistreur;
    E().contexte = contexte;
    E().dessiner = enregistreur == nullptr || dessiner != 0;
}

void __cdecl Des_Rectangle_pl(HDC dc, RECT r, COLORREF fond, int bord, int cotes) {
    Rapporte(INSTRIO_RECTANGLE, nullptr, dc, r, "", 0.0, 0.0, 0, fond, 0, bord, -1, 0, 0, 0, "");
    if (dc != nullptr && Dessiner()) Boite(dc, r, fond, bord, cotes);
}

void __cdecl Des_Rectangle_pl_seul(HWND fenetre, RECT r, COLORREF fond) {
    Rapporte(INSTRIO_RECTANGLE_SEUL, fenetre, nullptr, r, "", 0.0, 0.0, 0, fond, 0, EDGE_RAISED,
             -1, 0, 0, 0, "");
    if (fenetre == nullptr || !Dessiner()) return;
    HDC dc = GetDC(fenetre);
    if (dc == nullptr) return;
    Boite(dc, r, fond, EDGE_RAISED, BF_RECT);
    ReleaseDC(fenetre, dc);
}

void __cdecl Des_Texte_Relief_Pol(HDC dc, int gauche, int haut, int droite, int bas,
                                  const char* texte, COLORREF fond, COLORREF couleur, int relief,
                                  int hauteur, int largeur, int graisse, const char* police) {
    RECT r{gauche, haut, droite, bas};
    Rapporte(INSTRIO_TEXTE, nullptr, dc, r, texte, 0.0, 0.0, 0, fond, couleur, relief, -1,
             hauteur, largeur, graisse, police);
    if (dc == nullptr || !Dessiner()) return;
    Texte_Relief(dc, r, gauche, haut, texte, fond, couleur, relief, hauteur, largeur, graisse,
                 police);
}

void __cdecl Des_Texte_Relief_Pol_Hwnd(HWND fenetre, int gauche, int haut, int droite, int bas,
                                       const char* texte, COLORREF fond, COLORREF couleur,
                                       int relief, int hauteur, int largeur, int graisse,
                                       const char* police) {
    RECT r{gauche, haut, droite, bas};
    Rapporte(INSTRIO_TEXTE_HWND, fenetre, nullptr, r, texte, 0.0, 0.0, 0, fond, couleur, relief,
             -1, hauteur, largeur, graisse, police);
    if (fenetre == nullptr || !Dessiner()) return;
    HDC dc = GetDC(fenetre);
    if (dc == nullptr) return;
    Texte_Relief(dc, r, gauche, haut, texte, fond, couleur, relief, hauteur, largeur, graisse,
                 police);
    ReleaseDC(fenetre, dc);
}

void __cdecl Affichage_Valeur_Pol(HWND fenetre, double valeur, int /*base*/, int decimales, RECT r,
                                  COLORREF fond, COLORREF couleur, int bord, int cotes,
                                  int relief, int hauteur, int largeur, int graisse,
                                  const char* police) {
    char texte[64];
    Formate(texte, sizeof texte, valeur, decimales);
    Rapporte(INSTRIO_VALEUR, fenetre, nullptr, r, texte, valeur, 0.0, decimales, fond, couleur,
             bord, -1, hauteur, largeur, graisse, police);
    Texte_En_Boite(fenetre, r, texte, fond, couleur, true, bord, cotes, relief, hauteur, largeur,
                   graisse, police);
}

void __cdecl Affichage_Valeur_Pol_Intervalle(
    HWND fenetre, double affichee, double testee, int /*base*/, int decimales, RECT r,
    int /*option*/, int bord, int cotes, int relief, int hauteur, int largeur, int graisse,
    double bas, double haut, double centre, double marge, COLORREF fond_sature,
    COLORREF fond_centre, COLORREF fond_normal, COLORREF fond_limite, COLORREF texte_sature,
    COLORREF texte_centre, COLORREF texte_normal, COLORREF texte_limite, const char* police) {
    const COLORREF couleurs[8] = {fond_sature,  fond_centre,  fond_normal,  fond_limite,
                                  texte_sature, texte_centre, texte_normal, texte_limite};
    const int classe = Classe_Intervalle(testee, bas, haut, centre, marge);
    const int k = Couleur_Classe(classe);
    char texte[64];
    Formate(texte, sizeof texte, affichee, decimales);
    Rapporte(INSTRIO_VALEUR_INTERVALLE, fenetre, nullptr, r, texte, affichee, testee, decimales,
             couleurs[k], couleurs[4 + k], bord, classe, hauteur, largeur, graisse, police);
    Texte_En_Boite(fenetre, r, texte, couleurs[k], couleurs[4 + k], true, bord, cotes, relief,
                   hauteur, largeur, graisse, police);
}

void __cdecl Affichage_Valeur_STR_Pol(HWND fenetre, const char* texte, RECT r, COLORREF fond,
                                      COLORREF couleur, int bord, int cotes, int relief,
                                      int hauteur, int largeur, int graisse, const char* police) {
    Rapporte(INSTRIO_VALEUR_TEXTE, fenetre, nullptr, r, texte, 0.0, 0.0, 0, fond, couleur, bord,
             -1, hauteur, largeur, graisse, police);
    Texte_En_Boite(fenetre, r, texte, fond, couleur, true, bord, cotes, relief, hauteur, largeur,
                   graisse, police);
}

void __cdecl Affichage_Valeur_Seul(HWND fenetre, double valeur, int /*base*/, int decimales, RECT r,
                                   COLORREF fond, COLORREF couleur, int relief, int hauteur,
                                   int largeur, int graisse, const char* police) {
    char texte[64];
    Formate(texte, sizeof texte, valeur, decimales);
    Rapporte(INSTRIO_VALEUR_SEULE, fenetre, nullptr, r, texte, valeur, 0.0, decimales, fond,
             couleur, 0, -1, hauteur, largeur, graisse, police);
    Texte_En_Boite(fenetre, r, texte, fond, couleur, false, 0, 0, relief, hauteur, largeur,
                   graisse, police);
}

void __cdecl Ligne(HDC dc, int x1, int y1, int x2, int y2, COLORREF couleur, int epaisseur) {
    RECT r{x1, y1, x2, y2};
    Rapporte(INSTRIO_LIGNE, nullptr, dc, r, "", 0.0, 0.0, 0, couleur, couleur, epaisseur, -1, 0, 0,
             0, "");
    if (dc == nullptr || !Dessiner()) return;
    HPEN stylo = CreatePen(PS_SOLID, epaisseur, couleur);
    HGDIOBJ ancien = SelectObject(dc, stylo);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, ancien);
    DeleteObject(stylo);
}

}  // extern "C"
