/*
 * One mutex guards the three stages an exchange goes through: asked (a_faire_), running
 * (en_execution_ with execute_) and done (faits_). Demande and Resultat serve the window side,
 * Execute_Suivante the line's thread, and Arrete ends both.
 */
#include "sites/alignment/echange_disto.h"

#include <algorithm>

// The caller must hold verrou_.
bool EchangesDisto::En_Cours_Verrouille(GenreEchange genre) const {
    if (en_execution_ && execute_ == genre) return true;
    if (std::find(a_faire_.begin(), a_faire_.end(), genre) != a_faire_.end()) return true;
    return std::any_of(faits_.begin(), faits_.end(),
                       [genre](const ResultatEchange& r) { return r.genre == genre; });
}

bool EchangesDisto::Demande(GenreEchange genre) {
    std::lock_guard<std::mutex> l(verrou_);
    // Checking all three stages keeps at most one exchange of each kind in flight.
    if (arret_ || En_Cours_Verrouille(genre)) return false;
    a_faire_.push_back(genre);
    return true;
}

bool EchangesDisto::En_Cours(GenreEchange genre) const {
    std::lock_guard<std::mutex> l(verrou_);
    return En_Cours_Verrouille(genre);
}

bool EchangesDisto::Resultat(ResultatEchange* resultat) {
    std::lock_guard<std::mutex> l(verrou_);
    if (faits_.empty()) return false;
    *resultat = faits_.front();
    faits_.pop_front();
    return true;
}

// The lock is released while the exchange runs, so Demande, En_Cours and Resultat never wait the
// seconds it takes.
bool EchangesDisto::Execute_Suivante(LiaisonDisto& liaison) {
    GenreEchange genre;
    {
        std::lock_guard<std::mutex> l(verrou_);
        if (arret_ || a_faire_.empty()) return false;
        genre = a_faire_.front();
        a_faire_.pop_front();
        en_execution_ = true;
        execute_ = genre;
    }
    ResultatEchange r;
    r.genre = genre;
    if (genre == GenreEchange::Demarrage)
        Disto_Sequence_Demarrage(&liaison);
    else
        r.valeur = Disto_Lecture(&liaison);
    // Clearing en_execution_ and storing the result under one lock means En_Cours never sees the
    // exchange in neither stage.
    std::lock_guard<std::mutex> l(verrou_);
    en_execution_ = false;
    // A result that finishes after Arrete is dropped.
    if (!arret_) faits_.push_back(r);
    return true;
}

void EchangesDisto::Arrete() {
    std::lock_guard<std::mutex> l(verrou_);
    arret_ = true;
    a_faire_.clear();
}
