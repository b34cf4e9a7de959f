// The command panel of the hydraulic synoptic: the valve-group polling, the
// drain/fill buttons with their timed operations on the systems VR1
// (network 1) and VR2 (network 4), and the circulation-mode buttons with their
// interlocks.  Win32-free: the valves, the timers and the pseudo-clicks are
// reached through an interface the window (or a test) provides.
#pragma once
#include <cstdint>

#include "core/records.h"

// Timers of the timed operations and the pseudo-clicks that end them.
constexpr int TIMER_ETATS_VANNES = 10;
// The synoptic's alarm clock.
constexpr int TIMER_ALARMES = 3500;
constexpr int TIMER_GROUPE4_VR1 = 3600;
constexpr int TIMER_GROUPE4_VR2 = 3700;
constexpr int TIMER_GROUPE3_VR1 = 3800;
constexpr int TIMER_GROUPE3_VR2 = 3900;
constexpr int CV_CLIC_GROUPE4_VR1 = 1000;
constexpr int CV_CLIC_GROUPE3_VR1 = 1500;
constexpr int CV_CLIC_GROUPE4_VR2 = 2000;
constexpr int CV_CLIC_GROUPE3_VR2 = 2500;
constexpr int CV_CLIC_CIRCULATION = 10000;

// What the panel drives.
class OrganesHydrauliques {
  public:
    virtual ~OrganesHydrauliques() = default;
    // Commande_Groupe_Vannes(network, group, 1 open / 0 closed, write 1).
    virtual void Commande(int reseau, int groupe, int action) = 0;
    // Etat_Groupe_Vannes: summed state and valve count (both reset first).
    virtual void Etat(int reseau, int groupe, int& total, int& nombre) = 0;
    // The library's Lecture_Vanne.
    virtual void Lecture(int reseau, int groupe, int& total, int& nombre) = 0;
    virtual void Arme_Minuterie(int id) = 0;
    virtual void Tue_Minuterie(int id) = 0;
    // Posts a pseudo-click to the window.
    virtual void Poste_Clic(int code) = 0;
    // The circulation window's start order (CC_DEPART_SEQUENCE).
    virtual void Depart_Sequence() = 0;
};

// What a click did, for the window to redraw and tell the operator.
enum ResultatClic {
    CLIC_SANS_EFFET = 0,
    CLIC_FAIT = 1,
    // A drain or fill duration of 0 or less on a system the start would use:
    // nothing was started.
    CLIC_REFUS_DUREE = 2,
};

// The fields of the parameter record the panel reads and writes (the window
// binds them to ParamBlock, a test to its own variables).
struct ChampsCommandes {
    int32_t& Systeme_VR;       // 0 both systems, 1 VR1, 2 VR2
    double* Duree_Operation;   // [4]: timers 3600, 3700, 3800, 3900
    int32_t* Commande_Vannes;  // [4]: V4, V3, V5, V1
    int32_t& Circulation_En_Cours;
    int32_t& Arret_Circulation;
    int32_t& Mode_Auto_Vannes;
    double& Pression_Circuit;
    double& Circulant_pression_mini;
    double& Circulant_pression_maxi;
};

class PanneauHydraulique {
  public:
    PanneauHydraulique(const ChampsCommandes& p, NetworkRecord* const* reseaux, int nb_reseaux,
                       OrganesHydrauliques& o)
        : p_(p), reseaux_(reseaux), nb_reseaux_(nb_reseaux), o_(o) {}

    // Window flags (set at creation as the window requires).
    int32_t Bouton_Lien1 = 1;
    int32_t Bouton_Lien2 = 1;
    int32_t Bouton_VR_Auto = 1;
    int32_t Remplissage_En_Cours = 0;
    int32_t Vidange_En_Cours = 0;

    // Timer 10, drain/fill mode: every group of every network read into
    // Etat_Groupes (the library answers the second of two reads).
    void Sonde_Groupes_VR();
    // Timer 10, circulation mode: every group read once through Lecture_Vanne.
    void Sonde_Groupes_Circulation();

    // Drain/fill mode.
    ResultatClic Clic_Lien1();
    ResultatClic Clic_Lien2();
    ResultatClic Clic_VR_Auto();
    ResultatClic Clic_Remplissage();
    ResultatClic Clic_Vidange();
    // Timers 3600..3900.
    void Tic_Operation(int minuterie);
    // Pseudo-clicks 1000..2500 (true when the code applies to the current
    // choice of systems).
    ResultatClic Pseudo_Clic(int code);

    // Circulation mode.
    ResultatClic Clic_Circulation();
    ResultatClic Clic_V1();
    ResultatClic Clic_V5();
    ResultatClic Clic_V4();
    ResultatClic Clic_V3();

    // Networks of the systems chosen by Systeme_VR that exist (VR2 needs a
    // network 4 with its drain/fill system... and only network 4).
    int Reseaux_Choisis(int reseaux[2]) const;

  private:
    NetworkRecord* Reseau(int n) const {
        return (n >= 1 && n <= nb_reseaux_ && reseaux_) ? reseaux_[n] : nullptr;
    }
    void Lien(int32_t& bouton, int groupe);
    ResultatClic Operation(int32_t& en_cours, int groupe, int indice_vr1, int minuterie_vr1);
    void Bascule_Circulation(int indice, int groupe, int action);

    ChampsCommandes p_;
    NetworkRecord* const* reseaux_;
    int nb_reseaux_;
    OrganesHydrauliques& o_;
};

// Indices of Commande_Vannes.
constexpr int CMD_V4 = 0;
constexpr int CMD_V3 = 1;
constexpr int CMD_V5 = 2;
constexpr int CMD_V1 = 3;
