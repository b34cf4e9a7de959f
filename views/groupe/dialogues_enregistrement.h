// Modal dialogs of the recording: the save settings (editable, circulation
// variant, read-only), the curve assignment and the measurement point name.
#pragma once
#include <windows.h>

// Modele_Dialogue and Ouvre_Dialogue_Vue, which the view's dialogs open with.
#include "views/common/dialogue.h"

INT_PTR CALLBACK PARAM_SAUVEDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK PARAM_SAUVE_CIRCULANTDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK PARAM_SAUVE_STATICDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK PARAM_DESSIN_COURBEDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK NOM_DUPOINT_MESUREDlgProc(HWND, UINT, WPARAM, LPARAM);
