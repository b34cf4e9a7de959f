// Conversion of the raw channels of a rack into physical values, the
// save-period sums, the valve-module states, the valve groups and the twenty
// RINKA values.  Works in place on the shared records (core/records.h).
//
// Win32-free.  The instance handle of the library is passed through for the
// callers' sake and not used; the calls that need the instrument library
// itself (rack write, WPS computation) go through the hooks below, which the
// program points at instrio32 at start-up; a rack write always passes the
// program's instance hInstrio.
#pragma once
#include <cstdint>

#include "core/records.h"

class TablesEtalonnage;
struct ParamBlock;

// --- Hooks to the instrument library --------------------------------------
using FonctionWPS = double (*)(double A, double B, int nombre, const double* table);
using FonctionEcritureRack = int (*)(void* instance, int rack, RackRecord* r);
// Without a WPS hook the WPS channels convert to 0.
void Installe_Calcul_WPS(FonctionWPS f);
// Without a write hook the valve-group command changes the records only.
void Installe_Ecriture_Rack(FonctionEcritureRack f);

// Channels in use on a rack: max(Nb_Voies_A, Nb_Voies_B), at most 9.
int Nb_Voies_Utilisees(const RackRecord& r);

// c0 + c1 x + ... + cd x^d with d the degree capped at 9; 0.0 for a degree of
// 0 or less.
double Polynome_Etalonnage(void* instance, int degre, double x, const double coefficients[10]);

// Converts every channel of rack 1..Nb_Racks by its type.
void Conversion_Voies_Rack(void* instance, int rack);
void Conversion_Voies_Rack(RackRecord& r);

// One sample into the save-period sums: every element of the channels in use
// (A and B), then NbPt + 1.
void Cumul_Voies_Rack(void* instance, int rack);
void Cumul_Voies_Rack(RackRecord& r);

// Two-bit states of the valve modules; 4 when both bits are 0.
void Decodage_Etats_Entrees(void* instance, int rack);
void Decodage_Etats_Entrees(RackRecord& r);

// Opens (action 1) or closes (action 0) the valves of group g of network n.
// Entries naming a rack outside the installation are skipped.  The racks are
// written with hInstrio whatever handle the caller passes first.
void Commande_Groupe_Vannes(void* appelant, int reseau, int groupe, int action, int ecrire);
// Adds the group's weighted valve states and its valve count.
void Etat_Groupe_Vannes(void* instance, int reseau, int groupe, int* Etat_total, int* Nombre_vanne);

// --- Circuit pressure --------------------------------------------------------
// Sensor slot 9 of network 1 carries the circuit pressure of a circulating
// installation, whatever network the views show.
constexpr int CAPTEUR_PRESSION_CIRCUIT = 9;
// After the acquisition has refreshed the sensors from their racks: the
// pressure counts as read once its sensor's rack has been read without error
// (ParamBlock.Pression_Circuit_Lue).
void Note_Lecture_Pression_Circuit(ParamBlock& p);
// The sensor's value once read, not a number before (a pressure of 0 until
// the first acquisition would be a leak).
double Pression_Circuit_Capteur(const ParamBlock& p);

// First rack 1..Nb_Racks not deactivated, or `actuel` when every rack is.
int Premier_Rack_Actif_Index(int actuel);

// RINKA: the twenty values of the type-70 sensors whose values come from
// `rack` (nothing unless channel 1 of that rack has type 70), and their
// accumulation into that rack's sums.
void Calcul_Voies_Type70(void* instance, int rack);
void Cumul_Voies_Type70(void* instance, int rack);
// The computation for one sensor from the raw values of rack r.
void Calcul_Capteur_Type70(const TablesEtalonnage& t, const RackRecord& r, double donnee[20]);

// Frozen-value watch: true when every raw value of the channels in use
// equals that of the previous cycle (a rack without channels is frozen).
bool Valeurs_Identiques(const RackRecord& r);
