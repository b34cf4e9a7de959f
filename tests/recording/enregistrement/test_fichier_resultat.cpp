#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/erreur_systeme.h"
#include "core/trace.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_resultat.h"
#include "outils_programme.h"
#include "tests/support/enfant_essai.h"

namespace {

class FichierResultat : public ::testing::Test, public ProgrammeEnregistrement {
protected:
    void SetUp() override {
        Fichier_Resultat = Ouvre_Fichier_Jour(pParam->Chemin_NomFichier);
        Jour_Dernier_Fichier = Jour_Courant_Fichier = 5;
        pParam->Nombre_Enregistrements = 0;
    }
    void TearDown() override { Ferme_Fichier_Resultat(); }
    std::string Contenu(const std::string& nom) { return En_Utf8(dossier_.lit(nom)); }
};

TEST_F(FichierResultat, FirstRecordWritesTheHeaderAndTheGoldenLine) {
    Enregistre_Mesures(nullptr);
    EXPECT_EQ(Contenu("ESSAI_05_03_2024.TXT"),
              Lit_Texte(std::string(TV_SOURCE_DIR) + "/tests/recording/enregistrement/donnees/golden_continu.txt"));
    EXPECT_EQ(pParam->Nombre_Enregistrements, 1);
    EXPECT_EQ(pParam->Code_Erreur_Sauvegarde, 0);
    EXPECT_EQ(Tab_Racks[1]->NbPt, 0.0);
    EXPECT_EQ(Tab_Racks[3]->NbPt, 0.0);
    EXPECT_EQ(Tab_Racks[1]->Somme[0], 0.0);
    EXPECT_TRUE(boites_.empty());
    // Every line is flushed: another reader sees the record at once.
    HANDLE lecteur = CreateFileA(pParam->Chemin_NomFichier, GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lecteur, INVALID_HANDLE_VALUE);
    EXPECT_GT(GetFileSize(lecteur, nullptr), 0u);
    CloseHandle(lecteur);
}

TEST_F(FichierResultat, ShotByShotGolden) {
    pParam->SauvegardeCoupParCoup = 1;
    Enregistre_Mesures(nullptr);
    EXPECT_EQ(Contenu("ESSAI_05_03_2024.TXT"),
              Lit_Texte(std::string(TV_SOURCE_DIR) +
                        "/tests/recording/enregistrement/donnees/golden_coup_par_coup.txt"));
}

TEST_F(FichierResultat, LaterRecordsAppendWithoutHeaderAndEmptyRackGives2018) {
    Enregistre_Mesures(nullptr);
    Enregistre_Mesures(nullptr);  // no sample since the last record
    const std::string texte = Contenu("ESSAI_05_03_2024.TXT");
    EXPECT_EQ(texte.find("NUMERO"), texte.rfind("NUMERO"));
    EXPECT_NE(texte.find("\n2\t05/03/2024\t14:07:09\t\t\t\t"), std::string::npos);
    EXPECT_EQ(pParam->Code_Erreur_Sauvegarde, 2018);
    EXPECT_EQ(texte.find("nan"), std::string::npos);
    EXPECT_EQ(texte.find("INF"), std::string::npos);
}

TEST_F(FichierResultat, NewDayOpensTheNextFileWithAHeader) {
    Enregistre_Mesures(nullptr);
    pParam->Jour = 6;
    Enregistre_Mesures(nullptr);
    EXPECT_STREQ(pParam->NomFichier, "ESSAI_06_03_2024.TXT");
    EXPECT_EQ(std::string(pParam->Chemin_NomFichier), dossier_.chemin() + "\\ESSAI_06_03_2024.TXT");
    const std::string texte = Contenu("ESSAI_06_03_2024.TXT");
    EXPECT_EQ(dossier_.lit("ESSAI_06_03_2024.TXT").rfind("Période d'échantillonage", 0), 0u);
    EXPECT_NE(texte.find("\n1\t05/03/2024"), std::string::npos);
    EXPECT_EQ(Jour_Dernier_Fichier, 6);
}

TEST_F(FichierResultat, ReopenedOnTheSameDayAppendsASecondBlock) {
    Enregistre_Mesures(nullptr);
    Ferme_Fichier_Resultat();
    Fichier_Resultat = Ouvre_Fichier_Jour(pParam->Chemin_NomFichier);
    pParam->Nombre_Enregistrements = 0;
    Enregistre_Mesures(nullptr);
    const std::string texte = Contenu("ESSAI_05_03_2024.TXT");
    EXPECT_NE(texte.find("NUMERO"), texte.rfind("NUMERO"));
}

// A passing fault of the file (a full disk, a file that cannot be opened, a
// file held by another program) loses the records due and stops nothing:
// each record is tried, the loss is told without a box when it starts, and
// when writing works again the records go on after a new header and the gap
// is told once with its times.
TEST_F(FichierResultat, AFailingFileLosesRecordsWithoutStoppingAndTheyResume) {
    const std::string jour_6 = dossier_.fichier("ESSAI_06_03_2024.TXT");
    HANDLE verrou = nullptr;
    struct Cas {
        const char* nom;
        bool change_de_jour;  // the fault meets the opening of the next day's file
        std::function<void()> pose, leve;
        const char* cause;
        DWORD systeme;  // what the system says of it, told as it said it
    } cas[] = {
        {"disk full, the record cut short", false, [] { Simule_Disque_Plein(20); },
         [] { Simule_Disque_Plein(-1); }, "criture impossible", ERROR_DISK_FULL},
        {"disk full, nothing written", false, [] { Simule_Disque_Plein(0); },
         [] { Simule_Disque_Plein(-1); }, "criture impossible", ERROR_DISK_FULL},
        // The system gives a short count and no error when the disk fills
        // inside a write: the rest written once more gets its own.
        {"disk full, the write cut short with no error", false, [] { Simule_Disque_Plein(20, true); },
         [] { Simule_Disque_Plein(-1); }, "criture impossible", ERROR_DISK_FULL},
        {"write refused, the file made read-only", false, [] { Simule_Refus_Ecriture(ERROR_ACCESS_DENIED); },
         [] { Simule_Refus_Ecriture(0); }, "criture impossible", ERROR_ACCESS_DENIED},
        {"file not opened at the change of day", true, [] { Simule_Echec_Ouverture(true); },
         [] { Simule_Echec_Ouverture(false); }, "ouverture impossible", ERROR_SHARING_VIOLATION},
        {"file held by another program", true,
         [&] {
             verrou = CreateFileA(jour_6.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
             ASSERT_NE(verrou, INVALID_HANDLE_VALUE);
         },
         [&] { CloseHandle(verrou); }, "ouverture impossible", ERROR_SHARING_VIOLATION},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ferme_Fichier_Resultat();
        DeleteFileA(pParam->Chemin_NomFichier);
        DeleteFileA(jour_6.c_str());
        ProgrammeEnregistrement::Copie(pParam->NomFichier, "ESSAI_05_03_2024.TXT");
        ProgrammeEnregistrement::Copie(pParam->Chemin_NomFichier, dossier_.fichier("ESSAI_05_03_2024.TXT"));
        pParam->Jour = 5;
        Fichier_Resultat = Ouvre_Fichier_Jour(pParam->Chemin_NomFichier);
        Jour_Dernier_Fichier = Jour_Courant_Fichier = 5;
        pParam->Nombre_Enregistrements = 0;
        boites_.clear();
        auto enregistre = [&](const char* heure) {
            ProgrammeEnregistrement::Copie(pParam->Texte_Heure, heure);
            Tab_Racks[1]->NbPt = 4;
            Tab_Racks[1]->Somme[0] = 8.0;
            Enregistre_Mesures(nullptr);
            // Every record due is consumed, written or lost: the next one
            // covers its own period.
            EXPECT_EQ(Tab_Racks[1]->NbPt, 0.0) << heure;
            EXPECT_EQ(Tab_Racks[1]->Somme[0], 0.0) << heure;
        };
        enregistre("14:07:09");
        if (c.change_de_jour) pParam->Jour = 6;
        const std::string fichier = c.change_de_jour ? "ESSAI_06_03_2024.TXT" : "ESSAI_05_03_2024.TXT";
        c.pose();
        const std::string avant = dossier_.lit(fichier);
        for (const char* heure : {"14:08:09", "14:09:09", "14:10:09"}) enregistre(heure);
        // Nothing of the lost records in the file, and one notice that waits
        // for nobody.
        EXPECT_EQ(dossier_.lit(fichier), avant);
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_FALSE(boites_[0].bloquante);
        EXPECT_NE(boites_[0].texte.find("14:08:09"), std::string::npos) << boites_[0].texte;
        EXPECT_NE(boites_[0].texte.find(c.cause), std::string::npos) << boites_[0].texte;
        EXPECT_NE(boites_[0].texte.find(dossier_.fichier(fichier) + " : " + Texte_Erreur_Systeme(c.systeme)),
                  std::string::npos)
            << boites_[0].texte;
        EXPECT_EQ(boites_[0].texte.find("disque plein"), std::string::npos) << boites_[0].texte;

        c.leve();
        enregistre("14:11:09");
        enregistre("14:12:09");
        ASSERT_EQ(boites_.size(), 2u);
        const std::string& lacune = boites_[1].texte;
        EXPECT_FALSE(boites_[1].bloquante);
        EXPECT_NE(lacune.find("14:08:09"), std::string::npos) << lacune;
        EXPECT_NE(lacune.find("14:10:09"), std::string::npos) << lacune;
        EXPECT_NE(lacune.find("(3 "), std::string::npos) << lacune;
        EXPECT_NE(lacune.find(c.cause), std::string::npos) << lacune;
        EXPECT_NE(lacune.find(Texte_Erreur_Systeme(c.systeme)), std::string::npos) << lacune;
        // A new header where the file was cut back, then the records
        // numbered from 1.
        const std::string apres = dossier_.lit(fichier).substr(avant.size());
        EXPECT_EQ(apres.rfind("P\xe9riode d'\xe9" "chantillonage", 0), 0u) << apres;
        EXPECT_NE(apres.find("\n1\t05/03/2024\t14:11:09\t"), std::string::npos) << apres;
        EXPECT_NE(apres.find("\n2\t05/03/2024\t14:12:09\t"), std::string::npos) << apres;
        EXPECT_EQ(dossier_.lit(fichier).back(), '\n');
    }
}

// Midnight during an outage (a full disk): each day's file names its own
// lost records.  The old file's gap is closed at the change of day with its
// own last record, the new file's loss is told from its first, and its gap
// once records go through again.
TEST_F(FichierResultat, MidnightDuringAnOutageTellsEachDaysFileItsOwnLosses) {
    auto enregistre = [&](int jour, const char* date, const char* heure) {
        pParam->Jour = jour;
        ProgrammeEnregistrement::Copie(pParam->Texte_Date, date);
        ProgrammeEnregistrement::Copie(pParam->Texte_Heure, heure);
        Tab_Racks[1]->NbPt = 4;
        Enregistre_Mesures(nullptr);
    };
    enregistre(5, "05/03/2024", "23:59:47");
    Simule_Disque_Plein(0);
    enregistre(5, "05/03/2024", "23:59:52");
    enregistre(5, "05/03/2024", "23:59:57");
    enregistre(6, "06/03/2024", "00:00:02");
    enregistre(6, "06/03/2024", "00:00:07");
    enregistre(6, "06/03/2024", "00:00:12");
    Simule_Disque_Plein(-1);
    enregistre(6, "06/03/2024", "00:00:17");

    const std::string jour_5 = dossier_.fichier("ESSAI_05_03_2024.TXT");
    const std::string jour_6 = dossier_.fichier("ESSAI_06_03_2024.TXT");
    ASSERT_EQ(boites_.size(), 4u);
    for (const BoiteMessageVue& b : boites_) EXPECT_FALSE(b.bloquante);
    // The 5th's file: its loss, then its gap closed with its own last record.
    EXPECT_NE(boites_[0].texte.find("23:59:52"), std::string::npos) << boites_[0].texte;
    EXPECT_NE(boites_[0].texte.find(jour_5), std::string::npos) << boites_[0].texte;
    const std::string& cinq = boites_[1].texte;
    EXPECT_NE(cinq.find("05/03/2024 \xe0 23:59:52 au 05/03/2024 \xe0 23:59:57 (2 "), std::string::npos) << cinq;
    EXPECT_NE(cinq.find(jour_5 + " : " + Texte_Erreur_Systeme(ERROR_DISK_FULL)), std::string::npos) << cinq;
    EXPECT_NE(cinq.find("changement de jour"), std::string::npos) << cinq;
    EXPECT_EQ(cinq.find("06/03/2024"), std::string::npos) << cinq;
    // The 6th's file: its own loss from its first record, and its gap.
    EXPECT_NE(boites_[2].texte.find("06/03/2024 \xe0 00:00:02"), std::string::npos) << boites_[2].texte;
    EXPECT_NE(boites_[2].texte.find(jour_6), std::string::npos) << boites_[2].texte;
    const std::string& six = boites_[3].texte;
    EXPECT_NE(six.find("06/03/2024 \xe0 00:00:02 au 06/03/2024 \xe0 00:00:12 (3 "), std::string::npos) << six;
    EXPECT_NE(six.find(jour_6 + " : " + Texte_Erreur_Systeme(ERROR_DISK_FULL)), std::string::npos) << six;
    EXPECT_EQ(six.find("05/03/2024"), std::string::npos) << six;
    EXPECT_EQ(six.find("changement de jour"), std::string::npos) << six;
    // The 6th's file starts with its header and its first record written.
    const std::string texte = dossier_.lit("ESSAI_06_03_2024.TXT");
    EXPECT_EQ(texte.rfind("P\xe9riode d'\xe9" "chantillonage", 0), 0u) << texte;
    EXPECT_NE(texte.find("\n1\t06/03/2024\t00:00:17\t"), std::string::npos) << texte;
}

TEST_F(FichierResultat, NothingWhenRecordsAreDisabled) {
    pParam->sauve_fichier = 0;
    Enregistre_Mesures(nullptr);
    EXPECT_EQ(pParam->Nombre_Enregistrements, 0);
    EXPECT_EQ(dossier_.lit("ESSAI_05_03_2024.TXT"), "");
}

// What a stop of the program left at the end of a day's file is taken back
// at the next opening: a torn record, a header block no record follows, a
// first line torn with no line end at all.
TEST_F(FichierResultat, WhatAStopLeftIsTakenBackAtOpening) {
    Ferme_Fichier_Resultat();
    const std::string h1 = "P\xe9riode d'\xe9" "chantillonage\t9.7 s\tH  LOCAL\t\n";
    const std::string h2 = "P\xe9riode de sauvegarde\t10.0 s\n";
    const std::string r1 = "1\t05/03/2024\t14:07:09\t\t1.5\t\n";
    struct Cas {
        const char* nom;
        std::string avant, apres;
    } cas[] = {
        {"a record torn", "NUMERO\tDate\t\n1\t05/03/2024\t12.", "NUMERO\tDate\t\n"},
        {"no line end at all", "sans fin de ligne", ""},
        {"a header block torn after two lines", h1 + h2 + r1 + h1 + h2 + "\t\t\tRES", h1 + h2 + r1},
        {"a header whole, its record torn", h1 + h2 + r1 + h1 + h2 + "\t\n" + "NUMERO\t\n" + "1\t05/",
         h1 + h2 + r1},
    };
    for (const Cas& c : cas) {
        dossier_.ecrit("COUPE_05_03_2024.TXT", c.avant);
        HANDLE h = Ouvre_Fichier_Jour(dossier_.fichier("COUPE_05_03_2024.TXT").c_str());
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.nom;
        CloseHandle(h);
        EXPECT_EQ(dossier_.lit("COUPE_05_03_2024.TXT"), c.apres) << c.nom;
    }

    // A file holding a part of its first header line: the header written at
    // the next opening starts at the file's start.
    dossier_.ecrit("ESSAI_05_03_2024.TXT", h1.substr(0, 20));
    Fichier_Resultat = Ouvre_Fichier_Jour(pParam->Chemin_NomFichier);
    Enregistre_Mesures(nullptr);
    EXPECT_EQ(Contenu("ESSAI_05_03_2024.TXT"),
              Lit_Texte(std::string(TV_SOURCE_DIR) + "/tests/recording/enregistrement/donnees/golden_continu.txt"));
}

// Run by disque_plein.sh with a small tmpfs as the results folder: a real
// full disk loses records without stopping anything, and once space is
// freed the records go on after a new header.
TEST(DisquePlein, AFullDiskLosesRecordsUntilSpaceComesBack) {
    const char* dossier = std::getenv("TV_DISQUE_PLEIN");
    if (!dossier) GTEST_SKIP() << "needs a size-limited folder (disque_plein.sh)";
    ProgrammeEnregistrement programme;
    // A file that takes room, freed later.
    const std::string lest = std::string(dossier) + "\\LEST.BIN";
    {
        HANDLE h = CreateFileA(lest.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        const std::string bloc(16384, 'x');
        DWORD n = 0;
        ASSERT_TRUE(WriteFile(h, bloc.data(), static_cast<DWORD>(bloc.size()), &n, nullptr));
        CloseHandle(h);
    }
    const std::string chemin = std::string(dossier) + "\\PLEIN_05_03_2024.TXT";
    ProgrammeEnregistrement::Copie(pParam->Chemin_NomFichier, chemin);
    Fichier_Resultat = Ouvre_Fichier_Jour(chemin.c_str());
    ASSERT_NE(Fichier_Resultat, INVALID_HANDLE_VALUE);
    Jour_Dernier_Fichier = Jour_Courant_Fichier = 5;
    int records = 0;
    auto enregistre = [&] {
        Tab_Racks[1]->NbPt = 4;
        Tab_Racks[2]->NbPt = 4;
        Enregistre_Mesures(nullptr);
        ++records;
    };
    while (programme.boites_.empty() && records < 100000) enregistre();
    ASSERT_EQ(programme.boites_.size(), 1u);
    EXPECT_FALSE(programme.boites_[0].bloquante);
    // Told as a full disk, whether the disk filled between two writes or
    // inside one (a short count without an error).
    EXPECT_NE(programme.boites_[0].texte.find(Texte_Erreur_Systeme(ERROR_DISK_FULL)), std::string::npos)
        << programme.boites_[0].texte;
    // More records due while the disk stays full: nothing more is told.
    for (int i = 0; i < 5; ++i) enregistre();
    EXPECT_EQ(programme.boites_.size(), 1u);
    ASSERT_TRUE(DeleteFileA(lest.c_str()));
    enregistre();
    ASSERT_EQ(programme.boites_.size(), 2u);
    EXPECT_EQ(pParam->Nombre_Enregistrements, 1);
    Ferme_Fichier_Resultat();
    // What reached the disk is whole lines, and the last block starts with
    // its header.
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::string texte(GetFileSize(h, nullptr), '\0');
    DWORD lus = 0;
    ReadFile(h, &texte[0], static_cast<DWORD>(texte.size()), &lus, nullptr);
    CloseHandle(h);
    ASSERT_GT(texte.size(), 0u);
    EXPECT_EQ(texte.back(), '\n');
    const std::size_t entete = texte.rfind("NUMERO");
    ASSERT_NE(entete, std::string::npos);
    EXPECT_NE(texte.find("\n1\t05/03/2024", entete), std::string::npos);
    DeleteFileA(chemin.c_str());
}

// Child side of the kill test: records into TV_ENFANT_DOSSIER until killed.
TEST(EnfantEnregistreur, RecordsUntilKilled) {
    const char* dossier = std::getenv("TV_ENFANT_DOSSIER");
    if (!dossier) GTEST_SKIP() << "run by KillDuringRecording only";
    ProgrammeEnregistrement programme;
    ProgrammeEnregistrement::Copie(pParam->Chemin_NomFichier, std::string(dossier) + "\\ESSAI_05_03_2024.TXT");
    Fichier_Resultat = Ouvre_Fichier_Jour(pParam->Chemin_NomFichier);
    Jour_Dernier_Fichier = Jour_Courant_Fichier = 5;
    const DWORD fin = GetTickCount() + 60000;
    while (GetTickCount() < fin) {
        for (int r = 1; r <= 2; ++r) {
            Tab_Racks[r]->NbPt = 4;
            for (int e = 0; e < 6; ++e) {
                Tab_Racks[r]->Somme[e] = 4.0 * (e + 1);
                Tab_Racks[r]->Somme_Carres[e] = 4.0 * (e + 1) * (e + 1);
            }
        }
        Enregistre_Mesures(nullptr);
    }
}

// Lines of a text, and whether it ends with a whole line.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\n') {
            lignes.push_back(texte.substr(debut, i - debut));
            debut = i + 1;
        }
    }
    return lignes;
}

std::size_t Cellules(const std::string& ligne) {
    std::size_t n = 0;
    for (char c : ligne) n += c == '\t';
    return n;
}

TEST_F(FichierResultat, KillDuringRecordingLosesAtMostTheRecordBeingWritten) {
    Ferme_Fichier_Resultat();
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(Lance_Enfant_Essai("EnfantEnregistreur.*", "TV_ENFANT_DOSSIER", dossier_.chemin(), pi));
    const std::string chemin = dossier_.fichier("ESSAI_05_03_2024.TXT");
    for (int i = 0; i < 400; ++i) {
        WIN32_FILE_ATTRIBUTE_DATA a{};
        if (GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &a) && a.nFileSizeLow > 20000) break;
        Sleep(50);
    }
    Tue_Enfant_Essai(pi);

    const std::vector<std::string> avant = Lignes(dossier_.lit("ESSAI_05_03_2024.TXT"));
    ASSERT_GT(avant.size(), 10u);
    const std::size_t cellules = Cellules(avant[3]);
    for (std::size_t i = 4; i < avant.size(); ++i) EXPECT_EQ(Cellules(avant[i]), cellules) << i;

    // Restart on the same day: the file is reopened, a new block follows
    // whole lines.
    Fichier_Resultat = Ouvre_Fichier_Jour(chemin.c_str());
    pParam->Nombre_Enregistrements = 0;
    Tab_Racks[1]->NbPt = 2;
    Tab_Racks[2]->NbPt = 2;
    Enregistre_Mesures(nullptr);
    Ferme_Fichier_Resultat();
    const std::string apres = dossier_.lit("ESSAI_05_03_2024.TXT");
    ASSERT_EQ(apres.back(), '\n');
    const std::vector<std::string> lignes = Lignes(apres);
    ASSERT_EQ(lignes.size(), avant.size() + 5);
    for (std::size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(lignes[i], avant[i]);
    EXPECT_EQ(lignes[avant.size() + 3], avant[3]);
    EXPECT_EQ(lignes.back().rfind("1\t05/03/2024", 0), 0u);
    EXPECT_EQ(Cellules(lignes.back()), cellules);
}

}  // namespace
