// A reader's fault put into its slot's text, and the program's own tables
// that hold those texts: every language names the same fields in a slot.
#include "core/faute_lecture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/langue_decoupe.h"

namespace {

TEST(FauteLecture, FieldsGoIntoTheirPlacesAndTheRestStays) {
    FauteLecture f = Faute(MSG_TABLE_INCOMPLETE);
    f.objet = "VARDELLE";
    f.fichier = "C:\\T\\A 1.TXT";
    f.ligne = 12;
    f.cle = "PARAM/X";
    f.texte = "{ligne} 50%";  // a field's own text is not read again
    f.nombre = -4294967296LL;
    f.attendu = 36;
    EXPECT_EQ(
        Compose_Faute("{objet}/{fichier}/{ligne}/{cle}/{texte}/{nombre}/{attendu}/{ligne}", f),
        "VARDELLE/C:\\T\\A 1.TXT/12/PARAM/X/{ligne} 50%/-4294967296/36/12");
    EXPECT_EQ(Compose_Faute("%s %d {inconnu} {ligne {} {", f), "%s %d {inconnu} {ligne {} {");
    EXPECT_EQ(Compose_Faute(nullptr, f), "");
    EXPECT_TRUE(f);
    EXPECT_FALSE(FauteLecture{});
}

TEST(FauteLecture, KeysAreNamedInOrderAndNoKeyIsNoFault) {
    EXPECT_FALSE(Faute_Cles(MSG_DISPOSITION_ILLISIBLES, "BMP_POS.INI", {}));
    const FauteLecture f =
        Faute_Cles(MSG_DISPOSITION_ILLISIBLES, "BMP_POS.INI", {"FIN/DEF", "2/Y"});
    ASSERT_TRUE(f);
    EXPECT_EQ(f.message, MSG_DISPOSITION_ILLISIBLES);
    EXPECT_EQ(f.fichier, "BMP_POS.INI");
    EXPECT_EQ(f.cle, "FIN/DEF 2/Y");
}

// Slot number -> the fields its text names, from one programme.txt.
std::map<int, std::set<std::string>> Champs_Des_Slots(const std::string& chemin) {
    std::ifstream f(chemin);
    EXPECT_TRUE(f) << chemin;
    std::map<int, std::set<std::string>> champs;
    const std::regex ligne_slot("^([0-9]+)\t[a-z]+\t\"(.*)\"$");
    const std::regex champ("\\{(objet|fichier|ligne|cle|texte|nombre|attendu)\\}");
    std::string ligne;
    while (std::getline(f, ligne)) {
        std::smatch m;
        if (!std::regex_match(ligne, m, ligne_slot)) continue;
        const std::string texte = m[2];
        auto& ensemble = champs[std::stoi(m[1])];
        for (auto it = std::sregex_iterator(texte.begin(), texte.end(), champ);
             it != std::sregex_iterator(); ++it)
            ensemble.insert((*it)[1]);
    }
    return champs;
}

TEST(FauteLecture, EveryLanguageNamesTheSameFieldsInASlot) {
    const auto fr = Champs_Des_Slots(TV_TEXTES "/fr/programme.txt");
    const auto en = Champs_Des_Slots(TV_TEXTES "/en/programme.txt");
    ASSERT_EQ(fr.size(), en.size());
    ASSERT_LE(static_cast<int>(fr.size()), NB_SLOTS_PROGRAMME);
    // The last slot of messages.h has its text.
    EXPECT_EQ(fr.rbegin()->first, static_cast<int>(MSG_ECRITURE_FICHIER_AJOUT));
    for (const auto& [slot, champs] : fr) EXPECT_EQ(en.at(slot), champs) << "slot " << slot;
    EXPECT_EQ(fr.at(MSG_TABLE_INCOMPLETE), (std::set<std::string>{"nombre", "ligne", "attendu"}));
}

// The texts given to a formatter take the same conversions, in the same order,
// in every language.
TEST(FauteLecture, EveryLanguageHasTheSameConversionsInASlot) {
    auto conversions = [](const std::string& chemin) {
        std::ifstream f(chemin);
        std::map<int, std::string> r;
        const std::regex ligne_slot("^([0-9]+)\t[a-z]+\t\"(.*)\"$");
        const std::regex conversion("%[-0-9.]*l?[a-z]");
        std::string ligne;
        while (std::getline(f, ligne)) {
            std::smatch m;
            if (!std::regex_match(ligne, m, ligne_slot)) continue;
            const std::string texte = m[2];
            std::string suite;
            for (auto it = std::sregex_iterator(texte.begin(), texte.end(), conversion);
                 it != std::sregex_iterator(); ++it)
                suite += it->str();
            r[std::stoi(m[1])] = suite;
        }
        return r;
    };
    const auto fr = conversions(TV_TEXTES "/fr/programme.txt");
    const auto en = conversions(TV_TEXTES "/en/programme.txt");
    for (const auto& [slot, suite] : fr) EXPECT_EQ(en.at(slot), suite) << "slot " << slot;
    EXPECT_EQ(fr.at(MSG_LACUNE_ENREGISTREMENTS), "%s%s%s%s%lu%s");
}

}  // namespace
