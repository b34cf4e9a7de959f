// Calendar and names of the tide simulation: Universal Time dates and their
// seconds, the checks of the simulation dialog, the tide result file names
// and the choice of effects.  Win32-free.
#pragma once

#include <cstdint>
#include <string>

namespace maree {

// A date and time in Universal Time.
struct DateUTC {
    int annee = 1970;
    int mois = 1;  // 1..12
    int jour = 1;  // 1..31
    int heure = 0;
    int minute = 0;
    int seconde = 0;
    int jour_annee = 1;  // 1 January is 1
};

// Seconds since 1970-01-01 00:00:00 UTC of the given fields; fields out of
// their range carry into the next ones (31 April is 1 May, hour 24 is the
// next day, month 13 is January of the next year).
int64_t Secondes_UTC(int annee, int mois, int jour, int heure, int minute, int seconde);
// The calendar fields of a number of seconds since 1970 (UTC).
DateUTC Date_UTC(int64_t secondes);
// The fields brought back into their ranges.
DateUTC Normalise_UTC(int annee, int mois, int jour, int heure, int minute, int seconde);

// Limits of the simulation: the step in whole minutes (a step of 0 would
// never advance; the tide components tabulate one day at a time) and the
// years whose seconds fit the 32-bit time fields of the parameter record.
constexpr int INCREMENT_MIN = 1;
constexpr int INCREMENT_MAX = 1440;
constexpr int ANNEE_SIMULATION_MIN = 1970;
constexpr int ANNEE_SIMULATION_MAX = 2037;
inline bool Increment_Valide(int minutes) {
    return minutes >= INCREMENT_MIN && minutes <= INCREMENT_MAX;
}
inline bool Annee_Simulation_Valide(int annee) {
    return annee >= ANNEE_SIMULATION_MIN && annee <= ANNEE_SIMULATION_MAX;
}

// The fields a scroll bar of the simulation dialog steps.
enum class ChampSimulation { Annee, Mois, Jour, Heure, Increment };
// One scroll step: code 0 (line up) adds 1, code 1 (line down) takes 1, any
// other code changes nothing; then the value is held to its field's range.
int Pas_Defilement(ChampSimulation champ, int valeur, int code);

// Order of the start and end dates ({year, month, day, ...}): 0 when the
// start comes first, else the reason it does not.
enum class OrdreDates { Correct = 0, Jour = 1, Mois = 2, Annee = 3 };
OrdreDates Controle_Ordre(const int32_t debut[6], const int32_t fin[6]);

// "_TM_" + "E" (elevation, 0) or "D" (deviation, 1) + "" (both effects, 0),
// "D" (direct, 1) or "I" (indirect, 2) + ".TXT"; empty for an effect choice
// outside 0..2.
std::string Suffixe_Maree(int elevation_deviation, int direct_indirect);
// A name less its four-character extension, then "_DD_MM_YYYY" and the
// suffix above.
std::string Nom_Fichier_Maree(const std::string& nom_seul, int jour, int mois, int annee,
                              int elevation_deviation, int direct_indirect);

// Effect choice from the two boxes: 0 both, 1 only direct, 2 only indirect,
// -1 when neither is checked.
int Effet_Depuis_Cases(bool direct, bool indirect);
// The effect the choice keeps of a direct and an indirect value.
double Effet_Choisi(double direct, double indirect, int direct_indirect);

}  // namespace maree
