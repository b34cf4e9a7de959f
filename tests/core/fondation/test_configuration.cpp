// The configuration sources read at the controller's creation, read for real
// from files in a test folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/messages.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/profil_ini.h"
#include "core/trace.h"
#include "core/reglages.h"
#include "tests/support/repertoire_temp.h"

namespace {

class Configuration : public ::testing::Test {
protected:
    void SetUp() override {
        p = Cree_ParamBlock(GetModuleHandleA(nullptr));
        Valeurs_Depart_Param(p);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b);
            return IDOK;
        });
        fenetre = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        Retire_Hook_Boite_Message();
        DestroyWindow(fenetre);
        std::free(p);
    }
    // True when a TTY_QUITTER command waits in the window's queue.
    bool quitter_demande() {
        MSG m;
        bool vu = false;
        while (PeekMessageA(&m, fenetre, 0, 0, PM_REMOVE)) {
            if (m.message == WM_COMMAND && LOWORD(m.wParam) == TTY_QUITTER) vu = true;
        }
        return vu;
    }
    std::string dir() const { return rep.chemin(); }

    RepertoireTemp rep;
    ParamBlock* p = nullptr;
    HWND fenetre = nullptr;
    std::vector<BoiteMessageVue> boites;
};

TEST_F(Configuration, ReadsEveryKeyOfParamIni) {
    rep.ecrit("PARAM.INI",
              "[PARAMETRES]\r\nacquisition_distance=5.5\r\nsauvegarde_mesure_distance=60\r\n"
              "Periode_Sauvegarde_Temporaire=120\r\nPeriode_Sauvegarde_Intervalle_Temporaire=6\r\n"
              "Base_Heure=1\r\nTiming_bases_String=3600\r\nfichier=MESURES.TXT\r\n"
              "Sens_defilement_graphique=0\r\ntype_lien_access=1\r\nNom_Base_Access=base.mdb\r\n"
              "DataSource=source.dsn\r\nStringConnection=Provider=MSDASQL;\r\n"
              "repertoire_sauvegarde_defaut=D:\\res\r\nsauve_fichier=1\r\nsauve_continu=1\r\n"
              "langue=1\r\nSynoptique=syn.bmp\r\nClient=Client X\r\nRedemarrageAuto=1\r\n"
              "SauveParametres=1\r\nSauvegardeEnCours=1\r\nCircuitCirculant=0\r\n");
    ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    EXPECT_TRUE(boites.empty());
    EXPECT_DOUBLE_EQ(p->Periode_Acq, 5.5);
    EXPECT_DOUBLE_EQ(p->Periode_Sauvegarde_Continu, 60);
    EXPECT_DOUBLE_EQ(p->Periode_Sauvegarde_Temporaire, 120);
    EXPECT_EQ(p->Periode_Sauvegarde_Intervalle_Temporaire, 6);
    EXPECT_EQ(p->Base_Heure, 1);
    EXPECT_STREQ(p->Timing_bases_String, "3600");
    EXPECT_EQ(p->Sens_defilement_graphique, 0);
    EXPECT_EQ(p->type_lien_access, 1);
    EXPECT_STREQ(p->Nom_Base_Access, "base.mdb");
    EXPECT_STREQ(p->DataSource, "source.dsn");
    EXPECT_STREQ(p->StringConnection, "Provider=MSDASQL;");
    EXPECT_STREQ(p->NomFichier_Seul, "MESURES.TXT");
    EXPECT_STREQ(p->NomFichier_Traitement, "MESURES.TXT");
    EXPECT_STREQ(p->NomFichier_Traitement_Seul, "MESURES.TXT");
    EXPECT_EQ(p->NomFichier, Nom_Date("MESURES.TXT", p->Jour, p->Mois, p->Annee));
    EXPECT_EQ(p->Chemin_NomFichier, dir() + "\\" + Nom_Date("MESURES.TXT", p->Jour, p->Mois, p->Annee));
    EXPECT_STREQ(p->repertoire_sauvegarde_defaut, "D:\\res");
    EXPECT_EQ(p->sauve_fichier, 1);
    EXPECT_EQ(p->TypeSauvegarde, 1);
    EXPECT_EQ(p->langue, 1);
    EXPECT_EQ(p->Synoptique, dir() + "\\syn.bmp");
    EXPECT_STREQ(p->Client, "Client X");
    EXPECT_STREQ(p->Texte_Version, "Ver R&D");
    EXPECT_STREQ(p->Nom_Ini_NORVA, "REGLAGE_RAIL.INI");
    EXPECT_STREQ(p->Nom_Ini_VARDELLE, "QUELM_VARDELLE.INI");
    EXPECT_EQ(p->RedemarrageAuto, 1);
    EXPECT_EQ(p->SauveParametres, 1);
    EXPECT_EQ(p->SauvegardeEnCours, 1);
    EXPECT_EQ(p->Chemin_Param_Ini, dir() + "\\PARAM.INI");
    EXPECT_EQ(p->Repertoire_Maree, dir() + "\\Traitement\\Maree");
    EXPECT_EQ(p->Jour, p->Jour_Precedent);
    EXPECT_FALSE(quitter_demande());
}

TEST_F(Configuration, AbsentKeysReplaceStartValues) {
    rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nacquisition_distance=2\r\n");
    ASSERT_STREQ(p->Timing_bases_String, "259");
    ASSERT_EQ(p->Sens_defilement_graphique, 1);
    ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    EXPECT_STREQ(p->Timing_bases_String, "");
    EXPECT_EQ(p->Sens_defilement_graphique, 0);
    EXPECT_EQ(p->Synoptique, dir() + "\\");
    EXPECT_EQ(p->NomFichier, Nom_Date("", p->Jour, p->Mois, p->Annee));
    EXPECT_EQ(p->type_lien_access, 0);
}

// Texts are bounded to their fields; a name is never cut: one whose path
// would not fit is refused whole, the result file then named as when the key
// is absent.
TEST_F(Configuration, OverlongTextsAreBoundedToTheirFieldsAndNamesAreNeverCut) {
    rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nfichier=" + std::string(300, 'N') + ".TXT\r\nClient=" +
                               std::string(300, 'C') + "\r\nNom_Base_Access=" + std::string(100, 'B') + "\r\n");
    ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    EXPECT_STREQ(p->NomFichier_Seul, "");
    EXPECT_EQ(p->Chemin_NomFichier, dir() + "\\" + Nom_Date("", p->Jour, p->Mois, p->Annee));
    EXPECT_EQ(std::string(p->Nom_Base_Access), std::string(63, 'B'));
    EXPECT_EQ(std::strlen(p->Client), TAILLE_CHEMIN - 1);
}

// Values the settings dialog would refuse, unreadable and over-long ones:
// the documented values or the defaults, and one warning naming the file and
// the keys once the language is known.
TEST_F(Configuration, FaultyValuesAreToldOnceByKey) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    const std::string long_nom = std::string(300, 'N') + ".TXT";
    rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nacquisition_distance=5\r\nsauvegarde_mesure_distance=0\r\n"
                           "sauve_fichier=oui\r\nfichier=" + long_nom + "\r\n");
    ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    EXPECT_TRUE(boites.empty());  // the language tables are not loaded yet at this point
    EXPECT_DOUBLE_EQ(p->Periode_Sauvegarde_Continu, 60.0);
    EXPECT_EQ(p->sauve_fichier, 0);
    Signale_Lecture_Configuration(fenetre);
    ASSERT_EQ(boites.size(), 1u);
    const std::string& t = boites[0].texte;
    EXPECT_NE(t.find(dir() + "\\PARAM.INI"), std::string::npos) << t;
    EXPECT_NE(t.find(std::string(Texte_Programme(MSG_VALEUR_HORS_LIMITES)) + " sauvegarde_mesure_distance"), std::string::npos) << t;
    EXPECT_NE(t.find(std::string(Texte_Programme(MSG_VALEUR_ILLISIBLE)) + " sauve_fichier"), std::string::npos) << t;
    EXPECT_NE(t.find(Texte_Faute(Faute_Nom(dir() + "\\PARAM.INI", "fichier", long_nom, RefusNom::Trop_Long))),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("acquisition_distance"), std::string::npos) << t;
    Signale_Lecture_Configuration(fenetre);
    EXPECT_EQ(boites.size(), 1u);  // once

    // The trace logs' limit of PARAM.INI goes through the same reading.
    boites.clear();
    rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nfichier=M.TXT\r\nTaille_Max_Traces_Ko=0x400\r\n");
    ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    EXPECT_EQ(Taille_Max_Traces(), static_cast<uint64_t>(TAILLE_TRACES_KO_DEFAUT) * 1024);
    Signale_Lecture_Configuration(fenetre);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].texte.find(std::string(Texte_Programme(MSG_VALEUR_ILLISIBLE)) + " Taille_Max_Traces_Ko"),
              std::string::npos)
        << boites[0].texte;

    // Random bytes: nothing readable, said so.
    boites.clear();
    std::string octets(4000, '\0');
    for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<char>((i * 7919u + 13u) % 251u + 1u);
    rep.ecrit("PARAM.INI", octets);
    ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    Signale_Lecture_Configuration(fenetre);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].texte.find("[PARAMETRES]"), std::string::npos);
}

// Reading PARAM.INI needs read access only.  Only a missing file asks to
// quit; a read-only one, or one another program holds while letting others
// read it, is read; one that is there but cannot be read (a folder, held with
// no sharing) is told as what it is, once the language is known, and the
// station runs on its start values, asking nothing.  Whatever became of the
// file, the site files keep their constant names, and the automatic logon
// may follow only a value the file gave.
TEST_F(Configuration, ParamIniIsReadWithReadAccessOnlyAndOnlyAMissingOneAsksToQuit) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    const std::string ini = rep.fichier("PARAM.INI");
    const std::string contenu = "[PARAMETRES]\r\nTiming_bases_String=1\r\nRedemarrageAuto=1\r\n";
    enum class Etat { Absent, LectureSeule, TenuLecturePartagee, TenuSansPartage, Dossier, SansCle, Commentaire };
    const struct Cas {
        const char* nom;
        Etat etat;
        int lu;
        bool question;
        const char* dit;  // the warning told once the language is known, or null
    } cas[] = {
        {"missing", Etat::Absent, 0, true, nullptr},
        {"read-only", Etat::LectureSeule, 1, false, nullptr},
        {"held with read sharing", Etat::TenuLecturePartagee, 1, false, nullptr},
        {"held without sharing", Etat::TenuSansPartage, 0, false, "ouverture impossible"},
        {"a folder", Etat::Dossier, 0, false, "c'est un dossier"},
        {"no RedemarrageAuto key", Etat::SansCle, 1, false, nullptr},
        {"RedemarrageAuto only a comment", Etat::Commentaire, 1, false, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::memset(static_cast<void*>(p), 0, sizeof *p);
        Valeurs_Depart_Param(p);
        boites.clear();
        HANDLE tenu = INVALID_HANDLE_VALUE;
        switch (c.etat) {
        case Etat::Absent:
            break;
        case Etat::Dossier:
            ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));
            break;
        case Etat::SansCle:
            rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nTiming_bases_String=1\r\n");
            break;
        case Etat::Commentaire:
            rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nTiming_bases_String=1\r\nRedemarrageAuto= ; a voir\r\n");
            break;
        default:
            rep.ecrit("PARAM.INI", contenu);
            if (c.etat == Etat::LectureSeule) SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
            if (c.etat == Etat::TenuLecturePartagee || c.etat == Etat::TenuSansPartage) {
                tenu = CreateFileA(ini.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   c.etat == Etat::TenuSansPartage ? 0 : FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   0, nullptr);
                ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
            }
        }
        EXPECT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), c.lu);
        if (tenu != INVALID_HANDLE_VALUE) CloseHandle(tenu);
        EXPECT_EQ(quitter_demande(), c.question);
        EXPECT_STREQ(p->Timing_bases_String, c.lu ? "1" : "259");
        EXPECT_EQ(p->Sens_defilement_graphique, c.lu ? 0 : 1);
        EXPECT_EQ(Redemarrage_Auto_Lu(), c.lu == 1 && c.etat != Etat::SansCle && c.etat != Etat::Commentaire);
        EXPECT_STREQ(p->Nom_Ini_NORVA, "REGLAGE_RAIL.INI");
        EXPECT_STREQ(p->Nom_Ini_ARVEL, "REGLAGE_BASE.INI");
        EXPECT_STREQ(p->Nom_Ini_MORTAN, "QUELM_MORTAN.INI");
        EXPECT_STREQ(p->Nom_Ini_VARDELLE, "QUELM_VARDELLE.INI");
        EXPECT_STREQ(p->Texte_Version, "Ver R&D");
        if (c.question) {
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_EQ(boites[0].texte,
                      "Le fichier CONFIG.INI ne se trouve pas dans le r\xe9pertoire de l'application");
            EXPECT_EQ(boites[0].titre, "Erreur");
            EXPECT_EQ(boites[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
            // Read at the start-up: told without waiting; the quit question is the box.
            EXPECT_FALSE(boites[0].bloquante);
        } else {
            EXPECT_TRUE(boites.empty());
        }
        boites.clear();
        Signale_Lecture_Configuration(fenetre);
        if (c.dit) {
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_FALSE(boites[0].bloquante);
            EXPECT_NE(boites[0].texte.find(ini), std::string::npos) << boites[0].texte;
            EXPECT_NE(boites[0].texte.find(c.dit), std::string::npos) << boites[0].texte;
            EXPECT_NE(boites[0].texte.find(Texte_Programme(MSG_PARAM_VALEURS_DEPART)), std::string::npos)
                << boites[0].texte;
        } else if (!c.question) {
            EXPECT_TRUE(boites.empty()) << boites[0].texte;
        }
        SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(ini.c_str());
        RemoveDirectoryA(ini.c_str());
    }
}

// A circulation file that cannot be read (missing, or a folder of that name)
// is not the missing PARAM.INI: no quit question, the station runs on without
// a pressure band (so without automatic circulation), told in the start-up's
// warning that names the file.
TEST_F(Configuration, CirculationFileIsRequiredOnlyWithACircuit) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nCircuitCirculant=1\r\n");
    for (int cas = 0; cas < 2; ++cas) {
        if (cas == 1) ASSERT_TRUE(CreateDirectoryA(rep.fichier("CIRCULANT.INI").c_str(), nullptr));
        boites.clear();
        EXPECT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1) << cas;
        EXPECT_FALSE(quitter_demande()) << cas;
        EXPECT_TRUE(boites.empty()) << cas;
        EXPECT_FALSE(Bande_Pression_Valide(p->Circulant_pression_mini, p->Circulant_pression_maxi)) << cas;
        Signale_Lecture_Configuration(fenetre);
        ASSERT_EQ(boites.size(), 1u) << cas;
        EXPECT_FALSE(boites[0].bloquante);
        EXPECT_NE(boites[0].texte.find(dir() + "\\CIRCULANT.INI ne peut pas \xeatre lu"), std::string::npos)
            << boites[0].texte;
    }
    RemoveDirectoryA(rep.fichier("CIRCULANT.INI").c_str());

    boites.clear();
    rep.ecrit("CIRCULANT.INI",
              "[PARAMETRES]\r\nCirculant_pression_mini=1.5\r\nCirculant_pression_maxi=4\r\n"
              "Circulant_stabilisation_vo=30\r\n");
    EXPECT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    EXPECT_TRUE(boites.empty());
    EXPECT_DOUBLE_EQ(p->Circulant_pression_mini, 1.5);
    EXPECT_DOUBLE_EQ(p->Circulant_pression_maxi, 4);
    EXPECT_DOUBLE_EQ(p->Circulant_stabilisation_vo, 30);
    EXPECT_EQ(p->Chemin_Circulant_Ini, dir() + "\\CIRCULANT.INI");
}

// A negative duration in the circulation file would be a wait of about 2^32
// half-seconds: it counts 0 and the warning names the file and the key.
TEST_F(Configuration, NegativeCirculationDurationIsToldByKey) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nCircuitCirculant=1\r\n");
    rep.ecrit("CIRCULANT.INI",
              "[PARAMETRES]\r\nCirculant_temperature_circul_eau=-30\r\nCirculant_stabilisation_vo=15\r\n");
    ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
    EXPECT_DOUBLE_EQ(p->Circulant_temperature_circul_eau, 0.0);
    EXPECT_DOUBLE_EQ(p->Circulant_stabilisation_vo, 15.0);
    Signale_Lecture_Configuration(fenetre);
    ASSERT_EQ(boites.size(), 1u);
    const std::string& t = boites[0].texte;
    EXPECT_NE(t.find(dir() + "\\CIRCULANT.INI"), std::string::npos) << t;
    EXPECT_NE(t.find(std::string(Texte_Programme(MSG_VALEUR_HORS_LIMITES)) + " Circulant_temperature_circul_eau"),
              std::string::npos)
        << t;
}

// A pressure band that cannot judge a pressure (minimum above maximum, a
// decimal comma, a limit missing) would open the relief valve for good: it
// is refused, by its two keys, in the start-up warning that names the file.
TEST_F(Configuration, PressureBandThatCannotJudgeIsRefusedByKey) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nCircuitCirculant=1\r\n");
    struct Cas {
        const char* nom;
        const char* mini;
        const char* maxi;
        bool refusee;
        bool mini_nombre, maxi_nombre;  // read as a number
    };
    const Cas cas[] = {
        {"band", "0.6", "1.8", false, true, true},
        {"inverted", "1.8", "0.6", true, true, true},
        {"empty", "1", "1", true, true, true},
        {"comma in the maximum", "0.6", "1,8", true, true, false},
        {"comma in the minimum", "0,6", "1.8", true, false, true},
        {"maximum missing", "0.6", nullptr, true, true, true},
    };
    const std::string tete = Texte_Programme(MSG_CIRCULANT_BANDE_REFUSEE);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        boites.clear();
        std::string ini = "[PARAMETRES]\r\nCirculant_stabilisation_vo=15\r\n";
        ini += std::string("Circulant_pression_mini=") + c.mini + "\r\n";
        if (c.maxi) ini += std::string("Circulant_pression_maxi=") + c.maxi + "\r\n";
        rep.ecrit("CIRCULANT.INI", ini);
        ASSERT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
        EXPECT_EQ(Bande_Pression_Valide(p->Circulant_pression_mini, p->Circulant_pression_maxi),
                  !c.refusee);
        EXPECT_EQ(std::isnan(p->Circulant_pression_mini), !c.mini_nombre);
        EXPECT_EQ(std::isnan(p->Circulant_pression_maxi), !c.maxi_nombre);
        Signale_Lecture_Configuration(fenetre);
        if (!c.refusee) {
            EXPECT_TRUE(boites.empty());
            continue;
        }
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_FALSE(boites[0].bloquante);
        const std::string& t = boites[0].texte;
        EXPECT_NE(t.find(dir() + "\\CIRCULANT.INI"), std::string::npos) << t;
        EXPECT_NE(t.find(tete + " Circulant_pression_mini, Circulant_pression_maxi"),
                  std::string::npos)
            << t;
        // Told as refused, not as a number read by its start.
        EXPECT_EQ(t.find(std::string(Texte_Programme(MSG_VALEUR_ILLISIBLE)) + " Circulant_pression"),
                  std::string::npos)
            << t;
    }
}

TEST_F(Configuration, TideFileBoundsCountsAndMovesModelFilesOnce) {
    // No file: no processing model.
    p->Methode_Traitement = 7;
    Lecture_Traitement_Ini(p, dir().c_str());
    EXPECT_EQ(p->Methode_Traitement, 1);

    std::string ini = "[MODELES]\r\nNB_MODELES=19\r\n";
    for (int i = 1; i <= 25; ++i) {
        ini += "NOM_" + std::to_string(i) + "=" + (i == 3 ? std::string(40, 'x') : "modele" + std::to_string(i)) + "\r\n";
    }
    ini += "[DEMARRAGE]\r\nAUTO=1\r\n[FEUILLE]\r\nNB_FEUILLE=9\r\n";
    for (int i = 1; i <= 12; ++i) ini += "FEUILLE_" + std::to_string(i) + "=f" + std::to_string(i) + ".fe\r\n";
    ini += "[POSITION]\r\nLATITUDE_REFERENCE=45.5\r\nLONGITUDE_REFERENCE=6.25\r\n";
    rep.ecrit("TRAITEMENT.INI", ini);
    rep.ecrit("m2.csr3tr", "onde m2");
    rep.ecrit("green.gbav.std", "green");

    Lecture_Traitement_Ini(p, dir().c_str());
    EXPECT_EQ(p->NB_MODELES, 19);
    EXPECT_STREQ(p->Nom_Modele[19], "modele19");
    EXPECT_EQ(std::string(p->Nom_Modele[3]), std::string(31, 'x'));
    EXPECT_EQ(p->AUTO, 1);
    EXPECT_EQ(p->NB_FEUILLE, 9);
    EXPECT_STREQ(p->Nom_Feuille[9], "f9.fe");
    EXPECT_DOUBLE_EQ(p->LATITUDE_REFERENCE, 45.5);
    EXPECT_DOUBLE_EQ(p->LONGITUDE_REFERENCE, 6.25);
    EXPECT_EQ(p->Chemin_NomFichier_Traitement, dir() + "\\");
    // Moved: the copy is there and the source is gone; missing sources are skipped.
    EXPECT_EQ(rep.lit("traitement\\maree\\m2.csr3tr"), "onde m2");
    EXPECT_FALSE(rep.existe("m2.csr3tr"));
    EXPECT_FALSE(rep.existe("green.gbav.std"));
    EXPECT_FALSE(rep.existe("traitement\\maree\\k1.csr3tr"));

    // The folder exists now: files put beside the program stay where they are.
    rep.ecrit("s2.csr3tr", "onde s2");
    Lecture_Traitement_Ini(p, dir().c_str());
    EXPECT_TRUE(rep.existe("s2.csr3tr"));
    EXPECT_FALSE(rep.existe("traitement\\maree\\s2.csr3tr"));
}

// A start-up sheet is a file of the application directory or of one of its
// sub-folders: a name that leaves it, names a device or makes a path too long
// is refused (the sheet is not loaded) and told in the start-up warning,
// naming the file, the key and the value; nothing is cut.
TEST_F(Configuration, StartUpSheetsStayInTheApplicationDirectory) {
    const std::string le_plus_long(TAILLE_CHEMIN - 1 - dir().size() - 1, 'f');
    const struct {
        std::string nom;
        RefusNom refus;
    } cas[] = {
        {"a.fe", RefusNom::Aucun},
        {"feuilles\\pont\\b.fe", RefusNom::Aucun},
        {le_plus_long, RefusNom::Aucun},
        {le_plus_long + "f", RefusNom::Trop_Long},
        {"..\\..\\dehors.fe", RefusNom::Hors_Repertoire},
        {"C:\\feuilles\\b.fe", RefusNom::Hors_Repertoire},
        {"\\feuilles\\b.fe", RefusNom::Hors_Repertoire},
        {"CON.fe", RefusNom::Peripherique},
        {"..", RefusNom::Hors_Repertoire},
    };
    std::string ini = "[MODELES]\r\nNB_MODELES=0\r\n[DEMARRAGE]\r\nAUTO=1\r\n[FEUILLE]\r\nNB_FEUILLE=9\r\n";
    for (int i = 0; i < 9; ++i) ini += "FEUILLE_" + std::to_string(i + 1) + "=" + cas[i].nom + "\r\n";
    rep.ecrit("TRAITEMENT.INI", ini);
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    Lecture_Traitement_Ini(p, dir().c_str());
    EXPECT_EQ(p->NB_FEUILLE, 9);
    Signale_Lecture_Configuration(fenetre);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
    const std::string& t = boites[0].texte;
    for (int i = 0; i < 9; ++i) {
        const std::string cle = "FEUILLE_" + std::to_string(i + 1);
        if (cas[i].refus == RefusNom::Aucun) {
            EXPECT_EQ(p->Nom_Feuille[i + 1], cas[i].nom) << cle;
            EXPECT_EQ(t.find("cl\xe9 " + cle + " "), std::string::npos) << t;
        } else {
            EXPECT_STREQ(p->Nom_Feuille[i + 1], "") << cle;
            EXPECT_NE(t.find(Texte_Faute(Faute_Nom(dir() + "\\TRAITEMENT.INI", cle, cas[i].nom, cas[i].refus))),
                      std::string::npos)
                << cle << "\n" << t;
        }
    }
}

TEST_F(Configuration, SheetsAreNotReadWithoutAutoStart) {
    rep.ecrit("TRAITEMENT.INI", "[DEMARRAGE]\r\nAUTO=0\r\n[FEUILLE]\r\nNB_FEUILLE=2\r\nFEUILLE_1=a.fe\r\n");
    Lecture_Traitement_Ini(p, dir().c_str());
    EXPECT_EQ(p->NB_FEUILLE, 0);
    EXPECT_STREQ(p->Nom_Feuille[1], "");
}

TEST_F(Configuration, RailFilesAndWpsList) {
    Lecture_Wps_Liste(p, dir().c_str());
    EXPECT_EQ(p->voie, 0);
    EXPECT_EQ(p->nb_wps_liste, 0);
    EXPECT_STREQ(p->Liste_WPS[0], "Default");

    rep.ecrit("WPS_LISTE.INI", "[POSITION]\r\nvoie=3\r\n[WPS_LISTE]\r\nnb_wps_liste =2\r\n"
                               "wps_liste_1=WPS_A\r\nwps_liste_2=WPS_B\r\n");
    rep.ecrit("REGLAGE_RAIL.INI", "[PARAMETRES]\r\nNombres_Rails=1\r\nDISTO_PRO_DATA =7\r\n"
                                  "DISTO_PRO4A_DATA =8\r\n");
    Lecture_Wps_Liste(p, dir().c_str());
    EXPECT_EQ(p->voie, 3);
    EXPECT_EQ(p->nb_wps_liste, 2);
    EXPECT_STREQ(p->Liste_WPS[2], "WPS_B");
    Lecture_Reglage_Rail_Serie(p, dir().c_str());
    EXPECT_EQ(p->Disto_Data, 7);  // one rail, no dialog: the model as it stands

    p->Nombres_Rails = 2;
    p->Type_Laser = 2;
    Lecture_Reglage_Rail_Serie(p, dir().c_str());
    EXPECT_EQ(p->Disto_Data, 8);
    p->Type_Laser = 1;
    Lecture_Reglage_Rail_Serie(p, dir().c_str());
    EXPECT_EQ(p->Disto_Data, 7);

    // A framing no serial line has, a count beyond the table: refused (0)
    // and told at once, the language being known by then.
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    rep.ecrit("REGLAGE_RAIL.INI", "[PARAMETRES]\r\nNombres_Rails=99999999999\r\nDISTO_PRO_DATA =0\r\n"
                                  "DISTO_PRO_PARITY =even\r\nDISTO_PRO_STOP =3\r\n");
    rep.ecrit("WPS_LISTE.INI", "[POSITION]\r\nvoie=3,5\r\n[WPS_LISTE]\r\nnb_wps_liste =12\r\n");
    boites.clear();
    Lecture_Wps_Liste(p, dir().c_str());
    EXPECT_EQ(p->voie, 0);
    EXPECT_EQ(p->nb_wps_liste, 0);
    EXPECT_EQ(p->Nombres_Rails, 0);
    Lecture_Reglage_Rail_Serie(p, dir().c_str());
    EXPECT_EQ(p->Disto_Data, 0);
    EXPECT_EQ(p->Disto_Parity, 0);
    EXPECT_EQ(p->Disto_Stop, 0);
    ASSERT_EQ(boites.size(), 3u);
    for (const BoiteMessageVue& b : boites) EXPECT_FALSE(b.bloquante);
    EXPECT_NE(boites[0].texte.find("WPS_LISTE.INI : valeurs refus"), std::string::npos) << boites[0].texte;
    EXPECT_NE(boites[0].texte.find("POSITION/voie WPS_LISTE/nb_wps_liste "), std::string::npos) << boites[0].texte;
    EXPECT_NE(boites[1].texte.find(": Nombres_Rails"), std::string::npos) << boites[1].texte;
    EXPECT_NE(boites[2].texte.find(": DISTO_PRO_DATA  DISTO_PRO_PARITY  DISTO_PRO_STOP "), std::string::npos)
        << boites[2].texte;
}

// The values of TRAITEMENT.INI that are no number, not finite or beyond what
// they can mean (a count beyond the record's tables, a place off the
// earth) are refused, named with the file once the language is known, and
// their default kept: no tide is computed for a latitude of NaN.
TEST_F(Configuration, TideFileValuesRefusedAndNamed) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    const struct {
        const char* section;
        const char* cle;
        const char* valeur;
        double ParamBlock::*reel;
        int32_t ParamBlock::*entier;
    } cas[] = {
        {"POSITION", "LATITUDE_REFERENCE", "nan", &ParamBlock::LATITUDE_REFERENCE, nullptr},
        {"POSITION", "LATITUDE_REFERENCE", "91", &ParamBlock::LATITUDE_REFERENCE, nullptr},
        {"POSITION", "LONGITUDE_REFERENCE", "1.#INF", &ParamBlock::LONGITUDE_REFERENCE, nullptr},
        {"POSITION", "ALTITUDE_REFERENCE", "-inf", &ParamBlock::ALTITUDE_REFERENCE, nullptr},
        {"POSITION", "ALTITUDE_REFERENCE", "1e308", &ParamBlock::ALTITUDE_REFERENCE, nullptr},
        {"POSITION", "ORIENTATION_REPERE_NORD", "0x10", &ParamBlock::ORIENTATION_REPERE_NORD, nullptr},
        {"MODELES", "NB_MODELES", "25", nullptr, &ParamBlock::NB_MODELES},
        {"MODELES", "NB_MODELES", "2,0", nullptr, &ParamBlock::NB_MODELES},
        {"DEMARRAGE", "AUTO", "2", nullptr, &ParamBlock::AUTO},
        {"FEUILLE", "NB_FEUILLE", "12", nullptr, &ParamBlock::NB_FEUILLE},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + "=" + c.valeur);
        std::string ini = "[MODELES]\r\nNB_MODELES=2\r\nNOM_1=AUCUN\r\nNOM_2=M\r\n[DEMARRAGE]\r\nAUTO=1\r\n"
                          "[FEUILLE]\r\nNB_FEUILLE=1\r\nFEUILLE_1=a.fe\r\n"
                          "[POSITION]\r\nLATITUDE_REFERENCE=45.5\r\nLONGITUDE_REFERENCE=6.25\r\n"
                          "ALTITUDE_REFERENCE=120\r\nORIENTATION_REPERE_NORD=30\r\n";
        const std::string ligne_de = std::string(c.cle) + "=";
        const std::size_t i = ini.find(ligne_de);
        ini.replace(i, ini.find("\r\n", i) - i, ligne_de + c.valeur);
        rep.ecrit("TRAITEMENT.INI", ini);
        boites.clear();
        Lecture_Traitement_Ini(p, dir().c_str());
        if (c.reel) EXPECT_EQ(p->*c.reel, 0.0);
        if (c.entier) EXPECT_EQ(p->*c.entier, 0);
        Signale_Lecture_Configuration(fenetre);
        ASSERT_GE(boites.size(), 1u);
        EXPECT_FALSE(boites[0].bloquante);
        EXPECT_NE(boites[0].texte.find(dir() + "\\TRAITEMENT.INI : valeurs refus\xe9" "es"), std::string::npos)
            << boites[0].texte;
        EXPECT_NE(boites[0].texte.find(std::string(c.section) + "/" + c.cle), std::string::npos)
            << boites[0].texte;
    }
    // A sound file says nothing.
    rep.ecrit("TRAITEMENT.INI", "[MODELES]\r\nNB_MODELES=1\r\n[DEMARRAGE]\r\nAUTO=0\r\n"
                                "[POSITION]\r\nLATITUDE_REFERENCE=-90\r\n");
    boites.clear();
    Lecture_Traitement_Ini(p, dir().c_str());
    Signale_Lecture_Configuration(fenetre);
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(p->LATITUDE_REFERENCE, -90.0);
}

// A TRAITEMENT.INI that cannot be read, or lacks what the start-up needs
// (its models, AUTO, and with AUTO=1 its sheets), would drop the tide and
// the start-up sheets without a word: each is told, naming the file.
TEST_F(Configuration, TideFileThatCannotBeReadIsTold) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    const struct {
        const char* nom;
        const char* texte;  // null: a folder of that name
        const char* dit;    // null: nothing told
    } cas[] = {
        {"dossier", nullptr, "TRAITEMENT.INI\" : c'est un dossier"},
        {"vide", "", "cl\xe9s absentes ou vides : MODELES/NB_MODELES DEMARRAGE/AUTO"},
        {"sans [FEUILLE]", "[MODELES]\r\nNB_MODELES=1\r\n[DEMARRAGE]\r\nAUTO=1\r\n",
         "cl\xe9s absentes ou vides : FEUILLE/NB_FEUILLE"},
        {"une feuille sans nom",
         "[MODELES]\r\nNB_MODELES=1\r\n[DEMARRAGE]\r\nAUTO=1\r\n[FEUILLE]\r\nNB_FEUILLE=2\r\nFEUILLE_1=a.fe\r\n",
         "cl\xe9s absentes ou vides : FEUILLE/FEUILLE_2"},
        {"sans feuilles au d\xe9marrage", "[MODELES]\r\nNB_MODELES=1\r\n[DEMARRAGE]\r\nAUTO=0\r\n", nullptr},
        // A count of models that names one the file does not give.
        {"un mod\xe8le sans nom",
         "[MODELES]\r\nNB_MODELES=3\r\nNOM_2=A\r\n[DEMARRAGE]\r\nAUTO=0\r\n"
         "[POSITION]\r\nLATITUDE_REFERENCE=44.8\r\nLONGITUDE_REFERENCE=10\r\n",
         "cl\xe9s absentes ou vides : MODELES/NOM_3"},
        // A tide to compute without its place: not computed for 0, 0.
        {"sans position", "[MODELES]\r\nNB_MODELES=2\r\nNOM_2=A\r\n[DEMARRAGE]\r\nAUTO=0\r\n",
         "position du site absente ou refus\xe9" "e (POSITION/LATITUDE_REFERENCE POSITION/LONGITUDE_REFERENCE)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DeleteFileA(rep.fichier("TRAITEMENT.INI").c_str());
        RemoveDirectoryA(rep.fichier("TRAITEMENT.INI").c_str());
        if (c.texte) {
            rep.ecrit("TRAITEMENT.INI", c.texte);
        } else {
            ASSERT_TRUE(CreateDirectoryA(rep.fichier("TRAITEMENT.INI").c_str(), nullptr));
        }
        boites.clear();
        Lecture_Traitement_Ini(p, dir().c_str());
        Signale_Lecture_Configuration(fenetre);
        if (!c.dit) {
            EXPECT_TRUE(boites.empty());
            continue;
        }
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_FALSE(boites[0].bloquante);
        EXPECT_NE(boites[0].texte.find(c.dit), std::string::npos) << boites[0].texte;
        EXPECT_NE(boites[0].texte.find(dir() + "\\TRAITEMENT.INI"), std::string::npos) << boites[0].texte;
    }
    RemoveDirectoryA(rep.fichier("TRAITEMENT.INI").c_str());
}

// A site file there under its name that the window could not read would take
// the site away without a word: told, naming the file and why.  A file that
// is not there is not told (no site).
TEST_F(Configuration, SiteFilesThatCannotBeReadAreTold) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    EXPECT_EQ(Fichier_Installation(dir().c_str(), "QUELM_VARDELLE.INI"), 0);
    EXPECT_TRUE(boites.empty());
    rep.ecrit("QUELM_VARDELLE.INI", "[DEF]\r\nACTIVATE=1\r\n");
    EXPECT_EQ(Fichier_Installation(dir().c_str(), "QUELM_VARDELLE.INI"), 1);
    EXPECT_TRUE(boites.empty());
    ASSERT_TRUE(DeleteFileA(rep.fichier("QUELM_VARDELLE.INI").c_str()));
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("QUELM_VARDELLE.INI").c_str(), nullptr));
    EXPECT_EQ(Fichier_Installation(dir().c_str(), "QUELM_VARDELLE.INI"), 0);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
    EXPECT_NE(boites[0].texte.find(rep.fichier("QUELM_VARDELLE.INI") + "\" : c'est un dossier"),
              std::string::npos)
        << boites[0].texte;
    RemoveDirectoryA(rep.fichier("QUELM_VARDELLE.INI").c_str());
    // Held by another program that lets no one read it: it cannot be read,
    // and that is said.
    rep.ecrit("QUELM_MORTAN.INI", "[DEF]\r\n");
    HANDLE h = CreateFileA(rep.fichier("QUELM_MORTAN.INI").c_str(), GENERIC_READ, 0,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Fichier_Installation(dir().c_str(), "QUELM_MORTAN.INI"), 0);
    CloseHandle(h);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_NE(boites[1].texte.find("ouverture impossible"), std::string::npos) << boites[1].texte;
    // A device's name is never opened.
    EXPECT_EQ(Fichier_Installation(dir().c_str(), "NUL.INI"), 0);
    ASSERT_EQ(boites.size(), 3u);
    EXPECT_NE(boites[2].texte.find("nom de p\xe9riph\xe9rique"), std::string::npos) << boites[2].texte;
}

// Why a file cannot be read, for the readers that tell it.
TEST_F(Configuration, AccessToAFileByCause) {
    rep.ecrit("lisible.fe", "[A]\r\n");
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("dossier.fe").c_str(), nullptr));
    const struct {
        std::string chemin;
        AccesFichier acces;
    } cas[] = {
        {rep.fichier("lisible.fe"), AccesFichier::Lisible},
        {rep.fichier("absent.fe"), AccesFichier::Absent},
        {rep.fichier("pas_la\\absent.fe"), AccesFichier::Absent},
        {rep.fichier("dossier.fe"), AccesFichier::Dossier},
        {rep.fichier("CON.fe"), AccesFichier::Peripherique},
        {rep.fichier("con"), AccesFichier::Peripherique},
        {rep.fichier("LPT1.INI"), AccesFichier::Peripherique},
        {rep.fichier("COM9 .fe"), AccesFichier::Peripherique},
        {rep.fichier("COM10.fe"), AccesFichier::Absent},
        {rep.fichier("CONSOLE.fe"), AccesFichier::Absent},
        {rep.fichier(std::string(300, 'n') + ".fe"), AccesFichier::Impossible},
    };
    for (const auto& c : cas) EXPECT_EQ(Acces_Fichier(c.chemin), c.acces) << c.chemin;
    RemoveDirectoryA(rep.fichier("dossier.fe").c_str());
}

// The files the start-up only reads (the tide and start-up sheets' file, the
// circulation file, the site files, the database's data source) are read
// when an installer made them read-only, or while another program holds
// them letting others read: only one held with no sharing at all cannot be.
TEST_F(Configuration, FilesTheStartUpOnlyReadsAreReadReadOnlyOrHeldWithReadSharing) {
    Langue_Courante = LANGUE_FRANCAIS;
    for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
    enum class Etat { Libre, LectureSeule, TenuLecturePartagee, TenuSansPartage };
    const struct {
        const char* nom;
        Etat etat;
        bool lu;
    } cas[] = {
        {"free", Etat::Libre, true},
        {"read-only", Etat::LectureSeule, true},
        {"held with read sharing", Etat::TenuLecturePartagee, true},
        {"held without sharing", Etat::TenuSansPartage, false},
    };
    const char* const TRAITEMENT = "[MODELES]\r\nNB_MODELES=1\r\n[DEMARRAGE]\r\nAUTO=1\r\n"
                                   "[FEUILLE]\r\nNB_FEUILLE=1\r\nFEUILLE_1=a.fe\r\n";
    const char* const CIRCULANT = "[PARAMETRES]\r\nCirculant_pression_mini=1\r\nCirculant_pression_maxi=2\r\n";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        rep.ecrit("TRAITEMENT.INI", TRAITEMENT);
        rep.ecrit("PARAM.INI", "[PARAMETRES]\r\nCircuitCirculant=1\r\n");
        rep.ecrit("CIRCULANT.INI", CIRCULANT);
        for (const char* site : {"QUELM_VARDELLE.INI", "QUELM_MORTAN.INI", "REGLAGE_BASE.INI", "source.dsn"})
            rep.ecrit(site, "[DEF]\r\nACTIVATE=1\r\n");
        std::vector<HANDLE> tenus;
        for (const char* nom : {"TRAITEMENT.INI", "CIRCULANT.INI", "QUELM_VARDELLE.INI", "QUELM_MORTAN.INI",
                                "REGLAGE_BASE.INI", "source.dsn"}) {
            const std::string chemin = rep.fichier(nom);
            if (c.etat == Etat::LectureSeule) {
                ASSERT_TRUE(SetFileAttributesA(chemin.c_str(), FILE_ATTRIBUTE_READONLY));
            } else if (c.etat != Etat::Libre) {
                tenus.push_back(CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE,
                                            c.etat == Etat::TenuSansPartage ? 0 : FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
                ASSERT_NE(tenus.back(), INVALID_HANDLE_VALUE) << nom;
            }
        }
        boites.clear();
        std::memset(static_cast<void*>(p), 0, sizeof *p);
        Valeurs_Depart_Param(p);
        EXPECT_EQ(Lecture_Param_Ini(p, fenetre, dir().c_str()), 1);
        Lecture_Traitement_Ini(p, dir().c_str());
        // The start-up sheets are named, and the circulation has its band.
        EXPECT_EQ(p->AUTO, c.lu ? 1 : 0);
        EXPECT_EQ(p->NB_FEUILLE, c.lu ? 1 : 0);
        EXPECT_STREQ(p->Nom_Feuille[1], c.lu ? "a.fe" : "");
        EXPECT_EQ(Bande_Pression_Valide(p->Circulant_pression_mini, p->Circulant_pression_maxi), c.lu);
        for (const char* site : {"QUELM_VARDELLE.INI", "QUELM_MORTAN.INI", "REGLAGE_BASE.INI"})
            EXPECT_EQ(Fichier_Installation(dir().c_str(), site), c.lu ? 1 : 0) << site;
        EXPECT_EQ(Fichier_Existe(dir().c_str(), "source.dsn"), c.lu ? 1 : 0);
        Signale_Lecture_Configuration(fenetre);
        // Read: nothing to say.  Not read: each file named, with why.
        std::string dit;
        for (const BoiteMessageVue& b : boites) dit += b.texte + "\n";
        for (const char* nom : {"TRAITEMENT.INI", "CIRCULANT.INI", "QUELM_VARDELLE.INI", "QUELM_MORTAN.INI",
                                "REGLAGE_BASE.INI"})
            EXPECT_EQ(dit.find(rep.fichier(nom)) != std::string::npos, !c.lu) << nom << "\n" << dit;
        for (const BoiteMessageVue& b : boites) EXPECT_FALSE(b.bloquante);
        for (HANDLE h : tenus) CloseHandle(h);
        for (const char* nom : {"TRAITEMENT.INI", "CIRCULANT.INI", "QUELM_VARDELLE.INI", "QUELM_MORTAN.INI",
                                "REGLAGE_BASE.INI", "source.dsn"})
            SetFileAttributesA(rep.fichier(nom).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(Configuration, FilePresentWhoeverHoldsItOpen) {
    EXPECT_EQ(Fichier_Present(dir().c_str(), "REGLAGE_RAIL.INI"), 0);
    rep.ecrit("REGLAGE_RAIL.INI", "[PARAMETRES]\r\n");
    HANDLE h = CreateFileA(rep.fichier("REGLAGE_RAIL.INI").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Fichier_Present(dir().c_str(), "REGLAGE_RAIL.INI"), 1);
    EXPECT_EQ(Fichier_Existe(dir().c_str(), "REGLAGE_RAIL.INI"), 0);
    CloseHandle(h);
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("DOSSIER.INI").c_str(), nullptr));
    EXPECT_EQ(Fichier_Present(dir().c_str(), "DOSSIER.INI"), 0);
    RemoveDirectoryA(rep.fichier("DOSSIER.INI").c_str());
}

}  // namespace

namespace {

// A key of this test's own, so that parallel tests keep the real one.
class Registre : public Configuration {
protected:
    void SetUp() override {
        Configuration::SetUp();
        cle = "SOFTWARE\\Korvin\\Tarvane\\Test" + std::to_string(GetCurrentProcessId());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, cle.c_str());
    }
    void TearDown() override {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, cle.c_str());
        Configuration::TearDown();
    }
    void valeur_avant(const std::string& texte) {
        HKEY h;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, cle.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        // Created before the program's own value, it comes first.
        RegSetValueExA(h, "0_Installation", 0, REG_SZ, reinterpret_cast<const BYTE*>(texte.c_str()),
                       static_cast<DWORD>(texte.size() + 1));
        RegCloseKey(h);
    }
    std::string cle;
};

TEST_F(Registre, TheProgramSetsItsDirectoryInTheKey) {
    ASSERT_EQ(Lecture_Repertoire_Registre(fenetre, cle.c_str()), 1);
    EXPECT_STREQ(Repertoire_Application, "C:\\Program Files\\Korvin");
    EXPECT_TRUE(boites.empty());
}

TEST_F(Registre, AnEarlierValueNamesAnotherDirectory) {
    ASSERT_NO_FATAL_FAILURE(valeur_avant("D:\\Mesures\\Site"));
    ASSERT_EQ(Lecture_Repertoire_Registre(fenetre, cle.c_str()), 1);
    EXPECT_STREQ(Repertoire_Application, "D:\\Mesures\\Site");
    EXPECT_TRUE(boites.empty());
}

TEST_F(Registre, ADirectoryTooLongForThePathsIsABadKey) {
    const std::string dir62 = "C:\\" + std::string(59, 'd');
    ASSERT_NO_FATAL_FAILURE(valeur_avant(dir62));
    ASSERT_EQ(Lecture_Repertoire_Registre(fenetre, cle.c_str()), 1);
    EXPECT_EQ(std::string(Repertoire_Application), dir62);

    // Fatal: the cause goes to the error log of the program's own folder (the
    // application directory is not known), then a box holds the end.
    char programme[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, programme, sizeof programme);
    std::string journal(programme, n);
    journal = journal.substr(0, journal.find_last_of('\\')) + "\\erreur.log";
    DeleteFileA(journal.c_str());
    ASSERT_NO_FATAL_FAILURE(valeur_avant(dir62 + "x"));
    EXPECT_EQ(Lecture_Repertoire_Registre(fenetre, cle.c_str()), 0);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, cle + " mauvaise cl\xe9 de registre  ");
    EXPECT_EQ(boites[0].titre, "erreur 102");
    EXPECT_TRUE(boites[0].bloquante);
    EXPECT_STREQ(Repertoire_Application, "");
    std::string ligne;
    if (FILE* f = std::fopen(journal.c_str(), "rb")) {
        char tampon[512] = {};
        ligne.assign(tampon, std::fread(tampon, 1, sizeof tampon - 1, f));
        std::fclose(f);
    }
    EXPECT_NE(ligne.find("\tAvertissement:erreur 102 : " + cle + " mauvaise cl\xe9 de registre"), std::string::npos)
        << ligne;
    DeleteFileA(journal.c_str());
}

}  // namespace
