// The database link's state on the window thread: what a record due becomes,
// when a link that is down is tried again, and what an outage tells, on a
// clock the test drives.
#include <gtest/gtest.h>

#include <algorithm>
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
// and the schedule tries again on a new thread.  The outage started when
// the first row it held was due.
TEST_F(Lien, AThreadGivenUpLosesWhatItHeld) {
    Ouvert();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee);
        horloge += 5;
    }
    const AnnonceLien a = lien.Abandon(Quand(), 1);
    ASSERT_TRUE(a.debut);
    EXPECT_EQ(a.debut->cause, CauseCoupure::Silence);
    EXPECT_EQ(a.debut->debut, "t1000");
    EXPECT_EQ(a.debut->perdus, 3u);
    EXPECT_EQ(lien.En_Vol(), 0u);
    horloge += 10;
    ASSERT_TRUE(lien.Essai_Du());
    // Given up again during its attempt: the same outage, and an attempt
    // failed (the next one waits twice as long).
    EXPECT_TRUE(lien.Abandon(Quand(), 2).vide());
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
// them ever returning (a half-open path, a peer whose system keeps its
// connections up while it says nothing): the schedule's next attempt runs at
// its time all the same, the wait doubling from the give-up, until as many
// threads wait as may; past that cap the oldest, waiting for hours, is let go
// for each attempt (told once), so the attempts go on at the longest
// interval.  Three hours of silence, then the peer answers: an attempt
// within the longest interval makes the link, and the outage, told once,
// ends with every record it missed.
TEST_F(Lien, AttemptsGoOnAtTheirTimeWhileThreadsGivenUpStillWait) {
    Ouvert();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    // The rows' thread stuck, given up.
    uint64_t fils = 0;
    const AnnonceLien debut = lien.Abandon(Quand(), ++fils);
    ASSERT_TRUE(debut.debut);
    EXPECT_EQ(lien.Abandonnes(), 1);
    std::vector<int64_t> essais;
    std::vector<uint64_t> en_vie = {fils};
    int64_t abandon = -1;
    int laches = 0;
    int plus = 0;
    const int64_t fin_silence = 1000 + 3 * 3600;
    unsigned long perdus = 3;
    std::optional<CoupureBase> retour;
    for (int s = 0; s < 4 * 3600 && !retour; ++s) {
        ++horloge;
        // A record every 10 s: missed, or lost with the attempt it waited for.
        if (s % 10 == 0) {
            EXPECT_TRUE(lien.Ligne_Due(Quand()).annonce.vide());
            ++perdus;
        }
        if (horloge == abandon) {
            EXPECT_TRUE(lien.Abandon(Quand(), ++fils).vide()) << "told once";
            en_vie.push_back(fils);
            abandon = -1;
        }
        // None of them ever ends.
        lien.Regle_Abandonnes(en_vie);
        plus = std::max(plus, lien.Abandonnes());
        if (lien.Essai_Du()) {
            essais.push_back(horloge);
            if (const std::optional<FilLache> l = lien.Fil_Lache_A_Dire()) {
                ++laches;
                EXPECT_EQ(l->en_attente, EtatLienBase::FILS_ABANDONNES_MAX);
                EXPECT_EQ(l->depuis, "t1000");
            }
            if (horloge >= fin_silence) {
                retour = lien.Connexion_Faite(Quand()).fin;
            } else {
                abandon = horloge + 15;
            }
        }
    }
    // 10, 20, 40, 80, 160 s after the last failure, then every 300 s, on
    // past the cap.
    std::vector<int64_t> attendus = {1010, 1045, 1100, 1195, 1370, 1685};
    while (attendus.back() < fin_silence) attendus.push_back(attendus.back() + 315);
    EXPECT_EQ(essais, attendus);
    EXPECT_GT(essais.size(), static_cast<std::size_t>(EtatLienBase::FILS_ABANDONNES_MAX));
    EXPECT_EQ(plus, EtatLienBase::FILS_ABANDONNES_MAX);
    EXPECT_EQ(laches, 1);
    ASSERT_TRUE(retour) << "no attempt after the silence";
    EXPECT_LE(essais.back() - fin_silence, 300);
    EXPECT_EQ(retour->perdus, perdus);
    EXPECT_EQ(lien.Etat(), EtatLien::Ouvert);
}

// With a schedule that reaches the cap within the two hours, the attempts
// wait past it until the oldest thread given up has waited two hours; one
// that ends frees its place at once.
TEST_F(Lien, AtTheCapAThreadIsLetGoOnlyAfterHours) {
    DelaisLienBase d;
    d.dernier_essai = 60;
    lien.Regle_Delais(d);
    Ouvert();
    ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee);
    uint64_t fils = 0;
    std::vector<uint64_t> en_vie;
    ASSERT_TRUE(lien.Abandon(Quand(), ++fils).debut);
    en_vie.push_back(fils);
    const int64_t premier = horloge;
    while (lien.Abandonnes() < EtatLienBase::FILS_ABANDONNES_MAX) {
        ++horloge;
        if (lien.Essai_Du()) {
            horloge += 15;
            lien.Abandon(Quand(), ++fils);
            en_vie.push_back(fils);
            lien.Regle_Abandonnes(en_vie);
        }
    }
    ASSERT_LT(horloge - premier, EtatLienBase::LACHER_APRES);
    int64_t essai = -1;
    while (essai < 0 && horloge < premier + 3 * 3600) {
        ++horloge;
        if (lien.Essai_Du()) essai = horloge;
    }
    EXPECT_EQ(essai, premier + EtatLienBase::LACHER_APRES);
    EXPECT_TRUE(lien.Fil_Lache_A_Dire());
    lien.Abandon(Quand(), ++fils);
    en_vie.push_back(fils);
    lien.Regle_Abandonnes(en_vie);
    EXPECT_EQ(lien.Abandonnes(), EtatLienBase::FILS_ABANDONNES_MAX);
    // The newest one ends: the next attempt needs no one let go.
    en_vie.pop_back();
    lien.Regle_Abandonnes(en_vie);
    horloge += 60;
    EXPECT_TRUE(lien.Essai_Du());
    EXPECT_FALSE(lien.Fil_Lache_A_Dire()) << "told once";
}

// The program ends: the rows not answered count as missed and, with an
// outage going on, are told with it, from when the first of them was due;
// nothing pending, nothing to tell; and nothing is tried after.
TEST_F(Lien, TheEndCountsWhatTheLinkHasNotAnswered) {
    Ouvert();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(lien.Ligne_Due(Quand()).envoyee);
        horloge += 10;
    }
    EXPECT_TRUE(lien.Ligne_Prise(Quand()).vide());
    horloge += 7;
    const std::optional<CoupureBase> c = lien.Arret(Quand());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->debut, "t1010");
    EXPECT_EQ(c->perdus, 2u);
    EXPECT_EQ(lien.Etat(), EtatLien::Ferme);
    EXPECT_EQ(lien.En_Vol(), 0u);
    EXPECT_TRUE(lien.Ligne_Perdue(Quand()).vide()) << "a late answer tells nothing";
    EXPECT_TRUE(Essais_Echoues(1000).empty());

    // Down since t2037, three records missed, an attempt running.
    ASSERT_TRUE(lien.Demande_Connexion(true));
    ASSERT_TRUE(lien.Connexion_Echouee(Quand()).debut);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lien.Ligne_Due(Quand()).envoyee);
    horloge += 10;
    ASSERT_TRUE(lien.Essai_Du());
    const std::optional<CoupureBase> d = lien.Arret(Quand());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->debut, "t2037");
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
