#include "hydraulics/alarmes_synoptique.h"

// The alarm evaluation is not built yet: the synoptic's alarm tick and
// CV_EVALUE_ALARMES land here and change nothing.
void Evalue_Alarmes_Synoptique(HWND) {}
