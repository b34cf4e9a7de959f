// The gate every box, dialog, file chooser and pop-up menu of the program
// opens through.  On an unattended station nobody answers: what waits for an
// answer may open only while what runs answers an operator's action (a click,
// a key, a menu or control command being handled), however long the chain of
// sends, posts and notices that action started.  Anything else (the start-up,
// the restore, a timer, the acquisition cycle, a notice it publishes, a
// message the program posted for later) runs for nobody: a box becomes a
// warning that waits for nothing (core/avis.h) and gives its documented
// answer, and a dialog is not opened, its caller taking the path written
// beside the call.  A box or a dialog added later is therefore safe by
// construction: the default is "nobody there".
//
// How the origin is known.  Every window class of the table (core/fenetres.h)
// is registered with a trampoline that computes where the message it is
// given comes from, holds that origin on a per-thread stack while the
// window's procedure runs, and pops it; dialogs opened through the gate get
// the same around their procedure.  A message hook sees every message any
// loop takes off the queue (the program's own, a dialog's, a box's, a
// menu's) and notes its origin: real input (a key, a click, a character) and
// a menu or accelerator command are the operator's; a message the program
// posted through Poste_Message keeps the origin of the chain that posted it;
// anything else (a timer, a paint, a message from another thread) is
// nobody's.  A message that was not taken off the queue but sent inherits the
// origin of the chain that sent it, except that a control's notification
// (a button's click, an edit's Enter) answers the input that control has
// just received, and a timer never answers anyone, even when a dialog an
// operator opened runs it in its own loop.
#pragma once
#include <windows.h>
#include <commdlg.h>

// While one lives on the stack, what runs is an operator's action.  Tests
// play the operator with it:
//     { ActionOperateur operateur; SendMessageA(h, WM_COMMAND, ID, 0); }
class ActionOperateur {
  public:
    ActionOperateur();
    ~ActionOperateur();
    ActionOperateur(const ActionOperateur&) = delete;
    ActionOperateur& operator=(const ActionOperateur&) = delete;
};

// True while what runs answers an operator's action.
bool Action_Operateur();

// PostMessageA, the posted message keeping the origin of the chain that
// posts it: a quit the operator asked for stays his when it is run, a
// pseudo-click the circulation posts stays nobody's.  Every post of the
// program goes through it.
BOOL Poste_Message(HWND h, UINT message, WPARAM w, LPARAM l);

// Whether a dialog or a box may open without an operator.
enum class OuverturePorte {
    // Only within an operator's action (every one but the exceptions).
    Operateur,
    // A question kept by decision: it waits for an answer even with nobody
    // there.  Each use is marked and justified at its call.
    Maintenue,
};

// DialogBoxIndirectParamA through the gate.  Without an operator (and not
// kept) nothing opens and DIALOGUE_NON_OUVERT is returned.
constexpr INT_PTR DIALOGUE_NON_OUVERT = -2;
INT_PTR Porte_Dialogue(HINSTANCE module, LPCDLGTEMPLATEA modele, HWND proprietaire, DLGPROC procedure,
                       LPARAM parametre, OuverturePorte ouverture = OuverturePorte::Operateur);

// CreateDialogIndirectParamA through the gate: a dialog that stays open while
// the program goes on (its controls answer the operator through the thread's
// own message loop).  Without an operator (and not kept) nothing opens and
// nullptr is returned, as when the dialog cannot be made.
HWND Porte_Dialogue_Non_Modal(HINSTANCE module, LPCDLGTEMPLATEA modele, HWND proprietaire, DLGPROC procedure,
                              LPARAM parametre, OuverturePorte ouverture = OuverturePorte::Operateur);

// The thread's message loop hands each message to the dialogs the gate
// opened to stay open first: their keys (Tab, Enter) are theirs.  True when
// one of them took it.
bool Porte_Message_Dialogue(MSG* message);

// TrackPopupMenu through the gate: without an operator no menu is shown.  The
// item chosen is posted to the owner as WM_COMMAND, as the menu itself would.
void Porte_Menu(HMENU menu, UINT drapeaux, int x, int y, HWND proprietaire);

// GetOpenFileNameA / GetSaveFileNameA through the gate: without an operator
// nothing opens and FALSE is returned with no extended error, as when the
// operator cancels.
BOOL Porte_Choix_Fichier(OPENFILENAMEA* ofn, bool sauvegarde);

// MessageBoxA through the gate's modal loop.  For Boite_Message only, which
// decides first whether a box may open.
int Porte_Boite(HWND proprietaire, const char* texte, const char* titre, UINT type);

// Runs a window procedure of the window table with the origin of the message
// it is given (the table's trampolines call it).
LRESULT Procedure_Par_La_Porte(WNDPROC procedure, HWND h, UINT message, WPARAM w, LPARAM l);

// The message hook of this thread, installed once (the trampolines and the
// gate's openers install it too).
void Installe_Crochet_Porte();

// True on the thread the program's windows run on (the first to use the
// gate; any thread before that).  What another thread (a serial port's
// watcher) would tell is handed to that thread (Avis_Autre_Fil).
bool Fil_Des_Fenetres();
