// The sensors of an installation description (the demo's by default), parsed
// as the simulated instrument library does and read through the sheets'
// accessor.  Win32-free: the fuzz targets use it too.
#pragma once
#include <string>

#include "platform/instrio32/description.h"
#include "sheets/traitement_point.h"

class CapteursInstallation : public AccesCapteurs {
  public:
    explicit CapteursInstallation(const std::string& description = DESCRIPTION_DEMO) {
        ok = Analyse_Description(description, "INSTRIO32.INI", inst, erreur);
    }
    int Nb_Reseaux() const override { return inst.nb_reseaux; }
    int Nb_Capteurs(int reseau) const override {
        return reseau >= 1 && reseau <= inst.nb_reseaux ? inst.reseaux[reseau].nb_capteurs : 0;
    }
    const SensorRecord* Capteur(int reseau, int capteur) const override {
        if (capteur < 1 || capteur > Nb_Capteurs(reseau)) return nullptr;
        return &inst.reseaux[reseau].capteurs[capteur];
    }
    SensorRecord& Modifiable(int reseau, int capteur) {
        return inst.reseaux[reseau].capteurs[capteur];
    }

    Installation inst;
    bool ok = false;
    std::string erreur;  // why the description was refused
};
