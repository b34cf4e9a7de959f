// What a stop of the program leaves at the end of an appended file, and how
// much of it the next opening keeps: a torn line goes, a first line torn
// with no line end at all empties the file, and the whole lines of a header
// block that no record follows go with it.
#include <gtest/gtest.h>

#include <string>

#include "recording/entete_fichiers.h"
#include "recording/reparation_queue.h"

namespace {

// Lines 1 and 2 of a daily or site header block, and of a sheet's.
const std::string H1 = "P\xe9riode d'\xe9" "chantillonage\t9.7 s\tH  LOCAL\t\n";
const std::string H2 = "P\xe9riode de sauvegarde\t10.0 s\n";
const std::string H3 = "\t\t\tRESEAUX 1\t(mm)\t\n";
const std::string H4 = "NUMERO\tDate \tHeure \t\tD_HLS1\t\n";
const std::string R1 = "1\t05/03/2024\t14:07:09\t\t1.5\t\n";
const std::string R2 = "2\t05/03/2024\t14:08:09\t\t1.6\t\n";
const std::string F1 = "Debut de sauvegarde : 05/03/2024\t14:07:09\n";
const std::string F2 = "Traitement en cours : Mesure brute - Valeur Initiale\n";

bool Debut_Feuille(const std::string& l) { return l.rfind("Debut de sauvegarde : ", 0) == 0; }

TEST(ReparationQueue, WhatAStopLeavesAndWhatIsKept) {
    const std::string bloc = H1 + H2 + H3 + H4 + R1;
    struct Cas {
        const char* nom;
        std::string fichier;
        bool entier;
        Debut_Entete_Fichier forme;
        std::string garde;
    } cas[] = {
        {"empty", "", true, Debut_Entete_Resultat, ""},
        {"whole records", bloc + R2, true, Debut_Entete_Resultat, bloc + R2},
        {"a record torn", bloc + R2.substr(0, 9), true, Debut_Entete_Resultat, bloc},
        {"the first line torn, no line end at all", H1.substr(0, 14), true, Debut_Entete_Resultat, ""},
        {"the first line's cells twice, no line end", H1.substr(0, H1.size() - 1) + H1.substr(0, 20), true,
         Debut_Entete_Resultat, ""},
        {"no line end in a part of a large file", "xxxxxxxx", false, Debut_Entete_Resultat, "xxxxxxxx"},
        {"a header block torn after two whole lines", bloc + H1 + H2 + "\t\t\tRES", true,
         Debut_Entete_Resultat, bloc},
        {"a header whole, its record torn", bloc + H1 + H2 + H3 + H4 + "1\t05/0", true,
         Debut_Entete_Resultat, bloc},
        {"the file's first header torn", H1 + H2 + "\t\t", true, Debut_Entete_Resultat, ""},
        {"the first header whole, its record torn", H1 + H2 + H3 + H4 + "1", true, Debut_Entete_Resultat,
         ""},
        {"a sheet header torn", F1 + F2 + "1\t05/03/2024\t14:07:09\t0.\t\n" + F1 + F2 + "Axe", true,
         Debut_Feuille, F1 + F2 + "1\t05/03/2024\t14:07:09\t0.\t\n"},
        {"a replayed sheet line keeps its header", F1 + F2 + "\t05/03/2024\t14:07:09\t0.\t\n", true,
         Debut_Feuille, F1 + F2 + "\t05/03/2024\t14:07:09\t0.\t\n"},
        {"lines of nobody's header are kept", "notes\nNUMERO\tDate\t\n1\t05/03/2024\t12.", true,
         Debut_Entete_Resultat, "notes\nNUMERO\tDate\t\n"},
        {"a block without header forms: the torn line only", "Date \t01/01/2024\t\nDate \tFRAGM", true,
         nullptr, "Date \t01/01/2024\t\n"},
        // The end of a large file begins inside a line: that part is never
        // taken for a header's first line.
        {"a part of a line first", "LOCAL\t\n" + H2, false, Debut_Entete_Resultat, "LOCAL\t\n" + H2},
        {"a part of a large file: its header torn", "x\t\n" + R1 + H1 + "P\xe9r", false,
         Debut_Entete_Resultat, "x\t\n" + R1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.fichier.substr(0, Longueur_Reparee(c.fichier, c.entier, c.forme)), c.garde) << c.nom;
}

// Only a file the program writes with header blocks is repaired: one whose
// first line (whole, or cut short with no line end after it) opens a header.
// The operator's own file, chosen as a sheet's results file, is not.
TEST(ReparationQueue, OnlyAFileOfTheProgramIsRepaired) {
    const struct {
        const char* nom;
        std::string debut;
        Debut_Entete_Fichier forme;
        bool repare;
    } cas[] = {
        {"a sheet's results file", F1 + F2 + "1\t05/03/2024\t14:07:09\t0.\t\n", Debut_Feuille, true},
        {"a sheet's header cut in its first line", F1.substr(0, 30), Debut_Feuille, true},
        {"a daily file", H1 + H2 + H3, Debut_Entete_Resultat, true},
        {"the operator's notes without a final line end", "mes notes", Debut_Feuille, false},
        {"the operator's notes, several lines", "ligne 1\nDebut de sauvegarde : 05/03/2024\t1", Debut_Feuille,
         false},
        {"a record first", R1 + F1, Debut_Feuille, false},
        {"empty", "", Debut_Feuille, false},
        {"no header forms", F1, nullptr, false},
    };
    for (const auto& c : cas) EXPECT_EQ(Fichier_A_Entetes(c.debut, c.forme), c.repare) << c.nom;
}

TEST(ReparationQueue, RecordLinesAndTheFirstHeaderLine) {
    for (const char* l : {"1\t05/03/2024\t14:07:09\t", "123\td\th\t1.\t", "\t05/03/2024\t14:07:09\t0.\t"})
        EXPECT_TRUE(Ligne_Enregistrement(l)) << l;
    for (const char* l : {"", "\t\t\tRESEAUX 1\t", "NUMERO\tDate \tHeure \t", "1\t\t14:07:09\t", "1\t05/03/2024",
                          "Point_1_X = ", "12"})
        EXPECT_FALSE(Ligne_Enregistrement(l)) << l;
    // Line 1 of the shared header block, in any language.
    for (const char* l : {"P\xe9riode d'\xe9" "chantillonage\t9.7 s\tH  LOCAL\t", "Sampling period\t0.5 s\tH  GMT\t",
                          "Abtastperiode\t10.0 s\tH  LOCAL\t"})
        EXPECT_TRUE(Debut_Entete_Resultat(l)) << l;
    for (const char* l : {"P\xe9riode de sauvegarde\t10.0 s", "\t\tH  GMT\t", "x\t9.7 s\tH  GMT\tx\t",
                          "1\t05/03/2024\t14:07:09\tH  GMT\t", "x\t9.7\tH  LOCAL\t"})
        EXPECT_FALSE(Debut_Entete_Resultat(l)) << l;
}

}  // namespace
