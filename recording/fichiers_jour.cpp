#include "recording/fichiers_jour.h"

#include <utility>

namespace {

std::vector<std::pair<const void*, FichierJourDeclare>>& Declares() {
    static std::vector<std::pair<const void*, FichierJourDeclare>> declares;
    return declares;
}

}  // namespace

void Declare_Fichier_Jour(const void* cle, FichierJourDeclare f) {
    for (auto& d : Declares())
        if (d.first == cle) {
            d.second = std::move(f);
            return;
        }
    Declares().emplace_back(cle, std::move(f));
}

void Retire_Fichier_Jour(const void* cle) {
    auto& d = Declares();
    for (auto i = d.begin(); i != d.end(); ++i)
        if (i->first == cle) {
            d.erase(i);
            return;
        }
}

std::vector<FichierPris> Fichiers_Jour_Declares(int jour, int mois, int annee) {
    std::vector<FichierPris> pris;
    for (const auto& d : Declares()) {
        if (!d.second.chemin) continue;
        const std::string c = d.second.chemin(jour, mois, annee);
        if (!c.empty()) pris.push_back({c, d.second.qui});
    }
    return pris;
}
