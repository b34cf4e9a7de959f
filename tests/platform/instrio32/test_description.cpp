/*
 * Checks that Analyse_Description turns an INI-style installation text into an Installation, or
 * fails with a single message. A small text of every section kind is read field by field, and the
 * built-in demonstration is checked for the sensor types it holds and for its decimals fields. A
 * table of malformed texts pins the message format: a prefix naming the file and the line, then
 * the key and the reason. Truncated and binary inputs must end in a result or an error, never a
 * crash, and a failure leaves a single-line message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/instrio32/description.h"
#include "tests/support/octets.h"

namespace {

// Covers a comment line, an inline comment after a value, a hex value, lower-case keys, comma
// lists and one section of each kind, so one parse touches every branch the test below reads back.
const char* const PETITE = R"(
; comment
[INSTALLATION]
Vitesse=38400
Nb_Racks=1
Nb_Reseaux=1

[RACK 1]
Numero=7
Sortie=0x5555
Defaut=erreur 1003

[VOIE 1.1]
Type=30
Nom=WPS
Table_WPS_A=1, 2, 3
Signal_A=4.5, 0.1   ; inline comment

[VOIE 1.2]
type=10
nom=ZORT
degre_b=-1

[MODULE 1.1]
Nom=V1

[RESEAU 1]
Vidange_Remplissage=1

[CAPTEUR 1.1]
Rack=1
Voie=2
Affichage=0,3,2,2,3,3

[GROUPE 1.3]
Vannes=1:1:15
)";

// Values are traced from PETITE. For example, Table_WPS_A=1, 2, 3 gives Nb_WPS_A 3 with index 2
// holding the third number, and Signal_A=4.5, 0.1 splits into a.base and a.jour.
TEST(Description, FichierCorrectLu) {
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(PETITE, "x.ini", inst, erreur)) << erreur;
    EXPECT_EQ(inst.vitesse, 38400);
    ASSERT_EQ(inst.nb_racks, 1);
    const DescRack& r = inst.racks[1];
    EXPECT_EQ(r.numero, 7);
    EXPECT_EQ(r.sortie, 0x5555u);
    EXPECT_EQ(r.erreur, 1003);
    EXPECT_EQ(r.nb_voies_a, 2);  // highest channel described
    EXPECT_EQ(r.nb_modules, 1);
    EXPECT_EQ(r.module[1].masque, 3u);
    EXPECT_EQ(r.voie[1].canal.Type, 30);
    EXPECT_EQ(r.voie[1].canal.Nb_WPS_A, 3);
    EXPECT_EQ(r.voie[1].canal.Table_WPS_A[2], 3.0);
    EXPECT_EQ(r.voie[1].canal.Code_Voie, 1016);
    EXPECT_DOUBLE_EQ(r.voie[1].a.base, 4.5);
    EXPECT_DOUBLE_EQ(r.voie[1].a.jour, 0.1);
    EXPECT_EQ(r.voie[2].canal.Degre_B, -1);  // keys are case-insensitive
    EXPECT_STREQ(r.voie[2].canal.Nom_Capteur, "ZORT");

    // CAPTEUR 1.1 names only Rack=1 and Voie=2, so its type 10 and name ZORT come from [VOIE 1.2].
    // Affichage is 0-based, so index 1 is its second number, 3. GROUPE 1.3 alone raises
    // nb_groupes_vannes to 3, and Vannes=1:1:15 gives type_bitmap 15.
    const DescReseau& n = inst.reseaux[1];
    EXPECT_EQ(n.nb_capteurs, 1);
    EXPECT_EQ(n.vidange_remplissage, 1);
    EXPECT_EQ(n.capteurs[1].type, 10);          // from the channel
    EXPECT_STREQ(n.capteurs[1].nom, "ZORT");    // from the channel
    EXPECT_EQ(n.capteurs[1].rack_valeurs, 1);
    EXPECT_EQ(n.capteurs[1].etat_affichage[1], 3);
    EXPECT_EQ(n.nb_groupes_vannes, 3);
    ASSERT_EQ(n.groupes[3].vannes.size(), 1u);
    EXPECT_EQ(n.groupes[3].vannes[0].type_bitmap, 15);
}

// Checks only that a set of sensor types appears across both networks and that type 70 does not.
// The bool array is indexed by type, so it holds only while every demo type stays below 200.
TEST(Description, InstallationDeDemonstration) {
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(DESCRIPTION_DEMO, "demo", inst, erreur)) << erreur;
    EXPECT_EQ(inst.vitesse, 115200);
    EXPECT_EQ(inst.nb_racks, 3);
    EXPECT_EQ(inst.nb_reseaux, 2);
    bool types[200] = {};
    int valves = 0;
    for (int n = 1; n <= inst.nb_reseaux; ++n) {
        for (int s = 1; s <= inst.reseaux[n].nb_capteurs; ++s) types[inst.reseaux[n].capteurs[s].type] = true;
        // Walks groups 1..9 of every network whatever nb_groupes_vannes says, and only requires at
        // least one valve in all.
        for (int g = 1; g <= 9; ++g) valves += static_cast<int>(inst.reseaux[n].groupes[g].vannes.size());
    }
    for (int t : {1, 10, 13, 20, 30, 35, 50, 60}) EXPECT_TRUE(types[t]) << "type " << t;
    EXPECT_FALSE(types[70]);
    EXPECT_GT(valves, 0);
}

// The result file writes each quantity with the decimals of one field of the
// sensor's channel, chosen by the type: a field left at 0 writes a value of
// -0.033 as -3.e-002.  Every sensor of the demo has those fields set.
TEST(Description, DemoChannelsHaveTheDecimalsOfTheirFileColumns) {
    // For each demo sensor, the lambda lists which Decimales_ fields its type writes, and each
    // must be above 0. The enum indexes both d and noms, so the two arrays must keep the order A,
    // B, T, WA, WB.
    Installation inst;
    std::string erreur;
    ASSERT_TRUE(Analyse_Description(DESCRIPTION_DEMO, "demo", inst, erreur)) << erreur;
    enum { A, B, T, WA, WB };
    auto champs = [](int type) -> std::vector<int> {
        switch (type) {
        case 1: case 2: case 10: case 20: case 50: return {A, B};
        case 3: case 51: case 11: return {A};
        case 13: case 60: return {A, T};
        case 30: case 35: return {WA, WB};
        case 52: case 12: return {T};
        default: return {};
        }
    };
    const char* noms[] = {"Decimales_A", "Decimales_B", "Decimales_T", "Decimales_WPS_A",
                          "Decimales_WPS_B"};
    int controles = 0;
    for (int n = 1; n <= inst.nb_reseaux; ++n) {
        for (int s = 1; s <= inst.reseaux[n].nb_capteurs; ++s) {
            const SensorRecord& c = inst.reseaux[n].capteurs[s];
            const ChannelRecord& v = inst.racks[c.rack].voie[c.voie].canal;
            for (int champ : champs(c.type)) {
                const int d[] = {v.Decimales_A, v.Decimales_B, v.Decimales_T, v.Decimales_WPS_A,
                                 v.Decimales_WPS_B};
                EXPECT_GT(d[champ], 0) << "[VOIE " << c.rack << "." << c.voie << "] type " << c.type
                                       << ": " << noms[champ];
                ++controles;
            }
        }
    }
    // Requires more than 20 checks, so the test cannot pass by matching no sensor types at all.
    EXPECT_GT(controles, 20);
}

// A malformed description gives one message naming file, line and key.
TEST(Description, FichierMalformeNommeFichierLigneEtCle) {
    struct Cas {
        std::string texte;
        const char* attendu[3];
    };
    const std::string tete = "[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=0\n[RACK 1]\n";  // lines 1-4
    const Cas cas[] = {
        {"[INSTALLATION]\nVitesse=abc\nNb_Racks=0\nNb_Reseaux=0\n",
         {"ligne 2", "clé \"Vitesse\"", "\"abc\" n'est pas un nombre entier"}},
        {"[INSTALLATION]\nNb_Racks=64\nNb_Reseaux=0\n", {"ligne 2", "Nb_Racks", "hors de 0..63"}},
        {"[INSTALLATION]\nNb_Reseaux=0\n", {"ligne 1", "Nb_Racks", "clé absente"}},
        {"[INSTALLATION]\nNb_Racks=2\nNb_Reseaux=0\n[RACK 1]\n",
         {"ligne 2", "Nb_Racks", "[RACK 2] absente"}},
        {"[INSTALLATION]\nNb_Racks=0\nNb_Reseaux=0\nNb_Racks=1\n", {"ligne 4", "Nb_Racks", "double"}},
        {"[INSTALLATION]\nNb_Racks=0\nNb_Reseaux=0\nCouleur=1\n", {"ligne 4", "Couleur", "clé inconnue"}},
        {"Nb_Racks=0\n", {"ligne 1", "Nb_Racks", "avant toute section"}},
        {"[INSTALLATION]\nNb_Racks\n", {"ligne 2", "Nb_Racks", "sans '='"}},
        {"[INSTALLATION\n", {"ligne 1", "section [[INSTALLATION]", "']' manquant"}},
        {(tete + "[VOIE 1.1]\nType=99\n"), {"ligne 6", "Type", "type de capteur 99 inconnu"}},
        {(tete + "[VOIE 1.1]\nType=1\nNom=UN_NOM_BEAUCOUP_TROP_LONG\n"),
         {"ligne 7", "Nom", "au plus 14"}},
        {(tete + "[VOIE 1.1]\nType=1\nCoef_A=1,2,3,4,5,6,7,8,9,10,11\n"),
         {"ligne 7", "Coef_A", "11 nombres"}},
        {(tete + "[VOIE 1.1]\nType=1\nDegre_A=12\n"), {"ligne 7", "Degre_A", "hors de -1..9"}},
        {(tete + "[VOIE 1.1]\nType=1\nSignal_A=11\n"), {"ligne 7", "Signal_A", "-10..10"}},
        // Whole numbers no int holds (found by fuzzing: an undefined conversion).
        {(tete + "[VOIE 1.1]\nType=1\nSelecteur=88888888888888888888888888881, , 31\n"),
         {"ligne 7", "Selecteur", "système 1 ou 2"}},
        {(tete + "[VOIE 1.1]\nType=1\nPression=-88888888888888888888888888881\n"),
         {"ligne 7", "Pression", "réseau, montée"}},
        {(tete + "[VOIE 1.10]\nType=1\n"), {"ligne 5", "[VOIE 1.10]", "hors de 1..9"}},
        {(tete + "[VOIE 2.1]\nType=1\n"), {"ligne 5", "[VOIE 2.1]", "hors de 1..1"}},
        {(tete + "Nb_Voies_A=1\nNb_Voies_B=1\n[VOIE 1.3]\nType=1\n"), {"ligne 6", "Nb_Voies_A", "la voie 3 du rack 1"}},
        {(tete + "Defaut=panne\n"), {"ligne 5", "Defaut", "aucun, declenche, fige"}},
        {(tete + "[RACK 1]\n"), {"ligne 5", "[RACK 1]", "section en double"}},
        {(tete + "[TIROIR 1]\n"), {"ligne 5", "[TIROIR 1]", "section inconnue"}},
        {"[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=1\n[RACK 1]\n[VOIE 1.1]\nType=1\n[RESEAU 1]\n"
         "[CAPTEUR 1.1]\nRack=1\nVoie=4\n",
         {"ligne 10", "Voie", "le rack 1 n'a que 1 voies"}},
        {"[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=1\n[RACK 1]\n[VOIE 1.1]\nType=1\n[RESEAU 1]\n"
         "[CAPTEUR 1.1]\nVoie=1\n",
         {"ligne 8", "Rack", "clé absente"}},
        {"[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=1\n[RACK 1]\n[VOIE 1.1]\nType=1\n[RESEAU 1]\n"
         "[GROUPE 1.1]\nVannes=1:1\n",
         {"ligne 9", "Vannes", "le rack 1 n'a que 0 modules"}},
        {"[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=1\n[RACK 1]\n[MODULE 1.1]\n[RESEAU 1]\n"
         "[GROUPE 1.1]\nVannes=1:1:2:3\n",
         {"ligne 8", "Vannes", "rack:module[:type]"}},
        {"[INSTALLATION]\nNb_Racks=0\nNb_Reseaux=1\n[RESEAU 1]\nNb_Capteurs=2\n",
         {"ligne 5", "Nb_Capteurs", "[CAPTEUR 1.1] absente"}},
    };
    // The same prefix check holds for every case, so the file name and the word ligne always come
    // first.
    for (const Cas& c : cas) {
        Installation inst;
        std::string erreur;
        EXPECT_FALSE(Analyse_Description(c.texte, "C:\\Korvin\\INSTRIO32.INI", inst, erreur))
            << c.texte;
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(erreur.rfind("Fichier d'installation \"C:\\Korvin\\INSTRIO32.INI\", ligne ", 0), 0u)
            << erreur;
        for (const char* a : c.attendu) {
            EXPECT_NE(erreur.find(a), std::string::npos) << "attendu \"" << a << "\" dans: " << erreur;
        }
    }
}

// Cuts the demo every 97 bytes and ignores the result, since only the absence of a crash is
// checked here. The binary buffer must fail with a non-empty message.
TEST(Description, TexteQuelconqueSansPlantage) {
    // Bytes of every kind, truncated files: an error or a result, never a crash.
    std::string demo = DESCRIPTION_DEMO;
    for (size_t n = 0; n < demo.size(); n += 97) {
        Installation inst;
        std::string erreur;
        Analyse_Description(demo.substr(0, n), "t", inst, erreur);
    }
    std::string bruit = Octets_Binaires(2000, 131, 7);
    Installation inst;
    std::string erreur;
    EXPECT_FALSE(Analyse_Description(bruit, "t", inst, erreur));
    EXPECT_FALSE(erreur.empty());
}

// A damaged file (cut short, binary, absurd counts) gives the one message
// naming the file and the line, and no installation: the library then
// simulates nothing rather than a guess.
TEST(Description, FichiersAbimesUnMessageEtRienDeSimule) {
    // Beyond failing, each damaged text must give a message with the file prefix, its fragment and
    // no newline, so a caller can show it on one line.
    const std::string demo = DESCRIPTION_DEMO;
    std::string binaire = Octets_Binaires(3000, 167, 13);
    struct Cas {
        const char* nom;
        std::string texte;
        const char* attendu;
    };
    const Cas cas[] = {
        {"coupé avant ses réseaux", demo.substr(0, demo.find("[RESEAU 1]")), "absente"},
        {"coupé au milieu d'une clé", "[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=0\n[RACK 1]\nNb_Voi", "Nb_Voi"},
        {"binaire", binaire, "ligne 1"},
        {"nul au milieu", std::string("[INSTALLATION]\nNb_Racks=\0\nNb_Reseaux=0\n", 38), "Nb_Racks"},
        {"racks sans fin", "[INSTALLATION]\nNb_Racks=2147483647\nNb_Reseaux=0\n", "hors de 0..63"},
        {"réseaux sans fin", "[INSTALLATION]\nNb_Racks=0\nNb_Reseaux=99999999999999999999\n", "Nb_Reseaux"},
        {"capteurs sans fin", "[INSTALLATION]\nNb_Racks=0\nNb_Reseaux=1\n[RESEAU 1]\nNb_Capteurs=2000000000\n",
         "Nb_Capteurs"},
        {"voies sans fin", "[INSTALLATION]\nNb_Racks=1\nNb_Reseaux=0\n[RACK 1]\nNb_Voies_A=-5\n", "Nb_Voies_A"},
    };
    // SCOPED_TRACE labels each failure with the case name, since all cases share the same
    // assertions.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Installation inst;
        std::string erreur;
        EXPECT_FALSE(Analyse_Description(c.texte, "C:\\Korvin\\INSTRIO32.INI", inst, erreur));
        EXPECT_EQ(erreur.rfind("Fichier d'installation \"C:\\Korvin\\INSTRIO32.INI\", ligne ", 0), 0u) << erreur;
        EXPECT_NE(erreur.find(c.attendu), std::string::npos) << erreur;
        EXPECT_EQ(erreur.find('\n'), std::string::npos) << erreur;
    }
}

}  // namespace
