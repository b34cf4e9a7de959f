// Channel conversion, sums, module and valve states, the frozen-value test,
// the RINKA values of the acquisition and the cycle plan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "sensors/acquisition_plan.h"
#include "sensors/conversion.h"
#include "core/param.h"
#include "core/records.h"
#include "tests/sensors/fixture_rinka.h"
#include "tests/support/repertoire_temp.h"
#include "sensors/tables_etalonnage.h"

namespace fx = fixture_rinka;

namespace {

constexpr double INCHANGE = -7.0;

double Wps_Factice(double a, double b, int nombre, const double* table) {
    return a + 1000.0 * b + 1e6 * nombre + table[0];
}

struct Ecriture {
    int rack;
    int32_t sortie;
    int32_t commande;
    void* instance;
};
std::vector<Ecriture> ecritures;
int Ecrit_Factice(void* instance, int rack, RackRecord* r) {
    ecritures.push_back({rack, r->Sortie_Commande, r->Commande, instance});
    return 0;
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Alloue_Config_Inst());
        Config_Inst->Nb_Racks = 3;
        Config_Inst->Nb_Reseaux = 2;
        ASSERT_TRUE(Alloue_Racks(3));
        ASSERT_TRUE(Alloue_Reseaux(2));
        for (int r = 1; r <= 3; ++r) Tab_Racks[r]->Numero_Rack = 10 + r;
        Installe_Calcul_WPS(Wps_Factice);
        Installe_Ecriture_Rack(Ecrit_Factice);
        ecritures.clear();
    }
    void TearDown() override {
        Installe_Calcul_WPS(nullptr);
        Installe_Ecriture_Rack(nullptr);
    }
    RackRecord& R(int r) { return *Tab_Racks[r]; }
};

// Channel with PA(x) = 1 + 2x, PB(x) = 3 + 0.5x, PT(x) = -1 + 4x.
void Voie_Type(ChannelRecord& v, int type) {
    v.Type = type;
    v.Degre_A = 1;
    v.Coef_A[0] = 1;
    v.Coef_A[1] = 2;
    v.Degre_B = 1;
    v.Coef_B[0] = 3;
    v.Coef_B[1] = 0.5;
    v.Degre_T = 1;
    v.Coef_T[0] = -1;
    v.Coef_T[1] = 4;
    v.Nb_WPS_A = 3;
    v.Table_WPS_A[0] = 0.25;
    v.Nb_WPS_B = 4;
    v.Table_WPS_B[0] = 0.5;
}

}  // namespace

TEST(Polynome, DegreesAndOrder) {
    const double c[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(Polynome_Etalonnage(nullptr, 0, 3.0, c), 0.0);
    EXPECT_EQ(Polynome_Etalonnage(nullptr, -1, 3.0, c), 0.0);
    EXPECT_EQ(Polynome_Etalonnage(nullptr, 1, 3.0, c), 7.0);
    EXPECT_EQ(Polynome_Etalonnage(nullptr, 2, 3.0, c), 34.0);
    EXPECT_EQ(Polynome_Etalonnage(nullptr, 12, 1.5, c), Polynome_Etalonnage(nullptr, 9, 1.5, c));
    double somme = 0;
    for (int k = 0; k <= 9; ++k) somme += c[k];
    EXPECT_EQ(Polynome_Etalonnage(nullptr, 9, 1.0, c), somme);
}

TEST_F(Installation, EveryChannelType) {
    struct Cas {
        int type;
        int degre_a, degre_b, degre_t;  // 1 normal, -1 absent sensor
        double CA, CB;                  // expected converted values
        double A, B;                    // raw values afterwards
    };
    const double A = 10, B = 20;
    const double PA = 21, PB = 13, PT = 79;
    const double WA = A + 1000 * B + 3e6 + 0.25, WB = A + 1000 * B + 4e6 + 0.5;
    const std::vector<Cas> cas = {
        {2, 1, 1, 1, PA, PB, A, B},
        {3, 1, 1, 1, PA, 0, A, B},
        {10, 1, 1, 1, PA, PB, A, B},
        {10, -1, 1, 1, 0, PB, 5, B},
        {10, 1, -1, 1, PA, 0, A, 5},  // distance kept, no temperature sensor
        {11, 1, 1, 1, PA, INCHANGE, A, B},
        {12, 1, 1, 1, INCHANGE, PT, A, B},
        {13, 1, 1, 1, PA, PT, A, B},
        {13, -1, 1, -1, 0, 0, 5, 5},
        {15, 1, 1, 1, A, INCHANGE, A, B},
        {1100, 1, 1, 1, A, INCHANGE, A, B},
        {1200, 1, 1, 1, A, INCHANGE, A, B},
        {16, 1, 1, 1, INCHANGE, B, A, B},
        {17, 1, 1, 1, A, B, A, B},
        {20, 1, 1, 1, PA, PB, A, B},
        {30, 1, 1, 1, WA, WB, A, B},
        {35, 1, 1, 1, WA, WB, A, B},
        {50, 1, 1, 1, PA, PT, A, B},
        {50, -1, 1, -1, 5, 5, 5, 5},  // KYL: an absent sensor shows 5.0
        {51, 1, 1, 1, PA, INCHANGE, A, B},
        {52, 1, 1, 1, INCHANGE, PT, A, B},
        {60, 1, 1, 1, PA, PT, A, B},
        {60, -1, 1, -1, 0, 0, 5, 5},  // double ZORT: an absent sensor shows 0
        {70, 1, 1, 1, INCHANGE, INCHANGE, A, B},
        {0, 1, 1, 1, INCHANGE, INCHANGE, A, B},
        {999, 1, 1, 1, INCHANGE, INCHANGE, A, B},
        {1, 1, 1, 1, PA, PB, A, B},  // no density correction, no expansion
    };
    for (const Cas& c : cas) {
        RackRecord& r = R(1);
        Initialise_Rack(&r);
        r.Nb_Voies_A = 1;
        r.Nb_Voies_B = 2;  // channel 2 in use, type 0
        Voie_Type(r.Voie[1], c.type);
        r.Voie[1].Degre_A = c.degre_a;
        r.Voie[1].Degre_B = c.degre_b;
        r.Voie[1].Degre_T = c.degre_t;
        r.Valeur_Brute[0] = A;
        r.Valeur_Brute[1] = B;
        for (double& v : r.Valeur_Convertie) v = INCHANGE;
        Conversion_Voies_Rack(nullptr, 1);
        const std::string nom = "type " + std::to_string(c.type) + " degrees " +
                                std::to_string(c.degre_a) + std::to_string(c.degre_b) +
                                std::to_string(c.degre_t);
        EXPECT_DOUBLE_EQ(r.Valeur_Convertie[0], c.CA) << nom;
        EXPECT_DOUBLE_EQ(r.Valeur_Convertie[1], c.CB) << nom;
        EXPECT_EQ(r.Valeur_Brute[0], c.A) << nom;
        EXPECT_EQ(r.Valeur_Brute[1], c.B) << nom;
        EXPECT_EQ(r.Valeur_Convertie[2], INCHANGE) << nom;
    }
}

TEST_F(Installation, LevellingWithDensityAndExpansion) {
    RackRecord& r = R(2);
    r.Nb_Voies_A = r.Nb_Voies_B = 1;
    ChannelRecord& v = r.Voie[1];
    v.Type = 1;
    v.Degre_A = 1;
    v.Coef_A[1] = 1.0;  // a = A
    v.Degre_B = 2;
    v.Coef_B[0] = 0.5;
    v.Coef_B[2] = 0.01;  // t = 0.5 + 0.01 B^2
    v.Degre_T = 2;
    v.Coef_T[0] = 99800;
    v.Coef_T[1] = -2;
    v.Coef_T[2] = -0.05;
    v.K_Pente = 1.5;
    v.K_Hauteur = 300;
    v.K_Hauteur_0 = 20;
    v.K_Dilatation = 12;
    v.Temperature_Ref = 20;
    v.Correction_Densite = 1;
    r.Valeur_Brute[0] = 42;
    r.Valeur_Brute[1] = 40;
    Conversion_Voies_Rack(nullptr, 2);
    const double a = 42, h = 1.5 * a + 280, t = 0.5 + 0.01 * 1600;
    const double rt = 99800 - 2 * t - 0.05 * t * t, r0 = 99800 - 40 - 0.05 * 400;
    const double I = (rt - r0) * h / (100000 - rt), E = (t - 20) * (12 * 300 / 1e6);
    EXPECT_NEAR(r.Valeur_Convertie[0], a + I - E, 1e-12);
    EXPECT_DOUBLE_EQ(r.Valeur_Convertie[1], t);
    v.Correction_Densite = 0;
    Conversion_Voies_Rack(nullptr, 2);
    EXPECT_NEAR(r.Valeur_Convertie[0], a - E, 1e-12);
}

TEST_F(Installation, ThreeAxisCopyRule) {
    RackRecord& r = R(1);
    r.Nb_Voies_A = r.Nb_Voies_B = 9;
    for (int c = 1; c <= 9; ++c) r.Voie[c].Type = 40;
    for (int k = 0; k < 20; ++k) {
        r.Valeur_Brute[k] = 100 + k;
        r.Valeur_Convertie[k] = INCHANGE;
    }
    Conversion_Voies_Rack(nullptr, 1);
    const double attendu[18] = {100, 101, 102, INCHANGE, 104, 105, 106, INCHANGE, 0,
                                0,   0,   0,   0,        0,   0,   0,   0,        0};
    for (int k = 0; k < 18; ++k) EXPECT_EQ(r.Valeur_Convertie[k], attendu[k]) << k;
}

TEST_F(Installation, SumsCoverChannelsWithOnlyABValue) {
    RackRecord& r = R(3);
    r.Nb_Voies_A = 2;
    r.Nb_Voies_B = 4;
    for (int k = 0; k < 20; ++k) r.Valeur_Convertie[k] = k + 1;
    Cumul_Voies_Rack(nullptr, 3);
    Cumul_Voies_Rack(nullptr, 3);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(r.Somme[k], 2.0 * (k + 1)) << k;
        EXPECT_EQ(r.Somme_Carres[k], 2.0 * (k + 1) * (k + 1)) << k;
    }
    EXPECT_EQ(r.Somme[8], 0.0);
    EXPECT_EQ(r.NbPt, 2.0);
    // Out-of-range racks are ignored.
    Cumul_Voies_Rack(nullptr, 0);
    Cumul_Voies_Rack(nullptr, 4);
    Conversion_Voies_Rack(nullptr, 99);
}

TEST_F(Installation, ModuleStates) {
    RackRecord& r = R(1);
    r.Nb_Modules = 4;
    for (int i = 1; i <= 4; ++i) r.Module[i].Masque = 3u << (2 * (i - 1));
    r.Etat_Input = 0b11100100;  // fields 00, 01, 10, 11
    Decodage_Etats_Entrees(nullptr, 1);
    EXPECT_EQ(r.Module[1].Etat, 4);
    EXPECT_EQ(r.Module[2].Etat, 1);
    EXPECT_EQ(r.Module[3].Etat, 2);
    EXPECT_EQ(r.Module[4].Etat, 3);
}

TEST_F(Installation, ValveGroups) {
    NetworkRecord& n = *Tab_Reseaux[1];
    ValveGroup& g = n.groupe_vannes[2];
    g.sortie[1] = ValveOutput{1, 0, 0x000Cu, 1};
    g.sortie[7] = ValveOutput{1, 0, 0x0003u, 2};
    g.sortie[8] = ValveOutput{1, 0, 0x0003u, 9};   // no such rack
    g.sortie[9] = ValveOutput{0, 0, 0x0003u, 3};   // not in the group
    R(1).Sortie_Courante = 0x0F00;
    R(2).Sortie_Courante = 0x0001;

    // The caller's window handle goes in first; the racks are written through
    // the library instance all the same.
    int instance_bibliotheque = 0, fenetre = 0;
    hInstrio = &instance_bibliotheque;
    Commande_Groupe_Vannes(&fenetre, 1, 2, 1, 1);
    hInstrio = nullptr;
    EXPECT_EQ(R(1).Sortie_Commande, (0x000C & 0x5555) | 0x0F00);
    EXPECT_EQ(R(1).Sortie_Courante, R(1).Sortie_Commande);
    EXPECT_EQ(R(2).Sortie_Commande, 0x0001);
    ASSERT_EQ(ecritures.size(), 2u);
    EXPECT_EQ(ecritures[0].rack, 1);
    EXPECT_EQ(ecritures[0].commande, 0);
    EXPECT_EQ(ecritures[1].rack, 2);
    for (const Ecriture& e : ecritures) EXPECT_EQ(e.instance, &instance_bibliotheque);

    // Without writing, the whole words take the pattern.
    ecritures.clear();
    Commande_Groupe_Vannes(nullptr, 1, 2, 0, 0);
    EXPECT_EQ(R(1).Sortie_Commande, 0xAAAA);
    EXPECT_EQ(R(2).Sortie_Courante, 0xAAAA);
    EXPECT_TRUE(ecritures.empty());
    // Unknown action, network or group: nothing.
    Commande_Groupe_Vannes(nullptr, 1, 2, 2, 1);
    Commande_Groupe_Vannes(nullptr, 5, 2, 1, 1);
    Commande_Groupe_Vannes(nullptr, 1, 40, 1, 1);
    EXPECT_TRUE(ecritures.empty());

    // States: valves reported by rack number; module p at bits 2(p-1).
    n.nb_vannes[2] = 3;
    g.vanne[1] = ValveEntry{11, 1, 0x3u, 0, 0, 0};
    g.vanne[2] = ValveEntry{11, 2, 0xCu, 0, 0, 0};
    g.vanne[3] = ValveEntry{12, 40, 0xCu, 0, 0, 0};  // impossible field: skipped
    R(1).Etat_Input = 0b1001;                          // module 1: 01, module 2: 10
    int total = 100, nombre = 1;
    Etat_Groupe_Vannes(nullptr, 1, 2, &total, &nombre);
    EXPECT_EQ(total, 100 + 9 + 12);
    EXPECT_EQ(nombre, 1 + 2);
    EXPECT_EQ(g.vanne[1].etat, 1);
    EXPECT_EQ(g.vanne[2].etat, 2);
}

// The circuit pressure (sensor 9 of network 1) is not a number until the
// acquisition has read its rack; a rack in error or deactivated reads nothing.
TEST_F(Installation, CircuitPressureCountsOnlyOnceItsRackIsRead) {
    ParamBlock p{};
    NetworkRecord& n = *Tab_Reseaux[1];
    n.nb_capteurs = 9;
    n.capteur[9].rack = n.capteur[9].rack_valeurs = 3;
    n.capteur[9].valeur[1] = 0.0;  // the records' start
    EXPECT_TRUE(std::isnan(Pression_Circuit_Capteur(p)));
    struct Etape {
        int32_t erreur, etat_rack;
        bool lue;
    };
    for (const Etape& e : {Etape{1001, 0, false}, Etape{0, 5, false}, Etape{0, 0, true}}) {
        R(3).Erreur = e.erreur;
        R(3).Etat_Rack = e.etat_rack;
        Note_Lecture_Pression_Circuit(p);
        EXPECT_EQ(p.Pression_Circuit_Lue == 1, e.lue) << e.erreur << " " << e.etat_rack;
    }
    n.capteur[9].valeur[1] = 1.25;
    EXPECT_EQ(Pression_Circuit_Capteur(p), 1.25);
    // Read once, a later fault of the rack leaves the last value in force.
    R(3).Erreur = 1001;
    Note_Lecture_Pression_Circuit(p);
    EXPECT_EQ(Pression_Circuit_Capteur(p), 1.25);
    // A network without a ninth sensor has no circuit pressure.
    n.nb_capteurs = 8;
    EXPECT_TRUE(std::isnan(Pression_Circuit_Capteur(p)));
}

TEST_F(Installation, FirstActiveRackAndFrozenValues) {
    EXPECT_EQ(Premier_Rack_Actif_Index(1), 1);
    R(1).Etat_Rack = ETAT_RACK_DESACTIVE;
    EXPECT_EQ(Premier_Rack_Actif_Index(1), 2);
    R(2).Etat_Rack = ETAT_RACK_DECLENCHE;  // tripped still counts as active
    EXPECT_EQ(Premier_Rack_Actif_Index(1), 2);
    R(2).Etat_Rack = R(3).Etat_Rack = ETAT_RACK_DESACTIVE;
    EXPECT_EQ(Premier_Rack_Actif_Index(3), 3);

    RackRecord& r = R(1);
    r.Nb_Voies_A = r.Nb_Voies_B = 0;
    EXPECT_TRUE(Valeurs_Identiques(r));  // no channel: frozen
    r.Nb_Voies_A = 1;
    r.Nb_Voies_B = 3;
    for (int k = 0; k < 6; ++k) r.Valeur_Brute[k] = r.Valeur_Precedente[k] = k;
    r.Valeur_Brute[6] = 1;  // beyond the channels in use
    EXPECT_TRUE(Valeurs_Identiques(r));
    r.Valeur_Brute[5] = 5.5;
    EXPECT_FALSE(Valeurs_Identiques(r));
    r.Valeur_Brute[5] = r.Valeur_Precedente[5] = std::nan("");
    EXPECT_FALSE(Valeurs_Identiques(r));
}

TEST_F(Installation, RinkaValuesFromTheCalibrationTables) {
    RepertoireTemp rep;
    const std::string texte = fx::Texte(3);
    for (int k = 1; k <= 8; ++k) rep.ecrit("R" + std::to_string(k) + ".TXT", texte);
    TablesEtalonnage* t = new TablesEtalonnage(fx::COLONNES, fx::LIGNES, 4, 2);
    ASSERT_EQ(t->Charge_Tables(rep.fichier("R").c_str(), nullptr), 8);

    SensorRecord& c = Tab_Reseaux[2]->capteur[3];
    Tab_Reseaux[2]->nb_capteurs = 4;
    c.type = TYPE_RINKA;
    c.rack_valeurs = 2;
    c.tables_etalonnage = Reference_Enregistre(t);
    SensorRecord& perdu = Tab_Reseaux[2]->capteur[4];  // names a rack that does not exist
    perdu.type = TYPE_RINKA;
    perdu.rack_valeurs = 12;
    perdu.tables_etalonnage = c.tables_etalonnage;

    RackRecord& r = R(2);
    r.Voie[1].Type = TYPE_RINKA;
    r.Nb_Voies_A = 5;
    r.Nb_Voies_B = 4;
    const int comptes[9] = {8600, 9240, 8600, 9240, 7900, 7470, 7900, 7470, 5500};
    for (int k = 0; k < 9; ++k) r.Valeur_Brute[k] = fx::Volts(comptes[k]);

    // A rack whose channel 1 is not RINKA computes nothing.
    Calcul_Voies_Type70(nullptr, 1);
    EXPECT_EQ(c.valeurs_type70[0], 0.0);
    Calcul_Voies_Type70(nullptr, 2);
    const double A = std::atan(1000.0 / 75000.0) * 1000.0, T = std::atan(500.0 / 75000.0) * 1000.0;
    const double attendu[20] = {12, 2, 0.5, A, T, 12, 2, 0.5, A, T, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(c.valeurs_type70[k], attendu[k], 1e-9) << k;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(perdu.valeurs_type70[k], 0.0);

    Cumul_Voies_Type70(nullptr, 2);
    Cumul_Voies_Type70(nullptr, 1);  // another rack adds nothing
    for (int k = 0; k < 20; ++k) {
        EXPECT_NEAR(r.Somme[k], attendu[k], 1e-9) << k;
        EXPECT_NEAR(r.Somme_Carres[k], attendu[k] * attendu[k], 1e-9) << k;
    }
    Reference_Libere(c.tables_etalonnage);
    delete t;
}

// --- Cycle plan ------------------------------------------------------------

TEST(Plan, PerRackPeriodBySpeedAndRackCount) {
    struct Cas {
        int vitesse, racks, attendu;
    };
    const std::vector<Cas> cas = {
        {9600, 1, 200},     {9600, 12, 200},    {38400, 3, 500},   {38400, 0, 500},
        {115200, 1, 720},   {115200, 2, 480},   {115200, 3, 360},  {115200, 4, 240},
        {115200, 5, 192},   {115200, 6, 138},   {115200, 7, 120},  {115200, 0, 350},
        {115200, 8, 350},   {57600, 3, 350},    {0, 2, 350},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Periode_Rack_Demarrage(c.vitesse, c.racks, 350), c.attendu)
            << c.vitesse << " baud, " << c.racks << " racks";
    // Re-planning follows the active count at 115200 baud only.
    EXPECT_EQ(Periode_Rack_Replanification(115200, 2, 360), 480);
    EXPECT_EQ(Periode_Rack_Replanification(115200, 0, 360), 360);
    EXPECT_EQ(Periode_Rack_Replanification(9600, 2, 200), 200);
}

TEST(Plan, WorkedExampleThreeRacksAt115200) {
    const PlanAcquisition p = Calcul_Plan(360, 3, 5.0, 60.0, 120.0, false);
    EXPECT_EQ(p.cycle_ms, 1080);
    EXPECT_NEAR(p.Periode_Acq, 4.32, 1e-12);
    EXPECT_EQ(p.Periode_Moyennage_Ticks, 4u);
    EXPECT_EQ(p.Base_Temps, 388.0);
    EXPECT_EQ(p.Periode_Affichage_Ticks, 0u);
    EXPECT_EQ(p.Periode_Alarmes_Ticks, 13u);
    EXPECT_EQ(p.Periode_Sauvegarde_Ticks, 55u);  // 60 s / 1.08 s
    EXPECT_EQ(p.Periode_Sauvegarde_Temporaire_Ticks, 111u);
    // Planning again from the snapped period keeps it.
    const PlanAcquisition q = Calcul_Plan(360, 3, p.Periode_Acq, 60.0, 120.0, true);
    EXPECT_NEAR(q.Periode_Acq, 4.32, 1e-12);
    EXPECT_EQ(q.Periode_Moyennage_Ticks, 4u);
}

TEST(Plan, SnapsTheAveragingPeriodToWholeCycles) {
    // 1.05 s cycle: 0.1 s becomes one cycle, 60 s becomes 57 cycles.
    PlanAcquisition p = Calcul_Plan(150, 7, 0.1, 0, 0, false);
    EXPECT_NEAR(p.Periode_Acq, 1.05, 1e-12);
    EXPECT_EQ(p.Periode_Moyennage_Ticks, 1u);
    p = Calcul_Plan(150, 7, 60.0, 0, 0, false);
    EXPECT_NEAR(p.Periode_Acq, 59.85, 1e-9);
    EXPECT_EQ(p.Periode_Moyennage_Ticks, 57u);
    p = Calcul_Plan(200, 12, 0.0, 0, 0, false);
    EXPECT_EQ(p.cycle_ms, 2400);
    EXPECT_NEAR(p.Periode_Acq, 2.4, 1e-12);
    // The alarm period is never above 41 cycles with the table's periods.
    EXPECT_EQ(Calcul_Plan(120, 7, 5, 0, 0, false).Periode_Alarmes_Ticks, 41u);
}

TEST(Plan, NoActiveRackKeepsAFinitePlan) {
    const PlanAcquisition p = Calcul_Plan(350, 0, 5.0, 60.0, 0.0, true);
    EXPECT_EQ(p.cycle_ms, 350);
    EXPECT_TRUE(std::isfinite(p.Periode_Acq));
    EXPECT_GT(p.Periode_Acq, 0.0);
    EXPECT_GE(p.Periode_Moyennage_Ticks, 1u);
    EXPECT_GE(p.Periode_Sauvegarde_Ticks, 1u);
    EXPECT_GE(p.Periode_Affichage_Ticks, 1u);
    EXPECT_GE(p.Periode_Sauvegarde_Temporaire_Ticks, 1u);
    EXPECT_EQ(p.Periode_Alarmes_Ticks, 14u);
    EXPECT_EQ(Calcul_Plan(0, 0, 1, 1, 1, true).cycle_ms, 350);
}

// Every writer of the sampling period goes through one snapping rule; its
// edges, with the cycles the program runs (one rack period when no rack is
// active).
TEST(Plan, OneRuleSnapsTheSamplingPeriodToWholeCycles) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Cas {
        double periode;
        double cycle;
        double attendu;
    } cas[] = {
        {5.0, 1.08, 4 * 1.08},     // 4 cycles of the three racks at 115200 baud
        {4.32, 1.08, 4 * 1.08},    // a period written as snapped stays
        {10.0, 1.08, 9 * 1.08},    // the demo's 10 s
        {0.3, 0.1, 3 * 0.1},       // a quotient a hair below 3 counts as 3
        {86400.0, 0.12, 720000 * 0.12},
        {0.1, 0.7, 0.7},           // below one cycle: one cycle
        {0.0, 1.08, 1.08},
        {-3.0, 1.08, 1.08},
        {nan, 1.08, 1.08},         // not a number: one cycle
        {inf, 1.08, 1.08},
        {5.0, 0.0, 5.0},           // no cycle to snap on: left
        {5.0, -0.35, 5.0},
        {5.0, nan, 5.0},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Cale_Periode(c.periode, c.cycle), c.attendu) << c.periode << " on " << c.cycle;
        ParamBlock p{};
        p.Periode_Acq = -1.0;
        Fixe_Periode_Acq(p, c.periode, c.cycle);
        EXPECT_EQ(p.Periode_Acq, c.attendu) << c.periode << " on " << c.cycle;
        // Snapped again on the same cycle, it does not move.
        EXPECT_EQ(Cale_Periode(p.Periode_Acq, c.cycle), p.Periode_Acq) << c.periode;
    }
    // The cycle it is snapped on: one rack period per active rack, one rack
    // period when none is active, the default rack period when none is set.
    struct Cycle {
        int periode_rack;
        int actifs;
        double secondes;
    } cycles[] = {{360, 3, 1.08}, {350, 1, 0.35}, {360, 0, 0.36}, {0, 2, 0.7}, {-5, 1, 0.35}};
    for (const Cycle& c : cycles) {
        ParamBlock p{};
        p.Periode_Rack = c.periode_rack;
        p.Nb_Racks_Actifs = c.actifs;
        EXPECT_EQ(Cycle_S(p), c.secondes) << c.periode_rack << " x " << c.actifs;
    }
    // The save period stays nominal and is cut to whole cycles by its count:
    // 10 s on 1.08 s cycles are 9 cycles (9.72 s).
    EXPECT_EQ(Ticks_Pour(10.0, 1080), 9u);
}
