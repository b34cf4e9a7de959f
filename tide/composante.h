// Tide component: the body tide (direct effect) and the ocean-tide loading
// (indirect effect) of one quantity at one place, tabulated per day.
#pragma once

#include <string>

#include "tide/maree_harmoniques.h"

// Called with true before a component starts the slow building of its
// constituents (cache file missing or invalid) and with false when it ends.
// The program sets it to show and remove its please-wait banner; by default
// nothing is shown.
typedef void (*Crochet_Bandeau_Maree)(bool debut);
// Sets the hook (null: none) and returns the previous one.
Crochet_Bandeau_Maree Definit_Crochet_Bandeau_Maree(Crochet_Bandeau_Maree crochet);

// Cache path of a component: repertoire_maree + "TILT_X_" (axe 'X') or
// "TILT_Y_" (axe 'Y') + the sensor name ("REF" for the site reference),
// without the model extension.  Empty when the name could leave the tide
// directory (a path separator, a drive colon or "..") or the axis is not X/Y.
std::string Chemin_Cache_Composante(const std::string& repertoire_maree, char axe,
                                    const std::string& nom_capteur);

class COMPOSANTE {
  public:
    // nom_cache: full path of the cache file less its extension; annee, jour:
    // first day to tabulate (UTC, day of the year from 1); the reference point
    // (degrees), the height of the place (m), the orientation of the site's X
    // axis (degrees from north), the offsets of the place along X and Y (m);
    // type_calcul: quantity letter ('t' tilt); azimut: direction of the
    // quantity (degrees); nom_modele: the ocean model name, extension of the
    // model files and of the cache file.  The model files are taken from
    // repertoire_maree, or when it is null from the folder of nom_cache.
    // The place computed is kept beside the cache file ("<cache>.lieu"): a
    // cache of another place is computed again.  A place that cannot be
    // (reference or place beyond +-90 degrees of latitude or at a pole,
    // longitude beyond +-360, height outside -11000..9000 m, values that are
    // not numbers) is reported and gives 0 for both effects, and no file is
    // read or written for it.
    COMPOSANTE(const char* nom_cache, int annee, int jour, double latitude_ref,
               double longitude_ref, double altitude, double orientation, double x, double y,
               char type_calcul, double azimut, const char* nom_modele,
               const char* repertoire_maree = nullptr);

    void Initialise(const char* nom_cache, int annee, int jour, const char* nom_modele);

    // Values at an instant (UTC).  Any valid day may be asked, in any order:
    // the day table is computed for the day asked.  A date before 1900 or a
    // day outside its year gives 0.
    double calcule_effet_indirect(int annee, int jour, int heure, int minute, int seconde);
    double calcule_effet_direct(int annee, int jour, int heure, int minute, int seconde);

    static constexpr int NB_POINTS = 289;
    static constexpr int PAS = 300;

    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    char type_calcul = 't';
    double azimut = 0;
    int annee_direct = 0, jour_direct = 0;
    int annee_indirect = 0, jour_indirect = 0;
    double amplitude_harmonique[maree::NB_HARMONIQUES] = {0};
    double frequence_harmonique[maree::NB_HARMONIQUES] = {0};  // radians per step
    double phase_harmonique[maree::NB_HARMONIQUES] = {0};      // radians at 00:00 of the first day
    int nombre_harmoniques = maree::NB_HARMONIQUES;
    int nombre_points = NB_POINTS;
    int pas = PAS;
    double table_indirect[NB_POINTS] = {0};
    double table_direct[NB_POINTS] = {0};

    // Where the constituents came from at construction: the cache file, or
    // computed from the model files.
    bool cache_lu = false;
    int nombre_constituants = 0;

  private:
    void Remplit_Indirect(int annee, int jour);
    void Remplit_Direct(int annee, int jour);
    double Interpole(const double* table, int heure, int minute, int seconde) const;
    bool Date_Valide(int annee, int jour);

    std::string repertoire_maree_;
    // False for a place that cannot be (latitude beyond +-90 or at a pole,
    // values that are not numbers): both effects are then 0.
    bool lieu_possible_ = true;
    int annee_origine_ = 0, jour_origine_ = 0;  // day of phase_harmonique
    bool date_signalee_ = false;
};
