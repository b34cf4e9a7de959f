// The controller window driven for real: created as the program creates it,
// started on a simulated installation, then fed WM_TIMER and WM_COMMAND
// messages by hand.  The views it notifies are replaced by spy windows that
// record every command they receive, in one log shared by all of them so the
// order across windows shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/acquisition.h"
#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/faute_lecture.h"
#include "app/entree.h"
#include "app/frame.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "tests/support/programme_lance.h"
#include "tests/sensors/fixture_rinka.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"
#include "sensors/tables_etalonnage.h"
#include "sites/alignment/selection_rail.h"
#include "core/messages.h"
#include "hydraulics/commandes_cv.h"
#include "sheets/commandes_ft.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/bridges/site_visu.h"
#include "views/groupe/commandes_gv.h"
#include "views/instruments/commandes_vues.h"

namespace fx = fixture_rinka;

namespace {

struct Recu {
    char qui;
    UINT message;
    int id;
    LPARAM l;
    bool operator==(const Recu& o) const {
        return qui == o.qui && message == o.message && id == o.id && l == o.l;
    }
};
std::ostream& operator<<(std::ostream& os, const Recu& r) {
    return os << r.qui << ":" << (r.message == WM_COMMAND ? "cmd " : "msg ") << r.id << "/" << r.l;
}

std::vector<Recu> journal;
WNDPROC procedure_controleur = nullptr;

LRESULT CALLBACK Espion(HWND h, UINT m, WPARAM w, LPARAM l) {
    const char qui = static_cast<char>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (m == WM_COMMAND) journal.push_back({qui, m, LOWORD(w), l});
    if (m == WM_LBUTTONUP) journal.push_back({qui, m, static_cast<int>(w), l});
    if (m == WM_DESTROY) Desabonne(h);
    return DefWindowProcA(h, m, w, l);
}

// The controller keeps its own procedure; the spy only notes what reaches it.
LRESULT CALLBACK Espion_Controleur(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) journal.push_back({'T', m, LOWORD(w), l});
    return CallWindowProcA(procedure_controleur, h, m, w, l);
}

// A spy hears what the window it stands for hears, at that window's place.
HWND Cree_Espion(char qui) {
    HWND h = CreateWindowA("EspionControleur", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(h, GWLP_USERDATA, qui);
    switch (qui) {
    case 'G': Abonne_Comme("GroupeVisuWndClass", h, ABONNEMENTS_GROUPE_VISU); break;
    case 'C': Abonne_Comme("ControleVisuWndClass", h, ABONNEMENTS_CONTROLE_VISU); break;
    case 'M': Abonne_Comme("MORTANVisuClass", h, ABONNEMENTS_SITE); break;
    case 'V': Abonne_Comme("VARDELLEVisuClass", h, ABONNEMENTS_SITE); break;
    case 'R': Abonne_Comme("RackVisuWndClass", h, ABONNEMENTS_VUE_RACK); break;
    case 'K': Abonne_Comme("VEKMUZVisuWndClass", h, ABONNEMENTS_VUE_MODULES); break;
    case 'O': Abonne_Comme("MonoVisuWndClass", h, ABONNEMENTS_MONO_VISU); break;
    case 'F': Abonne_Comme("FeuilleTraitementWndClass", h, ABONNEMENTS_FEUILLES); break;
    default: break;
    }
    return h;
}

const char* const PARAM_INI = PARAM_INI_ESSAI;

// Three racks at 115200 baud: levelling and ZORT on rack 1, DT and raw values
// on rack 2, a RINKA sensor on rack 3 (its nine inputs give the fixture's
// counts: head 0 at (12000, 2000) um, head 1 at (11000, 1500) um, Z 0.5 mm).
const char* const INSTALLATION =
    "[INSTALLATION]\r\nVitesse=115200\r\nNb_Racks=3\r\nNb_Reseaux=2\r\nGraine=7\r\n"
    "[RACK 1]\r\n"
    "[VOIE 1.1]\r\nType=2\r\nNom=HLS01\r\nDegre_A=1\r\nCoef_A=0, 2\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 1.2]\r\nType=10\r\nNom=ZORT01\r\nDegre_A=1\r\nCoef_A=0, 1\r\nDegre_B=-1\r\n"
    "[RACK 2]\r\n"
    "[VOIE 2.1]\r\nType=13\r\nNom=DT01\r\nDegre_A=1\r\nCoef_A=0, 10\r\nDegre_T=1\r\nCoef_T=0, 10\r\n"
    "[VOIE 2.2]\r\nType=17\r\nNom=BRUT01\r\n"
    "[RACK 3]\r\nNb_Voies_A=5\r\nNb_Voies_B=4\r\n"
    "[VOIE 3.1]\r\nType=70\r\nNom=RINKA\r\nSignal_A=2.6247, 0, 0, 0\r\nSignal_B=2.8200, 0, 0, 0\r\n"
    "[VOIE 3.2]\r\nType=70\r\nSignal_A=2.6247, 0, 0, 0\r\nSignal_B=2.8200, 0, 0, 0\r\n"
    "[VOIE 3.3]\r\nType=70\r\nSignal_A=2.4111, 0, 0, 0\r\nSignal_B=2.2798, 0, 0, 0\r\n"
    "[VOIE 3.4]\r\nType=70\r\nSignal_A=2.4111, 0, 0, 0\r\nSignal_B=2.2798, 0, 0, 0\r\n"
    "[VOIE 3.5]\r\nType=70\r\nSignal_A=1.6786, 0, 0, 0\r\n"
    "[RESEAU 1]\r\n"
    "[CAPTEUR 1.1]\r\nRack=1\r\nVoie=1\r\n"
    "[CAPTEUR 1.2]\r\nRack=1\r\nVoie=2\r\n"
    "[CAPTEUR 1.3]\r\nRack=2\r\nVoie=1\r\n"
    "[RESEAU 2]\r\n"
    "[CAPTEUR 2.1]\r\nRack=3\r\nVoie=1\r\nPrefixe_Etalonnage=RK\r\n";

class Controleur : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        hInstAppli = GetModuleHandleA(nullptr);
        InitApplication(hInstAppli);
        WNDCLASSA wc{};
        wc.lpfnWndProc = Espion;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "EspionControleur";
        RegisterClassA(&wc);
        Sim_Boites_Message(0);
    }

    void SetUp() override {
        journal.clear();
        boites.clear();
        reponse = IDOK;
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b);
            return reponse;
        });
    }

    void TearDown() override {
        if (hWndTTY) {
            reponse = IDCANCEL;
            if (procedure_controleur)
                SetWindowLongPtrA(hWndTTY, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_controleur));
            DestroyWindow(hWndTTY);
            hWndTTY = nullptr;
        }
        procedure_controleur = nullptr;
        for (HWND h : espions) DestroyWindow(h);
        espions.clear();
        Pompe();
        Liberation_ParamBlock_Demandee = false;
        Retire_Hook_Boite_Message();
        Efface_Repertoire_Essai("0_Essai_Controleur");
    }

    // Runs every message waiting; notes a WM_QUIT.
    void Pompe() {
        if (Pompe_Messages()) quit_recu = true;
    }

    // Creates the controller on the test folder and runs its start-up
    // command; then the timers are stopped so that the test gives the ticks.
    void Demarre(const std::string& installation = INSTALLATION, const std::string& param = PARAM_INI) {
        Rep().ecrit("PARAM.INI", param);
        Rep().ecrit("INSTRIO32.INI", installation);
        ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Controleur", Rep().chemin()), ERROR_SUCCESS);

        ASSERT_TRUE(Demarre_Programme_Arrete());
        ASSERT_NE(hWndTTY, nullptr);
        ASSERT_STREQ(Repertoire_Application, Rep().chemin().c_str());
        ASSERT_STREQ(Sim_Derniere_Erreur(), "");
    }

    // Replaces the views the controller opened with spies.
    void Espions(const std::string& lesquels = "GCMVROF") {
        for (HWND* g : {&hWndGroupeVisu, &hWndControleVisu, &hWndMonoVisu, &hWndMORTANVisu,
                        &hWndVARDELLEVisu, &hWndFeuilleTraitement, &hWndRackVisu, &hWndVEKMUZVisu,
                        &hWndNORVA, &hWndARVEL, &hWndCIRCULANT}) {
            if (*g) DestroyWindow(*g);
            *g = nullptr;
        }
        Pompe();
        auto pose = [&](char c, HWND& g) {
            if (lesquels.find(c) == std::string::npos) return;
            g = Cree_Espion(c);
            espions.push_back(g);
        };
        pose('G', hWndGroupeVisu);
        pose('C', hWndControleVisu);
        pose('M', hWndMORTANVisu);
        pose('V', hWndVARDELLEVisu);
        pose('R', hWndRackVisu);
        pose('K', hWndVEKMUZVisu);
        pose('O', hWndMonoVisu);
        pose('F', hWndFeuilleTraitement);
        pose('Q', hWndCIRCULANT);
        if (!procedure_controleur)
            procedure_controleur = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                hWndTTY, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Espion_Controleur)));
        journal.clear();
    }

    void Tick() {
        Sim_Avance(1.08);
        SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
    }

    std::vector<Recu> De(char qui) const {
        std::vector<Recu> r;
        for (const Recu& x : journal)
            if (x.qui == qui) r.push_back(x);
        return r;
    }
    // The record commands the controller sent itself, in order.
    std::vector<int> Enregistrements() const {
        std::vector<int> ids;
        for (const Recu& r : De('T'))
            if (r.id == TTY_ENREGISTRE_MESURES || r.id == TTY_ENREGISTRE_FEUILLES ||
                r.id == TTY_FICHIER_VARDELLE || r.id == TTY_FICHIER_MORTAN)
                ids.push_back(r.id);
        return ids;
    }
    int Compte(char qui, int id, LPARAM l = -1) const {
        int n = 0;
        for (const Recu& x : journal)
            if (x.qui == qui && x.id == id && (l == -1 || x.l == l)) ++n;
        return n;
    }
    SimEtatRack Etat(int rack) const {
        SimEtatRack e{};
        Sim_Lit_Etat(rack, &e);
        return e;
    }
    void Ecrit_Tables_Rinka(int sauf = 0) {
        const std::string texte = fx::Texte(3);
        for (int k = 1; k <= 8; ++k)
            if (k != sauf) Rep().ecrit("RK" + std::to_string(k) + ".TXT", texte);
    }

    virtual RepertoireTemp& Rep() { return rep; }

    RepertoireTemp rep;
    std::vector<BoiteMessageVue> boites;
    std::vector<HWND> espions;
    int reponse = IDOK;
    bool quit_recu = false;
};


// The cycle tests share one controller, started once (showing and hiding
// windows is slow under a virtual display); each test starts from the plan of
// the start-up, healthy racks and fresh spies.
class Cycle : public Controleur {
protected:
    static void TearDownTestSuite() {
        if (hWndTTY) {
            Installe_Hook_Boite_Message([](const BoiteMessageVue&) { return IDCANCEL; });
            if (procedure_controleur)
                SetWindowLongPtrA(hWndTTY, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_controleur));
            DestroyWindow(hWndTTY);
            hWndTTY = nullptr;
            Retire_Hook_Boite_Message();
        }
        procedure_controleur = nullptr;
        delete dossier;
        dossier = nullptr;
        Efface_Repertoire_Essai("0_Essai_Controleur");
        Pompe_Messages();
    }
    void SetUp() override {
        Controleur::SetUp();
        if (!dossier) dossier = new RepertoireTemp;
        if (!hWndTTY) {
            ASSERT_NO_FATAL_FAILURE(Demarre());
        } else {
            for (int r = 1; r <= 3; ++r) {
                Sim_Injecte_Defaut(r, SIM_DEFAUT_AUCUN, 0);
                Tab_Racks[r]->Etat_Rack = ETAT_RACK_ACTIF;
                std::memset(Tab_Racks[r]->Valeur_Precedente, 0, sizeof Tab_Racks[r]->Valeur_Precedente);
                Compteur_Valeurs_Figees[r] = 0;
            }
            pParam->Sauvegarde_Active = 0;
            pParam->Periode_Acq = 5;
            pParam->Periode_Rack = 360;
            SendMessageA(hWndTTY, WM_COMMAND, TTY_REPLANIFIE_ACQUISITION, 0);
            KillTimer(hWndTTY, TIMER_ACQUISITION);
        }
        Espions();
    }
    void TearDown() override {
        for (HWND h : espions) DestroyWindow(h);
        espions.clear();
        Pompe();
        Retire_Hook_Boite_Message();
    }
    RepertoireTemp& Rep() override { return *dossier; }

    static RepertoireTemp* dossier;
};
RepertoireTemp* Cycle::dossier = nullptr;

Recu C(char qui, int id, LPARAM l = 0) { return {qui, WM_COMMAND, id, l}; }

}  // namespace

TEST_F(Controleur, StartsOnTheSimulatedInstallation) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ParamBlock* p = pParam;
    EXPECT_EQ(Instrio_Pret, 1);
    ASSERT_NE(Config_Inst, nullptr);
    EXPECT_EQ(Config_Inst->Nb_Racks, 3);
    EXPECT_EQ(Config_Inst->Nb_Reseaux, 2);
    // 115200 baud, 3 racks: the worked example.
    EXPECT_EQ(p->Periode_Rack, 360);
    EXPECT_EQ(p->Nb_Racks_Actifs, 3);
    EXPECT_NEAR(p->Periode_Acq, 4.32, 1e-9);
    EXPECT_EQ(Periode_Moyennage_Ticks, 4u);
    EXPECT_EQ(p->Base_Temps, 388.0);
    EXPECT_EQ(Periode_Affichage_Ticks, 0u);
    EXPECT_EQ(Periode_Alarmes_Ticks, 13u);
    EXPECT_EQ(Compteur_Alarmes, 60u);
    EXPECT_EQ(Periode_Sauvegarde_Ticks, 55u);
    for (int r = 0; r <= 3; ++r) ASSERT_NE(Tab_Racks[r], nullptr) << r;
    EXPECT_EQ(Tab_Racks[1]->Voie[1].Code_Voie, 1016);
    EXPECT_EQ(Activation_Rack[2][0], 7);
    EXPECT_EQ(Tab_Reseaux[1]->nb_capteurs, 3);
    EXPECT_EQ(p->Nombre_Capteurs, 4);
    ASSERT_NE(Table_TopZero, nullptr);
    ASSERT_NE(Table_Affichage_Capteurs, nullptr);
    EXPECT_EQ(Table_Affichage_Capteurs->nb_racks_affiches, 3);
    EXPECT_EQ(Table_Affichage_Capteurs->nb_lignes, 4);
    EXPECT_EQ(Rack_Coche[63], 1);
    EXPECT_EQ(Voie_Cochee[639], 1);
    // The views of every installation; none of the site windows.
    EXPECT_NE(hWndGroupeVisu, nullptr);
    EXPECT_NE(hWndControleVisu, nullptr);
    EXPECT_NE(hWndMonoVisu, nullptr);
    EXPECT_EQ(hWndNORVA, nullptr);
    EXPECT_EQ(hWndARVEL, nullptr);
    EXPECT_EQ(hWndMORTANVisu, nullptr);
    EXPECT_EQ(hWndCIRCULANT, nullptr);
    EXPECT_EQ(hWndRackVisu, nullptr);
    EXPECT_FALSE(IsWindowVisible(hWndTTY));
    char titre[256];
    GetWindowTextA(hWndTTY, titre, sizeof titre);
    EXPECT_EQ(std::string(titre), std::string("Essai   -   ") + p->Texte_Version);
    EXPECT_TRUE(boites.empty()) << (boites.empty() ? std::string() : boites[0].texte);
}

// With both bridge sites the two site windows would open at the same place,
// one wholly behind the other: MORTAN, opened first, stands in front and
// the caption of VARDELLE shows above it.
TEST_F(Controleur, BothBridgeSitesOpenWithoutOneHidingTheOther) {
    char programme[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, programme, sizeof programme);
    const std::string dossier = std::string(programme, n).substr(0, std::string(programme, n).rfind('\\'));
    ASSERT_TRUE(CopyFileA((dossier + "\\PCITORNT.dll").c_str(), Rep().fichier("PCITORNT.DLL").c_str(),
                          FALSE));
    for (const char* site : {"QUELM_MORTAN.INI", "QUELM_VARDELLE.INI"})
        Rep().ecrit(site, "[PARAM]\r\nACQUISITION_VITESSE=10000\r\n[DEF]\r\nACTIVATE=1\r\n");
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_NE(hWndMORTANVisu, nullptr);
    ASSERT_NE(hWndVARDELLEVisu, nullptr);
    RECT m, v;
    GetWindowRect(hWndMORTANVisu, &m);
    GetWindowRect(hWndVARDELLEVisu, &v);
    EXPECT_EQ(m.right - m.left, 960);
    EXPECT_EQ(v.right - v.left, 960);
    // VARDELLE's caption lies above MORTAN's top edge, its left edge beside it.
    EXPECT_GE(m.top - v.top, GetSystemMetrics(SM_CYCAPTION));
    EXPECT_GT(m.left, v.left);
    // MORTAN above VARDELLE in the z-order.
    bool au_dessus = false;
    for (HWND h = GetWindow(hWndMORTANVisu, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == hWndVARDELLEVisu) au_dessus = true;
    EXPECT_TRUE(au_dessus);
    for (HWND* g : {&hWndMORTANVisu, &hWndVARDELLEVisu}) {
        DestroyWindow(*g);
        *g = nullptr;
    }
}

TEST_F(Cycle, OneCycleNotifiesTheViewsInOrder) {
    Tick();
    // The display is due at every cycle (0 ticks), the alarms at the first.
    std::vector<Recu> attendu;
    for (LPARAM S = 1; S <= 3; ++S) {
        attendu.push_back(C('G', GV_AJOUTE_POINT, S));
        attendu.push_back(C('M', SITE_AJOUTE_POINT, S));
        attendu.push_back(C('V', SITE_AJOUTE_POINT, S));
        attendu.push_back(C('R', RV_CYCLE_ACQUISITION));
        attendu.push_back(C('G', GV_CORRECTION_MAREE, S));
        attendu.push_back(C('C', CV_ETAT_RACK, S));
        attendu.push_back(C('O', MV_AFFICHE_VALEURS));
    }
    attendu.push_back(C('F', FT_CYCLE_ACQUISITION));
    for (const Recu& r : {C('G', GV_TRACE_COURBES), C('M', SITE_TRACE_COURBES),
                          C('V', SITE_TRACE_COURBES), C('G', GV_STATISTIQUES),
                          C('G', GV_AFFICHE_TABLEAU), C('M', SITE_CYCLE_ACQUISITION),
                          C('V', SITE_CYCLE_ACQUISITION), C('C', CV_TABLEAU_IO),
                          C('C', CV_EVALUE_ALARMES)})
        attendu.push_back(r);
    // The sheet's notice comes right after the last rack's own notices.
    std::vector<Recu> vu = journal;
    ASSERT_EQ(vu.size(), attendu.size());
    for (size_t i = 0; i < vu.size(); ++i) EXPECT_EQ(vu[i], attendu[i]) << "notice " << i;

    // Values converted: HLS2 on rack 1 is 0 + 2 x raw.
    const RackRecord& r1 = *Tab_Racks[1];
    EXPECT_DOUBLE_EQ(r1.Valeur_Convertie[0], 2 * r1.Valeur_Brute[0]);
    EXPECT_DOUBLE_EQ(r1.Valeur_Convertie[1], 10 + 2 * r1.Valeur_Brute[1]);
    // ZORT without temperature sensor: raw B steady at 5.0, temperature 0.
    EXPECT_EQ(r1.Valeur_Brute[3], 5.0);
    EXPECT_EQ(r1.Valeur_Convertie[3], 0.0);
    EXPECT_EQ(std::memcmp(r1.Valeur_Precedente, r1.Valeur_Brute, 18 * sizeof(double)), 0);
    // Every rack read gets its outputs written back.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Etat(r).nb_commandes[0], 1) << r;

    // The alarms come back every 13 cycles.
    journal.clear();
    for (int i = 0; i < 13; ++i) Tick();
    EXPECT_EQ(Compte('C', CV_EVALUE_ALARMES), 1);
    EXPECT_EQ(Compte('T', TTY_ENREGISTRE_MESURES), 0);
}

TEST_F(Cycle, FrozenTrippedAndFailingRacks) {
    Tick();
    Sim_Injecte_Defaut(2, SIM_DEFAUT_FIGE, 1);
    Sim_Injecte_Defaut(1, SIM_DEFAUT_FIGE, 1);
    Sim_Injecte_Defaut(1, SIM_DEFAUT_DECLENCHE, 1);
    for (int i = 1; i <= 9; ++i) Tick();
    EXPECT_EQ(Etat(2).nb_commandes[3], 0);
    EXPECT_EQ(Compteur_Valeurs_Figees[2], 9);
    Tick();
    // Tenth frozen cycle: command 3 once, then the counter starts over.
    EXPECT_EQ(Etat(2).nb_commandes[3], 1);
    EXPECT_EQ(Compteur_Valeurs_Figees[2], 0);
    // The frozen rack's curve point is marked at every frozen cycle.
    EXPECT_EQ(Compte('G', GV_MAJ_POINT, 2), 10);
    EXPECT_EQ(Compte('M', SITE_MAJ_POINT, 2), 10);
    // The tripped rack is watched but never told.
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, ETAT_RACK_DECLENCHE);
    EXPECT_EQ(Etat(1).nb_commandes[3], 0);
    EXPECT_EQ(Compte('G', GV_MAJ_POINT, 1), 10);
    // After the frozen notice the rack gets its output words again.
    const int ecritures = Etat(2).nb_commandes[0];
    Tick();
    EXPECT_EQ(Etat(2).nb_commandes[0], ecritures + 1);
    for (int i = 0; i < 9; ++i) Tick();
    EXPECT_EQ(Etat(2).nb_commandes[3], 2);

    // A rack that fails to read keeps its values and gets no notice but the
    // curve-point mark; the sheet misses its notice when it is the last rack.
    Sim_Injecte_Defaut(1, SIM_DEFAUT_AUCUN, 0);
    Sim_Injecte_Defaut(2, SIM_DEFAUT_AUCUN, 0);
    Sim_Injecte_Defaut(3, SIM_DEFAUT_ERREUR, ERREUR_RACK_SANS_REPONSE);
    const double avant = Tab_Racks[3]->Valeur_Convertie[0];
    journal.clear();
    hWndFeuilleTraitement = Cree_Espion('F');
    espions.push_back(hWndFeuilleTraitement);
    Tick();
    EXPECT_EQ(Tab_Racks[3]->Erreur, ERREUR_RACK_SANS_REPONSE);
    EXPECT_EQ(Tab_Racks[3]->Valeur_Convertie[0], avant);
    EXPECT_EQ(Compte('G', GV_CORRECTION_MAREE, 3), 0);
    EXPECT_EQ(Compte('G', GV_MAJ_POINT, 3), 1);
    EXPECT_EQ(Compte('G', GV_CORRECTION_MAREE, 2), 1);
    EXPECT_EQ(Compte('F', FT_CYCLE_ACQUISITION), 0);
    EXPECT_EQ(Compte('C', CV_ETAT_RACK, 3), 0);
    EXPECT_EQ(Compte('C', CV_TABLEAU_IO), 1);
}

TEST_F(Cycle, RecordsOnlyWhileRecordingAndSumsEveryChannel) {
    // A save period shorter than one cycle.
    Periode_Sauvegarde_Ticks = 0;
    Tick();
    Tick();
    EXPECT_EQ(Compte('T', TTY_ENREGISTRE_MESURES), 0);

    pParam->Sauvegarde_Active = 1;
    Periode_Sauvegarde_Ticks = 2;
    Periode_Moyennage_Ticks = 1;
    journal.clear();
    Tick();
    EXPECT_EQ(Compte('T', TTY_ENREGISTRE_MESURES), 0);
    // One sample summed; the DT channel's B value and the raw pair included.
    const RackRecord& r2 = *Tab_Racks[2];
    EXPECT_EQ(r2.NbPt, 1.0);
    EXPECT_EQ(r2.Somme[3], r2.Valeur_Convertie[3]);
    EXPECT_NE(r2.Somme[3], 0.0);
    Tick();
    // Record due: the controller's own commands in order.
    const std::vector<int> ids = Enregistrements();
    EXPECT_EQ(ids, (std::vector<int>{TTY_ENREGISTRE_MESURES, TTY_ENREGISTRE_FEUILLES,
                                     TTY_FICHIER_VARDELLE, TTY_FICHIER_MORTAN}));
    EXPECT_EQ(Compteur_Sauvegarde, 0u);
    EXPECT_EQ(Compteur_Moyennage, 0u);
    pParam->Sauvegarde_Active = 0;
}

TEST_F(Cycle, NoRecordCommandsForSheetAndSiteWindowsNotBuiltYet) {
    // Windows whose behaviour is not built: a class with the stand-in procedure
    // of the window table (whichever of these windows are built by now).
    WNDCLASSA wc{};
    wc.lpfnWndProc = Procedure_Attente;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "EssaiFenetreEnAttente";
    RegisterClassA(&wc);
    auto remplace = [&](HWND& g) {
        if (g) DestroyWindow(g);
        g = CreateWindowA("EssaiFenetreEnAttente", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                          nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(g, nullptr);
        espions.push_back(g);
    };
    remplace(hWndFeuilleTraitement);
    remplace(hWndVARDELLEVisu);
    remplace(hWndMORTANVisu);
    EXPECT_TRUE(Fenetre_En_Attente(hWndMORTANVisu));
    EXPECT_FALSE(Fenetre_En_Attente(hWndGroupeVisu));
    pParam->Sauvegarde_Active = 1;
    Periode_Sauvegarde_Ticks = 1;
    Periode_Moyennage_Ticks = 1;
    journal.clear();
    Tick();
    const std::vector<int> ids = Enregistrements();
    EXPECT_EQ(ids, (std::vector<int>{TTY_ENREGISTRE_MESURES}));
    pParam->Sauvegarde_Active = 0;
}

TEST_F(Cycle, ReplanningAfterRackOneIsDeactivated) {
    Tab_Racks[1]->Etat_Rack = ETAT_RACK_DESACTIVE;
    SendMessageA(hWndTTY, WM_COMMAND, TTY_REPLANIFIE_ACQUISITION, 0);
    EXPECT_EQ(pParam->Nb_Racks_Actifs, 2);
    EXPECT_EQ(pParam->Periode_Rack, 480);
    EXPECT_EQ(pParam->Indice_Premier_Rack_Actif, 2);
    EXPECT_EQ(Compte('G', GV_AXE_TEMPS), 1);
    // 960 ms cycle: the 4.32 s of the start gives 4 cycles, graph window
    // 345 s, a curve point each cycle.
    EXPECT_NEAR(pParam->Periode_Acq, 3.84, 1e-9);
    EXPECT_EQ(Periode_Moyennage_Ticks, 4u);
    EXPECT_EQ(pParam->Base_Temps, 345.0);
    journal.clear();
    Tick();
    // Rack 1 is only reported to the synoptic; the curves still advance.
    EXPECT_EQ(Compte('C', CV_ETAT_RACK, 1), 1);
    EXPECT_EQ(Compte('G', GV_CORRECTION_MAREE, 1), 0);
    EXPECT_EQ(Compte('G', GV_AJOUTE_POINT, 2), 1);
    EXPECT_EQ(Compte('G', GV_TRACE_COURBES), 1);

    // A recording under way is stopped and started again through the view.
    pParam->Sauvegarde_Active = 1;
    journal.clear();
    SendMessageA(hWndTTY, WM_COMMAND, TTY_REPLANIFIE_ACQUISITION, 0);
    Pompe();
    const std::vector<Recu> vue = De('G');
    ASSERT_EQ(vue.size(), 3u);
    EXPECT_EQ(vue[0], C('G', GV_ARRET_SAUVEGARDE));
    EXPECT_EQ(vue[1], C('G', GV_AXE_TEMPS));
    EXPECT_EQ(vue[2], (Recu{'G', WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0}));
}

TEST_F(Cycle, NoActiveRackKeepsAFiniteCycle) {
    for (int r = 1; r <= 3; ++r) Tab_Racks[r]->Etat_Rack = ETAT_RACK_DESACTIVE;
    SendMessageA(hWndTTY, WM_COMMAND, TTY_REPLANIFIE_ACQUISITION, 0);
    EXPECT_EQ(pParam->Nb_Racks_Actifs, 0);
    EXPECT_EQ(pParam->Periode_Rack, 360);
    // The timer keeps a period of one rack; every count is at least one cycle.
    EXPECT_TRUE(KillTimer(hWndTTY, TIMER_ACQUISITION));
    EXPECT_GE(Periode_Moyennage_Ticks, 1u);
    EXPECT_GE(Periode_Sauvegarde_Ticks, 1u);
    EXPECT_GE(Periode_Affichage_Ticks, 1u);
    EXPECT_TRUE(std::isfinite(pParam->Periode_Acq));
    EXPECT_GT(pParam->Periode_Acq, 0.0);
    journal.clear();
    int ecritures[4];
    for (int r = 1; r <= 3; ++r) ecritures[r] = Etat(r).nb_commandes[0];
    for (int i = 0; i < 50; ++i) Tick();
    // Only the synoptic's alarm evaluation, every 25 cycles; no rack touched.
    EXPECT_EQ(Compte('C', CV_EVALUE_ALARMES), 2);
    EXPECT_EQ(journal.size(), 2u);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Etat(r).nb_commandes[0], ecritures[r]) << r;
}

TEST_F(Cycle, RinkaSensorsFromTheirCalibrationFiles) {
    Ecrit_Tables_Rinka(8);  // the eighth file is missing
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_CAPTEURS_RINKA, 0);
    EXPECT_EQ(pParam->Capteurs_Type70, 1);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, "Le fichier " + Rep().chemin() + "\\RK8.TXT n'existe pas  ");
    EXPECT_EQ(boites[0].titre, "Erreur");
    const SensorRecord& c = Tab_Reseaux[2]->capteur[1];
    ASSERT_NE(Reference_Vers<TablesEtalonnage>(c.tables_etalonnage), nullptr);
    Tick();
    const double A = std::atan(1000.0 / 75000.0) * 1000.0, T = std::atan(500.0 / 75000.0) * 1000.0;
    const double attendu[20] = {12, 2, 0.5, A, T, 12, 2, 0.5, A, T, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(c.valeurs_type70[k], attendu[k], 1e-6) << k;
    // Loading again replaces the object.
    Ecrit_Tables_Rinka();
    boites.clear();
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_CAPTEURS_RINKA, 0);
    EXPECT_TRUE(boites.empty());
    EXPECT_NE(Reference_Vers<TablesEtalonnage>(c.tables_etalonnage), nullptr);
}

TEST_F(Controleur, RestoreSequenceWithoutStateFile) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    Espions("G");
    SetTimer(hWndTTY, TIMER_RESTAURATION, 100000, nullptr);
    for (int i = 1; i <= 6; ++i) SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
    EXPECT_EQ(pParam->Compteur_Restauration, 6);
    EXPECT_EQ(hWndAvertissement, nullptr);  // gone at the end of the sequence
    EXPECT_EQ(Compte('T', TTY_CHARGE_CAPTEURS_RINKA), 1);
    // The automatic logon flag, and nothing else, follows RedemarrageAuto.
    HKEY cle;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                            "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", 0,
                            KEY_READ, &cle),
              ERROR_SUCCESS);
    char valeur[8] = {};
    DWORD taille = sizeof valeur, type = 0;
    ASSERT_EQ(RegQueryValueExA(cle, "AutoAdminLogon", nullptr, &type,
                               reinterpret_cast<BYTE*>(valeur), &taille),
              ERROR_SUCCESS);
    RegCloseKey(cle);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(valeur[0], '0');
}

TEST_F(Controleur, RestoreResumesARecordingOnlyWhenNoneRuns) {
    // A recording running at the last stop is resumed by a pseudo-click at the
    // sixth tick; one the operator restarted meanwhile is left running.
    for (int deja_active = 0; deja_active <= 1; ++deja_active) {
        if (!hWndTTY) ASSERT_NO_FATAL_FAILURE(Demarre());
        Espions("G");
        pParam->SauveParametres = 0;
        pParam->SauvegardeEnCours = 1;
        pParam->Sauvegarde_Active = deja_active;
        pParam->Compteur_Restauration = 0;
        SetTimer(hWndTTY, TIMER_RESTAURATION, 100000, nullptr);
        for (int i = 1; i <= 6; ++i) SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
        Pompe();
        EXPECT_EQ(Compte('G', GV_CLIC_SAUVEGARDE), deja_active ? 0 : 1) << deja_active;
        EXPECT_EQ(hWndAvertissement, nullptr);
        pParam->Sauvegarde_Active = 0;
        pParam->SauvegardeEnCours = 0;
    }
}

TEST_F(Controleur, WindowCommandsAndMinimiseAll) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    Espions("GC");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
    ASSERT_NE(hWndRackVisu, nullptr);
    const HWND rack = hWndRackVisu;
    SendMessageA(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
    EXPECT_EQ(hWndRackVisu, rack);
    RECT r;
    GetWindowRect(rack, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 200);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_VERS_GROUPE, 0);  // exists: never a second one
    EXPECT_EQ(hWndGroupeVisu, espions[0]);
    ShowWindow(hWndGroupeVisu, SW_SHOWNOACTIVATE);
    ShowWindow(hWndControleVisu, SW_SHOWNOACTIVATE);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
    EXPECT_TRUE(IsIconic(hWndGroupeVisu));
    EXPECT_TRUE(IsIconic(hWndControleVisu));
    EXPECT_TRUE(IsIconic(hWndRackVisu));
    DestroyWindow(hWndRackVisu);
    EXPECT_EQ(hWndRackVisu, nullptr);
}

TEST_F(Controleur, MissingParamIniAsksToQuitAndARefusalGoesOnWithStartValues) {
    ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Controleur", Rep().chemin()), ERROR_SUCCESS);

    reponse = IDCANCEL;  // the operator refuses to quit
    hWndTTY = InitInstance(GetModuleHandleA(nullptr), SW_HIDE);
    ASSERT_NE(hWndTTY, nullptr);
    KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);
    ASSERT_GE(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte,
              "Le fichier CONFIG.INI ne se trouve pas dans le r\xe9pertoire de l'application");
    EXPECT_EQ(boites[0].titre, "Erreur");

    // The quit it asked for is the ordinary one: a question, refused here.
    MSG m;
    while (PeekMessageA(&m, hWndTTY, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[1].texte, D2[27]);
    EXPECT_FALSE(Liberation_ParamBlock_Demandee);

    // The start-up goes on with the start values: its timer is still armed.
    EXPECT_TRUE(KillTimer(hWndTTY, TIMER_DEMARRAGE));
    EXPECT_STREQ(pParam->Timing_bases_String, "259");
    EXPECT_EQ(pParam->Sens_defilement_graphique, 1);
    EXPECT_EQ(pParam->Periode_Rack, 350);
}

TEST_F(Controleur, QuitRefusedThenConfirmed) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    Espions("G");
    reponse = IDCANCEL;
    {
        ActionOperateur operateur;
        SendMessageA(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
    }
    Pompe();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, D2[27]);
    EXPECT_EQ(boites[0].titre, std::string(D2[28]) + " / Essai");
    EXPECT_EQ(boites[0].type & MB_OKCANCEL, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_FALSE(quit_recu);
    EXPECT_FALSE(IsWindowVisible(hWndTTY));
    EXPECT_EQ(pParam->Quitter_En_Cours, 0);
    EXPECT_FALSE(Liberation_ParamBlock_Demandee);

    reponse = IDOK;
    {
        ActionOperateur operateur;
        SendMessageA(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
    }
    Pompe();
    EXPECT_EQ(boites.size(), 2u);
    EXPECT_TRUE(quit_recu);
    // The record goes only after the message loop.
    EXPECT_TRUE(Liberation_ParamBlock_Demandee);
    EXPECT_NE(pParam, nullptr);
    // The acquisition timer is gone: a new one can be made only by re-arming.
    EXPECT_FALSE(KillTimer(hWndTTY, TIMER_BANDEAU_HEURE));
}

TEST_F(Controleur, RefusedInstallationIsToldWithItsPrefixOnce) {
    const std::string entete = "Configuration de l'installation refusée : ";
    std::string racks = "[INSTALLATION]\r\nVitesse=115200\r\nNb_Racks=63\r\nNb_Reseaux=0\r\n";
    for (int r = 1; r <= 63; ++r) racks += "[RACK " + std::to_string(r) + "]\r\n";
    std::string capteurs = std::string(INSTALLATION);
    for (int c = 4; c <= 60; ++c) capteurs += "[CAPTEUR 1." + std::to_string(c) + "]\r\nRack=1\r\nVoie=1\r\n";
    const struct {
        std::string installation;
        std::string texte;
    } cas[] = {
        {racks, entete + "63 racks (au plus 59)."},
        {capteurs, entete + "réseau 1 : 60 capteurs (au plus 59)."},
    };
    for (const auto& c : cas) {
        boites.clear();
        Rep().ecrit("PARAM.INI", PARAM_INI);
        Rep().ecrit("INSTRIO32.INI", c.installation);
        ASSERT_EQ(Inscrit_Repertoire_Essai("0_Essai_Controleur", Rep().chemin()), ERROR_SUCCESS);
        Sim_Regle_Horloge(1.8e9, 7);  // the one-second wait moves this clock instead
        hWndTTY = InitInstance(GetModuleHandleA(nullptr), SW_HIDE);
        ASSERT_NE(hWndTTY, nullptr);
        KillTimer(hWndTTY, TIMER_DEMARRAGE);
        KillTimer(hWndTTY, TIMER_BANDEAU_HEURE);
        SendMessageA(hWndTTY, WM_COMMAND, TTY_DEMARRAGE, 0);
        EXPECT_STREQ(Sim_Derniere_Erreur(), "");
        KillTimer(hWndTTY, TIMER_ACQUISITION);
        KillTimer(hWndTTY, TIMER_RESTAURATION);
        ASSERT_EQ(boites.size(), 1u) << c.texte;
        const std::string& texte = boites[0].texte;
        EXPECT_EQ(texte.rfind(c.texte, 0), 0u) << texte;
        EXPECT_EQ(texte.find("Configuration de l'installation", 1), std::string::npos) << texte;
        EXPECT_EQ(boites[0].type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
        Pompe();
        EXPECT_TRUE(quit_recu);
        quit_recu = false;
        reponse = IDCANCEL;
        DestroyWindow(hWndTTY);
        hWndTTY = nullptr;
        Pompe();
        reponse = IDOK;
    }
}

TEST_F(Controleur, FatalQuitAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    SetTimer(hWndTTY, TIMER_ACQUISITION, 100000, nullptr);
    PostMessageA(hWndTTY, WM_DESTROY, 0, MAKELPARAM(TTY_ERREUR_FATALE, 0));
    // The process ends on a code that says it ended on a fault.
    WPARAM code = 0;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            quit_recu = true;
            code = m.wParam;
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    EXPECT_EQ(code, static_cast<WPARAM>(CODE_SORTIE_FATALE));
    EXPECT_NE(code, 0u);
    EXPECT_TRUE(boites.empty());
    EXPECT_TRUE(quit_recu);
    EXPECT_FALSE(Liberation_ParamBlock_Demandee);
    EXPECT_FALSE(KillTimer(hWndTTY, TIMER_ACQUISITION));
}

TEST_F(Controleur, PaintsItsPictureAndClock) {
    HMODULE m = GetModuleHandleA(nullptr);
    HRSRC r = FindResourceA(m, "HLS_PRES", MAKEINTRESOURCEA(2));  // RT_BITMAP
    ASSERT_NE(r, nullptr);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(m, r)));
    EXPECT_EQ(info->biWidth, LARGEUR_IMAGE_CONTROLEUR);
    EXPECT_EQ(info->biHeight, HAUTEUR_IMAGE_CONTROLEUR);
    EXPECT_EQ(info->biBitCount, 24);

    ASSERT_NO_FATAL_FAILURE(Demarre());
    ShowWindow(hWndTTY, SW_SHOWNOACTIVATE);
    InvalidateRect(hWndTTY, nullptr, TRUE);
    UpdateWindow(hWndTTY);
    HDC dc = GetDC(hWndTTY);
    // Water of the first vessel of the picture, drawn at (15, 15).
    const COLORREF eau = GetPixel(dc, 15 + 80, 15 + 270);
    ReleaseDC(hWndTTY, dc);
    if (eau != CLR_INVALID) {
        EXPECT_EQ(eau, RGB(40, 110, 210));
    }
    // The painted clock uses the controller's date and time texts.
    EXPECT_EQ(std::strlen(pParam->Texte_Date), 10u);
    EXPECT_EQ(std::strlen(pParam->Texte_Heure), 8u);
}

TEST(CopieConfig, RunsTheApplicationDirectorysBatchFileByFullPath) {
    RepertoireTemp app, ailleurs;
    char courant[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, courant);
    const std::string ancien = Repertoire_Application;
    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s", app.chemin().c_str());
    // A file chooser left the current folder elsewhere, where a file of the
    // same name waits: only the application directory's file may run.
    ailleurs.ecrit("copie_config3.bat", "@echo faux> \"" + ailleurs.fichier("faux.txt") + "\"\r\n");
    app.ecrit("copie_config3.bat", "@echo vrai> \"" + app.fichier("vrai.txt") + "\"\r\n");
    SetCurrentDirectoryA(ailleurs.chemin().c_str());
    EXPECT_FALSE(Lance_Copie_Config(0));
    EXPECT_FALSE(Lance_Copie_Config(9));
    EXPECT_FALSE(Lance_Copie_Config(4));  // no such file
    EXPECT_TRUE(Lance_Copie_Config(3));
    // Waited for: what it installs is there when the call returns.
    EXPECT_TRUE(app.existe("vrai.txt"));
    EXPECT_FALSE(ailleurs.existe("faux.txt"));
    SetCurrentDirectoryA(courant);
    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s", ancien.c_str());
    Sleep(200);  // let the batch release its folder before it goes
}

// Every way the line's batch file can fail leaves a line in the error log;
// a batch still running at the time-out is stopped with what it started.
TEST(CopieConfig, FailuresAreLoggedAndALateBatchIsStopped) {
    RepertoireTemp app;
    const std::string ancien = Repertoire_Application;
    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s",
                  app.chemin().c_str());
    auto journal = [&] { return app.lit("erreur.log"); };
    auto contient = [&](MessageProgramme m, const std::string& fin) {
        const std::string j = journal();
        const size_t i = j.find(Texte_Programme(m));
        return i != std::string::npos && j.find(fin, i) != std::string::npos;
    };

    EXPECT_FALSE(Lance_Copie_Config(0));
    EXPECT_FALSE(Lance_Copie_Config(9));
    EXPECT_EQ(journal(), "");  // no line asked for, nothing to say

    EXPECT_FALSE(Lance_Copie_Config(4));
    EXPECT_TRUE(contient(MSG_COPIE_CONFIG_ABSENTE, "copie_config4.bat")) << journal();

    app.ecrit("copie_config5.bat",
              "@echo partiel> \"" + app.fichier("partiel.txt") + "\"\r\n@exit /b 3\r\n");
    EXPECT_FALSE(Lance_Copie_Config(5));
    EXPECT_TRUE(app.existe("partiel.txt"));
    EXPECT_TRUE(contient(MSG_COPIE_CONFIG_ERREUR, "copie_config5.bat:3")) << journal();

    // A batch that would still be copying long after the start-up went on:
    // once stopped, its file no longer grows.
    app.ecrit("copie_config6.bat",
              ":encore\r\n@echo x>> \"" + app.fichier("tard.txt") + "\"\r\n@goto encore\r\n");
    const DWORD debut = GetTickCount();
    EXPECT_FALSE(Lance_Copie_Config(6, 1500));
    EXPECT_LT(GetTickCount() - debut, 10000u);
    EXPECT_TRUE(contient(MSG_COPIE_CONFIG_DELAI, "copie_config6.bat:1500")) << journal();
    const size_t taille = app.lit("tard.txt").size();
    EXPECT_GT(taille, 0u);  // it did run
    Sleep(1000);
    EXPECT_EQ(app.lit("tard.txt").size(), taille);

    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s", ancien.c_str());
    Sleep(200);  // let the batches release the folder before it goes
}

// A rail site with three lines: the start-up reads the WPS list and the number
// of rails and opens the selection, which holds nothing: the start-up ends,
// the views are made.  Once the line is chosen, the chosen line's batch file
// installs its configuration, followed without blocking, then the laser
// framing of the chosen model is read and the rail window comes.  The rail
// file held open by another program (an editor) still counts as present.
TEST_F(Controleur, RailSiteSelectsTheLineAndInstallsItsConfiguration) {
    Rep().ecrit("WPS_LISTE.INI",
                "[POSITION]\r\nvoie=6\r\n[WPS_LISTE]\r\nnb_wps_liste =2\r\n"
                "wps_liste_1=WPS_A\r\nwps_liste_2=WPS_B\r\n");
    Rep().ecrit("REGLAGE_RAIL.INI",
                "[PARAMETRES]\r\nNombres_Rails=3\r\n"
                "DISTO_PRO_DATA =7\r\nDISTO_PRO_PARITY =2\r\nDISTO_PRO_STOP =1\r\n"
                "DISTO_PRO4A_DATA =8\r\nDISTO_PRO4A_PARITY =0\r\nDISTO_PRO4A_STOP =2\r\n");
    Rep().ecrit("copie_config2.bat",
                "@echo ligne deux> \"" + Rep().fichier("ligne.txt") + "\"\r\n");
    Rep().ecrit("copie_config3.bat",
                "@echo ligne trois> \"" + Rep().fichier("ligne.txt") + "\"\r\n");
    HANDLE editeur =
        CreateFileA(Rep().fichier("REGLAGE_RAIL.INI").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(editeur, INVALID_HANDLE_VALUE);

    static int dialogues;
    static bool visible;
    static std::string offertes, liste;
    dialogues = 0;
    visible = false;
    offertes.clear();
    liste.clear();
    static HHOOK crochet;
    crochet = SetWindowsHookExA(
        WH_CALLWNDPROCRET,
        [](int code, WPARAM w, LPARAM l) -> LRESULT {
            const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(l);
            if (code == HC_ACTION && m->message == WM_INITDIALOG &&
                GetDlgItem(m->hwnd, IDC_RAIL_WPS)) {
                HWND d = m->hwnd;
                ++dialogues;
                for (int k = 1; k <= 8; ++k)
                    if (IsWindowEnabled(GetDlgItem(d, IDC_RAIL_LIGNE[k - 1])))
                        offertes += char('0' + k);
                liste = std::to_string(SendDlgItemMessageA(d, IDC_RAIL_WPS, CB_GETCOUNT, 0, 0));
                // The operator acts once the dialog stands on the screen (the
                // controller that owns it is hidden by then).
                SetTimer(d, 1, 200, [](HWND d, UINT, UINT_PTR, DWORD) {
                    KillTimer(d, 1);
                    visible = IsWindowVisible(d) != FALSE;
                    SendMessageA(GetDlgItem(d, IDC_RAIL_LIGNE[1]), BM_CLICK, 0, 0);
                    SendMessageA(GetDlgItem(d, IDC_RAIL_DISTO_PRO), BM_CLICK, 0, 0);
                    SendMessageA(GetDlgItem(d, IDC_RAIL_AVEC), BM_CLICK, 0, 0);
                    SendMessageA(GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
                });
            }
            return CallNextHookEx(crochet, code, w, l);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_NO_FATAL_FAILURE(Demarre());
    CloseHandle(editeur);
    // The start-up has run to its end while the question waits.
    EXPECT_NE(Selection_Rail_Ouverte(), nullptr);
    EXPECT_NE(hWndGroupeVisu, nullptr);
    EXPECT_NE(hWndControleVisu, nullptr);
    EXPECT_EQ(hWndNORVA, nullptr);
    EXPECT_EQ(pParam->Fenetre_NORVA, 0);
    EXPECT_FALSE(Rep().existe("ligne.txt"));
    // The operator answers; the rail site starts from the controller's clock
    // and ends with the rail window's creation.
    const ULONGLONG fin = GetTickCount64() + 30000;
    while (pParam->Fenetre_NORVA == 0 && GetTickCount64() < fin) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pompe();
    }
    UnhookWindowsHookEx(crochet);
    ASSERT_EQ(pParam->Fenetre_NORVA, 1);
    EXPECT_EQ(Selection_Rail_Ouverte(), nullptr);

    ParamBlock* p = pParam;
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(offertes, "123");
    EXPECT_EQ(liste, "3");
    EXPECT_EQ(p->voie, 6);
    EXPECT_EQ(p->nb_wps_liste, 2);
    EXPECT_EQ(p->Nombres_Rails, 3);
    EXPECT_EQ(p->Rail_Selectionne, 2);
    EXPECT_EQ(p->Type_Laser, 1);
    EXPECT_EQ(p->Correction_Geoide, 1);
    EXPECT_EQ(Rep().lit("ligne.txt"), "ligne deux\r\n");
    EXPECT_EQ(p->Disto_Data, 7);
    EXPECT_EQ(p->Disto_Parity, 2);
    EXPECT_EQ(p->Disto_Stop, 1);
    // The start-up's own steps log nothing; the rail window then refuses a
    // site file without an earth radius, since "AVEC" was chosen.
    const std::string log = Rep().lit("erreur.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(Texte_Programme(MSG_RAIL_RAYON_TERRE)), std::string::npos) << log;
}

namespace {
int dialogues_ouverts = 0;
HHOOK crochet_dialogues = nullptr;
// Counts the dialogs opened and ends each one by "Valider".
LRESULT CALLBACK Compte_Dialogues(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(l);
    if (code == HC_ACTION && m->message == WM_INITDIALOG) {
        ++dialogues_ouverts;
        SendMessageA(m->hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(crochet_dialogues, code, w, l);
}
}  // namespace

// One rail: no selection, no batch; the laser framing is read all the same
// for the model as it stands (else the meter's port could never open).
TEST_F(Controleur, RailSiteWithOneRailAsksNothing) {
    Rep().ecrit("REGLAGE_RAIL.INI", "[PARAMETRES]\r\nNombres_Rails=1\r\nDISTO_PRO_DATA =7\r\n");
    Rep().ecrit("WPS_LISTE.INI", "[POSITION]\r\nvoie=6\r\n");
    dialogues_ouverts = 0;
    crochet_dialogues =
        SetWindowsHookExA(WH_CALLWNDPROCRET, Compte_Dialogues, nullptr, GetCurrentThreadId());
    ASSERT_NO_FATAL_FAILURE(Demarre());
    UnhookWindowsHookEx(crochet_dialogues);
    EXPECT_EQ(dialogues_ouverts, 0);
    EXPECT_EQ(pParam->Nombres_Rails, 1);
    EXPECT_EQ(pParam->voie, 6);
    EXPECT_EQ(pParam->Disto_Data, 7);
    // The start-up's own steps log nothing; the rail window's line cannot
    // open (no port, two framing keys missing): the serial layer's refusal
    // and the window's cause are in the log, neither waiting for an answer.
    const std::string log = Rep().lit("erreur.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("\tAvertissement:Liaison Leica : RS 232 Echec : le port 0 "), std::string::npos) << log;
    FauteLecture liaison = Faute(MSG_DISTO_LIAISON);
    liaison.texte = "7, 0, 0";
    FauteLecture cles = Faute(MSG_DISTO_CLES_ABSENTES);
    cles.fichier = Rep().fichier("REGLAGE_RAIL.INI");
    cles.cle = "\"DISTO_PRO_PARITY \" \"DISTO_PRO_STOP \"";
    EXPECT_NE(log.find(Texte_Faute(liaison) + " " + Texte_Faute(cles)), std::string::npos) << log;
}

// No rail file: none of the rail site's start-up, and the program goes on.
TEST_F(Controleur, NoRailFileSkipsTheRailSite) {
    Rep().ecrit("WPS_LISTE.INI", "[POSITION]\r\nvoie=6\r\n");
    Rep().ecrit("copie_config1.bat", "@echo oui> \"" + Rep().fichier("ligne.txt") + "\"\r\n");
    dialogues_ouverts = 0;
    crochet_dialogues =
        SetWindowsHookExA(WH_CALLWNDPROCRET, Compte_Dialogues, nullptr, GetCurrentThreadId());
    ASSERT_NO_FATAL_FAILURE(Demarre());
    UnhookWindowsHookEx(crochet_dialogues);
    Pompe();
    EXPECT_EQ(dialogues_ouverts, 0);
    EXPECT_EQ(pParam->voie, 0);
    EXPECT_EQ(pParam->Nombres_Rails, 0);
    EXPECT_FALSE(Rep().existe("ligne.txt"));
    EXPECT_FALSE(quit_recu);
    EXPECT_EQ(hWndNORVA, nullptr);
    EXPECT_EQ(Instrio_Pret, 1);
}

TEST_F(Cycle, ShiftClickOpensTheDebugWindowsOfTheSites) {
    const LPARAM dedans = MAKELPARAM(500, 400), dehors = MAKELPARAM(520, 400);
    SendMessageA(hWndTTY, WM_LBUTTONUP, MK_SHIFT, dedans);  // no rail site: nothing
    EXPECT_EQ(hWndDEBUGNORVA, nullptr);
    Rep().ecrit("REGLAGE_RAIL.INI", "[RAIL]\r\n");
    Rep().ecrit("REGLAGE_BASE.INI", "[BASE]\r\n");
    SendMessageA(hWndTTY, WM_LBUTTONUP, MK_SHIFT, dehors);
    SendMessageA(hWndTTY, WM_LBUTTONUP, MK_SHIFT | MK_CONTROL, dedans);
    EXPECT_EQ(hWndDEBUGNORVA, nullptr);
    EXPECT_EQ(hWndDEBUGARVEL, nullptr);
    SendMessageA(hWndTTY, WM_LBUTTONUP, MK_SHIFT, dedans);
    ASSERT_NE(hWndDEBUGNORVA, nullptr);
    ASSERT_NE(hWndDEBUGARVEL, nullptr);
    const HWND norva = hWndDEBUGNORVA;
    SendMessageA(hWndTTY, WM_LBUTTONUP, MK_SHIFT, dedans);  // moved, not opened twice
    EXPECT_EQ(hWndDEBUGNORVA, norva);
    RECT r;
    GetWindowRect(norva, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 200);
    DestroyWindow(hWndDEBUGNORVA);
    DestroyWindow(hWndDEBUGARVEL);
    EXPECT_EQ(hWndDEBUGNORVA, nullptr);
    DeleteFileA(Rep().fichier("REGLAGE_RAIL.INI").c_str());
    DeleteFileA(Rep().fichier("REGLAGE_BASE.INI").c_str());
}

TEST_F(Cycle, ShiftClickOnATargetSiteAloneOpensItsDebugWindowOnly) {
    Rep().ecrit("REGLAGE_BASE.INI", "[BASE]\r\n");
    SendMessageA(hWndTTY, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(500, 400));
    EXPECT_EQ(hWndDEBUGNORVA, nullptr);
    ASSERT_NE(hWndDEBUGARVEL, nullptr);
    DestroyWindow(hWndDEBUGARVEL);
    EXPECT_EQ(hWndDEBUGARVEL, nullptr);
    DeleteFileA(Rep().fichier("REGLAGE_BASE.INI").c_str());
}
