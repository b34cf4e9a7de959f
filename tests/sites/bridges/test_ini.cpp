// Site files of both profiles: reading at creation, the writers' key order,
// the number texts, and a round trip through the same key store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "outils_site.h"
#include "tests/support/octets.h"

namespace {

void Remplit_Vardelle(IniMemoire& ini) {
    ini.Ecrit("PARAM", "HLS_REF_0", "1");
    ini.Ecrit("PARAM", "HLS_REF_1", "4");
    ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "3600000");
    ini.Ecrit("PARAM", "INTERVALLE_VITESSE_REELLE", "48");
    ini.Ecrit("PARAM", "INTERVALLE_VITESSE_EXTRAPOLE", "6");
    ini.Ecrit("DEF", "ACTIVATE", "1");
    ini.Ecrit("OFFSET", "DATE", "02/03/2004");
    ini.Ecrit("OFFSET", "HEURE", "10:11:12");
    ini.Ecrit("OFFSET", "HLS2", "0.5");
    ini.Ecrit("OFFSET", "P1A", "-0.125");
    ini.Ecrit("OFFSET", "P4B", "7");
    for (int k = 1; k <= 5; ++k) {
        ini.Ecrit("OFFSET", ("HLS" + std::to_string(k) + "_POS_R").c_str(), std::to_string(k).c_str());
    }
    ini.Ecrit("SEUIL", "HLS3", "5.e-002");
    ini.Ecrit("SEUIL", "P5A", "0.75");
    ini.Ecrit("SEUIL", "P3B", "1.25");
    ini.Ecrit("SEUIL", "P1A_POS_R", "6");
    ini.Ecrit("SEUIL", "P1B_POS_R", "6");
    ini.Ecrit("SEUIL", "P5B_POS_R", "9");
    ini.Ecrit("SEUIL", "DATE", "03/03/2004");
    ini.Ecrit("SEUIL", "HEURE", "08:00:00");
}

}  // namespace

TEST(FichierIniSite, VardelleReadsEveryKeyIntoTheFieldAndItsCopy) {
    IniMemoire ini;
    Remplit_Vardelle(ini);
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
    const QuelmSite& s = e.site;
    EXPECT_EQ(s.HLS_REF_0, 1);  // the key with its trailing blank matches
    EXPECT_EQ(s.HLS_REF_1, 4);
    EXPECT_EQ(s.ACQUISITION_VITESSE, 3600000);
    EXPECT_EQ(s.INTERVALLE_VITESSE_REELLE, 48);
    EXPECT_EQ(e.Nb_Vitesse_Reelle, 24);  // whatever the interval says
    EXPECT_EQ(e.Nb_Vitesse_Extrapole, 6);
    EXPECT_EQ(s.ACTIVATE, 1);
    EXPECT_STREQ(s.date_offset, "02/03/2004");  // "Date" read, "DATE" written
    EXPECT_STREQ(s.copie_heure_offset, "10:11:12");
    EXPECT_EQ(s.offset_a[1], -0.125);
    EXPECT_EQ(s.copie_offset_a[1], -0.125);
    EXPECT_EQ(s.offset_b[4], 7.0);
    EXPECT_EQ(s.seuil_hls[3], 0.05);
    EXPECT_EQ(s.copie_seuil_hls[3], 0.05);
    EXPECT_EQ(s.seuil_a[5], 0.75);
    EXPECT_EQ(s.seuil_b[3], 1.25);
    EXPECT_EQ(s.pos_a[1], 6);
    EXPECT_EQ(s.pos_b[5], 9);
    EXPECT_EQ(s.pos_hls[3], 3);
    EXPECT_STREQ(s.copie_date_seuil, "03/03/2004");
    EXPECT_EQ(s.reseau, 1);
    EXPECT_EQ(s.ordonnee_max[4], 30.0);
}

TEST(FichierIniSite, AnAbsentFileOrSectionGivesZerosButTheSampleCountsStand) {
    IniMemoire vide;
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), vide.Lecteur(), nullptr, avert);
    EXPECT_EQ(e.site.ACTIVATE, 0);  // an absent [DEF] reads as 0, not 1
    // Every section is named missing; no sampling period: the rates are
    // sampled every 10 s, and the key is named.
    EXPECT_EQ(e.site.ACQUISITION_VITESSE, 10000);
    ASSERT_EQ(avert.size(), 2u);
    EXPECT_EQ(avert[0].message, MSG_SITE_PONT_SECTIONS_ABSENTES);
    EXPECT_EQ(avert[0].cle, "[PARAM] [DEF] [OFFSET] [SEUIL]");
    EXPECT_EQ(avert[1].cle, "ACQUISITION_VITESSE");
    avert.clear();
    EXPECT_EQ(e.Nb_Vitesse_Reelle, 24);
    EXPECT_EQ(e.Nb_Vitesse_Extrapole, 6);
    Cree_Site(e, Profil_Mortan(), LecteurIni{}, nullptr, avert);
    EXPECT_EQ(e.site.ACTIVATE, 1);  // no reader at all: creation values
    EXPECT_EQ(e.site.reseau, 2);
    EXPECT_EQ(e.Nb_Vitesse_Reelle, 24);
}

// A site file whose sections are missing whole (a [SEUIL] deleted, MORTAN's
// [PARAM]) names them in its warning, beside the period; a threshold the file
// never gave judges no rate, in the cycle and in the table, until the
// operator gives it.
TEST(FichierIniSite, AMissingSectionIsNamedAndAThresholdNeverGivenRaisesNoAlarm) {
    for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
        SCOPED_TRACE(p->nom);
        const int reseau = p->reseau;
        Installation inst(3);
        inst.Capteur(reseau, 1, TYPE_DOUBLE_ZORT, reseau == 1 ? 2 : 3, 1);
        IniMemoire ini;
        ini.Ecrit("DEF", "ACTIVATE", "1");
        ini.Ecrit("OFFSET", "P1A", "0.");
        // The positions of MORTAN's pairs are in [PARAM], VARDELLE's in [SEUIL].
        if (reseau == 1) {
            ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
        }
        SitePont e;
        std::vector<FauteLecture> avert;
        Cree_Site(e, *p, ini.Lecteur(), inst.reseaux[reseau].get(), avert);
        const auto f = std::find_if(avert.begin(), avert.end(), [](const FauteLecture& a) {
            return a.message == MSG_SITE_PONT_SECTIONS_ABSENTES;
        });
        ASSERT_NE(f, avert.end());
        EXPECT_EQ(f->cle, reseau == 1 ? "[SEUIL]" : "[PARAM] [SEUIL]");
        EXPECT_EQ(f->fichier, p->fichier_ini);
        EXPECT_EQ(f->objet, p->nom);
        // Pair 1 on slot 1, as a [SEUIL] or [PARAM] would have placed it.
        e.site.pos_a[1] = 1;
        e.site.pos_b[1] = 1;
        e.site.Vitesse_Reelle_A[1] = 0.25;
        e.site.Vitesse_Extrapole_A[1] = 0.5;
        ResultatCycle r = Cycle_Site(e, inst.Entrees(reseau));
        EXPECT_EQ(r.alarme_vr, 0);
        EXPECT_EQ(r.alarme_ve, 0);
        EXPECT_EQ(Cellule_Table(e, inst.Entrees(reseau), 1, 0).genre, GenreCellule::Valeur);
        // Given by the operator, the threshold judges.
        std::vector<double> seuils(p->dialogue_seuil.size(), 0.3);
        Valide_Dialogue(e.site, *p, GenreDialogue::Seuil, seuils, "15/12/2026", "10:00:00");
        r = Cycle_Site(e, inst.Entrees(reseau));
        EXPECT_EQ(r.alarme_vr, 0);
        EXPECT_EQ(r.alarme_ve, 1);
        // "Annuler" takes back what was not committed, the threshold never
        // given with it.
        Annule_Dialogue(e.site, *p, GenreDialogue::Seuil);
        EXPECT_EQ(Cycle_Site(e, inst.Entrees(reseau)).alarme_ve, 0);
    }
}

TEST(FichierIniSite, ALongDateIsCutToItsField) {
    IniMemoire ini;
    ini.Ecrit("SEUIL", "DATE", std::string(60, '7').c_str());
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
    EXPECT_EQ(std::strlen(e.site.date_seuil), 31u);
    EXPECT_EQ(std::strlen(e.site.copie_date_seuil), 31u);
}

// A damaged site file (a value cut short, binary, trailing text, absurd
// numbers): each value that is no number alone, or outside its bounds, is
// refused and named in one warning with the file; the sample counts stand.
TEST(FichierIniSite, DamagedValuesAreNamedInOneWarning) {
    std::string binaire = Octets_Binaires(60, 37, 200);
    binaire.erase(std::remove(binaire.begin(), binaire.end(), '\0'), binaire.end());
    struct Cas {
        const char* nom;
        const char* section;
        const char* cle;
        std::string valeur;
        bool nomme;
    };
    const Cas cas[] = {
        {"cut in a number", "SEUIL", "P1A", "0.", false},
        {"binary", "SEUIL", "P1A", binaire, true},
        {"trailing text", "OFFSET", "P2A", "0.5 mm", true},
        {"absurd count", "PARAM", "ACQUISITION_VITESSE", "99999999999999999999", false},
        {"absurd interval", "PARAM", "INTERVALLE_VITESSE_REELLE", "-2147483648", false},
        {"slot beyond any network", "PARAM", "P1A_POS_R", "100", true},
        {"negative slot", "PARAM", "P2B_POS_R", "-1", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IniMemoire ini;
        ini.Ecrit("DEF", "ACTIVATE", "1");
        ini.Ecrit(c.section, c.cle, c.valeur.c_str());
        SitePont e;
        std::vector<FauteLecture> avert;
        Cree_Site(e, Profil_Mortan(), ini.Lecteur(), nullptr, avert);
        const std::string cle = std::string(c.section) + "/" + c.cle;
        std::size_t nommes = 0;
        for (const FauteLecture& a : avert) {
            if (a.message != MSG_SITE_PONT_ILLISIBLES) continue;
            EXPECT_EQ(a.cle, cle);
            ++nommes;
            EXPECT_EQ(a.fichier, "QUELM_MORTAN.INI");
            EXPECT_EQ(a.objet, Profil_Mortan().nom);
        }
        EXPECT_EQ(nommes, c.nomme ? 1u : 0u);
        EXPECT_EQ(e.site.ACTIVATE, 1);
        EXPECT_EQ(e.Nb_Vitesse_Reelle, 24);
        EXPECT_EQ(e.Nb_Vitesse_Extrapole, 6);
    }
}

// Pair 5's channel B has a threshold in the file like the other nine: read
// at creation, it is what the threshold writer puts back (not 0, which would
// hold the rate alarms and the relay on for good).
TEST(FichierIniSite, VardellePairFiveBThresholdIsReadAndWrittenBack) {
    IniMemoire ini;
    Remplit_Vardelle(ini);
    ini.Ecrit("SEUIL", "P5B", "4.e-003");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
    EXPECT_EQ(e.site.seuil_b[5], 0.004);
    EXPECT_EQ(e.site.copie_seuil_b[5], 0.004);
    EXPECT_TRUE(avert.empty());
    // The dialog has no field for it: a commit and the writer keep the file's value.
    Sortie_Dialogue(e.site, Profil_Vardelle(), GenreDialogue::Seuil);
    EXPECT_EQ(Ecrit_Seuils(e.site, Profil_Vardelle(), ini.Ecrivain()), 0);
    EXPECT_EQ(ini.Lit("SEUIL", "P5B"), "4.e-003");
}

// A sampling period missing, zero or negative would fire the rate timer as
// fast as the platform allows, one beyond an hour stretch the 24-sample rate
// past a day (and beyond 24.8 days never fire): the delivered files' 10 s is
// taken and the key named once, in its own warning.
TEST(FichierIniSite, AMissingOrNonPositiveSamplingPeriodTakesTenSecondsAndIsNamed) {
    struct Cas {
        const char* valeur;  // null: no key
        int32_t periode;
        bool nomme;
    };
    const Cas cas[] = {{"10000", 10000, false},      {"250", 250, false},
                       {"3600000", 3600000, false},  {nullptr, 10000, true},
                       {"0", 10000, true},           {"-5", 10000, true},
                       {"abc", 10000, true},         {"0x10", 10000, true},
                       {"3600001", 10000, true},     {"99999999999", 10000, true}};
    for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(p->nom) + " " + (c.valeur ? c.valeur : "absent"));
            IniMemoire ini;
            ini.Ecrit("DEF", "ACTIVATE", "1");
            if (c.valeur) ini.Ecrit("PARAM", "ACQUISITION_VITESSE", c.valeur);
            SitePont e;
            std::vector<FauteLecture> avert;
            Cree_Site(e, *p, ini.Lecteur(), nullptr, avert);
            EXPECT_EQ(e.site.ACQUISITION_VITESSE, c.periode);
            const auto f = std::find_if(avert.begin(), avert.end(), [](const FauteLecture& a) {
                return a.message == MSG_SITE_PONT_PERIODE;
            });
            ASSERT_EQ(f != avert.end(), c.nomme);
            if (!c.nomme) continue;
            EXPECT_EQ(f->cle, "ACQUISITION_VITESSE");
            EXPECT_EQ(f->fichier, p->fichier_ini);
            EXPECT_EQ(f->objet, p->nom);
            EXPECT_EQ(f->nombre, 10000);
            EXPECT_EQ(f->attendu, SITE_PERIODE_VITESSES_MAX_MS);
            for (const FauteLecture& a : avert) EXPECT_NE(a.message, MSG_SITE_PONT_ILLISIBLES) << a.cle;
        }
    }
}

// A threshold or an offset beyond a double (4.e5003 for 4.e-003), beyond any
// installation (1e308), not finite or no number is refused at reading and
// named with the refused keys; a value that is not finite is never written
// into the site file (its line stays, the key counts as not written).
TEST(FichierIniSite, NonFiniteValuesAreRefusedWhenReadAndNeverWritten) {
    struct Cas {
        const char* section;
        const char* cle;
        const char* valeur;
        ChampSite champ;
        int k;
        bool refuse;
    };
    const Cas cas[] = {
        {"SEUIL", "P1A", "4.e5003", ChampSite::SeuilA, 1, true},
        {"SEUIL", "HLS2", "-1e400", ChampSite::SeuilHls, 2, true},
        {"OFFSET", "P2A", "7e999 mm", ChampSite::OffsetA, 2, true},
        {"SEUIL", "P1B", "4.e-5003", ChampSite::SeuilB, 1, true},  // below any double
        {"OFFSET", "P1A", "1e308", ChampSite::OffsetA, 1, true},
        {"OFFSET", "HLS1", "-1e308", ChampSite::OffsetHls, 1, true},
        {"OFFSET", "P2A", "1.#INF", ChampSite::OffsetA, 2, true},
        {"SEUIL", "P2A", "nan", ChampSite::SeuilA, 2, true},
        {"SEUIL", "P3A", "0x10", ChampSite::SeuilA, 3, true},
        {"SEUIL", "P4A", "0,5", ChampSite::SeuilA, 4, true},
        {"SEUIL", "P5A", "4.e-003", ChampSite::SeuilA, 5, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cle) + "=" + c.valeur);
        IniMemoire ini;
        ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
        ini.Ecrit(c.section, c.cle, c.valeur);
        SitePont e;
        std::vector<FauteLecture> avert;
        Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
        const double v = *Champ_Reel(e.site, c.champ, c.k);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(*Champ_Copie_Reel(e.site, c.champ, c.k), v);
        const bool nomme = !avert.empty() && avert[0].message == MSG_SITE_PONT_ILLISIBLES &&
                           avert[0].cle == std::string(c.section) + "/" + c.cle;
        EXPECT_EQ(nomme, c.refuse);
        if (c.refuse) {
            EXPECT_EQ(v, 0.0);
        }
    }

    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), LecteurIni{}, nullptr, avert);
    IniMemoire ini;
    ini.Ecrit("SEUIL", "P1A", "4.e-003");
    ini.Ecrit("OFFSET", "HLS3", "0.5");
    e.site.seuil_a[1] = std::numeric_limits<double>::infinity();
    e.site.seuil_a[2] = 2.0;
    e.site.offset_hls[3] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Ecrit_Seuils(e.site, Profil_Vardelle(), ini.Ecrivain()), 1);
    EXPECT_EQ(Ecrit_Offsets(e.site, Profil_Vardelle(), ini.Ecrivain()), 1);
    EXPECT_EQ(ini.Lit("SEUIL", "P1A"), "4.e-003");
    EXPECT_EQ(ini.Lit("SEUIL", "P2A"), "2.");
    EXPECT_EQ(ini.Lit("OFFSET", "HLS3"), "0.5");
}

TEST(FichierIniSite, WritersKeepEachSiteKeyOrderAndNumberText) {
    SitePont v;
    std::vector<FauteLecture> avert;
    Cree_Site(v, Profil_Vardelle(), LecteurIni{}, nullptr, avert);
    v.site.offset_hls[1] = 12.0;
    v.site.offset_a[2] = 0.05;
    v.site.offset_b[3] = 123.456789;
    v.site.seuil_b[5] = 0.3333333333;
    IniMemoire ini;
    EXPECT_EQ(Ecrit_Offsets(v.site, Profil_Vardelle(), ini.Ecrivain()), 0);
    EXPECT_EQ(Ecrit_Seuils(v.site, Profil_Vardelle(), ini.Ecrivain()), 0);
    EXPECT_EQ(ini.Cles("OFFSET"),
              (std::vector<std::string>{"HLS1", "HLS2", "HLS3", "HLS4", "HLS5", "P1A", "P2A",
                                        "P3A", "P4A", "P5A", "P1B", "P2B", "P3B", "P4B", "DATE",
                                        "HEURE"}));
    EXPECT_EQ(ini.Cles("SEUIL"),
              (std::vector<std::string>{"HLS1", "HLS2", "HLS3", "HLS4", "HLS5", "P1A", "P1B",
                                        "P2A", "P2B", "P3A", "P3B", "P4A", "P4B", "P5A", "P5B",
                                        "DATE", "HEURE"}));
    EXPECT_EQ(ini.Lit("OFFSET", "HLS1"), "12.");
    EXPECT_EQ(ini.Lit("OFFSET", "P2A"), "5.e-002");
    EXPECT_EQ(ini.Lit("OFFSET", "P3B"), "123.45679");
    EXPECT_EQ(ini.Lit("OFFSET", "HLS2"), "0.");
    EXPECT_EQ(ini.Lit("SEUIL", "P5B"), "0.33333333");
    EXPECT_EQ(ini.Lit("OFFSET", "DATE"), "");

    SitePont m;
    Cree_Site(m, Profil_Mortan(), LecteurIni{}, nullptr, avert);
    IniMemoire ini_m;
    Ecrit_Offsets(m.site, Profil_Mortan(), ini_m.Ecrivain());
    Ecrit_Seuils(m.site, Profil_Mortan(), ini_m.Ecrivain());
    Ecrit_Activation(m.site, ini_m.Ecrivain());
    EXPECT_EQ(ini_m.Cles("OFFSET"),
              (std::vector<std::string>{"P1A", "P2A", "P1B", "P2B", "DATE", "HEURE"}));
    EXPECT_EQ(ini_m.Cles("SEUIL"),
              (std::vector<std::string>{"P1A", "P1B", "P2A", "P2B", "DATE", "HEURE"}));
    EXPECT_EQ(ini_m.Lit("DEF", "ACTIVATE"), "1");
}

TEST(FichierIniSite, AFailedKeyIsCountedAndTheOtherKeysAreStillWritten) {
    SitePont v;
    std::vector<FauteLecture> avert;
    Cree_Site(v, Profil_Vardelle(), LecteurIni{}, nullptr, avert);
    v.site.seuil_a[1] = 2.0;
    IniMemoire ini;
    ini.echoue_sur = "HLS3";
    EXPECT_EQ(Ecrit_Seuils(v.site, Profil_Vardelle(), ini.Ecrivain()), 1);
    EXPECT_EQ(ini.Lit("SEUIL", "P1A"), "2.");
    EXPECT_EQ(ini.Cles("SEUIL").size(), 16u);
}

TEST(FichierIniSite, BothProfilesReadBackWhatTheyWrote) {
    for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
        SCOPED_TRACE(p->nom);
        IniMemoire ini;
        if (p == &Profil_Vardelle()) Remplit_Vardelle(ini);
        SitePont a;
        std::vector<FauteLecture> avert;
        Cree_Site(a, *p, ini.Lecteur(), nullptr, avert);
        // Change every value a dialog can reach, small and negative ones too.
        double v = -0.0375;
        for (const ChampDialogue& c : p->dialogue_offset) {
            *Champ_Reel(a.site, c.champ, c.k) = v;
            v = v * -3.1 + 0.001;
        }
        for (const ChampDialogue& c : p->dialogue_seuil) {
            *Champ_Reel(a.site, c.champ, c.k) = v;
            v = v * 1.7 - 0.0021;
        }
        std::strcpy(a.site.date_seuil, "31/12/2026");
        std::strcpy(a.site.heure_seuil, "23:59:59");
        a.site.ACTIVATE = 0;
        EXPECT_EQ(Ecrit_Offsets(a.site, *p, ini.Ecrivain()), 0);
        EXPECT_EQ(Ecrit_Seuils(a.site, *p, ini.Ecrivain()), 0);
        EXPECT_EQ(Ecrit_Activation(a.site, ini.Ecrivain()), 0);
        SitePont b;
        Cree_Site(b, *p, ini.Lecteur(), nullptr, avert);
        // Eight significant digits: the values come back to that precision.
        for (const auto* table : {&p->dialogue_offset, &p->dialogue_seuil}) {
            for (const ChampDialogue& c : *table) {
                const double x = *Champ_Reel(a.site, c.champ, c.k);
                const double y = *Champ_Reel(b.site, c.champ, c.k);
                EXPECT_NEAR(y, x, std::fabs(x) * 1e-7) << c.libelle;
                EXPECT_EQ(*Champ_Copie_Reel(b.site, c.champ, c.k), y) << c.libelle;
                // Written again, the text does not move.
                EXPECT_EQ(Texte_Ini_Site(y), Texte_Ini_Site(x)) << c.libelle;
            }
        }
        EXPECT_STREQ(b.site.date_seuil, "31/12/2026");
        EXPECT_STREQ(b.site.copie_heure_seuil, "23:59:59");
        EXPECT_EQ(b.site.ACTIVATE, 0);
    }
}

TEST(FichierIniSite, MortanReadsItsPositionsAndInputsFromParam) {
    IniMemoire ini;
    ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
    ini.Ecrit("PARAM", "P4A_POS_R", "7");
    ini.Ecrit("PARAM", "P4B_POS_R", "8");
    ini.Ecrit("PARAM", "BIN_1A_POS_R", "10");  // written without the blank
    ini.Ecrit("PARAM", "BIN_2A_POS_R ", "11");
    ini.Ecrit("PARAM", "BIN_1B_POS_R ", "12");
    ini.Ecrit("PARAM", "HLS_REF_1 ", "4");
    ini.Ecrit("OFFSET", "DATE", "01/01/2001");
    ini.Ecrit("SEUIL", "P4A_POS_R", "3");  // VARDELLE's section: not MORTAN's
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Mortan(), ini.Lecteur(), nullptr, avert);
    EXPECT_EQ(e.site.pos_a[4], 7);
    EXPECT_EQ(e.site.pos_b[4], 8);
    EXPECT_EQ(e.site.pos_bin_a[1], 10);
    EXPECT_EQ(e.site.pos_bin_a[2], 11);
    EXPECT_EQ(e.site.pos_bin_b[1], 12);
    EXPECT_EQ(e.site.HLS_REF_1, 0);
    EXPECT_STREQ(e.site.date_offset, "");
    // Of its own [SEUIL] and [DEF] the file holds nothing: named.
    ASSERT_EQ(avert.size(), 1u);
    EXPECT_EQ(avert[0].message, MSG_SITE_PONT_SECTIONS_ABSENTES);
    EXPECT_EQ(avert[0].cle, "[DEF] [SEUIL]");
}

TEST(FichierIniSite, AReferenceOutsideTheNetworkIsAbsentWithOneWarning) {
    Installation inst;
    for (int s = 1; s <= 5; ++s) inst.Capteur(1, s, TYPE_HLS1);
    IniMemoire ini;
    ini.Ecrit("DEF", "ACTIVATE", "1");
    ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
    ini.Ecrit("SEUIL", "HLS2", "1.");
    // HLS_REF_0 missing (0, the statistics slot), HLS_REF_1 beyond the network.
    ini.Ecrit("PARAM", "HLS_REF_1 ", "42");
    for (int k = 1; k <= 5; ++k) {
        ini.Ecrit("OFFSET", ("HLS" + std::to_string(k) + "_POS_R").c_str(), std::to_string(k).c_str());
    }
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), inst.reseaux[1].get(), avert);
    ASSERT_EQ(avert.size(), 2u);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(avert[g].message, MSG_SITE_PONT_REFERENCE);
        EXPECT_EQ(avert[g].cle, "HLS_REF_" + std::to_string(g));
        EXPECT_EQ(avert[g].attendu, Profil_Vardelle().reseau);
    }
    EXPECT_EQ(avert[1].nombre, 42);
    const EntreesSite in = inst.Entrees(1);
    for (int t = 1; t <= 30; ++t) {
        inst.reseaux[1]->capteur[2].valeur[1] = 0.1 * t;
        inst.reseaux[1]->capteur[0].valeur[1] = -5.0 * t;  // statistics slot
        Echantillonne(e, in);
    }
    EXPECT_EQ(e.site.Vitesse_Reelle_HLS[2], 0.0);
    EXPECT_EQ(e.site.Vitesse_Extrapole_HLS[2], 0.0);
    EXPECT_EQ(Cellule_Table(e, in, 2, 6).genre, GenreCellule::Grisee);
    EXPECT_EQ(Cellule_Table(e, in, 2, 4).genre, GenreCellule::Valeur);
}

TEST(FichierIniSite, AReferenceChosenBySlotOtherThanByRankIsWarnedOnce) {
    IniMemoire ini;
    ini.Ecrit("PARAM", "HLS_REF_0 ", "1");
    ini.Ecrit("PARAM", "HLS_REF_1 ", "4");
    ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
    ini.Ecrit("OFFSET", "HLS2_POS_R", "5");  // rank 2 (reference 0), slot 5 (reference 1)
    ini.Ecrit("OFFSET", "HLS5_POS_R", "2");
    ini.Ecrit("DEF", "ACTIVATE", "1");
    ini.Ecrit("SEUIL", "HLS2", "1.");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
    ASSERT_EQ(avert.size(), 1u);
    EXPECT_EQ(avert[0].message, MSG_SITE_PONT_EMPLACEMENT);
    EXPECT_EQ(avert[0].cle, "HLS2");
    EXPECT_EQ(avert[0].nombre, 5);
}

TEST(FichierIniSite, DialogTextsUseFourSignificantDigits) {
    EXPECT_EQ(Texte_Dialogue_Site(0.5), "0.5");
    EXPECT_EQ(Texte_Dialogue_Site(12), "12.");
    EXPECT_EQ(Texte_Dialogue_Site(-3.25), "-3.25");
    EXPECT_EQ(Texte_Dialogue_Site(0), "0.");
    EXPECT_EQ(Texte_Dialogue_Site(1234.4), "1234");  // four integer digits: no point
    EXPECT_EQ(Texte_Dialogue_Site(999.94), "999.9");
    EXPECT_EQ(Texte_Ini_Site(12345678.0), "12345678");
    EXPECT_EQ(Texte_Ini_Site(1234567.0), "1234567.");
    EXPECT_EQ(Texte_Dialogue_Site(0.05), "5.e-002");
    EXPECT_EQ(Texte_Dialogue_Site(0.123456, 6), "0.123456");
}

TEST(DialoguesSite, ValidateCommitRestoreAndTheFirstOpeningShowsTheStoredValues) {
    IniMemoire ini;
    ini.Ecrit("OFFSET", "P1A", "-0.125");
    ini.Ecrit("SEUIL", "HLS2", "0.5");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
    const ProfilSite& p = Profil_Vardelle();
    QuelmSite& s = e.site;
    // First opening without a stored date: the fields show the record.
    Ouvre_Dialogue(s, GenreDialogue::Offset, "01/02/2026", "10:00:00");
    EXPECT_STREQ(s.copie_date_offset, "01/02/2026");
    std::vector<std::string> textes = Textes_Dialogue(s, p, GenreDialogue::Offset);
    EXPECT_EQ(textes[5], "-0.125");  // F1X_VD, pair 1 A
    // "Valider" then "Annuler": back to the committed values and date.
    std::vector<double> champs(p.dialogue_offset.size(), 1.5);
    Valide_Dialogue(s, p, GenreDialogue::Offset, champs, "02/02/2026", "11:00:00");
    EXPECT_EQ(s.offset_a[1], 1.5);
    EXPECT_EQ(s.offset_a[5], 1.5);
    EXPECT_STREQ(s.date_offset, "02/02/2026");
    Annule_Dialogue(s, p, GenreDialogue::Offset);
    EXPECT_EQ(s.offset_a[1], -0.125);
    EXPECT_STREQ(s.date_offset, "01/02/2026");
    // "Valider" then "Sortir": committed.
    Valide_Dialogue(s, p, GenreDialogue::Offset, champs, "03/02/2026", "12:00:00");
    Sortie_Dialogue(s, p, GenreDialogue::Offset);
    EXPECT_EQ(s.copie_offset_hls[3], 1.5);
    EXPECT_STREQ(s.copie_heure_offset, "12:00:00");
    // VARDELLE's "R.A.Z" does nothing; MORTAN's clears its four thresholds
    // until "Annuler", and its commit leaves the levelling copies alone.
    EXPECT_FALSE(Raz_Dialogue_Seuil(s, p));
    EXPECT_EQ(s.seuil_hls[2], 0.5);
    SitePont m;
    ini.Ecrit("SEUIL", "P2B", "0.25");
    Cree_Site(m, Profil_Mortan(), ini.Lecteur(), nullptr, avert);
    m.site.seuil_hls[1] = 9.0;
    EXPECT_TRUE(Raz_Dialogue_Seuil(m.site, Profil_Mortan()));
    EXPECT_EQ(m.site.seuil_b[2], 0.0);
    Sortie_Dialogue(m.site, Profil_Mortan(), GenreDialogue::Seuil);
    EXPECT_EQ(m.site.copie_seuil_b[2], 0.0);
    EXPECT_EQ(m.site.copie_seuil_hls[1], 0.0);
    m.site.seuil_b[2] = 3.0;
    Annule_Dialogue(m.site, Profil_Mortan(), GenreDialogue::Seuil);
    EXPECT_EQ(m.site.seuil_b[2], 0.0);
    EXPECT_EQ(m.site.seuil_hls[1], 9.0);
}

// What the operator types in an offset or threshold field is a number as a
// whole within the bounds the site file is read back with, or nothing of the
// dialog is taken: an entry that overflows would put "1.#INF" in the site
// file or raise the alarm, one that only begins with a number would be
// another value, one beyond a billion would be written and then refused at
// the next start (the field back to its creation value).  What is taken is
// written and read back equal.
TEST(DialoguesSite, EntriesThatAreNoFiniteNumbersTakeNothing) {
    for (const GenreDialogue g : {GenreDialogue::Offset, GenreDialogue::Seuil}) {
        for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
            SitePont e;
            std::vector<FauteLecture> avert;
            IniMemoire ini;
            ini.Ecrit("OFFSET", "P1A", "-0.125");
            ini.Ecrit("SEUIL", "P1A", "0.5");
            Cree_Site(e, *p, ini.Lecteur(), nullptr, avert);
            QuelmSite& s = e.site;
            Ouvre_Dialogue(s, g, "01/02/2026", "10:00:00");
            const std::vector<std::string> avant = Textes_Dialogue(s, *p, g);
            const std::size_t n = avant.size();
            ASSERT_GE(n, 2u);
            const struct {
                const char* texte;
                bool pris;
            } cas[] = {{"1e999", false},   {"-1e999", false},   {"inf", false},    {"nan", false},
                       {"1,5", false},     {"0.25 mm", false},  {"", false},       {"0x10", false},
                       {"0.5 ; mm", false}, {"1e308", false},   {"1e300", false},  {"2e9", false},
                       {"-2e9", false},    {"  2.5e1 ", true},  {"-1e9", true},    {"1e9", true},
                       {"0.123456789", true}};
            for (const auto& c : cas) {
                std::vector<std::string> textes(n, "0.75");
                textes[1] = c.texte;
                const std::vector<std::size_t> refus =
                    Valide_Textes_Dialogue(s, *p, g, textes, "02/02/2026", "11:00:00");
                if (c.pris) {
                    EXPECT_TRUE(refus.empty()) << c.texte;
                    EXPECT_EQ(Textes_Dialogue(s, *p, g)[0], "0.75") << c.texte;
                    // Written to the site file and read back at the next
                    // start: the same values, none refused.
                    Sortie_Dialogue(s, *p, g);
                    IniMemoire fichier;
                    fichier.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
                    const EcrivainCle ecrit = [&fichier](const char* sec, const char* cle, const char* v) {
                        fichier.Ecrit(sec, cle, v);
                        return true;
                    };
                    EXPECT_EQ(g == GenreDialogue::Offset ? Ecrit_Offsets(s, *p, ecrit) : Ecrit_Seuils(s, *p, ecrit), 0);
                    SitePont relu;
                    std::vector<FauteLecture> avert_relu;
                    Cree_Site(relu, *p, fichier.Lecteur(), nullptr, avert_relu);
                    EXPECT_EQ(Textes_Dialogue(relu.site, *p, g, 17), Textes_Dialogue(s, *p, g, 17)) << c.texte;
                    // None refused (the file holds one dialog's section
                    // only: the others are named missing).
                    for (const FauteLecture& f : avert_relu)
                        if (f.message != MSG_SITE_PONT_SECTIONS_ABSENTES) ADD_FAILURE() << c.texte << ": " << f.cle;
                    Annule_Dialogue(s, *p, g);
                    continue;
                }
                EXPECT_EQ(refus, std::vector<std::size_t>{1}) << c.texte;
                EXPECT_EQ(Textes_Dialogue(s, *p, g), avant) << c.texte;  // not even the good ones
                EXPECT_STREQ(g == GenreDialogue::Offset ? s.date_offset : s.date_seuil, "01/02/2026");
            }
        }
    }
}

TEST(DialoguesSite, OffsetsAndRatesOfASlotComeFromItsOwnPositionOnly) {
    Installation inst;
    inst.Capteur(2, 1, TYPE_DOUBLE_ZORT, 3);
    inst.Capteur(2, 4, TYPE_DOUBLE_ZORT, 3);
    SitePont m;
    std::vector<FauteLecture> avert;
    Cree_Site(m, Profil_Mortan(), LecteurIni{}, nullptr, avert);
    m.site.pos_a[1] = 1;
    m.site.pos_b[2] = 1;
    m.site.pos_a[4] = 4;
    m.site.offset_a[1] = 0.5;
    m.site.offset_b[2] = 0.75;
    m.site.Vitesse_Reelle_A[3] = 8.0;  // must not stand in for an unmatched slot
    m.site.Vitesse_Reelle_A[4] = 0.125;
    Selection_Offset_Capteur(m, inst.reseaux[2].get(), 1);
    EXPECT_EQ(m.site.offsets_choisis[0], 0.5);
    EXPECT_EQ(m.site.offsets_choisis[1], 0.75);
    m.site.pos_bin_b[2] = 1;  // the same slot as an on-off input of pair 2
    Selection_Offset_Capteur(m, inst.reseaux[2].get(), 1);
    EXPECT_EQ(m.site.offsets_choisis[1], 0.0);
    EXPECT_EQ(Vitesse_Du_Slot(m, TYPE_DOUBLE_ZORT, 4, 0, true), 0.125);
    EXPECT_EQ(Vitesse_Du_Slot(m, TYPE_DOUBLE_ZORT, 4, 1, true), 0.0);
    EXPECT_EQ(Vitesse_Du_Slot(m, TYPE_DOUBLE_ZORT, 7, 0, true), 0.0);
}
