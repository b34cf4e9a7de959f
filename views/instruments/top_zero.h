// Zero references ("Top Zéro") of the sensors of a network: the current zero
// of every quantity and the one before it, with their dates and times, and
// the four operations of the zero-reference view (set to the readings, set to
// 0, cancel the last change, validate), plus the restore of a network from the
// references the state file kept.
//
// Win32-free: the operations work on plain records.
#pragma once
#include "core/param.h"
#include "core/records.h"

// Networks and sensor slots the table holds (the configuration check refuses
// an installation beyond them); the operations leave any other network alone.
bool Reseau_Top_Zero_Valide(int n);
// Sensor slots 1..this of network n that the operations go through.
int Nb_Capteurs_Top_Zero(const NetworkRecord* r);

// Rows of the table holding the zeros of quantities 1 and 2 of a sensor type
// (-1: none).  One order for the operations, the group view's copy into the
// references and the restore, so a 2-D WPS keeps X and Y apart.
void Lignes_Top_Zero(int type, int& ligne_1, int& ligne_2);

// The network's zero gets the clock's date and time (the previous ones kept).
void Horodate_Top_Zero(TopZeroTable& t, ParamBlock& p, int n);
// Zero values of one sensor into its two references.
void Copie_References_Top_Zero(const TopZeroTable& t, NetworkRecord& r, int n, int s);

// "Top Zéro": the zeros become the current readings.
void Pose_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n);
// "Décalage = 0": the zeros become 0.
void Raz_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n);
// "Annuler Top Zéro": the previous zeros, date and time come back (one level).
void Annule_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n);
// "Fin": the current zeros also become the previous ones.
void Valide_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n);

// Start-up restore of network n from the references read back from the state
// file: the current and the previous zeros both take them, and the four date
// and time texts the stored ones, so a cancel right after start-up keeps the
// restored zeros.
void Restaure_Top_Zero(TopZeroTable& t, const NetworkRecord& r, int n, const char* date,
                       const char* heure);
