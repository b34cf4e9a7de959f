// The tide side of the program driven as windows: the controller's tide
// commands on a stand-in controller window, the please-wait banner, the tide
// processing window with its simulation run, and its two dialogs, each run
// modally with the "operator" acting from inside the dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/fautes_repetees.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/langue.h"
#include "app/commandes_maree.h"
#include "tide/maree_objets.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/porte.h"
#include "core/reglages.h"
#include "core/trace.h"
#include "recording/choix_fichier_noms.h"
#include "recording/fichier_log_texte.h"
#include "recording/fichiers_jour.h"
#include "tests/tide/fenetres/installation_maree.h"
#include "tests/support/dialogue_joue.h"
#include "tests/support/etat_disque.h"
#include "tests/support/fichiers_programme_essai.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/lignes.h"
#include "tests/support/pertes_minuit.h"
#include "tide/composante.h"
#include "tide/fenetres/dialogues_simulation.h"
#include "tide/fenetres/fenetre_traitement.h"
#include "app/entree.h"
#include "tide/maree_rapport.h"
#include "tide/simulation_maree.h"
#include "views/common/avertissement.h"
#include "views/common/dialogue.h"
#include "views/groupe/statistiques.h"

namespace {

std::vector<int> commandes_controleur;
// Banners created, and the code each showed first.
int bandeaux_crees = 0;
// Handle of the CBT hook set in SetUp and removed in TearDown; it is passed on to CallNextHookEx.
HHOOK crochet_creation = nullptr;

// Counts each window of the banner class as it is being created, so a banner made and destroyed
// within one command is still counted.
LRESULT CALLBACK Crochet_Creation(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_CREATEWND) {
        const auto* c = reinterpret_cast<const CBT_CREATEWNDA*>(l);
        const char* classe = c->lpcs->lpszClass;
        // lpszClass may be an atom rather than a string; IS_INTRESOURCE filters those out before
        // strcmp would read a small integer as a pointer.
        if (!IS_INTRESOURCE(classe) && std::strcmp(classe, "AvertissementWndClass") == 0) ++bandeaux_crees;
    }
    return CallNextHookEx(crochet_creation, code, w, l);
}

LRESULT CALLBACK Controleur(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) {
        commandes_controleur.push_back(LOWORD(w));
        if (Commande_Maree(h, LOWORD(w), l)) return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// Registers the three classes once per test program; the static flag keeps later SetUps from
// registering again, where RegisterClassA would fail on an existing class.
void Enregistre_Classes() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    const struct {
        const char* nom;
        WNDPROC proc;
    } classes[] = {{"AvertissementWndClass", AvertissementWndProc},
                   {"TYPETRAITEMENTWndClass", TYPETRAITEMENTWndProc},
                   {"ControleurMaree", Controleur}};
    for (const auto& c : classes) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = c.proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // COLOR_BTNFACE + 1 is the Windows convention for giving a system colour as a class
        // background brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = c.nom;
        RegisterClassA(&wc);
    }
}

// Copies into a fixed char field, truncated to N-1 characters and always terminated, since
// lstrcpynA counts the terminator in N.
template <std::size_t N>
void Copie(char (&champ)[N], const std::string& texte) {
    lstrcpynA(champ, texte.c_str(), N);
}


// Keeps only the cells that end with a tab; text after the last tab is dropped, so "a\tb\tc" gives
// {"a", "b"}, and callers append a tab when they need the last cell.
std::vector<std::string> Cellules(const std::string& ligne) {
    std::vector<std::string> c;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t tab = ligne.find('\t', debut);
        if (tab == std::string::npos) break;
        c.push_back(ligne.substr(debut, tab - debut));
        debut = tab + 1;
    }
    return c;
}

// Operator helpers on a running dialog: click a control, set a check box and click it so its
// command runs, write or read a signed integer field.
void Clic(HWND d, int id) { Clic_Dialogue(d, id); }
void Coche(HWND d, int id, bool oui) {
    CheckDlgButton(d, id, oui ? BST_CHECKED : BST_UNCHECKED);
    Clic(d, id);
}
void Texte(HWND d, int id, int valeur) { SetDlgItemInt(d, id, static_cast<UINT>(valeur), TRUE); }
// An unreadable text gives 0, since the success flag is not asked for.
int Entier(HWND d, int id) { return static_cast<int>(GetDlgItemInt(d, id, nullptr, TRUE)); }
// A dialog the operator opened.
INT_PTR Dialogue_Operateur(HWND proprietaire, const char* nom, DLGPROC procedure) {
    // ActionOperateur is held for the whole modal call, so everything the dialog does happens
    // within its lifetime.
    ActionOperateur operateur;
    return Ouvre_Dialogue_Maree(proprietaire, nom, procedure);
}
// The bar's handle goes in lParam, as a real scroll sends it, so the dialog knows which bar moved.
void Defile(HWND d, int barre, int code) {
    SendMessageA(d, WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(d, barre)));
}
// Writes a whole period into the dialog: start year, month, day, hour, the same for the end, then
// the step.
void Dates(HWND d, int a1, int m1, int j1, int h1, int a2, int m2, int j2, int h2, int pas) {
    Texte(d, IDC_SIMU_ANNEE_DEBUT, a1);
    Texte(d, IDC_SIMU_MOIS_DEBUT, m1);
    Texte(d, IDC_SIMU_JOUR_DEBUT, j1);
    Texte(d, IDC_SIMU_HEURE_DEBUT, h1);
    Texte(d, IDC_SIMU_ANNEE_FIN, a2);
    Texte(d, IDC_SIMU_MOIS_FIN, m2);
    Texte(d, IDC_SIMU_JOUR_FIN, j2);
    Texte(d, IDC_SIMU_HEURE_FIN, h2);
    Texte(d, IDC_SIMU_INCREMENT, pas);
}

class FenetresMaree : public ::testing::Test {
protected:
    void SetUp() override {
        Enregistre_Classes();
        // The folder is global state: Repertoire_Application and the block's folders all point at
        // it, and TearDown clears the global again.
        const std::string dir = app_.chemin();
        Copie(Repertoire_Application, dir);
        pParam = Cree_ParamBlock(GetModuleHandleA(nullptr));
        Valeurs_Depart_Param(pParam);
        ParamBlock* p = pParam;
        Copie(p->Repertoire_Appli, dir);
        // The tide folder must exist before the model is written into it, and the controller's
        // builds read the model from there.
        Copie(p->Repertoire_Maree, dir + "\\Traitement\\Maree");
        std::filesystem::create_directories(p->Repertoire_Maree);
        std::string erreur;
        ASSERT_TRUE(Ecrit_Modele_Essai(p->Repertoire_Maree, erreur)) << erreur;
        // The file on disk and NB_MODELES both say two models; a test that removes the file or
        // lowers the count sees nothing built.
        app_.ecrit("TRAITEMENT.INI", "[MODELES]\r\nNB_MODELES=2\r\n");
        p->NB_MODELES = 2;
        Copie(p->Nom_Modele[1], "AUCUN");
        Copie(p->Nom_Modele[2], MODELE_ESSAI);
        // 2 is the value the window's second model button sets, so the tests start on the second
        // model.
        p->Methode_Traitement = 2;
        // A site position the reading accepts; a latitude of 95 in a later test is refused as
        // beyond the pole.
        p->LATITUDE_REFERENCE = 45.2;
        p->LONGITUDE_REFERENCE = 5.7;
        p->ALTITUDE_REFERENCE = 210.0;
        p->ORIENTATION_REPERE_NORD = 25.0;
        // Kept with its trailing backslash, the form the name tests compare against.
        Copie(p->Chemin_NomFichier_Traitement, dir + "\\");
        Copie(p->NomFichier_Seul, "CLIENT.TXT");
        Copie(p->NomFichier_Traitement, "CLIENT.TXT");
        Copie(p->NomFichier_Traitement_Seul, "CLIENT.TXT");
        p->Format_Fichier = 0;
        // 1 January 2006 00:00 to 2 January 00:00 by 60 minutes gives the 25 hourly records the
        // simulation test counts.
        Periode(2006, 1, 1, 0, 2006, 1, 2, 0, 60);
        Langue_Courante = LANGUE_FRANCAIS;
        for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
        // Boxes are recorded instead of shown and answered IDOK, so a test can check their text
        // and whether they were blocking.
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites_.push_back(b);
            return IDOK;
        });
        hWndTTY = CreateWindowA("ControleurMaree", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        commandes_controleur.clear();
        bandeaux_crees = 0;
        // Thread-local hook, so only windows made on the test thread are counted.
        crochet_creation = SetWindowsHookExA(WH_CBT, Crochet_Creation, nullptr, GetCurrentThreadId());
    }
    // Hooks are removed before any window is destroyed; the tide file is closed through the
    // controller while it still exists, then the components of every sensor slot are freed.
    void TearDown() override {
        UnhookWindowsHookEx(crochet_creation);
        Definit_Crochet_Bandeau_Maree(nullptr);
        Retire_Hook_Boite_Message();
        Retire_Hook_Choix_Fichier_Maree();
        if (fenetre_) DestroyWindow(fenetre_);
        Detruit_Bandeau_Attente();
        SendMessageA(hWndTTY, WM_COMMAND, TTY_FERME_FICHIER_MAREE, 0);
        DestroyWindow(hWndTTY);
        hWndTTY = nullptr;
        // Slot 0 is included because the load also builds components for network 1 slot 0, as the
        // first test checks.
        for (int n = 1; n <= 2; ++n)
            for (int s = 0; s <= 3; ++s) {
                Libere_Composante_Maree(inst_.S(n, s).composante_x);
                Libere_Composante_Maree(inst_.S(n, s).composante_y);
            }
        // The block is released and the global nulled, so no later test sees a freed block.
        std::free(pParam);
        pParam = nullptr;
        Repertoire_Application[0] = '\0';
    }
    // Sets the period in every form the block keeps: the six-field start and end arrays with
    // minutes and seconds zero, their day of the year, their UTC seconds and the step, since the
    // dialogs and the run read these fields and they must agree.
    void Periode(int a1, int m1, int j1, int h1, int a2, int m2, int j2, int h2, int pas) {
        ParamBlock* p = pParam;
        const int32_t d[6] = {a1, m1, j1, h1, 0, 0}, f[6] = {a2, m2, j2, h2, 0, 0};
        std::memcpy(p->Debut_Simulation, d, sizeof d);
        std::memcpy(p->Fin_Simulation, f, sizeof f);
        // The day of the year is taken at midnight of the date, so the hour does not move it; 2
        // January gives 2.
        p->Jour_Annee_Debut = maree::Normalise_UTC(a1, m1, j1, 0, 0, 0).jour_annee;
        p->Jour_Annee_Fin = maree::Normalise_UTC(a2, m2, j2, 0, 0, 0).jour_annee;
        // Seconds since the UTC epoch narrowed to 32 bits; 1 January 2006 00:00 gives 1136073600.
        p->Time_Debut_Simulation = static_cast<int32_t>(maree::Secondes_UTC(a1, m1, j1, h1, 0, 0));
        p->Time_Fin_Simulation = static_cast<int32_t>(maree::Secondes_UTC(a2, m2, j2, h2, 0, 0));
        p->Increment_Calcul = pas;
    }
    // Publishes the window as hWndTYPETRAITEMENT; it fails through ASSERT, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    void Fenetre() {
        fenetre_ = CreateWindowA("TYPETRAITEMENTWndClass", "Traitement", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 100, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        hWndTYPETRAITEMENT = fenetre_;
        ASSERT_NE(fenetre_, nullptr);
    }
    // The window's buttons, pressed by the operator.
    void Commande(int id, LPARAM l = 0) {
        // Sent synchronously under an ActionOperateur, like an operator's press, so the command's
        // effects are done when Commande returns.
        ActionOperateur operateur;
        SendMessageA(fenetre_, WM_COMMAND, id, l);
    }
    // True only when the window has that control and it is checked; a missing control reads as
    // unchecked.
    bool Coche_Fenetre(int id) {
        HWND b = Controle_Sauvegarde_Maree(id);
        return b && SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // A placeholder for a box that does not exist, so failure messages can print any index.
    std::string Boite(std::size_t i) const { return i < boites_.size() ? boites_[i].texte : "<aucune>"; }

    RepertoireTemp app_;
    InstallationMaree inst_;
    std::vector<BoiteMessageVue> boites_;
    // Null until Fenetre() runs; TearDown destroys it only then.
    HWND fenetre_ = nullptr;
};

// --- Controller -------------------------------------------------------------------

TEST_F(FenetresMaree, ChargeModeleConstruitLesComposantesDuJourEtReprendLesCaches) {
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    const std::time_t maintenant = std::time(nullptr);
    const std::tm* utc = std::gmtime(&maintenant);
    // gmtime's tm_year counts from 1900 and tm_yday from 0, hence the added 1900 and 1: the load
    // builds for today's UTC date.
    EXPECT_EQ(pParam->Annee, utc->tm_year + 1900);
    EXPECT_EQ(pParam->Jour_Annee_Maree, utc->tm_yday + 1);
    // Eight components: x and y for each of the four sensors checked below.
    EXPECT_EQ(Dernier_Bilan_Maree().construits, 8);
    EXPECT_EQ(Dernier_Bilan_Maree().caches_lus, 0);
    for (auto [n, s] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 1}}) {
        EXPECT_NE(Reference_Vers<COMPOSANTE>(inst_.S(n, s).composante_x), nullptr) << n << "/" << s;
        EXPECT_NE(Reference_Vers<COMPOSANTE>(inst_.S(n, s).composante_y), nullptr) << n << "/" << s;
    }
    // Network 1 slot 3 holds the type-2 sensor, which gets no component.
    EXPECT_EQ(inst_.S(1, 3).composante_x, 0u);
    // One banner for the whole command, gone with the last building.
    EXPECT_EQ(bandeaux_crees, 1);
    EXPECT_EQ(hWndAvertissement, nullptr);

    // The second load finds the eight caches the first wrote and reads them instead of building,
    // so no banner appears.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    EXPECT_EQ(Dernier_Bilan_Maree().caches_lus, 8);
    EXPECT_EQ(bandeaux_crees, 1);  // nothing slow, no banner

    // The reset deletes the caches of the current model; the next load builds them again.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_EFFACE_MAREE_REF, 0);
    // The reference's X cache, the model name as its extension, must be gone after the reset.
    EXPECT_FALSE(std::filesystem::exists(Chemin_Cache_Composante(pParam->Repertoire_Maree, 'X', "REF") + "." +
                                         MODELE_ESSAI));
    // With the caches deleted, the reload reads none.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    EXPECT_EQ(Dernier_Bilan_Maree().caches_lus, 0);
}

// The group view's tide term reads the components the controller has just
// built, at the time it asks.
TEST_F(FenetresMaree, LaVueDeGroupeLitLesComposantesConstruites) {
    // The group view's tide term is the function the controller installs; it must exist once the
    // model is loaded.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    const Effet_Composante effet = Effet_Composante_Installe();
    ASSERT_NE(effet, nullptr);
    COMPOSANTE* x = Reference_Vers<COMPOSANTE>(inst_.S(1, 1).composante_x);
    ASSERT_NE(x, nullptr);
    // The same five values go straight to the component below, so the term must equal its direct
    // plus indirect effect at that instant.
    const Date_Maree date{2006, 32, 6, 30, 0};
    double e = 0.0;
    EXPECT_TRUE(effet(inst_.S(1, 1).composante_x, date, e));
    EXPECT_DOUBLE_EQ(e, x->calcule_effet_direct(2006, 32, 6, 30, 0) +
                            x->calcule_effet_indirect(2006, 32, 6, 30, 0));
    // Guards against both effects being zero, which would pass the sum check trivially.
    EXPECT_NE(e, 0.0);
    // A sensor whose component was not built has no term.
    EXPECT_FALSE(effet(inst_.S(1, 3).composante_x, date, e));
    EXPECT_EQ(e, 0.0);
}

TEST_F(FenetresMaree, SansTraitementIniNiSecondModeleRienNEstConstruit) {
    // First with no TRAITEMENT.INI, then with an empty one and a single model: neither load builds
    // a component for HLS_A.
    std::filesystem::remove(app_.fichier("TRAITEMENT.INI"));
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    EXPECT_EQ(inst_.S(1, 1).composante_x, 0u);
    app_.ecrit("TRAITEMENT.INI", "");
    pParam->NB_MODELES = 1;
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    EXPECT_EQ(inst_.S(1, 1).composante_x, 0u);
    EXPECT_FALSE(Commande_Maree(hWndTTY, TTY_DEMARRAGE, 0));
}

// A site position that TRAITEMENT.INI gives and the reading refuses (a
// latitude "nan", an altitude "-inf") is no place at 0: the tide term is off
// and told, and nothing is computed or cached for latitude 0 or altitude 0.
TEST_F(FenetresMaree, UnePositionRefuseeCoupeLeTermeDeMareeSansRienCalculer) {
    // The INI gives the models, the longitude and the orientation; each case adds a latitude and
    // an altitude, one of them refused.
    const std::string modeles = std::string("[MODELES]\r\nNB_MODELES=2\r\nNOM_1=AUCUN\r\nNOM_2=") + MODELE_ESSAI +
                                "\r\n[DEMARRAGE]\r\nAUTO=0\r\n[POSITION]\r\nLONGITUDE_REFERENCE=5.7\r\n"
                                "ORIENTATION_REPERE_NORD=25\r\n";
    // The cache the load would write for the reference's X component; its absence shows nothing
    // was computed for a position of zero.
    const std::string cache = Chemin_Cache_Composante(pParam->Repertoire_Maree, 'X', "REF") + "." + MODELE_ESSAI;
    for (const char* position : {"LATITUDE_REFERENCE=nan\r\nALTITUDE_REFERENCE=210\r\n",
                                 "LATITUDE_REFERENCE=45.2\r\nALTITUDE_REFERENCE=-inf\r\n"}) {
        SCOPED_TRACE(position);
        app_.ecrit("TRAITEMENT.INI", modeles + position);
        Lecture_Traitement_Ini(pParam, app_.chemin().c_str());
        EXPECT_TRUE(Position_Maree_Refusee());
        boites_.clear();
        // Only this report step raises the boxes, so it is run after the reading; none of its
        // boxes may block.
        Signale_Lecture_Configuration(hWndTTY);
        bool dit = false;
        for (const BoiteMessageVue& b : boites_) {
            EXPECT_FALSE(b.bloquante);
            // Accented letters are given as hex escapes, and the literal is split so the escape
            // does not swallow the letter after it.
            dit = dit || b.texte.find("terme de mar\xe9" "e est coup\xe9") != std::string::npos;
        }
        EXPECT_TRUE(dit) << Boite(0);
        SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
        EXPECT_EQ(inst_.S(1, 0).composante_x, 0u);
        EXPECT_EQ(inst_.S(1, 1).composante_x, 0u);
        EXPECT_FALSE(std::filesystem::exists(cache));
    }
    // The position given again, the tide is computed for the site.
    app_.ecrit("TRAITEMENT.INI", modeles + "LATITUDE_REFERENCE=45.2\r\nALTITUDE_REFERENCE=210\r\n");
    Lecture_Traitement_Ini(pParam, app_.chemin().c_str());
    EXPECT_FALSE(Position_Maree_Refusee());
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    // With a valid position again, the load builds HLS_A's component and writes the cache.
    EXPECT_NE(inst_.S(1, 1).composante_x, 0u);
    EXPECT_TRUE(std::filesystem::exists(cache));
}

TEST_F(FenetresMaree, LeCrochetMontreLeBandeauPendantLaConstruction) {
    // The banner is placed at the block's message position, checked below in screen coordinates.
    pParam->Position_X_Message = 250;
    pParam->Position_Y_Message = 120;
    // Turned on, the hook shows the banner with the build-wait code; turned off, it destroys it
    // and clears hWndAvertissement.
    Crochet_Bandeau_Controleur(true);
    ASSERT_NE(hWndAvertissement, nullptr);
    EXPECT_TRUE(IsWindowVisible(hWndAvertissement));
    EXPECT_EQ(Code_Avertissement, ATTENTE_CREATION_FICHIER_MAREE);
    RECT r;
    GetWindowRect(hWndAvertissement, &r);
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.top, 120);
    Crochet_Bandeau_Controleur(false);
    EXPECT_EQ(hWndAvertissement, nullptr);
}

// --- Banner ---------------------------------------------------------------------

TEST_F(FenetresMaree, BandeauCodesDeplacementEtMinimisation) {
    pParam->Position_X_Message = 250;
    pParam->Position_Y_Message = 200;
    // A fresh banner starts with code 0.
    ASSERT_NE(Cree_Bandeau_Attente(), nullptr);
    EXPECT_EQ(Code_Avertissement, 0);
    RECT r;
    GetWindowRect(hWndAvertissement, &r);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 110);  // the first move brings it to its height

    // The code travels in lParam of AV_MESSAGE; the test then reads the global the banner keeps.
    SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE, ATTENTE_CONFIG_SAUVEE);
    EXPECT_EQ(Code_Avertissement, 30);
    // A blink tick must change the phase, whatever it was.
    const int phase = Phase_Clignotement;
    SendMessageA(hWndAvertissement, WM_TIMER, TIMER_CLIGNOTEMENT, 0);
    EXPECT_NE(Phase_Clignotement, phase);
    SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE_CALCUL, ATTENTE_CALCUL);
    EXPECT_EQ(Code_Avertissement, 60);
    // An unknown command id leaves the code as it was.
    SendMessageA(hWndAvertissement, WM_COMMAND, 999, 5);
    EXPECT_EQ(Code_Avertissement, 60);
    // The text of a code is its D4 entry; a code it does not know, 99 here, gives null.
    EXPECT_STREQ(Texte_Avertissement(60), D4[60]);
    EXPECT_EQ(Texte_Avertissement(99), nullptr);

    // Dragging puts it back and clears its code.
    SetWindowPos(hWndAvertissement, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(hWndAvertissement, &r);
    // After any move the banner snaps back to the block's position, and the move clears its code.
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(Code_Avertissement, 0);

    // Minimising removes it.
    ShowWindow(hWndAvertissement, SW_MINIMIZE);
    // Minimising destroys the banner, so the global is null again.
    EXPECT_EQ(hWndAvertissement, nullptr);
}

// --- Tide processing window ---------------------------------------------------------

TEST_F(FenetresMaree, ChoixDuModeleEtGroupeSauvegardeMarees) {
    // On method 1 the first model button is checked and no simulation control exists; the start
    // date of 5 March 2006 gives the dated name once method 2 is chosen.
    pParam->Methode_Traitement = 1;
    const int32_t debut[6] = {2006, 3, 5, 0, 0, 0};
    std::memcpy(pParam->Debut_Simulation, debut, sizeof debut);
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    RECT r;
    GetWindowRect(fenetre_, &r);
    EXPECT_EQ(r.bottom - r.top, 182 + 35 * 2);
    ASSERT_NE(Bouton_Modele(1), nullptr);
    ASSERT_NE(Bouton_Modele(2), nullptr);
    char texte[32];
    GetWindowTextA(Bouton_Modele(2), texte, sizeof texte);
    EXPECT_STREQ(texte, "MAREES");
    EXPECT_EQ(SendMessageA(Bouton_Modele(1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Controle_Sauvegarde_Maree(TYP_SIMULATION), nullptr);

    // The button's handle goes in lParam, as a real click sends it.
    Commande(TYP_CHOIX_MODELE + 2, reinterpret_cast<LPARAM>(Bouton_Modele(2)));
    EXPECT_EQ(pParam->Methode_Traitement, 2);
    const HWND simulation = Controle_Sauvegarde_Maree(TYP_SIMULATION);
    ASSERT_NE(simulation, nullptr);
    // Choosing the model renames the result from its stem, the start date as day_month_year and a
    // suffix of the kind of result: CLIENT.TXT on 5 March 2006 gives CLIENT_05_03_2006_TM_E.TXT.
    EXPECT_STREQ(pParam->NomFichier_Traitement, "CLIENT_05_03_2006_TM_E.TXT");
    // Choosing the same model again must not make a second set of controls.
    Commande(TYP_CHOIX_MODELE + 2, reinterpret_cast<LPARAM>(Bouton_Modele(2)));
    EXPECT_EQ(Controle_Sauvegarde_Maree(TYP_SIMULATION), simulation);  // created once
    EXPECT_EQ(SendMessageA(Bouton_Modele(2), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(Bouton_Modele(1), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Effects of the recording.
    pParam->Calcul_Direct_Indirect = 2;
    // With Calcul_Direct_Indirect at 2 only the indirect box shows checked; unchecking it by hand
    // is undone, since one effect must stay checked.
    Commande(TYP_ELEVATION);
    EXPECT_FALSE(Coche_Fenetre(TYP_EFFET_DIRECT));
    EXPECT_TRUE(Coche_Fenetre(TYP_EFFET_INDIRECT));
    EXPECT_TRUE(Coche_Fenetre(TYP_ELEVATION));
    SendMessageA(Controle_Sauvegarde_Maree(TYP_EFFET_INDIRECT), BM_SETCHECK, BST_UNCHECKED, 0);
    Commande(TYP_EFFET_INDIRECT);  // the last box cannot be unchecked
    EXPECT_TRUE(Coche_Fenetre(TYP_EFFET_INDIRECT));
    EXPECT_EQ(pParam->Calcul_Direct_Indirect, 2);
    // Checking direct while indirect is checked moves the block's value to 0.
    SendMessageA(Controle_Sauvegarde_Maree(TYP_EFFET_DIRECT), BM_SETCHECK, BST_CHECKED, 0);
    Commande(TYP_EFFET_DIRECT);
    EXPECT_EQ(pParam->Calcul_Direct_Indirect, 0);
    Commande(TYP_DEVIATION);
    EXPECT_EQ(pParam->Calcul_Elevation_Deviation, 1);
    EXPECT_TRUE(Coche_Fenetre(TYP_DEVIATION));

    // Back on method 1, every recording control is gone, id 0 included.
    Commande(TYP_CHOIX_MODELE + 1, reinterpret_cast<LPARAM>(Bouton_Modele(1)));
    EXPECT_EQ(pParam->Methode_Traitement, 1);
    for (int id : {0, TYP_ELEVATION, TYP_DEVIATION, TYP_EFFET_DIRECT, TYP_EFFET_INDIRECT, TYP_SIMULATION,
                   TYP_INITIALISE_COMPOSANTES})
        EXPECT_EQ(Controle_Sauvegarde_Maree(id), nullptr) << id;
}

TEST_F(FenetresMaree, SimulationEcritUnEnregistrementParPasEnTempsUniversel) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    // Runs the whole default period; no box may appear.
    Commande(TYP_CALCUL_SIMULATION);
    EXPECT_TRUE(boites_.empty()) << Boite(0);
    const std::string contenu = app_.lit("CLIENT_01_01_2006_TM_E.TXT");
    const std::vector<std::string> lignes = Lignes(contenu);
    ASSERT_EQ(lignes.size(), 26u);  // header and 25 hourly records, both ends included
    // Number, date and time come first, then the first network's title at index 3 and one column
    // per sensor, D_ followed by its name.
    const std::vector<std::string> titres = Cellules(lignes[0]);
    ASSERT_GE(titres.size(), 8u);
    EXPECT_EQ(titres[0], "NUMERO");
    EXPECT_EQ(titres[3], "RESEAUX 1");
    EXPECT_EQ(titres[4], "D_HLS_A");
    const std::vector<std::string> premier = Cellules(lignes[1]);
    EXPECT_EQ(premier[0], "1");
    EXPECT_EQ(premier[1], "01/01/2006");
    EXPECT_EQ(premier[2], "00:00:00");
    // 25 hourly steps from 00:00 on the 1st to 00:00 on the 2nd, both ends included and numbered
    // from 1, so record 13 falls at 12:00.
    const std::vector<std::string> dernier = Cellules(lignes[25]);
    EXPECT_EQ(dernier[0], "25");
    EXPECT_EQ(dernier[1], "02/01/2006");
    EXPECT_EQ(dernier[2], "00:00:00");
    EXPECT_EQ(Cellules(lignes[13])[2], "12:00:00");
    // The tide of the sensors moves over the day.
    double mini = 1e9, maxi = -1e9;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        const double v = std::stod(Cellules(lignes[i])[4]);
        mini = std::min(mini, v);
        maxi = std::max(maxi, v);
    }
    EXPECT_GT(maxi - mini, 1e-6);
    // The run's banner stayed up while the components built their caches,
    // and went at the end; the objects are those of today; the window is back.
    EXPECT_EQ(bandeaux_crees, 1);
    EXPECT_EQ(hWndAvertissement, nullptr);
    EXPECT_TRUE(IsWindowVisible(fenetre_));
    // The run closes its result file when it ends.
    EXPECT_EQ(Fichier_Resultat_Maree, nullptr);
    const std::time_t maintenant = std::time(nullptr);
    // The run leaves the components built for today's date, as the load does, not for the
    // simulated date.
    EXPECT_EQ(pParam->Annee, std::gmtime(&maintenant)->tm_year + 1900);
    EXPECT_NE(inst_.S(1, 1).composante_x, 0u);

    // The deviation of the site reference, direct effect only, over two days.
    pParam->Simulation_Elevation_Deviation = 1;
    // Deviation, direct effect only, over two days by 1440 minutes: a header and three daily
    // records, in a file with its own suffix.
    pParam->Simulation_Direct_Indirect = 1;
    Periode(2006, 1, 1, 0, 2006, 1, 3, 0, 1440);
    Commande(TYP_CALCUL_SIMULATION);
    const std::vector<std::string> dev = Lignes(app_.lit("CLIENT_01_01_2006_TM_DD.TXT"));
    ASSERT_EQ(dev.size(), 4u);
    EXPECT_EQ(Cellules(dev[0])[3], "Dev_NS_REF");
    EXPECT_EQ(Cellules(dev[3])[1], "03/01/2006");
    // Column 3 is the reference's north-south deviation, non-zero on the second day.
    EXPECT_NE(std::stod(Cellules(dev[2])[3]), 0.0);
}

// The tide result file's writes are checked: a record that a full disk cuts
// short is taken back whole and the loss told without a box; once there is
// room again the records go on after a header of their own.
TEST_F(FenetresMaree, UnEnregistrementCoupeParUnDisquePleinEstRetire) {
    // Opens the result file through the controller; each ecrit then sends one record for the date
    // and time set in the block.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_OUVRE_FICHIER_MAREE, 0);
    ASSERT_NE(Fichier_Resultat_Maree, nullptr);
    auto ecrit = [&](const char* heure) {
        Copie(pParam->Date_Maree, "01/01/2006");
        Copie(pParam->Heure_Maree, heure);
        SendMessageA(hWndTTY, WM_COMMAND, TTY_ECRIT_MAREE, 0);
    };
    ecrit("00:00:00");
    ecrit("01:00:00");
    const std::string nom = "CLIENT_01_01_2006_TM_E.TXT";
    const std::string avant = app_.lit(nom);
    // The header and the two records written so far.
    ASSERT_EQ(Lignes(avant).size(), 3u) << avant;
    // From here the writes fail part way; -1 gives the room back, and the file must match its
    // content from before.
    Simule_Disque_Plein(20);
    ecrit("02:00:00");
    ecrit("03:00:00");
    Simule_Disque_Plein(-1);
    EXPECT_EQ(app_.lit(nom), avant);
    // A single non-blocking box, naming the time of the first lost record.
    ASSERT_EQ(boites_.size(), 1u) << Boite(0);
    EXPECT_FALSE(boites_[0].bloquante);
    EXPECT_NE(Boite(0).find("02:00:00"), std::string::npos) << Boite(0);
    // With room again, the next record goes under a fresh header and is numbered 1; the second
    // loss is told only when the file is closed.
    ecrit("04:00:00");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_FERME_FICHIER_MAREE, 0);
    const std::vector<std::string> lignes = Lignes(app_.lit(nom));
    ASSERT_EQ(lignes.size(), 5u) << app_.lit(nom);
    EXPECT_EQ(Cellules(lignes[3])[0], "NUMERO");
    EXPECT_EQ(Cellules(lignes[4])[0], "1");
    EXPECT_EQ(Cellules(lignes[4])[2], "04:00:00");
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_NE(Boite(1).find("03:00:00"), std::string::npos) << Boite(1);
}

// Each computation has its own file: a loss under way when its file is
// closed is told then, closed with its own last record, and the next
// computation's losses are its file's own, told from their first record.
TEST_F(FenetresMaree, ChaqueFichierDeMareesNommeSesPropresPertes) {
    auto ecrit = [&](const char* date, const char* heure) {
        Copie(pParam->Date_Maree, date);
        Copie(pParam->Heure_Maree, heure);
        SendMessageA(hWndTTY, WM_COMMAND, TTY_ECRIT_MAREE, 0);
    };
    SendMessageA(hWndTTY, WM_COMMAND, TTY_OUVRE_FICHIER_MAREE, 0);
    ecrit("01/01/2006", "00:00:00");
    // From here every write is refused, so 01:00 and 02:00 are lost in the first file, and its
    // close tells that loss.
    Simule_Disque_Plein(0);
    ecrit("01/01/2006", "01:00:00");
    ecrit("01/01/2006", "02:00:00");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_FERME_FICHIER_MAREE, 0);
    // The next computation, from the 2nd.
    Periode(2006, 1, 2, 0, 2006, 1, 3, 0, 60);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_OUVRE_FICHIER_MAREE, 0);
    ecrit("02/01/2006", "00:00:00");
    ecrit("02/01/2006", "01:00:00");
    // The disk stays full for the second file's first two records; room comes back before 02:00,
    // which is written.
    Simule_Disque_Plein(-1);
    ecrit("02/01/2006", "02:00:00");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_FERME_FICHIER_MAREE, 0);
    std::vector<std::string> dits;
    for (const BoiteMessageVue& b : boites_) {
        EXPECT_FALSE(b.bloquante) << b.texte;
        dits.push_back(b.texte);
    }
    const std::string premier = "CLIENT_01_01_2006_TM_E.TXT", second = "CLIENT_02_01_2006_TM_E.TXT";
    // Each file's loss is checked against its own name, date, first and last lost time and count
    // of two.
    Verifie_Pertes_Minuit(dits, {premier, "01/01/2006", "01:00:00", "02:00:00", 2},
                          {second, "02/01/2006", "00:00:00", "01:00:00", 2},
                          "ferm\xe9 sans ces enregistrements");
    // Each file keeps its own records; the second's come under a header.
    const std::vector<std::string> un = Lignes(app_.lit(premier));
    // The first file keeps its header and the 00:00 record only.
    ASSERT_EQ(un.size(), 2u) << app_.lit(premier);
    EXPECT_EQ(Cellules(un[1])[2], "00:00:00");
    const std::vector<std::string> deux = Lignes(app_.lit(second));
    // The second file's first records were lost before anything was written, so it holds a header
    // and one record numbered 1.
    ASSERT_EQ(deux.size(), 2u) << app_.lit(second);
    EXPECT_EQ(Cellules(deux[0])[0], "NUMERO");
    EXPECT_EQ(Cellules(deux[1])[0], "1");
    EXPECT_EQ(Cellules(deux[1])[1], "02/01/2006");
}

TEST_F(FenetresMaree, SimulationRefuseeQuandRienNePeutEtreEcrit) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    // Each case changes one setting that makes the run impossible and names the one box expected.
    struct Cas {
        const char* nom;
        std::function<void(ParamBlock*)> regle;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {"enregistrement", [](ParamBlock* p) { p->Sauvegarde_Active = 1; }, D4[44]},
        {"base", [](ParamBlock* p) { p->Format_Fichier = 1; }, MESSAGE_BASE_DONNEES_MAREE},
        {"pas nul", [](ParamBlock* p) { p->Increment_Calcul = 0; }, MESSAGE_INCREMENT},
        {"pas de plus d'un jour", [](ParamBlock* p) { p->Increment_Calcul = 1441; }, MESSAGE_INCREMENT},
        {"un seul modele", [](ParamBlock* p) { p->NB_MODELES = 1; }, MESSAGE_SANS_MODELE_MAREE},
        {"dossier absent",
         [this](ParamBlock* p) { Copie(p->Chemin_NomFichier_Traitement, app_.chemin() + "\\absent\\"); },
         D3[70]},
    };
    for (const Cas& c : cas) {
        // The whole block is copied and put back, undoing the case's change so the cases stay
        // independent.
        ParamBlock sauve = *pParam;
        c.regle(pParam);
        boites_.clear();
        Commande(TYP_CALCUL_SIMULATION);
        ASSERT_EQ(boites_.size(), 1u) << c.nom;
        EXPECT_EQ(boites_[0].texte, c.message) << c.nom;
        // A refused run creates no result file, leaves the window shown and puts up no banner.
        EXPECT_FALSE(app_.existe("CLIENT_01_01_2006_TM_E.TXT")) << c.nom;
        EXPECT_TRUE(IsWindowVisible(fenetre_)) << c.nom;
        EXPECT_EQ(hWndAvertissement, nullptr) << c.nom;
        *pParam = sauve;
    }
}

TEST_F(FenetresMaree, InitialisationDesComposantesEffaceLesCachesEtReconstruit) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    // Loading first makes the caches exist; clearing the log then keeps only what the window's
    // button sends.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    commandes_controleur.clear();
    Commande(TYP_INITIALISE_COMPOSANTES);
    // Reset, then load, in that order; the load reads no cache since the reset deleted them.
    EXPECT_EQ(commandes_controleur, (std::vector<int>{TTY_EFFACE_MAREE_REF, TTY_CHARGE_MODELE_MAREE}));
    EXPECT_EQ(Dernier_Bilan_Maree().caches_lus, 0);
    EXPECT_EQ(hWndAvertissement, nullptr);
    EXPECT_TRUE(IsWindowVisible(fenetre_));
}

// Every report goes to the log when it first comes, and a report that comes
// again at each computation is a fault that repeats: counted, and told again
// with its count once it has stopped coming.  The operator sees each cause
// once.
TEST_F(FenetresMaree, LesRapportsDesMareesVontAuJournalEtUneFoisALEcranParCause) {
    // The fault clock is the test's: it starts at 1000 and is moved past EtatFautes::SILENCE to
    // end a repeat.
    int64_t horloge = 1000;
    // Restores the report receiver and the fault clock when the test ends, even after a failed
    // ASSERT.
    struct Remet {
        Fonction_Rapport_Maree ancien = Rapport_Erreur_Maree;
        ~Remet() {
            Rapport_Erreur_Maree = ancien;
            Regle_Horloge_Fautes(nullptr);
        }
    } remet;
    Regle_Horloge_Fautes([&] { return horloge; });
    // Wires the program's own report receiver, checked just after.
    Raccorde_Services();
    EXPECT_EQ(Rapport_Erreur_Maree, &Rapport_Maree_Programme);
    // Forgets the causes already shown, so this test's first box is not held back by an earlier
    // test.
    Oublie_Rapports_Maree_Montres();
    // Counts the tide processing lines of the log that end with ':' and the cause number.
    auto Lignes_Cause = [this](int cause) {
        int n = 0;
        const std::string fin = ":" + std::to_string(cause);
        for (const std::string& l : Lignes(app_.lit("erreur.log")))
            if (l.size() > fin.size() && l.compare(l.size() - fin.size(), fin.size(), fin) == 0 &&
                l.find("Traitement des mar") != std::string::npos)
                ++n;
        return n;
    };

    // A model name that is no file name: every component says so in the log,
    // the operator sees it once.
    Copie(pParam->Nom_Modele[2], "..\\x");
    // A model name that is a relative path: each of the eight components logs it, and the operator
    // sees one box naming the model and the log.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    EXPECT_EQ(Lignes_Cause(MAREE_NOM_MODELE), 8) << app_.lit("erreur.log");
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].titre, "Erreur Calcul Traitement Marées ");
    EXPECT_NE(boites_[0].texte.find("..\\x"), std::string::npos) << boites_[0].texte;
    EXPECT_NE(boites_[0].texte.find("erreur.log"), std::string::npos) << boites_[0].texte;
    // Every log line has exactly three tab-separated fields; the appended tab makes Cellules keep
    // the last one.
    for (const std::string& l : Lignes(app_.lit("erreur.log"))) EXPECT_EQ(Cellules(l + "\t").size(), 3u) << l;
    // The same reports again: counted, not written again until they stop.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    // The repeat is counted, not logged again.
    EXPECT_EQ(Lignes_Cause(MAREE_NOM_MODELE), 8);
    EXPECT_EQ(boites_.size(), 1u);
    // Past the silence, the sweep writes one closing line per component, eight more, each carrying
    // the repeat count of 2.
    horloge += EtatFautes::SILENCE;
    Balaye_Fautes_Repetees();
    EXPECT_EQ(Lignes_Cause(MAREE_NOM_MODELE), 16);
    int fins = 0;
    for (const std::string& l : Lignes(app_.lit("erreur.log"))) fins += l.find("(2 fois, du ") != std::string::npos;
    EXPECT_EQ(fins, 8) << app_.lit("erreur.log");
    EXPECT_EQ(boites_.size(), 1u);

    // Another cause (a site reference beyond the pole) has its own box, once.
    Copie(pParam->Nom_Modele[2], MODELE_ESSAI);
    // Latitude 95 is a new cause: one new box even after two loads, and no cache written.
    pParam->LATITUDE_REFERENCE = 95.0;
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
    EXPECT_EQ(Lignes_Cause(MAREE_POSITION), 8);
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_NE(boites_[1].texte.find("position impossible"), std::string::npos) << boites_[1].texte;
    EXPECT_NE(boites_[1].texte.find("latitude 95"), std::string::npos) << boites_[1].texte;
    EXPECT_FALSE(std::filesystem::exists(Chemin_Cache_Composante(pParam->Repertoire_Maree, 'X', "REF") + "." +
                                         MODELE_ESSAI));
}

// Puts back the tide reports' receivers and the French language at the end
// of a test that wires the program's own and switches languages.
struct RemetRapportsMaree {
    // Saved when made and put back in the destructor with the French language, so a failing test
    // cannot leave the next one on another language.
    Fonction_Rapport_Maree ancien = Rapport_Erreur_Maree;
    Fonction_Faute_Maree ancienne = Rapport_Faute_Maree;
    ~RemetRapportsMaree() {
        Rapport_Erreur_Maree = ancien;
        Rapport_Faute_Maree = ancienne;
        Langue_Courante = LANGUE_FRANCAIS;
    }
};

// A tide data file the computation cannot use is told from the language
// tables: the box and the log line in the operator's language.
TEST_F(FenetresMaree, UnFichierDeDonneesRefuseEstDitDansLaLangueDeLOperateur) {
    RemetRapportsMaree remet;
    // Wires the program's receiver for data file faults.
    Raccorde_Services();
    EXPECT_EQ(Rapport_Faute_Maree, &Rapport_Faute_Maree_Programme);
    FauteLecture f = Faute(MSG_MAREE_GREEN_ENTETE);
    f.fichier = "C:\\Maree\\grn1.data";
    f.ligne = 7;
    const struct {
        WORD langue;
        std::string texte;
    } cas[] = {
        {LANGUE_FRANCAIS,
         "Traitement des mar\xe9"
         "es : fichier des fonctions de Green incomplet : "
         "C:\\Maree\\grn1.data, ligne 7 : en-t\xeate de bloc illisible"},
        {LANGUE_ANGLAIS,
         "Tide processing: file of the Green functions incomplete: C:\\Maree\\grn1.data, line 7: "
         "unreadable block header"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        Langue_Courante = c.langue;
        Oublie_Rapports_Maree_Montres();
        boites_.clear();
        // The log is deleted between languages so the check finds only this language's line.
        DeleteFileA(app_.fichier("erreur.log").c_str());
        Rapport_Faute_Maree(MAREE_FICHIER_DONNEES, f);
        ASSERT_EQ(boites_.size(), 1u);
        // rfind at 0 tests that the box begins with the expected text; more may follow.
        EXPECT_EQ(boites_[0].texte.rfind(c.texte, 0), 0u) << boites_[0].texte;
        EXPECT_NE(app_.lit("erreur.log").find(c.texte), std::string::npos)
            << app_.lit("erreur.log");
    }
}

// What the tide objects refuse while the controller builds them is told in
// the operator's language too, with the name at fault in its place.
TEST_F(FenetresMaree, UnNomDeModeleRefuseEstDitDansLaLangueDeLOperateur) {
    RemetRapportsMaree remet;
    Raccorde_Services();
    // The refused model name makes the load report that the indirect effect of TILT_X_REF is zero,
    // in each language.
    Copie(pParam->Nom_Modele[2], "..\\x");
    const struct {
        WORD langue;
        std::string texte;
    } cas[] = {
        {LANGUE_FRANCAIS,
         "Traitement des mar\xe9"
         "es : nom de mod\xe8le refus\xe9 : \xab ..\\x \xbb (un nom de fichier simple est attendu) ; "
         "l'effet indirect de \xab TILT_X_REF \xbb est nul."},
        {LANGUE_ANGLAIS,
         "Tide processing: model name refused: \"..\\x\" (a plain file name is expected); the indirect "
         "effect of \"TILT_X_REF\" is zero."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        Langue_Courante = c.langue;
        Oublie_Rapports_Maree_Montres();
        boites_.clear();
        DeleteFileA(app_.fichier("erreur.log").c_str());
        // The report is raised by the controller's load, as in the program.
        SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_EQ(boites_[0].texte.rfind(c.texte, 0), 0u) << boites_[0].texte;
        EXPECT_NE(app_.lit("erreur.log").find(c.texte), std::string::npos) << app_.lit("erreur.log");
    }
}

// --- Dialogs -------------------------------------------------------------------------------

TEST_F(FenetresMaree, LaFenetreOuvreLaSimulationEtLanceLeCalcul) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    // The block holds another period, so the results must come from what the operator types.
    Periode(2010, 6, 1, 0, 2010, 6, 2, 0, 5);
    // The actions run inside the next dialog opened, here the simulation dialog that the window's
    // button opens.
    DialogueJoue jeu([](HWND d) {
        Dates(d, 2006, 1, 1, 0, 2006, 1, 2, 0, 60);
        Clic(d, IDOK);
    });
    Commande(TYP_SIMULATION);
    EXPECT_TRUE(boites_.empty()) << Boite(0);
    EXPECT_EQ(pParam->Increment_Calcul, 60);
    // 1136073600 is 1 January 2006 00:00 UTC in epoch seconds; the end is one day, 86400 s, later.
    EXPECT_EQ(pParam->Time_Debut_Simulation, 1136073600);
    EXPECT_EQ(pParam->Time_Fin_Simulation, 1136073600 + 86400);
    // The start text has two spaces between the date and the time.
    EXPECT_STREQ(pParam->Texte_Debut_Simulation, "01/01/2006  00:00:00");
    // OK starts the run: a header and 25 hourly records.
    EXPECT_EQ(Lignes(app_.lit("CLIENT_01_01_2006_TM_E.TXT")).size(), 26u);
    // Nothing the state file keeps was changed: it is not written.
    EXPECT_FALSE(app_.existe("korvin.log"));
}

TEST_F(FenetresMaree, AnnulerRemetChaqueChampDeLaSimulation) {
    // The period differs from anything typed, so a cancel can be checked field by field against
    // this copy.
    Periode(2006, 3, 5, 6, 2006, 3, 9, 0, 15);
    pParam->Simulation_Elevation_Deviation = 0;
    pParam->Simulation_Direct_Indirect = 0;
    const ParamBlock avant = *pParam;
    // The chooser answers AUTRE.TXT in the application folder and confirms.
    Installe_Hook_Choix_Fichier_Maree([this](std::string& chemin) {
        chemin = app_.chemin() + "\\AUTRE.TXT";
        return true;
    });
    std::string chemin_montre;
    DialogueJoue jeu([&](HWND d) {
        // Month up turns 5 March into 5 April, which with the deviation checked and the indirect
        // effect off gives the shown name AUTRE_05_04_2006_TM_DD.TXT.
        Defile(d, IDC_SIMU_DEF_MOIS_DEBUT, SB_LINEUP);
        Defile(d, IDC_SIMU_DEF_INCREMENT, SB_LINEDOWN);
        Coche(d, IDC_SIMU_DEVIATION, true);
        Coche(d, IDC_SIMU_EFFET_INDIRECT, false);
        Clic(d, IDC_REPERTOIRE);
        char texte[256];
        GetDlgItemTextA(d, IDC_FICHIER, texte, sizeof texte);
        chemin_montre = texte;
        Dates(d, 2007, 4, 31, 0, 2007, 5, 3, 0, 30);
        Clic(d, IDOK);  // refused: 31 April, normalised into the fields
        Clic(d, IDCANCEL);
    });
    // The dialog gives 2 when cancelled and 1 when validated, as the tests below rely on.
    EXPECT_EQ(Dialogue_Operateur(nullptr, "TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc), 2);
    EXPECT_EQ(chemin_montre, app_.chemin() + "\\AUTRE_05_04_2006_TM_DD.TXT");
    ASSERT_EQ(boites_.size(), 1u);
    // The only box is the refused 31 April; the cancel leaves every field of the block, names
    // included, as before.
    EXPECT_EQ(boites_[0].texte, D4[33]);
    EXPECT_EQ(std::memcmp(pParam->Debut_Simulation, avant.Debut_Simulation, sizeof avant.Debut_Simulation), 0);
    EXPECT_EQ(std::memcmp(pParam->Fin_Simulation, avant.Fin_Simulation, sizeof avant.Fin_Simulation), 0);
    EXPECT_EQ(pParam->Jour_Annee_Debut, avant.Jour_Annee_Debut);
    EXPECT_EQ(pParam->Time_Debut_Simulation, avant.Time_Debut_Simulation);
    EXPECT_EQ(pParam->Increment_Calcul, 15);
    EXPECT_EQ(pParam->Simulation_Elevation_Deviation, 0);
    EXPECT_EQ(pParam->Simulation_Direct_Indirect, 0);
    EXPECT_STREQ(pParam->Chemin_NomFichier_Traitement, avant.Chemin_NomFichier_Traitement);
    EXPECT_STREQ(pParam->NomFichier_Traitement, avant.NomFichier_Traitement);
    EXPECT_STREQ(pParam->NomFichier_Traitement_Seul, avant.NomFichier_Traitement_Seul);
}

TEST_F(FenetresMaree, ValiderControleLesDatesEtLePas) {
    struct Cas {
        const char* nom;
        int a1, m1, j1, h1, a2, m2, j2, h2, pas;
        std::string message;  // empty: accepted
    };
    // Rules seen here: a step from 1 to 1440 minutes, an end on a later day than the start,
    // compared by year, then month, then day, and years up to 2037.
    const std::vector<Cas> cas = {
        {"pas nul", 2006, 1, 1, 0, 2006, 1, 2, 0, 0, MESSAGE_INCREMENT},
        {"pas de plus d'un jour", 2006, 1, 1, 0, 2006, 1, 2, 0, 1441, MESSAGE_INCREMENT},
        {"pas d'un jour", 2006, 1, 1, 0, 2006, 1, 3, 0, 1440, ""},
        {"pas d'une minute", 2006, 1, 1, 0, 2006, 1, 2, 0, 1, ""},
        {"31 avril", 2006, 4, 31, 0, 2006, 5, 3, 0, 60, D4[33]},
        {"fin 30 fevrier", 2006, 2, 1, 0, 2006, 2, 30, 0, 60, D4[34]},
        {"meme jour", 2006, 1, 1, 0, 2006, 1, 1, 12, 60, MESSAGE_ORDRE_JOUR},
        {"mois inverses", 2006, 3, 2, 0, 2006, 2, 28, 0, 60, MESSAGE_ORDRE_MOIS},
        {"annees inverses", 2007, 1, 1, 0, 2006, 12, 31, 0, 60, MESSAGE_ORDRE_ANNEE},
        {"annees differentes", 2006, 3, 15, 0, 2007, 1, 2, 0, 60, ""},
        {"apres 2037", 2038, 1, 1, 0, 2038, 1, 2, 0, 60, MESSAGE_ANNEE_HORS_LIMITES},
    };
    for (const Cas& c : cas) {
        boites_.clear();
        int debut_jour = 0, debut_mois = 0;
        DialogueJoue jeu([&](HWND d) {
            Dates(d, c.a1, c.m1, c.j1, c.h1, c.a2, c.m2, c.j2, c.h2, c.pas);
            Clic(d, IDOK);
            // Read after OK, so the 31 April case can show the start normalised in the fields.
            debut_jour = Entier(d, IDC_SIMU_JOUR_DEBUT);
            debut_mois = Entier(d, IDC_SIMU_MOIS_DEBUT);
            if (!c.message.empty()) Clic(d, IDCANCEL);
        });
        const INT_PTR r = Dialogue_Operateur(nullptr, "TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc);
        if (c.message.empty()) {
            EXPECT_EQ(r, 1) << c.nom << " " << Boite(0);
            EXPECT_TRUE(boites_.empty()) << c.nom;
            // Accepted: the start in seconds and the step are taken into the block.
            EXPECT_EQ(pParam->Time_Debut_Simulation, maree::Secondes_UTC(c.a1, c.m1, c.j1, c.h1, 0, 0)) << c.nom;
            EXPECT_EQ(pParam->Increment_Calcul, c.pas) << c.nom;
        } else {
            EXPECT_EQ(r, 2) << c.nom;
            ASSERT_EQ(boites_.size(), 1u) << c.nom;
            EXPECT_EQ(boites_[0].texte, c.message) << c.nom;
        }
        // 31 April is written back as 1 May before the box.
        if (std::string(c.nom) == "31 avril") {
            EXPECT_EQ(debut_jour, 1);
            EXPECT_EQ(debut_mois, 5);
        }
    }
}

// Every field read whole: a text that only begins with a whole number ("3,5",
// "12 h"), or none, is refused by a box that names it, the field shows its
// former value again, nothing is taken and the dialog stays open; a scroll
// bar does not step from such a text.
TEST_F(FenetresMaree, UnChampQuiNEstPasUnNombreEntierEstRefuse) {
    // Each text lacks a whole number or only begins with one; the box names the field, Jour_Debut
    // then Mois_Debut, and the day field shows 5 again.
    for (const char* texte : {"3,5", "12 h", "", "1e3", "2006.5"}) {
        SCOPED_TRACE(texte);
        Periode(2006, 3, 5, 0, 2006, 3, 8, 0, 60);
        boites_.clear();
        std::string jour, pas_apres;
        int mois_apres = 0;
        DialogueJoue jeu([&](HWND d) {
            SetDlgItemTextA(d, IDC_SIMU_JOUR_DEBUT, texte);
            Clic(d, IDOK);
            char t[32] = {};
            GetDlgItemTextA(d, IDC_SIMU_JOUR_DEBUT, t, sizeof t);
            jour = t;
            SetDlgItemTextA(d, IDC_SIMU_MOIS_DEBUT, texte);
            // The month bar must not step from such a text; the field reads back 3, the former
            // month.
            Defile(d, IDC_SIMU_DEF_MOIS_DEBUT, SB_LINEUP);
            mois_apres = Entier(d, IDC_SIMU_MOIS_DEBUT);
            Clic(d, IDCANCEL);
        });
        // Still open after "Valider": only "Annuler" ended it.
        EXPECT_EQ(Dialogue_Operateur(nullptr, "TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc), 2);
        ASSERT_EQ(boites_.size(), 2u);
        EXPECT_NE(boites_[0].texte.find("Jour_Debut"), std::string::npos) << boites_[0].texte;
        EXPECT_NE(boites_[1].texte.find("Mois_Debut"), std::string::npos) << boites_[1].texte;
        EXPECT_EQ(jour, "5");
        EXPECT_EQ(mois_apres, 3);
        // Nothing typed is taken: index 2 of the start array is the day, index 1 the month.
        EXPECT_EQ(pParam->Debut_Simulation[2], 5);
        EXPECT_EQ(pParam->Debut_Simulation[1], 3);
    }
    // A whole number written with a zero fraction is that number.
    Periode(2006, 3, 5, 0, 2006, 3, 8, 0, 60);
    boites_.clear();
    DialogueJoue jeu([&](HWND d) {
        // Spaces around it and a zero fraction are accepted: " 6.0 " gives day 6.
        SetDlgItemTextA(d, IDC_SIMU_JOUR_DEBUT, " 6.0 ");
        Clic(d, IDOK);
    });
    EXPECT_EQ(Dialogue_Operateur(nullptr, "TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc), 1);
    EXPECT_TRUE(boites_.empty()) << Boite(0);
    EXPECT_EQ(pParam->Debut_Simulation[2], 6);
}

TEST_F(FenetresMaree, LesBarresDeDefilementBornentLesChamps) {
    // 31 January at hour 24, to test the upper bounds of day and hour and the lower bound of
    // month.
    Periode(2006, 1, 31, 24, 2006, 12, 1, 0, 60);
    int mois = 0, jour = 0, heure = 0, pas = 0, pas_bas = 0;
    DialogueJoue jeu([&](HWND d) {
        Defile(d, IDC_SIMU_DEF_MOIS_DEBUT, SB_LINEDOWN);   // 1 stays 1
        Defile(d, IDC_SIMU_DEF_JOUR_DEBUT, SB_LINEUP);     // 31 stays 31
        Defile(d, IDC_SIMU_DEF_HEURE_DEBUT, SB_LINEUP);    // 24 gives 23
        Defile(d, IDC_SIMU_DEF_INCREMENT, SB_LINEUP);      // 60 gives 59
        mois = Entier(d, IDC_SIMU_MOIS_DEBUT);
        jour = Entier(d, IDC_SIMU_JOUR_DEBUT);
        heure = Entier(d, IDC_SIMU_HEURE_DEBUT);
        pas = Entier(d, IDC_SIMU_INCREMENT);
        Texte(d, IDC_SIMU_INCREMENT, 1);
        Defile(d, IDC_SIMU_DEF_INCREMENT, SB_LINEDOWN);    // never below 1
        pas_bas = Entier(d, IDC_SIMU_INCREMENT);
        Clic(d, IDCANCEL);
    });
    // The result is not checked; the test only reads what the bars left in the fields.
    Dialogue_Operateur(nullptr, "TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc);
    EXPECT_EQ(mois, 1);
    EXPECT_EQ(jour, 31);
    EXPECT_EQ(heure, 23);
    EXPECT_EQ(pas, 59);
    EXPECT_EQ(pas_bas, 1);
}

TEST_F(FenetresMaree, NomDuFichierDeMarees) {
    // Start on 5 March 2006, which goes into every dated name below.
    const int32_t debut[6] = {2006, 3, 5, 0, 0, 0};
    std::memcpy(pParam->Debut_Simulation, debut, sizeof debut);
    const std::string sous = app_.chemin() + "\\resultats";
    std::filesystem::create_directories(sous);
    // A file already present in the chosen folder, to check the chooser leaves it alone.
    app_.ecrit("resultats\\ANCIEN.txt", "deja la");
    std::string choix = sous + "\\MAREE.txt";
    bool confirme = true;
    // The chooser returns the current choix and confirms or gives up by confirme, both changed
    // inside the dialog.
    Installe_Hook_Choix_Fichier_Maree([&](std::string& chemin) {
        chemin = choix;
        return confirme;
    });
    // "Répertoire" then "Annuler": every name back as it was.
    std::string montre;
    {
        DialogueJoue jeu([&](HWND d) {
            Clic(d, IDC_REPERTOIRE);
            char texte[256];
            GetDlgItemTextA(d, IDC_FICHIER, texte, sizeof texte);
            montre = texte;
            Clic(d, IDCANCEL);
        });
        EXPECT_EQ(Dialogue_Operateur(nullptr, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVE_MAREEDlgProc), 2);
    }
    // The shown path is the chosen stem with the date and kind added.
    EXPECT_EQ(montre, sous + "\\MAREE_05_03_2006_TM_E.TXT");
    EXPECT_STREQ(pParam->Chemin_NomFichier_Traitement, (app_.chemin() + "\\").c_str());
    EXPECT_STREQ(pParam->NomFichier_Traitement, "CLIENT.TXT");
    EXPECT_STREQ(pParam->NomFichier_Traitement_Seul, "CLIENT.TXT");
    EXPECT_FALSE(std::filesystem::exists(choix));  // the chooser's trial file is gone

    // A cancelled chooser changes nothing; a confirmed one and "Valider" keep the choice.
    {
        DialogueJoue jeu([&](HWND d) {
            // The first choice is given up; then the existing ANCIEN.txt is confirmed and OK
            // pressed.
            confirme = false;
            Clic(d, IDC_REPERTOIRE);
            confirme = true;
            choix = sous + "\\ANCIEN.txt";
            Clic(d, IDC_REPERTOIRE);
            Clic(d, IDOK);
        });
        EXPECT_EQ(Dialogue_Operateur(nullptr, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVE_MAREEDlgProc), 1);
    }
    EXPECT_STREQ(pParam->Chemin_NomFichier_Traitement, (sous + "\\").c_str());
    // ANCIEN.txt gives the dated name ANCIEN_05_03_2006_TM_E.TXT and the stem ANCIEN.TXT, both
    // ending in upper-case .TXT.
    EXPECT_STREQ(pParam->NomFichier_Traitement, "ANCIEN_05_03_2006_TM_E.TXT");
    EXPECT_STREQ(pParam->NomFichier_Traitement_Seul, "ANCIEN.TXT");
    // A file that was already there is not removed by the chooser.
    EXPECT_EQ(app_.lit("resultats\\ANCIEN.txt"), "deja la");
}

// The tide result file the operator picks is never one of the program's own,
// nor a name whose tide files, on any day and of any kind (the dialog
// changes both after the choice), would be one: the choices the other
// choosers refuse, a tide file chosen again (it would be dated twice), a
// name whose tide files would be a file a window holds.  Through either
// dialog's "Répertoire", each is refused with the other choosers' box; the
// names, the path shown and the disk stay as they were.  The chooser takes
// its own files' stem again, and the daily files' stem, beside which the
// simulation writes by default.
TEST_F(FenetresMaree, UnFichierDuProgrammeChoisiPourLesMareesEstRefuse) {
    // Puts the program's own files in the folder, and declares a window holding
    // SUIVI_03_01_2006_TM_DI.TXT, which makes SUIVI.TXT refused.
    Pose_Fichiers_Programme(app_);
    const int fenetre_qui_tient = 0;
    Declare_Fichiers_Tenus(&fenetre_qui_tient, [this] {
        return std::vector<FichierPris>{{app_.fichier("SUIVI_03_01_2006_TM_DI.TXT"), "fichier de suivi"}};
    });
    // An already dated tide file, one in lower case, a stem whose tide file a window holds, and
    // CLIENT.TXT, accepted; then the cases shared with the other choosers.
    std::vector<CasFichierProgramme> cas = {
        {"CLIENT_01_01_2006_TM_E.TXT", "marée", RESULTAT_MAREE, ""},
        {"mesures_20_12_2026_tm_ed.txt", "marée", RESULTAT_MAREE, ""},
        {"SUIVI.TXT", "fichier de suivi", RESULTAT_MAREE, app_.fichier("SUIVI_03_01_2006_TM_DI.TXT")},
        {"CLIENT.TXT", "", 0, ""},
    };
    for (const CasFichierProgramme& c : Cas_Fichiers_Programme(app_)) cas.push_back(c);
    std::string choix;
    Installe_Hook_Choix_Fichier_Maree([&choix](std::string& chemin) {
        chemin = choix;
        return true;
    });
    // The three names as one string, compared in a single check.
    const auto noms = [] {
        const ParamBlock* p = pParam;
        return std::string(p->Chemin_NomFichier_Traitement) + "|" + p->NomFichier_Traitement + "|" +
               p->NomFichier_Traitement_Seul;
    };
    const auto montre = [](HWND d) {
        char texte[512] = {};
        GetDlgItemTextA(d, IDC_FICHIER, texte, sizeof texte);
        return std::string(texte);
    };
    const std::string noms_avant = noms();
    const auto avant = Contenu_Dossier(app_.chemin());
    const struct {
        const char* nom;
        DLGPROC procedure;
    } dialogues[] = {{"TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc},
                     {"PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVE_MAREEDlgProc}};
    for (const CasFichierProgramme& c : cas) {
        SCOPED_TRACE(c.choisi);
        // A relative case name is taken inside the application folder.
        choix = Chemin_Absolu(c.choisi) ? c.choisi : app_.fichier(c.choisi);
        for (const auto& dialogue : dialogues) {
            SCOPED_TRACE(dialogue.nom);
            boites_.clear();
            std::string montre_avant, montre_apres, pendant;
            DialogueJoue jeu([&](HWND d) {
                montre_avant = montre(d);
                Clic(d, IDC_REPERTOIRE);
                montre_apres = montre(d);
                pendant = noms();
                Clic(d, IDCANCEL);
            });
            EXPECT_EQ(Dialogue_Operateur(nullptr, dialogue.nom, dialogue.procedure), 2);
            // refuse is a bit mask; a case refused for tide results must show the refusal and
            // leave the names and the shown path unchanged while the dialog is still open.
            if (c.refuse & RESULTAT_MAREE) {
                Refus_Vu(boites_, app_, c);
                EXPECT_EQ(pendant, noms_avant);
                EXPECT_EQ(montre_apres, montre_avant);
            } else {
                EXPECT_TRUE(boites_.empty()) << Boite(0);
                // Accepted: while open, the names are the chosen folder with its backslash, the
                // name Nom_Fichier_Maree gives for 1 January 2006, and the stem with .TXT; the
                // cancel then puts them back.
                const std::string nom = Nom_Apres_Barre(choix);
                EXPECT_EQ(pendant, choix.substr(0, choix.size() - nom.size()) + "|" +
                                       maree::Nom_Fichier_Maree(nom, 1, 1, 2006, 0, 0) + "|" +
                                       nom.substr(0, nom.size() - 4) + ".TXT");
            }
            // After the cancel, the names and every file in the folder are as before, the
            // chooser's trial files included.
            EXPECT_EQ(noms(), noms_avant);
            EXPECT_TRUE(Contenu_Dossier(app_.chemin()) == avant);
        }
    }
    // The declaration is withdrawn by the same key pointer it was made with.
    Retire_Fichiers_Tenus(&fenetre_qui_tient);
}

// --- What the dialogs write -------------------------------------------------------------

// A state file as a station keeps it: 8-digit values, a value the restore
// refused (a decimal comma), "Calcul_Direct_Indirect" never given.
std::string Etat_Station(const std::string& dossier) {
    // The comma value and the eight-digit values must come through a rewrite unchanged; the tests
    // compare lines against this content.
    return "[PARAMETRES]\r\nChemin&NomFichier_Traitement=" + dossier +
           "\\\r\nNomFichier_Traitement=CLIENT.TXT\r\nNomFichier_Traitement_Seul=CLIENT.TXT\r\n"
           "Periode_Acq=1,5\r\nPeriode_Sauvegarde_Continu=12.345678\r\nSauveParametres=1\r\n"
           "Methode_traitement=2\r\nCalcul_Elevation_Deviation=0\r\n\r\n"
           "[TOPZERO_RESEAUX]\r\nNbres_capteurs=1\r\nTZ_1=0.12345678\r\n";
}

// The lines of a file that are not in the other, in order ("-" for those
// gone), without their CR.
std::vector<std::string> Lignes_Changees(const std::string& avant, const std::string& apres) {
    // Lines are compared without their CR, so CRLF and LF files compare equal.
    auto sans_cr = [](std::vector<std::string> lignes) {
        for (std::string& l : lignes)
            if (!l.empty() && l.back() == '\r') l.pop_back();
        return lignes;
    };
    const std::vector<std::string> a = sans_cr(Lignes(avant)), b = sans_cr(Lignes(apres));
    std::vector<std::string> changees;
    // A membership test, not a diff: a line that moves, or is repeated, is not reported, which is
    // enough for key=value lines that change in place; added lines come first, removed ones after.
    for (const std::string& l : b)
        if (std::find(a.begin(), a.end(), l) == a.end()) changees.push_back(l);
    for (const std::string& l : a)
        if (std::find(b.begin(), b.end(), l) == b.end()) changees.push_back("-" + l);
    return changees;
}

// The state-file settings `cles` read back from the file as the next start
// reads them, against the values in use.
void Relus_Egaux(const std::string& etat, std::initializer_list<const char*> cles) {
    // Parses the text, reads each key into a fresh block as the next start would, and compares
    // each setting's text with the block in use.
    const EtatLu lu = Lecteur_Texte(etat);
    ParamBlock* relu = Cree_ParamBlock(GetModuleHandleA(nullptr));
    for (const char* cle : cles) {
        const Reglage* r = Reglage_Etat(cle);
        ASSERT_NE(r, nullptr) << cle;
        // Reading must succeed for every key asked.
        EXPECT_TRUE(Affecte_Reglage(*relu, *r, lu("PARAMETRES", cle))) << cle;
        EXPECT_EQ(Texte_Reglage_Etat(*relu, *r), Texte_Reglage_Etat(*pParam, *r)) << cle;
    }
    std::free(relu);
}

class FenetresMareeEtat : public FenetresMaree {
protected:
    // Saving is on and korvin.log holds a station's state, so every change the window makes shows
    // in that file; the chooser picks MAREE.txt in a results subfolder.
    void SetUp() override {
        FenetresMaree::SetUp();
        pParam->SauveParametres = 1;
        app_.ecrit("korvin.log", Etat_Station(app_.chemin()));
        std::filesystem::create_directories(app_.chemin() + "\\resultats");
        Installe_Hook_Choix_Fichier_Maree([this](std::string& chemin) {
            chemin = app_.chemin() + "\\resultats\\MAREE.txt";
            return true;
        });
    }
};

// Each dialog of the window, closed by each of its buttons without a change
// (or after a file chosen and given up): the state file's bytes, every other
// file and the registry stay as they were, and so do the names.  "Valider"
// of the simulation starts the run, whose result file is the only one added.
TEST_F(FenetresMareeEtat, UneFermetureSansChangementNEcritRien) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    struct Fermeture {
        const char* nom;
        bool repertoire;
        std::function<void(HWND)> ferme;
    };
    // Five ways to close, two with the chooser used first; none may write the state file, the
    // registry or any file, except the simulation's Valider, which runs it.
    const Fermeture fermetures[] = {
        {"Annuler", false, [](HWND d) { Clic(d, IDCANCEL); }},
        {"case de fermeture", false, [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }},
        {"Valider", false, [](HWND d) { Clic(d, IDOK); }},
        {"Repertoire puis Annuler", true, [](HWND d) { Clic(d, IDCANCEL); }},
        {"Repertoire puis case de fermeture", true, [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }},
    };
    for (int commande : {TYP_NOM_FICHIER, TYP_SIMULATION}) {
        for (const Fermeture& f : fermetures) {
            SCOPED_TRACE(std::string(commande == TYP_NOM_FICHIER ? "nom, " : "simulation, ") + f.nom);
            // The names before the dialog, compared after it.
            const std::string noms = std::string(pParam->Chemin_NomFichier_Traitement) + "|" +
                                     pParam->NomFichier_Traitement + "|" + pParam->NomFichier_Traitement_Seul;
            // A snapshot of the folder's files and of the registry, compared after.
            const EtatDisque avant = Etat_Disque(app_.chemin());
            boites_.clear();
            DialogueJoue jeu([&](HWND d) {
                if (f.repertoire) Clic(d, IDC_REPERTOIRE);
                f.ferme(d);
            });
            Commande(commande);
            EXPECT_TRUE(boites_.empty()) << Boite(0);
            EXPECT_EQ(std::string(pParam->Chemin_NomFichier_Traitement) + "|" + pParam->NomFichier_Traitement +
                          "|" + pParam->NomFichier_Traitement_Seul,
                      noms);
            const EtatDisque apres = Etat_Disque(app_.chemin());
            // The run adds the result and cache files, so only the state file and the registry are
            // compared.
            if (commande == TYP_SIMULATION && std::string(f.nom) == "Valider") {
                // The run writes its result file and the tide caches.
                EXPECT_TRUE(app_.existe("CLIENT_01_01_2006_TM_E.TXT"));
                EXPECT_EQ(apres.fichiers.at("korvin.log"), avant.fichiers.at("korvin.log"));
                EXPECT_EQ(apres.registre, avant.registre);
            } else {
                EXPECT_TRUE(apres == avant) << Differences(avant, apres);
            }
        }
    }
}

// A file chosen and validated: only the names' keys of the state file
// change, every other line stays as it was (the refused value and the key
// never given included), and the next start reads the names back equal.
TEST_F(FenetresMareeEtat, UnNomChoisiNEcritQueSesCles) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    for (int commande : {TYP_NOM_FICHIER, TYP_SIMULATION}) {
        SCOPED_TRACE(commande);
        // The state file and the names are reset each round, so both dialogs start from the same
        // content.
        app_.ecrit("korvin.log", Etat_Station(app_.chemin()));
        Copie(pParam->Chemin_NomFichier_Traitement, app_.chemin() + "\\");
        Copie(pParam->NomFichier_Traitement, "CLIENT.TXT");
        Copie(pParam->NomFichier_Traitement_Seul, "CLIENT.TXT");
        const std::string avant = app_.lit("korvin.log");
        DialogueJoue jeu([](HWND d) {
            Clic(d, IDC_REPERTOIRE);
            Clic(d, IDOK);
        });
        Commande(commande);
        EXPECT_TRUE(boites_.empty()) << Boite(0);
        const std::string apres = app_.lit("korvin.log");
        const std::string dossier = app_.chemin() + "\\resultats\\";
        // Only the three names changed, added lines first, then the removed ones with a leading
        // '-'; MAREE.txt dated 1 January gives MAREE_01_01_2006_TM_E.TXT.
        EXPECT_EQ(Lignes_Changees(avant, apres),
                  (std::vector<std::string>{"Chemin&NomFichier_Traitement=" + dossier,
                                            "NomFichier_Traitement=MAREE_01_01_2006_TM_E.TXT",
                                            "NomFichier_Traitement_Seul=MAREE.TXT",
                                            "-Chemin&NomFichier_Traitement=" + app_.chemin() + "\\",
                                            "-NomFichier_Traitement=CLIENT.TXT",
                                            "-NomFichier_Traitement_Seul=CLIENT.TXT"}));
        // A key never in the file must not be added by the rewrite.
        EXPECT_EQ(apres.find("Calcul_Direct_Indirect"), std::string::npos);
        Relus_Egaux(apres, {"Chemin&NomFichier_Traitement", "NomFichier_Traitement", "NomFichier_Traitement_Seul"});
    }
}

// A name the state file cannot take is not put in use: the operator is told,
// the dialog stays open on the names in use, the file is as it was.
TEST_F(FenetresMareeEtat, UnNomQueLEtatNePeutPrendreNEstPasPris) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    const std::string avant = app_.lit("korvin.log");
    const std::string nom = pParam->NomFichier_Traitement;
    std::string montre, nom_pendant;
    DialogueJoue jeu([&](HWND d) {
        Clic(d, IDC_REPERTOIRE);
        // Writing is refused only around OK, so the chooser before it and the cancel after it run
        // normally.
        Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
        Clic(d, IDOK);
        Simule_Refus_Ecriture(0);
        char texte[256] = {};
        GetDlgItemTextA(d, IDC_FICHIER, texte, sizeof texte);
        montre = texte;
        nom_pendant = pParam->NomFichier_Traitement;
        Clic(d, IDCANCEL);
    });
    Commande(TYP_NOM_FICHIER);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find("korvin.log"), std::string::npos) << Boite(0);
    // The field shows the name in use again, not the refused choice.
    EXPECT_EQ(montre, app_.chemin() + "\\" + nom);
    EXPECT_EQ(nom_pendant, nom);
    EXPECT_EQ(pParam->NomFichier_Traitement, nom);
    EXPECT_EQ(app_.lit("korvin.log"), avant);
}

// The window's own choices go to the state file as the operator makes them,
// each its key alone; a choice the file cannot take is not made.
TEST_F(FenetresMareeEtat, LesChoixDeLaFenetreNEcriventQueLeurCle) {
    ASSERT_NO_FATAL_FAILURE(Fenetre());
    std::string avant = app_.lit("korvin.log");
    // Deviation toggled from 0 to 1: only that line changes.
    Commande(TYP_DEVIATION);
    EXPECT_EQ(Lignes_Changees(avant, app_.lit("korvin.log")),
              (std::vector<std::string>{"Calcul_Elevation_Deviation=1", "-Calcul_Elevation_Deviation=0"}));
    Relus_Egaux(app_.lit("korvin.log"), {"Calcul_Elevation_Deviation"});
    avant = app_.lit("korvin.log");
    // Choosing the first model writes Methode_traitement=1 alone.
    Commande(TYP_CHOIX_MODELE + 1, reinterpret_cast<LPARAM>(Bouton_Modele(1)));
    EXPECT_EQ(Lignes_Changees(avant, app_.lit("korvin.log")),
              (std::vector<std::string>{"Methode_traitement=1", "-Methode_traitement=2"}));
    // Refused both ways: the buttons and the group show the model in use.
    for (int k : {2, 1}) {
        SCOPED_TRACE(k);
        // For k 2 the refusal comes on method 1; for k 1 method 2 is first set with writing
        // allowed, then method 1 is refused, so method 2 stays.
        const int en_usage = pParam->Methode_Traitement;
        if (k == 1) Commande(TYP_CHOIX_MODELE + 2, reinterpret_cast<LPARAM>(Bouton_Modele(2)));
        avant = app_.lit("korvin.log");
        const std::string nom = pParam->NomFichier_Traitement;
        boites_.clear();
        Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
        Commande(TYP_CHOIX_MODELE + k, reinterpret_cast<LPARAM>(Bouton_Modele(k)));
        Simule_Refus_Ecriture(0);
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_EQ(pParam->Methode_Traitement, k == 2 ? en_usage : 2);
        EXPECT_EQ(pParam->NomFichier_Traitement, nom);
        EXPECT_EQ(SendMessageA(Bouton_Modele(pParam->Methode_Traitement), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageA(Bouton_Modele(k), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // The simulation control exists only while a model beyond the first is in use.
        EXPECT_EQ(Controle_Sauvegarde_Maree(TYP_SIMULATION) != nullptr, pParam->Methode_Traitement > 1);
        EXPECT_EQ(app_.lit("korvin.log"), avant);
    }
}

// A "Valider" refused takes nothing of what was typed, not even for the time
// the operator takes to correct it; a text longer than a box takes is
// refused whole.
TEST_F(FenetresMaree, UnValiderRefuseNePrendRien) {
    Periode(2006, 3, 5, 6, 2006, 3, 9, 0, 15);
    const ParamBlock avant = *pParam;
    // One character over the limit, ending in 7: the whole text must be refused, since a cut at
    // the limit would leave only zeros.
    const std::string long_texte = std::string(LONGUEUR_MAX_BOITE, '0') + "7";
    struct Cas {
        const char* nom;
        std::function<void(HWND)> tape;
    };
    const Cas cas[] = {
        {"pas nul", [](HWND d) { Dates(d, 2007, 1, 1, 0, 2007, 1, 2, 0, 0); }},
        {"31 avril", [](HWND d) { Dates(d, 2007, 4, 31, 0, 2007, 5, 3, 0, 30); }},
        {"dates inversees", [](HWND d) { Dates(d, 2008, 1, 1, 0, 2007, 1, 2, 0, 30); }},
        {"texte trop long", [&](HWND d) { SetDlgItemTextA(d, IDC_SIMU_JOUR_DEBUT, long_texte.c_str()); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        boites_.clear();
        bool inchange = false;
        DialogueJoue jeu([&](HWND d) {
            c.tape(d);
            Clic(d, IDOK);
            // Checked inside the dialog, right after the refused OK, so a value taken and later
            // undone by the cancel would still be caught.
            const ParamBlock* p = pParam;
            inchange = std::memcmp(p->Debut_Simulation, avant.Debut_Simulation, sizeof avant.Debut_Simulation) == 0 &&
                       std::memcmp(p->Fin_Simulation, avant.Fin_Simulation, sizeof avant.Fin_Simulation) == 0 &&
                       p->Increment_Calcul == avant.Increment_Calcul &&
                       p->Time_Debut_Simulation == avant.Time_Debut_Simulation &&
                       p->Jour_Annee_Debut == avant.Jour_Annee_Debut &&
                       std::strcmp(p->Texte_Debut_Simulation, avant.Texte_Debut_Simulation) == 0;
            Clic(d, IDCANCEL);
        });
        EXPECT_EQ(Dialogue_Operateur(nullptr, "TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc), 2);
        EXPECT_EQ(boites_.size(), 1u);
        EXPECT_TRUE(inchange);
    }
}

}  // namespace
