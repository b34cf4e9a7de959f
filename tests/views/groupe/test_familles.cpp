/*
 * Checks how sensors are counted per type and placed into groups per network: KYL types sharing
 * group 50, the eight-entry limit of a group, a deactivated rack at startup and at a rebuild, the
 * twenty RINKA channel groups, repeated counting, the choice of HLS sub-type and the reading of
 * the network box. Group entries from 1 hold a sensor slot and a name; in the ordinary groups
 * checked here, entry 0's capteur gives the number of entries.
 */
#include "tests/views/groupe/installation_test.h"

using groupe_test::Installation;

namespace {

class Familles : public Installation {};

TEST_F(Familles, KylTypesShareOneGroupAndAreCountedApart) {
    Capteur(1, 50, "K50", 1, 1);
    Capteur(1, 1, "H1", 1, 2);
    Capteur(1, 51, "K51", 1, 3);
    Capteur(1, 52, "K52", 1, 4);
    Reconstruit();
    // Types 50, 51 and 52 all land in group 50 in slot order, and H1 between them is not taken;
    // group 51 stays empty while each type keeps its own count.
    const Voie_Groupe* g = Table_Groupes[1][50];
    EXPECT_EQ(g[0].capteur, 3);
    EXPECT_STREQ(g[1].nom, "K50");
    EXPECT_STREQ(g[2].nom, "K51");
    EXPECT_STREQ(g[3].nom, "K52");
    EXPECT_EQ(g[3].capteur, 4);
    EXPECT_EQ(g[3].actif, 1);
    EXPECT_EQ(Table_Groupes[1][51][0].capteur, 0);
    EXPECT_EQ(Nombre_Capteurs_Type[1][50], 1);
    EXPECT_EQ(Nombre_Capteurs_Type[1][51], 1);
    EXPECT_EQ(Nombre_Capteurs_Type[1][52], 1);
    // Premier_Capteur_Type holds the slot of the first sensor of a type, 4 for K52.
    EXPECT_EQ(Premier_Capteur_Type[1][52], 4);
}

TEST_F(Familles, OnlyTheFirstEightSensorsOfATypeGetACurve) {
    char nom[8];
    for (int i = 1; i <= 10; ++i) {
        std::snprintf(nom, sizeof nom, "H%02d", i);
        // Ten sensors over racks 1 and 2: i = 10 gives rack 2, channel 1.
        Capteur(2, 1, nom, 1 + (i - 1) / 9, 1 + (i - 1) % 9);
    }
    Reconstruit();
    EXPECT_EQ(Nombre_Capteurs_Type[2][1], 10);
    EXPECT_EQ(Nombre_Courbes_Type[2][1], 10);
    // Both counts reach 10, yet the group stops at 8 entries and the ninth is left empty.
    EXPECT_EQ(Table_Groupes[2][1][0].capteur, 8);
    EXPECT_STREQ(Table_Groupes[2][1][8].nom, "H08");
    EXPECT_EQ(Table_Groupes[2][1][8].capteur, 8);
    EXPECT_EQ(Table_Groupes[2][1][9].capteur, 0);
    // Another network is untouched.
    EXPECT_EQ(Table_Groupes[1][1][0].capteur, 0);
}

TEST_F(Familles, DeactivatedRackLeavesTheGroupsAfterARebuildButNotTheStartupBuild) {
    Capteur(1, 1, "A", 1, 1);
    Capteur(1, 1, "B", 2, 1);
    Capteur(1, 1, "C", 1, 2);
    Tab_Racks[2]->Etat_Rack = ETAT_RACK_DESACTIVE;

    Reconstruit(/*demarrage=*/true);
    // At startup the deactivated rack 2 still supplies B, in slot order A, B, C.
    EXPECT_EQ(Table_Groupes[1][1][0].capteur, 3);
    EXPECT_STREQ(Table_Groupes[1][1][2].nom, "B");
    EXPECT_EQ(Nombre_Capteurs_Type[1][1], 2) << "the count always leaves the rack out";

    // A rebuild with false drops B: A and C move up, and entry 3 is cleared, name included.
    Construit_Groupes(NB_RESEAUX, groupe_test::PREFIXES, false);
    EXPECT_EQ(Table_Groupes[1][1][0].capteur, 2);
    EXPECT_STREQ(Table_Groupes[1][1][1].nom, "A");
    EXPECT_STREQ(Table_Groupes[1][1][2].nom, "C");
    EXPECT_EQ(Table_Groupes[1][1][3].capteur, 0);
    EXPECT_STREQ(Table_Groupes[1][1][3].nom, "");
}

TEST_F(Familles, RinkaChannelsFormTwentyGroupsWithPrefixedLabels) {
    Capteur(1, 1, "H", 1, 1);
    Capteur(1, 70, "R1", 2, 1);
    Capteur(1, 70, "R2", 3, 1);
    Reconstruit();
    // Each channel group lists R1 and R2 by slot in entries 1 and 2, their names prefixed with the
    // channel's PREFIXES string.
    for (int k = 0; k < NB_CANAUX_RINKA; ++k) {
        const Voie_Groupe* g = Table_Groupes[1][70 + k];
        EXPECT_EQ(g[0].capteur, 1);
        EXPECT_EQ(g[1].capteur, 2);
        EXPECT_EQ(g[2].capteur, 3);
        EXPECT_EQ(std::string(g[2].nom), std::string(groupe_test::PREFIXES[k]) + "R2");
    }
    EXPECT_EQ(Nombre_Courbes_Type[1][70], 2);
}

TEST_F(Familles, CountsAreStableAndTypesWithoutFamilyAreCountedOnlyWhenListed) {
    Capteur(1, 40, "XYZ", 1, 1);
    Capteur(1, 11, "A", 1, 2);
    Capteur(1, 13, "DT", 1, 3);
    // Counting twice gives the same numbers, so counts are not added up across calls; type 11 is
    // never counted while 13 and 40 are, yet only 13 gets a group.
    Compte_Capteurs(NB_RESEAUX);
    Compte_Capteurs(NB_RESEAUX);
    EXPECT_EQ(Nombre_Capteurs_Type[1][40], 1);
    EXPECT_EQ(Nombre_Capteurs_Type[1][11], 0);
    EXPECT_EQ(Nombre_Capteurs_Type[1][13], 1);
    Construit_Groupes(NB_RESEAUX, groupe_test::PREFIXES, false);
    EXPECT_EQ(Table_Groupes[1][40][0].capteur, 0);
    EXPECT_EQ(Table_Groupes[1][13][1].capteur, 3);
}

TEST_F(Familles, ChoiceOfHlsSubTypeAndFirstFamily) {
    int32_t type_hls = 0, affiche = 0;
    Capteur(1, 20, "W", 1, 1);
    Capteur(1, 3, "H3", 1, 2);
    Capteur(1, 2, "H2", 1, 3);
    Compte_Capteurs(NB_RESEAUX);
    // With types 20, 3 and 2 present, both outputs become 2.
    Choix_HLS(1, type_hls, affiche);
    EXPECT_EQ(type_hls, 2);
    EXPECT_EQ(affiche, 2) << "first type present in code order";

    // A network with no sensor keeps Type_HLS + 1.
    type_hls = 1;
    Choix_HLS(3, type_hls, affiche);
    EXPECT_EQ(type_hls, 0);
    EXPECT_EQ(affiche, 2);
}

// The network box read whole: a number out of range gives network 1, shown
// again; a text that only begins with a number, or none, keeps the network
// shown (3 here), shown again and told; a blank box keeps it while the
// operator types.
TEST(ReseauSaisi, OutOfRangeGivesNetworkOneAndWhatIsNoNumberKeepsTheNetworkShown) {
    struct Cas { const char* texte; int attendu; bool reecrire; bool refuse; };
    const Cas cas[] = {{"0", 1, true, false},    {"75", 1, true, false},   {"-1", 1, true, false},
                       {"3", 3, false, false},   {"4", 4, false, false},   {"00004", 4, false, false},
                       {" 2 ", 2, false, false}, {"2.0", 2, false, false}, {"+2", 2, false, false},
                       {"", 3, false, false},    {"  ", 3, false, false},  {"abc", 3, true, true},
                       {"1,5", 3, true, true},   {"2 x", 3, true, true},   {"1.5", 3, true, true},
                       {"1e1", 3, true, true},   {"-", 3, true, true},     {"99999999999", 3, true, true}};
    for (const Cas& c : cas) {
        // 4 is the highest network accepted and 3 is the network shown, the one kept when the text
        // is blank or refused.
        const SaisieReseau s = Reseau_Saisi(c.texte, 4, 3);
        EXPECT_EQ(s.reseau, c.attendu) << c.texte;
        EXPECT_EQ(s.reecrire, c.reecrire) << c.texte;
        EXPECT_EQ(s.refuse, c.refuse) << c.texte;
    }
}

}  // namespace
