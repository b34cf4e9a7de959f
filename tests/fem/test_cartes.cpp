// The two card files of the level lines, byte for byte, on a case worked by
// hand: the triangle (0, 0), (10, 0), (0, 10) with a measuring point on each
// vertex (values 10, 20, 30) and the levels 5 and 25.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "outils_fem.h"

namespace {

using namespace essais_fem;

std::string Lecture(const std::string &nom)
{
    std::ifstream f(nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(Cartes, TriangleDecoupeALaMain)
{
    Capture capture;
    // A step longer than every side: the three points are the only nodes and
    // make one triangle (1, 2, 3).
    auto e = Entree({{0, 0}, {10, 0}, {0, 10}}, {{0, 0}, {10, 0}, {0, 10}}, 20.0);
    e->nb_valeurs = 2;
    e->valeurs[0] = 5;
    e->valeurs[1] = 25;
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    ASSERT_EQ(c->Nb_Noeuds(), 3);
    ASSERT_EQ(c->Nb_Triangles(), 1);
    const float v[3] = {10, 20, 30};
    ASSERT_EQ(c->Resolution(v, nullptr, nullptr), 0);

    // Only the second and third values are compared with the levels: 25 lies
    // between 20 and 30, 5 is never seen although the side 1-2 crosses it.
    // Vertex 3 stands alone above 25: node 4 on side 2-3 at (5, 5), node 5
    // on side 3-1 at (0, 7.5); the triangle (4, 3, 5), then the quadrilateral
    // 1, 2, 4, 5 cut along 1-4 (|1-4|^2 = 50 < |2-5|^2 = 156.25).
    c->Decoupe_Niveaux();
    c->Affine_Niveaux();
    c->Ecrit_Cartes("essai_cartes");
    const std::string res = Lecture("essai_cartes.res");
    const std::string ocm = Lecture("essai_cartes.ocm");
    std::remove("essai_cartes.res");
    std::remove("essai_cartes.ocm");
    // Text files: a line end is CR LF on Windows.
    auto ligne = [](std::string t) {
#ifdef _WIN32
        for (size_t i = 0; (i = t.find('\n', i)) != std::string::npos; i += 2) t.insert(i, 1, '\r');
#endif
        return t;
    };
    EXPECT_EQ(res, ligne(
              "   5\n"
              "   1 0.00000e+000 0.00000e+000 1.00000e+001\n"
              "   2 1.00000e+001 0.00000e+000 2.00000e+001\n"
              "   3 0.00000e+000 1.00000e+001 3.00000e+001\n"
              "   4 5.00000e+000 5.00000e+000 2.50000e+001\n"
              "   5 0.00000e+000 7.50000e+000 2.50000e+001\n"
              "   3\n"
              "   1   4   3   5   0\n"
              "   2   1   2   4   0\n"
              "   3   1   4   5   0\n"
              " 2.50000e+001   4   5\n"));
    EXPECT_EQ(ocm, ligne(
              "#CARTE\n0\n3\n"
              "       5        5\n"
              "       0       10\n"
              "       0      7.5\n"
              "#CARTE\n0\n3\n"
              "       0        0\n"
              "      10        0\n"
              "       5        5\n"
              "#CARTE\n0\n3\n"
              "       0        0\n"
              "       5        5\n"
              "       0      7.5\n"));
}

}  // namespace
