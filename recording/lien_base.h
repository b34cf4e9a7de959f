// The thread of the result database's link.  Whatever waits for the database
// (the connection, each row, the statements of the save settings, the
// disconnection) runs here, one job at a time in the order given; the window
// thread hands jobs over and takes their answers at its next tick.  No
// record is shared with the window thread: a job carries its texts, an
// answer its outcome.
//
// A call that has not returned well past its own time-outs (a driver that
// does not keep them, a peer that accepted the connection and says nothing)
// is not waited for: the window thread gives the thread up with what it
// held, and the link's next attempt runs on a new thread.  The thread given
// up ends by itself once its call returns, answering nothing more.
#pragma once
#include <windows.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "recording/acces_base.h"

enum class GenreTache {
    Connexion,     // make the connection (ADO: open and close one, the link being usable)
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
    // are run first.  Either way the thread frees itself.
    void Abandonne();
    void Arrete();

    // Threads given up whose call has not returned yet.
    static int Abandonnes_En_Vie();

private:
    FilBase() = default;
    ~FilBase();
    static DWORD WINAPI Corps(LPVOID parametre);
    ReponseBase Execute(TacheBase& tache);
    // How long a job may run before the thread is taken as stuck, in ms; 0
    // without a bound (the operator's dialog of the driver manager).
    static ULONGLONG Borne_Ms(const TacheBase& tache);

    mutable std::mutex verrou_;
    HANDLE reveil_ = nullptr;  // auto-reset: a job, or the end
    std::deque<TacheBase> taches_;
    std::vector<ReponseBase> reponses_;
    uint64_t deposees_ = 0;
    uint64_t executees_ = 0;
    bool abandonne_ = false;
    bool arret_ = false;
    ULONGLONG debut_ms_ = 0;  // of the call running, 0 between calls
    ULONGLONG borne_ms_ = 0;

    // The thread's own.
    LienOdbc odbc_{SQL_NULL_HDBC, SQL_NULL_HSTMT, SQL_NULL_HENV};
    bool odbc_connecte_ = false;
    std::string reprise_;  // the completed connection string, to make a lost connection again
    // ADO: the last opening went through; once one fails the rows behind it
    // are not tried (the link's attempts are the window thread's to make).
    bool ado_utilisable_ = false;
};
