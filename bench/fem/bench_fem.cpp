// Cost of the surface solver at every acquisition tick: construction once,
// then one solve per tick with new values.  Compares the complete
// elimination of the penalised system with the solve on the factorisation
// kept from construction, on the sheet's typical outline and at the real
// capacity of the tables.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/commun/chrono.h"
#include "fem/calcul3d.h"

namespace {

std::unique_ptr<Calcul3DInput> Entree(double pas)
{
    auto e = std::make_unique<Calcul3DInput>();
    std::memset(e.get(), 0, sizeof(Calcul3DInput));
    const double coins[4][2] = {{0, 0}, {120, 0}, {120, 80}, {0, 80}};
    e->nb_contour = 4;
    std::memcpy(e->contour, coins, sizeof coins);
    int n = 0;
    for (int r = 0; r < 6 && n < 39; ++r) {
        for (int i = 0; i < 7 && n < 39; ++i, ++n) {
            e->points[n][0] = 8.0 + 15.0 * i + (r % 2 ? 7.5 : 0.0);
            e->points[n][1] = 12.0 + 11.5 * r;
        }
    }
    e->nb_points = n;
    e->pas = pas;
    return e;
}

void Valeurs(int tick, float v[50])
{
    for (int i = 0; i < 50; ++i) v[i] = 5.0f * std::sin(0.37f * i + 0.11f * tick);
}


void Mesure(const char *nom, double pas)
{
    auto entree = Entree(pas);

    auto c = std::make_unique<Calcul3D>(entree.get(), 0);  // warms the heap
    const banc::Duree construction = banc::Repete(1, 0.5, [&](long) {
        c.reset();
        c = std::make_unique<Calcul3D>(entree.get(), 0);
    });
    if (c->Etat() != 0) {
        std::printf("%s_etat: %d\n", nom, c->Etat());
        return;
    }

    float v[50];
    Facet *f = nullptr;
    int32_t nb = 0;
    Valeurs(0, v);
    c->Resolution_Elimination_Complete(v, &f, &nb);  // scratch matrix allocated once

    const banc::Duree complete = banc::Repete(10, 0.5, [&](long i) {
        Valeurs(static_cast<int>(i), v);
        c->Resolution_Elimination_Complete(v, &f, &nb);
    });
    const banc::Duree rapide = banc::Repete(2000, 0.5, [&](long i) {
        Valeurs(static_cast<int>(i), v);
        c->Resolution(v, &f, &nb);
    });

    // Same values through both ways: the facets must agree.  The values are
    // imposed about their mean, so a result near zero comes from a
    // cancellation; the gap is measured against the range of the values.
    double ecart = 0.0, etendue = 0.0;
    for (int tick = 0; tick < 200; ++tick) {
        Valeurs(tick, v);
        for (int i = 0; i < c->Nb_Points_Mesure(); ++i)
            etendue = std::fmax(etendue, std::fabs(v[i]));
        c->Resolution_Elimination_Complete(v, &f, &nb);
        std::vector<Facet> reference(f, f + nb);
        c->Resolution(v, &f, &nb);
        for (int t = 0; t < nb; ++t)
            for (int s = 0; s < 3; ++s)
                ecart = std::fmax(ecart, std::fabs(reference[t].sommet[s].valeur -
                                                   f[t].sommet[s].valeur));
    }

    const std::string n = nom;
    std::printf("%s_noeuds: %d nodes\n", nom, c->Nb_Noeuds());
    std::printf("%s_equations: %d equations\n", nom, c->Nb_Equations());
    banc::Affiche((n + "_construction").c_str(), construction.Mur_ms_par_operation(),
                  construction.Cpu_ms_par_operation(), 3, "ms");
    banc::Affiche((n + "_resolution_elimination_complete").c_str(), complete.Mur_ms_par_operation(),
                  complete.Cpu_ms_par_operation(), 3, "ms");
    banc::Affiche((n + "_resolution").c_str(), rapide.Mur_ms_par_operation(),
                  rapide.Cpu_ms_par_operation(), 4, "ms");
    // The goal is a ratio within one run; the CPU ratio is the one a busy
    // machine leaves alone.
    banc::Affiche((n + "_resolution_ratio").c_str(),
                  complete.Mur_ms_par_operation() / rapide.Mur_ms_par_operation(),
                  complete.Cpu_ms_par_operation() / rapide.Cpu_ms_par_operation(), 1, "");
    std::printf("%s_ecart_max_relatif: %.2e of the value range\n", nom, ecart / etendue);
}

}  // namespace

int main()
{
    Flux_Trace_Calcul3D = nullptr;
    Mesure("feuille_120x80", 10.0);
    Mesure("capacite_200_noeuds", 7.5);
    return 0;
}
