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
//   dialogs       Ouvre_Dialogue, Textes_Dialogue, Valide_Dialogue,
//                 Sortie_Dialogue, Annule_Dialogue, Raz_Dialogue_Seuil, then
//                 Ecrit_Offsets / Ecrit_Seuils (one box when the count is not 0);
//   activation    Ecrit_Activation, Desactive_Site / Active_Site.
#pragma once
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
    // operator, with its copy as the values have theirs: a threshold never
    // given judges no rate (its 0 would raise the alarms at once).
    bool seuil_donne_hls[6];
    bool copie_seuil_donne_hls[6];
    bool seuil_donne_a[10];
    bool copie_seuil_donne_a[10];
    bool seuil_donne_b[10];
    bool copie_seuil_donne_b[10];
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
    bool dialogue_seuil_raz;      // "R.A.Z" of the threshold dialog sets its thresholds to 0
    bool copie_seuils_hls;        // "Sortir"/"Annuler" of the thresholds also cover the HLS ones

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
// (SeuilHls, SeuilA, SeuilB) was given, or its copy.
double* Champ_Reel(QuelmSite& s, ChampSite c, int k);
double* Champ_Copie_Reel(QuelmSite& s, ChampSite c, int k);
int32_t* Champ_Entier(QuelmSite& s, ChampSite c, int k);
char* Champ_Texte(QuelmSite& s, ChampSite c);
char* Champ_Copie_Texte(QuelmSite& s, ChampSite c);
const double* Champ_Reel(const QuelmSite& s, ChampSite c, int k);
const int32_t* Champ_Entier(const QuelmSite& s, ChampSite c, int k);
const char* Champ_Texte(const QuelmSite& s, ChampSite c);
bool* Champ_Seuil_Donne(QuelmSite& s, ChampSite c, int k, bool copie = false);


// ---------------------------------------------------------------------------
// The key-value store of a site file, injected by the window (the platform's
// private-profile functions) or by the tests.  The reader gives "" for an
// absent key; the writer returns false when the key could not be written.
using EcrivainCle = std::function<bool(const char* section, const char* cle, const char* valeur)>;

// Creation values (every field 0 or empty, network of the profile, active,
// display kind 1, scales 15/15/2/2/30 over 0).
void Valeurs_Creation(QuelmSite& s, const ProfilSite& p);

// The bounds of a real field of the site file (an offset, a threshold): one
// table for the reading of the file and for the offset and threshold
// dialogs, so that a dialog takes only what the next start reads back.
Bornes Bornes_Reel_Site(ChampSite c);

// Reads the profile's keys in order; every offset, threshold, date and time
// read goes to its copy too.  A date or time longer than its field is cut.
// Numbers through the checked reading of the installation files
// (LectureValeurs, core/lecteur_ini.h): an offset or threshold refused (no
// number, not finite, beyond +-GRANDEUR_MAX) keeps its creation value, an
// integer refused (a sensor slot outside 0..99, a period outside 1 ms to an
// hour) reads 0 as an absent one; the keys refused go to *illisibles
// ("SECTION/key").  A threshold is given when the file has its key; the
// sections of the profile's keys of which the file holds none go to
// *sections_absentes ("[SEUIL]").
void Lit_Fichier_Site(QuelmSite& s, const ProfilSite& p, const LecteurIni& lit,
                      std::vector<std::string>* illisibles = nullptr,
                      std::vector<std::string>* sections_absentes = nullptr);

// The three writers.  Every key of the table is written even after a failure;
// the result is the number of keys that failed (0: all written).  A value
// that is not finite is never written: its key counts as failed.
int Ecrit_Offsets(const QuelmSite& s, const ProfilSite& p, const EcrivainCle& ecrit);
int Ecrit_Seuils(const QuelmSite& s, const ProfilSite& p, const EcrivainCle& ecrit);
int Ecrit_Activation(const QuelmSite& s, const EcrivainCle& ecrit);

// Significant-digit text of the site files and dialogs: plain notation for
// 0.1 <= |x| < 10^chiffres, else one digit, point, digits and a three-digit
// exponent; trailing zeros removed, the point kept ("12.", "5.e-002") except
// after a value with as many integer digits as significant ones ("123457").
std::string Texte_Chiffres_Site(double x, int chiffres);

// Value texts of the site file (8 significant digits) and of the dialogs (4,
// or 6 for the MORTAN threshold dialog after "Annuler" and "R.A.Z").
std::string Texte_Ini_Site(double x);
std::string Texte_Dialogue_Site(double x, int chiffres = 4);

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
};

// Creation: creation values, the site file through `lit`, 24 and 6 samples,
// a sampling period within 1 ms to an hour (SITE_PERIODE_VITESSES_DEFAUT_MS
// when the file gives none, named), and the checks of the reference slots
// against the network (may be null).
// Warnings for the operator (at most one per kind) are appended to `avertissements`.
void Cree_Site(SitePont& e, const ProfilSite& p, const LecteurIni& lit, const NetworkRecord* reseau,
               std::vector<FauteLecture>& avertissements);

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
// The protocol of the offset and threshold dialogs on the record ("Valider"
// takes the fields and stamps the date, "Sortir" commits, "Annuler" restores
// the last commit).  The window reads and shows the fields; these functions
// keep the record's values, copies, dates and times.
enum class GenreDialogue { Offset, Seuil };
// Opening: with no date stored the date, time and their copies take the
// current ones; otherwise the date and time come back from their copies.  The
// fields show the record's values in both cases (never "0.000").
void Ouvre_Dialogue(QuelmSite& s, GenreDialogue g, const char* date, const char* heure);
// "Valider": the values read from the fields (one per entry of the profile's
// dialogue table, in its order) and the current date and time; a threshold
// validated is given.
void Valide_Dialogue(QuelmSite& s, const ProfilSite& p, GenreDialogue g,
                     const std::vector<double>& valeurs, const char* date, const char* heure);
// "Valider" from the fields' texts, one per entry of the profile's table in
// its order: each must be a number as a whole (Lit_Saisie_Bornee,
// core/lecteur_ini.h) within the bounds the site file is read back with
// (Bornes_Reel_Site), so that an entry that overflows (an infinite offset or
// threshold), is not finite, only begins with a number ("1,5") or lies beyond
// what the next start would take (2e9) never reaches the record, the alarms
// or the site file.  A value is taken as the file keeps it (8 significant
// digits).  When one is not, nothing
// is taken and the date is not stamped; the positions of the refused entries
// in the table are returned (empty: the values were taken).
std::vector<std::size_t> Valide_Textes_Dialogue(QuelmSite& s, const ProfilSite& p, GenreDialogue g,
                                                const std::vector<std::string>& textes, const char* date,
                                                const char* heure);
// "Sortir": the values, date and time become the copies.
void Sortie_Dialogue(QuelmSite& s, const ProfilSite& p, GenreDialogue g);
// "Annuler": the values, date and time come back from the copies.
void Annule_Dialogue(QuelmSite& s, const ProfilSite& p, GenreDialogue g);
// "R.A.Z" of the threshold dialog: the dialog's thresholds to 0 where the
// profile says so; false when the button has no action.
bool Raz_Dialogue_Seuil(QuelmSite& s, const ProfilSite& p);
// The texts of the dialog's fields, in the order of the profile's table.
std::vector<std::string> Textes_Dialogue(const QuelmSite& s, const ProfilSite& p, GenreDialogue g,
                                         int chiffres = 4);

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
