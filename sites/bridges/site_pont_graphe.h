// Graph rules of the bridge-site windows: the row of a plotted value, which
// segments are drawn, the time base's bounds and the tick count between two
// curve points, the time-axis labels and the scale entry texts.
// Win32-free.
#pragma once
#include <cstdint>
#include <string>

#include "core/lecteur_ini.h"

// Fixed geometry of the graph (client pixels).
constexpr int GRAPHE_X0 = 276;
constexpr int GRAPHE_Y0 = 329;
constexpr int GRAPHE_HAUTEUR = 249;
constexpr int GRAPHE_NB_POINTS = 360;
constexpr double GRAPHE_POINT_VIDE = 10000.0;

// Row of value v on a scale from bas to haut: 329 below the bottom, 79 at the
// top exactly, else within 78..328.  The value is held within the graph before
// it becomes a pixel, so any value (even huge) gives a row; a scale whose top
// is not above its bottom puts every value on row 329.
int Ligne_Graphe(double v, double bas, double haut);

// Segment between two points (position on the time axis, value); false when
// it is not drawn: both ends below the bottom or both clamped to the top row,
// a position outside 0 < x < 360, an empty (10000.0) or zero value, a value or
// position that is not a finite number.
struct SegmentGraphe {
    int x1, y1, x2, y2;
};
bool Segment_Graphe(double pos_a, double val_a, double pos_b, double val_b, double bas,
                    double haut, SegmentGraphe& s);

// Checking a time base.  `base_heure` 0 seconds, 1 hours; `base_temps` in
// seconds; the acquisition tick is periode_rack x nb_racks_actifs ms.
struct BaseTemps {
    double base_temps = 0.0;  // kept or bounded, in seconds
    int message = 0;          // 0 none, 1 below the minimum, 2 above the maximum
    long long borne = 0;      // the bound named in the message (in the unit)
    int32_t minimum_s = 0;    // 360 ticks in seconds (0 when no rack runs)
    int32_t periode_affichage_ticks = 0;  // ticks between two curve points
    bool recalcule = true;
};
BaseTemps Verifie_Base_Temps(int32_t base_heure, double base_temps, int32_t periode_rack,
                             int32_t nb_racks_actifs);

// Label i (0..6) of the time axis: the integer part of i x S / 6 and the
// padding blanks, or "" when S (seconds or hours) is below 10 or at least 1e5.
std::string Etiquette_Temps(int i, double base_temps, int32_t base_heure);

// Text of a scale edit box: six significant digits as "%g" chooses, trailing
// zeros dropped and the point kept ("15.", "0.25", "1.e+06").
std::string Texte_Edition_Echelle(double v);
// The box's text as a scale value: read whole (Lit_Saisie_Bornee,
// core/lecteur_ini.h: a decimal comma, a unit, an empty box or a number
// beyond a double is none) within BORNES_ECHELLE_SITE.  False, v untouched,
// for a text refused.
constexpr Bornes BORNES_ECHELLE_SITE = BORNES_GRANDEUR;
bool Lit_Edition_Echelle(const std::string& texte, double& v);
// A new top must be above the bottom, a new bottom below the top; values that
// are not finite numbers are refused.
bool Haut_Accepte(double haut, double bas);
bool Bas_Accepte(double bas, double haut);
