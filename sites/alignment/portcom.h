// Serial line of the laser distance meter: open with its line settings and
// time-outs, overlapped reads and writes from the GUI thread, one watch thread
// per open line, close.  Every write is traced in "WriteComTVN.log".
#pragma once
#include <windows.h>

#include "sites/alignment/disto.h"

// How long a close waits for the watch thread to end.  The thread is woken by
// an event of its own, so it ends within milliseconds; past this bound the
// close gives up and leaves the context to the thread rather than free memory
// it may still use.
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
    HANDLE Arret_Surveillance = nullptr;          // set by the close to wake the thread
    OVERLAPPED Ecriture_Overlapped = {};
    OVERLAPPED Lecture_Overlapped = {};

    int Ecrit(const char* octets, int nombre) override;
    int Lit(char* tampon, unsigned max) override;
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
