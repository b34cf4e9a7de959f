/*
 * Tests the text a results file is built from. Contexte fills a ContexteResultat from a test
 * installation and catalogue, Entete_Resultat gives the header lines as lists of cells and
 * Ligne_Resultat gives one record line, which Fichier_Complet joins into a whole file that is
 * compared with stored golden files. The other tests check cell counts per line, mean and spread
 * guards, how numbers become text, the zeroing of sums after a record, and how day and rotation
 * file names are built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "recording/fichier_resultat_texte.h"
#include "installation_enregistrement.h"

namespace {

// Every field is fixed so the golden files stay byte for byte the same; only coup_par_coup varies,
// 0 for continuous and 1 for shot by shot. config points at inst's config, so inst must outlive
// the context.
ContexteResultat Contexte(const InstallationEnregistrement& inst, const CatalogueTest& cat,
                          int coup_par_coup) {
    ContexteResultat c;
    c.Periode_Acq = 0.96;
    c.Periode_Sauvegarde_Continu = 60.0;
    c.Type_Heure = 0;
    c.SauvegardeCoupParCoup = coup_par_coup;
    c.Numero = 1;
    c.Texte_Date = "05/03/2024";
    c.Texte_Heure = "14:07:09";
    c.Nom_Point_Mesure = "P12 nord";
    c.config = &inst.config;
    c.racks = inst.racks;
    c.reseaux = inst.reseaux;
    c.textes = cat.textes();
    return c;
}

// The header lines come first, then the single record line; the record is also handed back through
// ligne when it is not null, so a caller can check its flags without building it twice.
std::string Fichier_Complet(const ContexteResultat& c, LigneResultat* ligne = nullptr) {
    std::string texte;
    for (const LigneCellules& l : Entete_Resultat(c)) texte += Joint(l);
    LigneResultat l = Ligne_Resultat(c);
    texte += Joint(l.cellules);
    if (ligne) *ligne = l;
    return texte;
}

// Compares with a stored file; TV_REGENERE=1 rewrites it.
void Compare_Golden(const std::string& texte, const std::string& nom) {
    const std::string chemin = std::string(TV_SOURCE_DIR) + "/tests/recording/enregistrement/donnees/" + nom;
    // With TV_REGENERE set, the stored file is rewritten from texte before the comparison, so the
    // check then compares against what was just written; binary mode keeps the line ends as built.
    if (std::getenv("TV_REGENERE")) {
        std::ofstream(chemin, std::ios::binary) << texte;
    }
    EXPECT_EQ(texte, Lit_Texte(chemin)) << nom;
}

TEST(FichierResultatTexte, GoldenContinuousAndShotByShot) {
    CatalogueTest cat;
    InstallationEnregistrement inst;
    Compare_Golden(Fichier_Complet(Contexte(inst, cat, 0)), "golden_continu.txt");
    Compare_Golden(Fichier_Complet(Contexte(inst, cat, 1)), "golden_coup_par_coup.txt");
}

TEST(FichierResultatTexte, EveryLineHasAsManyCellsAsTheTitles) {
    CatalogueTest cat;
    InstallationEnregistrement inst;
    for (int cpc : {0, 1}) {
        ContexteResultat c = Contexte(inst, cat, cpc);
        auto entete = Entete_Resultat(c);
        LigneResultat l = Ligne_Resultat(c);
        // Units start with three empty cells where the titles have number,
        // date and time; the point name has no unit.
        EXPECT_EQ(entete[2].size() + (cpc == 1 ? 1 : 0), entete[3].size()) << cpc;
        EXPECT_EQ(entete[3].size(), l.cellules.size()) << cpc;
        EXPECT_EQ(entete[3].back(), "\n");
        EXPECT_EQ(entete[1].back(), "\n");
        // The line end is a cell of its own, so the last value cell stays free of it.
        EXPECT_EQ(entete[1][1].back(), 's');  // line 2 ends with its last cell
    }
}

TEST(FichierResultatTexte, TwoSensorsOnOneChannelBothGetTheMean) {
    CatalogueTest cat;
    InstallationEnregistrement inst;
    LigneResultat l = Ligne_Resultat(Contexte(inst, cat, 0));
    // Cells: number, date, time, network separator, HLS01 (4), HLS02 (2).
    EXPECT_EQ(l.cellules[4], "12.5\t");
    EXPECT_EQ(l.cellules[8], "12.5\t");
    EXPECT_EQ(l.cellules[9], "1.5e-003\t");
    // Only the sums of elements the line recorded are cleared, here rack 1 element 0 and the
    // squares of element 3, and rack 2 element 4.
    Remise_A_Zero_Sommes(l, &inst.config, inst.racks);
    EXPECT_EQ(inst.racks[1]->Somme[0], 0.0);
    EXPECT_EQ(inst.racks[1]->Somme_Carres[3], 0.0);
    EXPECT_EQ(inst.racks[2]->Somme[4], 0.0);
    // Elements no sensor records keep their sums.
    inst.racks[1]->Somme[7] = 5.0;
    Remise_A_Zero_Sommes(l, &inst.config, inst.racks);
    EXPECT_EQ(inst.racks[1]->Somme[7], 5.0);
}

TEST(FichierResultatTexte, RackWithoutSampleGivesMarkersAndTheFlag) {
    CatalogueTest cat;
    InstallationEnregistrement inst;
    // With every rack sampled the flag stays off.
    EXPECT_FALSE(Ligne_Resultat(Contexte(inst, cat, 0)).rack_sans_echantillon);
    // The flag is set by any sensor's rack, not only the last one written.
    inst.racks[1]->NbPt = 0;
    LigneResultat l = Ligne_Resultat(Contexte(inst, cat, 0));
    EXPECT_TRUE(l.rack_sans_echantillon);
    // Both cells of the first sensor get the absence marker instead of a value computed from zero
    // samples.
    EXPECT_EQ(l.cellules[4], std::string(VALEUR_ABSENTE) + "\t");
    EXPECT_EQ(l.cellules[5], std::string(VALEUR_ABSENTE) + "\t");
    const std::string texte = Joint(l.cellules);
    EXPECT_EQ(texte.find("nan"), std::string::npos);
    EXPECT_EQ(texte.find("inf"), std::string::npos);
    EXPECT_EQ(texte.find("INF"), std::string::npos);
    // A deactivated rack has no sample by choice: no alarm for it.
    inst.racks[1]->Etat_Rack = ETAT_RACK_DESACTIVE;
    EXPECT_FALSE(Ligne_Resultat(Contexte(inst, cat, 0)).rack_sans_echantillon);
}

TEST(FichierResultatTexte, MeanAndSpreadGuards) {
    double m = 0, e = 0;
    // Zero samples give false, so no mean is divided out.
    EXPECT_FALSE(Moyenne_Ecart(1.0, 1.0, 0.0, m, e));
    // A constant signal whose rounding leaves a negative variance.
    const double x = 0.1;
    // The sum of squares is a hair below n times x squared, so the variance comes out slightly
    // negative; the spread is clamped to 0 rather than taking its square root.
    EXPECT_TRUE(Moyenne_Ecart(3 * x, 3 * x * x * (1 - 1e-15), 3, m, e));
    EXPECT_EQ(e, 0.0);
    EXPECT_FALSE(Moyenne_Ecart(std::numeric_limits<double>::infinity(), 1.0, 2.0, m, e));
    // Worked: sum 6, squares 20, n 2 gives mean 3 and variance 20/2 − 3² = 1, so a spread of 1.
    EXPECT_TRUE(Moyenne_Ecart(6.0, 20.0, 2.0, m, e));
    EXPECT_DOUBLE_EQ(m, 3.0);
    EXPECT_DOUBLE_EQ(e, 1.0);
}

TEST(FichierResultatTexte, NumberTextsOfTheExamples) {
    struct Cas {
        double x;
        int decimales;
        const char* texte;
    } cas[] = {
        {12.5, 2, "12.5"},       // D = 4
        {12.0, 2, "12."},
        {-3.14159, 2, "-3.14"},  // D = 3
        {0.05, 2, "5.e-002"},    // D = 3
        {0.5, 2, "0.5"},
        {0.0123, 2, "1.23e-002"},
        {1234567.0, 1, "1234567."},  // seven integer digits
    };
    // From the cases, 0.5 stays plain while 0.05 and 0.0123 switch to exponent form with a
    // three-digit exponent, and a whole value keeps its trailing point; NaN gives the marker.
    for (const Cas& c : cas) EXPECT_EQ(Texte_Valeur(c.x, c.decimales), c.texte) << c.x;
    EXPECT_EQ(Texte_Valeur(std::nan(""), 2), VALEUR_ABSENTE);
}

TEST(FichierResultatTexte, RotationNames) {
    struct Cas {
        const char* nom;
        const char* chemin;
        const char* nom_apres;
        const char* chemin_apres;
    } cas[] = {
        {"PLAN_01_02_2024.TXT", "C:\\M\\PLAN_01_02_2024.TXT", "PLAN_02_02_2024.TXT",
         "C:\\M\\PLAN_02_02_2024.TXT"},
        {"_01_02_2024.TXT", "C:\\M\\_01_02_2024.TXT", "_02_02_2024.TXT", "C:\\M\\_02_02_2024.TXT"},
        {"A.TXT", "C:\\M\\A.TXT", "A_02_02_2024.TXT", "C:\\M\\A_02_02_2024.TXT"},
    };
    for (const Cas& c : cas) {
        const std::size_t n = std::string(c.nom).size();
        // n is the length of the name part; a bare name and a full path are both redated, the old
        // date replaced or, for "A.TXT", a new one added before the extension.
        EXPECT_EQ(Redate_Rotation(c.nom, n, 2, 2, 2024), c.nom_apres);
        EXPECT_EQ(Redate_Rotation(c.chemin, n, 2, 2, 2024), c.chemin_apres);
    }
}

TEST(FichierResultatTexte, DayPathAtStartAndTideSuffix) {
    // The dated name at the end of the path gets the new day; a path shorter than the dated name
    // gives an empty result, and a second argument of 7 gives no tide suffix.
    EXPECT_EQ(Chemin_Jour("C:\\Mesures\\SITE_04_03_2024.TXT", "SITE_04_03_2024.TXT", "SITE.TXT", 5, 3,
                          2024),
              "C:\\Mesures\\SITE_05_03_2024.TXT");
    EXPECT_EQ(Chemin_Jour("X.TXT", "LONGER_NAME.TXT", "B.TXT", 5, 3, 2024), "");
    EXPECT_EQ(Suffixe_Maree(1, 2), "_TM_DI");
    EXPECT_EQ(Suffixe_Maree(0, 0), "_TM_E");
    EXPECT_EQ(Suffixe_Maree(0, 1), "_TM_ED");
    EXPECT_EQ(Suffixe_Maree(3, 1), "_TM_DD");
    EXPECT_EQ(Suffixe_Maree(0, 7), "");
}

TEST(FichierResultatTexte, RinkaSensorGivesFortyCellsAndNineRawValues) {
    CatalogueTest cat;
    InstallationEnregistrement inst;
    NetworkRecord& n = *inst.reseaux[2];
    n.nb_capteurs = 0;
    InstallationEnregistrement::Capteur(n, 1, 70, "RK1", 2, 5);
    inst.racks[2]->Voie[1].Decimales_70 = 2;
    for (int cpc : {0, 1}) {
        ContexteResultat c = Contexte(inst, cat, cpc);
        LigneResultat l = Ligne_Resultat(c);
        auto entete = Entete_Resultat(c);
        // number, date, time, sep, net 1 (4 + 2 + 4 or half), sep, RINKA, racks 2, modules 2.
        const std::size_t reseau1 = cpc ? 5 : 10;
        const std::size_t rinka = (cpc ? 20 : 40) + 9;
        EXPECT_EQ(l.cellules.size(), 3 + 1 + reseau1 + 1 + rinka + 2 + 2 + (cpc ? 1 : 0) + 1);
        EXPECT_EQ(entete[3].size(), l.cellules.size());
        // The RINKA sensor's first unit title sits right after network 1's cells and the separator
        // that follows them.
        EXPECT_EQ(entete[3][3 + 1 + reseau1 + 1], "X1_RK1\t");
    }
}

}  // namespace
