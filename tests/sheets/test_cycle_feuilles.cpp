// Per-cycle processing of the active sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/records.h"
#include "fem/calcul3d.h"
#include "sheets/cycle_feuilles.h"
#include "sheets/fichier_feuille.h"
#include "tests/sheets/capteurs_factices.h"

namespace {

// Gives the cycle the array it takes: table points at the ten test-owned sheets. Five fake sensors
// sit on network 1 (HLS01..HLS05, serials SN-1..SN-5, at 0.0), and their ids stay in hls.
class Cycle : public ::testing::Test {
protected:
    Cycle() {
        for (int s = 0; s < NB_FEUILLES; ++s) table[s] = slots[s].f.get();
        for (int i = 0; i < 5; ++i) hls[i] = capteurs.Ajoute(1, "HLS0" + std::to_string(i + 1),
                                                             "SN-" + std::to_string(i + 1), 0.0);
    }
    // A point at abscissa x whose Z is the level of sensor `capteur`.
    static void Point_Niveau(SheetRecord& f, int p, double x, double y, int capteur) {
        f.points[p].axes[0].offset_axe = x;
        f.points[p].axes[1].offset_axe = y;
        f.points[p].axes[2].termes[1] = SensorTerm{1, 1, capteur, 1, "", ""};
        if (p > f.NB_POINTS) f.NB_POINTS = p;
    }
    // Marks the sheet active with Z as its computed axis, then makes its points' objects; each
    // test calls it after filling the points.
    void Active(int s) {
        table[s]->active = 1;
        table[s]->AXE_CALCUL = 2;
        Cree_Objets_Points(*table[s], s, capteurs);
    }
    // The open count is recounted from the active flags at each tick, so a sheet made active
    // between ticks is included.
    BilanCycle Tick(int affichee, const Alimentation3D& entree = {}) {
        int ouvertes = 0;
        for (SheetRecord* f : table) ouvertes += f->active;
        return Traite_Cycle_Feuilles(table, ouvertes, affichee, moyennes, capteurs, entree);
    }

    CapteursFactices capteurs;
    int hls[5] = {};
    FeuilleTest slots[NB_FEUILLES];
    SheetRecord* table[NB_FEUILLES] = {};
    double moyennes[NB_FEUILLES] = {};
};

TEST_F(Cycle, TwoActiveSheetsAreBothComputedAtEveryTick) {
    // Slot 1: reference line through points 1 and 3 (abscissae 0 and 10).
    SheetRecord& droite = *table[1];
    droite.NATURE_TRAITEMENT = NATURE_DROITE_REFERENCE;
    droite.AXE_AFFICH_INSTALL = 0;
    droite.POINT_REF_1 = 1;
    droite.POINT_REF_2 = 3;
    Point_Niveau(droite, 1, 0, 0, hls[0]);
    Point_Niveau(droite, 2, 5, 0, hls[1]);
    Point_Niveau(droite, 3, 10, 0, hls[2]);
    Active(1);
    // Slot 4: mean of points 1 and 2, relative to the initial values.
    SheetRecord& moyenne = *table[4];
    moyenne.NATURE_TRAITEMENT = NATURE_MOYENNE;
    moyenne.REF_TRAITEMENT = 1;
    Point_Niveau(moyenne, 1, 0, 0, hls[3]);
    Point_Niveau(moyenne, 2, 0, 0, hls[4]);
    Point_Niveau(moyenne, 3, 0, 0, hls[0]);
    moyenne.NB_POINTS_MOYENNE = 2;
    moyenne.points_moyenne[1] = moyenne.points_moyenne[2] = 1;
    moyenne.PREMIERE_VALEUR[1] = 10.0;
    moyenne.PREMIERE_VALEUR[2] = 20.0;
    moyenne.PREMIERE_VALEUR[3] = 0.0;
    moyenne.moyenne_init = 15.0;
    Active(4);
    // Slot 2 holds a sheet that is not active: left alone.
    table[2]->NATURE_TRAITEMENT = NATURE_VALEUR_INITIALE;
    Point_Niveau(*table[2], 1, 0, 0, hls[0]);
    table[2]->resultats[1] = 99.0;

    // Levels: the line sheet's points read 1, 2.5 and 3; the mean sheet's read 11 and 21, and its
    // point 3 shares the line sheet's first sensor at 1.
    capteurs.Valeur(1, hls[0], 1.0);
    capteurs.Valeur(1, hls[1], 2.5);
    capteurs.Valeur(1, hls[2], 3.0);
    capteurs.Valeur(1, hls[3], 11.0);
    capteurs.Valeur(1, hls[4], 21.0);
    BilanCycle b = Tick(1);
    EXPECT_TRUE(b.calcule);
    EXPECT_TRUE(b.droite_affichee);
    for (int slot = 0; slot < NB_FEUILLES; ++slot) {
        EXPECT_FALSE(b.droite_hors_limite[slot]) << slot;
        EXPECT_EQ(b.defaut[slot], DEFAUT_AUCUN) << slot;
    }
    // The line through points 1 and 3 has slope (3 - 1) / 10 = 0.2 and gives 2 at x = 5, so point
    // 2 lies 0.5 above it and the ends lie on it.
    EXPECT_NEAR(droite.resultats[1], 0.0, 1e-12);
    EXPECT_NEAR(droite.resultats[2], 0.5, 1e-12);
    EXPECT_NEAR(droite.resultats[3], 0.0, 1e-12);
    EXPECT_NEAR(droite.pente_droite, 0.2, 1e-12);
    // The displayed sheet's raw values come with its results.
    ASSERT_EQ(b.nb_brutes, 3);
    EXPECT_EQ(b.brutes[2], 2.5);
    // The mean of points 1 and 2 is (11 + 21) / 2 = 16, one above its initial 15; each result
    // subtracts that shift from the point's own.
    EXPECT_EQ(moyennes[4], 16.0);
    EXPECT_EQ(moyenne.resultats[1], 0.0);   // (11 - 10) - (16 - 15)
    EXPECT_EQ(moyenne.resultats[2], 0.0);
    EXPECT_EQ(moyenne.resultats[3], 0.0);   // (1 - 0) - 1
    EXPECT_EQ(table[2]->resultats[1], 99.0);

    // Next tick, new values: both sheets follow, the displayed one or not.
    capteurs.Valeur(1, hls[1], 1.0);
    capteurs.Valeur(1, hls[4], 25.0);
    b = Tick(4);
    EXPECT_FALSE(b.droite_affichee);
    // Computed even though slot 4 is displayed now: point 2 at 1 lies 1 below the line's 2 at x =
    // 5.
    EXPECT_NEAR(droite.resultats[2], -1.0, 1e-12);
    EXPECT_EQ(moyennes[4], 18.0);
    EXPECT_EQ(moyenne.resultats[2], 2.0);   // (25 - 20) - 3

    // A line result below -1000 is reported, for its sheet.
    capteurs.Valeur(1, hls[1], -2000.0);
    b = Tick(1);
    EXPECT_TRUE(b.droite_hors_limite[1]);
    EXPECT_FALSE(b.droite_hors_limite[4]);
}

// The open count passed in is 0 although slot 0 is active, so nothing runs and the old result
// stays.
TEST_F(Cycle, NothingIsComputedWithoutOpenSheets) {
    table[0]->NATURE_TRAITEMENT = NATURE_VALEUR_INITIALE;
    Point_Niveau(*table[0], 1, 0, 0, hls[0]);
    table[0]->active = 1;
    table[0]->resultats[1] = 7.0;
    const BilanCycle b = Traite_Cycle_Feuilles(table, 0, 0, moyennes, capteurs, {});
    EXPECT_FALSE(b.calcule);
    EXPECT_EQ(table[0]->resultats[1], 7.0);
}

TEST_F(Cycle, InvalidReferencesAreStoredAsNoNumber) {
    SheetRecord& f = *table[0];
    f.NATURE_TRAITEMENT = NATURE_DROITE_REFERENCE;
    f.POINT_REF_1 = 1;
    f.POINT_REF_2 = 2;
    // Both reference points sit at abscissa 3, so no line passes through them; results are invalid
    // and the fault is named for slot 0.
    Point_Niveau(f, 1, 3, 0, hls[0]);
    Point_Niveau(f, 2, 3, 0, hls[1]);
    Active(0);
    const BilanCycle b = Tick(0);
    EXPECT_FALSE(Valeur_Valide(f.resultats[1]));
    EXPECT_FALSE(Valeur_Valide(f.resultats[2]));
    EXPECT_FALSE(b.droite_hors_limite[0]);
    EXPECT_EQ(b.defaut[0], DEFAUT_DROITE_DEGENEREE);
}

// A reference that defines nothing is said, sheet by sheet; one that does is
// not, whatever its points' values.
TEST_F(Cycle, UndefinedReferencesAreToldBySheet) {
    struct Cas {
        const char* nom;
        int nature;
        double x[4], y[4];  // installation coordinates of points 1..4
        int a, b, c;        // reference points (line: a and b)
        DefautFeuille defaut;
    };
    // The faulty cases are reference points sharing an abscissa or repeated, three aligned plane
    // points, and mean-plane points all on the line y = 2x.
    const Cas cas[] = {
        {"line, points apart", NATURE_DROITE_REFERENCE, {0, 5, 10, 15}, {0, 0, 0, 0}, 1, 3, 0, DEFAUT_AUCUN},
        {"line, same abscissa", NATURE_DROITE_REFERENCE, {0, 5, 5, 15}, {0, 1, 2, 3}, 2, 3, 0,
         DEFAUT_DROITE_DEGENEREE},
        {"line, one point twice", NATURE_DROITE_REFERENCE, {0, 5, 10, 15}, {0, 0, 0, 0}, 2, 2, 0,
         DEFAUT_DROITE_DEGENEREE},
        {"plane, a triangle", NATURE_PLAN_REFERENCE, {0, 10, 0, 5}, {0, 0, 10, 5}, 1, 2, 3, DEFAUT_AUCUN},
        {"plane, three aligned", NATURE_PLAN_REFERENCE, {0, 5, 10, 0}, {0, 5, 10, 7}, 1, 2, 3,
         DEFAUT_PLAN_ALIGNE},
        {"plane, one point twice", NATURE_PLAN_REFERENCE, {0, 10, 0, 5}, {0, 0, 10, 5}, 1, 1, 3,
         DEFAUT_PLAN_ALIGNE},
        {"mean plane, spread", NATURE_PLAN_MOYEN, {0, 10, 0, 5}, {0, 0, 10, 5}, 0, 0, 0, DEFAUT_AUCUN},
        {"mean plane, on a line", NATURE_PLAN_MOYEN, {0, 1, 2, 3}, {0, 2, 4, 6}, 0, 0, 0,
         DEFAUT_PLAN_MOYEN_ALIGNE},
    };
    // Levels 1, 1.25, 1.5 and 1.75 on the first four sensors, shared by every case.
    for (int i = 0; i < 4; ++i) capteurs.Valeur(1, hls[i], 1.0 + i * 0.25);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case gets a fresh sheet in slot 5, so nothing carries from one case to the next.
        FeuilleTest slot;
        SheetRecord& f = *slot;
        table[5] = &f;
        f.NATURE_TRAITEMENT = c.nature;
        f.AXE_AFFICH_INSTALL = 0;
        f.POINT_REF_1 = c.a;
        f.POINT_REF_2 = c.b;
        f.POINT_A = c.a;
        f.POINT_B = c.b;
        f.POINT_C = c.c;
        for (int p = 1; p <= 4; ++p) Point_Niveau(f, p, c.x[p - 1], c.y[p - 1], hls[p - 1]);
        Active(5);
        const BilanCycle b = Tick(5);
        EXPECT_EQ(b.defaut[5], c.defaut);
        bool tous = true;
        for (int p = 1; p <= 4; ++p) tous = tous && Valeur_Valide(f.resultats[p]);
        // Results are all valid exactly when no fault is expected.
        EXPECT_EQ(tous, c.defaut == DEFAUT_AUCUN);
        // Objects are freed before the local sheet goes out of scope, and slot 5 points back at
        // the fixture's sheet so the fixture's table stays whole.
        Detruit_Objets_Points(f);
        table[5] = slots[5].f.get();
    }
    // Values that cannot be computed leave a plane undefined without its
    // points being aligned: nothing said about its points.
    SheetRecord& f = *table[2];
    f.NATURE_TRAITEMENT = NATURE_PLAN_REFERENCE;
    f.POINT_A = 1;
    f.POINT_B = 2;
    f.POINT_C = 3;
    Point_Niveau(f, 1, 0, 0, hls[0]);
    Point_Niveau(f, 2, 10, 0, hls[1]);
    Point_Niveau(f, 3, 0, 10, hls[2]);
    Active(2);
    // A non-number on point 2's sensor leaves the plane undefined though A, B, C form a triangle,
    // so no alignment fault is named.
    capteurs.Valeur(1, hls[1], NAN);
    const BilanCycle b = Tick(2);
    EXPECT_FALSE(Valeur_Valide(f.resultats[1]));
    EXPECT_EQ(b.defaut[2], DEFAUT_AUCUN);
}

TEST_F(Cycle, OnlyTheDisplayedPlaneSheetFeedsTheSolverInput) {
    // All sensors stay at 0, so A, B, C span the plane z = 0; point 4, raised by its Z offset, has
    // that offset as its result.
    auto plan = [this](int s, double decalage) {
        SheetRecord& f = *table[s];
        f.NATURE_TRAITEMENT = NATURE_PLAN_REFERENCE;
        f.TYPE_GRAPHIQUE = 4;
        f.POINT_A = 1;
        f.POINT_B = 2;
        f.POINT_C = 3;
        Point_Niveau(f, 1, 0, 0, hls[0]);
        Point_Niveau(f, 2, 10, 0, hls[1]);
        Point_Niveau(f, 3, 0, 10, hls[2]);
        Point_Niveau(f, 4, 5, 5, hls[3]);
        f.points[4].axes[2].offset_axe = decalage;
        Active(s);
    };
    plan(3, 1.0);
    plan(6, 7.0);
    auto donnees = std::make_unique<Calcul3DInput>();
    // Zeroed byte by byte; only the entry count and the reversed indices are set, so entry 0 maps
    // to sheet point 4 and entry 3 to point 1.
    std::memset(static_cast<void*>(donnees.get()), 0, sizeof *donnees);
    donnees->nb_points = 4;
    for (int i = 0; i < 4; ++i) donnees->indice[i] = 3 - i;  // sheet points 4, 3, 2, 1
    float valeurs[50] = {};
    Facet* facettes = nullptr;
    int32_t nb_facettes = 0;
    Alimentation3D entree;
    entree.donnees = donnees.get();
    entree.valeurs = valeurs;
    entree.facettes = &facettes;
    entree.nb_facettes = &nb_facettes;

    // Displayed: slot 3, whose point 4 lies 1 above the plane of A, B, C;
    // slot 6, processed after it, would leave 7.
    const BilanCycle b = Tick(3, entree);
    EXPECT_NEAR(table[3]->resultats[4], 1.0, 1e-12);
    EXPECT_NEAR(table[6]->resultats[4], 7.0, 1e-12);
    // valeurs[0] takes the displayed slot 3's point 4 result, 1, not slot 6's 7.
    EXPECT_FLOAT_EQ(valeurs[0], 1.0f);
    EXPECT_NEAR(donnees->points[0][2], 6.0, 1e-12);
    // Entry 3 is sheet point 1, which lies at 0 on the plane.
    EXPECT_NEAR(valeurs[3], 0.0f, 1e-6);
    EXPECT_TRUE(b.vue_3d_a_recalculer);
    // No solver built for the sheet: nothing solved.
    EXPECT_FALSE(b.surface_resolue);

    // Displayed: slot 6.
    Tick(6, entree);
    EXPECT_FLOAT_EQ(valeurs[0], 7.0f);

    // A sheet that is not a plane displayed: no feed at all.
    valeurs[0] = -1.0f;
    // Slot 0 holds no plane sheet, so the feed leaves the marker -1 in place.
    EXPECT_FALSE(Tick(0, entree).vue_3d_a_recalculer);
    EXPECT_EQ(valeurs[0], -1.0f);
}

// The program's path: the ten slots, the shared network records and the
// solver globals.
TEST(CycleProgramme, SheetsOfTheSlotsReadTheSharedNetworkRecords) {
    // Goes through the program's globals: the installation's configuration, network 1's records,
    // the sheet table, and the cycle overload that takes only the means.
    ASSERT_TRUE(Alloue_Config_Inst());
    Config_Inst->Nb_Reseaux = 1;
    ASSERT_TRUE(Alloue_Reseaux(1));
    Tab_Reseaux[1]->nb_capteurs = 2;
    std::strcpy(Tab_Reseaux[1]->capteur[2].nom, "HLS02");
    std::strcpy(Tab_Reseaux[1]->capteur[2].libelle, "SN-2");
    Tab_Reseaux[1]->capteur[2].valeur[1] = 4.0;
    ASSERT_TRUE(Alloue_Table_Feuilles());
    Feuille_Courante = 2;
    SheetRecord& f = *Table_Feuilles[2];
    const std::string texte =
        "[POINTS_DE_MESURE]\nNB_POINTS = 1\nPoint_1_X = 1.;(-;1;SN-2;1;);\n"
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 1\nPREMIERE_VALEUR = -2.\n";
    // One point whose X is offset 1 plus a term on the sensor with serial SN-2; nature 1, relative
    // to an initial value of -2.
    ASSERT_TRUE(Lit_Fichier_Feuille(f, Lecteur_Texte_Feuille(texte), VarianteLecture::Demarrage,
                                    Capteurs_Partages(), "x.fe")
                    .acceptee);
    // Offset 1 plus the term's sign -1 times sensor 2's 4.0 gives -3.
    EXPECT_EQ(Valeur_Point(2, 1, 0), -3.0);
    EXPECT_EQ(Recherche_Capteur(1, 0, 1), 1);
    // A term signed '+' is accepted and stored with signe 1; the same term with 27 in its last
    // field is refused with -1.
    EXPECT_EQ(Lecture_Terme_Capteur(1, 0, 1, "+;1;SN-2;1;"), 1);
    EXPECT_EQ(f.points[1].axes[0].termes[1].signe, 1);
    EXPECT_EQ(Lecture_Terme_Capteur(1, 0, 1, "+;1;SN-2;27;"), -1);
    // Puts the '-' term back so the cycle below sees -1 times the sensor.
    Lecture_Terme_Capteur(1, 0, 1, "-;1;SN-2;1;");
    f.points[1].traitement = new Traitement_Point(2, 1);
    f.active = 1;
    Nb_Feuilles_Ouvertes = 1;
    Feuille_Affichee = 2;
    double moyennes[NB_FEUILLES] = {};
    Traite_Cycle_Feuilles(moyennes);
    // Relative to the initial value: -3 - (-2) = -1; with the sensor at 1.0 it becomes (1 - 1) -
    // (-2) = 2.
    EXPECT_EQ(f.resultats[1], -1.0);
    Tab_Reseaux[1]->capteur[2].valeur[1] = 1.0;
    Traite_Cycle_Feuilles(moyennes);
    EXPECT_EQ(f.resultats[1], 2.0);
    // A sensor slot the network no longer has.
    Tab_Reseaux[1]->nb_capteurs = 1;
    // With nb_capteurs at 1, sensor 2 lies past the network's count and the point has no valid
    // value.
    EXPECT_FALSE(Valeur_Valide(Valeur_Point(2, 1, 0)));
    // Frees the point objects, resets the sheet and clears the globals so later tests start with
    // no open sheet.
    Detruit_Objets_Points(f);
    Initialise_Feuille(f);
    Nb_Feuilles_Ouvertes = 0;
    Feuille_Courante = Feuille_Affichee = 0;
}

}  // namespace
