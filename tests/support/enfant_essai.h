// A test that needs a program killed (a stop in the middle of a write) starts
// this test program again on one of its tests, with a variable of the
// environment that tells that test to run; the test kills it when it has
// done what the test waits for.
#pragma once
#include <windows.h>

#include <string>

// Starts this program on the tests `filtre` (a --gtest_filter), with
// `variable`=`valeur` in its environment only.  False when it could not.
inline bool Lance_Enfant_Essai(const char* filtre, const char* variable, const std::string& valeur,
                               PROCESS_INFORMATION& pi) {
    char exe[MAX_PATH];
    if (GetModuleFileNameA(nullptr, exe, sizeof exe) == 0) return false;
    SetEnvironmentVariableA(variable, valeur.c_str());
    std::string ligne = std::string("\"") + exe + "\" --gtest_filter=" + filtre;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    pi = PROCESS_INFORMATION{};
    const BOOL lance = CreateProcessA(nullptr, &ligne[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(variable, nullptr);
    return lance != FALSE;
}

// The child killed, as a power cut or a killed process stops the program.
inline void Tue_Enfant_Essai(PROCESS_INFORMATION& pi) {
    TerminateProcess(pi.hProcess, 9);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}
