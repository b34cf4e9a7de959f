// Site activation: the racks of the profile that exist are switched off and
// back on, restoring only what this window saved.
#include <gtest/gtest.h>

#include <vector>

#include "outils_site.h"

namespace {

// Records, in call order, the rack numbers passed to the two ActionsRack callbacks: the first goes
// to ecrits, the second to notifies.
struct Journal {
    std::vector<int> ecrits, notifies;
    ActionsRack Actions() {
        return {[this](int r) { ecrits.push_back(r); }, [this](int r) { notifies.push_back(r); }};
    }
};

// Channel c gets type 60 + c, so a restored type names its channel, e.g. channel 2 must come back
// as 62.
void Equipe(RackRecord& r, int voies) {
    r.Nb_Voies_A = voies;
    for (int c = 1; c <= voies; ++c) r.Voie[c].Type = 60 + c;
}

}  // namespace

TEST(ActivationRacks, MortanDeactivatedTwiceAtStartUpComesBackWhole) {
    Installation inst(3);
    Equipe(*inst.tab_racks[3], 3);
    // Channel 2's saved type starts at 0; getting 62 back after activation shows that the second
    // deactivation did not save over the types the first one saved.
    inst.tab_racks[3]->Voie[2].Type_Sauve = 0;  // what the library leaves
    inst.Capteur(2, 1, TYPE_DOUBLE_ZORT, 3);
    // A sensor of rack 1 sharing the network must keep its type through the whole cycle.
    inst.Capteur(2, 2, TYPE_DT, 1);  // another rack's sensor in the network
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Mortan(), LecteurIni{}, nullptr, avert);
    const EntreesSite in = inst.Entrees(2);
    Journal j;
    NetworkRecord* reseau = inst.reseaux[2].get();
    Desactive_Site(e, in, reseau, j.Actions());
    Desactive_Site(e, in, reseau, j.Actions());  // the delayed second application
    EXPECT_EQ(inst.tab_racks[3]->Etat_Rack, ETAT_RACK_DESACTIVE);
    EXPECT_EQ(inst.tab_racks[3]->Voie[2].Type, 0);
    EXPECT_EQ(reseau->capteur[1].type, 0);
    EXPECT_EQ(reseau->capteur[2].type, TYPE_DT);
    // Each deactivation writes rack 3 once.
    EXPECT_EQ(j.ecrits, (std::vector<int>{3, 3}));
    Active_Site(e, in, reseau, j.Actions());
    EXPECT_EQ(inst.tab_racks[3]->Etat_Rack, ETAT_RACK_ACTIF);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(inst.tab_racks[3]->Voie[c].Type, 60 + c) << c;
    EXPECT_EQ(reseau->capteur[1].type, TYPE_DOUBLE_ZORT);
    // Rack 3 is notified three times over the two deactivations and the activation.
    EXPECT_EQ(j.notifies, (std::vector<int>{3, 3, 3}));
}

TEST(ActivationRacks, ActivationRestoresOnlyWhatThisWindowSaved) {
    Installation inst(2);
    Equipe(*inst.tab_racks[1], 2);
    Equipe(*inst.tab_racks[2], 2);
    // A state this site never set must survive activation.
    inst.tab_racks[2]->Etat_Rack = 1;  // tripped, never deactivated by the site
    inst.Capteur(1, 1, TYPE_HLS1, 2);
    // With a saved type of 0 left in place, the sensor's live type must not be overwritten.
    inst.reseaux[1]->capteur[1].type_sauve = 0;
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), LecteurIni{}, nullptr, avert);
    Journal j;
    Active_Site(e, inst.Entrees(1), inst.reseaux[1].get(), j.Actions());
    EXPECT_EQ(inst.tab_racks[2]->Etat_Rack, 1);
    EXPECT_EQ(inst.tab_racks[1]->Voie[1].Type, 61);
    EXPECT_EQ(inst.reseaux[1]->capteur[1].type, TYPE_HLS1);
    EXPECT_TRUE(j.ecrits.empty());
}

TEST(ActivationRacks, RacksBeyondTheInstallationAreSkipped) {
    // Records exist only for racks 0 and 1 here.
    Installation inst(1);  // VARDELLE's rack 2 and MORTAN's rack 3 do not exist
    Equipe(*inst.tab_racks[1], 1);
    inst.Capteur(1, 1, TYPE_HLS1, 2);
    SitePont v, m;
    std::vector<FauteLecture> avert;
    Cree_Site(v, Profil_Vardelle(), LecteurIni{}, nullptr, avert);
    Cree_Site(m, Profil_Mortan(), LecteurIni{}, nullptr, avert);
    Journal j;
    Desactive_Site(m, inst.Entrees(2), inst.reseaux[2].get(), j.Actions());
    EXPECT_TRUE(j.ecrits.empty());
    Desactive_Site(v, inst.Entrees(1), inst.reseaux[1].get(), j.Actions());
    EXPECT_EQ(j.ecrits, (std::vector<int>{1}));
    EXPECT_EQ(inst.reseaux[1]->capteur[1].type, TYPE_HLS1);  // its rack 2 is not there
    // A rack without channels is neither switched nor told.
    inst.tab_racks[1]->Nb_Voies_A = 0;
    // A fresh installation's racks are zero-filled, so rack 1 has no channels.
    Installation vide(2);
    Journal k;
    Desactive_Site(v, vide.Entrees(1), vide.reseaux[1].get(), k.Actions());
    EXPECT_TRUE(k.ecrits.empty());
    EXPECT_EQ(vide.tab_racks[1]->Etat_Rack, ETAT_RACK_ACTIF);
}

TEST(ActivationRacks, MortanAppliesItsStoredStateAtCreationAndMasksRackThreesInputs) {
    Installation inst(3);
    Equipe(*inst.tab_racks[3], 2);
    inst.Capteur(2, 1, TYPE_DOUBLE_ZORT, 3);
    IniMemoire ini;  // no [DEF]: ACTIVATE reads as 0
    SitePont m;
    std::vector<FauteLecture> avert;
    Cree_Site(m, Profil_Mortan(), ini.Lecteur(), nullptr, avert);
    Journal j;
    // Starting at -1 shows that the call itself sets the failure count.
    int echecs = -1;
    EXPECT_TRUE(Applique_Activation_Creation(m, inst.Entrees(2), inst.reseaux[2].get(),
                                             j.Actions(), ini.Ecrivain(), echecs));
    EXPECT_EQ(echecs, 0);
    // The state applied at creation is written back to the profile as "0".
    EXPECT_EQ(ini.Lit("DEF", "ACTIVATE"), "0");
    EXPECT_EQ(inst.tab_racks[3]->Etat_Rack, ETAT_RACK_DESACTIVE);
    // The delayed second deactivation, then an operator's activation.
    Desactive_Site(m, inst.Entrees(2), inst.reseaux[2].get(), j.Actions());
    // Plays the operator's choice to activate before Active_Site runs.
    m.site.ACTIVATE = 1;
    Active_Site(m, inst.Entrees(2), inst.reseaux[2].get(), j.Actions());
    EXPECT_EQ(inst.tab_racks[3]->Voie[2].Type, 62);
    EXPECT_EQ(inst.reseaux[2]->capteur[1].type, TYPE_DOUBLE_ZORT);
    // VARDELLE leaves its racks as the controller gave them.
    SitePont v;
    Cree_Site(v, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
    EXPECT_FALSE(Applique_Activation_Creation(v, inst.Entrees(1), inst.reseaux[1].get(),
                                              j.Actions(), ini.Ecrivain(), echecs));
    EXPECT_EQ(inst.tab_racks[1]->Etat_Rack, ETAT_RACK_ACTIF);

    int32_t masques[64][20] = {};
    Masque_Voies_Site(Profil_Mortan(), 3, masques);
    // Rack 3's entries 4 to 6 together must sum to 3.
    EXPECT_EQ(masques[3][4] + masques[3][5] + masques[3][6], 3);
    int32_t aucun[64][20] = {};
    // With only two racks, rack 3's row stays all zero.
    Masque_Voies_Site(Profil_Mortan(), 2, aucun);  // no rack 3 here
    EXPECT_EQ(aucun[3][4], 0);
}
