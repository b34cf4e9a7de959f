// An ocean-tide model grid, then the tide it gives at a few places.
#include "fuzz/outils_fuzz.h"
#include "tide/maree_charge.h"
#include "tide/maree_grille.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    static fuzz::FichierTemp fichier(".bin");
    maree::GrilleOcean grille;
    FauteLecture erreur;
    // A refused model must give a fault that fuzz::Compose accepts; nothing else is tried then.
    if (!maree::Lit_Modele(fichier.Ecrit(donnees, taille), grille, erreur)) {
        fuzz::Compose(erreur);
        return 0;
    }
    // A default mask, shared by every input.
    static const maree::MasqueTerreMer sans_masque;
    // The last two places sit at the edges: near a pole and the date line, then latitude -90 with
    // longitude 360.
    const double lieux[][2] = {{45.0, 5.0}, {-33.9, 151.2}, {0.0, 0.0}, {89.9, -179.9}, {-90, 360}};
    for (const auto& l : lieux) {
        maree::Valeur_Ocean(grille, sans_masque, l[0], l[1], 'F');
        maree::Valeur_Ocean(grille, sans_masque, l[0], l[1], 'C');
        maree::QuantitesCharge q;
        maree::oclook(grille, sans_masque, l[0], l[1], q);
    }
    return 0;
}
