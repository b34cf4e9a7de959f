#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/instrio32/regles.h"
#include "platform/instrio32/simulateur.h"

namespace {

// 1 January 2027, 00:00 local.
constexpr double T0 = 1798761600.0;

struct Reseau {
    NetworkRecord* r = static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord)));
    ~Reseau() { std::free(r); }
};

class SimulateurDemo : public ::testing::Test {
protected:
    void SetUp() override {
        Installation inst;
        std::string erreur;
        ASSERT_TRUE(Analyse_Description(DESCRIPTION_DEMO, "demo", inst, erreur)) << erreur;
        sim.Charge(inst);
        for (auto& r : racks) r = std::make_unique<RackRecord>();
    }
    Simulateur sim;
    std::unique_ptr<RackRecord> racks[4];
};

TEST_F(SimulateurDemo, ConfigurationEtReseaux) {
    InstallConfig c{};
    sim.Config(&c);
    EXPECT_EQ(c.Vitesse, 115200);
    EXPECT_EQ(c.Nb_Racks, 3);
    EXPECT_EQ(c.Nb_Reseaux, 2);

    Reseau n;
    ASSERT_EQ(sim.Lit_Reseau(1, n.r), 0);
    EXPECT_EQ(n.r->nb_capteurs, 9);
    EXPECT_STREQ(n.r->capteur[1].nom, "HLS01");
    EXPECT_EQ(n.r->capteur[1].type, TYPE_HLS1);
    EXPECT_EQ(n.r->type_present[TYPE_HLS1], 1);
    EXPECT_EQ(n.r->type_present[TYPE_DT], 1);
    EXPECT_EQ(n.r->type_present[TYPE_WPS2D], 0);
    EXPECT_EQ(n.r->indicateur_synoptique, 1);
    EXPECT_EQ(n.r->vidange_remplissage, 0);  // its selector channels carry sensors
    // Group 1: two valves of rack 1, one output entry with both fields.
    EXPECT_EQ(n.r->nb_vannes[1], 2);
    EXPECT_EQ(n.r->groupe_vannes[1].vanne[2].numero_rack, 1);
    EXPECT_EQ(n.r->groupe_vannes[1].vanne[2].module, 2);
    EXPECT_EQ(n.r->groupe_vannes[1].vanne[2].masque, 0xCu);
    EXPECT_EQ(n.r->groupe_vannes[1].sortie[1].actif, 1);
    EXPECT_EQ(n.r->groupe_vannes[1].sortie[1].masque, 0xFu);
    EXPECT_EQ(n.r->groupe_vannes[1].sortie[1].rack, 1);
    EXPECT_EQ(n.r->groupe_vannes[1].sortie[2].actif, 0);
    EXPECT_EQ(sim.Lit_Reseau(3, n.r), ERREUR_RACK_INCONNU);
}

TEST_F(SimulateurDemo, LectureRemplitLeRack) {
    RackRecord& r = *racks[1];
    r.Voie[1].Code_Voie = 1016;
    r.Voie[1].Type_Sauve = 77;
    ASSERT_EQ(sim.Lit_Rack(1, &r, T0), 0);
    EXPECT_EQ(r.Erreur, 0);
    EXPECT_EQ(r.Numero_Rack, 1);
    EXPECT_EQ(r.Nb_Voies_A, 6);
    EXPECT_EQ(r.Nb_Modules, 2);
    EXPECT_EQ(r.Modules_Valides, 1);
    EXPECT_EQ(r.Voie[1].Type, TYPE_HLS1);
    EXPECT_EQ(r.Voie[1].Type_Sauve, 77);  // the program's
    EXPECT_EQ(r.Voie[1].Code_Voie, 1016);
    EXPECT_STREQ(r.Voie[4].Nom_Capteur, "ZORT01");
    EXPECT_EQ(r.Voie[6].Degre_B, -1);
    EXPECT_STREQ(r.Module[2].Nom, "VC2");
    EXPECT_EQ(r.Module[2].Masque, 0xCu);
    EXPECT_EQ(r.Etat_Output, 0xAAAA);
    EXPECT_EQ(r.Sortie_Courante, 0xAAAA);
    EXPECT_EQ(r.Etat_Input & 0xF, 0x5);  // driven closed (10) at rest: closed, 01
    for (int k = 0; k < 12; ++k) {
        EXPECT_GT(r.Valeur_Brute[k], 3.5) << k;
        EXPECT_LT(r.Valeur_Brute[k], 6.5) << k;
    }
    EXPECT_EQ(r.Valeur_Brute[12], 0.0);  // channel 7 does not exist
    // Rack 0 and racks beyond the installation.
    auto zero = std::make_unique<RackRecord>();
    zero->Erreur = 42;
    EXPECT_EQ(sim.Lit_Rack(0, zero.get(), T0), ERREUR_RACK_INCONNU);
    EXPECT_EQ(zero->Erreur, 42);  // untouched
    EXPECT_EQ(sim.Ecrit_Rack(0, zero.get(), T0), ERREUR_RACK_INCONNU);
    EXPECT_EQ(sim.Lit_Rack(4, zero.get(), T0), ERREUR_RACK_INCONNU);
    EXPECT_EQ(zero->Erreur, ERREUR_RACK_INCONNU);
}

TEST_F(SimulateurDemo, ValeursDeterministesEtVivantes) {
    Simulateur autre;
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(DESCRIPTION_DEMO, "demo", inst, erreur));
    autre.Charge(inst);
    auto a = std::make_unique<RackRecord>();
    auto b = std::make_unique<RackRecord>();
    for (int i = 0; i < 5; ++i) {
        sim.Lit_Rack(2, a.get(), T0 + i);
        autre.Lit_Rack(2, b.get(), T0 + i);
        for (int k = 0; k < 20; ++k) EXPECT_EQ(a->Valeur_Brute[k], b->Valeur_Brute[k]);
    }
    // Two reads at the same instant still differ by their noise.
    double avant[20];
    std::copy(a->Valeur_Brute, a->Valeur_Brute + 20, avant);
    sim.Lit_Rack(2, a.get(), T0 + 4);
    EXPECT_NE(a->Valeur_Brute[0], avant[0]);
    // Another seed, other values.
    autre.Regle_Graine(99);
    autre.Lit_Rack(2, b.get(), T0 + 5);
    sim.Lit_Rack(2, a.get(), T0 + 5);
    EXPECT_NE(a->Valeur_Brute[2], b->Valeur_Brute[2]);
}

TEST_F(SimulateurDemo, CycleJournalierDesTemperatures) {
    // Channel 1.1 B: 5 V +- 0.25 V daily, peak at 15:00; converted 10 + 2v
    // gives about 20 +- 0.5 C.
    auto r = std::make_unique<RackRecord>();
    double mini = 1e9, maxi = -1e9;
    for (int h = 0; h < 48; ++h) {
        sim.Lit_Rack(1, r.get(), T0 + h * 1800.0);
        const double t = 10 + 2 * r->Valeur_Brute[1];
        mini = std::min(mini, t);
        maxi = std::max(maxi, t);
    }
    EXPECT_GT(mini, 18.5);
    EXPECT_LT(maxi, 21.5);
    EXPECT_GT(maxi - mini, 0.8);
    sim.Lit_Rack(1, r.get(), T0 + 15 * 3600.0);
    const double apres_midi = r->Valeur_Brute[1];
    sim.Lit_Rack(1, r.get(), T0 + 3 * 3600.0);
    EXPECT_GT(apres_midi, r->Valeur_Brute[1]);
}

TEST_F(SimulateurDemo, EcritureRetenueEtRelue) {
    RackRecord& r = *racks[2];
    ASSERT_EQ(sim.Lit_Rack(2, &r, T0), 0);
    // Channel types, rack state and command are kept.
    r.Voie[3].Type = 0;
    r.Etat_Rack = ETAT_RACK_DESACTIVE;
    r.Commande = COMMANDE_VALEURS_FIGEES;
    ASSERT_EQ(sim.Ecrit_Rack(2, &r, T0), 0);
    auto relu = std::make_unique<RackRecord>();
    ASSERT_EQ(sim.Lit_Rack(2, relu.get(), T0 + 1), 0);
    EXPECT_EQ(relu->Voie[3].Type, 0);
    EXPECT_EQ(relu->Voie[2].Type, TYPE_WPS2D);
    EXPECT_EQ(relu->Valeur_Brute[4], 0.0);  // a disabled channel reads nothing
    EXPECT_EQ(relu->Valeur_Brute[5], 0.0);
    EXPECT_EQ(relu->Etat_Rack, ETAT_RACK_DESACTIVE);
    EtatSimule e;
    ASSERT_TRUE(sim.Etat(2, e, T0 + 1));
    EXPECT_EQ(e.derniere_commande, 3);
    EXPECT_EQ(e.nb_commandes[3], 1);
    EXPECT_EQ(e.sortie, 0xAAAA);  // command 3 does not touch the outputs

    relu->Etat_Rack = ETAT_RACK_ACTIF;
    relu->Voie[3].Type = TYPE_WPS2D_B;
    relu->Commande = COMMANDE_SORTIES;
    relu->Sortie_Courante = 0xAAA9;
    ASSERT_EQ(sim.Ecrit_Rack(2, relu.get(), T0 + 2), 0);
    ASSERT_EQ(sim.Lit_Rack(2, &r, T0 + 2), 0);
    EXPECT_EQ(r.Etat_Rack, ETAT_RACK_ACTIF);
    EXPECT_EQ(r.Voie[3].Type, TYPE_WPS2D_B);
    EXPECT_EQ(r.Etat_Output, 0xAAA9);
    EXPECT_EQ(r.Sortie_Courante, 0xAAA9);
}

TEST_F(SimulateurDemo, MotDeSortieRestaureParEtatOutput) {
    // The state-file restore sets Etat_Output and writes with command 0.
    RackRecord& r = *racks[3];
    ASSERT_EQ(sim.Lit_Rack(3, &r, T0), 0);
    r.Etat_Output = 0x5555;
    r.Commande = COMMANDE_SORTIES;
    ASSERT_EQ(sim.Ecrit_Rack(3, &r, T0), 0);
    ASSERT_EQ(sim.Lit_Rack(3, &r, T0 + 5), 0);
    EXPECT_EQ(r.Etat_Output, 0x5555);
    EXPECT_EQ(r.Etat_Input & 0x3FF, 0x2AA);  // all driven open: 10 each
    // A view's change of Sortie_Courante wins over a stale Etat_Output.
    r.Sortie_Courante = 0x5556;
    r.Etat_Output = 0x1234;
    ASSERT_EQ(sim.Ecrit_Rack(3, &r, T0 + 5), 0);
    ASSERT_EQ(sim.Lit_Rack(3, &r, T0 + 10), 0);
    EXPECT_EQ(r.Etat_Output, 0x5556);
}

TEST_F(SimulateurDemo, VannesSuiventLesSortiesApresUnDelai) {
    // Network 1, group 3: valve V3 on rack 3 module 1 (delay 1.5 s).
    int total = -1, nombre = -1;
    ASSERT_EQ(sim.Lit_Vanne(1, 3, &total, &nombre, T0), 0);
    EXPECT_EQ(nombre, 1);
    EXPECT_EQ(total, 9);  // closed at power-up: driven 10, reads 01, state 1

    RackRecord& r = *racks[3];
    ASSERT_EQ(sim.Lit_Rack(3, &r, T0), 0);
    r.Sortie_Courante = (r.Sortie_Courante & ~0x3) | (MOT_VANNE_OUVERTE & 0x3);
    r.Commande = COMMANDE_SORTIES;
    ASSERT_EQ(sim.Ecrit_Rack(3, &r, T0), 0);
    // On its way: neither end switch.
    sim.Lit_Vanne(1, 3, &total, &nombre, T0 + 0.5);
    EXPECT_EQ(nombre, 1);
    EXPECT_EQ(total, 0);
    sim.Lit_Rack(3, &r, T0 + 0.5);
    EXPECT_EQ(r.Etat_Input & 0x3, 0);
    // Arrived.
    sim.Lit_Vanne(1, 3, &total, &nombre, T0 + 2);
    EXPECT_EQ(total, 12);  // open: state 2
    sim.Lit_Rack(3, &r, T0 + 2);
    EXPECT_EQ(r.Etat_Input & 0x3, 2);
    EXPECT_EQ(r.Etat_Input & 0xC, 0x4);  // the other valves did not move
    // Group 1 has two valves on rack 1, both closed.
    sim.Lit_Vanne(1, 1, &total, &nombre, T0 + 2);
    EXPECT_EQ(nombre, 2);
    EXPECT_EQ(total, 18);
    sim.Lit_Vanne(1, 0, &total, &nombre, T0);
    EXPECT_EQ(nombre, 0);
}

TEST_F(SimulateurDemo, DefautsInjectes) {
    RackRecord& r = *racks[1];
    ASSERT_EQ(sim.Lit_Rack(1, &r, T0), 0);
    const double avant = r.Valeur_Brute[0];

    // Read errors: the code is reported and the values stay.
    for (int code : {1001, 1003, 1016}) {
        ASSERT_EQ(sim.Injecte(1, 1, code), 0);
        EXPECT_EQ(sim.Lit_Rack(1, &r, T0 + 1), code);
        EXPECT_EQ(r.Erreur, code);
        EXPECT_EQ(r.Valeur_Brute[0], avant);
        int total = 0, nombre = 0;
        sim.Lit_Vanne(1, 1, &total, &nombre, T0 + 1);  // valves of rack 1
        EXPECT_EQ(nombre, 0);
    }
    r.Commande = 0;
    EXPECT_EQ(sim.Ecrit_Rack(1, &r, T0 + 1), 1016);
    ASSERT_EQ(sim.Injecte(1, 1, 0), 0);
    EXPECT_EQ(sim.Lit_Rack(1, &r, T0 + 2), 0);

    // A tripped rack stays tripped until acknowledged (command 2); writing
    // back the record read as tripped changes nothing.
    ASSERT_EQ(sim.Injecte(1, 2, 1), 0);
    sim.Lit_Rack(1, &r, T0 + 3);
    EXPECT_EQ(r.Etat_Rack, ETAT_RACK_DECLENCHE);
    r.Commande = COMMANDE_SORTIES;
    sim.Ecrit_Rack(1, &r, T0 + 3);
    sim.Lit_Rack(1, &r, T0 + 4);
    EXPECT_EQ(r.Etat_Rack, ETAT_RACK_DECLENCHE);
    r.Commande = COMMANDE_ACQUITTE;
    sim.Ecrit_Rack(1, &r, T0 + 4);
    sim.Lit_Rack(1, &r, T0 + 5);
    EXPECT_EQ(r.Etat_Rack, ETAT_RACK_ACTIF);

    // Frozen values: identical reads until the fault is cleared.
    ASSERT_EQ(sim.Injecte(1, 3, 1), 0);
    sim.Lit_Rack(1, &r, T0 + 6);
    double fige[20];
    std::copy(r.Valeur_Brute, r.Valeur_Brute + 20, fige);
    for (int i = 0; i < 12; ++i) {
        sim.Lit_Rack(1, &r, T0 + 7 + i);
        for (int k = 0; k < 20; ++k) ASSERT_EQ(r.Valeur_Brute[k], fige[k]);
    }
    ASSERT_EQ(sim.Injecte(1, 0, 0), 0);
    sim.Lit_Rack(1, &r, T0 + 30);
    EXPECT_NE(r.Valeur_Brute[0], fige[0]);

    EXPECT_EQ(sim.Injecte(0, 1, 1001), -1);
    EXPECT_EQ(sim.Injecte(4, 1, 1001), -1);
    EXPECT_EQ(sim.Injecte(1, 9, 1), -1);
}

TEST_F(SimulateurDemo, DefautsDuFichierDeDescription) {
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(
        "[INSTALLATION]\nNb_Racks=2\nNb_Reseaux=0\n[RACK 1]\nDefaut=declenche\n[VOIE 1.1]\nType=17\n"
        "[RACK 2]\nDefaut=erreur 1001\n",
        "f", inst, erreur))
        << erreur;
    sim.Charge(inst);
    auto r = std::make_unique<RackRecord>();
    EXPECT_EQ(sim.Lit_Rack(1, r.get(), T0), 0);
    EXPECT_EQ(r->Etat_Rack, ETAT_RACK_DECLENCHE);
    EXPECT_EQ(sim.Lit_Rack(2, r.get(), T0), 1001);
}

TEST_F(SimulateurDemo, RampeScripteeApresLePremierReleve) {
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(
        "[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=0\n[RACK 1]\n[VOIE 1.1]\nType=60\n"
        "Degre_A=1\nCoef_A=0, 1\nDegre_T=1\nCoef_T=0, 1\nSignal_A=2, 0, 0, 0\n"
        "Signal_B=3, 0, 0, 0\nRampe_A=120, 0.6\n",
        "f", inst, erreur))
        << erreur;
    sim.Charge(inst);
    auto r = std::make_unique<RackRecord>();
    // Start later than T0: the drift counts from the rack's first read.
    const double t0 = T0 + 5000.0;
    ASSERT_EQ(sim.Lit_Rack(1, r.get(), t0), 0);
    r->Voie[1].Type = 60;
    const double cas[][2] = {{0, 2.0}, {120, 2.0}, {180, 2.01}, {720, 2.1}};
    for (const auto& c : cas) {
        ASSERT_EQ(sim.Lit_Rack(1, r.get(), t0 + c[0]), 0);
        EXPECT_NEAR(r->Valeur_Brute[0], c[1], 1e-9) << c[0];
        EXPECT_NEAR(r->Valeur_Brute[1], 3.0, 1e-9) << c[0];  // B has no drift
    }
    std::string faute;
    Installation x;
    EXPECT_FALSE(Analyse_Description(
        "[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=0\n[RACK 1]\n[VOIE 1.1]\nType=60\nRampe_A=5\n",
        "f", x, faute));
    EXPECT_NE(faute.find("Rampe_A"), std::string::npos) << faute;
}

TEST_F(SimulateurDemo, RacksFermes) {
    sim.Ferme();
    auto r = std::make_unique<RackRecord>();
    EXPECT_EQ(sim.Lit_Rack(1, r.get(), T0), ERREUR_RACK_SANS_REPONSE);
    EXPECT_EQ(r->Erreur, ERREUR_RACK_SANS_REPONSE);
}

// --- Rules ---------------------------------------------------------------------
TEST(Regles, ClasseIntervalle) {
    struct Cas {
        double x, bas, haut, centre, marge;
        int classe;
    };
    const Cas cas[] = {
        {5.0, 0, 10, 5, 0.5, CLASSE_CENTREE},  {5.5, 0, 10, 5, 0.5, CLASSE_CENTREE},
        {6.0, 0, 10, 5, 0.5, CLASSE_NORMALE},  {0.2, 0, 10, 5, 0.5, CLASSE_LIMITE},
        {0.0, 0, 10, 5, 0.5, CLASSE_LIMITE},   {9.9, 0, 10, 5, 0.5, CLASSE_LIMITE},
        {-0.1, 0, 10, 5, 0.5, CLASSE_SATUREE}, {10.1, 0, 10, 5, 0.5, CLASSE_SATUREE},
        {NAN, 0, 10, 5, 0.5, CLASSE_SATUREE},  {-9.5, -10, 10, 0, 1, CLASSE_LIMITE},
        {0.8, -10, 10, 0, 1, CLASSE_CENTREE},  {3.0, -10, 10, 0, 1, CLASSE_NORMALE},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Classe_Intervalle(c.x, c.bas, c.haut, c.centre, c.marge), c.classe) << c.x;
    }
    EXPECT_EQ(Couleur_Classe(CLASSE_SATUREE), 0);
    EXPECT_EQ(Couleur_Classe(CLASSE_CENTREE), 1);
    EXPECT_EQ(Couleur_Classe(CLASSE_NORMALE), 2);
    EXPECT_EQ(Couleur_Classe(CLASSE_LIMITE), 3);
}

TEST(Regles, PolynomeWPS) {
    const double t[6] = {-10, 2, 0.5, 0.1, -0.2, 0.3};
    const double A = 4.0, B = 6.0;
    EXPECT_DOUBLE_EQ(Polynome_WPS(A, B, 6, t),
                     -10 + 2 * A + 0.5 * B + 0.1 * A * A - 0.2 * A * B + 0.3 * B * B);
    EXPECT_DOUBLE_EQ(Polynome_WPS(A, B, 2, t), -10 + 2 * A);
    EXPECT_DOUBLE_EQ(Polynome_WPS(A, B, 0, t), 0.0);
    double grand[40] = {};
    grand[35] = 1.0;  // B^7, the last term of degree 7
    EXPECT_DOUBLE_EQ(Polynome_WPS(1.0, 2.0, 40, grand), 128.0);
}

}  // namespace

namespace {

// A fault scheduled in the description comes after its delay from the first
// read and goes after its duration: the demonstration's alarm on demand.
TEST(SimulateurDefautProgramme, DeclenchementPuisRetour) {
    const std::string texte =
        "[INSTALLATION]\nNb_Racks=2\nNb_Reseaux=0\n"
        "[RACK 1]\nNb_Voies_A=1\nNb_Voies_B=0\nNb_Modules=0\n"
        "[RACK 2]\nNb_Voies_A=1\nNb_Voies_B=0\nNb_Modules=0\nDefaut=declenche\nDefaut_Apres=60\nDefaut_Duree=30\n"
        "[VOIE 1.1]\nType=1\n[VOIE 2.1]\nType=1\n";
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(texte, "alarme", inst, erreur)) << erreur;
    EXPECT_EQ(inst.racks[2].defaut_apres, 60);
    EXPECT_EQ(inst.racks[2].defaut_duree, 30);
    Simulateur sim;
    sim.Charge(inst);
    auto r = std::make_unique<RackRecord>();
    struct Pas {
        double t;
        int etat;
    };
    for (const Pas& p : {Pas{0, ETAT_RACK_ACTIF}, Pas{59, ETAT_RACK_ACTIF}, Pas{61, ETAT_RACK_DECLENCHE},
                         Pas{89, ETAT_RACK_DECLENCHE}, Pas{91, ETAT_RACK_ACTIF}, Pas{500, ETAT_RACK_ACTIF}}) {
        ASSERT_EQ(sim.Lit_Rack(1, r.get(), T0 + p.t), 0);
        EXPECT_EQ(r->Etat_Rack, ETAT_RACK_ACTIF);
        ASSERT_EQ(sim.Lit_Rack(2, r.get(), T0 + p.t), 0) << p.t;
        EXPECT_EQ(r->Etat_Rack, p.etat) << p.t;
    }
}

TEST(SimulateurDefautProgramme, ErreurSansFin) {
    const std::string texte =
        "[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=0\n"
        "[RACK 1]\nNb_Voies_A=1\nNb_Voies_B=0\nNb_Modules=0\nDefaut=erreur 1001\nDefaut_Apres=10\n"
        "[VOIE 1.1]\nType=1\n";
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(texte, "alarme", inst, erreur)) << erreur;
    Simulateur sim;
    sim.Charge(inst);
    auto r = std::make_unique<RackRecord>();
    EXPECT_EQ(sim.Lit_Rack(1, r.get(), T0), 0);
    EXPECT_EQ(sim.Lit_Rack(1, r.get(), T0 + 11), ERREUR_RACK_SANS_REPONSE);
    EXPECT_EQ(sim.Lit_Rack(1, r.get(), T0 + 5000), ERREUR_RACK_SANS_REPONSE);
}

// One rack: VR1 selector on channel 2, pressure on channel 3; valves of
// network 1: fill (group 3), drain (group 4), pump (group 5); the drain valve
// can stick.
const char* const CIRCUIT = R"(
[INSTALLATION]
Nb_Racks=1
Nb_Reseaux=1
Delai_Vannes_ms=1000
[RACK 1]
Sortie=0xA5
[VOIE 1.2]
Type=12
Selecteur=1, 1, 2
[VOIE 1.3]
Type=11
Signal_A=3, 0, 0, 0
Pression=1, 0.5, 1
[MODULE 1.1]
[MODULE 1.2]
[MODULE 1.3]
[RESEAU 1]
[GROUPE 1.3]
Vannes=1:1:15
[GROUPE 1.4]
Vannes=1:2:16
[GROUPE 1.5]
Vannes=1:3:41
)";

class Circuit : public ::testing::Test {
protected:
    void SetUp() override {
        Installation inst;
        std::string erreur;
        ASSERT_TRUE(Analyse_Description(CIRCUIT, "circuit", inst, erreur)) << erreur;
        sim.Charge(inst);
        ASSERT_EQ(sim.Lit_Rack(1, &r, T0), 0);
    }
    void Sortie(uint32_t mot, double t) {
        r.Sortie_Courante = static_cast<int32_t>(mot);
        r.Commande = COMMANDE_SORTIES;
        ASSERT_EQ(sim.Ecrit_Rack(1, &r, t), 0);
    }
    double Lit(double t, int element) {
        sim.Lit_Rack(1, &r, t);
        return r.Valeur_Brute[element];
    }
    Simulateur sim;
    RackRecord r{};
};

TEST_F(Circuit, SelecteurSuitRemplissageEtVidange) {
    // Fill and drain valves open, pump stopped: the level stays (position 6).
    EXPECT_DOUBLE_EQ(Lit(T0 + 10, 2), 5.495);
    // Fill: group 3 closed; one position every 2 s once the valve is there.
    ASSERT_NO_FATAL_FAILURE(Sortie(0xA6, T0 + 10));
    EXPECT_DOUBLE_EQ(Lit(T0 + 15, 2), 5.854);   // 4 s of fill: two positions up
    EXPECT_DOUBLE_EQ(Lit(T0 + 60, 2), 6.160);   // full: position 2, and stays
    // Drain: group 3 open, group 4 closed; the level goes down to empty.
    ASSERT_NO_FATAL_FAILURE(Sortie(0xA9, T0 + 60));
    EXPECT_DOUBLE_EQ(Lit(T0 + 200, 2), 2.100);  // position 14
}

TEST_F(Circuit, PressionSuitPompeEtVidange) {
    EXPECT_DOUBLE_EQ(Lit(T0, 4), 3.0);
    // Drain open: 1 V/s down to the floor.
    EXPECT_NEAR(Lit(T0 + 2, 4), 1.0, 1e-9);
    EXPECT_NEAR(Lit(T0 + 10, 4), 0.2, 1e-9);
    // Pump on (01 on module 3), drain closed: 0.5 V/s up.
    ASSERT_NO_FATAL_FAILURE(Sortie(0x99, T0 + 10));
    EXPECT_NEAR(Lit(T0 + 11, 4), 0.2, 1e-9);  // valves travelling
    EXPECT_NEAR(Lit(T0 + 15, 4), 2.2, 1e-9);
}

TEST_F(Circuit, DeuxEcrituresSansLectureGardentLeMot) {
    // A valve group commanded twice in a row (end of a timed drain, then its
    // stop): the second write must not fall back to the word last read.
    ASSERT_NO_FATAL_FAILURE(Sortie(0xA9, T0));
    ASSERT_NO_FATAL_FAILURE(Sortie(0xA9, T0 + 1));
    EtatSimule etat{};
    ASSERT_TRUE(sim.Etat(1, etat, T0 + 1));
    EXPECT_EQ(etat.sortie, 0xA9);
}

TEST_F(Circuit, VanneBloqueeALaDemande) {
    ASSERT_EQ(sim.Injecte(1, 4, 2), 0);  // drain valve sticks (open)
    ASSERT_NO_FATAL_FAILURE(Sortie(0xA9, T0));
    int total = 0, nombre = 0;
    sim.Lit_Vanne(1, 4, &total, &nombre, T0 + 5);
    EXPECT_EQ(total, 12);                // still open
    sim.Lit_Vanne(1, 3, &total, &nombre, T0 + 5);
    EXPECT_EQ(total, 12);                // the fill valve followed
    ASSERT_EQ(sim.Injecte(1, 4, -2), 0);
    sim.Lit_Vanne(1, 4, &total, &nombre, T0 + 5);
    EXPECT_EQ(total, 9);                 // freed: where its output drives it
    EXPECT_EQ(sim.Injecte(1, 4, 12), -1);
}

// With a return rate the pressure goes back to its rest level once the pump
// stops, so a circulation cycle can run again and again; every change of the
// output word is kept in order.
TEST(CircuitRetour, PressionRevientAuReposEtJournalDesSorties) {
    std::string texte = CIRCUIT;
    const std::string cle = "Pression=1, 0.5, 1";
    texte.replace(texte.find(cle), cle.size(), "Pression=1, 0.5, 1, 0.25");
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(texte, "retour", inst, erreur)) << erreur;
    Simulateur sim;
    sim.Charge(inst);
    RackRecord r{};
    ASSERT_EQ(sim.Lit_Rack(1, &r, T0), 0);
    auto sortie = [&](uint32_t mot, double t) {
        r.Sortie_Courante = static_cast<int32_t>(mot);
        r.Commande = COMMANDE_SORTIES;
        ASSERT_EQ(sim.Ecrit_Rack(1, &r, t), 0);
    };
    auto lit = [&](double t) {
        sim.Lit_Rack(1, &r, t);
        return r.Valeur_Brute[4];
    };
    // Drain closed, pump stopped: at rest (3 V), it stays.
    sortie(0xA9, T0);
    EXPECT_NEAR(lit(T0 + 5), 3.0, 1e-9);
    // Pump on 4 s (after its 1 s travel): +2 V; once it leaves its open
    // switch the pressure goes back at 0.25 V/s, down to its rest level.
    sortie(0x99, T0 + 5);
    EXPECT_NEAR(lit(T0 + 10), 5.0, 1e-9);
    sortie(0xA9, T0 + 10);
    EXPECT_NEAR(lit(T0 + 14), 4.0, 1e-9);
    EXPECT_NEAR(lit(T0 + 30), 3.0, 1e-9);  // home, no overshoot
    sortie(0xA9, T0 + 31);                 // the same word again: not a change
    const std::vector<uint32_t>* j = sim.Journal_Sorties(1);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(*j, (std::vector<uint32_t>{0xA9, 0x99, 0xA9}));
    EXPECT_EQ(sim.Journal_Sorties(2), nullptr);
}

}  // namespace
