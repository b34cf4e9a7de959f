// The sheet wizard's rules: enable rules, point commands, fields read whole,
// the natures offered, the plane, line and slab checks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/nombres.h"
#include "sheets/assistant_feuille.h"
#include "sheets/fichier_feuille.h"

namespace {

// Builds a fresh sheet whose declared point count is n. Initialise and reset run first, so every
// test starts from the same blank record. NB_POINTS is then set directly rather than by adding
// points through the wizard.
std::unique_ptr<SheetRecord> Nouvelle(int n) {
    auto f = std::make_unique<SheetRecord>();
    Initialise_Feuille(*f);
    Raz_Feuille(*f);
    f->NB_POINTS = n;
    return f;
}

// Assigns sensor s to term t of axis a of point p. The name and serial are built from s with two
// digits, so s = 7 gives "HLS07" and "SN07". With s = 0 the fourth argument is 0, which these
// tests use as the "aucun" choice.
void Capteur(SheetRecord& f, int p, int a, int t, int s) {
    char nom[16], serie[16];
    std::snprintf(nom, sizeof nom, "HLS%02d", s);
    std::snprintf(serie, sizeof serie, "SN%02d", s);
    Choisit_Capteur(f, p, a, t, s ? 1 : 0, s, nom, serie);
}

TEST(AssistantFeuille, SuivantSuitLesPointsRenseignes) {
    auto f = Nouvelle(2);
    // With no term on either point, next is refused, and one filled point out of two is still not
    // enough.
    EXPECT_FALSE(Suivant_Points_Permis(*f));
    Capteur(*f, 1, 2, 1, 1);
    EXPECT_FALSE(Suivant_Points_Permis(*f));
    // With the same arguments, adding gives the same answer as next: refused while point 2 is
    // empty, allowed once it has a term.
    EXPECT_FALSE(Ajout_Points_Permis(*f, 1, 2));
    Capteur(*f, 2, 0, 3, 2);
    EXPECT_TRUE(Suivant_Points_Permis(*f));
    EXPECT_TRUE(Ajout_Points_Permis(*f, 1, 2));
    // A third point may stay empty (it is dropped when on display).
    ASSERT_TRUE(Ajoute_Point(*f));
    EXPECT_TRUE(Suivant_Points_Permis(*f));
    // "aucun" on the only term of point 1 empties it.
    Capteur(*f, 1, 2, 1, 0);
    EXPECT_EQ(f->points[1].nb_termes, 0);
    EXPECT_STREQ(f->points[1].axes[2].termes[1].nom_capteur, "");
    EXPECT_FALSE(Suivant_Points_Permis(*f));
    // Choosing twice the same term does not count it twice.
    Capteur(*f, 2, 0, 3, 4);
    EXPECT_EQ(f->points[2].nb_termes, 1);
}

TEST(AssistantFeuille, AjoutCopieSuppressionBornes) {
    auto f = Nouvelle(2);
    Capteur(*f, 2, 1, 2, 7);
    // Offset, sign and channel are set by hand so the copy is checked on fields that
    // Choisit_Capteur does not fill.
    f->points[2].axes[1].offset_axe = 3.25;
    f->points[2].axes[1].termes[2].signe = -1;
    f->points[2].axes[1].termes[2].voie = 2;
    ASSERT_TRUE(Copie_Dernier_Point(*f));
    EXPECT_EQ(f->NB_POINTS, 3);
    const SensorTerm& t = f->points[3].axes[1].termes[2];
    EXPECT_EQ(t.capteur, 7);
    EXPECT_EQ(t.signe, -1);
    EXPECT_EQ(t.voie, 2);
    EXPECT_STREQ(t.nom_capteur, "SN07");  // the file names the same sensor
    EXPECT_EQ(f->points[3].nb_termes, 1);
    EXPECT_DOUBLE_EQ(f->points[3].axes[1].offset_axe, 3.25);
    // Empty points are added until the wizard refuses. The cap is 39, and at the cap a copy is
    // refused too and the count stays put.
    while (Ajoute_Point(*f)) {
    }
    EXPECT_EQ(f->NB_POINTS, 39);
    EXPECT_FALSE(Copie_Dernier_Point(*f));
    EXPECT_EQ(f->NB_POINTS, 39);
    auto g = Nouvelle(3);
    Capteur(*g, 3, 0, 1, 5);
    // Removing the last point also blanks its slot: slot 3 keeps no network and no terms, so a
    // later add starts empty. At two points a second removal is refused.
    ASSERT_TRUE(Supprime_Dernier_Point(*g));
    EXPECT_EQ(g->NB_POINTS, 2);
    EXPECT_EQ(g->points[3].axes[0].termes[1].reseau, 0);
    EXPECT_EQ(g->points[3].nb_termes, 0);
    EXPECT_FALSE(Supprime_Dernier_Point(*g));
}

TEST(AssistantFeuille, SuivantRetireLePointBasVideEtComptePointsParAxe) {
    auto f = Nouvelle(3);
    Capteur(*f, 1, 0, 1, 1);
    Capteur(*f, 2, 0, 1, 2);
    Capteur(*f, 2, 2, 1, 3);
    // Called with 3, the trailing point 3 has no term and is dropped, so NB_POINTS goes from 3 to
    // 2. Nb_Points_Par_Axe then counts points with a term per axis: axis 0 has points 1 and 2,
    // axis 1 has none, axis 2 has point 2 only.
    Termine_Points(*f, 3);
    EXPECT_EQ(f->NB_POINTS, 2);
    EXPECT_EQ(Nb_Points_Par_Axe[0], 2);
    EXPECT_EQ(Nb_Points_Par_Axe[1], 0);
    EXPECT_EQ(Nb_Points_Par_Axe[2], 1);
    // A used lower point is kept.
    Termine_Points(*f, 2);
    EXPECT_EQ(f->NB_POINTS, 2);
}

// A field is read whole within the bounds of its key in the sheet file, and
// taken as the file keeps it: what a field takes is what the next reading of
// the file gives back; anything else is refused, the value untouched.
TEST(AssistantFeuille, ChampsReelsLusEnEntier) {
    // Each case holds the text, the bounds of its key, whether it is taken, and the expected
    // value. "2e9" and "1e999" fall outside the offset bounds, while "1,5" and "5 mm" leave unread
    // text after the number.
    const struct {
        const char* texte;
        Bornes bornes;
        bool pris;
        double valeur;
    } cas[] = {
        {"1234.5678", BORNES_OFFSET_FEUILLE, true, 1234.5678},
        {"-0.000125", BORNES_OFFSET_FEUILLE, true, -0.000125},
        {" 12.5 ", BORNES_OFFSET_FEUILLE, true, 12.5},
        {"1e9", BORNES_OFFSET_FEUILLE, true, 1e9},
        {"1234.567891", BORNES_OFFSET_FEUILLE, true, 1234.567891},  // every digit, as the file
        {"651234.5678", BORNES_OFFSET_FEUILLE, true, 651234.5678},
        {"abc", BORNES_OFFSET_FEUILLE, false, 0},
        {"", BORNES_OFFSET_FEUILLE, false, 0},
        {"1,5", BORNES_OFFSET_FEUILLE, false, 0},
        {"5 mm", BORNES_OFFSET_FEUILLE, false, 0},
        {"5 ; mm", BORNES_OFFSET_FEUILLE, false, 0},
        {"1e999", BORNES_OFFSET_FEUILLE, false, 0},
        {"2e9", BORNES_OFFSET_FEUILLE, false, 0},
        {"-2e9", BORNES_SEUILS_GRAPHE, false, 0},
        {"-1", BORNES_RAYON_FEUILLE, false, 0},
        {"0", BORNES_RAYON_FEUILLE, true, 0},
    };
    for (const auto& c : cas) {
        // The 777.0 sentinel proves that a refused field leaves its output untouched.
        double v = 777.0;
        EXPECT_EQ(Lit_Reel_Champ(c.texte, c.bornes, v), c.pris) << c.texte;
        EXPECT_DOUBLE_EQ(v, c.pris ? c.valeur : 777.0) << c.texte;
        if (!c.pris) continue;
        // The file's text of the value reads back as the value taken.
        double relu = 0.0;
        // Each accepted value goes through the file's text form and the bounded reader and must
        // compare exactly equal, so a field never holds a value that the next load would alter.
        EXPECT_EQ(Lit_Reel_Borne(Texte_Reel_Feuille(v), c.bornes, relu), Lu::Accepte) << c.texte;
        EXPECT_EQ(relu, v) << c.texte;
    }
    // Display keeps the digits a value needs and at least one decimal: 0 shows as "0.0", and
    // 10000.49 keeps both decimals.
    EXPECT_EQ(Texte_Reel_Champ(1234.5678), "1234.5678");
    EXPECT_EQ(Texte_Reel_Champ(10000.49), "10000.49");
    EXPECT_EQ(Texte_Reel_Champ(0.0), "0.0");
    EXPECT_EQ(Texte_Reel_Champ(12.5), "12.5");
    EXPECT_EQ(Texte_Reel_Champ(651234.5678), "651234.5678");
    // Shown and read back, a value stays what it was.
    for (double v : {1234.5678, 10000.49, -3.5, 0.5, 98765.432, 651234.5678, 152345.6789, -1.23456789e-7}) {
        double relu = 0.0;
        ASSERT_TRUE(Lit_Reel_Champ(Texte_Reel_Champ(v), BORNES_OFFSET_FEUILLE, relu));
        EXPECT_DOUBLE_EQ(relu, v);
    }
}

TEST(AssistantFeuille, DefilementDesPoints) {
    struct Cas {
        int haut, n, requete, position, attendu;
    } cas[] = {
        {1, 5, 0, 0, 1}, {3, 5, 0, 0, 2}, {1, 5, 1, 0, 2}, {4, 5, 1, 0, 4},    {3, 5, 2, 0, 1},
        {1, 5, 3, 0, 3}, {3, 5, 3, 0, 4}, {1, 5, 4, 5, 4}, {38, 39, 1, 0, 38},
    };
    // Traced from the cases with 5 points: request 0 lowers the top by one, stopping at 1. Request
    // 1 raises it by one but not past 4, or 38 with 39 points. Request 2 brings 3 back to 1.
    // Request 3 takes 1 to 3 and 3 to 4. Request 4 at position 5 gives 4.
    for (const Cas& c : cas)
        EXPECT_EQ(Point_Haut_Apres_Defilement(c.haut, c.n, c.requete, c.position), c.attendu)
            << c.haut << " " << c.requete;
}

TEST(AssistantFeuille, NaturesEtPointsDeReference) {
    int deux[3] = {2, 2, 0}, trois[3] = {0, 3, 1};
    // The count depends on the three per-axis values: {2,2,0} gives 3 rows and {0,3,1} gives 5.
    EXPECT_EQ(Rangees_Natures(deux), 3);
    EXPECT_EQ(Rangees_Natures(trois), 5);
    EXPECT_TRUE(Axe_Offert(NATURE_MOYENNE, 1));
    EXPECT_FALSE(Axe_Offert(NATURE_PLAN_MOYEN, 2));
    EXPECT_TRUE(Axe_Offert(NATURE_PLAN_REFERENCE, 3));
    auto f = Nouvelle(5);
    // A number above NB_POINTS (6 of 5) or text that is not a number yields 0.
    EXPECT_EQ(Point_Choisi(*f, "5"), 5);
    EXPECT_EQ(Point_Choisi(*f, "6"), 0);
    EXPECT_EQ(Point_Choisi(*f, "x"), 0);
    f->POINT_A = 3, f->POINT_B = 3, f->POINT_C = 4;
    // The plane needs three distinct points, so A and B both at 3 is refused until B becomes 5.
    // The line likewise needs two distinct points.
    EXPECT_FALSE(Plan_Reference_Permis(*f));
    f->POINT_B = 5;
    EXPECT_TRUE(Plan_Reference_Permis(*f));
    f->POINT_REF_1 = 2, f->POINT_REF_2 = 2;
    EXPECT_FALSE(Droite_Reference_Permise(*f));
    f->POINT_REF_2 = 4;
    EXPECT_TRUE(Droite_Reference_Permise(*f));
    f->POINT_REF = 2;

    // Page 1 removes the last point: a plane or a line through it is no
    // longer one the file's reader takes, so page 2 asks for it again.
    ASSERT_TRUE(Supprime_Dernier_Point(*f));
    // With NB_POINTS now 4, a reference to point 5 fails both checks.
    EXPECT_FALSE(Plan_Reference_Permis(*f));
    f->POINT_REF_2 = 5;
    EXPECT_FALSE(Droite_Reference_Permise(*f));
    f->POINT_REF_2 = 4;
    // Only references above the new count are zeroed: B at 5 becomes 0 while A, C, REF, REF_1 and
    // REF_2 stay. After a further removal to 3, C and REF_2 at 4 are cleared.
    Oublie_Points_Retires(*f);
    EXPECT_EQ(f->POINT_A, 3);
    EXPECT_EQ(f->POINT_B, 0);
    EXPECT_EQ(f->POINT_C, 4);
    EXPECT_EQ(f->POINT_REF, 2);
    EXPECT_EQ(f->POINT_REF_1, 2);
    EXPECT_EQ(f->POINT_REF_2, 4);
    ASSERT_TRUE(Supprime_Dernier_Point(*f));
    Oublie_Points_Retires(*f);
    EXPECT_EQ(f->POINT_C, 0);
    EXPECT_EQ(f->POINT_REF_2, 0);
    EXPECT_EQ(f->POINT_REF, 2);
}

TEST(AssistantFeuille, SuivantEtRetourDuTraitement) {
    auto f = Nouvelle(4);
    // Passing true marks every point, giving a count of 4 with point 4 marked. Initial value as
    // nature then sets REF_TRAITEMENT to 1.
    Termine_Traitement(*f, NATURE_MOYENNE, true);
    EXPECT_EQ(f->NB_POINTS_MOYENNE, 4);
    EXPECT_EQ(f->points_moyenne[4], 1);
    Termine_Traitement(*f, NATURE_VALEUR_INITIALE, false);
    EXPECT_EQ(f->REF_TRAITEMENT, 1);
    // Going back clears both the mean's count and its marks. Going back from the reference resets
    // REF_TRAITEMENT to 0 only for the point-reference nature.
    Retour_Traitement(*f);
    EXPECT_EQ(f->NB_POINTS_MOYENNE, 0);
    EXPECT_EQ(f->points_moyenne[1], 0);
    Retour_Reference(*f);
    EXPECT_EQ(f->REF_TRAITEMENT, 1);  // nature 1 stays relative
    f->NATURE_TRAITEMENT = NATURE_POINT_REFERENCE;
    Retour_Reference(*f);
    EXPECT_EQ(f->REF_TRAITEMENT, 0);
}

// Page 2 opens a mean on the sheet's own choice of points, counted again
// over the points the sheet still has; "SUIVANT >>" keeps that choice.
TEST(AssistantFeuille, LaMoyenneGardeSesPointsEtLesRecompte) {
    const struct {
        const char* nom;
        int nb_points;
        std::vector<int> choisis;
        bool tous;
        int nb_moyenne;
    } cas[] = {
        {"a part of the points", 5, {1, 3, 4, 5}, false, 4},
        {"every point", 5, {1, 2, 3, 4, 5}, true, 5},
        {"none yet", 5, {}, true, 0},
        {"a point dropped on page 1", 4, {1, 3, 4, 5}, false, 3},
        {"the only point left out dropped", 4, {1, 2, 3, 4, 5}, true, 4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto f = Nouvelle(5);
        f->NATURE_TRAITEMENT = NATURE_MOYENNE;
        // Marks are written straight into points_moyenne with a matching count. NB_POINTS is then
        // lowered to 4 to stand for page 1 dropping point 5.
        for (int p : c.choisis) f->points_moyenne[p] = 1;
        f->NB_POINTS_MOYENNE = static_cast<int>(c.choisis.size());
        f->NB_POINTS = c.nb_points;
        // Only marks within 1..NB_POINTS are counted, so {1,3,4,5} over 4 points gives 3 and point
        // 5's mark is cleared. All remaining points marked, or none, counts as all.
        Recompte_Points_Moyenne(*f);
        EXPECT_EQ(f->NB_POINTS_MOYENNE, c.nb_moyenne);
        EXPECT_EQ(f->points_moyenne[5], c.nb_points >= 5 && c.nb_moyenne > 0 ? 1 : 0);
        EXPECT_EQ(Moyenne_Sur_Tous(*f), c.tous);
        // "SUIVANT >>" without "TOUS": the choice, or every point when none.
        Termine_Traitement(*f, NATURE_MOYENNE, c.tous);
        const int attendu = c.tous ? c.nb_points : c.nb_moyenne;
        EXPECT_EQ(f->NB_POINTS_MOYENNE, attendu);
        int marques = 0;
        // The sum over every slot must equal the count, so no mark survives beyond NB_POINTS.
        for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p) marques += f->points_moyenne[p];
        EXPECT_EQ(marques, attendu);
        if (!c.tous) {
            EXPECT_EQ(f->points_moyenne[2], 0);
        }
    }
}

TEST(AssistantFeuille, DalleAngleDroit) {
    auto f = Nouvelle(2);
    f->AXE_CALCUL = 2;  // columns X and Y
    // With computation axis 2 the columns are axes 0 and 1; with axis 0, column 0 is axis 1; with
    // axis 1, column 1 is axis 2.
    EXPECT_EQ(Axe_Colonne(2, 0), 0);
    EXPECT_EQ(Axe_Colonne(2, 1), 1);
    EXPECT_EQ(Axe_Colonne(0, 0), 1);
    EXPECT_EQ(Axe_Colonne(1, 1), 2);
    struct Cas {
        double s[3][2];
        bool attendu;
    } cas[] = {
        {{{0, 0}, {10, 0}, {0, 5}}, true},  {{{0, 0}, {10, 0}, {5, 5}}, true},
        {{{0, 0}, {10, 0}, {4, 5}}, false}, {{{0, 0}, {0, 0}, {0, 5}}, false},
        {{{0, 0}, {0, 0}, {0, 0}}, false},
    };
    for (const Cas& c : cas) {
        for (int v = 0; v < 3; ++v) {
            f->POINT_1[v][0] = c.s[v][0];
            f->POINT_1[v][1] = c.s[v][1];
            f->POINT_1[v][2] = 99.0 * v;  // the computation axis takes no part
        }
        // The right angle is found at the first vertex in case one and at the third in case two,
        // where (-5,-5)·(5,-5) = 0. Moving to (4,5) gives a dot product of 1, which is refused,
        // and coincident points are refused too.
        EXPECT_EQ(Dalle_Angle_Droit(*f), c.attendu);
    }
}

TEST(AssistantFeuille, GraphiqueEtCouleurs) {
    auto f = Nouvelle(2);
    uint32_t c = 7;
    // Unknown names are refused, and an unlisted value is named "Rouge".
    EXPECT_TRUE(Couleur_Nommee("Jaune", c));
    EXPECT_EQ(c, 0x46FFFFu);
    EXPECT_FALSE(Couleur_Nommee("Violet", c));
    EXPECT_STREQ(Nom_Couleur(0xC00000u), "Bleu");
    EXPECT_STREQ(Nom_Couleur(0x123456u), "Rouge");
    f->POINT_1[1][1] = 4, f->RAYON = 2, f->CENTRE[0] = 1;
    // Choice 1 clears POINT_1[1][1] and RAYON and stores the low threshold. Choice 2 keeps POINT_1
    // and leaves SEUIL_HAUT at 0.
    Termine_Graphique(*f, 1, -2.5, 3.5);
    EXPECT_EQ(f->POINT_1[1][1], 0.0);
    EXPECT_EQ(f->RAYON, 0.0);
    EXPECT_EQ(f->SEUIL_BAS, -2.5);
    f->POINT_1[1][1] = 4;
    Termine_Graphique(*f, 2, 1, 1);
    EXPECT_EQ(f->POINT_1[1][1], 4.0);
    EXPECT_EQ(f->SEUIL_HAUT, 0.0);
}

TEST(AssistantFeuille, NomsDeSauvegarde) {
    // The path must be shorter than TAILLE_TEXTE_FEUILLE and the name shorter than 64 characters:
    // exact sizes are refused, one less is accepted.
    EXPECT_TRUE(Nom_Sauvegarde_Admis("C:\\a\\b.fe", "b.fe"));
    EXPECT_FALSE(Nom_Sauvegarde_Admis(std::string(TAILLE_TEXTE_FEUILLE, 'a'), "b.fe"));
    EXPECT_TRUE(Nom_Sauvegarde_Admis(std::string(TAILLE_TEXTE_FEUILLE - 1, 'a'), "b.fe"));
    EXPECT_FALSE(Nom_Sauvegarde_Admis("C:\\x.fe", std::string(64, 'n')));
    EXPECT_TRUE(Nom_Sauvegarde_Admis("C:\\x.fe", std::string(63, 'n')));
}

}  // namespace
