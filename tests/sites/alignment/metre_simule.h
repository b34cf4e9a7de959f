// The simulated meter of the tests under Wine (platform/disto_sim), seen from
// the test: its log read back, and a new script given to it.  The test's
// CMake fixture starts it on COM2 of the test prefix; TV_DISTO_SIM_DIR names
// its folder.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string DOSSIER_SIMULATEUR = TV_DISTO_SIM_DIR;

using Horloge = std::chrono::steady_clock;

inline std::string Lit_Fichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// One line of the meter's log: "<seconds> <clock> <kind> <detail>".
struct LigneJournal {
    double t;
    std::string genre;
    std::string detail;
};

inline std::string Desechappe(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            r += s[i];
            continue;
        }
        const char c = s[++i];
        if (c == 'r') r += '\r';
        else if (c == 'n') r += '\n';
        else if (c == 'x' && i + 2 < s.size()) {
            r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else r += c;
    }
    return r;
}

inline std::vector<LigneJournal> Journal() {
    std::vector<LigneJournal> lignes;
    std::istringstream f(Lit_Fichier(DOSSIER_SIMULATEUR + "/journal.log"));
    for (std::string l; std::getline(f, l);) {
        std::istringstream mots(l);
        LigneJournal j;
        std::string heure;
        if (!(mots >> j.t >> heure >> j.genre)) continue;
        std::getline(mots, j.detail);
        if (!j.detail.empty() && j.detail[0] == ' ') j.detail.erase(0, 1);
        if (j.detail.size() >= 2 && j.detail.front() == '"' && j.detail.back() == '"') {
            j.detail = Desechappe(j.detail.substr(1, j.detail.size() - 2));
        }
        lignes.push_back(j);
    }
    return lignes;
}

inline std::size_t Nombre(const std::vector<LigneJournal>& j, const std::string& genre) {
    std::size_t n = 0;
    for (const auto& l : j) n += l.genre == genre;
    return n;
}

// Gives the meter a new script and waits until it has taken it.
inline void Charge_Script(const std::string& texte) {
    const std::size_t avant = Nombre(Journal(), "script");
    // Written aside and renamed in one step: the meter, which reloads its
    // script when the file changes, must never see it half written (a reload
    // of the empty file would count as this one and the real one come later).
    {
        std::ofstream f(DOSSIER_SIMULATEUR + "/script.txt.tmp", std::ios::binary | std::ios::trunc);
        f << texte << "\n";
    }
    MoveFileExA((DOSSIER_SIMULATEUR + "/script.txt.tmp").c_str(),
                (DOSSIER_SIMULATEUR + "/script.txt").c_str(), MOVEFILE_REPLACE_EXISTING);
    const auto limite = Horloge::now() + std::chrono::seconds(5);
    while (Horloge::now() < limite) {
        if (Nombre(Journal(), "script") > avant) return;
        Sleep(20);
    }
    FAIL() << "the simulated meter did not load its script " << texte;
}

// The commands the meter received after the first `deja` lines of its log.
inline std::vector<LigneJournal> Commandes_Depuis(std::size_t deja) {
    std::vector<LigneJournal> c;
    const std::vector<LigneJournal> j = Journal();
    for (std::size_t i = deja; i < j.size(); ++i)
        if (j[i].genre == "cmd") c.push_back(j[i]);
    return c;
}

}  // namespace
