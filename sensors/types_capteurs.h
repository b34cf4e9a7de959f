// The sensor types: one row per type code an installation may declare, with
// what every part of the program does differently for it.  A part that treats
// a type its own way reads the type's row; none tests type codes.  A new type
// is one row here (and its conversion rule, when none of those below fits).
//
// The families and RINKA's twenty values apart, each column is read by one
// part: the conversion, the daily result file, the result database, the
// group view, the zero-reference view, the synoptic's input/output table and
// the rack view.
//
// Win32-free.
#pragma once
#include <cstdint>

#include "platform/instrio32_records.h"

// Quantities of a type as the type list gives them: quantity 1 is the A value
// of the channel, quantity 2 the B value.
enum : unsigned { GRANDEUR_1 = 1u, GRANDEUR_2 = 2u };

// How a channel of the type turns its raw A and B into physical values.  An
// absent sensor (degree -1) reads a steady raw 5.0.
enum class Conversion : uint8_t {
    Aucune,            // left to the type's own computation (RINKA's tables)
    Niveau_HLS,        // A: level corrected for density and expansion; B: polynomial B
    Polynomes_A_B,     // A and B by their polynomials
    Polynome_A_B_Nul,  // A by its polynomial, B 0
    Absents_A_B,       // A and B by their polynomials, 0 for an absent sensor
    Polynome_A,        // A only
    Polynome_T_B,      // B only, by the third polynomial
    Absents_A_T,       // A by its polynomial, B by the third, 0 for an absent sensor
    Absents_A_T_Brut,  // the same, an absent sensor giving the raw 5.0
    Brut_A,            // raw A copied
    Brut_B,
    Brut_AB,
    WPS,               // both through the library's WPS tables
    Trois_Axes,        // raw copies of the three axes over channels 1..4
};

// The sensor families, each with its button, graph and value table in the
// group view; a type outside them has no family on screen.
enum class Famille : uint8_t { Aucune, HLS, ZORT, DT, WPS1D, WPS2D, KYL, DOUBLE_ZORT, RINKA };

// --- Daily result file -------------------------------------------------------
// Decimals of a value: a field of the channel record (A, B, T, one more than
// A or T, the two WPS ones).
enum class Decimales : uint8_t { A, B, T, A_Plus_1, T_Plus_1, WPS_A, WPS_B };
// Unit of a quantity that the catalogue does not name: the literal "Unit".
constexpr int UNITE_LIBRE = -1;

// One quantity's columns (mean, then spread): texts are slots of the D3
// catalogue table.
struct QuantiteFichier {
    bool element_b;            // the channel's B element, else its A element
    Decimales decimales;
    int unite;                 // D3 slot of the unit, or UNITE_LIBRE
    int titre;                 // D3 slot of the title prefix
    int titre_ecart;           // D3 slot of the spread title prefix
    const char* suffixe;       // after the sensor name ("", "_A", "_B")
    const char* prefixe_libre; // literal prefixes replacing the D3 ones, or null
    const char* prefixe_ecart_libre;
};
struct FichierType {
    int nombre;  // 0..2, in column order
    QuantiteFichier quantite[2];
};

// --- Result database ---------------------------------------------------------
// Prefixes of the first (mean of element A) and second (mean of element B)
// column of a channel; null: no such column.
struct GrandeursType {
    const char* prefixe_a;
    const char* prefixe_b;
};

// --- Zero references -----------------------------------------------------------
struct ZerosType {
    // Rows of TopZeroTable holding the zeros of quantities 1 and 2 (-1: none).
    int ligne[2];
    // Lines of the zero-reference view showing them (0: none).
    int ligne_vue[2];
};

// --- Group view ----------------------------------------------------------------
enum : unsigned {
    VUE_COMPTE = 1u << 0,      // counted per network (Nombre_Capteurs_Type)
    VUE_AJOUT = 1u << 1,       // its group is fed a point per display period
    VUE_DEFILE = 1u << 2,      // its group is gap-marked and scrolled
    VUE_MOYENNE = 1u << 3,     // the network means of its type are computed
    VUE_DISPERSION = 1u << 4,  // the network spread of its quantity 2 is computed
    VUE_TETE_NOMS = 1u << 5,   // the value table has the names header
};
// Rows 0..2 of the statistics panel when the type is shown.
enum class PanneauStatistiques : uint8_t {
    Aucun,    // not drawn
    Grise,    // drawn greyed
    Valeurs,  // the network statistics (rows 1 and 2 greyed without quantity 2)
};
struct VueGroupeType {
    Famille famille;
    int groupe;         // its curve group: its own code, another type's, or -1
    unsigned proprietes;
    PanneauStatistiques panneau;
    int statistique;    // element of the slot-0 statistics the panel shows
};

// --- Synoptic's input/output table ----------------------------------------------
enum ColonneIO { COL_Z = 0, COL_Y = 1, COL_X = 2, COL_T = 3, COL_P = 4 };
constexpr unsigned COLONNES_IO = 0x1Fu;  // all five
// Band set classing an input: 0..10 V, 0..10 V with class 7 ending below
// 15 V, -10..+10 V, or the circuit pressure against its limits.
enum class BandeIO : uint8_t { Aucune, U, U_Stricte, K, Pression };
struct EntreeIO {
    int colonne;  // -1: the input is left out
    BandeIO bande;
};
struct TableIOType {
    bool ligne;               // the channel takes a row
    EntreeIO entree[2];       // where inputs A and B go
    unsigned affichees;       // columns drawn with their class, bit per ColonneIO
    unsigned coupees;         // columns lit for a disabled channel of this saved type
    bool masquable;           // a masked channel of this type takes no row
};

// --- Rack view -------------------------------------------------------------------
// How a value cell of the rack view is coloured.
enum class EchelleRack : uint8_t {
    Simple,         // plain grey, no value class
    Prudence,       // olive whatever the value
    Bande_0_10,     // class of a 0..10 V input
    Bande_0_10_Peinte,  // the same as the full paint draws it
    Bande_PM10,     // class of a -10..+10 V input
    Bande_05_95,    // class of a 0.5..9.5 V input
};
struct CelluleRack {
    EchelleRack peinte;      // in the full paint
    EchelleRack rafraichie;  // in the refresh of each cycle
};

struct TypeCapteur {
    int32_t code;
    const char* nom;      // the name of the type list, less its "TYPE_"
    unsigned grandeurs;   // GRANDEUR_1, GRANDEUR_2
    ZerosType zeros;
    Conversion conversion;
    // Tide components are built for the sensor and its level gets the tide
    // term; only the density-corrected levelling sensor.
    bool maree;
    FichierType fichier;
    GrandeursType base;
    VueGroupeType vue;
    TableIOType io;
    CelluleRack rack[2];  // cells of inputs A and B
};

// The row of a type code; null for 0 (no sensor) and for an unknown code.
const TypeCapteur* Type_Capteur(int32_t code);

// Every row, in increasing code order.
struct ListeTypesCapteurs {
    const TypeCapteur* debut;
    const TypeCapteur* fin;
    const TypeCapteur* begin() const { return debut; }
    const TypeCapteur* end() const { return fin; }
};
ListeTypesCapteurs Types_Capteurs();

// Family of a type (Aucune for an unknown code).
Famille Famille_Du_Type(int32_t code);
