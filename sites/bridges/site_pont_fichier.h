// The daily result file of a bridge site: its name, the day's rotation, the
// header block and the data line as texts, and the save step that opens,
// counts and writes through injected file operations.
//
// Win32-free: the window passes its file operations (the traced writes of the
// program) and the texts of the language tables.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/chemins.h"
#include "recording/entete_fichiers.h"
#include "recording/suivi_ecriture.h"
#include "sites/bridges/site_pont.h"

// A line as the file receives it (the daily file's form).
using CellulesSite = LigneCellules;

// The longest path the site file may have: the platform's (core/chemins.h).
constexpr std::size_t SITE_CHEMIN_MAX = TAILLE_CHEMIN - 1;

struct DateSite {
    int jour = 0;
    int mois = 0;
    int annee = 0;
};
inline bool operator==(const DateSite& a, const DateSite& b) {
    return a.jour == b.jour && a.mois == b.mois && a.annee == b.annee;
}

// The record of one site result file.
struct FichierSite {
    std::string chemin;     // path of the file last opened
    std::string nom_court;  // name shown in the recording panel
    void* fichier = nullptr;// open file, null when none
    DateSite date_fichier;  // date of the open file; day 0 = none yet
    uint32_t nb_lignes = 0; // records written under the file's last header
    SuiviEcriture suivi;    // records that could not be written
};

// What the texts need besides the shared records.
struct ContexteFichierSite {
    double Periode_Acq = 0.0;
    double Periode_Sauvegarde_Continu = 0.0;
    int32_t Type_Heure = 0;
    std::string Texte_Date;   // DD/MM/YYYY
    std::string Texte_Heure;  // HH:MM:SS
    // Slot of a language table: texte(3, 50) is D3.50.  Null gives "".
    std::function<std::string(int table, int slot)> texte;
};

// Site file name: the directory of the daily result file (`chemin_et_nom`
// without its last strlen(`nom_fichier`) characters), `nom_seul` without its
// 4-character extension, "_DD_MM_YYYY", the site suffix and ".TXT".  Empty
// when the parts do not fit together or the path would pass SITE_CHEMIN_MAX:
// the caller takes that as a failed opening.
std::string Nom_Fichier_Site(const std::string& chemin_et_nom, const std::string& nom_fichier,
                             const std::string& nom_seul, const DateSite& date,
                             const ProfilSite& p);

// Short name of the recording panel: `nom_fichier` without its extension and
// with the site suffix, cut to 21 characters and "~"; the table name as it
// stands for a database recording (format 1).
std::string Nom_Court_Site(const std::string& nom_fichier, int32_t format_fichier,
                           const std::string& table_access, const ProfilSite& p);

// A new file is due when none is open or the date (day, month and year) of
// the save differs from the open file's.
bool Rotation_Requise(const FichierSite& f, const DateSite& date);

// Header block (four lines) and data line.  The sensor cells follow the
// profile's network, the rack cells its racks that exist and are not
// deactivated, then the profile's rate and offset columns.
std::vector<CellulesSite> Entete_Fichier_Site(SitePont& e, const EntreesSite& in,
                                              const ContexteFichierSite& c);
CellulesSite Ligne_Fichier_Site(SitePont& e, const EntreesSite& in,
                                const ContexteFichierSite& c, uint32_t numero);

// Significant-digit text of a value cell: Nombre_Chiffres(|entree|) +
// decimals digits, the count taken from the input the value comes from.
std::string Texte_Cellule_Site(double valeur, double entree, int decimales);

// File operations of the window.
struct OperationsFichierSite {
    // Opens for appending, creating a missing file; null on failure.
    std::function<void*(const std::string& chemin)> ouvre;
    // Appends the texts, one write each, whole or not at all: false when one
    // failed, the file then being cut back to where it ended.
    std::function<bool(void* fichier, const std::vector<std::string>& textes)> ajoute;
    std::function<void(void* fichier)> ferme;
    // What the system said of the last opening or appending that failed (0:
    // nothing), for the message that tells the loss.
    std::function<unsigned long()> erreur;
};

// One due save: opens the day's file when a new one is due (a new date, or
// no file open: one that could not be opened is tried again at every save),
// and, when the site is active, counts the record and appends the header
// before the first line and then the line, as one piece.  A record that
// cannot be written is lost and the count follows Numerotation_Apres_Perte, the
// line that follows coming after a new header.  Returns what the window has to tell
// of the losses (path too long, opening, writing).  At a new date a loss
// under way is the old day's file's: it is closed with that file's last
// record lost, and the announcement carries it before the new file's loss.
AnnonceEcriture Sauvegarde_Site(FichierSite& f, SitePont& e, const EntreesSite& in,
                                const ContexteFichierSite& c, const DateSite& date,
                                const std::string& chemin_jour, const OperationsFichierSite& ops);

// The recording's stop: closes the file and clears the handle and the
// counter, so that the next save opens the day's file again (appending, with
// a new header).  VARDELLE leaves an inactive site's file as it is.
void Ferme_Fichier_Site(FichierSite& f, const SitePont& e, const OperationsFichierSite& ops);
