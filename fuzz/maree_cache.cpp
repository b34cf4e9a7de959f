// The constituent cache of a tide component and its place file (the input
// split in two).
#include "fuzz/outils_fuzz.h"
#include "tide/maree_fichiers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    static fuzz::FichierTemp cache(".cache");
    const fuzz::Deux parts(donnees, taille);
    cache.Ecrit(parts.premier.data(), parts.premier.size());
    const std::string lieu_chemin = maree::Chemin_Lieu_Cache(cache.chemin());
    if (std::FILE* f = std::fopen(lieu_chemin.c_str(), "wb")) {
        std::fwrite(parts.second.data(), 1, parts.second.size(), f);
        std::fclose(f);
    }
    std::vector<maree::Constituant> constituants;
    FauteLecture raison;
    maree::Lit_Cache(cache.chemin(), constituants, &raison);
    maree::LieuCache lieu;
    maree::Lit_Lieu_Cache(cache.chemin(), lieu);
    std::remove(lieu_chemin.c_str());
    return 0;
}
