// Commands the controller sends to the other windows (WM_COMMAND ids, named
// with the receiver's prefix), the pseudo-click codes and the banner codes.
// The receiving windows use these same constants.
#pragma once

// --- Sensor-group view ------------------------------------------------------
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
constexpr int GV_AXE_TEMPS = 3600;
// Curve clock of the group view, armed by the controller when it opens the view.
constexpr int TIMER_COURBES = 10;

// --- Hydraulic synoptic and circulation sequence ----------------------------
constexpr int CV_TABLEAU_IO = 106;
constexpr int CV_ETAT_RACK = 107;         // lParam = rack
constexpr int CV_EVALUE_ALARMES = 108;
constexpr int CV_MAJ_RACK = 120;         // lParam = rack
// The synoptic's alarm clock, armed again by the valve-module view at its end.
constexpr int TIMER_ALARMES = 3500;
constexpr int CC_ARRET_VANNES = 8000;

// --- Instrument views ---------------------------------------------------------
constexpr int RV_CYCLE_ACQUISITION = 280;
constexpr int VMV_CYCLE_ACQUISITION = 4120;
constexpr int RV_EDIT_RACK = 110;
constexpr int VMV_EDIT_RACK = 110;
constexpr int MV_AFFICHE_VALEURS = 307;

// --- Please-wait banner --------------------------------------------------------
constexpr int AV_MESSAGE = 700;                 // lParam = one of the codes below
constexpr int AV_MESSAGE_CAPTEURS_RINKA = 708;  // lParam = ATTENTE_CHARGE_CAPTEURS_RINKA
constexpr int ATTENTE_CONFIG_INITIALE = 10;
constexpr int ATTENTE_CONFIG_DEFAUT = 20;
constexpr int ATTENTE_CONFIG_SAUVEE = 30;
constexpr int ATTENTE_LANCEMENT_ENREGISTREMENT = 40;
constexpr int ATTENTE_CHARGE_CAPTEURS_RINKA = 80;

// --- Processing sheets -----------------------------------------------------------
constexpr int FT_CYCLE_ACQUISITION = 355;
constexpr int FT_ECRIT_RESULTATS = 373;
constexpr int FT_ENTETE_RESULTATS = 374;
constexpr int FT_OUVRE_FICHIER_JOUR = 375;
constexpr int FT_FERME_FICHIER_JOUR = 376;
constexpr int FT_TEST_SEUIL_SAUVEGARDE = 384;

// --- Alignment sites ---------------------------------------------------------------
constexpr int NORVA_CYCLE_ACQUISITION = 316;
constexpr int ARVEL_CYCLE_ACQUISITION = 316;

// --- Bridge sites ---------------------------------------------------------------------
constexpr int SITE_CYCLE_ACQUISITION = 442;
constexpr int SITE_AJOUTE_POINT = 444;    // lParam = rack
constexpr int SITE_MAJ_POINT = 445;       // lParam = rack
constexpr int SITE_TRACE_COURBES = 446;
constexpr int SITE_FERME_FICHIER = 453;
constexpr int SITE_ENTETE_FICHIER = 454;
constexpr int SITE_ECRIT_LIGNE = 455;
