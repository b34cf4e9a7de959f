// Thresholds, alarm flags, on-off inputs and the relay decision of one
// acquisition cycle, for both sites.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "outils_site.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Codes of the profile's alarms that stand once `leve` has raised flags of
// the parameter record.
std::vector<int> Codes_Leves(const ProfilSite& profil, void (*leve)(ParamBlock&)) {
    auto p = std::make_unique<ParamBlock>();
    leve(*p);
    std::vector<int> codes;
    for (const SourceAlarme& a : profil.alarmes)
        if (a.drapeau(*p) != 0) codes.push_back(a.code);
    return codes;
}

// VARDELLE: 12 sensors on network 1, so that 4 of them lie beyond the 8
// columns on screen; HLS2 in slot 2, a crack meter in slot 11.
struct Vardelle {
    Vardelle() : inst(2) {
        inst.Capteur(1, 1, TYPE_HLS1);
        inst.Capteur(1, 2, TYPE_HLS1);
        for (int s = 3; s <= 10; ++s) inst.Capteur(1, s, TYPE_DT, 1, 2);
        inst.Capteur(1, 11, TYPE_DOUBLE_ZORT, 2, 1);
        inst.Capteur(1, 12, TYPE_DOUBLE_ZORT, 2, 2);
        ini.Ecrit("PARAM", "HLS_REF_0 ", "1");
        ini.Ecrit("DEF", "ACTIVATE", "1");
        ini.Ecrit("OFFSET", "HLS1_POS_R", "1");
        ini.Ecrit("OFFSET", "HLS2_POS_R", "2");
        ini.Ecrit("SEUIL", "P1A_POS_R", "11");
        ini.Ecrit("SEUIL", "P1B_POS_R", "11");
        for (const char* k : {"HLS1", "HLS2", "P1A", "P1B"}) ini.Ecrit("SEUIL", k, "1.0");
        std::vector<FauteLecture> avert;
        Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), inst.reseaux[1].get(), avert);
    }
    ResultatCycle Cycle() { return Cycle_Site(e, inst.Entrees(1)); }
    Installation inst;
    IniMemoire ini;
    SitePont e;
};

// MORTAN: network 2 on rack 3; C1/C2 on slot 1, C3/C4 on slot 2, on-off
// inputs in slots 10, 11 (channel A) and 12 (channel B), beyond the columns
// on screen.
struct Mortan {
    Mortan() : inst(3) {
        for (int s = 1; s <= 12; ++s) inst.Capteur(2, s, TYPE_DOUBLE_ZORT, 3, 1 + (s % 3));
        for (auto [k, v] : {std::pair{"P1A_POS_R", "1"}, {"P1B_POS_R", "1"}, {"P2A_POS_R", "2"},
                            {"P2B_POS_R", "2"}, {"BIN_1A_POS_R ", "10"}, {"BIN_2A_POS_R ", "11"},
                            {"BIN_1B_POS_R ", "12"}}) {
            ini.Ecrit("PARAM", k, v);
        }
        for (const char* k : {"P1A", "P1B", "P2A", "P2B"}) ini.Ecrit("SEUIL", k, "1.0");
        ini.Ecrit("DEF", "ACTIVATE", "1");
        std::vector<FauteLecture> avert;
        Cree_Site(e, Profil_Mortan(), ini.Lecteur(), inst.reseaux[2].get(), avert);
    }
    ResultatCycle Cycle() { return Cycle_Site(e, inst.Entrees(2)); }
    double& Tr(int i) {
        return i == 2 ? inst.reseaux[2]->capteur[12].valeur[2]
                      : inst.reseaux[2]->capteur[10 + i].valeur[1];
    }
    Installation inst;
    IniMemoire ini;
    SitePont e;
};

}  // namespace

TEST(SeuilsSite, ComparisonIsOnAbsoluteValuesAtOrOverTheThresholdAndFailSafe) {
    struct Cas {
        double vitesse, seuil;
        bool alarme;
    };
    const Cas cas[] = {
        {0.5, 0.5, true},    {-0.5, 0.5, true},  {0.5, -0.5, true},  {-0.5, -0.5, true},
        {0.4999, 0.5, false}, {-0.4999, -0.5, false}, {0.0, 0.0, true}, {-0.0, 0.0, true},
        {1e-9, 0.0, true},   {NaN, 1.0, true},   {0.1, NaN, true},   {0.1, Inf, true},
        {Inf, 1.0, true},    {-3.0, 2.0, true},  {1.9, -2.0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.vitesse) + " / " + std::to_string(c.seuil));
        EXPECT_EQ(En_Alarme(c.vitesse, c.seuil), c.alarme);
        // The same through the cycle, on the real and on the extrapolated flag.
        Vardelle v;
        v.e.site.seuil_hls[2] = c.seuil;
        v.e.site.Vitesse_Reelle_HLS[2] = c.vitesse;
        const ResultatCycle r = v.Cycle();
        EXPECT_EQ(r.alarme_vr, c.alarme ? 1 : 0);
        // The extrapolated rate is 0: it alarms only on a threshold of 0 or
        // one that is not a number.
        EXPECT_EQ(r.alarme_ve, En_Alarme(0.0, c.seuil) ? 1 : 0);
        EXPECT_EQ(r.relais, c.alarme ? CommandeRelais::Marche : CommandeRelais::Arret);
        v.e.site.Vitesse_Reelle_HLS[2] = 0.0;
        v.e.site.Vitesse_Extrapole_HLS[2] = c.vitesse;
        EXPECT_EQ(v.Cycle().alarme_ve, c.alarme ? 1 : 0);
    }
}

TEST(SeuilsSite, AZeroThresholdAlarmsWhileTheRatesAreStillZero) {
    Vardelle v;
    v.e.site.seuil_a[1] = 0.0;
    const ResultatCycle r = v.Cycle();
    EXPECT_EQ(r.alarme_vr, 1);
    EXPECT_EQ(r.alarme_ve, 1);
    EXPECT_EQ(r.relais, CommandeRelais::Marche);
    // The cell is red too.
    const CelluleTable c = Cellule_Table(v.e, v.inst.Entrees(1), 11, 0);
    EXPECT_EQ(c.genre, GenreCellule::Alarme);
}

// A crack-meter channel with no sensor on its input (conversion degree -1)
// has no rate to judge: whatever its threshold, it raises nothing, as its
// greyed cell shows; the other channel of the same meter still alarms.
TEST(SeuilsSite, AChannelWithNoSensorRaisesNothing) {
    struct Cas {
        const char* nom;
        int32_t degre_a, degre_t;
    };
    const Cas cas[] = {
        {"both inputs", 1, 1},
        {"no sensor on B", 1, -1},
        {"no sensor on A", -1, 1},
        {"neither", -1, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (int canal = 0; canal < 2; ++canal) {
            Vardelle v;
            ChannelRecord& voie = v.inst.tab_racks[2]->Voie[1];  // slot 11's channel
            voie.Degre_A = c.degre_a;
            voie.Degre_T = c.degre_t;
            const int32_t degre = canal == 0 ? c.degre_a : c.degre_t;
            (canal == 0 ? v.e.site.seuil_a : v.e.site.seuil_b)[1] = 0.0;  // always in alarm
            const ResultatCycle r = v.Cycle();
            EXPECT_EQ(r.alarme_vr == 1, degre != -1) << canal;
            EXPECT_EQ(r.alarme_ve == 1, degre != -1) << canal;
            EXPECT_EQ(r.relais == CommandeRelais::Marche, degre != -1) << canal;
            const CelluleTable cel = Cellule_Table(v.e, v.inst.Entrees(1), 11, canal == 0 ? 0 : 2);
            EXPECT_EQ(cel.genre, degre != -1 ? GenreCellule::Alarme : GenreCellule::Grisee) << canal;
        }
    }
}

TEST(SeuilsSite, ASensorScrolledOutOfTheEightColumnsStillAlarms) {
    Vardelle v;
    // Slot 11 is the crack meter, beyond the columns 1..8 shown first.
    v.e.site.Vitesse_Reelle_B[1] = -1.5;
    ResultatCycle r = v.Cycle();
    EXPECT_EQ(r.alarme_vr, 1);
    EXPECT_EQ(r.relais, CommandeRelais::Marche);
    v.e.site.Vitesse_Reelle_B[1] = 0.2;
    r = v.Cycle();
    EXPECT_EQ(r.alarme_vr, 0);
    EXPECT_EQ(r.relais, CommandeRelais::Arret);
}

TEST(RelaisSite, ARackFaultSwitchesTheRelayWithoutARateAlarm) {
    struct Cas {
        const char* nom;
        int32_t* drapeau;
        bool marche;
    };
    Vardelle v;
    const Cas cas[] = {
        {"rack 1 absent", &v.inst.etat_synoptique[1], true},
        {"rack 2 absent", &v.inst.etat_synoptique[2], true},
        {"rack 1 low end", &v.inst.course_basse[1], true},
        {"rack 2 high end", &v.inst.course_haute[2], true},
        // Beyond the two racks of this installation: not the site's business.
        {"rack 3", &v.inst.etat_synoptique[3], false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        *c.drapeau = 1;
        const ResultatCycle r = v.Cycle();
        EXPECT_EQ(r.alarme_vr, 0);
        EXPECT_EQ(r.alarme_ve, 0);
        EXPECT_EQ(r.relais, c.marche ? CommandeRelais::Marche : CommandeRelais::Arret);
        *c.drapeau = 0;
        EXPECT_EQ(v.Cycle().relais, CommandeRelais::Arret);
    }
    // A value other than 1 is no fault.
    v.inst.etat_synoptique[1] = 3;
    EXPECT_EQ(v.Cycle().relais, CommandeRelais::Arret);
}

TEST(RelaisSite, VardelleOnAnInstallationOfOneRackIgnoresRackTwo) {
    Vardelle v;
    v.inst.nb_racks = 1;
    v.inst.etat_synoptique[2] = 1;
    v.inst.course_haute[2] = 1;
    EXPECT_EQ(v.Cycle().relais, CommandeRelais::Arret);
}

TEST(HoldSite, HoldDuringAnAlarmFreezesOnlyTheTable) {
    Vardelle v;
    v.e.site.Vitesse_Extrapole_HLS[2] = 3.0;
    EntreesSite in = v.inst.Entrees(1);
    in.hold = 1;
    ResultatCycle r = Cycle_Site(v.e, in);
    EXPECT_FALSE(r.dessine_table);
    EXPECT_EQ(r.alarme_ve, 1);
    EXPECT_EQ(r.relais, CommandeRelais::Marche);
    EXPECT_TRUE(r.message_alarmes);
    // The alarm ends while HOLD is still on: flags and relay follow.
    v.e.site.Vitesse_Extrapole_HLS[2] = 0.0;
    r = Cycle_Site(v.e, in);
    EXPECT_EQ(r.alarme_ve, 0);
    EXPECT_EQ(r.relais, CommandeRelais::Arret);
    in.hold = 0;
    EXPECT_TRUE(Cycle_Site(v.e, in).dessine_table);
}

TEST(ActivationSite, InactiveVardelleClearsItsFlagsAndLeavesTheRelayAsItWas) {
    Vardelle v;
    v.e.site.Vitesse_Reelle_A[1] = 5.0;
    v.inst.etat_synoptique[1] = 1;
    EXPECT_EQ(v.Cycle().relais, CommandeRelais::Marche);
    v.e.site.ACTIVATE = 0;
    const ResultatCycle r = v.Cycle();
    EXPECT_TRUE(r.execute);
    EXPECT_EQ(r.alarme_vr, 0);
    EXPECT_EQ(r.alarme_ve, 0);
    EXPECT_EQ(r.relais, CommandeRelais::Aucune);
    EXPECT_FALSE(r.dessine_table);
}

TEST(EntreesTr, MortanInputAtTwoPointFiveIsOffAboveItOnAndItAloneDrivesTheRelay) {
    Mortan m;
    const struct {
        double valeur;
        int32_t etat;
        CommandeRelais relais;
    } etapes[] = {{2.5, 0, CommandeRelais::Arret},
                  {2.51, 1, CommandeRelais::Marche},
                  {0.0, 0, CommandeRelais::Arret}};
    for (int i = 0; i < 3; ++i) {
        for (const auto& etape : etapes) {
            SCOPED_TRACE("TR" + std::to_string(i + 1) + " at " + std::to_string(etape.valeur));
            m.Tr(i) = etape.valeur;
            const ResultatCycle r = m.Cycle();
            EXPECT_EQ(r.etat_tr[i], etape.etat);
            EXPECT_EQ(r.etat_tr[(i + 1) % 3], 0);
            EXPECT_EQ(r.relais, etape.relais);
            EXPECT_EQ(r.message_alarmes, etape.etat == 1);
        }
    }
    EXPECT_EQ(Codes_Leves(Profil_Mortan(), [](ParamBlock& b) { b.Etat_TR_MORTAN[0] = 1; }),
              std::vector<int>{8501});
    // The inputs are known by slot whatever the scrolling: TR1..TR3 are the
    // first three met in slot order, all beyond the eight shown columns.
    EXPECT_EQ(m.e.Indice_TR[0], 9);
    EXPECT_EQ(m.e.Indice_TR[1], 10);
    EXPECT_EQ(m.e.Indice_TR[2], 11);
    const EntreesSite in = m.inst.Entrees(2);
    EXPECT_FALSE(Colonne_Dessinee(m.e, in, 10));
    EXPECT_FALSE(Colonne_Dessinee(m.e, in, 12));
    EXPECT_TRUE(Colonne_Dessinee(m.e, in, 9));
}

TEST(EntreesTr, BeforeAnyInputIsKnownNoColumnIsHidden) {
    Mortan m;
    EXPECT_EQ(m.e.Indice_TR[0], -1);
    EXPECT_TRUE(Colonne_Dessinee(m.e, m.inst.Entrees(2), 1));
}

TEST(EntreesTr, AFourthInputOnlyMovesTheOrdinalAndAnInputSlotWinsOverItsOwnPair) {
    Mortan m;
    // Slot 4 as pair 3's channel A and as on-off input A of pair 3: an input,
    // met first; the input in slot 12 becomes the fourth.
    m.e.site.pos_a[3] = 4;
    m.e.site.pos_bin_a[3] = 4;
    m.inst.reseaux[2]->capteur[4].valeur[1] = 9.0;
    m.inst.reseaux[2]->capteur[12].valeur[2] = 9.0;
    // Pair 3 has no threshold (0): as a channel it would alarm.
    m.e.site.Vitesse_Reelle_A[3] = 50.0;
    const ResultatCycle r = m.Cycle();
    EXPECT_EQ(m.e.Indice_TR[0], 3);
    EXPECT_EQ(m.e.Indice_TR[1], 9);
    EXPECT_EQ(m.e.Indice_TR[2], 10);
    EXPECT_EQ(r.etat_tr[0], 1);
    EXPECT_EQ(r.etat_tr[1], 0);
    EXPECT_EQ(r.etat_tr[2], 0);
    EXPECT_EQ(r.alarme_vr, 0);
}

TEST(EntreesTr, AMortanRateAlarmIsListedButLeavesTheRelay) {
    Mortan m;
    m.e.site.Vitesse_Reelle_B[2] = -1.0;
    ResultatCycle r = m.Cycle();
    EXPECT_EQ(r.alarme_vr, 1);
    EXPECT_EQ(r.relais, CommandeRelais::Arret);
    EXPECT_TRUE(r.message_alarmes);
    EXPECT_EQ(Codes_Leves(Profil_Mortan(), [](ParamBlock& b) { b.Alarme_VR_MORTAN = 1; }),
              std::vector<int>{8300});
    // Rack 3 faulty or at the end of its range does switch it.
    m.inst.course_basse[3] = 1;
    EXPECT_EQ(m.Cycle().relais, CommandeRelais::Marche);
    m.inst.course_basse[3] = 0;
    m.inst.etat_synoptique[3] = 1;
    EXPECT_EQ(m.Cycle().relais, CommandeRelais::Marche);
    // Racks 1 and 2 are VARDELLE's.
    m.inst.etat_synoptique[3] = 0;
    m.inst.etat_synoptique[1] = 1;
    EXPECT_EQ(m.Cycle().relais, CommandeRelais::Arret);
}

TEST(EntreesTr, AnInactiveMortanCycleFreezesItsFlags) {
    Mortan m;
    m.Tr(1) = 5.0;
    m.e.site.Vitesse_Extrapole_A[1] = 4.0;
    ResultatCycle r = m.Cycle();
    ASSERT_EQ(r.etat_tr[1], 1);
    ASSERT_EQ(r.alarme_ve, 1);
    m.e.site.ACTIVATE = 0;
    m.Tr(1) = 0.0;
    m.e.site.Vitesse_Extrapole_A[1] = 0.0;
    for (int i = 0; i < 3; ++i) {
        r = m.Cycle();
        EXPECT_FALSE(r.execute);
        EXPECT_EQ(r.etat_tr[1], 1);
        EXPECT_EQ(r.alarme_ve, 1);
        EXPECT_EQ(r.relais, CommandeRelais::Aucune);
        EXPECT_FALSE(r.message_alarmes);
    }
    m.e.site.ACTIVATE = 1;
    r = m.Cycle();
    EXPECT_TRUE(r.execute);
    EXPECT_EQ(r.etat_tr[1], 0);
    EXPECT_EQ(r.alarme_ve, 0);
    EXPECT_EQ(r.relais, CommandeRelais::Arret);
}

TEST(TableSite, CellsFollowTheSensorTypeAndTheProfile) {
    Vardelle v;
    EntreesSite in = v.inst.Entrees(1);
    NetworkRecord& r = *v.inst.reseaux[1];
    r.capteur[1].valeur[1] = 10.0;
    r.capteur[2].valeur[1] = 10.25;
    r.capteur[2].valeur[2] = 21.5;
    v.e.site.offset_hls[2] = 0.5;
    v.e.site.offset_hls[1] = 0.125;
    CelluleTable c = Cellule_Table(v.e, in, 2, 6);
    EXPECT_EQ(c.genre, GenreCellule::Valeur);
    EXPECT_DOUBLE_EQ(c.valeur, (0.5 + 10.25) - (0.125 + 10.0));
    EXPECT_EQ(Cellule_Table(v.e, in, 2, 4).valeur, 10.75);
    EXPECT_EQ(Cellule_Table(v.e, in, 2, 7).valeur, 21.5);
    EXPECT_EQ(Cellule_Table(v.e, in, 2, 8).genre, GenreCellule::Grisee);
    EXPECT_EQ(Cellule_Table(v.e, in, 2, 8).decimales, 2);
    // A crack meter whose channel B has no polynomial: B cells greyed for
    // VARDELLE; rates shown as absolute values with 4 decimals.
    v.inst.tab_racks[2]->Voie[1].Degre_T = -1;
    v.e.site.Vitesse_Reelle_A[1] = -0.25;
    c = Cellule_Table(v.e, in, 11, 0);
    EXPECT_EQ(c.genre, GenreCellule::Valeur);
    EXPECT_EQ(c.valeur, 0.25);
    EXPECT_EQ(c.decimales, 4);
    EXPECT_EQ(Cellule_Table(v.e, in, 11, 2).genre, GenreCellule::Grisee);
    EXPECT_EQ(Cellule_Table(v.e, in, 11, 5).genre, GenreCellule::Grisee);
    // MORTAN never greys a crack meter for a missing channel.
    Mortan m;
    m.inst.tab_racks[3]->Voie[2].Degre_T = -1;
    EXPECT_EQ(Cellule_Table(m.e, m.inst.Entrees(2), 1, 2).genre, GenreCellule::Valeur);
}
