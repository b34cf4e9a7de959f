// The engine of the two bridge sites of QUELM (VARDELLE and MORTAN): the site
// record and its INI keys, the sampling of the drift histories, the real and
// extrapolated rates, the threshold comparison, the alarm and on-off input
// flags, the relay decision, the site activation, and the value-table cells.
//
// One engine, two profiles: everything that differs between the sites (network,
// racks, relay channel, keys and their order, on-off inputs, relay rule, what
// an inactive cycle does, zones, colours, columns) is data in ProfilSite.
//
// Win32-free: the window passes the shared records and its key reader and
// writer, and copies the flags the cycle returns into the parameter record.
//
// How a site window drives it:
//   creation      Cree_Site (reader over the site file, or none when the file
//                 cannot be opened), Masque_Voies_Site, and for a profile that
//                 applies its stored state Applique_Activation_Creation;
//   rate timer    Echantillonne, whatever the site's state;
//   each tick     Cycle_Site, then copy alarme_vr / alarme_ve / etat_tr into
//                 the profile's flags of the parameter record when
//                 `execute`, drive the card channel voie_relais when `relais`
//                 is not Aucune, draw the table with Colonne_Dessinee and
//                 Cellule_Table when `dessine_table`;
//   paint         Colonne_Dessinee and Cellule_Table only: they never write
//                 flags or on-off input state;
//   dialogs       Boite_Champ for each box shown, and at "Valider" on the
//                 boxes the operator changed Valide_Saisies, Ecrit_Reglages
//                 (the site file written), then Applique_Validation once the
//                 file holds them;
//   activation    Ecrit_Activation, Desactive_Site / Active_Site.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "alarms/alarmes.h"
#include "core/faute_lecture.h"
#include "core/lecteur_ini.h"
#include "core/param.h"
#include "platform/instrio32_records.h"

// ---------------------------------------------------------------------------
// The site record, the same layout for both sites.  Per-sensor arrays are
// indexed by k = 1..5 (HLS) or k = 1..9 (channel pairs); entry 0 is unused.
constexpr int SITE_NB_HLS = 5;
constexpr int SITE_NB_PAIRES = 9;     // pairs scanned (rates are kept for 1..5)
constexpr int SITE_NB_PAIRES_VITESSE = 5;
constexpr int SITE_TAILLE_HISTOIRE = 30;
constexpr int SITE_NB_REELLE = 24;      // samples of the real rate
constexpr int SITE_NB_EXTRAPOLE = 6;    // samples of the extrapolated rate
constexpr int SITE_TAILLE_TEXTE = 32;
// Sampling period of the rates (ms) taken when the site file gives none
// within 1 ms to an hour: the period of the sites' delivered files.
constexpr int32_t SITE_PERIODE_VITESSES_DEFAUT_MS = 10000;
constexpr int32_t SITE_PERIODE_VITESSES_MAX_MS = 3600000;

struct QuelmSite {
    double offset_hls[6];
    double copie_offset_hls[6];
    double offset_a[10];
    double copie_offset_a[10];
    double offset_b[10];
    double copie_offset_b[10];
    double Vitesse_Extrapole_HLS[6];
    double Vitesse_Reelle_HLS[6];
    double TAB_VE_HLS[6][SITE_TAILLE_HISTOIRE];
    double TAB_VE_EX_HLS[6][SITE_TAILLE_HISTOIRE];
    double Vitesse_Extrapole_A[10];
    double Vitesse_Reelle_A[10];
    double TAB_VE_ZORT_A[10][SITE_TAILLE_HISTOIRE];
    double TAB_VE_EX_ZORT_A[10][SITE_TAILLE_HISTOIRE];
    double Vitesse_Extrapole_B[10];
    double Vitesse_Reelle_B[10];
    double TAB_VE_ZORT_B[10][SITE_TAILLE_HISTOIRE];
    double TAB_VE_EX_ZORT_B[10][SITE_TAILLE_HISTOIRE];
    int32_t pos_hls[6];
    int32_t pos_a[10];
    int32_t pos_b[10];
    int32_t pos_bin_a[10];
    int32_t pos_bin_b[10];
    char date_offset[SITE_TAILLE_TEXTE];
    char heure_offset[SITE_TAILLE_TEXTE];
    char copie_date_offset[SITE_TAILLE_TEXTE];
    char copie_heure_offset[SITE_TAILLE_TEXTE];
    char date_seuil[SITE_TAILLE_TEXTE];
    char heure_seuil[SITE_TAILLE_TEXTE];
    char copie_date_seuil[SITE_TAILLE_TEXTE];
    char copie_heure_seuil[SITE_TAILLE_TEXTE];
    double seuil_hls[6];
    double copie_seuil_hls[6];
    double seuil_a[10];
    double copie_seuil_a[10];
    double seuil_b[10];
    double copie_seuil_b[10];
    double ordonnee_max[5];
    double ordonnee_min[5];
    int32_t HLS_REF_0;
    int32_t HLS_REF_1;
    int32_t ACQUISITION_VITESSE;
    int32_t INTERVALLE_VITESSE_REELLE;
    int32_t INTERVALLE_VITESSE_EXTRAPOLE;
    int32_t reseau;
    int32_t ACTIVATE;
    int32_t type_affichage;
    double offsets_choisis[3];  // A, B, HLS
    int32_t mode_ecart;
    // Whether each threshold was ever given, by the site file or the
    // operator: a threshold never given (or refused at reading) judges no
    // rate (its 0 would raise the alarms at once).
    bool seuil_donne_hls[6];
    bool seuil_donne_a[10];
    bool seuil_donne_b[10];
};

// ---------------------------------------------------------------------------
// Fields of the record named as data, so that the key tables and the result
// columns of a profile are tables and not code.
enum class ChampSite {
    OffsetHls, OffsetA, OffsetB,           // reals with their copies
    SeuilHls, SeuilA, SeuilB,              // reals with their copies
    VitesseReelleHls, VitesseExtrapoleHls, // reals (results)
    VitesseReelleA, VitesseExtrapoleA,
    VitesseReelleB, VitesseExtrapoleB,
    PosHls, PosA, PosB, PosBinA, PosBinB,  // integers
    HlsRef0, HlsRef1, AcquisitionVitesse, IntervalleReelle, IntervalleExtrapole,
    Activate,                              // integer
    DateOffset, HeureOffset, DateSeuil, HeureSeuil,  // texts with their copies
};

// One key of the site file: section, key text exactly as the file names it
// (some carry a trailing blank), the field and its index k.
struct CleSite {
    const char* section;
    const char* cle;
    ChampSite champ;
    int k;
};

// One column of the result file: its title and the field written.
struct ColonneSite {
    const char* titre;
    ChampSite champ;
    int k;
};

// One field of an offset or threshold dialog.
struct ChampDialogue {
    int controle;
    const char* libelle;
    ChampSite champ;
    int k;
};

struct RectangleSite {
    int gauche, haut, droite, bas;
};

// What differs between the two sites.
struct ProfilSite {
    const char* nom;              // "VARDELLE", "MORTAN"
    const char* fichier_ini;      // name read at creation
    const char* fichier_ini_ecrit;// name the writers use (same file)
    const char* suffixe_resultat; // "_VARDELLE", "_MORTAN"
    int reseau;                   // network of every sensor of the site
    std::vector<int> racks;       // the site's racks, in order
    int voie_relais;              // channel of card 0
    int paires_scannees;          // 5 (VARDELLE) or 9 (MORTAN)
    bool hls;                     // levelling sensors sampled
    bool entrees_tr;              // three on-off inputs TR1..TR3
    bool relais_par_vitesses;     // rate alarms switch the relay
    bool cycle_inactif_gele;      // inactive cycle skipped, flags frozen
    bool degres_crack_meter;      // missing channel greys a crack meter's cells
    bool activation_a_la_creation;// the stored state is applied at creation
    bool ferme_fichier_inactif;   // the recording's stop closes the file even inactive
    bool reglages_si_inactif;     // Offset, Seuil, HOLD and the kind buttons answer while inactive
    bool dialogue_seuil_raz;      // "R.A.Z" of the threshold dialog sets its boxes to 0

    std::vector<CleSite> lecture;        // keys read at creation, in order
    std::vector<CleSite> ecriture_offset;// keys of the offset writer, in order
    std::vector<CleSite> ecriture_seuil; // keys of the threshold writer, in order
    std::vector<ChampDialogue> dialogue_offset;
    std::vector<ChampDialogue> dialogue_seuil;
    std::vector<ColonneSite> colonnes_vitesse;  // result file: rates ("mm/H")
    std::vector<ColonneSite> colonnes_offset;   // result file: offsets

    // The site's flags in the parameter record, written by its window: HOLD,
    // the rate alarms, and the on-off inputs (null without them).
    int32_t ParamBlock::*drapeau_hold;
    int32_t ParamBlock::*drapeau_vr;
    int32_t ParamBlock::*drapeau_ve;
    int32_t (ParamBlock::*drapeaux_tr)[3];
    // The alarms they raise in the alarm list, which the site's window
    // registers.
    std::vector<SourceAlarme> alarmes;
    // Command ids that differ between the two windows.
    int cmd_relais_off, cmd_active_site, cmd_desactive_site, cmd_a_propos;
    // Look.
    uint32_t couleur_fond;
    RectangleSite rc_hold, rc_a_propos, rc_rack;  // rc_rack empty: no zone
    RectangleSite rc_relais;      // relay state box, drawn by the relay commands
    RectangleSite rc_tr[3];       // TR1..TR3 state boxes (MORTAN)
    int cmd_tr_vert[3], cmd_tr_rouge[3];  // TR box commands (MORTAN)
    // Channels of the site's racks hidden from the synoptic's table, as
    // {rack, channel} pairs.
    std::vector<std::pair<int, int>> voies_masquees;
    const char* titre_fenetre;
    const char* question_desactive;
    const char* question_active;
};

const ProfilSite& Profil_Vardelle();
const ProfilSite& Profil_Mortan();

// ---------------------------------------------------------------------------
// Access to a field of the record by name.  Null when the field is not of that
// kind or k is out of its array.  Champ_Seuil_Donne: whether a threshold
// (SeuilHls, SeuilA, SeuilB) was given.
double* Champ_Reel(QuelmSite& s, ChampSite c, int k);
double* Champ_Copie_Reel(QuelmSite& s, ChampSite c, int k);
int32_t* Champ_Entier(QuelmSite& s, ChampSite c, int k);
char* Champ_Texte(QuelmSite& s, ChampSite c);
char* Champ_Copie_Texte(QuelmSite& s, ChampSite c);
const double* Champ_Reel(const QuelmSite& s, ChampSite c, int k);
const int32_t* Champ_Entier(const QuelmSite& s, ChampSite c, int k);
const char* Champ_Texte(const QuelmSite& s, ChampSite c);
bool* Champ_Seuil_Donne(QuelmSite& s, ChampSite c, int k);

// ---------------------------------------------------------------------------
// The key-value store of a site file, injected by the window (the platform's
// private-profile functions) or by the tests.  The reader gives "" for an
// absent key; the writer returns false when the key could not be written.
using EcrivainCle = std::function<bool(const char* section, const char* cle, const char* valeur)>;

// Creation values (every field 0 or empty, network of the profile, active,
// display kind 1, scales 15/15/2/2/30 over 0).
void Valeurs_Creation(QuelmSite& s, const ProfilSite& p);

// The bounds of a real field of the site file: one table for the reading of
// the file and for the offset and threshold dialogs, so that a dialog takes
// only what the next start reads back.  An offset within +-GRANDEUR_MAX; a
// threshold from 0 to GRANDEUR_MAX (a rate is judged by its magnitude: a
// threshold below 0 means nothing an operator could want).
Bornes Bornes_Reel_Site(ChampSite c);

// What the site file holds for an offset or a threshold: no value, a number
// within its bounds (the value in use), or a text refused at reading, which
// stays in the file, named at each start, until the operator gives the value.
enum class EtatCle { Absente, Nombre, Refusee };
struct CleLue {
    ChampSite champ;
    int k;
    EtatCle etat;
    std::string texte;  // the file's own text of a refused value
};

// Reads the profile's keys in order; every offset, threshold, date and time
// read goes to its copy too.  A date or time longer than its field is cut.
// Numbers through the checked reading of the installation files
// (Lit_Reel_Borne, LectureValeurs, core/lecteur_ini.h) within their bounds
// (Bornes_Reel_Site): an offset or threshold refused (no number, not
// finite, beyond its bounds) keeps its creation value, an integer refused (a
// sensor slot outside 0..99, a period outside one acquisition cycle,
// `cycle_ms`, to an hour) reads 0 as an absent one; the keys refused go to
// *illisibles ("SECTION/key").  A
// threshold is given when the file holds it and it is not refused.  The
// sections of the profile's keys of which the file holds none go to
// *sections_absentes ("[SEUIL]").  What the file holds of each offset and
// threshold goes to *lues.
void Lit_Fichier_Site(QuelmSite& s, const ProfilSite& p, const LecteurIni& lit,
                      std::vector<std::string>* illisibles = nullptr,
                      std::vector<std::string>* sections_absentes = nullptr,
                      std::vector<CleLue>* lues = nullptr, int32_t cycle_ms = 0);

// The bounds of the rates' sampling period (ms) with an acquisition cycle of
// `cycle_ms` (0: not known, 1 ms): from one cycle, since samples taken
// faster repeat one reading and their rates stay 0 (the rate is the change
// across its samples), to an hour, since beyond it the 24 samples of the
// real rate would span more than a day.  The one table of that key.
void Bornes_Periode_Vitesses(int32_t cycle_ms, long long& minimum, long long& maximum);

// The site file's activation key; the number of keys that failed (0 or 1).
int Ecrit_Activation(const QuelmSite& s, const EcrivainCle& ecrit);

// Significant-digit text of the site files: plain notation for
// 0.1 <= |x| < 10^chiffres, else one digit, point, digits and a three-digit
// exponent; trailing zeros removed, the point kept ("12.", "5.e-002") except
// after a value with as many integer digits as significant ones ("123457").
std::string Texte_Chiffres_Site(double x, int chiffres);

// Value text of the site file: 8 significant digits.
std::string Texte_Ini_Site(double x);

// ---------------------------------------------------------------------------
// What the engine reads of the shared records at each step.
struct EntreesSite {
    const NetworkRecord* reseau = nullptr;  // Tab_Reseaux[profile network]
    RackRecord* const* racks = nullptr;     // Tab_Racks, entries 1..nb_racks
    int nb_racks = 0;                       // racks of the installation
    // State of the rack rows of the synoptic's table, indexed by rack number
    // (entries 0..nb_racks); 1 means absent or faulty.  Null: none known.
    const int32_t* etat_racks_synoptique = nullptr;
    // ParamBlock.Alarme_Course_Basse / _Haute (10 entries each), or null.
    const int32_t* course_basse = nullptr;
    const int32_t* course_haute = nullptr;
    int32_t hold = 0;                       // the site's HOLD flag
};

enum class CommandeRelais { Aucune, Marche, Arret };

// What one acquisition cycle leaves for the window.
struct ResultatCycle {
    bool execute = false;          // false: inactive MORTAN cycle, nothing written
    int32_t alarme_vr = 0;         // the site's flags, to copy into ParamBlock
    int32_t alarme_ve = 0;
    int32_t etat_tr[3] = {0, 0, 0};
    CommandeRelais relais = CommandeRelais::Aucune;  // to apply to the card
    bool dessine_table = false;    // HOLD off and site active
    bool message_alarmes = false;  // re-evaluate the alarm list if it is open
};

// The site engine of one window: the record and its window state.
struct SitePont {
    const ProfilSite* profil = nullptr;
    QuelmSite site{};
    int Nb_Vitesse_Reelle = SITE_NB_REELLE;
    int Nb_Vitesse_Extrapole = SITE_NB_EXTRAPOLE;
    int Compteur_Vitesse_Reelle = 0;
    int Compteur_Vitesse_Extrapole = 0;
    // Last flags of a cycle (kept frozen by an inactive MORTAN cycle).
    ResultatCycle dernier{};
    // On-off inputs: 0-based network index of TR1..TR3, -1 for none yet.
    int Indice_TR[3] = {-1, -1, -1};
    // Reference slots found valid at creation (absent ones are not used).
    bool ref_valide[2] = {false, false};
    // What this window's deactivation saved, so that activation restores
    // only that: per rack, whether its state and channel types were saved;
    // per sensor slot, whether its type was saved.
    bool rack_sauve[64] = {};
    int32_t etat_rack_sauve[64] = {};
    bool capteur_sauve[100] = {};
    // What the site file holds of each offset and threshold, as read at the
    // creation and as the dialogs wrote it since.
    std::vector<CleLue> fichier;
};

// Creation: creation values, the site file through `lit`, 24 and 6 samples,
// a sampling period within Bornes_Periode_Vitesses of the acquisition cycle
// `cycle_ms` (SITE_PERIODE_VITESSES_DEFAUT_MS, or one cycle when that is
// longer, when the file gives none within them, named with why), and the
// checks of the reference slots against the network (may be null).
// Warnings for the operator (at most one per kind) are appended to `avertissements`.
void Cree_Site(SitePont& e, const ProfilSite& p, const LecteurIni& lit, const NetworkRecord* reseau,
               std::vector<FauteLecture>& avertissements, int32_t cycle_ms = 0);

// Rate timer: samples every configured sensor, shifts the histories, and
// computes the rates once the histories are full.  Runs whatever ACTIVATE.
void Echantillonne(SitePont& e, const EntreesSite& in);

// Acquisition cycle: evaluates every slot of the network (not only the shown
// columns), the flags, the on-off inputs and the relay command.
ResultatCycle Cycle_Site(SitePont& e, const EntreesSite& in);

// Whether a rate is in alarm against its threshold: |rate| >= |threshold|, and
// always when either is not a finite number; never against a threshold that
// was never given.
bool En_Alarme(double vitesse, double seuil, bool donne = true);

// Relative level of a levelling sensor in slot s with HLS offset h: by slot,
// against reference 0 (slots 1..3) or 1 (slots 4, 5).  `valide` false when the
// slot has no reference (slot beyond 5 or reference absent): the level is 0.
double Niveau_Relatif(const SitePont& e, const NetworkRecord* r, int slot, double h,
                      bool* valide = nullptr);

// Offsets of one slot into site.offsets_choisis (A, B, HLS): HLS the last k
// with pos_hls[k] = slot (type 1); A and B the last k with the channel's
// position at the slot and not the on-off input of the same k (type 60).
void Selection_Offset_Capteur(SitePont& e, const NetworkRecord* r, int slot);

// k of the crack-meter channel (canal 0 = A, 1 = B) in the slot, 0 when none,
// -1 when the slot is the on-off input of the first matching k.
int Paire_Du_Canal(const SitePont& e, int slot, int canal);
// First k in 1..5 with pos_hls[k] = slot, 0 when none.
int Hls_Du_Slot(const SitePont& e, int slot);

// Rate of a slot's channel for the curves and the table: the matching
// position's rate, 0 when the slot matches none.
double Vitesse_Du_Slot(const SitePont& e, int type, int slot, int canal, bool reelle);

// ---------------------------------------------------------------------------
// Value table: nine rows, one column per sensor.
enum class GenreCellule { Valeur, Alarme, Grisee };
struct CelluleTable {
    GenreCellule genre = GenreCellule::Grisee;
    double valeur = 0.0;
    int decimales = 3;
};
// Cell of row 0..8 for the sensor in slot s (1-based).  Pure: reads only.
CelluleTable Cellule_Table(const SitePont& e, const EntreesSite& in, int slot, int ligne);
// Whether the column of slot s is drawn at all (MORTAN hides its on-off inputs
// and sensors of types other than 1, 13 and 60 get no cells).
bool Colonne_Dessinee(const SitePont& e, const EntreesSite& in, int slot);
extern const char* const TITRES_LIGNES_TABLE[9];

// ---------------------------------------------------------------------------
// The offset and threshold dialogs.  A dialog writes back only what the
// operator changed, and only at "Valider": a box shows what the site file
// keeps, so that a box nobody touched is not read; the values typed are
// written first and go into use only once the file holds them.
enum class GenreDialogue { Offset, Seuil };
// The fields of the dialog, in the order of the profile's table.
const std::vector<ChampDialogue>& Champs_Dialogue(const ProfilSite& p, GenreDialogue g);

// What the box of a field shows: the value in use as its file keeps it
// (`nombre`), the file's own text of a value it holds refused, or nothing for
// a key the file does not hold (the value in use stays the creation one: an
// offset of 0, no threshold).
struct BoiteSite {
    bool nombre = false;
    double valeur = 0.0;
    std::string texte;
};
BoiteSite Boite_Champ(const SitePont& e, const ChampDialogue& c);

// A box the operator changed, read whole: its position in the profile's
// table of the dialog, and its number (`nombre` false for a text that is no
// number, or longer than a box takes).
struct SaisieSite {
    std::size_t position;
    bool nombre;
    double valeur;
};
// What a "Valider" takes: each value as the site file keeps it (8
// significant digits), with its position in the table; or, when any entry is
// no number or lies beyond the bounds the file is read back with
// (Bornes_Reel_Site), nothing and the positions refused.
struct ValidationSite {
    std::vector<std::size_t> refus;
    std::vector<std::pair<std::size_t, double>> valeurs;
};
ValidationSite Valide_Saisies(const ProfilSite& p, GenreDialogue g,
                              const std::vector<SaisieSite>& saisies);
// The keys of a validation, in the order of the profile's writer of the
// section: each value's key, then the date and time of the change.  Nothing
// else of the section: a key the operator did not change stays as the file
// has it, or absent.  The number of keys that failed.
int Ecrit_Reglages(const ProfilSite& p, GenreDialogue g, const ValidationSite& v, const char* date,
                   const char* heure, const EcrivainCle& ecrit);
// Once the site file holds them: the values in use (a threshold given), with
// their copies, the date and time of the change, and what the file holds.
void Applique_Validation(SitePont& e, GenreDialogue g, const ValidationSite& v, const char* date,
                         const char* heure);

// ---------------------------------------------------------------------------
// Activation.  The rack writes and control-view notices are the window's.
struct ActionsRack {
    std::function<void(int rack)> ecrit_rack;  // Ecriture_Rack_QOR
    std::function<void(int rack)> notifie;     // CV_MAJ_RACK then CV_TABLEAU_IO
};
// Deactivates the profile's racks that exist in the installation, saving the
// rack state, channel types and sensor types this window changes.
void Desactive_Site(SitePont& e, const EntreesSite& in, NetworkRecord* reseau,
                    const ActionsRack& actions);
// Restores only what Desactive_Site saved; racks it never deactivated are left
// as they are.
void Active_Site(SitePont& e, const EntreesSite& in, NetworkRecord* reseau,
                 const ActionsRack& actions);

// What the creation does with the stored state, for a profile that applies it
// (MORTAN): 0 is written back and the site deactivated, and the window applies
// the deactivation once more a moment later (its timer 600); 1 is written back
// and the site activated; any other value changes nothing.  Returns true when
// the delayed second deactivation is due.  `echecs` receives the failed key
// writes.
bool Applique_Activation_Creation(SitePont& e, const EntreesSite& in, NetworkRecord* reseau,
                                  const ActionsRack& actions, const EcrivainCle& ecrit,
                                  int& echecs);

// Sets the profile's hidden channels in the controller's table (rack rows of
// 20 flags), for the racks the installation has.
void Masque_Voies_Site(const ProfilSite& p, int nb_racks, int32_t (*voies_masquees)[20]);
