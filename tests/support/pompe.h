// The message pump of the window tests.
#pragma once
#include <windows.h>

// Runs every message waiting on this thread, translated and dispatched.  With
// `ms`, runs them again and again for that long by the system clock, so the
// program's own timers fire meanwhile.  A WM_QUIT is taken off, not run; true
// when there was one.
bool Pompe_Messages(DWORD ms = 0);
