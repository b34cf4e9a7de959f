// The test's "operator" in a modal dialog: a hook on the test thread sees the
// dialog initialised and plays the given action in it, once.
#pragma once
#include <windows.h>

#include <functional>
#include <utility>

namespace dialogue_joue {

inline std::function<void(HWND)> action_dialogue;
inline HHOOK crochet_dialogue = nullptr;

inline LRESULT CALLBACK Crochet_Dialogue(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(l);
    if (code == HC_ACTION && m->message == WM_INITDIALOG && action_dialogue) {
        auto action = std::move(action_dialogue);
        action_dialogue = nullptr;
        action(m->hwnd);
    }
    return CallNextHookEx(crochet_dialogue, code, w, l);
}

}  // namespace dialogue_joue

// Plays the operator in the next dialog while it lives; the action must end
// the dialog.
struct DialogueJoue {
    explicit DialogueJoue(std::function<void(HWND)> action) {
        dialogue_joue::action_dialogue = std::move(action);
        dialogue_joue::crochet_dialogue = SetWindowsHookExA(
            WH_CALLWNDPROCRET, dialogue_joue::Crochet_Dialogue, nullptr, GetCurrentThreadId());
    }
    ~DialogueJoue() {
        UnhookWindowsHookEx(dialogue_joue::crochet_dialogue);
        dialogue_joue::action_dialogue = nullptr;
    }
    DialogueJoue(const DialogueJoue&) = delete;
    DialogueJoue& operator=(const DialogueJoue&) = delete;
};

// A button click as the dialog's own notification gives it.
inline void Clic_Dialogue(HWND d, int id) {
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
}

// The dialog the test thread has open on top (the last one shown), or null.
// Not the active window: several test programs share one display, and the
// focus the display gives another program's window leaves this thread
// without an active window while its dialog waits.
inline HWND Dialogue_Du_Fil() {
    HWND trouve = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            char classe[16] = {};
            GetClassNameA(h, classe, sizeof classe);
            if (lstrcmpA(classe, "#32770") != 0 || !IsWindowVisible(h)) return TRUE;
            *reinterpret_cast<HWND*>(l) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&trouve));
    return trouve;
}
