// The whole program started on a folder of its own, with the names its
// installation files give: the customer's text naming the day's file (no
// state file yet), a start-up sheet in a sub-folder.  Whatever the names,
// every file is written where its name puts it, in full, or the name is
// refused and told; nothing is written under a cut path.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/entree.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/noms_fichiers.h"
#include "core/noms_systeme.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "tests/support/programme_lance.h"
#include "tests/support/pompe.h"
#include "tests/support/repertoire_temp.h"

namespace {

const char* const ESSAI = "0_Essai_Noms";

// One rack, a levelling network of two sensors.
const char* const INSTALLATION =
    "[INSTALLATION]\r\nVitesse=115200\r\nNb_Racks=1\r\nNb_Reseaux=1\r\nGraine=7\r\n"
    "[RACK 1]\r\n"
    "[VOIE 1.1]\r\nType=2\r\nNom=HLS01\r\nDegre_A=1\r\nCoef_A=0, 2\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 1.2]\r\nType=2\r\nNom=HLS02\r\nDegre_A=1\r\nCoef_A=1, 3\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[RESEAU 1]\r\n"
    "[CAPTEUR 1.1]\r\nRack=1\r\nVoie=1\r\nLibelle=SN01\r\n"
    "[CAPTEUR 1.2]\r\nRack=1\r\nVoie=2\r\nLibelle=SN02\r\n";

// The mean of the two sensors, a line at every record.
const char* const FEUILLE =
    "[DATE_TRAITEMENT]\r\nDATE = 14/12/2026\r\nHEURE = 08:00:00\r\n[POINTS_DE_MESURE]\r\nNB_POINTS = 2\r\n"
    "Point_1_X = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\r\nPoint_1_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\r\n"
    "Point_1_Z = 0.;(+;1;SN01;1;);(+;0;0;0;);(+;0;0;0;);1;\r\n"
    "Point_2_X = 10.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\r\nPoint_2_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\r\n"
    "Point_2_Z = 0.;(+;1;SN02;1;);(+;0;0;0;);(+;0;0;0;);1;\r\n"
    "[TRAITEMENT]\r\nNATURE_TRAITEMENT = 3\r\nREF_TRAITEMENT = 0\r\nAXE_CALCUL = 2\r\nNB_POINTS_MOYENNE = 2\r\n"
    "POINTS_CONSIDERES = 1;2\r\n[OPTION_GRAPHIQUE]\r\nTYPE_GRAPHIQUE = 0\r\nCOULEUR_GRAPHIQUE = 1\r\n"
    "[SORTIE_RELAIS]\r\nSEUIL_VOIE = -1\r\n";

// PARAM.INI with the customer's text and the default folder given, a record
// every 10 s resumed at the start, the state file kept.
std::string Param_Ini(const std::string& client, const std::string& dossier) {
    return "[PARAMETRES]\r\nacquisition_distance=5\r\nsauvegarde_mesure_distance=10\r\n"
           "Periode_Sauvegarde_Temporaire=600\r\nPeriode_Sauvegarde_Intervalle_Temporaire=6\r\n"
           "Base_Heure=0\r\nTiming_bases_String=388\r\nfichier=MESURES.TXT\r\n"
           "Sens_defilement_graphique=1\r\ntype_lien_access=-1\r\nsauve_fichier=1\r\nsauve_continu=1\r\n"
           "langue=0\r\nClient=" + client + "\r\nRedemarrageAuto=0\r\nSauveParametres=1\r\n"
           "SauvegardeEnCours=1\r\nCircuitCirculant=0\r\nrepertoire_sauvegarde_defaut=" + dossier + "\r\n";
}

std::string Lit_Dans(const std::string& chemin) {
    std::string texte;
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return texte;
    char tampon[4096];
    DWORD lus = 0;
    while (ReadFile(f, tampon, sizeof tampon, &lus, nullptr) && lus > 0) texte.append(tampon, lus);
    CloseHandle(f);
    return texte;
}

std::vector<std::string> Fichiers(const std::string& dossier, const std::string& motif) {
    std::vector<std::string> noms;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dossier + "\\" + motif).c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return noms;
    do
        if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) noms.push_back(d.cFileName);
    while (FindNextFileA(h, &d));
    FindClose(h);
    return noms;
}

class NomsProgramme : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Prepare_Programme_Lance(); }

    void SetUp() override {
        dits.clear();
        Ecoute();
    }
    // What the program says, noted; nobody answers.
    void Ecoute() {
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            dits.push_back(b);
            return IDOK;
        });
    }
    // The program of a case closed, the next case's to come.
    void Cas_Suivant() {
        Ferme_Programme_Et_Vues();
        Efface_Repertoire_Essai(ESSAI);
        Ecoute();
    }

    void TearDown() override {
        Ferme_Programme_Et_Vues();
        Efface_Repertoire_Essai(ESSAI);
    }

    // Started on the test folder, the recording resumed by the restore's
    // sixth tick, then `secondes` of acquisition given by hand.
    void Enregistre(double secondes) {
        ASSERT_TRUE(Demarre_Programme_Arrete());
        ASSERT_NE(hWndTTY, nullptr);
        for (int i = 0; i < 6; ++i) {
            SendMessageA(hWndTTY, WM_TIMER, TIMER_RESTAURATION, 0);
            Pompe_Messages();
        }
        ASSERT_EQ(pParam->Sauvegarde_Active, 1);
        const int cycle = std::max(1, static_cast<int>(pParam->Periode_Rack * pParam->Nb_Racks_Actifs));
        for (int t = cycle; t <= secondes * 1000; t += cycle) {
            Sim_Avance(cycle / 1000.0);
            SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
            Pompe_Messages();
        }
    }

    std::string Dit() const {
        std::string t;
        for (const BoiteMessageVue& b : dits) t += "\n" + b.texte;
        return t;
    }
    int Bloquantes() const {
        int n = 0;
        for (const BoiteMessageVue& b : dits) n += b.bloquante;
        return n;
    }

    // The application directory, a folder inside the test's: a file written
    // one folder up would land in the test's folder, and be seen there.
    // One for each start, since the program a test closed keeps its files
    // open (the day's file, the trace logs) as it would until its quit.
    std::string App() const { return dehors.chemin() + "\\Korvin" + std::to_string(numero); }
    void Ecrit(const std::string& nom, const std::string& texte) const {
        dehors.ecrit("Korvin" + std::to_string(numero) + "\\" + nom, texte);
    }
    std::string Lit(const std::string& nom) const { return dehors.lit("Korvin" + std::to_string(numero) + "\\" + nom); }

    RepertoireTemp dehors;
    int numero = 0;
    std::vector<BoiteMessageVue> dits;
};

// The day's file named by the customer's text, with no state file yet, and a
// start-up sheet in a sub-folder: each file where its name puts it, whole, or
// the name refused and told, the file then that of an empty name.
TEST_F(NomsProgramme, EveryFileWhereItsNameSaysOrTheNameRefusedAndTold) {
    // Its dated path in the application directory takes 259 characters, less
    // the room the files named after it need (a sheet's of a name of up to
    // LONGUEUR_NOM_FEUILLE_RESERVEE characters).
    const std::string le_plus_long(TAILLE_CHEMIN - 1 - App().size() - 1 - 15 - RESERVE_FICHIERS_DERIVES, 'V');
    // Its day's file alone fits (as a 220-character text does in the
    // installation's folder): its sheets' files would not.
    const std::string sans_place(TAILLE_CHEMIN - 1 - App().size() - 1 - 15, 'V');
    ASSERT_EQ(App().size(), (dehors.chemin() + "\\Korvin9").size());
    const struct {
        const char* nom;
        std::string client;  // as PARAM.INI gives it
        bool marque;         // an editor's byte-order mark before its Windows-1252 text
        const char* refus;   // a piece of the warning when refused, the day's file then of an empty name
        bool feuille;        // the sheet's results file beside the day's (its path fits)
    } cas[] = {
        {"42 characters", "Viaduc de la Roche-Noire, station ouest 01", false, nullptr, true},
        {"the longest that fits", le_plus_long, false, nullptr, true},
        {"one more", le_plus_long + "V", false, "d\xe9passer 259 caract\xe8res", true},
        {"its day's file alone fits", sans_place, false, "d\xe9passer 259 caract\xe8res", true},
        {"its day's file does not fit", sans_place + "V", false, "plus de 259 caract\xe8res", true},
        {"leaves the folder", "..\\Dehors", false, "sort du r\xe9pertoire", true},
        // The customer's text starts the day's file: "NUL_15_12_2026.TXT" is
        // no device; a folder of that name would be.
        {"a device's name as the start of the file", "NUL", false, nullptr, true},
        {"a device as a folder", "NUL\\site", false, "p\xe9riph\xe9rique", true},
        {"byte-order mark", "D\xe9monstration", true, nullptr, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ++numero;
        ASSERT_TRUE(CreateDirectoryA(App().c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((App() + "\\feuilles").c_str(), nullptr));
        Ecrit("PARAM.INI", (c.marque ? "\xEF\xBB\xBF" : "") + Param_Ini(c.client, App()));
        Ecrit("INSTRIO32.INI", INSTALLATION);
        Ecrit("TRAITEMENT.INI", "[MODELES]\r\nNB_MODELES=1\r\n[DEMARRAGE]\r\nAUTO=1\r\n[FEUILLE]\r\nNB_FEUILLE=1\r\n"
                                "FEUILLE_1=feuilles\\moyenne.fe\r\n");
        Ecrit("feuilles\\moyenne.fe", FEUILLE);
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, App()), ERROR_SUCCESS);
        dits.clear();
        ASSERT_NO_FATAL_FAILURE(Enregistre(25));

        const std::string jour = Nom_Date((c.refus ? "" : c.client) + ".TXT", pParam->Jour, pParam->Mois, pParam->Annee);
        EXPECT_EQ(std::string(pParam->Chemin_NomFichier), App() + "\\" + jour);
        EXPECT_GE(Lit(jour).size(), 100u) << jour;  // the header and records
        // The sheet of the sub-folder is loaded, named by its file.
        ASSERT_NE(hWndFeuilleTraitement, nullptr);
        if (c.feuille) {
            const std::string resultats = jour.substr(0, jour.size() - 4) + "_moyenne.TXT";
            EXPECT_FALSE(Lit(resultats).empty()) << resultats << Dit();
        }
        // Nothing anywhere else: no file one folder up, no file of a cut name.
        EXPECT_TRUE(Fichiers(dehors.chemin(), "*").empty());
        for (const std::string& f : Fichiers(App(), "*.TXT")) {
            const bool attendu = f == jour || (c.feuille && f == jour.substr(0, jour.size() - 4) + "_moyenne.TXT");
            EXPECT_TRUE(attendu) << f;
        }
        if (c.refus) {
            const std::string dit = Dit();
            EXPECT_NE(dit.find(c.refus), std::string::npos) << dit;
            EXPECT_NE(dit.find("cl\xe9 Client"), std::string::npos) << dit;
            EXPECT_NE(dit.find(App() + "\\PARAM.INI"), std::string::npos) << dit;
        } else {
            EXPECT_EQ(Dit().find("nom refus\xe9"), std::string::npos) << Dit();
        }
        EXPECT_EQ(Bloquantes(), 0);
        Cas_Suivant();
    }
}

// The day's files outside the application directory, by the default folder
// of PARAM.INI (a ".." in it) or by the path the state file kept: they go
// there, and the folder is named once in the start-up warning, with its key;
// inside, nothing is said.
TEST_F(NomsProgramme, AResultFolderOutsideTheApplicationDirectoryIsNamedOnce) {
    const struct {
        const char* nom;
        std::string defaut;  // repertoire_sauvegarde_defaut
        bool etat;           // a state file names a file of the folder "ailleurs"
        const char* dossier; // where the day's file goes, in the test's folder ("" the application directory)
        const char* cle;     // the key told, or null when nothing is told
    } cas[] = {
        {"the application directory", "", false, "", nullptr},
        {"a sub-folder, relative", "mesures", false, "", nullptr},
        {"one folder up", "KorvinX\\..\\resultats", false, "resultats", "repertoire_sauvegarde_defaut"},
        {"the state file's folder", "", true, "ailleurs", "Chemin&NomFichier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ++numero;
        ASSERT_TRUE(CreateDirectoryA(App().c_str(), nullptr));
        for (const char* d : {"\\mesures", "\\..\\resultats", "\\..\\ailleurs"})
            CreateDirectoryA((App() + d).c_str(), nullptr);
        std::string defaut = c.defaut;
        if (defaut.rfind("KorvinX", 0) == 0) defaut = App() + defaut.substr(7);
        Ecrit("PARAM.INI", Param_Ini("Essai", defaut));
        Ecrit("INSTRIO32.INI", INSTALLATION);
        if (c.etat)
            Ecrit("korvin.log", "[PARAMETRES]\r\nChemin&NomFichier=" + dehors.chemin() +
                                    "\\ailleurs\\SITE_01_01_2026.TXT\r\nNomFichier=SITE_01_01_2026.TXT\r\n"
                                    "NomFichier_Seul=SITE.TXT\r\nSauveParametres=1\r\nSauvegardeEnCours=1\r\n");
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, App()), ERROR_SUCCESS);
        dits.clear();
        ASSERT_NO_FATAL_FAILURE(Enregistre(25));
        const std::string dossier = *c.dossier ? dehors.chemin() + "\\" + c.dossier
                                               : (c.defaut.empty() ? App() : App() + "\\" + c.defaut);
        const std::string chemin = pParam->Chemin_NomFichier;
        EXPECT_EQ(Chemin_Complet(chemin.substr(0, chemin.find_last_of('\\'))), Chemin_Complet(dossier)) << chemin;
        EXPECT_GE(Lit_Dans(chemin).size(), 100u) << chemin;  // the header and records
        int dit = 0;
        for (const BoiteMessageVue& b : dits) dit += b.texte.find("hors du r\xe9pertoire de l'application") != std::string::npos;
        if (c.cle) {
            EXPECT_EQ(dit, 1) << Dit();
            EXPECT_NE(Dit().find(dossier + ", hors du r\xe9pertoire de l'application " + App()), std::string::npos) << Dit();
            EXPECT_NE(Dit().find(std::string("cl\xe9 ") + c.cle), std::string::npos) << Dit();
        } else {
            EXPECT_EQ(dit, 0) << Dit();
        }
        EXPECT_EQ(Bloquantes(), 0);
        Cas_Suivant();
    }
}

}  // namespace
