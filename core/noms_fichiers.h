// Names read from files and the paths composed from them, dated file names
// and bounded text copies, shared by the configuration reader, the state
// file, the site files and the file choosers.  No Win32 here.
#pragma once
#include <cstddef>
#include <string>

#include "core/chemins.h"
#include "core/faute_lecture.h"

// Why a name read from a file (a configuration key, the state file, a site
// file) cannot name a file of the application directory.
enum class RefusNom {
    Aucun,
    // Leaves the application directory: a drive ("D:", or any ':'), a
    // leading separator ("\\x", "/x", a network path), a component made of
    // dots and blanks alone ("..", which Windows takes for the folder above).
    Hors_Repertoire,
    // A component that Windows opens as a device whatever the folder: CON,
    // PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without extension.
    Peripherique,
    // A character no file name may hold (< > " | ? * or a control
    // character), or an empty component ("a\\b", a final separator).
    Caractere,
    // The path composed from it does not fit TAILLE_CHEMIN.
    Trop_Long,
    // The day's path composed from it fits, but not the files named after
    // it (Chemin_Jour_Et_Derives).
    Derives_Trop_Longs,
};

// A name read from a file is relative to the application directory: it may
// name a file of a sub-folder ("feuilles\\pont.fe", either separator), never
// one outside it.  An empty text is no name and no fault (an absent key).
RefusNom Refus_Nom(const std::string& texte);

// The path of a name in a folder, `repertoire` + "\\" + `nom` (no second
// separator when the folder ends with one, the name alone when there is no
// folder); empty when it would not fit TAILLE_CHEMIN.
std::string Chemin_Dans(const std::string& repertoire, const std::string& nom);

// The files named after the day's file add a word to its name before
// ".TXT": a processing sheet's "_<sheet>" (and "_2" to "_NN" after a name
// taken), a bridge site's "_VARDELLE" or "_MORTAN", the tide-corrected
// file's "_TM_DI".  A name of the day's file leaves room for all of them, a
// sheet's name of up to LONGUEUR_NOM_FEUILLE_RESERVEE characters included.
constexpr std::size_t LONGUEUR_NOM_FEUILLE_RESERVEE = 40;
constexpr std::size_t RESERVE_FICHIERS_DERIVES = 1 + LONGUEUR_NOM_FEUILLE_RESERVEE + 3;

// The path of the dated name `nom` ("<stem>_DD_MM_YYYY.TXT") in `dossier`,
// as Chemin_Dans makes it, when it leaves room for the files named after it;
// else empty, `pourquoi` (when given) saying whether the day's path itself
// is too long (Trop_Long) or only the files after it (Derives_Trop_Longs).
std::string Chemin_Jour_Et_Derives(const std::string& dossier, const std::string& nom,
                                   RefusNom* pourquoi = nullptr);

// A folder given by the installation (`repertoire_sauvegarde_defaut`) as the
// program takes it: an absolute folder (a drive, a network path, a leading
// separator) as it stands; a relative one, or none, in the application
// directory `repertoire_appli`, never in the process's current folder (which
// the file choosers move).  Empty when the path would not fit TAILLE_CHEMIN.
std::string Dossier_Absolu(const std::string& dossier, const std::string& repertoire_appli);

// The fault that tells a refused name in the operator's language: the file
// and key it was read from, the value as read and why it is refused (a fault
// that is not present for RefusNom::Aucun).
FauteLecture Faute_Nom(const std::string& fichier, const std::string& cle, const std::string& valeur,
                       RefusNom refus);

// True when `texte` is one name as it stands: no separator, no drive, not
// made of dots and blanks alone, no control character.  For the readers
// whose names are parts of a composed name (the tide model's extension).
bool Est_Nom_Seul(const std::string& texte);

// Copies src into dst of capacity cap (terminator included), truncating.
// Returns false when src did not fit.
bool Copie_Bornee(char* dst, std::size_t cap, const char* src);
// Appends src to the text already in dst, truncating.  False when it did not fit.
bool Ajout_Borne(char* dst, std::size_t cap, const char* src);

// Refus_Nom for a base that names the day's files rather than a file of its
// own (the customer text, NomFichier_Seul): a device's name is judged on the
// files opened, Nom_Date of it ("AUX" opens "AUX_15_12_2026.TXT", a legal
// name), everything else on the base as well.
RefusNom Refus_Nom_Jour(const std::string& base, int jour, int mois, int annee);

// A daily file name: the base less its last four characters (an extension,
// or whatever stands there), then "_DD_MM_YYYY.TXT".  A base of fewer than four
// characters gives an empty stem.
std::string Nom_Date(const std::string& base, int jour, int mois, int annee);

// Replaces the date part of a stored daily path by the given day: the name
// after the last backslash is taken as "<stem>_DD_MM_YYYY.TXT" and re-dated.
// A path that does not end in such a name is returned unchanged.
std::string Redate_Chemin(const std::string& chemin, int jour, int mois, int annee);
