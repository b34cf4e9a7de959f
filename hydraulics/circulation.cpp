/*
 * Runs the fifteen-step water-circulation cycle of network 1, advanced one 500 ms tick at a time
 * by Tick. Each step has a state in etat_: step 0 acts while it is 1 and the others while they are
 * 2. One step at a time is armed, and its period sets how many ticks pass between its actions.
 * Tick reads the valve groups, watches the pressure, lets the armed step act, and returns the
 * events collected in ev_. Demarrer resets everything and arms step 0. Valves are reached only
 * through Vannes_Circuit, and settings come from the record through Reglages_Depuis.
 */
#include "hydraulics/circulation.h"

#include <cmath>
#include <limits>

#include "core/param.h"
#include "core/reglages.h"

namespace circulation {

namespace {

// Timer periods of the steps, in ticks of 500 ms.
constexpr int UNE_DEMI_SECONDE = 1, UNE_SECONDE = 2, DEUX_SECONDES = 4;
// The automatic start fires on the sixteenth group read. Before any start, reads come every tick,
// so it fires 8 s after the first tick.
constexpr int TICKS_DEPART_AUTOMATIQUE = 16;

// Rejects NaN, infinite and negative durations, and any whose tick count would overflow uint32_t.
bool Duree_Valide(double d) {
    return std::isfinite(d) && d >= 0 &&
           d * 2 <= static_cast<double>(std::numeric_limits<uint32_t>::max());
}

}  // namespace

// delai_vanne_bloquee_s is not taken from the record here.
Reglages Reglages_Depuis(const ParamBlock& p) {
    Reglages r;
    r.duree_circulation_s = p.Circulant_temperature_circul_eau;
    r.duree_arret_pompe_s = p.Circulant_temperature_at_pp;
    r.duree_stabilisation_s = p.Circulant_stabilisation_vo;
    r.duree_mesure_s = p.Periode_Sauvegarde_Temporaire;
    r.pression_mini = p.Circulant_pression_mini;
    r.pression_maxi = p.Circulant_pression_maxi;
    return r;
}

// Rounds down to whole ticks: 2.7 s gives 5.4, so 5 ticks. An invalid duration gives 0.
uint32_t Duree_Ticks(double secondes) {
    if (!Duree_Valide(secondes)) return 0;
    return static_cast<uint32_t>(std::trunc(secondes * 1000.0 / 500.0));
}

Sequence::Sequence(Vannes_Circuit& vannes, const Reglages& reglages)
    : vannes_(vannes), reglages_(reglages) {
    etat_.fill(1);
}

void Sequence::Demander_Arret() {
    en_cours_ = false;
    arret_ = true;
}

void Sequence::Autoriser_Depart() {
    en_cours_ = true;
    arret_ = false;
}

// Without a valid pressure band the start is refused: nothing is reset, no events are returned and
// the cycle is marked not running.
std::vector<Evenement> Sequence::Demarrer() {
    ev_.clear();
    // Without a band the pressure of step 7 and the pressure watch cannot be
    // judged: the cycle stays halted, its valves as they are.
    if (!Bande_Pression_Valide(reglages_.pression_mini, reglages_.pression_maxi)) {
        en_cours_ = false;
        return std::move(ev_);
    }
    // A cycle still winding down is dropped as a whole: two chains on the
    // same valves would fight each other.
    armee_ = -1;
    etat_.fill(1);
    compteur_.fill(0);
    annoncee_.fill(false);
    en_cours_ = true;
    demarre_ = true;
    phase_lecture_ = 0;
    phase_pression_ = 0;
    // The first two ticks after a start do nothing, which makes the one-second wait before step 0
    // acts.
    attente_depart_ = UNE_SECONDE;
    ev_.push_back({Type_Evenement::Depart});
    Armer(0, UNE_SECONDE);
    return std::move(ev_);
}

// Re-arming clears the blocked-valve accounting, so each arming can signal a stuck valve once.
void Sequence::Armer(int k, int periode) {
    armee_ = k;
    periode_ = periode;
    phase_ = 0;
    attente_ticks_ = 0;
    bloquee_signalee_ = false;
}

// Clearing the announcement makes the step announce itself again on its next run. The Fin event
// carries the successor, -1 when the cycle stops here.
void Sequence::Terminer(int k, int suivante, int periode) {
    annoncee_[k] = false;
    armee_ = -1;
    if (suivante >= 0) Armer(suivante, periode);
    ev_.push_back({Type_Evenement::Fin, k, 0, false, suivante});
}

// The mapping puts groups 4, 3, 5 and 1 into commande_ slots 0..3. With relire the group's state
// is read back at once, so the step's next check sees the new state.
void Sequence::Commander(int groupe, bool ouvrir, bool relire) {
    vannes_.Commander(groupe, ouvrir, true);
    static constexpr int indice[6] = {-1, 3, -1, 1, 0, 2};  // V4, V3, V5, V1
    commande_[indice[groupe]] = ouvrir ? 1 : 0;
    if (relire) groupes_[groupe] = vannes_.Lire(groupe).etat_total;
    ev_.push_back({Type_Evenement::Commande, -1, groupe, ouvrir});
}

// Each waiting action adds the step's period. For example, a period of 2 ticks and a 10 s delay
// (20 ticks) signal on the tenth waiting action, and only once per arming.
void Sequence::Attente_Vanne(int k, int groupe) {
    attente_ticks_ += static_cast<uint32_t>(periode_);
    if (!bloquee_signalee_ && attente_ticks_ >= Duree_Ticks(reglages_.delai_vanne_bloquee_s)) {
        bloquee_signalee_ = true;
        ev_.push_back({Type_Evenement::Vanne_Bloquee, k, groupe});
    }
}

void Sequence::Lire_Groupes() {
    for (int g = 1; g <= 5; ++g) {
        const Lecture l = vannes_.Lire(g);
        // A group reporting no elements counts as state 0.
        groupes_[g] = l.nombre == 0 ? 0 : l.etat_total;
    }
}

void Sequence::Surveiller_Pression(const Entrees& e) {
    const double p = e.pression;
    // A pressure not read yet, or a band that cannot judge it, is no fault.
    if (!std::isfinite(p) || !Bande_Pression_Valide(reglages_.pression_mini, reglages_.pression_maxi))
        return;
    // A pressure within [mini, maxi) is normal and clears the remembered fault. A pressure exactly
    // at maxi changes nothing.
    if (p >= reglages_.pression_mini && p < reglages_.pression_maxi) {
        etat_pression_ = etat_pression_precedent_ = Etat_Pression::Normale;
        return;
    }
    if (p >= reglages_.pression_mini && p == reglages_.pression_maxi) return;
    // For example, with mini 1.0 and maxi 3.0, a pressure of 3.5 is Haute and 0.5 is Basse.
    etat_pression_ = p < reglages_.pression_mini ? Etat_Pression::Basse : Etat_Pression::Haute;
    // Renewed every second so that a start during a lasting fault is
    // withdrawn at once.
    en_cours_ = false;
    arret_ = true;
    // The valve response and its events happen only when the fault kind changes. The stop request
    // above is repeated on every check.
    if (etat_pression_ == etat_pression_precedent_) return;
    etat_pression_precedent_ = etat_pression_;
    ev_.push_back({Type_Evenement::Defaut_Pression});
    // On a fault group 4 is opened and the pump group 5 stopped, each read back at once.
    Commander(4, true, true);
    Commander(5, false, true);
    ev_.push_back({Type_Evenement::Defaut_Pression_Fin});
    if (e.enregistrement_actif) ev_.push_back({Type_Evenement::Arreter_Enregistrement});
}

std::vector<Evenement> Sequence::Tick(const Entrees& e) {
    ev_.clear();
    // While the start wait runs, no reading, watch or step action happens.
    if (attente_depart_ > 0) {
        --attente_depart_;
        return std::move(ev_);
    }
    bool depart = false;

    // Group reading (and the automatic start) every 500 ms until the first
    // start, then every second.
    if (!demarre_ || ++phase_lecture_ >= UNE_SECONDE) {
        phase_lecture_ = 0;
        if (compteur_demarrage_ < TICKS_DEPART_AUTOMATIQUE &&
            ++compteur_demarrage_ == TICKS_DEPART_AUTOMATIQUE)
            depart = true;
        if (e.bibliotheque_ouverte) Lire_Groupes();
    }

    // The pressure is watched only after a start, once per second, and only with the library open.
    if (demarre_ && ++phase_pression_ >= UNE_SECONDE) {
        phase_pression_ = 0;
        if (e.bibliotheque_ouverte) Surveiller_Pression(e);
    }

    // The armed step acts once every periode_ ticks, counted by phase_.
    if (armee_ >= 0 && ++phase_ >= periode_) {
        phase_ = 0;
        Agir(armee_, e);
    }

    // The events are moved out before Demarrer, which clears ev_, so this tick's events come first
    // in the output.
    std::vector<Evenement> sortie = std::move(ev_);
    if (depart) {
        // The start is posted: it runs after this tick.
        auto suite = Demarrer();
        sortie.insert(sortie.end(), suite.begin(), suite.end());
    }
    return sortie;
}

void Sequence::Agir(int k, const Entrees& e) {
    // Step 10 acts even with the library closed, since it commands no valve. Steps 0..3 pause
    // while the pressure is out of band.
    const bool actif = k == 0 ? etat_[0] == 1 : etat_[k] == 2;
    if (!actif) return;
    if (k != 10 && !e.bibliotheque_ouverte) return;
    if (k <= 3 && Pression_Hors_Bande()) return;

    // A step is announced once per run, on its first action.
    if (!annoncee_[k]) {
        etape_circulation_ = k;
        annoncee_[k] = true;
        ev_.push_back({Type_Evenement::Annonce, k});
    }
    ev_.push_back({Type_Evenement::Action, k});

    const int* V = groupes_.data();
    const bool stop = arret_;
    auto N = [](double s) { return Duree_Ticks(s); };
    uint32_t* C = compteur_.data();
    int* E = etat_.data();

    switch (k) {
    case 0:
        // Step 0 ends only when the pump is stopped and V1, V4 and V3 are closed, then arms step
        // 1. Until then every action repeats the close commands.
        if (V[5] == V5_ARRET && V[1] == V1_FERME && V[4] == V4_FERME && V[3] == V3_FERME) {
            E[0] = 2;
            E[1] = 2;
            Terminer(0, 1, UNE_SECONDE);
            return;
        }
        E[0] = 1;
        // The pump stop goes out first, directly, with no commande_ update and no read-back. The
        // loop then commands all four groups, the pump included.
        vannes_.Commander(5, false, false);
        ev_.push_back({Type_Evenement::Preparation_Pompe, 0, 5});
        for (int g : {5, 3, 4, 1}) Commander(g, false, false);
        Attente_Vanne(0, 0);
        return;
    case 1:
        // Step 1 waits for V3 open. Under a stop it jumps to step 6 and skips the pumping steps.
        if (V[3] == V3_OUVERT) {
            E[1] = 1;
            if (stop) {
                E[6] = 2;
                Terminer(1, 6, UNE_SECONDE);
            } else {
                E[2] = 2;
                Terminer(1, 2, UNE_SECONDE);
            }
            return;
        }
        // V3 is opened only while both V3 and V1 are closed.
        if (V[3] == V3_FERME && V[1] == V1_FERME) Commander(3, true, true);
        Attente_Vanne(1, 3);
        return;
    case 2:
        if (V[3] == V3_OUVERT && V[1] == V1_FERME) {
            // Once the pump runs, step 3 is armed with a cleared counter. Under a stop it goes
            // straight to step 4.
            if (V[5] == V5_MARCHE) {
                E[2] = 1;
                C[3] = 0;
                if (stop) {
                    E[4] = 2;
                    Terminer(2, 4, UNE_SECONDE);
                } else {
                    E[3] = 2;
                    Terminer(2, 3, UNE_DEMI_SECONDE);
                }
                return;
            }
            if (V[5] == V5_ARRET) Commander(5, true, true);
            Attente_Vanne(2, 5);
        } else {
            // The stuck-valve report blames V3 while it is not open, otherwise V1.
            Attente_Vanne(2, V[3] != V3_OUVERT ? 3 : 1);
        }
        return;
    case 3:
        if (V[5] == V5_MARCHE && V[3] == V3_OUVERT) {
            // The stop request only ends the wait early.
            if (C[3] != N(reglages_.duree_circulation_s)) {
                ++C[3];
                if (!stop) return;
            }
            C[3] = 0;
            E[3] = 1;
            E[4] = 2;
            Terminer(3, 4, UNE_SECONDE);
        } else {
            Attente_Vanne(3, V[5] != V5_MARCHE ? 5 : 3);
        }
        return;
    case 4:
        // Step 4 stops the pump and waits for it. Under a stop the cycle ends here and step 0 is
        // left startable.
        if (V[3] == V3_OUVERT) {
            if (V[5] != V5_ARRET) {
                Commander(5, false, true);
                Attente_Vanne(4, 5);
                return;
            }
            E[4] = 1;
            C[5] = 0;
            if (stop) {
                E[0] = 1;
                Terminer(4, -1, 0);
            } else {
                E[5] = 2;
                Terminer(4, 5, UNE_DEMI_SECONDE);
            }
        } else {
            Attente_Vanne(4, 3);
        }
        return;
    case 5:
        if (V[3] == V3_OUVERT && V[5] == V5_ARRET) {
            // Step 5 waits duree_arret_pompe_s with the pump stopped. A stop request skips the
            // wait.
            if (!stop && C[5] != N(reglages_.duree_arret_pompe_s)) {
                ++C[5];
                return;
            }
            C[5] = 0;
            E[5] = 1;
            E[6] = 2;
            Terminer(5, 6, UNE_SECONDE);
        } else {
            Attente_Vanne(5, V[3] != V3_OUVERT ? 3 : 5);
        }
        return;
    case 6:
        // Step 6 closes V3, then waits for the pump to be stopped. Step 7 is armed at a two-second
        // period.
        if (V[3] != V3_FERME) {
            E[6] = 2;
            Commander(3, false, true);
            Attente_Vanne(6, 3);
            return;
        }
        if (V[5] != V5_ARRET) {
            Attente_Vanne(6, 5);
            return;
        }
        E[6] = 1;
        if (stop) {
            E[7] = 1;
            E[0] = 1;
            Terminer(6, -1, 0);
        } else {
            E[7] = 2;
            Terminer(6, 7, DEUX_SECONDES);
        }
        return;
    case 7: {
        const double p = e.pression;
        // Below maxi the cycle goes on to step 8. Above maxi it ends with step 6 pending and
        // nothing armed, opens 4 and stops the pump. A NaN or exactly-maxi pressure fails both
        // tests, so step 7 acts again.
        if (p < reglages_.pression_maxi) {
            E[8] = 2;
            E[7] = 1;
            C[8] = 0;
            Terminer(7, 8, UNE_SECONDE);
        } else if (p > reglages_.pression_maxi) {
            E[6] = 2;
            E[7] = 1;
            C[8] = 0;
            Terminer(7, -1, 0);
            Commander(4, true, true);
            Commander(5, false, true);
        }
        return;
    }
    case 8:
        // The counter takes the values 0, 1, 2, so the third action ends step 8.
        if (C[8] != 2) {
            ++C[8];
            return;
        }
        C[8] = 0;
        E[8] = 1;
        E[9] = 2;
        if (stop) {
            E[0] = 1;
            Terminer(8, -1, 0);
        } else {
            Terminer(8, 9, UNE_DEMI_SECONDE);
        }
        return;
    case 9:
        // Step 9 opens V1 and waits for it. Under a stop it goes straight to step 12, which closes
        // it again.
        if (V[1] == V1_OUVERT) {
            E[9] = 1;
            C[10] = 0;
            if (stop) {
                E[12] = 2;
                Terminer(9, 12, UNE_SECONDE);
            } else {
                E[10] = 2;
                Terminer(9, 10, UNE_DEMI_SECONDE);
            }
            return;
        }
        if (V[1] == V1_FERME) Commander(1, true, true);
        Attente_Vanne(9, 1);
        return;
    case 10:
        // One completion per tick: a stop request ends the settling without
        // starting a recording.
        if (!stop && C[10] != N(reglages_.duree_stabilisation_s)) {
            ++C[10];
            return;
        }
        C[10] = 0;
        C[11] = 0;
        E[10] = 1;
        E[11] = 2;
        Terminer(10, 11, UNE_DEMI_SECONDE);
        // A recording is requested only without a stop and when none is running.
        if (!stop && !e.enregistrement_actif)
            ev_.push_back({Type_Evenement::Demarrer_Enregistrement, 10});
        return;
    case 11:
        if (!stop && C[11] != N(reglages_.duree_mesure_s)) {
            ++C[11];
            return;
        }
        // Without a stop the temporary recording ends by itself.
        C[11] = 0;
        E[11] = 1;
        E[12] = 2;
        Terminer(11, 12, UNE_DEMI_SECONDE);
        // Under a stop a running recording is ended explicitly.
        if (stop && e.enregistrement_actif)
            ev_.push_back({Type_Evenement::Arreter_Enregistrement, 11});
        return;
    case 12:
        // Step 12 closes V1. A stop ends the cycle here.
        if (V[1] == V1_FERME) {
            E[12] = 1;
            if (stop) {
                E[0] = 1;
                Terminer(12, -1, 0);
            } else {
                E[13] = 2;
                Terminer(12, 13, UNE_SECONDE);
            }
            return;
        }
        if (V[1] == V1_OUVERT) Commander(1, false, true);
        Attente_Vanne(12, 1);
        return;
    case 13:
        // Step 13 ends on its third action and clears step 14's counter first.
        if (C[13] != 2) {
            ++C[13];
            return;
        }
        C[14] = 0;
        C[13] = 0;
        E[13] = 1;
        if (stop) {
            E[0] = 1;
            Terminer(13, -1, 0);
        } else {
            E[14] = 2;
            Terminer(13, 14, UNE_SECONDE);
        }
        return;
    case 14:
        if (C[14] != 2) {
            ++C[14];
            return;
        }
        C[14] = 0;
        E[14] = 1;
        E[0] = 1;
        // Without a stop step 14 re-arms step 0 with its state at 1, so the cycle repeats. A stop
        // ends it with step 0 startable.
        Terminer(14, stop ? -1 : 0, UNE_SECONDE);
        return;
    }
}

}  // namespace circulation
