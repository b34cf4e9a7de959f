/*
 * Works out the smallest time base the acquisition plan allows and checks, bounds or converts a
 * time base held in seconds. Verifie_Base_Temps is the core check. The restore path and the unit
 * switch both read the text through Nombre_Base_Temps before checking it, and both replace the
 * nothing-in-hours result with the 10-hour minimum. Texte_Message_Base_Temps turns any refusal
 * into the text shown.
 */
#include "views/groupe/base_temps.h"

#include <cmath>

#include "core/lecteur_ini.h"

int Temps_Minimum(int periode_rack, int nb_racks_actifs) {
    // Computed in 64 bits so the product cannot overflow int before the division; period 500 with
    // 4 racks gives 500*4*360/1000 = 720 s, and any remainder is dropped.
    const long long t = static_cast<long long>(periode_rack) * nb_racks_actifs * 360 / 1000;
    return static_cast<int>(t);
}

Resultat_Base_Temps Verifie_Base_Temps(double v, int base_heure, int temps_minimum) {
    Resultat_Base_Temps r;
    const double T = temps_minimum;
    if (base_heure == 1) {
        // In hours the accepted range is 36000 up to but not including 12963600 seconds: the upper
        // bound gets 3600 s more than BASE_MAX_HEURES.
        if (v >= BASE_MIN_HEURES && v < BASE_MAX_HEURES + 3600.0) {
            r.accepte = true;
            r.base_temps = v;
        } else if (v <= 0.0) {
            r.base_temps = 3600.0;
            r.message = Message_Base_Temps::Nul_Heures;
            r.nombre_message = 1;
        } else if (v < BASE_MIN_HEURES) {
            r.base_temps = BASE_MIN_HEURES;
            r.message = Message_Base_Temps::Trop_Petit_Heures;
            r.nombre_message = 10;
        } else {
            r.base_temps = BASE_MAX_HEURES;
            r.message = Message_Base_Temps::Trop_Grand_Heures;
            r.nombre_message = 3600;
        }
        return r;
    }
    // In seconds a value is accepted from T up to but not including 36001, and only when it is
    // positive; with T 720, a value of 700 is raised to 720.
    if (v >= T && v < BASE_MAX_SECONDES + 1.0 && v > 0.0) {
        r.accepte = true;
        r.base_temps = v;
    } else if (v <= 0.0 || v < T) {
        r.base_temps = T;
        r.message = Message_Base_Temps::Trop_Petit_Secondes;
        r.nombre_message = temps_minimum;
    } else {
        r.base_temps = BASE_MAX_SECONDES;
        r.message = Message_Base_Temps::Trop_Grand_Secondes;
        r.nombre_message = 36000;
    }
    return r;
}

Resultat_Base_Temps Borne_Base_Temps_Restauree(const std::string& texte, int base_heure,
                                               int temps_minimum) {
    Resultat_Base_Temps r = Verifie_Base_Temps(Nombre_Base_Temps(texte), base_heure, temps_minimum);
    // Nothing or less in hours becomes the 10-hour minimum here instead of the 3600 s a typed
    // value gets.
    if (r.message == Message_Base_Temps::Nul_Heures) {
        r.base_temps = BASE_MIN_HEURES;
        r.message = Message_Base_Temps::Trop_Petit_Heures;
        r.nombre_message = 10;
    }
    return r;
}

Resultat_Bascule Bascule_Unite(const std::string& texte_base, bool vers_heures,
                               int temps_minimum) {
    Resultat_Bascule b;
    const double nombre = Nombre_Base_Temps(texte_base);
    if (vers_heures) {
        // The digits shown in seconds become hours: "20" gives 72000 s, which is accepted; "5"
        // gives 18000 s, which is raised to 36000.
        const double v = nombre * 3600.0;
        b.base = Verifie_Base_Temps(v, 1, temps_minimum);
        if (b.base.message == Message_Base_Temps::Nul_Heures) {
            // Switching a time base of nothing gives the 10-hour minimum.
            b.base.base_temps = BASE_MIN_HEURES;
            b.base.message = Message_Base_Temps::Trop_Petit_Heures;
            b.base.nombre_message = 10;
        }
        return b;
    }
    const double v = nombre;
    const double T = temps_minimum;
    // From hours back to seconds, the stored seconds are checked as typed seconds, but only values
    // from T up to below 7201 are accepted here.
    if (v >= T && v < 7201.0 && v > 0.0) {
        b.base.accepte = true;
        b.base.base_temps = v;
    } else if (v < T || v <= 0.0) {
        b.base.base_temps = T;
        b.base.message = Message_Base_Temps::Trop_Petit_Secondes;
        b.base.nombre_message = temps_minimum;
    } else if (v > BASE_MAX_SECONDES) {
        b.base.base_temps = BASE_MAX_SECONDES;
        b.base.message = Message_Base_Temps::Trop_Grand_Secondes;
        b.base.nombre_message = 36000;
    } else {
        b.base.accepte = true;
        b.base.base_temps = v;
        b.inchange = true;
    }
    return b;
}

std::string Texte_Message_Base_Temps(const char* debut, const Resultat_Base_Temps& r) {
    const char* unite = "";
    switch (r.message) {
    case Message_Base_Temps::Aucun: return std::string();
    case Message_Base_Temps::Trop_Petit_Secondes:
    case Message_Base_Temps::Trop_Grand_Secondes: unite = " s"; break;
    case Message_Base_Temps::Nul_Heures:
    case Message_Base_Temps::Trop_Petit_Heures: unite = " h"; break;
    case Message_Base_Temps::Trop_Grand_Heures: unite = " H"; break;
    }
    // Two spaces separate the text from the number; Trop_Petit_Secondes with 720 gives the debut
    // text followed by "  720 s".
    return std::string(debut ? debut : "") + "  " + std::to_string(r.nombre_message) + unite;
}
