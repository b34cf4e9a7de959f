// The sheet window ("Feuilles de traitement"): the home of the processing
// sheets.  It opens sheet files, loads the start-up sheets, closes sheets,
// renews the reference values, lists the open sheets, computes every active
// sheet at each acquisition tick and shows the displayed sheet's value table.
// Its procedure (FeuilleTraitementWndProc) is declared in core/procedures.h.
//
// The per-cycle processing, the painting, the table scrolling and the 2-D
// graph share the window's state below with the commands (GUI thread only).
#pragma once
#include <windows.h>

#include "sheets/feuilles.h"
#include "sheets/graphe_2d.h"
#include "sheets/resultats_feuille.h"

// State of the window, held by it from its first message to its last.
struct Etat_Fenetre_Feuilles {
    HMENU Menu_Feuilles = nullptr;
    HWND hWndListeFeuilles = nullptr;     // the sheet list, child 307
    HWND hWndAscenseurTableau = nullptr;  // the table's scroll bar, while more than 8 points
    int Premiere_Colonne = 1;             // point shown in the first of the 8 columns
    int Vue_3D_Affichee = 0;
    int Affichage_2D_Actif = 0;
    double Moyenne_Courante[NB_FEUILLES] = {};
    // Raw values of the displayed sheet's points on its computation axis,
    // taken when the sheet is activated, chosen or reset and at every cycle;
    // the painting shows these instead of computing them.
    double Brutes_Affichees[MAX_POINTS_FEUILLE + 1] = {};
    // The 2-D graph of each slot, given the sheet's thresholds at each load.
    Graphe2DRecord Table_Graphes_2D[NB_FEUILLES] = {};
    // The box of the 2-D threshold being typed, and which one (1 high, 2 low).
    HWND hWndEditSeuil = nullptr;
    int Seuil_Edite = 0;
};

// The state of sheet window h; null for any other window.  The program's
// sheet window is hWndFeuilleTraitement.
Etat_Fenetre_Feuilles* Etat_Feuilles(HWND h);

// Layout of the value table (client pixels).
constexpr int COLONNES_TABLEAU = 8;
inline int Gauche_Colonne(int d) {
    return 80 * d + 72;
}
inline int Droite_Colonne(int d) {
    return 80 * d + 140;
}

// Painting (WM_PAINT) and the table's scrolling (WM_HSCROLL): feuille_dessin.cpp.
void Peint_Feuilles(HWND fenetre);
void Defile_Tableau(HWND fenetre, WPARAM w, LPARAM l);
// The displayed sheet's values drawn directly at the end of a cycle.
void Dessine_Valeurs_Cycle(HWND fenetre);
// Next first column for a scroll request (SB_LINELEFT ...) on a sheet of
// `nb_points`; `position` is the thumb's position of SB_THUMBPOSITION.
int Colonne_Apres_Defilement(int premiere, int nb_points, int requete, int position);

// Results files of the sheets (feuille_resultats.cpp): the commands 345,
// 356, 373 to 376 and 384.  False for another id.
bool Commande_Resultats(HWND fenetre, int id);
// The save of the recording for the sheets, at each record due: the sheet
// shown gets its day's file, each recording sheet's day's file changes with
// the day, and, when the save threshold says so, every recording sheet
// writes its line.  Nothing stops the recording: a file that fails loses its
// own sheet's records, told without a box.
void Enregistre_Resultats_Feuilles(HWND fenetre);
// What the recording keeps of slot `slot`'s results file.
const FichierResultatsFeuille& Fichier_Resultats_Feuille(int slot);
// The slot's results file closed (the end of a replay); the slot's sheet
// keeps its count and its losses.
void Ferme_Resultats_Feuille(int slot);
// The slot's results file closed and forgotten: the slot is reset for
// another sheet.
void Oublie_Resultats_Feuille(int slot);
// The slot's reference taken again: the next record of its results file
// opens a new block, whose header names the new initial values.
void Nouveau_Bloc_Resultats(int slot);
// The files the open sheets hold (their sheet files, which closing the sheet
// lets go, and the results files of those that record) and the file being
// replayed, declared among the program's own files
// (recording/fichiers_programme.h) while the window exists.
std::vector<FichierPris> Fichiers_Feuilles_Ouvertes();

// The 2-D graph (feuille_graphe.cpp): one record per slot, set at the
// window's creation and given the sheet's thresholds at each load.
void Initialise_Graphes_2D(Etat_Fenetre_Feuilles& e);
void Charge_Graphe_2D(Etat_Fenetre_Feuilles& e, int slot);
// A sheet the wizard has just saved and activated in `slot`: in force as
// saved at once, as if it had been opened from its file: its 2-D thresholds
// in its graph record, the card made ready for its relay channel (out of use
// when the card cannot be).
void Feuille_Sauvegardee_En_Vigueur(int slot);
// Refresh of the displayed sheet's graph (FT_AFFICHAGE_2D).
void Dessine_Graphe_2D(HWND fenetre);
// Thresholds and relay of every active reference-line sheet that has a
// relay channel, at every cycle, whether it is displayed or not.
void Relais_Feuilles(const Etat_Fenetre_Feuilles& e);

// Replay of a daily result file through the sheets (relecture.cpp): the
// commands 359, 361, 366, 368 and 369.  False for another id.
bool Commande_Relecture(HWND fenetre, int id);
// File given at start-up ("/replay FILE"): the first "Lecture Fichier
// Simul" takes it instead of asking.
void Fichier_Relecture_Demarrage(const char* chemin);
// Buttons of the replay, forgotten with the window.
void Oublie_Boutons_Relecture();
// The file the replay reads, while the program replays ("" otherwise).
std::string Fichier_Relu();

// The save-type dialog (feuille_type_sauvegarde.cpp), only while no
// recording is active.
INT_PTR CALLBACK TYPE_SAUVE_TRAITEMENTDlgProc(HWND d, UINT m, WPARAM w, LPARAM l);
void Dialogue_Type_Sauvegarde(HWND fenetre);
// Editing of a 2-D threshold by clicking its box (WM_LBUTTONDOWN).
void Clic_Graphe_2D(HWND fenetre, LPARAM l);
