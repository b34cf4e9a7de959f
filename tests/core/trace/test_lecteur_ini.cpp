// The checked reading of one installation file: an absent key takes its
// default silently, a value refused takes it too and is named once.
#include "core/lecteur_ini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(LectureValeurs, RefusedValuesTakeTheDefaultAndAreNamedOnce) {
    const LecteurIni lire = Lecteur_Texte_Ini(
        "[A]\nbon=2.5\nvirgule=0,5\nhex=0x10\nnan=nan\ngrand=1e308\nentier=7\nflottant=7.5\n"
        "hors=12\nchoix=3\nvide=\n[B]\nbon=-4\n");
    LectureValeurs v(lire, "C:\\App\\X.INI", true);
    EXPECT_EQ(v.Reel("A", "bon", 9.0), 2.5);
    EXPECT_EQ(v.Reel("A", "absent", 9.0), 9.0);
    EXPECT_EQ(v.Reel("A", "vide", 9.0), 9.0);
    EXPECT_EQ(v.Reel("A", "virgule", 9.0), 9.0);
    EXPECT_EQ(v.Reel("A", "hex", 9.0), 9.0);
    EXPECT_EQ(v.Reel("A", "nan", 9.0), 9.0);
    EXPECT_EQ(v.Reel("A", "grand", 9.0), 9.0);  // beyond any installation
    EXPECT_EQ(v.Reel("A", "grand", 9.0, -1e308, 1e308), 1e308);
    EXPECT_EQ(v.Entier("A", "entier", 1), 7);
    EXPECT_EQ(v.Entier("A", "flottant", 1), 1);
    EXPECT_EQ(v.Entier("A", "hors", 1, 0, 10), 1);
    EXPECT_EQ(v.Choix("A", "choix", 0, {0, 1, 2}), 0);
    EXPECT_EQ(v.Choix("A", "entier", 0, {0, 7}), 7);
    EXPECT_EQ(v.Entier("B", "bon", 0), -4);
    // Read twice, named once.
    EXPECT_EQ(v.Reel("A", "virgule", 9.0), 9.0);
    EXPECT_EQ(v.Refusees(), (std::vector<std::string>{"A/virgule", "A/hex", "A/nan", "A/grand",
                                                      "A/flottant", "A/hors", "A/choix"}));
    const FauteLecture f = v.Faute();
    ASSERT_TRUE(f);
    EXPECT_EQ(f.message, MSG_VALEURS_REFUSEES);
    EXPECT_EQ(f.fichier, "C:\\App\\X.INI");
    EXPECT_EQ(f.cle, "A/virgule A/hex A/nan A/grand A/flottant A/hors A/choix");

    // A file without sections named names its keys alone; nothing refused,
    // no fault.
    LectureValeurs w(lire, "X.INI");
    EXPECT_EQ(w.Entier("A", "entier", 0, 0, 10), 7);
    EXPECT_FALSE(w.Faute());
    w.Refuse("A", "bon");
    EXPECT_EQ(w.Refusees(), std::vector<std::string>{"bon"});
    // No reader: every key absent.
    LectureValeurs rien(LecteurIni{}, "Y.INI");
    EXPECT_EQ(rien.Reel("A", "bon", 3.0), 3.0);
    EXPECT_FALSE(rien.Presente("A", "bon"));
    EXPECT_FALSE(rien.Faute());
}

}  // namespace
