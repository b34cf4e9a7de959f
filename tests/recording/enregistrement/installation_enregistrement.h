// A small two-rack installation for the recording tests, and the French text
// catalogue read from the sources.  Win32-free.
#pragma once
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "recording/fichier_resultat_texte.h"
#include "tests/support/installation.h"

#ifndef TV_SOURCE_DIR
// Without a build-supplied source folder the text files are looked for under the current
// directory.
#define TV_SOURCE_DIR "."
#endif

// Tables D1..D4 of one language, from resources/textes/<langue>/D<k>.txt.
struct CatalogueTest {
    // Row 0 is never filled, so row k holds table Dk; every slot starts empty, and a slot no line
    // names stays an empty string.
    char D[5][NB_SLOTS_TABLE][TAILLE_SLOT] = {};
    explicit CatalogueTest(const std::string& langue = "fr") {
        for (int k = 1; k <= 4; ++k) {
            // A missing file leaves the stream failed, so getline reads nothing and that table
            // stays all empty.
            std::ifstream f(std::string(TV_SOURCE_DIR) + "/resources/textes/" + langue + "/D" +
                            std::to_string(k) + ".txt");
            std::string ligne;
            while (std::getline(f, ligne)) {
                if (ligne.empty() || ligne[0] == '#') continue;
                // A line is a slot number, a tab, then the text between the first and the last
                // double quote, so quotes inside the text are kept: 12<tab>"a "b" c" puts a "b" c
                // in slot 12.
                const std::size_t tab = ligne.find('\t');
                const std::size_t q1 = ligne.find('"');
                const std::size_t q2 = ligne.rfind('"');
                if (tab == std::string::npos || q1 == std::string::npos || q2 <= q1) continue;
                // atoi gives 0 for a number it cannot read, so such a line lands in slot 0.
                const int slot = std::atoi(ligne.substr(0, tab).c_str());
                if (slot < 0 || slot >= NB_SLOTS_TABLE) continue;
                const std::string texte = ligne.substr(q1 + 1, q2 - q1 - 1);
                // At most TAILLE_SLOT-1 characters are copied, and the last byte stays zero from
                // the initialisation, so a cut text is still terminated; a later line with the
                // same slot overwrites it.
                std::strncpy(D[k][slot], texte.c_str(), TAILLE_SLOT - 1);
            }
        }
    }
    // The catalogue points into this object's arrays and is only valid while the object lives.
    CatalogueTextes textes() const { return {D[1], D[2], D[3], D[4]}; }
};

// Racks 1 and 2 active, rack 3 deactivated; network 1 on rack 1 (an HLS and
// an HLS3 sharing channel 1, a DT on channel 2), network 2 on rack 2 (a WPS2D,
// a KYL, a three-axis sensor and a single-channel sensor).
struct InstallationEnregistrement : InstallationEssai {
    // Stores the sums that give back the mean and the population deviation: Somme/n = mean and
    // Somme_Carres/n − mean² = deviation². For 12.5, 0.0015 and n = 4 that is 50 and 625.000009.
    static void Cumule(RackRecord& r, int e, double moyenne, double ecart, double n) {
        r.Somme[e] = moyenne * n;
        r.Somme_Carres[e] = (moyenne * moyenne + ecart * ecart) * n;
    }
    using InstallationEssai::Capteur;
    static void Capteur(NetworkRecord& n, int s, int type, const char* nom, int rack, int voie) {
        InstallationEssai::Capteur(n, s, type, nom, rack, voie);
    }

    InstallationEnregistrement() : InstallationEssai(3, 2) {
        ChannelRecord& hls = Voie(1, 1, 1);
        hls.Decimales_A = 3;
        hls.Decimales_B = 2;
        ChannelRecord& dt = Voie(1, 2, 13);
        dt.Decimales_A = 1;
        dt.Decimales_T = 2;
        RackRecord& r1 = *racks[1];
        // NbPt equals the n given to each Cumule call on this rack, so the sums divide back to the
        // intended means.
        r1.NbPt = 4;
        Cumule(r1, 0, 12.5, 0.0015, 4);   // HLS level
        Cumule(r1, 1, 21.25, 0.05, 4);    // HLS temperature
        Cumule(r1, 2, 19.5, 0.125, 4);    // DT A
        Cumule(r1, 3, -3.14159, 0.0, 4);  // DT B
        r1.Etat_Input = 0x5;
        r1.Etat_Output = 0xAAAA;

        ChannelRecord& wps = Voie(2, 1, 30);
        wps.Decimales_WPS_A = 2;
        wps.Decimales_WPS_B = 2;
        ChannelRecord& kyl = Voie(2, 2, 50);
        kyl.Decimales_A = 3;
        kyl.Decimales_B = 3;
        Voie(2, 3, 11).Decimales_A = 2;
        RackRecord& r2 = *racks[2];
        r2.NbPt = 3;
        Cumule(r2, 0, 0.05, 0.0, 3);
        Cumule(r2, 1, 1234567.0, 2.0, 3);
        Cumule(r2, 2, -0.0123, 0.001, 3);
        Cumule(r2, 3, 0.5, 0.0, 3);
        Cumule(r2, 4, 100.0, 0.0, 3);
        r2.Nb_Modules = 2;
        std::strcpy(r2.Module[1].Nom, "VEK1");
        std::strcpy(r2.Module[2].Nom, "MUZ2");
        r2.Module[1].Etat = 1;
        r2.Module[2].Etat = 4;

        RackRecord& r3 = *racks[3];
        r3.Etat_Rack = ETAT_RACK_DESACTIVE;
        r3.Nb_Modules = 1;
        std::strcpy(r3.Module[1].Nom, "HORS");
        r3.NbPt = 7;

        Capteur(1, 1, 1, "HLS01", 1, 1);
        Capteur(1, 2, 3, "HLS02", 1, 1);
        Capteur(1, 3, 13, "DT01", 1, 2);
        Capteur(2, 1, 30, "WPS01", 2, 1);
        Capteur(2, 2, 40, "XYZ01", 2, 1);
        Capteur(2, 3, 50, "KYL01", 2, 2);
        Capteur(2, 4, 11, "CAP01", 2, 3);
        Capteur(2, 5, 0, "VIDE", 2, 4);
    }
};

// Binary mode keeps the bytes as written, with no line-end translation; a file that cannot be
// opened gives an empty string.
inline std::string Lit_Texte(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Cells are joined with no separator.
inline std::string Joint(const LigneCellules& l) {
    std::string t;
    for (const std::string& c : l) t += c;
    return t;
}
