// A ".fe" sheet file read in each of its three variants against the demo
// installation, then the value of every point it gives.  A sheet read at
// start-up is also computed for two cycles, and written again: what the
// program writes must read back the same.
#include <memory>

#include "fuzz/outils_fuzz.h"
#include "sheets/cycle_feuilles.h"
#include "sheets/fichier_feuille.h"
#include "sheets/traitement_point.h"
#include "tests/support/capteurs_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    static const CapteursInstallation capteurs;
    if (!capteurs.ok) __builtin_trap();
    const LecteurIni lire = Lecteur_Texte_Feuille(fuzz::Texte(donnees, taille));
    for (VarianteLecture v : {VarianteLecture::Demarrage, VarianteLecture::Ouverture,
                              VarianteLecture::Copie_Sauvegardee}) {
        auto f = std::make_unique<SheetRecord>();
        Initialise_Feuille(*f);
        const LectureFeuille l =
            Lit_Fichier_Feuille(*f, lire, v, capteurs, "C:\\feuilles\\essai.fe");
        // A refusal with a box says what is wrong, naming the file and the key.
        if (!l.acceptee) {
            if (l.faute.fichier != "C:\\feuilles\\essai.fe" || l.faute.cle != l.cle)
                __builtin_trap();
            fuzz::Compose(l.faute);
        }
        if (!l.acceptee) continue;
        for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p)
            for (int a = 0; a < NB_AXES; ++a) Valeur_Point(*f, p, a, capteurs);
        if (v != VarianteLecture::Demarrage) continue;

        // What the program writes reads back and, once its blanks are those
        // of the reader (a value cut at a NUL may end in a blank the reader
        // trims), writes the same again.
        std::string ecrit;
        for (const std::string& ligne : Lignes_Fichier_Feuille(*f)) ecrit += ligne;
        std::string textes[2];
        for (std::string& relu : textes) {
            auto g = std::make_unique<SheetRecord>();
            Initialise_Feuille(*g);
            if (!Lit_Fichier_Feuille(*g, Lecteur_Texte_Feuille(ecrit), v, capteurs, "relu.fe")
                     .acceptee)
                __builtin_trap();
            for (const std::string& ligne : Lignes_Fichier_Feuille(*g)) relu += ligne;
            ecrit = relu;
        }
        if (textes[0] != textes[1]) __builtin_trap();

        f->active = 1;
        Cree_Objets_Points(*f, 0, capteurs);
        SheetRecord* table[NB_FEUILLES] = {f.get()};
        double moyennes[NB_FEUILLES] = {};
        Traite_Cycle_Feuilles(table, 1, 0, moyennes, capteurs, {});
        Traite_Cycle_Feuilles(table, 1, 0, moyennes, capteurs, {});
        Detruit_Objets_Points(*f);
    }
    return 0;
}
