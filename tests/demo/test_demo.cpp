// The demo installation's own files, read as the program reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/repertoire_temp.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_synthetique.h"

namespace {

// Value of `cle` in `section` of an INI file ("" when absent).
std::string Valeur_Ini(const std::string& fichier, const std::string& section, const std::string& cle) {
    std::ifstream f(std::string(TV_DEMO) + "/" + fichier, std::ios::binary);
    std::string ligne, courante;
    while (std::getline(f, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (!ligne.empty() && ligne[0] == '[') {
            courante = ligne.substr(1, ligne.find(']') - 1);
        } else if (courante == section && ligne.rfind(cle + "=", 0) == 0) {
            return ligne.substr(cle.size() + 1);
        }
    }
    return "";
}

}  // namespace

// The demo's tide site lies on the synthetic model's land, where the loading
// of the nearby ocean is the correction the sensors need.
TEST(Demo, TideSiteIsOnTheSyntheticModelsLand) {
    const std::string lat = Valeur_Ini("TRAITEMENT.INI", "POSITION", "LATITUDE_REFERENCE");
    const std::string lon = Valeur_Ini("TRAITEMENT.INI", "POSITION", "LONGITUDE_REFERENCE");
    ASSERT_FALSE(lat.empty());
    ASSERT_FALSE(lon.empty());
    const double latitude = std::atof(lat.c_str()), longitude = std::atof(lon.c_str());
    EXPECT_TRUE(maree::Terre_Synthetique(latitude, longitude));

    // The mask the program reads says so too.
    RepertoireTemp rep;
    std::string erreur;
    ASSERT_TRUE(maree::Ecrit_Modele_Synthetique(rep.chemin(), "SYNTHETIQUE", {}, erreur)) << erreur;
    maree::MasqueTerreMer masque;
    FauteLecture faute;
    ASSERT_TRUE(masque.Lit(rep.fichier("lndsea.ind"), rep.fichier("lndsea.bit"), faute))
        << faute.fichier;
    EXPECT_EQ(masque.Terre_Mer(latitude, longitude), 1);
    // Near enough to the coast for the ocean's load to matter: sea within a
    // degree to the north.
    EXPECT_EQ(masque.Terre_Mer(latitude + 1.0, longitude), 2);
}

// A plain start of the demo records: no state file yet, so PARAM.INI's
// SauvegardeEnCours resumes a recording, with records every 10 s.
TEST(Demo, RecordsFromTheStart) {
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "SauvegardeEnCours"), "1");
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "SauveParametres"), "1");
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "sauve_fichier"), "1");
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "sauvegarde_mesure_distance"), "10");
}
