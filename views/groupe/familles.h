// Sensor families of the group view: the curve slots of every group of every
// network, and the per-type sensor counts.  A group number is the type code of
// its sensors (HLS 1, 2, 3, ZORT 10, DT 13, WPS1D 20, WPS2D 30 and 35, KYL 50
// for the types 50, 51 and 52, DOUBLEZORT 60); the twenty channels of a RINKA
// sensor (type 70) each form a group of their own, 70..89.
//
// Win32-free: the tables are built from the shared records only.
#pragma once
#include <cstdint>

#include "core/records.h"

constexpr int NB_GROUPES = 95;          // group numbers 0..94
constexpr int NB_VOIES_GROUPE = 60;     // slot 0 count, 1..8 curves, 10..59 sensor list
constexpr int NB_COURBES_MAX = 8;
constexpr int NB_TYPES_COMPTES = 127;   // Nombre_Capteurs_Type, index = type code
constexpr int NB_TYPES_GROUPES = 71;    // the other type-indexed tables
constexpr int NB_CANAUX_RINKA = 20;
constexpr int GROUPE_RINKA = 70;        // first RINKA channel group
constexpr int TAILLE_NOM_VOIE = 28;

struct Voie_Groupe {
    int32_t capteur;   // sensor slot 1..nb_capteurs; in slot 0, the number of curves
    int32_t actif;     // 1: the curve is drawn
    char nom[TAILLE_NOM_VOIE];
};

// Slot 0 carries the count, slots 1..8 the curves, slot 10 the length of the
// sensor list of slots 11..59 (curve assignment dialog).  Slot 9 is unused.
typedef Voie_Groupe Groupe_Capteurs[NB_VOIES_GROUPE];

// Per-network tables, index = network 0..network count (allocated by the view
// at its creation).  Table_Groupes[n][group][slot].
extern Groupe_Capteurs* Table_Groupes[TAILLE_TAB_RESEAUX];
// Sensors of each type whose rack is not deactivated (KYL types apart).
extern int32_t* Nombre_Capteurs_Type[TAILLE_TAB_RESEAUX];
// Sensor slot of the first such sensor of each type.
extern int32_t* Premier_Capteur_Type[TAILLE_TAB_RESEAUX];
// Sensor slots skipped before the value table starts (horizontal scroll).
extern int32_t* Premier_Capteur_Tableau[TAILLE_TAB_RESEAUX];
// Curve slots met while the groups are built (50 for all KYL types).
extern int32_t* Nombre_Courbes_Type[TAILLE_TAB_RESEAUX];

// Network count the tables were allocated for (-1: none).
extern int Nb_Reseaux_Groupes;

// Allocates (zeroed) the tables of networks 0..nb_reseaux; false when memory
// runs out or nb_reseaux is outside 0..MAX_RESEAUX.
bool Alloue_Tables_Groupes(int nb_reseaux);
void Libere_Tables_Groupes();

// Group fed by a sensor type (its row's group): the type itself, 50 for 51
// and 52; -1 when the type feeds no group (70 gives 70: its channel groups are
// 70..89).
int Groupe_Du_Type(int type);
// True for the type codes that have a family on screen (1, 2, 3, 10, 13, 20,
// 30, 35, 50, 51, 52, 60, 70): those that feed a group.
bool Type_Famille(int type);
// True for the groups whose curves the graph draws: the groups of the family
// types (1, 2, 3, 10, 13, 20, 30, 35, 50, 51, 52, 60), not RINKA's.
bool Groupe_Trace(int g);
// True when the sensor's rack of values is deactivated (Etat_Rack 5).
bool Rack_Desactive(const SensorRecord& c);

// Rebuilds the groups of every network.  prefixes_rinka: the twenty channel
// labels ("X1_" .. "T4_").  demarrage: the build made one second after the
// view's creation, which clears only groups 0..70 and counts every sensor
// whatever its rack; otherwise sensors of deactivated racks are left out.
void Construit_Groupes(int nb_reseaux, const char* const prefixes_rinka[NB_CANAUX_RINKA],
                       bool demarrage);
// Recounts Nombre_Capteurs_Type and Premier_Capteur_Type of every network.
void Compte_Capteurs(int nb_reseaux);
// HLS sub-type and first family present of a network: sets type_hls (0, 1, 2)
// and type_affiche.
void Choix_HLS(int reseau, int32_t& type_hls, int32_t& type_affiche);

// Number of sensors of a network (0 when the network does not exist).
int Nombre_Capteurs_Reseau(int reseau);

// Network number typed in the network box (read at every change of its
// text), `courant` the network shown.  The text is read whole
// (Lit_Numero_Tape, core/nombres.h): a whole number outside 1..nb_reseaux
// gives 1, which the box shows again; a text that is no whole number ("1,5",
// "2 x", "abc") is refused: the network shown stays, the box shows it again
// and the operator is told; a blank box keeps the network shown while he
// types.
struct SaisieReseau {
    int reseau = 0;        // the network to show
    bool reecrire = false;  // the box is to show `reseau` again
    bool refuse = false;    // the text was no whole number: to be told
};
SaisieReseau Reseau_Saisi(const char* texte, int nb_reseaux, int courant);
