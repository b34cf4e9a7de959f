// The circulation window driven under Wine on the simulated installation of
// the circulation demo: every 500 ms the racks are read as the controller
// reads them and the window's timer fires; the valve words the simulated
// racks took are read back from the simulator's journal, the recording
// pseudo-clicks from a stand-in of the group view.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "views/groupe/commandes_gv.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "hydraulics/circulant.h"
#include "hydraulics/circulation.h"
#include "hydraulics/commandes_cv.h"
#include "hydraulics/controle_visu.h"
#include "hydraulics/synoptique.h"
#include "platform/instrio32.h"
#include "sensors/conversion.h"
#include "tests/support/capture.h"
#include "tests/support/classes_essai.h"
#include "tests/support/images_dessinees.h"
#include "tests/support/programme_essai.h"
#include "tests/support/pompe.h"

namespace {

constexpr double T0 = 1798761600.0;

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

// The group view as far as the cycle sees it: its recording toggle.
struct Clic {
    int etape;       // step the cycle announced last
    bool demarrage;  // the click started a recording
};
std::vector<Clic> Clics;
LRESULT CALLBACK Groupe_Essai(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_LBUTTONUP && w == GV_CLIC_SAUVEGARDE) {
        ParamBlock* p = pParam;
        const bool demarrage = p->Sauvegarde_Active != 1;
        Clics.push_back({p->Etape_Circulation, demarrage});
        p->Sauvegarde_Active = demarrage ? 1 : 0;
        p->SauvegardeEnCours = demarrage ? 1 : 0;
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// A valve group moved by a change of a rack's output word.
struct Mouvement {
    int groupe;
    bool ouvert;
    bool operator==(const Mouvement& o) const { return groupe == o.groupe && ouvert == o.ouvert; }
};
std::ostream& operator<<(std::ostream& o, const Mouvement& m) {
    return o << (m.ouvert ? "open " : "close ") << m.groupe;
}

class Circulant : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes({{"CIRCULANTWndClass", CIRCULANTWndProc},
                            {"ControleVisuWndClass", ControleVisuWndProc},
                            {"GroupeEssaiWndClass", Groupe_Essai}});
        Dossier = Dossier_Temporaire("tv_circulant_" + std::to_string(GetCurrentProcessId()));
    }

    void SetUp() override {
        Param_Depart();
        ParamBlock* p = pParam;
        p->CircuitCirculant = 1;
        // The demo's CIRCULANT.INI and measurement period.
        p->Circulant_pression_mini = 0.6;
        p->Circulant_pression_maxi = 1.8;
        p->Circulant_temperature_circul_eau = 10;
        p->Circulant_temperature_at_pp = 4;
        p->Circulant_stabilisation_vo = 6;
        p->Periode_Sauvegarde_Temporaire = 12;
        std::snprintf(p->Texte_Date, sizeof p->Texte_Date, "%s", "14/12/2026");
        std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "%s", "10:00:00");

        Sim_Boites_Message(0);
        hInstrio = KV_InitInstance(nullptr, 0, "C:\\nowhere-at-all", "R&D");
        const std::string demo =
            Lit_Fichier(std::string(TV_DEMO_DIR) + "/circulation/INSTRIO32.INI");
        ASSERT_FALSE(demo.empty());
        ASSERT_EQ(Sim_Charge_Description(demo.c_str(), "circulation"), 0) << Sim_Derniere_Erreur();
        Sim_Regle_Horloge(T0, 1);
        ASSERT_TRUE(Alloue_Config_Inst());
        Lecture_Conf_Inst(hInstrio, Config_Inst);
        ASSERT_EQ(Config_Inst->Nb_Racks, 3);
        ASSERT_TRUE(Alloue_Racks(3));
        ASSERT_TRUE(Alloue_Reseaux(Config_Inst->Nb_Reseaux));
        for (int n = 1; n <= Config_Inst->Nb_Reseaux; ++n)
            Lecture_Reseaux(hInstrio, n, Tab_Reseaux[n]);
        ASSERT_TRUE(Alloue_Affichage_Capteurs(16, 3));
        Installe_Ecriture_Rack(Ecriture_Rack_QOR);
        Instrio_Pret = 1;
        Reseau_Courant = 1;
        std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s", Dossier.c_str());
        DeleteFileA((Dossier + "\\erreur.log").c_str());
        std::memset(Etat_Groupes, 0, sizeof Etat_Groupes);
        for (int r = 1; r <= 3; ++r) journal_lu[r] = 0;
        mouvements.clear();
        Clics.clear();
        Installe_Hook_Boite_Message([](const BoiteMessageVue&) { return IDOK; });
        Acquisition();

        hWndGroupeVisu = CreateWindowA("GroupeEssaiWndClass", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                       hInstAppli, nullptr);
        ASSERT_NE(hWndGroupeVisu, nullptr);
        hWndCIRCULANT =
            CreateWindowA("CIRCULANTWndClass", "CIRCUIT_CIRCULANT",
                          WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_MINIMIZEBOX, CW_USEDEFAULT,
                          CW_USEDEFAULT, 680, 320, nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(hWndCIRCULANT, nullptr);
        ShowWindow(hWndCIRCULANT, SW_HIDE);
    }

    void TearDown() override {
        if (hWndControleVisu) DestroyWindow(hWndControleVisu);
        if (hWndCIRCULANT) DestroyWindow(hWndCIRCULANT);
        EXPECT_EQ(hWndCIRCULANT, nullptr);
        if (hWndGroupeVisu) DestroyWindow(hWndGroupeVisu);
        hWndGroupeVisu = nullptr;
        Installe_Ecriture_Rack(nullptr);
        Retire_Hook_Boite_Message();
    }

    // What the controller and the group view do at each acquisition: read the
    // racks, decode the valve inputs, convert, and hand the sensors' values
    // over (here only the circuit pressure, sensor 9 of network 1).
    void Acquisition() {
        for (int r = 1; r <= 3; ++r) {
            Lecture_Rack_QOR(hInstrio, r, Tab_Racks[r]);
            Decodage_Etats_Entrees(*Tab_Racks[r]);
            Conversion_Voies_Rack(*Tab_Racks[r]);
        }
        SensorRecord& pression = Tab_Reseaux[1]->capteur[9];
        pression.valeur[1] = Tab_Racks[pression.rack]->Valeur_Convertie[2 * (pression.voie - 1)];
        Note_Lecture_Pression_Circuit(*pParam);
    }

    // One 500 ms tick: acquisition, then the window's timer; the new output
    // words of the racks become group movements.
    void Tic() {
        Sim_Avance(0.5);
        Acquisition();
        SendMessageA(hWndCIRCULANT, WM_TIMER, TIMER_DEMARRAGE_CIRCULANT, 0);
        Pompe_Messages();
        Lit_Journal();
        ++ticks;
        etapes.push_back(pParam->Etape_Circulation);
    }

    void Lit_Journal() {
        // Rack 1 carries group 1 on modules 1..8; rack 3 the circuit valve
        // (module 1), the relief valve (4) and the pump (5).
        for (int r : {1, 3}) {
            int mots[4096];
            const int n = Sim_Journal_Sorties(r, mots, 4096);
            for (int i = journal_lu[r]; i < n; ++i) {
                const int avant = i == 0 ? (r == 1 ? 0xAAAA : 0xAAA6) : mots[i - 1];
                auto champ = [](int mot, int module) { return (mot >> (2 * (module - 1))) & 3; };
                auto note = [&](int module, int groupe) {
                    if (champ(mots[i], module) != champ(avant, module))
                        mouvements.push_back({groupe, champ(mots[i], module) == 1});
                };
                if (r == 1)
                    note(1, 1);
                else
                    for (auto [module, groupe] : {std::pair{1, 3}, {4, 4}, {5, 5}})
                        note(module, groupe);
            }
            journal_lu[r] = n;
        }
    }

    // Ticks until the step the cycle announced last becomes k (false after
    // `max` ticks).
    bool Jusqua_Etape(int k, int max = 400) {
        for (int i = 0; i < max; ++i) {
            const int avant = pParam->Etape_Circulation;
            Tic();
            if (avant != k && pParam->Etape_Circulation == k) return true;
        }
        return false;
    }

    void Cree_Synoptique() {
        hWndControleVisu = CreateWindowA("ControleVisuWndClass", "CONTROLE VISU",
                                         WS_VISIBLE | WS_BORDER | WS_MINIMIZEBOX, 0, 0, 825, 760,
                                         nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(hWndControleVisu, nullptr);
    }

    static std::string Dossier;
    int journal_lu[4] = {};
    std::vector<Mouvement> mouvements;
    std::vector<int> etapes;
    int ticks = 0;
};
std::string Circulant::Dossier;

// Saves a window's picture when TV_CAPTURE_CIRCULATION names a folder.
void Capture(HWND vue, const char* nom) {
    const std::string dossier = Dossier_Capture("TV_CAPTURE_CIRCULATION");
    if (!dossier.empty()) Capture_Fenetre(vue, dossier + "\\" + nom + ".bmp");
}

// Two whole cycles by themselves: the fifteen steps in order, the valves in
// the cycle's order on the simulated racks, one recording started during the
// first measurement and none over it when it is still running.
TEST_F(Circulant, CyclesCompletsSurLeSimulateur) {
    // Hidden, nothing commanded until the automatic start (8 s).
    pParam->TypeSauvegarde = 1;
    for (int i = 0; i < 15; ++i) Tic();
    EXPECT_TRUE(mouvements.empty());
    EXPECT_EQ(pParam->Circulation_En_Cours, 1);
    EXPECT_EQ(pParam->TypeSauvegarde, 1);
    Tic();
    EXPECT_EQ(pParam->TypeSauvegarde, 0);  // the start: temporary recordings
    EXPECT_EQ(Etat_Groupe(1, 1), 72);
    EXPECT_EQ(Etat_Groupe(1, 3), 30);

    for (int k = 1; k <= 14; ++k) ASSERT_TRUE(Jusqua_Etape(k)) << "step " << k;
    ASSERT_TRUE(Jusqua_Etape(0));
    const std::vector<Mouvement> cycle = {{3, true},  {5, true}, {5, false},
                                          {3, false}, {1, true}, {1, false}};
    EXPECT_EQ(mouvements, cycle);
    ASSERT_EQ(Clics.size(), 1u);
    EXPECT_TRUE(Clics[0].demarrage);
    EXPECT_EQ(Clics[0].etape, 10);
    // The pressure stayed in its band; the synoptic's cells follow.
    EXPECT_EQ(Etat_Groupe(1, 6), 2);
    EXPECT_GE(pParam->Pression_Circuit, 0.6);
    EXPECT_LT(pParam->Pression_Circuit, 1.8);

    // Second cycle with the temporary recording still running: the end of
    // the settling leaves it alone.
    mouvements.clear();
    for (int k = 1; k <= 14; ++k) ASSERT_TRUE(Jusqua_Etape(k)) << "step " << k;
    ASSERT_TRUE(Jusqua_Etape(0));
    EXPECT_EQ(mouvements, cycle);
    EXPECT_EQ(Clics.size(), 1u);
    // It ends by itself (the controller); the next measurement starts one.
    pParam->Sauvegarde_Active = 0;
    ASSERT_TRUE(Jusqua_Etape(11));
    ASSERT_EQ(Clics.size(), 2u);
    EXPECT_TRUE(Clics[1].demarrage);

    // The controller's shutdown: groups 5, 3, 4, 1 closed two seconds apart.
    mouvements.clear();
    SendMessageA(hWndCIRCULANT, WM_COMMAND, CC_ARRET_VANNES, 0);
    Lit_Journal();
    EXPECT_EQ(mouvements, (std::vector<Mouvement>{{1, false}}));  // only V1 stood open
    SimEtatRack e{};
    Sim_Lit_Etat(3, &e);
    EXPECT_EQ(e.sortie & 0x3C3, 0x282);  // V3 (module 1), V4 (4), pump (5) driven closed
}

// The circulation setting has two networks, and network 2 has a sensor valve
// of its own: its copy of the layout's valves, always closed, must not hide
// network 1's.  Through one cycle the three valve symbols show network 1's
// sensor valves: closed while the circuit circulates, open while measuring;
// the panel's light of the sensor valves follows.
TEST_F(Circulant, LesSymbolesMontrentLesVannesDuReseauQuiLesPorte) {
    const std::string disposition =
        Lit_Fichier(std::string(TV_DEMO_DIR) + "/circulation/BMP_POS.INI");
    ASSERT_FALSE(disposition.empty());
    FILE* f = std::fopen((Dossier + "\\BMP_POS.INI").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(disposition.data(), 1, disposition.size(), f);
    std::fclose(f);
    ASSERT_EQ(Config_Inst->Nb_Reseaux, 2);
    ASSERT_NO_FATAL_FAILURE(Cree_Synoptique());
    Trace_Bitmap_Synoptique = Note_Image_Dessinee;
    struct Guard {
        ~Guard() { Trace_Bitmap_Synoptique = nullptr; }
    } guard;
    // The valve symbols of the layout: entries 6, 7, 8, drawn 10 below their Y.
    const POINT vannes[] = {{272, 207}, {222, 142}, {313, 250}};
    auto symboles = [&]() {
        SendMessageA(hWndControleVisu, WM_TIMER, 10, 0);  // the valve polling
        Images_Dessinees.clear();
        InvalidateRect(hWndControleVisu, nullptr, TRUE);
        UpdateWindow(hWndControleVisu);
        std::vector<std::string> noms;
        for (const POINT& v : vannes) {
            std::string nom;
            int fois = 0;
            for (const ImageDessinee& im : Images_Dessinees)
                if (im.x == v.x && im.y == v.y) {
                    nom = im.nom;
                    ++fois;
                }
            EXPECT_EQ(fois, 1) << v.x << "," << v.y;  // one copy drawn, not one per network
            noms.push_back(nom);
        }
        return noms;
    };
    const std::vector<std::string> fermees(3, "VANNE_FERME_BMP");
    const std::vector<std::string> ouvertes(3, "VANNE_OUVERTE_BMP");
    ASSERT_TRUE(Jusqua_Etape(3));
    EXPECT_EQ(symboles(), fermees);
    // The panel's light of the sensor valves, redrawn when they are opened,
    // shows the command just given.
    Images_Dessinees.clear();
    ASSERT_TRUE(Jusqua_Etape(11));
    std::string feu;
    for (const ImageDessinee& im : Images_Dessinees)
        if (im.x == 225 && im.y == 460) feu = im.nom;
    EXPECT_EQ(feu, "FEU_VERT");
    for (int i = 0; i < 4; ++i) Tic();  // the valves have travelled
    EXPECT_EQ(symboles(), ouvertes);
    Capture(hWndControleVisu, "synoptique_mesure");
    ASSERT_TRUE(Jusqua_Etape(13));
    for (int i = 0; i < 4; ++i) Tic();
    EXPECT_EQ(symboles(), fermees);
}

// A pump that sticks running drives the pressure over its maximum: the relief
// valve opens, the pump is ordered off, the running recording is stopped and
// the cycle winds down to a halt; a stop request stays in force.
TEST_F(Circulant, DefautDePressionArreteEnregistrementEtCycle) {
    ASSERT_TRUE(Jusqua_Etape(3, 200));
    ASSERT_EQ(Sim_Injecte_Defaut(3, SIM_DEFAUT_VANNE_BLOQUEE, 5), 0);  // the pump sticks on
    pParam->Sauvegarde_Active = 1;                                     // an operator's recording
    pParam->SauvegardeEnCours = 1;
    for (int i = 0; i < 200 && pParam->Arret_Circulation == 0; ++i) Tic();
    ASSERT_EQ(pParam->Arret_Circulation, 1);
    EXPECT_EQ(pParam->Circulation_En_Cours, 0);
    EXPECT_EQ(Etat_Groupe(1, 6), 3);
    EXPECT_GT(pParam->Pression_Circuit, 1.8);
    ASSERT_EQ(Clics.size(), 1u);
    EXPECT_FALSE(Clics[0].demarrage);
    EXPECT_EQ(pParam->Affichage_Vannes[8], 2);  // the pump alarm element
    EXPECT_NE(std::find(mouvements.begin(), mouvements.end(), Mouvement{4, true}),
              mouvements.end());
    EXPECT_NE(std::find(mouvements.begin(), mouvements.end(), Mouvement{5, false}),
              mouvements.end());
    // The relief valve brings the pressure down through the band and under
    // it: a second fault (low), with no recording to stop.
    for (int i = 0; i < 200; ++i) Tic();
    EXPECT_EQ(Etat_Groupe(1, 6), 1);
    EXPECT_EQ(Clics.size(), 1u);
    EXPECT_EQ(pParam->Arret_Circulation, 1);
}

// A sensor valve that does not move: step 9 waits, and after the time-out the
// error log gets one line and the step band of the synoptic shows the step.
TEST_F(Circulant, VanneBloqueeSignaleeAuJournalEtSurLaBande) {
    ASSERT_NO_FATAL_FAILURE(Cree_Synoptique());
    ASSERT_EQ(Sim_Injecte_Defaut(1, SIM_DEFAUT_VANNE_BLOQUEE, 3), 0);  // VC3 stays closed
    ASSERT_TRUE(Jusqua_Etape(9));
    EXPECT_EQ(Etape_Bloquee_Circulation(), -1);
    Capture(hWndControleVisu, "synoptique_etape");
    for (int i = 0; i < 130; ++i) Tic();
    EXPECT_EQ(pParam->Etape_Circulation, 9);
    EXPECT_EQ(Etat_Groupe(1, 1), 7 * 12 + 9);
    EXPECT_EQ(Etape_Bloquee_Circulation(), 9);
    const std::string log = Lit_Fichier(Dossier + "\\erreur.log");
    EXPECT_EQ(log, std::string("14/12/2026\t10:00:00\t") +
                       Texte_Programme(MSG_CIRCULATION_VANNE_BLOQUEE) + " 9 (CCA VO), " +
                       Texte_Programme(MSG_CIRCULATION_GROUPE_VANNES) + ":1\n");
    EXPECT_NE(log.find("attente d'une vanne bloqu"), std::string::npos) << log;
    // The command is repeated each tick, as the cycle says; still one line.
    for (int i = 0; i < 20; ++i) Tic();
    EXPECT_EQ(Lit_Fichier(Dossier + "\\erreur.log"), log);
    InvalidateRect(hWndControleVisu, nullptr, TRUE);
    UpdateWindow(hWndControleVisu);
    Tic();
    Capture(hWndControleVisu, "synoptique_vanne_bloquee");
    ShowWindow(hWndCIRCULANT, SW_SHOWNOACTIVATE);
    InvalidateRect(hWndCIRCULANT, nullptr, TRUE);
    UpdateWindow(hWndCIRCULANT);
    Tic();
    Capture(hWndCIRCULANT, "circulation_vanne_bloquee");

    // Freed, the valve arrives: the step completes and the mark goes.
    ASSERT_EQ(Sim_Injecte_Defaut(1, SIM_DEFAUT_VANNE_BLOQUEE, -3), 0);
    ASSERT_TRUE(Jusqua_Etape(10, 20));
    EXPECT_EQ(Etape_Bloquee_Circulation(), -1);
}

// The start's one-second wait holds no thread: the clock of the simulated
// racks, fixed here so that a wait of the window would move it, stands still
// across the automatic start and across the synoptic's, and the cycle then
// runs on from step 0.
TEST_F(Circulant, LeDepartNAttendPasSurLeFilDeLaFenetre) {
    for (int i = 0; i < 15; ++i) Tic();
    Sim_Avance(0.5);
    Acquisition();
    const double avant = Sim_Horloge();
    SendMessageA(hWndCIRCULANT, WM_TIMER, TIMER_DEMARRAGE_CIRCULANT, 0);  // the automatic start
    EXPECT_EQ(Sim_Horloge(), avant);
    EXPECT_EQ(pParam->TypeSauvegarde, 0);
    EXPECT_EQ(pParam->Circulation_En_Cours, 1);
    ASSERT_TRUE(Jusqua_Etape(1, 10));
    pParam->Circulation_En_Cours = 1;
    pParam->Arret_Circulation = 0;
    const double avant_synoptique = Sim_Horloge();
    SendMessageA(hWndCIRCULANT, WM_COMMAND, CC_DEPART_SEQUENCE, 0);
    EXPECT_EQ(Sim_Horloge(), avant_synoptique);
    ASSERT_TRUE(Jusqua_Etape(0, 4));
    ASSERT_TRUE(Jusqua_Etape(2, 40));
}

// The synoptic's start during a wind-down: the chain is begun again from
// step 0 alone, and its stop request before the automatic start survives it.
TEST_F(Circulant, ArretAvantDepartPuisRedemarrage) {
    pParam->Circulation_En_Cours = 0;  // the synoptic's stop click
    pParam->Arret_Circulation = 1;
    ASSERT_TRUE(Jusqua_Etape(1, 40));
    ASSERT_TRUE(Jusqua_Etape(6, 40));  // the stop branch of step 1
    for (int i = 0; i < 20; ++i) Tic();
    EXPECT_EQ(mouvements, (std::vector<Mouvement>{{3, true}, {3, false}}));
    EXPECT_EQ(pParam->Etape_Circulation, 6);
    EXPECT_EQ(Etat_Groupe(1, 3), 30);

    // Start again from the synoptic's button.
    pParam->Circulation_En_Cours = 1;
    pParam->Arret_Circulation = 0;
    SendMessageA(hWndCIRCULANT, WM_COMMAND, CC_DEPART_SEQUENCE, 0);
    ASSERT_TRUE(Jusqua_Etape(0, 4));
    ASSERT_TRUE(Jusqua_Etape(2, 40));
    // Ask for a stop, then restart while it winds down (pump running).
    pParam->Circulation_En_Cours = 0;
    pParam->Arret_Circulation = 1;
    ASSERT_TRUE(Jusqua_Etape(4, 40));
    pParam->Circulation_En_Cours = 1;
    pParam->Arret_Circulation = 0;
    SendMessageA(hWndCIRCULANT, WM_COMMAND, CC_DEPART_SEQUENCE, 0);
    // One chain: step 0 closes what stood open and the cycle runs whole.
    for (int k = 0; k <= 14; ++k) ASSERT_TRUE(Jusqua_Etape(k)) << "step " << k;
    EXPECT_EQ(pParam->Arret_Circulation, 0);
}

}  // namespace
