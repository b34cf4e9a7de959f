// The shared records of the installation as the program holds them: the
// global tables the controller allocates once at start-up and every window
// reads, the program's own zero-reference and synoptic tables, the handle
// table behind the 32-bit reference slots of the library records, and the
// check of what the library reported against the limits of these tables.
//
// Win32-free: it builds natively for the tests.
#pragma once
#include <cstdint>
#include <string>
#include "platform/instrio32_records.h"

// ---------------------------------------------------------------------------
// Limits of the program's tables.
constexpr int TAILLE_TAB_RACKS = 64;       // entries 0..63
constexpr int TAILLE_TAB_RESEAUX = 28;     // entries 0..27
constexpr int TOPZERO_RESEAUX = 10;        // networks 0..9
constexpr int TOPZERO_CAPTEURS = 60;       // sensors 0..59
constexpr int TOPZERO_LIGNES = 200;
constexpr int AFFICHAGE_LIGNES = 200;      // SensorDisplayRow rows
constexpr int AFFICHAGE_RACKS = 60;        // EtatRack rows, racks 0..59

// Limits an installation must respect (checked by Valide_Configuration).
constexpr int MAX_RACKS = AFFICHAGE_RACKS - 1;        // 59
constexpr int MAX_RESEAUX = TOPZERO_RESEAUX - 1;      // 9
constexpr int MAX_CAPTEURS_RESEAU = TOPZERO_CAPTEURS - 1; // 59
constexpr int MAX_CAPTEURS_TOTAL = AFFICHAGE_LIGNES;  // 200

// Zero references of every network, sensor and row (the program's own).
struct TopZeroTable {
    double actuel[TOPZERO_RESEAUX][TOPZERO_CAPTEURS][TOPZERO_LIGNES];
    double inutilise[TOPZERO_RESEAUX][TOPZERO_CAPTEURS][TOPZERO_LIGNES];
    double precedent[TOPZERO_RESEAUX][TOPZERO_CAPTEURS][TOPZERO_LIGNES];
    char date_zero[TOPZERO_RESEAUX][11];
    char heure_zero[TOPZERO_RESEAUX][11];
    char date_zero_precedent[TOPZERO_RESEAUX][11];
    char heure_zero_precedent[TOPZERO_RESEAUX][11];
};

// One quantity of a row of the synoptic's input/output table.
struct QuantiteAffichee {
    double valeur;
    int32_t voie;
};

// One row per sensor channel of the synoptic's input/output table.
struct SensorDisplayRow {
    int32_t numero_rack;
    char nom[16];             // empty hides the row
    int32_t type;             // channel type code, 0 = disabled
    QuantiteAffichee quantite[5];
    int32_t niveau[6];        // level class of columns Z, Y, X, T, P
    int32_t niveau_affiche[6];// class last drawn; 20 at start
};

// One row per rack of the synoptic's rack table.
struct EtatRack {
    int32_t numero_rack;
    int32_t etat;             // 3 active, 6 tripped, 5 deactivated, 1 read error
    int32_t etat_affiche;     // 10 at start
    int32_t reserve_0;        // 0 at start
    int32_t reserve_10;       // 10 at start
};

struct SensorDisplayTable {
    SensorDisplayRow ligne[AFFICHAGE_LIGNES];
    EtatRack rack[AFFICHAGE_RACKS];
    int32_t nb_racks_affiches;
    int32_t nb_lignes;
};

// ---------------------------------------------------------------------------
// Global tables, allocated once at start-up and never freed.
extern InstallConfig* Config_Inst;
extern RackRecord* Tab_Racks[TAILLE_TAB_RACKS];
extern NetworkRecord* Tab_Reseaux[TAILLE_TAB_RESEAUX];
extern TopZeroTable* Table_TopZero;
extern SensorDisplayTable* Table_Affichage_Capteurs;
// Per rack: channel flags hiding a channel from the synoptic's table.
extern int32_t Voies_Masquees[TAILLE_TAB_RACKS][20];
// Per rack: {7, 0} at start-up.
extern int32_t Activation_Rack[TAILLE_TAB_RACKS][2];
// Instrument-library instance (a HINSTRIO) and whether it is open.
extern void* hInstrio;
extern int32_t Instrio_Pret;

// ---------------------------------------------------------------------------
// Allocation with the start values.  Every record is zero-filled first.  Each
// returns false when memory runs out (what was allocated before stays).
bool Alloue_Config_Inst();
// Tab_Racks[0..nb_racks]; nb_racks must be within 0..MAX_RACKS.
bool Alloue_Racks(int nb_racks);
// Tab_Reseaux[0..nb_reseaux]; nb_reseaux within 0..MAX_RESEAUX.
bool Alloue_Reseaux(int nb_reseaux);
// Table_TopZero, after the networks were read.
bool Alloue_TopZero();
// Table_Affichage_Capteurs: rows 0..nombre_capteurs-1 and rack rows
// 0..nb_racks get their start values; nb_racks_affiches := nb_racks.
bool Alloue_Affichage_Capteurs(int nombre_capteurs, int nb_racks);

// Start values of one record (used by the allocations above).
void Initialise_Rack(RackRecord* r);
void Initialise_Reseau(NetworkRecord* n);

// ---------------------------------------------------------------------------
// Checks what the library reported against the limits of the tables above.
// Returns "" when the configuration fits, else one message naming the first
// limit passed.  'reseaux' may be null (before the networks are read): then
// only the counts of 'config' are checked.  With 'references' false the
// sensors' and valve outputs' racks and channels are not checked (the cycle
// skips those that point nowhere): only the counts that size the tables.
std::string Valide_Configuration(const InstallConfig* config,
                                 NetworkRecord* const* reseaux = nullptr,
                                 bool references = true);
// The same for one rack after its first read: channel and module counts.
std::string Valide_Rack(const RackRecord* r, int rack);

// ---------------------------------------------------------------------------
// Handle table behind the 32-bit reference slots of the records
// (SensorRecord.composante_x, composante_y, tables_etalonnage).  Handle 0 is
// "no object".
uint32_t Reference_Enregistre(void* objet);
void* Reference_Objet(uint32_t reference);
// Forgets the handle (the object itself is the caller's to delete).
void Reference_Libere(uint32_t reference);

template <class T>
T* Reference_Vers(uint32_t reference) {
    return static_cast<T*>(Reference_Objet(reference));
}
