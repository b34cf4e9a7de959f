// The synoptic's side of the alarm list: the drain/fill systems' sources
// (hydraulics/alarmes_vidange.*), registered in the program's table, with
// the level selectors read from the synoptic and the pump commands sent; and
// where the synoptic hands over to the evaluation (alarms/alarmes_appli.*):
// at its creation, on CV_EVALUE_ALARMES and at its drain/fill timer.
#pragma once
#include <windows.h>

#include <cstdint>

#include "hydraulics/synoptique.h"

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

// The synoptic's creation: the automatic pumps are released, the drain/fill
// part not asked for.
void Cree_Alarmes_Synoptique();
// CV_EVALUE_ALARMES: the evaluation, synchronous.
void Evalue_Alarmes_Synoptique(HWND synoptique);
// The drain/fill timer: the next evaluation takes the level selectors into
// account.
void Demande_Alarmes_VR_Synoptique();
