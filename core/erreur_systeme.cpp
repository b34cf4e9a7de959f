/*
 * Turns a system error code into one line: the system's own text, flattened and without its
 * closing full stop, then the code through the program's message slot.
 */
#include "core/erreur_systeme.h"

#include <windows.h>

#include <cstdio>

#include "core/messages.h"

std::string Texte_Erreur_Systeme(unsigned long code) {
    if (code == 0) return Texte_Programme(MSG_SANS_ERREUR_SYSTEME);
    char texte[512] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                   static_cast<DWORD>(code), 0, texte, sizeof texte, nullptr);
    // FormatMessageA returns 0 when it has no text; the empty string then leaves only the numbered
    // slot to be returned.
    std::string systeme(texte, n < sizeof texte ? n : 0);
    // One line, without the closing full stop: the code follows.
    for (char& c : systeme)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    while (!systeme.empty() && (systeme.back() == ' ' || systeme.back() == '.')) systeme.pop_back();
    char numero[128];
    std::snprintf(numero, sizeof numero, Texte_Programme(MSG_ERREUR_SYSTEME), std::to_string(code).c_str());
    return systeme.empty() ? std::string(numero) : systeme + " (" + numero + ")";
}
