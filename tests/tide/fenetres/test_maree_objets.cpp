// The tide objects of the controller built from a small synthetic model: two
// components per type-1 sensor and the reference pair, the cache files reused
// by the next building and removed by the reset, and the tide result texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tide/maree_objets.h"
#include "tests/tide/fenetres/installation_maree.h"
#include "tests/support/repertoire_temp.h"
#include "tide/composante.h"

namespace {

int debuts = 0, fins = 0;
void Bandeau(bool debut) { (debut ? debuts : fins)++; }

class ObjetsMaree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string erreur;
        ASSERT_TRUE(Ecrit_Modele_Essai(dossier_.chemin(), erreur)) << erreur;
        site_.latitude = 45.2;
        site_.longitude = 5.7;
        site_.altitude = 210.0;
        site_.orientation = 25.0;
        Definit_Crochet_Bandeau_Maree(Bandeau);
        debuts = fins = 0;
    }
    void TearDown() override {
        Definit_Crochet_Bandeau_Maree(nullptr);
        for (int n = 1; n <= 2; ++n)
            for (int s = 0; s <= 3; ++s) {
                Libere_Composante_Maree(inst_.S(n, s).composante_x);
                Libere_Composante_Maree(inst_.S(n, s).composante_y);
            }
    }
    BilanObjetsMaree Construit(int annee = 2006, int jour = 64) {
        return Construit_Objets_Maree(dossier_.chemin(), MODELE_ESSAI, site_, annee, jour, 2);
    }
    // Cache files of the model, or (suffixe ".lieu") the files of their places.
    int Nb_Caches(const std::string& suffixe = "") {
        const std::string fin = std::string(".") + MODELE_ESSAI + suffixe;
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dossier_.chemin())) {
            const std::string nom = e.path().filename().string();
            if (nom.rfind("TILT_", 0) == 0 && nom.size() > fin.size() &&
                nom.compare(nom.size() - fin.size(), fin.size(), fin) == 0)
                ++n;
        }
        return n;
    }

    RepertoireTemp dossier_;
    InstallationMaree inst_;
    SiteMaree site_;
};

TEST_F(ObjetsMaree, DeuxComposantesParCapteurDeType1EtLaPaireDeReference) {
    inst_.S(2, 2).composante_x = 77;  // a stale handle of a sensor that is not type 1
    const BilanObjetsMaree b = Construit();
    EXPECT_EQ(b.construits, 2 + 2 * InstallationMaree::NB_HLS1);
    EXPECT_EQ(b.refuses, 0);
    EXPECT_EQ(b.caches_lus, 0);
    for (auto [n, s] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 1}}) {
        COMPOSANTE* x = Reference_Vers<COMPOSANTE>(inst_.S(n, s).composante_x);
        COMPOSANTE* y = Reference_Vers<COMPOSANTE>(inst_.S(n, s).composante_y);
        ASSERT_NE(x, nullptr) << n << "/" << s;
        ASSERT_NE(y, nullptr) << n << "/" << s;
        EXPECT_GT(x->nombre_constituants, 0);
        // The Y component looks 90 degrees to the left of the X axis.
        EXPECT_DOUBLE_EQ(x->azimut, 25.0);
        EXPECT_DOUBLE_EQ(y->azimut, -65.0);
        EXPECT_NE(x->calcule_effet_direct(2006, 64, 6, 0, 0), 0.0);
    }
    EXPECT_DOUBLE_EQ(Reference_Vers<COMPOSANTE>(inst_.S(1, 0).composante_x)->altitude, 210.0);
    EXPECT_DOUBLE_EQ(Reference_Vers<COMPOSANTE>(inst_.S(1, 1).composante_x)->altitude, 150.0);
    for (auto [n, s] : {std::pair{1, 3}, {2, 2}, {2, 3}}) {
        EXPECT_EQ(inst_.S(n, s).composante_x, 0u) << n << "/" << s;
        EXPECT_EQ(inst_.S(n, s).composante_y, 0u) << n << "/" << s;
    }
    // One cache file per component with the file of its place, the banner
    // shown around each building.
    EXPECT_EQ(Nb_Caches(), 8);
    EXPECT_EQ(Nb_Caches(".lieu"), 8);
    EXPECT_EQ(debuts, 8);
    EXPECT_EQ(fins, 8);
    EXPECT_TRUE(std::filesystem::exists(Chemin_Cache_Composante(dossier_.chemin(), 'Y', "HLS_C") + "." +
                                        MODELE_ESSAI));
}

TEST_F(ObjetsMaree, LaSecondeConstructionReprendLesCachesEtLeResetLesEfface) {
    Construit();
    const double avant = Reference_Vers<COMPOSANTE>(inst_.S(1, 2).composante_y)->calcule_effet_indirect(2006, 64, 7, 30, 0);
    debuts = fins = 0;
    const BilanObjetsMaree b = Construit();
    EXPECT_EQ(b.caches_lus, 8);
    EXPECT_EQ(debuts, 0);  // nothing slow, no banner
    const double apres = Reference_Vers<COMPOSANTE>(inst_.S(1, 2).composante_y)->calcule_effet_indirect(2006, 64, 7, 30, 0);
    EXPECT_NEAR(apres, avant, 1e-6 * std::fabs(avant) + 1e-15);

    EXPECT_EQ(Efface_Caches_Maree(dossier_.chemin(), MODELE_ESSAI, 2), 8);
    EXPECT_EQ(Nb_Caches(), 0);
    EXPECT_EQ(Nb_Caches(".lieu"), 0);
    // The objects stay in memory.
    EXPECT_NE(Reference_Vers<COMPOSANTE>(inst_.S(1, 1).composante_x), nullptr);
    EXPECT_EQ(Construit().caches_lus, 0);
    EXPECT_EQ(Nb_Caches(), 8);
    // A model name that could leave the folder deletes nothing.
    EXPECT_EQ(Efface_Caches_Maree(dossier_.chemin(), "..\\x", 2), 0);
}

TEST_F(ObjetsMaree, UnNomDeCapteurQuiSortiraitDuDossierNEstPasConstruit) {
    std::strncpy(inst_.S(1, 2).nom, "..\\..\\evil", sizeof inst_.S(1, 2).nom);
    const BilanObjetsMaree b = Construit();
    EXPECT_EQ(b.refuses, 2);
    EXPECT_EQ(inst_.S(1, 2).composante_x, 0u);
    EXPECT_EQ(inst_.S(1, 2).composante_y, 0u);
    EXPECT_NE(inst_.S(1, 1).composante_x, 0u);
}

TEST_F(ObjetsMaree, TextesDuFichierDeMarees) {
    inst_.S(1, 1).valeur[18] = 0.0125;
    inst_.S(1, 2).valeur[18] = -0.5;
    inst_.S(1, 3).valeur[18] = 2.0;
    inst_.S(2, 1).valeur[18] = NAN;  // a sensor without its components
    inst_.S(2, 3).valeur[18] = 0.0;
    EXPECT_EQ(Entete_Maree_Elevation("NUMERO", "Date ", "Heure ", 2),
              "NUMERO\tDate \tHeure \tRESEAUX 1\tD_HLS_A\tD_HLS_B\tD_HLS_T2\tRESEAUX 2\tD_HLS_C\tD_HLS_T3\t\n");
    EXPECT_EQ(Ligne_Maree_Elevation(3, "01/01/2006", "02:00:00", 2),
              "3\t01/01/2006\t02:00:00\t\t0.012500\t-0.500000\t2.000000\t\t\t0.000000\t\n");
    inst_.S(1, 0).valeur[19] = 1.5e-8;
    inst_.S(1, 0).valeur[20] = -2.25e-8;
    EXPECT_EQ(Entete_Maree_Deviation("NUMERO", "Date ", "Heure "), "NUMERO\tDate \tHeure \tDev_NS_REF\tDev_EO_REF\t\n");
    EXPECT_EQ(Ligne_Maree_Deviation(1, "01/01/2006", "00:00:00"),
              "1\t01/01/2006\t00:00:00\t1.500000e-08\t-2.250000e-08\t\n");
}

}  // namespace
