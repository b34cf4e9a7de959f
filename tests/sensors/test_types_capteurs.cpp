// The table of the sensor types against the type list the installation
// records are declared with: every code and no other, its name, its
// quantities and its zero rows; and the columns that must agree between
// parts of the program.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "sensors/types_capteurs.h"

namespace {

constexpr int AUCUNE = -1;

struct TypeListe {
    int32_t code;
    const char* nom;
    bool quantite_1;
    bool quantite_2;
    int zero_1;  // row of the zero of quantity 1 (AUCUNE: none)
    int zero_2;
};

// The list as the records declare it.  Types 40 and 70 have values of their
// own rather than quantities 1 and 2.  The 2-D WPS keep the X zero in row 2
// and the Y zero in row 1: the group view's statistics read them so, and
// every reader and writer follows that order so X and Y never change places.
const TypeListe LISTE[] = {
    {1, "HLS1", true, true, 1, 4},
    {2, "HLS2", true, true, 1, 4},
    {3, "HLS3", true, false, 1, AUCUNE},
    {10, "ZORT", true, true, 2, 4},
    {11, "CAPT_A", true, false, AUCUNE, AUCUNE},
    {12, "CAPT_B", false, true, AUCUNE, AUCUNE},
    {13, "DT", true, true, 5, 6},
    {15, "BRUT_A", true, false, AUCUNE, AUCUNE},
    {16, "BRUT_B", false, true, AUCUNE, AUCUNE},
    {17, "BRUT_AB", true, true, AUCUNE, AUCUNE},
    {20, "WPS1D", true, true, 2, 4},
    {30, "WPS2D", true, true, 2, 1},
    {35, "WPS2D_B", true, true, 2, 1},
    {40, "XYZ", false, false, AUCUNE, AUCUNE},
    {50, "KYL", true, true, 8, 9},
    {51, "KYL_X", true, false, 8, AUCUNE},
    {52, "KYL_Y", false, true, AUCUNE, 9},
    {60, "DOUBLE_ZORT", true, true, 2, 3},
    {70, "RINKA", false, false, AUCUNE, AUCUNE},
    {1100, "BRUT_1100", true, false, AUCUNE, AUCUNE},
    {1200, "BRUT_1200", true, false, AUCUNE, AUCUNE},
};

TEST(TypesCapteurs, ChaqueTypeDeLaListeASaLigne) {
    for (const TypeListe& attendu : LISTE) {
        SCOPED_TRACE(attendu.code);
        const TypeCapteur* t = Type_Capteur(attendu.code);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->code, attendu.code);
        EXPECT_STREQ(t->nom, attendu.nom);
        EXPECT_EQ((t->grandeurs & GRANDEUR_1) != 0, attendu.quantite_1);
        EXPECT_EQ((t->grandeurs & GRANDEUR_2) != 0, attendu.quantite_2);
        EXPECT_EQ(t->zeros.ligne[0], attendu.zero_1);
        EXPECT_EQ(t->zeros.ligne[1], attendu.zero_2);
    }
}

TEST(TypesCapteurs, AucunAutreCodeNiLeCodeZero) {
    std::set<int32_t> codes;
    for (const TypeListe& t : LISTE) codes.insert(t.code);
    for (int32_t code = -300; code <= 2500; ++code) {
        const bool liste = codes.count(code) != 0;
        EXPECT_EQ(Type_Capteur(code) != nullptr, liste) << code;
        // The instrument library accepts exactly the codes of the table.
        EXPECT_EQ(Type_Capteur_Connu(code), liste) << code;
    }
    EXPECT_EQ(Type_Capteur(0), nullptr);
    EXPECT_EQ(Famille_Du_Type(0), Famille::Aucune);
    EXPECT_EQ(Famille_Du_Type(99), Famille::Aucune);
}

// The curve groups are visited in increasing order by walking the table.
TEST(TypesCapteurs, LignesEnOrdreCroissantDesCodes) {
    int32_t precedent = 0;
    int nombre = 0;
    for (const TypeCapteur& t : Types_Capteurs()) {
        EXPECT_GT(t.code, precedent);
        EXPECT_EQ(Type_Capteur(t.code), &t);
        precedent = t.code;
        ++nombre;
    }
    EXPECT_EQ(nombre, static_cast<int>(std::size(LISTE)));
}

// The family types of the group view, and the group of each: its own, but
// the one-axis tilt sensors draw in the two-axis sensor's group.
TEST(TypesCapteurs, FamillesEtGroupesDeLaVueDeGroupe) {
    const struct {
        int32_t code;
        Famille famille;
        int groupe;
    } familles[] = {
        {1, Famille::HLS, 1},          {2, Famille::HLS, 2},        {3, Famille::HLS, 3},
        {10, Famille::ZORT, 10},       {13, Famille::DT, 13},       {20, Famille::WPS1D, 20},
        {30, Famille::WPS2D, 30},      {35, Famille::WPS2D, 35},    {50, Famille::KYL, 50},
        {51, Famille::KYL, 50},        {52, Famille::KYL, 50},      {60, Famille::DOUBLE_ZORT, 60},
        {70, Famille::RINKA, 70},
    };
    std::set<int32_t> de_famille;
    for (const auto& f : familles) {
        SCOPED_TRACE(f.code);
        de_famille.insert(f.code);
        const TypeCapteur* t = Type_Capteur(f.code);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->vue.famille, f.famille);
        EXPECT_EQ(t->vue.groupe, f.groupe);
        // A group is that of a type of the same family.
        EXPECT_EQ(Famille_Du_Type(t->vue.groupe), f.famille);
    }
    for (const TypeCapteur& t : Types_Capteurs()) {
        if (de_famille.count(t.code) != 0) continue;
        SCOPED_TRACE(t.code);
        EXPECT_EQ(t.vue.famille, Famille::Aucune);
        EXPECT_EQ(t.vue.groupe, -1);
        EXPECT_EQ(t.vue.panneau, PanneauStatistiques::Aucun);
    }
}

// The result file and the database write only quantities the type has, and
// a zero is kept only for a quantity of the type.
TEST(TypesCapteurs, ColonnesEtZerosDesSeulesQuantitesDuType) {
    for (const TypeCapteur& t : Types_Capteurs()) {
        SCOPED_TRACE(t.code);
        const bool q1 = (t.grandeurs & GRANDEUR_1) != 0;
        const bool q2 = (t.grandeurs & GRANDEUR_2) != 0;
        ASSERT_GE(t.fichier.nombre, 0);
        ASSERT_LE(t.fichier.nombre, 2);
        for (int i = 0; i < t.fichier.nombre; ++i) {
            EXPECT_TRUE(t.fichier.quantite[i].element_b ? q2 : q1) << "file quantity " << i;
        }
        EXPECT_TRUE(t.base.prefixe_a == nullptr || q1);
        EXPECT_TRUE(t.base.prefixe_b == nullptr || q2);
        EXPECT_TRUE(t.zeros.ligne[0] < 0 || q1);
        EXPECT_TRUE(t.zeros.ligne[1] < 0 || q2);
        // The zero-reference view shows a line for each zero kept.
        EXPECT_EQ(t.zeros.ligne[0] >= 0, t.zeros.ligne_vue[0] > 0);
        EXPECT_EQ(t.zeros.ligne[1] >= 0, t.zeros.ligne_vue[1] > 0);
    }
}

}  // namespace
