// Traced writes: every text file of the program is written through
// Ecriture_Fichier_Trace and every write to a serial port through
// Ecriture_Com_Trace, so that the logs "WriteFileTVN.log" and
// "WriteComTVN.log" in the "logs" folder of the application directory tell
// which source line wrote what.  Callers pass __FILE__ and __LINE__; the
// log names the file by its path in the source tree, not on the build machine.
//
// Each log is rotated by size: when a line would take it past the limit, the
// file becomes "WriteFileTVN.1.log" ("WriteComTVN.1.log"), replacing the
// previous one, and a new file is begun, so each log keeps at most twice the
// limit on disk.  The logs folder is created when missing.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "core/texte.h"

BOOL Ecriture_Fichier_Trace(HANDLE fichier, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                            LPOVERLAPPED recouvrement, const char* source, int ligne);

// Stand-in for a full disk, for the tests: from the call on, the writes
// through Ecriture_Fichier_Trace put at most `octets_libres` more bytes on
// disk; the write that reaches the limit puts what still fits and fails with
// ERROR_DISK_FULL, as a full disk does, and the later ones fail whole.  With
// `ecriture_courte`, the write that reaches the limit is the system's short
// write instead (seen under Wine on a disk that fills): it puts what still
// fits and succeeds with that count, and only the next write gets
// ERROR_DISK_FULL.  A negative value gives the space back.
void Simule_Disque_Plein(long long octets_libres, bool ecriture_courte = false);
// Stand-in for a write the system refuses for another cause (a file made
// read-only, a lock), for the tests: while `code` is not 0 every write
// through Ecriture_Fichier_Trace fails whole with that code.  0 ends it.
void Simule_Refus_Ecriture(unsigned long code);

BOOL Ecriture_Com_Trace(HANDLE port, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                        LPOVERLAPPED recouvrement, const char* source, int ligne);

// Date "DD/MM/YYYY" (11 characters at least) and time "HH:MM:SS" (9 at least).
void Formate_Date_Heure(SYSTEMTIME instant, char* date, char* heure);

// Error report of the surface solver: "ligne  <n>   dans le fichier <fichier> -
// la variable  <variable>" and the value (genre 0: ten significant digits,
// 1: integer part, -1: none), caption fichier, error icon; told without
// waiting (core/avis.h), as a fault that repeats (core/fautes_repetees.h):
// the same report line, whatever its value, is told when it starts and, with
// its count, when it has stopped.
void Message_Erreur_Ligne(HWND proprietaire, const char* fichier, int ligne, const char* variable,
                          int genre, float valeur);

// Folder of the trace logs: the "logs" folder of the application directory.
// Exposed so that tests can look at the logs.
std::string Repertoire_Traces();

// Limit of each trace log before rotation, in kilobytes: the PARAM.INI key
// "Taille_Max_Traces_Ko".  A value outside 64..1048576 (or none) keeps the
// default, which holds more than a day of an installation like the demo's
// (about 57 MB a day): right after a rotation the previous file alone is
// what is kept.
constexpr int32_t TAILLE_TRACES_KO_DEFAUT = 102400;
constexpr int32_t TAILLE_TRACES_KO_MIN = 64;
constexpr int32_t TAILLE_TRACES_KO_MAX = 1048576;
void Regle_Taille_Max_Traces(int32_t kilo_octets);
// The limit in force, in bytes.
uint64_t Taille_Max_Traces();

// `source` relative to the source tree `racine` when it lies in it (either
// slash), else unchanged.
std::string Chemin_Source_Relatif(const char* source, const char* racine);
