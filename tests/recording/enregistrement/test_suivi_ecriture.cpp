// The losses of an appended file: told when they start and, once, when a
// record goes through again, with the first and last record lost.
#include <gtest/gtest.h>

#include <string>

#include "recording/suivi_ecriture.h"

namespace {

TEST(SuiviEcriture, SequencesOfRecords) {
    // 'o' a record written, 'O' an opening failure, 'E' a writing failure,
    // 'j' the change of the day's file, 'c' the file closed with no other
    // after it; then what each step tells: '-' nothing, 'd' a loss that
    // starts, 'f' a gap that closes with a record written, 'j' a gap that
    // closes with the change of its file, 'c' one that closes with its file.
    struct Cas {
        const char* suite;
        const char* annonces;
    } cas[] = {
        {"ooo", "---"},       {"oEEEo", "-d--f"},    {"OOo", "d-f"},
        {"EoEo", "dfdf"},     {"OEEoo", "d--f-"},    {"E", "d"},
        {"ojo", "---"},       {"EEjEo", "d-jdf"},    {"EjjO", "dj-d"},
        {"oco", "---"},       {"EEcEo", "d-cdf"},    {"OccE", "dc-d"},
    };
    for (const Cas& c : cas) {
        SuiviEcriture s;
        const std::string suite = c.suite;
        for (std::size_t i = 0; i < suite.size(); ++i) {
            const std::string heure = "10:0" + std::to_string(i) + ":00";
            const AnnonceEcriture a =
                suite[i] == 'o'   ? s.Reussite()
                : suite[i] == 'j' ? s.Change_Fichier()
                : suite[i] == 'c' ? s.Fin_Fichier()
                                  : s.Echec(suite[i] == 'O' ? EchecEcriture::Ouverture
                                                            : EchecEcriture::Ecriture,
                                            "F" + std::to_string(i), "05/03/2024", heure);
            const char vu = a.debut                  ? 'd'
                            : !a.fin                   ? '-'
                            : a.fin->fichier_change    ? 'j'
                            : a.fin->fichier_ferme     ? 'c'
                                                       : 'f';
            EXPECT_EQ(vu, c.annonces[i]) << c.suite << " step " << i;
            EXPECT_FALSE(a.debut && a.fin);
            if (a.fin) EXPECT_FALSE(a.fin->fichier_change && a.fin->fichier_ferme);
            EXPECT_EQ(s.En_Lacune(), std::string("ojc").find(suite[i]) == std::string::npos)
                << c.suite << " step " << i;
        }
    }
}

TEST(SuiviEcriture, TheGapCarriesItsFirstAndLastRecordAndWhatFailedFirst) {
    SuiviEcriture s;
    s.Reussite();
    const AnnonceEcriture d = s.Echec(EchecEcriture::Ouverture, "A.TXT", "05/03/2024", "23:59:00");
    ASSERT_TRUE(d.debut);
    EXPECT_EQ(d.debut->premier_heure, "23:59:00");
    EXPECT_EQ(d.debut->perdus, 1u);
    s.Echec(EchecEcriture::Ecriture, "B.TXT", "06/03/2024", "00:00:00");
    s.Echec(EchecEcriture::Ecriture, "B.TXT", "06/03/2024", "00:01:00");
    const AnnonceEcriture f = s.Reussite();
    ASSERT_TRUE(f.fin);
    EXPECT_EQ(f.fin->cause, EchecEcriture::Ouverture);
    EXPECT_EQ(f.fin->fichier, "A.TXT");
    EXPECT_EQ(f.fin->premier_date, "05/03/2024");
    EXPECT_EQ(f.fin->premier_heure, "23:59:00");
    EXPECT_EQ(f.fin->dernier_date, "06/03/2024");
    EXPECT_EQ(f.fin->dernier_heure, "00:01:00");
    EXPECT_EQ(f.fin->perdus, 3u);
    // A later loss is a new one.
    const AnnonceEcriture d2 = s.Echec(EchecEcriture::Ecriture, "B.TXT", "06/03/2024", "00:05:00");
    ASSERT_TRUE(d2.debut);
    EXPECT_EQ(d2.debut->perdus, 1u);
    EXPECT_EQ(d2.debut->cause, EchecEcriture::Ecriture);
}

// Midnight during an outage: each day's file names its own lost records, the
// old file's gap closed with its own last record, the new file's loss opened
// on the new file.
TEST(SuiviEcriture, AChangeOfFileSplitsTheLossBetweenTheFiles) {
    SuiviEcriture s;
    s.Echec(EchecEcriture::Ecriture, "J15.TXT", "15/12/2026", "23:59:52");
    s.Echec(EchecEcriture::Ecriture, "J15.TXT", "15/12/2026", "23:59:57");
    const AnnonceEcriture minuit = s.Change_Fichier();
    ASSERT_TRUE(minuit.fin);
    EXPECT_TRUE(minuit.fin->fichier_change);
    EXPECT_EQ(minuit.fin->fichier, "J15.TXT");
    EXPECT_EQ(minuit.fin->premier_heure, "23:59:52");
    EXPECT_EQ(minuit.fin->dernier_date, "15/12/2026");
    EXPECT_EQ(minuit.fin->dernier_heure, "23:59:57");
    EXPECT_EQ(minuit.fin->perdus, 2u);
    const AnnonceEcriture d = s.Echec(EchecEcriture::Ecriture, "J16.TXT", "16/12/2026", "00:00:02");
    ASSERT_TRUE(d.debut);
    EXPECT_EQ(d.debut->fichier, "J16.TXT");
    s.Echec(EchecEcriture::Ecriture, "J16.TXT", "16/12/2026", "00:00:07");
    const AnnonceEcriture f = s.Reussite();
    ASSERT_TRUE(f.fin);
    EXPECT_FALSE(f.fin->fichier_change);
    EXPECT_EQ(f.fin->fichier, "J16.TXT");
    EXPECT_EQ(f.fin->premier_date, "16/12/2026");
    EXPECT_EQ(f.fin->premier_heure, "00:00:02");
    EXPECT_EQ(f.fin->perdus, 2u);
}

// A change of file and the record after it, told as one announcement (a
// bridge site's save): the old file's gap closed, then the new file's loss;
// a record written after the change tells nothing more.
TEST(SuiviEcriture, AChangeAndTheRecordAfterItCarryTheOldGapAndTheNewLoss) {
    SuiviEcriture s;
    s.Echec(EchecEcriture::Ecriture, "J15.TXT", "15/12/2026", "23:59:52");
    const AnnonceEcriture changement = s.Change_Fichier();
    const AnnonceEcriture a = Apres_Changement(
        changement, s.Echec(EchecEcriture::Ecriture, "J16.TXT", "16/12/2026", "00:00:02"));
    ASSERT_TRUE(a.fin);
    ASSERT_TRUE(a.debut);
    EXPECT_EQ(a.fin->fichier, "J15.TXT");
    EXPECT_EQ(a.fin->dernier_heure, "23:59:52");
    EXPECT_EQ(a.debut->fichier, "J16.TXT");
    EXPECT_EQ(a.debut->premier_heure, "00:00:02");
    SuiviEcriture t;
    t.Echec(EchecEcriture::Ecriture, "J15.TXT", "15/12/2026", "23:59:52");
    const AnnonceEcriture b = Apres_Changement(t.Change_Fichier(), t.Reussite());
    ASSERT_TRUE(b.fin);
    EXPECT_FALSE(b.debut);
    EXPECT_EQ(b.fin->fichier, "J15.TXT");
    // Nothing changed: what the record tells, as it stands.
    SuiviEcriture u;
    u.Echec(EchecEcriture::Ecriture, "J15.TXT", "15/12/2026", "23:59:52");
    const AnnonceEcriture c = Apres_Changement({}, u.Reussite());
    ASSERT_TRUE(c.fin);
    EXPECT_FALSE(c.fin->fichier_change);
}

// Copies that failed while the database was to keep the records, one of
// which it did not keep after all: the loss starts then, and the gap ends as
// records lost; once the gap has closed, such a record is a gap of its own.
TEST(SuiviEcriture, ACopyTheDatabaseDidNotKeepAfterAllIsALoss) {
    SuiviEcriture s;
    const AnnonceEcriture c = s.Echec(EchecEcriture::Ecriture, "A.TXT", "05/03/2024", "10:00:00", 112, true);
    ASSERT_TRUE(c.debut);
    EXPECT_TRUE(c.debut->copie_seule());
    EXPECT_TRUE(s.Echec(EchecEcriture::Ecriture, "A.TXT", "05/03/2024", "10:00:10", 112, true).vide());
    const AnnonceEcriture p = s.Copie_Non_Gardee(EchecEcriture::Ecriture, "A.TXT", "05/03/2024", "10:00:10", 112);
    ASSERT_TRUE(p.debut);
    EXPECT_FALSE(p.debut->copie_seule());
    EXPECT_EQ(p.debut->perdus, 1u);
    EXPECT_EQ(p.debut->copies_manquantes, 1u);
    const AnnonceEcriture f = s.Reussite();
    ASSERT_TRUE(f.fin);
    EXPECT_EQ(f.fin->perdus, 1u);

    const AnnonceEcriture seule = s.Copie_Non_Gardee(EchecEcriture::Ouverture, "B.TXT", "05/03/2024", "10:01:00", 5);
    EXPECT_FALSE(seule.debut);
    ASSERT_TRUE(seule.fin);
    EXPECT_EQ(seule.fin->perdus, 1u);
    EXPECT_EQ(seule.fin->fichier, "B.TXT");
    EXPECT_EQ(seule.fin->premier_heure, "10:01:00");
    EXPECT_EQ(seule.fin->dernier_heure, "10:01:00");
    EXPECT_EQ(seule.fin->code, 5u);
    EXPECT_FALSE(s.En_Lacune());
}

}  // namespace
