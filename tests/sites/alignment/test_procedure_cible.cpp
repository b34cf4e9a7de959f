// The target-positioning procedure without a window: a series of points
// through the tabs, the validation button and "Fin" with its dialog, the
// laser errors and the readings not taken, the full point columns, the
// target-position dialog refused once a point is taken, a press on the
// catenary remnant over the validation button, the target phase refused
// after a rail catenary, the recording pseudo-click, the view switch.  A
// fake window keeps the journal of what the procedure asks of it and plays
// the laser channel, the sensors and the operator's answers.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/param.h"
#include "sites/alignment/procedure_cible.h"
#include "tests/sites/alignment/banc_procedure.h"

namespace {

using Z = ZoneCible;
using G = Geste<ZoneCible>;

// These name the static gesture makers of Gestes<ZoneCible>, so the gesture lists below can call
// Tic() or Clic({...}) without the class prefix.
constexpr auto Tic = &Gestes<Z>::Tic;
constexpr auto Clic = &Gestes<Z>::Clic;
constexpr auto Appui = &Gestes<Z>::Appui;
constexpr auto Pseudo_Clic = &Gestes<Z>::Pseudo_Clic;

// The fake window is built with these names and writes them into its journal, as in "dessine
// Fin_Enfonce 0", so a journal line can be matched against a plain string.
const char* const DESSINS[] = {
    "Mesure_Laser", "Validation",     "Validation_Enfoncee", "Fin",           "Fin_Enfonce",
    "Boutons",      "Panneau_Vierge", "Cellule_Laser",       "Compte_Points", "Grandes_Valeurs"};
const char* const REGIONS[] = {"Vue",   "Panneau", "Bande_Histogramme", "Bande_Boutons",
                               "Point", "Graphe",  "Bande_Selecteurs",  "Fenetre"};
// Demande notes each question through Action with this table, giving journal lines such as
// "demande Fin".
const char* const QUESTIONS[] = {"Fin", "Position_Cible"};
// Refuse and Service index REFUS and SERVICES by the enumerator's integer value, so their order
// must follow RefusCible and ServiceCible.
const char* const REFUS[] = {"Laser", "Points_Pleins", "Sans_Chainette"};
const char* const SERVICES[] = {"Bascule_Enregistrement", "Preferences", "Vue_Racks"};

// The site file of the window tests.
const std::map<std::string, std::string> SITE = {
    {"WPS3_XC", "2000"},
    {"Y_cible", "1000"},
    {"Disto_Ref", "10"},
    {"rayon_terre", "6378"},
    {"longueur_cheminement", "100"},
};

// Banc is a fake window that notes every request the procedure makes in its journal. The test
// fields laser, capteurs and reponse_fin supply the meter reading, the sensors and the operator's
// answer to the "Fin" dialog.
class Banc : public FenetreNotee<SortiesCible, DessinCible, RegionCible> {
  public:
    Banc() : FenetreNotee(DESSINS, REGIONS) {
        std::string fichier;
        // Each key is looked up in SITE, and a key not listed there reads as an empty string; the
        // file name written into fichier is not used afterwards.
        Lecture_Reglage_Base(
            [](const char*, const char* c) {
                const auto i = SITE.find(c);
                return i == SITE.end() ? std::string() : i->second;
            },
            r, &fichier);
        // The three end choices start at 2, a value that neither answer 0 nor answer 1 gives, so
        // the tests can see the "Fin" dialog's answer arrive in the record.
        param->Choix_Fin_Phase3 = param->Choix_Fin_Phase4 = param->Choix_Fin_Controle_Manuel = 2;
        Demarre_Procedure(m, r, param.get());
    }
    ~Banc() override { Detruit_Reglage_Base(r); }
    // Copying is deleted because the destructor frees the raw record r, and a copy would free it a
    // second time.
    Banc(const Banc&) = delete;
    Banc& operator=(const Banc&) = delete;

    void Joue(const std::vector<G>& gestes) { Joue_Gestes(m, *this, gestes); }
    // A point validated: a tick, then the validation button.
    std::vector<G> Valide() const { return {Tic(), Clic({Z::Validation})}; }

    // --- The fake window ---------------------------------------------------------
    int Demande(QuestionCible q) override {
        // Only the "Fin" question is answered. Its answer is stored in param->Choix_Fin_Phase3
        // before it is returned, so with reponse_fin 0 the record shows "quit without saving".
        // Every other question gets 0.
        Note(Action("demande", QUESTIONS, q));
        if (q != QuestionCible::Fin) return 0;
        // FIN_ARVEL writes its answer into the parameter record.
        param->Choix_Fin_Phase3 = reponse_fin;
        return param->Choix_Fin_Phase3;
    }
    void Refuse(RefusCible refus, double valeur) override {
        std::string t = std::string("refuse ") + REFUS[static_cast<int>(refus)];
        // Only a laser refusal carries its value, cut to an integer: 1212.0 becomes "refuse Laser
        // 1212".
        if (refus == RefusCible::Laser) t += " " + std::to_string(static_cast<int>(valeur));
        Note(t);
    }
    void Service(ServiceCible service) override {
        Note(std::string("service ") + SERVICES[static_cast<int>(service)]);
    }
    // Each call returns whatever the test last put in laser or capteurs, so changing b.laser
    // between validations changes the next point's reading.
    double Lecture_Laser() override { return laser; }
    EntreesPointCible Capteurs() override { return capteurs; }

    ReglageBaseRecord* r = Cree_Reglage_Base();
    std::unique_ptr<ParamBlock> param = std::make_unique<ParamBlock>();
    ProcedureCible m;
    // With this default, the first validated point records a Mesure_Laser of 12.0.
    double laser = 12;  // metres
    int reponse_fin = 1;
    EntreesPointCible capteurs{{5, 5, 5}, 10, 10, 1, 0};
};

// Only exact matches are counted. With an empty action the count comes to 0, unless the journal
// holds an empty line.
int Compte(const std::vector<std::string>& journal, const std::string& action) {
    int n = 0;
    for (const std::string& l : journal) n += l == action;
    return n;
}

// The target tab sets phase 3 in the procedure, the parameter record and the site record alike.
// Three points are then taken, and after "Fin" neither validation nor "Fin" has any further
// effect.
TEST(ProcedureCible, UneSerieDeTroisPointsEtSaFin) {
    Banc b;
    b.Joue({Clic({Z::Phase_Cible})});
    EXPECT_EQ(b.m.d.Phase_Site, 3);
    EXPECT_EQ(b.param->Phase_Site, 3);
    EXPECT_EQ(b.r->etape, 3);
    b.Joue(b.Valide());
    EXPECT_EQ(b.r->nb_points, 1);
    EXPECT_DOUBLE_EQ(b.r->Mesure_Laser, 12.0);
    b.laser = 20;
    b.Joue(b.Valide());
    b.laser = 30;
    b.Joue(b.Valide() + std::vector<G>{Clic({Z::Validation})});  // within the tick: nothing
    EXPECT_EQ(b.r->nb_points, 3);
    b.journal.clear();
    b.Joue({Tic(), Clic({Z::Fin})});
    EXPECT_TRUE(Dans_L_Ordre(b.journal,
                             {"dessine Fin_Enfonce 0", "demande Fin", "invalide Bande_Selecteurs 0",
                              "zones fin de serie", "bloc", "dessine Boutons 0", "dessine Fin 0"}));
    // reponse_fin keeps its default of 1, and that 1 replaces the 2 set when the bench was built.
    EXPECT_EQ(b.m.d.Choix_Fin_Phase3, 1);
    EXPECT_EQ(b.m.d.Fin_Phase3, 1);
    EXPECT_EQ(b.param->Fin_Phase3, 1);
    // The ended series: validation and "Fin" do nothing more.
    b.journal.clear();
    b.Joue(b.Valide() + std::vector<G>{Tic(), Clic({Z::Fin})});
    EXPECT_EQ(b.r->nb_points, 3);
    EXPECT_EQ(Compte(b.journal, "demande Fin"), 0);
    EXPECT_EQ(Compte(b.journal, "bloc"), 0);
}

// With answer 0 the series still ends (Fin_Phase3 is 1), but no "bloc" is written.
TEST(ProcedureCible, QuitterSansSauverNEcritRien) {
    Banc b;
    b.reponse_fin = 0;
    b.Joue(std::vector<G>{Clic({Z::Phase_Cible})} + b.Valide() + b.Valide() +
           std::vector<G>{Tic(), Clic({Z::Fin})});
    EXPECT_EQ(b.m.d.Choix_Fin_Phase3, 0);
    EXPECT_EQ(b.m.d.Fin_Phase3, 1);
    EXPECT_EQ(Compte(b.journal, "demande Fin"), 1);
    EXPECT_EQ(Compte(b.journal, "bloc"), 0);
}

// After the reference point: the meter's errors are told and the point is
// taken again; a reading that is no distance, or no reading at all, is not
// taken and told nothing.
TEST(ProcedureCible, LecturesDuLaser) {
    // Each case holds a reading v, the refusal note it should produce (or none), and whether the
    // reading becomes a second point.
    const struct {
        double v;
        const char* refus;  // null: none
        bool prise;
    } cas[] = {
        {1150, "refuse Laser 1150", false},
        {1212, "refuse Laser 1212", false},
        {1255, "refuse Laser 1255", false},
        {500, nullptr, false},
        {-1, nullptr, false},
        {0, nullptr, false},
        {25, nullptr, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.v);
        Banc b;
        b.Joue(std::vector<G>{Clic({Z::Phase_Cible})} + b.Valide());
        ASSERT_EQ(b.r->nb_points, 1);
        b.journal.clear();
        b.laser = c.v;
        b.Joue(b.Valide());
        EXPECT_EQ(b.r->nb_points, c.prise ? 2 : 1);
        // A reading that is not taken leaves Mesure_Laser at 0.0, even though the reference point
        // had stored 12.
        EXPECT_EQ(b.r->Mesure_Laser, c.prise ? c.v : 0.0);
        EXPECT_EQ(Compte(b.journal, c.refus ? c.refus : ""), c.refus ? 1 : 0);
        if (!c.refus) {
            for (const std::string& l : b.journal)
                EXPECT_EQ(l.rfind("refuse", 0), std::string::npos) << l;
        }
        // In no case, refused or taken, is the meter message flag set.
        EXPECT_EQ(b.r->Message_Disto, 0);
    }
}

TEST(ProcedureCible, LesColonnesPleinesArretentLeCompteur) {
    Banc b;
    b.Joue(std::vector<G>{Clic({Z::Phase_Cible})} + b.Valide());
    // The counter is forced to the last column, so the next validation has no room left.
    b.r->nb_points = DERNIER_POINT_CIBLE;
    for (int i = 1; i <= 2; ++i) {
        b.Joue(b.Valide());
        // The journal is never cleared inside the loop, so the refusal count grows by one on each
        // pass: 1, then 2.
        EXPECT_EQ(b.r->nb_points, DERNIER_POINT_CIBLE);
        EXPECT_EQ(Compte(b.journal, "refuse Points_Pleins"), i);
    }
}

// Each case starts from a fresh Banc. It runs an optional setup, plays its gestures, expects its
// journal lines in the order given, and then runs its own checks, if it has any.
TEST(ProcedureCible, Cas) {
    const struct {
        const char* nom;
        std::function<void(Banc&)> depart;
        std::vector<G> gestes;
        std::vector<std::string> attendues;
        std::function<void(const Banc&)> verifie;
    } cas[] = {
        {"« Position Cible » en phase 1 et tant qu'aucun point n'est pris",
         nullptr,
         {Clic({Z::Position}), Clic({Z::Phase_Cible}), Clic({Z::Position}), Tic(),
          Clic({Z::Validation}), Clic({Z::Position})},
         {"demande Position_Cible", "invalide Graphe 0", "demande Position_Cible"},
         [](const Banc& b) {
             // The third "Position" click comes after the point is taken, so only two of the three
             // clicks ask the dialog.
             EXPECT_EQ(b.r->nb_points, 1);
             EXPECT_EQ(Compte(b.journal, "demande Position_Cible"), 2);
         }},
        {"un appui sur le haut du bouton de validation use la permission du tic",
         nullptr,
         {Clic({Z::Phase_Cible}), Tic(), Clic({Z::Validation, Z::Point_2})},
         {"invalide Point 2"},
         [](const Banc& b) {
             // A single click covering both Validation and Point_2 selects point 2 and uses up the
             // tick, so no point is taken.
             EXPECT_EQ(b.r->nb_points, 0);
             EXPECT_EQ(b.m.d.Point_Courant, 2);
             EXPECT_EQ(b.param->Point_Courant, 2);
         }},
        {"l'onglet de la cible après une chaînette du rail : le message, la phase reste",
         [](Banc& b) {
             // This flag is set the way the rail window would set it; with it, the target tab is
             // refused and the procedure stays in phase 1.
             b.param->Chainette_Identifiee = 1;  // the rail window's
         },
         {Clic({Z::Phase_Cible})},
         {"refuse Sans_Chainette"},
         [](const Banc& b) {
             EXPECT_EQ(b.m.d.Phase_Site, 1);
             EXPECT_EQ(b.r->Message_Chainette, 0);
         }},
        {"le pseudo-clic 10 bascule l'enregistrement ; le menu et les racks",
         nullptr,
         {Pseudo_Clic(REG_CLIC_SAUVEGARDE), Clic({Z::Preferences}), Clic({Z::Racks}),
          Clic({Z::Sauvegarde})},
         {"service Bascule_Enregistrement", "service Preferences", "service Vue_Racks",
          "service Bascule_Enregistrement"},
         nullptr},
        {"la vue : vers l'histogramme, puis retour",
         nullptr,
         {Appui({Z::Vue}), Appui({Z::Vue})},
         {"invalide Vue 0", "repeint", "invalide Panneau 0", "repeint",
          "invalide Bande_Histogramme 0", "repeint", "invalide Bande_Boutons 0", "repeint",
          "invalide Vue 0", "repeint", "invalide Panneau 0", "repeint", "invalide Bande_Boutons 0",
          "repeint"},
         [](const Banc& b) {
             // Only the way towards the histogram invalidates the histogram band, so it appears
             // once over the two presses.
             EXPECT_EQ(b.m.d.Vue_Capteurs, 1);
             EXPECT_EQ(Compte(b.journal, "invalide Bande_Histogramme 0"), 1);
         }},
        {"l'onglet de phase 1 : le panneau vierge, la phase 1",
         nullptr,
         {Clic({Z::Phase_Cible}), Clic({Z::Phase1})},
         {"invalide Fenetre 0", "dessine Panneau_Vierge 0", "invalide Fenetre 0"},
         [](const Banc& b) {
             // Going back to the phase 1 tab resets both the phase and the site record's step to
             // 1.
             EXPECT_EQ(b.m.d.Phase_Site, 1);
             EXPECT_EQ(b.r->etape, 1);
         }},
        {"la mesure laser en phase 1",
         [](Banc& b) { b.laser = 34.5; },
         {Clic({Z::Mesure_Laser})},
         {"dessine Mesure_Laser 1", "dessine Mesure_Laser 0"},
         [](const Banc& b) { EXPECT_EQ(b.r->Mesure_Laser, 34.5); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        if (c.depart) c.depart(b);
        b.Joue(c.gestes);
        EXPECT_TRUE(Dans_L_Ordre(b.journal, c.attendues));
        if (c.verifie) c.verifie(b);
    }
}

}  // namespace
