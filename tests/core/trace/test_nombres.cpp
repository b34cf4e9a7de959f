/*
 * Table-driven checks of the number texts and readers in core/nombres.h. Each test walks an array
 * of rows and streams the failing input into the assertion's message. Formatting is compared as
 * exact strings. The readers start their output at a sentinel, so a refused text is also seen to
 * leave it untouched. Texte_Reel_Court is judged by reading its text back through Lit_Reel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/nombres.h"

namespace {

// One formatting row: the value, the significant digits asked for, and the exact text expected.
struct Cas {
    double valeur;
    int chiffres;
    const char* attendu;
};

TEST(TexteNombre, SignificantDigitsKeepThePointAndThreeExponentDigits) {
    const Cas cas[] = {
        {12.5, 4, "12.5"},
        {12.0, 4, "12."},
        {-3.14159, 3, "-3.14"},
        {0.05, 3, "5.e-002"},
        {0.5, 3, "0.5"},
        {0.0123, 3, "1.23e-002"},
        {60.0, 4, "60."},
        {0.0, 4, "0."},
        {86400.0, 4, "8.64e+004"},
        {9999.0, 4, "9999."},
        {10000.0, 4, "1.e+004"},
        {0.1, 4, "0.1"},
        {0.09999, 4, "9.999e-002"},
        // Rounding moves the exponent: the notation follows the rounded value.
        {0.099999, 4, "0.1"},
        {9.9996, 4, "10."},
        {999.96, 4, "1000."},
        {1.234e-10, 3, "1.23e-010"},
        {1.5e300, 3, "1.5e+300"},
        {-1234.5, 6, "-1234.5"},
        {1234567.0, 7, "1234567."},
        {1234567.0, 3, "1.23e+006"},
        // Fewer than one digit is taken as one.
        {12.5, 0, "1.e+001"},
        {12.5, -3, "1.e+001"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Texte_Nombre(c.valeur, c.chiffres), c.attendu)
            << c.valeur << " with " << c.chiffres << " digits";
    }
}

// These rows choose plain or exponent form as printf's %g does: plain while the exponent runs from
// -4 to one below the digit count. So 12 at 2 digits is plain and 120 is "1.2e+002", and the bare
// point is dropped, giving "1e+002" for 100.
TEST(TexteNombre, GeneralFormDropsTheBarePoint) {
    const Cas cas[] = {
        {0.72, 2, "0.72"},
        {120.0, 2, "1.2e+002"},
        {1800.0, 2, "1.8e+003"},
        {100.0, 2, "1e+002"},
        {12.0, 2, "12"},
        {0.0001, 2, "0.0001"},
        {0.00001, 2, "1e-005"},
        {0.0, 2, "0"},
        {-2.5, 2, "-2.5"},
        {1234.5678, 10, "1234.5678"},
        {12345678901.0, 10, "1.23456789e+010"},
        {static_cast<double>(0.1f), 10, "0.1000000015"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Texte_Nombre_General(c.valeur, c.chiffres), c.attendu)
            << c.valeur << " with " << c.chiffres << " digits";
    }
}

// std::copysign fixes each NaN's sign, which alone decides between "1.#QNAN" and "-1.#IND"; the
// sign that quiet_NaN happens to carry is not relied on.
TEST(TexteNombre, NonFiniteValuesKeepTheirEarlierTexts) {
    const double infini = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Texte_Nombre(infini, 4), "1.#INF");
    EXPECT_EQ(Texte_Nombre(-infini, 4), "-1.#INF");
    EXPECT_EQ(Texte_Nombre(std::copysign(nan, 1.0), 4), "1.#QNAN");
    EXPECT_EQ(Texte_Nombre(std::copysign(nan, -1.0), 4), "-1.#IND");
    EXPECT_EQ(Texte_Nombre_General(infini, 2), "1.#INF");
}

// A value box shows zero for what rounds to zero at its decimals, never "-0.00000".
TEST(ValeurAffichee, WhatRoundsToZeroIsShownAsZero) {
    // Rows: value, decimals, expected result. Only what prints as zero comes back as +0.0.
    // -0.000006 at 5 decimals prints -0.00001, and -1.8e-15 at 20 decimals is not zero, so both
    // stay as they are.
    const struct {
        double valeur;
        int decimales;
        double attendu;
    } cas[] = {
        {-1.8e-15, 5, 0.0},
        {-0.000004, 5, 0.0},
        {-0.000006, 5, -0.000006},  // prints -0.00001: a value of its own
        {-0.0004, 3, 0.0},
        {-0.4, 0, 0.0},
        {-0.6, 0, -0.6},
        {-1.8e-15, 20, -1.8e-15},
        {2.5, 5, 2.5},
        {-0.0, 5, 0.0},
    };
    for (const auto& c : cas) {
        const double v = Valeur_Affichee(c.valeur, c.decimales);
        EXPECT_EQ(v, c.attendu) << c.valeur << " with " << c.decimales;
        char texte[64];
        // EXPECT_EQ cannot tell -0.0 from 0.0, so the printed text is also checked for a leading
        // minus sign.
        std::snprintf(texte, sizeof texte, "%.*f", c.decimales, v);
        if (c.attendu == 0.0) {
            EXPECT_NE(texte[0], '-') << c.valeur << " shows " << texte;
        }
    }
    // NaN never compares equal, so std::isnan checks that it passes through.
    EXPECT_TRUE(std::isnan(Valeur_Affichee(std::numeric_limits<double>::quiet_NaN(), 5)));
}

// What a box shows: the shortest text, plain unless the exponent form is
// shorter, that reads back as the value itself.
TEST(TexteReelCourt, ShortestTextReadBackEqual) {
    // 1e6 gives "1e+006" because six characters beat "1000000", while 86400 stays plain. 0.1 + 0.2
    // needs seventeen digits because it is not the double nearest 0.3.
    const struct {
        double valeur;
        const char* attendu;
    } cas[] = {
        {60.0, "60"},         {1800.0, "1800"},     {86400.0, "86400"},   {86399.0, "86399"},
        {0.12345, "0.12345"}, {2.0125, "2.0125"},   {1000.5, "1000.5"},   {-250.0, "-250"},
        {0.0, "0"},           {1e-7, "1e-007"},     {1e20, "1e+020"},     {1e6, "1e+006"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& c : cas) {
        const std::string texte = Texte_Reel_Court(c.valeur);
        EXPECT_EQ(texte, c.attendu) << c.valeur;
        double relu = 0;
        EXPECT_TRUE(Lit_Reel(texte, relu) && relu == c.valeur) << texte;
    }
}

// The numbers of the installation files: what the program accepts, the same
// whatever C library it is built with.
TEST(LitNombre, DecimalNumbersOnlyAndNothingAfterThem) {
    // Rows: text, accepted or not, value. A sign, blanks, a bare point on either side and either
    // exponent letter are accepted. A comma, hex, the infinity and NaN spellings listed, trailing
    // text, exponents past double range in either direction, and incomplete forms are refused.
    const struct {
        const char* texte;
        bool reel;
        double valeur;
    } reels[] = {
        {"1.5", true, 1.5},       {" -2 ", true, -2.0},    {"+3", true, 3.0},
        {"5.e-002", true, 0.05},  {".5", true, 0.5},       {"1E3", true, 1000.0},
        {"\t12.\t", true, 12.0}, {"-0", true, 0.0},       {"1e308", true, 1e308},
        {"0,5", false, 0},        {"0x10", false, 0},      {"inf", false, 0},
        {"-infinity", false, 0},  {"nan", false, 0},       {"1.#INF", false, 0},
        {"1.#QNAN", false, 0},    {"-1.#IND", false, 0},   {"5 s", false, 0},
        {"1e999", false, 0},      {"1e-999", false, 0},    {"", false, 0},
        {"  ", false, 0},         {".", false, 0},         {"-", false, 0},
        {"1e", false, 0},         {"1e+", false, 0},       {"1..2", false, 0},
        {"--1", false, 0},        {"1 2", false, 0},       {"\xd9\xa1", false, 0},
    };
    for (const auto& c : reels) {
        double x = 42.0;
        EXPECT_EQ(Lit_Reel(c.texte, x), c.reel) << c.texte;
        EXPECT_EQ(x, c.reel ? c.valeur : 42.0) << c.texte;
    }
    // The lowest long long is written -9223372036854775807LL - 1 because 9223372036854775808 does
    // not fit a long long literal before negation. A fraction of zeros needs a digit before the
    // point: "5." and "5.000" read as 5, while ".0" is refused.
    const struct {
        const char* texte;
        bool entier;
        long long valeur;
    } entiers[] = {
        {"12", true, 12},
        {" -7 ", true, -7},
        {"+3", true, 3},
        {"9223372036854775807", true, 9223372036854775807LL},
        {"-9223372036854775808", true, -9223372036854775807LL - 1},
        {"9223372036854775808", false, 0},
        {"99999999999999999999", false, 0},
        // A whole number written with a fraction of zeros is that number.
        {"5.0", true, 5},
        {"5.", true, 5},
        {" +5.000 ", true, 5},
        {"-0.0", true, 0},
        {"5.5", false, 0},
        {"5.01", false, 0},
        {".0", false, 0},
        {"5..0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"12abc", false, 0},
        {"", false, 0},
        {"-", false, 0},
    };
    for (const auto& c : entiers) {
        long long n = 42;
        EXPECT_EQ(Lit_Entier(c.texte, n), c.entier) << c.texte;
        EXPECT_EQ(n, c.entier ? c.valeur : 42) << c.texte;
    }
}

// What the operator types in a box is read as the files' numbers are: a
// number as a whole, or no number, never its start, 0 or an infinity.
TEST(LitNombreSaisi, TheWholeTextOrNothing) {
    // Typed numbers follow Lit_Reel's forms, and 1e-400 and 1e999 are refused rather than read as
    // 0 or as an infinity.
    const struct {
        const char* texte;
        bool nombre;
        double valeur;
    } cas[] = {
        {"1.8", true, 1.8},       {"  -2.5e1 ", true, -25.0}, {"+.5", true, 0.5},   {"7.", true, 7.0},
        {"1e308", true, 1e308},   {"1e-400", false, 0},      {"0", true, 0.0},
        {"1,8", false, 0},        {"5 mm", false, 0},         {"", false, 0},       {"  ", false, 0},
        {"1e999", false, 0},      {"-1e999", false, 0},       {"inf", false, 0},    {"nan", false, 0},
        {"1.#INF", false, 0},     {"0x10", false, 0},         {"e5", false, 0},     {"1e", false, 0},
        {".", false, 0},          {"- 1", false, 0},          {"1 2", false, 0},
    };
    for (const auto& c : cas) {
        double v = -7.0;
        EXPECT_EQ(Lit_Nombre_Saisi(c.texte, v), c.nombre) << c.texte;
        EXPECT_EQ(v, c.nombre ? c.valeur : -7.0) << c.texte;  // untouched when refused
    }
    double v = 0;
    EXPECT_FALSE(Lit_Nombre_Saisi(nullptr, v));
    // Lit_Entier_Saisi fills an int32_t. INT32_MIN is accepted, while 2147483648, one past
    // INT32_MAX, is refused. "6.0" reads as 6, and a ';' comment is not stripped. n is reset
    // before each refusal so that each one is seen to leave it alone.
    int32_t n = -7;
    EXPECT_TRUE(Lit_Entier_Saisi(" 6 ", n));
    EXPECT_EQ(n, 6);
    EXPECT_TRUE(Lit_Entier_Saisi("-2147483648", n));
    EXPECT_EQ(n, INT32_MIN);
    EXPECT_TRUE(Lit_Entier_Saisi("6.0", n));
    EXPECT_EQ(n, 6);
    for (const char* non : {"2147483648", "1.5", "6h", "", "0x10", "99999999999999999999", "6 ; h"}) {
        n = -7;
        EXPECT_FALSE(Lit_Entier_Saisi(non, n)) << non;
        EXPECT_EQ(n, -7) << non;
    }
}

}  // namespace
