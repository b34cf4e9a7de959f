#include "app/chiffres_cycle.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

enum class Etat { Inconnu, Absent, Actif };
Etat Etat_Chiffres = Etat::Inconnu;
std::string Chemin;

LARGE_INTEGER Frequence{}, Debut_Cycle{}, Debut_Periode{};
uint64_t Cpu_Debut_Cycle = 0;    // 100 ns
uint64_t Cpu_Debut_Periode = 0;  // 100 ns
uint64_t Cycles_Total = 0;
uint64_t Cycles = 0;
double Somme_Ms = 0, Max_Ms = 0;
uint64_t Cpu_Cycles = 0;  // 100 ns, inside the handler

uint64_t Vers_64(const FILETIME& f) {
    return (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

// Kernel plus user time of the calling thread.  Its resolution may be coarse
// (a clock tick under Wine): sums over many cycles average that out.
uint64_t Cpu_Fil() {
    FILETIME creation, fin, noyau, utilisateur;
    if (!GetThreadTimes(GetCurrentThread(), &creation, &fin, &noyau, &utilisateur)) return 0;
    return Vers_64(noyau) + Vers_64(utilisateur);
}

void Ecrit(const char* ligne) {
    FILE* f = std::fopen(Chemin.c_str(), "a");
    if (!f) return;
    std::fputs(ligne, f);
    std::fclose(f);
}

// GetGuiResources is not implemented everywhere (it answers 0 under Wine);
// GDI objects are then counted by asking the type of every handle index.
DWORD Objets_Gdi() {
    const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (n != 0) return n;
    DWORD compte = 0;
    for (uintptr_t i = 0x20; i <= 0xFFFF; ++i)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0) ++compte;
    return compte;
}

// GetProcessHandleCount is not implemented everywhere either (0 under Wine);
// handles are then counted by asking about each handle value in turn.  They
// are given out from the lowest free value, so the search stops after a long
// run of values that are none.
DWORD Handles() {
    DWORD n = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n != 0) return n;
    DWORD compte = 0, vides = 0;
    for (uintptr_t v = 4; vides < 4096; v += 4) {
        DWORD drapeaux;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(v), &drapeaux)) {
            ++compte;
            vides = 0;
        } else {
            ++vides;
        }
    }
    return compte;
}

BOOL CALLBACK Compte_Enfant(HWND, LPARAM l) {
    ++*reinterpret_cast<DWORD*>(l);
    return TRUE;
}

BOOL CALLBACK Compte_Fenetre(HWND h, LPARAM l) {
    DWORD processus = 0;
    GetWindowThreadProcessId(h, &processus);
    if (processus != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<DWORD*>(l);
    EnumChildWindows(h, Compte_Enfant, l);
    return TRUE;
}

// USER objects, or else the windows of this process (a partial count).
DWORD Objets_User(bool& fenetres_seules) {
    const DWORD n = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    fenetres_seules = n == 0;
    if (n != 0) return n;
    DWORD compte = 0;
    EnumWindows(Compte_Fenetre, reinterpret_cast<LPARAM>(&compte));
    return compte;
}

bool Actif() {
    if (Etat_Chiffres == Etat::Inconnu) {
        const char* v = std::getenv("TARVANE_CHIFFRES");
        Etat_Chiffres = v && *v ? Etat::Actif : Etat::Absent;
        if (Etat_Chiffres == Etat::Actif) {
            Chemin = v;
            QueryPerformanceFrequency(&Frequence);
        }
    }
    return Etat_Chiffres == Etat::Actif;
}

void Premieres_Valeurs() {
    FILETIME maintenant, creation, fin, noyau, utilisateur;
    GetSystemTimeAsFileTime(&maintenant);
    const uint64_t m = Vers_64(maintenant);
    double depuis_creation_ms = -1;
    if (GetProcessTimes(GetCurrentProcess(), &creation, &fin, &noyau, &utilisateur))
        depuis_creation_ms = static_cast<double>(m - Vers_64(creation)) / 1e4;
    char ligne[160];
    std::snprintf(ligne, sizeof ligne, "premieres_valeurs unix_ms=%llu depuis_creation_ms=%.0f\n",
                  static_cast<unsigned long long>((m - 116444736000000000ULL) / 10000ULL),
                  depuis_creation_ms);
    Ecrit(ligne);
}

uint64_t Unix_Ms() {
    FILETIME maintenant;
    GetSystemTimeAsFileTime(&maintenant);
    return (Vers_64(maintenant) - 116444736000000000ULL) / 10000ULL;
}

void Bilan_Periode(const LARGE_INTEGER& maintenant) {
    const uint64_t cpu = Cpu_Fil();
    const double secondes =
        static_cast<double>(maintenant.QuadPart - Debut_Periode.QuadPart) / Frequence.QuadPart;
    const double n = static_cast<double>(Cycles);
    bool fenetres_seules = false;
    const DWORD user = Objets_User(fenetres_seules);
    char ligne[400];
    std::snprintf(
        ligne, sizeof ligne,
        "minute unix_ms=%llu duree_s=%.1f cycles=%llu cycles_total=%llu cycle_ms_moyen=%.3f "
        "cycle_ms_max=%.3f cycle_cpu_ms=%.3f fil_cpu_ms_par_cycle=%.3f handles=%lu "
        "gdi=%lu %s=%lu\n",
        static_cast<unsigned long long>(Unix_Ms()), secondes,
        static_cast<unsigned long long>(Cycles), static_cast<unsigned long long>(Cycles_Total),
        Somme_Ms / n, Max_Ms, static_cast<double>(Cpu_Cycles) / 1e4 / n,
        static_cast<double>(cpu - Cpu_Debut_Periode) / 1e4 / n,
        static_cast<unsigned long>(Handles()), static_cast<unsigned long>(Objets_Gdi()),
        fenetres_seules ? "fenetres" : "user", static_cast<unsigned long>(user));
    Ecrit(ligne);
    Cycles = 0;
    Somme_Ms = Max_Ms = 0;
    Cpu_Cycles = 0;
    // The counting above is left out of the next period.
    QueryPerformanceCounter(&Debut_Periode);
    Cpu_Debut_Periode = Cpu_Fil();
}

}  // namespace

void Chiffres_Debut_Cycle() {
    if (!Actif()) return;
    QueryPerformanceCounter(&Debut_Cycle);
    Cpu_Debut_Cycle = Cpu_Fil();
    if (Cycles_Total == 0) {
        Debut_Periode = Debut_Cycle;
        Cpu_Debut_Periode = Cpu_Debut_Cycle;
    }
}

void Chiffres_Fin_Cycle() {
    if (!Actif()) return;
    LARGE_INTEGER fin;
    QueryPerformanceCounter(&fin);
    Cpu_Cycles += Cpu_Fil() - Cpu_Debut_Cycle;
    const double ms =
        static_cast<double>(fin.QuadPart - Debut_Cycle.QuadPart) * 1000.0 / Frequence.QuadPart;
    Somme_Ms += ms;
    if (ms > Max_Ms) Max_Ms = ms;
    ++Cycles;
    if (++Cycles_Total == 1) Premieres_Valeurs();
    if (fin.QuadPart - Debut_Periode.QuadPart >= 60 * Frequence.QuadPart) Bilan_Periode(fin);
}
