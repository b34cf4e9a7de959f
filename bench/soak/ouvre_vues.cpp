// Opens, in the running program, the views its controller opens on command
// (rack, zero references, VEK-MUZ), as an operator would from its menus: the
// commands are posted to the controller window.  Used by soak.sh so that
// every view the demo can show is open and fed by the acquisition cycle.
// Waits up to 120 s for the controller; exit status 1 when it never came.
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "core/commandes_tty.h"

int main() {
    HWND controleur = nullptr;
    for (int i = 0; i < 1200 && !controleur; ++i) {
        controleur = FindWindowA("TTYWndClass", nullptr);
        if (!controleur) Sleep(100);
    }
    if (!controleur) {
        std::printf("ouvre_vues: no controller window\n");
        return 1;
    }
    for (int id : {TTY_VISU_RACK, TTY_VISU_TOP, TTY_VISU_VEKMUZ}) {
        PostMessageA(controleur, WM_COMMAND, static_cast<WPARAM>(id), 0);
        Sleep(500);
    }
    std::printf("ouvre_vues: rack, zero-reference and VEK-MUZ views asked for\n");
    return 0;
}
