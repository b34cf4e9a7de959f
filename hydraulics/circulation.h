// The automatic water-circulation cycle of a circulating installation, without
// any window: a thin window feeds it one Tick() every 500 ms and applies the
// events it returns (valve-group redraws, step band, recording pseudo-clicks,
// the error-log line of a stuck valve).
//
// Time: every timer of the cycle is a multiple of 500 ms, so the machine counts
// its own timers in ticks of 500 ms; the window arms one 500 ms timer only.
// Valves: reached through the injected Vannes_Circuit (group codes are the sums
// of 9, 12 or 15 per valve for the valve states 1, 2, 3).
//
// Ownership of the shared flags: the synoptic's start/stop button writes the
// run and stop flags of the parameter record; the window hands a change of
// the stop flag over (Autoriser_Depart() or Demander_Arret()) before each
// call and copies the getters back into the record after it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ParamBlock;

namespace circulation {

// Group codes of network 1 that the cycle recognises; any other code is
// neither open nor closed and a step waiting for one of these keeps waiting.
constexpr int V1_FERME = 72, V1_OUVERT = 96;  // sensor valves
constexpr int V3_FERME = 30, V3_OUVERT = 33;  // circuit valve
constexpr int V4_FERME = 9, V4_OUVERT = 12;   // relief valve of a pressure fault
constexpr int V5_ARRET = 9, V5_MARCHE = 12;   // circulation pump

constexpr int NB_ETAPES = 15;
// Order in which the shutdown closes the groups (two seconds apart).
constexpr std::array<int, 4> ORDRE_ARRET_VANNES = {5, 3, 4, 1};

struct Lecture {
    int etat_total = 0;  // sum of the valve codes of the group
    int nombre = 0;      // valves read; 0 = none
};

// The valve groups of network 1 (the instrument library behind the window, a
// scripted circuit in the tests).
class Vannes_Circuit {
  public:
    virtual ~Vannes_Circuit() = default;
    // ecrire = false prepares the output words without writing them.
    virtual void Commander(int groupe, bool ouvrir, bool ecrire) = 0;
    virtual Lecture Lire(int groupe) = 0;
};

struct Reglages {
    double duree_circulation_s = 0;    // Circulant_temperature_circul_eau (step 3)
    double duree_arret_pompe_s = 0;    // Circulant_temperature_at_pp (step 5)
    double duree_stabilisation_s = 0;  // Circulant_stabilisation_vo (step 10)
    double duree_mesure_s = 0;         // Periode_Sauvegarde_Temporaire (step 11)
    double pression_mini = 0;          // Circulant_pression_mini, 10^5 Pa
    double pression_maxi = 0;          // Circulant_pression_maxi, 10^5 Pa
    // A step waiting for a valve group longer than this reports the group as
    // stuck (valves travel in a few seconds).
    double delai_vanne_bloquee_s = 60;
};

Reglages Reglages_Depuis(const ParamBlock& p);

// Ticks of 500 ms of a duration: trunc(d * 2), a refused value counts 0.
uint32_t Duree_Ticks(double secondes);

// Inputs sampled by the window at each tick.
struct Entrees {
    // Circuit pressure, 10^5 Pa: always sensor slot 9 of network 1, whatever
    // network the views show.
    double pression = 0;
    bool bibliotheque_ouverte = false;  // instrument library instance open
    // A recording really runs now (not the flag left at 1 after a temporary
    // recording ended by itself).
    bool enregistrement_actif = false;
};

enum class Type_Evenement {
    Commande,                 // groupe, ouvrir: a group commanded (redraw it)
    Preparation_Pompe,        // output words of the pump group prepared closed
    Annonce,                  // etape: first tick of a passage (step band)
    Action,                   // etape: a tick of the step acted (blink, Go text)
    Fin,                      // etape done; suivante = next step armed or -1
    Defaut_Pression,          // pressure left its band: pump alarm element
    Defaut_Pression_Fin,      // after its valve actions: redraw V1, V3, all
    Demarrer_Enregistrement,  // recording pseudo-click to start one
    Arreter_Enregistrement,   // recording pseudo-click to stop the running one
    Vanne_Bloquee,            // etape, groupe: waited beyond the time-out
    Depart,                   // a start was taken (automatic or requested)
};

struct Evenement {
    Type_Evenement type;
    int etape = -1;
    int groupe = 0;
    bool ouvrir = false;
    int suivante = -1;
};

enum class Etat_Pression { Inconnu = 0, Basse = 1, Normale = 2, Haute = 3 };

class Sequence {
  public:
    Sequence(Vannes_Circuit& vannes, const Reglages& reglages);

    // One 500 ms tick: group reading, pressure watch, the armed step, and the
    // automatic start at the sixteenth tick.
    std::vector<Evenement> Tick(const Entrees& e);
    // CC_DEPART_SEQUENCE: every step timer, state and counter reset, then
    // step 0 armed; the stop request keeps its value.  The start's wait of
    // one second (two ticks, in which nothing of the cycle runs) comes
    // before the first tick of step 0, of the group reading and of the
    // pressure watch: counted in ticks, it holds no thread.  Refused (the
    // cycle stays halted, not running) while the pressure band cannot judge
    // a pressure.
    std::vector<Evenement> Demarrer();
    // Synoptic's buttons.
    void Demander_Arret();
    void Autoriser_Depart();
    void Changer_Reglages(const Reglages& r) { reglages_ = r; }

    // State for the parameter record and the panel.
    bool Circulation_En_Cours() const { return en_cours_; }
    bool Arret_Circulation() const { return arret_; }
    int Etape_Circulation() const { return etape_circulation_; }
    bool Etape_Annoncee(int k) const { return annoncee_[k]; }
    int Etat_Etape(int k) const { return etat_[k]; }  // 2 active, 1 idle
    int Etape_Armee() const { return armee_; }        // -1 = halted
    int Etat_Groupe(int g) const { return groupes_[g]; }
    // Last command of V4, V3, V5, V1 in this order: 1 open, 0 closed.
    const std::array<int, 4>& Commande_Vannes() const { return commande_; }
    Etat_Pression Pression() const { return etat_pression_; }
    bool Depart_Automatique_Fait() const { return compteur_demarrage_ >= 16; }

  private:
    void Lire_Groupes();
    void Surveiller_Pression(const Entrees& e);
    void Agir(int k, const Entrees& e);
    void Commander(int groupe, bool ouvrir, bool relire);
    void Armer(int k, int periode);
    void Terminer(int k, int suivante, int periode);
    void Attente_Vanne(int k, int groupe);
    bool Pression_Hors_Bande() const {
        return etat_pression_ == Etat_Pression::Basse || etat_pression_ == Etat_Pression::Haute;
    }

    Vannes_Circuit& vannes_;
    Reglages reglages_;
    std::vector<Evenement> ev_;

    bool en_cours_ = true;
    bool arret_ = false;
    int etape_circulation_ = 0;
    std::array<bool, NB_ETAPES> annoncee_{};
    std::array<int, NB_ETAPES> etat_{};
    std::array<uint32_t, NB_ETAPES> compteur_{};
    std::array<int, 6> groupes_{};
    std::array<int, 4> commande_{};
    Etat_Pression etat_pression_ = Etat_Pression::Inconnu;
    Etat_Pression etat_pression_precedent_ = Etat_Pression::Inconnu;

    int compteur_demarrage_ = 0;
    bool demarre_ = false;  // timers of reading and pressure at 1 s
    int attente_depart_ = 0;  // ticks of the start's wait left
    int phase_lecture_ = 0;
    int phase_pression_ = 0;
    int armee_ = -1;               // the one armed step timer
    int periode_ = 0, phase_ = 0;  // in ticks
    uint32_t attente_ticks_ = 0;   // ticks a step has waited for a group
    bool bloquee_signalee_ = false;
};

}  // namespace circulation
