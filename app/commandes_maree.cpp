#include "app/commandes_maree.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/ajout_entier.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/fautes_repetees.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "tide/maree_objets.h"
#include "core/param.h"
#include "core/records.h"
#include "core/trace.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_log.h"
#include "tide/composante.h"
#include "tide/simulation_maree.h"
#include "views/common/avertissement.h"
#include "views/groupe/statistiques.h"


namespace {

BilanObjetsMaree Bilan;
// While a command builds its objects the banner stays from the first slow
// building to the end of the command, rather than coming and going with
// each of the components; a banner that was already up belongs to whoever
// runs the longer step around the command, and stays.
bool Construction_En_Cours = false;
bool Bandeau_A_Retirer = false;
// 1 once the open failure of the current tide result file was reported.
int Echec_Signale = 0;
// The records of the tide result file that could not be written.
SuiviEcriture Suivi_Maree;
// Causes of tide reports already shown on screen in this run; a report that
// comes while a tide box is open (its message loop runs the timers) goes to
// the log only, and its cause may still be shown later.
std::set<int> Causes_Montrees;
bool Boite_Rapport_Ouverte = false;

int Nb_Reseaux() { return Config_Inst ? Config_Inst->Nb_Reseaux : 0; }

std::string Modele_Courant() {
    const int k = pParam->Methode_Traitement;
    if (k < 1 || k >= static_cast<int>(sizeof pParam->Nom_Modele / sizeof pParam->Nom_Modele[0]))
        return std::string();
    const char* nom = pParam->Nom_Modele[k];
    return std::string(nom, strnlen(nom, sizeof pParam->Nom_Modele[k]));
}

// The group view's tide term reads the components built here.
bool Effet_Pour_Groupe(uint32_t composante, const Date_Maree& d, double& effet) {
    return Effet_Composante_Maree(composante, d.annee, d.jour_annee, d.heure, d.minute, d.seconde,
                                  effet);
}

void Construit_Objets() {
    ParamBlock* p = pParam;
    Installe_Effet_Composante(Effet_Pour_Groupe);
    SiteMaree site;
    site.latitude = p->LATITUDE_REFERENCE;
    site.longitude = p->LONGITUDE_REFERENCE;
    site.altitude = p->ALTITUDE_REFERENCE;
    site.orientation = p->ORIENTATION_REPERE_NORD;
    Definit_Crochet_Bandeau_Maree(Crochet_Bandeau_Controleur);
    Construction_En_Cours = true;
    Bandeau_A_Retirer = false;
    Bilan = Construit_Objets_Maree(p->Repertoire_Maree, Modele_Courant(), site, p->Annee,
                                   p->Jour_Annee_Maree, Nb_Reseaux());
    Construction_En_Cours = false;
    if (Bandeau_A_Retirer) Detruit_Bandeau_Attente();
    Bandeau_A_Retirer = false;
}

void Charge_Modele() {
    SYSTEMTIME t;
    GetSystemTime(&t);
    const maree::DateUTC d = maree::Normalise_UTC(t.wYear, t.wMonth, t.wDay, 0, 0, 0);
    pParam->Annee = d.annee;
    pParam->Jour_Annee_Maree = d.jour_annee;
    Construit_Objets();
}

// Each computation has its file: a loss under way when it is closed is that
// file's, told closed with its last record lost; the next file's losses are
// its own, told from their first.
void Ferme_Fichier() {
    if (Fichier_Resultat_Maree && Fichier_Resultat_Maree != INVALID_HANDLE_VALUE)
        CloseHandle(Fichier_Resultat_Maree);
    Fichier_Resultat_Maree = nullptr;
    Annonce_Ecriture(Suivi_Maree.Fin_Fichier());
}

// The tide result file's one header line: any line that is not a record.
bool Entete_Maree(const std::string& ligne) { return !Ligne_Enregistrement(ligne); }

void Ouvre_Fichier() {
    Ferme_Fichier();
    Fichier_Resultat_Maree =
        Ouvre_Fichier_Ajout(Chemin_Fichier_Resultat_Maree().c_str(), nullptr, Entete_Maree);
    Echec_Signale = 0;
    pParam->Nombre_Enregistrements_Traitement = 0;
}

// One record of the tide result file (elevation or deviation), with the
// header before the first: whole or not at all.  A write that fails is cut
// back and the loss told without a box, as for the other result files.
void Ecrit_Enregistrement(HWND controleur, bool deviation) {
    ParamBlock* p = pParam;
    if (p->Format_Fichier != 0) return;
    if (!Fichier_Resultat_Maree || Fichier_Resultat_Maree == INVALID_HANDLE_VALUE) {
        if (Echec_Signale == 0) {
            Echec_Signale = 1;
            Boite_Message(controleur, D3[70], nullptr, MB_OK);
        }
        return;
    }
    const int n = ++p->Nombre_Enregistrements_Traitement;
    const bool en_cours = p->Sauvegarde_Active != 0;
    const std::string date = en_cours ? p->Texte_Date : p->Date_Maree;
    const std::string heure = en_cours ? p->Texte_Heure : p->Heure_Maree;
    std::vector<std::string> morceaux;
    if (n == 1 || Suivi_Maree.En_Lacune())
        morceaux.push_back(deviation ? Entete_Maree_Deviation(D1[17], D1[0], D1[1])
                                     : Entete_Maree_Elevation(D1[17], D1[0], D1[1], Nb_Reseaux()));
    morceaux.push_back(deviation ? Ligne_Maree_Deviation(n, date, heure)
                                 : Ligne_Maree_Elevation(n, date, heure, Nb_Reseaux()));
    unsigned long erreur = 0;
    if (!Ajoute_Entier(Fichier_Resultat_Maree, morceaux, __FILE__, __LINE__, &erreur)) {
        Numerotation_Apres_Perte(p->Nombre_Enregistrements_Traitement);
        // The record's own time: the simulated instant outside a recording.
        Annonce_Ecriture(Suivi_Maree.Echec(EchecEcriture::Ecriture, Chemin_Fichier_Resultat_Maree(), date,
                                           heure, erreur));
        return;
    }
    Reussite_Enregistrement(Suivi_Maree);
}

}  // namespace

std::string Chemin_Fichier_Resultat_Maree() {
    const ParamBlock* p = pParam;
    return std::string(p->Chemin_NomFichier_Traitement) +
           maree::Nom_Fichier_Maree(p->NomFichier_Traitement_Seul, p->Debut_Simulation[2],
                                    p->Debut_Simulation[1], p->Debut_Simulation[0],
                                    p->Simulation_Elevation_Deviation, p->Simulation_Direct_Indirect);
}

const BilanObjetsMaree& Dernier_Bilan_Maree() { return Bilan; }

void Crochet_Bandeau_Controleur(bool debut) {
    if (!debut) {
        if (!Construction_En_Cours) Detruit_Bandeau_Attente();
        return;
    }
    if (Construction_En_Cours && !hWndAvertissement) Bandeau_A_Retirer = true;
    if (!Cree_Bandeau_Attente()) return;
    SendMessageA(hWndAvertissement, WM_COMMAND, AV_ARRET_CLIGNOTEMENT, 0);
    SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE_MAREE, ATTENTE_CREATION_FICHIER_MAREE);
    InvalidateRect(hWndAvertissement, nullptr, FALSE);
    UpdateWindow(hWndAvertissement);
}

bool Commande_Maree(HWND controleur, int id, LPARAM) {
    switch (id) {
    case TTY_CHARGE_MODELE_MAREE:
        if (Maree_Disponible()) Charge_Modele();
        return true;
    case TTY_RECHARGE_MAREE_REF:
        if (Maree_Disponible()) Construit_Objets();
        return true;
    case TTY_EFFACE_MAREE_REF:
        if (Maree_Disponible()) Efface_Caches_Maree(pParam->Repertoire_Maree, Modele_Courant(), Nb_Reseaux());
        return true;
    case TTY_OUVRE_FICHIER_MAREE:
        if (pParam) Ouvre_Fichier();
        return true;
    case TTY_ECRIT_MAREE:
        if (pParam) Ecrit_Enregistrement(controleur, false);
        return true;
    case TTY_ENREGISTRE_DEVIATION_REF:
        if (pParam) Ecrit_Enregistrement(controleur, true);
        return true;
    case TTY_FERME_FICHIER_MAREE:
        Ferme_Fichier();
        return true;
    default:
        return false;
    }
}

namespace {

// The tide terms are computed at every tick that shows them: a report that
// comes again is a fault that repeats, logged when it starts and, with its
// count, when it has stopped.  The key is the cause, a TAB, the report.
SourceFautes& Fautes_Maree() {
    static SourceFautes fautes([](const AnnonceFaute& a) {
        if (!pParam || Repertoire_Application[0] == '\0') return;
        const int cause = std::atoi(a.faute.cle.c_str());
        Ecrit_Erreur_Log(pParam, hWndTTY, Repertoire_Application, Texte_Annonce_Faute(a).c_str(), cause);
    });
    return fautes;
}

}  // namespace

void Rapport_Maree_Programme(int cause, const char* texte) {
    const std::string message = texte ? texte : "";
    // One line of the log per report.
    std::string ligne = message;
    for (char& c : ligne)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
    Fautes_Maree().Constate(std::to_string(cause) + "\t" + ligne, ligne);
    if (Boite_Rapport_Ouverte || !Causes_Montrees.insert(cause).second) return;
    Boite_Rapport_Ouverte = true;
    const std::string boite =
        message + "\n\nLes cas suivants de ce genre sont seulement inscrits dans le fichier erreur.log.";
    // Raised by the restore, a recording start or the acquisition's tide
    // terms: told without waiting.
    Avis(boite, "Erreur Calcul Traitement Marées ");
    Boite_Rapport_Ouverte = false;
}

void Rapport_Faute_Maree_Programme(int cause, const FauteLecture& faute) {
    Rapport_Maree_Programme(cause, Texte_Faute(faute).c_str());
}

void Oublie_Rapports_Maree_Montres() {
    Causes_Montrees.clear();
    Fautes_Maree().Oublie();
}
