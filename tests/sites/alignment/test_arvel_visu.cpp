// The target-positioning window driven under Wine over the simulated meter on
// COM2: creation from the site file, a series of three points through the
// tabs, the validation button and "Fin" with its dialog, the result file read
// back; laser errors, the full point columns, refused site files, the
// pseudo-click, the result-file failures and the debug window without a
// record.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/erreur_systeme.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/trace.h"
#include "sites/alignment/arvel_visu.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/portcom.h"
#include "sites/alignment/reglage_base.h"
#include "tests/sites/alignment/fixture_site.h"
#include "tests/sites/alignment/metre_simule.h"
#include "tests/support/capture.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/lignes.h"

namespace {


const char* const SITE =
    "[PARAMETRES]\r\nHLS2_XC=0\r\nHLS2_YC=0\r\nHLS2_ZC=0\r\nWPS2_XC=0\r\nWPS2_YC=0\r\n"
    "WPS2_ZC=0\r\nWPS3_XC=2000\r\nWPS3_YC=0\r\nWPS3_ZC=0\r\nX_cible=0\r\nY_cible=1000\r\n"
    "Z_cible=0\r\nDisto_Ref=10\r\nrayon_terre=6378\r\nlongueur_cheminement=100\r\n"
    "fichier=CIBLE.TXT\r\n";

class FenetreCible : public FenetreSiteTest {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        Enregistre_Classes(
            {{"ARVELWndClass", ARVELWndProc}, {"DEBUGARVELWndClass", DEBUGARVELWndProc}});
    }

    void SetUp() override {
        Remet_Param();
        std::snprintf(pParam->Nom_Ini_ARVEL, sizeof pParam->Nom_Ini_ARVEL, "REGLAGE_BASE.INI");
        app_.ecrit("REGLAGE_BASE.INI", SITE);
        ASSERT_NO_FATAL_FAILURE(Installe_Site(app_));
        if (HasFatalFailure()) return;
        Capteur(1, "HLS2", 5);
        Capteur(1, "HLS1", 5);
        Capteur(1, "HLS3", 5);
        Capteur(30, "WPS2", 10);
        Capteur(30, "WPS3", 10);
        Capteur(50, "SE2 SE3", 1);
        Laser(1.2);  // 12 m
        boites_.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites_.push_back(b);
            return IDOK;
        });
    }
    void TearDown() override {
        Ferme();
        Retire_Hook_Boite_Message();
    }

    int Capteur(int type, const char* nom, double v1, double v2 = 0) {
        return Ajoute_Sonde(type, nom, v1, v2);
    }
    void Laser(double brut) { Tab_Racks[2]->Valeur_Brute[4] = brut; }

    HWND Cree() { return Cree_Fenetre("ARVELWndClass", "BASE"); }
    void Cycle() { SendMessageA(fenetre_, WM_COMMAND, 316, 0); }
    void Phase_Cible() { Clic(890, 100); }
    void Valide() {
        Tic();
        Cycle();
        Clic(600, 362);
    }
    void Fin(int reponse) {
        Tic();
        DialogueJoue jeu([reponse](HWND d) {
            CheckDlgButton(d, 1159, reponse == 0 ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(d, 1161, reponse == 1 ? BST_CHECKED : BST_UNCHECKED);
            Clic_Dialogue(d, IDOK);
        });
        Clic(740, 362);
    }
};

// The site file names its result file in the application directory or a
// sub-folder of it, read whole; a name that leaves it or is no file name is
// refused and told without waiting, the window made all the same.
TEST_F(FenetreCible, TheResultFileOfTheSiteStaysInTheApplicationDirectory) {
    const std::string long_nom = std::string(150, 'c') + ".TXT";  // beyond the site file's 127 characters
    const struct {
        std::string fichier;
        const char* refus;  // a piece of the warning, nullptr: kept
    } cas[] = {
        {"CIBLE.TXT", nullptr},
        {"cibles\\CIBLE.TXT", nullptr},
        {long_nom, nullptr},
        {"..\\..\\CIBLE.TXT", "sort du r\xe9pertoire"},
        {"C:\\CIBLE.TXT", "sort du r\xe9pertoire"},
        {"\\CIBLE.TXT", "sort du r\xe9pertoire"},
        {"AUX.TXT", "p\xe9riph\xe9rique"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        boites_.clear();
        std::string site = SITE;
        site.replace(site.find("fichier=CIBLE.TXT"), 17, "fichier=" + c.fichier);
        app_.ecrit("REGLAGE_BASE.INI", site);
        ASSERT_NE(Cree(), nullptr);
        if (c.refus) {
            EXPECT_STREQ(pParam->Nom_Fichier_Site, "");
            EXPECT_EQ(std::string(pParam->Chemin_Fichier_Site), app_.chemin() + "\\");
            ASSERT_EQ(boites_.size(), 1u);
            EXPECT_FALSE(boites_[0].bloquante);
            EXPECT_NE(boites_[0].texte.find(c.refus), std::string::npos) << boites_[0].texte;
            EXPECT_NE(boites_[0].texte.find("\"" + c.fichier + "\""), std::string::npos) << boites_[0].texte;
            EXPECT_NE(boites_[0].texte.find("REGLAGE_BASE.INI"), std::string::npos) << boites_[0].texte;
        } else {
            EXPECT_EQ(pParam->Nom_Fichier_Site, c.fichier);
            EXPECT_EQ(std::string(pParam->Chemin_Fichier_Site), app_.fichier(c.fichier));
            EXPECT_TRUE(boites_.empty());
        }
        Ferme();
    }
}

TEST_F(FenetreCible, CreationListesEtLiaison) {
    ASSERT_NE(Cree(), nullptr);
    ASSERT_NE(arvel::Base(), nullptr);
    EXPECT_EQ(arvel::Etat.listes.type1->nombre, 3);
    EXPECT_EQ(arvel::Etat.listes.type30->nombre, 2);
    EXPECT_EQ(arvel::Etat.listes.type50->nombre, 1);
    EXPECT_EQ(arvel::Etat.listes.type10->nombre, 0);
    EXPECT_EQ(arvel::Base()->WPS3_XC, 2000.0);
    EXPECT_EQ(arvel::Base()->Disto_Ref, 10.0);
    EXPECT_STREQ(pParam->Nom_Fichier_Site, "CIBLE.TXT");
    EXPECT_EQ(std::string(pParam->Chemin_Fichier_Site), app_.fichier("CIBLE.TXT"));
    EXPECT_EQ(pParam->Phase_Site, 1);
    EXPECT_TRUE(boites_.empty());
    Ferme();
    // Destruction clears every pointer the debug window and the dialogs read.
    EXPECT_EQ(arvel::Base(), nullptr);
    EXPECT_EQ(arvel::Etat.listes.type1, nullptr);
    EXPECT_EQ(arvel::Etat.listes.type52, nullptr);
    HWND debug = CreateWindowExA(0, "DEBUGARVELWndClass", "Fenetre DEBUGGAGE", WS_VISIBLE, 0, 0,
                                 250, 680, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(debug, nullptr);
    hWndDEBUGARVEL = debug;
    SendMessageA(debug, WM_TIMER, 1000, 0);
    DestroyWindow(debug);
    EXPECT_EQ(hWndDEBUGARVEL, nullptr);
}

TEST_F(FenetreCible, UneSerieDeTroisPointsEtSonFichier) {
    ASSERT_NE(Cree(), nullptr);
    Phase_Cible();
    EXPECT_EQ(pParam->Phase_Site, 3);
    EXPECT_EQ(arvel::Base()->etape, 3);
    Valide();  // point 0, the reference
    EXPECT_EQ(arvel::Base()->nb_points, 1);
    EXPECT_DOUBLE_EQ(arvel::Base()->Mesure_Laser, 12.0);
    Laser(2.0);              // 20 m
    Sonde(1).valeur[1] = 6;  // HLS2 one millimetre higher
    Valide();
    Laser(3.0);               // 30 m
    Sonde(4).valeur[1] = 12;  // WPS2 2 mm further
    Valide();
    EXPECT_EQ(arvel::Base()->nb_points, 3);
    Clic(600, 362);  // within the same tick: nothing
    EXPECT_EQ(arvel::Base()->nb_points, 3);
    EXPECT_TRUE(boites_.empty());
    Fin(1);
    EXPECT_EQ(pParam->Choix_Fin_Phase3, 1);
    EXPECT_EQ(pParam->Fin_Phase3, 1);
    const auto l = Lignes(app_.lit("CIBLE.TXT"));
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[0], "Date \t14/12/2026\tHeure \t12:00:00\t");
    EXPECT_EQ(l[1], std::string(D4[20]) + "\t");
    EXPECT_EQ(l[2], "Nb.P  :  \t3\t");
    EXPECT_NE(l[3].find("Z_HLS2(mm)\tZ_HLS1(mm)\tZ_HLS3(mm)"), std::string::npos);
    EXPECT_EQ(l[4].substr(0, 23), "0 \t12.0000 \t0.0000 \t0.0");
    // Point 1: the laser 8 m further, the first level 1 mm higher, less the
    // earth curvature at 10 m from the reference (0.00784 mm) and plus that at
    // 2 m (0.00031 mm) which point 0 had.
    EXPECT_EQ(l[5].substr(0, 12), "1 \t20.0000 \t");
    float dy = 0, dz = 0;
    ASSERT_EQ(std::sscanf(l[5].c_str() + 12, "%f \t%f", &dy, &dz), 2);
    EXPECT_NEAR(dy, 0.0, 1e-4);
    EXPECT_NEAR(dz, 1.0 - 0.00784 + 0.00031, 5e-5);
    ASSERT_EQ(std::sscanf(l[6].c_str() + 12, "%f", &dy), 1);
    // The wire line moved by half of 2 mm, and the wire turned by 1 mrad.
    EXPECT_NEAR(dy, -1.0 + 0.0005, 5e-5);
    EXPECT_EQ(l[7], "");
    EXPECT_EQ(l[8], std::string(D4[24]) + "\t");
    EXPECT_EQ(l[10], "0.0000 \t1000.0000 \t0.0000 \t");
    // The ended series: validation and "Fin" do nothing more.
    Valide();
    EXPECT_EQ(arvel::Base()->nb_points, 3);
    const std::string dossier = Dossier_Capture("TV_CAPTURE_ARVEL");
    if (!dossier.empty()) {
        UpdateWindow(fenetre_);
        Capture_Fenetre(fenetre_, dossier + "\\arvel_cible.bmp");
        Clic(880, 50);
        UpdateWindow(fenetre_);
        Tic();
        Cycle();
        Capture_Fenetre(fenetre_, dossier + "\\arvel_phase1.bmp");
        HWND debug = CreateWindowExA(0, "DEBUGARVELWndClass", "Fenetre ARVEL DEBUGGAGE", 0x14880008,
                                     0, 0, 250, 680, nullptr, nullptr, hInstAppli, nullptr);
        UpdateWindow(debug);
        Capture_Fenetre(debug, dossier + "\\arvel_debug.bmp");
        DestroyWindow(debug);
    }
}

TEST_F(FenetreCible, QuitterSansSauverNEcritRien) {
    ASSERT_NE(Cree(), nullptr);
    Phase_Cible();
    Valide();
    Valide();
    Fin(0);
    EXPECT_EQ(pParam->Choix_Fin_Phase3, 0);
    EXPECT_FALSE(app_.existe("CIBLE.TXT"));
}

TEST_F(FenetreCible, ErreursDuLaser) {
    ASSERT_NE(Cree(), nullptr);
    Phase_Cible();
    Valide();
    ASSERT_EQ(arvel::Base()->nb_points, 1);
    const struct {
        double brut;
        const char* texte;
    } cas[] = {{115, D4[12]}, {121.2, D4[10]}, {125.5, D4[11]}};
    for (const auto& c : cas) {
        boites_.clear();
        Laser(c.brut);
        Valide();
        ASSERT_EQ(boites_.size(), 1u) << c.brut;
        EXPECT_EQ(boites_[0].texte, c.texte);
        EXPECT_EQ(boites_[0].titre, D4[13]);
        EXPECT_EQ(arvel::Base()->Mesure_Laser, 0.0);
        EXPECT_EQ(arvel::Base()->nb_points, 1) << c.brut;  // the point is taken again
    }
    boites_.clear();
    Laser(50);  // 500 m: no distance, refused without a box
    Valide();
    EXPECT_TRUE(boites_.empty());
    EXPECT_EQ(arvel::Base()->nb_points, 1);
    Laser(2.5);
    Valide();
    EXPECT_EQ(arvel::Base()->nb_points, 2);
}

TEST_F(FenetreCible, LesColonnesPleinesArretentLeCompteur) {
    ASSERT_NE(Cree(), nullptr);
    Phase_Cible();
    Valide();
    arvel::Base()->nb_points = DERNIER_POINT_CIBLE;
    for (int i = 0; i < 2; ++i) {
        boites_.clear();
        Valide();
        EXPECT_EQ(arvel::Base()->nb_points, DERNIER_POINT_CIBLE);
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_EQ(boites_[0].texte, Texte_Programme(MSG_CIBLE_POINTS_PLEINS));
    }
}

// A site file with which every point would be NaN or infinite is refused at
// the window's creation, each cause told in a warning that waits for nobody
// (and kept in erreur.log); the program goes on without the window.
TEST_F(FenetreCible, FichiersDuSiteRefuses) {
    const auto Site = [](const char* cle, const char* valeur) {
        std::string site = SITE;
        const std::size_t p = site.find(std::string(cle) + "=");
        const std::size_t fin = site.find("\r\n", p);
        site.erase(p, fin + 2 - p);
        if (valeur) site += std::string(cle) + "=" + valeur + "\r\n";
        return site;
    };
    const struct {
        const char* nom;
        std::string texte;
        std::vector<MessageProgramme> avis;
    } cas[] = {
        {"WPS au même X", Site("WPS3_XC", "0"), {MSG_CIBLE_WPS_MEME_X}},
        {"sans rayon_terre", Site("rayon_terre", nullptr), {MSG_CIBLE_RAYON_TERRE}},
        {"rayon_terre nul", Site("rayon_terre", "0"), {MSG_CIBLE_RAYON_TERRE}},
        {"rayon_terre négatif", Site("rayon_terre", "-6378"), {MSG_CIBLE_RAYON_TERRE}},
        // Refused by the reading (named), then the radius it leaves refuses
        // the site.
        {"rayon_terre infini", Site("rayon_terre", "1e999"), {MSG_VALEURS_REFUSEES, MSG_CIBLE_RAYON_TERRE}},
        {"les deux",
         "[PARAMETRES]\r\nWPS2_XC=1500\r\nWPS3_XC=1500\r\n",
         {MSG_CIBLE_WPS_MEME_X, MSG_CIBLE_RAYON_TERRE}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        app_.ecrit("REGLAGE_BASE.INI", c.texte);
        DeleteFileA(app_.fichier("erreur.log").c_str());
        boites_.clear();
        EXPECT_EQ(Cree(), nullptr);
        ASSERT_EQ(boites_.size(), c.avis.size());
        for (std::size_t i = 0; i < c.avis.size(); ++i) {
            const std::string attendu =
                c.avis[i] == MSG_VALEURS_REFUSEES
                    ? Texte_Faute(Faute_Cles(MSG_VALEURS_REFUSEES, app_.fichier("REGLAGE_BASE.INI"), {"rayon_terre"}))
                    : std::string(Texte_Programme(c.avis[i]));
            EXPECT_EQ(boites_[i].texte, attendu);
            EXPECT_FALSE(boites_[i].bloquante);
            EXPECT_NE(app_.lit("erreur.log").find(attendu), std::string::npos);
        }
        EXPECT_EQ(arvel::Base(), nullptr);
        EXPECT_EQ(arvel::Etat.listes.type1, nullptr);
    }
    boites_.clear();
    DeleteFileA(app_.fichier("REGLAGE_BASE.INI").c_str());
    EXPECT_EQ(Cree(), nullptr);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].titre, "Erreur");
}

// The meter's channel reads 0 when nothing comes from the meter, and a rack
// whose read failed or that is deactivated keeps its last values: none of
// them is a distance of now, neither for the reference point nor for a later
// one.  The point is not taken; no box (the laser cell shows the 0).
TEST_F(FenetreCible, RienNEstPrisDUneVoieQuiNeLitPas) {
    ASSERT_NE(Cree(), nullptr);
    Phase_Cible();
    const struct {
        const char* nom;
        double brut;
        int erreur;
        int etat;
    } cas[] = {
        {"voie à 0", 0.0, 0, ETAT_RACK_ACTIF},
        {"lecture du rack en erreur", 2.0, 1003, ETAT_RACK_ACTIF},
        {"rack désactivé", 2.0, 0, ETAT_RACK_DESACTIVE},
    };
    for (int point = 0; point < 2; ++point) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + ", point " + std::to_string(point));
            Laser(c.brut);
            Tab_Racks[2]->Erreur = c.erreur;
            Tab_Racks[2]->Etat_Rack = c.etat;
            Valide();
            EXPECT_EQ(arvel::Base()->nb_points, point);
            EXPECT_EQ(arvel::Base()->Mesure_Laser, 0.0);
            EXPECT_TRUE(boites_.empty());
        }
        Tab_Racks[2]->Erreur = 0;
        Tab_Racks[2]->Etat_Rack = ETAT_RACK_ACTIF;
        Laser(1.2 + point);
        Valide();
        EXPECT_EQ(arvel::Base()->nb_points, point + 1);
        EXPECT_DOUBLE_EQ(arvel::Base()->Mesure_Laser, 12.0 + 10 * point);
    }
}

// Values of the site file that are not numbers are refused and named in one
// warning, in the operator's language; the window is made all the same.
TEST_F(FenetreCible, ValeursIllisiblesDansLaLangueDeLOperateur) {
    std::string site = SITE;
    site.replace(site.find("Disto_Ref=10"), 12, "Disto_Ref=10 m");
    site.replace(site.find("longueur_cheminement=100"), 24, "longueur_cheminement=inf");
    app_.ecrit("REGLAGE_BASE.INI", site);
    const std::string chemin = app_.fichier("REGLAGE_BASE.INI");
    const struct {
        WORD langue;
        std::string ligne;
    } cas[] = {
        {LANGUE_FRANCAIS, chemin + " : valeurs refus\xe9"
                                   "es (pas un nombre, non finies ou hors limites ; le s\xe9parateur d\xe9"
                                   "cimal est le point), la valeur par d\xe9"
                                   "faut est gard\xe9"
                                   "e : Disto_Ref longueur_cheminement"},
        {LANGUE_ANGLAIS, chemin + ": values refused (not a number, not finite or out of range; the "
                                  "decimal separator is the point), the default is kept: Disto_Ref "
                                  "longueur_cheminement"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        Langue_Courante = c.langue;
        DeleteFileA(app_.fichier("erreur.log").c_str());
        boites_.clear();
        ASSERT_NE(Cree(), nullptr);
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_EQ(boites_[0].texte, c.ligne);
        EXPECT_FALSE(boites_[0].bloquante);
        EXPECT_EQ(arvel::Base()->Disto_Ref, 0.0);
        EXPECT_EQ(arvel::Base()->longueur_cheminement, 0.0);
        EXPECT_NE(app_.lit("erreur.log").find(c.ligne), std::string::npos)
            << app_.lit("erreur.log");
        Ferme();
    }
    Langue_Courante = LANGUE_FRANCAIS;
}

TEST_F(FenetreCible, PseudoClicEtChaqueEchecDuFichierDit) {
    ASSERT_NE(Cree(), nullptr);
    // A real button-up with Shift and the right button held is no pseudo-click.
    SendMessageA(fenetre_, WM_LBUTTONUP, 10, MAKELPARAM(5, 5));
    EXPECT_EQ(pParam->Sauvegarde_Active, 0);
    SendMessageA(fenetre_, WM_PSEUDO_CLIC_SITE, REG_CLIC_SAUVEGARDE, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    SendMessageA(fenetre_, WM_PSEUDO_CLIC_SITE, REG_CLIC_SAUVEGARDE, 0);
    EXPECT_EQ(pParam->SauvegardeEnCours, 0);
    std::snprintf(pParam->Chemin_Fichier_Site, sizeof pParam->Chemin_Fichier_Site, "%s",
                  app_.fichier("absent\\CIBLE.TXT").c_str());
    // Each save is the operator's own: each failure answers it, or he would
    // take a series that is not on disk for saved.
    // The box names the file by its full path and says what the system said.
    for (int i = 0; i < 3; ++i) SendMessageA(fenetre_, WM_COMMAND, 320, 0);
    ASSERT_EQ(boites_.size(), 3u);
    for (const BoiteMessageVue& b : boites_)
        EXPECT_EQ(b.texte, std::string(D3[70]) + "\n" + app_.fichier("absent\\CIBLE.TXT") + "\n" +
                               Texte_Erreur_Systeme(ERROR_PATH_NOT_FOUND));

    // A block torn by a stop of the program is cut at the next save; a block
    // that a full disk cuts short is taken back whole.
    std::snprintf(pParam->Chemin_Fichier_Site, sizeof pParam->Chemin_Fichier_Site, "%s",
                  app_.fichier("CIBLE.TXT").c_str());
    app_.ecrit("CIBLE.TXT", "Date \t01/01/2024\t\nDate \tFRAGM");
    boites_.clear();
    SendMessageA(fenetre_, WM_COMMAND, 320, 0);
    const std::string bloc = app_.lit("CIBLE.TXT");
    EXPECT_EQ(bloc.rfind("Date \t01/01/2024\t\nDate \t", 0), 0u) << bloc;
    EXPECT_EQ(bloc.find("FRAGM"), std::string::npos) << bloc;
    EXPECT_TRUE(boites_.empty());
    Simule_Disque_Plein(30);
    SendMessageA(fenetre_, WM_COMMAND, 320, 0);
    Simule_Disque_Plein(-1);
    EXPECT_EQ(app_.lit("CIBLE.TXT"), bloc);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, std::string(Texte_Programme(MSG_FICHIER_SITE_ECRITURE)) + "\n" +
                                    app_.fichier("CIBLE.TXT") + "\n" + Texte_Erreur_Systeme(ERROR_DISK_FULL));
    // A write refused for another cause (the file made read-only) is told as
    // the system said it, not as a full disk.
    Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
    SendMessageA(fenetre_, WM_COMMAND, 320, 0);
    Simule_Refus_Ecriture(0);
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_EQ(boites_[1].texte, std::string(Texte_Programme(MSG_FICHIER_SITE_ECRITURE)) + "\n" +
                                    app_.fichier("CIBLE.TXT") + "\n" + Texte_Erreur_Systeme(ERROR_ACCESS_DENIED));
    EXPECT_NE(Texte_Erreur_Systeme(ERROR_ACCESS_DENIED), Texte_Erreur_Systeme(ERROR_DISK_FULL));
    EXPECT_EQ(app_.lit("CIBLE.TXT"), bloc);
}

// A block that fails while the box of an earlier failure waits for the
// operator is not dropped unsaid: it is told without a box, with a line in
// erreur.log.
TEST_F(FenetreCible, ABlockFailingBehindAnOpenBoxIsLogged) {
    ASSERT_NE(Cree(), nullptr);
    std::snprintf(pParam->Chemin_Fichier_Site, sizeof pParam->Chemin_Fichier_Site, "%s",
                  app_.fichier("absent\\CIBLE.TXT").c_str());
    DeleteFileA(app_.fichier("erreur.log").c_str());
    Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
        boites_.push_back(b);
        // The operator has not answered yet: another save comes meanwhile.
        if (boites_.size() == 1) SendMessageA(fenetre_, WM_COMMAND, 320, 0);
        return IDOK;
    });
    {
        ActionOperateur operateur;  // "Quitter et Sauvegarder"
        SendMessageA(fenetre_, WM_COMMAND, 320, 0);
    }
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_TRUE(boites_[0].bloquante);
    EXPECT_FALSE(boites_[1].bloquante);
    EXPECT_NE(boites_[1].texte.find(app_.fichier("absent\\CIBLE.TXT")), std::string::npos) << boites_[1].texte;
    const std::string journal = app_.lit("erreur.log");
    EXPECT_NE(journal.find(app_.fichier("absent\\CIBLE.TXT")), std::string::npos) << journal;
}

// The window is made at once: the meter's start-up (2.5 s) runs on the line's
// thread, and its end is told to the window, which takes it.
TEST_F(FenetreCible, LaCreationNAttendPasLeMetre) {
    const std::size_t deja = Journal().size();
    ASSERT_NE(Cree(), nullptr);
    EXPECT_TRUE(Echange_En_Cours(arvel::Etat.liaison, GenreEchange::Demarrage));
    const ULONGLONG limite = GetTickCount64() + 10000;
    while (Echange_En_Cours(arvel::Etat.liaison, GenreEchange::Demarrage) &&
           GetTickCount64() < limite) {
        MSG m;
        if (PeekMessageA(&m, fenetre_, WM_REPONSE_DISTO, WM_REPONSE_DISTO, PM_REMOVE))
            DispatchMessageA(&m);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_POSTMESSAGE);
    }
    EXPECT_FALSE(Echange_En_Cours(arvel::Etat.liaison, GenreEchange::Demarrage));
    const std::vector<LigneJournal> c = Commandes_Depuis(deja);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].detail, "b\r\n");
    EXPECT_EQ(c[1].detail, "N40N6N\r\n");
    EXPECT_EQ(c[2].detail, "e\r\n");
    EXPECT_TRUE(boites_.empty());
}

}  // namespace
