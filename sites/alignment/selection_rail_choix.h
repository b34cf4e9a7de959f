// The choices of the rail-selection dialog shown at start-up, apart from any
// window: which delay lines can be chosen, which one shows chosen at opening,
// what "Valider" keeps, and the channel-file entry of the WPS picked.
#pragma once
#include <string>

constexpr int NB_LIGNES_RETARD = 8;

// Whether delay line `ligne` (1..8) can be chosen with `nombre_rails` rails:
// with 1 to 8 rails only the lines up to that number; with any other count
// every line stays offered.
bool Ligne_Offerte(int nombre_rails, int ligne);

// The line shown chosen at opening (0: none) from the number of rails and the
// line chosen before.
int Ligne_Initiale(int nombre_rails, int rail_selectionne);

// The delay line after "Valider": the first chosen button in the order line 1
// to 8 (`choisies[0]` is line 1), else the line chosen before.
int Rail_Valide(const bool choisies[NB_LIGNES_RETARD], int rail_selectionne);

// 2 for "DISTO PRO 4A" chosen alone, 1 otherwise.
int Type_Laser_Valide(bool disto_pro, bool disto_pro_4a);

// Index of the first entry of `liste` (entries 0 to `nb_wps_liste`, bounded to
// the ten the list holds, each at most 32 bytes) equal to `texte`; -1 when
// none is.
int Entree_WPS(const std::string& texte, const char (*liste)[32], int nb_wps_liste);

// Whether choosing entry `entree` of the list rewrites the channel file.
// Entry 0 ("Default") and an empty name leave the installation's file as it
// is: neither names a sensor the instrument library could read.
bool Entree_WPS_Ecrite(int entree, const std::string& nom);

// Value of the channel-6 key for the WPS `nom`.
std::string Valeur_Voie_WPS(const std::string& nom);
