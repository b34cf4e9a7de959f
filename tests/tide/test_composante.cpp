/*
 * Tests COMPOSANTE, which builds a sensor's tide tables from a synthetic model and stores the
 * model's constituents in a cache file named after the sensor, its axis and the model.
 * SetUpTestSuite writes one model into a temporary folder that every test shares, so each test
 * uses its own sensor names to keep their caches apart. SetUp installs a banner hook whose start
 * and end counts show whether a construction computed its constituents or read them back, and it
 * turns sharing on. TearDown removes the hook.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "tests/tide/outils_test.h"
#include "tide/composante.h"
#include "tide/maree_depot.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_synthetique.h"

using test_maree::DossierTemporaire;

namespace {

// Cache files are named with the cache path, a dot and this model name, for example
// TILT_X_A1.synth.
const char* const MODELE = "synth";
const double LAT_REF = 43.3, LON_REF = 5.4, ORIENTATION = 30.0;

// Bandeau adds to one of these counters on each call, so a start count of 1 after a construction
// means exactly one computation ran.
int bandeau_debuts = 0, bandeau_fins = 0;
void Bandeau(bool debut) { (debut ? bandeau_debuts : bandeau_fins)++; }

class TideComposante : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A raw pointer owned by the suite and freed in TearDownTestSuite, so the model is written
        // once for all tests rather than once per test.
        dossier_ = new DossierTemporaire("composante");
        maree::OptionsModeleSynthetique o;
        o.pas_degres = 2.0;
        std::string erreur;
        // The error text from the writer is appended to the failure message.
        ASSERT_TRUE(maree::Ecrit_Modele_Synthetique(dossier_->Chemin(), MODELE, o, erreur)) << erreur;
    }
    static void TearDownTestSuite()
    {
        delete dossier_;
        dossier_ = nullptr;
    }
    void SetUp() override
    {
        Definit_Crochet_Bandeau_Maree(Bandeau);
        // The counters are reset after the hook is installed, so each test counts only its own
        // constructions.
        bandeau_debuts = bandeau_fins = 0;
        // Sharing is switched on again for each test because
        // XAndYShareTheLoadAndMatchTheUnsharedWay turns it off for one construction.
        maree::DepotMaree::Instance().Regle_Partage(true);
    }
    // Removing the hook stops later code from calling into counters that belong to this suite.
    void TearDown() override { Definit_Crochet_Bandeau_Maree(nullptr); }

    std::string Cache(const std::string& capteur, char axe = 'X')
    {
        return Chemin_Cache_Composante(dossier_->Chemin(), axe, capteur);
    }
    // Builds a component at the reference place, offset by x and y. For axis X the last angle is
    // ORIENTATION (30), and for Y it is ORIENTATION - 90 (-60).
    std::unique_ptr<COMPOSANTE> Construit(const std::string& capteur, int annee, int jour, double x = 120.0,
                                          double y = -40.0, char axe = 'X', char type = 't')
    {
        return std::make_unique<COMPOSANTE>(Cache(capteur, axe).c_str(), annee, jour, LAT_REF, LON_REF, 15.0,
                                            ORIENTATION, x, y, type,
                                            axe == 'X' ? ORIENTATION : ORIENTATION - 90.0, MODELE);
    }
    static DossierTemporaire* dossier_;
};

DossierTemporaire* TideComposante::dossier_ = nullptr;

// Returns the largest absolute value among the NB_POINTS entries, or 0 for an all-zero table.
// Tests use it as a scale for relative tolerances.
double Echelle(const double* t)
{
    double m = 0;
    for (int i = 0; i < COMPOSANTE::NB_POINTS; ++i)
        m = std::max(m, std::fabs(t[i]));
    return m;
}

}  // namespace

// The first construction computes 9 constituents and 63 harmonics, fires the banner once and
// leaves no .tmp file behind. The second construction reads the cache without a banner; its direct
// table must match exactly and its indirect table within 1e-13 of the scale.
TEST_F(TideComposante, BuildsItsCacheOnceThenReadsIt)
{
    auto a = Construit("A1", 2026, 100);
    EXPECT_FALSE(a->cache_lu);
    EXPECT_EQ(a->nombre_constituants, 9);
    EXPECT_EQ(a->nombre_harmoniques, 63);
    EXPECT_EQ(bandeau_debuts, 1);
    EXPECT_EQ(bandeau_fins, 1);
    const std::string fichier = Cache("A1") + "." + MODELE;
    ASSERT_TRUE(maree::Fichier_Existe(fichier));
    EXPECT_FALSE(maree::Fichier_Existe(fichier + ".tmp"));
    EXPECT_GT(Echelle(a->table_indirect), 0.0);
    EXPECT_GT(Echelle(a->table_direct), 1e-8);

    auto b = Construit("A1", 2026, 100);
    EXPECT_TRUE(b->cache_lu);
    EXPECT_EQ(bandeau_debuts, 1);
    for (int i = 0; i < COMPOSANTE::NB_POINTS; i += 16) {
        EXPECT_EQ(b->table_direct[i], a->table_direct[i]);
        EXPECT_NEAR(b->table_indirect[i], a->table_indirect[i], 1e-13 * Echelle(a->table_indirect));
    }
}

TEST_F(TideComposante, InvalidCacheIsRebuilt)
{
    auto a = Construit("B1", 2026, 100);
    const std::string fichier = Cache("B1") + "." + MODELE;
    const std::string bon = test_maree::Lit_Texte(fichier);
    // The cases are an empty file, a zero count, a count of 3 with one line, and a NaN amplitude.
    // Each must be recomputed and rewritten to the same text as the good cache.
    for (const char* mauvais : {"", "0\n", "3\n  2  0  0  0  0  0 1 2\n", "1\n  2  0  0  0  0  0 nan 0\n"}) {
        test_maree::Ecrit_Texte(fichier, mauvais);
        // The counter is reset on each pass, so every bad cache shows exactly one recomputation.
        bandeau_debuts = 0;
        auto b = Construit("B1", 2026, 100);
        EXPECT_FALSE(b->cache_lu) << mauvais;
        EXPECT_EQ(bandeau_debuts, 1);
        EXPECT_EQ(b->nombre_constituants, 9);
        EXPECT_EQ(test_maree::Lit_Texte(fichier), bon);
    }
}

TEST_F(TideComposante, AnyDayCanBeAskedAndGivesThatDaysTable)
{
    auto c = Construit("C1", 2026, 100);
    const double echelle_i = Echelle(c->table_indirect), echelle_d = Echelle(c->table_direct);
    // Forward by one, by several (a weekend, a sleep), back, across a year end.
    const int jours[][2] = {{2026, 101}, {2026, 105}, {2026, 60}, {2026, 60}, {2027, 1}, {2025, 365}, {2026, 104}};
    for (const auto& j : jours) {
        const int heures[] = {0, 7, 13, 23};
        auto frais = Construit("C1", j[0], j[1]);
        for (int h : heures) {
            EXPECT_NEAR(c->calcule_effet_indirect(j[0], j[1], h, 17, 0),
                        frais->calcule_effet_indirect(j[0], j[1], h, 17, 0), 1e-9 * echelle_i)
                << j[0] << "/" << j[1] << " " << h;
            EXPECT_NEAR(c->calcule_effet_direct(j[0], j[1], h, 17, 0),
                        frais->calcule_effet_direct(j[0], j[1], h, 17, 0), 1e-12 * echelle_d)
                << j[0] << "/" << j[1] << " " << h;
        }
        // Only the day of the year is kept, so the last pair (2026, 104) leaves 104 here.
        EXPECT_EQ(c->jour_indirect, j[1]);
        EXPECT_EQ(c->jour_direct, j[1]);
    }
    // Dates that do not exist give 0, and leave the tables alone.
    EXPECT_EQ(c->calcule_effet_direct(1899, 10, 0, 0, 0), 0.0);
    EXPECT_EQ(c->calcule_effet_indirect(2026, 366, 0, 0, 0), 0.0);
    EXPECT_EQ(c->calcule_effet_indirect(2026, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(c->jour_indirect, 104);
}

// The table holds one point every 300 seconds. For 12:02:30, 43350 s / 300 = 144.5, which is
// halfway between T[144] and T[145]. For 23:59:59, 86399 / 300 = 287 + 299/300.
TEST_F(TideComposante, InterpolationWithinTheDay)
{
    auto c = Construit("D1", 2026, 200);
    const double* T = c->table_direct;
    EXPECT_EQ(c->calcule_effet_direct(2026, 200, 0, 0, 0), T[0]);
    EXPECT_NEAR(c->calcule_effet_direct(2026, 200, 12, 2, 30), (T[144] + T[145]) / 2, 1e-22);
    EXPECT_NEAR(c->calcule_effet_direct(2026, 200, 23, 59, 59), T[287] + (T[288] - T[287]) * 299.0 / 300.0, 1e-22);
    // Past the end of the day or before its start: held to the midnights.
    EXPECT_EQ(c->calcule_effet_direct(2026, 200, 24, 0, 0), T[288]);
    EXPECT_EQ(c->calcule_effet_direct(2026, 200, 25, 30, 0), T[288]);
    EXPECT_EQ(c->calcule_effet_direct(2026, 200, 0, 0, -5), T[0]);
    EXPECT_EQ(c->calcule_effet_indirect(2026, 200, 99, 99, 99), c->table_indirect[288]);
}

// With zero offsets the reference is kept exactly. An offset of 111240 along angle 0 adds one
// degree of latitude; along angle 90 it adds 1/cos(43.3°) degrees of longitude.
TEST_F(TideComposante, PlaceFromTheOffsets)
{
    auto ref = Construit("E1", 2026, 10, 0.0, 0.0);
    EXPECT_EQ(ref->latitude, LAT_REF);
    EXPECT_EQ(ref->longitude, LON_REF);
    COMPOSANTE nord(Cache("E2").c_str(), 2026, 10, LAT_REF, LON_REF, 0, 0.0, 111240.0, 0.0, 't', 0.0, MODELE);
    EXPECT_NEAR(nord.latitude, LAT_REF + 1.0, 1e-12);
    EXPECT_NEAR(nord.longitude, LON_REF, 1e-12);
    COMPOSANTE est(Cache("E3").c_str(), 2026, 10, LAT_REF, LON_REF, 0, 90.0, 111240.0, 0.0, 't', 90.0, MODELE);
    EXPECT_NEAR(est.latitude, LAT_REF, 1e-12);
    EXPECT_NEAR(est.longitude, LON_REF + 1.0 / std::cos(LAT_REF * 3.14159265358979323846 / 180.0), 1e-12);
}

// A distant place (-60, 150) is built between two constructions of F2, and F2's value at index 77
// must not change.
TEST_F(TideComposante, EachPlaceKeepsItsOwnConstants)
{
    auto b_seul = Construit("F2", 2026, 10, 90000.0, 50000.0);
    const double valeur = b_seul->table_direct[77];
    b_seul.reset();
    COMPOSANTE loin(Cache("F1").c_str(), 2026, 10, -60.0, 150.0, 3000.0, 0.0, 0.0, 0.0, 't', 0.0, MODELE);
    auto b = Construit("F2", 2026, 10, 90000.0, 50000.0);
    EXPECT_EQ(b->table_direct[77], valeur);
}

// X and Y at the same place each fire the banner once. The unshared X cache G2 must match the
// shared X cache G1, while the X and Y caches differ because their angles differ.
TEST_F(TideComposante, XAndYShareTheLoadAndMatchTheUnsharedWay)
{
    auto x = Construit("G1", 2026, 10, 300.0, 20.0, 'X');
    auto y = Construit("G1", 2026, 10, 300.0, 20.0, 'Y');
    EXPECT_EQ(bandeau_debuts, 2);
    maree::DepotMaree::Instance().Regle_Partage(false);
    auto x2 = Construit("G2", 2026, 10, 300.0, 20.0, 'X');
    maree::DepotMaree::Instance().Regle_Partage(true);
    EXPECT_EQ(test_maree::Lit_Texte(Cache("G1") + "." + MODELE), test_maree::Lit_Texte(Cache("G2") + "." + MODELE));
    EXPECT_NE(test_maree::Lit_Texte(Cache("G1", 'X') + "." + MODELE),
              test_maree::Lit_Texte(Cache("G1", 'Y') + "." + MODELE));
}

TEST_F(TideComposante, UnsafeNamesNeverReachThePath)
{
    // The path is the folder joined with TILT_, the axis letter, an underscore and the sensor
    // name.
    EXPECT_EQ(Chemin_Cache_Composante("/t", 'X', "HLS1"), maree::Joint_Chemin("/t", "TILT_X_HLS1"));
    EXPECT_EQ(Chemin_Cache_Composante("/t", 'Y', "REF"), maree::Joint_Chemin("/t", "TILT_Y_REF"));
    // A name with a separator, "..", a drive colon or no characters gives an empty path, and so
    // does any axis other than X or Y.
    for (const char* nom : {"../x", "a/b", "a\\b", "..", "", "c:x"})
        EXPECT_EQ(Chemin_Cache_Composante("/t", 'X', nom), "") << nom;
    EXPECT_EQ(Chemin_Cache_Composante("/t", 'Z', "A"), "");

    // A model name with a separator: no file is opened or written with it.
    const std::string cache = Cache("H1");
    // With the refused model name there are no constituents and the indirect effect is 0, but the
    // direct effect is still computed.
    COMPOSANTE m(cache.c_str(), 2026, 10, LAT_REF, LON_REF, 0, 0, 0, 0, 't', 0, "../synth");
    EXPECT_EQ(m.nombre_constituants, 0);
    EXPECT_EQ(m.calcule_effet_indirect(2026, 10, 5, 0, 0), 0.0);
    EXPECT_NE(m.calcule_effet_direct(2026, 10, 5, 0, 0), 0.0);

    // A cache path that climbs out of its folder is not used, the load still is.
    const std::string climb = dossier_->Fichier("sub/../TILT_X_H2");
    // The last argument names the folder the cache must stay in. The climbing path is refused, so
    // no cache file is written, but the 9 constituents are still computed.
    COMPOSANTE c(climb.c_str(), 2026, 10, LAT_REF, LON_REF, 0, 0, 0, 0, 't', 0, MODELE, dossier_->Chemin().c_str());
    EXPECT_EQ(c.nombre_constituants, 9);
    EXPECT_FALSE(maree::Fichier_Existe(dossier_->Fichier("TILT_X_H2.synth")));
}

TEST_F(TideComposante, CurrentDirectoryIsLeftAlone)
{
    // Construction must leave the process's working directory where it was.
    const auto avant = std::filesystem::current_path();
    auto c = Construit("I1", 2026, 10);
    EXPECT_EQ(std::filesystem::current_path(), avant);
}

TEST_F(TideComposante, MissingGreenFileGivesNoCacheAndNoHang)
{
    DossierTemporaire d("sans_green");
    for (const auto& e : std::filesystem::directory_iterator(dossier_->Chemin())) {
        const std::string nom = e.path().filename().string();
        // Copies the files with ".synth" at position 2 of their name and the lndsea mask files,
        // and leaves out green.gbav.std.
        if (nom.find("." + std::string(MODELE)) == 2 || nom.rfind("lndsea", 0) == 0)
            std::filesystem::copy_file(e.path(), d.Fichier(nom));
    }
    const std::string cache = Chemin_Cache_Composante(d.Chemin(), 'X', "J1");
    auto sans = std::make_unique<COMPOSANTE>(cache.c_str(), 2026, 10, LAT_REF, LON_REF, 0, 0, 0, 0, 't', 0, MODELE);
    // Without the green file there are no constituents, the indirect table is all zero and no
    // cache is stored, so a later construction can still build one.
    EXPECT_EQ(sans->nombre_constituants, 0);
    EXPECT_EQ(Echelle(sans->table_indirect), 0.0);
    EXPECT_FALSE(maree::Fichier_Existe(cache + "." + MODELE));

    // Once the file is there, the next construction builds the cache.
    std::filesystem::copy_file(dossier_->Fichier("green.gbav.std"), d.Fichier("green.gbav.std"));
    auto avec = std::make_unique<COMPOSANTE>(cache.c_str(), 2026, 10, LAT_REF, LON_REF, 0, 0, 0, 0, 't', 0, MODELE);
    EXPECT_EQ(avec->nombre_constituants, 9);
    EXPECT_TRUE(maree::Fichier_Existe(cache + "." + MODELE));

    // Without any model file: nothing to store either.
    DossierTemporaire vide("vide");
    const std::string cache2 = Chemin_Cache_Composante(vide.Chemin(), 'X', "J2");
    COMPOSANTE rien(cache2.c_str(), 2026, 10, LAT_REF, LON_REF, 0, 0, 0, 0, 't', 0, MODELE);
    EXPECT_EQ(rien.nombre_harmoniques, 0);
    EXPECT_FALSE(maree::Fichier_Existe(cache2 + "." + MODELE));
}

TEST_F(TideComposante, OceanTideLetter)
{
    // At sea the ocean tide itself; on land (inside a synthetic continent)
    // constituents without tide, which the admittance ignores.
    COMPOSANTE mer(Cache("K1").c_str(), 2026, 10, -30.0, 200.0, 0, 0, 0, 0, 'o', 0, MODELE);
    // For type 'o' at sea, the direct table stays zero and the indirect table carries the tide.
    EXPECT_EQ(mer.nombre_constituants, 9);
    EXPECT_EQ(mer.nombre_harmoniques, 63);
    EXPECT_EQ(Echelle(mer.table_direct), 0.0);
    EXPECT_GT(Echelle(mer.table_indirect), 0.01);
    // This checks that (15, 20) lies inside the synthetic continent, so the next construction gets
    // 9 constituents but an all-zero indirect table.
    ASSERT_TRUE(maree::Terre_Synthetique(15.0, 20.0));
    COMPOSANTE terre(Cache("K2").c_str(), 2026, 10, 15.0, 20.0, 0, 0, 0, 0, 'o', 0, MODELE);
    EXPECT_EQ(terre.nombre_constituants, 9);
    EXPECT_EQ(Echelle(terre.table_indirect), 0.0);
}
