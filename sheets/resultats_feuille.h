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
#include <string>

#include "sheets/feuilles.h"

// Header of the sheet's results file; `date` "DD/MM/YYYY", `heure` "HH:MM:SS"
// are the start of the saving.  Sensor names come from `capteurs`; a sensor
// the installation no longer has gives the name the sheet filed.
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

// Whether the previous day's sheet file may be removed at the rotation: only
// a file this run created and left empty.  A file that already existed (a
// restart on the same day) keeps its records whatever this run wrote.
inline bool Supprime_Fichier_Precedent(bool cree_par_ce_lancement, long long taille) {
    return cree_par_ce_lancement && taille == 0;
}

// Text of the save threshold as the sheet file keeps it: the parsed number
// in 10 significant digits (0. for a text that is not a number).
std::string Texte_Seuil_Sauvegarde(const char* saisi, double* valeur = nullptr);

// One save of the recording for the sheets: whether the header and a record
// line are written.  In threshold mode (type 0) only a save whose test found
// a point beyond its band counts; the counter starts again at 0 with every
// new file, so the first counted record brings the header.
struct EtapeSauvegarde {
    bool entete = false;
    bool ligne = false;
};
EtapeSauvegarde Etape_Sauvegarde(int type_sauvegarde, bool seuil_depasse, int& compteur);

// Path of a sheet's day's results file beside the daily result file: the
// folder of `chemin_nom_fichier` (that path without the `nom_fichier` at its
// end), `nom_fichier_seul` without its extension, "_DD_MM_YYYY_", the
// sheet's name, ".TXT".
std::string Chemin_Fichier_Jour_Feuille(const std::string& chemin_nom_fichier,
                                        const std::string& nom_fichier,
                                        const std::string& nom_fichier_seul, int jour, int mois,
                                        int annee, const std::string& nom_feuille);

// A threshold shown in the save-type dialog: 10 significant digits.
std::string Texte_Nombre_Seuil(double v);
