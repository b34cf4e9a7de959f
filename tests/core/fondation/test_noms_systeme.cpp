// Names as the system compares them: what opens one file is one name.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/noms_systeme.h"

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

}  // namespace
