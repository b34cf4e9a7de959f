// Simulated laser distance meter on a pseudo-terminal (Linux side).  See
// README.md in this folder for the options, the log and the reply script.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

// Lock-free, so that the signal handler may set it; read by both threads.
std::atomic<int> arret{0};
void Sur_Signal(int) { arret = 1; }

struct Options {
    std::string lien, script, journal, pret;
};

// One answer to "g": bytes sent at once when the step becomes current (a word
// nobody asked for, left in the queue), then bytes sent some time after "g".
struct Etape {
    std::string texte;      // the script line, for the log
    std::string spontane;   // sent as soon as the step is current
    std::string reponse;    // sent after the delay
    int delai_ms = 0;
};

struct Envoi {
    Horloge::time_point quand;
    std::string octets;
    const char* genre;  // "reply" or "unasked", for the log
};

Horloge::time_point debut;
FILE* journal = stdout;

std::string Echappe(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        if (c == '\r') r += "\\r";
        else if (c == '\n') r += "\\n";
        else if (c == '\\') r += "\\\\";
        else if (c == '"') r += "\\\"";
        else if (c < 0x20 || c >= 0x7F) {
            char h[8];
            std::snprintf(h, sizeof h, "\\x%02X", c);
            r += h;
        } else r += static_cast<char>(c);
    }
    return r;
}

// Reverse of Echappe for the script texts: \r \n \t \\ \s (blank) \xHH.
bool Desechappe(const std::string& s, std::string* r) {
    r->clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            *r += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case 'r': *r += '\r'; break;
            case 'n': *r += '\n'; break;
            case 't': *r += '\t'; break;
            case 's': *r += ' '; break;
            case '\\': *r += '\\'; break;
            case 'x': {
                if (i + 2 >= s.size()) return false;
                const std::string h = s.substr(i + 1, 2);
                char* fin = nullptr;
                const long v = std::strtol(h.c_str(), &fin, 16);
                if (h.size() != 2 || *fin != '\0') return false;
                *r += static_cast<char>(v);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

void Journal(const std::string& genre, const std::string& detail) {
    const auto maintenant = Horloge::now();
    const double t = std::chrono::duration<double>(maintenant - debut).count();
    const auto mur = std::chrono::system_clock::now();
    const std::time_t s = std::chrono::system_clock::to_time_t(mur);
    const long ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(mur.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&s, &tm);
    std::fprintf(journal, "%.3f %02d:%02d:%02d.%03ld %s %s\n", t, tm.tm_hour, tm.tm_min, tm.tm_sec,
                 ms, genre.c_str(), detail.c_str());
    std::fflush(journal);
}

std::string Mot_Distance(double metres) {
    const long long mm = std::llround(std::fabs(metres) * 1000.0);
    char mot[32];
    std::snprintf(mot, sizeof mot, "31..00%c%08lld", metres < 0 ? '-' : '+', mm % 100000000LL);
    return mot;
}

// Parses the words of one script line from position i on into e.
bool Lit_Etape(const std::vector<std::string>& m, std::size_t i, Etape* e, std::string* erreur) {
    auto nombre = [&](std::size_t k, double* v) {
        if (k >= m.size()) return false;
        char* fin = nullptr;
        *v = std::strtod(m[k].c_str(), &fin);
        return *fin == '\0';
    };
    if (i >= m.size()) {
        *erreur = "reply missing";
        return false;
    }
    const std::string& mot = m[i];
    double a = 0, b = 0;
    if (mot == "retard" && nombre(i + 1, &a)) {
        e->delai_ms += static_cast<int>(a);
        return Lit_Etape(m, i + 2, e, erreur);
    }
    if (mot == "bruit" && i + 1 < m.size()) {
        std::string octets;
        if (!Desechappe(m[i + 1], &octets)) {
            *erreur = "bad escape in " + m[i + 1];
            return false;
        }
        if (!Lit_Etape(m, i + 2, e, erreur)) return false;
        e->reponse = octets + e->reponse;
        return true;
    }
    if (mot == "perime" && nombre(i + 1, &a)) {
        e->spontane += Mot_Distance(a) + "\r\n";
        return Lit_Etape(m, i + 2, e, erreur);
    }
    std::size_t suivant = i + 1;
    if (mot == "mot" && nombre(i + 1, &a)) {
        e->reponse = Mot_Distance(a) + "\r\n";
        suivant = i + 2;
    } else if (mot == "erreur" && nombre(i + 1, &a)) {
        char t[16];
        std::snprintf(t, sizeof t, "@E%03d\r\n", static_cast<int>(a));
        e->reponse = t;
        suivant = i + 2;
    } else if (mot == "silence") {
        e->reponse.clear();
    } else if (mot == "interro") {
        e->reponse = "?\r\n";
    } else if (mot == "tronque" && nombre(i + 1, &a) && nombre(i + 2, &b)) {
        e->reponse = Mot_Distance(b).substr(0, static_cast<std::size_t>(a));
        suivant = i + 3;
    } else if (mot == "rafale" && nombre(i + 1, &a) && nombre(i + 2, &b)) {
        std::string r;
        const std::string w = Mot_Distance(b) + "\r\n";
        while (r.size() < static_cast<std::size_t>(a)) r += w;
        e->reponse = r.substr(0, static_cast<std::size_t>(a));
        suivant = i + 3;
    } else if (mot == "brut" && i + 1 < m.size()) {
        if (!Desechappe(m[i + 1], &e->reponse)) {
            *erreur = "bad escape in " + m[i + 1];
            return false;
        }
        suivant = i + 2;
    } else {
        *erreur = "unknown or incomplete reply \"" + mot + "\"";
        return false;
    }
    if (suivant != m.size()) {
        *erreur = "unexpected \"" + m[suivant] + "\"";
        return false;
    }
    return true;
}

bool Lit_Script(const std::string& chemin, std::vector<Etape>* etapes, std::string* erreur) {
    std::ifstream f(chemin);
    if (!f) {
        *erreur = "cannot read " + chemin;
        return false;
    }
    etapes->clear();
    std::string ligne;
    int numero = 0;
    while (std::getline(f, ligne)) {
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        const auto diese = ligne.find('#');
        if (diese != std::string::npos) ligne.erase(diese);
        std::istringstream mots(ligne);
        std::vector<std::string> m;
        for (std::string w; mots >> w;) m.push_back(w);
        if (m.empty()) continue;
        Etape e;
        std::string pourquoi;
        if (!Lit_Etape(m, 0, &e, &pourquoi)) {
            *erreur = chemin + " line " + std::to_string(numero) + ": " + pourquoi;
            return false;
        }
        for (const auto& w : m) e.texte += (e.texte.empty() ? "" : " ") + w;
        etapes->push_back(e);
    }
    return true;
}

bool Ecrit_Tout(int fd, const std::string& octets) {
    std::size_t fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = write(fd, octets.data() + fait, octets.size() - fait);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                usleep(1000);
                continue;
            }
            return false;
        }
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

// A pseudo-terminal keeps 8 bits without parity whatever is asked, and the C
// library then refuses (EINVAL) a request for 7 bits with parity that changed
// nothing of the line's settings as it read them just before, that is when
// the program opens the line a second time with the same settings.  After
// each change of the settings this side clears the parity-check input flag,
// which means nothing on a pseudo-terminal, so that the next configuration
// is a change again.  Its change also flips the UTF-8 input flag (meaningless
// on a raw line): should it fall between the program's setting and the
// library's reading back, the settings read back still differ from those
// before, and the program's setting is not refused for it.
// The external-processing flag (no input processing in the kernel, which a
// raw line does not do anyway) is kept set so that every change of the
// settings is told to this side at once (packet mode): a line closed and
// opened again at once is configured as the first time.
void Rend_Configurable(int esclave) {
    termios t{};
    if (tcgetattr(esclave, &t) != 0) return;
    if (!(t.c_iflag & INPCK) && (t.c_lflag & EXTPROC)) return;
    t.c_iflag &= ~static_cast<tcflag_t>(INPCK);
    t.c_iflag ^= static_cast<tcflag_t>(IUTF8);
    t.c_lflag |= EXTPROC;
    tcsetattr(esclave, TCSANOW, &t);
}

// What the program sent, handed by the reader of the line to the main loop.
struct Reception {
    std::mutex verrou;
    std::string octets;
    int reveil[2] = {-1, -1};  // a pipe: one byte written wakes the main loop
};

// The only reader of the line.  A change of the settings is answered here at
// once (Rend_Configurable), not after the main loop's other work: a program
// that closes the line and opens it again configures it within a
// millisecond, and a change answered later than that left the new
// configuration refused now and then.  The bytes go to the main loop.
void Lit_Ligne(int maitre, int esclave, Reception* r) {
    // Under load the answer must not wait for a processor: the first
    // real-time level when the system grants it (it blocks between changes).
    sched_param priorite{};
    priorite.sched_priority = 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &priorite);
    while (!arret) {
        pollfd p{maitre, POLLIN, 0};
        const int n = poll(&p, 1, 50);
        if (n < 0 && errno != EINTR) break;
        if (n <= 0 || !(p.revents & POLLIN)) {
            // A change missed (none should be) is made up every 50 ms.
            Rend_Configurable(esclave);
            continue;
        }
        char tampon[512];
        const ssize_t lus = read(maitre, tampon, sizeof tampon);
        if (lus <= 0) continue;
        // Packet mode: a status byte alone when the settings changed (or the
        // queues were flushed), else the data after a 0 byte.
        if (tampon[0] != TIOCPKT_DATA) {
            Rend_Configurable(esclave);
            continue;
        }
        {
            std::lock_guard<std::mutex> l(r->verrou);
            r->octets.append(tampon + 1, static_cast<std::size_t>(lus - 1));
        }
        const char un = 1;
        if (write(r->reveil[1], &un, 1) < 0) {
            // The pipe is full: the main loop has a wake-up waiting already.
        }
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: disto_sim --link PATH [--script FILE] [--log FILE] [--ready FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--link") o.lien = argv[++i];
        else if (a == "--script") o.script = argv[++i];
        else if (a == "--log") o.journal = argv[++i];
        else if (a == "--ready") o.pret = argv[++i];
        else return Usage();
    }
    if (o.lien.empty()) return Usage();
    debut = Horloge::now();
    if (!o.journal.empty()) {
        journal = std::fopen(o.journal.c_str(), "a");
        if (journal == nullptr) {
            std::perror(o.journal.c_str());
            return 1;
        }
    }
    signal(SIGTERM, Sur_Signal);
    signal(SIGINT, Sur_Signal);
    signal(SIGHUP, Sur_Signal);
    signal(SIGPIPE, SIG_IGN);

    const int maitre = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (maitre < 0 || grantpt(maitre) != 0 || unlockpt(maitre) != 0) {
        std::perror("posix_openpt");
        return 1;
    }
    const std::string esclave_nom = ptsname(maitre);
    // Held open so that the line never hangs up between two users, and set
    // raw so that nothing is translated before the program configures it.
    const int esclave = open(esclave_nom.c_str(), O_RDWR | O_NOCTTY);
    if (esclave < 0) {
        std::perror(esclave_nom.c_str());
        return 1;
    }
    termios t{};
    tcgetattr(esclave, &t);
    cfmakeraw(&t);
    t.c_lflag |= EXTPROC;
    tcsetattr(esclave, TCSANOW, &t);
    // Packet mode: each read of this side starts with a status byte, which
    // is not 0 when the line's settings changed (or its queues were flushed).
    int paquets = 1;
    if (ioctl(maitre, TIOCPKT, &paquets) != 0) {
        std::perror("TIOCPKT");
        return 1;
    }
    unlink(o.lien.c_str());
    if (symlink(esclave_nom.c_str(), o.lien.c_str()) != 0) {
        std::perror(o.lien.c_str());
        return 1;
    }
    Journal("start", esclave_nom + " linked as " + o.lien);

    std::vector<Etape> etapes;
    std::size_t prochaine = 0;
    std::vector<Envoi> envois;
    struct stat st_script{};
    bool script_vu = false;
    // The first line's stale word goes out at the load, before the load is
    // logged.
    auto Active_Etape = [&]() {
        if (etapes.empty()) return;
        const Etape& e = etapes[std::min(prochaine, etapes.size() - 1)];
        if (e.spontane.empty()) return;
        Ecrit_Tout(maitre, e.spontane);
        usleep(20000);  // lets the word reach the line's queue
        Journal("unasked", "\"" + Echappe(e.spontane) + "\"");
    };
    auto Verifie_Script = [&]() {
        if (o.script.empty()) return;
        struct stat st{};
        if (stat(o.script.c_str(), &st) != 0) return;
        if (script_vu && st.st_mtim.tv_sec == st_script.st_mtim.tv_sec &&
            st.st_mtim.tv_nsec == st_script.st_mtim.tv_nsec && st.st_size == st_script.st_size &&
            st.st_ino == st_script.st_ino) {
            return;
        }
        st_script = st;
        script_vu = true;
        std::string erreur;
        std::vector<Etape> nouvelles;
        if (!Lit_Script(o.script, &nouvelles, &erreur)) {
            Journal("script-error", erreur);
            return;
        }
        etapes = nouvelles;
        prochaine = 0;
        envois.clear();
        // Bytes still in the queue belong to the previous script.
        tcflush(esclave, TCIFLUSH);
        Active_Etape();
        Journal("script", o.script + " loaded, " + std::to_string(etapes.size()) + " steps");
    };
    Verifie_Script();
    if (!o.pret.empty()) {
        std::ofstream(o.pret) << esclave_nom << "\n";
    }

    Reception reception;
    if (pipe(reception.reveil) != 0 || fcntl(reception.reveil[0], F_SETFL, O_NONBLOCK) != 0 ||
        fcntl(reception.reveil[1], F_SETFL, O_NONBLOCK) != 0) {
        std::perror("pipe");
        return 1;
    }
    std::thread lecteur(Lit_Ligne, maitre, esclave, &reception);

    std::string commande;
    auto dernier_controle = Horloge::now();
    while (!arret) {
        int delai = 50;
        const auto maintenant = Horloge::now();
        for (const auto& e : envois) {
            const auto reste =
                std::chrono::duration_cast<std::chrono::milliseconds>(e.quand - maintenant).count();
            delai = std::max(0, std::min<int>(delai, static_cast<int>(reste)));
        }
        pollfd p{reception.reveil[0], POLLIN, 0};
        const int r = poll(&p, 1, delai);
        if (r < 0 && errno != EINTR) break;
        std::string recus;
        if (r > 0 && (p.revents & POLLIN)) {
            char vide[64];
            while (read(reception.reveil[0], vide, sizeof vide) > 0) {
            }
            std::lock_guard<std::mutex> l(reception.verrou);
            recus.swap(reception.octets);
        }
        for (const char c : recus) {
            commande += c;
            if (c != '\n' && c != 0x13) continue;
            Journal("cmd", "\"" + Echappe(commande) + "\"");
            std::string nom = commande;
            while (!nom.empty() && (nom.back() == '\n' || nom.back() == '\r' || nom.back() == 0x13))
                nom.pop_back();
            commande.clear();
            if (nom != "g") continue;
            Verifie_Script();
            if (etapes.empty()) continue;
            const Etape& e = etapes[std::min(prochaine, etapes.size() - 1)];
            Journal("step", e.texte);
            const auto quand = Horloge::now() + std::chrono::milliseconds(e.delai_ms);
            if (!e.reponse.empty()) envois.push_back({quand, e.reponse, "reply"});
            if (prochaine + 1 < etapes.size()) {
                // The next line's stale word follows this reply.
                ++prochaine;
                if (!etapes[prochaine].spontane.empty()) {
                    envois.push_back({quand, etapes[prochaine].spontane, "unasked"});
                }
            }
        }
        const auto apres = Horloge::now();
        for (std::size_t k = 0; k < envois.size();) {
            if (envois[k].quand <= apres) {
                Ecrit_Tout(maitre, envois[k].octets);
                Journal(envois[k].genre, "\"" + Echappe(envois[k].octets) + "\"");
                envois.erase(envois.begin() + static_cast<long>(k));
            } else {
                ++k;
            }
        }
        if (apres - dernier_controle >= std::chrono::milliseconds(50)) {
            dernier_controle = apres;
            Verifie_Script();
        }
    }
    arret = 1;
    lecteur.join();
    Journal("stop", "");
    unlink(o.lien.c_str());
    close(esclave);
    close(maitre);
    return 0;
}
