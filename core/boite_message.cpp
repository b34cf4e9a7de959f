#include "core/boite_message.h"

namespace {
BoiteMessageHook& hook_courant() {
    static BoiteMessageHook hook;
    return hook;
}
}

int Boite_Message(HWND owner, const char* texte, const char* titre, UINT type) {
    if (hook_courant()) {
        return hook_courant()(BoiteMessageVue{texte ? texte : "", titre ? titre : "", type, true});
    }
    // A box comes in front of every window of the program, the notice window
    // (kept on top) included; one without an owner takes the foreground too.
    type |= MB_TOPMOST;
    if (owner == nullptr) type |= MB_SETFOREGROUND;
    return MessageBoxA(owner, texte, titre, type);
}

bool Boite_Message_Observee(const char* texte, const char* titre, UINT type, bool bloquante) {
    if (!hook_courant()) return false;
    hook_courant()(BoiteMessageVue{texte ? texte : "", titre ? titre : "", type, bloquante});
    return true;
}

void Installe_Hook_Boite_Message(BoiteMessageHook hook) { hook_courant() = std::move(hook); }
void Retire_Hook_Boite_Message() { hook_courant() = nullptr; }
