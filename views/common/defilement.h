// The position a scroll bar control asks for, shared by every view that moves
// its own bars (the controls do not move their thumb themselves).
#pragma once
#include <windows.h>

// Position the bar asks for by the code of its notification: one step a line,
// `page` steps a page, the thumb's own place when it is dropped; any other
// code leaves the bar's position as it is.  Nothing is bounded or set.
int Position_Barre(HWND barre, int code, int pouce, int page = 2);
// The same from the notification's WPARAM.
int Position_Notifiee(HWND barre, WPARAM w, int page = 2);
