/*
 * Tracks the database link for the window thread as a state machine driven by events: requests,
 * answers from the link's thread, abandons and the clock. en_vol_ counts every job handed over,
 * lignes_en_vol_ and dues_ count only the rows. Each answer calls Tache_Faite or Ligne_Repondue to
 * give its job back. Coupe opens the single outage held in coupure_ and plans the next attempt,
 * and Repond closes it and returns it to be told. Essai_Du and Place_Pour_Un_Fil gate the
 * schedule's attempts on the threads given up and still waiting in abandonnes_.
 */
#include "recording/etat_lien_base.h"

#include <algorithm>
#include <utility>

EtatLienBase::EtatLienBase(Horloge horloge, DelaisLienBase delais)
    : horloge_(std::move(horloge)), delais_(delais) {}

bool EtatLienBase::Demande_Connexion(bool garder) {
    // A false `garder` never clears an earlier true.
    if (garder) voulu_ = true;
    switch (etat_) {
    case EtatLien::Ouvert:
    case EtatLien::Connexion:
        return false;
    case EtatLien::Coupe:
        // The thread still holds the jobs of the link that went down (a
        // call beyond its time-out): the schedule tries once it is free.
        if (en_vol_ > 0) return false;
        break;
    case EtatLien::Ferme:
        break;
    }
    // The connection job counts in en_vol_ until Connexion_Faite or Connexion_Echouee gives it
    // back.
    etat_ = EtatLien::Connexion;
    connexion_en_vol_ = true;
    ++en_vol_;
    return true;
}

AnnonceLien EtatLienBase::Connexion_Faite(const std::string& quand) {
    connexion_en_vol_ = false;
    Tache_Faite();
    // Closed meanwhile: the disconnection handed over after it undoes it.
    if (etat_ == EtatLien::Ferme) return {};
    voulu_ = true;
    return Repond(quand);
}

AnnonceLien EtatLienBase::Connexion_Echouee(const std::string& quand) {
    connexion_en_vol_ = false;
    Tache_Faite();
    if (etat_ == EtatLien::Ferme) return {};
    if (!voulu_) {
        etat_ = EtatLien::Ferme;
        return {};
    }
    // Read before Coupe: the first failure plans at premier_essai, and only failures within an
    // outage double it, e.g. 10, 20, 40, and so on up to 300.
    const bool en_cours = coupure_.has_value();
    AnnonceLien a = Coupe(CauseCoupure::Connexion, quand);
    if (en_cours) Replanifie();
    return a;
}

SortLigne EtatLienBase::Ligne_Due(const std::string& quand) {
    SortLigne s;
    if (etat_ == EtatLien::Ferme) return s;
    // Rows queue behind a connection still being made; a ninth unanswered row starts a Silence
    // outage.
    if ((etat_ == EtatLien::Ouvert || etat_ == EtatLien::Connexion) && lignes_en_vol_ < LIGNES_EN_ATTENTE) {
        ++lignes_en_vol_;
        ++en_vol_;
        dues_.push_back(quand);
        s.envoyee = true;
        return s;
    }
    // Down, or the thread has not answered the rows it holds: this record
    // misses the database.
    if (etat_ != EtatLien::Coupe) s.annonce = Coupe(CauseCoupure::Silence, quand);
    if (coupure_) ++coupure_->perdus;
    return s;
}

AnnonceLien EtatLienBase::Ligne_Prise(const std::string& quand) {
    Ligne_Repondue();
    return Repond(quand);
}

AnnonceLien EtatLienBase::Ligne_Refusee(const std::string& quand) {
    Ligne_Repondue();
    return Repond(quand);
}

AnnonceLien EtatLienBase::Ligne_Perdue(const std::string& quand) {
    Ligne_Repondue();
    if (etat_ == EtatLien::Ferme) return {};
    AnnonceLien a;
    if (etat_ != EtatLien::Coupe) a = Coupe(CauseCoupure::Perte, quand);
    if (coupure_) ++coupure_->perdus;
    return a;
}

AnnonceLien EtatLienBase::Tache_Perdue(const std::string& quand) {
    Tache_Faite();
    if (etat_ == EtatLien::Ferme || etat_ == EtatLien::Coupe) return {};
    return Coupe(CauseCoupure::Perte, quand);
}

AnnonceLien EtatLienBase::Abandon(const std::string& quand, uint64_t fil) {
    const std::size_t lignes = lignes_en_vol_;
    const bool essai = connexion_en_vol_;
    // Taken before dues_ is cleared, so the outage is dated from the oldest row the thread held.
    const std::string premiere_due = dues_.empty() ? quand : dues_.front();
    en_vol_ = 0;
    lignes_en_vol_ = 0;
    connexion_en_vol_ = false;
    dues_.clear();
    abandonnes_.push_back({fil, Maintenant(), quand});
    if (etat_ == EtatLien::Ferme) return {};
    if (!voulu_) {
        etat_ = EtatLien::Ferme;
        return {};
    }
    const bool en_cours = coupure_.has_value();
    AnnonceLien a;
    if (etat_ != EtatLien::Coupe) a = Coupe(CauseCoupure::Silence, premiere_due);
    // An attempt of the outage that hung failed like one refused: without
    // this, the next one would follow at once, and each would leave one
    // more thread waiting.
    if (essai && en_cours) Replanifie();
    if (coupure_) coupure_->perdus += static_cast<unsigned long>(lignes);
    // a.debut was copied before the held rows were added, so it is updated to tell them.
    if (a.debut) a.debut->perdus = coupure_->perdus;
    return a;
}

void EtatLienBase::Regle_Abandonnes(const std::vector<uint64_t>& en_vie) {
    std::vector<FilAbandonne> restants;
    for (FilAbandonne& f : abandonnes_)
        if (std::find(en_vie.begin(), en_vie.end(), f.fil) != en_vie.end()) restants.push_back(std::move(f));
    abandonnes_ = std::move(restants);
}

bool EtatLienBase::Place_Pour_Un_Fil() {
    if (Nouveau_Fil_Possible()) return true;
    // With the cap reached the list is not empty, and its front is the oldest thread.
    if (Maintenant() - abandonnes_.front().depuis < LACHER_APRES) return false;
    FilLache l;
    l.depuis = abandonnes_.front().quand;
    abandonnes_.erase(abandonnes_.begin());
    // The thread let go still waits, so it is counted with the rest: 32 at the cap gives 32.
    l.en_attente = Abandonnes() + 1;
    // Only the first thread let go in an outage is kept to be told; Coupe clears lache_dit_.
    if (!lache_dit_) lache_ = std::move(l);
    return true;
}

std::optional<FilLache> EtatLienBase::Fil_Lache_A_Dire() {
    std::optional<FilLache> l = std::move(lache_);
    lache_.reset();
    if (l) lache_dit_ = true;
    return l;
}

bool EtatLienBase::Essai_Du() {
    if (etat_ != EtatLien::Coupe || !voulu_ || en_vol_ > 0 || Maintenant() < prochain_ || !Place_Pour_Un_Fil())
        return false;
    etat_ = EtatLien::Connexion;
    connexion_en_vol_ = true;
    ++en_vol_;
    return true;
}

std::optional<CoupureBase> EtatLienBase::Arret(const std::string& quand) {
    const std::size_t lignes = lignes_en_vol_;
    en_vol_ = 0;
    lignes_en_vol_ = 0;
    connexion_en_vol_ = false;
    std::optional<CoupureBase> c;
    // Rows still held with no outage open one, dated from the first of them.
    if (lignes > 0 && !coupure_)
        coupure_ = CoupureBase{CauseCoupure::Silence, dues_.empty() ? quand : dues_.front(), "", 0};
    dues_.clear();
    if (coupure_) {
        coupure_->perdus += static_cast<unsigned long>(lignes);
        c = std::move(coupure_);
    }
    Ferme();
    return c;
}

void EtatLienBase::Ferme() {
    voulu_ = false;
    etat_ = EtatLien::Ferme;
    coupure_.reset();
}

AnnonceLien EtatLienBase::Coupe(CauseCoupure cause, const std::string& quand) {
    etat_ = EtatLien::Coupe;
    AnnonceLien a;
    // Already down: the outage under way keeps its start and its schedule.
    if (coupure_) return a;
    coupure_ = CoupureBase{cause, quand, "", 0};
    lache_dit_ = false;
    // At least 1 second, so the doubling in Replanifie always grows the interval.
    intervalle_ = std::max(delais_.premier_essai, 1);
    prochain_ = Maintenant() + intervalle_;
    a.debut = *coupure_;
    return a;
}

void EtatLienBase::Replanifie() {
    intervalle_ = std::min<int64_t>(intervalle_ * 2, std::max(delais_.dernier_essai, 1));
    prochain_ = Maintenant() + intervalle_;
}

AnnonceLien EtatLienBase::Repond(const std::string& quand) {
    AnnonceLien a;
    if (etat_ == EtatLien::Ferme) return a;
    etat_ = EtatLien::Ouvert;
    if (!coupure_) return a;
    // The outage is moved out and reset, so each outage is told as ended only once.
    coupure_->fin = quand;
    a.fin = std::move(*coupure_);
    coupure_.reset();
    return a;
}

void EtatLienBase::Ligne_Repondue() {
    if (lignes_en_vol_ > 0) --lignes_en_vol_;
    if (!dues_.empty()) dues_.pop_front();
    Tache_Faite();
}
