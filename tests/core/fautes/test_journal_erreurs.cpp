// erreur.log in the program: bounded and rotated as the trace logs are, its
// lines whole or absent, the lines it could not take kept and written in
// their order once it can be written again; the warnings a step holds are
// bounded; a fault raised at every tick is told at its start and end.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/attente_journal.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/fautes_repetees.h"
#include "core/globals.h"
#include "core/journal_erreurs.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/trace.h"
#include "recording/fichier_log.h"
#include "tests/support/enfant_essai.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/lignes.h"

namespace {


class Journal : public ::testing::Test {
protected:
    void SetUp() override {
        std::strncpy(Repertoire_Application, rep.chemin().c_str(), sizeof Repertoire_Application - 1);
        p = new ParamBlock{};
        pParam = p;
        std::strcpy(p->Texte_Date, "14/12/2026");
        std::strcpy(p->Texte_Heure, "12:00:01");
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& v) {
            vues.push_back(v);
            return IDOK;
        });
        Efface_Avis();
    }
    void TearDown() override {
        Simule_Refus_Ecriture(0);
        Simule_Disque_Plein(-1);
        Regle_Taille_Max_Journal_Erreurs(0);
        Regle_Horloge_Fautes(nullptr);
        Regle_Station_Journal(true);
        Oublie_Journal_En_Attente();
        Retire_Hook_Boite_Message();
        pParam = nullptr;
        delete p;
        Repertoire_Application[0] = '\0';
    }
    int Alarme(const char* mot, int code) {
        return Ecrit_Erreur_Log(p, nullptr, Repertoire_Application, mot, code, true);
    }

    RepertoireTemp rep;
    ParamBlock* p = nullptr;
    std::vector<BoiteMessageVue> vues;
};

TEST_F(Journal, PastItsLimitTheLogBecomesErreur1AndANewOneIsBegun) {
    Regle_Taille_Max_Journal_Erreurs(1000);
    // 30 alarm lines of 32 bytes and one warning: about 1.1 kB.
    for (int i = 0; i < 30; ++i) ASSERT_EQ(Alarme("Start Alarme", 2000 + i), 1);
    Avis("apres les alarmes");
    const std::string ancien = rep.lit("erreur.1.log"), nouveau = rep.lit("erreur.log");
    ASSERT_FALSE(ancien.empty());
    EXPECT_LE(ancien.size(), 1000u);
    EXPECT_LE(nouveau.size(), 1000u);
    // Every line once, whole, in order, across the two files.
    const std::vector<std::string> lignes = Lignes(ancien + nouveau);
    ASSERT_EQ(lignes.size(), 31u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(lignes[i], "14/12/2026\t12:00:01\tStart Alarme:" + std::to_string(2000 + i));
    EXPECT_NE(lignes[30].find("Avertissement:apres les alarmes"), std::string::npos);
    EXPECT_EQ(ancien.back(), '\n');

    // Past the limit again: the older file is replaced, at most twice the
    // limit is kept.
    for (int i = 0; i < 30; ++i) Alarme("End Alarme", 3000 + i);
    EXPECT_EQ(rep.lit("erreur.1.log").find("Start Alarme:2000"), std::string::npos);
    EXPECT_LE(rep.lit("erreur.1.log").size() + rep.lit("erreur.log").size(), 2000u);
    EXPECT_NE(rep.lit("erreur.log").find("End Alarme:3029\n"), std::string::npos);
}

// The alarm journal's lines raised while the log cannot be written (a file
// made read-only, a full disk) are kept and written, with their own times and
// before any later line, once it can be; what the room kept could not hold is
// counted in the log.
TEST_F(Journal, LinesRaisedWhileTheLogCannotBeWrittenComeOnceItCanBe) {
    ASSERT_EQ(Alarme("Start Alarme", 2016), 1);
    Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
    std::strcpy(p->Texte_Heure, "12:01:00");
    EXPECT_EQ(Alarme("Start Alarme", 2018), 0);
    Avis("pendant");
    std::strcpy(p->Texte_Heure, "12:02:00");
    EXPECT_EQ(Alarme("End Alarme", 2016), 0);
    EXPECT_EQ(Lignes_Journal_En_Attente(), 3u);
    EXPECT_EQ(Lignes(rep.lit("erreur.log")).size(), 1u);
    EXPECT_FALSE(Reessaie_Journal_Erreurs(true));

    Simule_Refus_Ecriture(0);
    std::strcpy(p->Texte_Heure, "12:03:00");
    EXPECT_EQ(Alarme("End Alarme", 2018), 1);
    const std::vector<std::string> l = Lignes(rep.lit("erreur.log"));
    ASSERT_EQ(l.size(), 5u) << rep.lit("erreur.log");
    EXPECT_EQ(l[1], "14/12/2026\t12:01:00\tStart Alarme:2018");
    EXPECT_NE(l[2].find("Avertissement:pendant"), std::string::npos);
    EXPECT_EQ(l[3], "14/12/2026\t12:02:00\tEnd Alarme:2016");
    EXPECT_EQ(l[4], "14/12/2026\t12:03:00\tEnd Alarme:2018");
    EXPECT_EQ(Lignes_Journal_En_Attente(), 0u);

    // A disk full for longer than the room kept: the oldest lines go, and the
    // log says how many once it takes lines again (the controller's clock
    // tries them).
    Simule_Disque_Plein(0);
    for (std::size_t i = 0; i < AttenteJournal::ALARMES + 4; ++i) Alarme("Start Alarme", static_cast<int>(i));
    Simule_Disque_Plein(-1);
    EXPECT_TRUE(Reessaie_Journal_Erreurs(true));
    const std::vector<std::string> apres = Lignes(rep.lit("erreur.log"));
    ASSERT_EQ(apres.size(), 5u + AttenteJournal::ALARMES + 1);
    EXPECT_EQ(apres[5], "14/12/2026\t12:03:00\tStart Alarme:4");
    char attendu[512];
    std::snprintf(attendu, sizeof attendu, Texte_Programme(MSG_JOURNAL_LIGNES_PERDUES), "4", "4");
    EXPECT_NE(apres.back().find(attendu), std::string::npos) << apres.back();
}

// A line the disk cuts short is taken back out, whether the system fails the
// write or gives a short count: the next line starts on a line of its own.
TEST_F(Journal, ALineIsWholeOrAbsent) {
    for (const bool courte : {false, true}) {
        SCOPED_TRACE(courte ? "short write" : "write failed");
        DeleteFileA(rep.fichier("erreur.log").c_str());
        Alarme("Start Alarme", 2016);
        Simule_Disque_Plein(10, courte);
        EXPECT_EQ(Alarme("End Alarme", 2016), 0);
        EXPECT_EQ(rep.lit("erreur.log"), "14/12/2026\t12:00:01\tStart Alarme:2016\n");
        Simule_Disque_Plein(-1);
        Alarme("Start Alarme", 2001);
        EXPECT_EQ(rep.lit("erreur.log"),
                  "14/12/2026\t12:00:01\tStart Alarme:2016\n14/12/2026\t12:00:01\tEnd Alarme:2016\n"
                  "14/12/2026\t12:00:01\tStart Alarme:2001\n");
        // Nothing is kept aside once the log has every line.
        EXPECT_FALSE(rep.existe("erreur.attente.log"));
        EXPECT_FALSE(rep.existe("erreur.perte.log"));
    }
}

// A log whose last line a stop cut (a killed process, a power cut): the next
// line starts on a line of its own, never glued to the fragment, which is
// ended and keeps its bytes (a person reads the log; a part of a line still
// says something).
TEST_F(Journal, ALineNeverGluesToAFragmentLeftAtTheEnd) {
    std::strcpy(p->Texte_Date, "15/12/2026");
    std::strcpy(p->Texte_Heure, "20:15:26");
    const std::string alarme = "15/12/2026\t20:15:26\tStart Alarme:2016\n";
    struct Cas {
        const char* avant;
        std::string apres;
    } cas[] = {
        {"FRAGMENT-SANS-FIN", "FRAGMENT-SANS-FIN\n" + alarme},
        {"15/12/2026\t20:14:00\tEnd Alarme:2001\n15/12/2026\t20:1",
         "15/12/2026\t20:14:00\tEnd Alarme:2001\n15/12/2026\t20:1\n" + alarme},
        {"15/12/2026\t20:14:00\tEnd Alarme:2001\n", "15/12/2026\t20:14:00\tEnd Alarme:2001\n" + alarme},
        {"", alarme},
    };
    for (const Cas& c : cas) {
        rep.ecrit("erreur.log", c.avant);
        ASSERT_EQ(Alarme("Start Alarme", 2016), 1) << c.avant;
        EXPECT_EQ(rep.lit("erreur.log"), c.apres) << c.avant;
    }
}

// erreur.log held by another program while alarms start, then the program
// killed (its memory gone): the lines were kept beside the log too, and the
// next start writes them first, with their own times and in their order,
// before any newer line; a start that still cannot write the log keeps them
// there and puts its own after them.
TEST_F(Journal, LinesKeptWhileTheLogCannotBeWrittenSurviveAStop) {
    ASSERT_EQ(Alarme("Start Alarme", 2001), 1);
    const std::string journal = rep.fichier("erreur.log");
    HANDLE tenu = CreateFileA(journal.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    std::strcpy(p->Texte_Heure, "20:15:26");
    EXPECT_EQ(Alarme("Start Alarme", 2016), 0);
    EXPECT_EQ(rep.lit("erreur.attente.log"), "14/12/2026\t20:15:26\tStart Alarme:2016\n");
    Oublie_Journal_En_Attente();  // the program killed

    // Restarted, the log still held.
    EXPECT_FALSE(Reessaie_Journal_Erreurs(true));
    EXPECT_EQ(Lignes_Journal_En_Attente(), 1u);
    std::strcpy(p->Texte_Heure, "20:16:00");
    EXPECT_EQ(Alarme("End Alarme", 2016), 0);
    EXPECT_EQ(Lignes(rep.lit("erreur.attente.log")).size(), 2u);
    Oublie_Journal_En_Attente();  // killed again
    CloseHandle(tenu);

    // Restarted: the clock's first tick writes them.
    EXPECT_TRUE(Reessaie_Journal_Erreurs());
    std::strcpy(p->Texte_Heure, "20:17:00");
    EXPECT_EQ(Alarme("Start Alarme", 2018), 1);
    EXPECT_EQ(rep.lit("erreur.log"),
              "14/12/2026\t12:00:01\tStart Alarme:2001\n14/12/2026\t20:15:26\tStart Alarme:2016\n"
              "14/12/2026\t20:16:00\tEnd Alarme:2016\n14/12/2026\t20:17:00\tStart Alarme:2018\n");
    EXPECT_FALSE(rep.existe("erreur.attente.log"));
    EXPECT_FALSE(rep.existe("erreur.perte.log"));
    // Nothing was lost: nothing to say.
    EXPECT_TRUE(vues.empty());

    // Restarted after a stop that left the kept lines' file cut: its whole
    // lines come, the cut one ended, before the start's own.
    rep.ecrit("erreur.attente.log", "14/12/2026\t20:18:00\tEnd Alarme:2018\n14/12/2026\t20:19");
    Oublie_Journal_En_Attente();
    std::strcpy(p->Texte_Heure, "20:20:00");
    EXPECT_EQ(Alarme("End Alarme", 2001), 1);
    const std::vector<std::string> l = Lignes(rep.lit("erreur.log"));
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[4], "14/12/2026\t20:18:00\tEnd Alarme:2018");
    EXPECT_EQ(l[5], "14/12/2026\t20:19");
    EXPECT_EQ(l[6], "14/12/2026\t20:20:00\tEnd Alarme:2001");
}

// Child side of the kill test: raises an alarm while the parent holds
// erreur.log, says so with a file of its own, then waits to be killed.
TEST(EnfantJournal, RaisesAnAlarmThenWaitsToBeKilled) {
    const char* dossier = std::getenv("TV_ENFANT_JOURNAL");
    if (!dossier) GTEST_SKIP() << "run by AnAlarmKeptWhenTheProgramIsKilled only";
    ParamBlock p{};
    std::strcpy(p.Texte_Date, "15/12/2026");
    std::strcpy(p.Texte_Heure, "20:15:26");
    EXPECT_EQ(Ecrit_Erreur_Log(&p, nullptr, dossier, "Start Alarme", 2016, true), 0);
    const std::string pret = std::string(dossier) + "\\pret";
    CloseHandle(CreateFileA(pret.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    Sleep(60000);
}

// The program killed while erreur.log cannot be written and an alarm has
// started: the next start writes the alarm's line first.
TEST_F(Journal, AnAlarmKeptWhenTheProgramIsKilledArrivesAtTheNextStart) {
    rep.ecrit("erreur.log", "");
    HANDLE tenu = CreateFileA(rep.fichier("erreur.log").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(Lance_Enfant_Essai("EnfantJournal.*", "TV_ENFANT_JOURNAL", rep.chemin(), pi));
    for (int i = 0; i < 400 && !rep.existe("pret"); ++i) Sleep(50);
    EXPECT_TRUE(rep.existe("pret"));
    Tue_Enfant_Essai(pi);
    CloseHandle(tenu);

    // The next start's clock.
    EXPECT_TRUE(Reessaie_Journal_Erreurs());
    EXPECT_EQ(rep.lit("erreur.log"), "15/12/2026\t20:15:26\tStart Alarme:2016\n");
    EXPECT_FALSE(rep.existe("erreur.attente.log"));
}

// `n` alarm lines as a run keeps them, each with its own second.
std::string Alarmes_Gardees(int n, int premiere = 0) {
    std::string texte;
    for (int i = premiere; i < premiere + n; ++i) {
        char ligne[64];
        std::snprintf(ligne, sizeof ligne, "14/12/2026\t%02d:%02d:%02d\tStart Alarme:%d\n", i / 3600 % 24,
                      i / 60 % 60, i % 60, 2000 + i % 19);
        texte += ligne;
    }
    return texte;
}

// More lines kept beside the log by an earlier run than the room in memory
// holds: the next start writes every one of them, once and in their order,
// and says nothing was lost.
TEST_F(Journal, AllTheLinesKeptBesideTheLogAreWrittenWhateverTheirNumber) {
    rep.ecrit("erreur.log", "14/12/2026\t00:00:00\tEnd Alarme:2001\n");
    const std::string gardees = Alarmes_Gardees(static_cast<int>(AttenteJournal::ALARMES) + 200);
    rep.ecrit("erreur.attente.log", gardees);
    EXPECT_TRUE(Reessaie_Journal_Erreurs());
    EXPECT_EQ(rep.lit("erreur.log"), "14/12/2026\t00:00:00\tEnd Alarme:2001\n" + gardees);
    EXPECT_FALSE(rep.existe("erreur.attente.log"));
    EXPECT_TRUE(vues.empty());
}

// The file beside the log full (its bound reached in a long outage): the
// lines after it wait in memory, behind it, and only those memory could not
// hold are counted lost; none of the file's is.
TEST_F(Journal, OnlyLinesKeptNowhereAreCountedLost) {
    std::string gardees;
    for (int n = 0; gardees.size() + Alarmes_Gardees(1, n).size() <= TAILLE_MAX_GARDE; ++n)
        gardees += Alarmes_Gardees(1, n);
    // To its last byte: no line fits any more.
    const std::size_t reste = TAILLE_MAX_GARDE - gardees.size();
    if (reste > 21) gardees += "14/12/2026\t23:00:00\t" + std::string(reste - 21, 'x') + "\n";
    ASSERT_EQ(gardees.size() <= TAILLE_MAX_GARDE && gardees.size() + 21 > TAILLE_MAX_GARDE, true);
    rep.ecrit("erreur.attente.log", gardees);
    rep.ecrit("erreur.log", "");
    HANDLE tenu = CreateFileA(rep.fichier("erreur.log").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    std::strcpy(p->Texte_Heure, "23:59:59");
    const int en_plus = 3;
    for (std::size_t i = 0; i < AttenteJournal::ALARMES + en_plus; ++i)
        EXPECT_EQ(Alarme("End Alarme", static_cast<int>(i)), 0);
    // Nothing of the file was taken away or added to it.
    EXPECT_EQ(rep.lit("erreur.attente.log"), gardees);
    CloseHandle(tenu);

    EXPECT_TRUE(Reessaie_Journal_Erreurs(true));
    std::string attendu = gardees;
    for (std::size_t i = en_plus; i < AttenteJournal::ALARMES + en_plus; ++i)
        attendu += "14/12/2026\t23:59:59\tEnd Alarme:" + std::to_string(i) + "\n";
    const std::string journal = rep.lit("erreur.log");
    ASSERT_EQ(journal.compare(0, attendu.size(), attendu), 0);
    const std::vector<std::string> fin = Lignes(journal.substr(attendu.size()));
    ASSERT_EQ(fin.size(), 1u);
    char pertes[512];
    std::snprintf(pertes, sizeof pertes, Texte_Programme(MSG_JOURNAL_LIGNES_PERDUES), "3", "3");
    EXPECT_NE(fin[0].find(pertes), std::string::npos) << fin[0];
    EXPECT_FALSE(rep.existe("erreur.attente.log"));
}

// Child side of the stop test: writes the lines kept beside the log of the
// folder it is given, and stops for good at the step it is given.
int Etape_Arret = -1;
std::string Dossier_Arret;
void Arrete_A(EtapeVidange e) {
    if (static_cast<int>(e) != Etape_Arret) return;
    CloseHandle(CreateFileA((Dossier_Arret + "\\pret").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                            nullptr));
    Sleep(60000);
}

TEST(EnfantVidange, WritesTheKeptLinesAndStopsAtAStep) {
    const char* quoi = std::getenv("TV_ENFANT_VIDANGE");
    if (!quoi) GTEST_SKIP() << "run by AStopAtAnyStepOfTheWritingRepeatsNoLineAndLosesNone only";
    Etape_Arret = quoi[0] - '0';
    Dossier_Arret = quoi + 2;
    std::strncpy(Repertoire_Application, Dossier_Arret.c_str(), sizeof Repertoire_Application - 1);
    Regle_Crochet_Vidange(Arrete_A);
    Reessaie_Journal_Erreurs();
    ADD_FAILURE() << "not stopped";
}

// A run that writes the kept lines of `station`, killed at `etape`, then the
// next start's clock.
void Arrete_Puis_Redemarre(EtapeVidange etape, const RepertoireTemp& station) {
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(Lance_Enfant_Essai("EnfantVidange.*", "TV_ENFANT_VIDANGE",
                                   std::to_string(static_cast<int>(etape)) + "|" + station.chemin(), pi));
    for (int i = 0; i < 400 && !station.existe("pret"); ++i) Sleep(50);
    EXPECT_TRUE(station.existe("pret"));
    Tue_Enfant_Essai(pi);
    Oublie_Journal_En_Attente();
    std::strncpy(Repertoire_Application, station.chemin().c_str(), sizeof Repertoire_Application - 1);
    EXPECT_TRUE(Reessaie_Journal_Erreurs());
}

// The program killed at each step of the writing of the kept lines (the
// lines marked in their file; in the log too; their file gone), and a stop
// in the middle of the log's write, which cuts the lines short: the next start
// leaves every kept line once in the log, in order, whole.
TEST_F(Journal, AStopAtAnyStepOfTheWritingRepeatsNoLineAndLosesNone) {
    const std::string avant = "14/12/2026\t00:00:00\tEnd Alarme:2001\n";
    const std::string gardees = Alarmes_Gardees(static_cast<int>(AttenteJournal::ALARMES) + 200);
    for (const EtapeVidange etape : {EtapeVidange::Marquee, EtapeVidange::Ecrites, EtapeVidange::Finie}) {
        SCOPED_TRACE(static_cast<int>(etape));
        RepertoireTemp station;
        station.ecrit("erreur.log", avant);
        station.ecrit("erreur.attente.log", gardees);
        ASSERT_NO_FATAL_FAILURE(Arrete_Puis_Redemarre(etape, station));
        EXPECT_EQ(station.lit("erreur.log"), avant + gardees);
        EXPECT_FALSE(station.existe("erreur.attente.log"));
    }

    // Killed inside the log's write: the marked lines are in the log up to
    // the middle of one.
    Oublie_Journal_En_Attente();
    std::strncpy(Repertoire_Application, rep.chemin().c_str(), sizeof Repertoire_Application - 1);
    const std::size_t coupe = gardees.find('\n', gardees.size() / 2) + 12;
    rep.ecrit("erreur.log", avant + gardees.substr(0, coupe));
    rep.ecrit("erreur.attente.log", "#erreur.log:" + std::to_string(avant.size()) + "\n" + gardees);
    EXPECT_TRUE(Reessaie_Journal_Erreurs());
    EXPECT_EQ(rep.lit("erreur.log"), avant + gardees);
    EXPECT_FALSE(rep.existe("erreur.attente.log"));
}

// A process that is not the station (a second start, which ends at once)
// writes its own lines to the log or keeps them in memory, and leaves the
// lines the station keeps beside the log as they are: the station writes
// them, once.
TEST_F(Journal, OnlyTheStationTakesUpTheLinesKeptBesideTheLog) {
    const std::string gardees = Alarmes_Gardees(3);
    rep.ecrit("erreur.attente.log", gardees);
    Regle_Station_Journal(false);
    EXPECT_EQ(Alarme("Start Alarme", 2016), 1);
    EXPECT_EQ(rep.lit("erreur.log"), "14/12/2026\t12:00:01\tStart Alarme:2016\n");
    Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
    EXPECT_EQ(Alarme("End Alarme", 2016), 0);
    EXPECT_FALSE(Reessaie_Journal_Erreurs(true));
    Simule_Refus_Ecriture(0);
    EXPECT_EQ(rep.lit("erreur.attente.log"), gardees);
    EXPECT_FALSE(rep.existe("erreur.perte.log"));
    EXPECT_TRUE(Reessaie_Journal_Erreurs(true));
    EXPECT_EQ(rep.lit("erreur.log"),
              "14/12/2026\t12:00:01\tStart Alarme:2016\n14/12/2026\t12:00:01\tEnd Alarme:2016\n");
    EXPECT_EQ(rep.lit("erreur.attente.log"), gardees);
}

// The time of a file as the log writes times: "DD/MM/YYYY" and "HH:MM:SS".
void Heure_Fichier(const std::string& chemin, char date[16], char heure[16]) {
    WIN32_FILE_ATTRIBUTE_DATA a{};
    FILETIME local;
    SYSTEMTIME t{};
    ASSERT_TRUE(GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &a));
    FileTimeToLocalFileTime(&a.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &t);
    Formate_Date_Heure(t, date, heure);
}

// A full disk: neither the log nor the file beside it takes the alarm line,
// and the program is killed.  What survives is the empty marker (a name takes
// no room), and the next start says, once, in the log and the notice window,
// that alarm lines may have been lost and from when: the marker's time.  A
// start that cannot write the log either keeps that word beside it for the
// next one.
TEST_F(Journal, WhenNothingCouldKeepTheLinesTheNextStartSaysSinceWhen) {
    ASSERT_EQ(Alarme("Start Alarme", 2001), 1);
    Simule_Disque_Plein(0);
    EXPECT_EQ(Alarme("Start Alarme", 2016), 0);
    ASSERT_TRUE(rep.existe("erreur.perte.log"));
    char date[16] = {}, heure[16] = {};
    ASSERT_NO_FATAL_FAILURE(Heure_Fichier(rep.fichier("erreur.perte.log"), date, heure));
    char note[1024];
    std::snprintf(note, sizeof note, Texte_Programme(MSG_JOURNAL_PERTE_ARRET), date, heure,
                  rep.fichier("erreur.attente.log").c_str());
    Oublie_Journal_En_Attente();  // the program killed

    // Restarted on the full disk: it says so, and the marker stays.
    EXPECT_FALSE(Reessaie_Journal_Erreurs(true));
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_EQ(vues[0].texte, note);
    EXPECT_FALSE(vues[0].bloquante);
    EXPECT_TRUE(rep.existe("erreur.perte.log"));
    Oublie_Journal_En_Attente();  // killed again
    vues.clear();

    // Restarted with room again, the log held: the word is kept beside the
    // log and the marker goes.
    Simule_Disque_Plein(-1);
    HANDLE tenu = CreateFileA(rep.fichier("erreur.log").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(Reessaie_Journal_Erreurs(true));
    EXPECT_EQ(vues.size(), 1u);
    EXPECT_FALSE(rep.existe("erreur.perte.log"));
    EXPECT_NE(rep.lit("erreur.attente.log").find(note), std::string::npos);
    Oublie_Journal_En_Attente();  // killed again
    CloseHandle(tenu);
    vues.clear();

    // Restarted: the log has it, once, after the lines before the loss.
    EXPECT_TRUE(Reessaie_Journal_Erreurs());
    const std::vector<std::string> l = Lignes(rep.lit("erreur.log"));
    ASSERT_EQ(l.size(), 2u) << rep.lit("erreur.log");
    EXPECT_EQ(l[0], "14/12/2026\t12:00:01\tStart Alarme:2001");
    EXPECT_NE(l[1].find(std::string("Avertissement:") + note), std::string::npos) << l[1];
    EXPECT_TRUE(vues.empty());
    EXPECT_FALSE(rep.existe("erreur.attente.log"));
    EXPECT_FALSE(rep.existe("erreur.perte.log"));
}

// A run that could not keep the word of an earlier loss beside the log (that
// file full) writes it from memory with the kept lines, and is killed at
// each step of that writing: the next start tells the loss no second time,
// and every kept line is in the log once.
TEST_F(Journal, ALossIsToldOnceWhateverStepTheWritingStopsAt) {
    const std::string avant = "14/12/2026\t00:00:00\tEnd Alarme:2001\n";
    std::string gardees;
    for (int n = 0; gardees.size() + Alarmes_Gardees(1, n).size() <= TAILLE_MAX_GARDE; ++n)
        gardees += Alarmes_Gardees(1, n);
    for (const EtapeVidange etape : {EtapeVidange::Marquee, EtapeVidange::Ecrites, EtapeVidange::Finie}) {
        SCOPED_TRACE(static_cast<int>(etape));
        RepertoireTemp station;
        station.ecrit("erreur.log", avant);
        station.ecrit("erreur.attente.log", gardees);
        station.ecrit("erreur.perte.log", "");
        char date[16] = {}, heure[16] = {};
        ASSERT_NO_FATAL_FAILURE(Heure_Fichier(station.fichier("erreur.perte.log"), date, heure));
        char note[1024];
        std::snprintf(note, sizeof note, Texte_Programme(MSG_JOURNAL_PERTE_ARRET), date, heure,
                      station.fichier("erreur.attente.log").c_str());
        ASSERT_NO_FATAL_FAILURE(Arrete_Puis_Redemarre(etape, station));
        const std::string journal = station.lit("erreur.log");
        ASSERT_EQ(journal.compare(0, avant.size() + gardees.size(), avant + gardees), 0);
        const std::vector<std::string> fin = Lignes(journal.substr(avant.size() + gardees.size()));
        ASSERT_EQ(fin.size(), 1u) << journal.substr(avant.size() + gardees.size());
        EXPECT_NE(fin[0].find(note), std::string::npos) << fin[0];
        EXPECT_FALSE(station.existe("erreur.attente.log"));
        EXPECT_FALSE(station.existe("erreur.perte.log"));
    }
}

// The alarm lines of a log, in order.
std::vector<std::string> Alarmes_Du_Journal(const std::string& texte) {
    std::vector<std::string> alarmes;
    for (const std::string& l : Lignes(texte))
        if (Ligne_Journal_Alarmes(l)) alarmes.push_back(l);
    return alarmes;
}

// The file of the lines kept beside the log, with 3 of them, that cannot be
// rewritten or removed (made read-only; held by another program that lets
// others read it), the log itself writable, then 5 new alarm lines: the log
// holds the 8 once each, in order, the new lines not held back behind that
// file; it is told once.  Restarted (still held, then let go), no line comes
// twice, and the file goes once it can.
TEST_F(Journal, AKeptLinesFileThatCannotBeRewrittenOrRemovedHoldsBackNoLine) {
    enum class Blocage { LectureSeule, Tenu };
    for (const Blocage blocage : {Blocage::LectureSeule, Blocage::Tenu}) {
        SCOPED_TRACE(blocage == Blocage::Tenu ? "held" : "read-only");
        RepertoireTemp station;
        Oublie_Journal_En_Attente();
        vues.clear();
        std::strncpy(Repertoire_Application, station.chemin().c_str(), sizeof Repertoire_Application - 1);
        const std::string gardees = Alarmes_Gardees(3);
        station.ecrit("erreur.log", "");
        station.ecrit("erreur.attente.log", gardees);
        const std::string garde = station.fichier("erreur.attente.log");
        HANDLE tenu = INVALID_HANDLE_VALUE;
        if (blocage == Blocage::LectureSeule) {
            ASSERT_TRUE(SetFileAttributesA(garde.c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            tenu = CreateFileA(garde.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
        }
        std::vector<std::string> attendues = Lignes(gardees);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Ecrit_Erreur_Log(p, nullptr, station.chemin().c_str(), "Start Alarme", 3000 + i, true), 1) << i;
            attendues.push_back("14/12/2026	12:00:01	Start Alarme:" + std::to_string(3000 + i));
        }
        EXPECT_EQ(Alarmes_Du_Journal(station.lit("erreur.log")), attendues) << station.lit("erreur.log");
        EXPECT_EQ(Lignes_Journal_En_Attente(), 0u);
        // Told once, in the log and the notice window, naming the file.
        ASSERT_EQ(vues.size(), 1u);
        EXPECT_FALSE(vues[0].bloquante);
        EXPECT_NE(vues[0].texte.find(garde), std::string::npos) << vues[0].texte;
        const std::vector<std::string> lignes = Lignes(station.lit("erreur.log"));
        EXPECT_EQ(lignes.size(), attendues.size() + 1);

        if (tenu != INVALID_HANDLE_VALUE) {
            // Restarted while it is still held: nothing again, nothing told.
            Oublie_Journal_En_Attente();
            vues.clear();
            EXPECT_TRUE(Reessaie_Journal_Erreurs(true));
            EXPECT_EQ(Lignes(station.lit("erreur.log")), lignes);
            EXPECT_TRUE(vues.empty());
            CloseHandle(tenu);
        }
        // Restarted once it can go: it goes, and nothing comes twice.
        Oublie_Journal_En_Attente();
        vues.clear();
        EXPECT_TRUE(Reessaie_Journal_Erreurs(true));
        EXPECT_EQ(Lignes(station.lit("erreur.log")), lignes);
        EXPECT_TRUE(vues.empty());
        EXPECT_FALSE(station.existe("erreur.attente.log"));
        EXPECT_FALSE(station.existe("erreur.attente.marque.log"));
        SetFileAttributesA(garde.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// erreur.1.log held by another program: the log cannot be rotated.  It goes
// on growing rather than lose a line, which is told once, in the log and the
// notice window; once the old log is let go, the next line rotates it.
TEST_F(Journal, ARotationRefusedIsToldOnceAndTriedAgain) {
    Regle_Taille_Max_Journal_Erreurs(1000);
    rep.ecrit("erreur.1.log", "ancien\n");
    HANDLE tenu = CreateFileA(rep.fichier("erreur.1.log").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(Alarme("Start Alarme", 2000 + i), 1);
    const std::string texte = rep.lit("erreur.log");
    EXPECT_GT(texte.size(), 1000u);
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_FALSE(vues[0].bloquante);
    EXPECT_NE(vues[0].texte.find(rep.fichier("erreur.1.log")), std::string::npos) << vues[0].texte;
    const std::vector<std::string> l = Lignes(texte);
    ASSERT_EQ(l.size(), 61u);
    int dits = 0, alarmes = 0;
    for (const std::string& ligne : l) {
        dits += ligne.find(vues[0].texte) != std::string::npos;
        alarmes += ligne.find("\tStart Alarme:20") != std::string::npos;
    }
    EXPECT_EQ(dits, 1);
    EXPECT_EQ(alarmes, 60);
    CloseHandle(tenu);

    Alarme("End Alarme", 2000);
    EXPECT_EQ(rep.lit("erreur.1.log"), texte);
    EXPECT_EQ(rep.lit("erreur.log"), "14/12/2026\t12:00:01\tEnd Alarme:2000\n");
    EXPECT_EQ(vues.size(), 1u);
}

// A step held for ever (a box nobody answers) does not pile its warnings up:
// the first ones are shown when it ends, the others counted in one more.
TEST_F(Journal, WarningsHeldByAStepAreBounded) {
    {
        AvisDifferes tenue;
        for (std::size_t i = 0; i < ListeAvis::MAXIMUM + 25; ++i) Avis("retenu " + std::to_string(i));
        EXPECT_TRUE(vues.empty());
    }
    ASSERT_EQ(vues.size(), ListeAvis::MAXIMUM + 1);
    EXPECT_EQ(vues[0].texte, "retenu 0");
    char attendu[256];
    std::snprintf(attendu, sizeof attendu, Texte_Programme(MSG_AVIS_RETENUS_EN_PLUS), "25");
    EXPECT_EQ(vues.back().texte, attendu);
    // Each of them is in the log all the same.
    EXPECT_NE(rep.lit("erreur.log").find("retenu 124\n"), std::string::npos);
}

// A source whose fault comes at every tick: one line when it starts, one when
// it has stayed away five minutes, with the count and the times; in the
// notice window both times.
TEST_F(Journal, AFaultAtEveryTickIsToldAtItsStartAndItsEnd) {
    int64_t t = 5000;
    Regle_Horloge_Fautes([&] { return t; });
    SourceFautes source(Dire_Par_Avis("Essai"));
    for (int i = 0; i < 50; ++i, ++t) source.Constate("voie 3", "voie 3 morte");
    Balaye_Fautes_Repetees();
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_EQ(vues[0].texte, "voie 3 morte");
    EXPECT_FALSE(vues[0].bloquante);
    t += EtatFautes::SILENCE;
    Balaye_Fautes_Repetees();
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_NE(vues[1].texte.find("50"), std::string::npos) << vues[1].texte;
    EXPECT_NE(vues[1].texte.find("voie 3 morte"), std::string::npos);
    const std::vector<std::string> l = Lignes(rep.lit("erreur.log"));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[1].find(vues[1].texte), std::string::npos);
    EXPECT_EQ(Avis_En_Cours().Notes().size(), 2u);
}

}  // namespace
