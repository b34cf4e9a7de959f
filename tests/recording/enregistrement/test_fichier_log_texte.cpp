#include <gtest/gtest.h>

#include "core/noms_fichiers.h"

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "recording/fichier_log_texte.h"
#include "sensors/acquisition_plan.h"
#include "installation_enregistrement.h"
#include "tests/support/octets.h"

namespace {

template <std::size_t N>
void Met(char (&champ)[N], const char* texte) {
    std::strncpy(champ, texte, N - 1);
    champ[N - 1] = '\0';
}

ParamBlock Parametres() {
    ParamBlock p{};
    Met(p.Chemin_NomFichier, "C:\\Mesures\\ESSAI_28_12_2005.TXT");
    Met(p.NomFichier, "ESSAI_28_12_2005.TXT");
    Met(p.NomFichier_Seul, "ESSAI.TXT");
    Met(p.Chemin_NomFichier_Traitement, "C:\\Feuilles\\F1.fe");
    Met(p.NomFichier_Traitement, "F1.fe");
    Met(p.NomFichier_Traitement_Seul, "F1");
    p.Periode_Acq = 4.32;
    p.Periode_Sauvegarde_Continu = 125.0;
    p.Periode_Sauvegarde_Temporaire = 1800.0;
    p.Periode_Sauvegarde_Intervalle_Temporaire = 6;
    p.SauvegardeEnCours = 1;
    p.RedemarrageAuto = 1;
    p.SauveParametres = 1;
    p.TypeSauvegarde = 1;
    p.Format_Fichier = 0;
    Met(p.Table_Access, "MESURES");
    p.Base_Heure = 1;
    p.Methode_Traitement = 2;
    p.Calcul_Elevation_Deviation = 1;
    p.Calcul_Direct_Indirect = 2;
    Met(p.Timing_bases_String, "3600");
    p.time_t_deb_ISS = 1136000000;
    p.Type_Heure = 1;
    Met(p.TopZeroDate, "27/12/2005");
    Met(p.TopZeroHeure, "10:11:12");
    return p;
}

TEST(FichierLogTexte, PeriodsReadBackExactly) {
    for (double x : {4.32, 125.0, 0.72, 2.8, 0.35, 1800.0, 86400.0, 1.0 / 3.0, 0.0}) {
        const std::string t = Texte_Periode_Exacte(x);
        EXPECT_EQ(std::strtod(t.c_str(), nullptr), x) << t;
    }
    EXPECT_EQ(Texte_Periode_Exacte(0.72), "0.72");
    EXPECT_EQ(Texte_Periode_Exacte(4.32), "4.32");
    EXPECT_EQ(Texte_Periode_Exacte(1800.0), "1.8e+003");
    EXPECT_EQ(Texte_Periode_Exacte(125.0), "125");
}

TEST(FichierLogTexte, SnappingToWholeTicks) {
    EXPECT_DOUBLE_EQ(Cale_Periode(3.0, 0.7), 2.8);
    EXPECT_DOUBLE_EQ(Cale_Periode(0.1, 0.7), 0.7);
    // A snapped period stays where it is, restart after restart.
    double p = Cale_Periode(2.8, 0.7);
    for (int i = 0; i < 5; ++i) p = Cale_Periode(p, 0.7);
    EXPECT_DOUBLE_EQ(p, 2.8);
    EXPECT_DOUBLE_EQ(Cale_Periode(4.32, 1.08), 4.32);
    EXPECT_DOUBLE_EQ(Cale_Periode(5.0, 0.0), 5.0);
}

TEST(FichierLogTexte, RoundTripOfAConfiguration) {
    InstallationEnregistrement avant;
    avant.reseaux[1]->capteur[1].ref_topzero_1[1] = 12.3456789012;
    avant.reseaux[1]->capteur[1].ref_topzero_2[1] = -0.25;
    avant.reseaux[2]->capteur[3].ref_topzero_1[1] = 1.5e-7;
    avant.racks[2]->Voie[3].Type = 0;  // channel deactivated
    avant.racks[2]->Etat_Input = 77;
    const std::string texte = Texte_Fichier_Log(Parametres(), &avant.config, avant.racks, avant.reseaux);

    InstallationEnregistrement apres;
    apres.racks[3]->Etat_Rack = 0;
    EtatLu lire = Lecteur_Texte(texte);
    ASSERT_EQ(lire("parametres", "SAUVEPARAMETRES"), "1");
    ParamBlock p{};
    Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 1.08);
    EXPECT_STREQ(p.NomFichier, "ESSAI_05_01_2006.TXT");
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Mesures\\ESSAI_05_01_2006.TXT");
    EXPECT_STREQ(p.NomFichier_Seul, "ESSAI.TXT");
    EXPECT_EQ(p.Periode_Acq, 4.32);
    EXPECT_EQ(p.Periode_Sauvegarde_Continu, 125.0);
    EXPECT_EQ(p.Periode_Sauvegarde_Temporaire, 1800.0);
    EXPECT_EQ(p.Periode_Sauvegarde_Intervalle_Temporaire, 6);
    EXPECT_EQ(p.SauvegardeEnCours, 1);
    EXPECT_EQ(p.Methode_Traitement, 2);
    EXPECT_EQ(p.Calcul_Direct_Indirect, 2);
    EXPECT_STREQ(p.Timing_bases_String, "3600");
    EXPECT_EQ(p.time_t_deb_ISS, 1136000000);
    EXPECT_EQ(p.Type_Heure, 1);
    EXPECT_STREQ(p.Table_Access, "MESURES");
    EXPECT_STREQ(p.Chemin_NomFichier_Traitement, "C:\\Feuilles\\F1.fe");

    Lit_Etat_Racks(lire, &apres.config, apres.racks);
    Lit_Actifs_Racks(lire, &apres.config, apres.racks);
    EXPECT_EQ(apres.racks[1]->Etat_Output, 0xAAAA);
    EXPECT_EQ(apres.racks[2]->Etat_Input, 77);
    EXPECT_EQ(apres.racks[3]->Etat_Rack, ETAT_RACK_DESACTIVE);

    const std::vector<int> modifies = Lit_Capteurs_Actifs(lire, &apres.config, apres.racks, apres.reseaux);
    EXPECT_EQ(modifies.size(), 8u);
    EXPECT_EQ(apres.racks[2]->Voie[3].Type, 0);
    EXPECT_EQ(apres.racks[1]->Voie[2].Type, 13);

    std::string date, heure;
    ASSERT_TRUE(Lit_TopZero(lire, &apres.config, apres.reseaux, date, heure));
    EXPECT_EQ(date, "27/12/2005");
    EXPECT_EQ(heure, "10:11:12");
    EXPECT_EQ(apres.reseaux[1]->capteur[1].ref_topzero_1[1], 12.3456789);  // ten digits
    EXPECT_EQ(apres.reseaux[1]->capteur[1].ref_topzero_2[1], -0.25);
    EXPECT_EQ(apres.reseaux[2]->capteur[3].ref_topzero_1[1], 1.5e-7);
}

TEST(FichierLogTexte, SectionsAndEntriesAsStored) {
    InstallationEnregistrement inst;
    const std::string t = Texte_Fichier_Log(Parametres(), &inst.config, inst.racks, inst.reseaux);
    EXPECT_EQ(t.rfind("[PARAMETRES]\r\nChemin&NomFichier=C:\\Mesures\\ESSAI_28_12_2005.TXT\r\n", 0), 0u);
    for (const char* ligne :
         {"Periode_Sauvegarde_Continu=125\r\n", "Methode_traitement=2\r\n", "[ETAT_IO_RACK]\r\n",
          "Etat_Output_1=43690\r\n", "TZ_1=(1;1;HLS01;1;0;0;)\r\n", "TZ_6=(2;3;KYL01;50;0;0;)\r\n",
          "Nbres_capteurs=8\r\n[CAPTEURS_ACTIFS_RESEAUX]", "CA_3=(1;3;DT01;13;)\r\n",
          "[ACTIFS_RACKS]\r\nAR_1=0\r\nAR_2=0\r\nAR_3=5\r\n"}) {
        EXPECT_NE(t.find(ligne), std::string::npos) << ligne;
    }
}

TEST(FichierLogTexte, ChangedLabelDropsOnlyItsOwnEntry) {
    InstallationEnregistrement avant;
    avant.reseaux[1]->capteur[1].ref_topzero_1[1] = 4.0;
    avant.reseaux[1]->capteur[2].ref_topzero_1[1] = 5.0;
    avant.reseaux[1]->capteur[3].ref_topzero_1[1] = 6.0;
    avant.reseaux[2]->capteur[3].ref_topzero_2[1] = 7.0;
    const std::string texte =
        Texte_Fichier_Log(Parametres(), &avant.config, avant.racks, avant.reseaux);
    InstallationEnregistrement apres;
    std::strcpy(apres.reseaux[1]->capteur[3].libelle, "DT99");
    apres.reseaux[2]->capteur[1].type = 35;  // retyped: its entry no longer matches either
    std::string date, heure;
    std::vector<std::string> refusees;
    EXPECT_FALSE(Lit_TopZero(Lecteur_Texte(texte), &apres.config, apres.reseaux, date, heure, &refusees));
    EXPECT_EQ(refusees, (std::vector<std::string>{"DT01", "WPS01"}));
    EXPECT_EQ(apres.reseaux[1]->capteur[1].ref_topzero_1[1], 4.0);
    EXPECT_EQ(apres.reseaux[1]->capteur[2].ref_topzero_1[1], 5.0);
    EXPECT_EQ(apres.reseaux[1]->capteur[3].ref_topzero_1[1], 0.0);
    EXPECT_EQ(apres.reseaux[2]->capteur[3].ref_topzero_2[1], 7.0);
}

// Every network and both quantities of a 2-D WPS come back where they were,
// in the same key format.
TEST(FichierLogTexte, ZeroReferencesOfEveryNetworkRoundTrip) {
    InstallationEnregistrement avant;
    avant.reseaux[1]->capteur[1].ref_topzero_1[1] = 3.25;
    avant.reseaux[1]->capteur[1].ref_topzero_2[1] = 21.5;
    avant.reseaux[2]->capteur[1].ref_topzero_1[1] = 7.5;    // WPS X
    avant.reseaux[2]->capteur[1].ref_topzero_2[1] = -3.25;  // WPS Y
    const std::string texte = Texte_Fichier_Log(Parametres(), &avant.config, avant.racks, avant.reseaux);
    EXPECT_NE(texte.find("TZ_1=(1;1;HLS01;1;3.25;21.5;)\r\n"), std::string::npos);
    EXPECT_NE(texte.find("TZ_4=(2;1;WPS01;30;7.5;-3.25;)\r\n"), std::string::npos);
    InstallationEnregistrement apres;
    std::string date, heure;
    ASSERT_TRUE(Lit_TopZero(Lecteur_Texte(texte), &apres.config, apres.reseaux, date, heure));
    EXPECT_EQ(Texte_Fichier_Log(Parametres(), &apres.config, apres.racks, apres.reseaux), texte);
}

TEST(FichierLogTexte, StoredChannelTypesOnlySwitchAChannelOffOrOn) {
    InstallationEnregistrement inst;
    inst.racks[2]->Voie[2].Type = 0;  // the installation has this channel off
    EtatLu lire = Lecteur_Texte(
        "[CAPTEURS_ACTIFS_RESEAUX]\nCA_1=(1;1;HLS01;70;)\nCA_2=(1;3;DT01;9999;)\nCA_3=(2;1;WPS01;0;)\n"
        "CA_4=(2;4;CAP01;11;)\nCA_5=(2;3;KYL01;50;)\nNbres_capteurs=5\n");
    const std::vector<int> m = Lit_Capteurs_Actifs(lire, &inst.config, inst.racks, inst.reseaux);
    EXPECT_EQ(m, (std::vector<int>{2, 2}));
    EXPECT_EQ(inst.racks[1]->Voie[1].Type, 1);   // 70 refused
    EXPECT_EQ(inst.racks[1]->Voie[2].Type, 13);  // 9999 refused
    EXPECT_EQ(inst.racks[2]->Voie[1].Type, 0);   // switched off
    EXPECT_EQ(inst.racks[2]->Voie[3].Type, 11);  // its own type
    EXPECT_EQ(inst.racks[2]->Voie[2].Type, 0);   // 50 is not what the channel has now
}

// The stored base name names the file in the folder of the last run or in a
// sub-folder of it; one that leaves that folder or cannot be a file name is
// refused whole and told (key and value), and the customer's text names the
// file instead, in the default folder.
TEST(FichierLogTexte, StoredBaseNameStaysInTheFolderOfTheLastRun) {
    const struct {
        const char* seul;
        const char* chemin;  // the day's path, or nullptr: refused
        MessageProgramme message;
    } cas[] = {
        {"A.TXT", "D:\\Res\\A_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {"sous\\A.TXT", "D:\\Res\\sous\\A_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {"..\\..\\windows\\win.TXT", nullptr, MSG_NOM_HORS_REPERTOIRE},
        {"C:\\windows\\win.TXT", nullptr, MSG_NOM_HORS_REPERTOIRE},
        {"\\win.TXT", nullptr, MSG_NOM_HORS_REPERTOIRE},
        // The day's file is "LPT1_05_01_2006.TXT", no device; a folder is.
        {"LPT1.TXT", "D:\\Res\\LPT1_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {"LPT1\\A.TXT", nullptr, MSG_NOM_PERIPHERIQUE},
        {"A?.TXT", nullptr, MSG_NOM_CARACTERE},
    };
    for (const auto& c : cas) {
        ParamBlock p{};
        // The stored path of a sub-folder's file holds the sub-folder too.
        const std::string stocke = c.chemin ? std::string(c.chemin) : std::string("D:\\Res\\A_04_01_2006.TXT");
        EtatLu lire = Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=" + stocke + "\nNomFichier_Seul=" + c.seul + "\n");
        std::vector<FauteLecture> refus;
        Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 0.7, nullptr, false, nullptr, &refus);
        if (c.chemin) {
            EXPECT_TRUE(refus.empty()) << c.seul;
            EXPECT_STREQ(p.NomFichier_Seul, c.seul);
            EXPECT_STREQ(p.Chemin_NomFichier, c.chemin);
        } else {
            ASSERT_EQ(refus.size(), 1u) << c.seul;
            EXPECT_EQ(refus[0].cle, "NomFichier_Seul");
            EXPECT_EQ(refus[0].texte, c.seul);
            EXPECT_EQ(refus[0].message, c.message) << c.seul;
            EXPECT_STREQ(p.NomFichier_Seul, "CLIENT.TXT") << c.seul;
            EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Defaut\\CLIENT_05_01_2006.TXT") << c.seul;
        }
    }
}

// The customer's text names the day's file when no state file names it, in
// the default folder or a sub-folder of it; a text that cannot name a file
// there gives the file of an empty name, and is told against PARAM.INI.
TEST(FichierLogTexte, ClientNamesTheDefaultFileInTheDefaultFolder) {
    const std::string dossier = "C:\\Program Files\\Korvin";
    // The longest text whose dated path fits the platform's paths with room
    // left for the files named after it (a sheet's of a name of
    // LONGUEUR_NOM_FEUILLE_RESERVEE characters, "_NN" included).
    const std::string le_plus_long(TAILLE_CHEMIN - 1 - dossier.size() - 1 - 15 - RESERVE_FICHIERS_DERIVES, 'V');
    // Its day's path fits, but not its sheets' files.
    const std::string sans_place(TAILLE_CHEMIN - 1 - dossier.size() - 1 - 15, 'V');
    const struct {
        std::string client;
        std::string chemin;  // empty: refused
        MessageProgramme message;
    } cas[] = {
        {"Viaduc de la Roche-Noire, station ouest 01", dossier + "\\Viaduc de la Roche-Noire, station ouest 01_05_01_2006.TXT",
         MSG_NOM_HORS_REPERTOIRE},
        {"sites\\Roche-Noire", dossier + "\\sites\\Roche-Noire_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {le_plus_long, dossier + "\\" + le_plus_long + "_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {le_plus_long + "V", "", MSG_NOM_DERIVES_TROP_LONGS},
        {sans_place, "", MSG_NOM_DERIVES_TROP_LONGS},
        {sans_place + "V", "", MSG_NOM_TROP_LONG},
        {"..\\..\\CLIENT", "", MSG_NOM_HORS_REPERTOIRE},
        {"C:\\CLIENT", "", MSG_NOM_HORS_REPERTOIRE},
        {"/CLIENT", "", MSG_NOM_HORS_REPERTOIRE},
        // The client is the start of the day's file: "AUX_05_01_2006.TXT" is
        // no device.
        {"AUX", dossier + "\\AUX_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {"con", dossier + "\\con_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {"AUX\\site", "", MSG_NOM_PERIPHERIQUE},
        {"D?monstration", "", MSG_NOM_CARACTERE},
    };
    for (const auto& c : cas) {
        ParamBlock p{};
        std::strcpy(p.Chemin_Param_Ini, "C:\\App\\PARAM.INI");
        std::vector<FauteLecture> refus;
        Noms_Par_Defaut(p, c.client, dossier, 5, 1, 2006, &refus);
        const std::string attendu = c.chemin.empty() ? dossier + "\\_05_01_2006.TXT" : c.chemin;
        EXPECT_EQ(p.Chemin_NomFichier, attendu) << c.client;
        EXPECT_EQ(std::string(p.Chemin_NomFichier).size(), attendu.size());  // whole, never cut
        if (c.chemin.empty()) {
            ASSERT_EQ(refus.size(), 1u) << c.client;
            EXPECT_EQ(refus[0].fichier, "C:\\App\\PARAM.INI");
            EXPECT_EQ(refus[0].cle, "Client");
            EXPECT_EQ(refus[0].texte, c.client);
            EXPECT_EQ(refus[0].message, c.message) << c.client;
        } else {
            EXPECT_TRUE(refus.empty()) << c.client;
        }
        // The same when the state file names no file.
        std::vector<FauteLecture> refus_etat;
        Lit_Parametres_Etat(Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=D:\\X\\A.TXT\nSauveParametres=1\n"), p,
                            c.client, dossier, 5, 1, 2006, 0.7, nullptr, false, nullptr, &refus_etat);
        EXPECT_EQ(p.Chemin_NomFichier, attendu) << c.client;
        EXPECT_EQ(refus_etat.size(), refus.size());
    }
    // The tide result names stored in the state file are checked alike.
    ParamBlock p{};
    std::vector<FauteLecture> refus;
    EtatLu lire = Lecteur_Texte(
        "[PARAMETRES]\nNomFichier_Traitement=..\\..\\T.TXT\nNomFichier_Traitement_Seul=maree\\T\n");
    Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 0.7, nullptr, false, nullptr, &refus);
    EXPECT_STREQ(p.NomFichier_Traitement, "");
    EXPECT_STREQ(p.NomFichier_Traitement_Seul, "maree\\T");
    ASSERT_EQ(refus.size(), 1u);
    EXPECT_EQ(refus[0].cle, "NomFichier_Traitement");
}

// A period the state file holds that the dialog would refuse keeps the value
// the installation gave (PARAM.INI's), never the settings table's default.
TEST(FichierLogTexte, PeriodsOutsideTheDialogBoundsKeepTheInstallationsValue) {
    struct Cas {
        const char* texte;
        bool accepte;
    };
    const Cas cas[] = {{"0", false}, {"-5.0", false}, {"abc", false}, {"inf", false}, {"nan", false},
                       {"1e300", false}, {"", false}, {"0.7", true}, {"1.8e+003", true}};
    for (const Cas& c : cas) {
        ParamBlock p{};
        p.Periode_Sauvegarde_Continu = 10.0;  // as PARAM.INI gave it
        std::vector<std::string> hors;
        EtatLu lire = Lecteur_Texte(std::string("[PARAMETRES]\nPeriode_Sauvegarde_Continu=") + c.texte +
                                         "\nPeriode_Acq=0.7\nPeriode_Sauvegarde_Temporaire=600\n"
                                         "Periode_Sauvegarde_Intervalle_Temporaire=6\n");
        Lit_Parametres_Etat(lire, p, "C", "C:\\", 5, 1, 2006, 0.0, &hors);
        if (c.accepte) {
            EXPECT_TRUE(hors.empty()) << c.texte;
            EXPECT_EQ(p.Periode_Sauvegarde_Continu, std::atof(c.texte)) << c.texte;
        } else {
            EXPECT_EQ(hors, (std::vector<std::string>{"Periode_Sauvegarde_Continu"})) << c.texte;
            EXPECT_EQ(p.Periode_Sauvegarde_Continu, 10.0) << c.texte;
        }
        EXPECT_EQ(p.Periode_Acq, 0.7);
        EXPECT_EQ(Texte_Fichier_Log(p, nullptr, nullptr, nullptr).find("inf"), std::string::npos);
    }
}

// SauveParametres, which decides whether the file's settings are taken, is
// read as every value of the file: a value its row refuses ("2" once read as
// a yes by its leading digit) keeps the installation's, and only a file
// without it is damaged.
TEST(FichierLogTexte, SauveParametresReadByItsRow) {
    struct Cas {
        const char* ligne;  // nullptr: no such line
        SauveLu lu;
        int32_t valeur;
    };
    const Cas cas[] = {{"1", SauveLu::Lu, 1},         {"0", SauveLu::Lu, 0},
                       {"1.0", SauveLu::Lu, 1},       {"1 ; oui", SauveLu::Lu, 1},
                       {"2", SauveLu::Refuse, 7},     {"1,5", SauveLu::Refuse, 7},
                       {"1x", SauveLu::Refuse, 7},    {"oui", SauveLu::Refuse, 7},
                       {"", SauveLu::Absent, 7},      {nullptr, SauveLu::Absent, 7}};
    InstallationEnregistrement inst;
    ParamBlock avant = Parametres();
    const std::string entier = Texte_Fichier_Log(avant, &inst.config, inst.racks, inst.reseaux);
    const std::size_t i = entier.find("SauveParametres=");
    ASSERT_NE(i, std::string::npos);
    const std::size_t fin = entier.find('\n', i) + 1;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne ? c.ligne : "(no line)");
        const std::string texte =
            entier.substr(0, i) + (c.ligne ? "SauveParametres=" + std::string(c.ligne) + "\r\n" : "") +
            entier.substr(fin);
        ParamBlock p{};
        p.SauveParametres = 7;  // what the installation gave, for the test
        EXPECT_EQ(Lit_Sauve_Parametres(Lecteur_Texte(texte), p), c.lu);
        EXPECT_EQ(p.SauveParametres, c.valeur);
        EXPECT_EQ(Etat_Endommage(Lecteur_Texte(texte), &inst.config), c.lu == SauveLu::Absent);
    }
}

TEST(FichierLogTexte, DamagedStateFileKeepsWhatItLacks) {
    InstallationEnregistrement inst;
    ParamBlock avant = Parametres();
    const std::string texte = Texte_Fichier_Log(avant, &inst.config, inst.racks, inst.reseaux);
    EXPECT_FALSE(Etat_Endommage(Lecteur_Texte(texte), &inst.config));
    // Cut anywhere before its end, the file is seen as damaged.
    for (std::size_t coupe : {std::size_t{0}, std::size_t{40}, texte.find("SauveParametres"),
                              texte.find("[TOPZERO"), texte.find("AR_3")}) {
        EXPECT_TRUE(Etat_Endommage(Lecteur_Texte(texte.substr(0, coupe)), &inst.config)) << coupe;
    }
    // A cut file restores what it holds; the rest stays as PARAM.INI gave it.
    ParamBlock p{};
    p.Periode_Sauvegarde_Temporaire = 900.0;
    p.RedemarrageAuto = 1;
    Lit_Parametres_Etat(Lecteur_Texte(texte.substr(0, texte.find("Periode_Sauvegarde_Temporaire"))), p, "C",
                        "C:\\", 5, 1, 2006, 0.0, nullptr, true);
    EXPECT_EQ(p.Periode_Acq, 4.32);
    EXPECT_EQ(p.Periode_Sauvegarde_Temporaire, 900.0);
    EXPECT_EQ(p.RedemarrageAuto, 1);
}

// A state file cut short, binary or with absurd counts is seen as damaged (the
// program then says so, naming the file) or has its absurd values refused by
// key; the settings it lacks keep the configuration's values, and entry
// counts are bounded so that no reading loops for long or writes outside its
// records.
TEST(FichierLogTexte, DamagedStateFilesAreToldAndKeepTheDefaults) {
    InstallationEnregistrement inst;
    const std::string texte = Texte_Fichier_Log(Parametres(), &inst.config, inst.racks, inst.reseaux);
    std::string binaire = Octets_Binaires(6000, 113, 29);
    auto remplace = [&texte](const std::string& de, const std::string& vers) {
        std::string t = texte;
        const std::size_t i = t.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        if (i != std::string::npos) t.replace(i, t.find('\n', i) - i, vers);
        return t;
    };
    struct Cas {
        const char* nom;
        std::string texte;
        bool endommage;
        std::vector<std::string> hors_bornes;
        double periode, continu;  // what the settings hold after the reading
    };
    // PARAM.INI gave 2.16 and 60; the file holds 4.32 and 125; a period out
    // of bounds keeps PARAM.INI's.
    const Cas cas[] = {
        {"cut in the settings", texte.substr(0, texte.find("Periode_Sauvegarde_Continu") + 12), true, {}, 4.32, 60.0},
        {"binary", binaire, true, {}, 2.16, 60.0},
        {"binary after the settings", texte.substr(0, texte.find("[ETAT_IO_RACK]")) + binaire, true, {}, 4.32,
         125.0},
        {"absurd entry counts", remplace("Nbres_capteurs", "Nbres_capteurs=2147483647"), false, {}, 4.32, 125.0},
        {"absurd period", remplace("Periode_Acq", "Periode_Acq=1e308"), false, {"Periode_Acq"}, 2.16, 125.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        InstallationEnregistrement apres;
        const EtatLu lire = Lecteur_Texte(c.texte);
        EXPECT_EQ(Etat_Endommage(lire, &apres.config), c.endommage);
        ParamBlock p{};
        p.Periode_Acq = 2.16;  // as PARAM.INI gave it
        p.Periode_Sauvegarde_Continu = 60.0;
        std::vector<std::string> hors_bornes;
        Lit_Parametres_Etat(lire, p, "C", "C:\\", 5, 1, 2006, 0.0, &hors_bornes, c.endommage);
        EXPECT_EQ(hors_bornes, c.hors_bornes);
        EXPECT_EQ(p.Periode_Acq, c.periode);
        EXPECT_EQ(p.Periode_Sauvegarde_Continu, c.continu);
        Lit_Etat_Racks(lire, &apres.config, apres.racks);
        Lit_Actifs_Racks(lire, &apres.config, apres.racks);
        Lit_Capteurs_Actifs(lire, &apres.config, apres.racks, apres.reseaux);
        std::string date, heure;
        Lit_TopZero(lire, &apres.config, apres.reseaux, date, heure);
        EXPECT_TRUE(date.empty() || date.size() == 10u);
        EXPECT_TRUE(heure.empty() || heure.size() == 8u);
    }
}

// What the restore holds before reading: values that no state file writes,
// so that what was kept and what was read can be told apart.
void Valeurs_D_Avant(InstallationEnregistrement& inst) {
    for (int r = 1; r <= 3; ++r) {
        inst.racks[r]->Etat_Input = 7;
        inst.racks[r]->Etat_Output = 8;
        inst.racks[r]->Etat_Rack = ETAT_RACK_DECLENCHE;
    }
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= inst.reseaux[n]->nb_capteurs; ++s) {
            inst.reseaux[n]->capteur[s].ref_topzero_1[1] = 999.0;
            inst.reseaux[n]->capteur[s].ref_topzero_2[1] = 998.0;
        }
}

struct Restauration {
    InstallationEnregistrement inst;
    ParamBlock p{};
    ManquesEtat manques;
    std::vector<std::string> refusees;
    std::string date = "xx", heure = "yy";
    bool endommage = false;
    std::vector<int> racks_ecrits;

    explicit Restauration(const std::string& texte) {
        Valeurs_D_Avant(inst);
        const EtatLu etat(texte);
        endommage = Etat_Endommage(etat, &inst.config);
        p.Periode_Sauvegarde_Temporaire = 900.0;  // as PARAM.INI gave it
        Lit_Parametres_Etat(etat, p, "C", "C:\\", 5, 1, 2006, 0.0, nullptr, endommage, &manques.reglages);
        racks_ecrits = Lit_Etat_Racks(etat, &inst.config, inst.racks, &manques);
        Lit_Actifs_Racks(etat, &inst.config, inst.racks, &manques);
        Lit_Capteurs_Actifs(etat, &inst.config, inst.racks, inst.reseaux, &manques);
        Lit_TopZero(etat, &inst.config, inst.reseaux, date, heure, &refusees, &manques);
    }
    bool Nomme(const std::vector<std::string>& liste, const std::string& nom) const {
        for (const std::string& n : liste)
            if (n == nom) return true;
        return false;
    }
};

// The state file as the writer leaves it, with a value of its own in every
// place the restore fills.
std::string Etat_Complet(InstallationEnregistrement& avant) {
    for (int r = 1; r <= 3; ++r) {
        avant.racks[r]->Etat_Input = 100 + r;
        avant.racks[r]->Etat_Output = 200 + r;
    }
    avant.racks[2]->Voie[3].Type = 0;  // CAP01 switched off
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= avant.reseaux[n]->nb_capteurs; ++s) {
            avant.reseaux[n]->capteur[s].ref_topzero_1[1] = n * 10 + s + 0.25;
            avant.reseaux[n]->capteur[s].ref_topzero_2[1] = -(n * 10 + s + 0.5);
        }
    ParamBlock p = Parametres();
    p.Table_Access[0] = '\0';  // written empty: there, not missing
    return Texte_Fichier_Log(p, &avant.config, avant.racks, avant.reseaux);
}

// A state file cut at every line boundary and inside every line: each whole
// line's value is taken, what the cut took keeps its value from before the
// restore and is named (the settings as from PARAM.INI, the rack words and
// states, which go to no rack, the zero references and channel states by
// sensor), and nothing that was there is refused.
TEST(FichierLogTexte, AFileCutAnywhereKeepsEveryWholeLineAndNamesTheRest) {
    InstallationEnregistrement avant;
    const std::string texte = Etat_Complet(avant);
    struct Ligne {
        std::size_t fin;  // after its LF
        std::string cle, valeur;
    };
    std::vector<Ligne> lignes;
    std::vector<std::size_t> coupes;
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t lf = texte.find('\n', debut);
        const std::string l = texte.substr(debut, lf - debut - 1);  // without CR LF
        const std::size_t egal = l.find('=');
        lignes.push_back({lf + 1, egal == std::string::npos ? l : l.substr(0, egal),
                          egal == std::string::npos ? "" : l.substr(egal + 1)});
        // At its start, in its middle, without its last character (a number
        // cut short reads as another), and without its line end only.
        for (std::size_t coupe : {debut, debut + (lf - debut) / 2, lf - 2, lf - 1, lf})
            if (coupe >= debut) coupes.push_back(coupe);
        debut = lf + 1;
    }
    ASSERT_GT(lignes.size(), 40u);
    for (std::size_t coupe : coupes) {
        SCOPED_TRACE("cut at " + std::to_string(coupe) + ": ..." +
                     texte.substr(coupe > 20 ? coupe - 20 : 0, coupe > 20 ? 20 : coupe));
        const Restauration r(texte.substr(0, coupe));
        EXPECT_TRUE(r.endommage);
        EXPECT_FALSE(r.manques.refus);
        EXPECT_TRUE(r.refusees.empty());
        std::string section;
        for (const Ligne& l : lignes) {
            const bool entiere = l.fin <= coupe;
            if (l.cle[0] == '[') {
                section = l.cle;
                continue;
            }
            SCOPED_TRACE(l.cle + (entiere ? " whole" : " cut"));
            if (section == "[PARAMETRES]") {
                const Reglage* reglage = Reglage_Etat(l.cle.c_str());
                ASSERT_NE(reglage, nullptr);
                if (reglage->drapeaux & (REGLAGE_ETAT_NOM | REGLAGE_ETAT_DECIDE)) continue;
                EXPECT_EQ(r.Nomme(r.manques.reglages, l.cle), !entiere);
                if (l.cle == "Periode_Sauvegarde_Temporaire")
                    EXPECT_EQ(r.p.Periode_Sauvegarde_Temporaire, entiere ? 1800.0 : 900.0);
            } else if (section == "[ETAT_IO_RACK]") {
                const int rack = std::atoi(l.cle.substr(l.cle.rfind('_') + 1).c_str());
                const bool entree = l.cle.find("Input") != std::string::npos;
                const int32_t mot = entree ? r.inst.racks[rack]->Etat_Input : r.inst.racks[rack]->Etat_Output;
                EXPECT_EQ(mot, entiere ? std::atoi(l.valeur.c_str()) : (entree ? 7 : 8));
                EXPECT_EQ(r.Nomme(r.manques.valeurs, l.cle), !entiere);
                // Only a rack given a word from the file is written.
                if (!entree) {
                    const bool ecrit = std::find(r.racks_ecrits.begin(), r.racks_ecrits.end(), rack) !=
                                       r.racks_ecrits.end();
                    EXPECT_EQ(ecrit, texte.find("\n", texte.find("Etat_Input_" + std::to_string(rack))) < coupe);
                }
            } else if (section == "[TOPZERO_RESEAUX]" && l.cle.rfind("TZ_", 0) == 0) {
                const int n = std::atoi(l.valeur.c_str() + 1);
                const int s = std::atoi(l.valeur.c_str() + l.valeur.find(';') + 1);
                const SensorRecord& c = r.inst.reseaux[n]->capteur[s];
                const SensorRecord& a = avant.reseaux[n]->capteur[s];
                EXPECT_EQ(c.ref_topzero_1[1], entiere ? a.ref_topzero_1[1] : 999.0);
                EXPECT_EQ(c.ref_topzero_2[1], entiere ? a.ref_topzero_2[1] : 998.0);
                // Named when its type has a zero reference (not XYZ01, CAP01, VIDE).
                const bool a_zero = c.type != 40 && c.type != 11 && c.type != 0;
                EXPECT_EQ(r.Nomme(r.manques.zeros, c.libelle), !entiere && a_zero);
            } else if (section == "[TOPZERO_RESEAUX]" && l.cle == "TopZeroDate") {
                EXPECT_EQ(r.date, entiere ? "27/12/2005" : "xx");
                EXPECT_EQ(r.Nomme(r.manques.valeurs, l.cle), !entiere);
            } else if (section == "[CAPTEURS_ACTIFS_RESEAUX]" && l.cle.rfind("CA_", 0) == 0) {
                const int n = std::atoi(l.valeur.c_str() + 1);
                const int s = std::atoi(l.valeur.c_str() + l.valeur.find(';') + 1);
                const SensorRecord& c = r.inst.reseaux[n]->capteur[s];
                EXPECT_EQ(r.Nomme(r.manques.voies, c.libelle), !entiere);
                if (std::string(c.libelle) == "CAP01") EXPECT_EQ(r.inst.racks[2]->Voie[3].Type, entiere ? 0 : 11);
            } else if (section == "[ACTIFS_RACKS]") {
                const int rack = std::atoi(l.cle.c_str() + 3);
                EXPECT_EQ(r.inst.racks[rack]->Etat_Rack, entiere ? std::atoi(l.valeur.c_str()) : ETAT_RACK_DECLENCHE);
                EXPECT_EQ(r.Nomme(r.manques.valeurs, l.cle), !entiere);
            }
        }
    }
    // Whole, the file is read whole and nothing is named.
    const Restauration r(texte);
    EXPECT_FALSE(r.endommage);
    EXPECT_TRUE(r.manques.vide()) << r.manques.valeurs.size() << r.manques.zeros.size();
}

// Values that are there but are not what the writer writes: each is refused
// and keeps its value from before the restore, named; the rest is read.
TEST(FichierLogTexte, ValuesRefusedKeepTheirValueAndAreNamed) {
    InstallationEnregistrement avant;
    const std::string texte = Etat_Complet(avant);
    auto remplace = [&texte](const std::string& de, const std::string& vers) {
        std::string t = texte;
        const std::size_t i = t.find(de + "=");
        EXPECT_NE(i, std::string::npos) << de;
        if (i != std::string::npos) t.replace(i, t.find('\r', i) - i, de + "=" + vers);
        return t;
    };
    struct Cas {
        const char* nom;
        std::string texte;
        std::vector<std::string> valeurs, zeros, voies;
        std::function<void(const Restauration&)> verifie;
    };
    const auto refs = [](const Restauration& r, int n, int s) {
        return std::make_pair(r.inst.reseaux[n]->capteur[s].ref_topzero_1[1],
                              r.inst.reseaux[n]->capteur[s].ref_topzero_2[1]);
    };
    const Cas cas[] = {
        // The output word carries the valve commands: never wrapped into 32 bits.
        {"output word beyond 32 bits", remplace("Etat_Output_1", "99999999999"), {"Etat_Output_1"}, {}, {},
         [](const Restauration& r) {
             EXPECT_EQ(r.inst.racks[1]->Etat_Output, 8);
             EXPECT_EQ(r.inst.racks[1]->Etat_Input, 101);
         }},
        {"input word with a decimal comma", remplace("Etat_Input_2", "1,5"), {"Etat_Input_2"}, {}, {},
         [](const Restauration& r) { EXPECT_EQ(r.inst.racks[2]->Etat_Input, 7); }},
        {"negative word kept as written", remplace("Etat_Output_3", "-2147483648"), {}, {}, {},
         [](const Restauration& r) { EXPECT_EQ(r.inst.racks[3]->Etat_Output, INT32_MIN); }},
        {"rack state no rack has", remplace("AR_2", "7"), {"AR_2"}, {}, {},
         [](const Restauration& r) { EXPECT_EQ(r.inst.racks[2]->Etat_Rack, ETAT_RACK_DECLENCHE); }},
        {"NaN reference", remplace("TZ_1", "(1;1;HLS01;1;nan;-11.5;)"), {}, {"HLS01 (TZ_1)"}, {},
         [&](const Restauration& r) { EXPECT_EQ(refs(r, 1, 1), std::make_pair(999.0, -11.5)); }},
        {"infinite reference", remplace("TZ_4", "(2;1;WPS01;30;21.25;-inf;)"), {}, {"WPS01 (TZ_4)"}, {},
         [&](const Restauration& r) { EXPECT_EQ(refs(r, 2, 1), std::make_pair(21.25, 998.0)); }},
        {"reference beyond a double", remplace("TZ_4", "(2;1;WPS01;30;1e999;-21.5;)"), {}, {"WPS01 (TZ_4)"}, {},
         [&](const Restauration& r) { EXPECT_EQ(refs(r, 2, 1), std::make_pair(999.0, -21.5)); }},
        {"reference with a decimal comma", remplace("TZ_3", "(1;3;DT01;13;1,5;2;)"), {}, {"DT01 (TZ_3)"}, {},
         [&](const Restauration& r) { EXPECT_EQ(refs(r, 1, 3), std::make_pair(999.0, 2.0)); }},
        // The count is checked against the entries, never used to pick them.
        {"negative count", remplace("Nbres_capteurs", "-5"), {"TOPZERO_RESEAUX/Nbres_capteurs"}, {}, {},
         [&](const Restauration& r) {
             EXPECT_EQ(refs(r, 1, 1), std::make_pair(11.25, -11.5));
             EXPECT_EQ(refs(r, 2, 3), std::make_pair(23.25, -23.5));
         }},
        {"count beyond the entries", remplace("Nbres_capteurs", "2147483647"), {"TOPZERO_RESEAUX/Nbres_capteurs"},
         {}, {}, [&](const Restauration& r) { EXPECT_EQ(refs(r, 2, 3), std::make_pair(23.25, -23.5)); }},
        {"channel state with a decimal comma", remplace("CA_7", "(2;4;CAP01;1,5;)"), {}, {}, {"CAP01"},
         [](const Restauration& r) { EXPECT_EQ(r.inst.racks[2]->Voie[3].Type, 11); }},
        // A channel the operator switched off must not come back on unsaid.
        {"channel entry with too few fields", remplace("CA_7", "(2;4)"), {"CA_7"}, {}, {"CAP01"},
         [](const Restauration& r) { EXPECT_EQ(r.inst.racks[2]->Voie[3].Type, 11); }},
        {"channel entry whose label does not match", remplace("CA_7", "(2;4;CAP99;0;)"), {"CA_7"}, {}, {"CAP01"},
         [](const Restauration& r) { EXPECT_EQ(r.inst.racks[2]->Voie[3].Type, 11); }},
        {"channel entry with too many fields", remplace("CA_7", "(2;4;CAP01;0;1;2;3;4;5;6;7;)"), {"CA_7"}, {},
         {"CAP01"}, [](const Restauration& r) { EXPECT_EQ(r.inst.racks[2]->Voie[3].Type, 11); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Restauration r(c.texte);
        EXPECT_FALSE(r.endommage);  // whole: only its values are refused
        EXPECT_EQ(r.manques.refus, !c.valeurs.empty() || !c.zeros.empty() || !c.voies.empty());
        EXPECT_EQ(r.manques.valeurs, c.valeurs);
        EXPECT_EQ(r.manques.zeros, c.zeros);
        EXPECT_EQ(r.manques.voies, c.voies);
        EXPECT_TRUE(r.manques.reglages.empty());
        c.verifie(r);
    }
}

// The entries are those the file holds, in any number and order, whatever
// count it states; a key in another spelling is not one of them.
TEST(FichierLogTexte, EntriesAreTheLinesTheFileHolds) {
    InstallationEnregistrement inst;
    Valeurs_D_Avant(inst);
    const EtatLu etat(
        "[TOPZERO_RESEAUX]\nTZ_12=(2;3;KYL01;50;1.5;0;)\nTZ_1=(1;1;HLS01;1;2.5;3.5;)\nTZ_07=(1;3;DT01;13;9;9;)\n"
        "TZ_x=(1;3;DT01;13;9;9;)\ntz_3=(1;3;DT01;13;4.5;5.5;)\n");
    EXPECT_EQ(etat.Numeros("TOPZERO_RESEAUX", "TZ_"), (std::vector<int>{1, 3, 12}));
    std::string date, heure;
    ManquesEtat m;
    EXPECT_TRUE(Lit_TopZero(etat, &inst.config, inst.reseaux, date, heure, nullptr, &m));
    EXPECT_EQ(inst.reseaux[1]->capteur[1].ref_topzero_1[1], 2.5);
    EXPECT_EQ(inst.reseaux[1]->capteur[3].ref_topzero_2[1], 5.5);
    EXPECT_EQ(inst.reseaux[2]->capteur[3].ref_topzero_1[1], 1.5);
    EXPECT_EQ(m.zeros, (std::vector<std::string>{"HLS02", "WPS01"}));
    EXPECT_EQ(m.valeurs, (std::vector<std::string>{"TopZeroDate", "TopZeroHeure"}));
}

TEST(FichierLogTexte, RestoreNamesWithoutStateOrWithOddPaths) {
    ParamBlock p{};
    Noms_Par_Defaut(p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006);
    EXPECT_STREQ(p.NomFichier_Seul, "CLIENT.TXT");
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Defaut\\CLIENT_05_01_2006.TXT");
    // The default folder may be configured without its final backslash.
    Noms_Par_Defaut(p, "CLIENT", "C:\\Program Files\\Korvin", 5, 1, 2006);
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Program Files\\Korvin\\CLIENT_05_01_2006.TXT");
    // Empty stored base name: the client's name in the default folder.
    EtatLu lire = Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=D:\\X\\A.TXT\nSauveParametres=1\n");
    Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 0.7);
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Defaut\\CLIENT_05_01_2006.TXT");
    // A stored path shorter than the new name keeps its folder.
    lire = Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=D:\\X\\A.TXT\nNomFichier_Seul=LONGUE_BASE.TXT\n");
    Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 0.7);
    EXPECT_STREQ(p.Chemin_NomFichier, "D:\\X\\LONGUE_BASE_05_01_2006.TXT");
    // A path that would not fit falls back on the default folder.
    lire = Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=D:\\" + std::string(250, 'd') +
                         "\\A.TXT\nNomFichier_Seul=A.TXT\n");
    Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 0.7);
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Defaut\\A_05_01_2006.TXT");
}

TEST(FichierLogTexte, DamagedEntriesAreIgnored) {
    InstallationEnregistrement inst;
    EtatLu lire = Lecteur_Texte(
        "[CAPTEURS_ACTIFS_RESEAUX]\nCA_1=(1;1;HLS01;0;)\nCA_2=(1;2;AUTRE;0;)\n"
        "CA_3=(1;2;HLS02;1;2;3;4;5;6;7;8;9;)\nCA_4=9;1;HLS01;0\nCA_5=(7;1;HLS01;0;)\n"
        "Nbres_capteurs=99999999\n");
    const std::vector<int> m = Lit_Capteurs_Actifs(lire, &inst.config, inst.racks, inst.reseaux);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(inst.racks[1]->Voie[1].Type, 0);
}

TEST(FichierLogTexte, ErrorLogLine) {
    EXPECT_EQ(Ligne_Erreur_Log("05/03/2024", "14:07:09", "Start Alarme", 2018),
              "05/03/2024\t14:07:09\tStart Alarme:2018\n");
}

// Values of the state file as the restore cannot take them: each keeps what
// the installation gave (PARAM.INI, TRAITEMENT.INI, the start values), and is
// named; a state file naming "AUX.TXT" as its base reads back.
TEST(FichierLogTexte, RefusedSettingsKeepTheInstallationsValue) {
    struct Cas {
        const char* cle;
        const char* valeur;
    };
    const std::string trop_long(200, 'T');
    const Cas cas[] = {{"Periode_Sauvegarde_Continu", "1,5"}, {"SauvegardeEnCours", "2"},
                       {"Methode_traitement", "0"},           {"Methode_traitement", "abc"},
                       {"Periode_Acq", "-1"},                 {"RedemarrageAuto", "7"},
                       {"Table_Access", trop_long.c_str()}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + "=" + c.valeur);
        ParamBlock p{};
        // What PARAM.INI and TRAITEMENT.INI gave.
        p.Periode_Acq = 2.0;
        p.Periode_Sauvegarde_Continu = 10.0;
        p.Periode_Sauvegarde_Temporaire = 600.0;
        p.SauvegardeEnCours = 1;
        p.Methode_Traitement = 1;
        p.RedemarrageAuto = 1;
        std::strcpy(p.Table_Access, "MESURES");
        const ParamBlock installation = p;
        std::string texte = Texte_Fichier_Log(installation, nullptr, nullptr, nullptr);
        const std::size_t i = texte.find(std::string("\n") + c.cle + "=") + 1;
        texte.replace(i, texte.find('\r', i) - i, std::string(c.cle) + "=" + c.valeur);
        std::vector<std::string> refusees;
        Lit_Parametres_Etat(Lecteur_Texte(texte), p, "C", "C:\\", 5, 1, 2006, 0.0, &refusees);
        EXPECT_EQ(refusees, std::vector<std::string>{c.cle});
        EXPECT_EQ(p.Periode_Acq, 2.0);
        EXPECT_EQ(p.Periode_Sauvegarde_Continu, 10.0);
        EXPECT_EQ(p.SauvegardeEnCours, 1);
        EXPECT_EQ(p.Methode_Traitement, 1);
        EXPECT_EQ(p.RedemarrageAuto, 1);
        EXPECT_STREQ(p.Table_Access, "MESURES");
        // Written back, the file holds the values in use and reads back whole.
        std::vector<std::string> encore;
        Lit_Parametres_Etat(Lecteur_Texte(Texte_Fichier_Log(p, nullptr, nullptr, nullptr)), p, "C", "C:\\", 5, 1,
                            2006, 0.0, &encore);
        EXPECT_TRUE(encore.empty());
    }
    ParamBlock p{};
    std::vector<FauteLecture> noms;
    Lit_Parametres_Etat(Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=C:\\R\\AUX_04_01_2006.TXT\n"
                                      "NomFichier_Seul=AUX.TXT\nSauveParametres=1\n"),
                        p, "C", "C:\\", 5, 1, 2006, 0.0, nullptr, false, nullptr, &noms);
    EXPECT_TRUE(noms.empty());
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\R\\AUX_05_01_2006.TXT");
}

}  // namespace
