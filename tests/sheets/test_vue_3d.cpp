// The 3-D view on the real window under Wine (Mesa's OpenGL): the build
// chain from a sheet, the keys and the mouse with their bounds, and the
// picture read back from OpenGL.
#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/param.h"
#include "core/procedures.h"
#include "fem/calcul3d.h"
#include "sheets/construction_3d.h"
#include "sheets/vue_3d.h"
#include "sheets/vue_3d_construction.h"
#include "tests/support/capture.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"

namespace {

std::vector<std::string> rapports;
void Rapport_Test(const char*, int ligne, const char* variable, int, float) {
    rapports.push_back(std::to_string(ligne) + " " + (variable ? variable : ""));
}

// A surface sheet of eight points over 0..60 x 0..48 (Z computed).
void Remplit_Feuille(SheetRecord& f) {
    Initialise_Feuille(f);
    f.active = 1;
    f.AXE_CALCUL = 2;
    f.NATURE_TRAITEMENT = NATURE_PLAN_REFERENCE;
    f.TYPE_GRAPHIQUE = 4;
    const double p[8][3] = {{0, 0, 0},   {30, 4, 12},  {60, 0, 4},   {56, 24, -6},
                            {60, 48, 0}, {28, 44, 18}, {0, 48, -10}, {6, 22, 8}};
    f.NB_POINTS = 8;
    for (int i = 0; i < 8; ++i) {
        f.points[i + 1].axes[0].offset_axe = p[i][0];
        f.points[i + 1].axes[1].offset_axe = p[i][1];
        std::snprintf(f.points[i + 1].axes[2].termes[1].libelle, 15, "Pile %d", i + 1);
        f.resultats[i + 1] = p[i][2];
    }
}

class Vue3D : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = OPENGLWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "OPENGLWndClass";
        RegisterClassA(&wc);
        WNDCLASSA fc{};
        fc.lpfnWndProc = DefWindowProcA;
        fc.hInstance = GetModuleHandleA(nullptr);
        fc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        fc.lpszClassName = "FeuilleTest3D";
        RegisterClassA(&fc);
    }
    void SetUp() override {
        hInstAppli = GetModuleHandleA(nullptr);
        std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s",
                      dossier.chemin().c_str());
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b.texte);
            return IDOK;
        });
        rapports.clear();
        Rapport_Erreur_Calcul3D = Rapport_Test;
        Flux_Trace_Calcul3D = nullptr;
        ASSERT_TRUE(Alloue_Table_Feuilles());
        Remplit_Feuille(*Table_Feuilles[0]);
        feuille = CreateWindowExA(0, "FeuilleTest3D", "Feuille", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  40, 30, 1000, 560, nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(feuille, nullptr);
    }
    void TearDown() override {
        if (hWndOPENGL) DestroyWindow(hWndOPENGL);
        DestroyWindow(feuille);
        Pompe_Messages();
        delete Table_Feuilles[0]->calcul3d;
        Table_Feuilles[0]->calcul3d = nullptr;
        Facettes_3D = nullptr;
        Nb_Facettes_3D = 0;
        Retire_Hook_Boite_Message();
    }
    bool Ouvre() {
        const bool ok = Calcul_3D(feuille, 0);
        Pompe_Messages();
        return ok;
    }
    void Touche(WPARAM code) { SendMessageA(hWndOPENGL, WM_KEYDOWN, code, 0); }
    // The scene as OpenGL draws it, rows from the bottom, RGB.
    std::vector<unsigned char> Image(int& l, int& h) {
        RECT r;
        GetClientRect(hWndOPENGL, &r);
        l = r.right;
        h = r.bottom;
        // The scene in the back buffer, read before any swap (the front
        // buffer of a window drawn offscreen by Wine cannot be read back).
        Dessin_Scene();
        glFinish();
        std::vector<unsigned char> px(static_cast<size_t>(l) * h * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, l, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    void Sauve_BMP(const std::vector<unsigned char>& px, int l, int h, const std::string& nom) {
        const std::string dossier_capture = Dossier_Capture("TV_CAPTURE_VUE_3D");
        if (dossier_capture.empty()) return;
        const int ligne = (l * 3 + 3) & ~3;
        BITMAPFILEHEADER fh{};
        BITMAPINFOHEADER ih{};
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof fh + sizeof ih;
        fh.bfSize = fh.bfOffBits + ligne * h;
        ih.biSize = sizeof ih;
        ih.biWidth = l;
        ih.biHeight = h;
        ih.biPlanes = 1;
        ih.biBitCount = 24;
        std::ofstream out(dossier_capture + "\\" + nom, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
        out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
        std::vector<unsigned char> rang(ligne, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < l; ++x) {
                const unsigned char* p = &px[(static_cast<size_t>(y) * l + x) * 3];
                rang[x * 3] = p[2];
                rang[x * 3 + 1] = p[1];
                rang[x * 3 + 2] = p[0];
            }
            out.write(reinterpret_cast<const char*>(rang.data()), ligne);
        }
    }

    RepertoireTemp dossier;
    HWND feuille = nullptr;
    std::vector<std::string> boites;
};

TEST_F(Vue3D, ChainWritesInterpolDatAndRecreatesTheViewOverTheSheet) {
    ASSERT_TRUE(Ouvre()) << (boites.empty() ? "" : boites[0]);
    ASSERT_NE(hWndOPENGL, nullptr);
    EXPECT_TRUE(IsWindowVisible(hWndOPENGL));
    EXPECT_EQ(GetParent(hWndOPENGL), feuille);  // owned by the sheet window
    RECT f, v;
    GetWindowRect(feuille, &f);
    GetWindowRect(hWndOPENGL, &v);
    EXPECT_EQ(v.left, f.left + 238);
    EXPECT_EQ(v.top, f.top + 75);
    EXPECT_EQ(v.right - v.left, 570);
    EXPECT_EQ(v.bottom - v.top, 380);
    EXPECT_GT(Nb_Facettes_3D, 0);
    // "Interpol.dat" in the application directory, as the record reads.
    ASSERT_TRUE(dossier.existe("Interpol.dat"));
    EXPECT_EQ(dossier.lit("Interpol.dat"), Texte_Interpol_Dat(*Donnees_Calcul3D));
    EXPECT_EQ(Donnees_Calcul3D->nb_points, 8);

    // A second build at a new place: the old view goes, a new one stands
    // over the sheet window's current place; the file is replaced whole.
    const HWND premiere = hWndOPENGL;
    dossier.ecrit("Interpol.dat", std::string(20000, 'x'));
    SetWindowPos(feuille, nullptr, 100, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Table_Feuilles[0]->resultats[2] = 25.0;
    ASSERT_TRUE(Prepare_3D(feuille, 0));
    Pompe_Messages();
    EXPECT_FALSE(IsWindow(premiere));
    ASSERT_NE(hWndOPENGL, nullptr);
    GetWindowRect(hWndOPENGL, &v);
    EXPECT_EQ(v.left, 100 + 238);
    EXPECT_EQ(v.top, 60 + 75);
    EXPECT_EQ(dossier.lit("Interpol.dat"), Texte_Interpol_Dat(*Donnees_Calcul3D));
    EXPECT_TRUE(boites.empty());
    // The loader outline measures the file and reads nothing.
    EXPECT_EQ(Charge_Fichier_Simul(dossier.fichier("Interpol.dat").c_str()),
              static_cast<long>(Texte_Interpol_Dat(*Donnees_Calcul3D).size()));
    EXPECT_EQ(Charge_Fichier_Simul(dossier.fichier("absent.dat").c_str()), -1);
}

TEST_F(Vue3D, ASheetTheSolverRefusesGivesAMessageAndNoView) {
    ASSERT_TRUE(Ouvre());
    Table_Feuilles[0]->NB_POINTS = 0;
    EXPECT_FALSE(Prepare_3D(feuille, 0));
    EXPECT_EQ(hWndOPENGL, nullptr);
    EXPECT_EQ(Table_Feuilles[0]->calcul3d, nullptr);
    EXPECT_EQ(Nb_Facettes_3D, 0);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(rapports.empty());  // the solver's own report came first
    // The menu commands reach no view and do nothing.
    EXPECT_TRUE(Commande_Vue_3D(517));
    EXPECT_FALSE(Commande_Vue_3D(519));
}

TEST_F(Vue3D, KeysAndTheirBounds) {
    ASSERT_TRUE(Ouvre());
    EtatVue3D& e = Etat_Vue_3D;
    EXPECT_EQ(e.dilatation, 1.0f);
    EXPECT_EQ(e.angle_x, 20);
    EXPECT_EQ(e.camera_z, -160.0f);
    for (int i = 0; i < 260; ++i) Touche(VK_ADD);
    EXPECT_EQ(e.dilatation, 250.0f);
    const float hauteur = e.hauteur_axe;
    EXPECT_EQ(hauteur, 250.0f * e.plage.valeur_max_entiere);
    for (int i = 0; i < 300; ++i) Touche(i % 2 ? VK_SUBTRACT : VK_NEXT);
    EXPECT_EQ(e.dilatation, 1.0f);
    Touche(VK_PRIOR);
    Touche(VK_PRIOR);
    EXPECT_EQ(e.dilatation, 3.0f);
    // Esc: camera and stretch reset, the axes keep the height they had.
    const float h3 = e.hauteur_axe;
    Touche(VK_INSERT);
    Touche(VK_LEFT);
    Touche(VK_ESCAPE);
    EXPECT_EQ(e.dilatation, 1.0f);
    EXPECT_EQ(e.camera_z, -160.0f);
    EXPECT_EQ(e.angle_y, 0);
    EXPECT_EQ(e.hauteur_axe, h3);
    Touche(VK_RIGHT);
    EXPECT_EQ(e.angle_y, -5);
    Touche(VK_ESCAPE);
    for (int i = 0; i < 72; ++i) Touche(VK_LEFT);
    EXPECT_EQ(e.angle_y, 0);
    Touche(VK_DOWN);
    EXPECT_EQ(e.angle_x, 15);
    Touche(VK_DELETE);
    EXPECT_EQ(e.camera_z, -165.0f);
    // 'C' five times runs through the ramps back to 0.
    std::vector<int> rampes;
    for (int i = 0; i < 5; ++i) {
        Touche('C');
        rampes.push_back(e.num_palette);
    }
    EXPECT_EQ(rampes, (std::vector<int>{1, 2, 3, 4, 0}));
    // Menu commands arrive as keys.
    EXPECT_TRUE(Commande_Vue_3D(517));
    EXPECT_EQ(e.mode_facette, 1);
    EXPECT_TRUE(Commande_Vue_3D(516));
    EXPECT_EQ(e.mode_facette, 0);
    EXPECT_TRUE(Commande_Vue_3D(512));
    EXPECT_EQ(e.camera_z, -160.0f);
    // A hidden view takes no key.
    ShowWindow(hWndOPENGL, SW_HIDE);
    Touche(VK_ADD);
    Touche(GL_AFFICHAGE_FACETTE);
    EXPECT_EQ(e.dilatation, 1.0f);
    EXPECT_EQ(e.mode_facette, 0);
}

TEST_F(Vue3D, MouseDragClicksAndFullScreen) {
    ASSERT_TRUE(Ouvre());
    EtatVue3D& e = Etat_Vue_3D;
    auto glisse = [&](int x, int y) {
        SendMessageA(hWndOPENGL, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(x, y));
    };
    glisse(10, 0);  // 10 pixels: nothing
    EXPECT_EQ(e.camera_x, -7.5f);
    EXPECT_EQ(e.souris_ref.x, 0);
    glisse(11, 0);  // 11: one step, the new reference
    EXPECT_EQ(e.camera_x, 12.5f);
    EXPECT_EQ(e.souris_ref.x, 11);
    glisse(0, 0);
    EXPECT_EQ(e.camera_x, -7.5f);
    glisse(0, 11);  // downwards on the screen
    EXPECT_EQ(e.camera_y, -22.5f);
    // A button held, or another key with Shift: no drag.
    SendMessageA(hWndOPENGL, WM_MOUSEMOVE, MK_SHIFT | MK_LBUTTON, MAKELPARAM(200, 200));
    EXPECT_EQ(e.camera_x, -7.5f);
    // Shift-click moves; a click alone toggles mesh and facets.
    SendMessageA(hWndOPENGL, WM_LBUTTONUP, MK_SHIFT, 0);
    EXPECT_EQ(e.camera_x, -17.5f);
    EXPECT_EQ(e.mode_facette, 0);
    SendMessageA(hWndOPENGL, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(e.mode_facette, 1);
    // The sheet window's own move changes nothing; two right releases bring
    // the normal display back.
    Ancre_Vue_3D();
    EXPECT_FALSE(IsZoomed(hWndOPENGL));
    SendMessageA(hWndOPENGL, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(e.plein_ecran, 1);
    EXPECT_TRUE(IsZoomed(hWndOPENGL));
    SendMessageA(hWndOPENGL, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(e.plein_ecran, 0);
    EXPECT_FALSE(IsZoomed(hWndOPENGL));
}

TEST_F(Vue3D, UnitsAndLabelsOfTheVerticalAxis) {
    struct {
        int r;
        const char* unite;
        int etiquette;
    } cas[] = {{999, "nm)", 999},       {1000, "\xB5m)", 1},        {1500, "\xB5m)", 1},
               {999999, "\xB5m)", 999}, {1000000, "mm)", 1},        {2500000, "mm)", 2},
               {0, "nm)", 0},           {-1000000, "nm)", -1000000}};
    for (const auto& c : cas) {
        EXPECT_STREQ(Unite_Z(c.r), c.unite) << c.r;
        EXPECT_EQ(Etiquette_Z(c.r), c.etiquette) << c.r;
    }
}

TEST_F(Vue3D, TheSurfaceIsDrawnInColoursInsideItsOutline) {
    ASSERT_TRUE(Ouvre());
    Touche(GL_AFFICHAGE_FACETTE);
    for (int i = 0; i < 4; ++i) Touche('C');  // ramp 4, the widest colour map
    for (int i = 0; i < 3; ++i) Touche(VK_ADD);
    int l = 0, h = 0;
    const std::vector<unsigned char> avec = Image(l, h);
    ASSERT_EQ(l, 570);
    ASSERT_EQ(h, 380);
    Sauve_BMP(avec, l, h, "vue_3d.bmp");
    {
        const std::string d = Dossier_Capture("TV_CAPTURE_VUE_3D");
        if (!d.empty()) {
            Affiche_Scene();
            glFinish();
            Capture_Fenetre(hWndOPENGL, d + "\\vue_3d_fenetre.bmp");
        }
    }
    // Not one flat colour: many colours over the frame.
    std::set<unsigned> couleurs;
    for (size_t i = 0; i < avec.size(); i += 3) {
        couleurs.insert(avec[i] << 16 | avec[i + 1] << 8 | avec[i + 2]);
    }
    EXPECT_GT(couleurs.size(), 20u);
    // The facets alone: the difference with the same frame without them.
    const int32_t n = Nb_Facettes_3D;
    Nb_Facettes_3D = 0;
    int l2 = 0, h2 = 0;
    const std::vector<unsigned char> sans = Image(l2, h2);
    Nb_Facettes_3D = n;
    // Screen box of the outline at the lowest and highest values.
    const EtatVue3D& e = Etat_Vue_3D;
    glPushMatrix();
    glLoadIdentity();
    glScalef(0.25f, 0.25f, 0.25f);
    glTranslatef(e.camera_x, e.camera_y, e.camera_z);
    Applique_Rotation();
    glTranslatef(-e.taille_grille_x / 2, 0, -e.taille_grille_z / 2);
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    glPopMatrix();
    double vmin = 1e9, vmax = -1e9;
    for (int t = 0; t < n; ++t) {
        for (const FacetSommet& s : Facettes_3D[t].sommet) {
            vmin = std::min(vmin, s.valeur);
            vmax = std::max(vmax, s.valeur);
        }
    }
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (int c = 0; c < 4; ++c) {
        for (double v : {vmin, vmax}) {
            const double p[4] = {Donnees_Calcul3D->contour[c][0], e.dilatation * v,
                                 Donnees_Calcul3D->contour[c][1], 1.0};
            double m[4], q[4];
            for (int i = 0; i < 4; ++i) {
                m[i] = mv[i] * p[0] + mv[4 + i] * p[1] + mv[8 + i] * p[2] + mv[12 + i] * p[3];
            }
            for (int i = 0; i < 4; ++i) {
                q[i] = pr[i] * m[0] + pr[4 + i] * m[1] + pr[8 + i] * m[2] + pr[12 + i] * m[3];
            }
            const double sx = vp[0] + (q[0] / q[3] + 1) * vp[2] / 2;
            const double sy = vp[1] + (q[1] / q[3] + 1) * vp[3] / 2;
            x0 = std::min(x0, sx);
            x1 = std::max(x1, sx);
            y0 = std::min(y0, sy);
            y1 = std::max(y1, sy);
        }
    }
    int differents = 0, dehors = 0;
    std::set<unsigned> couleurs_facettes;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l; ++x) {
            const size_t i = (static_cast<size_t>(y) * l + x) * 3;
            if (avec[i] == sans[i] && avec[i + 1] == sans[i + 1] && avec[i + 2] == sans[i + 2])
                continue;
            ++differents;
            couleurs_facettes.insert(avec[i] << 16 | avec[i + 1] << 8 | avec[i + 2]);
            if (x < x0 - 2 || x > x1 + 2 || y < y0 - 2 || y > y1 + 2) ++dehors;
        }
    }
    EXPECT_GT(differents, 5000);  // a surface, not a few lines
    EXPECT_EQ(dehors, 0);
    EXPECT_GT(couleurs_facettes.size(), 10u);  // coloured by value
    // For the eye: the operator's usual picture, unstretched, from higher up.
    const std::string d = Dossier_Capture("TV_CAPTURE_VUE_3D");
    if (!d.empty()) {
        Touche(VK_ESCAPE);
        Touche(VK_SUBTRACT);
        for (int i = 0; i < 3; ++i) Touche(VK_UP);
        Touche(VK_RIGHT);
        Touche(GL_RECALCULE);
        glFinish();
        Capture_Fenetre(hWndOPENGL, d + "\\vue_3d_operateur.bmp");
    }
}

TEST_F(Vue3D, EachAcquisitionRecolours) {
    ASSERT_TRUE(Ouvre());
    // A new solve with larger values, as the per-cycle processing does.
    for (int k = 0; k < Donnees_Calcul3D->nb_points; ++k) Valeurs_Calcul3D[k] *= 40.0f;
    ASSERT_EQ(
        Table_Feuilles[0]->calcul3d->Resolution(Valeurs_Calcul3D, &Facettes_3D, &Nb_Facettes_3D),
        0);
    BilanCycle bilan;
    bilan.vue_3d_a_recalculer = false;
    Rafraichit_Vue_3D(bilan);
    EXPECT_LT(Etat_Vue_3D.plage.valeur_max_entiere, 100);
    bilan.vue_3d_a_recalculer = true;
    Rafraichit_Vue_3D(bilan);
    EXPECT_GE(Etat_Vue_3D.plage.valeur_max_entiere, 18 * 40 - 1);
    EXPECT_GE(Etat_Vue_3D.plage_dilatee, 28.0 * 40 - 1);  // the plate may swing beyond the data
    // The colour map follows the new range (ramp 0: green over n + 1).
    EXPECT_FLOAT_EQ(Etat_Vue_3D.palette[100][1],
                    100.0f / (static_cast<int>(Etat_Vue_3D.plage_dilatee) + 1));
}

TEST_F(Vue3D, ColoursOutsideTheMapAreHeldAndLoggedOnce) {
    ParamBlock* ancien = pParam;
    pParam = Cree_ParamBlock(nullptr);
    ASSERT_NE(pParam, nullptr);
    ASSERT_TRUE(Ouvre());
    Touche(GL_AFFICHAGE_FACETTE);
    Facettes_3D[0].sommet[0].valeur = 5000.0;  // index far above 256
    Facettes_3D[1].sommet[1].valeur = NAN;
    for (int i = 0; i < 5; ++i) Affiche_Scene();
    Touche(GL_RECALCULE);
    EXPECT_TRUE(boites.empty());
    const std::string log = dossier.lit("erreur.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    std::free(pParam);
    pParam = ancien;
}

// A window whose pixel format is already set to another format cannot take
// the view's: the box is shown and only the view is given up.
HHOOK crochet = nullptr;
LRESULT CALLBACK Crochet_Format(int code, WPARAM w, LPARAM l) {
    const CWPSTRUCT* m = reinterpret_cast<CWPSTRUCT*>(l);
    char classe[32] = "";
    if (code == HC_ACTION && m->message == WM_CREATE &&
        GetClassNameA(m->hwnd, classe, sizeof classe) &&
        std::strcmp(classe, "OPENGLWndClass") == 0) {
        HDC dc = GetDC(m->hwnd);
        PIXELFORMATDESCRIPTOR pfd{};
        const int n = DescribePixelFormat(dc, 1, sizeof pfd, &pfd);
        // A single-buffered format: not the one the view asks for.
        for (int i = 1; i <= n; ++i) {
            DescribePixelFormat(dc, i, sizeof pfd, &pfd);
            if ((pfd.dwFlags & PFD_SUPPORT_OPENGL) && (pfd.dwFlags & PFD_DRAW_TO_WINDOW) &&
                !(pfd.dwFlags & PFD_DOUBLEBUFFER) && SetPixelFormat(dc, i, &pfd)) {
                break;
            }
        }
        ReleaseDC(m->hwnd, dc);
    }
    return CallNextHookEx(crochet, code, w, l);
}

TEST_F(Vue3D, APixelFormatThatCannotBeSetClosesOnlyTheView) {
    crochet = SetWindowsHookExA(WH_CALLWNDPROC, Crochet_Format, nullptr, GetCurrentThreadId());
    ASSERT_NE(crochet, nullptr);
    const bool ok = Ouvre();
    UnhookWindowsHookEx(crochet);
    EXPECT_FALSE(ok);
    EXPECT_EQ(hWndOPENGL, nullptr);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0], "SetPixelFormat failed");
    EXPECT_TRUE(IsWindow(feuille));
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));  // the program goes on
    // The next build, on a window that takes the format, shows the view.
    EXPECT_TRUE(Prepare_3D(feuille, 0));
    EXPECT_NE(hWndOPENGL, nullptr);
}

}  // namespace
