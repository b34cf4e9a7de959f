// The sheet wizard driven for real under Wine: a new sheet built over the
// four pages (sensors, offsets, signs, points added and removed, natures,
// representation, reference), paged back and forth, saved through the file
// chooser, read back by the sheet reader, computed by the sheet window, and
// reopened for editing.  With TV_CAPTURE_FEUILLES set to a folder, each page
// is saved there as a BMP.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/commandes_feuilles.h"
#include "tests/support/capture.h"
#include "tests/support/classes_essai.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/porte.h"
#include "core/texte.h"
#include "core/trace.h"
#include "recording/choix_fichier.h"
#include "sheets/assistant_feuille.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/fichier_feuille.h"
#include "sheets/fichier_feuille_profil.h"
#include "tests/sheets/fixture_feuilles.h"
#include "tests/support/programme_essai.h"
#include "tests/support/repertoire_temp.h"

namespace {

LRESULT CALLBACK Controleur_Essai(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && Commande_Feuilles(h, LOWORD(w), l)) return 0;
    return DefWindowProcA(h, m, w, l);
}

constexpr int NB_CAPTEURS = 10;

class Assistant : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes({{"FeuilleTraitementWndClass", FeuilleTraitementWndProc},
                            {"ControleurAssistantEssai", Controleur_Essai},
                            {"PointMesureVisuWndClass", PointMesureVisuWndProc},
                            {"ChoixTraitementVisuWndClass", ChoixTraitementVisuWndProc},
                            {"OptionGraphiqueClass", OptionGraphiqueWndProc},
                            {"SelectionRefClass", SelectionRefWndProc}});
        ASSERT_TRUE(Alloue_Feuilles_Controleur());
    }

    void SetUp() override {
        Langue_Courante = LANGUE_FRANCAIS;
        Param_Feuilles(rep);
        // Level sensors (type 1) offer channels 1 and 2; type 7 has no filter.
        rep.ecrit("TRAITEMENT.INI", "[FILTRE_VOIE]\n1=2;1;2\n10=0\n");
        ASSERT_NO_FATAL_FAILURE(Reseau_Niveaux(NB_CAPTEURS));
        for (int s = 1; s <= NB_CAPTEURS; ++s) {
            SensorRecord& c = Tab_Reseaux[1]->capteur[s];
            c.type = s == NB_CAPTEURS ? 7 : 1;
            c.valeur[1] = 1.5 * s;
            c.valeur[2] = 100.0 + s;
        }
        Raz_Feuilles(true);
        boites.clear();
        questions.clear();
        reponse_question = IDYES;
        // A question (replace a file?) is kept apart, answered as the test says.
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            if ((b.type & MB_TYPEMASK) == MB_YESNO) {
                questions.push_back(b);
                return reponse_question;
            }
            boites.push_back(b);
            return IDOK;
        });
        hWndTTY = CreateWindowA("ControleurAssistantEssai", "", WS_OVERLAPPED, 0, 0, 10, 10,
                                nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(hWndTTY, nullptr);
        pParam->AUTO = 0;
        hWndFeuilleTraitement = CreateWindowExA(
            0, "FeuilleTraitementWndClass", "Feuilles de traitement",
            WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
            CW_USEDEFAULT, 850, 750, nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(hWndFeuilleTraitement, nullptr);
        fenetre = hWndFeuilleTraitement;
    }

    void TearDown() override {
        for (HWND* h : {&hWndPointMesureVisu, &hWndChoixTraitementVisu, &hWndOptionGraphique,
                        &hWndSelectionRef, &hWndFeuilleTraitement, &hWndTTY}) {
            if (*h && IsWindow(*h)) DestroyWindow(*h);
            *h = nullptr;
        }
        Retire_Hook_Boite_Message();
        Retire_Hook_Choix_Fichier();
    }

    void Choisira(const std::string& nom) { Choisira_Dans(rep, nom); }

    static HWND C(HWND page, int id) { return GetDlgItem(page, id); }
    // What the operator's hand sends.
    static LRESULT Operateur(HWND h, UINT m, WPARAM w, LPARAM l) {
        ActionOperateur operateur;
        return SendMessageA(h, m, w, l);
    }
    static void Clic(HWND page, int id) {
        Operateur(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(C(page, id)));
    }
    // The operator picks `texte` in list `id`.
    static void Liste(HWND page, int id, const char* texte) {
        HWND l = C(page, id);
        ASSERT_NE(l, nullptr) << id;
        ASSERT_NE(SendMessageA(l, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(texte)),
                  CB_ERR)
            << id << " " << texte;
        Operateur(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(l));
    }
    static std::string Texte(HWND page, int id) {
        char t[256] = {};
        GetWindowTextA(C(page, id), t, sizeof t);
        return t;
    }
    static void Tape(HWND page, int id, const char* texte) { SetWindowTextA(C(page, id), texte); }
    static bool Actif(HWND page, int id) { return C(page, id) && IsWindowEnabled(C(page, id)); }
    static bool Coche(HWND page, int id) {
        return SendMessageA(C(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // The step bar at the right of a field.
    static HWND Barre(HWND page, int id_champ) {
        RECT r;
        GetWindowRect(C(page, id_champ), &r);
        POINT p = {r.right + 5, r.top + 5};
        ScreenToClient(page, &p);
        return ChildWindowFromPoint(page, p);
    }
    static void Pas(HWND page, int id_champ, int requete) {
        Operateur(page, WM_VSCROLL, requete, reinterpret_cast<LPARAM>(Barre(page, id_champ)));
    }
    static int Barres(HWND page) {
        int n = 0;
        EnumChildWindows(
            page,
            [](HWND c, LPARAM l) -> BOOL {
                char classe[32] = {};
                GetClassNameA(c, classe, sizeof classe);
                if (_stricmp(classe, "ScrollBar") == 0) ++*reinterpret_cast<int*>(l);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&n));
        return n;
    }
    static HWND Ascenseur_Points(HWND page) {
        POINT p = {905, 200};
        HWND c = ChildWindowFromPoint(page, p);
        return c == page ? nullptr : c;
    }
    static SheetRecord& F() { return *Table_Feuilles[Feuille_Courante]; }

    void Capture(HWND h, const char* nom) {
        const std::string dossier = Dossier_Capture("TV_CAPTURE_FEUILLES");
        if (dossier.empty()) return;
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        Capture_Fenetre(h, dossier + "\\" + nom + ".bmp", false);
    }

    // Page 1 of a new sheet, with a sensor on Z for each of the two points.
    void Nouvelle_Deux_Points(HWND& p1) {
        Operateur(fenetre, WM_COMMAND, FT_NOUVELLE_FEUILLE, 0);
        p1 = hWndPointMesureVisu;
        ASSERT_NE(p1, nullptr);
        ASSERT_NO_FATAL_FAILURE(Liste(p1, 606, "HLS01"));
        ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "HLS02"));
    }

    // Page 2 of a new sheet of three points on Z at X 0, 10 and 20, its
    // reference line chosen through points 1 and 3 on X: "SUIVANT >>" on.
    void Ligne_Trois_Points(HWND& p2) {
        HWND p1 = nullptr;
        ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p1));
        Tape(p1, 511, "10");
        Clic(p1, 300);
        ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "HLS03"));
        Tape(p1, 511, "20");
        Clic(p1, 320);
        p2 = hWndChoixTraitementVisu;
        ASSERT_NE(p2, nullptr);
        Clic(p2, 608);
        ASSERT_NO_FATAL_FAILURE(Liste(p2, 101, " Z "));
        ASSERT_NO_FATAL_FAILURE(Liste(p2, 102, " X "));
        ASSERT_NO_FATAL_FAILURE(Liste(p2, 108, "1"));
        ASSERT_NO_FATAL_FAILURE(Liste(p2, 109, "3"));
        ASSERT_TRUE(Actif(p2, 201));
    }

    // Through the pages of the sheet being copied, up to page `page`.
    static void Jusqu_A_Page(int page) {
        if (page > 1) Clic(hWndPointMesureVisu, 320);
        if (page > 2) Clic(hWndChoixTraitementVisu, 201);
        if (page > 3) Clic(hWndOptionGraphique, 201);
    }
    // The sheet file `nom` of the test's folder as the next start reads it;
    // null, told, when it is refused.
    std::unique_ptr<SheetRecord> Relue(const std::string& nom) const {
        auto lue = std::make_unique<SheetRecord>();
        Initialise_Feuille(*lue);
        const std::string chemin = rep.fichier(nom);
        const LectureFeuille lecture =
            Lit_Fichier_Feuille(*lue, Lecteur_Profil(chemin), VarianteLecture::Demarrage, Capteurs_Partages(), chemin);
        EXPECT_TRUE(lecture.acceptee) << nom << " " << lecture.cle;
        return lecture.acceptee ? std::move(lue) : nullptr;
    }
    // Opens `nom` of the test's folder with "Ouvrir feuille...".
    void Ouvre_Feuille(const std::string& nom) {
        Choisira(nom);
        Operateur(fenetre, WM_COMMAND, FT_OUVRIR_FEUILLE, 0);
        ASSERT_TRUE(boites.empty()) << boites[0].texte;
    }

    RepertoireTemp rep;
    HWND fenetre = nullptr;
    std::vector<BoiteMessageVue> boites;
    std::vector<BoiteMessageVue> questions;
    int reponse_question = IDYES;
};

// A sheet file as the wizard writes it: two points, the first with an offset
// on X and Y, relative to point 1, a point cloud with its 2-D thresholds.
const std::string FEUILLE_ECRITE =
    "[DATE_TRAITEMENT]\nDATE = 14/12/2026\nHEURE = 12:00:00\n[POINTS_DE_MESURE]\nNB_POINTS = 2\n"
    "Point_1_X = 1234.5678;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_1_Y = -1.2345678e-002;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_1_Z = 0.;(+;1;SN01;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_X = 10.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_Z = 0.;(-;1;SN02;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "[TRAITEMENT]\nNATURE_TRAITEMENT = 2\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\nPOINT_REF = 1\n"
    "SEUIL_SAUVEGARDE = 0.75\n"
    "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 1\nCOULEUR_GRAPHIQUE = 1\nSEUIL_BAS = -0.12345678\nSEUIL_HAUT = 2.5\n"
    "[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";

TEST_F(Assistant, NewSheetThroughFourPagesSavedReadBackComputedAndReopened) {
    Operateur(fenetre, WM_COMMAND, FT_NOUVELLE_FEUILLE, 0);
    HWND p1 = hWndPointMesureVisu;
    ASSERT_NE(p1, nullptr);
    const int slot = Feuille_Courante;
    // A new sheet: two points, "aucun" everywhere, the point buttons off.
    EXPECT_EQ(F().NB_POINTS, 2);
    for (int i : {0, 4, 8, 10, 18}) EXPECT_EQ(Texte(p1, 600 + i), "aucun");
    for (int b : {300, 310, 320, 340}) EXPECT_FALSE(Actif(p1, b)) << b;
    EXPECT_TRUE(Actif(p1, 330));
    EXPECT_EQ(Barres(p1), 6);
    EXPECT_FALSE(Actif(p1, 806));
    Capture(p1, "assistant_page1_vide");

    // Point 1 on Z: HLS01, channels 1 and 2 offered, the first taken.
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 606, "HLS01"));
    EXPECT_TRUE(Actif(p1, 806));
    EXPECT_EQ(SendMessageA(C(p1, 806), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(F().points[1].axes[2].termes[1].voie, 1);
    EXPECT_STREQ(F().points[1].axes[2].termes[1].nom_capteur, "SN01");
    EXPECT_FALSE(Actif(p1, 320));
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 806, "2"));
    EXPECT_EQ(F().points[1].axes[2].termes[1].voie, 2);
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 806, "1"));
    // A sensor whose type has no filter: no channel offered.
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 607, "HLS10"));
    EXPECT_EQ(SendMessageA(C(p1, 807), CB_GETCOUNT, 0, 0), 0);
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 607, "aucun"));
    EXPECT_EQ(F().points[1].nb_termes, 1);
    // Point 2: HLS02 with a minus sign: both buttons come on.
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "HLS02"));
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 716, "-"));
    EXPECT_EQ(F().points[2].axes[2].termes[1].signe, -1);
    for (int b : {300, 310, 320}) EXPECT_TRUE(Actif(p1, b)) << b;
    EXPECT_FALSE(Actif(p1, 340));
    // An installation coordinate keeps every digit, also after a step.
    Tape(p1, 501, "1234.5678");
    EXPECT_DOUBLE_EQ(F().points[1].axes[0].offset_axe, 1234.5678);
    Pas(p1, 501, SB_LINEUP);
    EXPECT_DOUBLE_EQ(F().points[1].axes[0].offset_axe, 1235.0678);
    EXPECT_EQ(Texte(p1, 501), "1235.0678");
    Tape(p1, 512, "-20.25");
    EXPECT_DOUBLE_EQ(F().points[2].axes[1].offset_axe, -20.25);

    // A third point: scroll bar, delete enabled, new and copy off until used.
    Clic(p1, 300);
    EXPECT_EQ(F().NB_POINTS, 3);
    EXPECT_EQ(Barres(p1), 7);
    EXPECT_NE(Ascenseur_Points(p1), nullptr);
    EXPECT_TRUE(Actif(p1, 340));
    EXPECT_FALSE(Actif(p1, 300));
    EXPECT_FALSE(Actif(p1, 310));
    EXPECT_EQ(Texte(p1, 616), "aucun");  // the new lower point is point 3
    EXPECT_EQ(Texte(p1, 606), "HLS02");  // point 2 is now the upper one
    EXPECT_EQ(Texte(p1, 706), "-");
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "HLS03"));
    Tape(p1, 511, "30");                // the line's points apart on X
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 841 + 3, "4"));            // object of point 3 (its Y row)
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 610, "HLS04"));            // point 3 on X too
    EXPECT_EQ(F().points[3].objet, 1);  // X row's list: object of the chosen row
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 843, "4"));
    EXPECT_EQ(F().points[3].objet, 4);
    EXPECT_TRUE(Actif(p1, 320));
    // Paging up shows points 1 and 2 with their values.
    Operateur(p1, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(Ascenseur_Points(p1)));
    EXPECT_EQ(Texte(p1, 501), "1235.0678");
    EXPECT_EQ(Texte(p1, 606), "HLS01");
    EXPECT_EQ(Texte(p1, 716), "-");
    Operateur(p1, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(Ascenseur_Points(p1)));
    EXPECT_EQ(Texte(p1, 606), "HLS01");
    Capture(p1, "assistant_page1");

    // Page 2: three points on Z offer the planes, the window is 457 high.
    Clic(p1, 320);
    EXPECT_EQ(hWndPointMesureVisu, nullptr);
    HWND p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(F().NB_POINTS, 3);
    EXPECT_EQ(Nb_Points_Par_Axe[2], 3);
    EXPECT_EQ(Nb_Points_Par_Axe[0], 1);
    RECT r;
    GetWindowRect(p2, &r);
    EXPECT_EQ(r.bottom - r.top, 457);
    EXPECT_NE(C(p2, 605), nullptr);
    EXPECT_FALSE(Actif(p2, 201));
    EXPECT_FALSE(Actif(p2, 101));
    // A plane needs three distinct points; it is offered on Z only.
    Clic(p2, 605);
    EXPECT_EQ(SendMessageA(C(p2, 101), CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Texte(p2, 101), " Z ");
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 105, "3"));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 106, "3"));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 107, "1"));
    EXPECT_FALSE(Actif(p2, 201));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 106, "2"));
    EXPECT_TRUE(Actif(p2, 201));
    // The reference line: its two points must differ.
    Clic(p2, 608);
    EXPECT_EQ(C(p2, 105), nullptr);
    EXPECT_FALSE(Actif(p2, 201));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 101, " Z "));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 102, " X "));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 108, "2"));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 109, "2"));
    EXPECT_FALSE(Actif(p2, 201));
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 109, "3"));
    EXPECT_TRUE(Actif(p2, 201));
    EXPECT_EQ(F().AXE_CALCUL, 2);
    EXPECT_EQ(F().AXE_AFFICH_INSTALL, 0);
    Capture(p2, "assistant_page2");
    Clic(p2, 201);
    HWND p3 = hWndOptionGraphique;
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(F().NATURE_TRAITEMENT, NATURE_DROITE_REFERENCE);
    // Back to page 2 and to page 1: the choices are shown again.
    Clic(p3, 202);
    p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    EXPECT_TRUE(Coche(p2, 608));
    EXPECT_EQ(Texte(p2, 108), "2");
    EXPECT_EQ(Texte(p2, 109), "3");
    EXPECT_TRUE(Actif(p2, 201));
    Clic(p2, 202);
    p1 = hWndPointMesureVisu;
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(Texte(p1, 501), "1235.0678");
    EXPECT_EQ(Texte(p1, 606), "HLS01");
    EXPECT_EQ(Texte(p1, 616), "HLS02");
    EXPECT_EQ(Texte(p1, 512), "-20.25");
    EXPECT_TRUE(Actif(p1, 320));
    Clic(p1, 320);
    Clic(hWndChoixTraitementVisu, 201);
    p3 = hWndOptionGraphique;
    ASSERT_NE(p3, nullptr);

    // Page 3: the point cloud first; the slab needs a right angle in X, Y.
    EXPECT_TRUE(Coche(p3, 101));
    EXPECT_TRUE(Actif(p3, 201));
    EXPECT_EQ(F().TYPE_GRAPHIQUE, 1);
    Clic(p3, 102);
    EXPECT_FALSE(Actif(p3, 201));
    Tape(p3, 122, "9");  // vertex 2, X
    Pas(p3, 122, SB_LINEUP);
    EXPECT_DOUBLE_EQ(F().POINT_1[1][0], 10.0);
    Tape(p3, 125, "4");  // vertex 3, Y
    Pas(p3, 125, SB_LINEUP);
    EXPECT_TRUE(Actif(p3, 201));  // (0,0) (10,0) (0,5)
    Tape(p3, 124, "3");
    Pas(p3, 124, SB_LINEUP);
    EXPECT_FALSE(Actif(p3, 201));  // (0,0) (10,0) (4,5)
    Tape(p3, 124, "6");
    Pas(p3, 124, SB_LINEDOWN);
    EXPECT_TRUE(Actif(p3, 201));  // right angle at the third vertex
    Capture(p3, "assistant_page3_dalle");
    Clic(p3, 103);
    EXPECT_FALSE(Actif(p3, 201));
    Tape(p3, 132, "0.3");
    Pas(p3, 132, SB_LINEDOWN);
    EXPECT_EQ(F().RAYON, 0.0);
    Clic(p3, 101);
    Tape(p3, 110, "-2.5");
    Tape(p3, 111, "3.5");
    ASSERT_NO_FATAL_FAILURE(Liste(p3, 106, "Vert"));
    Capture(p3, "assistant_page3");
    Clic(p3, 201);
    EXPECT_EQ(F().SEUIL_BAS, -2.5);
    EXPECT_EQ(F().SEUIL_HAUT, 3.5);
    EXPECT_EQ(F().POINT_1[1][0], 0.0);  // the slab is not kept with a cloud
    EXPECT_EQ(F().couleur, 0x00C000u);

    // Page 4: raw measurement; a cancelled chooser changes nothing.
    HWND p4 = hWndSelectionRef;
    ASSERT_NE(p4, nullptr);
    EXPECT_TRUE(Coche(p4, 302));
    EXPECT_TRUE(Actif(p4, 301));
    Capture(p4, "assistant_page4");
    std::snprintf(F().DATE, sizeof F().DATE, "01/01/2000");
    rep.ecrit("ligne.fe", "ancienne");
    Choisira("");
    Clic(p4, 201);
    EXPECT_EQ(hWndSelectionRef, p4);
    EXPECT_STREQ(F().DATE, "01/01/2000");
    EXPECT_EQ(F().active, 0);
    EXPECT_EQ(rep.lit("ligne.fe"), "ancienne");
    // A disk that fills up during the save: the older file stays whole, the
    // operator is told by a box naming it, the page stays for another try.
    for (long long place : {0LL, 100LL}) {
        Choisira("ligne.fe");
        Simule_Disque_Plein(place);
        Clic(p4, 201);
        Simule_Disque_Plein(-1);
        EXPECT_EQ(hWndSelectionRef, p4);
        EXPECT_EQ(F().active, 0);
        EXPECT_STREQ(F().DATE, "01/01/2000");
        EXPECT_EQ(rep.lit("ligne.fe"), "ancienne");
        EXPECT_FALSE(rep.existe("ligne.fe.tmp"));
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].titre, TITRE_ERREUR_FEUILLE);
        EXPECT_TRUE(boites[0].bloquante);
        EXPECT_EQ(boites[0].texte.rfind(rep.fichier("ligne.fe"), 0), 0u) << boites[0].texte;
        const std::string modele = Texte_Programme(MSG_REECRITURE_IMPOSSIBLE);
        const std::string fin = modele.substr(modele.find("{texte}") + 7);  // "...left as it was."
        EXPECT_EQ(boites[0].texte.substr(boites[0].texte.size() - fin.size()), fin) << boites[0].texte;
        boites.clear();
    }
    // Saved over the older file, once the operator said to replace it.
    questions.clear();
    Choisira("ligne.fe");
    Clic(p4, 201);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(boites.empty()) << (boites.empty() ? std::string() : boites.front().texte);
    EXPECT_EQ(hWndSelectionRef, nullptr);
    EXPECT_EQ(F().active, 1);
    EXPECT_STREQ(F().DATE, "14/12/2026");
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 1);
    EXPECT_EQ(Feuille_Affichee, slot);
    EXPECT_FALSE(rep.existe("ligne.fe.tmp"));
    const HWND liste = Etat_Feuilles(fenetre)->hWndListeFeuilles;
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(SendMessageA(liste, CB_GETCOUNT, 0, 0), 1);
    char nom[128] = {};
    SendMessageA(liste, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(nom));
    EXPECT_STREQ(nom, "ligne.fe");
    // In front, but not kept above everything: a window the program opens
    // afterwards (a box, a notice) comes over it.
    EXPECT_FALSE(GetWindowLongA(fenetre, GWL_EXSTYLE) & WS_EX_TOPMOST);
    HWND apres = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    SetWindowPos(apres, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    bool dessous = false;
    for (HWND w = GetWindow(apres, GW_HWNDNEXT); w && !dessous; w = GetWindow(w, GW_HWNDNEXT))
        dessous = w == fenetre;
    EXPECT_TRUE(dessous);
    DestroyWindow(apres);
    EXPECT_TRUE(GetMenuState(GetMenu(fenetre), FT_RAZ_REFERENCE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(GetMenu(fenetre), FT_FERMER_FEUILLE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(F().points[3].traitement, nullptr);

    // The sheet reader takes the file back with what was entered.
    auto lue = std::make_unique<SheetRecord>();
    Initialise_Feuille(*lue);
    const std::string chemin = rep.fichier("ligne.fe");
    const LectureFeuille lecture =
        Lit_Fichier_Feuille(*lue, Lecteur_Profil(chemin), VarianteLecture::Ouverture,
                            Capteurs_Partages(), chemin);
    ASSERT_TRUE(lecture.acceptee) << lecture.cle;
    EXPECT_EQ(lue->NB_POINTS, 3);
    EXPECT_DOUBLE_EQ(lue->points[1].axes[0].offset_axe, 1235.0678);
    EXPECT_DOUBLE_EQ(lue->points[2].axes[1].offset_axe, -20.25);
    EXPECT_EQ(lue->points[1].axes[2].termes[1].capteur, 1);
    EXPECT_EQ(lue->points[2].axes[2].termes[1].signe, -1);
    EXPECT_EQ(lue->points[3].axes[0].termes[1].capteur, 4);
    EXPECT_EQ(lue->points[3].objet, 4);
    EXPECT_EQ(lue->NATURE_TRAITEMENT, NATURE_DROITE_REFERENCE);
    EXPECT_EQ(lue->POINT_REF_1, 2);
    EXPECT_EQ(lue->POINT_REF_2, 3);
    EXPECT_EQ(lue->AXE_CALCUL, 2);
    EXPECT_EQ(lue->REF_TRAITEMENT, 0);
    EXPECT_EQ(lue->TYPE_GRAPHIQUE, 1);
    EXPECT_EQ(lue->couleur, 0x00C000u);
    EXPECT_STREQ(lue->DATE, "14/12/2026");

    // The sheet window computes it at the next cycle.
    SendMessageA(fenetre, WM_COMMAND, FT_CYCLE_ACQUISITION, 0);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(std::isfinite(F().resultats[p])) << p;
    Capture(fenetre, "assistant_feuille_sauvee");

    // Editing it: the copy opens page 1 on its values.
    Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
    p1 = hWndPointMesureVisu;
    ASSERT_NE(p1, nullptr);
    EXPECT_NE(Feuille_Courante, slot);
    EXPECT_EQ(Texte(p1, 501), "1235.0678");
    EXPECT_EQ(Texte(p1, 606), "HLS01");
    EXPECT_EQ(Texte(p1, 616), "HLS02");
    EXPECT_EQ(Texte(p1, 716), "-");
    EXPECT_NE(Ascenseur_Points(p1), nullptr);
    EXPECT_TRUE(Actif(p1, 320));
    Clic(p1, 320);
    p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    EXPECT_TRUE(Coche(p2, 608));
    EXPECT_TRUE(Actif(p2, 201));
    Clic(p2, 203);
    EXPECT_EQ(hWndChoixTraitementVisu, nullptr);
    EXPECT_EQ(F().NB_POINTS, 0);  // the copy's slot is reset
    EXPECT_EQ(Table_Feuilles[slot]->active, 1);
}

// The wizard's fields typed as an operator may type them, then the sheet
// saved and read back by the sheet reader as the next start reads it: a field
// either refuses its text when the page moves on (the page stays, the field
// shows its value again, named with the bounds of its key in the sheet file)
// or the file reads back the value taken.  An offset that only begins with a
// number ("1,5") is never taken as that number, not even while it is typed,
// and one beyond a billion, for which the reader would refuse the whole
// sheet, is refused here.
TEST_F(Assistant, TypedOffsetsAndThresholdsAreRefusedOrReadBackEqual) {
    HWND p1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p1));
    const struct {
        const char* texte;
        bool pris;
        double valeur;
    } offsets[] = {{"-1", true, -1.0},  {"2e9", false, 0},  {"1e300", false, 0}, {"1,5", false, 0},
                   {"5 mm", false, 0},  {"", false, 0},     {"5 ; mm", false, 0}, {"-", false, 0},
                   {"1234.567891", true, 1234.567891},      {"651234.5678", true, 651234.5678},
                   {"12.5", true, 12.5}};
    for (const auto& c : offsets) {
        SCOPED_TRACE(std::string("POINT_1_X \"") + c.texte + "\"");
        boites.clear();
        const double avant = F().points[1].axes[0].offset_axe;
        const std::string montre = Texte(p1, 501);
        Tape(p1, 501, c.texte);
        if (!c.pris) EXPECT_EQ(F().points[1].axes[0].offset_axe, avant) << "taken while typed";
        // The page moves on: the bar of the field below is used.
        Pas(p1, 502, SB_THUMBPOSITION);
        if (c.pris) {
            EXPECT_TRUE(boites.empty()) << boites[0].texte;
            EXPECT_EQ(F().points[1].axes[0].offset_axe, c.valeur);
        } else {
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_NE(boites[0].texte.find("POINT_1_X [-1e+009 ; 1e+009]"), std::string::npos) << boites[0].texte;
            EXPECT_EQ(Texte(p1, 501), montre);
            EXPECT_EQ(F().points[1].axes[0].offset_axe, avant);
        }
    }
    // A step past the bounds is refused too, here on the computation axis,
    // whose offset at the bound plus a reading is an initial value past it.
    Tape(p1, 503, "1e9");
    boites.clear();
    Pas(p1, 503, SB_LINEUP);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(F().points[1].axes[2].offset_axe, 1e9);
    // "SUIVANT" with a refused field stays on the page.
    Tape(p1, 512, "-20,25");
    boites.clear();
    Clic(p1, 320);
    EXPECT_EQ(hWndPointMesureVisu, p1);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].texte.find("POINT_2_Y"), std::string::npos) << boites[0].texte;
    EXPECT_EQ(Texte(p1, 512), "0.0");
    Tape(p1, 512, "-20.25");
    boites.clear();
    Clic(p1, 320);
    ASSERT_TRUE(boites.empty()) << boites[0].texte;
    HWND p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    Clic(p2, 601);
    Clic(p2, 201);
    HWND p3 = hWndOptionGraphique;
    ASSERT_NE(p3, nullptr);
    // The 2-D thresholds of the point cloud, read at "SUIVANT".
    Tape(p3, 110, "-2e9");
    Tape(p3, 111, "3,5");
    boites.clear();
    Clic(p3, 201);
    EXPECT_EQ(hWndOptionGraphique, p3);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].texte.find("SEUIL_BAS [-1e+009 ; 1e+009] SEUIL_HAUT [-1e+009 ; 1e+009]"), std::string::npos)
        << boites[0].texte;
    EXPECT_EQ(Texte(p3, 110), "0.0");
    Tape(p3, 110, "-2.5");
    Tape(p3, 111, "1e9");
    boites.clear();
    Clic(p3, 201);
    ASSERT_TRUE(boites.empty()) << boites[0].texte;
    HWND p4 = hWndSelectionRef;
    ASSERT_NE(p4, nullptr);
    Choisira("saisies.fe");
    Clic(p4, 201);
    ASSERT_EQ(F().active, 1);

    // The next start's reading of the file: every value as taken.
    const auto lue = Relue("saisies.fe");
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(lue->points[1].axes[0].offset_axe, F().points[1].axes[0].offset_axe);
    EXPECT_EQ(lue->points[1].axes[0].offset_axe, 12.5);
    EXPECT_EQ(lue->points[1].axes[2].offset_axe, 1e9);
    EXPECT_EQ(lue->points[2].axes[1].offset_axe, -20.25);
    EXPECT_EQ(lue->SEUIL_BAS, -2.5);
    EXPECT_EQ(lue->SEUIL_HAUT, 1e9);
    EXPECT_EQ(F().PREMIERE_VALEUR[1], 1e9 + 1.5);
    EXPECT_EQ(lue->PREMIERE_VALEUR[1], F().PREMIERE_VALEUR[1]);
}

// An offset at its bound on the computation axis plus a reading is an
// initial value past that bound: the wizard's save and the reset of the
// reference write it, and the next start's reading of the file takes the
// sheet back with the value in use, on each axis and either side.
TEST_F(Assistant, InitialValuesPastTheOffsetsBoundAreReadBackAfterSaveAndReset) {
    constexpr const char* AXES[3] = {" X ", " Y ", " Z "};
    const struct {
        int axe;
        const char* offset;
        const char* signe;
    } cas[] = {{0, "1e9", "+"}, {1, "1e9", "+"}, {2, "1e9", "+"},
               {0, "-1e9", "-"}, {1, "-1e9", "-"}, {2, "-1e9", "-"}};
    SensorRecord& capteur = Tab_Reseaux[1]->capteur[1];
    for (const auto& k : cas) {
        const std::string nom = std::string("borne_") + AXES[k.axe][1] + k.signe + ".fe";
        SCOPED_TRACE(nom);
        const double offset = k.signe[0] == '-' ? -1e9 : 1e9;
        const double signe = k.signe[0] == '-' ? -1.0 : 1.0;
        capteur.valeur[1] = 1.5;
        Operateur(fenetre, WM_COMMAND, FT_NOUVELLE_FEUILLE, 0);
        HWND p1 = hWndPointMesureVisu;
        ASSERT_NE(p1, nullptr);
        const int slot = Feuille_Courante;
        // Both points measured on the axis; point 1 at the offset's bound.
        ASSERT_NO_FATAL_FAILURE(Liste(p1, 600 + 3 * k.axe, "HLS01"));
        ASSERT_NO_FATAL_FAILURE(Liste(p1, 700 + 3 * k.axe, k.signe));
        ASSERT_NO_FATAL_FAILURE(Liste(p1, 610 + 3 * k.axe, "HLS02"));
        Tape(p1, 501 + k.axe, k.offset);
        ASSERT_EQ(F().points[1].axes[k.axe].offset_axe, offset);
        Clic(p1, 320);
        HWND p2 = hWndChoixTraitementVisu;
        ASSERT_NE(p2, nullptr);
        Clic(p2, 601);
        ASSERT_NO_FATAL_FAILURE(Liste(p2, 101, AXES[k.axe]));
        ASSERT_EQ(F().AXE_CALCUL, k.axe);
        Clic(p2, 201);
        ASSERT_NE(hWndOptionGraphique, nullptr);
        Clic(hWndOptionGraphique, 201);
        ASSERT_NE(hWndSelectionRef, nullptr);
        Choisira(nom);
        boites.clear();
        Clic(hWndSelectionRef, 201);
        ASSERT_TRUE(boites.empty()) << boites[0].texte;
        ASSERT_EQ(F().active, 1);
        ASSERT_EQ(Feuille_Affichee, slot);
        EXPECT_EQ(F().PREMIERE_VALEUR[1], offset + signe * 1.5);
        {
            const auto lue = Relue(nom);
            ASSERT_NE(lue, nullptr);
            EXPECT_EQ(lue->PREMIERE_VALEUR[1], F().PREMIERE_VALEUR[1]);
            EXPECT_EQ(lue->PREMIERE_VALEUR[2], F().PREMIERE_VALEUR[2]);
        }

        // The reference taken again from another reading.
        capteur.valeur[1] = 2.75;
        Operateur(fenetre, WM_COMMAND, FT_RAZ_REFERENCE, 0);
        EXPECT_TRUE(boites.empty()) << boites[0].texte;
        EXPECT_EQ(F().PREMIERE_VALEUR[1], offset + signe * 2.75);
        {
            const auto lue = Relue(nom);
            ASSERT_NE(lue, nullptr);
            EXPECT_EQ(lue->PREMIERE_VALEUR[1], F().PREMIERE_VALEUR[1]);
        }
        Operateur(fenetre, WM_COMMAND, FT_FERMER_FEUILLE, 0);
        ASSERT_EQ(Table_Feuilles[slot]->active, 0);
    }
}

// Page 1 removes the point a reference line went through: page 2 asks for
// that point again instead of saving a line the file's reader refuses.
TEST_F(Assistant, ALinePointRemovedOnPageOneIsAskedForAgain) {
    HWND p2 = nullptr;
    ASSERT_NO_FATAL_FAILURE(Ligne_Trois_Points(p2));
    Clic(p2, 201);
    ASSERT_NE(hWndOptionGraphique, nullptr);
    // Back to page 1, where the line's third point goes.
    Clic(hWndOptionGraphique, 202);
    ASSERT_NE(hWndChoixTraitementVisu, nullptr);
    Clic(hWndChoixTraitementVisu, 202);
    HWND p1 = hWndPointMesureVisu;
    ASSERT_NE(p1, nullptr);
    ASSERT_TRUE(Actif(p1, 340));
    Clic(p1, 340);
    ASSERT_EQ(F().NB_POINTS, 2);
    Clic(p1, 320);
    p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    EXPECT_TRUE(Coche(p2, 608));
    EXPECT_EQ(Texte(p2, 108), "1");
    EXPECT_EQ(Texte(p2, 109), "");
    EXPECT_EQ(F().POINT_REF_2, 0);
    EXPECT_FALSE(Actif(p2, 201));
    Capture(p2, "assistant_page2_point_retire");
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 109, "2"));
    ASSERT_TRUE(Actif(p2, 201));
    Clic(p2, 201);
    ASSERT_NE(hWndOptionGraphique, nullptr);
    Clic(hWndOptionGraphique, 201);
    ASSERT_NE(hWndSelectionRef, nullptr);
    Choisira("ligne_courte.fe");
    Clic(hWndSelectionRef, 201);
    ASSERT_EQ(F().active, 1);
    const auto lue = Relue("ligne_courte.fe");
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(lue->POINT_REF_1, 1);
    EXPECT_EQ(lue->POINT_REF_2, 2);
}

TEST_F(Assistant, PointsUpToThirtyNineThenDownToTwo) {
    HWND p1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p1));
    for (int i = 0; i < 45; ++i) Clic(p1, 310);
    EXPECT_EQ(F().NB_POINTS, 39);
    EXPECT_EQ(F().points[39].axes[2].termes[1].capteur, 2);
    Clic(p1, 300);
    EXPECT_EQ(F().NB_POINTS, 39);
    HWND barre = Ascenseur_Points(p1);
    ASSERT_NE(barre, nullptr);
    int bas = 0, haut = 0;
    GetScrollRange(barre, SB_CTL, &bas, &haut);
    EXPECT_EQ(haut, 39);
    Operateur(p1, WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(barre));
    EXPECT_EQ(GetScrollPos(barre, SB_CTL), 39);
    Operateur(p1, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), reinterpret_cast<LPARAM>(barre));
    EXPECT_EQ(GetScrollPos(barre, SB_CTL), 2);
    Operateur(p1, WM_VSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(barre));
    EXPECT_EQ(GetScrollPos(barre, SB_CTL), 2);
    for (int i = 0; i < 45; ++i) Clic(p1, 340);
    EXPECT_EQ(F().NB_POINTS, 2);
    EXPECT_FALSE(Actif(p1, 340));
    EXPECT_EQ(F().points[3].axes[2].termes[1].capteur, 0);
    // An empty lower point on display is dropped by "SUIVANT >>".
    Clic(p1, 300);
    Clic(p1, 320);
    EXPECT_EQ(F().NB_POINTS, 2);
    HWND p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    // Two points per axis: four natures, 387 pixels.
    RECT r;
    GetWindowRect(p2, &r);
    EXPECT_EQ(r.bottom - r.top, 387);
    EXPECT_EQ(C(p2, 604), nullptr);
    // Nature 1 goes on relative to the initial values; page 4 keeps it so.
    Clic(p2, 601);
    EXPECT_TRUE(Actif(p2, 201));
    Clic(p2, 201);
    EXPECT_EQ(F().REF_TRAITEMENT, 1);
    Clic(hWndOptionGraphique, 201);
    HWND p4 = hWndSelectionRef;
    ASSERT_NE(p4, nullptr);
    EXPECT_TRUE(Coche(p4, 301));
    EXPECT_FALSE(Actif(p4, 301));
    EXPECT_FALSE(Actif(p4, 302));
    Clic(p4, 202);
    Clic(hWndOptionGraphique, 201);
    p4 = hWndSelectionRef;
    EXPECT_TRUE(Coche(p4, 301));
    Choisira("initiale.fe");
    Clic(p4, 201);
    EXPECT_EQ(F().active, 1);
    EXPECT_NE(rep.lit("initiale.fe").find("PREMIERE_VALEUR"), std::string::npos);
    EXPECT_FALSE(GetMenuState(GetMenu(fenetre), FT_RAZ_REFERENCE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(Assistant, MeanOfChosenPointsSavedRelativeToItsInitialValues) {
    HWND p1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p1));
    Clic(p1, 300);
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "HLS03"));
    Clic(p1, 320);
    HWND p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    Clic(p2, 603);
    EXPECT_TRUE(Actif(p2, 201));
    EXPECT_TRUE(Coche(p2, 303));
    EXPECT_FALSE(Actif(p2, 104));
    Operateur(C(p2, 303), BM_CLICK, 0, 0);  // "TOUS" cleared
    EXPECT_TRUE(Actif(p2, 104));
    EXPECT_EQ(F().NB_POINTS_MOYENNE, 0);
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 104, "2"));
    Clic(p2, 304);
    EXPECT_NE(C(p2, 305), nullptr);
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 104, "3"));
    EXPECT_NE(C(p2, 304), nullptr);
    Clic(p2, 304);
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 104, "2"));
    Clic(p2, 305);
    EXPECT_EQ(F().NB_POINTS_MOYENNE, 1);
    ASSERT_NO_FATAL_FAILURE(Liste(p2, 104, "2"));
    Clic(p2, 304);
    EXPECT_EQ(F().NB_POINTS_MOYENNE, 2);
    Clic(p2, 201);
    EXPECT_EQ(F().NB_POINTS_MOYENNE, 2);
    EXPECT_EQ(F().points_moyenne[1], 0);
    Clic(hWndOptionGraphique, 201);
    HWND p4 = hWndSelectionRef;
    ASSERT_NE(p4, nullptr);
    Operateur(C(p4, 301), BM_CLICK, 0, 0);
    Choisira("moyenne.fe");
    Clic(p4, 201);
    ASSERT_EQ(F().active, 1);
    EXPECT_EQ(F().REF_TRAITEMENT, 1);
    // Sensors 2 and 3 read 3.0 and 4.5 on channel 1.
    EXPECT_DOUBLE_EQ(F().moyenne_init, 3.75);
    auto lue = std::make_unique<SheetRecord>();
    Initialise_Feuille(*lue);
    const std::string chemin = rep.fichier("moyenne.fe");
    ASSERT_TRUE(Lit_Fichier_Feuille(*lue, Lecteur_Profil(chemin),
                                    VarianteLecture::Ouverture, Capteurs_Partages(), chemin)
                    .acceptee);
    EXPECT_EQ(lue->NATURE_TRAITEMENT, NATURE_MOYENNE);
    EXPECT_EQ(lue->NB_POINTS_MOYENNE, 2);
    EXPECT_EQ(lue->points_moyenne[3], 1);
    EXPECT_EQ(lue->points_moyenne[1], 0);
    EXPECT_DOUBLE_EQ(lue->PREMIERE_VALEUR[2], 3.0);
}

// A line sheet saved from the wizard is in force as saved at once: the
// thresholds typed on page 3 in its graph and its count of points beyond,
// no relay channel (none was chosen; channel 0 is a channel of the card), no
// save threshold of the slot's last sheet; and it reads back the same.
TEST_F(Assistant, ASavedLineSheetIsInForceAsSavedAtOnce) {
    // What the slots' last sheets left: channel 0 (a fresh slot) or 5, a save
    // threshold of 7.
    for (int s = 0; s < NB_FEUILLES; ++s) {
        Table_Feuilles[s]->SEUIL_VOIE = s % 2 ? 5 : 0;
        Table_Feuilles[s]->SEUIL_SAUVEGARDE = 7.0;
    }
    // Points 1, 2, 3 at X 0, 10, 20 on HLS01..03 (levels 1.5, 4.0, 4.5):
    // point 2 lies 1.0 above the line through points 1 and 3.
    Tab_Reseaux[1]->capteur[2].valeur[1] = 4.0;
    HWND p2 = nullptr;
    ASSERT_NO_FATAL_FAILURE(Ligne_Trois_Points(p2));
    const int slot = Feuille_Courante;
    Clic(p2, 201);
    HWND p3 = hWndOptionGraphique;
    ASSERT_NE(p3, nullptr);
    Tape(p3, 110, "-0.1");
    Tape(p3, 111, "0.1");
    Clic(p3, 201);
    Choisira("fine.fe");
    Clic(hWndSelectionRef, 201);
    ASSERT_EQ(F().active, 1);
    ASSERT_EQ(Feuille_Affichee, slot);

    const Graphe2DRecord& g = Etat_Feuilles(fenetre)->Table_Graphes_2D[slot];
    EXPECT_EQ(g.seuil_bas, -0.1);
    EXPECT_EQ(g.seuil_haut, 0.1);
    EXPECT_EQ(F().SEUIL_VOIE, -1);
    EXPECT_EQ(F().SEUIL_SAUVEGARDE, 0.0);
    SendMessageA(fenetre, WM_COMMAND, FT_CYCLE_ACQUISITION, 0);
    EXPECT_NEAR(F().resultats[2], 1.0, 1e-12);
    EXPECT_EQ(F().nb_hors_seuils, 1);

    // The file says the same: no channel, no save threshold.
    const std::string texte = rep.lit("fine.fe");
    EXPECT_NE(texte.find("[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("SEUIL_SAUVEGARDE"), std::string::npos) << texte;
    auto lue = std::make_unique<SheetRecord>();
    Initialise_Feuille(*lue);
    const std::string chemin = rep.fichier("fine.fe");
    const LectureFeuille lecture = Lit_Fichier_Feuille(
        *lue, Lecteur_Profil(chemin), VarianteLecture::Ouverture, Capteurs_Partages(), chemin);
    ASSERT_TRUE(lecture.acceptee);
    EXPECT_FALSE(lecture.prepare_carte);
    EXPECT_EQ(lue->SEUIL_VOIE, -1);
    EXPECT_EQ(lue->SEUIL_BAS, -0.1);
    EXPECT_EQ(lue->SEUIL_HAUT, 0.1);

    // Its copy drives no channel either, and keeps its save threshold.
    F().SEUIL_VOIE = 4;
    F().SEUIL_SAUVEGARDE = 0.25;
    Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
    ASSERT_NE(Feuille_Courante, slot);
    EXPECT_EQ(F().SEUIL_VOIE, -1);
    EXPECT_EQ(F().SEUIL_SAUVEGARDE, 0.25);
    Clic(hWndPointMesureVisu, 320);
    Clic(hWndChoixTraitementVisu, 201);
    Clic(hWndOptionGraphique, 201);
    Choisira("copie.fe");
    Clic(hWndSelectionRef, 201);
    EXPECT_NE(rep.lit("copie.fe").find("SEUIL_SAUVEGARDE = 0.25\n"), std::string::npos);
    EXPECT_TRUE(boites.empty()) << (boites.empty() ? std::string() : boites.front().texte);
}

// The wizard on a copy of a saved sheet, left by each of its ways out without
// a change: no file is written or touched.  Its boxes show the values as the
// file keeps them; the copy saved without a change is the same file, and with
// one offset changed differs by that line alone, read back equal at the next
// start.  A value finer than the file keeps, on a point no page showed, is
// put in use as the file keeps it.
TEST_F(Assistant, TheWizardWithoutAChangeWritesNothingAndOneChangeOnlyThat) {
    rep.ecrit("source.fe", FEUILLE_ECRITE);
    ASSERT_NO_FATAL_FAILURE(Ouvre_Feuille("source.fe"));
    const int source = Feuille_Affichee;
    ASSERT_EQ(Table_Feuilles[source]->active, 1);

    enum Sortie { Annuler, Fermer, Sauvegarde_Annulee, Precedent };
    const struct {
        int page;
        Sortie sortie;
    } cas[] = {{1, Annuler}, {1, Fermer},    {2, Annuler}, {2, Fermer},  {3, Annuler},
               {3, Fermer},  {4, Annuler},   {4, Fermer},  {4, Sauvegarde_Annulee}, {4, Precedent}};
    const auto avant = Contenu_Dossier(rep.chemin());
    for (const auto& c : cas) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " sortie " + std::to_string(c.sortie));
        Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
        HWND p1 = hWndPointMesureVisu;
        ASSERT_NE(p1, nullptr);
        EXPECT_EQ(Texte(p1, 501), "1234.5678");
        EXPECT_EQ(Texte(p1, 502), "-0.012345678");
        EXPECT_EQ(Texte(p1, 511), "10");
        Jusqu_A_Page(c.page);
        if (c.page == 3 || c.page == 4) {
            if (c.page == 4) Clic(hWndSelectionRef, 202);
            EXPECT_EQ(Texte(hWndOptionGraphique, 110), "-0.12345678");
            EXPECT_EQ(Texte(hWndOptionGraphique, 111), "2.5");
            if (c.page == 4) Clic(hWndOptionGraphique, 201);
        }
        HWND pages[4] = {hWndPointMesureVisu, hWndChoixTraitementVisu, hWndOptionGraphique, hWndSelectionRef};
        HWND page = pages[c.page - 1];
        ASSERT_NE(page, nullptr);
        switch (c.sortie) {
        case Annuler:
            Clic(page, c.page == 1 ? 330 : 203);
            break;
        case Fermer:
            Operateur(page, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Sauvegarde_Annulee:
            Choisira("");
            Clic(page, 201);
            EXPECT_EQ(hWndSelectionRef, page);
            Clic(page, 203);
            break;
        case Precedent:
            Clic(page, 202);
            Clic(hWndOptionGraphique, 202);
            Clic(hWndChoixTraitementVisu, 202);
            Clic(hWndPointMesureVisu, 330);
            break;
        }
        for (HWND h : {hWndPointMesureVisu, hWndChoixTraitementVisu, hWndOptionGraphique, hWndSelectionRef})
            EXPECT_EQ(h, nullptr);
        EXPECT_TRUE(boites.empty()) << boites[0].texte;
        EXPECT_TRUE(questions.empty());
        EXPECT_TRUE(Contenu_Dossier(rep.chemin()) == avant);
        EXPECT_EQ(Nb_Feuilles_Ouvertes, 1);
        EXPECT_EQ(Feuille_Affichee, source);
    }

    // Saved without a change: the same file.
    Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
    Jusqu_A_Page(4);
    Choisira("meme.fe");
    Clic(hWndSelectionRef, 201);
    EXPECT_EQ(rep.lit("meme.fe"), FEUILLE_ECRITE);
    // One offset changed: that line alone.
    Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
    Tape(hWndPointMesureVisu, 501, "12.5");
    Jusqu_A_Page(4);
    Choisira("change.fe");
    Clic(hWndSelectionRef, 201);
    ASSERT_TRUE(boites.empty()) << boites[0].texte;
    std::string attendu = FEUILLE_ECRITE;
    attendu.replace(attendu.find("Point_1_X = 1234.5678;"), 22, "Point_1_X = 12.5;");
    EXPECT_EQ(rep.lit("change.fe"), attendu);
    {
        const auto lue = Relue("change.fe");
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ(lue->points[1].axes[0].offset_axe, 12.5);
        EXPECT_EQ(lue->points[1].axes[1].offset_axe, -0.012345678);
        EXPECT_EQ(lue->SEUIL_BAS, -0.12345678);
        EXPECT_EQ(lue->SEUIL_SAUVEGARDE, 0.75);
    }

    // A third point finer than 8 digits, never shown by page 1: kept whole.
    std::string fin = FEUILLE_ECRITE;
    fin.replace(fin.find("NB_POINTS = 2"), 13, "NB_POINTS = 3");
    fin.replace(fin.find("[TRAITEMENT]"), 12,
                "Point_3_X = 10.0000001234;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
                "Point_3_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
                "Point_3_Z = 0.;(+;1;SN03;1;);(+;0;0;0;);(+;0;0;0;);1;\n[TRAITEMENT]");
    rep.ecrit("fin.fe", fin);
    ASSERT_NO_FATAL_FAILURE(Ouvre_Feuille("fin.fe"));
    Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
    Jusqu_A_Page(4);
    Choisira("fin_copie.fe");
    Clic(hWndSelectionRef, 201);
    ASSERT_EQ(F().active, 1);
    const auto lue = Relue("fin_copie.fe");
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(F().points[3].axes[0].offset_axe, lue->points[3].axes[0].offset_axe);
    EXPECT_EQ(lue->points[3].axes[0].offset_axe, 10.0000001234);
}

// Sheets beside the demo's: a line on the Y axis with coordinates of more
// than 8 digits and a circle, a mean of some points relative to its initial
// values (those the readings give) with a slab, a reference point with 2-D
// thresholds finer than 8 digits; a second channel, a minus sign on an
// empty term, object numbers.
const char* const LIGNE_FINE =
    "[DATE_TRAITEMENT]\nDATE = 01/12/2026\nHEURE = 08:00:00\n[POINTS_DE_MESURE]\nNB_POINTS = 3\n"
    "Point_1_X = 651234.5678;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);3;\n"
    "Point_1_Y = 152345.6789;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);3;\n"
    "Point_1_Z = 0.;(+;1;SN08;2;);(-;0;0;0;);(+;0;0;0;);3;\n"
    "Point_2_X = 651244.5678;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);2;\n"
    "Point_2_Y = 152345.6789;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);2;\n"
    "Point_2_Z = 0.;(-;1;SN09;1;);(+;0;0;0;);(+;0;0;0;);2;\n"
    "Point_3_X = 651254.5678;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_3_Y = 152355.6789;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_3_Z = 1.5;(+;1;Pile P2;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "[TRAITEMENT]\nNATURE_TRAITEMENT = 8\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
    "AXE_AFFICH_INSTALL = 1\nPOINT_REF_1 = 1\nPOINT_REF_2 = 3\n"
    "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 3\nCOULEUR_GRAPHIQUE = 4\n"
    "CENTRE = 651234.5678;152345.6789;0.\nRAYON = 12.5\n"
    "[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";
const char* const MOYENNE_RELATIVE =
    "[DATE_TRAITEMENT]\nDATE = 01/12/2026\nHEURE = 08:00:00\n[POINTS_DE_MESURE]\nNB_POINTS = 3\n"
    "Point_1_X = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_1_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_1_Z = 0.;(+;1;SN08;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_X = 10.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_Z = 0.;(+;1;SN09;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_3_X = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_3_Y = 5.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_3_Z = 0.;(+;1;Pile P2;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "[TRAITEMENT]\nNATURE_TRAITEMENT = 3\nREF_TRAITEMENT = 1\nPREMIERE_VALEUR = 12.;13.5;4.5\n"
    "AXE_CALCUL = 2\nNB_POINTS_MOYENNE = 2\nPOINTS_CONSIDERES = 1;3\nSEUIL_SAUVEGARDE = 0.75\n"
    "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 2\nCOULEUR_GRAPHIQUE = 2\n"
    "POINT_1 = 0.;0.;0.\nPOINT_2 = 10.;0.;0.\nPOINT_3 = 0.;5.;0.\n"
    "[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";
const char* const POINT_SEUILS_FINS =
    "[DATE_TRAITEMENT]\nDATE = 01/12/2026\nHEURE = 08:00:00\n[POINTS_DE_MESURE]\nNB_POINTS = 2\n"
    "Point_1_X = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_1_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_1_Z = 0.;(+;1;SN08;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_X = 12.5;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "Point_2_Z = 0.;(+;1;SN09;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
    "[TRAITEMENT]\nNATURE_TRAITEMENT = 2\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\nPOINT_REF = 2\n"
    "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 1\nCOULEUR_GRAPHIQUE = 3\n"
    "SEUIL_BAS = -0.123456789\nSEUIL_HAUT = 152345.6789\n"
    "[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";

// The wizard's copy of a sheet opens on the sheet's own choices: every page
// passed without a touch and saved, by either copy command, the copy holds
// the sheet's keys with their values, but the save's date and time; a copy
// drives no relay of its own, and a list of the mean's points that names
// every point is the same mean left unsaid.  Over each demo sheet and a few
// others that use every page's keys.
TEST_F(Assistant, TheCopyOfEachSheetSavedUntouchedHasItsKeysButTheDate) {
    // The demo's serial numbers on the test's sensors.
    const char* const series[] = {"Pile P1 amont", "Pile P1 aval", "Pile P2", "Pile P3",
                                  "Pile P4",       "Pile P1",      "Pile P5"};
    for (int s = 1; s <= 7; ++s)
        std::snprintf(Tab_Reseaux[1]->capteur[s].libelle, sizeof Tab_Reseaux[1]->capteur[s].libelle, "%s",
                      series[s - 1]);
    const auto demo = [](const std::string& nom) {
        std::ifstream f(std::string(TV_SOURCE_DIR) + "/resources/demo/" + nom, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    };
    const std::string SANS = "(absent)";
    const struct {
        std::string nom;
        std::string texte;
        std::map<std::string, std::string> autres;  // what the copy holds otherwise, by the reader's names
    } feuilles[] = {
        {"moyenne_piles", demo("moyenne_piles.fe"), {}},
        {"plan_piles", demo("plan_piles.fe"), {}},
        {"droite_nivellement", demo("droite_nivellement.fe"), {{"SORTIE_RELAIS\nSEUIL_VOIE", "-1"}}},
        {"surface_dalle", demo("surface/surface_dalle.fe"), {}},
        {"moyenne_pont", demo("vardelle/moyenne_pont.fe"), {{"TRAITEMENT\nPOINTS_CONSIDERES", SANS}}},
        {"ligne_fine", LIGNE_FINE, {}},
        {"moyenne_relative", MOYENNE_RELATIVE, {}},
        {"point_seuils_fins", POINT_SEUILS_FINS, {}},
    };
    for (const auto& feuille : feuilles) {
        ASSERT_FALSE(feuille.texte.empty()) << feuille.nom;
        for (const bool sauvegardee : {false, true}) {
            SCOPED_TRACE(feuille.nom + (sauvegardee ? " copie sauvegardee" : " copie active"));
            const std::string source = feuille.nom + ".fe";
            const std::string copie = feuille.nom + (sauvegardee ? "_s" : "_a") + "_copie.fe";
            rep.ecrit(source, feuille.texte);
            boites.clear();
            if (sauvegardee) {
                Choisira(source);
                Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_SAUVEGARDEE, 0);
            } else {
                // A sheet driving a relay asks for the card, which the test
                // has not: that notice alone.
                Choisira(source);
                Operateur(fenetre, WM_COMMAND, FT_OUVRIR_FEUILLE, 0);
                for (const auto& b : boites)
                    EXPECT_NE(b.texte.find("PCI-TOR48"), std::string::npos) << b.texte;
                boites.clear();
                Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
            }
            // A surface sheet opened asks for its 3-D build: not this test's.
            MSG m;
            while (PeekMessageA(&m, fenetre, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            }
            ASSERT_NE(hWndPointMesureVisu, nullptr);
            Clic(hWndPointMesureVisu, 320);
            ASSERT_NE(hWndChoixTraitementVisu, nullptr);
            if (!sauvegardee) Capture(hWndChoixTraitementVisu, ("assistant_copie_" + feuille.nom + "_page2").c_str());
            Clic(hWndChoixTraitementVisu, 201);
            ASSERT_NE(hWndOptionGraphique, nullptr);
            if (!sauvegardee) Capture(hWndOptionGraphique, ("assistant_copie_" + feuille.nom + "_page3").c_str());
            Clic(hWndOptionGraphique, 201);
            ASSERT_NE(hWndSelectionRef, nullptr);
            Choisira(copie);
            Clic(hWndSelectionRef, 201);
            ASSERT_EQ(hWndSelectionRef, nullptr);
            ASSERT_EQ(F().active, 1);
            EXPECT_TRUE(boites.empty()) << boites[0].texte;
            EXPECT_TRUE(questions.empty());

            // Every key as the reader sees it.
            TexteIni attendu = Lit_Texte_Ini(feuille.texte);
            attendu["DATE_TRAITEMENT\nDATE"] = pParam->Texte_Date;
            attendu["DATE_TRAITEMENT\nHEURE"] = pParam->Texte_Heure;
            for (const auto& [cle, valeur] : feuille.autres) {
                if (valeur == SANS)
                    attendu.erase(cle);
                else
                    attendu[cle] = valeur;
            }
            const std::string ecrit = rep.lit(copie);
            const TexteIni lu = Lit_Texte_Ini(ecrit);
            for (const auto& [cle, valeur] : attendu) {
                const auto i = lu.find(cle);
                EXPECT_EQ(i == lu.end() ? SANS : i->second, valeur) << cle;
            }
            for (const auto& [cle, valeur] : lu)
                EXPECT_TRUE(attendu.count(cle)) << "added: " << cle << " = " << valeur;
            EXPECT_NE(Relue(copie), nullptr) << ecrit;
            for (int n = 0; n < NB_FEUILLES && Nb_Feuilles_Ouvertes > 0; ++n)
                Operateur(fenetre, WM_COMMAND, FT_FERMER_FEUILLE, 0);
            ASSERT_EQ(Nb_Feuilles_Ouvertes, 0);
        }
    }
}

// The wizard's save pointed at one of the program's own files (a log, the
// state file, an INI file, a daily or site day file, an open sheet's file,
// the instrument library's installation file, the tide model's files, the
// database link's files, the 3-D view's file, the synoptic's picture, the
// program, whatever the path that leads there) is refused with a box naming
// it, the page staying and nothing on the disk changed.  Another file that
// exists is replaced only once the operator says so.
TEST_F(Assistant, TheSaveRefusesTheProgramsFilesAndReplacesOnlyOnceAsked) {
    rep.ecrit("ouverte.fe", FEUILLE_ECRITE);
    for (const char* f : {"erreur.log", "korvin.log", "PARAM.INI", "MESURES_13_12_2026.TXT"})
        rep.ecrit(f, "[x]\nligne\n");
    Pose_Fichiers_Programme(rep);
    ASSERT_NO_FATAL_FAILURE(Ouvre_Feuille("ouverte.fe"));
    HWND p1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p1));
    Jusqu_A_Page(4);
    HWND p4 = hWndSelectionRef;
    ASSERT_NE(p4, nullptr);
    std::vector<CasFichierProgramme> cas = {
        {"erreur.log", "journal", TOUS_CHOIX, ""},
        {"korvin.log", "fichier d'état", TOUS_CHOIX, ""},
        {"PARAM.INI", "PARAM.INI", TOUS_CHOIX, ""},
        {"TRAITEMENT.INI", "TRAITEMENT.INI", TOUS_CHOIX, ""},
        {"MESURES_16_12_2026_VARDELLE.TXT", "site VARDELLE", TOUS_CHOIX, ""},
        // The sheet open: closing it first lets the save replace its file.
        {"ouverte.fe", "Fermez d'abord cette feuille", TOUS_CHOIX, ""},
        {"OUVERTE.FE", "Fermez d'abord cette feuille", TOUS_CHOIX, ""},
    };
    for (const CasFichierProgramme& c : Cas_Fichiers_Programme(rep)) cas.push_back(c);
    const auto avant = Contenu_Dossier(rep.chemin());
    for (const CasFichierProgramme& c : cas) {
        if (!(c.refuse & SAUVEGARDE_FEUILLE)) continue;
        SCOPED_TRACE(c.choisi);
        boites.clear();
        Choisira(c.choisi);
        Clic(p4, 201);
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].texte.rfind(Chemin_Montre(rep, c) + "\n\n", 0), 0u) << boites[0].texte;
        EXPECT_NE(boites[0].texte.find(c.nomme), std::string::npos) << boites[0].texte;
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(hWndSelectionRef, p4);
        EXPECT_EQ(F().active, 0);
        EXPECT_TRUE(Contenu_Dossier(rep.chemin()) == avant);
    }
    boites.clear();

    // Another file: asked, and kept when the answer is no.
    rep.ecrit("autre.fe", "ancien");
    reponse_question = IDNO;
    Choisira("autre.fe");
    Clic(p4, 201);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(questions[0].texte.rfind(rep.fichier("autre.fe"), 0), 0u) << questions[0].texte;
    EXPECT_EQ(rep.lit("autre.fe"), "ancien");
    EXPECT_EQ(hWndSelectionRef, p4);
    EXPECT_EQ(F().active, 0);
    // A new file is not asked about.
    questions.clear();
    reponse_question = IDYES;
    Choisira("neuve.fe");
    Clic(p4, 201);
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(F().active, 1);
    EXPECT_EQ(rep.lit("neuve.fe").rfind("[DATE_TRAITEMENT]", 0), 0u);
    // Yes: replaced.
    ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p1));
    Jusqu_A_Page(4);
    Choisira("autre.fe");
    Clic(hWndSelectionRef, 201);
    EXPECT_EQ(questions.size(), 1u);
    ASSERT_EQ(F().active, 1);
    EXPECT_EQ(rep.lit("autre.fe").rfind("[DATE_TRAITEMENT]", 0), 0u) << rep.lit("autre.fe");
    EXPECT_TRUE(boites.empty()) << boites[0].texte;
}

// The copy of the sheet shown, saved over that sheet's own file while it is
// open, is refused with a box that says to close the original first; once
// it is closed from the sheet window's menu the same save replaces the file
// (asked), and the file reads back with the copy's change.  A sheet opened
// at start and closed since is replaced the same way.
TEST_F(Assistant, ACopySavedOverItsOpenOriginalSaysToCloseItFirst) {
    rep.ecrit("ouverte.fe", FEUILLE_ECRITE);
    pParam->AUTO = 1;
    pParam->NB_FEUILLE = 1;
    std::snprintf(pParam->Nom_Feuille[1], sizeof pParam->Nom_Feuille[1], "ouverte.fe");
    ASSERT_NO_FATAL_FAILURE(Ouvre_Feuille("ouverte.fe"));
    Operateur(fenetre, WM_COMMAND, FT_COPIER_FEUILLE_ACTIVE, 0);
    Tape(hWndPointMesureVisu, 501, "12.5");
    Jusqu_A_Page(4);
    HWND p4 = hWndSelectionRef;
    ASSERT_NE(p4, nullptr);
    const auto avant = Contenu_Dossier(rep.chemin());
    Choisira("ouverte.fe");
    Clic(p4, 201);
    ASSERT_EQ(boites.size(), 1u);
    const std::string& texte = boites[0].texte;
    EXPECT_EQ(texte.rfind(rep.fichier("ouverte.fe") + "\n\nCe fichier est la feuille ouverte ouverte", 0), 0u)
        << texte;
    EXPECT_NE(texte.find("Fermez d'abord cette feuille"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Fermer feuille"), std::string::npos) << texte;
    EXPECT_EQ(boites[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(hWndSelectionRef, p4);
    EXPECT_EQ(F().active, 0);
    EXPECT_TRUE(Contenu_Dossier(rep.chemin()) == avant);

    // The original closed, the copy still on its last page.
    boites.clear();
    Operateur(fenetre, WM_COMMAND, FT_FERMER_FEUILLE, 0);
    ASSERT_EQ(hWndSelectionRef, p4);
    Clic(p4, 201);
    EXPECT_TRUE(boites.empty()) << boites[0].texte;
    EXPECT_EQ(questions.size(), 1u);
    ASSERT_EQ(F().active, 1);
    const auto lue = Relue("ouverte.fe");
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(lue->points[1].axes[0].offset_axe, 12.5);
}

TEST_F(Assistant, CancelResetsTheSlotAndOverLongNamesAreRefused) {
    // A second "Nouvelle feuille" over an open page 1 keeps the alarm away.
    Operateur(fenetre, WM_COMMAND, FT_NOUVELLE_FEUILLE, 0);
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 0);
    HWND p1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p1));
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 0);
    Clic(p1, 320);
    Clic(hWndChoixTraitementVisu, 601);
    Clic(hWndChoixTraitementVisu, 201);
    Clic(hWndOptionGraphique, 201);
    HWND p4 = hWndSelectionRef;
    ASSERT_NE(p4, nullptr);
    Choisira(std::string(70, 'n') + ".fe");
    Clic(p4, 201);
    EXPECT_EQ(boites.size(), 1u);
    EXPECT_EQ(hWndSelectionRef, p4);
    EXPECT_EQ(F().active, 0);
    Clic(p4, 203);
    EXPECT_EQ(hWndSelectionRef, nullptr);
    EXPECT_EQ(F().NB_POINTS, 0);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 0);
    // Cancelled on page 1 too: the slot is reset and the alarm may show.
    HWND p = nullptr;
    ASSERT_NO_FATAL_FAILURE(Nouvelle_Deux_Points(p));
    Clic(p, 330);
    EXPECT_EQ(hWndPointMesureVisu, nullptr);
    EXPECT_EQ(F().NB_POINTS, 0);
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 1);
}

}  // namespace

namespace {

TEST_F(Assistant, EnglishCaptionsFollowTheLanguage) {
    Langue_Courante = LANGUE_ANGLAIS;
    Operateur(fenetre, WM_COMMAND, FT_NOUVELLE_FEUILLE, 0);
    HWND p1 = hWndPointMesureVisu;
    ASSERT_NE(p1, nullptr);
    char titre[64] = {};
    GetWindowTextA(p1, titre, sizeof titre);
    EXPECT_STREQ(titre, "Point definition");
    EXPECT_EQ(Texte(p1, 300), "NEW POINT");
    EXPECT_EQ(Texte(p1, 600), "none");
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 606, "HLS01"));
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "HLS02"));
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "none"));
    EXPECT_EQ(F().points[2].nb_termes, 0);
    ASSERT_NO_FATAL_FAILURE(Liste(p1, 616, "HLS02"));
    Capture(p1, "assistant_page1_en");
    Clic(p1, 320);
    HWND p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(Texte(p2, 608), "Raw measurement - Reference line");
    Clic(p2, 601);
    Clic(p2, 201);
    HWND p3 = hWndOptionGraphique;
    ASSERT_NE(p3, nullptr);
    ASSERT_NO_FATAL_FAILURE(Liste(p3, 106, "Yellow"));
    EXPECT_EQ(F().couleur, 0x46FFFFu);
    Capture(p3, "assistant_page3_en");
    Clic(p3, 201);
    EXPECT_EQ(Texte(hWndSelectionRef, 201), "SAVE");
    Capture(hWndSelectionRef, "assistant_page4_en");
    Clic(hWndSelectionRef, 203);
    Langue_Courante = LANGUE_FRANCAIS;
}

}  // namespace
