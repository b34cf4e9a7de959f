// Sheet commands of the controller: the processing objects of the current
// sheet (TTY_CREE_OBJETS_3D), the reset of the current sheet
// (TTY_RAZ_FEUILLE) and the daily sheet results file kept at each record
// (TTY_ENREGISTRE_FEUILLES).  The sheet records are the controller's: it
// allocates them at its creation.
#pragma once
#include <windows.h>

#include <string>

// Allocates the ten sheet slots and the channel filters; false when memory
// runs out.
bool Alloue_Feuilles_Controleur();

// Runs the sheet command `id` for the controller window; false for an id that
// is not a sheet command.
bool Commande_Feuilles(HWND controleur, int id, LPARAM l);

// Names of the day's sheet results file for the sheet named `suffixe`: the
// full path beside the daily result file and the short name.
struct NomsFichierJour {
    std::string chemin;
    std::string court;
};
NomsFichierJour Noms_Fichier_Jour(const char* suffixe);
