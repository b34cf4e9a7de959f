// Inside of the target-positioning window: the window state shared by its
// window procedure (arvel_visu.cpp) and its drawing and result file
// (arvel_visu_dessin.cpp).  The procedure itself, with the record, is the
// Win32-free machine of procedure_cible.h, kept here.
#pragma once
#include <windows.h>

#include "sites/alignment/procedure_cible.h"
#include "sites/alignment/reglage_base.h"
#include "sites/alignment/site_commun.h"

namespace arvel {

struct EtatFenetre : alignement::EtatSite {
    ProcedureCible procedure;    // the procedure and the record (null while none)
    bool garde_fichier = false;  // a result-file failure box is on screen
};
extern EtatFenetre Etat;

// The window's record, null while the window does not exist.
inline ReglageBaseRecord* Base() {
    return Etat.procedure.base;
}

// The sensor values of the current point, from the sensor lists.
EntreesPointCible Entrees_Capteurs();

// Drawing (arvel_visu_dessin.cpp).
void Peint(HWND h);
void Tableau_Cycle(HWND h);
void Cellule_Laser_Timer(HWND h);
void Compte_Points(HWND h);
void Grandes_Valeurs(HWND h, int decimales);
void Boutons_Cible(HWND h, HDC dc);
void Bouton_Validation_Relache(HWND h, HDC dc, const char* texte, bool actif);
void Bouton_Fin(HWND h, HDC dc, bool actif);
void Bouton_Mesure_Laser(HDC dc, bool enfonce);
void Bouton_Validation_Enfonce(HDC dc);
void Bouton_Fin_Enfonce(HDC dc);
void Menu_Surligne(HWND h, int x, int y);
void Defilement(HWND h, WPARAM w, LPARAM l);
void Nom_Fichier(HWND h, const char* nom);
void Panneau_Vierge(HWND h, HDC dc);
void Interrupteur_Sauvegarde(HWND h, HDC dc);
// ARVEL_ECRIT_RESULTATS: appends the series to the site result file.
void Ecrit_Resultats(HWND h);

}  // namespace arvel
