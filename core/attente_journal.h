// Lines of erreur.log that could not be written (the disk full, the file held
// or its folder gone).  The file beside the log keeps them first
// (core/journal_erreurs.h); what it cannot take is kept here, in memory, until
// the log or that file can take it.  The alarm journal's lines are the
// installation's history: they are kept first, up to ALARMES of them; other
// lines up to AUTRES (and AUTRES_OCTETS bytes).  Beyond, the oldest line of
// its kind goes and is counted: a line kept nowhere else, so truly lost, and
// the log can say how many.  Win32-free.
#pragma once
#include <cstddef>
#include <deque>
#include <cstdint>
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
    // The logs lines are kept for, in the order of their oldest line.
    std::vector<std::string> Journaux() const;
    // The lines kept for the log `chemin`, oldest first.
    std::vector<std::string> Lignes_De(const std::string& chemin) const;
    // Those lines reached a file (the log, or the file beside it): they go,
    // not counted as lost.
    void Retire(const std::string& chemin);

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

// The file of the kept lines.  While they are being written to the log, its
// first line is a mark, MARQUE_GARDE and the offset in the log at which they
// begin: a stop between the log's write and the file's removal (a killed
// process, a power cut) leaves them in both, and the next start knows from
// the mark which of them the log already has.  No kept line looks like the
// mark: each begins with its date, or is the rest of one.
constexpr char MARQUE_GARDE[] = "#erreur.log:";
struct Garde {
    bool marquee = false;
    uint64_t debut = 0;  // where the lines begin in the log, when marked
    std::vector<std::string> lignes;
};
Garde Lit_Garde(const std::string& texte);
// The file's text: the lines, after the mark when `marquee`.
std::string Texte_Garde(const Garde& garde);

// The mark of a file of kept lines that could not take it (held by another
// program), kept apart in a file beside it: a first line MARQUE_FAITES and
// the count of the file's first bytes the log already holds, when the file
// stayed after its lines were written (a later start writes only what was
// added to it since); then, written before the log's write, MARQUE_GARDE and
// the offset at which the lines after those bytes begin in the log.
constexpr char MARQUE_FAITES[] = "#erreur.attente.log:";
struct MarqueAPart {
    uint64_t faites = 0;
    bool marquee = false;
    uint64_t debut = 0;
};
MarqueAPart Lit_Marque_A_Part(const std::string& texte);
std::string Texte_Marque_A_Part(const MarqueAPart& marque);

// What the log already holds of marked lines, `suite` being its bytes from
// the mark's offset on: the first `lignes` of them, whole and in order, which
// end `octets` bytes after the offset.  `coupee`: what follows them is the
// beginning of the next line alone, a write a stop cut short, to be cut off
// the log before that line is written whole.  Anything else after them is
// not theirs and stays.
struct DejaEcrites {
    std::size_t lignes = 0;
    uint64_t octets = 0;
    bool coupee = false;
};
DejaEcrites Deja_Ecrites(const std::string& suite, const std::vector<std::string>& lignes);

// The words of the alarm journal's lines in erreur.log.
constexpr char TEXTE_DEBUT_ALARME[] = "Start Alarme";
constexpr char TEXTE_FIN_ALARME[] = "End Alarme";

// A line of the alarm journal: date, TAB, time, TAB, TEXTE_DEBUT_ALARME or
// TEXTE_FIN_ALARME, ":" and the code.
bool Ligne_Journal_Alarmes(const std::string& ligne);
