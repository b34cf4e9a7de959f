// The synoptic's background picture: the check of a bitmap file's headers,
// colour table and pixel size against its length, then a read of every
// part it announces (which the sanitizers watch).
#include "fuzz/outils_fuzz.h"
#include "hydraulics/synoptique.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    FormatBMP f;
    if (!Verifie_BMP(donnees, taille, f)) return 0;
    if (f.debut_info > taille || f.taille_info > taille - f.debut_info || f.debut_pixels > taille ||
        f.taille_pixels > taille - f.debut_pixels)
        __builtin_trap();
    unsigned somme = 0;
    for (std::size_t i = 0; i < f.taille_info; ++i) somme += donnees[f.debut_info + i];
    for (std::size_t i = 0; i < f.taille_pixels; ++i) somme += donnees[f.debut_pixels + i];
    return static_cast<int>(somme & 0);
}
