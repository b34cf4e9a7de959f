#include "app/acquisition.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "alarms/alarmes_appli.h"
#include "core/abonnements_fenetres.h"
#include "core/commandes_tty.h"
#include "sensors/conversion.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "platform/instrio32.h"
#include "recording/base_donnees.h"
#include "views/groupe/statistiques.h"
#include "views/instruments/regles_rack.h"
#include "views/instruments/top_zero.h"
#include "views/groupe/enregistrement.h"


int32_t Compteur_Valeurs_Figees[TAILLE_TAB_RACKS] = {};

namespace {

// The views hear of the cycle through the notice table (core/abonnements.h):
// synchronously, each has handled its notice before the cycle goes on.

bool Fenetre_Construite(HWND fenetre) { return fenetre && !Fenetre_En_Attente(fenetre); }

// The controller's own save steps, each while its window exists with a
// behaviour of its own (one of Procedure_Attente has no records to write), in
// this order.
struct EtapeSauvegarde {
    HWND* fenetre;
    int commande;
};
const EtapeSauvegarde ETAPES_SAUVEGARDE[] = {
    {&hWndFeuilleTraitement, TTY_ENREGISTRE_FEUILLES},
    {&hWndVARDELLEVisu, TTY_FICHIER_VARDELLE},
    {&hWndMORTANVisu, TTY_FICHIER_MORTAN},
};

// Alarms: the window that evaluates them hears they are due.  While no window
// does (none open, or only the stand-in of one not built yet), the controller
// evaluates them itself, so that alarms are raised all the same.
void Demande_Evaluation_Alarmes() {
    if (Publie(Annonce::Alarmes_Dues) == 0) Evalue_Alarmes();
}

int Nb_Racks() { return Config_Inst ? std::clamp(Config_Inst->Nb_Racks, 0, MAX_RACKS) : 0; }

// One rack of the cycle.  `premier`: this rack is the first active one, where
// the once-per-cycle counters advance.
void Cycle_Rack(int S, bool premier, bool dernier) {
    ParamBlock* p = pParam;
    RackRecord* r = Tab_Racks[S];
    if (!r) return;
    if (r->Etat_Rack == ETAT_RACK_DESACTIVE) {
        Publie(Annonce::Rack_Desactive, S);
        return;
    }
    Lecture_Rack_QOR(hInstrio, S, r);
    if (r->Nb_Modules != 0) Decodage_Etats_Entrees(*r);

    if (r->Erreur != 0) {
        // Nothing of this rack changed; the save period and the curves go on.
        if (premier) {
            if (p->Sauvegarde_Active == 1) ++Compteur_Sauvegarde;
            ++Compteur_Affichage;
        }
        if (Compteur_Affichage >= Periode_Affichage_Ticks) Publie(Annonce::Rack_Muet_Point_Du, S);
    } else {
        Conversion_Voies_Rack(*r);
        if (p->Capteurs_Type70 == 1) Calcul_Voies_Type70(hInstrio, S);

        if (p->Sauvegarde_Active == 1) {
            if (premier) {
                ++Compteur_Moyennage;
                ++Compteur_Sauvegarde;
            }
            if (Compteur_Moyennage >= Periode_Moyennage_Ticks) {
                Cumul_Voies_Rack(*r);
                if (p->Capteurs_Type70 == 1) Cumul_Voies_Type70(hInstrio, S);
                Ecriture_Rack_QOR(hInstrio, S, r);
            }
        }
        if (premier) ++Compteur_Affichage;
        const bool point_du = Compteur_Affichage >= Periode_Affichage_Ticks;

        if (!Valeurs_Identiques(*r)) {
            Compteur_Valeurs_Figees[S] = 0;
        } else {
            ++Compteur_Valeurs_Figees[S];
            if (point_du) Publie(Annonce::Rack_Fige_Point_Du, S);
            if (r->Etat_Rack == ETAT_RACK_ACTIF && Compteur_Valeurs_Figees[S] >= CYCLES_VALEURS_FIGEES) {
                // The frozen notice is a single command: later writes carry
                // the output words again.
                Ecrit_Commande_Ponctuelle(*r, COMMANDE_VALEURS_FIGEES,
                                          [&] { Ecriture_Rack_QOR(hInstrio, S, r); });
                MessageBeep(0xFFFFFFFF);
                MessageBeep(0xFFFFFFFF);
            }
        }
        std::memcpy(r->Valeur_Precedente, r->Valeur_Brute, 18 * sizeof(double));

        if (point_du) Publie(Annonce::Point_Du, S);
        Publie(Annonce::Rack_Lu, S);
        if (dernier) Publie(Annonce::Dernier_Rack_Lu, S);
        Ecriture_Rack_QOR(hInstrio, S, r);
    }

    if (premier && p->Sauvegarde_Active == 1 && p->TypeSauvegarde == 0) ++Compteur_Sauvegarde_Temporaire;
    if (Compteur_Valeurs_Figees[S] >= CYCLES_VALEURS_FIGEES) Compteur_Valeurs_Figees[S] = 0;
}

}  // namespace

void Cycle_Acquisition(HWND controleur) {
    ParamBlock* p = pParam;
    if (!p) return;
    // The database link's answers, and its next attempt when it is down: at
    // the acquisition's pace, never waited for.
    Suivi_Lien_Base();
    if (p->Nb_Racks_Actifs == 0) {
        if (++p->Compteur_Sans_Rack >= CYCLES_SANS_RACK_ALARMES) {
            Demande_Evaluation_Alarmes();
            p->Compteur_Sans_Rack = 0;
        }
        return;
    }

    if (Instrio_Pret == 1) {
        if (p->Sauvegarde_Demarree == 1 && p->TypeSauvegarde == 0) {
            const double heures =
                (static_cast<double>(std::time(nullptr)) - Debut_Sauvegarde_Temporaire) / 3600.0;
            if (p->Periode_Sauvegarde_Intervalle_Temporaire <= heures && Depart_Sans_Operateur_Permis())
                Publie(Annonce::Bascule_Enregistrement);
        }
        const int N = Nb_Racks();
        // The counters kept once per cycle advance at the first rack read,
        // whichever it is.
        Premier_Rack_Actif(p, Config_Inst, Tab_Racks);
        const int premier = p->Indice_Premier_Rack_Actif;
        for (int S = 1; S <= N; ++S) Cycle_Rack(S, S == premier, S == N);
    }

    if (Compteur_Moyennage >= Periode_Moyennage_Ticks) Compteur_Moyennage = 0;

    // Records are written only while a recording runs.
    if (p->Sauvegarde_Active == 1 && Compteur_Sauvegarde >= Periode_Sauvegarde_Ticks) {
        SendMessageA(controleur, WM_COMMAND, TTY_ENREGISTRE_MESURES, 0);
        if (p->SauvegardeCoupParCoup == 1) Publie(Annonce::Arret_Enregistrement);
        for (const EtapeSauvegarde& e : ETAPES_SAUVEGARDE)
            if (Fenetre_Construite(*e.fenetre)) SendMessageA(controleur, WM_COMMAND, e.commande, 0);
        Compteur_Sauvegarde = 0;
        Compteur_Moyennage = 0;
    }

    if (Compteur_Affichage >= Periode_Affichage_Ticks) {
        Publie(Annonce::Courbes_Dues);
        Compteur_Affichage = 0;
    }

    Publie(Annonce::Fin_Cycle);

    // A flag raised and cleared within one alarm period still reaches the
    // list and the log.
    if (++Compteur_Alarmes >= Periode_Alarmes_Ticks || Drapeaux_Alarmes_Changes()) {
        Demande_Evaluation_Alarmes();
        Compteur_Alarmes = 0;
    }

    if (p->Sauvegarde_Active == 1 && p->TypeSauvegarde == 0 &&
        Compteur_Sauvegarde_Temporaire >= Periode_Sauvegarde_Temporaire_Ticks) {
        Publie(Annonce::Arret_Enregistrement);
        Compteur_Sauvegarde_Temporaire = 0;
    }
}

void Applique_Plan(const PlanAcquisition& plan) {
    ParamBlock* p = pParam;
    Fixe_Periode_Acq(*p, plan.Periode_Acq, plan.cycle_ms / 1000.0);
    Periode_Moyennage_Ticks = plan.Periode_Moyennage_Ticks;
    Compteur_Moyennage = 0;
    Periode_Sauvegarde_Ticks = plan.Periode_Sauvegarde_Ticks;
    Compteur_Sauvegarde = 0;
    p->Sauvegarde_Active = 0;
    p->Nombre_Enregistrements = 0;
    p->Base_Temps = plan.Base_Temps;
    Periode_Affichage_Ticks = plan.Periode_Affichage_Ticks;
    Compteur_Affichage = 0;
    Periode_Alarmes_Ticks = plan.Periode_Alarmes_Ticks;
    // So the first cycles evaluate the alarms at once.
    Compteur_Alarmes = 60;
    Periode_Sauvegarde_Temporaire_Ticks = plan.Periode_Sauvegarde_Temporaire_Ticks;
    Compteur_Sauvegarde_Temporaire = 0;
}

bool Arret_Enregistrement_Controleur() {
    if (!pParam || pParam->Sauvegarde_Active != 1) return false;
    // The group view's own stop closes the files and resets the sums; it
    // leaves SauvegardeEnCours as it is.
    return Publie(Annonce::Arret_Enregistrement) > 0;
}

void Relance_Enregistrement_Controleur() {
    // A shot-by-shot recording asks the operator for a point name at each
    // start: it is not started again behind the operator's back.
    if (!Depart_Sans_Operateur_Permis()) return;
    Publie_Differe(Annonce::Bascule_Enregistrement);
}

void Replanifie_Acquisition(HWND controleur) {
    ParamBlock* p = pParam;
    if (!p || !Config_Inst) return;
    const bool relancer = Arret_Enregistrement_Controleur();

    const int N = Nb_Racks();
    int actifs = 0;
    for (int r = 1; r <= N; ++r)
        if (Tab_Racks[r] && Tab_Racks[r]->Etat_Rack != ETAT_RACK_DESACTIVE) ++actifs;
    p->Nb_Racks_Actifs = actifs;
    p->Periode_Rack = Periode_Rack_Replanification(Config_Inst->Vitesse, actifs, p->Periode_Rack);
    KillTimer(controleur, TIMER_ACQUISITION);

    const PlanAcquisition plan = Calcul_Plan(p->Periode_Rack, actifs, p->Periode_Acq,
                                             p->Periode_Sauvegarde_Continu,
                                             p->Periode_Sauvegarde_Temporaire, true);
    Applique_Plan(plan);
    Premier_Rack_Actif(p, Config_Inst, Tab_Racks);

    SetTimer(controleur, TIMER_ACQUISITION, static_cast<UINT>(plan.cycle_ms), nullptr);
    Publie(Annonce::Plan_Change);
    if (relancer) Relance_Enregistrement_Controleur();
}

void Lignes_TopZero(int32_t type, int& l1, int& l2) {
    // The rows the group view's statistics read the references from: one
    // order for writing and reading, or the X and Y references of a 2-D WPS
    // change places at every restart.
    Lignes_Reference_Type(type, l1, l2);
}

void Copie_Historique() {
    if (!pParam || !Table_TopZero || !Config_Inst) return;
    // Every network: the group view reloads all of them from this store at
    // each cycle, and the next state file would save the zeros of the
    // networks left out.
    const int M = std::clamp(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX);
    // The previous zeros take the restored ones too, so a cancel right after
    // start-up keeps them.
    for (int n = 1; n <= M; ++n)
        if (Tab_Reseaux[n])
            Restaure_Top_Zero(*Table_TopZero, *Tab_Reseaux[n], n, pParam->TopZeroDate,
                              pParam->TopZeroHeure);
}

void Premier_Rack_Actif(ParamBlock* p, InstallConfig*, RackRecord* []) {
    if (p) p->Indice_Premier_Rack_Actif = Premier_Rack_Actif_Index(p->Indice_Premier_Rack_Actif);
}
