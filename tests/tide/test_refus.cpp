// Tide files that cannot be trusted: model grids of a wave outside the table
// or of the same wave twice, caches that list a wave twice or amplitudes no
// tide has, caches of another place, places that cannot be, and the reports
// that say so.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/tide/outils_test.h"
#include "tide/composante.h"
#include "tide/maree_depot.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_rapport.h"
#include "tide/maree_synthetique.h"

using test_maree::Dit_Selon;
using test_maree::DossierTemporaire;
using test_maree::Ecrit_Texte;
using test_maree::Lit_Texte;
using test_maree::Textes_Programme;

namespace {

// Grids are "<wave>.synth" files in the folder, and each cache path gets ".synth" appended.
const char* const MODELE = "synth";
const double LAT = 43.3, LON = 5.4, ORIENTATION = 30.0;

// Every report caught by Capture, in order. Tests clear it before the step whose reports they
// count.
std::vector<std::pair<int, std::string>> rapports;
void Capture(int cause, const char* texte) { rapports.push_back({cause, texte}); }

// The faults as the program says them to a French operator.
void En_Francais(int cause, const FauteLecture& faute)
{
    // Built on the first call only. The fault is worded through the French table and passed on
    // under the same cause, so faults also end up in rapports.
    static const std::map<int, std::string> fr = Textes_Programme("fr");
    if (Rapport_Erreur_Maree)
        Rapport_Erreur_Maree(cause, Dit_Selon(fr, faute).c_str());
}

// Counts only banner starts (debut true), which the tests use as the number of slow rebuilds.
int bandeaux = 0;
void Bandeau(bool debut) { bandeaux += debut ? 1 : 0; }

int Nombre(int cause)
{
    int n = 0;
    for (const auto& r : rapports)
        n += r.first == cause;
    return n;
}

// The first report of that cause. "<aucun>" makes any find for a file name fail when nothing was
// reported.
std::string Texte(int cause)
{
    for (const auto& r : rapports)
        if (r.first == cause)
            return r.second;
    return "<aucun>";
}

bool Tout_Fini(const double* t, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(t[i]))
            return false;
    return true;
}

// Largest magnitude over NB_POINTS values. Zero means the table is all zeros.
double Echelle(const double* t)
{
    double m = 0;
    for (int i = 0; i < COMPOSANTE::NB_POINTS; ++i)
        m = std::max(m, std::fabs(t[i]));
    return m;
}

// Each test gets its own synthetic model with a 5-degree grid, an emptied DepotMaree and both
// report hooks redirected. TearDown puts back the hooks saved in SetUp.
class TideRefus : public ::testing::Test {
protected:
    // A fresh model folder, nothing remembered of the files, no report.
    void Nouveau_Dossier()
    {
        dossier_ = std::make_unique<DossierTemporaire>("refus");
        maree::OptionsModeleSynthetique o;
        o.pas_degres = 5.0;
        std::string erreur;
        ASSERT_TRUE(maree::Ecrit_Modele_Synthetique(dossier_->Chemin(), MODELE, o, erreur)) << erreur;
        // Emptied so that grids already read from an earlier folder are not reused with this one.
        maree::DepotMaree::Instance().Vide();
        // Reports from the model writing, or from an earlier folder, must not count.
        rapports.clear();
    }
    void SetUp() override
    {
        // An ASSERT inside a helper only leaves the helper. This wrapper makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(Nouveau_Dossier());
        maree::DepotMaree::Instance().Regle_Partage(true);
        // Saved before being replaced so TearDown can restore them, and so a test can put the
        // original report hook back.
        ancien_ = Rapport_Erreur_Maree;
        ancienne_ = Rapport_Faute_Maree;
        Rapport_Erreur_Maree = Capture;
        Rapport_Faute_Maree = En_Francais;
        Definit_Crochet_Bandeau_Maree(Bandeau);
        bandeaux = 0;
    }
    void TearDown() override
    {
        Rapport_Erreur_Maree = ancien_;
        Rapport_Faute_Maree = ancienne_;
        Definit_Crochet_Bandeau_Maree(nullptr);
        maree::DepotMaree::Instance().Vide();
    }
    std::string Cache(const std::string& capteur, char axe = 'X')
    {
        return Chemin_Cache_Composante(dossier_->Chemin(), axe, capteur);
    }
    std::string Fichier_Cache(const std::string& capteur, char axe = 'X')
    {
        // The name the reports give the file, such as TILT_X_E1.synth.
        return Cache(capteur, axe) + "." + MODELE;
    }
    std::unique_ptr<COMPOSANTE> Construit(const std::string& capteur, double lat = LAT, double orientation = ORIENTATION,
                                          double altitude = 15.0, double x = 120.0, double y = -40.0, double lon = LON)
    {
        // Built at year 2026, day 100, with calculation type 't'. The constructor either reads the
        // cache at this path or computes it and writes it.
        return std::make_unique<COMPOSANTE>(Cache(capteur).c_str(), 2026, 100, lat, lon, altitude, orientation, x, y,
                                            't', orientation, MODELE);
    }
    // Rewrites the grid of a wave with other Doodson numbers.
    void Change_Doodson(const std::string& onde, const int d[6])
    {
        maree::GrilleOcean g;
        FauteLecture erreur;
        const std::string chemin = dossier_->Fichier(onde + "." + MODELE);
        // Reads the whole grid, changes only its Doodson number and writes it back, so the
        // amplitudes stay those of the named wave.
        ASSERT_TRUE(maree::Lit_Modele(chemin, g, erreur)) << erreur.message;
        for (int j = 0; j < 6; ++j)
            g.doodson[j] = d[j];
        ASSERT_TRUE(maree::Ecrit_Modele(chemin, g));
    }
    void Copie_Grille(const std::string& de, const std::string& vers)
    {
        // Removed first: the overwriting copy of some runtimes refuses an existing file.
        std::filesystem::remove(dossier_->Fichier(vers + "." + MODELE));
        // Two files now carry the same Doodson number under different wave names.
        std::filesystem::copy_file(dossier_->Fichier(de + "." + MODELE), dossier_->Fichier(vers + "." + MODELE));
    }

    std::unique_ptr<DossierTemporaire> dossier_;
    Fonction_Rapport_Maree ancien_ = nullptr;
    Fonction_Faute_Maree ancienne_ = nullptr;
};

}  // namespace

TEST(TideHarmoniquesRefus, ASecondConstituentOfTheSameWaveIsIgnored)
{
    const int M2[6] = {2, 0, 0, 0, 0, 0}, K1[6] = {1, 1, 0, 0, 0, 0}, O1[6] = {1, -1, 0, 0, 0, 0};
    const int S2[6] = {2, 2, -2, 0, 0, 0}, N2[6] = {2, -1, 0, 1, 0, 0};
    std::vector<maree::Constituant> c;
    for (const int* d : {M2, K1, O1, S2, N2}) {
        maree::Constituant k;
        std::copy(d, d + 6, k.doodson);
        // Distinct amplitudes (1e-8, 2e-8, …) and phases (0, 20, …) make any swap of constituents
        // show in the outputs.
        k.amplitude = 1e-8 * (1 + c.size());
        k.phase = 20.0 * c.size();
        c.push_back(k);
    }
    maree::DateArguments date;
    date.annee = 2026;
    date.jour = 50;
    double A[67], F[67], P[67], A2[67], F2[67], P2[67];
    const int n = maree::Admittance(c, date, A, F, P, 67);
    // The same wave once more, with other values: it changes nothing.
    std::vector<maree::Constituant> double_m2 = c;
    // M2 repeated at the end with another amplitude, and K1 repeated at index 2 after its first
    // entry. Exact equality with the plain list means the earlier entry of each wave is the one
    // used.
    double_m2.push_back(c[0]);
    double_m2.back().amplitude = 5e-8;
    double_m2.insert(double_m2.begin() + 2, c[1]);
    ASSERT_EQ(maree::Admittance(double_m2, date, A2, F2, P2, 67), n);
    for (int k = 0; k < n; ++k) {
        ASSERT_TRUE(std::isfinite(A2[k]) && std::isfinite(P2[k])) << k;
        EXPECT_EQ(A2[k], A[k]) << k;
        EXPECT_EQ(P2[k], P[k]) << k;
    }
}

TEST(TideFichiersRefus, CachesListingAWaveTwiceOrAmplitudesNoTideHasAreRefused)
{
    DossierTemporaire d("cache_refus");
    FauteLecture raison;
    std::vector<maree::Constituant> lu;
    // Each text is a cache: a count line, then lines of six Doodson digits, an amplitude and a
    // phase. Lit_Cache must return false and leave a fault that tests true.
    const struct {
        const char* cas;
        const char* texte;
    } refuses[] = {
        {"wave twice", "2\n  2  0  0  0  0  0 1e-8 10\n  2  0  0  0  0  0 1e-8 10\n"},
        {"wave twice, apart", "3\n  2  0  0  0  0  0 1e-8 10\n  1  1  0  0  0  0 1e-8 0\n  2  0  0  0  0  0 2e-8 1\n"},
        {"amplitude 1e100", "1\n  2  0  0  0  0  0 1e100 10\n"},
        {"amplitude just beyond", "1\n  2  0  0  0  0  0 100001 10\n"},
        {"phase 1e300", "1\n  2  0  0  0  0  0 1e-8 1e300\n"},
    };
    for (const auto& r : refuses) {
        Ecrit_Texte(d.Fichier("faux.mod"), r.texte);
        // Cleared so that a fault left by the previous case cannot satisfy the check.
        raison = FauteLecture();
        EXPECT_FALSE(maree::Lit_Cache(d.Fichier("faux.mod"), lu, &raison)) << r.cas;
        EXPECT_TRUE(raison) << r.cas;
    }
    // What a tide can be in any unit is still read; several constituents
    // without tide (land points of the ocean tide) are not the same wave.
    Ecrit_Texte(d.Fichier("bon.mod"), "3\n  2  0  0  0  0  0 8000 -179.5\n  0  0  0  0  0  0 0 0\n  0  0  0  0  0  0 0 0\n");
    EXPECT_TRUE(maree::Lit_Cache(d.Fichier("bon.mod"), lu, &raison)) << raison.message;

    // Nothing that would be refused is written.
    std::vector<maree::Constituant> c(2);
    c[0].doodson[0] = c[1].doodson[0] = 2;
    c[0].amplitude = c[1].amplitude = 1e-8;
    EXPECT_FALSE(maree::Ecrit_Cache(d.Fichier("double.mod"), c));
    EXPECT_FALSE(maree::Fichier_Existe(d.Fichier("double.mod")));
    c.pop_back();
    c[0].amplitude = 1e100;
    EXPECT_FALSE(maree::Ecrit_Cache(d.Fichier("enorme.mod"), c));
    c[0].amplitude = 1e-8;
    c[0].doodson[1] = 7;
    EXPECT_FALSE(maree::Ecrit_Cache(d.Fichier("inconnue.mod"), c));
}

TEST(TideFichiersRefus, PlaceFileBesideTheCache)
{
    DossierTemporaire d("lieu");
    const std::string cache = d.Fichier("TILT_X_A.mod");
    maree::LieuCache l;
    // The values must come back exactly equal. The place file keeps enough digits for
    // 43.300000000000004 and a 16-digit longitude.
    l.latitude = 43.300000000000004;
    l.longitude = -5.123456789012345;
    l.altitude = 1234.5;
    l.type_calcul = 't';
    l.azimut = -65.0;
    ASSERT_TRUE(maree::Ecrit_Lieu_Cache(cache, l));
    EXPECT_EQ(maree::Chemin_Lieu_Cache(cache), cache + ".lieu");
    maree::LieuCache lu;
    ASSERT_TRUE(maree::Lit_Lieu_Cache(cache, lu));
    EXPECT_EQ(lu.latitude, l.latitude);
    EXPECT_EQ(lu.longitude, l.longitude);
    EXPECT_EQ(lu.altitude, l.altitude);
    EXPECT_EQ(lu.type_calcul, 't');
    EXPECT_EQ(lu.azimut, l.azimut);
    EXPECT_TRUE(maree::Meme_Lieu(lu, l));
    // Meme_Lieu compares fields without tolerance: 1e-6 degree, 1 cm of height, 0.1 degree of
    // azimuth or another calculation type each count as another place.
    for (auto change : {+[](maree::LieuCache& x) { x.latitude += 1e-6; }, +[](maree::LieuCache& x) { x.longitude -= 1e-6; },
                        +[](maree::LieuCache& x) { x.altitude += 0.01; }, +[](maree::LieuCache& x) { x.azimut += 0.1; },
                        +[](maree::LieuCache& x) { x.type_calcul = 'g'; }}) {
        maree::LieuCache autre = l;
        change(autre);
        EXPECT_FALSE(maree::Meme_Lieu(autre, l));
    }
    // A damaged place file names no place.
    for (const char* texte : {"", "latitude=43\nlongitude=5\naltitude=0\ntype=t\n", "latitude=nan\nlongitude=5\naltitude=0\ntype=t\nazimut=0\n",
                              "latitude=43x\nlongitude=5\naltitude=0\ntype=t\nazimut=0\n"}) {
        Ecrit_Texte(maree::Chemin_Lieu_Cache(cache), texte);
        EXPECT_FALSE(maree::Lit_Lieu_Cache(cache, lu)) << texte;
    }
    // Deleting a cache takes its place file along.
    Ecrit_Texte(cache, "1\n  2  0  0  0  0  0 1 0\n");
    ASSERT_TRUE(maree::Ecrit_Lieu_Cache(cache, l));
    EXPECT_TRUE(maree::Efface_Cache(cache));
    EXPECT_FALSE(maree::Fichier_Existe(cache));
    EXPECT_FALSE(maree::Fichier_Existe(cache + ".lieu"));
    // Nothing left to delete gives false.
    EXPECT_FALSE(maree::Efface_Cache(cache));
}

TEST_F(TideRefus, GridCopiedUnderAnotherWavesNameIsLeftOutAndTheLoadStaysANumber)
{
    // s2 holding m2 (a later name) and k2 holding m2 (an earlier name): in
    // both the grid whose name is its wave is kept.
    const struct {
        const char* copie;
        const char* capteur;
    } cas[] = {{"s2", "D1"}, {"k2", "D2"}};
    for (const auto& c : cas) {
        ASSERT_NO_FATAL_FAILURE(Nouveau_Dossier());
        Copie_Grille("m2", c.copie);
        auto a = Construit(c.capteur);
        // Nine grids, one of them a duplicate, leave eight constituents. The load must stay finite
        // and not zero.
        EXPECT_EQ(a->nombre_constituants, 8) << c.copie;
        EXPECT_TRUE(Tout_Fini(a->table_indirect, COMPOSANTE::NB_POINTS)) << c.copie;
        EXPECT_GT(Echelle(a->table_indirect), 0.0);
        EXPECT_TRUE(std::isfinite(a->calcule_effet_indirect(2026, 101, 6, 0, 0)));
        ASSERT_EQ(Nombre(MAREE_GRILLE_DOUBLE), 1) << c.copie;
        // The French report names the copied file and says it is ignored.
        EXPECT_NE(Texte(MAREE_GRILLE_DOUBLE).find(std::string("« ") + c.copie + ".synth » est ignoré"), std::string::npos)
            << Texte(MAREE_GRILLE_DOUBLE);
        // The cache holds the wave once and is read back at the next start.
        std::vector<maree::Constituant> lu;
        FauteLecture raison;
        ASSERT_TRUE(maree::Lit_Cache(Fichier_Cache(c.capteur), lu, &raison)) << raison.message;
        EXPECT_EQ(lu.size(), 8u);
        auto b = Construit(c.capteur);
        EXPECT_TRUE(b->cache_lu);
        EXPECT_NEAR(b->calcule_effet_indirect(2026, 101, 6, 0, 0), a->calcule_effet_indirect(2026, 101, 6, 0, 0),
                    1e-12 * Echelle(a->table_indirect));
        // Other places and components: the same files are not reported again.
        auto autre = Construit(std::string(c.capteur) + "b", LAT + 0.5);
        EXPECT_EQ(Nombre(MAREE_GRILLE_DOUBLE), 1);
    }
}

TEST_F(TideRefus, CacheListingAWaveTwiceOrAnAmplitudeNoTideHasIsRebuilt)
{
    auto a = Construit("E1");
    const std::string fichier = Fichier_Cache("E1");
    const std::string bon = Lit_Texte(fichier);
    // Its nine lines; the first wave written once more in place of the last.
    std::vector<std::string> lignes;
    // Splits what follows the count line into lines, each keeping its newline (f - p + 1), so they
    // can be joined back unchanged.
    for (size_t p = bon.find('\n') + 1; p < bon.size();) {
        const size_t f = bon.find('\n', p);
        lignes.push_back(bon.substr(p, f - p + 1));
        p = f + 1;
    }
    ASSERT_EQ(lignes.size(), 9u);
    // Claims nine lines but repeats the first wave in place of the last. The second bad text holds
    // one amplitude of 1e+100.
    std::string double_onde = "9\n";
    for (int i = 0; i < 8; ++i)
        double_onde += lignes[i];
    double_onde += lignes[0];
    const std::string enorme = "1\n  2  0  0  0  0  0                    1e+100                       10\n";
    for (const std::string& mauvais : {double_onde, enorme}) {
        Ecrit_Texte(fichier, mauvais);
        rapports.clear();
        bandeaux = 0;
        auto b = Construit("E1");
        // Each bad cache must be rejected, reported once, rebuilt with a single banner, and
        // rewritten byte for byte as the good one.
        EXPECT_FALSE(b->cache_lu) << mauvais;
        EXPECT_EQ(b->nombre_constituants, 9);
        EXPECT_TRUE(Tout_Fini(b->table_indirect, COMPOSANTE::NB_POINTS));
        EXPECT_NEAR(b->table_indirect[50], a->table_indirect[50], 1e-9 * Echelle(a->table_indirect));
        EXPECT_EQ(Nombre(MAREE_CACHE_REFUSE), 1);
        EXPECT_EQ(bandeaux, 1);
        EXPECT_EQ(Lit_Texte(fichier), bon);
        // Mended once: the next start reads it.
        EXPECT_TRUE(Construit("E1")->cache_lu);
    }
}

TEST_F(TideRefus, GridOfAWaveOutsideTheTableIsRefusedOnceAndTheCacheIsKept)
{
    const int INCONNUE[6] = {1, 9, 9, 0, 0, 0};
    // K1's grid now carries a Doodson number outside the table, so one of nine grids is dropped.
    ASSERT_NO_FATAL_FAILURE(Change_Doodson("k1", INCONNUE));
    auto a = Construit("F1");
    EXPECT_FALSE(a->cache_lu);
    EXPECT_EQ(a->nombre_constituants, 8);
    ASSERT_EQ(Nombre(MAREE_GRILLE_DOODSON), 1);
    EXPECT_NE(Texte(MAREE_GRILLE_DOODSON).find("k1.synth"), std::string::npos);
    EXPECT_NE(Texte(MAREE_GRILLE_DOODSON).find("1 9 9 0 0 0"), std::string::npos);
    EXPECT_EQ(bandeaux, 1);
    // The slow building does not come back at the next start.
    auto b = Construit("F1");
    EXPECT_TRUE(b->cache_lu);
    EXPECT_EQ(bandeaux, 1);
    EXPECT_EQ(Nombre(MAREE_GRILLE_DOODSON), 1);
    EXPECT_NEAR(b->calcule_effet_indirect(2026, 100, 9, 0, 0), a->calcule_effet_indirect(2026, 100, 9, 0, 0),
                1e-12 * Echelle(a->table_indirect));
}

TEST_F(TideRefus, ACorrectedPlaceOrOrientationRebuildsTheCache)
{
    auto a = Construit("G1");
    EXPECT_FALSE(a->cache_lu);
    maree::LieuCache lieu;
    // The place file written beside the cache records where and how it was computed.
    ASSERT_TRUE(maree::Lit_Lieu_Cache(Fichier_Cache("G1"), lieu));
    EXPECT_EQ(lieu.latitude, a->latitude);
    EXPECT_EQ(lieu.longitude, a->longitude);
    EXPECT_EQ(lieu.azimut, ORIENTATION);
    EXPECT_TRUE(Construit("G1")->cache_lu);

    // Latitude corrected by half a degree: computed again, and the same as
    // a component that never had a cache there.
    auto corrige = Construit("G1", LAT + 0.5);
    EXPECT_FALSE(corrige->cache_lu);
    auto neuf = Construit("G1_neuf", LAT + 0.5);
    // The rebuilt cache is identical to one computed from scratch at the new latitude.
    EXPECT_EQ(Lit_Texte(Fichier_Cache("G1")), Lit_Texte(Fichier_Cache("G1_neuf")));
    EXPECT_NE(corrige->table_indirect[40], a->table_indirect[40]);
    EXPECT_TRUE(Construit("G1", LAT + 0.5)->cache_lu);

    // Orientation (the azimuth of the tilt), height, offsets, longitude.
    EXPECT_FALSE(Construit("G1", LAT + 0.5, ORIENTATION + 10)->cache_lu);
    EXPECT_TRUE(Construit("G1", LAT + 0.5, ORIENTATION + 10)->cache_lu);
    EXPECT_FALSE(Construit("G1", LAT + 0.5, ORIENTATION + 10, 300.0)->cache_lu);
    EXPECT_FALSE(Construit("G1", LAT + 0.5, ORIENTATION + 10, 300.0, 5000.0)->cache_lu);
    EXPECT_FALSE(Construit("G1", LAT + 0.5, ORIENTATION + 10, 300.0, 5000.0, -40.0, LON - 1)->cache_lu);
    EXPECT_TRUE(Construit("G1", LAT + 0.5, ORIENTATION + 10, 300.0, 5000.0, -40.0, LON - 1)->cache_lu);

    // A cache that does not say its place (written before places were kept,
    // or its place file lost) is computed again once.
    std::filesystem::remove(maree::Chemin_Lieu_Cache(Fichier_Cache("G1")));
    EXPECT_FALSE(Construit("G1")->cache_lu);
    EXPECT_TRUE(Construit("G1")->cache_lu);
    // A missing place file forces a silent rebuild: nothing is reported.
    EXPECT_TRUE(rapports.empty());
}

TEST_F(TideRefus, ImpossiblePositionsAreRefused)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* cas;
        double lat, lon, altitude, x;
    } cas[] = {
        {"latitude 95", 95.0, LON, 15.0, 0.0},      {"latitude -91", -91.0, LON, 15.0, 0.0},
        {"north pole", 90.0, LON, 15.0, 0.0},       {"latitude nan", NaN, LON, 15.0, 0.0},
        {"longitude 1e9", LAT, 1e9, 15.0, 0.0},     {"longitude inf", LAT, HUGE_VAL, 15.0, 0.0},
        {"height 1e6", LAT, LON, 1e6, 0.0},         {"offset past the pole", 89.9, LON, 15.0, 50000.0},
        {"offset nan", LAT, LON, 15.0, NaN},
    };
    int i = 0;
    for (const auto& c : cas) {
        rapports.clear();
        bandeaux = 0;
        const std::string capteur = "H" + std::to_string(++i);
        // Each case passes one impossible coordinate with an orientation of 0. Only x varies among
        // the offsets.
        COMPOSANTE k(Cache(capteur).c_str(), 2026, 100, c.lat, c.lon, c.altitude, 0.0, c.x, 0.0, 't', 0.0, MODELE);
        // One position report that names the component, no constituents, no banner, zero tables
        // and effects, and neither a cache nor a place file written.
        EXPECT_EQ(Nombre(MAREE_POSITION), 1) << c.cas;
        EXPECT_NE(Texte(MAREE_POSITION).find("TILT_X_" + capteur), std::string::npos) << c.cas;
        EXPECT_EQ(k.nombre_constituants, 0) << c.cas;
        EXPECT_EQ(bandeaux, 0) << c.cas;
        EXPECT_EQ(Echelle(k.table_direct), 0.0) << c.cas;
        EXPECT_EQ(Echelle(k.table_indirect), 0.0) << c.cas;
        EXPECT_EQ(k.calcule_effet_direct(2026, 101, 6, 0, 0), 0.0) << c.cas;
        EXPECT_EQ(k.calcule_effet_indirect(2026, 101, 6, 0, 0), 0.0) << c.cas;
        EXPECT_FALSE(maree::Fichier_Existe(Fichier_Cache(capteur))) << c.cas;
        EXPECT_FALSE(maree::Fichier_Existe(maree::Chemin_Lieu_Cache(Fichier_Cache(capteur)))) << c.cas;
    }
    // Near a pole, west of Greenwich, below sea level: a place that can be.
    rapports.clear();
    // An extreme position that is still possible must be accepted with all nine constituents and a
    // non-zero direct table.
    COMPOSANTE loin(Cache("H_loin").c_str(), 2026, 100, 89.5, -170.0, -400.0, 0.0, 0.0, 0.0, 't', 0.0, MODELE);
    EXPECT_TRUE(rapports.empty());
    EXPECT_EQ(loin.nombre_constituants, 9);
    EXPECT_TRUE(Tout_Fini(loin.table_direct, COMPOSANTE::NB_POINTS));
    EXPECT_GT(Echelle(loin.table_direct), 0.0);
}

TEST_F(TideRefus, ReportsGoThroughTheHookAndNotToTheErrorStream)
{
    testing::internal::CaptureStderr();
    // A model name holding "../" is refused. A date in 1899 gives a zero effect. Both are reported
    // through the hook and nothing reaches stderr.
    COMPOSANTE m(Cache("I1").c_str(), 2026, 100, LAT, LON, 0, 0, 0, 0, 't', 0, "../synth");
    COMPOSANTE date(Cache("I2").c_str(), 2026, 100, LAT, LON, 0, 0, 0, 0, 't', 0, MODELE);
    EXPECT_EQ(date.calcule_effet_direct(1899, 10, 0, 0, 0), 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(Nombre(MAREE_NOM_MODELE), 1);
    EXPECT_NE(Texte(MAREE_NOM_MODELE).find("../synth"), std::string::npos);
    EXPECT_EQ(Nombre(MAREE_DATE), 1);

    // Without a program to take them, reports still reach the error stream.
    Rapport_Erreur_Maree = ancien_;
    testing::internal::CaptureStderr();
    COMPOSANTE m2(Cache("I3").c_str(), 2026, 100, LAT, LON, 0, 0, 0, 0, 't', 0, "a/b");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a/b"), std::string::npos);
}

namespace {
// Raw faults kept with their cause, before any wording, for the language test.
std::vector<std::pair<int, FauteLecture>> fautes;
void Garde_Faute(int cause, const FauteLecture& f) { fautes.push_back({cause, f}); }
}  // namespace

// What the tide computation refuses is said in the operator's language: the
// same fault read through the English table and the French one, with the
// file or the value in its place.
TEST_F(TideRefus, RefusalsAreSaidInTheOperatorsLanguage)
{
    // A cache whose third line holds no amplitude; its place file stays good.
    Construit("J2");
    // Constructed first so its place file exists and matches. Only the third line is then damaged,
    // with "x" as amplitude, so the refusal comes from the content.
    Ecrit_Texte(Fichier_Cache("J2"), "2\n  2  0  0  0  0  0 0.31 -12.5\n  1  1  0  0  0  0 x 0\n");
    fautes.clear();
    // Faults now go to fautes and not through En_Francais, which is why rapports stays empty
    // below.
    Rapport_Faute_Maree = Garde_Faute;
    COMPOSANTE modele(Cache("J1").c_str(), 2026, 100, LAT, LON, 0, 0, 0, 0, 't', 0, "../synth");
    auto cache = Construit("J2");
    EXPECT_EQ(cache->calcule_effet_direct(1899, 10, 0, 0, 0), 0.0);

    const struct {
        int cause;
        MessageProgramme message;
        const char* fr;
        const char* en;
    } cas[] = {
        {MAREE_NOM_MODELE, MSG_MAREE_NOM_MODELE_COMPOSANTE,
         "Traitement des marées : nom de modèle refusé : « ../synth » (un nom de fichier simple est attendu) ; "
         "l'effet indirect de « TILT_X_J1 » est nul.",
         "Tide processing: model name refused: \"../synth\" (a plain file name is expected); the indirect effect of "
         "\"TILT_X_J1\" is zero."},
        {MAREE_CACHE_REFUSE, MSG_MAREE_CACHE_AMPLITUDE_ILLISIBLE,
         "Traitement des marées : fichier cache « TILT_X_J2.synth » refusé (ligne 3 : amplitude ou phase illisible) ; "
         "il est calculé à nouveau.",
         "Tide processing: cache file \"TILT_X_J2.synth\" refused (line 3: amplitude or phase unreadable); it is "
         "computed again."},
        {MAREE_DATE, MSG_MAREE_DATE_HORS_LIMITES,
         "Traitement des marées : date hors limites (année 1899, jour 10) ; effet de marée nul.",
         "Tide processing: date out of limits (year 1899, day 10); tide effect zero."},
    };
    const auto fr = Textes_Programme("fr");
    const auto en = Textes_Programme("en");
    // Three faults in this order: model name, cache line, date. Each must have its cause and
    // message slot, and read the same in both languages.
    ASSERT_EQ(fautes.size(), std::size(cas));
    for (size_t i = 0; i < fautes.size(); ++i) {
        SCOPED_TRACE(cas[i].fr);
        EXPECT_EQ(fautes[i].first, cas[i].cause);
        EXPECT_EQ(fautes[i].second.message, cas[i].message);
        EXPECT_EQ(Dit_Selon(fr, fautes[i].second), cas[i].fr);
        EXPECT_EQ(Dit_Selon(en, fautes[i].second), cas[i].en);
    }
    EXPECT_TRUE(rapports.empty());

    // Every slot of the tide's own reports has its English wording.
    for (int slot = MSG_MAREE_POSITION_IMPOSSIBLE; slot <= MSG_MAREE_COMPOSANTE_NOM; ++slot) {
        ASSERT_TRUE(fr.count(slot) && en.count(slot)) << slot;
        EXPECT_NE(en.at(slot), fr.at(slot)) << slot;
        EXPECT_EQ(en.at(slot).find("marées"), std::string::npos) << slot;
    }
}
