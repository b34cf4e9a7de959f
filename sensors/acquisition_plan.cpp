/*
 * Turns the serial speed, the rack count and the operator's periods into the acquisition cycle and
 * the tick counts the cycle counters run on. A rack period is chosen, and the cycle is that period
 * times the active racks. The sampling period is snapped to whole cycles, and each other period
 * becomes a whole number of cycles. The counters at the end are shared with the acquisition loop,
 * which compares each one with its period.
 */
#include "sensors/acquisition_plan.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int PERIODE_RACK_DEFAUT = 350;
// Indexed by rack count 1 to 7; element 0 is never read, and a count outside that range keeps the
// current period.
constexpr int PERIODES_115200[8] = {0, 720, 480, 360, 240, 192, 138, 120};

int Periode_115200(int nb_racks, int actuelle) {
    return (nb_racks >= 1 && nb_racks <= 7) ? PERIODES_115200[nb_racks] : actuelle;
}
}  // namespace

int Periode_Rack_Demarrage(int vitesse, int nb_racks, int actuelle) {
    switch (vitesse) {
    case 9600:
        return 200;
    case 38400:
        return 500;
    case 115200:
        return Periode_115200(nb_racks, actuelle);
    default:
        return actuelle;
    }
}

int Periode_Rack_Replanification(int vitesse, int nb_racks_actifs, int actuelle) {
    return vitesse == 115200 ? Periode_115200(nb_racks_actifs, actuelle) : actuelle;
}

int Cycle_Ms(int periode_rack, int nb_racks_actifs) {
    // With 350 ms and 3 active racks the cycle is 1050 ms; with no active rack it is one rack
    // period, 350 ms.
    if (periode_rack <= 0) periode_rack = PERIODE_RACK_DEFAUT;
    return periode_rack * std::max(nb_racks_actifs, 1);
}

double Cycle_S(const ParamBlock& p) { return Cycle_Ms(p.Periode_Rack, p.Nb_Racks_Actifs) / 1000.0; }

double Cale_Periode(double periode, double cycle_s) {
    if (!(cycle_s > 0.0)) return periode;
    // Example: 2.5 s on a 1.05 s cycle gives 2 cycles, 2.1 s; 0.5 s gives 0 cycles, raised to one,
    // 1.05 s; an infinite period also becomes one cycle.
    double n = std::isfinite(periode) ? std::floor(periode / cycle_s + 1e-9) : 1.0;
    if (n < 1.0) n = 1.0;
    return n * cycle_s;
}

void Fixe_Periode_Acq(ParamBlock& p, double periode, double cycle_s) {
    p.Periode_Acq = Cale_Periode(periode, cycle_s);
}

uint32_t Ticks_Pour(double secondes, int cycle_ms) {
    if (cycle_ms <= 0 || !std::isfinite(secondes) || secondes <= 0) return 0;
    const double q = secondes * 1000.0 / cycle_ms;
    // Saturates instead of overflowing the 32-bit count.
    if (q >= 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(std::trunc(q + 1e-9 * std::max(1.0, q)));
}

PlanAcquisition Calcul_Plan(int periode_rack, int nb_racks_actifs, double periode_acq,
                            double periode_sauvegarde_continu,
                            double periode_sauvegarde_temporaire, bool replanification) {
    PlanAcquisition p{};
    if (periode_rack <= 0) periode_rack = PERIODE_RACK_DEFAUT;
    const int C = Cycle_Ms(periode_rack, nb_racks_actifs);
    p.cycle_ms = C;
    const double T = C / 1000.0;

    p.Periode_Acq = Cale_Periode(periode_acq, T);
    p.Periode_Moyennage_Ticks = Ticks_Pour(p.Periode_Acq, C);
    p.Periode_Sauvegarde_Ticks = Ticks_Pour(periode_sauvegarde_continu, C);

    // The window is 360 cycles in whole seconds, truncated: a 1050 ms cycle gives 378 s, and the
    // display period is then 378000 / 378000, one tick.
    int base = (C * 360) / 1000;
    if (replanification && base == 0) base = (periode_rack * 360) / 1000;
    p.Base_Temps = base;
    // One curve point per 1/360 of the graph window.
    const double q = p.Base_Temps * 1000.0 / (static_cast<double>(C) * 360.0);
    p.Periode_Affichage_Ticks = static_cast<uint32_t>(std::trunc(q));

    // Integer division: a 350 ms rack period gives 14 ticks.
    p.Periode_Alarmes_Ticks = static_cast<uint32_t>(5000 / periode_rack);
    p.Periode_Sauvegarde_Temporaire_Ticks = Ticks_Pour(periode_sauvegarde_temporaire, C);

    // The raise to at least 1 applies only without active racks.
    if (nb_racks_actifs <= 0) {
        for (uint32_t* t : {&p.Periode_Moyennage_Ticks, &p.Periode_Sauvegarde_Ticks,
                            &p.Periode_Affichage_Ticks, &p.Periode_Alarmes_Ticks,
                            &p.Periode_Sauvegarde_Temporaire_Ticks}) {
            *t = std::max<uint32_t>(*t, 1);
        }
    }
    return p;
}

uint32_t Periode_Moyennage_Ticks = 1;
uint32_t Compteur_Moyennage = 0;
uint32_t Periode_Sauvegarde_Ticks = 1;
uint32_t Compteur_Sauvegarde = 0;
uint32_t Periode_Affichage_Ticks = 1;
uint32_t Compteur_Affichage = 0;
uint32_t Periode_Sauvegarde_Temporaire_Ticks = 1;
uint32_t Compteur_Sauvegarde_Temporaire = 0;
uint32_t Periode_Alarmes_Ticks = 1;
uint32_t Compteur_Alarmes = 0;
int32_t Debut_Sauvegarde_Temporaire = 0;
