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
// The rail-selection dialog when a rail site has two rails or more: opened
// without holding anything; its "Valider" sets Rail_Selectionne, Type_Laser
// and Correction_Geoide and arms the controller's TIMER_SUITE_RAIL, which
// starts the rail site.  False when it could not be opened.
bool Selection_Rail(HWND controleur);

// How long the rail site's start lets a line's configuration batch file run.
constexpr DWORD DELAI_COPIE_CONFIG_MS = 60000;

// "copie_config<n>.bat" of the application directory, run by its full path,
// hidden, in a job of its own; n outside 1..8 runs nothing.  A missing file,
// a failed start, the time-out (the batch then stopped with what it started)
// and an exit code other than 0 are written to the error log.
struct CopieConfig {
    HANDLE processus = nullptr;
    HANDLE travail = nullptr;
    char chemin[MAX_PATH] = "";
    ULONGLONG fin = 0;  // GetTickCount64 at which it is stopped
    DWORD delai_ms = 0;
};
enum class EtatCopie { EnCours, Reussie, Echouee };
// Starts the batch of line `rail`; false when nothing runs (no line, no file,
// no start), told as above.
bool Demarre_Copie_Config(int rail, DWORD delai_ms, CopieConfig& copie);
// Waits at most `attente_ms` (0: only looks) for the batch started; once it
// has ended or been stopped, its handles are closed and the outcome given.
EtatCopie Suit_Copie_Config(CopieConfig& copie, DWORD attente_ms);
// Both in one: runs the batch and waits for it, at most `delai_ms`.  True
// when the batch ran to its end with code 0.
bool Lance_Copie_Config(int rail, DWORD delai_ms = DELAI_COPIE_CONFIG_MS);

// TTY_CHARGE_CAPTEURS_RINKA: the calibration-table objects of every RINKA
// sensor, loaded from the application directory.
void Charge_Capteurs_Rinka(HWND controleur);
