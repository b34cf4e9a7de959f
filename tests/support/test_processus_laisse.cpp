// A test program that leaves a process running, one holding the output it was
// given, still ends with its own tests: the harness waits for the program, not
// for what the program left behind (Wine's own services, started by whichever
// test program came first, are such processes).  The process left here
// outlives this test's time limit, so a harness that waited for it would fail.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr char kVariable[] = "TV_PROCESSUS_LAISSE";

// The process left behind is this program started again: before any test
// runs, it holds the output it was given, writes nothing and outlives the
// limit.
const bool kLaisse = [] {
    char attente[16] = "";
    if (GetEnvironmentVariableA(kVariable, attente, sizeof attente) == 0) return false;
    Sleep(static_cast<DWORD>(std::stoul(attente)) * 1000);
    TerminateProcess(GetCurrentProcess(), 0);
    return true;
}();

TEST(Harnais, UnProcessusLaisseDerriereNeRetientPasLEssai) {
    char exe[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, exe, MAX_PATH), 0u);
    std::string ligne = std::string("\"") + exe + "\" --gtest_color=no";
    ASSERT_TRUE(SetEnvironmentVariableA(kVariable, "90"));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(nullptr, ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &si, &pi));
    SetEnvironmentVariableA(kVariable, nullptr);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
