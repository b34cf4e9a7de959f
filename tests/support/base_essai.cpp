/*
 * Runs Unix shell commands from the Wine test process. Each command is written as a script into a
 * per-process /tmp folder, /bin/sh is started on it, and the code polls for a mark file the script
 * leaves when done before reading back the captured output. Every file helper turns its Unix path
 * into a Windows one by prefixing drive Z: and flipping slashes. The folder name lives in one
 * function-local static: Dossier_Unix_Processus makes the folder on demand, and each command
 * removes it again once it is empty. Postgres_Pret and Psql are both built on Unix.
 */
#include "tests/support/base_essai.h"

#include <windows.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

std::string Env(const char* nom) {
    char valeur[1024];
    // GetEnvironmentVariableA gives 0 when the variable is unset and the size it needs when the
    // buffer is too small, so both cases give "".
    const DWORD n = GetEnvironmentVariableA(nom, valeur, sizeof valeur);
    return (n > 0 && n < sizeof valeur) ? std::string(valeur, n) : std::string();
}

std::string Vers_Windows(const std::string& unix) {
    // For example, "/tmp/a" becomes "Z:\tmp\a".
    std::string w = "Z:" + unix;
    for (char& c : w) {
        if (c == '/') c = '\\';
    }
    return w;
}

void Ecrit(const std::string& chemin_unix, const std::string& texte) {
    std::ofstream f(Vers_Windows(chemin_unix), std::ios::binary);
    f << texte;
}

std::string Lit(const std::string& chemin_unix) {
    std::ifstream f(Vers_Windows(chemin_unix), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

namespace {

// The folder in use, "" when there is none.
std::string& Dossier_En_Cours() {
    static std::string dossier;
    return dossier;
}

// The folder goes once nothing is left in it (a test's own folder keeps it).
void Lache_Dossier_Unix() {
    std::string& dossier = Dossier_En_Cours();
    // RemoveDirectoryA fails on a folder that still holds files, so the name is kept and reused
    // until the folder is empty.
    if (!dossier.empty() && RemoveDirectoryA(Vers_Windows(dossier).c_str())) dossier.clear();
}

}  // namespace

std::string Dossier_Unix_Processus() {
    std::string& dossier = Dossier_En_Cours();
    if (!dossier.empty()) return dossier;
    std::random_device alea;
    for (;;) {
        // The process id alone can repeat across runs, so a random number is added and the loop
        // tries again only while the name is taken.
        dossier = "/tmp/tv-base-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(alea());
        if (CreateDirectoryA(Vers_Windows(dossier).c_str(), nullptr)) return dossier;
        // Anything but a name taken is told by the first write into it.
        if (GetLastError() != ERROR_ALREADY_EXISTS) return dossier;
    }
}

// Wine starts a Unix program detached (its process handle tells nothing), so
// the script leaves a mark when it is done.
std::string Unix(const std::string& commande) {
    // Counts across the whole process, so file names stay distinct even after the folder is
    // removed and made again.
    static int numero = 0;
    const std::string base = Dossier_Unix_Processus() + "/commande-" + std::to_string(++numero);
    // The braces send both stdout and stderr of the whole command to .out, and .fin is written
    // only after the command ends.
    Ecrit(base + ".sh", "{ " + commande + " ; } > " + base + ".out 2>&1\necho > " + base + ".fin\n");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string ligne = "/bin/sh " + base + ".sh";
    std::vector<char> cmd(ligne.begin(), ligne.end());
    cmd.push_back('\0');
    if (!CreateProcessA("/bin/sh", cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        return "<no shell>";
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    const std::string fin = Vers_Windows(base + ".fin");
    // Polls up to 3000 times at 20 ms, about 60 s; if no mark appears, whatever .out holds by then
    // is returned.
    for (int i = 0; i < 3000 && GetFileAttributesA(fin.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(20);
    std::string sortie = Lit(base + ".out");
    for (const char* ext : {".sh", ".out", ".fin"}) DeleteFileA(Vers_Windows(base + ext).c_str());
    Lache_Dossier_Unix();
    return sortie;
}

bool Postgres_Pret() {
    // The lambda runs on the first call only, so the server is probed once per process.
    static const bool pret = [] {
        if (Env("TV_PG_PORT").empty()) return false;
        const std::string r = Unix("PATH=\"${TV_PG_BIN:-/usr/bin}:$PATH\" pg_isready -h 127.0.0.1 -p \"$TV_PG_PORT\"");
        return r.find("accepting connections") != std::string::npos;
    }();
    return pret;
}

std::string Psql(const std::string& sql) {
    // -A and -t drop alignment and headers, and -F sets the field separator.
    return Unix("PGPASSWORD= psql -h \"$TV_PG_SOCKET\" -p \"$TV_PG_PORT\" -U postgres -d \"$TV_PG_DATABASE\" -qAt -F '|' -c \"" +
                sql + "\"");
}
