// Screen geometry of the sensor-group view (client pixels: left, top, right,
// bottom).  Every handler that draws, invalidates or hit-tests a part of the
// screen takes its rectangle from here.
#pragma once
#include <windows.h>

// --- Graph panel ---------------------------------------------------------------------
constexpr RECT GV_PANNEAU_GRAPHE = {200, 25, 663, 383};
// The graph: the rectangle invalidated and the black box drawn behind it (one
// pixel wider).
constexpr RECT GV_GRAPHE = {270, 75, 638, 333};
constexpr RECT GV_FOND_GRAPHE = {270, 75, 639, 333};
constexpr RECT GV_TITRE_FAMILLE = {350, 45, 450, 70};
constexpr RECT GV_ZONE_TITRE_FAMILLE = {350, 45, 500, 70};       // invalidated
constexpr RECT GV_LEGENDE_AXE = {210, 45, 250, 70};
constexpr RECT GV_VALEUR_MAX = {205, 62, 265, 87};
constexpr RECT GV_VALEUR_MIN = {205, 312, 265, 337};
constexpr RECT GV_BANDE_AXE_TEMPS = {270, 340, 638, 356};
constexpr RECT GV_CADRE_UNITE = {598, 33, 656, 69};
constexpr POINT GV_IMAGE_UNITE = {600, 35};
constexpr RECT GV_ZONE_UNITE = {600, 35, 654, 67};               // click: other quantity
constexpr RECT GV_CADRE_COURBES = {698, 33, 756, 69};
constexpr POINT GV_IMAGE_COURBES = {700, 35};
constexpr RECT GV_ZONE_COURBES = {700, 35, 754, 67};             // click: curve settings
constexpr RECT GV_SECTION_RINKA = {686, 253, 793, 366};          // frame and click
constexpr RECT GV_LEGENDE_RINKA = {686, 23, 793, 255};           // above it: the channel legend
constexpr POINT GV_IMAGE_SECTION_RINKA = {688, 255};
constexpr RECT GV_CADRE_LEGENDE_TEMPS = {398, 353, 458, 380};
constexpr POINT GV_IMAGE_LEGENDE_TEMPS = {400, 355};
constexpr RECT GV_CADRE_UNITE_TEMPS = {458, 353, 496, 380};
constexpr POINT GV_IMAGE_UNITE_TEMPS = {460, 355};
constexpr RECT GV_ZONE_UNITE_TEMPS = {460, 360, 520, 380};       // click: seconds / hours
constexpr RECT GV_ZONE_BASE_TEMPS = {400, 360, 450, 380};        // click: time-base box
constexpr POINT GV_BOITE_BASE_TEMPS = {500, 360};
// Start-time label of the curves, by scrolling mode.
constexpr RECT GV_HEURE_DEPART[2] = {{245, 355, 305, 370}, {580, 355, 640, 370}};

// --- Curve legend ----------------------------------------------------------------------
constexpr RECT GV_PANNEAU_LEGENDE = {680, 25, 855, 381};
constexpr RECT GV_BANDE_LEGENDE = {795, 35, 845, 366};           // black colour strip
// Name of legend row k: (695, 80+36k, 740, 95+36k).
constexpr RECT GV_NOM_LEGENDE = {695, 80, 740, 95};
constexpr int GV_PAS_LEGENDE = 36;
// Redraw zones of the legend.
constexpr RECT GV_LEGENDE = {680, 80, 785, 366};
constexpr RECT GV_MARQUES_LEGENDE = {795, 35, 840, 366};
constexpr RECT GV_NOMS_LEGENDE = {695, 80, 740, 368};
constexpr RECT GV_LEGENDE_DROITE = {730, 80, 840, 362};
constexpr RECT GV_MARQUES_LEGENDE_ETROITES = {800, 69, 822, 375};

// --- Family buttons ---------------------------------------------------------------------
constexpr RECT GV_PANNEAU_FAMILLES = {865, 25, 925, 381};
constexpr RECT GV_COLONNE_FAMILLES = {867, 28, 923, 379};
constexpr int GV_X_BOUTON_FAMILLE = 870, GV_LARGEUR_BOUTON_FAMILLE = 48, GV_HAUTEUR_BOUTON_FAMILLE = 45;

// --- Left-hand menu ------------------------------------------------------------------------
constexpr RECT GV_PANNEAU_MENU = {25, 25, 185, 251};
constexpr RECT GV_MENU_GAUCHE = {30, 30, 180, 246};              // inset, and the hover area
enum Item_Menu { MG_TOP_ZERO, MG_ETAT_RACKS, MG_ETAT_IO, MG_TRAITEMENT, MG_PREFERENCES,
                 MG_SAUVEGARDE, NB_ITEMS_MENU };
struct Zone_Menu {
    RECT zone;    // hover and click
    RECT texte;   // label
};
constexpr Zone_Menu GV_ITEMS_MENU[NB_ITEMS_MENU] = {
    {{70, 40, 150, 55}, {70, 40, 150, 55}},   {{50, 75, 150, 90}, {65, 75, 150, 90}},
    {{50, 110, 150, 125}, {65, 110, 150, 125}}, {{50, 145, 150, 160}, {60, 145, 150, 160}},
    {{60, 180, 150, 195}, {60, 180, 150, 195}}, {{40, 215, 150, 230}, {38, 215, 150, 230}}};

// --- Network panel --------------------------------------------------------------------------
constexpr RECT GV_PANNEAU_RESEAU = {25, 266, 185, 366};
constexpr RECT GV_INSET_RESEAU = {30, 271, 180, 361};

// --- Statistics panel and recording indicators --------------------------------------------------
constexpr RECT GV_PANNEAU_STATISTIQUES = {25, 380, 185, 650};
constexpr RECT GV_INSET_STATISTIQUES = {30, 385, 180, 643};
// Value of statistics row k: (125, 392+30k, 173, 413+30k).
constexpr RECT GV_VALEUR_STATISTIQUE = {125, 392, 173, 413};
constexpr int GV_PAS_STATISTIQUES = 30;
constexpr RECT GV_CADRE_FORMAT_FICHIER = {38, 573, 92, 592};
constexpr RECT GV_FORMAT_FICHIER = {40, 575, 85, 590};
constexpr RECT GV_LIBELLE_FICHIER = {37, 602, 173, 623};
constexpr POINT GV_LUMIERE = {95, 567};
constexpr RECT GV_CADRE_TYPE_SAUVEGARDE = {150, 570, 173, 596};
constexpr RECT GV_TYPE_SAUVEGARDE = {155, 575, 165, 590};

// --- Value table ----------------------------------------------------------------------------
constexpr RECT GV_PANNEAU_TABLEAU = {200, 395, 925, 650};
constexpr RECT GV_INSET_TABLEAU = {207, 402, 918, 643};
constexpr RECT GV_BANDE_DEFILEMENT = {217, 612, 903, 634};       // behind the table's scroll bar
constexpr RECT GV_CADRE_TITRE_TABLEAU = {368, 408, 802, 427};
constexpr RECT GV_TITRE_TABLEAU = {450, 410, 800, 425};
constexpr RECT GV_CADRE_TETE_NOMS = {213, 433, 297, 452};
constexpr RECT GV_TETE_NOMS = {215, 435, 295, 450};
constexpr RECT GV_TABLEAU = {302, 427, 917, 610};
// Row i of values, i = -1..5: (302, 457+25i, 984, 480+25i).
constexpr RECT GV_RANGEE_TABLEAU = {302, 457, 984, 480};
constexpr int GV_PAS_RANGEE = 25;
constexpr RECT GV_LIBELLES_LIGNES = {210, 455, 300, 605};         // invalidated
constexpr RECT GV_TITRE_TABLEAU_ZONE = {395, 405, 850, 425};      // invalidated
// RINKA section j: header box and row labels, shifted right by 170j.
constexpr RECT GV_TETE_SECTION_RINKA = {213, 433, 382, 452};
constexpr RECT GV_LIGNES_SECTION_RINKA = {213, 458, 297, 577};
constexpr int GV_PAS_SECTION_RINKA = 170;
constexpr RECT GV_ZONE_TRAITEMENT = {215, 410, 360, 425};        // click: processing terms
constexpr POINT GV_IMAGE_TRAITEMENT = {215, 407};
constexpr POINT GV_PETIT_LOGO = {815, 407};
