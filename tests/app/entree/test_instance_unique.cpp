// The program runs as one instance: a second start brings the first forward
// and ends without a second controller.  Real processes of tarvane.exe.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/entree.h"
#include "tests/support/programme_lance.h"
#include "tests/support/repertoire_temp.h"

namespace {

std::string Dossier_Programmes() {
    char chemin[MAX_PATH];
    GetModuleFileNameA(nullptr, chemin, MAX_PATH);
    std::string s = chemin;
    return s.substr(0, s.find_last_of('\\'));
}

PROCESS_INFORMATION Lance(const std::string& exe, const std::string& arguments) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string ligne = "\"" + exe + "\" " + arguments;
    EXPECT_TRUE(CreateProcessA(exe.c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               Dossier_Programmes().c_str(), &si, &pi));
    return pi;
}

int Compte_Controleurs() {
    int n = 0;
    HWND h = nullptr;
    while ((h = FindWindowExA(nullptr, h, "TTYWndClass", nullptr)) != nullptr) ++n;
    return n;
}

TEST(InstanceUnique, SecondStartEndsAndLeavesOneController) {
    const std::string exe = Dossier_Programmes() + "\\tarvane.exe";
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << exe;
    ASSERT_EQ(Compte_Controleurs(), 0);

    PROCESS_INFORMATION premier = Lance(exe, "");
    // The controller exists once its creation has run, whatever it then asks
    // the operator (in this prefix there may be no PARAM.INI).
    for (int i = 0; i < 200 && Compte_Controleurs() == 0; ++i) Sleep(50);
    ASSERT_EQ(Compte_Controleurs(), 1);

    // Arguments change nothing.
    PROCESS_INFORMATION second = Lance(exe, "/autre argument");
    ASSERT_EQ(WaitForSingleObject(second.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 1234;
    GetExitCodeProcess(second.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Compte_Controleurs(), 1);
    EXPECT_EQ(WaitForSingleObject(premier.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the first instance must keep running";

    TerminateProcess(premier.hProcess, 0);
    WaitForSingleObject(premier.hProcess, 10000);
    for (HANDLE h : {premier.hProcess, premier.hThread, second.hProcess, second.hThread}) CloseHandle(h);
}

// Two starts at once on one application directory (an automatic start and a
// hand start): the guard is taken before anything else, so the second does
// not wait for the first one's controller to exist.  One station runs; the
// second start ends and says so in erreur.log.
TEST(InstanceUnique, TwoStartsInTheSameSecondMakeOneStation) {
    const std::string exe = Dossier_Programmes() + "\\tarvane.exe";
    ASSERT_EQ(Compte_Controleurs(), 0);
    RepertoireTemp app;
    for (const char* nom : {"PARAM.INI", "INSTRIO32.INI", "BMP_POS.INI", "synoptique.bmp"})
        ASSERT_TRUE(CopyFileA((std::string(TV_DEMO_REGLAGES) + "\\default\\" + nom).c_str(),
                              app.fichier(nom).c_str(), FALSE))
            << nom;
    ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Instance", app.chemin()), ERROR_SUCCESS);

    PROCESS_INFORMATION a = Lance(exe, "");
    PROCESS_INFORMATION b = Lance(exe, "");
    // Whatever the test finds, neither start outlives it.
    struct Fin {
        PROCESS_INFORMATION* p[2];
        ~Fin() {
            for (PROCESS_INFORMATION* i : p) {
                TerminateProcess(i->hProcess, 0);
                WaitForSingleObject(i->hProcess, 10000);
                CloseHandle(i->hProcess);
                CloseHandle(i->hThread);
            }
            Efface_Repertoire_Essai("0_Essai_Instance");
        }
    } fin{{&a, &b}};
    const HANDLE deux[2] = {a.hProcess, b.hProcess};
    const DWORD fini = WaitForMultipleObjects(2, deux, FALSE, 30000);
    ASSERT_TRUE(fini == WAIT_OBJECT_0 || fini == WAIT_OBJECT_0 + 1) << "neither start ended";
    const PROCESS_INFORMATION& second = fini == WAIT_OBJECT_0 ? a : b;
    const PROCESS_INFORMATION& premier = fini == WAIT_OBJECT_0 ? b : a;
    DWORD code = 1234;
    GetExitCodeProcess(second.hProcess, &code);
    EXPECT_EQ(code, 0u);
    for (int i = 0; i < 200 && Compte_Controleurs() == 0; ++i) Sleep(50);
    Sleep(500);
    EXPECT_EQ(Compte_Controleurs(), 1);
    EXPECT_EQ(WaitForSingleObject(premier.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the first start must keep running";
    const std::string log = app.lit("erreur.log");
    EXPECT_NE(log.find(app.chemin() + " : ce second d\xe9marrage s'arr\xeate"), std::string::npos) << log;

}

// A directory's guard: a name a kernel object may take (no backslash), the
// same whatever the case of the path; another directory, another guard.
TEST(InstanceUnique, TheGuardIsNamedAfterTheDirectory) {
    const std::string nom = Nom_Garde_Instance("C:\\Program Files\\Korvin");
    EXPECT_EQ(nom, "Global\\Tarvane.c:/program files/korvin");
    EXPECT_EQ(nom.find('\\', 7), std::string::npos);
    EXPECT_EQ(Nom_Garde_Instance("c:\\PROGRAM FILES\\KORVIN"), nom);
    EXPECT_TRUE(Prend_Garde_Instance("C:\\Essai\\Garde_Une"));
    EXPECT_TRUE(Prend_Garde_Instance("C:\\Essai\\Garde_Deux"));
    // A second process would find it held: as does a second take here.
    EXPECT_FALSE(Prend_Garde_Instance("c:\\essai\\garde_une"));
}

}  // namespace
