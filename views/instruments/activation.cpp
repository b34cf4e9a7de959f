/*
 * Switches racks and channels of the acquisition installation off by zeroing their type after
 * saving it, and on by restoring it. The same is done to every network sensor whose rack_valeurs
 * and channel match. The grid's check arrays follow each switch, and the callbacks that are handed
 * in write the rack and notify the synoptic. Rafraichit_Coches rebuilds the check arrays from the
 * records.
 */
#include "views/instruments/activation.h"

#include <algorithm>

namespace {

constexpr int MAX_RACKS_GRILLE = 63;

RackRecord* Rack(const InstallationActivation& inst, int r) {
    // A rack outside 1..nb_racks or above 63 gives null, which stops every operation on it.
    if (r < 1 || r > inst.nb_racks || r > MAX_RACKS_GRILLE) return nullptr;
    return inst.racks[r];
}

template <class F>
void Pour_Capteurs(const InstallationActivation& inst, int r, int c, F f) {
    for (int n = 1; n <= inst.nb_reseaux; ++n) {
        NetworkRecord* res = inst.reseaux[n];
        if (!res) continue;
        const int N = std::clamp(res->nb_capteurs, 0, MAX_CAPTEURS_RECORDS);
        for (int s = 1; s <= N; ++s) {
            SensorRecord& cap = res->capteur[s];
            if (cap.rack_valeurs != r) continue;
            if (c > 0 && cap.voie != c) continue;
            f(cap);
        }
    }
}

void Eteint_Voie(ChannelRecord& v) {
    // The type is saved only when there is one, so switching off twice never loses it.
    if (v.Type != 0) v.Type_Sauve = v.Type;
    v.Type = 0;
}
void Allume_Voie(ChannelRecord& v) {
    // The type is restored only when it is 0, so a channel that is already on keeps its current
    // type.
    if (v.Type == 0) v.Type = v.Type_Sauve;
}
void Eteint_Capteur(SensorRecord& s) {
    if (s.type != 0) s.type_sauve = s.type;
    s.type = 0;
}
void Allume_Capteur(SensorRecord& s) {
    if (s.type == 0) s.type = s.type_sauve;
}

}  // namespace

int Voies_Grille(const RackRecord* r) {
    if (!r) return 0;
    return std::clamp(std::max(r->Nb_Voies_A, r->Nb_Voies_B), 0, MAX_VOIES);
}

void Bascule_Rack(const InstallationActivation& inst, int r, bool allume,
                  const ActionsActivation& actions) {
    RackRecord* rack = Rack(inst, r);
    if (!rack) return;
    inst.rack_coche[r] = allume ? 1 : 0;
    const int nch = Voies_Grille(rack);
    rack->Etat_Rack = allume ? ETAT_RACK_ACTIF : ETAT_RACK_DESACTIVE;
    for (int c = 1; c <= nch; ++c) {
        // The check array is indexed 10r + c, so rack 3, channel 4 is entry 34.
        inst.voie_cochee[10 * r + c] = allume ? 1 : 0;
        if (allume) {
            Allume_Voie(rack->Voie[c]);
        } else {
            Eteint_Voie(rack->Voie[c]);
        }
        // The rack is written after each channel so that each write carries that channel's new
        // type; when switching off, the synoptic is also told once per channel.
        if (actions.ecrire) actions.ecrire(r);
        if (!allume && actions.synoptique) actions.synoptique(r);
    }
    // A rack without channels still takes its new state, or it would be read
    // while shown off.
    if (nch == 0 && actions.ecrire) actions.ecrire(r);
    Pour_Capteurs(inst, r, 0, allume ? Allume_Capteur : Eteint_Capteur);
    if ((allume || nch == 0) && actions.synoptique) actions.synoptique(r);
}

bool Bascule_Voie(const InstallationActivation& inst, int r, int c, bool allume,
                  const ActionsActivation& actions) {
    RackRecord* rack = Rack(inst, r);
    if (!rack || c < 1 || c > MAX_VOIES) return false;
    ChannelRecord& v = rack->Voie[c];
    // A channel of an unchecked rack is forced off whatever was asked.
    if (inst.rack_coche[r] == 0) allume = false;
    inst.voie_cochee[10 * r + c] = allume ? 1 : 0;
    if (allume) {
        Allume_Voie(v);
    } else {
        Eteint_Voie(v);
    }
    if (actions.ecrire) actions.ecrire(r);
    Pour_Capteurs(inst, r, c, allume ? Allume_Capteur : Eteint_Capteur);
    return allume;
}

void Rafraichit_Coches(const InstallationActivation& inst) {
    for (int r = 1; r <= inst.nb_racks && r <= MAX_RACKS_GRILLE; ++r) {
        const RackRecord* rack = inst.racks[r];
        if (!rack) continue;
        if (rack->Etat_Rack == ETAT_RACK_ACTIF) inst.rack_coche[r] = 1;
        if (rack->Etat_Rack == ETAT_RACK_DESACTIVE) inst.rack_coche[r] = 0;
        const int nch = Voies_Grille(rack);
        // A channel is checked whenever its type is nonzero, whatever the state of its rack.
        for (int c = 1; c <= nch; ++c) inst.voie_cochee[10 * r + c] = rack->Voie[c].Type != 0;
    }
}
