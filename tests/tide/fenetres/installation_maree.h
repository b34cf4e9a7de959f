// A small installation for the tide tests: two networks, levelling sensors of
// types 1, 2 and 3 and a WPS sensor, held as the program's records; and a
// coarse synthetic tide model in a folder of the test.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records.h"
#include "tests/support/installation.h"
#include "tide/maree_synthetique.h"

struct InstallationMaree : InstallationEssai {
    InstallationMaree() : InstallationEssai(0, 2) {
        Capteur(1, 1, "HLS_A", 1, 12.0, 3.0);
        Capteur(1, 2, "HLS_B", 1, -20.0, 8.0);
        Capteur(1, 3, "HLS_T2", 2, 5.0, 5.0);
        Capteur(2, 1, "HLS_C", 1, 40.0, -15.0);
        Capteur(2, 2, "WPS_1", 20, 0.0, 0.0);
        Capteur(2, 3, "HLS_T3", 3, 1.0, 1.0);
        Publie();
    }
    SensorRecord& S(int n, int s) { return reseaux[n]->capteur[s]; }
    void Capteur(int n, int s, const char* nom, int type, double x, double y) {
        SensorRecord& c = InstallationEssai::Capteur(n, s, type, nom);
        c.position_x = x;
        c.position_y = y;
        c.altitude = 150.0;
    }
    // Type-1 sensors of the installation.
    static constexpr int NB_HLS1 = 3;
};

constexpr const char* MODELE_ESSAI = "SYNTHETIQUE";

// A coarse model: quick to write and to convolve.
inline bool Ecrit_Modele_Essai(const std::string& dossier, std::string& erreur) {
    maree::OptionsModeleSynthetique o;
    o.pas_degres = 5.0;
    return maree::Ecrit_Modele_Synthetique(dossier, MODELE_ESSAI, o, erreur);
}
