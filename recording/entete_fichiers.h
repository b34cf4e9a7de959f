// The header lines the recording's result files share.  The daily file and
// each bridge site's file begin every block with the same two lines of
// periods, open their unit and title lines (lines 3 and 4) with the same
// cells and close them with the same rack columns; only the sensor columns
// between are each file's own.  Win32-free.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/instrio32_records.h"

// A line as the file receives it: one text per write, each cell with the TAB
// that follows it; the final LF is the last element.
using LigneCellules = std::vector<std::string>;

// A cell: its text and the TAB that follows it.
inline std::string Cellule(const std::string& texte) { return texte + "\t"; }

// What the shared lines show.  The texts are slots of table 1 of the
// language: 42, 43, 17, 0 and 1.
struct DebutEntete {
    double Periode_Acq = 0.0;
    double Periode_Sauvegarde_Continu = 0.0;
    int32_t Type_Heure = 0;
    std::string titre_acquisition;  // D1.42
    std::string titre_sauvegarde;   // D1.43
    std::string numero;             // D1.17
    std::string date;               // D1.0
    std::string heure;              // D1.1
};

// A period as the header writes it: one decimal ("9.7").
std::string Texte_Periode_Entete(double x);

// The four lines of a block with lines 1 and 2 whole: the sampling period
// and the time kind, then the save period (nominal).  Line 3 opens with
// three empty cells above the number, date and time titles of line 4.
std::vector<LigneCellules> Debut_Entete(const DebutEntete& d);

// Whether `ligne` (without its LF) is line 1 of such a block, in whatever
// language it was written: the title, the period and the time kind.
bool Debut_Entete_Resultat(const std::string& ligne);

// A network's cell: its name on line 3 above an empty title.
void Colonne_Reseau_Entete(int reseau, LigneCellules& l3, LigneCellules& l4);

// The rack columns of lines 3 and 4, for the racks written (number and
// record, in order): each rack's name (`prefixe` and its number) above its
// sample count title, then every rack's module names above their states.
void Colonnes_Racks_Entete(const std::vector<std::pair<int, const RackRecord*>>& racks,
                const std::string& prefixe, LigneCellules& l3, LigneCellules& l4);
