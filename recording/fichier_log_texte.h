// Text of the state file "korvin.log" and of the lines of "erreur.log", and
// the restore of what the state file holds.  Win32-free: the file is built
// whole here and written by the program in one piece; the reading goes
// through a lookup function (the profile functions in the program, a small
// parser in the native tests).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/param.h"
#include "core/reglages.h"
#include "platform/instrio32_records.h"

// The whole state file, sections in their order, CR LF line ends; the
// [PARAMETRES] section is the settings table's rows that have a state-file key.
std::string Texte_Fichier_Log(const ParamBlock& p, const InstallConfig* config,
                              RackRecord* const* racks, NetworkRecord* const* reseaux);

// The state file is read with values wider than any field it restores, so
// that a name or a path longer than its field is refused, never read cut.
constexpr std::size_t TAILLE_VALEUR_ETAT = 1024;

// A lookup over the text of a state file, for the tests and the checks: key
// names without regard to case, the first occurrence of a key in its section,
// values cut as the program reads them.
LecteurIni Lecteur_Texte(const std::string& texte);

// Today's names when there is no state file: base Client + ".TXT", dated name,
// path in the default results folder.  A customer text that cannot name a
// file there (Refus_Nom, or a path that would not fit) gives the names of an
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
// text names the file), and so is the other names' (NomFichier_Traitement...).
// A path that would not fit falls back on the default folder, then on the
// customer text.  Each refused name's fault goes to `noms_refuses` (the file
// left empty for the state file, the caller's to fill in).  A period outside
// the settings dialog's bounds takes its row's default and its key goes to
// `hors_bornes`.  With `garde_absents` (a damaged file) a key the file lacks
// leaves its field as it is.
void Lit_Parametres_Etat(const LecteurIni& lire, ParamBlock& p, const std::string& client,
                         const std::string& repertoire_defaut, int jour, int mois, int annee,
                         double tick_s, std::vector<std::string>* hors_bornes = nullptr,
                         bool garde_absents = false,
                         std::vector<FauteLecture>* noms_refuses = nullptr);

// A state file cut short or damaged: SauveParametres is not a number, or the
// sections the writer always ends with are missing.
bool Etat_Endommage(const LecteurIni& lire, const InstallConfig* config);

// [ETAT_IO_RACK]: input and output words of the rack records 1..Nb_Racks.
void Lit_Etat_Racks(const LecteurIni& lire, const InstallConfig* config, RackRecord* const* racks);
// [ACTIFS_RACKS]: Etat_Rack of the rack records 1..Nb_Racks.
void Lit_Actifs_Racks(const LecteurIni& lire, const InstallConfig* config, RackRecord* const* racks);

// [CAPTEURS_ACTIFS_RESEAUX]: channel types of the matching sensors.  Only 0
// (channel off) or the type the installation gives the channel is taken;
// anything else leaves the channel as it is.  Returns the racks whose records
// changed, in entry order (a rack may repeat).
std::vector<int> Lit_Capteurs_Actifs(const LecteurIni& lire, const InstallConfig* config,
                                     RackRecord* const* racks, NetworkRecord* const* reseaux);

// [TOPZERO_RESEAUX]: date and time texts (emptied when not 10 and 8
// characters), then the zero references of every network from the entries
// that match a sensor by network, slot, label and type.  An entry that
// matches none (a sensor relabelled, removed or retyped) is dropped alone;
// its label (or its key when unreadable) goes to `refusees`.  Returns false
// when an entry was dropped.
bool Lit_TopZero(const LecteurIni& lire, const InstallConfig* config, NetworkRecord* const* reseaux,
                 std::string& date, std::string& heure, std::vector<std::string>* refusees = nullptr);

// One line of "erreur.log": date TAB time TAB text ":" code LF.
std::string Ligne_Erreur_Log(const char* date, const char* heure, const char* texte, int code);
