/*
 * Builds, for one place and one quantity, a day table of the direct effect computed from
 * astronomical positions and a day table of the indirect effect synthesised from harmonics of
 * ocean-loading constituents. The constructor moves the reference point by the X/Y offsets and
 * checks the place. Initialise then takes constituents from a cache file of the same place, or
 * builds them from the model data through DepotMaree, checks them and may store them. It turns
 * them into harmonics at the first day and fills both tables. The calcule_effet_* methods refill a
 * table only when the asked day differs from the one held, then interpolate within it. A file-wide
 * hook is called around each slow build, and the report of an unknown letter is shared by every
 * object.
 */
#include "tide/composante.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "tide/maree_astro.h"
#include "tide/maree_charge.h"
#include "tide/maree_depot.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_outils.h"
#include "tide/maree_rapport.h"

namespace {

// Shared by every COMPOSANTE: called with true and then false around each build from the model
// files, and skipped when null.
Crochet_Bandeau_Maree crochet_bandeau = nullptr;
// Shared by all objects, so an unknown quantity letter is reported once per run rather than once
// per component.
bool lettre_signalee = false;

const double PI = 3.14159265358979323846;

// A cache path is used only when its file name is a plain name and no part
// of it climbs out of its folder.
bool Chemin_Cache_Sur(const std::string& chemin) {
    // Both slash kinds separate parts. Example: "a/b/../c" is refused at its ".." part, "dir/" is
    // refused because its last part is empty, and "a\\b.x" is accepted.
    if (chemin.empty()) return false;
    size_t debut = 0;
    for (;;) {
        const size_t fin = chemin.find_first_of("/\\", debut);
        const std::string partie =
            chemin.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (partie == "..") return false;
        if (fin == std::string::npos) return !partie.empty();
        debut = fin + 1;
    }
}

// A place the computations can work at: on the earth, not at a pole (the
// tilt divides by the sine of the colatitude there), between the deepest
// trench and the highest summit.
bool Position_Possible(double latitude, double longitude, double altitude) {
    return std::isfinite(latitude) && std::fabs(latitude) < 90.0 && std::isfinite(longitude) &&
           std::fabs(longitude) <= 360.0 && std::isfinite(altitude) && altitude >= -11000.0 &&
           altitude <= 9000.0;
}

// Whether the admittance gives numbers from these constituents.  It is
// tried at a fixed date: its arguments are finite at every date from 1900.
bool Harmoniques_Calculables(const std::vector<maree::Constituant>& constituants,
                             FauteLecture& faute, maree::OrigineConstituants origine) {
    double a[maree::NB_HARMONIQUES], f[maree::NB_HARMONIQUES], p[maree::NB_HARMONIQUES];
    maree::DateArguments date;
    date.annee = 2000;
    // Only the first n values Admittance returns are checked; the other DateArguments fields keep
    // their defaults.
    const int n = maree::Admittance(constituants, date, a, f, p, maree::NB_HARMONIQUES);
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(a[k]) || !std::isfinite(f[k]) || !std::isfinite(p[k])) {
            // The message follows the origin, so a report tells a bad cache file from a bad
            // computation.
            faute = Faute(origine == maree::CONSTITUANTS_DU_CACHE ? MSG_MAREE_CACHE_HARMONIQUES
                                                                  : MSG_MAREE_CHARGE_HARMONIQUES);
            return false;
        }
    return true;
}

// The file name of a cache path, for the reports.
std::string Nom_Court(const std::string& chemin) {
    // Example: "C:\\m\\TILT_X_REF" gives "TILT_X_REF"; a path with no separator is returned whole.
    const size_t p = chemin.find_last_of("/\\");
    return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

std::string Texte_Nombre(double v) {
    char t[64];
    // %.10g prints up to ten significant digits, so 45.123456789 is shown whole in the report.
    std::snprintf(t, sizeof t, "%.10g", v);
    return t;
}

}  // namespace

// Swaps the file-wide hook and returns the old one so a caller can put it back; it acts on every
// component built afterwards.
Crochet_Bandeau_Maree Definit_Crochet_Bandeau_Maree(Crochet_Bandeau_Maree crochet) {
    Crochet_Bandeau_Maree ancien = crochet_bandeau;
    crochet_bandeau = crochet;
    return ancien;
}

std::string Chemin_Cache_Composante(const std::string& repertoire_maree, char axe,
                                    const std::string& nom_capteur) {
    // An axis other than X or Y, or a refused sensor name, gives an empty path instead of one that
    // could leave the directory.
    if ((axe != 'X' && axe != 'Y') || !maree::Nom_Sur(nom_capteur)) return std::string();
    return maree::Joint_Chemin(repertoire_maree, std::string("TILT_") + axe + "_" + nom_capteur);
}

COMPOSANTE::COMPOSANTE(const char* nom_cache, int annee, int jour, double latitude_ref,
                       double longitude_ref, double altitude_, double orientation, double x,
                       double y, char type_calcul_, double azimut_, const char* nom_modele,
                       const char* repertoire_maree) {
    altitude = altitude_;
    type_calcul = type_calcul_;
    azimut = azimut_;
    annee_direct = annee_indirect = annee;
    nombre_harmoniques = maree::NB_HARMONIQUES;
    nombre_points = NB_POINTS;
    pas = PAS;

    // theta is the orientation in radians minus the angle of (x, y) from the X axis. r cos(theta)
    // then moves the latitude and r sin(theta) the longitude. Example: orientation 0, x = 111240,
    // y = 0 gives theta 0, latitude_ref + 1 degree and an unchanged longitude.
    const double r = std::sqrt(x * x + y * y);
    const double theta = orientation * 2 * PI / 360 - std::atan2(y, x);
    latitude = latitude_ref + r * std::cos(theta) / (1854.0 * 60.0);
    // The latitude is computed first because the longitude step divides by the cosine of the moved
    // latitude, not the reference one.
    longitude =
        longitude_ref + r * std::sin(theta) / (1854.0 * 60.0 * std::cos(latitude * 2 * PI / 360));

    const std::string cache = nom_cache ? nom_cache : "";
    // With no directory given, the model files are sought in the folder of the cache path.
    repertoire_maree_ = repertoire_maree ? repertoire_maree : maree::Dossier_De(cache);
    // Both the reference and the moved place must pass, so an offset that pushes a valid reference
    // past the limits is refused too.
    lieu_possible_ = Position_Possible(latitude_ref, longitude_ref, altitude) &&
                     Position_Possible(latitude, longitude, altitude);
    if (!lieu_possible_) {
        // The coordinates keep their names: the same words in every table.
        FauteLecture f = Faute(MSG_MAREE_POSITION_IMPOSSIBLE);
        f.fichier = Nom_Court(cache);
        f.cle =
            "latitude " + Texte_Nombre(latitude_ref) + ", longitude " + Texte_Nombre(longitude_ref);
        f.texte = "latitude " + Texte_Nombre(latitude) + ", longitude " + Texte_Nombre(longitude) +
                  ", altitude " + Texte_Nombre(altitude);
        maree::Rapporte(MAREE_POSITION, f);
    }
    // Initialise runs even for an impossible place, where it only zeroes the tables.
    Initialise(nom_cache, annee, jour, nom_modele);
}

void COMPOSANTE::Initialise(const char* nom_cache_, int annee, int jour, const char* nom_modele_) {
    const std::string nom_cache = nom_cache_ ? nom_cache_ : "";
    const std::string nom_modele = nom_modele_ ? nom_modele_ : "";
    // The counts are reset first, so an early return or any failure below leaves zero constituents
    // and zero harmonics.
    cache_lu = false;
    nombre_constituants = 0;
    nombre_harmoniques = 0;
    annee_origine_ = annee;
    jour_origine_ = jour;
    annee_indirect = annee_direct = annee;
    jour_indirect = jour_direct = jour;
    if (!lieu_possible_) {
        // Nothing is read or written for a place that cannot be.
        for (int i = 0; i < nombre_points; ++i) table_indirect[i] = table_direct[i] = 0.0;
        return;
    }

    const bool modele_sur = maree::Nom_Sur(nom_modele);
    // A cache is used only when both the model name and the cache path pass, because the model
    // name becomes the cache file's extension.
    const bool cache_sur = modele_sur && Chemin_Cache_Sur(nom_cache);
    if (!modele_sur) {
        FauteLecture f = Faute(MSG_MAREE_NOM_MODELE_COMPOSANTE);
        f.texte = nom_modele;
        f.fichier = Nom_Court(nom_cache);
        maree::Rapporte(MAREE_NOM_MODELE, f);
    } else if (!cache_sur) {
        FauteLecture f = Faute(MSG_MAREE_CHEMIN_CACHE_REFUSE);
        f.fichier = nom_cache;
        maree::Rapporte(MAREE_CHEMIN_CACHE, f);
    }
    // Example: nom_cache "dir\\TILT_X_REF" with model "M" gives "dir\\TILT_X_REF.M".
    const std::string chemin_cache = nom_cache + "." + nom_modele;
    maree::LieuCache lieu;
    lieu.latitude = latitude;
    lieu.longitude = longitude;
    lieu.altitude = altitude;
    lieu.type_calcul = type_calcul;
    lieu.azimut = azimut;

    std::vector<maree::Constituant> constituants;
    if (cache_sur && maree::Fichier_Existe(chemin_cache)) {
        // A cache of another place (a corrected position or orientation), or
        // one that does not say its place, is computed again like a missing one.
        maree::LieuCache lieu_cache;
        // The place file is read and compared before the constituents, so a cache written for
        // another position never reaches Lit_Cache.
        if (maree::Lit_Lieu_Cache(chemin_cache, lieu_cache) && maree::Meme_Lieu(lieu_cache, lieu)) {
            FauteLecture refus;
            if (maree::Lit_Cache(chemin_cache, constituants, &refus) &&
                Harmoniques_Calculables(constituants, refus, maree::CONSTITUANTS_DU_CACHE)) {
                // Setting cache_lu skips the model computation below.
                cache_lu = true;
            } else {
                constituants.clear();
                refus.fichier = Nom_Court(chemin_cache);
                maree::Rapporte(MAREE_CACHE_REFUSE, refus);
            }
        }
    }
    // A refused model name skips this block, leaving no constituents and so no harmonics.
    if (!cache_lu && modele_sur) {
        if (crochet_bandeau) crochet_bandeau(true);
        const maree::ResultatChargesLieu charges = maree::DepotMaree::Instance().Charges_Lieu(
            repertoire_maree_, nom_modele, latitude, longitude, altitude, type_calcul == 'o');
        if (charges.erreur) maree::Rapporte(MAREE_FICHIER_DONNEES, charges.erreur);
        bool lettre_ok = true;
        for (const maree::ChargeConstituantLieu& c : charges.constituants) {
            maree::Constituant k;
            // The first constituent Reduit refuses stops the loop, and the whole set is then
            // dropped below.
            if (!maree::Reduit(c.q, azimut, type_calcul, k.amplitude, k.phase)) {
                lettre_ok = false;
                break;
            }
            for (int j = 0; j < 6; ++j) k.doodson[j] = c.q.doodson[j];
            constituants.push_back(k);
        }
        if (!lettre_ok) {
            FauteLecture f = Faute(MSG_MAREE_TYPE_CALCUL);
            f.texte = std::string(1, type_calcul);
            maree::Rapporte(MAREE_TYPE_CALCUL, f);
            constituants.clear();
        }
        // A load that is no tide (numbers that are not numbers, amplitudes
        // beyond any tide) is neither used nor kept.
        FauteLecture refus;
        if (!constituants.empty() &&
            !(maree::Constituants_Plausibles(constituants, &refus, maree::CONSTITUANTS_CALCULES) &&
              Harmoniques_Calculables(constituants, refus, maree::CONSTITUANTS_CALCULES))) {
            refus.fichier = Nom_Court(chemin_cache);
            maree::Rapporte(MAREE_RESULTAT_HORS_LIMITES, refus);
            constituants.clear();
        }
        // An incomplete result is used for this run only, so that the next
        // construction tries again; an empty one is never stored.  The place
        // file goes first and comes back last: a stop in between leaves a
        // cache without its place, which is computed again.
        if (cache_sur && charges.complet && !constituants.empty()) {
            std::remove(maree::Chemin_Lieu_Cache(chemin_cache).c_str());
            if (!maree::Ecrit_Cache(chemin_cache, constituants) ||
                !maree::Ecrit_Lieu_Cache(chemin_cache, lieu)) {
                FauteLecture f = Faute(MSG_MAREE_ECRITURE_CACHE);
                f.fichier = chemin_cache;
                maree::Rapporte(MAREE_ECRITURE_CACHE, f);
            }
        }
        // Called with false even when the build failed, so the banner is always removed.
        if (crochet_bandeau) crochet_bandeau(false);
    }
    nombre_constituants = (int)constituants.size();

    // Harmonics at 00:00 of the first day.
    maree::DateArguments date;
    date.annee = annee;
    date.jour = jour;
    // Before 1900, or with no constituents, no harmonics are computed and the count stays 0.
    if (annee >= 1900 && !constituants.empty())
        nombre_harmoniques =
            maree::Admittance(constituants, date, amplitude_harmonique, frequence_harmonique,
                              phase_harmonique, maree::NB_HARMONIQUES);
    // One non-finite value in any harmonic drops all of them, not just the bad one.
    for (int k = 0; k < nombre_harmoniques; ++k) {
        if (!std::isfinite(amplitude_harmonique[k]) || !std::isfinite(frequence_harmonique[k]) ||
            !std::isfinite(phase_harmonique[k])) {
            FauteLecture f = Faute(MSG_MAREE_HARMONIQUES_INVALIDES);
            f.fichier = Nom_Court(chemin_cache);
            maree::Rapporte(MAREE_RESULTAT_HORS_LIMITES, f);
            nombre_harmoniques = 0;
            break;
        }
    }
    for (int k = 0; k < nombre_harmoniques; ++k) {
        // Phases go from degrees to radians, and frequencies are scaled to radians per table step
        // of pas seconds, the units the header gives.
        phase_harmonique[k] *= 0.01745329252;
        frequence_harmonique[k] *= pas * PI / 43200.0;
    }

    // An invalid first day leaves the tables unfilled. A query for that same day is itself
    // refused, so any later valid day differs from the stored one and triggers a fill.
    if (Date_Valide(annee, jour)) {
        Remplit_Indirect(annee, jour);
        Remplit_Direct(annee, jour);
    }
}

bool COMPOSANTE::Date_Valide(int annee, int jour) {
    const bool ok =
        annee >= 1900 && annee <= 9999 && jour >= 1 && jour <= maree::Jours_Dans_Annee(annee);
    // Reported once per object through date_signalee_; later invalid dates return false silently.
    if (!ok && !date_signalee_) {
        // {nombre} the year, {attendu} the day of the year.
        FauteLecture f = Faute(MSG_MAREE_DATE_HORS_LIMITES);
        f.nombre = annee;
        f.attendu = jour;
        maree::Rapporte(MAREE_DATE, f);
        date_signalee_ = true;
    }
    return ok;
}

void COMPOSANTE::Remplit_Indirect(int annee, int jour) {
    // Phases of the asked day from those of the first day: any day can be
    // tabulated, whatever was asked before.
    const double jours = (double)(maree::Jours_Depuis_1900(annee, jour) -
                                  maree::Jours_Depuis_1900(annee_origine_, jour_origine_));
    double phase[maree::NB_HARMONIQUES];
    for (int k = 0; k < nombre_harmoniques; ++k)
        phase[k] = maree::Reste_Arrondi(
            phase_harmonique[k] + jours * (nombre_points - 1) * frequence_harmonique[k], 2 * PI);
    maree::Synthese(amplitude_harmonique, phase, frequence_harmonique, nombre_harmoniques,
                    table_indirect, nombre_points);
}

void COMPOSANTE::Remplit_Direct(int annee, int jour) {
    maree::SelecteurMaree sel;
    bool calcule = true;
    // 'o', 'l' and 'v' give a zero table without a report. Any other unknown letter gives zeros
    // and one report shared by all objects.
    switch (type_calcul) {
    case 'z':
        sel.ng = -1;
        break;
    case 'g':
        sel.ng = 1;
        break;
    case 't':
        sel.nt = 1;
        sel.azimut_inclinaison = azimut;
        break;
    case 's':
        sel.ns = 1;
        sel.azimut_deformation = azimut;
        break;
    case 'o':
    case 'l':
    case 'v':
        calcule = false;
        break;
    default:
        calcule = false;
        if (!lettre_signalee) {
            maree::Rapporte(MAREE_TYPE_CALCUL,
                            "COMPOSANTE::calcule_effet_direct : type de calcul incorrect\n\n");
            lettre_signalee = true;
        }
        break;
    }
    // An impossible place also gets a zero table, so Facteurs_Lieu is never called with its
    // coordinates.
    if (!calcule || !lieu_possible_) {
        for (int i = 0; i < nombre_points; ++i) table_direct[i] = 0.0;
        return;
    }
    const maree::FacteursLieu lieu = maree::Facteurs_Lieu(latitude, longitude, altitude);
    // Delta_T depends only on the year, so it is computed once per table.
    const double dt = maree::Delta_T(annee);
    for (int i = 0; i < nombre_points; ++i) {
        const double tau = maree::Tau_Echantillon(annee, jour, i, pas);
        const maree::ResultatMaree r =
            maree::Maree_Terrestre(lieu, maree::Positions_Astres(tau, dt), sel);
        // 't' keeps the tilt, 's' the deformation, and 'z' and 'g' the gravity.
        table_direct[i] = type_calcul == 't'   ? r.inclinaison
                          : type_calcul == 's' ? r.deformation
                                               : r.gravite;
    }
}

double COMPOSANTE::Interpole(const double* table, int heure, int minute, int seconde) const {
    // Times outside the day are held to its two midnights.
    long long t = (long long)heure * 3600 + (long long)minute * 60 + seconde;
    const long long fin = (long long)(nombre_points - 1) * pas;
    if (t < 0) t = 0;
    if (t > fin) t = fin;
    long long i = t / pas;
    // i is capped at nombre_points - 2 so that table[i + 1] stays in bounds at 24:00. Example:
    // 12:07:30 gives t = 43650, i = 145 and the point halfway between table[145] and table[146].
    // 24:00:00 gives t = 86400, i capped to 287 and a fraction of 1, so table[288].
    if (i > nombre_points - 2) i = nombre_points - 2;
    return table[i] + (table[i + 1] - table[i]) * (double)(t - i * pas) / pas;
}

double COMPOSANTE::calcule_effet_indirect(int annee, int jour, int heure, int minute, int seconde) {
    // An invalid date returns 0 without changing the day held, so the table already computed is
    // kept.
    if (!Date_Valide(annee, jour)) return 0.0;
    // Only a change of day refills the table; calls within the same day only interpolate.
    if (annee != annee_indirect || jour != jour_indirect) {
        annee_indirect = annee;
        jour_indirect = jour;
        Remplit_Indirect(annee, jour);
    }
    return Interpole(table_indirect, heure, minute, seconde);
}

double COMPOSANTE::calcule_effet_direct(int annee, int jour, int heure, int minute, int seconde) {
    if (!Date_Valide(annee, jour)) return 0.0;
    // As for the indirect table: only a new day calls the slower Remplit_Direct.
    if (annee != annee_direct || jour != jour_direct) {
        annee_direct = annee;
        jour_direct = jour;
        Remplit_Direct(annee, jour);
    }
    return Interpole(table_direct, heure, minute, seconde);
}
