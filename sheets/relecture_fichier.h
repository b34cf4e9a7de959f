// Reader of the daily result file for the replay of a recording through the
// sheets.  Mode 0 reads the header: the networks "RESEAUX 1".."RESEAUX n",
// then the column titles of the "NUMERO" line, whose mean columns "D_<name>"
// (not the spreads "E_D_<name>") are matched to the sensors of the same name.
// Mode 1 reads one record: every column's text and, for the matched columns,
// the sensor's value.  Win32-free; the file is only opened for reading.
#pragma once
#include <cstdint>
#include <string>

#include "core/faute_lecture.h"
#include "platform/instrio32_records.h"

constexpr int MAX_COLONNES_RELECTURE = 198;
constexpr int TAILLE_TEXTE_COLONNE = 20;

struct ReplayColumn {
    char texte[TAILLE_TEXTE_COLONNE];  // the column's text of the last record, bounded
    int32_t reseau;                    // matched sensor (0: none)
    int32_t capteur;
    int32_t fixe;  // columns 0..2: number, date, time
};

// The program's column table.
extern ReplayColumn Colonnes_Relecture[MAX_COLONNES_RELECTURE];

// Mode 0: reads the header of `chemin`, fills `colonnes` and returns the
// position from which mode 1 reads the first record; -1 when the file
// cannot be read, lacks one of the networks 1..nb_reseaux or has no
// "NUMERO" line.  Mode 1: reads the record after `position`, sets valeur[1]
// of every matched sensor (NaN for an empty cell) and returns the position
// of the next record; -1 at the end of the file, on an empty line or on a
// line the recording had not finished (no end of line).  Column 0's text is
// emptied after use; the date and time stay in columns 1 and 2.
// `reseaux` holds entries 1..nb_reseaux (null entries are skipped).
// A file refused (unreadable, a header without the networks or without a
// finished "NUMERO" line, a record over 1 MB) sets `raison` to the fault,
// naming the file; the normal end of the records sets nothing.
int Lecture_Fichier_Resultat(const char* chemin, int mode, int position, int nb_reseaux,
                             ReplayColumn* colonnes, NetworkRecord* const* reseaux,
                             FauteLecture* raison = nullptr);

// The start option of the replay: "/replay FILE" (the path may be quoted).
// True with the path for a command line that is exactly that option.
bool Option_Relecture(const char* ligne, std::string& chemin);
