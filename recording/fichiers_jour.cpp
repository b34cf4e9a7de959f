/*
 * Keeps two registries keyed by the address of the declaring window: the day's files each window
 * writes, and the files each window holds. Windows add and withdraw entries, and the stored
 * functions run only when a list is asked for, so the paths follow the day asked and each window's
 * current state.
 */
#include "recording/fichiers_jour.h"

#include <utility>

namespace {

// What windows declare under their own key, the last declaration of a key
// replacing the one before.
template <typename T>
class Declarations {
public:
    // Searches linearly by key; a repeated key replaces its value in place, so the entry keeps its
    // position in the list.
    void Declare(const void* cle, T valeur) {
        for (auto& d : liste_)
            if (d.first == cle) {
                d.second = std::move(valeur);
                return;
            }
        liste_.emplace_back(cle, std::move(valeur));
    }
    void Retire(const void* cle) {
        for (auto i = liste_.begin(); i != liste_.end(); ++i)
            if (i->first == cle) {
                liste_.erase(i);
                return;
            }
    }
    const std::vector<std::pair<const void*, T>>& Liste() const { return liste_; }

private:
    std::vector<std::pair<const void*, T>> liste_;
};

// A function-local static, built on first use whatever the order of static initialisation.
Declarations<FichierJourDeclare>& Declares() {
    static Declarations<FichierJourDeclare> declares;
    return declares;
}

Declarations<FichiersTenus>& Tenus() {
    static Declarations<FichiersTenus> tenus;
    return tenus;
}

}  // namespace

void Declare_Fichier_Jour(const void* cle, FichierJourDeclare f) { Declares().Declare(cle, std::move(f)); }

void Retire_Fichier_Jour(const void* cle) { Declares().Retire(cle); }

std::vector<FichierPris> Fichiers_Jour_Declares(int jour, int mois, int annee) {
    std::vector<FichierPris> pris;
    for (const auto& d : Declares().Liste()) {
        // Entries with no path function, or whose function returns an empty path, are left out.
        if (!d.second.chemin) continue;
        const std::string c = d.second.chemin(jour, mois, annee);
        if (!c.empty()) pris.push_back({c, d.second.qui});
    }
    return pris;
}

void Declare_Fichiers_Tenus(const void* cle, FichiersTenus fichiers) { Tenus().Declare(cle, std::move(fichiers)); }

void Retire_Fichiers_Tenus(const void* cle) { Tenus().Retire(cle); }

std::vector<FichierPris> Fichiers_Tenus() {
    std::vector<FichierPris> tenus;
    for (const auto& t : Tenus().Liste()) {
        if (!t.second) continue;
        for (FichierPris& f : t.second()) tenus.push_back(std::move(f));
    }
    return tenus;
}
