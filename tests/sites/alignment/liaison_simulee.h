// A meter on simulated time for the command set: scripted replies to "g"
// arrive after their delay, waits only move the clock, and every write and
// read is kept with its time.
#pragma once
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "sites/alignment/disto.h"

struct ReponseSimulee {
    std::string octets;
    int delai_ms = 0;
};

class LiaisonSimulee : public LiaisonDisto {
public:
    struct Ecriture {
        int t_ms;
        std::string octets;
    };

    // Replies to the successive "g" commands; the last one repeats.
    std::vector<ReponseSimulee> script;
    std::vector<Ecriture> ecritures;
    std::vector<int> lectures;  // count returned by each read
    int t_ms = 0;

    // Bytes that arrive at a given time, asked for or not.
    void Arrive(const std::string& octets, int delai_ms = 0) {
        a_venir_.push_back({t_ms + delai_ms, octets});
    }
    std::size_t En_Attente() {
        Livre();
        return file_.size();
    }

    int Ecrit(const char* octets, int nombre) override {
        const std::string s(octets, static_cast<std::size_t>(nombre));
        ecritures.push_back({t_ms, s});
        if (s == "g\r\n" && !script.empty()) {
            const ReponseSimulee& r = script[std::min(etape_, script.size() - 1)];
            ++etape_;
            if (!r.octets.empty()) Arrive(r.octets, r.delai_ms);
        }
        return 1;
    }
    int Lit(char* tampon, unsigned max) override {
        Livre();
        const std::size_t n = std::min<std::size_t>(max, file_.size());
        if (n > 0) std::memcpy(tampon, file_.data(), n);
        file_.erase(0, n);
        lectures.push_back(static_cast<int>(n));
        return static_cast<int>(n);
    }
    void Attente(int ms) override { t_ms += ms; }

private:
    struct Arrivee {
        int t_ms;
        std::string octets;
    };
    void Livre() {
        std::stable_sort(a_venir_.begin(), a_venir_.end(),
                         [](const Arrivee& a, const Arrivee& b) { return a.t_ms < b.t_ms; });
        while (!a_venir_.empty() && a_venir_.front().t_ms <= t_ms) {
            file_ += a_venir_.front().octets;
            a_venir_.pop_front();
        }
    }
    std::deque<Arrivee> a_venir_;
    std::string file_;
    std::size_t etape_ = 0;
};
