// The instrument views driven for real under Wine against the simulated
// racks: the rack view's cells, typed racks and acknowledge; the valve-module
// view's lever and buttons; the activation grid's writes and re-planning; the
// zero-reference view's buttons through the state file and a restart.  With
// TV_CAPTURE_INSTRUMENTS set to a folder, the views are saved there as BMP.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/acquisition.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "views/instruments/commandes_vues.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "recording/fichier_log_texte.h"
#include "sensors/conversion.h"
#include "tests/support/capture.h"
#include "tests/support/images_dessinees.h"
#include "views/instruments/dessin_instruments.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/programme_essai.h"
#include "tests/support/pompe.h"
#include "core/fenetres.h"

extern HWND Case_Rack[64];
extern HWND Case_Voie[640];

namespace {

const char* const DESCRIPTION = R"(
[INSTALLATION]
Nb_Racks=3
Nb_Reseaux=1
[RACK 1]
Sortie=0x5555
[VOIE 1.1]
Type=1
Nom=HLS01
Signal_A=4, 0, 0, 0
Signal_B=5, 0, 0, 0
[VOIE 1.2]
Type=1
Nom=HLS02
[VOIE 1.3]
Type=30
Nom=WPS01
[VOIE 1.4]
Type=50
Nom=KYL01
[MODULE 1.1]
[MODULE 1.2]
Masque=0xC
[RACK 2]
Nb_Modules=3
[VOIE 2.1]
Type=10
Nom=ZORT1
[MODULE 2.1]
[MODULE 2.2]
[MODULE 2.3]
Masque=0
[RACK 3]
Nb_Voies_A=0
Nb_Voies_B=0
[RESEAU 1]
[CAPTEUR 1.1]
Rack=1
Voie=1
[CAPTEUR 1.2]
Rack=1
Voie=3
[CAPTEUR 1.3]
Rack=1
Voie=4
[CAPTEUR 1.4]
Rack=2
Voie=1
)";

std::vector<InstrioTrace> Traces;
void __cdecl Enregistre(const InstrioTrace* t, void*) {
    Traces.push_back(*t);
}

// Value boxes drawn at a rectangle since the traces were cleared.
std::vector<InstrioTrace> Valeurs_A(int g, int h, int d, int b) {
    std::vector<InstrioTrace> r;
    for (const InstrioTrace& t : Traces)
        if (t.primitive == INSTRIO_VALEUR && t.boite.left == g && t.boite.top == h &&
            t.boite.right == d && t.boite.bottom == b)
            r.push_back(t);
    return r;
}
int Valeurs_Dessinees() {
    int n = 0;
    for (const InstrioTrace& t : Traces) n += t.primitive == INSTRIO_VALEUR;
    return n;
}

int Ecritures(int rack) {
    SimEtatRack e{};
    Sim_Lit_Etat(rack, &e);
    return e.nb_commandes[0] + e.nb_commandes[1] + e.nb_commandes[2] + e.nb_commandes[3];
}
SimEtatRack Etat_Sim(int rack) {
    SimEtatRack e{};
    Sim_Lit_Etat(rack, &e);
    return e;
}

int Replanifications = 0;
LRESULT CALLBACK ControleurTest(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && LOWORD(w) == TTY_REPLANIFIE_ACQUISITION) {
        ++Replanifications;
        Replanifie_Acquisition(h);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

void Capture(HWND h, const char* nom) {
    const std::string dossier = Dossier_Capture("TV_CAPTURE_INSTRUMENTS");
    if (dossier.empty()) return;
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pompe_Messages();
    Capture_Fenetre(h, dossier + "\\" + nom + ".bmp", false);
}

LPARAM Point(int x, int y) {
    return MAKELPARAM(x, y);
}

class Instruments : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes(hInstAppli);
        WNDCLASSA wc{};
        wc.lpfnWndProc = ControleurTest;
        wc.hInstance = hInstAppli;
        wc.lpszClassName = "ControleurInstrumentsTest";
        RegisterClassA(&wc);
        Sim_Boites_Message(0);
    }

    void SetUp() override {
        Param_Depart();
        ASSERT_EQ(Sim_Charge_Description(DESCRIPTION, "test"), 0) << Sim_Derniere_Erreur();
        Sim_Regle_Horloge(1.7e9, 1);
        hInstrio = KV_InitInstance(nullptr, 0, dossier.chemin().c_str(), "R&D");
        ASSERT_EQ(Sim_Charge_Description(DESCRIPTION, "test"), 0);
        ASSERT_TRUE(Alloue_Config_Inst());
        Lecture_Conf_Inst(hInstrio, Config_Inst);
        ASSERT_EQ(Config_Inst->Nb_Racks, 3);
        ASSERT_TRUE(Alloue_Racks(3));
        ASSERT_TRUE(Alloue_Reseaux(1));
        ASSERT_TRUE(Alloue_TopZero());
        Lecture_Reseaux(hInstrio, 1, Tab_Reseaux[1]);
        for (int r = 1; r <= 3; ++r) Lecture_Rack_QOR(hInstrio, r, Tab_Racks[r]);
        for (int& c : Rack_Coche) c = 1;
        for (int& v : Voie_Cochee) v = 1;
        Instrio_Pret = 1;
        pParam->Periode_Rack = 720;
        pParam->Nb_Racks_Actifs = 3;
        std::strcpy(Repertoire_Application, dossier.chemin().c_str());
        Traces.clear();
        Instrio_Installe_Enregistreur(Enregistre, nullptr, 1);
    }
    void TearDown() override {
        Instrio_Installe_Enregistreur(nullptr, nullptr, 0);
        for (HWND* h : {&hWndRackVisu, &hWndVEKMUZVisu, &hWndTopVisu, &hWndCONFIG, &hWndTTY})
            if (*h && IsWindow(*h)) DestroyWindow(*h);
        hWndTTY = nullptr;
        Pompe_Messages();
    }
    // The view in `vue` (its global handle), or the test stops there.
    void Cree(HWND& vue, const char* classe, const char* titre, int l, int h) {
        vue = CreateWindowExA(0, classe, titre,
                              WS_VISIBLE | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION, 10,
                              10, l, h, nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(vue, nullptr) << classe;
        UpdateWindow(vue);
        Pompe_Messages();
    }
    static void Tape(HWND vue, const char* texte) {
        SetWindowTextA(GetDlgItem(vue, 110), texte);
        Pompe_Messages();
    }
    static std::string Champ(HWND vue) {
        char t[16] = {};
        GetWindowTextA(GetDlgItem(vue, 110), t, sizeof t);
        return t;
    }
    RepertoireTemp dossier;
};

TEST_F(Instruments, VueRackCouleursEtRefresh) {
    Tab_Racks[1]->Valeur_Brute[0] = 4.0;   // type 1, A: good after a paint
    Tab_Racks[1]->Valeur_Brute[1] = 15.0;  // B: out of every interval
    Tab_Racks[1]->Valeur_Brute[6] = -9.5;  // type 50 A (channel 4): warning
    ASSERT_NO_FATAL_FAILURE(Cree(hWndRackVisu, "RackVisuWndClass", " QOR  8 µP ", 780, 240));
    ASSERT_NE(hWndRackVisu, nullptr);
    auto a1 = Valeurs_A(132, 55, 183, 80);
    ASSERT_EQ(a1.size(), 1u);
    EXPECT_EQ(a1[0].fond, RGB(0, 255, 0));
    EXPECT_TRUE(Valeurs_A(132, 135, 183, 160).empty());  // 15 V not drawn
    auto a4 = Valeurs_A(318, 55, 369, 80);
    ASSERT_EQ(a4.size(), 1u);
    EXPECT_EQ(a4[0].fond, RGB(252, 185, 61));
    auto vide = Valeurs_A(380, 55, 431, 80);  // channel 5: no channel
    ASSERT_EQ(vide.size(), 1u);
    EXPECT_EQ(vide[0].fond, RGB(192, 192, 192));
    Capture(hWndRackVisu, "vue_rack");

    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    a1 = Valeurs_A(132, 55, 183, 80);
    ASSERT_EQ(a1.size(), 1u);
    EXPECT_EQ(a1[0].fond, RGB(192, 192, 0));  // 4.000 V olive after a refresh
    EXPECT_DOUBLE_EQ(a1[0].valeur, 4.0);

    // A deactivated rack: every cell blue.
    Tab_Racks[1]->Etat_Rack = ETAT_RACK_DESACTIVE;
    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    a1 = Valeurs_A(132, 55, 183, 80);
    ASSERT_EQ(a1.size(), 1u);
    EXPECT_EQ(a1[0].fond, RGB(0, 0, 255));
}

// The refresh comes once for every rack read: it draws only the cells whose
// value or look changed since it last drew them, all of them after a paint.
TEST_F(Instruments, VueRackRefreshDrawsOnlyWhatChanged) {
    Tab_Racks[1]->Valeur_Brute[0] = 4.0;
    ASSERT_NO_FATAL_FAILURE(Cree(hWndRackVisu, "RackVisuWndClass", " QOR  8 µP ", 780, 240));
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    EXPECT_EQ(Valeurs_Dessinees(), 0);

    Tab_Racks[1]->Valeur_Brute[0] = 4.5;
    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    ASSERT_EQ(Valeurs_Dessinees(), 1);
    ASSERT_EQ(Valeurs_A(132, 55, 183, 80).size(), 1u);
    EXPECT_DOUBLE_EQ(Valeurs_A(132, 55, 183, 80)[0].valeur, 4.5);

    // Same value, rack tripped: the cell takes the tripped look (and the
    // state box's repaint draws it once more).
    Tab_Racks[1]->Etat_Rack = ETAT_RACK_DECLENCHE;
    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    ASSERT_FALSE(Valeurs_A(132, 55, 183, 80).empty());
    EXPECT_EQ(Valeurs_A(132, 55, 183, 80)[0].fond, RGB(255, 255, 0));
    EXPECT_DOUBLE_EQ(Valeurs_A(132, 55, 183, 80)[0].valeur, 4.5);
    Tab_Racks[1]->Etat_Rack = ETAT_RACK_ACTIF;
    Tab_Racks[1]->Valeur_Brute[0] = 4.0;
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);

    // A paint draws this level in its own look (green); the refresh after it
    // gives it back the refresh's (olive).
    InvalidateRect(hWndRackVisu, nullptr, TRUE);
    UpdateWindow(hWndRackVisu);
    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    ASSERT_EQ(Valeurs_A(132, 55, 183, 80).size(), 1u);
    EXPECT_EQ(Valeurs_A(132, 55, 183, 80)[0].fond, RGB(192, 192, 0));
}

// The rack field read whole at every change of its text: a number out of
// range is pulled back into it; a text that only begins with a number, or
// none, keeps the rack shown, shown again and told by a box naming the
// field; a cleared field keeps the rack shown while the operator types.
TEST_F(Instruments, VueRackNumerosTapes) {
    std::vector<std::string> boites;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& b) {
        boites.push_back(b.texte);
        return IDOK;
    });
    ASSERT_NO_FATAL_FAILURE(Cree(hWndRackVisu, "RackVisuWndClass", " QOR  8 µP ", 780, 240));
    EXPECT_EQ(Champ(hWndRackVisu), "1");
    struct Cas {
        const char* tape;
        const char* attendu;
        bool refuse;
    } cas[] = {{"0", "1", false},   {"-5", "1", false},  {"2", "2", false},  {"abc", "2", true},
               {"3,5", "2", true},  {"3 x", "2", true},  {"75", "3", false}, {"2.0", "2.0", false}};
    for (const Cas& c : cas) {
        boites.clear();
        Tape(hWndRackVisu, c.tape);
        EXPECT_EQ(Champ(hWndRackVisu), c.attendu) << c.tape;
        ASSERT_EQ(boites.size(), c.refuse ? 1u : 0u) << c.tape;
        if (c.refuse) EXPECT_NE(boites[0].find("Rack"), std::string::npos) << boites[0];
    }
    // Rack 2 now shown: its ZORT A cell after a refresh.
    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    EXPECT_EQ(Valeurs_A(132, 55, 183, 80).size(), 1u);
    // A cleared field keeps rack 2 until a number is typed.
    Tape(hWndRackVisu, "");
    EXPECT_EQ(Champ(hWndRackVisu), "");
    Tab_Racks[2]->Valeur_Brute[0] += 0.5;  // a change the refresh draws
    Traces.clear();
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    EXPECT_EQ(Valeurs_A(132, 55, 183, 80).size(), 1u);
    Retire_Hook_Boite_Message();
}

TEST_F(Instruments, VueRackAcquitteUneFois) {
    ASSERT_NO_FATAL_FAILURE(Cree(hWndRackVisu, "RackVisuWndClass", " QOR  8 µP ", 780, 240));
    const int avant = Ecritures(1);
    SendMessageA(hWndRackVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 130));
    EXPECT_EQ(Ecritures(1), avant);  // a running rack: nothing

    Sim_Injecte_Defaut(1, SIM_DEFAUT_DECLENCHE, 1);
    // The scroll reads the rack through the library (end of scroll on rack 1).
    HWND barre = FindWindowExA(hWndRackVisu, nullptr, "scrollbar", nullptr);
    SendMessageA(hWndRackVisu, WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(barre));
    ASSERT_EQ(Tab_Racks[1]->Etat_Rack, ETAT_RACK_DECLENCHE);
    EXPECT_EQ(Sim_Handle_Derniere_Lecture(), hInstrio);  // the library's, not the view's
    RECT w;
    GetWindowRect(hWndRackVisu, &w);
    EXPECT_EQ(w.bottom - w.top, 340);  // rack 1 carries valve modules: their row shows
    SendMessageA(hWndRackVisu, WM_COMMAND, RV_CYCLE_ACQUISITION, 0);
    Capture(hWndRackVisu, "vue_rack_declenche");
    SendMessageA(hWndRackVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 130));
    EXPECT_EQ(Etat_Sim(1).nb_commandes[2], 1);
    EXPECT_EQ(Ecritures(1), avant + 1);
    // The acknowledge went out once: the record carries the outputs again.
    EXPECT_EQ(Tab_Racks[1]->Commande, COMMANDE_SORTIES);
    Lecture_Rack_QOR(hInstrio, 1, Tab_Racks[1]);
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, ETAT_RACK_ACTIF);
}

TEST_F(Instruments, VueModulesVannes) {
    ASSERT_NO_FATAL_FAILURE(Cree(hWndVEKMUZVisu, "VEKMUZVisuWndClass", " VEK - MUZ ", 720, 240));
    ASSERT_NE(hWndVEKMUZVisu, nullptr);
    const int avant = Ecritures(1);
    // AUTO: a button press does nothing.
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Ecritures(1), avant);
    // The automatic sequence holds the valves: the lever does not move.
    pParam->Mode_Auto_Vannes = 1;
    pParam->Circulation_En_Cours = 1;
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 140));
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Ecritures(1), avant);
    pParam->Circulation_En_Cours = 0;
    // MANUEL: the buttons take the output word 0x5555 (all OUVERT); module 1
    // pressed closes its field only.
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 140));
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Tab_Racks[1]->Sortie_Courante, 0x5556);
    EXPECT_EQ(Etat_Sim(1).sortie, 0x5556);
    EXPECT_EQ(Ecritures(1), avant + 1);
    // Module 2 (mask 0xC) closed, then opened again.
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(205, 130));
    EXPECT_EQ(Tab_Racks[1]->Sortie_Courante, 0x555A);
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(205, 130));
    EXPECT_EQ(Tab_Racks[1]->Sortie_Courante, 0x5556);
    Capture(hWndVEKMUZVisu, "vue_modules_manuel");
    // The automatic sequence starts: MANUEL was chosen, the buttons keep
    // showing their states and answering.
    pParam->Circulation_En_Cours = 1;
    instruments::Trace_Bitmap_Instruments = Note_Image_Dessinee;
    Images_Dessinees.clear();
    InvalidateRect(hWndVEKMUZVisu, nullptr, TRUE);
    UpdateWindow(hWndVEKMUZVisu);
    instruments::Trace_Bitmap_Instruments = nullptr;
    auto image = [](int x) {
        std::string nom;
        for (const ImageDessinee& im : Images_Dessinees)
            if (im.x == x && (im.y == 114 || im.y == 125)) nom = im.nom;
        return nom;
    };
    EXPECT_EQ(image(130), "BT_FERME");   // module 1 closed (field 10)
    EXPECT_EQ(image(195), "BT_OUVERT");  // module 2 open (field 01)
    EXPECT_EQ(image(45), "BT_FERME");    // the lever stays on MANUEL
    Capture(hWndVEKMUZVisu, "vue_modules_manuel_sequence");
    const int pendant = Ecritures(1);
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Ecritures(1), pendant + 1);
    EXPECT_EQ(Tab_Racks[1]->Sortie_Courante, 0x5555);
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Tab_Racks[1]->Sortie_Courante, 0x5556);
    // Nor can the lever leave MANUEL while the sequence holds the valves.
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 140));
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Tab_Racks[1]->Sortie_Courante, 0x5555);
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    pParam->Circulation_En_Cours = 0;

    // Rack 2: output word 0 reloads nothing; module 3 has a zero mask: only
    // the picture changes.
    Tab_Racks[2]->Sortie_Courante = static_cast<int32_t>(0xAAAA);
    Tape(hWndVEKMUZVisu, "2");
    const int avant2 = Ecritures(2);
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(270, 130));
    EXPECT_EQ(Ecritures(2), avant2);
    // Module 1 of rack 2 was reloaded FERME from 0xAAAA: a press opens it.
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Tab_Racks[2]->Sortie_Courante, static_cast<int32_t>(0xAAA9));

    // Rack 3 has no module: the lever and the buttons do nothing.
    Tape(hWndVEKMUZVisu, "3");
    InvalidateRect(hWndVEKMUZVisu, nullptr, TRUE);
    UpdateWindow(hWndVEKMUZVisu);
    const int avant3 = Ecritures(3);
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 140));
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 130));
    EXPECT_EQ(Ecritures(3), avant3);
}

// On the simulated racks, the button of a module shows what its valve is
// driven to and its light what the valve does: entering MANUEL the buttons
// stand as the valves do; OUVERT opens the valve of its module and FERME
// closes it, in every module position.
TEST_F(Instruments, VueModulesVannesOuvreEtFermeSurLeRack) {
    const char* const huit_modules = R"(
[INSTALLATION]
Nb_Racks=1
Nb_Reseaux=1
Delai_Vannes_ms=1000
[RACK 1]
Sortie=0xAAAA
[MODULE 1.1]
[MODULE 1.2]
[MODULE 1.3]
[MODULE 1.4]
[MODULE 1.5]
[MODULE 1.6]
[MODULE 1.7]
[MODULE 1.8]
[RESEAU 1]
)";
    ASSERT_EQ(Sim_Charge_Description(huit_modules, "huit"), 0) << Sim_Derniere_Erreur();
    Lecture_Rack_QOR(hInstrio, 1, Tab_Racks[1]);
    ASSERT_EQ(Tab_Racks[1]->Nb_Modules, 8);
    instruments::Trace_Bitmap_Instruments = Note_Image_Dessinee;
    struct Garde {
        ~Garde() { instruments::Trace_Bitmap_Instruments = nullptr; }
    } garde;
    auto lit = [] {
        Sim_Avance(2.0);  // past the valves' travel
        Lecture_Rack_QOR(hInstrio, 1, Tab_Racks[1]);
        Decodage_Etats_Entrees(*Tab_Racks[1]);
        if (hWndVEKMUZVisu) SendMessageA(hWndVEKMUZVisu, WM_COMMAND, VMV_CYCLE_ACQUISITION, 0);
    };
    // What button i and light i show after a paint: "OUVERT" or "FERME" for
    // the lever, "FEU_VERT" or "FEU_ROUGE" for the light.
    auto vu = [](int i) {
        Images_Dessinees.clear();
        InvalidateRect(hWndVEKMUZVisu, nullptr, TRUE);
        UpdateWindow(hWndVEKMUZVisu);
        std::string bouton, feu;
        for (const ImageDessinee& im : Images_Dessinees) {
            if (im.x != 65 * i + 65) continue;
            if (im.y == 50) feu = im.nom;
            if (im.nom == "BT_OUVERT" && im.y == 114) bouton = "OUVERT";
            if (im.nom == "BT_FERME" && im.y == 125) bouton = "FERME";
        }
        return bouton + " " + feu;
    };
    lit();
    ASSERT_NO_FATAL_FAILURE(Cree(hWndVEKMUZVisu, "VEKMUZVisuWndClass", " VEK - MUZ ", 720, 240));
    pParam->Mode_Auto_Vannes = 0;
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 140));  // MANUEL
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(vu(i), "FERME FEU_ROUGE") << i;
    for (int i = 1; i <= 8; ++i) {
        SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(65 * i + 75, 130));
        lit();
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(vu(j), j <= i ? "OUVERT FEU_VERT" : "FERME FEU_ROUGE") << i << ", " << j;
    }
    // Back in AUTO and MANUEL again: the buttons are read back from the
    // output word as the valves stand, open.
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 140));
    SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 140));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(vu(i), "OUVERT FEU_VERT") << i;
    for (int i = 1; i <= 8; ++i) {
        SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(65 * i + 75, 130));
        lit();
        EXPECT_EQ(vu(i), "FERME FEU_ROUGE") << i;
        EXPECT_EQ(Tab_Racks[1]->Module[i].Etat, 1) << i;
    }
}

TEST_F(Instruments, GrilleActivation) {
    hWndTTY = CreateWindowExA(0, "ControleurInstrumentsTest", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                              hInstAppli, nullptr);
    ASSERT_NE(hWndTTY, nullptr);
    Replanifications = 0;
    Ouvre_Grille_Activation();
    ASSERT_NE(hWndCONFIG, nullptr);
    Pompe_Messages();
    Capture(hWndCONFIG, "grille_activation");
    ASSERT_NE(Case_Rack[1], nullptr);
    const int avant = Ecritures(1);
    SendMessageA(Case_Rack[1], BM_CLICK, 0, 0);
    EXPECT_EQ(Ecritures(1), avant + 4);  // one write per channel
    EXPECT_EQ(Etat_Sim(1).etat_rack, ETAT_RACK_DESACTIVE);
    EXPECT_EQ(Tab_Racks[1]->Voie[3].Type_Sauve, 30);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[2].type, 0);
    EXPECT_EQ(Replanifications, 1);
    EXPECT_EQ(pParam->Nb_Racks_Actifs, 2);
    EXPECT_EQ(Rack_Coche[1], 0);
    Capture(hWndCONFIG, "grille_rack_eteint");

    // A channel of the rack that is off stays off.
    SendMessageA(Case_Voie[12], BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(Case_Voie[12], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Tab_Racks[1]->Voie[2].Type, 0);

    SendMessageA(Case_Rack[1], BM_CLICK, 0, 0);
    EXPECT_EQ(Etat_Sim(1).etat_rack, ETAT_RACK_ACTIF);
    EXPECT_EQ(Etat_Sim(1).types[3], 30);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[2].type, 30);
    EXPECT_EQ(pParam->Nb_Racks_Actifs, 3);

    // The rack without channels is written once; then every rack is off:
    // the tick keeps a length.
    const int avant3 = Ecritures(3);
    SendMessageA(Case_Rack[3], BM_CLICK, 0, 0);
    EXPECT_EQ(Ecritures(3), avant3 + 1);
    EXPECT_EQ(Etat_Sim(3).etat_rack, ETAT_RACK_DESACTIVE);
    SendMessageA(Case_Rack[1], BM_CLICK, 0, 0);
    SendMessageA(Case_Rack[2], BM_CLICK, 0, 0);
    EXPECT_EQ(pParam->Nb_Racks_Actifs, 0);
    EXPECT_GT(Periode_Affichage_Ticks, 0u);
    EXPECT_GT(Periode_Alarmes_Ticks, 0u);

    // While recording the grid has no boxes.
    DestroyWindow(hWndCONFIG);
    pParam->Sauvegarde_Active = 1;
    Ouvre_Grille_Activation();
    EXPECT_EQ(Case_Rack[1], nullptr);
    pParam->Sauvegarde_Active = 0;
}

TEST_F(Instruments, VueTopZeroEtRedemarrage) {
    Reseau_Courant = 1;
    NetworkRecord& n = *Tab_Reseaux[1];
    n.capteur[1].valeur[1] = 1.25;
    n.capteur[1].valeur[2] = 20.5;
    n.capteur[2].valeur[1] = 1.5;   // WPS2D X
    n.capteur[2].valeur[2] = -2.0;  // WPS2D Y
    std::strcpy(pParam->Texte_Date, "05/02/2024");
    std::strcpy(pParam->Texte_Heure, "14:30:15");
    pParam->SauveParametres = 0;
    ASSERT_NO_FATAL_FAILURE(Cree(hWndTopVisu, "TopVisuWndClass", D1[26], 810, 570));
    ASSERT_NE(hWndTopVisu, nullptr);
    // "Top Zéro": the zeros are taken and the state file written at once.
    Traces.clear();
    SendMessageA(hWndTopVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(100, 490));
    Pompe_Messages();
    ASSERT_TRUE(dossier.existe("korvin.log"));
    const auto ligne3 = Valeurs_A(239, 205, 305, 230);  // column 2, line 3: Y of the WPS
    ASSERT_FALSE(ligne3.empty());
    EXPECT_DOUBLE_EQ(ligne3.back().valeur, -2.0);
    Capture(hWndTopVisu, "vue_top_zero");

    // A click at x 360 is "Décalage = 0"; the file follows.
    SendMessageA(hWndTopVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(360, 490));
    EXPECT_DOUBLE_EQ(n.capteur[1].ref_topzero_1[1], 0.0);
    SendMessageA(hWndTopVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(600, 490));  // cancel
    EXPECT_DOUBLE_EQ(n.capteur[1].ref_topzero_1[1], 1.25);
    // "Fin" validates, writes and closes.
    SendMessageA(hWndTopVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(250, 490));
    Pompe_Messages();
    EXPECT_EQ(hWndTopVisu, nullptr);

    // Restart: fresh table and references, the state file read back.
    std::memset(static_cast<void*>(Table_TopZero), 0, sizeof *Table_TopZero);
    for (int s = 1; s <= n.nb_capteurs; ++s)
        n.capteur[s].ref_topzero_1[1] = n.capteur[s].ref_topzero_2[1] = 0;
    std::string date, heure;
    ASSERT_TRUE(Lit_TopZero(Lecteur_Texte(dossier.lit("korvin.log")), Config_Inst, Tab_Reseaux,
                            date, heure));
    std::strcpy(pParam->TopZeroDate, date.c_str());
    std::strcpy(pParam->TopZeroHeure, heure.c_str());
    Copie_Historique();
    EXPECT_DOUBLE_EQ(Table_TopZero->actuel[1][1][1], 1.25);
    EXPECT_DOUBLE_EQ(Table_TopZero->actuel[1][2][2], 1.5);
    EXPECT_DOUBLE_EQ(Table_TopZero->actuel[1][2][1], -2.0);
    EXPECT_STREQ(Table_TopZero->date_zero[1], "05/02/2024");
    // Cancel just after start-up keeps the restored zeros.
    ASSERT_NO_FATAL_FAILURE(Cree(hWndTopVisu, "TopVisuWndClass", D1[26], 810, 570));
    SendMessageA(hWndTopVisu, WM_LBUTTONDOWN, MK_LBUTTON, Point(600, 490));
    EXPECT_DOUBLE_EQ(Table_TopZero->actuel[1][1][1], 1.25);
    EXPECT_DOUBLE_EQ(n.capteur[2].ref_topzero_1[1], 1.5);
    EXPECT_STREQ(Table_TopZero->heure_zero[1], "14:30:15");
}

}  // namespace

namespace {

// Eight racks: the grid shows six columns and scrolls by two a page.
TEST_F(Instruments, GrilleHuitRacksDefile) {
    std::string texte = "[INSTALLATION]\nNb_Racks=8\nNb_Reseaux=0\n";
    for (int r = 1; r <= 8; ++r)
        texte += "[RACK " + std::to_string(r) + "]\n[VOIE " + std::to_string(r) +
                 ".1]\nType=1\nNom=C" + std::to_string(r) + "\n";
    ASSERT_EQ(Sim_Charge_Description(texte.c_str(), "huit"), 0) << Sim_Derniere_Erreur();
    Lecture_Conf_Inst(hInstrio, Config_Inst);
    ASSERT_EQ(Config_Inst->Nb_Racks, 8);
    ASSERT_TRUE(Alloue_Racks(8));
    for (int r = 1; r <= 8; ++r) Lecture_Rack_QOR(hInstrio, r, Tab_Racks[r]);
    Ouvre_Grille_Activation();
    ASSERT_NE(hWndCONFIG, nullptr);
    RECT w;
    GetWindowRect(hWndCONFIG, &w);
    EXPECT_EQ(w.right - w.left, 955);
    HWND barre = FindWindowExA(hWndCONFIG, nullptr, "scrollbar", nullptr);
    ASSERT_NE(barre, nullptr);
    auto page = [&](WPARAM code) {
        SendMessageA(hWndCONFIG, WM_HSCROLL, code, reinterpret_cast<LPARAM>(barre));
        return pParam->Premier_Rack_Affiche;
    };
    EXPECT_EQ(page(SB_LINEDOWN), 1);
    EXPECT_EQ(page(SB_PAGEDOWN), 2);
    EXPECT_EQ(page(SB_PAGEDOWN), 2);
    EXPECT_EQ(page(MAKEWPARAM(SB_THUMBPOSITION, 50)), 2);
    EXPECT_EQ(GetScrollPos(barre, SB_CTL), 2);
    EXPECT_TRUE(IsWindowVisible(Case_Rack[8]));
    EXPECT_FALSE(IsWindowVisible(Case_Rack[1]));
    // A box clicked in the scrolled page switches its own rack.
    SendMessageA(Case_Rack[8], BM_CLICK, 0, 0);
    EXPECT_EQ(Tab_Racks[8]->Etat_Rack, ETAT_RACK_DESACTIVE);
    EXPECT_EQ(Tab_Racks[3]->Etat_Rack, ETAT_RACK_ACTIF);
    Capture(hWndCONFIG, "grille_huit_racks");
    EXPECT_EQ(page(SB_PAGEUP), 0);
    EXPECT_EQ(page(SB_PAGEUP), 0);
    EXPECT_TRUE(IsWindowVisible(Case_Rack[1]));
    EXPECT_FALSE(IsWindowVisible(Case_Rack[7]));
    EXPECT_FALSE(IsWindowVisible(Case_Rack[8]));
}

}  // namespace

extern int Decalage_Page_Top;

namespace {

// Eleven sensors: a page right shows sensors 9 to 11 in the first columns.
TEST_F(Instruments, TopZeroPages) {
    Reseau_Courant = 1;
    NetworkRecord& n = *Tab_Reseaux[1];
    n.nb_capteurs = 11;
    for (int s = 1; s <= 11; ++s) {
        n.capteur[s].type = s == 10 ? 0 : 1;
        std::snprintf(n.capteur[s].nom, sizeof n.capteur[s].nom, "S%d", s);
    }
    ASSERT_NO_FATAL_FAILURE(Cree(hWndTopVisu, "TopVisuWndClass", D1[26], 810, 570));
    HWND barre = FindWindowExA(hWndTopVisu, nullptr, "scrollbar", nullptr);
    ASSERT_NE(barre, nullptr);
    Traces.clear();
    SendMessageA(hWndTopVisu, WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(barre));
    UpdateWindow(hWndTopVisu);
    EXPECT_EQ(Decalage_Page_Top, 8);
    bool s9 = false, s3 = false;
    for (const InstrioTrace& t : Traces) {
        if (t.primitive != INSTRIO_TEXTE) continue;
        s9 |= std::strcmp(t.texte, "S9") == 0 && t.boite.left == 167;
        s3 |= std::strcmp(t.texte, "S3") == 0;
    }
    EXPECT_TRUE(s9);
    EXPECT_FALSE(s3);
    // Sensor 10 has type 0: nine blue boxes in column 2.
    int bleues = 0;
    for (const InstrioTrace& t : Traces)
        bleues += t.primitive == INSTRIO_VALEUR && t.boite.left == 239 && t.fond == RGB(0, 0, 255);
    EXPECT_EQ(bleues, 9);
    // A click outside the zones does nothing (no state file).
    SendMessageA(hWndTopVisu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(520, 490));
    EXPECT_FALSE(dossier.existe("korvin.log"));
}

}  // namespace
