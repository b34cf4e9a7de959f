// Input the sheet window can hand over: random simple outlines, points on the
// outline, points that cannot be used; and what the method itself gives for
// close points of different values and for a tilted plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "outils_fem.h"

namespace {

using namespace essais_fem;
using Sommets = std::vector<std::pair<double, double>>;

const double PI = std::acos(-1.0);

double Aire_Signee(const Sommets &c)
{
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const auto &p = c[i];
        const auto &q = c[(i + 1) % c.size()];
        a += p.first * q.second - q.first * p.second;
    }
    return a / 2;
}

bool Dedans(const Sommets &c, double x, double y)
{
    bool dedans = false;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        if ((c[i].second > y) != (c[j].second > y) &&
            x < (c[j].first - c[i].first) * (y - c[i].second) / (c[j].second - c[i].second) +
                    c[i].first)
            dedans = !dedans;
    }
    return dedans;
}

double Tour(std::pair<double, double> o, std::pair<double, double> a,
            std::pair<double, double> b)
{
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

bool Simple(const Sommets &c)
{
    const size_t n = c.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const auto p1 = c[i], p2 = c[(i + 1) % n], q1 = c[j], q2 = c[(j + 1) % n];
            if (Tour(p1, p2, q1) * Tour(p1, p2, q2) <= 0 && Tour(q1, q2, p1) * Tour(q1, q2, p2) <= 0)
                return false;
        }
    return true;
}

// Triangles counter-clockwise and covering their region once: the region
// bounded by the edges that one triangle only uses has the area of the sum
// of the triangles (an overlap would count twice), which is the outline's
// but for the corners cut where a side is shorter than the step.  Every node
// is used.
void Verifie_Maillage(const Calcul3D &c, double aire_contour, const std::string &cas)
{
    ASSERT_GT(c.Nb_Triangles(), 0) << cas;
    double somme = 0;
    std::map<std::pair<int, int>, int> aretes;
    for (int t = 1; t <= c.Nb_Triangles(); ++t) {
        const double a = Aire_Triangle(c, t);
        ASSERT_GT(a, 0.0) << cas << " triangle " << t;
        somme += a;
        for (int s = 0; s < 3; ++s)
            ++aretes[{c.Sommet_Triangle(t, s), c.Sommet_Triangle(t, (s + 1) % 3)}];
    }
    double region = 0;
    for (const auto &[arete, nombre] : aretes) {
        ASSERT_EQ(nombre, 1) << cas << " edge used twice the same way";
        if (aretes.count({arete.second, arete.first})) continue;
        const double px = c.X_Noeud(arete.first), py = c.Y_Noeud(arete.first);
        const double qx = c.X_Noeud(arete.second), qy = c.Y_Noeud(arete.second);
        region += (px * qy - qx * py) / 2;
    }
    EXPECT_NEAR(somme, region, 1e-6 * aire_contour) << cas;
    EXPECT_GT(somme, 0.5 * aire_contour) << cas;
    EXPECT_LT(somme, 1.5 * aire_contour) << cas;
    std::vector<int> usage(c.Nb_Noeuds() + 1, 0);
    for (int t = 1; t <= c.Nb_Triangles(); ++t)
        for (int s = 0; s < 3; ++s) ++usage[c.Sommet_Triangle(t, s)];
    for (int n = 1; n <= c.Nb_Noeuds(); ++n) ASSERT_GT(usage[n], 0) << cas << " node " << n;
}

// Star-shaped outlines of 3 to 10 vertices around a random centre, some of
// them flattened into thin strips, in either direction; 1 to 12 points
// strictly inside, and in one case out of four one more point exactly on a
// side or on a vertex.  The step is the sheet's, raised to keep about 100
// nodes (the tables take 200) so that the test stays quick.
TEST(Robustesse, ContoursAleatoires)
{
    Capture capture;
    std::mt19937 g(20261214);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int essais = 0, sur_contour = 0, minces = 0;
    while (essais < 300) {
        const int nc = 3 + static_cast<int>(g() % 8);
        std::vector<double> angles(nc);
        for (double &a : angles) a = u(g) * 2 * PI;
        std::sort(angles.begin(), angles.end());
        bool ecarts = true;
        for (int i = 0; i < nc; ++i) {
            const double d = (i + 1 < nc ? angles[i + 1] : angles[0] + 2 * PI) - angles[i];
            if (d < 0.15 || d > 0.95 * PI) ecarts = false;
        }
        if (!ecarts) continue;
        const double r0 = 10 + u(g) * 500, cx = u(g) * 2000 - 1000, cy = u(g) * 2000 - 1000;
        const bool mince = g() % 5 == 0;
        Sommets c(nc);
        for (int i = 0; i < nc; ++i) {
            const double r = r0 * (0.3 + 0.7 * u(g));
            c[i] = {cx + r * std::cos(angles[i]), cy + r * std::sin(angles[i]) * (mince ? 0.08 : 1.0)};
        }
        // The solver works in 32-bit coordinates: test the outline it sees.
        for (auto &p : c) p = {static_cast<float>(p.first), static_cast<float>(p.second)};
        if (!Simple(c)) continue;
        if (g() % 2) std::reverse(c.begin(), c.end());
        double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
        for (const auto &p : c) {
            xmin = std::min(xmin, p.first), xmax = std::max(xmax, p.first);
            ymin = std::min(ymin, p.second), ymax = std::max(ymax, p.second);
        }
        const int np = 1 + static_cast<int>(g() % 12);
        Sommets points;
        for (int k = 0; k < 10000 && static_cast<int>(points.size()) < np; ++k) {
            const std::pair<double, double> p = {static_cast<float>(xmin + u(g) * (xmax - xmin)),
                                                 static_cast<float>(ymin + u(g) * (ymax - ymin))};
            if (Dedans(c, p.first, p.second)) points.push_back(p);
        }
        if (points.empty()) continue;
        if (g() % 4 == 0) {
            const size_t i = g() % c.size();
            const auto a = c[i], b = c[(i + 1) % c.size()];
            const double t = g() % 3 == 0 ? 0.0 : u(g);
            points.push_back({a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)});
            ++sur_contour;
        }
        const double aire = std::fabs(Aire_Signee(c));
        double perimetre = 0;
        for (size_t i = 0; i < c.size(); ++i)
            perimetre += std::hypot(c[(i + 1) % c.size()].first - c[i].first,
                                    c[(i + 1) % c.size()].second - c[i].second);
        double pas = (xmax - xmin + ymax - ymin) / 20;
        for (size_t k = 0; k + 1 < points.size(); ++k)
            pas = std::min(pas, std::hypot(points[k + 1].first - points[k].first,
                                           points[k + 1].second - points[k].second));
        // Estimated nodes: boundary, interior grid, points.
        while (perimetre / pas + 1.2 * aire / (pas * pas) + points.size() > 60) pas *= 1.25;

        const std::string cas = "case " + std::to_string(essais);
        auto e = Entree(c, points, pas);
        Capture::rapports().clear();
        auto s = std::make_unique<Calcul3D>(e.get(), 0);
        ASSERT_EQ(s->Etat(), 0) << cas << (Capture::rapports().empty()
                                               ? std::string()
                                               : " " + Capture::rapports()[0].variable);
        EXPECT_TRUE(Capture::rapports().empty()) << cas << " " << Capture::rapports()[0].variable;
        EXPECT_EQ(s->Nb_Points_Mesure(), static_cast<int>(points.size())) << cas;
        ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*s, aire, cas));
        if (testing::Test::HasFatalFailure()) return;

        const float niveau = static_cast<float>(u(g) * 4000 - 2000);
        const std::vector<float> v(50, niveau);
        Facet *f = nullptr;
        int32_t n = 0;
        ASSERT_EQ(s->Resolution(v.data(), &f, &n), 0) << cas;
        for (int t = 0; t < n; ++t)
            for (int k = 0; k < 3; ++k) ASSERT_EQ(f[t].sommet[k].valeur, niveau) << cas;
        ++essais;
        minces += mince;
    }
    EXPECT_GT(sur_contour, 50);
    EXPECT_GT(minces, 40);
}

// A point on a side, on a vertex and at a corner of the outline becomes a
// boundary node: the outline's nodes run through it and the surface takes
// its value there.
TEST(Robustesse, PointsSurLeContour)
{
    Capture capture;
    const Sommets points = {{0, 40}, {120, 80}, {60, 0}, {60, 40}, {33.3, 80}};
    auto e = Entree(Rectangle(120, 80), points, 10.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    EXPECT_TRUE(Capture::rapports().empty());
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*c, 120.0 * 80.0, "rectangle"));
    ASSERT_EQ(c->Nb_Points_Mesure(), 5);
    const int ncn = c->Nb_Noeuds_Contour();
    // 40 nodes at the step, less the corner (120, 80), the nodes at (60, 0)
    // and (0, 40) that the points replace, and the one at (30, 80) nearer to
    // the point at 33.3 than half a spacing.
    EXPECT_EQ(ncn, 36);
    // Boundary edges (used by one triangle) form one loop through the four
    // boundary points, and the interior point is not on it.
    std::map<std::pair<int, int>, int> aretes;
    for (int t = 1; t <= c->Nb_Triangles(); ++t)
        for (int s = 0; s < 3; ++s) {
            const int p = c->Sommet_Triangle(t, s), q = c->Sommet_Triangle(t, (s + 1) % 3);
            ++aretes[{std::min(p, q), std::max(p, q)}];
        }
    std::map<int, int> degre;
    int bords = 0;
    for (const auto &[a, nombre] : aretes)
        if (nombre == 1) {
            ++bords;
            ++degre[a.first];
            ++degre[a.second];
        }
    EXPECT_EQ(bords, ncn + 4);
    for (int k : {1, 2, 3, 5}) EXPECT_EQ(degre[ncn + k], 2) << k;
    EXPECT_EQ(degre.count(ncn + 4), 0u);

    const std::vector<float> v = {1, 2, 3, 4, 5};
    ASSERT_EQ(c->Resolution(v.data(), nullptr, nullptr), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(c->Deflexion_Noeud(ncn + k), v[k - 1]) << k;
}

// An outline found by the random search where moving a generated node to the
// mean of its neighbours would turn one of its triangles over: that move is
// not made, and every triangle stays counter-clockwise.
TEST(Robustesse, LissageSansRetournement)
{
    Capture capture;
    const Sommets contour = {{152.169556, 88.2577133}, {218.688705, 15.0343513},
                             {111.771233, 47.2203827}, {88.2739258, 44.378849},
                             {56.6685333, 16.9224415}, {16.2865238, 20.7940598},
                             {-33.8454323, 97.0054474}, {-13.4314299, 117.561295},
                             {38.0447311, 187.045273}, {213.42009, 161.88913}};
    const Sommets points = {{12.6947174, 43.0049095}, {102.748619, 168.738129},
                            {80.0841675, 112.313339}, {40.0448303, 153.09523},
                            {79.0888672, 93.8520966}, {13.3410997, 38.9296494},
                            {4.21339035, 108.99469},  {98.6407547, 107.71627},
                            {146.859619, 68.4547806}};
    auto e = Entree(contour, points, 21.227252367852067);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*c, std::fabs(Aire_Signee(contour)), "lissage"));
}

// An outline all of whose sides are shorter than the step keeps its vertices
// rather than losing every node; so does one whose cut corner would leave a
// measuring point outside the boundary.
TEST(Robustesse, SommetsGardesQuandIlLeFaut)
{
    Capture capture;
    auto petit = Entree(Rectangle(1, 1), {{0.5, 0.5}}, 2.0);
    auto c = std::make_unique<Calcul3D>(petit.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    EXPECT_EQ(c->Nb_Noeuds_Contour(), 4);
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*c, 1.0, "petit"));

    // The side from (10, 10) to (9.5, 10) is shorter than the step: without
    // its start vertex the point at (9.8, 9.9) would lie outside.
    auto coin = Entree({{0, 0}, {10, 0}, {10, 10}, {9.5, 10}, {0, 10}}, {{9.8, 9.9}}, 1.0);
    auto d = std::make_unique<Calcul3D>(coin.get(), 0);
    ASSERT_EQ(d->Etat(), 0);
    bool sommet = false;
    for (int n = 1; n <= d->Nb_Noeuds_Contour(); ++n)
        sommet |= d->X_Noeud(n) == 10.0f && d->Y_Noeud(n) == 10.0f;
    EXPECT_TRUE(sommet);
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*d, 100.0, "coin"));
    EXPECT_TRUE(Capture::rapports().empty());
}

// Points outside the outline, with a coordinate that is not finite or at the
// place of an earlier point are left out and named in one report; the others
// keep their own values.  With none left the solver is refused.
TEST(Robustesse, PointsIgnoresSignales)
{
    Capture capture;
    const Sommets points = {{10, 10}, {130, 10}, {NAN, 5}, {50, 40}, {10, 10}, {5, INFINITY}};
    auto e = Entree(Rectangle(120, 80), points, 10.0);
    std::strcpy(e->noms[1], "P2");
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    ASSERT_EQ(Capture::rapports().size(), 1u);
    const Rapport &r = Capture::rapports()[0];
    EXPECT_EQ(r.fichier, "Calcul3D");
    EXPECT_EQ(r.ligne, 945);
    EXPECT_EQ(r.kind, -1);
    EXPECT_EQ(r.variable, "POINTS DE MESURE IGNORES : 2 (P2) HORS CONTOUR, 3 COORDONNEE NON FINIE, "
                          "5 CONFONDU, 6 COORDONNEE NON FINIE");
    ASSERT_EQ(c->Nb_Points_Ignores(), 4);
    EXPECT_EQ(c->Point_Ignore(1), 2);
    EXPECT_EQ(c->Point_Ignore(4), 6);
    ASSERT_EQ(c->Nb_Points_Mesure(), 2);
    EXPECT_EQ(c->Entree_Point(1), 1);
    EXPECT_EQ(c->Entree_Point(2), 4);

    const std::vector<float> v = {7, 1e6f, 1e6f, -3, 1e6f, 1e6f};
    ASSERT_EQ(c->Resolution(v.data(), nullptr, nullptr), 0);
    const int ncn = c->Nb_Noeuds_Contour();
    EXPECT_EQ(c->Deflexion_Noeud(ncn + 1), 7.0f);
    EXPECT_EQ(c->Deflexion_Noeud(ncn + 2), -3.0f);
    for (int n = 1; n <= c->Nb_Noeuds(); ++n) EXPECT_LT(std::fabs(c->Deflexion_Noeud(n)), 1e3);

    Capture::rapports().clear();
    auto aucun = Entree(Rectangle(120, 80), {{-1, 5}, {NAN, NAN}}, 10.0);
    auto d = std::make_unique<Calcul3D>(aucun.get(), 0);
    EXPECT_NE(d->Etat(), 0);
    ASSERT_EQ(Capture::rapports().size(), 2u);
    EXPECT_EQ(Capture::rapports()[0].variable,
              "POINTS DE MESURE IGNORES : 1 HORS CONTOUR, 2 COORDONNEE NON FINIE");
    EXPECT_EQ(Capture::rapports()[1].variable,
              "bbsasiso : >>> NOMBRE DE POINTS INF OU EGAL A 0 <<<");
    Facet *f = nullptr;
    int32_t n = 3;
    EXPECT_EQ(d->Resolution(v.data(), &f, &n), -1);
    EXPECT_EQ(n, 0);

    // Fifty named points outside: all of them in the one report.
    Capture::rapports().clear();
    auto dehors = Entree(Rectangle(120, 80), Sommets(50, {200, 200}), 10.0);
    for (int i = 0; i < 50; ++i) std::snprintf(dehors->noms[i], 20, "POINT_NUMERO_%d", i + 1);
    auto g = std::make_unique<Calcul3D>(dehors.get(), 0);
    ASSERT_FALSE(Capture::rapports().empty());
    const std::string &texte = Capture::rapports()[0].variable;
    EXPECT_NE(texte.find("1 (POINT_NUMERO_1) HORS CONTOUR, 2 "), std::string::npos);
    const std::string fin = ", 50 (POINT_NUMERO_50) HORS CONTOUR";
    ASSERT_GT(texte.size(), fin.size());
    EXPECT_EQ(texte.substr(texte.size() - fin.size()), fin);
}

// What the method gives, kept as its bound.  The plate goes through every
// value with a flat tangent at every point.  Two close points of different
// values bend it sharply and, far from them, the free plate swings beyond
// the data: several times their difference at the corners of the sheet's
// outline, growing as the points come closer, but within
// 2 * difference * ln(L / d) for points d apart in an outline of longest
// side L.
TEST(Methode, DeuxPointsProchesDeValeursDifferentes)
{
    Capture capture;
    double precedent = 0;
    for (double d : {40.0, 20.0, 10.0, 5.0, 2.5, 1.0}) {
        auto e = Entree(Rectangle(120, 80), {{60 - d / 2, 40}, {60 + d / 2, 40}}, 10.0);
        auto c = std::make_unique<Calcul3D>(e.get(), 0);
        ASSERT_EQ(c->Etat(), 0);
        const float v[2] = {0, 1};
        Facet *f = nullptr;
        int32_t n = 0;
        ASSERT_EQ(c->Resolution(v, &f, &n), 0);
        double bas = 0, haut = 1;
        for (int t = 0; t < n; ++t)
            for (const FacetSommet &s : f[t].sommet) {
                bas = std::min(bas, s.valeur);
                haut = std::max(haut, s.valeur);
            }
        const double excursion = std::max(-bas, haut - 1);
        EXPECT_GT(excursion, precedent) << d;
        EXPECT_LT(excursion, 2 * std::log(120 / d)) << d;
        if (d <= 5) {
            EXPECT_GT(excursion, 3.0) << d;
        }
        precedent = excursion;
    }
}

// A tilted plane does not come back as a plane: the flat tangent at every
// point leaves a plateau there, and the surface departs from the plane by
// about a tenth of the range of the values over the outline (between 5 and
// 15 %).
TEST(Methode, PlanInclineAvecPaliers)
{
    Capture capture;
    const auto points = Points_Feuille();
    auto e = Entree(Rectangle(120, 80), points, 10.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    std::vector<float> v(50, 0.0f);
    for (size_t i = 0; i < points.size(); ++i)
        v[i] = static_cast<float>(0.1 * points[i].first + 0.05 * points[i].second);
    Facet *f = nullptr;
    int32_t n = 0;
    ASSERT_EQ(c->Resolution(v.data(), &f, &n), 0);
    const double etendue = 0.1 * 120 + 0.05 * 80;
    double ecart = 0;
    for (int t = 0; t < n; ++t)
        for (const FacetSommet &s : f[t].sommet)
            ecart = std::max(ecart, std::fabs(s.valeur - (0.1 * s.x + 0.05 * s.y)));
    EXPECT_GT(ecart, 0.05 * etendue);
    EXPECT_LT(ecart, 0.15 * etendue);
    // Through the values themselves.
    const int ncn = c->Nb_Noeuds_Contour();
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(c->Deflexion_Noeud(ncn + 1 + static_cast<int>(i)), v[i]);
}

}  // namespace
