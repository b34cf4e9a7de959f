// The rail-adjustment site file "REGLAGE_RAIL.INI", then a short procedure
// with what it set: the catenary points and their fit, a few sections, the
// gauges and histogram bars and the result block.  The file's limits and
// signs reach every one of them.
#include <cstdio>

#include "fuzz/outils_fuzz.h"
#include "sites/alignment/reglage_rail.h"

namespace {

EntreesRail Entrees(double decalage) {
    EntreesRail e;
    for (int i = 0; i < 4; ++i) e.hls[i] = {10.0 + i + decalage, 1.0, 2.0, 3.0, 10.0, 0.0};
    e.zort = {0.5 + decalage, 0.0, 1.0, 1.0, 0.0, 0.0};
    e.wps = {1.0, 2.0 + decalage, 1.5, 2.5, 1.2, 2.2};
    e.inclino = {0.01 * decalage, 0.0, 0.2, 0.0, 0.0, 0.0};
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const LecteurIni ini = fuzz::Ini(fuzz::Texte(donnees, taille));
    ReglageRailRecord* r = Cree_Reglage_Rail();
    if (!r) return 0;
    std::string fichier;
    Lecture_Reglage_Rail(ini, r, &fichier);

    // The workspace is the program's one shared block; a fresh one for each
    // input would spend the run in the allocator.
    static auto* t = new TamponMoindresCarres;
    for (int k = 1; k <= 3; ++k) {
        r->X = 10.0 * k;
        Capture_Point_Rail(r, k, true, Entrees(0.1 * k));
        if (TopZero_Point_Hors_Seuil(r, k)) Efface_Point_TopZero(r, k);
    }
    Identifie_Chainette(r, t, true, "14/12/2026", "15:00:00",
                        [](const PaireSaturation& p) { return p.valeur < p.bas || p.valeur > p.haut; });
    const double coef[3] = {100.0, 0.002, -1.5e-8};
    for (int s = 0; s < 4; ++s) {
        r->X = 5.0 + s;
        Releve_Troncon_Live(r, Entrees(0.01 * s));
        Valeurs_Troncon_Rail(r, coef);
        Releve_Troncon(r, Entrees(0.02 * s), coef);
        Paires_Saturation_Troncon(*r);
        Valide_Troncon_Rail(r, 3 + s % 3, 0, coef);
        Test_TopZero(r);
    }
    Barre_Jauge(0.3, r->Delta_Zi_Max, r->Delta_Zi_Min, 100);
    Barre_Jauge(-0.3, r->ReglageHistoMax, r->ReglageHistoMin, 100);
    Barre_Jauge(1.0, r->HistoMax, r->HistoMin, 100);
    Remplissage_Jauge_Laser(r->X, r->Delta_X_Min, r->Delta_X_Max);
    Premier_Troncon_Histogramme(r->cmpt_tc);
    const TextesResultatRail textes = {"Date ", "Heure ", " Histogramme", "P3", "P5a", "P4m",
                                       "Nb.P",  "Tronçon", "P2",          "Coefs", " dHLS", "Chariot"};
    const NomsCapteursRail noms{"ZORT1", "WPS1", "INC1", {"H0", "H1", "H2", "H3"}};
    for (int phase = 2; phase <= 5; ++phase)
        Bloc_Resultats_Rail(*r, coef, textes, noms, "14/12/2026", "16:00:00", phase);
    Detruit_Reglage_Rail(r);
    return 0;
}
