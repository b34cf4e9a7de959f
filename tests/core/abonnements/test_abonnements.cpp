// The notice table: subscribers are told in the order the window list gives
// their classes, whatever the order they subscribed in; a window that goes
// away hears nothing more, even in the middle of a publication.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/abonnements.h"

namespace {

// A subscriber: its class in the window list and the letter its notices are
// noted with.
struct Fenetre {
    const char* classe;
    char lettre;
};

const Fenetre GROUPE{"GroupeVisuWndClass", 'G'};
const Fenetre SYNOPTIQUE{"ControleVisuWndClass", 'C'};
const Fenetre MORTAN{"MORTANVisuClass", 'M'};
const Fenetre VARDELLE{"VARDELLEVisuClass", 'V'};
const Fenetre NORVA{"NORVAWndClass", 'N'};
const Fenetre ARVEL{"ARVELWndClass", 'A'};
const Fenetre RACK{"RackVisuWndClass", 'R'};
const Fenetre MODULES{"VEKMUZVisuWndClass", 'K'};
const Fenetre MONO{"MonoVisuWndClass", 'O'};

class TableAvis : public ::testing::Test {
protected:
    void Abonne(const Fenetre& f, std::initializer_list<Abonnement> lignes) {
        for (const Abonnement& a : lignes) table.Abonne(&f, Ordre_Fenetre(f.classe), a);
    }
    // Publishes; each notice is noted as its window's letter, and as
    // "letter:command/argument" in the detail.
    int Publie(Annonce e, std::intptr_t rack = 0) {
        return table.Publie(e, rack,
                            [this](TableAbonnements::Destinataire d, const Abonnement& a,
                                   std::intptr_t argument) {
                                const Fenetre& f = *static_cast<const Fenetre*>(d);
                                ordre += f.lettre;
                                detail.push_back(std::string(1, f.lettre) + ":" +
                                                 std::to_string(a.commande) + "/" +
                                                 std::to_string(argument));
                                if (pendant) pendant(f, a);
                                return true;
                            });
    }
    void Oublie() {
        ordre.clear();
        detail.clear();
    }
    // What each window of the cycle hears (the lines the program's windows
    // subscribe).
    void Abonne_Cycle(const Fenetre& f) {
        struct Lignes {
            const Fenetre* fenetre;
            std::vector<Abonnement> lignes;
        };
        static const std::vector<Lignes> lignes = {
            {&GROUPE,
             {{Annonce::Rack_Fige_Point_Du, 319, true},
              {Annonce::Point_Du, 318, true},
              {Annonce::Rack_Lu, 315, true},
              {Annonce::Courbes_Dues, 320},
              {Annonce::Fin_Cycle, 317},
              {Annonce::Fin_Cycle, 316},
              {Annonce::Plan_Change, 3600}}},
            {&SYNOPTIQUE,
             {{Annonce::Rack_Lu, 107, true},
              {Annonce::Fin_Cycle, 106},
              {Annonce::Alarmes_Dues, 108}}},
            {&MORTAN,
             {{Annonce::Rack_Fige_Point_Du, 445, true},
              {Annonce::Point_Du, 444, true},
              {Annonce::Courbes_Dues, 446},
              {Annonce::Fin_Cycle, 442}}},
            {&VARDELLE,
             {{Annonce::Rack_Fige_Point_Du, 445, true},
              {Annonce::Point_Du, 444, true},
              {Annonce::Courbes_Dues, 446},
              {Annonce::Fin_Cycle, 442}}},
            {&NORVA, {{Annonce::Fin_Cycle, 316}}},
            {&ARVEL, {{Annonce::Fin_Cycle, 316}}},
            {&RACK, {{Annonce::Rack_Lu, 280}}},
            {&MODULES, {{Annonce::Rack_Lu, 4120}}},
            {&MONO, {{Annonce::Rack_Lu, 307}}},
        };
        for (const Lignes& l : lignes)
            if (l.fenetre == &f)
                for (const Abonnement& a : l.lignes)
                    table.Abonne(&f, Ordre_Fenetre(f.classe), a);
    }

    TableAbonnements table;
    std::string ordre;
    std::vector<std::string> detail;
    std::function<void(const Fenetre&, const Abonnement&)> pendant;
};

TEST_F(TableAvis, TheFanOutOfACycleFollowsTheWindowListWhateverTheOpeningOrder) {
    const std::vector<const Fenetre*> fenetres = {&GROUPE, &SYNOPTIQUE, &MORTAN, &VARDELLE, &NORVA,
                                                  &ARVEL,  &RACK,       &MODULES, &MONO};
    struct Cas {
        Annonce evenement;
        const char* ordre;
    };
    const Cas cas[] = {
        {Annonce::Rack_Lu, "RKGCO"},
        {Annonce::Point_Du, "GMV"},
        {Annonce::Rack_Fige_Point_Du, "GMV"},
        {Annonce::Courbes_Dues, "GMV"},
        // The group view's two lines of the event in its own order.
        {Annonce::Fin_Cycle, "GGMVNAC"},
        {Annonce::Alarmes_Dues, "C"},
    };
    // Opened in the list's order, in the reverse order, and interleaved.
    std::vector<std::vector<const Fenetre*>> ouvertures = {fenetres, fenetres, fenetres};
    std::reverse(ouvertures[1].begin(), ouvertures[1].end());
    std::rotate(ouvertures[2].begin(), ouvertures[2].begin() + 4, ouvertures[2].end());
    for (std::size_t o = 0; o < ouvertures.size(); ++o) {
        table = TableAbonnements{};
        for (const Fenetre* f : ouvertures[o]) Abonne_Cycle(*f);
        for (const Cas& c : cas) {
            Oublie();
            EXPECT_EQ(Publie(c.evenement, 2), static_cast<int>(std::string(c.ordre).size()));
            EXPECT_EQ(ordre, c.ordre) << "opening " << o << ", event "
                                      << static_cast<int>(c.evenement);
        }
    }
}

TEST_F(TableAvis, TheRackGoesOnlyToTheLinesThatAskForItAndAGuardHoldsALineBack) {
    static bool ouverte;
    ouverte = false;
    Abonne(GROUPE, {{Annonce::Rack_Lu, 315, true}, {Annonce::Fin_Cycle, 317}});
    Abonne(RACK, {{Annonce::Rack_Lu, 280}});
    Abonne(NORVA, {{Annonce::Fin_Cycle, 316, false, Forme::Commande, [] { return ouverte; }}});
    EXPECT_EQ(Publie(Annonce::Rack_Lu, 3), 2);
    EXPECT_EQ(detail, (std::vector<std::string>{"R:280/0", "G:315/3"}));
    Oublie();
    EXPECT_EQ(Publie(Annonce::Fin_Cycle, 3), 1);
    EXPECT_EQ(detail, (std::vector<std::string>{"G:317/0"}));
    Oublie();
    ouverte = true;
    EXPECT_EQ(Publie(Annonce::Fin_Cycle), 2);
    EXPECT_EQ(ordre, "GN");
    // An event nobody hears of reaches nobody.
    Oublie();
    EXPECT_EQ(Publie(Annonce::Vue_Modules_Fermee), 0);
    EXPECT_EQ(ordre, "");
}

TEST_F(TableAvis, EqualOrdersGoBySubscriptionAndAClassOutsideTheListComesFirst) {
    EXPECT_EQ(Ordre_Fenetre("PasUneFenetre"), 0);
    EXPECT_EQ(Ordre_Fenetre(nullptr), 0);
    EXPECT_GT(Ordre_Fenetre("GroupeVisuWndClass"), 0);
    const Fenetre un{"PasUneFenetre", '1'}, deux{"AlarmeWndClass", '2'};
    Abonne(GROUPE, {{Annonce::Plan_Change, 1}});
    Abonne(un, {{Annonce::Plan_Change, 1}});
    Abonne(deux, {{Annonce::Plan_Change, 1}});
    Abonne(un, {{Annonce::Plan_Change, 2}});
    Publie(Annonce::Plan_Change);
    EXPECT_EQ(detail, (std::vector<std::string>{"1:1/0", "2:1/0", "1:2/0", "G:1/0"}));
}

TEST_F(TableAvis, AWindowThatUnsubscribedHearsNothingMore) {
    Abonne_Cycle(GROUPE);
    Abonne_Cycle(MORTAN);
    Abonne_Cycle(VARDELLE);
    EXPECT_EQ(table.Nombre(&MORTAN), 4u);
    table.Desabonne(&MORTAN);
    EXPECT_EQ(table.Nombre(&MORTAN), 0u);
    EXPECT_EQ(table.Nombre(&GROUPE), 7u);
    EXPECT_EQ(Publie(Annonce::Courbes_Dues), 2);
    EXPECT_EQ(ordre, "GV");
    // Opened again, it takes its place in the list, not the last one.
    Oublie();
    Abonne_Cycle(MORTAN);
    Publie(Annonce::Courbes_Dues);
    EXPECT_EQ(ordre, "GMV");
}

TEST_F(TableAvis, AWindowDestroyedByANoticeIsSkippedAndOneOpenedMeanwhileWaits) {
    for (const Fenetre* f : {&GROUPE, &SYNOPTIQUE, &MORTAN, &VARDELLE, &NORVA, &ARVEL})
        Abonne_Cycle(*f);
    const Fenetre nouvelle{"RackVisuWndClass", 'R'};
    // The group view's first notice closes VARDELLE and opens a rack view,
    // whose place is before every other.
    pendant = [&](const Fenetre& f, const Abonnement& a) {
        if (&f != &GROUPE || a.commande != 317) return;
        table.Desabonne(&VARDELLE);
        Abonne(nouvelle, {{Annonce::Fin_Cycle, 1}});
    };
    EXPECT_EQ(Publie(Annonce::Fin_Cycle), 6);
    EXPECT_EQ(ordre, "GGMNAC");
    pendant = nullptr;
    Oublie();
    EXPECT_EQ(Publie(Annonce::Fin_Cycle), 7);
    EXPECT_EQ(ordre, "RGGMNAC");

    // A window destroyed by its own first notice misses its second.
    Oublie();
    pendant = [&](const Fenetre& f, const Abonnement&) {
        if (&f == &GROUPE) table.Desabonne(&GROUPE);
    };
    EXPECT_EQ(Publie(Annonce::Fin_Cycle), 6);
    EXPECT_EQ(ordre, "RGMNAC");
}

}  // namespace
