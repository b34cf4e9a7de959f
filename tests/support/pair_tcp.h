// A peer of the database tests on 127.0.0.1, on a port of its own, that
// does as the test asks: relays each connection to a real server (the
// private PostgreSQL server of the tests), accepts connections and never
// answers them (a hung server, a half-open path), or refuses them (nothing
// listens).  A data source pointed at its port meets whichever the test
// chose, and the test brings the server back by relaying again.
//
// A peer made silent keeps the connections it holds and answers nothing
// more on them (a server that hangs in the middle of a statement); one made
// to refuse or to relay again drops them, as a server that goes or comes
// back does: a call of the program waiting on a silent connection then ends.
// Made to relay again keeping its silent connections (a half-open path
// whose far end never comes back), it holds them silent, and the calls
// waiting on them never end while it lives.
//
// Stopped, it is a server whose processes are stopped (SIGSTOP): it keeps
// every connection and reads nothing on any, and new ones wait in its
// backlog unanswered; made to relay again, everything goes on where it
// stood.
//
// Holding back, it passes on what the program sends, so that the server
// runs it, and nothing the server answers (an answer lost on its way back);
// made to relay again, it drops the connections it held, as a path that
// goes.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

class PairTcp {
public:
    enum class Mode { Relais, Silence, Refus, Arret, Retenue };

    // Relays to 127.0.0.1:`port_serveur`; starts relaying.
    explicit PairTcp(int port_serveur);
    ~PairTcp();
    PairTcp(const PairTcp&) = delete;
    PairTcp& operator=(const PairTcp&) = delete;

    // Its port, 0 when it could not listen.
    int Port() const { return port_; }
    // `garde_muettes`: relaying again, the silent connections are kept.
    void Regle(Mode mode, bool garde_muettes = false);
    // Connections accepted so far, and held now (each one a socket of the
    // program and, relayed, a connection of the server).
    int Acceptees() const { return acceptees_.load(); }
    int Tenues() const { return tenues_.load(); }

private:
    static DWORD WINAPI Boucle(LPVOID parametre);
    bool Ecoute();
    void Ferme_Tout();

    int port_serveur_;
    int port_ = 0;
    std::mutex verrou_;
    Mode mode_ = Mode::Relais;
    bool garde_muettes_ = false;
    bool change_ = false;
    std::atomic<bool> fin_{false};
    std::atomic<int> acceptees_{0};
    std::atomic<int> tenues_{0};
    HANDLE fil_ = nullptr;
    // The loop's own.
    SOCKET ecoute_ = INVALID_SOCKET;
    Mode applique_ = Mode::Relais;
    struct Paire {
        SOCKET client;
        SOCKET serveur;  // INVALID_SOCKET for a silent one
    };
    std::vector<Paire> paires_;
};
