// Plotting rows, drawn segments, time-base bounds and the scale entry texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sites/bridges/site_pont_graphe.h"

// Rows run downward: the top value 249 lands on row 79 and 100 on row 229. Values above the scale
// stop at row 78, one row above the top, and values below it stop at row 329.
TEST(GrapheSite, RowsAreClampedAndTheTopIsRowSeventyNine) {
    // Scale 0..249: one pixel per unit.
    const double haut = 249.0;
    EXPECT_EQ(Ligne_Graphe(haut, 0.0, haut), 79);
    EXPECT_EQ(Ligne_Graphe(248.5, 0.0, haut), 81);
    EXPECT_EQ(Ligne_Graphe(249.5, 0.0, haut), 80);
    EXPECT_EQ(Ligne_Graphe(0.0, 0.0, haut), 328);
    EXPECT_EQ(Ligne_Graphe(-0.01, 0.0, haut), 329);
    EXPECT_EQ(Ligne_Graphe(100.0, 0.0, haut), 229);
    EXPECT_EQ(Ligne_Graphe(251.0, 0.0, haut), 78);
    EXPECT_EQ(Ligne_Graphe(1e300, 0.0, haut), 78);
    EXPECT_EQ(Ligne_Graphe(-1e300, 0.0, haut), 329);
    // Unlike 1e300, an infinite value goes to the bottom row, not the clamped top.
    EXPECT_EQ(Ligne_Graphe(std::numeric_limits<double>::infinity(), 0.0, haut), 329);
    // A scale that is not one puts everything on the bottom row.
    EXPECT_EQ(Ligne_Graphe(1.0, 2.0, 2.0), 329);
    // The bottom row is also used when the low end exceeds the high end, not only when the two are
    // equal.
    EXPECT_EQ(Ligne_Graphe(1.0, 3.0, 2.0), 329);
}

TEST(GrapheSite, SegmentsOffTheScaleEmptyOrZeroAreNotDrawn) {
    SegmentGraphe s{};
    ASSERT_TRUE(Segment_Graphe(10.0, 100.0, 11.0, -5.0, 0.0, 249.0, s));
    // Time 10 maps to column 286 and 11 to column 287. The rows are those of Ligne_Graphe, and -5
    // clamps to the bottom row 329.
    EXPECT_EQ(s.x1, 286);
    EXPECT_EQ(s.y1, 229);
    EXPECT_EQ(s.x2, 287);
    EXPECT_EQ(s.y2, 329);  // leaves the graph at its edge
    // With both ends below the scale nothing is drawn, and likewise with both above. One end back
    // inside the scale (249.5) is drawn.
    EXPECT_FALSE(Segment_Graphe(10.0, -1.0, 11.0, -5.0, 0.0, 249.0, s));
    EXPECT_FALSE(Segment_Graphe(10.0, 400.0, 11.0, 500.0, 0.0, 249.0, s));
    EXPECT_TRUE(Segment_Graphe(10.0, 400.0, 11.0, 249.5, 0.0, 249.0, s));
    // Times 0 and 359..360 fall outside the plotted columns.
    EXPECT_FALSE(Segment_Graphe(0.0, 1.0, 1.0, 1.0, 0.0, 249.0, s));
    EXPECT_FALSE(Segment_Graphe(359.0, 1.0, 360.0, 1.0, 0.0, 249.0, s));
    // A far-off end (10000), a zero value or a NaN also refuses the segment.
    EXPECT_FALSE(Segment_Graphe(5.0, 10000.0, 6.0, 1.0, 0.0, 249.0, s));
    EXPECT_FALSE(Segment_Graphe(5.0, 1.0, 6.0, 0.0, 0.0, 249.0, s));
    EXPECT_FALSE(Segment_Graphe(5.0, std::nan(""), 6.0, 1.0, 0.0, 249.0, s));
}

// Message 1 means the base was raised to the minimum and 2 means it was cut to the maximum. borne
// holds that bound in the chosen unit, 259 s or 10 h.
TEST(GrapheSite, TimeBaseBoundsAndTicksBetweenPoints) {
    struct Cas {
        int32_t heure;
        double t;
        int32_t rack, racks;
        double attendu;
        int message;
        long long borne;
        int32_t ticks;
    };
    // 36000.5 s and 3600.5 h are still taken while 36001 s is cut. Tick counts truncate, so 36000
    // s and 36000.5 s both give 138.
    const Cas cas[] = {
        {0, 259.0, 720, 1, 259.0, 0, 0, 0},         // m = 259 s: a point every tick
        {0, 100.0, 720, 1, 259.0, 1, 259, 0},
        {0, 36000.5, 720, 1, 36000.5, 0, 0, 138},
        {0, 36001.0, 720, 1, 36000.0, 2, 36000, 138},
        {1, 5 * 3600.0, 720, 1, 36000.0, 1, 10, 138},
        {1, 4000 * 3600.0, 720, 1, 12960000.0, 2, 3600, 50000},
        {1, 3600.5 * 3600.0, 720, 1, 3600.5 * 3600.0, 0, 0, 50006},
        // Every rack off: no minimum and no division by a zero tick.
        {0, 100.0, 720, 0, 100.0, 0, 0, 0},
        {0, 0.0, 0, 3, 0.0, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        // Labels a failing case with its base and unit.
        SCOPED_TRACE(std::to_string(c.t) + (c.heure ? " h-unit" : " s-unit"));
        const BaseTemps b = Verifie_Base_Temps(c.heure, c.t, c.rack, c.racks);
        EXPECT_EQ(b.base_temps, c.attendu);
        EXPECT_EQ(b.message, c.message);
        EXPECT_EQ(b.borne, c.borne);
        EXPECT_EQ(b.periode_affichage_ticks, c.ticks);
    }
}

// Label i is i sixths of the base: 1 of 3600 s gives 600, 5 of 259 s gives 215 truncated, and
// 86400 s shown in hours gives 4. Some texts are padded with blanks.
TEST(GrapheSite, TimeLabelsAndScaleTexts) {
    EXPECT_EQ(Etiquette_Temps(1, 3600.0, 0), "600");
    EXPECT_EQ(Etiquette_Temps(6, 3600.0, 0), "3600");
    EXPECT_EQ(Etiquette_Temps(1, 86400.0, 1), "4    ");
    EXPECT_EQ(Etiquette_Temps(5, 259.0, 0), "215   ");
    // A base below or above the accepted range gives no label.
    EXPECT_EQ(Etiquette_Temps(3, 5.0, 0), "");
    EXPECT_EQ(Etiquette_Temps(3, 100000.0, 0), "");
    // Whole numbers keep a trailing point, and large ones switch to exponent form.
    EXPECT_EQ(Texte_Edition_Echelle(15.0), "15.");
    EXPECT_EQ(Texte_Edition_Echelle(0.25), "0.25");
    EXPECT_EQ(Texte_Edition_Echelle(-2.0), "-2.");
    EXPECT_EQ(Texte_Edition_Echelle(1e6), "1.e+06");
    // The box's text is read whole, within the bounds a scale can span.
    const struct {
        const char* texte;
        bool lu;
        double valeur;
    } echelles[] = {{"12345678", true, 12345678.0}, {" -2.5 ", true, -2.5}, {"15.", true, 15.0},
                    {"abc", false, 0}, {"nan", false, 0}, {"", false, 0}, {"1,5", false, 0},
                    {"5 mm", false, 0}, {"1e999", false, 0}, {"1e300", false, 0}, {"-2e9", false, 0}};
    // Refused texts include comma decimals, trailing units, overflow, and values beyond the scale
    // bounds (1e300, -2e9).
    for (const auto& c : echelles) {
        // Seeded with 3.0 so that a refused text is seen to leave the value untouched.
        double v = 3.0;
        EXPECT_EQ(Lit_Edition_Echelle(c.texte, v), c.lu) << c.texte;
        EXPECT_EQ(v, c.lu ? c.valeur : 3.0) << c.texte;
    }
    // The top must be strictly above the bottom and the bottom strictly below the top. An infinite
    // top is refused.
    EXPECT_TRUE(Haut_Accepte(2.0, 1.0));
    EXPECT_FALSE(Haut_Accepte(1.0, 1.0));
    EXPECT_FALSE(Bas_Accepte(2.0, 2.0));
    EXPECT_FALSE(Haut_Accepte(std::numeric_limits<double>::infinity(), 0.0));
}
