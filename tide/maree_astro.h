// Body tide of the elastic earth from the positions of the Moon and the Sun.
#pragma once

namespace maree {

// Factors of one place, valid for every instant computed at that place.
struct FacteursLieu {
    double cosl = 0, sinl = 0;  // cosine and sine of the longitude
    double dlat = 0;            // geodetic minus geocentric latitude, radians
    double ct = 0, st = 0;      // cosine and sine of the geocentric colatitude
    double rad = 0;             // radius factor
    double g = 0;               // normal gravity at the place and height
    // Constant (permanent) parts of the tide at this place.
    double Cg = 0, Ct = 0, CsN = 0, CsE = 0, Cz = 0;
    double w = 0;  // 1 / (rad a)
};

FacteursLieu Facteurs_Lieu(double latitude, double longitude, double altitude);

struct PositionAstre {
    double sin_dec = 0, cos_dec = 0;  // declination
    double sin_eta = 0, cos_eta = 0;  // right ascension less Greenwich sidereal angle
    double x = 1;                     // mean distance over distance
};

struct PositionsAstres {
    PositionAstre lune, soleil;
    double parallaxe_lune = 0;  // seconds of arc
    double q_soleil = 1;        // distance over mean distance
};

// tau: Julian centuries of ephemeris time from 1899-12-31 12:00;
// delta_t: ephemeris time less universal time, seconds.
PositionsAstres Positions_Astres(double tau, double delta_t);

// Which quantities to compute: ng 1 gravity, -1 vertical, 0 none; nt and ns
// the number (0 or 1) of tilt and strain azimuths.
struct SelecteurMaree {
    int ng = 0, nt = 0, ns = 0;
    double azimut_inclinaison = 0;  // degrees clockwise from north
    double azimut_deformation = 0;
};

struct ResultatMaree {
    double gravite = 0;      // gravity (m/s2) or vertical value
    double inclinaison = 0;  // radians
    double deformation = 0;
};

ResultatMaree Maree_Terrestre(const FacteursLieu& lieu, const PositionsAstres& pos,
                              const SelecteurMaree& sel);

// Ephemeris-time argument of sample i (300 s apart) of day (annee, jour).
double Tau_Echantillon(int annee, int jour, int i, int pas_secondes);
double Delta_T(int annee);

}  // namespace maree
