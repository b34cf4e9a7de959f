// Replay of a recorded file through a surface sheet, with the 3-D view on the
// real window under Wine: each "  Pas à Pas" pressed by the mouse is a cycle
// of the displayed surface (solved again and drawn), and the view stays in
// front of the sheet window as it does live.  What is checked is the screen
// itself, as the operator sees it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/commandes_feuilles.h"
#include "core/boite_message.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "fem/calcul3d.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/vue_3d_construction.h"
#include "tests/sheets/fixture_feuilles.h"
#include "tests/support/capture.h"
#include "tests/support/classes_essai.h"
#include "tests/support/programme_essai.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"

namespace {

LRESULT CALLBACK Controleur_Essai(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && Commande_Feuilles(h, LOWORD(w), l)) return 0;
    return DefWindowProcA(h, m, w, l);
}

// Share of the screen over a window's client area that shows the 3-D view's
// background (clear colour 0, 0, 0.6): the view, not what may lie over it.
double Part_Fond_Vue(HWND fenetre) {
    RECT r;
    GetClientRect(fenetre, &r);
    POINT o = {0, 0};
    ClientToScreen(fenetre, &o);
    const int l = r.right, h = r.bottom;
    if (l <= 0 || h <= 0) return 0.0;
    HDC ecran = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(ecran);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = l;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(ecran, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ ancien = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, l, h, ecran, o.x, o.y, SRCCOPY);
    GdiFlush();
    const unsigned char* p = static_cast<const unsigned char*>(bits);
    long fond = 0;
    for (long i = 0; i < static_cast<long>(l) * h; ++i) {
        const unsigned char b = p[i * 4], g = p[i * 4 + 1], rouge = p[i * 4 + 2];
        if (rouge < 8 && g < 8 && b > 140 && b < 165) ++fond;
    }
    SelectObject(mem, ancien);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, ecran);
    return static_cast<double>(fond) / (static_cast<double>(l) * h);
}

// A press of the left button at the centre of `fenetre`, as the operator's.
void Clic_Souris(HWND fenetre) {
    RECT r;
    GetWindowRect(fenetre, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    const int lx = GetSystemMetrics(SM_CXSCREEN) - 1, ly = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT in[3] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = x * 65535 / lx;
        i.mi.dy = y * 65535 / ly;
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, in, sizeof(INPUT));
}

// A sheet line: offset, then one term on the serial `serie` or none.
std::string Ligne(int p, char axe, double offset, const char* serie) {
    char t[256];
    std::snprintf(t, sizeof t, "Point_%d_%c = %g;(+;%d;%s;1;);(+;0;0;0;);(+;0;0;0;);1;\n", p, axe,
                  offset, serie ? 1 : 0, serie ? serie : "0");
    return t;
}

constexpr int NB_POINTS = 8;
// The surface's points over 0..60 x 0..48.
constexpr double XY[NB_POINTS][2] = {{0, 0},   {30, 4},  {60, 0}, {56, 24},
                                     {60, 48}, {28, 44}, {0, 48}, {6, 22}};

class RelectureSurface : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes({{"FeuilleTraitementWndClass", FeuilleTraitementWndProc},
                            {"OPENGLWndClass", OPENGLWndProc},
                            {"ControleurRelecture3D", Controleur_Essai},
                            {"PointMesureVisuWndClass", Procedure_Attente}});
        ASSERT_TRUE(Alloue_Feuilles_Controleur());
    }
    void SetUp() override {
        Param_Feuilles(rep);
        ASSERT_NO_FATAL_FAILURE(Reseau_Niveaux(NB_POINTS));
        for (int s = 1; s <= NB_POINTS; ++s) Tab_Reseaux[1]->capteur[s].type = 1;
        Raz_Feuilles(false);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b.texte);
            return IDOK;
        });
        hWndTTY = CreateWindowA("ControleurRelecture3D", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, hInstAppli, nullptr);
    }
    void TearDown() override {
        if (hWndFeuilleTraitement && IsWindow(hWndFeuilleTraitement))
            DestroyWindow(hWndFeuilleTraitement);
        hWndFeuilleTraitement = nullptr;
        if (hWndTTY) DestroyWindow(hWndTTY);
        hWndTTY = nullptr;
        Pompe_Messages(100);
        Retire_Hook_Boite_Message();
        pParam->Mode_Simulation_Fichier = 0;
    }

    RepertoireTemp rep;
    std::vector<std::string> boites;
};

TEST_F(RelectureSurface, EachStepSolvesTheSurfaceAndTheViewStaysInFront) {
    // The surface sheet: a reference plane through points 1, 3 and 5, shown
    // as a 3-D surface.
    std::string feuille =
        "[DATE_TRAITEMENT]\nDATE = 01/12/2026\nHEURE = 08:00:00\n[POINTS_DE_MESURE]\n"
        "NB_POINTS = " + std::to_string(NB_POINTS) + "\n";
    for (int p = 1; p <= NB_POINTS; ++p) {
        char serie[16];
        std::snprintf(serie, sizeof serie, "SN%02d", p);
        feuille += Ligne(p, 'X', XY[p - 1][0], nullptr) + Ligne(p, 'Y', XY[p - 1][1], nullptr) +
                   Ligne(p, 'Z', 0.0, serie);
    }
    feuille +=
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 5\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
        "POINT_A = 1\nPOINT_B = 3\nPOINT_C = 5\n[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 4\n"
        "COULEUR_GRAPHIQUE = 3\n[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";
    rep.ecrit("surface.fe", feuille);
    // A recorded day of three records whose levels move.
    std::string jour = "\t\t\tRESEAUX 1\t";
    for (int p = 1; p <= NB_POINTS; ++p) jour += "(mm)\t(RMS)\t";
    jour += "\nNUMERO\tDate \tHeure \t\t";
    for (int p = 1; p <= NB_POINTS; ++p) {
        char t[64];
        std::snprintf(t, sizeof t, "D_HLS%02d\tE_D_HLS%02d\t", p, p);
        jour += t;
    }
    jour += "\n";
    for (int k = 0; k < 3; ++k) {
        jour += std::to_string(k + 1) + "\t05/03/2024\t14:0" + std::to_string(k) + ":00\t\t";
        for (int p = 1; p <= NB_POINTS; ++p) {
            char t[64];
            std::snprintf(t, sizeof t, "%g\t0.\t", (p % 2 ? 1.0 : -1.0) * (2.0 + 3.0 * k) * p);
            jour += t;
        }
        jour += "\n";
    }
    rep.ecrit("JOUR.TXT", jour);

    pParam->Mode_Simulation_Fichier = 1;
    pParam->AUTO = 1;
    pParam->NB_MODELES = 2;
    pParam->NB_FEUILLE = 1;
    std::snprintf(pParam->Nom_Feuille[1], sizeof pParam->Nom_Feuille[1], "surface.fe");
    hWndFeuilleTraitement = CreateWindowExA(
        0, "FeuilleTraitementWndClass", "Feuilles de traitement",
        WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, 20, 20, 850, 750,
        nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    const HWND fenetre = hWndFeuilleTraitement;
    Pompe_Messages(1500);  // the 3-D build the start-up load posted
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 1);
    ASSERT_NE(hWndOPENGL, nullptr) << (boites.empty() ? "" : boites.front());
    ASSERT_TRUE(IsWindowVisible(hWndOPENGL));

    Fichier_Relecture_Demarrage(rep.fichier("JOUR.TXT").c_str());
    SendMessageA(fenetre, WM_COMMAND, FT_LECTURE_FICHIER_SIMUL, 0);
    ASSERT_GT(pParam->Enregistrement_Simulation, 0);
    HWND pas = GetDlgItem(fenetre, FT_PAS_A_PAS);
    ASSERT_NE(pas, nullptr);
    for (int essai = 0; essai < 40 && GetActiveWindow() != fenetre; ++essai) {
        SetForegroundWindow(fenetre);
        SetActiveWindow(fenetre);
        Pompe_Messages(250);
    }
    ASSERT_EQ(GetActiveWindow(), fenetre);
    Pompe_Messages(500);
    EXPECT_GT(Part_Fond_Vue(hWndOPENGL), 0.5);

    std::vector<float> avant;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        for (int t = 0; t < Nb_Facettes_3D; ++t) avant.push_back(Facettes_3D[t].sommet[0].valeur);
        Clic_Souris(pas);
        Pompe_Messages(1500);
        // The record reached the sensors.
        EXPECT_DOUBLE_EQ(Tab_Reseaux[1]->capteur[2].valeur[1], -(2.0 + 3.0 * k) * 2);
        // The surface was solved again with the record's values...
        int changees = 0;
        for (int t = 0; t < Nb_Facettes_3D && t < static_cast<int>(avant.size()); ++t)
            if (Facettes_3D[t].sommet[0].valeur != avant[t]) ++changees;
        EXPECT_GT(changees, Nb_Facettes_3D / 2);
        avant.clear();
        // ... and the view shows it over the sheet window, not behind.
        EXPECT_GT(Part_Fond_Vue(hWndOPENGL), 0.5);
        const std::string dossier = Dossier_Capture("TV_CAPTURE_VUE_3D");
        if (!dossier.empty())
            Capture_Fenetre(fenetre, dossier + "\\relecture_pas_" + std::to_string(k) + ".bmp", false);
    }
    EXPECT_TRUE(boites.empty()) << boites.front();
}

}  // namespace
