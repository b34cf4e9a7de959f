// Replay of a daily result file in the sheet window: the file chosen, its
// header read, then one record at a time or continuously, each record put
// into the sensors and processed by the sheets as a live cycle would be.
#include <cstring>
#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/records.h"
#include "recording/choix_fichier.h"
#include "recording/fichier_log.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/relecture_fichier.h"
#include "sheets/resultats_feuille.h"
#include "sheets/vue_3d_construction.h"

namespace {

char Chemin_Fichier_Simul[TAILLE_CHEMIN_CHOIX] = {};
char Nom_Fichier_Simul[TAILLE_CHEMIN_CHOIX] = {};
std::string Fichier_Demarrage;
HWND Boutons[4] = {};

int Nb_Reseaux_Installation() {
    if (!Config_Inst) return 0;
    const int n = Config_Inst->Nb_Reseaux;
    return n < 0 ? 0 : (n > MAX_RESEAUX ? MAX_RESEAUX : n);
}

// A file the replay refuses is written to the error log, naming the file and
// what is wrong; the replay then does not start (or stops) as before.
int Lit(int mode, int position) {
    FauteLecture raison;
    const int r = Lecture_Fichier_Resultat(Chemin_Fichier_Simul, mode, position, Nb_Reseaux_Installation(),
                                           Colonnes_Relecture, Tab_Reseaux, &raison);
    if (raison)
        Ecrit_Erreur_Log(pParam, nullptr, Repertoire_Application, Texte_Faute(raison).c_str(), 0);
    return r;
}

void Envoie(HWND h, int id) {
    SendMessageA(h, WM_COMMAND, id, 0);
}

void Cree_Boutons(HWND h) {
    struct Bouton {
        const char* texte;
        int id;
        DWORD style;
        int y;
    };
    static const Bouton BOUTONS[4] = {
        {"  Pas \xe0 Pas", FT_PAS_A_PAS, BS_PUSHBUTTON, 150},
        {" Continu Sans 3D", FT_CONTINU_SANS_3D, BS_PUSHBUTTON, 190},
        {" Continu Avec 3D", FT_CONTINU_AVEC_3D, BS_PUSHBUTTON, 230},
        {" Bouclage ", FT_BOUCLAGE, BS_AUTOCHECKBOX, 270},
    };
    for (int i = 0; i < 4; ++i) {
        // Created once: a file chosen again reuses them.
        if (Boutons[i] && IsWindow(Boutons[i])) continue;
        Boutons[i] = CreateWindowA(
            "BUTTON", BOUTONS[i].texte, WS_CHILD | WS_VISIBLE | BOUTONS[i].style, 50, BOUTONS[i].y,
            140, 30, h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(BOUTONS[i].id)), hInstAppli,
            nullptr);
    }
}

void Choisit_Fichier(HWND h) {
    if (!Fichier_Demarrage.empty()) {
        std::snprintf(Chemin_Fichier_Simul, sizeof Chemin_Fichier_Simul, "%s",
                      Fichier_Demarrage.c_str());
        const std::size_t barre = Fichier_Demarrage.find_last_of("\\/");
        std::snprintf(Nom_Fichier_Simul, sizeof Nom_Fichier_Simul, "%s",
                      Fichier_Demarrage.c_str() + (barre == std::string::npos ? 0 : barre + 1));
        Fichier_Demarrage.clear();
    } else if (Ouvre_Fichier_Mesure(h, 0, Chemin_Fichier_Simul, Nom_Fichier_Simul) != 0) {
        return;  // cancelled, or nobody to choose: no replay
    }
    ParamBlock* p = pParam;
    p->Enregistrement_Simulation = 0;
    if (p->Mode_Simulation_Fichier != 1) return;
    const int debut = Lit(0, 0);
    p->Enregistrement_Simulation = debut;
    p->Debut_Enregistrement_Simulation = debut;
    Cree_Boutons(h);
}

// Closes the results files of the recording sheets at the end of a replay;
// they stay recording, their handles marked closed.
void Fin_Relecture() {
    for (int s = 0; s < NB_FEUILLES; ++s)
        if (Feuille_Enregistre(Table_Feuilles[s])) Ferme_Resultats_Feuille(s);
}

// After a replayed record, the displayed surface as a live cycle leaves it:
// solved again by the cycle, the view in front of the sheet window (the
// button pressed has just raised it) and drawn at once, not at the next
// message.
void Montre_Surface_Relue() {
    const SheetRecord* f = Feuille_Affichee >= 0 && Feuille_Affichee < NB_FEUILLES
                               ? Table_Feuilles[Feuille_Affichee]
                               : nullptr;
    if (!f || f->active != 1 || f->TYPE_GRAPHIQUE != 4 || !hWndOPENGL) return;
    Remonte_Vue_3D();
    RedrawWindow(hWndOPENGL, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Pas(HWND h, bool avec_3d) {
    ParamBlock* p = pParam;
    p->Enregistrement_Simulation = Lit(1, p->Enregistrement_Simulation);
    if (p->Enregistrement_Simulation == -1) {
        if (p->Simulation_En_Boucle != 1 || p->Debut_Enregistrement_Simulation <= 0) {
            Fin_Relecture();
            return;
        }
        p->Enregistrement_Simulation = Lit(1, p->Debut_Enregistrement_Simulation);
        if (p->Enregistrement_Simulation == -1) {
            Fin_Relecture();
            return;
        }
    }
    Envoie(h, FT_CYCLE_ACQUISITION);
    if (avec_3d) Envoie(h, FT_CALCUL_3D);
    Montre_Surface_Relue();
}

void Continu(HWND h, bool avec_3d) {
    ParamBlock* p = pParam;
    if (p->Mode_Simulation_Fichier != 1) return;
    while (p->Enregistrement_Simulation != -1 && !(GetAsyncKeyState(VK_ESCAPE) & 0x8000)) {
        if (p->Enregistrement_Simulation == 0) {
            const int debut = Lit(0, 0);
            p->Enregistrement_Simulation = debut;
            p->Debut_Enregistrement_Simulation = debut;
            if (debut == -1) break;
        }
        Pas(h, avec_3d);
    }
}

}  // namespace

void Fichier_Relecture_Demarrage(const char* chemin) {
    Fichier_Demarrage = chemin ? chemin : "";
}

std::string Fichier_Relu() {
    if (pParam->Mode_Simulation_Fichier != 1) return std::string();
    return std::string(Chemin_Fichier_Simul, strnlen(Chemin_Fichier_Simul, sizeof Chemin_Fichier_Simul));
}

void Oublie_Boutons_Relecture() {
    for (HWND& b : Boutons) b = nullptr;
}

bool Commande_Relecture(HWND h, int id) {
    ParamBlock* p = pParam;
    switch (id) {
    case FT_LECTURE_FICHIER_SIMUL:
        Choisit_Fichier(h);
        return true;
    case FT_PAS_A_PAS:
        if (p->Enregistrement_Simulation != -1 && p->Enregistrement_Simulation != 0) Pas(h, false);
        return true;
    case FT_CONTINU_SANS_3D:
        Continu(h, false);
        return true;
    case FT_CONTINU_AVEC_3D:
        Continu(h, true);
        return true;
    case FT_BOUCLAGE:
        p->Simulation_En_Boucle =
            Boutons[3] && SendMessageA(Boutons[3], BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        return true;
    default:
        return false;
    }
}
