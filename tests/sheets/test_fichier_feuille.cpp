// The sheet file: exact text written, every key read back, the limits the
// reader refuses, the identification of the sensors and the copy variant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "core/nombres.h"
#include "sheets/fichier_feuille.h"
#include "tests/sheets/capteurs_factices.h"
#include "tests/support/octets.h"

namespace {

// Fills term k of axis axe of point p. Points and terms count from 1, and axes 0, 1 and 2 are
// written as X, Y and Z, as the expected text of the first test shows (axes[2] of point 1 becomes
// Point_1_Z). The point's nb_termes and the sheet's nb_points_axe are left as they are, so a test
// that compares them calls Compte_Termes after its last Terme.
void Terme(SheetRecord& f, int p, int axe, int k, int signe, int reseau, int capteur,
           const char* serie, int voie) {
    SensorTerm& t = f.points[p].axes[axe].termes[k];
    t.signe = signe;
    t.reseau = reseau;
    t.capteur = capteur;
    t.voie = voie;
    // At most size - 1 characters are copied, so a serial longer than the field is cut, and the
    // last byte of nom_capteur is never written by this call.
    std::strncpy(t.nom_capteur, serie, sizeof t.nom_capteur - 1);
}

// Ecrit_Fichier_Feuille hands over the file one line at a time, newline included as the expected
// texts show, and the lambda joins the lines into the whole file. Writing also stores in the sheet
// the initial values taken from the sensors at that moment, so calling Texte changes
// PREMIERE_VALEUR.
std::string Texte(SheetRecord& f, const AccesCapteurs& capteurs) {
    std::string texte;
    Ecrit_Fichier_Feuille(f, capteurs, [&texte](const std::string& ligne) { texte += ligne; });
    return texte;
}

// `texte` with its first `de` replaced by `vers`.
std::string Remplace(std::string texte, const std::string& de, const std::string& vers) {
    // When `de` is missing, a non-fatal failure names it and the text comes back unchanged, so a
    // case whose search text no longer matches fails instead of quietly testing the untouched
    // base.
    const std::size_t i = texte.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    if (i != std::string::npos) texte.replace(i, de.size(), vers);
    return texte;
}

// Every read names the same path, and each refusal test expects it back in faute.fichier. Tests
// that need the start-up or copy behaviour pass their own VarianteLecture.
LectureFeuille Relit(SheetRecord& f, const std::string& texte, const AccesCapteurs& capteurs,
                     VarianteLecture v = VarianteLecture::Ouverture) {
    return Lit_Fichier_Feuille(f, Lecteur_Texte_Feuille(texte), v, capteurs, "C:\\feuilles\\essai.fe");
}

// Each test gets the same sensors: network 1 holds HLS01 (SN-A, 0.5), HLS02 (SN-Z, 7.0, index not
// kept) and HLS03 (SN-C, 100.0), and network 2 holds WPS01 (SN-B). Most worked values below come
// from these readings.
class FichierFeuille : public ::testing::Test {
protected:
    FichierFeuille() {
        a = capteurs.Ajoute(1, "HLS01", "SN-A", 0.5);
        capteurs.Ajoute(1, "HLS02", "SN-Z", 7.0);
        c = capteurs.Ajoute(1, "HLS03", "SN-C", 100.0);
        b = capteurs.Ajoute(2, "WPS01", "SN-B");
        // SN-B reads 0.25 with 2 as the last argument, which matches the channel 2 given to every
        // SN-B term. Example: a point with offset 0 and terms +SN-A, -SN-B, +SN-C takes 0.5 - 0.25
        // + 100 = 100.25.
        capteurs.Valeur(2, b, 0.25, 2);
    }
    CapteursFactices capteurs;
    // a, b and c are the indices Ajoute returned. Terme and the file's expected term texts use
    // them, and the sensors are then looked up again by their serial.
    int a = 0, b = 0, c = 0;
};

// Builds a two-point sheet by hand, with a straight-line reference (nature 8) and graph type 1,
// and compares the written file character for character.
TEST_F(FichierFeuille, WritesTheFileLineByLineWithNumbersInTheProgramsForm) {
    FeuilleTest f;
    std::strcpy(f->DATE, "14/12/2026");
    std::strcpy(f->HEURE, "11:30:00");
    f->NB_POINTS = 2;
    f->points[1].axes[1].offset_axe = 0.05;
    f->points[1].axes[2].offset_axe = 12.0;
    f->points[1].objet = 1;
    // Point 1 has one term on Z, so its line shows (+;1;SN-A;1;) and then two empty terms.
    Terme(*f, 1, 2, 1, 1, 1, a, "SN-A", 1);
    f->points[2].axes[0].offset_axe = 10.0;
    f->points[2].objet = 2;
    Terme(*f, 2, 2, 1, 1, 1, a, "SN-A", 1);
    // The minus sign and network 2 of this term come out as (-;2;SN-B;2;) in the file.
    Terme(*f, 2, 2, 2, -1, 2, b, "SN-B", 2);
    Terme(*f, 2, 2, 3, 1, 1, c, "SN-C", 1);
    f->NATURE_TRAITEMENT = NATURE_DROITE_REFERENCE;
    f->REF_TRAITEMENT = 1;
    f->AXE_CALCUL = 2;
    f->AXE_AFFICH_INSTALL = 0;
    f->POINT_REF_1 = 1;
    f->POINT_REF_2 = 2;
    f->TYPE_GRAPHIQUE = 1;
    // The file numbers colours from 1, so COULEUR_FEUILLE[2] is filed as COULEUR_GRAPHIQUE = 3.
    f->couleur = COULEUR_FEUILLE[2];
    f->SEUIL_BAS = -2.5;
    f->SEUIL_HAUT = 1e-5;

    // Three empty terms. Every axis without a term carries them, and the object number of the
    // point follows them.
    const std::string vide = "(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);";
    // The initial values come from the computation axis Z. Point 1 gives 12 + 0.5 = 12.5, and
    // point 2 gives 0 + 0.5 - 0.25 + 100 = 100.25. Zero is written "0.", 0.05 is written "5.e-002"
    // and 1e-5 is written "1.e-005". Only the keys of nature 8 (AXE_AFFICH_INSTALL, POINT_REF_1,
    // POINT_REF_2) and of graph type 1 (SEUIL_BAS, SEUIL_HAUT) appear, and no SEUIL_SAUVEGARDE
    // line is written for this sheet.
    EXPECT_EQ(Texte(*f, capteurs),
              "[DATE_TRAITEMENT]\n"
              "DATE = 14/12/2026\n"
              "HEURE = 11:30:00\n"
              "[POINTS_DE_MESURE]\n"
              "NB_POINTS = 2\n"
              "Point_1_X = 0.;" + vide + "1;\n"
              "Point_1_Y = 5.e-002;" + vide + "1;\n"
              "Point_1_Z = 12.;(+;1;SN-A;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
              "Point_2_X = 10.;" + vide + "2;\n"
              "Point_2_Y = 0.;" + vide + "2;\n"
              "Point_2_Z = 0.;(+;1;SN-A;1;);(-;2;SN-B;2;);(+;1;SN-C;1;);2;\n"
              "[TRAITEMENT]\n"
              "NATURE_TRAITEMENT = 8\n"
              "REF_TRAITEMENT = 1\n"
              "PREMIERE_VALEUR = 12.5;100.25\n"
              "AXE_CALCUL = 2\n"
              "AXE_AFFICH_INSTALL = 0\n"
              "POINT_REF_1 = 1\n"
              "POINT_REF_2 = 2\n"
              "[OPTION_GRAPHIQUE]\n"
              "TYPE_GRAPHIQUE = 1\n"
              "COULEUR_GRAPHIQUE = 3\n"
              "SEUIL_BAS = -2.5\n"
              "SEUIL_HAUT = 1.e-005\n"
              "[SORTIE_RELAIS]\n"
              "SEUIL_VOIE = -1\n");
    // The initial values are those of the moment of the save.
    EXPECT_EQ(f->PREMIERE_VALEUR[1], 12.5);
    EXPECT_EQ(f->PREMIERE_VALEUR[2], 100.25);
}

// Every definition field of a sheet that the file carries.
void Compare_Definitions(const SheetRecord& e, const SheetRecord& l) {
    // e is the sheet that was written and l the sheet read back. Only the fields whose keys the
    // nature and graph type put in the file are compared.
    EXPECT_STREQ(e.DATE, l.DATE);
    EXPECT_STREQ(e.HEURE, l.HEURE);
    // This is fatal because the loops below run to e.NB_POINTS. A fatal failure only leaves this
    // helper, so callers that must stop wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(e.NB_POINTS, l.NB_POINTS);
    for (int p = 1; p <= e.NB_POINTS; ++p) {
        for (int x = 0; x < NB_AXES; ++x) {
            // The trace names the point and the axis of any field that differs.
            SCOPED_TRACE("point " + std::to_string(p) + " axe " + std::to_string(x));
            EXPECT_EQ(e.points[p].axes[x].offset_axe, l.points[p].axes[x].offset_axe);
            for (int k = 1; k <= MAX_TERMES_AXE; ++k) {
                const SensorTerm& te = e.points[p].axes[x].termes[k];
                const SensorTerm& tl = l.points[p].axes[x].termes[k];
                EXPECT_EQ(te.signe, tl.signe);
                EXPECT_EQ(te.reseau, tl.reseau);
                EXPECT_EQ(te.capteur, tl.capteur);
                EXPECT_EQ(te.voie, tl.voie);
                // A term without sensor is filed with the text "0".
                if (te.capteur != 0) {
                    EXPECT_STREQ(te.nom_capteur, tl.nom_capteur);
                }
            }
        }
        // These counts are filled by Compte_Termes on the written sheet and by the reader on the
        // other.
        EXPECT_EQ(e.points[p].nb_termes, l.points[p].nb_termes);
        EXPECT_EQ(e.points[p].objet, l.points[p].objet);
    }
    for (int x = 0; x < NB_AXES; ++x) EXPECT_EQ(e.nb_points_axe[x], l.nb_points_axe[x]);
    EXPECT_EQ(e.NATURE_TRAITEMENT, l.NATURE_TRAITEMENT);
    EXPECT_EQ(e.REF_TRAITEMENT, l.REF_TRAITEMENT);
    EXPECT_EQ(e.AXE_CALCUL, l.AXE_CALCUL);
    // Initial values are compared only when REF_TRAITEMENT is 1, the case in which the tests file
    // them.
    if (e.REF_TRAITEMENT == 1) {
        for (int p = 1; p <= e.NB_POINTS; ++p) EXPECT_EQ(e.PREMIERE_VALEUR[p], l.PREMIERE_VALEUR[p]) << p;
    }
    // Natures that are not listed here (the initial-value and mean-plane ones) add no key of their
    // own to compare.
    switch (e.NATURE_TRAITEMENT) {
    case NATURE_POINT_REFERENCE: EXPECT_EQ(e.POINT_REF, l.POINT_REF); break;
    case NATURE_MOYENNE:
        EXPECT_EQ(e.NB_POINTS_MOYENNE, l.NB_POINTS_MOYENNE);
        for (int p = 1; p <= e.NB_POINTS; ++p) EXPECT_EQ(e.points_moyenne[p], l.points_moyenne[p]) << p;
        break;
    case NATURE_PLAN_REFERENCE:
        EXPECT_EQ(e.POINT_A, l.POINT_A);
        EXPECT_EQ(e.POINT_B, l.POINT_B);
        EXPECT_EQ(e.POINT_C, l.POINT_C);
        break;
    case NATURE_DROITE_REFERENCE:
        EXPECT_EQ(e.AXE_AFFICH_INSTALL, l.AXE_AFFICH_INSTALL);
        EXPECT_EQ(e.POINT_REF_1, l.POINT_REF_1);
        EXPECT_EQ(e.POINT_REF_2, l.POINT_REF_2);
        break;
    }
    EXPECT_EQ(e.SEUIL_SAUVEGARDE, l.SEUIL_SAUVEGARDE);
    EXPECT_EQ(e.SEUIL_VOIE, l.SEUIL_VOIE);
    EXPECT_EQ(e.TYPE_GRAPHIQUE, l.TYPE_GRAPHIQUE);
    EXPECT_EQ(e.couleur, l.couleur);
    // POINT_1[i] holds vertex i + 1 of the slab, filed as POINT_1, POINT_2 and POINT_3, each with
    // three coordinates.
    if (e.TYPE_GRAPHIQUE == 1) {
        EXPECT_EQ(e.SEUIL_BAS, l.SEUIL_BAS);
        EXPECT_EQ(e.SEUIL_HAUT, l.SEUIL_HAUT);
    }
    if (e.TYPE_GRAPHIQUE == 2) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_EQ(e.POINT_1[i][j], l.POINT_1[i][j]);
    }
    if (e.TYPE_GRAPHIQUE == 3) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(e.CENTRE[i], l.CENTRE[i]);
        EXPECT_EQ(e.RAYON, l.RAYON);
    }
}

// For each case a full sheet is written, read back and compared field by field, and then written
// again to show the same text comes out.
TEST_F(FichierFeuille, EveryKeyOfEveryNatureAndGraphicTypeReadsBackAsWritten) {
    struct Cas {
        int nature;
        int type;
        int ref;
        int nb_points;
        // Set only for the mean nature. It also decides which points are flagged in
        // points_moyenne.
        int nb_moyenne;  // nature 3
    };
    // Numbers of 8 significant digits at most, plain and exponent forms.
    const double offsets[] = {123.45678, -0.0012345678, 98765432.0, 1.5e8, 0.1, -7.0, 0.0, 2.5e-7};
    // Every nature is covered and graph types 0 to 4 all appear. The 39 points of the first case
    // is the highest NB_POINTS the reader accepts, as the limits test shows.
    const Cas cas[] = {
        {NATURE_VALEUR_INITIALE, 0, 1, 39, 0}, {NATURE_POINT_REFERENCE, 1, 0, 4, 0},
        {NATURE_MOYENNE, 2, 1, 5, 3},          {NATURE_MOYENNE, 3, 0, 5, 5},
        {NATURE_PLAN_MOYEN, 4, 1, 6, 0},       {NATURE_PLAN_REFERENCE, 2, 0, 3, 0},
        {NATURE_DROITE_REFERENCE, 1, 1, 7, 0},
    };
    // Initial values taken at the save are then the offsets themselves, of 8
    // digits at most like every other number here.
    capteurs.Valeur(1, a, 0.0);
    for (const Cas& k : cas) {
        SCOPED_TRACE("nature " + std::to_string(k.nature) + " type " + std::to_string(k.type));
        FeuilleTest e;
        std::strcpy(e->DATE, "01/02/2026");
        std::strcpy(e->HEURE, "23:59:58");
        e->NB_POINTS = k.nb_points;
        for (int p = 1; p <= k.nb_points; ++p) {
            for (int x = 0; x < NB_AXES; ++x) {
                e->points[p].axes[x].offset_axe = offsets[(p + x) % 8] * (p % 2 ? 1 : -1);
            }
            // Object numbers run from 2 to 10.
            e->points[p].objet = 1 + p % 10;
            // Every point has a Z term whose sign follows the parity of the point. Every third
            // point also has an SN-B term on X, and every fourth an SN-C term on Y on channel 26,
            // the highest channel the reader accepts.
            Terme(*e, p, 2, 1, p % 2 ? 1 : -1, 1, a, "SN-A", 1);
            if (p % 3 == 0) Terme(*e, p, 0, 2, -1, 2, b, "SN-B", 2);
            if (p % 4 == 0) Terme(*e, p, 1, 3, 1, 1, c, "SN-C", 26);
        }
        // Fills nb_termes and nb_points_axe from the terms just set, since Compare_Definitions
        // checks them.
        Compte_Termes(*e);
        e->NATURE_TRAITEMENT = k.nature;
        e->REF_TRAITEMENT = k.ref;
        // The mean-plane nature computes on axis 1, and the others on axis 2.
        e->AXE_CALCUL = k.nature == NATURE_PLAN_MOYEN ? 1 : 2;
        e->POINT_REF = k.nb_points;
        e->NB_POINTS_MOYENNE = k.nb_moyenne;
        // With 5 points and a mean of 3, the odd points 1, 3 and 5 are flagged, three points as
        // announced. With a mean of 5, all five are flagged. The reader refuses a list whose count
        // differs from NB_POINTS_MOYENNE.
        for (int p = 1; p <= k.nb_points; ++p) e->points_moyenne[p] = (k.nb_moyenne == k.nb_points || p % 2);
        e->POINT_A = 3;
        e->POINT_B = 1;
        e->POINT_C = 2;
        e->AXE_AFFICH_INSTALL = 1;
        e->POINT_REF_1 = 2;
        // The last point keeps POINT_REF_2 within 1..NB_POINTS for every case.
        e->POINT_REF_2 = k.nb_points;
        e->TYPE_GRAPHIQUE = k.type;
        // The colour index cycles through 0..3. The file's codes 1..4 come from these.
        e->couleur = COULEUR_FEUILLE[(k.type + k.nature) % 4];
        e->SEUIL_BAS = -0.05;
        e->SEUIL_HAUT = 12345.678;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) e->POINT_1[i][j] = (i + 1) * 1.25 - j;
            e->CENTRE[i] = -1.5 + i;
        }
        e->RAYON = 0.075;
        // The save threshold and the relay channel read back as saved, no
        // channel and channel 0 included.
        e->SEUIL_SAUVEGARDE = k.nature % 2 ? 0.25 : 0.0;
        // nature % 3 - 1 gives -1, 0 or 1. For example, nature 8 gives 1.
        e->SEUIL_VOIE = k.nature % 3 - 1;
        const std::string texte = Texte(*e, capteurs);

        FeuilleTest l;
        const LectureFeuille r = Relit(*l, texte, capteurs);
        // Compose_Faute fills the file, the key and the refused text into the pattern, so a
        // refusal shows what stopped the read.
        ASSERT_TRUE(r.acceptee) << Compose_Faute("{fichier} {cle} {texte}", r.faute);
        ASSERT_NO_FATAL_FAILURE(Compare_Definitions(*e, *l));
        // The file of the sheet read back is the same file.
        EXPECT_EQ(Texte(*l, capteurs), texte);
    }
}

// PREMIERE_VALEUR fills points from 1 in list order, and a point past the end of the list keeps
// the value it had.
TEST_F(FichierFeuille, TheLastInitialValueIsReadAndPointsBeyondTheListKeepTheirs) {
    FeuilleTest f;
    f->NB_POINTS = 3;
    f->REF_TRAITEMENT = 1;
    f->PREMIERE_VALEUR[3] = 42.0;
    const std::string debut = "[POINTS_DE_MESURE]\nNB_POINTS = 3\n[TRAITEMENT]\nREF_TRAITEMENT = 1\n";
    // The second number, in exponent form, reads as -0.002.
    ASSERT_TRUE(Relit(*f, debut + "PREMIERE_VALEUR = 1.5;-2.e-003;7.\n", capteurs).acceptee);
    EXPECT_EQ(f->PREMIERE_VALEUR[1], 1.5);
    EXPECT_EQ(f->PREMIERE_VALEUR[2], -0.002);
    EXPECT_EQ(f->PREMIERE_VALEUR[3], 7.0);
    // The first read set point 3 to 7, so 42 is put back to see that the shorter list does not
    // reach point 3.
    f->PREMIERE_VALEUR[3] = 42.0;
    // No spaces around "=" and a number without a decimal point are accepted too.
    ASSERT_TRUE(Relit(*f, debut + "PREMIERE_VALEUR=3.25;4\n", capteurs).acceptee);
    EXPECT_EQ(f->PREMIERE_VALEUR[1], 3.25);
    EXPECT_EQ(f->PREMIERE_VALEUR[2], 4.0);
    EXPECT_EQ(f->PREMIERE_VALEUR[3], 42.0);
}

TEST_F(FichierFeuille, AnInitialValueThatIsNoNumberStaysNoNumber) {
    FeuilleTest f;
    f->NB_POINTS = 3;
    f->REF_TRAITEMENT = 1;
    f->AXE_CALCUL = 2;
    Terme(*f, 1, 2, 1, 1, 1, a, "SN-A", 1);
    Terme(*f, 2, 2, 1, 1, 1, a, "SN-A", 2);
    Terme(*f, 3, 2, 1, -1, 1, a, "SN-A", 3);
    // Channel 1 reads NaN and channels 2 and 3 read -inf. The minus sign of point 3's term turns
    // -inf into +inf, so both infinities are covered.
    capteurs.Valeur(1, a, std::nan(""), 1);
    capteurs.Valeur(1, a, -HUGE_VAL, 2);
    capteurs.Valeur(1, a, -HUGE_VAL, 3);
    // Writing takes these non-finite readings as the initial values, and the file is then read
    // into a fresh sheet.
    const std::string texte = Texte(*f, capteurs);
    FeuilleTest l;
    ASSERT_TRUE(Relit(*l, texte, capteurs).acceptee);
    // No value, whatever the text: an infinite reference would put an
    // infinity in every result of the point.
    EXPECT_TRUE(std::isnan(l->PREMIERE_VALEUR[1])) << texte;
    EXPECT_TRUE(std::isnan(l->PREMIERE_VALEUR[2])) << texte;
    EXPECT_TRUE(std::isnan(l->PREMIERE_VALEUR[3])) << texte;
}

TEST_F(FichierFeuille, KeysAreFoundWithoutRegardToCaseAndMissingOnesReadAsEmpty) {
    FeuilleTest f;
    f->couleur = COULEUR_FEUILLE[1];
    // Sections and keys come in mixed case with spaces around them. The sign is written "( - ",
    // and the Z line stops after one term, with no object number.
    const LectureFeuille r = Relit(*f,
                                   "[points_de_mesure]\n  nb_points=1  \n"
                                   "POINT_1_z =  3.;( - ;1;SN-C;1;);\n"
                                   "[traitement]\nref_traitement = 0\n"
                                   "[Option_Graphique]\nCouleur_Graphique = 7\n",
                                   capteurs);
    ASSERT_TRUE(r.acceptee) << Compose_Faute("{fichier} {cle} {texte}", r.faute);
    // The value after the spaced "=" still reads as 3.
    EXPECT_EQ(f->points[1].axes[2].offset_axe, 3.0);
    EXPECT_EQ(f->points[1].axes[2].termes[1].signe, -1);
    EXPECT_EQ(f->points[1].axes[2].termes[1].capteur, c);
    // Terms 2 and 3 are missing from the line: empty.
    EXPECT_EQ(f->points[1].axes[2].termes[2].capteur, 0);
    EXPECT_EQ(f->points[1].nb_termes, 1);
    EXPECT_EQ(f->nb_points_axe[2], 1);
    // Keys that are absent read as empty: nature 0, axis 0 and an empty date.
    EXPECT_EQ(f->NATURE_TRAITEMENT, 0);
    EXPECT_EQ(f->AXE_CALCUL, 0);
    EXPECT_STREQ(f->DATE, "");
    // A colour code outside 1..4 leaves the colour.
    EXPECT_EQ(f->couleur, COULEUR_FEUILLE[1]);
    // No SORTIE_RELAIS: channel 0, so the card is made ready.
    EXPECT_EQ(f->SEUIL_VOIE, 0);
    EXPECT_TRUE(r.prepare_carte);

    // A SEUIL_VOIE of -1 names no channel, and then the card is not made ready.
    FeuilleTest g;
    const LectureFeuille r2 = Relit(
        *g, "[POINTS_DE_MESURE]\nNB_POINTS=1\n[TRAITEMENT]\nNATURE_TRAITEMENT=1\n[SORTIE_RELAIS]\nSEUIL_VOIE=-1\n",
        capteurs);
    ASSERT_TRUE(r2.acceptee);
    EXPECT_EQ(g->SEUIL_VOIE, -1);
    EXPECT_FALSE(r2.prepare_carte);
}

// The sensor texts "0", "" and "S" give no term. The point has no term and axis Z counts no point,
// so the value of point 1 on axis 2 is its offset alone, 1.0.
TEST_F(FichierFeuille, TermsNamingNoSensorTakeNoPart) {
    FeuilleTest f;
    const LectureFeuille r = Relit(*f,
                                   "[POINTS_DE_MESURE]\nNB_POINTS = 1\n"
                                   "Point_1_Z = 1.;(+;1;0;1;);(+;1;;1;);(-;1;S;1;);1;\n"
                                   "[TRAITEMENT]\nNATURE_TRAITEMENT = 1\n",
                                   capteurs);
    ASSERT_TRUE(r.acceptee) << Compose_Faute("{fichier} {cle} {texte}", r.faute);
    EXPECT_EQ(f->points[1].nb_termes, 0);
    EXPECT_EQ(f->nb_points_axe[2], 0);
    EXPECT_EQ(Valeur_Point(*f, 1, 2, capteurs), 1.0);
}

TEST_F(FichierFeuille, ATermTakesTheNetworkWhereItsSerialNumberIs) {
    FeuilleTest f;
    // SN-B is sensor 1 of network 2; the file says network 1.
    const LectureFeuille r = Relit(*f,
                                   "[POINTS_DE_MESURE]\nNB_POINTS = 1\n"
                                   "Point_1_Z = 0.;(+;1;SN-B;2;);(+;0;0;0;);(+;0;0;0;);1;\n"
                                   "[TRAITEMENT]\nNATURE_TRAITEMENT = 1\n",
                                   capteurs);
    ASSERT_TRUE(r.acceptee);
    // The network and label of the term are those of the sensor found by its serial, not those
    // written in the line.
    const SensorTerm& t = f->points[1].axes[2].termes[1];
    EXPECT_EQ(t.reseau, 2);
    EXPECT_EQ(t.capteur, b);
    EXPECT_STREQ(t.libelle, "WPS01");
    // Network 1's sensor 1 (0.5) would be read otherwise.
    EXPECT_EQ(Valeur_Point(*f, 1, 2, capteurs), 0.25);
}

TEST_F(FichierFeuille, AnUnknownSerialNumberRefusesTheFileWithTheConfigurationMessage) {
    FeuilleTest f;
    // Point_1_Z lists only one term, and missing terms read as empty. The refusal comes on
    // Point_2_X, whose second term names SN-X, a serial no sensor has.
    const LectureFeuille r = Relit(*f,
                                   "[POINTS_DE_MESURE]\nNB_POINTS = 2\n"
                                   "Point_1_Z = 0.;(+;1;SN-A;1;);\n"
                                   "Point_2_X = 0.;(+;0;0;0;);(+;1;SN-X;1;);\n",
                                   capteurs);
    EXPECT_FALSE(r.acceptee);
    // Flagged as a mismatch with the configuration rather than a damaged file, and shown with the
    // message and title checked next.
    EXPECT_TRUE(r.configuration);
    EXPECT_STREQ(MESSAGE_FEUILLE_CONFIGURATION,
                 "La feuille sélectionnée ne correspond pas à la configuration");
    EXPECT_STREQ(TITRE_ERREUR_FEUILLE, "Erreur Feuille de calcul");
    // The key is reported in upper case even though the file writes Point_2_X.
    EXPECT_EQ(r.cle, "POINT_2_X");
    EXPECT_EQ(r.faute.message, MSG_FEUILLE_TERME_CAPTEUR);
    EXPECT_EQ(r.faute.fichier, "C:\\feuilles\\essai.fe");
    EXPECT_EQ(r.faute.cle, "POINT_2_X");
    EXPECT_EQ(r.faute.nombre, 2);  // the second term
    // The refused text is the serial itself.
    EXPECT_EQ(r.faute.texte, "SN-X");
}

TEST_F(FichierFeuille, ValuesBeyondTheSheetsLimitsRefuseTheFileNamingFileAndKey) {
    // Point 3's term names network 2, SN-B and channel 1, and it is accepted as it stands when
    // base is read.
    const std::string points =
        "[POINTS_DE_MESURE]\nNB_POINTS = 3\n"
        "Point_1_Z = 0.;(+;1;SN-A;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_2_Z = 0.;(+;1;SN-C;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_3_Z = 0.;(+;2;SN-B;1;);(+;0;0;0;);(+;0;0;0;);1;\n";
    const std::string date = "[DATE_TRAITEMENT]\nDATE = 14/12/2026\nHEURE = 11:30:00\n";
    const std::string droite =
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 8\nAXE_CALCUL = 2\nAXE_AFFICH_INSTALL = 0\n"
        "POINT_REF_1 = 1\nPOINT_REF_2 = 3\n";
    const std::string base = date + points + droite;
    // Each case changes exactly one piece of base, so only the key that holds that piece can be
    // refused.
    auto remplace = [&base](const std::string& de, const std::string& vers) {
        return Remplace(base, de, vers);
    };
    // Keeps the date and points of base and swaps in another processing section.
    auto nature = [&](const std::string& traitement) { return date + points + "[TRAITEMENT]\n" + traitement; };
    // nombre and attendu hold what the message names. For HORS_BORNES they hold the lowest and
    // highest accepted value (NB_POINTS 0..39, AXE_CALCUL 0..2, POINT_REF_* 1..3). For TROP_LONG
    // nombre holds the limit of 10 characters. TERME_VOIE gives 1..26 and NOM_LONG gives 1..16.
    // For MOYENNE_COMPTE they hold the number of distinct points listed and the number announced.
    struct Cas {
        std::string texte;
        std::string cle;
        MessageProgramme faute;
        std::string valeur;  // the value named
        long long nombre, attendu;
    };
    const MessageProgramme H = MSG_FEUILLE_HORS_BORNES;
    const Cas cas[] = {
        {remplace("NB_POINTS = 3", "NB_POINTS = 40"), "NB_POINTS", H, "40", 0, 39},
        {remplace("NB_POINTS = 3", "NB_POINTS = -1"), "NB_POINTS", H, "-1", 0, 39},
        {remplace("DATE = 14/12/2026", "DATE = 14/12/20261"), "DATE", MSG_FEUILLE_TROP_LONG,
         "14/12/20261", 10, 0},
        {remplace("HEURE = 11:30:00", "HEURE = 11:30:00.000"), "HEURE", MSG_FEUILLE_TROP_LONG,
         "11:30:00.000", 10, 0},
        {remplace("(+;1;SN-C;1;)", "(+;1;SN-C;27;)"), "POINT_2_Z", MSG_FEUILLE_TERME_VOIE, "27", 1,
         26},
        {remplace("(+;1;SN-C;1;)", "(+;1;SN-C;-1;)"), "POINT_2_Z", MSG_FEUILLE_TERME_VOIE, "-1", 1,
         26},
        {remplace("(+;1;SN-C;1;)", "(+;1;ABCDEFGHIJKLMNOPQ;1;)"), "POINT_2_Z",
         MSG_FEUILLE_TERME_NOM_LONG, "ABCDEFGHIJKLMNOPQ", 1, 16},
        {remplace("AXE_CALCUL = 2", "AXE_CALCUL = 3"), "AXE_CALCUL", H, "3", 0, 2},
        {remplace("AXE_CALCUL = 2", "AXE_CALCUL = -1"), "AXE_CALCUL", H, "-1", 0, 2},
        {remplace("AXE_AFFICH_INSTALL = 0", "AXE_AFFICH_INSTALL = 3"), "AXE_AFFICH_INSTALL", H, "3",
         0, 2},
        {remplace("POINT_REF_1 = 1", "POINT_REF_1 = 0"), "POINT_REF_1", H, "0", 1, 3},
        {remplace("POINT_REF_2 = 3", "POINT_REF_2 = 4"), "POINT_REF_2", H, "4", 1, 3},
        {remplace("POINT_REF_2 = 3", "POINT_REF_2 = 40"), "POINT_REF_2", H, "40", 1, 3},
        {nature("NATURE_TRAITEMENT = 2\nPOINT_REF = 40\n"), "POINT_REF", H, "40", 1, 3},
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 2\nPOINTS_CONSIDERES = 1;0\n"),
         "POINTS_CONSIDERES", MSG_FEUILLE_POINT_HORS, "0", 0, 3},
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 2\nPOINTS_CONSIDERES = 1;40\n"),
         "POINTS_CONSIDERES", MSG_FEUILLE_POINT_HORS, "40", 0, 3},
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 4\n"), "NB_POINTS_MOYENNE", H, "4", 1,
         3},
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 0\n"), "NB_POINTS_MOYENNE", H, "0", 1,
         3},
        // A list that does not name NB_POINTS_MOYENNE distinct points gives
        // another mean than the one announced.
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 2\nPOINTS_CONSIDERES = 1\n"),
         "POINTS_CONSIDERES", MSG_FEUILLE_MOYENNE_COMPTE, "", 1, 2},
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 1\nPOINTS_CONSIDERES = 1;3\n"),
         "POINTS_CONSIDERES", MSG_FEUILLE_MOYENNE_COMPTE, "", 2, 1},
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 2\n"), "POINTS_CONSIDERES",
         MSG_FEUILLE_MOYENNE_COMPTE, "", 0, 2},
        {nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 2\nPOINTS_CONSIDERES = 3;3\n"),
         "POINTS_CONSIDERES", MSG_FEUILLE_MOYENNE_DOUBLE, "3", 0, 0},
        // Cut before its processing: not an empty sheet on X.
        {date + points, "[TRAITEMENT]", MSG_FEUILLE_SANS_TRAITEMENT, "", 0, 0},
        {date + points + "[TRAITEMENT]\n", "[TRAITEMENT]", MSG_FEUILLE_SANS_TRAITEMENT, "", 0, 0},
        {nature("NATURE_TRAITEMENT = 5\nPOINT_A = 1\nPOINT_B = 2\nPOINT_C = 4\n"), "POINT_C", H,
         "4", 1, 3},
    };
    // Each case names the key and the message, along with the refused text and the two numbers the
    // message is built from.
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.cle);
        FeuilleTest f;
        const LectureFeuille r = Relit(*f, k.texte, capteurs);
        EXPECT_FALSE(r.acceptee);
        EXPECT_EQ(r.cle, k.cle);
        // None of these refusals is a configuration mismatch. Only an unknown sensor is.
        EXPECT_FALSE(r.configuration);
        EXPECT_EQ(r.faute.message, k.faute);
        EXPECT_EQ(r.faute.fichier, "C:\\feuilles\\essai.fe");
        EXPECT_EQ(r.faute.cle, k.cle);
        EXPECT_EQ(r.faute.texte, k.valeur);
        EXPECT_EQ(r.faute.nombre, k.nombre);
        EXPECT_EQ(r.faute.attendu, k.attendu);
    }
    // The limits themselves are accepted.
    FeuilleTest f;
    // Channel 26, the upper bound of the channel range, passes.
    EXPECT_TRUE(Relit(*f, remplace("(+;1;SN-C;1;)", "(+;1;SN-C;26;)"), capteurs).acceptee);
    FeuilleTest g;
    // Two distinct points listed with a mean of 2 pass and set the flags of points 1 and 3 only.
    EXPECT_TRUE(Relit(*g, nature("NATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 2\nPOINTS_CONSIDERES = 1;3\n"),
                      capteurs)
                    .acceptee);
    EXPECT_EQ(g->points_moyenne[1], 1);
    EXPECT_EQ(g->points_moyenne[2], 0);
    EXPECT_EQ(g->points_moyenne[3], 1);
    // 16 characters fit the field: the text is looked up (and no sensor has it).
    FeuilleTest h;
    // Sixteen characters pass the length check, so the name reaches the sensor lookup, and that
    // lookup refuses it as a configuration mismatch.
    EXPECT_TRUE(
        Relit(*h, remplace("(+;1;SN-C;1;)", "(+;1;ABCDEFGHIJKLMNOP;1;)"), capteurs).configuration);
}

// A damaged file (cut short, binary, absurd counts) is refused with the box
// naming the file and the key, and the slot keeps no half-read sheet
// active.
TEST_F(FichierFeuille, DamagedFilesAreRefusedNamingFileAndKey) {
    // Two points and a mean over both. This text is accepted whole, which the end of the test
    // checks, so each refusal comes from the damage of its case.
    const std::string entier =
        "[POINTS_DE_MESURE]\nNB_POINTS = 2\n"
        "Point_1_Z = 0.;(+;1;SN-A;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_2_Z = 0.;(+;1;SN-C;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 3\nNB_POINTS_MOYENNE = 2\nPOINTS_CONSIDERES = 1;2\n";
    // Used whole as a file, and cut to 200 bytes after an opened term.
    std::string binaire = Octets_Binaires(4000, 89, 5);
    struct Cas {
        const char* nom;
        std::string texte;
        const char* cle;
    };
    // The first cut keeps "SN-" of point 2's term and ends there. The counts are 2147483647 (the
    // largest int), a number of 20 digits beyond any int, and a mean count far above the points.
    const Cas cas[] = {
        {"coupé dans un terme", entier.substr(0, entier.find("SN-C") + 3), "POINT_2_Z"},
        {"binaire", binaire, "NB_POINTS"},
        {"binaire dans un terme", "[POINTS_DE_MESURE]\nNB_POINTS = 1\nPoint_1_Z = 0.;(+;1;" + binaire.substr(0, 200),
         "POINT_1_Z"},
        {"points sans fin", "[POINTS_DE_MESURE]\nNB_POINTS = 2147483647\n", "NB_POINTS"},
        {"points au-delà d'un entier", "[POINTS_DE_MESURE]\nNB_POINTS = 99999999999999999999\n", "NB_POINTS"},
        {"moyenne sans fin", entier.substr(0, entier.find("NB_POINTS_MOYENNE")) + "NB_POINTS_MOYENNE = 2000000000\n",
         "NB_POINTS_MOYENNE"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        FeuilleTest f;
        const LectureFeuille r = Relit(*f, k.texte, capteurs);
        EXPECT_FALSE(r.acceptee);
        EXPECT_EQ(r.cle, k.cle);
        // r.faute tests true only when a message was set, which every refusal here must have.
        ASSERT_TRUE(r.faute);
        EXPECT_EQ(r.faute.fichier, "C:\\feuilles\\essai.fe");
        EXPECT_EQ(r.faute.cle, k.cle);
        // Whatever stopped the read, the count left in the slot stays within MAX_POINTS_FEUILLE.
        EXPECT_LE(f->NB_POINTS, MAX_POINTS_FEUILLE);
    }
    FeuilleTest f;
    EXPECT_TRUE(Relit(*f, entier, capteurs).acceptee);
}

// An empty file or one without points would drop a start-up sheet (and its
// relay) without a word: refused with its word in every variant.
TEST_F(FichierFeuille, ASheetWithoutPointsIsRefusedWithItsWordInEveryVariant) {
    // An empty text and a text that declares zero points.
    for (const char* texte : {"", "[POINTS_DE_MESURE]\nNB_POINTS = 0\n"}) {
        // Start-up, opening and saved-copy reads all refuse with the same key and message.
        for (VarianteLecture v : {VarianteLecture::Demarrage, VarianteLecture::Ouverture,
                                  VarianteLecture::Copie_Sauvegardee}) {
            FeuilleTest f;
            const LectureFeuille r = Relit(*f, texte, capteurs, v);
            EXPECT_FALSE(r.acceptee);
            EXPECT_EQ(r.cle, "NB_POINTS");
            EXPECT_EQ(r.faute.message, MSG_FEUILLE_SANS_POINT);
            EXPECT_EQ(r.faute.fichier, "C:\\feuilles\\essai.fe");
        }
    }
}

// Values that are not finite, not numbers of their type or beyond any
// installation refuse the sheet, naming the file, the key and the value:
// nothing of them reaches a result, a record or the relay.
TEST_F(FichierFeuille, NonFiniteAndAbsurdValuesRefuseTheSheetNamingThem) {
    const std::string date = "[DATE_TRAITEMENT]\nDATE = 14/12/2026\nHEURE = 11:30:00\n";
    // The read of this file is checked as accepted first, so each case below differs from an
    // accepted sheet by one value.
    const std::string base =
        date +
        "[POINTS_DE_MESURE]\nNB_POINTS = 2\n"
        "Point_1_Z = 1.5;(+;1;SN-A;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_2_Z = 0.;(+;1;SN-C;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 8\nREF_TRAITEMENT = 1\nPREMIERE_VALEUR = 0.5;2.\n"
        "AXE_CALCUL = 2\nAXE_AFFICH_INSTALL = 0\nPOINT_REF_1 = 1\nPOINT_REF_2 = 2\n"
        "SEUIL_SAUVEGARDE = 0.1\n"
        "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 1\nCOULEUR_GRAPHIQUE = 2\nSEUIL_BAS = -0.2\n"
        "SEUIL_HAUT = 0.2\n[SORTIE_RELAIS]\nSEUIL_VOIE = 3\n";
    auto remplace = [&base](const std::string& de, const std::string& vers) {
        return Remplace(base, de, vers);
    };
    FeuilleTest sain;
    ASSERT_TRUE(Relit(*sain, base, capteurs).acceptee);
    EXPECT_EQ(sain->points[1].axes[2].offset_axe, 1.5);
    EXPECT_EQ(sain->SEUIL_SAUVEGARDE, 0.1);
    EXPECT_EQ(sain->SEUIL_VOIE, 3);

    // R marks text that is no number of its key's type, or a code the key does not have. H marks a
    // number outside the range the key allows.
    const MessageProgramme R = MSG_FEUILLE_VALEUR_REFUSEE;
    const MessageProgramme H = MSG_FEUILLE_HORS_BORNES;
    struct Cas {
        std::string de, vers;
        const char* cle;
        MessageProgramme faute;
        const char* valeur;
    };
    // Among these: a decimal comma, hexadecimal, trailing letters and a fraction for an integer
    // key are all refused. The channel "2x" is reported with the term-channel message, but the
    // network "x" with the refused-value message. 1e308 is out of range, while inf, nan and 1e999
    // are refused as values.
    const Cas cas[] = {
        {"Point_1_Z = 1.5;", "Point_1_Z = inf;", "POINT_1_Z", R, "inf"},
        {"Point_1_Z = 1.5;", "Point_1_Z = 1.#QNAN;", "POINT_1_Z", R, "1.#QNAN"},
        {"Point_1_Z = 1.5;", "Point_1_Z = 1e308;", "POINT_1_Z", H, "1e308"},
        {"Point_1_Z = 1.5;", "Point_1_Z = -1e308;", "POINT_1_Z", H, "-1e308"},
        {"Point_1_Z = 1.5;", "Point_1_Z = 1,5;", "POINT_1_Z", R, "1,5"},
        {"(+;1;SN-C;1;)", "(+;1;SN-C;2x;)", "POINT_2_Z", MSG_FEUILLE_TERME_VOIE, "2x"},
        {"(+;1;SN-C;1;)", "(+;x;SN-C;1;)", "POINT_2_Z", R, "x"},
        {"NATURE_TRAITEMENT = 8", "NATURE_TRAITEMENT = 99", "NATURE_TRAITEMENT", R, "99"},
        {"NATURE_TRAITEMENT = 8", "NATURE_TRAITEMENT = 6", "NATURE_TRAITEMENT", R, "6"},
        {"SEUIL_SAUVEGARDE = 0.1", "SEUIL_SAUVEGARDE = nan", "SEUIL_SAUVEGARDE", R, "nan"},
        {"SEUIL_SAUVEGARDE = 0.1", "SEUIL_SAUVEGARDE = -0.1", "SEUIL_SAUVEGARDE", H, "-0.1"},
        {"REF_TRAITEMENT = 1", "REF_TRAITEMENT = 2", "REF_TRAITEMENT", R, "2"},
        {"PREMIERE_VALEUR = 0.5;2.", "PREMIERE_VALEUR = 0.5;0x10", "PREMIERE_VALEUR", R, "0x10"},
        {"PREMIERE_VALEUR = 0.5;2.", "PREMIERE_VALEUR = 1e999;2.", "PREMIERE_VALEUR", R, "1e999"},
        {"AXE_CALCUL = 2", "AXE_CALCUL = 1.5", "AXE_CALCUL", R, "1.5"},
        {"TYPE_GRAPHIQUE = 1", "TYPE_GRAPHIQUE = 9", "TYPE_GRAPHIQUE", R, "9"},
        {"SEUIL_BAS = -0.2", "SEUIL_BAS = -inf", "SEUIL_BAS", R, "-inf"},
        {"SEUIL_HAUT = 0.2", "SEUIL_HAUT = 1e308", "SEUIL_HAUT", H, "1e308"},
        {"SEUIL_VOIE = 3", "SEUIL_VOIE = 48", "SEUIL_VOIE", H, "48"},
        {"SEUIL_VOIE = 3", "SEUIL_VOIE = 0x3", "SEUIL_VOIE", R, "0x3"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.vers);
        FeuilleTest f;
        // The start-up variant, the read that takes a sheet back when the program starts.
        const LectureFeuille r = Relit(*f, remplace(k.de, k.vers), capteurs, VarianteLecture::Demarrage);
        EXPECT_FALSE(r.acceptee);
        EXPECT_EQ(r.cle, k.cle);
        EXPECT_EQ(r.faute.message, k.faute);
        EXPECT_EQ(r.faute.fichier, "C:\\feuilles\\essai.fe");
        EXPECT_EQ(r.faute.texte, k.valeur);
    }
    // An initial value the program wrote while its sensors gave none reads
    // as none, not as the 1 it starts with.
    FeuilleTest g;
    // "1.#QNAN", refused as an offset above, is taken as an initial value and reads as no number.
    ASSERT_TRUE(Relit(*g, remplace("PREMIERE_VALEUR = 0.5;2.", "PREMIERE_VALEUR = 0.5;1.#QNAN"), capteurs)
                    .acceptee);
    EXPECT_TRUE(std::isnan(g->PREMIERE_VALEUR[2]));
}

// What only draws (the graph's colour, the slab's vertices, centre and
// radius) never refuses the sheet: the key refused keeps its default and is
// named, and the sheet's results, records and relay are as with a good value.
TEST_F(FichierFeuille, ARefusedDisplayOnlyKeyKeepsItsDefaultAndTheSheetLoads) {
    const std::string base =
        "[POINTS_DE_MESURE]\nNB_POINTS = 1\nPoint_1_Z = 1.5;(+;1;SN-A;1;);\n"
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 1\nPREMIERE_VALEUR = 0.5\nAXE_CALCUL = 2\n"
        "[OPTION_GRAPHIQUE]\n";
    // cles lists the keys named by the warning, in file order and separated by one space.
    const struct {
        std::string options;
        const char* cles;  // named in the warning, "" for none
    } cas[] = {
        {"TYPE_GRAPHIQUE = 2\nCOULEUR_GRAPHIQUE = 2\nPOINT_1 = 1;2;3\nPOINT_2 = 4;5;6\nPOINT_3 = 7;8;9\n", ""},
        {"TYPE_GRAPHIQUE = 2\nCOULEUR_GRAPHIQUE = bleu\nPOINT_1 = 1;2;3\nPOINT_2 = 4;5,5;6\n"
         "POINT_3 = 7;8;1e999\n",
         "COULEUR_GRAPHIQUE POINT_2 POINT_3"},
        {"TYPE_GRAPHIQUE = 3\nCOULEUR_GRAPHIQUE = 1.5\nCENTRE = 1;2;nan\nRAYON = -1\n",
         "COULEUR_GRAPHIQUE CENTRE RAYON"},
        {"TYPE_GRAPHIQUE = 3\nCENTRE = 1;2;3\nRAYON = 2 m\n", "RAYON"},
    };
    // In each case the sheet loads and the keys it refuses are named only in the warning.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.options);
        FeuilleTest f;
        // The slot's colour before the read, so that a colour left alone can be seen.
        f->couleur = COULEUR_FEUILLE[2];
        const LectureFeuille r = Relit(*f, base + c.options, capteurs, VarianteLecture::Demarrage);
        ASSERT_TRUE(r.acceptee) << r.cle;
        EXPECT_EQ(r.avertissement.cle, c.cles);
        if (*c.cles) {
            EXPECT_EQ(r.avertissement.message, MSG_VALEURS_REFUSEES);
            EXPECT_EQ(r.avertissement.fichier, "C:\\feuilles\\essai.fe");
        }
        // Point 1 has offset 1.5 and SN-A reads 0.5, which gives 2.0. Minus the initial value 0.5
        // that leaves 1.5 in every case, so a refused display key moves no result.
        EXPECT_EQ(Valeur_Point(*f, 1, 2, capteurs) - f->PREMIERE_VALEUR[1], 1.5 + 0.5 - 0.5);
        if (f->TYPE_GRAPHIQUE == 2) {
            EXPECT_EQ(f->POINT_1[0][2], 3.0);
            const bool refuse = std::string(c.cles).find("POINT_2") != std::string::npos;
            // A vertex with one bad coordinate is dropped whole: the valid 4 and 5 of POINT_2 are
            // not kept either.
            EXPECT_EQ(f->POINT_1[1][0], refuse ? 0.0 : 4.0);
            EXPECT_EQ(f->POINT_1[1][1], refuse ? 0.0 : 5.0);
        } else {
            // The centre is likewise kept only when all three of its coordinates are good.
            EXPECT_EQ(f->CENTRE[0], std::string(c.cles).find("CENTRE") != std::string::npos ? 0.0 : 1.0);
            // Both type-3 cases refuse their radius (-1 and "2 m"), so it stays 0.
            EXPECT_EQ(f->RAYON, 0.0);
        }
        // A colour refused leaves the slot's colour as it was.
        const bool couleur_refusee = std::string(c.cles).find("COULEUR") != std::string::npos;
        // Code 2 gives COULEUR_FEUILLE[1] only in the first case. The others either refuse the
        // code or have no colour key, and keep COULEUR_FEUILLE[2].
        EXPECT_EQ(f->couleur, couleur_refusee || f->TYPE_GRAPHIQUE == 3 ? COULEUR_FEUILLE[2] : COULEUR_FEUILLE[1]);
    }
}

// The copy starts from the sheet's own line and thresholds; only the relay
// channel stays the slot's (a copy drives none).
TEST_F(FichierFeuille, TheCopyVariantReadsTheLineAndThresholdsAndLeavesTheRelay) {
    const std::string texte =
        "[POINTS_DE_MESURE]\nNB_POINTS = 2\n"
        "Point_1_Z = 0.;(+;1;SN-A;1;);\nPoint_2_Z = 0.;(+;1;SN-C;1;);\n"
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 8\nAXE_CALCUL = 2\n"
        "AXE_AFFICH_INSTALL = 1\nPOINT_REF_1 = 2\nPOINT_REF_2 = 1\n"
        "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 1\nSEUIL_BAS = -3.\nSEUIL_HAUT = 3.\n"
        "[SORTIE_RELAIS]\nSEUIL_VOIE = 5\n";
    FeuilleTest f;
    // Preset to -1 so that keeping the slot's channel shows against the file's 5.
    f->SEUIL_VOIE = -1;
    const LectureFeuille r = Relit(*f, texte, capteurs, VarianteLecture::Copie_Sauvegardee);
    ASSERT_TRUE(r.acceptee);
    EXPECT_EQ(f->AXE_AFFICH_INSTALL, 1);
    EXPECT_EQ(f->POINT_REF_1, 2);
    EXPECT_EQ(f->POINT_REF_2, 1);
    EXPECT_EQ(f->SEUIL_VOIE, -1);
    // The copy makes the card ready in no case.
    EXPECT_FALSE(r.prepare_carte);
    EXPECT_EQ(f->SEUIL_BAS, -3.0);
    EXPECT_EQ(f->SEUIL_HAUT, 3.0);

    // The same text opened normally takes the file's channel 5.
    FeuilleTest o;
    ASSERT_TRUE(Relit(*o, texte, capteurs, VarianteLecture::Ouverture).acceptee);
    EXPECT_EQ(o->SEUIL_VOIE, 5);
    EXPECT_EQ(o->SEUIL_BAS, -3.0);
    EXPECT_EQ(o->SEUIL_HAUT, 3.0);
}

TEST_F(FichierFeuille, ACopyKeepsTheSensorTextsSoThatItsSavedFileNamesItsSensors) {
    FeuilleTest source;
    // The source sheet is read from a file, with one minus term on SN-C.
    ASSERT_TRUE(Relit(*source,
                      "[POINTS_DE_MESURE]\nNB_POINTS = 1\nPoint_1_Z = 2.;(-;1;SN-C;1;);\n"
                      "[TRAITEMENT]\nNATURE_TRAITEMENT = 8\nAXE_AFFICH_INSTALL = 2\n"
                      "POINT_REF_1 = 1\nPOINT_REF_2 = 1\n",
                      capteurs)
                    .acceptee);
    FeuilleTest copie;
    // The copy starts with other values, and the source's object number changes after its read, so
    // each check shows a value that came from the source's memory.
    copie->AXE_AFFICH_INSTALL = 1;
    copie->POINT_REF_2 = 7;
    copie->points[1].objet = 9;
    source->points[1].objet = 4;
    Copie_Definition_Feuille(*source, *copie);
    // The copied definition is left inactive.
    EXPECT_EQ(copie->active, 0);
    EXPECT_EQ(copie->AXE_AFFICH_INSTALL, 2);
    EXPECT_EQ(copie->POINT_REF_1, 1);
    EXPECT_EQ(copie->POINT_REF_2, 1);
    EXPECT_EQ(copie->points[1].objet, 4);
    EXPECT_STREQ(copie->points[1].axes[2].termes[1].nom_capteur, "SN-C");
    EXPECT_STREQ(copie->points[1].axes[2].termes[1].libelle, "HLS03");
    const std::string texte = Texte(*copie, capteurs);
    EXPECT_NE(texte.find("Point_1_Z = 2.;(-;1;SN-C;1;);(+;0;0;0;);(+;0;0;0;);4;"), std::string::npos)
        << texte;
    // Offset 2 minus the SN-C reading of 100 gives -98.
    EXPECT_EQ(Valeur_Point(*copie, 1, 2, capteurs), 2.0 - 100.0);
}

TEST(Feuilles, ResetKeepsWhatTheControllerKeepsAndNamesAreBounded) {
    FeuilleTest f;
    f->active = 1;
    f->NB_POINTS = 3;
    f->points[2].axes[1].termes[1].capteur = 4;
    std::strcpy(f->points[2].axes[1].termes[1].nom_capteur, "SN");
    f->PREMIERE_VALEUR[2] = 5.0;
    f->POINT_REF_1 = 2;
    f->SEUIL_VOIE = 3;
    f->SEUIL_HAUT = 9.0;
    f->AXE_AFFICH_INSTALL = 2;
    f->couleur = COULEUR_FEUILLE[3];
    std::strcpy(f->DATE, "01/01/2026");
    // Raz_Feuille clears the definition: count, terms, thresholds, display axis and colour. The
    // initial values, reference points, relay channel and date are kept.
    Raz_Feuille(*f);
    EXPECT_EQ(f->active, 0);
    EXPECT_EQ(f->NB_POINTS, 0);
    EXPECT_EQ(f->points[2].axes[1].termes[1].capteur, 0);
    // A cleared term is a "+" term with no sensor, like the empty term "(+;0;0;0;)" of the file.
    EXPECT_EQ(f->points[2].axes[1].termes[1].signe, 1);
    EXPECT_STREQ(f->points[2].axes[1].termes[1].nom_capteur, "");
    EXPECT_EQ(f->SEUIL_HAUT, 0.0);
    EXPECT_EQ(f->AXE_AFFICH_INSTALL, 0);
    EXPECT_EQ(f->couleur, COULEUR_FEUILLE[0]);
    EXPECT_EQ(f->PREMIERE_VALEUR[2], 5.0);
    EXPECT_EQ(f->POINT_REF_1, 2);
    EXPECT_EQ(f->SEUIL_VOIE, 3);
    EXPECT_STREQ(f->DATE, "01/01/2026");

    // The buffers hold TAILLE_TEXTE_FEUILLE characters with the terminator, so the longest
    // accepted text is one less.
    const std::size_t le_plus_long = TAILLE_TEXTE_FEUILLE - 1;
    EXPECT_TRUE(Nomme_Feuille(*f, std::string(le_plus_long, 'c').c_str(), "abc.fe"));
    // Too long a path is refused.
    EXPECT_FALSE(Nomme_Feuille(*f, std::string(le_plus_long + 1, 'd').c_str(), "x.fe"));
    // Too long a name is refused even with a valid path.
    EXPECT_FALSE(Nomme_Feuille(*f, "C:\\x.fe", std::string(le_plus_long + 1, 'e').c_str()));
    // Neither refused call changed the path or the name set by the first call.
    EXPECT_EQ(std::string(f->chemin_fe), std::string(le_plus_long, 'c'));
    EXPECT_STREQ(f->nom_fe, "abc.fe");
    char nom[TAILLE_TEXTE_FEUILLE];
    // The extension is dropped from the file name.
    Nom_Feuille_Demarrage("abc.fe", nom);
    EXPECT_STREQ(nom, "abc");
    // "fe" alone gives an empty name.
    Nom_Feuille_Demarrage("fe", nom);
    EXPECT_STREQ(nom, "");
    // A sheet of a sub-folder is named by its file, as the chooser names it.
    Nom_Feuille_Demarrage("feuilles\\pont/abc.fe", nom);
    EXPECT_STREQ(nom, "abc");
}

TEST_F(FichierFeuille, ResetOfTheReferenceRewritesDateTimeAndInitialValues) {
    FeuilleTest f;
    ASSERT_TRUE(Relit(*f,
                      "[POINTS_DE_MESURE]\nNB_POINTS = 2\nPoint_1_Z = 1.;(+;1;SN-A;1;);\n"
                      "Point_2_Z = 0.;(+;1;SN-C;1;);\n"
                      "[TRAITEMENT]\nNATURE_TRAITEMENT = 3\nREF_TRAITEMENT = 1\nAXE_CALCUL = 2\n"
                      "NB_POINTS_MOYENNE = 2\n",
                      capteurs)
                    .acceptee);
    std::map<std::string, std::string> ecrit;
    int ecritures = 0;
    bool fichier_plein = false;
    // Raz_Reference hands its keys to this callback. It counts each call, fails while
    // fichier_plein is set, and otherwise records "section/key" to value.
    auto ecrire = [&](const std::vector<CleIni>& cles) {
        ++ecritures;
        if (fichier_plein) return false;
        for (const CleIni& c : cles) ecrit[c.section + "/" + c.cle] = c.valeur;
        return true;
    };
    // An 11-character date is refused before any write, since the write count is still 0 after the
    // next call adds one.
    EXPECT_FALSE(Raz_Reference(*f, "14/12/2026x", "10:00:00", capteurs, ecrire));
    EXPECT_TRUE(ecrit.empty());
    ASSERT_TRUE(Raz_Reference(*f, "14/12/2026", "10:00:00", capteurs, ecrire));
    EXPECT_EQ(ecrit["DATE_TRAITEMENT/DATE"], "14/12/2026");
    EXPECT_EQ(ecrit["DATE_TRAITEMENT/HEURE"], "10:00:00");
    // Point 1 gives 1 + 0.5 = 1.5 and point 2 gives 0 + 100 = 100, written "100.".
    EXPECT_EQ(ecrit["TRAITEMENT/PREMIERE_VALEUR"], "1.5;100.");
    EXPECT_EQ(ecritures, 1);  // one write of the file for the three keys
    EXPECT_STREQ(f->DATE, "14/12/2026");
    // The mean of the two initial values, (1.5 + 100) / 2 = 50.75.
    EXPECT_EQ(f->moyenne_init, (1.5 + 100.0) / 2);

    // A file that cannot take the new reference: the sheet keeps in use the
    // one its file holds, date and initial values together.
    fichier_plein = true;
    // SN-A now reads 7, which would make point 1's initial value 8.0 if it were taken.
    capteurs.Valeur(1, a, 7.0);
    EXPECT_FALSE(Raz_Reference(*f, "15/12/2026", "11:00:00", capteurs, ecrire));
    // The write was attempted and failed.
    EXPECT_EQ(ecritures, 2);
    EXPECT_STREQ(f->DATE, "14/12/2026");
    EXPECT_STREQ(f->HEURE, "10:00:00");
    EXPECT_EQ(f->PREMIERE_VALEUR[1], 1.5);
    EXPECT_EQ(f->PREMIERE_VALEUR[2], 100.0);
    EXPECT_EQ(f->moyenne_init, (1.5 + 100.0) / 2);
}

// The file's reals: 8 significant digits in the program's form when they
// read back as the value, as every file written so far holds them; the
// fewest more that do otherwise, so that no value steps by a rounding.
TEST(ReelsFeuille, EightDigitsWhenTheyServeAndEveryDigitNeededOtherwise) {
    const struct {
        double valeur;
        const char* texte;
    } cas[] = {
        {12.5, "12.5"},
        {12.0, "12."},
        {0.0, "0."},
        {0.05, "5.e-002"},
        {1e-5, "1.e-005"},
        {1e9, "1.e+009"},
        {-0.12345678, "-0.12345678"},
        {152345.68, "152345.68"},
        {152345.6789, "152345.6789"},
        {651234.5678, "651234.5678"},
        {-651234.5678, "-651234.5678"},
        {1234.567891, "1234.567891"},
        {-0.0123456789, "-1.23456789e-002"},
        {123456789.0, "123456789."},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    // Each text must read back through Lit_Reel to exactly the value, and Valeur_Fichier_Feuille
    // must give back the value unchanged. Example: 152345.68 fits 8 digits, 152345.6789 needs 10
    // and is written whole, and 0.1 + 0.2 needs 17.
    for (const auto& c : cas) {
        const std::string texte = Texte_Reel_Feuille(c.valeur);
        EXPECT_EQ(texte, c.texte) << c.valeur;
        double relu = 0.0;
        EXPECT_TRUE(Lit_Reel(texte, relu) && relu == c.valeur) << texte;
        EXPECT_EQ(Valeur_Fichier_Feuille(c.valeur), c.valeur) << texte;
    }
    // The save threshold keeps its 10 digits, more when they do not serve.
    EXPECT_EQ(Texte_Reel_Feuille(0.75, CHIFFRES_SEUIL_SAUVEGARDE), "0.75");
    EXPECT_EQ(Texte_Reel_Feuille(0.12345678912345, CHIFFRES_SEUIL_SAUVEGARDE), "0.12345678912345");
    // A value that is no number keeps the text the reader takes as none.
    EXPECT_EQ(Texte_Reel_Feuille(std::nan("")), "1.#QNAN");
}

// A reference taken from readings finer than 8 digits: the reset and the
// wizard's save write it whole and keep in use what the file reads back, so
// that the results after the next start are those of this run.  The
// wizard's other reals (offsets, thresholds, slab, centre, save threshold)
// are written and read back whole too.
TEST_F(FichierFeuille, TheReferenceInUseIsTheOneTheFileReadsBack) {
    const char* texte =
        "[POINTS_DE_MESURE]\nNB_POINTS = 2\nPoint_1_Z = 0.;(+;1;SN-A;1;);\n"
        "Point_2_Z = 0.;(+;1;SN-C;1;);\n"
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 1\nAXE_CALCUL = 2\n";
    // Readings of 10 and 9 significant digits, beyond the 8 of the usual form.
    capteurs.Valeur(1, a, 651234.5678);
    capteurs.Valeur(1, c, -0.0123456789);

    FeuilleTest f;
    ASSERT_TRUE(Relit(*f, texte, capteurs).acceptee);
    std::string valeurs;
    // Keeps only the text written for PREMIERE_VALEUR.
    ASSERT_TRUE(Raz_Reference(*f, "14/12/2026", "10:00:00", capteurs, [&](const std::vector<CleIni>& cles) {
        for (const CleIni& k : cles)
            if (k.cle == "PREMIERE_VALEUR") valeurs = k.valeur;
        return true;
    }));
    // The second value is written with all 9 of its digits in exponent form.
    EXPECT_EQ(valeurs, "651234.5678;-1.23456789e-002");
    FeuilleTest relue;
    ASSERT_TRUE(Relit(*relue, std::string(texte) + "PREMIERE_VALEUR = " + valeurs + "\n", capteurs).acceptee);
    // The values in use equal those a fresh read of the file gives.
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(f->PREMIERE_VALEUR[p], relue->PREMIERE_VALEUR[p]) << p;
    EXPECT_EQ(f->PREMIERE_VALEUR[1], 651234.5678);
    EXPECT_EQ(f->PREMIERE_VALEUR[2], -0.0123456789);

    // The wizard's save, with every kind of real, each graphic type.
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE("type " + std::to_string(type));
        FeuilleTest g;
        ASSERT_TRUE(Relit(*g, texte, capteurs).acceptee);
        // Each real here needs more than 8 digits.
        g->points[1].axes[0].offset_axe = 152345.6789;
        g->points[2].axes[1].offset_axe = 651234.5678;
        g->TYPE_GRAPHIQUE = type;
        g->SEUIL_BAS = -0.123456789;
        g->SEUIL_HAUT = 152345.6789;
        g->POINT_1[1][0] = 651234.5678;
        g->POINT_1[2][1] = -152345.6789;
        g->CENTRE[0] = 651234.5678;
        g->CENTRE[1] = 152345.6789;
        g->RAYON = 12345.678901;
        g->SEUIL_SAUVEGARDE = 0.12345678912345;
        // A copy taken before writing, since the write may change the sheet's values.
        const SheetRecord avant = *g;
        const std::string ecrit = Texte(*g, capteurs);
        FeuilleTest lue;
        ASSERT_TRUE(Relit(*lue, ecrit, capteurs).acceptee) << ecrit;
        Compare_Definitions(*g, *lue);
        // In use as set: the file holds every digit.
        EXPECT_EQ(g->PREMIERE_VALEUR[1], 651234.5678);
        EXPECT_EQ(g->points[1].axes[0].offset_axe, avant.points[1].axes[0].offset_axe);
        EXPECT_EQ(g->points[2].axes[1].offset_axe, avant.points[2].axes[1].offset_axe);
        EXPECT_EQ(g->SEUIL_SAUVEGARDE, avant.SEUIL_SAUVEGARDE);
        switch (type) {
        case 1:
            EXPECT_EQ(lue->SEUIL_HAUT, 152345.6789);
            break;
        case 2:
            EXPECT_EQ(lue->POINT_1[1][0], 651234.5678);
            break;
        default:
            EXPECT_EQ(lue->CENTRE[0], 651234.5678);
            EXPECT_EQ(lue->RAYON, 12345.678901);
            break;
        }
        // Point 2's Y offset is filed whole.
        EXPECT_NE(ecrit.find("Point_2_Y = 651234.5678;"), std::string::npos) << ecrit;
    }
}

// An offset at the bound of its axis plus a reading is an initial value
// past that bound.  The wizard's save and the reset of the reference write
// it, and the start-up's reading of the file takes the sheet back with the
// value in use, on each computation axis.  An infinite reading gives no
// value, in use as after the next start.
TEST_F(FichierFeuille, InitialValuesPastTheOffsetsBoundAreReadBackByTheStart) {
    const struct {
        int axe;
        double offset;
        int signe;
        double lecture;  // of the point's sensor when the reference is taken
    } cas[] = {
        {0, GRANDEUR_MAX, 1, 0.5},   {1, GRANDEUR_MAX, 1, 0.5},   {2, GRANDEUR_MAX, 1, 0.5},
        {0, -GRANDEUR_MAX, -1, 0.5}, {1, -GRANDEUR_MAX, -1, 0.5}, {2, -GRANDEUR_MAX, -1, 0.5},
        {2, 0.0, 1, 1e300},          {2, GRANDEUR_MAX, 1, 1e308}, {2, 0.0, 1, HUGE_VAL},
    };
    for (const auto& k : cas) {
        // In the save case, the reading is present when the file is written. In the reset case,
        // the file is saved with reading 0, so the initial value is the offset, and Raz_Reference
        // then takes the reading.
        for (const bool raz : {false, true}) {
            SCOPED_TRACE(std::string(raz ? "reset" : "save") + " axis " + std::to_string(k.axe) + " offset " +
                         std::to_string(k.offset) + " reading " + std::to_string(k.lecture));
            capteurs.Valeur(1, a, raz ? 0.0 : k.lecture);
            FeuilleTest f;
            std::strcpy(f->DATE, "14/12/2026");
            std::strcpy(f->HEURE, "11:30:00");
            f->NB_POINTS = 2;
            f->points[1].axes[k.axe].offset_axe = k.offset;
            Terme(*f, 1, k.axe, 1, k.signe, 1, a, "SN-A", 1);
            Terme(*f, 2, k.axe, 1, 1, 1, c, "SN-C", 1);
            f->NATURE_TRAITEMENT = NATURE_VALEUR_INITIALE;
            f->REF_TRAITEMENT = 1;
            f->AXE_CALCUL = k.axe;
            f->TYPE_GRAPHIQUE = 1;
            std::string fichier = Texte(*f, capteurs);
            if (raz) {
                capteurs.Valeur(1, a, k.lecture);
                // Texte_Ini_Modifie applies the keys written by the reset to the file text, so the
                // start-up read sees the reset's values.
                ASSERT_TRUE(Raz_Reference(*f, "15/12/2026", "09:00:00", capteurs, [&](const std::vector<CleIni>& cles) {
                    fichier = Texte_Ini_Modifie(fichier, cles);
                    return true;
                }));
            }
            // Example: offset GRANDEUR_MAX, sign +1 and reading 0.5 give GRANDEUR_MAX + 0.5. A
            // HUGE_VAL reading gives infinity, which is not finite and leaves no value.
            const double prise = k.offset + k.signe * k.lecture;
            if (std::isfinite(prise)) {
                EXPECT_EQ(f->PREMIERE_VALEUR[1], prise);
            } else {
                EXPECT_TRUE(std::isnan(f->PREMIERE_VALEUR[1])) << f->PREMIERE_VALEUR[1];
            }
            FeuilleTest lue;
            const LectureFeuille r = Relit(*lue, fichier, capteurs, VarianteLecture::Demarrage);
            ASSERT_TRUE(r.acceptee) << r.cle << "\n" << fichier;
            if (std::isnan(f->PREMIERE_VALEUR[1]))
                EXPECT_TRUE(std::isnan(lue->PREMIERE_VALEUR[1])) << lue->PREMIERE_VALEUR[1];
            else
                EXPECT_EQ(lue->PREMIERE_VALEUR[1], f->PREMIERE_VALEUR[1]);
            // Point 2 (SN-C reading 100, offset 0) must also come back unchanged.
            EXPECT_EQ(lue->PREMIERE_VALEUR[2], f->PREMIERE_VALEUR[2]);
            // The offset at its bound reads back as set.
            EXPECT_EQ(lue->points[1].axes[k.axe].offset_axe, k.offset);
        }
    }
}

// A file whose reals 8 digits serve is written back byte for byte, by the
// wizard's save (with readings equal to its initial values) as by the reset
// of the reference's keys.
TEST_F(FichierFeuille, AFileOfEightDigitValuesIsRewrittenByteForByte) {
    // Every real here fits in 8 significant digits, including the save threshold, which fits in
    // 10.
    const std::string tete =
        "[DATE_TRAITEMENT]\nDATE = 14/12/2026\nHEURE = 11:30:00\n[POINTS_DE_MESURE]\nNB_POINTS = 2\n"
        "Point_1_X = 152345.68;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_1_Y = -1.2345678e-002;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_1_Z = 0.;(+;1;SN-A;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_2_X = 651234.57;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_2_Y = 5.e-002;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "Point_2_Z = 0.;(-;1;SN-C;1;);(+;0;0;0;);(+;0;0;0;);1;\n"
        "[TRAITEMENT]\nNATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 1\n"
        "PREMIERE_VALEUR = 651234.57;-1.2345678e-002\nAXE_CALCUL = 2\n"
        "SEUIL_SAUVEGARDE = 0.1234567891\n[OPTION_GRAPHIQUE]\n";
    // One graph section for each of types 1, 2 and 3.
    const std::string options[] = {
        "TYPE_GRAPHIQUE = 1\nCOULEUR_GRAPHIQUE = 2\nSEUIL_BAS = -0.12345678\nSEUIL_HAUT = 152345.68\n",
        "TYPE_GRAPHIQUE = 2\nCOULEUR_GRAPHIQUE = 1\nPOINT_1 = 0.;0.;0.\n"
        "POINT_2 = 651234.57;0.;0.\nPOINT_3 = 0.;-152345.68;1.e+008\n",
        "TYPE_GRAPHIQUE = 3\nCOULEUR_GRAPHIQUE = 4\nCENTRE = 651234.57;152345.68;0.\nRAYON = 12345.679\n",
    };
    // The sensors read the initial values the file holds.
    capteurs.Valeur(1, a, 651234.57);
    capteurs.Valeur(1, c, 0.012345678);
    for (const std::string& o : options) {
        const std::string fichier = tete + o + "[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";
        SCOPED_TRACE(o);
        FeuilleTest f;
        ASSERT_TRUE(Relit(*f, fichier, capteurs).acceptee);
        std::string ecrit;
        // Lignes_Fichier_Feuille writes from the values in use, without sensors. Texte saves
        // through the sensors. Both must give the file back unchanged.
        for (const std::string& l : Lignes_Fichier_Feuille(*f)) ecrit += l;
        EXPECT_EQ(ecrit, fichier);
        EXPECT_EQ(Texte(*f, capteurs), fichier);
        // Texte_Premieres_Valeurs gives the PREMIERE_VALEUR text in the same form that the reset
        // of the reference writes.
        EXPECT_EQ(Texte_Premieres_Valeurs(*f), "651234.57;-1.2345678e-002");
    }
}

}  // namespace
