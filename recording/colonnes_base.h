// The result table of the database: its statements, its columns and the text
// of one row, built from the rack records.  Win32-free, so the texts are built
// and tested natively; recording/base_donnees.h sends them through ODBC or ADO.
//
// Columns and values come from one table per channel type (Grandeurs_Type), so
// that every value of a row has its column and every column its value.
//
// Names that end up in SQL text (the table name typed by the operator and kept
// in the state file, sensor and module names of the configuration) are taken
// only when the databases accept them unquoted: see Identifiant_SQL_Valide.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/instrio32_records.h"
#include "recording/ecriture_ligne_base.h"
#include "sensors/types_capteurs.h"

// Longest name taken: what PostgreSQL keeps of an identifier (Access allows
// 64, SQLite has no limit).
constexpr int LONGUEUR_MAX_IDENTIFIANT = 63;

// True when `nom` is 1..63 characters, begins with an ASCII letter and holds
// only ASCII letters, digits and '_': such a name needs no quoting in any of
// the databases and cannot change the meaning of a statement.
bool Identifiant_SQL_Valide(const std::string& nom);

// The quantities a channel type puts in the table (its row's GrandeursType):
// the prefixes of its first and second column; a value follows each column
// (mean of element A for the first, of element B for the second).  Type 70
// has twenty quantities, each with a mean and a spread column (see
// Colonnes_Base).  Null for a type without columns (0, 40, unknown codes) and
// for type 70.
const GrandeursType* Grandeurs_Type(int32_t type);

// Prefixes of the twenty type-70 quantities, in element order 0..19, and the
// prefix of their spreads.
extern const char* const PREFIXES_TYPE70[20];
constexpr const char* PREFIXE_ECART_TYPE70 = "E_";

struct ColonneBase {
    std::string nom;
    bool entier;  // INTEGER, else real
};

// The columns added after the four fixed ones, in table order: for each rack
// 1..Nb_Racks that exists and is not deactivated, the channel columns of
// channels 1..9, then `prefixe_rack` r "_NbPt" (INTEGER; "R_" when the
// language table leaves the prefix empty), then one INTEGER column per valve
// module named by the module.
std::vector<ColonneBase> Colonnes_Base(const InstallConfig& config, RackRecord* const* racks,
                                       const std::string& prefixe_rack);

// First name of the list that is not an identifier (see above); "" when all are.
// Two columns with the same name are left to the database to refuse.
std::string Premier_Nom_Refuse(const std::vector<ColonneBase>& colonnes);

// Statement texts, T the table and N a column name.
std::string Texte_Creation_Table(const std::string& table);
std::string Texte_Ajout_Colonne(const std::string& table, const ColonneBase& colonne);
std::string Texte_Cle_Primaire(const std::string& table);
// What stands for the key when the database refuses ADD PRIMARY KEY (SQLite):
// a unique index on D_H, so that a second row of the same instant is still
// refused.
std::string Texte_Index_Unique(const std::string& table);

// The fixed head of a row.
struct EnteteLigneBase {
    int32_t secondes;             // UTC, seconds since 1970
    std::string date;             // "DD/MM/YYYY"
    std::string heure;            // "HH:MM:SS"
    double periode_acquisition;   // s
    double periode_sauvegarde;    // s
};

// Mean and spread of element e of a rack over the save period, as the daily
// result file writes them: Somme[e]/NbPt and sqrt(Somme_Carres[e]/NbPt - mean^2),
// a variance that rounding makes negative counting as 0.  Not finite when the
// rack has no sample.
double Moyenne_Element(const RackRecord& rack, int element);
double Ecart_Element(const RackRecord& rack, int element);

// Text of one value of a row: Nombre_Chiffres(x) + 4 significant digits, in
// the number text of the result file; NULL for a value that is not finite
// (no sample in the period), which the database stores as empty.
std::string Texte_Valeur_Base(double x);

// "INSERT INTO T VALUES (...)" for the racks as they stand: the head, then for
// each rack that is not deactivated the values of its channels, its sample
// count and its module states, in the order of Colonnes_Base.
//
// `code_erreur` (may be null) gets 2018 before the values of a channel whose
// rack has no sample, 0 otherwise (the last channel written decides); it is
// left alone when no channel has values.  With `remet_a_zero` each channel
// zeroes its sums after its values (elements A and B, 0..19 for type 70).
std::string Texte_Ligne_Base(const std::string& table, const EnteteLigneBase& entete,
                             const InstallConfig& config, RackRecord* const* racks,
                             int32_t* code_erreur, bool remet_a_zero);

// The statements that look for the rows of the record of `entete` in T, by
// its D_H and its UTC: "SELECT COUNT(*) FROM T WHERE D_H = '...' AND UTC =
// n"; "UPDATE T SET UTC = UTC WHERE" the same, which changes nothing; and
// that UPDATE ending " AND 1 = 0", which touches no row.  Both columns,
// since one D_H may come twice (the hour the clock goes back) while the
// record's UTC tells them apart (records under a second apart, or a clock
// set back, repeat both: see Enregistre_Mesures_Base); and a count read from
// the answer, which means the same whether the database counts the rows a
// statement changes or those it matches, and whether the driver tells a
// count at all; the UPDATEs only for a provider that gives no rows back (see
// Ecrit_Ligne_Base).
VerificationLigne Verification_Ligne(const std::string& table, const EnteteLigneBase& entete);

// The sums a row consumes, zeroed without a row: those of a record the
// database could not take, so that the next record covers its own period.
void Remise_A_Zero_Sommes_Base(const InstallConfig& config, RackRecord* const* racks);

constexpr int32_t ERR_SAUVEGARDE_DIV_ZERO = 2018;

// Class of an error raised by an ADO operation, from its description:
// 100 "[Microsoft][ODBC Microsoft Access Driver] Syntax error in field
// definition.", 200 any other text of that driver, +40 with "Table", +20 with
// "already exists." (260 for a table that exists).  Any other description, an
// empty one included, gives ERREUR_ADO_NON_CLASSEE: a raised error is never a
// success.
constexpr int ERREUR_ADO_NON_CLASSEE = 1;
int Classe_Erreur_ADO(const std::string& description);
