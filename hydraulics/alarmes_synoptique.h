// Where the synoptic hands over to the alarm evaluation: CV_EVALUE_ALARMES
// and the synoptic's alarm timer call Evalue_Alarmes_Synoptique.  The
// evaluation itself (alarm codes, "erreur.log", automatic drain/fill pumps,
// alarm window) is built apart; until then this entry does nothing.
#pragma once
#include <windows.h>

void Evalue_Alarmes_Synoptique(HWND synoptique);
