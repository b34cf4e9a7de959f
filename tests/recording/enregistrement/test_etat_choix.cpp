#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "recording/choix_fichier.h"
#include "app/acquisition.h"
#include "core/abonnements_fenetres.h"
#include "core/commandes_tty.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/porte.h"
#include "core/trace.h"
#include "recording/base_donnees.h"
#include "recording/fichier_log.h"
#include "recording/fichiers_programme.h"
#include "views/groupe/statistiques.h"
#include "outils_programme.h"

namespace {

class FichierEtat : public ::testing::Test, public ProgrammeEnregistrement {};

TEST_F(FichierEtat, RoundTripThroughTheProfileFunctions) {
    pParam->SauveParametres = 1;
    pParam->SauvegardeEnCours = 1;
    pParam->Periode_Acq = 4.32;
    pParam->Periode_Rack = 540;
    pParam->Nb_Racks_Actifs = 2;
    pParam->Periode_Sauvegarde_Continu = 125.0;
    pParam->RedemarrageAuto = 3;  // no shortcut handled
    Tab_Reseaux[1]->capteur[1].ref_topzero_1[1] = 1.25;
    ASSERT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                Repertoire_Application),
              1);
    EXPECT_TRUE(dossier_.existe("korvin.log"));
    EXPECT_FALSE(dossier_.existe("korvin.log.tmp"));

    pParam->Periode_Acq = 1.0;
    pParam->Periode_Sauvegarde_Continu = 1.0;
    pParam->SauvegardeEnCours = 0;
    Tab_Reseaux[1]->capteur[1].ref_topzero_1[1] = 0.0;
    Tab_Racks[1]->Etat_Output = 0;
    pParam->Jour = 0;
    EXPECT_EQ(Lecture_Fichier_Log(pParam, nullptr, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                  Repertoire_Application),
              1);
    EXPECT_EQ(pParam->Periode_Acq, 4.32);  // two active racks of 540 ms
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 125.0);
    EXPECT_EQ(pParam->SauvegardeEnCours, 1);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[1].ref_topzero_1[1], 1.25);
    EXPECT_EQ(Tab_Racks[1]->Etat_Output, 0xAAAA);
    // Re-dated to today in the folder of the last run.
    SYSTEMTIME t;
    GetLocalTime(&t);
    char nom[64];
    std::snprintf(nom, sizeof nom, "ESSAI_%02d_%02d_%d.TXT", t.wDay, t.wMonth, t.wYear);
    EXPECT_STREQ(pParam->NomFichier, nom);
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier), dossier_.chemin() + "\\" + nom);
}

TEST_F(FichierEtat, AFailedWriteKeepsThePreviousStateFile) {
    pParam->SauveParametres = 1;
    ASSERT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                Repertoire_Application), 1);
    const std::string avant = dossier_.lit("korvin.log");
    // The temporary file cannot be created: the old state stays.
    CreateDirectoryA(dossier_.fichier("korvin.log.tmp").c_str(), nullptr);
    pParam->Periode_Sauvegarde_Continu = 999.0;
    EXPECT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                Repertoire_Application), 0);
    EXPECT_EQ(dossier_.lit("korvin.log"), avant);
    RemoveDirectoryA(dossier_.fichier("korvin.log.tmp").c_str());
    // A disk that fills up during the write, nothing or part of it written:
    // the old state stays whole and no temporary file is left.
    for (long long place : {0LL, 200LL}) {
        Simule_Disque_Plein(place);
        EXPECT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                    Repertoire_Application), 0);
        Simule_Disque_Plein(-1);
        EXPECT_EQ(dossier_.lit("korvin.log"), avant);
        EXPECT_FALSE(dossier_.existe("korvin.log.tmp"));
    }
}

TEST_F(FichierEtat, MissingStateFileGivesTodaysDefaultNames) {
    ProgrammeEnregistrement::Copie(pParam->Client, "CLIENT");
    ProgrammeEnregistrement::Copie(pParam->repertoire_sauvegarde_defaut, "C:\\Mesures\\");
    EXPECT_EQ(Lecture_Fichier_Log(pParam, nullptr, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                  Repertoire_Application), 0);
    EXPECT_STREQ(pParam->NomFichier_Seul, "CLIENT.TXT");
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier).rfind("C:\\Mesures\\CLIENT_", 0), 0u);
}

std::string Sauve() {
    EXPECT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application), 1);
    return Lit_Texte(std::string(Repertoire_Application) + "\\korvin.log");
}

int Restaure() {
    return Lecture_Fichier_Log(pParam, nullptr, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application);
}

// The restore sets the racks in service from the state file; the controller,
// which hears of it, plans its cycle again, before the views hear that the
// sensors in service changed.  The restore sends no window a message itself.
std::vector<std::string> Entendu;
LRESULT CALLBACK Ecoute(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) Entendu.push_back((h == hWndTTY ? "T" : "G") + std::to_string(LOWORD(w)));
    return DefWindowProcA(h, m, w, l);
}

TEST_F(FichierEtat, TheRestoreAsksTheControllerToPlanItsCycleAgain) {
    pParam->SauveParametres = 1;
    Sauve();
    HWND controleur = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    HWND vue = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(controleur && vue);
    for (HWND h : {controleur, vue})
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Ecoute));
    hWndTTY = controleur;
    hWndGroupeVisu = vue;
    Abonne_Comme("TTYWndClass", controleur, ABONNEMENTS_CONTROLEUR);
    const Abonnement capteurs[] = {{Annonce::Capteurs_Changes, 1}};
    Abonne_Comme("GroupeVisuWndClass", vue, capteurs);
    Entendu.clear();
    EXPECT_EQ(Restaure(), 1);
    EXPECT_EQ(Entendu, (std::vector<std::string>{"T" + std::to_string(TTY_REPLANIFIE_ACQUISITION), "G1"}));
    for (HWND h : {controleur, vue}) {
        Desabonne(h);
        DestroyWindow(h);
    }
    hWndTTY = nullptr;
    hWndGroupeVisu = nullptr;
}

// A change of references, a restart (records cleared, the state file read,
// the restore's copy into the store, the view's statistics), then the check:
// every network, and X and Y of the 2-D WPS where they were.
TEST_F(FichierEtat, ZeroReferencesOfEveryNetworkSurviveARestart) {
    ASSERT_TRUE(Alloue_TopZero());
    pParam->SauveParametres = 1;
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    Tab_Reseaux[1]->capteur[1].ref_topzero_1[1] = 3.25;
    Tab_Reseaux[1]->capteur[1].ref_topzero_2[1] = 21.5;
    Tab_Reseaux[2]->capteur[1].ref_topzero_1[1] = 7.5;    // WPS X
    Tab_Reseaux[2]->capteur[1].ref_topzero_2[1] = -3.25;  // WPS Y
    Tab_Reseaux[2]->capteur[3].ref_topzero_1[1] = 0.125;  // KYL
    const std::string avant = Sauve();
    for (const char* entree : {"TZ_1=(1;1;HLS01;1;3.25;21.5;)", "TZ_4=(2;1;WPS01;30;7.5;-3.25;)",
                               "TZ_6=(2;3;KYL01;50;0.125;0;)"}) {
        ASSERT_NE(avant.find(entree), std::string::npos) << entree;
    }

    for (int n = 1; n <= 2; ++n) {
        for (int s = 1; s <= Tab_Reseaux[n]->nb_capteurs; ++s) {
            Tab_Reseaux[n]->capteur[s].ref_topzero_1[1] = 0.0;
            Tab_Reseaux[n]->capteur[s].ref_topzero_2[1] = 0.0;
        }
    }
    std::memset(Table_TopZero, 0, sizeof *Table_TopZero);
    Reseau_Courant = 1;  // the network on screen
    ASSERT_EQ(Restaure(), 1);
    Copie_Historique();
    Calcule_Statistiques(2, 1);
    Calcule_Statistiques(2, 1);

    EXPECT_EQ(Tab_Reseaux[1]->capteur[1].ref_topzero_1[1], 3.25);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[1].ref_topzero_2[1], 21.5);
    EXPECT_EQ(Tab_Reseaux[2]->capteur[1].ref_topzero_1[1], 7.5);
    EXPECT_EQ(Tab_Reseaux[2]->capteur[1].ref_topzero_2[1], -3.25);
    EXPECT_EQ(Tab_Reseaux[2]->capteur[3].ref_topzero_1[1], 0.125);
    // Saved again as they came (the statistics took the labels of the
    // fixture's channels, which have none).
    const std::string apres = Sauve();
    for (const char* entree : {"=(1;1;", ";1;3.25;21.5;)", "=(2;1;", ";30;7.5;-3.25;)", ";50;0.125;0;)"}) {
        EXPECT_NE(apres.find(entree), std::string::npos) << entree;
    }
    EXPECT_TRUE(boites_.empty());
}

TEST_F(FichierEtat, ARelabelledSensorLosesOnlyItsOwnReferenceAndIsNamed) {
    pParam->SauveParametres = 1;
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    Tab_Reseaux[1]->capteur[1].ref_topzero_1[1] = 4.0;
    Tab_Reseaux[2]->capteur[1].ref_topzero_1[1] = 5.0;
    Sauve();
    std::strcpy(Tab_Reseaux[1]->capteur[3].libelle, "DT99");
    Tab_Reseaux[1]->capteur[1].ref_topzero_1[1] = 0.0;
    Tab_Reseaux[2]->capteur[1].ref_topzero_1[1] = 0.0;
    ASSERT_EQ(Restaure(), 1);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[1].ref_topzero_1[1], 4.0);
    EXPECT_EQ(Tab_Reseaux[2]->capteur[1].ref_topzero_1[1], 5.0);
    // Its zero reference told as the established warning says it, and its
    // channel entry, which names it no more, in the one restore warning.
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_NE(boites_[0].texte.find("DT01"), std::string::npos) << boites_[0].texte;
    EXPECT_NE(boites_[1].texte.find("CA_3"), std::string::npos) << boites_[1].texte;
    EXPECT_NE(boites_[1].texte.find("DT99"), std::string::npos) << boites_[1].texte;
}

TEST_F(FichierEtat, DamagedStateFileIsToldAndKeepsSavingOn) {
    pParam->SauveParametres = 1;
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    const std::string texte = Sauve();
    // Cut in the middle of [PARAMETRES], before SauveParametres.
    dossier_.ecrit("korvin.log", texte.substr(0, texte.find("SauvegardeEnCours")));
    pParam->SauveParametres = 1;  // as PARAM.INI gives it
    pParam->RedemarrageAuto = 1;
    ASSERT_EQ(Restaure(), 1);
    EXPECT_EQ(pParam->SauveParametres, 1);
    EXPECT_EQ(pParam->RedemarrageAuto, 1);
    EXPECT_STREQ(pParam->NomFichier_Seul, "ESSAI.TXT");
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find(std::string(Repertoire_Application) + "\\korvin.log"), std::string::npos)
        << boites_[0].texte;
    EXPECT_EQ(boites_[0].texte.rfind(Texte_Programme(MSG_ETAT_ENDOMMAGE), 0), 0u);
}

// A state file cut among its zero references (a copy stopped, a full disk)
// gives back those whose lines are whole; the others keep their values and
// are named, without the claim that they come from PARAM.INI; the next save
// writes what was restored, not zeros.  Cut in the settings, the rack words
// are named and none of them goes to a rack.
TEST_F(FichierEtat, AStateFileCutAmongTheZeroReferencesKeepsTheWholeOnes) {
    pParam->SauveParametres = 1;
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= Tab_Reseaux[n]->nb_capteurs; ++s) {
            Tab_Reseaux[n]->capteur[s].ref_topzero_1[1] = n + s / 4.0;
            Tab_Reseaux[n]->capteur[s].ref_topzero_2[1] = -n - s / 8.0;
        }
    const std::string texte = Sauve();
    const std::size_t tz3 = texte.find("TZ_3=");
    ASSERT_NE(tz3, std::string::npos);
    dossier_.ecrit("korvin.log", texte.substr(0, tz3 + 9));  // "TZ_3=(1;3" and no more
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= Tab_Reseaux[n]->nb_capteurs; ++s) {
            Tab_Reseaux[n]->capteur[s].ref_topzero_1[1] = 0.0;  // as at start-up
            Tab_Reseaux[n]->capteur[s].ref_topzero_2[1] = 0.0;
        }
    ASSERT_EQ(Restaure(), 1);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[1].ref_topzero_1[1], 1.25);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[1].ref_topzero_2[1], -1.125);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[2].ref_topzero_1[1], 1.5);
    EXPECT_EQ(Tab_Reseaux[1]->capteur[3].ref_topzero_1[1], 0.0);
    EXPECT_EQ(Tab_Reseaux[2]->capteur[1].ref_topzero_1[1], 0.0);
    ASSERT_EQ(boites_.size(), 1u);
    const std::string& avis = boites_[0].texte;
    EXPECT_FALSE(boites_[0].bloquante);
    EXPECT_EQ(avis.rfind(Texte_Programme(MSG_ETAT_ENDOMMAGE), 0), 0u) << avis;
    const std::size_t zeros = avis.find(Texte_Programme(MSG_ETAT_ZEROS_GARDES));
    ASSERT_NE(zeros, std::string::npos) << avis;
    const std::string ligne = avis.substr(zeros, avis.find('\n', zeros) - zeros);
    EXPECT_NE(ligne.find("DT01, WPS01, KYL01"), std::string::npos) << ligne;
    EXPECT_EQ(ligne.find("HLS01"), std::string::npos) << ligne;
    EXPECT_EQ(ligne.find("PARAM.INI"), std::string::npos) << ligne;
    // The next save writes the two restored, the others as they are now.
    const std::string apres = Sauve();
    EXPECT_NE(apres.find("TZ_1=(1;1;HLS01;1;1.25;-1.125;)"), std::string::npos) << apres;
    EXPECT_NE(apres.find("TZ_2=(1;2;HLS02;3;1.5;-1.25;)"), std::string::npos) << apres;

    // Cut in the settings: the rack words keep what the racks hold, named.
    boites_.clear();
    Tab_Racks[1]->Etat_Output = 0x1234;
    dossier_.ecrit("korvin.log", texte.substr(0, texte.find("SauvegardeEnCours")));
    ASSERT_EQ(Restaure(), 1);
    EXPECT_EQ(Tab_Racks[1]->Etat_Output, 0x1234);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find(Texte_Programme(MSG_ETAT_VALEURS_GARDEES)), std::string::npos);
    EXPECT_NE(boites_[0].texte.find("Etat_Output_1"), std::string::npos) << boites_[0].texte;
    EXPECT_NE(boites_[0].texte.find(Texte_Programme(MSG_ETAT_REGLAGES_GARDES)), std::string::npos);
}

// A period of the state file that the save dialog would refuse keeps the
// installation's value (PARAM.INI's), named, and the state file is written
// again with it.
TEST_F(FichierEtat, OutOfRangePeriodFromTheStateFileKeepsTheInstallationsAndIsNamed) {
    pParam->SauveParametres = 1;
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    pParam->Periode_Sauvegarde_Continu = 0.0;  // written as "0"
    Sauve();
    pParam->Periode_Sauvegarde_Continu = 10.0;  // as PARAM.INI gives it
    ASSERT_EQ(Restaure(), 1);
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 10.0);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find("Periode_Sauvegarde_Continu"), std::string::npos);
    EXPECT_NE(dossier_.lit("korvin.log").find("Periode_Sauvegarde_Continu=10\r\n"), std::string::npos);
}

// A SauveParametres the settings refuse (its leading digit once read as a
// yes) keeps PARAM.INI's: the file's settings are not taken, the value is
// named, and the state file is written again with the one in use.
TEST_F(FichierEtat, ARefusedSauveParametresKeepsTheInstallationsAndIsNamed) {
    pParam->SauveParametres = 1;
    pParam->Periode_Sauvegarde_Continu = 30.0;
    std::string texte = Sauve();
    const std::size_t i = texte.find("SauveParametres=1\r\n");
    ASSERT_NE(i, std::string::npos);
    texte.replace(i, 17, "SauveParametres=1x");
    dossier_.ecrit("korvin.log", texte);
    pParam->SauveParametres = 0;  // as PARAM.INI gives it
    pParam->Periode_Sauvegarde_Continu = 10.0;
    ASSERT_EQ(Restaure(), 1);
    EXPECT_EQ(pParam->SauveParametres, 0);
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 10.0);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find("SauveParametres"), std::string::npos) << boites_[0].texte;
    EXPECT_NE(dossier_.lit("korvin.log").find("SauveParametres=0\r\n"), std::string::npos);
}

TEST_F(FichierEtat, AStateFileThatCannotBeWrittenIsAnErrorToldOnce) {
    pParam->SauveParametres = 1;
    CreateDirectoryA(dossier_.fichier("korvin.log.tmp").c_str(), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application), 0);
    }
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte.rfind(Texte_Programme(MSG_ETAT_NON_SAUVEGARDE), 0), 0u);
    EXPECT_EQ(boites_[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(hWndAvertissement, nullptr);
    RemoveDirectoryA(dossier_.fichier("korvin.log.tmp").c_str());
    Sauve();
    CreateDirectoryA(dossier_.fichier("korvin.log.tmp").c_str(), nullptr);
    EXPECT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application), 0);
    EXPECT_EQ(boites_.size(), 2u);  // a new failure after a success is told again
    RemoveDirectoryA(dossier_.fichier("korvin.log.tmp").c_str());
}

// Database mode after a restart: the link is made at the restore, and a
// failure raises 6000 instead of a green light with no rows.
TEST_F(FichierEtat, DatabaseModeConnectsAtTheRestoreAndRaises6000WhenItCannot) {
    pParam->SauveParametres = 1;
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    pParam->Format_Fichier = 1;
    ProgrammeEnregistrement::Copie(pParam->Table_Access, "MESURES");
    Sauve();
    pParam->Format_Fichier = 0;
    pParam->type_lien_access = 0;
    ProgrammeEnregistrement::Copie(pParam->DataSource, "absente.dsn");
    pParam->Base_Connectee = 0;
    pParam->Erreur_Transfert_ODBC = 0;
    ASSERT_EQ(Restaure(), 1);
    // The connection is the link's thread's: its answer is taken.
    ASSERT_TRUE(Attente_Lien_Base(30000));
    EXPECT_EQ(pParam->Format_Fichier, 1);
    EXPECT_EQ(pParam->Base_Connectee, 0);
    EXPECT_EQ(pParam->Erreur_Transfert_ODBC, 1);
    EXPECT_EQ(boites_.size(), 1u);
    // A record due meanwhile keeps the alarm up rather than vanishing.
    pParam->Erreur_Transfert_ODBC = 0;
    Enregistre_Mesures_Base();
    EXPECT_EQ(pParam->Erreur_Transfert_ODBC, 1);
    // The recording start tries again; the operator is not told twice.
    EXPECT_FALSE(Connecte_Base_Enregistrement());
    ASSERT_TRUE(Attente_Lien_Base(30000));
    EXPECT_EQ(pParam->Base_Connectee, 0);
    EXPECT_EQ(boites_.size(), 1u);
}

TEST_F(FichierEtat, TableNameThatIsNotAnIdentifierIsNotAllowed) {
    ProgrammeEnregistrement::Copie(pParam->Table_Access, "Mesures 2024");
    pParam->type_lien_access = -1;
    Etapes_Base_Sauvegarde(nullptr, "");
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte.rfind(Texte_Programme(MSG_TABLE_NON_AUTORISEE), 0), 0u);
    EXPECT_NE(boites_[0].texte.find("Mesures 2024"), std::string::npos);
}

TEST_F(FichierEtat, ErrorLogAppendsInCallOrder) {
    EXPECT_EQ(Ecrit_Erreur_Log(pParam, nullptr, Repertoire_Application, "Start Alarme", 2018), 1);
    EXPECT_EQ(Ecrit_Erreur_Log(pParam, nullptr, Repertoire_Application, "End Alarme", 2018), 1);
    EXPECT_EQ(dossier_.lit("erreur.log"),
              "05/03/2024\t14:07:09\tStart Alarme:2018\n05/03/2024\t14:07:09\tEnd Alarme:2018\n");
    EXPECT_EQ(Ecrit_Erreur_Log(pParam, nullptr, (dossier_.chemin() + "\\absent").c_str(), "x", 1), 0);
}

class Choosers : public ::testing::Test, public ProgrammeEnregistrement {
protected:
    void Choisit(const std::string& chemin, DWORD erreur = 0) {
        Installe_Hook_Choix_Fichier([chemin, erreur](OPENFILENAMEA& ofn, bool, DWORD* e) {
            if (chemin.empty()) {
                *e = erreur;
                return false;
            }
            lstrcpynA(ofn.lpstrFile, chemin.c_str(), ofn.nMaxFile);
            return true;
        });
    }
    void TearDown() override { Retire_Hook_Choix_Fichier(); }
    // A chooser answers the operator's button in a settings dialog.
    ActionOperateur operateur_;
};

TEST_F(Choosers, ResultChooserSetsTheNamesAndLeavesNoFile) {
    Choisit(dossier_.chemin() + "\\NOUVEAU.TXT");
    EXPECT_NE(Choix_Fichier_Resultat(nullptr, nullptr), 0);
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier), dossier_.chemin() + "\\NOUVEAU_05_03_2024.TXT");
    EXPECT_STREQ(pParam->NomFichier, "NOUVEAU_05_03_2024.TXT");
    EXPECT_STREQ(pParam->NomFichier_Seul, "NOUVEAU.TXT");
    EXPECT_EQ(std::string(Chemin_Fichier_TrT), dossier_.chemin() + "\\NOUVEAU_TrT_05_03_2024.TXT");
    EXPECT_FALSE(dossier_.existe("NOUVEAU.TXT"));
}

TEST_F(Choosers, ChoosingAnExistingFileKeepsIt) {
    dossier_.ecrit("ANCIEN.TXT", "mesures de 2019\n");
    Choisit(dossier_.chemin() + "\\ANCIEN.TXT");
    EXPECT_NE(Choix_Fichier_Resultat(nullptr, nullptr), 0);
    EXPECT_EQ(dossier_.lit("ANCIEN.TXT"), "mesures de 2019\n");
    char chemin[TAILLE_CHEMIN_CHOIX], nom[TAILLE_CHEMIN_CHOIX];
    EXPECT_EQ(Choix_Fichier_Texte(nullptr, 0, chemin), 0);
    EXPECT_EQ(dossier_.lit("ANCIEN.TXT"), "mesures de 2019\n");
    EXPECT_EQ(Ouvre_Fichier_Mesure(nullptr, 0, chemin, nom), 0);
    EXPECT_STREQ(nom, "ANCIEN.TXT");
}

TEST_F(Choosers, CancelFailureAndTooLongPaths) {
    const std::string avant = pParam->Chemin_NomFichier;
    Choisit("");
    EXPECT_EQ(Choix_Fichier_Resultat(nullptr, nullptr), 0);
    EXPECT_TRUE(boites_.empty());
    Choisit("", 2);
    EXPECT_EQ(Choix_Fichier_Resultat(nullptr, nullptr), 0);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(En_Utf8(boites_[0].texte).find("Echec dans l'initialisation du CD"), std::string::npos);
    boites_.clear();
    Choisit(dossier_.chemin() + "\\" + std::string(TAILLE_CHEMIN, 'n') + ".TXT");
    EXPECT_EQ(Choix_Fichier_Resultat(nullptr, nullptr), 0);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, "File open failed.");
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier), avant);
    boites_.clear();
    Choisit(dossier_.chemin() + "\\absent\\X.TXT");
    EXPECT_EQ(Choix_Fichier_Resultat(nullptr, nullptr), 0);
    EXPECT_EQ(boites_.size(), 1u);
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier), avant);
}

// Without an operator no chooser opens: each returns as on a cancel and the
// names stay.
TEST(ChoosersSansOperateur, NothingOpensAndNothingChanges) {
    ProgrammeEnregistrement programme;
    bool ouvert = false;
    Installe_Hook_Choix_Fichier([&](OPENFILENAMEA&, bool, DWORD*) {
        ouvert = true;
        return false;
    });
    const std::string avant = pParam->Chemin_NomFichier;
    char chemin[TAILLE_CHEMIN_CHOIX] = "", nom[TAILLE_CHEMIN_CHOIX] = "";
    EXPECT_EQ(Choix_Fichier_Resultat(nullptr, nullptr), 0);
    EXPECT_EQ(Choix_Fichier_Reglage(nullptr, nullptr), nullptr);
    EXPECT_EQ(Choix_Fichier_Texte(nullptr, 0, chemin), -1);
    EXPECT_EQ(Ouvre_Fichier_Feuille(nullptr, 0, chemin, nom), -1);
    EXPECT_FALSE(ouvert);
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier), avant);
    Retire_Hook_Choix_Fichier();
}

TEST_F(Choosers, SiteChooserReturnsTheOpenFile) {
    Choisit(dossier_.chemin() + "\\SITE_01_02_2006.txt");
    HANDLE h = Choix_Fichier_Reglage(nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    CloseHandle(h);
    EXPECT_STREQ(pParam->Nom_Fichier_Site, "SITE_05_03_2024.TXT");
    EXPECT_EQ(Entree_Erreur_Choix(0xFFFF), 1);
    EXPECT_EQ(Entree_Erreur_Choix(0x100B), 23);
    EXPECT_EQ(Entree_Erreur_Choix(0x3003), 27);
    EXPECT_EQ(Entree_Erreur_Choix(0x4001), 29);
}

// The program's own files that no choice reaches by their kind or their
// names: the application directory's INI files, batch files and libraries,
// the card library's state file, the RINKA sensors' calibration tables, the
// database file the ADO name gives, the program and its libraries where it
// runs, the sheets opened at start (which the sheet save may still write);
// an operator's file is none of them.  A file of the program's on another
// computer is known by its path.
TEST_F(Choosers, TheProgramsFilesAreKnownByTheirKindAndTheirNames) {
    SensorRecord& c = Tab_Reseaux[1]->capteur[1];
    const SensorRecord avant = c;
    c.type = TYPE_RINKA;
    std::snprintf(c.prefixe_etalonnage, sizeof c.prefixe_etalonnage, "ETAL_NORD_");
    Copie(pParam->Nom_Base_Access, "mesures.mdb");
    pParam->AUTO = 1;
    pParam->NB_FEUILLE = 1;
    Copie(pParam->Nom_Feuille[1], "feuilles\\pont.fe");
    dossier_.ecrit("Autre_Reglage.ini", "[x]\n");
    char exe[MAX_PATH] = {};
    const std::string programme(exe, GetModuleFileNameA(nullptr, exe, sizeof exe));
    const std::string dossier_programme = programme.substr(0, programme.find_last_of('\\'));
    const std::string d = dossier_.chemin() + "\\";
    const struct {
        std::string choisi;
        const char* nomme;  // "" for none
        FichierPropre propre;
    } cas[] = {
        {d + "autre_reglage.INI", "configuration Autre_Reglage.ini", FichierPropre::Aucun},
        {d + "copie_config3.bat", "copie_config3.bat", FichierPropre::Aucun},
        {d + "PCITORNT.DLL", "PCITORNT.DLL", FichierPropre::Aucun},
        {d + "pcitornt_etat.txt", "PCITORNT_ETAT.TXT", FichierPropre::Aucun},
        {d + "ETAL_NORD_3.TXT", "table d'étalonnage ETAL_NORD_3.TXT", FichierPropre::Aucun},
        {d + "ETAL_NORD_9.TXT", "", FichierPropre::Aucun},
        {d + "MESURES.MDB", "base de données", FichierPropre::Aucun},
        {programme, "du programme", FichierPropre::Aucun},
        {dossier_programme + "\\autre.dll", "autre.dll", FichierPropre::Aucun},
        {dossier_programme + "\\notes.txt", "", FichierPropre::Aucun},
        {d + "feuilles\\pont.fe", "feuille feuilles\\pont.fe, ouverte au démarrage", FichierPropre::Aucun},
        {d + "feuilles\\pont.fe", "", FichierPropre::Feuille},
        {d + "NOTES.TXT", "", FichierPropre::Aucun},
        {d + "ESSAI.TXT", "", FichierPropre::Aucun},
    };
    for (const auto& k : cas) {
        const FichierDuProgramme f = Fichier_Du_Programme(k.choisi, k.propre);
        EXPECT_EQ(static_cast<bool>(f), *k.nomme != '\0') << k.choisi;
        EXPECT_NE(f.qui.find(k.nomme), std::string::npos) << k.choisi << ": " << En_Utf8(f.qui);
    }
    Copie(pParam->Nom_Base_Access, "\\\\serveur\\bases\\mesures.mdb");
    EXPECT_TRUE(Fichier_Du_Programme("\\\\SERVEUR\\bases\\MESURES.mdb"));
    EXPECT_FALSE(Fichier_Du_Programme("\\\\serveur\\bases\\autres.mdb"));
    c = avant;
    pParam->AUTO = 0;
}

}  // namespace
