// The alarm list of the whole installation: a table of sources, each a code
// with its fixed slot of the list, the slot of its text and the flag it reads,
// and the evaluation that turns the flags into the list, the start/end lines
// of the error log and the count.  The installation's own sources (racks,
// level classes of the input/output table, saves, database, active racks) and
// their scan are here; the other parts bring theirs (each bridge site its
// profile's, the hydraulics its drain/fill systems').  A new alarm code is one
// source and its texts in the language tables.
//
// Win32-free: the program's side (alarms/alarmes_appli.*) gathers the records,
// keeps the table and applies the result.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/attente_journal.h"
#include "core/param.h"

constexpr int NB_SLOTS_ALARMES = 40;  // slot 0 belongs to the alarm window
constexpr int NB_RACKS_COURSE = 10;   // per-rack stroke flags exist for racks 0..9

// Language table (3 or 4) and slot of the text of an alarm code.
struct SlotTexte {
    int table;
    int slot;
};

// What a flag reads as when its part did not look at it at this evaluation:
// its slot keeps the value it has.
constexpr int32_t DRAPEAU_NON_LU = std::numeric_limits<int32_t>::min();

// One source of the list: while the flag it reads is not 0, its code stands
// in its slot.  A flag is a field of the parameter record that another part
// raises between evaluations, or what the part that owns the source found
// at this evaluation.  Sources sharing a slot never stand together (the leak
// and the overpressure).
struct SourceAlarme {
    int code;
    int slot;  // 1..39
    SlotTexte texte;
    std::function<int32_t(const ParamBlock&)> drapeau;
};

// The sources in slot order, then code order.
using TableAlarmes = std::vector<SourceAlarme>;
void Ajoute_Sources(TableAlarmes& table, const std::vector<SourceAlarme>& sources);

// Text of a code; {0, 0} for a code no source raises (its row stays blank).
SlotTexte Texte_Alarme(const TableAlarmes& table, int code);

struct LigneJournal {
    int slot;
    bool debut;  // "Start Alarme" when true, "End Alarme" otherwise
    int code;    // the code that started or ended
};

struct ResultatAlarmes {
    int32_t liste[NB_SLOTS_ALARMES] = {};  // slots 1..39; slot 0 untouched (copied in)
    std::vector<LigneJournal> journal;     // in slot order
    int nombre = 0;                        // non-zero slots 1..39
};

// The evaluation: every slot a source reads is set from the flags, the others
// keep their values from `liste`, the list as it stands; `affichee` is the
// list at the previous logging.
ResultatAlarmes Evalue_Liste_Alarmes(const TableAlarmes& table, const ParamBlock& p,
                                     const int32_t liste[NB_SLOTS_ALARMES],
                                     const int32_t affichee[NB_SLOTS_ALARMES]);

// ---------------------------------------------------------------------------
// The installation's own sources.

constexpr int ERR_HORS_COURSE_5 = 2001;
constexpr int ERR_HORS_COURSE_95 = 2002;
constexpr int ERR_RACK_ABSENT = 2010;
constexpr int ERR_RACK_DECLENCHE = 2016;
constexpr int ERR_FUITE = 4001;
constexpr int ERR_SURPRESSION = 4002;
constexpr int ERR_ODBC = 6000;
constexpr int ERR_RACKS_DESACTIVES = 7000;
// 2018, the save error, is the code the result writers leave in the parameter
// record (recording/colonnes_base.h).  The language tables also hold texts for
// 2011, 3005 and 3006, which nothing raises.

// One row of the input/output table as the scan reads it.
struct LigneNiveaux {
    int numero_rack = 0;
    int niveau[5] = {0, 0, 0, 0, 0};  // classes of columns Z, Y, X, T, P
};

// One rack as the scan reads it (rack indices 1..N in order).
struct RackAlarme {
    int etat_rack = 0;  // RackRecord.Etat_Rack
    int erreur = 0;     // RackRecord.Erreur
};

struct InstantaneAlarmes {
    // Rows of the input/output table (filled by the synoptic's state table).
    std::vector<LigneNiveaux> lignes;
    // Racks 1..N: element 0 is rack 1.
    std::vector<RackAlarme> racks;
};

// What the scan of the levels and racks finds: the flags of its sources, the
// per-rack stroke flags and the racks whose light turns to "read error".
struct ConstatInstallation {
    int32_t course_5 = 0;   // some cell in class 1 or 2
    int32_t course_95 = 0;  // some cell in class 6 or 7
    int32_t pression = 0;   // ERR_FUITE, ERR_SURPRESSION (the last cell found) or 0
    int32_t rack_absent = 0;
    int32_t rack_declenche = 0;
    int32_t course_basse[NB_RACKS_COURSE] = {};
    int32_t course_haute[NB_RACKS_COURSE] = {};
    std::vector<int> racks_erreur_lecture;  // rack indices whose light turns to state 1
};
ConstatInstallation Constate_Installation(const InstantaneAlarmes& s);

// The installation's sources.  Those of the scan read `*constat`, which
// outlives the table; the others read the parameter record.
std::vector<SourceAlarme> Sources_Installation(const ConstatInstallation* constat);

// Signature of the flags the other parts raise between two evaluations
// (bridge sites, database, save error, active racks) and of the racks: an
// evaluation is due as soon as it differs from the one of the last pass, so
// that an alarm that lasts less than the evaluation period still reaches the
// list and the log.  A flag its part finds at the evaluation reads the same
// until the next one, so only the others move it.
std::string Signature_Drapeaux(const TableAlarmes& table, const ParamBlock& p,
                               const std::vector<RackAlarme>& racks);

// Height of the alarm window for n alarms; bottoms of its outer frame and of
// its panel; the row r (1-based) top.
int Hauteur_Fenetre_Alarme(int n);
int Bas_Cadre_Alarme(int n);
int Bas_Panneau_Alarme(int n);
int Haut_Ligne_Alarme(int r);
