// Inputs and helpers shared by the solver tests.
#pragma once

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fem/calcul3d.h"

namespace essais_fem {

// Lets the solver tests catch Calcul3D's error reports and trace, build its input, and measure its
// triangles. Capture swaps the global report function and trace stream when built and puts the old
// ones back when destroyed, so it must live for the whole test. Every report goes to one static
// list shared by all Capture objects, and each new Capture clears it. Entree zero-fills the input,
// copies at most 10 outline points and 50 measuring points, and still stores the full counts.
struct Rapport {
    std::string fichier;
    int ligne;
    std::string variable;
    int kind;
    float valeur;
};

// Collects the error reports and the trace for the duration of a test.
class Capture {
public:
    Capture()
    {
        // Clearing on construction means a test sees only reports made since its own Capture,
        // though a nested Capture would also clear the outer one's list.
        rapports().clear();
        ancien_rapport_ = Rapport_Erreur_Calcul3D;
        ancien_flux_ = Flux_Trace_Calcul3D;
        Rapport_Erreur_Calcul3D = &Capture::Enregistre;
        Flux_Trace_Calcul3D = &trace;
    }
    ~Capture()
    {
        Rapport_Erreur_Calcul3D = ancien_rapport_;
        Flux_Trace_Calcul3D = ancien_flux_;
    }
    static std::vector<Rapport> &rapports()
    {
        static std::vector<Rapport> liste;
        return liste;
    }
    std::ostringstream trace;

private:
    static void Enregistre(const char *fichier, int ligne, const char *variable,
                           int kind, float valeur)
    {
        rapports().push_back({fichier, ligne, variable, kind, valeur});
    }
    Fonction_Rapport_Calcul3D ancien_rapport_;
    std::ostream *ancien_flux_;
};

inline std::unique_ptr<Calcul3DInput> Entree(
    const std::vector<std::pair<double, double>> &contour,
    const std::vector<std::pair<double, double>> &points, double pas)
{
    auto e = std::make_unique<Calcul3DInput>();
    // Zeroes every field the caller does not set afterwards, such as nb_valeurs.
    std::memset(e.get(), 0, sizeof(Calcul3DInput));
    e->nb_contour = static_cast<int32_t>(contour.size());
    for (size_t i = 0; i < contour.size() && i < 10; ++i) {
        e->contour[i][0] = contour[i].first;
        e->contour[i][1] = contour[i].second;
    }
    e->nb_points = static_cast<int32_t>(points.size());
    for (size_t i = 0; i < points.size() && i < 50; ++i) {
        e->points[i][0] = points[i].first;
        e->points[i][1] = points[i].second;
    }
    e->pas = pas;
    return e;
}

inline std::vector<std::pair<double, double>> Rectangle(double lx, double ly)
{
    return {{0, 0}, {lx, 0}, {lx, ly}, {0, ly}};
}

// 39 points of a sheet on the 120 x 80 outline, at least 10 apart.
inline std::vector<std::pair<double, double>> Points_Feuille()
{
    std::vector<std::pair<double, double>> p;
    for (int r = 0; r < 6 && p.size() < 39; ++r) {
        for (int i = 0; i < 7 && p.size() < 39; ++i) {
            // Odd rows shift by half the 15 column step and rows lie 11.5 apart, so the loop stops
            // at 39 of the 42 slots and the last row holds 4 points.
            p.push_back({8.0 + 15.0 * i + (r % 2 ? 7.5 : 0.0), 12.0 + 11.5 * r});
        }
    }
    return p;
}

inline double Aire_Triangle(const Calcul3D &c, int t)
{
    const int a = c.Sommet_Triangle(t, 0), b = c.Sommet_Triangle(t, 1),
              d = c.Sommet_Triangle(t, 2);
    const double ux = c.X_Noeud(b) - c.X_Noeud(a), uy = c.Y_Noeud(b) - c.Y_Noeud(a);
    const double vx = c.X_Noeud(d) - c.X_Noeud(a), vy = c.Y_Noeud(d) - c.Y_Noeud(a);
    // Half the cross product of the sides from vertex a, positive for counterclockwise vertices,
    // e.g. (0, 0), (10, 0), (0, 10) gives 50.
    return 0.5 * (ux * vy - uy * vx);
}

}  // namespace essais_fem
