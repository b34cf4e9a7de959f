// RINKA calibration tables: reading the table files, voltages to counts, and
// the twenty results, against a fixture with a known linear calibration.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/sensors/fixture_rinka.h"
#include "tests/support/repertoire_temp.h"
#include "sensors/tables_etalonnage.h"
#include "tests/support/octets.h"

namespace fx = fixture_rinka;
using Lecture = TablesEtalonnage::Lecture;

namespace {

struct Rapporte {
    std::vector<std::pair<Lecture, std::string>> vus;
    TablesEtalonnage::Rapport fonction() {
        return [this](Lecture l, const std::string& nom) { vus.emplace_back(l, nom); };
    }
};

bool Toute_Nulle(const TablesEtalonnage& t, int indice) {
    const NoeudTable* n = t.Table(indice);
    for (std::size_t k = 0; k < t.Noeuds_Par_Table() * TablesEtalonnage::NB_COUCHES_MAX; ++k) {
        if (n[k].Point_A || n[k].Point_B || n[k].Point_C || n[k].Position_X || n[k].Position_Y ||
            n[k].Position_Z)
            return false;
    }
    return true;
}

// Counts e1..e9 for head 0 at (x0, y0), head 1 at (x1, y1), common count c;
// sections 1 and 2 see the same inputs (e3 = e1, e7 = e5), as do 3 and 4.
std::vector<int> Comptes(double x0, double y0, double x1, double y1, int c) {
    const int a0 = static_cast<int>(fx::A(x0, y0)), b0 = static_cast<int>(fx::B(x0, y0));
    const int a1 = static_cast<int>(fx::A(x1, y1)), b1 = static_cast<int>(fx::B(x1, y1));
    return {0, 0, 0, a0, b0, a0, b0, a1, b1, a1, b1, c};
}

class TablesChargees : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rep = new RepertoireTemp;
        const std::string texte = fx::Texte(3);
        for (int k = 1; k <= 8; ++k) rep->ecrit("CAPT" + std::to_string(k) + ".TXT", texte);
        tables = new TablesEtalonnage(fx::COLONNES, fx::LIGNES, 4, 2);
        Rapporte r;
        ASSERT_EQ(tables->Charge_Tables(rep->fichier("CAPT").c_str(), r.fonction()), 8);
        ASSERT_TRUE(r.vus.empty());
    }
    static void TearDownTestSuite() {
        delete tables;
        delete rep;
    }
    static RepertoireTemp* rep;
    static TablesEtalonnage* tables;
};
RepertoireTemp* TablesChargees::rep = nullptr;
TablesEtalonnage* TablesChargees::tables = nullptr;

}  // namespace

TEST(VoltsVersPoints, ClampsAndTruncatesBySign) {
    const float v[12] = {10.0f, 9.76f, -0.0001f, -0.001f, -10.0f, 25.0f,
                         -25.0f, 0.0f, 1.0f, -1.0f, 5.0f, std::nanf("")};
    int n[12];
    TablesEtalonnage::Volts_Vers_Points(v, n, 10);
    const int attendu[12] = {32767, 31980, 0, -3, -32768, 32767, -32768, 0, 3276, -3276, 16383, 32767};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(n[i], attendu[i]) << "voltage " << v[i];
}

// A damaged file (cut short, binary, absurd sizes) leaves its table all zero
// and says the line and what is wrong, which the loading's message adds after
// the file's name; a file far longer than the tables fills them and no more.
TEST(LectureTable, DamagedFilesSayTheLineAndLeaveTheTableZero) {
    TablesEtalonnage t(4, 3, 4, 2);
    const std::string trois = fx::Texte(3, 4, 3);
    std::string binaire = Octets_Binaires(3000, 149, 11);
    struct Cas {
        const char* nom;
        std::string texte;
        Lecture attendu;
        MessageProgramme faute;
        long ligne;  // -1: any line after the first
        std::string texte_faute;
        long long nombre, attendus;
    };
    const Cas cas[] = {
        {"cut short", trois.substr(0, trois.size() / 2), Lecture::Incomplete, MSG_TABLE_INCOMPLETE,
         19, "", 18, 36},
        {"binary", binaire, Lecture::Invalide, MSG_TABLE_NOMBRE_TROP_LONG, 1, "", 19, 0},
        {"binary after good lines", trois.substr(0, trois.find('\n', 100) + 1) + binaire,
         Lecture::Invalide, MSG_TABLE_NOMBRE_TROP_LONG, -1, "", 19, 0},
        {"a count beyond 32 bits", trois.substr(0, trois.find('\n') + 1) + "4294967296\t1\r\n",
         Lecture::Invalide, MSG_TABLE_NOMBRE_INVALIDE, 2, "4294967296", 0, 0},
        {"a number without end", std::string(100000, '9'), Lecture::Invalide,
         MSG_TABLE_NOMBRE_TROP_LONG, 1, "", 19, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        t.Table(0)[0].Point_A = 77;
        EXPECT_EQ(t.Lecture_Texte(c.texte.data(), c.texte.size(), t.Table(0)), c.attendu);
        EXPECT_TRUE(Toute_Nulle(t, 0));
        const FauteLecture& f = t.Derniere_Faute();
        ASSERT_TRUE(f);
        EXPECT_EQ(f.message, c.faute);
        if (c.ligne < 0) {
            EXPECT_GT(f.ligne, 1);
        } else {
            EXPECT_EQ(f.ligne, c.ligne);
        }
        if (!c.texte_faute.empty()) {
            EXPECT_EQ(f.texte, c.texte_faute);
        }
        EXPECT_EQ(f.nombre, c.nombre);
        EXPECT_EQ(f.attendu, c.attendus);
    }
    // A thousand layers: the ten the tables hold are read, nothing beyond.
    const std::string mille = fx::Texte(1000, 4, 3);
    EXPECT_EQ(t.Lecture_Texte(mille.data(), mille.size(), t.Table(0)), Lecture::Lue);
    EXPECT_FALSE(t.Derniere_Faute());

    // The same through the file and the loading's report.
    RepertoireTemp rep;
    rep.ecrit("T1.TXT", binaire);
    EXPECT_EQ(t.Lecture_Table(rep.fichier("T1.TXT").c_str(), 0), Lecture::Invalide);
    EXPECT_EQ(t.Derniere_Faute().message, MSG_TABLE_NOMBRE_TROP_LONG);
    EXPECT_EQ(t.Derniere_Faute().ligne, 1);
    EXPECT_TRUE(Toute_Nulle(t, 0));
}

TEST(LectureTable, FileFormatsAndFailures) {
    TablesEtalonnage t(4, 3, 4, 2);  // 12 nodes per layer
    NoeudTable* table = t.Table(0);
    struct Cas {
        const char* nom;
        std::string texte;
        Lecture attendu;
    };
    std::string trois = fx::Texte(3, 4, 3);
    std::string onze = fx::Texte(11, 4, 3);
    std::string deux = fx::Texte(2, 4, 3);
    const std::vector<Cas> cas = {
        {"three layers", trois, Lecture::Lue},
        {"CR without LF", [&] {
             std::string s = trois;
             std::string r;
             for (char c : s)
                 if (c != '\n') r += c;
             return r;
         }(), Lecture::Lue},
        {"eleven layers are bounded to ten", onze, Lecture::Lue},
        {"two layers", deux, Lecture::Incomplete},
        {"empty", "", Lecture::Incomplete},
        {"last number without separator", trois.substr(0, trois.size() - 2), Lecture::Incomplete},
        {"not a number", "12\tabc\r\n" + trois, Lecture::Invalide},
        {"a sign alone", "12\t-\r\n" + trois, Lecture::Invalide},
        {"letters before the digits", "12\tx12\r\n" + trois, Lecture::Invalide},
        {"text after the digits, as atoi reads it", "12.5\t7 mm\t+3\t 4\t5x\t6\r\n" + trois,
         Lecture::Lue},
        {"a field of blanks", "1\t \t3\t4\t5\t6\r\n" + trois, Lecture::Lue},
        {"number too long", std::string(25, '7') + "\r\n" + trois, Lecture::Invalide},
        {"beyond 32 bits", "99999999999\r\n" + trois, Lecture::Invalide},
    };
    for (const Cas& c : cas) {
        table[0].Point_A = 77;  // left over from an earlier load
        const Lecture l = t.Lecture_Texte(c.texte.data(), c.texte.size(), table);
        EXPECT_EQ(l, c.attendu) << c.nom;
        if (l != Lecture::Lue) {
            EXPECT_TRUE(Toute_Nulle(t, 0)) << c.nom;
        }
    }
    // Fields as stored: B, A, C, X, Y, Z of node (row 1, column 2) of layer 1.
    t.Lecture_Texte(trois.data(), trois.size(), table);
    const NoeudTable& n = table[12 + 1 * 4 + 2];
    EXPECT_EQ(n.Position_X, fx::X(2));
    EXPECT_EQ(n.Position_Y, fx::Y(1));
    EXPECT_EQ(n.Point_C, fx::C(1));
    EXPECT_EQ(n.Position_Z, fx::Z(1));
    EXPECT_EQ(n.Point_A, static_cast<uint32_t>(fx::A(fx::X(2), fx::Y(1))));
    // A tab before the CR adds a field and shifts everything after it.
    std::string decale = "1\t2\t3\t4\t5\t6\t\r\n" + trois;
    t.Lecture_Texte(decale.data(), decale.size(), table);
    EXPECT_EQ(table[1].Point_B, 0u);
    // Each field read like atoi: the digits up to the first other character.
    std::string atoi = "12.5\t7 mm\t+3\t 4\t5x\t6\r\n" + trois;
    ASSERT_EQ(t.Lecture_Texte(atoi.data(), atoi.size(), table), Lecture::Lue);
    EXPECT_EQ(table[0].Point_B, 12u);
    EXPECT_EQ(table[0].Point_A, 7u);
    EXPECT_EQ(table[0].Point_C, 3u);
    EXPECT_EQ(table[0].Position_X, 4u);
    EXPECT_EQ(table[0].Position_Y, 5u);
    EXPECT_EQ(table[0].Position_Z, 6u);
    // Negative numbers are kept as their 32-bit pattern.
    std::string negatif = "-1\t2\t3\t4\t5\t6\r\n" + trois;
    t.Lecture_Texte(negatif.data(), negatif.size(), table);
    EXPECT_EQ(table[0].Point_B, 0xFFFFFFFFu);
}

TEST(ChargeTables, MissingAndShortFilesAreReportedAndLeftZero) {
    RepertoireTemp rep;
    const std::string bon = fx::Texte(3, 4, 3);
    for (int k : {1, 2, 3, 4, 6, 7, 8}) rep.ecrit("P" + std::to_string(k) + ".TXT", bon);
    rep.ecrit("P3.TXT", fx::Texte(1, 4, 3));  // short
    TablesEtalonnage t(4, 3, 4, 2);
    // Leftovers must not survive a failed load.
    t.Table(4)[0].Point_A = 5;
    t.Table(2)[0].Point_A = 5;
    Rapporte r;
    EXPECT_EQ(t.Charge_Tables(rep.fichier("P").c_str(), r.fonction()), 6);
    ASSERT_EQ(r.vus.size(), 2u);
    // Files go in the order 1, 5, 2, 6, 3, 7, 4, 8.
    EXPECT_EQ(r.vus[0].first, Lecture::Absente);
    EXPECT_EQ(r.vus[0].second, rep.fichier("P5.TXT"));
    EXPECT_EQ(r.vus[1].first, Lecture::Incomplete);
    EXPECT_EQ(r.vus[1].second, rep.fichier("P3.TXT"));
    EXPECT_TRUE(Toute_Nulle(t, 4));
    EXPECT_TRUE(Toute_Nulle(t, 2));
    EXPECT_FALSE(Toute_Nulle(t, 0));
}

TEST_F(TablesChargees, NodeCountsGiveTheNodePosition) {
    double s[3];
    const double x = fx::X(10), y = fx::Y(20);
    ASSERT_TRUE(tables->Interpolation_Grille(tables->Table(0), fx::A(x, y), fx::B(x, y), 6000, s));
    EXPECT_DOUBLE_EQ(s[0], x);
    EXPECT_DOUBLE_EQ(s[1], y);
    EXPECT_DOUBLE_EQ(s[2], 1000.0);
    // Corner node: one-sided differences, still exact on a linear map.
    ASSERT_TRUE(tables->Interpolation_Grille(tables->Table(0), fx::A(0, 0), fx::B(0, 0), 5500, s));
    EXPECT_NEAR(s[0], 0.0, 1e-9);
    EXPECT_NEAR(s[1], 0.0, 1e-9);
    EXPECT_NEAR(s[2], 500.0, 1e-9);
}

TEST_F(TablesChargees, TwentyResults) {
    // Head 0 at (12000, 2000) um, head 1 at (11000, 1500) um, Z 0.5 mm.
    const std::vector<int> n = Comptes(12000, 2000, 11000, 1500, 5500);
    double d[20];
    for (double& v : d) v = -99;
    EXPECT_EQ(tables->Calcul_Paires(1, n.data(), d), 1);
    const double A = std::atan(1000.0 / 75000.0) * 1000.0, T = std::atan(500.0 / 75000.0) * 1000.0;
    const double attendu[20] = {12, 2, 0.5, A, T, 12, 2, 0.5, A, T, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(d[k], attendu[k], 1e-9) << "result " << k;

    // From volts, as the conversion does it.
    float v[12] = {0, 0, 0};
    for (int k = 3; k < 12; ++k) v[k] = fx::Volts(n[k]);
    int comptes[12];
    TablesEtalonnage::Volts_Vers_Points(v, comptes, 10);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(comptes[k], n[k]);
}

TEST_F(TablesChargees, RejectedSections) {
    double d[20];
    // A saturated first count rejects every section that uses it.
    std::vector<int> n = Comptes(12000, 2000, 11000, 1500, 5500);
    n[3] = 32000;  // e1: sections 1 and 4
    tables->Calcul_Paires(0, n.data(), d);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(d[k], 0.0);
    EXPECT_NEAR(d[5], 12.0, 1e-9);

    // A usable first count with an unusable second keeps the head's values:
    // in section 1 there are none yet, so the section is rejected.
    n = Comptes(12000, 2000, 11000, 1500, 5500);
    n[4] = -5;  // e2 of head 0, sections 1 and 2
    tables->Calcul_Paires(0, n.data(), d);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(d[k], 0.0) << k;

    // Positions outside the section's bounds.
    n = Comptes(20000, 2000, 11000, 1500, 5500);
    tables->Calcul_Paires(0, n.data(), d);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(d[k], 0.0) << k;
}

TEST(CalculPaires, HeadOutOfReachIsRejectedNotPlacedAtMinusOne) {
    TablesEtalonnage t(4, 3, 4, 2);  // all-zero tables: nothing within reach
    double d[20];
    const int n[12] = {0, 0, 0, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 100};
    double sortie[3];
    EXPECT_FALSE(t.Interpolation_Grille(t.Table(0), 20000, 20000, 100, sortie));
    EXPECT_EQ(sortie[0], -1.0);
    t.Calcul_Paires(1, n, d);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(d[k], 0.0) << k;
}

TEST(CalculPaires, DegenerateTablesGiveZerosNotNonFiniteValues) {
    // Every node alike: the neighbour differences are 0 and the inversion
    // divides by 0; such a section must not reach the records.
    TablesEtalonnage t(4, 3, 4, 2);
    for (int k = 0; k < 8; ++k)
        for (std::size_t i = 0; i < t.Noeuds_Par_Table() * 3; ++i)
            t.Table(k)[i] = NoeudTable{2000, 1000, 5000, 100, 100, 0};
    const int n[12] = {0, 0, 0, 1010, 2010, 1010, 2010, 1010, 2010, 1010, 2010, 5000};
    double d[20];
    t.Calcul_Paires(1, n, d);
    for (int k = 0; k < 20; ++k) {
        EXPECT_TRUE(std::isfinite(d[k])) << k;
        EXPECT_EQ(d[k], 0.0) << k;
    }
}
