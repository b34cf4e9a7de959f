// Switching acquisition racks and rack channels off and on, as the
// activation grid does it: states and channel types of the rack records, the
// types of the network sensors bound to them, the grid's check states, and
// each write of the rack.  The window tells the controller and the views.
//
// Win32-free: the rack write and the synoptic's notice are handed in.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/instrio32_records.h"

struct ActionsActivation {
    // Applies rack r's record to the rack (the library write).
    std::function<void(int r)> ecrire;
    // Tells the synoptic that rack r changed (its rack row and table).
    std::function<void(int r)> synoptique;
};

struct InstallationActivation {
    RackRecord* const* racks;  // index 1..nb_racks
    int nb_racks;
    NetworkRecord* const* reseaux;  // index 1..nb_reseaux
    int nb_reseaux;
    int32_t* rack_coche;   // [64]
    int32_t* voie_cochee;  // [640], 10 r + c
};

// Channels of rack r shown in the grid: the larger of its A and B counts.
int Voies_Grille(const RackRecord* r);

// Rack r switched on or off.  Every channel is switched with it and the rack
// is written once per channel, each time with that channel's type in place;
// a rack without channels is written once.  A type is kept only from a
// channel or sensor that has one, so switching off what is already off never
// loses a kept type; switching on gives back the kept type to what has none.
void Bascule_Rack(const InstallationActivation& inst, int r, bool allume,
                  const ActionsActivation& actions);

// Channel c of rack r switched on or off.  While the rack is off the channel
// stays off (the box is to be unchecked).  Returns the channel's check state.
bool Bascule_Voie(const InstallationActivation& inst, int r, int c, bool allume,
                  const ActionsActivation& actions);

// Check state of rack r taken from its record at a grid's creation: running
// 1, deactivated 0, any other state keeps the previous one.
void Rafraichit_Coches(const InstallationActivation& inst);
