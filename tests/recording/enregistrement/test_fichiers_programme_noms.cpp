/*
 * Tests how program file names are read. Decoupe_Nom_Date splits a name into a stem, a date and
 * one trailing word taken from a given list, and Genre_Extension sorts the application directory's
 * files by their extension.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording/fichiers_programme_noms.h"

namespace {

TEST(FichiersProgrammeNoms, ADatedNameIsCutAtItsDateWhateverItsWord) {
    // NomDate::mot is an index into this list; the empty word at index 0 means nothing follows the
    // date.
    const std::vector<std::string> mots = {"", "_VARDELLE", "_TM_D", "_TM_DI"};
    const struct {
        const char* nom;
        bool date;
        const char* tige;
        std::size_t mot;
    } cas[] = {
        {"MESURES_14_12_2026.TXT", true, "MESURES", 0},
        {"mesures_01_01_2025.txt", true, "mesures", 0},
        {"_14_12_2026.TXT", true, "", 0},
        {"A_B_14_12_2026_VARDELLE.TXT", true, "A_B", 1},
        {"M_14_12_2026_vardelle.txt", true, "M", 1},
        {"M_14_12_2026_TM_DI.TXT", true, "M", 3},
        {"M_14_12_2026_TM_D.TXT", true, "M", 2},
        // A stem that carries a date keeps it: the date is the last one.
        {"M_13_12_2026_14_12_2026.TXT", true, "M_13_12_2026", 0},
        {"M_14_12_2026_MORTAN.TXT", false, "", 0},
        {"M_14_12_2026.dat", false, "", 0},
        {"M_1_12_2026.TXT", false, "", 0},
        {"M_14-12-2026.TXT", false, "", 0},
        {"M.TXT", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cas) {
        // When no date is found, the stem and word are not checked.
        const NomDate n = Decoupe_Nom_Date(c.nom, mots);
        EXPECT_EQ(n.date, c.date) << c.nom;
        if (!c.date) continue;
        EXPECT_EQ(n.tige, c.tige) << c.nom;
        EXPECT_EQ(n.mot, c.mot) << c.nom;
    }
    // From the cases, the suffix needs an underscore, then a two-digit day, a two-digit month and
    // a four-digit year.
    EXPECT_TRUE(Est_Suffixe_Date("_05_03_2006"));
    EXPECT_FALSE(Est_Suffixe_Date("_05_03_206"));
    EXPECT_FALSE(Est_Suffixe_Date("-05_03_2006"));
}

TEST(FichiersProgrammeNoms, TheApplicationDirectorysKindsOfFile) {
    const struct {
        const char* nom;
        GenreExtension genre;
    } cas[] = {
        {"PARAM.INI", GenreExtension::Configuration},
        {"instrio32.ini", GenreExtension::Configuration},
        {"erreur.perte.log", GenreExtension::Journal},
        {"tarvane.DSN", GenreExtension::SourceDonnees},
        {"tarvane.exe", GenreExtension::Programme},
        {"PCITORNT.DLL", GenreExtension::Programme},
        {"copie_config3.bat", GenreExtension::Programme},
        {"synoptique.bmp", GenreExtension::Programme},
        {"MESURES.TXT", GenreExtension::Aucun},
        {"feuille.fe", GenreExtension::Aucun},
        {"PARAM.INI.bak", GenreExtension::Aucun},
        {"ini", GenreExtension::Aucun},
        {"log.txt", GenreExtension::Aucun},
    };
    // From the cases, case is ignored and only the last extension counts: "PARAM.INI.bak" and a
    // bare "ini" with no dot both give Aucun.
    for (const auto& c : cas) EXPECT_EQ(Genre_Extension(c.nom), c.genre) << c.nom;
}

}  // namespace
