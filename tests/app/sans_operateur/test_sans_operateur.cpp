// The whole program on an unattended station: restarted by itself, nobody at
// the screen.  The message-box hook stands for that nobody: a warning that
// waits for nothing is noted, and a box that waits is never answered in time,
// its message loop running the program's timers meanwhile (by hand in the
// first tests, for real in the last one).  Whatever the start-up, the restore
// or a window's creation finds wrong, the program must come up whole: state
// file, windows, acquisition, recording and their files.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/entree.h"
#include "app/frame.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/param.h"
#include "core/records.h"
#include "hydraulics/controle_visu.h"
#include "platform/instrio32.h"
#include "tests/support/programme_lance.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"
#include "views/groupe/commandes_gv.h"

namespace {

const char* const ESSAI = "0_Essai_Sans_Operateur";

// Two racks at 115200 baud (a cycle of 960 ms), a levelling network on each.
const char* const INSTALLATION =
    "[INSTALLATION]\r\nVitesse=115200\r\nNb_Racks=2\r\nNb_Reseaux=2\r\nGraine=7\r\n"
    "[RACK 1]\r\n"
    "[VOIE 1.1]\r\nType=2\r\nNom=HLS01\r\nDegre_A=1\r\nCoef_A=0, 2\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 1.2]\r\nType=2\r\nNom=HLS02\r\nDegre_A=1\r\nCoef_A=1, 3\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[RACK 2]\r\n"
    "[VOIE 2.1]\r\nType=2\r\nNom=HLS11\r\nDegre_A=1\r\nCoef_A=2, 1\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 2.2]\r\nType=2\r\nNom=HLS12\r\nDegre_A=1\r\nCoef_A=0, 1\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[RESEAU 1]\r\n"
    "[CAPTEUR 1.1]\r\nRack=1\r\nVoie=1\r\nLibelle=SN01\r\n"
    "[CAPTEUR 1.2]\r\nRack=1\r\nVoie=2\r\nLibelle=SN02\r\n"
    "[RESEAU 2]\r\n"
    "[CAPTEUR 2.1]\r\nRack=2\r\nVoie=1\r\nLibelle=SN11\r\n"
    "[CAPTEUR 2.2]\r\nRack=2\r\nVoie=2\r\nLibelle=SN12\r\n";

std::string Remplace(std::string texte, const std::string& avant, const std::string& apres) {
    const std::size_t i = texte.find(avant);
    if (i == std::string::npos) {
        ADD_FAILURE() << avant;
        return texte;
    }
    return texte.replace(i, avant.size(), apres);
}

// PARAM.INI of the tests, with the state file kept and a recording that was
// running at the last stop.
std::string Param_Ini(const std::string& dossier, const std::string& plus = "") {
    std::string t = PARAM_INI_ESSAI;
    t = Remplace(t, "SauveParametres=0", "SauveParametres=1");
    t = Remplace(t, "SauvegardeEnCours=0", "SauvegardeEnCours=1");
    return t + "repertoire_sauvegarde_defaut=" + dossier + "\r\n" + plus;
}

// A file of a demo setting as the installation lays it.
std::string Lit_Reglage(const std::string& reglage, const std::string& nom) {
    std::ifstream f(std::string(TV_DEMO_REGLAGES) + "/" + reglage + "/" + nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_FALSE(s.str().empty()) << reglage << "/" << nom;
    return s.str();
}

std::vector<std::string> Lignes_Commencant(const std::string& texte, const std::string& debut) {
    std::vector<std::string> lignes;
    std::istringstream in(texte);
    std::string l;
    while (std::getline(in, l))
        if (l.rfind(debut, 0) == 0) lignes.push_back(l);
    return lignes;
}

std::string Dossier_Programme() {
    char chemin[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    const std::string texte(chemin, n);
    return texte.substr(0, texte.find_last_of('\\'));
}

// What the hook saw of one warning or box, and the program as it stood then.
struct Vue {
    BoiteMessageVue boite;
    bool groupe, synoptique, mortan, vardelle, feuilles;
    double reference;  // zero reference 1 of sensor 1 of network 2 then
};

class SansOperateur : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Prepare_Programme_Lance(); }

    void SetUp() override {
        vues.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) { return Personne(b); });
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, rep.chemin()), ERROR_SUCCESS);
    }

    void TearDown() override {
        Ferme();
        Efface_Repertoire_Essai(ESSAI);
    }

    // The program and every window it opened, gone.
    void Ferme() { Ferme_Programme_Et_Vues(); }

    // Nobody at the screen.  A box that waits is not answered for a long
    // time: its own loop runs the program's timers meanwhile.
    int Personne(const BoiteMessageVue& b) {
        const NetworkRecord* r2 = Tab_Reseaux[2];
        vues.push_back({b, hWndGroupeVisu != nullptr, hWndControleVisu != nullptr,
                        hWndMORTANVisu != nullptr, hWndVARDELLEVisu != nullptr,
                        hWndFeuilleTraitement != nullptr,
                        r2 && Config_Inst && Config_Inst->Nb_Reseaux >= 2 ? r2->capteur[1].ref_topzero_1[1] : 0.0});
        if (b.bloquante && attente) attente();
        return IDOK;
    }

    // `secondes` of the program's time, given by hand: acquisition ticks at
    // the cycle, restore ticks every two seconds, posted messages run.
    void Temps_Programme(double secondes) {
        const int cycle = std::max(1, static_cast<int>(pParam->Periode_Rack * pParam->Nb_Racks_Actifs));
        for (int t = cycle; t <= secondes * 1000; t += cycle) {
            Sim_Avance(cycle / 1000.0);
            SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
            if ((t / 2000) != ((t - cycle) / 2000)) SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
            Pompe_Messages();
        }
    }

    // The program started on the test folder, its timers stopped so that the
    // test gives the program's time.
    void Demarre() {
        ASSERT_TRUE(Demarre_Programme_Arrete());
        ASSERT_NE(hWndTTY, nullptr);
    }

    void Ticks_Restauration(int n) {
        for (int i = 0; i < n; ++i) {
            SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
            Pompe_Messages();
        }
    }

    int Bloquantes() const {
        int n = 0;
        for (const Vue& v : vues) n += v.boite.bloquante;
        return n;
    }
    std::string Tout_Ce_Qui_A_Ete_Dit() const {
        std::string t;
        for (const Vue& v : vues) t += "\n" + v.boite.titre + " : " + v.boite.texte;
        return t;
    }
    const Vue* Vue_Contenant(const std::string& morceau) const {
        for (const Vue& v : vues)
            if (v.boite.texte.find(morceau) != std::string::npos) return &v;
        return nullptr;
    }

    // A state file as the program writes it, with zero references on both
    // networks: a first run saves them.
    std::string Fichier_Etat_Avec_References() {
        rep.ecrit("PARAM.INI", Param_Ini(rep.chemin()));
        rep.ecrit("INSTRIO32.INI", INSTALLATION);
        Demarre();
        if (HasFatalFailure()) return {};
        Ticks_Restauration(2);  // no state file yet: nothing to read
        for (int n = 1; n <= 2; ++n)
            for (int s = 1; s <= 2; ++s) {
                Tab_Reseaux[n]->capteur[s].ref_topzero_1[1] = 1.25 * n + s;
                Tab_Reseaux[n]->capteur[s].ref_topzero_2[1] = -0.5 * s - n;
            }
        Sauvegarde_Fichier_Etat(hWndTTY);
        const std::string texte = rep.lit("korvin.log");
        Ferme();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) { return Personne(b); });
        EXPECT_EQ(Lignes_Commencant(texte, "TZ_").size(), 4u) << texte;
        return texte;
    }

    RepertoireTemp rep;
    std::vector<Vue> vues;
    // What a box that waits does while nobody answers it.
    std::function<void()> attente = [this] { Temps_Programme(120); };
};

// A restart whose state file holds zero references on two networks and one
// value out of its bounds: the warning waits for nobody, comes once the whole
// file is read, and every reference is in memory and on disk afterwards, the
// recording resumed.
TEST_F(SansOperateur, RestartKeepsEveryZeroReferenceWhileNobodyAnswers) {
    const std::string avant = Fichier_Etat_Avec_References();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> references = Lignes_Commencant(avant, "TZ_");
    const std::string ligne = Lignes_Commencant(avant, "Periode_Sauvegarde_Continu=").at(0);
    rep.ecrit("korvin.log", Remplace(avant, ligne, "Periode_Sauvegarde_Continu=1e+012"));

    ASSERT_NO_FATAL_FAILURE(Demarre());
    Ticks_Restauration(6);
    Temps_Programme(5);

    EXPECT_EQ(Bloquantes(), 0);
    const Vue* hors_bornes = Vue_Contenant("Periode_Sauvegarde_Continu");
    ASSERT_NE(hors_bornes, nullptr);
    EXPECT_FALSE(hors_bornes->boite.bloquante);
    EXPECT_DOUBLE_EQ(hors_bornes->reference, 1.25 * 2 + 1);  // told after the references were read
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= 2; ++s) {
            EXPECT_DOUBLE_EQ(Tab_Reseaux[n]->capteur[s].ref_topzero_1[1], 1.25 * n + s) << n << s;
            EXPECT_DOUBLE_EQ(Tab_Reseaux[n]->capteur[s].ref_topzero_2[1], -0.5 * s - n) << n << s;
        }
    const std::string apres = rep.lit("korvin.log");
    EXPECT_EQ(Lignes_Commencant(apres, "TZ_"), references) << apres;
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_EQ(Lignes_Commencant(apres, "SauvegardeEnCours=").at(0).substr(0, 19), "SauvegardeEnCours=1");
}

// The guard itself: a save asked before the restore has read the state file
// (the recording started by hand at once) leaves the file alone, and is made
// from the restored memory when the restore ends.
TEST_F(SansOperateur, NoSaveBeforeTheRestoreHasReadTheStateFile) {
    const std::string avant = Fichier_Etat_Avec_References();
    ASSERT_FALSE(HasFatalFailure());
    rep.ecrit("korvin.log", avant);

    ASSERT_NO_FATAL_FAILURE(Demarre());
    Ticks_Restauration(1);
    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
    ASSERT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_EQ(rep.lit("korvin.log"), avant);

    Ticks_Restauration(1);
    const std::string apres = rep.lit("korvin.log");
    EXPECT_EQ(Lignes_Commencant(apres, "TZ_"), Lignes_Commencant(avant, "TZ_")) << apres;
    EXPECT_DOUBLE_EQ(Tab_Reseaux[2]->capteur[2].ref_topzero_1[1], 1.25 * 2 + 2);
    EXPECT_EQ(Bloquantes(), 0);
}

// The bridge sites of the demo, MORTAN's site file and the synoptic's layout
// damaged.  Every window the installation asks for is made, each tells what
// it found only once it exists, and nothing waits: what the start-up creates
// does not depend on how long anyone takes to answer.
TEST_F(SansOperateur, DamagedSiteFileAndLayoutStillMakeEveryWindow) {
    rep.ecrit("PARAM.INI", Param_Ini(rep.chemin()));
    rep.ecrit("INSTRIO32.INI", Lit_Reglage("mortan", "INSTRIO32.INI"));
    rep.ecrit("QUELM_MORTAN.INI",
              Remplace(Lit_Reglage("mortan", "QUELM_MORTAN.INI"), "[OFFSET]\nP1A=0.", "[OFFSET]\nP1A=0,25 mm"));
    rep.ecrit("QUELM_VARDELLE.INI", Lit_Reglage("mortan", "QUELM_VARDELLE.INI"));
    rep.ecrit("TRAITEMENT.INI", Remplace(Lit_Reglage("mortan", "TRAITEMENT.INI"), "NB_MODELES=2", "NB_MODELES=1"));
    rep.ecrit("moyenne_pont.fe", Lit_Reglage("mortan", "moyenne_pont.fe"));
    rep.ecrit("BMP_POS.INI", "[FIN]\r\nDEF=99\r\n");
    ASSERT_TRUE(CopyFileA((Dossier_Programme() + "\\PCITORNT.dll").c_str(), rep.fichier("PCITORNT.DLL").c_str(),
                          FALSE));

    ASSERT_NO_FATAL_FAILURE(Demarre());
    EXPECT_NE(hWndGroupeVisu, nullptr);
    EXPECT_NE(hWndControleVisu, nullptr);
    EXPECT_NE(hWndMORTANVisu, nullptr);
    EXPECT_NE(hWndVARDELLEVisu, nullptr);
    EXPECT_NE(hWndFeuilleTraitement, nullptr);
    EXPECT_EQ(Etat_Synoptique(hWndControleVisu)->Positions_Chargees, 1);

    EXPECT_EQ(Bloquantes(), 0);
    const Vue* site = Vue_Contenant("OFFSET/P1A");
    const Vue* disposition = Vue_Contenant("BMP_POS");
    ASSERT_NE(site, nullptr);
    ASSERT_NE(disposition, nullptr);
    for (const Vue* v : {site, disposition}) {
        EXPECT_FALSE(v->boite.bloquante);
        EXPECT_TRUE(v->groupe && v->synoptique && v->mortan && v->vardelle && v->feuilles) << v->boite.texte;
    }

    // The recording resumes at the sixth tick, into the sites' files too.
    Ticks_Restauration(6);
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_NE(hWndFeuilleTraitement, nullptr);
}

// Names of the files of `dossier` matching `motif`.
std::vector<std::string> Fichiers(const std::string& dossier, const std::string& motif) {
    std::vector<std::string> noms;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dossier + "\\" + motif).c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return noms;
    do noms.push_back(d.cFileName);
    while (FindNextFileA(h, &d));
    FindClose(h);
    return noms;
}

// Every warning of the start-up at once, nobody answering, for a minute of
// the program's own time (its timers for real): PARAM.INI with a value that
// is not a number and an unknown language, a damaged state file with a value
// out of its bounds and a zero reference of another configuration, both site
// files damaged, the synoptic's layout and background wrong, a start-up sheet
// damaged.  Whatever the program raises, nothing waits for an answer, and
// after the minute the acquisition, the recording, the state file, the site
// and sheet files and every window the installation asks for are there.
TEST_F(SansOperateur, EveryStartUpWarningAtOnceAndAMinuteLaterEverythingRuns) {
    const std::string dossier = rep.chemin();
    std::string param = Param_Ini(dossier, "Synoptique=synoptique.bmp\r\n");
    param = Remplace(param, "sauvegarde_mesure_distance=60", "sauvegarde_mesure_distance=10");
    param = Remplace(param, "Intervalle_Temporaire=6", "Intervalle_Temporaire=six");
    rep.ecrit("PARAM.INI", Remplace(param, "langue=0", "langue=9"));
    rep.ecrit("synoptique.bmp", "pas une image");
    rep.ecrit("BMP_POS.INI", "[FIN]\r\nDEF=99\r\n");
    rep.ecrit("INSTRIO32.INI", Lit_Reglage("mortan", "INSTRIO32.INI"));
    rep.ecrit("QUELM_MORTAN.INI",
              Remplace(Lit_Reglage("mortan", "QUELM_MORTAN.INI"), "[OFFSET]\nP1A=0.", "[OFFSET]\nP1A=0,25 mm"));
    rep.ecrit("QUELM_VARDELLE.INI",
              Remplace(Lit_Reglage("mortan", "QUELM_VARDELLE.INI"), "\nHLS3=0.\r", "\nHLS3=0.25 mm\r"));
    rep.ecrit("TRAITEMENT.INI", Remplace(Lit_Reglage("mortan", "TRAITEMENT.INI"), "NB_FEUILLE=1",
                                         "NB_FEUILLE=2\nFEUILLE_2=abimee.fe"));
    rep.ecrit("abimee.fe", "[POINTS_DE_MESURE]\nNB_POINTS = 999\n");
    rep.ecrit("moyenne_pont.fe", Lit_Reglage("mortan", "moyenne_pont.fe"));
    // Cut short (no active sensors, no rack states), a period out of its
    // bounds, a zero reference for a sensor relabelled since.
    rep.ecrit("korvin.log", "[PARAMETRES]\r\nChemin&NomFichier=" + dossier +
                                "\\MESURES_01_01_2026.TXT\r\nNomFichier=MESURES_01_01_2026.TXT\r\n"
                                "NomFichier_Seul=MESURES.TXT\r\nPeriode_Acq=5\r\nPeriode_Sauvegarde_Continu=10\r\n"
                                "Periode_Sauvegarde_Temporaire=1e+012\r\nSauvegardeEnCours=1\r\n"
                                "SauveParametres=1\r\nFormat_Fichier=0\r\n"
                                "[TOPZERO_RESEAUX]\r\nTZ_1=(1;1;Ancien nom;1;0.5;0.25;)\r\nNbres_capteurs=1\r\n");
    ASSERT_TRUE(CopyFileA((Dossier_Programme() + "\\PCITORNT.dll").c_str(), rep.fichier("PCITORNT.DLL").c_str(),
                          FALSE));

    // A box that waits is not answered before the minute is over: its loop
    // runs the program meanwhile.
    bool fin = false;
    auto boucle = [&](ULONGLONG jusqu_a) {
        ULONGLONG avant = GetTickCount64();
        while (!fin && GetTickCount64() < jusqu_a) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT) continue;
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
            // The simulated racks' clock goes with the real one.
            const ULONGLONG maintenant = GetTickCount64();
            Sim_Avance((maintenant - avant) / 1000.0);
            avant = maintenant;
        }
    };
    const ULONGLONG fin_minute = GetTickCount64() + 60000;
    attente = [&] { boucle(fin_minute + 60000); };

    Sim_Regle_Horloge(1.8e9, 7);
    hWndTTY = InitInstance(GetModuleHandleA(nullptr), SW_HIDE);
    ASSERT_NE(hWndTTY, nullptr);
    boucle(fin_minute);
    fin = true;

    EXPECT_EQ(Bloquantes(), 0);
    for (const Vue& v : vues)
        if (v.boite.bloquante) ADD_FAILURE() << v.boite.titre << " : " << v.boite.texte;
    for (const char* attendu : {"langue = 9", "Periode_Sauvegarde_Intervalle_Temporaire", "Periode_Sauvegarde_Temporaire",
                                "TopZ", "OFFSET/P1A", "OFFSET/HLS3", "BMP_POS", "fond de plan", "NB_POINTS"})
        EXPECT_NE(Vue_Contenant(attendu), nullptr) << attendu << Tout_Ce_Qui_A_Ete_Dit();

    // Every window the installation asks for.
    for (HWND h : {hWndGroupeVisu, hWndControleVisu, hWndMORTANVisu, hWndVARDELLEVisu, hWndFeuilleTraitement}) {
        EXPECT_NE(h, nullptr);
        EXPECT_TRUE(h && IsWindowVisible(h));
    }
    // Acquisition and recording: records in the day's file.
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    const std::string jour = rep.lit(pParam->NomFichier);
    EXPECT_GE(Lignes_Commencant(jour, "").size(), 3u) << pParam->NomFichier;
    // The state file, rewritten by the recording's resume.
    const std::string etat = rep.lit("korvin.log");
    EXPECT_NE(etat.find("SauvegardeEnCours=1"), std::string::npos) << etat;
    EXPECT_NE(etat.find("[CAPTEURS_ACTIFS_RESEAUX]"), std::string::npos) << etat;
    // The sites' and the sheet's files of the day.
    for (const char* motif : {"*_MORTAN.TXT", "*_VARDELLE.TXT", "*moyenne_pont*.TXT"}) {
        const std::vector<std::string> noms = Fichiers(dossier, motif);
        ASSERT_EQ(noms.size(), 1u) << motif;
        EXPECT_FALSE(rep.lit(noms[0]).empty()) << noms[0];
    }
}

}  // namespace
