// The bridge-site files "QUELM_VARDELLE.INI" and "QUELM_MORTAN.INI": the
// creation of each site from the file, against a network of a few sensors.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/outils_fuzz.h"
#include "sites/bridges/site_pont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const LecteurIni ini = fuzz::Ini(fuzz::Texte(donnees, taille));
    static NetworkRecord* reseau = [] {
        auto* r = static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord)));
        r->nb_capteurs = 4;
        const char* noms[] = {"", "HLS01", "HLS02", "WPS01", "TR1"};
        for (int s = 1; s <= 4; ++s) {
            std::strcpy(r->capteur[s].nom, noms[s]);
            std::strcpy(r->capteur[s].libelle, noms[s]);
            r->capteur[s].type = s == 4 ? 11 : 1;
        }
        return r;
    }();
    for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
        auto e = std::make_unique<SitePont>();
        std::vector<FauteLecture> avertissements;
        Cree_Site(*e, *p, ini, reseau, avertissements);
        for (const FauteLecture& f : avertissements) fuzz::Compose(f);
    }
    return 0;
}
