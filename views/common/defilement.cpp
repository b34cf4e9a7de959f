/*
 * Turns a scroll bar notification into the position the bar asks for, counted from its current
 * position; callers bound it and set it themselves.
 */
#include "views/common/defilement.h"

int Position_Barre(HWND barre, int code, int pouce, int page) {
    const int p = GetScrollPos(barre, SB_CTL);
    switch (code) {
    case SB_LINEUP:
        return p - 1;
    case SB_LINEDOWN:
        return p + 1;
    case SB_PAGEUP:
        return p - page;
    case SB_PAGEDOWN:
        return p + page;
    case SB_THUMBPOSITION:
        return pouce;
    default:
        return p;
    }
}

int Position_Notifiee(HWND barre, WPARAM w, int page) {
    // The cast to short makes a thumb position of 32768 or more read as negative.
    return Position_Barre(barre, LOWORD(w), static_cast<short>(HIWORD(w)), page);
}
