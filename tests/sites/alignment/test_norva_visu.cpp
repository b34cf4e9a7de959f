// The rail-adjustment window driven under Wine over the simulated meter on
// COM2: creation from the site file, the laser reading ladder and its boxes,
// the catenary points and their fit, the sections of phase 3 with "Fin" and
// the result file read back; the missing site file, the full section
// columns, the pseudo-click against a real release with keys held, the
// failures of the recording switch and of the result file, and the debug
// window.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/faute_lecture.h"
#include "core/fautes_repetees.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "recording/fichier_resultat.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/norva_visu.h"
#include "sites/alignment/portcom.h"
#include "sites/alignment/reglage_rail.h"
#include "sites/alignment/tampon_moindres_carres.h"
#include "tests/sites/alignment/fixture_site.h"
#include "tests/sites/alignment/metre_simule.h"
#include "recording/choix_fichier.h"
#include "tests/support/capture.h"
#include "tests/support/etat_disque.h"
#include "tests/support/repertoire_temp.h"

namespace {

const char* const SITE =
    "[PARAMETRES]\r\nport_disto=2\r\nvitesse_disto=9600\r\nLw=300\r\nhm=50\r\nrm=120\r\n"
    "re=120\r\ne=0\r\nHd=100\r\nSeuil_desalignement=0.5\r\nSeuil_inclino=1\r\n"
    "Seuil_topzero=0.1\r\nrayon_terre=6378\r\nDelta_Zi_Min=-2000\r\nDelta_Zi_Max=2000\r\n"
    "Delta_Yi_Min=-2000\r\nDelta_Yi_Max=2000\r\nDelta_Ze_Min=-2000\r\nDelta_Ze_Max=2000\r\n"
    "Delta_X_Min=0\r\nDelta_X_Max=100\r\nHistoMin=-5000\r\nHistoMax=5000\r\n"
    "ReglageHistoMin=-1000\r\nReglageHistoMax=1000\r\nYh0=0\r\nYw_signe=1\r\nZw_signe=1\r\n"
    "fichier=RAIL.TXT\r\n";

class FenetreRail : public FenetreSiteTest {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes({{"NORVAWndClass", NORVAWndProc},
                            {"DEBUGNORVAWndClass", DEBUGNORVAWndProc},
                            {"FauxTTY", Faux_TTY},
                            {"AcquisitionEssai", Acquisition_Essai}});
    }

    // The controller's acquisition, for real: a timer of the cycle's period
    // whose ticks go to the rail window as the controller's do; each tick
    // notes when it ran, by the program's clock.
    static std::vector<ULONGLONG> ticks_acquisition;
    static LRESULT CALLBACK Acquisition_Essai(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m != WM_TIMER) return DefWindowProcA(h, m, w, l);
        ticks_acquisition.push_back(GetTickCount64());
        if (hWndNORVA) SendMessageA(hWndNORVA, WM_COMMAND, NORVA_CYCLE_ACQUISITION, 0);
        return 0;
    }
    // The rail window watched from outside: when each laser reading was asked
    // and when its reply came in.
    struct Lecture {
        ULONGLONG demandee, repondue;
    };
    static std::vector<Lecture> lectures;
    static WNDPROC procedure_rail;
    static LRESULT CALLBACK Espion_Rail(HWND h, UINT m, WPARAM w, LPARAM l) {
        const bool avant = Lecture_En_Cours(norva::Etat.procedure);
        const LRESULT r = CallWindowProcA(procedure_rail, h, m, w, l);
        const bool apres = Lecture_En_Cours(norva::Etat.procedure);
        if (!avant && apres) lectures.push_back({GetTickCount64(), 0});
        if (avant && !apres && !lectures.empty()) lectures.back().repondue = GetTickCount64();
        return r;
    }

    // The controller as far as the window reaches it: what is posted to it.
    static std::vector<std::pair<UINT, LPARAM>> postes_tty;
    static LRESULT CALLBACK Faux_TTY(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_DESTROY || m == WM_COMMAND) {
            postes_tty.push_back({m, l});
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    }

    void SetUp() override {
        Remet_Param();
        pParam->Disto_Data = 8;
        pParam->Disto_Parity = 0;
        pParam->Disto_Stop = 0;
        pParam->Choix_Fin_Phase3 = pParam->Choix_Fin_Phase4 = 2;
        pParam->Choix_Fin_Controle_Manuel = 2;
        std::snprintf(pParam->Nom_Ini_NORVA, sizeof pParam->Nom_Ini_NORVA, "REGLAGE_RAIL.INI");
        app_.ecrit("REGLAGE_RAIL.INI", SITE);
        ASSERT_NO_FATAL_FAILURE(Installe_Site(app_));
        if (HasFatalFailure()) return;
        // HLS references 0, 1, 3, 2: the three reference heights are not on a line.
        const double refs[4] = {0, 1, 3, 2};
        for (int j = 0; j < 4; ++j) {
            char nom[8];
            std::snprintf(nom, sizeof nom, "HLS%d", j);
            const int s = Capteur(1, nom, 7.5, 20.5);
            Sonde(s).ref_config_1 = refs[j];
        }
        Capteur(10, "ZORT", 2.5, 19);
        const int w = Capteur(30, "WPS", 0.4, 0.6);
        Sonde(w).ref_config_1 = 0.5;
        Sonde(w).ref_config_2 = 0.5;
        const int i = Capteur(51, "INCLI", 0.0);
        Sonde(i).valeur[10] = 0;
        boites_.clear();
        postes_tty.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites_.push_back(b);
            return IDYES;
        });
    }
    void TearDown() override {
        Ferme();
        if (hWndTTY) DestroyWindow(hWndTTY);
        hWndTTY = nullptr;
        Retire_Hook_Boite_Message();
    }

    int Capteur(int type, const char* nom, double v1, double v2 = 0) {
        const int s = Ajoute_Sonde(type, nom, v1, v2);
        Sonde(s).valeur[11] = 5;
        return s;
    }

    HWND Cree() { return Cree_Fenetre("NORVAWndClass", "REGLAGE_RAIL"); }
    // The meter answers on the line's thread: its replies come back as the
    // window's message, which this runs, alone (the test gives the ticks),
    // until no reading is pending and the meter's start-up has ended.  False
    // when that takes more than `ms`.
    bool Attend_Laser(DWORD ms = 30000) {
        const ULONGLONG fin = GetTickCount64() + ms;
        while (Lecture_En_Cours(norva::Etat.procedure) ||
               Echange_En_Cours(norva::Etat.liaison, GenreEchange::Demarrage)) {
            if (GetTickCount64() > fin) return false;
            MSG m;
            if (PeekMessageA(&m, fenetre_, WM_REPONSE_DISTO, WM_REPONSE_DISTO, PM_REMOVE))
                DispatchMessageA(&m);
            else
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_POSTMESSAGE);
        }
        return true;
    }
    // A click, then the reply of the reading it asked for.
    void Clic(int x, int y) {
        FenetreSiteTest::Clic(x, y);
        EXPECT_TRUE(Attend_Laser());
    }
    void Peint() {
        InvalidateRect(fenetre_, nullptr, TRUE);
        UpdateWindow(fenetre_);
    }
    // "Fin" after a tick, the end dialog answered "Quitter et Sauvegarder".
    void Fin_Quitter_Sauvegarder() {
        Tic();
        DialogueJoue jeu([](HWND d) {
            CheckDlgButton(d, IDC_SITE_QUITTER, BST_UNCHECKED);
            CheckDlgButton(d, IDC_SITE_QUITTER_SAUVER, BST_CHECKED);
            CheckDlgButton(d, IDC_SITE_CONTINUER, BST_UNCHECKED);
            Clic_Dialogue(d, IDOK);
        });
        Clic(740, 360);
    }
    void Capture(const char* nom) {
        const std::string dossier = Dossier_Capture("TV_CAPTURE_NORVA");
        if (dossier.empty()) return;
        Peint();
        Capture_Fenetre(fenetre_, dossier + "\\" + nom);
    }
    // Phase 2: point 0 typed, points 1..3 read from the meter.
    void Points_Chainette() {
        Clic(890, 100);  // PHASE2
        ASSERT_EQ(pParam->Phase_Site, 2);
        {
            DialogueJoue jeu([](HWND d) {
                SetDlgItemTextA(d, IDC_SITE_X0, "5");
                Clic_Dialogue(d, IDOK);
            });
            Clic(250, 340);
        }
        const int x[4] = {0, 450, 590, 730};
        for (int k = 1; k <= 3; ++k) {
            Tic();
            Clic(x[k], 340);
            EXPECT_EQ(pParam->Point_Valide[k], 1) << k;
        }
    }
};
std::vector<std::pair<UINT, LPARAM>> FenetreRail::postes_tty;
std::vector<ULONGLONG> FenetreRail::ticks_acquisition;
std::vector<FenetreRail::Lecture> FenetreRail::lectures;
WNDPROC FenetreRail::procedure_rail = nullptr;

TEST_F(FenetreRail, CreationListesEtFichier) {
    ASSERT_NE(Cree(), nullptr);
    ASSERT_NE(norva::Rail(), nullptr);
    EXPECT_EQ(norva::Etat.listes.type1->nombre, 4);
    EXPECT_EQ(norva::Etat.listes.type10->nombre, 1);
    EXPECT_EQ(norva::Etat.listes.type30->nombre, 1);
    EXPECT_EQ(norva::Etat.listes.type51->nombre, 1);
    EXPECT_EQ(norva::Rail()->Lw, 300.0);
    EXPECT_EQ(norva::Rail()->port_disto, 2);
    EXPECT_STREQ(pParam->Nom_Fichier_Site, "RAIL.TXT");
    EXPECT_EQ(std::string(pParam->Chemin_Fichier_Site), app_.fichier("RAIL.TXT"));
    EXPECT_EQ(pParam->Phase_Site, 1);
    EXPECT_EQ(pParam->Vue_Capteurs, 1);
    EXPECT_TRUE(boites_.empty());
    Capture("norva_phase1.bmp");
    Ferme();
    EXPECT_EQ(norva::Rail(), nullptr);
    EXPECT_EQ(norva::Etat.listes.type1, nullptr);
    EXPECT_EQ(norva::Etat.listes.type51, nullptr);
}

TEST_F(FenetreRail, FichierDuSiteAbsent) {
    hWndTTY =
        CreateWindowExA(0, "FauxTTY", "", 0, 0, 0, 10, 10, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(hWndTTY, nullptr);
    DeleteFileA(app_.fichier("REGLAGE_RAIL.INI").c_str());
    EXPECT_EQ(Cree(), nullptr);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D4[0]);
    EXPECT_EQ(boites_[0].titre, D4[13]);
    EXPECT_EQ(norva::Rail(), nullptr);
    // The end goes through the controller's shutdown, not a bare quit message.
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        EXPECT_NE(m.message, static_cast<UINT>(WM_QUIT));
        DispatchMessageA(&m);
    }
    ASSERT_EQ(postes_tty.size(), 1u);
    EXPECT_EQ(postes_tty[0].first, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(LOWORD(postes_tty[0].second), TTY_ERREUR_FATALE);
}

std::string Code_Inconnu(const char* mot) {
    FauteLecture f = Faute(MSG_DISTO_CODE_INCONNU);
    f.texte = mot;
    return Texte_Faute(f);
}

TEST_F(FenetreRail, EchelleDeLectureDuLaser) {
    ASSERT_NE(Cree(), nullptr);
    const struct {
        const char* script;
        std::string texte;  // empty: a distance
        double x;
    } cas[] = {
        {"mot 12.5", "", 12.5},
        {"erreur 212", D4[10], 0},
        {"erreur 255", D4[11], 0},
        {"silence", D4[12], 0},  // no answer at all: 1285
        // Error words the meter's list does not name: told with their code.
        {"erreur 204", Code_Inconnu("@E204"), 0},
        {"erreur 271", Code_Inconnu("@E271"), 0},
    };
    for (const auto& c : cas) {
        ASSERT_NO_FATAL_FAILURE(Charge_Script(c.script));
        boites_.clear();
        Clic(780, 260);  // Mesure laser
        if (!c.texte.empty()) {
            ASSERT_EQ(boites_.size(), 1u) << c.script;
            EXPECT_EQ(boites_[0].texte, c.texte);
            EXPECT_EQ(boites_[0].titre, D4[13]);
        } else {
            EXPECT_TRUE(boites_.empty()) << c.script;
        }
        EXPECT_EQ(norva::Rail()->X, c.x) << c.script;
    }
}

// The geoid correction divides by the earth radius: with "AVEC" a site file
// without a usable radius is refused at the window's creation, in a warning
// that waits for nobody; with "SANS" the radius is not used.
TEST_F(FenetreRail, RayonTerreRequisParLaCorrectionDuGeoide) {
    std::string sans = SITE;
    sans.erase(sans.find("rayon_terre=6378\r\n"), 18);
    const struct {
        const char* nom;
        std::string site;
        int correction;
        bool refuse;
    } cas[] = {
        {"AVEC, sans rayon", sans, 1, true},
        {"AVEC, rayon nul", sans + "rayon_terre=0\r\n", 1, true},
        {"AVEC, rayon négatif", sans + "rayon_terre=-1\r\n", 1, true},
        {"SANS, sans rayon", sans, 0, false},
        {"AVEC, rayon", SITE, 1, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        app_.ecrit("REGLAGE_RAIL.INI", c.site);
        pParam->Correction_Geoide = c.correction;
        DeleteFileA(app_.fichier("erreur.log").c_str());
        boites_.clear();
        const HWND h = Cree();
        EXPECT_EQ(h == nullptr, c.refuse);
        if (c.refuse) {
            ASSERT_EQ(boites_.size(), 1u);
            EXPECT_EQ(boites_[0].texte, Texte_Programme(MSG_RAIL_RAYON_TERRE));
            EXPECT_FALSE(boites_[0].bloquante);
            EXPECT_NE(app_.lit("erreur.log").find(Texte_Programme(MSG_RAIL_RAYON_TERRE)),
                      std::string::npos);
            EXPECT_EQ(norva::Rail(), nullptr);
        } else {
            EXPECT_TRUE(boites_.empty());
        }
        Ferme();
    }
    pParam->Correction_Geoide = 0;
}

// A site file without the laser line's framing keys: the start-up read 0
// data bits and the line cannot be opened.  Besides the line's own box, the
// port and the framing read go to erreur.log with the missing keys named.
TEST_F(FenetreRail, LiaisonImpossibleDitSaCause) {
    // The warning: the port, the speed and the framing read, then the keys.
    const auto Attendu = [this](const char* trame, const char* cles) {
        FauteLecture liaison = Faute(MSG_DISTO_LIAISON);
        liaison.nombre = 2;
        liaison.attendu = 9600;
        liaison.texte = trame;
        FauteLecture absentes = Faute(MSG_DISTO_CLES_ABSENTES);
        absentes.fichier = app_.fichier("REGLAGE_RAIL.INI");
        absentes.cle = cles;
        return Texte_Faute(liaison) + " " + Texte_Faute(absentes);
    };
    const struct {
        const char* nom;
        int type_laser;
        std::string site;
        std::string attendu;
    } cas[] = {
        {"DISTO PRO sans ses clés", 1, SITE,
         Attendu("0, 0, 0", "\"DISTO_PRO_DATA \" \"DISTO_PRO_PARITY \" \"DISTO_PRO_STOP \"")},
        {"DISTO PRO 4A, une clé absente", 2,
         std::string(SITE) + "DISTO_PRO4A_DATA =0\r\nDISTO_PRO4A_STOP =0\r\n",
         Attendu("0, 0, 0", "\"DISTO_PRO4A_PARITY \"")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        app_.ecrit("REGLAGE_RAIL.INI", c.site);
        // What the start-up read from that file.
        pParam->Type_Laser = c.type_laser;
        pParam->Disto_Data = pParam->Disto_Parity = pParam->Disto_Stop = 0;
        DeleteFileA(app_.fichier("erreur.log").c_str());
        boites_.clear();
        EXPECT_EQ(Cree(), nullptr);
        const std::string log = app_.lit("erreur.log");
        EXPECT_NE(log.find(c.attendu), std::string::npos) << log;
        // The serial layer's refusal and the window's cause: both told at the
        // window's creation, neither waiting for an answer.
        ASSERT_EQ(boites_.size(), 2u);
        EXPECT_FALSE(boites_[0].bloquante);
        EXPECT_FALSE(boites_[1].bloquante);
        EXPECT_EQ(boites_[1].texte, c.attendu);
        EXPECT_EQ(norva::Rail(), nullptr);
    }
    pParam->Type_Laser = 0;
}

TEST_F(FenetreRail, ProcedureComplete) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 10\nmot 40\nmot 80\nmot 20\nmot 21\nmot 22.5"));
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    // PHASE3 without a catenary: the box, the phase unchanged.
    Clic(890, 150);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D4[8]);
    EXPECT_EQ(pParam->Phase_Site, 1);
    boites_.clear();
    ASSERT_NO_FATAL_FAILURE(Points_Chainette());
    EXPECT_EQ(r->Xi[0], 5.0);
    EXPECT_EQ(r->Xi[1], 10.0);
    EXPECT_EQ(r->Xi[3], 80.0);
    EXPECT_TRUE(boites_.empty());
    Capture("norva_phase2.bmp");
    Clic(800, 340);  // Sauve, answered yes
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].titre, "saving");
    EXPECT_EQ(r->etat_etape, 3);
    EXPECT_EQ(r->chainette_valide, 10);
    EXPECT_NE(r->Coef[2], 0.0);
    // The fit passes through the three reference heights.
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(Valeur_Polynome(1000 * r->Xi[k], 2, r->Coef), r->Zf[k], 1e-6);
    boites_.clear();
    Clic(890, 150);  // PHASE3
    ASSERT_EQ(pParam->Phase_Site, 3);
    for (int s = 0; s < 3; ++s) {
        Tic();
        Clic(600, 360);
        EXPECT_EQ(r->cmpt_tc, s + 1);
    }
    EXPECT_TRUE(boites_.empty());
    EXPECT_EQ(r->topzero_valide, 1);
    EXPECT_EQ(r->Xr[2], 22500.0);
    Capture("norva_phase3.bmp");
    Clic(815, 120);  // the histogram view
    EXPECT_EQ(pParam->Vue_Capteurs, 0);
    Capture("norva_histogramme.bmp");
    // Fin, "Quitter et Sauvegarder": the block is appended, the phase ends.
    Fin_Quitter_Sauvegarder();
    EXPECT_EQ(pParam->Choix_Fin_Phase3, 1);
    EXPECT_EQ(pParam->Fin_Phase3, 1);
    EXPECT_EQ(r->selecteur_histo, 2);  // the pseudo-click chose DZi
    const std::string f = Lit_Fichier(app_.fichier("RAIL.TXT"));
    EXPECT_EQ(f.rfind(std::string(D1[0]) + "\t14/12/2026\t", 0), 0u) << f;
    EXPECT_NE(f.find(std::string(D1[55]) + "\t\n"), std::string::npos);
    EXPECT_NE(f.find(std::string(D2[46]) + "  :  \t3\t\n"), std::string::npos);
    EXPECT_NE(f.find("\n1 \t21.0000 \t"), std::string::npos);
    EXPECT_NE(f.find("\n2 \t22.5000 \t"), std::string::npos);
    EXPECT_EQ(f.find("\n3 \t"), std::string::npos);
    EXPECT_NE(f.find("Laser(m)\tZORT(mm)\tWPS_Z (mm)\tWPS_Y (mm)\tHLS0_Z (mm)"), std::string::npos);
    EXPECT_NE(f.find("Pt3 \t80.0000 \t2.5000 \t"), std::string::npos);
    // Further validations no longer react.
    Tic();
    Clic(600, 360);
    EXPECT_EQ(r->cmpt_tc, 3);
}

// A catenary as a valid fit leaves it, without going through phase 2.
void Chainette_Valide(ReglageRailRecord* r) {
    r->Coef[0] = 100;
    r->Coef[1] = 0.001;
    r->Coef[2] = 1e-8;
    Tampon_Moindres_Carres->Vecteur_X[0] = 100;
    Tampon_Moindres_Carres->Vecteur_X[1] = 0.001;
    Tampon_Moindres_Carres->Vecteur_X[2] = 1e-8;
    std::snprintf(r->date_chainette_valide, sizeof r->date_chainette_valide, "14/12/2026");
    r->chainette_valide = 10;
}

TEST_F(FenetreRail, ControleManuelEtLimitesHistogramme) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 20\nmot 21\nmot 22"));
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    Chainette_Valide(r);
    Clic(890, 200);  // the manual check
    ASSERT_EQ(pParam->Phase_Site, 5);
    EXPECT_EQ(r->etat_etape, 5);
    EXPECT_EQ(pParam->Vue_Capteurs, 0);
    // Two validations within one tick: the second finds Acq at 0.
    Tic();
    Clic(600, 360);
    EXPECT_EQ(r->cmpt_tc, 1);
    Clic(600, 360);
    EXPECT_EQ(r->cmpt_tc, 1);
    Tic();
    Clic(600, 360);
    EXPECT_EQ(r->cmpt_tc, 2);
    // Histogram limits: HistoMax itself is refused, the edit stays open.
    Clic(240, 115);
    HWND edit = GetDlgItem(fenetre_, NORVA_EDIT_VALEUR);
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "5000");
    boites_.clear();
    Clic(500, 500);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D3[42]);
    EXPECT_EQ(r->ReglageHistoMax, 1000.0);
    ASSERT_TRUE(IsWindow(edit));
    // Read whole: a text that only begins with a number is refused, named,
    // the limit kept and shown again, the edit open.
    for (const char* texte : {"800,5", "800 mm", "", "1e999"}) {
        SetWindowTextA(edit, texte);
        boites_.clear();
        Clic(500, 500);
        ASSERT_EQ(boites_.size(), 1u) << texte;
        EXPECT_NE(boites_[0].texte.find("ReglageHistoMax"), std::string::npos) << boites_[0].texte;
        EXPECT_EQ(r->ReglageHistoMax, 1000.0) << texte;
        ASSERT_TRUE(IsWindow(edit)) << texte;
        char montre[32] = {};
        GetWindowTextA(edit, montre, sizeof montre);
        EXPECT_STREQ(montre, "1000") << texte;
    }
    SetWindowTextA(edit, "800");
    Clic(500, 500);
    EXPECT_EQ(r->ReglageHistoMax, 800.0);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(r->cmpt_tc, 2);  // the limit only redraws: no section is validated
    // A minimum of exactly 0 is refused too.
    Clic(240, 315);
    edit = GetDlgItem(fenetre_, NORVA_EDIT_VALEUR);
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "0");
    boites_.clear();
    Clic(500, 500);
    EXPECT_EQ(boites_.size(), 1u);
    SetWindowTextA(edit, "-300");
    Clic(500, 500);
    EXPECT_EQ(r->ReglageHistoMin, -300.0);
    Capture("norva_controle_manuel.bmp");
    // Fin: a press asks for the end, the release opens the dialog; "Quitter
    // et Sauvegarder" appends the block of the manual check.
    Fin_Quitter_Sauvegarder();
    EXPECT_EQ(pParam->Choix_Fin_Controle_Manuel, 1);
    EXPECT_EQ(pParam->Fin_Controle_Manuel, 2);
    EXPECT_EQ(r->etat_etape, 6);
    const std::string f = Lit_Fichier(app_.fichier("RAIL.TXT"));
    EXPECT_NE(f.find(std::string(D1[67]) + "\t\n"), std::string::npos) << f;
    EXPECT_NE(f.find(std::string(D2[46]) + "  :  \t2\t\n"), std::string::npos);
}

// A histogram limit the operator opens and leaves untouched stays as it is,
// to the last digit, even one the edit's six digits would have rounded or
// one beyond the bounds an entry must keep.
TEST_F(FenetreRail, UneLimiteNonToucheeResteCeQuElleEst) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 20"));
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    Chainette_Valide(r);
    Clic(890, 200);  // the manual check, with the histogram
    ASSERT_EQ(pParam->Phase_Site, 5);
    struct Cas {
        int y;
        double ReglageRailRecord::*limite;
        double valeur;
        const char* montre;
    };
    const Cas cas[] = {{115, &ReglageRailRecord::ReglageHistoMax, 1234.56789, "1234.56789"},
                       {115, &ReglageRailRecord::ReglageHistoMax, 6000, "6000"},
                       {315, &ReglageRailRecord::ReglageHistoMin, -0.1234567891, "-0.1234567891"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.montre);
        r->*c.limite = c.valeur;
        boites_.clear();
        Clic(240, c.y);
        HWND edit = GetDlgItem(fenetre_, NORVA_EDIT_VALEUR);
        ASSERT_NE(edit, nullptr);
        char montre[64] = {};
        GetWindowTextA(edit, montre, sizeof montre);
        EXPECT_STREQ(montre, c.montre);
        Clic(500, 500);
        EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_EQ(r->*c.limite, c.valeur);
    }
}

// "Préférences" closed without a change writes nothing: neither the state
// file, which keeps none of what the dialog changes, nor a file of the
// chooser's.
TEST_F(FenetreRail, LesPreferencesFermeesSansChangementNEcriventRien) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 20"));
    ASSERT_NE(Cree(), nullptr);
    ASSERT_TRUE(Attend_Laser());  // the meter's start-up traces its line
    app_.ecrit("korvin.log", "[PARAMETRES]\r\nSauveParametres=1\r\nPeriode_Acq=1,5\r\n");
    Installe_Hook_Choix_Fichier([this](OPENFILENAMEA& ofn, bool, DWORD*) {
        std::snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", app_.fichier("AUTRE.txt").c_str());
        return true;
    });
    for (int sauve : {1, 0}) {
        pParam->SauveParametres = sauve;
        for (auto [nom, repertoire, bouton] : {std::tuple{"Annuler", false, IDCANCEL},
                                               std::tuple{"Valider", false, IDOK},
                                               std::tuple{"Repertoire puis Annuler", true, IDCANCEL}}) {
            SCOPED_TRACE(std::string(nom) + (sauve ? ", etat garde" : ""));
            const std::string chemin = pParam->Chemin_Fichier_Site;
            const EtatDisque avant = Etat_Disque(app_.chemin());
            DialogueJoue jeu([repertoire = repertoire, bouton = bouton](HWND d) {
                if (repertoire) Clic_Dialogue(d, IDC_SITE_REPERTOIRE);
                Clic_Dialogue(d, bouton);
            });
            Clic(100, 177);
            const EtatDisque apres = Etat_Disque(app_.chemin());
            EXPECT_TRUE(apres == avant) << Differences(avant, apres);
            EXPECT_EQ(pParam->Chemin_Fichier_Site, chemin);
        }
    }
    Retire_Hook_Choix_Fichier();
}

// A refused reading leaves X at 0: the gauges keep the last good section
// and no section is taken at X = 0, neither by the validation nor by the
// live tick.
TEST_F(FenetreRail, UneLectureRefuseeNeMontreAucunTronconAZero) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 20\nmot 20\nerreur 204\nerreur 204\nmot 30"));
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    Chainette_Valide(r);
    Clic(890, 150);
    ASSERT_EQ(pParam->Phase_Site, 3);
    for (int s = 0; s < 2; ++s) {
        Tic();
        Clic(600, 360);
    }
    ASSERT_EQ(r->cmpt_tc, 2);
    Tic();  // the live section 2 at 20 m
    const double dzm = r->DZm[2], dze = r->Dze[2], dy = r->Dy[2];
    ASSERT_EQ(r->Xr[2], 20000.0);
    // The gauges' values drawn from here on.
    static std::vector<double> jauges;
    jauges.clear();
    Instrio_Installe_Enregistreur(
        [](const InstrioTrace* t, void*) {
            if (t->primitive == INSTRIO_VALEUR_SEULE && t->boite.top == 98)
                jauges.push_back(t->valeur);
        },
        nullptr, 1);
    for (int i = 0; i < 2; ++i) {
        boites_.clear();
        Tic();
        Clic(600, 360);  // @E204: told, nothing validated
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_EQ(r->X, 0.0);
        Tic();
        Peint();
    }
    Instrio_Installe_Enregistreur(nullptr, nullptr, 0);
    Capture("norva_lecture_refusee.bmp");
    EXPECT_EQ(r->cmpt_tc, 2);
    EXPECT_EQ(r->Xr[2], 20000.0);
    EXPECT_EQ(r->DZm[2], dzm);
    EXPECT_EQ(r->Dze[2], dze);
    EXPECT_EQ(r->Dy[2], dy);
    for (double v : jauges) EXPECT_TRUE(v == dzm || v == dze) << v;
    // The next good reading takes the section where the carriage is.
    Tic();
    Clic(600, 360);
    EXPECT_EQ(r->cmpt_tc, 3);
    EXPECT_EQ(r->Xr[2], 30000.0);
}

TEST_F(FenetreRail, SaturationEnPhase3) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 20"));
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    Chainette_Valide(r);
    Clic(890, 150);
    ASSERT_EQ(pParam->Phase_Site, 3);
    // The WPS's Z channel (raw B) beyond its range: the section store ends
    // the phase through the pseudo-click and its dialog.
    Tab_Reseaux[1]->capteur[6].valeur[11] = 11;
    Tic();
    {
        DialogueJoue jeu([](HWND d) {
            CheckDlgButton(d, IDC_SITE_QUITTER, BST_UNCHECKED);
            CheckDlgButton(d, IDC_SITE_QUITTER_SAUVER, BST_CHECKED);
            Clic_Dialogue(d, IDOK);
        });
        Clic(600, 360);
    }
    ASSERT_GE(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D4[1]);
    EXPECT_EQ(pParam->Choix_Fin_Phase3, 1);
    EXPECT_EQ(pParam->Fin_Phase3, 1);
    EXPECT_NE(Lit_Fichier(app_.fichier("RAIL.TXT")).find(D1[55]), std::string::npos);
}

TEST_F(FenetreRail, RepeindreNeCalculeRien) {
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    Clic(890, 100);
    ASSERT_EQ(pParam->Phase_Site, 2);
    // An identification whose points cannot be fitted: a repaint shows the
    // table and asks nothing (the fit runs only when the operator asks).
    pParam->Chainette_Identifiee = 1;
    pParam->Point_Valide[1] = 1;
    boites_.clear();
    for (int i = 0; i < 3; ++i) Peint();
    EXPECT_TRUE(boites_.empty());
    EXPECT_EQ(r->date_chainette[0], '\0');
}

TEST_F(FenetreRail, ColonnesPleines) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 10\nmot 40\nmot 80\nmot 20"));
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    ASSERT_NO_FATAL_FAILURE(Points_Chainette());
    Clic(800, 340);
    Clic(890, 150);
    ASSERT_EQ(pParam->Phase_Site, 3);
    r->topzero_valide = 1;
    r->cmpt_tc = DERNIER_TRONCON_RAIL - 1;
    boites_.clear();
    Tic();
    Clic(600, 360);
    EXPECT_EQ(r->cmpt_tc, DERNIER_TRONCON_RAIL);
    EXPECT_TRUE(boites_.empty());
    Tic();
    Clic(600, 360);
    EXPECT_EQ(r->cmpt_tc, DERNIER_TRONCON_RAIL);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, Texte_Programme(MSG_RAIL_TRONCONS_PLEINS));
}

TEST_F(FenetreRail, PseudoClicEtInterrupteur) {
    ASSERT_NE(Cree(), nullptr);
    // A real release with the right button and Ctrl held carries 10 in wParam:
    // it is no pseudo-click.
    SendMessageA(fenetre_, WM_LBUTTONUP, MK_RBUTTON | MK_CONTROL, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 0);
    SendMessageA(fenetre_, WM_PSEUDO_CLIC_SITE, REG_CLIC_SAUVEGARDE, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_NE(Fichier_Resultat, INVALID_HANDLE_VALUE);
    SendMessageA(fenetre_, WM_PSEUDO_CLIC_SITE, REG_CLIC_SAUVEGARDE, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 0);
    // A daily file that cannot be opened: told every time, no recording.
    std::snprintf(pParam->Chemin_NomFichier, sizeof pParam->Chemin_NomFichier, "%s",
                  app_.fichier("absent\\MESURES.TXT").c_str());
    for (int i = 1; i <= 2; ++i) {
        Clic(80, 217);
        EXPECT_EQ(pParam->Sauvegarde_Active, 0);
        ASSERT_EQ(boites_.size(), static_cast<std::size_t>(i));
        EXPECT_EQ(boites_.back().texte.rfind(D3[70], 0), 0u);
    }
}

TEST_F(FenetreRail, EcrituresDuResultatVerifiees) {
    ASSERT_NE(Cree(), nullptr);
    // Two writes, two blocks, each with its date line.
    SendMessageA(fenetre_, WM_COMMAND, NORVA_ECRIT_RESULTATS, 0);
    SendMessageA(fenetre_, WM_COMMAND, NORVA_ECRIT_RESULTATS_2, 0);
    const std::string f = Lit_Fichier(app_.fichier("RAIL.TXT"));
    EXPECT_EQ(f.find(std::string(D1[0]) + "\t14/12/2026"), 0u);
    EXPECT_NE(f.find(std::string(D1[0]) + "\t14/12/2026", 5), std::string::npos);
    EXPECT_TRUE(boites_.empty());
    // A path that cannot be opened: a box at every write.
    std::snprintf(pParam->Chemin_Fichier_Site, sizeof pParam->Chemin_Fichier_Site, "%s",
                  app_.fichier("absent\\RAIL.TXT").c_str());
    SendMessageA(fenetre_, WM_COMMAND, NORVA_ECRIT_RESULTATS, 0);
    SendMessageA(fenetre_, WM_COMMAND, NORVA_ECRIT_RESULTATS, 0);
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_EQ(boites_[1].texte.rfind(D3[70], 0), 0u);
}

TEST_F(FenetreRail, FenetreDebug) {
    HWND debug =
        CreateWindowExA(0, "DEBUGNORVAWndClass", "Fenetre DEBUGGAGE", WS_OVERLAPPED | WS_VISIBLE, 0,
                        0, 1000, 700, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(debug, nullptr);
    hWndDEBUGNORVA = debug;
    UpdateWindow(debug);  // no record: labels over empty boxes
    ASSERT_NE(Cree(), nullptr);
    norva::Rail()->cmpt_tc = 5;
    norva::Rail()->Coef[0] = 103.25;
    InvalidateRect(debug, nullptr, TRUE);
    UpdateWindow(debug);
    const std::string dossier = Dossier_Capture("TV_CAPTURE_NORVA");
    if (!dossier.empty()) Capture_Fenetre(debug, dossier + "\\norva_debug.bmp");
    DestroyWindow(debug);
    EXPECT_EQ(hWndDEBUGNORVA, nullptr);
}

// The window is made at once: the meter's start-up (2.5 s) runs on the line's
// thread, and a reading asked meanwhile follows it.
TEST_F(FenetreRail, LaCreationNAttendPasLeMetre) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 12.5"));
    const std::size_t deja = Journal().size();
    ASSERT_NE(Cree(), nullptr);
    EXPECT_TRUE(Echange_En_Cours(norva::Etat.liaison, GenreEchange::Demarrage));
    Clic(780, 260);  // "Mesure laser", during the start-up
    EXPECT_EQ(norva::Rail()->X, 12.5);
    EXPECT_TRUE(boites_.empty());
    const std::vector<LigneJournal> c = Commandes_Depuis(deja);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].detail, "b\r\n");
    EXPECT_EQ(c[1].detail, "N40N6N\r\n");
    EXPECT_EQ(c[2].detail, "e\r\n");
    EXPECT_EQ(c[3].detail, "g\r\n");
    EXPECT_GE(c[1].t - c[0].t, 0.480);
    EXPECT_GE(c[2].t - c[1].t, 0.980);
    EXPECT_GE(c[3].t - c[2].t, 0.480);  // the start-up's last wait
}

// The automatic series reads the laser at the phase tick; the meter is slow,
// then silent.  The controller's acquisition ticks go on at their period all
// along: as many of them run while a reading is pending as its duration
// allows, and no gap between two of them exceeds two periods.
TEST_F(FenetreRail, LaSerieAutomatiqueLaisseTournerLAcquisition) {
    Oublie_Fautes_Repetees();
    ASSERT_NO_FATAL_FAILURE(Charge_Script("retard 1400 mot 20\nretard 1400 mot 20.5\nsilence"));
    ASSERT_NE(Cree(), nullptr);
    hWndNORVA = fenetre_;
    ASSERT_TRUE(Attend_Laser());
    ReglageRailRecord* r = norva::Rail();
    Chainette_Valide(r);
    // The automatic check, which no action of the program enters.
    pParam->Phase_Site = 4;
    r->etat_etape = 4;
    r->topzero_valide = 1;
    r->cmpt_tc = 1;
    lectures.clear();
    ticks_acquisition.clear();
    procedure_rail = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(fenetre_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Espion_Rail)));
    constexpr ULONGLONG PERIODE = 300;
    const HWND acquisition = CreateWindowExA(0, "AcquisitionEssai", "", 0, 0, 0, 10, 10, nullptr,
                                             nullptr, hInstAppli, nullptr);
    ASSERT_NE(acquisition, nullptr);
    SetTimer(acquisition, 1, static_cast<UINT>(PERIODE), nullptr);
    const ULONGLONG limite = GetTickCount64() + 40000;
    auto repondues = [] {
        int n = 0;
        for (const Lecture& l : lectures) n += l.repondue != 0;
        return n;
    };
    // The program's message loop, one message at a time.
    while (repondues() < 3 && GetTickCount64() < limite) {
        MSG m;
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    DestroyWindow(acquisition);
    const double x = r->X;
    Ferme();  // a fourth reading under way: the close ends it
    hWndNORVA = nullptr;

    ASSERT_GE(repondues(), 3);
    const double duree_min[3] = {1400, 1400, 8500};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Lecture& l = lectures[i];
        const ULONGLONG duree = l.repondue - l.demandee;
        EXPECT_GE(duree, duree_min[i]);  // the meter really was slow
        int pendant = 0;
        for (ULONGLONG t : ticks_acquisition) pendant += t > l.demandee && t < l.repondue;
        std::printf("reading %d: %llu ms, %d acquisition ticks meanwhile\n", i,
                    static_cast<unsigned long long>(duree), pendant);
        EXPECT_GE(pendant, static_cast<int>(duree / PERIODE) - 1) << duree << " ms";
    }
    for (std::size_t i = 1; i < ticks_acquisition.size(); ++i)
        EXPECT_LE(ticks_acquisition[i] - ticks_acquisition[i - 1], 2 * PERIODE) << i;
    // The silent meter: the system error, told without waiting (nobody asked
    // for the series' readings), and the position at 0.
    EXPECT_EQ(x, 0.0);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D4[12]);
    EXPECT_FALSE(boites_[0].bloquante);
}

// A click while a reading is pending waits for its reply, as it waited behind
// a reading made inline; the phase tick runs meanwhile.
TEST_F(FenetreRail, UnClicPendantLaLectureAgitApresElle) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("retard 1000 mot 20"));
    ASSERT_NE(Cree(), nullptr);
    ReglageRailRecord* r = norva::Rail();
    Chainette_Valide(r);
    Clic(890, 150);  // PHASE3
    ASSERT_EQ(pParam->Phase_Site, 3);
    Tic();
    FenetreSiteTest::Clic(600, 360);  // validate: the reading starts
    ASSERT_TRUE(Lecture_En_Cours(norva::Etat.procedure));
    FenetreSiteTest::Clic(815, 120);  // the view toggle, meanwhile
    Tic();
    EXPECT_EQ(pParam->Vue_Capteurs, 1);
    EXPECT_EQ(r->cmpt_tc, 0);
    ASSERT_TRUE(Attend_Laser());
    EXPECT_EQ(r->cmpt_tc, 1);
    EXPECT_EQ(r->X, 20.0);
    EXPECT_EQ(pParam->Vue_Capteurs, 0);
}

// The reply of a reading the operator asked for carries his press on: its
// error is a box he answers, as when the window read inline.
TEST_F(FenetreRail, LErreurDUneLectureDemandeeAttendLOperateur) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("erreur 255"));
    ASSERT_NE(Cree(), nullptr);
    ASSERT_TRUE(Attend_Laser());
    boites_.clear();
    Clic(780, 260);  // "Mesure laser"
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D4[11]);
    EXPECT_TRUE(boites_[0].bloquante);
    // Asked by nobody (the controller's command), it waits for nobody.
    boites_.clear();
    SendMessageA(fenetre_, WM_COMMAND, NORVA_LECTURE_LASER, 0);
    ASSERT_TRUE(Attend_Laser());
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_FALSE(boites_[0].bloquante);
}

}  // namespace
