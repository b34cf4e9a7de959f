// Pictures of windows for the eye: the tests save what an operator would see
// as BMP files when a variable names a folder, so a change of what is drawn
// can be looked at.
#pragma once
#include <windows.h>

#include <string>

// The folder named by the environment variable `variable`, or "" when it is
// not set (nothing is to be saved then).
std::string Dossier_Capture(const char* variable);

// Saves `fenetre` as a 24-bit BMP file at `chemin`: its client area as the
// window draws it, or (client_seul false) the whole window with its frame as
// it stands on the screen.  Returns false when the file could not be written.
bool Capture_Fenetre(HWND fenetre, const std::string& chemin, bool client_seul = true);
