// The one installation builder of the tests: racks, networks and sensors in
// the shared record types, zero-filled and owned by the object, put together
// by a few calls; published in the program's tables (Config_Inst, Tab_Racks,
// Tab_Reseaux) while it lives when a test needs the program to see it.
// Win32-free.
#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "core/records.h"

class InstallationEssai {
public:
    InstallConfig config{};
    RackRecord* racks[TAILLE_TAB_RACKS] = {};         // 0..nb_racks
    NetworkRecord* reseaux[TAILLE_TAB_RESEAUX] = {};  // 0..nb_reseaux

    InstallationEssai(int nb_racks, int nb_reseaux) {
        config.Nb_Racks = nb_racks;
        config.Nb_Reseaux = nb_reseaux;
        for (int r = 0; r <= nb_racks; ++r) {
            racks_.push_back(Zero<RackRecord>());
            racks[r] = racks_.back().get();
            racks[r]->Numero_Rack = r;
        }
        for (int n = 0; n <= nb_reseaux; ++n) {
            reseaux_.push_back(Zero<NetworkRecord>());
            reseaux[n] = reseaux_.back().get();
        }
    }
    ~InstallationEssai() {
        if (!publiee_) return;
        Config_Inst = nullptr;
        for (int r = 0; config.Nb_Racks > 0 && r <= config.Nb_Racks; ++r) Tab_Racks[r] = nullptr;
        for (int n = 0; n <= config.Nb_Reseaux; ++n) Tab_Reseaux[n] = nullptr;
    }
    InstallationEssai(const InstallationEssai&) = delete;
    InstallationEssai& operator=(const InstallationEssai&) = delete;

    // Makes the program's tables point at these records until destruction.
    void Publie() {
        Config_Inst = &config;
        // An installation without racks leaves the rack table to the test.
        for (int r = 0; config.Nb_Racks > 0 && r <= config.Nb_Racks; ++r) Tab_Racks[r] = racks[r];
        for (int n = 0; n <= config.Nb_Reseaux; ++n) Tab_Reseaux[n] = reseaux[n];
        publiee_ = true;
    }

    // Sensor slot s of network `reseau` (the network's count grows to s).
    static SensorRecord& Capteur(NetworkRecord& reseau, int s, int type, const char* nom, int rack = 0,
                                 int voie = 0) {
        SensorRecord& c = reseau.capteur[s];
        c.type = type;
        std::strncpy(c.nom, nom, sizeof c.nom - 1);
        std::strncpy(c.libelle, nom, sizeof c.libelle - 1);
        c.rack = rack;
        c.rack_valeurs = rack;
        c.voie = voie;
        if (s > reseau.nb_capteurs) reseau.nb_capteurs = s;
        return c;
    }
    SensorRecord& Capteur(int n, int s, int type, const char* nom, int rack = 0, int voie = 0) {
        return Capteur(*reseaux[n], s, type, nom, rack, voie);
    }
    // Channel v of a rack, of `type`, named after its sensor when given.
    static ChannelRecord& Voie(RackRecord& rack, int v, int type, const char* nom = nullptr) {
        ChannelRecord& voie = rack.Voie[v];
        voie.Type = type;
        if (nom) std::strncpy(voie.Nom_Capteur, nom, sizeof voie.Nom_Capteur - 1);
        return voie;
    }
    ChannelRecord& Voie(int r, int v, int type, const char* nom = nullptr) {
        return Voie(*racks[r], v, type, nom);
    }

private:
    template <typename T>
    static std::unique_ptr<T> Zero() {
        // The records are plain data read as the library lays them out.
        std::unique_ptr<T> p(new T);
        std::memset(static_cast<void*>(p.get()), 0, sizeof(T));
        return p;
    }
    std::vector<std::unique_ptr<RackRecord>> racks_;
    std::vector<std::unique_ptr<NetworkRecord>> reseaux_;
    bool publiee_ = false;
};
