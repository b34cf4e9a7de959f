// Handles and texts shared by every window of the program.  A window-handle
// global is null while its window does not exist; views reach each other only
// through these.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

#include "core/liste_fenetres.h"

extern HINSTANCE hInstAppli;

// One global per window kind, one per row of core/liste_fenetres.h (hWndAvis
// is the notice window of the warnings nobody was asked about, core/avis.h).
#define GLOBALE_FENETRE(classe, procedure, handle, ...) extern HWND handle;
LISTE_FENETRES(GLOBALE_FENETRE)
#undef GLOBALE_FENETRE

// Application directory read from the registry at start-up.
extern char Repertoire_Application[128];
// The same as a text, whole up to its end or its field's (empty until read).
std::string Texte_Repertoire_Application();

// Network shown by the sensor-group view, 1..network count.
extern int Reseau_Courant;

// Build mode handed to the instrument library and shown in the version text.
constexpr const char* MODE_CONSTRUCTION = "R&D";

// 1 once the controller is created.
extern int32_t Fenetre_Principale_Creee;

// Check states of the rack and channel activation grid (index rack x 10 +
// channel), all 1 from the controller's creation on.
extern int32_t Rack_Coche[64];
extern int32_t Voie_Cochee[640];

// The tide result file opened by the controller's tide commands: null while
// none is open, INVALID_HANDLE_VALUE when the last open failed.  The tide
// processing window reads it to tell the operator.
extern HANDLE Fichier_Resultat_Maree;
