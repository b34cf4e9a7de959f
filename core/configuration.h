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

// 1 when directory\name exists and opens for reading and writing with no
// sharing (a read-only or locked file counts as absent), else 0.
int Fichier_Existe(const char* repertoire, const char* nom);

// 1 when directory\name is a file, whoever holds it open, else 0.  For the
// files another program may be reading or installing at that moment (the
// rail site's, which the line's batch file rewrites).
int Fichier_Present(const char* repertoire, const char* nom);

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
// Returns 0 when PARAM.INI could not be opened (message shown and the quit
// asked of the controller, its question kept by decision).  A CIRCULANT.INI
// that cannot be read (missing, a folder, held elsewhere) is told with the
// reading's other findings and leaves no pressure band, so no automatic
// circulation.
int Lecture_Param_Ini(ParamBlock* p, HWND controleur, const char* repertoire);

// The values of "PARAM.INI" and "CIRCULANT.INI" that the last reading found
// unreadable, too long for their field or outside the settings dialog's
// bounds (default taken), in one warning naming the file and the keys; the
// reading itself comes before the language tables are loaded.  Nothing when
// all was well.
void Signale_Lecture_Configuration(HWND controleur);

// Reads "TRAITEMENT.INI" when present (and moves the tide files into
// traitement\maree the first time).
void Lecture_Traitement_Ini(ParamBlock* p, const char* repertoire);

// "WPS_LISTE.INI" and Nombres_Rails of "REGLAGE_RAIL.INI".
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
// Serial settings of the laser meter from "REGLAGE_RAIL.INI", by Type_Laser.
void Lecture_Reglage_Rail_Serie(ParamBlock* p, const char* repertoire);
