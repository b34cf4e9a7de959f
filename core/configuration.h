// Configuration sources read by the controller at start-up: the registry
// value that gives the application directory, "PARAM.INI", "CIRCULANT.INI",
// "TRAITEMENT.INI", "WPS_LISTE.INI" and the controller's keys of
// "REGLAGE_RAIL.INI".
#pragma once
#include <windows.h>
#include "core/param.h"

#include <string>

// Registry key whose first value names the application directory.
constexpr const char* CLE_REPERTOIRE = "SOFTWARE\\Korvin\\Tarvane\\R&D";
constexpr const char* REPERTOIRE_DEFAUT = "C:\\Program Files\\Korvin";
// The longest path composed from the directory is directory + "\Traitement\Maree"
// in an 80-byte field.
constexpr int LONGUEUR_MAX_REPERTOIRE = 62;

// 1 when directory\name is a file that opens for reading, else 0.  The files
// the start-up tests this way are only read there: one made read-only (an
// installer protecting it), or held by another program that lets others
// read it, is there; one held with no sharing at all is not.
int Fichier_Existe(const char* repertoire, const char* nom);

// 1 when directory\name is a file, whoever holds it open, else 0.  For the
// files another program may be reading or installing at that moment (the
// rail site's, which the line's batch file rewrites).
int Fichier_Present(const char* repertoire, const char* nom);

// Fichier_Existe for a file whose presence makes a window of the start-up (a
// site's file): a file there under that name that cannot be read (a folder,
// a device, held with no sharing) is told in a warning naming it and why,
// instead of the window vanishing without a word.  Absent, it is not.
int Fichier_Installation(const char* repertoire, const char* nom);

// Reads the application directory into Repertoire_Application.  Returns 1 on
// success; on failure shows the message of the case and returns 0 (the caller
// then takes the fatal quit).
// `cle` names the key under HKEY_LOCAL_MACHINE (another key only in tests).
int Lecture_Repertoire_Registre(HWND controleur, const char* cle = CLE_REPERTOIRE);

// The application directory the registry names, read only (nothing written,
// nothing told): the directory Lecture_Repertoire_Registre will read, or ""
// when it will find none.  For the single-instance guard, taken before the
// controller exists.
std::string Repertoire_Du_Registre(const char* cle = CLE_REPERTOIRE);

// Reads "PARAM.INI" and, when CircuitCirculant is 1, "CIRCULANT.INI".
// PARAM.INI needs read access only (a read-only file, or one another program
// holds with read sharing, is read).  Returns 0 when it was not read:
// missing, the message is shown and the quit asked of the controller (its
// question kept by decision); there but unreadable (a folder, held with no
// sharing), it is told with the reading's other findings and nothing is
// asked.  With `attendre_si_tenu`, one another program holds with no sharing
// is not taken for unreadable: Param_Ini_Tenu() then says so, and the caller
// reads it again later.  Either way the fields keep their start values, the
// constant names of the site files included.  A CIRCULANT.INI that cannot be
// read (missing, a folder, held elsewhere) is told with the reading's other
// findings and leaves no pressure band, so no automatic circulation.
int Lecture_Param_Ini(ParamBlock* p, HWND controleur, const char* repertoire, bool attendre_si_tenu = false);

// How long the start-up tries a PARAM.INI another program holds with no
// sharing (a backup, a virus scan) at each tick of its clock; beyond, it
// tries it every INTERVALLE_PARAM_TENU_MS for as long as it stays held, and
// starts as if it had read it at once when it is let go: a station never
// runs for good on values its settings file does not hold.
constexpr DWORD ATTENTE_PARAM_TENU_MS = 5 * 60 * 1000;
constexpr DWORD INTERVALLE_PARAM_TENU_MS = 60 * 1000;
// The last Lecture_Param_Ini, asked to wait, found the file held: it was not
// read.  Signale_Lecture_Configuration tells the wait once, however many
// readings find it held.
bool Param_Ini_Tenu();
// The file still held at the end of the first wait: tried less often from
// then on, which is told once (until a reading ends the wait).
void Signale_Attente_Param_Longue();

// Whether RedemarrageAuto holds a value a file gave (PARAM.INI at the
// creation, korvin.log at the restore) rather than its start value: only
// such a value may set the Windows automatic logon.  Lecture_Param_Ini
// decides it anew; the state file's reader notes a value it restored.
bool Redemarrage_Auto_Lu();
void Note_Redemarrage_Auto_Lu();

// The values of "PARAM.INI" and "CIRCULANT.INI" that the last reading found
// unreadable, too long for their field or outside their bounds (default
// taken), in one warning naming the file and the keys, then the faults of
// "TRAITEMENT.INI"; the reading itself comes before the language tables are
// loaded.  Nothing when all was well.
void Signale_Lecture_Configuration(HWND controleur);

// Reads "TRAITEMENT.INI" when present (and moves the tide files into
// traitement\maree the first time).  Its faults are told with those of
// "PARAM.INI" (Signale_Lecture_Configuration): a file there but unreadable,
// values refused (counts beyond the record's tables, AUTO other than 0 or 1,
// a position off the earth, a sheet name longer than its field), the keys
// the start-up needs that it lacks (NB_MODELES, AUTO, and with AUTO 1
// NB_FEUILLE and each FEUILLE_n).
void Lecture_Traitement_Ini(ParamBlock* p, const char* repertoire);
// Whether that reading refused the site's position (a latitude "nan", an
// altitude "-inf"...): no tide is then computed, nor any cache file written,
// for a place that is not the site's (0 degrees, 0 m): the tide term is off,
// and the start-up warning says so.
bool Position_Maree_Refusee();
// A tide can be computed: TRAITEMENT.INI is there, it gives a model beyond
// the first ("no method") and the site's position was not refused.
bool Maree_Disponible();

// "WPS_LISTE.INI" and Nombres_Rails of "REGLAGE_RAIL.INI"; values refused
// are told at once (the start-up command runs with the language known).
void Lecture_Wps_Liste(ParamBlock* p, const char* repertoire);
// The keys of "REGLAGE_RAIL.INI" [PARAMETRES] that give the laser line's
// data bits, parity and stop bits for the model Type_Laser (each name ends
// with a blank, as the files have them).
struct ClesTrameDisto {
    const char* donnees;
    const char* parite;
    const char* arret;
};
ClesTrameDisto Cles_Trame_Disto(int type_laser);
// Serial settings of the laser meter from "REGLAGE_RAIL.INI", by Type_Laser;
// a framing no serial line has is refused (0) and told.
void Lecture_Reglage_Rail_Serie(ParamBlock* p, const char* repertoire);
