// What ends the program unforeseen (an exception no handler caught, abort,
// an exception of the system) is written to erreur.log and ends the process
// with the fatal error's code, with no box holding a dead process.  Each case
// runs in a process of its own: this program started again with the entry's
// settings and the case to play.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/entree.h"
#include "core/avis.h"
#include "core/faute_lecture.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/journal_erreurs.h"
#include "core/messages.h"
#include "core/noms_fichiers.h"
#include "core/porte.h"
#include "core/trace.h"
#include "tests/support/lignes.h"
#include "tests/support/repertoire_temp.h"

namespace {

constexpr char VARIABLE_CAS[] = "TV_FIN_IMPREVUE_CAS";
constexpr char VARIABLE_DOSSIER[] = "TV_FIN_IMPREVUE_DOSSIER";
constexpr UINT MESSAGE_FAUTIF = WM_APP + 7;

std::string Variable(const char* nom) {
    char valeur[MAX_PATH] = "";
    const DWORD n = GetEnvironmentVariableA(nom, valeur, sizeof valeur);
    return n > 0 && n < sizeof valeur ? std::string(valeur, n) : std::string();
}

// A window procedure of the program that fails on one message, the others
// as any of them.
LRESULT CALLBACK Procedure_Fautive(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == MESSAGE_FAUTIF) {
        if (w == 1) throw std::runtime_error("essai de panne dans un gestionnaire");
        if (w == 2) throw 42;
        if (w == 3) std::abort();
    }
    return DefWindowProcA(h, m, w, l);
}
// As the window table registers every class: through the gate.
LRESULT CALLBACK Trampoline_Fautive(HWND h, UINT m, WPARAM w, LPARAM l) {
    return Procedure_Par_La_Porte(Procedure_Fautive, h, m, w, l);
}

// The child's side: the entry's settings, then the case, in the program's
// own message loop when it happens in a handler.
DWORD WINAPI Fil_Fautif(LPVOID) {
    volatile int* nulle = nullptr;
    *nulle = 2;
    return 0;
}

// Fails once `depart` is set (none: after a moment).
DWORD WINAPI Fil_Fautif_Au_Signal(LPVOID depart) {
    if (depart)
        WaitForSingleObject(static_cast<HANDLE>(depart), INFINITE);
    else
        Sleep(300);
    volatile int* nulle = nullptr;
    *nulle = 3;
    return 0;
}

// The alarm line the windows' thread writes, numbered.
std::string Ligne_Numerotee(int i) { return "15/12/2026\t20:15:26\tStart Alarme:" + std::to_string(i) + "\n"; }

void Joue(const std::string& cas, const std::string& dossier) {
    Installe_Fins_Imprevues();
    if (cas == "deux_fils") {
        // Two threads (the database link's and a port watcher's) fail at the
        // same moment.
        HANDLE depart = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE fils[2];
        for (HANDLE& f : fils) f = CreateThread(nullptr, 0, Fil_Fautif_Au_Signal, depart, 0, nullptr);
        Sleep(100);
        SetEvent(depart);
        WaitForMultipleObjects(2, fils, TRUE, INFINITE);
    }
    if (cas == "pendant_ecriture") {
        // The windows' thread writes lines while another thread fails.
        CloseHandle(CreateThread(nullptr, 0, Fil_Fautif_Au_Signal, nullptr, 0, nullptr));
        for (int i = 0; i < 200000; ++i) Ecrit_Journal_Erreurs(dossier, Ligne_Numerotee(i), true);
        return;
    }
    if (cas == "terminate") throw std::logic_error("essai hors de tout gestionnaire");
    if (cas == "autre_fil") {
        // The windows' thread shows its notice window, then waits for
        // another thread, which ends unforeseen just as erreur.log refuses
        // its rotation for the first time: that thread's note must not wait
        // for the window of the thread waiting for it.
        Installe_Crochet_Porte();
        hInstAppli = GetModuleHandleA(nullptr);
        ASSERT_NE(Enregistre_Classes(hInstAppli), 0);
        Avis("avant la panne");
        ASSERT_NE(hWndAvis, nullptr);
        Regle_Taille_Max_Journal_Erreurs(1);
        CreateDirectoryA((dossier + "\\erreur.1.log").c_str(), nullptr);
        HANDLE fil = CreateThread(nullptr, 0, Fil_Fautif, nullptr, 0, nullptr);
        WaitForSingleObject(fil, INFINITE);
    }
    if (cas == "systeme") {
        volatile int* nulle = nullptr;
        *nulle = 1;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = Trampoline_Fautive;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "EssaiFinImprevue";
    RegisterClassA(&wc);
    HWND h = CreateWindowA("EssaiFinImprevue", "", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    const WPARAM quoi = cas == "exception" ? 1 : cas == "inconnue" ? 2 : 3;
    PostMessageA(h, MESSAGE_FAUTIF, quoi, 0);
    Boucle_Messages();
}

TEST(FinsImprevues, Enfant) {
    const std::string cas = Variable(VARIABLE_CAS);
    if (cas.empty()) GTEST_SKIP() << "run by FinsImprevues.EndTheProcessToldAndWithoutABox";
    const std::string dossier = Variable(VARIABLE_DOSSIER);
    Copie_Bornee(Repertoire_Application, sizeof Repertoire_Application, dossier.c_str());
    Joue(cas, dossier);
    ADD_FAILURE() << "the case " << cas << " did not end the process";
}

// Each way of ending unforeseen, in a handler and out of any: erreur.log
// names the cause, the process ends on its own with the fatal error's code.
TEST(FinsImprevues, EndTheProcessToldAndWithoutABox) {
    char exe[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, exe, MAX_PATH), 0u);
    const struct {
        const char* cas;
        const char* cause;
    } cas[] = {
        {"exception", "std::runtime_error : essai de panne dans un gestionnaire (message 0x8007)"},
        {"inconnue", "int (message 0x8007)"},
        {"abort", "abort"},
        {"terminate", "std::terminate : essai hors de tout gestionnaire"},
        {"systeme", "exception 0xC0000005"},
        {"autre_fil", "exception 0xC0000005"},
        {"deux_fils", "exception 0xC0000005"},
        {"pendant_ecriture", "exception 0xC0000005"},
    };
    FauteLecture f = Faute(MSG_FIN_ERREUR_NON_TRAITEE);
    f.texte = "";
    const std::string tete = Texte_Faute(f);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        RepertoireTemp dossier;
        ASSERT_TRUE(SetEnvironmentVariableA(VARIABLE_CAS, c.cas));
        ASSERT_TRUE(SetEnvironmentVariableA(VARIABLE_DOSSIER, dossier.chemin().c_str()));
        std::string ligne = std::string("\"") + exe +
                            "\" --gtest_filter=FinsImprevues.Enfant --gtest_catch_exceptions=0 --gtest_color=no";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        const BOOL lance =
            CreateProcessA(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        SetEnvironmentVariableA(VARIABLE_CAS, nullptr);
        SetEnvironmentVariableA(VARIABLE_DOSSIER, nullptr);
        ASSERT_TRUE(lance);
        // A box would hold the process: it must end on its own.
        const DWORD fin = WaitForSingleObject(pi.hProcess, 30000);
        if (fin != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
        EXPECT_EQ(fin, static_cast<DWORD>(WAIT_OBJECT_0)) << "still running: held by a box?";
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        EXPECT_EQ(code, static_cast<DWORD>(CODE_SORTIE_FATALE));
        const std::string journal = dossier.lit("erreur.log");
        EXPECT_NE(journal.find(tete + c.cause), std::string::npos) << journal.substr(0, 2000);
        // Ends on other threads: one cause, its line whole, after every line
        // the windows' thread wrote whole (none cut, none lost, none twice).
        if (std::string(c.cas) != "deux_fils" && std::string(c.cas) != "pendant_ecriture") continue;
        const std::vector<std::string> lignes = Lignes(journal);
        ASSERT_FALSE(lignes.empty());
        EXPECT_EQ(journal.back(), '\n');
        const std::string& derniere = lignes.back();
        const std::string cause = "\tAvertissement:" + tete + c.cause + " (adresse ";
        EXPECT_EQ(derniere.find(cause), 19u) << derniere;
        EXPECT_EQ(derniere.back(), ')') << derniere;
        std::size_t i = 0;
        while (i + 1 < lignes.size() && lignes[i] + "\n" == Ligne_Numerotee(static_cast<int>(i))) ++i;
        EXPECT_EQ(i + 1, lignes.size()) << "line " << i << ": " << lignes[i];
    }
}

}  // namespace
