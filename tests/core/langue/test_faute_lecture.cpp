// A reader's fault put into its slot's text, and the program's own tables
// that hold those texts: every language names the same fields and takes the
// same conversions in a slot.
#include "core/faute_lecture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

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
    EXPECT_FALSE(Faute_Cles(MSG_VALEURS_REFUSEES, "BMP_POS.INI", {}));
    const FauteLecture f =
        Faute_Cles(MSG_VALEURS_REFUSEES, "BMP_POS.INI", {"FIN/DEF", "2/Y"});
    ASSERT_TRUE(f);
    EXPECT_EQ(f.message, MSG_VALEURS_REFUSEES);
    EXPECT_EQ(f.fichier, "BMP_POS.INI");
    EXPECT_EQ(f.cle, "FIN/DEF 2/Y");
}

// Slot number -> its text, from one programme.txt.
std::map<int, std::string> Textes_Des_Slots(const std::string& chemin) {
    std::ifstream f(chemin);
    EXPECT_TRUE(f) << chemin;
    std::map<int, std::string> textes;
    const std::regex ligne_slot("^([0-9]+)\t[a-z]+\t\"(.*)\"$");
    std::string ligne;
    while (std::getline(f, ligne)) {
        std::smatch m;
        if (std::regex_match(ligne, m, ligne_slot)) textes[std::stoi(m[1])] = m[2];
    }
    return textes;
}

// Slot number -> what `motif` finds in its text, in order.
std::map<int, std::vector<std::string>> Trouve_Dans_Slots(const std::string& chemin,
                                                          const std::regex& motif, int groupe) {
    std::map<int, std::vector<std::string>> r;
    for (const auto& [slot, texte] : Textes_Des_Slots(chemin)) {
        auto& trouves = r[slot];
        for (auto it = std::sregex_iterator(texte.begin(), texte.end(), motif);
             it != std::sregex_iterator(); ++it)
            trouves.push_back((*it)[groupe]);
    }
    return r;
}

// Slot number -> the fields its text names, from one programme.txt.
std::map<int, std::set<std::string>> Champs_Des_Slots(const std::string& chemin) {
    const std::regex champ("\\{(objet|fichier|ligne|cle|texte|nombre|attendu)\\}");
    std::map<int, std::set<std::string>> champs;
    for (const auto& [slot, trouves] : Trouve_Dans_Slots(chemin, champ, 1))
        champs[slot] = std::set<std::string>(trouves.begin(), trouves.end());
    return champs;
}

TEST(FauteLecture, EveryLanguageNamesTheSameFieldsInASlot) {
    const auto fr = Champs_Des_Slots(TV_TEXTES "/fr/programme.txt");
    const auto en = Champs_Des_Slots(TV_TEXTES "/en/programme.txt");
    ASSERT_EQ(fr.size(), en.size());
    ASSERT_LE(static_cast<int>(fr.size()), NB_SLOTS_PROGRAMME);
    // The last slot of messages.h has its text.
    EXPECT_EQ(fr.rbegin()->first, static_cast<int>(MSG_PARAM_TOUJOURS_TENU));
    for (const auto& [slot, champs] : fr) EXPECT_EQ(en.at(slot), champs) << "slot " << slot;
    EXPECT_EQ(fr.at(MSG_TABLE_INCOMPLETE), (std::set<std::string>{"nombre", "ligne", "attendu"}));
}

// The texts given to a formatter take the same conversions, in the same order,
// in every language.
TEST(FauteLecture, EveryLanguageHasTheSameConversionsInASlot) {
    const std::regex conversion("%[-0-9.]*l?[a-z]");
    const auto fr = Trouve_Dans_Slots(TV_TEXTES "/fr/programme.txt", conversion, 0);
    const auto en = Trouve_Dans_Slots(TV_TEXTES "/en/programme.txt", conversion, 0);
    for (const auto& [slot, suite] : fr) EXPECT_EQ(en.at(slot), suite) << "slot " << slot;
    EXPECT_EQ(fr.at(MSG_LACUNE_ENREGISTREMENTS),
              (std::vector<std::string>{"%s", "%s", "%s", "%s", "%lu", "%s"}));
}

}  // namespace
