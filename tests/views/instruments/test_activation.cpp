// Switching racks and channels off and on: states, kept types, writes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/records.h"
#include "views/instruments/activation.h"

namespace {

// Rack 1 has channels of types 1, 1, 1 and 50, each with a sensor of the same index in network 1.
// Rack 2 has one type-10 channel, and rack 3 has none. Every box starts at 1. The actions record
// each write with the rack's state at that moment, and each synoptic redraw.
class Activation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Alloue_Config_Inst());
        ASSERT_TRUE(Alloue_Racks(3));
        ASSERT_TRUE(Alloue_Reseaux(1));
        for (int& c : coche) c = 1;
        for (int& v : voies) v = 1;
        RackRecord* r = Tab_Racks[1];
        r->Nb_Voies_A = 4;
        r->Nb_Voies_B = 2;
        for (int c = 1; c <= 4; ++c) {
            r->Voie[c].Type = c == 4 ? 50 : 1;
            Capteur(1, c, r->Voie[c].Type);
        }
        Tab_Racks[2]->Nb_Voies_A = 1;
        Tab_Racks[2]->Voie[1].Type = 10;
        inst = {Tab_Racks, 3, Tab_Reseaux, 1, coche, voies};
        actions.ecrire = [this](int r) { ecrits.push_back({r, Tab_Racks[r]->Etat_Rack}); };
        actions.synoptique = [this](int r) { synoptique.push_back(r); };
    }
    // Appends at ++nb_capteurs, so the SetUp loop makes sensor c match channel c of rack 1.
    void Capteur(int r, int c, int type) {
        NetworkRecord* n = Tab_Reseaux[1];
        SensorRecord& s = n->capteur[++n->nb_capteurs];
        s.rack = s.rack_valeurs = r;
        s.voie = c;
        s.type = type;
    }
    int32_t coche[64];
    // Channel boxes are indexed rack * 10 + channel, as voies[10 + c] and voies[21] show.
    int32_t voies[640];
    InstallationActivation inst{};
    ActionsActivation actions;
    struct Ecrit {
        int rack, etat;
        bool operator==(const Ecrit& o) const { return rack == o.rack && etat == o.etat; }
    };
    std::vector<Ecrit> ecrits;
    std::vector<int> synoptique;
};

TEST_F(Activation, RackEteintPuisRallume) {
    Bascule_Rack(inst, 1, false, actions);
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, ETAT_RACK_DESACTIVE);
    // Switching off writes once per channel with state 5 and redraws the synoptic each time;
    // switching on writes four times with state 0 but redraws once.
    EXPECT_EQ(ecrits, (std::vector<Ecrit>(4, {1, 5})));  // once per channel
    EXPECT_EQ(synoptique, std::vector<int>(4, 1));
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(Tab_Racks[1]->Voie[c].Type, 0);
        EXPECT_EQ(voies[10 + c], 0);
        EXPECT_EQ(Tab_Reseaux[1]->capteur[c].type, 0);
    }
    // The type 50 is kept in Type_Sauve while Type is 0, and switching on restores it to both the
    // channel and its sensor.
    EXPECT_EQ(Tab_Racks[1]->Voie[4].Type_Sauve, 50);
    EXPECT_EQ(coche[1], 0);

    ecrits.clear();
    synoptique.clear();
    Bascule_Rack(inst, 1, true, actions);
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, ETAT_RACK_ACTIF);
    EXPECT_EQ(ecrits, (std::vector<Ecrit>(4, {1, 0})));
    EXPECT_EQ(synoptique, std::vector<int>{1});
    EXPECT_EQ(Tab_Racks[1]->Voie[4].Type, 50);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[4].type, 50);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[1].type, 1);
}

TEST_F(Activation, VoieEteinteGardeSonTypeQuandLeRackSEteint) {
    // Switching a single channel off returns false and writes once.
    EXPECT_FALSE(Bascule_Voie(inst, 1, 2, false, actions));
    EXPECT_EQ(Tab_Racks[1]->Voie[2].Type, 0);
    EXPECT_EQ(Tab_Racks[1]->Voie[2].Type_Sauve, 1);
    EXPECT_EQ(ecrits.size(), 1u);
    Bascule_Rack(inst, 1, false, actions);
    // The rack's switch-off does not copy the off channel's 0 over its kept type.
    EXPECT_EQ(Tab_Racks[1]->Voie[2].Type_Sauve, 1);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[2].type_sauve, 1);
    Bascule_Rack(inst, 1, true, actions);
    // Switching the rack on brings back even the channel switched off beforehand, along with its
    // box.
    EXPECT_EQ(Tab_Racks[1]->Voie[2].Type, 1);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[2].type, 1);
    EXPECT_EQ(voies[12], 1);
}

TEST_F(Activation, VoieDUnRackEteintResteEteinte) {
    Bascule_Rack(inst, 2, false, actions);
    ecrits.clear();
    // Turning a channel on inside a switched-off rack returns false, keeps it at 0 and still
    // writes once.
    EXPECT_FALSE(Bascule_Voie(inst, 2, 1, true, actions));
    EXPECT_EQ(Tab_Racks[2]->Voie[1].Type, 0);
    EXPECT_EQ(Tab_Racks[2]->Voie[1].Type_Sauve, 10);
    EXPECT_EQ(voies[21], 0);
    EXPECT_EQ(ecrits.size(), 1u);
}

TEST_F(Activation, RackSansVoieEcritUneFois) {
    // A rack with no channels still writes once and redraws once.
    Bascule_Rack(inst, 3, false, actions);
    EXPECT_EQ(Tab_Racks[3]->Etat_Rack, ETAT_RACK_DESACTIVE);
    EXPECT_EQ(ecrits, (std::vector<Ecrit>{{3, 5}}));
    EXPECT_EQ(synoptique, std::vector<int>{3});
}

TEST_F(Activation, CochesAuDemarrageDeLaGrille) {
    Tab_Racks[1]->Etat_Rack = ETAT_RACK_DESACTIVE;
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_DECLENCHE;
    coche[2] = 0;
    Tab_Racks[1]->Voie[3].Type = 0;
    Rafraichit_Coches(inst);
    // A switched-off rack unticks its box, a tripped rack keeps its earlier 0, and an active rack
    // is ticked. Each channel box follows its type.
    EXPECT_EQ(coche[1], 0);
    EXPECT_EQ(coche[2], 0);  // tripped: kept
    EXPECT_EQ(coche[3], 1);
    EXPECT_EQ(voies[13], 0);
    EXPECT_EQ(voies[14], 1);
}

TEST_F(Activation, HorsInstallationRienNeBouge) {
    // Rack indices 0 and 4 fall outside the three racks, and channel 10 is beyond rack 1's
    // channels, so no write happens.
    Bascule_Rack(inst, 0, false, actions);
    Bascule_Rack(inst, 4, false, actions);
    EXPECT_FALSE(Bascule_Voie(inst, 1, 10, true, actions));
    EXPECT_TRUE(ecrits.empty());
}

}  // namespace
