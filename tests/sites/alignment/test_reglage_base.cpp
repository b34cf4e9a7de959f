// The target-positioning site without windows: point geometry on the worked
// example, the earth-curvature correction, the classes of a laser reading,
// the site file, the bounds of the point counter and of the sensor lists, the
// result block and the sensor-table columns.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sites/alignment/reglage_base.h"
#include "tests/support/octets.h"

namespace {

// Record owns one record made by Cree_Reglage_Base and passes it to Detruit_Reglage_Base when the
// test ends, so each test starts from the creation's values. operator-> lets a test write
// r->field, while r.r hands the raw pointer to the free functions.
struct Record {
    ReglageBaseRecord* r = Cree_Reglage_Base();
    ~Record() { Detruit_Reglage_Base(r); }
    ReglageBaseRecord* operator->() { return r; }
};

// The worked example: target at Y 1000, WPS 2 m apart reading 10 mm, tilt
// axis 1 at 1 mrad, all levels 5 mm.
void Exemple(ReglageBaseRecord* r) {
    // WPS2_XC 0 and WPS3_XC 2000 give the 2 m spacing. The later tests read the capture back at
    // index nb_points, which is still 0 here.
    r->X_cible = 0;
    r->Y_cible = 1000;
    r->Z_cible = 0;
    r->WPS2_XC = 0;
    r->WPS3_XC = 2000;
    EntreesPointCible e{{5, 5, 5}, 10, 10, 1, 0};
    Capture_Point_ARVEL(r, e);
}

// The expected values agree with a 1 mrad tilt over 1000 mm. The WPS reading of 10 gives Y0 = -10.
// Zcible is 1000·sin(0.001) ≈ 0.9999998, and Ycible is 1000 − 10 plus 1000·(1 − cos 0.001) ≈
// 0.0005.
TEST(GeometrieCible, ExempleDuCalcul) {
    Record r;
    Exemple(r.r);
    Calcul_Point_ARVEL(0, r.r);
    EXPECT_DOUBLE_EQ(r->D_XY[0], 1000.0);
    EXPECT_EQ(r->gamma[0], 0.0);
    EXPECT_EQ(r->delta_X[0], 0.0);
    EXPECT_EQ(r->delta_Y[0], 0.0);
    EXPECT_EQ(r->delta_Z[0], 0.0);
    EXPECT_EQ(r->signe_delta_Y[0], 1.0);
    EXPECT_DOUBLE_EQ(r->Y0[0], -10.0);
    EXPECT_NEAR(r->Z0[0], 0.0, 1e-12);
    EXPECT_NEAR(r->Ycible[0], 990.0005, 5e-5);
    EXPECT_NEAR(r->Zcible[0], 0.9999998, 1e-7);
}

// The target lies on the X axis (Y 0) and WPS2_XC keeps its creation value. Only zero deltas and
// finite results are asked for, so the computation must not divide by the zero Y distance.
TEST(GeometrieCible, CibleSurLAxeSansDivision) {
    Record r;
    r->X_cible = 300;
    r->Y_cible = 0;
    r->Z_cible = 50;
    r->WPS3_XC = 1000;
    Calcul_Point_ARVEL(0, r.r);
    EXPECT_EQ(r->delta_Z[0], 0.0);
    EXPECT_EQ(r->delta_X[0], 0.0);
    EXPECT_TRUE(std::isfinite(r->Ycible[0]));
    EXPECT_TRUE(std::isfinite(r->Zcible[0]));
}

// Point 0 reports Disto_Ref in mm as its Dx (12.5 m becomes 12500), not its own laser reading of
// 30, and zero Dy and Dz. Point 1's Dx is its laser in mm less that reference: 32000 − 12500 =
// 19500.
TEST(GeometrieCible, LePointZeroEstLaReferenceEtLesSuivantsSEnEcartent) {
    Record r;
    Exemple(r.r);
    r->Disto_Ref = 12.5;
    r->Mesure_Laser = 30;
    Capture_Point_ARVEL(r.r, {{5, 5, 5}, 10, 10, 1, 0});
    Calcul_Point_ARVEL(0, r.r);
    EXPECT_EQ(r->Dx[0], 12500.0);
    EXPECT_EQ(r->Dy[0], 0.0);
    EXPECT_EQ(r->Dz[0], 0.0);
    // nb_points is raised by hand so the next capture fills slot 1 instead of overwriting the
    // reference point.
    r->nb_points = 1;
    r->Mesure_Laser = 32;
    Capture_Point_ARVEL(r.r, {{6, 5, 5}, 12, 12, 1, 0});
    Calcul_Point_ARVEL(1, r.r);
    EXPECT_DOUBLE_EQ(r->Dx[1], 32000.0 - 12500.0);
    EXPECT_NEAR(r->Dy[1], -2.0, 1e-9);  // the wire line moved 2 mm
    EXPECT_NEAR(r->Dz[1], 1.0, 1e-9);   // the first level rose 1 mm
}

// Courbure is reset to 99 before each reading, so a case that left it unchanged would fail.
// Readings of 5 and 120 give 0, and a NaN reading must leave the previous 0.5 in place.
TEST(GeometrieCible, CourbureDeLaTerre) {
    Record r;
    r->Disto_Ref = 10;
    r->longueur_cheminement = 100;
    r->rayon_terre = 6378;
    const std::map<double, double> cas = {{60, 0.195986}, {90, 0.031358}, {5, 0}, {120, 0}};
    for (const auto& [laser, courbure] : cas) {
        r->Courbure = 99;
        r->Mesure_Laser = laser;
        Correction_Courbure_ARVEL(r.r);
        EXPECT_NEAR(r->Courbure, courbure, 5e-7) << laser;
    }
    r->Courbure = 0.5;
    r->Mesure_Laser = NAN;
    Correction_Courbure_ARVEL(r.r);
    EXPECT_EQ(r->Courbure, 0.5);
}

// The correction is taken off the first level only: 5 − 0.25 = 4.75 goes to D_HLS2. The second and
// third readings pass unchanged into Z_HLS1 and Z_HLS3.
TEST(GeometrieCible, LaCourbureEntreDansLePremierNiveau) {
    Record r;
    r->Courbure = 0.25;
    Capture_Point_ARVEL(r.r, {{5, 4, 3}, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(r->D_HLS2[0], 4.75);
    EXPECT_EQ(r->Z_HLS1[0], 4.0);
    EXPECT_EQ(r->Z_HLS3[0], 3.0);
}

// The table fixes the bounds. 110 is still a distance, while 110.5, 0, negatives and NaN are out
// of range. Among the values above 1000 only some map to battery, failed measurement or system
// error; neighbours such as 1102 and 1299 are out of range.
TEST(LectureCible, ClassesDesValeurs) {
    const std::map<double, ClasseLectureCible> cas = {
        {1150, ClasseLectureCible::Erreur_Systeme}, {1212, ClasseLectureCible::Batterie},
        {1255, ClasseLectureCible::Mesure_Ratee},   {1285, ClasseLectureCible::Erreur_Systeme},
        {1102, ClasseLectureCible::Hors_Plage},     {1103, ClasseLectureCible::Erreur_Systeme},
        {1299, ClasseLectureCible::Hors_Plage},     {0, ClasseLectureCible::Hors_Plage},
        {42.5, ClasseLectureCible::Distance},       {110, ClasseLectureCible::Distance},
        {110.5, ClasseLectureCible::Hors_Plage},    {-1, ClasseLectureCible::Hors_Plage},
    };
    // Streaming v names the failing row of the map in the failure message.
    for (const auto& [v, classe] : cas) EXPECT_EQ(Classe_Lecture_Cible(v), classe) << v;
    EXPECT_EQ(Classe_Lecture_Cible(NAN), ClasseLectureCible::Hors_Plage);
}

TEST(FichierSite, ClesLuesEtWpsAuMemeX) {
    std::map<std::string, std::string> ini = {
        {"HLS2_YC", "12.5"},      {"WPS2_XC", "0"},
        {"WPS3_XC", "2000"},      {"Y_cible", "1000"},
        {"Disto_Ref", "x"},       {"rayon_terre", "6378"},
        {"fichier", "CIBLE.TXT"}, {"longueur_cheminement", "100"}};
    // Lecture_Reglage_Base asks a reader callback for each key by section and name, and an empty
    // string stands for a missing key. Serving keys from a map lets the test edit the file between
    // calls.
    auto lire = [&](const char*, const char* cle) {
        auto it = ini.find(cle);
        return it == ini.end() ? std::string() : it->second;
    };
    Record r;
    std::string fichier;
    EXPECT_TRUE(Lecture_Reglage_Base(lire, r.r, &fichier).correcte());
    EXPECT_EQ(r->HLS2_YC, 12.5);
    EXPECT_EQ(r->WPS3_XC, 2000.0);
    EXPECT_EQ(r->Y_cible, 1000.0);
    EXPECT_EQ(r->Disto_Ref, 0.0);  // not a number
    EXPECT_EQ(r->X_cible, 0.0);    // missing
    EXPECT_EQ(r->rayon_terre, 6378.0);
    EXPECT_EQ(r->longueur_cheminement, 100.0);
    EXPECT_EQ(fichier, "CIBLE.TXT");
    // WPS3_XC at 0 puts both WPS at X 0, which sets wps_meme_x. Removing both keys also leaves
    // both at 0, so the flag still holds.
    ini["WPS3_XC"] = "0";
    LectureSite lu = Lecture_Reglage_Base(lire, r.r, &fichier);
    EXPECT_TRUE(lu.wps_meme_x);
    EXPECT_FALSE(lu.rayon_terre_nul);
    ini.erase("WPS2_XC");
    ini.erase("WPS3_XC");
    EXPECT_TRUE(Lecture_Reglage_Base(lire, r.r, &fichier).wps_meme_x);
    // An earth radius the curvature correction cannot divide by.
    ini["WPS3_XC"] = "2000";
    // Missing, zero, negative, overflowing, NaN and text radii all set rayon_terre_nul and make
    // correcte() false. Only the two positive finite radii pass. wps_meme_x stays false throughout
    // because WPS3_XC was set back to 2000.
    const struct {
        const char* rayon;  // null: no key
        bool refuse;
    } rayons[] = {{nullptr, true}, {"0", true},   {"-6378", true},  {"1e999", true},
                  {"nan", true},   {"abc", true}, {"0.001", false}, {"6378", false}};
    for (const auto& c : rayons) {
        SCOPED_TRACE(c.rayon ? c.rayon : "(absent)");
        if (c.rayon)
            ini["rayon_terre"] = c.rayon;
        else
            ini.erase("rayon_terre");
        lu = Lecture_Reglage_Base(lire, r.r, &fichier);
        EXPECT_EQ(lu.rayon_terre_nul, c.refuse);
        EXPECT_FALSE(lu.wps_meme_x);
        EXPECT_EQ(lu.correcte(), !c.refuse);
    }
}

// The correction such a radius would give, for the record: every height of
// the series would follow it.
TEST(GeometrieCible, UnRayonNulRendLaCourbureInfinie) {
    // A zero radius drives the correction to a non-finite value, and Rayon_Terre_Utilisable
    // rejects that radius.
    Record r;
    r->Mesure_Laser = 30;
    r->Disto_Ref = 10;
    r->longueur_cheminement = 100;
    r->rayon_terre = 0;
    Correction_Courbure_ARVEL(r.r);
    EXPECT_FALSE(std::isfinite(r->Courbure));
    EXPECT_FALSE(Rayon_Terre_Utilisable(0));
}

// A damaged site file (cut short, binary, absurd values): the values that
// are no number, not finite or beyond any installation are refused (0) and
// named for the one warning; the keys a cut file lacks are 0 as in any short
// file.
TEST(FichierSite, FichierAbimeNommeSesClesIllisibles) {
    // "rayon_terre=" is 12 characters. Cutting at +13 keeps "rayon_terre=6", which reads as 6.0.
    // Cutting at +5 keeps only "rayon", a line without '=', so the radius stays 0 and nothing is
    // named.
    const std::string demo =
        "[PARAMETRES]\nHLS2_XC=0\nHLS2_YC=150\nWPS2_XC=-1500\nWPS3_XC=1500\nY_cible=800\nDisto_Ref=10\n"
        "rayon_terre=6378\nlongueur_cheminement=100\nfichier=CIBLE_ARVEL.TXT\n";
    std::string binaire = Octets_Binaires(2000, 73, 19);
    struct Cas {
        const char* nom;
        std::string texte;
        std::vector<std::string> illisibles;
        double rayon_terre;
    };
    // Each expected list of unreadable keys follows the order in which Lecture_Reglage_Base asks
    // for the keys, not their order in the file. For example, rayon_terre comes first in the file
    // but last in the list.
    const Cas cas[] = {
        {"coupé dans une valeur", demo.substr(0, demo.find("rayon_terre=6378") + 13), {}, 6.0},
        {"coupé dans une clé", demo.substr(0, demo.find("rayon_terre") + 5), {}, 0.0},
        {"binaire", binaire, {}, 0.0},
        {"binaire dans les valeurs", "[PARAMETRES]\nrayon_terre=" + binaire.substr(0, 100) + "\n", {"rayon_terre"},
         0.0},
        {"valeurs absurdes", "[PARAMETRES]\nrayon_terre=1e999\nDisto_Ref=nan\nX_cible=12abc\nWPS3_XC=1\n",
         {"X_cible", "Disto_Ref", "rayon_terre"}, 0.0},
        // A hexadecimal text some run-time libraries read as 16 and others as
        // 0, a decimal comma, a value beyond any installation: refused.
        {"hexadécimal, virgule, 1e308",
         "[PARAMETRES]\nY_cible=0x10\nZ_cible=0,5\nHLS2_XC=1e308\nWPS2_YC=-inf\nrayon_terre=6378\n",
         {"HLS2_XC", "WPS2_YC", "Y_cible", "Z_cible"}, 6378.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The program's profile functions: section PARAMETRES, at most 127 characters.
        std::map<std::string, std::string> ini;
        std::string section;
        std::size_t debut = 0;
        // Lines split at '\n', and the last line has no newline, so fin falls back to the text's
        // size. The section is the latest line starting with '['. Only the first occurrence of
        // each key inside [PARAMETRES] is kept.
        while (debut < c.texte.size()) {
            std::size_t fin = c.texte.find('\n', debut);
            if (fin == std::string::npos) fin = c.texte.size();
            const std::string ligne = c.texte.substr(debut, fin - debut);
            debut = fin + 1;
            if (!ligne.empty() && ligne[0] == '[') section = ligne;
            const std::size_t egal = ligne.find('=');
            if (section == "[PARAMETRES]" && egal != std::string::npos && !ini.count(ligne.substr(0, egal)))
                ini[ligne.substr(0, egal)] = ligne.substr(egal + 1);
        }
        auto lire = [&](const char*, const char* cle) {
            auto it = ini.find(cle);
            return it == ini.end() ? std::string() : it->second;
        };
        Record r;
        std::string fichier;
        std::vector<std::string> illisibles;
        // The fourth argument collects the names of the refused keys.
        Lecture_Reglage_Base(lire, r.r, &fichier, &illisibles);
        EXPECT_EQ(illisibles, c.illisibles);
        EXPECT_EQ(r->rayon_terre, c.rayon_terre);
        // rayon_terre is skipped here because its value is already checked against c.rayon_terre.
        // The nested conditional maps every other refused key to its field, with Disto_Ref as the
        // fallback.
        for (const std::string& cle : c.illisibles) {
            if (cle == "rayon_terre") continue;
            // Nothing of a refused value is kept.
            EXPECT_EQ(cle == "Y_cible" ? r->Y_cible : cle == "Z_cible" ? r->Z_cible
                      : cle == "HLS2_XC" ? r->HLS2_XC : cle == "WPS2_YC" ? r->WPS2_YC
                      : cle == "X_cible" ? r->X_cible : r->Disto_Ref, 0.0) << cle;
        }
    }
}

TEST(CompteurPoints, AvanceApresUneBonneLectureEtSArreteAuDernier) {
    Record r;
    Exemple(r.r);
    r->Clic_Autorise = 1;
    // Sensor check: the point is computed, the counter stays.
    EXPECT_TRUE(Valide_Point_ARVEL(r.r, 1, 0).dessine_compte);
    EXPECT_EQ(r->nb_points, 0);
    EXPECT_EQ(Valide_Point_ARVEL(r.r, 3, 0).refuse_plein, false);
    EXPECT_EQ(r->nb_points, 1);
    // A device error: the point is replaced by the next validation.
    r->Laser_Valide = 0;
    Valide_Point_ARVEL(r.r, 3, 0);
    EXPECT_EQ(r->nb_points, 1);
    r->Laser_Valide = 1;
    r->Clic_Autorise = 0;
    Valide_Point_ARVEL(r.r, 3, 0);
    EXPECT_EQ(r->nb_points, 1);  // no click permission
    r->Clic_Autorise = 1;
    // One below DERNIER_POINT_CIBLE, a validation still counts and reaches the bound. Every later
    // one reports refuse_plein and leaves the counter at the bound; the three repeats show the
    // refusal holds.
    r->nb_points = DERNIER_POINT_CIBLE - 1;
    EXPECT_FALSE(Valide_Point_ARVEL(r.r, 3, 0).refuse_plein);
    EXPECT_EQ(r->nb_points, DERNIER_POINT_CIBLE);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Valide_Point_ARVEL(r.r, 3, 0).refuse_plein);
        EXPECT_EQ(r->nb_points, DERNIER_POINT_CIBLE);
    }
    Capture_Point_ARVEL(r.r, {{1, 1, 1}, 0, 0, 0, 0});  // the last slot, not beyond
    Valeurs_Point_ARVEL(r.r);
}

// All CAPTEURS_PAR_LISTE additions succeed, and nombre then reads 19. The nineteenth sensor sits
// at entree[19], so entries are stored from index 1. A twentieth sensor and a null list are both
// refused.
TEST(ListesCapteurs, UnVingtiemeCapteurEstLaisse) {
    SensorRefList liste;
    Vide_Liste(&liste);
    for (int s = 1; s <= CAPTEURS_PAR_LISTE; ++s) EXPECT_TRUE(Ajoute_Capteur(&liste, 1, s));
    EXPECT_FALSE(Ajoute_Capteur(&liste, 1, 20));
    EXPECT_EQ(liste.nombre, 19);
    EXPECT_EQ(liste.entree[19].capteur, 19);
    EXPECT_FALSE(Ajoute_Capteur(nullptr, 1, 1));
}

TEST(FichierResultat, BlocDUneSerieDeTroisPoints) {
    Record r;
    Exemple(r.r);
    r->Clic_Autorise = 1;
    // Laser readings 10, 11 and 12 give three validated points. With four header lines and five
    // closing lines, the block has 4 + 3 + 5 = 12 lines.
    for (int i = 0; i < 3; ++i) {
        r->Mesure_Laser = 10 + i;
        Capture_Point_ARVEL(r.r, {{5, 5, 5}, 10, 10, 1, 0});
        Valide_Point_ARVEL(r.r, 3, 0);
    }
    ASSERT_EQ(r->nb_points, 3);
    const TextesResultatCible t{
        "Date ",         "Heure ", " PHASE 2 : Position de la cible", "Nb.P", "Numéro du tronçon",
        "Position Cible"};
    const auto b = Bloc_Resultats_Cible(*r.r, t, "14/12/2026", "12:00:00", true);
    ASSERT_EQ(b.size(), 4u + 3u + 5u);
    EXPECT_EQ(b[0], "Date \t14/12/2026\tHeure \t12:00:00\t\n");
    EXPECT_EQ(b[1], " PHASE 2 : Position de la cible\t\n");
    EXPECT_EQ(b[2], "Nb.P  :  \t3\t\n");
    EXPECT_EQ(b[3],
              "Numéro du tronçon\tLaser (m)\tDy(mm)\tDz(mm)\tSE2(mrad)\tSE3(mrad)\tY_WPS3(mm)\t"
              "Y_WPS2(mm)\tZ_HLS2(mm)\tZ_HLS1(mm)\tZ_HLS3(mm)\tD_XY(mm)\tD_XZ(mm)\tD_YZ(mm)\t"
              "Ycible(mm)\tZcible(mm)\t\t\n");
    EXPECT_EQ(b[4].substr(0, 13), "0 \t10.0000 \t0");
    EXPECT_EQ(b[6].substr(0, 12), "2 \t12.0000 \t");
    EXPECT_EQ(b[7], "\n");
    EXPECT_EQ(b[8], "Position Cible\t\n");
    // The target section's last line prints X_cible, Y_cible and Z_cible from Exemple (0, 1000, 0)
    // at four decimals.
    EXPECT_EQ(b[10], "0.0000 \t1000.0000 \t0.0000 \t\n");
    EXPECT_EQ(b[11], "\n\n\n");
    // A false last argument replaces the phase title line with a bare newline.
    EXPECT_EQ(Bloc_Resultats_Cible(*r.r, t, "d", "h", false)[1], "\n");
    // A value that is not finite is no measurement: an empty cell.
    for (double x : {NAN, INFINITY, -INFINITY}) {
        r->Zcible[1] = x;
        r->D_HLS2[2] = x;
        const auto nf = Bloc_Resultats_Cible(*r.r, t, "d", "h", true);
        EXPECT_EQ(nf[5].substr(nf[5].size() - 4), "\t \t\n") << nf[5];
        EXPECT_EQ(nf[5].find_first_of("ni"), std::string::npos) << nf[5];
        EXPECT_EQ(nf[6].find_first_of("ni"), std::string::npos) << nf[6];
        EXPECT_NE(nf[6].find("\t \t"), std::string::npos) << nf[6];
    }
    // Texte_Mesure_Site applies the printf pattern to a finite value and returns an empty string
    // for NaN.
    EXPECT_EQ(Texte_Mesure_Site("%0.4lf", NAN), "");
    EXPECT_EQ(Texte_Mesure_Site("%0.4lf", -1.5), "-1.5000");
}

TEST(Affichage, NomDuFichier) {
    // The extension is dropped. A 26-letter stem is cut to its first 24 letters and marked with
    // '~', while a 23-letter stem is kept whole. Empty and null names give "".
    EXPECT_EQ(Nom_Fichier_Affiche("abcdefghijklmnopqrstuvwxyz.txt"), "abcdefghijklmnopqrstuvwx~");
    EXPECT_EQ(Nom_Fichier_Affiche("abcdefghijklmnopqrstuvw.txt"), "abcdefghijklmnopqrstuvw");
    EXPECT_EQ(Nom_Fichier_Affiche(""), "");
    EXPECT_EQ(Nom_Fichier_Affiche(nullptr), "");
}

TEST(Affichage, ColonnesDuTableau) {
    SensorRefList l1{}, l30{}, l50{};
    for (int s = 1; s <= 3; ++s) Ajoute_Capteur(&l1, 1, s);
    Ajoute_Capteur(&l30, 1, 4);
    Ajoute_Capteur(&l30, 1, 5);
    Ajoute_Capteur(&l50, 2, 1);
    ListesCapteurs listes;
    listes.type1 = &l1;
    listes.type30 = &l30;
    listes.type50 = &l50;
    // The type-50 sensor takes two columns, axe 1 then axe 2, and famille 0 marks the first unused
    // column.
    auto c = Colonnes_Tableau_Cible(listes, 1, false);
    EXPECT_EQ(c[0].famille, 30);
    EXPECT_EQ(c[1].famille, 30);
    EXPECT_EQ(c[1].capteur, 5);
    EXPECT_EQ(c[2].famille, 50);
    EXPECT_EQ(c[2].axe, 1);
    EXPECT_EQ(c[3].famille, 50);
    EXPECT_EQ(c[3].axe, 2);
    EXPECT_EQ(c[4].famille, 0);
    // Eight sensors from column 0: the eighth is not shown.
    Ajoute_Capteur(&l1, 3, 1);
    Ajoute_Capteur(&l1, 3, 2);
    c = Colonnes_Tableau_Cible(listes, 0, false);
    EXPECT_EQ(c[4].famille, 1);
    EXPECT_EQ(c[5].famille, 30);
    EXPECT_EQ(c[6].famille, 30);
    EXPECT_EQ(c[6].capteur, 5);  // the tilt sensor's axes would be the 8th and 9th
    // With no lists set, even column 0 is unused.
    EXPECT_EQ(Colonnes_Tableau_Cible(ListesCapteurs{}, 0, true)[0].famille,
              0);  // no lists: no column
}

}  // namespace
