// Helpers of the tide tests: scratch folders and small synthetic data files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "core/faute_lecture.h"

#include "tide/maree_fichiers.h"
#include "tide/maree_synthetique.h"

namespace test_maree {

// A fresh folder under the temporary directory, removed at the end.  The
// temporary directory is shared with every other run (another worktree's, a
// CI run's): the name carries the process number, and a folder already
// there, another run's or one a crash left, is never taken nor removed.
class DossierTemporaire {
public:
    explicit DossierTemporaire(const std::string& nom)
    {
        static int compteur = 0;
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        for (;;) {
            chemin_ = temp / ("tide_" + nom + "_" + std::to_string(Numero_Processus()) + "_" +
                              std::to_string(++compteur));
            std::error_code ec;
            if (std::filesystem::create_directory(chemin_, ec)) return;
            if (ec) throw std::filesystem::filesystem_error("dossier temporaire", chemin_, ec);
        }
    }
    ~DossierTemporaire()
    {
        std::error_code ec;
        std::filesystem::remove_all(chemin_, ec);
    }
    std::string Chemin() const { return chemin_.string(); }
    std::string Fichier(const std::string& nom) const { return (chemin_ / nom).string(); }

private:
    static long Numero_Processus()
    {
#ifdef _WIN32
        return (long)_getpid();
#else
        return (long)getpid();
#endif
    }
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

// UTF-8 as the Windows build writes its literals (Windows-1252), so that a
// text of the tables compares with the sources in either build.
inline std::string Comme_Les_Sources(const std::string& utf8)
{
#ifdef _WIN32
    static const std::map<unsigned, char> hors_latin1 = {
        {0x20AC, '\x80'}, {0x2026, '\x85'}, {0x0152, '\x8C'}, {0x2018, '\x91'}, {0x2019, '\x92'},
        {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2013, '\x96'}, {0x2014, '\x97'}, {0x0153, '\x9C'},
    };
    std::string s;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = (unsigned char)utf8[i];
        unsigned point = c;
        size_t n = 1;
        if (c >= 0xF0) point = c & 0x07, n = 4;
        else if (c >= 0xE0) point = c & 0x0F, n = 3;
        else if (c >= 0xC0) point = c & 0x1F, n = 2;
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            point = (point << 6) | ((unsigned char)utf8[i + k] & 0x3F);
        i += n;
        const auto it = hors_latin1.find(point);
        s += it != hors_latin1.end() ? it->second : point < 0x100 ? (char)point : '?';
    }
    return s;
#else
    return utf8;
#endif
}

#ifdef TV_TEXTES
// The program's own texts of one language ("fr", "en"): slot -> text, read
// from resources/textes/<langue>/programme.txt.
inline std::map<int, std::string> Textes_Programme(const std::string& langue)
{
    std::map<int, std::string> textes;
    std::ifstream f(std::string(TV_TEXTES) + "/" + langue + "/programme.txt");
    const std::regex ligne_slot("^([0-9]+)\t[a-z]+\t\"(.*)\"$");
    std::string ligne;
    while (std::getline(f, ligne)) {
        std::smatch m;
        if (std::regex_match(ligne, m, ligne_slot))
            textes[std::stoi(m[1])] = Comme_Les_Sources(m[2]);
    }
    return textes;
}

// A fault in the words of one language's table.
inline std::string Dit_Selon(const std::map<int, std::string>& textes, const FauteLecture& f)
{
    const auto it = textes.find((int)f.message);
    return Compose_Faute(it == textes.end() ? nullptr : it->second.c_str(), f);
}
#endif

}  // namespace test_maree
