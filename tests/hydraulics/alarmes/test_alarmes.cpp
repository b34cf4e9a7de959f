// The slot table of the alarm evaluation, from cases: each case is a snapshot
// of the records and the slots, rack lights, pump commands and log lines it
// must give.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hydraulics/alarmes/alarmes.h"

namespace {

// Holds one zero-filled array of NB_SLOTS_ALARMES codes, used as the two slot arrays that
// Evalue_Liste_Alarmes reads, so each fresh Liste stands for a state with no earlier alarms.
struct Liste {
    int32_t v[NB_SLOTS_ALARMES] = {};
};

// Gives a snapshot with nb_racks active racks, each a default RackAlarme; the "rien" case shows
// that this gives no slot and no rack light, so every case starts quiet and changes only what it
// tests.
InstantaneAlarmes Calme(int nb_racks = 3) {
    InstantaneAlarmes s;
    s.nb_racks_actifs = nb_racks;
    s.racks.assign(nb_racks, RackAlarme{});
    return s;
}

// Non-zero slots as slot -> code.
std::map<int, int> Actifs(const ResultatAlarmes& r) {
    // Slot 0 is never read, and a zero code counts as an empty slot, so the map holds only the
    // raised alarms and a failed comparison prints the whole difference.
    std::map<int, int> m;
    for (int i = 1; i < NB_SLOTS_ALARMES; ++i)
        if (r.liste[i]) m[i] = r.liste[i];
    return m;
}

// Each call starts from empty earlier arrays and a new PompesAuto, so no state passes from one
// case to the next; tests that need state across calls keep their own l, a and p instead.
ResultatAlarmes Evalue(const InstantaneAlarmes& s) {
    Liste l, a;
    PompesAuto p;
    return Evalue_Liste_Alarmes(s, l.v, a.v, p);
}

// prepare changes a quiet snapshot; racks_lumiere_erreur is compared with racks_erreur_lecture and
// holds rack numbers counted from 1, so racks[1] in a case is listed as 2.
struct Cas {
    const char* nom;
    void (*prepare)(InstantaneAlarmes&);
    std::map<int, int> slots;
    std::vector<int> racks_lumiere_erreur;
};

const Cas CAS[] = {
    {"rien", [](InstantaneAlarmes&) {}, {}, {}},
    {"deux racks absents: 2010 une fois, seul le premier en erreur de lecture",
     [](InstantaneAlarmes& s) { s.racks[1].etat_rack = s.racks[2].etat_rack = 2; },
     {{3, 2010}},
     {2}},
    {"deux racks declenches",
     [](InstantaneAlarmes& s) { s.racks[0].etat_rack = 1, s.racks[2].etat_rack = 3; },
     {{4, 2016}},
     {}},
    {"rack desactive avec 1016: pas de 2010, pas de lumiere",
     [](InstantaneAlarmes& s) {
         s.racks[0] = {5, 1016};
     },
     {},
     {}},
    {"rack desactive avec 1001: pas de 2010 mais lumiere en erreur",
     [](InstantaneAlarmes& s) {
         // Unlike the same deactivated rack with 1016, code 1001 still lights the rack, though
         // neither raises 2010.
         s.racks[1] = {5, 1001};
     },
     {},
     {2}},
    {"rack actif avec 1016: 2010, lumiere du premier absent seulement",
     [](InstantaneAlarmes& s) {
         // An active rack with 1016 does raise 2010 in slot 3, and only that rack is lit.
         s.racks[2] = {0, 1016};
     },
     {{3, 2010}},
     {3}},
    {"1016 au rack 1, 1001 au rack 3: les deux lumieres",
     [](InstantaneAlarmes& s) {
         s.racks[0] = {0, 1016};
         s.racks[2] = {0, 1001};
     },
     {{3, 2010}},
     {1, 3}},
    {"tous racks desactives",
     [](InstantaneAlarmes& s) { s.nb_racks_actifs = 0; },
     {{13, 7000}},
     {}},
    {"base de donnees",
     [](InstantaneAlarmes& s) { s.erreur_transfert_odbc = 1; },
     {{12, 6000}},
     {}},
    {"erreur de sauvegarde",
     [](InstantaneAlarmes& s) { s.code_erreur_sauvegarde = 2018; },
     {{5, 2018}},
     {}},
    {"courses basse et haute, fuite puis surpression: la derniere cellule l'emporte",
     [](InstantaneAlarmes& s) {
         // Rack 1 level 0 gives 2001 in slot 1 and rack 2 level 1 gives 2002 in slot 2; both lines
         // write level 4 into slot 11, and the later value 10 leaves 4002 there, not the 8 of the
         // first line.
         LigneNiveaux a, b;
         a.numero_rack = 1, a.niveau[0] = 2, a.niveau[4] = 8;
         b.numero_rack = 2, b.niveau[1] = 7, b.niveau[4] = 10;
         s.lignes = {a, b};
     },
     {{1, 2001}, {2, 2002}, {11, 4002}},
     {}},
    {"sites de pont",
     [](InstantaneAlarmes& s) {
         s.alarme_vr_vardelle = 1, s.alarme_ve_vardelle = 2, s.alarme_vr_mortan = 1;
         // Entries 0 and 2 of etat_tr_mortan come out as 8501 in slot 18 and 8503 in slot 20, so
         // slot 19 stays empty.
         s.alarme_ve_mortan = 1, s.etat_tr_mortan[0] = 1, s.etat_tr_mortan[2] = 1;
         s.hold_vardelle = 1, s.hold_mortan = 1;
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
     [](InstantaneAlarmes& s) {
         // Both flags are needed: VR1 at 3/5 gives 3001 in slot 7 and 3003 in slot 10, while VR2
         // at 2/2 adds nothing.
         s.partie_vr = s.reseau_vr_present = true;
         s.vr1.position[0] = 3, s.vr1.position[1] = 5;
         s.vr2.position[0] = 2, s.vr2.position[1] = 2;
     },
     {{7, 3001}, {10, 3003}},
     {}},
    {"selecteurs VR2 aux butees et en anomalie",
     [](InstantaneAlarmes& s) {
         s.partie_vr = s.reseau_vr_present = true;
         s.vr1.position[0] = 2, s.vr1.position[1] = 2;
         s.vr2.position[0] = 16, s.vr2.position[1] = 16;
     },
     {{8, 3002}},
     {}},
    {"selecteurs sans partie vidange: rien",
     [](InstantaneAlarmes& s) {
         // Without partie_vr, a network that is present and a selector at 3 still raise nothing.
         s.reseau_vr_present = true;
         s.vr1.position[0] = 3;
     },
     {},
     {}},
};

TEST(EvaluationAlarmes, TableDesSlots) {
    for (const Cas& c : CAS) {
        SCOPED_TRACE(c.nom);
        InstantaneAlarmes s = Calme();
        c.prepare(s);
        const ResultatAlarmes r = Evalue(s);
        EXPECT_EQ(Actifs(r), c.slots);
        EXPECT_EQ(r.racks_erreur_lecture, c.racks_lumiere_erreur);
        // nombre must match the count of non-zero slots, so no raised alarm is left out of it.
        EXPECT_EQ(r.nombre, static_cast<int>(c.slots.size()));
    }
}

TEST(EvaluationAlarmes, DrapeauxDeCourseParRackBornes) {
    InstantaneAlarmes s = Calme();
    LigneNiveaux bas, haut, loin;
    // Course flags are indexed by the rack number itself, so course_basse[3] and course_haute[9]
    // are the only entries set below NB_RACKS_COURSE.
    bas.numero_rack = 3, bas.niveau[2] = 1;
    haut.numero_rack = 9, haut.niveau[3] = 6;
    // Rack numbers up to 59 are allowed: the alarm is raised, no flag is
    // written past the table.
    loin.numero_rack = 59, loin.niveau[0] = 7;
    s.lignes = {bas, haut, loin};
    const ResultatAlarmes r = Evalue(s);
    EXPECT_EQ(r.liste[1], 2001);
    EXPECT_EQ(r.liste[2], 2002);
    for (int R = 0; R < NB_RACKS_COURSE; ++R) {
        EXPECT_EQ(r.course_basse[R], R == 3 ? 1 : 0) << R;
        EXPECT_EQ(r.course_haute[R], R == 9 ? 1 : 0) << R;
    }
}

TEST(EvaluationAlarmes, SelecteursGardentLeurValeurSansReseauVidange) {
    InstantaneAlarmes s = Calme();
    s.partie_vr = true;
    s.vr1.position[0] = 3;
    Liste l, a;
    l.v[7] = 3001;
    a.v[7] = 3001;
    PompesAuto p;
    // With no draining network, slot 7 keeps the 3001 passed in both earlier arrays; once the
    // network is present and both selectors are at 2/2, it is cleared.
    EXPECT_EQ(Evalue_Liste_Alarmes(s, l.v, a.v, p).liste[7], 3001);
    s.reseau_vr_present = true;
    s.vr1.position[0] = 2, s.vr1.position[1] = 2;
    s.vr2.position[0] = 2, s.vr2.position[1] = 2;
    EXPECT_EQ(Evalue_Liste_Alarmes(s, l.v, a.v, p).liste[7], 0);
}

// The pump group 5 of network 1 opens once at positions 2/4; the same
// positions send nothing more; 2/5 leaves it as it is; both odd close it;
// leaving the draining selection gives it back.
TEST(EvaluationAlarmes, PompeAutomatiqueVR1) {
    InstantaneAlarmes s = Calme();
    s.partie_vr = s.reseau_vr_present = true;
    s.vr1 = {true, 1, 1, {2, 4}};
    s.vr2.position[0] = s.vr2.position[1] = 2;
    PompesAuto p;
    // l and a are never refreshed from results, so the pump state passed from step to step lives
    // in p alone.
    Liste l, a;
    struct Pas {
        int a, b, selection;
        std::vector<int> actions;  // actions sent to group 5 of network 1
        int drapeau;
    };
    const Pas pas[] = {
        {2, 4, 1, {1}, 1}, {2, 4, 1, {}, 1},  {2, 5, 1, {}, 1},  {3, 5, 1, {0}, 0},
        {3, 5, 1, {}, 0},  {6, 8, 1, {1}, 1}, {6, 8, 0, {0}, 0}, {6, 8, 0, {}, 0},
    };
    for (const Pas& e : pas) {
        SCOPED_TRACE(std::to_string(e.a) + "/" + std::to_string(e.b) + " sel " +
                     std::to_string(e.selection));
        s.vr1.position[0] = e.a, s.vr1.position[1] = e.b;
        s.vr1.selection_vidange = e.selection;
        const ResultatAlarmes r = Evalue_Liste_Alarmes(s, l.v, a.v, p);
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

TEST(EvaluationAlarmes, PompeVR2SeulementAvecQuatreReseaux) {
    InstantaneAlarmes s = Calme();
    s.partie_vr = true;
    s.vr1 = {true, 1, 1, {1, 1}};
    s.vr2 = {false, 1, 1, {4, 4}};
    PompesAuto p;
    Liste l, a;
    // VR2 at 4/4 sends nothing while it does not exist; once it exists, one command goes to
    // network 4, and VR1 at 1/1 adds none.
    EXPECT_TRUE(Evalue_Liste_Alarmes(s, l.v, a.v, p).pompes.empty());
    s.vr2.existe = true;
    const ResultatAlarmes r = Evalue_Liste_Alarmes(s, l.v, a.v, p);
    ASSERT_EQ(r.pompes.size(), 1u);
    EXPECT_EQ(r.pompes[0].reseau, 4);
    EXPECT_EQ(r.pompes[0].action, 1);
    EXPECT_EQ(p.pompe_vr2_auto, 1);
}

// Log lines carry the real code of every slot, the ones of slots 11 to 13
// included; a drop logs the code that ended.
TEST(EvaluationAlarmes, JournalAvecLesVraisCodes) {
    InstantaneAlarmes s = Calme();
    s.nb_racks_actifs = 0;
    s.erreur_transfert_odbc = 1;
    LigneNiveaux fuite;
    fuite.niveau[4] = 8;
    s.lignes = {fuite};
    Liste l, a;
    PompesAuto p;
    ResultatAlarmes r = Evalue_Liste_Alarmes(s, l.v, a.v, p);
    // From empty earlier arrays all three alarms start, logged in slot order 11, 12, 13.
    ASSERT_EQ(r.journal.size(), 3u);
    EXPECT_EQ(r.journal[0].slot, 11);
    EXPECT_EQ(r.journal[0].code, 4001);
    EXPECT_TRUE(r.journal[0].debut);
    EXPECT_EQ(r.journal[1].code, 6000);
    EXPECT_EQ(r.journal[2].code, 7000);

    std::memcpy(a.v, r.liste, sizeof a.v);
    std::memcpy(l.v, r.liste, sizeof l.v);
    // With the result copied into both earlier arrays nothing has changed, so the next call logs
    // nothing.
    EXPECT_TRUE(Evalue_Liste_Alarmes(s, l.v, a.v, p).journal.empty());

    // Database back, leak turned into overpressure.
    s.erreur_transfert_odbc = 0;
    s.lignes[0].niveau[4] = 10;
    r = Evalue_Liste_Alarmes(s, l.v, a.v, p);
    // Slot 11 logs the end of 4001 before the start of 4002, then slot 12 ends; slot 13 keeps 7000
    // and is not logged.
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

TEST(EvaluationAlarmes, SignatureSuitLesDrapeaux) {
    InstantaneAlarmes s = Calme();
    // The signature changes with a bridge hold flag or a rack state and comes back equal once they
    // are restored.
    const std::string calme = Signature_Drapeaux(s);
    s.hold_mortan = 1;
    EXPECT_NE(Signature_Drapeaux(s), calme);
    s.hold_mortan = 0;
    s.racks[1].etat_rack = 1;
    EXPECT_NE(Signature_Drapeaux(s), calme);
    s.racks[1].etat_rack = 0;
    EXPECT_EQ(Signature_Drapeaux(s), calme);
}

TEST(EvaluationAlarmes, TextesEtGeometrie) {
    EXPECT_EQ(Texte_Alarme(2001).table, 3);
    EXPECT_EQ(Texte_Alarme(2001).slot, 19);
    EXPECT_EQ(Texte_Alarme(7000).table, 4);
    EXPECT_EQ(Texte_Alarme(7000).slot, 14);
    EXPECT_EQ(Texte_Alarme(8002).table, 0);
    EXPECT_EQ(Hauteur_Fenetre_Alarme(1), 110);
    EXPECT_EQ(Hauteur_Fenetre_Alarme(2), 127);
    EXPECT_EQ(Hauteur_Fenetre_Alarme(39), 756);
    EXPECT_EQ(Bas_Cadre_Alarme(1), 65);
    // The panel bottom sits 5 below the frame bottom, and both move by the same 17 per line.
    EXPECT_EQ(Bas_Panneau_Alarme(1), 60);
    EXPECT_EQ(Bas_Cadre_Alarme(2), 82);
    EXPECT_EQ(Bas_Panneau_Alarme(2), 77);
    EXPECT_EQ(Haut_Ligne_Alarme(1), 35);
    EXPECT_EQ(Haut_Ligne_Alarme(39), 681);
}

}  // namespace
