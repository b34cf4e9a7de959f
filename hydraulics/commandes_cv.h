// Commands the hydraulic synoptic, the single-sensor view and the circulation
// window receive (WM_COMMAND ids, named with the receiver's prefix), the
// events they hear of, and the zones of the synoptic's command panel.
// Win32-free.
#pragma once
#include "core/abonnements.h"

constexpr int CV_ACTIVATION = 100;
constexpr int CV_MINIMISE = 101;
constexpr int CV_VERS_TTY = 102;
constexpr int CV_VERS_GROUPE = 103;
constexpr int CV_TABLEAU_IO = 106;
constexpr int CV_ETAT_RACK = 107;       // lParam = rack
constexpr int CV_EVALUE_ALARMES = 108;
constexpr int CV_MINIMISE_TOUT = 110;
constexpr int CV_MAJ_V1 = 111;
constexpr int CV_MAJ_V4 = 112;
constexpr int CV_MAJ_V3 = 113;
constexpr int CV_MAJ_V5 = 114;
constexpr int CV_MAJ_SEQUENCE = 115;
constexpr int CV_MAJ_PRESSION = 116;
constexpr int CV_QUITTER = 117;
constexpr int CV_VERS_REGLAGE_RAIL = 118;
constexpr int CV_VERS_REGLAGE_BASE = 119;
constexpr int CV_MAJ_RACK = 120;        // lParam = rack
constexpr int CV_VERS_FEUILLE = 121;
// The alarm clock armed again at one second (the valve-module view closed).
constexpr int CV_REARME_ALARMES = 122;
constexpr int CV_ARRET_SEQUENCE = 8000;

constexpr int MV_CHOIX_CAPTEUR = 306;  // lParam = network x 10000 + entry
constexpr int MV_AFFICHE_VALEURS = 307;

constexpr int CC_DEPART_SEQUENCE = 100;
constexpr int CC_ARRET_VANNES = 8000;

inline constexpr Abonnement ABONNEMENTS_CONTROLE_VISU[] = {
    {Annonce::Rack_Desactive, CV_ETAT_RACK, true},
    {Annonce::Rack_Lu, CV_ETAT_RACK, true},
    {Annonce::Fin_Cycle, CV_TABLEAU_IO},
    {Annonce::Alarmes_Dues, CV_EVALUE_ALARMES},
    {Annonce::Rack_Bascule, CV_MAJ_RACK, true},
    {Annonce::Rack_Bascule, CV_TABLEAU_IO},
    {Annonce::Vue_Modules_Fermee, CV_REARME_ALARMES},
};

inline constexpr Abonnement ABONNEMENTS_MONO_VISU[] = {
    {Annonce::Rack_Lu, MV_AFFICHE_VALEURS},
};

// Zones of the window, {left, top, right, bottom}, right and bottom excluded.
struct ZoneCV {
    int g, h, d, b;
    bool Contient(int x, int y) const { return x >= g && x < d && y >= h && y < b; }
};
// Rows of the command panel: switch zones at y = 460, 495, 530, 565, 600
// (drain/fill) and 635 (circulation AUTO).
constexpr ZoneCV ZONE_BOUTON[6] = {{158, 460, 215, 486}, {158, 495, 215, 521},
                                   {158, 530, 215, 556}, {158, 565, 215, 591},
                                   {158, 600, 215, 626}, {158, 635, 215, 661}};
constexpr ZoneCV ZONE_FEU_VR[5] = {{225, 460, 255, 493},
                                   {225, 497, 255, 528},
                                   {225, 532, 255, 563},
                                   {225, 567, 255, 598},
                                   {225, 602, 255, 635}};
constexpr ZoneCV ZONE_FEU_CIRC[6] = {{225, 462, 255, 495}, {225, 497, 255, 530},
                                     {225, 532, 255, 565}, {225, 567, 255, 600},
                                     {0, 0, 0, 0},         {225, 637, 255, 670}};
constexpr ZoneCV ZONE_LIGNES_MANUELLES = {158, 460, 255, 600};
constexpr ZoneCV ZONE_LIGNE_REMPLISSAGE = {158, 530, 216, 565};
constexpr ZoneCV ZONE_LIGNE_VIDANGE = {158, 565, 216, 600};
constexpr ZoneCV ZONE_LIBELLE_REMPLISSAGE = {50, 530, 145, 556};
constexpr ZoneCV ZONE_LIBELLE_VIDANGE = {50, 565, 145, 591};
constexpr ZoneCV ZONE_RACK_CONFIG = {609, 459, 659, 474};
constexpr ZoneCV ZONE_SEQUENCE = {235, 30, 745, 50};
constexpr ZoneCV ZONE_INFOBULLE = {0, 0, 920, 400};
