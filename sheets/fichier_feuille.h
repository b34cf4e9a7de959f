// The sheet file (".fe"): an INI-style text, Windows-1252, lines ended by a
// single LF, with the sections DATE_TRAITEMENT, POINTS_DE_MESURE, TRAITEMENT,
// OPTION_GRAPHIQUE and SORTIE_RELAIS.  Reals are written in the program's
// number form (12.5, 12., 0., 5.e-002) with 8 significant digits, or the
// fewest more that read back as the value (Texte_Reel_Feuille).
//
// Win32-free: the reader looks keys up through a function (the profile
// functions in the program, Lecteur_Texte_Feuille in the tests) and the
// writer hands its lines to a function (the traced writes in the program).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/faute_lecture.h"
#include "core/ini_modifie.h"
#include "core/lecteur_ini.h"
#include "sheets/feuilles.h"

// The bounds of the sheet file's reals: one table for its reader and for
// every place that writes them (the wizard's offsets, thresholds and slab,
// the save-type dialog, the sheet window's 2-D thresholds, the initial values
// of the wizard's save and of the reset), so that a value written is one the
// next reading of the file takes back.  An offset is in every result of its
// point; beyond a billion the sums of the processing would leave the doubles.
constexpr Bornes BORNES_OFFSET_FEUILLE = BORNES_GRANDEUR;      // POINT_p_X, _Y, _Z
constexpr Bornes BORNES_SEUIL_SAUVEGARDE = {0.0, GRANDEUR_MAX};  // SEUIL_SAUVEGARDE
constexpr Bornes BORNES_SEUILS_GRAPHE = BORNES_GRANDEUR;       // SEUIL_BAS, SEUIL_HAUT
constexpr Bornes BORNES_COORDONNEE_FEUILLE = BORNES_GRANDEUR;  // POINT_1..3, CENTRE
constexpr Bornes BORNES_RAYON_FEUILLE = {0.0, GRANDEUR_MAX};   // RAYON
// An initial value is nobody's entry: it is the point's value at the moment
// of the reference, its offset (up to a billion) plus readings that nothing
// bounds, so a bound of its own would refuse at the next start a sheet saved
// or reset in good order.  Any finite value; one taken while the sensors gave
// none, or infinite, is written and read back as none.
constexpr Bornes BORNES_VALEUR_INITIALE = BORNES_FINIES;  // PREMIERE_VALEUR
// Significant digits the file's reals have at least, and its save threshold.
constexpr int CHIFFRES_FEUILLE = 8;
constexpr int CHIFFRES_SEUIL_SAUVEGARDE = 10;
// The one writer of the file's reals: `chiffres` significant digits when
// they read back as `x` (what files written so far hold stays byte for
// byte), otherwise the fewest more that do, so that 651234.5678 is kept
// whole, not as 651234.57.
std::string Texte_Reel_Feuille(double x, int chiffres = CHIFFRES_FEUILLE);
// The value the sheet file gives back for `x` once written: what a dialog,
// a reset or a save keeps, so that the next start reads the value in use.
double Valeur_Fichier_Feuille(double x);

// A lookup over the text of a sheet file, as the profile functions read it
// (first occurrence of a key in its section; values are not cut).
LecteurIni Lecteur_Texte_Feuille(const std::string& texte);

// Writes keys of an existing sheet file, all in one write (in the program the
// whole file, through the checked seam of whole-file writes): used by the
// reset of the reference and the save threshold.  False when the file does
// not hold them (not written, or not read back): it is as it was.
using EcrivainCleFeuille = std::function<bool(const std::vector<CleIni>& cles)>;

// Caption and first line of the sheet-error box for a sensor unknown to the
// installation (any other refusal: the program's own text).
extern const char* const TITRE_ERREUR_FEUILLE;           // "Erreur Feuille de calcul"
extern const char* const MESSAGE_FEUILLE_CONFIGURATION;  // sensor unknown to the installation

enum class VarianteLecture {
    Demarrage,          // start-up sheets of TRAITEMENT.INI
    Ouverture,          // "Ouvrir feuille..."
    Copie_Sauvegardee,  // "Copier Feuille Sauvegardée"
};

// Outcome of a reading.
struct LectureFeuille {
    bool acceptee = false;
    // Key at fault and what the box says when refused with one.
    std::string cle;
    bool configuration = false;  // first line: MESSAGE_FEUILLE_CONFIGURATION
    FauteLecture faute;          // the file, the key and what is wrong with it
    // Start-up and open variants: SEUIL_VOIE > -1, so the digital output card
    // is to be made ready.
    bool prepare_carte = false;
    // An accepted sheet whose display-only keys (the graph's colour, the
    // slab's vertices, centre and radius) were refused: they keep their
    // default, and this names them (MSG_VALEURS_REFUSEES).
    FauteLecture avertissement;
};

// Reads a sheet file into `f` (whose chemin_fe and nom_fe the caller has
// set).  Keys are read in the file's order; fields whose keys are not read
// keep their value.  The reading stops at the first fault, leaving what was
// read so far; `fichier` names the file in the box.  Every number goes
// through the checked reading of the installation files (core/lecteur_ini.h);
// an absent one reads 0.  Refused: NB_POINTS outside 1..39 (0: a file
// without points, an empty or missing file, in every variant), a value that
// is no number of its type or not finite (a decimal comma, "1.#QNAN",
// "0x10"), an offset, a threshold or a slab coordinate beyond
// +-GRANDEUR_MAX, a negative save threshold, a nature other
// than 0 to 5 and 8, REF_TRAITEMENT other than 0 or 1, a graphic type outside
// 0..4, a relay channel above 47, an object number outside 0..10, a date or
// time longer than 10 characters, a sensor text longer than 16, a voie
// outside 0..26, an axis outside 0..2, a point number outside 1..NB_POINTS, a
// mean over no point or more points than the sheet has, a list of the mean's
// points that does not name NB_POINTS_MOYENNE distinct points, a file
// without its [TRAITEMENT] section (cut short), a serial number no sensor of
// the installation has.  An initial value written as a value that is no
// number ("1.#QNAN", taken while its sensors gave none) reads as none: the
// point has no result until its reference is taken again.  The keys that
// only draw never refuse the sheet: a COULEUR_GRAPHIQUE that is no integer
// leaves the colour as it is, a POINT_1 to POINT_3 or CENTRE with a
// coordinate refused is 0;0;0, a RAYON refused is 0, each named in
// `avertissement`.  A term takes the network in which its
// serial number was found; a point's object number is read back too.  The
// copy variant leaves the relay channel alone (a copy drives none) but reads
// the 2-D thresholds and the line's axis and points, which the copy keeps.
LectureFeuille Lit_Fichier_Feuille(SheetRecord& f, const LecteurIni& lire,
                                   VarianteLecture variante, const AccesCapteurs& capteurs,
                                   const std::string& fichier);

// Fills a sensor term from the text of one term of a file ("sign;network;
// sensor text;voie;"): the first "+" or "-" of the sign field sets the sign
// (neither leaves it), the network and voie are integers (0 when empty), the
// sensor text goes into nom_capteur.  Returns no fault or what is wrong (a
// network or voie that is no integer, sensor text over 16 characters, voie
// outside 0..26), without its file, key and term number; capteur and libelle
// are not touched.
FauteLecture Lecture_Terme_Capteur(SensorTerm& terme, const std::string& texte);
// The same on term `terme` of point `point`'s axis of slot Feuille_Courante;
// returns the term's voie (-1 when the text is refused or the indices are out
// of range).
int Lecture_Terme_Capteur(int point, int axe, int terme, const char* texte);

// Identifies the sensor of a term by its serial number: 1 found (capteur,
// libelle and reseau set from the sensor found), 0 no sensor has it, -1 the
// term names no sensor (empty text, one character, or starting with "0"; the
// term then takes no part in the point's value).
int Recherche_Capteur(SensorTerm& terme, const AccesCapteurs& capteurs);
// The same on a term of slot Feuille_Courante with the shared sensors.
int Recherche_Capteur(int point, int axe, int terme);

// Initial values of the points: PREMIERE_VALEUR[p] := the point's current
// value on AXE_CALCUL, p = 1..NB_POINTS, as the file keeps it
// (Valeur_Fichier_Feuille; one outside BORNES_VALEUR_INITIALE, an
// infinity, as none: a NaN).
void Prend_Valeurs_Initiales(SheetRecord& f, const AccesCapteurs& capteurs);

// The reals the sheet file keeps (offsets, 2-D thresholds, slab, radius,
// save threshold) put in use as the file keeps them.
void Valeurs_Du_Fichier(SheetRecord& f);

// "v1;v2;...;vN", the initial values of the N points.
std::string Texte_Premieres_Valeurs(const SheetRecord& f);

// One point line: offset, three terms and the object number.
std::string Ligne_Point(const SheetAxis& axe, int objet);

// The lines of the sheet file (each with its LF), in the order written.
std::vector<std::string> Lignes_Fichier_Feuille(const SheetRecord& f);

// The writer of the wizard's save: takes the initial values when the sheet is
// relative to them and puts every real in use as the file keeps it
// (Valeurs_Du_Fichier), then hands every line to `ecrire`.
void Ecrit_Fichier_Feuille(SheetRecord& f, const AccesCapteurs& capteurs,
                           const std::function<void(const std::string& ligne)>& ecrire);

// Reset of the reference: DATE, HEURE and PREMIERE_VALEUR (the given texts,
// the current values) written into the sheet file through `ecrire`, in one
// call; once the file holds them they are the sheet's, and moyenne_init of a
// mean sheet is recomputed.  False, and nothing changed in the sheet, when
// the date or time would not fit or the file does not take them: the sheet
// keeps in use the reference its file holds.
bool Raz_Reference(SheetRecord& f, const char* date, const char* heure,
                   const AccesCapteurs& capteurs, const EcrivainCleFeuille& ecrire);
