// Solves: values at the measuring nodes, rigid-body cases, linearity, and
// agreement with an independent solve of the constrained system.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "outils_fem.h"

namespace {

using namespace essais_fem;

std::unique_ptr<Calcul3D> Solveur(const std::unique_ptr<Calcul3DInput> &e)
{
    // The state check does not stop the caller; the solver is returned either way.
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    EXPECT_EQ(c->Etat(), 0);
    return c;
}

std::unique_ptr<Calcul3D> Solveur_Feuille()
{
    return Solveur(Entree(Rectangle(120, 80), Points_Feuille(), 10.0));
}

// 50 slots, with the first n set to echelle · sin(0.7 i + 0.3) and the rest zero. For i = 0 this
// is about 0.2955 · echelle.
std::vector<float> Valeurs_Variees(int n, float echelle = 1.0f)
{
    std::vector<float> v(50, 0.0f);
    for (int i = 0; i < n; ++i) v[i] = echelle * std::sin(0.7f * i + 0.3f);
    return v;
}

std::vector<float> Deflexions(const Calcul3D &c)
{
    // Indexed 1..Nb_Noeuds, matching node numbers; slot 0 stays 0.
    std::vector<float> w(c.Nb_Noeuds() + 1);
    for (int n = 1; n <= c.Nb_Noeuds(); ++n) w[n] = c.Deflexion_Noeud(n);
    return w;
}

// The element is computed in 64-bit floats and the values are imposed about
// their mean: a constant comes back as that constant, to the last bit of the
// 32-bit output.

TEST(Resolution, ValeurConstanteDonneUnPlanHorizontal)
{
    Capture capture;
    auto c = Solveur_Feuille();
    // Every one of the 50 values is 3.75, and each facet vertex must come back exactly 3.75.
    std::vector<float> v(50, 3.75f);
    Facet *f = nullptr;
    int32_t n = 0;
    ASSERT_EQ(c->Resolution(v.data(), &f, &n), 0);
    // One facet per base triangle.
    ASSERT_EQ(n, c->Nb_Triangles());
    for (int t = 0; t < n; ++t)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(f[t].sommet[s].valeur, 3.75);
}

TEST(Resolution, UnSeulPointDonneUnPlanHorizontal)
{
    Capture capture;
    auto c = Solveur(Entree(Rectangle(120, 80), {{30, 20}}, 10.0));
    // Only the first value is −2.5 and the rest are zero; the whole surface must be −2.5.
    const float v[50] = {-2.5f};
    Facet *f = nullptr;
    int32_t n = 0;
    ASSERT_EQ(c->Resolution(v, &f, &n), 0);
    ASSERT_GT(n, 0);
    for (int t = 0; t < n; ++t)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(f[t].sommet[s].valeur, -2.5);
}

TEST(Resolution, NoeudsMesuresPrennentLeurValeur)
{
    Capture capture;
    auto c = Solveur_Feuille();
    const auto v = Valeurs_Variees(39, 20.0f);
    ASSERT_EQ(c->Resolution(v.data(), nullptr, nullptr), 0);
    const int ncn = c->Nb_Noeuds_Contour();
    // Measuring point i is node ncn + 1 + i, and its deflection must equal the given value
    // exactly.
    for (int i = 0; i < 39; ++i) EXPECT_EQ(c->Deflexion_Noeud(ncn + 1 + i), v[i]) << i;
}

TEST(Resolution, LineaireEtInvarianteParTranslation)
{
    Capture capture;
    auto c = Solveur_Feuille();
    const auto a = Valeurs_Variees(39, 0.5f);
    std::vector<float> b(50, 0.0f);
    for (int i = 0; i < 39; ++i) b[i] = 0.4f * std::cos(1.3f * i);
    std::vector<float> somme(50, 0.0f), decale(50, 0.0f);
    for (int i = 0; i < 39; ++i) {
        somme[i] = 0.5f * a[i] - 0.25f * b[i];
        decale[i] = a[i] + 0.75f;
    }
    // The same solver is reused for all four solves, so no earlier solve may leak into a later
    // one.
    c->Resolution(a.data(), nullptr, nullptr);
    const auto wa = Deflexions(*c);
    c->Resolution(b.data(), nullptr, nullptr);
    const auto wb = Deflexions(*c);
    c->Resolution(somme.data(), nullptr, nullptr);
    const auto ws = Deflexions(*c);
    c->Resolution(decale.data(), nullptr, nullptr);
    const auto wd = Deflexions(*c);
    for (int n = 1; n <= c->Nb_Noeuds(); ++n) {
        // 0.5 a − 0.25 b must give the same combination of deflections, and adding 0.75 everywhere
        // must shift every node by 0.75, within 1e-6.
        EXPECT_NEAR(ws[n], 0.5 * wa[n] - 0.25 * wb[n], 1e-6) << n;
        EXPECT_NEAR(wd[n], wa[n] + 0.75, 1e-6) << n;
    }
}

TEST(Resolution, RepeteeDonneLeMemeResultat)
{
    Capture capture;
    auto c = Solveur_Feuille();
    const auto a = Valeurs_Variees(39, 3.0f);
    const auto b = Valeurs_Variees(39, -7.0f);
    Facet *f = nullptr;
    int32_t n = 0;
    c->Resolution(a.data(), &f, &n);
    // The first result is copied before the next two calls; the third call must reproduce it byte
    // for byte.
    const std::vector<Facet> premiere(f, f + n);
    c->Resolution(b.data(), &f, &n);
    c->Resolution(a.data(), &f, &n);
    ASSERT_EQ(static_cast<size_t>(n), premiere.size());
    EXPECT_EQ(std::memcmp(premiere.data(), f, sizeof(Facet) * n), 0);
}

TEST(Resolution, EgaleAEliminationComplete)
{
    Capture capture;
    auto c = Solveur_Feuille();
    const auto v = Valeurs_Variees(39, 12.0f);
    Facet *f = nullptr;
    int32_t n = 0;
    // The full-elimination solve and the regular one must agree exactly at every facet vertex.
    ASSERT_EQ(c->Resolution_Elimination_Complete(v.data(), &f, &n), 0);
    const std::vector<Facet> complete(f, f + n);
    ASSERT_EQ(c->Resolution(v.data(), &f, &n), 0);
    ASSERT_EQ(static_cast<size_t>(n), complete.size());
    for (int t = 0; t < n; ++t)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(complete[t].sommet[s].valeur, f[t].sommet[s].valeur);
}

TEST(Resolution, FacettesSuiventLesTrianglesDansLeSensDirect)
{
    Capture capture;
    auto c = Solveur_Feuille();
    const auto v = Valeurs_Variees(39);
    // The globals receive the facets directly.
    ASSERT_EQ(c->Resolution(v.data(), &Facettes_3D, &Nb_Facettes_3D), 0);
    ASSERT_EQ(Nb_Facettes_3D, c->Nb_Triangles());
    for (int t = 1; t <= Nb_Facettes_3D; ++t) {
        // Facet t − 1 belongs to triangle t, with vertices in the same order.
        const Facet &f = Facettes_3D[t - 1];
        for (int s = 0; s < 3; ++s) {
            const int noeud = c->Sommet_Triangle(t, s);
            EXPECT_EQ(f.sommet[s].x, c->X_Noeud(noeud));
            EXPECT_EQ(f.sommet[s].y, c->Y_Noeud(noeud));
            EXPECT_EQ(f.sommet[s].valeur, c->Deflexion_Noeud(noeud));
        }
        // Twice the signed area, positive only for counter-clockwise vertices.
        const double aire = (f.sommet[1].x - f.sommet[0].x) * (f.sommet[2].y - f.sommet[0].y) -
                            (f.sommet[2].x - f.sommet[0].x) * (f.sommet[1].y - f.sommet[0].y);
        EXPECT_GT(aire, 0.0);
    }
    // The solver is destroyed first; the globals are then set back to null and zero so later tests
    // start with them empty.
    c.reset();
    Facettes_3D = nullptr;
    Nb_Facettes_3D = 0;
}

TEST(Resolution, SansPointDeMesureRefusee)
{
    Capture capture;
    auto e = Entree(Rectangle(30, 20), {}, 2.0);
    auto c = std::make_unique<Calcul3D>(e.get(), 0);
    EXPECT_EQ(c->Etat(), 1294);
    ASSERT_EQ(Capture::rapports().size(), 1u);
    EXPECT_EQ(Capture::rapports()[0].ligne, 1294);
    Facet *f = nullptr;
    int32_t n = 5;
    // With no measuring point, Resolution returns −1, sets the facets to null and the count to 0,
    // even with null values.
    EXPECT_EQ(c->Resolution(nullptr, &f, &n), -1);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(n, 0);
}

// Energy of the assembled field w = x^2/2 over the whole mesh: 1/2 D area.
TEST(Assemblage, EssaiDuPatch)
{
    Capture capture;
    for (double pas : {10.0, 7.5}) {
        auto e = Entree(Rectangle(120, 80), Points_Feuille(), pas);
        auto c = Solveur(e);
        // The displacement vector is indexed 1..Nb_Equations. Slot 3 gets w = x²/2, slot 4 gets 0
        // and slot 5 gets −x at every node.
        std::vector<double> u(c->Nb_Equations() + 1, 0.0);
        for (int n = 1; n <= c->Nb_Noeuds(); ++n) {
            const double x = c->X_Noeud(n);
            u[c->Equation(n, 3)] = x * x / 2;
            u[c->Equation(n, 4)] = 0;
            u[c->Equation(n, 5)] = -x;
        }
        double energie = 0;
        for (int i = 1; i <= c->Nb_Equations(); ++i)
            for (int j = 1; j <= c->Nb_Equations(); ++j)
                energie += u[i] * c->Raideur(i, j) * u[j];
        energie /= 2;
        // d = 1 / (12 · 0.9375), about 0.0889. For 120 by 80 the expected energy is 0.5 · d ·
        // 9600, about 426.67, to a relative 1e-9, at both steps.
        const double d = 1.0 / (12.0 * (1.0 - 0.0625));
        EXPECT_NEAR(energie, 0.5 * d * 120 * 80, 1e-9 * 0.5 * d * 120 * 80) << pas;
        // The stiffness must also be exactly symmetric.
        for (int i = 1; i <= c->Nb_Equations(); ++i)
            for (int j = 1; j < i; ++j) ASSERT_EQ(c->Raideur(i, j), c->Raideur(j, i));
    }
}

// The constrained system solved apart: the measured DOFs are eliminated
// exactly (w given, slopes zero) and the free ones solved by Cholesky.
std::vector<double> Solution_Exacte(const Calcul3D &c, const std::vector<float> &v)
{
    // Reads the solver's stiffness entries, so this solve shares only the assembled matrix with
    // the solver.
    auto raideur = [&c](int i, int j) { return c.Raideur(i, j); };
    const int neq = c.Nb_Equations();
    std::vector<double> x(neq + 1, 0.0);
    std::vector<bool> impose(neq + 1, false);
    const int ncn = c.Nb_Noeuds_Contour();
    for (int i = 0; i < c.Nb_Points_Mesure(); ++i) {
        const int noeud = ncn + 1 + i;
        x[c.Equation(noeud, 3)] = v[i];
        // At a measured node, w is set to the value and both other DOFs are fixed at zero.
        impose[c.Equation(noeud, 3)] = impose[c.Equation(noeud, 4)] =
            impose[c.Equation(noeud, 5)] = true;
    }
    std::vector<int> libres;
    for (int e = 1; e <= neq; ++e)
        if (!impose[e]) libres.push_back(e);
    const size_t m = libres.size();
    std::vector<double> a(m * m), b(m);
    for (size_t i = 0; i < m; ++i) {
        double s = 0;
        for (int e = 1; e <= neq; ++e)
            if (impose[e]) s += raideur(libres[i], e) * x[e];
        // The right side moves the fixed DOFs over: b = −K(free, fixed) · x(fixed).
        b[i] = -s;
        for (size_t j = 0; j < m; ++j) a[i * m + j] = raideur(libres[i], libres[j]);
    }
    // In-place Cholesky: the lower triangle of a becomes L with a = L·Lᵀ. A non-positive pivot
    // means the free block is not positive definite.
    for (size_t j = 0; j < m; ++j) {
        double d = a[j * m + j];
        for (size_t k = 0; k < j; ++k) d -= a[j * m + k] * a[j * m + k];
        EXPECT_GT(d, 0.0);
        d = std::sqrt(d);
        a[j * m + j] = d;
        for (size_t i = j + 1; i < m; ++i) {
            double s = a[i * m + j];
            for (size_t k = 0; k < j; ++k) s -= a[i * m + k] * a[j * m + k];
            a[i * m + j] = s / d;
        }
    }
    // Forward substitution solves L y = b.
    for (size_t i = 0; i < m; ++i) {
        for (size_t k = 0; k < i; ++k) b[i] -= a[i * m + k] * b[k];
        b[i] /= a[i * m + i];
    }
    // Back substitution with Lᵀ, read as a[k][i]. The unsigned counter runs m−1 down to 0 and
    // stops without wrapping.
    for (size_t i = m; i-- > 0;) {
        for (size_t k = i + 1; k < m; ++k) b[i] -= a[k * m + i] * b[k];
        b[i] /= a[i * m + i];
    }
    for (size_t i = 0; i < m; ++i) x[libres[i]] = b[i];
    return x;
}

TEST(Resolution, AccordAvecEliminationExacteDesContraintes)
{
    Capture capture;
    struct Cas {
        std::unique_ptr<Calcul3DInput> entree;
        float echelle;
    };
    Cas cas[3] = {
        {Entree(Rectangle(120, 80), Points_Feuille(), 10.0), 1.0f},
        {Entree({{0, 0}, {20, 0}, {20, 8}, {8, 8}, {8, 20}, {0, 20}},
                {{4, 4}, {15, 4}, {4, 15}}, 2.0), 1.0f},
        {Entree(Rectangle(120, 80), Points_Feuille(), 7.5), 1.0f},
    };
    for (Cas &k : cas) {
        auto c = Solveur(k.entree);
        // The value count follows each case's own number of measuring points, three for the L
        // shape.
        const auto v = Valeurs_Variees(c->Nb_Points_Mesure(), k.echelle);
        ASSERT_EQ(c->Resolution(v.data(), nullptr, nullptr), 0);
        const auto x = Solution_Exacte(*c, v);
        for (int n = 1; n <= c->Nb_Noeuds(); ++n)
            EXPECT_NEAR(c->Deflexion_Noeud(n), x[c->Equation(n, 3)], 1e-7) << n;
    }
}

TEST(Rapport, TexteDeLaBoite)
{
    char t[256];
    // Kind 0 appends the value, with a trailing point for whole numbers: 2 gives "2." and 37 gives
    // "37.".
    Texte_Erreur_Calcul3D(t, sizeof t, "Calcul3D", 952, "ier = ", 0, 2.0f);
    EXPECT_STREQ(t, "ligne  952   dans le fichier Calcul3D -  la variable  ier = 2.");
    Texte_Erreur_Calcul3D(t, sizeof t, "Calcul3D", 3511, "bbsasiso : PIVOT NUL,EQUATION", 0, 37.0f);
    EXPECT_STREQ(t, "ligne  3511   dans le fichier Calcul3D -  la variable  "
                    "bbsasiso : PIVOT NUL,EQUATION37.");
    // Kind −1 leaves the value out.
    Texte_Erreur_Calcul3D(t, sizeof t, "Calcul3D", 1334, "texte", -1, 5.0f);
    EXPECT_STREQ(t, "ligne  1334   dans le fichier Calcul3D -  la variable  texte");
    // Kind 1 prints only the integer part: 2.9 gives "2".
    Texte_Erreur_Calcul3D(t, sizeof t, "M", 1, "v=", 1, 2.9f);
    EXPECT_STREQ(t, "ligne  1   dans le fichier M -  la variable  v=2");
    // Kind 0 keeps a fractional value as written: 0.5 gives "0.5".
    Texte_Erreur_Calcul3D(t, sizeof t, "M", 1, "v=", 0, 0.5f);
    EXPECT_STREQ(t, "ligne  1   dans le fichier M -  la variable  v=0.5");
}

}  // namespace
