// The sheets inside the program: the controller started on a simulated
// installation with two start-up sheets in its TRAITEMENT.INI opens the sheet
// window, and every acquisition tick of the controller computes both sheets
// from the values just read.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/entree.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "views/groupe/commandes_gv.h"
#include "sensors/acquisition_plan.h"
#include "core/param.h"
#include "core/records.h"
#include "core/porte.h"
#include "core/trace.h"
#include "platform/instrio32.h"
#include "recording/choix_fichier.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/feuilles.h"
#include "tests/support/programme_lance.h"
#include "tests/support/lignes.h"
#include "tests/support/pertes_minuit.h"
#include "tests/support/repertoire_temp.h"

namespace {

const char* const PARAM_INI = PARAM_INI_ESSAI;

const char* const INSTALLATION =
    "[INSTALLATION]\r\nVitesse=115200\r\nNb_Racks=1\r\nNb_Reseaux=1\r\nGraine=7\r\n"
    "[RACK 1]\r\n"
    "[VOIE 1.1]\r\nType=2\r\nNom=HLS01\r\nDegre_A=1\r\nCoef_A=0, 2\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 1.2]\r\nType=2\r\nNom=HLS02\r\nDegre_A=1\r\nCoef_A=1, 3\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[VOIE 1.3]\r\nType=2\r\nNom=HLS03\r\nDegre_A=1\r\nCoef_A=2, 1\r\nDegre_B=1\r\nCoef_B=10, 2\r\n"
    "[RESEAU 1]\r\n"
    "[CAPTEUR 1.1]\r\nRack=1\r\nVoie=1\r\nLibelle=SN01\r\n"
    "[CAPTEUR 1.2]\r\nRack=1\r\nVoie=2\r\nLibelle=SN02\r\n"
    "[CAPTEUR 1.3]\r\nRack=1\r\nVoie=3\r\nLibelle=SN03\r\n";

const char* const TRAITEMENT_INI =
    "[MODELES]\r\nNB_MODELES=1\r\nNOM_1=AUCUN\r\n[DEMARRAGE]\r\nAUTO=1\r\n"
    "[FEUILLE]\r\nNB_FEUILLE=2\r\nFEUILLE_1=brutes.fe\r\nFEUILLE_2=relatives.fe\r\n";

std::string Feuille(const std::string& traitement) {
    std::string s =
        "[DATE_TRAITEMENT]\nDATE = 01/12/2026\nHEURE = 08:00:00\n[POINTS_DE_MESURE]\nNB_POINTS = "
        "3\n";
    for (int p = 1; p <= 3; ++p) {
        const std::string n = std::to_string(p);
        s += "Point_" + n + "_X = " + n + "0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n";
        s += "Point_" + n + "_Y = 0.;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n";
        s += "Point_" + n + "_Z = 0.;(+;1;SN0" + n + ";1;);(+;0;0;0;);(+;0;0;0;);1;\n";
    }
    return s + "[TRAITEMENT]\n" + traitement +
           "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 0\n[SORTIE_RELAIS]\nSEUIL_VOIE = -1\n";
}

const char* const ESSAI = "0_Essai_Feuilles";

// The daily file's name in the test's folder without ".TXT", so that a
// sheet's day's file name can be made from it.
std::string Sans_Extension(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('\\');
    const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    return nom.size() > 4 ? nom.substr(0, nom.size() - 4) : nom;
}

std::string Sans_Dossier(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('\\');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// A sheet results file as blocks: each header (0), then the numbers of its
// record lines; `date` is set when a record line carries another date.
std::vector<int> Numeros(const std::string& texte, const std::string& date, bool& autre_date) {
    std::vector<int> r;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string l = texte.substr(debut, fin - debut);
        debut = fin + 1;
        if (l.rfind("Debut de sauvegarde : ", 0) == 0) r.push_back(0);
        if (l.empty() || l[0] < '1' || l[0] > '9') continue;
        const std::size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        r.push_back(std::stoi(l));
        if (l.compare(tab + 1, date.size(), date) != 0) autre_date = true;
    }
    return r;
}

class FeuillesControleur : public ::testing::Test {
  protected:
    void SetUp() override {
        hInstAppli = GetModuleHandleA(nullptr);
        InitApplication(hInstAppli);
        Sim_Boites_Message(0);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b);
            return IDCANCEL;
        });
        rep.ecrit("PARAM.INI", PARAM_INI);
        rep.ecrit("INSTRIO32.INI", INSTALLATION);
        rep.ecrit("TRAITEMENT.INI", TRAITEMENT_INI);
        rep.ecrit("brutes.fe",
                  Feuille("NATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"));
        rep.ecrit(
            "relatives.fe",
            Feuille("NATURE_TRAITEMENT = 2\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\nPOINT_REF = 1\n"));
        ASSERT_EQ(Inscrit_Repertoire_Essai(ESSAI, rep.chemin()), ERROR_SUCCESS);
    }
    void TearDown() override {
        Ferme_Programme();
        Efface_Repertoire_Essai(ESSAI);
    }

    // The program started on the test folder, its start-up command run; its
    // timers stopped so that the test gives the ticks.  The sheet window of
    // an earlier program in this process goes first.
    void Demarre() {
        if (hWndFeuilleTraitement) DestroyWindow(hWndFeuilleTraitement);
        hWndFeuilleTraitement = nullptr;
        ASSERT_TRUE(Demarre_Programme_Arrete());
        ASSERT_NE(hWndTTY, nullptr);
    }

    // One acquisition tick of the program with a record due.
    // The acquisition's clock on `jour` December 2026 at `heure`.
    static void Date(int jour, const char* heure) {
        ParamBlock* p = pParam;
        p->Jour = jour;
        p->Mois = 12;
        p->Annee = 2026;
        std::snprintf(p->Texte_Date, sizeof p->Texte_Date, "%02d/12/2026", jour);
        std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "%s", heure);
    }

    static void Tick_Avec_Sauvegarde() {
        Periode_Moyennage_Ticks = 1;
        Periode_Sauvegarde_Ticks = 1;
        Sim_Avance(1.08);
        SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
    }

    // A record due on `jour` December 2026 at `heure`.
    static void Enregistre(int jour, const char* heure) {
        Date(jour, heure);
        Tick_Avec_Sauvegarde();
    }

    // The operator's recording start on 14 December 2026 at `heure`, the
    // sheets recording at every record.
    static void Demarre_Enregistrement(const char* heure) {
        Date(14, heure);
        SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
        ASSERT_EQ(pParam->Sauvegarde_Active, 1);
        pParam->Type_Sauvegarde_Traitement = 1;
    }

    // The day's file of `feuille` on `jour`: the daily file's name without
    // its date, then "_DD_12_2026_<sheet>.TXT".
    static std::string Fichier_Feuille(int jour, const char* feuille) {
        const std::string base = Sans_Extension(pParam->Chemin_NomFichier);
        if (base.size() <= 11u) {
            ADD_FAILURE() << "no dated daily file: " << base;
            return std::string();
        }
        char t[32];
        std::snprintf(t, sizeof t, "_%02d_12_2026_", jour);
        return base.substr(0, base.size() - 11) + t + feuille + ".TXT";
    }

    RepertoireTemp rep;
    std::vector<BoiteMessageVue> boites;
};

TEST_F(FeuillesControleur, EveryTickComputesBothStartUpSheets) {
    ASSERT_NO_FATAL_FAILURE(Demarre());

    // The start-up opened the sheet window, which loaded both sheets.
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    ASSERT_EQ(Table_Feuilles[0]->active, 1);
    ASSERT_EQ(Table_Feuilles[1]->active, 1);
    EXPECT_EQ(Feuille_Affichee, 1);

    for (int tick = 1; tick <= 3; ++tick) {
        Sim_Avance(1.08);
        SendMessageA(hWndTTY, WM_TIMER, TIMER_ACQUISITION, 0);
        const SensorRecord* c = Tab_Reseaux[1]->capteur;
        for (int p = 1; p <= 3; ++p) {
            // Both sheets follow the values of this tick, displayed or not.
            EXPECT_DOUBLE_EQ(Table_Feuilles[0]->resultats[p], c[p].valeur[1]) << tick << " " << p;
            EXPECT_DOUBLE_EQ(Table_Feuilles[1]->resultats[p], c[p].valeur[1] - c[1].valeur[1])
                << tick << " " << p;
        }
        EXPECT_NE(c[2].valeur[1], 0.0);
    }
    EXPECT_TRUE(boites.empty()) << boites.front().texte;
}

// Looking at another sheet during a recording: choosing it in the list, or
// closing the sheet shown, gives the sheet now shown its day's results file;
// the daily recording goes on, growing at every save, and no box comes.
TEST_F(FeuillesControleur, ChangingTheDisplayedSheetKeepsTheRecording) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    ASSERT_EQ(Feuille_Affichee, 1);
    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
    ASSERT_EQ(pParam->Sauvegarde_Active, 1);
    pParam->Type_Sauvegarde_Traitement = 1;
    const std::string jour(pParam->Chemin_NomFichier);
    auto taille = [](const std::string& chemin) -> long long {
        WIN32_FILE_ATTRIBUTE_DATA a{};
        if (!GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &a)) return -1;
        return a.nFileSizeLow;
    };
    auto enregistre = [&] {
        Tick_Avec_Sauvegarde();
    };
    enregistre();
    long long avant = taille(jour);
    ASSERT_GT(avant, 0);
    auto verifie = [&](const char* etape) {
        for (int i = 0; i < 2; ++i) {
            enregistre();
            EXPECT_GT(taille(jour), avant) << etape << " " << i;
            avant = taille(jour);
        }
        EXPECT_EQ(pParam->Sauvegarde_Active, 1) << etape;
        EXPECT_TRUE(boites.empty()) << etape << ": " << boites.front().texte;
    };

    // The first sheet chosen in the list.
    const HWND liste = Etat_Feuilles(hWndFeuilleTraitement)->hWndListeFeuilles;
    SendMessageA(liste, CB_SETCURSEL, 0, 0);
    SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MAKEWPARAM(FT_CHOIX_FEUILLE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(liste));
    ASSERT_EQ(Feuille_Affichee, 0);
    verifie("choice");
    const std::string brutes = rep.fichier(Sans_Extension(jour) + "_brutes.TXT");
    const std::string texte = rep.lit(Sans_Extension(jour) + "_brutes.TXT");
    EXPECT_EQ(texte.rfind("Debut de sauvegarde : ", 0), 0u) << brutes;
    EXPECT_NE(texte.find("\n2\t"), std::string::npos) << texte;

    // The sheet shown closed: the other one is shown, and keeps recording.
    SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_FERMER_FEUILLE, 0);
    ASSERT_EQ(Feuille_Affichee, 1);
    verifie("close");
    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 0);
}

// Every recording sheet keeps its own file: the sheet shown at the start,
// then another one shown, each numbers its own records 1, 2, 3... under its
// own header, both change their files at midnight with the right date, and
// when the shown sheet's file cannot be opened the other sheet goes on
// writing while the loss is told.
TEST_F(FeuillesControleur, EachRecordingSheetKeepsItsOwnNumberedDatedFile) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_EQ(Feuille_Affichee, 1);
    ParamBlock* p = pParam;
    ASSERT_NO_FATAL_FAILURE(Demarre_Enregistrement("23:50:00"));
    auto numeros = [&](int jour, const char* feuille) {
        char d[16];
        std::snprintf(d, sizeof d, "%02d/12/2026", jour);
        bool autre_date = false;
        const std::vector<int> n = Numeros(rep.lit(Fichier_Feuille(jour, feuille)), d, autre_date);
        EXPECT_FALSE(autre_date) << Fichier_Feuille(jour, feuille);
        return n;
    };
    Enregistre(14, "23:51:00");
    Enregistre(14, "23:52:00");
    // The other sheet shown: its own file, while the first goes on in its own.
    const HWND liste = Etat_Feuilles(hWndFeuilleTraitement)->hWndListeFeuilles;
    SendMessageA(liste, CB_SETCURSEL, 0, 0);
    SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MAKEWPARAM(FT_CHOIX_FEUILLE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(liste));
    ASSERT_EQ(Feuille_Affichee, 0);
    Enregistre(14, "23:53:00");
    Enregistre(14, "23:54:00");
    // Past midnight, both sheets change their files.
    Enregistre(15, "00:00:00");
    Enregistre(15, "00:01:00");
    EXPECT_EQ(numeros(14, "relatives"), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(numeros(14, "brutes"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(numeros(15, "relatives"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(numeros(15, "brutes"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(boites.empty()) << boites.front().texte;

    // The next day the shown sheet's file is held by another program: its
    // records are lost and told, the other sheet's go on.
    const std::string tenu = rep.fichier(Fichier_Feuille(16, "brutes"));
    HANDLE verrou = CreateFileA(tenu.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(verrou, INVALID_HANDLE_VALUE);
    Enregistre(16, "00:00:00");
    Enregistre(16, "00:01:00");
    CloseHandle(verrou);
    EXPECT_EQ(numeros(16, "relatives"), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
    EXPECT_NE(boites[0].texte.find(Fichier_Feuille(16, "brutes")), std::string::npos) << boites[0].texte;
    Enregistre(16, "00:02:00");
    EXPECT_EQ(numeros(16, "brutes"), (std::vector<int>{0, 1}));
    EXPECT_EQ(numeros(16, "relatives"), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_NE(boites[1].texte.find("00:01:00"), std::string::npos) << boites[1].texte;

    // The stop closes every sheet's file.
    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
    EXPECT_EQ(p->Sauvegarde_Active, 0);
    for (const char* feuille : {"relatives", "brutes"})
        EXPECT_TRUE(DeleteFileA(rep.fichier(Fichier_Feuille(16, feuille)).c_str())) << feuille;
}

// Midnight during an outage (a full disk): the shown sheet's file of each
// day names its own lost records, the old day's gap told closed at the
// change of day before the new day's loss, which starts on the new file.
TEST_F(FeuillesControleur, MidnightDuringAnOutageTellsEachDaysFileItsOwnLosses) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_EQ(Feuille_Affichee, 1);
    ParamBlock* p = pParam;
    ASSERT_NO_FATAL_FAILURE(Demarre_Enregistrement("23:58:00"));
    const auto fichier = [](int jour) { return Fichier_Feuille(jour, "relatives"); };
    Enregistre(14, "23:59:00");
    Simule_Disque_Plein(0);
    Enregistre(14, "23:59:20");
    Enregistre(14, "23:59:40");
    Enregistre(15, "00:00:00");
    Enregistre(15, "00:00:20");
    Simule_Disque_Plein(-1);
    Enregistre(15, "00:00:40");
    std::vector<std::string> dits;
    for (const BoiteMessageVue& b : boites) {
        EXPECT_FALSE(b.bloquante) << b.texte;
        dits.push_back(b.texte);
    }
    Verifie_Pertes_Minuit(dits, {fichier(14), "14/12/2026", "23:59:20", "23:59:40", 2},
                          {fichier(15), "15/12/2026", "00:00:00", "00:00:20", 2});
    // The new day's file starts with its header and its first record written.
    bool autre_date = false;
    EXPECT_EQ(Numeros(rep.lit(fichier(15)), "15/12/2026", autre_date), (std::vector<int>{0, 1}));
    EXPECT_FALSE(autre_date);
    EXPECT_EQ(p->Sauvegarde_Active, 1);
    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
}

// A recording the program ends by itself (the temporary recording of each
// circulation cycle) and starts again through the recording button's
// pseudo-click: every start opens a new block in the shown sheet's file, its
// records numbered from 1 again, as in the daily file.
TEST_F(FeuillesControleur, EveryStartOpensANewBlockInTheShownSheetsFile) {
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_EQ(Feuille_Affichee, 1);
    ParamBlock* p = pParam;
    // Three records a start, then the program ends the recording; no
    // restart of its own before the circulation's.
    p->TypeSauvegarde = 0;
    p->Periode_Sauvegarde_Temporaire = 3.3;
    p->Periode_Sauvegarde_Intervalle_Temporaire = 1000;
    p->Type_Sauvegarde_Traitement = 1;
    std::string feuille;
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
        ASSERT_EQ(p->Sauvegarde_Active, 1);
        for (int tick = 0; tick < 10 && p->Sauvegarde_Active == 1; ++tick) {
            Tick_Avec_Sauvegarde();
        }
        ASSERT_EQ(p->Sauvegarde_Active, 0) << "the program did not end its recording";
        feuille = Table_Feuilles[1]->chemin_resultats;
    }
    bool autre_date = false;
    const std::vector<int> blocs = Numeros(rep.lit(Sans_Dossier(feuille)), p->Texte_Date, autre_date);
    // Three blocks, each its header and its records 1, 2, 3...
    EXPECT_EQ(std::count(blocs.begin(), blocs.end(), 0), 3) << feuille;
    ASSERT_FALSE(blocs.empty());
    EXPECT_EQ(blocs.front(), 0);
    for (std::size_t i = 1; i < blocs.size(); ++i) {
        if (blocs[i] == 0)
            EXPECT_NE(blocs[i - 1], 0) << "a header without its record";
        else
            EXPECT_EQ(blocs[i], blocs[i - 1] + 1) << i;
    }
    EXPECT_NE(blocs.back(), 0);
    const std::string jour = rep.lit(Sans_Dossier(p->Chemin_NomFichier));
    int blocs_jour = 0;
    for (const std::string& l : Lignes(jour)) blocs_jour += l.find("\tH  LOCAL\t") != std::string::npos;
    EXPECT_EQ(blocs_jour, 3) << "the daily file's blocks";
    EXPECT_TRUE(boites.empty()) << boites.front().texte;
}

// Two start-up sheets of one name (each in a folder of its own): each has
// its own file of the day, whichever records first, across the operator's
// uncheck and a restart of the program the same day; every header block
// names the sheet file that wrote it, and the second sheet is told once where
// its records go.
TEST_F(FeuillesControleur, SheetsOfOneNameKeepTheirOwnFilesAcrossAnUncheckAndARestart) {
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("a").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("b").c_str(), nullptr));
    // b first in TRAITEMENT.INI: a comes first by its file all the same.
    rep.ecrit("TRAITEMENT.INI", "[MODELES]\r\nNB_MODELES=1\r\nNOM_1=AUCUN\r\n[DEMARRAGE]\r\nAUTO=1\r\n"
                                "[FEUILLE]\r\nNB_FEUILLE=2\r\nFEUILLE_1=b\\pont.fe\r\nFEUILLE_2=a\\pont.fe\r\n");
    rep.ecrit("a\\pont.fe", Feuille("NATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"));
    rep.ecrit("b\\pont.fe", Feuille("NATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"));
    const std::string fe_a = rep.fichier("a\\pont.fe"), fe_b = rep.fichier("b\\pont.fe");
    const auto enregistre = [] {
        for (int i = 0; i < 2; ++i) {
            Tick_Avec_Sauvegarde();
        }
    };
    const auto montre = [](int entree) {
        const HWND liste = Etat_Feuilles(hWndFeuilleTraitement)->hWndListeFeuilles;
        SendMessageA(liste, CB_SETCURSEL, entree, 0);
        SendMessageA(hWndFeuilleTraitement, WM_COMMAND, MAKEWPARAM(FT_CHOIX_FEUILLE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(liste));
    };
    const auto bouton = [] {
        ActionOperateur operateur;
        SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
    };
    const auto dits = [this](const std::string& morceau) {
        int n = 0;
        for (const BoiteMessageVue& b : boites) n += b.texte.find(morceau) != std::string::npos;
        return n;
    };
    std::string jour;
    for (int demarrage = 0; demarrage < 2; ++demarrage) {
        SCOPED_TRACE(demarrage);
        boites.clear();
        ASSERT_NO_FATAL_FAILURE(Demarre());
        ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
        ASSERT_EQ(Feuille_Affichee, 1);  // a\pont.fe, the last loaded
        pParam->Type_Sauvegarde_Traitement = 1;
        if (demarrage == 0) {
            // a shown records first, then b (the list's entry for the name
            // is the first slot's).
            bouton();
            enregistre();
            montre(0);
            ASSERT_EQ(Feuille_Affichee, 0);
            enregistre();
            // The operator unchecks b, then stops and starts again: b takes
            // its own file again.
            {
                ActionOperateur operateur;
                SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_ENREGISTREMENT_RESULTATS, 0);
            }
            enregistre();
            bouton();
            bouton();
            enregistre();
        } else {
            // The restart: b shown records first, then a once b is closed.
            montre(0);
            ASSERT_EQ(Feuille_Affichee, 0);
            bouton();
            enregistre();
            {
                ActionOperateur operateur;
                SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_FERMER_FEUILLE, 0);
            }
            ASSERT_EQ(Feuille_Affichee, 1);
            enregistre();
        }
        bouton();
        ASSERT_EQ(pParam->Sauvegarde_Active, 0);
        jour = Sans_Extension(pParam->Chemin_NomFichier);
        // Told once a run: b's own name is a's.
        EXPECT_EQ(dits(jour + "_pont_2.TXT"), 1) << boites.size();
        for (const BoiteMessageVue& b : boites) EXPECT_FALSE(b.bloquante);
        // Not recording, the sheet window resets its slots as the program's
        // end does.
        Ferme_Programme_Et_Vues();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b);
            return IDCANCEL;
        });
    }
    // Each file holds only its own sheet's blocks, three a run.
    const struct {
        std::string fichier, fe;
    } fichiers[] = {{jour + "_pont.TXT", fe_a}, {jour + "_pont_2.TXT", fe_b}};
    for (const auto& f : fichiers) {
        const std::string texte = rep.lit(f.fichier);
        const std::vector<std::string> lignes = Lignes(texte);
        int blocs = 0;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            if (lignes[i].rfind("Debut de sauvegarde : ", 0) != 0) continue;
            ++blocs;
            ASSERT_LT(i + 1, lignes.size());
            EXPECT_EQ(lignes[i + 1], "Feuille de traitement : " + f.fe) << f.fichier;
        }
        EXPECT_GE(blocs, 2) << f.fichier << "\n" << texte;
    }
}

// A reference-line sheet made in the wizard of the running program over its
// sensors: saved, listed, and computed at each tick like the start-up sheets.
TEST_F(FeuillesControleur, SheetMadeInTheWizardIsComputedLive) {
    std::string installation = INSTALLATION;
    for (std::size_t i; (i = installation.find("Type=2")) != std::string::npos;)
        installation.replace(i, 6, "Type=1");
    rep.ecrit("INSTRIO32.INI", installation);
    rep.ecrit("TRAITEMENT.INI", std::string(TRAITEMENT_INI) + "[FILTRE_VOIE]\r\n1=1;1\r\n");
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_NE(hWndFeuilleTraitement, nullptr);
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    ASSERT_EQ(Table_Feuilles[1]->active, 1);
    // A recording runs meanwhile: the saved sheet, shown at once, must not
    // stop it.
    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
    ASSERT_EQ(pParam->Sauvegarde_Active, 1);
    pParam->Type_Sauvegarde_Traitement = 1;

    // The operator's clicks and choices in the wizard.
    auto clic = [](HWND page, int id) {
        ActionOperateur operateur;
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    };
    auto liste = [](HWND page, int id, const char* texte) {
        ActionOperateur operateur;
        HWND l = GetDlgItem(page, id);
        SendMessageA(l, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(texte));
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(l));
    };
    {
        ActionOperateur operateur;
        SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_NOUVELLE_FEUILLE, 0);
    }
    HWND p1 = hWndPointMesureVisu;
    ASSERT_NE(p1, nullptr);
    const int slot = Feuille_Courante;
    EXPECT_EQ(slot, 2);
    liste(p1, 606, "HLS01");
    liste(p1, 616, "HLS02");
    SetWindowTextA(GetDlgItem(p1, 501), "10");
    SetWindowTextA(GetDlgItem(p1, 511), "20");
    clic(p1, 300);
    liste(p1, 616, "HLS03");
    SetWindowTextA(GetDlgItem(p1, 511), "40");
    clic(p1, 320);
    HWND p2 = hWndChoixTraitementVisu;
    ASSERT_NE(p2, nullptr);
    clic(p2, 608);
    liste(p2, 101, " Z ");
    liste(p2, 102, " X ");
    liste(p2, 108, "1");
    liste(p2, 109, "3");
    clic(p2, 201);
    ASSERT_NE(hWndOptionGraphique, nullptr);
    clic(hWndOptionGraphique, 201);
    ASSERT_NE(hWndSelectionRef, nullptr);
    Installe_Hook_Choix_Fichier([this](OPENFILENAMEA& ofn, bool, DWORD*) {
        std::snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", rep.fichier("droite.fe").c_str());
        return true;
    });
    clic(hWndSelectionRef, 201);
    Retire_Hook_Choix_Fichier();
    EXPECT_EQ(hWndSelectionRef, nullptr);
    ASSERT_EQ(Table_Feuilles[slot]->active, 1);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 3);
    EXPECT_TRUE(rep.existe("droite.fe"));

    for (int tick = 1; tick <= 2; ++tick) {
        Tick_Avec_Sauvegarde();
        const SensorRecord* c = Tab_Reseaux[1]->capteur;
        const SheetRecord& f = *Table_Feuilles[slot];
        // Points at X 10, 20, 40: the line through points 1 and 3.
        const double ligne_2 = c[1].valeur[1] + (c[3].valeur[1] - c[1].valeur[1]) * 10.0 / 30.0;
        EXPECT_NEAR(f.resultats[1], 0.0, 1e-9) << tick;
        EXPECT_NEAR(f.resultats[3], 0.0, 1e-9) << tick;
        EXPECT_NEAR(f.resultats[2], c[2].valeur[1] - ligne_2, 1e-9) << tick;
    }
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    // The saved sheet's day's file, named after it, took the records.
    const std::string droite = Sans_Dossier(Table_Feuilles[slot]->chemin_resultats);
    EXPECT_EQ(droite.rfind(Sans_Extension(pParam->Chemin_NomFichier) + "_droite", 0), 0u) << droite;
    EXPECT_NE(rep.lit(droite).find("\n2\t"), std::string::npos) << droite;
    EXPECT_TRUE(boites.empty()) << boites.front().texte;
    SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
}

}  // namespace
