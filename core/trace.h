// Traced writes: every text file of the program is written through
// Ecriture_Fichier_Trace and every write to a serial port through
// Ecriture_Com_Trace, so that the logs "WriteFileTVN.log" and
// "WriteComTVN.log" in the "logs" folder of the application directory tell
// which source line wrote what.  Callers pass __FILE__ and __LINE__.
#pragma once
#include <windows.h>

#include "core/texte.h"

BOOL Ecriture_Fichier_Trace(HANDLE fichier, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                            LPOVERLAPPED recouvrement, const char* source, int ligne);

BOOL Ecriture_Com_Trace(HANDLE port, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                        LPOVERLAPPED recouvrement, const char* source, int ligne);

// Date "DD/MM/YYYY" (11 characters at least) and time "HH:MM:SS" (9 at least).
void Formate_Date_Heure(SYSTEMTIME instant, char* date, char* heure);

// Error box of the surface solver: "ligne  <n>   dans le fichier <fichier> -
// la variable  <variable>" and the value (genre 0: ten significant digits,
// 1: integer part, -1: none), caption fichier, error icon, OK button.
void Message_Erreur_Ligne(HWND proprietaire, const char* fichier, int ligne, const char* variable,
                          int genre, float valeur);

// Folder of the trace logs: the "logs" folder of the application directory.
// Exposed so that tests can look at the logs.
std::string Repertoire_Traces();
