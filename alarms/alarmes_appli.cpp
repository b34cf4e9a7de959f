#include "alarms/alarmes_appli.h"

#include <cstring>
#include <string>
#include <utility>

#include "alarms/fenetre_alarme.h"
#include "core/avis.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/records.h"
#include "recording/fichier_log.h"

int32_t ListeAlarmes[NB_SLOTS_ALARMES] = {};
int32_t ListeAlarmes_Affichee[NB_SLOTS_ALARMES] = {};

namespace {

// The table, with the installation's own part first.  Built at its first use,
// which may come from another file's registration before this file's own
// objects are made.
struct Registre {
    ConstatInstallation installation;
    TableAlarmes table;
    std::vector<PartieAlarmes> parties;  // their actions, in registration order

    Registre() { Ajoute_Sources(table, Sources_Installation(&installation)); }
    Registre(const Registre&) = delete;
    Registre& operator=(const Registre&) = delete;
};

Registre& Le_Registre() {
    static Registre r;
    return r;
}

std::string Signature_Derniere;
// A log that cannot be written is told once, until a line is written again.
bool Echec_Journal_Signale = false;

// The levels and racks as the installation's scan reads them.
InstantaneAlarmes Instantane_Installation() {
    InstantaneAlarmes s;
    // The level classes are the synoptic's state table.
    if (const SensorDisplayTable* t = Table_Affichage_Capteurs) {
        const int nb = t->nb_lignes < 0                  ? 0
                       : t->nb_lignes > AFFICHAGE_LIGNES ? AFFICHAGE_LIGNES
                                                         : t->nb_lignes;
        s.lignes.resize(nb);
        for (int i = 0; i < nb; ++i) {
            s.lignes[i].numero_rack = t->ligne[i].numero_rack;
            for (int k = 0; k < 5; ++k) s.lignes[i].niveau[k] = t->ligne[i].niveau[k];
        }
    }

    const int nb_racks = Config_Inst ? Config_Inst->Nb_Racks : 0;
    for (int S = 1; S <= nb_racks && S < TAILLE_TAB_RACKS; ++S) {
        const RackRecord* r = Tab_Racks[S];
        s.racks.push_back(r ? RackAlarme{r->Etat_Rack, r->Erreur} : RackAlarme{});
    }
    return s;
}

void Journal_Impossible() {
    if (Echec_Journal_Signale) return;
    Echec_Journal_Signale = true;
    const std::string texte = std::string(Texte_Programme(MSG_JOURNAL_ALARMES)) + " " +
                              Repertoire_Application + "\\erreur.log";
    // Raised by the alarm evaluation of the acquisition: told without waiting.
    Avis(texte, Texte_Programme(MSG_AVERTISSEMENT));
}

}  // namespace

void Inscrit_Alarmes(PartieAlarmes partie) {
    Registre& r = Le_Registre();
    Ajoute_Sources(r.table, partie.sources);
    partie.sources.clear();
    if (partie.constate || partie.agit) r.parties.push_back(std::move(partie));
}

const TableAlarmes& Table_Alarmes() {
    return Le_Registre().table;
}

void Evalue_Alarmes() {
    ParamBlock* p = pParam;
    if (!p) return;
    Registre& registre = Le_Registre();
    const InstantaneAlarmes s = Instantane_Installation();
    registre.installation = Constate_Installation(s);
    for (const PartieAlarmes& partie : registre.parties)
        if (partie.constate) partie.constate();
    const ResultatAlarmes r =
        Evalue_Liste_Alarmes(registre.table, *p, ListeAlarmes, ListeAlarmes_Affichee);
    Signature_Derniere = Signature_Drapeaux(registre.table, *p, s.racks);

    const ConstatInstallation& c = registre.installation;
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i) ListeAlarmes[i] = r.liste[i];
    std::memcpy(p->Alarme_Course_Basse, c.course_basse, sizeof p->Alarme_Course_Basse);
    std::memcpy(p->Alarme_Course_Haute, c.course_haute, sizeof p->Alarme_Course_Haute);
    if (Table_Affichage_Capteurs) {
        for (int S : c.racks_erreur_lecture)
            if (S < AFFICHAGE_RACKS) Table_Affichage_Capteurs->rack[S].etat = 1;
    }
    for (const PartieAlarmes& partie : registre.parties)
        if (partie.agit) partie.agit();

    // Start and end lines under the same condition: a directory text too
    // short to be a folder writes neither.
    bool echec = false;
    if (std::strlen(Repertoire_Application) > 2) {
        for (const LigneJournal& l : r.journal) {
            const char* mot = l.debut ? TEXTE_DEBUT_ALARME : TEXTE_FIN_ALARME;
            if (Ecrit_Erreur_Log(p, nullptr, Repertoire_Application, mot, l.code, true) == 1)
                Echec_Journal_Signale = false;
            else
                echec = true;
        }
    }
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i) ListeAlarmes_Affichee[i] = ListeAlarmes[i];
    p->Nombre_Alarmes = r.nombre;

    if (p->Affichage_Alarme_Autorise == 1) Fenetre_Alarme_Apres_Evaluation(r.nombre);
    if (echec) Journal_Impossible();
}

bool Drapeaux_Alarmes_Changes() {
    if (!pParam) return false;
    // Each change asks for one evaluation, whoever runs it.
    std::string signature =
        Signature_Drapeaux(Le_Registre().table, *pParam, Instantane_Installation().racks);
    if (signature == Signature_Derniere) return false;
    Signature_Derniere = std::move(signature);
    return true;
}
