// Modal dialogs from the program's own templates, as every window opens them.
#pragma once
#include <windows.h>

#include <map>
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

// The longest text a box of the dialogs takes: a longer one (pasted) is
// refused whole, never cut to its start and then read as a number.
constexpr std::size_t LONGUEUR_MAX_BOITE = 63;

// The boxes of one dialog as they were shown: a box is the operator's entry
// only once its text is no longer the one shown, so that a dialog closed with
// nothing typed writes nothing back, whatever its boxes show (a value as its
// file keeps it, a text the file holds and the program refused, nothing for
// a key never given).  Kept in the dialog's own state.
class BoitesMontrees {
public:
    // Shows `texte` in the box `id` of `dialogue` and keeps it as the box's
    // untouched text.
    void Montre(HWND dialogue, int id, const std::string& texte);
    // Shows a value as its file keeps it: the shortest text that reads back
    // as the same number (Texte_Reel_Court, core/nombres.h), so that a box nobody touched gives
    // back the value in use, not one rounded to the digits it shows.
    void Montre_Nombre(HWND dialogue, int id, double x);
    // The box's text is no longer the one shown (a box never shown through
    // Montre counts as changed).
    bool Changee(HWND dialogue, int id) const;
    // The text shown last in the box `id` (empty for none).
    std::string Montree(int id) const;

private:
    std::map<int, std::string> textes_;
};

// The text of a box that a dialog reads: false when it is longer than a box
// takes (LONGUEUR_MAX_BOITE), which the caller refuses as any text that is no
// entry.
bool Texte_Boite(HWND dialogue, int id, std::string& texte);
// A number box read whole (Lit_Nombre_Saisi, core/nombres.h), never longer
// than a box takes: false, `x` untouched, otherwise.
bool Lit_Boite_Nombre(HWND dialogue, int id, double& x);
