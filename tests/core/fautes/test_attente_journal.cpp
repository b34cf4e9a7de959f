// The lines erreur.log could not take are kept in order, the alarm journal's
// first, each kind within its bounds, and the lines dropped are counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attente_journal.h"

namespace {

TEST(AttenteJournal, EachLogKeepsItsOrderAndALogThatTookItsLinesLeavesTheOthers) {
    AttenteJournal a;
    a.Ajoute("e.log", "Start Alarme:2016\n", true);
    a.Ajoute("absent\\e.log", "Avertissement:x\n", false);
    a.Ajoute("e.log", "End Alarme:2016\n", true);
    a.Ajoute("absent\\e.log", "Avertissement:y\n", false);
    EXPECT_TRUE(a.Attend("e.log"));
    EXPECT_FALSE(a.Attend("autre.log"));
    EXPECT_EQ(a.Journaux(), (std::vector<std::string>{"e.log", "absent\\e.log"}));
    EXPECT_EQ(a.Lignes_De("e.log"), (std::vector<std::string>{"Start Alarme:2016\n", "End Alarme:2016\n"}));
    // "e.log" took its lines; "absent" keeps its own, in their order.
    a.Retire("e.log");
    EXPECT_FALSE(a.Attend("e.log"));
    EXPECT_EQ(a.Lignes_De("absent\\e.log"), (std::vector<std::string>{"Avertissement:x\n", "Avertissement:y\n"}));
    // Lines that reached a file are not lost, and free their room.
    for (std::size_t i = 0; i < AttenteJournal::ALARMES; ++i) a.Ajoute("e.log", "Start Alarme:1\n", true);
    a.Retire("e.log");
    a.Ajoute("e.log", "Start Alarme:2\n", true);
    a.Retire("absent\\e.log");
    EXPECT_EQ(a.Lignes().size(), 1u);
    EXPECT_EQ(a.Alarmes_Perdues() + a.Autres_Perdues(), 0u);
}

TEST(AttenteJournal, EachKindIsBoundedAndWarningsNeverPushAlarmsOut) {
    AttenteJournal a;
    for (std::size_t i = 0; i < AttenteJournal::ALARMES + 5; ++i)
        a.Ajoute("e", "Start Alarme:" + std::to_string(i) + "\n", true);
    for (std::size_t i = 0; i < AttenteJournal::AUTRES + 7; ++i)
        a.Ajoute("e", "w" + std::to_string(i) + "\n", false);
    EXPECT_EQ(a.Lignes().size(), AttenteJournal::ALARMES + AttenteJournal::AUTRES);
    EXPECT_EQ(a.Alarmes_Perdues(), 5u);
    EXPECT_EQ(a.Autres_Perdues(), 7u);
    // The oldest of each kind went.
    EXPECT_EQ(a.Lignes().front().ligne, "Start Alarme:5\n");
    EXPECT_EQ(a.Lignes()[AttenteJournal::ALARMES].ligne, "w7\n");
    a.Pertes_Dites();
    EXPECT_EQ(a.Alarmes_Perdues() + a.Autres_Perdues(), 0u);

    // Warnings are bounded in bytes too; a line larger than that room is
    // only counted.
    AttenteJournal b;
    const std::string grande(AttenteJournal::AUTRES_OCTETS / 2 + 1, 'x');
    b.Ajoute("e", grande, false);
    b.Ajoute("e", grande, false);
    EXPECT_EQ(b.Lignes().size(), 1u);
    EXPECT_EQ(b.Autres_Perdues(), 1u);
    b.Ajoute("e", std::string(AttenteJournal::AUTRES_OCTETS + 1, 'y'), false);
    EXPECT_EQ(b.Lignes().size(), 1u);
    EXPECT_EQ(b.Autres_Perdues(), 2u);
    b.Ajoute("e", "Start Alarme:1\n", true);
    EXPECT_EQ(b.Lignes().size(), 2u);
}

// The file of the lines kept aside, as a stop left it: whole lines given
// back in order, a last line cut short ended with its bytes; the alarm
// journal's lines known again as such.
TEST(AttenteJournal, KeptLinesAreReadBackAsAStopLeftThem) {
    struct Cas {
        const char* texte;
        std::vector<std::string> lignes;
    } cas[] = {
        {"", {}},
        {"a\n", {"a\n"}},
        {"a\nb\n", {"a\n", "b\n"}},
        {"a\n15/12/2026\t20:15", {"a\n", "15/12/2026\t20:15\n"}},
        {"\n\n", {"\n", "\n"}},
    };
    for (const Cas& c : cas) EXPECT_EQ(Lignes_Gardees(c.texte), c.lignes) << c.texte;

    EXPECT_TRUE(Ligne_Journal_Alarmes("15/12/2026\t20:15:26\tStart Alarme:2016\n"));
    EXPECT_TRUE(Ligne_Journal_Alarmes("15/12/2026\t20:15:26\tEnd Alarme:8100\n"));
    EXPECT_FALSE(Ligne_Journal_Alarmes("15/12/2026\t20:15:26\tAvertissement:Start Alarme:1\n"));
    EXPECT_FALSE(Ligne_Journal_Alarmes("Start Alarme:2016\n"));
    EXPECT_FALSE(Ligne_Journal_Alarmes(""));
}

// The file of the kept lines, marked while they are written to the log: the
// mark read back with its offset, the lines after it as a stop left them; a
// line that only looks like a mark is not one.
TEST(AttenteJournal, TheMarkOfTheKeptLinesIsReadBack) {
    const std::vector<std::string> lignes = {"15/12/2026\t20:15:26\tStart Alarme:2016\n",
                                             "15/12/2026\t20:16:00\tEnd Alarme:2016\n"};
    Garde g;
    g.lignes = lignes;
    EXPECT_EQ(Texte_Garde(g), lignes[0] + lignes[1]);
    g.marquee = true;
    g.debut = 4096;
    EXPECT_EQ(Texte_Garde(g), "#erreur.log:4096\n" + lignes[0] + lignes[1]);
    const Garde relue = Lit_Garde(Texte_Garde(g) + "15/12/2026\t20:1");
    EXPECT_TRUE(relue.marquee);
    EXPECT_EQ(relue.debut, 4096u);
    EXPECT_EQ(relue.lignes, (std::vector<std::string>{lignes[0], lignes[1], "15/12/2026\t20:1\n"}));
    const Garde sans = Lit_Garde(lignes[0]);
    EXPECT_FALSE(sans.marquee);
    EXPECT_EQ(sans.lignes, std::vector<std::string>{lignes[0]});
    EXPECT_FALSE(Lit_Garde("#erreur.log:12a\n" + lignes[0]).marquee);
}

// What the log holds of marked lines from the mark's offset on, wherever a
// stop of the writing landed: none, some whole, some and the next one cut
// short (cut off), all; other bytes are never taken for theirs.
TEST(AttenteJournal, TheLinesTheLogAlreadyHoldsAreFoundFromTheMark) {
    const std::vector<std::string> l = {"a:1\n", "b:22\n", "c:333\n"};
    struct Cas {
        std::string suite;
        std::size_t lignes;
        uint64_t octets;
        bool coupee;
    } cas[] = {
        {"", 0, 0, false},
        {"a:", 0, 0, true},
        {"a:1\n", 1, 4, false},
        {"a:1\nb:2", 1, 4, true},
        {"a:1\nb:22\n", 2, 9, false},
        {"a:1\nb:22\nc:333\n", 3, 15, false},
        // Not theirs: another line, or lines after all of them.
        {"x:9\n", 0, 0, false},
        {"a:1\nx:9\n", 1, 4, false},
        {"a:1\nb:22\nc:333\nd:4\n", 3, 15, false},
        {"b:22\n", 0, 0, false},
    };
    for (const Cas& c : cas) {
        const DejaEcrites d = Deja_Ecrites(c.suite, l);
        EXPECT_EQ(d.lignes, c.lignes) << c.suite;
        EXPECT_EQ(d.octets, c.octets) << c.suite;
        EXPECT_EQ(d.coupee, c.coupee) << c.suite;
    }
}

}  // namespace

// The mark of a file of kept lines that could not take it, kept apart: the
// bytes the log already holds of the file, where the lines after them begin
// in the log, either or both, read back as written; a text cut or not the
// program's is no count.
TEST(AttenteJournal, TheMarkKeptApartIsReadBack) {
    struct Cas {
        MarqueAPart marque;
        const char* texte;
    } cas[] = {
        {{0, true, 4096}, "#erreur.log:4096\n"},
        {{131, false, 0}, "#erreur.attente.log:131\n"},
        {{131, true, 4096}, "#erreur.attente.log:131\n#erreur.log:4096\n"},
        {{0, false, 0}, ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Texte_Marque_A_Part(c.marque), c.texte);
        const MarqueAPart lue = Lit_Marque_A_Part(c.texte);
        EXPECT_EQ(lue.faites, c.marque.faites) << c.texte;
        EXPECT_EQ(lue.marquee, c.marque.marquee) << c.texte;
        EXPECT_EQ(lue.debut, c.marque.debut) << c.texte;
    }
    EXPECT_EQ(Lit_Marque_A_Part("#erreur.attente.log:13x\n").faites, 0u);
    EXPECT_EQ(Lit_Marque_A_Part("15/12/2026\t20:15:26\tStart Alarme:2016\n").faites, 0u);
    EXPECT_FALSE(Lit_Marque_A_Part("15/12/2026\t20:15:26\tStart Alarme:2016\n").marquee);
}
