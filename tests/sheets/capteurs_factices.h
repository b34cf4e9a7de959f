// Sensors of a small installation for the sheet tests: networks of sensor
// records held by the test, read through the sheets' accessor.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/instrio32_records.h"
#include "sheets/feuilles.h"
#include "sheets/traitement_point.h"

class CapteursFactices final : public AccesCapteurs {
public:
    // Adds a sensor to network `reseau` (networks are created as needed);
    // returns its slot.
    int Ajoute(int reseau, const std::string& nom, const std::string& numero_serie,
               double valeur_1 = 0.0) {
        if (static_cast<int>(reseaux_.size()) <= reseau) reseaux_.resize(reseau + 1);
        auto c = std::make_unique<SensorRecord>();
        std::memset(static_cast<void*>(c.get()), 0, sizeof *c);
        std::strncpy(c->nom, nom.c_str(), sizeof c->nom - 1);
        std::strncpy(c->libelle, numero_serie.c_str(), sizeof c->libelle - 1);
        c->valeur[1] = valeur_1;
        reseaux_[reseau].push_back(std::move(c));
        return static_cast<int>(reseaux_[reseau].size());
    }
    SensorRecord& Capteur_Modifiable(int reseau, int capteur) {
        return *reseaux_.at(reseau).at(capteur - 1);
    }
    void Valeur(int reseau, int capteur, double v, int voie = 1) {
        Capteur_Modifiable(reseau, capteur).valeur[voie] = v;
    }

    int Nb_Reseaux() const override {
        return reseaux_.empty() ? 0 : static_cast<int>(reseaux_.size()) - 1;
    }
    int Nb_Capteurs(int reseau) const override {
        if (reseau < 1 || reseau > Nb_Reseaux()) return 0;
        return static_cast<int>(reseaux_[reseau].size());
    }
    const SensorRecord* Capteur(int reseau, int capteur) const override {
        if (capteur < 1 || capteur > Nb_Capteurs(reseau)) return nullptr;
        return reseaux_[reseau][capteur - 1].get();
    }

private:
    std::vector<std::vector<std::unique_ptr<SensorRecord>>> reseaux_;
};

// A slot with its start values, deleting its processing objects at the end.
struct FeuilleTest {
    std::unique_ptr<SheetRecord> f;
    FeuilleTest() : f(std::make_unique<SheetRecord>()) { Initialise_Feuille(*f); }
    ~FeuilleTest() { Detruit_Objets_Points(*f); }
    FeuilleTest(const FeuilleTest&) = delete;
    FeuilleTest& operator=(const FeuilleTest&) = delete;
    SheetRecord& operator*() { return *f; }
    SheetRecord* operator->() { return f.get(); }
};
