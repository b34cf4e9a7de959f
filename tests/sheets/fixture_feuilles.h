// What the sheet window tests start from alike: the parameters at their start
// values on the test's folder and date, one network of level sensors, every
// sheet slot empty, and the operator's choice in the file chooser.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/param.h"
#include "core/records.h"
#include "recording/choix_fichier.h"
#include "sheets/feuilles.h"
#include "tests/support/chemin_wine.h"
#include "tests/support/fichiers_programme_essai.h"
#include "tests/support/programme_essai.h"
#include "tests/support/repertoire_temp.h"

// The parameters at their start values, dated 14/12/2026 12:00:00, the
// application folder being the test's.
inline void Param_Feuilles(const RepertoireTemp& rep) {
    Param_Depart();
    std::snprintf(pParam->Texte_Date, sizeof pParam->Texte_Date, "14/12/2026");
    std::snprintf(pParam->Texte_Heure, sizeof pParam->Texte_Heure, "12:00:00");
    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s",
                  rep.chemin().c_str());
}

// One rack and network 1 of n sensors named HLS01.. with serials SN01..; their
// type and values are the test's.
inline void Reseau_Niveaux(int n) {
    ASSERT_TRUE(Alloue_Config_Inst());
    Config_Inst->Nb_Racks = 1;
    Config_Inst->Nb_Reseaux = 1;
    ASSERT_TRUE(Alloue_Reseaux(1));
    NetworkRecord* r = Tab_Reseaux[1];
    r->nb_capteurs = n;
    for (int s = 1; s <= n; ++s) {
        SensorRecord& c = r->capteur[s];
        std::snprintf(c.nom, sizeof c.nom, "HLS%02d", s);
        std::snprintf(c.libelle, sizeof c.libelle, "SN%02d", s);
    }
}

// Every slot back to an empty sheet, none open; `inactives` also clears each
// slot's active flag.
inline void Raz_Feuilles(bool inactives) {
    for (int s = 0; s < NB_FEUILLES; ++s) {
        Feuille_Courante = s;
        Raz_Feuille(*Table_Feuilles[s]);
        if (inactives) Table_Feuilles[s]->active = 0;
    }
    Feuille_Courante = 0;
    Nb_Feuilles_Ouvertes = 0;
}

// The operator's choice in the file chooser: `nom` in the test's folder (or
// as given when absolute), or a cancel when empty.
inline void Choisira_Dans(const RepertoireTemp& rep, const std::string& nom) {
    const std::string chemin = nom.empty() ? std::string() : Chemin_Absolu(nom) ? nom : rep.fichier(nom);
    Installe_Hook_Choix_Fichier([chemin](OPENFILENAMEA& ofn, bool, DWORD* erreur) {
        *erreur = 0;
        if (chemin.empty()) return false;
        std::snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", chemin.c_str());
        return true;
    });
}
