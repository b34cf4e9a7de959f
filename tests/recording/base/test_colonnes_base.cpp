// Columns, statements and row texts of the result table, checked against the
// channel-type table of the result database: every column has its value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "recording/colonnes_base.h"

namespace {

struct Installation {
    InstallConfig config{};
    std::vector<std::unique_ptr<RackRecord>> stock;
    RackRecord* racks[64] = {};

    RackRecord& Ajoute_Rack() {
        stock.push_back(std::make_unique<RackRecord>());
        std::memset(stock.back().get(), 0, sizeof(RackRecord));
        config.Nb_Racks = static_cast<int32_t>(stock.size());
        racks[config.Nb_Racks] = stock.back().get();
        stock.back()->Numero_Rack = config.Nb_Racks;
        return *stock.back();
    }
};

void Voie(RackRecord& r, int c, int32_t type, const char* nom) {
    r.Voie[c].Type = type;
    std::strncpy(r.Voie[c].Nom_Capteur, nom, sizeof r.Voie[c].Nom_Capteur);
}

void Module(RackRecord& r, int k, const char* nom, int32_t etat) {
    r.Nb_Modules = k;
    std::strncpy(r.Module[k].Nom, nom, sizeof r.Module[k].Nom);
    r.Module[k].Etat = etat;
}

// Samples of one element: n values a, a+1, ... accumulated as the cycle does.
void Echantillons(RackRecord& r, int e, double a, int n) {
    for (int i = 0; i < n; ++i) {
        r.Somme[e] += a + i;
        r.Somme_Carres[e] += (a + i) * (a + i);
    }
    r.NbPt = n;
}

std::vector<std::string> Noms(const std::vector<ColonneBase>& colonnes) {
    std::vector<std::string> noms;
    for (const auto& c : colonnes) noms.push_back(c.nom);
    return noms;
}

// The values between the parentheses of a row, split at the commas.
std::vector<std::string> Valeurs(const std::string& ligne) {
    const auto debut = ligne.find(" VALUES (");
    std::string corps = ligne.substr(debut + 9, ligne.size() - debut - 10);
    std::vector<std::string> valeurs;
    std::size_t p = 0;
    while (true) {
        const auto q = corps.find(',', p);
        valeurs.push_back(corps.substr(p, q == std::string::npos ? std::string::npos : q - p));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    return valeurs;
}

const EnteteLigneBase ENTETE{1700000000, "14/12/2026", "09:30:05", 0.7, 60.0};

}  // namespace

TEST(ColonnesBase, IdentifiantsAcceptesEtRefuses) {
    for (const char* bon : {"Mesures", "T_2026", "a", "HLS_01", "R_1_NbPt"}) {
        EXPECT_TRUE(Identifiant_SQL_Valide(bon)) << bon;
    }
    for (const char* mauvais : {"", "1abc", "_x", "a b", "t;DROP TABLE x", "t'", "t\"", "x--",
                                "t(", "Mesures\xE9", "a.b"}) {
        EXPECT_FALSE(Identifiant_SQL_Valide(mauvais)) << mauvais;
    }
    EXPECT_TRUE(Identifiant_SQL_Valide(std::string(63, 'a')));
    EXPECT_FALSE(Identifiant_SQL_Valide(std::string(64, 'a')));
}

TEST(ColonnesBase, UnRackUneVoieType1UnModule) {
    Installation inst;
    RackRecord& r = inst.Ajoute_Rack();
    Voie(r, 1, 1, "HLS1");
    Module(r, 1, "VANNE1", 3);
    Echantillons(r, 0, 10.0, 4);   // mean 11.5
    Echantillons(r, 1, 20.0, 4);   // mean 21.5

    const auto colonnes = Colonnes_Base(inst.config, inst.racks, "R_");
    EXPECT_EQ(Noms(colonnes), (std::vector<std::string>{"D_HLS1", "T_HLS1", "R_1_NbPt", "VANNE1"}));
    EXPECT_FALSE(colonnes[0].entier);
    EXPECT_TRUE(colonnes[2].entier);
    EXPECT_TRUE(colonnes[3].entier);

    int32_t code = -1;
    const std::string ligne = Texte_Ligne_Base("Mesures", ENTETE, inst.config, inst.racks, &code, false);
    EXPECT_EQ(ligne, "INSERT INTO Mesures VALUES (1700000000,'14/12/2026  09:30:05',0.7,60.0,11.5,21.5,4,3)");
    EXPECT_EQ(code, 0);
}

// The sample-count prefix comes from the language table; the German and
// Spanish tables stop before its slot, which leaves it empty at start-up: the
// column keeps the prefix of the other languages rather than a name that
// begins with a digit, which no database takes.
TEST(ColonnesBase, PrefixeDuNombreDePointsVide) {
    Installation inst;
    RackRecord& r = inst.Ajoute_Rack();
    Voie(r, 1, 1, "HLS1");
    const auto colonnes = Colonnes_Base(inst.config, inst.racks, "");
    EXPECT_EQ(Noms(colonnes), (std::vector<std::string>{"D_HLS1", "T_HLS1", "R_1_NbPt"}));
    EXPECT_EQ(Premier_Nom_Refuse(colonnes), "");
    // A prefix the table does give is kept as it stands.
    EXPECT_EQ(Noms(Colonnes_Base(inst.config, inst.racks, "K_")).back(), "K_1_NbPt");
}

TEST(ColonnesBase, StatementsDeLaTable) {
    EXPECT_EQ(Texte_Creation_Table("T"),
              "CREATE TABLE T( UTC INTEGER,D_H VARCHAR(40),P_Echantillonnage real,P_Sauvegarde real)");
    EXPECT_EQ(Texte_Ajout_Colonne("T", {"D_A", false}), "ALTER TABLE T ADD D_A real");
    EXPECT_EQ(Texte_Ajout_Colonne("T", {"R_1_NbPt", true}), "ALTER TABLE T ADD R_1_NbPt INTEGER");
    EXPECT_EQ(Texte_Cle_Primaire("T"), "ALTER TABLE T ADD PRIMARY KEY (D_H)");
    EXPECT_EQ(Texte_Index_Unique("T"), "CREATE UNIQUE INDEX T_D_H ON T (D_H)");
    // The row of a record looked for: its D_H and its UTC as the row writes
    // them; counted, touched without a change, and the same touching none.
    const VerificationLigne v = Verification_Ligne("T", ENTETE);
    EXPECT_EQ(v.compte, "SELECT COUNT(*) FROM T WHERE D_H = '14/12/2026  09:30:05' AND UTC = 1700000000");
    EXPECT_EQ(v.touche, "UPDATE T SET UTC = UTC WHERE D_H = '14/12/2026  09:30:05' AND UTC = 1700000000");
    EXPECT_EQ(v.temoin, "UPDATE T SET UTC = UTC WHERE D_H = '14/12/2026  09:30:05' AND UTC = 1700000000 AND 1 = 0");
}

// Every type: its columns, and a row with exactly one value per column, the
// value being the mean of the element the column names.
TEST(ColonnesBase, ChaqueTypeUneValeurParColonne) {
    struct Cas {
        int32_t type;
        std::vector<std::string> colonnes;  // of the channel, name "C"
        std::vector<int> elements;          // element of each value (channel 1: A 0, B 1)
    };
    const std::vector<Cas> cas = {
        {1, {"D_C", "T_C"}, {0, 1}},   {2, {"D_C", "T_C"}, {0, 1}},   {3, {"D_C"}, {0}},
        {10, {"D_C", "T_C"}, {0, 1}},  {13, {"D_C", "T_C"}, {0, 1}},  {20, {"D_C", "T_C"}, {0, 1}},
        {30, {"X_C", "Y_C"}, {0, 1}},  {35, {"X_C", "Y_C"}, {0, 1}},  {50, {"IX_C", "IY_C"}, {0, 1}},
        {11, {"IX_C"}, {0}},           {51, {"IX_C"}, {0}},           {12, {"IY_C"}, {1}},
        {52, {"IY_C"}, {1}},           {60, {"DA_C", "DB_C"}, {0, 1}}, {40, {}, {}},
        {0, {}, {}},                   {99, {}, {}},
    };
    for (const Cas& k : cas) {
        Installation inst;
        RackRecord& r = inst.Ajoute_Rack();
        Voie(r, 1, k.type, "C");
        Echantillons(r, 0, 1.25, 2);  // mean 1.75
        Echantillons(r, 1, -3.0, 2);  // mean -2.5
        auto colonnes = Noms(Colonnes_Base(inst.config, inst.racks, "R_"));
        auto attendu = k.colonnes;
        attendu.push_back("R_1_NbPt");
        EXPECT_EQ(colonnes, attendu) << "type " << k.type;

        const auto valeurs = Valeurs(Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, nullptr, false));
        ASSERT_EQ(valeurs.size(), 4 + colonnes.size()) << "type " << k.type;
        for (std::size_t i = 0; i < k.elements.size(); ++i) {
            EXPECT_EQ(valeurs[4 + i], k.elements[i] == 0 ? "1.75" : "-2.5") << "type " << k.type;
        }
        EXPECT_EQ(valeurs.back(), "2");
    }
}

TEST(ColonnesBase, Type70QuaranteColonnesEtValeurs) {
    Installation inst;
    RackRecord& r = inst.Ajoute_Rack();
    Voie(r, 3, 70, "RK");
    for (int e = 0; e < 20; ++e) Echantillons(r, e, e, 3);  // mean e+1, spread sqrt(2/3)
    const auto colonnes = Noms(Colonnes_Base(inst.config, inst.racks, "R_"));
    ASSERT_EQ(colonnes.size(), 41u);
    EXPECT_EQ(colonnes[0], "X1_RK");
    EXPECT_EQ(colonnes[1], "E_X1_RK");
    EXPECT_EQ(colonnes[38], "T4_RK");
    EXPECT_EQ(colonnes[39], "E_T4_RK");
    const auto valeurs = Valeurs(Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, nullptr, true));
    ASSERT_EQ(valeurs.size(), 4u + 41u);
    EXPECT_EQ(valeurs[4], "1.");
    EXPECT_EQ(valeurs[5], "0.8165");
    EXPECT_EQ(valeurs[4 + 38], "20.");
    for (int e = 0; e < 20; ++e) {
        EXPECT_EQ(r.Somme[e], 0.0);
        EXPECT_EQ(r.Somme_Carres[e], 0.0);
    }
}

TEST(ColonnesBase, RackDesactiveNiColonneNiValeur) {
    Installation inst;
    RackRecord& r1 = inst.Ajoute_Rack();
    RackRecord& r2 = inst.Ajoute_Rack();
    RackRecord& r3 = inst.Ajoute_Rack();
    Voie(r1, 1, 1, "A");
    Voie(r2, 1, 1, "B");
    Module(r2, 1, "VB", 2);
    Voie(r3, 2, 30, "W");
    r2.Etat_Rack = ETAT_RACK_DESACTIVE;
    Echantillons(r1, 0, 1, 1);
    Echantillons(r3, 2, 5, 1);
    Echantillons(r3, 3, 6, 1);
    EXPECT_EQ(Noms(Colonnes_Base(inst.config, inst.racks, "R_")),
              (std::vector<std::string>{"D_A", "T_A", "R_1_NbPt", "X_W", "Y_W", "R_3_NbPt"}));
    EXPECT_EQ(Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, nullptr, false),
              "INSERT INTO T VALUES (1700000000,'14/12/2026  09:30:05',0.7,60.0,1.,0.,1,5.,6.,1)");
}

TEST(ColonnesBase, SansEchantillonNullEtCode2018) {
    Installation inst;
    RackRecord& r1 = inst.Ajoute_Rack();
    RackRecord& r2 = inst.Ajoute_Rack();
    Voie(r1, 1, 3, "A");
    Voie(r2, 1, 3, "B");
    Echantillons(r1, 0, 2, 2);
    int32_t code = 0;
    // Rack 2, written last, has no sample.
    const auto valeurs = Valeurs(Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, &code, false));
    EXPECT_EQ(valeurs[4], "2.5");
    EXPECT_EQ(valeurs[6], "NULL");
    EXPECT_EQ(valeurs[7], "0");
    EXPECT_EQ(code, ERR_SAUVEGARDE_DIV_ZERO);
    // A rack without valued channels leaves the code alone.
    Installation vide;
    vide.Ajoute_Rack();
    code = 7;
    Texte_Ligne_Base("T", ENTETE, vide.config, vide.racks, &code, false);
    EXPECT_EQ(code, 7);
}

TEST(ColonnesBase, RemiseAZeroDesSommesDeChaqueVoie) {
    Installation inst;
    RackRecord& r = inst.Ajoute_Rack();
    Voie(r, 1, 12, "A");  // one value (B), both elements zeroed
    Voie(r, 2, 0, "B");   // no values: its sums stay
    Echantillons(r, 0, 1, 2);
    Echantillons(r, 1, 1, 2);
    Echantillons(r, 2, 1, 2);
    Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, nullptr, true);
    EXPECT_EQ(r.Somme[0], 0.0);
    EXPECT_EQ(r.Somme[1], 0.0);
    EXPECT_EQ(r.Somme_Carres[1], 0.0);
    EXPECT_EQ(r.Somme[2], 3.0);
    EXPECT_EQ(r.NbPt, 2.0);  // NbPt is the record writer's to zero, after the row
}

// A long installation: the row is as long as it needs to be.
TEST(ColonnesBase, LigneLongueEntiere) {
    Installation inst;
    for (int i = 0; i < 20; ++i) {
        RackRecord& r = inst.Ajoute_Rack();
        for (int c = 1; c <= 9; ++c) Voie(r, c, c == 1 ? 70 : 1, ("S" + std::to_string(i * 10 + c)).c_str());
        for (int e = 0; e < 20; ++e) Echantillons(r, e, 123456.789 + e, 3);
    }
    const std::string ligne = Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, nullptr, false);
    EXPECT_GT(ligne.size(), 8191u);
    EXPECT_EQ(ligne.back(), ')');
    EXPECT_EQ(Valeurs(ligne).size(), 4 + Colonnes_Base(inst.config, inst.racks, "R_").size());
}

TEST(ColonnesBase, NomsRefuses) {
    Installation inst;
    RackRecord& r = inst.Ajoute_Rack();
    Voie(r, 1, 1, "OK1");
    EXPECT_EQ(Premier_Nom_Refuse(Colonnes_Base(inst.config, inst.racks, "R_")), "");
    Voie(r, 2, 1, "x real); DROP");
    EXPECT_EQ(Premier_Nom_Refuse(Colonnes_Base(inst.config, inst.racks, "R_")), "D_x real); DROP");
    Voie(r, 2, 1, "B2");
    Module(r, 1, "1VANNE", 0);
    EXPECT_EQ(Premier_Nom_Refuse(Colonnes_Base(inst.config, inst.racks, "R_")), "1VANNE");
    // A name that fills its whole field has no terminator in the record.
    std::memset(r.Voie[2].Nom_Capteur, 'N', sizeof r.Voie[2].Nom_Capteur);
    Module(r, 1, "V", 0);
    const auto noms = Noms(Colonnes_Base(inst.config, inst.racks, "R_"));
    EXPECT_EQ(noms[2], "D_" + std::string(15, 'N'));
}

TEST(ColonnesBase, ValeursEnTexte) {
    EXPECT_EQ(Texte_Valeur_Base(12.5), "12.5");
    EXPECT_EQ(Texte_Valeur_Base(0.05), "5.e-002");   // 5 digits, e = -2: exponent form
    EXPECT_EQ(Texte_Valeur_Base(-3.14159265), "-3.1416");
    EXPECT_EQ(Texte_Valeur_Base(123456.789), "123456.789");
    EXPECT_EQ(Texte_Valeur_Base(std::nan("")), "NULL");
    EXPECT_EQ(Texte_Valeur_Base(INFINITY), "NULL");
}

TEST(ColonnesBase, ClasseErreurAdo) {
    const std::string access = "[Microsoft][ODBC Microsoft Access Driver]";
    EXPECT_EQ(Classe_Erreur_ADO(access + " Table 'MESURES' already exists."), 260);
    EXPECT_EQ(Classe_Erreur_ADO(access + " Syntax error in field definition."), 200);
    EXPECT_EQ(Classe_Erreur_ADO(access + " Could not find file."), 200);
    EXPECT_EQ(Classe_Erreur_ADO("Table X already exists."), 60);
    // Raised errors whose text is unknown, or empty, are failures all the same.
    EXPECT_EQ(Classe_Erreur_ADO("[unixODBC][Driver Manager]Data source name not found"), ERREUR_ADO_NON_CLASSEE);
    EXPECT_EQ(Classe_Erreur_ADO(""), ERREUR_ADO_NON_CLASSEE);
}

// One record written to the daily file and to the database holds the same
// values: the row's means and spreads are those of the file writer.
#include "recording/fichier_resultat_texte.h"

TEST(ColonnesBase, MemesValeursQueLeFichierDuJour) {
    Installation inst;
    RackRecord& r = inst.Ajoute_Rack();
    Voie(r, 1, 1, "A");
    Voie(r, 2, 60, "B");
    Voie(r, 3, 70, "C");
    const double echantillons[] = {1234.5678, 1234.5679, 1234.5677, 0.001, -7.25};
    for (int e = 0; e < 20; ++e) {
        for (double x : echantillons) {
            const double v = x * (e + 1);
            r.Somme[e] += v;
            r.Somme_Carres[e] += v * v;
        }
    }
    r.NbPt = 5;
    const auto valeurs = Valeurs(Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, nullptr, false));
    // Channel 1 (elements 0, 1), channel 2 (2, 3), then type 70: mean and
    // spread of elements 0..19.
    std::vector<double> fichier;
    double m = 0, s = 0;
    for (int e : {0, 1, 2, 3}) {
        ASSERT_TRUE(Moyenne_Ecart(r.Somme[e], r.Somme_Carres[e], r.NbPt, m, s));
        fichier.push_back(m);
    }
    for (int e = 0; e < 20; ++e) {
        ASSERT_TRUE(Moyenne_Ecart(r.Somme[e], r.Somme_Carres[e], r.NbPt, m, s));
        fichier.push_back(m);
        fichier.push_back(s);
        EXPECT_DOUBLE_EQ(Moyenne_Element(r, e), m);
        EXPECT_DOUBLE_EQ(Ecart_Element(r, e), s);
    }
    ASSERT_EQ(valeurs.size(), 4 + fichier.size() + 1);
    for (std::size_t i = 0; i < fichier.size(); ++i) {
        // Nombre_Chiffres + 4 significant digits.
        EXPECT_NEAR(std::stod(valeurs[4 + i]), fichier[i], 1e-4 * std::fabs(fichier[i]) + 1e-12) << i;
    }
    // No sample: the file has no value, the row has NULL.
    EXPECT_FALSE(Moyenne_Ecart(1.0, 1.0, 0.0, m, s));
    r.NbPt = 0;
    EXPECT_EQ(Valeurs(Texte_Ligne_Base("T", ENTETE, inst.config, inst.racks, nullptr, false))[4], "NULL");
}
