/*
 * Defines the shared globals: one null window handle per row of the window list, the application
 * directory, the activation grid's check states and the tide file handle, null until opened.
 */
#include "core/globals.h"

#include <cstring>

HINSTANCE hInstAppli = nullptr;

#define GLOBALE_FENETRE(classe, procedure, handle, ...) HWND handle = nullptr;
LISTE_FENETRES(GLOBALE_FENETRE)
#undef GLOBALE_FENETRE

char Repertoire_Application[128] = "";

std::string Texte_Repertoire_Application() {
    return std::string(Repertoire_Application, strnlen(Repertoire_Application, sizeof Repertoire_Application));
}
int Reseau_Courant = 1;

int32_t Fenetre_Principale_Creee = 0;
int32_t Rack_Coche[64];
int32_t Voie_Cochee[640];
HANDLE Fichier_Resultat_Maree = nullptr;
