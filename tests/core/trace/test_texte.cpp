/*
 * Exact-output checks of the string and buffer helpers in core/texte.h. Much of it is about
 * bounds: the caller's char arrays are sized to the expected text, filled with sentinels or
 * allocated exactly on the heap, so a write past them fails a check or trips a sanitizer. The last
 * two tests read whole INI texts, covering a leading byte-order mark and NUL bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "core/texte.h"

namespace {

// Counts the digits of the integer part of the magnitude, giving 1 for anything below 10 (0 and -0
// included); 1e300 gives 301. NaN and infinity give -1.
TEST(NombreChiffres, CountsTheIntegerDigitsOfTheMagnitude) {
    const struct {
        double valeur;
        int attendu;
    } cas[] = {
        {-1234.5, 4}, {0.25, 1},      {0.0, 1},       {-0.0, 1},     {9.99, 1},
        {10.0, 2},    {99999.9, 5},   {999999.0, 6},  {1000000.0, 7}, {-2.5e6, 7},
        {1e12, 13},   {1e300, 301},
    };
    for (const auto& c : cas) EXPECT_EQ(Nombre_Chiffres(c.valeur), c.attendu) << c.valeur;
    EXPECT_EQ(Nombre_Chiffres(std::numeric_limits<double>::quiet_NaN()), -1);
    EXPECT_EQ(Nombre_Chiffres(std::numeric_limits<double>::infinity()), -1);
}

TEST(FormateDateHeure, PadsToTwoDigitsAndNeverOverruns) {
    // Sized exactly: ten characters of dd/mm/yyyy or eight of hh:mm:ss, plus the NUL.
    char date[11];
    char heure[9];
    Formate_Date_Heure_Champs(5, 3, 2004, 9, 7, 3, date, heure);
    EXPECT_STREQ(date, "05/03/2004");
    EXPECT_STREQ(heure, "09:07:03");
    Formate_Date_Heure_Champs(31, 12, 1999, 23, 59, 59, date, heure);
    EXPECT_STREQ(date, "31/12/1999");
    EXPECT_STREQ(heure, "23:59:59");
    // A five-digit year is cut to the caller's eleven characters.
    Formate_Date_Heure_Champs(1, 1, 30827, 0, 0, 0, date, heure);
    EXPECT_STREQ(date, "01/01/3082");
}

// Returns the first match at or after the start index, or -1. A start at or past the end finds
// nothing, a start of -2 finds what 0 would, and a needle longer than the text never matches.
TEST(PositionTexte, FindsFromTheStartPosition) {
    EXPECT_EQ(Position_Texte(0, "abc;def", ";"), 3);
    EXPECT_EQ(Position_Texte(3, "abc;def", ";"), 3);
    EXPECT_EQ(Position_Texte(4, "abc;def", ";"), -1);
    EXPECT_EQ(Position_Texte(7, "abc;def", "f"), -1);
    EXPECT_EQ(Position_Texte(100, "abc;def", "f"), -1);
    EXPECT_EQ(Position_Texte(0, "TZ_12=(1;2)", "=("), 5);
    EXPECT_EQ(Position_Texte(0, "abc", "abcd"), -1);
    EXPECT_EQ(Position_Texte(-2, "abc;def", ";"), 3);
}

// A start of 1 skips the '('. The ')' becomes a seventh cell of its own because the ';' before it
// ends the sixth field.
TEST(DecoupeChamps, SplitsAStateFileEntry) {
    char ligne[] = "(1;3;HLS12;1;0.5;20.1;)";
    char cellules[10][TAILLE_CHAMP];
    ASSERT_EQ(Decoupe_Champs(ligne, cellules, 1, 10), 7);
    const char* attendu[] = {"1", "3", "HLS12", "1", "0.5", "20.1", ")"};
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(cellules[i], attendu[i]) << i;
}

// The split writes into the caller's line: its trailing ';' is removed, so no empty third cell
// appears.
TEST(DecoupeChamps, RemovesTheFinalSemicolonFromTheCallersLine) {
    char ligne[] = "a;b;";
    char cellules[10][TAILLE_CHAMP];
    ASSERT_EQ(Decoupe_Champs(ligne, cellules, 0, 10), 2);
    EXPECT_STREQ(cellules[0], "a");
    EXPECT_STREQ(cellules[1], "b");
    EXPECT_STREQ(ligne, "a;b");
}

// The 'Z' fill marks the cells past the limit of 2. Four fields must return -1 without touching
// them, while exactly two fields are accepted.
TEST(DecoupeChamps, TooManyFieldsWritesNoCellBeyondMax) {
    char cellules[4][TAILLE_CHAMP];
    std::memset(cellules, 'Z', sizeof cellules);
    char ligne[] = "1;2;3;4";
    EXPECT_EQ(Decoupe_Champs(ligne, cellules, 0, 2), -1);
    EXPECT_EQ(cellules[2][0], 'Z');
    EXPECT_EQ(cellules[3][TAILLE_CHAMP - 1], 'Z');

    char juste[] = "1;2";
    EXPECT_EQ(Decoupe_Champs(juste, cellules, 0, 2), 2);
    char onze[] = "(1;2;3;4;5;6;7;8;9;10;11)";
    char dix[10][TAILLE_CHAMP];
    EXPECT_EQ(Decoupe_Champs(onze, dix, 1, 10), -1);
}

TEST(DecoupeChamps, LongFieldIsCutToItsCell) {
    // Exactly sized heap cells so that the sanitizer sees any overrun.
    auto cellules = std::make_unique<char[][TAILLE_CHAMP]>(2);
    // A 100-character field is cut to TAILLE_CHAMP - 1 characters so the cell keeps its NUL, and
    // the split goes on to the next field.
    std::string ligne = std::string(100, 'x') + ";y";
    EXPECT_EQ(Decoupe_Champs(ligne.data(), cellules.get(), 0, 2), 2);
    EXPECT_EQ(std::string(cellules[0]), std::string(TAILLE_CHAMP - 1, 'x'));
    EXPECT_STREQ(cellules[1], "y");
}

TEST(DecoupeChamps, StartBeyondTheLineGivesOneEmptyCell) {
    char ligne[] = "ab";
    char cellules[2][TAILLE_CHAMP];
    EXPECT_EQ(Decoupe_Champs(ligne, cellules, 5, 2), 1);
    EXPECT_STREQ(cellules[0], "");
    char vide[] = "";
    EXPECT_EQ(Decoupe_Champs(vide, cellules, 0, 2), 1);
    EXPECT_STREQ(cellules[0], "");
}

// The rows agree with base + (1 - position) × 50, kept when it falls from 30 to 330 and 0
// otherwise. Base 130 at position 3 gives 30, base 30 at -5 gives 330, and at -6 it would be 380,
// so it gives 0.
TEST(PositionDefilement, ShowsOnlyButtonsInTheVisibleBand) {
    const struct {
        int base, position, attendu;
    } cas[] = {
        {30, 1, 30}, {30, 2, 0}, {30, 0, 80}, {130, 3, 30}, {30, -5, 330}, {30, -6, 0}, {80, 1, 80},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Position_Defilement(c.base, c.position, 50, 30, 7), c.attendu)
            << c.base << " " << c.position;
    }
}

// The handle appears in lowercase hex after 0x, and the buffer's own newline is kept, so "abc\n"
// ends the line with two.
TEST(LigneTrace, HasTheTraceFormat) {
    EXPECT_EQ(Ligne_Trace("app\\frame.cpp", 120, 0x7c, "abc\n", 4),
              "Call from app\\frame.cpp line 120, hFile:0x7c\tlpBuffer:abc\n\n");
    EXPECT_EQ(Ligne_Trace("f.cpp", 7, 0xdeadbeef, "", 0),
              "Call from f.cpp line 7, hFile:0xdeadbeef\tlpBuffer:\n");
}

TEST(LigneTrace, StopsAtTheNulOrTheByteCount) {
    // The buffer is copied up to its first NUL or its byte count, whichever comes first; null
    // source and buffer pointers leave empty texts in their places.
    EXPECT_EQ(Ligne_Trace("f.cpp", 1, 1, "ab\0cd", 5), "Call from f.cpp line 1, hFile:0x1\tlpBuffer:ab\n");
    // A buffer without a NUL is read no further than its byte count.
    auto tampon = std::make_unique<char[]>(3);
    std::memcpy(tampon.get(), "xyz", 3);
    EXPECT_EQ(Ligne_Trace("f.cpp", 1, 1, tampon.get(), 3),
              "Call from f.cpp line 1, hFile:0x1\tlpBuffer:xyz\n");
    EXPECT_EQ(Ligne_Trace(nullptr, 1, 1, nullptr, 10), "Call from  line 1, hFile:0x1\tlpBuffer:\n");
}

TEST(TexteErreurLigne, AppendsTheValueByKind) {
    const std::string debut = "ligne  120   dans le fichier Calcul3D -  la variable  Nb_Noeuds";
    EXPECT_EQ(Texte_Erreur_Ligne("Calcul3D", 120, "Nb_Noeuds", 0, 2.5f), debut + "2.5");
    EXPECT_EQ(Texte_Erreur_Ligne("Calcul3D", 120, "Nb_Noeuds", 0, 0.1f), debut + "0.1000000015");
    EXPECT_EQ(Texte_Erreur_Ligne("Calcul3D", 120, "Nb_Noeuds", 0, 1.0e12f), debut + "9.999999959e+011");
    EXPECT_EQ(Texte_Erreur_Ligne("Calcul3D", 120, "Nb_Noeuds", 1, 12.7f), debut + "12");
    EXPECT_EQ(Texte_Erreur_Ligne("Calcul3D", 120, "Nb_Noeuds", 1, -12.7f), debut + "-12");
    EXPECT_EQ(Texte_Erreur_Ligne("Calcul3D", 120, "Nb_Noeuds", -1, 12.7f), debut);
}

// An INI file saved by an editor as UTF-8 begins with a byte-order mark: the
// keys of its first section are read, and its text in the program's code page.
TEST(TexteIniSansMarque, TheMarkIsSkippedAndUtf8BecomesWindows1252) {
    // Each case reads Client in PARAMETRES from a whole text. A character the code page lacks
    // becomes '?'. Without a leading mark the bytes stay as they are, and a mark after the start
    // is ordinary text.
    const struct {
        const char* nom;
        std::string texte;
        const char* client;
    } cas[] = {
        {"Windows-1252", "[PARAMETRES]\r\nClient=D\xe9monstration\r\n", "D\xe9monstration"},
        {"mark and UTF-8", "\xEF\xBB\xBF[PARAMETRES]\r\nClient=D\xC3\xA9monstration \xE2\x82\xAC\r\n",
         "D\xe9monstration \x80"},
        {"mark before Windows-1252", "\xEF\xBB\xBF[PARAMETRES]\r\nClient=D\xe9monstration\r\n", "D\xe9monstration"},
        {"a character Windows-1252 lacks", "\xEF\xBB\xBF[PARAMETRES]\nClient=\xE6\x9D\xB1\n", "?"},
        {"a mark in the middle is text", "[PARAMETRES]\nClient=a\xEF\xBB\xBF\n", "a\xEF\xBB\xBF"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Valeur_Texte_Ini(Lit_Texte_Ini(c.texte), "PARAMETRES", "Client"), c.client) << c.nom;
    }
    // A lone mark leaves an empty text, while its first two bytes alone are no mark and are kept.
    EXPECT_EQ(Texte_Ini_Sans_Marque("\xEF\xBB\xBF"), "");
    EXPECT_EQ(Texte_Ini_Sans_Marque("\xEF\xBB"), "\xEF\xBB");
    // Cut or overlong sequences are not UTF-8: the rest is kept as it is.
    EXPECT_EQ(Texte_Ini_Sans_Marque("\xEF\xBB\xBF" "a\xC3"), "a\xC3");
    EXPECT_EQ(Texte_Ini_Sans_Marque("\xEF\xBB\xBF" "\xC0\xAF"), "\xC0\xAF");
}

// A text the readers can read: with a byte-order mark, or without NUL bytes.
// "Unicode" saved without its mark is not one.
TEST(TexteIniLisible, UnicodeWithoutItsMarkIsNotReadable) {
    // One body in each encoding. UTF-8 and UTF-16 are readable with their mark; UTF-16 without it
    // carries NUL bytes and is refused, as is a NUL inside plain text. The true argument pairs
    // with the \xFE\xFF mark, the big-endian one.
    const std::string corps = "[PARAMETRES]\r\nRedemarrageAuto=0\r\n";
    const struct {
        const char* nom;
        std::string texte;
        bool lisible;
    } cas[] = {
        {"Windows-1252", corps, true},
        {"empty", "", true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + corps, true},
        {"UTF-16 with its mark", "\xFF\xFE" + Utf8_Vers_Utf16(corps, false), true},
        {"UTF-16 big-endian with its mark", "\xFE\xFF" + Utf8_Vers_Utf16(corps, true), true},
        {"UTF-16 without its mark", Utf8_Vers_Utf16(corps, false), false},
        {"UTF-16 big-endian without its mark", Utf8_Vers_Utf16(corps, true), false},
        {"a NUL inside a text", "[PARAMETRES]\r\nClient=a" + std::string(1, '\0') + "b\r\n", false},
    };
    for (const auto& c : cas) EXPECT_EQ(Texte_Ini_Lisible(c.texte), c.lisible) << c.nom;
}

}  // namespace
