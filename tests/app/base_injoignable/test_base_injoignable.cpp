// The whole program restarted on a database recording, nobody at the
// screen, its database behind a peer that accepts the connection and never
// answers (a hung server, a half-open path) or behind nothing at all (the
// connection refused), then the server answering again: three minutes of the
// program's time, over ODBC (a file data source) and over ADO (a data source
// of the driver manager).  The controller and the group view answer at every
// tick, the restore's connection included; the day's file keeps every
// record; the outage is told once when it starts and once when the server
// answers again, and the rows reach the database then, even when the calls
// the silent peer held never return.  At the quit, the rows the database has
// not answered are counted and told.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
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
#include "core/porte.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "recording/base_donnees.h"
#include "recording/colonnes_base.h"
#include "sensors/acquisition_plan.h"
#include "tests/support/base_essai.h"
#include "tests/support/pair_tcp.h"
#include "tests/support/pompe.h"
#include "tests/support/programme_lance.h"
#include "tests/support/repertoire_temp.h"
#include "views/groupe/commandes_gv.h"

namespace {

const char* const ESSAI = "0_Essai_Base_Injoignable";

// Two racks at 115200 baud (a cycle of 960 ms), a levelling sensor on each.
const char* const INSTALLATION =
    "[INSTALLATION]\r\nVitesse=115200\r\nNb_Racks=2\r\nNb_Reseaux=1\r\nGraine=3\r\n"
    "[RACK 1]\r\n"
    "[VOIE 1.1]\r\nType=1\r\nNom=HLS01\r\nDegre_A=1\r\nCoef_A=0, 2\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[RACK 2]\r\n"
    "[VOIE 2.1]\r\nType=1\r\nNom=HLS11\r\nDegre_A=1\r\nCoef_A=2, 1\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[RESEAU 1]\r\n"
    "[CAPTEUR 1.1]\r\nRack=1\r\nVoie=1\r\nLibelle=SN01\r\n"
    "[CAPTEUR 1.2]\r\nRack=2\r\nVoie=1\r\nLibelle=SN11\r\n";

const char* const TABLE = "MesuresInjoignables";

// PARAM.INI of a station recording to the database of `lien` (its keys as
// `lien_cles` names them), its state kept, a record every 10 s.
std::string Param_Ini(const std::string& dossier, int lien, const std::string& lien_cles) {
    return "[PARAMETRES]\r\nacquisition_distance=5\r\nsauvegarde_mesure_distance=10\r\n"
           "Periode_Sauvegarde_Temporaire=600\r\nPeriode_Sauvegarde_Intervalle_Temporaire=6\r\n"
           "Base_Heure=0\r\nTiming_bases_String=388\r\nfichier=MESURES.TXT\r\nsauve_fichier=1\r\n"
           "sauve_continu=1\r\nlangue=0\r\nClient=Essai\r\nRedemarrageAuto=0\r\nSauveParametres=1\r\n"
           "SauvegardeEnCours=1\r\nCircuitCirculant=0\r\ntype_lien_access=" +
           std::to_string(lien) + "\r\n" + lien_cles + "repertoire_sauvegarde_defaut=" + dossier + "\r\n";
}

// The lines of the day's file that are records (they begin with their number).
int Enregistrements(const std::string& texte) {
    int n = 0;
    std::istringstream in(texte);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] >= '1' && l[0] <= '9' && l.find('\t') != std::string::npos) ++n;
    return n;
}

// A window of the program answers a message sent from another thread within
// a second, the test's thread running the program's messages meanwhile.
bool Repond(HWND fenetre) {
    struct Envoi {
        HWND fenetre;
        bool repondu = false;
    } envoi{fenetre};
    HANDLE fil = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* e = static_cast<Envoi*>(p);
            DWORD_PTR r = 0;
            e->repondu = SendMessageTimeoutA(e->fenetre, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &r) != 0;
            return 0;
        },
        &envoi, 0, nullptr);
    if (fil == nullptr) return false;
    while (MsgWaitForMultipleObjects(1, &fil, FALSE, 2000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) Pompe_Messages();
    CloseHandle(fil);
    return envoi.repondu;
}

class BaseInjoignable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Prepare_Programme_Lance(); }

    void SetUp() override {
        Ecoute();
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, rep.chemin()), ERROR_SUCCESS);
        // The link's schedule on the program's time, its bounds short: a
        // login of a second, a statement of a second.
        Regle_Horloge_Lien_Base([this] { return ms / 1000; });
        DelaisLienBase d;
        d.connexion = 1;
        d.requete = 1;
        d.marge = 2;
        Regle_Delais_Base(d);
    }

    void TearDown() override {
        Ferme_Programme_Et_Vues();
        Regle_Horloge_Lien_Base(nullptr);
        Regle_Delais_Base(DelaisLienBase{});
        Efface_Repertoire_Essai(ESSAI);
    }

    // `secondes` of the program's time, given by hand: acquisition ticks at
    // the cycle, restore ticks every two seconds.  Each tick is timed with
    // the messages it leaves; `chaque` runs before each.
    void Temps_Programme(double secondes, const std::function<void()>& chaque = {}) {
        const int cycle = std::max(1, static_cast<int>(pParam->Periode_Rack * pParam->Nb_Racks_Actifs));
        for (int t = cycle; t <= secondes * 1000 && pParam && hWndTTY; t += cycle) {
            if (chaque) chaque();
            const int64_t avant = ms;
            ms += cycle;
            if (pParam->Sauvegarde_Active == 1) ++ticks_enregistrement;
            const ULONGLONG debut = GetTickCount64();
            Sim_Avance(cycle / 1000.0);
            SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
            if ((ms / 2000) != (avant / 2000)) SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
            Pompe_Messages();
            // The state file's restore plans the acquisition again, arming
            // its timer: the ticks stay the test's, not the real time's that
            // the waits for the link's thread let run.
            if (hWndTTY) KillTimer(hWndTTY, TIMER_ACQUISITION);
            plus_long = std::max(plus_long, GetTickCount64() - debut);
            // A server that answers is given the real time a record period
            // leaves it (rows that wait beyond their bound are counted as a
            // database that does not answer).
            if (attendre_base && pParam && pParam->Base_Connectee == 1) Attente_Lien_Base(5000);
        }
    }

    // What the program tells, noted (the program's end takes the hook back).
    void Ecoute() {
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            vues.push_back(b);
            return IDOK;
        });
    }

    int Dits(const std::string& debut) const {
        int n = 0;
        for (const BoiteMessageVue& b : vues) n += b.texte.rfind(debut, 0) == 0;
        return n;
    }
    int Bloquantes() const {
        int n = 0;
        for (const BoiteMessageVue& b : vues) n += b.bloquante;
        return n;
    }
    std::string Tout_Ce_Qui_A_Ete_Dit() const {
        std::string t;
        for (const BoiteMessageVue& b : vues) t += "\n" + b.titre + " : " + b.texte;
        return t;
    }

    // The count a notice beginning with `debut` gives just before `suite`
    // (the last one told), 0 when none was told.
    unsigned long Compte_Dit(const std::string& debut, const std::string& suite) const {
        unsigned long n = 0;
        for (const BoiteMessageVue& b : vues) {
            if (b.texte.rfind(debut, 0) != 0) continue;
            const std::size_t fin = b.texte.rfind(suite);
            const std::size_t i = b.texte.rfind(' ', fin == std::string::npos ? 0 : fin - 1);
            if (fin != std::string::npos && i != std::string::npos)
                n = std::strtoul(b.texte.c_str() + i + 1, nullptr, 10);
        }
        return n;
    }

    RepertoireTemp rep;
    std::vector<BoiteMessageVue> vues;
    bool attendre_base = true;
    int64_t ms = 0;
    int ticks_enregistrement = 0;
    ULONGLONG plus_long = 0;
};

TEST_F(BaseInjoignable, APeerThatNeverAnswersOrRefusesNeitherHoldsTheStationNorLosesARecord) {
    if (!Postgres_Pret())
        GTEST_SKIP() << "no PostgreSQL server answering (TV_PG_PORT unset or server down): "
                        "run ./test, which starts one with scripts/postgres-test.sh";
    const struct Cas {
        const char* nom;
        bool ado;
        PairTcp::Mode mode;
        bool garde = false;  // the silent connections held, never answered, once it relays again
    } cas[] = {
        {"ODBC, a peer that never answers", false, PairTcp::Mode::Silence},
        {"ODBC, a peer that never answers, its calls held", false, PairTcp::Mode::Silence, true},
        {"ODBC, a peer that refuses", false, PairTcp::Mode::Refus},
        {"ADO, a peer that never answers", true, PairTcp::Mode::Silence},
        {"ADO, a peer that never answers, its calls held", true, PairTcp::Mode::Silence, true},
        {"ADO, a peer that refuses", true, PairTcp::Mode::Refus},
    };
    int numero = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vues.clear();
        Ecoute();
        ms = 0;
        attendre_base = true;
        ticks_enregistrement = 0;
        plus_long = 0;
        RepertoireTemp app;
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, app.chemin()), ERROR_SUCCESS);
        PairTcp pair(std::atoi(Env("TV_PG_PORT").c_str()));
        ASSERT_NE(pair.Port(), 0);

        // The data source names the peer's port.
        const std::string serveur = "127.0.0.1";
        const std::string port = std::to_string(pair.Port());
        std::string source = "source.dsn";
        std::string cles;
        if (c.ado) {
            const std::string odbcini = Env("ODBCINI");
            if (odbcini.empty()) GTEST_SKIP() << "ODBCINI unset: no place for the test data source";
            // A name of its own: the driver manager keeps what it read of a
            // data source rewritten within the same second.
            source = "TarvaneInjoignable" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++numero);
            Ecrit(odbcini, "[" + source + "]\nDriver=PostgreSQL Unicode\nServername=" + serveur + "\nPort=" + port +
                               "\nDatabase=" + Env("TV_PG_DATABASE") + "\nUsername=postgres\nPassword=" +
                               Env("TV_PG_PASSWORD") + "\n");
            cles = "StringConnection=Provider=MSDASQL;Data Source=\r\nNom_Base_Access=" + source + "\r\n";
        } else {
            app.ecrit(source, "[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\nSERVERNAME=" + serveur + "\r\nPORT=" + port +
                                  "\r\nDATABASE=" + Env("TV_PG_DATABASE") + "\r\nUID=postgres\r\nPWD=" +
                                  Env("TV_PG_PASSWORD") + "\r\n");
            cles = "DataSource=" + source + "\r\n";
        }
        const std::string param = Param_Ini(app.chemin(), c.ado ? 1 : 0, cles);
        app.ecrit("PARAM.INI", param);
        app.ecrit("INSTRIO32.INI", INSTALLATION);

        // A first life leaves the state file of a recording to the
        // database; its table is made on the server meanwhile.
        ASSERT_TRUE(Demarre_Programme_Arrete());
        // A tick reads the racks' channels, whose columns the table has.
        SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
        for (int i = 0; i < 2; ++i) SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
        Pompe_Messages();
        pParam->Format_Fichier = 1;
        lstrcpynA(pParam->Table_Access, TABLE, sizeof pParam->Table_Access);
        Sauvegarde_Fichier_Etat(hWndTTY);
        std::string sql = "DROP TABLE IF EXISTS " + std::string(TABLE) + ";" + Texte_Creation_Table(TABLE) + ";";
        for (const ColonneBase& col : Colonnes_Base(*Config_Inst, Tab_Racks, "R_"))
            sql += Texte_Ajout_Colonne(TABLE, col) + ";";
        Psql(sql);
        Ferme_Programme_Et_Vues();
        ASSERT_NE(app.lit("korvin.log").find("Format_Fichier=1"), std::string::npos) << app.lit("korvin.log");

        // The restart, the peer never answering or refusing.
        pair.Regle(c.mode);
        vues.clear();
        Ecoute();
        ASSERT_TRUE(Demarre_Programme_Arrete());
        // The restore (its connection at the second tick), then the
        // recording: resumed over ADO, started by the operator over ODBC,
        // whose recording is not resumed.
        Temps_Programme(14);
        if (!c.ado) {
            EXPECT_EQ(pParam->Sauvegarde_Active, 0);
            ActionOperateur operateur;
            SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
        }
        ASSERT_EQ(pParam->Sauvegarde_Active, 1);
        Temps_Programme(26);
        EXPECT_TRUE(Repond(hWndTTY)) << "40 s";
        EXPECT_TRUE(Repond(hWndGroupeVisu)) << "40 s";
        // The link's thread works in real time: its answers (the silent
        // peer's connection given up past its time-out) are waited for.
        EXPECT_TRUE(Attente_Lien_Base(20000));
        Temps_Programme(50);
        EXPECT_EQ(pParam->Erreur_Transfert_ODBC, 1);
        EXPECT_EQ(Dits("Base de données hors d'atteinte depuis le "), 1) << Tout_Ce_Qui_A_Ete_Dit();
        EXPECT_EQ(Dits("Base de données de nouveau atteinte"), 0) << Tout_Ce_Qui_A_Ete_Dit();

        // The server answers again: the link is back at the schedule's next
        // attempt, made on a new thread whatever the threads given up wait.
        pair.Regle(PairTcp::Mode::Relais, c.garde);
        const int64_t relais = ms;
        int64_t retour = -1;
        const auto note_retour = [&] {
            if (retour < 0 && Dits("Base de données de nouveau atteinte") > 0) retour = ms;
        };
        Temps_Programme(10, note_retour);
        EXPECT_TRUE(Repond(hWndTTY)) << "100 s";
        EXPECT_TRUE(Repond(hWndGroupeVisu)) << "100 s";
        Temps_Programme(80, note_retour);
        // The link's thread takes real time: its answer is waited for,
        // the program's time going on.
        for (int i = 0; i < 40 && Dits("Base de données de nouveau atteinte") == 0; ++i) {
            Attente_Lien_Base(5000);
            Temps_Programme(10, note_retour);
        }
        note_retour();
        ASSERT_GE(retour, 0) << Tout_Ce_Qui_A_Ete_Dit();
        // Within the schedule: its longest wait after an attempt, the
        // attempt running then given up in the real time, a record period.
        EXPECT_LE(retour - relais, 1000 * (300 + 20)) << Tout_Ce_Qui_A_Ete_Dit();
        Temps_Programme(20);
        ASSERT_TRUE(Attente_Lien_Base(30000));

        // The controller never held: no tick lasted a second.
        EXPECT_LT(plus_long, 1000u);
        EXPECT_EQ(Bloquantes(), 0) << Tout_Ce_Qui_A_Ete_Dit();
        EXPECT_EQ(Dits("Base de données hors d'atteinte depuis le "), 1) << Tout_Ce_Qui_A_Ete_Dit();
        ASSERT_EQ(Dits("Base de données de nouveau atteinte"), 1) << Tout_Ce_Qui_A_Ete_Dit();
        // The restore's and the recording's connections are the outage's.
        EXPECT_EQ(Dits("Connexion à la base de données impossible"), 0) << Tout_Ce_Qui_A_Ete_Dit();
        for (const BoiteMessageVue& b : vues) {
            if (b.texte.find("Base de données") != 0) continue;
            EXPECT_NE(b.texte.find("(source \"" + source + "\")"), std::string::npos) << b.texte;
            EXPECT_EQ(b.texte.find(Env("TV_PG_PASSWORD")), std::string::npos);
            // Over ADO the notices do not name ODBC.
            EXPECT_EQ(b.titre, c.ado ? "Erreur ADO" : "Erreur ODBC") << b.texte;
        }
        EXPECT_EQ(pParam->Base_Connectee, 1);
        // Every record due is in the day's file, and in the database or
        // counted by the outage's end.
        const int dus = ticks_enregistrement / static_cast<int>(Periode_Sauvegarde_Ticks);
        EXPECT_GE(dus, 15);
        EXPECT_EQ(Enregistrements(app.lit(pParam->NomFichier)), dus) << pParam->NomFichier;
        unsigned long perdus = 0;
        for (const BoiteMessageVue& b : vues)
            if (b.texte.rfind("Base de données de nouveau atteinte", 0) == 0)
                perdus = std::strtoul(b.texte.c_str() + b.texte.rfind(", ") + 2, nullptr, 10);
        const int lignes = std::atoi(Psql("SELECT count(*) FROM " + std::string(TABLE)).c_str());
        EXPECT_GE(lignes, 1);
        EXPECT_EQ(static_cast<unsigned long>(lignes) + perdus, static_cast<unsigned long>(dus));
        EXPECT_NE(app.lit("erreur.log").find("Base de données de nouveau atteinte"), std::string::npos);

        // The server hangs under the rows of the next records and the
        // operator quits: the rows it has not answered are waited for a
        // statement's time-out, then counted and told; none gets there after.
        pair.Regle(PairTcp::Mode::Silence);
        attendre_base = false;
        Temps_Programme(20);
        {
            ActionOperateur operateur;
            SendMessageA(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        }
        EXPECT_TRUE(Pompe_Messages());
        const std::string arret = "Arrêt du programme, base de données hors d'atteinte depuis le ";
        ASSERT_EQ(Dits(arret), 1) << Tout_Ce_Qui_A_Ete_Dit();
        const unsigned long fin_perdus = Compte_Dit(arret, " enregistrement(s) ne sont pas allés dans la base.");
        EXPECT_GE(fin_perdus, 1u) << Tout_Ce_Qui_A_Ete_Dit();
        EXPECT_NE(app.lit("erreur.log").find(arret), std::string::npos);
        const int tous = Enregistrements(app.lit(pParam->NomFichier));
        EXPECT_GE(tous, dus + 1);
        pair.Regle(PairTcp::Mode::Refus);
        const int toutes_lignes = std::atoi(Psql("SELECT count(*) FROM " + std::string(TABLE)).c_str());
        EXPECT_EQ(toutes_lignes, lignes);
        EXPECT_EQ(static_cast<unsigned long>(toutes_lignes) + perdus + fin_perdus, static_cast<unsigned long>(tous))
            << Tout_Ce_Qui_A_Ete_Dit();
        Ferme_Programme_Et_Vues();
        Psql("DROP TABLE IF EXISTS " + std::string(TABLE));
    }
}

}  // namespace
