// The drain/fill systems' part of the alarm list: from the positions of the
// level selectors of systems VR1 (network 1) and VR2 (network 4), the level
// and selector alarms and the automatic switching of each system's pump valve
// group.  It runs only once the synoptic has asked for it; until then, or
// without a drain/fill network, its slots keep their values.
//
// Win32-free: the synoptic's side (alarmes_synoptique.*) reads the positions,
// registers the sources and sends the pump commands.
#pragma once
#include <cstdint>
#include <vector>

#include "alarms/alarmes.h"

constexpr int ERR_NIVEAUX_VR1 = 3001;
constexpr int ERR_NIVEAUX_VR2 = 3002;
constexpr int ERR_CAPTEURS_VR1 = 3003;
constexpr int ERR_CAPTEURS_VR2 = 3004;

// The drain/fill system of one network (network 1 for VR1, 4 for VR2).
struct SystemeVR {
    bool existe = false;  // the network is within the installation
    int vidange_remplissage = 0;
    int selection_vidange = 0;
    int position[2] = {0, 0};  // positions 1..16 of its two level selectors
};

struct InstantaneVidange {
    bool partie_vr = false;          // the synoptic asked for the drain/fill part
    bool reseau_vr_present = false;  // some network has vidange_remplissage 1
    SystemeVR vr1, vr2;              // selector positions filled by the synoptic
};

// What lives as long as the synoptic: the pump groups held open.
struct PompesAuto {
    int pompe_vr1_auto = 0;
    int pompe_vr2_auto = 0;
};

struct CommandePompe {
    int reseau;  // 1 or 4
    int groupe;  // always 5
    int action;  // 1 open, 0 close
};

// What one evaluation finds: the flags of the four sources (DRAPEAU_NON_LU
// when the part does not judge the levels) and the pump commands, in the
// order they are to be sent.
struct ConstatVidange {
    int32_t niveaux_vr1 = DRAPEAU_NON_LU;
    int32_t niveaux_vr2 = DRAPEAU_NON_LU;
    int32_t capteurs_vr1 = DRAPEAU_NON_LU;
    int32_t capteurs_vr2 = DRAPEAU_NON_LU;
    std::vector<CommandePompe> pompes;
};

// `pompes` is updated by the automatic switching.
ConstatVidange Constate_Vidange(const InstantaneVidange& s, PompesAuto& pompes);

// The four sources, reading `*constat`, which outlives the table.
std::vector<SourceAlarme> Sources_Vidange(const ConstatVidange* constat);
