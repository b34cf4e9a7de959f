// What the two alignment-site procedures (rail adjustment and target
// positioning) share: the flags of a procedure, by the names the parameter
// record gives them, the way they are kept equal to that record, and the set
// of click zones a press or a release hit.
//
// The flags live in the procedure's struct, inside its window's struct; the
// parameter record's fields are their mirror, which the windows paint from
// and the end dialogs write their answers into.  So that the two never
// disagree, a procedure writes the flags it changed into the record before
// it hands control to its window (each draw, question, message or reading),
// and takes back what was written there meanwhile (a dialog's answer, or the
// preset a dialog writes when it opens while the window's timer keeps
// running) when control comes back.
//
// Win32-free: the procedures build and run natively.
#pragma once
#include <cstdint>
#include <initializer_list>

struct ParamBlock;

// The pseudo-clicks: releases a window sends itself, with one of these codes
// and no zone.
constexpr int REG_CLIC_SAUVEGARDE = 10;
constexpr int REG_CLIC_FIN_PHASE4 = 100;
constexpr int REG_CLIC_FIN_ERREUR = 300;
constexpr int REG_CLIC_FIN_PHASE3 = REG_CLIC_FIN_ERREUR;
constexpr int REG_CLIC_FIN_PHASE5 = 500;
constexpr int REG_CLIC_HISTOGRAMME = 1000;

struct DrapeauxSite {
    int32_t Phase_Site = 0;
    int32_t Vue_Capteurs = 0;
    int32_t Point_Courant = 0;
    int32_t Point_Valide[4] = {0, 0, 0, 0};
    int32_t Calcul_Chainette = 0;
    int32_t Table_Points_Effacee = 0;
    int32_t Fin_Controle_Manuel = 0;
    int32_t Fin_Controle_Auto = 0;
    int32_t Chainette_Identifiee = 0;
    int32_t Fin_Phase3 = 0;
    int32_t Choix_Fin_Phase3 = 0;
    int32_t Choix_Fin_Phase4 = 0;
    int32_t Choix_Fin_Controle_Manuel = 0;
};

// The flags and their mirror: `publies` is what was last written to or read
// from the record, so that each side's changes are told apart.
struct MiroirSite {
    ParamBlock* param = nullptr;  // null: no mirror (the native tests)
    DrapeauxSite publies{};
};

// Starts the mirror on `param`: the flags take the record's values.
void Lie_Miroir(MiroirSite& m, DrapeauxSite& d, ParamBlock* param);
// Writes into the record the flags that changed since the last exchange.
void Publie(MiroirSite& m, const DrapeauxSite& d);
// Takes into the flags what the record changed since the last exchange.
void Adopte(MiroirSite& m, DrapeauxSite& d);

// The exchanges of a procedure P (its flags `d`, its mirror `miroir`) with
// the parameter record.  An event of the window starts from what the record
// holds and leaves its changes there:
template <typename P>
class Evenement {
  public:
    explicit Evenement(P& m) : m_(m) { Adopte(m_.miroir, m_.d); }
    ~Evenement() { Publie(m_.miroir, m_.d); }
    Evenement(const Evenement&) = delete;
    Evenement& operator=(const Evenement&) = delete;

  private:
    P& m_;
};
// and every action it asks of its window (a paint, a dialog, a further event
// may run inside) finds the flags in the record and takes back what was
// written there meanwhile.
template <typename P>
class Appel {
  public:
    explicit Appel(P& m) : m_(m) { Publie(m_.miroir, m_.d); }
    ~Appel() { Adopte(m_.miroir, m_.d); }
    Appel(const Appel&) = delete;
    Appel& operator=(const Appel&) = delete;

  private:
    P& m_;
};

// The click zones a point lies in, as a set (zones may overlap: the upper
// pixels of a button and a catenary point's zone).
template <typename Zone>
class Zones {
  public:
    Zones() = default;
    Zones(std::initializer_list<Zone> zones) {
        for (Zone z : zones) Ajoute(z);
    }
    void Ajoute(Zone z) { bits_ |= uint32_t{1} << static_cast<int>(z); }
    bool operator()(Zone z) const { return (bits_ >> static_cast<int>(z) & 1u) != 0; }

  private:
    uint32_t bits_ = 0;
};
