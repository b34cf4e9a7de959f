// The target-positioning site file "REGLAGE_BASE.INI", then the geometry of
// a point with what it set.
#include "sites/alignment/reglage_base.h"
#include "fuzz/outils_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const LecteurIni ini = fuzz::Ini(fuzz::Texte(donnees, taille));
    ReglageBaseRecord* r = Cree_Reglage_Base();
    // Without a record the input is skipped.
    if (!r) return 0;
    std::string fichier;
    std::vector<std::string> illisibles;
    Lecture_Reglage_Base(ini, r, &fichier, &illisibles);
    // Any fault built from the unreadable keys must pass fuzz::Compose.
    if (const FauteLecture f =
            Faute_Cles(MSG_VALEURS_REFUSEES, "REGLAGE_BASE.INI", illisibles))
        fuzz::Compose(f);
    // Fixed point inputs, so the geometry steps vary only with what the file set.
    const EntreesPointCible e{{1.0, 2.0, 3.0}, 4.0, 5.0, 0.1, 0.2};
    Capture_Point_ARVEL(r, e);
    Calcul_Point_ARVEL(0, r);
    Correction_Courbure_ARVEL(r);
    // Freed for every input that created it.
    Detruit_Reglage_Base(r);
    return 0;
}
