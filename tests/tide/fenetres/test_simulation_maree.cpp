// Calendar, checks and names of the tide simulation.
#include <gtest/gtest.h>

#include "tide/simulation_maree.h"

using namespace maree;

// Secondes_UTC counts seconds from 1970-01-01 00:00 UTC. 2006-01-01 is 36 × 365 + 9 leap days =
// 13149 days later, and 13149 × 86400 = 1136073600. The 2038 date is exactly 2^31 − 1, so the
// count must not wrap at 32 bits.
TEST(SimulationMaree, CalendrierUTC) {
    EXPECT_EQ(Secondes_UTC(1970, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(Secondes_UTC(2006, 1, 1, 0, 0, 0), 1136073600);
    EXPECT_EQ(Secondes_UTC(2038, 1, 19, 3, 14, 7), 2147483647LL);
    // Carries: 31 April, hour 24, month 13, day 0.
    struct Cas {
        int a, m, j, h;
        int ea, em, ej, eh, ejour_annee;
    };
    // Each row has a field outside its range and the date it must carry into. For example,
    // 2008-03-00 12h falls back to 29 February, which is day 31 + 29 = 60 of a leap year. 2000
    // keeps its 29 February. Hour −1 of 2000-01-01 borrows into 1999-12-31 23h, day 365.
    const Cas cas[] = {
        {2006, 4, 31, 0, 2006, 5, 1, 0, 121},
        {2006, 3, 5, 24, 2006, 3, 6, 0, 65},
        {2006, 12, 31, 24, 2007, 1, 1, 0, 1},
        {2006, 13, 1, 0, 2007, 1, 1, 0, 1},
        {2008, 3, 0, 12, 2008, 2, 29, 12, 60},
        {2008, 12, 31, 23, 2008, 12, 31, 23, 366},
        {2000, 2, 29, 0, 2000, 2, 29, 0, 60},
        {1900 + 100, 1, 1, -1, 1999, 12, 31, 23, 365},
    };
    for (const Cas& c : cas) {
        const DateUTC d = Normalise_UTC(c.a, c.m, c.j, c.h, 0, 0);
        EXPECT_EQ(d.annee, c.ea) << c.a << "-" << c.m << "-" << c.j << " " << c.h;
        EXPECT_EQ(d.mois, c.em) << c.a << "-" << c.m << "-" << c.j << " " << c.h;
        EXPECT_EQ(d.jour, c.ej) << c.a << "-" << c.m << "-" << c.j << " " << c.h;
        EXPECT_EQ(d.heure, c.eh);
        // jour_annee counts from 1 on 1 January, so a leap year ends on 366.
        EXPECT_EQ(d.jour_annee, c.ejour_annee) << c.a << "-" << c.m << "-" << c.j;
    }
    // Every hour of four years goes there and back unchanged.
    for (int64_t t = Secondes_UTC(2007, 1, 1, 0, 0, 0); t < Secondes_UTC(2011, 1, 1, 0, 0, 0); t += 3600) {
        // Date_UTC must invert Secondes_UTC for every hour of 2007 to 2010, across the leap day of
        // 2008.
        const DateUTC d = Date_UTC(t);
        ASSERT_EQ(Secondes_UTC(d.annee, d.mois, d.jour, d.heure, d.minute, d.seconde), t);
    }
}

TEST(SimulationMaree, PasDesBarresDeDefilement) {
    struct Cas {
        ChampSimulation champ;
        int valeur, code, attendu;
    };
    // Each row gives a field, its value, the scroll code and the value expected after. Code 0
    // raises the value and code 1 lowers it, held at the field's ends: month 12 stays 12 and day 1
    // stays 1. A code the year does not take (7) leaves 2006 as it is.
    const Cas cas[] = {
        {ChampSimulation::Mois, 1, 1, 1},      {ChampSimulation::Mois, 12, 0, 12},
        {ChampSimulation::Mois, 5, 0, 6},      {ChampSimulation::Jour, 31, 0, 31},
        {ChampSimulation::Jour, 1, 1, 1},      {ChampSimulation::Heure, 24, 0, 23},
        {ChampSimulation::Heure, 23, 0, 24},   {ChampSimulation::Heure, 0, 1, 23},
        {ChampSimulation::Increment, 60, 0, 59}, {ChampSimulation::Increment, 1, 1, 1},
        {ChampSimulation::Increment, 0, 5, 1}, {ChampSimulation::Annee, 2006, 1, 2005},
        {ChampSimulation::Annee, 2006, 7, 2006},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Pas_Defilement(c.champ, c.valeur, c.code), c.attendu)
            << static_cast<int>(c.champ) << " " << c.valeur << " code " << c.code;
}

TEST(SimulationMaree, BornesDeLIncrement) {
    // Only 1 to 1440 passes, with both ends included. Zero and negatives are refused.
    EXPECT_FALSE(Increment_Valide(0));
    EXPECT_FALSE(Increment_Valide(-5));
    EXPECT_TRUE(Increment_Valide(1));
    EXPECT_TRUE(Increment_Valide(1440));
    EXPECT_FALSE(Increment_Valide(1441));
}

TEST(SimulationMaree, OrdreDesDates) {
    // Controle_Ordre takes two six-field arrays of year, month, day, hour and two more fields. The
    // lambda zeroes those last two, so only the first four decide.
    auto ordre = [](int a1, int m1, int j1, int h1, int a2, int m2, int j2, int h2) {
        const int32_t d[6] = {a1, m1, j1, h1, 0, 0};
        const int32_t f[6] = {a2, m2, j2, h2, 0, 0};
        return Controle_Ordre(d, f);
    };
    EXPECT_EQ(ordre(2006, 1, 1, 0, 2006, 1, 2, 0), OrdreDates::Correct);
    // A period within one day is refused, whatever the hours.
    EXPECT_EQ(ordre(2006, 1, 1, 0, 2006, 1, 1, 12), OrdreDates::Jour);
    // With the same year, a smaller end month is reported as Mois. A later end year makes a
    // smaller month and day correct.
    EXPECT_EQ(ordre(2006, 3, 2, 0, 2006, 2, 28, 0), OrdreDates::Mois);
    EXPECT_EQ(ordre(2006, 3, 15, 0, 2007, 1, 2, 0), OrdreDates::Correct);
    // An end year before the start year is reported as Annee, whatever the month and day.
    EXPECT_EQ(ordre(2007, 1, 1, 0, 2006, 12, 31, 0), OrdreDates::Annee);
}

TEST(SimulationMaree, NomsDesFichiers) {
    // The extension of the client name gives way to two-digit day and month, the year, and the
    // suffix of group 0, effect 0.
    EXPECT_EQ(Nom_Fichier_Maree("CLIENT.TXT", 5, 3, 2006, 0, 0), "CLIENT_05_03_2006_TM_E.TXT");
    // The rows are the two groups and the columns the effect index 0, 1, 2 given by
    // Effet_Depuis_Cases.
    const char* const suffixes[2][3] = {{"_TM_E.TXT", "_TM_ED.TXT", "_TM_EI.TXT"},
                                        {"_TM_D.TXT", "_TM_DD.TXT", "_TM_DI.TXT"}};
    for (int g = 0; g < 2; ++g)
        for (int e = 0; e < 3; ++e) EXPECT_EQ(Suffixe_Maree(g, e), suffixes[g][e]);
    // An effect index outside 0..2 gives an empty suffix.
    EXPECT_EQ(Suffixe_Maree(0, 3), "");
    EXPECT_EQ(Nom_Fichier_Maree("AB", 1, 1, 2006, 0, 0), "_01_01_2006_TM_E.TXT");
}

TEST(SimulationMaree, ChoixDesEffets) {
    // The two boxes map to an effect index: both give 0, the first alone 1, the second alone 2.
    // Neither gives −1.
    EXPECT_EQ(Effet_Depuis_Cases(true, true), 0);
    EXPECT_EQ(Effet_Depuis_Cases(true, false), 1);
    EXPECT_EQ(Effet_Depuis_Cases(false, true), 2);
    EXPECT_EQ(Effet_Depuis_Cases(false, false), -1);
    // Index 0 adds both effects (2 + 3 = 5), while 1 and 2 pick one of them.
    EXPECT_DOUBLE_EQ(Effet_Choisi(2.0, 3.0, 0), 5.0);
    EXPECT_DOUBLE_EQ(Effet_Choisi(2.0, 3.0, 1), 2.0);
    EXPECT_DOUBLE_EQ(Effet_Choisi(2.0, 3.0, 2), 3.0);
}
