// Sheet results files: a simulated recording written with the save rule,
// read back and compared; the threshold test; the rotation's removal rule.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "sheets/cycle_feuilles.h"
#include "sheets/resultats_feuille.h"
#include "tests/sheets/capteurs_factices.h"

namespace {

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> r;
    std::string l;
    std::istringstream in(texte);
    while (std::getline(in, l)) r.push_back(l);
    return r;
}

std::vector<std::string> Champs(const std::string& ligne) {
    std::vector<std::string> r;
    std::string c;
    std::istringstream in(ligne);
    while (std::getline(in, c, '\t')) r.push_back(c);
    return r;
}

class Resultats : public ::testing::Test {
  protected:
    Resultats() {
        for (int s = 0; s < NB_FEUILLES; ++s) table[s] = slots[s].f.get();
        for (int i = 0; i < 3; ++i)
            hls[i] =
                capteurs.Ajoute(1, "HLS0" + std::to_string(i + 1), "SN-" + std::to_string(i + 1));
    }
    static void Point_Niveau(SheetRecord& f, int p, double x, int capteur, int signe = 1) {
        f.points[p].axes[0].offset_axe = x;
        f.points[p].axes[2].termes[1] = SensorTerm{1, 1, capteur, signe, "", ""};
        if (p > f.NB_POINTS) f.NB_POINTS = p;
    }
    // Slot 1: the reference line through points 1 and 3, recording.
    SheetRecord& Droite() {
        SheetRecord& d = *table[1];
        d.NATURE_TRAITEMENT = NATURE_DROITE_REFERENCE;
        d.AXE_CALCUL = 2;
        d.POINT_REF_1 = 1;
        d.POINT_REF_2 = 3;
        Point_Niveau(d, 1, 0, hls[0]);
        Point_Niveau(d, 2, 5, hls[1], -1);
        Point_Niveau(d, 3, 10, hls[2]);
        d.active = 1;
        d.enregistrement = 1;
        Cree_Objets_Points(d, 1, capteurs);
        return d;
    }
    void Tick() {
        double moyennes[NB_FEUILLES] = {};
        int ouvertes = 0;
        for (SheetRecord* f : table) ouvertes += f->active;
        Traite_Cycle_Feuilles(table, ouvertes, 1, moyennes, capteurs, {});
    }

    CapteursFactices capteurs;
    int hls[3] = {};
    FeuilleTest slots[NB_FEUILLES];
    SheetRecord* table[NB_FEUILLES] = {};
};

TEST_F(Resultats, SimulatedRecordingWrittenReadBackAndCompared) {
    SheetRecord& d = Droite();
    d.SEUIL_SAUVEGARDE = 0.5;
    const std::string chemin = ::testing::TempDir() + "resultats_droite.txt";
    std::remove(chemin.c_str());
    int compteur = 0;
    const double niveaux[4][3] = {{1, -1, 1}, {1, -2.5, 1}, {1, -1.2, 1}, {1, -0.5, 3}};
    std::vector<std::vector<double>> attendus;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 3; ++i) capteurs.Valeur(1, hls[i], niveaux[k][i]);
        Tick();
        const EtapeSauvegarde e = Etape_Sauvegarde(0, Seuil_Sauvegarde_Depasse(table), compteur);
        std::ofstream out(chemin, std::ios::binary | std::ios::app);
        if (e.entete) out << Entete_Resultats(d, "14/12/2026", "10:00:00", capteurs);
        if (e.ligne) {
            const std::string heure = "10:00:0" + std::to_string(k);
            out << Ligne_Resultats(d, std::to_string(compteur), "14/12/2026", heure.c_str());
            attendus.push_back(
                {d.resultats[1], d.resultats[2], d.resultats[3], d.pente_droite, d.origine_droite});
        }
    }
    std::ifstream in(chemin, std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(texte.find('\r'), std::string::npos);
    const auto l = Lignes(texte);
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[0], "Debut de sauvegarde : 14/12/2026\t10:00:00");
    EXPECT_EQ(l[1],
              "Traitement en cours : Mesure brute - Droite de r\xe9"
              "f\xe9"
              "rence -  : 1 ; 3 ; ");
    EXPECT_EQ(l[2], "Axe principal de traitement = Z ");
    EXPECT_EQ(l[4], "Nombre de points = 3");
    EXPECT_EQ(l[5], "Point_1_X = ");
    EXPECT_EQ(l[7], "Point_1_Z = 0. + (HLS01 , voie 1)");
    EXPECT_EQ(l[10], "Point_2_Z = 0. - (HLS02 , voie 1)");
    EXPECT_EQ(l[14],
              "R\xe9"
              "f\xe9"
              "rence de traitement :  mesure brute ");
    EXPECT_EQ(l[16], "Equation du plan : 3 coefficients a, b,  tels que ->  Y  = a*X+ b ");
    EXPECT_EQ(l[17], "NUMERO\tDate\tHeure\t point 1\t point 2\t point 3\t a \t b ");
    // Only the saves with a point beyond 0.5 gave lines, numbered from 1.
    ASSERT_EQ(l.size(), 18u + attendus.size());
    ASSERT_EQ(attendus.size(), 2u);
    EXPECT_NEAR(attendus[0][1], 1.5, 1e-9);
    EXPECT_NEAR(attendus[1][1], -1.5, 1e-9);
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        const auto c = Champs(l[18 + i]);
        ASSERT_EQ(c.size(), 8u) << l[18 + i];
        EXPECT_EQ(c[0], std::to_string(i + 1));
        EXPECT_EQ(c[1], "14/12/2026");
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(std::stod(c[3 + j]), attendus[i][j], 1e-6);
    }
}

TEST_F(Resultats, ThresholdZeroEqualAndAnySheetMakesAllWrite) {
    SheetRecord& a = *table[0];
    SheetRecord& b = *table[5];
    for (SheetRecord* f : {&a, &b}) {
        f->active = f->enregistrement = 1;
        f->NB_POINTS = 2;
    }
    struct Cas {
        double seuil_a, r_a, seuil_b, r_b;
        bool depasse;
    };
    const Cas cas[] = {
        {0.0, 0.0, 0.0, 0.0, true},   // no threshold in the file: every save
        {2.0, 2.0, 9.0, 0.0, true},   // the limit itself counts
        {2.0, -2.0, 9.0, 0.0, true},  // negative too
        {2.0, 1.999, 9.0, 0.0, false}, {2.0, 0.0, 9.0, -9.5, true},  // the other sheet alone
        {2.0, NAN, 9.0, 0.0, true},  // a result that cannot be computed: recorded as such
        {2.0, INFINITY, 9.0, 0.0, true},
    };
    for (const Cas& c : cas) {
        a.SEUIL_SAUVEGARDE = c.seuil_a;
        a.resultats[1] = c.r_a;
        b.SEUIL_SAUVEGARDE = c.seuil_b;
        b.resultats[2] = c.r_b;
        EXPECT_EQ(Seuil_Sauvegarde_Depasse(table), c.depasse) << c.r_a << " " << c.r_b;
    }
    // A sheet that is not recording, or not active, is not tested.
    a.SEUIL_SAUVEGARDE = 1.0;
    a.resultats[1] = 0.0;
    b.resultats[2] = 100.0;
    b.enregistrement = 0;
    EXPECT_FALSE(Seuil_Sauvegarde_Depasse(table));
    b.enregistrement = 1;
    b.active = 0;
    EXPECT_FALSE(Seuil_Sauvegarde_Depasse(table));
}

TEST(ResultatsTextes, HeaderOfEveryNatureAndReplayLine) {
    CapteursFactices capteurs;
    FeuilleTest slot;
    SheetRecord& f = *slot;
    f.NB_POINTS = 6;
    f.NATURE_TRAITEMENT = NATURE_MOYENNE;
    f.points_moyenne[2] = f.points_moyenne[5] = 1;
    f.NB_POINTS_MOYENNE = 2;
    f.AXE_CALCUL = 7;
    f.REF_TRAITEMENT = 1;
    std::snprintf(f.DATE, sizeof f.DATE, "01/02/2026");
    std::snprintf(f.HEURE, sizeof f.HEURE, "08:00:00");
    f.PREMIERE_VALEUR[1] = 0.05;
    f.PREMIERE_VALEUR[2] = 12.5;
    auto l = Lignes(Entete_Resultats(f, "d", "h", capteurs));
    EXPECT_EQ(l[2], "S\xe9lection de points = 2 ; 5 ; ");
    EXPECT_EQ(l[3], "Axe principal de traitement = ");
    EXPECT_EQ(l[25], "Date valeurs initiales : 01/02/2026  08:00:00");
    EXPECT_EQ(l[26], "Valeurs initiales = 5.e-002\t12.5\t0.\t0.\t0.\t0.\t");
    f.NB_POINTS_MOYENNE = 6;
    l = Lignes(Entete_Resultats(f, "d", "h", capteurs));
    EXPECT_EQ(l[2], "S\xe9lection de points =  tous");

    f.NATURE_TRAITEMENT = NATURE_PLAN_REFERENCE;
    f.AXE_CALCUL = 1;
    f.NB_POINTS = 1;
    f.plan[0] = 1.0;
    f.plan[1] = 2.5;
    f.plan[3] = 3.0;
    f.resultats[1] = 1.0;
    l = Lignes(Entete_Resultats(f, "d", "h", capteurs));
    EXPECT_EQ(l.back(), "NUMERO\tDate\tHeure\t point 1\t a \t b \t c ");
    EXPECT_EQ(l[l.size() - 2],
              "Equation du plan : 3 coefficients a, b, c tels que -> a * Z + b * X + Y = c ");
    EXPECT_EQ(Ligne_Resultats(f, "", "14/12/2026", "23:59:59"),
              "\t14/12/2026\t23:59:59\t1.\t1.\t2.5\t-3.\n");
}

TEST(ResultatsRegles, SaveStepAndRotation) {
    int compteur = 0;
    EtapeSauvegarde e = Etape_Sauvegarde(0, false, compteur);
    EXPECT_FALSE(e.entete || e.ligne);
    EXPECT_EQ(compteur, 0);
    e = Etape_Sauvegarde(0, true, compteur);
    EXPECT_TRUE(e.entete && e.ligne);
    e = Etape_Sauvegarde(1, false, compteur);
    EXPECT_TRUE(!e.entete && e.ligne);
    EXPECT_EQ(compteur, 2);

    // Midnight after a same-day restart: the morning's file existed before
    // this run, so it stays even though this run wrote nothing into it.
    EXPECT_FALSE(Supprime_Fichier_Precedent(false, 0));
    EXPECT_FALSE(Supprime_Fichier_Precedent(false, 4096));
    EXPECT_FALSE(Supprime_Fichier_Precedent(true, 10));
    EXPECT_TRUE(Supprime_Fichier_Precedent(true, 0));

    double v = -1;
    EXPECT_EQ(Texte_Seuil_Sauvegarde(" 2.50", &v), "2.5");
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(Texte_Seuil_Sauvegarde("abc", &v), "0.");
    EXPECT_EQ(v, 0.0);
}

}  // namespace

TEST(ResultatsRegles, DayFileBesideTheDailyFile) {
    EXPECT_EQ(Chemin_Fichier_Jour_Feuille("C:\\mesures\\SUIVI.TXT", "SUIVI.TXT", "SUIVI.TXT", 4, 12,
                                          2026, "digue"),
              "C:\\mesures\\SUIVI_04_12_2026_digue.TXT");
    EXPECT_EQ(Chemin_Fichier_Jour_Feuille("", "", "", 31, 1, 2027, "d"), "_31_01_2027_d.TXT");
}
