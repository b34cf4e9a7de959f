// Reports of the tide computation.  The tide code has no window: what it
// cannot do (a file refused, a position that cannot be, a result that is not
// a number) goes through Rapport_Erreur_Maree, which the program points at its
// error log and its message boxes; the default writes the text to the
// standard error stream.
#pragma once

#include <string>

#include "core/faute_lecture.h"

// What a report is about; the program shows one message box per cause.
enum CauseRapportMaree {
    MAREE_NOM_MODELE = 1,    // model name unfit for a file name
    MAREE_CHEMIN_CACHE = 2,  // cache path that would leave its folder
    MAREE_FICHIER_DONNEES =
        3,                     // Green functions, model grid or land/sea mask missing or unreadable
    MAREE_GRILLE_DOODSON = 4,  // model grid whose Doodson numbers are not in the table
    MAREE_GRILLE_DOUBLE = 5,   // two model grids of the same constituent
    MAREE_CACHE_REFUSE = 6,    // cache file not plausible: rebuilt
    MAREE_RESULTAT_HORS_LIMITES = 7,  // constituents or harmonics not finite or beyond a tide
    MAREE_POSITION = 8,               // a place that cannot be on the earth
    MAREE_ECRITURE_CACHE = 9,         // cache file (or its place file) not written
    MAREE_TYPE_CALCUL = 10,           // quantity letter unknown
    MAREE_DATE = 11,                  // date outside the computation's range
    MAREE_MER_NULLE = 12,             // ocean tide asked at a land point
};

// cause: one of CauseRapportMaree; texte: one report, possibly on several
// lines.  Only the established diagnostics of the computation come this way,
// in their own wording; every other report is a fault (below).
using Fonction_Rapport_Maree = void (*)(int cause, const char* texte);
extern Fonction_Rapport_Maree Rapport_Erreur_Maree;

// What the tide computation refused or could not do (a data file, a name, a
// place, a date), as data: the program points this at its own handler, which
// writes the fault from the language tables; the default sends a plain line
// of the fault's fields through Rapport_Erreur_Maree.
using Fonction_Faute_Maree = void (*)(int cause, const FauteLecture& faute);
extern Fonction_Faute_Maree Rapport_Faute_Maree;

namespace maree {
// Sends a report through Rapport_Erreur_Maree (nothing when it is null).
void Rapporte(CauseRapportMaree cause, const std::string& texte);
// Sends a fault through Rapport_Faute_Maree (nothing when it is null).
void Rapporte(CauseRapportMaree cause, const FauteLecture& faute);
}  // namespace maree
