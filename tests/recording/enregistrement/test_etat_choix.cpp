#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "recording/choix_fichier.h"
#include "recording/fichier_log.h"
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
}

TEST_F(FichierEtat, MissingStateFileGivesTodaysDefaultNames) {
    ProgrammeEnregistrement::Copie(pParam->Client, "CLIENT");
    ProgrammeEnregistrement::Copie(pParam->repertoire_sauvegarde_defaut, "C:\\Mesures\\");
    EXPECT_EQ(Lecture_Fichier_Log(pParam, nullptr, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                  Repertoire_Application), 0);
    EXPECT_STREQ(pParam->NomFichier_Seul, "CLIENT.TXT");
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier).rfind("C:\\Mesures\\CLIENT_", 0), 0u);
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
    Choisit(dossier_.chemin() + "\\" + std::string(70, 'n') + ".TXT");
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

}  // namespace
