// The tide objects the controller owns: two tide components per levelling
// sensor of type 1 and the pair of the site reference (sensor slot 0 of
// network 1), held in the records under their reference handles; their cache
// files; and the texts of the tide result file.  Win32-free.
#pragma once
#include <cstdint>
#include <string>

#include "core/records.h"

// Where the site reference stands ("TRAITEMENT.INI", section POSITION).
struct SiteMaree {
    double latitude = 0.0;     // degrees
    double longitude = 0.0;    // degrees
    double altitude = 0.0;     // metres
    double orientation = 0.0;  // degrees from north of the site X axis
};

struct BilanObjetsMaree {
    int construits = 0;  // components built
    int refuses = 0;     // components that could not be built (name unfit for a file)
    int caches_lus = 0;  // components whose constituents came from their cache file
};

// Deletes the component held under a handle and empties the handle.
void Libere_Composante_Maree(uint32_t& reference);

// Builds the reference pair and the pair of every type-1 sensor of networks
// 1..nb_reseaux for (annee, jour) with the model `modele` of the tide folder;
// objects already held are deleted first; sensors of other types lose their
// handles (their objects are not deleted).  Then each type-1 sensor's
// components are asked once for 00:00:00 of that day.  A component whose
// cache name would leave the tide folder is not built: its handle stays 0.
BilanObjetsMaree Construit_Objets_Maree(const std::string& repertoire_maree,
                                        const std::string& modele, const SiteMaree& site, int annee,
                                        int jour, int nb_reseaux);

// Deletes the cache files (with the files of their places) of the reference
// pair and of every type-1 sensor for the model; the objects stay.  Returns
// the number of cache files deleted.
int Efface_Caches_Maree(const std::string& repertoire_maree, const std::string& modele,
                        int nb_reseaux);

// Tide effect (direct + indirect) at a UTC time of the component held under a
// handle; false, the effect being 0, when the handle holds no component.
bool Effet_Composante_Maree(uint32_t composante, int annee, int jour_annee, int heure, int minute,
                            int seconde, double& effet);

// Sensor name of a record as text (the field need not be terminated).
std::string Nom_Capteur_Maree(const SensorRecord& capteur);

// Texts of the tide result file.  Every cell is followed by TAB and a line
// ends with LF, as in the daily result file.  `numero`, `date` and `heure`
// are the titles of the first three columns.
// Elevation of the levelling sensors (types 1, 2 and 3), in mm.
std::string Entete_Maree_Elevation(const std::string& numero, const std::string& date,
                                   const std::string& heure, int nb_reseaux);
std::string Ligne_Maree_Elevation(int compteur, const std::string& date, const std::string& heure,
                                  int nb_reseaux);
// Deviation of the site reference along X and Y, in radians.
std::string Entete_Maree_Deviation(const std::string& numero, const std::string& date,
                                   const std::string& heure);
std::string Ligne_Maree_Deviation(int compteur, const std::string& date, const std::string& heure);
