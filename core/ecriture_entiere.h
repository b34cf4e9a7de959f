// The one way the program rewrites a file whole (the state file, a sheet
// file, the keys written back to PARAM.INI, the site files and win_com.ini,
// the solver's input copy): the new content goes to a temporary file beside
// the old one, every write, the flush and the close are checked, and only
// then does it take the old file's place, in one step that reaches the disk,
// with the old file's attributes.  A file made read-only is not written.  On
// any failure the temporary file goes and the old file stays as it was (or
// stays absent); only a rewrite of INI keys that does not read back and whose
// undoing fails too leaves the new text, and says so (Ecrit_Cles_Ini).  The writes go through Ecriture_Fichier_Trace, so they
// are traced and the tests' full-disk stand-in (Simule_Disque_Plein) reaches
// them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/ini_modifie.h"

// What failed, as the system reported it.
struct EchecReecriture {
    bool echoue = false;
    DWORD code = 0;      // the system's error code
    std::string chemin;  // the file that was to be written
    // Keys ("SECTION/key") that the start-up's reader would not read back as
    // written: the file was not changed (ERROR_INVALID_DATA), unless
    // `nouveau_sur_disque`.
    std::string non_relues;
    // The new text did not read back and the old file could not be put back
    // (`code` is the system's word on that): the disk holds the new text.
    bool nouveau_sur_disque = false;
    // A file the start-up's reader cannot read (Texte_Ini_Lisible): nothing
    // was written into it.
    bool illisible = false;
    explicit operator bool() const { return echoue; }
};

// `contenu` becomes the whole of the file `chemin`.  `source` and `ligne`
// name the writer in the trace log.  A read-only file: ERROR_ACCESS_DENIED,
// nothing written.
EchecReecriture Ecrit_Fichier_Entier(const std::string& chemin, const std::string& contenu,
                                   const char* source, int ligne);

// The keys `cles` set in the INI file `chemin` (created when missing) as the
// platform's profile writer sets them (core/ini_modifie.h), the file then
// written whole.  A file that exists but cannot be read is not written, nor
// one whose text the start-up's reader cannot read (`illisible`): what the
// program could not read it leaves as it is.  Keys that already read back as
// they would be written change nothing: nothing is written (a file made
// read-only that holds them is no failure).
// Every key is read back through the reader the start-up uses
// (Lecteur_Profil): a text whose keys would not read back as written is not
// written, and a file that does not read them back once written is put back
// as it was (a file that was absent is removed); either is a failure naming
// the keys, and when the putting back fails too, a failure that says the
// disk holds the new text.
EchecReecriture Ecrit_Cles_Ini(const std::string& chemin, const std::vector<CleIni>& cles,
                             const char* source, int ligne);

// The whole of an existing file (64 MB at most): 0, or the system's code
// (ERROR_FILE_NOT_FOUND when there is none, ERROR_FILE_TOO_LARGE).
DWORD Lit_Tout(const std::string& chemin, std::string& texte);

// The failure in the operator's language: the file, what the system said,
// the keys that do not read back, and what the file on the disk holds.
std::string Texte_Echec_Ecriture(const EchecReecriture& echec);
