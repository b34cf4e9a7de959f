/*
 * Maps curve values and positions onto the fixed graph of a bridge-site window. It bounds the
 * operator's time base and derives how many acquisition ticks separate two curve points. It also
 * builds the time-axis labels and the scale edit texts. Segment_Graphe relies on Ligne_Graphe for
 * both ends; the other functions stand alone and keep no state.
 */
#include "sites/bridges/site_pont_graphe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sites/bridges/site_pont.h"

int Ligne_Graphe(double v, double bas, double haut) {
    // Pixels per unit of the scale: with bas 0 and haut 10, s is 24.9, so v 5 gives d 124.5,
    // truncated to 124, which is row 205.
    const double s = GRAPHE_HAUTEUR / (haut - bas);
    // A flat or inverted scale, or one so narrow that s is not finite, puts every value on the
    // bottom row, and so does a value that is not a number.
    if (!std::isfinite(v) || !(haut > bas) || !std::isfinite(s) || !(s > 0.0)) return GRAPHE_Y0;
    if (v < bas) return GRAPHE_Y0;
    // Held within the graph before the conversion: a far value must not
    // overflow the pixel arithmetic.
    const double d = std::min((v - bas) * s, 1000.0);
    int p = GRAPHE_Y0 - static_cast<int>(std::trunc(d));
    // A value above the top ends on row 78. The exact top is then moved to 79, so row 78 is
    // reached only beyond the top.
    p = std::clamp(p, 78, 328);
    if (v == haut) p = 79;
    return p;
}

bool Segment_Graphe(double pos_a, double val_a, double pos_b, double val_b, double bas,
                    double haut, SegmentGraphe& s) {
    if (!std::isfinite(pos_a) || !std::isfinite(pos_b)) return false;
    if (!std::isfinite(val_a) || !std::isfinite(val_b)) return false;
    const int pa = Ligne_Graphe(val_a, bas, haut);
    const int pb = Ligne_Graphe(val_b, bas, haut);
    // Row 78 at both ends means both lie beyond the top. Row 329 at both ends means both lie below
    // the bottom or the scale is unusable.
    if ((pa == GRAPHE_Y0 && pb == GRAPHE_Y0) || (pa == 78 && pb == 78)) return false;
    if (!(pos_a > 0.0 && pos_a < GRAPHE_NB_POINTS && pos_b > 0.0 && pos_b < GRAPHE_NB_POINTS)) {
        return false;
    }
    if (val_a == GRAPHE_POINT_VIDE || val_b == GRAPHE_POINT_VIDE) return false;
    // A point holding GRAPHE_POINT_VIDE or exactly zero breaks the curve: neither segment that
    // touches it is drawn.
    if (val_a == 0.0 || val_b == 0.0) return false;
    // Positions are truncated and shifted by GRAPHE_X0: position 10.7 gives x 286.
    s = {GRAPHE_X0 + static_cast<int>(std::trunc(pos_a)), pa,
         GRAPHE_X0 + static_cast<int>(std::trunc(pos_b)), pb};
    return true;
}

BaseTemps Verifie_Base_Temps(int32_t base_heure, double base_temps, int32_t periode_rack,
                             int32_t nb_racks_actifs) {
    BaseTemps b;
    // With every rack off the tick is 0: no minimum and a point at every tick
    // rather than a division by zero.
    const long long tick = std::max<long long>(0, static_cast<long long>(periode_rack) *
                                                      std::max<int32_t>(nb_racks_actifs, 0));
    // The minimum is 360 ticks in seconds. A rack period of 50 ms with 4 active racks makes a 200
    // ms tick and a 72 s minimum; a negative rack count counts as none.
    b.minimum_s = static_cast<int32_t>(std::min<long long>(tick * 360 / 1000, 2147483647LL));
    double t = base_temps;
    // NaN is taken as 0 and then checked like any other value.
    if (std::isnan(t)) t = 0.0;
    if (base_heure == 0) {
        if (t < b.minimum_s) {
            b.message = 1;
            b.borne = b.minimum_s;
            t = b.minimum_s;
        } else if (t >= 36001.0) {
            b.message = 2;
            b.borne = 36000;
            t = 36000.0;
        }
    } else {
        // In hours the base runs from 10 h to 3600 h. The upper test starts at 3601 h, and a base
        // past it is set to 3600 h (12960000 s).
        if (t < 36000.0) {
            b.message = 1;
            b.borne = 10;
            t = 36000.0;
        } else if (t >= 12963600.0) {
            b.message = 2;
            b.borne = 3600;
            t = 12960000.0;
        }
    }
    b.base_temps = t;
    if (tick > 0) {
        // The base t is spread over the 360 points: a 200 ms tick and t 720 s give 720000 / 72000,
        // which is 10 ticks per point.
        const double n = std::floor(t * 1000.0 / static_cast<double>(tick * 360));
        b.periode_affichage_ticks = static_cast<int32_t>(std::clamp(n, 0.0, 2147483647.0));
    }
    return b;
}

std::string Etiquette_Temps(int i, double base_temps, int32_t base_heure) {
    const double S = base_heure == 0 ? base_temps : base_temps / 3600.0;
    if (!std::isfinite(S) || S < 10.0 || S >= 100000.0) return "";
    // Label i is i sixths of the span: S 720 and i 2 give 240.
    const long long n = static_cast<long long>(std::trunc(i * (S / 6.0)));
    std::string t = std::to_string(n);
    // Numbers from the short spans get four or three trailing blanks.
    if (S < 100.0) t += "    ";
    else if (S < 1000.0) t += "   ";
    return t;
}

std::string Texte_Edition_Echelle(double v) {
    char t[64];
    std::snprintf(t, sizeof t, "%#.6g", v);
    std::string s = t;
    // The exponent is split off so that zeros are trimmed from the mantissa alone: 1.00000e+06
    // becomes 1.e+06.
    const std::size_t e = s.find_first_of("eE");
    std::string mantisse = e == std::string::npos ? s : s.substr(0, e);
    const std::string exposant = e == std::string::npos ? "" : s.substr(e);
    if (mantisse.find('.') != std::string::npos) {
        while (!mantisse.empty() && mantisse.back() == '0') mantisse.pop_back();
    }
    return mantisse + exposant;
}

bool Lit_Edition_Echelle(const std::string& texte, double& v) {
    return Lit_Saisie_Bornee(texte.c_str(), BORNES_ECHELLE_SITE, v);
}

bool Haut_Accepte(double haut, double bas) {
    return std::isfinite(haut) && std::isfinite(bas) && haut > bas;
}

bool Bas_Accepte(double bas, double haut) {
    return std::isfinite(haut) && std::isfinite(bas) && bas < haut;
}
