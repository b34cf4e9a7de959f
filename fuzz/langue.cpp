// A language table split into its text slots.
#include "core/langue_decoupe.h"
#include "fuzz/outils_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    static char table[NB_SLOTS_TABLE][TAILLE_SLOT];
    const std::string texte = fuzz::Texte(donnees, taille);
    Decoupe_Table_Textes(texte.data(), texte.size(), table);
    return 0;
}
