// The program's entry point; everything it runs lives in the program library
// so that tests drive the same code.
#include "app/entree.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE precedente, LPSTR ligne, int affichage) {
    return Tarvane_WinMain(instance, precedente, ligne, affichage);
}
