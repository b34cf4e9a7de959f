// The rail-adjustment site without windows: the site file, the classes of a
// laser reading and the error-box guard, the catenary points and their fit
// against independent computations, the checks of the identification, the
// section geometry and counter with its bound, the gauge and histogram bars,
// the sensor-table columns and the result block.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sites/alignment/reglage_rail.h"

namespace {

struct Record {
    ReglageRailRecord* r = Cree_Reglage_Rail();
    ~Record() { Detruit_Reglage_Rail(r); }
    ReglageRailRecord* operator->() { return r; }
};

struct Tampon {
    std::unique_ptr<TamponMoindresCarres> t = std::make_unique<TamponMoindresCarres>();
};

TEST(FichierRail, ClesEtDefauts) {
    Record r;
    const std::map<std::string, std::string> cles = {
        {"port_disto", "2"},     {"vitesse_disto", "9600"},      {"Lw", "350.5"},
        {"rm", "120"},           {"Seuil_desalignement", "0.8"}, {"Seuil_topzero", "0.05"},
        {"rayon_terre", "6378"}, {"Delta_X_Max", "100"},         {"ReglageHistoMax", "500"},
        {"Zw_signe", "-1"},      {"fichier", "RAIL.TXT"},        {"Yh0", "pas un nombre"}};
    std::string fichier;
    Lecture_Reglage_Rail(
        [&](const char*, const char* c) {
            auto i = cles.find(c);
            return i == cles.end() ? std::string() : i->second;
        },
        r.r, &fichier);
    EXPECT_EQ(r->port_disto, 2);
    EXPECT_EQ(r->vitesse_disto, 9600);
    EXPECT_EQ(r->Lw, 350.5);
    EXPECT_EQ(r->S_desal, 0.8);
    EXPECT_EQ(r->Seuil_topzero, 0.05);
    EXPECT_EQ(r->r_terre, 6378.0);
    EXPECT_EQ(r->Delta_X_Max, 100.0);
    EXPECT_EQ(r->ReglageHistoMax, 500.0);
    EXPECT_EQ(r->Zw_signe, -1.0);
    EXPECT_EQ(r->Yw_signe, 0.0);  // missing key
    EXPECT_EQ(r->Yh0, 0.0);       // not a number
    EXPECT_EQ(fichier, "RAIL.TXT");
    // The creation's values.
    EXPECT_EQ(r->etat_etape, 1);
    EXPECT_EQ(r->mesure_laser_valide, 1);
    EXPECT_EQ(r->selecteur_histo, 1);
    EXPECT_EQ(r->nb_troncons_auto, 200);
    EXPECT_EQ(r->troncon_debut_trace, 1);
}

// The site file's numbers that are no number, not finite or absurd are
// refused, keep 0 as a missing key does, and are named for the window's one
// warning: a decimal comma no longer makes a threshold of 0 unsaid.
TEST(FichierRail, ValeursRefuseesNommees) {
    const struct {
        const char* cle;
        const char* valeur;
    } cas[] = {
        {"Seuil_desalignement", "0,5"},   {"Seuil_topzero", "-0.1"}, {"Lw", "nan"},
        {"hm", "1e308"},                  {"rm", "0x10"},            {"Hd", "1.#INF"},
        {"vitesse_disto", "99999999999"}, {"vitesse_disto", "9600.5"}, {"port_disto", "0"},
        {"port_disto", "256"},            {"Yw_signe", "2"},         {"Delta_X_Max", "100 m"},
        {"rayon_terre", "-inf"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + "=" + c.valeur);
        Record r;
        std::map<std::string, std::string> cles = {{"port_disto", "2"}, {"vitesse_disto", "9600"},
                                                   {"Seuil_desalignement", "0.5"}, {"Lw", "350"}};
        cles[c.cle] = c.valeur;
        std::vector<std::string> refusees;
        Lecture_Reglage_Rail(
            [&](const char*, const char* cle) {
                auto i = cles.find(cle);
                return i == cles.end() ? std::string() : i->second;
            },
            r.r, nullptr, &refusees);
        EXPECT_EQ(refusees, std::vector<std::string>{c.cle});
        const std::string cle = c.cle;
        if (cle == "port_disto") EXPECT_EQ(r->port_disto, 0);
        if (cle == "vitesse_disto") EXPECT_EQ(r->vitesse_disto, 0);
        if (cle == "Seuil_desalignement") EXPECT_EQ(r->S_desal, 0.0);
        if (cle == "Lw") EXPECT_EQ(r->Lw, 0.0);
        if (cle != "Lw") EXPECT_EQ(r->Lw, 350.0);
        for (double v : {r->Lw, r->hm, r->rm, r->Hd, r->S_desal, r->Seuil_topzero, r->Yw_signe,
                         r->Delta_X_Max, r->r_terre})
            EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= GRANDEUR_MAX);
    }
}

TEST(LaserRail, ClassesEtBornes) {
    const struct {
        double v;
        ClasseLaserRail c;
    } cas[] = {
        {12.345, ClasseLaserRail::Distance},
        {110.0, ClasseLaserRail::Distance},
        {1212, ClasseLaserRail::Batterie},
        {1255, ClasseLaserRail::Mesure_Ratee},
        {1285, ClasseLaserRail::Erreur_Systeme},
        {1272, ClasseLaserRail::Erreur_Systeme},
        {1298, ClasseLaserRail::Erreur_Systeme},
        // Error words the meter's list does not name: told with their code.
        {1271, ClasseLaserRail::Erreur_Inconnue},
        {1299, ClasseLaserRail::Erreur_Inconnue},
        {1204, ClasseLaserRail::Erreur_Inconnue},
        {1000, ClasseLaserRail::Erreur_Inconnue},
        {1999, ClasseLaserRail::Erreur_Inconnue},
        // Neither a distance nor an error word.
        {1204.5, ClasseLaserRail::Refusee},
        {2000, ClasseLaserRail::Refusee},
        {0, ClasseLaserRail::Refusee},
        {-3, ClasseLaserRail::Refusee},
        {110.5, ClasseLaserRail::Refusee},
        {NAN, ClasseLaserRail::Refusee},
    };
    for (const auto& c : cas) EXPECT_EQ(Classe_Laser_Rail(c.v), c.c) << c.v;
    EXPECT_EQ(Mot_Erreur_Laser(1204), "@E204");
    EXPECT_EQ(Mot_Erreur_Laser(1004), "@E004");
    EXPECT_EQ(Mot_Erreur_Laser(1999), "@E999");
}

TEST(LaserRail, BoiteGardeeEtValiditeSelonPhase) {
    Record r;
    std::vector<int> boites;
    auto boite = [&](ClasseLaserRail c) { boites.push_back(Texte_Erreur_Laser(c)); };
    // A distance.
    Traite_Lecture_Laser(r.r, 2, 12.5, boite);
    EXPECT_EQ(r->X, 12.5);
    EXPECT_EQ(r->mesure_laser_valide, 1);
    EXPECT_EQ(r->Acq, 1);
    EXPECT_TRUE(boites.empty());
    // Silence (1285): the system-error box, the reading not valid in phase 2.
    Traite_Lecture_Laser(r.r, 2, 1285, [&](ClasseLaserRail c) {
        boite(c);
        // A tick inside the box's loop: a second error shows nothing.
        Traite_Lecture_Laser(r.r, 2, 1212, boite);
    });
    EXPECT_EQ(boites, std::vector<int>({12}));
    EXPECT_EQ(r->X, 0.0);
    EXPECT_EQ(r->mesure_laser_valide, 0);
    EXPECT_EQ(r->garde_message_laser, 0);
    // Battery and failed measurement: their own slots.
    Traite_Lecture_Laser(r.r, 3, 1212, boite);
    Traite_Lecture_Laser(r.r, 3, 1255, boite);
    EXPECT_EQ(boites, std::vector<int>({12, 10, 11}));
    // Outside phases 2 and 3 an error leaves the validity alone.
    Traite_Lecture_Laser(r.r, 1, 5.0, nullptr);
    Traite_Lecture_Laser(r.r, 1, 1255, boite);
    EXPECT_EQ(r->mesure_laser_valide, 1);
    // An error word without a text of its own: a box all the same (the
    // window tells its code), the reading not taken.
    Traite_Lecture_Laser(r.r, 3, 5.0, nullptr);
    Traite_Lecture_Laser(r.r, 3, 1204, boite);
    EXPECT_EQ(boites, std::vector<int>({12, 10, 11, 11, -1}));
    EXPECT_EQ(r->X, 0.0);
    EXPECT_EQ(r->mesure_laser_valide, 0);
    // A value no distance can have and no error word: refused without a box.
    Traite_Lecture_Laser(r.r, 3, 5.0, nullptr);
    Traite_Lecture_Laser(r.r, 3, 2500, boite);
    EXPECT_EQ(boites.size(), 5u);
    EXPECT_EQ(r->X, 0.0);
    EXPECT_EQ(r->mesure_laser_valide, 0);
}

EntreesRail Entrees(double hls_base) {
    EntreesRail e;
    for (int j = 0; j < 4; ++j) e.hls[j] = {hls_base + j, 20.0 + j, 5.0, 5.5, 100.0 * j, 0};
    e.zort = {2.5, 21, 4.0, 4.5, 0, 0};
    e.wps = {1.0, 2.0, 6.0, 6.5, 3.0, 7.0};
    e.inclino = {0.4, 0, 0.2, 0, 0, 0};
    return e;
}

TEST(PointsChainette, CaptureEchecEtTopZero) {
    Record r;
    r->Yw_signe = 1;
    r->Zw_signe = -1;
    r->X = 12.0;
    Capture_Point_Rail(r.r, 2, true, Entrees(3));
    EXPECT_EQ(r->Xi[2], 12.0);
    EXPECT_EQ(r->ZD[2], 2.5);
    EXPECT_EQ(r->ZW[2], -(7.0 - 2.0));
    EXPECT_EQ(r->Yi[2], 3.0 - 1.0);
    EXPECT_EQ(r->Inc[2], 0.4);
    EXPECT_EQ(r->ZW_brut[2], 6.5);  // raw B of the WPS
    EXPECT_EQ(r->Yi_brut[2], 6.0);  // raw A
    EXPECT_EQ(r->ZH[2][3], 6.0);
    EXPECT_EQ(r->TH[2][1], 21.0);
    EXPECT_EQ(r->H[3], 300.0);
    // A capture whose reading failed clears the point and the coefficients.
    r->Coef[0] = r->Coef[1] = r->Coef[2] = 1;
    Capture_Point_Rail(r.r, 2, false, Entrees(3));
    EXPECT_EQ(r->Xi[2], 0.0);
    EXPECT_EQ(r->ZH[2][3], 0.0);
    EXPECT_EQ(r->H[2], 0.0);
    EXPECT_EQ(r->H[3], 300.0);  // only the reference of the same index
    EXPECT_EQ(r->Coef[1], 0.0);
    // Top zero: with Inc 0, D_topzero = |rm - re|; the equality passes.
    r->rm = 120;
    r->re = 119.95;
    r->Seuil_topzero = 0.05;
    r->Inc[1] = 0;
    EXPECT_FALSE(TopZero_Point_Hors_Seuil(r.r, 1));
    EXPECT_NEAR(r->D_topzero, 0.05, 1e-12);
    r->Seuil_topzero = 0.049;
    EXPECT_TRUE(TopZero_Point_Hors_Seuil(r.r, 1));
    r->Inc[1] = NAN;
    r->Seuil_topzero = 1e9;
    EXPECT_TRUE(TopZero_Point_Hors_Seuil(r.r, 1));  // not a number: refused
}

// Points 1..3 whose reference heights lie on a + b X + c X^2 (X in mm).
void Points_Exacts(ReglageRailRecord* r, double a, double b, double c, const double x_m[3]) {
    for (int k = 1; k <= 3; ++k) {
        r->Xi[k] = x_m[k - 1];
        const double x = 1000.0 * x_m[k - 1];
        r->H[k] = a + b * x + c * x * x;  // Zf = Hd - ZW + ZD + H + ZH[k][k]
    }
}

TEST(IdentificationChainette, ParabolePassantParTroisPoints) {
    Record r;
    Tampon t;
    r->S_desal = 1e9;
    const double x[3] = {12.0, 40.0, 85.0};
    Points_Exacts(r.r, 103.5, 0.0021, -1.7e-8, x);
    r->Hd = 10;
    for (int k = 1; k <= 3; ++k) r->ZH[k][k] = -10;  // Zf unchanged: Hd + ZH[k][k] = 0
    const auto res = Identifie_Chainette(r.r, t.t.get(), false, "14/12/2026", "15:00:00",
                                         [](const PaireSaturation&) { return false; });
    EXPECT_TRUE(res.calcul_valide);
    EXPECT_NEAR(r->Coef[0], 103.5, 1e-6);
    EXPECT_NEAR(r->Coef[1], 0.0021, 1e-10);
    EXPECT_NEAR(r->Coef[2], -1.7e-8, 1e-14);
    EXPECT_EQ(t.t->Vecteur_X[1], r->Coef[1]);  // the sections read the workspace
    EXPECT_STREQ(r->date_chainette_valide, "14/12/2026");
    EXPECT_EQ(r->chainette_valide, 10);
    EXPECT_STREQ(r->heure_chainette, "15:00:00");
    EXPECT_EQ(r->GH2, 0.0);  // no earth-curvature correction
    EXPECT_FALSE(res.sature);
    EXPECT_EQ(res.desalignement, -1);
    // Three points close together far down the rail: the fit still finds them.
    const double loin[3] = {100.0, 100.5, 101.0};
    Points_Exacts(r.r, -3.0, 0.004, 2e-9, loin);
    const auto res2 = Identifie_Chainette(r.r, t.t.get(), false, "d", "h", nullptr);
    EXPECT_TRUE(res2.calcul_valide);
    for (int k = 1; k <= 3; ++k) {
        const double x = 1000.0 * loin[k - 1];
        EXPECT_NEAR(Valeur_Polynome(x, 2, r->Coef), -3.0 + 0.004 * x + 2e-9 * x * x, 1e-6);
    }
}

TEST(IdentificationChainette, CoefficientNulEtSystemeSingulier) {
    Record r;
    Tampon t;
    // b = 0 exactly (points symmetric about X = 0): the fit is not marked
    // valid, the coefficients keep the computed values, the former valid date
    // stays.
    std::snprintf(r->date_chainette_valide, 11, "01/01/2026");
    r->chainette_valide = 10;
    const double x[3] = {-10.0, 0.0, 10.0};
    Points_Exacts(r.r, 5.0, 0.0, 1e-6, x);
    auto res = Identifie_Chainette(r.r, t.t.get(), false, "14/12/2026", "15:00:00", nullptr);
    EXPECT_FALSE(res.calcul_valide);
    EXPECT_EQ(r->Coef[1], 0.0);
    EXPECT_NEAR(r->Coef[2], 1e-6, 1e-15);
    EXPECT_NEAR(r->Coef[0], 5.0, 1e-9);
    EXPECT_EQ(r->chainette_valide, 10);
    EXPECT_STREQ(r->date_chainette_valide, "01/01/2026");
    EXPECT_STREQ(r->date_chainette, "14/12/2026");
    // Three points at the same distance: a later pivot is 0; no coefficient
    // may come out (neither NaN nor a stale one).
    const double y[3] = {20.0, 20.0, 20.0};
    Points_Exacts(r.r, 5.0, 0.5, 1e-6, y);
    res = Identifie_Chainette(r.r, t.t.get(), false, "14/12/2026", "15:00:00", nullptr);
    EXPECT_FALSE(res.calcul_valide);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(r->Coef[c], 0.0);
        EXPECT_EQ(t.t->Vecteur_X[c], 0.0);
    }
}

TEST(IdentificationChainette, SaturationDesalignementEtCourbure) {
    Record r;
    Tampon t;
    const double x[3] = {12.0, 40.0, 85.0};
    Points_Exacts(r.r, 100, 0.002, 1e-8, x);
    // D_ZH: |ZH[2][j] - ZH[1][j]| then |ZH[3][j] - ZH[1][j]|, j = 1..3.
    r->ZH[1][2] = 1.0;
    r->ZH[2][2] = 1.5;  // D_ZH[1] = 0.5
    r->ZH[3][2] = 1.7;  // D_ZH[4] = 0.7
    r->S_desal = 0.5;   // equality passes
    // The first saturated pair is the WPS Z of point 2.
    r->ZW_brut[2] = 11;
    std::vector<double> vus;
    r->Xi[0] = -30.0;
    r->Yh0 = 2.0;
    r->r_terre = 6378;
    const auto res =
        Identifie_Chainette(r.r, t.t.get(), true, "d", "h", [&](const PaireSaturation& p) {
            vus.push_back(p.brut);
            return p.brut < p.bas || p.brut > p.haut;
        });
    EXPECT_TRUE(res.sature);
    EXPECT_EQ(vus.size(), 12u + 2u);  // all of point 1, then ZD and ZW of point 2
    EXPECT_EQ(res.desalignement, 4);
    EXPECT_NEAR(r->D_ZH[1], 0.5, 1e-12);
    // Earth curvature: ((1000 Yh0)^2 + (|1000 X0| + |1000 X2|)^2) / (2e6 r_terre).
    const double attendu = (2000.0 * 2000.0 + 70000.0 * 70000.0) / (2e6 * 6378);
    EXPECT_NEAR(r->GH2, attendu, 1e-12);
}

TEST(Troncons, GeometrieEtDeltas) {
    Record r;
    const double coef[3] = {100.0, 0.001, 2e-8};
    r->Lw = 300;
    r->hm = 50;
    r->rm = 120;
    r->re = 118;
    r->e = 10;
    r->Hd = 5;
    r->Yw_signe = 1;
    r->Zw_signe = 1;
    r->H[0] = 1;
    EntreesRail e = Entrees(3);
    e.inclino.q1 = 0;
    r->X = 10.0;
    r->Acq = 1;
    r->mesure_laser_valide = 1;
    // Section 0 while the top zero is being taken: the misalignment only.
    Releve_Troncon(r.r, e, coef);
    auto v = Valide_Troncon_Rail(r.r, 3, 0, coef);
    EXPECT_TRUE(v.dessine_compte);
    EXPECT_FALSE(v.dessine_section);
    EXPECT_EQ(r->cmpt_tc, 1);
    const double zw = 7.0 - 2.0, yw = 3.0 - 1.0;
    const double c0 = 100.0 + 0.001 * 10000 + 2e-8 * 1e8;
    EXPECT_DOUBLE_EQ(r->C[0], c0);
    EXPECT_DOUBLE_EQ(r->Zm[0], 120 - 50 - zw);
    EXPECT_DOUBLE_EQ(r->Ze[0], r->Zmc[0] + 2);
    EXPECT_DOUBLE_EQ(r->D_topzero, 2.0);
    // ZF: Hd - Zw + ZD + H + HLS - C.
    EXPECT_DOUBLE_EQ(r->ZF[0][0], 5 - zw + 2.5 + 1 + 3 - c0);
    EXPECT_DOUBLE_EQ(r->Cv[0], c0);
    EXPECT_TRUE(Test_TopZero(r.r));  // 2 mm above a limit of 0
    EXPECT_EQ(r->topzero_valide, 1);
    // Section 1 with a tilt of 1 mrad, 5 m further.
    r->X = 15.0;
    e.inclino.q1 = 1.0;
    Releve_Troncon(r.r, e, coef);
    v = Valide_Troncon_Rail(r.r, 3, 0, coef);
    EXPECT_TRUE(v.dessine_section);
    EXPECT_EQ(r->cmpt_tc, 2);
    const double I = 0.001;
    const double c1 = 100.0 + 0.001 * 15000 + 2e-8 * 15000.0 * 15000.0;
    const double zm = std::cos(I) * (120 - 50 - zw) - std::sin(I) * (300 - yw);
    const double ym = std::sin(I) * (120 - zw) + std::cos(I) * (300 - yw);
    const double ze = (c1 - zm) + std::cos(I) * 2 - std::sin(I) * 10;
    EXPECT_NEAR(r->DZm[1], (c1 - zm) - r->Zmc[0], 1e-9);
    EXPECT_NEAR(r->Dy[1], ym - r->Ym[0], 1e-9);
    EXPECT_NEAR(r->Dze[1], ze - r->Ze[0], 1e-9);
    EXPECT_EQ(r->DZm[0], 0.0);  // section 0 keeps no deltas
    // A refresh (2000) and a bad reading do not advance; the automatic check never does.
    v = Valide_Troncon_Rail(r.r, 3, 2000, coef);
    EXPECT_EQ(r->cmpt_tc, 2);
    r->mesure_laser_valide = 0;
    Valide_Troncon_Rail(r.r, 5, 0, coef);
    EXPECT_EQ(r->cmpt_tc, 2);
    r->mesure_laser_valide = 1;
    Valide_Troncon_Rail(r.r, 4, 0, coef);
    EXPECT_EQ(r->cmpt_tc, 2);
    // Without Acq nothing is computed.
    r->Acq = 0;
    r->X = 99;
    Valide_Troncon_Rail(r.r, 3, 0, coef);
    EXPECT_EQ(r->cmpt_tc, 2);
    EXPECT_EQ(r->Xr[2], 15000.0);
}

// After a refused reading X is 0: no section is computed, drawn or validated
// there, in any phase; the display keeps the last good section.
TEST(Troncons, RienALaDistanceZeroDUneLectureRefusee) {
    const double coef[3] = {100.0, 0.001, 2e-8};
    for (int phase : {3, 5}) {
        SCOPED_TRACE(phase);
        Record r;
        r->Lw = 300;
        r->rm = 120;
        r->Yw_signe = r->Zw_signe = 1;
        r->topzero_valide = 1;
        r->mesure_laser_valide = 1;
        r->Acq = 1;
        r->X = 20.0;
        r->cmpt_tc = 1;
        Releve_Troncon_Live(r.r, Entrees(3));
        ASSERT_TRUE(Valeurs_Troncon_Rail(r.r, coef));
        const double dzm = r->DZm[1], c = r->C[1];
        ASSERT_EQ(r->Xr[1], 20000.0);
        // The reading is refused (its box in phases 2 and 3 only).
        Traite_Lecture_Laser(r.r, phase, 1204, nullptr);
        ASSERT_EQ(r->X, 0.0);
        r->mesure_laser_valide = 1;  // as phase 5 leaves it
        Releve_Troncon_Live(r.r, Entrees(4));
        EXPECT_FALSE(Valeurs_Troncon_Rail(r.r, coef));
        Releve_Troncon(r.r, Entrees(4), coef);
        const ValidationTroncon v = Valide_Troncon_Rail(r.r, phase, 0, coef);
        EXPECT_FALSE(v.dessine_section);
        EXPECT_EQ(r->cmpt_tc, 1);
        EXPECT_EQ(r->Xr[1], 20000.0);
        EXPECT_EQ(r->DZm[1], dzm);
        EXPECT_EQ(r->C[1], c);
    }
}

TEST(Troncons, BorneDesColonnes) {
    Record r;
    const double coef[3] = {1, 1, 1};
    r->topzero_valide = 1;
    r->mesure_laser_valide = 1;
    r->X = 10;
    r->cmpt_tc = DERNIER_TRONCON_RAIL - 1;
    r->Acq = 1;
    auto v = Valide_Troncon_Rail(r.r, 3, 0, coef);
    EXPECT_FALSE(v.refuse_plein);
    EXPECT_EQ(r->cmpt_tc, DERNIER_TRONCON_RAIL);
    r->Acq = 1;
    v = Valide_Troncon_Rail(r.r, 5, 0, coef);
    EXPECT_TRUE(v.refuse_plein);
    EXPECT_EQ(r->cmpt_tc, DERNIER_TRONCON_RAIL);
    // A counter outside the columns touches nothing.
    r->cmpt_tc = TRONCONS_RAIL;
    Releve_Troncon(r.r, Entrees(1), coef);
    EXPECT_FALSE(Valeurs_Troncon_Rail(r.r, coef));
    EXPECT_TRUE(Paires_Saturation_Troncon(*r.r).empty());
}

TEST(Troncons, SaturationSurLesVoiesReelles) {
    Record r;
    EntreesRail e = Entrees(1);
    e.wps.brut_b = 10.4;
    e.inclino.brut_a = -4.2;
    Releve_Troncon_Live(r.r, e);
    const auto p = Paires_Saturation_Troncon(*r.r);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].brut, 10.4);  // WPS Z: raw B
    EXPECT_EQ(p[1].brut, 6.0);   // WPS Y: raw A
    EXPECT_EQ(p[2].brut, -4.2);
    EXPECT_EQ(p[2].centre, 0.0);  // the inclinometer is centred at 0
    EXPECT_EQ(p[2].bas, -5.0);
}

TEST(Affichage, BarresEtJauges) {
    const struct {
        double v, max, min;
        bool positif;
        int n;
    } cas[] = {
        {0.25, 500, -500, true, 50},   // 250 um at 5 um a line
        {0.5, 500, -500, true, 100},   // at the limit
        {0.7, 500, -500, true, 100},   // beyond: full
        {-0.1, 500, -400, false, 25},  // 100 um at 4 um a line
        {-9, 500, -400, false, 100},  {0.0, 500, -500, true, 0},
        {0.3, 0, 0, true, 100},  // no range: full rather than a division by 0
        {NAN, 500, -500, true, 0},
    };
    for (const auto& c : cas) {
        const Barre b = Barre_Jauge(c.v, c.max, c.min, 100);
        EXPECT_EQ(b.positif, c.positif) << c.v;
        EXPECT_EQ(b.n, c.n) << c.v;
    }
    EXPECT_EQ(Premier_Troncon_Histogramme(300), 63);  // sections 64..300
    EXPECT_EQ(Premier_Troncon_Histogramme(237), 0);
    EXPECT_EQ(Remplissage_Jauge_Laser(12.7, 0, 100), 25);
    EXPECT_EQ(Remplissage_Jauge_Laser(150, 0, 100), 200);
    EXPECT_EQ(Remplissage_Jauge_Laser(-1, 0, 100), -1);
    // A file name too short to have an extension shows nothing.
    EXPECT_EQ(Nom_Fichier_Affiche("A.T"), "");
    EXPECT_EQ(Nom_Fichier_Affiche("RAIL_NORVA.TXT"), "RAIL_NORVA");
}

TEST(Affichage, ColonnesDuTableau) {
    SensorRefList l1{}, l10{}, l30{}, l51{};
    ListesCapteurs listes;
    listes.type1 = &l1;
    listes.type10 = &l10;
    listes.type30 = &l30;
    listes.type51 = &l51;
    for (int s = 1; s <= 5; ++s) Ajoute_Capteur(&l1, 1, s);
    Ajoute_Capteur(&l10, 1, 6);
    Ajoute_Capteur(&l30, 2, 1);
    Ajoute_Capteur(&l51, 2, 2);
    const auto c = Colonnes_Tableau_Rail(listes);
    ASSERT_EQ(c.size(), 7u);  // the inclinometer would take column 8
    EXPECT_EQ(c[4].famille, 1);
    EXPECT_EQ(c[5].famille, 10);
    EXPECT_EQ(c[6].famille, 30);
    EXPECT_EQ(c[6].reseau, 2);
    // A twentieth sensor of one type does not enter its list.
    for (int s = 6; s <= 30; ++s) Ajoute_Capteur(&l1, 1, s);
    EXPECT_EQ(l1.nombre, CAPTEURS_PAR_LISTE);
}

const TextesResultatRail TEXTES = {"Date ", "Heure ", " Histogramme", "P3",
                                   "P5a",   "P4m",    "Nb.P",         "Numéro du tronçon",
                                   "P2",    "Coefs",  " delta HLS",   "Chariot"};

TEST(ResultatRail, Bloc) {
    Record r;
    r->cmpt_tc = 2;
    r->Xr[0] = 10000;
    r->Xr[1] = 12500;
    r->DZm[1] = -0.125;
    r->Dy[1] = 0.5;
    r->Dze[1] = 1;
    r->Xi[1] = 12;
    r->TH[3][3] = 21.5;
    r->D_ZH[5] = 0.25;
    r->Lw = 300;
    std::snprintf(r->date_chainette, 11, "13/12/2026");
    std::snprintf(r->heure_chainette, 11, "10:00:00");
    const double coef[3] = {100, 0.002, -1.5e-8};
    NomsCapteursRail noms{"ZORT1", "WPS1", "INC1", {"H0", "H1", "H2", "H3"}};
    const auto b = Bloc_Resultats_Rail(*r.r, coef, TEXTES, noms, "14/12/2026", "16:00:00", 3);
    std::string s;
    for (const auto& p : b) s += p;
    const std::string attendu =
        "Date \t14/12/2026\tHeure \t16:00:00\t\n"
        " Histogramme\t\n"
        "P3\t\n"
        "Nb.P  :  \t2\t\n"
        "Numéro du tronçon\tLaser (m)\tDZm (mm)\tDYi (mm)\tDZe (mm)\t\n"
        "0 \t10.0000 \t0.0000 \t0.0000 \t0.0000 \t\n"
        "1 \t12.5000 \t-0.1250 \t0.5000 \t1.0000 \t\n"
        "\n\t"
        "P2\t\n"
        "Date \t13/12/2026\tHeure \t10:00:00\t\n"
        "Coefs\t\n"
        "C(X) = a +  (b*X) + (c*(X*X)) \t\n"
        "a = \t100.0000000000 \t\n"
        "b = \t0.0020000000 \t\n"
        "c = \t-0.0000000150 \t\n"
        "\n\t"
        "Laser(m)\tZORT1(mm)\tWPS1_Z (mm)\tWPS1_Y (mm)\tH0_Z (mm)\tH1_Z (mm)\tH2_Z (mm)\tH3_Z "
        "(mm)\tINC1(mrad)\tH0_T (°C)\tH1_T (°C)\tH2_T (°C)\tH3_T (°C)\t\n"
        "Pt0 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 "
        "\t0.0000 \t0.0000 \t0.0000 \t0.0000 \t\n"
        "Pt1 \t12.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 "
        "\t0.0000 \t0.0000 \t0.0000 \t0.0000 \t\n"
        "Pt2 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 "
        "\t0.0000 \t0.0000 \t0.0000 \t0.0000 \t\n"
        "Pt3 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 \t0.0000 "
        "\t0.0000 \t0.0000 \t0.0000 \t21.5000 \t\n"
        "\n"
        " delta HLS\t\n"
        "D_ZH0\t0.0000 \t\nD_ZH1\t0.0000 \t\nD_ZH2\t0.0000 \t\nD_ZH3\t0.0000 \t\n"
        "D_ZH4\t0.0000 \t\nD_ZH5\t0.2500 \t\n"
        "\n"
        "Chariot\t\n"
        "Lw = 300.0000 mm \t\nHm = 0.0000 mm \t\nrm = 0.0000 mm \t\nre = 0.0000 mm \t\n"
        "e = 0.0000 mm \t\nHd = 0.0000 mm \t\n"
        "\n"
        "\n\n\n";
    EXPECT_EQ(s, attendu);
    // A value that is not finite is no measurement: an empty cell.
    r->DZm[1] = NAN;
    const double coef_nan[3] = {100, INFINITY, -1.5e-8};
    const auto bn = Bloc_Resultats_Rail(*r.r, coef_nan, TEXTES, noms, "d", "h", 3);
    EXPECT_EQ(bn[6], "1 \t12.5000 \t \t0.5000 \t1.0000 \t\n");
    EXPECT_EQ(bn[13], "b = \t \t\n");
    // Before any section: no row under the header; another phase: an empty line.
    r->cmpt_tc = 0;
    const auto b0 = Bloc_Resultats_Rail(*r.r, coef, TEXTES, noms, "d", "h", 2);
    EXPECT_EQ(b0[2], "\n");
    EXPECT_EQ(b0[5], "\n\t");
    r->cmpt_tc = -1;
    EXPECT_TRUE(Bloc_Resultats_Rail(*r.r, coef, TEXTES, noms, "d", "h", 3).empty());
}

}  // namespace
