// Commands of the rack view and the valve-module view (WM_COMMAND ids) and
// the events they hear of.
#pragma once
#include "core/abonnements.h"

constexpr int RV_CYCLE_ACQUISITION = 280;
constexpr int RV_EDIT_RACK = 110;
constexpr int VMV_CYCLE_ACQUISITION = 4120;
constexpr int VMV_EDIT_RACK = 110;

inline constexpr Abonnement ABONNEMENTS_VUE_RACK[] = {
    {Annonce::Rack_Lu, RV_CYCLE_ACQUISITION},
};
inline constexpr Abonnement ABONNEMENTS_VUE_MODULES[] = {
    {Annonce::Rack_Lu, VMV_CYCLE_ACQUISITION},
};
