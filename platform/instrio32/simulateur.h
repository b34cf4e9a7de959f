// The simulated installation behind the library's calls.  Win32-free: the
// time of each call is given by the caller (seconds since 1970, local time),
// so the values are a function of the seed, the time and the number of reads.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/instrio32/description.h"

// What a rack holds of the program's writes (mirrors SimEtatRack).
struct EtatSimule {
    int etat_rack;
    int sortie;
    int entree;
    int derniere_commande;
    int nb_commandes[4];
    int types[10];
    int erreur;
    int fige;
};

class Simulateur {
public:
    void Charge(const Installation& inst);
    void Ferme() { ferme_ = true; }
    void Regle_Graine(unsigned graine) { installation_.graine = graine; }

    void Config(InstallConfig* c) const;
    // Each returns 0 or an error code (1016: no such rack or network,
    // 1001: racks closed, or the injected read error).
    int Lit_Reseau(int reseau, NetworkRecord* r) const;
    int Lit_Rack(int rack, RackRecord* r, double t);
    int Ecrit_Rack(int rack, const RackRecord* r, double t);
    int Lit_Vanne(int reseau, int groupe, int* etat_total, int* nombre, double t) const;

    int Injecte(int rack, int genre, int valeur);
    // Output words the program put in force on a rack, one per change, in
    // order (the last JOURNAL_MAX of them).
    static constexpr size_t JOURNAL_MAX = 4096;
    const std::vector<uint32_t>* Journal_Sorties(int rack) const;
    bool Etat(int rack, EtatSimule& e, double t) const;

    int Nb_Racks() const { return installation_.nb_racks; }

    // Raw value of one input at time t for the given read number (no
    // fault, no type check): the signal model alone.
    double Signal(int rack, int voie, bool entree_b, double t, uint64_t lecture) const;
    // The same with the input's scripted drift, `ecoule` seconds after the
    // rack's first read.
    double Signal_Rampe(int rack, int voie, bool entree_b, double t, uint64_t lecture,
                        double ecoule) const;

private:
    struct Champ {            // one two-bit field of the input word
        uint32_t cible = 0;   // output bits the valve is going to
        double echeance = 0;  // time at which it gets there
        bool bloque = false;  // a stuck valve stays where it is
    };
    struct Rack {
        bool desactive = false;
        bool declenche = false;
        bool fige = false;
        int erreur = 0;
        uint32_t sortie = 0;
        uint32_t sortie_lue = 0;  // output word the last read reported
        Champ champs[16];
        int types[10] = {};
        int derniere_commande = -1;
        int nb_commandes[4] = {};
        std::vector<uint32_t> journal;  // output words in force, one per change
        int phase_defaut = 0;  // scheduled fault: 0 to come, 1 on, 2 over
        uint64_t lectures = 0;
        bool lu_une_fois = false;
        double premiere_lecture = 0;  // time of the first read (scripted drifts)
        double dernieres[20] = {};
        // Tank level (selector channels) and circuit pressure, per channel,
        // with the time they were last brought up to date.
        double niveau[10] = {};
        double pression[10] = {};
        double t_modele[10] = {};
        bool modele_pret[10] = {};
    };

    uint32_t Entree(const Rack& r, double t) const;
    // 2 when every valve of the group reads open, 1 when every one reads
    // closed, 0 otherwise (no valve, travelling, mixed).
    int Etat_Groupe(int reseau, int groupe, double t) const;
    // Level and pressure of channel c of rack k at time t.
    void Avance_Modele(int rack, int c, double t);
    double Valeur_Modele(int rack, int c) const;
    void Applique_Sortie(Rack& r, uint32_t mot, double t, bool immediat);
    void Defaut_Programme(Rack& k, const DescRack& d, double t);
    bool Rack_Valide(int rack) const { return rack >= 1 && rack <= installation_.nb_racks; }

    Installation installation_;
    std::vector<Rack> racks_;
    bool ferme_ = false;
    double premiere_lecture_ = -1.0;  // time of the first rack read
};
