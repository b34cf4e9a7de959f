// A small installation in the program's own records (allocated as the
// controller does) for the group-view tests: racks with channels, networks with
// sensors bound to them, put together with the tests' installation builder.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "core/records.h"
#include "tests/support/installation.h"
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
        const int s = res->nb_capteurs + 1;
        InstallationEssai::Capteur(*res, s, type, nom, r, v);
        InstallationEssai::Voie(*Tab_Racks[r], v, type, nom);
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
