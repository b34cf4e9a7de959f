// The persisted settings: one row per setting of "PARAM.INI", "CIRCULANT.INI"
// and the [PARAMETRES] section of the state file "korvin.log".  The reading of
// the configuration, the writing of the state file and its restore all walk
// this table, so adding a persisted setting is adding one row.  Win32-free.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/faute_lecture.h"
#include "core/lecteur_ini.h"
#include "core/param.h"

enum class GenreReglage { Texte, Entier, Reel };

// Where the configuration value comes from.
enum class SourceIni { Aucune, Param, Circulant };

// Special handling of a row; the rest is a plain copy of the converted text.
enum DrapeauReglage : unsigned {
    REGLAGE_SIMPLE = 0,
    // PARAM.INI: the value is the base of today's dated name.
    REGLAGE_INI_DATE = 1u << 0,
    // PARAM.INI: the value is a name in the application directory.
    REGLAGE_INI_REPERTOIRE = 1u << 1,
    // State file: written as stored, restored by the result-name rule.
    REGLAGE_ETAT_NOM = 1u << 2,
    // State file: read first; it decides whether the rest is restored.
    REGLAGE_ETAT_DECIDE = 1u << 3,
    // The value names a file of the application directory, or of one of its
    // sub-folders, wherever it is read from: a value that leaves it or
    // cannot be a file name is refused, never cut (Refus_Nom,
    // core/noms_fichiers.h).
    REGLAGE_NOM = 1u << 4,
};

struct Reglage {
    SourceIni source;
    const char* cle_ini;   // key of [PARAMETRES] in the configuration file, or nullptr
    const char* cle_etat;  // key of [PARAMETRES] in the state file, or nullptr
    GenreReglage genre;
    // Value taken when the key is absent (the documented 0 or empty text of
    // the configuration), or when a value is refused.
    const char* defaut;
    // Bounds of a bounded number (those of the save settings dialog, or the
    // values a flag or a choice means): the value must be within [minimum,
    // maximum]; both 0 for none (any int32, any finite real).
    double minimum;
    double maximum;
    std::size_t decalage;  // offset of the field in ParamBlock
    std::size_t taille;    // size of the field
    unsigned drapeaux;
};

// Every row, in the order of the state file's [PARAMETRES] section (rows of
// the configuration only are interleaved; their reading order is free).
const std::vector<Reglage>& Table_Reglages();

// A row by its configuration or state-file key (exact spelling), or nullptr.
const Reglage* Reglage_Ini(const char* cle);
const Reglage* Reglage_Etat(const char* cle);

// The field of a row in a record.
void* Champ_Reglage(ParamBlock& p, const Reglage& r);
const void* Champ_Reglage(const ParamBlock& p, const Reglage& r);

// Shortest general-form text of a period that reads back as the same double
// ("0.72", "4.32", "1.8e+003", "125").
std::string Texte_Periode_Exacte(double x);

// The field's value as the state file writes it: texts as stored, integers in
// decimal, periods in the shortest text that reads back as the same double.
std::string Texte_Reglage_Etat(const ParamBlock& p, const Reglage& r);
// Sets the field from a text as the profile functions give it: texts cut to
// the field, numbers through the one checked reading of the installation
// files (Lit_Reel_Borne, Lit_Entier_Borne, core/lecteur_ini.h) within the
// row's bounds or its type's (any int32, any finite real).  An empty text
// gives 0; a refused one gives the row's default.  Returns false when the
// text was not stored as given (a text cut, a number refused).
bool Affecte_Reglage(ParamBlock& p, const Reglage& r, const std::string& texte);

// True when Affecte_Reglage would store the text as given: any text of a
// text row, a number of a number row within its bounds, and the empty text
// of a number row whose default is 0 (a period's is not).  The same reading
// as the storing.
bool Valeur_Dans_Bornes(const Reglage& r, const std::string& texte);
// True when the text gives the row a value of its own, one its reading
// takes: not an empty text, nor one that is only a comment, which leave the
// field as it was (a setting of the system that follows the row, such as the
// automatic logon, is then left alone too).
bool Valeur_Donnee(const Reglage& r, const std::string& texte);

// The time base of the graphs (Timing_bases_String) as the state file and
// PARAM.INI keep it, whole seconds in both units: its number read whole as
// the files' numbers are, a text that is no number ("1,5") counting 0, which
// every check takes as nothing; and the text of a time base to keep.
double Nombre_Base_Temps(const std::string& texte);
std::string Texte_Secondes(double base_temps);

// The bounds of a row's number: its own, or those of its type (any int32, any
// finite real).  The reading of the files and the save settings dialogs take
// them from here alike.
Bornes Bornes_Reglage(const Reglage& r);
// The key `cle` of a row as a refusal names it: with the row's own bounds,
// when it has some ("acquisition_distance [0.001 ; 86400]").
std::string Nom_Reglage(const Reglage& r, const char* cle);
// What the operator typed for a number row, read whole (no comment, no
// unit, an empty box is no number) and within the row's bounds, those the
// next start reads the value back with.  False, x untouched, otherwise.
bool Lit_Saisie_Reglage(const Reglage& r, const char* texte, double& x);
// A value the dialogs computed (a spinner's step, a snapped period) that the
// row's reading would take back: finite, within its bounds, whole for an
// integer row.
bool Dans_Bornes_Reglage(const Reglage& r, double x);

// What the configuration reading found wrong, key by key, for one message.
struct ConstatsLecture {
    std::vector<std::string> illisibles;   // no number (or not finite) where one is needed: default taken
    std::vector<std::string> trop_longs;   // longer than their field
    std::vector<std::string> hors_bornes;  // outside the row's bounds: default taken
    // The circuit's pressure band of "CIRCULANT.INI" refused (the two keys).
    std::vector<std::string> bande_refusee;
    // Names refused (Faute_Nom, core/noms_fichiers.h), one per key, the
    // file left for the caller to fill in.
    std::vector<FauteLecture> noms_refuses;
    bool vide() const {
        return illisibles.empty() && trop_longs.empty() && hors_bornes.empty() &&
               bande_refusee.empty() && noms_refuses.empty();
    }
};

// The circuit's pressure band can judge a pressure: both limits numbers and
// the minimum below the maximum.  Without it no pressure is judged: no
// leak or overpressure alarm, no pressure watch, no automatic circulation.
bool Bande_Pression_Valide(double mini, double maxi);

// The rules between the save periods, which no row's bounds can say: each
// weighs some of the values (its terms) and is told by a message of table 2
// (its slot) when broken.  The readers of PARAM.INI and of the state file
// take every value within its row's bounds, whatever these rules say, and
// the recording runs with them: so a rule judges an entry only.  The save
// settings dialogs apply a rule when the operator changed one of its terms
// (a period, the interval, or the save mode that applies it); values the
// files gave, left as they were, are never refused.
enum TermePeriode : unsigned {
    TERME_ACQUISITION = 1u << 0,  // Periode_Acq
    TERME_PERIODE = 1u << 1,      // Periode_Sauvegarde_Continu
    TERME_DUREE = 1u << 2,        // Periode_Sauvegarde_Temporaire
    TERME_INTERVALLE = 1u << 3,   // Periode_Sauvegarde_Intervalle_Temporaire
    TERME_MODE = 1u << 4,         // TypeSauvegarde, SauvegardeCoupParCoup
};

struct PeriodesSauvegarde {
    double acquisition = 0.0;  // A
    double periode = 0.0;      // P
    double duree = 0.0;        // D
    int32_t intervalle = 0;    // H, hours
    bool temporaire = false;   // TypeSauvegarde not 1
    // The interval's rule; the circulation's settings have no interval.
    bool avec_intervalle = true;
};

// The save periods of a record; `avec_intervalle` as the dialog has it.
PeriodesSauvegarde Periodes_Sauvegarde(const ParamBlock& p, bool avec_intervalle);
// The terms whose values differ between two records.
unsigned Termes_Changes(const ParamBlock& avant, const ParamBlock& apres);
// The slot of the first rule broken among those that weigh one of the terms
// `changes` (0: none broken): in temporary saving 2 x D >= H x 3600 with
// H > 0 (98), then D <= P (49); in any mode P / A > 1000 (47), then
// P / A < 2 (48).
int Regle_Periodes_Enfreinte(const PeriodesSauvegarde& v, unsigned changes);

// Reads every row of `source` from section PARAMETRES into p.  `repertoire`
// is the application directory; the date gives today's result names.  The
// names built from the directory (Chemin&NomFichier) are the caller's; a name
// whose path in the directory (dated, for the result file) would not fit is
// refused with the others (`noms_refuses`), and its fields are left empty.  A
// number refused (no number, not finite, outside the row's bounds) takes the
// row's default and is named.  "CIRCULANT.INI": a pressure limit refused (a
// decimal comma, "-inf") is read as not a number, and a band that cannot
// judge a pressure is refused (both keys in `bande_refusee`).
void Lit_Reglages_Ini(const LecteurIni& lire, SourceIni source, ParamBlock& p,
                      const std::string& repertoire, int jour, int mois, int annee,
                      ConstatsLecture* constats = nullptr);

// The one message of a configuration read that found faults: the keys by
// kind, after the given heads; empty when nothing was found.
std::string Texte_Constats(const ConstatsLecture& c, const char* tete_illisibles,
                           const char* tete_trop_longs, const char* tete_hors_bornes,
                           const char* tete_bande_refusee = nullptr);

// ---------------------------------------------------------------------------
// A copy of some fields of the record, put back by a dialog's cancel.
struct ChampParam {
    std::size_t decalage;
    std::size_t taille;
};
#define CHAMP_PARAM(nom) \
    ChampParam { offsetof(ParamBlock, nom), sizeof(static_cast<ParamBlock*>(nullptr)->nom) }

class CopieChamps {
public:
    CopieChamps() = default;
    CopieChamps(std::initializer_list<ChampParam> champs) : champs_(champs) {}
    void Prend(const ParamBlock& p);
    void Remet(ParamBlock& p) const;

private:
    std::vector<ChampParam> champs_;
    std::vector<unsigned char> octets_;
};
