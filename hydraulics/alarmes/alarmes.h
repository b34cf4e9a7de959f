// The alarm evaluation of the whole installation: from a snapshot of what the
// other subsystems leave behind (flags of the settings record, rack states and
// errors, level classes of the input/output table, level selector positions)
// it recomputes the fixed slots of the alarm list, the per-rack stroke flags,
// the rack lights to turn to "read error", the pump valve commands of the
// drain/fill systems and the start/end lines of the error log.
//
// Win32-free: the window side gathers the snapshot and applies the result.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int NB_SLOTS_ALARMES = 40;  // slot 0 belongs to the alarm window
constexpr int NB_RACKS_COURSE = 10;   // per-rack stroke flags exist for racks 0..9

// Alarm codes.
constexpr int ERR_HORS_COURSE_5 = 2001;
constexpr int ERR_HORS_COURSE_95 = 2002;
constexpr int ERR_RACK_ABSENT = 2010;
constexpr int ERR_SYSTEME = 2011;
constexpr int ERR_RACK_DECLENCHE = 2016;
constexpr int ERR_SAUVEGARDE_DIV_ZERO = 2018;
constexpr int ERR_NIVEAUX_VR1 = 3001;
constexpr int ERR_NIVEAUX_VR2 = 3002;
constexpr int ERR_CAPTEURS_VR1 = 3003;
constexpr int ERR_CAPTEURS_VR2 = 3004;
constexpr int ERR_RESERVOIR_VIDE = 3005;
constexpr int ERR_RESERVOIR_PLEIN = 3006;
constexpr int ERR_FUITE = 4001;
constexpr int ERR_SURPRESSION = 4002;
constexpr int ERR_ODBC = 6000;
constexpr int ERR_RACKS_DESACTIVES = 7000;
constexpr int ERR_VITESSE_REELLE_VARDELLE = 8100;
constexpr int ERR_VITESSE_EXTRAPOLEE_VARDELLE = 8200;
constexpr int ERR_VITESSE_REELLE_MORTAN = 8300;
constexpr int ERR_VITESSE_EXTRAPOLEE_MORTAN = 8400;
constexpr int ERR_FEU_ROUGE_MORTAN_F1 = 8501;
constexpr int ERR_FEU_ROUGE_MORTAN_F2 = 8502;
constexpr int ERR_FEU_ROUGE_MORTAN_F3 = 8503;
constexpr int ERR_HOLD_VARDELLE = 8601;
constexpr int ERR_HOLD_MORTAN = 8602;

// Words of the error-log lines.
extern const char* const TEXTE_DEBUT_ALARME;  // "Start Alarme"
extern const char* const TEXTE_FIN_ALARME;    // "End Alarme"

// Language table (3 or 4) and slot of the text of an alarm code; {0, 0} for a
// code without a text (its row stays blank).
struct SlotTexte {
    int table;
    int slot;
};
SlotTexte Texte_Alarme(int code);

// One row of the input/output table as the evaluation reads it.
struct LigneNiveaux {
    int numero_rack = 0;
    int niveau[5] = {0, 0, 0, 0, 0};  // classes of columns Z, Y, X, T, P
};

// One rack as the evaluation reads it (rack indices 1..N in order).
struct RackAlarme {
    int etat_rack = 0;  // RackRecord.Etat_Rack
    int erreur = 0;     // RackRecord.Erreur
};

// The drain/fill system of one network (network 1 for VR1, 4 for VR2).
struct SystemeVR {
    bool existe = false;  // the network is within the installation
    int vidange_remplissage = 0;
    int selection_vidange = 0;
    int position[2] = {0, 0};  // positions 1..16 of its two level selectors
};

struct InstantaneAlarmes {
    // Flags of the settings record.
    int nb_racks_actifs = 0;
    int erreur_transfert_odbc = 0;
    int code_erreur_sauvegarde = 0;
    int alarme_vr_vardelle = 0, alarme_ve_vardelle = 0;
    int alarme_vr_mortan = 0, alarme_ve_mortan = 0;
    int etat_tr_mortan[3] = {0, 0, 0};
    int hold_vardelle = 0, hold_mortan = 0;
    // Rows of the input/output table (filled by the synoptic's state table).
    std::vector<LigneNiveaux> lignes;
    // Racks 1..N: element 0 is rack 1.
    std::vector<RackAlarme> racks;
    // Drain/fill part: runs only once the synoptic has asked for it.
    bool partie_vr = false;
    bool reseau_vr_present = false;  // some network has vidange_remplissage 1
    SystemeVR vr1, vr2;              // selector positions filled by the synoptic
};

// What lives as long as the synoptic: the pump groups held open.
struct PompesAuto {
    int pompe_vr1_auto = 0;
    int pompe_vr2_auto = 0;
};

struct CommandePompe {
    int reseau;  // 1 or 4
    int groupe;  // always 5
    int action;  // 1 open, 0 close
};

struct LigneJournal {
    int slot;
    bool debut;  // "Start Alarme" when true, "End Alarme" otherwise
    int code;    // the code that started or ended
};

struct ResultatAlarmes {
    int32_t liste[NB_SLOTS_ALARMES] = {};  // slots 1..39; slot 0 untouched (copied in)
    int32_t course_basse[NB_RACKS_COURSE] = {};
    int32_t course_haute[NB_RACKS_COURSE] = {};
    std::vector<int> racks_erreur_lecture;  // rack indices whose light turns to state 1
    std::vector<CommandePompe> pompes;      // in the order they are to be sent
    std::vector<LigneJournal> journal;      // in slot order
    int nombre = 0;                         // non-zero slots 1..39
};

// The evaluation.  `liste` is the list as it stands (slots 7 to 10 keep their
// values when the drain/fill part does not run), `affichee` the list at the
// previous logging; `pompes` is updated by the automatic switching.
ResultatAlarmes Evalue_Liste_Alarmes(const InstantaneAlarmes& s,
                                     const int32_t liste[NB_SLOTS_ALARMES],
                                     const int32_t affichee[NB_SLOTS_ALARMES], PompesAuto& pompes);

// Signature of the flags the other subsystems raise between two evaluations
// (bridge sites, database, save error, active racks): an evaluation is due
// as soon as it differs from the one of the last pass, so that an alarm that
// lasts less than the evaluation period still reaches the list and the log.
std::string Signature_Drapeaux(const InstantaneAlarmes& s);

// Height of the alarm window for n alarms; bottoms of its outer frame and of
// its panel; the row r (1-based) top.
int Hauteur_Fenetre_Alarme(int n);
int Bas_Cadre_Alarme(int n);
int Bas_Panneau_Alarme(int n);
int Haut_Ligne_Alarme(int r);
