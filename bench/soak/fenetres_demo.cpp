// Drives the windows of the running program from outside, as an operator
// would, for the soak benchmark and the screenshot tour.  Run under Wine in
// the program's prefix and on its display.
//
//   fenetres_demo.exe                 opens the views the controller opens on
//                                     command (rack, zero references,
//                                     VEK-MUZ): the commands are posted to
//                                     the controller window
//   fenetres_demo.exe --devant CLASS...
//                                     brings the windows of these classes to
//                                     the front, in that order (the last on
//                                     top), without activating them
//   fenetres_demo.exe --clic CLASS X Y
//                                     presses and releases the left button
//                                     at X,Y of the client area of the
//                                     window of that class
//
// Waits up to 120 s for the controller; exit status 1 when it never came.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/commandes_tty.h"

int main(int argc, char** argv) {
    HWND controleur = nullptr;
    for (int i = 0; i < 1200 && !controleur; ++i) {
        controleur = FindWindowA("TTYWndClass", nullptr);
        if (!controleur) Sleep(100);
    }
    if (!controleur) {
        std::printf("fenetres_demo: no controller window\n");
        return 1;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--devant") == 0) {
        for (int i = 2; i < argc; ++i) {
            HWND h = FindWindowA(argv[i], nullptr);
            if (!h) {
                std::printf("fenetres_demo: no window of class %s\n", argv[i]);
                continue;
            }
            SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            std::printf("fenetres_demo: %s in front\n", argv[i]);
        }
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "--clic") == 0) {
        HWND h = FindWindowA(argv[2], nullptr);
        if (!h) {
            std::printf("fenetres_demo: no window of class %s\n", argv[2]);
            return 1;
        }
        const LPARAM point = MAKELPARAM(std::atoi(argv[3]), std::atoi(argv[4]));
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(h, WM_LBUTTONUP, 0, point);
        std::printf("fenetres_demo: click at %s,%s in %s\n", argv[3], argv[4], argv[2]);
        return 0;
    }
    for (int id : {TTY_VISU_RACK, TTY_VISU_TOP, TTY_VISU_VEKMUZ}) {
        PostMessageA(controleur, WM_COMMAND, static_cast<WPARAM>(id), 0);
        Sleep(500);
    }
    std::printf("fenetres_demo: rack, zero-reference and VEK-MUZ views asked for\n");
    return 0;
}
