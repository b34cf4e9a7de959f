// The program runs as one instance: a second start brings the first forward
// and ends without a second controller.  Two real processes of tarvane.exe.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::string Dossier_Programmes() {
    char chemin[MAX_PATH];
    GetModuleFileNameA(nullptr, chemin, MAX_PATH);
    std::string s = chemin;
    return s.substr(0, s.find_last_of('\\'));
}

PROCESS_INFORMATION Lance(const std::string& exe, const std::string& arguments) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string ligne = "\"" + exe + "\" " + arguments;
    EXPECT_TRUE(CreateProcessA(exe.c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               Dossier_Programmes().c_str(), &si, &pi));
    return pi;
}

int Compte_Controleurs() {
    int n = 0;
    HWND h = nullptr;
    while ((h = FindWindowExA(nullptr, h, "TTYWndClass", nullptr)) != nullptr) ++n;
    return n;
}

TEST(InstanceUnique, SecondStartEndsAndLeavesOneController) {
    const std::string exe = Dossier_Programmes() + "\\tarvane.exe";
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << exe;
    ASSERT_EQ(Compte_Controleurs(), 0);

    PROCESS_INFORMATION premier = Lance(exe, "");
    // The controller exists once its creation has run, whatever it then asks
    // the operator (in this prefix there may be no PARAM.INI).
    for (int i = 0; i < 200 && Compte_Controleurs() == 0; ++i) Sleep(50);
    ASSERT_EQ(Compte_Controleurs(), 1);

    // Arguments change nothing.
    PROCESS_INFORMATION second = Lance(exe, "/autre argument");
    ASSERT_EQ(WaitForSingleObject(second.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 1234;
    GetExitCodeProcess(second.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Compte_Controleurs(), 1);
    EXPECT_EQ(WaitForSingleObject(premier.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the first instance must keep running";

    TerminateProcess(premier.hProcess, 0);
    WaitForSingleObject(premier.hProcess, 10000);
    for (HANDLE h : {premier.hProcess, premier.hThread, second.hProcess, second.hThread}) CloseHandle(h);
}

}  // namespace
