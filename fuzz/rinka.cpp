// RINKA calibration tables: one table file's text loaded into every table of
// a small sensor, then the twenty results computed from counts within the
// seed table's range and from counts taken from the input's first bytes.
#include <cstring>

#include "fuzz/outils_fuzz.h"
#include "sensors/tables_etalonnage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    static TablesEtalonnage tables(4, 3, 4, 2);
    const char* texte = reinterpret_cast<const char*>(donnees);
    bool lues = true;
    for (int k = 0; k < 8; ++k) {
        const bool lue =
            tables.Lecture_Texte(texte, taille, tables.Table(k)) == TablesEtalonnage::Lecture::Lue;
        // A table refused says the line and what is wrong; one read, nothing.
        if (lue == static_cast<bool>(tables.Derniere_Faute())) __builtin_trap();
        if (!lue) {
            if (tables.Derniere_Faute().ligne < 1) __builtin_trap();
            fuzz::Compose(tables.Derniere_Faute());
        }
        lues = lue && lues;
    }
    if (!lues) return 0;
    double sortie[20];
    const int milieu[12] = {0, 0, 0, 1500, 2300, 1500, 2300, 1400, 2200, 1400, 2200, 6000};
    tables.Calcul_Paires(1, milieu, sortie);
    if (taille < 48) return 0;
    int tension[12];
    std::memcpy(tension, donnees, sizeof tension);
    for (int& t : tension) t = t % 32768;
    tables.Calcul_Paires(1, tension, sortie);
    return 0;
}
