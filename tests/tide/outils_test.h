// Helpers of the tide tests: scratch folders and small synthetic data files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tide/maree_fichiers.h"
#include "tide/maree_synthetique.h"

namespace test_maree {

// A fresh folder under the temporary directory, removed at the end.
class DossierTemporaire {
public:
    explicit DossierTemporaire(const std::string& nom)
    {
        static int compteur = 0;
        chemin_ = std::filesystem::temp_directory_path()
                  / ("tide_" + nom + "_" + std::to_string(++compteur) + "_" + std::to_string(std::rand()));
        std::filesystem::remove_all(chemin_);
        std::filesystem::create_directories(chemin_);
    }
    ~DossierTemporaire()
    {
        std::error_code ec;
        std::filesystem::remove_all(chemin_, ec);
    }
    std::string Chemin() const { return chemin_.string(); }
    std::string Fichier(const std::string& nom) const { return (chemin_ / nom).string(); }

private:
    std::filesystem::path chemin_;
};

// Global grid of cells of pas degrees with every cell at (re, im) (units of
// 0.001).
inline maree::GrilleOcean Grille_Uniforme(double pas, int re, int im, const int doodson[6])
{
    maree::GrilleOcean g;
    for (int j = 0; j < 6; ++j)
        g.doodson[j] = doodson[j];
    g.latN = 90;
    g.latS = -90;
    g.lonW = 0;
    g.lonE = 360;
    g.nlat = (int)(180 / pas + 0.5);
    g.nlon = (int)(360 / pas + 0.5);
    g.globale = true;
    g.titre = "test";
    g.re.assign((size_t)g.nlat * g.nlon, (int16_t)re);
    g.im.assign((size_t)g.nlat * g.nlon, (int16_t)im);
    return g;
}

inline void Ecrit_Texte(const std::string& chemin, const std::string& texte)
{
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (f) {
        std::fwrite(texte.data(), 1, texte.size(), f);
        std::fclose(f);
    }
}

inline std::string Lit_Texte(const std::string& chemin)
{
    std::string s;
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    if (!f)
        return s;
    char b[4096];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    std::fclose(f);
    return s;
}

}  // namespace test_maree
