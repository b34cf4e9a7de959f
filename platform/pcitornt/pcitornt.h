// The digital output card's driver library "PCITORNT.DLL" as the program
// calls it.  The library is loaded at run time and its entry points are found
// by these exact names.
#pragma once
#include <windows.h>

// Error code in the low byte of the result.
using PCITOR_Fn_Reset_carte = int(WINAPI*)(int, int, int, short carte);
// port 0..2, direction mask (255: all outputs), 0, 550, card.
using PCITOR_Fn_Dinit = short(WINAPI*)(int port, int masque, int, int, short carte);
// channel, state (1 on, 0 off), 0, card.
using PCITOR_Fn_DO_Channel = short(WINAPI*)(short voie, short etat, int, short carte);
using PCITOR_Fn_WriteRegister = int(WINAPI*)(int registre, int valeur);
using PCITOR_Fn_Dout = short(WINAPI*)(int port, int valeur, int, int, short carte);

constexpr const char* PCITOR_NOM_RESET_CARTE = "_Reset_carte@16";
constexpr const char* PCITOR_NOM_DINIT = "_Dinit@20";
constexpr const char* PCITOR_NOM_DO_CHANNEL = "_PCITOR_DO_Channel@16";
constexpr const char* PCITOR_NOM_WRITE_REGISTER = "_WriteRegister@8";
constexpr const char* PCITOR_NOM_DOUT = "_Dout@20";

// Only in the stand-in library: the state (0 or 1) of one output channel, -1
// for a card or channel that does not exist.
using PCITOR_Fn_Lit_Etat_Voie = int(WINAPI*)(short carte, short voie);
constexpr const char* PCITOR_NOM_LIT_ETAT_VOIE = "Lit_Etat_Voie";
// The stand-in's relay states, beside the library.
constexpr const char* PCITOR_FICHIER_ETAT = "PCITORNT_ETAT.TXT";
