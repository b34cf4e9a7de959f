#include "recording/fichier_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sensors/acquisition_plan.h"
#include "recording/base_donnees.h"
#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/configuration.h"
#include "core/messages.h"
#include "sensors/conversion.h"
#include "core/ecriture_entiere.h"
#include "recording/fichier_log_texte.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/heure_systeme.h"
#include "core/journal_erreurs.h"
#include "core/noms_fichiers.h"
#include "core/noms_systeme.h"
#include "core/records.h"
#include "core/reglages.h"
#include "core/trace.h"
#include "platform/instrio32.h"

namespace {

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

template <std::size_t N>
void Copie(char (&champ)[N], const std::string& texte) {
    Copie_Bornee(champ, N, texte.c_str());
}

void Date_Du_Jour(ParamBlock* p) {
    Heure_Locale(p->Heure_Systeme);
    p->Jour = p->Heure_Systeme.wDay;
    p->Mois = p->Heure_Systeme.wMonth;
    p->Annee = p->Heure_Systeme.wYear;
}

// The start-up shortcut in the all-users Startup folder of the language.
void Raccourci_Demarrage(const ParamBlock* p) {
    const char* dossier = nullptr;
    if (p->langue == 0) {
        dossier = "\\Profiles\\All Users\\Menu Démarrer\\Programmes\\Démarrage\\Start TVN.lnk";
    } else if (p->langue == 1) {
        dossier = "\\Profiles\\All Users\\Start Menu\\Programs\\Startup\\Start TVN.lnk";
    } else {
        return;
    }
    if (p->RedemarrageAuto != 0 && p->RedemarrageAuto != 1) return;
    char windows[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(windows, sizeof windows);
    if (n == 0 || n >= sizeof windows) return;
    const std::string destination = std::string(windows) + dossier;
    DeleteFileA(destination.c_str());
    if (p->RedemarrageAuto == 1) {
        const std::string source = Champ(p->Repertoire_Appli, sizeof p->Repertoire_Appli) + "\\Start TVN.lnk";
        CopyFileA(source.c_str(), destination.c_str(), FALSE);
    }
}

// A state file that cannot be written is an error the operator must see: the
// settings of this run will not survive a restart.  Told once until a save
// succeeds again (saves come at every start, stop and settings change).
bool Echec_Sauvegarde_Signale = false;

// Saves come from the operator's buttons and from the recording's own
// resume alike: told without waiting.
void Sauvegarde_Impossible(const EchecReecriture& echec) {
    if (Echec_Sauvegarde_Signale) return;
    Echec_Sauvegarde_Signale = true;
    const std::string texte =
        Champ(Texte_Programme(MSG_ETAT_NON_SAUVEGARDE), TAILLE_SLOT) + "\n" + Texte_Echec_Ecriture(echec);
    Avis(texte, D4[35], MB_ICONERROR);
}

void Avertit(const std::string& texte) { Avis(texte, Texte_Programme(MSG_AVERTISSEMENT)); }

// The day's files go where the default folder of PARAM.INI or the path the
// state file kept say, which may be anywhere (".." included): outside the
// application directory, the folder is named once at start-up, with the key
// that put the files there.
void Dit_Dossier_Resultats(const ParamBlock& p, const std::string& repertoire, const std::string& defaut,
                           const std::string& etat) {
    const std::string chemin = Champ(p.Chemin_NomFichier, sizeof p.Chemin_NomFichier);
    const std::string nom = Champ(p.NomFichier, sizeof p.NomFichier);
    if (chemin.size() <= nom.size() || repertoire.empty()) return;
    const std::string dossier = chemin.substr(0, chemin.size() - nom.size());
    if (Dossier_Dans(dossier, repertoire)) return;
    const std::string complet = Chemin_Complet(dossier);
    const bool par_defaut = Meme_Nom_Fichier(complet, Chemin_Complet(defaut));
    char texte[1200];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_DOSSIER_RESULTATS_HORS), complet.c_str(),
                  repertoire.c_str(), par_defaut ? "repertoire_sauvegarde_defaut" : "Chemin&NomFichier",
                  par_defaut ? Champ(p.Chemin_Param_Ini, sizeof p.Chemin_Param_Ini).c_str() : etat.c_str());
    Avertit(texte);
}

// The save held while the restore is awaited.
struct SauvegardeRetenue {
    ParamBlock* p = nullptr;
    HWND appelant = nullptr;
    InstallConfig* config = nullptr;
    RackRecord** racks = nullptr;
    NetworkRecord** reseaux = nullptr;
    std::string repertoire;
};
bool Attente_Restauration = false;
bool Sauvegarde_Demandee = false;
SauvegardeRetenue Retenue;

std::string Liste(const std::vector<std::string>& cles) {
    std::string texte;
    for (std::size_t i = 0; i < cles.size(); ++i) texte += (i ? ", " : " ") + cles[i];
    return texte;
}

// The state file's text; "" when it cannot be read (then nothing in it is
// taken and all of it is told as missing).  A file far beyond what any
// installation writes is read as far as that, and so counts as cut.
void Lit_Texte_Etat(const std::string& chemin, std::string& texte) {
    constexpr DWORD TAILLE_MAX = 16u << 20;
    texte.clear();
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    std::vector<char> tampon(64 * 1024);
    DWORD lus = 0;
    while (texte.size() < TAILLE_MAX && ReadFile(f, tampon.data(), static_cast<DWORD>(tampon.size()), &lus, nullptr) &&
           lus > 0)
        texte.append(tampon.data(), lus);
    CloseHandle(f);
}

// A file cut early leaves every sensor of a large installation out: the
// first ones are named, then how many more.
constexpr std::size_t NOMMES = 30;

// What a damaged state file could not give, each kind with what it keeps.
std::string Texte_Etat_Endommage(const std::string& chemin, const ManquesEtat& m) {
    std::string texte = Champ(Texte_Programme(MSG_ETAT_ENDOMMAGE), TAILLE_SLOT) + " " + chemin;
    const auto ligne = [&texte](MessageProgramme message, const std::vector<std::string>& noms) {
        if (noms.empty()) return;
        std::vector<std::string> premiers(noms.begin(), noms.begin() + std::min(noms.size(), NOMMES));
        if (noms.size() > NOMMES) premiers.push_back("... (+" + std::to_string(noms.size() - NOMMES) + ")");
        texte += "\n" + Champ(Texte_Programme(message), TAILLE_SLOT) + Liste(premiers);
    };
    ligne(MSG_ETAT_REGLAGES_GARDES, m.reglages);
    ligne(MSG_ETAT_REGLAGES_REFUSES, m.refusees);
    ligne(MSG_ETAT_VALEURS_GARDEES, m.valeurs);
    ligne(MSG_ETAT_ZEROS_GARDES, m.zeros);
    ligne(MSG_ETAT_VOIES_GARDEES, m.voies);
    return texte;
}

int Nb_Racks(const InstallConfig* config) {
    if (!config) return 0;
    const int n = config->Nb_Racks;
    return n < 0 ? 0 : (n > MAX_RACKS_RECORDS ? MAX_RACKS_RECORDS : n);
}

}  // namespace

void Debut_Attente_Restauration() {
    Attente_Restauration = true;
    Sauvegarde_Demandee = false;
}

void Fin_Attente_Restauration(bool sauve_si_demandee) {
    const bool sauve = Attente_Restauration && Sauvegarde_Demandee && sauve_si_demandee;
    Attente_Restauration = false;
    Sauvegarde_Demandee = false;
    const SauvegardeRetenue r = Retenue;
    Retenue = SauvegardeRetenue{};
    if (sauve) Sauve_Fichier_Log(r.p, r.appelant, r.config, r.racks, r.reseaux, r.repertoire.c_str());
}

int Sauve_Fichier_Log(ParamBlock* p, HWND appelant, InstallConfig* config, RackRecord* racks[],
                      NetworkRecord* reseaux[], const char* repertoire) {
    if (!p || !repertoire) return 0;
    if (Attente_Restauration) {
        Sauvegarde_Demandee = true;
        Retenue = SauvegardeRetenue{p, appelant, config, racks, reseaux, repertoire};
        return 1;
    }
    const std::string chemin = std::string(repertoire) + "\\korvin.log";
    Fixe_Periode_Acq(*p, p->Periode_Acq, Cycle_S(*p));

    // The old state stays whole until the new one is complete on the disk.
    const std::string texte = Texte_Fichier_Log(*p, config, racks, reseaux);
    if (const EchecReecriture echec = Ecrit_Fichier_Entier(chemin, texte, __FILE__, __LINE__)) {
        Sauvegarde_Impossible(echec);
        return 0;
    }
    Echec_Sauvegarde_Signale = false;

    Raccourci_Demarrage(p);
    return 1;
}

bool Fichier_Etat_Present(const char* repertoire) {
    if (!repertoire) return false;
    const std::string chemin = std::string(repertoire) + "\\korvin.log";
    HANDLE essai = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (essai == INVALID_HANDLE_VALUE) return false;
    CloseHandle(essai);
    return true;
}

int Lecture_Fichier_Log(ParamBlock* p, HWND controleur, void* instrio, InstallConfig* config,
                        RackRecord* racks[], NetworkRecord* reseaux[], const char* repertoire) {
    if (!p || !repertoire) return 0;
    // What is wrong in the file is told once the whole of it has been read.
    AvisDifferes avis_apres_lecture;
    const std::string chemin = std::string(repertoire) + "\\korvin.log";
    const bool present = Fichier_Etat_Present(repertoire);

    const std::string client = Champ(p->Client, sizeof p->Client);
    const std::string defaut = Dossier_Absolu(
        Champ(p->repertoire_sauvegarde_defaut, sizeof p->repertoire_sauvegarde_defaut), repertoire);
    // Each refused name in a line of its own, naming its file and its value.
    std::vector<FauteLecture> noms_refuses;
    const auto dit_noms = [&noms_refuses, &chemin]() {
        for (FauteLecture& f : noms_refuses) {
            if (f.fichier.empty()) f.fichier = chemin;
            Avertit(Texte_Faute(f));
        }
    };
    if (!present) {
        Date_Du_Jour(p);
        Noms_Par_Defaut(*p, client, defaut, p->Jour, p->Mois, p->Annee, &noms_refuses);
        dit_noms();
        Dit_Dossier_Resultats(*p, repertoire, defaut, chemin);
        return 0;
    }

    // Read whole, as a text: a file cut short is known by its last line.
    std::string texte;
    Lit_Texte_Etat(chemin, texte);
    const EtatLu etat(texte);
    const HINSTRIO instance = static_cast<HINSTRIO>(instrio);

    // A file cut short or damaged is told, naming what it could not give;
    // SauveParametres keeps the value of PARAM.INI when the file lacks it,
    // and so does every setting it lacks, instead of silently reading as 0.
    const bool endommage = Etat_Endommage(etat, config);
    ManquesEtat manques;
    bool reecrire = false;
    switch (Lit_Sauve_Parametres(etat, *p)) {
    case SauveLu::Lu:
        break;
    case SauveLu::Absent:
        if (endommage) manques.reglages.push_back("SauveParametres");
        break;
    case SauveLu::Refuse:
        // Named with the other refused values; PARAM.INI's stays in use and
        // the file is written back with it.
        manques.refusees.push_back("SauveParametres");
        manques.refus = true;
        reecrire = true;
        break;
    }
    if (p->SauveParametres == 1) {
        Date_Du_Jour(p);
        // The period is snapped once the rack activations are known (below).
        Lit_Parametres_Etat(etat, *p, client, defaut, p->Jour, p->Mois, p->Annee, 0.0, &manques.refusees,
                            endommage, &manques.reglages, &noms_refuses);
        // The values in use are the installation's: the file is to say so.
        reecrire = !manques.refusees.empty() || !noms_refuses.empty();
        if (!manques.refusees.empty()) manques.refus = true;
        // A value the file gives may set the automatic logon; one it lacks
        // or refuses leaves it to PARAM.INI's.
        if (const Reglage* r = Reglage_Etat("RedemarrageAuto")) {
            if (Valeur_Donnee(*r, etat("PARAMETRES", r->cle_etat))) Note_Redemarrage_Auto_Lu();
        }
        dit_noms();
        Dit_Dossier_Resultats(*p, repertoire, defaut, chemin);
        if (p->Methode_Traitement > 1) {
            const std::string base = Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier);
            // Named only when it fits: a cut path would name another file.
            const std::string maree = base.size() >= 4 ? base.substr(0, base.size() - 4) + "_T.TXT" : "";
            if (!maree.empty() && maree.size() < sizeof p->Chemin_Fichier_TM) Copie(p->Chemin_Fichier_TM, maree);
        }

        // Only what the file gave goes to a rack: a word it lacks or that is
        // no word is never commanded.
        for (int r : Lit_Etat_Racks(etat, config, racks, &manques)) Ecriture_Rack_QOR(instance, r, racks[r]);
        Lit_Actifs_Racks(etat, config, racks, &manques);
        // Snapped on the tick the re-planning below will use (racks not
        // deactivated, their per-rack period): the period the writer snapped
        // on the same installation stays as it was, restart after restart.
        int actifs = 0;
        for (int r = 1; r <= Nb_Racks(config); ++r) {
            if (racks[r] && racks[r]->Etat_Rack != ETAT_RACK_DESACTIVE) ++actifs;
        }
        const int periode_rack =
            Periode_Rack_Replanification(config ? config->Vitesse : 0, actifs, p->Periode_Rack);
        Fixe_Periode_Acq(*p, p->Periode_Acq, Cycle_Ms(periode_rack, actifs) / 1000.0);

        for (int r : Lit_Capteurs_Actifs(etat, config, racks, reseaux, &manques)) {
            Ecriture_Rack_QOR(instance, r, racks[r]);
        }

        std::string date = Champ(p->TopZeroDate, sizeof p->TopZeroDate);
        std::string heure = Champ(p->TopZeroHeure, sizeof p->TopZeroHeure);
        std::vector<std::string> refusees;
        const bool topzero = Lit_TopZero(etat, config, reseaux, date, heure, &refusees, &manques);
        Copie(p->TopZeroDate, date);
        Copie(p->TopZeroHeure, heure);
        if (!topzero) {
            Avis("Attention la configuration des TopZéro en cours est différente de celle par défaut \n" +
                     Champ(Texte_Programme(MSG_ZEROS_NON_RESTAURES), TAILLE_SLOT) + Liste(refusees),
                 "Avertissement");
        }
        // The records of a database recording need the link from the start:
        // connected here, the file data source asks nothing.
        if (p->Format_Fichier == 1) Connecte_Base_Enregistrement();
    }

    if (endommage || manques.refus) Avertit(Texte_Etat_Endommage(chemin, manques));
    // A value refused is replaced in the file by the one in use, once the
    // whole state is restored (during the restore the save is held to its
    // end); a file cut short is left to the next save, which writes what the
    // restore could not give back as the installation gives it.
    if (reecrire && !endommage) Sauve_Fichier_Log(p, controleur, config, racks, reseaux, repertoire);

    p->Indice_Premier_Rack_Actif = Premier_Rack_Actif_Index(p->Indice_Premier_Rack_Actif);
    Publie(Annonce::Plan_A_Refaire);
    Publie(Annonce::Capteurs_Changes);
    return 1;
}

int Ecrit_Erreur_Log(ParamBlock* p, HWND, const char* repertoire, const char* texte, int code, bool alarme) {
    if (!p || !repertoire) return 0;
    const std::string ligne = Ligne_Erreur_Log(p->Texte_Date, p->Texte_Heure, texte, code);
    return Ecrit_Journal_Erreurs(repertoire, ligne, alarme) ? 1 : 0;
}
