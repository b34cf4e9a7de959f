// The simulated meter itself, from the Linux side of its pseudo-terminal: the
// script forms, the log, reloads and refused scripts.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/repertoire_temp.h"

namespace {

using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

// Each test launches the simulator as a child process on a pseudo-terminal path, with its script,
// log and ready file in a temporary directory, then opens the other end of that link in raw mode.
class Simulateur : public ::testing::Test {
protected:
    void SetUp() override {
        // A script must exist before launch, since the simulator is given its path on the command
        // line.
        ASSERT_NO_FATAL_FAILURE(Script("mot 1.0"));
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            execl(TV_DISTO_SIM, TV_DISTO_SIM, "--link", d_.fichier("com").c_str(), "--script",
                  d_.fichier("script.txt").c_str(), "--log", d_.fichier("journal.log").c_str(),
                  "--ready", d_.fichier("pret").c_str(), static_cast<char*>(nullptr));
            // If exec fails, the child leaves with status 127 instead of going on to run the
            // test's code.
            _exit(127);
        }
        const auto limite = Horloge::now() + 10s;
        while (!d_.existe("pret") && Horloge::now() < limite) std::this_thread::sleep_for(20ms);
        std::this_thread::sleep_for(50ms);
        // O_NONBLOCK keeps the reads in `Recoit` from blocking, and O_NOCTTY stops the
        // pseudo-terminal from becoming the controlling terminal.
        fd_ = open(d_.fichier("com").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd_, 0);
        termios t{};
        tcgetattr(fd_, &t);
        // Raw mode passes CR, LF and the 0x13 byte through unchanged in both directions.
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
    }
    void TearDown() override {
        if (fd_ >= 0) close(fd_);
        if (pid_ > 0) {
            // SIGTERM stops the simulator, and `waitpid` reaps the child so no zombie outlives the
            // test.
            kill(pid_, SIGTERM);
            int etat = 0;
            waitpid(pid_, &etat, 0);
        }
    }
    // Written aside and renamed in one step, so the meter never loads a
    // half-written script (its reload would count as this one).
    void Script(const std::string& texte) {
        d_.ecrit("script.txt.tmp", texte + "\n");
        ASSERT_EQ(std::rename(d_.fichier("script.txt.tmp").c_str(), d_.fichier("script.txt").c_str()), 0);
    }
    std::size_t Compte(const std::string& genre) {
        std::istringstream f(d_.lit("journal.log"));
        std::size_t n = 0;
        // A line counts when the kind appears with a space on each side, so "script" does not
        // match "script-error".
        for (std::string l; std::getline(f, l);) n += l.find(" " + genre + " ") != std::string::npos;
        return n;
    }
    // Changes the script and waits until the meter has taken it (or refused it).
    void Charge(const std::string& texte, const std::string& genre = "script") {
        const std::size_t avant = Compte(genre);
        std::this_thread::sleep_for(20ms);  // a new modification time
        ASSERT_NO_FATAL_FAILURE(Script(texte));
        const auto limite = Horloge::now() + 3s;
        while (Compte(genre) == avant && Horloge::now() < limite) std::this_thread::sleep_for(10ms);
        ASSERT_GT(Compte(genre), avant) << texte;
    }
    // The whole frame must go out in a single write.
    void Envoie(const std::string& s) { ASSERT_EQ(write(fd_, s.data(), s.size()), (ssize_t)s.size()); }
    // Everything that arrives within the given time.
    std::string Recoit(std::chrono::milliseconds duree) {
        std::string r;
        const auto fin = Horloge::now() + duree;
        // Collection always runs for the full duration, polling in 10 ms slices, rather than
        // stopping at the first bytes.
        while (Horloge::now() < fin) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char b[512];
                const ssize_t n = read(fd_, b, sizeof b);
                if (n > 0) r.append(b, static_cast<std::size_t>(n));
            }
        }
        return r;
    }

    RepertoireTemp d_;
    pid_t pid_ = -1;
    int fd_ = -1;
};

// A "mot" value is sent as thousandths with its sign over eight digits, "erreur" as "@E" plus
// three digits, and "tronque N" as the word cut to N bytes. "brut" decodes \s, \x41, \\, \r and
// \n.
TEST_F(Simulateur, AnswersEachReplyForm) {
    struct Cas {
        const char* script;
        std::string attendu;
    };
    std::string rafale;
    while (rafale.size() < 300) rafale += "31..00+00001000\r\n";
    const Cas cas[] = {
        {"mot 12.345", "31..00+00012345\r\n"},
        {"mot -1", "31..00-00001000\r\n"},
        {"erreur 7", "@E007\r\n"},
        {"silence", ""},
        {"interro", "?\r\n"},
        {"tronque 11 12.345", "31..00+0001"},
        {"tronque 9 1.234", "31..00+00"},
        {"rafale 300 1.0", rafale.substr(0, 300)},
        {"brut a\\sb\\x41\\\\\\r\\n", "a bA\\\r\n"},
        {"bruit \\r\\n?E mot 2", "\r\n?E31..00+00002000\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.script);
        ASSERT_NO_FATAL_FAILURE(Charge(c.script));
        // Anything left over from the load, such as a stale word, is drained before "g" is sent.
        Recoit(50ms);
        ASSERT_NO_FATAL_FAILURE(Envoie("g\r\n"));
        EXPECT_EQ(Recoit(300ms), c.attendu);
    }
}

// "b", "N40N6N" and "a" plus DC3 get no answer, while each "g" moves to the next script line and
// the last line repeats. The log therefore holds six commands, three before the "g"s and three
// "g"s.
TEST_F(Simulateur, StepsInOrderLastRepeatsAndOnlyGIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(Charge("mot 1\nmot 2"));
    Recoit(50ms);
    ASSERT_NO_FATAL_FAILURE(Envoie("b\r\n"));
    ASSERT_NO_FATAL_FAILURE(Envoie("N40N6N\r\n"));
    ASSERT_NO_FATAL_FAILURE(Envoie("a\x13"));
    EXPECT_EQ(Recoit(200ms), "");
    for (const char* attendu : {"31..00+00001000\r\n", "31..00+00002000\r\n", "31..00+00002000\r\n"}) {
        ASSERT_NO_FATAL_FAILURE(Envoie("g\r\n"));
        EXPECT_EQ(Recoit(200ms), attendu);
    }
    const std::string j = d_.lit("journal.log");
    EXPECT_NE(j.find(" cmd \"b\\r\\n\"\n"), std::string::npos);
    EXPECT_NE(j.find(" cmd \"N40N6N\\r\\n\"\n"), std::string::npos);
    EXPECT_NE(j.find(" cmd \"a\\x13\"\n"), std::string::npos);
    EXPECT_NE(j.find(" step mot 2\n"), std::string::npos);
    EXPECT_EQ(Compte("cmd"), 6u);
}

TEST_F(Simulateur, LateReplyAndStaleWord) {
    ASSERT_NO_FATAL_FAILURE(Charge("retard 400 mot 3"));
    Recoit(50ms);
    ASSERT_NO_FATAL_FAILURE(Envoie("g\r\n"));
    // A reply delayed 400 ms is not there after 250 ms but arrives within the next 400 ms.
    EXPECT_EQ(Recoit(250ms), "");
    EXPECT_EQ(Recoit(400ms), "31..00+00003000\r\n");
    // The stale word of the first line goes out at the load, that of the
    // second line right after the first "g".
    ASSERT_NO_FATAL_FAILURE(Charge("perime 9.9 mot 1.5\nperime 8.8 mot 2.5"));
    EXPECT_EQ(Recoit(100ms), "31..00+00009900\r\n");
    ASSERT_NO_FATAL_FAILURE(Envoie("g\r\n"));
    // The first "g" gets the reply of line one, followed by the stale word of line two.
    EXPECT_EQ(Recoit(200ms), "31..00+00001500\r\n31..00+00008800\r\n");
}

TEST_F(Simulateur, RefusedScriptKeepsThePreviousOne) {
    ASSERT_NO_FATAL_FAILURE(Charge("mot 4"));
    // The refusal is logged with its line number, and the previous script still answers.
    ASSERT_NO_FATAL_FAILURE(Charge("mot 4\nvolume 11", "script-error"));
    EXPECT_NE(d_.lit("journal.log").find("line 2: unknown or incomplete reply \"volume\""),
              std::string::npos);
    Recoit(50ms);
    ASSERT_NO_FATAL_FAILURE(Envoie("g\r\n"));
    EXPECT_EQ(Recoit(200ms), "31..00+00004000\r\n");
}

// The test side sets INPCK, and within 200 ms the simulator has cleared it again.
TEST_F(Simulateur, ParityCheckFlagIsClearedForTheNextConfiguration) {
    termios t{};
    tcgetattr(fd_, &t);
    t.c_iflag |= INPCK;
    tcsetattr(fd_, TCSANOW, &t);
    std::this_thread::sleep_for(200ms);
    tcgetattr(fd_, &t);
    EXPECT_EQ(t.c_iflag & INPCK, 0u);
}

}  // namespace
