// The state file "korvin.log" (settings, rack words, activations and zero
// references kept across a restart) and the error log "erreur.log", both in
// the application directory.
#pragma once
#include <windows.h>

#include "core/param.h"
#include "platform/instrio32_records.h"

// Writes the state file whole.  It is built in "korvin.log.tmp" and put in
// place of the old file in one step, so a stop during the write leaves the
// previous state file intact.  Returns 0 (told, nothing changed) when it
// cannot be written, 1 otherwise (written, or held until the restore).
int Sauve_Fichier_Log(ParamBlock* p, HWND appelant, InstallConfig* config, RackRecord* racks[],
                      NetworkRecord* reseaux[], const char* repertoire);

// From the program's start until the restore sequence has read the state
// file, the memory holds start values (zero references at 0, the names and
// periods of PARAM.INI), not the state: a save then would write them over the
// very file the restore is about to read.  The controller marks that time;
// a save asked during it (returning 1) is made when it ends, from the
// restored memory, unless the end comes without a restore (the controller
// gone).
void Debut_Attente_Restauration();
void Fin_Attente_Restauration(bool sauve_si_demandee = true);

// True when the directory holds a state file the restore can open.
bool Fichier_Etat_Present(const char* repertoire);

// Reads the state file at the restore sequence.  Returns 0 when there is no
// state file (today's default names set), 1 otherwise; then the racks in
// service are set and the cycle is to be planned again (Plan_A_Refaire, which
// the controller hears), before the sensors' change is published.  The window
// argument is not used.  The controller shows its please-wait banner before:
// the reading may take a while.
int Lecture_Fichier_Log(ParamBlock* p, HWND controleur, void* instrio, InstallConfig* config,
                        RackRecord* racks[], NetworkRecord* reseaux[], const char* repertoire);

// Appends "date TAB time TAB text:code" to "erreur.log" (core/journal_erreurs.h).
// 0 when the line could not be written now (it is kept and written once the
// log can be written again), 1 after writing.  `alarme`: a line of the alarm
// journal, kept before the others.
int Ecrit_Erreur_Log(ParamBlock* p, HWND fenetre, const char* repertoire, const char* texte, int code,
                     bool alarme = false);
