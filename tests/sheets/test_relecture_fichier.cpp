// The result-file reader of the replay on files the recording writes (its
// golden output), with records added in the same form, and on a file cut
// in the middle of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "sheets/relecture_fichier.h"
#include "tests/support/octets.h"

namespace {

std::string Lit(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Ecrit(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

// The recording's file: header and first record.
std::string Fichier_Enregistre() {
    return Lit(std::string(TV_SOURCE_DIR) +
               "/tests/recording/enregistrement/donnees/golden_continu.txt");
}

// The first record again with another number, time and level of HLS01.
std::string Autre_Ligne(const std::string& fichier, int numero, const char* heure,
                        const char* niveau) {
    const std::size_t debut = fichier.rfind('\n', fichier.size() - 2) + 1;
    std::string l = fichier.substr(debut);
    std::string r = std::to_string(numero) + "\t05/03/2024\t" + heure + "\t\t" + niveau;
    const std::size_t apres = l.find('\t', l.find("14:07:09\t\t") + 10);
    return r + l.substr(apres);
}

struct Reseaux {
    std::unique_ptr<NetworkRecord> r1 = std::make_unique<NetworkRecord>();
    std::unique_ptr<NetworkRecord> r2 = std::make_unique<NetworkRecord>();
    NetworkRecord* table[3] = {nullptr, r1.get(), r2.get()};
    Reseaux() {
        std::memset(static_cast<void*>(r1.get()), 0, sizeof *r1);
        std::memset(static_cast<void*>(r2.get()), 0, sizeof *r2);
        r1->nb_capteurs = 2;
        std::strcpy(r1->capteur[1].nom, "HLS02");
        std::strcpy(r1->capteur[2].nom, "T_XX");
        r2->nb_capteurs = 1;
        std::strcpy(r2->capteur[1].nom, "HLS01");
    }
    double Hls01() const { return r2->capteur[1].valeur[1]; }
    double Hls02() const { return r1->capteur[1].valeur[1]; }
};

TEST(Relecture, RecordedFileReadRecordByRecord) {
    const std::string enregistre = Fichier_Enregistre();
    ASSERT_FALSE(enregistre.empty());
    const std::string chemin = ::testing::TempDir() + "relecture_trois.txt";
    Ecrit(chemin, enregistre + Autre_Ligne(enregistre, 2, "14:08:09", "13.75") +
                      Autre_Ligne(enregistre, 3, "14:09:09", "-1.e-002"));
    Reseaux r;
    ReplayColumn col[MAX_COLONNES_RELECTURE];
    const int debut = Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 2, col, r.table);
    ASSERT_GT(debut, 0);
    EXPECT_EQ(col[0].fixe + col[1].fixe + col[2].fixe, 3);
    EXPECT_EQ(col[4].reseau, 2);  // D_HLS01
    EXPECT_EQ(col[4].capteur, 1);
    EXPECT_EQ(col[5].reseau, 0);  // E_D_HLS01
    EXPECT_EQ(col[8].reseau, 1);  // D_HLS02
    const struct {
        const char* heure;
        double hls01;
    } attendus[] = {{"14:07:09", 12.5}, {"14:08:09", 13.75}, {"14:09:09", -0.01}};
    int position = debut;
    for (const auto& a : attendus) {
        position = Lecture_Fichier_Resultat(chemin.c_str(), 1, position, 2, col, r.table);
        ASSERT_GT(position, 0) << a.heure;
        EXPECT_STREQ(col[0].texte, "");  // emptied after use
        EXPECT_STREQ(col[1].texte, "05/03/2024");
        EXPECT_STREQ(col[2].texte, a.heure);
        EXPECT_DOUBLE_EQ(r.Hls01(), a.hls01);
        EXPECT_DOUBLE_EQ(r.Hls02(), 12.5);
    }
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 1, position, 2, col, r.table), -1);
    // With one network named the header still reads; the other network's
    // sensor is not matched.
    ReplayColumn un[MAX_COLONNES_RELECTURE];
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 1, un, r.table), debut);
    EXPECT_EQ(un[4].reseau, 0);
    // A network the file lacks: no header.
    NetworkRecord* trois[4] = {nullptr, r.r1.get(), r.r2.get(), r.r2.get()};
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 3, un, trois), -1);
}

TEST(Relecture, CutLinesEmptyCellsLongTextsAndMissingFiles) {
    const std::string enregistre = Fichier_Enregistre();
    const std::string deuxieme = Autre_Ligne(enregistre, 2, "14:08:09", "");
    const std::string chemin = ::testing::TempDir() + "relecture_coupe.txt";
    // The second record cut by a stop of the recording in mid-line.
    Ecrit(chemin, enregistre + deuxieme + deuxieme.substr(0, 30));
    Reseaux r;
    ReplayColumn col[MAX_COLONNES_RELECTURE];
    int p = Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 2, col, r.table);
    p = Lecture_Fichier_Resultat(chemin.c_str(), 1, p, 2, col, r.table);
    ASSERT_GT(p, 0);
    p = Lecture_Fichier_Resultat(chemin.c_str(), 1, p, 2, col, r.table);
    ASSERT_GT(p, 0);
    EXPECT_TRUE(std::isnan(r.Hls01()));  // an empty cell: no value
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 1, p, 2, col, r.table), -1);

    // CR LF lines read alike; a text longer than a column's field is cut.
    std::string crlf;
    for (char c : enregistre) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::size_t h = crlf.find("14:07:09");
    crlf.replace(h, 8, "14:07:09 un texte bien plus long que vingt");
    Ecrit(chemin, crlf);
    p = Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 2, col, r.table);
    ASSERT_GT(p, 0);
    p = Lecture_Fichier_Resultat(chemin.c_str(), 1, p, 2, col, r.table);
    ASSERT_GT(p, 0);
    EXPECT_EQ(std::strlen(col[2].texte), TAILLE_TEXTE_COLONNE - 1u);
    EXPECT_DOUBLE_EQ(r.Hls01(), 12.5);
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 1, p, 2, col, r.table), -1);

    // A file cut inside its titles line, a missing file, a bad position.
    Ecrit(chemin, enregistre.substr(0, enregistre.find("D_HLS02")));
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 2, col, r.table), -1);
    EXPECT_EQ(Lecture_Fichier_Resultat((chemin + ".absent").c_str(), 0, 0, 2, col, r.table), -1);
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 1, 1 << 30, 2, col, r.table), -1);
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 1, -5, 2, col, r.table), -1);
}


// A damaged file (cut in its header, binary, a record without end, networks
// the file lacks) is refused with one line naming the file and what is
// wrong, which the replay writes to the error log; the normal end of the
// records gives no such line.
TEST(Relecture, DamagedFilesAreRefusedWithTheirReason) {
    const std::string enregistre = Fichier_Enregistre();
    const std::string chemin = ::testing::TempDir() + "relecture_abime.txt";
    std::string binaire = Octets_Binaires(4000, 97, 1);
    const std::size_t numero = enregistre.find("NUMERO");
    const struct {
        const char* nom;
        std::string texte;
        int nb_reseaux;
        int mode;  // 1: the header reads, the first record is refused
        MessageProgramme attendu;
        long ligne;
        long long nombre;  // -1: the record's position
    } cas[] = {
        {"cut in the titles line", enregistre.substr(0, enregistre.find("D_HLS02")), 2, 0,
         MSG_RELECTURE_LIGNE_INACHEVEE, 4, 0},
        {"binary", binaire, 2, 0, MSG_RELECTURE_RESEAU_ABSENT, 0, 1},
        {"binary with the networks", "RESEAUX 1\tRESEAUX 2\n" + binaire, 2, 0,
         MSG_RELECTURE_LIGNE_INACHEVEE, 17, 0},
        {"no titles line", "RESEAUX 1\tRESEAUX 2\nDATE\n", 2, 0, MSG_RELECTURE_SANS_TITRES, 0, 0},
        {"absurd network count", enregistre, 27, 0, MSG_RELECTURE_RESEAU_ABSENT, 0, 3},
        {"a record without end",
         enregistre.substr(0, enregistre.find('\n', numero) + 1) + std::string(3 << 20, '7'), 2, 1,
         MSG_RELECTURE_ENREGISTREMENT_LONG, 0, -1},
        {"absent", "", 2, 2, MSG_RELECTURE_FICHIER_ILLISIBLE, 0, 0},
    };
    Reseaux r;
    ReplayColumn col[MAX_COLONNES_RELECTURE];
    NetworkRecord* vingt_sept[28] = {nullptr, r.r1.get(), r.r2.get()};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string lu = c.mode == 2 ? chemin + ".absent" : chemin;
        Ecrit(chemin, c.texte);
        FauteLecture raison;
        int p = Lecture_Fichier_Resultat(lu.c_str(), 0, 0, c.nb_reseaux, col, vingt_sept, &raison);
        int position = 0;
        if (c.mode == 1) {
            ASSERT_GT(p, 0);
            EXPECT_FALSE(raison);
            position = p;
            p = Lecture_Fichier_Resultat(chemin.c_str(), 1, p, c.nb_reseaux, col, vingt_sept, &raison);
        }
        EXPECT_EQ(p, -1);
        ASSERT_TRUE(raison);
        EXPECT_EQ(raison.message, c.attendu);
        EXPECT_EQ(raison.fichier, lu);
        EXPECT_EQ(raison.ligne, c.ligne);
        EXPECT_EQ(raison.nombre, c.nombre < 0 ? position : c.nombre);
    }
    // The end of the records is no fault.
    Ecrit(chemin, enregistre);
    FauteLecture raison;
    int p = Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 2, col, r.table, &raison);
    p = Lecture_Fichier_Resultat(chemin.c_str(), 1, p, 2, col, r.table, &raison);
    ASSERT_GT(p, 0);
    EXPECT_EQ(Lecture_Fichier_Resultat(chemin.c_str(), 1, p, 2, col, r.table, &raison), -1);
    EXPECT_FALSE(raison);
}

}  // namespace

namespace {
TEST(Relecture, StartOption) {
    std::string c;
    EXPECT_TRUE(Option_Relecture("/replay C:\\mesures\\J.TXT", c));
    EXPECT_EQ(c, "C:\\mesures\\J.TXT");
    EXPECT_TRUE(Option_Relecture("  /replay \"C:\\mes mesures\\J.TXT\" ", c));
    EXPECT_EQ(c, "C:\\mes mesures\\J.TXT");
    for (const char* refusee : {"", "/replay", "/replay ", "/replayX f", "f", "/replay \"a\"b\""})
        EXPECT_FALSE(Option_Relecture(refusee, c)) << refusee;
}
}  // namespace
