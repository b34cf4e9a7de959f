// The sheets inside the program: the controller started on a simulated
// installation with two start-up sheets in its TRAITEMENT.INI opens the sheet
// window, and every acquisition tick of the controller computes both sheets
// from the values just read.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "app/entree.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/notifications.h"
#include "core/param.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "recording/choix_fichier.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuilles.h"
#include "tests/support/repertoire_temp.h"

namespace {

const char* const PARAM_INI =
    "[PARAMETRES]\r\nacquisition_distance=5\r\nsauvegarde_mesure_distance=60\r\n"
    "Periode_Sauvegarde_Temporaire=600\r\nPeriode_Sauvegarde_Intervalle_Temporaire=6\r\n"
    "Base_Heure=0\r\nTiming_bases_String=388\r\nfichier=MESURES.TXT\r\n"
    "Sens_defilement_graphique=1\r\ntype_lien_access=-1\r\nsauve_fichier=1\r\nsauve_continu=1\r\n"
    "langue=0\r\nClient=Essai\r\nRedemarrageAuto=0\r\nSauveParametres=0\r\n"
    "SauvegardeEnCours=0\r\nCircuitCirculant=0\r\n";

const char* const INSTALLATION =
    "[INSTALLATION]\r\nVitesse=115200\r\nNb_Racks=1\r\nNb_Reseaux=1\r\nGraine=7\r\n"
    "[RACK 1]\r\n"
    "[VOIE 1.1]\r\nType=2\r\nNom=HLS01\r\nDegre_A=1\r\nCoef_A=0, 2\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 1.2]\r\nType=2\r\nNom=HLS02\r\nDegre_A=1\r\nCoef_A=1, 3\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 1.3]\r\nType=2\r\nNom=HLS03\r\nDegre_A=1\r\nCoef_A=2, 1\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[RESEAU 1]\r\n"
    "[CAPTEUR 1.1]\r\nRack=1\r\nVoie=1\r\nLibelle=SN01\r\n"
    "[CAPTEUR 1.2]\r\nRack=1\r\nVoie=2\r\nLibelle=SN02\r\n"
    "[CAPTEUR 1.3]\r\nRack=1\r\nVoie=3\r\nLibelle=SN03\r\n";

const char* const TRAITEMENT_INI =
    "[MODELES]\r\nNB_MODELES=1\r\nNOM_1=AUCUN\r\n[DEMARRAGE]\r\nAUTO=1\r\n"
    "[FEUILLE]\r\nNB_FEUILLE=2\r\nFEUILLE_1=brutes.fe\r\nFEUILLE_2=relatives.fe\r\n";

std::string Feuille(const std::string& traitement) {
    std::string s =
        "[DATE_TRAITEMENT]\nDATE = 01/12/2026\nHEURE = 08:00:00\n[POINTS_DE_MESURE]\nNB_POINTS = "
        "3\n";
    for (int p = 1; p <= 3; ++p) {
        const std::string n = std::to_string(p);
        s += "Point_" + n + "_X = " + n + "0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n";
        s += "Point_" + n + "_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n";
        s += "Point_" + n + "_Z = 0.;(+;1;SN0" + n + ";1;);(+;0;0;0;);(+;0;0;0;);1;\n";
    }
    return s + "[TRAITEMENT]\n" + traitement +
           "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 0\n[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";
}

const char* const ESSAI = "0_Essai_Feuilles";

class FeuillesControleur : public ::testing::Test {
  protected:
    void SetUp() override {
        hInstAppli = GetModuleHandleA(nullptr);
        InitApplication(hInstAppli);
        Sim_Boites_Message(0);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b);
            return IDCANCEL;
        });
        rep.ecrit("PARAM.INI", PARAM_INI);
        rep.ecrit("INSTRIO32.INI", INSTALLATION);
        rep.ecrit("TRAITEMENT.INI", TRAITEMENT_INI);
        rep.ecrit("brutes.fe",
                  Feuille("NATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"));
        rep.ecrit(
            "relatives.fe",
            Feuille("NATURE_TRAITEMENT = 2\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\nPOINT_REF = 1\n"));
        HKEY cle;
        DWORD d;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, CLE_REPERTOIRE, 0, nullptr,
                                  REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &cle, &d),
                  ERROR_SUCCESS);
        RegSetValueExA(cle, ESSAI, 0, REG_SZ, reinterpret_cast<const BYTE*>(rep.chemin().c_str()),
                       static_cast<DWORD>(rep.chemin().size() + 1));
        RegCloseKey(cle);
    }
    void TearDown() override {
        if (hWndTTY) {
            DestroyWindow(hWndTTY);
            hWndTTY = nullptr;
        }
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        Liberation_ParamBlock_Demandee = false;
        Retire_Hook_Boite_Message();
        HKEY cle;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CLE_REPERTOIRE, 0, KEY_ALL_ACCESS, &cle) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(cle, ESSAI);
            RegCloseKey(cle);
        }
    }

    RepertoireTemp rep;
    std::vector<BoiteMessageVue> boites;
};

TEST_F(FeuillesControleur, EveryTickComputesBothStartUpSheets) {
    Sim_Regle_Horloge(1.8e9, 7);
    hWndTTY = InitInstance(GetModuleHandleA(nullptr), SW_HIDE);
    ASSERT_NE(hWndTTY, nullptr);
    KillTimer(hWndTTY, TIMER_DEMARRAGE);
    KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);
    SendMessageA(hWndTTY, WM_TIMER, TIMER_DEMARRAGE, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, hWndTTY, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    DispatchMessageA(&m);
    KillTimer(hWndTTY, TIMER_ACQUISITION);
    KillTimer(hWndTTY, TIMER_RESTAURATION);
    KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);

    // The start-up opened the sheet window, which loaded both sheets.
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    ASSERT_EQ(Table_Feuilles[0]->active, 1);
    ASSERT_EQ(Table_Feuilles[1]->active, 1);
    EXPECT_EQ(Feuille_Affichee, 1);

    for (int tick = 1; tick <= 3; ++tick) {
        Sim_Avance(1.08);
        SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
        const SensorRecord* c = Tab_Reseaux[1]->capteur;
        for (int p = 1; p <= 3; ++p) {
            // Both sheets follow the values of this tick, displayed or not.
            EXPECT_DOUBLE_EQ(Table_Feuilles[0]->resultats[p], c[p].valeur[1]) << tick << " " << p;
            EXPECT_DOUBLE_EQ(Table_Feuilles[1]->resultats[p], c[p].valeur[1] - c[1].valeur[1])
                << tick << " " << p;
        }
        EXPECT_NE(c[2].valeur[1], 0.0);
    }
    EXPECT_TRUE(boites.empty()) << boites.front().texte;
}

// A reference-line sheet made in the wizard of the running program over its
// sensors: saved, listed, and computed at each tick like the start-up sheets.
TEST_F(FeuillesControleur, SheetMadeInTheWizardIsComputedLive) {
    // The sheet window of an earlier program in this process goes first.
    if (hWndFeuilleTraitement) DestroyWindow(hWndFeuilleTraitement);
    hWndFeuilleTraitement = nullptr;
    std::string installation = INSTALLATION;
    for (std::size_t i; (i = installation.find("Type=2")) != std::string::npos;)
        installation.replace(i, 6, "Type=1");
    rep.ecrit("INSTRIO32.INI", installation);
    rep.ecrit("TRAITEMENT.INI", std::string(TRAITEMENT_INI) + "[FILTRE_VOIE]\r\n1=1;1\r\n");
    Sim_Regle_Horloge(1.8e9, 7);
    hWndTTY = InitInstance(GetModuleHandleA(nullptr), SW_HIDE);
    ASSERT_NE(hWndTTY, nullptr);
    KillTimer(hWndTTY, TIMER_DEMARRAGE);
    KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);
    SendMessageA(hWndTTY, WM_TIMER, TIMER_DEMARRAGE, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, hWndTTY, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    DispatchMessageA(&m);
    KillTimer(hWndTTY, TIMER_ACQUISITION);
    KillTimer(hWndTTY, TIMER_RESTAURATION);
    KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    ASSERT_EQ(Table_Feuilles[1]->active, 1);

    auto clic = [](HWND page, int id) {
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    };
    auto liste = [](HWND page, int id, const char* texte) {
        HWND l = GetDlgItem(page, id);
        SendMessageA(l, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(texte));
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(l));
    };
    SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_NOUVELLE_FEUILLE, 0);
    HWND p1 = hWndPointMesureVisu;
    ASSERT_NE(p1, nullptr);
    const int slot = Feuille_Courante;
    EXPECT_EQ(slot, 2);
    liste(p1, 606, "HLS01");
    liste(p1, 616, "HLS02");
    SetWindowTextA(GetDlgItem(p1, 501), "10");
    SetWindowTextA(GetDlgItem(p1, 511), "20");
    clic(p1, 300);
    liste(p1, 616, "HLS03");
    SetWindowTextA(GetDlgItem(p1, 511), "40");
    clic(p1, 320);
    HWND p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    clic(p2, 608);
    liste(p2, 101, " Z ");
    liste(p2, 102, " X ");
    liste(p2, 108, "1");
    liste(p2, 109, "3");
    clic(p2, 201);
    ASSERT_NE(hWndOptionGraphique, nullptr);
    clic(hWndOptionGraphique, 201);
    ASSERT_NE(hWndSelectionRef, nullptr);
    Installe_Hook_Choix_Fichier([this](OPENFILENAMEA& ofn, bool, DWORD*) {
        std::snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", rep.fichier("droite.fe").c_str());
        return true;
    });
    clic(hWndSelectionRef, 201);
    Retire_Hook_Choix_Fichier();
    EXPECT_EQ(hWndSelectionRef, nullptr);
    ASSERT_EQ(Table_Feuilles[slot]->active, 1);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 3);
    EXPECT_TRUE(rep.existe("droite.fe"));

    for (int tick = 1; tick <= 2; ++tick) {
        Sim_Avance(1.08);
        SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
        const SensorRecord* c = Tab_Reseaux[1]->capteur;
        const SheetRecord& f = *Table_Feuilles[slot];
        // Points at X 10, 20, 40: the line through points 1 and 3.
        const double ligne_2 = c[1].valeur[1] + (c[3].valeur[1] - c[1].valeur[1]) * 10.0 / 30.0;
        EXPECT_NEAR(f.resultats[1], 0.0, 1e-9) << tick;
        EXPECT_NEAR(f.resultats[3], 0.0, 1e-9) << tick;
        EXPECT_NEAR(f.resultats[2], c[2].valeur[1] - ligne_2, 1e-9) << tick;
    }
    EXPECT_TRUE(boites.empty()) << boites.front().texte;
}

}  // namespace
