// Keys set in an INI text as the profile writer sets them in the file, every
// other byte left as it was, so that a file written back whole reads as it
// did with the profile functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ini_modifie.h"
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

}  // namespace
