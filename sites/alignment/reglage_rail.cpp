/*
 * Runs the rail-adjustment site on one record: its settings, each laser reading, three catenary
 * points, a quadratic fitted through them, then sections measured against that curve and a result
 * block. Traite_Lecture_Laser sets X, which Capture_Point_Rail and the section readings copy, so a
 * reading must come before each capture. Identifie_Chainette fills Coef from points 1 to 3, and
 * the section functions evaluate the coefficients passed to them at each section's distance.
 * cmpt_tc indexes the section columns, and only Valide_Troncon_Rail moves it.
 */
#include "sites/alignment/reglage_rail.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

ReglageRailRecord* Cree_Reglage_Rail() {
    // calloc zero-fills everything else: counters, guards, coefficients and the date texts, which
    // start empty. Release the record with Detruit_Reglage_Rail, which uses free.
    auto* r = static_cast<ReglageRailRecord*>(std::calloc(1, sizeof(ReglageRailRecord)));
    if (!r) return nullptr;
    r->etat_etape = 1;
    r->mesure_laser_valide = 1;
    r->selecteur_histo = 1;
    r->nb_troncons_auto = 200;
    r->troncon_debut_trace = 1;
    return r;
}

void Detruit_Reglage_Rail(ReglageRailRecord* r) {
    std::free(r);
}

void Lecture_Reglage_Rail(const LecteurIni& lire, ReglageRailRecord* r, std::string* fichier,
                          std::vector<std::string>* refusees) {
    // The file gives at most 127 characters a key.
    LectureValeurs valeurs(
        [&lire](const char* section, const char* cle) { return lire(section, cle).substr(0, 127); },
        "REGLAGE_RAIL.INI");
    const char* S = "PARAMETRES";
    // A port the serial layer can name and a speed a serial line can have:
    // beyond, the number would wrap or be truncated into another line.
    r->port_disto = valeurs.Entier(S, "port_disto", 0, 1, 255);
    r->vitesse_disto = valeurs.Entier(S, "vitesse_disto", 0, 75, 921600);
    struct Cle {
        const char* nom;
        double ReglageRailRecord::*champ;
        double minimum, maximum;
    };
    constexpr double G = GRANDEUR_MAX;
    // Lengths and limits within any installation; the thresholds are
    // distances or angles compared with absolute differences (a negative one
    // would always be passed); the WPS signs turn or keep a deviation.
    static const Cle cles[] = {
        {"Lw", &ReglageRailRecord::Lw, -G, G},
        {"hm", &ReglageRailRecord::hm, -G, G},
        {"rm", &ReglageRailRecord::rm, -G, G},
        {"re", &ReglageRailRecord::re, -G, G},
        {"e", &ReglageRailRecord::e, -G, G},
        {"Hd", &ReglageRailRecord::Hd, -G, G},
        {"Seuil_desalignement", &ReglageRailRecord::S_desal, 0.0, G},
        {"Seuil_inclino", &ReglageRailRecord::Seuil_inclino, 0.0, G},
        {"Seuil_topzero", &ReglageRailRecord::Seuil_topzero, 0.0, G},
        {"rayon_terre", &ReglageRailRecord::r_terre, -G, G},
        {"Delta_Zi_Min", &ReglageRailRecord::Delta_Zi_Min, -G, G},
        {"Delta_Zi_Max", &ReglageRailRecord::Delta_Zi_Max, -G, G},
        {"Delta_Yi_Min", &ReglageRailRecord::Delta_Yi_Min, -G, G},
        {"Delta_Yi_Max", &ReglageRailRecord::Delta_Yi_Max, -G, G},
        {"Delta_Ze_Min", &ReglageRailRecord::Delta_Ze_Min, -G, G},
        {"Delta_Ze_Max", &ReglageRailRecord::Delta_Ze_Max, -G, G},
        {"Delta_X_Min", &ReglageRailRecord::Delta_X_Min, -G, G},
        {"Delta_X_Max", &ReglageRailRecord::Delta_X_Max, -G, G},
        {"HistoMin", &ReglageRailRecord::HistoMin, -G, G},
        {"HistoMax", &ReglageRailRecord::HistoMax, -G, G},
        {"ReglageHistoMin", &ReglageRailRecord::ReglageHistoMin, -G, G},
        {"ReglageHistoMax", &ReglageRailRecord::ReglageHistoMax, -G, G},
        {"Yh0", &ReglageRailRecord::Yh0, -G, G},
        {"Yw_signe", &ReglageRailRecord::Yw_signe, -1.0, 1.0},
        {"Zw_signe", &ReglageRailRecord::Zw_signe, -1.0, 1.0},
    };
    // Each key gets default 0 and its own bounds, so the sign keys stay within -1 to 1 and the
    // thresholds cannot be negative.
    for (const Cle& c : cles) r->*c.champ = valeurs.Reel(S, c.nom, 0.0, c.minimum, c.maximum);
    if (fichier) *fichier = valeurs.Texte(S, "fichier");
    if (refusees) *refusees = valeurs.Refusees();
}

double Wps_Y(const ReglageRailRecord& r, const MesureCapteurRail& wps) {
    return (wps.ref1 - wps.q1) * r.Yw_signe;
}
double Wps_Z(const ReglageRailRecord& r, const MesureCapteurRail& wps) {
    return (wps.ref2 - wps.q2) * r.Zw_signe;
}

// --- Laser reading ------------------------------------------------------------------

ClasseLaserRail Classe_Laser_Rail(double v) {
    // The order matters: the two exact codes and the 1271–1299 range are tested before the
    // distance range, and the distance range before the whole-number error test. Example: 1212
    // gives Batterie and 1280 gives Erreur_Systeme.
    if (v == 1212.0) return ClasseLaserRail::Batterie;
    if (v == 1255.0) return ClasseLaserRail::Mesure_Ratee;
    if (v > 1271.0 && v < 1299.0) return ClasseLaserRail::Erreur_Systeme;
    if (v > 0.0 && v <= DISTANCE_MAX_DISTO) return ClasseLaserRail::Distance;
    // The readers give 1000 + the three digits of an error word; no distance
    // lies there.
    if (v >= 1000.0 && v <= 1999.0 && v == std::floor(v)) return ClasseLaserRail::Erreur_Inconnue;
    // Anything left over, such as -1 or a fractional value outside the distance range, is refused.
    return ClasseLaserRail::Refusee;
}

std::string Mot_Erreur_Laser(double v) {
    char t[16];
    // Keeps the digits after the leading 1000: 1203 gives "@E203", and any value outside
    // 1000..1999 gives code 000.
    const int code = v >= 1000.0 && v <= 1999.0 ? static_cast<int>(v) - 1000 : 0;
    std::snprintf(t, sizeof t, "@E%03d", code);
    return t;
}

// Gives a text number for each of the three named errors and -1 for every other class.
int Texte_Erreur_Laser(ClasseLaserRail c) {
    switch (c) {
    case ClasseLaserRail::Batterie:
        return 10;
    case ClasseLaserRail::Mesure_Ratee:
        return 11;
    case ClasseLaserRail::Erreur_Systeme:
        return 12;
    default:
        return -1;
    }
}

void Traite_Lecture_Laser(ReglageRailRecord* r, int phase, double v,
                          const std::function<void(ClasseLaserRail)>& boite) {
    // Acq is set again at the end, so it is 1 on return whatever ran inside the box.
    r->Acq = 1;
    const ClasseLaserRail c = Classe_Laser_Rail(v);
    // Only the measuring phases 2 and 3 lose the valid-laser mark on a bad reading; in other
    // phases the mark stays as it was.
    const bool phase_mesure = phase == 2 || phase == 3;
    if (c != ClasseLaserRail::Distance && c != ClasseLaserRail::Refusee) {
        // While a laser box is open the tick keeps arriving: a further error
        // changes nothing.
        if (r->garde_message_laser == 0) {
            r->X = 0;
            // The guard stays up while the box is shown, so a reading arriving meanwhile finds it
            // at 1 and is ignored; the guard drops when the box returns.
            r->garde_message_laser = 1;
            if (boite) boite(c);
            r->garde_message_laser = 0;
            if (phase_mesure) r->mesure_laser_valide = 0;
        }
    } else if (c == ClasseLaserRail::Refusee) {
        // No distance the meter can give: the reading is not taken.
        r->X = 0;
        if (phase_mesure) r->mesure_laser_valide = 0;
    } else {
        // Only an accepted distance sets X and restores the valid mark, whatever the phase.
        r->X = v;
        r->mesure_laser_valide = 1;
    }
    r->Acq = 1;
}

bool Distance_Prise(const ReglageRailRecord& r) {
    // This is the range Classe_Laser_Rail calls a distance; a refused or error reading leaves X at
    // 0, so this is false after one.
    return r.X > 0.0 && r.X <= DISTANCE_MAX_DISTO;
}

// --- Catenary points -----------------------------------------------------------------

namespace {

void Efface_Ligne_Point(ReglageRailRecord* r, int k) {
    r->ZD[k] = r->ZW[k] = r->Yi[k] = r->Inc[k] = 0;
    r->ZD_brut[k] = r->ZW_brut[k] = r->Yi_brut[k] = r->Inc_brut[k] = 0;
}

}  // namespace

void Capture_Point_Rail(ReglageRailRecord* r, int k, bool valide, const EntreesRail& e) {
    // Only catenary points 1 to 3 are captured. An invalid point clears its row, its distance, its
    // heights, Zf and also Coef, so no earlier fit outlives it.
    if (k < 1 || k > 3) return;
    if (!valide) {
        Efface_Ligne_Point(r, k);
        r->Xi[k] = r->Xi_brut[k] = 0;
        r->H[k] = 0;
        for (int j = 0; j < 4; ++j)
            r->ZH[k][j] = r->TH[k][j] = r->ZH_brut[k][j] = r->TH_brut[k][j] = 0;
        r->Coef[0] = r->Coef[1] = r->Coef[2] = 0;
        r->Zf[k] = 0;
        return;
    }
    r->ZD[k] = e.zort.q1;
    r->ZW[k] = Wps_Z(*r, e.wps);
    r->Yi[k] = Wps_Y(*r, e.wps);
    r->Inc[k] = e.inclino.q1;
    r->ZD_brut[k] = e.zort.brut_a;
    r->ZW_brut[k] = e.wps.brut_b;
    r->Yi_brut[k] = e.wps.brut_a;
    r->Inc_brut[k] = e.inclino.brut_a;
    // The distance comes from the last accepted laser reading, not from a value in e.
    r->Xi[k] = r->X;
    for (int j = 0; j < 4; ++j) {
        // H is filled per levelling sensor, from each sensor's reference, at every capture.
        r->H[j] = e.hls[j].ref1;
        r->ZH[k][j] = e.hls[j].q1;
        r->TH[k][j] = e.hls[j].q2;
        r->ZH_brut[k][j] = e.hls[j].brut_a;
        r->TH_brut[k][j] = e.hls[j].brut_b;
    }
}

// Point 0 loses only its first levelling sensor's values, not Xi[0], which the geoid correction
// reads.
void Efface_Point_Zero(ReglageRailRecord* r) {
    Efface_Ligne_Point(r, 0);
    r->ZH[0][0] = r->TH[0][0] = r->ZH_brut[0][0] = r->TH_brut[0][0] = 0;
}

bool TopZero_Point_Hors_Seuil(ReglageRailRecord* r, int k) {
    // This is the carriage offset at the point's tilt, with Inc turned from mrad into radians; Inc
    // = 0 gives |rm - re|. D_topzero keeps the value for Test_TopZero. A NaN result fails the
    // comparison and counts as out of threshold.
    if (k < 0 || k > 3) return false;
    const double i = r->Inc[k] / 1000.0;
    r->D_topzero = std::fabs(std::cos(i) * (r->rm - r->re) - std::sin(i) * r->e);
    return !(r->D_topzero <= r->Seuil_topzero);
}

void Efface_Point_TopZero(ReglageRailRecord* r, int k) {
    if (k < 0 || k > 3) return;
    Efface_Ligne_Point(r, k);
    r->ZH[k][0] = r->TH[k][0] = r->ZH_brut[k][0] = r->TH_brut[k][0] = 0;
}

void Raz_Chainette(ReglageRailRecord* r) {
    for (int k = 0; k < 4; ++k) {
        Efface_Ligne_Point(r, k);
        r->Xi[k] = r->Xi_brut[k] = 0;
        r->Zf[k] = 0;
        r->H[k] = 0;
        for (int j = 0; j < 4; ++j)
            r->ZH[k][j] = r->TH[k][j] = r->ZH_brut[k][j] = r->TH_brut[k][j] = 0;
    }
    r->Coef[0] = r->Coef[1] = r->Coef[2] = 0;
}

std::vector<PaireSaturation> Paires_Saturation_Points(const ReglageRailRecord& r) {
    // Each entry is a converted value, its raw channel and four fixed numbers handed to the
    // caller's test. A point gives 12 entries in this order: ZORT, WPS Z and Y, tilt, the levels
    // then temperatures of levelling sensors 1 to 3, then sensor 0.
    std::vector<PaireSaturation> p;
    for (int k = 1; k <= 3; ++k) {
        p.push_back({r.ZD[k], r.ZD_brut[k], 0, 10, 5, 0.5});
        p.push_back({r.ZW[k], r.ZW_brut[k], 0, 10, 5, 0.5});
        p.push_back({r.Yi[k], r.Yi_brut[k], 0, 10, 5, 0.5});
        p.push_back({r.Inc[k], r.Inc_brut[k], -5, 5, 0, 0.5});
        for (int j = 1; j <= 3; ++j) p.push_back({r.ZH[k][j], r.ZH_brut[k][j], 0, 10, 5, 0.5});
        for (int j = 1; j <= 3; ++j) p.push_back({r.TH[k][j], r.TH_brut[k][j], 0, 10, 5, 0.5});
        p.push_back({r.ZH[k][0], r.ZH_brut[k][0], 0, 10, 5, 0.5});
        p.push_back({r.TH[k][0], r.TH_brut[k][0], 0, 10, 5, 0.5});
    }
    return p;
}

ResultatIdentification Identifie_Chainette(
    ReglageRailRecord* r, TamponMoindresCarres* t, bool correction_geoide, const char* date,
    const char* heure, const std::function<bool(const PaireSaturation&)>& sature) {
    ResultatIdentification res;
    // Wire height at each point: Hd less the WPS height, plus ZORT, H[k] and the level of
    // levelling sensor k at point k.
    for (int k = 1; k <= 3; ++k) r->Zf[k] = r->Hd - r->ZW[k] + r->ZD[k] + r->H[k] + r->ZH[k][k];
    // D_ZH[0..2] hold |point 2 − point 1| for levelling sensors 1 to 3, and D_ZH[3..5] hold the
    // same for point 3 against point 1.
    for (int j = 1; j <= 3; ++j) {
        r->D_ZH[j - 1] = std::fabs(r->ZH[2][j] - r->ZH[1][j]);
        r->D_ZH[j + 2] = std::fabs(r->ZH[3][j] - r->ZH[1][j]);
    }
    // Fits Zf against x = 1000·Xi on the basis 1, x, x². Three points for three unknowns mean a
    // solvable system gives the curve through all three points. Equal Xi make the rows equal and
    // the system singular.
    for (int g = 0; g < 3; ++g) {
        const double x = 1000.0 * r->Xi[g + 1];
        const double ligne[3] = {1.0, x, x * x};
        for (int c = 0; c < 3; ++c) {
            t->Matrice_A[g][c] = ligne[c];
            t->Matrice_At[c][g] = ligne[c];
        }
        t->Vecteur_Y[g] = r->Zf[g + 1];
    }
    // N = AᵗA and B = AᵗY are built, then solved by Cholesky; a nonzero return is taken as solved.
    Equations_Normales(3, 3, t->Matrice_A, t->Matrice_At, t->Vecteur_Y, t->Matrice_N, t->Vecteur_B);
    const int resolu = Resolution_Cholesky(3, t->Matrice_N, t->Vecteur_B, t->Vecteur_X,
                                           t->Matrice_L, t->Vecteur_Z);
    bool finis = true;
    for (int c = 0; c < 3; ++c) finis = finis && std::isfinite(t->Vecteur_X[c]);
    if (resolu != 0 && finis) {
        for (int c = 0; c < 3; ++c) r->Coef[c] = t->Vecteur_X[c];
    } else {
        // A singular system (points at the same distance) gives no catenary:
        // nothing of it may reach the sections.
        for (int c = 0; c < 3; ++c) r->Coef[c] = t->Vecteur_X[c] = 0;
    }
    std::snprintf(r->date_chainette, sizeof r->date_chainette, "%s", date ? date : "");
    std::snprintf(r->heure_chainette, sizeof r->heure_chainette, "%s", heure ? heure : "");
    // A fit with any zero coefficient does not count, and that includes a straight line. Only a
    // counted fit stores its date, and chainette_valide becomes that date's length.
    res.calcul_valide =
        resolu != 0 && finis && r->Coef[0] != 0 && r->Coef[1] != 0 && r->Coef[2] != 0;
    if (res.calcul_valide) {
        std::snprintf(r->date_chainette_valide, sizeof r->date_chainette_valide, "%s",
                      date ? date : "");
        r->chainette_valide = static_cast<int>(std::strlen(r->date_chainette_valide));
    }
    if (sature) {
        for (const PaireSaturation& p : Paires_Saturation_Points(*r)) {
            if (sature(p)) {
                res.sature = true;
                break;
            }
        }
    }
    // Only the first D_ZH above S_desal is reported.
    for (int g = 0; g < 6; ++g) {
        if (r->D_ZH[g] > r->S_desal) {
            res.desalignement = g;
            break;
        }
    }
    if (correction_geoide) {
        // GH2 = (y² + x²) / (2·10⁶·r_terre), with y taken from Yh0 and x the sum of |Xi[0]| and
        // |Xi[2]|, all in mm.
        const double y = 1000.0 * r->Yh0;
        const double x = std::fabs(1000.0 * r->Xi[0]) + std::fabs(1000.0 * r->Xi[2]);
        r->GH2 = (y * y + x * x) / (2.0e6 * r->r_terre);
    } else {
        r->GH2 = 0;
    }
    return res;
}

// --- Sections -----------------------------------------------------------------------

namespace {
// Every section function returns early unless the counter indexes the columns.
bool Troncon_Valide(const ReglageRailRecord& r) {
    return r.cmpt_tc >= 0 && r.cmpt_tc <= DERNIER_TRONCON_RAIL;
}
}  // namespace

void Releve_Troncon_Live(ReglageRailRecord* r, const EntreesRail& e) {
    if (!Troncon_Valide(*r)) return;
    const int i = r->cmpt_tc;
    // Xr keeps its previous value when X is no distance, so it never takes the 0 that a refused
    // reading leaves.
    if (Distance_Prise(*r)) r->Xr[i] = 1000.0 * r->X;
    r->Zw[i] = Wps_Z(*r, e.wps);
    r->Yw[i] = Wps_Y(*r, e.wps);
    r->Im[i] = e.inclino.q1;
    // The saturation test looks at the channels themselves.
    r->Zw_brut[i] = e.wps.brut_b;
    r->Yw_brut[i] = e.wps.brut_a;
    r->Im_brut[i] = e.inclino.brut_a;
}

void Releve_Troncon(ReglageRailRecord* r, const EntreesRail& e, const double* coef) {
    if (!Troncon_Valide(*r)) return;
    Releve_Troncon_Live(r, e);
    const int i = r->cmpt_tc;
    r->ZD_troncon[i] = e.zort.q1;
    for (int j = 0; j < 4; ++j) r->HLS[i][j] = e.hls[j].q1;
    if (!Distance_Prise(*r)) return;
    // The curve passed in is evaluated at the section's distance in mm and taken off each
    // levelling height, so ZF is the height against the catenary. Without a distance, ZF and Cv
    // keep their values.
    const double c = Valeur_Polynome(r->Xr[i], 2, coef);
    for (int j = 0; j < 4; ++j)
        r->ZF[i][j] = r->Hd - r->Zw[i] + r->ZD_troncon[i] + r->H[j] + r->HLS[i][j] - c;
    r->Cv[i] = c;
}

std::vector<PaireSaturation> Paires_Saturation_Troncon(const ReglageRailRecord& r) {
    if (!Troncon_Valide(r)) return {};
    const int i = r.cmpt_tc;
    return {{r.Zw[i], r.Zw_brut[i], 0, 10, 5, 0.5},
            {r.Yw[i], r.Yw_brut[i], 0, 10, 5, 0.5},
            {r.Im[i], r.Im_brut[i], -5, 5, 0, 0.5}};
}

ValidationTroncon Valide_Troncon_Rail(ReglageRailRecord* r, int phase, long lparam,
                                      const double* coef) {
    ValidationTroncon v;
    if (!Troncon_Valide(*r)) return v;
    // Without a taken distance nothing is computed, and only the count is redrawn.
    if (!Distance_Prise(*r)) {
        v.dessine_compte = true;
        return v;
    }
    const bool avance_possible = phase == 3 || phase == 5;
    // Section 0 before the top-zero test is the reference. It is computed when acquired, the
    // counter moves to 1 only in phase 3 or 5 with a valid laser, and no section is drawn.
    if (r->cmpt_tc == 0 && r->topzero_valide == 0) {
        if (r->Acq == 1) {
            Calcul_Troncon(0, r, coef);
            v.dessine_compte = true;
            if (avance_possible && r->mesure_laser_valide == 1) r->cmpt_tc = 1;
            r->Acq = 1;
        }
        return v;
    }
    if (r->Acq == 1) {
        // The distance is taken again, so the section uses the one current at validation.
        r->Xr[r->cmpt_tc] = 1000.0 * r->X;
        Calcul_Troncon(r->cmpt_tc, r, coef);
        r->Acq = 1;
        // An lparam of 2000 recomputes without moving on.
        if (avance_possible && r->mesure_laser_valide == 1 && lparam != 2000) {
            // The last slot only holds the live section: it is never validated.
            if (r->cmpt_tc >= DERNIER_TRONCON_RAIL)
                v.refuse_plein = true;
            else
                ++r->cmpt_tc;
        }
    }
    // Phases 3 to 5 draw the section even when the counter stayed put.
    if (phase >= 3 && phase <= 5) v.dessine_section = true;
    return v;
}

bool Valeurs_Troncon_Rail(ReglageRailRecord* r, const double* coef) {
    // Same computation as validation but without moving the counter. It returns false when there
    // is no distance and for the reference section 0, which is still computed.
    if (!Troncon_Valide(*r) || !Distance_Prise(*r)) return false;
    if (r->cmpt_tc == 0 && r->topzero_valide == 0) {
        Calcul_Troncon(0, r, coef);
        return false;
    }
    if (r->Acq == 1) {
        Calcul_Troncon(r->cmpt_tc, r, coef);
        r->Acq = 1;
    }
    return true;
}

bool Test_TopZero(ReglageRailRecord* r) {
    // topzero_valide is set whatever the outcome, so afterwards section 0 takes the general path
    // of Valide_Troncon_Rail. The test uses the D_topzero computed last.
    const bool hors = !(r->D_topzero <= r->Seuil_topzero);
    r->topzero_valide = 1;
    return hors;
}

// --- Display helpers ----------------------------------------------------------------

Barre Barre_Jauge(double v, double max_um, double min_um, int lignes) {
    // The bar count is |1000·v| over the step, truncated and capped at lignes; a zero, negative or
    // NaN step gives 0.
    auto compte = [&](double echelle) {
        if (!(echelle > 0)) return 0;
        const double n = std::trunc(std::fabs(1000.0 * v) / echelle);
        if (!(n >= 0)) return 0;
        return n > lignes ? lignes : static_cast<int>(n);
    };
    // Example: v = 0.003, max_um = 10, lignes = 5 gives 0.003 ≤ 0.01 and a step of 2, so 3 / 2
    // gives 1 bar upward. Beyond either bound every line fills in that direction, and NaN draws
    // none.
    if (std::isnan(v)) return {true, 0};
    if (v >= 0 && v <= max_um / 1000.0) return {true, compte(max_um / lignes)};
    if (v < 0 && v >= min_um / 1000.0) return {false, compte(-min_um / lignes)};
    if (v > 0) return {true, lignes};
    return {false, lignes};
}

int Premier_Troncon_Histogramme(int cmpt_tc) {
    // Example: cmpt_tc = 300 gives 63, so sections 63 to 300 are shown; any count up to 237 gives
    // 0.
    return cmpt_tc > 237 ? cmpt_tc - 237 : 0;
}

int Remplissage_Jauge_Laser(double x, double x_min, double x_max) {
    // Gives -1 for NaN or below the range and 200 above it. Inside the range it is twice the
    // value, truncated and capped at 200: x = 50.3 gives 100.
    if (std::isnan(x) || x < x_min) return -1;
    if (x > x_max) return 200;
    const double n = std::trunc(2.0 * x);
    if (n < 0) return 0;
    return n > 200 ? 200 : static_cast<int>(n);
}

std::vector<ColonneRail> Colonnes_Tableau_Rail(const ListesCapteurs& listes) {
    // Builds at most seven columns, in list order of types 1, 10, 30 and 51; axe holds the entry's
    // index in its list.
    std::vector<ColonneRail> colonnes;
    const struct {
        SensorRefList* liste;
        int famille;
    } passes[] = {{listes.type1, 1}, {listes.type10, 10}, {listes.type30, 30}, {listes.type51, 51}};
    for (const auto& p : passes) {
        if (!p.liste) continue;
        // The slot bound keeps an oversized count from reading past the 20 slots.
        for (int e = 1; e <= p.liste->nombre && e < PLACES_LISTE_CAPTEURS; ++e) {
            if (colonnes.size() >= 7) return colonnes;
            colonnes.push_back(
                {p.famille, e, p.liste->entree[e].reseau, p.liste->entree[e].capteur});
        }
    }
    return colonnes;
}

// --- Result file --------------------------------------------------------------------

namespace {
std::string F4(double x) {
    return Texte_Mesure_Site("%0.4lf", x);
}
}  // namespace

std::vector<std::string> Bloc_Resultats_Rail(const ReglageRailRecord& r, const double* coef,
                                             const TextesResultatRail& t,
                                             const NomsCapteursRail& noms, const char* date,
                                             const char* heure, int phase) {
    std::vector<std::string> b;
    if (r.cmpt_tc < 0) return b;
    b.push_back(std::string(t.date) + "\t" + (date ? date : "") + "\t" + t.heure + "\t" +
                (heure ? heure : "") + "\t\n");
    b.push_back(std::string(t.histogramme) + "\t\n");
    std::string ligne;
    if (phase == 3) ligne = std::string(t.phase3) + "\t";
    if (phase == 4) ligne = std::string(t.phase4) + "\t";
    if (phase == 5) ligne = std::string(t.phase5) + "\t";
    b.push_back(ligne + "\n");
    b.push_back(std::string(t.nb_points) + "  :  \t" + std::to_string(r.cmpt_tc) + "\t\n");
    b.push_back(std::string(t.troncon) + "\tLaser (m)\tDZm (mm)\tDYi (mm)\tDZe (mm)\t\n");
    // Only rows 0 to cmpt_tc−1 are written: the current section, not yet validated, is left out.
    const int n = r.cmpt_tc < TRONCONS_RAIL ? r.cmpt_tc : TRONCONS_RAIL;
    for (int i = 0; i < n; ++i) {
        char numero[32];
        std::snprintf(numero, sizeof numero, "%d \t", i);
        b.push_back(numero + F4(r.Xr[i] / 1000.0) + " \t" + F4(r.DZm[i]) + " \t" + F4(r.Dy[i]) +
                    " \t" + F4(r.Dze[i]) + " \t\n");
    }
    b.push_back("\n\t");
    b.push_back(std::string(t.phase2) + "\t\n");
    b.push_back(std::string(t.date) + "\t" + r.date_chainette + "\t" + t.heure + "\t" +
                r.heure_chainette + "\t\n");
    b.push_back(std::string(t.coefficients) + "\t\n");
    b.push_back("C(X) = a +  (b*X) + (c*(X*X)) \t\n");
    const char* lettres[3] = {"a = ", "b = ", "c = "};
    for (int c = 0; c < 3; ++c)
        b.push_back(std::string(lettres[c]) + "\t" +
                    Texte_Mesure_Site("%0.10lf", coef ? coef[c] : 0.0) + " \t\n");
    b.push_back("\n\t");
    std::string tete =
        "Laser(m)\t" + noms.zort + "(mm)\t" + noms.wps + "_Z (mm)\t" + noms.wps + "_Y (mm)\t";
    for (int j = 0; j < 4; ++j) tete += noms.hls[j] + "_Z (mm)\t";
    tete += noms.inclino + "(mrad)\t";
    for (int j = 0; j < 4; ++j) tete += noms.hls[j] + "_T (°C)\t";
    b.push_back(tete + "\n");
    // Writes one row for each catenary point 0 to 3, in the header's order.
    for (int k = 0; k < 4; ++k) {
        std::string l = "Pt" + std::to_string(k) + " \t";
        const double v[] = {r.Xi[k],    r.ZD[k],    r.ZW[k],    r.Yi[k],  r.ZH[k][0],
                            r.ZH[k][1], r.ZH[k][2], r.ZH[k][3], r.Inc[k], r.TH[k][0],
                            r.TH[k][1], r.TH[k][2], r.TH[k][3]};
        for (double x : v) l += F4(x) + " \t";
        b.push_back(l + "\n");
    }
    b.push_back("\n");
    b.push_back(std::string(t.delta_hls) + "\t\n");
    for (int g = 0; g < 6; ++g)
        b.push_back("D_ZH" + std::to_string(g) + "\t" + F4(r.D_ZH[g]) + " \t\n");
    b.push_back("\n");
    b.push_back(std::string(t.chariot) + "\t\n");
    const char* geo[6] = {"Lw = ", "Hm = ", "rm = ", "re = ", "e = ", "Hd = "};
    const double valeurs[6] = {r.Lw, r.hm, r.rm, r.re, r.e, r.Hd};
    for (int g = 0; g < 6; ++g) b.push_back(std::string(geo[g]) + F4(valeurs[g]) + " mm \t\n");
    b.push_back("\n");
    b.push_back("\n\n\n");
    return b;
}
