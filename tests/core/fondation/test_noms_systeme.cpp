// Names as the system compares them: what opens one file is one name.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/noms_systeme.h"
#include "tests/support/chemin_wine.h"
#include "tests/support/repertoire_temp.h"

namespace {

TEST(NomsSysteme, OneFileIsOneNameWhateverItsCase) {
    const struct {
        const char* a;
        const char* b;
        bool meme;
    } cas[] = {
        {"A.TXT", "a.txt", true},
        {"\xc9t\xe9.TXT", "\xe9t\xe9.txt", true},  // Windows-1252: beyond ASCII too
        {"C:\\R\\JOUR_14_12_2026_VARDELLE.TXT", "c:\\r\\jour_14_12_2026_vardelle.txt", true},
        {"\xc9t\xe9", "Ete", false},
        {"a", "a ", false},
        {"moyenne", "moyenne_2", false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Meme_Nom_Fichier(c.a, c.b), c.meme) << c.a << " " << c.b;
        EXPECT_EQ(Compare_Noms_Fichiers(c.a, c.b) == 0, c.meme) << c.a << " " << c.b;
    }
    // The system's order, case ignored.
    EXPECT_LT(Compare_Noms_Fichiers("C:\\a\\pont.fe", "C:\\B\\pont.fe"), 0);
    EXPECT_GT(Compare_Noms_Fichiers("C:\\b\\pont.fe", "C:\\A\\pont.fe"), 0);
    // Both files are really one for the file system.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string un = std::string(temp) + "\xc9t\xe9_" + std::to_string(GetCurrentProcessId()) + ".txt";
    const std::string deux = std::string(temp) + "\xe9t\xe9_" + std::to_string(GetCurrentProcessId()) + ".TXT";
    HANDLE f = CreateFileA(un.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    EXPECT_NE(GetFileAttributesA(deux.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(Meme_Nom_Fichier(un, deux));
    DeleteFileA(un.c_str());
}

TEST(NomsSysteme, AFolderIsInTheApplicationDirectoryOrNot) {
    const struct {
        const char* dossier;
        bool dedans;
    } cas[] = {
        {"C:\\Program Files\\Korvin", true},
        {"c:\\program files\\korvin\\", true},
        {"C:\\Program Files\\Korvin\\mesures", true},
        {"C:\\Program Files\\Korvin\\mesures\\..", true},
        {"C:\\Program Files\\Korvin\\..\\..", false},
        {"C:\\Program Files\\Korvin2", false},
        {"C:\\windows", false},
        {"D:\\Korvin", false},
    };
    for (const auto& c : cas) EXPECT_EQ(Dossier_Dans(c.dossier, "C:\\Program Files\\Korvin"), c.dedans) << c.dossier;
    EXPECT_EQ(Chemin_Complet("C:\\Program Files\\Korvin\\..\\.."), "C:\\");
    EXPECT_EQ(Chemin_Complet("C:\\a\\b\\..\\c\\"), "C:\\a\\c");
}

// A folder the system names by its short name too (as a registry value may
// name the application directory): either name is the one folder, and so is
// a file or a sub-folder under it, made or not yet made.
TEST(NomsSysteme, AFolderIsTheSameByItsShortNameAndItsLongName) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string long_ = Chemin_Complet(std::string(temp) + "Dossier au nom long " +
                                             std::to_string(GetCurrentProcessId()));
    ASSERT_TRUE(CreateDirectoryA(long_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(CreateDirectoryA((long_ + "\\mesures").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    char court_[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA(long_.c_str(), court_, sizeof court_);
    ASSERT_TRUE(n > 0 && n < sizeof court_);
    const std::string court(court_, n);
    ASSERT_NE(court.find('~'), std::string::npos) << court;

    const struct {
        std::string dossier, repertoire;
        bool dedans;
    } cas[] = {
        {court, long_, true},
        {long_, court, true},
        {court + "\\", long_, true},
        {court + "\\mesures", long_, true},
        {long_ + "\\mesures", court, true},
        {court + "\\mesures", long_ + "\\mesures", true},
        {court + "\\pas encore fait\\jour", long_, true},
        {court + "\\..", long_, false},
        {long_, court + "\\mesures", false},
        {long_ + "2", court, false},
    };
    for (const auto& c : cas) EXPECT_EQ(Dossier_Dans(c.dossier, c.repertoire), c.dedans) << c.dossier << " " << c.repertoire;
    EXPECT_TRUE(Meme_Nom_Fichier(Chemin_Complet(court), long_)) << Chemin_Complet(court);
    // A file of the program's folder named either way, there or not yet.
    EXPECT_TRUE(Meme_Nom_Fichier(court + "\\PARAM.INI", long_ + "\\param.ini"));
    EXPECT_TRUE(Meme_Nom_Fichier(long_ + "\\mesures\\JOUR.TXT", court + "\\MESURES\\jour.txt"));
    EXPECT_EQ(Compare_Noms_Fichiers(court + "\\PARAM.INI", long_ + "\\PARAM.INI"), 0);
    EXPECT_FALSE(Meme_Nom_Fichier(court + "\\PARAM.INI", long_ + "\\PARAM2.INI"));
    // Names alone are names, whatever the current folder holds.
    char courant[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof courant, courant);
    SetCurrentDirectoryA(temp);
    const std::string nom_court = court.substr(court.find_last_of('\\') + 1);
    const std::string nom_long = long_.substr(long_.find_last_of('\\') + 1);
    EXPECT_FALSE(Meme_Nom_Fichier(nom_court, nom_long));
    SetCurrentDirectoryA(courant);
    RemoveDirectoryA((long_ + "\\mesures").c_str());
    RemoveDirectoryA(long_.c_str());
}

// One file or folder whatever the path that leads to it: another drive
// letter (under Wine Z: reaches every folder), the "\\?\" prefix, a short
// name, another case; a name not made yet by its folder and its name.
TEST(NomsSysteme, APlaceOnTheDiskIsOneWhateverThePathThatLeadsToIt) {
    RepertoireTemp rep;
    const std::string d = Chemin_Complet(rep.chemin());
    ASSERT_TRUE(CreateDirectoryA((d + "\\Sous Dossier Long").c_str(), nullptr));
    rep.ecrit("Sous Dossier Long\\Fichier Existant.TXT", "x");
    const std::string z = Chemin_Par_Z(d);
    char court_[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA((d + "\\Sous Dossier Long\\Fichier Existant.TXT").c_str(), court_, sizeof court_);
    ASSERT_TRUE(n > 0 && n < sizeof court_);
    const std::string court(court_, n);
    ASSERT_NE(court.find('~'), std::string::npos) << court;
    const std::string fichier = d + "\\Sous Dossier Long\\Fichier Existant.TXT";

    const struct {
        std::string a, b;
        bool meme;
    } cas[] = {
        {fichier, "\\\\?\\" + fichier, true},
        {fichier, court, true},
        {fichier, d + "\\SOUS DOSSIER LONG\\fichier existant.txt", true},
        {fichier, d + "\\Sous Dossier Long\\..\\Sous Dossier Long\\Fichier Existant.TXT", true},
        {fichier, d + "\\Sous Dossier Long\\Fichier Existant.TX", false},
        {d + "\\Sous Dossier Long\\Neuf.TXT", "\\\\?\\" + d + "\\sous dossier long\\NEUF.txt", true},
        {d + "\\Sous Dossier Long\\Neuf.TXT", d + "\\Sous Dossier Long\\Neuf2.TXT", false},
        {d + "\\Pas Fait\\Neuf.TXT", d + "\\PAS FAIT\\neuf.txt", true},
        {d + "\\Pas Fait\\Neuf.TXT", d + "\\Sous Dossier Long\\Neuf.TXT", false},
        {d, d + "\\", true},
        {d, d + "\\Sous Dossier Long", false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(LieuDisque(c.a).Meme(LieuDisque(c.b)), c.meme) << c.a << " | " << c.b;
        EXPECT_EQ(LieuDisque(c.b).Meme(LieuDisque(c.a)), c.meme) << c.b << " | " << c.a;
    }
    // Under Wine the same folder through Z:, for a file there and a name not
    // made yet, at any depth.
    if (!z.empty()) {
        EXPECT_TRUE(LieuDisque(fichier).Meme(LieuDisque(z + "\\Sous Dossier Long\\fichier existant.txt"))) << z;
        EXPECT_TRUE(LieuDisque(d + "\\Pas Fait\\Neuf.TXT").Meme(LieuDisque(z + "\\pas fait\\NEUF.TXT"))) << z;
        EXPECT_TRUE(LieuDisque(z + "\\Sous Dossier Long\\Neuf.TXT").Dossier().Meme(LieuDisque(court).Dossier()));
        EXPECT_TRUE(LieuDisque(z + "\\Sous Dossier Long\\Neuf.TXT").Sous(LieuDisque(d)));
        EXPECT_FALSE(LieuDisque(z).Sous(LieuDisque(d + "\\Sous Dossier Long")));
        EXPECT_FALSE(LieuDisque(fichier).Meme(LieuDisque(z)));
    }
    EXPECT_TRUE(LieuDisque(court).Sous(LieuDisque(d)));
    EXPECT_TRUE(LieuDisque(d + "\\Pas Fait\\Encore\\Neuf.TXT").Sous(LieuDisque(d + "\\pas fait")));
    EXPECT_FALSE(LieuDisque(d).Sous(LieuDisque(d)));
    EXPECT_EQ(LieuDisque(fichier).Nom(), "Fichier Existant.TXT");
    // A root holds itself.
    EXPECT_TRUE(LieuDisque("C:\\").Dossier().Meme(LieuDisque("c:\\")));
    DeleteFileA(fichier.c_str());
    RemoveDirectoryA((d + "\\Sous Dossier Long").c_str());
}

// A path on another computer, which the program does not ask without a
// bound, is told apart from the local ones and known by its text alone.
TEST(NomsSysteme, APathOnAnotherComputerIsKnownByItsText) {
    const struct {
        const char* chemin;
        bool reseau;
    } cas[] = {
        {"\\\\serveur\\partage\\x.txt", true},
        {"//serveur/partage/x.txt", true},
        {"\\\\?\\UNC\\serveur\\partage\\x.txt", true},
        {"\\\\?\\unc\\serveur\\partage", true},
        {"\\\\?\\C:\\x.txt", false},
        {"\\\\.\\C:\\x.txt", false},
        {"C:\\x.txt", false},
        {"x.txt", false},
        {"\\x.txt", false},
    };
    for (const auto& c : cas) EXPECT_EQ(Chemin_Reseau(c.chemin), c.reseau) << c.chemin;
    const LieuDisque distant("\\\\serveur\\partage\\MESURES.TXT", true);
    EXPECT_TRUE(distant.Meme(LieuDisque("\\\\SERVEUR\\partage\\mesures.txt", true)));
    EXPECT_FALSE(distant.Meme(LieuDisque("C:\\MESURES.TXT")));
    EXPECT_TRUE(distant.Dossier().Meme(LieuDisque("\\\\serveur\\partage", true)));
}

}  // namespace
