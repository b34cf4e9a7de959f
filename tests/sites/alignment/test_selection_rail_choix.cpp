// The choices of the rail selection away from any window: the list lookup of
// the WPS names and the lines kept, with names at the edge of their fields.
#include <gtest/gtest.h>

#include <cstring>

#include "sites/alignment/selection_rail_choix.h"

namespace {

struct Liste {
    char noms[10][32] = {};
    Liste() {
        std::strcpy(noms[0], "Default");
        std::strcpy(noms[1], "WPS_NORD");
        std::strcpy(noms[2], "WPS_SUD");
        std::strcpy(noms[3], "WPS_NORD");  // the same name twice: the first counts
    }
};

TEST(SelectionRailChoix, EntreeWpsCherchePremierEgalDansLesEntreesLues) {
    Liste l;
    EXPECT_EQ(Entree_WPS("Default", l.noms, 3), 0);
    EXPECT_EQ(Entree_WPS("WPS_NORD", l.noms, 3), 1);
    EXPECT_EQ(Entree_WPS("WPS_SUD", l.noms, 3), 2);
    EXPECT_EQ(Entree_WPS("WPS_SUD", l.noms, 1), -1);  // beyond the names read
    EXPECT_EQ(Entree_WPS("WPS", l.noms, 3), -1);
    EXPECT_EQ(Entree_WPS("wps_sud", l.noms, 3), -1);
    // A count beyond the list's ten entries stops at the last one; a negative
    // count still looks at "Default".
    std::memset(l.noms[9], 'A', 32);  // a full field without its end
    EXPECT_EQ(Entree_WPS(std::string(32, 'A'), l.noms, 40), 9);
    EXPECT_EQ(Entree_WPS("Default", l.noms, -3), 0);
}

TEST(SelectionRailChoix, SeulUnNomListeAutreQueDefaultEstEcrit) {
    EXPECT_FALSE(Entree_WPS_Ecrite(-1, "X"));
    EXPECT_FALSE(Entree_WPS_Ecrite(0, "Default"));
    EXPECT_FALSE(Entree_WPS_Ecrite(3, ""));
    EXPECT_TRUE(Entree_WPS_Ecrite(2, "WPS_SUD"));
    EXPECT_EQ(Valeur_Voie_WPS("WPS_SUD"), "WPS_SUD;WPS2");
}

TEST(SelectionRailChoix, LigneValideEtLaser) {
    bool aucune[NB_LIGNES_RETARD] = {};
    EXPECT_EQ(Rail_Valide(aucune, 5), 5);
    EXPECT_EQ(Rail_Valide(aucune, -2), -2);
    bool deux[NB_LIGNES_RETARD] = {false, false, false, true, false, false, true, false};
    EXPECT_EQ(Rail_Valide(deux, 5), 4);
    EXPECT_EQ(Type_Laser_Valide(false, true), 2);
    EXPECT_EQ(Type_Laser_Valide(true, true), 1);
    EXPECT_EQ(Type_Laser_Valide(true, false), 1);
    EXPECT_EQ(Type_Laser_Valide(false, false), 1);
    for (int n : {-1, 0, 9, 1000})
        for (int k = 1; k <= 8; ++k) EXPECT_TRUE(Ligne_Offerte(n, k)) << n << " " << k;
    EXPECT_FALSE(Ligne_Offerte(8, 0));
    EXPECT_FALSE(Ligne_Offerte(8, 9));
}

}  // namespace
