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

std::string Lit_Fichier(const std::string& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    std::stringstream contenu;
    contenu << fichier.rdbuf();
    return contenu.str();
}

std::string Hexa(HANDLE h) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h)));
    return texte;
}

class EcritureTracee : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        repertoire_ = std::string(temp) + "tv_trace_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(repertoire_.c_str(), nullptr);
        lstrcpynA(Repertoire_Application, repertoire_.c_str(), sizeof Repertoire_Application);
    }
    void TearDown() override {
        for (const char* nom : {"logs\\WriteFileTVN.log", "logs\\WriteComTVN.log", "donnees.txt"}) {
            DeleteFileA((repertoire_ + "\\" + nom).c_str());
        }
        RemoveDirectoryA((repertoire_ + "\\logs").c_str());
        RemoveDirectoryA(repertoire_.c_str());
        Repertoire_Application[0] = '\0';
    }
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
    EXPECT_TRUE(Ecriture_Com_Trace(fichier, "g\r\n", 3, &ecrits, nullptr, "portcom.cpp", 9));
    const std::string h = Hexa(fichier);
    CloseHandle(fichier);
    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\logs\\WriteComTVN.log"),
              "Call from portcom.cpp line 9, hFile:0x" + h + "\tlpBuffer:g\r\r\n\r\n");
    EXPECT_EQ(GetFileAttributesA((repertoire_ + "\\logs\\WriteFileTVN.log").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(EcritureTracee, MissingLogFolderDoesNotStopTheWrite) {
    HANDLE fichier = Ouvre_Donnees();
    ASSERT_NE(fichier, INVALID_HANDLE_VALUE);
    DWORD ecrits = 0;
    EXPECT_TRUE(Ecriture_Fichier_Trace(fichier, "abc", 3, &ecrits, nullptr, "x.cpp", 1));
    EXPECT_EQ(ecrits, 3u);
    CloseHandle(fichier);
    EXPECT_EQ(Lit_Fichier(repertoire_ + "\\donnees.txt"), "abc");
}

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

TEST(MessageErreurLigne, ShowsAnErrorBoxCaptionedWithTheFile) {
    std::vector<BoiteMessageVue> boites;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& vue) {
        boites.push_back(vue);
        return IDOK;
    });
    Message_Erreur_Ligne(nullptr, "Calcul3D", 310, "Nb_Elements", 1, 4096.0f);
    Message_Erreur_Ligne(nullptr, "Calcul3D", 311, "Pas", 0, 0.25f);
    Retire_Hook_Boite_Message();
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[0].texte, "ligne  310   dans le fichier Calcul3D -  la variable  Nb_Elements4096");
    EXPECT_EQ(boites[0].titre, "Calcul3D");
    EXPECT_EQ(boites[0].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
    EXPECT_EQ(boites[1].texte, "ligne  311   dans le fichier Calcul3D -  la variable  Pas0.25");
}

}  // namespace
