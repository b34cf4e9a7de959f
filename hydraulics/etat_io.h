// The input/output and rack state table of the hydraulic synoptic: the level
// class of every channel input, the rows of each rack rebuilt at every tick
// and the rack rows.  Win32-free: the window only draws what is decided here.
#pragma once
#include <cstdint>

#include "core/records.h"
#include "sensors/types_capteurs.h"

// Level classes of a cell (the bitmap of each is chosen by Bitmap_Classe).
enum ClasseNiveau : int32_t {
    CLASSE_SANS = 0,  // column not used by the row
    CLASSE_SOUS = 1,  // below the range
    CLASSE_BAS = 2,   // lowest band
    CLASSE_NORMAL_BAS = 3,
    CLASSE_MILIEU = 4,
    CLASSE_NORMAL_HAUT = 5,
    CLASSE_HAUT = 6,  // highest band
    CLASSE_SUR = 7,   // above the range
    CLASSE_PRESSION_BASSE = 8,
    CLASSE_PRESSION_NORMALE = 9,
    CLASSE_PRESSION_HAUTE = 10,
    CLASSE_VOIE_COUPEE = 11,
    // A reading outside every band (a channel stuck at the rail, a broken
    // wire): shown as such rather than as the last class seen.
    CLASSE_HORS_BORNES = 12,
};

// Columns of the table: ColonneIO of the sensor types' table, whose rows say
// which columns each type fills, shows and lights when disabled.

// Band sets of the inputs: 'U' for 0..10 V inputs, 'K' for -10..+10 V.
// `borne_haute_stricte`: class 7 ends below 15 V (B input of the 1-D WPS).
int32_t Classe_Bande_U(double x, bool borne_haute_stricte = false);
int32_t Classe_Bande_K(double x);
// Circuit pressure against its limits: 8, 9 or 10; 0 (no class) for a
// pressure not read yet or a band that cannot judge it.
int32_t Classe_Pression(double pression, double mini, double maxi);

// Bit c set when the row of that type shows column c (the others are drawn
// with class 0).
unsigned Colonnes_Affichees(int32_t type);

// Name of the bitmap resource of a level class, and of a rack display state;
// null when the value has none.
const char* Bitmap_Classe(int32_t classe);
const char* Bitmap_Etat_Rack(int32_t etat, bool table_seule);

// Rack display state from the rack's Etat_Rack: 3 active, 6 tripped,
// 5 deactivated; -1 for any other value (the row keeps its state).
int32_t Etat_Affiche_Rack(int32_t etat_rack);

// Everything the rebuild reads besides the table itself.
struct SourcesTableIO {
    RackRecord* const* racks;  // index 1..nb_racks
    int nb_racks;
    const int32_t (*voies_masquees)[20];  // per rack index, may be null
    double pression, pression_mini, pression_maxi;
};

// Channels rack r takes in the table: 1 for a RINKA rack, else the larger of
// its A and B counts (capped at 9).
int Voies_Rack_Table(const RackRecord& r);

// CV_MAJ_RACK: the rack row of S (lowered to the rack count).  Returns the
// rack index used, 0 when there is none.
int Maj_Rack(SensorDisplayTable& t, const SourcesTableIO& s, int S);
// CV_ETAT_RACK: the rack row of S and the rows of its channels.  Rows the
// rack no longer fills (a channel masked since) are emptied.
void Reconstruit_Rack(SensorDisplayTable& t, const SourcesTableIO& s, int S);
