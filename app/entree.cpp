#include "app/entree.h"

#include "core/avis.h"
#include "core/configuration.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/journal_erreurs.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/fenetres.h"
#include "core/noms_fichiers.h"
#include "core/trace.h"
#include "app/commandes_maree.h"
#include "core/procedures.h"
#include "core/noms_systeme.h"
#include "fem/calcul3d.h"
#include "tide/maree_rapport.h"
#include "sheets/feuille_traitement.h"
#include "sheets/relecture_fichier.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>


char Titre_Controleur[64] = "";

namespace {
std::string Relecture_Demandee;

void Rapport_Solveur(const char* fichier, int ligne, const char* variable, int genre, float valeur) {
    Message_Erreur_Ligne(nullptr, fichier, ligne, variable, genre, valeur);
}
}  // namespace

void Raccorde_Services() {
    // The surface solver has no window of its own: its reports go to the
    // program's error box.
    Rapport_Erreur_Calcul3D = Rapport_Solveur;
    // Nor has the tide computation: its reports go to the error log and,
    // once per cause, to the screen.
    Rapport_Erreur_Maree = Rapport_Maree_Programme;
    Rapport_Faute_Maree = Rapport_Faute_Maree_Programme;
}

namespace {

// The runtime's own abort box is asked away where the runtime has the switch
// (not every C runtime of the platform exports it).
void Sans_Boite_Abort() {
    using Reglage = unsigned int(__cdecl*)(unsigned int, unsigned int);
    constexpr unsigned int MESSAGE_ABORT = 0x1, RAPPORT_FAUTE = 0x2;
    for (const char* crt : {"msvcrt.dll", "ucrtbase.dll"}) {
        HMODULE m = GetModuleHandleA(crt);
        if (!m) continue;
        if (auto regle = reinterpret_cast<Reglage>(
                reinterpret_cast<void*>(GetProcAddress(m, "_set_abort_behavior"))))
            regle(0, MESSAGE_ABORT | RAPPORT_FAUTE);
    }
}

void Sur_Terminate() {
    std::string cause = "std::terminate";
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            cause += " : " + std::string(x.what());
        } catch (...) {
            cause += " : ?";
        }
    }
    Fin_Imprevue(cause);
}

void Sur_Abort(int) { Fin_Imprevue("abort"); }

LONG WINAPI Sur_Exception_Systeme(EXCEPTION_POINTERS* e) {
    char cause[96] = "exception";
    if (e && e->ExceptionRecord)
        std::snprintf(cause, sizeof cause, "exception 0x%08lX (adresse %p)",
                      static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode),
                      e->ExceptionRecord->ExceptionAddress);
    Fin_Imprevue(cause);
}

}  // namespace

void Installe_Fins_Imprevues() {
    // A missing medium, a library that fails to load, a fault: the system
    // raises no box of its own, which nobody would answer.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    std::set_terminate(Sur_Terminate);
    std::signal(SIGABRT, Sur_Abort);
    Sans_Boite_Abort();
    SetUnhandledExceptionFilter(Sur_Exception_Systeme);
}

int Tarvane_WinMain(HINSTANCE instance, HINSTANCE precedente, LPSTR ligne, int affichage) {
    // Whatever ends the program unforeseen ends it, told, with no box
    // holding a dead process.
    Installe_Fins_Imprevues();
    // Before anything else: two starts at once on one application directory
    // (an automatic start and a hand start) would both read the racks and
    // drive the card.  The controller's window, which the second start would
    // look for, exists only seconds later.
    if (!Prend_Garde_Instance(Repertoire_Du_Registre())) {
        Second_Demarrage();
        return 0;
    }
    if (precedente == nullptr) {
        if (!InitApplication(instance)) return 0;
    }
    hInstAppli = instance;
    // "/replay FILE": the sheets in file-simulation mode, the file only read.
    if (!Option_Relecture(ligne, Relecture_Demandee)) Relecture_Demandee.clear();
    Raccorde_Services();
    hWndTTY = InitInstance(instance, affichage);
    if (!hWndTTY) return 0;
    return Boucle_Messages();
}

int Boucle_Messages() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A question that stays open while the program runs (the rail's)
        // takes its own keys.
        if (Porte_Message_Dialogue(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The confirmed quit asks for the parameter record to go; it goes only
    // here, once no message queued for a view can reach it any more.
    if (Liberation_ParamBlock_Demandee) Libere_ParamBlock_Fin();
    return static_cast<int>(msg.wParam);
}

namespace {
HANDLE Garde_Instance = nullptr;
std::string Repertoire_Garde;
}  // namespace

std::string Nom_Garde_Instance(const std::string& repertoire) {
    // The directory as the system names it: whole (".", "..", a relative
    // path resolved), one separator, none at the end, the long form of a
    // short name, the same whatever its case.  A kernel object's name may
    // not hold a backslash (it separates its namespace).  Global: a start in
    // another session (the automatic logon's) meets it too.
    std::string chemin = Chemin_Complet(repertoire);
    for (char& c : chemin)
        if (c == '/') c = '\\';
    while (chemin.size() > 3 && chemin.back() == '\\') chemin.pop_back();
    if (!chemin.empty()) CharLowerBuffA(chemin.data(), static_cast<DWORD>(chemin.size()));
    std::string nom = "Global\\Tarvane.";
    for (const char c : chemin) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\')
            nom += '/';
        else if (u < 32)
            nom += '_';
        else
            nom += c;
    }
    return nom.substr(0, MAX_PATH - 1);
}

bool Prend_Garde_Instance(const std::string& repertoire) {
    Repertoire_Garde = repertoire;
    HANDLE h = CreateMutexA(nullptr, FALSE, Nom_Garde_Instance(repertoire).c_str());
    if (h == nullptr) return true;  // no guard to be had: the window search still holds
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return false;
    }
    // Held for the life of the process; the system lets it go at the end.
    Garde_Instance = h;
    return true;
}

void Dit_Second_Demarrage() {
    // The lines a station keeps beside erreur.log are its own: taken up by
    // this start, which ends at once, they would be written twice, once by
    // each.
    Regle_Station_Journal(false);
    // In erreur.log of the directory this start would have run on; without
    // one (the registry names none it can use), in the program's folder.
    const std::string dossier = Repertoire_Garde.empty() ? Dossier_Programme() : Repertoire_Garde;
    Copie_Bornee(Repertoire_Application, sizeof Repertoire_Application, dossier.c_str());
    FauteLecture f = Faute(MSG_INSTANCE_DEJA_LANCEE);
    f.fichier = Repertoire_Garde;
    Avis(Texte_Faute(f));
}

void Second_Demarrage() {
    Dit_Second_Demarrage();
    Active_Instance_Precedente();
}

int InitApplication(HINSTANCE instance) {
    // A controller already there (its guard named another directory, or
    // none could be had): this start ends, told as the guard's does.
    if (!Active_Instance_Precedente()) {
        Dit_Second_Demarrage();
        return 0;
    }
    Copie_Bornee(Titre_Controleur, sizeof Titre_Controleur, "Tarvane");

    return Enregistre_Classes(instance);
}

int Active_Instance_Precedente() {
    HWND trouve = FindWindowA("TTYWndClass", nullptr);
    if (!trouve) return 1;
    HWND popup = GetLastActivePopup(trouve);
    if (!popup) popup = trouve;
    if (IsIconic(trouve)) ShowWindow(trouve, SW_RESTORE);
    SetForegroundWindow(popup);
    return 0;
}

HWND InitInstance(HINSTANCE instance, int affichage) {
    pParam = Cree_ParamBlock(instance);
    if (!pParam) return nullptr;
    if (!Relecture_Demandee.empty()) {
        pParam->Mode_Simulation_Fichier = 1;
        pParam->Simulation_Feuille = 0;
        Fichier_Relecture_Demarrage(Relecture_Demandee.c_str());
    }
    HWND h = CreateWindowExA(0, "TTYWndClass", Titre_Controleur,
                             WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX,
                             CW_USEDEFAULT, CW_USEDEFAULT, 760, 590, nullptr, nullptr, instance,
                             nullptr);
    if (!h) return nullptr;
    ShowWindow(h, affichage);
    UpdateWindow(h);
    return h;
}
