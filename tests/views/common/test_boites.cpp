// The boxes of the dialogs: a value is shown as its file keeps it and read
// back equal, a box nobody touched is no entry, and a text longer than a box
// takes is refused whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "views/common/dialogue.h"

namespace {

constexpr int BOITE = 101;

struct Fenetre {
    HWND d = nullptr;
    Fenetre() {
        d = CreateWindowExA(0, "STATIC", "boites", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
        CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 100, 20, d,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(BOITE)), GetModuleHandleA(nullptr), nullptr);
    }
    ~Fenetre() { DestroyWindow(d); }
};

TEST(Boites, AValueShownIsReadBackEqualAndUntouched) {
    Fenetre f;
    // Values a four-digit box used to round: each must come back as it is.
    for (double x : {12345.0, 86399.0, 0.12345, 2.0125, 12.3456, 1000.5, 1234.5679, -0.001, 1e-7, 0.0}) {
        BoitesMontrees boites;
        boites.Montre_Nombre(f.d, BOITE, x);
        EXPECT_FALSE(boites.Changee(f.d, BOITE)) << x;
        double relu = -99;
        ASSERT_TRUE(Lit_Boite_Nombre(f.d, BOITE, relu)) << boites.Montree(BOITE);
        EXPECT_EQ(relu, x) << boites.Montree(BOITE);
    }
    // In its shortest text: plain decimals unless the exponent form is shorter.
    const struct {
        double x;
        const char* texte;
    } courts[] = {{60.0, "60"},       {1800.0, "1800"},  {86400.0, "86400"}, {100.0, "100"},
                  {0.35, "0.35"},     {12345.0, "12345"}, {2.0125, "2.0125"}, {0.0, "0"},
                  {1e-7, "1e-007"},   {1e20, "1e+020"}};
    for (const auto& c : courts) {
        BoitesMontrees boites;
        boites.Montre_Nombre(f.d, BOITE, c.x);
        EXPECT_EQ(boites.Montree(BOITE), c.texte) << c.x;
    }
}

TEST(Boites, ATextShownIsKeptAndAChangeIsSeen) {
    Fenetre f;
    BoitesMontrees boites;
    // A text the file holds and the program refused, shown as it is.
    boites.Montre(f.d, BOITE, "1,5");
    EXPECT_FALSE(boites.Changee(f.d, BOITE));
    SetDlgItemTextA(f.d, BOITE, "1.5");
    EXPECT_TRUE(boites.Changee(f.d, BOITE));
    SetDlgItemTextA(f.d, BOITE, "1,5");
    EXPECT_FALSE(boites.Changee(f.d, BOITE));
    // A box never shown is the operator's.
    EXPECT_TRUE(BoitesMontrees{}.Changee(f.d, BOITE));
}

TEST(Boites, ATextLongerThanABoxTakesIsRefusedNotCut) {
    Fenetre f;
    // 1. followed by zeros up to the limit: a number whole; one more digit
    // makes a text no box takes, refused rather than cut to its start.
    std::string texte = "1." + std::string(LONGUEUR_MAX_BOITE - 2, '0');
    SetDlgItemTextA(f.d, BOITE, texte.c_str());
    double x = 0;
    EXPECT_TRUE(Lit_Boite_Nombre(f.d, BOITE, x));
    EXPECT_EQ(x, 1.0);
    texte += "5";
    SetDlgItemTextA(f.d, BOITE, texte.c_str());
    x = 7;
    EXPECT_FALSE(Lit_Boite_Nombre(f.d, BOITE, x));
    EXPECT_EQ(x, 7);
    std::string lu;
    EXPECT_FALSE(Texte_Boite(f.d, BOITE, lu));
    // Nor a text that is no number.
    for (const char* refuse : {"", "1,5", "5 mm", "1e999", "nan"}) {
        SetDlgItemTextA(f.d, BOITE, refuse);
        EXPECT_FALSE(Lit_Boite_Nombre(f.d, BOITE, x)) << refuse;
    }
}

}  // namespace
