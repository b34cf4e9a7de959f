// Digital output card (relay outputs of the processing sheets and the bridge
// sites).  Its driver library "PCITORNT.DLL" is loaded at run time from the
// application directory.  A missing library or a driver error while the card
// is made ready ends the program after a message; a failing relay output
// leaves the program running and is told as a warning (erreur.log and the
// notice window) when it starts failing, and with its count when it has
// stopped (core/fautes_repetees.h).
#pragma once
#include <windows.h>

#include <functional>

// Loads the driver and finds its entry points; returns 0.  Without the driver
// it shows two messages and ends the process with exit code 1.
int Charge_PCITOR();

// Resets the card and sets its ports 0, 1 and 2 as outputs; returns 1.  A
// driver error ends the process through Erreur_Digimetrie.
int Init_Carte_PCITOR(int carte);

// The card as a processing sheet's relay makes it ready: the driver loaded,
// the card reset with its ports as outputs and channel 0 of card 0 off, like
// Charge_PCITOR and Init_Carte_PCITOR but without ending the program: a
// missing driver or a driver error is told once per run (the first time only)
// and false is returned, the sheet then leaves its relay alone.  True when
// the card is ready (again at later calls, without touching it).
bool Prepare_Carte_Relais();
// Forgets what Prepare_Carte_Relais found (for the tests).
void Oublie_Carte_Relais();
// Sets one output channel (state 1 on, 0 off).  Returns the driver's code;
// a code other than 0 is also told, as a fault of that channel that repeats.
short Sortie_Voie_PCITOR(int inutilise, short carte, short voie, short etat);

// 1 when code is 0; otherwise shows the driver's error text with the function
// name and ends the process with exit code -code.
int Erreur_Digimetrie(int code, const char* fonction, int inutilise);

// Text of a driver error code ("erreur ?" for a code the driver does not have).
const char* Texte_Erreur_Digimetrie(int code);

// The process ends through this function, ExitProcess unless a test replaced
// it.  A replacement must not return (a test throws); if it does, ExitProcess
// runs all the same.  An empty function restores ExitProcess.
using FinProcessus = std::function<void(int code)>;
void Installe_Fin_Processus(FinProcessus fin);
