// Wall clock and process CPU time side by side for the benchmarks.  On a
// shared machine the wall clock also counts the time the process waited for a
// core; the CPU time (every thread of the process, user and system) does not,
// so each timed figure is printed with both: "name: value unit" for the wall
// clock and "name_cpu: value unit" for the CPU time.
#pragma once

#include <chrono>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace banc {

// CPU time of the whole process so far, in seconds.  Under Wine it moves in
// the host's clock ticks (10 ms), hence the minimum length of Repete below.
inline double Cpu_Processus_s() {
#ifdef _WIN32
    FILETIME creation, fin, noyau, utilisateur;
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &fin, &noyau, &utilisateur)) return 0.0;
    auto s = [](FILETIME f) {
        return (static_cast<double>(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e7;
    };
    return s(noyau) + s(utilisateur);
#else
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
#endif
}

// Both clocks from the last Repart().
class Chrono {
public:
    Chrono() { Repart(); }
    void Repart() {
        mur_ = std::chrono::steady_clock::now();
        cpu_ = Cpu_Processus_s();
    }
    double Mur_s() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mur_).count();
    }
    double Cpu_s() const { return Cpu_Processus_s() - cpu_; }

private:
    std::chrono::steady_clock::time_point mur_;
    double cpu_ = 0.0;
};

// Seconds of both clocks over n operations.
struct Duree {
    long n = 0;
    double mur_s = 0.0;
    double cpu_s = 0.0;
    double Mur_ms_par_operation() const { return n ? mur_s * 1e3 / n : 0.0; }
    double Cpu_ms_par_operation() const { return n ? cpu_s * 1e3 / n : 0.0; }
};

// Calls op(i), i = 0, 1, 2, ..., by batches of `lot` until at least
// `minimum_s` seconds of wall time have passed: a fast operation is repeated
// long enough for the CPU time, read in coarse ticks, to mean something.
template <class Operation>
Duree Repete(long lot, double minimum_s, Operation op) {
    Duree d;
    const Chrono chrono;
    do {
        for (long k = 0; k < lot; ++k) op(d.n + k);
        d.n += lot;
    } while (chrono.Mur_s() < minimum_s);
    d.mur_s = chrono.Mur_s();
    d.cpu_s = chrono.Cpu_s();
    return d;
}

// The two lines of one figure, with `decimales` digits after the point (an
// empty unit for a ratio).
inline void Affiche(const char* nom, double mur, double cpu, int decimales, const char* unite) {
    const char* espace = unite[0] != '\0' ? " " : "";
    std::printf("%s: %.*f%s%s\n", nom, decimales, mur, espace, unite);
    std::printf("%s_cpu: %.*f%s%s\n", nom, decimales, cpu, espace, unite);
}

}  // namespace banc
