#include "core/param.h"

#include "core/heure_systeme.h"
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

ParamBlock* pParam = nullptr;
bool Liberation_ParamBlock_Demandee = false;

ParamBlock* Cree_ParamBlock(void* hInst) {
    auto* p = static_cast<ParamBlock*>(std::calloc(1, sizeof(ParamBlock)));
    if (p) p->hInst = hInst;
    return p;
}

void Valeurs_Depart_Param(ParamBlock* p) {
    // The simulation dates and the clock record are set by the controller's
    // creation from one reading of the clock.
    p->Increment_Calcul = 5;
    for (int i = 0; i < 5; ++i) {
        p->Affichage_Vannes[2 * i] = 0;
        p->Affichage_Vannes[2 * i + 1] = 3;
    }
    for (int i = 0; i < 100; ++i) {
        p->Ordonnee_Max[i] = 15;
        p->Ordonnee_Min[i] = 0;
        p->Ordonnee_Max_2[i] = 30;
        p->Ordonnee_Min_2[i] = 0;
    }
    p->Choix_Fin_Phase3 = 2;
    p->Choix_Fin_Phase4 = 2;
    p->Choix_Fin_Controle_Manuel = 2;
    p->Circulation_En_Cours = 1;
    // No reading yet: neither a leak nor an overpressure.
    p->Pression_Circuit = std::numeric_limits<double>::quiet_NaN();
    p->Pression_Circuit_Lue = 0;
    p->Periode_Rack = 350;
    p->Affichage_Alarme_Autorise = 1;
    p->Methode_Traitement = 1;
    p->Section_Type70 = 1;
    p->time_t_deb_ISS = static_cast<int32_t>(std::time(nullptr));
    p->Sens_defilement_graphique = 1;
    std::strcpy(p->Timing_bases_String, "259");
    p->Indice_Premier_Rack_Actif = 1;
}

void Libere_ParamBlock_Fin() {
    std::free(pParam);
    pParam = nullptr;
}
