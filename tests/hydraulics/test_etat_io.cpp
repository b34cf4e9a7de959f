/*
 * Checks how level and pressure readings are classed, and how the sensor display table is rebuilt
 * from rack records. Classe_Bande_U, Classe_Bande_K and Classe_Pression map a reading to a class,
 * and Bitmap_Classe and Bitmap_Etat_Rack map classes and rack states to bitmap names. The TableIO
 * fixture hands zeroed racks 1 to 3, a pointer table and a mask array to Reconstruit_Rack and
 * Maj_Rack through SourcesTableIO. Each case shapes channels with Voie, rebuilds one rack at a
 * time, then reads back the rows, rack states and counts. Colonnes_Affichees maps a channel type
 * to a bit mask of columns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "hydraulics/etat_io.h"

namespace {

// Each case sits on one side of a class edge. For example, U at 0.5 stays BAS while 0.50001 is
// NORMAL_BAS. W differs from U at its upper limit, where 15.0 is already out of bounds.
TEST(ClassesNiveau, BandesEtBornes) {
    struct Cas {
        char bande;
        double x;
        int32_t classe;
    } cas[] = {
        {'U', -15.0, CLASSE_HORS_BORNES}, {'U', -14.99, CLASSE_SOUS},
        {'U', -0.001, CLASSE_SOUS},       {'U', 0.0, CLASSE_BAS},
        {'U', 0.5, CLASSE_BAS},           {'U', 0.50001, CLASSE_NORMAL_BAS},
        {'U', 4.0, CLASSE_NORMAL_BAS},    {'U', 4.0001, CLASSE_MILIEU},
        {'U', 6.0, CLASSE_MILIEU},        {'U', 9.5, CLASSE_NORMAL_HAUT},
        {'U', 10.0, CLASSE_HAUT},         {'U', 10.01, CLASSE_SUR},
        {'U', 15.0, CLASSE_SUR},          {'U', 15.01, CLASSE_HORS_BORNES},
        {'U', 20.0, CLASSE_HORS_BORNES},  {'W', 15.0, CLASSE_HORS_BORNES},
        {'W', 14.99, CLASSE_SUR},         {'K', -15.0, CLASSE_HORS_BORNES},
        {'K', -10.01, CLASSE_SOUS},       {'K', -10.0, CLASSE_BAS},
        {'K', -9.0, CLASSE_NORMAL_BAS},   {'K', -2.0, CLASSE_MILIEU},
        {'K', 1.99, CLASSE_MILIEU},       {'K', 2.0, CLASSE_NORMAL_HAUT},
        {'K', 9.0, CLASSE_HAUT},          {'K', 10.0, CLASSE_SUR},
        {'K', 15.0, CLASSE_HORS_BORNES},
    };
    for (const Cas& c : cas) {
        // Band K has its own function. U and W share Classe_Bande_U, and the flag is true only for
        // W.
        const int32_t obtenu =
            c.bande == 'K' ? Classe_Bande_K(c.x) : Classe_Bande_U(c.x, c.bande == 'W');
        EXPECT_EQ(obtenu, c.classe) << c.bande << " " << c.x;
    }
    // The one-argument call passes no W flag. A NaN reading is expected out of bounds.
    EXPECT_EQ(Classe_Bande_U(std::nan("")), CLASSE_HORS_BORNES);
    // The pressure band includes its upper limit: with limits 2 and 4, a pressure of 4.0 is normal
    // and 4.0001 is high.
    EXPECT_EQ(Classe_Pression(1.0, 2.0, 4.0), CLASSE_PRESSION_BASSE);
    EXPECT_EQ(Classe_Pression(4.0, 2.0, 4.0), CLASSE_PRESSION_NORMALE);
    EXPECT_EQ(Classe_Pression(4.0001, 2.0, 4.0), CLASSE_PRESSION_HAUTE);
    EXPECT_STREQ(Bitmap_Classe(CLASSE_HORS_BORNES), "ALARME_HORS_BORNES");
    // The same zero rack state gives a different name depending on the flag.
    EXPECT_STREQ(Bitmap_Etat_Rack(0, true), "ALARME_SANS_VIDE");
    EXPECT_STREQ(Bitmap_Etat_Rack(0, false), "ALARME_SANS");
}

// A pressure not read yet, or a band that cannot judge it (inverted, empty,
// a limit that is not a number), has no class: no leak, no overpressure.
TEST(ClassesNiveau, PressionSansLectureOuSansBandeSansClasse) {
    const double nan = std::nan("");
    struct Cas {
        double pression, mini, maxi;
        int32_t classe;
    } cas[] = {
        {0.0, 0.6, 1.8, CLASSE_PRESSION_BASSE},    {1.0, 0.6, 1.8, CLASSE_PRESSION_NORMALE},
        {2.0, 0.6, 1.8, CLASSE_PRESSION_HAUTE},    {nan, 0.6, 1.8, CLASSE_SANS},
        {1.0, 1.8, 0.6, CLASSE_SANS},              {1.0, 1.0, 1.0, CLASSE_SANS},
        {1.0, 0.6, nan, CLASSE_SANS},              {1.0, nan, 1.8, CLASSE_SANS},
        {1.0, 0.0, 0.0, CLASSE_SANS},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Classe_Pression(c.pression, c.mini, c.maxi), c.classe)
            << c.pression << " " << c.mini << " " << c.maxi;
}

// A table and three racks of the shapes the cases need.
class TableIO : public ::testing::Test {
  protected:
    void SetUp() override {
        table = std::make_unique<SensorDisplayTable>();
        // Zeroing gives every channel type 0, an empty name and zero counts, which the cases rely
        // on for the channels they leave unset.
        std::memset(table.get(), 0, sizeof *table);
        for (int i = 1; i <= 3; ++i) {
            racks[i] = std::make_unique<RackRecord>();
            std::memset(racks[i].get(), 0, sizeof(RackRecord));
            racks[i]->Numero_Rack = i;
            tab[i] = racks[i].get();
        }
        std::memset(masques, 0, sizeof masques);
        sources = {tab, 3, masques, 3.0, 2.0, 4.0};
    }
    // Channel v's two raw values sit at slots 2(v-1) and 2(v-1)+1, so channel 3 uses slots 4 and
    // 5. Both channel counts rise to v, so a rack whose highest channel is 4 takes four row slots.
    void Voie(int r, int v, int32_t type, const char* nom, double a, double b) {
        RackRecord& q = *racks[r];
        q.Voie[v].Type = type;
        std::strncpy(q.Voie[v].Nom_Capteur, nom, 14);
        q.Valeur_Brute[2 * (v - 1)] = a;
        q.Valeur_Brute[2 * (v - 1) + 1] = b;
        q.Nb_Voies_A = std::max(q.Nb_Voies_A, v);
        q.Nb_Voies_B = std::max(q.Nb_Voies_B, v);
    }
    std::unique_ptr<SensorDisplayTable> table;
    std::unique_ptr<RackRecord> racks[4];
    // Entry 0 stays null; racks sit at 1 to 3, so the index matches Numero_Rack.
    RackRecord* tab[4] = {};
    // One mask row per rack; an entry of 1 hides a channel from the rebuild.
    int32_t masques[TAILLE_TAB_RACKS][20];
    SourcesTableIO sources{};
};

TEST_F(TableIO, LignesParTypeEtRangDesRacks) {
    // Type 1 sends the first value to Z and the second to T. Here 5.0 lies in the U band's middle
    // (above 4, up to 6) and 0.2 in its low part.
    Voie(1, 1, 1, "HLS01", 5.0, 0.2);    // Z 4, T 2
    Voie(1, 2, 11, "PRES", 99.0, 99.0);  // P: pressure class only
    Voie(1, 3, 40, "XYZ", 5.0, 5.0);     // no line: takes no row
    Voie(1, 4, 50, "KYL", -9.5, 12.0);   // X 2, Y 7
    Voie(2, 1, 60, "DZ", 1.0, 9.8);      // Y 3, X 6
    Reconstruit_Rack(*table, sources, 1);
    Reconstruit_Rack(*table, sources, 2);
    const SensorDisplayRow* l = table->ligne;
    EXPECT_STREQ(l[0].nom, "HLS01");
    EXPECT_EQ(l[0].niveau[COL_Z], 4);
    EXPECT_EQ(l[0].niveau[COL_T], 2);
    EXPECT_STREQ(l[1].nom, "PRES");
    // The class comes out normal although both raw values are 99, so it is not taken from this
    // channel's raw values.
    EXPECT_EQ(l[1].niveau[COL_P], CLASSE_PRESSION_NORMALE);
    EXPECT_STREQ(l[2].nom, "KYL");
    EXPECT_EQ(l[2].niveau[COL_X], 2);
    EXPECT_EQ(l[2].niveau[COL_Y], 7);
    // Rack 2 starts after rack 1's four channels, whatever rack 1 filled.
    EXPECT_STREQ(l[4].nom, "DZ");
    EXPECT_EQ(l[4].niveau[COL_Y], 3);
    EXPECT_EQ(l[4].niveau[COL_X], 6);
    // The count follows channel slots: rack 1's four plus rack 2's one give 5, though only four
    // rows hold a sensor.
    EXPECT_EQ(table->nb_lignes, 5);
    // A zeroed Etat_Rack is expected to show as state 3.
    EXPECT_EQ(table->rack[2].etat, 3);
    EXPECT_EQ(table->rack[2].numero_rack, 2);
    // The row rack 1 left over holds nothing.
    EXPECT_STREQ(l[3].nom, "");
}

TEST_F(TableIO, VoieMasqueeEtLignesPerimees) {
    Voie(1, 1, 10, "ZA", 5, 5);
    Voie(1, 2, 10, "ZB", 5, 5);
    Voie(1, 3, 1, "HC", 5, 5);
    Reconstruit_Rack(*table, sources, 1);
    EXPECT_STREQ(table->ligne[2].nom, "HC");
    // HC moves up one row, so the masked channel takes no row and the rows below it shift.
    masques[1][2] = 1;
    Reconstruit_Rack(*table, sources, 1);
    EXPECT_STREQ(table->ligne[1].nom, "HC");
    // Row 2 would still say "HC" from the previous tick.
    EXPECT_STREQ(table->ligne[2].nom, "");
    // The count stays 3, since it follows channel slots, not filled rows.
    EXPECT_EQ(table->nb_lignes, 3);
}

TEST_F(TableIO, RinkaVoieCoupeeRackDesactiveHorsBornes) {
    Voie(1, 1, 70, "RK", 5, 5);
    // Two type-70 channels of one rack are expected to yield a single row with all five levels 0,
    // which puts rack 2's channel on row 1.
    Voie(1, 2, 70, "RK", 5, 5);
    Voie(2, 1, 0, "HLS9", 5, 5);
    // A type-0 channel with a saved type of 1, in a disabled rack, is expected to show Z and T as
    // a cut channel, X as 0, and the rack as state 5.
    racks[2]->Voie[1].Type_Sauve = 1;
    racks[2]->Etat_Rack = ETAT_RACK_DESACTIVE;
    Voie(3, 1, 1, "H3", 5.0, 5.0);
    Reconstruit_Rack(*table, sources, 1);
    Reconstruit_Rack(*table, sources, 2);
    Reconstruit_Rack(*table, sources, 3);
    EXPECT_STREQ(table->ligne[0].nom, "RK");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(table->ligne[0].niveau[k], 0);
    EXPECT_STREQ(table->ligne[1].nom, "HLS9");
    EXPECT_EQ(table->ligne[1].niveau[COL_Z], CLASSE_VOIE_COUPEE);
    EXPECT_EQ(table->ligne[1].niveau[COL_T], CLASSE_VOIE_COUPEE);
    EXPECT_EQ(table->ligne[1].niveau[COL_X], 0);
    EXPECT_EQ(table->rack[2].etat, 5);
    EXPECT_STREQ(table->ligne[2].nom, "H3");
    EXPECT_EQ(table->ligne[2].niveau[COL_Z], 4);
    // A channel stuck at the rail no longer shows its last good class.
    racks[3]->Valeur_Brute[0] = 20.0;
    Reconstruit_Rack(*table, sources, 3);
    EXPECT_EQ(table->ligne[2].niveau[COL_Z], CLASSE_HORS_BORNES);
}

TEST_F(TableIO, RacksHorsTableEtMajRack) {
    // A rack index beyond the sources or the rack rows touches nothing.
    Reconstruit_Rack(*table, sources, 7);
    Reconstruit_Rack(*table, sources, 63);
    EXPECT_EQ(table->nb_lignes, 0);
    racks[2]->Etat_Rack = ETAT_RACK_DECLENCHE;
    EXPECT_EQ(Maj_Rack(*table, sources, 9), 3);  // lowered to the rack count
    EXPECT_EQ(Maj_Rack(*table, sources, 2), 2);
    // A tripped rack shows state 6. The unknown state set next must leave that value in place.
    EXPECT_EQ(table->rack[2].etat, 6);
    racks[2]->Etat_Rack = 4;  // unknown state: row kept
    Maj_Rack(*table, sources, 2);
    EXPECT_EQ(table->rack[2].etat, 6);
    // After these calls the shown count equals the rack count, 3.
    EXPECT_EQ(table->nb_racks_affiches, 3);
}

TEST(ColonnesAffichees, ParType) {
    // Each bit is 1 shifted by the column index. Type 3 shows Z alone, 13 shows T and P, 0 shows
    // all five columns (0x1F), and 52 shows Y alone.
    EXPECT_EQ(Colonnes_Affichees(3), 1u << COL_Z);
    EXPECT_EQ(Colonnes_Affichees(13), (1u << COL_T) | (1u << COL_P));
    EXPECT_EQ(Colonnes_Affichees(0), 0x1Fu);
    EXPECT_EQ(Colonnes_Affichees(52), 1u << COL_Y);
}

}  // namespace
