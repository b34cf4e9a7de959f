/*
 * Feeds the pure evaluation with the live records and writes its result back. Instantane_Alarmes
 * reads the parameter block, the synoptic's display table, the rack and network tables and the
 * level selectors. Evalue_Alarmes runs Evalue_Liste_Alarmes on that snapshot and the shared lists.
 * It then applies the list, stroke flags, rack lights, pump commands, log lines, alarm count and
 * window, in that order. Signature_Derniere is written by both Evalue_Alarmes and
 * Drapeaux_Alarmes_Changes, so a flag change is reported only once. The pump flags and the
 * drain/fill request persist between evaluations until Reinitialise_Alarmes_Synoptique clears
 * them.
 */
#include "hydraulics/alarmes/alarmes_appli.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/avis.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "recording/fichier_log.h"
#include "sensors/conversion.h"
#include "views/groupe/synoptique_etat.h"
#include "views/instruments/alarme.h"

int32_t ListeAlarmes[NB_SLOTS_ALARMES] = {};
int32_t ListeAlarmes_Affichee[NB_SLOTS_ALARMES] = {};
int32_t Pompe_VR1_Auto = 0;
int32_t Pompe_VR2_Auto = 0;
int32_t Demande_Evaluation_VR = 0;

namespace {

std::string Signature_Derniere;
// A log that cannot be written is told once, until a line is written again.
bool Echec_Journal_Signale = false;

// With no state reader installed, this reads 0, the same as an unread selector, which gives no
// level alarm and no pump switching.
int Position(int reseau, int element) {
    return Lecture_Etat_Synoptique ? Lecture_Etat_Synoptique(reseau, element) : 0;
}

// The network must lie within the configured count and the table, and must have a record;
// otherwise existe stays false and the other fields keep their defaults.
void Systeme(SystemeVR& vr, int reseau, int element_a, int element_b) {
    const int nb_reseaux = Config_Inst ? Config_Inst->Nb_Reseaux : 0;
    vr.existe =
        reseau <= nb_reseaux && reseau < TAILLE_TAB_RESEAUX && Tab_Reseaux[reseau] != nullptr;
    if (!vr.existe) return;
    vr.vidange_remplissage = Tab_Reseaux[reseau]->vidange_remplissage;
    vr.selection_vidange = Tab_Reseaux[reseau]->selection_vidange;
    // A selector the layout does not have reads no position (the synoptic
    // told the layout fault when it was made): no level alarm, no pump.
    vr.position[0] = Selecteur_Present(reseau, element_a) ? Position(reseau, element_a) : 0;
    vr.position[1] = Selecteur_Present(reseau, element_b) ? Position(reseau, element_b) : 0;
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

InstantaneAlarmes Instantane_Alarmes() {
    InstantaneAlarmes s;
    // pParam is read without a check; both callers return early when it is null.
    const ParamBlock* p = pParam;
    s.nb_racks_actifs = p->Nb_Racks_Actifs;
    s.erreur_transfert_odbc = p->Erreur_Transfert_ODBC;
    s.code_erreur_sauvegarde = p->Code_Erreur_Sauvegarde;
    s.alarme_vr_vardelle = p->Alarme_VR_VARDELLE;
    s.alarme_ve_vardelle = p->Alarme_VE_VARDELLE;
    s.alarme_vr_mortan = p->Alarme_VR_MORTAN;
    s.alarme_ve_mortan = p->Alarme_VE_MORTAN;
    for (int i = 0; i < 3; ++i) s.etat_tr_mortan[i] = p->Etat_TR_MORTAN[i];
    s.hold_vardelle = p->Hold_VARDELLE;
    s.hold_mortan = p->Hold_MORTAN;

    // The level classes are the synoptic's state table.
    if (const SensorDisplayTable* t = Table_Affichage_Capteurs) {
        // The row count is clamped to 0..AFFICHAGE_LIGNES before indexing the table.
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
    // A missing record gives state 0 and error 0, neither absent nor tripped, which keeps element
    // S-1 aligned with rack S.
    for (int S = 1; S <= nb_racks && S < TAILLE_TAB_RACKS; ++S) {
        const RackRecord* r = Tab_Racks[S];
        s.racks.push_back(r ? RackAlarme{r->Etat_Rack, r->Erreur} : RackAlarme{});
    }

    // The request is only read here, not cleared.
    s.partie_vr = Demande_Evaluation_VR == 1;
    if (Config_Inst) {
        for (int n = 1; n <= Config_Inst->Nb_Reseaux && n < TAILLE_TAB_RESEAUX; ++n)
            if (Tab_Reseaux[n] && Tab_Reseaux[n]->vidange_remplissage == 1)
                s.reseau_vr_present = true;
    }
    if (s.partie_vr) {
        Systeme(s.vr1, 1, ELEMENT_SELECTEUR_VR1_A, ELEMENT_SELECTEUR_VR1_B);
        Systeme(s.vr2, 4, ELEMENT_SELECTEUR_VR2_C, ELEMENT_SELECTEUR_VR2_D);
    }
    return s;
}

void Evalue_Alarmes() {
    ParamBlock* p = pParam;
    if (!p) return;
    const InstantaneAlarmes s = Instantane_Alarmes();
    PompesAuto pompes{Pompe_VR1_Auto, Pompe_VR2_Auto};
    // The pump flags are copied in, updated by the evaluation and stored back only after the
    // commands are sent.
    const ResultatAlarmes r = Evalue_Liste_Alarmes(s, ListeAlarmes, ListeAlarmes_Affichee, pompes);
    // The signature is stored before applying the result, so Drapeaux_Alarmes_Changes does not
    // report the flags just evaluated.
    Signature_Derniere = Signature_Drapeaux(s);

    // Slot 0, the window's total, is left alone.
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i) ListeAlarmes[i] = r.liste[i];
    std::memcpy(p->Alarme_Course_Basse, r.course_basse, sizeof p->Alarme_Course_Basse);
    std::memcpy(p->Alarme_Course_Haute, r.course_haute, sizeof p->Alarme_Course_Haute);
    if (Table_Affichage_Capteurs) {
        // The rack index S is used directly as the display rack index; indices at or beyond
        // AFFICHAGE_RACKS are skipped.
        for (int S : r.racks_erreur_lecture)
            if (S < AFFICHAGE_RACKS) Table_Affichage_Capteurs->rack[S].etat = 1;
    }

    for (const CommandePompe& c : r.pompes) {
        // Each command is followed by a read of the same valve group before the next command.
        Commande_Groupe_Vannes(hInstrio, c.reseau, c.groupe, c.action, 1);
        int total = 0, nombre = 0;
        Lecture_Vanne(static_cast<HINSTRIO>(hInstrio), c.reseau, c.groupe, &total, &nombre);
    }
    Pompe_VR1_Auto = pompes.pompe_vr1_auto;
    Pompe_VR2_Auto = pompes.pompe_vr2_auto;

    // Start and end lines under the same condition: a directory text too
    // short to be a folder writes neither.
    bool echec = false;
    if (std::strlen(Repertoire_Application) > 2) {
        for (const LigneJournal& l : r.journal) {
            const char* mot = l.debut ? TEXTE_DEBUT_ALARME : TEXTE_FIN_ALARME;
            // Any written line re-arms the warning; one failure in the same pass still brings it
            // up after the loop.
            if (Ecrit_Erreur_Log(p, nullptr, Repertoire_Application, mot, l.code) == 1)
                Echec_Journal_Signale = false;
            else
                echec = true;
        }
    }
    // The displayed list advances even when lines failed, so those lines are not written again on
    // the next pass.
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i) ListeAlarmes_Affichee[i] = ListeAlarmes[i];
    p->Nombre_Alarmes = r.nombre;

    if (p->Affichage_Alarme_Autorise == 1) Fenetre_Alarme_Apres_Evaluation(r.nombre);
    // The warning comes last, after the count and the window are up to date.
    if (echec) Journal_Impossible();
}

bool Drapeaux_Alarmes_Changes() {
    if (!pParam) return false;
    // Each change asks for one evaluation, whoever runs it.
    std::string signature = Signature_Drapeaux(Instantane_Alarmes());
    // Equal signatures mean no change since the last evaluation or report.
    if (signature == Signature_Derniere) return false;
    Signature_Derniere = std::move(signature);
    return true;
}

void Reinitialise_Alarmes_Synoptique() {
    Pompe_VR1_Auto = 0;
    Pompe_VR2_Auto = 0;
    Demande_Evaluation_VR = 0;
}
