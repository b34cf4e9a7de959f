/*
 * Runs the peer on one thread of its own. The constructor listens on a loopback port the system
 * picks, then starts Boucle; after that only the loop touches the sockets and the pairs. Regle
 * hands a mode to the loop under the lock and waits until the loop has applied it. Each turn, the
 * loop applies any pending mode, waits on the listening socket and every pair, accepts, copies
 * bytes both ways, and drops each pair whose read or send fails. The destructor stops the loop
 * before closing what is left.
 */
#include "tests/support/pair_tcp.h"

#include <ws2tcpip.h>

namespace {

sockaddr_in Adresse(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

void Ferme(SOCKET& s) {
    // Resetting the handle makes a second close of the same pair do nothing.
    if (s != INVALID_SOCKET) closesocket(s);
    s = INVALID_SOCKET;
}

// Everything `n` bytes; false when the connection is gone.
bool Envoie(SOCKET s, const char* octets, int n) {
    // send may take only part of the buffer, so the rest is sent again until n reaches 0.
    while (n > 0) {
        const int k = send(s, octets, n, 0);
        if (k <= 0) return false;
        octets += k;
        n -= k;
    }
    return true;
}

}  // namespace

PairTcp::PairTcp(int port_serveur) : port_serveur_(port_serveur) {
    WSADATA w;
    WSAStartup(MAKEWORD(2, 2), &w);
    if (!Ecoute()) return;
    sockaddr_in a{};
    int longueur = sizeof a;
    // The first bind used port 0, so the port the system gave is read back here.
    getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &longueur);
    port_ = ntohs(a.sin_port);
    // Started only after listening succeeded: otherwise fil_ stays null, Port() gives 0 and Regle
    // returns at once.
    fil_ = CreateThread(nullptr, 0, Boucle, this, 0, nullptr);
}

PairTcp::~PairTcp() {
    // The loop checks fin_ on each turn, and a turn lasts about 20 ms at most, through the select
    // timeout or a Sleep.
    fin_ = true;
    if (fil_ != nullptr) {
        WaitForSingleObject(fil_, 10000);
        CloseHandle(fil_);
    }
    Ferme_Tout();
    Ferme(ecoute_);
    WSACleanup();
}

void PairTcp::Regle(Mode mode, bool garde_muettes) {
    {
        std::lock_guard<std::mutex> v(verrou_);
        mode_ = mode;
        garde_muettes_ = garde_muettes;
        change_ = true;
    }
    // Done when it returns: the next connection meets the new mode.
    for (int i = 0; i < 500 && fil_ != nullptr; ++i) {
        {
            std::lock_guard<std::mutex> v(verrou_);
            // The loop clears change_ only once the mode is applied; 500 turns of 5 ms give up
            // after about 2.5 s.
            if (!change_) return;
        }
        Sleep(5);
    }
}

bool PairTcp::Ecoute() {
    ecoute_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (ecoute_ == INVALID_SOCKET) return false;
    BOOL oui = TRUE;
    setsockopt(ecoute_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&oui), sizeof oui);
    // On the first call port_ is 0; when listening again after Refus it holds the port given
    // before, so the peer comes back on the same port, which SO_REUSEADDR allows.
    const sockaddr_in a = Adresse(port_);
    if (bind(ecoute_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(ecoute_, 16) != 0) {
        Ferme(ecoute_);
        return false;
    }
    return true;
}

void PairTcp::Ferme_Tout() {
    for (Paire& p : paires_) {
        Ferme(p.client);
        Ferme(p.serveur);
    }
    paires_.clear();
}

DWORD WINAPI PairTcp::Boucle(LPVOID parametre) {
    auto* p = static_cast<PairTcp*>(parametre);
    char tampon[16384];
    while (!p->fin_) {
        {
            std::lock_guard<std::mutex> v(p->verrou_);
            if (p->change_) {
                // A server that hangs keeps its connections and answers
                // nothing more; one that goes, or comes back, drops them.
                if (p->mode_ == Mode::Silence) {
                    for (Paire& c : p->paires_) Ferme(c.serveur);
                } else if (p->mode_ == Mode::Arret || p->applique_ == Mode::Arret || p->mode_ == Mode::Retenue) {
                    // Stopped, going on after a stop, or holding the
                    // answers back: every connection stays.
                } else if (!(p->mode_ == Mode::Relais && p->garde_muettes_)) {
                    p->Ferme_Tout();
                }
                // Closing the listening socket makes new connections refused; any other mode
                // reopens it.
                if (p->mode_ == Mode::Refus)
                    Ferme(p->ecoute_);
                else if (p->ecoute_ == INVALID_SOCKET)
                    p->Ecoute();
                p->applique_ = p->mode_;
                p->change_ = false;
            }
        }
        // In Arret the loop stops before select, so pending connections stay in the backlog of 16.
        p->tenues_ = static_cast<int>(p->paires_.size());
        if (p->applique_ == Mode::Arret) {
            Sleep(20);
            continue;
        }
        fd_set lecture;
        FD_ZERO(&lecture);
        if (p->ecoute_ != INVALID_SOCKET) FD_SET(p->ecoute_, &lecture);
        for (const Paire& c : p->paires_) {
            FD_SET(c.client, &lecture);
            // Held back, the server's answers stay unread.
            if (c.serveur != INVALID_SOCKET && p->applique_ != Mode::Retenue) FD_SET(c.serveur, &lecture);
        }
        p->tenues_ = static_cast<int>(p->paires_.size());
        timeval attente{0, 20000};
        // Winsock's select fails when every set is empty, so the loop sleeps instead.
        if (lecture.fd_count == 0) {
            Sleep(20);
            continue;
        }
        // On a timeout or an error the loop goes back to check fin_ and change_.
        if (select(0, &lecture, nullptr, nullptr, &attente) <= 0) continue;
        if (p->ecoute_ != INVALID_SOCKET && FD_ISSET(p->ecoute_, &lecture)) {
            SOCKET client = accept(p->ecoute_, nullptr, nullptr);
            if (client != INVALID_SOCKET) {
                ++p->acceptees_;
                Paire c{client, INVALID_SOCKET};
                // Only in Relais does a client get its own server connection; if that fails, the
                // client is closed too. In other modes the pair stays silent.
                if (p->applique_ == Mode::Relais) {
                    c.serveur = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
                    const sockaddr_in a = Adresse(p->port_serveur_);
                    if (c.serveur == INVALID_SOCKET ||
                        connect(c.serveur, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
                        Ferme(c.serveur);
                        Ferme(c.client);
                    }
                }
                if (c.client != INVALID_SOCKET) p->paires_.push_back(c);
            }
        }
        // i moves on only when the pair is kept, because erase shifts the later pairs down.
        for (std::size_t i = 0; i < p->paires_.size();) {
            Paire& c = p->paires_[i];
            bool vivante = true;
            if (FD_ISSET(c.client, &lecture)) {
                const int n = recv(c.client, tampon, sizeof tampon, 0);
                // A silent peer reads what it is sent and answers nothing.
                vivante = n > 0 && (c.serveur == INVALID_SOCKET || Envoie(c.serveur, tampon, n));
            }
            if (vivante && c.serveur != INVALID_SOCKET && FD_ISSET(c.serveur, &lecture)) {
                const int n = recv(c.serveur, tampon, sizeof tampon, 0);
                vivante = n > 0 && Envoie(c.client, tampon, n);
            }
            if (vivante) {
                ++i;
            } else {
                Ferme(c.client);
                Ferme(c.serveur);
                p->paires_.erase(p->paires_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    return 0;
}
