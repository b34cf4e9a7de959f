// The synoptic's layout file "BMP_POS.INI", bound to two networks.
#include <cstdlib>
#include <cstring>

#include "fuzz/outils_fuzz.h"
#include "hydraulics/synoptique.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const LecteurIni ini = fuzz::Ini(fuzz::Texte(donnees, taille));
    // Built once per process and never freed; slot 0 stays null so the two networks are numbered 1
    // and 2, matching the count passed to Lit_Disposition.
    static NetworkRecord* reseaux[3] = {};
    if (!reseaux[1]) {
        for (int n = 1; n <= 2; ++n)
            reseaux[n] = static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord)));
        // Each network gets one named sensor and valves only in the groups set here.
        reseaux[1]->nb_groupes_vannes = 3;
        reseaux[1]->nb_vannes[1] = 2;
        reseaux[1]->groupe_vannes[1].vanne[1].type_bitmap = 1;
        reseaux[1]->groupe_vannes[1].vanne[2].type_bitmap = 5;
        reseaux[1]->nb_capteurs = 1;
        std::strcpy(reseaux[1]->capteur[1].nom, "HLS01");
        reseaux[2]->nb_groupes_vannes = 3;
        reseaux[2]->nb_vannes[3] = 1;
        reseaux[2]->groupe_vannes[3].vanne[1].type_bitmap = 1;
        reseaux[2]->nb_capteurs = 1;
        std::strcpy(reseaux[2]->capteur[1].nom, "WPS01");
    }
    Initialise_Positions();
    const RapportDisposition r = Lit_Disposition(ini, reseaux, 2);
    // A fault for unreadable entries goes to fuzz::Compose, which traps unless the fault is
    // present and its text has at least five characters.
    if (const FauteLecture f = Faute_Illisibles_Disposition(r, "BMP_POS.INI")) fuzz::Compose(f);
    return 0;
}
