// The demo installation's sheets read through the sheet reader against the
// demo installation itself, and computed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fem/calcul3d.h"
#include "platform/instrio32/description.h"
#include "sheets/construction_3d.h"
#include "sheets/cycle_feuilles.h"
#include "sheets/fichier_feuille.h"
#include "tests/sheets/capteurs_factices.h"
#include "tests/support/capteurs_installation.h"

namespace {

// The demo's sensors, the description's refusal told as a failure.
struct CapteursDemo : CapteursInstallation {
    explicit CapteursDemo(const std::string& description = DESCRIPTION_DEMO)
        : CapteursInstallation(description) {
        EXPECT_TRUE(ok) << erreur;
    }
};

std::string Lit(const std::string& nom) {
    std::ifstream f(std::string(TV_SOURCE_DIR) + "/resources/demo/" + nom, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(FeuillesDemo, EveryDemoSheetReadsBackAndComputes) {
    CapteursDemo capteurs;
    ASSERT_TRUE(capteurs.ok);
    // Levels of the levelling sensors of network 1 (slots 1, 2, 3, 7, 8) on
    // a plane Z = 0.01 X + 0.5 Y + 2.
    const int niveaux[] = {1, 2, 3, 7, 8};
    for (int s : niveaux) {
        SensorRecord& c = capteurs.Modifiable(1, s);
        c.valeur[1] = 0.01 * c.position_x + 0.5 * c.position_y + 2.0;
    }
    struct Cas {
        const char* fichier;
        int nature;
        int points;
        int voie;  // relay channel
    };
    const Cas cas[] = {
        {"droite_nivellement.fe", NATURE_DROITE_REFERENCE, 5, 3},
        {"plan_piles.fe", NATURE_PLAN_REFERENCE, 5, -1},
        {"moyenne_piles.fe", NATURE_MOYENNE, 5, -1},
    };
    SheetRecord* table[NB_FEUILLES] = {};
    FeuilleTest slots[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cas[i].fichier);
        const std::string texte = Lit(cas[i].fichier);
        ASSERT_FALSE(texte.empty());
        EXPECT_EQ(texte.find('\r'), std::string::npos);
        SheetRecord& f = *slots[i];
        const LectureFeuille r =
            Lit_Fichier_Feuille(f, Lecteur_Texte_Feuille(texte), VarianteLecture::Demarrage, capteurs,
                                cas[i].fichier);
        ASSERT_TRUE(r.acceptee) << Compose_Faute("{fichier} {cle} {texte}", r.faute);
        EXPECT_EQ(r.prepare_carte, cas[i].voie > -1);
        EXPECT_EQ(f.NATURE_TRAITEMENT, cas[i].nature);
        EXPECT_EQ(f.NB_POINTS, cas[i].points);
        for (int p = 1; p <= f.NB_POINTS; ++p) {
            EXPECT_EQ(f.points[p].nb_termes, 1) << p;
            EXPECT_EQ(f.points[p].axes[2].termes[1].reseau, 1);
            // The points' X offsets are the sensors' positions.
            const SensorTerm& t = f.points[p].axes[2].termes[1];
            EXPECT_EQ(f.points[p].axes[0].offset_axe, capteurs.Capteur(1, t.capteur)->position_x) << p;
        }
        // The program writes the same file back, its relay section included:
        // the reference line drives relay channel 3, the others none.
        EXPECT_EQ(f.SEUIL_VOIE, cas[i].voie);
        std::string ecrit;
        for (const std::string& l : Lignes_Fichier_Feuille(f)) ecrit += l;
        EXPECT_EQ(ecrit, texte);
        f.active = 1;
        Cree_Objets_Points(f, i, capteurs);
        table[i] = &f;
    }
    double moyennes[NB_FEUILLES] = {};
    Traite_Cycle_Feuilles(table, 3, 0, moyennes, capteurs, {});
    for (int i = 0; i < 3; ++i) {
        for (int p = 1; p <= table[i]->NB_POINTS; ++p) {
            EXPECT_TRUE(Valeur_Valide(table[i]->resultats[p])) << cas[i].fichier << " " << p;
        }
    }
    // The plane through three of the sensors holds the other two.
    for (int p = 1; p <= 5; ++p) EXPECT_NEAR(table[1]->resultats[p], 0.0, 1e-9) << p;
}

// The surface setting's start-up sheet: a reference plane shown as a 3-D
// surface, solved at its build and again at every cycle.
TEST(FeuillesDemo, SurfaceSheetBuildsAndFollowsTheCycles) {
    CapteursDemo capteurs;
    ASSERT_TRUE(capteurs.ok);
    const std::string texte = Lit("surface/surface_dalle.fe");
    ASSERT_FALSE(texte.empty());
    FeuilleTest slot;
    SheetRecord& f = *slot;
    const LectureFeuille r = Lit_Fichier_Feuille(
        f, Lecteur_Texte_Feuille(texte), VarianteLecture::Demarrage, capteurs, "surface_dalle.fe");
    ASSERT_TRUE(r.acceptee) << Compose_Faute("{fichier} {cle} {texte}", r.faute);
    EXPECT_EQ(f.NATURE_TRAITEMENT, NATURE_PLAN_REFERENCE);
    EXPECT_EQ(f.TYPE_GRAPHIQUE, 4);
    EXPECT_EQ(f.NB_POINTS, 8);
    std::string ecrit;
    for (const std::string& l : Lignes_Fichier_Feuille(f)) ecrit += l;
    EXPECT_EQ(ecrit, texte);
    f.active = 1;
    Cree_Objets_Points(f, 0, capteurs);
    SheetRecord* table[NB_FEUILLES] = {&f};
    double moyennes[NB_FEUILLES] = {};
    Traite_Cycle_Feuilles(table, 1, 0, moyennes, capteurs, {});

    Flux_Trace_Calcul3D = nullptr;
    Calcul3DInput* donnees = nullptr;
    float valeurs[50] = {};
    Facet* facettes = nullptr;
    int32_t nb = 0;
    ASSERT_EQ(Construit_Surface_3D(f, donnees, valeurs, &facettes, &nb), Construction3D::reussie);
    EXPECT_GT(nb, 50);
    EXPECT_EQ(f.calcul3d->Nb_Points_Ignores(), 0);
    // The next cycle solves the surface again through the feed.
    const Alimentation3D feed{donnees, valeurs, &facettes, &nb};
    const BilanCycle bilan = Traite_Cycle_Feuilles(table, 1, 0, moyennes, capteurs, feed);
    EXPECT_TRUE(bilan.surface_resolue);
    EXPECT_TRUE(bilan.vue_3d_a_recalculer);
    EXPECT_GT(nb, 50);
    delete f.calcul3d;
    f.calcul3d = nullptr;
    delete donnees;
}

// Keys of one section of an INI text, spaces around the '=' dropped.
std::map<std::string, std::string> Section_Ini(const std::string& texte, const std::string& section) {
    std::map<std::string, std::string> cles;
    std::istringstream lignes(texte);
    std::string ligne;
    bool dedans = false;
    const auto nettoie = [](std::string v) {
        const auto debut = v.find_first_not_of(" \t\r");
        const auto fin = v.find_last_not_of(" \t\r");
        return debut == std::string::npos ? std::string() : v.substr(debut, fin - debut + 1);
    };
    while (std::getline(lignes, ligne)) {
        ligne = nettoie(ligne);
        if (!ligne.empty() && ligne[0] == '[') {
            dedans = ligne == "[" + section + "]";
            continue;
        }
        const auto egal = ligne.find('=');
        if (dedans && egal != std::string::npos)
            cles[nettoie(ligne.substr(0, egal))] = nettoie(ligne.substr(egal + 1));
    }
    return cles;
}

// A demo setting as installed (its files laid over the demo's): each
// start-up sheet it loads must read against its installation, or the
// setting opens on a sheet error instead of what it is there to show.
TEST(FeuillesDemo, EverySettingsStartUpSheetsMatchItsInstallation) {
    namespace fs = std::filesystem;
    std::vector<fs::path> reglages;
    for (const auto& e : fs::directory_iterator(TV_DEMO_REGLAGES))
        if (e.is_directory()) reglages.push_back(e.path());
    ASSERT_GT(reglages.size(), 1u);
    for (const fs::path& r : reglages) {
        SCOPED_TRACE(r.filename().string());
        const auto fichier = [&](const std::string& nom) {
            std::ifstream f(r / nom, std::ios::binary);
            std::ostringstream s;
            s << f.rdbuf();
            return s.str();
        };
        CapteursDemo capteurs(fichier("INSTRIO32.INI"));
        ASSERT_TRUE(capteurs.ok);
        const std::string traitement = fichier("TRAITEMENT.INI");
        ASSERT_FALSE(traitement.empty());
        if (Section_Ini(traitement, "DEMARRAGE")["AUTO"] != "1") continue;
        auto feuilles = Section_Ini(traitement, "FEUILLE");
        const int nb = std::stoi(feuilles["NB_FEUILLE"]);
        for (int i = 1; i <= nb; ++i) {
            const std::string nom = feuilles["FEUILLE_" + std::to_string(i)];
            SCOPED_TRACE(nom);
            const std::string texte = fichier(nom);
            ASSERT_FALSE(texte.empty());
            FeuilleTest slot;
            const LectureFeuille l = Lit_Fichier_Feuille(*slot, Lecteur_Texte_Feuille(texte),
                                                         VarianteLecture::Demarrage, capteurs, nom);
            EXPECT_TRUE(l.acceptee) << Compose_Faute("{fichier} {cle} {texte}", l.faute);
        }
    }
}

}  // namespace
