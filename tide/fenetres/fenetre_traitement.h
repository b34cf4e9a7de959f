// The tide processing window: choice of the processing model, of how the
// tide correction of the recording is expressed, the tide simulation into a
// tide result file and the reset of the site's tide components.  It works
// through the controller's tide commands and the please-wait banner.
#pragma once
#include <windows.h>

// Commands of the window (WM_COMMAND ids).
constexpr int TYP_CHOIX_MODELE = 100;  // model button 100 + k, k = 1..
constexpr int TYP_CHOIX_MODELE_DERNIER = 164;
constexpr int TYP_NOM_FICHIER = 200;
constexpr int TYP_SIMULATION = 210;
constexpr int TYP_CALCUL_SIMULATION = 220;
constexpr int TYP_ELEVATION = 240;
constexpr int TYP_DEVIATION = 250;
constexpr int TYP_EFFET_INDIRECT = 260;
constexpr int TYP_EFFET_DIRECT = 270;
constexpr int TYP_DEUX_EFFETS = 280;
constexpr int TYP_INITIALISE_COMPOSANTES = 290;
constexpr int TYP_AFFICHE_SAUVEGARDE = 300;
constexpr int TYP_MASQUE_SAUVEGARDE = 310;

// Texts of the refusals of the simulation run that the language tables lack.
extern const char* const MESSAGE_SANS_MODELE_MAREE;
extern const char* const MESSAGE_BASE_DONNEES_MAREE;

// Handles of the window's controls (null while not created), for the tests.
HWND Bouton_Modele(int k);
HWND Controle_Sauvegarde_Maree(int id);  // 240, 250, 260, 270, 210, 290; 0: the group box
