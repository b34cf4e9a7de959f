// The land/sea mask: its index file (the first part of the input, repeated
// over the index's full size when the first byte is odd so that the block
// file is reached) and its block file (the rest), then the test of a few
// places.
#include "fuzz/outils_fuzz.h"
#include "tide/maree_fichiers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    if (taille < 3) return 0;
    const bool pave = donnees[0] & 1;
    const fuzz::Deux parts(donnees + 1, taille - 1);
    std::string index = parts.premier;
    const std::size_t complet = 2u * maree::MASQUE_LIGNES * maree::MASQUE_COLONNES;
    if (pave && !index.empty()) {
        std::string motif = index;
        index.clear();
        index.reserve(complet);
        while (index.size() < complet) index += motif;
        index.resize(complet);
    }
    static fuzz::FichierTemp ind(".ind"), bit(".bit");
    ind.Ecrit(index.data(), index.size());
    bit.Ecrit(parts.second.data(), parts.second.size());
    maree::MasqueTerreMer masque;
    FauteLecture erreur;
    if (!masque.Lit(ind.chemin(), bit.chemin(), erreur)) {
        fuzz::Compose(erreur);
        return 0;
    }
    const double lieux[][2] = {{45.0, 5.0},      {-33.9, 151.2}, {0.0, 0.0},
                               {89.99, -179.99}, {-90, 360},     {90, -360}};
    for (const auto& l : lieux) masque.Terre_Mer(l[0], l[1]);
    return 0;
}
