/*
 * Tests the table view helpers. Scanne_Tableau picks up to eight sensor columns of a family from a
 * scroll offset and locates the rinka of a given rank. Statistiques_Famille gives each family's
 * statistic panel and row states. Texte_Fichier_Resultat builds the result-file label and reports
 * whether it was drawn.
 */
#include "tests/views/groupe/installation_test.h"
#include "views/groupe/tableau.h"

using groupe_test::Installation;

namespace {

class Tableau : public Installation {};

TEST_F(Tableau, ColumnsSkipTheScrolledSlotsAndStopAtEight) {
    // Twelve sensors: slots 4, 8 and 12 have type 10, and the other nine have type 1. Slots 1 to 9
    // sit on rack 1 and slots 10 to 12 on rack 2.
    for (int i = 0; i < 12; ++i) Capteur(1, i % 4 == 3 ? 10 : 1, "H", 1 + i / 9, 1 + i % 9);
    Colonnes_Tableau t = Scanne_Tableau(1, 1, 0, 1);
    // The first eight type-1 slots are 1, 2, 3, 5, 6, 7, 9 and 10, so slot 11 is cut off.
    EXPECT_EQ(t.nombre, 8);
    EXPECT_EQ(t.capteur[0], 1);
    EXPECT_EQ(t.capteur[3], 5);
    EXPECT_EQ(t.capteur[7], 10);
    // The offset counts slots, not matches: skipping slots 1 to 4 leaves 5, 6, 7, 9, 10 and 11.
    t = Scanne_Tableau(1, 1, 4, 1);
    EXPECT_EQ(t.nombre, 6);
    EXPECT_EQ(t.capteur[0], 5);
    t = Scanne_Tableau(1, 10, 0, 1);
    EXPECT_EQ(t.nombre, 3);
    EXPECT_EQ(Scanne_Tableau(1, 0, 0, 1).nombre, 0);
}

TEST_F(Tableau, KylShareTheTableAndRinkaSelectsByRank) {
    Capteur(1, 51, "KX", 1, 1);
    Capteur(1, 70, "R1", 2, 1);
    Capteur(1, 50, "K", 1, 2);
    Capteur(1, 70, "R2", 3, 1);
    Capteur(1, 52, "KY", 1, 3);
    // Types 50, 51 and 52 are all picked for family 50: slots 1, 3 and 5.
    Colonnes_Tableau t = Scanne_Tableau(1, 50, 0, 1);
    EXPECT_EQ(t.nombre, 3);
    EXPECT_EQ(t.capteur[2], 5);
    // The fourth argument is the rinka rank: the second type-70 sensor is slot 4, and there is no
    // third, so the result is 0.
    t = Scanne_Tableau(1, 70, 0, 2);
    EXPECT_EQ(t.nombre, 2);
    EXPECT_EQ(t.slot_rinka, 4);
    EXPECT_EQ(Scanne_Tableau(1, 70, 0, 3).slot_rinka, 0);
    EXPECT_EQ(Scanne_Tableau(1, 70, 2, 1).slot_rinka, 4) << "counted from the scroll offset";
}

TEST(TableauPanneau, StatisticRowsByFamily) {
    struct Cas { int type; bool panneau; Etat_Ligne l0, l1, l2; int stat; };
    using E = Etat_Ligne;
    const Cas cas[] = {
        {1, true, E::Valeur, E::Valeur, E::Valeur, 1},
        {3, true, E::Valeur, E::Grisee, E::Grisee, 3},
        {60, true, E::Valeur, E::Valeur, E::Valeur, 10},
        {20, true, E::Valeur, E::Valeur, E::Valeur, 20},
        {35, true, E::Grisee, E::Grisee, E::Grisee, 0},
        {70, true, E::Grisee, E::Grisee, E::Grisee, 0},
        {13, false, E::Rien, E::Rien, E::Rien, 0},
        {0, false, E::Rien, E::Rien, E::Rien, 0},
    };
    for (const Cas& c : cas) {
        const Lignes_Statistiques l = Statistiques_Famille(c.type);
        EXPECT_EQ(l.panneau, c.panneau) << c.type;
        EXPECT_EQ(l.ligne[0], c.l0) << c.type;
        EXPECT_EQ(l.ligne[1], c.l1) << c.type;
        EXPECT_EQ(l.ligne[2], c.l2) << c.type;
        // A stat of 0 in the table means the statistic type is not checked for that case.
        if (c.stat) {
            EXPECT_EQ(l.type_statistique, c.stat) << c.type;
        }
    }
}

TEST(TableauPanneau, ResultFileLabel) {
    bool dessine = false;
    // 41 characters with the extension: cut to 24 and "~".
    EXPECT_EQ(Texte_Fichier_Resultat(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789A.TXT", "T", dessine),
              "ABCDEFGHIJKLMNOPQRSTUVWX~");
    EXPECT_TRUE(dessine);
    // 28 with the extension: shown whole without it.
    EXPECT_EQ(Texte_Fichier_Resultat(0, "SITE_05_03_2024_ABCDEFGH.TXT", "T", dessine),
              "SITE_05_03_2024_ABCDEFGH");
    // The label redrawn at a file rotation cuts from 24 characters on.
    EXPECT_EQ(Texte_Fichier_Resultat(0, "SITE_05_03_2024_ABCDEFGH.TXT", "T", dessine, true),
              "SITE_05_03_2024_ABCDEFGH~");
    EXPECT_EQ(Texte_Fichier_Resultat(0, "SITE_05_03_2024_ABCDEFG.TXT", "T", dessine, true),
              "SITE_05_03_2024_ABCDEFG");
    // A name too short to carry an extension gives an empty label.
    EXPECT_EQ(Texte_Fichier_Resultat(0, "AB", "T", dessine), "");
    // Index 1 shows the title argument whole instead of the file name, and index 2 leaves dessine
    // false.
    EXPECT_EQ(Texte_Fichier_Resultat(1, "X.TXT", "TABLE_DE_MESURES_DU_SITE_NUMERO_UN", dessine),
              "TABLE_DE_MESURES_DU_SITE_NUMERO_UN");
    Texte_Fichier_Resultat(2, "X.TXT", "T", dessine);
    EXPECT_FALSE(dessine);
}

}  // namespace
