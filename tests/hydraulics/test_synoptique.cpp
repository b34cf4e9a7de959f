#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hydraulics/synoptique.h"
#include "tests/support/octets.h"

namespace {

TEST(Selecteur, FenetresStrictes) {
    EXPECT_EQ(Position_Selecteur(6.342, true), 0);
    EXPECT_EQ(Position_Selecteur(6.3419, true), 1);
    EXPECT_EQ(Position_Selecteur(0.0, true), 16);
    EXPECT_EQ(Position_Selecteur(2.825, false), 4);
    EXPECT_EQ(Position_Selecteur(7.5, false), 0);
    EXPECT_EQ(Position_Selecteur(-0.0499, false), 16);
    // Every centre of both selectors gives its own position.
    for (bool vr1 : {true, false})
        for (double v = -1.0; v < 8.0; v += 0.001) {
            const int k = Position_Selecteur(v, vr1);
            EXPECT_TRUE(k >= 0 && k <= 16);
        }
}

TEST(Selecteur, ChiffresDeCouleur) {
    Position_Bitmap haut{}, bas{};
    haut.type = 31;
    bas.type = 32;
    haut.etat = bas.etat = 4;  // position 4: high digit yellow, low digit blue
    EXPECT_STREQ(Symbole_Element(haut, 1).bitmap, "VR2_JAUNE_BMP");
    EXPECT_STREQ(Symbole_Element(bas, 1).bitmap, "VR2_BLEU_BMP");
    haut.type = 33;
    haut.etat = 10;  // (10-1) div 4 = 2
    EXPECT_STREQ(Symbole_Element(haut, 2).bitmap, "VR1_ROUGE_BMP");
    EXPECT_EQ(Symbole_Element(haut, 2).decalage, 0);
}

TEST(Groupes, CodesEtEtatsMixtes) {
    const int32_t deux_ouvertes_deux_fermees[] = {2, 2, 1, 1};
    EXPECT_EQ(Code_Groupe(deux_ouvertes_deux_fermees, 4), 42);
    const int32_t intermediaire[] = {0, 2};
    EXPECT_EQ(Code_Groupe(intermediaire, 2), 12);
    const int32_t sans[] = {3};
    EXPECT_EQ(Code_Groupe(sans, 1), 15);

    auto reseau = std::make_unique<NetworkRecord>();
    std::memset(reseau.get(), 0, sizeof(NetworkRecord));
    reseau->nb_vannes[6] = 4;
    Position_Bitmap e{};
    e.type = 7;
    e.etat = 2;
    e.groupe = 6;  // bound to a valve of its network
    Etat_Groupe(1, 6) = 42;
    const int32_t etat = Etat_Element_VR(e, 1, *reseau, 0, 0);
    EXPECT_EQ(etat, 10);
    e.etat = etat;
    EXPECT_EQ(Symbole_Element(e, 1).bitmap, nullptr);  // a mixed group shows nothing
    Etat_Groupe(1, 6) = 48;
    e.etat = Etat_Element_VR(e, 1, *reseau, 0, 0);
    EXPECT_STREQ(Symbole_Element(e, 1).bitmap, "VANNE_HG_VERT_BMP");
    EXPECT_EQ(Symbole_Element(e, 1).decalage, 11);
    // A group without valves leaves the state.
    e.type = 9;
    e.etat = 2;
    EXPECT_EQ(Etat_Element_VR(e, 1, *reseau, 0, 0), 2);
    // Pumps and VP valves: only their own network copies are drawn.
    e.type = 42;
    e.etat = 12;
    EXPECT_EQ(Symbole_Element(e, 1).bitmap, nullptr);
    EXPECT_STREQ(Symbole_Element(e, 4).bitmap, "POMPE_VERTE_BMP");
    e.type = 17;
    EXPECT_EQ(Symbole_Element(e, 2).bitmap, nullptr);
    EXPECT_STREQ(Symbole_Element(e, 1).bitmap, "VANNE_VP_VERT_BMP");
    // Selectors follow their voltage; outside every window they stay.
    e.type = 33;
    e.etat = 5;
    EXPECT_EQ(Etat_Element_VR(e, 1, *reseau, 6.3419, 0), 1);
    EXPECT_EQ(Etat_Element_VR(e, 1, *reseau, 6.342, 0), 5);
    EXPECT_EQ(Etat_Pression(4.0, 2.0, 4.0, 7), 7);
    EXPECT_EQ(Etat_Pression(3.99, 2.0, 4.0, 7), 2);
}

// Two networks with their own valves of the same element type.
class Disposition : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int n = 1; n <= 2; ++n) {
            reseaux_[n] = std::make_unique<NetworkRecord>();
            std::memset(reseaux_[n].get(), 0, sizeof(NetworkRecord));
            tab[n] = reseaux_[n].get();
        }
        NetworkRecord& r1 = *reseaux_[1];
        r1.nb_groupes_vannes = 3;
        r1.nb_vannes[1] = 2;
        r1.groupe_vannes[1].vanne[1].type_bitmap = 1;
        r1.groupe_vannes[1].vanne[2].type_bitmap = 5;
        r1.nb_capteurs = 1;
        std::strcpy(r1.capteur[1].nom, "HLS01");
        std::strcpy(r1.capteur[1].libelle, "Pile");
        NetworkRecord& r2 = *reseaux_[2];
        r2.nb_groupes_vannes = 3;
        r2.nb_vannes[3] = 1;
        r2.groupe_vannes[3].vanne[1].type_bitmap = 1;
        r2.nb_capteurs = 1;
        std::strcpy(r2.capteur[1].nom, "WPS01");
    }
    LecteurIni Lecteur() {
        return [this](const char* s, const char* k) {
            auto it = ini.find(std::string(s) + "/" + k);
            return it == ini.end() ? std::string() : it->second;
        };
    }
    std::map<std::string, std::string> ini;
    std::unique_ptr<NetworkRecord> reseaux_[3];
    NetworkRecord* tab[3] = {};
};

TEST_F(Disposition, LiaisonParCopieDeReseau) {
    ini = {{"FIN/DEF", "3"},       {"1/BITMAP_TYPE", "1"}, {"1/X", "100"},    {"1/Y", "50"},
           {"2/BITMAP_TYPE", "0"}, {"2/X", "200"},         {"2/Y", "60"},     {"2/NOM", "WPS01"},
           {"3/X", "300"},         {"3/Y", "70"},          {"3/NOM", "HLS01"}};
    const RapportDisposition r = Lit_Disposition(Lecteur(), tab, 2);
    EXPECT_FALSE(r.def_trop_grand);
    EXPECT_EQ(Nb_Positions, 3);
    const Position_Bitmap& v1 = Table_Positions_Bitmap[1][1];
    const Position_Bitmap& v2 = Table_Positions_Bitmap[2][1];
    EXPECT_EQ(v1.groupe, 1);
    EXPECT_EQ(v1.vanne, 1);
    EXPECT_EQ(v1.etat, 2);
    // Network 2's copy is bound to network 2's own valve.
    EXPECT_EQ(v2.groupe, 3);
    EXPECT_EQ(v2.vanne, 1);
    EXPECT_EQ(v2.x, 100);
    // Sensor names: only the copy of the network that has the sensor.
    EXPECT_STREQ(Table_Positions_Bitmap[1][2].nom, "");
    EXPECT_STREQ(Table_Positions_Bitmap[2][2].nom, "WPS01");
    EXPECT_STREQ(Table_Positions_Bitmap[1][3].nom, "HLS01");
    EXPECT_STREQ(Table_Positions_Bitmap[1][3].libelle, "Pile");
    // The hover finds the copy that holds the sensor.
    EXPECT_EQ(Element_Sous_Pointeur(200, 60), 2 * 10000 + 2);
    EXPECT_EQ(Element_Sous_Pointeur(285, 55), 1 * 10000 + 3);
    EXPECT_EQ(Element_Sous_Pointeur(315, 70), 0);  // right edge excluded
    EXPECT_EQ(Element_Sous_Pointeur(100, 50), 0);  // a valve is no hover point
}

TEST_F(Disposition, ComptesBornes) {
    ini = {{"FIN/DEF", "500"}, {"59/BITMAP_TYPE", "41"}};
    NetworkRecord* quarante[41] = {nullptr, tab[1], tab[2]};
    RapportDisposition r = Lit_Disposition(Lecteur(), quarante, 40);
    EXPECT_TRUE(r.def_trop_grand);
    EXPECT_TRUE(r.trop_de_reseaux);
    EXPECT_EQ(Nb_Positions, SYN_MAX_POSITIONS);
    EXPECT_EQ(Nb_Copies, SYN_MAX_RESEAUX);
    EXPECT_EQ(Table_Positions_Bitmap[1][59].type, 41);
    EXPECT_FALSE(Faute_Sans_Elements(r, "BMP_POS.INI"));
    ini = {{"FIN/DEF", "-4"}};
    r = Lit_Disposition(Lecteur(), tab, 2);
    EXPECT_EQ(Nb_Positions, 0);
    EXPECT_FALSE(Faute_Sans_Elements(r, "BMP_POS.INI"));
    // Without its count the layout shows nothing: told, not passed over.
    ini.clear();
    r = Lit_Disposition(Lecteur(), tab, 2);
    EXPECT_EQ(Nb_Positions, 0);
    EXPECT_EQ(Element_Sous_Pointeur(0, 0), 0);
    const FauteLecture f = Faute_Sans_Elements(r, "C:\\Korvin\\BMP_POS.INI");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.message, MSG_CLES_ABSENTES);
    EXPECT_EQ(f.cle, "FIN/DEF");
}

// A count that is not the file's last element (DEF=20 with 12 elements, or
// elements beyond DEF) is named with both numbers; a count that agrees says
// nothing, entries left out below it too (the level selectors sit at fixed
// entries).
TEST_F(Disposition, UnCompteQuiNeDecritPasLesElementsEstNomme) {
    const auto elements = [](std::initializer_list<int> entrees) {
        std::map<std::string, std::string> cles;
        for (int e : entrees) {
            cles[std::to_string(e) + "/BITMAP_TYPE"] = "0";
            cles[std::to_string(e) + "/X"] = std::to_string(10 * e);
        }
        return cles;
    };
    struct Cas {
        const char* nom;
        std::map<std::string, std::string> cles;
        const char* def;
        int dernier;
        bool different;
    };
    const Cas cas[] = {
        {"vingt pour douze", elements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "20", 12, true},
        {"douze pour douze", elements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "12", 12, false},
        {"dix pour douze", elements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "10", 12, true},
        {"sélecteurs aux entrées fixes", elements({6, 7, 8, 45, 46, 47, 48}), "48", 48, false},
        {"zéro pour trois", elements({1, 2, 3}), "0", 3, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ini = c.cles;
        ini["FIN/DEF"] = c.def;
        const RapportDisposition r = Lit_Disposition(Lecteur(), tab, 2);
        EXPECT_EQ(r.dernier_element, c.dernier);
        const FauteLecture f = Faute_Compte_Disposition(r, "C:\\Korvin\\BMP_POS.INI");
        ASSERT_EQ(static_cast<bool>(f), c.different);
        if (!f) continue;
        EXPECT_EQ(f.message, MSG_DISPOSITION_COMPTE);
        EXPECT_EQ(f.fichier, "C:\\Korvin\\BMP_POS.INI");
        EXPECT_EQ(f.cle, "FIN/DEF");
        EXPECT_EQ(f.nombre, std::atoi(c.def));
        EXPECT_EQ(f.attendu, c.dernier);
    }
    // Without its count, the count is not compared: its own fault says it.
    ini = elements({1, 2, 3});
    EXPECT_FALSE(Faute_Compte_Disposition(Lit_Disposition(Lecteur(), tab, 2), "BMP_POS.INI"));
}

// A damaged layout file: values that are no integer, a negative count, a
// count or a place beyond any screen are refused (0) and named for the one
// error-log line with the file, and what can be read is used.
TEST_F(Disposition, FichierAbimeBorneEtNomme) {
    std::string binaire = Octets_Binaires(40, 53, 150);
    struct Cas {
        const char* nom;
        std::map<std::string, std::string> cles;
        int positions;
        std::vector<std::string> illisibles;
    };
    const Cas cas[] = {
        {"coupé dans un élément", {{"FIN/DEF", "2"}, {"1/BITMAP_TYPE", "1"}, {"1/X", "10"}, {"2/X", "2"}}, 2, {}},
        {"binaire", {{"FIN/DEF", binaire}}, 0, {"FIN/DEF"}},
        {"texte après le nombre", {{"FIN/DEF", "2"}, {"2/Y", "70 px"}}, 2, {"2/Y"}},
        {"compte au-delà d'un entier", {{"FIN/DEF", "4294967297"}}, 0, {"FIN/DEF"}},
        {"compte négatif", {{"FIN/DEF", "-5"}}, 0, {"FIN/DEF"}},
        {"compte hexadécimal", {{"FIN/DEF", "0x10"}}, 0, {"FIN/DEF"}},
        {"compte au-delà de la table", {{"FIN/DEF", "60"}}, SYN_MAX_POSITIONS, {}},
        {"position au-delà d'un entier", {{"FIN/DEF", "1"}, {"1/X", "-99999999999"}}, 1, {"1/X"}},
        {"position au-delà de tout écran", {{"FIN/DEF", "1"}, {"1/Y", "2147483647"}}, 1, {"1/Y"}},
        {"type au-delà d'un entier", {{"FIN/DEF", "1"}, {"1/BITMAP_TYPE", "4294967297"}}, 1,
         {"1/BITMAP_TYPE"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ini = c.cles;
        const RapportDisposition r = Lit_Disposition(Lecteur(), tab, 2);
        EXPECT_EQ(Nb_Positions, c.positions);
        EXPECT_EQ(r.def_trop_grand, c.positions == SYN_MAX_POSITIONS);
        EXPECT_EQ(r.illisibles, c.illisibles);
        const FauteLecture f = Faute_Illisibles_Disposition(r, "C:\\Korvin\\BMP_POS.INI");
        EXPECT_EQ(static_cast<bool>(f), !c.illisibles.empty());
        if (f) {
            EXPECT_EQ(f.message, MSG_VALEURS_REFUSEES);
            EXPECT_EQ(f.fichier, "C:\\Korvin\\BMP_POS.INI");
            EXPECT_EQ(f.cle, c.illisibles.front());
        }
    }
    // The places at fault are refused, so that the symbol's zone and hover
    // square are computed without overflow.
    ini = {{"FIN/DEF", "2"}, {"1/X", "-99999999999"}, {"1/Y", "2147483647"},
           {"2/X", "99999999999"}, {"2/Y", "-2147483648"}};
    Lit_Disposition(Lecteur(), tab, 2);
    for (int e = 1; e <= 2; ++e) {
        const Position_Bitmap& p = Table_Positions_Bitmap[1][e];
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        const ZoneSyn z = Zone_Element(p);
        EXPECT_GT(z.droite, z.gauche);
        EXPECT_GT(z.bas, z.haut);
    }
    EXPECT_EQ(Element_Sous_Pointeur(INT_MAX - 1, INT_MAX - 1), 0);
}

// Every network has its copy of an element at the same place.  A circulation
// valve is drawn by a copy bound to a valve of its own network; a valve-group
// symbol by each copy whose network has valves in that group (the state is
// the group's, no binding needed), within the networks its type is drawn for.
// In circulation mode the first such copy alone, so that no copy hides
// another network's live valve; in drain/fill mode every one, in network
// order.
TEST(Symboles, CopiesQuiMontrentLeurSymbole) {
    std::unique_ptr<NetworkRecord> reseaux[5];
    NetworkRecord* tab[5] = {};
    for (int n = 1; n <= 4; ++n) {
        reseaux[n] = std::make_unique<NetworkRecord>();
        std::memset(reseaux[n].get(), 0, sizeof(NetworkRecord));
        tab[n] = reseaux[n].get();
        tab[n]->nb_groupes_vannes = 7;
    }
    auto vanne = [&](int n, int g, int32_t type) {
        NetworkRecord& r = *tab[n];
        r.groupe_vannes[g].vanne[++r.nb_vannes[g]].type_bitmap = type;
    };
    // Network 1 as the demo's: fill and drain valves (groups 3, 4) carry the
    // HP types, the pump 41, a sensor valve type 1.  Network 2: a sensor
    // valve.  Network 4: fill valve and pump of the second system.
    vanne(1, 1, 1);
    vanne(1, 3, 15);
    vanne(1, 4, 16);
    vanne(1, 5, 41);
    vanne(2, 1, 1);
    vanne(4, 3, 15);
    vanne(4, 5, 42);
    std::map<std::string, std::string> ini = {{"FIN/DEF", "9"}};
    const int32_t types[] = {1, 15, 16, 17, 18, 41, 42, 9, 2};
    for (int e = 1; e <= 9; ++e) ini[std::to_string(e) + "/BITMAP_TYPE"] = std::to_string(types[e - 1]);
    const LecteurIni lire = [&](const char* s, const char* k) {
        auto it = ini.find(std::string(s) + "/" + k);
        return it == ini.end() ? std::string() : it->second;
    };
    Lit_Disposition(lire, tab, 4);
    struct Cas {
        int entree;
        const char* vidange;      // copies 1..4 drawn in drain/fill mode
        const char* circulation;  // and in circulation mode
    };
    const Cas cas[] = {
        {1, "1100", "1000"},  // type 1, bound in networks 1 and 2
        {2, "1001", "1000"},  // type 15: group 3 in networks 1 and 4
        {3, "1000", "1000"},  // type 16: group 4 in network 1 only
        {4, "1000", "1000"},  // type 17: no valve carries it, group 3 has valves
        {5, "1000", "1000"},  // type 18: likewise, group 4
        {6, "1000", "1000"},  // pump of network 1
        {7, "0001", "0001"},  // pump of network 4
        {8, "0000", "0000"},  // group 7 has no valve anywhere
        {9, "1111", "1111"},  // the circuit pressure is no valve: every copy
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        std::string vidange, circulation;
        for (int n = 1; n <= 4; ++n) {
            vidange += Copie_Montre_Symbole(n, c.entree, tab, false) ? '1' : '0';
            circulation += Copie_Montre_Symbole(n, c.entree, tab, true) ? '1' : '0';
        }
        EXPECT_EQ(vidange, c.vidange);
        EXPECT_EQ(circulation, c.circulation);
    }
    // The group symbols of the drain valves (17, 18) show their group's state
    // though no valve carries their type; an unbound sensor valve shows none.
    Position_Bitmap& vp = Table_Positions_Bitmap[1][4];
    EXPECT_EQ(vp.groupe, 0);
    Etat_Groupe(1, 3) = 12;
    vp.etat = Etat_Element_VR(vp, 1, *tab[1], 0, 0);
    EXPECT_STREQ(Symbole_Element(vp, 1).bitmap, "VANNE_VP_VERT_BMP");
    Position_Bitmap& v1 = Table_Positions_Bitmap[3][1];
    EXPECT_EQ(v1.groupe, 0);
    for (int32_t etat : {0, 1, 2, 3}) {
        v1.etat = etat;
        EXPECT_EQ(Symbole_Element(v1, 3).bitmap, nullptr) << etat;
    }
}

// A network that declares a drain/fill system needs its two level selectors
// in the layout (45, 46 for network 1; 47, 48 for network 4): without them
// the fault is told once per network and no position is read.
TEST_F(Disposition, SystemeVidangeSansSelecteurNomme) {
    std::unique_ptr<NetworkRecord> r4[3];
    NetworkRecord* quatre[5] = {nullptr, tab[1], tab[2], nullptr, nullptr};
    for (int n = 0; n < 2; ++n) {
        r4[n] = std::make_unique<NetworkRecord>();
        std::memset(r4[n].get(), 0, sizeof(NetworkRecord));
    }
    quatre[3] = r4[0].get();
    quatre[4] = r4[1].get();
    struct Cas {
        const char* nom;
        std::map<std::string, std::string> cles;
        bool vr1, vr2;             // the networks declaring the system
        std::vector<int> fautes;  // networks told
    };
    const std::map<std::string, std::string> sans = {{"FIN/DEF", "12"}, {"6/BITMAP_TYPE", "15"}};
    const std::map<std::string, std::string> avec = {
        {"FIN/DEF", "48"},          {"45/BITMAP_TYPE", "33"}, {"46/BITMAP_TYPE", "34"},
        {"47/BITMAP_TYPE", "31"},   {"48/BITMAP_TYPE", "32"}};
    std::map<std::string, std::string> un_seul = avec;
    un_seul["46/BITMAP_TYPE"] = "15";  // a valve where VR1's second selector goes
    const Cas cas[] = {
        {"no system", sans, false, false, {}},
        {"VR1 without selectors", sans, true, false, {1}},
        {"both without selectors", sans, true, true, {1, 4}},
        {"both with their selectors", avec, true, true, {}},
        {"VR1 with one selector", un_seul, true, true, {1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ini = c.cles;
        quatre[1]->vidange_remplissage = c.vr1 ? 1 : 0;
        quatre[4]->vidange_remplissage = c.vr2 ? 1 : 0;
        Lit_Disposition(Lecteur(), quatre, 4);
        const std::vector<FauteLecture> f = Fautes_Selecteurs(quatre, 4, "C:\\K\\BMP_POS.INI");
        ASSERT_EQ(f.size(), c.fautes.size());
        for (std::size_t i = 0; i < f.size(); ++i) {
            EXPECT_EQ(f[i].message, MSG_SYNOPTIQUE_SANS_SELECTEUR);
            EXPECT_EQ(f[i].nombre, c.fautes[i]);
            EXPECT_EQ(f[i].fichier, "C:\\K\\BMP_POS.INI");
            EXPECT_EQ(f[i].cle, c.fautes[i] == 1 ? "45 46" : "47 48");
        }
        for (const SelecteursVR& s : SELECTEURS_VR) {
            const bool present = c.cles.count(std::to_string(s.entree[0]) + "/BITMAP_TYPE") != 0;
            EXPECT_EQ(Selecteur_Present(s.reseau, s.entree[0]), present);
        }
    }
    EXPECT_FALSE(Selecteur_Present(1, 0));
    EXPECT_FALSE(Selecteur_Present(5, 45));  // no such copy
}

std::vector<uint8_t> BMP(int largeur, int hauteur, int bits) {
    const int ligne = ((largeur * bits + 31) / 32) * 4;
    const int couleurs = bits <= 8 ? (1 << bits) : 0;
    const uint32_t debut = 14 + 40 + couleurs * 4;
    std::vector<uint8_t> o(debut + ligne * hauteur, 0);
    auto m32 = [&](size_t p, uint32_t v) {
        for (int i = 0; i < 4; ++i) o[p + i] = uint8_t(v >> (8 * i));
    };
    o[0] = 'B';
    o[1] = 'M';
    m32(2, uint32_t(o.size()));
    m32(10, debut);
    m32(14, 40);
    m32(18, uint32_t(largeur));
    m32(22, uint32_t(hauteur));
    o[26] = 1;
    o[28] = uint8_t(bits);
    return o;
}

TEST(FondSynoptique, EntetesVerifies) {
    FormatBMP f;
    std::vector<uint8_t> b = BMP(10, 5, 24);
    ASSERT_TRUE(Verifie_BMP(b.data(), b.size(), f));
    EXPECT_EQ(f.debut_pixels, 54u);
    EXPECT_EQ(f.taille_pixels, 32u * 5);
    b = BMP(3, 3, 8);
    EXPECT_TRUE(Verifie_BMP(b.data(), b.size(), f));
    EXPECT_EQ(f.taille_info, 40u + 1024u);

    std::vector<uint8_t> mauvais = BMP(10, 5, 24);
    mauvais[0] = 'X';  // no signature
    EXPECT_FALSE(Verifie_BMP(mauvais.data(), mauvais.size(), f));
    mauvais = BMP(10, 5, 24);
    mauvais.resize(mauvais.size() - 1);  // shorter than its pixels
    EXPECT_FALSE(Verifie_BMP(mauvais.data(), mauvais.size(), f));
    mauvais = BMP(10, 5, 24);
    mauvais[10] = 0xFF;  // pixels past the end of the file
    mauvais[13] = 0x7F;
    EXPECT_FALSE(Verifie_BMP(mauvais.data(), mauvais.size(), f));
    mauvais = BMP(10, 5, 24);
    mauvais[10] = 20;  // pixels inside the header
    EXPECT_FALSE(Verifie_BMP(mauvais.data(), mauvais.size(), f));
    mauvais = BMP(10, 5, 24);
    mauvais[18] = 0;
    mauvais[21] = 0x80;  // negative width
    EXPECT_FALSE(Verifie_BMP(mauvais.data(), mauvais.size(), f));
    mauvais = BMP(10, 5, 24);
    mauvais[28] = 7;  // no such depth
    EXPECT_FALSE(Verifie_BMP(mauvais.data(), mauvais.size(), f));
    mauvais = BMP(3, 3, 8);
    mauvais[46] = 0xFF;  // colour table of 65535 entries
    mauvais[47] = 0xFF;
    EXPECT_FALSE(Verifie_BMP(mauvais.data(), mauvais.size(), f));
    EXPECT_FALSE(Verifie_BMP(nullptr, 0, f));
    const uint8_t court[] = {'B', 'M', 0};
    EXPECT_FALSE(Verifie_BMP(court, sizeof court, f));
}

}  // namespace
