// Where the synoptic hands over to the alarm evaluation
// (hydraulics/alarmes/alarmes_appli.*): at its creation, on
// CV_EVALUE_ALARMES and at its drain/fill timer.
#pragma once
#include <windows.h>

// The synoptic's creation: the automatic pumps are released.
void Cree_Alarmes_Synoptique();
// CV_EVALUE_ALARMES: the evaluation, synchronous.
void Evalue_Alarmes_Synoptique(HWND synoptique);
// The drain/fill timer: the next evaluation takes the level selectors into
// account.
void Demande_Alarmes_VR_Synoptique();
