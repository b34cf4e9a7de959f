// Every message box of the program goes through Boite_Message, so that the
// gate (core/porte.h) decides whether it may wait for an answer, and a test
// can record the text and answer in place of an operator instead of hanging.
// A box opens only within an operator's action; raised without one it becomes
// a warning that waits for nothing (core/avis.h) and gives its answer for
// nobody.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// What Boite_Message answers when nobody is there: the box's own answer that
// does nothing (OK for an OK box; Cancel, else No, for a question).  A call
// whose question needs another answer for nobody gives it explicitly, and
// says why beside the call.
constexpr int REPONSE_SANS_OPERATEUR = 0;

int Boite_Message(HWND owner, const char* texte, const char* titre, UINT type,
                  int sans_operateur = REPONSE_SANS_OPERATEUR);

// A question kept by decision: it waits for an answer even when nobody asked
// for it.  Each call says why it is one of the kept exceptions.
int Question_Maintenue(HWND owner, const char* texte, const char* titre, UINT type);

// The answer Boite_Message gives for nobody to a box of `type`.
int Reponse_Sans_Operateur(UINT type, int sans_operateur = REPONSE_SANS_OPERATEUR);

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
