#include "hydraulics/alarmes_synoptique.h"

#include "core/globals.h"
#include "core/param.h"
#include "hydraulics/alarmes/alarmes_appli.h"
#include "core/records.h"

void Cree_Alarmes_Synoptique() { Reinitialise_Alarmes_Synoptique(); }

void Evalue_Alarmes_Synoptique(HWND) { Evalue_Alarmes(); }

void Demande_Alarmes_VR_Synoptique() {
    if (pParam && pParam->CircuitCirculant == 0 && Instrio_Pret == 1) Demande_Evaluation_VR = 1;
}
