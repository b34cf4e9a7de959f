/*
 * Checks Decoupe_Table_Textes, which cuts a block of bytes at each TAB into consecutive fixed-size
 * slots and returns how many slots it wrote. Every Table first fills its slots with "avantN". A
 * slot the split never reached therefore still shows its old text, while a slot it emptied shows
 * "". Cases cover empty fields, trailing bytes, a shorter text over a longer one, data too long
 * for a slot or a table, bytes above 127 and null input.
 */
#include "core/langue_decoupe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Table {
    char slots[NB_SLOTS_TABLE][TAILLE_SLOT];
    Table() {
        for (int i = 0; i < NB_SLOTS_TABLE; ++i) std::snprintf(slots[i], TAILLE_SLOT, "avant%d", i);
    }
    // The size is passed explicitly, so the data need not end in a terminator; the three-argument
    // call uses the default slot count.
    int decoupe(const std::string& donnees) {
        return Decoupe_Table_Textes(donnees.data(), donnees.size(), slots);
    }
};

struct Cas {
    const char* nom;
    std::string donnees;
    int nb_ecrits;
    std::vector<std::string> attendus;  // slots 0.. after the split
};

TEST(DecoupeTableTextes, SlotsFollowTheTabEndedFields) {
    const std::vector<Cas> cas = {
        {"two fields", "Date \tHeure \t", 2, {"Date ", "Heure ", "avant2"}},
        {"empty fields empty their slot", "\t\tX\t", 3, {"", "", "X", "avant3"}},
        {"bytes after the last tab make one more field", "a\tb", 2, {"a", "b", "avant2"}},
        {"nothing", "", 0, {"avant0", "avant1"}},
        {"carriage return kept inside a text", "ligne 1\rligne 2\t", 1, {"ligne 1\rligne 2", "avant1"}},
        {"blanks kept", "  Pompe\t ET.T  \t", 2, {"  Pompe", " ET.T  ", "avant2"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Table t;
        EXPECT_EQ(t.decoupe(c.donnees), c.nb_ecrits);
        for (std::size_t i = 0; i < c.attendus.size(); ++i) EXPECT_EQ(std::string(t.slots[i]), c.attendus[i]) << i;
    }
}

TEST(DecoupeTableTextes, ShorterTextLeavesNothingOfTheLongerOne) {
    Table t;
    t.decoupe("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t->Quitter\t19\t");
    ASSERT_STREQ(t.slots[18], "->Quitter");
    // This second block has only 19 fields, so slot 19 must keep "19" from the first split.
    t.decoupe("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t->Exit\t");
    EXPECT_STREQ(t.slots[18], "->Exit");
    EXPECT_EQ(0, std::memcmp(t.slots[18], "->Exit\0", 7));
    EXPECT_STREQ(t.slots[19], "19");
}

TEST(DecoupeTableTextes, OversizedDataStaysWithinTheTable) {
    Table t;
    std::string long_texte(400, 'x');
    // The 400 bytes are cut to TAILLE_SLOT - 1 plus a terminator, and the next field still starts
    // slot 1.
    EXPECT_EQ(t.decoupe(long_texte + "\tsuite\t"), 2);
    EXPECT_EQ(std::strlen(t.slots[0]), static_cast<std::size_t>(TAILLE_SLOT - 1));
    EXPECT_STREQ(t.slots[1], "suite");

    Table u;
    std::string beaucoup;
    // 150 fields against NB_SLOTS_TABLE slots: the count stops at the table size, and the last
    // slot holds f99.
    for (int i = 0; i < 150; ++i) beaucoup += "f" + std::to_string(i) + "\t";
    EXPECT_EQ(u.decoupe(beaucoup), NB_SLOTS_TABLE);
    EXPECT_STREQ(u.slots[NB_SLOTS_TABLE - 1], "f99");

    // The program's own table is larger, and bounded in turn.
    static char programme[NB_SLOTS_PROGRAMME + 1][TAILLE_SLOT];
    // The extra row past the limit holds "garde"; if it is unchanged, the fourth argument bounded
    // the writes.
    std::snprintf(programme[NB_SLOTS_PROGRAMME], TAILLE_SLOT, "garde");
    for (int i = 150; i < NB_SLOTS_PROGRAMME + 100; ++i) beaucoup += "f" + std::to_string(i) + "\t";
    EXPECT_EQ(Decoupe_Table_Textes(beaucoup.data(), beaucoup.size(), programme, NB_SLOTS_PROGRAMME),
              NB_SLOTS_PROGRAMME);
    EXPECT_STREQ(programme[NB_SLOTS_PROGRAMME - 1], ("f" + std::to_string(NB_SLOTS_PROGRAMME - 1)).c_str());
    EXPECT_STREQ(programme[NB_SLOTS_PROGRAMME], "garde");
}

TEST(DecoupeTableTextes, HighBytesAreCopiedAsTheyAre) {
    Table t;
    // The literal is split after \xB0 so the hex escape does not swallow the "C".
    const std::string cp1252 = "Top Z\xE9ro\t T (\xB0" "C) \t";
    EXPECT_EQ(t.decoupe(cp1252), 2);
    EXPECT_STREQ(t.slots[0], "Top Z\xE9ro");
    EXPECT_STREQ(t.slots[1], " T (\xB0" "C) ");
}

TEST(DecoupeTableTextes, NullInputWritesNothing) {
    Table t;
    // A null pointer with a nonzero size writes no slot and returns 0.
    EXPECT_EQ(Decoupe_Table_Textes(nullptr, 10, t.slots), 0);
    EXPECT_STREQ(t.slots[0], "avant0");
}

} // namespace
