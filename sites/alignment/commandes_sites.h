// Commands, pseudo-click codes, timers and dialog controls of the two
// alignment-site windows (target positioning and rail adjustment).
#pragma once
#include <windows.h>

#include "core/abonnements.h"
#include "sites/alignment/procedure_site.h"

// A window's pseudo-clicks: this private message, wParam the code, lParam 0.
// A real button-up never carries a code, so a click with Shift or Ctrl held
// cannot pass for one.
// The codes are those of the procedures (procedure_site.h).
constexpr UINT WM_PSEUDO_CLIC_SITE = WM_APP + 24;
// Posted by the laser line when an exchange with the meter has ended: the
// window takes its results (portcom.h).
constexpr UINT WM_REPONSE_DISTO = WM_APP + 25;

constexpr int TIMER_PHASE = 500;

// Commands of the target-positioning window.
constexpr int ARVEL_DEPART_SAUVEGARDE = 104;
constexpr int ARVEL_ARRET_SAUVEGARDE = 105;
constexpr int ARVEL_MINIMISE = 306;
constexpr int ARVEL_VERS_TTY = 307;
constexpr int ARVEL_VERS_CONTROLE = 308;
constexpr int ARVEL_VERS_GROUPE = 309;
constexpr int ARVEL_EDIT_VALEUR = 310;
constexpr int ARVEL_NOMS_CAPTEURS = 315;
constexpr int ARVEL_CYCLE_ACQUISITION = 316;
constexpr int ARVEL_VALIDE_POINT = 319;
constexpr int ARVEL_ECRIT_RESULTATS = 320;
constexpr int ARVEL_ECRIT_RESULTATS_2 = 321;
constexpr int ARVEL_MINIMISE_TOUT = 323;
constexpr int ARVEL_VERS_REGLAGE_BASE = 324;
constexpr int ARVEL_VALEURS_POINT = 325;
constexpr int ARVEL_LECTURE_LASER = 326;
constexpr int ARVEL_QUITTER = 328;

// Commands of the rail-adjustment window.
constexpr int NORVA_DEPART_SAUVEGARDE = 104;
constexpr int NORVA_ARRET_SAUVEGARDE = 105;
constexpr int NORVA_MINIMISE = 306;
constexpr int NORVA_VERS_TTY = 307;
constexpr int NORVA_VERS_CONTROLE = 308;
constexpr int NORVA_VERS_GROUPE = 309;
constexpr int NORVA_EDIT_VALEUR = 310;
constexpr int NORVA_QUITTER = 311;
constexpr int NORVA_NOMS_CAPTEURS = 315;
constexpr int NORVA_CYCLE_ACQUISITION = 316;
constexpr int NORVA_VALIDE_POINT_CHAINETTE = 318;
constexpr int NORVA_VALIDE_TRONCON = 319;
constexpr int NORVA_ECRIT_RESULTATS = 320;
constexpr int NORVA_ECRIT_RESULTATS_2 = 321;
constexpr int NORVA_RAZ_CHAINETTE = 322;
constexpr int NORVA_MINIMISE_TOUT = 323;
constexpr int NORVA_VERS_REGLAGE_RAIL = 324;
constexpr int NORVA_VALEURS_TRONCON = 325;
constexpr int NORVA_LECTURE_LASER = 326;
constexpr int NORVA_TEST_TOPZERO = 327;

// Controls of the site dialogs.
constexpr int IDC_SITE_CHEMIN = 202;
constexpr int IDC_SITE_REPERTOIRE = 201;
constexpr int IDC_SITE_X0 = 1157;
constexpr int IDC_SITE_QUITTER = 1159;
constexpr int IDC_SITE_QUITTER_SAUVER = 1161;
constexpr int IDC_SITE_CONTINUER = 1162;
constexpr int IDC_SITE_NB_TRONCONS = 1163;
constexpr int IDC_CIBLE_X = 1168;
constexpr int IDC_CIBLE_Y = 1170;
constexpr int IDC_CIBLE_Z = 1167;
constexpr int IDC_CIBLE_DISTO_REF = 1171;
constexpr int IDC_CIBLE_WPS2_Z = 1169;
constexpr int IDC_CIBLE_WPS2_Y = 1172;
constexpr int IDC_CIBLE_WPS3_Z = 1174;
constexpr int IDC_CIBLE_WPS3_Y = 1177;
constexpr int IDC_CIBLE_CHEMINEMENT = 1180;

// The creation parameter of the rail-adjustment window.  Made once the
// station runs (the line chosen after the start-up, whose batch file may
// have removed the site file), a window that cannot be made is told and the
// station goes on without it; made by the start-up itself, a missing site
// file ends the program.
struct CreationNORVA {
    bool station_en_marche = false;
};

// Each window hears of the cycle once the controller has opened it (its flag
// of the parameter record set).
bool Fenetre_NORVA_Ouverte();
bool Fenetre_ARVEL_Ouverte();

inline constexpr Abonnement ABONNEMENTS_NORVA[] = {
    {Annonce::Fin_Cycle, NORVA_CYCLE_ACQUISITION, false, Forme::Commande, Fenetre_NORVA_Ouverte},
};
inline constexpr Abonnement ABONNEMENTS_ARVEL[] = {
    {Annonce::Fin_Cycle, ARVEL_CYCLE_ACQUISITION, false, Forme::Commande, Fenetre_ARVEL_Ouverte},
};
