// Process entry: single instance, window classes, the controller window and
// the message loop.
#pragma once
#include <windows.h>

struct ClasseFenetre {
    const char* nom;
    WNDPROC procedure;
    int icone;
    int menu;  // 0: no class menu
};

// The 25 classes in the order they are registered.
extern const ClasseFenetre Table_Classes[25];
constexpr int NOMBRE_CLASSES = 25;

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
