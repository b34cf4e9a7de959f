// The program's side of the alarm evaluation: the shared alarm list, the
// snapshot gathered from the records and the application of the result
// (list, per-rack stroke flags, rack lights, pump valves, "erreur.log" lines,
// alarm window).
#pragma once
#include <windows.h>

#include <cstdint>

#include "hydraulics/alarmes/alarmes.h"
#include "hydraulics/synoptique.h"

// Slots 1..39: the code of each active alarm, 0 otherwise; slot 0 is the
// alarm window's total.  Cleared by the controller at start-up.
extern int32_t ListeAlarmes[NB_SLOTS_ALARMES];
// The list as it stood at the last evaluation (slot 0: the window's total).
extern int32_t ListeAlarmes_Affichee[NB_SLOTS_ALARMES];
// Pump valve groups held open by the automatic switching; the drain/fill
// part of the evaluation, asked for by the synoptic's timer.  All three live
// as long as the synoptic: it resets them at its creation.
extern int32_t Pompe_VR1_Auto;
extern int32_t Pompe_VR2_Auto;
extern int32_t Demande_Evaluation_VR;

// Element numbers of the level selectors in the synoptic's element tables:
// a, b of system VR1 (network 1), c, d of system VR2 (network 4).
constexpr int ELEMENT_SELECTEUR_VR1_A = SELECTEURS_VR[0].entree[0];
constexpr int ELEMENT_SELECTEUR_VR1_B = SELECTEURS_VR[0].entree[1];
constexpr int ELEMENT_SELECTEUR_VR2_C = SELECTEURS_VR[1].entree[0];
constexpr int ELEMENT_SELECTEUR_VR2_D = SELECTEURS_VR[1].entree[1];

// The evaluation (command CV_EVALUE_ALARMES of the synoptic): synchronous;
// when it returns, ListeAlarmes and ParamBlock.Nombre_Alarmes are up to date.
void Evalue_Alarmes();

// True when a flag another subsystem raises (bridge sites, database, save
// error, rack states, active racks) changed since the last evaluation: the
// controller then evaluates at once instead of waiting for its period.  Each
// change is reported once.
bool Drapeaux_Alarmes_Changes();

// The synoptic's creation: pumps released, drain/fill part not asked for.
void Reinitialise_Alarmes_Synoptique();

// Snapshot of the records as the evaluation reads them (exposed for tests).
InstantaneAlarmes Instantane_Alarmes();
