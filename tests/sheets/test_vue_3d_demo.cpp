// The 3-D surface as the "surface" demo setting shows it: the program started
// on the demo installation with that setting laid over it loads its surface
// sheet at start-up, builds the view over the sheet window and keeps it live
// while the acquisition runs.  What is checked is the screen itself, as the
// operator sees it, not OpenGL's own buffer.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/entree.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "fem/calcul3d.h"
#include "platform/instrio32.h"
#include "sheets/feuilles.h"
#include "sheets/vue_3d.h"
#include "sheets/vue_3d_construction.h"
#include "tests/support/programme_lance.h"
#include "tests/support/capture.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"

#ifndef TV_DEMO_REGLAGES
#define TV_DEMO_REGLAGES "."
#endif

namespace {

const char* const ESSAI = "0_Essai_Vue_3D_Demo";
// The sheet window's menu items "Dilatation  +/pg haut", "Dilatation -/pg
// bas", "Affichage Facette" and "Position par défaut (echap)".
constexpr int MENU_DILATATION_PLUS = 514;
constexpr int MENU_DILATATION_MOINS = 515;
constexpr int MENU_AFFICHAGE_FACETTE = 517;
constexpr int MENU_POSITION_DEFAUT = 518;

// A file of the "surface" demo setting as the installation lays it.
std::string Lit_Surface(const std::string& nom) {
    std::ifstream f(std::string(TV_DEMO_REGLAGES) + "/surface/" + nom, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The screen under a window's client area, RGB rows from the top.
struct Ecran {
    int l = 0, h = 0;
    std::vector<unsigned char> px;
    COLORREF at(int x, int y) const {
        const unsigned char* p = &px[(static_cast<size_t>(y) * l + x) * 4];
        return RGB(p[2], p[1], p[0]);
    }
};

Ecran Capture_Ecran(HWND fenetre) {
    Ecran e;
    RECT r;
    GetClientRect(fenetre, &r);
    POINT o = {0, 0};
    ClientToScreen(fenetre, &o);
    e.l = r.right;
    e.h = r.bottom;
    HDC ecran = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(ecran);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = e.l;
    bi.bmiHeader.biHeight = -e.h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(ecran, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ ancien = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, e.l, e.h, ecran, o.x, o.y, SRCCOPY);
    GdiFlush();
    e.px.assign(static_cast<unsigned char*>(bits),
                static_cast<unsigned char*>(bits) + static_cast<size_t>(e.l) * e.h * 4);
    SelectObject(mem, ancien);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, ecran);
    return e;
}

// The view's background (clear colour 0, 0, 0.6).
bool Fond_Vue(COLORREF c) {
    return GetRValue(c) < 8 && GetGValue(c) < 8 && GetBValue(c) > 140 && GetBValue(c) < 165;
}

class VueDemo : public ::testing::Test {
  protected:
    void SetUp() override {
        hInstAppli = GetModuleHandleA(nullptr);
        InitApplication(hInstAppli);
        Sim_Boites_Message(0);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b.texte);
            return IDOK;
        });
        // The demo installation with the "surface" setting over it, as the
        // demo installer lays them.
        for (const char* f : {"PARAM.INI", "TRAITEMENT.INI", "BMP_POS.INI", "INSTRIO32.INI",
                              "synoptique.bmp", "droite_nivellement.fe", "moyenne_piles.fe",
                              "plan_piles.fe", "surface_dalle.fe"})
            rep.ecrit(f, Lit_Surface(f));
        // The results in the installation's folder, here the test's.
        std::string param = rep.lit("PARAM.INI");
        const std::string installe = "C:\\Program Files\\Korvin";
        const std::size_t i = param.find(installe);
        ASSERT_NE(i, std::string::npos);
        rep.ecrit("PARAM.INI", param.replace(i, installe.size(), rep.chemin()));
        ASSERT_NE(rep.lit("surface_dalle.fe").find("TYPE_GRAPHIQUE = 4"), std::string::npos);
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, rep.chemin()), ERROR_SUCCESS);
    }
    void TearDown() override {
        Ferme_Programme();
        Efface_Repertoire_Essai(ESSAI);
    }
    void Sauve(HWND fenetre, const char* nom) {
        const std::string dossier = Dossier_Capture("TV_CAPTURE_VUE_3D");
        if (!dossier.empty()) Capture_Fenetre(fenetre, dossier + "\\" + nom, false);
    }

    RepertoireTemp rep;
    std::vector<std::string> boites;
};

TEST_F(VueDemo, TheStartUpSurfaceSheetShowsALiveViewOverTheSheetWindow) {
    Sim_Regle_Horloge(1.8e9, 7);
    hWndTTY = InitInstance(GetModuleHandleA(nullptr), SW_HIDE);
    ASSERT_NE(hWndTTY, nullptr);
    KillTimer(hWndTTY, TIMER_DEMARRAGE);
    SendMessageA(hWndTTY, WM_TIMER, TIMER_DEMARRAGE, 0);
    // The start-up command, then the first acquisition cycles; the sheet
    // window posted its 3-D build when it loaded the sheet.
    Pompe_Messages(3000);
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 1);
    const SheetRecord& f = *Table_Feuilles[Feuille_Affichee];
    ASSERT_EQ(f.TYPE_GRAPHIQUE, 4);
    ASSERT_NE(hWndOPENGL, nullptr) << (boites.empty() ? "" : boites.front());
    ASSERT_TRUE(IsWindowVisible(hWndOPENGL));
    EXPECT_GT(Nb_Facettes_3D, 0);
    EXPECT_TRUE(rep.existe("Interpol.dat"));

    // The sheet window comes to the front, as it does when the operator
    // clicks it or a box over it goes: the view must stay over it.
    // (The start-up's "please wait" banner holds the activation until the
    // sensor files are loaded.)
    for (int essai = 0; essai < 40 && GetActiveWindow() != hWndFeuilleTraitement; ++essai) {
        SetForegroundWindow(hWndFeuilleTraitement);
        SetActiveWindow(hWndFeuilleTraitement);
        Pompe_Messages(500);
    }
    char classe[64] = "";
    GetClassNameA(GetActiveWindow(), classe, sizeof classe);
    ASSERT_EQ(GetActiveWindow(), hWndFeuilleTraitement) << classe;
    Pompe_Messages(1500);
    const Ecran avant = Capture_Ecran(hWndOPENGL);
    Sauve(hWndFeuilleTraitement, "demo_surface.bmp");
    ASSERT_EQ(avant.l, 570);
    ASSERT_EQ(avant.h, 380);
    int fond = 0, banniere = 0;
    std::set<COLORREF> couleurs;
    for (int y = 0; y < avant.h; ++y) {
        for (int x = 0; x < avant.l; ++x) {
            const COLORREF c = avant.at(x, y);
            if (Fond_Vue(c))
                ++fond;
            else
                couleurs.insert(c);
            // The banner's text green and box grey.
            if (c == RGB(0, 0x80, 0) || c == RGB(0xA8, 0xA8, 0xA8)) ++banniere;
        }
    }
    const int total = avant.l * avant.h;
    // The view, not the sheet window's panel under it: its background over
    // most of it, a drawing of several colours on it, no banner left.
    EXPECT_GT(fond, total / 2);
    EXPECT_LT(fond, total - 2000);
    EXPECT_GE(couleurs.size(), 8u);
    EXPECT_LT(banniere, 50);

    // Filled facets through the sheet window's menu: the surface in the
    // colours of its values.
    SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MENU_AFFICHAGE_FACETTE, 0);
    Pompe_Messages(1500);
    const Ecran pleine = Capture_Ecran(hWndOPENGL);
    Sauve(hWndFeuilleTraitement, "demo_surface_facettes.bmp");
    std::set<COLORREF> teintes;
    int surface = 0;
    for (int y = 0; y < pleine.h; ++y) {
        for (int x = 0; x < pleine.l; ++x) {
            const COLORREF c = pleine.at(x, y);
            // Ramp 0 is green alone: shades of the surface.
            if (GetRValue(c) < 8 && GetBValue(c) < 8 && GetGValue(c) > 8) {
                teintes.insert(c);
                ++surface;
            }
        }
    }
    EXPECT_GT(surface, 1000);
    EXPECT_GE(teintes.size(), 5u);

    // Values move (hours later on the simulated clock): the next cycles
    // solve again and the picture on the screen follows.
    std::vector<double> valeurs;
    for (int t = 0; t < Nb_Facettes_3D; ++t) valeurs.push_back(Facettes_3D[t].sommet[0].valeur);
    Sim_Avance(9 * 3600.0);
    Pompe_Messages(3000);
    const Ecran apres = Capture_Ecran(hWndOPENGL);
    int changees = 0;
    for (int t = 0; t < Nb_Facettes_3D && t < static_cast<int>(valeurs.size()); ++t)
        if (Facettes_3D[t].sommet[0].valeur != valeurs[t]) ++changees;
    EXPECT_GT(changees, Nb_Facettes_3D / 2);
    int pixels = 0;
    for (int i = 0; i < pleine.l * pleine.h; ++i)
        if (pleine.px[i * 4] != apres.px[i * 4] || pleine.px[i * 4 + 1] != apres.px[i * 4 + 1])
            ++pixels;
    EXPECT_GT(pixels, 200);
    EXPECT_TRUE(IsWindowVisible(hWndOPENGL));

    // The stretch through the menu, held within its bounds, then reset.
    for (int i = 0; i < 260; ++i)
        SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MENU_DILATATION_PLUS, 0);
    EXPECT_EQ(Etat_Vue_3D.dilatation, DILATATION_MAX);
    SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MENU_DILATATION_MOINS, 0);
    EXPECT_EQ(Etat_Vue_3D.dilatation, DILATATION_MAX - 1.0f);
    SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MENU_POSITION_DEFAUT, 0);
    EXPECT_EQ(Etat_Vue_3D.dilatation, 1.0f);
    for (int i = 0; i < 3; ++i)
        SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MENU_DILATATION_MOINS, 0);
    EXPECT_EQ(Etat_Vue_3D.dilatation, 1.0f);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

}  // namespace
