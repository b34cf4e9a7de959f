/*
 * Computes the body tide of an elastic earth at one place and instant. Facteurs_Lieu turns
 * latitude, longitude and height into factors that are fixed for the place. Positions_Astres turns
 * one time argument into the Moon's and Sun's declination, hour-angle terms and distance ratio,
 * with no dependence on the place. Maree_Terrestre combines the two into the gravity, vertical,
 * tilt and strain values that SelecteurMaree asks for. Tau_Echantillon and Delta_T build the time
 * argument for sample i of a day. Apart from the constant tables below, no state is kept between
 * calls.
 */
#include "tide/maree_astro.h"

#include <cmath>

#include "tide/maree_outils.h"

namespace maree {

namespace {

const double a_terre = 6378140.0;
const double f_aplat = 0.00335281;
const double m_centr = 0.00344978;
const double g_e = 9.798277692;
const double g_a = 9.79828;
const double g_R = 9.82022;
const double dtr = 0.01745329252;
const double deg_rad = 57.2958;

// Love numbers of degrees 2, 3, 4.
const double love_h[5] = {0, 0, 0.6114, 0.2891, 0.175};
const double love_k[5] = {0, 0, 0.304, 0.09421, 0.043};
const double love_l[5] = {0, 0, 0.0832, 0.0145, 0.0103};

// Valid only for n = 2..4, because the Love tables have five entries and entries 0 and 1 are zero;
// n = 0 would divide by zero. For n = 2: 1 + 0.6114 − 1.5·0.304 = 1.1554.
double delta_n(int n) {
    return 1.0 + (2.0 / n) * love_h[n] - ((n + 1.0) / n) * love_k[n];
}
// For n = 2: 1 + 0.304 − 0.6114 = 0.6926. The result scales the tilt and the ellipticity term in
// Maree_Terrestre.
double gamma_n(int n) {
    return 1.0 + love_k[n] - love_h[n];
}

const double A_lune = 0.016592496, E_lune = 78451.25;
const double A_soleil = 4.2635233e-05, E_soleil = 2123576200000.0;
const double parallaxe_moyenne = 3422.45;

}  // namespace

// Latitude and longitude are taken in degrees, since dtr multiplies both. The altitude must be in
// the unit of a_terre, because it is divided by a_terre when gravity is reduced for height.
FacteursLieu Facteurs_Lieu(double latitude, double longitude, double altitude) {
    FacteursLieu p;
    const double f = f_aplat, m = m_centr;
    p.cosl = std::cos(dtr * longitude);
    p.sinl = std::sin(dtr * longitude);
    p.dlat =
        std::sin(2 * dtr * latitude) * f * (1 + f / 2) - std::sin(4 * dtr * latitude) * f * f / 2;
    // Geocentric colatitude: π/2 minus (latitude − dlat), in radians. Its cosine and sine, ct and
    // st, are used by every later term.
    const double theta = 1.5707963267949 - (dtr * latitude - p.dlat);
    p.ct = std::cos(theta);
    p.st = std::sin(theta);
    const double ct2 = p.ct * p.ct, st2 = p.st * p.st;
    p.rad = 1 - f * ct2 * (1 + 1.5 * f * st2);
    const double g0 = g_e * (1 + f - 1.5 * m + f * (f - 1.9285714285714286 * m) +
                             ((2.5 * m - f) - f * (f - 2.7857142857142856 * m)) * ct2 -
                             (f / 2) * (7 * f - 15 * m) * ct2 * st2);
    // Normal gravity falls linearly with height. At altitude 0 the factor is zero, so g equals g0.
    p.g = g0 - g0 * 2 * altitude * (1 + f + m - 2 * f * ct2) / a_terre;

    // The permanent parts belong to the place: they are computed here for
    // every place rather than once for the first place of the process.
    p.Cg = (3 * ct2 - 1) * (-3.0481e-7) * delta_n(2) * p.rad;
    p.Ct = p.ct * (-9.1445e-7) * p.st * gamma_n(2) * p.rad / p.g;
    p.CsN = ((3 * ct2 - 1) * love_h[2] - 6 * (2 * ct2 - 1) * love_l[2]) * (-1.555e-8);
    p.CsE = ((3 * ct2 - 1) * love_h[2] - 6 * ct2 * love_l[2]) * (-1.555e-8);
    // Cz is the permanent part that is subtracted from the vertical value (ng = −1). Cg is
    // subtracted from gravity (ng = 1).
    p.Cz = (1 - 3 * ct2) * 0.0992064;
    p.w = 1.0 / (p.rad * a_terre);
    return p;
}

PositionsAstres Positions_Astres(double tau, double delta_t) {
    PositionsAstres r;
    const double T2 = tau * tau;
    // U is in the hours that Tau_Echantillon divides by 876600. Removing 12 h and delta_t in hours
    // recovers the hour count that Tau_Echantillon started from, as long as the same delta_t is
    // passed in.
    const double U = 876600.0 * tau - 12.0 - delta_t / 3600.0;
    const double u = Reste_Arrondi(U, 24.0);
    const double eps = 0.409319747 - 0.0002271107 * tau;
    const double se = std::sin(eps), ce = std::cos(eps);

    // Sun.
    const double periode = 62.8318530717958;
    double Ls = 628.3319508731 * tau + 4.881627982482 + 5.23598775578e-6 * T2;
    Ls = Reste_Arrondi(Ls, periode);
    Ls += periode;
    Ls = Reste_Arrondi(Ls, periode);
    const double ps = 0.0300052641669 * tau + 4.908229466993 + 7.90246300201e-6 * T2;
    const double e = 0.01675104 - 4.18e-5 * tau - 1.26e-7 * T2;
    // (u − 12) hours are turned into radians at π/12 per hour, then the Sun's mean longitude is
    // added. The result is the sidereal angle that both bodies' eta are measured from.
    const double thetag = (u - 12.0) * 0.2617993877971 + Ls;
    const double M = Ls - ps;
    const double sM = std::sin(M), cM = std::cos(M);
    // Ecliptic longitude of the Sun: the mean longitude plus a correction that is second order in
    // the eccentricity e.
    const double lam = Ls + e * sM * (2 + 2.5 * e * cM);
    const double sl = std::sin(lam), cl = std::cos(lam);
    r.soleil.sin_dec = se * sl;
    // The cosine is taken as the positive root, which holds because a declination lies within
    // ±90°.
    r.soleil.cos_dec = std::sqrt(1 - r.soleil.sin_dec * r.soleil.sin_dec);
    const double alpha_s = std::atan2(ce * sl, cl);
    // (cM − sM)(cM + sM) equals cos 2M, so q = 1 / (1 + e cos M + e² cos 2M). Its inverse becomes
    // x, the mean-over-actual distance.
    r.q_soleil = 1.0 / (1 + e * cM + e * e * (cM - sM) * (cM + sM));
    const double eta_s = alpha_s - thetag;
    r.soleil.sin_eta = std::sin(eta_s);
    r.soleil.cos_eta = std::cos(eta_s);
    r.soleil.x = 1.0 / r.q_soleil;

    // Moon.
    const double Lm = 8399.7091449 * tau + 4.7199666 - 1.98e-5 * T2;
    const double pm = 71.01804120839 * tau + 5.83515154 - 0.000180205 * T2;
    const double N = 4.523601515 - 33.75714624 * tau + 3.626406335e-5 * T2;
    const double l = Lm - pm, lp = Ls - ps, F = Lm - N, D = Lm - Ls;
    // Moon longitude and latitude series in the arguments l, lp, F and D, all in radians.
    const double lamm =
        Lm + 0.10976 * std::sin(l) - 0.02224 * std::sin(l - 2 * D) + 0.01149 * std::sin(2 * D) +
        0.00373 * std::sin(2 * l) - 0.00324 * std::sin(lp) - 0.002 * std::sin(2 * F) -
        0.00103 * std::sin(2 * l - 2 * D) - 0.001 * std::sin(l + lp - 2 * D) +
        0.00093 * std::sin(l + 2 * D) - 0.0008 * std::sin(lp - 2 * D) + 0.00072 * std::sin(l - lp) -
        0.00061 * std::sin(D) - 0.00053 * std::sin(l + lp);
    const double beta = 0.0895 * std::sin(F) + 0.0049 * std::sin(l + F) -
                        0.00485 * std::sin(F - l) - 0.00303 * std::sin(F - 2 * D) +
                        0.00097 * std::sin(2 * D + F - l) - 0.00081 * std::sin(l + F - 2 * D) +
                        0.00057 * std::sin(2 * D + F);
    r.parallaxe_lune = 3422.45 + 186.54 * std::cos(l) + 34.31 * std::cos(l - 2 * D) +
                       28.23 * std::cos(2 * D) + 10.17 * std::cos(2 * l) +
                       3.09 * std::cos(l + 2 * D) + 1.92 * std::cos(lp - 2 * D) +
                       1.44 * std::cos(l + lp - 2 * D) + 1.15 * std::cos(l - lp) -
                       0.98 * std::cos(D) - 0.95 * std::cos(l + lp) - 0.71 * std::cos(l - 2 * F) +
                       0.62 * std::cos(3 * l) + 0.6 * std::cos(l - 4 * D);
    const double cb = std::cos(beta), sb = std::sin(beta);
    const double slm = std::sin(lamm), clm = std::cos(lamm);
    r.lune.sin_dec = cb * slm * se + sb * ce;
    r.lune.cos_dec = std::sqrt(1 - r.lune.sin_dec * r.lune.sin_dec);
    // atan2 places the right ascension in the correct quadrant; eta is that ascension less the
    // sidereal angle.
    const double alpha_m = std::atan2(cb * slm * ce - sb * se, cb * clm);
    const double eta_m = alpha_m - thetag;
    r.lune.sin_eta = std::sin(eta_m);
    r.lune.cos_eta = std::cos(eta_m);
    // The first parallax term, 3422.45, equals parallaxe_moyenne, so x is 1 when every periodic
    // term is zero.
    r.lune.x = r.parallaxe_lune / parallaxe_moyenne;
    return r;
}

// Two bodies are summed: the Moon over degrees 2..4 and the Sun over degree 2 only. Outputs that
// are not selected keep the zero that ResultatMaree starts with.
ResultatMaree Maree_Terrestre(const FacteursLieu& p, const PositionsAstres& pos,
                              const SelecteurMaree& sel) {
    double dn[5], gn[5];
    for (int n = 2; n <= 4; ++n) {
        dn[n] = delta_n(n);
        gn[n] = gamma_n(n);
    }
    const double ca = std::cos(sel.azimut_inclinaison / deg_rad);
    const double sa = std::sin(sel.azimut_inclinaison / deg_rad);
    const double cs = std::cos(sel.azimut_deformation / deg_rad);
    const double ss = std::sin(sel.azimut_deformation / deg_rad);
    const double ct = p.ct, st = p.st, w = p.w;

    double V = 0, tilt = 0, t2 = 0, eN = 0, eE = 0, eNE = 0, G2 = 0;

    for (int corps = 0; corps < 2; ++corps) {
        const bool lune = corps == 0;
        const PositionAstre& b = lune ? pos.lune : pos.soleil;
        const double A = lune ? A_lune : A_soleil;
        const double E = lune ? E_lune : E_soleil;
        const int nmax = lune ? 4 : 2;

        // cH and sH are the cosine and sine of (longitude − eta). cz is the cosine of the body's
        // zenith distance at the place.
        const double cH = p.sinl * b.sin_eta + p.cosl * b.cos_eta;
        const double sH = p.sinl * b.cos_eta - p.cosl * b.sin_eta;
        const double cz = st * b.cos_dec * cH + ct * b.sin_dec;
        const double rho = A * b.x * p.rad;
        const double c = E * A * b.x;
        double cn[5];
        // cn[n] grows as c·rho^n, so each higher degree is one more factor of rho smaller.
        cn[2] = c * rho * rho;
        cn[3] = cn[2] * rho;
        cn[4] = cn[3] * rho;

        double P[5], P1[5], P2[5];
        // P holds the Legendre polynomials of cz. P1 and P2 hold their first and second
        // derivatives. P[4] comes from the recurrence 4P4 = 7·cz·P3 − 3P2.
        P[2] = (3 * cz * cz - 1) / 2;
        P1[2] = 3 * cz;
        P2[2] = 3;
        P[3] = (5 * cz * cz - 3) * cz / 2;
        P[4] = (7 * cz * P[3] - 3 * P[2]) / 4;
        P1[3] = 1.5 * (5 * cz * cz - 1);
        P1[4] = (35 * cz * cz * cz - 15 * cz) / 2;
        P2[3] = 15 * cz;
        P2[4] = 7.5 * (7 * cz * cz - 1);

        // Derivatives of cz with respect to colatitude (t) and longitude (l), once and twice; ztt
        // = −cz follows from cz's form.
        const double zt = ct * b.cos_dec * cH - st * b.sin_dec;
        const double ztt = -cz;
        const double zl = -st * b.cos_dec * sH;
        const double zll = -st * b.cos_dec * cH;
        const double ztl = -ct * b.cos_dec * sH;

        // ng −1 sums the bare series and ng 1 sums the gravity series. G2, the degree-2 term that
        // 237 multiplies by dlat, is added for any non-zero ng. Only ±1 gives a gravite value.
        if (sel.ng != 0) {
            for (int n = 2; n <= nmax; ++n) {
                if (sel.ng == -1)
                    V += cn[n] * P[n];
                else if (sel.ng == 1)
                    V += n * dn[n] * cn[n] * P[n] * g_a * w;
            }
            G2 -= gn[2] * cn[2] * P1[2] * g_a * zt * w;
        }
        if (sel.nt > 0) {
            for (int n = 2; n <= nmax; ++n)
                tilt -= (zt * ca - zl * sa / st) * gn[n] * cn[n] * P1[n] * w;
            t2 += 2 * dn[2] * cn[2] * P[2] * w;
        }
        if (sel.ns != 0) {
            for (int n = 2; n <= nmax; ++n) {
                eE += cn[n] *
                      (love_h[n] * P[n] + love_l[n] * ((zll * P1[n] + zl * zl * P2[n]) / (st * st) +
                                                       zt * P1[n] * ct / st));
                eN += cn[n] * (love_h[n] * P[n] + love_l[n] * (zt * zt * P2[n] + ztt * P1[n]));
                eNE += 2 * cn[n] * love_l[n] *
                       (ztl * P1[n] + zl * P2[n] * zt - ct * P1[n] * zl / st) / st;
            }
        }
    }

    ResultatMaree r;
    if (sel.ng == 1)
        r.gravite = V + G2 * p.dlat - p.Cg;
    else if (sel.ng == -1)
        r.gravite = V - p.Cz;
    if (sel.nt > 0) r.inclinaison = (g_a / p.g) * tilt - p.dlat * t2 * ca - p.Ct * ca;
    if (sel.ns > 0)
        r.deformation = (g_a / g_R) * (ss * ss * eE - eNE * ss * cs + cs * cs * eN) * w -
                        cs * cs * p.CsN - ss * ss * p.CsE;
    return r;
}

// For 2000: 100 + 41.184 − 70 = 71.184 seconds.
double Delta_T(int annee) {
    return (annee - 1900) + 41.184 - 70.0;
}

double Tau_Echantillon(int annee, int jour, int i, int pas_secondes) {
    // Hours from the epoch to the start of the day, with one leap day added per completed four
    // years by integer division. Year 1901, day 1 gives 8760; 1904 still adds none, because (1904
    // − 1901) / 4 is 0; 1905 adds 24.
    const double h0 = (double)(jour - 1) * 24.0 + (double)(annee - 1900) * 8760.0 +
                      (double)((annee - 1900 - 1) / 4) * 24.0;
    return (h0 + i * (double)pas_secondes / 3600.0 + 12.0 + Delta_T(annee) / 3600.0) / 876600.0;
}

}  // namespace maree
