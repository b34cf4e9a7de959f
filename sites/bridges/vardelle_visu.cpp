// The VARDELLE site window: the shared site window with the VARDELLE profile,
// its flags in the parameter record and its dialog templates.
#include <windows.h>

#include "core/globals.h"
#include "core/param.h"
#include "core/procedures.h"
#include "sites/bridges/site_visu.h"

namespace {

const ConfigFenetreSite Config_Vardelle = {
    Profil_Vardelle,
    &hWndVARDELLEVisu,
    [](ParamBlock* p) { return &p->Hold_VARDELLE; },
    [](ParamBlock* p) { return &p->Alarme_VR_VARDELLE; },
    [](ParamBlock* p) { return &p->Alarme_VE_VARDELLE; },
    nullptr,
    "OFFSET_CAPTEUR_QUELM",
    "SEUIL_CAPTEUR_QUELM",
    "IDD_ABOUTBOX",
    418,
    330,
    false,
    false,
    88,
};

}  // namespace

LRESULT CALLBACK VARDELLEVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return Procedure_Fenetre_Site(Config_Vardelle, h, m, w, l);
}
