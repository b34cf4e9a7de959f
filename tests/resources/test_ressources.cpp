// The resource scripts are joined into one program: two resources of the same
// kind, name and language leave only the last one in it, so a window looking
// its picture or menu up by name silently gets another window's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Place {
    std::string fichier;
    int ligne = 0;
};

// Kind, name and language of every resource defined on one line
// ("NAME BITMAP ...", "301 MENU", "ID DIALOGEX ..."), with where it stands.
std::map<std::string, std::vector<Place>> Definitions(const std::filesystem::path& dossier) {
    std::map<std::string, std::vector<Place>> vues;
    for (const auto& e : std::filesystem::directory_iterator(dossier)) {
        if (e.path().extension() != ".rc") continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::string ligne, langue = "(default)";
        int n = 0;
        while (std::getline(f, ligne)) {
            ++n;
            std::istringstream mots(ligne);
            std::string nom, genre;
            mots >> nom >> genre;
            if (nom == "LANGUAGE") {
                langue = ligne.substr(ligne.find("LANGUAGE") + 8);
                continue;
            }
            if (nom.empty() || nom[0] == '/' || nom[0] == '#') continue;
            static const char* genres[] = {"BITMAP", "MENU", "DIALOG", "DIALOGEX", "ICON", "RCDATA"};
            for (const char* g : genres) {
                if (genre == g) vues[genre + " " + nom + " " + langue].push_back({e.path().filename().string(), n});
            }
        }
    }
    return vues;
}

TEST(Ressources, ChaqueNomNeDesigneQuUneRessource) {
    const auto vues = Definitions(TV_RESSOURCES);
    ASSERT_FALSE(vues.empty());
    for (const auto& [cle, places] : vues) {
        if (places.size() == 1) continue;
        std::string ou;
        for (const Place& p : places) ou += " " + p.fichier + ":" + std::to_string(p.ligne);
        ADD_FAILURE() << cle << " defined " << places.size() << " times:" << ou;
    }
}

}  // namespace
