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

}  // namespace
