// The rail-adjustment site: its record, the reading of "REGLAGE_RAIL.INI",
// the laser reading as the rail window takes it, the catenary points and
// their fit, the rail sections and their deviations, the bars of the gauges
// and of the histogram, and the text of the rail result file.  Nothing here
// needs Win32: the window (norva_visu*.cpp) feeds the sensor values in, shows
// the boxes these routines ask for and draws what comes out.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sites/alignment/disto.h"
#include "sites/alignment/moindres_carres.h"
#include "sites/alignment/reglage_base.h"

// --- The record ---------------------------------------------------------------------
constexpr int TRONCONS_RAIL = 1011;                      // slots of a section column
constexpr int DERNIER_TRONCON_RAIL = TRONCONS_RAIL - 1;  // the live slot; never validated

struct ReglageRailRecord {
    double Ym[TRONCONS_RAIL];
    double Zm[TRONCONS_RAIL];
    double Zmc[TRONCONS_RAIL];
    double Zw[TRONCONS_RAIL];
    double Yw[TRONCONS_RAIL];
    double Im[TRONCONS_RAIL];
    double Xr[TRONCONS_RAIL];
    double ZD_troncon[TRONCONS_RAIL];
    double HLS[TRONCONS_RAIL][4];
    double ZF[TRONCONS_RAIL][4];
    double Cv[TRONCONS_RAIL];
    double Zw_brut[TRONCONS_RAIL];
    double Yw_brut[TRONCONS_RAIL];
    double Im_brut[TRONCONS_RAIL];
    double C[TRONCONS_RAIL];
    double DZm[TRONCONS_RAIL];
    double Dy[TRONCONS_RAIL];
    double Ze[TRONCONS_RAIL];
    double Dze[TRONCONS_RAIL];
    double Zf[4];
    double Lw, hm, rm, re, e, Hd;
    double S_desal;
    double Seuil_inclino;
    double Seuil_topzero;
    double Yw_signe, Zw_signe;
    char date_chainette[11];
    char heure_chainette[11];
    double r_terre;  // km
    double Zc;
    double Yi[4];
    double Inc[4];
    double Xi[4];  // m
    double ZW[4];
    double ZD[4];
    double ZH[4][4];
    double TH[4][4];
    double Yi_brut[4], Inc_brut[4], Xi_brut[4], ZW_brut[4], ZD_brut[4];
    double ZH_brut[4][4], TH_brut[4][4];
    double H[4];
    double D_ZH[6];
    double Zhc1, Zhc2, Zhc3;
    double Zh1, Zh2, Zh3;
    double GH2;
    double Yh0;
    int garde_message_calcul;
    int garde_message_phase3;
    int garde_message_laser;
    int garde_message_point;
    double D_topzero;
    double X;  // m
    double Coef[64];
    int etat_etape;
    int Acq;
    int mesure_laser_valide;
    int cmpt_tc;
    double Delta_Zi_Max, Delta_Zi_Min, Delta_Yi_Max, Delta_Yi_Min, Delta_Ze_Max, Delta_Ze_Min;
    double Delta_X_Max, Delta_X_Min;
    double HistoMax, HistoMin, ReglageHistoMax, ReglageHistoMin;
    int selecteur_histo;  // 1 DZe, 2 DZi, 3 DYi, 0 none
    int serie_histo_tracee;
    int nb_troncons_auto;
    int troncon_debut_trace;
    int decalage_tableau;
    char date_chainette_valide[11];
    int chainette_ancienne;
    int chainette_valide;
    int reponse_chainette;
    int topzero_valide;
    int port_disto;
    int vitesse_disto;
};

// A record as the window's creation leaves it (zero-filled, step 1, laser
// valid, DZe histogram, 200 sections of automatic check); null when memory
// runs out.
ReglageRailRecord* Cree_Reglage_Rail();
void Detruit_Reglage_Rail(ReglageRailRecord* r);

// --- The site file ------------------------------------------------------------------
// Reads the window's keys of section "PARAMETRES" in the order of the file's
// description and "fichier" as text into *fichier.  Numbers through the
// checked reading of the installation files (LectureValeurs,
// core/lecteur_ini.h): a missing key gives 0, and so does a value refused (no
// number, not finite, a port outside 1..255, a speed outside 75..921600
// baud, a negative threshold, a WPS sign outside -1..1, any other value
// beyond +-GRANDEUR_MAX), whose key goes to *refusees for the one warning.
void Lecture_Reglage_Rail(const LecteurIni& lire, ReglageRailRecord* r, std::string* fichier,
                          std::vector<std::string>* refusees = nullptr);

// --- Sensor values ------------------------------------------------------------------
// What the rail procedure reads of one sensor.
struct MesureCapteurRail {
    double q1 = 0, q2 = 0;          // quantities 1 and 2
    double brut_a = 0, brut_b = 0;  // raw A and raw B
    double ref1 = 0, ref2 = 0;      // configured references
};
// The site's sensors: HLS0..HLS3 (entries 1..4 of the levelling list), the
// first ZORT, WPS and inclinometer.  A sensor the installation lacks reads 0.
struct EntreesRail {
    MesureCapteurRail hls[4];
    MesureCapteurRail zort, wps, inclino;
};
// WPS readings as the procedure takes them (reference minus reading, signed).
double Wps_Y(const ReglageRailRecord& r, const MesureCapteurRail& wps);
double Wps_Z(const ReglageRailRecord& r, const MesureCapteurRail& wps);

// --- Laser reading ------------------------------------------------------------------
enum class ClasseLaserRail {
    Distance,
    Batterie,         // 1212
    Mesure_Ratee,     // 1255
    Erreur_Systeme,   // above 1271 and below 1299 (1285: no answer at all)
    Erreur_Inconnue,  // any other error word of the meter (1000 + its code)
    Refusee,          // no distance the meter can give and no error it reports: not taken
};
ClasseLaserRail Classe_Laser_Rail(double v);
// Text slot of table 4 of an error class with a text of its own, -1 for the
// others.
int Texte_Erreur_Laser(ClasseLaserRail c);
// The error word of a reading of class Erreur_Inconnue ("@E204").
std::string Mot_Erreur_Laser(double v);
// NORVA_LECTURE_LASER once the reading v is known.  boite(classe) shows the
// error box of an error class; it is asked for only while no laser box is
// open (the guard is kept here).  phase: Phase_Site.
void Traite_Lecture_Laser(ReglageRailRecord* r, int phase, double v,
                          const std::function<void(ClasseLaserRail)>& boite);
// The last reading gave a distance: the sections may be computed at X.  After
// a refused reading X is 0, where no section lies.
bool Distance_Prise(const ReglageRailRecord& r);

// --- Catenary points -----------------------------------------------------------------
// The readings of point k (1..3) after a laser reading; valide: the reading
// was good.  Clears the point when it was not.
void Capture_Point_Rail(ReglageRailRecord* r, int k, bool valide, const EntreesRail& e);
// Point 0: its readings cleared, the typed X0 kept.
void Efface_Point_Zero(ReglageRailRecord* r);
// Top-zero check after a capture of point k: D_topzero from Inc[k]; true
// when it lies above Seuil_topzero (or is not a number).
bool TopZero_Point_Hors_Seuil(ReglageRailRecord* r, int k);
// Clears what the failed top-zero check of point k takes away.
void Efface_Point_TopZero(ReglageRailRecord* r, int k);
// NORVA_RAZ_CHAINETTE: the four points and the coefficients.
void Raz_Chainette(ReglageRailRecord* r);

// One (value, raw companion) pair handed to the saturation test, with the
// range of its column.
struct PaireSaturation {
    double valeur, brut;
    double bas, haut, centre, marge;
};
// The pairs of points 1..3 in the order of the check.
std::vector<PaireSaturation> Paires_Saturation_Points(const ReglageRailRecord& r);

// Identification of the catenary through points 1..3.
struct ResultatIdentification {
    bool calcul_valide = false;  // finite, non-zero coefficients from a sound factorisation
    bool sature = false;         // a sensor of points 1..3 left its range
    int desalignement = -1;      // first D_ZH above the limit, -1 when none
};
// Zf, D_ZH, the fit (the solution stays in t), the dates, the validity,
// the checks and GH2.  sature(pair) says whether a pair is saturated.
ResultatIdentification Identifie_Chainette(
    ReglageRailRecord* r, TamponMoindresCarres* t, bool correction_geoide, const char* date,
    const char* heure, const std::function<bool(const PaireSaturation&)>& sature);

// --- Sections -----------------------------------------------------------------------
// The live readings of section cmpt_tc (NORVA_VALEURS_TRONCON) with their raw
// companions, for a laser distance X (the section's X left as it was while
// no distance is taken).
void Releve_Troncon_Live(ReglageRailRecord* r, const EntreesRail& e);
// The complete readings of section cmpt_tc and its heights relative to the
// catenary (NORVA_VALIDE_TRONCON); coef: the solution of the last fit.  The
// heights wait for a distance.
void Releve_Troncon(ReglageRailRecord* r, const EntreesRail& e, const double* coef);
// The pairs of the saturation test of section cmpt_tc (WPS Z, WPS Y,
// inclinometer), with their real raw values.
std::vector<PaireSaturation> Paires_Saturation_Troncon(const ReglageRailRecord& r);

// What NORVA_VALIDE_TRONCON does after its readings and its saturation test.
struct ValidationTroncon {
    bool dessine_section = false;  // gauges or histogram, then the counter
    bool dessine_compte = false;   // the counter alone
    bool refuse_plein = false;     // the columns are full: nothing validated, counter kept
};
// phase: Phase_Site; lparam 2000: refresh only.  Without a distance nothing
// is computed, drawn or validated: the display keeps the last good section.
ValidationTroncon Valide_Troncon_Rail(ReglageRailRecord* r, int phase, long lparam,
                                      const double* coef);
// NORVA_VALEURS_TRONCON after its readings: true when the section display is
// to be drawn (false: the counter alone, as without a distance).
bool Valeurs_Troncon_Rail(ReglageRailRecord* r, const double* coef);
// The top-zero check of section 0 (NORVA_TEST_TOPZERO): sets topzero_valide;
// true when the misalignment is above its limit (to be reported).
bool Test_TopZero(ReglageRailRecord* r);

// --- Display helpers ----------------------------------------------------------------
// Bars of a deviation gauge or of the histogram: v in mm, max_um and min_um
// in micrometres, lignes per half.  positif: the side the coloured lines go;
// n: how many coloured lines (all of them beyond a limit).
struct Barre {
    bool positif;
    int n;
};
Barre Barre_Jauge(double v, double max_um, double min_um, int lignes);
// First section of the histogram's window (the last 237 sections are shown).
int Premier_Troncon_Histogramme(int cmpt_tc);
// Lines of the laser gauge to fill in amber: -1 when X is below its minimum
// (the gauge is left as it is), 0..200 otherwise (200 above the maximum).
int Remplissage_Jauge_Laser(double x, double x_min, double x_max);

// One column of the sensor table (1..7).
struct ColonneRail {
    int famille;  // 1, 10, 30, 51; 0: no sensor
    int entree;   // entry of its list
    int reseau, capteur;
};
// The columns in the order HLS, ZORT, WPS, inclinometer; a sensor that would
// take column 8 or more is not shown.
std::vector<ColonneRail> Colonnes_Tableau_Rail(const ListesCapteurs& listes);

// --- Result file --------------------------------------------------------------------
struct TextesResultatRail {
    const char* date;          // D1.0
    const char* heure;         // D1.1
    const char* histogramme;   // D1.61
    const char* phase3;        // D1.55
    const char* phase4;        // D1.56
    const char* phase5;        // D1.67
    const char* nb_points;     // D2.46
    const char* troncon;       // D1.58
    const char* phase2;        // D1.54
    const char* coefficients;  // D1.59
    const char* delta_hls;     // D1.60
    const char* chariot;       // D2.60
};
// Names of the sensors in the header of the point table ("" for a sensor the
// installation lacks).
struct NomsCapteursRail {
    std::string zort, wps, inclino, hls[4];
};
// The block appended by NORVA_ECRIT_RESULTATS, piece by piece (each piece is
// one write of the file); empty when cmpt_tc is negative.  coef: the
// solution of the last fit.
std::vector<std::string> Bloc_Resultats_Rail(const ReglageRailRecord& r, const double* coef,
                                             const TextesResultatRail& t,
                                             const NomsCapteursRail& noms, const char* date,
                                             const char* heure, int phase);
