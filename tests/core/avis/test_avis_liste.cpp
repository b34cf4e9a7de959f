// The notice list: a warning raised again is counted, not listed twice; the
// list stays bounded over months; each warning is one line of erreur.log.
#include <gtest/gtest.h>

#include "core/avis_liste.h"

namespace {

// The third Ajoute repeats the title and text of the first, so the list keeps two notes. The
// repeat moves after "disque plein", its count becomes 2, and its time becomes the later 01:00:10.
TEST(ListeAvis, ARepeatedWarningMovesToTheEndWithItsCount) {
    ListeAvis l;
    l.Ajoute("15/12/2026", "01:00:00", "Site", "valeur illisible");
    l.Ajoute("15/12/2026", "01:00:05", "", "disque plein");
    l.Ajoute("15/12/2026", "01:00:10", "Site", "valeur illisible");
    ASSERT_EQ(l.Notes().size(), 2u);
    EXPECT_EQ(l.Notes()[1].texte, "valeur illisible");
    EXPECT_EQ(l.Notes()[1].fois, 2);
    EXPECT_EQ(l.Notes()[1].heure, "01:00:10");
    // Texte puts date and time, two spaces, "title : " when there is a title, and the text on each
    // CRLF line. The repeated note gets "  (x2)"; a note seen once carries no count.
    EXPECT_EQ(l.Texte(),
              "15/12/2026 01:00:05  disque plein\r\n"
              "15/12/2026 01:00:10  Site : valeur illisible  (x2)\r\n");
    // After Efface both the notes and the text are empty.
    l.Efface();
    EXPECT_TRUE(l.Notes().empty());
    EXPECT_EQ(l.Texte(), "");
}

TEST(ListeAvis, TheOldestGoBeyondTheLimitAndTheirCountIsShown) {
    ListeAvis l;
    // MAXIMUM + 3 distinct texts n0 to n(MAXIMUM+2) are added. The three oldest, n0 to n2, are
    // dropped, so the first kept is n3 and Perdues counts 3.
    for (std::size_t i = 0; i < ListeAvis::MAXIMUM + 3; ++i)
        l.Ajoute("15/12/2026", "02:00:00", "", "n" + std::to_string(i));
    EXPECT_EQ(l.Notes().size(), ListeAvis::MAXIMUM);
    EXPECT_EQ(l.Notes().front().texte, "n3");
    EXPECT_EQ(l.Perdues(), 3u);
    // rfind at position 0 tests a prefix: a "(+3) erreur.log" line telling the lost count comes
    // before the oldest kept note.
    EXPECT_EQ(l.Texte().rfind("(+3) erreur.log\r\n15/12/2026 02:00:00  n3\r\n", 0), 0u);
}

// A warning naming a value of 70 000 characters (a sheet's DATE) shows its
// beginning in the window; its log line keeps it whole.
TEST(ListeAvis, AHugeWarningShowsItsBeginningAndItsLogLineStaysWhole) {
    ListeAvis l;
    const std::string valeur(70000, 'x');
    l.Ajoute("15/12/2026", "03:00:00", "Feuille", "DATE = " + valeur);
    l.Ajoute("15/12/2026", "03:00:01", "", "court");
    const std::string texte = l.Texte();
    // The window line keeps MAXIMUM_AFFICHE characters of "Feuille : DATE = " plus the value. The
    // x's number MAXIMUM_AFFICHE minus the 17 characters of that prefix, followed by "...
    // (erreur.log)". The next note stays whole.
    EXPECT_EQ(texte, "15/12/2026 03:00:00  Feuille : DATE = " +
                         std::string(ListeAvis::MAXIMUM_AFFICHE - std::string("Feuille : DATE = ").size(), 'x') +
                         "... (erreur.log)\r\n15/12/2026 03:00:01  court\r\n");
    // The log line is not bound by that limit: all 70 000 x's come before its newline.
    EXPECT_NE(Ligne_Avis_Log("15/12/2026", "03:00:00", "Feuille", "DATE = " + valeur).find(valeur + "\n"),
              std::string::npos);
}

TEST(ListeAvis, ALogLineIsOneLineWhateverTheText) {
    struct Cas {
        const char* titre;
        const char* texte;
        const char* ligne;
    } cas[] = {
        {"", "Rack absent", "01/02/2026\t03:04:05\tAvertissement:Rack absent\n"},
        {"SITE", "ligne 1\r\nligne 2\n", "01/02/2026\t03:04:05\tAvertissement:SITE : ligne 1 / ligne 2\n"},
        {"A\tB", "x\ty", "01/02/2026\t03:04:05\tAvertissement:A B : x y\n"},
    };
    // An empty title adds no "title : ". A line break, CRLF or LF, becomes " / " and a trailing
    // one is dropped. Tabs in title and text become spaces, so the only tabs are the two after
    // date and time.
    for (const Cas& c : cas)
        EXPECT_EQ(Ligne_Avis_Log("01/02/2026", "03:04:05", c.titre, c.texte), c.ligne) << c.texte;
}

}  // namespace
