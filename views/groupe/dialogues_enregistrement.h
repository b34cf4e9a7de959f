// Modal dialogs of the recording: the save settings (editable, circulation
// variant, read-only), the curve assignment and the measurement point name.
#pragma once
#include <windows.h>

INT_PTR CALLBACK PARAM_SAUVEDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK PARAM_SAUVE_CIRCULANTDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK PARAM_SAUVE_STATICDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK PARAM_DESSIN_COURBEDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK NOM_DUPOINT_MESUREDlgProc(HWND, UINT, WPARAM, LPARAM);

// Template of a dialog in the current language (English for the languages
// that have none of their own); null when absent.
LPCDLGTEMPLATEA Modele_Dialogue(const char* nom);

// Runs a dialog modally as every dialog of the view does: the alarm window
// removed and its creation held back while the dialog is open.
INT_PTR Ouvre_Dialogue_Vue(HWND vue, const char* nom, DLGPROC procedure);
