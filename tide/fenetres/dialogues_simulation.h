// Dialogs of the tide processing window: the simulation period and kind
// (TRAITEMENT_SIMULE) and the tide result name (PARAM_REGLAGE_SAUVE), and the
// chooser of the tide result file.  Both dialogs edit the parameter record in
// place and put back on "Annuler" every field they may have changed; a
// "Valider" that is refused takes nothing.  The tide result names are kept in
// the state file: "Valider" writes there the names the operator changed, and
// only those.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/param.h"
#include "core/reglages.h"

// Control ids of the simulation dialog.
constexpr int IDC_SIMU_ANNEE_DEBUT = 1184, IDC_SIMU_MOIS_DEBUT = 1185, IDC_SIMU_JOUR_DEBUT = 1189,
              IDC_SIMU_HEURE_DEBUT = 1191;
constexpr int IDC_SIMU_DEF_ANNEE_DEBUT = 1176, IDC_SIMU_DEF_MOIS_DEBUT = 1179,
              IDC_SIMU_DEF_JOUR_DEBUT = 1181, IDC_SIMU_DEF_HEURE_DEBUT = 1182;
constexpr int IDC_SIMU_ANNEE_FIN = 1201, IDC_SIMU_MOIS_FIN = 1202, IDC_SIMU_JOUR_FIN = 1204,
              IDC_SIMU_HEURE_FIN = 1205;
constexpr int IDC_SIMU_DEF_ANNEE_FIN = 1193, IDC_SIMU_DEF_MOIS_FIN = 1195,
              IDC_SIMU_DEF_JOUR_FIN = 1197, IDC_SIMU_DEF_HEURE_FIN = 1199;
constexpr int IDC_SIMU_INCREMENT = 1207, IDC_SIMU_DEF_INCREMENT = 1206;
constexpr int IDC_SIMU_ELEVATION = 1073, IDC_SIMU_DEVIATION = 1074;
constexpr int IDC_SIMU_EFFET_DIRECT = 1075, IDC_SIMU_EFFET_INDIRECT = 1077;
constexpr int IDC_REPERTOIRE = 201, IDC_FICHIER = 202;

// Texts of the boxes of the simulation dialog that the language tables lack.
extern const char* const MESSAGE_ORDRE_JOUR;
extern const char* const MESSAGE_ORDRE_MOIS;
extern const char* const MESSAGE_ORDRE_ANNEE;
extern const char* const MESSAGE_INCREMENT;
extern const char* const MESSAGE_ANNEE_HORS_LIMITES;

INT_PTR CALLBACK TRAITEMENT_SIMULEDlgProc(HWND dialogue, UINT message, WPARAM w, LPARAM l);
INT_PTR CALLBACK PARAM_REGLAGE_SAUVE_MAREEDlgProc(HWND dialogue, UINT message, WPARAM w, LPARAM l);

// Runs the modal dialog `nom` of the current language (English, then French,
// when the language has none); -1 when there is no such template,
// DIALOGUE_NON_OUVERT (core/porte.h) when no operator asked for it.
INT_PTR Ouvre_Dialogue_Maree(HWND proprietaire, const char* nom, DLGPROC procedure);

// State-file settings that an operator changes (by their keys in the state
// file's [PARAMETRES]), as they were before his change.
class ReglagesEtat {
  public:
    explicit ReglagesEtat(std::vector<const char*> cles);
    // Their values before the change.
    void Prend(const ParamBlock& p);
    // Those whose value changed since Prend, written into the state file when
    // the station keeps its state (SauveParametres 1): only their keys, every
    // other line of the file as it was; a state file not there yet is
    // written whole.  Nothing changed, nothing written.  False when they
    // could not be written: the file is as it was, the operator is told by a
    // box over `proprietaire` and every value is put back as it was.
    bool Garde(HWND proprietaire, ParamBlock& p) const;
    void Remet(ParamBlock& p) const;

  private:
    std::vector<const char*> cles_;
    std::vector<std::string> textes_;
    std::vector<std::vector<unsigned char>> octets_;
};

// The state-file keys of the tide result names.
extern const std::vector<const char*> CLES_NOMS_MAREE;

// Save-as chooser of the tide result file ("*.txt").  On a confirmed choice
// sets Chemin&NomFichier_Traitement (folder with its final backslash),
// NomFichier_Traitement (name dated with the simulation start and suffixed
// with the simulation kind) and NomFichier_Traitement_Seul (undated name with
// ".TXT").  A choice that is one of the program's files, or whose tide
// result path would be one on any day and for any kind, is refused with the
// other dated choosers' box (Choix_Maree_Admis, recording/choix_fichier.h),
// the names and the disk as they were.  A file the chooser had to create to
// check the place is removed again; a file that was already there is left
// as it was.  Returns
// INVALID_HANDLE_VALUE on cancel or failure, and without an operator (nothing
// opens, the names stay), else null.
HANDLE Choix_Fichier_Maree(HWND proprietaire, HWND inutilise);

// Tests answer in place of the operator: the hook receives nothing and
// returns the chosen path, or false for a cancel.
using ChoixFichierMareeHook = std::function<bool(std::string& chemin)>;
void Installe_Hook_Choix_Fichier_Maree(ChoixFichierMareeHook hook);
void Retire_Hook_Choix_Fichier_Maree();
