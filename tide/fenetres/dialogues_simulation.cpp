/*
 * Runs two tide dialogs: one sets the simulation period, step, kind, effects and result file name,
 * the other only the result file name. Field values live in the global pParam block and edits are
 * written there directly. At opening the dialog snapshots them, with CopieChamps for every field
 * and ReglagesEtat for the three name keys. "Annuler" restores the snapshot. "Valider" keeps the
 * changes only when validation passes and ReglagesEtat::Garde has written the changed names to the
 * state file; otherwise it restores them. Choix_Fichier_Maree picks a file through a replaceable
 * hook or the common open dialog, splits it into folder, dated name and plain name, and stores
 * these only after size, admission and trial-write checks.
 */
#include "tide/fenetres/dialogues_simulation.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/boite_message.h"
#include "core/ecriture_entiere.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/nombres.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/records.h"
#include "core/reglages.h"
#include "core/trace.h"
#include "recording/choix_fichier.h"
#include "recording/fichier_log.h"
#include "tide/simulation_maree.h"
#include "views/common/dialogue.h"

const char* const MESSAGE_ORDRE_JOUR = "le jour de debut doit précéder le jour de fin";
const char* const MESSAGE_ORDRE_MOIS = "le mois de debut doit précéder ou être égal au mois de fin";
const char* const MESSAGE_ORDRE_ANNEE =
    "l'année de debut doit précéder ou être  égale a l'année de fin";
const char* const MESSAGE_INCREMENT =
    "l'incrément de calcul doit être compris entre 1 et 1440 minutes";
const char* const MESSAGE_ANNEE_HORS_LIMITES = "l'année doit être comprise entre 1970 et 2037";

// The three state keys of the tide result names, in the order ReglagesEtat keeps their snapshots.
const std::vector<const char*> CLES_NOMS_MAREE = {
    "Chemin&NomFichier_Traitement", "NomFichier_Traitement", "NomFichier_Traitement_Seul"};

ReglagesEtat::ReglagesEtat(std::vector<const char*> cles) : cles_(std::move(cles)) {}

// Each key takes one slot in both vectors even when it is unknown (an empty text and no bytes), so
// the indexes stay aligned with cles_.
void ReglagesEtat::Prend(const ParamBlock& p) {
    textes_.clear();
    octets_.clear();
    for (const char* cle : cles_) {
        const Reglage* r = Reglage_Etat(cle);
        const auto* champ = static_cast<const unsigned char*>(r ? Champ_Reglage(p, *r) : nullptr);
        textes_.push_back(r ? Texte_Reglage_Etat(p, *r) : std::string());
        // The bytes are copied into the vector, so later edits of p do not change the snapshot.
        octets_.emplace_back(champ, champ ? champ + r->taille : nullptr);
    }
}

void ReglagesEtat::Remet(ParamBlock& p) const {
    for (std::size_t i = 0; i < cles_.size() && i < octets_.size(); ++i) {
        const Reglage* r = Reglage_Etat(cles_[i]);
        // A slot whose byte count differs from the setting's size, such as an unknown key at
        // Prend, is left untouched.
        if (r && octets_[i].size() == r->taille)
            std::memcpy(Champ_Reglage(p, *r), octets_[i].data(), r->taille);
    }
}

bool ReglagesEtat::Garde(HWND proprietaire, ParamBlock& p) const {
    std::vector<CleIni> changees;
    // Only keys whose current text differs from the snapshot are collected, each under the
    // PARAMETRES section.
    for (std::size_t i = 0; i < cles_.size() && i < textes_.size(); ++i) {
        const Reglage* r = Reglage_Etat(cles_[i]);
        if (!r) continue;
        const std::string texte = Texte_Reglage_Etat(p, *r);
        if (texte != textes_[i]) changees.push_back({"PARAMETRES", cles_[i], texte});
    }
    // Without a state kept, the next start reads none of these: nothing to
    // write, as the quit writes nothing either.
    if (changees.empty() || p.SauveParametres != 1) return true;
    const std::string repertoire = Texte_Repertoire_Application();
    if (!Fichier_Etat_Present(repertoire.c_str())) {
        // A state file of these keys alone would be read as one cut short:
        // the first state file written holds the whole state.
        if (Sauve_Fichier_Log(&p, proprietaire, Config_Inst, Tab_Racks, Tab_Reseaux,
                              repertoire.c_str()))
            return true;
        Boite_Message(proprietaire, Texte_Programme(MSG_ETAT_NON_SAUVEGARDE), D4[35],
                      MB_OK | MB_ICONERROR);
    } else {
        // Otherwise only the changed keys are rewritten in korvin.log in the application folder.
        const EchecReecriture echec =
            Ecrit_Cles_Ini(repertoire + "\\korvin.log", changees, __FILE__, __LINE__);
        if (!echec) return true;
        Boite_Message(proprietaire, Texte_Echec_Ecriture(echec).c_str(), D4[35],
                      MB_OK | MB_ICONERROR);
    }
    // Any failure puts the snapshot's bytes back, so memory keeps the names the disk still holds,
    // and false keeps the dialog open.
    Remet(p);
    return false;
}

namespace {

// Function-local, so the hook exists at first use whatever the order in which statics are built.
ChoixFichierMareeHook& Hook() {
    static ChoixFichierMareeHook hook;
    return hook;
}

template <std::size_t N>
bool Copie(char (&champ)[N], const std::string& texte) {
    // The text and its terminating zero must fit. With N = 10 at most 9 characters are copied; a
    // longer text leaves the field unchanged and returns false.
    if (texte.size() >= N) return false;
    std::memcpy(champ, texte.c_str(), texte.size() + 1);
    return true;
}

// Every field the simulation dialog may change, kept at opening for "Annuler"
// and at "Valider" for a refusal.
CopieChamps Champs_Simulation() {
    return {CHAMP_PARAM(Debut_Simulation),
            CHAMP_PARAM(Fin_Simulation),
            CHAMP_PARAM(Jour_Annee_Debut),
            CHAMP_PARAM(Jour_Annee_Fin),
            CHAMP_PARAM(Time_Debut_Simulation),
            CHAMP_PARAM(Time_Fin_Simulation),
            CHAMP_PARAM(Increment_Calcul),
            CHAMP_PARAM(Nombre_Jours_Simulation),
            CHAMP_PARAM(Simulation_Elevation_Deviation),
            CHAMP_PARAM(Simulation_Direct_Indirect),
            CHAMP_PARAM(Texte_Debut_Simulation),
            CHAMP_PARAM(Texte_Fin_Simulation),
            CHAMP_PARAM(Date_Maree),
            CHAMP_PARAM(Heure_Maree),
            CHAMP_PARAM(Chemin_NomFichier_Traitement),
            CHAMP_PARAM(NomFichier_Traitement),
            CHAMP_PARAM(NomFichier_Traitement_Seul)};
}

// One copy per dialog: they are modal and never open one another.
CopieChamps Copie_Simulation = Champs_Simulation();
// The tide result names as the state file had them at opening.
ReglagesEtat Noms_Ouverture(CLES_NOMS_MAREE);

// Scroll bar, edit box, field, kind and name of each stepped field.
struct ChampDefile {
    int barre;
    int edition;
    bool debut;  // field of Debut_Simulation (else Fin_Simulation), or the step
    int indice;  // 0..3 in the date, -1 for the step
    maree::ChampSimulation genre;
    const char* nom;  // as a refusal names it
};
const ChampDefile CHAMPS[] = {
    {IDC_SIMU_DEF_ANNEE_DEBUT, IDC_SIMU_ANNEE_DEBUT, true, 0, maree::ChampSimulation::Annee,
     "Annee_Debut"},
    {IDC_SIMU_DEF_MOIS_DEBUT, IDC_SIMU_MOIS_DEBUT, true, 1, maree::ChampSimulation::Mois,
     "Mois_Debut"},
    {IDC_SIMU_DEF_JOUR_DEBUT, IDC_SIMU_JOUR_DEBUT, true, 2, maree::ChampSimulation::Jour,
     "Jour_Debut"},
    {IDC_SIMU_DEF_HEURE_DEBUT, IDC_SIMU_HEURE_DEBUT, true, 3, maree::ChampSimulation::Heure,
     "Heure_Debut"},
    {IDC_SIMU_DEF_ANNEE_FIN, IDC_SIMU_ANNEE_FIN, false, 0, maree::ChampSimulation::Annee,
     "Annee_Fin"},
    {IDC_SIMU_DEF_MOIS_FIN, IDC_SIMU_MOIS_FIN, false, 1, maree::ChampSimulation::Mois, "Mois_Fin"},
    {IDC_SIMU_DEF_JOUR_FIN, IDC_SIMU_JOUR_FIN, false, 2, maree::ChampSimulation::Jour, "Jour_Fin"},
    {IDC_SIMU_DEF_HEURE_FIN, IDC_SIMU_HEURE_FIN, false, 3, maree::ChampSimulation::Heure,
     "Heure_Fin"},
    {IDC_SIMU_DEF_INCREMENT, IDC_SIMU_INCREMENT, true, -1, maree::ChampSimulation::Increment,
     "Increment_Calcul"},
};

// Returns a reference into p, so writing through it changes the block: the step for indice -1,
// otherwise entry indice of the start or end date.
int32_t& Champ(ParamBlock* p, const ChampDefile& c) {
    if (c.indice < 0) return p->Increment_Calcul;
    return c.debut ? p->Debut_Simulation[c.indice] : p->Fin_Simulation[c.indice];
}

void Ecrit_Entier(HWND d, int id, int valeur) {
    char texte[24];
    // 24 characters hold any int with its sign.
    std::snprintf(texte, sizeof texte, "%d", valeur);
    SetDlgItemTextA(d, id, texte);
}

// The fields' boxes, each read as a whole number (Lit_Entier_Saisi: a text
// that only begins with one, "3,5" or "12 h", an empty box, one beyond an
// int32 or longer than a box takes is none).  A refused box shows its field
// again and is named; nothing of the boxes is taken while one is refused.
class Lecture_Champs {
  public:
    explicit Lecture_Champs(HWND d) : d_(d) {}
    // On refusal the box shows the field's current value again, and its name is queued so that
    // Refusees tells all refused names in one report.
    bool Lit(const ChampDefile& c, int32_t& valeur) {
        std::string texte;
        if (Texte_Boite(d_, c.edition, texte) && Lit_Entier_Saisi(texte.c_str(), valeur))
            return true;
        Ecrit_Entier(d_, c.edition, Champ(pParam, c));
        refus_.Ajoute(c.nom);
        return false;
    }
    // True, and told, when a box was refused.
    bool Refusees() { return refus_.Dit(); }

  private:
    HWND d_;
    // refus_ is built from d_, so d_ must stay declared before it.
    SaisiesRefusees refus_{d_};
};

void Montre_Champs(HWND d, const ParamBlock* p) {
    for (const ChampDefile& c : CHAMPS)
        Ecrit_Entier(d, c.edition, Champ(const_cast<ParamBlock*>(p), c));
}

void Montre_Dates(HWND d, const int32_t date[6], bool debut) {
    for (const ChampDefile& c : CHAMPS)
        if (c.indice >= 0 && c.debut == debut) Ecrit_Entier(d, c.edition, date[c.indice]);
}

void Montre_Chemin(HWND d, const ParamBlock* p) {
    // The name depends on the plain name, the start day, month and year, the kind and the effects,
    // so this must be called again after any of them changes.
    const std::string chemin =
        std::string(p->Chemin_NomFichier_Traitement) +
        maree::Nom_Fichier_Maree(p->NomFichier_Traitement_Seul, p->Debut_Simulation[2],
                                 p->Debut_Simulation[1], p->Debut_Simulation[0],
                                 p->Simulation_Elevation_Deviation, p->Simulation_Direct_Indirect);
    SetDlgItemTextA(d, IDC_FICHIER, chemin.c_str());
}

void Coche(HWND d, int id, bool oui) {
    CheckDlgButton(d, id, oui ? BST_CHECKED : BST_UNCHECKED);
}
bool Cochee(HWND d, int id) {
    return IsDlgButtonChecked(d, id) == BST_CHECKED;
}

void Montre_Effets(HWND d, int direct_indirect) {
    // direct_indirect 2 checks only the indirect box, 1 only the direct box, and any other value
    // both.
    Coche(d, IDC_SIMU_EFFET_DIRECT, direct_indirect != 2);
    Coche(d, IDC_SIMU_EFFET_INDIRECT, direct_indirect != 1);
}

void Montre_Genre(HWND d, int elevation_deviation) {
    Coche(d, IDC_SIMU_ELEVATION, elevation_deviation == 0);
    Coche(d, IDC_SIMU_DEVIATION, elevation_deviation != 0);
}

int Avertit(HWND d, const char* texte) {
    return Boite_Message(d, texte, D4[35], MB_OK | MB_TOPMOST | MB_ICONWARNING);
}

void Defilement(HWND d, HWND barre, int code) {
    ParamBlock* p = pParam;
    const int id = GetDlgCtrlID(barre);
    // The scroll bar is matched by id against the table; an unknown scroll bar does nothing.
    for (const ChampDefile& c : CHAMPS) {
        if (c.barre != id) continue;
        int32_t& champ = Champ(p, c);
        Lecture_Champs lecture(d);
        int32_t lu = champ;
        // The step starts from what the box shows, so a hand-typed value is stepped. A refused box
        // is reported, has already been reset to the field, and is not stepped.
        if (!lecture.Lit(c, lu) && lecture.Refusees()) return;
        // Written to the block at once, before "Valider"; the snapshots undo it on a refusal or a
        // cancel.
        champ = maree::Pas_Defilement(c.genre, lu, code);
        Ecrit_Entier(d, c.edition, champ);
        // The start year, month and day appear in the file name, so the path is shown again.
        if (c.debut && c.indice >= 0 && c.indice <= 2) Montre_Chemin(d, p);
        return;
    }
}

// The fields are narrowed to WORD for Formate_Date_Heure; the other SYSTEMTIME members stay zero.
void Formate(const maree::DateUTC& t, char* date, char* heure) {
    SYSTEMTIME s{};
    s.wYear = static_cast<WORD>(t.annee);
    s.wMonth = static_cast<WORD>(t.mois);
    s.wDay = static_cast<WORD>(t.jour);
    s.wHour = static_cast<WORD>(t.heure);
    s.wMinute = static_cast<WORD>(t.minute);
    s.wSecond = static_cast<WORD>(t.seconde);
    Formate_Date_Heure(s, date, heure);
}

void Stocke(int32_t date[6], const maree::DateUTC& t) {
    date[0] = t.annee;
    date[1] = t.mois;
    date[2] = t.jour;
    date[3] = t.heure;
    date[4] = t.minute;
    date[5] = t.seconde;
}

// A date normalised on the calendar and stored back with its day of the year;
// false when the typed day did not exist and the date fell in another month.
bool Normalise_Date(int32_t date[6], int32_t& jour_annee, maree::DateUTC& t) {
    // Minutes and seconds are dropped: only year, month, day and hour enter the normalisation.
    t = maree::Normalise_UTC(date[0], date[1], date[2], date[3], 0, 0);
    const bool meme_mois = t.mois == date[1];
    // Stored even when refused, so the caller can show the normalised date.
    Stocke(date, t);
    jour_annee = t.jour_annee;
    return meme_mois;
}

// "Valider": true when the dialog may end.
bool Valide_Simulation(HWND d) {
    ParamBlock* p = pParam;
    // Taken from the boxes first; the caller's snapshot undoes these two fields if validation
    // fails later.
    p->Simulation_Elevation_Deviation = Cochee(d, IDC_SIMU_ELEVATION) ? 0 : 1;
    const int effet = maree::Effet_Depuis_Cases(Cochee(d, IDC_SIMU_EFFET_DIRECT),
                                                Cochee(d, IDC_SIMU_EFFET_INDIRECT));
    // Any result other than 0 or 1 becomes 2.
    p->Simulation_Direct_Indirect = effet == 0 ? 0 : effet == 1 ? 1 : 2;

    Lecture_Champs lecture(d);
    int32_t lus[std::size(CHAMPS)] = {};
    // Every box is read before any field is written, so one refusal leaves all fields as they were
    // and all refused names are told together.
    for (std::size_t i = 0; i < std::size(CHAMPS); ++i) lecture.Lit(CHAMPS[i], lus[i]);
    if (lecture.Refusees()) return false;
    for (std::size_t i = 0; i < std::size(CHAMPS); ++i) Champ(p, CHAMPS[i]) = lus[i];
    // The minutes and seconds of both dates are always 0.
    p->Debut_Simulation[4] = p->Debut_Simulation[5] = 0;
    p->Fin_Simulation[4] = p->Fin_Simulation[5] = 0;

    // A step of 0 would never advance and one beyond a day skips whole days
    // of the tide tables.
    if (!maree::Increment_Valide(p->Increment_Calcul)) {
        Avertit(d, MESSAGE_INCREMENT);
        return false;
    }

    // Calendar check; the dates are Universal Time and stay so.
    maree::DateUTC debut;
    if (!Normalise_Date(p->Debut_Simulation, p->Jour_Annee_Debut, debut)) {
        Boite_Message(d, D4[33], D4[35], MB_OK);
        Montre_Dates(d, p->Debut_Simulation, true);
        // The path is refreshed only for the start date because the end date does not appear in
        // the file name.
        Montre_Chemin(d, p);
        return false;
    }
    maree::DateUTC fin;
    if (!Normalise_Date(p->Fin_Simulation, p->Jour_Annee_Fin, fin)) {
        Boite_Message(d, D4[34], D4[35], MB_OK);
        Montre_Dates(d, p->Fin_Simulation, false);
        return false;
    }
    // The times are kept in 32-bit seconds since 1970.
    if (!maree::Annee_Simulation_Valide(debut.annee) ||
        !maree::Annee_Simulation_Valide(fin.annee)) {
        Avertit(d, MESSAGE_ANNEE_HORS_LIMITES);
        return false;
    }

    // Date_Maree and Heure_Maree serve as buffers: after both calls they hold the end date.
    Formate(debut, p->Date_Maree, p->Heure_Maree);
    std::snprintf(p->Texte_Debut_Simulation, sizeof p->Texte_Debut_Simulation, "%s  %s",
                  p->Date_Maree, p->Heure_Maree);
    Formate(fin, p->Date_Maree, p->Heure_Maree);
    std::snprintf(p->Texte_Fin_Simulation, sizeof p->Texte_Fin_Simulation, "%s  %s", p->Date_Maree,
                  p->Heure_Maree);
    p->Nombre_Jours_Simulation = p->Jour_Annee_Fin - p->Jour_Annee_Debut;

    // The order is checked only after both dates have been normalised and stored.
    switch (maree::Controle_Ordre(p->Debut_Simulation, p->Fin_Simulation)) {
    case maree::OrdreDates::Jour:
        Avertit(d, MESSAGE_ORDRE_JOUR);
        return false;
    case maree::OrdreDates::Mois:
        Avertit(d, MESSAGE_ORDRE_MOIS);
        return false;
    case maree::OrdreDates::Annee:
        Avertit(d, MESSAGE_ORDRE_ANNEE);
        return false;
    case maree::OrdreDates::Correct:
        break;
    }
    // Only year, month, day and hour are used; minutes and seconds are passed as 0.
    p->Time_Debut_Simulation = static_cast<int32_t>(
        maree::Secondes_UTC(debut.annee, debut.mois, debut.jour, debut.heure, 0, 0));
    p->Time_Fin_Simulation =
        static_cast<int32_t>(maree::Secondes_UTC(fin.annee, fin.mois, fin.jour, fin.heure, 0, 0));
    return true;
}

}  // namespace

// While a hook is installed, Choix_Fichier_Maree calls it instead of the common file dialog, and
// the hook returns the choice through its string argument.
void Installe_Hook_Choix_Fichier_Maree(ChoixFichierMareeHook hook) {
    Hook() = std::move(hook);
}
void Retire_Hook_Choix_Fichier_Maree() {
    Hook() = nullptr;
}

namespace {
UINT_PTR CALLBACK Crochet_Choix(HWND, UINT, WPARAM, LPARAM) {
    // Returning FALSE leaves every message to the common dialog's own handling.
    return FALSE;
}
}  // namespace

HANDLE Choix_Fichier_Maree(HWND proprietaire, HWND) {
    ParamBlock* p = pParam;
    std::string choisi;
    bool confirme = false;
    DWORD erreur = 0;
    if (!Action_Operateur()) {
        // Nobody to choose: as a cancel, the names stay as they are.
        return INVALID_HANDLE_VALUE;
    }
    if (Hook()) {
        confirme = Hook()(choisi);
    } else {
        // The buffer starts with the filter pattern as the proposed name; nMaxFile bounds the path
        // written back to MAX_PATH.
        char fichier[MAX_PATH] = "*.txt";
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = proprietaire;
        ofn.lpstrFilter = "*.txt\0*.txt\0\0";
        ofn.lpstrFile = fichier;
        ofn.nMaxFile = sizeof fichier;
        ofn.Flags = OFN_ENABLEHOOK | OFN_EXPLORER | OFN_HIDEREADONLY;
        ofn.lpfnHook = Crochet_Choix;
        confirme = Porte_Choix_Fichier(&ofn, true) != FALSE;
        if (confirme)
            choisi = fichier;
        else
            erreur = CommDlgExtendedError();
    }
    if (!confirme) {
        if (erreur != 0) {
            char texte[64];
            std::snprintf(texte, sizeof texte, "Erreur %lu", static_cast<unsigned long>(erreur));
            Boite_Message(proprietaire, texte, nullptr, MB_OK);
        }
        return INVALID_HANDLE_VALUE;
    }
    // Example: "C:\\data\\mesures.txt" gives dossier "C:\\data\\", nom "mesures.txt", base
    // "mesures" and seul "mesures.TXT".
    const std::size_t barre = choisi.find_last_of('\\');
    const std::string dossier =
        barre == std::string::npos ? std::string() : choisi.substr(0, barre + 1);
    const std::string nom = barre == std::string::npos ? choisi : choisi.substr(barre + 1);
    // The last four characters are dropped whatever they are; a name shorter than four gives an
    // empty base.
    const std::string base = nom.size() >= 4 ? nom.substr(0, nom.size() - 4) : std::string();
    const std::string date_nom = maree::Nom_Fichier_Maree(
        nom, p->Debut_Simulation[2], p->Debut_Simulation[1], p->Debut_Simulation[0],
        p->Simulation_Elevation_Deviation, p->Simulation_Direct_Indirect);
    const std::string seul = base + ".TXT";
    // All three sizes are checked before any copy, so the Copie calls below cannot fail and either
    // every name changes or none does.
    if (dossier.size() >= sizeof p->Chemin_NomFichier_Traitement ||
        date_nom.size() >= sizeof p->NomFichier_Traitement ||
        seul.size() >= sizeof p->NomFichier_Traitement_Seul) {
        Echec_Ouverture(proprietaire);
        return INVALID_HANDLE_VALUE;
    }
    // Neither the choice nor what the simulation would write into, on any
    // day and for any kind of file, may be one of the program's files:
    // refused before the disk is touched.
    if (!Choix_Maree_Admis(proprietaire, choisi, dossier + date_nom)) return INVALID_HANDLE_VALUE;
    // The place must take a file (none left behind by the check).
    if (!Essai_Ecriture(choisi)) {
        Echec_Ouverture(proprietaire);
        return INVALID_HANDLE_VALUE;
    }
    Copie(p->Chemin_NomFichier_Traitement, dossier);
    Copie(p->NomFichier_Traitement, date_nom);
    Copie(p->NomFichier_Traitement_Seul, seul);
    // nullptr means the names were stored; INVALID_HANDLE_VALUE means a cancel or refusal with the
    // names untouched.
    return nullptr;
}

INT_PTR Ouvre_Dialogue_Maree(HWND proprietaire, const char* nom, DLGPROC procedure) {
    // DIALOGUE_NON_OUVERT when no operator can act, -1 when the template is missing.
    if (!Action_Operateur()) return DIALOGUE_NON_OUVERT;
    LPCDLGTEMPLATEA modele = Modele_Dialogue(nom);
    if (!modele) return -1;
    return Porte_Dialogue(Module_Programme(), modele, proprietaire, procedure, 0);
}

INT_PTR CALLBACK TRAITEMENT_SIMULEDlgProc(HWND d, UINT message, WPARAM w, LPARAM l) {
    ParamBlock* p = pParam;
    switch (message) {
    case WM_INITDIALOG:
        Montre_Chemin(d, p);
        // These opening snapshots are what "Annuler" restores.
        Copie_Simulation.Prend(*p);
        Noms_Ouverture.Prend(*p);
        Montre_Champs(d, p);
        Montre_Genre(d, p->Simulation_Elevation_Deviation);
        Montre_Effets(d, p->Simulation_Direct_Indirect);
        return TRUE;
    case WM_VSCROLL:
        Defilement(d, reinterpret_cast<HWND>(l), LOWORD(w));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDC_SIMU_ELEVATION:
        case IDC_SIMU_DEVIATION:
            // The kind is written to the block at once; the effect boxes are redrawn as they
            // stand.
            p->Simulation_Elevation_Deviation = LOWORD(w) == IDC_SIMU_ELEVATION ? 0 : 1;
            Montre_Genre(d, p->Simulation_Elevation_Deviation);
            Montre_Effets(d, p->Simulation_Direct_Indirect);
            Montre_Chemin(d, p);
            return TRUE;
        case IDC_SIMU_EFFET_DIRECT:
        case IDC_SIMU_EFFET_INDIRECT: {
            Montre_Genre(d, p->Simulation_Elevation_Deviation);
            int effet = maree::Effet_Depuis_Cases(Cochee(d, IDC_SIMU_EFFET_DIRECT),
                                                  Cochee(d, IDC_SIMU_EFFET_INDIRECT));
            // effet < 0 when neither box is checked: direct is checked again so that at least one
            // effect stays chosen.
            if (effet < 0) {
                Coche(d, IDC_SIMU_EFFET_DIRECT, true);
                effet = 1;
            }
            p->Simulation_Direct_Indirect = effet;
            Montre_Chemin(d, p);
            return TRUE;
        }
        case IDC_REPERTOIRE:
            // The chosen names go straight into the block, and only the path shown is refreshed.
            Choix_Fichier_Maree(d, nullptr);
            Montre_Chemin(d, p);
            return TRUE;
        case IDOK: {
            // A "Valider" refused takes nothing: the fields stay as they were
            // before it, the boxes as the operator left them.
            CopieChamps avant = Champs_Simulation();
            avant.Prend(*p);
            if (!Valide_Simulation(d)) {
                avant.Remet(*p);
                return TRUE;
            }
            // The names chosen go into use once the state file holds them.
            if (!Noms_Ouverture.Garde(d, *p)) {
                avant.Remet(*p);
                // After avant.Remet, this puts the names back to those of the opening, not to
                // those just before "Valider".
                Noms_Ouverture.Remet(*p);
                Montre_Chemin(d, p);
                return TRUE;
            }
            EndDialog(d, 1);
            return TRUE;
        }
        case IDCANCEL:
            // Every simulation field, names included, goes back to its value at opening.
            Copie_Simulation.Remet(*p);
            EndDialog(d, 2);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK PARAM_REGLAGE_SAUVE_MAREEDlgProc(HWND d, UINT message, WPARAM w, LPARAM) {
    ParamBlock* p = pParam;
    // Shows the folder and the dated name as stored, without rebuilding the date.
    auto montre = [&]() {
        const std::string texte =
            std::string(p->Chemin_NomFichier_Traitement) + p->NomFichier_Traitement;
        SetDlgItemTextA(d, IDC_FICHIER, texte.c_str());
    };
    switch (message) {
    case WM_INITDIALOG:
        montre();
        Noms_Ouverture.Prend(*p);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDC_REPERTOIRE:
            Choix_Fichier_Maree(d, nullptr);
            montre();
            return TRUE;
        case IDOK:
            // The names chosen go into use once the state file holds them;
            // otherwise the former ones are shown again.
            if (Noms_Ouverture.Garde(d, *p))
                EndDialog(d, 1);
            else
                montre();
            return TRUE;
        case IDCANCEL:
            // Only the three name keys are restored: nothing else is changed by this dialog.
            Noms_Ouverture.Remet(*p);
            EndDialog(d, 2);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
