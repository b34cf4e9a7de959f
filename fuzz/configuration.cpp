// "PARAM.INI" and "CIRCULANT.INI": every row of the settings table read
// through the profile lookup, then the one message of what was wrong.
#include <cstring>

#include "core/reglages.h"
#include "fuzz/outils_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const LecteurIni ini = fuzz::Ini(fuzz::Texte(donnees, taille));
    for (SourceIni source : {SourceIni::Param, SourceIni::Circulant}) {
        static ParamBlock p;
        std::memset(static_cast<void*>(&p), 0, sizeof p);
        ConstatsLecture constats;
        Lit_Reglages_Ini(ini, source, p, "C:\\Program Files\\Korvin", 14, 12, 2026, &constats);
        Texte_Constats(constats, "illisibles", "trop longs", "hors bornes");
        for (const Reglage& r : Table_Reglages()) Texte_Reglage_Etat(p, r);
    }
    return 0;
}
