/*
 * Gives the program's own operator messages in the current language, read from the running
 * module's RCDATA resource "MessagesProgramme" and cut into fixed slots. Texte_Programme loads the
 * table on its first call and reloads it whenever Langue_Courante has changed. Texte_Faute fits a
 * fault's values into its message's text.
 */
#include "core/messages.h"

#include <windows.h>

#include "core/faute_lecture.h"
#include "core/langue.h"

namespace {

char Messages[NB_SLOTS_PROGRAMME][TAILLE_SLOT];
WORD Langue_Chargee = 0;
bool Charge = false;

// False when the module has no table in that language, or it cannot be loaded or is empty;
// Messages is then left as it was.
bool Charge_Langue(WORD langue) {
    HMODULE module = GetModuleHandleA(nullptr);
    if (!Existe_En_Langue(module, RT_RCDATA, "MessagesProgramme", langue)) return false;
    HRSRC info = FindResourceExA(module, RT_RCDATA, "MessagesProgramme", langue);
    if (info == nullptr) return false;
    HGLOBAL bloc = LoadResource(module, info);
    const char* donnees = bloc ? static_cast<const char*>(LockResource(bloc)) : nullptr;
    const DWORD taille = SizeofResource(module, info);
    if (donnees == nullptr || taille == 0) return false;
    Decoupe_Table_Textes(donnees, taille, Messages, NB_SLOTS_PROGRAMME);
    return true;
}

}  // namespace

const char* Texte_Programme(MessageProgramme id) {
    if (!Charge || Langue_Chargee != Langue_Courante) {
        // French first, so a slot another language lacks still says something.
        Charge_Langue(LANGUE_FRANCAIS);
        // Before any choice (language 0) the texts are French.
        if (Langue_Courante != 0 && Langue_Courante != LANGUE_FRANCAIS &&
            !Charge_Langue(Langue_Courante))
            Charge_Langue(LANGUE_ANGLAIS);
        // The current language is recorded even when the English table stood in for it, so the
        // next calls do not load again.
        Langue_Chargee = Langue_Courante;
        Charge = true;
    }
    const int n = static_cast<int>(id);
    // An id outside the table gives the empty text, never a null.
    if (n < 0 || n >= NB_SLOTS_PROGRAMME) return "";
    return Messages[n];
}

std::string Texte_Faute(const FauteLecture& f) {
    return Compose_Faute(Texte_Programme(f.message), f);
}
