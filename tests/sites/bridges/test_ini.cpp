// Site files of both profiles: reading at creation, the writers' key order,
// the number texts, and a round trip through the same key store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "core/nombres.h"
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

// Every field of a dialog given `valeur(i)` (its position i in the table),
// as a "Valider" takes the boxes.
ValidationSite Toutes(const ProfilSite& p, GenreDialogue g,
                      const std::function<double(std::size_t)>& valeur) {
    std::vector<SaisieSite> saisies;
    for (std::size_t i = 0; i < Champs_Dialogue(p, g).size(); ++i)
        saisies.push_back({i, true, valeur(i)});
    return Valide_Saisies(p, g, saisies);
}

// A crack meter in slot 1 of the profile's network, on its site's rack.
void Paire_Slot_1(Installation& inst, const ProfilSite& p) {
    inst.Capteur(p.reseau, 1, TYPE_DOUBLE_ZORT, p.racks.front(), 1);
}

// The first warning of `message`, null when none.
const FauteLecture* Avertissement(const std::vector<FauteLecture>& avert,
                                  MessageProgramme message) {
    for (const FauteLecture& a : avert)
        if (a.message == message) return &a;
    return nullptr;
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
        Paire_Slot_1(inst, *p);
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
        const FauteLecture* f = Avertissement(avert, MSG_SITE_PONT_SECTIONS_ABSENTES);
        ASSERT_NE(f, nullptr);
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
        // Given by the operator (once the file holds it), the threshold judges.
        Applique_Validation(e, GenreDialogue::Seuil,
                            Toutes(*p, GenreDialogue::Seuil, [](std::size_t) { return 0.3; }),
                            "15/12/2026", "10:00:00");
        r = Cycle_Site(e, inst.Entrees(reseau));
        EXPECT_EQ(r.alarme_vr, 0);
        EXPECT_EQ(r.alarme_ve, 1);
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
    // The dialog has no field for it: a threshold validated writes its own
    // key, never this one.
    const ValidationSite v =
        Valide_Saisies(Profil_Vardelle(), GenreDialogue::Seuil, {{3, true, 2.0}});
    EXPECT_EQ(Ecrit_Reglages(Profil_Vardelle(), GenreDialogue::Seuil, v, "01/01/2026", "10:00:00",
                             ini.Ecrivain()),
              0);
    EXPECT_EQ(ini.Lit("SEUIL", "P1A"), "2.");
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

// A sampling period shorter than the acquisition cycle (1 ms, which the
// bounds used to take) samples one reading over and over, and every rate
// stays 0: refused, the site samples every 10 s (or every cycle, when the
// cycle is longer), and the key is named with the bounds and why.  One cycle
// exactly, or more, is taken.
TEST(FichierIniSite, ASamplingPeriodShorterThanTheAcquisitionCycleIsRefusedAndNamed) {
    struct Cas {
        const char* valeur;
        int32_t cycle_ms;
        int32_t periode;
        bool nomme;
    };
    const Cas cas[] = {
        {"1", 960, 10000, true},         {"959", 960, 10000, true},      {"960", 960, 960, false},
        {"10000", 960, 10000, false},    {"1", 0, 1, false},             {"5000", 12000, 12000, true},
        {"12000", 12000, 12000, false},  {"3600000", 12000, 3600000, false},
    };
    for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(p->nom) + " " + c.valeur + " ms, cycle " + std::to_string(c.cycle_ms));
            IniMemoire ini;
            ini.Ecrit("DEF", "ACTIVATE", "1");
            ini.Ecrit("PARAM", "ACQUISITION_VITESSE", c.valeur);
            SitePont e;
            std::vector<FauteLecture> avert;
            Cree_Site(e, *p, ini.Lecteur(), nullptr, avert, c.cycle_ms);
            EXPECT_EQ(e.site.ACQUISITION_VITESSE, c.periode);
            const auto f = std::find_if(avert.begin(), avert.end(), [](const FauteLecture& a) {
                return a.message == MSG_SITE_PONT_PERIODE;
            });
            ASSERT_EQ(f != avert.end(), c.nomme);
            if (!c.nomme) continue;
            EXPECT_EQ(f->texte, std::to_string(c.cycle_ms));
            EXPECT_EQ(f->nombre, c.periode);
            EXPECT_EQ(f->attendu, SITE_PERIODE_VITESSES_MAX_MS);
            EXPECT_EQ(f->cle, "ACQUISITION_VITESSE");
        }
    }
    // The one table of the key, for the reader.
    long long minimum = 0, maximum = 0;
    Bornes_Periode_Vitesses(960, minimum, maximum);
    EXPECT_EQ(minimum, 960);
    EXPECT_EQ(maximum, SITE_PERIODE_VITESSES_MAX_MS);
    Bornes_Periode_Vitesses(0, minimum, maximum);
    EXPECT_EQ(minimum, 1);
}

// A threshold or an offset beyond a double (4.e5003 for 4.e-003), beyond any
// installation (1e308), not finite or no number is refused at reading and
// named with the refused keys; a value that is not finite is never taken by
// a dialog, nor written into the site file.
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

    IniMemoire ini;
    ini.Ecrit("SEUIL", "P1A", "4.e-003");
    ini.Ecrit("OFFSET", "HLS3", "0.5");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const GenreDialogue g : {GenreDialogue::Offset, GenreDialogue::Seuil}) {
        const ValidationSite v =
            Valide_Saisies(Profil_Vardelle(), g, {{2, true, 2.0}, {3, true, inf}, {4, true, nan}});
        EXPECT_EQ(v.refus, (std::vector<std::size_t>{3, 4}));
        EXPECT_TRUE(v.valeurs.empty());
        EXPECT_EQ(Ecrit_Reglages(Profil_Vardelle(), g, v, "01/01/2026", "10:00:00", ini.Ecrivain()),
                  0);
    }
    EXPECT_EQ(ini.Lit("SEUIL", "P1A"), "4.e-003");
    EXPECT_EQ(ini.Lit("OFFSET", "HLS3"), "0.5");
    EXPECT_EQ(ini.Cles("SEUIL").size(), 1u);
    EXPECT_EQ(ini.Cles("OFFSET").size(), 1u);
}

// A threshold is not negative (a rate is judged by its magnitude): -1 in the
// site file is refused and named as any value beyond its bounds, judges no
// rate, and stays in the file, shown in its box as the file holds it; a
// dialog refuses it too, with the bounds it names.  An offset may be
// negative; a threshold of 0 is one.
TEST(FichierIniSite, ANegativeThresholdIsRefusedByTheReaderAndTheDialogAlike) {
    for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
        SCOPED_TRACE(p->nom);
        const int reseau = p->reseau;
        Installation inst(3);
        Paire_Slot_1(inst, *p);
        IniMemoire ini;
        ini.Ecrit("DEF", "ACTIVATE", "1");
        ini.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
        ini.Ecrit("SEUIL", "P1A", "-1");
        ini.Ecrit("SEUIL", "P1B", "0.");
        ini.Ecrit("OFFSET", "P1A", "-1");
        SitePont e;
        std::vector<FauteLecture> avert;
        Cree_Site(e, *p, ini.Lecteur(), inst.reseaux[reseau].get(), avert);
        const FauteLecture* f = Avertissement(avert, MSG_SITE_PONT_ILLISIBLES);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cle, "SEUIL/P1A");
        EXPECT_FALSE(e.site.seuil_donne_a[1]);
        EXPECT_TRUE(e.site.seuil_donne_b[1]);
        EXPECT_EQ(e.site.offset_a[1], -1.0);
        // Channel A's rate judged by no threshold; channel B's by its 0.
        e.site.pos_a[1] = 1;
        e.site.Vitesse_Reelle_A[1] = 5.0;
        EXPECT_EQ(Cellule_Table(e, inst.Entrees(reseau), 1, 0).genre, GenreCellule::Valeur);
        const std::vector<ChampDialogue>& champs = Champs_Dialogue(*p, GenreDialogue::Seuil);
        const std::size_t position =
            std::find_if(
                champs.begin(), champs.end(),
                [](const ChampDialogue& c) { return c.champ == ChampSite::SeuilA && c.k == 1; }) -
            champs.begin();
        ASSERT_LT(position, champs.size());
        const ChampDialogue& seuil_a1 = champs[position];
        const BoiteSite b = Boite_Champ(e, seuil_a1);
        EXPECT_FALSE(b.nombre);
        EXPECT_EQ(b.texte, "-1");

        const ValidationSite v = Valide_Saisies(*p, GenreDialogue::Seuil, {{position, true, -1.0}});
        EXPECT_EQ(v.refus, std::vector<std::size_t>{position});
        EXPECT_EQ(Nom_Bornes(seuil_a1.libelle, Bornes_Reel_Site(seuil_a1.champ)),
                  std::string(seuil_a1.libelle) + " [0 ; 1e+009]");
        EXPECT_TRUE(
            Valide_Saisies(*p, GenreDialogue::Seuil, {{position, true, 0.0}}).refus.empty());
        EXPECT_TRUE(Valide_Saisies(*p, GenreDialogue::Offset, {{0, true, -1.0}}).refus.empty());
    }
}

// A validation writes its keys in the order of the site's writer, then the
// date and time of the change, with 8 significant digits.
TEST(FichierIniSite, WritersKeepEachSiteKeyOrderAndNumberText) {
    const double valeurs[] = {12.0, 0.05, 123.456789, 0.0, 0.3333333333};
    auto valeur = [&valeurs](std::size_t i) { return valeurs[i % 5]; };
    IniMemoire ini;
    const ProfilSite& v = Profil_Vardelle();
    EXPECT_EQ(Ecrit_Reglages(v, GenreDialogue::Offset, Toutes(v, GenreDialogue::Offset, valeur),
                             "01/02/2026", "10:00:00", ini.Ecrivain()),
              0);
    EXPECT_EQ(Ecrit_Reglages(v, GenreDialogue::Seuil, Toutes(v, GenreDialogue::Seuil, valeur), "",
                             "", ini.Ecrivain()),
              0);
    EXPECT_EQ(ini.Cles("OFFSET"),
              (std::vector<std::string>{"HLS1", "HLS2", "HLS3", "HLS4", "HLS5", "P1A", "P2A",
                                        "P3A", "P4A", "P5A", "P1B", "P2B", "P3B", "P4B", "DATE",
                                        "HEURE"}));
    // The thresholds the dialog has no field for are not written.
    EXPECT_EQ(ini.Cles("SEUIL"),
              (std::vector<std::string>{"HLS2", "HLS3", "HLS5", "P1A", "P1B", "P2A", "P2B", "P3A",
                                        "P3B", "P4A", "P4B", "P5A", "DATE", "HEURE"}));
    EXPECT_EQ(ini.Lit("OFFSET", "HLS1"), "12.");  // HLS1(Ref0): 12
    EXPECT_EQ(ini.Lit("OFFSET", "HLS2"), "5.e-002");
    EXPECT_EQ(ini.Lit("OFFSET", "HLS3"), "123.45679");
    EXPECT_EQ(ini.Lit("OFFSET", "HLS4"), "0.");
    EXPECT_EQ(ini.Lit("OFFSET", "HLS5"), "0.33333333");
    EXPECT_EQ(ini.Lit("OFFSET", "DATE"), "01/02/2026");
    EXPECT_EQ(ini.Lit("SEUIL", "DATE"), "");

    const ProfilSite& m = Profil_Mortan();
    IniMemoire ini_m;
    Ecrit_Reglages(m, GenreDialogue::Offset, Toutes(m, GenreDialogue::Offset, valeur), "", "",
                   ini_m.Ecrivain());
    Ecrit_Reglages(m, GenreDialogue::Seuil, Toutes(m, GenreDialogue::Seuil, valeur), "", "",
                   ini_m.Ecrivain());
    SitePont site_m;
    std::vector<FauteLecture> avert;
    Cree_Site(site_m, m, LecteurIni{}, nullptr, avert);
    Ecrit_Activation(site_m.site, ini_m.Ecrivain());
    EXPECT_EQ(ini_m.Cles("OFFSET"),
              (std::vector<std::string>{"P1A", "P2A", "P1B", "P2B", "DATE", "HEURE"}));
    EXPECT_EQ(ini_m.Cles("SEUIL"),
              (std::vector<std::string>{"P1A", "P1B", "P2A", "P2B", "DATE", "HEURE"}));
    EXPECT_EQ(ini_m.Lit("DEF", "ACTIVATE"), "1");
    // One field validated: its key and the date and time, nothing else.
    IniMemoire seul;
    Ecrit_Reglages(m, GenreDialogue::Seuil,
                   Valide_Saisies(m, GenreDialogue::Seuil, {{2, true, 1234.56789}}), "02/02/2026",
                   "11:00:00", seul.Ecrivain());
    EXPECT_EQ(seul.Cles("SEUIL"), (std::vector<std::string>{"P2A", "DATE", "HEURE"}));
    EXPECT_EQ(seul.Lit("SEUIL", "P2A"), "1234.5679");
    EXPECT_TRUE(seul.Cles("OFFSET").empty());
}

TEST(FichierIniSite, AFailedKeyIsCountedAndTheOtherKeysAreStillWritten) {
    IniMemoire ini;
    ini.echoue_sur = "HLS3";
    const ProfilSite& v = Profil_Vardelle();
    EXPECT_EQ(Ecrit_Reglages(v, GenreDialogue::Seuil,
                             Toutes(v, GenreDialogue::Seuil, [](std::size_t) { return 2.0; }), "",
                             "", ini.Ecrivain()),
              1);
    EXPECT_EQ(ini.Lit("SEUIL", "P1A"), "2.");
    EXPECT_EQ(ini.Cles("SEUIL").size(), 13u);
}

// Every value a dialog can reach, validated and written, small and negative
// ones too, is read back at the next start as the value put in use.
TEST(FichierIniSite, BothProfilesReadBackWhatTheyWrote) {
    for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
        SCOPED_TRACE(p->nom);
        IniMemoire ini;
        if (p == &Profil_Vardelle()) Remplit_Vardelle(ini);
        SitePont a;
        std::vector<FauteLecture> avert;
        Cree_Site(a, *p, ini.Lecteur(), nullptr, avert);
        double x = -0.0375;
        const ValidationSite offsets = Toutes(*p, GenreDialogue::Offset, [&x](std::size_t) {
            x = x * -3.1 + 0.001;
            return x;
        });
        const ValidationSite seuils = Toutes(*p, GenreDialogue::Seuil, [&x](std::size_t) {
            x = x * 1.7 - 0.0021;
            return std::fabs(x);
        });
        ASSERT_TRUE(offsets.refus.empty());
        ASSERT_TRUE(seuils.refus.empty());
        a.site.ACTIVATE = 0;
        EXPECT_EQ(Ecrit_Reglages(*p, GenreDialogue::Offset, offsets, "30/12/2026", "22:00:00",
                                 ini.Ecrivain()),
                  0);
        EXPECT_EQ(Ecrit_Reglages(*p, GenreDialogue::Seuil, seuils, "31/12/2026", "23:59:59",
                                 ini.Ecrivain()),
                  0);
        EXPECT_EQ(Ecrit_Activation(a.site, ini.Ecrivain()), 0);
        Applique_Validation(a, GenreDialogue::Offset, offsets, "30/12/2026", "22:00:00");
        Applique_Validation(a, GenreDialogue::Seuil, seuils, "31/12/2026", "23:59:59");
        SitePont b;
        Cree_Site(b, *p, ini.Lecteur(), nullptr, avert);
        for (const GenreDialogue g : {GenreDialogue::Offset, GenreDialogue::Seuil}) {
            for (const ChampDialogue& c : Champs_Dialogue(*p, g)) {
                const double y = *Champ_Reel(b.site, c.champ, c.k);
                EXPECT_EQ(y, *Champ_Reel(a.site, c.champ, c.k)) << c.libelle;
                EXPECT_EQ(*Champ_Copie_Reel(a.site, c.champ, c.k), y) << c.libelle;
                EXPECT_EQ(*Champ_Copie_Reel(b.site, c.champ, c.k), y) << c.libelle;
                const BoiteSite boite = Boite_Champ(b, c);
                EXPECT_TRUE(boite.nombre) << c.libelle;
                EXPECT_EQ(boite.valeur, y) << c.libelle;
            }
        }
        EXPECT_STREQ(a.site.date_seuil, "31/12/2026");
        EXPECT_STREQ(a.site.copie_heure_seuil, "23:59:59");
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

TEST(FichierIniSite, SignificantDigitTexts) {
    EXPECT_EQ(Texte_Chiffres_Site(0.5, 4), "0.5");
    EXPECT_EQ(Texte_Chiffres_Site(12, 4), "12.");
    EXPECT_EQ(Texte_Chiffres_Site(-3.25, 4), "-3.25");
    EXPECT_EQ(Texte_Chiffres_Site(0, 4), "0.");
    EXPECT_EQ(Texte_Chiffres_Site(1234.4, 4), "1234");  // four integer digits: no point
    EXPECT_EQ(Texte_Chiffres_Site(999.94, 4), "999.9");
    EXPECT_EQ(Texte_Ini_Site(12345678.0), "12345678");
    EXPECT_EQ(Texte_Ini_Site(1234567.0), "1234567.");
    EXPECT_EQ(Texte_Ini_Site(1234.56789), "1234.5679");
    EXPECT_EQ(Texte_Chiffres_Site(0.05, 4), "5.e-002");
    EXPECT_EQ(Texte_Chiffres_Site(0.123456, 6), "0.123456");
}

// A box shows what the site file keeps: the value in use, with every digit
// the file gives (never rounded to fewer), the file's own text of a value it
// holds refused, or nothing for a key it lacks.  A validation goes into use
// with its copy, date and time, and the box then shows it as the file keeps
// it.
TEST(DialoguesSite, ABoxShowsWhatTheFileKeepsAndAValidationGoesIntoUseAsTheFileKeepsIt) {
    IniMemoire ini;
    ini.Ecrit("OFFSET", "HLS2", "12.3456");
    ini.Ecrit("OFFSET", "P1A", "1234.5679");
    ini.Ecrit("OFFSET", "P2A", "1,5");
    ini.Ecrit("OFFSET", "P3A", "0.1234567891 ; hand-written");
    ini.Ecrit("SEUIL", "HLS2", "0.5");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), nullptr, avert);
    const ProfilSite& p = Profil_Vardelle();
    auto boite = [&](GenreDialogue g, ChampSite champ, int k) {
        for (const ChampDialogue& c : Champs_Dialogue(p, g))
            if (c.champ == champ && c.k == k) return Boite_Champ(e, c);
        ADD_FAILURE() << "no field";
        return BoiteSite{};
    };
    const struct {
        GenreDialogue g;
        ChampSite champ;
        int k;
        bool nombre;
        double valeur;
        const char* texte;
    } cas[] = {
        {GenreDialogue::Offset, ChampSite::OffsetHls, 2, true, 12.3456, ""},
        {GenreDialogue::Offset, ChampSite::OffsetA, 1, true, 1234.5679, ""},
        {GenreDialogue::Offset, ChampSite::OffsetA, 2, false, 0.0, "1,5"},
        {GenreDialogue::Offset, ChampSite::OffsetA, 3, true, 0.1234567891, ""},
        {GenreDialogue::Offset, ChampSite::OffsetHls, 1, false, 0.0, ""},
        {GenreDialogue::Seuil, ChampSite::SeuilHls, 2, true, 0.5, ""},
        {GenreDialogue::Seuil, ChampSite::SeuilA, 1, false, 0.0, ""},
    };
    for (const auto& c : cas) {
        const BoiteSite b = boite(c.g, c.champ, c.k);
        EXPECT_EQ(b.nombre, c.nombre) << c.valeur << c.texte;
        EXPECT_EQ(b.valeur, c.nombre ? c.valeur : 0.0);
        EXPECT_EQ(b.texte, c.texte);
    }
    // F1Z_VD (pair 2 A, refused "1,5") given: in use once applied, with its
    // copy and the date; the box now shows it.
    const ValidationSite v = Valide_Saisies(p, GenreDialogue::Offset, {{7, true, 2.123456789}});
    ASSERT_TRUE(v.refus.empty());
    Applique_Validation(e, GenreDialogue::Offset, v, "02/02/2026", "11:00:00");
    EXPECT_EQ(e.site.offset_a[2], 2.1234568);
    EXPECT_EQ(e.site.copie_offset_a[2], 2.1234568);
    EXPECT_STREQ(e.site.date_offset, "02/02/2026");
    EXPECT_STREQ(e.site.copie_heure_offset, "11:00:00");
    EXPECT_EQ(e.site.offset_hls[2], 12.3456);  // the others as they were
    const BoiteSite b = boite(GenreDialogue::Offset, ChampSite::OffsetA, 2);
    EXPECT_TRUE(b.nombre);
    EXPECT_EQ(b.valeur, 2.1234568);
    // A threshold validated is given.
    EXPECT_FALSE(e.site.seuil_donne_a[1]);
    Applique_Validation(e, GenreDialogue::Seuil,
                        Valide_Saisies(p, GenreDialogue::Seuil, {{3, true, 0.25}}), "", "");
    EXPECT_TRUE(e.site.seuil_donne_a[1]);
    EXPECT_EQ(e.site.seuil_a[1], 0.25);
}

// What the operator types in an offset or threshold field is a number as a
// whole within the bounds the site file is read back with, or nothing of the
// dialog is taken: an entry that overflows would put "1.#INF" in the site
// file or raise the alarm, one that only begins with a number would be
// another value, one beyond a billion would be written and then refused at
// the next start (the field back to its creation value), a negative
// threshold would be refused there.  What is taken is written and read back
// equal.
TEST(DialoguesSite, EntriesThatAreNoFiniteNumbersTakeNothing) {
    for (const GenreDialogue g : {GenreDialogue::Offset, GenreDialogue::Seuil}) {
        for (const ProfilSite* p : {&Profil_Vardelle(), &Profil_Mortan()}) {
            const bool seuil = g == GenreDialogue::Seuil;
            const struct {
                const char* texte;
                bool pris;
            } cas[] = {
                {"1e999", false},    {"-1e999", false},  {"inf", false},       {"nan", false},
                {"1,5", false},      {"0.25 mm", false}, {"", false},          {"0x10", false},
                {"0.5 ; mm", false}, {"1e308", false},   {"1e300", false},     {"2e9", false},
                {"-2e9", false},     {"  2.5e1 ", true}, {"-1e9", !seuil},     {"1e9", true},
                {"-1", !seuil},      {"0", true},        {"0.123456789", true}};
            for (const auto& c : cas) {
                SCOPED_TRACE(std::string(p->nom) + (seuil ? " threshold " : " offset ") + c.texte);
                // Two boxes changed: the first a good one, the second the case.
                double x = 0.0;
                const bool nombre = Lit_Nombre_Saisi(c.texte, x);
                const ValidationSite v = Valide_Saisies(*p, g, {{0, true, 0.75}, {1, nombre, x}});
                if (!c.pris) {
                    EXPECT_EQ(v.refus, std::vector<std::size_t>{1});
                    EXPECT_TRUE(v.valeurs.empty());  // not even the good one
                    continue;
                }
                ASSERT_TRUE(v.refus.empty());
                // Written to the site file and read back at the next start:
                // the values put in use, none refused.
                IniMemoire fichier;
                fichier.Ecrit("PARAM", "ACQUISITION_VITESSE", "10000");
                EXPECT_EQ(Ecrit_Reglages(*p, g, v, "02/02/2026", "11:00:00", fichier.Ecrivain()),
                          0);
                SitePont e;
                std::vector<FauteLecture> avert;
                Cree_Site(e, *p, LecteurIni{}, nullptr, avert);
                Applique_Validation(e, g, v, "02/02/2026", "11:00:00");
                SitePont relu;
                std::vector<FauteLecture> avert_relu;
                Cree_Site(relu, *p, fichier.Lecteur(), nullptr, avert_relu);
                for (std::size_t i : {0u, 1u}) {
                    const ChampDialogue& ch = Champs_Dialogue(*p, g)[i];
                    EXPECT_EQ(*Champ_Reel(relu.site, ch.champ, ch.k),
                              *Champ_Reel(e.site, ch.champ, ch.k));
                }
                // None refused (the file holds one dialog's section only:
                // the others are named missing).
                for (const FauteLecture& f : avert_relu)
                    if (f.message != MSG_SITE_PONT_SECTIONS_ABSENTES) ADD_FAILURE() << f.cle;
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
