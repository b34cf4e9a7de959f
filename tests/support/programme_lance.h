// A whole program started by a test on its own folder.  The program reads
// its application folder from a registry value at start-up: the test points a
// value of its own at its scratch folder, volatile so that a crashed test
// leaves nothing behind a reboot, and removes it after.
#pragma once
#include <windows.h>

#include <string>

#include "app/entree.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "tests/support/pompe.h"

// The "PARAM.INI" the program tests start from: French, results saved to
// "MESURES.TXT", no database link, no automatic restart.
constexpr const char* PARAM_INI_ESSAI =
    "[PARAMETRES]\r\nacquisition_distance=5\r\nsauvegarde_mesure_distance=60\r\n"
    "Periode_Sauvegarde_Temporaire=600\r\nPeriode_Sauvegarde_Intervalle_Temporaire=6\r\n"
    "Base_Heure=0\r\nTiming_bases_String=388\r\nfichier=MESURES.TXT\r\n"
    "Sens_defilement_graphique=1\r\ntype_lien_access=-1\r\nsauve_fichier=1\r\nsauve_continu=1\r\n"
    "langue=0\r\nClient=Essai\r\nRedemarrageAuto=0\r\nSauveParametres=0\r\n"
    "SauvegardeEnCours=0\r\nCircuitCirculant=0\r\n";

// ERROR_SUCCESS once the value names `chemin`, else the registry's error.
inline LONG Inscrit_Repertoire_Essai(const char* valeur, const std::string& chemin) {
    HKEY cle;
    DWORD d;
    const LONG r = RegCreateKeyExA(HKEY_LOCAL_MACHINE, CLE_REPERTOIRE, 0, nullptr,
                                   REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &cle, &d);
    if (r != ERROR_SUCCESS) return r;
    RegSetValueExA(cle, valeur, 0, REG_SZ, reinterpret_cast<const BYTE*>(chemin.c_str()),
                   static_cast<DWORD>(chemin.size() + 1));
    RegCloseKey(cle);
    return r;
}

inline void Efface_Repertoire_Essai(const char* valeur) {
    HKEY cle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CLE_REPERTOIRE, 0, KEY_ALL_ACCESS, &cle) ==
        ERROR_SUCCESS) {
        RegDeleteValueA(cle, valeur);
        RegCloseKey(cle);
    }
}

// The program's controller made on the folder its registry value names (the
// simulated racks' clock fixed: the one-second wait of the start-up moves it
// instead), its start-up and clock timers stopped, so that the test gives
// their ticks.  False when the controller was not made.
inline bool Cree_Programme_Arrete() {
    Sim_Regle_Horloge(1.8e9, 7);
    hWndTTY = InitInstance(GetModuleHandleA(nullptr), SW_HIDE);
    if (!hWndTTY) return false;
    KillTimer(hWndTTY, TIMER_DEMARRAGE);
    KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);
    return true;
}

// The start-up timer's tick given to the controller Cree_Programme_Arrete
// made, and the start-up command it posted run, alone; then the timers
// stopped.  False when it did not post its start-up command.
inline bool Lance_Demarrage_Arrete() {
    if (!hWndTTY) return false;
    SendMessageA(hWndTTY, WM_TIMER, TIMER_DEMARRAGE, 0);
    // The start-up command it posted, alone: the acquisition timer it arms
    // must not tick behind the test's back.  A command the creation posted
    // before it (the quit a missing PARAM.INI asks for) runs first, as it
    // would: it only posts the close, which the test's time runs later.
    MSG m;
    for (;;) {
        if (!PeekMessageA(&m, hWndTTY, WM_COMMAND, WM_COMMAND, PM_REMOVE)) return false;
        if (LOWORD(m.wParam) == TTY_DEMARRAGE) break;
        if (LOWORD(m.wParam) != TTY_QUITTER) return false;
        DispatchMessageA(&m);
    }
    DispatchMessageA(&m);
    if (!hWndTTY) return true;  // a fatal start-up, quitting
    KillTimer(hWndTTY, TIMER_ACQUISITION);
    KillTimer(hWndTTY, TIMER_RESTAURATION);
    KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);
    return true;
}

// Both: the program started, its start-up command run, its timers stopped.
inline bool Demarre_Programme_Arrete() { return Cree_Programme_Arrete() && Lance_Demarrage_Arrete(); }

// What WinMain does before the controller, once per test program that starts
// the whole program: the window classes registered, the services joined, and
// no box of the simulated library shown.
inline void Prepare_Programme_Lance() {
    hInstAppli = GetModuleHandleA(nullptr);
    InitApplication(hInstAppli);
    Raccorde_Services();
    Sim_Boites_Message(0);
}

// The program a test started, closed: its controller destroyed, what it
// posted dispatched, its quit request and message-box hook forgotten.
inline void Ferme_Programme();

// The program and every window it opened, gone, nobody answering what their
// ends may ask.
inline void Ferme_Programme_Et_Vues() {
    Installe_Hook_Boite_Message([](const BoiteMessageVue&) { return IDCANCEL; });
    for (HWND* g : {&hWndFeuilleTraitement, &hWndMORTANVisu, &hWndVARDELLEVisu, &hWndMonoVisu, &hWndControleVisu,
                    &hWndGroupeVisu, &hWndAvertissement}) {
        if (*g && IsWindow(*g)) DestroyWindow(*g);
        *g = nullptr;
    }
    Ferme_Programme();
}

inline void Ferme_Programme() {
    if (hWndTTY) {
        KillTimer(hWndTTY, TIMER_ACQUISITION);
        DestroyWindow(hWndTTY);
        hWndTTY = nullptr;
    }
    Pompe_Messages();
    Liberation_ParamBlock_Demandee = false;
    Retire_Hook_Boite_Message();
}
