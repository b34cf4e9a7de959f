#include <gtest/gtest.h>

#include "recording/reglages_sauvegarde.h"

namespace {

TEST(ReglagesSauvegarde, AcquisitionSpinner) {
    // Up from 0.7 s with a 0.35 s tick.
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(0.7, 0.35, 1), 1.05);
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(0.7, 0.35, -1), 0.35);
    // Down from one tick: at least one tick again when the tick is short...
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(0.35, 0.35, -1), 0.7);
    // ...and one tick still when the tick is longer than 1 s.
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(1.44, 1.44, -1), 1.44);
    // A typed value between ticks is cut to whole ticks first.
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(1.0, 0.35, 0), 0.7);
    // From a long period the step is one tick, whatever the digits of the
    // quotient (10285.7 ticks once read as 1 tick, from "1.029e+004").
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(3600.0, 0.35, 1), 10286 * 0.35);
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(86399.0, 0.35, -1), 246853 * 0.35);
    EXPECT_DOUBLE_EQ(Pas_Periode_Acq(0.7, 0.35, 0), 0.7);
}

TEST(ReglagesSauvegarde, ChecksOfOk) {
    struct Cas {
        double A, P, D;
        int H;
        bool temporaire;
        bool intervalle;
        int attendu;
    } cas[] = {
        {0.7, 701, 600, 0, false, true, 47},
        {0.7, 1, 600, 0, false, true, 48},
        {0.7, 1.4, 600, 0, false, true, 0},
        {0.7, 60, 0, 0, false, true, -1},    // continuous, duration 0: stays open
        {0.7, 60, 600, 0, true, true, 0},
        {0.7, 60, 600, 1, true, true, 0},
        {0.7, 60, 1800, 1, true, true, 98},
        {0.7, 60, 60, 0, true, true, 49},
        {0.7, 60, 600, -1, true, true, -1},
        {0.0, 60, 600, 0, false, true, -1},
        {0.7, 60, 60, 0, true, false, 49},   // circulation dialog
        {0.7, 60, 1800, 1, true, false, 0},  // no interval there
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Verifie_Reglages(c.A, c.P, c.D, c.H, c.temporaire, c.intervalle), c.attendu)
            << c.A << " " << c.P << " " << c.D << " " << c.H;
    }
}

}  // namespace
