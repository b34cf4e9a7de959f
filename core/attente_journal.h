// Lines of erreur.log that could not be written (the disk full, the file held
// or its folder gone), kept until the log can be written again and then
// written first, in their order and with their own times.  The alarm
// journal's lines are the installation's history: they are kept first, up to
// ALARMES of them; other lines up to AUTRES (and AUTRES_OCTETS bytes).
// Beyond, the oldest line of its kind goes and is counted, so that the log
// can say how many were lost.  Win32-free.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct LigneEnAttente {
    std::string chemin;  // the log the line was meant for
    std::string ligne;   // ended by its LF
    bool alarme = false;
};

class AttenteJournal {
public:
    static constexpr std::size_t ALARMES = 1000;
    static constexpr std::size_t AUTRES = 200;
    static constexpr std::size_t AUTRES_OCTETS = 256 * 1024;

    void Ajoute(const std::string& chemin, const std::string& ligne, bool alarme);
    bool Vide() const { return lignes_.empty(); }
    const std::deque<LigneEnAttente>& Lignes() const { return lignes_; }
    // Lines are kept for the log `chemin`: a new line of it comes after them.
    bool Attend(const std::string& chemin) const;

    // Offers the lines to `ecrit`, oldest first.  A line written goes; a log
    // that refuses one keeps it and every later line of its own, in their
    // order, while the other logs' lines go on.  Returns the logs written to.
    using Ecrivain = std::function<bool(const std::string& chemin, const std::string& ligne)>;
    std::vector<std::string> Ecrit(const Ecrivain& ecrit);

    // Lines dropped since the losses were last told.
    std::size_t Alarmes_Perdues() const { return alarmes_perdues_; }
    std::size_t Autres_Perdues() const { return autres_perdues_; }
    void Pertes_Dites() { alarmes_perdues_ = autres_perdues_ = 0; }

private:
    void Retire_Plus_Ancienne(bool alarme);

    std::deque<LigneEnAttente> lignes_;
    std::size_t alarmes_ = 0, autres_ = 0, autres_octets_ = 0;
    std::size_t alarmes_perdues_ = 0, autres_perdues_ = 0;
};

// The lines of a text kept aside (the file of the lines erreur.log could not
// take) as a stop of the program left it, each ended by its LF: a last line
// cut short is ended too, its bytes kept, as erreur.log's own is.
std::vector<std::string> Lignes_Gardees(const std::string& texte);

// The words of the alarm journal's lines in erreur.log.
constexpr char TEXTE_DEBUT_ALARME[] = "Start Alarme";
constexpr char TEXTE_FIN_ALARME[] = "End Alarme";

// A line of the alarm journal: date, TAB, time, TAB, TEXTE_DEBUT_ALARME or
// TEXTE_FIN_ALARME, ":" and the code.
bool Ligne_Journal_Alarmes(const std::string& ligne);
