// The program as a window test needs it before anything is made: its
// instance, its parameter block, and the four language tables in French.
#pragma once
#include <windows.h>

#include <cstring>
#include <string>

#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"

inline void Prepare_Programme() {
    hInstAppli = GetModuleHandleA(nullptr);
    pParam = Cree_ParamBlock(hInstAppli);
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
}

// The parameter block back to its start values, as before each test.
inline void Param_Depart() {
    std::memset(static_cast<void*>(pParam), 0, sizeof *pParam);
    Valeurs_Depart_Param(pParam);
}

// A folder `nom` in the system's temporary folder, made when absent.
inline std::string Dossier_Temporaire(const std::string& nom) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string dossier = std::string(temp) + nom;
    CreateDirectoryA(dossier.c_str(), nullptr);
    return dossier;
}
