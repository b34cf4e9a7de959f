// Site-file commands of the controller: the save step of each bridge site's
// daily result file and the close of both files at the stop of a recording.
#pragma once
#include <windows.h>

// Runs TTY_FICHIER_VARDELLE, TTY_FICHIER_MORTAN or TTY_FERME_FICHIERS_SITES
// for the controller window; false for any other id.
bool Commande_Sites(HWND controleur, int id, LPARAM l);
