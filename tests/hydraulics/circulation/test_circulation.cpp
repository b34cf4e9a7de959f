// The circulation cycle from scripted inputs: a circuit whose valve groups take
// a travel time (or stick), a pressure and a recording flag set per tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/param.h"
#include "hydraulics/circulation.h"

using namespace circulation;

namespace {

constexpr int EN_MOUVEMENT = 999;  // a code the cycle recognises as neither state

struct Groupe {
    int ferme, ouvert;
    bool est_ouvert = false;
    int reste = 0;  // ticks of travel left
    bool bloque = false;
};

// Groups 1, 3, 4, 5 of network 1, all closed; group 2 absent.
class Circuit : public Vannes_Circuit {
  public:
    std::map<int, Groupe> g = {{1, {V1_FERME, V1_OUVERT}},
                               {3, {V3_FERME, V3_OUVERT}},
                               {4, {V4_FERME, V4_OUVERT}},
                               {5, {V5_ARRET, V5_MARCHE}}};
    int course = 2;                            // travel of a valve, ticks
    std::vector<std::pair<int, bool>> ecrits;  // commands written to the racks

    void Commander(int groupe, bool ouvrir, bool ecrire) override {
        if (!ecrire) return;
        ecrits.push_back({groupe, ouvrir});
        Groupe& v = g.at(groupe);
        if (v.bloque || (v.est_ouvert == ouvrir && v.reste == 0)) return;
        if (v.est_ouvert != ouvrir) {
            v.est_ouvert = ouvrir;
            v.reste = course;
        }
    }
    Lecture Lire(int groupe) override {
        auto it = g.find(groupe);
        if (it == g.end()) return {0, 0};
        const Groupe& v = it->second;
        if (v.reste > 0) return {EN_MOUVEMENT, 4};
        return {v.est_ouvert ? v.ouvert : v.ferme, 4};
    }
    void Avancer() {
        for (auto& [n, v] : g)
            if (v.reste > 0) --v.reste;
    }
};

Reglages Courts() {
    Reglages r;
    r.duree_circulation_s = 2;
    r.duree_arret_pompe_s = 1;
    r.duree_stabilisation_s = 1;
    r.duree_mesure_s = 1.5;
    r.pression_mini = 1.0;
    r.pression_maxi = 3.0;
    r.delai_vanne_bloquee_s = 60;
    return r;
}

struct Banc {
    Circuit circuit;
    Sequence seq;
    Entrees e;
    std::vector<Evenement> journal;
    int ticks = 0;

    explicit Banc(Reglages r = Courts()) : seq(circuit, r) {
        e.pression = 2.0;
        e.bibliotheque_ouverte = true;
    }
    std::vector<Evenement> Tick() {
        circuit.Avancer();
        auto ev = seq.Tick(e);
        ++ticks;
        journal.insert(journal.end(), ev.begin(), ev.end());
        return ev;
    }
    // Ticks until an event matches; false after `max` ticks.
    template <class F>
    bool Jusqua(F f, int max = 400) {
        for (int i = 0; i < max; ++i)
            for (const auto& ev : Tick())
                if (f(ev)) return true;
        return false;
    }
    bool Jusqua_Annonce(int k, int max = 400) {
        return Jusqua(
            [k](const Evenement& ev) {
                return ev.type == Type_Evenement::Annonce && ev.etape == k;
            },
            max);
    }
    std::vector<int> Annonces() const {
        std::vector<int> r;
        for (const auto& ev : journal)
            if (ev.type == Type_Evenement::Annonce) r.push_back(ev.etape);
        return r;
    }
    int Compter(Type_Evenement t) const {
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [t](const Evenement& ev) { return ev.type == t; }));
    }
    // Commands in order, repeats of the same command collapsed.
    std::vector<std::pair<int, bool>> Commandes() const {
        std::vector<std::pair<int, bool>> r;
        for (const auto& c : circuit.ecrits)
            if (r.empty() || r.back() != c) r.push_back(c);
        return r;
    }
};

using C = std::vector<std::pair<int, bool>>;
constexpr bool O = true, F = false;

}  // namespace

TEST(Circulation, DepartAutomatiqueAuSeiziemeTickPuisCycleComplet) {
    Banc b;
    for (int i = 1; i <= 15; ++i) {
        b.Tick();
        EXPECT_EQ(b.Compter(Type_Evenement::Depart), 0) << i;
    }
    b.Tick();
    EXPECT_EQ(b.Compter(Type_Evenement::Depart), 1);
    EXPECT_EQ(b.seq.Etape_Armee(), 0);

    // One whole cycle, up to step 14 arming step 0 again.
    ASSERT_TRUE(b.Jusqua(
        [](const Evenement& ev) { return ev.type == Type_Evenement::Fin && ev.etape == 14; }));
    EXPECT_EQ(b.seq.Etape_Armee(), 0);
    std::vector<int> attendu;
    for (int k = 0; k < NB_ETAPES; ++k) attendu.push_back(k);
    EXPECT_EQ(b.Annonces(), attendu);
    EXPECT_EQ(b.Commandes(), (C{{3, O}, {5, O}, {5, F}, {3, F}, {1, O}, {1, F}}));
    EXPECT_EQ(b.Compter(Type_Evenement::Demarrer_Enregistrement), 1);
    EXPECT_EQ(b.Compter(Type_Evenement::Arreter_Enregistrement), 0);
    EXPECT_EQ(b.Compter(Type_Evenement::Vanne_Bloquee), 0);
    EXPECT_EQ(b.seq.Commande_Vannes(), (std::array<int, 4>{0, 0, 0, 0}));

    // The next cycle begins with step 0 on its own.
    ASSERT_TRUE(b.Jusqua_Annonce(3));
}

// The start's one-second wait is two ticks of the cycle in which nothing of
// it runs (no group read, no valve, no pressure watch): step 0 acts on the
// fourth tick after the start, two seconds on, as when the window slept that
// second; a start from the synoptic waits the same.
TEST(Circulation, LAttenteDuDepartEstDeDeuxTicks) {
    for (const bool automatique : {true, false}) {
        SCOPED_TRACE(automatique ? "automatic start" : "synoptic's start");
        Banc b;
        if (automatique) {
            for (int i = 0; i < 16; ++i) b.Tick();
        } else {
            b.Tick();
            b.seq.Demarrer();
        }
        EXPECT_EQ(b.seq.Etape_Armee(), 0);
        b.journal.clear();
        b.circuit.ecrits.clear();
        b.e.pression = 5;  // out of its band: a pressure watch would react
        b.Tick();
        b.Tick();
        EXPECT_TRUE(b.journal.empty());
        EXPECT_TRUE(b.circuit.ecrits.empty());
        b.e.pression = 2;
        b.Tick();
        EXPECT_TRUE(b.Annonces().empty());
        b.Tick();
        EXPECT_EQ(b.Annonces(), std::vector<int>{0});
    }
}

TEST(Circulation, EtapeCompteeDureNPlusUnTicks) {
    Banc b;
    ASSERT_TRUE(b.Jusqua_Annonce(3));
    const int debut = b.ticks;
    ASSERT_TRUE(b.Jusqua(
        [](const Evenement& ev) { return ev.type == Type_Evenement::Fin && ev.etape == 3; }));
    EXPECT_EQ(b.ticks - debut, static_cast<int>(Duree_Ticks(2)));  // N ticks after the first
}

TEST(Circulation, ArretDemandeAvantLeDepartAutomatiqueLeSurvit) {
    Banc b;
    for (int i = 0; i < 5; ++i) b.Tick();
    b.seq.Demander_Arret();
    for (int i = 0; i < 200; ++i) b.Tick();
    EXPECT_TRUE(b.seq.Arret_Circulation());
    EXPECT_EQ(b.seq.Etape_Armee(), -1);
    EXPECT_EQ(b.Annonces(), (std::vector<int>{0, 1, 6}));
    EXPECT_EQ(b.Commandes(), (C{{3, O}, {3, F}}));
    EXPECT_EQ(b.Compter(Type_Evenement::Demarrer_Enregistrement), 0);
}

TEST(Circulation, DepartPendantLaDescenteRepartDeZero) {
    Banc b;
    ASSERT_TRUE(b.Jusqua_Annonce(11));
    b.e.enregistrement_actif = true;
    b.seq.Demander_Arret();
    b.Tick();  // step 11 ends on the request and stops the recording
    EXPECT_EQ(b.Compter(Type_Evenement::Arreter_Enregistrement), 1);
    EXPECT_EQ(b.seq.Etape_Armee(), 12);
    b.e.enregistrement_actif = false;

    // The synoptic's start button while the cycle winds down.
    b.seq.Autoriser_Depart();
    b.seq.Demarrer();
    EXPECT_EQ(b.seq.Etape_Armee(), 0);
    for (int k = 1; k < NB_ETAPES; ++k) EXPECT_EQ(b.seq.Etat_Etape(k), 1) << k;
    b.journal.clear();
    b.circuit.ecrits.clear();

    ASSERT_TRUE(b.Jusqua(
        [](const Evenement& ev) { return ev.type == Type_Evenement::Fin && ev.etape == 14; }));
    // One chain only: step 0 closes the sensor valves, then a whole cycle.
    std::vector<int> attendu;
    for (int k = 0; k < NB_ETAPES; ++k) attendu.push_back(k);
    EXPECT_EQ(b.Annonces(), attendu);
    const C cmd = b.Commandes();
    ASSERT_FALSE(cmd.empty());
    EXPECT_EQ(cmd.back(), (std::pair<int, bool>{1, F}));
    EXPECT_EQ(std::count(cmd.begin(), cmd.end(), std::pair<int, bool>{3, O}), 1);
}

TEST(Circulation, PressionExactementAuMaximum) {
    Banc b;
    ASSERT_TRUE(b.Jusqua_Annonce(6));
    b.e.pression = 3.0;  // exactly Pmax
    ASSERT_TRUE(b.Jusqua_Annonce(7));
    for (int i = 0; i < 40; ++i) b.Tick();
    EXPECT_EQ(b.seq.Etape_Armee(), 7);  // step 7 waits
    EXPECT_EQ(b.seq.Pression(), Etat_Pression::Normale);
    EXPECT_FALSE(b.seq.Arret_Circulation());
    EXPECT_EQ(b.Compter(Type_Evenement::Defaut_Pression), 0);

    // Just above: one fault reaction, the stop request renewed every second.
    b.e.pression = 3.01;
    b.e.enregistrement_actif = false;
    for (int i = 0; i < 10; ++i) b.Tick();
    EXPECT_EQ(b.Compter(Type_Evenement::Defaut_Pression), 1);
    EXPECT_EQ(b.Compter(Type_Evenement::Arreter_Enregistrement), 0);
    EXPECT_EQ(b.seq.Pression(), Etat_Pression::Haute);
    EXPECT_TRUE(b.seq.Arret_Circulation());
    EXPECT_EQ(b.seq.Etape_Armee(), -1);
    b.seq.Autoriser_Depart();
    b.Tick();
    b.Tick();
    EXPECT_TRUE(b.seq.Arret_Circulation());
    EXPECT_EQ(b.circuit.g.at(4).est_ouvert, true);
    EXPECT_EQ(b.circuit.g.at(5).est_ouvert, false);
}

TEST(Circulation, PressionAuMinimumEstDansLaBande) {
    Banc b;
    b.e.pression = 1.0;
    ASSERT_TRUE(b.Jusqua_Annonce(3));
    EXPECT_EQ(b.seq.Pression(), Etat_Pression::Normale);
    b.e.pression = 0.99;
    ASSERT_TRUE(b.Jusqua(
        [](const Evenement& ev) { return ev.type == Type_Evenement::Defaut_Pression; }, 4));
    EXPECT_EQ(b.seq.Pression(), Etat_Pression::Basse);
}

TEST(Circulation, DureeSousUneDemiSeconde) {
    EXPECT_EQ(Duree_Ticks(0.4), 0u);
    EXPECT_EQ(Duree_Ticks(0.5), 1u);
    EXPECT_EQ(Duree_Ticks(2.75), 5u);
    EXPECT_EQ(Duree_Ticks(-3), 0u);

    Reglages r = Courts();
    r.duree_circulation_s = 0.4;
    r.duree_stabilisation_s = 0.4;
    Banc b(r);
    ASSERT_TRUE(b.Jusqua_Annonce(3));
    // N = 0: the step ends on its first tick.
    auto fin3 = std::find_if(b.journal.begin(), b.journal.end(), [](const Evenement& ev) {
        return ev.type == Type_Evenement::Fin && ev.etape == 3;
    });
    EXPECT_NE(fin3, b.journal.end());

    // Step 10 with N = 0 and a stop request completes once, no recording.
    while (b.seq.Etape_Armee() != 10) ASSERT_LT((b.Tick(), b.ticks), 400);
    b.seq.Demander_Arret();
    const auto ev = b.Tick();
    EXPECT_EQ(std::count_if(ev.begin(), ev.end(),
                            [](const Evenement& x) {
                                return x.type == Type_Evenement::Fin && x.etape == 10;
                            }),
              1);
    EXPECT_EQ(b.Compter(Type_Evenement::Demarrer_Enregistrement), 0);
    EXPECT_EQ(b.seq.Etape_Armee(), 11);
}

TEST(Circulation, VanneBloqueeSignaleeApresLeDelai) {
    Banc b;
    b.circuit.g.at(5).bloque = true;  // the pump never starts
    ASSERT_TRUE(b.Jusqua_Annonce(2));
    const int debut = b.ticks;
    ASSERT_TRUE(b.Jusqua(
        [](const Evenement& ev) { return ev.type == Type_Evenement::Vanne_Bloquee; }, 400));
    const int duree = b.ticks - debut;
    EXPECT_GE(duree, 118);
    EXPECT_LE(duree, 122);
    const auto& ev = *std::find_if(b.journal.begin(), b.journal.end(), [](const Evenement& x) {
        return x.type == Type_Evenement::Vanne_Bloquee;
    });
    EXPECT_EQ(ev.etape, 2);
    EXPECT_EQ(ev.groupe, 5);
    // Reported once; the step goes on repeating its command.
    const size_t ecrits = b.circuit.ecrits.size();
    for (int i = 0; i < 200; ++i) b.Tick();
    EXPECT_EQ(b.Compter(Type_Evenement::Vanne_Bloquee), 1);
    EXPECT_GT(b.circuit.ecrits.size(), ecrits + 50);
    EXPECT_EQ(b.seq.Etape_Armee(), 2);
}

TEST(Circulation, EnregistrementSeulementDansLeBonEtat) {
    struct Cas {
        bool actif_fin_10;
        int demarrages;
    };
    for (const Cas c : {Cas{false, 1}, Cas{true, 0}}) {
        Banc b;
        ASSERT_TRUE(b.Jusqua_Annonce(10));
        b.e.enregistrement_actif = c.actif_fin_10;
        ASSERT_TRUE(b.Jusqua_Annonce(11));
        EXPECT_EQ(b.Compter(Type_Evenement::Demarrer_Enregistrement), c.demarrages);
    }
    // Stop in step 11 and pressure fault: a stop only while one runs.
    for (const bool actif : {false, true}) {
        Banc b;
        ASSERT_TRUE(b.Jusqua_Annonce(11));
        b.e.enregistrement_actif = actif;
        b.seq.Demander_Arret();
        b.Tick();
        EXPECT_EQ(b.Compter(Type_Evenement::Arreter_Enregistrement), actif ? 1 : 0);
        b.e.pression = 5;
        b.Tick();
        b.Tick();
        EXPECT_EQ(b.Compter(Type_Evenement::Defaut_Pression), 1);
        EXPECT_EQ(b.Compter(Type_Evenement::Arreter_Enregistrement), actif ? 2 : 0);
    }
}

TEST(Circulation, DureesDesReglagesEtValeursInutilisables) {
    ParamBlock p{};
    p.Circulant_temperature_circul_eau = 60;
    p.Circulant_temperature_at_pp = 10;
    p.Circulant_stabilisation_vo = 30;
    p.Periode_Sauvegarde_Temporaire = 120;
    const Reglages r = Reglages_Depuis(p);
    EXPECT_EQ(r.duree_circulation_s, 60);
    EXPECT_EQ(r.duree_arret_pompe_s, 10);
    EXPECT_EQ(r.duree_stabilisation_s, 30);
    EXPECT_EQ(r.duree_mesure_s, 120);
    // The settings reading bounds these keys; a value that still cannot be a
    // wait counts no tick rather than wrapping the tick counter.
    for (double d : {-1.0, -0.5, 1e12, std::nan(""), HUGE_VAL}) EXPECT_EQ(Duree_Ticks(d), 0u) << d;
}

TEST(Circulation, BibliothequeFermeeRienNeBougeSaufLeDepart) {
    Banc b;
    b.e.bibliotheque_ouverte = false;
    b.e.pression = 10;  // out of band, yet not watched without the library
    for (int i = 0; i < 60; ++i) b.Tick();
    EXPECT_EQ(b.Compter(Type_Evenement::Depart), 1);
    EXPECT_EQ(b.Compter(Type_Evenement::Defaut_Pression), 0);
    EXPECT_TRUE(b.Annonces().empty());
    EXPECT_TRUE(b.circuit.ecrits.empty());
    EXPECT_EQ(b.seq.Etat_Groupe(1), 0);

    // Once open, step 0 finds the valves closed and the cycle goes on.
    b.e.pression = 2;
    b.e.bibliotheque_ouverte = true;
    ASSERT_TRUE(b.Jusqua_Annonce(2));
    EXPECT_EQ(b.seq.Etat_Groupe(1), V1_FERME);
}

TEST(Circulation, EtapeZeroFermeToutAvantDeRepartir) {
    Banc b;
    b.circuit.g.at(1).est_ouvert = true;  // left open by an earlier run
    b.circuit.g.at(4).est_ouvert = true;
    ASSERT_TRUE(b.Jusqua_Annonce(1));
    EXPECT_EQ(b.Compter(Type_Evenement::Preparation_Pompe), 1);
    const C attendu = {{5, F}, {3, F}, {4, F}, {1, F}};
    EXPECT_EQ(C(b.circuit.ecrits.begin(), b.circuit.ecrits.begin() + 4), attendu);
    EXPECT_FALSE(b.circuit.g.at(1).est_ouvert);
    EXPECT_FALSE(b.circuit.g.at(4).est_ouvert);
}

// A pressure band that cannot judge a pressure (inverted, a limit that is
// not a number) neither starts the cycle nor opens the relief valve: the
// valves stay as they are and the cycle stands halted, not running.  A
// pressure not read yet is no fault either.
TEST(Circulation, BandeRefuseeNiDepartNiSoupape) {
    struct Cas {
        const char* nom;
        double mini, maxi, pression;
        bool depart;
    };
    const double nan = std::nan("");
    const Cas cas[] = {
        {"bande", 1.0, 3.0, 2.0, true},
        {"inversée", 3.0, 1.0, 2.0, false},
        {"vide", 2.0, 2.0, 2.0, false},
        {"maximum illisible", 1.0, nan, 2.0, false},
        {"minimum illisible", nan, 3.0, 2.0, false},
        {"pression pas encore lue", 1.0, 3.0, nan, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Reglages r = Courts();
        r.pression_mini = c.mini;
        r.pression_maxi = c.maxi;
        Banc b(r);
        b.e.pression = c.pression;
        for (int i = 0; i < 60; ++i) b.Tick();
        EXPECT_EQ(b.Compter(Type_Evenement::Depart), c.depart ? 1 : 0);
        EXPECT_EQ(b.Compter(Type_Evenement::Defaut_Pression), 0);
        EXPECT_EQ(std::count(b.circuit.ecrits.begin(), b.circuit.ecrits.end(), std::pair{4, true}),
                  0);
        EXPECT_EQ(b.seq.Circulation_En_Cours(), c.depart);
        if (!c.depart) {
            EXPECT_TRUE(b.circuit.ecrits.empty());
            EXPECT_EQ(b.seq.Etape_Armee(), -1);
            // The synoptic's start button is refused the same way.
            b.seq.Autoriser_Depart();
            EXPECT_TRUE(b.seq.Demarrer().empty());
            EXPECT_FALSE(b.seq.Circulation_En_Cours());
        }
    }
}
