// Tide commands of the controller: building and resetting the tide objects
// of the levelling sensors and of the site reference, and the tide result
// file written by the tide simulation.  The objects live in the records
// (SensorRecord.composante_x / composante_y under their reference handles;
// the reference pair in sensor slot 0 of network 1), where the sensor-group
// view reads them.
#pragma once
#include <windows.h>

#include <string>

#include "core/faute_lecture.h"

// Commands served here: TTY_CHARGE_MODELE_MAREE and the other tide ids of
// core/commandes_tty.h.

// Runs the tide command `id` for the controller window; false for an id that
// is not a tide command.
bool Commande_Maree(HWND controleur, int id, LPARAM l);

// The tide result file opened by TTY_OUVRE_FICHIER_MAREE is
// Fichier_Resultat_Maree (core/globals.h).
// Path of that file, as TTY_OUVRE_FICHIER_MAREE builds it from the settings.
std::string Chemin_Fichier_Resultat_Maree();

// What the last building of the tide objects did (for the tests).
struct BilanObjetsMaree;
const BilanObjetsMaree& Dernier_Bilan_Maree();

// Shows the please-wait banner while a tide component builds its cache file
// and removes it when the building ends; within a tide command the banner
// stays until the command has built all its objects.  The tide commands
// install it themselves; tests may call it directly.
void Crochet_Bandeau_Controleur(bool debut);

// Reports of the tide computation (Rapport_Erreur_Maree, pointed here at
// start-up): a report is written to "erreur.log" with its cause as the code
// when it first comes and, when it came again, with its count once it has
// stopped coming (core/fautes_repetees.h); the first report of each cause is
// also shown in the notice window.
void Rapport_Maree_Programme(int cause, const char* texte);
// The faults of the tide data files (Rapport_Faute_Maree, pointed here at
// start-up): written from the language tables, then shown and logged as above.
void Rapport_Faute_Maree_Programme(int cause, const FauteLecture& faute);
// Forgets which causes were shown and which reports were logged (for the
// tests).
void Oublie_Rapports_Maree_Montres();
