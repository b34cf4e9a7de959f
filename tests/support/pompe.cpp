/*
 * Drains this thread's message queue, translating and dispatching each message and setting aside
 * any WM_QUIT; Pompe_Messages repeats the drain every 20 ms until the wait ends, remembering any
 * quit seen.
 */
#include "tests/support/pompe.h"

namespace {

bool Une_Passe() {
    bool quitter = false;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            quitter = true;
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return quitter;
}

}  // namespace

bool Pompe_Messages(DWORD ms) {
    const DWORD debut = GetTickCount();
    bool quitter = Une_Passe();
    while (GetTickCount() - debut < ms) {
        Sleep(20);
        quitter = Une_Passe() || quitter;
    }
    return quitter;
}
