// What the two bridge-site window tests share: the drawing recorder's log,
// files read back whole, the test program's folder, the "operator" that plays
// a modal dialog from a thread timer, and the texts of a dialog and its
// controls.
#pragma once
#include <windows.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/instrio32.h"
#include "tests/support/dialogue_joue.h"

inline std::vector<InstrioTrace> Traces;
inline void __cdecl Enregistre(const InstrioTrace* t, void*) {
    Traces.push_back(*t);
}

inline std::string Lit_Fichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline std::string Repertoire_Programme() {
    char chemin[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    std::string texte(chemin, n);
    return texte.substr(0, texte.find_last_of('\\'));
}

inline int Lignes(const std::string& texte) {
    int n = 0;
    for (char c : texte) n += c == '\n';
    return n;
}

// What a thread timer does inside a modal loop: the test's "operator".
inline std::function<void()> Operateur;
inline HWND Dialogue_Ouvert();
inline void CALLBACK Tic_Operateur(HWND, UINT, UINT_PTR id, DWORD) {
    // The dialog may not exist yet when the modal loop first runs: wait.
    if (!Dialogue_Ouvert()) return;
    KillTimer(nullptr, id);
    if (Operateur) Operateur();
}

inline HWND Dialogue_Ouvert() { return Dialogue_Du_Fil(); }

inline std::string Titre_Fenetre(HWND h) {
    char t[128] = {};
    GetWindowTextA(h, t, sizeof t);
    return t;
}

inline std::string Texte_Controle(HWND d, int id) {
    char t[256] = {};
    GetDlgItemTextA(d, id, t, sizeof t);
    return t;
}
