// What the value table and the statistics panel of the group view show: the
// sensors of each table column, the statistic rows of a family, the record
// count and the result-file label.  Win32-free; the view draws.
#pragma once
#include <string>

#include "views/groupe/familles.h"

// Columns of the value table: the sensor slots of the displayed family found
// after skipping premier slots, at most eight.  A RINKA sensor takes a column
// too; capteur_rinka (1-based) picks the one whose results are shown in the
// RINKA layout (slot_rinka, 0 when the selection is not among the columns).
struct Colonnes_Tableau {
    int nombre = 0;
    int capteur[NB_COURBES_MAX] = {};
    int slot_rinka = 0;
};
Colonnes_Tableau Scanne_Tableau(int reseau, int famille, int premier, int capteur_rinka);

// Statistic rows 0..2 of the panel for a displayed type.
enum class Etat_Ligne { Rien, Grisee, Valeur };
struct Lignes_Statistiques {
    bool panneau = false;     // rows 3..6 drawn at all
    Etat_Ligne ligne[3] = {Etat_Ligne::Rien, Etat_Ligne::Rien, Etat_Ligne::Rien};
    int type_statistique = 0; // element of the slot-0 arrays shown
};
Lignes_Statistiques Statistiques_Famille(int type_affiche);

// Result-file label: the file name less its extension, cut to 24 characters
// and "~" when longer (des_24: from 24 characters on, as the label redrawn at
// a file rotation does), or the database table name; dessine false for any
// other format.
std::string Texte_Fichier_Resultat(int format_fichier, const char* nom_fichier,
                                   const char* table_access, bool& dessine,
                                   bool des_24 = false);
