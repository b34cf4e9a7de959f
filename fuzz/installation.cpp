// The installation description of the simulated instrument library.
#include "fuzz/outils_fuzz.h"
#include "platform/instrio32/description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    Installation inst;
    std::string erreur;
    Analyse_Description(fuzz::Texte(donnees, taille), "INSTRIO32.INI", inst, erreur);
    return 0;
}
