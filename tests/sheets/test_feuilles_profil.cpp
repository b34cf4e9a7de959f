// The sheet file on disk under Windows: written through the traced writes,
// read and rewritten through the profile functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "sheets/fichier_feuille_profil.h"
#include "tests/sheets/capteurs_factices.h"

namespace {

class FeuilleDisque : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        chemin_ = std::string(temp) + "tv_feuille_" + std::to_string(GetCurrentProcessId()) + ".fe";
        serie_ = capteurs_.Ajoute(1, "HLS01", "SN-1", 0.0);
    }
    void TearDown() override { DeleteFileA(chemin_.c_str()); }

    std::string chemin_;
    CapteursFactices capteurs_;
    int serie_ = 0;
};

TEST_F(FeuilleDisque, ALongListOfInitialValuesAndAResetReadBackWhole) {
    FeuilleTest f;
    std::strcpy(f->DATE, "14/12/2026");
    f->NB_POINTS = MAX_POINTS_FEUILLE;
    f->REF_TRAITEMENT = 1;
    f->AXE_CALCUL = 2;
    f->NATURE_TRAITEMENT = NATURE_VALEUR_INITIALE;
    for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p) {
        f->points[p].axes[2].offset_axe = -1.2345678e-5 * p;
        f->points[p].axes[2].termes[1] = SensorTerm{1, 1, serie_, 1, "HLS01", "SN-1"};
    }
    ASSERT_TRUE(Ecrit_Fichier_Feuille_Disque(*f, capteurs_, chemin_));

    FeuilleTest l;
    const LectureFeuille r = Lit_Fichier_Feuille(*l, Lecteur_Profil_Feuille(chemin_),
                                                 VarianteLecture::Ouverture, capteurs_, chemin_);
    ASSERT_TRUE(r.acceptee) << Texte_Boite_Feuille(r);
    EXPECT_STREQ(l->DATE, "14/12/2026");
    for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p) {
        // 8 significant digits in the file.
        EXPECT_NEAR(l->PREMIERE_VALEUR[p], f->PREMIERE_VALEUR[p], 1e-11) << p;
        EXPECT_EQ(l->points[p].axes[2].termes[1].capteur, serie_) << p;
    }

    // Reset of the reference on the sheet read: the keys rewritten in place.
    capteurs_.Valeur(1, serie_, 2.0);
    ASSERT_TRUE(Raz_Reference(*l, "15/12/2026", "09:10:11", capteurs_, Ecrivain_Profil_Feuille(chemin_)));
    FeuilleTest m;
    ASSERT_TRUE(Lit_Fichier_Feuille(*m, Lecteur_Profil_Feuille(chemin_), VarianteLecture::Ouverture,
                                    capteurs_, chemin_)
                    .acceptee);
    EXPECT_STREQ(m->DATE, "15/12/2026");
    EXPECT_STREQ(m->HEURE, "09:10:11");
    EXPECT_NEAR(m->PREMIERE_VALEUR[MAX_POINTS_FEUILLE], 2.0 - 1.2345678e-5 * MAX_POINTS_FEUILLE, 1e-7);
    EXPECT_NEAR(m->PREMIERE_VALEUR[1], 2.0 - 1.2345678e-5, 1e-7);
}

TEST_F(FeuilleDisque, AMissingStartUpSheetIsSkippedSilently) {
    FeuilleTest f;
    const LectureFeuille r = Lit_Fichier_Feuille(*f, Lecteur_Profil_Feuille(chemin_ + ".absent"),
                                                 VarianteLecture::Demarrage, capteurs_, chemin_);
    EXPECT_FALSE(r.acceptee);
    EXPECT_TRUE(r.silencieuse);
}

}  // namespace
