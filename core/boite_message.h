// Every message box of the program goes through Boite_Message, so that a test
// can record the text and answer in place of an operator instead of hanging.
// A box waits for an answer: it is for what answers an operator's own action.
// A warning raised without one goes through Avis (core/avis.h), which never
// waits.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

int Boite_Message(HWND owner, const char* texte, const char* titre, UINT type);

// What a test sees of one box.
struct BoiteMessageVue {
    std::string texte;
    std::string titre;
    UINT type;
    // False for a warning told through Avis: nothing waits for its answer.
    bool bloquante = true;
};

// With a hook installed no box is shown: the hook records the box and returns
// the button the "operator" pressed (IDOK, IDYES, IDNO, ...).
using BoiteMessageHook = std::function<int(const BoiteMessageVue&)>;
void Installe_Hook_Boite_Message(BoiteMessageHook hook);
void Retire_Hook_Boite_Message();

// For Avis: hands a warning that waits for nothing (or, for the box of a
// fatal error, one that waits) to the installed hook.  False when no hook is
// installed.
bool Boite_Message_Observee(const char* texte, const char* titre, UINT type, bool bloquante = false);
