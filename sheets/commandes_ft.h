// Command ids of the sheet window (WM_COMMAND, low word of wParam) and the
// events it hears of.
#pragma once
#include "core/abonnements.h"

constexpr int FT_CYCLE_ACQUISITION = 355;
constexpr int FT_ECRIT_RESULTATS = 373;
constexpr int FT_ENTETE_RESULTATS = 374;
constexpr int FT_OUVRE_FICHIER_JOUR = 375;
constexpr int FT_FERME_FICHIER_JOUR = 376;
constexpr int FT_TEST_SEUIL_SAUVEGARDE = 384;

constexpr int FT_REDESSINE_TABLEAU = 305;
constexpr int FT_ASCENSEUR_TABLEAU = 306;
constexpr int FT_CHOIX_FEUILLE = 307;  // also the sheet list's child id
constexpr int FT_MENU_RAZ = 308;
constexpr int FT_NOUVELLE_FEUILLE = 339;
constexpr int FT_OUVRIR_FEUILLE = 340;
constexpr int FT_FERMER_FEUILLE = 341;
constexpr int FT_COPIER_FEUILLE_ACTIVE = 342;
constexpr int FT_QUITTER_FEUILLES = 343;
constexpr int FT_RAZ_REFERENCE = 344;
constexpr int FT_ENREGISTREMENT_RESULTATS = 345;
constexpr int FT_COPIER_FEUILLE_SAUVEGARDEE = 352;
constexpr int FT_CALCUL_3D = 353;
constexpr int FT_AFFICHAGE_2D = 354;
constexpr int FT_ECRIT_LIGNE_RESULTATS = 356;
constexpr int FT_TEST_LECTURE = 357;
constexpr int FT_LECTURE_ASYNCHRONE = 358;
constexpr int FT_LECTURE_FICHIER_SIMUL = 359;
constexpr int FT_PREPARE_3D = 360;
constexpr int FT_PAS_A_PAS = 361;
constexpr int FT_CONTINU_SANS_3D = 368;
constexpr int FT_CONTINU_AVEC_3D = 369;
constexpr int FT_EDIT_SEUIL = 370;
constexpr int FT_CHARGE_FEUILLES = 371;
constexpr int FT_OUVRE_FICHIER_NOMME = 372;
constexpr int FT_TYPE_SAUVEGARDE = 377;
constexpr int FT_CREE_VUE_3D = 386;
constexpr int FT_LISTE_FEUILLES = 400;
constexpr int FT_GL_ZOOM_AVANT = 512;
constexpr int FT_GL_POSITION_DEFAUT = 518;
constexpr int FT_VERS_TTY = 710;
constexpr int FT_VERS_CONTROLE = 711;
constexpr int FT_VERS_SAUVE = 712;
constexpr int FT_VERS_REGLAGE_RAIL = 713;
constexpr int FT_VERS_REGLAGE_BASE = 714;
constexpr int FT_VERS_GROUPE = 715;
constexpr int FT_MINIMISE_TOUT = 716;
constexpr int FT_QUITTER = 717;

// Menus of the window: 302 in the file-simulation mode, 301 otherwise.
constexpr int MENU_FEUILLES = 301;
constexpr int MENU_FEUILLES_SIMULATION = 302;

// Key code sent to the 3-D view to recompute its colours and redraw.
constexpr int GL_RECALCULE = 1000;
// wParam of the WM_MOVE told to the 3-D view.
constexpr int GL_ANCRAGE = 100;

// The replay's " Bouclage " check box: its own id (the loop setting), not
// that of " Continu Avec 3D".
constexpr int FT_BOUCLAGE = 366;

// False while the sheets are fed by the replay of a result file instead of the
// acquisition cycle (file simulation without the sheet simulation).
bool Feuilles_Suivent_Le_Cycle();

inline constexpr Abonnement ABONNEMENTS_FEUILLES[] = {
    {Annonce::Dernier_Rack_Lu, FT_CYCLE_ACQUISITION, false, Forme::Commande,
     Feuilles_Suivent_Le_Cycle},
    {Annonce::Enregistrement_Demarre, FT_OUVRE_FICHIER_JOUR},
    {Annonce::Enregistrement_Arrete, FT_FERME_FICHIER_JOUR},
};
