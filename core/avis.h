// Warnings raised without an operator's action: at start-up, while the state
// file is restored, while a window is created, from a timer, the acquisition
// or a file write.  On an unattended station nobody answers a box, and a modal
// box would run the timers inside the step that raised it, half done.  So such
// a warning never opens a box: Avis writes it to erreur.log at once and lists
// it in the notice window, which opens without taking the focus, stays in
// front of the program's windows and runs no message loop of its own.  The
// operator reads the list when he comes and clears it with its button.
//
// A box that answers an operator's own action (a refused entry, a question)
// stays a box: Boite_Message.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/avis_liste.h"

void Avis(const char* texte, const char* titre = nullptr, UINT icone = MB_ICONWARNING);
// The line of erreur.log of a warning raised now; `date` and `heure`, when
// given, receive the time it carries.
std::string Ligne_Du_Moment(const std::string& titre, const std::string& texte, std::string* date = nullptr,
                            std::string* heure = nullptr);
// A warning of erreur.log's own writer, whose line (of `date` and `heure`)
// it put in the log itself: listed and shown as Avis does, not written again.
void Avis_Journalise(const std::string& texte, const std::string& date, const std::string& heure);
// A warning raised on a thread other than the windows' one (a serial port's
// watcher): the notice list, its window and erreur.log's writer belong to the
// windows' thread, so it is handed to the controller (MSG_AVIS_AUTRE_FIL),
// which tells it as Avis does.  Lost when there is no controller.
void Avis_Autre_Fil(const std::string& texte, const char* titre = nullptr);
constexpr UINT MSG_AVIS_AUTRE_FIL = WM_APP + 0x2A1;
// The controller's side of MSG_AVIS_AUTRE_FIL (its lParam).
void Avis_D_Un_Autre_Fil(LPARAM l);
inline void Avis(const std::string& texte, const char* titre = nullptr,
                 UINT icone = MB_ICONWARNING) {
    Avis(texte.c_str(), titre, icone);
}

// Held warnings: while one lives (the restore of the state file, the
// start-up's creations, a window's creation), a warning is written to
// erreur.log at once but shown only when the outermost one ends, that is once
// the step that raised it has run to its end.
class AvisDifferes {
public:
    AvisDifferes();
    ~AvisDifferes();
    AvisDifferes(const AvisDifferes&) = delete;
    AvisDifferes& operator=(const AvisDifferes&) = delete;
};

// A fatal error of the start-up: its cause is written to erreur.log (in the
// program's own folder while the application directory is not known yet),
// then shown in a box that holds the end of the program until it is answered,
// or until DELAI_AVIS_FATAL_MS have passed, when it closes itself: the
// program then ends (with CODE_SORTIE_FATALE, or the card's own codes), so
// that whatever supervises an unattended station can start it again.  The box
// runs on a thread of its own and the program's thread only waits for it: no
// timer, no acquisition tick and no window message of the program runs
// behind it, so nothing is done half-way while nobody answers.
void Avis_Fatal(const char* texte, const char* titre, UINT icone = MB_ICONSTOP);
constexpr DWORD DELAI_AVIS_FATAL_MS = 60000;
// How long a box closed by the program may take to go.
constexpr DWORD DELAI_FERMETURE_BOITE_FATALE_MS = 5000;
// The process's exit code after a fatal error (the card's: 1, or its
// driver's error code negated).
constexpr int CODE_SORTIE_FATALE = 2;
// For tests: the delay after which the box closes itself.
void Regle_Delai_Avis_Fatal(DWORD ms);

// An end nothing of the program handled (an exception no procedure caught,
// abort, an exception of the system): its cause goes to erreur.log as a
// fatal error's does (in the program's own folder while the application
// directory is not known), then the process ends at once with
// CODE_SORTIE_FATALE.  No box: nobody may be there to answer it, and a
// process held by a box would never be started again.
[[noreturn]] void Fin_Imprevue(const std::string& cause);

// The folder of the program itself (where erreur.log goes while the
// application directory is not known); "" when it cannot be had.
std::string Dossier_Programme();

// The warnings the notice window lists (for the window and the tests).
const ListeAvis& Avis_En_Cours();
// The operator read them: the list empties (erreur.log keeps them).
void Efface_Avis();

// Commands of the notice window.
constexpr int AVIS_MISE_A_JOUR = 900;  // the list changed: show it, in front
constexpr int AVIS_LU = IDOK;          // its button: the list is cleared and the window hides
