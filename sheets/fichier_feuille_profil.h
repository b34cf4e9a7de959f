// The sheet file on disk: keys read and rewritten through the profile
// functions, the whole file written through the traced writes.
#pragma once
#include <windows.h>

#include <string>

#include "core/profil_ini.h"
#include "sheets/fichier_feuille.h"

// Rewrites one key of the sheet file `chemin` ("KEY=value" in its section).
EcrivainCleFeuille Ecrivain_Profil_Feuille(const std::string& chemin);

// The wizard's save: creates the file `chemin` anew (read and write, shared
// for reading), takes the
// initial values when the sheet is relative to them and writes every line
// through the traced writes.  False when the file cannot be created.
bool Ecrit_Fichier_Feuille_Disque(SheetRecord& f, const AccesCapteurs& capteurs,
                                  const std::string& chemin);

// Text of the sheet-error box for a refused reading, in the operator's
// language: the first line, a blank line, what is wrong (file, key, value).
std::string Texte_Boite_Feuille(const LectureFeuille& lecture);

// The sheet operations on slot Feuille_Courante of Table_Feuilles with the
// shared sensors: the reading of the start-up, open and copy commands (the
// caller has set chemin_fe and nom_fe; a refusal shows the sheet-error box
// owned by `proprietaire`, or at start-up a warning), and the wizard's save.
bool Lecture_Fichier_Feuille(HWND proprietaire, const char* chemin, VarianteLecture variante,
                             LectureFeuille* lecture = nullptr);
bool Ecriture_Fichier_Feuille(const char* chemin);
