// The same file by another path, as Wine gives them: its drive Z: reaches the
// whole Unix file system, and so every folder of every other drive.
#pragma once
#include <windows.h>

#include <string>

// `chemin` (a full path) through Z:, or "" outside Wine.
inline std::string Chemin_Par_Z(const std::string& chemin) {
    using Vers_Unix = char*(CDECL*)(LPCWSTR);
    HMODULE k32 = GetModuleHandleA("kernel32.dll");
    const auto vers_unix = k32 ? reinterpret_cast<Vers_Unix>(reinterpret_cast<void*>(
                                     GetProcAddress(k32, "wine_get_unix_file_name")))
                               : nullptr;
    if (!vers_unix) return std::string();
    wchar_t large[MAX_PATH * 2] = {};
    MultiByteToWideChar(CP_ACP, 0, chemin.c_str(), -1, large, MAX_PATH * 2);
    char* unix = vers_unix(large);
    if (!unix) return std::string();
    std::string z = std::string("Z:") + unix;
    HeapFree(GetProcessHeap(), 0, unix);
    for (char& c : z)
        if (c == '/') c = '\\';
    return z;
}
