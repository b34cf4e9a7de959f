// The rack and channel activation grid (class CONFIGWndClass): what opens it.
#pragma once
#include <windows.h>

// Creates the grid, or brings the open one back (restored when minimised,
// else moved to 100, 200 on top).  The hydraulic synoptic's click zone calls it.
void Ouvre_Grille_Activation();
