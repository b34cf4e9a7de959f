#include "core/globals.h"

HINSTANCE hInstAppli = nullptr;

HWND hWndTTY = nullptr;
HWND hWndGroupeVisu = nullptr;
HWND hWndControleVisu = nullptr;
HWND hWndRackVisu = nullptr;
HWND hWndVEKMUZVisu = nullptr;
HWND hWndTopVisu = nullptr;
HWND hWndMonoVisu = nullptr;
HWND hWndAlarme = nullptr;
HWND hWndAvertissement = nullptr;
HWND hWndNORVA = nullptr;
HWND hWndDEBUGNORVA = nullptr;
HWND hWndCIRCULANT = nullptr;
HWND hWndARVEL = nullptr;
HWND hWndCONFIG = nullptr;
HWND hWndDEBUGARVEL = nullptr;
HWND hWndTYPETRAITEMENT = nullptr;
HWND hWndPointMesureVisu = nullptr;
HWND hWndOPENGL = nullptr;
HWND hWndFeuilleTraitement = nullptr;
HWND hWndChoixTraitementVisu = nullptr;
HWND hWndOptionGraphique = nullptr;
HWND hWndSelectionRef = nullptr;
HWND hWndMORTANVisu = nullptr;
HWND hWndVARDELLEVisu = nullptr;
HWND hWndQUELMDebug = nullptr;
HWND hWndAvis = nullptr;

char Repertoire_Application[128] = "";
int Reseau_Courant = 1;

int32_t Fenetre_Principale_Creee = 0;
int32_t Rack_Coche[64];
int32_t Voie_Cochee[640];
HANDLE Fichier_Resultat_Maree = nullptr;
