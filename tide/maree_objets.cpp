/*
 * Manages tide component objects for the site reference (sensor slot 0 of network 1) and for each
 * sensor whose type carries the tide flag. They are kept in the global Tab_Reseaux records as
 * handles from Reference_Enregistre. Construit_Objets_Maree frees and rebuilds every pair for a
 * day, Effet_Composante_Maree sums a component's direct and indirect effects at a time, and
 * Efface_Caches_Maree deletes their cache files. The text functions format the tide result file
 * from the sensors' values; networks run from 1 to a bounded count and sensors from slot 1.
 */
#include "tide/maree_objets.h"

#include <cmath>
#include <cstdio>

#include "sensors/types_capteurs.h"
#include "tide/composante.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_rapport.h"

namespace {

constexpr char TYPE_COMPOSANTE = 't';

// The tide columns: every levelling sensor; the tide components: only those
// whose level takes the tide term.
bool Capteur_Nivellement(int type) {
    return Famille_Du_Type(type) == Famille::HLS;
}
bool Avec_Composantes(int type) {
    const TypeCapteur* t = Type_Capteur(type);
    return t != nullptr && t->maree;
}

// Networks 1..n whose records exist.
int Borne(int nb_reseaux) {
    // Clamping to 0..MAX_RESEAUX_RECORDS keeps loops over Tab_Reseaux[1..n] inside the table.
    if (nb_reseaux < 0) return 0;
    return nb_reseaux > MAX_RESEAUX_RECORDS ? MAX_RESEAUX_RECORDS : nb_reseaux;
}

int Nb_Capteurs(const NetworkRecord* r) {
    // A missing network record counts as having no sensors.
    if (r == nullptr || r->nb_capteurs < 0) return 0;
    return r->nb_capteurs > MAX_CAPTEURS_RECORDS ? MAX_CAPTEURS_RECORDS : r->nb_capteurs;
}

uint32_t Construit(const std::string& repertoire, const std::string& modele, char axe,
                   const std::string& nom, const SiteMaree& site, double altitude, double x,
                   double y, int annee, int jour, BilanObjetsMaree& bilan) {
    // An empty path is refused: the fault names the axis and the sensor, and no object is built.
    const std::string cache = Chemin_Cache_Composante(repertoire, axe, nom);
    if (cache.empty()) {
        FauteLecture f = Faute(MSG_MAREE_COMPOSANTE_NOM);
        f.texte = std::string(1, axe);
        f.objet = nom;
        maree::Rapporte(MAREE_CHEMIN_CACHE, f);
        ++bilan.refuses;
        return 0;
    }
    // The X component takes the site orientation as azimuth, the Y component the orientation less
    // 90 degrees.
    const double azimut = axe == 'X' ? site.orientation : site.orientation - 90.0;
    COMPOSANTE* c = new COMPOSANTE(cache.c_str(), annee, jour, site.latitude, site.longitude,
                                   altitude, site.orientation, x, y, TYPE_COMPOSANTE, azimut,
                                   modele.c_str(), repertoire.c_str());
    ++bilan.construits;
    if (c->cache_lu) ++bilan.caches_lus;
    // A handle of 0 means the object was not registered; it is deleted here and the caller stores
    // 0.
    const uint32_t reference = Reference_Enregistre(c);
    if (reference == 0) delete c;
    return reference;
}

// A value that could not be computed is an empty cell.
std::string Texte(const char* format, double v) {
    if (!std::isfinite(v)) return std::string();
    char tampon[64];
    // Text beyond the 63 characters of the buffer is cut by snprintf.
    std::snprintf(tampon, sizeof tampon, format, v);
    return tampon;
}

}  // namespace

void Libere_Composante_Maree(uint32_t& reference) {
    // Handle 0 holds nothing; the object is fetched through the handle before the handle is
    // released.
    if (reference == 0) return;
    delete Reference_Vers<COMPOSANTE>(reference);
    Reference_Libere(reference);
    reference = 0;
}

std::string Nom_Capteur_Maree(const SensorRecord& capteur) {
    std::size_t n = 0;
    while (n < sizeof capteur.nom && capteur.nom[n] != '\0') ++n;
    return std::string(capteur.nom, n);
}

BilanObjetsMaree Construit_Objets_Maree(const std::string& repertoire_maree,
                                        const std::string& modele, const SiteMaree& site, int annee,
                                        int jour, int nb_reseaux) {
    BilanObjetsMaree bilan;
    nb_reseaux = Borne(nb_reseaux);
    // The reference pair is rebuilt only when network 1 exists, at site.altitude with local
    // position (0, 0).
    if (nb_reseaux >= 1 && Tab_Reseaux[1] != nullptr) {
        SensorRecord& ref = Tab_Reseaux[1]->capteur[0];
        // Old objects are deleted before the handles are overwritten, so a rebuild leaves no
        // previous pair behind.
        Libere_Composante_Maree(ref.composante_x);
        Libere_Composante_Maree(ref.composante_y);
        ref.composante_x = Construit(repertoire_maree, modele, 'X', "REF", site, site.altitude, 0.0,
                                     0.0, annee, jour, bilan);
        ref.composante_y = Construit(repertoire_maree, modele, 'Y', "REF", site, site.altitude, 0.0,
                                     0.0, annee, jour, bilan);
    }
    for (int n = 1; n <= nb_reseaux; ++n) {
        NetworkRecord* r = Tab_Reseaux[n];
        const int nb = Nb_Capteurs(r);
        for (int s = 1; s <= nb; ++s) {
            SensorRecord& c = r->capteur[s];
            if (Avec_Composantes(c.type)) {
                Libere_Composante_Maree(c.composante_x);
                Libere_Composante_Maree(c.composante_y);
                const std::string nom = Nom_Capteur_Maree(c);
                c.composante_x = Construit(repertoire_maree, modele, 'X', nom, site, c.altitude,
                                           c.position_x, c.position_y, annee, jour, bilan);
                c.composante_y = Construit(repertoire_maree, modele, 'Y', nom, site, c.altitude,
                                           c.position_x, c.position_y, annee, jour, bilan);
            } else {
                // The objects of a sensor that is no longer a levelling
                // sensor are left alone; only the record forgets them.
                c.composante_x = 0;
                c.composante_y = 0;
            }
        }
    }
    // Second pass, once every pair is built: each sensor component, not the reference pair, is
    // evaluated at 00:00:00 and the results are discarded.
    for (int n = 1; n <= nb_reseaux; ++n) {
        NetworkRecord* r = Tab_Reseaux[n];
        const int nb = Nb_Capteurs(r);
        for (int s = 1; s <= nb; ++s) {
            SensorRecord& c = r->capteur[s];
            if (!Avec_Composantes(c.type)) continue;
            // A handle of 0, or one that no longer maps to an object, gives null and is skipped.
            for (uint32_t reference : {c.composante_x, c.composante_y}) {
                COMPOSANTE* objet = Reference_Vers<COMPOSANTE>(reference);
                if (objet == nullptr) continue;
                objet->calcule_effet_direct(annee, jour, 0, 0, 0);
                objet->calcule_effet_indirect(annee, jour, 0, 0, 0);
            }
        }
    }
    return bilan;
}

int Efface_Caches_Maree(const std::string& repertoire_maree, const std::string& modele,
                        int nb_reseaux) {
    // The model name becomes part of each cache file name, so a name that fails Nom_Sur deletes
    // nothing.
    if (!maree::Nom_Sur(modele)) return 0;
    int effaces = 0;
    auto efface = [&](char axe, const std::string& nom) {
        const std::string cache = Chemin_Cache_Composante(repertoire_maree, axe, nom);
        if (cache.empty()) return;
        // Only deletions that succeed are counted.
        if (maree::Efface_Cache(cache + "." + modele)) ++effaces;
    };
    efface('X', "REF");
    efface('Y', "REF");
    nb_reseaux = Borne(nb_reseaux);
    for (int n = 1; n <= nb_reseaux; ++n) {
        NetworkRecord* r = Tab_Reseaux[n];
        const int nb = Nb_Capteurs(r);
        for (int s = 1; s <= nb; ++s) {
            const SensorRecord& c = r->capteur[s];
            if (!Avec_Composantes(c.type)) continue;
            const std::string nom = Nom_Capteur_Maree(c);
            efface('X', nom);
            efface('Y', nom);
        }
    }
    return effaces;
}

bool Effet_Composante_Maree(uint32_t composante, int annee, int jour_annee, int heure, int minute,
                            int seconde, double& effet) {
    // effet is zeroed first, so it is 0 on every false return.
    effet = 0.0;
    if (composante == 0) return false;
    COMPOSANTE* objet = Reference_Vers<COMPOSANTE>(composante);
    // A handle that no longer maps to an object also returns false.
    if (objet == nullptr) return false;
    const double direct = objet->calcule_effet_direct(annee, jour_annee, heure, minute, seconde);
    const double indirect =
        objet->calcule_effet_indirect(annee, jour_annee, heure, minute, seconde);
    effet = direct + indirect;
    return true;
}

std::string Entete_Maree_Elevation(const std::string& numero, const std::string& date,
                                   const std::string& heure, int nb_reseaux) {
    std::string ligne = numero + "\t" + date + "\t" + heure + "\t";
    nb_reseaux = Borne(nb_reseaux);
    for (int n = 1; n <= nb_reseaux; ++n) {
        const NetworkRecord* r = Tab_Reseaux[n];
        // Each network opens with its own RESEAUX column, even when its record is missing.
        ligne += "RESEAUX " + std::to_string(n) + "\t";
        const int nb = Nb_Capteurs(r);
        for (int s = 1; s <= nb; ++s) {
            const SensorRecord& c = r->capteur[s];
            if (Capteur_Nivellement(c.type)) ligne += "D_" + Nom_Capteur_Maree(c) + "\t";
        }
    }
    return ligne + "\n";
}

std::string Ligne_Maree_Elevation(int compteur, const std::string& date, const std::string& heure,
                                  int nb_reseaux) {
    std::string ligne = std::to_string(compteur) + "\t" + date + "\t" + heure + "\t";
    nb_reseaux = Borne(nb_reseaux);
    for (int n = 1; n <= nb_reseaux; ++n) {
        const NetworkRecord* r = Tab_Reseaux[n];
        // This empty cell sits under the RESEAUX column, and the same filter and sensor order keep
        // each value under its D_ title.
        ligne += "\t";
        const int nb = Nb_Capteurs(r);
        for (int s = 1; s <= nb; ++s) {
            const SensorRecord& c = r->capteur[s];
            // valeur[18] is written with six decimals; a non-finite value leaves the cell empty.
            if (Capteur_Nivellement(c.type)) ligne += Texte("%0.6lf", c.valeur[18]) + "\t";
        }
    }
    return ligne + "\n";
}

std::string Entete_Maree_Deviation(const std::string& numero, const std::string& date,
                                   const std::string& heure) {
    return numero + "\t" + date + "\t" + heure + "\tDev_NS_REF\tDev_EO_REF\t\n";
}

std::string Ligne_Maree_Deviation(int compteur, const std::string& date, const std::string& heure) {
    double x = 0.0, y = 0.0;
    if (Tab_Reseaux[1] != nullptr) {
        // Without network 1 both cells read 0.000000e+00.
        x = Tab_Reseaux[1]->capteur[0].valeur[19];
        y = Tab_Reseaux[1]->capteur[0].valeur[20];
    }
    return std::to_string(compteur) + "\t" + date + "\t" + heure + "\t" + Texte("%.6e", x) + "\t" +
           Texte("%.6e", y) + "\t\n";
}
