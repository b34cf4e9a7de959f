// Modal dialogs from the program's own templates, as every window opens them.
#pragma once
#include <windows.h>

#include <string>

#include "core/messages.h"
#include "core/porte.h"

// The module the program's resources are in.
HMODULE Module_Programme();
// Closes the alarm window and holds its creation back while the operator
// answers a dialog, a menu or a field (Affichage_Alarme_Autorise back to 1
// gives it back).
void Ecarte_Alarme();
// Template of a dialog in the current language (English for the languages
// that have none of their own, then French); null when absent.
LPCDLGTEMPLATEA Modele_Dialogue(const char* nom);
// Runs a dialog modally as the views do: the alarm window removed and its
// creation held back while the dialog is open.  -1, and nothing done, when
// the program has no such dialog; DIALOGUE_NON_OUVERT, and nothing done, when
// no operator asked for it (core/porte.h): the caller takes the path written
// beside its call.
INT_PTR Ouvre_Dialogue_Vue(HWND vue, const char* nom, DLGPROC procedure, LPARAM parametre = 0,
                           OuverturePorte ouverture = OuverturePorte::Operateur);

// An entry the operator typed in a dialog, refused: the box that names the
// fields (`cles`, blank-separated, as the files and the dialog name them)
// whose former values are kept.  It answers his own typing: a box he closes,
// the dialog staying open behind it.
void Saisie_Refusee(HWND dialogue, const std::string& cles, MessageProgramme message = MSG_SAISIE_REFUSEE);

// The fields refused in one entry, gathered as they are read and named in one
// box (Saisie_Refusee); the first of them given with its control gets the
// focus, its text selected, so that the operator types it again.
class SaisiesRefusees {
public:
    explicit SaisiesRefusees(HWND dialogue) : dialogue_(dialogue) {}
    void Ajoute(const std::string& nom, HWND champ = nullptr);
    bool Vide() const { return noms_.empty(); }
    // True, and told, when a field was refused.
    bool Dit(MessageProgramme message = MSG_SAISIE_REFUSEE);

private:
    HWND dialogue_;
    std::string noms_;
    HWND premier_ = nullptr;
};

// The whole text of a control (an edit box), however long; empty for none.
std::string Texte_Controle(HWND controle);
