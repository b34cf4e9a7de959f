#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/noms_fichiers.h"
#include "core/reglages.h"
#include "core/texte.h"
#include "recording/fichier_log_texte.h"
#include "tests/support/octets.h"

namespace {

// A distinct, readable value for every row, of the row's type (within the
// bounds of a bounded integer: a flag is 0 or 1).
std::string Valeur_Essai(const Reglage& r, int i) {
    const bool borne = r.minimum != 0.0 || r.maximum != 0.0;
    const long long etendue = static_cast<long long>(r.maximum - r.minimum) + 1;
    switch (r.genre) {
    case GenreReglage::Texte: return "V" + std::to_string(i) + "_" + std::string(r.cle_etat ? r.cle_etat : r.cle_ini).substr(0, 8);
    case GenreReglage::Entier:
        return std::to_string(borne ? static_cast<long long>(r.minimum) + i % etendue : 3 + i);
    case GenreReglage::Reel: return i % 2 ? "4.32" : "1.8e+003";
    }
    return "";
}

// The value read back from the record, whatever the type.
std::string Valeur_Lue(const ParamBlock& p, const Reglage& r) { return Texte_Reglage_Etat(p, r); }

TEST(Reglages, EveryRowIsWellFormed) {
    std::set<std::string> cles_etat;
    std::set<std::size_t> champs_etat;
    for (const Reglage& r : Table_Reglages()) {
        ASSERT_TRUE(r.cle_ini || r.cle_etat);
        ASSERT_LE(r.decalage + r.taille, sizeof(ParamBlock));
        if (r.genre == GenreReglage::Entier) {
            EXPECT_EQ(r.taille, sizeof(int32_t));
        }
        if (r.genre == GenreReglage::Reel) {
            EXPECT_EQ(r.taille, sizeof(double));
        }
        if (r.cle_ini) {
            EXPECT_NE(r.source, SourceIni::Aucune);
        }
        if (r.cle_etat) {
            EXPECT_TRUE(cles_etat.insert(r.cle_etat).second) << r.cle_etat;
            EXPECT_TRUE(champs_etat.insert(r.decalage).second) << r.cle_etat;
        }
        // A bounded row's default is inside its bounds.
        if (r.minimum != 0.0 || r.maximum != 0.0) {
            EXPECT_TRUE(Valeur_Dans_Bornes(r, r.defaut)) << r.cle_ini;
        }
    }
    EXPECT_EQ(cles_etat.size(), 24u);
    EXPECT_EQ(Reglage_Etat("Methode_traitement")->decalage, offsetof(ParamBlock, Methode_Traitement));
    EXPECT_EQ(Reglage_Ini("sauve_continu")->decalage, offsetof(ParamBlock, TypeSauvegarde));
}

// The state file's [PARAMETRES] keys in their stored order.
TEST(Reglages, StateFileKeysInTheirOrder) {
    ParamBlock p{};
    const std::string texte = Texte_Fichier_Log(p, nullptr, nullptr, nullptr);
    const char* attendu =
        "[PARAMETRES]\r\nChemin&NomFichier=\r\nNomFichier=\r\nNomFichier_Seul=\r\n"
        "Chemin&NomFichier_Traitement=\r\nNomFichier_Traitement=\r\nNomFichier_Traitement_Seul=\r\n"
        "Periode_Acq=0\r\nPeriode_Sauvegarde_Continu=0\r\nPeriode_Sauvegarde_Temporaire=0\r\n"
        "Periode_Sauvegarde_Intervalle_Temporaire=0\r\nSauvegardeEnCours=0\r\nRedemarrageAuto=0\r\n"
        "SauveParametres=0\r\nTypeSauvegarde=0\r\nSauvegardeCoupParCoup=0\r\nFormat_Fichier=0\r\n"
        "Table_Access=\r\nBase_Heure=0\r\nMethode_traitement=0\r\nCalcul_Elevation_Deviation=0\r\n"
        "Calcul_Direct_Indirect=0\r\nTiming_bases_String=\r\ntime_t_deb_ISS=0\r\nType_Heure=0\r\n"
        "[ETAT_IO_RACK]\r\n[TOPZERO_RESEAUX]\r\nTopZeroDate=\r\nTopZeroHeure=\r\nNbres_capteurs=0\r\n"
        "[CAPTEURS_ACTIFS_RESEAUX]\r\nNbres_capteurs=0\r\n[ACTIFS_RACKS]\r\n";
    EXPECT_EQ(texte, attendu);
}

// Every row with a state-file key goes through the text and comes back; the
// names by the restore's re-dating rule.
TEST(Reglages, EveryStateRowRoundTrips) {
    ParamBlock avant{};
    int i = 0;
    for (const Reglage& r : Table_Reglages()) {
        if (r.cle_etat) {
            ASSERT_TRUE(Affecte_Reglage(avant, r, Valeur_Essai(r, ++i)));
        }
    }
    std::strcpy(avant.NomFichier_Seul, "ESSAI.TXT");
    std::strcpy(avant.Chemin_NomFichier, "C:\\M\\ESSAI_28_12_2005.TXT");
    std::strcpy(avant.Timing_bases_String, "3600");
    avant.SauveParametres = 1;
    const std::string texte = Texte_Fichier_Log(avant, nullptr, nullptr, nullptr);

    ParamBlock apres{};
    Lit_Parametres_Etat(Lecteur_Texte(texte), apres, "CLIENT", "C:\\D\\", 5, 1, 2006, 0.0);
    for (const Reglage& r : Table_Reglages()) {
        if (!r.cle_etat || (r.drapeaux & REGLAGE_ETAT_NOM)) continue;
        EXPECT_EQ(Valeur_Lue(apres, r), Valeur_Lue(avant, r)) << r.cle_etat;
    }
    EXPECT_STREQ(apres.NomFichier_Seul, "ESSAI.TXT");
    EXPECT_STREQ(apres.NomFichier, "ESSAI_05_01_2006.TXT");
    EXPECT_STREQ(apres.Chemin_NomFichier, "C:\\M\\ESSAI_05_01_2006.TXT");
    EXPECT_EQ(apres.Base_Temps, 3600.0);
    EXPECT_EQ(apres.SauveParametres, 1);
}

LecteurIni Lecteur(const std::map<std::string, std::string>& cles) {
    return [cles](const char*, const char* cle) {
        auto it = cles.find(cle);
        return it == cles.end() ? std::string() : it->second;
    };
}

// Every configuration row reaches its field; absent keys give the row's default.
TEST(Reglages, ConfigurationRowsAndDefaults) {
    std::map<std::string, std::string> cles;
    int i = 0;
    for (const Reglage& r : Table_Reglages()) {
        if (r.source == SourceIni::Param && r.cle_ini && !cles.count(r.cle_ini)) cles[r.cle_ini] = Valeur_Essai(r, ++i);
    }
    cles["fichier"] = "MESURES.TXT";
    ParamBlock p{};
    ConstatsLecture c;
    Lit_Reglages_Ini(Lecteur(cles), SourceIni::Param, p, "C:\\App", 5, 3, 2024, &c);
    EXPECT_TRUE(c.vide());
    for (const Reglage& r : Table_Reglages()) {
        if (r.source != SourceIni::Param) continue;
        if (r.drapeaux & REGLAGE_INI_DATE) {
            EXPECT_EQ(Valeur_Lue(p, r), "MESURES_05_03_2024.TXT");
        } else if (r.drapeaux & REGLAGE_INI_REPERTOIRE) {
            EXPECT_EQ(Valeur_Lue(p, r), "C:\\App\\" + cles[r.cle_ini]);
        } else {
            EXPECT_EQ(Valeur_Lue(p, r), Texte_Reglage_Etat(p, r)) << r.cle_ini;
            if (r.genre == GenreReglage::Texte) {
                EXPECT_EQ(Valeur_Lue(p, r), cles[r.cle_ini]) << r.cle_ini;
            }
        }
    }

    // Nothing in the file: every field takes its row's default.
    ParamBlock vide{};
    vide.Sens_defilement_graphique = 1;
    Lit_Reglages_Ini(Lecteur({}), SourceIni::Param, vide, "C:\\App", 5, 3, 2024);
    for (const Reglage& r : Table_Reglages()) {
        if (r.source != SourceIni::Param || (r.drapeaux & (REGLAGE_INI_DATE | REGLAGE_INI_REPERTOIRE))) continue;
        ParamBlock attendu{};
        Affecte_Reglage(attendu, r, r.defaut);
        EXPECT_EQ(Valeur_Lue(vide, r), Valeur_Lue(attendu, r)) << r.cle_ini;
    }
    EXPECT_STREQ(vide.NomFichier, "_05_03_2024.TXT");
    EXPECT_STREQ(vide.Synoptique, "C:\\App\\");
}

// The keys that name files name them in the application directory or one of
// its sub-folders: a value that leaves it, or cannot be a file name, is
// refused whole (never cut to a part of it), told by key and value, and the
// key counts as absent.
TEST(Reglages, KeysThatNameFilesStayInTheApplicationDirectory) {
    ParamBlock p{};
    ConstatsLecture c;
    Lit_Reglages_Ini(Lecteur({{"fichier", "mesures\\MESURES.TXT"},
                              {"Synoptique", "images/fond.bmp"},
                              {"DataSource", "odbc\\tarvane.dsn"}}),
                     SourceIni::Param, p, "C:\\App", 5, 3, 2024, &c);
    EXPECT_TRUE(c.vide());
    EXPECT_STREQ(p.NomFichier, "mesures\\MESURES_05_03_2024.TXT");
    EXPECT_STREQ(p.NomFichier_Seul, "mesures\\MESURES.TXT");
    EXPECT_STREQ(p.NomFichier_Traitement, "mesures\\MESURES.TXT");
    EXPECT_STREQ(p.NomFichier_Traitement_Seul, "mesures\\MESURES.TXT");
    EXPECT_STREQ(p.Synoptique, "C:\\App\\images/fond.bmp");
    EXPECT_STREQ(p.DataSource, "odbc\\tarvane.dsn");

    ParamBlock q{};
    ConstatsLecture refus;
    Lit_Reglages_Ini(Lecteur({{"fichier", "..\\..\\MESURES.TXT"},
                              {"Synoptique", "C:\\fond.bmp"},
                              {"DataSource", "NUL.dsn"}}),
                     SourceIni::Param, q, "C:\\App", 5, 3, 2024, &refus);
    EXPECT_STREQ(q.NomFichier, "_05_03_2024.TXT");
    EXPECT_STREQ(q.NomFichier_Seul, "");
    EXPECT_STREQ(q.NomFichier_Traitement, "");
    EXPECT_STREQ(q.Synoptique, "C:\\App\\");
    EXPECT_STREQ(q.DataSource, "");
    ASSERT_EQ(refus.noms_refuses.size(), 3u);  // "fichier" once for its four fields
    const struct {
        const char* cle;
        const char* valeur;
        MessageProgramme message;
    } attendus[] = {{"fichier", "..\\..\\MESURES.TXT", MSG_NOM_HORS_REPERTOIRE},
                    {"DataSource", "NUL.dsn", MSG_NOM_PERIPHERIQUE},
                    {"Synoptique", "C:\\fond.bmp", MSG_NOM_HORS_REPERTOIRE}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(refus.noms_refuses[i].cle, attendus[i].cle);
        EXPECT_EQ(refus.noms_refuses[i].texte, attendus[i].valeur);
        EXPECT_EQ(refus.noms_refuses[i].message, attendus[i].message);
    }
    EXPECT_FALSE(refus.vide());

    // The customer's text is a text: shown as typed (the title), checked
    // only where it names a file.
    Lit_Reglages_Ini(Lecteur({{"Client", "..\\SITE"}}), SourceIni::Param, p, "C:\\App", 5, 3, 2024, &c);
    EXPECT_STREQ(p.Client, "..\\SITE");
}

// A name is refused when its path in the application directory would not fit
// the platform's paths: for the result file, its dated path with room left
// for the files named after it (a sheet's, a site's).
TEST(Reglages, NameWhosePathWouldNotFitIsRefused) {
    const std::string dossier = "C:\\App";
    // "C:\App\" + stem + "_05_03_2024.TXT" in 259 characters less the room
    // of the files named after it.
    const std::string tige(TAILLE_CHEMIN - 1 - dossier.size() - 1 - 15 - RESERVE_FICHIERS_DERIVES, 'L');
    const struct {
        std::string plus;
        bool refuse;
        MessageProgramme message;
    } cas[] = {
        {"", false, MSG_NOM_TROP_LONG},
        // The day's path fits, a sheet's would not.
        {"L", true, MSG_NOM_DERIVES_TROP_LONGS},
        {std::string(RESERVE_FICHIERS_DERIVES, 'L'), true, MSG_NOM_DERIVES_TROP_LONGS},
        {std::string(RESERVE_FICHIERS_DERIVES + 1, 'L'), true, MSG_NOM_TROP_LONG},
    };
    for (const auto& k : cas) {
        const std::string fichier = tige + k.plus + ".TXT";
        ParamBlock p{};
        ConstatsLecture c;
        Lit_Reglages_Ini(Lecteur({{"fichier", fichier}}), SourceIni::Param, p, dossier, 5, 3, 2024, &c);
        if (k.refuse) {
            ASSERT_EQ(c.noms_refuses.size(), 1u) << k.plus.size();
            EXPECT_EQ(c.noms_refuses[0].message, k.message) << k.plus.size();
            EXPECT_EQ(c.noms_refuses[0].nombre, static_cast<long long>(TAILLE_CHEMIN - 1));
            EXPECT_EQ(c.noms_refuses[0].attendu, static_cast<long long>(LONGUEUR_NOM_FEUILLE_RESERVEE));
            EXPECT_STREQ(p.NomFichier_Seul, "");
        } else {
            EXPECT_TRUE(c.vide());
            EXPECT_EQ(p.NomFichier_Seul, fichier);
            EXPECT_EQ(p.NomFichier, tige + "_05_03_2024.TXT");
            EXPECT_TRUE(c.trop_longs.empty());
        }
    }
}

// What the settings dialog refuses is not taken from PARAM.INI either; what
// cannot be read takes the default, what does not fit is kept as
// documented, and each is told.
TEST(Reglages, ConfigurationFaultsAreFoundKeyByKey) {
    ParamBlock p{};
    ConstatsLecture c;
    Lit_Reglages_Ini(Lecteur({{"acquisition_distance", "0"},
                              {"sauvegarde_mesure_distance", "1e300"},
                              {"Periode_Sauvegarde_Temporaire", "-5.0"},
                              {"Periode_Sauvegarde_Intervalle_Temporaire", "six"},
                              {"sauve_fichier", "oui"},
                              {"langue", "1"},
                              {"Nom_Base_Access", std::string(100, 'B')},
                              {"Client", "Client X"}}),
                     SourceIni::Param, p, "C:\\App", 5, 3, 2024, &c);
    EXPECT_EQ(c.hors_bornes, (std::vector<std::string>{"acquisition_distance", "sauvegarde_mesure_distance",
                                                       "Periode_Sauvegarde_Temporaire"}));
    EXPECT_EQ(c.illisibles,
              (std::vector<std::string>{"Periode_Sauvegarde_Intervalle_Temporaire", "sauve_fichier"}));
    EXPECT_EQ(c.trop_longs, (std::vector<std::string>{"Nom_Base_Access"}));
    EXPECT_EQ(p.Periode_Acq, 1.0);
    EXPECT_EQ(p.Periode_Sauvegarde_Continu, 60.0);
    EXPECT_EQ(p.Periode_Sauvegarde_Temporaire, 600.0);
    EXPECT_EQ(p.Periode_Sauvegarde_Intervalle_Temporaire, 0);
    EXPECT_EQ(p.sauve_fichier, 0);  // the default, told
    EXPECT_EQ(p.langue, 1);
    EXPECT_EQ(Texte_Constats(c, "Illisible :", "Trop long :", "Hors limites :"),
              "Illisible : Periode_Sauvegarde_Intervalle_Temporaire, sauve_fichier\nTrop long : Nom_Base_Access\n"
              "Hors limites : acquisition_distance, sauvegarde_mesure_distance, "
              "Periode_Sauvegarde_Temporaire");

    // A file with nothing readable in it (random bytes) is told as such.
    ConstatsLecture rien;
    ParamBlock q{};
    Lit_Reglages_Ini(Lecteur({}), SourceIni::Param, q, "C:\\App", 5, 3, 2024, &rien);
    EXPECT_EQ(rien.illisibles, (std::vector<std::string>{"[PARAMETRES]"}));
    EXPECT_TRUE(rien.hors_bornes.empty());

    // A well-formed file says nothing.
    ConstatsLecture bon;
    Lit_Reglages_Ini(Lecteur({{"acquisition_distance", "5.5"}, {"sauve_fichier", "1 "}}), SourceIni::Param, q,
                     "C:\\App", 5, 3, 2024, &bon);
    EXPECT_TRUE(bon.vide());
}

// PARAM.INI as installers write it: a comment after the value, a whole
// number written with a zero fraction, a sign, blanks.  Each is the number it
// is, nothing is told; the former reader took 20 and 1 from them.
TEST(Reglages, ValuesAsInstallersWriteThemAreTheirNumbers) {
    ParamBlock p{};
    ConstatsLecture c;
    Lit_Reglages_Ini(Lecteur({{"sauvegarde_mesure_distance", "20 ; secondes"},
                              {"acquisition_distance", " +2 "},
                              {"SauvegardeEnCours", "1.0"},
                              {"RedemarrageAuto", "1. ; au redemarrage"},
                              {"Periode_Sauvegarde_Intervalle_Temporaire", "+5"},
                              {"Periode_Sauvegarde_Temporaire", "600.0\t; dix minutes"}}),
                     SourceIni::Param, p, "C:\\App", 5, 3, 2024, &c);
    EXPECT_TRUE(c.vide()) << Texte_Constats(c, "illisibles", "trop longs", "hors bornes");
    EXPECT_EQ(p.Periode_Sauvegarde_Continu, 20.0);
    EXPECT_EQ(p.Periode_Acq, 2.0);
    EXPECT_EQ(p.SauvegardeEnCours, 1);
    EXPECT_EQ(p.RedemarrageAuto, 1);
    EXPECT_EQ(p.Periode_Sauvegarde_Intervalle_Temporaire, 5);
    EXPECT_EQ(p.Periode_Sauvegarde_Temporaire, 600.0);
    // The same in the state file's [PARAMETRES], as the restore checks them.
    for (const char* cle : {"SauvegardeEnCours", "RedemarrageAuto"}) {
        EXPECT_TRUE(Valeur_Dans_Bornes(*Reglage_Etat(cle), "1.0")) << cle;
        EXPECT_FALSE(Valeur_Dans_Bornes(*Reglage_Etat(cle), "1.5")) << cle;
    }
    EXPECT_TRUE(Valeur_Dans_Bornes(*Reglage_Etat("Periode_Sauvegarde_Continu"), "20 ; s"));
    // A value of its own, the one that may set the automatic logon: not an
    // empty text nor a comment alone, which the reading takes as absent.
    const Reglage& redemarrage = *Reglage_Etat("RedemarrageAuto");
    for (const char* donnee : {"0", "1", "1.0", "0 ; non"}) EXPECT_TRUE(Valeur_Donnee(redemarrage, donnee)) << donnee;
    for (const char* rien : {"", " ; a voir", "2", "oui"}) EXPECT_FALSE(Valeur_Donnee(redemarrage, rien)) << rien;
}

// A circulation duration that cannot be a wait (negative, or beyond the
// half-second counter) is refused by key and counts 0; the limits of the
// pressure band are not durations and keep their sign.
TEST(Reglages, CirculationDurationsRefusedByKey) {
    ParamBlock p{};
    p.Circulant_temperature_at_pp = 99;
    ConstatsLecture c;
    Lit_Reglages_Ini(Lecteur({{"Circulant_temperature_circul_eau", "-1"},
                              {"Circulant_temperature_at_pp", "1e12"},
                              {"Circulant_stabilisation_vo", "0.4"},
                              {"Circulant_pression_mini", "-0.5"}}),
                     SourceIni::Circulant, p, "C:\\App", 5, 3, 2024, &c);
    EXPECT_EQ(c.hors_bornes, (std::vector<std::string>{"Circulant_temperature_at_pp",
                                                       "Circulant_temperature_circul_eau"}));
    EXPECT_TRUE(c.illisibles.empty());
    EXPECT_EQ(p.Circulant_temperature_circul_eau, 0.0);
    EXPECT_EQ(p.Circulant_temperature_at_pp, 0.0);
    EXPECT_EQ(p.Circulant_stabilisation_vo, 0.4);
    EXPECT_EQ(p.Circulant_pression_mini, -0.5);
    EXPECT_NE(Texte_Constats(c, "", "", "Hors limites :").find("Circulant_temperature_circul_eau"),
              std::string::npos);
}

// PARAM.INI damaged: cut short, binary, absurd numbers.  The reading names
// the keys at fault for the one message, each taking its default, and keeps
// what the file holds whole; a file cut short lacks keys, which take their
// documented defaults as in any short file.
TEST(Reglages, DamagedConfigurationFilesNameTheirKeys) {
    const std::string demo =
        "[PARAMETRES]\r\nacquisition_distance=5\r\nsauvegarde_mesure_distance=10\r\n"
        "Periode_Sauvegarde_Temporaire=600\r\nPeriode_Sauvegarde_Intervalle_Temporaire=6\r\n"
        "fichier=MESURES.TXT\r\nsauve_fichier=1\r\nlangue=0\r\nClient=Demo\r\n";
    std::string binaire = Octets_Binaires(3000, 61, 17);
    struct Cas {
        const char* nom;
        std::string texte;
        std::vector<std::string> illisibles, hors_bornes;
        double periode_acq;
    };
    const Cas cas[] = {
        {"cut short", demo.substr(0, demo.find("sauve_fichier=1") + 9), {}, {}, 5.0},
        {"cut in a number", "[PARAMETRES]\r\nsauve_fichier=-", {"sauve_fichier"}, {}, 1.0},
        {"binary", binaire, {"[PARAMETRES]"}, {}, 1.0},
        {"binary in the section", "[PARAMETRES]\r\n" + binaire, {"[PARAMETRES]"}, {}, 1.0},
        {"absurd numbers",
         "[PARAMETRES]\r\nacquisition_distance=1e999\r\nPeriode_Sauvegarde_Intervalle_Temporaire=99999999999\r\n",
         {"acquisition_distance"},
         {"Periode_Sauvegarde_Intervalle_Temporaire"},
         1.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TexteIni ini = Lit_Texte_Ini(c.texte);
        const LecteurIni lire = [&ini](const char* section, const char* cle) {
            return Valeur_Texte_Ini(ini, section, cle);
        };
        ParamBlock p{};
        ConstatsLecture constats;
        Lit_Reglages_Ini(lire, SourceIni::Param, p, "C:\\App", 5, 3, 2024, &constats);
        EXPECT_EQ(constats.illisibles, c.illisibles);
        EXPECT_EQ(constats.hors_bornes, c.hors_bornes);
        EXPECT_EQ(p.Periode_Acq, c.periode_acq);
        EXPECT_EQ(p.sauve_fichier, 0);
        const std::string message = Texte_Constats(constats, "Illisible :", "Trop long :", "Hors limites :");
        for (const std::string& cle : c.illisibles) EXPECT_NE(message.find(cle), std::string::npos) << message;
        for (const std::string& cle : c.hors_bornes) EXPECT_NE(message.find(cle), std::string::npos) << message;
    }
}

// One reading checks and stores: a text refused by the check is never stored
// as some other number (a run-time library reads "0x10" as 16, another as 0;
// "-inf" passes one and is 0 in another), in PARAM.INI, CIRCULANT.INI and
// the state file alike.  The row's default is stored and the key named.
TEST(Reglages, ATextRefusedByTheCheckIsNeverStored) {
    const char* const refuses[] = {"0x10", "0,5", "inf", "-inf", "nan", "1.#INF", "1.#QNAN",
                                   "-1.#IND", "5 s", "1e999", "--1", "1e", ".", "+"};
    for (const Reglage& r : Table_Reglages()) {
        if (r.genre == GenreReglage::Texte) continue;
        const std::string nom = r.cle_ini ? r.cle_ini : r.cle_etat;
        ParamBlock defaut{};
        Affecte_Reglage(defaut, r, r.defaut);
        for (const char* texte : refuses) {
            SCOPED_TRACE(nom + "=" + texte);
            EXPECT_FALSE(Valeur_Dans_Bornes(r, texte));
            ParamBlock p{};
            EXPECT_FALSE(Affecte_Reglage(p, r, texte));
            EXPECT_EQ(Valeur_Lue(p, r), Valeur_Lue(defaut, r));
            if (!r.cle_ini) continue;
            ParamBlock q{};
            ConstatsLecture c;
            Lit_Reglages_Ini(Lecteur({{r.cle_ini, texte}}), r.source, q, "C:\\App", 5, 3, 2024, &c);
            const bool nomme =
                std::count(c.illisibles.begin(), c.illisibles.end(), r.cle_ini) +
                    std::count(c.hors_bornes.begin(), c.hors_bornes.end(), r.cle_ini) +
                    std::count(c.bande_refusee.begin(), c.bande_refusee.end(), r.cle_ini) ==
                1;
            EXPECT_TRUE(nomme);
            // The pressure band refused reads as no number: it judges nothing.
            if (c.bande_refusee.empty()) {
                EXPECT_EQ(Valeur_Lue(q, r), Valeur_Lue(defaut, r));
            }
        }
    }
    // The flags and choices of PARAM.INI are within their meanings.
    for (const auto& [cle, texte] : std::map<std::string, std::string>{
             {"SauvegardeEnCours", "2"}, {"sauve_continu", "-1"}, {"type_lien_access", "2"},
             {"CircuitCirculant", "5"}, {"Base_Heure", "3"}}) {
        SCOPED_TRACE(cle);
        ParamBlock q{};
        ConstatsLecture c;
        Lit_Reglages_Ini(Lecteur({{cle, texte}}), SourceIni::Param, q, "C:\\App", 5, 3, 2024, &c);
        EXPECT_EQ(c.hors_bornes, std::vector<std::string>{cle});
        EXPECT_EQ(Valeur_Lue(q, *Reglage_Ini(cle.c_str())), "0");
    }
}

TEST(Reglages, CopyOfFieldsPutsBackOnlyItsFields) {
    ParamBlock p{};
    std::strcpy(p.NomFichier_Seul, "AVANT.TXT");
    p.Periode_Acq = 2.5;
    p.Jour = 4;
    CopieChamps copie{CHAMP_PARAM(NomFichier_Seul), CHAMP_PARAM(Periode_Acq)};
    copie.Prend(p);
    std::strcpy(p.NomFichier_Seul, "APRES.TXT");
    p.Periode_Acq = 9.0;
    p.Jour = 5;
    copie.Remet(p);
    EXPECT_STREQ(p.NomFichier_Seul, "AVANT.TXT");
    EXPECT_EQ(p.Periode_Acq, 2.5);
    EXPECT_EQ(p.Jour, 5);
}

// The rules between the save periods, in the order they are judged, and
// judged only when one of their terms changed: the values the files gave,
// left as they were, are never refused.
TEST(Reglages, RulesBetweenThePeriodsJudgeOnlyWhatChanged) {
    constexpr unsigned TOUT = TERME_ACQUISITION | TERME_PERIODE | TERME_DUREE | TERME_INTERVALLE | TERME_MODE;
    struct Cas {
        double A, P, D;
        int H;
        bool temporaire, intervalle;
        unsigned changes;
        int attendu;
    } cas[] = {
        {0.7, 701, 600, 0, false, true, TOUT, 47},
        {0.7, 1, 600, 0, false, true, TOUT, 48},
        {0.7, 1.4, 600, 0, false, true, TOUT, 0},
        {0.7, 60, 0, 0, false, true, TOUT, 0},  // continuous: the duration is no term
        {0.7, 60, 600, 0, true, true, TOUT, 0},
        {0.7, 60, 600, 1, true, true, TOUT, 0},
        {0.7, 60, 1800, 1, true, true, TOUT, 98},
        {0.7, 60, 60, 0, true, true, TOUT, 49},
        {0.7, 60, 60, 0, true, false, TOUT, 49},   // the circulation's settings
        {0.7, 60, 1800, 1, true, false, TOUT, 0},  // have no interval
        // Untouched values are taken, whatever the rules say of them: the
        // circulation demo as shipped, a long save period.
        {4.32, 5, 12, 0, true, false, 0, 0},
        {1, 12345, 600, 0, false, true, TERME_DUREE | TERME_INTERVALLE, 0},
        // A term changed brings in the rules that weigh it, and those only.
        {4.32, 5, 12, 0, true, false, TERME_DUREE, 0},
        {4.32, 5.5, 12, 0, true, false, TERME_PERIODE, 48},
        {4.32, 5, 12, 0, true, false, TERME_ACQUISITION, 48},
        {1, 12346, 600, 0, false, true, TERME_PERIODE, 47},
        {0.7, 60, 1800, 1, true, true, TERME_PERIODE, 0},
        {0.7, 60, 1800, 1, true, true, TERME_INTERVALLE, 98},
        {0.7, 60, 60, 0, true, true, TERME_DUREE, 49},
        {0.7, 60, 60, 0, true, true, TERME_ACQUISITION, 0},
        // The save mode changed judges the rules of the new mode.
        {0.35, 0.35, 600, 0, false, true, TERME_MODE, 48},
    };
    for (const Cas& c : cas) {
        PeriodesSauvegarde v;
        v.acquisition = c.A;
        v.periode = c.P;
        v.duree = c.D;
        v.intervalle = c.H;
        v.temporaire = c.temporaire;
        v.avec_intervalle = c.intervalle;
        EXPECT_EQ(Regle_Periodes_Enfreinte(v, c.changes), c.attendu)
            << c.A << " " << c.P << " " << c.D << " " << c.H << " changes " << c.changes;
    }
    // The terms of two records.
    ParamBlock a{}, b{};
    EXPECT_EQ(Termes_Changes(a, b), 0u);
    b.Periode_Sauvegarde_Continu = 5;
    b.SauvegardeCoupParCoup = 1;
    EXPECT_EQ(Termes_Changes(a, b), TERME_PERIODE | TERME_MODE);
    b = a;
    b.Periode_Sauvegarde_Intervalle_Temporaire = 2;
    b.Periode_Acq = 0.5;
    EXPECT_EQ(Termes_Changes(a, b), TERME_INTERVALLE | TERME_ACQUISITION);
}

}  // namespace
