#include "app/acquisition.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "alarms/alarmes_appli.h"
#include "core/commandes_tty.h"
#include "sensors/conversion.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/notifications.h"
#include "platform/instrio32.h"
#include "views/groupe/statistiques.h"
#include "views/instruments/regles_rack.h"
#include "views/instruments/top_zero.h"


int32_t Compteur_Valeurs_Figees[TAILLE_TAB_RACKS] = {};

namespace {

// Notices go only to windows that exist, synchronously, so each view has
// handled its notice before the cycle goes on.
inline void Envoie(HWND fenetre, int id, LPARAM l = 0) {
    if (fenetre) SendMessageA(fenetre, WM_COMMAND, static_cast<WPARAM>(id), l);
}

bool Fenetre_Construite(HWND fenetre) { return fenetre && !Fenetre_En_Attente(fenetre); }

// Alarms: the synoptic evaluates them on CV_EVALUE_ALARMES.  While there is
// no synoptic window, or only the stand-in of a synoptic not built yet, the
// controller evaluates them itself, so that alarms are raised all the same.
bool Synoptique_Evalue_Alarmes() {
    return Fenetre_Construite(hWndControleVisu);
}

void Demande_Evaluation_Alarmes() {
    if (Synoptique_Evalue_Alarmes())
        Envoie(hWndControleVisu, CV_EVALUE_ALARMES);
    else
        Evalue_Alarmes();
}

int Nb_Racks() { return Config_Inst ? std::clamp(Config_Inst->Nb_Racks, 0, MAX_RACKS) : 0; }

// One rack of the cycle.  `premier`: this rack is the first active one, where
// the once-per-cycle counters advance.
void Cycle_Rack(int S, bool premier, bool dernier) {
    ParamBlock* p = pParam;
    RackRecord* r = Tab_Racks[S];
    if (!r) return;
    if (r->Etat_Rack == ETAT_RACK_DESACTIVE) {
        Envoie(hWndControleVisu, CV_ETAT_RACK, S);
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
        if (Compteur_Affichage >= Periode_Affichage_Ticks) Envoie(hWndGroupeVisu, GV_MAJ_POINT, S);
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
            if (point_du) {
                Envoie(hWndGroupeVisu, GV_MAJ_POINT, S);
                Envoie(hWndMORTANVisu, SITE_MAJ_POINT, S);
                Envoie(hWndVARDELLEVisu, SITE_MAJ_POINT, S);
            }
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

        if (point_du) {
            Envoie(hWndGroupeVisu, GV_AJOUTE_POINT, S);
            Envoie(hWndMORTANVisu, SITE_AJOUTE_POINT, S);
            Envoie(hWndVARDELLEVisu, SITE_AJOUTE_POINT, S);
        }
        Envoie(hWndRackVisu, RV_CYCLE_ACQUISITION);
        Envoie(hWndVEKMUZVisu, VMV_CYCLE_ACQUISITION);
        Envoie(hWndGroupeVisu, GV_CORRECTION_MAREE, S);
        Envoie(hWndControleVisu, CV_ETAT_RACK, S);
        Envoie(hWndMonoVisu, MV_AFFICHE_VALEURS);
        if (dernier && !(p->Mode_Simulation_Fichier == 1 && p->Simulation_Feuille == 0))
            Envoie(hWndFeuilleTraitement, FT_CYCLE_ACQUISITION);
        Ecriture_Rack_QOR(hInstrio, S, r);
    }

    if (premier && p->Sauvegarde_Active == 1 && p->TypeSauvegarde == 0) ++Compteur_Sauvegarde_Temporaire;
    if (Compteur_Valeurs_Figees[S] >= CYCLES_VALEURS_FIGEES) Compteur_Valeurs_Figees[S] = 0;
}

}  // namespace

void Cycle_Acquisition(HWND controleur) {
    ParamBlock* p = pParam;
    if (!p) return;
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
            if (p->Periode_Sauvegarde_Intervalle_Temporaire <= heures && p->Sauvegarde_Active == 0 &&
                hWndGroupeVisu)
                SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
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
        if (p->SauvegardeCoupParCoup == 1) Envoie(hWndGroupeVisu, GV_ARRET_SAUVEGARDE);
        // The sheet and site files are written by their windows: a stand-in
        // for a window not built yet has no records to write.
        if (Fenetre_Construite(hWndFeuilleTraitement))
            SendMessageA(controleur, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
        if (Fenetre_Construite(hWndVARDELLEVisu))
            SendMessageA(controleur, WM_COMMAND, TTY_FICHIER_VARDELLE, 0);
        if (Fenetre_Construite(hWndMORTANVisu))
            SendMessageA(controleur, WM_COMMAND, TTY_FICHIER_MORTAN, 0);
        Compteur_Sauvegarde = 0;
        Compteur_Moyennage = 0;
    }

    if (Compteur_Affichage >= Periode_Affichage_Ticks) {
        Envoie(hWndGroupeVisu, GV_TRACE_COURBES);
        Envoie(hWndMORTANVisu, SITE_TRACE_COURBES);
        Envoie(hWndVARDELLEVisu, SITE_TRACE_COURBES);
        Compteur_Affichage = 0;
    }

    Envoie(hWndGroupeVisu, GV_STATISTIQUES);
    Envoie(hWndGroupeVisu, GV_AFFICHE_TABLEAU);
    Envoie(hWndMORTANVisu, SITE_CYCLE_ACQUISITION);
    Envoie(hWndVARDELLEVisu, SITE_CYCLE_ACQUISITION);
    if (p->Fenetre_NORVA == 1) Envoie(hWndNORVA, NORVA_CYCLE_ACQUISITION);
    if (p->Fenetre_ARVEL == 1) Envoie(hWndARVEL, ARVEL_CYCLE_ACQUISITION);
    Envoie(hWndControleVisu, CV_TABLEAU_IO);

    // A flag raised and cleared within one alarm period still reaches the
    // list and the log.
    if (++Compteur_Alarmes >= Periode_Alarmes_Ticks || Drapeaux_Alarmes_Changes()) {
        Demande_Evaluation_Alarmes();
        Compteur_Alarmes = 0;
    }

    if (p->Sauvegarde_Active == 1 && p->TypeSauvegarde == 0 &&
        Compteur_Sauvegarde_Temporaire >= Periode_Sauvegarde_Temporaire_Ticks) {
        Envoie(hWndGroupeVisu, GV_ARRET_SAUVEGARDE);
        Compteur_Sauvegarde_Temporaire = 0;
    }
}

void Applique_Plan(const PlanAcquisition& plan) {
    ParamBlock* p = pParam;
    p->Periode_Acq = plan.Periode_Acq;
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
    if (!pParam || pParam->Sauvegarde_Active != 1 || !hWndGroupeVisu) return false;
    // The group view's own stop closes the files and resets the sums; it
    // leaves SauvegardeEnCours as it is.
    SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
    return true;
}

void Relance_Enregistrement_Controleur() {
    // A shot-by-shot recording asks the operator for a point name at each
    // start: it is not started again behind the operator's back.
    if (!pParam || !hWndGroupeVisu || pParam->SauvegardeCoupParCoup == 1) return;
    PostMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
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
    Envoie(hWndGroupeVisu, GV_AXE_TEMPS);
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
