// The program's side of the alarm list: the shared list, the table of sources
// the parts of the program register, and the evaluation over the records
// (list, per-rack stroke flags, rack lights, each part's own action,
// "erreur.log" lines, alarm window).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "alarms/alarmes.h"

// Slots 1..39: the code of each active alarm, 0 otherwise; slot 0 is the
// alarm window's total.  Cleared by the controller at start-up.
extern int32_t ListeAlarmes[NB_SLOTS_ALARMES];
// The list as it stood at the last evaluation (slot 0: the window's total).
extern int32_t ListeAlarmes_Affichee[NB_SLOTS_ALARMES];

// What a part of the program brings to the list: its sources and, when some
// of their flags are found at the evaluation, `constate`, run at each
// evaluation before any flag is read, and `agit`, run once the list is set
// and before the log lines are written (the drain/fill pumps).
struct PartieAlarmes {
    std::vector<SourceAlarme> sources;
    void (*constate)() = nullptr;
    void (*agit)() = nullptr;
};

// A part registers itself once, from its own file, before the program runs:
//   const InscriptionAlarmes Alarmes_X{{Sources_X(), Constate_X, Agit_X}};
// so that its sources are in the table whether or not its window is open.
void Inscrit_Alarmes(PartieAlarmes partie);
struct InscriptionAlarmes {
    explicit InscriptionAlarmes(PartieAlarmes partie) { Inscrit_Alarmes(std::move(partie)); }
};

// Every source of the program, in slot order.
const TableAlarmes& Table_Alarmes();

// The evaluation (command CV_EVALUE_ALARMES of the synoptic): synchronous;
// when it returns, ListeAlarmes and ParamBlock.Nombre_Alarmes are up to date.
void Evalue_Alarmes();

// True when a flag another part raises (bridge sites, database, save error,
// rack states, active racks) changed since the last evaluation: the
// controller then evaluates at once instead of waiting for its period.  Each
// change is reported once.
bool Drapeaux_Alarmes_Changes();
