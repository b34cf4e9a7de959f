// Processing sheets: the sheet record with its points, axes and sensor terms,
// the ten sheet slots, and the value of a point on an axis.
//
// A sheet groups up to 39 measuring points; each point has on X, Y and Z a
// fixed offset (also its installation coordinate on that axis) plus up to
// three signed sensor values.  The controller keeps ten sheet records for the
// life of the process; the sheet window, the wizard and the per-cycle
// processing work on them on the GUI thread.
//
// Win32-free: sensor values are read through a narrow accessor so that the
// whole of the sheet processing builds and runs natively in the tests.
#pragma once
#include <cstdint>

#include "core/chemins.h"
struct SensorRecord;
class Traitement_Point;
class Calcul3D;

constexpr int NB_FEUILLES = 10;           // slots 0..9
constexpr int MAX_POINTS_FEUILLE = 39;    // points 1..39
constexpr int NB_AXES = 3;                // 0 X, 1 Y, 2 Z
constexpr int MAX_TERMES_AXE = 3;         // terms 1..3 (0 not used)
constexpr int MAX_VOIE_TERME = 26;        // index into SensorRecord.valeur
constexpr int TAILLE_TEXTE_FEUILLE = TAILLE_CHEMIN; // chemin_fe, nom_fe, chemin_resultats
constexpr int TAILLE_DATE_FEUILLE = 11;   // DATE, HEURE: 10 characters

// Natures of the processing.
constexpr int NATURE_AUCUNE = 0;
constexpr int NATURE_VALEUR_INITIALE = 1;
constexpr int NATURE_POINT_REFERENCE = 2;
constexpr int NATURE_MOYENNE = 3;
constexpr int NATURE_PLAN_MOYEN = 4;
constexpr int NATURE_PLAN_REFERENCE = 5;
constexpr int NATURE_DROITE_REFERENCE = 8;

// The four graphic colours (COLORREF 0x00BBGGRR), codes 1 to 4 of the file.
constexpr uint32_t COULEUR_FEUILLE[4] = {0x0000C0u, 0xC00000u, 0x00C000u, 0x46FFFFu};

// One signed sensor value of a point's axis.
struct SensorTerm {
    int32_t voie;          // index in SensorRecord.valeur, 0..26
    int32_t reseau;        // network 1..Nb_Reseaux; 0 = no term
    int32_t capteur;       // sensor slot in that network; 0 = no sensor
    int32_t signe;         // +1 or -1
    char libelle[15];      // the sensor's name (SensorRecord.nom) once identified
    char nom_capteur[17];  // the sensor's serial number (SensorRecord.libelle) as filed
};

struct SheetAxis {
    SensorTerm termes[MAX_TERMES_AXE + 1];  // 1..3
    double offset_axe;                      // constant part and installation coordinate
};

struct SheetPoint {
    SheetAxis axes[NB_AXES];
    double polaire;                 // sort key of the 3-D build
    int32_t nb_termes;              // terms in use over the three axes
    Traitement_Point* traitement;   // owned by the point
    int32_t objet;                  // object number 1..10 of the wizard
};

struct SheetRecord {
    int32_t active;
    char chemin_fe[TAILLE_TEXTE_FEUILLE];
    char nom_fe[TAILLE_TEXTE_FEUILLE];
    int32_t enregistrement;
    char chemin_resultats[TAILLE_TEXTE_FEUILLE];
    void* fichier_resultats;                       // the results file's handle
    SheetPoint points[MAX_POINTS_FEUILLE + 1];     // 1..39
    int32_t NB_POINTS;
    int32_t nb_points_axe[NB_AXES];
    int32_t NATURE_TRAITEMENT;
    double SEUIL_SAUVEGARDE;
    int32_t REF_TRAITEMENT;
    int32_t POINT_REF;
    int32_t POINT_REF_1;
    int32_t POINT_REF_2;
    int32_t POINT_A;
    int32_t POINT_B;
    int32_t POINT_C;
    int32_t points_moyenne[MAX_POINTS_FEUILLE + 1];
    int32_t NB_POINTS_MOYENNE;
    int32_t AXE_CALCUL;
    int32_t AXE_AFFICH_INSTALL;
    double moyenne_init;
    double plan[4];                                // {a, b, 1.0, c}
    double pente_droite;
    double origine_droite;
    int32_t TYPE_GRAPHIQUE;
    uint32_t couleur;                              // COLORREF
    double POINT_1[3][3];                          // slab vertices, graphic type 2
    double SEUIL_BAS;
    double SEUIL_HAUT;
    double CENTRE[3];
    double RAYON;
    double PREMIERE_VALEUR[MAX_POINTS_FEUILLE + 1];
    double resultats[MAX_POINTS_FEUILLE + 1];
    char DATE[TAILLE_DATE_FEUILLE];
    char HEURE[TAILLE_DATE_FEUILLE];
    int32_t SEUIL_VOIE;                            // relay channel; -1 or lower = none
    int32_t nb_hors_seuils;
    Calcul3D* calcul3d;
};

// ---------------------------------------------------------------------------
// Sensors as the sheets see them.  Capteur returns null for a network or a
// sensor slot that the installation does not have.
class AccesCapteurs {
public:
    virtual ~AccesCapteurs() = default;
    virtual int Nb_Reseaux() const = 0;
    virtual int Nb_Capteurs(int reseau) const = 0;
    virtual const SensorRecord* Capteur(int reseau, int capteur) const = 0;
};

// The shared records of the program (Config_Inst, Tab_Reseaux), bounds
// checked against the tables' sizes.
const AccesCapteurs& Capteurs_Partages();

// ---------------------------------------------------------------------------
// The ten slots, allocated once (Alloue_Table_Feuilles) and kept for the life
// of the process.
extern SheetRecord* Table_Feuilles[NB_FEUILLES];
extern int32_t Feuille_Courante;      // slot the sheet operations act on
extern int32_t Feuille_Affichee;      // slot shown in the sheet window
extern int32_t Nb_Feuilles_Ouvertes;  // active sheets, 0..10

// Allocates the slots that are not yet allocated, with their start values.
// False when memory runs out.
bool Alloue_Table_Feuilles();

// The relay channel of a sheet that drives none.
constexpr int32_t SANS_RELAIS = -1;

// Start values of a slot at allocation (no relay channel).
void Initialise_Feuille(SheetRecord& f);

// Reset of a slot (the controller's reset command): the definition is
// cleared; the processing objects, the initial values with their date, the
// save threshold, the line's reference points and coefficients, the plane,
// the relay channel and the solver are kept.  The results-file handle is
// forgotten, not closed.
void Raz_Feuille(SheetRecord& f);

// Lowest slot whose sheet is not active; -1 when all ten are.
int Feuille_Libre(SheetRecord* const table[NB_FEUILLES]);

// Copy of a sheet's definition into another slot for the wizard (the target
// is not reset first).  Everything the wizard pages show is copied, the
// sensor texts of the terms, the objects, the line's axis and points and the
// 2-D thresholds included, so that a copy saved without touching a page
// keeps what the source had.
void Copie_Definition_Feuille(const SheetRecord& source, SheetRecord& cible);

// Recounts nb_termes of every point and nb_points_axe from the terms whose
// network and sensor are both set.
void Compte_Termes(SheetRecord& f);

// Sets chemin_fe and nom_fe; false (nothing changed) when either does not fit
// its TAILLE_TEXTE_FEUILLE - 1 characters.
bool Nomme_Feuille(SheetRecord& f, const char* chemin, const char* nom);

// Name listed for a start-up sheet: the configured file name, less the
// sub-folder it may name, without its last three characters (the extension
// ".fe").  It names the sheet's results file, beside the daily file.
void Nom_Feuille_Demarrage(const char* nom_configure, char (&nom)[TAILLE_TEXTE_FEUILLE]);

// ---------------------------------------------------------------------------
// Value of point p of a sheet on an axis (0 X, 1 Y, 2 Z): the axis offset
// plus, for every term with network and sensor set, its sign times the
// sensor's current value `voie`.  A term whose sensor the installation does
// not have (or whose voie lies outside 0..26), a point outside 1..39 or an
// axis outside 0..2 gives NaN, the mark of a value that cannot be computed.
double Valeur_Point(const SheetRecord& f, int point, int axe, const AccesCapteurs& capteurs);

// The same on slot `feuille` of Table_Feuilles with the shared sensors.
double Valeur_Point(int feuille, int point, int axe);

// A result or value that can be shown as a number (not NaN, not infinite).
bool Valeur_Valide(double x);

// What the value table shows in place of a value that cannot be computed.
constexpr const char* TEXTE_VALEUR_INVALIDE = "---";
