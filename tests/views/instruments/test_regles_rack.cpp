// Cell looks of the rack view, rack choice, valve output words and the
// single-shot rack commands.
#include <gtest/gtest.h>

#include <vector>

#include "views/instruments/regles_rack.h"

namespace {

struct CasAspect {
    int type;
    bool b, peinture, rinka;
    double v;
    AspectCellule attendu;
};

TEST(RackVue, AspectsDesCellules) {
    const CasAspect cas[] = {
        {1, false, true, false, 4.0, ASPECT_BON},        // paint form: 4 is good
        {1, false, false, false, 4.0, ASPECT_PRUDENCE},  // refresh: 4 is caution
        {1, false, true, false, 10.0, ASPECT_AVERTISSEMENT},
        {1, false, false, false, 10.0, ASPECT_AVERTISSEMENT},
        {1, false, true, false, 15.0, ASPECT_NON_DESSINE},
        {1, false, true, false, -0.1, ASPECT_ALARME},
        {1, true, true, false, 0.5, ASPECT_AVERTISSEMENT},  // B row: refresh scale
        {3, true, true, false, 5.0, ASPECT_SIMPLE},
        {3, true, false, false, 5.0, ASPECT_PRUDENCE},
        {40, false, true, false, 5.0, ASPECT_BON},
        {40, false, true, false, 9.6, ASPECT_ALARME},
        {40, false, true, false, 11.0, ASPECT_NON_DESSINE},
        {40, false, false, false, 5.0, ASPECT_PRUDENCE},
        {50, true, false, false, -9.5, ASPECT_AVERTISSEMENT},
        {50, false, true, false, 0.0, ASPECT_BON},
        {52, false, true, false, 0.0, ASPECT_SIMPLE},
        {0, false, true, true, 5.0, ASPECT_AUCUN},
        {0, false, false, true, 5.0, ASPECT_BON},  // RINKA rack refresh
        {0, false, false, false, 5.0, ASPECT_AUCUN},
        {70, false, true, true, 5.0, ASPECT_SIMPLE},
        {99, false, false, false, 5.0, ASPECT_PRUDENCE},
    };
    for (const CasAspect& c : cas)
        EXPECT_EQ(Aspect_Cellule(c.type, c.b, c.peinture, c.rinka, c.v), c.attendu)
            << "type " << c.type << " b " << c.b << " peinture " << c.peinture << " v " << c.v;
    EXPECT_EQ(Couleurs_Aspect(ASPECT_ALARME).fond, 0x0000FFu);
    EXPECT_EQ(Couleurs_Aspect(ASPECT_ALARME).texte, 0x00FFFFu);
    EXPECT_EQ(Couleurs_Aspect(ASPECT_AVERTISSEMENT).fond, 0x3DB9FCu);
}

// The rack field read whole: a number out of range is pulled back within it
// (shown again); a text that only begins with a number, or none, keeps the
// rack shown (2 here), shown again and told; a blank field keeps it while the
// operator types.
TEST(RackVue, RackTape) {
    struct Cas { const char* texte; int nb; int attendu; bool corrige; bool refuse; };
    const Cas cas[] = {{"0", 4, 1, true, false},      {"-5", 4, 1, true, false},   {"75", 4, 4, true, false},
                       {"75", 63, 59, true, false},   {"3", 4, 3, false, false},   {"00002", 4, 2, false, false},
                       {"3.0", 4, 3, false, false},   {"", 4, 2, false, false},    {" ", 4, 2, false, false},
                       {"abc", 4, 2, true, true},     {"1,5", 4, 2, true, true},   {"3 x", 4, 2, true, true},
                       {"3.5", 4, 2, true, true}};
    for (const Cas& c : cas) {
        bool corrige = false, refuse = false;
        EXPECT_EQ(Rack_Tape(c.texte, c.nb, 2, corrige, refuse), c.attendu) << c.texte;
        EXPECT_EQ(corrige, c.corrige) << c.texte;
        EXPECT_EQ(refuse, c.refuse) << c.texte;
    }
}

TEST(RackVue, Defilement) {
    bool lire = false;
    EXPECT_EQ(Rack_Defilement(0, 1, 0, 4, lire), 1);  // line up from 1
    EXPECT_FALSE(lire);
    EXPECT_EQ(Rack_Defilement(8, 1, 0, 4, lire), 1);  // end of scroll reads rack 1
    EXPECT_TRUE(lire);
    EXPECT_EQ(Rack_Defilement(1, 4, 0, 4, lire), 4);  // line down from N
    EXPECT_TRUE(lire);
    EXPECT_EQ(Rack_Defilement(4, 1, 3, 4, lire), 3);
    EXPECT_EQ(Rack_Defilement(3, 3, 0, 4, lire), 4);
}

// The view writes and reads the valve words every valve command uses: the
// racks open a valve on the field of MOT_VANNE_OUVERTE (01) and close it on
// that of MOT_VANNE_FERMEE (10).
TEST(ModulesVannes, MotsDeSortie) {
    // Each module writes only its own field.
    EXPECT_EQ(Mot_Sortie_Vanne(0xAAAA, 0x000C, true), 0xAAA6);
    EXPECT_EQ(Mot_Sortie_Vanne(0x5555, 0x0003, false), 0x5556);
    EXPECT_EQ(Mot_Sortie_Vanne(0x1234, 0, true), 0x1234);
    for (int i = 1; i <= 8; ++i) {
        const uint32_t m = 3u << (2 * (i - 1));
        EXPECT_EQ(Mot_Sortie_Vanne(0, m, true), static_cast<int32_t>(MOT_VANNE_OUVERTE & m)) << i;
        EXPECT_EQ(Mot_Sortie_Vanne(0, m, false), static_cast<int32_t>(MOT_VANNE_FERMEE & m)) << i;
        EXPECT_EQ(Etat_Bouton_Sortie(MOT_VANNE_OUVERTE, m, i, 0), BOUTON_OUVERT) << i;
        EXPECT_EQ(Etat_Bouton_Sortie(MOT_VANNE_FERMEE, m, i, 0), BOUTON_FERME) << i;
        // What a press writes reads back as the button it came from.
        for (bool ouvert : {true, false})
            EXPECT_EQ(Etat_Bouton_Sortie(Mot_Sortie_Vanne(0x1234, m, ouvert), m, i, 0),
                      ouvert ? BOUTON_OUVERT : BOUTON_FERME)
                << i;
        EXPECT_EQ(Etat_Bouton_Sortie(0xFFFF, m, i, BOUTON_OUVERT), BOUTON_OUVERT);
        EXPECT_EQ(Etat_Bouton_Sortie(0x0000, m, i, BOUTON_FERME), BOUTON_FERME);
        EXPECT_EQ(Etat_Bouton_Sortie(0x5555, 0, i, BOUTON_FERME), BOUTON_FERME);
    }
    EXPECT_TRUE(Sequence_Automatique(1, 1));
    EXPECT_FALSE(Sequence_Automatique(0, 1));
    EXPECT_FALSE(Sequence_Automatique(1, 0));
}

TEST(Rack, CommandePonctuelle) {
    RackRecord r{};
    std::vector<int> vus;
    Ecrit_Commande_Ponctuelle(r, COMMANDE_ACQUITTE, [&] { vus.push_back(r.Commande); });
    Ecrit_Commande_Ponctuelle(r, COMMANDE_VALEURS_FIGEES, [&] { vus.push_back(r.Commande); });
    EXPECT_EQ(vus, (std::vector<int>{2, 3}));
    EXPECT_EQ(r.Commande, COMMANDE_SORTIES);
}

}  // namespace
