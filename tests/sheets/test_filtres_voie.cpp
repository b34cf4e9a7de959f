// Channel filters of TRAITEMENT.INI.
#include <gtest/gtest.h>

#include "sheets/filtres_voie.h"

namespace {

TEST(FiltresVoie, ValuesReadAndRefused) {
    const FiltreVoie f = Lit_Filtre_Voie(30, "3;1;2;10");
    EXPECT_EQ(f.type, 30);
    ASSERT_EQ(f.nb_voies, 3);
    EXPECT_EQ(f.voies[1], 1);
    EXPECT_EQ(f.voies[2], 2);
    EXPECT_EQ(f.voies[3], 10);
    EXPECT_EQ(Lit_Filtre_Voie(1, "1;2").voies[1], 2);
    EXPECT_EQ(Lit_Filtre_Voie(1, "0;").nb_voies, 0);
    bool refuse = true;
    EXPECT_EQ(Lit_Filtre_Voie(1, "0", &refuse).nb_voies, 0);
    EXPECT_FALSE(refuse);
    // A count beyond the table, a channel the sensor does not have, a list
    // shorter than its count, no number, a hexadecimal or decimal number:
    // no channel offered, and the value refused for the caller to tell.
    for (const char* v : {"6;1;2;3;4;5;6", "2;1;27", "3;1;2", "x;1", "2;1;-1", "1;abc", "1;0x2",
                          "1;2.5", "1;2;", "2,1;2", "1"}) {
        refuse = false;
        EXPECT_EQ(Lit_Filtre_Voie(1, v, &refuse).nb_voies, 0) << v;
        EXPECT_TRUE(refuse) << v;
    }
    // No key: no filter, nothing to tell.
    refuse = true;
    EXPECT_EQ(Lit_Filtre_Voie(1, "", &refuse).nb_voies, 0);
    EXPECT_FALSE(refuse);
    Lit_Filtre_Voie(1, "2;1;26", &refuse);
    EXPECT_FALSE(refuse);
    // As installers write them: a whole number with a zero fraction, blanks,
    // a sign, a comment after the value.
    const FiltreVoie installe = Lit_Filtre_Voie(1, " 2 ; +1;2.0  ; voies du capteur", &refuse);
    EXPECT_FALSE(refuse);
    ASSERT_EQ(installe.nb_voies, 2);
    EXPECT_EQ(installe.voies[1], 1);
    EXPECT_EQ(installe.voies[2], 2);
}

}  // namespace
