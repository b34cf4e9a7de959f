// File choosers: the platform's classic open and save dialogs, and the names
// the program keeps from the chosen path.  The name of a choice is always the
// part after its last backslash; a path that does not fit the program's
// fields is refused with "File open failed.".  Without an operator
// (core/porte.h) no chooser opens: each returns as when the operator cancels,
// and nothing the program keeps changes.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>

#include "core/chemins.h"
#include "recording/choix_fichier_noms.h"

// Size of the path and name buffers the sheet and measure choosers fill.
constexpr int TAILLE_CHEMIN_CHOIX = TAILLE_CHEMIN;

// Processing path derived by the result-file chooser (nothing reads it yet;
// the parameter record has no field for it).
extern char Chemin_Fichier_TrT[TAILLE_CHEMIN];

// The two choosers of a dated file refuse, with the save choosers' box, a
// choice that is one of the program's own files or whose dated path, on
// this day or another, would be (recording/fichiers_programme.h), but for
// the file each names itself.
// Result file of the recording settings: Chemin&NomFichier (dated),
// NomFichier, NomFichier_Seul and Chemin_Fichier_TrT.  Non-zero on success.
int Choix_Fichier_Resultat(HWND proprietaire, HWND inutilise);
// The same choice, its names given to the caller and nothing of the program
// changed (a settings dialog that takes them only at its "Fin").  False on a
// cancel or a refusal.
bool Choix_Noms_Resultat(HWND proprietaire, NomsChoixResultat& noms);
// Site result file: Chemin_Fichier_Site (dated) and Nom_Fichier_Site; returns
// the open handle of the chosen (undated) path, which the caller closes, or 0.
// A file created for it goes again when the handle is closed.
HANDLE Choix_Fichier_Reglage(HWND proprietaire, HWND inutilise);
// 0 on success, -1 on cancel or failure; chemin and nom hold
// TAILLE_CHEMIN_CHOIX characters.  The two save choosers refuse one of the
// program's own files (recording/fichiers_programme.h) with a box that names
// it (an open sheet's file, which the sheet chooser would replace, with the
// advice to close that sheet first); the sheet chooser, whose file is
// written anew, takes an existing file only once the operator has said to
// replace it.
int Choix_Fichier_Feuille(HWND proprietaire, int inutilise, char* chemin, char* nom);
int Choix_Fichier_Texte(HWND proprietaire, int inutilise, char* chemin);
int Ouvre_Fichier_Feuille(HWND proprietaire, int inutilise, char* chemin, char* nom);
int Ouvre_Fichier_Mesure(HWND proprietaire, int inutilise, char* chemin, char* nom);
// The tide simulation's result-file chooser (tide/fenetres) asks the same of
// its choice before anything touches it: `chemin_date` is the tide result
// path it makes of the choice, "<stem>_DD_MM_YYYY_TM_<kind>.TXT", whose
// date and kind the simulation dialog may still change.  False, the
// operator told by the other dated choosers' box, when the choice, or that
// path on any day and for any kind, is one of the program's files, but for
// the tide result files, which that chooser names itself.
bool Choix_Maree_Admis(HWND proprietaire, const std::string& choisi, const std::string& chemin_date);
// The box of a chosen path the program cannot take ("File open failed.").
void Echec_Ouverture(HWND proprietaire);
// Proves `chemin` can be written without leaving a new file behind; a file
// that was there before is kept as it is.
bool Essai_Ecriture(const std::string& chemin);
// Message of a failed dialog (code of CommDlgExtendedError; 0 shows nothing).
void Erreur_Choix_Fichier(unsigned code, HWND proprietaire);
// String-table entry of a dialog error code (1..27, 29 for the others).
int Entree_Erreur_Choix(unsigned code);

// Tests answer in place of the operator: the hook receives the dialog's
// settings (a save dialog when `sauvegarde`), writes the chosen path into
// lpstrFile and returns true, or returns false with the dialog error code in
// *erreur (0 for a cancel).
using ChoixFichierHook = std::function<bool(OPENFILENAMEA& ofn, bool sauvegarde, DWORD* erreur)>;
void Installe_Hook_Choix_Fichier(ChoixFichierHook hook);
void Retire_Hook_Choix_Fichier();
