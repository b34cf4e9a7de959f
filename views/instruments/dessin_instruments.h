// Drawing shared by the instrument views: colours, the named bitmaps of the
// resources, the etched frame, and the boxes, captions and values in the
// views' text styles.
#pragma once
#include <windows.h>

#include "platform/instrio32_records.h"
#include "views/instruments/regles_rack.h"

namespace instruments {

constexpr COLORREF JAUNE_PALE = RGB(255, 255, 187);
constexpr COLORREF GRIS_CLAIR = RGB(192, 192, 192);
constexpr COLORREF GRIS_FONCE = RGB(128, 128, 128);
constexpr COLORREF BLEU = RGB(0, 0, 255);
constexpr COLORREF ROUGE = RGB(255, 0, 0);
constexpr COLORREF NOIR = RGB(0, 0, 0);

// Bitmap resource `nom` of the program drawn unscaled with its top-left
// corner at (x, y); nothing when the program has no such picture.
void Dessine_Bitmap(HDC dc, const char* nom, int x, int y);
// Test hook: every picture the instrument views draw is reported (resource
// name and point).
using TraceBitmapInstruments = void (*)(const char* nom, int x, int y);
extern TraceBitmapInstruments Trace_Bitmap_Instruments;
// Etched edge around the client area inset by 10.
void Bord_Grave(HWND fenetre, HDC dc);
// Box with the library's bevel (style 5, 6 or 10, sides 15).
void Boite(HDC dc, int g, int h, int d, int b, COLORREF fond, int style = 10);
// Caption in relief in a Times New Roman (2, 14, 6, 550) style unless given.
void Legende(HDC dc, int g, int h, int d, int b, const char* texte, COLORREF fond, COLORREF couleur,
             int hauteur = 14, int largeur = 6, int graisse = 550,
             const char* police = "Times New Roman");
// Value with 3 decimals in a box of style 10, 15 on the window.
void Valeur(HWND fenetre, double v, int g, int h, int d, int b, COLORREF fond, COLORREF couleur);
// A cell in one of the rack view's looks (ASPECT_NON_DESSINE draws nothing).
void Cellule(HWND fenetre, AspectCellule aspect, double v, int g, int h, int d, int b);
// Invalidates a rectangle with erasing.
void Invalide(HWND fenetre, int g, int h, int d, int b);

// --- The rack chooser of the rack and valve-module views ---------------------
// Racks of the installation read at start-up (none before it is read).
int Nb_Racks_Config();
// Record of rack `rack`; rack 0 (empty field) is the all-zero entry, a number
// out of the table has none.
RackRecord* Rack_Numero(int rack);
// The vertical bar whose left edge is `gauche` + 10 and the number field at
// `gauche` (notifying `id`) of a view; the installation is read into `config`
// and rack 1 is shown.
void Cree_Choix_Rack(HWND fenetre, int gauche, int id, InstallConfig& config, HWND& barre,
                     HWND& edition);
// The field notifies every rewrite: a number already there is left alone,
// or the correction of a typed number would never end.
void Ecrit_Numero_Rack(HWND edition, int rack);
// A move of the bar: `rack` becomes the rack it asks for before the field is
// rewritten (the rewrite notifies the view, which must find it already
// chosen); `lire` tells whether the rack is to be read.  Returns the rack the
// bar asked for.
int Defile_Choix_Rack(HWND barre, HWND edition, WPARAM w, int& rack, bool& lire);
// The number typed in the field becomes `rack`, the field corrected when the
// number was not one of a rack.
void Tape_Choix_Rack(HWND edition, int& rack);
// The light of a valve module in state `etat` (1 closed, 2 open, 4 moving;
// inactive or not decoded, black).
const char* Nom_Feu(int etat);
// Each valve module of the rack whose state changed is written to the rack
// and, for the first eight, its light at height `haut` is redrawn at once.
void Applique_Etats_Modules(HWND fenetre, int rack, RackRecord* r, int nb_modules, int haut);

}  // namespace instruments
