/*
 * Defines the program's shared globals: the application instance, the window handles, the
 * application directory and the current network number. Each handle starts null and stays so until
 * code assigns it.
 */
#include "app/globals.h"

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

// Has room for 127 characters plus the terminating null, and starts empty.
char Repertoire_Application[128] = "";
int Reseau_Courant = 1;
