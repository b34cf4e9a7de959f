// The MORTAN site window: the shared site window with the MORTAN profile
// (crack meters and the on-off inputs TR1..TR3 on rack 3, relay on channel 0),
// its alarms in the alarm list, its dialog templates and its look.
#include <windows.h>

#include "alarms/alarmes_appli.h"
#include "core/globals.h"
#include "core/param.h"
#include "core/procedures.h"
#include "sites/bridges/site_visu.h"

namespace {

const ConfigFenetreSite Config_Mortan = {
    Profil_Mortan,
    &hWndMORTANVisu,
    "OFFSET_CAPTEUR_MORTAN",
    "SEUIL_CAPTEUR_QUELM_MORTAN",
    "IDD_ABOUTBOX",
    388,
    320,
    true,
    true,
    89,
};

// The site's alarms stand in the alarm list whether or not its window is open.
const InscriptionAlarmes Alarmes_Mortan{{Profil_Mortan().alarmes}};

}  // namespace

LRESULT CALLBACK MORTANVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return Procedure_Fenetre_Site(Config_Mortan, h, m, w, l);
}
