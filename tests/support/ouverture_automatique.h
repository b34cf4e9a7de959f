// The system's automatic logon flag (the value "AutoAdminLogon" of the
// logon key), which the program sets from RedemarrageAuto: read and set by
// the tests that check when it is written.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

inline const char* const CLE_OUVERTURE_AUTOMATIQUE = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

// The flag, "" when it is absent.
inline std::string Ouverture_Automatique() {
    HKEY cle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CLE_OUVERTURE_AUTOMATIQUE, 0, KEY_READ, &cle) != ERROR_SUCCESS) return "";
    char valeur[16] = {};
    DWORD taille = sizeof valeur - 1, type = 0;
    const LONG r = RegQueryValueExA(cle, "AutoAdminLogon", nullptr, &type, reinterpret_cast<BYTE*>(valeur), &taille);
    RegCloseKey(cle);
    return r == ERROR_SUCCESS ? std::string(valeur, strnlen(valeur, taille)) : "";
}

// Sets the flag; "" removes it.
inline void Regle_Ouverture_Automatique(const std::string& valeur) {
    HKEY cle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, CLE_OUVERTURE_AUTOMATIQUE, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &cle, nullptr),
              ERROR_SUCCESS);
    if (valeur.empty())
        RegDeleteValueA(cle, "AutoAdminLogon");
    else
        RegSetValueExA(cle, "AutoAdminLogon", 0, REG_SZ, reinterpret_cast<const BYTE*>(valeur.c_str()),
                       static_cast<DWORD>(valeur.size()));
    RegCloseKey(cle);
}
