// The exchanges the laser line's thread runs for the site windows, on a
// simulated link and simulated time: the start-up before a reading asked
// meanwhile, one reading at a time, each result taken once, the silent meter's
// whole ladder, and the stop that a close of the line makes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sites/alignment/echange_disto.h"
#include "tests/sites/alignment/liaison_simulee.h"

namespace {

TEST(EchangesDisto, LaLectureDemandeePendantLeDemarrageLeSuit) {
    LiaisonSimulee l;
    l.script = {{"31..00+00012345\r\n", 0}};
    EchangesDisto e;
    ASSERT_TRUE(e.Demande(GenreEchange::Demarrage));
    ASSERT_TRUE(e.Demande(GenreEchange::Lecture));
    // No second reading while one is pending, nor a second start-up.
    EXPECT_FALSE(e.Demande(GenreEchange::Lecture));
    EXPECT_FALSE(e.Demande(GenreEchange::Demarrage));
    ResultatEchange r;
    EXPECT_FALSE(e.Resultat(&r));

    ASSERT_TRUE(e.Execute_Suivante(l));
    ASSERT_TRUE(e.Execute_Suivante(l));
    EXPECT_FALSE(e.Execute_Suivante(l));
    // The start-up's three commands, then the measurement once it has ended.
    ASSERT_EQ(l.ecritures.size(), 4u);
    EXPECT_EQ(l.ecritures[2].octets, "e\r\n");
    EXPECT_EQ(l.ecritures[3].octets, "g\r\n");
    EXPECT_EQ(l.ecritures[3].t_ms, 2500);

    // Pending until its result is taken; the results in their order, once.
    EXPECT_TRUE(e.En_Cours(GenreEchange::Lecture));
    EXPECT_FALSE(e.Demande(GenreEchange::Lecture));
    ASSERT_TRUE(e.Resultat(&r));
    EXPECT_EQ(r.genre, GenreEchange::Demarrage);
    ASSERT_TRUE(e.Resultat(&r));
    EXPECT_EQ(r.genre, GenreEchange::Lecture);
    EXPECT_DOUBLE_EQ(r.valeur, 12.345);
    EXPECT_FALSE(e.Resultat(&r));
    EXPECT_FALSE(e.En_Cours(GenreEchange::Lecture));
    EXPECT_TRUE(e.Demande(GenreEchange::Lecture));
}

// A meter that stays silent: the whole ladder (measure, error read, again
// after a second), 9 s of the meter's time, and the system error's value.
TEST(EchangesDisto, UnMetreMuetRepondApresSonEchelle) {
    LiaisonSimulee l;
    EchangesDisto e;
    ASSERT_TRUE(e.Demande(GenreEchange::Lecture));
    ASSERT_TRUE(e.Execute_Suivante(l));
    ResultatEchange r;
    ASSERT_TRUE(e.Resultat(&r));
    EXPECT_EQ(r.valeur, VALEUR_DISTO_MUET);
    EXPECT_EQ(l.t_ms, 9000);
    ASSERT_EQ(l.ecritures.size(), 2u);
    EXPECT_EQ(l.ecritures[0].t_ms, 0);
    EXPECT_EQ(l.ecritures[1].t_ms, 5000);
}

// The close of the line stops the exchanges: what was asked is not started,
// nothing more is accepted, and the result of the exchange it cut short is
// dropped (nobody is left to take it).
TEST(EchangesDisto, LArretNeLancePlusRien) {
    {
        LiaisonSimulee l;
        EchangesDisto e;
        ASSERT_TRUE(e.Demande(GenreEchange::Lecture));
        e.Arrete();
        EXPECT_FALSE(e.Execute_Suivante(l));
        EXPECT_TRUE(l.ecritures.empty());
        EXPECT_FALSE(e.Demande(GenreEchange::Demarrage));
        EXPECT_FALSE(e.En_Cours(GenreEchange::Lecture));
    }
    // Stopped while the meter is being waited for.
    struct Coupee : LiaisonSimulee {
        EchangesDisto* e = nullptr;
        void Attente(int ms) override {
            LiaisonSimulee::Attente(ms);
            e->Arrete();
        }
    } l;
    EchangesDisto e;
    l.e = &e;
    ASSERT_TRUE(e.Demande(GenreEchange::Lecture));
    EXPECT_TRUE(e.Execute_Suivante(l));
    ResultatEchange r;
    EXPECT_FALSE(e.Resultat(&r));
    EXPECT_FALSE(e.En_Cours(GenreEchange::Lecture));
}

// The window's thread asks and takes while the line's thread runs: each
// reading asked is answered once, in order.
TEST(EchangesDisto, DeuxFilsSansPerte) {
    LiaisonSimulee l;
    for (int i = 1; i <= 50; ++i) l.script.push_back({"31..00+000" + std::to_string(10000 + i) + "\r\n", 0});
    EchangesDisto e;
    std::atomic<bool> fin{false};
    std::thread ligne([&] {
        while (!fin) {
            if (!e.Execute_Suivante(l)) std::this_thread::yield();
        }
    });
    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(e.Demande(GenreEchange::Lecture));
        ResultatEchange r;
        while (!e.Resultat(&r)) std::this_thread::yield();
        EXPECT_DOUBLE_EQ(r.valeur, 10.0 + i / 1000.0) << i;
    }
    fin = true;
    ligne.join();
}

}  // namespace
