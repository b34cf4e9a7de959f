// Save settings dialogs of the sensor-group view: "PARAM_SAUVE",
// "PARAM_SAUVE_CIRCULANT" and the read-only "PARAM_SAUVE_STATIC".  The two
// that edit work on a copy of their own: no click, spinner or choice of file
// reaches the parameter record before a "Fin" whose every value is accepted,
// so that "Annuler", Escape and the close box leave the record as they found
// it, and what else changed it meanwhile (a new day's file name) stays.  A
// box shows its value as the files keep it, and "Fin" takes only the boxes
// and pairs the operator changed: one left as shown gives back the value the
// dialog found, so that a dialog closed without a change changes nothing.
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "recording/base_donnees.h"
#include "core/boite_message.h"
#include "core/ecriture_entiere.h"
#include "recording/choix_fichier.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/nombres.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/reglages.h"
#include "views/groupe/dialogues_enregistrement.h"
#include "recording/reglages_sauvegarde.h"
#include "sensors/acquisition_plan.h"
#include "views/common/dialogue.h"

namespace {

constexpr const char* CLE_ACQUISITION = "acquisition_distance";

double Cycle() { return Cycle_S(*pParam); }

// Shot by shot, a record is one cycle's measure.
void Un_Cycle(ParamBlock& p) {
    Fixe_Periode_Acq(p, Cycle(), Cycle());
    p.Periode_Sauvegarde_Continu = Cycle();
}

// A value the dialog computed or puts back, in the form its boxes show.
void Ecrit_Nombre(HWND d, int id, double x) {
    SetDlgItemTextA(d, id, Texte_Reel_Court(x).c_str());
}

// The sampling period as its box shows it.  Whole cycles of whole
// milliseconds, it is shown in milliseconds ("1.05" for three cycles of
// 0.35 s, which binary fractions make 1.0499999999999998): a text that the
// period's own reading, put on whole cycles, gives back equal.
std::string Texte_Periode_Acq(double periode) {
    const double ms = std::round(periode * 1000.0) / 1000.0;
    return Texte_Reel_Court(Cale_Periode(ms, Cycle()) == periode ? ms : periode);
}

bool Coche(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// A radio pair: the first button for `premier`, the second otherwise.
void Paire(HWND d, int premier_id, int second_id, bool premier) {
    CheckDlgButton(d, premier_id, premier ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(d, second_id, premier ? BST_UNCHECKED : BST_CHECKED);
}

// The state of a pair: 1 the first alone selected, 0 the second alone, -1
// neither or both.
int Etat_Paire(HWND d, int premier_id, int second_id) {
    const bool a = Coche(d, premier_id);
    const bool b = Coche(d, second_id);
    return a && !b ? 1 : b && !a ? 0 : -1;
}

// One editing dialog: the settings it found, its own copy that its controls
// change, and what its boxes and pairs showed when it opened (a pair by its
// first button; a check box by itself).  A box or a pair still as shown is
// no entry: at "Fin" it gives back the value the dialog found, whatever its
// spinner or a click did in between.
struct Ouverture {
    // The record as the dialog found it.
    ParamBlock trouve{};
    // The settings as the dialog shows them: with the mode a running
    // circulation forces, which "Fin" takes.
    ParamBlock avant{};
    // The dialog's own copy: what its spinners, clicks and chooser set.
    ParamBlock travail{};
    BoitesMontrees boites;
    std::map<int, int> paires;
    // The processing path the result-file chooser derived with its names.
    char chemin_trt[sizeof ::Chemin_Fichier_TrT] = {};
    bool fichier_choisi = false;
    // The circulation runs: the dynamic group's values are edited (the
    // layout the dialog opened with, whatever the sequence does meanwhile).
    bool circulation = false;

    void Prend() { avant = travail; }
    void Montre(HWND d, int id, double x) { boites.Montre_Nombre(d, id, x); }
    void Montre_Entier(HWND d, int id, int32_t n) { boites.Montre(d, id, std::to_string(n)); }
    // The state of a pair (or of a check box, `second_id` 0) as shown now.
    void Note_Paire(HWND d, int premier_id, int second_id) {
        paires[premier_id] = second_id ? Etat_Paire(d, premier_id, second_id) : Coche(d, premier_id) ? 1 : 0;
    }
    bool Paire_Changee(HWND d, int premier_id, int second_id) const {
        const int etat = second_id ? Etat_Paire(d, premier_id, second_id) : Coche(d, premier_id) ? 1 : 0;
        const auto montre = paires.find(premier_id);
        return montre == paires.end() || etat != montre->second;
    }
    // A number box at "Fin": the value typed when the operator changed it
    // (read by `lit`), else the value the dialog found.
    template <typename Lecture>
    double Reel(HWND d, int id, double ParamBlock::*champ, Lecture lit) const {
        return boites.Changee(d, id) ? lit() : avant.*champ;
    }
};

// Value of a pair at "Fin": 1 when the first alone is selected, 0 when the
// second alone is; the value the dialog found when the pair is as shown (or
// neither alone is selected).
void Lit_Paire(HWND d, const Ouverture& o, int oui, int non, ParamBlock& n, int32_t ParamBlock::*champ) {
    const int etat = Etat_Paire(d, oui, non);
    n.*champ = o.Paire_Changee(d, oui, non) && etat >= 0 ? etat : o.avant.*champ;
}

void Message_Verification(HWND d, int slot) {
    Boite_Message(d, D2[slot], D1[28], MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

// The boxes of "Fin", each read as a number whole: a decimal comma, a unit
// or a number the program cannot hold is not taken as its start, 0 or an
// infinity.  Each is bounded by its row of the settings table, the bounds
// with which the state file and PARAM.INI read it back at the next start (a
// save period of more than a day, an interval of more than a year, a
// circulation duration beyond its half-second counter would be refused
// there and replaced).  A refused box shows its former value again and is
// named, by its key in PARAM.INI or CIRCULANT.INI with its bounds, in one
// message; then nothing of the boxes is taken and the dialog stays open, as
// for the period checks.
class Saisies {
public:
    explicit Saisies(HWND d) : d_(d) {}
    // A text longer than a box takes is refused whole (Texte_Boite), never
    // cut to its start and read as a number.
    double Reel(int id, const char* cle, double ancien) {
        std::string texte;
        double v = ancien;
        if (Texte_Boite(d_, id, texte) && Lit_Saisie_Reglage(*Reglage_Ini(cle), texte.c_str(), v)) return v;
        Refuse(id, cle);
        Ecrit_Nombre(d_, id, ancien);
        return ancien;
    }
    // The sampling period: any finite number, which is put on whole cycles
    // (0 or less than a cycle gives one cycle); the period so put is then
    // held to its bounds (Hors_Bornes).
    double Periode_Acq(double ancien) {
        double v = ancien;
        if (Lit_Boite_Nombre(d_, 203, v)) return v;
        Refuse(203, CLE_ACQUISITION);
        Montre_Ancien(203, CLE_ACQUISITION, ancien);
        return ancien;
    }
    int32_t Entier(int id, const char* cle, int32_t ancien) {
        std::string texte;
        double n = ancien;
        if (Texte_Boite(d_, id, texte) && Lit_Saisie_Reglage(*Reglage_Ini(cle), texte.c_str(), n))
            return static_cast<int32_t>(n);
        Refuse(id, cle);
        Montre_Ancien(id, cle, ancien);
        return ancien;
    }
    // A value computed from the boxes (a step, a snapped period) that the
    // key's row would not read back: refused as a box is.
    bool Hors_Bornes(int id, const char* cle, double v, double ancien) {
        if (Dans_Bornes_Reglage(*Reglage_Ini(cle), v)) return false;
        Refuse(id, cle);
        Montre_Ancien(id, cle, ancien);
        return true;
    }
    void Montre_Ancien(int id, const char* cle, double ancien) {
        if (id == 203)
            SetDlgItemTextA(d_, id, Texte_Periode_Acq(ancien).c_str());
        else if (Reglage_Ini(cle)->genre == GenreReglage::Entier)
            SetDlgItemInt(d_, id, static_cast<UINT>(static_cast<int32_t>(ancien)), TRUE);
        else
            Ecrit_Nombre(d_, id, ancien);
    }
    // True, and told, when a box was refused.
    bool Refusees(MessageProgramme message = MSG_SAISIE_REFUSEE) { return refus_.Dit(message); }
    void Refuse(int id, const char* cle) {
        const Reglage* r = Reglage_Ini(cle);
        refus_.Ajoute(r ? Nom_Reglage(*r, cle) : std::string(cle), GetDlgItem(d_, id));
    }
    // The pressure band is named by its keys alone: its message says why.
    void Refuse_Nom(int id, const char* cle) { refus_.Ajoute(cle, GetDlgItem(d_, id)); }

private:
    HWND d_;
    SaisiesRefusees refus_{d_};
};

constexpr const char* CLE_MINI = "Circulant_pression_mini";
constexpr const char* CLE_MAXI = "Circulant_pression_maxi";

// A pressure band typed that cannot judge a pressure is refused whole: the
// alarms 4001 and 4002, the pressure watch and the next cycle start would go
// without a word.  The band in force left as it was is no entry (the
// start-up told it if it cannot judge).  The boxes show the dialog's band
// again.
bool Bande_Refusee(HWND d, const Ouverture& o, double mini, double maxi) {
    const bool inchangee = mini == o.avant.Circulant_pression_mini && maxi == o.avant.Circulant_pression_maxi;
    if (inchangee || Bande_Pression_Valide(mini, maxi)) return false;
    Ecrit_Nombre(d, 213, o.travail.Circulant_pression_mini);
    Ecrit_Nombre(d, 215, o.travail.Circulant_pression_maxi);
    Saisies refus(d);
    refus.Refuse_Nom(213, CLE_MINI);
    refus.Refuse_Nom(215, CLE_MAXI);
    return refus.Refusees(MSG_SAISIE_BANDE_PRESSION);
}

Ouverture ouverture_sauve;
Ouverture ouverture_circulant;

// Step of a spinner on a field in seconds: 0.5, clamped at 0, in the
// dialog's copy.  A box that holds no number is refused (named, the field's
// value shown again) rather than stepped from its start; so is a step that
// would leave the pressure band unable to judge a pressure.
void Pas_Demi(HWND d, Ouverture& o, int boite, const char* cle, double ParamBlock::*champ, int sens) {
    ParamBlock& t = o.travail;
    Saisies saisie(d);
    double v = saisie.Reel(boite, cle, t.*champ);
    if (saisie.Refusees()) return;
    v += 0.5 * sens;
    if (v <= 0.0) v = 0.0;
    // Past its bounds (a period of 0 or of more than a day) the step is
    // refused as a typed value would be.
    if (saisie.Hors_Bornes(boite, cle, v, t.*champ) && saisie.Refusees()) return;
    if (champ == &ParamBlock::Circulant_pression_mini || champ == &ParamBlock::Circulant_pression_maxi) {
        const bool mini = champ == &ParamBlock::Circulant_pression_mini;
        if (Bande_Refusee(d, o, mini ? v : t.Circulant_pression_mini, mini ? t.Circulant_pression_maxi : v)) return;
    }
    t.*champ = v;
    Ecrit_Nombre(d, boite, v);
}

void Pas_Acquisition(HWND d, Ouverture& o, int sens) {
    ParamBlock& t = o.travail;
    Saisies saisie(d);
    const double v = saisie.Periode_Acq(t.Periode_Acq);
    if (saisie.Refusees()) return;
    const double periode = Cale_Periode(Pas_Periode_Acq(v, Cycle(), sens), Cycle());
    if (saisie.Hors_Bornes(203, CLE_ACQUISITION, periode, t.Periode_Acq) && saisie.Refusees()) return;
    Fixe_Periode_Acq(t, periode, Cycle());
    SetDlgItemTextA(d, 203, Texte_Periode_Acq(t.Periode_Acq).c_str());
}

int Sens_Defilement(WPARAM w) {
    switch (LOWORD(w)) {
    case SB_LINEUP: return 1;
    case SB_LINEDOWN: return -1;
    default: return 0;
    }
}

// The names of a chosen result file become the dialog's; the record gets
// them only at "Fin".
void Choisit_Fichier(HWND d, Ouverture& o) {
    NomsChoixResultat noms;
    if (!Choix_Noms_Resultat(d, noms)) return;  // else: unchanged
    ParamBlock& t = o.travail;
    Copie_Bornee(t.Chemin_NomFichier, sizeof t.Chemin_NomFichier, noms.chemin.c_str());
    Copie_Bornee(t.NomFichier, sizeof t.NomFichier, noms.nom.c_str());
    Copie_Bornee(t.NomFichier_Seul, sizeof t.NomFichier_Seul, noms.nom_seul.c_str());
    Copie_Bornee(o.chemin_trt, sizeof o.chemin_trt, noms.chemin_trt.c_str());
    o.fichier_choisi = true;
    SetDlgItemTextA(d, 202, t.Chemin_NomFichier);
}

// A value of the record taken from `n` when the dialog changed it (texts
// compared as texts).
template <typename T>
void Prend(ParamBlock& p, const ParamBlock& avant, const ParamBlock& n, T ParamBlock::*champ) {
    if (std::memcmp(&(avant.*champ), &(n.*champ), sizeof(T)) != 0) std::memcpy(&(p.*champ), &(n.*champ), sizeof(T));
}
template <std::size_t N>
void Prend(ParamBlock& p, const ParamBlock& avant, const ParamBlock& n, char (ParamBlock::*champ)[N]) {
    if (std::strncmp(avant.*champ, n.*champ, N) != 0) std::memcpy(p.*champ, n.*champ, N);
}

// Every value the two dialogs edit: those that differ from the record the
// dialog found go to the record, each alone, so that what else changed the
// record meanwhile stays.
void Prend_Changements(const Ouverture& o, const ParamBlock& n) {
    ParamBlock* p = pParam;
    if (!p) return;
    const ParamBlock& a = o.trouve;
    Prend(*p, a, n, &ParamBlock::Periode_Acq);
    Prend(*p, a, n, &ParamBlock::Periode_Sauvegarde_Continu);
    Prend(*p, a, n, &ParamBlock::Periode_Sauvegarde_Temporaire);
    Prend(*p, a, n, &ParamBlock::Periode_Sauvegarde_Intervalle_Temporaire);
    Prend(*p, a, n, &ParamBlock::TypeSauvegarde);
    Prend(*p, a, n, &ParamBlock::SauvegardeCoupParCoup);
    Prend(*p, a, n, &ParamBlock::Sauvegarde_Demarree);
    Prend(*p, a, n, &ParamBlock::Type_Heure);
    Prend(*p, a, n, &ParamBlock::Format_Fichier);
    Prend(*p, a, n, &ParamBlock::Table_Access);
    Prend(*p, a, n, &ParamBlock::RedemarrageAuto);
    Prend(*p, a, n, &ParamBlock::SauveParametres);
    Prend(*p, a, n, &ParamBlock::Circulant_stabilisation_vo);
    Prend(*p, a, n, &ParamBlock::Circulant_temperature_at_pp);
    Prend(*p, a, n, &ParamBlock::Circulant_acquisition_pres);
    Prend(*p, a, n, &ParamBlock::Circulant_pression_mini);
    Prend(*p, a, n, &ParamBlock::Circulant_pression_maxi);
    Prend(*p, a, n, &ParamBlock::Circulant_temperature_circul_eau);
    // The names a chosen file gives go together: a path of one choice with
    // a name of another would name no file.
    if (o.fichier_choisi) {
        std::memcpy(p->Chemin_NomFichier, n.Chemin_NomFichier, sizeof p->Chemin_NomFichier);
        std::memcpy(p->NomFichier, n.NomFichier, sizeof p->NomFichier);
        std::memcpy(p->NomFichier_Seul, n.NomFichier_Seul, sizeof p->NomFichier_Seul);
        Copie_Bornee(::Chemin_Fichier_TrT, sizeof ::Chemin_Fichier_TrT, o.chemin_trt);
    }
}

// The restart choices the operator changed, in PARAM.INI in one write of the
// whole file.  A file that cannot take them (read-only, a full disk) changes
// nothing: the dialog closes as after "Annuler", the record, the automatic
// logon and the state file as they were, and the operator is told.
bool Ecrit_Redemarrage(HWND d, const ParamBlock& avant, const ParamBlock& n) {
    std::vector<CleIni> cles;
    if (n.RedemarrageAuto != avant.RedemarrageAuto)
        cles.push_back({"PARAMETRES", "RedemarrageAuto", std::to_string(n.RedemarrageAuto)});
    if (n.SauveParametres != avant.SauveParametres)
        cles.push_back({"PARAMETRES", "SauveParametres", std::to_string(n.SauveParametres)});
    if (cles.empty() || !pParam) return true;
    const std::string ini = std::string(pParam->Repertoire_Appli) + "\\param.ini";
    const EchecReecriture echec = Ecrit_Cles_Ini(ini, cles, __FILE__, __LINE__);
    if (!echec) return true;
    const std::string texte =
        std::string(Texte_Programme(MSG_REGLAGES_SAUVEGARDE_GARDES)) + "\n" + Texte_Echec_Ecriture(echec);
    Boite_Message(d, texte.c_str(), D4[35], MB_OK | MB_ICONERROR);
    return false;
}

// A "Fin" whose every value was accepted: PARAM.INI first, then the record;
// with the database chosen, its steps once the record names it.
void Fin(HWND d, const Ouverture& o, const ParamBlock& n, bool base) {
    if (!Ecrit_Redemarrage(d, o.trouve, n)) {
        EndDialog(d, IDCANCEL);
        return;
    }
    Prend_Changements(o, n);
    if (base) Etapes_Base_Sauvegarde(d, o.avant.Table_Access);
    EndDialog(d, IDOK);
}

// The format pair.  Without a database link "ACCESS ( MDB)" cannot be
// chosen; a record that names the database all the same shows neither
// button, so that the pair says what is in use and a click on "ASCII (txt)"
// is a change.
void Format_Base(HWND d, bool access, bool ouverture = false) {
    const bool lien = pParam->Lien_Base_Disponible == 1;
    const bool base = access && lien;
    Paire(d, 229, 1165, base);
    if (ouverture && access && !lien) CheckDlgButton(d, 1165, BST_UNCHECKED);
    EnableWindow(GetDlgItem(d, 229), lien);
    EnableWindow(GetDlgItem(d, 1166), base);
}

void Coup_Par_Coup(HWND d, bool actif) {
    CheckDlgButton(d, 1109, actif ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(d, 1109, actif ? "Actif" : "Non Actif");
    EnableWindow(GetDlgItem(d, 225), !actif);
    EnableWindow(GetDlgItem(d, 226), !actif);
}

void Ouverture_Sauve(HWND d) {
    Ouverture& o = ouverture_sauve;
    o = Ouverture{};
    o.trouve = o.travail = *pParam;
    ParamBlock* p = &o.travail;
    Paire(d, 1194, 1196, p->Type_Heure == 0);
    Format_Base(d, p->Format_Fichier == 1, true);
    if (p->CircuitCirculant == 0) {
        if (p->SauvegardeCoupParCoup == 1) {
            // The periods shown are those in use (one cycle, as the "Fin"
            // that chose this mode left them).
            Coup_Par_Coup(d, true);
        } else {
            Coup_Par_Coup(d, false);
            Paire(d, 225, 226, p->TypeSauvegarde == 1);
        }
    } else {
        p->TypeSauvegarde = 0;
        p->SauvegardeCoupParCoup = 0;
        Paire(d, 225, 226, false);
        CheckDlgButton(d, 1109, BST_CHECKED);
        SetDlgItemTextA(d, 1109, "Actif");
    }
    // What the mode forces, the dialog's "Fin" keeps as shown.
    o.Prend();
    Paire(d, 1154, 1156, p->RedemarrageAuto == 1);
    Paire(d, 1158, 1160, p->SauveParametres == 1);
    // The period in use on whole cycles; the record keeps its own until the
    // operator changes the box.
    o.boites.Montre(d, 203, Texte_Periode_Acq(Cale_Periode(p->Periode_Acq, Cycle())));
    o.Montre(d, 210, p->Periode_Sauvegarde_Continu);
    o.Montre(d, 1021, p->Periode_Sauvegarde_Temporaire);
    o.Montre_Entier(d, 1023, p->Periode_Sauvegarde_Intervalle_Temporaire);
    SetDlgItemTextA(d, 202, p->Chemin_NomFichier);
    // The table name field holds 79 characters.
    SendDlgItemMessageA(d, 1166, EM_LIMITTEXT, sizeof p->Table_Access - 1, 0);
    o.boites.Montre(d, 1166, p->Table_Access);
    EnableWindow(GetDlgItem(d, 1166), p->Format_Fichier == 1 && pParam->Lien_Base_Disponible == 1);
    for (const auto& [premier, second] :
         {std::pair{225, 226}, std::pair{1154, 1156}, std::pair{1158, 1160}, std::pair{1194, 1196}, std::pair{229, 1165}})
        o.Note_Paire(d, premier, second);
    o.Note_Paire(d, 1109, 0);
}

void OK_Sauve(HWND d) {
    Ouverture& o = ouverture_sauve;
    const ParamBlock& t = o.travail;
    ParamBlock n = t;
    // The boxes first: a refused one stops "Fin" before anything is taken
    // or asked of the database.  Shot by shot, the periods are one cycle
    // whatever their boxes hold.
    Saisies saisies(d);
    const bool coup_par_coup = t.SauvegardeCoupParCoup == 1;
    const bool acquisition_tapee = o.boites.Changee(d, 203);
    const double acquisition = coup_par_coup || !acquisition_tapee ? o.avant.Periode_Acq
                                                                   : saisies.Periode_Acq(t.Periode_Acq);
    const double periode = coup_par_coup ? o.avant.Periode_Sauvegarde_Continu
                                         : o.Reel(d, 210, &ParamBlock::Periode_Sauvegarde_Continu, [&] {
                                               return saisies.Reel(210, "sauvegarde_mesure_distance",
                                                                   t.Periode_Sauvegarde_Continu);
                                           });
    const double duree = o.Reel(d, 1021, &ParamBlock::Periode_Sauvegarde_Temporaire, [&] {
        return saisies.Reel(1021, "Periode_Sauvegarde_Temporaire", t.Periode_Sauvegarde_Temporaire);
    });
    const int32_t intervalle =
        o.boites.Changee(d, 1023)
            ? saisies.Entier(1023, "Periode_Sauvegarde_Intervalle_Temporaire", t.Periode_Sauvegarde_Intervalle_Temporaire)
            : o.avant.Periode_Sauvegarde_Intervalle_Temporaire;
    if (!coup_par_coup && acquisition_tapee)
        saisies.Hors_Bornes(203, CLE_ACQUISITION, Cale_Periode(acquisition, Cycle()), t.Periode_Acq);
    if (saisies.Refusees()) return;
    Lit_Paire(d, o, 225, 226, n, &ParamBlock::TypeSauvegarde);
    n.Type_Heure = o.Paire_Changee(d, 1194, 1196) ? (Coche(d, 1194) ? 0 : 1) : o.avant.Type_Heure;
    if (o.Paire_Changee(d, 229, 1165)) {
        if (Coche(d, 229)) n.Format_Fichier = 1;
        if (Coche(d, 1165)) n.Format_Fichier = 0;
    }
    const bool base = Coche(d, 229);
    if (base) {
        n.Format_Fichier = 1;
        if (o.boites.Changee(d, 1166)) GetDlgItemTextA(d, 1166, n.Table_Access, sizeof n.Table_Access);
    }
    Lit_Paire(d, o, 1158, 1160, n, &ParamBlock::SauveParametres);
    Lit_Paire(d, o, 1154, 1156, n, &ParamBlock::RedemarrageAuto);
    // A period the operator typed is put on whole cycles; one left as shown
    // stays the period in use.
    if (acquisition_tapee && !coup_par_coup)
        Fixe_Periode_Acq(n, acquisition, Cycle());
    else
        n.Periode_Acq = acquisition;
    n.Periode_Sauvegarde_Continu = periode;
    n.Periode_Sauvegarde_Temporaire = duree;
    n.Periode_Sauvegarde_Intervalle_Temporaire = intervalle;

    if (coup_par_coup) {
        // One cycle each when the operator chose this mode or typed a period
        // now; else the periods stay those the mode already holds.
        if (o.Paire_Changee(d, 1109, 0) || acquisition_tapee || o.boites.Changee(d, 210)) Un_Cycle(n);
        Fin(d, o, n, base);
        return;
    }
    // The rules between the periods judge what the operator changed.  A
    // rule broken keeps the dialog open with what was typed, the dialog's
    // own until the next "Fin" or "Annuler".
    if (const int slot = Regle_Periodes_Enfreinte(Periodes_Sauvegarde(n, true), Termes_Changes(o.avant, n))) {
        o.travail = n;
        Message_Verification(d, slot);
        return;
    }
    if (n.TypeSauvegarde != 1 && n.Periode_Sauvegarde_Intervalle_Temporaire == 0) n.Sauvegarde_Demarree = 0;
    Fin(d, o, n, base);
}

void Defilement_Sauve(HWND d, WPARAM w, LPARAM l) {
    Ouverture& o = ouverture_sauve;
    ParamBlock& t = o.travail;
    const int sens = Sens_Defilement(w);
    switch (GetDlgCtrlID(reinterpret_cast<HWND>(l))) {
    case 204: Pas_Acquisition(d, o, sens); break;
    case 209: Pas_Demi(d, o, 210, "sauvegarde_mesure_distance", &ParamBlock::Periode_Sauvegarde_Continu, sens); break;
    case 1020:
        Pas_Demi(d, o, 1021, "Periode_Sauvegarde_Temporaire", &ParamBlock::Periode_Sauvegarde_Temporaire, sens);
        break;
    case 1022: {
        Saisies saisie(d);
        int32_t h = saisie.Entier(1023, "Periode_Sauvegarde_Intervalle_Temporaire",
                                  t.Periode_Sauvegarde_Intervalle_Temporaire);
        if (saisie.Refusees()) break;
        h = h + sens <= 0 ? 0 : h + sens;
        if (saisie.Hors_Bornes(1023, "Periode_Sauvegarde_Intervalle_Temporaire", h,
                               t.Periode_Sauvegarde_Intervalle_Temporaire) &&
            saisie.Refusees())
            break;
        t.Periode_Sauvegarde_Intervalle_Temporaire = h;
        SetDlgItemTextA(d, 1023, std::to_string(h).c_str());
        break;
    }
    default: break;
    }
}

// Radio pairs behave as independent pairs.
bool Clic_Paire(HWND d, int id) {
    static const int paires[][2] = {{225, 226}, {1154, 1156}, {1158, 1160}};
    for (const auto& pr : paires) {
        if (id == pr[0] || id == pr[1]) {
            Paire(d, pr[0], pr[1], id == pr[0]);
            return true;
        }
    }
    return false;
}

}  // namespace

INT_PTR CALLBACK PARAM_SAUVEDlgProc(HWND d, UINT message, WPARAM w, LPARAM l) {
    Ouverture& o = ouverture_sauve;
    switch (message) {
    case WM_INITDIALOG:
        Ouverture_Sauve(d);
        return TRUE;
    case WM_VSCROLL:
        Defilement_Sauve(d, w, l);
        return TRUE;
    case WM_KEYUP:
        if (w == VK_RETURN) OK_Sauve(d);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDOK: OK_Sauve(d); return TRUE;
        case IDCANCEL:
            // Nothing of the dialog reached the record.
            EndDialog(d, IDCANCEL);
            return TRUE;
        case 201: Choisit_Fichier(d, o); return TRUE;
        case 1194: Paire(d, 1194, 1196, true); o.travail.Type_Heure = 0; return TRUE;
        case 1196: Paire(d, 1194, 1196, false); o.travail.Type_Heure = 1; return TRUE;
        case 1109:
            if (HIWORD(w) == BN_CLICKED) {
                o.travail.SauvegardeCoupParCoup = Coche(d, 1109) ? 1 : 0;
                Coup_Par_Coup(d, o.travail.SauvegardeCoupParCoup == 1);
            }
            return TRUE;
        case 229: Format_Base(d, true); return TRUE;
        case 1165: Format_Base(d, false); return TRUE;
        default: return Clic_Paire(d, LOWORD(w)) ? TRUE : FALSE;
        }
    default:
        return FALSE;
    }
}

namespace {

struct Circulation {
    int boite;
    int spinner;
    const char* cle;  // of CIRCULANT.INI
    double ParamBlock::*champ;
};

// The dynamic group's boxes whose field does not depend on the mode.
const Circulation CIRCULATION[] = {
    {238, 218, "Circulant_stabilisation_vo", &ParamBlock::Circulant_stabilisation_vo},
    {228, 227, "Circulant_temperature_at_pp", &ParamBlock::Circulant_temperature_at_pp},
    {212, 211, "Circulant_acquisition_pres", &ParamBlock::Circulant_acquisition_pres},
    {213, 214, CLE_MINI, &ParamBlock::Circulant_pression_mini},
    {215, 216, CLE_MAXI, &ParamBlock::Circulant_pression_maxi},
    {219, 220, "Circulant_temperature_circul_eau", &ParamBlock::Circulant_temperature_circul_eau},
};

void Ouverture_Circulant(HWND d) {
    Ouverture& o = ouverture_circulant;
    o = Ouverture{};
    o.trouve = o.travail = *pParam;
    o.circulation = pParam->Circulation_En_Cours != 0;
    ParamBlock* p = &o.travail;
    if (o.circulation) {
        p->TypeSauvegarde = 0;
        Paire(d, 225, 226, false);
        EnableWindow(GetDlgItem(d, 225), FALSE);
    } else {
        Paire(d, 225, 226, p->TypeSauvegarde == 1);
    }
    // The temporary mode a running circulation forces is what "Fin" keeps.
    o.Prend();
    Paire(d, 1154, 1156, p->RedemarrageAuto == 1);
    Paire(d, 1158, 1160, p->SauveParametres == 1);
    // The period in use on whole cycles; the record keeps its own until the
    // operator changes the box.
    o.boites.Montre(d, 203, Texte_Periode_Acq(Cale_Periode(p->Periode_Acq, Cycle())));
    SetDlgItemTextA(d, 202, p->Chemin_NomFichier);
    o.Montre(d, 210, p->Periode_Sauvegarde_Continu);
    o.Montre(d, 1021, p->Periode_Sauvegarde_Temporaire);
    if (o.circulation) {
        o.Montre(d, 231, p->Periode_Sauvegarde_Continu);
        o.Montre(d, 224, p->Periode_Sauvegarde_Temporaire);
        EnableWindow(GetDlgItem(d, 210), FALSE);
        EnableWindow(GetDlgItem(d, 1021), FALSE);
    } else {
        o.Montre(d, 231, p->Circulant_acquisition_enr_vo);
        o.Montre(d, 224, p->Circulant_temp_mesure);
        EnableWindow(GetDlgItem(d, 231), FALSE);
        EnableWindow(GetDlgItem(d, 224), FALSE);
    }
    // Without a circulation the dynamic group's values are only shown: its
    // boxes and their spinners are disabled, the pressure band's too, so
    // that nothing typed or stepped there is left aside at "Fin".
    for (const Circulation& c : CIRCULATION) {
        o.Montre(d, c.boite, p->*c.champ);
        EnableWindow(GetDlgItem(d, c.boite), o.circulation);
        EnableWindow(GetDlgItem(d, c.spinner), o.circulation);
    }
    for (const auto& [premier, second] : {std::pair{225, 226}, std::pair{1154, 1156}, std::pair{1158, 1160}})
        o.Note_Paire(d, premier, second);
}

void OK_Circulant(HWND d) {
    Ouverture& o = ouverture_circulant;
    const ParamBlock& t = o.travail;
    ParamBlock n = t;
    // The boxes first, then the band: a refusal takes nothing.
    Saisies saisies(d);
    const bool acquisition_tapee = o.boites.Changee(d, 203);
    const double acquisition = acquisition_tapee ? saisies.Periode_Acq(t.Periode_Acq) : o.avant.Periode_Acq;
    const bool circ = o.circulation;
    const int boite_periode = circ ? 231 : 210, boite_duree = circ ? 224 : 1021;
    const double periode = o.Reel(d, boite_periode, &ParamBlock::Periode_Sauvegarde_Continu, [&] {
        return saisies.Reel(boite_periode, "sauvegarde_mesure_distance", t.Periode_Sauvegarde_Continu);
    });
    const double duree = o.Reel(d, boite_duree, &ParamBlock::Periode_Sauvegarde_Temporaire, [&] {
        return saisies.Reel(boite_duree, "Periode_Sauvegarde_Temporaire", t.Periode_Sauvegarde_Temporaire);
    });
    double circulation[std::size(CIRCULATION)] = {};
    for (std::size_t i = 0; circ && i < std::size(CIRCULATION); ++i) {
        const Circulation& c = CIRCULATION[i];
        circulation[i] = o.Reel(d, c.boite, c.champ, [&] { return saisies.Reel(c.boite, c.cle, t.*c.champ); });
    }
    if (acquisition_tapee) saisies.Hors_Bornes(203, CLE_ACQUISITION, Cale_Periode(acquisition, Cycle()), t.Periode_Acq);
    if (saisies.Refusees()) return;
    // The band's boxes are read only while the circulation runs.
    for (std::size_t i = 0; circ && i < std::size(CIRCULATION); ++i) n.*CIRCULATION[i].champ = circulation[i];
    if (circ && Bande_Refusee(d, o, n.Circulant_pression_mini, n.Circulant_pression_maxi)) return;
    Lit_Paire(d, o, 225, 226, n, &ParamBlock::TypeSauvegarde);
    Lit_Paire(d, o, 1158, 1160, n, &ParamBlock::SauveParametres);
    Lit_Paire(d, o, 1154, 1156, n, &ParamBlock::RedemarrageAuto);
    if (acquisition_tapee)
        Fixe_Periode_Acq(n, acquisition, Cycle());
    else
        n.Periode_Acq = acquisition;
    n.Periode_Sauvegarde_Continu = periode;
    n.Periode_Sauvegarde_Temporaire = duree;
    // The rules between the periods judge what the operator changed; this
    // dialog has no interval.
    if (const int slot = Regle_Periodes_Enfreinte(Periodes_Sauvegarde(n, false), Termes_Changes(o.avant, n))) {
        o.travail = n;
        Message_Verification(d, slot);
        return;
    }
    Fin(d, o, n, false);
}

void Defilement_Circulant(HWND d, WPARAM w, LPARAM l) {
    Ouverture& o = ouverture_circulant;
    const int sens = Sens_Defilement(w);
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(l));
    const bool circ = o.circulation;
    switch (id) {
    case 204: Pas_Acquisition(d, o, sens); return;
    case 209:
    case 230:
        Pas_Demi(d, o, circ ? 231 : 210, "sauvegarde_mesure_distance", &ParamBlock::Periode_Sauvegarde_Continu, sens);
        return;
    case 221:
    case 223:
        Pas_Demi(d, o, circ ? 224 : 1021, "Periode_Sauvegarde_Temporaire", &ParamBlock::Periode_Sauvegarde_Temporaire,
                 sens);
        return;
    default: break;
    }
    for (const Circulation& c : CIRCULATION) {
        if (c.spinner == id && circ) Pas_Demi(d, o, c.boite, c.cle, c.champ, sens);
    }
}

// The read-only dialog shows the settings in use; with a circulation
// circuit, the temporary mode it forces (without writing it).
void Remplit_Static(HWND d) {
    const ParamBlock* p = pParam;
    SetDlgItemTextA(d, 1186, Texte_Periode_Acq(p->Periode_Acq).c_str());
    Ecrit_Nombre(d, 1188, p->Periode_Sauvegarde_Continu);
    Ecrit_Nombre(d, 1192, p->Periode_Sauvegarde_Temporaire);
    SetDlgItemTextA(d, 1193, std::to_string(p->Periode_Sauvegarde_Intervalle_Temporaire).c_str());
    SetDlgItemTextA(d, 1190, p->Table_Access);
    EnableWindow(GetDlgItem(d, 1190), p->Format_Fichier == 1);
    SetDlgItemTextA(d, 202, p->Chemin_NomFichier);
    Paire(d, 225, 226, p->CircuitCirculant == 0 && p->TypeSauvegarde == 1);
    Paire(d, 229, 1165, p->Lien_Base_Disponible == 1 && p->Format_Fichier == 1);
    Paire(d, 1154, 1156, p->RedemarrageAuto == 1);
    Paire(d, 1158, 1160, p->SauveParametres == 1);
    Paire(d, 1194, 1196, p->Type_Heure == 0);
}

}  // namespace

INT_PTR CALLBACK PARAM_SAUVE_CIRCULANTDlgProc(HWND d, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_INITDIALOG:
        Ouverture_Circulant(d);
        return TRUE;
    case WM_VSCROLL:
        Defilement_Circulant(d, w, l);
        return TRUE;
    case WM_KEYUP:
        if (w == VK_RETURN) OK_Circulant(d);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDOK: OK_Circulant(d); return TRUE;
        case IDCANCEL:
            // Nothing of the dialog reached the record.
            EndDialog(d, IDCANCEL);
            return TRUE;
        case 201: Choisit_Fichier(d, ouverture_circulant); return TRUE;
        default: return Clic_Paire(d, LOWORD(w)) ? TRUE : FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK PARAM_SAUVE_STATICDlgProc(HWND d, UINT message, WPARAM w, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        Remplit_Static(d);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
            EndDialog(d, IDOK);
        } else if (LOWORD(w) != IDCANCEL) {
            // Read-only: a click puts the choices back as stored.
            Remplit_Static(d);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
