// Language choice, controller menu per language, and the text catalogue: four
// tables of 100 slots of 256 bytes (Windows-1252) read by every window.
// Slot n of table k is Dk.n, e.g. D3[70].
#pragma once
#include <windows.h>
#include <cstdint>

#include "core/langue_decoupe.h"  // NB_SLOTS_TABLE, TAILLE_SLOT

extern char D1[NB_SLOTS_TABLE][TAILLE_SLOT];
extern char D2[NB_SLOTS_TABLE][TAILLE_SLOT];
extern char D3[NB_SLOTS_TABLE][TAILLE_SLOT];
extern char D4[NB_SLOTS_TABLE][TAILLE_SLOT];

// 1036 French, 2057 English (UK), 1031 German, 2058 Spanish (Mexico); 0 before a choice.
extern WORD Langue_Courante;
// Language code given to the instrument library: 0 French, 1 English, 2 German, 4 Spanish.
extern int32_t Code_Langue;

// Controller commands of the language menu items.
constexpr int TTY_LANGUE_ESPAGNOL = 288;
constexpr int TTY_LANGUE_FRANCAIS = 289;
constexpr int TTY_LANGUE_ANGLAIS = 290;
constexpr int TTY_LANGUE_ALLEMAND = 292;

// Resource language identifiers of the four languages of the program.
constexpr WORD LANGUE_FRANCAIS = 1036;   // LANG_FRENCH, SUBLANG_FRENCH
constexpr WORD LANGUE_ANGLAIS = 2057;    // LANG_ENGLISH, SUBLANG_ENGLISH_UK
constexpr WORD LANGUE_ALLEMAND = 1031;   // LANG_GERMAN, SUBLANG_GERMAN
constexpr WORD LANGUE_ESPAGNOL = 2058;   // LANG_SPANISH, SUBLANG_SPANISH_MEXICAN

// Menu-loading request handed to Enum_Menu_Langue through its LONG_PTR.
struct RequeteMenuLangue {
    HWND fenetre;
    WORD langue;
    bool charge;  // set by the callback once the menu is on the window
};

// Callback of the enumeration of the languages of menu 300.
BOOL CALLBACK Enum_Menu_Langue(HMODULE module, LPCSTR type, LPCSTR nom, WORD langue, LONG_PTR requete);

// Loads menu 300 of `langue` onto `fenetre` (message box when absent).
void Charge_Menu_Langue(HWND fenetre, WORD langue);
// True when `module` has resource `nom` of `type` in exactly `langue` (the
// lookup by language alone may fall back to another language).
bool Existe_En_Langue(HMODULE module, LPCSTR type, LPCSTR nom, WORD langue);
// Fills table k (1..4) from resource "ChargeDataDivers<k>" of Langue_Courante.
void Remplit_Table_Textes(int k);
// Language selection at the controller's creation, from ParamBlock.langue.
void Choix_Langue_Creation(HWND controleur);
// The four language commands of the controller; returns false for another id.
bool Commande_Langue(HWND controleur, int id);
