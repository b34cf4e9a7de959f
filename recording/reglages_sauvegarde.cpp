#include "recording/reglages_sauvegarde.h"

#include <cmath>

#include "core/nombres.h"

std::string Texte_Reglage(double x) { return Texte_Nombre(x, 4); }

double Pas_Periode_Acq(double valeur, double tick, int sens) {
    if (!(tick > 0.0)) return valeur;
    // The quotient as the box would show it, cut at its decimal point (an
    // exponent form keeps its first digit only).
    const std::string quotient = Texte_Reglage(valeur / tick);
    double n = 0.0;
    if (quotient.find('e') != std::string::npos) {
        for (char c : quotient) {
            if (c >= '0' && c <= '9') {
                n = c - '0';
                break;
            }
        }
        if (!quotient.empty() && quotient[0] == '-') n = -n;
    } else {
        double q = 0.0;
        Lit_Reel(quotient, q);
        n = std::trunc(q);
    }
    double periode = n * tick;
    if (sens > 0) {
        periode += tick;
        n = std::floor(periode / tick + 1e-9);
    } else if (sens < 0) {
        periode -= tick;
        n = std::floor(periode / tick + 1e-9);
    }
    // Below one cycle the period becomes one second's whole cycles, and never
    // less than one cycle: what is returned is what the period holds.
    if (periode <= 0.0) n = std::floor(1.0 / tick + 1e-9);
    if (n < 1.0) n = 1.0;
    return n * tick;
}

int Verifie_Reglages(double A, double P, double D, int H, bool temporaire, bool avec_intervalle) {
    if (!(D > 0.0) || !(P > 0.0) || !(A > 0.0) || (avec_intervalle && H < 0)) return -1;
    auto ratios = [&]() {
        if (P / A > 1000.0) return 47;
        if (P / A < 2.0) return 48;
        return 0;
    };
    if (!temporaire) return ratios();
    if (avec_intervalle && H > 0 && 2.0 * D >= H * 3600.0) return 98;
    if (D <= P) return 49;
    return ratios();
}
