#include "core/attente_journal.h"

#include <algorithm>

void AttenteJournal::Retire_Plus_Ancienne(bool alarme) {
    auto i = std::find_if(lignes_.begin(), lignes_.end(),
                          [alarme](const LigneEnAttente& l) { return l.alarme == alarme; });
    if (i == lignes_.end()) return;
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

std::vector<std::string> AttenteJournal::Ecrit(const Ecrivain& ecrit) {
    std::vector<std::string> refuses, ecrits;
    std::deque<LigneEnAttente> restent;
    for (LigneEnAttente& l : lignes_) {
        const bool refuse = std::find(refuses.begin(), refuses.end(), l.chemin) != refuses.end();
        if (!refuse && ecrit && ecrit(l.chemin, l.ligne)) {
            if (l.alarme) {
                --alarmes_;
            } else {
                --autres_;
                autres_octets_ -= l.ligne.size();
            }
            if (std::find(ecrits.begin(), ecrits.end(), l.chemin) == ecrits.end()) ecrits.push_back(l.chemin);
            continue;
        }
        if (!refuse) refuses.push_back(l.chemin);
        restent.push_back(std::move(l));
    }
    lignes_.swap(restent);
    return ecrits;
}

std::vector<std::string> Lignes_Gardees(const std::string& texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) {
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
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : ligne.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) return false;
    const std::string texte = ligne.substr(tab2 + 1);
    for (const char* mot : {TEXTE_DEBUT_ALARME, TEXTE_FIN_ALARME})
        if (texte.rfind(std::string(mot) + ":", 0) == 0) return true;
    return false;
}
