// The demo installation's own files, read as the program reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/instrio32/description.h"
#include "platform/instrio32/simulateur.h"

#include "tests/support/repertoire_temp.h"
#include "tide/maree_fichiers.h"
#include "tide/maree_synthetique.h"

namespace {

// Value of `cle` in `section` of an INI file ("" when absent).
std::string Valeur_Ini(const std::string& fichier, const std::string& section, const std::string& cle) {
    std::ifstream f(std::string(TV_DEMO) + "/" + fichier, std::ios::binary);
    std::string ligne, courante;
    while (std::getline(f, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (!ligne.empty() && ligne[0] == '[') {
            courante = ligne.substr(1, ligne.find(']') - 1);
        } else if (courante == section && ligne.rfind(cle + "=", 0) == 0) {
            return ligne.substr(cle.size() + 1);
        }
    }
    return "";
}

}  // namespace

// The demo's tide site lies on the synthetic model's land, where the loading
// of the nearby ocean is the correction the sensors need.
TEST(Demo, TideSiteIsOnTheSyntheticModelsLand) {
    const std::string lat = Valeur_Ini("TRAITEMENT.INI", "POSITION", "LATITUDE_REFERENCE");
    const std::string lon = Valeur_Ini("TRAITEMENT.INI", "POSITION", "LONGITUDE_REFERENCE");
    ASSERT_FALSE(lat.empty());
    ASSERT_FALSE(lon.empty());
    const double latitude = std::atof(lat.c_str()), longitude = std::atof(lon.c_str());
    EXPECT_TRUE(maree::Terre_Synthetique(latitude, longitude));

    // The mask the program reads says so too.
    RepertoireTemp rep;
    std::string erreur;
    ASSERT_TRUE(maree::Ecrit_Modele_Synthetique(rep.chemin(), "SYNTHETIQUE", {}, erreur)) << erreur;
    maree::MasqueTerreMer masque;
    FauteLecture faute;
    ASSERT_TRUE(masque.Lit(rep.fichier("lndsea.ind"), rep.fichier("lndsea.bit"), faute))
        << faute.fichier;
    EXPECT_EQ(masque.Terre_Mer(latitude, longitude), 1);
    // Near enough to the coast for the ocean's load to matter: sea within a
    // degree to the north.
    EXPECT_EQ(masque.Terre_Mer(latitude + 1.0, longitude), 2);
}

// A plain start of the demo records: no state file yet, so PARAM.INI's
// SauvegardeEnCours resumes a recording, with records every 10 s.
TEST(Demo, RecordsFromTheStart) {
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "SauvegardeEnCours"), "1");
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "SauveParametres"), "1");
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "sauve_fichier"), "1");
    EXPECT_EQ(Valeur_Ini("PARAM.INI", "PARAMETRES", "sauvegarde_mesure_distance"), "10");
}

namespace {

struct Superposition {
    std::string texte;  // what was printed
    bool ok = false;    // exit status 0
};

// Lays `sur` over `base` with the installation's own program.
Superposition Superpose(const std::string& sur, const std::string& base, bool strict = false) {
    RepertoireTemp rep;
    rep.ecrit("sur.ini", sur);
    rep.ecrit("base.ini", base);
    const std::string commande = std::string("awk -v strict=") + (strict ? "1" : "0") + " -f " + TV_SCRIPTS +
                                 "/superpose-ini.awk " + rep.fichier("sur.ini") + " " +
                                 rep.fichier("base.ini") + " 2>" + rep.fichier("erreurs.txt");
    Superposition r;
    FILE* p = popen(commande.c_str(), "r");
    if (!p) return r;
    char tampon[4096];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, p)) > 0) r.texte.append(tampon, n);
    r.ok = pclose(p) == 0;
    if (!r.ok) r.texte = rep.lit("erreurs.txt");
    return r;
}

const char* const BASE =
    "; opening notes\n"
    "\n"
    "[A]\n"
    "x=1\n"
    "Y = 2\n"
    "; about B\n"
    "\n"
    "[B]\n"
    "z=3\n"
    "\n"
    "[C]\n"
    "w=4\n";

}  // namespace

// What a setting's file does to the file under it: keys replaced in place or
// added after the section's last key, keys and sections removed, a section
// replaced whole in its place, sections added at the end, the whole file
// replaced; comments go with their key and the overlay's own notes stay out.
TEST(SuperpositionIni, LaysOnlyWhatTheSettingChanges) {
    struct Cas {
        const char* quoi;
        const char* sur;
        const char* attendu;
    };
    const Cas cas[] = {
        {"a key replaced in place, one added after the last key, its comment with it",
         "; notes of the setting\n[a]\n; why\ny=20\nn=5\n",
         "; opening notes\n\n[A]\nx=1\n; why\ny=20\nn=5\n; about B\n\n[B]\nz=3\n\n[C]\nw=4\n"},
        {"a key and a section removed",
         "[A]\n-x\n[-B]\n",
         "; opening notes\n\n[A]\nY = 2\n; about B\n\n[C]\nw=4\n"},
        {"a section replaced whole in its place",
         "[-B]\n[B]\nq=9\n",
         "; opening notes\n\n[A]\nx=1\nY = 2\n; about B\n\n[B]\nq=9\n\n[C]\nw=4\n"},
        {"a new section at the end, as written",
         "[D]\n; new\nq=1\n\n",
         "; opening notes\n\n[A]\nx=1\nY = 2\n; about B\n\n[B]\nz=3\n\n[C]\nw=4\n\n[D]\n; new\nq=1\n"},
        {"the whole file",
         "; notes\n[-*]\n; the file\n[Z]\na=1\n\n",
         "; the file\n[Z]\na=1\n"},
    };
    for (const Cas& c : cas) {
        const Superposition r = Superpose(c.sur, BASE);
        EXPECT_TRUE(r.ok) << c.quoi << ": " << r.texte;
        EXPECT_EQ(r.texte, c.attendu) << c.quoi;
    }
}

// A file with CRLF line ends (PARAM.INI) keeps them, the added lines too.
TEST(SuperpositionIni, KeepsTheLineEndsOfTheFileUnder) {
    const Superposition r = Superpose("[P]\nb=3\nc=4\n", "[P]\r\na=1\r\nb=2\r\n");
    ASSERT_TRUE(r.ok) << r.texte;
    EXPECT_EQ(r.texte, "[P]\r\na=1\r\nb=3\r\nc=4\r\n");
}

// A setting that no longer fits the file under it stops the installation
// with a word, rather than going stale in silence.
TEST(SuperpositionIni, RefusesASettingThatNoLongerFits) {
    struct Cas {
        const char* sur;
        bool strict;
        const char* message;
    };
    const Cas cas[] = {
        {"[A]\n-gone\n", false, "-GONE removes a key of [A]"},
        {"[-E]\n", false, "[-E] removes a section"},
        {"[A]\nx=2\nx=3\n", false, "key X of [A] given twice"},
        {"[A]\nx=2\n[a]\ny=1\n", false, "section [A] given twice"},
        {"x=2\n", false, "stands outside a section"},
        {"[A]\njust words\n", false, "neither a key nor a removal"},
        {"[A]\nx=1\n", true, "repeats the value"},
        {"[A]\nx=1\n[-*]\n", false, "[-*] must come before every section"},
    };
    for (const Cas& c : cas) {
        const Superposition r = Superpose(c.sur, BASE, c.strict);
        EXPECT_FALSE(r.ok) << c.sur;
        EXPECT_NE(r.texte.find(c.message), std::string::npos) << c.sur << " -> " << r.texte;
    }
    // Without strict, a repeated value is laid as it is.
    EXPECT_TRUE(Superpose("[A]\nx=1\n", BASE).ok);
}

namespace {

std::string Lit_Installe(const std::string& reglage, const std::string& nom) {
    std::ifstream f(std::string(TV_DEMO_REGLAGES) + "/" + reglage + "/" + nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> Reglages_Installes() {
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(TV_DEMO_REGLAGES))
        if (e.is_directory()) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

}  // namespace

// Every setting as installed describes an installation the simulated racks
// accept, and each drain/fill system it declares has its level selector:
// without one the program reads the tank level on a sensor's channel and
// raises a level alarm that never ends.
TEST(ReglagesDemo, EveryInstallationReadsAndEveryDrainFillSystemHasItsSelector) {
    const std::vector<std::string> noms = Reglages_Installes();
    ASSERT_GE(noms.size(), 10u);
    for (const std::string& nom : noms) {
        const std::string texte = Lit_Installe(nom, "INSTRIO32.INI");
        ASSERT_FALSE(texte.empty()) << nom;
        Installation inst;
        std::string erreur;
        ASSERT_TRUE(Analyse_Description(texte, nom + "/INSTRIO32.INI", inst, erreur)) << erreur;
        for (int n = 1; n <= inst.nb_reseaux; ++n) {
            if (!inst.reseaux[n].vidange_remplissage) continue;
            bool selecteur = false;
            for (int r = 1; r <= inst.nb_racks; ++r)
                for (const DescVoie& v : inst.racks[r].voie)
                    if (v.selecteur && v.selecteur_reseau == n) selecteur = true;
            EXPECT_TRUE(selecteur) << nom << ": network " << n << " has a drain/fill system without selector";
        }
    }
}

// A two-axis tilt sensor writes its second tilt with the decimals of input
// B: every setting's gives it the first tilt's, so neither is rounded away
// (without them `arvel` wrote -0.2 for -0.218).
TEST(ReglagesDemo, BothTiltsOfATwoAxisSensorKeepTheirDecimals) {
    int vus = 0;
    for (const std::string& nom : Reglages_Installes()) {
        Installation inst;
        std::string erreur;
        ASSERT_TRUE(Analyse_Description(Lit_Installe(nom, "INSTRIO32.INI"), nom, inst, erreur)) << erreur;
        for (int r = 1; r <= inst.nb_racks; ++r)
            for (const DescVoie& v : inst.racks[r].voie) {
                if (v.canal.Type != TYPE_KYL) continue;
                ++vus;
                EXPECT_EQ(v.canal.Decimales_B, v.canal.Decimales_A)
                    << nom << ": " << v.canal.Nom_Capteur;
            }
    }
    EXPECT_GT(vus, 0);
}

// The target window of `arvel` takes ten times the raw input A of rack 2
// channel 3 as the laser distance on each reading the operator asks for.
// Whenever the reading is taken, over the ten days of the slowest drift,
// it is a distance between about 25 and 55 m, as the setting's line in
// the README says, never one the window refuses (0 or below).
TEST(ReglagesDemo, ArvelsLaserChannelReadsADistanceAtAnyTime) {
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(Lit_Installe("arvel", "INSTRIO32.INI"), "arvel", inst, erreur)) << erreur;
    Simulateur sim;
    sim.Charge(inst);
    RackRecord rack{};
    const double debut = 1.8e9;
    double mini = 1e9, maxi = -1e9;
    for (double t = debut; t < debut + 10 * 86400.0; t += 600.0) {
        ASSERT_EQ(sim.Lit_Rack(2, &rack, t), 0);
        const double metres = 10.0 * rack.Valeur_Brute[4];
        mini = std::min(mini, metres);
        maxi = std::max(maxi, metres);
    }
    EXPECT_GT(mini, 20.0);
    EXPECT_LT(maxi, 60.0);
}
