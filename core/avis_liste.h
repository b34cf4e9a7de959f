// The list of warnings waiting for the operator to read them (the notice
// window's content), and the erreur.log line of a warning.  Win32-free.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct AvisNote {
    std::string date;   // "DD/MM/YYYY" of the last time it was raised
    std::string heure;  // "HH:MM:SS"
    std::string titre;
    std::string texte;
    int fois = 1;  // how many times it was raised since the operator last cleared the list
};

class ListeAvis {
public:
    // Keeps at most this many warnings; the oldest go first (erreur.log keeps them all).
    static constexpr std::size_t MAXIMUM = 100;

    // A warning already waiting is not listed twice: its count and time move on.
    void Ajoute(const std::string& date, const std::string& heure, const std::string& titre,
                const std::string& texte);
    void Efface() {
        notes_.clear();
        perdues_ = 0;
    }
    const std::vector<AvisNote>& Notes() const { return notes_; }
    // Warnings dropped from the front since the list was last cleared.
    std::size_t Perdues() const { return perdues_; }
    // What the window shows: one line per warning, newest last, CR LF ends;
    // a warning longer than MAXIMUM_AFFICHE characters shows its beginning
    // (erreur.log has it whole): a window's edit control lays out a long
    // line so slowly that the program would stand still meanwhile.
    std::string Texte() const;
    static constexpr std::size_t MAXIMUM_AFFICHE = 500;

private:
    std::vector<AvisNote> notes_;
    std::size_t perdues_ = 0;
};

// One line: the texts' own line ends become " / " so that the warning stays a
// single line of the log.
std::string Texte_Une_Ligne(const std::string& texte);

// "DD/MM/YYYY<TAB>HH:MM:SS<TAB>Avertissement:<titre> : <texte>\n" (without
// "<titre> : " when there is no title): the form of the alarm lines, so the
// log reads as one list.
std::string Ligne_Avis_Log(const std::string& date, const std::string& heure,
                           const std::string& titre, const std::string& texte);
