/*
 * Tests loading and making ready the PCI-TOR48 relay card through a PCITORNT.DLL copied from the
 * test program's folder into a temporary application directory. It checks the relay states that
 * driver keeps in its state file, the error texts and exit codes of driver failures, and how a
 * relay channel failing at every cycle is logged. SetUp records every message box through a hook
 * and replaces the process end by a throw of FinDemandee, so Code_De_Fin can read the exit code
 * without ending the run. PCITORNT_ECHEC, as "Function=code", makes the driver fail the named
 * function. CarteEnfant repeats the start in a child process of this same binary to see the real
 * exit code.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/avis.h"
#include "core/boite_message.h"
#include "core/fautes_repetees.h"
#include "core/carte_es.h"
#include "core/globals.h"
#include "platform/pcitornt/pcitornt.h"

namespace {

// Thrown by the replaced process end so that a test sees the exit code.
struct FinDemandee {
    // Exit code handed to the replaced process end.
    int code;
};

// Reads in binary so CR bytes stay visible; a file that cannot be opened yields an empty string.
std::string Lit_Fichier(const std::string& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    std::stringstream contenu;
    contenu << fichier.rdbuf();
    return contenu.str();
}

// Folder of the running test binary: its full module path cut at the last backslash.
std::string Repertoire_Programme() {
    char chemin[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    std::string texte(chemin, n);
    return texte.substr(0, texte.find_last_of('\\'));
}

// The process id in the name keeps runs started at the same time apart. An already existing folder
// makes CreateDirectoryA fail harmlessly, so it is reused.
std::string Nouveau_Repertoire(const char* nom) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string repertoire =
        std::string(temp) + nom + "_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(repertoire.c_str(), nullptr);
    return repertoire;
}

// Deletes just the four files these tests create. RemoveDirectoryA succeeds only on an empty
// folder, so any other file keeps it in place.
void Vide_Repertoire(const std::string& repertoire) {
    for (const char* nom : {"PCITORNT.DLL", "PCITORNT_ETAT.TXT", "erreur.log", "boites.txt"}) {
        DeleteFileA((repertoire + "\\" + nom).c_str());
    }
    RemoveDirectoryA(repertoire.c_str());
}

// The application directory of these tests holds a copy of the stand-in
// driver, so the driver the program loads is the one of that directory.
class Carte : public ::testing::Test {
protected:
    // Runs once for the suite; every Carte test then loads the driver from repertoire_, which
    // SetUp makes the application directory.
    static void SetUpTestSuite() {
        repertoire_ = Nouveau_Repertoire("tv_carte");
        ASSERT_TRUE(CopyFileA((Repertoire_Programme() + "\\PCITORNT.dll").c_str(),
                              (repertoire_ + "\\PCITORNT.DLL").c_str(), FALSE));
    }
    static void TearDownTestSuite() {
        // The driver stays loaded for the life of the process; its copy is
        // left for the temporary folder's cleaning.
        for (const char* nom : {"PCITORNT_ETAT.TXT", "erreur.log"}) {
            DeleteFileA((repertoire_ + "\\" + nom).c_str());
        }
    }
    // Each test starts with no forced driver failure, no erreur.log, no remembered repeated faults
    // and an empty notice list, so counts and log lines come from that test alone.
    void SetUp() override {
        lstrcpynA(Repertoire_Application, repertoire_.c_str(), sizeof Repertoire_Application);
        SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
        DeleteFileA((repertoire_ + "\\erreur.log").c_str());
        Oublie_Fautes_Repetees();
        Efface_Avis();
        // Each box is recorded and answered IDOK at once, so nothing waits for an operator.
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& vue) {
            boites_.push_back(vue);
            return IDOK;
        });
        // The throw unwinds out of the tested call up to Code_De_Fin instead of ending the
        // process.
        Installe_Fin_Processus([](int code) { throw FinDemandee{code}; });
    }
    void TearDown() override {
        // Undoes what SetUp installed so the hooks do not outlive the test.
        SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
        Installe_Fin_Processus(nullptr);
        Retire_Hook_Boite_Message();
        Repertoire_Application[0] = '\0';
    }
    // Exit code of the process end the call asked for, or 1000 for none.
    template <typename F>
    int Code_De_Fin(F appel) {
        // A call that ends with Erreur_Digimetrie(53, ...) yields -53 here. A call that returns
        // normally yields 1000, which no test here expects as a real exit code.
        try {
            appel();
        } catch (const FinDemandee& fin) {
            return fin.code;
        }
        return 1000;
    }
    // VoieN of section CARTE0 in the state file; a missing key or file gives -1 once the UINT is
    // cast back.
    static int Etat_Fichier(int voie) {
        const std::string cle = "Voie" + std::to_string(voie);
        return static_cast<int>(GetPrivateProfileIntA(
            "CARTE0", cle.c_str(), -1, (repertoire_ + "\\" + PCITOR_FICHIER_ETAT).c_str()));
    }
    // Asks the loaded driver itself for card 0's channel state. It returns -2 when the DLL is not
    // loaded in this process and -3 when its state reader is not exported.
    static int Etat_Dll(int voie) {
        HMODULE module = GetModuleHandleA((repertoire_ + "\\PCITORNT.DLL").c_str());
        if (module == nullptr) return -2;
        auto lit = reinterpret_cast<PCITOR_Fn_Lit_Etat_Voie>(
            reinterpret_cast<void*>(GetProcAddress(module, PCITOR_NOM_LIT_ETAT_VOIE)));
        return lit != nullptr ? lit(0, static_cast<short>(voie)) : -3;
    }

    static std::string repertoire_;
    std::vector<BoiteMessageVue> boites_;
};
std::string Carte::repertoire_;

TEST_F(Carte, StandInExportsExactlyTheDriverNames) {
    HMODULE module = LoadLibraryA((repertoire_ + "\\PCITORNT.DLL").c_str());
    ASSERT_NE(module, nullptr);
    for (const char* nom : {PCITOR_NOM_RESET_CARTE, PCITOR_NOM_DINIT, PCITOR_NOM_DO_CHANNEL,
                            PCITOR_NOM_WRITE_REGISTER, PCITOR_NOM_DOUT, PCITOR_NOM_LIT_ETAT_VOIE}) {
        EXPECT_NE(GetProcAddress(module, nom), nullptr) << nom;
    }
    // The plain name Reset_carte, used by the error texts and by PCITORNT_ECHEC, must not be an
    // export.
    EXPECT_EQ(GetProcAddress(module, "Reset_carte"), nullptr);
    FreeLibrary(module);
}

TEST_F(Carte, RelayStatesAreVisibleInTheStateFile) {
    // 1000 shows neither call ended the program; here success is 0 from Charge_PCITOR and 1 from
    // Init_Carte_PCITOR.
    EXPECT_EQ(Code_De_Fin([] { EXPECT_EQ(Charge_PCITOR(), 0); }), 1000);
    EXPECT_EQ(Code_De_Fin([] { EXPECT_EQ(Init_Carte_PCITOR(0), 1); }), 1000);
    EXPECT_TRUE(boites_.empty());
    const std::string etat = repertoire_ + "\\" + PCITOR_FICHIER_ETAT;
    // After making ready, the file marks the card initialised and each of Port0 to Port2 holds
    // 255.
    EXPECT_EQ(GetPrivateProfileIntA("CARTE0", "Initialisee", -1, etat.c_str()), 1u);
    for (const char* port : {"Port0", "Port1", "Port2"}) {
        EXPECT_EQ(GetPrivateProfileIntA("CARTE0", port, -1, etat.c_str()), 255u) << port;
    }

    // The arguments run card, then a value, then channel, then state. Setting channels 1 and 23 to
    // 1 shows as Voie1 and Voie23 = 1, while untouched Voie0 reads 0.
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 1, 1), 0);
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 23, 1), 0);
    EXPECT_EQ(Etat_Fichier(1), 1);
    EXPECT_EQ(Etat_Fichier(23), 1);
    EXPECT_EQ(Etat_Fichier(0), 0);
    // The driver's own state agrees with the file.
    EXPECT_EQ(Etat_Dll(1), 1);
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 1, 0), 0);
    EXPECT_EQ(Etat_Fichier(1), 0);
    EXPECT_EQ(Etat_Dll(1), 0);

    // A new initialisation drops every relay.
    Init_Carte_PCITOR(0);
    // Making the card ready again put channel 23 back to 0.
    EXPECT_EQ(Etat_Fichier(23), 0);
    // No erreur.log: nothing in this test was logged.
    EXPECT_EQ(GetFileAttributesA((repertoire_ + "\\erreur.log").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The sites repeat their relay's command at every cycle: the file is written
// when a state changes or when it is gone, not at every repeat.
TEST_F(Carte, RepeatedCommandLeavesTheStateFileAloneUntilAChange) {
    Charge_PCITOR();
    Init_Carte_PCITOR(0);
    const std::string etat = repertoire_ + "\\" + PCITOR_FICHIER_ETAT;
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 4, 1), 0);
    // Marque is a key the driver does not write; it marks whether the file is rewritten.
    ASSERT_TRUE(WritePrivateProfileStringA("CARTE0", "Marque", "1", etat.c_str()));

    // The same command again leaves Marque in place, so the file was not written.
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 4, 1), 0);
    EXPECT_EQ(GetPrivateProfileIntA("CARTE0", "Marque", -1, etat.c_str()), 1u);
    EXPECT_EQ(Etat_Fichier(4), 1);

    // A change of state rewrites the file from the driver's state, so Marque is gone and reads -1
    // as a UINT.
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 4, 0), 0);
    EXPECT_EQ(GetPrivateProfileIntA("CARTE0", "Marque", -1, etat.c_str()), static_cast<UINT>(-1));
    EXPECT_EQ(Etat_Fichier(4), 0);

    // With the file deleted, even a repeated command writes it again, and channels never set, such
    // as 5, read 0.
    ASSERT_TRUE(DeleteFileA(etat.c_str()));
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 4, 0), 0);
    EXPECT_EQ(Etat_Fichier(4), 0);
    EXPECT_EQ(Etat_Fichier(5), 0);
}

// For each code: one box with the code's text, an exit code of minus the code, and the same box
// title and type. Codes 7, 25, 83 and -1 share the text "erreur ?".
TEST_F(Carte, ErrorTextsAndExitCodes) {
    const struct {
        int code;
        const char* texte;
    } cas[] = {
        {1, "erreur carte non initialisee"},
        {5, "erreur sur le numéro de la voie"},
        {7, "erreur ?"},
        {25, "erreur ?"},
        {53, "il n'y a pas de carte"},
        {70, "l'acquisition n'a pas eu le temps de vider le buffer."},
        {80, "erreur sur une création d'événement "},
        {82, "erreur si la fonction appellée est en cours d'utilisation"},
        {83, "erreur ?"},
        {-1, "erreur ?"},
    };
    for (const auto& c : cas) {
        boites_.clear();
        // For example, 53 ends with -53 and -1 ends with 1.
        EXPECT_EQ(Code_De_Fin([&] { Erreur_Digimetrie(c.code, "Dinit", 0); }), -c.code) << c.code;
        ASSERT_EQ(boites_.size(), 1u) << c.code;
        EXPECT_EQ(boites_[0].texte,
                  std::string("Erreur Digimétrie : ") + c.texte + " générée par la fonction Dinit");
        EXPECT_EQ(boites_[0].titre, "Erreur Digimétrie");
        EXPECT_EQ(boites_[0].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
    }
    boites_.clear();
    // Code 0 is no error: it returns 1, shows no box and does not end.
    EXPECT_EQ(Code_De_Fin([] { EXPECT_EQ(Erreur_Digimetrie(0, "Dinit", 0), 1); }), 1000);
    EXPECT_TRUE(boites_.empty());
}

TEST_F(Carte, ResetLooksOnlyAtTheLowByte) {
    Charge_PCITOR();
    // A reset result of 256 has a zero low byte, so it counts as success: no box and no end.
    SetEnvironmentVariableA("PCITORNT_ECHEC", "Reset_carte=256");
    EXPECT_EQ(Code_De_Fin([] { Init_Carte_PCITOR(0); }), 1000);
    EXPECT_TRUE(boites_.empty());
}

TEST_F(Carte, DriverErrorWhileMakingTheCardReadyEndsTheProgram) {
    Charge_PCITOR();
    // Reset failing with 53 while the card is made ready ends with -53 and a box naming
    // Reset_carte.
    SetEnvironmentVariableA("PCITORNT_ECHEC", "Reset_carte=53");
    EXPECT_EQ(Code_De_Fin([] { Init_Carte_PCITOR(0); }), -53);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte,
              "Erreur Digimétrie : il n'y a pas de carte générée par la fonction Reset_carte");

    boites_.clear();
    // Dinit failing with -1 ends with 1, minus the driver's code.
    SetEnvironmentVariableA("PCITORNT_ECHEC", "Dinit=-1");
    EXPECT_EQ(Code_De_Fin([] { Init_Carte_PCITOR(0); }), 1);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, "Erreur Digimétrie : erreur ? générée par la fonction Dinit");

    // A card number the driver does not know is its own error.
    boites_.clear();
    SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
    // No failure is forced here: -50 comes from the driver refusing card 1.
    EXPECT_EQ(Code_De_Fin([] { Init_Carte_PCITOR(1); }), -50);
}

// A relay channel that fails at every tick (an alarm output that stays dead)
// is told as a warning, in erreur.log and the notice window, when it starts
// failing and once it has stopped, with the count: a bounded number of lines
// however long it lasts.  The program goes on.
TEST_F(Carte, FailingRelayOutputIsToldAtItsStartAndItsEndAndTheProgramGoesOn) {
    Charge_PCITOR();
    Init_Carte_PCITOR(0);
    int64_t t = 100000;
    // The repeated-fault clock becomes t, which the loops advance by one per pass.
    // Balaye_Fautes_Repetees runs after each command as it would at each cycle.
    Regle_Horloge_Fautes([&] { return t; });
    SetEnvironmentVariableA("PCITORNT_ECHEC", "PCITOR_DO_Channel=5");
    constexpr int N = 185;
    // 185 commands on channel 1, alternating states 0 and 1. Each returns the driver's 5 without
    // ending the program.
    for (int i = 0; i < N; ++i, ++t) {
        int resultat = 0;
        ASSERT_EQ(Code_De_Fin([&] { resultat = Sortie_Voie_PCITOR(0, 0, 1, i % 2); }), 1000);
        ASSERT_EQ(resultat, 5);
        Balaye_Fautes_Repetees();
    }
    // No failed command set Voie1.
    EXPECT_EQ(Etat_Fichier(1), 0);
    SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
    // Channel 30 fails without any forced failure, so it is a separate fault with a log line of
    // its own.
    EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 30, 1), 5);  // no such channel: a fault of its own
    // The channel works again; five minutes later its fault is over.
    for (int i = 0; i < 400; ++i, ++t) {
        EXPECT_EQ(Sortie_Voie_PCITOR(0, 0, 1, 1), 0);
        Balaye_Fautes_Repetees();
    }
    Regle_Horloge_Fautes(nullptr);

    const std::string journal = Lit_Fichier(repertoire_ + "\\erreur.log");
    std::vector<std::string> lignes;
    std::istringstream flux(journal);
    for (std::string ligne; std::getline(flux, ligne);) lignes.push_back(ligne);
    // Three lines in all: channel 1's start, channel 30's fault, and channel 1's end. None are
    // added for the 183 failures in between.
    ASSERT_EQ(lignes.size(), 3u) << journal;
    // Log lines end with LF alone.
    EXPECT_EQ(journal.find('\r'), std::string::npos);
    const std::string debut =
        "Erreur Digimétrie : erreur sur le numéro de la voie générée par la fonction "
        "PCITOR_DO_Channel voie 1 état 0 : code 5";
    for (const std::string& ligne : lignes) {
        // DD/MM/YYYY TAB HH:MM:SS TAB text, as the alarm lines.
        ASSERT_GE(ligne.size(), 20u);
        EXPECT_EQ(ligne[2], '/');
        EXPECT_EQ(ligne[10], '\t');
        EXPECT_EQ(ligne[13], ':');
        EXPECT_EQ(ligne[19], '\t');
    }
    // The first failure had i = 0, hence "état 0" in the start line.
    EXPECT_EQ(lignes[0].substr(20), "Avertissement:" + debut);
    EXPECT_NE(lignes[1].find("voie 30 état 1 : code 5"), std::string::npos);
    // The end: the count and the first text.
    EXPECT_NE(lignes[2].find("(185 "), std::string::npos) << lignes[2];
    EXPECT_NE(lignes[2].find(debut), std::string::npos) << lignes[2];

    // At the screen: a warning that waits for nobody, at its start and end.
    ASSERT_EQ(boites_.size(), 3u);
    // The box holds the text without the "Avertissement:" prefix the log line adds.
    EXPECT_EQ(boites_[0].texte, debut);
    EXPECT_FALSE(boites_[0].bloquante);
    // The end box carries the count and is also kept in the notice list.
    EXPECT_NE(boites_[2].texte.find("185"), std::string::npos);
    bool liste = false;
    for (const AvisNote& n : Avis_En_Cours().Notes()) liste = liste || n.texte == boites_[2].texte;
    EXPECT_TRUE(liste);
}

TEST_F(Carte, MissingDriverShowsTwoMessagesAndEndsWithCodeOne) {
    // The program's own folder holds a driver a search by bare name would find.
    const std::string vide = Nouveau_Repertoire("tv_carte_vide");
    lstrcpynA(Repertoire_Application, vide.c_str(), sizeof Repertoire_Application);
    // The test binary's folder holds PCITORNT.dll, so ending with 1 shows the load does not fall
    // back to it.
    EXPECT_EQ(Code_De_Fin([] { Charge_PCITOR(); }), 1);
    // Cleans up before the assertions so an ASSERT stopping the test cannot leave the folder
    // behind.
    Vide_Repertoire(vide);
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_EQ(boites_[0].texte, "Veuillez installer la carte d'acquisition DIGIMETRIE PCI-TOR48");
    EXPECT_EQ(boites_[0].titre, "Erreur Fatale");
    EXPECT_EQ(boites_[0].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
    EXPECT_EQ(boites_[1].texte, "Sortie du programme");
    EXPECT_EQ(boites_[1].titre, "Erreur Fatale");
    EXPECT_EQ(boites_[1].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
}

// The same scenarios in a child process, to see the real exit code.  The
// child runs CarteEnfant.Scenario with TV_CARTE_SCENARIO set.
TEST(CarteEnfant, Scenario) {
    char scenario[32];
    // Unset in a normal run, so this test is skipped there.
    if (GetEnvironmentVariableA("TV_CARTE_SCENARIO", scenario, sizeof scenario) == 0) {
        GTEST_SKIP() << "only in a child process";
    }
    char repertoire[MAX_PATH];
    GetEnvironmentVariableA("TV_CARTE_REPERTOIRE", repertoire, sizeof repertoire);
    lstrcpynA(Repertoire_Application, repertoire, sizeof Repertoire_Application);
    const std::string boites = std::string(repertoire) + "\\boites.txt";
    // The parent cannot see this process's hook, so each box is appended to boites.txt as
    // "title|text".
    Installe_Hook_Boite_Message([boites](const BoiteMessageVue& vue) {
        std::ofstream(boites, std::ios::app | std::ios::binary) << vue.titre << "|" << vue.texte << "\n";
        return IDOK;
    });
    // The process end is not replaced here; a failure ends the child with its real code.
    Charge_PCITOR();
    Init_Carte_PCITOR(0);
    // Reached only when the card was made ready; 99 tells the parent no end was asked for.
    ExitProcess(99);
}

// The variables are inherited by the child, since CreateProcessA gets no environment of its own,
// and are cleared at once for this process. A failed launch returns 12345.
DWORD Lance_Scenario(const std::string& repertoire, const char* echec) {
    SetEnvironmentVariableA("TV_CARTE_SCENARIO", "1");
    SetEnvironmentVariableA("TV_CARTE_REPERTOIRE", repertoire.c_str());
    SetEnvironmentVariableA("PCITORNT_ECHEC", echec);
    char programme[MAX_PATH];
    GetModuleFileNameA(nullptr, programme, sizeof programme);
    // The filter makes the child run only the Scenario test.
    std::string ligne = std::string("\"") + programme + "\" --gtest_filter=CarteEnfant.Scenario";
    STARTUPINFOA demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    const BOOL lance = CreateProcessA(programme, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &demarrage, &processus);
    SetEnvironmentVariableA("TV_CARTE_SCENARIO", nullptr);
    SetEnvironmentVariableA("TV_CARTE_REPERTOIRE", nullptr);
    SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
    if (!lance) return 12345;
    WaitForSingleObject(processus.hProcess, 60000);
    DWORD code = 12345;
    GetExitCodeProcess(processus.hProcess, &code);
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
    return code;
}

TEST(CarteEnfant, ProcessExitCodes) {
    const std::string vide = Nouveau_Repertoire("tv_carte_enfant_vide");
    // No driver in the folder: exit code 1 and the two Erreur Fatale boxes in order.
    EXPECT_EQ(Lance_Scenario(vide, nullptr), 1u);
    EXPECT_EQ(Lit_Fichier(vide + "\\boites.txt"),
              "Erreur Fatale|Veuillez installer la carte d'acquisition DIGIMETRIE PCI-TOR48\n"
              "Erreur Fatale|Sortie du programme\n");
    Vide_Repertoire(vide);

    const std::string avec = Nouveau_Repertoire("tv_carte_enfant");
    ASSERT_TRUE(CopyFileA((Repertoire_Programme() + "\\PCITORNT.dll").c_str(),
                          (avec + "\\PCITORNT.DLL").c_str(), FALSE));
    // -53 as a DWORD exit code.
    EXPECT_EQ(Lance_Scenario(avec, "Reset_carte=53"), static_cast<DWORD>(-53));
    EXPECT_EQ(Lit_Fichier(avec + "\\boites.txt"),
              "Erreur Digimétrie|Erreur Digimétrie : il n'y a pas de carte générée par la "
              "fonction Reset_carte\n");
    EXPECT_EQ(Lance_Scenario(avec, nullptr), 99u);  // the card made ready: no end
    Vide_Repertoire(avec);
}

}  // namespace

namespace {

// A processing sheet's relay: the card made ready without ever ending the
// program; a driver error is told once and the relay stays out of use.
TEST_F(Carte, SheetRelayCardReadyOrOutOfUseWithoutEndingTheProgram) {
    // With reset failing, two preparations both return false without ending the program, yet only
    // one box is shown.
    Oublie_Carte_Relais();
    SetEnvironmentVariableA("PCITORNT_ECHEC", "Reset_carte=53");
    EXPECT_EQ(Code_De_Fin([] { EXPECT_FALSE(Prepare_Carte_Relais()); }), 1000);
    EXPECT_EQ(Code_De_Fin([] { EXPECT_FALSE(Prepare_Carte_Relais()); }), 1000);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte,
              "Erreur Digimétrie : il n'y a pas de carte générée par la fonction Reset_carte");

    boites_.clear();
    SetEnvironmentVariableA("PCITORNT_ECHEC", nullptr);
    // After forgetting, with the driver working, channel 0 is set to 1 first, to show that
    // preparation makes the card ready again.
    Oublie_Carte_Relais();
    Sortie_Voie_PCITOR(0, 0, 0, 1);
    EXPECT_EQ(Code_De_Fin([] { EXPECT_TRUE(Prepare_Carte_Relais()); }), 1000);
    EXPECT_TRUE(boites_.empty());
    // Preparation reset channel 0 and the ports, and a second call still returns true.
    EXPECT_EQ(Etat_Fichier(0), 0);
    const std::string etat = repertoire_ + "\\" + PCITOR_FICHIER_ETAT;
    EXPECT_EQ(GetPrivateProfileIntA("CARTE0", "Port2", -1, etat.c_str()), 255u);
    EXPECT_TRUE(Prepare_Carte_Relais());
}

}  // namespace
