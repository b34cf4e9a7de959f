// The hidden controller window: start-up, clock, commands and quit.
#pragma once
#include <windows.h>
#include <cstdint>

// The clock step run every 250 ms (and by painting without the day test).
void Mise_A_Jour_Horloge(bool test_jour);

// Shift-click zone of the controller's client area (right and bottom outside).
constexpr RECT ZONE_SHIFT_CLIC = {490, 380, 520, 420};

// Size of the controller's picture "HLS_PRES".
constexpr int LARGEUR_IMAGE_CONTROLEUR = 722;
constexpr int HAUTEUR_IMAGE_CONTROLEUR = 515;

// Points where the recording and the sites plug into the controller.
// Reads the state file at the restore sequence (SauveParametres 1).
void Restauration_Fichier_Etat(HWND controleur);
// Writes the state file at the confirmed quit (SauveParametres 1).
void Sauvegarde_Fichier_Etat(HWND controleur);
// Closes the daily result file when one is open.
void Fermeture_Fichier_Resultat();
// The rail-selection dialog when a rail site has two rails or more (nothing
// until the alignment sites exist).
void Selection_Rail(HWND controleur);

// Runs "copie_config<n>.bat" of the application directory, hidden, without
// waiting; n outside 1..8 runs nothing.  Returns true when it was started.
bool Lance_Copie_Config(int rail);

// TTY_CHARGE_CAPTEURS_RINKA: the calibration-table objects of every RINKA
// sensor, loaded from the application directory.
void Charge_Capteurs_Rinka(HWND controleur);
