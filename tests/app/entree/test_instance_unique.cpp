// The program runs as one instance: a second start brings the first forward
// and ends without a second controller.  Real processes of tarvane.exe.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "app/entree.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/journal_erreurs.h"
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
// same for every spelling the system takes for that directory (case,
// separators, ".", "..", a separator at the end); another directory,
// another guard.
TEST(InstanceUnique, TheGuardIsNamedAfterTheDirectory) {
    const std::string nom = Nom_Garde_Instance("C:\\Program Files\\Korvin");
    EXPECT_EQ(nom, "Global\\Tarvane.c:/program files/korvin");
    EXPECT_EQ(nom.find('\\', 7), std::string::npos);
    for (const char* autre : {"c:\\PROGRAM FILES\\KORVIN", "C:/Program Files/Korvin", "C:\\Program Files\\Korvin\\",
                              "C:\\Program Files\\.\\Korvin", "C:\\Program Files\\Autre\\..\\Korvin",
                              "C:\\Program Files\\\\Korvin", "C:\\Program Files\\Korvin\\."})
        EXPECT_EQ(Nom_Garde_Instance(autre), nom) << autre;
    EXPECT_NE(Nom_Garde_Instance("C:\\Program Files\\Korvin2"), nom);
    EXPECT_TRUE(Prend_Garde_Instance("C:\\Essai\\Garde_Une"));
    EXPECT_TRUE(Prend_Garde_Instance("C:\\Essai\\Garde_Deux"));
    // A second process would find it held: as does a second take here.
    EXPECT_FALSE(Prend_Garde_Instance("c:\\essai\\garde_une"));
}

}  // namespace

namespace {

// The program's own value "Répertoire" of the directory key, set by the
// test as a previous start may have left it.
void Valeur_Repertoire(const char* valeur) {
    HKEY cle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, CLE_REPERTOIRE, 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &cle, nullptr),
              ERROR_SUCCESS);
    if (valeur)
        RegSetValueExA(cle, "R\xe9pertoire", 0, REG_SZ, reinterpret_cast<const BYTE*>(valeur),
                       static_cast<DWORD>(std::strlen(valeur) + 1));
    else
        RegDeleteValueA(cle, "R\xe9pertoire");
    RegCloseKey(cle);
}

}  // namespace

// The guard names the directory the start-up settles on: the program's own
// value, left naming another folder by an earlier start, is set to the
// default before the key is read, so the guard's directory is the default.
TEST(InstanceUnique, TheGuardNamesTheDirectoryTheStartSettlesOn) {
    RepertoireTemp ancien;
    ASSERT_NO_FATAL_FAILURE(Valeur_Repertoire(ancien.chemin().c_str()));
    EXPECT_EQ(Repertoire_Du_Registre(), REPERTOIRE_DEFAUT);
    ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Instance", ancien.chemin()), ERROR_SUCCESS);
    EXPECT_EQ(Repertoire_Du_Registre(), ancien.chemin());
    // A value the start-up refuses (too long for its paths): no directory.
    ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Instance", "C:\\" + std::string(70, 'd')), ERROR_SUCCESS);
    EXPECT_EQ(Repertoire_Du_Registre(), "");
    Efface_Repertoire_Essai("0_Essai_Instance");
    ASSERT_NO_FATAL_FAILURE(Valeur_Repertoire(REPERTOIRE_DEFAUT));
}

// A second start that passes the guard (here: the registry names another
// directory than the running station's) still ends on the running
// controller, and says so in erreur.log of its directory.
TEST(InstanceUnique, ASecondStartThatPassesTheGuardStillTells) {
    const std::string exe = Dossier_Programmes() + "\\tarvane.exe";
    ASSERT_EQ(Compte_Controleurs(), 0);
    RepertoireTemp premier_dossier, second_dossier;
    for (const char* nom : {"PARAM.INI", "INSTRIO32.INI", "BMP_POS.INI", "synoptique.bmp"})
        ASSERT_TRUE(CopyFileA((std::string(TV_DEMO_REGLAGES) + "\\default\\" + nom).c_str(),
                              premier_dossier.fichier(nom).c_str(), FALSE))
            << nom;
    ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Instance", premier_dossier.chemin()), ERROR_SUCCESS);
    PROCESS_INFORMATION premier = Lance(exe, "");
    struct Fin {
        PROCESS_INFORMATION* p;
        ~Fin() {
            TerminateProcess(p->hProcess, 0);
            WaitForSingleObject(p->hProcess, 10000);
            CloseHandle(p->hProcess);
            CloseHandle(p->hThread);
            Efface_Repertoire_Essai("0_Essai_Instance");
        }
    } fin{&premier};
    for (int i = 0; i < 200 && Compte_Controleurs() == 0; ++i) Sleep(50);
    ASSERT_EQ(Compte_Controleurs(), 1);

    ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Instance", second_dossier.chemin()), ERROR_SUCCESS);
    PROCESS_INFORMATION second = Lance(exe, "");
    ASSERT_EQ(WaitForSingleObject(second.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 1234;
    GetExitCodeProcess(second.hProcess, &code);
    CloseHandle(second.hProcess);
    CloseHandle(second.hThread);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Compte_Controleurs(), 1);
    const std::string log = second_dossier.lit("erreur.log");
    EXPECT_NE(log.find(second_dossier.chemin() + " : ce second d\xe9marrage s'arr\xeate"), std::string::npos) << log;
}

// A second start that finds the station running: its line goes to erreur.log,
// and the lines the station keeps beside the log (erreur.log was not
// writable a moment ago) are left to the station, which writes them once;
// taken up by the second start, they would be written twice.
TEST(InstanceUnique, ASecondStartLeavesTheStationsKeptLinesAlone) {
    RepertoireTemp dossier;
    const std::string gardees = "14/12/2026\t04:03:44\tStart Alarme:2016\n";
    dossier.ecrit("erreur.attente.log", gardees);
    // The station holds the directory's guard; a second start finds it held.
    ASSERT_TRUE(Prend_Garde_Instance(dossier.chemin()));
    ASSERT_FALSE(Prend_Garde_Instance(dossier.chemin()));
    Dit_Second_Demarrage();
    Regle_Station_Journal(true);
    Oublie_Journal_En_Attente();
    Repertoire_Application[0] = '\0';
    EXPECT_EQ(dossier.lit("erreur.attente.log"), gardees);
    const std::string log = dossier.lit("erreur.log");
    EXPECT_EQ(log.find("Start Alarme:2016"), std::string::npos) << log;
    EXPECT_NE(log.find(dossier.chemin() + " : ce second d\xe9marrage s'arr\xeate"), std::string::npos) << log;
}
