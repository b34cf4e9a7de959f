// The alarm list over the table of sources as the program registers them
// (the installation's, both bridge sites' and the drain/fill systems'), from
// cases: each case is a snapshot of the records and the slots, rack lights,
// pump commands and log lines it must give.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alarms/alarmes.h"
#include "hydraulics/alarmes_vidange.h"
#include "sites/bridges/site_pont.h"

namespace {

// A slot array that starts at all zeros; each test keeps its own pair so one evaluation's output
// can be copied back in as the next one's previous and displayed lists.
struct Liste {
    int32_t v[NB_SLOTS_ALARMES] = {};
};

// What one evaluation gives: the list and its log lines, with the
// installation's per-rack effects and the pump commands found on the way.
struct Bilan {
    int32_t liste[NB_SLOTS_ALARMES] = {};
    // Flags are indexed by the rack number itself, so rack 3 sets index 3, as
    // DrapeauxDeCourseParRackBornes checks.
    int32_t course_basse[NB_RACKS_COURSE] = {};
    int32_t course_haute[NB_RACKS_COURSE] = {};
    // Rack numbers counted from 1: with racks[1] and racks[2] absent the list is {2}, not {1}.
    std::vector<int> racks_erreur_lecture;
    std::vector<CommandePompe> pompes;
    std::vector<LigneJournal> journal;
    // The number of non-zero slots in the list; TableDesSlots expects it to equal the count of
    // expected slots.
    int nombre = 0;
};

// The records the sources read, and the table over them as the program
// builds it: each part's sources, the bridge sites' from their profiles.
struct Banc {
    // p aliases the heap block so cases can write b.p.X; a copy would keep a reference into the
    // source's block, which is why the copy constructor is deleted.
    std::unique_ptr<ParamBlock> param = std::make_unique<ParamBlock>();
    ParamBlock& p = *param;
    InstantaneAlarmes s;   // levels and racks
    InstantaneVidange vr;  // the drain/fill part
    ConstatInstallation installation;
    ConstatVidange vidange;
    TableAlarmes table;

    // Three racks unless told otherwise, with the rack vector sized to match. The installation and
    // drain/fill sources get these members' addresses, so each Evalue refreshes the members in
    // place and the table then reads the new state.
    explicit Banc(int nb_racks = 3) {
        p.Nb_Racks_Actifs = nb_racks;
        s.racks.assign(nb_racks, RackAlarme{});
        Ajoute_Sources(table, Sources_Installation(&installation));
        Ajoute_Sources(table, Profil_Vardelle().alarmes);
        Ajoute_Sources(table, Profil_Mortan().alarmes);
        Ajoute_Sources(table, Sources_Vidange(&vidange));
    }
    Banc(const Banc&) = delete;

    // The pump state is passed in and kept by the caller, so tests can reuse one PompesAuto across
    // calls and watch open/close commands appear only on transitions.
    Bilan Evalue(const int32_t liste[NB_SLOTS_ALARMES], const int32_t affichee[NB_SLOTS_ALARMES],
                 PompesAuto& pompes) {
        // Both findings must be recomputed before Evalue_Liste_Alarmes, because the table's
        // sources read them through the pointers registered in the constructor.
        installation = Constate_Installation(s);
        vidange = Constate_Vidange(vr, pompes);
        const ResultatAlarmes r = Evalue_Liste_Alarmes(table, p, liste, affichee);
        Bilan b;
        // Each copy is sized by the destination array, so the result arrays must be at least as
        // long.
        std::memcpy(b.liste, r.liste, sizeof b.liste);
        std::memcpy(b.course_basse, installation.course_basse, sizeof b.course_basse);
        std::memcpy(b.course_haute, installation.course_haute, sizeof b.course_haute);
        b.racks_erreur_lecture = installation.racks_erreur_lecture;
        b.pompes = vidange.pompes;
        b.journal = r.journal;
        b.nombre = r.nombre;
        return b;
    }
    // Empty previous and displayed lists with fresh pump state: every alarm found is a new start.
    Bilan Evalue() {
        Liste l, a;
        PompesAuto pompes;
        return Evalue(l.v, a.v, pompes);
    }
    std::string Signature() const { return Signature_Drapeaux(table, p, s.racks); }
};

// Non-zero slots as slot -> code.
std::map<int, int> Actifs(const Bilan& r) {
    std::map<int, int> m;
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i)
        if (r.liste[i]) m[i] = r.liste[i];
    return m;
}

// prepare alters a fresh Banc; slots maps each expected non-zero slot to its code, and the last
// field lists rack numbers expected in read error.
struct Cas {
    const char* nom;
    void (*prepare)(Banc&);
    std::map<int, int> slots;
    std::vector<int> racks_lumiere_erreur;
};

// The three single-rack cases below show that code 2010 follows the rack being active while the
// error light follows the code: 1016 lights only an active rack, 1001 lights even a deactivated
// one.
const Cas CAS[] = {
    {"rien", [](Banc&) {}, {}, {}},
    {"deux racks absents: 2010 une fois, seul le premier en erreur de lecture",
     [](Banc& b) { b.s.racks[1].etat_rack = b.s.racks[2].etat_rack = 2; },
     {{3, 2010}},
     {2}},
    {"deux racks declenches",
     [](Banc& b) { b.s.racks[0].etat_rack = 1, b.s.racks[2].etat_rack = 3; },
     {{4, 2016}},
     {}},
    {"rack desactive avec 1016: pas de 2010, pas de lumiere",
     [](Banc& b) {
         // Rack 1 in state 5 with 1016: neither alarm nor light.
         b.s.racks[0] = {5, 1016};
     },
     {},
     {}},
    {"rack desactive avec 1001: pas de 2010 mais lumiere en erreur",
     [](Banc& b) {
         b.s.racks[1] = {5, 1001};
     },
     {},
     {2}},
    {"rack actif avec 1016: 2010, lumiere du premier absent seulement",
     [](Banc& b) {
         // Rack 3 active with 1016: one 2010 in slot 3 and rack 3 lit.
         b.s.racks[2] = {0, 1016};
     },
     {{3, 2010}},
     {3}},
    {"1016 au rack 1, 1001 au rack 3: les deux lumieres",
     [](Banc& b) {
         b.s.racks[0] = {0, 1016};
         b.s.racks[2] = {0, 1001};
     },
     {{3, 2010}},
     {1, 3}},
    {"tous racks desactives", [](Banc& b) { b.p.Nb_Racks_Actifs = 0; }, {{13, 7000}}, {}},
    {"base de donnees", [](Banc& b) { b.p.Erreur_Transfert_ODBC = 1; }, {{12, 6000}}, {}},
    {"erreur de sauvegarde", [](Banc& b) { b.p.Code_Erreur_Sauvegarde = 2018; }, {{5, 2018}}, {}},
    {"courses basse et haute, fuite puis surpression: la derniere cellule l'emporte",
     [](Banc& banc) {
         // Rack 1 gives the low stroke 2001 and a leak (8 → 4001); rack 2 gives the high stroke
         // 2002 and an overpressure (10 → 4002). Both land in slot 11 and the later line wins, so
         // only 4002 shows.
         LigneNiveaux a, b;
         a.numero_rack = 1, a.niveau[0] = 2, a.niveau[4] = 8;
         b.numero_rack = 2, b.niveau[1] = 7, b.niveau[4] = 10;
         banc.s.lignes = {a, b};
     },
     {{1, 2001}, {2, 2002}, {11, 4002}},
     {}},
    {"sites de pont",
     [](Banc& b) {
         // Alarme_VE_VARDELLE at 2 still fills a single slot. With indices 0 and 2 of
         // Etat_TR_MORTAN set, 8501 and 8503 show in slots 18 and 20 and slot 19 stays empty.
         b.p.Alarme_VR_VARDELLE = 1, b.p.Alarme_VE_VARDELLE = 2, b.p.Alarme_VR_MORTAN = 1;
         b.p.Alarme_VE_MORTAN = 1, b.p.Etat_TR_MORTAN[0] = 1, b.p.Etat_TR_MORTAN[2] = 1;
         b.p.Hold_VARDELLE = 1, b.p.Hold_MORTAN = 1;
     },
     {{14, 8100},
      {15, 8200},
      {16, 8300},
      {17, 8400},
      {18, 8501},
      {20, 8503},
      {21, 8601},
      {22, 8602}},
     {}},
    {"selecteurs VR1 a=3 b=5: 3001 et 3003",
     [](Banc& b) {
         // VR1 at 3 and 5 gives 3001 in slot 7 and 3003 in slot 10; VR2 at 2/2 adds nothing.
         b.vr.partie_vr = b.vr.reseau_vr_present = true;
         b.vr.vr1.position[0] = 3, b.vr.vr1.position[1] = 5;
         b.vr.vr2.position[0] = 2, b.vr.vr2.position[1] = 2;
     },
     {{7, 3001}, {10, 3003}},
     {}},
    {"selecteurs VR2 aux butees et en anomalie",
     [](Banc& b) {
         // VR2 at 16/16 gives only 3002 in slot 8.
         b.vr.partie_vr = b.vr.reseau_vr_present = true;
         b.vr.vr1.position[0] = 2, b.vr.vr1.position[1] = 2;
         b.vr.vr2.position[0] = 16, b.vr.vr2.position[1] = 16;
     },
     {{8, 3002}},
     {}},
    {"selecteurs sans partie vidange: rien",
     [](Banc& b) {
         // partie_vr is left false, so a VR1 position of 3 raises nothing even with the network
         // present.
         b.vr.reseau_vr_present = true;
         b.vr.vr1.position[0] = 3;
     },
     {},
     {}},
};

// Each case gets a fresh Banc, so no state leaks from one case into the next.
TEST(EvaluationAlarmes, TableDesSlots) {
    for (const Cas& c : CAS) {
        SCOPED_TRACE(c.nom);
        Banc b;
        c.prepare(b);
        const Bilan r = b.Evalue();
        EXPECT_EQ(Actifs(r), c.slots);
        EXPECT_EQ(r.racks_erreur_lecture, c.racks_lumiere_erreur);
        EXPECT_EQ(r.nombre, static_cast<int>(c.slots.size()));
    }
}

TEST(EvaluationAlarmes, DrapeauxDeCourseParRackBornes) {
    Banc b;
    LigneNiveaux bas, haut, loin;
    bas.numero_rack = 3, bas.niveau[2] = 1;
    haut.numero_rack = 9, haut.niveau[3] = 6;
    // Rack numbers up to 59 are allowed: the alarm is raised, no flag is
    // written past the table.
    loin.numero_rack = 59, loin.niveau[0] = 7;
    b.s.lignes = {bas, haut, loin};
    const Bilan r = b.Evalue();
    EXPECT_EQ(r.liste[1], 2001);
    EXPECT_EQ(r.liste[2], 2002);
    for (int R = 0; R < NB_RACKS_COURSE; ++R) {
        EXPECT_EQ(r.course_basse[R], R == 3 ? 1 : 0) << R;
        EXPECT_EQ(r.course_haute[R], R == 9 ? 1 : 0) << R;
    }
}

// Without the network present, slot 7 keeps the 3001 passed in. Once the network is present and
// both selectors sit at 2/2, the slot is cleared to 0.
TEST(EvaluationAlarmes, SelecteursGardentLeurValeurSansReseauVidange) {
    Banc b;
    b.vr.partie_vr = true;
    b.vr.vr1.position[0] = 3;
    Liste l, a;
    l.v[7] = 3001;
    a.v[7] = 3001;
    PompesAuto p;
    EXPECT_EQ(b.Evalue(l.v, a.v, p).liste[7], 3001);
    b.vr.reseau_vr_present = true;
    b.vr.vr1.position[0] = 2, b.vr.vr1.position[1] = 2;
    b.vr.vr2.position[0] = 2, b.vr.vr2.position[1] = 2;
    EXPECT_EQ(b.Evalue(l.v, a.v, p).liste[7], 0);
}

// The pump group 5 of network 1 opens once at positions 2/4; the same
// positions send nothing more; 2/5 leaves it as it is; both odd close it;
// leaving the draining selection gives it back.
TEST(EvaluationAlarmes, PompeAutomatiqueVR1) {
    Banc b;
    b.vr.partie_vr = b.vr.reseau_vr_present = true;
    b.vr.vr1 = {true, 1, 1, {2, 4}};
    b.vr.vr2.position[0] = b.vr.vr2.position[1] = 2;
    PompesAuto p;
    Liste l, a;
    struct Pas {
        int a, b, selection;
        std::vector<int> actions;  // actions sent to group 5 of network 1
        int drapeau;
    };
    // Each row gives positions a/b, the drain selection, the commands expected in that step and
    // the auto flag afterwards; 6/8 shows that an even pair other than 2/4 opens the group again.
    const Pas pas[] = {
        {2, 4, 1, {1}, 1}, {2, 4, 1, {}, 1},  {2, 5, 1, {}, 1},  {3, 5, 1, {0}, 0},
        {3, 5, 1, {}, 0},  {6, 8, 1, {1}, 1}, {6, 8, 0, {0}, 0}, {6, 8, 0, {}, 0},
    };
    for (const Pas& e : pas) {
        SCOPED_TRACE(std::to_string(e.a) + "/" + std::to_string(e.b) + " sel " +
                     std::to_string(e.selection));
        b.vr.vr1.position[0] = e.a, b.vr.vr1.position[1] = e.b;
        b.vr.vr1.selection_vidange = e.selection;
        const Bilan r = b.Evalue(l.v, a.v, p);
        std::vector<int> actions;
        for (const CommandePompe& c : r.pompes) {
            EXPECT_EQ(c.reseau, 1);
            EXPECT_EQ(c.groupe, 5);
            actions.push_back(c.action);
        }
        EXPECT_EQ(actions, e.actions);
        EXPECT_EQ(p.pompe_vr1_auto, e.drapeau);
    }
}

// VR1 at 1/1 sends nothing. VR2 at 4/4 sends nothing while existe is false, then opens network 4
// once it is true.
TEST(EvaluationAlarmes, PompeVR2SeulementAvecQuatreReseaux) {
    Banc b;
    b.vr.partie_vr = true;
    b.vr.vr1 = {true, 1, 1, {1, 1}};
    b.vr.vr2 = {false, 1, 1, {4, 4}};
    PompesAuto p;
    Liste l, a;
    EXPECT_TRUE(b.Evalue(l.v, a.v, p).pompes.empty());
    b.vr.vr2.existe = true;
    const Bilan r = b.Evalue(l.v, a.v, p);
    ASSERT_EQ(r.pompes.size(), 1u);
    EXPECT_EQ(r.pompes[0].reseau, 4);
    EXPECT_EQ(r.pompes[0].action, 1);
    EXPECT_EQ(p.pompe_vr2_auto, 1);
}

// Log lines carry the real code of every slot, the ones of slots 11 to 13
// included; a drop logs the code that ended.
TEST(EvaluationAlarmes, JournalAvecLesVraisCodes) {
    Banc b;
    b.p.Nb_Racks_Actifs = 0;
    b.p.Erreur_Transfert_ODBC = 1;
    LigneNiveaux fuite;
    // A level of 8 in the fifth cell is a leak (4001) for the default rack number.
    fuite.niveau[4] = 8;
    b.s.lignes = {fuite};
    Liste l, a;
    PompesAuto p;
    Bilan r = b.Evalue(l.v, a.v, p);
    // Starts are logged in slot order: 11, 12, 13.
    ASSERT_EQ(r.journal.size(), 3u);
    EXPECT_EQ(r.journal[0].slot, 11);
    EXPECT_EQ(r.journal[0].code, 4001);
    EXPECT_TRUE(r.journal[0].debut);
    EXPECT_EQ(r.journal[1].code, 6000);
    EXPECT_EQ(r.journal[2].code, 7000);

    // With the result fed back as both the previous and the displayed list, nothing changes, so
    // nothing is logged.
    std::memcpy(a.v, r.liste, sizeof a.v);
    std::memcpy(l.v, r.liste, sizeof l.v);
    EXPECT_TRUE(b.Evalue(l.v, a.v, p).journal.empty());

    // Database back, leak turned into overpressure.
    b.p.Erreur_Transfert_ODBC = 0;
    b.s.lignes[0].niveau[4] = 10;
    r = b.Evalue(l.v, a.v, p);
    // Slot 11 logs the end of 4001 before the start of 4002, then slot 12 ends 6000; slot 13 still
    // holds 7000, so it logs nothing.
    ASSERT_EQ(r.journal.size(), 3u);
    EXPECT_EQ(r.journal[0].slot, 11);
    EXPECT_FALSE(r.journal[0].debut);
    EXPECT_EQ(r.journal[0].code, 4001);
    EXPECT_EQ(r.journal[1].slot, 11);
    EXPECT_TRUE(r.journal[1].debut);
    EXPECT_EQ(r.journal[1].code, 4002);
    EXPECT_EQ(r.journal[2].slot, 12);
    EXPECT_FALSE(r.journal[2].debut);
    EXPECT_EQ(r.journal[2].code, 6000);
}

// The signature changes with a site HOLD or a rack state and comes back equal once they are reset,
// so it depends only on the current flags.
TEST(EvaluationAlarmes, SignatureSuitLesDrapeaux) {
    Banc b;
    const std::string calme = b.Signature();
    b.p.Hold_MORTAN = 1;
    EXPECT_NE(b.Signature(), calme);
    b.p.Hold_MORTAN = 0;
    b.s.racks[1].etat_rack = 1;
    EXPECT_NE(b.Signature(), calme);
    b.s.racks[1].etat_rack = 0;
    EXPECT_EQ(b.Signature(), calme);
}

// 8002 is in no table, so table 0. Each extra line adds 17: height 110 + 38 × 17 = 756 for 39
// lines, line top 35 + 38 × 17 = 681; the panel bottom sits 5 above the frame bottom.
TEST(EvaluationAlarmes, TextesEtGeometrie) {
    const Banc b;
    EXPECT_EQ(Texte_Alarme(b.table, 2001).table, 3);
    EXPECT_EQ(Texte_Alarme(b.table, 2001).slot, 19);
    EXPECT_EQ(Texte_Alarme(b.table, 7000).table, 4);
    EXPECT_EQ(Texte_Alarme(b.table, 7000).slot, 14);
    EXPECT_EQ(Texte_Alarme(b.table, 8002).table, 0);
    EXPECT_EQ(Hauteur_Fenetre_Alarme(1), 110);
    EXPECT_EQ(Hauteur_Fenetre_Alarme(2), 127);
    EXPECT_EQ(Hauteur_Fenetre_Alarme(39), 756);
    EXPECT_EQ(Bas_Cadre_Alarme(1), 65);
    EXPECT_EQ(Bas_Panneau_Alarme(1), 60);
    EXPECT_EQ(Bas_Cadre_Alarme(2), 82);
    EXPECT_EQ(Bas_Panneau_Alarme(2), 77);
    EXPECT_EQ(Haut_Ligne_Alarme(1), 35);
    EXPECT_EQ(Haut_Ligne_Alarme(39), 681);
}

}  // namespace
