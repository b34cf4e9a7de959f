/*
 * Computes tide harmonics at a date. Each row of a fixed table pairs six Doodson integers with a
 * signed potential amplitude, and tdfrph_ turns a row into a frequency and a phase from one of two
 * sets of epoch arguments. Admittance divides observed constituents by their rows' potential, fits
 * cubic splines per band to the real and imaginary ratios against frequency, and evaluates them at
 * each table row to scale that row's potential. Synthese then sums the harmonics as cosines over
 * evenly spaced samples.
 */
#include "tide/maree_harmoniques.h"

#include <algorithm>
#include <cmath>

#include "tide/maree_outils.h"

namespace maree {

namespace {

// Row order is the output order of Admittance; the first number of a row (0 to 3) selects its
// spline band there.
const LigneHarmonique table[NB_HARMONIQUES] = {
    {{2, 0, 0, 0, 0, 0}, 0.63192},    {{2, 2, -2, 0, 0, 0}, 0.294},
    {{2, -1, 0, 1, 0, 0}, 0.12099},   {{2, 2, 0, 0, 0, 0}, 0.07966},
    {{2, 2, 0, 0, 1, 0}, 0.02383},    {{2, 0, 0, 0, -1, 0}, -0.02358},
    {{2, -1, 2, -1, 0, 0}, 0.02298},  {{2, -2, 2, 0, 0, 0}, 0.01932},
    {{2, 1, 0, -1, 0, 0}, -0.01786},  {{2, 2, -3, 0, 0, 1}, 0.0172},
    {{2, -2, 0, 2, 0, 0}, 0.01601},   {{2, -3, 2, 1, 0, 0}, 0.00467},
    {{2, 1, -2, 1, 0, 0}, -0.00466},  {{2, -1, 0, 1, -1, 0}, -0.00451},
    {{2, 3, 0, -1, 0, 0}, 0.00447},   {{2, 1, 0, 1, 0, 0}, 0.00447},
    {{2, 2, 0, 0, 2, 0}, 0.00259},    {{2, 2, -1, 0, 0, -1}, -0.00246},
    {{2, 0, -1, 0, 0, 1}, -0.00218},  {{2, 1, 0, 1, 1, 0}, 0.00197},
    {{2, 3, 0, -1, 1, 0}, 0.00195},   {{2, 0, 1, 0, 0, -1}, 0.00192},
    {{2, 0, -2, 2, 0, 0}, -0.0019},   {{2, -3, 0, 3, 0, 0}, 0.0018},
    {{1, 1, 0, 0, 0, 0}, 0.36878},    {{1, -1, 0, 0, 0, 0}, -0.26221},
    {{1, 1, -2, 0, 0, 0}, -0.12203},  {{1, -2, 0, 1, 0, 0}, -0.0502},
    {{1, 1, 0, 0, 1, 0}, 0.05001},    {{1, -1, 0, 0, -1, 0}, -0.04945},
    {{1, 2, 0, -1, 0, 0}, 0.02062},   {{1, 0, 0, 1, 0, 0}, 0.02062},
    {{1, 3, 0, 0, 0, 0}, 0.01129},    {{1, -2, 2, -1, 0, 0}, -0.00954},
    {{1, -2, 0, 1, -1, 0}, -0.00947}, {{1, -3, 2, 0, 0, 0}, -0.00802},
    {{1, 0, 0, -1, 0, 0}, 0.00741},   {{1, 1, 0, 0, -1, 0}, -0.0073},
    {{1, 3, 0, 0, 1, 0}, 0.00723},    {{1, 1, -3, 0, 0, 1}, -0.00714},
    {{1, -3, 0, 2, 0, 0}, -0.00664},  {{1, 1, 2, 0, 0, 0}, 0.00525},
    {{1, 0, 0, 1, 1, 0}, 0.00414},    {{1, 2, 0, -1, 1, 0}, 0.00409},
    {{1, 2, -2, 1, 0, 0}, 0.00395},   {{1, 0, 2, -1, 0, 0}, 0.00394},
    {{1, -1, 2, 0, 0, 0}, 0.00343},   {{1, 3, -2, 0, 0, 0}, 0.00342},
    {{1, 1, 1, 0, 0, -1}, 0.00293},   {{1, 1, -1, 0, 0, 1}, 0.00289},
    {{1, 4, 0, -1, 0, 0}, 0.00216},   {{1, 0, -2, 1, 0, 0}, 0.00194},
    {{1, -4, 2, 1, 0, 0}, -0.00194},  {{1, -2, 2, -1, -1, 0}, -0.0018},
    {{0, 2, 0, 0, 0, 0}, -0.06663},   {{0, 1, 0, -1, 0, 0}, -0.03518},
    {{0, 2, 0, 0, 1, 0}, -0.02762},   {{0, 3, 0, -1, 0, 0}, -0.01276},
    {{0, 1, -2, 1, 0, 0}, -0.00673},  {{0, 2, -2, 0, 0, 0}, -0.00583},
    {{0, 3, 0, -1, 1, 0}, -0.00529},  {{0, 2, 0, -2, 0, 0}, -0.00288},
    {{0, 2, 0, 0, 2, 0}, -0.00258},   {{3, 0, 0, 0, 0, 0}, 0.00765},
    {{3, -1, 0, 1, 0, 0}, 0.0021},    {{3, 2, 0, 0, 0, 0}, 0.001},
    {{3, 0, 0, 0, -1, 0}, -0.00043},
};

// One epoch: epoque in the days Jours_Depuis_1900 counts, speeds in cycles per day and phases in
// degrees for the six Doodson terms.
struct EpoqueArguments {
    double epoque;
    double vitesse[6];
    double phase[6];
};

const EpoqueArguments epoques[2] = {
    {8906.5,
     {1.0, 0.0366011025, 0.0027379092, 0.0003094554, 0.0001470941, 1.3708e-07},
     {180.0, 272.60245, 58.85684, 246.60455, 212.47704, 281.64011}},
    {22056.5,
     {1.0, 0.0366011023, 0.0027379092, 0.0003094548, 0.000147094, 1.3708e-07},
     {180.0, 22.22101, 60.11923, 271.56503, 188.82048, 282.25919}},
};

const double deg = 0.017453293;

}  // namespace

const LigneHarmonique* Table_Harmoniques() {
    return table;
}

int Ligne_Harmonique(const int d[6]) {
    for (int k = 0; k < NB_HARMONIQUES; ++k)
        if (std::equal(d, d + 6, table[k].d)) return k;
    return -1;
}

bool tdfrph_(const int d[6], const DateArguments& date, double& frequence, double& phase) {
    if (date.annee < 1900) return false;
    const long n = Jours_Depuis_1900(date.annee, date.jour);
    // Day counts below 15482 use the first set and all later days the second; the clamp keeps r at
    // 1 or 2.
    int r = (int)(n / 15482.0 + 1.0);
    r = std::min(std::max(r, 1), 2);
    const EpoqueArguments& e = epoques[r - 1];
    const double fraction = date.heure / 24.0 + date.minute / 1440.0 + date.seconde / 86400.0;
    const double t = n + fraction - e.epoque;
    // The first Doodson number multiplies v0 - v1 + v2 rather than v0 alone; the other five
    // multiply their own speeds, and the phases combine the same way.
    double f = d[0] * (e.vitesse[0] - e.vitesse[1] + e.vitesse[2]);
    double p0 = d[0] * (e.phase[0] - e.phase[1] + e.phase[2]);
    for (int j = 1; j < 6; ++j) {
        f += d[j] * e.vitesse[j];
        p0 += d[j] * e.phase[j];
    }
    // The phase turns 360 degrees per cycle over the t days since the epoch; Reste_Arrondi and the
    // shift below bring it into [0, 360).
    double p = f * 360.0 * t + p0;
    p = Reste_Arrondi(p, 360.0);
    if (p < 0) p += 360.0;
    frequence = f;
    phase = p;
    return true;
}

void Spline::Ajuste(const std::vector<double>& x, const std::vector<double>& y) {
    x_ = x;
    y_ = y;
    const size_t n = x.size();
    y2_.assign(n, 0.0);
    // With three points or fewer every second derivative stays 0, so Evalue interpolates linearly.
    if (n <= 3) return;
    // yp1 is the slope at x[0] of the parabola through the first three points (ypn the same at the
    // last point), found by writing y = y0 + s h + c h^2 at the two other points and eliminating
    // c; the x values must be distinct.
    const double yp1 = ((y[1] - y[0]) / ((x[1] - x[0]) * (x[1] - x[0])) -
                        (y[2] - y[0]) / ((x[2] - x[0]) * (x[2] - x[0]))) /
                       (1.0 / (x[1] - x[0]) - 1.0 / (x[2] - x[0]));
    const size_t m = n - 1;
    const double ypn = ((y[m - 1] - y[m]) / ((x[m - 1] - x[m]) * (x[m - 1] - x[m])) -
                        (y[m - 2] - y[m]) / ((x[m - 2] - x[m]) * (x[m - 2] - x[m]))) /
                       (1.0 / (x[m - 1] - x[m]) - 1.0 / (x[m - 2] - x[m]));
    std::vector<double> u(n, 0.0);
    // Tridiagonal solve for the second derivatives: the forward sweep keeps eliminated
    // coefficients in y2_ and right-hand sides in u, and the back loop substitutes from the last
    // point down.
    y2_[0] = -0.5;
    u[0] = (3.0 / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
    for (size_t i = 1; i < m; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2_[i - 1] + 2.0;
        y2_[i] = (sig - 1.0) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    const double qn = 0.5;
    const double un = (3.0 / (x[m] - x[m - 1])) * (ypn - (y[m] - y[m - 1]) / (x[m] - x[m - 1]));
    y2_[m] = (un - qn * u[m - 1]) / (qn * y2_[m - 1] + 1.0);
    for (size_t k = m; k-- > 0;) y2_[k] = y2_[k] * y2_[k + 1] + u[k];
}

double Spline::Evalue(double x) const {
    if (x_.empty()) return 0.0;
    // Outside the fitted range the end value is held.
    if (x <= x_.front()) return y_.front();
    if (x >= x_.back()) return y_.back();
    const size_t j = (size_t)(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin()) - 1;
    const double h = x_[j + 1] - x_[j];
    if (h <= 0) return y_[j];
    const double a = x_[j + 1] - x, b = x - x_[j];
    return (a * a * a * y2_[j] + b * b * b * y2_[j + 1]) / (6 * h) +
           (y_[j + 1] / h - h * y2_[j + 1] / 6) * b + (y_[j] / h - h * y2_[j] / 6) * a;
}

int Admittance(const std::vector<Constituant>& constituants, const DateArguments& date,
               double* amplitude, double* frequence, double* phase, int limite) {
    struct Pris {
        double f, R, I;
    };
    std::vector<Pris> pris;
    bool ligne_prise[NB_HARMONIQUES] = {false};
    for (const Constituant& c : constituants) {
        const int k = Ligne_Harmonique(c.doodson);
        // A second constituent of the same row would put two points at one
        // frequency, where the spline divides by zero: only the first counts.
        if (k < 0 || ligne_prise[k]) continue;
        // Constituents are taken in input order, so past 20 usable ones the rest are dropped.
        if ((int)pris.size() >= NB_CONSTITUANTS_ADMITTANCE) break;
        double f = 0, ph = 0;
        if (!tdfrph_(table[k].d, date, f, ph)) return 0;
        ligne_prise[k] = true;
        const double a = std::fabs(table[k].amplitude);
        pris.push_back({f, c.amplitude * std::cos(deg * c.phase) / a,
                        c.amplitude * std::sin(deg * c.phase) / a});
    }
    std::stable_sort(pris.begin(), pris.end(),
                     [](const Pris& a, const Pris& b) { return a.f < b.f; });

    // One spline pair per band; each constituent falls in the band of its
    // frequency.
    const double bornes[4][2] = {{-1.0, 0.5}, {0.5, 1.5}, {1.5, 2.5}, {2.5, 3.5}};
    Spline sR[4], sI[4];
    bool present[4];
    // A frequency exactly on a bound falls in no band, and band 0 has no lower bound. With the
    // speeds above, a row of first number k lies near k cycles per day, so band and first number
    // agree.
    for (int b = 0; b < 4; ++b) {
        std::vector<double> x, yr, yi;
        for (const Pris& p : pris)
            if (p.f < bornes[b][1] && (b == 0 || p.f > bornes[b][0])) {
                x.push_back(p.f);
                yr.push_back(p.R);
                yi.push_back(p.I);
            }
        present[b] = !x.empty();
        sR[b].Ajuste(x, yr);
        sI[b].Ajuste(x, yi);
    }

    limite = std::min(limite, NB_HARMONIQUES);
    int nh = 0;
    for (int k = 0; k < NB_HARMONIQUES && nh < limite; ++k) {
        const int espece = table[k].d[0];
        // Rows of species 0 and 3 are skipped when their band has no constituent; species 1 and 2
        // are always output and read 0 from an empty spline.
        if (espece == 0 && !present[0]) continue;
        if (espece == 3 && !present[3]) continue;
        double f = 0, ph = 0;
        if (!tdfrph_(table[k].d, date, f, ph)) return 0;
        if (espece == 1)
            ph += 90.0;
        else if (espece == 3)
            ph += 180.0;
        const double R = sR[espece].Evalue(f), I = sI[espece].Evalue(f);
        // The signed potential is kept, so a row with negative potential gives a negative
        // amplitude; the admittance argument is added to the phase in degrees.
        amplitude[nh] = std::sqrt(R * R + I * I) * table[k].amplitude;
        frequence[nh] = f;
        phase[nh] = ph + std::atan2(I, R) / deg;
        ++nh;
    }
    return nh;
}

// Phases here are in radians and omega in radians per sample, unlike the degrees Admittance
// returns.
void Synthese(const double* amplitude, const double* phase, const double* omega, int nh,
              double* sortie, int n) {
    for (int i = 0; i < n; ++i) sortie[i] = 0.0;
    for (int k = 0; k < nh; ++k) {
        const double c = amplitude[k] * std::cos(phase[k]);
        const double s = -amplitude[k] * std::sin(phase[k]);
        const double cw = std::cos(omega[k]), sw = std::sin(omega[k]);
        const double deux_cw = 2.0 * cw;
        // The recurrence starts one sample back: cw*c - sw*s = A cos(phi - omega), and cos(x + w)
        // = 2 cos w cos x - cos(x - w) then gives each sample from the two before.
        double precedent = cw * c - sw * s;
        double courant = c;
        for (int i = 0; i < n; ++i) {
            sortie[i] += courant;
            const double suivant = deux_cw * courant - precedent;
            precedent = courant;
            courant = suivant;
        }
    }
}

}  // namespace maree
