// Window procedures of the windows that are built; each is named in its row
// of the window table (core/fenetres.cpp).
#pragma once
#include <windows.h>

LRESULT CALLBACK TTYWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK GroupeVisuWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK AvertissementWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TYPETRAITEMENTWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ARVELWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DEBUGARVELWndProc(HWND, UINT, WPARAM, LPARAM);
