/*
 * Keeps each repeating fault in a map by key and decides, against the injected clock, whether an
 * occurrence is told as a start, a reminder or not at all. Constate counts and announces;
 * Echeances and Termine end faults through Fin, which announces an end only for a fault seen more
 * than once. Ends forced by the cap on faults kept wait in a list until the next Echeances returns
 * them.
 */
#include "core/etat_fautes.h"

#include <algorithm>
#include <utility>

EtatFautes::EtatFautes(Horloge horloge, int64_t silence, int64_t rappel)
    : horloge_(std::move(horloge)), silence_(silence), rappel_(rappel) {}

int64_t EtatFautes::Maintenant() const { return horloge_ ? horloge_() : 0; }

std::optional<AnnonceFaute> EtatFautes::Fin(std::map<std::string, FauteRepetee>::iterator i) {
    std::optional<AnnonceFaute> a;
    if (i->second.fois > 1) a = AnnonceFaute{GenreAnnonceFaute::Fin, i->second};
    fautes_.erase(i);
    return a;
}

std::optional<AnnonceFaute> EtatFautes::Constate(const std::string& cle, const std::string& texte,
                                                 const std::string& quand) {
    const int64_t t = Maintenant();
    auto i = fautes_.find(cle);
    if (i != fautes_.end()) {
        FauteRepetee& f = i->second;
        // Example with rappel 3600 and dite 1000: an occurrence at 4599 is only counted, one at
        // 4600 is told as a reminder and dite becomes 4600.
        f.vue = std::max(f.vue, t);
        f.derniere = quand;
        ++f.fois;
        if (f.vue - f.dite < rappel_) return std::nullopt;
        f.dite = f.vue;
        return AnnonceFaute{GenreAnnonceFaute::Rappel, f};
    }
    // At the cap, the least recently seen fault is ended first; its end, if any, is held for the
    // next Echeances because Constate returns one announcement only.
    if (fautes_.size() >= MAXIMUM) {
        auto ancienne = std::min_element(fautes_.begin(), fautes_.end(), [](const auto& a, const auto& b) {
            return a.second.vue < b.second.vue;
        });
        if (std::optional<AnnonceFaute> fin = Fin(ancienne)) fins_en_attente_.push_back(std::move(*fin));
    }
    FauteRepetee f;
    f.cle = cle;
    f.texte = texte;
    f.premiere = f.derniere = quand;
    f.fois = 1;
    f.debut = f.vue = f.dite = t;
    fautes_.emplace(cle, f);
    return AnnonceFaute{GenreAnnonceFaute::Debut, std::move(f)};
}

std::vector<AnnonceFaute> EtatFautes::Echeances() {
    std::vector<AnnonceFaute> fins;
    fins.swap(fins_en_attente_);
    if (fautes_.empty()) return fins;
    const int64_t t = Maintenant();
    // suivante is taken before Fin erases i, since the erase invalidates that iterator.
    for (auto i = fautes_.begin(); i != fautes_.end();) {
        auto suivante = std::next(i);
        if (t - i->second.vue >= silence_) {
            if (std::optional<AnnonceFaute> fin = Fin(i)) fins.push_back(std::move(*fin));
        }
        i = suivante;
    }
    // In the order they occurred, as a reader of the log expects them.
    std::stable_sort(fins.begin(), fins.end(),
                     [](const AnnonceFaute& a, const AnnonceFaute& b) { return a.faute.vue < b.faute.vue; });
    return fins;
}

std::optional<AnnonceFaute> EtatFautes::Termine(const std::string& cle) {
    auto i = fautes_.find(cle);
    if (i == fautes_.end()) return std::nullopt;
    return Fin(i);
}

void EtatFautes::Oublie() {
    fautes_.clear();
    fins_en_attente_.clear();
}
