// Process entry: single instance, window classes, the controller window and
// the message loop.
#pragma once
#include <windows.h>

// Controller window title, set by InitApplication.
extern char Titre_Controleur[64];

// Connects the Win32-free services (solver reports...) to the program's windows.
void Raccorde_Services();

int Tarvane_WinMain(HINSTANCE instance, HINSTANCE precedente, LPSTR ligne, int affichage);
int InitApplication(HINSTANCE instance);
int Active_Instance_Precedente();
HWND InitInstance(HINSTANCE instance, int affichage);
// Runs the thread's message loop until WM_QUIT; returns the quit code.
int Boucle_Messages();
