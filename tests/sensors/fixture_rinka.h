// A calibration fixture with a linear map between the target position and
// the counts, so the local inversion of the tables is exact and the expected
// positions are known in closed form.
#pragma once
#include <cstdint>
#include <string>

namespace fixture_rinka {

constexpr int COLONNES = 73;
constexpr int LIGNES = 61;
// Node (row i, column j): X = 500 j um, Y = 100 i um.
inline uint32_t X(int j) { return 500u * j; }
inline uint32_t Y(int i) { return 100u * i; }
// Counts at a position (um): a = 1000 + 0.6 X + 0.2 Y, b = 2000 + 0.02 X + 3.5 Y.
inline double A(double x, double y) { return 1000 + 0.6 * x + 0.2 * y; }
inline double B(double x, double y) { return 2000 + 0.02 * x + 3.5 * y; }
// Layers: common count 5000, 6000, 7000 at Z = 0, 1000, 2000 um (so Z = c - 5000).
inline uint32_t C(int couche) { return 5000u + 1000u * couche; }
inline uint32_t Z(int couche) { return 1000u * couche; }

// Text of one table file with `couches` layers; records end with CR LF.
inline std::string Texte(int couches, int colonnes = COLONNES, int lignes = LIGNES) {
    std::string s;
    s.reserve(static_cast<std::size_t>(couches) * colonnes * lignes * 40);
    for (int k = 0; k < couches; ++k)
        for (int i = 0; i < lignes; ++i)
            for (int j = 0; j < colonnes; ++j) {
                const double x = X(j), y = Y(i);
                s += std::to_string(static_cast<uint32_t>(B(x, y))) + "\t" +
                     std::to_string(static_cast<uint32_t>(A(x, y))) + "\t" +
                     std::to_string(C(k % 3)) + "\t" + std::to_string(X(j)) + "\t" +
                     std::to_string(Y(i)) + "\t" + std::to_string(Z(k % 3)) + "\r\n";
            }
    return s;
}

// A voltage whose count is exactly n (n >= 0).
inline float Volts(int n) { return static_cast<float>((n + 0.5) / 3276.7); }

}  // namespace fixture_rinka
