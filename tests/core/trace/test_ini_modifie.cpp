// Keys set in an INI text as the profile writer sets them in the file, every
// other byte left as it was, so that a file written back whole reads as it
// did with the profile functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ini_modifie.h"
#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "core/texte.h"

namespace {

TEST(IniModifie, KeysSetInTheirSectionEveryOtherLineKept) {
    const std::string site =
        "; site file\r\n"
        "[DEF]\r\nACTIVATE=1\r\n\r\n"
        "[OFFSET]\r\nHLS1_POS_R=1\r\n  hls1 = 0.25  \r\nDATE=01/01/2024\r\n\r\n"
        "[SEUIL]\r\nHLS1=100\r\n";
    struct Cas {
        const char* nom;
        std::string texte;
        std::vector<CleIni> cles;
        std::string attendu;
    };
    const Cas cas[] = {
        {"a key replaced, found without regard to case or blanks", site,
         {{"offset", "HLS1", "2.5"}},
         "; site file\r\n[DEF]\r\nACTIVATE=1\r\n\r\n"
         "[OFFSET]\r\nHLS1_POS_R=1\r\nHLS1=2.5\r\nDATE=01/01/2024\r\n\r\n[SEUIL]\r\nHLS1=100\r\n"},
        {"a key added after the section's last line, before its blank line", site,
         {{"OFFSET", "HEURE", "23:59:00"}, {"DEF", "ACTIVATE", "0"}},
         "; site file\r\n[DEF]\r\nACTIVATE=0\r\n\r\n"
         "[OFFSET]\r\nHLS1_POS_R=1\r\n  hls1 = 0.25  \r\nDATE=01/01/2024\r\nHEURE=23:59:00\r\n\r\n"
         "[SEUIL]\r\nHLS1=100\r\n"},
        {"a section added at the end", site, {{"ACTIVATE", "X", "1"}}, site + "[ACTIVATE]\r\nX=1\r\n"},
        {"a missing file made", "", {{"1", "voie_6", "WPS;WPS2"}}, "[1]\r\nvoie_6=WPS;WPS2\r\n"},
        {"LF line ends kept, a last line without its end ended",
         "[TRAITEMENT]\nNB_POINTS = 2\nSEUIL_SAUVEGARDE = 0.5",
         {{"TRAITEMENT", "SEUIL_SAUVEGARDE", "0.25"}, {"TRAITEMENT", "PREMIERE_VALEUR", "1.;2."}},
         "[TRAITEMENT]\nNB_POINTS = 2\nSEUIL_SAUVEGARDE=0.25\nPREMIERE_VALEUR=1.;2.\n"},
        {"a last line without its end before a new section", "[A]\nX=1", {{"B", "Y", "2"}},
         "[A]\nX=1\n[B]\nY=2\n"},
        {"the first of a repeated section and key, comments passed over",
         "[P]\n;K=0\nK=1\nK=2\n[P]\nK=3\n", {{"P", "K", "9"}}, "[P]\n;K=0\nK=9\nK=2\n[P]\nK=3\n"},
        {"a key named like the start of another is another key", "[P]\nKEY2=1\n", {{"P", "KEY", "5"}},
         "[P]\nKEY2=1\nKEY=5\n"},
        {"a value with a line end cannot add a line", "[P]\nK=1\n", {{"P", "K", "2\r\n[Q]\nL=3"}},
         "[P]\nK=2\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte_Ini_Modifie(c.texte, c.cles), c.attendu);
    }
}

// What the readers see: the keys written, everything else as before.
TEST(IniModifie, ReadsBackAsTheProfileFunctionsWouldHaveWrittenIt) {
    const std::string avant = "[PARAMETRES]\r\nClient=Demo\r\nRedemarrageAuto=1\r\nSauveParametres=0\r\n"
                              "; comment\r\nfichier=MESURES\r\n";
    const std::string apres = Texte_Ini_Modifie(
        avant, {{"PARAMETRES", "RedemarrageAuto", "0"}, {"PARAMETRES", "SauveParametres", "1"}});
    const TexteIni lu = Lit_Texte_Ini(apres);
    EXPECT_EQ(Valeur_Texte_Ini(lu, "PARAMETRES", "RedemarrageAuto"), "0");
    EXPECT_EQ(Valeur_Texte_Ini(lu, "PARAMETRES", "SauveParametres"), "1");
    EXPECT_EQ(Valeur_Texte_Ini(lu, "PARAMETRES", "Client"), "Demo");
    EXPECT_EQ(Valeur_Texte_Ini(lu, "PARAMETRES", "fichier"), "MESURES");
    EXPECT_EQ(apres.size(), avant.size());
}

// Every rewrite reads back through the reader the start-up uses: the value
// read is the value written, whatever form the file has, or the rewrite is
// refused (the caller then keeps the old file).
TEST(IniModifie, EachFormOfFileReadsBackTheValueWrittenOrIsRefused) {
    const auto utf16 = [](const std::string& utf8, bool grand) {
        return std::string(grand ? "\xFE\xFF" : "\xFF\xFE") + Utf8_Vers_Utf16(utf8, grand);
    };
    struct Cas {
        const char* nom;
        std::string texte;
        bool relu;  // false: refused, the keys would not read back
    };
    const std::string corps = "[PARAMETRES]\r\nClient=D\xC3\xA9mo\r\nRedemarrageAuto=0\r\n[FIN]\r\nX=1\r\n";
    const Cas cas[] = {
        {"LF", "[PARAMETRES]\nRedemarrageAuto=0\nClient=A\n", true},
        {"CR LF", "[PARAMETRES]\r\nRedemarrageAuto=0\r\nClient=A\r\n", true},
        {"a last line without its end", "[PARAMETRES]\r\nRedemarrageAuto=0", true},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + corps, true},
        {"a byte-order mark before Windows-1252", "\xEF\xBB\xBF[PARAMETRES]\r\nClient=D\xE9mo\r\nRedemarrageAuto=0\r\n",
         true},
        {"UTF-16, little-endian", utf16(corps, false), true},
        {"UTF-16, big-endian", utf16(corps, true), true},
        {"UTF-16 cut inside a character", utf16(corps, false) + "x", false},
        {"duplicate sections", "[PARAMETRES]\r\nClient=A\r\n[PARAMETRES]\r\nRedemarrageAuto=0\r\n", true},
        {"duplicate sections in another case", "[parametres]\r\nClient=A\r\n[ PARAMETRES ]\r\nRedemarrageAuto=0\r\n",
         true},
        {"[ S ] with blanks", "[ PARAMETRES ]\r\nRedemarrageAuto=0\r\n", true},
        {"a [S line without ]", "[PARAMETRES\r\nRedemarrageAuto=0\r\n[FIN]\r\n", true},
        {"a section line with a comment", "[PARAMETRES] ; settings\r\nRedemarrageAuto=0\r\n", true},
        {"a name holding ]", "[PARAMETRES]]\r\nRedemarrageAuto=0\r\n[PARAMETRES]\r\n", true},
        {"a key before any section", "RedemarrageAuto=0\r\n[PARAMETRES]\r\n", true},
        {"an empty file", "", true},
    };
    const std::vector<CleIni> cles = {{"PARAMETRES", "RedemarrageAuto", "1"},
                                      {"PARAMETRES", "SauveParametres", "1"},
                                      {"PARAMETRES", "Client", "\xC9t\xE9 \x80"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string apres = Texte_Ini_Modifie(c.texte, cles);
        const std::vector<std::string> non_relues = Cles_Non_Relues(Lecteur_Texte_Ini(apres), cles);
        if (!c.relu) {
            EXPECT_EQ(apres, c.texte);
            EXPECT_FALSE(non_relues.empty());
            continue;
        }
        EXPECT_TRUE(non_relues.empty()) << non_relues.size() << " " << (non_relues.empty() ? "" : non_relues[0]);
        EXPECT_EQ(Marque_Ini(apres), Marque_Ini(c.texte));
        // The other keys read as before.
        const TexteIni avant = Lit_Texte_Ini(c.texte), lu = Lit_Texte_Ini(apres);
        for (const auto& [cle, valeur] : avant) {
            if (cle.find("REDEMARRAGEAUTO") != std::string::npos || cle.find("CLIENT") != std::string::npos)
                continue;
            EXPECT_EQ(lu.count(cle), 1u) << cle;
            if (lu.count(cle)) EXPECT_EQ(lu.at(cle), valeur) << cle;
        }
    }
}

// The writer finds a section where the readers find it, and only there.
TEST(IniModifie, ASectionLineIsReadAsTheReadersReadIt) {
    struct Cas {
        const char* nom;
        std::string texte;
        std::string attendu;
    };
    const Cas cas[] = {
        {"the first section after a byte-order mark", "\xEF\xBB\xBF[P]\nK=0\n", "\xEF\xBB\xBF[P]\nK=1\n"},
        {"blanks inside the brackets", "[ P ]\nK=0\n", "[ P ]\nK=1\n"},
        {"a line without ] opens no section", "[P]\nA=0\n[Q\nK=0\n", "[P]\nA=0\n[Q\nK=1\n"},
        {"the name runs to the last ]", "[P]]\nK=0\n[P]\n", "[P]]\nK=0\n[P]\nK=1\n"},
        {"the first section of a name only", "[P]\nA=0\n[p]\nK=0\n", "[P]\nA=0\nK=1\n[p]\nK=0\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte_Ini_Modifie(c.texte, {{"P", "K", "1"}}), c.attendu);
    }
    // The same, as read.
    const TexteIni lu = Lit_Texte_Ini("[P]\nA=1\n[Q\nB=2\n[p]\nC=3\n[R]] ;x\nD=4\n");
    EXPECT_EQ(Valeur_Texte_Ini(lu, "P", "B"), "2");
    EXPECT_EQ(Valeur_Texte_Ini(lu, "Q", "B"), "");
    EXPECT_FALSE(Cle_Presente_Ini(lu, "P", "C"));
    EXPECT_EQ(Valeur_Texte_Ini(lu, "R]", "D"), "4");
}

// A number set on a line that notes something after its value keeps the
// note, whether the value it replaces was a number or a text refused as one,
// and reads back as the number alone; a text, which its readers take whole,
// does not take a comment into its value.
TEST(IniModifie, TheCommentAfterANumberStaysWithTheNewNumber) {
    struct Cas {
        const char* nom;
        std::string texte;
        CleIni cle;
        std::string attendu;
    };
    const Cas cas[] = {
        {"a comment after blanks", "[P]\r\nK=1   ; coupure secteur\r\nL=2\r\n", {"P", "K", "0"},
         "[P]\r\nK=0   ; coupure secteur\r\nL=2\r\n"},
        {"a tab before it, blanks around the key", "[P]\n  k = 20\t; s\n", {"P", "K", "12345"},
         "[P]\nK=12345\t; s\n"},
        {"a comment alone after the sign", "[P]\nK= ; set by the installer\n", {"P", "K", "1"},
         "[P]\nK=1 ; set by the installer\n"},
        {"a comment glued to the sign gets its blank", "[P]\nK=;x\n", {"P", "K", "1"}, "[P]\nK=1 ;x\n"},
        {"a list of fields is no comment", "[P]\nK=1;2;3\n", {"P", "K", "4"}, "[P]\nK=4\n"},
        {"a text takes no comment", "[P]\nK=1 ; n\n", {"P", "K", "MESURES.TXT"}, "[P]\nK=MESURES.TXT\n"},
        {"after a refused decimal comma", "[P]\r\nK=1,5 ; note\r\nL=2\r\n", {"P", "K", "1.5"},
         "[P]\r\nK=1.5 ; note\r\nL=2\r\n"},
        {"after a refused text", "[P]\nK=abc ; n\n", {"P", "K", "2"}, "[P]\nK=2 ; n\n"},
        {"a refused text with its comment glued is one value", "[P]\nK=1,5;n\n", {"P", "K", "2"},
         "[P]\nK=2\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string apres = Texte_Ini_Modifie(c.texte, {c.cle});
        EXPECT_EQ(apres, c.attendu);
        EXPECT_TRUE(Cles_Non_Relues(Lecteur_Texte_Ini(apres), {c.cle}).empty());
        // What the readers of a number take of the line.
        double ecrit = 0, lu = 0;
        if (Lit_Reel(c.cle.valeur, ecrit)) {
            EXPECT_TRUE(Lit_Reel_Fichier(Lecteur_Texte_Ini(apres)("P", "K"), lu));
            EXPECT_EQ(lu, ecrit);
        }
    }
    // A comment does not make a text read back as written.
    EXPECT_EQ(Cles_Non_Relues(Lecteur_Texte_Ini("[P]\nK=A ; n\n"), {{"P", "K", "A"}}),
              std::vector<std::string>{"P/K"});
}

// A value that the file cannot hold as it is does not read back.
TEST(IniModifie, AValueThatCannotBeWrittenWholeDoesNotReadBack) {
    const std::vector<CleIni> cles = {{"P", "K", "2\r\nL=3"}, {"P", "M", " 4 "}};
    const std::string apres = Texte_Ini_Modifie("[P]\nK=1\n", cles);
    EXPECT_EQ(Cles_Non_Relues(Lecteur_Texte_Ini(apres), cles), std::vector<std::string>{"P/K"});
    // A key set twice holds its last value.
    EXPECT_TRUE(Cles_Non_Relues(Lecteur_Texte_Ini("[P]\nK=2\n"), {{"P", "K", "1"}, {"p", "k", "2"}}).empty());
}

}  // namespace
