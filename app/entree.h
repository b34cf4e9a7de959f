// Process entry: single instance, window classes, the controller window and
// the message loop.
#pragma once
#include <windows.h>

#include <string>

// Controller window title, set by InitApplication.
extern char Titre_Controleur[64];

// Connects the Win32-free services (solver reports...) to the program's windows.
void Raccorde_Services();

int Tarvane_WinMain(HINSTANCE instance, HINSTANCE precedente, LPSTR ligne, int affichage);

// The single-instance guard of an application directory: a named kernel
// object, taken before anything else.  False when another process holds it.
bool Prend_Garde_Instance(const std::string& repertoire);
// Its name, the directory made fit for one.
std::string Nom_Garde_Instance(const std::string& repertoire);
// A second start: told in erreur.log of the directory, the running
// controller brought forward.
void Second_Demarrage();
int InitApplication(HINSTANCE instance);
int Active_Instance_Precedente();
HWND InitInstance(HINSTANCE instance, int affichage);
// Runs the thread's message loop until WM_QUIT; returns the quit code.
int Boucle_Messages();
