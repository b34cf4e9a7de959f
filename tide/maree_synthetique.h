// Writers of tide data files and of a complete synthetic tide model.  The
// synthetic model is made-up data with the formats of the real files, for
// demonstrations and tests; its titles say so.
#pragma once

#include <string>
#include <vector>

#include "tide/maree_fichiers.h"

namespace maree {

bool Ecrit_Modele(const std::string& chemin, const GrilleOcean& grille);
bool Ecrit_Green(const std::string& chemin, const std::string& titre,
                 const std::vector<BlocGreen>& blocs);
// index: 360 x 720 entries; blocs: 32 words per block.
bool Ecrit_Masque(const std::string& dossier, const std::vector<int16_t>& index,
                  const std::vector<uint32_t>& blocs);

// Green functions of plausible size and shape over rings from 0.01 to 180
// degrees (fine near the place, coarse beyond 10 degrees); with nulles the
// six columns are zero, leaving the direct attraction alone.
std::vector<BlocGreen> Green_Synthetique(bool nulles);

struct OptionsModeleSynthetique {
    double pas_degres = 0.5;   // cell size of the ocean grids
    bool masque_mixte = true;  // continents with coastal bit blocks; else all sea
    bool green_nulle = false;
};

// Writes into dossier the nine grids "<constituent>.<nom_modele>",
// "green.gbav.std", "lndsea.ind" and "lndsea.bit".
bool Ecrit_Modele_Synthetique(const std::string& dossier, const std::string& nom_modele,
                              const OptionsModeleSynthetique& options, std::string& erreur);

// Land of the synthetic model (three continents and an ice cap).
bool Terre_Synthetique(double latitude, double longitude);

}  // namespace maree
