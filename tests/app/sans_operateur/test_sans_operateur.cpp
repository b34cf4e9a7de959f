// The whole program on an unattended station: restarted by itself, nobody at
// the screen.  The message-box hook stands for that nobody: a warning that
// waits for nothing is noted, and a box that waits is never answered in time,
// its message loop running the program's timers meanwhile (by hand in most
// tests, for real in one); any dialog or menu raised outside an operator's
// action is refused at its creation and fails the test.  Whatever the
// start-up, the restore or a window's creation finds wrong, and whatever demo
// setting or state file it restarts from, the program must come up whole:
// state file, windows, acquisition, recording and their files.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/entree.h"
#include "app/frame.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/records.h"
#include "hydraulics/circulant.h"
#include "hydraulics/controle_visu.h"
#include "platform/instrio32.h"
#include "sheets/feuilles.h"
#include "sites/alignment/selection_rail.h"
#include "tests/support/programme_lance.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"
#include "tests/support/dialogue_joue.h"
#include "tests/support/ouverture_automatique.h"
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

std::string Dossier_Programme();
std::vector<std::string> Fichiers(const std::string& dossier, const std::string& motif);

// The demo settings as the build installs them.
std::vector<std::string> Reglages_Demo() {
    std::vector<std::string> noms;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((std::string(TV_DEMO_REGLAGES) + "\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return noms;
    do
        if ((d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && d.cFileName[0] != '.') noms.push_back(d.cFileName);
    while (FindNextFileA(h, &d));
    FindClose(h);
    return noms;
}

// Lays the files of a demo setting in `app`, its results saved there too.
void Installe_Reglage(const std::string& reglage, const RepertoireTemp& app) {
    const std::string source = std::string(TV_DEMO_REGLAGES) + "\\" + reglage;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((source + "\\*").c_str(), &d);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << source;
    do {
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ASSERT_TRUE(CopyFileA((source + "\\" + d.cFileName).c_str(), app.fichier(d.cFileName).c_str(), FALSE))
            << d.cFileName;
    } while (FindNextFileA(h, &d));
    FindClose(h);
    // The card's driver, as the installation lays it beside the program.
    ASSERT_TRUE(CopyFileA((Dossier_Programme() + "\\PCITORNT.dll").c_str(), app.fichier("PCITORNT.DLL").c_str(), FALSE));
    // The installation's folder, where the setting's files name it.
    for (const char* nom : {"PARAM.INI", "korvin.log"}) {
        if (!app.existe(nom)) continue;
        std::string texte = app.lit(nom);
        const std::string installe = "C:\\Program Files\\Korvin";
        for (std::size_t i = texte.find(installe); i != std::string::npos; i = texte.find(installe, i))
            texte.replace(i, installe.size(), app.chemin());
        app.ecrit(nom, texte);
    }
}

// A file dated far back, so that a rewrite shows in its date.
void Date_Ancienne(const std::string& chemin) {
    HANDLE f = CreateFileA(chemin.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << chemin;
    SYSTEMTIME st{};
    st.wYear = 2001;
    st.wMonth = 1;
    st.wDay = 1;
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    SetFileTime(f, nullptr, nullptr, &ft);
    CloseHandle(f);
}
// Written again since it was dated back (or made since).
bool Recrit(const std::string& chemin) {
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &d)) return false;
    SYSTEMTIME st;
    FileTimeToSystemTime(&d.ftLastWriteTime, &st);
    return st.wYear > 2001;
}

// Every write of a rack's record, whatever its command: one per cycle.
int Ecritures_Rack(int rack) {
    SimEtatRack e{};
    if (Sim_Lit_Etat(rack, &e) != 0) return -1;
    return e.nb_commandes[0] + e.nb_commandes[1] + e.nb_commandes[2] + e.nb_commandes[3];
}

// The records of a daily result file: the lines that begin with their number.
int Enregistrements(const std::string& texte) {
    int n = 0;
    std::istringstream in(texte);
    std::string l;
    while (std::getline(in, l))
        if (!l.empty() && l[0] >= '1' && l[0] <= '9' && l.find('\t') != std::string::npos) ++n;
    return n;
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

// Every window that waits for an answer (a dialog, a box the program did not
// route through its hook, a pop-up menu) that the program creates on this
// thread.  Nobody is at the screen: each one raised outside an operator's
// action is refused at its creation (a window that does not exist waits for
// nobody) and noted as a fault, except the rail selection of a site with
// several rails, kept by decision, which is noted and validated as its
// operator would.
namespace modales {
inline std::vector<std::string> refusees;
inline int selections_rail = 0;
// Whether the rail selection is validated as soon as it opens (else it
// waits, as it would for nobody).
inline bool repond_rail = true;
inline HHOOK cbt = nullptr;
inline HHOOK retour = nullptr;

inline bool Selection_Rail(const char* titre) {
    return titre != nullptr && std::strstr(titre, "Selection des param") != nullptr;
}

inline LRESULT CALLBACK Cbt(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_CREATEWND) {
        HWND h = reinterpret_cast<HWND>(w);
        char classe[32] = {};
        GetClassNameA(h, classe, sizeof classe);
        if (std::strcmp(classe, "#32770") == 0 || std::strcmp(classe, "#32768") == 0) {
            const CREATESTRUCTA* c = reinterpret_cast<CBT_CREATEWNDA*>(l)->lpcs;
            const char* titre = c && c->lpszName && HIWORD(reinterpret_cast<ULONG_PTR>(c->lpszName)) ? c->lpszName : "";
            if (std::strcmp(classe, "#32770") == 0 && Selection_Rail(titre)) {
                ++selections_rail;
            } else if (!Action_Operateur()) {
                refusees.push_back(std::string(classe) + " \"" + titre + "\"");
                return 1;
            }
        }
    }
    return CallNextHookEx(cbt, code, w, l);
}

inline LRESULT CALLBACK Retour(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(l);
    if (code == HC_ACTION && m->message == WM_INITDIALOG) {
        char titre[128] = {};
        GetWindowTextA(m->hwnd, titre, sizeof titre);
        if (Selection_Rail(titre) && repond_rail) {
            ActionOperateur operateur;
            Clic_Dialogue(m->hwnd, IDOK);
        }
    }
    return CallNextHookEx(retour, code, w, l);
}

inline void Installe() {
    refusees.clear();
    selections_rail = 0;
    repond_rail = true;
    cbt = SetWindowsHookExA(WH_CBT, Cbt, nullptr, GetCurrentThreadId());
    retour = SetWindowsHookExA(WH_CALLWNDPROCRET, Retour, nullptr, GetCurrentThreadId());
}
inline void Retire() {
    UnhookWindowsHookEx(cbt);
    UnhookWindowsHookEx(retour);
}
}  // namespace modales

class SansOperateur : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Prepare_Programme_Lance(); }

    void SetUp() override {
        vues.clear();
        fin_demandee = false;
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) { return Personne(b); });
        modales::Installe();
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, rep.chemin()), ERROR_SUCCESS);
    }

    void TearDown() override {
        Ferme();
        for (const std::string& r : modales::refusees) ADD_FAILURE() << "opened for nobody: " << r;
        modales::Retire();
        Efface_Repertoire_Essai(ESSAI);
    }

    // The program and every window it opened (alignment sites, notices and
    // all), gone.
    void Ferme() {
        Installe_Hook_Boite_Message([](const BoiteMessageVue&) { return IDCANCEL; });
        for (int i = 0; i < NOMBRE_FENETRES; ++i) {
            HWND* g = Table_Fenetres[i].handle;
            if (g == &hWndTTY) continue;
            if (*g && IsWindow(*g)) DestroyWindow(*g);
            *g = nullptr;
        }
        Ferme_Programme();
    }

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
        if (!pParam || !hWndTTY) return;
        const int cycle = std::max(1, static_cast<int>(pParam->Periode_Rack * pParam->Nb_Racks_Actifs));
        for (int t = cycle; t <= secondes * 1000 && pParam && hWndTTY; t += cycle) {
            Sim_Avance(cycle / 1000.0);
            SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
            if ((t / 2000) != ((t - cycle) / 2000)) SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
            // The circulation's own step clock.
            for (int k = (t - cycle) / static_cast<int>(PERIODE_CIRCULANT_MS);
                 k < t / static_cast<int>(PERIODE_CIRCULANT_MS) && hWndCIRCULANT; ++k)
                SendMessageA(hWndCIRCULANT, WM_TIMER, TIMER_DEMARRAGE_CIRCULANT, 0);
            if (Pompe_Messages()) fin_demandee = true;
        }
    }

    // `secondes` of the controller's clock alone (the acquisition not yet
    // started), given by hand.
    void Horloge(double secondes) {
        for (int t = 0; t < secondes * 1000 && hWndTTY; t += 250) {
            SendMessageA(hWndTTY, WM_TIMER, TIMER_BANDEAU_HEURE, 0);
            if (Pompe_Messages()) fin_demandee = true;
        }
    }

    // The program started on the test folder, its timers stopped so that the
    // test gives the program's time.
    void Demarre() {
        ASSERT_TRUE(Demarre_Programme_Arrete());
        ASSERT_NE(hWndTTY, nullptr);
    }

    // A minute of the program's time from its start (one save period more
    // when it saves once a minute, so that a record is due): nothing may
    // wait for an answer, and the acquisition must run.
    void Minute_Sans_Personne() {
        ASSERT_NO_FATAL_FAILURE(Demarre());
        const int ecritures = Ecritures_Rack(1);
        Temps_Programme(60 + std::max(0.0, pParam->Periode_Sauvegarde_Continu - 40.0));
        EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
        for (const std::string& r : modales::refusees) ADD_FAILURE() << "opened for nobody: " << r;
        modales::refusees.clear();
        ASSERT_NE(pParam, nullptr);
        EXPECT_GT(Ecritures_Rack(1), ecritures) << "no acquisition";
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
    // The program asked for its end (its message loop would have ended).
    bool fin_demandee = false;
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

// A state file whose values the restore cannot take, and a channel entry it
// cannot place: each is named in the one warning, the values in use are the
// installation's (PARAM.INI's save period and resume, no tide model), the
// recording resumes as PARAM.INI says, and the state file is written again
// with the values in use.
TEST_F(SansOperateur, RefusedStateValuesTakeTheInstallationsAndAreWrittenBack) {
    std::string avant = Fichier_Etat_Avec_References();
    ASSERT_FALSE(HasFatalFailure());
    rep.ecrit("PARAM.INI", Remplace(Param_Ini(rep.chemin()), "sauvegarde_mesure_distance=60",
                                    "sauvegarde_mesure_distance=10"));
    for (const char* cle : {"Periode_Sauvegarde_Continu=", "SauvegardeEnCours=", "Methode_traitement=", "CA_2="}) {
        const std::string ligne = Lignes_Commencant(avant, cle).at(0);
        const std::string valeur = std::string(cle) == "CA_2="                      ? "(1;2)\r"
                                   : std::string(cle) == "SauvegardeEnCours="       ? "2\r"
                                   : std::string(cle) == "Methode_traitement="      ? "abc\r"
                                                                                    : "1,5\r";
        avant = Remplace(avant, ligne, cle + valeur);
    }
    rep.ecrit("korvin.log", avant);

    ASSERT_NO_FATAL_FAILURE(Demarre());
    Ticks_Restauration(6);
    Temps_Programme(5);
    EXPECT_EQ(Bloquantes(), 0);
    const Vue* avis = Vue_Contenant("Periode_Sauvegarde_Continu");
    ASSERT_NE(avis, nullptr) << Tout_Ce_Qui_A_Ete_Dit();
    EXPECT_FALSE(avis->boite.bloquante);
    for (const char* nomme : {"SauvegardeEnCours", "Methode_traitement", "CA_2", "SN02"})
        EXPECT_NE(avis->boite.texte.find(nomme), std::string::npos) << nomme << " " << avis->boite.texte;
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 10.0);
    EXPECT_EQ(pParam->Methode_Traitement, 1);
    EXPECT_EQ(pParam->SauvegardeEnCours, 1);
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    const std::string apres = rep.lit("korvin.log");
    EXPECT_EQ(Lignes_Commencant(apres, "Periode_Sauvegarde_Continu=").at(0), "Periode_Sauvegarde_Continu=10\r");
    EXPECT_EQ(Lignes_Commencant(apres, "Methode_traitement=").at(0), "Methode_traitement=1\r");
    EXPECT_EQ(Lignes_Commencant(apres, "SauvegardeEnCours=").at(0), "SauvegardeEnCours=1\r");
}

// A client named like a device names the day's file with its date: a legal
// name, which the station records into.
TEST_F(SansOperateur, AClientNamedLikeADeviceRecordsIntoItsDayFile) {
    rep.ecrit("PARAM.INI", Remplace(Remplace(Param_Ini(rep.chemin()), "Client=Essai", "Client=AUX"),
                                    "sauvegarde_mesure_distance=60", "sauvegarde_mesure_distance=10"));
    rep.ecrit("INSTRIO32.INI", INSTALLATION);
    ASSERT_NO_FATAL_FAILURE(Demarre());
    Ticks_Restauration(6);
    Temps_Programme(30);
    EXPECT_EQ(Vue_Contenant("Client"), nullptr) << Tout_Ce_Qui_A_Ete_Dit();
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    const std::vector<std::string> jour = Fichiers(rep.chemin(), "AUX_??_??_????.TXT");
    ASSERT_EQ(jour.size(), 1u);
    EXPECT_GE(Enregistrements(rep.lit(jour[0])), 1);
    EXPECT_TRUE(Fichiers(rep.chemin(), "_??_??_????.TXT").empty());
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

// PARAM.INI as installers write it: a comment after a value, a whole number
// written with a zero fraction, a sign and blanks.  Each is the number it is:
// nothing is told, the recording that was running resumes and records every
// 20 s, and the state file keeps the values read.
TEST_F(SansOperateur, ValuesAsInstallersWriteThemAreReadAndTheStationRecords) {
    std::string param = Param_Ini(rep.chemin());
    param = Remplace(param, "sauvegarde_mesure_distance=60", "sauvegarde_mesure_distance=20 ; secondes");
    param = Remplace(param, "SauvegardeEnCours=1", "SauvegardeEnCours=1.0");
    param = Remplace(param, "Intervalle_Temporaire=6", "Intervalle_Temporaire= +6 ");
    param = Remplace(param, "acquisition_distance=5", "acquisition_distance=5.0\t; s");
    rep.ecrit("PARAM.INI", param);
    rep.ecrit("INSTRIO32.INI", INSTALLATION);
    ASSERT_NO_FATAL_FAILURE(Minute_Sans_Personne());
    for (const char* cle : {"sauvegarde_mesure_distance", "SauvegardeEnCours", "Intervalle_Temporaire",
                            "acquisition_distance"})
        EXPECT_EQ(Vue_Contenant(cle), nullptr) << cle << Tout_Ce_Qui_A_Ete_Dit();
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 20.0);
    EXPECT_EQ(pParam->Periode_Sauvegarde_Intervalle_Temporaire, 6);
    EXPECT_EQ(pParam->SauvegardeEnCours, 1);
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_GE(Enregistrements(rep.lit(pParam->NomFichier)), 2) << pParam->NomFichier;
    const std::string etat = rep.lit("korvin.log");
    EXPECT_NE(etat.find("\r\nSauvegardeEnCours=1\r\n"), std::string::npos) << etat;
    EXPECT_NE(etat.find("\r\nPeriode_Sauvegarde_Continu=20\r\n"), std::string::npos) << etat;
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

// Every demo setting, restarted with nobody at the screen, for a minute of
// the program's time: nothing waits for an answer (no box, no dialog, no
// menu; only the rail selection of a site with several rails, kept by
// decision), the acquisition runs, and the settings that record resume their
// recording into the day's file, the state file rewritten by the resume.
TEST_F(SansOperateur, EveryDemoSettingRunsAMinuteWithNobodyThere) {
    std::vector<std::string> reglages = Reglages_Demo();
    ASSERT_GE(reglages.size(), 10u);
    // TV_REGLAGE=NAME[,NAME...] runs those settings alone, in that order.
    if (const char* seul = std::getenv("TV_REGLAGE")) {
        reglages.clear();
        std::string liste = seul;
        for (std::size_t i = 0; i != std::string::npos;) {
            const std::size_t j = liste.find(',', i);
            reglages.push_back(liste.substr(i, j == std::string::npos ? j : j - i));
            i = j == std::string::npos ? j : j + 1;
        }
    }
    for (const std::string& nom : reglages) {
        SCOPED_TRACE(nom);
        vues.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) { return Personne(b); });
        modales::refusees.clear();
        modales::selections_rail = 0;
        RepertoireTemp app;
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, app.chemin()), ERROR_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Installe_Reglage(nom, app));
        const std::string param = app.lit("PARAM.INI");
        const bool enregistre = param.find("SauvegardeEnCours=1") != std::string::npos &&
                                param.find("CircuitCirculant=1") == std::string::npos;
        if (app.existe("korvin.log")) Date_Ancienne(app.fichier("korvin.log"));

        ASSERT_NO_FATAL_FAILURE(Minute_Sans_Personne());
        EXPECT_EQ(modales::selections_rail, app.existe("REGLAGE_RAIL.INI") &&
                                                    app.lit("REGLAGE_RAIL.INI").find("Nombres_Rails=2") != std::string::npos
                                                ? 1
                                                : 0);
        if (enregistre) {
            EXPECT_EQ(pParam->Sauvegarde_Active, 1);
            EXPECT_GE(Enregistrements(app.lit(pParam->NomFichier)), 1) << pParam->NomFichier;
            EXPECT_TRUE(Recrit(app.fichier("korvin.log")));
            const std::string etat = app.lit("korvin.log");
            EXPECT_NE(etat.find("SauvegardeEnCours=1"), std::string::npos) << etat;
        }
        Ferme();
    }
}

// A key of a state file set to `valeur`, or removed when `valeur` is null.
std::string Cle_Etat(std::string etat, const std::string& cle, const char* valeur) {
    const std::size_t i = etat.find("\r\n" + cle + "=");
    if (i == std::string::npos) {
        if (valeur) etat.insert(etat.find("\r\n") + 2, cle + "=" + valeur + "\r\n");
        return etat;
    }
    const std::size_t fin = etat.find("\r\n", i + 2);
    etat.erase(i + 2, fin - i);
    if (valeur) etat.insert(i + 2, cle + "=" + valeur + "\r\n");
    return etat;
}

// Restarts from state files the operator left as they are, nobody at the
// screen, each for a minute of the program's time: nothing waits for an
// answer, the acquisition runs, and the recording resumes into the day's
// file with the state file rewritten, or stays off when it needs the
// operator (shot-by-shot), the state file then saying so.
TEST_F(SansOperateur, StateFilesOfARestartNobodyAnswers) {
    const std::string base = Fichier_Etat_Avec_References();
    ASSERT_FALSE(HasFatalFailure());
    using Cles = std::vector<std::pair<std::string, const char*>>;
    const struct Cas {
        const char* nom;
        Cles cles;
        bool enregistre;
        const char* dit;  // a warning that must have been told, or null
        const char* param = "";  // PARAM.INI's own keys of the case
    } cas[] = {
        // The operator's 20 h: kept, nothing told.
        {"time base in hours", {{"Base_Heure", "1"}, {"Timing_bases_String", "72000"}}, true, nullptr},
        {"seconds below the minimum", {{"Base_Heure", "0"}, {"Timing_bases_String", "5"}}, true, "Timing_bases_String=5"},
        {"time base missing", {{"Timing_bases_String", nullptr}}, true, nullptr},
        {"shot-by-shot", {{"SauvegardeCoupParCoup", "1"}}, false, "coup par coup"},
        {"shot-by-shot, temporary, interval 0",
         {{"SauvegardeCoupParCoup", "1"}, {"TypeSauvegarde", "0"}, {"Periode_Sauvegarde_Intervalle_Temporaire", "0"}},
         false,
         "coup par coup"},
        // Records go to the database and a copy to the day's file.
        {"database out of reach",
         {{"Format_Fichier", "1"}, {"Table_Access", "MESURES"}},
         true,
         "absente.mdb",
         "StringConnection=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\r\n"
         "Nom_Base_Access=C:\\absente\\absente.mdb\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vues.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) { return Personne(b); });
        modales::refusees.clear();
        RepertoireTemp app;
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, app.chemin()), ERROR_SUCCESS);
        std::string param = Param_Ini(app.chemin(), c.param);
        if (*c.param) param = Remplace(param, "type_lien_access=-1", "type_lien_access=1");
        app.ecrit("PARAM.INI", param);
        app.ecrit("INSTRIO32.INI", INSTALLATION);
        std::string etat = base;
        for (std::size_t i = etat.find(rep.chemin()); i != std::string::npos; i = etat.find(rep.chemin(), i))
            etat.replace(i, rep.chemin().size(), app.chemin());
        for (const auto& [cle, valeur] : c.cles) etat = Cle_Etat(etat, cle, valeur);
        app.ecrit("korvin.log", etat);
        Date_Ancienne(app.fichier("korvin.log"));

        ASSERT_NO_FATAL_FAILURE(Minute_Sans_Personne());
        const std::string apres = app.lit("korvin.log");
        EXPECT_TRUE(Recrit(app.fichier("korvin.log")));
        EXPECT_EQ(pParam->Sauvegarde_Active, c.enregistre ? 1 : 0);
        if (c.enregistre) {
            EXPECT_GE(Enregistrements(app.lit(pParam->NomFichier)), 1) << pParam->NomFichier;
            EXPECT_NE(apres.find("SauvegardeEnCours=1"), std::string::npos) << apres;
        } else {
            EXPECT_NE(apres.find("SauvegardeEnCours=0"), std::string::npos) << apres;
        }
        if (c.dit) EXPECT_NE(Vue_Contenant(c.dit), nullptr) << Tout_Ce_Qui_A_Ete_Dit();
        if (std::string(c.nom) == "time base in hours") {
            EXPECT_EQ(pParam->Base_Heure, 1);
            EXPECT_STREQ(pParam->Timing_bases_String, "72000");
            EXPECT_NE(apres.find("Timing_bases_String=72000"), std::string::npos) << apres;
            EXPECT_EQ(Vue_Contenant("Timing_bases_String"), nullptr) << Tout_Ce_Qui_A_Ete_Dit();
        }
        Ferme();
    }
}

// The operator starts a shot-by-shot recording in temporary mode whose
// interval is over: while its point-name dialog waits for him, its loop runs
// the acquisition, and the circulation's pseudo-click comes too.  Neither
// asks for a second start: one dialog, then one recording.
TEST_F(SansOperateur, OneStartAtATimeWhileThePointNameIsAsked) {
    rep.ecrit("PARAM.INI", Remplace(Remplace(Param_Ini(rep.chemin()), "SauvegardeEnCours=1", "SauvegardeEnCours=0"),
                                    "Periode_Sauvegarde_Intervalle_Temporaire=6",
                                    "Periode_Sauvegarde_Intervalle_Temporaire=0"));
    rep.ecrit("INSTRIO32.INI", INSTALLATION);
    ASSERT_NO_FATAL_FAILURE(Demarre());
    Ticks_Restauration(6);
    pParam->SauvegardeCoupParCoup = 1;
    pParam->TypeSauvegarde = 0;
    // An earlier shot has run: the temporary mode restarts from it.
    pParam->Sauvegarde_Demarree = 1;

    static int dialogues = 0;
    static int actif_pendant = -1;
    static std::function<void()> pendant;
    dialogues = 0;
    actif_pendant = -1;
    pendant = [this] { Temps_Programme(5); };
    HHOOK crochet = SetWindowsHookExA(
        WH_CALLWNDPROCRET,
        [](int code, WPARAM w, LPARAM l) -> LRESULT {
            const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(l);
            if (code == HC_ACTION && m->message == WM_INITDIALOG) {
                if (++dialogues == 1) {
                    // What the dialog's loop runs while the operator types.
                    pendant();
                    actif_pendant = pParam->Sauvegarde_Active;
                    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
                    actif_pendant += pParam->Sauvegarde_Active;
                    SetDlgItemTextA(m->hwnd, 1110, "Pile 7");
                }
                ActionOperateur operateur;
                Clic_Dialogue(m->hwnd, IDOK);
            }
            return CallNextHookEx(nullptr, code, w, l);
        },
        nullptr, GetCurrentThreadId());
    {
        ActionOperateur operateur;
        SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
    }
    UnhookWindowsHookEx(crochet);
    pendant = nullptr;
    EXPECT_EQ(dialogues, 1);
    // Nothing started while the point name was asked.
    EXPECT_EQ(actif_pendant, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_STREQ(pParam->Nom_Point_Mesure, "Pile 7");
    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
}

// The start-up sheet shown by default refused for a DATE of 70 000
// characters: the refusal is listed in the notice window, really shown here
// (nobody's hook stands in for it), which shows the beginning of so long a
// text; nothing stands still meanwhile: the recording resumes and writes, the
// state file is rewritten.
TEST_F(SansOperateur, ARefusedStartUpSheetHoldsNeitherTheRecordingNorTheNoticeWindow) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("default", rep));
    const std::string feuille = rep.lit("moyenne_piles.fe");
    rep.ecrit("moyenne_piles.fe", Remplace(feuille, "DATE = 14/12/2026", "DATE = " + std::string(70000, '7')));
    Retire_Hook_Boite_Message();
    Efface_Avis();

    ASSERT_NO_FATAL_FAILURE(Demarre());
    Temps_Programme(60);

    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_GE(Enregistrements(rep.lit(pParam->NomFichier)), 2) << pParam->NomFichier;
    EXPECT_TRUE(Recrit(rep.fichier("korvin.log")));
    ASSERT_NE(hWndAvis, nullptr);
    EXPECT_TRUE(IsWindowVisible(hWndAvis));
    char texte[4096] = {};
    const int longueur = GetWindowTextLengthA(GetDlgItem(hWndAvis, 100));
    GetDlgItemTextA(hWndAvis, 100, texte, sizeof texte);
    EXPECT_LT(longueur, 4000) << "the notice window shows a warning's beginning";
    EXPECT_NE(std::strstr(texte, "moyenne_piles"), nullptr) << texte;
    // erreur.log has the refusal whole.
    EXPECT_NE(rep.lit("erreur.log").find(std::string(70000, '7')), std::string::npos);
}

// A start-up sheet named after the bridge site it watches ("VARDELLE.fe" in
// `vardelle`, "mortan.fe" in `mortan`), nobody there: the site keeps its day's
// file, which its peers read by that name, with every record; the sheet
// writes its own under the next rank, and that is told once.
TEST_F(SansOperateur, ASheetNamedAfterABridgeSiteLeavesTheSiteItsFile) {
    const struct {
        const char* reglage;
        const char* feuille;  // the sheet's file, named after the site
        const char* site;
    } cas[] = {
        {"vardelle", "VARDELLE.fe", "VARDELLE"},
        // Another case than the site's: one name for the system.
        {"mortan", "mortan.fe", "MORTAN"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reglage);
        vues.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) { return Personne(b); });
        modales::refusees.clear();
        RepertoireTemp app;
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, app.chemin()), ERROR_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Installe_Reglage(c.reglage, app));
        app.ecrit(c.feuille, app.lit("moyenne_pont.fe"));
        app.ecrit("TRAITEMENT.INI",
                  Remplace(app.lit("TRAITEMENT.INI"), "FEUILLE_1=moyenne_pont.fe", std::string("FEUILLE_1=") + c.feuille));

        ASSERT_NO_FATAL_FAILURE(Demarre());
        Temps_Programme(200);
        ASSERT_EQ(pParam->Sauvegarde_Active, 1);
        const std::string jour = pParam->NomFichier;
        const std::string tige = jour.substr(0, jour.size() - 4);
        const std::string nom_feuille = std::string(c.feuille).substr(0, std::strlen(c.feuille) - 3);
        const int records = Enregistrements(app.lit(jour));
        ASSERT_GE(records, 3) << jour;
        // The site's file has every record, and nothing of the sheet.
        const std::string site = app.lit(tige + "_" + c.site + ".TXT");
        EXPECT_EQ(Enregistrements(site), records) << site;
        EXPECT_EQ(site.find("Debut de sauvegarde"), std::string::npos);
        // The sheet's own file, its every record too.
        const std::string feuille = tige + "_" + nom_feuille + "_2.TXT";
        EXPECT_EQ(Enregistrements(app.lit(feuille)), records) << feuille;
        EXPECT_EQ(Lignes_Commencant(app.lit(feuille), "Feuille de traitement : " + app.fichier(c.feuille)).size(),
                  1u);
        // Told once, without waiting, naming where the sheet's records go
        // and whose the name is; no loss told.
        int dits = 0;
        for (const Vue& v : vues) dits += v.boite.texte.find(feuille) != std::string::npos;
        EXPECT_EQ(dits, 1) << Tout_Ce_Qui_A_Ete_Dit();
        const Vue* dit = Vue_Contenant(feuille);
        ASSERT_NE(dit, nullptr);
        EXPECT_NE(dit->boite.texte.find(c.site), std::string::npos) << dit->boite.texte;
        EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
        EXPECT_EQ(Vue_Contenant("(32)"), nullptr) << Tout_Ce_Qui_A_Ete_Dit();
        EXPECT_NE(app.lit("erreur.log").find(feuille), std::string::npos);
        Ferme();
    }
}

// The files of the bridge sites' setting an installer made read-only (the
// tide and start-up sheets' file, both site files, the start-up sheet),
// nobody there: the start-up reads them as any other.  Both site windows and
// the start-up sheet open and record, nothing is said of those files, and
// they stay read-only and as they were.
TEST_F(SansOperateur, InstallationFilesMadeReadOnlyAreReadAsAnyOther) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("mortan", rep));
    const char* const lecture_seule[] = {"TRAITEMENT.INI", "QUELM_MORTAN.INI", "QUELM_VARDELLE.INI",
                                         "moyenne_pont.fe"};
    std::vector<std::string> avant;
    for (const char* nom : lecture_seule) {
        avant.push_back(rep.lit(nom));
        ASSERT_TRUE(SetFileAttributesA(rep.fichier(nom).c_str(), FILE_ATTRIBUTE_READONLY)) << nom;
    }

    ASSERT_NO_FATAL_FAILURE(Demarre());
    Temps_Programme(200);
    EXPECT_NE(hWndMORTANVisu, nullptr);
    EXPECT_NE(hWndVARDELLEVisu, nullptr);
    EXPECT_NE(hWndFeuilleTraitement, nullptr);
    ASSERT_EQ(pParam->Sauvegarde_Active, 1);
    const std::string jour = pParam->NomFichier;
    const std::string tige = jour.substr(0, jour.size() - 4);
    const int records = Enregistrements(rep.lit(jour));
    ASSERT_GE(records, 3) << jour;
    for (const char* fichier : {"_moyenne_pont.TXT", "_VARDELLE.TXT", "_MORTAN.TXT"})
        EXPECT_EQ(Enregistrements(rep.lit(tige + fichier)), records) << fichier;
    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
    const std::string journal = rep.lit("erreur.log");
    for (std::size_t i = 0; i < std::size(lecture_seule); ++i) {
        const std::string chemin = rep.fichier(lecture_seule[i]);
        EXPECT_EQ(Vue_Contenant(chemin), nullptr) << Tout_Ce_Qui_A_Ete_Dit();
        EXPECT_EQ(journal.find(chemin), std::string::npos) << journal;
        EXPECT_EQ(rep.lit(lecture_seule[i]), avant[i]) << lecture_seule[i];
        EXPECT_TRUE(GetFileAttributesA(chemin.c_str()) & FILE_ATTRIBUTE_READONLY) << lecture_seule[i];
    }
    Ferme();
    for (const char* nom : lecture_seule) SetFileAttributesA(rep.fichier(nom).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The circulation setting, nobody there: each cycle's recording is ended by
// the program and started again by the circulation's pseudo-click; every
// start opens a new block in the shown sheet's file, numbered from 1 again,
// as in the daily file.
TEST_F(SansOperateur, EachCirculationCycleOpensANewBlockInTheShownSheetsFile) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("circulation", rep));
    ASSERT_NO_FATAL_FAILURE(Demarre());
    Temps_Programme(150);
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    const SheetRecord* f = Table_Feuilles[Feuille_Affichee];
    ASSERT_NE(f, nullptr);
    const std::string chemin = f->chemin_resultats;
    ASSERT_FALSE(chemin.empty());
    // Each block: its header, then its records from 1.
    const auto blocs = [](const std::string& texte, bool feuille) {
        std::vector<std::vector<int>> b;
        for (const std::string& l : Lignes_Commencant(texte, "")) {
            const bool entete = feuille ? l.rfind("Debut de sauvegarde : ", 0) == 0
                                        : l.find("\tH  LOCAL\t") != std::string::npos;
            if (entete) b.emplace_back();
            else if (!l.empty() && l[0] >= '1' && l[0] <= '9' && l.find('\t') != std::string::npos && !b.empty())
                b.back().push_back(std::atoi(l.c_str()));
        }
        return b;
    };
    const auto feuille = blocs(rep.lit(chemin.substr(chemin.find_last_of('\\') + 1)), true);
    const auto jour = blocs(rep.lit(pParam->NomFichier), false);
    ASSERT_GE(jour.size(), 2u) << "cycles recorded";
    EXPECT_EQ(feuille.size(), jour.size()) << chemin;
    for (const auto& bloc : feuille) {
        ASSERT_FALSE(bloc.empty());
        for (std::size_t i = 0; i < bloc.size(); ++i) EXPECT_EQ(bloc[i], static_cast<int>(i) + 1) << chemin;
    }
    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
}

// A CIRCULANT.INI that is a folder: not the question that follows a missing
// PARAM.INI (nothing waits for an answer), but a warning naming the file,
// and the station runs on without its automatic circulation.
TEST_F(SansOperateur, ACirculationFileThatIsAFolderAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("circulation", rep));
    ASSERT_TRUE(DeleteFileA(rep.fichier("CIRCULANT.INI").c_str()));
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("CIRCULANT.INI").c_str(), nullptr));

    ASSERT_NO_FATAL_FAILURE(Demarre());
    const int ecritures = Ecritures_Rack(1);
    Temps_Programme(30);

    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
    EXPECT_NE(Vue_Contenant("CIRCULANT.INI ne peut pas"), nullptr) << Tout_Ce_Qui_A_Ete_Dit();
    EXPECT_GT(Ecritures_Rack(1), ecritures) << "no acquisition";
    EXPECT_EQ(pParam->Quitter_En_Cours, 0);
    RemoveDirectoryA(rep.fichier("CIRCULANT.INI").c_str());
}

// A rail site with two rails, nobody at the screen: the line's question
// waits (kept by decision), holding nothing.  For three minutes of the
// program's time the racks are read, the restore resumes the recording and
// the day's file grows; once the operator answers, the rail window comes.
TEST_F(SansOperateur, TheRailQuestionWaitsAndTheStationRecordsMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("deuxrails", rep));
    modales::repond_rail = false;
    ASSERT_NO_FATAL_FAILURE(Demarre());
    EXPECT_EQ(modales::selections_rail, 1);
    const HWND question = Selection_Rail_Ouverte();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(IsWindowVisible(question));
    EXPECT_EQ(hWndNORVA, nullptr);
    EXPECT_NE(hWndGroupeVisu, nullptr);
    EXPECT_NE(hWndControleVisu, nullptr);

    const int ecritures = Ecritures_Rack(1);
    Temps_Programme(90);
    const int a_90_s = Enregistrements(rep.lit(pParam->NomFichier));
    Temps_Programme(90);
    const int a_180_s = Enregistrements(rep.lit(pParam->NomFichier));
    EXPECT_GT(Ecritures_Rack(1), ecritures) << "no acquisition";
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_GE(a_90_s, 1) << pParam->NomFichier;
    EXPECT_GT(a_180_s, a_90_s) << pParam->NomFichier;
    EXPECT_TRUE(Recrit(rep.fichier("korvin.log")));
    EXPECT_EQ(Selection_Rail_Ouverte(), question) << "the question waits";
    EXPECT_EQ(hWndNORVA, nullptr);
    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();

    // The operator comes and validates: the rail site starts from the
    // controller's clock (no batch file in this setting: told, nothing run).
    {
        ActionOperateur operateur;
        Clic_Dialogue(question, IDOK);
    }
    EXPECT_EQ(Selection_Rail_Ouverte(), nullptr);
    for (int i = 0; i < 100 && pParam->Fenetre_NORVA == 0; ++i) {
        Sleep(20);
        Pompe_Messages();
    }
    ASSERT_NE(hWndNORVA, nullptr);
    EXPECT_TRUE(IsWindowVisible(hWndNORVA));
    Temps_Programme(15);
    EXPECT_GT(Enregistrements(rep.lit(pParam->NomFichier)), a_180_s);
    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
}

// The line's batch file removes the rail site's file (or is stopped before
// it has put it back): once the operator has answered, the rail window that
// cannot be made is told without waiting, and the station, which has been
// recording since its start, goes on: ninety seconds of its time later it
// has asked for no end and the day's file has kept growing.
TEST_F(SansOperateur, ARailWindowThatCannotBeMadeOnceTheStationRunsEndsNothing) {
    ASSERT_NO_FATAL_FAILURE(Installe_Reglage("deuxrails", rep));
    rep.ecrit("copie_config1.bat", "@del REGLAGE_RAIL.INI\r\n");
    modales::repond_rail = false;
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const HWND question = Selection_Rail_Ouverte();
    ASSERT_NE(question, nullptr);
    Temps_Programme(30);
    ASSERT_EQ(pParam->Sauvegarde_Active, 1);

    {
        ActionOperateur operateur;
        SendMessageA(GetDlgItem(question, IDC_RAIL_LIGNE[0]), BM_CLICK, 0, 0);
        Clic_Dialogue(question, IDOK);
    }
    // The batch runs for real, followed from the controller's clock.
    for (int i = 0; i < 1500 && !fin_demandee && !hWndNORVA && !Vue_Contenant(D4[0]); ++i)
        if (Pompe_Messages(20)) fin_demandee = true;
    EXPECT_FALSE(rep.existe("REGLAGE_RAIL.INI"));
    EXPECT_EQ(hWndNORVA, nullptr);
    const Vue* dit = Vue_Contenant(D4[0]);
    ASSERT_NE(dit, nullptr) << Tout_Ce_Qui_A_Ete_Dit();
    EXPECT_FALSE(dit->boite.bloquante);
    EXPECT_NE(dit->boite.texte.find(rep.fichier("REGLAGE_RAIL.INI")), std::string::npos) << dit->boite.texte;

    ASSERT_NE(pParam, nullptr);
    const int au_choix = Enregistrements(rep.lit(pParam->NomFichier));
    const int ecritures = Ecritures_Rack(1);
    Temps_Programme(90);
    EXPECT_FALSE(fin_demandee) << "the program asked for its end";
    ASSERT_NE(hWndTTY, nullptr);
    ASSERT_NE(pParam, nullptr);
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_GT(Ecritures_Rack(1), ecritures) << "no acquisition";
    EXPECT_GT(Enregistrements(rep.lit(pParam->NomFichier)), au_choix) << pParam->NomFichier;
    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
}

// The registry names the application directory by its short name, while
// PARAM.INI names the results' folder by its long one: one folder, about
// which the start-up says nothing.
TEST_F(SansOperateur, TheDirectoryByItsShortNameHoldsTheResultsFolderByItsLongName) {
    const std::string long_ = rep.fichier("Prog Files");
    ASSERT_TRUE(CreateDirectoryA(long_.c_str(), nullptr));
    char court_[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA(long_.c_str(), court_, sizeof court_);
    ASSERT_TRUE(n > 0 && n < sizeof court_);
    const std::string court(court_, n);
    ASSERT_NE(court.find('~'), std::string::npos) << court;
    ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, court), ERROR_SUCCESS);
    const std::string param = Remplace(Param_Ini(long_), "sauvegarde_mesure_distance=60", "sauvegarde_mesure_distance=10");
    rep.ecrit("Prog Files\\PARAM.INI", param);
    rep.ecrit("Prog Files\\INSTRIO32.INI", INSTALLATION);
    ASSERT_NO_FATAL_FAILURE(Demarre());
    Ticks_Restauration(6);
    Temps_Programme(30);
    EXPECT_EQ(Vue_Contenant("hors du r\xe9pertoire"), nullptr) << Tout_Ce_Qui_A_Ete_Dit();
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_GE(Enregistrements(rep.lit(std::string("Prog Files\\") + pParam->NomFichier)), 1);
    EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
}

// The start-up with PARAM.INI present, read-only, held by another program
// with no sharing for the first three seconds (a backup, a virus scan) or
// for longer than the start-up waits, a folder of that name, or missing, on
// the plain demo and on the rail site: the station always comes up and
// acquires, no fatal error; a file that can be read (read-only included) is
// read and the recording resumes; a held one is waited for, tried again
// from the clock, told once, and read once it is let go, the start then
// going on as if it had been read at once; one that cannot be read is told
// as what it is and the station runs on its start values, the automatic
// logon left as it was; only a missing one asks whether to quit (nobody
// answers for a while, then the operator refuses).
TEST_F(SansOperateur, ParamIniPresentReadOnlyHeldAFolderOrMissing) {
    enum class Etat { Present, LectureSeule, TenuTroisSecondes, TenuSansPartage, Dossier, Absent };
    const struct Cas {
        const char* nom;
        Etat etat;
        bool lu;
        const char* dit;  // what a file that cannot be read is told as
    } cas[] = {
        {"present", Etat::Present, true, nullptr},
        {"read-only", Etat::LectureSeule, true, nullptr},
        {"held without sharing for three seconds", Etat::TenuTroisSecondes, true, nullptr},
        {"held without sharing past the first wait, let go half a minute later", Etat::TenuSansPartage, true,
         nullptr},
        {"a folder", Etat::Dossier, false, "c'est un dossier"},
        {"missing", Etat::Absent, false, nullptr},
    };
    const std::string ouverture_avant = Ouverture_Automatique();
    for (const char* reglage : {"default", "norva"}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(reglage) + ", PARAM.INI " + c.nom);
            vues.clear();
            int questions = 0;
            // Nobody answers the quit question for a while (the program runs
            // under it), then the operator refuses it.
            Installe_Hook_Boite_Message([this, &questions](const BoiteMessageVue& b) {
                if (b.texte == D2[27]) {
                    ++questions;
                    Temps_Programme(30);
                    return IDCANCEL;
                }
                return Personne(b);
            });
            modales::refusees.clear();
            RepertoireTemp app;
            ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, app.chemin()), ERROR_SUCCESS);
            ASSERT_NO_FATAL_FAILURE(Installe_Reglage(reglage, app));
            const std::string ini = app.fichier("PARAM.INI");
            // The demo's own value is 0: a 1 left means nothing wrote it.
            ASSERT_NO_FATAL_FAILURE(Regle_Ouverture_Automatique("1"));
            HANDLE tenu = INVALID_HANDLE_VALUE;
            switch (c.etat) {
            case Etat::Present:
                break;
            case Etat::LectureSeule:
                ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
                break;
            case Etat::TenuTroisSecondes:
            case Etat::TenuSansPartage:
                tenu = CreateFileA(ini.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
                break;
            case Etat::Dossier:
                ASSERT_TRUE(DeleteFileA(ini.c_str()));
                ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));
                break;
            case Etat::Absent:
                ASSERT_TRUE(DeleteFileA(ini.c_str()));
                break;
            }

            bool demarre = Cree_Programme_Arrete();
            const bool tenu_un_temps = c.etat == Etat::TenuTroisSecondes || c.etat == Etat::TenuSansPartage;
            if (demarre && tenu_un_temps) {
                // The clock of the time it is held (the whole first wait,
                // when beyond it) but its last tick: nothing starts meanwhile.
                const double secondes =
                    c.etat == Etat::TenuTroisSecondes ? 3.0 : ATTENTE_PARAM_TENU_MS / 1000.0;
                Horloge(secondes - 0.25);
                EXPECT_EQ(hWndGroupeVisu, nullptr) << "started while PARAM.INI was held";
                // Still held at the last tick (beyond the wait, the last try
                // at every tick).
                Horloge(0.25);
                if (c.etat == Etat::TenuSansPartage) {
                    // Past it, nothing starts on the start values: the file
                    // is tried again once a minute, for as long as it is held.
                    Horloge(30);
                    EXPECT_EQ(hWndGroupeVisu, nullptr) << "started on the start values";
                    EXPECT_EQ(Vue_Contenant(Texte_Programme(MSG_PARAM_VALEURS_DEPART)), nullptr);
                    CloseHandle(tenu);
                    tenu = INVALID_HANDLE_VALUE;
                    // Let go: not read before the next try, a minute after
                    // the first wait; read by it.
                    Horloge(INTERVALLE_PARAM_TENU_MS / 1000.0 - 30 - 0.25);
                    EXPECT_TRUE(Param_Ini_Tenu()) << "tried again before its minute";
                    Horloge(0.25);
                    EXPECT_FALSE(Param_Ini_Tenu()) << "not read at its minute";
                } else {
                    CloseHandle(tenu);
                    tenu = INVALID_HANDLE_VALUE;
                    // The first tick of the clock after it is let go reads it.
                    Horloge(0.25);
                }
            }
            demarre = demarre && Lance_Demarrage_Arrete();
            if (tenu != INVALID_HANDLE_VALUE) CloseHandle(tenu);
            EXPECT_TRUE(demarre && hWndTTY && pParam) << "the start-up did not run";
            if (!demarre || !hWndTTY || !pParam) {
                Ferme();
                continue;
            }
            const int ecritures = Ecritures_Rack(1);
            Temps_Programme(40);
            EXPECT_NE(hWndTTY, nullptr) << "the program quit";
            if (!hWndTTY || !pParam) {
                Ferme();
                continue;
            }
            EXPECT_GT(Ecritures_Rack(1), ecritures) << "no acquisition";
            EXPECT_EQ(questions, c.etat == Etat::Absent ? 1 : 0);
            // No fatal error (its box would be a blocking one), no other box.
            EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
            for (const std::string& r : modales::refusees) ADD_FAILURE() << "opened for nobody: " << r;
            EXPECT_NE(hWndGroupeVisu, nullptr);
            if (std::string(reglage) == "norva") EXPECT_NE(hWndNORVA, nullptr);
            EXPECT_STREQ(pParam->Timing_bases_String, c.lu ? "388" : "259");
            EXPECT_EQ(pParam->Sauvegarde_Active, c.lu ? 1 : 0);
            if (c.lu) EXPECT_GE(Enregistrements(app.lit(pParam->NomFichier)), 1) << pParam->NomFichier;
            // The state file of the resumed recording, which the file's
            // SauveParametres asks for.
            EXPECT_EQ(app.existe("korvin.log"), c.lu);
            EXPECT_EQ(Ouverture_Automatique(), c.lu ? "0" : "1");
            if (c.dit) {
                const Vue* v = nullptr;
                for (const Vue& u : vues)
                    if (u.boite.texte.find(ini) != std::string::npos && u.boite.texte.find(c.dit) != std::string::npos)
                        v = &u;
                EXPECT_NE(v, nullptr) << Tout_Ce_Qui_A_Ete_Dit();
                EXPECT_NE(app.lit("erreur.log").find(c.dit), std::string::npos);
            }
            if (tenu_un_temps) {
                // The wait told once, whatever the number of tries; past the
                // first wait, the tries once a minute told once more.
                const int attendu = c.etat == Etat::TenuSansPartage ? 2 : 1;
                int dits = 0;
                for (const Vue& v : vues) dits += v.boite.texte.find(ini) != std::string::npos;
                EXPECT_EQ(dits, attendu) << Tout_Ce_Qui_A_Ete_Dit();
                const std::string log = app.lit("erreur.log");
                int lignes = 0;
                for (std::size_t i = log.find(ini); i != std::string::npos; i = log.find(ini, i + 1)) ++lignes;
                EXPECT_EQ(lignes, attendu) << log;
                if (c.etat == Etat::TenuSansPartage) EXPECT_NE(log.find("Toujours tenu"), std::string::npos) << log;
            }
            Ferme();
            SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
            RemoveDirectoryA(ini.c_str());
        }
    }
    if (!ouverture_avant.empty()) Regle_Ouverture_Automatique(ouverture_avant);
}

}  // namespace
