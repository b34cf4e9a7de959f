// Commands of the sensor-group view (WM_COMMAND ids), its pseudo-click codes
// and timers, and the events it hears of.
#pragma once
#include "core/abonnements.h"

// Pseudo-click: WM_LBUTTONUP with this code in wParam toggles recording.
constexpr int GV_CLIC_SAUVEGARDE = 10;
constexpr int GV_DEPART_SAUVEGARDE = 104;
constexpr int GV_ARRET_SAUVEGARDE = 105;
constexpr int GV_CONSTRUIT_GROUPES = 311;
constexpr int GV_COMPTE_CAPTEURS = 312;
constexpr int GV_CHOIX_HLS = 313;
constexpr int GV_CORRECTION_MAREE = 315;  // lParam = rack
constexpr int GV_AFFICHE_TABLEAU = 316;
constexpr int GV_STATISTIQUES = 317;
constexpr int GV_AJOUTE_POINT = 318;      // lParam = rack
constexpr int GV_MAJ_POINT = 319;         // lParam = rack
constexpr int GV_TRACE_COURBES = 320;
constexpr int GV_BASE_TEMPS = 324;
constexpr int GV_NOM_FICHIER = 385;
// The record count of the daily file, drawn at once after each record.
constexpr int GV_AFFICHE_NOMBRE_ENREGISTREMENTS = 390;
// The whole view invalidated, background included.
constexpr int GV_REDESSINE = 391;
constexpr int GV_AXE_TEMPS = 3600;
// Curve clock of the group view, armed by the controller when it opens the view.
constexpr int TIMER_COURBES = 10;

constexpr int GV_CLIC_PREFERENCES = 20;  // pseudo-click: WM_LBUTTONUP wParam
constexpr int GV_EDIT_VALEUR = 300;      // in-place value box (control id)
constexpr int GV_EDIT_RESEAU = 304;      // network box (control id)
constexpr int GV_MINIMISE = 306;
constexpr int GV_VERS_CONTROLE = 308;
constexpr int GV_LANCE_TIMER = 310;
constexpr int GV_MINIMISE_TOUT = 321;
constexpr int GV_QUITTER = 322;
constexpr int GV_VERS_REGLAGE_RAIL = 330;
constexpr int GV_VERS_REGLAGE_BASE = 331;
constexpr int GV_VERS_FEUILLE = 332;

// One-shot timer that builds the groups one second after the creation.
constexpr int TIMER_GROUPES = 200;

// What the view hears of, in the order it wants its own notices of one event.
inline constexpr Abonnement ABONNEMENTS_GROUPE_VISU[] = {
    {Annonce::Rack_Muet_Point_Du, GV_MAJ_POINT, true},
    {Annonce::Rack_Fige_Point_Du, GV_MAJ_POINT, true},
    {Annonce::Point_Du, GV_AJOUTE_POINT, true},
    {Annonce::Rack_Lu, GV_CORRECTION_MAREE, true},
    {Annonce::Courbes_Dues, GV_TRACE_COURBES},
    {Annonce::Fin_Cycle, GV_STATISTIQUES},
    {Annonce::Fin_Cycle, GV_AFFICHE_TABLEAU},
    {Annonce::Plan_Change, GV_AXE_TEMPS},
    {Annonce::Bascule_Enregistrement, GV_CLIC_SAUVEGARDE, false, Forme::Clic},
    {Annonce::Arret_Enregistrement, GV_ARRET_SAUVEGARDE},
    {Annonce::Fichier_Jour_Change, GV_NOM_FICHIER},
    {Annonce::Enregistrement_Ecrit, GV_AFFICHE_NOMBRE_ENREGISTREMENTS},
    // The groups are built again around the sensor count and the levelling
    // choice, then the whole view is drawn again.
    {Annonce::Capteurs_Changes, GV_CONSTRUIT_GROUPES},
    {Annonce::Capteurs_Changes, GV_CONSTRUIT_GROUPES},
    {Annonce::Capteurs_Changes, GV_CHOIX_HLS},
    {Annonce::Capteurs_Changes, GV_COMPTE_CAPTEURS},
    {Annonce::Capteurs_Changes, GV_CONSTRUIT_GROUPES},
    {Annonce::Capteurs_Changes, GV_REDESSINE},
};
