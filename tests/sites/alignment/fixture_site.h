// What the tests of the alignment-site windows and dialogs set up alike: the
// dialog "operator" (tests/support/dialogue_joue.h), the window classes, the
// parameter block at its start values, and the installation of a site window
// test (application folder, date, daily file, two racks, one network of
// sensors).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/records.h"
#include "core/porte.h"
#include "sites/alignment/commandes_sites.h"
#include "tests/support/classes_essai.h"
#include "tests/support/dialogue_joue.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/programme_essai.h"

// The parameter block back to its start values.
inline void Remet_Param() {
    Param_Depart();
    pParam->hInst = hInstAppli;
}

// The installation of a site window test: the application folder `app`, the
// date and hour of the result blocks, the daily file "MESURES.TXT", two racks
// and one network without sensors.
inline void Installe_Site(const RepertoireTemp& app) {
    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s",
                  app.chemin().c_str());
    std::snprintf(pParam->Texte_Date, sizeof pParam->Texte_Date, "14/12/2026");
    std::snprintf(pParam->Texte_Heure, sizeof pParam->Texte_Heure, "12:00:00");
    std::snprintf(pParam->Chemin_NomFichier, sizeof pParam->Chemin_NomFichier, "%s",
                  app.fichier("MESURES.TXT").c_str());
    ASSERT_TRUE(Alloue_Config_Inst());
    Config_Inst->Nb_Racks = 2;
    Config_Inst->Nb_Reseaux = 1;
    ASSERT_TRUE(Alloue_Racks(2));
    ASSERT_TRUE(Alloue_Reseaux(1));
    Tab_Reseaux[1]->nb_capteurs = 0;
}

// Appends a sensor to network 1: its type, name and two values, a raw value
// of 5 for the first; returns its slot.
inline int Ajoute_Sonde(int type, const char* nom, double v1, double v2 = 0) {
    NetworkRecord* r = Tab_Reseaux[1];
    const int s = ++r->nb_capteurs;
    r->capteur[s] = SensorRecord{};
    r->capteur[s].type = type;
    std::strncpy(r->capteur[s].nom, nom, sizeof r->capteur[s].nom - 1);
    r->capteur[s].valeur[1] = v1;
    r->capteur[s].valeur[2] = v2;
    r->capteur[s].valeur[10] = 5;
    return s;
}

// A site window under test: its application folder, the boxes it showed, and
// the operator's gestures on it.
class FenetreSiteTest : public ::testing::Test {
  protected:
    HWND Cree_Fenetre(const char* classe, const char* titre) {
        fenetre_ = CreateWindowExA(0, classe, titre, WS_OVERLAPPED | WS_VISIBLE, 0, 0, 960, 700,
                                   nullptr, nullptr, hInstAppli, nullptr);
        return fenetre_;
    }
    void Ferme() {
        if (fenetre_ && IsWindow(fenetre_)) DestroyWindow(fenetre_);
        fenetre_ = nullptr;
    }
    void Clic(int x, int y) {
        ActionOperateur operateur;
        SendMessageA(fenetre_, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
        SendMessageA(fenetre_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    void Tic() { SendMessageA(fenetre_, WM_TIMER, TIMER_PHASE, 0); }
    SensorRecord& Sonde(int s) { return Tab_Reseaux[1]->capteur[s]; }

    RepertoireTemp app_;
    HWND fenetre_ = nullptr;
    std::vector<BoiteMessageVue> boites_;
};
