// The acquisition cycle of the controller: one tick of TIMER_ACQUISITION reads
// every active rack, converts it, accumulates while recording, watches for
// frozen values and tells the open views; re-planning after a change of the
// active racks; the zero-reference copy of the shown network.
#pragma once
#include <windows.h>
#include <cstdint>

#include "sensors/acquisition_plan.h"
#include "core/param.h"
#include "core/records.h"

// Per rack: cycles in a row with every raw value unchanged.
extern int32_t Compteur_Valeurs_Figees[TAILLE_TAB_RACKS];

// One acquisition cycle (WM_TIMER TIMER_ACQUISITION of the controller).
void Cycle_Acquisition(HWND controleur);

// Puts a plan into the parameter record and the tick counts, counters reset
// (start-up and re-planning share it).
void Applique_Plan(const PlanAcquisition& plan);

// TTY_REPLANIFIE_ACQUISITION: recounts the active racks, re-plans and
// restarts the acquisition timer.  A recording under way is stopped before and
// started again after through the group view, so its file is closed properly.
void Replanifie_Acquisition(HWND controleur);

// TTY_COPIE_HISTORIQUE: zero references of every network into the
// zero-reference store (the restore's copy of the state file).
void Copie_Historique();

// First rack not deactivated into ParamBlock.Indice_Premier_Rack_Actif (kept
// when every rack is deactivated).
void Premier_Rack_Actif(ParamBlock* p, InstallConfig* config, RackRecord* table[]);

// Where the controller stops and restarts a recording of its own accord.
// Returns true when a recording was stopped and should be started again.
bool Arret_Enregistrement_Controleur();
void Relance_Enregistrement_Controleur();

// Rows of the zero-reference store of each quantity of a sensor type, those
// the group view's statistics read; -1 when the type has no row for that
// quantity.
void Lignes_TopZero(int32_t type, int& ligne_1, int& ligne_2);

