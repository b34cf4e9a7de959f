// The meter's command set on a simulated link: command bytes, start-up
// sequence, reply grammar through both readers, error reads and the retry
// ladder, all on simulated time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>

#include "sites/alignment/disto.h"
#include "tests/sites/alignment/cas_reponses.h"
#include "tests/sites/alignment/liaison_simulee.h"

namespace {

// Each command must write exactly one frame and return 1. The link is fresh for every case, so
// `ecritures` holds only that command's bytes.
TEST(Disto, CommandBytes) {
    struct Cas {
        int (*commande)(LiaisonDisto*);
        std::string octets;
    };
    // Every frame ends in CR LF except `Disto_Commande_a_DC3`, whose frame is "a" followed by the
    // single control byte 0x13.
    const Cas cas[] = {
        {Disto_Marche, "b\r\n"},           {Disto_Init, "N40N6N\r\n"},
        {Disto_Bip_Off, "e\r\n"},          {Disto_Bip_On, "d\r\n"},
        {Disto_Mesure_Continue, "h\r\n"},  {Disto_Arret_Continu, "c\r\n"},
        {Disto_Commande_a_DC3, "a\x13"},   {Disto_Commande_a, "a\r\n"},
        {Disto_Commande_O, "O\r\n"},
    };
    for (const Cas& c : cas) {
        LiaisonSimulee l;
        EXPECT_EQ(c.commande(&l), 1);
        ASSERT_EQ(l.ecritures.size(), 1u);
        EXPECT_EQ(l.ecritures[0].octets, c.octets);
    }
    LiaisonSimulee l;
    EXPECT_EQ(Disto_Commande_N73N(&l, 5), 1);
    // A count of 8 or -1 returns 0 and writes nothing, which is why only the frame for 5 is
    // recorded below.
    EXPECT_EQ(Disto_Commande_N73N(&l, 8), 0);
    EXPECT_EQ(Disto_Commande_N73N(&l, -1), 0);
    ASSERT_EQ(l.ecritures.size(), 1u);
    EXPECT_EQ(l.ecritures[0].octets, "N73N5N2N\r\n");
}

// Each write is stamped with the simulated time at which it happened. The sequence waits 500 ms
// before "b", 500 ms more before "N40N6N", 1000 ms before "e", and 500 ms after it, ending at 2500
// ms.
TEST(Disto, StartUpSequenceBytesAndWaits) {
    LiaisonSimulee l;
    Disto_Sequence_Demarrage(&l);
    ASSERT_EQ(l.ecritures.size(), 3u);
    EXPECT_EQ(l.ecritures[0].octets, "b\r\n");
    EXPECT_EQ(l.ecritures[0].t_ms, 500);
    EXPECT_EQ(l.ecritures[1].octets, "N40N6N\r\n");
    EXPECT_EQ(l.ecritures[1].t_ms, 1000);
    EXPECT_EQ(l.ecritures[2].octets, "e\r\n");
    EXPECT_EQ(l.ecritures[2].t_ms, 2000);
    EXPECT_EQ(l.t_ms, 2500);
}

// Every reply case through the measurement and through the plain read.
TEST(Disto, ReplyTableBothReaders) {
    // Each reply case runs twice on fresh links: once through `Disto_Mesure`, which sends and
    // waits, and once through `Disto_Lit_Mesure`, which only reads.
    for (const CasReponse& c : Cas_Reponses()) {
        SCOPED_TRACE(c.nom);
        {
            LiaisonSimulee l;
            // Stale bytes are already on the link before the command, while the scripted reply is
            // given with its own delay.
            if (!c.perime.empty()) l.Arrive(c.perime);
            l.script = {{c.octets, c.delai_ms}};
            EXPECT_DOUBLE_EQ(Disto_Mesure(&l, 1), c.mesure);
            ASSERT_EQ(l.ecritures.size(), 1u);
            EXPECT_EQ(l.ecritures[0].octets, "g\r\n");
            // A measurement that sends "g" always takes 1500 ms of simulated time, whatever the
            // reply.
            EXPECT_EQ(l.t_ms, 1500);
        }
        {
            LiaisonSimulee l;
            if (!c.perime.empty()) l.Arrive(c.perime);
            l.script = {{c.octets, c.delai_ms}};
            // The test sends "g" and waits 1500 ms itself, so the plain reader sees the same bytes
            // at the same moment as the measurement did.
            l.Ecrit("g\r\n", 3);
            l.Attente(1500);
            EXPECT_DOUBLE_EQ(Disto_Lit_Mesure(&l), c.lit_mesure);
            EXPECT_EQ(l.t_ms, 1500);  // no wait of its own
        }
    }
}

// The burst is 300 bytes, and a single read takes at most 256 of them. The first word, 00001000
// thousandths, gives 1.0, and 300 - 256 = 44 bytes stay unread on the link.
TEST(Disto, MeasurementReadsAtMost256AndLeavesTheRest) {
    LiaisonSimulee l;
    std::string rafale;
    while (rafale.size() < 300) rafale += "31..00+00001000\r\n";
    l.script = {{rafale.substr(0, 300), 0}};
    EXPECT_DOUBLE_EQ(Disto_Mesure(&l, 1), 1.0);
    EXPECT_EQ(l.lectures.back(), 256);
    EXPECT_EQ(l.En_Attente(), 44u);
}

TEST(Disto, MeasurementWithoutSendOnlyReads) {
    LiaisonSimulee l;
    // With 0 the measurement neither writes nor waits; it parses what has already arrived,
    // skipping the leading CR LF, so 00002500 gives 2.5.
    l.Arrive("\r\n31..00+00002500\r\n");
    EXPECT_DOUBLE_EQ(Disto_Mesure(&l, 0), 2.5);
    EXPECT_TRUE(l.ecritures.empty());
    EXPECT_EQ(l.t_ms, 0);
}

TEST(Disto, ReplyWithNulBytesInItsNoise) {
    LiaisonSimulee l;
    // NUL bytes ahead of the word must not hide it from the search.
    l.script = {{std::string("\0\x01\0", 3) + "31..00+00002500\r\n", 0}};
    EXPECT_DOUBLE_EQ(Disto_Mesure(&l, 1), 2.5);
}

// An error word "@Ennn" reads as 1000 + nnn; for example "@E255" gives 1255. Anything else,
// including a distance word or a bare "@E", gives 0.
TEST(Disto, ErrorReadPasses) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<int, std::string>> arrivees;  // time, bytes
        double attendu;
    };
    const Cas cas[] = {
        {"error word", {{0, "@E255\r\n"}}, 1255.0},
        {"unknown code", {{0, "@E203\r\n"}}, 1203.0},
        {"word split over two reads", {{0, "\r\n@E2"}, {1200, "55\r\n"}}, 1255.0},
        {"late within the passes", {{1900, "@E212\r\n"}}, 1212.0},
        {"after the last read", {{2100, "@E212\r\n"}}, 0.0},
        {"bare @E", {{0, "@E"}}, 0.0},
        {"garbage with an E", {{0, "E12\r\n"}}, 0.0},
        {"distance word", {{0, "31..00+00012345\r\n"}}, 0.0},
        {"silence", {}, 0.0},
        {"after the passes", {{2600, "@E255\r\n"}}, 0.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        LiaisonSimulee l;
        for (const auto& a : c.arrivees) l.Arrive(a.second, a.first);
        EXPECT_DOUBLE_EQ(Disto_Lit_Erreur(&l), c.attendu);
        // All five reads and the full 2500 ms happen even when the error word is there from the
        // start. A word arriving at 1900 ms is caught and one at 2100 ms is not.
        EXPECT_EQ(l.t_ms, 2500);
        EXPECT_EQ(l.lectures.size(), 5u);
        EXPECT_TRUE(l.ecritures.empty());
    }
}

// For a silent meter the steps are: measurement (1500 ms), error read (2500 ms), a 1000 ms pause,
// and the second "g" at 5000 ms. The second measurement and its error read then end at 9000 ms.
TEST(Disto, RetryLadder) {
    {
        SCOPED_TRACE("silent meter");
        LiaisonSimulee l;
        l.script = {{"", 0}};
        EXPECT_DOUBLE_EQ(Disto_Lecture(&l), VALEUR_DISTO_MUET);
        ASSERT_EQ(l.ecritures.size(), 2u);
        EXPECT_EQ(l.ecritures[0].t_ms, 0);
        EXPECT_EQ(l.ecritures[1].t_ms, 1500 + 2500 + 1000);
        EXPECT_EQ(l.t_ms, 2 * (1500 + 2500) + 1000);
        EXPECT_EQ(Classe_Valeur_Disto(VALEUR_DISTO_MUET), ClasseDisto::Erreur_Systeme);
    }
    {
        SCOPED_TRACE("a cut word, then a good one");
        LiaisonSimulee l;
        // A cut word counts as a failed measurement and leads to a second "g", which receives the
        // complete word.
        l.script = {{"31..00+0001", 0}, {"31..00+00004321\r\n", 0}};
        EXPECT_DOUBLE_EQ(Disto_Lecture(&l), 4.321);
        EXPECT_EQ(l.ecritures.size(), 2u);
    }
    {
        SCOPED_TRACE("error word at once");
        LiaisonSimulee l;
        l.script = {{"@E255\r\n", 0}};
        EXPECT_DOUBLE_EQ(Disto_Lecture(&l), 1255.0);
        // An error word in the measurement's reply is returned at once: no error read follows, so
        // the time stays at 1500 ms.
        EXPECT_EQ(l.t_ms, 1500);
    }
    {
        SCOPED_TRACE("late reply taken by neither, the second measurement answers");
        LiaisonSimulee l;
        // The first reply arrives at 2000 ms, after the 1500 ms measurement window. The error read
        // does not take a distance word, so the value comes from the second measurement.
        l.script = {{"31..00+00003000\r\n", 2000}, {"31..00+00003100\r\n", 0}};
        EXPECT_DOUBLE_EQ(Disto_Lecture(&l), 3.1);
    }
}

// Distances run up to 110.0 inclusive, and 0, negative values and anything just above 110 are
// system errors. Among the 1000 + code values, only 1212 (battery) and 1255 (failed measurement)
// have their own class.
TEST(Disto, ValueClasses) {
    struct Cas {
        double valeur;
        ClasseDisto classe;
    };
    const Cas cas[] = {
        {12.345, ClasseDisto::Distance},      {110.0, ClasseDisto::Distance},
        {110.001, ClasseDisto::Erreur_Systeme}, {0.0, ClasseDisto::Erreur_Systeme},
        {-1.0, ClasseDisto::Erreur_Systeme},  {1212.0, ClasseDisto::Batterie},
        {1255.0, ClasseDisto::Mesure_Ratee},  {1203.0, ClasseDisto::Erreur_Systeme},
        {1000.0, ClasseDisto::Erreur_Systeme}, {1285.0, ClasseDisto::Erreur_Systeme},
        {1999.0, ClasseDisto::Erreur_Systeme},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Classe_Valeur_Disto(c.valeur), c.classe) << c.valeur;
    }
}

// The result is the match's index, and the copy starts at the match and is cut to the size of
// `dest`. A match at index 0 returns 0 and leaves `dest` untouched, exactly like no match.
TEST(Disto, PatternSearch) {
    char dest[16] = "inchange";
    EXPECT_EQ(Recherche_Motif("31..", "ab31..", dest, sizeof dest), 2);
    EXPECT_STREQ(dest, "31..");
    std::strcpy(dest, "inchange");
    EXPECT_EQ(Recherche_Motif("31..", "31..xyz", dest, sizeof dest), 0);
    EXPECT_STREQ(dest, "inchange");
    EXPECT_EQ(Recherche_Motif("31..", "abc", dest, sizeof dest), 0);
    EXPECT_STREQ(dest, "inchange");
    char petit[6];
    // With 6 bytes the copy keeps 5 characters plus the terminating NUL: "31..0".
    EXPECT_EQ(Recherche_Motif("31..", "x31..00+00012345", petit, sizeof petit), 1);
    EXPECT_STREQ(petit, "31..0");
}

// Zero and negative waits return at once; a 120 ms wait lasts at least 120 ms of real time but
// well under a second.
TEST(Disto, WaitWithoutSpinning) {
    using H = std::chrono::steady_clock;
    auto t0 = H::now();
    Attente_Boucle_ms(0);
    Attente_Boucle_ms(-5);
    EXPECT_LT(H::now() - t0, std::chrono::milliseconds(20));
    const auto c0 = std::clock();
    t0 = H::now();
    Attente_Boucle_ms(120);
    const auto duree = H::now() - t0;
    EXPECT_GE(duree, std::chrono::milliseconds(120));
    EXPECT_LT(duree, std::chrono::milliseconds(1000));
#ifndef _WIN32
    // A busy loop would have used the processor for the whole wait (the C
    // library of Windows counts wall time in clock(), hence natively only).
    EXPECT_LT(static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC, 0.06);
#else
    (void)c0;
#endif
}

}  // namespace
