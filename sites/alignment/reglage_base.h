// The target-positioning site: its record, the sensor lists the alignment
// sites share, the reading of "REGLAGE_BASE.INI", the point geometry with the
// earth-curvature correction, the classes of a laser reading, the point
// counter and the text of the result file.  Nothing here needs Win32: the
// window (arvel_visu*.cpp) feeds the sensor values in and draws what comes
// out.
#pragma once
#include <string>
#include <vector>

#include "core/lecteur_ini.h"

// --- Sensor lists -------------------------------------------------------------------
// (network, sensor) pairs of one sensor type.  Slot 0 is never used, so a list
// holds at most 19 sensors; the rest of an installation's sensors of that type
// are left out.
constexpr int PLACES_LISTE_CAPTEURS = 20;
constexpr int CAPTEURS_PAR_LISTE = PLACES_LISTE_CAPTEURS - 1;
struct SensorRefList {
    struct Paire {
        int reseau;
        int capteur;
    } entree[PLACES_LISTE_CAPTEURS];
    int nombre;
};
// Appends (reseau, capteur); false, list unchanged, when it is full.
bool Ajoute_Capteur(SensorRefList* liste, int reseau, int capteur);
// Empties the list (every pair (0, 0), count 0).
void Vide_Liste(SensorRefList* liste);

// The sensor lists of an alignment-site window, one per sensor type it
// reads; a list the window does not take stays null.
struct ListesCapteurs {
    SensorRefList* type1 = nullptr;   // levelling
    SensorRefList* type10 = nullptr;  // ZORT distance
    SensorRefList* type30 = nullptr;  // two-axis WPS
    SensorRefList* type50 = nullptr;  // two-axis KYL tilt
    SensorRefList* type51 = nullptr;  // KYL, X axis
    SensorRefList* type52 = nullptr;  // KYL, Y axis
};
// The place of a sensor type's list, null for a type no list takes.
SensorRefList** Liste_Du_Type(ListesCapteurs& listes, int type);

// --- The record ---------------------------------------------------------------------
constexpr int POINTS_CIBLE = 1011;                     // slots of a point column
constexpr int DERNIER_POINT_CIBLE = POINTS_CIBLE - 1;  // the counter stops here

struct ReglageBaseRecord {
    double HLS2_XC, HLS2_YC, HLS2_ZC;
    double WPS2_XC, WPS2_YC, WPS2_ZC;
    double WPS3_XC, WPS3_YC, WPS3_ZC;
    double X_cible, Y_cible, Z_cible;
    // The 27 point columns, indexed by the point number.
    double gamma[POINTS_CIBLE];
    double alpha[POINTS_CIBLE];
    double beta[POINTS_CIBLE];
    double delta_X[POINTS_CIBLE];
    double delta_Y[POINTS_CIBLE];
    double delta_Z[POINTS_CIBLE];
    double signe_delta_Y[POINTS_CIBLE];
    double D_XY[POINTS_CIBLE];
    double D_YZ[POINTS_CIBLE];
    double D_XZ[POINTS_CIBLE];
    double colonne_10[POINTS_CIBLE];
    double Y0[POINTS_CIBLE];
    double Z0[POINTS_CIBLE];
    double colonne_13[POINTS_CIBLE];
    double Ycible[POINTS_CIBLE];
    double Zcible[POINTS_CIBLE];
    double Dx[POINTS_CIBLE];
    double Dy[POINTS_CIBLE];
    double Dz[POINTS_CIBLE];
    double Z_HLS1[POINTS_CIBLE];
    double D_HLS2[POINTS_CIBLE];
    double Z_HLS3[POINTS_CIBLE];
    double Y_WPS2[POINTS_CIBLE];
    double Y_WPS3[POINTS_CIBLE];
    double SE2[POINTS_CIBLE];
    double SE3[POINTS_CIBLE];
    double Laser_mm[POINTS_CIBLE];
    double Disto_Ref;    // m
    double rayon_terre;  // km
    int Message_Chainette;
    int Message_Disto;
    double Mesure_Laser;  // m
    int etape;            // 1 sensor check, 3 target phase
    int Clic_Autorise;
    int Laser_Valide;
    int nb_points;  // the current point, the next one to validate
    int nb_points_max;
    int colonne_debut;
    double longueur_cheminement;  // m
    double Courbure;              // mm
};

// A record as the window's creation leaves it (zero-filled, step 1, laser
// valid, 200 for the rail series bound); null when memory runs out.
ReglageBaseRecord* Cree_Reglage_Base();
void Detruit_Reglage_Base(ReglageBaseRecord* r);

// --- The site file ------------------------------------------------------------------
// What makes a site file unusable: each is a refusal of the site, told at
// the window's creation.
struct LectureSite {
    // WPS2_XC equals WPS3_XC: the slope of the wire line between the two
    // sensors cannot be computed, every point would be NaN.
    bool wps_meme_x = false;
    // rayon_terre missing, 0, negative or no number: the earth-curvature
    // correction would be infinite or NaN, and so every point's height.
    bool rayon_terre_nul = false;
    bool correcte() const { return !wps_meme_x && !rayon_terre_nul; }
};
// An earth radius (km) the curvature correction can divide by.
bool Rayon_Terre_Utilisable(double rayon_km);
// Reads the keys of section "PARAMETRES" in the order of the file's
// description, "fichier" as text into *fichier.  Numbers through the checked
// reading of the installation files (LectureValeurs, core/lecteur_ini.h),
// within +-GRANDEUR_MAX: a missing key gives 0, and so does a value refused
// (no number, not finite, beyond any installation), whose key goes to
// *illisibles for the one warning naming them (MSG_VALEURS_REFUSEES).
LectureSite Lecture_Reglage_Base(const LecteurIni& lire, ReglageBaseRecord* r,
                                 std::string* fichier, std::vector<std::string>* illisibles = nullptr);

// --- Point geometry ---------------------------------------------------------------
// The sensor values of the current point.
struct EntreesPointCible {
    double hls[3];      // levels of the first three levelling sensors (mm)
    double wps2, wps3;  // horizontal of the first two WPS (mm)
    double se2, se3;    // the two axes of the first type-50 tilt sensor (mrad)
};
// Writes the sensor columns of point nb_points (the live capture).
void Capture_Point_ARVEL(ReglageBaseRecord* r, const EntreesPointCible& e);
// Distances, angles and target position of point nb_points; relatif 0 for
// the reference point 0.
void Calcul_Point_ARVEL(int relatif, ReglageBaseRecord* r);
// Courbure from the last laser distance, the reference distance, the path
// length and the earth radius; unchanged when the distance is not a number.
void Correction_Courbure_ARVEL(ReglageBaseRecord* r);

// --- Laser readings ---------------------------------------------------------------
enum class ClasseLectureCible {
    Distance,
    Batterie,        // 1212
    Mesure_Ratee,    // 1255
    Erreur_Systeme,  // above 1102 and below 1299
    Hors_Plage,      // no distance the meter can give (0 or less, above 110 m):
                     // not taken
};
// v is ten times the raw value of the meter's acquisition channel; a rack
// that is not reading gives no value at all (pass -1).
ClasseLectureCible Classe_Lecture_Cible(double v);

// --- Point counter ------------------------------------------------------------------
// ARVEL_VALIDE_POINT after the live capture.  phase: Phase_Site.  Returns
// what the window then draws or says.
struct ValidationPoint {
    bool dessine_compte = false;  // the point count is to be drawn
    bool refuse_plein = false;    // the columns are full: the point is kept, the
                                  // counter stays on the last slot
};
ValidationPoint Valide_Point_ARVEL(ReglageBaseRecord* r, int phase, long lparam);
// ARVEL_VALEURS_POINT after the live capture: recomputes the current point.
void Valeurs_Point_ARVEL(ReglageBaseRecord* r);

// --- Result file --------------------------------------------------------------------
// A measurement of the site result files with `format`; an empty cell for a
// value that is not finite, which no reader may take for a measurement.
std::string Texte_Mesure_Site(const char* format, double x);

// Texts of the catalogue the block uses, in the current language.
struct TextesResultatCible {
    const char* date;       // D1.0
    const char* heure;      // D1.1
    const char* phase2;     // D4.20
    const char* nb_points;  // D2.46
    const char* troncon;    // D1.58
    const char* position;   // D4.24
};
// The block appended at the end of a series, piece by piece (each piece is
// one write of the file).
std::vector<std::string> Bloc_Resultats_Cible(const ReglageBaseRecord& r,
                                              const TextesResultatCible& t, const char* date,
                                              const char* heure, bool phase_cible);

// --- Display helpers -----------------------------------------------------------------
// The file name of the left column: the name without its last four
// characters, cut to 24 with "~" when 24 or longer.
std::string Nom_Fichier_Affiche(const char* nom);

// One column of the sensor table.
struct ColonneCapteur {
    int famille;  // 1, 10, 30, 50, 51, 52
    int axe;      // 1 or 2 (the second pass of the type-50 family)
    int reseau, capteur;
};
// Columns 1 to 7 from colonne_debut; entry c-1 of the result is column c, an
// absent column has famille 0.  avec_type52: the type-52 family takes part.
std::vector<ColonneCapteur> Colonnes_Tableau_Cible(const ListesCapteurs& listes, int colonne_debut,
                                                   bool avec_type52);
