// The thread of the result database's link.  Whatever waits for the database
// (the connection, each row, the statements of the save settings, the
// disconnection) runs here, one job at a time in the order given; the window
// thread hands jobs over and takes their answers at its next tick.  No
// record is shared with the window thread: a job carries its texts, an
// answer its outcome.  The thread keeps its connection (ODBC or ADO) from
// one job to the next: it is made again only after a failure, or when the
// connection string changes.
//
// Each call that waits for the database (a login, a statement) has a bound
// of its own: its time-out and a margin.  A call that has not returned by
// then (a driver that does not keep its time-out, a peer that accepted the
// connection and says nothing) is not waited for: the window thread gives
// the thread up with what it held, and the link's next jobs run on a new
// thread.  The thread given up ends by itself once its call returns,
// answering nothing more.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "recording/acces_base.h"

enum class GenreTache {
    Connexion,     // make the connection (again)
    Ligne,         // one row
    Instructions,  // statements in order, then a key (the save settings)
    Deconnexion,
};

struct TacheBase {
    GenreTache genre = GenreTache::Ligne;
    int lien = 0;                           // 0 ODBC, 1 ADO
    std::string chaine;                     // connection string, wiped once used (ADO; ODBC connection)
    HWND invite = nullptr;                  // ODBC connection: owner of the driver manager's dialog
    std::vector<std::string> instructions;  // the row, or the statements
    VerificationLigne verification;         // a row: looks for the row of its record (Verification_Ligne)
    std::string cle, index;                 // after the statements: the key, the index when it is refused
};

struct ReponseBase {
    GenreTache genre = GenreTache::Ligne;
    uint64_t numero = 0;
    IssueInstruction issue = IssueInstruction::Faite;
    // Connexion: Connexion_ODBC_Chaine's result, or the ADO class; 0 made.
    // Instructions: 0, or -1 (ODBC) or the ADO class.
    int code = 0;
    // Connexion over ODBC, made: the thread's handles, never used elsewhere
    // (their address names the connection).
    LienOdbc* odbc = nullptr;
};

class FilBase {
public:
    // A new thread waiting for jobs; null when none can be made.
    static FilBase* Demarre();

    // Hands a job over; its number (from 1), answered in that order.
    uint64_t Depose(TacheBase tache);
    // The answers given since the last call, in order.
    std::vector<ReponseBase> Reponses();
    // A call is running and has gone past its bound (GetTickCount64 time).
    bool Bloque(ULONGLONG maintenant_ms) const;

    // The window thread lets go of the thread, which must not be used after:
    // given up, the jobs not started and the answers not taken are dropped
    // and the call running ends on its own; stopped, the jobs handed over
    // are run first, and the thread's end is waited for at most
    // `attente_ms` (true when it ended).  The object lives as long as
    // either thread holds it.
    void Abandonne();
    bool Arrete(DWORD attente_ms = 0);

    // Threads given up whose call has not returned yet: how many, and their
    // numbers.
    static int Abandonnes_En_Vie();
    static std::vector<uint64_t> Numeros_Abandonnes_En_Vie();
    // The thread's number, from 1, each thread its own.
    uint64_t Numero() const { return numero_; }

private:
    FilBase() = default;
    ~FilBase();
    static DWORD WINAPI Corps(LPVOID parametre);
    ReponseBase Execute(TacheBase& tache);
    // A call that waits for the database begins: its bound runs from now
    // (none for the operator's answer to the driver manager's dialog).
    void Appel(GenreAppel genre, bool sans_borne = false);
    // The kept ADO connection, open with `chaine`; 0 or the class of the
    // failed opening.
    int Connexion_Ado(const std::string& chaine);
    void Ferme_Ado();
    void Ferme_Connexions();
    // The window thread or the thread itself lets go; the last one frees.
    void Relache();

    mutable std::mutex verrou_;
    std::atomic<int> detenteurs_{2};
    uint64_t numero_ = 0;
    HANDLE reveil_ = nullptr;  // auto-reset: a job, or the end
    HANDLE fil_ = nullptr;
    std::deque<TacheBase> taches_;
    std::vector<ReponseBase> reponses_;
    uint64_t deposees_ = 0;
    uint64_t executees_ = 0;
    bool abandonne_ = false;
    bool arret_ = false;
    ULONGLONG debut_ms_ = 0;  // of the call running, 0 between jobs
    ULONGLONG borne_ms_ = 0;

    // The thread's own.
    LienOdbc odbc_{SQL_NULL_HDBC, SQL_NULL_HSTMT, SQL_NULL_HENV};
    bool odbc_connecte_ = false;
    std::string reprise_;  // the completed connection string, to make a lost connection again
    ConnexionAdo ado_;
    std::string chaine_ado_;  // the string ado_ was opened with
    // ADO: the link's connection went through; once it fails the rows behind
    // it are not tried (the link's attempts are the window thread's to make).
    bool ado_utilisable_ = false;
};
