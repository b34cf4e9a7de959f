// Channel filters of the sheet wizard: for a sensor of a listed type, the
// channels (indices into the sensor's current values) the wizard offers.
// Read from section FILTRE_VOIE of "TRAITEMENT.INI", one key per type code.
//
// Win32-free.
#pragma once
#include <cstdint>
#include <string>

constexpr int NB_FILTRES_VOIE = 15;
constexpr int MAX_VOIES_FILTRE = 5;

struct FiltreVoie {
    int32_t type;                         // sensor type code
    int32_t nb_voies;                     // channels listed, 0..5
    int32_t voies[MAX_VOIES_FILTRE + 1];  // 1..nb_voies
};

// The type codes read, in the order of entries 0 to 4.
constexpr int TYPES_FILTRES_VOIE[5] = {1, 10, 20, 30, 60};

// The filter of `type` from a key's value "n;c1;c2;...;cn": n is the text
// before the first ";", each channel ends at the next ";", the last one is
// the rest of the text.  Numbers through the checked reading of the
// installation files: a count outside 0..5, a channel outside 0..26, a list
// shorter than its count or anything that is no integer is not taken
// (*refuse set, for the caller's warning): such a value gives a filter with
// no channel, so the wizard never offers a channel the sensor does not
// have.  An empty value is no filter, and no fault.
FiltreVoie Lit_Filtre_Voie(int type, const std::string& valeur, bool* refuse = nullptr);

// The table the controller allocates (entries 0 to 4 filled by the sheet
// window at its creation).
extern FiltreVoie* Table_Filtres_Voie[NB_FILTRES_VOIE];
// Allocates the entries that are not yet allocated; false when memory runs out.
bool Alloue_Filtres_Voie();
