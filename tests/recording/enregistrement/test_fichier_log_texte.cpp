#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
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
    LecteurIni lire = Lecteur_Texte(texte);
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
    LecteurIni lire = Lecteur_Texte(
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
        {"LPT1.TXT", nullptr, MSG_NOM_PERIPHERIQUE},
        {"A?.TXT", nullptr, MSG_NOM_CARACTERE},
    };
    for (const auto& c : cas) {
        ParamBlock p{};
        // The stored path of a sub-folder's file holds the sub-folder too.
        const std::string stocke = c.chemin ? std::string(c.chemin) : std::string("D:\\Res\\A_04_01_2006.TXT");
        LecteurIni lire = Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=" + stocke + "\nNomFichier_Seul=" + c.seul + "\n");
        std::vector<FauteLecture> refus;
        Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 0.7, nullptr, false, &refus);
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
    // The longest text whose dated path fits the platform's paths.
    const std::string le_plus_long(TAILLE_CHEMIN - 1 - dossier.size() - 1 - 15, 'V');
    const struct {
        std::string client;
        std::string chemin;  // empty: refused
        MessageProgramme message;
    } cas[] = {
        {"Viaduc de la Roche-Noire, station ouest 01", dossier + "\\Viaduc de la Roche-Noire, station ouest 01_05_01_2006.TXT",
         MSG_NOM_HORS_REPERTOIRE},
        {"sites\\Roche-Noire", dossier + "\\sites\\Roche-Noire_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {le_plus_long, dossier + "\\" + le_plus_long + "_05_01_2006.TXT", MSG_NOM_HORS_REPERTOIRE},
        {le_plus_long + "V", "", MSG_NOM_TROP_LONG},
        {"..\\..\\CLIENT", "", MSG_NOM_HORS_REPERTOIRE},
        {"C:\\CLIENT", "", MSG_NOM_HORS_REPERTOIRE},
        {"/CLIENT", "", MSG_NOM_HORS_REPERTOIRE},
        {"CON", "", MSG_NOM_PERIPHERIQUE},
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
                            c.client, dossier, 5, 1, 2006, 0.7, nullptr, false, &refus_etat);
        EXPECT_EQ(p.Chemin_NomFichier, attendu) << c.client;
        EXPECT_EQ(refus_etat.size(), refus.size());
    }
    // The tide result names stored in the state file are checked alike.
    ParamBlock p{};
    std::vector<FauteLecture> refus;
    LecteurIni lire = Lecteur_Texte(
        "[PARAMETRES]\nNomFichier_Traitement=..\\..\\T.TXT\nNomFichier_Traitement_Seul=maree\\T\n");
    Lit_Parametres_Etat(lire, p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006, 0.7, nullptr, false, &refus);
    EXPECT_STREQ(p.NomFichier_Traitement, "");
    EXPECT_STREQ(p.NomFichier_Traitement_Seul, "maree\\T");
    ASSERT_EQ(refus.size(), 1u);
    EXPECT_EQ(refus[0].cle, "NomFichier_Traitement");
}

TEST(FichierLogTexte, PeriodsOutsideTheDialogBoundsTakeTheirDefault) {
    struct Cas {
        const char* texte;
        bool accepte;
    };
    const Cas cas[] = {{"0", false}, {"-5.0", false}, {"abc", false}, {"inf", false}, {"nan", false},
                       {"1e300", false}, {"", false}, {"0.7", true}, {"1.8e+003", true}};
    for (const Cas& c : cas) {
        ParamBlock p{};
        std::vector<std::string> hors;
        LecteurIni lire = Lecteur_Texte(std::string("[PARAMETRES]\nPeriode_Sauvegarde_Continu=") + c.texte +
                                         "\nPeriode_Acq=0.7\nPeriode_Sauvegarde_Temporaire=600\n"
                                         "Periode_Sauvegarde_Intervalle_Temporaire=6\n");
        Lit_Parametres_Etat(lire, p, "C", "C:\\", 5, 1, 2006, 0.0, &hors);
        if (c.accepte) {
            EXPECT_TRUE(hors.empty()) << c.texte;
            EXPECT_EQ(p.Periode_Sauvegarde_Continu, std::atof(c.texte)) << c.texte;
        } else {
            EXPECT_EQ(hors, (std::vector<std::string>{"Periode_Sauvegarde_Continu"})) << c.texte;
            EXPECT_EQ(p.Periode_Sauvegarde_Continu, std::atof(Reglage_Etat("Periode_Sauvegarde_Continu")->defaut));
        }
        EXPECT_EQ(p.Periode_Acq, 0.7);
        EXPECT_EQ(Texte_Fichier_Log(p, nullptr, nullptr, nullptr).find("inf"), std::string::npos);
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
    // PARAM.INI gave 2.16 and 60; the file holds 4.32 and 125; the default
    // of an acquisition period out of bounds is 1.
    const Cas cas[] = {
        {"cut in the settings", texte.substr(0, texte.find("Periode_Sauvegarde_Continu") + 12), true, {}, 4.32, 60.0},
        {"binary", binaire, true, {}, 2.16, 60.0},
        {"binary after the settings", texte.substr(0, texte.find("[ETAT_IO_RACK]")) + binaire, true, {}, 4.32,
         125.0},
        {"absurd entry counts", remplace("Nbres_capteurs", "Nbres_capteurs=2147483647"), false, {}, 4.32, 125.0},
        {"absurd period", remplace("Periode_Acq", "Periode_Acq=1e308"), false, {"Periode_Acq"}, 1.0, 125.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        InstallationEnregistrement apres;
        const LecteurIni lire = Lecteur_Texte(c.texte);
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

TEST(FichierLogTexte, RestoreNamesWithoutStateOrWithOddPaths) {
    ParamBlock p{};
    Noms_Par_Defaut(p, "CLIENT", "C:\\Defaut\\", 5, 1, 2006);
    EXPECT_STREQ(p.NomFichier_Seul, "CLIENT.TXT");
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Defaut\\CLIENT_05_01_2006.TXT");
    // The default folder may be configured without its final backslash.
    Noms_Par_Defaut(p, "CLIENT", "C:\\Program Files\\Korvin", 5, 1, 2006);
    EXPECT_STREQ(p.Chemin_NomFichier, "C:\\Program Files\\Korvin\\CLIENT_05_01_2006.TXT");
    // Empty stored base name: the client's name in the default folder.
    LecteurIni lire = Lecteur_Texte("[PARAMETRES]\nChemin&NomFichier=D:\\X\\A.TXT\nSauveParametres=1\n");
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
    LecteurIni lire = Lecteur_Texte(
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

}  // namespace
