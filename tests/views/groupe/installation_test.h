// A small installation in the shared records for the group-view tests: racks
// with channels, networks with sensors bound to them.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "core/records.h"
#include "views/groupe/courbes.h"
#include "views/groupe/familles.h"

namespace groupe_test {

inline const char* const PREFIXES[NB_CANAUX_RINKA] = {
    "X1_", "Y1_", "Z1_", "A1_", "T1_", "X2_", "Y2_", "Z2_", "A2_", "T2_",
    "X3_", "Y3_", "Z3_", "A3_", "T3_", "X4_", "Y4_", "Z4_", "A4_", "T4_"};

class Installation : public ::testing::Test {
protected:
    static constexpr int NB_RACKS = 6;
    static constexpr int NB_RESEAUX = 3;

    void SetUp() override {
        ASSERT_TRUE(Alloue_Config_Inst());
        Config_Inst->Nb_Racks = NB_RACKS;
        Config_Inst->Nb_Reseaux = NB_RESEAUX;
        ASSERT_TRUE(Alloue_Racks(NB_RACKS));
        ASSERT_TRUE(Alloue_Reseaux(NB_RESEAUX));
        ASSERT_TRUE(Alloue_TopZero());
        ASSERT_TRUE(Alloue_Tables_Groupes(NB_RESEAUX));
        ASSERT_TRUE(Alloue_Historique(NB_RESEAUX));
    }
    void TearDown() override {
        Libere_Historique();
        Libere_Tables_Groupes();
    }

    // Adds a sensor of `type` named `nom` to network n on rack r channel v
    // (the channel gets the same type and name); returns its slot.
    int Capteur(int n, int type, const char* nom, int r = 1, int v = 1) {
        NetworkRecord* res = Tab_Reseaux[n];
        const int s = ++res->nb_capteurs;
        SensorRecord& c = res->capteur[s];
        c.type = type;
        c.rack = r;
        c.rack_valeurs = r;
        c.voie = v;
        std::strncpy(c.nom, nom, sizeof c.nom);
        ChannelRecord& voie = Tab_Racks[r]->Voie[v];
        voie.Type = type;
        std::strncpy(voie.Nom_Capteur, nom, sizeof voie.Nom_Capteur);
        return s;
    }
    // Converted and raw values of channel v of rack r.
    void Valeurs(int r, int v, double a, double b) {
        Tab_Racks[r]->Valeur_Convertie[2 * (v - 1)] = a;
        Tab_Racks[r]->Valeur_Convertie[2 * (v - 1) + 1] = b;
    }
    void Reconstruit(bool demarrage = false) {
        Compte_Capteurs(NB_RESEAUX);
        Construit_Groupes(NB_RESEAUX, PREFIXES, demarrage);
    }
};

}  // namespace groupe_test
