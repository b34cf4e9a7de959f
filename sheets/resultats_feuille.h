// Texts of a sheet results file and the rules that decide when a line is
// written and when the day's file may be removed.
//
// The file is Windows-1252 text, every line ending with a single LF: a header
// describing the sheet (its processing, its axis, every point's sensors and
// the initial values), then one TAB-separated line per record with the record
// number, the date, the time, every point's result and, for plane and line
// processing, the fitted coefficients.  Win32-free: the window writes these
// texts through the traced writes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "recording/fichiers_jour.h"
#include "recording/suivi_ecriture.h"
#include "sheets/feuilles.h"

// Header of the sheet's results file; `date` "DD/MM/YYYY", `heure` "HH:MM:SS"
// are the start of the saving.  Its second line names the sheet file that
// writes the block (two sheets of one name write files of one name but for
// their ranks).  Sensor names come from `capteurs`; a sensor the
// installation no longer has gives the name the sheet filed.
std::string Entete_Resultats(const SheetRecord& f, const char* date, const char* heure,
                             const AccesCapteurs& capteurs);

// One record line: `numero` (empty in replay), date, time, every point's
// result in 8 significant digits, the plane's or line's coefficients in 10.
std::string Ligne_Resultats(const SheetRecord& f, const std::string& numero, const char* date,
                            const char* heure);

// True when a point of an active recording sheet has left its save band:
// |result| >= SEUIL_SAUVEGARDE, the limit itself counting.  A result that
// cannot be computed is not within its band either: the record that shows it
// (with the number form's not-a-number text) is written.
bool Seuil_Sauvegarde_Depasse(SheetRecord* const table[NB_FEUILLES]);

// The sheets a record line is written to: active and recording.
inline bool Feuille_Enregistre(const SheetRecord* f) {
    return f && f->active == 1 && f->enregistrement == 1;
}

// The save threshold typed in the save-type dialog: read whole (no decimal
// comma, no unit, not empty, finite) within the bounds the sheet file's
// reader gives SEUIL_SAUVEGARDE (BORNES_SEUIL_SAUVEGARDE, 0 to a billion): a
// negative threshold or one beyond would be written, then refuse the whole
// sheet at the next start.  `texte` is the number as the file keeps it (10
// significant digits, more when they do not read back equal) and `valeur`
// the value that text reads back as, the one to use.  False, nothing set, for a text refused.
bool Lit_Seuil_Sauvegarde(const char* saisi, double& valeur, std::string& texte);

// Whether `ligne` (without its LF) is the first line of a sheet results
// file's header.
bool Debut_Entete_Resultats_Feuille(const std::string& ligne);

// --- The results file of one sheet -------------------------------------------------
//
// Each sheet that records keeps its own file, its own count of records and,
// for the day's file, its own change of day: a sheet shown, then no longer
// shown, goes on in its own file, numbered 1, 2, 3... under each header.

struct DateFichierFeuille {
    int jour = 0;  // 0: no day's file yet
    int mois = 0;
    int annee = 0;
};
inline bool operator==(const DateFichierFeuille& a, const DateFichierFeuille& b) {
    return a.jour == b.jour && a.mois == b.mois && a.annee == b.annee;
}

// What the recording keeps of a sheet's results file besides its handle
// (the sheet record's fichier_resultats).
struct FichierResultatsFeuille {
    // The day's file beside the daily result file, given to a sheet shown
    // while recording, changed at its first record of each day and closed at
    // the recording's stop; false: the file the operator chose from the menu.
    bool du_jour = false;
    std::string chemin;        // the file open, or last tried
    DateFichierFeuille date;   // the day of the day's file
    bool cree = false;         // made by this run: removed at the change of day when left empty
    bool arrete = false;       // the operator stopped the sheet's day's file during this recording
    bool fin_de_ligne_due = false;  // the chosen file's last line lacks its end: the next record begins with one
    uint32_t compteur = 0;     // records written under the file's last header
    SuiviEcriture suivi;       // records that could not be written
};

// File operations of the window.
struct OperationsResultatsFeuille {
    // Opens for appending, creating a missing file (`cree` says so); null on
    // failure.
    std::function<void*(const std::string& chemin, bool& cree)> ouvre;
    // Appends the pieces, whole or not at all: false when one failed, the
    // file then being cut back to where it ended, and `code` what the system
    // said of the failure.
    std::function<bool(void* fichier, const std::vector<std::string>& morceaux, unsigned long& code)> ajoute;
    // What the system said when the last opening of `chemin` failed (0: not
    // known).
    std::function<unsigned long(const std::string& chemin)> erreur_ouverture;
    std::function<void(void* fichier)> ferme;
    // Removes the file when it is empty.
    std::function<void(const std::string& chemin)> retire_si_vide;
};

// The sheet's day's file of `date` at `chemin`.  The file open is kept when it
// is that one; otherwise it is closed (and removed when this run made it and
// wrote nothing into it: a file that was there before keeps what it holds)
// and `chemin` is opened for appending, its count at 0 so that its first
// record brings the header.  A file that cannot be opened leaves `fichier`
// null; it is tried again at the next record.  At the change of day a loss
// under way is the old day's file's: it is closed with that file's last
// record lost, and returned to be told before anything of the new file; the
// new file's losses are its own, told from their first.
AnnonceEcriture Prend_Fichier_Jour(FichierResultatsFeuille& e, void*& fichier,
                                   const DateFichierFeuille& date, const std::string& chemin,
                                   const OperationsResultatsFeuille& ops);

// The sheet's file closed; nothing is removed.
void Ferme_Fichier_Feuille(FichierResultatsFeuille& e, void*& fichier,
                           const OperationsResultatsFeuille& ops);

// One record of the sheet, due at `date` `heure`: the sheet's count goes up
// and its line (`ligne` given that count) is appended, after the header when
// it is the first under the file's header or records were lost (and after a
// line end when the file's last line lacks one), as one piece.  A record that cannot be written is lost: the count follows
// Numerotation_Apres_Perte.  Returns what has to be told of the losses.  A
// day's file missing is a loss (its opening failed); a chosen file closed
// (by the end of a replay) takes no line and loses nothing.
AnnonceEcriture Ecrit_Enregistrement_Feuille(FichierResultatsFeuille& e, void* fichier,
                                             const std::function<std::string()>& entete,
                                             const std::function<std::string(uint32_t)>& ligne,
                                             const std::string& date, const std::string& heure,
                                             const OperationsResultatsFeuille& ops);

// Path of a sheet's day's results file beside the daily result file: the
// folder of `chemin_nom_fichier` (that path without the `nom_fichier` at its
// end), `nom_fichier_seul` without its extension, "_DD_MM_YYYY_", the
// sheet's name, ".TXT".  From `rang` 2 on, the sheet's name is followed by
// "_" and the rank: the file of a second sheet of the same name.  The one
// place where the name is made.
std::string Chemin_Fichier_Jour_Feuille(const std::string& chemin_nom_fichier,
                                        const std::string& nom_fichier,
                                        const std::string& nom_fichier_seul, int jour, int mois,
                                        int annee, const std::string& nom_feuille, int rang = 1);

// What decides a sheet's day's file.
struct DemandeCheminJour {
    // The day's path of rank `rang` (Chemin_Fichier_Jour_Feuille).
    std::function<std::string(int rang)> chemin;
    // The path the sheet holds ("" for none).
    std::string actuel;
    // The program's own files (the daily result file, the bridge sites',
    // the tide result file): never a sheet's, whoever opens first.
    std::vector<FichierPris> programme;
    // The files the other recording sheets hold.
    std::vector<FichierPris> feuilles;
    // The open sheets of the same name that come before this one in the
    // order of their sheet files (as the messages name them).
    std::vector<std::string> devant;
    // Whether two paths name one file, as the system compares names; null:
    // as the texts stand.
    std::function<bool(const std::string&, const std::string&)> meme;
};

struct CheminJourChoisi {
    std::string chemin;  // "" when no rank is free
    int rang = 0;
    std::string propre;  // the sheet's own name's path (rank 1)
    std::string qui;     // who has it when the sheet has another
};

// Which of the day's paths a sheet takes.  The program's files are never
// taken.  Among the sheets of one name the ranks go by the order of their
// sheet files: the first has the first path left, the second the next, so
// that each finds its own file again whatever order they start recording in
// (and after a restart).  A sheet keeps the path it holds for the day while
// no other sheet holds it, and takes the first path no other sheet holds
// when its own is held.  Two writers thus never share a file.
CheminJourChoisi Choix_Chemin_Jour(const DemandeCheminJour& demande);

// A save threshold as the sheet file keeps it: 10 significant digits, more
// when they do not read back equal.
std::string Texte_Nombre_Seuil(double v);
