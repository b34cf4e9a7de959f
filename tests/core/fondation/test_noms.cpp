#include <gtest/gtest.h>

#include <cstring>

#include "core/noms_fichiers.h"

namespace {

struct CasNom {
    const char* base;
    int jour, mois, annee;
    const char* attendu;
};

TEST(NomDate, DatesTheBaseLessItsLastFourCharacters) {
    const CasNom cas[] = {
        {"MESURES.TXT", 5, 3, 2024, "MESURES_05_03_2024.TXT"},
        {"MESURES", 5, 3, 2024, "MES_05_03_2024.TXT"},  // no extension: four characters go all the same
        {"", 5, 3, 2024, "_05_03_2024.TXT"},            // absent key
        {"ABC", 31, 12, 1999, "_31_12_1999.TXT"},       // shorter than four: empty stem
        {"ABCD", 1, 1, 2030, "_01_01_2030.TXT"},
        {"r.txt", 9, 10, 2026, "r_09_10_2026.TXT"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Nom_Date(c.base, c.jour, c.mois, c.annee), c.attendu) << c.base;
    }
}

TEST(RedateChemin, ReplacesOnlyTheDatePartOfTheName) {
    EXPECT_EQ(Redate_Chemin("C:\\Program Files\\Korvin\\MESURES_05_03_2024.TXT", 14, 12, 2026),
              "C:\\Program Files\\Korvin\\MESURES_14_12_2026.TXT");
    EXPECT_EQ(Redate_Chemin("_05_03_2024.TXT", 1, 2, 2025), "_01_02_2025.TXT");
    // A folder name that looks dated is left alone; only the file name counts.
    EXPECT_EQ(Redate_Chemin("C:\\a_05_03_2024.TXT\\x.TXT", 1, 2, 2025), "C:\\a_05_03_2024.TXT\\x.TXT");
    // Names without a date are returned unchanged.
    EXPECT_EQ(Redate_Chemin("C:\\dir\\MESURES.TXT", 1, 2, 2025), "C:\\dir\\MESURES.TXT");
    EXPECT_EQ(Redate_Chemin("", 1, 2, 2025), "");
}

// A name read from a file keeps only its last part; a dots-only part names nothing.
TEST(NomSeul, KeepsOnlyTheNameOfWhatAFileNames) {
    const struct {
        const char* texte;
        const char* nom;
        bool deja_nom;
    } cas[] = {
        {"MESURES.TXT", "MESURES.TXT", true},
        {"Démonstration", "Démonstration", true},
        {"..\\..\\X", "X", false},
        {"../../X.TXT", "X.TXT", false},
        {"C:\\windows\\win.TXT", "win.TXT", false},
        {"D:win.TXT", "win.TXT", false},
        {"..\\", "", false},
        {"..", "", false},
        {". .", "", false},
        {"...", "", false},
        {"a..b.fe", "a..b.fe", true},
        {"", "", false},
        {"x\ny", "x\ny", false},  // a name, but no file can carry a line end
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Nom_Seul(c.texte), c.nom) << c.texte;
        EXPECT_EQ(Est_Nom_Seul(c.texte), c.deja_nom) << c.texte;
    }
}

TEST(CopieBornee, TruncatesAndSaysSo) {
    char champ[8];
    EXPECT_TRUE(Copie_Bornee(champ, sizeof champ, "1234567"));
    EXPECT_STREQ(champ, "1234567");
    EXPECT_FALSE(Copie_Bornee(champ, sizeof champ, "123456789"));
    EXPECT_STREQ(champ, "1234567");
    EXPECT_TRUE(Copie_Bornee(champ, sizeof champ, nullptr));
    EXPECT_STREQ(champ, "");

    char chemin[10] = "abc";
    EXPECT_TRUE(Ajout_Borne(chemin, sizeof chemin, "\\de"));
    EXPECT_STREQ(chemin, "abc\\de");
    EXPECT_FALSE(Ajout_Borne(chemin, sizeof chemin, "fghij"));
    EXPECT_STREQ(chemin, "abc\\defgh");
}

}  // namespace
