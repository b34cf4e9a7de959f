// What the four pages of the sheet wizard share: the slot they work on, their
// controls, opening a neighbour page, the controller's commands, the labels
// and frames they paint.
#pragma once
#include <windows.h>

#include <string>

#include "sheets/feuilles.h"
#include "views/common/dialogue.h"

// The record of slot Feuille_Courante; null when the slot does not exist.
SheetRecord* Feuille_Assistant();

// A child control with the dialog font.
HWND Controle_Assistant(HWND parent, const char* classe, const char* texte, DWORD style, int x,
                        int y, int l, int h, int id);
// Selected entry of a list (its text), or its edit text when none is.
std::string Choix_Liste(HWND liste);
// Sets the text of a drop-down list by selecting the entry that has it.
void Montre_Choix(HWND liste, const char* texte);
void Active(HWND controle, bool actif);

// Opens page 1 to 4 owned by the sheet window, unless its handle is set.
void Ouvre_Page_Assistant(int page);
// The controller's sheet command (TTY_RAZ_FEUILLE, TTY_CREE_OBJETS_3D); run
// here on the current slot when there is no controller.
void Commande_Controleur_Feuille(int id);
// "ANNULER" of every page: the slot is reset and the page closes.
void Annule_Assistant(HWND page);

// Drawing of the pages.
constexpr COLORREF GRIS_ASSISTANT = RGB(192, 192, 192);
void Cadre_Assistant(HDC dc, int g, int h, int d, int b, int bord);
void Libelle_Assistant(HDC dc, int g, int h, int d, int b, const char* texte, int hauteur = 15,
                       int largeur = 7, int graisse = 600);
void Bord_Grave(HDC dc, int g, int h, int d, int b);
