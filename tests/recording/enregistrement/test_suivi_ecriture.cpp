// The losses of an appended file: told when they start and, once, when a
// record goes through again, with the first and last record lost.
#include <gtest/gtest.h>

#include <string>

#include "recording/suivi_ecriture.h"

namespace {

TEST(SuiviEcriture, SequencesOfRecords) {
    // 'o' a record written, 'O' an opening failure, 'E' a writing failure;
    // then what each step tells: '-' nothing, 'd' a loss that starts, 'f' a
    // gap that closes.
    struct Cas {
        const char* suite;
        const char* annonces;
    } cas[] = {
        {"ooo", "---"},       {"oEEEo", "-d--f"},    {"OOo", "d-f"},
        {"EoEo", "dfdf"},     {"OEEoo", "d--f-"},    {"E", "d"},
    };
    for (const Cas& c : cas) {
        SuiviEcriture s;
        const std::string suite = c.suite;
        for (std::size_t i = 0; i < suite.size(); ++i) {
            const std::string heure = "10:0" + std::to_string(i) + ":00";
            const AnnonceEcriture a =
                suite[i] == 'o' ? s.Reussite()
                                : s.Echec(suite[i] == 'O' ? EchecEcriture::Ouverture
                                                          : EchecEcriture::Ecriture,
                                          "F" + std::to_string(i), "05/03/2024", heure);
            const char vu = a.debut ? 'd' : a.fin ? 'f' : '-';
            EXPECT_EQ(vu, c.annonces[i]) << c.suite << " step " << i;
            EXPECT_FALSE(a.debut && a.fin);
            EXPECT_EQ(s.En_Lacune(), suite[i] != 'o') << c.suite << " step " << i;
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
