// The serial-port layer under Wine, against the simulated meter on a
// pseudo-terminal mapped as COM2 of the test prefix (COM3 is mapped to a
// device that does not exist).  The meter logs every command with its time and
// answers "g" from the script this test writes (platform/disto_sim).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "sites/alignment/disto.h"
#include "sites/alignment/portcom.h"
#include "tests/sites/alignment/cas_reponses.h"
#include "tests/sites/alignment/metre_simule.h"
#include "tests/support/repertoire_temp.h"

namespace {

constexpr int PORT_SIMULATEUR = 2;
constexpr int PORT_ABSENT = 3;

DWORD En_Attente(PortComContext* c) {
    DWORD erreurs = 0;
    COMSTAT etat = {};
    ClearCommError(c->Handle_Port, &erreurs, &etat);
    return etat.cbInQue;
}

class PortCom : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDirectoryA(dossier_.fichier("logs").c_str(), nullptr);
        lstrcpynA(Repertoire_Application, dossier_.chemin().c_str(),
                  sizeof Repertoire_Application);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites_.push_back(b);
            return IDOK;
        });
    }
    void TearDown() override {
        if (contexte_ != nullptr) Ferme_Liaison_Leica(contexte_);
        Retire_Hook_Boite_Message();
        Repertoire_Application[0] = '\0';
    }
    PortComContext* Ouvre() {
        contexte_ = Ouvre_Liaison_Leica(0, PORT_SIMULATEUR, 9600, 7, 2, 0);
        return contexte_;
    }

    RepertoireTemp dossier_;
    std::vector<BoiteMessageVue> boites_;
    PortComContext* contexte_ = nullptr;
};

TEST_F(PortCom, StartUpSequenceAsTheMeterLoggedIt) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("silence"));
    ASSERT_NE(Ouvre(), nullptr);
    EXPECT_TRUE(boites_.empty());
    const std::size_t deja = Journal().size();
    Disto_Sequence_Demarrage(contexte_);
    Sleep(200);
    std::vector<LigneJournal> commandes;
    const auto j = Journal();
    for (std::size_t i = deja; i < j.size(); ++i) {
        if (j[i].genre == "cmd") commandes.push_back(j[i]);
    }
    ASSERT_EQ(commandes.size(), 3u);
    EXPECT_EQ(commandes[0].detail, "b\r\n");
    EXPECT_EQ(commandes[1].detail, "N40N6N\r\n");
    EXPECT_EQ(commandes[2].detail, "e\r\n");
    const double d1 = commandes[1].t - commandes[0].t;
    const double d2 = commandes[2].t - commandes[1].t;
    EXPECT_GE(d1, 0.480);
    EXPECT_LE(d1, 0.650);
    EXPECT_GE(d2, 0.980);
    EXPECT_LE(d2, 1.150);

    // Every write traced with exactly its bytes, nothing past them.
    const std::string trace = Lit_Fichier(dossier_.fichier("logs\\WriteComTVN.log"));
    std::size_t lignes = 0;
    for (std::size_t p = trace.find("Call from "); p != std::string::npos;
         p = trace.find("Call from ", p + 1)) {
        ++lignes;
    }
    EXPECT_EQ(lignes, 3u);
    EXPECT_NE(trace.find("portcom.cpp line "), std::string::npos);
    EXPECT_NE(trace.find("\tlpBuffer:b\r\r\n\r\nCall from "), std::string::npos);
    EXPECT_NE(trace.find("\tlpBuffer:N40N6N\r\r\n\r\nCall from "), std::string::npos);
    const std::string fin = "\tlpBuffer:e\r\r\n\r\n";
    ASSERT_GE(trace.size(), fin.size());
    EXPECT_EQ(trace.substr(trace.size() - fin.size()), fin);
}

// The trace holds the bytes written, never what lies past them in the buffer.
TEST_F(PortCom, TraceHoldsExactlyTheWrittenBytes) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("silence"));
    ASSERT_NE(Ouvre(), nullptr);
    const char tampon[] = {'h', '\r', '\n', 'X', 'Y', 'Z'};  // no terminator either
    const std::size_t deja = Journal().size();
    EXPECT_EQ(Ecriture_Port_Com(contexte_, tampon, 3), 1);
    Sleep(200);
    const std::string trace = Lit_Fichier(dossier_.fichier("logs\\WriteComTVN.log"));
    const std::string fin = "\tlpBuffer:h\r\r\n\r\n";
    ASSERT_GE(trace.size(), fin.size());
    EXPECT_EQ(trace.substr(trace.size() - fin.size()), fin);
    const auto j = Journal();
    ASSERT_GT(j.size(), deja);
    EXPECT_EQ(j.back().genre, "cmd");
    EXPECT_EQ(j.back().detail, "h\r\n");
}

// Every reply case through the line, with the measurement and with the plain
// read after "g".
TEST_F(PortCom, ReplyTableThroughTheLine) {
    ASSERT_NE(Ouvre(), nullptr);
    for (const CasReponse& c : Cas_Reponses()) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(Charge_Script(c.script));
        EXPECT_DOUBLE_EQ(Disto_Mesure(contexte_, 1), c.mesure);
        ASSERT_NO_FATAL_FAILURE(Charge_Script(c.script));
        EXPECT_EQ(Ecriture_Port_Com(contexte_, "g\r\n", 3), 1);
        Attente_Boucle_ms(1500);
        EXPECT_DOUBLE_EQ(Disto_Lit_Mesure(contexte_), c.lit_mesure);
    }
}

TEST_F(PortCom, ErrorReadAndRetryLadderThroughTheLine) {
    ASSERT_NE(Ouvre(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Charge_Script("erreur 255"));
    Ecriture_Port_Com(contexte_, "g\r\n", 3);
    auto t0 = Horloge::now();
    EXPECT_DOUBLE_EQ(Disto_Lit_Erreur(contexte_), 1255.0);
    EXPECT_GE(Horloge::now() - t0, std::chrono::milliseconds(2500));

    // A cut word, then a good one: the ladder's second measurement answers.
    ASSERT_NO_FATAL_FAILURE(Charge_Script("tronque 11 12.345\nmot 4.321"));
    EXPECT_DOUBLE_EQ(Disto_Lecture(contexte_), 4.321);

    // A silent meter ends as the system error after two measurements.
    ASSERT_NO_FATAL_FAILURE(Charge_Script("silence"));
    const std::size_t deja = Journal().size();
    t0 = Horloge::now();
    EXPECT_DOUBLE_EQ(Disto_Lecture(contexte_), VALEUR_DISTO_MUET);
    EXPECT_GE(Horloge::now() - t0, std::chrono::milliseconds(9000));
    const auto j = Journal();
    std::vector<double> g;
    for (std::size_t i = deja; i < j.size(); ++i) {
        if (j[i].genre == "cmd" && j[i].detail == "g\r\n") g.push_back(j[i].t);
    }
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[1] - g[0], 5.0, 0.15);
}

TEST_F(PortCom, ReadOnAnEmptyQueueReturnsZeroAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("silence"));
    ASSERT_NE(Ouvre(), nullptr);
    char tampon[256];
    std::memset(tampon, 'x', sizeof tampon);
    const auto t0 = Horloge::now();
    EXPECT_EQ(Lecture_Port_Com(contexte_, tampon, sizeof tampon), 0);
    EXPECT_LT(Horloge::now() - t0, std::chrono::milliseconds(100));
    for (char c : tampon) ASSERT_EQ(c, 'x');
}

TEST_F(PortCom, BurstOf300BytesReadAs256Then44) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("rafale 300 1.0"));
    ASSERT_NE(Ouvre(), nullptr);
    EXPECT_EQ(Ecriture_Port_Com(contexte_, "g\r\n", 3), 1);
    // The watch thread runs meanwhile and must leave the bytes in the queue.
    const auto limite = Horloge::now() + std::chrono::seconds(3);
    while (En_Attente(contexte_) < 300 && Horloge::now() < limite) Sleep(20);
    Sleep(300);
    ASSERT_EQ(En_Attente(contexte_), 300u);
    std::string attendu;
    while (attendu.size() < 300) attendu += "31..00+00001000\r\n";
    attendu.resize(300);
    char tampon[300];
    ASSERT_EQ(Lecture_Port_Com(contexte_, tampon, 256), 256);
    ASSERT_EQ(Lecture_Port_Com(contexte_, tampon + 256, 256), 44);
    EXPECT_EQ(std::string(tampon, 300), attendu);
    EXPECT_EQ(Lecture_Port_Com(contexte_, tampon, 256), 0);
}

TEST_F(PortCom, UnmappedPortGivesOneBoxAndNoContext) {
    EXPECT_EQ(Ouvre_Liaison_Leica(0, PORT_ABSENT, 9600, 7, 2, 0), nullptr);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, "RS 232 Echec ");
    EXPECT_EQ(boites_[0].titre, "Liaison Leica");
    EXPECT_EQ(boites_[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    // The five-argument form is the same open.
    EXPECT_EQ(Ouvre_Liaison_Leica(PORT_ABSENT, 9600, 7, 2, 0), nullptr);
    EXPECT_EQ(boites_.size(), 2u);
}

TEST_F(PortCom, PortsOutsideOneToFourAreRefusedWithTheirNumber) {
    for (int port : {0, 5, 255, 258, -1}) {
        SCOPED_TRACE(port);
        boites_.clear();
        EXPECT_EQ(Ouvre_Liaison_Leica(0, port, 9600, 7, 2, 0), nullptr);
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_EQ(boites_[0].texte.rfind("RS 232 Echec", 0), 0u);
        EXPECT_NE(boites_[0].texte.find("port " + std::to_string(port) + " "),
                  std::string::npos);
        EXPECT_EQ(boites_[0].titre, "Liaison Leica");
    }
}

TEST_F(PortCom, CloseEndsTheWatchThreadWithinItsBound) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 2.5"));
    ASSERT_NE(Ouvre(), nullptr);
    HANDLE thread = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), contexte_->Thread_Surveillance,
                                GetCurrentProcess(), &thread, SYNCHRONIZE, FALSE, 0));
    EXPECT_NE(contexte_->Id_Thread_Surveillance, 0);
    // Let the thread look at the line a few times, bytes arriving once.
    Sleep(200);
    EXPECT_DOUBLE_EQ(Disto_Mesure(contexte_, 1), 2.5);
    Sleep(200);
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    const auto t0 = Horloge::now();
    EXPECT_EQ(Ferme_Liaison_Leica(contexte_), 1);
    contexte_ = nullptr;
    EXPECT_LT(Horloge::now() - t0, std::chrono::milliseconds(DELAI_FIN_SURVEILLANCE_MS));
    // A thread that has set its end mark may still be on its way out when the
    // close returns (it no longer touches the context): it ends within the bound.
    EXPECT_EQ(WaitForSingleObject(thread, DELAI_FIN_SURVEILLANCE_MS),
              static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(thread);
    // The line is free again for the next open.
    ASSERT_NE(Ouvre(), nullptr);
    EXPECT_DOUBLE_EQ(Disto_Mesure(contexte_, 1), 2.5);
}

// The exchanges with the meter run on the line's own thread: a reading asked
// is under way at once and the caller goes on; the window named is told by its
// message when it ends, and takes the meter's value once.  A close during a
// silent meter's ladder ends it within the close's bound, sending nothing more.
TEST_F(PortCom, ExchangesRunOnTheLineThreadAndTellTheWindow) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("retard 800 mot 4.25"));
    ASSERT_NE(Ouvre(), nullptr);
    const HWND fenetre =
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(fenetre, nullptr);
    constexpr UINT MESSAGE = WM_APP + 25;
    Destinataire_Echanges(contexte_, fenetre, MESSAGE);
    ASSERT_TRUE(Demande_Echange(contexte_, GenreEchange::Lecture));
    EXPECT_TRUE(Echange_En_Cours(contexte_, GenreEchange::Lecture));
    EXPECT_FALSE(Demande_Echange(contexte_, GenreEchange::Lecture));
    ResultatEchange r;
    EXPECT_FALSE(Resultat_Echange(contexte_, &r));
    MSG m;
    const auto limite = Horloge::now() + std::chrono::seconds(10);
    bool dit = false;
    while (!dit && Horloge::now() < limite) {
        if (PeekMessageA(&m, fenetre, MESSAGE, MESSAGE, PM_REMOVE))
            dit = true;
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_POSTMESSAGE);
    }
    ASSERT_TRUE(dit);
    ASSERT_TRUE(Resultat_Echange(contexte_, &r));
    EXPECT_EQ(r.genre, GenreEchange::Lecture);
    EXPECT_DOUBLE_EQ(r.valeur, 4.25);
    EXPECT_FALSE(Resultat_Echange(contexte_, &r));
    EXPECT_FALSE(Echange_En_Cours(contexte_, GenreEchange::Lecture));

    ASSERT_NO_FATAL_FAILURE(Charge_Script("silence"));
    ASSERT_TRUE(Demande_Echange(contexte_, GenreEchange::Lecture));
    Sleep(300);  // the measurement sent, its wait under way
    const std::size_t deja = Journal().size();
    const auto t0 = Horloge::now();
    EXPECT_EQ(Ferme_Liaison_Leica(contexte_), 1);
    contexte_ = nullptr;
    EXPECT_LT(Horloge::now() - t0, std::chrono::milliseconds(DELAI_FIN_SURVEILLANCE_MS));
    Sleep(300);
    EXPECT_TRUE(Commandes_Depuis(deja).empty());
    DestroyWindow(fenetre);
    // The line is free again.
    ASSERT_NE(Ouvre(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 2.5"));
    EXPECT_DOUBLE_EQ(Disto_Mesure(contexte_, 1), 2.5);
}

}  // namespace

namespace {

double Secondes_Processeur(HANDLE thread) {
    FILETIME creation, fin, noyau, utilisateur;
    if (!GetThreadTimes(thread, &creation, &fin, &noyau, &utilisateur)) return -1.0;
    auto s = [](const FILETIME& f) {
        return (static_cast<unsigned long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 1e7;
    };
    return s(noyau) + s(utilisateur);
}

// The watch thread looks at the line once a period; it does not turn round
// while nothing arrives.
TEST_F(PortCom, WatchThreadIdlesWithoutTurning) {
    ASSERT_NO_FATAL_FAILURE(Charge_Script("silence"));
    ASSERT_NE(Ouvre(), nullptr);
    const double avant = Secondes_Processeur(contexte_->Thread_Surveillance);
    ASSERT_GE(avant, 0.0);
    Sleep(2000);
    const double apres = Secondes_Processeur(contexte_->Thread_Surveillance);
    std::printf("watch thread: %.3f s of processor in 2 s\n", apres - avant);
    EXPECT_LT(apres - avant, 0.1);
}

}  // namespace

namespace {

// The count of the threads the loader told of (made, and ended through it),
// from a library loaded before any line is opened.
using FilsSuivis = void (*)(LONG* arrives, LONG* partis);
FilsSuivis Charge_Fils_Suivis() {
    HMODULE m = LoadLibraryA(TV_FILS_SUIVIS);
    return m ? reinterpret_cast<FilsSuivis>(reinterpret_cast<void*>(GetProcAddress(m, "Fils_Suivis")))
             : nullptr;
}
const FilsSuivis Fils_Suivis = Charge_Fils_Suivis();

// A line's life, bytes arriving and none, leaves no thread the loader was not
// told the end of.  Such a thread (under Wine, the one that serves a wait for
// the line's events that does not end at once) stays in the loader's list of
// threads: the next thread made is given its block, the list loops, and the
// next library with thread-local data loaded (the relay card's driver, at a
// bridge-site window's creation) hangs or frees what was already freed.
TEST_F(PortCom, LineLeavesNoThreadTheLoaderWasNotToldOf) {
    ASSERT_NE(Fils_Suivis, nullptr) << TV_FILS_SUIVIS;
    ASSERT_NO_FATAL_FAILURE(Charge_Script("mot 2.5"));
    LONG arrives = 0, partis = 0;
    for (int vie = 0; vie < 3; ++vie) {
        SCOPED_TRACE(vie);
        ASSERT_NE(Ouvre(), nullptr);
        HANDLE fils[2] = {};
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), contexte_->Thread_Surveillance,
                                    GetCurrentProcess(), &fils[0], SYNCHRONIZE, FALSE, 0));
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), contexte_->Thread_Echanges,
                                    GetCurrentProcess(), &fils[1], SYNCHRONIZE, FALSE, 0));
        Sleep(500);
        EXPECT_DOUBLE_EQ(Disto_Mesure(contexte_, 1), 2.5);
        Sleep(500);
        EXPECT_EQ(Ferme_Liaison_Leica(contexte_), 1);
        contexte_ = nullptr;
        EXPECT_EQ(WaitForMultipleObjects(2, fils, TRUE, DELAI_FIN_SURVEILLANCE_MS),
                  static_cast<DWORD>(WAIT_OBJECT_0));
        CloseHandle(fils[0]);
        CloseHandle(fils[1]);
        LONG a = 0, p = 0;
        Fils_Suivis(&a, &p);
        // The first life is the reference: what the process starts once (a
        // pool of its own) stays.
        if (vie > 0) {
            EXPECT_EQ(a - p, arrives - partis)
                << a - arrives << " threads made during the line's life, " << p - partis << " ended";
        }
        arrives = a;
        partis = p;
    }
}

}  // namespace

namespace {

// Writes whose end is an error, on a pipe standing in for the line: refused
// at once, or ended in error after being pending.
TEST_F(PortCom, WriteFailuresAreReported) {
    PortComContext* c = Cree_Port_Com(PORT_SIMULATEUR, 9600, 7, 2, 0);
    ASSERT_NE(c, nullptr);
    const std::string nom = "\\\\.\\pipe\\tv_portcom_" + std::to_string(GetCurrentProcessId());
    HANDLE serveur = CreateNamedPipeA(nom.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                                      PIPE_TYPE_BYTE | PIPE_WAIT, 1, 16, 16, 0, nullptr);
    ASSERT_NE(serveur, INVALID_HANDLE_VALUE);
    HANDLE client = CreateFileA(nom.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    c->Handle_Port = serveur;

    // More than the pipe holds: the write stays pending until the reader
    // goes away, and then ends in error.
    const std::string gros(1 << 20, 'g');
    std::thread lecteur([client] {
        Sleep(300);
        CloseHandle(client);
    });
    EXPECT_EQ(Ecriture_Port_Com(c, gros.data(), static_cast<int>(gros.size())), 0);
    lecteur.join();

    // Nobody at the other end any more: refused at once.
    EXPECT_EQ(Ecriture_Port_Com(c, "g\r\n", 3), 0);
    CloseHandle(serveur);
    c->Handle_Port = INVALID_HANDLE_VALUE;
    EXPECT_EQ(Detruit_Port_Com(c), 1);
}

}  // namespace
