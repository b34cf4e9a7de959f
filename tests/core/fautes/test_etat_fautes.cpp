// A fault that repeats is told when it starts, at most once an hour while it
// lasts, and once it has stayed away, with its count and times; a cause that
// comes and goes within the quiet time stays one fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/etat_fautes.h"

namespace {

struct Horloge {
    int64_t t = 1000;
    EtatFautes::Horloge f() {
        return [this] { return t; };
    }
};

std::string Quand(int64_t t) { return "t" + std::to_string(t); }

// One step of a case: at `t`, the fault "a" is seen (vu) or the clock is
// only looked at (balaye); the expected announcements, as "D", "R<n>",
// "F<n>" (n the count told).
struct Pas {
    int64_t t;
    bool vu;
    std::string attendu;
};

std::string Code(const AnnonceFaute& a) {
    switch (a.genre) {
    case GenreAnnonceFaute::Debut:
        return "D";
    case GenreAnnonceFaute::Rappel:
        return "R" + std::to_string(a.faute.fois);
    case GenreAnnonceFaute::Fin:
        return "F" + std::to_string(a.faute.fois);
    }
    return "?";
}

TEST(EtatFautes, StartReminderAndEndOfOneCause) {
    struct Cas {
        const char* nom;
        std::vector<Pas> pas;
    };
    const Cas cas[] = {
        // A relay failing at every tick for three minutes: start, then its
        // end with the count five minutes after the last failure.
        {"every tick",
         {{0, true, "D"}, {1, true, ""}, {2, true, ""}, {180, true, ""}, {479, false, ""},
          {480, false, "F4"}, {481, false, ""}}},
        // Seen once: the start said it all.
        {"once", {{0, true, "D"}, {300, false, ""}, {10000, false, ""}}},
        // Away for less than the quiet time: the same fault goes on.
        {"flicker",
         {{0, true, "D"}, {200, true, ""}, {450, true, ""}, {700, true, ""}, {1000, false, "F4"}}},
        // Back after its end: a new fault.
        {"again", {{0, true, "D"}, {5, true, ""}, {305, false, "F2"}, {306, true, "D"}}},
        // A fault that lasts: one reminder an hour, with the count so far.
        {"lasting",
         {{0, true, "D"}, {3599, true, ""}, {3600, true, "R3"}, {3601, true, ""},
          {7199, true, ""}, {7200, true, "R6"}, {7500, false, "F6"}}},
    };
    for (const Cas& c : cas) {
        Horloge h;
        EtatFautes e(h.f());
        for (const Pas& p : c.pas) {
            h.t = 1000 + p.t;
            std::string dit;
            if (p.vu) {
                if (auto a = e.Constate("a", "relais mort", Quand(h.t))) dit += Code(*a);
            }
            for (const AnnonceFaute& a : e.Echeances()) dit += Code(a);
            EXPECT_EQ(dit, p.attendu) << c.nom << " at " << p.t;
        }
    }
}

TEST(EtatFautes, AnEndCarriesTheFirstTextAndTheTimesOfTheFirstAndLastOccurrence) {
    Horloge h;
    EtatFautes e(h.f());
    e.Constate("voie 1", "voie 1 morte", "14/12/2026 12:00:01");
    h.t += 1;
    e.Constate("voie 1", "voie 1 morte (autre code)", "14/12/2026 12:00:02");
    h.t += 1;
    e.Constate("voie 1", "voie 1 morte", "14/12/2026 12:03:01");
    h.t += EtatFautes::SILENCE;
    const std::vector<AnnonceFaute> fins = e.Echeances();
    ASSERT_EQ(fins.size(), 1u);
    EXPECT_EQ(fins[0].faute.cle, "voie 1");
    EXPECT_EQ(fins[0].faute.texte, "voie 1 morte");
    EXPECT_EQ(fins[0].faute.premiere, "14/12/2026 12:00:01");
    EXPECT_EQ(fins[0].faute.derniere, "14/12/2026 12:03:01");
    EXPECT_EQ(fins[0].faute.fois, 3u);
    EXPECT_FALSE(e.Active("voie 1"));
}

TEST(EtatFautes, CausesAreKeptApartAndASubjectThatGoesEndsItsFaultAtOnce) {
    Horloge h;
    EtatFautes e(h.f());
    EXPECT_TRUE(e.Constate("valeur 0", "a", "").has_value());
    EXPECT_TRUE(e.Constate("plan 0", "b", "").has_value());
    EXPECT_FALSE(e.Constate("valeur 0", "a", "").has_value());
    EXPECT_EQ(e.Nombre(), 2u);
    // The sheet was replaced: its fault is over now, told with its count.
    const auto fin = e.Termine("valeur 0");
    ASSERT_TRUE(fin.has_value());
    EXPECT_EQ(fin->genre, GenreAnnonceFaute::Fin);
    EXPECT_EQ(fin->faute.fois, 2u);
    EXPECT_FALSE(e.Termine("plan 0").has_value());  // seen once: nothing more to tell
    EXPECT_FALSE(e.Termine("absent").has_value());
    EXPECT_EQ(e.Nombre(), 0u);
    EXPECT_TRUE(e.Constate("valeur 0", "a", "").has_value());
}

TEST(EtatFautes, TheNumberOfFaultsKeptIsBounded) {
    Horloge h;
    EtatFautes e(h.f());
    for (std::size_t i = 0; i < EtatFautes::MAXIMUM; ++i) {
        e.Constate("k" + std::to_string(i), "", "");
        e.Constate("k" + std::to_string(i), "", "");
        ++h.t;
    }
    // One more: the fault seen least recently is taken as over, and its end
    // comes with the next look at the clock.
    EXPECT_TRUE(e.Constate("nouvelle", "", "").has_value());
    EXPECT_EQ(e.Nombre(), EtatFautes::MAXIMUM);
    EXPECT_FALSE(e.Active("k0"));
    const std::vector<AnnonceFaute> fins = e.Echeances();
    ASSERT_EQ(fins.size(), 1u);
    EXPECT_EQ(fins[0].faute.cle, "k0");
    EXPECT_EQ(fins[0].faute.fois, 2u);
}

}  // namespace
