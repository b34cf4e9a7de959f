// The sensor-group view driven for real under Wine: the window is created,
// fed acquisition ticks as the controller sends them, painted, clicked; the
// drawing primitives report what they showed.  With TV_CAPTURE_GROUPE set to
// a folder, the screens are also saved there as BMP files.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "tests/support/capture.h"
#include "tests/support/programme_essai.h"
#include "views/groupe/commandes_gv.h"
#include "views/groupe/familles.h"
#include "views/groupe/groupe_visu.h"
#include "tests/support/classes_essai.h"

namespace {

std::vector<InstrioTrace> Traces;

void __cdecl Enregistre(const InstrioTrace* t, void*) { Traces.push_back(*t); }

bool Meme_Boite(const RECT& a, int g, int h, int d, int b) {
    return a.left == g && a.top == h && a.right == d && a.bottom == b;
}

// The value boxes drawn at a rectangle since the traces were cleared.
std::vector<InstrioTrace> A(int g, int h, int d, int b) {
    std::vector<InstrioTrace> r;
    for (const InstrioTrace& t : Traces)
        if (Meme_Boite(t.boite, g, h, d, b)) r.push_back(t);
    return r;
}

bool Texte_Dessine(const char* texte) {
    for (const InstrioTrace& t : Traces)
        if ((t.primitive == INSTRIO_TEXTE || t.primitive == INSTRIO_TEXTE_HWND) &&
            std::strcmp(t.texte, texte) == 0)
            return true;
    return false;
}

class GroupeVisu : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes({{"GroupeVisuWndClass", GroupeVisuWndProc}});
    }

    void SetUp() override {
        Param_Depart();
        ParamBlock* p = pParam;
        p->Periode_Rack = 200;
        p->Nb_Racks_Actifs = 3;
        p->Base_Temps = 216;
        p->Base_Heure = 0;
        std::snprintf(p->Timing_bases_String, sizeof p->Timing_bases_String, "216");
        p->Sens_defilement_graphique = 0;
        p->Section_Type70 = 1;
        p->Methode_Traitement = 1;
        p->TypeSauvegarde = 1;
        std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES_05_03_2024.TXT");
        for (int t = 0; t < 100; ++t) {
            p->Ordonnee_Max[t] = 5;
            p->Ordonnee_Min[t] = -5;
            p->Ordonnee_Max_2[t] = 5;
            p->Ordonnee_Min_2[t] = -5;
        }
        ASSERT_TRUE(Alloue_Config_Inst());
        Config_Inst->Nb_Racks = 3;
        Config_Inst->Nb_Reseaux = 2;
        ASSERT_TRUE(Alloue_Racks(3));
        ASSERT_TRUE(Alloue_Reseaux(2));
        ASSERT_TRUE(Alloue_TopZero());
        Instrio_Pret = 0;
        // Network 1: three HLS1, two ZORT, a KYL pair; network 2: WPS1D.
        Capteur(1, 1, "HLS_A", 1, 1, 1.0, 20.0);
        Capteur(1, 1, "HLS_B", 1, 2, 2.0, 20.0);
        Capteur(1, 1, "HLS_C", 1, 3, 6.0, 23.0);
        Capteur(1, 10, "ZORT_1", 1, 4, 12.5, 0.0);
        Capteur(1, 10, "ZORT_2", 1, 5, 13.5, 0.0);
        Capteur(1, 50, "KYL_1", 2, 1, 0.25, -0.5);
        Capteur(1, 51, "KYL_X", 2, 2, 0.75, 0.0);
        Capteur(2, 20, "WPS_1", 3, 1, 4.0, 21.0);
        Capteur(2, 20, "WPS_2", 3, 2, 5.0, 22.0);
        Traces.clear();
        Instrio_Installe_Enregistreur(Enregistre, nullptr, 1);
        vue = CreateWindowExA(0, "GroupeVisuWndClass", "GROUPE VISU",
                              WS_OVERLAPPED | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_MINIMIZEBOX,
                              0, 0, 960, 700, nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(vue, nullptr);
        hWndGroupeVisu = vue;
        KillTimer(vue, TIMER_GROUPES);
        Commande(GV_COMPTE_CAPTEURS);
        Commande(GV_CHOIX_HLS);
        Commande(GV_CONSTRUIT_GROUPES);
    }

    void TearDown() override {
        if (vue && IsWindow(vue)) DestroyWindow(vue);
        Instrio_Installe_Enregistreur(nullptr, nullptr, 0);
        Retire_Hook_Boite_Message();
        hWndGroupeVisu = nullptr;
    }

    void Capteur(int n, int type, const char* nom, int r, int v, double a, double b) {
        NetworkRecord* res = Tab_Reseaux[n];
        const int s = ++res->nb_capteurs;
        SensorRecord& c = res->capteur[s];
        c.type = type;
        c.rack = c.rack_valeurs = r;
        c.voie = v;
        std::strncpy(c.nom, nom, sizeof c.nom);
        for (int k = 0; k < 6; ++k) c.etat_affichage[k] = 3;
        res->type_present[type] = 1;
        ChannelRecord& voie = Tab_Racks[r]->Voie[v];
        voie.Type = type;
        std::strncpy(voie.Nom_Capteur, nom, sizeof voie.Nom_Capteur);
        Tab_Racks[r]->Valeur_Convertie[2 * (v - 1)] = a;
        Tab_Racks[r]->Valeur_Convertie[2 * (v - 1) + 1] = b;
        Tab_Racks[r]->Valeur_Brute[2 * (v - 1)] = 5.0;
        Tab_Racks[r]->Valeur_Brute[2 * (v - 1) + 1] = 5.0;
    }

    // The view's own state (scroll bars, boxes, family buttons).
    Etat_Groupe_Visu& Etat() { return *Etat_Groupe(vue); }

    LRESULT Commande(int id, LPARAM l = 0) { return SendMessageA(vue, WM_COMMAND, id, l); }

    void Tick(bool point) {
        for (int r = 1; r <= 3; ++r) {
            if (point) Commande(GV_AJOUTE_POINT, r);
            Commande(GV_CORRECTION_MAREE, r);
        }
        if (point) Commande(GV_TRACE_COURBES);
        Commande(GV_STATISTIQUES);
        Commande(GV_AFFICHE_TABLEAU);
    }

    void Peint() {
        InvalidateRect(vue, nullptr, TRUE);
        UpdateWindow(vue);
    }

    // The operator's click.
    void Clic(UINT message, int x, int y, WPARAM w = 0) {
        ActionOperateur operateur;
        SendMessageA(vue, message, w, MAKELPARAM(x, y));
    }

    // Saves the client area as a BMP when TV_CAPTURE_GROUPE names a folder.
    void Capture(const char* nom) {
        const std::string dossier = Dossier_Capture("TV_CAPTURE_GROUPE");
        if (!dossier.empty()) Capture_Fenetre(vue, dossier + "\\" + nom + ".bmp");
    }

    HWND vue = nullptr;
};

TEST_F(GroupeVisu, TickShowsValuesMeansAndStandardDeviation) {
    EXPECT_EQ(pParam->Type_Capteur_Affiche, 1);
    Traces.clear();
    Tick(false);
    // Row 0 of the first three columns: the levels, coloured by the raw value.
    const double niveaux[3] = {1.0, 2.0, 6.0};
    for (int c = 0; c < 3; ++c) {
        const auto boites = A(302 + 77 * c, 457, 368 + 77 * c, 478);
        ASSERT_EQ(boites.size(), 1u) << c;
        EXPECT_EQ(boites[0].primitive, INSTRIO_VALEUR_INTERVALLE);
        EXPECT_DOUBLE_EQ(boites[0].valeur, niveaux[c]);
    }
    // Deviations from the network mean (3.0) in row 2.
    EXPECT_DOUBLE_EQ(A(302 + 77 * 2, 507, 368 + 77 * 2, 528).at(0).valeur, 3.0);
    // Statistics panel: means 3 mm and 21 °C, deviation of 20, 20, 23.
    EXPECT_DOUBLE_EQ(A(125, 392, 173, 413).at(0).valeur, 3.0);
    EXPECT_DOUBLE_EQ(A(125, 422, 173, 443).at(0).valeur, 21.0);
    EXPECT_NEAR(A(125, 452, 173, 473).at(0).valeur, std::sqrt(2.0), 1e-9);
    EXPECT_EQ(A(125, 452, 173, 473).at(0).fond, GV_OLIVE);
    // The file label.
    bool label = false;
    for (const InstrioTrace& t : A(37, 602, 173, 623))
        if (std::strcmp(t.texte, "MESURES_05_03_2024") == 0) label = true;
    EXPECT_TRUE(label);
    Capture("reseau1_hls");
}

// A tick draws again only the boxes whose text or colours changed; after a
// paint it draws them all.
TEST_F(GroupeVisu, TickRedrawsOnlyTheBoxesThatChanged) {
    auto boites_tableau = [] {
        int n = 0;
        for (const InstrioTrace& t : Traces)
            if ((t.primitive == INSTRIO_VALEUR || t.primitive == INSTRIO_VALEUR_INTERVALLE) &&
                t.boite.left >= 302 && t.boite.top >= 457)
                ++n;
        return n;
    };
    Tick(false);
    Traces.clear();
    Tick(false);
    EXPECT_EQ(boites_tableau(), 0);
    EXPECT_TRUE(A(125, 392, 173, 413).empty()) << "mean";
    EXPECT_FALSE(Texte_Dessine("HLS_B"));

    // The second level moves: its box shows the new value, the first
    // column's level stays as it is.
    Tab_Racks[1]->Valeur_Convertie[2] = 2.5;
    Traces.clear();
    Tick(false);
    ASSERT_EQ(A(302 + 77, 457, 368 + 77, 478).size(), 1u);
    EXPECT_DOUBLE_EQ(A(302 + 77, 457, 368 + 77, 478)[0].valeur, 2.5);
    EXPECT_TRUE(A(302, 457, 368, 478).empty());
    EXPECT_FALSE(Texte_Dessine("HLS_B"));

    // Same value, raw input near its limit: the colours change, so the box
    // is drawn again.
    Tab_Racks[1]->Valeur_Brute[0] = 0.2;
    Traces.clear();
    Tick(false);
    const auto premiere = A(302, 457, 368, 478);
    ASSERT_EQ(premiere.size(), 1u);
    EXPECT_DOUBLE_EQ(premiere[0].valeur, 1.0);
    EXPECT_EQ(premiere[0].fond, GV_ORANGE);

    Peint();
    Traces.clear();
    Tick(false);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(A(302 + 77 * c, 457, 368 + 77 * c, 478).size(), 1u) << c;
    EXPECT_TRUE(Texte_Dessine("HLS_B"));
}

TEST_F(GroupeVisu, FileLabelOfTwentyFourCharactersAtARotationAndAtATick) {
    std::snprintf(pParam->NomFichier, sizeof pParam->NomFichier, "MESURES_SITE_05_03_2024X.TXT");
    auto label = [] {
        const auto boites = A(37, 602, 173, 623);
        return boites.empty() ? std::string("(rien)") : std::string(boites.back().texte);
    };
    Traces.clear();
    Commande(GV_NOM_FICHIER);
    EXPECT_EQ(label(), "MESURES_SITE_05_03_2024X~");
    Traces.clear();
    Commande(GV_AFFICHE_TABLEAU);
    EXPECT_EQ(label(), "MESURES_SITE_05_03_2024X");
    pParam->Format_Fichier = 1;
    std::snprintf(pParam->Table_Access, sizeof pParam->Table_Access, "MESURES_DU_SITE_NUMERO_UN_2024");
    Traces.clear();
    Commande(GV_NOM_FICHIER);
    EXPECT_EQ(label(), "MESURES_DU_SITE_NUMERO_UN_2024");
}

TEST_F(GroupeVisu, RecordCountIsShownWholeForEveryFamily) {
    pParam->Nombre_Enregistrements = 5;
    for (int famille : {1, 3, 10, 20, 30, 50}) {
        pParam->Type_Capteur_Affiche = famille;
        Traces.clear();
        Commande(GV_AFFICHE_TABLEAU);
        const auto boites = A(125, 542, 173, 563);
        ASSERT_EQ(boites.size(), 1u) << famille;
        EXPECT_DOUBLE_EQ(boites[0].valeur, 5.0) << famille;
    }
}

TEST_F(GroupeVisu, ColumnOfADisabledChannelIsBlankedAtTheNextTick) {
    pParam->Type_Capteur_Affiche = 10;
    Tick(false);
    Tab_Racks[1]->Voie[5].Type = 0;
    Traces.clear();
    Tick(false);
    EXPECT_EQ(A(302, 457, 368, 478).size(), 1u);
    EXPECT_TRUE(A(302 + 77, 457, 368 + 77, 478).empty());
    // The second column is grey again (the panel's own colour).
    HDC dc = GetDC(vue);
    const COLORREF pixel = GetPixel(dc, 302 + 77 + 30, 470);
    ReleaseDC(vue, dc);
    EXPECT_EQ(pixel, GV_GRIS);
}

TEST_F(GroupeVisu, PaintingDrawsTheLayoutOfTheFamilyShown) {
    Tick(true);
    Traces.clear();
    Peint();
    EXPECT_TRUE(Texte_Dessine(D2[1])) << "family title";
    EXPECT_TRUE(Texte_Dessine("HLS_A")) << "legend";
    EXPECT_TRUE(Texte_Dessine(D2[15])) << "row label";
    EXPECT_TRUE(Texte_Dessine("(s)"));
    EXPECT_TRUE(Texte_Dessine("36   ")) << "tick 1 of 216 s";
    // The family buttons: HLS on page 1 at the top, DT scrolled out.
    EXPECT_EQ(Etat().Boutons_Famille[FB_HLS].zone.top, 30);
    EXPECT_EQ(Etat().Boutons_Famille[FB_DT].zone.top, -1);
    // Scale values of the HLS group.
    EXPECT_DOUBLE_EQ(A(205, 62, 265, 87).at(0).valeur, 5.0);
}

TEST_F(GroupeVisu, FamilyButtonsChooseTheFamilyOfTheNetwork) {
    Peint();
    Clic(WM_LBUTTONUP, 890, 250);  // ZORT on page 1
    EXPECT_EQ(pParam->Type_Capteur_Affiche, 10);
    Clic(WM_LBUTTONUP, 890, 200);  // KYL: type 50 present
    EXPECT_EQ(pParam->Type_Capteur_Affiche, 50);
    Clic(WM_LBUTTONUP, 890, 100);  // WPS1D: absent from network 1
    EXPECT_EQ(pParam->Type_Capteur_Affiche, 50);
    Tick(true);
    Peint();
    Tick(false);
    Capture("reseau1_kyl");
    Clic(WM_LBUTTONUP, 890, 250);
    Tick(true);
    Peint();
    Tick(false);
    Capture("reseau1_zort");
}

// The view's state belongs to its window: a second view window keeps its own
// controls, family page and mouse position, and the state goes with it.
TEST_F(GroupeVisu, EachViewWindowKeepsItsOwnState) {
    HWND autre = CreateWindowExA(0, "GroupeVisuWndClass", "GROUPE VISU 2", WS_OVERLAPPED | WS_VISIBLE,
                                 20, 20, 960, 700, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(autre, nullptr);
    KillTimer(autre, TIMER_GROUPES);
    Etat_Groupe_Visu* etat = Etat_Groupe(autre);
    ASSERT_NE(etat, nullptr);
    EXPECT_NE(etat, &Etat());
    EXPECT_NE(etat->hScrollBoutons, Etat().hScrollBoutons);
    EXPECT_EQ(GetParent(etat->hScrollBoutons), autre);
    SendMessageA(autre, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(etat->hScrollBoutons));
    SendMessageA(autre, WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));
    SendMessageA(vue, WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
    EXPECT_EQ(etat->Page_Boutons_Famille, 2);
    EXPECT_EQ(Etat().Page_Boutons_Famille, 1);
    EXPECT_EQ(etat->Souris_X, 100);
    EXPECT_EQ(Etat().Souris_X, 300);
    // A scroll bar of the other window means nothing to this one.
    SendMessageA(vue, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(etat->hScrollBoutons));
    EXPECT_EQ(Etat().Page_Boutons_Famille, 1);
    EXPECT_EQ(Etat_Groupe(Etat().hEditReseau), nullptr) << "a child control is not a view";
    EXPECT_EQ(Etat_Groupe(nullptr), nullptr);
    DestroyWindow(autre);
    EXPECT_EQ(Etat_Groupe(autre), nullptr);
}

TEST_F(GroupeVisu, NetworkSpinAndNetworkBox) {
    SendMessageA(vue, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(Etat().hScrollReseau));
    EXPECT_EQ(Reseau_Courant, 2);
    SendMessageA(vue, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(Etat().hScrollReseau));
    EXPECT_EQ(Reseau_Courant, 1) << "past the last network";
    SetWindowTextA(Etat().hEditReseau, "2");
    EXPECT_EQ(Reseau_Courant, 2);
    SetWindowTextA(Etat().hEditReseau, "75");
    EXPECT_EQ(Reseau_Courant, 1);
    char texte[8];
    GetWindowTextA(Etat().hEditReseau, texte, sizeof texte);
    EXPECT_STREQ(texte, "1");
    SetWindowTextA(Etat().hEditReseau, "2");
    Commande(GV_CHOIX_HLS);
    EXPECT_EQ(pParam->Type_Capteur_Affiche, 20);
    for (int i = 0; i < 6; ++i) Tick(true);
    Peint();
    Tick(false);
    Capture("reseau2_wps1d");
}

// In circulation mode the circuit pressure the view hands on is sensor 9 of
// network 1 whichever network it shows: another network's sensor 9 must not
// reach the pressure watch that moves the valves.
TEST_F(GroupeVisu, CircuitPressureIsNetworkOnesWhateverNetworkIsShown) {
    pParam->CircuitCirculant = 1;
    Capteur(1, 12, "DIV_1", 2, 3, 0.5, 0.0);
    Capteur(1, 11, "PRES01", 2, 4, 1.25, 0.0);  // slot 9: the circuit pressure
    ASSERT_EQ(Tab_Reseaux[1]->nb_capteurs, 9);
    Tab_Reseaux[2]->capteur[9].valeur[1] = 7.5;
    // Before the acquisition has read it the pressure is no number, not 0.
    Peint();
    EXPECT_TRUE(std::isnan(pParam->Pression_Circuit));
    for (const char* reseau : {"1", "2"}) {
        SetWindowTextA(Etat().hEditReseau, reseau);
        pParam->Pression_Circuit = 0.0;
        Tick(false);
        EXPECT_DOUBLE_EQ(pParam->Pression_Circuit, 1.25) << "network " << reseau << ", table";
        pParam->Pression_Circuit = 0.0;
        Peint();
        EXPECT_DOUBLE_EQ(pParam->Pression_Circuit, 1.25) << "network " << reseau << ", paint";
    }
    EXPECT_EQ(Reseau_Courant, 2);
}

TEST_F(GroupeVisu, ScaleBoxReadsTheWholeText) {
    Clic(WM_LBUTTONDOWN, 210, 70);
    ASSERT_NE(Etat().hEditValeur, nullptr);
    SetWindowTextA(Etat().hEditValeur, "1.23457e+006");
    Clic(WM_LBUTTONDOWN, 500, 200);
    EXPECT_EQ(Etat().hEditValeur, nullptr);
    EXPECT_DOUBLE_EQ(pParam->Ordonnee_Max[1], 1234570.0);

    std::vector<std::string> messages;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& b) {
        messages.push_back(b.texte);
        return IDOK;
    });
    Clic(WM_LBUTTONDOWN, 210, 320);
    SetWindowTextA(Etat().hEditValeur, "2000000");
    Clic(WM_LBUTTONDOWN, 500, 200);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], D3[43]);
    EXPECT_DOUBLE_EQ(pParam->Ordonnee_Min[1], -5.0);
}

// The view's boxes read whole.  A scale, a time base or a network number
// that only begins with a number, or none, is refused with the box that
// names it, the value in use kept (and shown again in the network box); the
// text typed never reaches Timing_bases_String, which the state file writes,
// not even while a box is up; a time base taken is the whole seconds that
// file keeps, so the restore finds it as it was.
TEST_F(GroupeVisu, TypedScaleTimeBaseAndNetworkAreReadWholeAndNeverStoredAsTyped) {
    std::vector<BoiteMessageVue> messages;
    std::vector<std::string> temps_pendant;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& b) {
        messages.push_back(b);
        temps_pendant.push_back(pParam->Timing_bases_String);
        return IDOK;
    });
    pParam->Nb_Racks_Actifs = 1;  // T = 72 s
    for (const char* texte : {"1,5", "300 s", "", "1e999", "abc", "3.6e2 ; s"}) {
        SCOPED_TRACE(std::string("time base \"") + texte + "\"");
        messages.clear();
        Clic(WM_LBUTTONDOWN, 420, 370);
        ASSERT_NE(Etat().hEditValeur, nullptr);
        SetWindowTextA(Etat().hEditValeur, texte);
        Clic(WM_LBUTTONDOWN, 500, 200);
        EXPECT_EQ(Etat().hEditValeur, nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].texte.find("Timing_bases_String"), std::string::npos) << messages[0].texte;
        EXPECT_STREQ(pParam->Timing_bases_String, "216");
        EXPECT_EQ(pParam->Base_Temps, 216.0);
    }
    // Below the minimum: bounded with the Part's box, the text never stored.
    messages.clear();
    temps_pendant.clear();
    Clic(WM_LBUTTONDOWN, 420, 370);
    SetWindowTextA(Etat().hEditValeur, "1.5");
    Clic(WM_LBUTTONDOWN, 500, 200);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].texte, std::string(D1[29]) + "  72 s");
    EXPECT_EQ(temps_pendant[0], "216");
    EXPECT_STREQ(pParam->Timing_bases_String, "72");
    // Taken: the whole seconds the state file keeps, the restore silent.
    messages.clear();
    Clic(WM_LBUTTONDOWN, 420, 370);
    SetWindowTextA(Etat().hEditValeur, " 100.5 ");
    Clic(WM_LBUTTONDOWN, 500, 200);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(pParam->Base_Temps, 100.0);
    EXPECT_STREQ(pParam->Timing_bases_String, "100");
    Commande(GV_BASE_TEMPS);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(pParam->Base_Temps, 100.0);
    // In hours, the same.
    Clic(WM_LBUTTONDOWN, 470, 370);
    ASSERT_EQ(pParam->Base_Heure, 1);
    messages.clear();
    Clic(WM_LBUTTONDOWN, 420, 370);
    SetWindowTextA(Etat().hEditValeur, "10.5");
    Clic(WM_LBUTTONDOWN, 500, 200);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(pParam->Base_Temps, 37800.0);
    EXPECT_STREQ(pParam->Timing_bases_String, "37800");
    Clic(WM_LBUTTONDOWN, 420, 370);
    SetWindowTextA(Etat().hEditValeur, "10,5");
    Clic(WM_LBUTTONDOWN, 500, 200);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_STREQ(pParam->Timing_bases_String, "37800");
    for (const std::string& t : temps_pendant) EXPECT_EQ(t.find_first_not_of("0123456789"), std::string::npos) << t;

    // The scale boxes: within a billion, read whole.
    for (const char* texte : {"5 mm", "1,5", "", "2e9", "1e300", "nan"}) {
        SCOPED_TRACE(std::string("maximum \"") + texte + "\"");
        messages.clear();
        Clic(WM_LBUTTONDOWN, 210, 70);
        ASSERT_NE(Etat().hEditValeur, nullptr);
        SetWindowTextA(Etat().hEditValeur, texte);
        Clic(WM_LBUTTONDOWN, 500, 200);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].texte.find("Ordonnee_Max [-1e+009 ; 1e+009]"), std::string::npos) << messages[0].texte;
        EXPECT_EQ(pParam->Ordonnee_Max[1], 5.0);
    }
    messages.clear();
    Clic(WM_LBUTTONDOWN, 210, 70);
    SetWindowTextA(Etat().hEditValeur, "7.5");
    Clic(WM_LBUTTONDOWN, 500, 200);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(pParam->Ordonnee_Max[1], 7.5);

    // The network box, read at every change of its text.
    ActionOperateur operateur;
    SetWindowTextA(Etat().hEditReseau, "2");
    ASSERT_EQ(Reseau_Courant, 2);
    char texte[16] = {};
    for (const char* saisi : {"1,5", "1 x", "abc", "1.5"}) {
        SCOPED_TRACE(std::string("network \"") + saisi + "\"");
        messages.clear();
        SetWindowTextA(Etat().hEditReseau, saisi);
        EXPECT_EQ(Reseau_Courant, 2);
        GetWindowTextA(Etat().hEditReseau, texte, sizeof texte);
        EXPECT_STREQ(texte, "2");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].texte.find("Reseau"), std::string::npos) << messages[0].texte;
    }
    // Cleared while typing: the network shown stays, nothing said.
    messages.clear();
    SetWindowTextA(Etat().hEditReseau, "");
    EXPECT_EQ(Reseau_Courant, 2);
    EXPECT_TRUE(messages.empty());
    SetWindowTextA(Etat().hEditReseau, "1");
    EXPECT_EQ(Reseau_Courant, 1);
}

TEST_F(GroupeVisu, TimeBaseLimitsUseTheActiveRacks) {
    std::vector<BoiteMessageVue> messages;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& b) {
        messages.push_back(b);
        return IDOK;
    });
    // The restore's check: bounded without a box, told.
    pParam->Nb_Racks_Actifs = 1;
    std::snprintf(pParam->Timing_bases_String, sizeof pParam->Timing_bases_String, "50");
    Commande(GV_BASE_TEMPS);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].texte, std::string(D1[29]) + "  72 s\nTiming_bases_String=50");
    EXPECT_FALSE(messages[0].bloquante);
    EXPECT_EQ(pParam->Base_Temps, 72.0);
    EXPECT_STREQ(pParam->Timing_bases_String, "72");

    // The operator's time-base box: too large in seconds, his box.
    Clic(WM_LBUTTONDOWN, 420, 370);
    ASSERT_NE(Etat().hEditValeur, nullptr);
    SetWindowTextA(Etat().hEditValeur, "40000");
    Clic(WM_LBUTTONDOWN, 500, 200);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].texte, std::string(D1[30]) + "  36000 s");
    EXPECT_TRUE(messages[1].bloquante);
    EXPECT_EQ(pParam->Base_Temps, 36000.0);

    // The unit picture switches to hours, keeping the digits.
    Clic(WM_LBUTTONDOWN, 470, 370);
    EXPECT_EQ(pParam->Base_Heure, 1);
    EXPECT_EQ(pParam->Base_Temps, 12960000.0) << "36000 h is above 3600 h";
}

// The restore's check of a time base in hours: what it compares is the
// stored time base, not the cycle's own that the restore's re-planning has
// put in Base_Temps meanwhile.  The operator's 20 h stay 20 h, without a box
// or a warning; nothing, or less than the 10-hour minimum, is bounded to it
// and told without waiting.
TEST_F(GroupeVisu, TheRestoreKeepsTheOperatorsHoursAndBoundsTheRestWithoutABox) {
    std::vector<BoiteMessageVue> messages;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& b) {
        messages.push_back(b);
        return IDOK;
    });
    pParam->Nb_Racks_Actifs = 1;
    pParam->Base_Heure = 1;
    const struct {
        const char* stocke;
        double base;
        bool dit;
    } cas[] = {{"72000", 72000.0, false}, {"3600", 36000.0, true}, {"", 36000.0, true}, {"-5", 36000.0, true}};
    for (const auto& c : cas) {
        messages.clear();
        std::snprintf(pParam->Timing_bases_String, sizeof pParam->Timing_bases_String, "%s", c.stocke);
        pParam->Base_Temps = 345.0;  // the re-planning's
        Commande(GV_BASE_TEMPS);
        EXPECT_EQ(pParam->Base_Temps, c.base) << c.stocke;
        EXPECT_EQ(std::atof(pParam->Timing_bases_String), c.base) << c.stocke;
        EXPECT_EQ(pParam->Base_Heure, 1);
        ASSERT_EQ(messages.size(), c.dit ? 1u : 0u) << c.stocke;
        if (c.dit) {
            EXPECT_FALSE(messages[0].bloquante);
            EXPECT_EQ(messages[0].texte, std::string(D1[29]) + "  10 h\nTiming_bases_String=" + c.stocke);
        }
    }
}

// A few minutes of simulated data on every family of both networks, with
// the screens saved when TV_CAPTURE_GROUPE is set.
TEST_F(GroupeVisu, ScreensAfterSimulatedMinutes) {
    ParamBlock* p = pParam;
    std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "14:32:05");
    p->NB_MODELES = 2;
    p->Methode_Traitement = 2;
    p->Traitement_Actif = 1;
    p->Nombre_Enregistrements = 12;
    const double echelles[][3] = {{1, -2, 8}, {10, 10, 16}, {50, -1, 1.5}, {20, 2, 7}};
    for (const auto& e : echelles) {
        p->Ordonnee_Min[static_cast<int>(e[0])] = e[1];
        p->Ordonnee_Max[static_cast<int>(e[0])] = e[2];
    }
    auto simule = [&](int i) {
        for (int r = 1; r <= 3; ++r) {
            for (int v = 1; v <= 5; ++v) {
                double* a = &Tab_Racks[r]->Valeur_Convertie[2 * (v - 1)];
                const double phase = 0.7 * v + r;
                const double base = r == 1 && v >= 4 ? 13.0 : (r == 2 ? 0.2 : 3.0 + v);
                const double ampl = r == 2 ? 0.6 : 1.2;
                a[0] = base + ampl * std::sin(i / 25.0 + phase);
                a[1] = 20.0 + v + 0.5 * std::cos(i / 40.0 + phase);
                Tab_Racks[r]->Valeur_Brute[2 * (v - 1)] = 5.0 + 4.6 * std::sin(i / 30.0 + phase);
            }
        }
    };
    for (int i = 0; i < 200; ++i) {
        simule(i);
        Tick(true);
    }
    Peint();
    Tick(false);
    Capture("reseau1_hls_courbes");
    Clic(WM_LBUTTONUP, 890, 250);
    for (int i = 200; i < 300; ++i) {
        simule(i);
        Tick(true);
    }
    Peint();
    Tick(false);
    Capture("reseau1_zort_courbes");
    Clic(WM_LBUTTONUP, 890, 200);
    for (int i = 300; i < 400; ++i) {
        simule(i);
        Tick(true);
    }
    Peint();
    Tick(false);
    Capture("reseau1_kyl_courbes");
    SetWindowTextA(Etat().hEditReseau, "2");
    Commande(GV_CHOIX_HLS);
    for (int i = 400; i < 600; ++i) {
        simule(i);
        Tick(true);
    }
    Peint();
    Tick(false);
    Capture("reseau2_wps1d_courbes");
    EXPECT_EQ(Reseau_Courant, 2);
}

// Pixels of the view of one colour inside a rectangle.
int Pixels(HWND vue, const RECT& r, COLORREF couleur) {
    HDC dc = GetDC(vue);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(dc, x, y) == couleur) ++n;
    ReleaseDC(vue, dc);
    return n;
}

// Width of a text in the font the label primitives make.
int Largeur_Texte(HWND vue, const char* texte, int hauteur, int largeur, int graisse, const char* police) {
    HDC dc = GetDC(vue);
    HFONT f = CreateFontA(hauteur, largeur, 0, 0, graisse, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, police);
    HGDIOBJ ancienne = SelectObject(dc, f);
    SIZE taille{0, 0};
    GetTextExtentPoint32A(dc, texte, static_cast<int>(std::strlen(texte)), &taille);
    SelectObject(dc, ancienne);
    DeleteObject(f);
    ReleaseDC(vue, dc);
    return taille.cx;
}

// The recording item and the file label stay inside their panel whatever the
// width of the face the machine substitutes: the label is drawn whole, with
// narrower characters when needed.
TEST_F(GroupeVisu, RecordingItemAndFileLabelStayInsideTheirPanel) {
    std::snprintf(pParam->NomFichier, sizeof pParam->NomFichier, "Démonstration_14_12_2026.TXT");
    pParam->Sauvegarde_Active = 1;
    Peint();
    Traces.clear();
    Tick(false);
    SendMessageA(vue, WM_MOUSEMOVE, 0, MAKELPARAM(100, 222));   // over the recording item
    SendMessageA(vue, WM_MOUSEMOVE, 0, MAKELPARAM(500, 500));   // and away again
    Capture("sauvegarde_active");
    // Yellow of the menu or olive of the label right of their panel inset.
    EXPECT_EQ(Pixels(vue, RECT{181, 205, 199, 240}, GV_JAUNE), 0);
    EXPECT_EQ(Pixels(vue, RECT{174, 600, 199, 626}, GV_OLIVE), 0);
    int vus = 0;
    for (const InstrioTrace& t : Traces) {
        if (std::strcmp(t.texte, D2[24]) == 0) {
            ++vus;
            EXPECT_LE(t.boite.left + Largeur_Texte(vue, t.texte, t.hauteur, t.largeur, t.graisse, t.police) + 1, 178)
                << "largeur " << t.largeur;
        }
        if (std::strcmp(t.texte, "Démonstration_14_12_2026") == 0) {
            ++vus;
            EXPECT_LE(t.boite.left + 4 + Largeur_Texte(vue, t.texte, t.hauteur, t.largeur, t.graisse, t.police) + 1,
                      t.boite.right - 2)
                << "largeur " << t.largeur;
        }
    }
    EXPECT_GE(vus, 3) << "the item twice (hover and back) and the label";
}

// A text that fits keeps its width; a wider one gets narrower characters
// until it fits (the controller's clock banner among them).
TEST_F(GroupeVisu, WidthFittedToThePlace) {
    const char* horloge = "Date : 14/12/2026  Heure : 10:42:35";
    HDC dc = GetDC(vue);
    EXPECT_EQ(Largeur_Ajustee(dc, "Top", 16, 7, 650, POLICE_ARIEL, 100), 7);
    const int l = Largeur_Ajustee(dc, horloge, 14, 7, 200, POLICE_TIMES, 241);
    ReleaseDC(vue, dc);
    EXPECT_GE(l, 1);
    EXPECT_LE(l, 7);
    EXPECT_LE(Largeur_Texte(vue, horloge, 14, l, 200, POLICE_TIMES) + 1, 241);
}

// Switching to a network without sensors of the family shown leaves nothing
// of the old legend, whether by the spin or by the network box.
TEST_F(GroupeVisu, SwitchingNetworksClearsTheLegend) {
    // Below the curve-settings picture, which has coloured lines of its own.
    const RECT legende = {GV_LEGENDE.left, 68, GV_BANDE_LEGENDE.right, GV_BANDE_LEGENDE.bottom};
    for (int par_la_boite = 0; par_la_boite <= 1; ++par_la_boite) {
        SetWindowTextA(Etat().hEditReseau, "1");
        Peint();
        ASSERT_GT(Pixels(vue, legende, GV_ROUGE), 0) << "the red mark of HLS_A";
        if (par_la_boite)
            SetWindowTextA(Etat().hEditReseau, "2");
        else
            SendMessageA(vue, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(Etat().hScrollReseau));
        ASSERT_EQ(Reseau_Courant, 2);
        UpdateWindow(vue);
        EXPECT_EQ(pParam->Type_Capteur_Affiche, 1) << "the family shown stays";
        EXPECT_EQ(Pixels(vue, legende, GV_ROUGE), 0) << (par_la_boite ? "box" : "spin");
        EXPECT_EQ(Pixels(vue, legende, GV_VERT), 0) << (par_la_boite ? "box" : "spin");
    }
    Capture("reseau2_sans_hls");
}

// The version item of the right-button menu shows "&" as it stands.
TEST_F(GroupeVisu, MenuTextsKeepTheirAmpersand) {
    EXPECT_EQ(Texte_Menu("Ver R&D"), "Ver R&&D");
    EXPECT_EQ(Texte_Menu("A&&B&"), "A&&&&B&&");
    EXPECT_EQ(Texte_Menu(nullptr), "");
    std::snprintf(pParam->Texte_Version, sizeof pParam->Texte_Version, "Ver R&D");
    HMENU menu = Menu_Bouton_Droit();
    const int n = GetMenuItemCount(menu);
    ASSERT_GE(n, 4);
    char texte[200] = "";
    GetMenuStringA(menu, static_cast<UINT>(n - 1), texte, sizeof texte, MF_BYPOSITION);
    EXPECT_STREQ(texte, "->TVN Ver R&&D");
    GetMenuStringA(menu, 0, texte, sizeof texte, MF_BYPOSITION);
    EXPECT_STREQ(texte, D1[12]);
    DestroyMenu(menu);
}

TEST_F(GroupeVisu, DestructionClearsTheHandle) {
    DestroyWindow(vue);
    EXPECT_EQ(hWndGroupeVisu, nullptr);
    vue = nullptr;
}

}  // namespace
