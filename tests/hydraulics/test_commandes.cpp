/*
 * Tests the hydraulic command panel against a fake set of valve organs that records each order as
 * text, keeps armed timers in a set and queues posted clicks. The fixture builds zeroed network
 * records whose group 3 and 4 durations are 5, and ties the panel to its own fields through
 * ChampsCommandes. It then stands in for the window: Seconde fires each armed timer once and
 * Clics_Postes replays the queued pseudo-clicks. The tests cover drain and fill timing, refused
 * durations, the VR2 path without network 4, the link buttons, the auto mode and the circulation
 * and valve interlocks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hydraulics/commandes.h"
#include "hydraulics/synoptique.h"

namespace {

// Records every order; the group reads answer from `codes`.
class Organes : public OrganesHydrauliques {
  public:
    // Network 1, group 4, action 0 gives "C1.4=0"; tests compare the whole list, so both order and
    // repeats count.
    void Commande(int n, int g, int a) override {
        ordres.push_back("C" + std::to_string(n) + "." + std::to_string(g) + "=" +
                         std::to_string(a));
    }
    // Forwards to Lecture, so both reads answer from the same table.
    void Etat(int n, int g, int& total, int& nombre) override { Lecture(n, g, total, nombre); }
    void Lecture(int n, int g, int& total, int& nombre) override {
        // Zero in codes reports no module (nombre 0); any other code reports one.
        total = codes[n][g];
        nombre = codes[n][g] ? 1 : 0;
    }
    // A set: arming an armed id keeps one entry, and killing an unarmed id changes nothing.
    void Arme_Minuterie(int id) override { minuteries.insert(id); }
    void Tue_Minuterie(int id) override { minuteries.erase(id); }
    // Only queued here; the panel sees the click when Clics_Postes replays it, as a posted message
    // would arrive later.
    void Poste_Clic(int code) override { clics.push_back(code); }
    void Depart_Sequence() override { ++departs; }

    // Indexed [network][group] and zero at start, so an unset group reads 0 with nombre 0.
    int codes[16][10] = {};
    std::vector<std::string> ordres;
    std::set<int> minuteries;
    std::vector<int> clics;
    int departs = 0;
};

class Panneau : public ::testing::Test {
  protected:
    // Networks are numbered from 1, so tab[0] stays null; the panel is built only after every
    // record exists, and Etat_Groupes is zeroed after that.
    void Cree(int nb_reseaux) {
        for (int n = 1; n <= nb_reseaux; ++n) {
            reseaux_[n] = std::make_unique<NetworkRecord>();
            std::memset(reseaux_[n].get(), 0, sizeof(NetworkRecord));
            reseaux_[n]->duree_groupe_3 = 5;
            reseaux_[n]->duree_groupe_4 = 5;
            tab[n] = reseaux_[n].get();
        }
        panneau = std::make_unique<PanneauHydraulique>(champs, tab, nb_reseaux, organes);
        std::memset(Etat_Groupes, 0, sizeof Etat_Groupes);
    }
    // Fires the running timers once, in id order, as the window would.
    void Seconde() {
        // Iterates over a copy because Tic_Operation may arm or kill timers, which would change
        // the live set during the loop.
        const std::set<int> armees = organes.minuteries;
        for (int id : armees) panneau->Tic_Operation(id);
    }
    void Clics_Postes() {
        std::vector<int> c;
        // Swapping empties the queue first, so clicks posted during this replay wait for the next
        // call.
        c.swap(organes.clics);
        for (int code : c) panneau->Pseudo_Clic(code);
    }

    // These members must be declared before champs, which is built from references to them; tests
    // change systeme and pression and read circulation, arret and mode_auto.
    int32_t systeme = 0, circulation = 0, arret = 0, mode_auto = 0;
    double durees[4] = {}, pression = 3.0, mini = 2.0, maxi = 4.0;
    int32_t vannes[4] = {};
    ChampsCommandes champs{systeme,   durees,   vannes, circulation, arret,
                           mode_auto, pression, mini,   maxi};
    Organes organes;
    // Eight slots with slot 0 unused, so Cree accepts at most seven networks.
    std::unique_ptr<NetworkRecord> reseaux_[8];
    NetworkRecord* tab[8] = {};
    std::unique_ptr<PanneauHydraulique> panneau;
};

TEST_F(Panneau, VidangeDesDeuxSystemesDeDureesInegales) {
    Cree(4);
    // Network 4 drains for 3 seconds and network 1 for 5, so VR2 ends first.
    reseaux_[4]->duree_groupe_4 = 3;
    ASSERT_EQ(panneau->Clic_Vidange(), CLIC_FAIT);
    EXPECT_EQ(organes.ordres, (std::vector<std::string>{"C1.4=0", "C4.4=0"}));
    EXPECT_EQ(organes.minuteries, (std::set<int>{TIMER_GROUPE4_VR1, TIMER_GROUPE4_VR2}));
    // A fill click while draining does nothing.
    EXPECT_EQ(panneau->Clic_Remplissage(), CLIC_SANS_EFFET);
    organes.ordres.clear();
    // Three ticks reach network 4's duration of 3.
    for (int s = 0; s < 3; ++s) {
        Seconde();
        Clics_Postes();
    }
    // Network 4 reopened first; its pseudo-click does not match both systems.
    EXPECT_EQ(organes.ordres, (std::vector<std::string>{"C4.4=1"}));
    EXPECT_EQ(panneau->Vidange_En_Cours, 1);
    EXPECT_EQ(organes.minuteries, (std::set<int>{TIMER_GROUPE4_VR1}));
    organes.ordres.clear();
    // Two more ticks reach network 1's duration of 5.
    for (int s = 0; s < 2; ++s) {
        Seconde();
        Clics_Postes();
    }
    EXPECT_EQ(panneau->Vidange_En_Cours, 0);
    EXPECT_EQ(organes.ordres, (std::vector<std::string>{"C1.4=1", "C1.4=1", "C4.4=1"}));
    EXPECT_TRUE(organes.minuteries.empty());
    // Now the fill starts.
    EXPECT_EQ(panneau->Clic_Remplissage(), CLIC_FAIT);
    EXPECT_EQ(organes.minuteries, (std::set<int>{TIMER_GROUPE3_VR1, TIMER_GROUPE3_VR2}));
}

TEST_F(Panneau, SystemeVR2SeulEtSonPseudoClic) {
    Cree(4);
    // VR2 alone: only network 4's group 3 closes, and its 5-second timer then posts
    // CV_CLIC_GROUPE3_VR2, whose replay ends the fill.
    systeme = 2;
    panneau->Clic_Remplissage();
    EXPECT_EQ(organes.ordres, (std::vector<std::string>{"C4.3=0"}));
    for (int s = 0; s < 5; ++s) Seconde();
    EXPECT_EQ(organes.clics, (std::vector<int>{CV_CLIC_GROUPE3_VR2}));
    Clics_Postes();
    EXPECT_EQ(panneau->Remplissage_En_Cours, 0);
}

TEST_F(Panneau, RefusDesDureesNulles) {
    Cree(4);
    // With both systems chosen, one zero duration refuses the whole fill before any order or
    // timer.
    reseaux_[4]->duree_groupe_3 = 0;
    EXPECT_EQ(panneau->Clic_Remplissage(), CLIC_REFUS_DUREE);
    EXPECT_EQ(panneau->Remplissage_En_Cours, 0);
    EXPECT_TRUE(organes.ordres.empty());
    EXPECT_TRUE(organes.minuteries.empty());
    systeme = 1;  // VR1 alone has a duration
    EXPECT_EQ(panneau->Clic_Remplissage(), CLIC_FAIT);
    reseaux_[1]->duree_groupe_4 = -3;
    panneau->Clic_Remplissage();
    EXPECT_EQ(panneau->Clic_Vidange(), CLIC_REFUS_DUREE);
}

TEST_F(Panneau, SansReseau4PasDeVR2) {
    Cree(2);
    panneau->Clic_Vidange();
    EXPECT_EQ(organes.ordres, (std::vector<std::string>{"C1.4=0"}));
    organes.ordres.clear();
    systeme = 2;
    panneau->Clic_Vidange();  // stop: network 1's operation is not VR2's...
    panneau->Clic_Vidange();  // ...and VR2 alone starts nothing
    for (const std::string& o : organes.ordres) EXPECT_EQ(o.find("C4"), std::string::npos);
    int r[2];
    // With VR2 chosen and no network 4, no network is chosen.
    EXPECT_EQ(panneau->Reseaux_Choisis(r), 0);
}

TEST_F(Panneau, LiensEtModeAuto) {
    Cree(4);
    // The fake reports code 12 for group 7, which the panel copies into Etat_Groupe.
    organes.codes[1][7] = 12;
    panneau->Clic_Lien1();
    EXPECT_EQ(organes.ordres.back(), "C1.7=1");
    EXPECT_EQ(panneau->Bouton_Lien1, 0);
    EXPECT_EQ(Etat_Groupe(1, 7), 12);
    panneau->Clic_Lien2();
    EXPECT_EQ(organes.ordres.back(), "C1.6=1");
    panneau->Clic_VR_Auto();
    EXPECT_EQ(mode_auto, 0);
    EXPECT_EQ(reseaux_[4]->selection_vidange, 0);
}

TEST_F(Panneau, CirculationEtVerrouillages) {
    Cree(1);
    // Writes the group states directly for network 1, bypassing the fake's codes.
    auto codes = [&](int g1, int g3, int g4, int g5) {
        Etat_Groupe(1, 1) = g1;
        Etat_Groupe(1, 3) = g3;
        Etat_Groupe(1, 4) = g4;
        Etat_Groupe(1, 5) = g5;
    };
    codes(72, 30, 9, 12);
    EXPECT_EQ(panneau->Clic_Circulation(), CLIC_SANS_EFFET);
    EXPECT_EQ(circulation, 0);
    // Only group 5 differs from the refused case (9 instead of 12), and circulation is now
    // accepted.
    codes(72, 30, 9, 9);
    EXPECT_EQ(panneau->Clic_Circulation(), CLIC_FAIT);
    EXPECT_EQ(circulation, 1);
    EXPECT_EQ(organes.departs, 1);
    // While it runs, the manual buttons do nothing.
    EXPECT_EQ(panneau->Clic_V1(), CLIC_SANS_EFFET);
    EXPECT_EQ(panneau->Clic_Circulation(), CLIC_FAIT);
    EXPECT_EQ(circulation, 0);
    EXPECT_EQ(arret, 1);

    // V3 then V5 (group 3 reads 33 once open), and V3 cannot close under V5.
    organes.codes[1][3] = 33;
    organes.codes[1][5] = 12;
    EXPECT_EQ(panneau->Clic_V5(), CLIC_SANS_EFFET);  // V3 not commanded
    EXPECT_EQ(panneau->Clic_V3(), CLIC_FAIT);
    EXPECT_EQ(vannes[CMD_V3], 1);
    EXPECT_EQ(Etat_Groupe(1, 3), 33);
    EXPECT_EQ(panneau->Clic_V5(), CLIC_FAIT);
    EXPECT_EQ(vannes[CMD_V5], 1);
    EXPECT_EQ(panneau->Clic_V3(), CLIC_SANS_EFFET);
    EXPECT_EQ(vannes[CMD_V3], 1);
    // V1 needs group 3 at 30 and group 5 at 9.
    EXPECT_EQ(panneau->Clic_V1(), CLIC_SANS_EFFET);
    // V4 not at or above the maximum pressure.
    pression = 4.0;
    EXPECT_EQ(panneau->Clic_V4(), CLIC_SANS_EFFET);
    pression = 3.9;
    EXPECT_EQ(panneau->Clic_V4(), CLIC_FAIT);
    EXPECT_EQ(organes.ordres.back(), "C1.4=1");
}

}  // namespace
