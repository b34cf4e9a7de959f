/*
 * Drives the traced writes of core/trace.h against real files in a temporary folder named after
 * the process. Before each test, the EcritureTracee fixture points the global
 * Repertoire_Application at that folder. Afterwards it restores the trace size limit, deletes the
 * data file and the four log names, and removes the folders, so no test sees another's logs. A
 * traced write is expected to do the write on the caller's handle and add one line to its log
 * under logs. It creates that folder when it can and rotates by size into one .1 file. Other tests
 * cover path shortening, the size bounds, date formatting and the error box through a hook.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/trace.h"

namespace {

// Reads in binary mode so CR LF pairs are compared as written; a missing file gives an empty
// string.
std::string Lit_Fichier(const std::string& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    std::stringstream contenu;
    contenu << fichier.rdbuf();
    return contenu.str();
}

// Lowercase hex with no 0x and no padding, as the expected log lines print hFile.
std::string Hexa(HANDLE h) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h)));
    return texte;
}

class EcritureTracee : public ::testing::Test {
protected:
    // GetTempPathA's path ends with a separator, so plain concatenation gives a valid folder. The
    // process id keeps concurrent test processes apart.
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        repertoire_ = std::string(temp) + "tv_trace_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(repertoire_.c_str(), nullptr);
        // The trace code derives its logs folder from this global, as Repertoire_Traces shows in
        // the first test.
        lstrcpynA(Repertoire_Application, repertoire_.c_str(), sizeof Repertoire_Application);
    }
    void TearDown() override {
        // 0 sets the default limit again, since the rotation test leaves a 64 kB limit in global
        // state.
        Regle_Taille_Max_Traces(0);
        for (const char* nom : {"logs\\WriteFileTVN.log", "logs\\WriteComTVN.log", "logs\\WriteFileTVN.1.log",
                                "logs\\WriteComTVN.1.log", "donnees.txt"}) {
            DeleteFileA((repertoire_ + "\\" + nom).c_str());
        }
        RemoveDirectoryA((repertoire_ + "\\logs").c_str());
        RemoveDirectoryA(repertoire_.c_str());
        Repertoire_Application[0] = '\0';
    }
    // CREATE_ALWAYS truncates, and share mode 0 keeps the file exclusive until the test closes the
    // handle.
    HANDLE Ouvre_Donnees() {
        return CreateFileA((repertoire_ + "\\donnees.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    std::string repertoire_;
};

TEST_F(EcritureTracee, WritesTheDataAndOneTraceLinePerCall) {
    CreateDirectoryA((repertoire_ + "\\logs").c_str(), nullptr);
    EXPECT_EQ(Repertoire_Traces(), repertoire_ + "\\logs");
    HANDLE fichier = Ouvre_Donnees();
    ASSERT_NE(fichier, INVALID_HANDLE_VALUE);
    DWORD ecrits = 0;
    EXPECT_TRUE(Ecriture_Fichier_Trace(fichier, "12\t", 3, &ecrits, nullptr, "app\\frame.cpp", 42));
    EXPECT_EQ(ecrits, 3u);
    EXPECT_TRUE(Ecriture_Fichier_Trace(fichier, "\n", 1, &ecrits, nullptr, "app\\frame.cpp", 43));
    // Taken before CloseHandle, while it is still the value written into the log lines.
    const std::string h = Hexa(fichier);
    CloseHandle(fichier);

    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\donnees.txt"), "12\t\n");
    // The log is a text-mode file: every LF, the buffer's too, ends as CR LF.
    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\logs\\WriteFileTVN.log"),
              "Call from app\\frame.cpp line 42, hFile:0x" + h + "\tlpBuffer:12\t\r\n" +
                  "Call from app\\frame.cpp line 43, hFile:0x" + h + "\tlpBuffer:\r\n\r\n");
}

TEST_F(EcritureTracee, SerialWritesGoToTheirOwnLog) {
    CreateDirectoryA((repertoire_ + "\\logs").c_str(), nullptr);
    HANDLE fichier = Ouvre_Donnees();
    ASSERT_NE(fichier, INVALID_HANDLE_VALUE);
    DWORD ecrits = 0;
    // "g\r\n" is logged as g, CR, CR LF: in text mode the buffer's LF becomes CR LF after its own
    // CR, then the line's own LF becomes CR LF. WriteFileTVN.log must not exist afterwards.
    EXPECT_TRUE(Ecriture_Com_Trace(fichier, "g\r\n", 3, &ecrits, nullptr, "portcom.cpp", 9));
    const std::string h = Hexa(fichier);
    CloseHandle(fichier);
    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\logs\\WriteComTVN.log"),
              "Call from portcom.cpp line 9, hFile:0x" + h + "\tlpBuffer:g\r\r\n\r\n");
    EXPECT_EQ(GetFileAttributesA((repertoire_ + "\\logs\\WriteFileTVN.log").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(EcritureTracee, MissingLogFolderIsCreated) {
    HANDLE fichier = Ouvre_Donnees();
    ASSERT_NE(fichier, INVALID_HANDLE_VALUE);
    DWORD ecrits = 0;
    EXPECT_TRUE(Ecriture_Fichier_Trace(fichier, "abc", 3, &ecrits, nullptr, "x.cpp", 1));
    EXPECT_EQ(ecrits, 3u);
    const std::string h = Hexa(fichier);
    CloseHandle(fichier);
    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\donnees.txt"), "abc");
    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\logs\\WriteFileTVN.log"),
              "Call from x.cpp line 1, hFile:0x" + h + "\tlpBuffer:abc\r\n");
}

// With a file named logs, the folder cannot be made, yet the data write must still succeed and
// report three bytes. The blocking file is deleted here because TearDown removes logs only as a
// folder.
TEST_F(EcritureTracee, LogFolderThatCannotBeMadeDoesNotStopTheWrite) {
    // A file where the folder should be.
    HANDLE bouchon = CreateFileA((repertoire_ + "\\logs").c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(bouchon, INVALID_HANDLE_VALUE);
    CloseHandle(bouchon);
    HANDLE fichier = Ouvre_Donnees();
    ASSERT_NE(fichier, INVALID_HANDLE_VALUE);
    DWORD ecrits = 0;
    EXPECT_TRUE(Ecriture_Fichier_Trace(fichier, "abc", 3, &ecrits, nullptr, "x.cpp", 1));
    EXPECT_EQ(ecrits, 3u);
    CloseHandle(fichier);
    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\donnees.txt"), "abc");
    DeleteFileA((repertoire_ + "\\logs").c_str());
}

TEST_F(EcritureTracee, NamesTheSourceFileByItsPathInTheSourceTree) {
    CreateDirectoryA((repertoire_ + "\\logs").c_str(), nullptr);
    HANDLE fichier = Ouvre_Donnees();
    ASSERT_NE(fichier, INVALID_HANDLE_VALUE);
    DWORD ecrits = 0;
    // ligne is the next line, where __LINE__ is passed. rfind with position 0 is a starts-with
    // check, so the line must begin with the source-tree path whatever absolute path __FILE__
    // holds.
    const int ligne = __LINE__ + 1;
    EXPECT_TRUE(Ecriture_Fichier_Trace(fichier, "abc", 3, &ecrits, nullptr, __FILE__, __LINE__));
    CloseHandle(fichier);
    const std::string log = Lit_Fichier(repertoire_ + "\\logs\\WriteFileTVN.log");
    EXPECT_EQ(log.rfind("Call from tests/core/trace/test_trace.cpp line " + std::to_string(ligne) +
                            ", hFile:0x",
                        0),
              0u)
        << log;
}

TEST(CheminSourceRelatif, StripsTheSourceTreeOnly) {
    struct Cas {
        const char* source;
        const char* racine;
        const char* attendu;
    };
    // The root is stripped only at a path boundary. Its trailing slash is optional, and '/' in it
    // matches '\\' in the source. /src/tv2 does not match /src/tv. A source equal to the root, an
    // empty root or a relative source comes back unchanged.
    const Cas cas[] = {
        {"/src/tv/app/frame.cpp", "/src/tv/", "app/frame.cpp"},
        {"/src/tv/app/frame.cpp", "/src/tv", "app/frame.cpp"},
        {"C:\\src\\tv\\core\\trace.cpp", "C:/src/tv/", "core\\trace.cpp"},
        {"/src/tv2/app/frame.cpp", "/src/tv", "/src/tv2/app/frame.cpp"},
        {"/autre/app/frame.cpp", "/src/tv/", "/autre/app/frame.cpp"},
        {"app\\frame.cpp", "/src/tv/", "app\\frame.cpp"},
        {"/src/tv", "/src/tv/", "/src/tv"},
        {"/src/tv/app/frame.cpp", "", "/src/tv/app/frame.cpp"},
    };
    for (const Cas& c : cas) EXPECT_EQ(Chemin_Source_Relatif(c.source, c.racine), c.attendu) << c.source;
    EXPECT_EQ(Chemin_Source_Relatif(nullptr, "/src/tv/"), "");
}

// Kilobytes in, bytes out. Values from 64 to 1048576 are multiplied by 1024; anything else, zero,
// negatives and INT32_MIN included, gives the default of 102400 kB.
TEST(TailleMaxTraces, KeyValuesOutsideTheBoundsKeepTheDefault) {
    const struct {
        int32_t ko;
        uint64_t octets;
    } cas[] = {{0, 102400u * 1024},    {-5, 102400u * 1024},         {63, 102400u * 1024},
               {64, 64u * 1024},       {1048576, 1048576ull * 1024}, {1048577, 102400u * 1024},
               {2000, 2000u * 1024},   {10240, 10240u * 1024},       {102400, 102400u * 1024},
               {-2147483647 - 1, 102400u * 1024}};
    for (const auto& c : cas) {
        Regle_Taille_Max_Traces(c.ko);
        EXPECT_EQ(Taille_Max_Traces(), c.octets) << c.ko;
    }
    Regle_Taille_Max_Traces(0);
    // Right after a rotation only the previous file holds the past, so the
    // limit alone must cover a day: the demo writes about 6.4 kB of trace a
    // record, a record every 9.72 s, some 57 MB a day.
    EXPECT_GE(Taille_Max_Traces(), 6400ull * 86400 / 9.72);
}

// Lines of 1000 bytes are written until the .1 file appears, and 200 bounds the loop. The previous
// file must end within the limit and lose at most about one line: 1100 allows the buffer plus its
// header.
TEST_F(EcritureTracee, RotatesBySizeKeepingOnePreviousFile) {
    CreateDirectoryA((repertoire_ + "\\logs").c_str(), nullptr);
    Regle_Taille_Max_Traces(64);
    const uint64_t limite = 64 * 1024;
    HANDLE fichier = Ouvre_Donnees();
    ASSERT_NE(fichier, INVALID_HANDLE_VALUE);
    const std::string texte(1000, 'v');
    DWORD ecrits = 0;
    const std::string actuel = repertoire_ + "\\logs\\WriteFileTVN.log";
    const std::string precedent = repertoire_ + "\\logs\\WriteFileTVN.1.log";
    // About 1 KB a line: some sixty lines fill the first file, the next begins a new one.
    int n = 0;
    while (GetFileAttributesA(precedent.c_str()) == INVALID_FILE_ATTRIBUTES && n < 200) {
        ASSERT_TRUE(Ecriture_Fichier_Trace(fichier, texte.c_str(), 1000, &ecrits, nullptr, "x.cpp", ++n));
    }
    ASSERT_LT(n, 200) << "no rotation";
    std::string ancien = Lit_Fichier(precedent);
    EXPECT_LE(ancien.size(), limite);
    EXPECT_GT(ancien.size(), limite - 1100);
    EXPECT_EQ(ancien.rfind("Call from x.cpp line 1,", 0), 0u);
    // The new file holds the line that did not fit, whole.
    EXPECT_EQ(Lit_Fichier(actuel).rfind("Call from x.cpp line " + std::to_string(n) + ",", 0), 0u);
    // A second rotation replaces the previous file: two files, never more.
    const int premiere = n;
    // As many lines again rotate a second time, so the new previous file is the former current
    // one, opening with line premiere.
    for (int k = 0; k < premiere; ++k)
        ASSERT_TRUE(Ecriture_Fichier_Trace(fichier, texte.c_str(), 1000, &ecrits, nullptr, "x.cpp", ++n));
    ancien = Lit_Fichier(precedent);
    EXPECT_EQ(ancien.rfind("Call from x.cpp line " + std::to_string(premiere) + ",", 0), 0u);
    EXPECT_LE(ancien.size(), limite);
    EXPECT_LE(Lit_Fichier(actuel).size(), limite);
    WIN32_FIND_DATAA d;
    HANDLE recherche = FindFirstFileA((repertoire_ + "\\logs\\*.log").c_str(), &d);
    int fichiers = 0;
    if (recherche != INVALID_HANDLE_VALUE) {
        do ++fichiers;
        while (FindNextFileA(recherche, &d));
        FindClose(recherche);
    }
    // Two files, the current one and one previous, and no older one.
    EXPECT_EQ(fichiers, 2);
    CloseHandle(fichier);
}

// A handle opened for reading only makes the write fail, and the traced call must return that
// failure.
TEST_F(EcritureTracee, ReturnsTheResultOfTheWrite) {
    CreateDirectoryA((repertoire_ + "\\logs").c_str(), nullptr);
    HANDLE lecture = CreateFileA((repertoire_ + "\\donnees.txt").c_str(), GENERIC_READ, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lecture, INVALID_HANDLE_VALUE);
    DWORD ecrits = 0;
    EXPECT_FALSE(Ecriture_Fichier_Trace(lecture, "abc", 3, &ecrits, nullptr, "x.cpp", 1));
    CloseHandle(lecture);
}

TEST(FormateDateHeure, FromASystemTime) {
    // The same fields as the Formate_Date_Heure_Champs test must give the same texts from a
    // SYSTEMTIME.
    SYSTEMTIME instant{};
    instant.wYear = 2004;
    instant.wMonth = 3;
    instant.wDay = 5;
    instant.wHour = 9;
    instant.wMinute = 7;
    instant.wSecond = 3;
    char date[11];
    char heure[9];
    Formate_Date_Heure(instant, date, heure);
    EXPECT_STREQ(date, "05/03/2004");
    EXPECT_STREQ(heure, "09:07:03");
}

// Reported by the solver at start-up and from the acquisition tick: told
// without waiting, captioned with the file.
TEST(MessageErreurLigne, ToldWithoutWaitingCaptionedWithTheFile) {
    std::vector<BoiteMessageVue> boites;
    // The hook records each box instead of showing it and answers IDOK. It is removed before the
    // checks so that a failing ASSERT leaves no hook for later tests.
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& vue) {
        boites.push_back(vue);
        return IDOK;
    });
    // Kind 1 shows 4096 as an integer and kind 0 shows 0.25, as in the Texte_Erreur_Ligne texts;
    // the caption is the file name.
    Message_Erreur_Ligne(nullptr, "Calcul3D", 310, "Nb_Elements", 1, 4096.0f);
    Message_Erreur_Ligne(nullptr, "Calcul3D", 311, "Pas", 0, 0.25f);
    Retire_Hook_Boite_Message();
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[0].texte, "ligne  310   dans le fichier Calcul3D -  la variable  Nb_Elements4096");
    EXPECT_EQ(boites[0].titre, "Calcul3D");
    EXPECT_EQ(boites[0].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
    EXPECT_FALSE(boites[0].bloquante);
    EXPECT_EQ(boites[1].texte, "ligne  311   dans le fichier Calcul3D -  la variable  Pas0.25");
}

}  // namespace
