/*
 * Tests the tide file readers and writers: Green blocks read by Lit_Green, binary ocean grids
 * written and read by Ecrit_Modele and Lit_Modele, constituent caches written and read by
 * Ecrit_Cache and Lit_Cache, the land-sea mask read by MasqueTerreMer::Lit and queried through
 * Terre_Mer, and the name check Nom_Sur. Each test writes its input files into its own
 * DossierTemporaire, then checks either the values read back or the refusal. Refusals are reported
 * through FauteLecture, which carries a message, the file and, for text files, the line and block
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/tide/outils_test.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_synthetique.h"
#include "tests/support/octets.h"

using namespace maree;
using test_maree::DossierTemporaire;
using test_maree::Ecrit_Texte;
using test_maree::Lit_Texte;

namespace {

// The Doodson numbers of M2, used as a harmonic the readers accept.
const int M2[6] = {2, 0, 0, 0, 0, 0};

// Writes a header with the block number, the block count, the row count n, three fixed values
// ending in spacing 1.0 and the mode letter, then n rows of 1 to 6. Once read, the fourth column
// lands in Gt and the sixth in Ge2.
std::string Bloc_Green(int numero, int nombre, int n, const char* mode)
{
    std::string s = std::to_string(numero) + " " + std::to_string(nombre) + " " + std::to_string(n)
                    + " 0.5 9.5 1.0 " + mode + "\n";
    for (int i = 0; i < n; ++i)
        s += "1 2 3 4 5 6\n";
    return s;
}

}  // namespace

TEST(TideFichiers, GreenBlocksAreReadAndOutOfLimitFilesRefused)
{
    DossierTemporaire d("green");
    std::vector<BlocGreen> blocs;
    FauteLecture erreur;

    // A title line comes first. The lowercase mode 'f' is stored as 'F'.
    Ecrit_Texte(d.Fichier("g1"), "title line\n" + Bloc_Green(1, 2, 3, "f") + Bloc_Green(2, 2, 2, "C"));
    ASSERT_TRUE(Lit_Green(d.Fichier("g1"), blocs, erreur)) << erreur.ligne;
    ASSERT_EQ(blocs.size(), 2u);
    EXPECT_EQ(blocs[0].mode, 'F');
    EXPECT_EQ(blocs[1].mode, 'C');
    EXPECT_EQ(blocs[0].Gg.size(), 3u);
    EXPECT_EQ(blocs[0].Gt[2], 4.0);
    EXPECT_EQ(blocs[1].Ge2[1], 6.0);

    // The mode letter may follow the spacing without a blank.
    Ecrit_Texte(d.Fichier("g3"), "t\n1 1 1 0.5 0.5 1.0f\n1 2 3 4 5 6\n");
    ASSERT_TRUE(Lit_Green(d.Fichier("g3"), blocs, erreur)) << erreur.ligne;
    EXPECT_EQ(blocs[0].mode, 'F');
    EXPECT_EQ(blocs[0].espacement, 1.0);

    const struct {
        const char* nom;
        std::string texte;
    } refuses[] = {
        {"rows beyond the table", "t\n" + Bloc_Green(1, 1, 201, "F")},
        {"ends before its last block", "t\n" + Bloc_Green(1, 3, 2, "F")},
        {"truncated rows", "t\n1 1 3 0.5 9.5 1.0 F\n1 2 3 4 5 6\n"},
        {"bad mode", "t\n" + Bloc_Green(1, 1, 2, "x")},
        {"block count huge", "t\n" + Bloc_Green(1, 1000000, 2, "F")},
        {"zero spacing", "t\n1 1 1 0.5 9.5 0 F\n1 2 3 4 5 6\n"},
        {"empty", ""},
    };
    for (const auto& r : refuses) {
        Ecrit_Texte(d.Fichier("g2"), r.texte);
        EXPECT_FALSE(Lit_Green(d.Fichier("g2"), blocs, erreur)) << r.nom;
    }
    // A missing file has its own message and reports its path.
    EXPECT_FALSE(Lit_Green(d.Fichier("absent"), blocs, erreur));
    EXPECT_EQ(erreur.message, MSG_MAREE_GREEN_ABSENT);
    EXPECT_EQ(erreur.fichier, d.Fichier("absent"));
}

TEST(TideFichiers, ModelHeaderLimitsAndSizes)
{
    DossierTemporaire d("modele");
    GrilleOcean g;
    for (int j = 0; j < 6; ++j)
        g.doodson[j] = M2[j];
    g.latN = 10.5;
    g.latS = -0.25;
    g.lonE = 30;
    g.lonW = -10.5;
    g.nlat = 2;
    g.nlon = 3;
    g.re = {1, 2, 3, 4, 5, 6};
    g.im = {-1, -2, -3, -4, -5, -6};
    // Regional grid of 2 rows by 3 columns over -0.25..10.5N and -10.5..30E.
    ASSERT_TRUE(Ecrit_Modele(d.Fichier("m2.x"), g));

    GrilleOcean lu;
    FauteLecture erreur;
    ASSERT_TRUE(Lit_Modele(d.Fichier("m2.x"), lu, erreur)) << erreur.message;
    EXPECT_DOUBLE_EQ(lu.latN, 10.5);
    EXPECT_DOUBLE_EQ(lu.latS, -0.25);
    EXPECT_DOUBLE_EQ(lu.lonW, -10.5);
    EXPECT_EQ(lu.nlat, 2);
    EXPECT_EQ(lu.nlon, 3);
    EXPECT_EQ(lu.re, g.re);
    EXPECT_EQ(lu.im, g.im);
    // The grid is read back as not global.
    EXPECT_FALSE(lu.globale);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(lu.doodson[j], M2[j]);

    // A short file leaves the cells it does not hold without tide.
    std::string octets = Lit_Texte(d.Fichier("m2.x"));
    // Keeps the 118-byte header and 8 more bytes, which is four 16-bit values: re[0..3] are read,
    // and the rest of re and all of im stay 0.
    Ecrit_Texte(d.Fichier("court.x"), octets.substr(0, 118 + 2 * 4));
    ASSERT_TRUE(Lit_Modele(d.Fichier("court.x"), lu, erreur));
    EXPECT_EQ(lu.re[3], 4);
    EXPECT_EQ(lu.re[4], 0);
    EXPECT_EQ(lu.im[0], 0);

    // Header sizes beyond the tables, or limits that give no grid, are refused.
    const struct {
        int nlat, nlon;
        double latN, latS;
    } refuses[] = {{1000, 1000, 10, 0}, {0, 3, 10, 0}, {-2, 3, 10, 0}, {2, 3, 0, 10}, {65536, 65536, 10, 0}};
    for (const auto& r : refuses) {
        GrilleOcean m = g;
        m.nlat = r.nlat;
        m.nlon = r.nlon;
        m.latN = r.latN;
        m.latS = r.latS;
        m.re.clear();
        m.im.clear();
        ASSERT_TRUE(Ecrit_Modele(d.Fichier("faux.x"), m));
        EXPECT_FALSE(Lit_Modele(d.Fichier("faux.x"), lu, erreur)) << r.nlat << "x" << r.nlon;
    }
    // Five bytes, shorter than the 118-byte header.
    Ecrit_Texte(d.Fichier("entete.x"), "short");
    EXPECT_FALSE(Lit_Modele(d.Fichier("entete.x"), lu, erreur));
}

TEST(TideFichiers, CacheRoundTripAndValidation)
{
    DossierTemporaire d("cache");
    std::vector<Constituant> c(2);
    const int K1[6] = {1, 1, 0, 0, 0, 0};
    for (int j = 0; j < 6; ++j) {
        c[0].doodson[j] = M2[j];
        c[1].doodson[j] = K1[j];
    }
    c[0].amplitude = 1.234567890123456e-9;
    c[0].phase = -123.4567890123456;
    c[1].amplitude = 0.1;
    c[1].phase = 359.9999999999999;
    const std::string chemin = d.Fichier("TILT_X_A.mod");
    // The cache is written through a .tmp file that must be gone afterwards.
    ASSERT_TRUE(Ecrit_Cache(chemin, c));
    EXPECT_FALSE(Fichier_Existe(chemin + ".tmp"));
    const std::string texte = Lit_Texte(chemin);
    // The count comes first on its own line. Each Doodson number takes 3 characters, so the six
    // take 18.
    EXPECT_EQ(texte.substr(0, 2), "2\n");
    EXPECT_EQ(texte.substr(2, 18), "  2  0  0  0  0  0");

    std::vector<Constituant> lu;
    ASSERT_TRUE(Lit_Cache(chemin, lu));
    ASSERT_EQ(lu.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(lu[i].doodson[j], c[i].doodson[j]);
        // A relative error of 1e-15 holds only if the text keeps close to 16 significant digits.
        EXPECT_NEAR(lu[i].amplitude, c[i].amplitude, std::fabs(c[i].amplitude) * 1e-15);
        EXPECT_NEAR(lu[i].phase, c[i].phase, std::fabs(c[i].phase) * 1e-15);
    }

    // Rewriting replaces the file.
    c.pop_back();
    ASSERT_TRUE(Ecrit_Cache(chemin, c));
    ASSERT_TRUE(Lit_Cache(chemin, lu));
    EXPECT_EQ(lu.size(), 1u);

    // Never an empty cache, nor one with values that are not numbers.
    EXPECT_FALSE(Ecrit_Cache(d.Fichier("vide.mod"), {}));
    EXPECT_FALSE(Fichier_Existe(d.Fichier("vide.mod")));
    std::vector<Constituant> nan = c;
    nan[0].amplitude = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Ecrit_Cache(d.Fichier("nan.mod"), nan));

    // Besides the comments below, the cases are a count with no lines, a negative amplitude,
    // trailing characters after a number and a negative count.
    const char* invalides[] = {
        "",
        "0\n",
        "10\n",
        "2\n  2  0  0  0  0  0 1.0 2.0\n",                          // fewer lines than the count
        "1\n  2  0  0  0  0  1 1.0 2.0\n",                          // not a harmonic of the table
        "1\n  2  0  0  0  0  0 nan 2.0\n",
        "1\n  2  0  0  0  0  0 1.0 inf\n",
        "1\n  2  0  0  0  0  0 -1.0 2.0\n",
        "1\n  2  0  0  0  0  0 1.0x 2.0\n",
        "-1\n",
    };
    for (const char* t : invalides) {
        Ecrit_Texte(d.Fichier("faux.mod"), t);
        EXPECT_FALSE(Lit_Cache(d.Fichier("faux.mod"), lu)) << t;
    }
    // A constituent without tide keeps zero Doodson numbers.
    Ecrit_Texte(d.Fichier("terre.mod"), "1\n  0  0  0  0  0  0 0 0\n");
    EXPECT_TRUE(Lit_Cache(d.Fichier("terre.mod"), lu));
}

TEST(TideFichiers, LandSeaMaskEdges)
{
    DossierTemporaire d("masque");
    // The index holds one 16-bit entry per half-degree cell, rows from the north and columns from
    // 0E. -2 marks sea, -1 whole land, and a positive value a 1-based block number in the bit
    // file.
    std::vector<int16_t> index(360 * 720, -2);
    // A block is 32 words of 32 bits, one bit per 1/64-degree square of a half-degree cell.
    std::vector<uint32_t> blocs(32, 0);
    // Row 200 column 720 (10S..9.5S, 359.5..360E): a bit block with land in
    // its north-west 1/64 degree only.
    index[720 * 199 + 719] = 1;
    blocs[0] = 1u;   // word x = 1, bit y = 32: the northernmost row
    // Row 181 (0..0.5S... north edge at 0) column 1 all land.
    index[720 * 180] = -1;
    // An entry naming a block the bit file does not hold.
    index[720 * 10 + 5] = 500;
    ASSERT_TRUE(Ecrit_Masque(d.Chemin(), index, blocs));

    MasqueTerreMer m;
    FauteLecture erreur;
    ASSERT_TRUE(m.Lit(d.Fichier("lndsea.ind"), d.Fichier("lndsea.bit"), erreur)) << erreur.message;
    // Terre_Mer answers 1 for land and 2 for sea.
    EXPECT_EQ(m.Terre_Mer(85.0, 0.2), 2);    // 85 and north: sea whatever the mask
    EXPECT_EQ(m.Terre_Mer(-87.0, 10.0), 1);  // -87 and south: land
    EXPECT_EQ(m.Terre_Mer(-0.2, 0.2), 1);
    // Longitudes 360.2 and -359.8 wrap to 0.2.
    EXPECT_EQ(m.Terre_Mer(-0.2, 360.2), 1);
    EXPECT_EQ(m.Terre_Mer(-0.2, -359.8), 1);
    EXPECT_EQ(m.Terre_Mer(-0.2, 360.0), 1);  // the seam belongs to column 1
    EXPECT_EQ(m.Terre_Mer(-0.2, 0.6), 2);
    // Row 11, column 6 covers 84.5..85N and 2.5..3E, where index 500 names a block that does not
    // exist.
    EXPECT_EQ(m.Terre_Mer(84.9, 2.7), 2);     // index 500: no such block, sea
    // -9.501 lies within 1/64 (0.015625) of the cell's north edge at -9.5, and 359.505 lies within
    // 1/64 of its west edge at 359.5. -0.495 wraps to 359.505.
    EXPECT_EQ(m.Terre_Mer(-9.501, 359.505), 1);
    EXPECT_EQ(m.Terre_Mer(-9.501, -0.495), 1);
    // -9.52 is 0.02 south of the edge, beyond the first 1/64, so it is sea; the same holds for
    // 359.52 eastwards.
    EXPECT_EQ(m.Terre_Mer(-9.52, 359.505), 2);
    EXPECT_EQ(m.Terre_Mer(-9.501, 359.52), 2);

    // Longitude -10 is tested as 350.
    index.assign(360 * 720, -2);
    // Index 700 is the 701st column, 350..350.5E, in the first row south of the equator.
    index[720 * 180 + 700] = -1;   // 350..350.5E south of the equator
    ASSERT_TRUE(Ecrit_Masque(d.Chemin(), index, blocs));
    ASSERT_TRUE(m.Lit(d.Fichier("lndsea.ind"), d.Fichier("lndsea.bit"), erreur));
    EXPECT_EQ(m.Terre_Mer(-0.1, -10.0 + 0.1), 1);
    EXPECT_EQ(m.Terre_Mer(-0.1, 350.1), 1);

    // A missing mask leaves every point at sea.
    MasqueTerreMer absent;
    EXPECT_FALSE(absent.Lit(d.Fichier("rien.ind"), d.Fichier("rien.bit"), erreur));
    // After a failed read, every point is answered as sea.
    EXPECT_EQ(absent.Terre_Mer(10, 10), 2);
}

TEST(TideFichiers, NamesThatCouldLeaveTheFolderAreRefused)
{
    EXPECT_TRUE(Nom_Sur("HLS_12"));
    EXPECT_TRUE(Nom_Sur("csr3tr"));
    for (const char* nom : {"", ".", "..", "a/b", "a\\b", "..\\x", "c:x", "a..b", "x\ny"})
        EXPECT_FALSE(Nom_Sur(nom)) << nom;
}

// Damaged tide files (cut short, binary, absurd counts) are refused with a
// message naming the file (and, for the text files, the line) and leave no
// data behind: no blocks, no grid, an empty mask (every point at sea), no
// constituents.
TEST(TideFichiers, DamagedFilesAreRefusedWithTheirMessageAndNoData)
{
    DossierTemporaire d("abimes");
    // 5000 bytes of binary content, reused as the damaged input for every kind of file.
    std::string binaire = Octets_Binaires(5000, 211, 3);
    const std::string green = "titre\n" + Bloc_Green(1, 2, 3, "F") + Bloc_Green(2, 2, 3, "C");

    const struct {
        const char* nom;
        std::string texte;
        MessageProgramme attendu;
        long ligne;  // 0: any line
        long long bloc;
    } greens[] = {
        {"coupé", green.substr(0, green.size() - 8), MSG_MAREE_GREEN_VALEUR, 9, 0},
        {"binaire", binaire, MSG_MAREE_GREEN_ENTETE, 0, 0},
        {"blocs sans fin", "t\n" + Bloc_Green(1, 2147483647, 2, "F"), MSG_MAREE_GREEN_BLOC, 2, 1},
        {"lignes sans fin", "t\n" + Bloc_Green(1, 1, 3, "F").replace(4, 1, "99999999999"),
         MSG_MAREE_GREEN_BLOC, 2, 1},
    };
    for (const auto& c : greens) {
        SCOPED_TRACE(c.nom);
        Ecrit_Texte(d.Fichier("green"), c.texte);
        std::vector<BlocGreen> blocs;
        FauteLecture erreur;
        EXPECT_FALSE(Lit_Green(d.Fichier("green"), blocs, erreur));
        EXPECT_EQ(erreur.message, c.attendu);
        EXPECT_EQ(erreur.fichier, d.Fichier("green"));
        if (c.ligne)
            EXPECT_EQ(erreur.ligne, c.ligne);
        else
            EXPECT_GE(erreur.ligne, 1);
        EXPECT_EQ(erreur.nombre, c.bloc);
    }

    // Model: a header of 118 bytes; dimensions at bytes 60 and 64.
    std::string entete(118, '\0');
    // Stores v as four little-endian bytes at offset o of the header.
    auto int32 = [&entete](int o, int32_t v) {
        for (int i = 0; i < 4; ++i)
            entete[o + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    };
    int32(28, 90), int32(36, -90), int32(44, 360), int32(52, 0);
    // Both dimensions are set to the largest int32, which must be refused as dimensions rather
    // than attempted.
    int32(60, 2147483647), int32(64, 2147483647);
    const struct {
        const char* nom;
        std::string octets;
        MessageProgramme attendu;
    } modeles[] = {
        {"en-tête coupé", entete.substr(0, 117), MSG_MAREE_MODELE_ENTETE},
        {"binaire", binaire, MSG_MAREE_MODELE_DIMENSIONS},
        {"cellules sans fin", entete, MSG_MAREE_MODELE_DIMENSIONS},
    };
    for (const auto& c : modeles) {
        SCOPED_TRACE(c.nom);
        Ecrit_Texte(d.Fichier("m2.modele"), c.octets);
        GrilleOcean g;
        FauteLecture erreur;
        EXPECT_FALSE(Lit_Modele(d.Fichier("m2.modele"), g, erreur));
        EXPECT_EQ(erreur.message, c.attendu);
        EXPECT_EQ(erreur.fichier, d.Fichier("m2.modele"));
        EXPECT_TRUE(g.re.empty());
    }

    // Mask: an index cut short, a binary index of the right size naming a
    // block the bit file does not hold, a bit file beyond the largest mask.
    const std::string index_complet(2 * 360 * 720, '\x7f');
    const struct {
        const char* nom;
        std::string ind, bit;
        bool lu;
        MessageProgramme attendu;
        const char* fichier;
    } masques[] = {
        {"index coupé", index_complet.substr(0, 1000), std::string(128, '\0'), false,
         MSG_MAREE_MASQUE_INDEX, "lndsea.ind"},
        {"blocs sans fin", std::string(2 * 360 * 720, '\x01'), std::string(128 * 16036, '\xff'),
         false, MSG_MAREE_MASQUE_TROP_GRAND, "lndsea.bit"},
        {"binaire", index_complet, binaire, true, MSG_MAREE_MASQUE_ABSENT, ""},
    };
    for (const auto& c : masques) {
        SCOPED_TRACE(c.nom);
        Ecrit_Texte(d.Fichier("lndsea.ind"), c.ind);
        Ecrit_Texte(d.Fichier("lndsea.bit"), c.bit);
        MasqueTerreMer m;
        FauteLecture erreur;
        EXPECT_EQ(m.Lit(d.Fichier("lndsea.ind"), d.Fichier("lndsea.bit"), erreur), c.lu);
        // FauteLecture converts to true exactly when a fault was recorded.
        EXPECT_EQ(static_cast<bool>(erreur), !c.lu);
        if (!c.lu) {
            EXPECT_EQ(erreur.message, c.attendu);
            EXPECT_EQ(erreur.fichier, d.Fichier(c.fichier));
        }
        // Whatever the file, every answer is land or sea; refused, sea.
        EXPECT_EQ(m.Terre_Mer(10, 10), c.lu ? m.Terre_Mer(10, 10) : 2);
    }

    const struct {
        const char* nom;
        std::string texte;
        const char* attendu;
    } caches[] = {
        {"coupé", "2\n2 0 0 0 0 0 0.31 -12.5\n1 1 -1 0", "ligne 3"},
        {"binaire", binaire, "ligne 1"},
        {"constituants sans fin", "2147483647\n", "ligne 1"},
    };
    for (const auto& c : caches) {
        SCOPED_TRACE(c.nom);
        Ecrit_Texte(d.Fichier("cache"), c.texte);
        std::vector<Constituant> constituants;
        FauteLecture raison;
        // The fault comes through the optional pointer, and Dit_Selon renders it in French, so the
        // expected texts name the line as "ligne N".
        EXPECT_FALSE(Lit_Cache(d.Fichier("cache"), constituants, &raison));
        const std::string dit = test_maree::Dit_Selon(test_maree::Textes_Programme("fr"), raison);
        EXPECT_NE(dit.find(c.attendu), std::string::npos) << dit;
        EXPECT_TRUE(constituants.empty());
    }
}
