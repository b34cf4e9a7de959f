#include "recording/base_donnees.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/faute_lecture.h"
#include "core/fautes_repetees.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "recording/colonnes_base.h"
#include "recording/etat_lien_base.h"
#include "recording/lien_base.h"

LienOdbc* Lien_Base_Odbc = nullptr;

const char* Titre_Erreur_Base(int lien, bool dialogue) {
    if (lien == 1) return Texte_Programme(dialogue ? MSG_TITRE_ERREUR_ADO_DIALOGUE : MSG_TITRE_ERREUR_ADO);
    const char* titre = dialogue ? D3[79] : D4[31];
    return titre[0] ? titre : "Erreur ODBC";
}

namespace {

std::string Texte_Champ(const char* champ, std::size_t taille) {
    return std::string(champ, strnlen(champ, taille));
}

// The statements that extend a table, the key last; false when a name is not
// a plain identifier.
bool Instructions_Colonnes(const char* table, InstallConfig* config, RackRecord** racks,
                           std::vector<std::string>& instructions) {
    if (table == nullptr || config == nullptr || racks == nullptr) return false;
    const std::string t = Texte_Champ(table, 80);
    if (!Identifiant_SQL_Valide(t)) return false;
    const std::vector<ColonneBase> colonnes = Colonnes_Base(*config, racks, Texte_Champ(D3[55], TAILLE_SLOT));
    if (!Premier_Nom_Refuse(colonnes).empty()) return false;
    for (const ColonneBase& c : colonnes) instructions.push_back(Texte_Ajout_Colonne(t, c));
    return true;
}

HWND Proprietaire_Base = nullptr;

// The owner of the driver manager's dialog at the last ODBC connection (null:
// none could be shown).
HWND Proprietaire_Connexion = nullptr;

// One of the link's commands asked by the dialog or the recording start, run
// as the controller runs it.
void Commande_Lien(int id, LPARAM l = 0) { Commande_Base_Donnees(Proprietaire_Base, id, l); }

// The name the operator knows the link by: its data source, or its database
// over ADO; never the connection string, which may hold a password.
std::string Source_Lien(int lien) {
    const ParamBlock* p = pParam;
    if (p == nullptr) return "";
    return lien == 1 ? Texte_Champ(p->Nom_Base_Access, sizeof p->Nom_Base_Access)
                     : Texte_Champ(p->DataSource, sizeof p->DataSource);
}

// Without it a failed connection goes unnoticed (no driver dialog shows here)
// and the operator believes the rows are being kept.
void Signale_Connexion_Impossible(int lien) {
    FauteLecture f = Faute(MSG_BASE_CONNEXION_IMPOSSIBLE);
    f.texte = Source_Lien(lien);
    const std::string texte = Compose_Faute(Texte_Programme(f.message), f) + "\n" +
                              Texte_Programme(MSG_BASE_ENREGISTREMENTS_HORS_BASE);
    // Asked by the settings dialog, but also by commands nobody answers:
    // told without waiting.
    Avis(texte, Titre_Erreur_Base(lien), MB_ICONERROR);
}

// ---------------------------------------------------------------------------
// The link as the window thread holds it

int64_t Secondes_Systeme() { return static_cast<int64_t>(GetTickCount64() / 1000); }

std::function<int64_t()>& Horloge_Reglee() {
    static std::function<int64_t()> horloge;
    return horloge;
}

int64_t Horloge_Lien() { return Horloge_Reglee() ? Horloge_Reglee()() : Secondes_Systeme(); }

// What the window thread keeps of a job handed over.
struct SuiviTache {
    int lien = 0;
    bool ligne = false;
    bool dire_echec = false;           // a connection asked once: its failure is told
    bool attendue = false;             // its answer is waited for
    std::function<void()> non_gardee;  // a row: its record missed the database after all
};

struct Lien {
    EtatLienBase etat{[] { return Horloge_Lien(); }, Delais_Base()};
    FilBase* fil = nullptr;
    int type = 0;              // the link as last asked: 0 ODBC, 1 ADO
    uint64_t generation = 0;   // a new thread, each time one is given up or stopped
    std::map<uint64_t, SuiviTache> suivis;
    std::map<uint64_t, ReponseBase> reponses_attendues;
    // The highest UTC of the rows handed over since the link was opened.
    bool utc_connu = false;
    int32_t utc_max = 0;
};

Lien& L() {
    static Lien lien;
    return lien;
}

void Dit(const AnnonceLien& a, int lien) {
    const DelaisLienBase d = Delais_Base();
    const std::string source = Source_Lien(lien);
    char texte[1024];
    if (a.debut) {
        char cause[256];
        const std::string delai =
            std::to_string(a.debut->cause == CauseCoupure::Silence ? d.requete : d.connexion);
        switch (a.debut->cause) {
        case CauseCoupure::Connexion:
            std::snprintf(cause, sizeof cause, Texte_Programme(MSG_BASE_CAUSE_CONNEXION), delai.c_str());
            break;
        case CauseCoupure::Perte:
            std::snprintf(cause, sizeof cause, "%s", Texte_Programme(MSG_BASE_CAUSE_PERTE));
            break;
        case CauseCoupure::Silence:
            std::snprintf(cause, sizeof cause, Texte_Programme(MSG_BASE_CAUSE_SILENCE), delai.c_str());
            break;
        }
        std::snprintf(texte, sizeof texte, Texte_Programme(MSG_BASE_COUPURE), a.debut->debut.c_str(), source.c_str(),
                      cause, std::to_string(d.premier_essai).c_str(), std::to_string(d.dernier_essai).c_str());
        Avis(texte, Titre_Erreur_Base(lien), MB_ICONERROR);
    }
    if (a.fin) {
        std::snprintf(texte, sizeof texte, Texte_Programme(MSG_BASE_RETOUR), source.c_str(), a.fin->debut.c_str(),
                      a.fin->fin.c_str(), std::to_string(a.fin->perdus).c_str());
        Avis(texte, Titre_Erreur_Base(lien), MB_ICONINFORMATION);
    }
}

// Base_Connectee follows the link.
void Reflete() {
    Lien& l = L();
    if (l.etat.Etat() != EtatLien::Ouvert) Lien_Base_Odbc = nullptr;
    if (pParam != nullptr) pParam->Base_Connectee = l.etat.Etat() == EtatLien::Ouvert ? 1 : 0;
}

void Alarme_Transfert() {
    if (pParam != nullptr) pParam->Erreur_Transfert_ODBC = 1;
}

void Traite(const ReponseBase& r) {
    Lien& l = L();
    SuiviTache s;
    auto i = l.suivis.find(r.numero);
    if (i != l.suivis.end()) {
        s = std::move(i->second);
        l.suivis.erase(i);
    }
    const std::string quand = Quand_Faute();
    switch (r.genre) {
    case GenreTache::Connexion:
        if (r.issue == IssueInstruction::Faite) {
            Dit(l.etat.Connexion_Faite(quand), s.lien);
            if (l.etat.Etat() == EtatLien::Ouvert && r.odbc != nullptr) Lien_Base_Odbc = r.odbc;
        } else {
            const bool voulu = l.etat.Voulu();
            Dit(l.etat.Connexion_Echouee(quand), s.lien);
            if (s.dire_echec) Signale_Connexion_Impossible(s.lien);
            // The recording's records cannot reach the database.
            if (voulu && pParam != nullptr && pParam->Format_Fichier == 1) Alarme_Transfert();
        }
        break;
    case GenreTache::Ligne:
        if (r.issue == IssueInstruction::Faite) {
            Dit(l.etat.Ligne_Prise(quand), s.lien);
            if (s.lien == 0 && pParam != nullptr) pParam->Erreur_Transfert_ODBC = 0;
        } else {
            Dit(r.issue == IssueInstruction::Refusee ? l.etat.Ligne_Refusee(quand) : l.etat.Ligne_Perdue(quand),
                s.lien);
            Alarme_Transfert();
            if (s.non_gardee) s.non_gardee();
        }
        break;
    case GenreTache::Instructions:
        if (r.issue == IssueInstruction::Perdue)
            Dit(l.etat.Tache_Perdue(quand), s.lien);
        else
            l.etat.Tache_Faite();
        break;
    case GenreTache::Deconnexion:
        l.etat.Tache_Faite();
        break;
    }
    if (s.attendue) l.reponses_attendues[r.numero] = r;
    Reflete();
}

void Traite_Reponses() {
    Lien& l = L();
    if (l.fil == nullptr) return;
    for (const ReponseBase& r : l.fil->Reponses()) Traite(r);
}

// The thread stopped answering: given up with what it held, so that the
// link's attempts run on a new one, however many given up before it still
// wait for their calls (the state caps how many may, see Confie).
void Abandonne_Fil() {
    Lien& l = L();
    Traite_Reponses();
    const uint64_t fil = l.fil->Numero();
    l.fil->Abandonne();
    l.fil = nullptr;
    ++l.generation;
    std::vector<std::function<void()>> non_gardees;
    bool dire_echec = false;
    int lien = l.type;
    bool lignes = false;
    for (auto& [numero, s] : l.suivis) {
        if (s.non_gardee) non_gardees.push_back(std::move(s.non_gardee));
        dire_echec = dire_echec || s.dire_echec;
        lignes = lignes || s.ligne;
        lien = s.lien;
    }
    l.suivis.clear();
    Dit(l.etat.Abandon(Quand_Faute(), fil), lien);
    // A connection asked once that never answered is told as failed.
    if (dire_echec) Signale_Connexion_Impossible(lien);
    // The rows it held are lost, and a recording's link is down.
    if ((lignes || l.etat.Voulu()) && pParam != nullptr && pParam->Format_Fichier == 1) Alarme_Transfert();
    Reflete();
    for (const auto& f : non_gardees) f();
}

void Controle_Fil() {
    Lien& l = L();
    l.etat.Regle_Delais(Delais_Base());
    Traite_Reponses();
    if (l.fil != nullptr && l.fil->Bloque(GetTickCount64())) Abandonne_Fil();
    l.etat.Regle_Abandonnes(FilBase::Numeros_Abandonnes_En_Vie());
}

// Past the cap of threads given up, the oldest let go: told once an outage.
void Dit_Fil_Lache(int lien) {
    const std::optional<FilLache> lache = L().etat.Fil_Lache_A_Dire();
    if (!lache) return;
    char texte[1024];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_BASE_FILS_LACHES), Source_Lien(lien).c_str(),
                  std::to_string(lache->en_attente).c_str(), lache->depuis.c_str(),
                  std::to_string(Delais_Base().dernier_essai).c_str());
    Avis(texte, Titre_Erreur_Base(lien), MB_ICONWARNING);
}

// Hands a job over (a thread made when there is none); its number, 0 when no
// thread can be made (as many given up as may be still wait).
uint64_t Confie(TacheBase tache, SuiviTache suivi) {
    Lien& l = L();
    if (l.fil == nullptr) {
        l.etat.Regle_Abandonnes(FilBase::Numeros_Abandonnes_En_Vie());
        if (!l.etat.Place_Pour_Un_Fil()) {
            Efface_Secret(tache.chaine);
            return 0;
        }
        l.fil = FilBase::Demarre();
        ++l.generation;
    }
    // A waiting thread let go to make room (here or by the attempt that
    // hands this job over) is told once.
    Dit_Fil_Lache(tache.lien);
    const uint64_t numero = l.fil != nullptr ? l.fil->Depose(std::move(tache)) : 0;
    if (numero != 0) l.suivis[numero] = std::move(suivi);
    Efface_Secret(tache.chaine);
    return numero;
}

std::string Chaine_Lien(int lien) { return lien == 1 ? Chaine_Connexion_ADO() : Chaine_Connexion_ODBC(); }

// Runs the windows' messages for a moment.  False when the program is
// quitting (its quit message is posted again for the loop that ends it).
bool Pompe_Un_Instant() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return true;
}

// Waits for the answer of job `numero`, the windows' messages run meanwhile;
// false when the thread was given up (past its bounds) or the program quits.
bool Attend(uint64_t numero, ReponseBase* reponse) {
    Lien& l = L();
    const uint64_t generation = l.generation;
    for (;;) {
        Controle_Fil();
        auto i = l.reponses_attendues.find(numero);
        if (i != l.reponses_attendues.end()) {
            if (reponse != nullptr) *reponse = i->second;
            l.reponses_attendues.erase(i);
            return true;
        }
        if (l.generation != generation || !Pompe_Un_Instant()) return false;
    }
}

// A connection asked: handed over unless one runs or the link is open.
// `garder`: the recording's link, kept up; `attendre`: the settings' steps,
// which wait for its result (or for the attempt running).
void Connexion_Lien(int lien, HWND invite, bool garder, bool attendre) {
    Lien& l = L();
    Controle_Fil();
    if (l.etat.Demande_Connexion(garder)) {
        l.type = lien;
        TacheBase t;
        t.genre = GenreTache::Connexion;
        t.lien = lien;
        t.chaine = Chaine_Lien(lien);
        t.invite = invite;
        SuiviTache s;
        s.lien = lien;
        // Asked once, its failure is told; asked while the recording's link
        // is down, it is that outage's, told once already.  The settings
        // always tell theirs.
        s.dire_echec = !garder && (!l.etat.Voulu() || attendre);
        s.attendue = attendre;
        const uint64_t numero = Confie(std::move(t), s);
        if (numero == 0) {
            ReponseBase r;
            r.genre = GenreTache::Connexion;
            r.issue = IssueInstruction::Perdue;
            l.suivis[0] = s;
            Traite(r);
            l.reponses_attendues.erase(0);
        } else if (attendre) {
            Attend(numero, nullptr);
        }
    } else if (attendre) {
        const uint64_t generation = l.generation;
        while (l.etat.Etat() == EtatLien::Connexion && l.generation == generation && Pompe_Un_Instant())
            Controle_Fil();
        // Down, its thread still held by the calls of the outage: the
        // settings are told the connection cannot be made now.
        if (l.etat.Etat() == EtatLien::Coupe) Signale_Connexion_Impossible(lien);
    }
    Reflete();
}

// Statements of the settings on the link, waited for: 0, else -1 (ODBC) or
// the ADO class; -1 also when the thread did not answer within its bounds,
// which is then told (`sans_reponse`).
int Instructions_Lien(int lien, std::vector<std::string> instructions, const std::string& cle,
                      const std::string& index, bool* sans_reponse) {
    *sans_reponse = false;
    TacheBase t;
    t.genre = GenreTache::Instructions;
    t.lien = lien;
    if (lien == 1) t.chaine = Chaine_Connexion_ADO();
    t.instructions = std::move(instructions);
    t.cle = cle;
    t.index = index;
    SuiviTache s;
    s.lien = lien;
    s.attendue = true;
    L().etat.Tache_Envoyee();
    const uint64_t numero = Confie(std::move(t), s);
    ReponseBase r;
    if (numero == 0) {
        L().etat.Tache_Faite();
    } else if (Attend(numero, &r)) {
        return r.code;
    }
    *sans_reponse = true;
    return -1;
}

// The steps of the settings tell the operator that the database did not
// answer, in his dialog.
void Dit_Sans_Reponse(HWND dialogue, int lien) {
    char texte[512];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_BASE_SANS_REPONSE), Source_Lien(lien).c_str());
    Boite_Message(dialogue, texte, Titre_Erreur_Base(lien, true), MB_OK | MB_ICONERROR);
}

// The table commands over ADO, waited for; -1 when the database refused or
// did not answer.
int Table_Ado(std::vector<std::string> instructions, const std::string& cle, const std::string& index) {
    bool sans_reponse = false;
    return Instructions_Lien(1, std::move(instructions), cle, index, &sans_reponse) != 0 ? -1 : 0;
}

void Ferme_Lien() {
    Lien& l = L();
    const bool ouvert = l.etat.Etat() != EtatLien::Ferme;
    l.etat.Ferme();
    l.utc_connu = false;
    if (ouvert && l.fil != nullptr) {
        TacheBase t;
        t.genre = GenreTache::Deconnexion;
        l.etat.Tache_Envoyee();
        if (Confie(std::move(t), SuiviTache{}) == 0) l.etat.Tache_Faite();
    }
    Reflete();
}

// A link's recording connection when none is configured: told once.
bool Sans_Lien_Dit = false;

}  // namespace

// ---------------------------------------------------------------------------
// ODBC

std::string Chaine_Connexion_ODBC() {
    if (pParam == nullptr) return "";
    const std::string source = Texte_Champ(pParam->DataSource, sizeof pParam->DataSource);
    if (source.empty()) return "";
    const std::string chemin = Texte_Champ(Repertoire_Application, sizeof Repertoire_Application) + "\\" + source;
    return "FILEDSN=" + Chemin_Pour_Pilote(chemin);
}

HWND Proprietaire_Derniere_Connexion_ODBC() { return Proprietaire_Connexion; }

// ---------------------------------------------------------------------------
// ADO

std::string Chaine_Connexion_ADO() {
    if (pParam == nullptr) return "";
    return Texte_Champ(pParam->StringConnection, sizeof pParam->StringConnection) +
           Texte_Champ(pParam->Nom_Base_Access, sizeof pParam->Nom_Base_Access);
}

// ---------------------------------------------------------------------------
// Controller commands

void Installe_Proprietaire_Base(HWND proprietaire) {
    Proprietaire_Base = proprietaire;
    // A new life of the program: a link left by an earlier one (the tests
    // start several) is closed, its thread ends once its jobs are done, and
    // nothing it answers is waited for.
    Lien& l = L();
    if (l.fil != nullptr) {
        if (l.etat.Etat() != EtatLien::Ferme) {
            TacheBase t;
            t.genre = GenreTache::Deconnexion;
            l.fil->Depose(std::move(t));
        }
        l.fil->Arrete();
    }
    l.fil = nullptr;
    ++l.generation;
    l.suivis.clear();
    l.reponses_attendues.clear();
    l.utc_connu = false;
    l.etat = EtatLienBase([] { return Horloge_Lien(); }, Delais_Base());
    Lien_Base_Odbc = nullptr;
    Sans_Lien_Dit = false;
}

void Retire_Proprietaire_Base(HWND proprietaire) {
    if (Proprietaire_Base == proprietaire) Proprietaire_Base = nullptr;
}

bool Commande_Base_Donnees(HWND controleur, int id, LPARAM l) {
    ParamBlock* p = pParam;
    switch (id) {
    case TTY_ODBC_CONNEXION:
        if (p != nullptr) {
            // Only the operator's connection from the database settings
            // may bring up the driver manager's dialog; the restore's, a
            // recording start's or a resume's ask nothing and tell their
            // failure.
            Proprietaire_Connexion = l == ODBC_INVITE_OPERATEUR && Action_Operateur() ? controleur : nullptr;
            Connexion_Lien(0, Proprietaire_Connexion, false, l == ODBC_INVITE_OPERATEUR);
        }
        return true;
    case TTY_ODBC_DECONNEXION:
        // Also sent after a failed column addition over ADO: there is no
        // connection to close then, the link simply stops being usable.
        if (p != nullptr) Ferme_Lien();
        return true;
    case TTY_ADO_CONNEXION:
        if (p != nullptr) Connexion_Lien(1, nullptr, false, l == ODBC_INVITE_OPERATEUR);
        return true;
    case TTY_ADO_CREE_TABLE:
        if (p != nullptr) {
            const std::string t = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
            const int r = Identifiant_SQL_Valide(t) ? Table_Ado({Texte_Creation_Table(t)}, "", "") : -1;
            if (pParam != nullptr) pParam->Resultat_Creation_Table = r;
        }
        return true;
    case TTY_ADO_MODIFIE_TABLE:
        if (p != nullptr) {
            std::vector<std::string> instructions;
            const std::string t = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
            const int r = Instructions_Colonnes(p->Table_Access, Config_Inst, Tab_Racks, instructions)
                              ? Table_Ado(instructions, Texte_Cle_Primaire(t), Texte_Index_Unique(t))
                              : -1;
            if (pParam != nullptr) pParam->Resultat_Modif_Table = r;
        }
        return true;
    default:
        return false;
    }
}

void Suivi_Lien_Base() {
    Controle_Fil();
    Lien& l = L();
    if (pParam == nullptr || !l.etat.Essai_Du()) return;
    // The link made again as it was asked, nobody asked.
    TacheBase t;
    t.genre = GenreTache::Connexion;
    t.lien = l.type;
    t.chaine = Chaine_Lien(l.type);
    SuiviTache s;
    s.lien = l.type;
    if (Confie(std::move(t), s) == 0) {
        ReponseBase r;
        r.genre = GenreTache::Connexion;
        r.issue = IssueInstruction::Perdue;
        l.suivis[0] = s;
        Traite(r);
    }
}

bool Attente_Lien_Base(DWORD ms) {
    const ULONGLONG fin = GetTickCount64() + ms;
    for (;;) {
        Suivi_Lien_Base();
        if (L().etat.En_Vol() == 0) return true;
        if (GetTickCount64() >= fin || !Pompe_Un_Instant()) return false;
    }
}

void Regle_Horloge_Lien_Base(std::function<int64_t()> horloge) { Horloge_Reglee() = std::move(horloge); }

void Arret_Lien_Base() {
    Lien& l = L();
    Traite_Reponses();
    const DelaisLienBase d = Delais_Base();
    const ULONGLONG fin = GetTickCount64() + static_cast<ULONGLONG>(d.requete) * 1000;
    // The rows handed over are given a statement's time-out to be answered;
    // nothing else runs meanwhile (the program is ending).
    while (l.fil != nullptr && l.etat.Lignes_En_Vol() > 0 && GetTickCount64() < fin) {
        Sleep(20);
        Traite_Reponses();
    }
    std::vector<std::function<void()>> non_gardees;
    for (auto& [numero, s] : l.suivis)
        if (s.ligne && s.non_gardee) non_gardees.push_back(std::move(s.non_gardee));
    l.suivis.clear();
    l.reponses_attendues.clear();
    const bool repondu = l.etat.En_Vol() == 0;
    const std::optional<CoupureBase> coupure = l.etat.Arret(Quand_Faute());
    if (coupure) {
        char texte[1024];
        std::snprintf(texte, sizeof texte, Texte_Programme(MSG_BASE_ARRET), coupure->debut.c_str(),
                      Source_Lien(l.type).c_str(), std::to_string(coupure->perdus).c_str());
        Avis(texte, Titre_Erreur_Base(l.type), MB_ICONERROR);
    }
    // A record whose day-file copy failed and that the database did not
    // answer is lost, not kept in the database.
    for (const auto& f : non_gardees) f();
    if (l.fil != nullptr) {
        if (repondu) {
            // Its connection closed with the server told, when it answers.
            TacheBase t;
            t.genre = GenreTache::Deconnexion;
            l.fil->Depose(std::move(t));
            l.fil->Arrete(static_cast<DWORD>(d.requete) * 1000);
        } else {
            l.fil->Abandonne();
        }
    }
    l.fil = nullptr;
    ++l.generation;
    Reflete();
}

// ---------------------------------------------------------------------------
// Row of a record

bool Enregistre_Mesures_Base(const std::function<void()>& non_gardee) {
    ParamBlock* p = pParam;
    if (p == nullptr || Config_Inst == nullptr) return false;
    if (p->sauve_fichier != 1 || p->Format_Fichier != 1) return false;
    Controle_Fil();
    // The record is consumed, taken or lost: its sums and counts start
    // again, and the racks get their record back.
    const auto fin_enregistrement = [] {
        int nb = Config_Inst->Nb_Racks;
        if (nb > MAX_RACKS_RECORDS) nb = MAX_RACKS_RECORDS;
        for (int r = 1; r <= nb; ++r) {
            if (Tab_Racks[r] == nullptr) continue;
            Tab_Racks[r]->NbPt = 0.0;
            if (hInstrio != nullptr) Ecriture_Rack_QOR(static_cast<HINSTRIO>(hInstrio), r, Tab_Racks[r]);
        }
    };
    Lien& l = L();
    const std::string quand = Quand_Faute();
    // A record due while the link is down or not made is lost: that is alarm
    // 6000, not a silent return behind a green light.  Its sums go with it,
    // or the first record after the outage would average the whole outage.
    if (l.etat.Etat() != EtatLien::Ouvert && l.etat.Etat() != EtatLien::Connexion) {
        Dit(l.etat.Ligne_Due(quand).annonce, l.type);
        Alarme_Transfert();
        Remise_A_Zero_Sommes_Base(*Config_Inst, Tab_Racks);
        fin_enregistrement();
        return false;
    }
    p->Nombre_Enregistrements += 1;

    EnteteLigneBase entete;
    entete.secondes = p->Time_Enregistrement;
    entete.date = Texte_Champ(p->Texte_Date, sizeof p->Texte_Date);
    entete.heure = Texte_Champ(p->Texte_Heure, sizeof p->Texte_Heure);
    entete.periode_acquisition = p->Periode_Acq;
    entete.periode_sauvegarde = p->Periode_Sauvegarde_Continu;
    const std::string table = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
    std::string ligne = Texte_Ligne_Base(table, entete, *Config_Inst, Tab_Racks, &p->Code_Erreur_Sauvegarde, true);
    fin_enregistrement();

    if (!Identifiant_SQL_Valide(table)) {
        // A name changed behind the dialog's back (state file): nothing is sent.
        Alarme_Transfert();
        return false;
    }
    if (p->type_lien_access != 0 && p->type_lien_access != 1) return false;
    // The link holds as many rows as it may: this one misses the database.
    const SortLigne sort = l.etat.Ligne_Due(quand);
    Dit(sort.annonce, l.type);
    if (!sort.envoyee) {
        Alarme_Transfert();
        Reflete();
        return false;
    }
    TacheBase t;
    t.genre = GenreTache::Ligne;
    t.lien = l.type;
    if (l.type == 1) t.chaine = Chaine_Connexion_ADO();
    t.instructions.push_back(std::move(ligne));
    // A record of a second already handed over (records under a second
    // apart, a clock set back) has the D_H and UTC of an earlier row, which
    // a check would take for this one's: it gets none, and the table's key
    // refuses it when the earlier row is there.
    if (!l.utc_connu || entete.secondes > l.utc_max) {
        t.verification = Verification_Ligne(table, entete);
        l.utc_connu = true;
        l.utc_max = entete.secondes;
    }
    SuiviTache s;
    s.lien = l.type;
    s.ligne = true;
    s.non_gardee = non_gardee;
    if (Confie(std::move(t), std::move(s)) == 0) {
        Dit(l.etat.Ligne_Perdue(quand), l.type);
        Alarme_Transfert();
        Reflete();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Save settings dialog and recording start

namespace {

// One run of the steps at a time: the messages run during a wait could
// bring a second OK.
bool Etapes_En_Cours = false;

// The dialog takes no click while a step waits for the database.
class DialogueSuspendu {
public:
    explicit DialogueSuspendu(HWND d) : d_(d && IsWindowEnabled(d) ? d : nullptr) {
        if (d_) EnableWindow(d_, FALSE);
        Etapes_En_Cours = true;
    }
    ~DialogueSuspendu() {
        Etapes_En_Cours = false;
        if (d_ && IsWindow(d_)) EnableWindow(d_, TRUE);
    }

private:
    HWND d_;
};

}  // namespace

void Etapes_Base_Sauvegarde(HWND dialogue, const char* table_ouverture) {
    if (pParam == nullptr || Etapes_En_Cours) return;
    DialogueSuspendu suspendu(dialogue);
    const int lien = pParam->type_lien_access;
    if (lien == 0) {
        Commande_Lien(TTY_ODBC_CONNEXION, ODBC_INVITE_OPERATEUR);
    } else if (lien == 1) {
        Commande_Lien(TTY_ADO_CONNEXION, ODBC_INVITE_OPERATEUR);
    }
    // The program may have ended while the connection was waited for.
    ParamBlock* p = pParam;
    if (p == nullptr) return;
    // A name that is not a plain identifier could never be created: said as
    // such, not as a table that already exists, connected or not.
    const std::string nom_table = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
    if (!Identifiant_SQL_Valide(nom_table)) {
        p->Resultat_Creation_Table = -1;
        const std::string texte = Texte_Champ(Texte_Programme(MSG_TABLE_NON_AUTORISEE), TAILLE_SLOT) + " " + nom_table;
        Boite_Message(dialogue, texte.c_str(), Titre_Erreur_Base(lien, true), MB_OK | MB_ICONERROR);
        return;
    }
    // Without a connection nothing is created and nothing is said.
    if (p->Base_Connectee != 1 || (lien != 0 && lien != 1)) return;

    const std::string table = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
    const std::string ancienne = table_ouverture != nullptr ? Texte_Champ(table_ouverture, 80) : "";
    bool creee = false;
    // Each step waited for on the link, ODBC or ADO alike: 0 done, else -1;
    // a database that did not answer within the link's bounds is said so.
    bool sans_reponse = false;
    const auto etape = [lien, &sans_reponse](std::vector<std::string> instructions, const std::string& cle,
                                             const std::string& index) {
        return Instructions_Lien(lien, std::move(instructions), cle, index, &sans_reponse) == 0 ? 0 : -1;
    };
    if (table != ancienne) {
        const int resultat = etape({Texte_Creation_Table(table)}, "", "");
        if ((p = pParam) == nullptr) return;
        p->Resultat_Creation_Table = resultat;
        if (sans_reponse) {
            Dit_Sans_Reponse(dialogue, lien);
            return;
        }
        creee = p->Resultat_Creation_Table == 0;
    }
    if (p->Resultat_Creation_Table == -1) {
        const std::string texte = Texte_Champ(D3[77], TAILLE_SLOT) + table + Texte_Champ(D3[78], TAILLE_SLOT);
        Boite_Message(dialogue, texte.c_str(), Titre_Erreur_Base(lien, true), MB_OK | MB_ICONERROR);
        return;
    }
    // The same table with the same configuration already has its columns.
    if (!creee && p->Compteur_Modif_Config_Table == p->Compteur_Modif_Config) return;

    std::vector<std::string> instructions;
    int resultat = -1;
    if (Instructions_Colonnes(p->Table_Access, Config_Inst, Tab_Racks, instructions))
        resultat = etape(std::move(instructions), Texte_Cle_Primaire(table), Texte_Index_Unique(table));
    if ((p = pParam) == nullptr) return;
    p->Resultat_Modif_Table = resultat;
    if (sans_reponse) {
        Dit_Sans_Reponse(dialogue, lien);
        return;
    }
    if (p->Resultat_Modif_Table == -1) {
        Boite_Message(dialogue, D4[30], Titre_Erreur_Base(lien), MB_OK);
        Commande_Lien(TTY_ODBC_DECONNEXION);
    } else {
        p->Compteur_Modif_Config_Table = p->Compteur_Modif_Config;
    }
}

bool Connecte_Base_Enregistrement() {
    ParamBlock* p = pParam;
    if (p == nullptr || p->Format_Fichier != 1) return true;
    if (p->type_lien_access == 0 || p->type_lien_access == 1) {
        Connexion_Lien(p->type_lien_access, nullptr, true, false);
    } else {
        // No link configured is told as a failed connection too, once.
        if (!Sans_Lien_Dit) Signale_Connexion_Impossible(p->type_lien_access);
        Sans_Lien_Dit = true;
        Alarme_Transfert();
    }
    return p->Base_Connectee == 1;
}

bool Table_Base_A_Jour() {
    if (pParam == nullptr) return true;
    return !(pParam->Format_Fichier == 1 &&
             pParam->Compteur_Modif_Config_Table != pParam->Compteur_Modif_Config);
}
