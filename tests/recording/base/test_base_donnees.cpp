// The result database against real databases: SQLite through its ODBC driver
// (a file in a temporary folder) and PostgreSQL (the private server that
// scripts/postgres-test.sh starts; these tests skip when it is not running),
// each through ODBC and through ADO.  Rows are read back with the databases'
// own command-line tools, run as Unix commands from the Wine process.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recording/base_donnees.h"
#include "recording/interfaces_ado.h"
#include "recording/lien_base.h"
#include "tests/support/base_essai.h"
#include "tests/support/pair_tcp.h"
#include "core/boite_message.h"
#include "core/messages.h"
#include "recording/colonnes_base.h"
#include "core/commandes_tty.h"
#include "recording/fichier_resultat.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/records.h"
#include "core/trace.h"

namespace {

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::stringstream s(texte);
    std::string l;
    while (std::getline(s, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) lignes.push_back(l);
    }
    return lignes;
}

std::vector<std::string> Champs(const std::string& ligne, char sep) {
    std::vector<std::string> champs;
    std::stringstream s(ligne);
    std::string c;
    while (std::getline(s, c, sep)) champs.push_back(c);
    if (!ligne.empty() && ligne.back() == sep) champs.push_back("");
    return champs;
}

struct Base {
    const char* nom;
    bool postgres;
};

class BaseDonnees : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Langue_Courante = LANGUE_FRANCAIS;
        for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
        CoInitialize(nullptr);
    }

    void SetUp() override {
        std::memset(&param_, 0, sizeof param_);
        pParam = &param_;
        dossier_ = Dossier_Unix_Processus() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryA(Vers_Windows(dossier_).c_str(), nullptr);
        lstrcpynA(Repertoire_Application, Vers_Windows(dossier_).c_str(), sizeof Repertoire_Application);
        Installation();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            messages_.push_back(b);
            return IDOK;
        });
        odbcini_ = Env("ODBCINI");
        pg_ = Postgres_Pret();
    }

    void TearDown() override {
        // Whatever the test left, the link is closed and quiet before the
        // next one.
        Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
        EXPECT_TRUE(Attente_Lien_Base(60000));
        Regle_Horloge_Lien_Base(nullptr);
        Regle_Delais_Base(DelaisLienBase{});
        Retire_Hook_Boite_Message();
        Unix("rm -rf " + dossier_);
        if (pg_) Psql("DROP TABLE IF EXISTS " + table_);
        pParam = nullptr;
    }

    // Two racks: rack 1 holds a type 1 and a type 3 channel and a valve
    // module, rack 2 a type 30 and a type 2 channel; a third, deactivated
    // rack has a channel too.
    void Installation() {
        Alloue_Config_Inst();
        Config_Inst->Nb_Racks = 3;
        Alloue_Racks(3);
        auto voie = [](int r, int c, int type, const char* nom) {
            Tab_Racks[r]->Voie[c].Type = type;
            lstrcpynA(Tab_Racks[r]->Voie[c].Nom_Capteur, nom, sizeof Tab_Racks[r]->Voie[c].Nom_Capteur);
        };
        voie(1, 1, 1, "HLS1");
        voie(1, 2, 3, "HLS3");
        Tab_Racks[1]->Nb_Modules = 1;
        lstrcpynA(Tab_Racks[1]->Module[1].Nom, "VANNE1", 16);
        Tab_Racks[1]->Module[1].Etat = 2;
        voie(2, 1, 30, "WPS1");
        voie(2, 2, 2, "HLS2");
        voie(3, 1, 1, "HORS");
        Tab_Racks[3]->Etat_Rack = ETAT_RACK_DESACTIVE;
        for (int r = 1; r <= 3; ++r) Tab_Racks[r]->Etat_Rack = r == 3 ? ETAT_RACK_DESACTIVE : 0;
        param_.Periode_Acq = 0.7;
        param_.Periode_Sauvegarde_Continu = 7.0;
        param_.sauve_fichier = 1;
        param_.Format_Fichier = 1;
        lstrcpynA(param_.Table_Access, table_.c_str(), sizeof param_.Table_Access);
    }

    // Sums of one save period: sample i of element e is base + e + i/4.
    // `ajoute`: added to the sums as they stand, as the acquisition does.
    void Periode(int enregistrement, bool ajoute = false) {
        for (int r = 1; r <= 3; ++r) {
            RackRecord* rack = Tab_Racks[r];
            rack->NbPt = ajoute ? rack->NbPt + 4 : 4;
            for (int e = 0; e < 20; ++e) {
                if (!ajoute) {
                    rack->Somme[e] = 0;
                    rack->Somme_Carres[e] = 0;
                }
                for (int i = 0; i < 4; ++i) {
                    const double v = 10.0 * enregistrement + e + 0.25 * i;
                    rack->Somme[e] += v;
                    rack->Somme_Carres[e] += v * v;
                }
            }
        }
        param_.Time_Enregistrement = 1700000000 + 7 * enregistrement;
        std::snprintf(param_.Texte_Date, sizeof param_.Texte_Date, "14/12/2026");
        std::snprintf(param_.Texte_Heure, sizeof param_.Texte_Heure, "10:00:%02d", 7 * enregistrement % 60);
    }

    // The values a row of record n must hold, in column order, computed from
    // the rack sums as the result file computes its means.
    std::vector<double> Attendu(int enregistrement) {
        Periode(enregistrement);
        std::vector<double> v = {double(param_.Time_Enregistrement), 0.7, 7.0};
        const RackRecord& r1 = *Tab_Racks[1];
        const RackRecord& r2 = *Tab_Racks[2];
        v.push_back(Moyenne_Element(r1, 0));   // D_HLS1
        v.push_back(Moyenne_Element(r1, 1));   // T_HLS1
        v.push_back(Moyenne_Element(r1, 2));   // D_HLS3
        v.push_back(4);                        // R_1_NbPt
        v.push_back(2);                        // VANNE1
        v.push_back(Moyenne_Element(r2, 0));   // X_WPS1
        v.push_back(Moyenne_Element(r2, 1));   // Y_WPS1
        v.push_back(Moyenne_Element(r2, 2));   // D_HLS2
        v.push_back(Moyenne_Element(r2, 3));   // T_HLS2
        v.push_back(4);                        // R_2_NbPt
        return v;
    }

    std::string Sqlite(const std::string& sql) {
        return Unix("sqlite3 -separator '|' " + dossier_ + "/mesures.db \"" + sql + "\"");
    }
    std::string Relit(bool postgres, const std::string& sql) { return postgres ? Psql(sql) : Sqlite(sql); }

    static std::string Port_Serveur(int port) { return port != 0 ? std::to_string(port) : Env("TV_PG_PORT"); }

    // The result table of the installation, made by the server's own tool
    // (no key: rows of the same instant are all kept).
    void Cree_Table_Psql() {
        Psql("DROP TABLE IF EXISTS " + table_);
        std::string sql = Texte_Creation_Table(table_) + ";";
        for (const ColonneBase& c : Colonnes_Base(*Config_Inst, Tab_Racks, "R_"))
            sql += Texte_Ajout_Colonne(table_, c) + ";";
        Psql(sql);
    }

    // A file data source for the ODBC link, in the application directory;
    // `port`: the server's, or a peer's in front of it.
    void Source_Fichier(bool postgres, const std::string& base = "", int port = 0) {
        std::string dsn = "[ODBC]\n";
        if (postgres) {
            dsn += "DRIVER=PostgreSQL Unicode\nSERVERNAME=127.0.0.1\nPORT=" + Port_Serveur(port) +
                   "\nDATABASE=" + (base.empty() ? Env("TV_PG_DATABASE") : base) +
                   "\nUID=postgres\nPWD=" + Env("TV_PG_PASSWORD") + "\n";
        } else {
            dsn += "DRIVER=" + (base.empty() ? std::string("SQLite3") : base) + "\nDATABASE=" + dossier_ + "/mesures.db\n";
        }
        Ecrit(dossier_ + "/source.dsn", dsn);
        lstrcpynA(param_.DataSource, "source.dsn", sizeof param_.DataSource);
        param_.type_lien_access = 0;
    }

    // A data source of the driver manager for the ADO link.
    bool Source_Nommee(bool postgres, int port = 0) {
        if (odbcini_.empty()) return false;
        // A name of its own at each write: the driver manager keeps what it
        // read of its file and may not see a rewrite within the same second
        // (same size, same time), and would then reach the last test's port.
        static int ecritures = 0;
        const std::string nom = "TarvaneTest" + std::to_string(GetCurrentProcessId()) + "_" +
                                std::to_string(++ecritures) + (postgres ? "PG" : "SQ");
        std::string dsn = "[" + nom + "]\n";
        if (postgres) {
            dsn += "Driver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" + Port_Serveur(port) +
                   "\nDatabase=" + Env("TV_PG_DATABASE") + "\nUsername=postgres\nPassword=" +
                   Env("TV_PG_PASSWORD") + "\npqopt=application_name=" + Application() + "\n";
        } else {
            dsn += "Driver=SQLite3\nDatabase=" + dossier_ + "/mesures.db\n";
        }
        Ecrit(odbcini_, dsn);
        lstrcpynA(param_.StringConnection, "Provider=MSDASQL;Data Source=", sizeof param_.StringConnection);
        lstrcpynA(param_.Nom_Base_Access, nom.c_str(), sizeof param_.Nom_Base_Access);
        param_.type_lien_access = 1;
        return true;
    }

    // The name the server knows this process's connections by (through a
    // data source of the driver manager), and how many it holds.
    static std::string Application() { return "tarvane_essai_" + std::to_string(GetCurrentProcessId()); }
    static int Connexions_Serveur() {
        return std::atoi(
            Psql("SELECT count(*) FROM pg_stat_activity WHERE application_name = '" + Application() + "'").c_str());
    }
    // The server's connections from this process become `attendues` within
    // a few seconds (the link's thread closes them on its own); their count.
    static int Connexions_Serveur_Devenues(int attendues) {
        int n = Connexions_Serveur();
        for (int i = 0; i < 50 && n != attendues; ++i) {
            Sleep(100);
            n = Connexions_Serveur();
        }
        return n;
    }
    // The sockets this process holds, as the system counts them: the
    // process is the one listening on `port` (a peer of the test's).
    static int Sockets_Processus(int port) {
        const std::string pid =
            Unix("ss -Hltnp 'sport = :" + std::to_string(port) + "' | sed -n 's/.*pid=\\([0-9]*\\).*/\\1/p' | head -n 1");
        const int n = std::atoi(pid.c_str());
        if (n <= 0) return -1;
        return std::atoi(Unix("ls -l /proc/" + std::to_string(n) + "/fd | grep -c 'socket:'").c_str());
    }

    void Verifie_Lignes(bool postgres, const std::vector<int>& enregistrements) {
        const auto lignes = Lignes(Relit(postgres, "SELECT * FROM " + table_ + " ORDER BY UTC"));
        ASSERT_EQ(lignes.size(), enregistrements.size()) << Relit(postgres, "SELECT * FROM " + table_);
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const auto champs = Champs(lignes[i], '|');
            const auto attendu = Attendu(enregistrements[i]);
            ASSERT_EQ(champs.size(), attendu.size() + 1) << lignes[i];
            EXPECT_EQ(std::atof(champs[0].c_str()), attendu[0]);
            char dh[40];
            std::snprintf(dh, sizeof dh, "14/12/2026  10:00:%02d", 7 * enregistrements[i] % 60);
            EXPECT_EQ(champs[1], dh);
            for (std::size_t k = 1; k < attendu.size(); ++k) {
                EXPECT_NEAR(std::atof(champs[k + 1].c_str()), attendu[k], 1e-4 * std::fabs(attendu[k]))
                    << "column " << k + 1 << " of " << lignes[i];
            }
        }
    }

    void Verifie_Colonnes(bool postgres) {
        const std::string sql = postgres
            ? "SELECT column_name FROM information_schema.columns WHERE table_name=lower('" + table_ +
                  "') ORDER BY ordinal_position"
            : "SELECT name FROM pragma_table_info('" + table_ + "')";
        auto noms = Lignes(Relit(postgres, sql));
        for (auto& n : noms) {
            for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(noms, (std::vector<std::string>{"utc", "d_h", "p_echantillonnage", "p_sauvegarde", "d_hls1",
                                                  "t_hls1", "d_hls3", "r_1_nbpt", "vanne1", "x_wps1", "y_wps1",
                                                  "d_hls2", "t_hls2", "r_2_nbpt"}));
    }

    // Connect, create, extend through the save dialog's steps, then N rows.
    void Cycle(bool postgres, int n) {
        Etapes_Base_Sauvegarde(nullptr, "");
        ASSERT_EQ(param_.Base_Connectee, 1) << Derniere_Erreur_ADO();
        ASSERT_TRUE(messages_.empty()) << messages_[0].texte << " / " << Derniere_Erreur_ADO();
        EXPECT_EQ(param_.Resultat_Creation_Table, 0);
        EXPECT_EQ(param_.Resultat_Modif_Table, 0);
        Verifie_Colonnes(postgres);
        for (int i = 1; i <= n; ++i) {
            Periode(i);
            Enregistre();
            EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0) << "row " << i << " " << Derniere_Erreur_ADO();
            EXPECT_EQ(Tab_Racks[1]->NbPt, 0.0);
            EXPECT_EQ(Tab_Racks[1]->Somme[0], 0.0);
        }
        EXPECT_EQ(param_.Nombre_Enregistrements, n);
        // A second row of the same instant is refused (key or unique index).
        Periode(n);
        Enregistre();
        EXPECT_EQ(param_.Erreur_Transfert_ODBC, 1);
        Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
        EXPECT_EQ(param_.Base_Connectee, 0);
        EXPECT_EQ(Lien_Base_Odbc, nullptr);
        Attend();
        std::vector<int> attendus;
        for (int i = 1; i <= n; ++i) attendus.push_back(i);
        ASSERT_NO_FATAL_FAILURE(Verifie_Lignes(postgres, attendus));
    }

    // A database recording over SQLite with its copy in the day's file.
    void Base_Et_Fichier_Du_Jour() {
        Source_Fichier(false);
        Etapes_Base_Sauvegarde(nullptr, "");
        ASSERT_EQ(param_.Base_Connectee, 1);
        ASSERT_NO_FATAL_FAILURE(Fichier_Du_Jour());
    }

    // The day's file of the records, open.
    void Fichier_Du_Jour() {
        param_.Jour = 14;
        Jour_Dernier_Fichier = Jour_Courant_Fichier = 14;
        lstrcpynA(param_.Chemin_NomFichier, (Vers_Windows(dossier_) + "\\jour.TXT").c_str(),
                  sizeof param_.Chemin_NomFichier);
        Fichier_Resultat = Ouvre_Fichier_Jour(param_.Chemin_NomFichier);
        ASSERT_NE(Fichier_Resultat, INVALID_HANDLE_VALUE);
    }

    // The threads given up since there were `abandonnes` have ended (their
    // calls returned), within a few seconds.
    static void Abandonnes_Finis(int abandonnes) {
        for (int i = 0; i < 250 && FilBase::Abandonnes_En_Vie() > abandonnes; ++i) Sleep(20);
        EXPECT_EQ(FilBase::Abandonnes_En_Vie(), abandonnes);
    }

    // The link's bounds shortened, in seconds (the schedule's kept).
    static void Delais_Courts(int connexion, int requete, int marge) {
        DelaisLienBase d;
        d.connexion = connexion;
        d.requete = requete;
        d.marge = marge;
        Regle_Delais_Base(d);
    }

    // The link's thread has answered everything handed over.
    void Attend() { ASSERT_TRUE(Attente_Lien_Base(60000)); }
    // A recording's link to the server through `pair`, over ADO or ODBC,
    // its connection answered; false when ADO has no place for its data
    // source.
    bool Lien_Par(const PairTcp& pair, bool ado) {
        if (ado) {
            if (!Source_Nommee(true, pair.Port())) return false;
        } else {
            Source_Fichier(true, "", pair.Port());
        }
        Connecte_Base_Enregistrement();
        Attend();
        return true;
    }
    // One record to the database, its answer taken.
    void Enregistre() {
        Enregistre_Mesures_Base();
        Attend();
    }

    ParamBlock param_{};
    std::string dossier_;
    std::string table_ = "Mesures";
    std::string odbcini_;
    bool pg_ = false;
    std::vector<BoiteMessageVue> messages_;
};

#define SANS_POSTGRES_SKIP()                                                                      \
    if (!pg_) GTEST_SKIP() << "no PostgreSQL server answering (TV_PG_PORT unset or server down): " \
                              "run ./test, which starts one with scripts/postgres-test.sh"

TEST_F(BaseDonnees, CycleCompletOdbcSqlite) {
    Source_Fichier(false);
    ASSERT_NO_FATAL_FAILURE(Cycle(false, 3));
}

TEST_F(BaseDonnees, CycleCompletOdbcPostgres) {
    SANS_POSTGRES_SKIP();
    Source_Fichier(true);
    ASSERT_NO_FATAL_FAILURE(Cycle(true, 3));
}

TEST_F(BaseDonnees, CycleCompletAdoSqlite) {
    if (!Source_Nommee(false)) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
    ASSERT_NO_FATAL_FAILURE(Cycle(false, 3));
}

TEST_F(BaseDonnees, CycleCompletAdoPostgres) {
    SANS_POSTGRES_SKIP();
    if (!Source_Nommee(true)) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
    ASSERT_NO_FATAL_FAILURE(Cycle(true, 3));
}

// The server stops during a recording: alarm 6000, the program goes on, the
// outage is told once, and the records due meanwhile miss the database
// without the server being tried at each of them.  Once it is back, the link
// is made again on its schedule, that is told once with the records missed,
// and rows come again.
TEST_F(BaseDonnees, ServeurArreteEtRevenu) {
    SANS_POSTGRES_SKIP();
    int64_t horloge = 1000;
    Regle_Horloge_Lien_Base([&] { return horloge; });
    const std::string script = std::string(TV_SOURCE_DIR) + "/scripts/postgres-test.sh";
    Source_Fichier(true);
    Etapes_Base_Sauvegarde(nullptr, "");
    ASSERT_EQ(param_.Base_Connectee, 1);
    Periode(1);
    Enregistre();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0);

    Unix("bash -c '. " + script + " && tv_postgres_pause'");
    Periode(2);
    Enregistre();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 1);
    EXPECT_EQ(Tab_Racks[1]->NbPt, 0.0);  // the record is lost, the sums start again
    EXPECT_EQ(param_.Base_Connectee, 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].texte.rfind("Base de données hors d'atteinte depuis le ", 0), 0u) << messages_[0].texte;
    EXPECT_NE(messages_[0].texte.find("(source \"source.dsn\") : connexion perdue."), std::string::npos)
        << messages_[0].texte;
    Periode(3);
    EXPECT_FALSE(Enregistre_Mesures_Base());
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 1);

    Unix("bash -c '. " + script + " && tv_postgres_resume'");
    // Not tried at the record: on the schedule, 10 s after the loss.
    Periode(4);
    EXPECT_FALSE(Enregistre_Mesures_Base());
    horloge += 10;
    Attend();
    EXPECT_EQ(param_.Base_Connectee, 1);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].texte.rfind("Base de données de nouveau atteinte (source \"source.dsn\") : ", 0), 0u)
        << messages_[1].texte;
    EXPECT_NE(messages_[1].texte.find(", 3 enregistrement(s) ne sont pas allés dans la base."), std::string::npos)
        << messages_[1].texte;
    Periode(5);
    Enregistre();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0);
    Periode(6);
    Enregistre();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0);
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    Attend();
    EXPECT_EQ(messages_.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Verifie_Lignes(true, {1, 5, 6}));
}

// A database record also goes to the day's file, with the same values, and
// the file keeps the records the database could not take.
TEST_F(BaseDonnees, FichierDuJourGardeChaqueEnregistrement) {
    // One network with the type-1 sensor of rack 1, channel 1: the day's file
    // lists sensors, the row lists channels.
    Config_Inst->Nb_Reseaux = 1;
    ASSERT_TRUE(Alloue_Reseaux(1));
    SensorRecord& hls = Tab_Reseaux[1]->capteur[1];
    Tab_Reseaux[1]->nb_capteurs = 1;
    hls.type = 1;
    hls.rack = hls.rack_valeurs = 1;
    hls.voie = 1;
    lstrcpynA(hls.nom, "HLS1", sizeof hls.nom);
    Tab_Racks[1]->Voie[1].Decimales_A = 3;  // digits written in the file
    Tab_Racks[1]->Voie[1].Decimales_B = 3;
    Tab_Racks[1]->Voie[1].Decimales_T = 3;

    Source_Fichier(false);
    Etapes_Base_Sauvegarde(nullptr, "");
    ASSERT_EQ(param_.Base_Connectee, 1);
    const std::string fichier = Vers_Windows(dossier_) + "\\jour.TXT";
    param_.Jour = 14;
    Jour_Dernier_Fichier = Jour_Courant_Fichier = 14;
    Fichier_Resultat = Ouvre_Fichier_Jour(fichier.c_str());
    ASSERT_NE(Fichier_Resultat, INVALID_HANDLE_VALUE);
    for (int i = 1; i <= 3; ++i) {
        Periode(i);
        Enregistre_Mesures(nullptr);
        Attend();
        EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0) << i;
        EXPECT_EQ(Tab_Racks[1]->NbPt, 0.0) << i;
    }
    EXPECT_EQ(param_.Nombre_Enregistrements, 3);  // one count for both copies

    // The link is gone: the database takes nothing, the file the fourth record,
    // and the sums start again all the same.
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    Periode(4);
    Enregistre_Mesures(nullptr);
    EXPECT_EQ(param_.Nombre_Enregistrements, 4);
    EXPECT_EQ(Tab_Racks[1]->NbPt, 0.0);
    EXPECT_EQ(Tab_Racks[1]->Somme[0], 0.0);
    Ferme_Fichier_Resultat();
    Attend();
    ASSERT_NO_FATAL_FAILURE(Verifie_Lignes(false, {1, 2, 3}));

    // NUMERO, date, time, an empty cell, then D and its spread, T and its spread.
    std::vector<std::vector<std::string>> donnees;
    for (const std::string& ligne : Lignes(Lit(dossier_ + "/jour.TXT"))) {
        if (!ligne.empty() && ligne[0] >= '1' && ligne[0] <= '9') donnees.push_back(Champs(ligne, '\t'));
    }
    ASSERT_EQ(donnees.size(), 4u) << Lit(dossier_ + "/jour.TXT");
    for (int i = 1; i <= 4; ++i) {
        const auto& cellules = donnees[i - 1];
        ASSERT_GT(cellules.size(), 6u);
        EXPECT_EQ(std::atoi(cellules[0].c_str()), i);
        // The same mean as the database row's D_HLS1 and T_HLS1 (the file keeps
        // its significant digits).
        const std::vector<double> attendu = Attendu(i);
        EXPECT_NEAR(std::atof(cellules[4].c_str()), attendu[3], 1e-3 * std::fabs(attendu[3])) << i;
        EXPECT_NEAR(std::atof(cellules[6].c_str()), attendu[4], 1e-3 * std::fabs(attendu[4])) << i;
    }
}

// The link down and the day's file failing together for three records,
// then both back: the records due meanwhile are lost with their sums, so the
// first record after the outage averages one period, not the whole outage.
// A copy that fails while the database takes the record is told as a copy
// missing from the file, not as records lost.
TEST_F(BaseDonnees, AnOutageOfBothCopiesLeavesNoSumsBehind) {
    ASSERT_NO_FATAL_FAILURE(Base_Et_Fichier_Du_Jour());
    // One save period added to what the sums hold, then its record.
    auto periode = [&](int n) {
        Periode(n, true);
        Enregistre_Mesures(nullptr);
        EXPECT_EQ(Tab_Racks[1]->NbPt, 0.0) << n;
        EXPECT_EQ(Tab_Racks[1]->Somme[0], 0.0) << n;
    };
    for (int r = 1; r <= 3; ++r) {
        Tab_Racks[r]->NbPt = 0;
        std::memset(Tab_Racks[r]->Somme, 0, sizeof Tab_Racks[r]->Somme);
        std::memset(Tab_Racks[r]->Somme_Carres, 0, sizeof Tab_Racks[r]->Somme_Carres);
    }
    periode(1);
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    Simule_Disque_Plein(0);
    for (int n = 2; n <= 4; ++n) periode(n);
    Simule_Disque_Plein(-1);
    Commande_Base_Donnees(nullptr, TTY_ODBC_CONNEXION, 0);
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    periode(5);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0].texte.rfind("Enregistrements perdus depuis le 14/12/2026 \xe0 10:00:14", 0), 0u)
        << messages_[0].texte;
    EXPECT_NE(messages_[1].texte.find("(3 enregistrement(s))"), std::string::npos) << messages_[1].texte;

    // The database takes the records while the copy fails.
    Simule_Disque_Plein(0);
    periode(6);
    Simule_Disque_Plein(-1);
    periode(7);
    ASSERT_EQ(messages_.size(), 4u);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(messages_[i].texte.rfind("Copie des enregistrements", 0), 0u) << messages_[i].texte;
        EXPECT_EQ(messages_[i].texte.find("perdus"), std::string::npos) << messages_[i].texte;
    }
    EXPECT_NE(messages_[3].texte.find("(1 enregistrement(s)"), std::string::npos) << messages_[3].texte;
    Ferme_Fichier_Resultat();
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    Attend();

    // Each row holds one period: four samples and that period's mean.
    const auto lignes = Lignes(Sqlite("SELECT R_1_NbPt, D_HLS1 FROM " + table_ + " ORDER BY UTC"));
    ASSERT_EQ(lignes.size(), 4u) << Sqlite("SELECT * FROM " + table_);
    const int enregistrements[] = {1, 5, 6, 7};
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const auto champs = Champs(lignes[i], '|');
        ASSERT_EQ(champs.size(), 2u) << lignes[i];
        EXPECT_EQ(std::atoi(champs[0].c_str()), 4) << lignes[i];
        EXPECT_NEAR(std::atof(champs[1].c_str()), 10.0 * enregistrements[i] + 0.375, 1e-3) << lignes[i];
    }
}

// The day's copy fails for a record the database then refuses (a row of an
// instant it already holds): that record is lost, and told so, not as a copy
// missing from the file.
TEST_F(BaseDonnees, ACopyThatFailsForARowTheDatabaseRefusesIsALoss) {
    ASSERT_NO_FATAL_FAILURE(Base_Et_Fichier_Du_Jour());
    Periode(1);
    Enregistre_Mesures(nullptr);
    Attend();
    Simule_Disque_Plein(0);
    Periode(1);
    Enregistre_Mesures(nullptr);
    Attend();
    Simule_Disque_Plein(-1);
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 1);
    // Told as a copy missing when it failed, then as a loss once refused.
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0].texte.rfind("Copie des enregistrements", 0), 0u) << messages_[0].texte;
    EXPECT_EQ(messages_[1].texte.rfind("Enregistrements perdus depuis le 14/12/2026", 0), 0u) << messages_[1].texte;
    Periode(2);
    Enregistre_Mesures(nullptr);
    Attend();
    ASSERT_EQ(messages_.size(), 3u);
    EXPECT_EQ(messages_[2].texte.rfind("Enregistrements perdus du 14/12/2026", 0), 0u) << messages_[2].texte;
    EXPECT_NE(messages_[2].texte.find("(1 enregistrement(s))"), std::string::npos) << messages_[2].texte;
    Ferme_Fichier_Resultat();
}

// A table name that is not a plain identifier: the message that says the
// name is not allowed, nothing sent to the database, and the link still works
// for a good name.
TEST_F(BaseDonnees, NomDeTableRefuse) {
    Source_Fichier(false);
    lstrcpynA(param_.Table_Access, "x(a INTEGER); DROP TABLE y", sizeof param_.Table_Access);
    Etapes_Base_Sauvegarde(nullptr, "");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].texte, std::string(Texte_Programme(MSG_TABLE_NON_AUTORISEE)) + " " + param_.Table_Access);
    EXPECT_EQ(messages_[0].titre, D3[79]);
    EXPECT_EQ(param_.Resultat_Creation_Table, -1);
    EXPECT_EQ(param_.Base_Connectee, 1);
    EXPECT_EQ(Sqlite("SELECT count(*) FROM sqlite_master"), "0\n");
    // A recording with the refused name sends nothing and raises the alarm.
    Periode(1);
    Enregistre_Mesures_Base();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 1);

    messages_.clear();
    lstrcpynA(param_.Table_Access, table_.c_str(), sizeof param_.Table_Access);
    Etapes_Base_Sauvegarde(nullptr, "x(a INTEGER); DROP TABLE y");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(param_.Resultat_Modif_Table, 0);
    Enregistre();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0);
}

// A sensor name that is not an identifier: the column message, the link is
// dropped, no column is added.
TEST_F(BaseDonnees, NomDeCapteurRefuse) {
    Source_Fichier(false);
    lstrcpynA(Tab_Racks[2]->Voie[1].Nom_Capteur, "W real,x", 15);
    param_.Compteur_Modif_Config = 3;
    Etapes_Base_Sauvegarde(nullptr, "");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_STREQ(messages_[0].texte.c_str(), D4[30]);
    EXPECT_STREQ(messages_[0].titre.c_str(), D4[31]);
    EXPECT_EQ(param_.Resultat_Modif_Table, -1);
    EXPECT_EQ(param_.Base_Connectee, 0);
    EXPECT_EQ(param_.Compteur_Modif_Config_Table, 0);
    EXPECT_EQ(Sqlite("SELECT count(*) FROM pragma_table_info('Mesures')"), "4\n");
}

// Names used twice: the database refuses the second column (the message of
// the configuration's duplicate names).
TEST_F(BaseDonnees, NomDeCapteurDouble) {
    Source_Fichier(false);
    lstrcpynA(Tab_Racks[2]->Voie[2].Nom_Capteur, "HLS1", 15);
    Tab_Racks[2]->Voie[2].Type = 1;
    Etapes_Base_Sauvegarde(nullptr, "");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_STREQ(messages_[0].texte.c_str(), D4[30]);
    EXPECT_EQ(param_.Base_Connectee, 0);
}

// A second OK with the same table and configuration touches nothing.
TEST_F(BaseDonnees, MemeTableDeuxFois) {
    Source_Fichier(false);
    Etapes_Base_Sauvegarde(nullptr, "");
    ASSERT_TRUE(messages_.empty());
    Etapes_Base_Sauvegarde(nullptr, table_.c_str());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(param_.Base_Connectee, 1);
    EXPECT_TRUE(Table_Base_A_Jour());
    param_.Compteur_Modif_Config += 1;
    EXPECT_FALSE(Table_Base_A_Jour());
}

// The save dialog's steps run the link's commands themselves, with the owner
// the controller installed: no command goes to the controller's window.
namespace {
int Commandes_Recues = 0;
LRESULT CALLBACK Controleur_Muet(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) ++Commandes_Recues;
    return DefWindowProcA(h, m, w, l);
}
}  // namespace

TEST_F(BaseDonnees, LesEtapesNEnvoientRienAuControleur) {
    Source_Fichier(false);
    HWND controleur = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(controleur, nullptr);
    SetWindowLongPtrA(controleur, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Controleur_Muet));
    Commandes_Recues = 0;
    hWndTTY = controleur;
    Installe_Proprietaire_Base(controleur);
    Etapes_Base_Sauvegarde(nullptr, "");
    Retire_Proprietaire_Base(controleur);
    hWndTTY = nullptr;
    DestroyWindow(controleur);
    EXPECT_EQ(Commandes_Recues, 0);
    EXPECT_EQ(param_.Base_Connectee, 1);
    EXPECT_EQ(param_.Resultat_Modif_Table, 0);
    EXPECT_TRUE(messages_.empty());
}

// Connections that cannot be made: nothing connected, no message, no record
// left behind.
TEST_F(BaseDonnees, ConnexionsImpossibles) {
    Source_Fichier(false, "PiloteQuiNExistePas");
    Commande_Base_Donnees(nullptr, TTY_ODBC_CONNEXION, 0);
    Attend();
    EXPECT_EQ(param_.Base_Connectee, 0);
    EXPECT_EQ(Lien_Base_Odbc, nullptr);

    lstrcpynA(param_.DataSource, "absente.dsn", sizeof param_.DataSource);
    Commande_Base_Donnees(nullptr, TTY_ODBC_CONNEXION, 0);
    Attend();
    EXPECT_EQ(param_.Base_Connectee, 0);

    if (pg_) {
        Source_Fichier(true, "base_qui_n_existe_pas");
        Commande_Base_Donnees(nullptr, TTY_ODBC_CONNEXION, 0);
        Attend();
        EXPECT_EQ(param_.Base_Connectee, 0);
        EXPECT_EQ(Lien_Base_Odbc, nullptr);
    }

    lstrcpynA(param_.StringConnection, "Provider=MSDASQL;Data Source=", sizeof param_.StringConnection);
    lstrcpynA(param_.Nom_Base_Access, "SourceQuiNExistePas", sizeof param_.Nom_Base_Access);
    param_.type_lien_access = 1;
    Commande_Base_Donnees(nullptr, TTY_ADO_CONNEXION, 0);
    Attend();
    EXPECT_EQ(param_.Base_Connectee, 0);
    ConnexionAdo ado;
    EXPECT_NE(ado.Ouvre(Chaine_Connexion_ADO()), 0);
    EXPECT_FALSE(ado.Ouverte());
    // Each failed connection is told, naming its data source and nothing more.
    ASSERT_EQ(messages_.size(), pg_ ? 4u : 3u);
    EXPECT_NE(messages_[0].texte.find("\"source.dsn\""), std::string::npos) << messages_[0].texte;
    EXPECT_NE(messages_[1].texte.find("\"absente.dsn\""), std::string::npos) << messages_[1].texte;
    // Whole, accents included (a hex escape once swallowed the "e" after "donn\xe9").
    EXPECT_EQ(messages_[1].texte,
              "Connexion à la base de données impossible (source \"absente.dsn\").\n"
              "Les enregistrements ne vont pas dans la base.");
    EXPECT_NE(messages_.back().texte.find("\"SourceQuiNExistePas\""), std::string::npos);
    // Titled by their link: over ADO, not ODBC.
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        EXPECT_EQ(messages_[i].titre, i + 1 < messages_.size() ? "Erreur ODBC" : "Erreur ADO");
        EXPECT_EQ(messages_[i].texte.find("Provider="), std::string::npos);
    }
}

// Only the operator's connection from the database settings may bring up the
// driver manager's dialog (it is given an owner); the restore's, the
// recording's start, even his, and the dialog's steps run for nobody ask
// nothing, and their failure is told (the recording's once).
TEST_F(BaseDonnees, OnlyTheOperatorsConnectionFromTheSettingsMayPrompt) {
    // The controller, owner of the link.
    HWND controleur = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(controleur, nullptr);
    Installe_Proprietaire_Base(controleur);
    lstrcpynA(param_.DataSource, "absente.dsn", sizeof param_.DataSource);
    param_.type_lien_access = 0;
    const struct {
        const char* cas;
        bool operateur;
        void (*connecte)();
        bool invite;
        bool dit = true;
    } cas[] = {
        {"settings, operator", true, [] { Etapes_Base_Sauvegarde(nullptr, ""); }, true},
        {"settings, nobody", false, [] { Etapes_Base_Sauvegarde(nullptr, ""); }, false},
        {"restore or resume", false, [] { Connecte_Base_Enregistrement(); }, false},
        {"recording start, operator", true, [] { Connecte_Base_Enregistrement(); }, false, false},
    };
    for (const auto& c : cas) {
        messages_.clear();
        if (c.operateur) {
            ActionOperateur operateur;
            c.connecte();
        } else {
            c.connecte();
        }
        Attend();
        EXPECT_EQ(Proprietaire_Derniere_Connexion_ODBC(), c.invite ? controleur : nullptr) << c.cas;
        EXPECT_EQ(param_.Base_Connectee, 0) << c.cas;
        ASSERT_EQ(messages_.empty(), !c.dit) << c.cas;
        if (c.dit)
            EXPECT_NE(messages_[0].texte.find("\"absente.dsn\""), std::string::npos) << c.cas << messages_[0].texte;
    }
    Retire_Proprietaire_Base(controleur);
    DestroyWindow(controleur);
}

// Connecting twice does nothing the second time; a disconnection over the
// ADO link only marks it unusable.
TEST_F(BaseDonnees, CommandesRepetees) {
    Source_Fichier(false);
    Commande_Base_Donnees(nullptr, TTY_ODBC_CONNEXION, 0);
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    LienOdbc* lien = Lien_Base_Odbc;
    Commande_Base_Donnees(nullptr, TTY_ODBC_CONNEXION, 0);
    EXPECT_EQ(Lien_Base_Odbc, lien);
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    EXPECT_EQ(param_.Base_Connectee, 0);

    param_.type_lien_access = 1;
    param_.Base_Connectee = 1;
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    EXPECT_EQ(param_.Base_Connectee, 0);
    EXPECT_FALSE(Commande_Base_Donnees(nullptr, TTY_ENREGISTRE_MESURES, 0));
}

// The connection string never reaches a log of the program or a message.
TEST_F(BaseDonnees, MotDePasseNulleParte) {
    SANS_POSTGRES_SKIP();
    Source_Fichier(true);
    Etapes_Base_Sauvegarde(nullptr, "");
    Periode(1);
    Enregistre();
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    Attend();
    const std::string mdp = Env("TV_PG_PASSWORD");
    for (const auto& m : messages_) EXPECT_EQ(m.texte.find(mdp), std::string::npos);
    EXPECT_EQ(Unix("grep -rl '" + mdp + "' " + dossier_ + " | grep -v source.dsn"), "");
}

// What the link told of its outages.
struct Coupures {
    int debuts = 0, fins = 0;
    unsigned long perdus = 0;  // as the end tells them
};
Coupures Compte_Coupures(const std::vector<BoiteMessageVue>& messages) {
    Coupures c;
    for (const BoiteMessageVue& m : messages) {
        if (m.texte.rfind("Base de données hors d'atteinte depuis le ", 0) == 0) ++c.debuts;
        const std::string fin = "Base de données de nouveau atteinte";
        if (m.texte.rfind(fin, 0) == 0) {
            ++c.fins;
            const std::size_t i = m.texte.rfind(", ");
            if (i != std::string::npos) c.perdus = std::strtoul(m.texte.c_str() + i + 2, nullptr, 10);
        }
    }
    return c;
}

// The time a call of the window thread took, kept when it is the longest.
template <class F>
void Mesure(ULONGLONG& plus_long, F f) {
    const ULONGLONG debut = GetTickCount64();
    f();
    plus_long = std::max(plus_long, GetTickCount64() - debut);
}

// A peer that accepts the connection and never answers (a hung server, a
// half-open path), and one that refuses, in front of a recording's link over
// ODBC and over ADO: no call of the window thread waits for it (the
// restore's connection, each record, each tick), the outage is told once
// when it starts, the records due meanwhile miss the database and nothing
// tries the peer at each of them; once the server answers again the link is
// made on its schedule, told once, and rows come again.  Every record is in
// the database or counted in the outage.
TEST_F(BaseDonnees, APeerThatSaysNothingOrRefusesNeverHoldsTheWindowThread) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(2, 2, 3);
    const struct {
        const char* nom;
        PairTcp::Mode mode;
        bool ado;
    } cas[] = {
        {"ODBC, a peer that says nothing", PairTcp::Mode::Silence, false},
        {"ODBC, a peer that refuses", PairTcp::Mode::Refus, false},
        {"ADO, a peer that says nothing", PairTcp::Mode::Silence, true},
        {"ADO, a peer that refuses", PairTcp::Mode::Refus, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        messages_.clear();
        Cree_Table_Psql();
        PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
        ASSERT_NE(pair.Port(), 0);
        pair.Regle(c.mode);
        if (c.ado) {
            if (!Source_Nommee(true, pair.Port())) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
        } else {
            Source_Fichier(true, "", pair.Port());
        }
        int64_t horloge = 1000;
        Regle_Horloge_Lien_Base([&] { return horloge; });
        ULONGLONG plus_long = 0;
        int enregistrements = 0;
        // One record every 10 s, the link's tick before it, as the
        // acquisition makes them.
        auto enregistrement = [&] {
            horloge += 10;
            Periode(++enregistrements);
            Mesure(plus_long, [] {
                Suivi_Lien_Base();
                Enregistre_Mesures_Base();
            });
        };

        // The restore's connection, then two minutes of records.
        Mesure(plus_long, [] { Connecte_Base_Enregistrement(); });
        for (int i = 0; i < 12; ++i) enregistrement();
        EXPECT_EQ(param_.Base_Connectee, 0);
        EXPECT_EQ(param_.Erreur_Transfert_ODBC, 1);
        EXPECT_EQ(Compte_Coupures(messages_).debuts, 1);
        EXPECT_EQ(Compte_Coupures(messages_).fins, 0);

        // The server answers again: the link comes back on its schedule.
        pair.Regle(PairTcp::Mode::Relais);
        for (int i = 0; i < 40 && param_.Base_Connectee != 1; ++i) {
            enregistrement();
            Attend();
        }
        ASSERT_EQ(param_.Base_Connectee, 1);
        for (int i = 0; i < 2; ++i) {
            enregistrement();
            Attend();
        }
        EXPECT_EQ(param_.Erreur_Transfert_ODBC, c.ado ? 1 : 0);
        const Coupures coupures = Compte_Coupures(messages_);
        EXPECT_EQ(coupures.debuts, 1);
        EXPECT_EQ(coupures.fins, 1);
        for (const BoiteMessageVue& m : messages_) {
            EXPECT_NE(m.texte.find("\"" + std::string(c.ado ? param_.Nom_Base_Access : "source.dsn") + "\""),
                      std::string::npos)
                << m.texte;
            EXPECT_EQ(m.texte.find(Env("TV_PG_PASSWORD")), std::string::npos);
        }
        const int lignes = std::atoi(Psql("SELECT count(*) FROM " + table_).c_str());
        EXPECT_GE(lignes, 2);
        EXPECT_EQ(static_cast<unsigned long>(lignes) + coupures.perdus, static_cast<unsigned long>(enregistrements));
        // Far below the link's own time-out: nothing waited for the peer.
        EXPECT_LT(plus_long, 1000u);
        Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
        Attend();
    }
}

// The save settings' steps in front of a database that says nothing: they
// wait for it with their dialog disabled, the windows' messages running
// meanwhile (a timer of another window keeps ticking), and end within the
// link's bounds: the connection told impossible; then, the link made, a
// table that never comes is said in the dialog as a database that did not
// answer, and the link's outage starts.
namespace {
int Ticks_Pendant = 0;
bool Dialogue_Desactive_Vu = false;
HWND Dialogue_Essai = nullptr;
void CALLBACK Tick_Pendant(HWND, UINT, UINT_PTR, DWORD) {
    ++Ticks_Pendant;
    if (!IsWindowEnabled(Dialogue_Essai)) Dialogue_Desactive_Vu = true;
}
}  // namespace

TEST_F(BaseDonnees, TheSettingsWaitForASilentDatabaseWithoutHoldingTheWindows) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(1, 1, 2);
    PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
    ASSERT_NE(pair.Port(), 0);
    pair.Regle(PairTcp::Mode::Silence);
    Source_Fichier(true, "", pair.Port());
    Psql("DROP TABLE IF EXISTS " + table_);
    const int abandonnes = FilBase::Abandonnes_En_Vie();
    Dialogue_Essai = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(Dialogue_Essai, nullptr);
    const UINT_PTR minuterie = SetTimer(nullptr, 0, 50, Tick_Pendant);

    Ticks_Pendant = 0;
    Dialogue_Desactive_Vu = false;
    ULONGLONG debut = GetTickCount64();
    Etapes_Base_Sauvegarde(Dialogue_Essai, "");
    EXPECT_LT(GetTickCount64() - debut, 5000u);  // the login's time-out, or its thread given up
    EXPECT_GT(Ticks_Pendant, 3);
    EXPECT_TRUE(Dialogue_Desactive_Vu);
    EXPECT_TRUE(IsWindowEnabled(Dialogue_Essai));
    EXPECT_EQ(param_.Base_Connectee, 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].texte.rfind("Connexion à la base de données impossible (source \"source.dsn\")", 0), 0u)
        << messages_[0].texte;

    // Connected, then the server hangs before the table is made.
    pair.Regle(PairTcp::Mode::Relais);
    Commande_Base_Donnees(nullptr, TTY_ODBC_CONNEXION, 0);
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    pair.Regle(PairTcp::Mode::Silence);
    messages_.clear();
    Ticks_Pendant = 0;
    debut = GetTickCount64();
    Etapes_Base_Sauvegarde(Dialogue_Essai, "");
    // The statement's time-out and the margin.
    EXPECT_LT(GetTickCount64() - debut, 6000u);
    EXPECT_GT(Ticks_Pendant, 3);
    EXPECT_EQ(param_.Resultat_Creation_Table, -1);
    EXPECT_EQ(param_.Base_Connectee, 0);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0].texte.rfind("Base de données hors d'atteinte depuis le ", 0), 0u) << messages_[0].texte;
    EXPECT_EQ(messages_[1].texte,
              "La base de données n'a pas répondu dans les délais (source \"source.dsn\") ; la table n'est pas "
              "préparée.");
    EXPECT_EQ(messages_[1].titre, D3[79]);
    KillTimer(nullptr, minuterie);
    DestroyWindow(Dialogue_Essai);
    // The server back, the thread given up ends.
    pair.Regle(PairTcp::Mode::Relais);
    Abandonnes_Finis(abandonnes);
}

// Each call of the settings' steps has a bound of its own, whatever the
// link went through (over ADO, whose opening hangs on a silent peer): asked
// to connect while an attempt of an outage hangs and a thread given up
// earlier still waits for its call, they end once that attempt is given up
// at its bound, and the link still comes back at its schedule's next
// attempt; adding the columns to a server that hangs ends at the bound of
// its first statement, not of the whole sequence.
TEST_F(BaseDonnees, EachCallOfTheSettingsHasItsOwnBound) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(1, 1, 2);
    Cree_Table_Psql();
    PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
    ASSERT_NE(pair.Port(), 0);
    pair.Regle(PairTcp::Mode::Silence);
    // Over ADO, whose opening does not keep its time-out there.
    if (!Source_Nommee(true, pair.Port())) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
    const std::string source = "(source \"" + std::string(param_.Nom_Base_Access) + "\")";
    int64_t horloge = 1000;
    Regle_Horloge_Lien_Base([&] { return horloge; });
    const int abandonnes = FilBase::Abandonnes_En_Vie();
    // The recording's connection hangs and is given up; the schedule's
    // attempt hangs on a new thread.
    Connecte_Base_Enregistrement();
    Attend();
    EXPECT_EQ(FilBase::Abandonnes_En_Vie(), abandonnes + 1);
    horloge += 10;
    Suivi_Lien_Base();
    Dialogue_Essai = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(Dialogue_Essai, nullptr);
    ULONGLONG debut = GetTickCount64();
    Etapes_Base_Sauvegarde(Dialogue_Essai, table_.c_str());
    EXPECT_LT(GetTickCount64() - debut, 5000u);  // the attempt's own bound
    EXPECT_TRUE(IsWindowEnabled(Dialogue_Essai));
    EXPECT_EQ(param_.Base_Connectee, 0);
    EXPECT_EQ(FilBase::Abandonnes_En_Vie(), abandonnes + 2);
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back().texte.rfind("Connexion à la base de données impossible " + source, 0), 0u)
        << messages_.back().texte;

    // The server answers again, the calls held never return: the next
    // attempt, at its time, makes the link.
    pair.Regle(PairTcp::Mode::Relais, true);
    horloge += 19;
    Attend();
    EXPECT_EQ(param_.Base_Connectee, 0);
    horloge += 1;
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    EXPECT_EQ(Compte_Coupures(messages_).fins, 1);

    // The columns of a changed configuration, the server hanging.
    pair.Regle(PairTcp::Mode::Silence, true);
    param_.Compteur_Modif_Config = 5;
    messages_.clear();
    debut = GetTickCount64();
    Etapes_Base_Sauvegarde(Dialogue_Essai, table_.c_str());
    EXPECT_LT(GetTickCount64() - debut, 6000u);  // one statement's bound
    EXPECT_EQ(param_.Resultat_Modif_Table, -1);
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back().texte,
              "La base de données n'a pas répondu dans les délais " + source + " ; la table n'est pas préparée.");
    DestroyWindow(Dialogue_Essai);
    Dialogue_Essai = nullptr;
    Regle_Horloge_Lien_Base(nullptr);
}

// The same over ADO: a table that never comes is said as a database that did
// not answer, not as a table the database refused.
TEST_F(BaseDonnees, TheSettingsSayASilentDatabaseOverAdoAsOne) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(1, 1, 2);
    PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
    ASSERT_NE(pair.Port(), 0);
    if (!Source_Nommee(true, pair.Port())) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
    Psql("DROP TABLE IF EXISTS " + table_);
    const int abandonnes = FilBase::Abandonnes_En_Vie();
    Commande_Base_Donnees(nullptr, TTY_ADO_CONNEXION, 0);
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    pair.Regle(PairTcp::Mode::Silence);
    messages_.clear();
    Etapes_Base_Sauvegarde(nullptr, "");
    EXPECT_EQ(param_.Resultat_Creation_Table, -1);
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back().texte, "La base de données n'a pas répondu dans les délais (source \"" +
                                          std::string(param_.Nom_Base_Access) + "\") ; la table n'est pas préparée.");
    // Titled as the settings' boxes are, without naming ODBC.
    EXPECT_EQ(messages_.back().titre, "ERREUR ADO");
    pair.Regle(PairTcp::Mode::Relais);
    Abandonnes_Finis(abandonnes);
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    Attend();
}

// The server hangs in the middle of a statement (the connection stays,
// nothing answers, and the driver keeps no query time-out then): the thread
// held by that row is given up past its bounds with what it held, the outage
// is told once, and the attempts run on a new thread while the one given up
// still waits for its call.  Once the server is back the link is made again
// and told, and the thread given up ends.
TEST_F(BaseDonnees, AThreadHeldByAStatementIsGivenUp) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(1, 1, 2);
    Cree_Table_Psql();
    PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
    ASSERT_NE(pair.Port(), 0);
    Source_Fichier(true, "", pair.Port());
    int64_t horloge = 1000;
    Regle_Horloge_Lien_Base([&] { return horloge; });
    ULONGLONG plus_long = 0;
    Connecte_Base_Enregistrement();
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    Periode(1);
    Enregistre();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0);

    pair.Regle(PairTcp::Mode::Silence);
    Periode(2);
    Mesure(plus_long, [] { EXPECT_TRUE(Enregistre_Mesures_Base()); });
    // Its bound (the statement's time-out and the margin: 3 s) passes.
    const int abandonnes = FilBase::Abandonnes_En_Vie();
    EXPECT_TRUE(Attente_Lien_Base(30000));
    EXPECT_EQ(FilBase::Abandonnes_En_Vie(), abandonnes + 1);
    EXPECT_EQ(param_.Base_Connectee, 0);
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 1);
    ASSERT_EQ(Compte_Coupures(messages_).debuts, 1);
    EXPECT_NE(messages_[0].texte.find("pas de réponse dans les délais (1 s par instruction)"), std::string::npos)
        << messages_[0].texte;
    // The schedule's attempt runs on a new thread and meets the silent peer;
    // a record waits for it.
    horloge += 10;
    Periode(3);
    Mesure(plus_long, [] {
        Suivi_Lien_Base();
        Enregistre_Mesures_Base();
    });

    pair.Regle(PairTcp::Mode::Relais);
    for (int i = 0; i < 40 && param_.Base_Connectee != 1; ++i) {
        horloge += 10;
        Attend();
    }
    ASSERT_EQ(param_.Base_Connectee, 1);
    Periode(4);
    Enregistre();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0);
    const Coupures coupures = Compte_Coupures(messages_);
    EXPECT_EQ(coupures.debuts, 1);
    EXPECT_EQ(coupures.fins, 1);
    // The thread given up ended once its call returned, and did not write
    // its row after all: each record is in the database or counted missed
    // (the third one's fate is its attempt's).
    Abandonnes_Finis(abandonnes);
    EXPECT_LT(plus_long, 1000u);
    const std::vector<std::string> lignes = Lignes(Psql("SELECT UTC FROM " + table_ + " ORDER BY UTC"));
    EXPECT_EQ(lignes.size() + coupures.perdus, 4u);
    EXPECT_EQ(std::find(lignes.begin(), lignes.end(), std::to_string(1700000000 + 7 * 2)), lignes.end());
}

// A recording of many rows keeps the one connection its link made: the
// server's connections and the program's sockets (each one a connection the
// peer in front of the server holds) do not grow, over ODBC and over ADO.
// Over a provider that keeps what each statement allocated until its
// connection ends (Wine's), the connection is made anew after so many
// statements, the one before closed.
TEST_F(BaseDonnees, ManyRowsKeepOneConnection) {
    SANS_POSTGRES_SKIP();
    for (bool ado : {false, true}) {
        SCOPED_TRACE(ado ? "ADO" : "ODBC");
        Cree_Table_Psql();
        PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
        ASSERT_NE(pair.Port(), 0);
        if (!Lien_Par(pair, ado)) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
        ASSERT_EQ(param_.Base_Connectee, 1) << Derniere_Erreur_ADO();
        const auto tenues = [&pair] {
            Sleep(100);
            return pair.Tenues();
        };
        const int au_debut = tenues();
        EXPECT_GE(au_debut, 1);
        EXPECT_LE(au_debut, 2);
        for (int i = 1; i <= 200; ++i) {
            Periode(i);
            std::snprintf(param_.Texte_Heure, sizeof param_.Texte_Heure, "%02d:%02d:%02d", i / 3600, i / 60 % 60,
                          i % 60);
            Suivi_Lien_Base();
            EXPECT_TRUE(Enregistre_Mesures_Base()) << i;
            if (i % 4 == 0) Attend();
        }
        Attend();
        EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0) << Derniere_Erreur_ADO();
        EXPECT_EQ(Psql("SELECT count(*) FROM " + table_), "200\n");
        EXPECT_EQ(tenues(), au_debut);
        const int renouvellements = ado ? 200 / static_cast<int>(ConnexionAdo::INSTRUCTIONS_AVANT_RENOUVELLEMENT) : 0;
        EXPECT_LE(pair.Acceptees(), au_debut + renouvellements);
        Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
        Attend();
    }
}

// The program ends while the server hangs under its last rows: they are
// given a statement's time-out, then counted as missing the database and
// told, with the outage they start; the one whose day-file copy failed is
// told lost, not kept in the database; none gets there after, and nothing
// more of the link is told.
TEST_F(BaseDonnees, TheEndCountsTheRowsTheDatabaseHasNotAnswered) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(1, 1, 2);
    Cree_Table_Psql();
    PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
    ASSERT_NE(pair.Port(), 0);
    Source_Fichier(true, "", pair.Port());
    Connecte_Base_Enregistrement();
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    ASSERT_NO_FATAL_FAILURE(Fichier_Du_Jour());
    Periode(1);
    Enregistre_Mesures(nullptr);
    Attend();
    EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0);

    pair.Regle(PairTcp::Mode::Silence);
    Simule_Disque_Plein(0);
    Periode(2);
    Enregistre_Mesures(nullptr);
    Simule_Disque_Plein(-1);
    Periode(3);
    Enregistre_Mesures(nullptr);
    // Told as a copy missing from the file while the database is to keep it.
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_[0].texte.rfind("Copie des enregistrements", 0), 0u) << messages_[0].texte;

    const int abandonnes = FilBase::Abandonnes_En_Vie();
    const std::size_t avant = messages_.size();
    const ULONGLONG debut = GetTickCount64();
    Arret_Lien_Base();
    // A statement's time-out, not the thread's bound.
    EXPECT_LT(GetTickCount64() - debut, 2500u);
    EXPECT_EQ(param_.Base_Connectee, 0);
    ASSERT_EQ(messages_.size(), avant + 2);
    EXPECT_EQ(messages_[avant].texte.rfind("Arrêt du programme, base de données hors d'atteinte depuis le ", 0), 0u)
        << messages_[avant].texte;
    EXPECT_NE(
        messages_[avant].texte.find("(source \"source.dsn\") : 2 enregistrement(s) ne sont pas allés dans la base."),
        std::string::npos)
        << messages_[avant].texte;
    EXPECT_EQ(messages_[avant].titre, "Erreur ODBC");
    // Record 2, in neither copy: lost.
    EXPECT_EQ(messages_[avant + 1].texte.rfind("Enregistrements perdus", 0), 0u) << messages_[avant + 1].texte;
    EXPECT_NE(messages_[avant + 1].texte.find("10:00:14"), std::string::npos) << messages_[avant + 1].texte;

    // The server back: the thread let go ends without writing its rows, and
    // nothing more is told.
    pair.Regle(PairTcp::Mode::Relais);
    Abandonnes_Finis(abandonnes);
    Suivi_Lien_Base();
    EXPECT_EQ(messages_.size(), avant + 2);
    Ferme_Fichier_Resultat();
    ASSERT_NO_FATAL_FAILURE(Verifie_Lignes(true, {1}));
    // The day's file has records 1 and 3.
    int copies = 0;
    for (const std::string& ligne : Lignes(Lit(dossier_ + "/jour.TXT")))
        copies += !ligne.empty() && ligne[0] >= '1' && ligne[0] <= '9';
    EXPECT_EQ(copies, 2);
}

// Every connection the link lets go over ADO is gone at the server: one
// opened and closed, the one a change of its settings replaces, the one the
// disconnection closes and the quit's.  ADO keeps one connection while it
// works, and the server holds that one only.
TEST_F(BaseDonnees, AConnectionTheAdoLinkLetsGoIsGoneAtTheServer) {
    SANS_POSTGRES_SKIP();
    Cree_Table_Psql();
    PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
    ASSERT_NE(pair.Port(), 0);
    if (!Source_Nommee(true, pair.Port())) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
    ASSERT_EQ(Connexions_Serveur(), 0);
    for (int i = 0; i < 3; ++i) {
        ConnexionAdo c;
        ASSERT_EQ(c.Ouvre(Chaine_Connexion_ADO()), 0) << Derniere_Erreur_ADO();
        EXPECT_EQ(c.Execute("SELECT COUNT(*) FROM " + table_), 0) << Derniere_Erreur_ADO();
        EXPECT_EQ(Connexions_Serveur(), 1);
        EXPECT_EQ(c.Ferme(), 0);
        EXPECT_EQ(Connexions_Serveur_Devenues(0), 0) << "opened and closed " << i + 1 << " time(s)";
    }

    Connecte_Base_Enregistrement();
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1) << Derniere_Erreur_ADO();
    Periode(1);
    Enregistre();
    EXPECT_EQ(Connexions_Serveur(), 1);
    // The settings name another data source (the same server): its
    // connection replaces the one held.
    ASSERT_TRUE(Source_Nommee(true, pair.Port()));
    Periode(2);
    Enregistre();
    EXPECT_EQ(Connexions_Serveur_Devenues(1), 1) << "the connection string changed";
    Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
    Attend();
    EXPECT_EQ(Connexions_Serveur_Devenues(0), 0) << "disconnected";

    Connecte_Base_Enregistrement();
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1);
    Periode(3);
    Enregistre();
    Arret_Lien_Base();
    EXPECT_EQ(Connexions_Serveur_Devenues(0), 0) << "the quit";
    EXPECT_EQ(pair.Tenues(), 0);
    EXPECT_EQ(Psql("SELECT count(*) FROM " + table_), "3\n");
}

// Three stalls of the server, each outliving the link's bounds (the peer in
// front of it stopped, as a server whose processes are stopped: connections
// kept, nothing read, new ones waiting unanswered): the row the server held
// and the attempts made meanwhile are given up, and once it goes on each
// call given up returns and its thread closes its connection.  Twenty
// records after, the server holds the link's one connection and the
// process its sockets of before the stalls.
TEST_F(BaseDonnees, StallsOfTheServerLeaveTheAdoLinkOneConnection) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(1, 1, 2);
    Cree_Table_Psql();
    PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
    ASSERT_NE(pair.Port(), 0);
    if (!Source_Nommee(true, pair.Port())) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
    int64_t horloge = 1000;
    Regle_Horloge_Lien_Base([&] { return horloge; });
    Connecte_Base_Enregistrement();
    Attend();
    ASSERT_EQ(param_.Base_Connectee, 1) << Derniere_Erreur_ADO();
    int n = 1;
    Periode(n);
    Enregistre();
    ASSERT_EQ(param_.Erreur_Transfert_ODBC, 0);
    const int abandonnes = FilBase::Abandonnes_En_Vie();
    const int sockets = Sockets_Processus(pair.Port());
    ASSERT_GT(sockets, 0);
    ASSERT_EQ(Connexions_Serveur(), 1);

    for (int arret = 1; arret <= 3; ++arret) {
        SCOPED_TRACE("stall " + std::to_string(arret));
        pair.Regle(PairTcp::Mode::Arret);
        // 10 s of stall: a record every 2 s, the link's clock 10 s on each
        // time (its attempts due meanwhile meet the stopped server).
        for (int k = 0; k < 5; ++k) {
            Periode(++n);
            Suivi_Lien_Base();
            Enregistre_Mesures_Base();
            horloge += 10;
            for (int i = 0; i < 20; ++i) {
                Sleep(100);
                Suivi_Lien_Base();
            }
        }
        EXPECT_GT(FilBase::Abandonnes_En_Vie(), abandonnes);
        EXPECT_EQ(param_.Base_Connectee, 0);
        pair.Regle(PairTcp::Mode::Relais);
        for (int i = 0; i < 60 && param_.Base_Connectee != 1; ++i) {
            horloge += 10;
            Attente_Lien_Base(3000);
        }
        ASSERT_EQ(param_.Base_Connectee, 1);
    }
    for (int k = 0; k < 20; ++k) {
        Periode(++n);
        Enregistre();
    }
    EXPECT_EQ(param_.Base_Connectee, 1);
    Abandonnes_Finis(abandonnes);
    EXPECT_EQ(Connexions_Serveur_Devenues(1), 1);
    EXPECT_EQ(pair.Tenues(), 1);
    EXPECT_EQ(Sockets_Processus(pair.Port()), sockets);
    const Coupures coupures = Compte_Coupures(messages_);
    EXPECT_EQ(coupures.debuts, 3);
    EXPECT_EQ(coupures.fins, 3);
}

// The server takes a row and its answer never comes back: held past the
// statement's time-out, then the connection goes (a path lost on the way
// back).  The row is looked for on a connection made again and found, over
// ODBC as over ADO (whose provider under Wine gives no rows back for a
// SELECT): it counts as taken, no alarm, no outage, and the table holds it
// once; the link goes on.
TEST_F(BaseDonnees, ARowTheServerTookWhoseAnswerWasLostCountsTaken) {
    SANS_POSTGRES_SKIP();
    Delais_Courts(1, 1, 2);
    for (bool ado : {false, true}) {
        SCOPED_TRACE(ado ? "ADO" : "ODBC");
        messages_.clear();
        param_.Erreur_Transfert_ODBC = 0;
        Cree_Table_Psql();
        Psql(Texte_Cle_Primaire(table_));
        PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
        ASSERT_NE(pair.Port(), 0);
        if (!Lien_Par(pair, ado)) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
        ASSERT_EQ(param_.Base_Connectee, 1) << Derniere_Erreur_ADO();
        Periode(1);
        Enregistre();
        ASSERT_EQ(param_.Erreur_Transfert_ODBC, 0);

        pair.Regle(PairTcp::Mode::Retenue);
        Periode(2);
        const ULONGLONG debut = GetTickCount64();
        ASSERT_TRUE(Enregistre_Mesures_Base());
        // The server has it; its answer is held past the time-out (1 s),
        // and the connection goes before the call's bound (3 s).
        std::string lignes;
        for (int i = 0; i < 50 && lignes != "2\n"; ++i) {
            Sleep(20);
            lignes = Psql("SELECT count(*) FROM " + table_);
        }
        ASSERT_EQ(lignes, "2\n");
        const ULONGLONG passe = GetTickCount64() - debut;
        if (passe < 1500) Sleep(static_cast<DWORD>(1500 - passe));
        pair.Regle(PairTcp::Mode::Relais);
        Attend();
        EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0) << Derniere_Erreur_ADO();
        EXPECT_EQ(param_.Base_Connectee, 1);
        for (const BoiteMessageVue& m : messages_) ADD_FAILURE() << m.texte;

        Periode(3);
        Enregistre();
        EXPECT_EQ(param_.Erreur_Transfert_ODBC, 0) << Derniere_Erreur_ADO();
        EXPECT_TRUE(messages_.empty());
        ASSERT_NO_FATAL_FAILURE(Verifie_Lignes(true, {1, 2, 3}));
        Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
        Attend();
    }
}

// ---------------------------------------------------------------------------
// An "ADODB.Connection" of the test's, registered in its place for the
// test's thread: what the link asks of ADO, in order, noted.

// IUnknown and IDispatch of the stand-ins; `nom` is noted when the last
// reference goes.
template <class I>
class Faux : public I {
public:
    Faux(std::string& journal, const char* nom) : journal_(journal), nom_(nom) {}
    virtual ~Faux() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || Interface(iid)) {
            *objet = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *objet = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = --refs_;
        if (n == 0) {
            journal_ += std::string("~") + nom_ + " ";
            delete this;
        }
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

protected:
    virtual bool Interface(REFIID) const { return false; }
    std::string& journal_;

private:
    const char* nom_;
    ULONG refs_ = 1;
};

template <class I>
class FausseCollection : public Faux<I> {
public:
    using Faux<I>::Faux;
    HRESULT STDMETHODCALLTYPE get_Count(LONG* n) override {
        *n = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE _NewEnum(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Refresh() override { return S_OK; }
};

class FausseInvite : public Faux<IProprieteAdo> {
public:
    using Faux::Faux;
    HRESULT STDMETHODCALLTYPE get_Value(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Value(VARIANT v) override {
        VARIANT texte;
        VariantInit(&texte);
        if (FAILED(VariantChangeType(&texte, &v, 0, VT_I4))) return E_INVALIDARG;
        journal_ += "Prompt=" + std::to_string(V_I4(&texte)) + " ";
        return S_OK;
    }
};

class FaussesProprietes : public FausseCollection<IProprietesAdo> {
public:
    using FausseCollection::FausseCollection;
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IProprieteAdo** p) override {
        *p = nullptr;
        if (V_VT(&index) != VT_BSTR || lstrcmpiW(V_BSTR(&index), L"Prompt") != 0) return E_INVALIDARG;
        *p = new FausseInvite(journal_, "Prompt");
        return S_OK;
    }
};

class FauxChamp : public Faux<IChampAdo> {
public:
    FauxChamp(std::string& journal, long valeur) : Faux(journal, "Champ"), valeur_(valeur) {}
    HRESULT STDMETHODCALLTYPE get_Properties(IProprietesAdo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ActualSize(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Attributes(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_DefinedSize(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Type(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Value(VARIANT* v) override {
        // A count comes as a 64-bit integer from PostgreSQL's driver.
        V_VT(v) = VT_I8;
        V_I8(v) = valeur_;
        return S_OK;
    }

private:
    long valeur_;
};

class FauxChamps : public FausseCollection<IChampsAdo> {
public:
    FauxChamps(std::string& journal, long valeur) : FausseCollection(journal, "Champs"), valeur_(valeur) {}
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT, IChampAdo** c) override {
        *c = new FauxChamp(journal_, valeur_);
        return S_OK;
    }

private:
    long valeur_;
};

// A SELECT's answer: one row holding `valeur`, or none (a provider that
// gives no rows back) when it is negative.
class FauxRecordset : public Faux<IRecordsetAdo> {
public:
    FauxRecordset(std::string& journal, long valeur) : Faux(journal, "Recordset"), valeur_(valeur) {}
    HRESULT STDMETHODCALLTYPE get_Properties(IProprietesAdo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AbsolutePosition(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_AbsolutePosition(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE putref_ActiveConnection(IDispatch*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ActiveConnection(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ActiveConnection(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BOF(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Bookmark(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Bookmark(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CacheSize(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_CacheSize(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CursorType(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_CursorType(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_EOF(VARIANT_BOOL* fin) override {
        *fin = valeur_ < 0 ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Fields(IChampsAdo** c) override {
        *c = new FauxChamps(journal_, valeur_);
        return S_OK;
    }

private:
    long valeur_;
};

class FausseConnexion : public Faux<IConnexionAdo> {
public:
    FausseConnexion(std::string& journal, long reponse) : Faux(journal, "Connexion"), reponse_(reponse) {}
    HRESULT STDMETHODCALLTYPE get_Properties(IProprietesAdo** p) override {
        *p = new FaussesProprietes(journal_, "Proprietes");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CommandTimeout(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_CommandTimeout(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ConnectionTimeout(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Version(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Close() override {
        journal_ += "Close ";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Execute(BSTR texte, VARIANT* lignes, LONG, IRecordsetAdo** r) override {
        journal_ += "Execute ";
        // A driver that gives no count of the rows a statement touched.
        if (lignes != nullptr) {
            V_VT(lignes) = VT_I4;
            V_I4(lignes) = -1;
        }
        *r = new FauxRecordset(journal_, _wcsnicmp(texte, L"SELECT", 6) == 0 ? reponse_ : -1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BeginTrans(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CommitTrans() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RollbackTrans() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Open(BSTR chaine, BSTR, BSTR, LONG) override {
        const int n = WideCharToMultiByte(CP_ACP, 0, chaine, -1, nullptr, 0, nullptr, nullptr);
        std::string texte(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
        if (n > 1) WideCharToMultiByte(CP_ACP, 0, chaine, -1, &texte[0], n, nullptr, nullptr);
        journal_ += "Open(" + texte + ") ";
        return S_OK;
    }

protected:
    bool Interface(REFIID iid) const override {
        return IsEqualIID(iid, IID_Connexion_Ado_6) || IsEqualIID(iid, IID_Connexion_Ado_2);
    }

private:
    long reponse_;
};

class FabriqueFausseConnexion : public IClassFactory {
public:
    std::string journal;
    long reponse = 3;  // what a SELECT answers, none when negative
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *objet = this;
            return S_OK;
        }
        *objet = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* exterieur, REFIID iid, void** objet) override {
        if (exterieur != nullptr) return CLASS_E_NOAGGREGATION;
        auto* c = new FausseConnexion(journal, reponse);
        const HRESULT hr = c->QueryInterface(iid, objet);
        c->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// The link's ADO connection is opened without any prompt (the provider's
// "Prompt" set to never before Open) and without a pool that would keep it;
// a statement's answer is released before the next call, a count is read
// from a SELECT's first row whatever count of touched rows the driver
// gives, and the connection is closed before its object goes.
TEST_F(BaseDonnees, TheAdoConnectionOpensWithoutAPromptAndLetsGoInOrder) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(L"ADODB.Connection", &clsid), S_OK);
    FabriqueFausseConnexion fabrique;
    DWORD inscription = 0;
    ASSERT_EQ(CoRegisterClassObject(clsid, &fabrique, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &inscription), S_OK);
    {
        ConnexionAdo c;
        ASSERT_EQ(c.Ouvre("Provider=MSDASQL;Data Source=Mesures"), 0);
        EXPECT_EQ(fabrique.journal,
                  "Prompt=4 ~Prompt ~Proprietes Open(OLE DB Services=-4;Provider=MSDASQL;Data Source=Mesures) ");
        fabrique.journal.clear();
        EXPECT_EQ(c.Execute("INSERT INTO T VALUES (1)"), 0);
        EXPECT_EQ(fabrique.journal, "Execute ~Recordset ");
        fabrique.journal.clear();
        long n = -5;
        EXPECT_EQ(c.Nombre("SELECT COUNT(*) FROM T", &n), 0);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(fabrique.journal, "Execute ~Champ ~Champs ~Recordset ");
        fabrique.journal.clear();
        EXPECT_EQ(c.Ferme(), 0);
        EXPECT_EQ(fabrique.journal, "Close ~Connexion ");
    }
    // A provider that gives no rows back: no number.
    fabrique.reponse = -1;
    {
        ConnexionAdo c;
        ASSERT_EQ(c.Ouvre("Provider=MSDASQL;OLE DB Services=-1;Data Source=Mesures"), 0);
        EXPECT_NE(fabrique.journal.find("Open(Provider=MSDASQL;OLE DB Services=-1;Data Source=Mesures) "),
                  std::string::npos)
            << "a string that sets the services itself is left as it is: " << fabrique.journal;
        long n = -5;
        EXPECT_EQ(c.Nombre("SELECT COUNT(*) FROM T", &n), 0);
        EXPECT_EQ(n, -1);
    }
    CoRevokeClassObject(inscription);
}

}  // namespace
