// The database link's state on the window thread: what a record due becomes,
// when a link that is down is tried again, and what an outage tells, on a
// clock the test drives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recording/etat_lien_base.h"

namespace {

class Lien : public ::testing::Test {
protected:
    int64_t horloge = 1000;
    EtatLienBase lien{[this] { return horloge; }};

    std::string Quand() const { return "t" + std::to_string(horloge); }

    // The link connected for the recording, as the restore does.
    void Ouvert() {
        ASSERT_TRUE(lien.Demande_Connexion(true));
        ASSERT_TRUE(lien.Connexion_Faite(Quand()).vide());
        ASSERT_EQ(lien.Etat(), EtatLien::Ouvert);
    }

    // The attempts the schedule makes over `secondes`, each one failing.
    std::vector<int64_t> Essais_Echoues(int secondes) {
        std::vector<int64_t> essais;
        for (int s = 0; s < secondes; ++s) {
            ++horloge;
            if (lien.Essai_Du()) {
                essais.push_back(horloge);
                EXPECT_TRUE(lien.Connexion_Echouee(Quand()).vide()) << "told once";
            }
        }
        return essais;
    }
};

// A recording's connection that fails: the outage is told at once, tried
// again after 10 s then at doubling intervals up to every 5 minutes, and
// told ended, with the records missed, when the link is made again.
TEST_F(Lien, ALinkThatCannotBeMadeIsTriedOnItsScheduleAndToldOnceEachWay) {
    ASSERT_TRUE(lien.Demande_Connexion(true));
    EXPECT_FALSE(lien.Demande_Connexion(true)) << "one attempt at a time";
    const AnnonceLien debut = lien.Connexion_Echouee(Quand());
    ASSERT_TRUE(debut.debut);
    EXPECT_FALSE(debut.fin);
    EXPECT_EQ(debut.debut->cause, CauseCoupure::Connexion);
    EXPECT_EQ(debut.debut->debut, "t1000");
    EXPECT_EQ(lien.Etat(), EtatLien::Coupe);

    // Records meanwhile miss the database, and try nothing.
    for (int i = 0; i < 3; ++i) {
        const SortLigne s = lien.Ligne_Due(Quand());
        EXPECT_FALSE(s.envoyee);
        EXPECT_TRUE(s.annonce.vide());
    }
    const std::vector<int64_t> essais = Essais_Echoues(1300);
    const std::vector<int64_t> attendus = {1010, 1030, 1070, 1150, 1310, 1610, 1910, 2210};
    EXPECT_EQ(essais, attendus);

    horloge = 2510;
    ASSERT_TRUE(lien.Essai_Du());
    EXPECT_FALSE(lien.Essai_Du());
    const AnnonceLien fin = lien.Connexion_Faite(Quand());
    ASSERT_TRUE(fin.fin);
    EXPECT_FALSE(fin.debut);
    EXPECT_EQ(fin.fin->debut, "t1000");
    EXPECT_EQ(fin.fin->fin, "t2510");
    EXPECT_EQ(fin.fin->perdus, 3u);
    EXPECT_EQ(lien.Etat(), EtatLien::Ouvert);
    EXPECT_EQ(lien.En_Vol(), 0u);
}

// A connection asked once (the settings, a command) that fails is not
// wanted: nothing is told by the link (its caller says it) nor tried again.
TEST_F(Lien, AConnectionAskedOnceIsNotTriedAgain) {
    ASSERT_TRUE(lien.Demande_Connexion(false));
    EXPECT_TRUE(lien.Connexion_Echouee(Quand()).vide());
    EXPECT_EQ(lien.Etat(), EtatLien::Ferme);
    EXPECT_FALSE(lien.Voulu());
    EXPECT_TRUE(Essais_Echoues(1000).empty());
    const SortLigne s = lien.Ligne_Due(Quand());
    EXPECT_FALSE(s.envoyee);
    EXPECT_TRUE(s.annonce.vide());
    // Once made it is kept: lost later, it is tried again.
    ASSERT_TRUE(lien.Demande_Connexion(false));
    EXPECT_TRUE(lien.Connexion_Faite(Quand()).vide());
    EXPECT_TRUE(lien.Voulu());
}

// The connection lost under a row: told once, the rows handed over behind it
// and the records due meanwhile counted as missed, and the first row taken
// after the link is back ends it.
TEST_F(Lien, AConnectionLostUnderARowIsOneOutage) {
    Ouvert();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    EXPECT_TRUE(lien.Ligne_Prise(Quand()).vide());
    const AnnonceLien debut = lien.Ligne_Perdue(Quand());
    ASSERT_TRUE(debut.debut);
    EXPECT_EQ(debut.debut->cause, CauseCoupure::Perte);
    EXPECT_TRUE(lien.Ligne_Perdue(Quand()).vide());
    EXPECT_FALSE(lien.Ligne_Due(Quand()).envoyee);
    EXPECT_EQ(lien.En_Vol(), 0u);
    horloge += 10;
    ASSERT_TRUE(lien.Essai_Du());
    // A record due while the attempt runs waits for it.
    EXPECT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    EXPECT_TRUE(lien.Connexion_Faite(Quand()).fin);
    EXPECT_TRUE(lien.Ligne_Prise(Quand()).vide());
    EXPECT_EQ(lien.En_Vol(), 0u);
}

// The thread stops answering (a peer that accepted and says nothing): the
// rows it holds reach the bound, the next record misses the database and the
// outage starts; it ends when the thread answers again, whatever it answers.
TEST_F(Lien, RowsThatAreNotAnsweredAreBounded) {
    Ouvert();
    for (std::size_t i = 0; i < EtatLienBase::LIGNES_EN_ATTENTE; ++i)
        ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee) << i;
    const SortLigne s = lien.Ligne_Due(Quand());
    EXPECT_FALSE(s.envoyee);
    ASSERT_TRUE(s.annonce.debut);
    EXPECT_EQ(s.annonce.debut->cause, CauseCoupure::Silence);
    EXPECT_FALSE(lien.Ligne_Due(Quand()).envoyee);
    // No attempt while the thread still holds its rows.
    horloge += 3600;
    EXPECT_FALSE(lien.Essai_Du());
    EXPECT_FALSE(lien.Demande_Connexion(true));
    const AnnonceLien fin = lien.Ligne_Refusee(Quand());
    ASSERT_TRUE(fin.fin);
    EXPECT_EQ(fin.fin->perdus, 2u);
    EXPECT_EQ(lien.Etat(), EtatLien::Ouvert);
}

// The thread given up: what it held is lost, the outage starts (or goes on)
// and the schedule tries again on a new thread.
TEST_F(Lien, AThreadGivenUpLosesWhatItHeld) {
    Ouvert();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    const AnnonceLien a = lien.Abandon(Quand());
    ASSERT_TRUE(a.debut);
    EXPECT_EQ(a.debut->cause, CauseCoupure::Silence);
    EXPECT_EQ(a.debut->perdus, 3u);
    EXPECT_EQ(lien.En_Vol(), 0u);
    horloge += 10;
    ASSERT_TRUE(lien.Essai_Du());
    // Given up again during its attempt: the same outage, and an attempt
    // failed (the next one waits twice as long).
    EXPECT_TRUE(lien.Abandon(Quand()).vide());
    EXPECT_EQ(lien.Etat(), EtatLien::Coupe);
    horloge += 19;
    EXPECT_FALSE(lien.Essai_Du());
    horloge += 1;
    ASSERT_TRUE(lien.Essai_Du());
    const AnnonceLien fin = lien.Connexion_Faite(Quand());
    ASSERT_TRUE(fin.fin);
    EXPECT_EQ(fin.fin->perdus, 3u);
}

// Each attempt hangs and its thread is given up at its bound (15 s), none of
// them ever returning (a half-open path): the schedule's next attempt runs
// at its time all the same, the wait doubling from the give-up, until as
// many threads wait as may; the attempt due then runs as soon as one ends,
// and the outage, told once, ends with every record it missed.
TEST_F(Lien, AttemptsGoOnAtTheirTimeWhileThreadsGivenUpStillWait) {
    Ouvert();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    // The rows' thread stuck, given up.
    const AnnonceLien debut = lien.Abandon(Quand());
    ASSERT_TRUE(debut.debut);
    EXPECT_EQ(lien.Abandonnes(), 1);
    std::vector<int64_t> essais;
    int64_t abandon = -1;
    for (int s = 0; s < 20000; ++s) {
        ++horloge;
        // A record every 10 s: missed, or lost with the attempt it waited for.
        if (s % 10 == 0) {
            EXPECT_TRUE(lien.Ligne_Due(Quand()).annonce.vide());
        }
        if (horloge == abandon) {
            EXPECT_TRUE(lien.Abandon(Quand()).vide()) << "told once";
            abandon = -1;
        }
        if (lien.Essai_Du()) {
            essais.push_back(horloge);
            abandon = horloge + 15;
        }
    }
    // 10, 20, 40, 80, 160 s after the last failure, then every 300 s.
    std::vector<int64_t> attendus = {1010, 1045, 1100, 1195, 1370, 1685};
    while (attendus.size() < EtatLienBase::FILS_ABANDONNES_MAX - 1u) attendus.push_back(attendus.back() + 315);
    EXPECT_EQ(essais, attendus);
    EXPECT_EQ(lien.Abandonnes(), EtatLienBase::FILS_ABANDONNES_MAX);
    EXPECT_FALSE(lien.Nouveau_Fil_Possible());
    EXPECT_FALSE(lien.Essai_Du());
    // One ends: the attempt due runs now, and answers.
    lien.Regle_Abandonnes(EtatLienBase::FILS_ABANDONNES_MAX - 1);
    ASSERT_TRUE(lien.Essai_Du());
    const AnnonceLien fin = lien.Connexion_Faite(Quand());
    ASSERT_TRUE(fin.fin);
    EXPECT_EQ(fin.fin->perdus, 3u + 2000u);
}

// The program ends: the rows not answered count as missed and, with an
// outage going on, are told with it; nothing pending, nothing to tell; and
// nothing is tried after.
TEST_F(Lien, TheEndCountsWhatTheLinkHasNotAnswered) {
    Ouvert();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    EXPECT_TRUE(lien.Ligne_Prise(Quand()).vide());
    horloge += 5;
    const std::optional<CoupureBase> c = lien.Arret(Quand());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->debut, "t1005");
    EXPECT_EQ(c->perdus, 2u);
    EXPECT_EQ(lien.Etat(), EtatLien::Ferme);
    EXPECT_EQ(lien.En_Vol(), 0u);
    EXPECT_TRUE(lien.Ligne_Perdue(Quand()).vide()) << "a late answer tells nothing";
    EXPECT_TRUE(Essais_Echoues(1000).empty());

    // Down since t2005, three records missed, an attempt running.
    ASSERT_TRUE(lien.Demande_Connexion(true));
    ASSERT_TRUE(lien.Connexion_Echouee(Quand()).debut);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lien.Ligne_Due(Quand()).envoyee);
    horloge += 10;
    ASSERT_TRUE(lien.Essai_Du());
    const std::optional<CoupureBase> d = lien.Arret(Quand());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->debut, "t2005");
    EXPECT_EQ(d->perdus, 3u);

    Ouvert();
    EXPECT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    EXPECT_TRUE(lien.Ligne_Prise(Quand()).vide());
    EXPECT_FALSE(lien.Arret(Quand()));
}

// A disconnection: nothing more is tried, an outage ends untold, and the
// answers of what the thread still held change nothing.
TEST_F(Lien, ADisconnectionEndsEverything) {
    ASSERT_TRUE(lien.Demande_Connexion(true));
    EXPECT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    lien.Ferme();
    EXPECT_TRUE(lien.Connexion_Faite(Quand()).vide());
    EXPECT_TRUE(lien.Ligne_Perdue(Quand()).vide());
    EXPECT_EQ(lien.Etat(), EtatLien::Ferme);
    EXPECT_EQ(lien.En_Vol(), 0u);
    EXPECT_TRUE(Essais_Echoues(1000).empty());

    ASSERT_TRUE(lien.Demande_Connexion(true));
    ASSERT_TRUE(lien.Connexion_Echouee(Quand()).debut);
    lien.Ferme();
    EXPECT_FALSE(lien.Coupure_En_Cours());
    EXPECT_TRUE(Essais_Echoues(1000).empty());
}

// An explicit connection (a recording started by hand) while the link is
// down tries at once, and its failure is the same outage, the wait before
// the next attempt doubled.
TEST_F(Lien, AnExplicitConnectionWhileDownTriesAtOnce) {
    ASSERT_TRUE(lien.Demande_Connexion(true));
    ASSERT_TRUE(lien.Connexion_Echouee(Quand()).debut);
    horloge += 3;
    ASSERT_TRUE(lien.Demande_Connexion(false));
    EXPECT_TRUE(lien.Connexion_Echouee(Quand()).vide());
    EXPECT_EQ(lien.Prochain_Essai(), horloge + 20);
    EXPECT_TRUE(lien.Voulu());
}

// The schedule's bounds are the link's settings.
TEST_F(Lien, TheScheduleFollowsTheBounds) {
    DelaisLienBase d;
    d.premier_essai = 2;
    d.dernier_essai = 5;
    lien.Regle_Delais(d);
    ASSERT_TRUE(lien.Demande_Connexion(true));
    ASSERT_TRUE(lien.Connexion_Echouee(Quand()).debut);
    const std::vector<int64_t> attendus = {1002, 1006, 1011, 1016};
    EXPECT_EQ(Essais_Echoues(19), attendus);
}

}  // namespace
