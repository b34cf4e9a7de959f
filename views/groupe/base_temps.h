// Time base of the group view's graph: the limits that follow from the
// acquisition plan, the check of a typed value and the switch between the
// seconds and hours units.  The time base is always held in seconds; the unit
// only says how it is shown and typed.
//
// Win32-free; the view shows the message and applies the result.
#pragma once
#include <string>

#include "core/reglages.h"

// Messages of a refused time base (texts D1.29 / D1.30 with a number).
enum class Message_Base_Temps {
    Aucun,
    Trop_Petit_Secondes,  // D1.29 + "  " + T + " s"
    Trop_Grand_Secondes,  // D1.30 + "  " + 36000 + " s"
    Nul_Heures,           // D1.29 + "  " + 1 + " h"
    Trop_Petit_Heures,    // D1.29 + "  " + 10 + " h"
    Trop_Grand_Heures     // D1.30 + "  " + 3600 + " H"
};

struct Resultat_Base_Temps {
    bool accepte = false;      // the value stands as given
    double base_temps = 0.0;   // time base to use, seconds
    Message_Base_Temps message = Message_Base_Temps::Aucun;
    int nombre_message = 0;    // the number the message shows
};

constexpr double BASE_MAX_SECONDES = 36000.0;       // 10 h
constexpr double BASE_MIN_HEURES = 36000.0;         // 10 h
constexpr double BASE_MAX_HEURES = 12960000.0;      // 3600 h

// T: whole seconds needed for 360 acquisition ticks of the active racks.
int Temps_Minimum(int periode_rack, int nb_racks_actifs);

// Check of a time base v (seconds) in the unit base_heure (0 s, 1 h), in the
// order: accepted; 0 or less; too small; too large.
Resultat_Base_Temps Verifie_Base_Temps(double v, int base_heure, int temps_minimum);

// The time base the state file holds (Timing_bases_String: whole seconds
// in both units), checked once the restore has read it: as a typed value,
// against the stored seconds whatever the unit, except that nothing or less
// in hours is bounded to the 10-hour minimum, inside the range like every
// other value.  A text that is no number counts 0 (Nombre_Base_Temps).
Resultat_Base_Temps Borne_Base_Temps_Restauree(const std::string& texte, int base_heure,
                                               int temps_minimum);

// Switch of the unit.  texte_base: the time base as held in whole seconds
// (Timing_bases_String).  vers_heures: from seconds to hours (the digits
// shown are kept and become hours); otherwise from hours to seconds, where a
// value between 7201 and 36000 s stays without a test (inchange true).
struct Resultat_Bascule {
    Resultat_Base_Temps base;
    bool inchange = false;
};
Resultat_Bascule Bascule_Unite(const std::string& texte_base, bool vers_heures,
                               int temps_minimum);

// The message text: debut is D1.29 or D1.30 of the current language.
std::string Texte_Message_Base_Temps(const char* debut, const Resultat_Base_Temps& r);
