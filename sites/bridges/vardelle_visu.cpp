// The VARDELLE site window: the shared site window with the VARDELLE profile,
// its alarms in the alarm list and its dialog templates.
#include <windows.h>

#include "alarms/alarmes_appli.h"
#include "core/globals.h"
#include "core/param.h"
#include "core/procedures.h"
#include "sites/bridges/site_visu.h"

namespace {

const ConfigFenetreSite Config_Vardelle = {
    Profil_Vardelle,
    &hWndVARDELLEVisu,
    "OFFSET_CAPTEUR_QUELM",
    "SEUIL_CAPTEUR_QUELM",
    "IDD_ABOUTBOX",
    418,
    330,
    false,
    false,
    88,
};

// The site's alarms stand in the alarm list whether or not its window is open.
const InscriptionAlarmes Alarmes_Vardelle{{Profil_Vardelle().alarmes}};

}  // namespace

LRESULT CALLBACK VARDELLEVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return Procedure_Fenetre_Site(Config_Vardelle, h, m, w, l);
}
