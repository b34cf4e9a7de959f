// Inside of the rail-adjustment window: the window state shared by its
// window procedure (norva_visu.cpp) and its drawing and result file
// (norva_visu_dessin.cpp).  The procedure itself, with the record, is the
// Win32-free machine of procedure_rail.h, kept here.
#pragma once
#include <windows.h>

#include <deque>
#include <string>

#include "sites/alignment/procedure_rail.h"
#include "sites/alignment/reglage_rail.h"
#include "sites/alignment/site_commun.h"

namespace norva {

struct EtatFenetre : alignement::EtatSite {
    ProcedureRail procedure;  // the procedure and the record (null while none)
    HWND edition = nullptr;   // the histogram limit being typed
    int axe_edite = 0;        // 1 maximum, 2 minimum
    std::string edition_montree;  // the limit's text as the edit showed it
    // A file failure box is on screen: one at a time, since ticks and
    // repaints keep arriving through a box's loop.  Every failure is shown.
    bool garde_fichier = false;
    // The operator's presses and releases, and the pseudo-clicks, that came
    // while a laser reading was pending: handed in, in their order, once its
    // reply is in (a click waited so behind a reading made inline), each as
    // the operator's action when it was one.
    struct Geste {
        UINT message;  // WM_LBUTTONDOWN, WM_LBUTTONUP or WM_PSEUDO_CLIC_SITE
        int x, y, code;
        bool operateur;
    };
    std::deque<Geste> gestes_differes;
    bool rejeu = false;            // the held gestures are being handed in
    bool dans_reponse = false;     // a reply is being handed in
    bool reponse_muette = false;   // no line took the reading: it answers as a silent meter
    // The pending reading answers an operator's action: its reply (the boxes
    // it raises) carries that action on, as the reading made inline did.
    bool lecture_operateur = false;
};
extern EtatFenetre Etat;

// The window's record, null while the window does not exist.
inline ReglageRailRecord* Rail() {
    return Etat.procedure.rail;
}

// The site's sensor values from the sensor lists.
EntreesRail Entrees_Capteurs();

// Drawing (norva_visu_dessin.cpp).
void Peint(HWND h);
void Tableau_Capteurs(HWND h);
void Ligne_Point(HWND h, int k);
void Cellule_Laser(HWND h, bool vert);
void Jauge_Laser(HWND h);
void Affichage_Troncon(HWND h, int commande);
void Compteur(HWND h);
void Bouton_Mesure_Laser(HDC dc, bool enfonce);
void Bouton_Validation(HDC dc, int style);  // 0 normal, 1 pressed, 2 inactive
void Bouton_Fin(HDC dc, int style);
void Bouton_TopZero_Rouge(HDC dc);
void Bouton_Annuler(HDC dc, bool enfonce);
void Selecteurs(HDC dc, int choisi);
void Axe_Histogramme(HDC dc);
void Date_Chainette(HDC dc);
void Menu_Surligne(HWND h, int x, int y);
void Nom_Fichier(HWND h, const char* nom);
void Interrupteur_Sauvegarde(HWND h, HDC dc);
void Panneaux_Phase1(HDC dc);
// NORVA_ECRIT_RESULTATS: appends the block to the site result file.
void Ecrit_Resultats(HWND h);

}  // namespace norva
