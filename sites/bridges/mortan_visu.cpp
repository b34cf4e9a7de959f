// The MORTAN site window: the shared site window with the MORTAN profile
// (crack meters and the on-off inputs TR1..TR3 on rack 3, relay on channel 0),
// its flags in the parameter record, its dialog templates and its look.
#include <windows.h>

#include "core/globals.h"
#include "core/param.h"
#include "core/procedures.h"
#include "sites/bridges/site_visu.h"

namespace {

const ConfigFenetreSite Config_Mortan = {
    Profil_Mortan,
    &hWndMORTANVisu,
    [](ParamBlock* p) { return &p->Hold_MORTAN; },
    [](ParamBlock* p) { return &p->Alarme_VR_MORTAN; },
    [](ParamBlock* p) { return &p->Alarme_VE_MORTAN; },
    [](ParamBlock* p) { return p->Etat_TR_MORTAN; },
    "OFFSET_CAPTEUR_MORTAN",
    "SEUIL_CAPTEUR_QUELM_MORTAN",
    "IDD_ABOUTBOX",
    388,
    320,
    true,
    true,
    89,
};

}  // namespace

LRESULT CALLBACK MORTANVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return Procedure_Fenetre_Site(Config_Mortan, h, m, w, l);
}
