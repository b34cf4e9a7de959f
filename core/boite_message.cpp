/*
 * Routes every message box of the program. An installed hook answers in place of any box.
 * Otherwise a box is shown on top only within an operator's action. Without one, the box becomes a
 * notice-list warning that names the answer given for nobody, and that answer is returned.
 * Question_Maintenue shows its box whatever the operator state. Boite_Message_Observee hands a
 * warning to the hook.
 */
#include "core/boite_message.h"

#include "core/avis.h"
#include "core/faute_lecture.h"
#include "core/messages.h"
#include "core/porte.h"

namespace {
// The one hook every call shares, a function-local static created on first use.
BoiteMessageHook& hook_courant() {
    static BoiteMessageHook hook;
    return hook;
}

// Names the answer in the warning. IDOK and any code not listed, IDABORT included, are labelled
// OK.
MessageProgramme Libelle_Reponse(int reponse) {
    switch (reponse) {
    case IDCANCEL: return MSG_REPONSE_ANNULER;
    case IDYES: return MSG_REPONSE_OUI;
    case IDNO: return MSG_REPONSE_NON;
    default: return MSG_REPONSE_OK;
    }
}

int Montre_Boite(HWND owner, const char* texte, const char* titre, UINT type) {
    // With a hook, nothing is shown; the hook's return is the answer, and the box counts as one
    // that waits.
    if (hook_courant()) {
        return hook_courant()(BoiteMessageVue{texte ? texte : "", titre ? titre : "", type, true});
    }
    // A box comes in front of every window of the program, the notice window
    // (kept on top) included; one without an owner takes the foreground too.
    type |= MB_TOPMOST;
    if (owner == nullptr) type |= MB_SETFOREGROUND;
    return Porte_Boite(owner, texte, titre, type);
}
}  // namespace

// An explicit answer passes through. Otherwise MB_OKCANCEL gives IDCANCEL, MB_YESNO gives IDNO,
// and MB_OK or an unlisted type gives IDOK.
int Reponse_Sans_Operateur(UINT type, int sans_operateur) {
    if (sans_operateur != REPONSE_SANS_OPERATEUR) return sans_operateur;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

int Boite_Message(HWND owner, const char* texte, const char* titre, UINT type, int sans_operateur) {
    if (Action_Operateur()) return Montre_Boite(owner, texte, titre, type);
    // Nobody asked: told without waiting, and answered for nobody.
    const int reponse = Reponse_Sans_Operateur(type, sans_operateur);
    std::string t = texte ? texte : "";
    // A plain OK box only informs, so only a question gets the line naming the answer chosen.
    if ((type & MB_TYPEMASK) != MB_OK) {
        FauteLecture f = Faute(MSG_SANS_OPERATEUR_REPONSE);
        f.texte = Texte_Programme(Libelle_Reponse(reponse));
        t += "\n" + Texte_Faute(f);
    }
    // Without an icon in the type, the warning uses the warning icon.
    const UINT icone = type & MB_ICONMASK;
    // The notice list and its window belong to the windows' thread.
    if (Fil_Des_Fenetres())
        Avis(t, titre, icone ? icone : MB_ICONWARNING);
    else
        Avis_Autre_Fil(t, titre);
    return reponse;
}

// Skips the Action_Operateur test, so it can wait with nobody there.
int Question_Maintenue(HWND owner, const char* texte, const char* titre, UINT type) {
    return Montre_Boite(owner, texte, titre, type);
}

bool Boite_Message_Observee(const char* texte, const char* titre, UINT type, bool bloquante) {
    // False lets Avis take its own path when no test is listening.
    if (!hook_courant()) return false;
    hook_courant()(BoiteMessageVue{texte ? texte : "", titre ? titre : "", type, bloquante});
    return true;
}

void Installe_Hook_Boite_Message(BoiteMessageHook hook) { hook_courant() = std::move(hook); }
void Retire_Hook_Boite_Message() { hook_courant() = nullptr; }
