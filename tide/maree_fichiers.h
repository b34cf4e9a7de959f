// Tide data files: Green functions, ocean-tide model grids, land/sea mask and
// the per-component constituent cache.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/faute_lecture.h"
#include "tide/maree_harmoniques.h"

namespace maree {

constexpr int MAX_LIGNES_GREEN = 200;
constexpr int MAX_BLOCS_GREEN = 100;
constexpr long MAX_CELLULES_MODELE = 260000;
constexpr int MASQUE_LIGNES = 360;
constexpr int MASQUE_COLONNES = 720;
constexpr long MAX_BLOCS_MASQUE = 16035;
constexpr int MAX_CONSTITUANTS_CACHE = 9;

struct BlocGreen {
    int numero = 0, nombre_blocs = 0;
    double debut = 0, fin = 0, espacement = 0;  // degrees
    char mode = 'F';                            // 'F' fine or 'C' coarse
    std::vector<double> Gu, Gv, Gg, Gt, Ge1, Ge2;
};

// Reads every block of a Green-function file.  False (with a reason) for a
// missing file, a block beyond the limits or a file that ends before its last
// block.
bool Lit_Green(const std::string& chemin, std::vector<BlocGreen>& blocs, FauteLecture& erreur);

// Ocean-tide grid of one constituent.  Parts are stored as read (units of
// 0.001); a cell whose two parts are 0 has no tide.
struct GrilleOcean {
    int doodson[6] = {0, 0, 0, 0, 0, 0};
    double latN = 0, latS = 0, lonE = 0, lonW = 0;
    int nlat = 0, nlon = 0;
    bool globale = false;         // the columns close around the earth
    std::vector<int16_t> re, im;  // nlat * nlon, row by row from the north
    std::string titre;
};

bool Lit_Modele(const std::string& chemin, GrilleOcean& grille, FauteLecture& erreur);

class MasqueTerreMer {
  public:
    // Missing or invalid files leave the mask empty: every point is then sea.
    bool Lit(const std::string& chemin_ind, const std::string& chemin_bit, FauteLecture& erreur);
    // 1 land, 2 sea.
    int Terre_Mer(double latitude, double longitude) const;
    bool Charge() const { return !index_.empty(); }

  private:
    std::vector<int16_t> index_;   // 360 x 720
    std::vector<uint32_t> blocs_;  // 32 words per block
};

// Largest amplitude a constituent of a cache may have.  Whatever the units of
// the model and of the Green functions (metres or millimetres, radians or
// nanoradians), a tide or a tidal load stays far below it: the largest ocean
// tides are some 8 m, and a model grid holds at most 32.767 x sqrt(2) units.
constexpr double MAX_AMPLITUDE_MAREE = 1e5;

// Whether constituents are what a cache may hold: 1 to 9 of them, Doodson
// numbers of the harmonic table (or all zero for a constituent without tide),
// none twice (the admittance would divide by zero between them), amplitudes
// finite in [0, MAX_AMPLITUDE_MAREE] and phases finite within +-360 degrees.
// False when they are not, with the fault in *faute: its slot says why and
// where the constituents come from (origine), {texte} the Doodson numbers of
// the constituent at fault.
enum OrigineConstituants {
    CONSTITUANTS_DU_CACHE,  // read back from a cache file
    CONSTITUANTS_CALCULES,  // just computed from the model files
};
bool Constituants_Plausibles(const std::vector<Constituant>& constituants,
                             FauteLecture* faute = nullptr,
                             OrigineConstituants origine = CONSTITUANTS_DU_CACHE);

// Cache of the constituents of a component.  Lit_Cache accepts only a file
// that is complete and whose constituents are plausible (above); Ecrit_Cache
// writes only such constituents, so that what it writes is read back, through
// a temporary file renamed in place.  faute: why a file was refused ({fichier}
// the file, {ligne} the line of an unreadable value).
bool Lit_Cache(const std::string& chemin, std::vector<Constituant>& constituants,
               FauteLecture* faute = nullptr);
bool Ecrit_Cache(const std::string& chemin, const std::vector<Constituant>& constituants);

// The place a cache was computed for, kept beside it in "<cache>.lieu" (the
// cache itself keeps its format): a cache whose place file is missing or
// names another place is computed again.
struct LieuCache {
    double latitude = 0, longitude = 0, altitude = 0;  // degrees, degrees, metres
    char type_calcul = 't';
    double azimut = 0;  // degrees
};
std::string Chemin_Lieu_Cache(const std::string& chemin_cache);
bool Ecrit_Lieu_Cache(const std::string& chemin_cache, const LieuCache& lieu);
// False when the place file is missing or unreadable.
bool Lit_Lieu_Cache(const std::string& chemin_cache, LieuCache& lieu);
// Equal within far less than a sensor's size (1e-9 degree, 1 micrometre of height).
bool Meme_Lieu(const LieuCache& a, const LieuCache& b);
// Deletes a cache file and its place file; true when the cache file was there.
bool Efface_Cache(const std::string& chemin_cache);

// "d1 d2 d3 d4 d5 d6", for messages.
std::string Texte_Doodson(const int d[6]);

// Helpers of paths and names.
bool Fichier_Existe(const std::string& chemin);
std::string Joint_Chemin(const std::string& dossier, const std::string& nom);
std::string Dossier_De(const std::string& chemin);
// A name used as a single file-name part: not empty, no separator, no drive
// colon, no "..", no control character.
bool Nom_Sur(const std::string& nom);
// Stamp (size and modification time) of a file, empty when it does not exist.
std::string Empreinte_Fichier(const std::string& chemin);

}  // namespace maree
