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
inline void Avis(const std::string& texte, const char* titre = nullptr,
                 UINT icone = MB_ICONWARNING) {
    Avis(texte.c_str(), titre, icone);
}

// The warnings the notice window lists (for the window and the tests).
const ListeAvis& Avis_En_Cours();
// The operator read them: the list empties (erreur.log keeps them).
void Efface_Avis();

// Commands of the notice window.
constexpr int AVIS_MISE_A_JOUR = 900;  // the list changed: show it, in front
constexpr int AVIS_LU = IDOK;          // its button: the list is cleared and the window hides
