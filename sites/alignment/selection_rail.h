// The rail-selection dialog the controller opens at start-up when the
// installation serves two rails or more: delay line, laser model, earth
// curvature correction and the WPS on channel 6 of the instrument library.
#pragma once
#include <windows.h>

#include "sites/alignment/selection_rail_choix.h"

// Controls of the template "SELECTION_RAIL", delay lines 1 to 8 in order.
constexpr int IDC_RAIL_LIGNE[NB_LIGNES_RETARD] = {1081, 1079, 1078, 1080, 1082, 1083, 1084, 1085};
constexpr int IDC_RAIL_WPS = 1124;
constexpr int IDC_RAIL_DISTO_PRO = 1125;
constexpr int IDC_RAIL_DISTO_PRO_4A = 1126;
constexpr int IDC_RAIL_AVEC = 1127;
constexpr int IDC_RAIL_SANS = 1128;

// Reads and writes Nombres_Rails, Rail_Selectionne, Type_Laser,
// Correction_Geoide and the WPS list of pParam; the WPS choice goes to
// "win_com.ini" of Repertoire_Application at once.
INT_PTR CALLBACK SELECTION_RAILDlgProc(HWND, UINT, WPARAM, LPARAM);

// Opens the dialog over `controleur` from the template of the current
// language (English, then French, when it has none) and returns at once: the
// dialog stays open, waiting for the operator, while the program runs.
// "Valider" sets the fields, closes the dialog and calls `apres` (what needs
// the answer).  nullptr when the template is missing or the dialog cannot be
// made (`apres` is then not called); the dialog already open when one is.
HWND Ouvre_Selection_Rail(HWND controleur, void (*apres)() = nullptr);

// The dialog while it waits for its answer, else nullptr: the thread's
// message loop gives it its keys (Tab, Enter).
HWND Selection_Rail_Ouverte();

// Writes key "voie_6" of section "1" of `repertoire`\win_com.ini to
// `nom` + ";WPS2", leaving the other keys and sections as they are (the file
// written whole, or left as it was).  1 when written, else 0: the failure is
// noted in the error log and told by a box owned by `dialogue`, when given.
int Ecrit_Voie_WPS(const char* repertoire, const char* nom, HWND dialogue = nullptr);
