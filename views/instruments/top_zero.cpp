/*
 * Keeps, per network and sensor, a TopZeroTable of current and previous zero values by row,
 * together with the current and previous date and time of each network. Pose_Top_Zero takes the
 * sensors' present values and Raz_Top_Zero takes zeros; both shift the old values to previous
 * first. Annule_Top_Zero brings the previous values back, Valide_Top_Zero makes the current values
 * the previous ones, and Restaure_Top_Zero rebuilds both from the sensor records. Pose, Raz and
 * Annule write the result back into the sensors' ref_topzero fields through
 * Copie_References_Top_Zero.
 */
#include "views/instruments/top_zero.h"

#include <algorithm>
#include <cstring>

#include "views/groupe/statistiques.h"

namespace {

void Copie_Texte(char* dst, const char* src) {
    // At most 10 characters are copied and index 10 is always terminated, so each destination
    // needs 11 bytes; a shorter source is padded with nulls.
    std::strncpy(dst, src, 10);
    dst[10] = '\0';
}

// Sets the listed rows of every sensor: `valeur` gives the new zero of
// quantity q (1 or 2) of sensor s.
template <class F>
void Pose(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n, F valeur) {
    if (!Reseau_Top_Zero_Valide(n)) return;
    // The dates move before the null test, so they change even when there is no network record.
    Horodate_Top_Zero(t, p, n);
    if (!r) return;
    const int N = Nb_Capteurs_Top_Zero(r);
    for (int s = 1; s <= N; ++s) {
        int l1, l2;
        Lignes_Top_Zero(r->capteur[s].type, l1, l2);
        if (l1 < 0 && l2 < 0) continue;
        if (l1 >= 0) {
            // The old value is saved first, so that Annule_Top_Zero can bring it back.
            t.precedent[n][s][l1] = t.actuel[n][s][l1];
            t.actuel[n][s][l1] = valeur(s, 1);
        }
        if (l2 >= 0) {
            t.precedent[n][s][l2] = t.actuel[n][s][l2];
            t.actuel[n][s][l2] = valeur(s, 2);
        }
        Copie_References_Top_Zero(t, *r, n, s);
    }
}

}  // namespace

bool Reseau_Top_Zero_Valide(int n) {
    // Both network 0 and TOPZERO_RESEAUX are refused.
    return n >= 1 && n < TOPZERO_RESEAUX;
}

int Nb_Capteurs_Top_Zero(const NetworkRecord* r) {
    if (!r) return 0;
    // The count is clamped so that sensors 1..N index inside the table; a negative count gives 0.
    return std::clamp(r->nb_capteurs, 0, TOPZERO_CAPTEURS - 1);
}

void Lignes_Top_Zero(int type, int& ligne_1, int& ligne_2) {
    Lignes_Reference_Type(type, ligne_1, ligne_2);
}

void Horodate_Top_Zero(TopZeroTable& t, ParamBlock& p, int n) {
    if (!Reseau_Top_Zero_Valide(n)) return;
    // Each current text becomes the previous one before being replaced from the parameter block.
    // The block's TopZeroDate and TopZeroHeure then mirror the new current texts.
    Copie_Texte(t.date_zero_precedent[n], t.date_zero[n]);
    Copie_Texte(t.date_zero[n], p.Texte_Date);
    Copie_Texte(t.heure_zero_precedent[n], t.heure_zero[n]);
    Copie_Texte(t.heure_zero[n], p.Texte_Heure);
    Copie_Texte(p.TopZeroDate, t.date_zero[n]);
    Copie_Texte(p.TopZeroHeure, t.heure_zero[n]);
}

void Copie_References_Top_Zero(const TopZeroTable& t, NetworkRecord& r, int n, int s) {
    if (!Reseau_Top_Zero_Valide(n) || s < 1 || s >= TOPZERO_CAPTEURS) return;
    SensorRecord& c = r.capteur[s];
    int l1, l2;
    Lignes_Top_Zero(c.type, l1, l2);
    // Only element [1] of each reference array is written.
    if (l1 >= 0) c.ref_topzero_1[1] = t.actuel[n][s][l1];
    if (l2 >= 0) c.ref_topzero_2[1] = t.actuel[n][s][l2];
}

void Pose_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n) {
    Pose(t, p, r, n, [r](int s, int q) { return r->capteur[s].valeur[q]; });
}

void Raz_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n) {
    Pose(t, p, r, n, [](int, int) { return 0.0; });
}

void Annule_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n) {
    if (!Reseau_Top_Zero_Valide(n)) return;
    Copie_Texte(t.date_zero[n], t.date_zero_precedent[n]);
    Copie_Texte(t.heure_zero[n], t.heure_zero_precedent[n]);
    Copie_Texte(p.TopZeroDate, t.date_zero[n]);
    Copie_Texte(p.TopZeroHeure, t.heure_zero[n]);
    if (!r) return;
    const int N = Nb_Capteurs_Top_Zero(r);
    for (int s = 1; s <= N; ++s) {
        // All rows 1..9 are restored for each sensor, not just the rows of its type.
        for (int l = 1; l <= 9; ++l) t.actuel[n][s][l] = t.precedent[n][s][l];
        Copie_References_Top_Zero(t, *r, n, s);
    }
}

void Valide_Top_Zero(TopZeroTable& t, ParamBlock& p, NetworkRecord* r, int n) {
    if (!Reseau_Top_Zero_Valide(n)) return;
    Horodate_Top_Zero(t, p, n);
    if (!r) return;
    const int N = Nb_Capteurs_Top_Zero(r);
    for (int s = 1; s <= N; ++s) {
        int l1, l2;
        Lignes_Top_Zero(r->capteur[s].type, l1, l2);
        // Previous is made equal to current, so a later Annule_Top_Zero leaves these rows' values
        // unchanged.
        if (l1 >= 0) t.precedent[n][s][l1] = t.actuel[n][s][l1];
        if (l2 >= 0) t.precedent[n][s][l2] = t.actuel[n][s][l2];
    }
}

void Restaure_Top_Zero(TopZeroTable& t, const NetworkRecord& r, int n, const char* date,
                       const char* heure) {
    if (!Reseau_Top_Zero_Valide(n)) return;
    Copie_Texte(t.date_zero[n], date);
    Copie_Texte(t.date_zero_precedent[n], date);
    Copie_Texte(t.heure_zero[n], heure);
    Copie_Texte(t.heure_zero_precedent[n], heure);
    const int N = Nb_Capteurs_Top_Zero(&r);
    for (int s = 1; s <= N; ++s) {
        const SensorRecord& c = r.capteur[s];
        int l1, l2;
        Lignes_Top_Zero(c.type, l1, l2);
        // Current and previous both take the stored reference, so an Annule_Top_Zero straight
        // after restoring changes nothing.
        if (l1 >= 0) t.actuel[n][s][l1] = t.precedent[n][s][l1] = c.ref_topzero_1[1];
        if (l2 >= 0) t.actuel[n][s][l2] = t.precedent[n][s][l2] = c.ref_topzero_2[1];
    }
}
