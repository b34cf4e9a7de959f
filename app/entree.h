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

// The single-instance guard of an application directory (the one the
// start-up settles on, Repertoire_Du_Registre): a named kernel object, taken
// before anything else.  False when another process holds it.
bool Prend_Garde_Instance(const std::string& repertoire);
// Its name: the directory as the system compares paths (whole, one
// separator, whatever its case), made fit for a kernel object's name.
std::string Nom_Garde_Instance(const std::string& repertoire);
// A second start: told in erreur.log of the directory, the running
// controller brought forward.
void Second_Demarrage();
// Its erreur.log line alone (the program's folder when no directory is known);
// the lines kept beside that log are left to the station that runs.
void Dit_Second_Demarrage();
// What the entry sets before anything else: the process's error mode (the
// system raises no box) and the handlers that write the cause of an
// unforeseen end to erreur.log and end the process with CODE_SORTIE_FATALE
// (an uncaught exception, abort, an exception of the system).
void Installe_Fins_Imprevues();
int InitApplication(HINSTANCE instance);
int Active_Instance_Precedente();
HWND InitInstance(HINSTANCE instance, int affichage);
// Runs the thread's message loop until WM_QUIT; returns the quit code.
int Boucle_Messages();
