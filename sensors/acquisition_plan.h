// Plan of the acquisition cycle: the per-rack period chosen from the serial
// speed and the rack count, and the tick counts of every period that runs in
// whole cycles.  Win32-free.
#pragma once
#include <cstdint>

#include "core/param.h"

// Per-rack period (ms) at start-up: 9600 baud 200, 38400 baud 500, 115200
// baud by rack count 1..7; otherwise `actuelle` is kept.
int Periode_Rack_Demarrage(int vitesse, int nb_racks, int actuelle);
// Per-rack period (ms) at re-planning: only 115200 baud follows the rack count.
int Periode_Rack_Replanification(int vitesse, int nb_racks_actifs, int actuelle);

// Cycle length (ms) actually used: one rack period per active rack, and one
// rack period when no rack is active, so the timer and every tick count stay
// finite.
int Cycle_Ms(int periode_rack, int nb_racks_actifs);

// The cycle of the parameter record in seconds, as the acquisition timer runs
// it: Cycle_Ms of its per-rack period and active racks.
double Cycle_S(const ParamBlock& p);

// The one rule that puts the sampling period on whole acquisition cycles of
// `cycle_s` seconds: floor(periode / cycle) cycles, at least one.  A quotient
// a hair below a whole number (binary fractions) counts as that number, so a
// snapped period snaps to itself.  A cycle that is not positive leaves the
// period as it is; a period that is not a number becomes one cycle.
double Cale_Periode(double periode, double cycle_s);

// The only writer of the sampling period (Periode_Acq): `periode` snapped by
// Cale_Periode on `cycle_s`.  The save period stays nominal: its records come
// at whole cycles through its tick count (Ticks_Pour).
void Fixe_Periode_Acq(ParamBlock& p, double periode, double cycle_s);

// Whole ticks of `secondes` in cycles of `cycle_ms`, truncated (a quotient a
// hair below a whole number because of binary fractions counts as whole).
uint32_t Ticks_Pour(double secondes, int cycle_ms);

struct PlanAcquisition {
    int32_t cycle_ms;
    double Periode_Acq;  // snapped to a whole number of cycles, at least one
    double Base_Temps;   // graph window (s), 360 points
    uint32_t Periode_Moyennage_Ticks;
    uint32_t Periode_Sauvegarde_Ticks;
    uint32_t Periode_Affichage_Ticks;
    uint32_t Periode_Alarmes_Ticks;
    uint32_t Periode_Sauvegarde_Temporaire_Ticks;
};

// replanification: at re-planning a graph window of 0 s falls back to one
// rack period's.  With no active rack every tick count is at least 1.
PlanAcquisition Calcul_Plan(int periode_rack, int nb_racks_actifs, double periode_acq,
                            double periode_sauvegarde_continu,
                            double periode_sauvegarde_temporaire, bool replanification);

// Periods in whole cycles with their counters; something is due when its
// counter reaches its period.
extern uint32_t Periode_Moyennage_Ticks;
extern uint32_t Compteur_Moyennage;
extern uint32_t Periode_Sauvegarde_Ticks;
extern uint32_t Compteur_Sauvegarde;
extern uint32_t Periode_Affichage_Ticks;
extern uint32_t Compteur_Affichage;
extern uint32_t Periode_Sauvegarde_Temporaire_Ticks;
extern uint32_t Compteur_Sauvegarde_Temporaire;
extern uint32_t Periode_Alarmes_Ticks;
extern uint32_t Compteur_Alarmes;
// Start of the last recording (seconds since 1970), set by the group view.
extern int32_t Debut_Sauvegarde_Temporaire;

// Frozen cycles after which the rack is told and the operator warned.
constexpr int32_t CYCLES_VALEURS_FIGEES = 10;
// Cycles without any active rack between two alarm evaluations.
constexpr int32_t CYCLES_SANS_RACK_ALARMES = 25;
