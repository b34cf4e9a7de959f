#include "core/boite_message.h"

namespace {
BoiteMessageHook& hook_courant() {
    static BoiteMessageHook hook;
    return hook;
}
}

int Boite_Message(HWND owner, const char* texte, const char* titre, UINT type) {
    if (hook_courant()) {
        return hook_courant()(BoiteMessageVue{texte ? texte : "", titre ? titre : "", type});
    }
    return MessageBoxA(owner, texte, titre, type);
}

void Installe_Hook_Boite_Message(BoiteMessageHook hook) { hook_courant() = std::move(hook); }
void Retire_Hook_Boite_Message() { hook_courant() = nullptr; }
