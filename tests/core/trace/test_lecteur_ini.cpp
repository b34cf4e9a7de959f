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

// Values as installers write them, read as the numbers they are: a comment
// after blanks, a whole number with a zero fraction, a sign, blanks.  What
// stays refused stays refused: a ';' glued to the number is no comment, a
// fraction that is not zero makes no integer.
TEST(LectureValeurs, ValuesAsInstallersWriteThem) {
    const struct {
        const char* texte;
        Lu reel;
        double x;
        Lu entier;
        long long n;
    } cas[] = {
        {"20 ; secondes", Lu::Accepte, 20, Lu::Accepte, 20},
        {"20\t;secondes", Lu::Accepte, 20, Lu::Accepte, 20},
        {"  1.0  ", Lu::Accepte, 1, Lu::Accepte, 1},
        {"1.", Lu::Accepte, 1, Lu::Accepte, 1},
        {"1.000 ; en cours", Lu::Accepte, 1, Lu::Accepte, 1},
        {"+5", Lu::Accepte, 5, Lu::Accepte, 5},
        {" -2.5e1 ; mm", Lu::Accepte, -25, Lu::Refuse, 0},
        {"1.5", Lu::Accepte, 1.5, Lu::Refuse, 0},
        {"; seconds", Lu::Absent, 0, Lu::Absent, 0},
        {"   ;", Lu::Absent, 0, Lu::Absent, 0},
        {"20;secondes", Lu::Refuse, 0, Lu::Refuse, 0},
        {"20 s ; secondes", Lu::Refuse, 0, Lu::Refuse, 0},
        {"0,5 ; x", Lu::Refuse, 0, Lu::Refuse, 0},
        {"1e999 ; x", Lu::Refuse, 0, Lu::Refuse, 0},
        {"1.01", Lu::Accepte, 1.01, Lu::Refuse, 0},
    };
    for (const auto& c : cas) {
        double x = -7.0;
        long long n = -7;
        EXPECT_EQ(Lit_Reel_Borne(c.texte, -1e9, 1e9, x), c.reel) << c.texte;
        EXPECT_EQ(x, c.reel == Lu::Accepte ? c.x : -7.0) << c.texte;
        EXPECT_EQ(Lit_Entier_Borne(c.texte, -1000, 1000, n), c.entier) << c.texte;
        EXPECT_EQ(n, c.entier == Lu::Accepte ? c.n : -7) << c.texte;
    }
    // Through a file's reading, a comment alone is an absent key.
    const LecteurIni lire = Lecteur_Texte_Ini("[A]\nperiode=20 ; s\nencours=1.0\nrien= ; a venir\n");
    LectureValeurs v(lire, "X.INI");
    EXPECT_EQ(v.Reel("A", "periode", 60.0), 20.0);
    EXPECT_EQ(v.Choix("A", "encours", 0, {0, 1}), 1);
    EXPECT_EQ(v.Reel("A", "rien", 60.0), 60.0);
    EXPECT_FALSE(v.Presente("A", "rien"));
    EXPECT_FALSE(v.Faute());
    // A typed entry takes no comment: what a box shows is a number or not.
    double x = 0;
    EXPECT_FALSE(Lit_Saisie_Bornee("20 ; s", BORNES_GRANDEUR, x));
    EXPECT_TRUE(Lit_Saisie_Bornee(" 20 ", BORNES_GRANDEUR, x));
    EXPECT_EQ(x, 20.0);
    int32_t n = 0;
    EXPECT_TRUE(Lit_Saisie_Entiere_Bornee("1.0", 0, 1, n));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(Lit_Saisie_Entiere_Bornee("2", 0, 1, n));
    EXPECT_EQ(Sans_Commentaire("1;2;3"), "1;2;3");
    EXPECT_EQ(Nom_Bornes("SEUIL", {0.0, 1e9}), "SEUIL [0 ; 1e+009]");
    EXPECT_EQ(Nom_Bornes("P", {0.001, 86400}), "P [0.001 ; 86400]");
}

}  // namespace
