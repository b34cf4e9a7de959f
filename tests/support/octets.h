// Bytes of every value, spread by a step, for the tests that feed a reader
// a damaged or binary file: the same input on every run.  Win32-free.
#pragma once
#include <string>

// n bytes, byte i being (i * pas + depart) mod 256.
inline std::string Octets_Binaires(int n, int pas, int depart) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) octets += static_cast<char>((i * pas + depart) % 256);
    return octets;
}
