// Mesher: counts of the reference cases, coverage of the outline, orientation
// and conformity of the triangles, capacities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <utility>

#include "outils_fem.h"

namespace {

using namespace essais_fem;
using Sommets = std::vector<std::pair<double, double>>;

// Shoelace sum over consecutive vertex pairs, with the modulo closing the polygon from the last
// vertex back to the first. The absolute value makes the result the same for either traversal
// direction. Example: (0,0),(10,0),(10,10),(0,10) gives terms 0, 100, 100, 0, so 200 / 2 = 100.
double Aire_Contour(const Sommets &c)
{
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const auto &p = c[i];
        const auto &q = c[(i + 1) % c.size()];
        a += p.first * q.second - q.first * p.second;
    }
    return std::fabs(a) / 2;
}

// Sum of areas, positive orientation and edge sharing of a finished mesh.
void Verifie_Maillage(const Calcul3D &c, double aire_contour)
{
    // ASSERT only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
    // test too.
    ASSERT_GT(c.Nb_Triangles(), 0);
    double somme = 0;
    std::map<std::pair<int, int>, int> aretes;
    for (int t = 1; t <= c.Nb_Triangles(); ++t) {
        // Each triangle must have an area above zero. The sum is then compared with the outline's
        // area, so a gap or an overlap shows up as a mismatch.
        const double a = Aire_Triangle(c, t);
        EXPECT_GT(a, 0.0) << "triangle " << t;
        somme += a;
        for (int s = 0; s < 3; ++s) {
            int p = c.Sommet_Triangle(t, s), q = c.Sommet_Triangle(t, (s + 1) % 3);
            // The key is ordered (smaller, larger) so that the two triangles sharing an edge count
            // the same entry whatever their vertex order.
            ++aretes[{std::min(p, q), std::max(p, q)}];
        }
    }
    // The tolerance is relative: 1e-4 of the outline area, 0.01 for the 10 by 10 square.
    EXPECT_NEAR(somme, aire_contour, 1e-4 * aire_contour);
    const int ncn = c.Nb_Noeuds_Contour();
    for (const auto &[arete, nombre] : aretes) {
        const int p = arete.first, q = arete.second;
        // An edge is on the boundary only when both ends are contour nodes 1..ncn and are
        // consecutive, or it is the closing edge 1–ncn. With ncn = 40, 39–40 and 1–40 are boundary
        // edges and 1–3 is not. Boundary edges must belong to exactly one triangle and inner edges
        // to exactly two; any other count means a hole, an overlap or a hanging node.
        const bool bord = p <= ncn && q <= ncn && (q == p + 1 || (p == 1 && q == ncn));
        EXPECT_EQ(nombre, bord ? 1 : 2) << "edge " << p << "-" << q;
    }
    // Every node is used by some triangle.
    std::vector<int> usage(c.Nb_Noeuds() + 1, 0);
    // usage is indexed 1..Nb_Noeuds; slot 0 stays unused.
    for (int t = 1; t <= c.Nb_Triangles(); ++t)
        for (int s = 0; s < 3; ++s) ++usage[c.Sommet_Triangle(t, s)];
    for (int n = 1; n <= c.Nb_Noeuds(); ++n) EXPECT_GT(usage[n], 0) << n;
}

TEST(Maillage, CarreDeReference)
{
    Capture capture;
    // A 10 by 10 square at step 1 with no measuring point.
    auto e = Entree(Rectangle(10, 10), {}, 1.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    // No measuring point: the mesh is made, the model is refused.
    EXPECT_EQ(c->Etat(), 1294);
    // Four sides of length 10 at step 1 give ten segments each, 40 contour nodes.
    EXPECT_EQ(c->Nb_Noeuds_Contour(), 40);
    for (int n = 1; n <= 40; ++n) {
        // Contour nodes must fall exactly on whole coordinates, with no rounding drift along the
        // sides.
        EXPECT_EQ(c->X_Noeud(n), std::round(c->X_Noeud(n))) << n;
        EXPECT_EQ(c->Y_Noeud(n), std::round(c->Y_Noeud(n))) << n;
    }
    // 121 is the 11 by 11 grid: 40 contour nodes plus 81 inner ones.
    EXPECT_EQ(c->Nb_Noeuds(), 121);
    // All 121 nodes used, 40 on the boundary: 2N - Nb - 2 triangles.
    EXPECT_EQ(c->Nb_Triangles(), 200);
    // 2 × 121 − 40 − 2 = 200 triangles; the area to cover is 100.
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*c, 100.0));

    const std::string trace = capture.trace.str();
    std::smatch m;
    // Matches are taken in trace order. The k-th must carry about k, then "0", then "10", and
    // there must be nine, for k = 1..9.
    std::regex lignes("COORDONNEES INTER :  +([0-9.]+) +([0-9.]+) +([0-9.]+)");
    int nb = 0;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), lignes);
         it != std::sregex_iterator(); ++it) {
        ++nb;
        EXPECT_NEAR(std::stod((*it)[1]), nb, 1e-3);
        EXPECT_EQ((*it)[2], "0");
        EXPECT_EQ((*it)[3], "10");
    }
    EXPECT_EQ(nb, 9);
    // The 81 inner points are numbered from 41, with the first index running 1..9 fastest. For
    // example, the tenth match (nb_points 9) must read 50, 1, 2.
    std::regex interieurs("POINTS INTERIEURS : +([0-9]+) *([0-9]+) *([0-9]+)\n");
    int nb_points = 0;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), interieurs);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(std::stoi((*it)[1]), 41 + nb_points);
        EXPECT_EQ(std::stoi((*it)[2]), nb_points % 9 + 1);
        EXPECT_EQ(std::stoi((*it)[3]), nb_points / 9 + 1);
        ++nb_points;
    }
    EXPECT_EQ(nb_points, 81);
    EXPECT_NE(trace.find("NBSEG IN USED : "), std::string::npos);

    // Refusing the model leaves exactly one report, of kind -1, with the text checked below.
    ASSERT_EQ(Capture::rapports().size(), 1u);
    EXPECT_EQ(Capture::rapports()[0].variable,
              "bbsasiso : >>> NOMBRE DE POINTS INF OU EGAL A 0 <<<");
    EXPECT_EQ(Capture::rapports()[0].kind, -1);
}

TEST(Maillage, PointDeMesureProcheSupprimeLeCandidat)
{
    Capture capture;
    // A single measuring point at (5.3, 5) among the step-1 grid candidates.
    auto e = Entree(Rectangle(10, 10), {{5.3, 5.0}}, 1.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    // (5, 5) lies 0.3 from the point and goes; (6, 5) at 0.7 stays.
    EXPECT_EQ(c->Nb_Noeuds(), 40 + 1 + 80);
    // The measuring point is the first node after the contour. Comparing with 5.3f requires the
    // stored coordinate to be the single-precision rounding of 5.3.
    EXPECT_EQ(c->X_Noeud(41), 5.3f);
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*c, 100.0));
}

TEST(Maillage, CoteCourtPerdSonSommet)
{
    Capture capture;
    // The sides measure 10, 10, 0.5, 9.5 and 10.
    auto e = Entree({{0, 0}, {10, 0}, {10, 10}, {9.5, 10}, {0, 10}}, {{5, 5}}, 1.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    // At step 1 the 0.5 side yields no segment and the 9.5 side nine, 39 nodes in all.
    EXPECT_EQ(c->Nb_Noeuds_Contour(), 10 + 10 + 0 + 9 + 10);
    // No contour node may sit on the corner (10, 10) that closes the short side.
    for (int n = 1; n <= c->Nb_Noeuds_Contour(); ++n)
        EXPECT_FALSE(c->X_Noeud(n) == 10.0f && c->Y_Noeud(n) == 10.0f);
}

// One meshing case: nom names the generated test, then the outline, the measuring points and the
// step.
struct CasContour {
    const char *nom;
    Sommets contour;
    Sommets points;
    double pas;
};

class MaillageContours : public ::testing::TestWithParam<CasContour> {};

TEST_P(MaillageContours, CouvreLeContourSansRecouvrement)
{
    Capture capture;
    const CasContour &cas = GetParam();
    auto e = Entree(cas.contour, cas.points, cas.pas);
    // Each case must mesh with state 0; the trace is printed if it does not.
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0) << capture.trace.str();
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*c, Aire_Contour(cas.contour)));
    // Each node carries three equations.
    EXPECT_EQ(c->Nb_Equations(), 3 * c->Nb_Noeuds());
    for (int n = 1; n <= c->Nb_Noeuds(); ++n) {
        // Slots 3, 4 and 5 of node n map to 3n−2, 3n−1 and 3n, and slot 1 to the negated first
        // one. For n = 2 that is 4, 5, 6 and −4.
        EXPECT_EQ(c->Equation(n, 3), 3 * n - 2);
        EXPECT_EQ(c->Equation(n, 4), 3 * n - 1);
        EXPECT_EQ(c->Equation(n, 5), 3 * n);
        EXPECT_EQ(c->Equation(n, 1), -(3 * n - 2));
    }
}

// Takes the vector by value and reverses it, so the same outline is traversed the other way.
Sommets Inverse(Sommets s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

// The "_horaire" entries repeat a case with reversed vertex order; the checks must hold for both
// directions.
const CasContour CONTOURS[] = {
    {"feuille", Rectangle(120, 80), Points_Feuille(), 10.0},
    {"feuille_horaire", Inverse(Rectangle(120, 80)), Points_Feuille(), 10.0},
    {"feuille_fine", Rectangle(120, 80), Points_Feuille(), 8.0},
    {"trapeze", {{0, 0}, {30, 0}, {25, 20}, {4, 20}}, {{10, 10}, {20, 8}}, 3.0},
    {"en_L", {{0, 0}, {20, 0}, {20, 8}, {8, 8}, {8, 20}, {0, 20}}, {{4, 4}, {15, 4}, {4, 15}}, 2.0},
    {"en_L_horaire", Inverse({{0, 0}, {20, 0}, {20, 8}, {8, 8}, {8, 20}, {0, 20}}),
     {{4, 4}, {15, 4}, {4, 15}}, 2.0},
    {"triangle", {{0, 0}, {40, 5}, {10, 30}}, {{15, 12}}, 4.0},
};

// The name generator uses nom, so each case shows up under its own name in the test list.
INSTANTIATE_TEST_SUITE_P(Contours, MaillageContours, ::testing::ValuesIn(CONTOURS),
                         [](const auto &info) { return std::string(info.param.nom); });

TEST(Maillage, ContourHoraireDonneLeMemeMaillage)
{
    Capture capture;
    auto direct = Entree(Rectangle(120, 80), Points_Feuille(), 10.0);
    // The same rectangle listed in the opposite order. Node coordinates must then match the direct
    // input exactly, node by node.
    auto horaire = Entree({{0, 0}, {0, 80}, {120, 80}, {120, 0}}, Points_Feuille(), 10.0);
    auto a = std::make_unique<Calcul3D>(direct.get(), 0);
    auto b = std::make_unique<Calcul3D>(horaire.get(), 0);
    ASSERT_EQ(a->Etat(), 0);
    ASSERT_EQ(b->Etat(), 0);
    EXPECT_EQ(a->Nb_Noeuds(), b->Nb_Noeuds());
    EXPECT_EQ(a->Nb_Triangles(), b->Nb_Triangles());
    for (int n = 1; n <= a->Nb_Noeuds(); ++n) {
        EXPECT_EQ(a->X_Noeud(n), b->X_Noeud(n));
        EXPECT_EQ(a->Y_Noeud(n), b->Y_Noeud(n));
    }
}

// One refused input: ier is the value both reports must carry, and regle the text that starts the
// first report.
struct CasRefus {
    const char *nom;
    Sommets contour;
    Sommets points;
    double pas;
    int ier;
    const char *regle;  // the rule the input broke, named in the first box
};

class MaillageRefuse : public ::testing::TestWithParam<CasRefus> {};

// Beyond the tables the mesh is refused with the mesher's two reports and the
// solver stays unusable; nothing is written past a table (the sanitizers
// watch the native run).
TEST_P(MaillageRefuse, RapporteEtRendLaMain)
{
    Capture capture;
    const CasRefus &cas = GetParam();
    auto e = Entree(cas.contour, cas.points, cas.pas);
    // Outlines longer than ten vertices have their count written straight into nb_contour.
    if (cas.contour.size() > 10) e->nb_contour = static_cast<int32_t>(cas.contour.size());
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    EXPECT_EQ(c->Etat(), 952);
    const auto &r = Capture::rapports();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].ligne, 952);
    EXPECT_EQ(r[1].ligne, 957);
    for (const Rapport &x : r) {
        EXPECT_EQ(x.fichier, "Calcul3D");
        EXPECT_EQ(x.kind, 0);
        EXPECT_EQ(x.valeur, static_cast<float>(cas.ier));
    }
    EXPECT_EQ(r[0].variable, std::string(cas.regle) + " : ier = ");
    EXPECT_EQ(r[1].variable, "ier = ");
    // Non-null and non-zero starting values let the test see Resolution reset both outputs to null
    // and 0 on a refused model.
    Facet *f = reinterpret_cast<Facet *>(1);
    int32_t n = 7;
    const float v[50] = {};
    EXPECT_EQ(c->Resolution(v, &f, &n), -1);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Capture::rapports().size(), 2u);  // no further box
}

Sommets Beaucoup_De_Points(int n)
{
    Sommets p;
    for (int i = 0; i < n; ++i) p.push_back({1.0 + (i % 10) * 1.5, 1.0 + (i / 10) * 1.5});
    return p;
}

// At step 0.5 the square has 80 contour nodes, under 100, but 19 × 19 = 361 inner candidates, over
// 200. At step 0.09 each side needs about 111 segments. Invalid input gives ier 1 and exceeded
// capacity ier 2.
const CasRefus REFUS[] = {
    {"noeuds_internes", Rectangle(10, 10), {{5, 5}}, 0.5, 2,
     "PLUS DE 200 NOEUDS : PAS TROP PETIT POUR LE CONTOUR"},
    {"noeuds_contour", Rectangle(10, 10), {{5, 5}}, 0.09, 2,
     "PLUS DE 100 NOEUDS SUR LE CONTOUR : PAS TROP PETIT"},
    {"pas_enorme_division", Rectangle(1e6, 1e6), {{5, 5}}, 1e-3, 2,
     "PLUS DE 100 NOEUDS SUR LE CONTOUR : PAS TROP PETIT"},
    {"pas_nul", Rectangle(10, 10), {{5, 5}}, 0.0, 1, "PAS NUL, NEGATIF OU NON FINI"},
    {"pas_negatif", Rectangle(10, 10), {{5, 5}}, -1.0, 1, "PAS NUL, NEGATIF OU NON FINI"},
    {"pas_non_fini", Rectangle(10, 10), {{5, 5}}, NAN, 1, "PAS NUL, NEGATIF OU NON FINI"},
    {"trop_de_points", Rectangle(20, 20), Beaucoup_De_Points(51), 1.0, 2,
     "PLUS DE 50 POINTS DE MESURE"},
    {"contour_de_deux", {{0, 0}, {10, 0}}, {{5, 5}}, 1.0, 1,
     "LE CONTOUR DOIT AVOIR DE 3 A 10 SOMMETS"},
    {"contour_plat", {{0, 0}, {10, 0}, {20, 0}}, {{5, 5}}, 1.0, 1, "CONTOUR D AIRE NULLE"},
    {"contour_noeud_papillon", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {{2, 5}}, 1.0, 1,
     "LE CONTOUR SE RECOUPE"},
    {"contour_qui_se_touche", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, {{2, 5}}, 1.0, 1,
     "LE CONTOUR SE RECOUPE"},
    {"contour_qui_revient", {{0, 0}, {10, 0}, {10, 10}, {10, 5}, {0, 10}}, {{2, 5}}, 1.0, 1,
     "LE CONTOUR SE RECOUPE"},
    {"sommet_non_fini", {{0, 0}, {10, 0}, {INFINITY, 10}, {0, 10}}, {{2, 5}}, 1.0, 1,
     "SOMMET DE CONTOUR NON FINI"},
};

INSTANTIATE_TEST_SUITE_P(Refus, MaillageRefuse, ::testing::ValuesIn(REFUS),
                         [](const auto &info) { return std::string(info.param.nom); });

TEST(Maillage, ContourDeOnzeSommetsRefuse)
{
    Capture capture;
    auto e = Entree(Rectangle(10, 10), {{5, 5}}, 1.0);
    // nb_contour is forced to 11 whatever vertices were given; the count check alone must refuse
    // it with ier 1.
    e->nb_contour = 11;
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    EXPECT_EQ(c->Etat(), 952);
    ASSERT_FALSE(Capture::rapports().empty());
    EXPECT_EQ(Capture::rapports()[0].valeur, 1.0f);
}

TEST(Maillage, CapaciteReelleAcceptee)
{
    // Close to 200 nodes, the real capacity of the equation system.
    Capture capture;
    // Step 7.5 on the 120 by 80 sheet must stay accepted, with the node count between 180 and
    // NB_MAX_NOEUDS.
    auto e = Entree(Rectangle(120, 80), Points_Feuille(), 7.5);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    ASSERT_EQ(c->Etat(), 0);
    EXPECT_GT(c->Nb_Noeuds(), 180);
    EXPECT_LE(c->Nb_Noeuds(), Calcul3D::NB_MAX_NOEUDS);
    ASSERT_NO_FATAL_FAILURE(Verifie_Maillage(*c, 120.0 * 80.0));
}

}  // namespace
