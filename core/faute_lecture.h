// What a reader found wrong in a file, as data rather than prose: the
// message slot that says it, and the pieces the slot's text names.  The
// readers stay Win32-free and language-free; the window side composes the
// text in the operator's language (Texte_Faute, core/messages.h).
#pragma once
#include <string>
#include <vector>

#include "core/messages.h"

struct FauteLecture {
    MessageProgramme message = MSG_MEMOIRE_INSUFFISANTE;
    bool presente = false;  // false: nothing was found wrong
    std::string objet;      // what the file describes (a site), when named
    std::string fichier;    // the file, when the text names it
    long ligne = 0;         // line of the fault, from 1 (0: none)
    std::string cle;        // key(s) at fault
    std::string texte;      // the value or field at fault
    long long nombre = 0;   // a count, a bound or a position
    long long attendu = 0;  // what was expected, when the text says it

    explicit operator bool() const { return presente; }
};

// A fault of `message`; the other fields are set by the reader as it knows them.
inline FauteLecture Faute(MessageProgramme message) {
    FauteLecture f;
    f.message = message;
    f.presente = true;
    return f;
}

// The keys of `fichier` at fault, blank-separated in {cle}; no fault when
// there are none.
FauteLecture Faute_Cles(MessageProgramme message, const std::string& fichier,
                        const std::vector<std::string>& cles);

// Whether a file of the installation can be read, and why not.
enum class AccesFichier {
    Lisible,
    Absent,        // no such file (nor folder on its way)
    Dossier,       // a folder of that name
    Peripherique,  // a device's name (CON, NUL, COM1...): no file to read
    Impossible,    // there, but it does not open (a path too long, the
                   // rights, another program holding it)
};
// The fault of a file that cannot be read, in the slot of its cause, naming
// the file; no fault when it is readable.
FauteLecture Faute_Acces(AccesFichier acces, const std::string& fichier);

// The text of `f` from `modele`, the text of its slot: {objet}, {fichier}, {ligne}, {cle},
// {texte}, {nombre} and {attendu} are replaced by the fields; anything else
// stays as it stands.
std::string Compose_Faute(const char* modele, const FauteLecture& f);
