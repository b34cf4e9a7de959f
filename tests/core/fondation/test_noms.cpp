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

// A name read from a file may name a sub-folder of the application directory,
// never a file outside it nor something that is no file.
TEST(RefusNom, KeepsSubFoldersRefusesWhatLeavesOrIsNoFileName) {
    const struct {
        const char* texte;
        RefusNom refus;
    } cas[] = {
        {"MESURES.TXT", RefusNom::Aucun},
        {"D\xe9monstration", RefusNom::Aucun},  // Windows-1252
        {"mesures\\MESURES.TXT", RefusNom::Aucun},
        {"feuilles/pont/droite.fe", RefusNom::Aucun},
        {"a..b.fe", RefusNom::Aucun},
        {"console.fe", RefusNom::Aucun},
        {"COM10.TXT", RefusNom::Aucun},
        {"", RefusNom::Aucun},  // an absent key: no name, no fault
        {"..\\X.TXT", RefusNom::Hors_Repertoire},
        {"mesures\\..\\..\\X.TXT", RefusNom::Hors_Repertoire},
        {"../X.TXT", RefusNom::Hors_Repertoire},
        {"..", RefusNom::Hors_Repertoire},
        {"a\\. .\\x", RefusNom::Hors_Repertoire},
        {"C:\\windows\\win.TXT", RefusNom::Hors_Repertoire},
        {"D:win.TXT", RefusNom::Hors_Repertoire},
        {"A.TXT:flux", RefusNom::Hors_Repertoire},
        {"\\Resultats\\A.TXT", RefusNom::Hors_Repertoire},
        {"/A.TXT", RefusNom::Hors_Repertoire},
        {"\\\\serveur\\partage\\A.TXT", RefusNom::Hors_Repertoire},
        {"CON", RefusNom::Peripherique},
        {"nul.txt", RefusNom::Peripherique},
        {"Com1.TXT", RefusNom::Peripherique},
        {"LPT9", RefusNom::Peripherique},
        {"COM\xb9.fe", RefusNom::Peripherique},  // superscript one
        {"aux .log", RefusNom::Peripherique},
        {"prn\\A.TXT", RefusNom::Peripherique},  // a folder cannot be a device either
        {"D?monstration", RefusNom::Caractere},   // what a byte-order mark made of a name
        {"a*b.TXT", RefusNom::Caractere},
        {"x\ny", RefusNom::Caractere},
        {"a|b", RefusNom::Caractere},
        {"mesures\\", RefusNom::Caractere},
        {"a\\\\b", RefusNom::Caractere},
        {"..\\NUL", RefusNom::Hors_Repertoire},  // leaving is told first
    };
    for (const auto& c : cas) EXPECT_EQ(Refus_Nom(c.texte), c.refus) << c.texte;
}

// Paths are composed whole or not at all: one that would not fit the
// platform's paths is empty, never cut.
TEST(CheminDans, ComposesWholePathsOrNone) {
    EXPECT_EQ(Chemin_Dans("C:\\Korvin", "A.TXT"), "C:\\Korvin\\A.TXT");
    EXPECT_EQ(Chemin_Dans("C:\\Korvin\\", "s\\A.TXT"), "C:\\Korvin\\s\\A.TXT");
    EXPECT_EQ(Chemin_Dans("", "A.TXT"), "A.TXT");
    const std::string dossier = "C:\\Korvin";
    const std::string le_plus_long(TAILLE_CHEMIN - 1 - dossier.size() - 1, 'n');
    EXPECT_EQ(Chemin_Dans(dossier, le_plus_long).size(), TAILLE_CHEMIN - 1);
    EXPECT_EQ(Chemin_Dans(dossier, le_plus_long + "n"), "");
}

TEST(EstNomSeul, OneNameAsItStands) {
    for (const char* oui : {"MESURES.TXT", "csr3tr", "a..b"}) EXPECT_TRUE(Est_Nom_Seul(oui)) << oui;
    for (const char* non : {"", "..", ". .", "a\\b", "a/b", "D:b", "x\ny"}) EXPECT_FALSE(Est_Nom_Seul(non)) << non;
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

// The default result folder of the installation: an absolute folder as it
// stands, a relative one (or none) in the application directory, never in the
// process's current folder.
TEST(DossierAbsolu, AbsoluteAsItStandsRelativeInTheApplicationDirectory) {
    const struct {
        const char* dossier;
        const char* attendu;
    } cas[] = {
        {"C:\\Mesures", "C:\\Mesures"},
        {"C:\\Program Files\\Korvin\\..\\..", "C:\\Program Files\\Korvin\\..\\.."},
        {"\\\\serveur\\mesures", "\\\\serveur\\mesures"},
        {"D:", "D:"},
        {"", "C:\\App"},
        {"mesures", "C:\\App\\mesures"},
        {"mesures\\jour", "C:\\App\\mesures\\jour"},
    };
    for (const auto& c : cas) EXPECT_EQ(Dossier_Absolu(c.dossier, "C:\\App"), c.attendu) << c.dossier;
}

// The day's file leaves room for the files named after it.
TEST(CheminJourEtDerives, TheDaysPathLeavesRoomForItsSheetsAndSites) {
    const std::string dossier = "C:\\App";
    const std::size_t plus_long = TAILLE_CHEMIN - 1 - RESERVE_FICHIERS_DERIVES;
    for (std::size_t longueur : {plus_long - 1, plus_long, plus_long + 1, TAILLE_CHEMIN - 1, TAILLE_CHEMIN}) {
        const std::string nom = std::string(longueur - dossier.size() - 1 - 15, 'N') + "_05_03_2024.TXT";
        RefusNom pourquoi = RefusNom::Caractere;
        const std::string chemin = Chemin_Jour_Et_Derives(dossier, nom, &pourquoi);
        const RefusNom attendu = longueur <= plus_long           ? RefusNom::Aucun
                                 : longueur < TAILLE_CHEMIN ? RefusNom::Derives_Trop_Longs
                                                              : RefusNom::Trop_Long;
        EXPECT_EQ(pourquoi, attendu) << longueur;
        EXPECT_EQ(chemin.empty(), attendu != RefusNom::Aucun) << longueur;
        // A sheet's file of the longest name the rule leaves room for fits.
        if (!chemin.empty())
            EXPECT_LT(chemin.size() - 4 + 1 + LONGUEUR_NOM_FEUILLE_RESERVEE + 3 + 4, TAILLE_CHEMIN) << longueur;
    }
}
