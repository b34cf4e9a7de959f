// The drain/fill system dialog (VDG_RPL): which systems the fill and drain
// buttons act on.  The choice applies at once; there is no cancel.
#include <windows.h>

#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"

namespace {

constexpr int ID_VR1 = 1140;
constexpr int ID_VR2 = 1150;
constexpr int ID_VR1_VR2 = 1152;

INT_PTR CALLBACK Procedure_VR(HWND d, UINT m, WPARAM w, LPARAM) {
    switch (m) {
    case WM_INITDIALOG: {
        const int v = pParam->Systeme_VR;
        const int id = v == 0 ? ID_VR1_VR2 : v == 1 ? ID_VR1 : v == 2 ? ID_VR2 : 0;
        if (id) CheckRadioButton(d, ID_VR1, ID_VR1_VR2, id);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case ID_VR1:
            CheckRadioButton(d, ID_VR1, ID_VR1_VR2, ID_VR1);
            pParam->Systeme_VR = 1;
            return TRUE;
        case ID_VR2:
            CheckRadioButton(d, ID_VR1, ID_VR1_VR2, ID_VR2);
            pParam->Systeme_VR = 2;
            return TRUE;
        case ID_VR1_VR2:
            CheckRadioButton(d, ID_VR1, ID_VR1_VR2, ID_VR1_VR2);
            pParam->Systeme_VR = 0;
            return TRUE;
        case IDOK:
        case IDCANCEL:  // closing the dialog keeps the last choice
            EndDialog(d, 1);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR Ouvre_Dialogue_VR(HWND proprietaire) {
    HMODULE module = hInstAppli ? hInstAppli : GetModuleHandleA(nullptr);
    HRSRC info = FindResourceExA(module, RT_DIALOG, "VDG_RPL", Langue_Courante);
    if (!info) info = FindResourceExA(module, RT_DIALOG, "VDG_RPL", LANGUE_ANGLAIS);
    if (!info) info = FindResourceExA(module, RT_DIALOG, "VDG_RPL", LANGUE_FRANCAIS);
    HGLOBAL bloc = info ? LoadResource(module, info) : nullptr;
    auto modele = bloc ? static_cast<LPCDLGTEMPLATEA>(LockResource(bloc)) : nullptr;
    if (!modele) return -1;
    if (hWndAlarme) {
        DestroyWindow(hWndAlarme);
        hWndAlarme = nullptr;
    }
    pParam->Affichage_Alarme_Autorise = 0;
    const INT_PTR r = DialogBoxIndirectParamA(module, modele, proprietaire, Procedure_VR, 0);
    pParam->Affichage_Alarme_Autorise = 1;
    return r;
}
