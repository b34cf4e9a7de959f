/*
 * Turns a snapshot of installation flags, rack states, level classes and selector positions into a
 * new alarm list. Evalue_Liste_Alarmes copies the caller's list and overwrites its fixed slots in
 * a set order. Along the way it derives per-rack stroke flags, the racks to mark as read errors,
 * and pump commands through Pompe. It then compares the list with the previously displayed one to
 * produce start and end log lines, and counts the non-zero slots. Rack_Absent is shared with
 * Signature_Drapeaux, so the signature changes whenever the evaluation's absence verdict would.
 * The last four functions give the alarm window's sizes for n rows.
 */
#include "hydraulics/alarmes/alarmes.h"

#include <algorithm>
#include <cstring>

const char* const TEXTE_DEBUT_ALARME = "Start Alarme";
const char* const TEXTE_FIN_ALARME = "End Alarme";

namespace {

// Fixed slots of the codes.
constexpr int SLOT_COURSE_5 = 1;
constexpr int SLOT_COURSE_95 = 2;
constexpr int SLOT_RACK_ABSENT = 3;
constexpr int SLOT_RACK_DECLENCHE = 4;
constexpr int SLOT_SAUVEGARDE = 5;
constexpr int SLOT_NIVEAUX_VR1 = 7;
constexpr int SLOT_NIVEAUX_VR2 = 8;
constexpr int SLOT_CAPTEURS_VR2 = 9;
constexpr int SLOT_CAPTEURS_VR1 = 10;
constexpr int SLOT_PRESSION = 11;
constexpr int SLOT_ODBC = 12;
constexpr int SLOT_RACKS_DESACTIVES = 13;
// The nine site slots follow the order of the sites array in Evalue_Liste_Alarmes, so slot 14 is
// the Vardelle real-speed alarm and slot 22 the Mortan hold.
constexpr int SLOT_SITES = 14;  // 14..22

// Valve group number carried by every pump command Pompe emits.
constexpr int GROUPE_POMPE = 5;

struct CodeTexte {
    int code;
    SlotTexte texte;
};
// Each code of the header has exactly one entry; a code from elsewhere, such as a raw save-error
// code in slot 5 other than 2018, finds none and gets {0, 0}.
constexpr CodeTexte TEXTES[] = {
    {ERR_HORS_COURSE_5, {3, 19}},
    {ERR_HORS_COURSE_95, {3, 18}},
    {ERR_RACK_ABSENT, {3, 20}},
    {ERR_SYSTEME, {3, 22}},
    {ERR_RACK_DECLENCHE, {3, 21}},
    {ERR_SAUVEGARDE_DIV_ZERO, {3, 45}},
    {ERR_NIVEAUX_VR1, {3, 28}},
    {ERR_NIVEAUX_VR2, {3, 29}},
    {ERR_CAPTEURS_VR1, {3, 30}},
    {ERR_CAPTEURS_VR2, {3, 31}},
    {ERR_RESERVOIR_VIDE, {3, 37}},
    {ERR_RESERVOIR_PLEIN, {3, 38}},
    {ERR_FUITE, {3, 74}},
    {ERR_SURPRESSION, {3, 75}},
    {ERR_ODBC, {3, 76}},
    {ERR_RACKS_DESACTIVES, {4, 14}},
    {ERR_VITESSE_REELLE_VARDELLE, {4, 87}},
    {ERR_VITESSE_EXTRAPOLEE_VARDELLE, {4, 88}},
    {ERR_VITESSE_REELLE_MORTAN, {4, 89}},
    {ERR_VITESSE_EXTRAPOLEE_MORTAN, {4, 90}},
    {ERR_FEU_ROUGE_MORTAN_F1, {4, 91}},
    {ERR_FEU_ROUGE_MORTAN_F2, {4, 92}},
    {ERR_FEU_ROUGE_MORTAN_F3, {4, 93}},
    {ERR_HOLD_VARDELLE, {4, 96}},
    {ERR_HOLD_MORTAN, {4, 97}},
};

// Linear membership test over a brace list.
bool Parmi(int v, std::initializer_list<int> valeurs) {
    return std::find(valeurs.begin(), valeurs.end(), v) != valeurs.end();
}

// Absent when the state is 2, or when the error is 1001, 1016 or 1003 unless the state is 5; e.g.
// state 5 with error 1016 is not absent, state 2 with error 0 is.
bool Rack_Absent(const RackAlarme& r) {
    return r.etat_rack == 2 || (Parmi(r.erreur, {1001, 1016, 1003}) && r.etat_rack != 5);
}

// Automatic pump of one drain/fill system: the pump valve group is opened
// when both selectors stand at an even position up to 8 and closed when both
// stand anywhere else; a system no longer selected for draining gives its
// group back.
void Pompe(const SystemeVR& vr, int reseau, int& drapeau, std::vector<CommandePompe>& commandes) {
    // drapeau is the caller's persistent flag, so commands go out only on a transition: open only
    // from 0, close only from 1, and repeated passes with the same positions send nothing.
    if (vr.selection_vidange == 1) {
        // A system selected for draining but not in drain/fill mode keeps its flag as it is, even
        // at 1.
        if (vr.vidange_remplissage != 1) return;
        auto pair = [](int p) { return Parmi(p, {2, 4, 6, 8}); };
        // Position 0 (an unread selector) is in neither list, so a mixed pair such as a=2, b=3 or
        // a=2, b=0 sends no command and leaves the group as it was.
        auto autre = [](int p) { return Parmi(p, {1, 3, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16}); };
        const int a = vr.position[0], b = vr.position[1];
        if (pair(a) && pair(b)) {
            if (drapeau == 0) {
                commandes.push_back({reseau, GROUPE_POMPE, 1});
                drapeau = 1;
            }
        } else if (autre(a) && autre(b) && drapeau == 1) {
            commandes.push_back({reseau, GROUPE_POMPE, 0});
            drapeau = 0;
        }
    } else if (drapeau == 1) {
        commandes.push_back({reseau, GROUPE_POMPE, 0});
        drapeau = 0;
    }
}

bool Anomalie_Capteur(int p) {
    return Parmi(p, {3, 7, 9, 10, 11, 12, 15});
}

}  // namespace

// Linear scan of TEXTES; the first matching entry wins.
SlotTexte Texte_Alarme(int code) {
    for (const CodeTexte& t : TEXTES)
        if (t.code == code) return t.texte;
    return {0, 0};
}

ResultatAlarmes Evalue_Liste_Alarmes(const InstantaneAlarmes& s,
                                     const int32_t liste[NB_SLOTS_ALARMES],
                                     const int32_t affichee[NB_SLOTS_ALARMES], PompesAuto& pompes) {
    ResultatAlarmes r;
    // Slot 6 and slots 23..39 are never written here and keep whatever the caller's list holds.
    std::memcpy(r.liste, liste, sizeof r.liste);
    int32_t* L = r.liste;

    // Slots 1, 2, 11, 3 and 4 are cleared before their scans, so a condition that has gone empties
    // its slot.
    L[SLOT_RACKS_DESACTIVES] = s.nb_racks_actifs == 0 ? ERR_RACKS_DESACTIVES : 0;
    L[SLOT_ODBC] = s.erreur_transfert_odbc == 1 ? ERR_ODBC : 0;
    L[SLOT_COURSE_5] = L[SLOT_COURSE_95] = L[SLOT_PRESSION] = 0;

    // Columns form the outer loop and rows the inner one, so slot 11 takes the last 8 or 10 met;
    // e.g. row 1 column P = 8 and row 2 column Z = 10 end as a leak, because column P is scanned
    // last.
    for (int k = 0; k < 5; ++k) {
        for (const LigneNiveaux& ligne : s.lignes) {
            const int c = ligne.niveau[k];
            const int R = ligne.numero_rack;
            // Racks numbered 10 and above raise the alarm without a flag.
            const bool drapeau = R >= 0 && R < NB_RACKS_COURSE;
            if (c == 1 || c == 2) {
                L[SLOT_COURSE_5] = ERR_HORS_COURSE_5;
                if (drapeau) r.course_basse[R] = 1;
            } else if (c == 6 || c == 7) {
                L[SLOT_COURSE_95] = ERR_HORS_COURSE_95;
                if (drapeau) r.course_haute[R] = 1;
            } else if (c == 8) {
                L[SLOT_PRESSION] = ERR_FUITE;
            } else if (c == 10) {
                L[SLOT_PRESSION] = ERR_SURPRESSION;
            }
        }
    }

    const int N = static_cast<int>(s.racks.size());
    L[SLOT_RACK_ABSENT] = 0;
    // Only the first absent rack is listed before the scan stops; the next loop adds further racks
    // with error 1001 or 1003. E.g. states {2,0,0} and errors {0,1016,1001} give [1, 3]; rack 2 is
    // absent but not listed.
    for (int S = 1; S <= N; ++S) {
        if (Rack_Absent(s.racks[S - 1])) {
            L[SLOT_RACK_ABSENT] = ERR_RACK_ABSENT;
            r.racks_erreur_lecture.push_back(S);
            break;
        }
    }
    for (int S = 1; S <= N; ++S) {
        const int e = s.racks[S - 1].erreur;
        if ((e == 1001 || e == 1003) &&
            std::find(r.racks_erreur_lecture.begin(), r.racks_erreur_lecture.end(), S) ==
                r.racks_erreur_lecture.end())
            r.racks_erreur_lecture.push_back(S);
    }
    L[SLOT_RACK_DECLENCHE] = 0;
    // Any rack in state 1 or 3 raises the alarm.
    for (const RackAlarme& rack : s.racks)
        if (rack.etat_rack == 1 || rack.etat_rack == 3) L[SLOT_RACK_DECLENCHE] = ERR_RACK_DECLENCHE;

    const int sites[9] = {s.alarme_vr_vardelle, s.alarme_ve_vardelle, s.alarme_vr_mortan,
                          s.alarme_ve_mortan,   s.etat_tr_mortan[0],  s.etat_tr_mortan[1],
                          s.etat_tr_mortan[2],  s.hold_vardelle,      s.hold_mortan};
    const int codes_sites[9] = {ERR_VITESSE_REELLE_VARDELLE,
                                ERR_VITESSE_EXTRAPOLEE_VARDELLE,
                                ERR_VITESSE_REELLE_MORTAN,
                                ERR_VITESSE_EXTRAPOLEE_MORTAN,
                                ERR_FEU_ROUGE_MORTAN_F1,
                                ERR_FEU_ROUGE_MORTAN_F2,
                                ERR_FEU_ROUGE_MORTAN_F3,
                                ERR_HOLD_VARDELLE,
                                ERR_HOLD_MORTAN};
    for (int i = 0; i < 9; ++i) L[SLOT_SITES + i] = sites[i] != 0 ? codes_sites[i] : 0;

    // Without a request, slots 7..10 keep the caller's values; the level and sensor slots also
    // need a drain/fill network, while the pumps need only that the system exists.
    if (s.partie_vr) {
        if (s.reseau_vr_present) {
            const int a = s.vr1.position[0], b = s.vr1.position[1];
            const int c = s.vr2.position[0], d = s.vr2.position[1];
            // VR2 levels alarm when both selectors read 1 or both read 16; VR1 also alarms on a =
            // 3 alone. E.g. a=3, b=9 raises both the VR1 level and VR1 sensor alarms.
            L[SLOT_NIVEAUX_VR2] = (c == 1 && d == 1) || (c == 16 && d == 16) ? ERR_NIVEAUX_VR2 : 0;
            L[SLOT_NIVEAUX_VR1] =
                (a == 1 && b == 1) || a == 3 || (a == 16 && b == 16) ? ERR_NIVEAUX_VR1 : 0;
            L[SLOT_CAPTEURS_VR2] =
                Anomalie_Capteur(c) || Anomalie_Capteur(d) ? ERR_CAPTEURS_VR2 : 0;
            L[SLOT_CAPTEURS_VR1] =
                Anomalie_Capteur(a) || Anomalie_Capteur(b) ? ERR_CAPTEURS_VR1 : 0;
        }
        // VR1 commands come before VR2's, and that is the order in which they are sent.
        if (s.vr1.existe) Pompe(s.vr1, 1, pompes.pompe_vr1_auto, r.pompes);
        if (s.vr2.existe) Pompe(s.vr2, 4, pompes.pompe_vr2_auto, r.pompes);
    }

    // The raw save-error code goes straight into the slot, so any non-zero value counts as an
    // active alarm.
    L[SLOT_SAUVEGARDE] = s.code_erreur_sauvegarde;

    // Every change is logged with the code itself, so the log tells which
    // alarm it was; a slot that goes straight from one code to another (a
    // leak turning into an overpressure) ends the first and starts the second.
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i) {
        if (L[i] == affichee[i]) continue;
        // The end line is pushed before the start line, so the log never shows two codes open at
        // once in one slot.
        if (affichee[i] != 0) r.journal.push_back({i, false, affichee[i]});
        if (L[i] != 0) r.journal.push_back({i, true, L[i]});
    }

    // Slot 0 is not counted.
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i)
        if (L[i] != 0) ++r.nombre;
    return r;
}

// One digit (0 or 1) per flag, then a space and a digit per rack: 2 for absent, which outranks 1
// for tripped. E.g. no active racks and two racks in states 2 and 3 give "100000000000 2 1". Level
// rows and selector positions are not part of it.
std::string Signature_Drapeaux(const InstantaneAlarmes& s) {
    std::string t;
    for (int v : {s.nb_racks_actifs == 0 ? 1 : 0, s.erreur_transfert_odbc, s.code_erreur_sauvegarde,
                  s.alarme_vr_vardelle, s.alarme_ve_vardelle, s.alarme_vr_mortan,
                  s.alarme_ve_mortan, s.etat_tr_mortan[0], s.etat_tr_mortan[1], s.etat_tr_mortan[2],
                  s.hold_vardelle, s.hold_mortan}) {
        t += std::to_string(v != 0 ? 1 : 0);
    }
    for (const RackAlarme& rack : s.racks) {
        t += ' ';
        t += std::to_string(Rack_Absent(rack)                            ? 2
                            : rack.etat_rack == 1 || rack.etat_rack == 3 ? 1
                                                                         : 0);
    }
    return t;
}

int Hauteur_Fenetre_Alarme(int n) {
    // 110 up to one alarm, plus 17 for each extra one; e.g. n=3 gives 144. In all three size
    // functions, the n <= 1 branch equals the formula at n = 1, so it only changes zero or
    // negative counts.
    return n <= 1 ? 110 : 17 * (n - 1) + 110;
}
int Bas_Cadre_Alarme(int n) {
    // E.g. n=3 gives 99.
    return n <= 1 ? 65 : 17 * n + 48;
}
int Bas_Panneau_Alarme(int n) {
    return n <= 1 ? 60 : 17 * n + 43;
}
int Haut_Ligne_Alarme(int r) {
    // Rows are 17 apart, and row 1 starts at 35.
    return 17 * r + 18;
}
