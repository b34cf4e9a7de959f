// The whole program on the VARDELLE site, its alarm relay's card channel
// failing at every command: the failure is told at the screen (a warning that
// waits for nobody) and in erreur.log when it starts and, with its count, when
// it has stopped, never once per tick.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/entree.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/fautes_repetees.h"
#include "core/globals.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "tests/support/pompe.h"
#include "tests/support/programme_lance.h"
#include "tests/support/repertoire_temp.h"

namespace {

const char* const ESSAI = "0_Essai_Fautes_Station";

std::string Lit_Reglage(const std::string& nom) {
    std::ifstream f(std::string(TV_DEMO_REGLAGES) + "/vardelle/" + nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_FALSE(s.str().empty()) << nom;
    return s.str();
}

std::string Dossier_Programme() {
    char chemin[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    const std::string texte(chemin, n);
    return texte.substr(0, texte.find_last_of('\\'));
}

std::vector<std::string> Lignes_Avec(const std::string& texte, const std::string& morceau) {
    std::vector<std::string> lignes;
    std::istringstream in(texte);
    for (std::string l; std::getline(in, l);)
        if (l.find(morceau) != std::string::npos) lignes.push_back(l);
    return lignes;
}

class FautesStation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        hInstAppli = GetModuleHandleA(nullptr);
        InitApplication(hInstAppli);
        Raccorde_Services();
        Sim_Boites_Message(0);
    }
    void SetUp() override {
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            vues.push_back(b);
            return IDOK;
        });
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, rep.chemin()), ERROR_SUCCESS);
        Regle_Horloge_Fautes([this] { return horloge; });
        Oublie_Fautes_Repetees();
        Efface_Avis();
    }
    void TearDown() override {
        SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
        Installe_Hook_Boite_Message([](const BoiteMessageVue&) { return IDCANCEL; });
        for (HWND* g : {&hWndFeuilleTraitement, &hWndVARDELLEVisu, &hWndMonoVisu, &hWndControleVisu,
                        &hWndGroupeVisu, &hWndAvertissement, &hWndAvis}) {
            if (*g && IsWindow(*g)) DestroyWindow(*g);
            *g = nullptr;
        }
        Ferme_Programme();
        Regle_Horloge_Fautes(nullptr);
        Efface_Repertoire_Essai(ESSAI);
    }
    // `secondes` of the program's time by hand: acquisition ticks at the
    // cycle, the restore's every two seconds, the clock's every tick (the
    // repeated faults' clock moving with it).
    void Temps_Programme(double secondes) {
        const int cycle = std::max(1, static_cast<int>(pParam->Periode_Rack * pParam->Nb_Racks_Actifs));
        for (int t = cycle; t <= secondes * 1000; t += cycle) {
            Sim_Avance(cycle / 1000.0);
            SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
            if ((t / 2000) != ((t - cycle) / 2000)) SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
            if ((t / 1000) != ((t - cycle) / 1000)) ++horloge;
            SendMessageA(hWndTTY, WM_TIMER, TIMER_BANDEAU_HEURE, 0);
            Pompe_Messages();
        }
    }

    RepertoireTemp rep;
    std::vector<BoiteMessageVue> vues;
    int64_t horloge = 100000;
};

TEST_F(FautesStation, ADeadRelayIsToldAtItsStartAndItsEndNotAtEveryTick) {
    rep.ecrit("PARAM.INI", std::string(PARAM_INI_ESSAI) + "repertoire_sauvegarde_defaut=" + rep.chemin() + "\r\n");
    for (const char* nom : {"INSTRIO32.INI", "QUELM_VARDELLE.INI", "TRAITEMENT.INI", "moyenne_pont.fe"})
        rep.ecrit(nom, Lit_Reglage(nom));
    ASSERT_TRUE(CopyFileA((Dossier_Programme() + "\\PCITORNT.dll").c_str(), rep.fichier("PCITORNT.DLL").c_str(),
                          FALSE));
    SetEnvironmentVariableA("PCITORNT_ECHEC", "PCITOR_DO_Channel=5");
    ASSERT_TRUE(Demarre_Programme_Arrete());
    ASSERT_NE(hWndVARDELLEVisu, nullptr);

    // Three minutes with the relay's channel failing at each command.
    Temps_Programme(180);
    const std::string pendant = rep.lit("erreur.log");
    // VARDELLE's relay is channel 1 (channel 0, switched off once when the
    // card is made ready, is a fault of its own, told once).
    const std::vector<std::string> debut = Lignes_Avec(pendant, "PCITOR_DO_Channel voie 1 ");
    ASSERT_EQ(debut.size(), 1u) << pendant;
    // At the screen, a warning that waits for nobody.
    std::vector<BoiteMessageVue> relais;
    for (const BoiteMessageVue& b : vues)
        if (b.texte.find("PCITOR_DO_Channel voie 1 ") != std::string::npos) relais.push_back(b);
    ASSERT_EQ(relais.size(), 1u);
    EXPECT_FALSE(relais[0].bloquante);

    // The channel works again: five minutes later its end, with the count.
    SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
    Temps_Programme(EtatFautes::SILENCE + 10);
    const std::vector<std::string> toutes = Lignes_Avec(rep.lit("erreur.log"), "PCITOR_DO_Channel voie 1 ");
    ASSERT_EQ(toutes.size(), 2u) << rep.lit("erreur.log");
    const std::size_t ouvre = toutes[1].find('('), espace = toutes[1].find(' ', ouvre);
    ASSERT_NE(ouvre, std::string::npos) << toutes[1];
    const int fois = std::atoi(toutes[1].substr(ouvre + 1, espace - ouvre - 1).c_str());
    EXPECT_GE(fois, 100) << toutes[1];  // a command at every tick of the three minutes
    relais.clear();
    for (const BoiteMessageVue& b : vues)
        if (b.texte.find("PCITOR_DO_Channel voie 1 ") != std::string::npos) relais.push_back(b);
    ASSERT_EQ(relais.size(), 2u);
    EXPECT_NE(relais[1].texte.find(std::to_string(fois)), std::string::npos);
    EXPECT_FALSE(relais[1].bloquante);
}

}  // namespace
