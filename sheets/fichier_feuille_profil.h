// The sheet file on disk: keys read through the profile functions; the file
// written, whole or with keys changed, through the checked seam of whole-file
// writes, so that a write that fails leaves the sheet file as it was.
#pragma once
#include <windows.h>

#include <string>

#include "core/ecriture_entiere.h"
#include "core/profil_ini.h"
#include "sheets/fichier_feuille.h"

// Sets keys of the sheet file `chemin` ("KEY=value" in their sections); a
// failure goes to *echec.
EcrivainCleFeuille Ecrivain_Profil_Feuille(const std::string& chemin, EchecReecriture* echec);

// The wizard's save: takes the initial values when the sheet is relative to
// them and writes the file `chemin` whole.  False when it could not be
// written (what failed in *echec): the file on the disk is as it was.
bool Ecrit_Fichier_Feuille_Disque(SheetRecord& f, const AccesCapteurs& capteurs,
                                  const std::string& chemin, EchecReecriture* echec = nullptr);

// Text of the box of a change the sheet's file could not take: `message`
// (the sheet keeps what it had in use), then the failure.
std::string Texte_Rien_Change(MessageProgramme message, const EchecReecriture& echec);

// Text of the sheet-error box for a refused reading, in the operator's
// language: the first line, a blank line, what is wrong (file, key, value).
std::string Texte_Boite_Feuille(const LectureFeuille& lecture);

// What a sheet's reading has to tell: for a sheet of the start-up, told
// without waiting even when an operator's action loads them, so that the
// other sheets load meanwhile; for one the operator chose, a box of `type`
// that answers him.
void Dit_Lecture_Feuille(HWND proprietaire, VarianteLecture variante, const std::string& texte, UINT type);

// The sheet operations on slot Feuille_Courante of Table_Feuilles with the
// shared sensors: the reading of the start-up, open and copy commands (the
// caller has set chemin_fe and nom_fe; a refusal shows the sheet-error box
// owned by `proprietaire`, or at start-up a warning), and the wizard's save.
bool Lecture_Fichier_Feuille(HWND proprietaire, const char* chemin, VarianteLecture variante,
                             LectureFeuille* lecture = nullptr);
bool Ecriture_Fichier_Feuille(const char* chemin, EchecReecriture* echec = nullptr);
