// The hydraulic synoptic driven for real under Wine on the simulated library:
// layout file and background read at creation, acquisition ticks, the valve
// polling timer, clicks on the command panel, paints, the single-sensor view;
// the bitmaps drawn are recorded with their points.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/capture.h"
#include "tests/support/classes_essai.h"
#include "tests/support/programme_essai.h"
#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "alarms/alarmes_appli.h"
#include "hydraulics/alarmes_synoptique.h"
#include "hydraulics/commandes_cv.h"
#include "hydraulics/controle_visu.h"
#include "hydraulics/synoptique.h"
#include "platform/instrio32.h"
#include "sensors/conversion.h"

namespace {

constexpr double T0 = 1798761600.0;

// Rack 1: a levelling sensor, the VR1 selector on channel 2 (A input), the
// circuit pressure on channel 3; modules: fill valve (group 3), drain valve
// (group 4), pump (group 5), link 1 (group 7).  Sensor 2 of network 1 sits on
// channel 1 of rack 2.
const char* const INSTALLATION = R"(
[INSTALLATION]
Nb_Racks=2
Nb_Reseaux=1
Delai_Vannes_ms=1000
[RACK 1]
Sortie=0xAAAA
[VOIE 1.1]
Type=1
Nom=HLS01
Degre_A=1
Coef_A=0, 2
Degre_B=1
Coef_B=10, 2
Signal_A=5, 0, 0, 0
Signal_B=0.2, 0, 0, 0
[VOIE 1.2]
Type=12
Nom=SEL_VR1
Signal_A=6.292, 0, 0, 0
[VOIE 1.3]
Type=11
Nom=PRES01
Degre_A=1
Coef_A=0, 0.2
Signal_A=5, 0, 0, 0
[MODULE 1.1]
Nom=V3
[MODULE 1.2]
Nom=V4
[MODULE 1.3]
Nom=POMPE
[MODULE 1.4]
Nom=LIEN1
[RACK 2]
Sortie=0xAAAA
[VOIE 2.1]
Type=10
Nom=ZORT01
Degre_A=1
Coef_A=0, 1
Signal_A=5, 0, 0, 0
[RESEAU 1]
Indicateur_Synoptique=1
Vidange_Remplissage=1
Duree_Groupe_3=0
Duree_Groupe_4=30
[CAPTEUR 1.1]
Rack=1
Voie=1
Libelle=Pile P1
[CAPTEUR 1.2]
Rack=2
Voie=1
[GROUPE 1.3]
Vannes=1:1:15
[GROUPE 1.4]
Vannes=1:2:16
[GROUPE 1.5]
Vannes=1:3:41
[GROUPE 1.7]
Vannes=1:4:9
)";

// Network 1 declares its drain/fill system: its two level selectors sit at
// entries 45 and 46, where the alarm evaluation reads them.
const char* const DISPOSITION =
    "[FIN]\r\nDEF=46\r\n"
    "[1]\r\nBITMAP_TYPE=15\r\nX=200\r\nY=150\r\n"
    "[2]\r\nBITMAP_TYPE=16\r\nX=200\r\nY=200\r\n"
    "[3]\r\nBITMAP_TYPE=41\r\nX=250\r\nY=250\r\n"
    "[4]\r\nBITMAP_TYPE=9\r\nX=400\r\nY=100\r\n"
    "[5]\r\nBITMAP_TYPE=0\r\nX=380\r\nY=300\r\nNOM=HLS01\r\n"
    "[45]\r\nBITMAP_TYPE=33\r\nX=90\r\nY=300\r\n"
    "[46]\r\nBITMAP_TYPE=34\r\nX=110\r\nY=300\r\n";

struct Dessin {
    std::string nom;
    int x, y;
};
std::vector<Dessin> Dessins;
void __cdecl Note(const char* nom, int x, int y) {
    Dessins.push_back({nom, x, y});
}

std::string Lit_Fichier(const std::string& chemin);

bool Dessine(const char* nom, int x, int y) {
    for (const Dessin& d : Dessins)
        if (d.nom == nom && d.x == x && d.y == y) return true;
    return false;
}

// What is left in view at a place: the last picture drawn there, and how
// many were drawn there.
std::string Vu(int x, int y, int* fois = nullptr) {
    std::string nom;
    int n = 0;
    for (const Dessin& d : Dessins)
        if (d.x == x && d.y == y) {
            nom = d.nom;
            ++n;
        }
    if (fois) *fois = n;
    return nom;
}

void Ecrit(const std::string& chemin, const std::string& contenu) {
    FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(contenu.data(), 1, contenu.size(), f);
    std::fclose(f);
}

// A 24-bit picture of w x h pixels, all of one colour.
std::string Image_BMP(int w, int h) {
    const int ligne = (w * 3 + 3) / 4 * 4;
    std::string o(54 + ligne * h, '\0');
    auto m32 = [&](size_t p, uint32_t v) {
        for (int i = 0; i < 4; ++i) o[p + i] = static_cast<char>(v >> (8 * i));
    };
    o[0] = 'B';
    o[1] = 'M';
    m32(2, static_cast<uint32_t>(o.size()));
    m32(10, 54);
    m32(14, 40);
    m32(18, static_cast<uint32_t>(w));
    m32(22, static_cast<uint32_t>(h));
    o[26] = 1;
    o[28] = 24;
    for (size_t i = 54; i < o.size(); ++i) o[i] = static_cast<char>(0xC8);
    return o;
}

class Synoptique : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes({{"ControleVisuWndClass", ControleVisuWndProc},
                            {"MonoVisuWndClass", MonoVisuWndProc},
                            {"CONFIGWndClass", CONFIGWndProc},
                            {"VEKMUZVisuWndClass", VEKMUZVisuWndProc}});
        Dossier = Dossier_Temporaire("tv_synoptique_" + std::to_string(GetCurrentProcessId()));
    }

    void SetUp() override {
        Param_Depart();
        pParam->CircuitCirculant = 0;
        pParam->Circulant_pression_mini = 0.5;
        pParam->Circulant_pression_maxi = 2.0;
        Sim_Boites_Message(0);
        hInstrio = KV_InitInstance(nullptr, 0, "C:\\nowhere-at-all", "R&D");
        ASSERT_EQ(Sim_Charge_Description(INSTALLATION, "test"), 0) << Sim_Derniere_Erreur();
        Sim_Regle_Horloge(T0, 1);
        ASSERT_TRUE(Alloue_Config_Inst());
        Lecture_Conf_Inst(hInstrio, Config_Inst);
        ASSERT_EQ(Config_Inst->Nb_Racks, 2);
        ASSERT_TRUE(Alloue_Racks(2));
        ASSERT_TRUE(Alloue_Reseaux(1));
        Lecture_Reseaux(hInstrio, 1, Tab_Reseaux[1]);
        ASSERT_TRUE(Alloue_Affichage_Capteurs(2, 2));
        Installe_Ecriture_Rack(Ecriture_Rack_QOR);
        Instrio_Pret = 1;
        Reseau_Courant = 1;
        std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s", Dossier.c_str());
        ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\BMP_POS.INI", DISPOSITION));
        ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\fond.bmp", Image_BMP(40, 30)));
        std::snprintf(pParam->Synoptique, sizeof pParam->Synoptique, "%s\\fond.bmp",
                      Dossier.c_str());
        Boites.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            Boites.push_back(b.texte);
            return IDOK;
        });
        Dessins.clear();
        Trace_Bitmap_Synoptique = Note;
        Lit_Racks();
    }

    void TearDown() override {
        if (hWndControleVisu && IsWindow(hWndControleVisu)) DestroyWindow(hWndControleVisu);
        if (hWndMonoVisu && IsWindow(hWndMonoVisu)) DestroyWindow(hWndMonoVisu);
        EXPECT_EQ(hWndControleVisu, nullptr);
        Trace_Bitmap_Synoptique = nullptr;
        Retire_Hook_Boite_Message();
        Installe_Ecriture_Rack(nullptr);
    }

    // The window's own state (its panel, background, tables and tooltip).
    Etat_Fenetre_Synoptique& Etat() { return *Etat_Synoptique(hWndControleVisu); }

    void Cree() {
        hWndControleVisu = CreateWindowA("ControleVisuWndClass", "CONTROLE VISU",
                                         WS_VISIBLE | WS_BORDER | WS_MINIMIZEBOX, 0, 0, 825, 760,
                                         nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(hWndControleVisu, nullptr);
    }

    void Lit_Racks() {
        for (int r = 1; r <= racks_; ++r) {
            Lecture_Rack_QOR(hInstrio, r, Tab_Racks[r]);
            Decodage_Etats_Entrees(*Tab_Racks[r]);
        }
    }

    // A demo setting as installed in place of the test's installation: its
    // simulated racks, its networks, its layout and its background.
    void Installe_Reglage(const char* nom, int racks, int reseaux, int lignes) {
        const std::string demo = std::string(TV_DEMO_DIR) + "/" + nom + "/";
        const std::string installation = Lit_Fichier(demo + "INSTRIO32.INI");
        ASSERT_FALSE(installation.empty());
        ASSERT_EQ(Sim_Charge_Description(installation.c_str(), nom), 0) << Sim_Derniere_Erreur();
        Sim_Regle_Horloge(T0, 1);
        Lecture_Conf_Inst(hInstrio, Config_Inst);
        ASSERT_EQ(Config_Inst->Nb_Racks, racks);
        ASSERT_EQ(Config_Inst->Nb_Reseaux, reseaux);
        ASSERT_TRUE(Alloue_Racks(racks));
        ASSERT_TRUE(Alloue_Reseaux(reseaux));
        for (int n = 1; n <= reseaux; ++n) Lecture_Reseaux(hInstrio, n, Tab_Reseaux[n]);
        ASSERT_TRUE(Alloue_Affichage_Capteurs(lignes, racks));
        ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\BMP_POS.INI", Lit_Fichier(demo + "BMP_POS.INI")));
        ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\fond.bmp", Lit_Fichier(demo + "synoptique.bmp")));
        racks_ = racks;
        Lit_Racks();
    }

    // One acquisition tick as the controller sends it, then the one-second
    // timer, then a full paint.
    void Tic() {
        Lit_Racks();
        for (int r = 1; r <= racks_; ++r) SendMessageA(hWndControleVisu, WM_COMMAND, CV_ETAT_RACK, r);
        SendMessageA(hWndControleVisu, WM_COMMAND, CV_TABLEAU_IO, 0);
        SendMessageA(hWndControleVisu, WM_TIMER, 10, 0);
    }
    void Peint() {
        Dessins.clear();
        InvalidateRect(hWndControleVisu, nullptr, TRUE);
        UpdateWindow(hWndControleVisu);
    }
    void Clic(int x, int y) {
        SendMessageA(hWndControleVisu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    // An empty alarm list and error log, every rack active, no alarm window.
    void Prepare_Evaluation() {
        DeleteFileA((Dossier + "\\erreur.log").c_str());
        std::memset(ListeAlarmes, 0, sizeof ListeAlarmes);
        std::memset(ListeAlarmes_Affichee, 0, sizeof ListeAlarmes_Affichee);
        pParam->Affichage_Alarme_Autorise = 0;
        pParam->Nb_Racks_Actifs = 2;
    }

    static std::string Dossier;
    std::vector<std::string> Boites;
    int racks_ = 2;
};
std::string Synoptique::Dossier;

TEST_F(Synoptique, SymbolesAuxPositionsEtChangementDeVanne) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_TRUE(Boites.empty());
    EXPECT_EQ(Nb_Positions, 46);
    pParam->Pression_Circuit = 0.2;  // read, below its minimum of 0.5
    Tic();
    Peint();
    EXPECT_TRUE(Dessine("<fond>", 50, 60));
    // Closed valves (0xAAAA at power-up) are red, the stopped pump red.
    EXPECT_TRUE(Dessine("VANNE_HP_ROUGE_BMP", 200, 161));
    EXPECT_TRUE(Dessine("VANNE_HP_ROUGE_BMP", 200, 211));
    EXPECT_TRUE(Dessine("POMPE_ROUGE_BMP", 250, 260));
    EXPECT_TRUE(Dessine("VANNE_HG_ROUGE_BMP", 400, 111));
    // Selector at 6.292 V: position 1, the high digit yellow.
    EXPECT_TRUE(Dessine("VR1_JAUNE_BMP", 90, 300));
    // Panel and tables.
    EXPECT_TRUE(Dessine("BT_ON", 160, 462));  // Lien1 on at creation
    EXPECT_TRUE(Dessine("FEU_VERT", 225, 460));
    EXPECT_TRUE(Dessine("BT_OFF", 160, 532));  // no fill running
    EXPECT_TRUE(Dessine("RACK_CONFIG", 607, 456));
    EXPECT_TRUE(Dessine("ALARME_VERTE", 684, 481));  // rack 1 active
    // Row 0 HLS01: Z 5 V middle band, T 0.2 V lowest band.
    EXPECT_TRUE(Dessine("ALARME_VERTE", 415, 481));
    EXPECT_TRUE(Dessine("ALARME_ORANGE", 475, 481));
    EXPECT_TRUE(Dessine("ALARME_SANS_VIDE", 435, 481));
    // Row 1 PRES01: pressure class from the circuit pressure (0.2: below 0.5).
    EXPECT_TRUE(Dessine("ALARME_ROUGE", 495, 508));
    // Rack 1 spans three rows (its selector channel takes none): rack 2's
    // ZORT is row 3.
    EXPECT_TRUE(Dessine("ALARME_VERTE", 415, 562));

    // "Lien1" off opens group 7; once the valve has travelled, green.
    Clic(170, 470);
    Sim_Avance(2.0);
    Tic();
    Peint();
    EXPECT_TRUE(Dessine("VANNE_HG_VERT_BMP", 400, 111));
    EXPECT_TRUE(Dessine("BT_OFF", 160, 462));
    EXPECT_TRUE(Dessine("FEU_ROUGE", 225, 460));
    EXPECT_EQ(Etat_Groupe(1, 7), 12);
}

// The valve-module view in a drain/fill installation: the synoptic's creation
// puts the valves in automatic mode, so the view's MANUEL lever does not
// move until the synoptic's " V/R  AUTO" row is clicked (it answers though
// drawn unavailable with fewer than four networks).  Once in MANUEL the
// buttons drive the rack's valves even after the automatic mode is back.
TEST_F(Synoptique, VueModulesEnManuelParLaLigneVRAuto) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Tic();
    hWndVEKMUZVisu = CreateWindowA("VEKMUZVisuWndClass", " VEK - MUZ ", WS_VISIBLE | WS_BORDER,
                                   0, 0, 720, 240, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(hWndVEKMUZVisu, nullptr);
    struct Garde {
        ~Garde() {
            if (hWndVEKMUZVisu) DestroyWindow(hWndVEKMUZVisu);
        }
    } garde;
    auto vue = [](int x, int y) {
        SendMessageA(hWndVEKMUZVisu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    };
    auto sortie = [] {
        SimEtatRack e{};
        Sim_Lit_Etat(1, &e);
        return e.sortie & 0xFF;
    };
    ASSERT_EQ(sortie(), 0xAAu);
    vue(60, 140);   // the lever: refused
    vue(140, 130);  // module 1: nothing
    EXPECT_EQ(sortie(), 0xAAu);

    Clic(170, 610);  // " V/R  AUTO" off: the valves leave the automatic mode
    EXPECT_EQ(pParam->Mode_Auto_Vannes, 0);
    vue(60, 140);   // MANUEL
    vue(140, 130);  // module 1 (fill valve) opened
    EXPECT_EQ(sortie(), 0xA9u);

    Clic(170, 610);  // automatic mode again
    EXPECT_EQ(pParam->Mode_Auto_Vannes, 1);
    vue(205, 130);  // module 2 (drain valve) opened all the same
    EXPECT_EQ(sortie(), 0xA5u);
    vue(140, 130);  // and module 1 closed
    EXPECT_EQ(sortie(), 0xA6u);
}

TEST_F(Synoptique, DureeNulleRefuseeEtVidangeMinutee) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Tic();
    Clic(170, 540);  // fill: network 1's fill duration is 0
    ASSERT_EQ(Boites.size(), 1u);
    EXPECT_EQ(Etat().panneau->Remplissage_En_Cours, 0);
    Clic(170, 575);  // drain: 30 s
    EXPECT_EQ(Etat().panneau->Vidange_En_Cours, 1);
    for (int s = 0; s < 30; ++s) SendMessageA(hWndControleVisu, WM_TIMER, 3600, 0);
    MSG m;
    while (PeekMessageA(&m, hWndControleVisu, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    EXPECT_EQ(Etat().panneau->Vidange_En_Cours, 0);
    SimEtatRack e{};
    Sim_Lit_Etat(1, &e);
    EXPECT_EQ(e.sortie & 0xC, 0x4);  // drain valve field back to 01 (open)
}

// A restarted controller opens its synoptic before the old one is destroyed:
// the old one's end must leave the new one's panel and timers working.
TEST_F(Synoptique, UnSecondSynoptiqueSurvitALaFinDuPremier) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    const HWND premier = hWndControleVisu;
    ASSERT_NO_FATAL_FAILURE(Cree());
    const HWND second = hWndControleVisu;
    ASSERT_NE(premier, second);
    PanneauHydraulique* panneau = Etat().panneau.get();
    DestroyWindow(premier);
    EXPECT_EQ(hWndControleVisu, second);
    EXPECT_EQ(Etat().panneau.get(), panneau);
    Tic();
    Clic(170, 575);  // drain on the survivor
    EXPECT_EQ(Etat().panneau->Vidange_En_Cours, 1);
}

TEST_F(Synoptique, LaZoneDesRacksOuvreLaGrilleDActivation) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Tic();
    Clic(630, 465);
    ASSERT_NE(hWndCONFIG, nullptr);
    char classe[64] = {};
    GetClassNameA(hWndCONFIG, classe, sizeof classe);
    EXPECT_STREQ(classe, "CONFIGWndClass");
    const HWND grille = hWndCONFIG;
    Clic(630, 465);  // a second click brings the same grid back
    EXPECT_EQ(hWndCONFIG, grille);
    DestroyWindow(hWndCONFIG);
    EXPECT_EQ(hWndCONFIG, nullptr);
}

// The evaluation the controller asks of the synoptic reads the level classes
// the synoptic has just rebuilt: HLS01's temperature at 0.2 V is in the
// lowest band, a stroke alarm of rack 1 only, logged once; the circuit
// pressure under its minimum is a leak.
TEST_F(Synoptique, LEvaluationLitLesClassesDuTableau) {
    Prepare_Evaluation();
    pParam->Pression_Circuit = 0.2;  // read, below its minimum of 0.5
    ASSERT_NO_FATAL_FAILURE(Cree());
    Tic();
    SendMessageA(hWndControleVisu, WM_COMMAND, CV_EVALUE_ALARMES, 0);
    EXPECT_EQ(ListeAlarmes[1], 2001);
    EXPECT_EQ(ListeAlarmes[2], 0);
    EXPECT_EQ(pParam->Alarme_Course_Basse[1], 1);
    EXPECT_EQ(pParam->Alarme_Course_Basse[2], 0);
    // PRES01 reads the circuit pressure under its minimum: a leak.
    EXPECT_EQ(ListeAlarmes[11], 4001);
    EXPECT_EQ(pParam->Nombre_Alarmes, 2);
    SendMessageA(hWndControleVisu, WM_COMMAND, CV_EVALUE_ALARMES, 0);
    FILE* f = std::fopen((Dossier + "\\erreur.log").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string journal(4096, '\0');
    journal.resize(std::fread(&journal[0], 1, journal.size(), f));
    std::fclose(f);
    EXPECT_NE(journal.find("2001"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("2001"), journal.rfind("2001")) << journal;  // once
}

// At start-up the circuit pressure is not read yet: the first evaluations,
// which come before the acquisition has read it, raise no leak; once read
// below its minimum it is one.
TEST_F(Synoptique, UnePressionPasEncoreLueNeLeveRien) {
    Prepare_Evaluation();
    ASSERT_EQ(pParam->Pression_Circuit_Lue, 0);  // the start values
    ASSERT_NO_FATAL_FAILURE(Cree());
    Tic();
    Peint();
    EXPECT_TRUE(Dessine("ALARME_SANS_VIDE", 495, 508));  // PRES01: no class yet
    SendMessageA(hWndControleVisu, WM_COMMAND, CV_EVALUE_ALARMES, 0);
    EXPECT_EQ(ListeAlarmes[11], 0);
    EXPECT_EQ(Lit_Fichier(Dossier + "\\erreur.log").find("10000"), std::string::npos);

    pParam->Pression_Circuit = 0.2;  // the acquisition read it
    Tic();
    SendMessageA(hWndControleVisu, WM_COMMAND, CV_EVALUE_ALARMES, 0);
    EXPECT_EQ(ListeAlarmes[11], 4001);
}

// A network that declares a drain/fill system while the layout has no level
// selector: the layout fault is told once, without a box that waits, and the
// selectors that are not there raise no level alarm (no permanent 3001).
TEST_F(Synoptique, SystemeSansSelecteurDitUneFoisSansAlarmeDeNiveau) {
    Prepare_Evaluation();
    std::vector<BoiteMessageVue> vues;
    Installe_Hook_Boite_Message([&vues](const BoiteMessageVue& b) {
        vues.push_back(b);
        return IDOK;
    });
    ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\BMP_POS.INI",
          "[FIN]\r\nDEF=2\r\n[1]\r\nBITMAP_TYPE=15\r\nX=200\r\nY=150\r\n"
          "[2]\r\nBITMAP_TYPE=0\r\nX=380\r\nY=300\r\nNOM=HLS01\r\n"));
    ASSERT_NO_FATAL_FAILURE(Cree());
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_FALSE(vues[0].bloquante);
    EXPECT_NE(vues[0].texte.find("45 46"), std::string::npos) << vues[0].texte;
    EXPECT_NE(vues[0].texte.find(Dossier + "\\BMP_POS.INI"), std::string::npos) << vues[0].texte;
    for (int s = 0; s < 3; ++s) {
        Tic();
        SendMessageA(hWndControleVisu, WM_TIMER, 3500, 0);  // the drain/fill part
        SendMessageA(hWndControleVisu, WM_COMMAND, CV_EVALUE_ALARMES, 0);
    }
    ASSERT_EQ(Demande_Evaluation_VR, 1);
    for (int slot : {7, 8, 9, 10}) EXPECT_EQ(ListeAlarmes[slot], 0) << slot;
    EXPECT_EQ(Lit_Fichier(Dossier + "\\erreur.log").find(":3001"), std::string::npos);
    EXPECT_EQ(vues.size(), 1u);  // told once

    // With its selectors in place the same network's levels are judged: the
    // fixture's selector voltage is position 1 for both, abnormal levels.
    DestroyWindow(hWndControleVisu);
    ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\BMP_POS.INI", DISPOSITION));
    ASSERT_NO_FATAL_FAILURE(Cree());
    Tic();
    SendMessageA(hWndControleVisu, WM_TIMER, 3500, 0);
    SendMessageA(hWndControleVisu, WM_COMMAND, CV_EVALUE_ALARMES, 0);
    EXPECT_EQ(ListeAlarmes[7], 3001);
    EXPECT_EQ(vues.size(), 1u);
}

TEST_F(Synoptique, SurvolShiftVueMonoCapteur) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    hWndMonoVisu = CreateWindowA("MonoVisuWndClass", "MESURE VISU", WS_CLIPSIBLINGS, 0, 0, 200, 150,
                                 hWndControleVisu, nullptr, hInstAppli, nullptr);
    ASSERT_NE(hWndMonoVisu, nullptr);
    SendMessageA(hWndControleVisu, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(380, 300));
    EXPECT_EQ(Etat().Infobulle_Active, 1);
    char titre[64];
    GetWindowTextA(hWndMonoVisu, titre, sizeof titre);
    EXPECT_STREQ(titre, "          HLS01  /  Pile P1");
    SendMessageA(hWndControleVisu, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(Etat().Infobulle_Active, 0);
    EXPECT_FALSE(IsWindowVisible(hWndMonoVisu));
}

TEST_F(Synoptique, DispositionEtFondInvalides) {
    Tab_Reseaux[1]->vidange_remplissage = 0;  // no selectors are looked for
    ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\BMP_POS.INI",
          "[FIN]\r\nDEF=500\r\n[59]\r\nBITMAP_TYPE=41\r\nX=10\r\nY=10\r\n"));
    std::string mauvais = Image_BMP(40, 30);
    mauvais[0] = 'X';
    ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\fond.bmp", mauvais));
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_EQ(Boites.size(), 2u);  // one for the layout, one for the picture
    EXPECT_EQ(Nb_Positions, SYN_MAX_POSITIONS);
    EXPECT_EQ(Etat().Fond_Synoptique, nullptr);
    Tic();
    Peint();
    EXPECT_FALSE(Dessine("<fond>", 50, 60));
    EXPECT_TRUE(Dessine("POMPE_ROUGE_BMP", 10, 20));
    // A truncated picture is refused the same way.
    DestroyWindow(hWndControleVisu);
    Boites.clear();
    mauvais = Image_BMP(40, 30);
    mauvais.resize(mauvais.size() / 2);
    ASSERT_NO_FATAL_FAILURE(Ecrit(Dossier + "\\fond.bmp", mauvais));
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_EQ(Etat().Fond_Synoptique, nullptr);
    EXPECT_EQ(Boites.size(), 2u);
}

// A layout or a background the window cannot read is told, each once,
// naming the file and why; the window is made all the same.  No layout file
// and no background key: nothing to tell.
TEST_F(Synoptique, DispositionEtFondIllisiblesSontDits) {
    Tab_Reseaux[1]->vidange_remplissage = 0;  // no selectors are looked for
    const std::string disposition = Dossier + "\\BMP_POS.INI";
    const std::string fond = Dossier + "\\fond.bmp";
    const std::string bon = Image_BMP(40, 30);
    struct Cas {
        const char* nom;
        const char* texte_disposition;  // null: a folder of that name
        bool fond_dossier;              // the background is a folder (else missing, or good)
        bool fond_absent;
        std::vector<std::string> dits;  // what each warning holds, in order
    };
    const Cas cas[] = {
        {"disposition dossier", nullptr, false, false, {disposition + "\" : c'est un dossier"}},
        {"sans [FIN]", "[1]\r\nBITMAP_TYPE=15\r\nX=200\r\nY=150\r\n", false, false,
         {disposition + "\" : cl\xe9s absentes ou vides : FIN/DEF"}},
        {"DEF n\xe9gatif", "[FIN]\r\nDEF=-5\r\n", false, false, {disposition + " : valeurs refus\xe9" "es"}},
        {"fond absent", "[FIN]\r\nDEF=0\r\n", false, true, {fond + "\" : introuvable"}},
        {"fond dossier", "[FIN]\r\nDEF=0\r\n", true, false, {fond + "\" : c'est un dossier"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DeleteFileA(disposition.c_str());
        RemoveDirectoryA(disposition.c_str());
        DeleteFileA(fond.c_str());
        RemoveDirectoryA(fond.c_str());
        if (c.texte_disposition) {
            ASSERT_NO_FATAL_FAILURE(Ecrit(disposition, c.texte_disposition));
        } else {
            ASSERT_TRUE(CreateDirectoryA(disposition.c_str(), nullptr));
        }
        if (c.fond_dossier) {
            ASSERT_TRUE(CreateDirectoryA(fond.c_str(), nullptr));
        } else if (!c.fond_absent) {
            ASSERT_NO_FATAL_FAILURE(Ecrit(fond, bon));
        }
        Boites.clear();
        ASSERT_NO_FATAL_FAILURE(Cree());
        ASSERT_EQ(Boites.size(), c.dits.size());
        for (std::size_t i = 0; i < c.dits.size(); ++i)
            EXPECT_NE(Boites[i].find(c.dits[i]), std::string::npos) << Boites[i];
        EXPECT_EQ(Nb_Positions, 0);
        DestroyWindow(hWndControleVisu);
    }
    // No layout file and no background asked for: nothing to draw, nothing
    // to tell.
    DeleteFileA(disposition.c_str());
    RemoveDirectoryA(fond.c_str());
    std::snprintf(pParam->Synoptique, sizeof pParam->Synoptique, "%s\\", Dossier.c_str());
    Boites.clear();
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_TRUE(Boites.empty()) << Boites.front();
    DestroyWindow(hWndControleVisu);
    ASSERT_NO_FATAL_FAILURE(Ecrit(disposition, DISPOSITION));
    ASSERT_NO_FATAL_FAILURE(Ecrit(fond, bon));
}

// A layout whose count names elements it does not describe (DEF=20 with
// twelve) is told at the window's creation, without waiting; the window
// shows the twelve.
TEST_F(Synoptique, UnCompteQuiNEstPasLeDernierElementEstDit) {
    Tab_Reseaux[1]->vidange_remplissage = 0;
    const std::string disposition = Dossier + "\\BMP_POS.INI";
    std::string texte = "[FIN]\r\nDEF=20\r\n";
    for (int e = 1; e <= 12; ++e)
        texte += "[" + std::to_string(e) + "]\r\nBITMAP_TYPE=0\r\nX=" + std::to_string(20 * e) + "\r\nY=100\r\n";
    ASSERT_NO_FATAL_FAILURE(Ecrit(disposition, texte));
    Boites.clear();
    ASSERT_NO_FATAL_FAILURE(Cree());
    ASSERT_EQ(Boites.size(), 1u);
    EXPECT_NE(Boites[0].find(disposition + " : FIN/DEF vaut 20"), std::string::npos) << Boites[0];
    EXPECT_NE(Boites[0].find("est le 12"), std::string::npos) << Boites[0];
    EXPECT_EQ(Table_Positions_Bitmap[1][12].x, 240);
    DestroyWindow(hWndControleVisu);
    ASSERT_NO_FATAL_FAILURE(Ecrit(disposition, DISPOSITION));
}

std::string Lit_Fichier(const std::string& chemin) {
    std::string t;
    if (FILE* f = std::fopen(chemin.c_str(), "rb")) {
        char b[4096];
        size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) t.append(b, n);
        std::fclose(f);
    }
    return t;
}

// Values of the layout file that are more than integers are refused and named
// in one line of the error log, in the operator's language, with the file and
// its keys.
TEST_F(Synoptique, ValeursIllisiblesDansLaLangueDeLOperateur) {
    struct RemetFrancais {
        ~RemetFrancais() { Langue_Courante = LANGUE_FRANCAIS; }
    } remet;
    Tab_Reseaux[1]->vidange_remplissage = 0;  // no selectors are looked for
    const std::string chemin = Dossier + "\\BMP_POS.INI";
    ASSERT_NO_FATAL_FAILURE(Ecrit(chemin,
          "[FIN]\r\nDEF=2\r\n[1]\r\nBITMAP_TYPE=15\r\nX=200\r\nY=150\r\n"
          "[2]\r\nBITMAP_TYPE=16\r\nX=2O0\r\nY=70 px\r\n"));
    const struct {
        WORD langue;
        std::string ligne;
    } cas[] = {
        {LANGUE_FRANCAIS,
         chemin + " : valeurs refus\xe9"
                  "es (pas un nombre, non finies ou hors limites ; le s\xe9parateur d\xe9"
                  "cimal est le point), la valeur par d\xe9"
                  "faut est gard\xe9"
                  "e : 2/X 2/Y"},
        {LANGUE_ANGLAIS,
         chemin + ": values refused (not a number, not finite or out of range; the decimal "
                  "separator is the point), the default is kept: 2/X 2/Y"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        DeleteFileA((Dossier + "\\erreur.log").c_str());
        Langue_Courante = c.langue;
        ASSERT_NO_FATAL_FAILURE(Cree());
        EXPECT_EQ(Nb_Positions, 2);
        // Told in the notice list, which waits for nobody.
        ASSERT_EQ(Boites.size(), 1u);
        EXPECT_EQ(Boites[0], c.ligne);
        Boites.clear();
        const std::string journal = Lit_Fichier(Dossier + "\\erreur.log");
        EXPECT_NE(journal.find(c.ligne), std::string::npos) << journal;
        EXPECT_EQ(journal.find("2/X"), journal.rfind("2/X")) << journal;  // one line
        DestroyWindow(hWndControleVisu);
    }
}

// Saves the client area as a BMP when TV_CAPTURE_SYNOPTIQUE names a folder.
void Capture(HWND vue, const char* nom) {
    const std::string dossier = Dossier_Capture("TV_CAPTURE_SYNOPTIQUE");
    if (!dossier.empty()) Capture_Fenetre(vue, dossier + "\\" + nom + ".bmp");
}

// The default demo as installed: its drain and fill valves (groups 3 and 4
// of network 1, whose valves carry the HP types 15 and 16) are drawn by the
// layout's HP symbols (elements 6 and 7) and by its VP symbols on the
// vertical pipe (elements 8 and 9, types 17 and 18, which no valve carries):
// each shows its group's state, and follows it.
TEST_F(Synoptique, ReglageDeDemoParDefautDessineLesVannesDeGroupe) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("default", 3, 2, 20));
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_TRUE(Boites.empty());
    ASSERT_EQ(Nb_Positions, 12);
    ASSERT_EQ(Table_Positions_Bitmap[1][8].type, 17);
    ASSERT_EQ(Table_Positions_Bitmap[1][9].type, 18);
    auto vu = [](int x, int y) {
        int fois = 0;
        const std::string nom = Vu(x, y, &fois);
        EXPECT_LE(fois, 1) << x << "," << y;  // network 2 has no such valves
        return nom;
    };
    Tic();
    Peint();
    // At power-up every valve is closed: red.
    EXPECT_EQ(Etat_Groupe(1, 3), 9);
    EXPECT_EQ(Table_Positions_Bitmap[1][8].etat, 9);
    EXPECT_EQ(vu(313, 251), "VANNE_VP_ROUGE_BMP");
    EXPECT_EQ(vu(313, 171), "VANNE_VP_ROUGE_BMP");
    EXPECT_EQ(vu(272, 208), "VANNE_HP_ROUGE_BMP");
    EXPECT_EQ(vu(222, 143), "VANNE_HP_ROUGE_BMP");
    // The fill valves (group 3) opened: both of its symbols turn green, the
    // drain valves' stay red.
    Commande_Groupe_Vannes(hInstrio, 1, 3, 1, 1);
    Sim_Avance(2.0);
    Tic();
    Peint();
    EXPECT_EQ(Etat_Groupe(1, 3), 12);
    EXPECT_EQ(vu(313, 251), "VANNE_VP_VERT_BMP");
    EXPECT_EQ(vu(272, 208), "VANNE_HP_VERT_BMP");
    EXPECT_EQ(vu(313, 171), "VANNE_VP_ROUGE_BMP");
    EXPECT_EQ(vu(222, 143), "VANNE_HP_ROUGE_BMP");
    Capture(hWndControleVisu, "synoptique_defaut");
}

// The hydraulic demo setting as installed: its installation, layout and
// background load without a report, and a timed fill moves VR1's selector.
TEST_F(Synoptique, ReglageDeDemoHydraulique) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("hydraulique", 2, 4, 12));
    pParam->Pression_Circuit = 1.0;
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_TRUE(Boites.empty());
    EXPECT_EQ(Nb_Positions, 48);
    EXPECT_NE(Etat().Fond_Synoptique, nullptr);
    Tic();
    EXPECT_EQ(Table_Positions_Bitmap[1][45].etat, 6);  // the tank half full
    EXPECT_EQ(Table_Positions_Bitmap[4][47].etat, 6);
    Peint();
    EXPECT_TRUE(Dessine("VR1_VERT_BMP", 95, 252));
    EXPECT_TRUE(Dessine("POMPE_ROUGE_BMP", 225, 207));
    EXPECT_TRUE(Dessine("VANNE_VP_VERT_BMP", 313, 251));  // fill valve open at rest
    EXPECT_EQ(Vu(651, 198), "VANNE_HP_VERT_BMP");           // VR2's fill valve
    Capture(hWndControleVisu, "synoptique_repos");

    pParam->Systeme_VR = 1;
    Clic(170, 540);  // "REMPLISSAGE": VR1 only
    EXPECT_EQ(Etat().panneau->Remplissage_En_Cours, 1);
    for (int s = 0; s < 12; ++s) {
        Sim_Avance(1.0);
        Tic();
    }
    EXPECT_EQ(Table_Positions_Bitmap[1][45].etat, 2);  // full
    Peint();
    EXPECT_TRUE(Dessine("VANNE_VP_ROUGE_BMP", 313, 251));
    // Network 1's fill valves show their closed group at the HP place too,
    // under network 4's copy, drawn after: VR2's open fill valve stays in view.
    int fois = 0;
    EXPECT_EQ(Vu(651, 198, &fois), "VANNE_HP_VERT_BMP");
    EXPECT_EQ(fois, 2);
    EXPECT_TRUE(Dessine("VR1_JAUNE_BMP", 95, 252));
    EXPECT_TRUE(Dessine("VR1_VERT_BMP", 117, 252));
    Capture(hWndControleVisu, "synoptique_remplissage");
}

}  // namespace
