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
