// The dialogs of the two alignment-site windows: result-file name, laser zero
// point, the end-of-sequence questions, the catenary question, the target
// position.  Each writes its answer into the field the windows read
// afterwards; the windows ignore what the dialog returns.
#pragma once
#include <windows.h>

#include "core/porte.h"

// Runs template `nom` in the current language (English, then French, when it
// has none) modally over `proprietaire`, `parametre` handed to its
// WM_INITDIALOG; the alarm window is closed and kept away meanwhile.  -1 when
// the template is missing; DIALOGUE_NON_OUVERT when no operator asked for it
// (core/porte.h): the dialog's field keeps what it held.
INT_PTR Ouvre_Dialogue_Site(HWND proprietaire, const char* nom, DLGPROC procedure,
                            LPARAM parametre = 0, OuverturePorte ouverture = OuverturePorte::Operateur);

// The dialogs that edit a field of a window's record are opened with that
// field as their parameter; with none they edit nothing.
INT_PTR CALLBACK PARAM_REGLAGE_SAUVEDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK POINT_ZERODlgProc(HWND, UINT, WPARAM, LPARAM);  // double*: X0, metres
// int*: the step of the rail procedure (read only).
INT_PTR CALLBACK FIN_PHASE3_NORVADlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FIN_PHASE3DlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FIN_PHASE3_ERREURDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FIN_PHASE3_ERREUR_ARVELDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FIN_PHASE4DlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK ID_CHAINETTEDlgProc(HWND, UINT, WPARAM, LPARAM);  // int*: the answer
// ReglageBaseRecord*: the target record.
INT_PTR CALLBACK POSITION_CIBLEDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FIN_ARVELDlgProc(HWND, UINT, WPARAM, LPARAM);
// int*: the sections of the automatic check.
INT_PTR CALLBACK NB_POINTSDlgProc(HWND, UINT, WPARAM, LPARAM);
