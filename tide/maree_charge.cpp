/*
 * Computes ocean-tide loading at a place. Convolue walks the rings of every Green-function block
 * around the place and splits each ring into cells in azimuth. It finds each cell's point on the
 * earth, reads every grid's complex ocean tide there, and adds weighted contributions to nine
 * complex sums per grid. AttractionLieu supplies the direct attraction of a ring, which is added
 * to the tabulated gravity and tilt Green values. Amplitudes_Phases turns the sums into amplitude
 * and phase, oclook gives the ocean tide at the place itself, and Reduit rotates one constituent's
 * quantities to an azimuth and picks one.
 */
#include "tide/maree_charge.h"

#include <cmath>
#include <cstdio>

#include "tide/maree_grille.h"
#include "tide/maree_rapport.h"

namespace maree {

namespace {

const double rho_w = 1025.0;
const double G_grav = 6.67e-11;
const double R_terre = 6371000.0;
const double dtr = 0.0174532935;
const double rtd = 57.29577951;
const double deux_pi = 6.283185307179586;
const double deg_rad = 57.2958;

}  // namespace

// eps is the height over the earth radius. c3 and c4 are the scale factors used by gN and tN. gs
// is normal gravity at this latitude, lowered by 3.08e-6 per unit of height.
AttractionLieu::AttractionLieu(double latitude, double hauteur) {
    // These depend on the place: they are set for each place rather than
    // kept from the first place of the process.
    eps = hauteur / R_terre;
    f1 = 1 + eps;
    const double s = std::sin(dtr * latitude);
    gs = 9.7803327 * (1 + 0.005279 * s * s) - 3.08e-6 * hauteur;
    c3 = 2 * G_grav / (1 + 1.5 * eps);
    c4 = G_grav / gs;
}

// Rings at 0.05 rad or more use a closed spherical form. Nearer rings use a form in p and q, the
// distances of the ring's outer and inner edges.
double AttractionLieu::gN(double delta, double w) const {
    const double s4 = std::sin(w / 4), hw = w / 2;
    double v;
    if (delta >= 0.05) {
        v = -c3 * std::cos(delta / 2) * s4 * (eps / (std::cos(hw) - std::cos(delta)) + 1);
    } else {
        const double p = delta + w / 2, q = delta - w / 2;
        v = G_grav *
            ((f1 * q * q - 2 * eps) / std::sqrt(f1 * q * q + eps * eps) -
             (f1 * p * p - 2 * eps) / std::sqrt(f1 * p * p + eps * eps)) /
            (2 * f1 * f1);
    }
    // A ring that reaches the place itself at zero height has no finite value.
    return std::isfinite(v) ? v : 0.0;
}

// Same split as gN: a log of half-angle tangents for far rings, and a log of edge distances for
// near ones. A non-finite result becomes 0.
double AttractionLieu::tN(double delta, double w) const {
    const double s4 = std::sin(w / 4), hw = w / 2;
    double v;
    if (delta >= 0.05) {
        v = c4 * (std::log(std::tan((hw + delta) / 4) / std::tan((delta - hw) / 4)) -
                  2 * std::sin(delta / 2) * s4);
    } else {
        const double p = delta + w / 2, q = delta - w / 2;
        const double rp = std::sqrt(p * p + eps * eps), rq = std::sqrt(q * q + eps * eps);
        v = c4 * (std::log((rp + p) / (rq + q)) + q / rq - p / rp);
    }
    return std::isfinite(v) ? v : 0.0;
}

void Convolue(const std::vector<const GrilleOcean*>& grilles, const std::vector<BlocGreen>& green,
              const MasqueTerreMer& masque, double latitude, double longitude, double hauteur,
              std::vector<SommesCharge>& sommes) {
    const size_t ng = grilles.size();
    // The sums are zeroed first, so an empty grid list or an empty Green table returns all-zero
    // sums (or none).
    sommes.assign(ng, SommesCharge{});
    if (ng == 0 || green.empty()) return;
    const AttractionLieu att(latitude, hauteur);
    const double colat = 90.0 - latitude;
    const double ct = std::cos(colat * dtr), st = std::sin(colat * dtr);

    // Grids that share the geometry of an earlier one reuse its location of
    // each point.
    std::vector<size_t> maitre(ng);
    for (size_t k = 0; k < ng; ++k) {
        maitre[k] = k;
        for (size_t j = 0; j < k; ++j)
            if (Meme_Geometrie(*grilles[j], *grilles[k])) {
                maitre[k] = j;
                break;
            }
    }
    std::vector<PointGrille> points(ng);
    std::vector<CoinsGrille> coins(ng);
    std::vector<std::complex<double>> charges(ng);

    for (size_t b = 0; b < green.size(); ++b) {
        const BlocGreen& bloc = green[b];
        const double w = dtr * bloc.espacement;
        const char mode = bloc.mode;

        // Only in the first block and only for a negative height, the disc from the place out to
        // the block's start is added. gN(debut/2, debut) spans the edges 0 and debut, and its
        // value is weighted by the ocean tide at the place itself.
        if (b == 0 && hauteur < 0) {
            for (size_t k = 0; k < ng; ++k) {
                const std::complex<double> z =
                    Valeur_Ocean(*grilles[k], masque, latitude, longitude, mode);
                if (z != std::complex<double>(0.0, 0.0))
                    sommes[k][0] +=
                        deux_pi * att.gN(dtr * bloc.debut / 2, dtr * bloc.debut) * (rho_w * z);
            }
        }

        const int n = (int)bloc.Gg.size();
        for (int i = 0; i < n; ++i) {
            const double Delta = bloc.debut + i * bloc.espacement;
            const double delta = dtr * Delta;
            const double g = att.gN(delta, w) + bloc.Gg[i];
            const double t = att.tN(delta, w) + bloc.Gt[i];
            const double u = bloc.Gu[i], v = bloc.Gv[i], e1 = bloc.Ge1[i], e2 = bloc.Ge2[i];
            const double sd = std::sin(delta), cd = std::cos(delta);
            // Cells per ring are 360·sin(delta), truncated, and at least 150 before 180°. At 10°:
            // 0.1736·360 gives 62, raised to 150; at 90° the count is 360.
            long m = (long)(360.0 * sd);
            if (Delta < 180.0 && m < 150) m = 150;
            // Rings at or beyond the antipode have no cell.
            if (m < 1) continue;
            const double d = deux_pi / m;
            const double cosd = std::cos(d), sind = std::sin(d);
            const double s2 = 2 * std::sin(d / 2);
            const double sdcd = std::sin(d) * std::cos(d);
            // Cell j is centred at azimuth d/2 + j·d. The angle-addition step turns (ca, sa) by d
            // for each cell, instead of calling cos and sin every time.
            double ca = std::cos(d / 2), sa = std::sin(d / 2);
            for (long j = 0; j < m; ++j) {
                if (j > 0) {
                    const double c_ = ca * cosd - sa * sind;
                    sa = sa * cosd + ca * sind;
                    ca = c_;
                }
                // Spherical law of cosines for the cell's colatitude. Clamping to ±1 guards the
                // later acos and sqrt against rounding.
                double x = sd * st * ca + cd * ct;
                if (std::fabs(x) > 1) x = x / std::fabs(x);
                const double s = std::sqrt(1 - x * x);
                const double lat = 90.0 - std::acos(x) * rtd;
                // Within 0.001 of a pole the longitude is set to 0, because atan2 would have no
                // meaningful direction there.
                const double lon =
                    s > 0.001
                        ? longitude + std::atan2(sd * sa / s, (st * cd - sd * ct * ca) / s) * rtd
                        : 0.0;
                bool terre = false;
                // Only mode 'F' consults the land/sea mask. Other modes rely on the grid point
                // lying inside the grid.
                if (mode == 'F') terre = masque.Terre_Mer(lat, lon) == 1;
                if (terre) continue;
                bool une_charge = false;
                for (size_t k = 0; k < ng; ++k) {
                    const GrilleOcean& gr = *grilles[k];
                    // Only a master grid locates the point. A later grid reads points[maitre[k]],
                    // which is already filled for this cell because maitre[k] ≤ k.
                    if (maitre[k] == k) {
                        points[k] = Localise(gr, lat, lon);
                        if (mode == 'F') coins[k] = Coins(gr, points[k]);
                    }
                    std::complex<double> z;
                    if (mode == 'F') {
                        // Mode 'F' interpolates from the four corners. Otherwise the containing
                        // cell's value is scaled by 0.001, and a point outside the grid stays
                        // zero.
                        z = Valeur_Coins(gr, coins[maitre[k]]);
                    } else {
                        const PointGrille& p = points[maitre[k]];
                        if (p.dedans) {
                            const size_t i = (size_t)p.ligne * gr.nlon + p.colonne;
                            z = std::complex<double>(gr.re[i] * 0.001, gr.im[i] * 0.001);
                        }
                    }
                    charges[k] = rho_w * z;
                    une_charge = une_charge || charges[k] != std::complex<double>(0.0, 0.0);
                }
                // A cell that loads no grid is skipped before its weights are computed.
                if (!une_charge) continue;
                const double c1 = s2;
                const double h2 = (ca * ca - sa * sa) / 2;
                const double A = d / 2 + s2 * h2, B = d / 2 - s2 * h2;
                const double fg = d * g, fu = d * u;
                // 2·sin(d/2)·cos a is the integral of cos over a cell of width d centred at
                // azimuth a; the sine version gives the east weight. Gravity and vertical terms do
                // not depend on azimuth and take the plain width d.
                const double fvN = v * ca * c1, fvE = v * sa * c1;
                const double ftN = t * ca * c1, ftE = t * sa * c1;
                const double fNN = e1 * A + e2 * B, fEE = e1 * B + e2 * A;
                const double fNE = (e1 - e2) * sa * ca * sdcd;
                for (size_t k = 0; k < ng; ++k) {
                    const std::complex<double> L = charges[k];
                    if (L == std::complex<double>(0.0, 0.0)) continue;
                    SommesCharge& S = sommes[k];
                    S[0] += fg * L;
                    S[1] += fu * L;
                    S[2] += fvN * L;
                    S[3] += fvE * L;
                    S[4] += ftN * L;
                    S[5] += ftE * L;
                    S[6] += fNN * L;
                    S[7] += fEE * L;
                    S[8] += fNE * L;
                }
            }
        }
    }
    for (size_t k = 0; k < ng; ++k) {
        sommes[k][2] = -sommes[k][2];
        sommes[k][3] = -sommes[k][3];
    }
}

QuantitesCharge Amplitudes_Phases(const SommesCharge& s, const int doodson[6]) {
    QuantitesCharge q;
    for (int i = 0; i < 9; ++i) {
        q.amplitude[i] = std::abs(s[i]);
        // The phase uses −Im, so a sum 1 − i gives amplitude 1.414 and phase 45°.
        q.phase[i] = std::atan2(-s[i].imag(), s[i].real()) * deg_rad;
    }
    for (int j = 0; j < 6; ++j) q.doodson[j] = doodson[j];
    return q;
}

bool oclook(const GrilleOcean& g, const MasqueTerreMer& masque, double latitude, double longitude,
            QuantitesCharge& q) {
    // q is reset first, so a land point returns every amplitude and phase as zero and every
    // Doodson number as zero.
    q = QuantitesCharge();
    const std::complex<double> z = Valeur_Ocean(g, masque, latitude, longitude, 'F');
    if (z == std::complex<double>(0.0, 0.0)) {
        char lieu[96];
        std::snprintf(lieu, sizeof lieu, "(latitude %.6f, longitude %.6f)", latitude, longitude);
        Rapporte(MAREE_MER_NULLE,
                 std::string("oclook : La maree est nulle\n"
                             "Verifiez que la position donnee se trouve bien en mer !!!\n") +
                     lieu);
        return false;
    }
    // Only entry 0 is filled, with the ocean tide itself and not a loading quantity.
    q.amplitude[0] = std::abs(z);
    q.phase[0] = std::atan2(-z.imag(), z.real()) * deg_rad;
    for (int j = 0; j < 6; ++j) q.doodson[j] = g.doodson[j];
    return true;
}

// Letters g and o both read entry 0. Letters d, t, v and s read the component along the azimuth
// after rotation.
bool Reduit(const QuantitesCharge& q, double az, char lettre, double& amplitude, double& phase) {
    int indice;
    switch (lettre) {
    case 'g':
    case 'o':
        indice = 0;
        break;
    case 'z':
        indice = 1;
        break;
    case 'd':
        indice = 2;
        break;
    case 't':
        indice = 4;
        break;
    case 'v':
        indice = 6;
        break;
    case 'l':
        indice = 7;
        break;
    case 's':
        indice = 8;
        break;
    default:
        return false;
    }
    std::complex<double> z[9];
    for (int i = 0; i < 9; ++i)
        z[i] = q.amplitude[i] *
               std::complex<double>(std::cos(q.phase[i] / deg_rad), std::sin(q.phase[i] / deg_rad));
    // Displacement and tilt vectors are rotated by the azimuth, and the strain components are
    // rotated as a tensor. An azimuth of zero leaves them unchanged.
    if (az != 0) {
        const double c = std::cos(az / deg_rad), s = std::sin(az / deg_rad);
        const std::complex<double> dN = z[2], dE = z[3], tN = z[4], tE = z[5];
        const std::complex<double> NN = z[6], EE = z[7], NE = z[8];
        z[2] = c * dN + s * dE;
        z[3] = c * dE - s * dN;
        z[4] = c * tN + s * tE;
        z[5] = c * tE - s * tN;
        z[6] = c * c * NN + s * s * EE + 2 * c * s * NE;
        z[7] = c * c * EE + s * s * NN - 2 * c * s * NE;
        z[8] = (c * c - s * s) * NE + c * s * (EE - NN);
    }
    // Letter l returns 0.6667 times the sum of the two rotated normal strains, not EE alone.
    z[7] = (z[7] + z[6]) * 0.6667;
    amplitude = std::abs(z[indice]);
    phase = std::atan2(z[indice].imag(), z[indice].real()) * deg_rad;
    return true;
}

}  // namespace maree
