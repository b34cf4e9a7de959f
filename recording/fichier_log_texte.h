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

#include "platform/instrio32_records.h"

// The [PARAMETRES] values kept across a restart.
struct ParametresEtat {
    std::string Chemin_NomFichier;
    std::string NomFichier;
    std::string NomFichier_Seul;
    std::string Chemin_NomFichier_Traitement;
    std::string NomFichier_Traitement;
    std::string NomFichier_Traitement_Seul;
    double Periode_Acq = 0.0;
    double Periode_Sauvegarde_Continu = 0.0;
    double Periode_Sauvegarde_Temporaire = 0.0;
    int32_t Periode_Sauvegarde_Intervalle_Temporaire = 0;
    int32_t SauvegardeEnCours = 0;
    int32_t RedemarrageAuto = 0;
    int32_t SauveParametres = 0;
    int32_t TypeSauvegarde = 0;
    int32_t SauvegardeCoupParCoup = 0;
    int32_t Format_Fichier = 0;
    std::string Table_Access;
    int32_t Base_Heure = 0;
    int32_t Methode_Traitement = 0;
    int32_t Calcul_Elevation_Deviation = 0;
    int32_t Calcul_Direct_Indirect = 0;
    std::string Timing_bases_String;
    int32_t time_t_deb_ISS = 0;
    int32_t Type_Heure = 0;
    std::string TopZeroDate;
    std::string TopZeroHeure;
};

// Shortest general-form text of a period that reads back as the same double
// ("0.72", "4.32", "1.8e+003", "125").
std::string Texte_Periode_Exacte(double x);

// Snapping of the sampling period to whole acquisition ticks of `tick_s`
// seconds: floor(periode / tick) ticks, at least one.  A quotient a hair
// below a whole number (binary fractions) counts as that number, so a snapped
// period snaps to itself.  A tick that is not positive leaves the period.
double Cale_Periode(double periode, double tick_s);

// The whole state file, sections in their order, CR LF line ends.
std::string Texte_Fichier_Log(const ParametresEtat& p, const InstallConfig* config,
                              RackRecord* const* racks, NetworkRecord* const* reseaux);

// Value of a key (empty when absent), at most 127 characters as the profile
// functions return it.
using LecteurEtat = std::function<std::string(const char* section, const char* cle)>;

// A lookup over the text of a state file, for the tests and the checks: key
// names without regard to case, the first occurrence of a key in its section.
LecteurEtat Lecteur_Texte(const std::string& texte);

// Today's names when there is no state file: base Client + ".TXT", dated name,
// path in the default results folder.
void Noms_Par_Defaut(ParametresEtat& p, const std::string& client,
                     const std::string& repertoire_defaut, int jour, int mois, int annee);

// Reader steps for [PARAMETRES] (SauveParametres already read as 1): stored
// names re-dated to today in the directory of the last run, periods and
// flags, Periode_Acq snapped with `tick_s`.  `taille_champ` is the size of
// the name fields (a path that would not fit falls back on the default
// folder).
void Lit_Parametres_Etat(const LecteurEtat& lire, ParametresEtat& p, const std::string& client,
                         const std::string& repertoire_defaut, int jour, int mois, int annee,
                         double tick_s, std::size_t taille_champ);

// [ETAT_IO_RACK]: input and output words of the rack records 1..Nb_Racks.
void Lit_Etat_Racks(const LecteurEtat& lire, const InstallConfig* config, RackRecord* const* racks);
// [ACTIFS_RACKS]: Etat_Rack of the rack records 1..Nb_Racks.
void Lit_Actifs_Racks(const LecteurEtat& lire, const InstallConfig* config, RackRecord* const* racks);

// [CAPTEURS_ACTIFS_RESEAUX]: channel types of the matching sensors.  Returns
// the racks whose records changed, in entry order (a rack may repeat).
std::vector<int> Lit_Capteurs_Actifs(const LecteurEtat& lire, const InstallConfig* config,
                                     RackRecord* const* racks, NetworkRecord* const* reseaux);

// [TOPZERO_RESEAUX]: date and time texts (emptied when not 10 and 8
// characters), then the zero references when every entry matches a sensor by
// network, slot, label and type.  Returns false (nothing changed in the
// sensors) when an entry matches none.
bool Lit_TopZero(const LecteurEtat& lire, const InstallConfig* config, NetworkRecord* const* reseaux,
                 std::string& date, std::string& heure);

// One line of "erreur.log": date TAB time TAB text ":" code LF.
std::string Ligne_Erreur_Log(const char* date, const char* heure, const char* texte, int code);
