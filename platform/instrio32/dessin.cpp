// Drawing primitives shared by every view: bevelled boxes (DrawEdge), text in
// relief, value boxes (plain or coloured by range), lines.  Each primitive
// reports what it drew to the test recorder when one is installed.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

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

// The fonts of the texts, made once and kept.  Each one also stays selected
// in a small device context of its own: a font no context holds is dropped
// by the system's cache of realised fonts once about ten others were used
// since (as under Wine), and the program draws its texts in more faces than
// that at every cycle, so every text paid for making its font and its glyphs
// again, several times what drawing it costs.  Bounded: the least recently
// used font goes when the cache is full.
class Polices {
  public:
    HFONT Police(int hauteur, int largeur, int graisse, const char* nom) {
        const std::string face = nom != nullptr ? nom : "Arial";
        std::lock_guard<std::mutex> verrou(mutex_);
        for (size_t i = 0; i < polices_.size(); ++i) {
            Police_Gardee& p = polices_[i];
            if (p.hauteur == hauteur && p.largeur == largeur && p.graisse == graisse &&
                p.face == face) {
                p.usage = ++horloge_;
                return p.police;
            }
        }
        HFONT f = CreateFontA(hauteur, largeur, 0, 0, graisse, FALSE, FALSE, FALSE, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        if (f == nullptr) return nullptr;
        if (polices_.size() >= MAXIMUM) Retire_La_Plus_Ancienne();
        Police_Gardee p;
        p.hauteur = hauteur;
        p.largeur = largeur;
        p.graisse = graisse;
        p.face = face;
        p.police = f;
        p.usage = ++horloge_;
        Garde(p);
        polices_.push_back(p);
        return f;
    }

  private:
    static constexpr size_t MAXIMUM = 48;
    struct Police_Gardee {
        int hauteur = 0, largeur = 0, graisse = 0;
        std::string face;
        HFONT police = nullptr;
        HDC garde = nullptr;      // holds the font selected
        HBITMAP image = nullptr;  // the context's 32-bit surface, as a window's
        HGDIOBJ ancienne_police = nullptr, ancienne_image = nullptr;
        unsigned long long usage = 0;
    };

    // A context like a window's (32 bits a pixel), so that the font it
    // holds is the one the windows' texts use.
    static void Garde(Police_Gardee& p) {
        HDC ecran = GetDC(nullptr);
        HDC dc = ecran ? CreateCompatibleDC(ecran) : nullptr;
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = 1;
        bi.bmiHeader.biHeight = 1;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP image =
            ecran ? CreateDIBSection(ecran, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (ecran) ReleaseDC(nullptr, ecran);
        if (dc == nullptr || image == nullptr) {
            if (dc) DeleteDC(dc);
            if (image) DeleteObject(image);
            return;
        }
        p.garde = dc;
        p.image = image;
        p.ancienne_image = SelectObject(dc, image);
        p.ancienne_police = SelectObject(dc, p.police);
        SIZE taille;
        GetTextExtentPoint32A(dc, "0", 1, &taille);
    }

    void Retire_La_Plus_Ancienne() {
        size_t k = 0;
        for (size_t i = 1; i < polices_.size(); ++i)
            if (polices_[i].usage < polices_[k].usage) k = i;
        Police_Gardee& p = polices_[k];
        if (p.garde) {
            SelectObject(p.garde, p.ancienne_police);
            SelectObject(p.garde, p.ancienne_image);
            DeleteDC(p.garde);
            DeleteObject(p.image);
        }
        DeleteObject(p.police);
        polices_.erase(polices_.begin() + static_cast<long>(k));
    }

    std::mutex mutex_;
    std::vector<Police_Gardee> polices_;
    unsigned long long horloge_ = 0;
};

Polices& Polices_Gardees() {
    static Polices* p = new Polices;  // kept to the end of the process
    return *p;
}

// The pens of the lines, made once and kept: a full graph is thousands of
// one-point segments a refresh, and making and deleting a pen for each cost
// about as much as drawing it.  Bounded like the fonts.
class Stylos {
  public:
    HPEN Stylo(COLORREF couleur, int epaisseur) {
        std::lock_guard<std::mutex> verrou(mutex_);
        for (Stylo_Garde& s : stylos_) {
            if (s.couleur == couleur && s.epaisseur == epaisseur) {
                s.usage = ++horloge_;
                return s.stylo;
            }
        }
        HPEN p = CreatePen(PS_SOLID, epaisseur, couleur);
        if (p == nullptr) return nullptr;
        if (stylos_.size() >= MAXIMUM) {
            size_t k = 0;
            for (size_t i = 1; i < stylos_.size(); ++i)
                if (stylos_[i].usage < stylos_[k].usage) k = i;
            // No pen stays selected once its line is drawn.
            DeleteObject(stylos_[k].stylo);
            stylos_.erase(stylos_.begin() + static_cast<long>(k));
        }
        stylos_.push_back({couleur, epaisseur, p, ++horloge_});
        return p;
    }

  private:
    static constexpr size_t MAXIMUM = 32;
    struct Stylo_Garde {
        COLORREF couleur;
        int epaisseur;
        HPEN stylo;
        unsigned long long usage;
    };
    std::mutex mutex_;
    std::vector<Stylo_Garde> stylos_;
    unsigned long long horloge_ = 0;
};

Stylos& Stylos_Gardes() {
    static Stylos* s = new Stylos;  // kept to the end of the process
    return *s;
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
    HFONT f = Polices_Gardees().Police(hauteur, largeur, graisse, police);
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
    HPEN stylo = Stylos_Gardes().Stylo(couleur, epaisseur);
    if (stylo == nullptr) return;
    HGDIOBJ ancien = SelectObject(dc, stylo);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, ancien);
}

}  // extern "C"
