// The replies of the meter that the readers must handle, each as the bytes
// that reach the line (simulated link) and as a line of the simulated meter's
// script (pseudo-terminal under Wine), with what the measurement (send "g",
// wait, read) and the plain read of the reply give.
#pragma once
#include <string>
#include <vector>

struct CasReponse {
    const char* nom;
    std::string perime;     // bytes already waiting before the "g"
    std::string octets;     // reply to "g"
    int delai_ms;           // reply delay after the "g"
    const char* script;     // the same as a line of the simulator's script
    double mesure;          // Disto_Mesure(liaison, 1)
    double lit_mesure;      // "g", 1500 ms, then Disto_Lit_Mesure
};

inline const std::vector<CasReponse>& Cas_Reponses() {
    static const std::vector<CasReponse> cas = {
        {"mot", "", "31..00+00012345\r\n", 0, "mot 12.345", 12.345, 12.345},
        {"bruit_devant", "", "\r\n\x01xE@31..00+00001000\r\n", 0,
         "bruit \\r\\n\\x01xE@ mot 1.0", 1.0, 1.0},
        {"interro_devant", "", "?\r\n31..00+00001000\r\n", 0, "bruit ?\\r\\n mot 1.0", 1.0,
         0.0},
        {"erreur_255", "", "@E255\r\n", 0, "erreur 255", 1255.0, 1255.0},
        {"erreur_212", "", "@E212\r\n", 0, "erreur 212", 1212.0, 1212.0},
        {"erreur_inconnue_203", "", "@E203\r\n", 0, "erreur 203", 1203.0, 1203.0},
        {"silence", "", "", 0, "silence", 0.0, 0.0},
        {"interro", "", "?\r\n", 0, "interro", 0.0, 0.0},
        {"interro_apres", "", "31..00+00012345?\r\n", 0, "brut 31..00+00012345?\\r\\n", 0.0,
         0.0},
        {"mot_tronque", "", "31..00+0001", 0, "tronque 11 12.345", 0.0, 0.0},
        {"erreur_tronquee", "", "@E", 0, "brut @E", 0.0, 0.0},
        {"retard_1000", "", "31..00+00003000\r\n", 1000, "retard 1000 mot 3.0", 3.0, 3.0},
        {"retard_2000", "", "31..00+00003000\r\n", 2000, "retard 2000 mot 3.0", 0.0, 0.0},
        {"rafale_300", "",
         [] {
             std::string r;
             while (r.size() < 300) r += "31..00+00001000\r\n";
             return r.substr(0, 300);
         }(),
         0, "rafale 300 1.0", 1.0, 1.0},
        {"mot_perime", "31..00+00009900\r\n", "31..00+00001500\r\n", 0, "perime 9.9 mot 1.5",
         1.5, 9.9},
        {"dechet_avec_E", "", "E12\r\n", 0, "brut E12\\r\\n", 0.0, 0.0},
        {"hors_portee_120m", "", "31..00+00120000\r\n", 0, "mot 120", 0.0, 0.0},
        {"negatif", "", "31..00-00001000\r\n", 0, "mot -1", 0.0, 0.0},
        {"mot_trop_long", "", "31..00+000123456\r\n", 0, "brut 31..00+000123456\\r\\n", 0.0,
         0.0},
    };
    return cas;
}
