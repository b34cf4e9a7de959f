// The hidden window of the water-circulation cycle (CIRCULANTWndClass): it
// feeds the cycle (hydraulics/circulation.h) from one 500 ms timer with the
// group codes, the circuit pressure and the flags of the parameter record, and
// applies what the cycle returns: valve commands, the synoptic's rows and step
// band, the recording pseudo-clicks to the group view and the error-log line
// of a stuck valve.  Its client area is the panel of the fifteen steps, shown
// by the synoptic while the pointer rests on its step band.
#pragma once
#include <windows.h>

// Commands the window answers (WM_COMMAND, low word).
constexpr int CC_MINIMISE = 101;
constexpr int CC_VERS_TTY = 102;
constexpr int CC_VERS_GROUPE = 103;
// CC_DEPART_SEQUENCE 100 and CC_ARRET_VANNES 8000: hydraulics/commandes_cv.h.

// The window's one timer (the cycle counts its own step timers in its ticks).
constexpr UINT_PTR TIMER_DEMARRAGE_CIRCULANT = 10;
constexpr UINT PERIODE_CIRCULANT_MS = 500;

// Step the cycle waits on for a valve group that does not answer, -1 when
// none (the synoptic's band and the panel show it in red).
int Etape_Bloquee_Circulation();
