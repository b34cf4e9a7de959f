// Text of the state file "korvin.log" and of the lines of "erreur.log", and
// the restore of what the state file holds.  Win32-free: the file is built
// whole here and written by the program in one piece; the program reads it
// whole too and hands its text here, where only its whole lines are read.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/param.h"
#include "core/reglages.h"
#include "core/texte.h"
#include "platform/instrio32_records.h"

// The whole state file, sections in their order, CR LF line ends; the
// [PARAMETRES] section is the settings table's rows that have a state-file key.
std::string Texte_Fichier_Log(const ParamBlock& p, const InstallConfig* config,
                              RackRecord* const* racks, NetworkRecord* const* reseaux);

// The state file is read with values wider than any field it restores, so
// that a name or a path longer than its field is refused, never read cut.
constexpr std::size_t TAILLE_VALEUR_ETAT = 1024;

// Beyond any installation's sensor count: the numbers of the entries TZ_k and
// CA_k that the restore looks at.
constexpr int MAX_ENTREES_ETAT = 100 * MAX_RESEAUX_RECORDS;

// The state file as the restore reads it: its whole lines only.  A file cut
// short (a stop during its copy, a full disk) ends inside a line whose value
// may itself be cut ("1.8e+0" of "1.8e+003"): that line is not read.  Key
// names without regard to case, the first occurrence of a key in its section,
// values cut as the program's buffer cuts them.  Callable as a LecteurIni.
class EtatLu {
public:
    explicit EtatLu(const std::string& texte);
    // Value of a key, "" when the key is absent.
    std::string operator()(const char* section, const char* cle) const;
    bool Present(const char* section, const char* cle) const;
    // The numbers k of the keys `prefixe`k of a section (k in decimal
    // without leading zero, 1..MAX_ENTREES_ETAT), increasing: the entries
    // the file holds, whatever count it states.
    std::vector<int> Numeros(const char* section, const char* prefixe) const;
    // The text ended inside a line, which was left out.
    bool Coupe() const { return coupe_; }

private:
    std::shared_ptr<const TexteIni> table_;
    bool coupe_ = false;
};

// The reading of a state file's text (for the tests and the checks too).
EtatLu Lecteur_Texte(const std::string& texte);

// What the restore could not take from the state file, for its warning: the
// values concerned keep what they held before the restore.
struct ManquesEtat {
    // A value the file holds was refused (not a number, a cut number such as
    // "1,5", beyond its range, not finite), or a count disagrees with the
    // entries: the file is damaged even when nothing is missing.
    bool refus = false;
    // [PARAMETRES] keys absent from a damaged file: as PARAM.INI gave them.
    std::vector<std::string> reglages;
    // [PARAMETRES] values refused: as the installation gave them, and the
    // file rewritten so.
    std::vector<std::string> refusees;
    // Other keys absent or refused: rack words and states (nothing of them
    // is written to a rack), the zero date and time, the entry counts.
    std::vector<std::string> valeurs;
    // Sensors whose zero references were not restored: their label, with the
    // entry's key when the entry was there but refused.
    std::vector<std::string> zeros;
    // Sensors whose channel state (on or off) was not restored.
    std::vector<std::string> voies;
    bool vide() const {
        return !refus && reglages.empty() && refusees.empty() && valeurs.empty() && zeros.empty() && voies.empty();
    }
};

// Today's names when there is no state file: base Client + ".TXT", dated name,
// path in the default results folder.  A customer text that cannot name a
// file there (Refus_Nom_Jour: "AUX" names "AUX_DD_MM_YYYY.TXT", legal; or a
// path that would not fit) gives the names of an
// empty one ("_DD_MM_YYYY.TXT"), and its fault (file Chemin_Param_Ini, key
// Client) goes to `refus`.
void Noms_Par_Defaut(ParamBlock& p, const std::string& client,
                     const std::string& repertoire_defaut, int jour, int mois, int annee,
                     std::vector<FauteLecture>* refus = nullptr);

// Reader steps for [PARAMETRES] (SauveParametres already read as 1): stored
// names re-dated to today in the directory of the last run, then every other
// row of the settings table that has a state-file key (Base_Temps from
// Timing_bases_String), Periode_Acq snapped with `tick_s`.  The stored base
// name may name a sub-folder of the folder of the last run; one that leaves it
// or cannot be a file name (Refus_Nom) is refused as if absent (the customer
// text names the file), and so is the other names' (NomFichier_Traitement...,
// which keep what the installation gave).  The device rule is that of the
// day's files (Refus_Nom_Jour): a base "AUX.TXT" names "AUX_DD_MM_YYYY.TXT".
// A path that would not fit falls back on the default folder, then on the
// customer text.  Each refused name's fault goes to `noms_refuses` (the file
// left empty for the state file, the caller's to fill in).  A value refused
// (no number, outside the bounds of its row, a text longer than its field)
// leaves its field as the installation gave it and its key goes to
// `hors_bornes`.  With `garde_absents` (a damaged file) a key the file lacks
// leaves its field as it is, and goes to `absents` (a key written empty is
// read as written).
void Lit_Parametres_Etat(const EtatLu& lire, ParamBlock& p, const std::string& client,
                         const std::string& repertoire_defaut, int jour, int mois, int annee,
                         double tick_s, std::vector<std::string>* hors_bornes = nullptr,
                         bool garde_absents = false, std::vector<std::string>* absents = nullptr,
                         std::vector<FauteLecture>* noms_refuses = nullptr);

// A state file cut short or damaged: it ends inside a line, SauveParametres
// is missing or empty, or the sections the writer always ends with are
// missing.
bool Etat_Endommage(const EtatLu& etat, const InstallConfig* config);

// SauveParametres, which decides whether the file's settings are taken, read
// by its row of the settings table as every other value of the file: taken
// when it is within its bounds, `p` left as the installation gave it when it
// is absent, empty or refused ("2", "1,5", "oui").
enum class SauveLu { Lu, Absent, Refuse };
SauveLu Lit_Sauve_Parametres(const EtatLu& etat, ParamBlock& p);

// [ETAT_IO_RACK]: input and output words of the rack records 1..Nb_Racks.  A
// word absent, not a whole number or beyond 32 bits keeps its value and its
// key goes to manques->valeurs.  Returns the racks given a word from the
// file, the only ones the restore writes.
std::vector<int> Lit_Etat_Racks(const EtatLu& etat, const InstallConfig* config, RackRecord* const* racks,
                                ManquesEtat* manques = nullptr);
// [ACTIFS_RACKS]: Etat_Rack of the rack records 1..Nb_Racks, each 0, 1 or 5;
// anything else keeps the rack's state, named as above.
void Lit_Actifs_Racks(const EtatLu& etat, const InstallConfig* config, RackRecord* const* racks,
                      ManquesEtat* manques = nullptr);

// [CAPTEURS_ACTIFS_RESEAUX]: channel types of the matching sensors, from
// every entry CA_k the file holds.  Only 0 (channel off) or the type the
// installation gives the channel is taken; anything else leaves the channel
// as it is.  Returns the racks whose records changed, in entry order (a rack
// may repeat).  The sensors no entry restored go to manques->voies; an entry
// that names no sensor of the installation (cut, too few or too many fields,
// a label that does not match) goes by its key to manques->valeurs.
std::vector<int> Lit_Capteurs_Actifs(const EtatLu& etat, const InstallConfig* config,
                                     RackRecord* const* racks, NetworkRecord* const* reseaux,
                                     ManquesEtat* manques = nullptr);

// [TOPZERO_RESEAUX]: date and time texts (emptied when not 10 and 8
// characters; left as they are when the file lacks them), then the zero
// references of every network from every entry TZ_k the file holds that
// matches a sensor by network, slot, label and type.  A reference that is not
// a finite number ("nan", "1,5", "1e999") is refused and keeps its value.  An
// entry that matches no sensor (a sensor relabelled, removed or retyped) is
// dropped alone; its label (or its key when unreadable) goes to `refusees`.
// The sensors whose references were not restored go to manques->zeros.
// Returns false when an entry was dropped.
bool Lit_TopZero(const EtatLu& etat, const InstallConfig* config, NetworkRecord* const* reseaux,
                 std::string& date, std::string& heure, std::vector<std::string>* refusees = nullptr,
                 ManquesEtat* manques = nullptr);

// One line of "erreur.log": date TAB time TAB text ":" code LF.
std::string Ligne_Erreur_Log(const char* date, const char* heure, const char* texte, int code);
