/*
 * Refreshes the shared network records from the rack records. Correction_Maree copies the names
 * and converted values of one rack's sensors and adds a tide term obtained through the effect
 * function it is given. Calcule_Statistiques copies the type, names and raw and converted values
 * of every sensor. It then sums them per network and per type, derives means, deviations from the
 * mean and from the zero-reference table, and the standard deviation of the second quantity. Slot
 * 0 of each network's sensor array receives the network-wide results. The helpers bound counts and
 * indices, so out-of-range racks, channels, rows and networks are skipped or read as 0.
 */
#include "views/groupe/statistiques.h"

#include <cmath>
#include <cstring>

#include "sensors/types_capteurs.h"

namespace {

// The function stored by Installe_Effet_Composante; it stays null until then and is returned as it
// stands by Effet_Composante_Installe.
Effet_Composante effet_installe = nullptr;

// Dimensions of the per-network, per-type work arrays of Calcule_Statistiques.
constexpr int NB_RESEAUX_STAT = TOPZERO_RESEAUX;  // networks 0..9
constexpr int NB_TYPES_STAT = 100;

// The sensor count of a network record, clamped to 0..MAX_CAPTEURS_RECORDS so a negative or
// oversized count cannot drive the loops past the capteur array; a null record counts as 0.
int Nb_Capteurs(const NetworkRecord* r) {
    if (r == nullptr) return 0;
    int n = r->nb_capteurs;
    if (n < 0) n = 0;
    if (n > MAX_CAPTEURS_RECORDS) n = MAX_CAPTEURS_RECORDS;
    return n;
}

// Caps the caller's network count at both MAX_RESEAUX and the last index of Tab_Reseaux; a count
// of 0 or less leaves the loops empty.
int Borne_Reseaux(int nb_reseaux) {
    if (nb_reseaux > MAX_RESEAUX) nb_reseaux = MAX_RESEAUX;
    if (nb_reseaux > TAILLE_TAB_RESEAUX - 1) nb_reseaux = TAILLE_TAB_RESEAUX - 1;
    return nb_reseaux;
}

// The rack record and channel a sensor reads, or null when its rack or
// channel does not exist.
RackRecord* Rack_Voie(int rack, int voie) {
    // Once the installation is configured, the rack may not exceed its rack count; before that,
    // only the table size bounds it. The record returned may still be null.
    if (rack < 1 || rack >= TAILLE_TAB_RACKS) return nullptr;
    if (Config_Inst != nullptr && rack > Config_Inst->Nb_Racks) return nullptr;
    if (voie < 1 || voie > MAX_VOIES) return nullptr;
    return Tab_Racks[rack];
}

void Copie_Texte(char* dest, const char* source, std::size_t taille) {
    // Names are fixed 15-character fields on both sides.
    std::memcpy(dest, source, taille);
}

// Zero reference of sensor s of network n at a row; 0 where the table has no
// room (networks above 9, sensors above 59) or does not exist.
double Reference(int n, int s, int ligne) {
    if (Table_TopZero == nullptr || ligne < 0 || ligne >= TOPZERO_LIGNES) return 0.0;
    if (n < 0 || n >= TOPZERO_RESEAUX || s < 0 || s >= TOPZERO_CAPTEURS) return 0.0;
    return Table_TopZero->actuel[n][s][ligne];
}

// True only for a known type whose view properties include the flag; an unknown type has none.
bool A_Propriete(int t, unsigned propriete) {
    const TypeCapteur* type = Type_Capteur(t);
    return type != nullptr && (type->vue.proprietes & propriete) != 0;
}

}  // namespace

void Installe_Effet_Composante(Effet_Composante effet) { effet_installe = effet; }
Effet_Composante Effet_Composante_Installe() { return effet_installe; }

void Lignes_Reference_Type(int type, int& ligne_1, int& ligne_2) {
    const TypeCapteur* t = Type_Capteur(type);
    // An unknown type gives -1 for both rows, the same as a type with no reference.
    ligne_1 = t ? t->zeros.ligne[0] : -1;
    ligne_2 = t ? t->zeros.ligne[1] : -1;
}

void Correction_Maree(int rack, int nb_reseaux, bool correction, const Date_Maree& date,
                      Effet_Composante effet) {
    nb_reseaux = Borne_Reseaux(nb_reseaux);
    for (int n = 1; n <= nb_reseaux; ++n) {
        NetworkRecord* r = Tab_Reseaux[n];
        const int nb = Nb_Capteurs(r);
        for (int s = 1; s <= nb; ++s) {
            // A null network record counts 0 sensors, so r is only dereferenced when it exists.
            SensorRecord& c = r->capteur[s];
            if (c.rack != rack) continue;
            // A negative channel becomes 0, which Rack_Voie rejects, so that sensor is skipped.
            const int v = c.voie < 0 ? 0 : c.voie;
            RackRecord* rk = Rack_Voie(rack, v);
            if (rk == nullptr) continue;
            Copie_Texte(c.nom, rk->Voie[v].Nom_Capteur, sizeof c.nom);
            // Each channel owns two consecutive entries of the rack's value arrays: channel 3, for
            // example, reads entries 4 and 5.
            const double a = rk->Valeur_Convertie[2 * (v - 1)];
            const double b = rk->Valeur_Convertie[2 * (v - 1) + 1];
            const TypeCapteur* type = Type_Capteur(c.type);
            if (type != nullptr && type->maree && correction) {
                // A component the controller could not build gives no term.
                double ex = 0.0, ey = 0.0;
                const bool x = effet != nullptr && effet(c.composante_x, date, ex);
                const bool y = effet != nullptr && effet(c.composante_y, date, ey);
                // Both axes must resolve; if either fails, both effects are dropped so that only a
                // full term is ever added.
                if (!x || !y) ex = ey = 0.0;
                // The effects are weighted by the sensor's positions and scaled by 1000: ex 2e-6,
                // position_x 5 and ey 0 give 0.01, which is also added to valeur[1].
                c.valeur[18] = ex * c.position_x * 1000.0 + ey * c.position_y * 1000.0;
                c.valeur[1] = a + c.valeur[18];
                c.valeur[2] = b;
            } else {
                // Without a tide type or without correction, the converted values are copied as
                // they are and valeur[18] keeps its previous value.
                c.valeur[1] = a;
                c.valeur[2] = b;
            }
        }
    }
}

void Calcule_Statistiques(int nb_reseaux, int type_affiche) {
    nb_reseaux = Borne_Reseaux(nb_reseaux);
    // The work arrays start at zero on each call, so no sums carry over from one tick to the next.
    double Nombre_Valeur[NB_RESEAUX_STAT][NB_TYPES_STAT] = {};
    double moyenne_HLS[NB_RESEAUX_STAT][NB_TYPES_STAT] = {};
    double moyenne_T_HLS[NB_RESEAUX_STAT][NB_TYPES_STAT] = {};
    double Variance_T[NB_RESEAUX_STAT][NB_TYPES_STAT] = {};

    for (int n = 1; n <= nb_reseaux; ++n) {
        NetworkRecord* r = Tab_Reseaux[n];
        if (r == nullptr) continue;
        const int nb = Nb_Capteurs(r);
        // Slot 0 receives the network results per type: the means and the spread.
        SensorRecord& stat = r->capteur[0];

        // Refresh from the rack channels.
        for (int s = 1; s <= nb; ++s) {
            SensorRecord& c = r->capteur[s];
            // A negative rack or channel becomes 0 and is rejected; such a sensor keeps its
            // previous type and values, yet still enters the sums below.
            const int rv = c.rack_valeurs < 0 ? 0 : c.rack_valeurs;
            const int v = c.voie < 0 ? 0 : c.voie;
            RackRecord* rk = Rack_Voie(rv, v);
            if (rk != nullptr) {
                const ChannelRecord& voie = rk->Voie[v];
                c.type = voie.Type;
                Copie_Texte(c.nom, voie.Nom_Capteur, sizeof c.nom);
                Copie_Texte(c.libelle, voie.Libelle, sizeof c.libelle);
                c.valeur[10] = rk->Valeur_Brute[2 * (v - 1)];
                c.valeur[11] = rk->Valeur_Brute[2 * (v - 1) + 1];
                if (c.type == TYPE_RINKA) {
                    // For a RINKA sensor, rack entries 0..8 fill valeur[9..17], overwriting the
                    // valeur[10] and valeur[11] just set.
                    for (int k = 0; k <= 8; ++k) c.valeur[9 + k] = rk->Valeur_Brute[k];
                }
                c.valeur[1] = rk->Valeur_Convertie[2 * (v - 1)];
                c.valeur[2] = rk->Valeur_Convertie[2 * (v - 1) + 1];
                // The first quantity of a RINKA sensor is taken from valeurs_type70[0] instead of
                // the channel's converted value.
                if (c.type == TYPE_RINKA) c.valeur[1] = c.valeurs_type70[0];
            }
            const int t = c.type;
            if (A_Propriete(t, VUE_MOYENNE)) {
                moyenne_HLS[n][t] += c.valeur[1];
                moyenne_T_HLS[n][t] += c.valeur[2];
                Nombre_Valeur[n][t] += 1.0;
            }
        }

        // Means, deviations from the mean and from the zero reference.
        for (int s = 1; s <= nb; ++s) {
            SensorRecord& c = r->capteur[s];
            const int t = c.type;
            const TypeCapteur* type = Type_Capteur(t);
            if (type == nullptr) continue;
            if (t == TYPE_RINKA) {
                for (int k = 0; k < 20; ++k) {
                    // For RINKA, both reference arrays get rows 0..19 of the zero table, and no
                    // mean or deviation is computed.
                    c.ref_topzero_1[k] = c.ref_topzero_2[k] = Reference(n, s, k);
                }
                continue;
            }
            if ((type->vue.proprietes & VUE_MOYENNE) != 0) {
                // This sensor was counted in the first pass under the same type, so the count is
                // at least 1: values 1, 2 and 3 give a mean of 2 and a deviation of -1 for the
                // first sensor.
                stat.moyenne_1[t] = moyenne_HLS[n][t] / Nombre_Valeur[n][t];
                c.ecart_moyenne_1[1] = c.valeur[1] - stat.moyenne_1[t];
                if ((type->grandeurs & GRANDEUR_2) != 0) {
                    stat.moyenne_2[t] = moyenne_T_HLS[n][t] / Nombre_Valeur[n][t];
                    c.ecart_moyenne_2[1] = c.valeur[2] - stat.moyenne_2[t];
                }
            }
            // A row of -1 means there is no reference for that quantity, and the deviation field
            // keeps its previous value.
            const int l1 = type->zeros.ligne[0], l2 = type->zeros.ligne[1];
            if (l1 >= 0) {
                c.ref_topzero_1[1] = Reference(n, s, l1);
                c.ecart_ref_1[1] = c.valeur[1] - c.ref_topzero_1[1];
            }
            if (l2 >= 0) {
                c.ref_topzero_2[1] = Reference(n, s, l2);
                c.ecart_ref_2[1] = c.valeur[2] - c.ref_topzero_2[1];
            }
        }

        // Spread of the second quantity: the standard deviation over the
        // network's sensors of the type.
        for (int s = 1; s <= nb; ++s) {
            const SensorRecord& c = r->capteur[s];
            const int t = c.type;
            if (!A_Propriete(t, VUE_DISPERSION)) continue;
            // Sums the squared deviations of valeur[2] from the network mean stored in slot 0.
            const double d = c.valeur[2] - stat.moyenne_2[t];
            Variance_T[n][t] += d * d;
        }
        const int F = type_affiche;
        // A network left without a sensor of the type has no spread: 0, not
        // the value of the sensors that went away.
        if (A_Propriete(F, VUE_DISPERSION)) {
            // Only the displayed family gets its spread written, dividing by the count: values 1
            // and 3 with a mean of 2 give a variance of 1 and a spread of 1.
            stat.ecart_type_2[F] = Nombre_Valeur[n][F] > 0.0
                                       ? std::sqrt(Variance_T[n][F] / Nombre_Valeur[n][F])
                                       : 0.0;
        }
    }
}
