// Sheet commands of the controller: the processing objects of the current
// sheet (TTY_CREE_OBJETS_3D), the reset of the current sheet
// (TTY_RAZ_FEUILLE) and the sheets' results files kept at each record
// (TTY_ENREGISTRE_FEUILLES).  The sheet records are the controller's: it
// allocates them at its creation.
#pragma once
#include <windows.h>

// Allocates the ten sheet slots and the channel filters; false when memory
// runs out.
bool Alloue_Feuilles_Controleur();

// Runs the sheet command `id` for the controller window; false for an id that
// is not a sheet command.
bool Commande_Feuilles(HWND controleur, int id, LPARAM l);

