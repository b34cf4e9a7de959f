/*
 * Checks how a chosen path and a day, month and year become file names. A result file gets
 * _DD_MM_YYYY and a .TXT extension, an undated .TXT name and a TrT path. A site file has its old
 * date replaced by the new one. Paths too long for the fields are refused, and the output is left
 * untouched.
 */
#include <gtest/gtest.h>

#include "recording/choix_fichier_noms.h"

namespace {

TEST(ChoixFichierNoms, ResultChooserNames) {
    NomsChoixResultat n;
    ASSERT_TRUE(Noms_Choix_Resultat("C:\\DATA\\ESSAI.TXT", 5, 3, 2006, 80, n));
    EXPECT_EQ(n.chemin, "C:\\DATA\\ESSAI_05_03_2006.TXT");
    EXPECT_EQ(n.nom, "ESSAI_05_03_2006.TXT");
    EXPECT_EQ(n.nom_seul, "ESSAI.TXT");
    EXPECT_EQ(n.chemin_trt, "C:\\DATA\\ESSAI_TrT_05_03_2006.TXT");
    // The name does not depend on the current folder nor on its length.
    ASSERT_TRUE(Noms_Choix_Resultat("D:\\A\\B\\C\\x.txt", 1, 12, 2025, 80, n));
    EXPECT_EQ(n.nom, "x_01_12_2025.TXT");
    EXPECT_EQ(n.nom_seul, "x.TXT");
    // A name too short to carry an extension keeps all its characters.
    ASSERT_TRUE(Noms_Choix_Resultat("C:\\AB", 5, 3, 2006, 80, n));
    EXPECT_EQ(n.chemin, "C:\\AB_05_03_2006.TXT");
    EXPECT_EQ(n.nom_seul, "AB.TXT");
}

TEST(ChoixFichierNoms, PathsLongerThanTheFieldsAreRefused) {
    NomsChoixResultat n;
    n.chemin = "inchange";
    // 75 characters, 86 once _05_03_2006 is added.
    const std::string long_chemin = "C:\\" + std::string(60, 'r') + "\\FICHIER.TXT";
    EXPECT_FALSE(Noms_Choix_Resultat(long_chemin, 5, 3, 2006, 80, n));
    EXPECT_EQ(n.chemin, "inchange");
    NomsChoixReglage r;
    EXPECT_FALSE(Noms_Choix_Reglage(long_chemin, 5, 3, 2006, 80, r));
    std::string chemin, nom;
    // 200 characters exceed both 128-character limits.
    EXPECT_FALSE(Chemin_Et_Nom(std::string(200, 'a'), 128, 128, chemin, nom));
    ASSERT_TRUE(Chemin_Et_Nom("C:\\F\\feuille.fe", 128, 128, chemin, nom));
    EXPECT_EQ(nom, "feuille.fe");
}

TEST(ChoixFichierNoms, SiteChooserNames) {
    NomsChoixReglage r;
    // The old date _01_02_2006 is replaced, not kept, and the extension becomes upper case.
    ASSERT_TRUE(Noms_Choix_Reglage("C:\\DATA\\SITE_01_02_2006.txt", 5, 3, 2006, 80, r));
    EXPECT_EQ(r.chemin, "C:\\DATA\\SITE_05_03_2006.TXT");
    EXPECT_EQ(r.nom, "SITE_05_03_2006.TXT");
    ASSERT_TRUE(Noms_Choix_Reglage("C:\\DATA\\ROUTE.txt", 5, 3, 2006, 80, r));
    EXPECT_EQ(r.chemin, "C:\\DATA\\ROUTE_05_03_2006.TXT");
    // A long undated name keeps its characters.
    ASSERT_TRUE(Noms_Choix_Reglage("C:\\DATA\\LONGNAMEABCD.txt", 5, 3, 2006, 80, r));
    EXPECT_EQ(r.chemin, "C:\\DATA\\LONGNAMEABCD_05_03_2006.TXT");
}

}  // namespace
