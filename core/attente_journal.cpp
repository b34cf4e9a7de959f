/*
 * Keeps the lines the log could not take in one deque, in arrival order. Alarm lines and other
 * lines are counted apart, so each kind is capped on its own. Ajoute makes room by dropping the
 * oldest line of its own kind and counting it lost, while Retire drops a log's lines without
 * counting them. The free functions read and write the kept-lines file: Lit_Garde splits off its
 * mark, Lit_Marque_A_Part reads a done-count line ahead of that mark, and Deja_Ecrites finds how
 * many kept lines the log already holds.
 */
#include "core/attente_journal.h"

#include <algorithm>

void AttenteJournal::Retire_Plus_Ancienne(bool alarme) {
    auto i = std::find_if(lignes_.begin(), lignes_.end(),
                          [alarme](const LigneEnAttente& l) { return l.alarme == alarme; });
    if (i == lignes_.end()) return;
    // The counters follow the deque. For the erased line's kind, the count goes down, and for
    // other lines the byte total goes down too.
    if (alarme) {
        --alarmes_;
        ++alarmes_perdues_;
    } else {
        --autres_;
        autres_octets_ -= i->ligne.size();
        ++autres_perdues_;
    }
    lignes_.erase(i);
}

void AttenteJournal::Ajoute(const std::string& chemin, const std::string& ligne, bool alarme) {
    if (alarme) {
        if (alarmes_ >= ALARMES) Retire_Plus_Ancienne(true);
        ++alarmes_;
    } else {
        // A line longer than the whole room for warnings cannot be kept.
        if (ligne.size() > AUTRES_OCTETS) {
            ++autres_perdues_;
            return;
        }
        // Other lines are dropped, oldest first, while there are 200 of them or the new line would
        // push the byte total past 262144. The autres_ > 0 test ends the loop once none are left,
        // and alarm lines are never dropped here.
        while (autres_ > 0 && (autres_ >= AUTRES || autres_octets_ + ligne.size() > AUTRES_OCTETS))
            Retire_Plus_Ancienne(false);
        ++autres_;
        autres_octets_ += ligne.size();
    }
    lignes_.push_back(LigneEnAttente{chemin, ligne, alarme});
}

bool AttenteJournal::Attend(const std::string& chemin) const {
    return std::any_of(lignes_.begin(), lignes_.end(),
                       [&](const LigneEnAttente& l) { return l.chemin == chemin; });
}

std::vector<std::string> AttenteJournal::Journaux() const {
    std::vector<std::string> journaux;
    for (const LigneEnAttente& l : lignes_)
        if (std::find(journaux.begin(), journaux.end(), l.chemin) == journaux.end()) journaux.push_back(l.chemin);
    return journaux;
}

std::vector<std::string> AttenteJournal::Lignes_De(const std::string& chemin) const {
    std::vector<std::string> lignes;
    for (const LigneEnAttente& l : lignes_)
        if (l.chemin == chemin) lignes.push_back(l.ligne);
    return lignes;
}

void AttenteJournal::Retire(const std::string& chemin) {
    std::deque<LigneEnAttente> restent;
    for (LigneEnAttente& l : lignes_) {
        if (l.chemin != chemin) {
            restent.push_back(std::move(l));
        } else if (l.alarme) {
            --alarmes_;
        } else {
            --autres_;
            autres_octets_ -= l.ligne.size();
        }
    }
    lignes_.swap(restent);
}

std::vector<std::string> Lignes_Gardees(const std::string& texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) {
            // A last line without its LF gets one, so "a\nb" gives "a\n" and "b\n"; an empty text
            // gives no lines.
            lignes.push_back(texte.substr(debut) + "\n");
            break;
        }
        lignes.push_back(texte.substr(debut, fin + 1 - debut));
        debut = fin + 1;
    }
    return lignes;
}

bool Ligne_Journal_Alarmes(const std::string& ligne) {
    const std::size_t tab1 = ligne.find('\t');
    // Only the text after the second TAB counts, and it must begin with one of the two words and a
    // colon. "d\th\tEnd Alarme:3" is an alarm line, while a line with fewer than two TABs never
    // is.
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : ligne.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) return false;
    const std::string texte = ligne.substr(tab2 + 1);
    for (const char* mot : {TEXTE_DEBUT_ALARME, TEXTE_FIN_ALARME})
        if (texte.rfind(std::string(mot) + ":", 0) == 0) return true;
    return false;
}

namespace {

// The first line of `texte` when it begins with `marque`: false when it does
// not.  `suite` is where the next line begins, and `n` the line's number when
// the rest of it is digits (`lu`): the files are only ever rewritten whole,
// so a mark is never cut, and anything else is no mark of this program's.
bool Ligne_Marque(const std::string& texte, const char* marque, std::size_t longueur, bool& lu, uint64_t& n,
                  std::size_t& suite) {
    lu = false;
    suite = 0;
    if (texte.compare(0, longueur, marque) != 0) return false;
    const std::size_t fin = texte.find('\n');
    const std::string nombre = texte.substr(longueur, fin == std::string::npos ? std::string::npos : fin - longueur);
    // At most 19 digits always fits in 64 bits, so stoull cannot overflow. Any other text after
    // the mark leaves lu false, yet the line is still skipped as the mark.
    if (!nombre.empty() && nombre.size() <= 19 && nombre.find_first_not_of("0123456789") == std::string::npos) {
        lu = true;
        n = std::stoull(nombre);
    }
    suite = fin == std::string::npos ? texte.size() : fin + 1;
    return true;
}

}  // namespace

Garde Lit_Garde(const std::string& texte) {
    Garde g;
    std::size_t debut = 0;
    Ligne_Marque(texte, MARQUE_GARDE, sizeof MARQUE_GARDE - 1, g.marquee, g.debut, debut);
    g.lignes = Lignes_Gardees(texte.substr(debut));
    return g;
}

std::string Texte_Garde(const Garde& garde) {
    std::string texte;
    if (garde.marquee) texte = MARQUE_GARDE + std::to_string(garde.debut) + "\n";
    for (const std::string& l : garde.lignes) texte += l;
    return texte;
}

MarqueAPart Lit_Marque_A_Part(const std::string& texte) {
    MarqueAPart m;
    bool lu = false;
    std::size_t suite = 0;
    Ligne_Marque(texte, MARQUE_FAITES, sizeof MARQUE_FAITES - 1, lu, m.faites, suite);
    // A missing mark leaves suite at 0, so the garde mark is looked for from the text's start. An
    // unreadable count reads as 0.
    if (!lu) m.faites = 0;
    const Garde g = Lit_Garde(texte.substr(suite));
    m.marquee = g.marquee;
    m.debut = g.debut;
    return m;
}

std::string Texte_Marque_A_Part(const MarqueAPart& marque) {
    std::string texte;
    if (marque.faites > 0) texte = MARQUE_FAITES + std::to_string(marque.faites) + "\n";
    if (marque.marquee) texte += MARQUE_GARDE + std::to_string(marque.debut) + "\n";
    return texte;
}

DejaEcrites Deja_Ecrites(const std::string& suite, const std::vector<std::string>& lignes) {
    DejaEcrites d;
    while (d.lignes < lignes.size()) {
        const std::string& l = lignes[d.lignes];
        // Checking the remaining size first keeps compare inside suite. With suite "a\nb" and
        // lines "a\n","b\n", the first line matches (octets 2); then only 1 byte is left for the
        // 2-byte second line, so the loop stops at lignes 1.
        if (suite.size() - d.octets < l.size() || suite.compare(d.octets, l.size(), l) != 0) break;
        d.octets += l.size();
        ++d.lignes;
    }
    const uint64_t reste = suite.size() - d.octets;
    // In that example the leftover "b" is the start of "b\n", so coupee is true. Leftover bytes
    // that differ, or that are at least as long as the line, leave it false.
    d.coupee = d.lignes < lignes.size() && reste > 0 && reste < lignes[d.lignes].size() &&
               lignes[d.lignes].compare(0, reste, suite, d.octets, reste) == 0;
    return d;
}
