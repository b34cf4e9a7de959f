// The drain/fill system dialog (VDG_RPL): which systems the fill and drain
// buttons act on.  The choice applies at once; there is no cancel.
#include <windows.h>

#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "views/common/dialogue.h"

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
    return Ouvre_Dialogue_Vue(proprietaire, "VDG_RPL", Procedure_VR);
}
