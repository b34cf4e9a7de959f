// Registering the window classes a test creates, on the program's instance,
// as the program's own table does (arrow cursor, button-face background).
#pragma once
#include <windows.h>

#include <initializer_list>

#include "core/globals.h"

struct ClasseTest {
    const char* nom;
    WNDPROC proc;
};

inline void Enregistre_Classes(std::initializer_list<ClasseTest> classes) {
    for (const ClasseTest& c : classes) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = c.proc;
        wc.hInstance = hInstAppli;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = c.nom;
        RegisterClassA(&wc);
    }
}
