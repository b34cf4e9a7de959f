// Commands of the controller window (WM_COMMAND ids), its timers and the
// events it hears of.
#pragma once

#include "core/abonnements.h"

constexpr int TTY_DEMARRAGE = 256;
constexpr int TTY_QUITTER = 258;
constexpr int TTY_VISU_RACK = 262;
constexpr int TTY_VISU_TOP = 273;
constexpr int TTY_VERS_GROUPE = 274;
constexpr int TTY_VERS_CONTROLE = 275;
constexpr int TTY_ENREGISTRE_MESURES = 279;
constexpr int TTY_VISU_VEKMUZ = 304;
constexpr int TTY_ODBC_CONNEXION = 310;
constexpr int TTY_ODBC_DECONNEXION = 311;
constexpr int TTY_VERS_REGLAGE_RAIL = 312;
constexpr int TTY_VERS_REGLAGE_BASE = 313;
constexpr int TTY_CHARGE_MODELE_MAREE = 320;
constexpr int TTY_ENREGISTRE_FEUILLES = 327;
constexpr int TTY_COPIE_HISTORIQUE = 328;
constexpr int TTY_CHARGE_CAPTEURS_RINKA = 336;
constexpr int TTY_CREE_OBJETS_3D = 337;
constexpr int TTY_RAZ_FEUILLE = 338;
constexpr int TTY_FICHIER_VARDELLE = 401;
constexpr int TTY_FICHIER_MORTAN = 402;
constexpr int TTY_FERME_FICHIERS_SITES = 404;
constexpr int TTY_ADO_CONNEXION = 528;
constexpr int TTY_ADO_CREE_TABLE = 531;
constexpr int TTY_ADO_MODIFIE_TABLE = 532;
constexpr int TTY_MINIMISE_TOUT = 536;
constexpr int TTY_REPLANIFIE_ACQUISITION = 3610;

// The state-file restore sets the racks in service: the controller plans its
// cycle again.
inline constexpr Abonnement ABONNEMENTS_CONTROLEUR[] = {
    {Annonce::Plan_A_Refaire, TTY_REPLANIFIE_ACQUISITION},
};

// Low word of WM_DESTROY's lParam asking for the quit without question.
constexpr int TTY_ERREUR_FATALE = 10;
// lParam of TTY_QUITTER (then of WM_CLOSE, and low word of WM_DESTROY's) for
// the quit asked after a missing PARAM.INI: its question waits for an answer
// even with nobody there.
constexpr int TTY_QUITTER_PARAM_ABSENT = 11;

constexpr int TIMER_ACQUISITION = 1;
constexpr int TIMER_BANDEAU_HEURE = 2;
constexpr int TIMER_DEMARRAGE = 3;
constexpr int TIMER_RESTAURATION = 5;
// The rail site's start once its line is chosen: the line's batch file
// followed without waiting on it, then the laser's framing and the window.
constexpr int TIMER_SUITE_RAIL = 6;

// Tide commands of the controller (lParam 0).
constexpr int TTY_ENREGISTRE_DEVIATION_REF = 281;
constexpr int TTY_FERME_FICHIER_MAREE = 321;
constexpr int TTY_RECHARGE_MAREE_REF = 322;
constexpr int TTY_ECRIT_MAREE = 323;
constexpr int TTY_OUVRE_FICHIER_MAREE = 324;
constexpr int TTY_EFFACE_MAREE_REF = 325;
