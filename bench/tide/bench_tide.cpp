// Building the tide components of a site: 20 levelling sensors and the
// reference point, X and Y each (42 components), on a full-size synthetic
// global model (0.5 degree grids of the nine constituents, land/sea mask,
// Green functions in three blocks).
//
//   - each component on its own: every component reads the model files and
//     convolves each constituent by itself;
//   - shared: each grid read once per process, the loading of a place
//     convolved once for all constituents and for both axes;
//   - from the cache files written by the shared build.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/commun/chrono.h"
#include "tide/composante.h"
#include "tide/maree_depot.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_synthetique.h"

namespace {

const char* const MODELE = "synthetique";
const double LAT_REF = 43.30, LON_REF = 5.35, ALT_REF = 12.0, ORIENTATION = 25.0;
const int ANNEE = 2026, JOUR = 348;

// Builds the 42 components with their caches in dossier_cache.
std::vector<std::unique_ptr<COMPOSANTE>> Construit_Site(const std::string& dossier_modele,
                                                        const std::string& dossier_cache)
{
    std::vector<std::unique_ptr<COMPOSANTE>> c;
    for (int s = 0; s <= 20; ++s) {
        const std::string nom = s == 0 ? "REF" : "HLS" + std::to_string(s);
        const double x = s == 0 ? 0.0 : 150.0 * s, y = s == 0 ? 0.0 : 35.0 * (s % 4);
        const double alt = s == 0 ? ALT_REF : ALT_REF + 0.5 * s;
        for (char axe : {'X', 'Y'}) {
            const std::string cache = Chemin_Cache_Composante(dossier_cache, axe, nom);
            c.push_back(std::make_unique<COMPOSANTE>(cache.c_str(), ANNEE, JOUR, LAT_REF, LON_REF, alt, ORIENTATION,
                                                     x, y, 't', axe == 'X' ? ORIENTATION : ORIENTATION - 90.0,
                                                     MODELE, dossier_modele.c_str()));
        }
    }
    return c;
}

}  // namespace

int main()
{
    namespace fs = std::filesystem;
    const fs::path racine = fs::temp_directory_path() / "bench_tide";
    fs::remove_all(racine);
    const std::string modele = (racine / "maree").string();
    const std::string cache_seul = (racine / "cache_seul").string();
    const std::string cache_partage = (racine / "cache_partage").string();
    fs::create_directories(modele);
    fs::create_directories(cache_seul);
    fs::create_directories(cache_partage);

    banc::Chrono chrono;
    maree::OptionsModeleSynthetique options;   // 0.5 degree, mixed mask, realistic Green functions
    std::string erreur;
    if (!maree::Ecrit_Modele_Synthetique(modele, MODELE, options, erreur)) {
        std::fprintf(stderr, "bench_tide: %s\n", erreur.c_str());
        return 1;
    }
    banc::Affiche("tide_synthetic_model_write", chrono.Mur_s(), chrono.Cpu_s(), 3, "s");

    maree::DepotMaree& depot = maree::DepotMaree::Instance();

    depot.Vide();
    depot.Regle_Partage(false);
    chrono.Repart();
    auto seuls = Construit_Site(modele, cache_seul);
    const double t_seul = chrono.Mur_s(), cpu_seul = chrono.Cpu_s();

    depot.Vide();
    depot.Regle_Partage(true);
    chrono.Repart();
    auto partages = Construit_Site(modele, cache_partage);
    const double t_partage = chrono.Mur_s(), cpu_partage = chrono.Cpu_s();

    // Fast: built again and again so that the CPU time can be read.
    std::vector<std::unique_ptr<COMPOSANTE>> caches;
    const banc::Duree depuis_caches = banc::Repete(1, 0.5, [&](long) {
        caches.clear();
        depot.Vide();
        caches = Construit_Site(modele, cache_partage);
    });

    // Both ways must give the same cache files and values.
    int differences = 0, depuis_cache = 0;
    for (size_t i = 0; i < partages.size(); ++i) {
        if (seuls[i]->table_indirect[100] != partages[i]->table_indirect[100]
            || seuls[i]->table_direct[100] != partages[i]->table_direct[100])
            ++differences;
        depuis_cache += caches[i]->cache_lu ? 1 : 0;
    }

    std::printf("tide_components: %d count\n", (int)partages.size());
    banc::Affiche("tide_build_each_component_alone", t_seul, cpu_seul, 3, "s");
    banc::Affiche("tide_build_shared", t_partage, cpu_partage, 3, "s");
    banc::Affiche("tide_build_ratio", t_seul / t_partage, cpu_seul / cpu_partage, 2, "");
    banc::Affiche("tide_build_from_cache", depuis_caches.Mur_ms_par_operation(),
                  depuis_caches.Cpu_ms_par_operation(), 1, "ms");
    std::printf("tide_components_read_from_cache: %d count\n", depuis_cache);
    std::printf("tide_results_differing_between_ways: %d count\n", differences);

    const bool ok = differences == 0 && depuis_cache == (int)caches.size();
    seuls.clear();
    partages.clear();
    caches.clear();
    std::error_code ec;
    fs::remove_all(racine, ec);
    return ok ? 0 : 1;
}
