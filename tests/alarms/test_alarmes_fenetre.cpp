// The alarm evaluation of the program driven for real under Wine: records set
// as the racks and the other subsystems leave them, the evaluation run, the
// list, "erreur.log" read back and the alarm window looked at (its height per
// row count, its rows, its fold, its end when the list empties).  With
// TV_CAPTURE_ALARME set to a folder, the window is saved there as a BMP file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "alarms/alarmes_appli.h"
#include "alarms/fenetre_alarme.h"
#include "app/acquisition.h"
#include "core/boite_message.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/records.h"
#include "core/trace.h"
#include "platform/instrio32.h"
#include "tests/support/capture.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/programme_essai.h"
#include "tests/support/pompe.h"

namespace {

std::vector<InstrioTrace> Traces;
void __cdecl Enregistre(const InstrioTrace* t, void*) {
    Traces.push_back(*t);
}

// Row texts drawn, top to bottom, since the traces were cleared.
std::vector<std::pair<int, std::string>> Lignes_Dessinees() {
    std::vector<std::pair<int, std::string>> r;
    for (const InstrioTrace& t : Traces)
        if (t.primitive == INSTRIO_TEXTE) r.push_back({static_cast<int>(t.boite.top), t.texte});
    return r;
}

int Hauteur(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r.bottom - r.top;
}

std::vector<std::string> Lignes_Fichier(const std::string& texte) {
    std::vector<std::string> r;
    std::istringstream in(texte);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) r.push_back(l);
    }
    return r;
}

class Alarmes : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes(hInstAppli);
        ASSERT_TRUE(Alloue_Config_Inst());
        Config_Inst->Nb_Racks = 3;
        Config_Inst->Nb_Reseaux = 1;
        ASSERT_TRUE(Alloue_Racks(3));
        ASSERT_TRUE(Alloue_Reseaux(1));
        ASSERT_TRUE(Alloue_Affichage_Capteurs(0, 3));
    }

    void SetUp() override {
        Param_Depart();
        pParam->Nb_Racks_Actifs = 3;
        pParam->Affichage_Alarme_Autorise = 1;
        std::strcpy(pParam->Texte_Date, "14/12/2026");
        std::strcpy(pParam->Texte_Heure, "12:00:00");
        for (int S = 1; S <= 3; ++S) {
            Tab_Racks[S]->Etat_Rack = ETAT_RACK_ACTIF;
            Tab_Racks[S]->Erreur = 0;
            Table_Affichage_Capteurs->rack[S].etat = 3;
        }
        std::memset(ListeAlarmes, 0, sizeof ListeAlarmes);
        std::memset(ListeAlarmes_Affichee, 0, sizeof ListeAlarmes_Affichee);
        std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s",
                      dossier.chemin().c_str());
        Traces.clear();
        Instrio_Installe_Enregistreur(Enregistre, nullptr, 1);
    }

    void TearDown() override {
        Simule_Refus_Ecriture(0);
        Instrio_Installe_Enregistreur(nullptr, nullptr, 0);
        Retire_Hook_Boite_Message();
        if (hWndAlarme) DestroyWindow(hWndAlarme);
        Evalue_Alarmes();  // leaves the list empty for the next test
    }

    std::vector<std::string> Journal() const { return Lignes_Fichier(dossier.lit("erreur.log")); }

    RepertoireTemp dossier;
};

TEST_F(Alarmes, RackDeclencheOuvreLaFenetreEtEcritLeJournal) {
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_DECLENCHE;
    Evalue_Alarmes();
    EXPECT_EQ(ListeAlarmes[4], 2016);
    EXPECT_EQ(pParam->Nombre_Alarmes, 1);
    ASSERT_NE(hWndAlarme, nullptr);
    EXPECT_TRUE(IsWindowVisible(hWndAlarme));
    EXPECT_EQ(Hauteur(hWndAlarme), 110);
    RECT r{};
    GetWindowRect(hWndAlarme, &r);
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 560);
    char titre[32] = {};
    GetWindowTextA(hWndAlarme, titre, sizeof titre);
    EXPECT_STREQ(titre, "ALARME");
    auto lignes = Lignes_Dessinees();
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes.back().first, 35);
    EXPECT_EQ(lignes.back().second, D3[21]);

    // Database lost too: two rows in slot order, the window grows by a row.
    pParam->Erreur_Transfert_ODBC = 1;
    Traces.clear();
    Evalue_Alarmes();
    EXPECT_EQ(pParam->Nombre_Alarmes, 2);
    EXPECT_EQ(Hauteur(hWndAlarme), 127);
    lignes = Lignes_Dessinees();
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_EQ(lignes[lignes.size() - 2], (std::pair<int, std::string>{35, D3[21]}));
    EXPECT_EQ(lignes.back(), (std::pair<int, std::string>{52, D3[76]}));

    if (const std::string d = Dossier_Capture("TV_CAPTURE_ALARME"); !d.empty()) {
        Pompe_Messages();
        SendMessageA(hWndAlarme, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
        Capture_Fenetre(hWndAlarme, d + "\\alarme.bmp", false);
    }

    // Everything cleared: the window goes away, both ends are logged.
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_ACTIF;
    pParam->Erreur_Transfert_ODBC = 0;
    Evalue_Alarmes();
    EXPECT_EQ(pParam->Nombre_Alarmes, 0);
    EXPECT_EQ(hWndAlarme, nullptr);

    const std::vector<std::string> attendu = {
        "14/12/2026\t12:00:00\tStart Alarme:2016",
        "14/12/2026\t12:00:00\tStart Alarme:6000",
        "14/12/2026\t12:00:00\tEnd Alarme:2016",
        "14/12/2026\t12:00:00\tEnd Alarme:6000",
    };
    EXPECT_EQ(Journal(), attendu);
}

TEST_F(Alarmes, SansAffichageAutoriseLaListeEtLeJournalSuivent) {
    pParam->Affichage_Alarme_Autorise = 0;
    pParam->Nb_Racks_Actifs = 0;
    Evalue_Alarmes();
    EXPECT_EQ(ListeAlarmes[13], 7000);
    EXPECT_EQ(pParam->Nombre_Alarmes, 1);
    EXPECT_EQ(hWndAlarme, nullptr);
    pParam->Nb_Racks_Actifs = 3;
    Evalue_Alarmes();
    EXPECT_EQ(pParam->Nombre_Alarmes, 0);
    const std::vector<std::string> attendu = {"14/12/2026\t12:00:00\tStart Alarme:7000",
                                              "14/12/2026\t12:00:00\tEnd Alarme:7000"};
    EXPECT_EQ(Journal(), attendu);
}

TEST_F(Alarmes, LumiereDuRackEnErreurDeLecture) {
    Tab_Racks[1]->Erreur = 1016;
    Tab_Racks[3]->Erreur = 1001;
    Tab_Racks[3]->Etat_Rack = ETAT_RACK_DESACTIVE;
    Evalue_Alarmes();
    EXPECT_EQ(ListeAlarmes[3], 2010);
    EXPECT_EQ(Table_Affichage_Capteurs->rack[1].etat, 1);
    EXPECT_EQ(Table_Affichage_Capteurs->rack[2].etat, 3);
    EXPECT_EQ(Table_Affichage_Capteurs->rack[3].etat, 1);
}

// While the same alarms stand, the evaluations the sites ask for at every
// cycle leave the window as it is; another list, or a paint, draws it again.
TEST_F(Alarmes, LaMemeListeNEstPasRedessinee) {
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_DECLENCHE;
    Evalue_Alarmes();
    ASSERT_NE(hWndAlarme, nullptr);
    Pompe_Messages();
    SendMessageA(hWndAlarme, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
    Traces.clear();
    Evalue_Alarmes();
    SendMessageA(hWndAlarme, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
    EXPECT_TRUE(Traces.empty());
    EXPECT_EQ(ListeAlarmes[0], 2016);
    EXPECT_EQ(Hauteur(hWndAlarme), 110);

    pParam->Erreur_Transfert_ODBC = 1;
    Traces.clear();
    Evalue_Alarmes();
    auto lignes = Lignes_Dessinees();
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_EQ(lignes.back(), (std::pair<int, std::string>{52, D3[76]}));
    EXPECT_EQ(Hauteur(hWndAlarme), 127);

    InvalidateRect(hWndAlarme, nullptr, TRUE);
    UpdateWindow(hWndAlarme);
    Traces.clear();
    SendMessageA(hWndAlarme, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
    EXPECT_EQ(Lignes_Dessinees().size(), 2u);
    pParam->Erreur_Transfert_ODBC = 0;
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_ACTIF;
}

TEST_F(Alarmes, LaFenetreSeFermeDElleMemeSurUneListeVide) {
    pParam->Hold_MORTAN = 1;
    Evalue_Alarmes();
    ASSERT_NE(hWndAlarme, nullptr);
    HWND h = hWndAlarme;
    // Another part clears the list behind the evaluation's back: the next
    // tick of the window's timer ends it.
    std::memset(ListeAlarmes, 0, sizeof ListeAlarmes);
    SendMessageA(h, WM_TIMER, TIMER_ALARME, 0);
    EXPECT_EQ(hWndAlarme, nullptr);
    EXPECT_FALSE(IsWindow(h));
    pParam->Hold_MORTAN = 0;
}

TEST_F(Alarmes, RepliParClicDroitPuisIconeRefusee) {
    pParam->Hold_VARDELLE = 1;
    pParam->Alarme_VR_MORTAN = 1;
    pParam->Etat_TR_MORTAN[1] = 1;
    Evalue_Alarmes();
    ASSERT_NE(hWndAlarme, nullptr);
    EXPECT_EQ(Hauteur(hWndAlarme), 17 * 3 + 93);
    SendMessageA(hWndAlarme, WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(Alarme_Repliee, 1);
    EXPECT_LT(Hauteur(hWndAlarme), 60);
    SendMessageA(hWndAlarme, WM_TIMER, TIMER_ALARME, 0);
    EXPECT_EQ(Hauteur(hWndAlarme), 144);

    ShowWindow(hWndAlarme, SW_MINIMIZE);
    Pompe_Messages();
    EXPECT_FALSE(IsIconic(hWndAlarme));
    MoveWindow(hWndAlarme, 10, 300, 400, 200, TRUE);
    SendMessageA(hWndAlarme, WM_TIMER, TIMER_ALARME, 0);
    RECT r{};
    GetWindowRect(hWndAlarme, &r);
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(Hauteur(hWndAlarme), 144);
}

TEST_F(Alarmes, JournalImpossibleSignaleUneFois) {
    int boites = 0;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue&) {
        ++boites;
        return IDOK;
    });
    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s\\absent\\plus",
                  dossier.chemin().c_str());
    pParam->Hold_MORTAN = 1;
    Evalue_Alarmes();
    EXPECT_EQ(ListeAlarmes[22], 8602);
    pParam->Hold_MORTAN = 0;
    Evalue_Alarmes();
    EXPECT_EQ(ListeAlarmes[22], 0);
    EXPECT_EQ(boites, 1);
}

// The alarm journal's lines raised while erreur.log cannot be written (a
// file made read-only) are kept, and written with their own times before the
// next ones once it can be.
TEST_F(Alarmes, LesLignesDuJournalAttendentQuIlPuisseEtreEcrit) {
    Installe_Hook_Boite_Message([](const BoiteMessageVue&) { return IDOK; });
    Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_DECLENCHE;
    Evalue_Alarmes();
    std::strcpy(pParam->Texte_Heure, "12:00:05");
    pParam->Erreur_Transfert_ODBC = 1;
    Evalue_Alarmes();
    Simule_Refus_Ecriture(0);
    EXPECT_TRUE(Journal().empty());
    std::strcpy(pParam->Texte_Heure, "12:01:00");
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_ACTIF;
    pParam->Erreur_Transfert_ODBC = 0;
    Evalue_Alarmes();
    std::vector<std::string> alarmes;
    for (const std::string& l : Journal())
        if (l.find(" Alarme:") != std::string::npos) alarmes.push_back(l);
    const std::vector<std::string> attendu = {
        "14/12/2026\t12:00:00\tStart Alarme:2016",
        "14/12/2026\t12:00:05\tStart Alarme:6000",
        "14/12/2026\t12:01:00\tEnd Alarme:2016",
        "14/12/2026\t12:01:00\tEnd Alarme:6000",
    };
    EXPECT_EQ(alarmes, attendu) << dossier.lit("erreur.log");
}

TEST_F(Alarmes, DrapeauBrefVuParLeControleur) {
    Evalue_Alarmes();
    EXPECT_FALSE(Drapeaux_Alarmes_Changes());
    pParam->Alarme_VE_VARDELLE = 1;
    EXPECT_TRUE(Drapeaux_Alarmes_Changes());
    EXPECT_FALSE(Drapeaux_Alarmes_Changes());
    Evalue_Alarmes();
    EXPECT_EQ(ListeAlarmes[15], 8200);
    EXPECT_FALSE(Drapeaux_Alarmes_Changes());
    pParam->Alarme_VE_VARDELLE = 0;
}

// Without a synoptic window the controller's own tick evaluates the alarms:
// all racks deactivated gives 7000 within the ticks it waits without racks.
TEST_F(Alarmes, LeControleurEvalueSansSynoptique) {
    ASSERT_EQ(hWndControleVisu, nullptr);
    pParam->Nb_Racks_Actifs = 0;
    for (int i = 0; i < 30 && ListeAlarmes[13] == 0; ++i) Cycle_Acquisition(nullptr);
    EXPECT_EQ(ListeAlarmes[13], 7000);
    EXPECT_NE(hWndAlarme, nullptr);
    pParam->Nb_Racks_Actifs = 3;
}

}  // namespace
