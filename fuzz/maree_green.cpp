// A Green-function file of the ocean-tide loading.
#include "fuzz/outils_fuzz.h"
#include "tide/maree_fichiers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    static fuzz::FichierTemp fichier(".dat");
    std::vector<maree::BlocGreen> blocs;
    FauteLecture erreur;
    // A file refused says why, naming the file.
    if (!maree::Lit_Green(fichier.Ecrit(donnees, taille), blocs, erreur)) fuzz::Compose(erreur);
    return 0;
}
