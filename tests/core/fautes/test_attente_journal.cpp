// The lines erreur.log could not take are kept in order, the alarm journal's
// first, each kind within its bounds, and the lines dropped are counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attente_journal.h"

namespace {

TEST(AttenteJournal, EachLogKeepsItsOrderAndALogThatStillFailsHoldsOnlyItsOwnLines) {
    AttenteJournal a;
    a.Ajoute("e.log", "Start Alarme:2016\n", true);
    a.Ajoute("absent\\e.log", "Avertissement:x\n", false);
    a.Ajoute("e.log", "End Alarme:2016\n", true);
    a.Ajoute("absent\\e.log", "Avertissement:y\n", false);
    EXPECT_TRUE(a.Attend("e.log"));
    EXPECT_FALSE(a.Attend("autre.log"));
    std::vector<std::string> ecrites;
    // "e.log" takes its lines; "absent" refuses its first, and its second is
    // not offered before it.
    const auto logs = a.Ecrit([&](const std::string& chemin, const std::string& ligne) {
        ecrites.push_back(chemin + ":" + ligne);
        return chemin == "e.log";
    });
    EXPECT_EQ(ecrites, (std::vector<std::string>{"e.log:Start Alarme:2016\n", "absent\\e.log:Avertissement:x\n",
                                                 "e.log:End Alarme:2016\n"}));
    EXPECT_EQ(logs, std::vector<std::string>{"e.log"});
    ASSERT_EQ(a.Lignes().size(), 2u);
    EXPECT_EQ(a.Lignes()[0].ligne, "Avertissement:x\n");
    EXPECT_EQ(a.Lignes()[1].ligne, "Avertissement:y\n");
    EXPECT_FALSE(a.Attend("e.log"));
    a.Ecrit([](const std::string&, const std::string&) { return true; });
    EXPECT_TRUE(a.Vide());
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

}  // namespace
