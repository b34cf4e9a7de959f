// The instrument library instrio32 as the program calls it: instance, racks,
// installation and network definitions, valve groups, blocking wait, string
// table, WPS computation and the drawing primitives shared by every view.
//
// Every entry point is a plain C name (extern "C", no decoration) with the
// __cdecl convention; on x64 there is only one convention, so __cdecl and
// __stdcall callers meet the same code.  Results the program does not read
// are still returned (0 on success, an error code otherwise) for the tests.
//
// The library's own test hooks (Sim_*, Instrio_Installe_Enregistreur) are at
// the end; the program never calls them.
#pragma once
#include <windows.h>
#include "platform/instrio32_records.h"

#if defined(INSTRIO32_CONSTRUCTION)
#define INSTRIO_API __declspec(dllexport)
#else
#define INSTRIO_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Instance handle of the library.  It is a small number, not a pointer; the
// rack calls also accept any window handle in its place.
typedef HANDLE HINSTRIO;

// --- Instance and installation -------------------------------------------
// language: 0 French, 1 English, 2 German, 4 Spanish.  directory: the
// application directory, where the installation description "INSTRIO32.INI"
// is looked for (built-in demonstration installation when absent).
INSTRIO_API HINSTRIO __cdecl KV_InitInstance(HWND controleur, int langue, const char* repertoire,
                                             const char* mode);
INSTRIO_API int __cdecl Lecture_Conf_Inst(HINSTRIO instance, InstallConfig* config);
INSTRIO_API int __cdecl Lecture_param(HWND fenetre, InstallConfig* config);
INSTRIO_API int __cdecl Lecture_Reseaux(HINSTRIO instance, int reseau, NetworkRecord* r);
INSTRIO_API int __cdecl Lecture_Rack_QOR(HINSTRIO instance, int rack, RackRecord* r);
INSTRIO_API int __cdecl Ecriture_Rack_QOR(HINSTRIO instance, int rack, RackRecord* r);
INSTRIO_API int __cdecl Ferme_Rack_QOR(HINSTRIO instance, HWND controleur);
// Sets *Etat_total to the sum over the valves of the group that could be read
// of 9, 12 or 15 for the states 1, 2, 3 (the state itself otherwise) and
// *Nombre_vanne to their count.
INSTRIO_API int __cdecl Lecture_Vanne(HINSTRIO instance, int reseau, int groupe, int* Etat_total,
                                      int* Nombre_vanne);

// --- Services ---------------------------------------------------------------
INSTRIO_API void __cdecl Attente_ms(int millisecondes);
// Text of string resource id of module.  The text lives in one of two buffers
// used in turn: the results of two successive calls stay valid together.
INSTRIO_API char* __cdecl Charge_Ressource_Chaine(HINSTANCE module, int id);
// Position from the two raw WPS inputs: table holds the coefficients of a
// polynomial in (A, B) by increasing total degree (1, A, B, A2, AB, B2, A3,
// ...), count of them (at most 36).
INSTRIO_API double __cdecl Calcul_WPS(double A, double B, int nombre, const double* table);

// --- Drawing ----------------------------------------------------------------
// bord: DrawEdge edge (5 raised, 6 etched, 10 sunken); cotes: DrawEdge sides
// (15 all four).  relief: depth of the text relief in pixels (2 everywhere).
INSTRIO_API void __cdecl Des_Rectangle_pl(HDC dc, RECT r, COLORREF fond, int bord, int cotes);
INSTRIO_API void __cdecl Des_Rectangle_pl_seul(HWND fenetre, RECT r, COLORREF fond);
INSTRIO_API void __cdecl Des_Texte_Relief_Pol(HDC dc, int gauche, int haut, int droite, int bas,
                                              const char* texte, COLORREF fond, COLORREF couleur,
                                              int relief, int hauteur, int largeur, int graisse,
                                              const char* police);
INSTRIO_API void __cdecl Des_Texte_Relief_Pol_Hwnd(HWND fenetre, int gauche, int haut, int droite,
                                                   int bas, const char* texte, COLORREF fond,
                                                   COLORREF couleur, int relief, int hauteur,
                                                   int largeur, int graisse, const char* police);
INSTRIO_API void __cdecl Affichage_Valeur_Pol(HWND fenetre, double valeur, int base, int decimales,
                                              RECT r, COLORREF fond, COLORREF couleur, int bord,
                                              int cotes, int relief, int hauteur, int largeur,
                                              int graisse, const char* police);
// The box colours come from where 'testee' lies against the range (rule of
// Saturation_Valeur): colours 1..4 are the backgrounds and 5..8 the texts of
// the classes saturated, centred, in range, near a limit.
INSTRIO_API void __cdecl Affichage_Valeur_Pol_Intervalle(
    HWND fenetre, double affichee, double testee, int base, int decimales, RECT r, int option,
    int bord, int cotes, int relief, int hauteur, int largeur, int graisse, double bas,
    double haut, double centre, double marge, COLORREF fond_sature, COLORREF fond_centre,
    COLORREF fond_normal, COLORREF fond_limite, COLORREF texte_sature, COLORREF texte_centre,
    COLORREF texte_normal, COLORREF texte_limite, const char* police);
INSTRIO_API void __cdecl Affichage_Valeur_STR_Pol(HWND fenetre, const char* texte, RECT r,
                                                  COLORREF fond, COLORREF couleur, int bord,
                                                  int cotes, int relief, int hauteur, int largeur,
                                                  int graisse, const char* police);
INSTRIO_API void __cdecl Affichage_Valeur_Seul(HWND fenetre, double valeur, int base, int decimales,
                                               RECT r, COLORREF fond, COLORREF couleur, int relief,
                                               int hauteur, int largeur, int graisse,
                                               const char* police);
INSTRIO_API void __cdecl Ligne(HDC dc, int x1, int y1, int x2, int y2, COLORREF couleur,
                               int epaisseur);
// Class of 'brute' against the range: 3 saturated (outside [bas, haut]),
// 2 within 'marge' of a limit, 1 within 'marge' of 'centre', 0 elsewhere.
INSTRIO_API int __cdecl Saturation_Valeur(HWND fenetre, double valeur, double brute, double bas,
                                          double haut, double centre, double marge);

// --- Test hooks -------------------------------------------------------------
// Drawing recorder: every primitive reports what it drew.
enum InstrioPrimitive {
    INSTRIO_RECTANGLE = 1,
    INSTRIO_RECTANGLE_SEUL = 2,
    INSTRIO_TEXTE = 3,
    INSTRIO_TEXTE_HWND = 4,
    INSTRIO_VALEUR = 5,
    INSTRIO_VALEUR_INTERVALLE = 6,
    INSTRIO_VALEUR_TEXTE = 7,
    INSTRIO_VALEUR_SEULE = 8,
    INSTRIO_LIGNE = 9
};

typedef struct InstrioTrace {
    int primitive;        // InstrioPrimitive
    HWND fenetre;         // null for the primitives drawn on a DC
    HDC dc;               // null for the primitives drawn on a window
    RECT boite;           // the box; a line gives x1, y1, x2, y2
    char texte[256];      // text written (a value as formatted)
    double valeur;        // value shown (0 for texts, boxes and lines)
    double testee;        // tested value of an interval box
    int decimales;
    COLORREF fond;        // fill colour used (line: its colour)
    COLORREF couleur;     // text colour used
    int bord;             // edge style, pen width for a line
    int classe;           // class of an interval box, -1 otherwise
    int hauteur, largeur, graisse;
    char police[64];
} InstrioTrace;

typedef void(__cdecl* InstrioEnregistreur)(const InstrioTrace* trace, void* contexte);

// With a recorder installed every primitive calls it; 'dessiner' 0 skips the
// GDI work (null windows and DCs are then fine).  A null recorder removes it.
INSTRIO_API void __cdecl Instrio_Installe_Enregistreur(InstrioEnregistreur enregistreur,
                                                       void* contexte, int dessiner);

// Faults injected into a rack of the simulated installation.
enum SimDefaut {
    SIM_DEFAUT_AUCUN = 0,    // clears every fault of the rack
    SIM_DEFAUT_ERREUR = 1,   // reads fail with code 'valeur' (0 clears)
    SIM_DEFAUT_DECLENCHE = 2,// the rack trips (state 1) until acknowledged ('valeur' 0 clears)
    SIM_DEFAUT_FIGE = 3,     // 'valeur' 1: values stop changing; 0: they move again
    SIM_DEFAUT_VANNE_BLOQUEE = 4  // 'valeur' m: module m's valve sticks; -m frees it; 0 frees all
};
// Returns 0, or -1 for an unknown rack or kind.
INSTRIO_API int __cdecl Sim_Injecte_Defaut(int rack, int genre, int valeur);

// Fixes the simulated clock (seconds since 1970, local time) and the noise
// seed; from then on time moves only through Sim_Avance.
INSTRIO_API void __cdecl Sim_Regle_Horloge(double secondes, unsigned graine);
INSTRIO_API void __cdecl Sim_Avance(double secondes);
// The simulated clock now (seconds since 1970, local time): under a fixed
// clock, how far Sim_Avance and the program's own waits (Attente_ms) moved it.
INSTRIO_API double __cdecl Sim_Horloge(void);

// What the program last wrote to a rack, as the simulated rack holds it.
typedef struct SimEtatRack {
    int etat_rack;          // 0 active, 1 tripped, 5 deactivated
    int sortie;             // output word in force
    int entree;             // input word the valve modules report now
    int derniere_commande;  // -1 before any write
    int nb_commandes[4];    // writes seen per command code 0..3
    int types[10];          // channel types in force, channels 1..9
    int erreur;             // injected read error, 0 none
    int fige;               // 1 while values are frozen
} SimEtatRack;
INSTRIO_API int __cdecl Sim_Lit_Etat(int rack, SimEtatRack* etat);
// Output words the program put in force on a rack, one per change, oldest
// first (the last 4096): copies up to 'taille' of them into 'mots' and
// returns how many there are, or -1 for an unknown rack.
INSTRIO_API int __cdecl Sim_Journal_Sorties(int rack, int* mots, int taille);
// Handle the last Lecture_Rack_QOR was given (null before any read).
INSTRIO_API HINSTRIO __cdecl Sim_Handle_Derniere_Lecture(void);

// Loads a description given as text ('nom' names it in messages), as
// KV_InitInstance does with the file.  Returns 0, or -1 when the text is
// malformed (the installation is then empty).
INSTRIO_API int __cdecl Sim_Charge_Description(const char* texte, const char* nom);
// Message of the last description error, "" when the last load succeeded.
INSTRIO_API const char* __cdecl Sim_Derniere_Erreur(void);
// 0: description errors are not shown in a message box (tests).
INSTRIO_API void __cdecl Sim_Boites_Message(int actives);

#ifdef __cplusplus
}
#endif
