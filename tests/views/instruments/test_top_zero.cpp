// The zero-reference table: the scenarios of the zero-reference view's
// buttons, with a restart in between through the text of the state file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/param.h"
#include "core/records.h"
#include "recording/fichier_log_texte.h"
#include "views/instruments/top_zero.h"

namespace {

class TopZero : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Alloue_Config_Inst());
        Config_Inst->Nb_Racks = 0;
        Config_Inst->Nb_Reseaux = 2;
        ASSERT_TRUE(Alloue_Reseaux(2));
        ASSERT_TRUE(Alloue_TopZero());
        p = std::make_unique<ParamBlock>();
        std::memset(static_cast<void*>(p.get()), 0, sizeof *p);
        Horloge("01/02/2024", "10:00:00");
        // Network 1: HLS1, KYL_X, KYL_Y, WPS2D, type 40; network 2: one ZORT.
        Capteur(1, 1, "HLS", 1.25, 20.5);
        Capteur(1, 51, "KX", 0.5, 0);
        Capteur(1, 52, "KY", 0, -0.75);
        Capteur(1, 30, "WPS", 1.5, -2.0);
        Capteur(1, 40, "XYZ", 7, 8);
        Capteur(2, 10, "ZORT", 12.5, 3);
    }
    void Horloge(const char* d, const char* h) {
        std::strcpy(p->Texte_Date, d);
        std::strcpy(p->Texte_Heure, h);
    }
    SensorRecord& C(int n, int s) { return Tab_Reseaux[n]->capteur[s]; }
    void Capteur(int n, int type, const char* nom, double v1, double v2) {
        NetworkRecord* r = Tab_Reseaux[n];
        SensorRecord& c = r->capteur[++r->nb_capteurs];
        c.type = type;
        std::strcpy(c.nom, nom);
        std::strcpy(c.libelle, nom);
        c.valeur[1] = v1;
        c.valeur[2] = v2;
    }
    TopZeroTable& T() { return *Table_TopZero; }
    std::unique_ptr<ParamBlock> p;
};

TEST_F(TopZero, PoseAnnuleRevientAuPrecedent) {
    Pose_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 1.25);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][4], 20.5);
    EXPECT_DOUBLE_EQ(C(1, 1).ref_topzero_1[1], 1.25);
    EXPECT_DOUBLE_EQ(C(1, 1).ref_topzero_2[1], 20.5);
    EXPECT_STREQ(T().date_zero[1], "01/02/2024");
    EXPECT_STREQ(p->TopZeroHeure, "10:00:00");

    Horloge("02/02/2024", "11:00:00");
    Annule_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 0.0);
    EXPECT_DOUBLE_EQ(C(1, 1).ref_topzero_1[1], 0.0);
    EXPECT_STREQ(T().date_zero[1], "");
    EXPECT_STREQ(p->TopZeroDate, "");
}

TEST_F(TopZero, DeuxPosesPuisAnnuleRendLaPremiere) {
    Pose_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    C(1, 1).valeur[1] = 3.0;
    Horloge("02/02/2024", "11:00:00");
    Pose_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 3.0);
    Annule_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 1.25);
    EXPECT_STREQ(T().date_zero[1], "01/02/2024");
    EXPECT_STREQ(T().heure_zero[1], "10:00:00");
    // A second cancel changes nothing.
    Annule_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 1.25);
    EXPECT_STREQ(T().date_zero[1], "01/02/2024");
}

TEST_F(TopZero, ValidePuisAnnuleGardeLesZeros) {
    Pose_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    Horloge("03/02/2024", "12:00:00");
    Valide_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    Annule_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 1.25);
    EXPECT_DOUBLE_EQ(C(1, 1).ref_topzero_1[1], 1.25);
    EXPECT_STREQ(T().date_zero[1], "01/02/2024");
}

TEST_F(TopZero, TypesParLigne) {
    C(1, 2).ref_topzero_2[1] = 99;  // KYL_X leaves reference 2 alone
    C(1, 3).ref_topzero_1[1] = 77;  // KYL_Y leaves reference 1 alone
    T().actuel[1][5][1] = 4.0;      // type 40: no row of its own
    Pose_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][2][8], 0.5);
    EXPECT_DOUBLE_EQ(C(1, 2).ref_topzero_1[1], 0.5);
    EXPECT_DOUBLE_EQ(C(1, 2).ref_topzero_2[1], 99);
    EXPECT_DOUBLE_EQ(T().actuel[1][3][9], -0.75);
    EXPECT_DOUBLE_EQ(C(1, 3).ref_topzero_2[1], -0.75);
    EXPECT_DOUBLE_EQ(C(1, 3).ref_topzero_1[1], 77);
    // 2-D WPS: X zero in row 2, Y zero in row 1, and the references in the
    // group view's order (X in reference 1) so the state file keeps X as X.
    EXPECT_DOUBLE_EQ(T().actuel[1][4][2], 1.5);
    EXPECT_DOUBLE_EQ(T().actuel[1][4][1], -2.0);
    EXPECT_DOUBLE_EQ(C(1, 4).ref_topzero_1[1], 1.5);
    EXPECT_DOUBLE_EQ(C(1, 4).ref_topzero_2[1], -2.0);
    EXPECT_DOUBLE_EQ(T().actuel[1][5][1], 4.0);
    // Cancel still copies every row 1..9 back, whatever the type.
    Annule_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][5][1], 0.0);

    Raz_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(C(1, 4).ref_topzero_1[1], 0.0);
    EXPECT_DOUBLE_EQ(T().actuel[1][2][8], 0.0);
}

TEST_F(TopZero, HorsTableRienNeBouge) {
    for (int n : {0, -1, TOPZERO_RESEAUX, 59}) {
        Pose_Top_Zero(T(), *p, Tab_Reseaux[1], n);
        Annule_Top_Zero(T(), *p, Tab_Reseaux[1], n);
        Valide_Top_Zero(T(), *p, Tab_Reseaux[1], n);
        Raz_Top_Zero(T(), *p, Tab_Reseaux[1], n);
    }
    EXPECT_STREQ(p->TopZeroDate, "");
    EXPECT_DOUBLE_EQ(C(1, 1).ref_topzero_1[1], 0.0);
    // More sensors than the table holds: only the slots it has are touched.
    Tab_Reseaux[2]->nb_capteurs = MAX_CAPTEURS_RECORDS;
    Pose_Top_Zero(T(), *p, Tab_Reseaux[2], 2);
    EXPECT_DOUBLE_EQ(T().actuel[2][1][2], 12.5);
    EXPECT_EQ(Nb_Capteurs_Top_Zero(Tab_Reseaux[2]), TOPZERO_CAPTEURS - 1);
    // A network without sensors: only the date and time.
    Tab_Reseaux[2]->nb_capteurs = 0;
    Horloge("04/02/2024", "13:00:00");
    Pose_Top_Zero(T(), *p, Tab_Reseaux[2], 2);
    EXPECT_STREQ(T().date_zero[2], "04/02/2024");
}

// The zeros set on both networks survive a restart: the state file's text is
// read back into fresh records, restored, and a cancel keeps them.
TEST_F(TopZero, RedemarrageParLeFichierEtat) {
    Pose_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    Horloge("05/02/2024", "14:30:15");
    Pose_Top_Zero(T(), *p, Tab_Reseaux[2], 2);
    const std::string texte = Texte_Fichier_Log(*p, Config_Inst, Tab_Racks, Tab_Reseaux);

    // Restart: zeroed table and references.
    std::memset(static_cast<void*>(Table_TopZero), 0, sizeof *Table_TopZero);
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= Tab_Reseaux[n]->nb_capteurs; ++s) {
            C(n, s).ref_topzero_1[1] = 0;
            C(n, s).ref_topzero_2[1] = 0;
        }
    std::string date, heure;
    ASSERT_TRUE(Lit_TopZero(Lecteur_Texte(texte), Config_Inst, Tab_Reseaux, date, heure));
    EXPECT_EQ(date, "05/02/2024");
    for (int n = 1; n <= 2; ++n)
        Restaure_Top_Zero(T(), *Tab_Reseaux[n], n, date.c_str(), heure.c_str());

    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 1.25);
    EXPECT_DOUBLE_EQ(T().actuel[1][4][2], 1.5);  // X stays X
    EXPECT_DOUBLE_EQ(T().actuel[1][4][1], -2.0);
    EXPECT_DOUBLE_EQ(T().actuel[2][1][2], 12.5);  // the other network too
    // Cancel right after start-up keeps the restored zeros and date.
    Annule_Top_Zero(T(), *p, Tab_Reseaux[1], 1);
    EXPECT_DOUBLE_EQ(T().actuel[1][1][1], 1.25);
    EXPECT_DOUBLE_EQ(C(1, 4).ref_topzero_1[1], 1.5);
    EXPECT_STREQ(T().date_zero[1], "05/02/2024");
    EXPECT_STREQ(T().heure_zero[1], "14:30:15");
}

}  // namespace
