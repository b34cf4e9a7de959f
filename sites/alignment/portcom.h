// Serial line of the laser distance meter: open with its line settings and
// time-outs, overlapped reads and writes, one watch thread per open line, the
// exchanges with the meter run by a thread of the line (echange_disto.h),
// close.  Every write is traced in "WriteComTVN.log".
//
// The windows never talk to the meter themselves: they ask for an exchange
// and take its result when the line tells them, so the window thread never
// waits for the meter.  The line's exchange thread is then the only one that
// reads and writes; the direct calls below are for a caller that has asked
// for no exchange.
#pragma once
#include <windows.h>

#include "sites/alignment/disto.h"
#include "sites/alignment/echange_disto.h"

// How long a close waits for each of the line's threads to end.  They are
// woken by an event of their own, so they end within milliseconds (a write
// under way within its 500 ms time-out); past this bound the close gives up
// and leaves the context to the thread rather than free memory it may still
// use.
constexpr DWORD DELAI_FIN_SURVEILLANCE_MS = 2000;

// One open line.  Callers only pass it on (to the meter's commands too,
// through the LiaisonDisto it is).
struct PortComContext final : LiaisonDisto {
    HANDLE Handle_Port = INVALID_HANDLE_VALUE;
    BYTE Numero_Port = 0;
    volatile LONG Connecte = 0;  // the watch thread runs while it is 1
    BYTE Bits_Donnees = 0;
    BYTE Parite = 0;     // 0 none, 1 odd, 2 even, 3 mark, 4 space
    BYTE Bits_Stop = 0;  // 0 one, 1 one and a half, 2 two
    DWORD Vitesse = 0;
    HANDLE Thread_Surveillance = nullptr;         // owned by the close
    volatile LONG Id_Thread_Surveillance = 0;     // 0 once the thread has ended
    HANDLE Arret_Surveillance = nullptr;          // set by the close to wake the threads
    OVERLAPPED Ecriture_Overlapped = {};
    OVERLAPPED Lecture_Overlapped = {};
    // The exchanges with the meter and the thread that runs them.
    EchangesDisto Echanges;
    HANDLE Thread_Echanges = nullptr;        // owned by the close
    volatile LONG Id_Thread_Echanges = 0;    // 0 once the thread has ended
    HANDLE Demande_Echange = nullptr;        // set when an exchange is asked
    HWND Fenetre_Echanges = nullptr;         // told at the end of each exchange
    UINT Message_Echanges = 0;

    // A write once the close has begun sends nothing: an exchange cut short
    // must not go on talking to the meter.
    int Ecrit(const char* octets, int nombre) override;
    int Lit(char* tampon, unsigned max) override;
    // The meter's waits; they end at once when the close begins.
    void Attente(int ms) override;
};

// Opens the meter's line on COM1..COM4; null after the box "RS 232 Echec "
// (caption "Liaison Leica") when the port is outside 1..4 or the line cannot
// be opened.  The first argument is ignored.
PortComContext* Ouvre_Liaison_Leica(int ignore, int port, int vitesse, int bits_donnees,
                                    int parite, int bits_stop);
PortComContext* Ouvre_Liaison_Leica(int port, int vitesse, int bits_donnees, int parite,
                                    int bits_stop);
// Closes the line and frees the context; 1.
int Ferme_Liaison_Leica(PortComContext* contexte);

PortComContext* Cree_Port_Com(int port, int vitesse, int bits_donnees, int parite,
                              int bits_stop);
int Ouvre_Port_Com(PortComContext* contexte);
int Configure_Port_Com(PortComContext* contexte);
int Ferme_Port_Com(PortComContext* contexte);
int Detruit_Port_Com(PortComContext* contexte);

// Copies min(max, bytes waiting) bytes into tampon and returns their count;
// 0 at once, tampon untouched, when nothing is waiting.
int Lecture_Port_Com(PortComContext* contexte, char* tampon, unsigned max);
// Writes count bytes through the traced serial write; 1 when the write
// completed, 0 when it failed at once or its completion reported an error.
int Ecriture_Port_Com(PortComContext* contexte, const char* octets, int nombre);

DWORD WINAPI Surveillance_Port_Com(LPVOID contexte);

// --- Exchanges with the meter -------------------------------------------------------
// `message` is posted to `fenetre` (wParam and lParam 0) each time an exchange
// ends; the window then takes the results.  Set once, before the first
// exchange is asked.
void Destinataire_Echanges(PortComContext* contexte, HWND fenetre, UINT message);
// Asks for an exchange and returns at once; false when it is refused (the
// line closed, or one of this kind pending: EchangesDisto::Demande).
bool Demande_Echange(PortComContext* contexte, GenreEchange genre);
// The oldest result not yet taken, once.
bool Resultat_Echange(PortComContext* contexte, ResultatEchange* resultat);
// An exchange of this kind is asked and its result not yet taken.
bool Echange_En_Cours(PortComContext* contexte, GenreEchange genre);

DWORD WINAPI Echanges_Port_Com(LPVOID contexte);
