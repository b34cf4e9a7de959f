// What the native tests of the two site procedures share: the journal of a
// window's actions, the check that expected actions come in order, and the
// operator's gestures as data.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "sites/alignment/procedure_site.h"

// One journal line of the fake windows: the verb, the enum value's name and,
// when given, its argument.
template <class E, std::size_t N>
std::string Action(const char* verbe, const char* const (&noms)[N], E quoi) {
    return std::string(verbe) + " " + noms[static_cast<int>(quoi)];
}
template <class E, std::size_t N>
std::string Action(const char* verbe, const char* const (&noms)[N], E quoi, int argument) {
    return Action(verbe, noms, quoi) + " " + std::to_string(argument);
}

// The actions `attendues` appear in `journal` in this order (others may come
// between them).
inline ::testing::AssertionResult Dans_L_Ordre(const std::vector<std::string>& journal,
                                               const std::vector<std::string>& attendues) {
    std::size_t i = 0;
    for (const std::string& ligne : journal)
        if (i < attendues.size() && ligne == attendues[i]) ++i;
    if (i == attendues.size()) return ::testing::AssertionSuccess();
    std::string texte = "missing \"" + attendues[i] + "\" (and after) in:\n";
    for (const std::string& ligne : journal) texte += "  " + ligne + "\n";
    return ::testing::AssertionFailure() << texte;
}

// The part of the fake window both procedures ask the same of: what it is told
// to draw, invalidate, repaint and write is noted in the journal, one line
// each.  `dessins` and `regions` name the enum values.
template <class Sorties, class Dessin, class Region>
class FenetreNotee : public Sorties {
  public:
    template <std::size_t ND, std::size_t NR>
    FenetreNotee(const char* const (&dessins)[ND], const char* const (&regions)[NR])
        : dessins_(dessins), regions_(regions) {}

    void Dessine(Dessin quoi, int argument) override {
        Note(std::string("dessine ") + dessins_[static_cast<int>(quoi)] + " " +
             std::to_string(argument));
    }
    void Invalide(Region region, int argument) override {
        Note(std::string("invalide ") + regions_[static_cast<int>(region)] + " " +
             std::to_string(argument));
    }
    void Repeint() override { Note("repeint"); }
    void Zones_Fin_De_Serie() override { Note("zones fin de serie"); }
    void Ecrit_Bloc() override { Note("bloc"); }

    void Note(const std::string& t) { journal.push_back(t); }

    std::vector<std::string> journal;

  private:
    const char* const* dessins_;
    const char* const* regions_;
};

// Whether the action appears at all.
inline bool Present(const std::vector<std::string>& journal, const std::string& action) {
    for (const std::string& ligne : journal)
        if (ligne == action) return true;
    return false;
}

// One gesture of the operator, or the tick.
template <typename Zone>
struct Geste {
    enum Genre { Tic, Appui, Relache, Clic, Pseudo_Clic } genre;
    std::vector<Zone> zones;  // where the cursor is (a pseudo-click: nowhere)
    int code = 0;             // a pseudo-click's code
};

// The gestures as a test writes them.
template <typename Zone>
struct Gestes {
    static Geste<Zone> Tic() { return {Geste<Zone>::Tic, {}, 0}; }
    static Geste<Zone> Clic(std::vector<Zone> z) { return {Geste<Zone>::Clic, std::move(z), 0}; }
    static Geste<Zone> Appui(std::vector<Zone> z) { return {Geste<Zone>::Appui, std::move(z), 0}; }
    static Geste<Zone> Relache(std::vector<Zone> z) {
        return {Geste<Zone>::Relache, std::move(z), 0};
    }
    static Geste<Zone> Pseudo_Clic(int code) { return {Geste<Zone>::Pseudo_Clic, {}, code}; }
};

template <typename Zone>
std::vector<Geste<Zone>> operator+(std::vector<Geste<Zone>> a, const std::vector<Geste<Zone>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Plays the gestures on procedure m as its window s would hand them in.
template <typename Procedure, typename Sorties, typename Zone>
void Joue_Gestes(Procedure& m, Sorties& s, const std::vector<Geste<Zone>>& gestes) {
    for (const Geste<Zone>& g : gestes) {
        Zones<Zone> z;
        for (Zone zone : g.zones) z.Ajoute(zone);
        switch (g.genre) {
        case Geste<Zone>::Tic:
            Tic(m, s);
            break;
        case Geste<Zone>::Appui:
            Appui(m, z, s);
            break;
        case Geste<Zone>::Relache:
            Relache(m, z, 0, s);
            break;
        case Geste<Zone>::Clic:
            Appui(m, z, s);
            Relache(m, z, 0, s);
            break;
        case Geste<Zone>::Pseudo_Clic:
            Relache(m, {}, g.code, s);
            break;
        }
    }
}
