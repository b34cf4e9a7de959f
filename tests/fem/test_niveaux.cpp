// Level lines of a solved surface and the two files that carry them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>

#include "outils_fem.h"

namespace {

using namespace essais_fem;

// The solver together with the level values it was given, so tests can check every level.
struct Surface {
    std::unique_ptr<Calcul3D> solveur;
    std::vector<float> niveaux;
};

Surface Surface_Avec_Niveaux()
{
    // Three levels, copied into valeurs with nb_valeurs set before the solver is built.
    auto e = Entree(Rectangle(120, 80), Points_Feuille(), 10.0);
    Surface s;
    s.niveaux = {-0.5f, 0.1f, 0.6f};
    e->nb_valeurs = static_cast<int32_t>(s.niveaux.size());
    for (size_t i = 0; i < s.niveaux.size(); ++i) e->valeurs[i] = s.niveaux[i];
    s.solveur = std::make_unique<Calcul3D>(e.get(), 0);
    std::vector<float> v(50, 0.0f);
    // 39 measured values from sin(0.9 i); the remaining 11 stay zero.
    for (int i = 0; i < 39; ++i) v[i] = std::sin(0.9f * i);
    // Passing null for both outputs solves without asking for facets.
    s.solveur->Resolution(v.data(), nullptr, nullptr);
    return s;
}

// Reads the whole file into a string, which is empty if the file cannot be opened.
std::string Lecture(const std::string &nom)
{
    std::ifstream f(nom);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(Niveaux, DecoupeSansRecouvrementJusquALaFin)
{
    Capture capture;
    Surface s = Surface_Avec_Niveaux();
    Calcul3D &c = *s.solveur;
    c.Decoupe_Niveaux();
    const int premiere_passe = c.Nb_Triangles_Niveaux();
    // Levels crossing the base mesh must split at least one triangle in the first pass.
    EXPECT_GT(premiere_passe, c.Nb_Triangles());
    c.Affine_Niveaux();
    // Refinement only adds triangles; it never merges them back.
    EXPECT_GE(c.Nb_Triangles_Niveaux(), premiere_passe);
    EXPECT_LE(c.Nb_Noeuds_Niveaux(), Calcul3D::NB_MAX_NOEUDS_NIVEAUX);
    for (size_t l = 1; l <= s.niveaux.size(); ++l) EXPECT_GT(c.Nb_Segments_Niveau(l), 0) << l;

    // The files carry the level mesh: check it through them.
    c.Ecrit_Cartes("essai_niveaux");
    const std::string res = Lecture("essai_niveaux.res");
    const std::string ocm = Lecture("essai_niveaux.ocm");
    // The files are deleted as soon as they are read, so a failing check below leaves nothing
    // behind.
    std::remove("essai_niveaux.res");
    std::remove("essai_niveaux.ocm");

    std::istringstream lignes(res);
    std::string ligne;
    std::getline(lignes, ligne);
    // The first line is the node count in four columns.
    ASSERT_EQ(ligne.size(), 4u);
    const int nb_noeuds = std::stoi(ligne);
    EXPECT_EQ(nb_noeuds, c.Nb_Noeuds_Niveaux());
    // Node lines hold a four-column index, then x, y and the value, each in 13 columns: sign,
    // digit, five decimals, a three-digit exponent. That is 4 + 39 = 43 characters.
    const std::regex format_noeud(R"( *[0-9]+( *-?[0-9]\.[0-9]{5}e[-+][0-9]{3}){3})");
    std::vector<double> x(nb_noeuds + 1), y(nb_noeuds + 1), v(nb_noeuds + 1);
    for (int n = 1; n <= nb_noeuds; ++n) {
        std::getline(lignes, ligne);
        ASSERT_TRUE(std::regex_match(ligne, format_noeud)) << ligne;
        ASSERT_EQ(ligne.size(), 4u + 3 * 13);
        EXPECT_EQ(std::stoi(ligne.substr(0, 4)), n);
        x[n] = std::stod(ligne.substr(4, 13));
        y[n] = std::stod(ligne.substr(17, 13));
        v[n] = std::stod(ligne.substr(30, 13));
    }
    std::getline(lignes, ligne);
    const int nb_triangles = std::stoi(ligne);
    EXPECT_EQ(nb_triangles, c.Nb_Triangles_Niveaux());
    double aire = 0;
    for (int t = 1; t <= nb_triangles; ++t) {
        std::getline(lignes, ligne);
        ASSERT_EQ(ligne.size(), 20u) << ligne;
        // Triangle lines are 20 characters: four columns, three four-column node indices, and a
        // last field that must be 0.
        const int a = std::stoi(ligne.substr(4, 4)), b = std::stoi(ligne.substr(8, 4)),
                  d = std::stoi(ligne.substr(12, 4));
        EXPECT_EQ(std::stoi(ligne.substr(16, 4)), 0);
        // Half the cross product, positive only for counter-clockwise vertex order.
        const double at = 0.5 * ((x[b] - x[a]) * (y[d] - y[a]) - (x[d] - x[a]) * (y[b] - y[a]));
        EXPECT_GT(at, 0.0) << "triangle " << t;
        aire += at;
        // Refined to the end: no level between the second and third values.
        for (float l : s.niveaux) {
            const double bas = std::fmin(v[b], v[d]), haut = std::fmax(v[b], v[d]);
            // A level strictly inside the range at the second and third vertices, with a 1e-5
            // margin, means refinement stopped early. Example: values 0.0 and 0.2 with level 0.1
            // fail.
            EXPECT_FALSE(l > bas + 1e-5 && l < haut - 1e-5) << t;
        }
    }
    EXPECT_NEAR(aire, 120.0 * 80.0, 0.05);
    int nb_segments = 0;
    // Segment lines hold a 13-column level and two four-column node indices. Both ends must carry
    // that level's value within 1e-5.
    while (std::getline(lignes, ligne)) {
        ASSERT_EQ(ligne.size(), 13u + 8) << ligne;
        const double niveau = std::stod(ligne.substr(0, 13));
        for (int bout : {std::stoi(ligne.substr(13, 4)), std::stoi(ligne.substr(17, 4))})
            EXPECT_NEAR(v[bout], niveau, 1e-5);
        ++nb_segments;
    }
    int attendus = 0;
    for (size_t l = 1; l <= s.niveaux.size(); ++l) attendus += c.Nb_Segments_Niveau(l);
    EXPECT_EQ(nb_segments, attendus);

    // One map block per triangle: "#CARTE", its class, 3, then three vertices.
    const std::regex bloc(R"(#CARTE\n[0-9]\n3\n(.{8}.{9}\n){3})");
    auto debut = std::sregex_iterator(ocm.begin(), ocm.end(), bloc);
    EXPECT_EQ(std::distance(debut, std::sregex_iterator()), nb_triangles);
    EXPECT_EQ(ocm.size() % (6 + 1 + 2 + 2 + 3 * 18), 0u);
}

// Many close levels fill the level tables: the refinement stops there and the
// level mesh still covers the outline once.
TEST(Niveaux, TablesPleinesGardentLeMaillageEntier)
{
    Capture capture;
    auto e = Entree(Rectangle(120, 80), Points_Feuille(), 7.5);
    e->nb_valeurs = 50;
    // 50 levels from −4.9 to 4.9 in steps of 0.2, across values of amplitude 5.
    for (int i = 0; i < 50; ++i) e->valeurs[i] = -4.9 + 0.2 * i;
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    std::vector<float> v(50, 0.0f);
    for (int i = 0; i < 39; ++i) v[i] = 5.0f * std::sin(1.7f * i);
    c->Resolution(v.data(), nullptr, nullptr);
    c->Decoupe_Niveaux();
    c->Affine_Niveaux();
    // At least NB_MAX_NOEUDS_NIVEAUX − 1 level nodes, so the tables are close to full.
    EXPECT_EQ(c->Nb_Noeuds_Niveaux() + 2 > Calcul3D::NB_MAX_NOEUDS_NIVEAUX, true);
    c->Ecrit_Cartes("essai_plein");
    std::ifstream res("essai_plein.res");
    std::string ligne;
    std::getline(res, ligne);
    const int nb_noeuds = std::stoi(ligne);
    ASSERT_EQ(nb_noeuds, c->Nb_Noeuds_Niveaux());
    std::vector<double> x(nb_noeuds + 1), y(nb_noeuds + 1);
    for (int n = 1; n <= nb_noeuds; ++n) {
        std::getline(res, ligne);  // fixed columns: values may touch
        ASSERT_EQ(ligne.size(), 43u) << ligne;
        x[n] = std::stod(ligne.substr(4, 13));
        y[n] = std::stod(ligne.substr(17, 13));
    }
    std::getline(res, ligne);
    const int nb_triangles = std::stoi(ligne);
    EXPECT_EQ(nb_triangles, c->Nb_Triangles_Niveaux());
    double aire = 0;
    for (int t = 1; t <= nb_triangles; ++t) {
        std::getline(res, ligne);
        ASSERT_EQ(ligne.size(), 20u) << ligne;
        const int a = std::stoi(ligne.substr(4, 4)), b = std::stoi(ligne.substr(8, 4)),
                  d = std::stoi(ligne.substr(12, 4));
        // Indices must stay within the written node list even when refinement was cut short.
        ASSERT_TRUE(a >= 1 && a <= nb_noeuds && b >= 1 && b <= nb_noeuds && d >= 1 &&
                    d <= nb_noeuds);
        aire += 0.5 * ((x[b] - x[a]) * (y[d] - y[a]) - (x[d] - x[a]) * (y[b] - y[a]));
    }
    EXPECT_NEAR(aire, 120.0 * 80.0, 0.05);
    res.close();
    std::remove("essai_plein.res");
    std::remove("essai_plein.ocm");
}

TEST(Niveaux, SansResolutionAucunTriangle)
{
    Capture capture;
    auto e = Entree(Rectangle(30, 20), {{10, 10}}, 5.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    // Cutting without any Resolution call must leave the level mesh equal to the base mesh.
    c->Decoupe_Niveaux();
    c->Affine_Niveaux();
    EXPECT_EQ(c->Nb_Triangles_Niveaux(), c->Nb_Triangles());  // nothing crosses
}

}  // namespace
