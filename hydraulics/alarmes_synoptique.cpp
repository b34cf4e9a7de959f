/*
 * Registers the drain/fill systems in the program's alarm table. Alarmes_Vidange ties
 * Sources_Vidange over Constat to Constate and Agit. Those two share Constat and Pompes_Apres, so
 * Agit sends exactly the commands the last Constate computed and stores the pump state it left.
 * The three globals live as long as the synoptic: Cree_Alarmes_Synoptique clears them,
 * Demande_Alarmes_VR_Synoptique raises the request, and Evalue_Alarmes_Synoptique runs the
 * program's evaluation synchronously.
 */
#include "hydraulics/alarmes_synoptique.h"

#include "alarms/alarmes_appli.h"
#include "core/globals.h"
#include "core/param.h"
#include "core/records.h"
#include "hydraulics/alarmes_vidange.h"
#include "platform/instrio32.h"
#include "sensors/conversion.h"
#include "views/groupe/synoptique_etat.h"

int32_t Pompe_VR1_Auto = 0;
int32_t Pompe_VR2_Auto = 0;
int32_t Demande_Evaluation_VR = 0;

namespace {

// What the last evaluation found, and the pump groups as its switching
// leaves them once its commands are sent.
ConstatVidange Constat;
// This is a working copy passed by reference to Constate_Vidange; the globals change only in Agit,
// after the commands are sent.
PompesAuto Pompes_Apres;

int Position(int reseau, int element) {
    return Lecture_Etat_Synoptique ? Lecture_Etat_Synoptique(reseau, element) : 0;
}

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

InstantaneVidange Instantane_Vidange() {
    InstantaneVidange s;
    // Selector positions are read only when the request is raised; the drain/fill network flag is
    // computed either way.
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

void Constate() {
    // Each pass starts again from the globals, so a Constate that is not followed by Agit leaves
    // them unchanged.
    Pompes_Apres = {Pompe_VR1_Auto, Pompe_VR2_Auto};
    Constat = Constate_Vidange(Instantane_Vidange(), Pompes_Apres);
}

void Agit() {
    // Each command is followed by a read of the same valve group.
    for (const CommandePompe& c : Constat.pompes) {
        Commande_Groupe_Vannes(hInstrio, c.reseau, c.groupe, c.action, 1);
        int total = 0, nombre = 0;
        Lecture_Vanne(static_cast<HINSTRIO>(hInstrio), c.reseau, c.groupe, &total, &nombre);
    }
    Pompe_VR1_Auto = Pompes_Apres.pompe_vr1_auto;
    Pompe_VR2_Auto = Pompes_Apres.pompe_vr2_auto;
}

// Built at static initialisation; this object is the registration of the drain/fill sources.
const InscriptionAlarmes Alarmes_Vidange{{Sources_Vidange(&Constat), Constate, Agit}};

}  // namespace

void Cree_Alarmes_Synoptique() {
    Pompe_VR1_Auto = 0;
    Pompe_VR2_Auto = 0;
    Demande_Evaluation_VR = 0;
}

void Evalue_Alarmes_Synoptique(HWND) {
    Evalue_Alarmes();
}

void Demande_Alarmes_VR_Synoptique() {
    // The request is raised only while not circulating and once the I/O side is ready; nothing in
    // this file lowers it except Cree_Alarmes_Synoptique.
    if (pParam && pParam->CircuitCirculant == 0 && Instrio_Pret == 1) Demande_Evaluation_VR = 1;
}
