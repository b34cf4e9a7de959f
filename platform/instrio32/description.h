// The installation the library simulates, as read from its description file
// ("INSTRIO32.INI" in the application directory, format in README.md).
// Win32-free.
#pragma once
#include <string>
#include <vector>

#include "platform/instrio32_records.h"

// How one raw input moves: volts = base + slow drift + daily cycle + noise.
struct SignalEntree {
    double base = 5.0;     // volts
    double jour = 0.05;    // amplitude of the daily cycle, volts
    double derive = 0.1;   // amplitude of the slow drift (period of days), volts
    double bruit = 0.002;  // standard deviation of the noise, volts
};

// A scripted drift added to one raw input: from `debut` seconds after the
// rack's first read, the input moves by `pente` volts per hour.
struct RampeEntree {
    bool active = false;
    double debut = 0.0;  // seconds after the rack's first read
    double pente = 0.0;  // volts per hour
};

struct DescVoie {
    bool decrite = false;
    ChannelRecord canal{};   // the description fields the library reports
    SignalEntree a, b;
    RampeEntree rampe_a, rampe_b;
    double heure_max = 15.0; // hour of the day at which the daily cycle peaks
    // Level selector of a drain/fill system on input A: 1 VR1, 2 VR2, 0 none;
    // the tank level follows the fill (group 3) and drain (group 4) valves of
    // network selecteur_reseau, one position every selecteur_pas_s seconds.
    int selecteur = 0;
    int selecteur_reseau = 0;
    double selecteur_pas_s = 4.0;
    // Circuit pressure on input A: rises with the pump (group 5) of network
    // pression_reseau open, falls with its drain (group 4) open (volts/s);
    // while neither moves it, it goes back towards the signal's base at
    // pression_retour (0: it stays where it is).
    int pression_reseau = 0;
    double pression_montee = 0.5;
    double pression_descente = 0.8;
    double pression_retour = 0.0;
};

struct DescModule {
    char nom[16] = {};
    uint32_t masque = 0;
    bool bloquee = false;  // the valve does not follow its output
};

struct DescRack {
    bool decrit = false;
    int numero = 0;
    int nb_voies_a = 0, nb_voies_b = 0, nb_modules = 0;
    int modules_valides = 1;
    uint32_t sortie = 0;      // output word at power-up
    int erreur = 0;           // injected read error, 0 none
    bool declenche = false;   // injected trip
    bool fige = false;        // injected frozen values
    int defaut_apres = 0;     // > 0: the fault comes that many seconds after the first read
    int defaut_duree = 0;     // > 0: and lasts that many seconds
    DescVoie voie[10];        // 1..9
    DescModule module[10];    // 1..9
};

struct DescVanne {
    int rack = 0;         // rack index 1..N
    int module = 0;       // 1..9
    int type_bitmap = 0;  // synoptic element type
};

struct DescGroupe {
    std::vector<DescVanne> vannes;
};

struct DescReseau {
    bool decrit = false;
    int nb_capteurs = 0;
    int nb_groupes_vannes = 0;
    int indicateur_synoptique = 0;
    int vidange_remplissage = 0;
    int duree_groupe_3 = 0;
    int duree_groupe_4 = 0;
    std::vector<SensorRecord> capteurs;  // slots 0..nb_capteurs (0 unused)
    DescGroupe groupes[10];              // 1..9
};

struct Installation {
    int vitesse = 115200;
    int nb_racks = 0;
    int nb_reseaux = 0;
    unsigned graine = 1;
    int delai_vannes_ms = 1500;  // travel time of a valve after an output change
    std::vector<DescRack> racks;       // 0..nb_racks (0 unused)
    std::vector<DescReseau> reseaux;   // 0..nb_reseaux (0 unused)
};

// Reads a description.  On success fills 'sortie' and returns true; on error
// returns false and sets 'erreur' to one message naming the file, the line
// and the key (or section) at fault.
bool Analyse_Description(const std::string& texte, const std::string& nom_fichier,
                         Installation& sortie, std::string& erreur);

// The demonstration installation, built in (INSTRIO32.INI of the sources).
extern const char* const DESCRIPTION_DEMO;
