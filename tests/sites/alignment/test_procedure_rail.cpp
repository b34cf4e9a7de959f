// The rail-adjustment procedure without a window: the phases entered through
// their buttons, the catenary points and their fit, the sections of phase 3
// and of the manual check with their end dialogs, the automatic series of
// the tick, the laser errors, the saturation that ends a phase, the full
// section columns, and the parameter record's fields kept equal to the
// procedure's flags while a dialog writes its answer there.  A fake window
// keeps the journal of what the procedure asks of it and plays the meter,
// the sensors and the operator's answers.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/param.h"
#include "platform/instrio32/regles.h"
#include "sites/alignment/moindres_carres.h"
#include "sites/alignment/procedure_rail.h"
#include "tests/sites/alignment/banc_procedure.h"

namespace {

using Z = ZoneRail;
using G = Geste<ZoneRail>;

// Aliases for the gesture builders, so the case tables read as Clic({Z::Phase3}) or Tic(); each
// call returns one G, which Joue plays alone and then follows with the meter's queued replies.
constexpr auto Tic = &Gestes<Z>::Tic;
constexpr auto Clic = &Gestes<Z>::Clic;
constexpr auto Appui = &Gestes<Z>::Appui;
constexpr auto Relache = &Gestes<Z>::Relache;
constexpr auto Pseudo_Clic = &Gestes<Z>::Pseudo_Clic;

// Names that the journal uses for drawn items, handed to FenetreNotee together with REGIONS; the
// expected strings such as "dessine Fin 1" or "invalide Sauve 0" are built from them, so renaming
// an entry changes what every case must match.
const char* const DESSINS[] = {"Mesure_Laser", "Selecteurs",    "Axe_Histogramme", "Validation",
                               "Fin",          "TopZero_Rouge", "Annuler",         "Date_Chainette",
                               "Ligne_Point",  "Troncon",       "Compteur",        "Cellule_Laser",
                               "Jauge_Laser"};
const char* const REGIONS[] = {
    "Panneau_Vue", "Point",   "Sauve",        "Validation",       "Fin",
    "Graphe",      "Table",   "Table_Points", "Bande_Selecteurs", "Graphe_Auto",
    "Fin_Auto",    "Courbes", "Tout"};
// Names of the dialogs in the journal's "demande …" lines, given to Action with the QuestionRail
// value that Demande receives.
const char* const QUESTIONS[] = {"Sauve",
                                 "Annule",
                                 "Point_Zero",
                                 "Fin_Phase3",
                                 "Fin_Phase3_Erreur",
                                 "Fin_Controle_Manuel",
                                 "Fin_Phase4",
                                 "Id_Chainette",
                                 "Courbes"};
// Refuse indexes this array with static_cast<int>(refus), so its order must follow RefusRail's
// values, and a refusal with no entry here would read past the array's end.
const char* const REFUS[] = {"Laser",         "TopZero",        "Calcul",         "Saturation",
                             "Desalignement", "Sans_Chainette", "Troncons_Pleins"};
// Service indexes this array with static_cast<int>(service) in the same way, so the order has to
// follow ServiceRail's values.
const char* const SERVICES[] = {"Bascule_Enregistrement", "Preferences", "Vue_Racks",
                                "Clic_Origine"};

// The site file of the window tests.
const std::map<std::string, std::string> SITE = {
    {"port_disto", "2"},
    {"vitesse_disto", "9600"},
    {"Lw", "300"},
    {"hm", "50"},
    {"rm", "120"},
    {"re", "120"},
    {"e", "0"},
    {"Hd", "100"},
    {"Seuil_desalignement", "0.5"},
    {"Seuil_inclino", "1"},
    {"Seuil_topzero", "0.1"},
    {"rayon_terre", "6378"},
    {"Delta_Zi_Min", "-2000"},
    {"Delta_Zi_Max", "2000"},
    {"Delta_Yi_Min", "-2000"},
    {"Delta_Yi_Max", "2000"},
    {"Delta_Ze_Min", "-2000"},
    {"Delta_Ze_Max", "2000"},
    {"Delta_X_Min", "0"},
    {"Delta_X_Max", "100"},
    {"HistoMin", "-5000"},
    {"HistoMax", "5000"},
    {"ReglageHistoMin", "-1000"},
    {"ReglageHistoMax", "1000"},
    {"Yh0", "0"},
    {"Yw_signe", "1"},
    {"Zw_signe", "1"},
};

// The procedure with its record, its workspace, the parameter record it
// mirrors into, and a fake window.
class Banc : public FenetreNotee<SortiesRail, DessinRail, RegionRail> {
  public:
    // The setup order matters: the site is read into r, the global buffer pointer is set, the
    // parameter record and the sensors are filled, and only then does Demarre_Procedure run,
    // because the start test finds Choix_Fin_Phase3 already copied from the parameter record.
    Banc() : FenetreNotee(DESSINS, REGIONS) {
        std::string fichier;
        Lecture_Reglage_Rail(
            [](const char*, const char* c) {
                const auto i = SITE.find(c);
                return i == SITE.end() ? std::string() : i->second;
            },
            r, &fichier);
        // The procedure reaches the least-squares buffer through this global, so the destructor
        // has to clear it before the unique_ptr frees the buffer; otherwise the global would be
        // left pointing at freed memory.
        Tampon_Moindres_Carres = tampon.get();
        // The program's start values.
        param->Choix_Fin_Phase3 = param->Choix_Fin_Phase4 = param->Choix_Fin_Controle_Manuel = 2;
        std::snprintf(param->Texte_Date, sizeof param->Texte_Date, "14/12/2026");
        std::snprintf(param->Texte_Heure, sizeof param->Texte_Heure, "12:00:00");
        // Four levels whose references are not on a line, the ZORT, the WPS
        // at its references, the inclinometer level; every raw value in range.
        const double refs[4] = {0, 1, 3, 2};
        // The four levels get the same values and differ only in the fifth slot, which takes
        // refs[j] = 0, 1, 3, 2 in turn.
        for (int j = 0; j < 4; ++j) capteurs.hls[j] = {7.5, 20.5, 5, 5, refs[j], 0};
        capteurs.zort = {2.5, 19, 5, 5, 0, 0};
        capteurs.wps = {0.4, 0.6, 5, 5, 0.5, 0.5};
        capteurs.inclino = {0, 0, 0, 5, 0, 0};
        // This must come last, because it reads the parameter record prepared above and takes its
        // flags as the procedure's own.
        Demarre_Procedure(m, r, param.get());
    }
    // The body runs before tampon and param are destroyed, so the global is cleared while the
    // buffer still exists, and the record made by Cree_Reglage_Rail is released exactly once.
    ~Banc() override {
        Tampon_Moindres_Carres = nullptr;
        Detruit_Reglage_Rail(r);
    }
    // Copying is deleted because r is a raw record released in the destructor: a copy would call
    // Detruit_Reglage_Rail a second time on the same record.
    Banc(const Banc&) = delete;
    Banc& operator=(const Banc&) = delete;

    // Each gesture, then the meter's replies to the readings it asked for, as
    // the window's message loop brings them in (held while `metre_lent`).
    void Joue(const std::vector<G>& gestes) {
        // Each gesture is played on its own and followed by Livre. A reply therefore lands between
        // two gestures, as the window's message loop would deliver it, and not only after the
        // whole list has been played.
        for (const G& g : gestes) {
            Joue_Gestes(m, *this, std::vector<G>{g});
            Livre();
        }
    }
    void Livre() {
        // Replies are delivered in the order they were requested. The loop checks the queue again
        // after each delivery, so a reply that leads to a new request gets that request's reply in
        // the same call, unless metre_lent is set, in which case everything stays queued.
        while (!metre_lent && !a_livrer.empty()) {
            const double v = a_livrer.front();
            a_livrer.pop_front();
            Reponse_Lecture_Laser(m, v, *this);
        }
    }

    // A fitted catenary, as phase 2 leaves it.
    void Chainette_Valide() {
        // The coefficients are written both into the record and into the buffer's solution vector,
        // so both places hold the same fit.
        r->Coef[0] = tampon->Vecteur_X[0] = 100;
        r->Coef[1] = tampon->Vecteur_X[1] = 0.001;
        r->Coef[2] = tampon->Vecteur_X[2] = 1e-8;
        // The value 10 is the one the save case finds after a real fit through three points, so
        // this shortcut leaves the record as a successful phase 2 does.
        r->chainette_valide = 10;
    }
    // The automatic check under way at section 1, which no action enters.
    void Serie_Automatique() {
        // This is the state that the inline setup of the "série automatique" case writes: phase 4,
        // step 4, top-zero validated, with the next section at index 1. The first reply of the
        // series is therefore stored in Xr[1].
        Chainette_Valide();
        m.d.Phase_Site = 4;
        r->etat_etape = 4;
        r->topzero_valide = 1;
        r->cmpt_tc = 1;
    }

    // --- The fake window ---------------------------------------------------------
    int Demande(QuestionRail q) override {
        // The question is noted before pendant runs, so anything the hook plays while the dialog
        // is open appears in the journal after the "demande" line.
        Note(Action("demande", QUESTIONS, q));
        // pendant lets a case act while the dialog is open; LeMiroirSuitLesDialogues plays ticks
        // from inside it, re-entering the procedure while it waits on Demande.
        if (pendant) pendant(q);
        const auto i = reponses.find(q);
        switch (q) {
        // Point_Zero reads no meter. It writes x0, which is 5 unless a case changes it, into
        // Xi[0], so the save case expects Xi[0] == 5.0 while its three meter readings fill points
        // 1 to 3.
        case QuestionRail::Point_Zero:
            r->Xi[0] = x0;
            return 0;
        // The catenary-identification answer goes into the record rather than into the return
        // value, and it defaults to 1 when nothing is scripted.
        case QuestionRail::Id_Chainette:
            r->reponse_chainette = i == reponses.end() ? 1 : i->second;
            return 0;
        case QuestionRail::Courbes:
            return 0;
        // Sauve and Annule return the scripted answer, or 1 by default. The "Annuler, oui" case
        // relies on that default to clear the points.
        case QuestionRail::Sauve:
        case QuestionRail::Annule:
            return i == reponses.end() ? 1 : i->second;
        default:
            break;
        }
        // The end dialogs write their answer into the parameter record.
        int32_t* champ = q == QuestionRail::Fin_Phase4 ? &param->Choix_Fin_Phase4
                         : q == QuestionRail::Fin_Controle_Manuel
                             ? &param->Choix_Fin_Controle_Manuel
                             : &param->Choix_Fin_Phase3;
        // Every other question lands in one of the three fields chosen above; Fin_Phase3_Erreur
        // falls through to Choix_Fin_Phase3. This is why the saturation case scripts
        // Fin_Phase3_Erreur = 1 and then reads Choix_Fin_Phase3 == 1. With no scripted answer, the
        // field's current value is returned, including any value a pendant hook wrote.
        if (i != reponses.end()) *champ = i->second;
        return *champ;
    }
    void Refuse(RefusRail refus, double valeur, bool sans_attendre) override {
        std::string t = std::string("refuse ") + REFUS[static_cast<int>(refus)];
        // Only laser refusals carry their value, truncated to an integer, so a reading of 1255.0
        // is noted as "refuse Laser 1255".
        if (refus == RefusRail::Laser) t += " " + std::to_string(static_cast<int>(valeur));
        // The suffix records the procedure's request not to wait. The slow-meter test expects it
        // for the automatic series' laser error.
        if (sans_attendre) t += " sans attendre";
        Note(t);
    }
    void Bip() override { Note("bip"); }
    // Clic_Origine replays a press and a release at 0, 0 from inside the service call. The
    // qualified ::Appui and ::Relache take the procedure and this window, so they are not this
    // namespace's gesture-builder aliases of the same name.
    void Service(ServiceRail service) override {
        Note(std::string("service ") + SERVICES[static_cast<int>(service)]);
        // The window's press and release at 0, 0.
        if (service == ServiceRail::Clic_Origine) {
            ::Appui(m, {}, *this);
            ::Relache(m, {}, 0, *this);
        }
    }
    // The value is only queued, not delivered. The procedure learns it when Livre calls
    // Reponse_Lecture_Laser, which lets a case hold replies back with metre_lent.
    void Demande_Lecture_Laser() override {
        double v = 1285;  // the meter answers nothing
        if (!lectures.empty()) {
            v = lectures.front();
            lectures.pop_front();
        }
        // std::to_string on a double writes six decimals, so a reading of 10 appears as "laser
        // 10.000000" in the expected lists.
        Note("laser " + std::to_string(v));
        a_livrer.push_back(v);
    }
    EntreesRail Capteurs() override { return capteurs; }
    // Saturation is decided by Classe_Intervalle on the pair's raw value, bounds, centre and
    // margin. Raising wps.brut_b to 11 is how a case makes a sensor saturate.
    bool Sature(const PaireSaturation& p) override {
        return Classe_Intervalle(p.brut, p.bas, p.haut, p.centre, p.marge) == CLASSE_SATUREE;
    }

    // The record is created when the bench is built and released by Detruit_Reglage_Rail in the
    // destructor.
    ReglageRailRecord* r = Cree_Reglage_Rail();
    std::unique_ptr<TamponMoindresCarres> tampon = std::make_unique<TamponMoindresCarres>();
    std::unique_ptr<ParamBlock> param = std::make_unique<ParamBlock>();
    ProcedureRail m;
    // These are the meter's scripted values, consumed one per request. The count left at the end
    // tells a case how many readings the procedure actually asked for.
    std::deque<double> lectures;
    std::deque<double> a_livrer;  // the meter's replies on their way
    bool metre_lent = false;
    // Answers scripted per dialog; a dialog with no entry gets the default that Demande gives it.
    std::map<QuestionRail, int> reponses;
    std::function<void(QuestionRail)> pendant;
    EntreesRail capteurs;
    // The X0 value that the Point_Zero dialog types in.
    double x0 = 5;
};

// Phase 2 through its buttons: X0 typed, points 1 to 3 read from the meter.
std::vector<G> Points_Chainette() {
    // There is a tick between points because a second point clicked in the same tick waits.
    // Point_0 opens a dialog instead of reading the meter, so this list uses exactly three
    // scripted readings.
    return {Clic({Z::Phase2}),
            Clic({Z::Point_0}),
            Tic(),
            Clic({Z::Point_1}),
            Tic(),
            Clic({Z::Point_2}),
            Tic(),
            Clic({Z::Point_3})};
}

// A fresh procedure starts in phase 1 with the sensor view shown, and mirrors both flags into the
// parameter record.
TEST(ProcedureRail, DemarreEnPhase1VueCapteurs) {
    Banc b;
    EXPECT_EQ(b.m.d.Phase_Site, 1);
    EXPECT_EQ(b.m.d.Vue_Capteurs, 1);
    EXPECT_EQ(b.param->Phase_Site, 1);
    EXPECT_EQ(b.param->Vue_Capteurs, 1);
    EXPECT_EQ(b.m.d.Choix_Fin_Phase3, 2);  // taken from the parameter record
}

// Each case: the state it starts from, the gestures, the actions expected in
// this order, and what it leaves.
struct Cas {
    // Name given to SCOPED_TRACE so that a failure names its case.
    const char* nom;
    // Prepares the bench before any gesture; it may be null.
    std::function<void(Banc&)> depart;
    std::vector<G> gestes;
    // Checked with Dans_L_Ordre. An empty list puts no constraint on the journal, so a case that
    // needs silence checks journal.empty() itself.
    std::vector<std::string> attendues;
    // Final-state checks; they may be null.
    std::function<void(const Banc&)> verifie;
};

const std::vector<Cas>& Cas_Phases() {
    // The vector is built once; each case gets a fresh Banc in the Phases loop.
    static const std::vector<Cas> cas = {
        {"PHASE3 sans chaînette : le message, la phase reste",
         nullptr,
         {Clic({Z::Phase3})},
         {"refuse Sans_Chainette"},
         [](const Banc& b) {
             // The refusal neither changes the phase nor sets garde_message_phase3.
             EXPECT_EQ(b.m.d.Phase_Site, 1);
             EXPECT_EQ(b.r->garde_message_phase3, 0);
         }},
        {"contrôle manuel sans chaînette : rien",
         nullptr,
         {Clic({Z::Controle_Manuel})},
         {},
         [](const Banc& b) {
             EXPECT_EQ(b.m.d.Phase_Site, 1);
             // This is the check that the click left no trace; the empty expected list alone would
             // accept any journal.
             EXPECT_TRUE(b.journal.empty());
         }},
        {"les quatre points, puis Sauve : la chaînette passe par les trois repères",
         [](Banc& b) {
             // Readings for points 1 to 3; point 0 comes from the dialog.
             b.lectures = {10, 40, 80};
         },
         Points_Chainette() + std::vector<G>{Clic({Z::Sauve})},
         {"demande Point_Zero", "laser 10.000000", "dessine Ligne_Point 1", "laser 40.000000",
          "laser 80.000000", "invalide Sauve 0", "demande Sauve", "dessine Date_Chainette 0"},
         [](const Banc& b) {
             // Xi holds the raw readings, 5 from the dialog and then 10, 40 and 80 from the meter.
             EXPECT_EQ(b.r->Xi[0], 5.0);
             EXPECT_EQ(b.r->Xi[3], 80.0);
             EXPECT_EQ(b.r->etat_etape, 3);
             EXPECT_EQ(b.m.d.Phase_Site, 2);  // the phase stays
             EXPECT_EQ(b.m.d.Chainette_Identifiee, 1);
             EXPECT_EQ(b.r->chainette_valide, 10);
             // With three points and a degree-2 polynomial, the fit passes exactly through each
             // point. For example, k = 3 evaluates the polynomial at 1000 × 80 = 80000 and must
             // give Zf[3] within 1e-6.
             for (int k = 1; k <= 3; ++k)
                 EXPECT_NEAR(Valeur_Polynome(1000 * b.r->Xi[k], 2, b.r->Coef), b.r->Zf[k], 1e-6);
             EXPECT_FALSE(Present(b.journal, "refuse Calcul"));
         }},
        {"Sauve avant les quatre points : rien ; une lecture ratée laisse son point",
         [](Banc& b) {
             // The reading 1255 is refused, so point 2 stays invalid, only points 0 and 1 are
             // valid, and Sauve does not ask its question.
             b.lectures = {10, 1255};
         },
         {Clic({Z::Phase2}), Clic({Z::Point_0}), Tic(), Clic({Z::Point_1}), Tic(),
          Clic({Z::Point_2}), Clic({Z::Sauve})},
         {"refuse Laser 1255"},
         [](const Banc& b) {
             EXPECT_EQ(b.m.d.Point_Valide[1], 1);
             EXPECT_EQ(b.m.d.Point_Valide[2], 0);
             EXPECT_FALSE(Present(b.journal, "demande Sauve"));
             EXPECT_EQ(b.r->etat_etape, 2);
         }},
        {"deux points dans le même tic : le second attend",
         [](Banc& b) {
             // Only 10 is read; the second click in the same tick asks for nothing, so 40 is still
             // queued.
             b.lectures = {10, 40};
         },
         {Clic({Z::Phase2}), Tic(), Clic({Z::Point_1}), Clic({Z::Point_2})},
         {"laser 10.000000"},
         [](const Banc& b) {
             EXPECT_EQ(b.m.d.Point_Valide[1], 1);
             EXPECT_EQ(b.m.d.Point_Valide[2], 0);
             EXPECT_EQ(b.lectures.size(), 1u);
         }},
        {"Annuler, oui : les points et la chaînette effacés",
         [](Banc& b) {
             // The same three points are taken, then Annuler, which Demande answers yes by
             // default.
             b.lectures = {10, 40, 80};
         },
         Points_Chainette() + std::vector<G>{Clic({Z::Annuler})},
         {"dessine Annuler 1", "demande Annule", "dessine Date_Chainette 0", "dessine Annuler 0",
          "invalide Table_Points 0", "dessine Annuler 0"},
         [](const Banc& b) {
             // After a save the step is 3; after cancelling it is back at 2, and the coefficients
             // and points are zero.
             EXPECT_EQ(b.r->etat_etape, 2);
             EXPECT_EQ(b.r->Coef[0], 0.0);
             EXPECT_EQ(b.r->Xi[1], 0.0);
             EXPECT_EQ(b.m.d.Table_Points_Effacee, 1);
             for (int k = 0; k < 4; ++k) EXPECT_EQ(b.m.d.Point_Valide[k], 0);
         }},
        {"phase 3 : trois tronçons, l'histogramme, Fin, « Quitter et Sauvegarder »",
         [](Banc& b) {
             // The readings become sections 0, 1 and 2, and the Fin dialog answers 1.
             b.Chainette_Valide();
             b.lectures = {20, 21, 22.5};
             b.reponses[QuestionRail::Fin_Phase3] = 1;
         },
         {Clic({Z::Phase3}), Tic(), Clic({Z::Validation}), Tic(), Clic({Z::Validation}), Tic(),
          Clic({Z::Validation}), Clic({Z::Vue}), Tic(), Clic({Z::Fin}), Tic(),
          Clic({Z::Validation})},
         {"invalide Tout 0", "laser 20.000000", "dessine Validation 0", "dessine Fin 1",
          "demande Fin_Phase3", "dessine Fin 0", "invalide Bande_Selecteurs 0",
          "zones fin de serie", "bloc", "dessine Selecteurs 2"},
         [](const Banc& b) {
             EXPECT_EQ(b.m.d.Phase_Site, 3);
             EXPECT_EQ(b.r->cmpt_tc, 3);  // the last validation, after the end, took nothing
             EXPECT_EQ(b.r->topzero_valide, 1);
             // A section is stored at index cmpt_tc as the reading × 1000, so the third reading,
             // 22.5, becomes Xr[2] = 22500.
             EXPECT_EQ(b.r->Xr[2], 22500.0);
             EXPECT_EQ(b.m.d.Choix_Fin_Phase3, 1);
             EXPECT_EQ(b.m.d.Fin_Phase3, 1);
             EXPECT_EQ(b.r->selecteur_histo, 2);  // the pseudo-click chose DZi
             EXPECT_EQ(b.lectures.size(), 0u);
         }},
        {"phase 3, Fin, « Quitter » : rien n'est écrit",
         [](Banc& b) {
             b.Chainette_Valide();
             b.lectures = {20};
             // Answer 0 leaves no "bloc" in the journal and no histogram selector chosen.
             b.reponses[QuestionRail::Fin_Phase3] = 0;
         },
         {Clic({Z::Phase3}), Tic(), Clic({Z::Validation}), Tic(), Clic({Z::Fin})},
         {"demande Fin_Phase3", "zones fin de serie"},
         [](const Banc& b) {
             EXPECT_FALSE(Present(b.journal, "bloc"));
             EXPECT_EQ(b.m.d.Fin_Phase3, 1);
             EXPECT_EQ(b.r->selecteur_histo, 0);
         }},
        {"phase 3, Fin, « Continuer » en vue capteurs : le pseudo-clic ne choisit aucune série",
         [](Banc& b) {
             b.Chainette_Valide();
             b.lectures = {20};
             // Answer 2 resets Fin_Phase3 to 0, and selecteur_histo ends at 1 rather than 2.
             b.reponses[QuestionRail::Fin_Phase3] = 2;
         },
         {Clic({Z::Phase3}), Tic(), Clic({Z::Validation}), Tic(), Clic({Z::Fin})},
         {"demande Fin_Phase3", "dessine Fin 0", "invalide Bande_Selecteurs 0"},
         [](const Banc& b) {
             EXPECT_EQ(b.m.d.Fin_Phase3, 0);
             EXPECT_EQ(b.r->selecteur_histo, 1);
             EXPECT_FALSE(Present(b.journal, "zones fin de serie"));
             EXPECT_FALSE(Present(b.journal, "dessine Selecteurs 2"));
         }},
        {"une lecture refusée : dite, aucun tronçon pris à X = 0",
         [](Banc& b) {
             b.Chainette_Valide();
             // The third reading, 1204, is refused. The fourth, 30, takes the third slot, so after
             // four validations cmpt_tc is 3 and Xr[2] is 30000, not a section at X = 0.
             b.lectures = {20, 20, 1204, 30};
         },
         {Clic({Z::Phase3}), Tic(), Clic({Z::Validation}), Tic(), Clic({Z::Validation}), Tic(),
          Clic({Z::Validation}), Tic(), Clic({Z::Validation})},
         {"laser 1204.000000", "refuse Laser 1204", "laser 30.000000"},
         [](const Banc& b) {
             EXPECT_EQ(b.r->cmpt_tc, 3);
             EXPECT_EQ(b.r->Xr[2], 30000.0);
         }},
        {"un capteur saturé pendant le stockage finit la phase 3 par son dialogue",
         [](Banc& b) {
             b.Chainette_Valide();
             b.lectures = {20};
             b.capteurs.wps.brut_b = 11;  // the WPS's Z channel beyond its range
             // The saturation dialog writes its answer into Choix_Fin_Phase3, the field Demande
             // chooses for Fin_Phase3_Erreur.
             b.reponses[QuestionRail::Fin_Phase3_Erreur] = 1;
         },
         {Clic({Z::Phase3}), Tic(), Clic({Z::Validation})},
         {"laser 20.000000", "refuse Saturation", "demande Fin_Phase3_Erreur", "zones fin de serie",
          "bloc"},
         [](const Banc& b) {
             // Answer 1 is the same as in the normal phase 3 end, and the phase is marked ended.
             EXPECT_EQ(b.m.d.Choix_Fin_Phase3, 1);
             EXPECT_EQ(b.m.d.Fin_Phase3, 1);
         }},
        {"contrôle manuel : deux validations dans un tic n'en font qu'une ; Fin, « Quitter et "
         "Sauvegarder »",
         [](Banc& b) {
             // Readings 20 and 21 are taken and 22 stays queued, because the two validations in
             // one tick count once. The press and the release of Fin each draw the button, as
             // "dessine Fin 1" and "dessine Fin 2".
             b.Chainette_Valide();
             b.lectures = {20, 21, 22};
             b.reponses[QuestionRail::Fin_Controle_Manuel] = 1;
         },
         {Clic({Z::Controle_Manuel}), Tic(), Clic({Z::Validation}), Clic({Z::Validation}), Tic(),
          Clic({Z::Validation}), Tic(), Appui({Z::Fin}), Relache({Z::Fin})},
         {"invalide Tout 0", "laser 20.000000", "laser 21.000000", "dessine Fin 1", "dessine Fin 2",
          "demande Fin_Controle_Manuel", "zones fin de serie", "bloc", "dessine Fin 0"},
         [](const Banc& b) {
             // The manual check runs as phase 5 and hides the sensor view.
             EXPECT_EQ(b.m.d.Phase_Site, 5);
             EXPECT_EQ(b.m.d.Vue_Capteurs, 0);
             // Two sections come from the three validations, which were played over two ticks.
             EXPECT_EQ(b.r->cmpt_tc, 2);
             EXPECT_EQ(b.m.d.Choix_Fin_Controle_Manuel, 1);
             EXPECT_EQ(b.m.d.Fin_Controle_Manuel, 2);
             EXPECT_EQ(b.r->etat_etape, 6);
             EXPECT_EQ(b.lectures.size(), 1u);
         }},
        {"contrôle manuel, « Continuer » : valider et Fin ne répondent plus jusqu'au bouton",
         [](Banc& b) {
             b.Chainette_Valide();
             b.lectures = {20, 21, 22};
             // After answer 2, Validation and Fin are ignored until Controle_Manuel is clicked
             // again. The next validation then reads 21 and 22 stays queued.
             b.reponses[QuestionRail::Fin_Controle_Manuel] = 2;
         },
         {Clic({Z::Controle_Manuel}), Tic(), Clic({Z::Validation}), Tic(), Clic({Z::Fin}), Tic(),
          Clic({Z::Validation}), Clic({Z::Fin}), Clic({Z::Controle_Manuel}), Tic(),
          Clic({Z::Validation})},
         {"demande Fin_Controle_Manuel", "laser 21.000000"},
         [](const Banc& b) {
             EXPECT_EQ(b.r->etat_etape, 5);
             EXPECT_EQ(b.r->cmpt_tc, 1);  // the check started again at section 0
             EXPECT_EQ(b.lectures.size(), 1u);
         }},
        {"la vue bascule hors des phases 4 et 5",
         [](Banc& b) { b.Chainette_Valide(); },
         {Clic({Z::Phase3}), Clic({Z::Vue}), Clic({Z::Controle_Manuel}), Clic({Z::Vue})},
         {"invalide Panneau_Vue 0", "repeint"},
         [](const Banc& b) {
             // The first Vue click, in phase 3, switches the view from 1 to 0. The second, in
             // phase 5, is ignored, so exactly one "invalide Panneau_Vue 0" appears.
             EXPECT_EQ(b.m.d.Vue_Capteurs, 0);
             int bascules = 0;
             for (const std::string& l : b.journal) bascules += l == "invalide Panneau_Vue 0";
             EXPECT_EQ(bascules, 1);
         }},
        {"série automatique : une lecture et un bip par tic",
         [](Banc& b) {
             // This is written out inline and matches Serie_Automatique.
             b.Chainette_Valide();
             b.m.d.Phase_Site = 4;
             b.r->etat_etape = 4;
             b.r->topzero_valide = 1;
             b.r->cmpt_tc = 1;
             b.lectures = {20, 21};
         },
         {Tic(), Tic()},
         {"laser 20.000000", "bip", "laser 21.000000", "bip"},
         [](const Banc& b) {
             EXPECT_FALSE(Present(b.journal, "demande Fin_Phase4"));
             // Two ticks give two readings, each followed by a bip, and no end dialog; the series
             // is still at step 4.
             EXPECT_EQ(b.r->etat_etape, 4);
         }},
        {"série automatique au bout de ses tronçons : la fin, son dialogue et le bloc",
         [](Banc& b) {
             b.Chainette_Valide();
             b.m.d.Phase_Site = 4;
             b.r->etat_etape = 4;
             // With nb_troncons_auto = 2 and cmpt_tc = 2, the first tick finds the series at its
             // end, so nothing is read. The end dialog, the block, and the Clic_Origine service
             // with its replayed press and release follow.
             b.r->nb_troncons_auto = 2;
             b.r->cmpt_tc = 2;
             b.reponses[QuestionRail::Fin_Phase4] = 1;
         },
         {Tic(), Tic()},
         {"demande Fin_Phase4", "bloc", "invalide Graphe_Auto 0", "invalide Fin_Auto 0",
          "service Clic_Origine", "bip"},
         [](const Banc& b) {
             // Answer 1 ends the check at step 6 and leaves the histogram selector at 0.
             EXPECT_EQ(b.r->etat_etape, 6);
             EXPECT_EQ(b.m.d.Fin_Controle_Auto, 0);
             EXPECT_EQ(b.m.d.Choix_Fin_Phase4, 1);
             EXPECT_EQ(b.m.d.Chainette_Identifiee, 1);
             EXPECT_EQ(b.r->selecteur_histo, 0);
             int fins = 0;
             for (const std::string& l : b.journal) fins += l == "demande Fin_Phase4";
             EXPECT_EQ(fins, 1);  // the second tick finds the check ended
         }},
        {"un pseudo-clic 10 bascule l'enregistrement, où que soit le curseur",
         nullptr,
         {Pseudo_Clic(REG_CLIC_SAUVEGARDE), Clic({Z::Sauvegarde}), Clic({Z::Racks})},
         {"service Bascule_Enregistrement", "service Bascule_Enregistrement", "service Vue_Racks"},
         nullptr},
    };
    return cas;
}

TEST(ProcedureRail, Phases) {
    // Each case builds its own Banc, so no state or journal carries from one case to the next.
    for (const Cas& c : Cas_Phases()) {
        SCOPED_TRACE(c.nom);
        Banc b;
        if (c.depart) c.depart(b);
        b.Joue(c.gestes);
        // The order check runs before verifie, so both kinds of failure are reported under the
        // case's trace.
        EXPECT_TRUE(Dans_L_Ordre(b.journal, c.attendues));
        if (c.verifie) c.verifie(b);
    }
}

// Laser readings in phase 1: a distance is taken, every error word is told
// and leaves X at 0.
TEST(ProcedureRail, EchelleDeLectureDuLaser) {
    // Each row gives the reading, whether it must be refused, and the X it must leave behind.
    const struct {
        double v;
        bool refus;
        double x;
    } cas[] = {{12.5, false, 12.5}, {1212, true, 0}, {1255, true, 0}, {1285, true, 0},
               {1204, true, 0},     {1271, true, 0}, {150, false, 0}};
    // Every row reads once in phase 1. Only 12.5 is stored; 150 is not refused and still leaves X
    // at 0.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.v);
        Banc b;
        // X is set to 7 first, so a result of 0 shows that the procedure wrote 0 rather than
        // leaving X alone.
        b.r->X = 7;
        b.lectures = {c.v};
        b.Joue({Clic({Z::Mesure_Laser})});
        // The cast matches Refuse's formatting, so 1255.0 is looked for as "refuse Laser 1255".
        EXPECT_EQ(Present(b.journal, "refuse Laser " + std::to_string(static_cast<int>(c.v))),
                  c.refus);
        EXPECT_EQ(b.r->X, c.x);
        // In every row the button is drawn pressed before the reading and released after it.
        EXPECT_TRUE(Dans_L_Ordre(
            b.journal,
            {"dessine Mesure_Laser 1", "laser " + std::to_string(c.v), "dessine Mesure_Laser 0"}));
    }
}

int Compte(const std::vector<std::string>& journal, const std::string& debut) {
    int n = 0;
    // rfind(debut, 0) only matches at position 0, so the count works on prefixes. "laser
    // 20.000000" counts for "laser ", but "refuse Laser 1255" does not.
    for (const std::string& l : journal) n += l.rfind(debut, 0) == 0;
    return n;
}

// The meter answers long after the reading is asked (1.5 s, 9 s when silent):
// the procedure waits for the reply without holding the ticks back, starts no
// second reading meanwhile, and goes on at the reply as it would have inline.
TEST(ProcedureRail, LaSerieAttendLaReponseSansRetenirLesTics) {
    // The series starts at section 1 with three scripted readings, and the meter is held back from
    // the start.
    Banc b;
    b.Serie_Automatique();
    b.lectures = {20, 21, 1255};
    b.metre_lent = true;
    // Three ticks pass while the first reading is pending: one request is made, the laser cell is
    // drawn at 0 on each tick, Acq stays 1, and no section is stored.
    b.Joue({Tic(), Tic(), Tic()});
    EXPECT_TRUE(Lecture_En_Cours(b.m));
    EXPECT_EQ(Compte(b.journal, "laser "), 1);
    EXPECT_EQ(Compte(b.journal, "dessine Cellule_Laser 0"), 3);
    EXPECT_EQ(b.r->Acq, 1);
    EXPECT_EQ(b.r->Xr[1], 0.0);
    EXPECT_FALSE(Present(b.journal, "bip"));

    // Releasing the single queued reply completes the step. X becomes 20, Xr[1] becomes 20000, and
    // the section and bip follow the reading in the journal.
    b.metre_lent = false;
    b.Livre();
    EXPECT_FALSE(Lecture_En_Cours(b.m));
    EXPECT_EQ(b.r->X, 20.0);
    EXPECT_EQ(b.r->Xr[1], 20000.0);  // the section stored at the reply
    EXPECT_TRUE(Dans_L_Ordre(b.journal, {"laser 20.000000", "dessine Troncon 1", "bip"}));
    // With the meter at normal speed, the next two ticks read 21 and then 1255, and 1255 is
    // refused without waiting.
    b.Joue({Tic(), Tic()});
    EXPECT_EQ(b.r->Xr[1], 21000.0);
    EXPECT_TRUE(Dans_L_Ordre(b.journal, {"laser 21.000000", "bip", "laser 1255.000000"}));
    // Nobody asked for the series' readings: its laser error waits for nobody.
    EXPECT_TRUE(Present(b.journal, "refuse Laser 1255 sans attendre"));
}

// Each block builds its own Banc and scripts its own slow reply.
TEST(ProcedureRail, UneLectureDeLOperateurAttendSaReponse) {
    {
        SCOPED_TRACE("phase 1 : le bouton reste enfoncé jusqu'à la réponse");
        Banc b;
        b.lectures = {12.5};
        b.metre_lent = true;
        // The second click, while the first reading is pending, asks for no second reading.
        b.Joue({Clic({Z::Mesure_Laser}), Tic(), Clic({Z::Mesure_Laser})});
        EXPECT_EQ(Compte(b.journal, "laser "), 1);
        // Only the second click's release has drawn the button up so far, and X is still 0.
        EXPECT_EQ(Compte(b.journal, "dessine Mesure_Laser 0"), 1);  // the second release's
        EXPECT_EQ(b.r->X, 0.0);
        b.metre_lent = false;
        b.Livre();
        EXPECT_EQ(b.r->X, 12.5);
        EXPECT_EQ(Compte(b.journal, "dessine Mesure_Laser 0"), 2);
        // The reply draws the button up a second time, and that is the last line of the journal.
        EXPECT_EQ(b.journal.back(), "dessine Mesure_Laser 0");
    }
    {
        SCOPED_TRACE("phase 3 : une validation, un tic, une autre validation pendant la lecture");
        Banc b;
        b.Chainette_Valide();
        b.lectures = {20, 21};
        // Phase 3 is entered and given one tick at normal speed before the meter is slowed.
        b.Joue({Clic({Z::Phase3}), Tic()});
        b.metre_lent = true;
        // The second validation, played during the pending reading, starts no reading. No section
        // is counted until the reply comes.
        b.Joue({Clic({Z::Validation}), Tic(), Clic({Z::Validation})});
        EXPECT_EQ(Compte(b.journal, "laser "), 1);
        EXPECT_EQ(b.r->cmpt_tc, 0);
        EXPECT_FALSE(Present(b.journal, "dessine Validation 0"));
        b.metre_lent = false;
        b.Livre();
        EXPECT_EQ(b.r->cmpt_tc, 1);
        EXPECT_EQ(b.r->Acq, 0);  // a tick before the next validation
        EXPECT_TRUE(Dans_L_Ordre(b.journal, {"laser 20.000000", "dessine Validation 0"}));
        // A reply that nothing asked for changes nothing.
        Reponse_Lecture_Laser(b.m, 33, b);
        // The unsolicited reading of 33 leaves X, the section count and Acq as the earlier reply
        // of 20 set them.
        EXPECT_EQ(b.r->X, 20.0);
        EXPECT_EQ(b.r->cmpt_tc, 1);
        EXPECT_EQ(b.r->Acq, 0);
    }
    {
        SCOPED_TRACE("phase 2 : un point pendant la lecture d'un autre");
        Banc b;
        b.lectures = {10, 40};
        b.Joue({Clic({Z::Phase2}), Tic()});
        b.metre_lent = true;
        // Point 2 is clicked while point 1's reading is pending. It is neither read nor validated,
        // and point 1 is not validated until its reply arrives.
        b.Joue({Clic({Z::Point_1}), Tic(), Clic({Z::Point_2})});
        EXPECT_EQ(Compte(b.journal, "laser "), 1);
        EXPECT_EQ(b.m.d.Point_Valide[1], 0);
        EXPECT_FALSE(Present(b.journal, "invalide Point 1"));
        b.metre_lent = false;
        b.Livre();
        EXPECT_EQ(b.m.d.Point_Valide[1], 1);
        EXPECT_EQ(b.r->Xi[1], 10.0);
        // Point 2 stays invalid after the reply, so the ignored click was dropped rather than
        // queued.
        EXPECT_EQ(b.m.d.Point_Valide[2], 0);
        EXPECT_TRUE(Dans_L_Ordre(b.journal, {"laser 10.000000", "dessine Ligne_Point 1", "invalide Point 1"}));
        EXPECT_EQ(b.r->Acq, 0);
    }
}

TEST(ProcedureRail, ColonnesPleines) {
    Banc b;
    b.Chainette_Valide();
    b.lectures = {20, 21};
    // Phase 3 is entered before the counters are set, so the validation below sees the values
    // written after the entry.
    b.Joue({Clic({Z::Phase3})});
    b.r->topzero_valide = 1;
    // One section before the last column: the next validation fills DERNIER_TRONCON_RAIL exactly.
    b.r->cmpt_tc = DERNIER_TRONCON_RAIL - 1;
    b.Joue({Tic(), Clic({Z::Validation})});
    EXPECT_EQ(b.r->cmpt_tc, DERNIER_TRONCON_RAIL);
    EXPECT_FALSE(Present(b.journal, "refuse Troncons_Pleins"));
    // The count stays at DERNIER_TRONCON_RAIL and a Troncons_Pleins refusal is noted.
    b.Joue({Tic(), Clic({Z::Validation})});
    EXPECT_EQ(b.r->cmpt_tc, DERNIER_TRONCON_RAIL);
    EXPECT_TRUE(Present(b.journal, "refuse Troncons_Pleins"));
}

// The parameter record mirrors the flags; an end dialog presets its answer
// there when it opens, and the ticks its loop keeps running see that preset:
// the automatic series starts no further reading while FIN_PHASE4 is open.
TEST(ProcedureRail, LeMiroirSuitLesDialogues) {
    Banc b;
    b.Serie_Automatique();
    b.r->nb_troncons_auto = 5;
    b.lectures = {20, 21, 22};
    // The hook opens FIN_PHASE4 by writing 0 into its field, plays two ticks while the dialog is
    // open, and then writes the answer 1. With no scripted answer, Demande returns that 1.
    b.pendant = [&b](QuestionRail q) {
        if (q != QuestionRail::Fin_Phase4) return;
        b.param->Choix_Fin_Phase4 = 0;  // FIN_PHASE4 opening on 2
        b.Joue({Tic(), Tic()});
        b.param->Choix_Fin_Phase4 = 1;  // the operator's answer
    };
    // The first tick reads 20. Pressing and releasing Fin opens the end dialog, inside which the
    // hook's ticks run re-entrantly.
    b.Joue({Tic(), Appui({Z::Fin}), Relache({Z::Fin})});
    EXPECT_EQ(b.param->Phase_Site, 4);
    EXPECT_EQ(b.m.d.Choix_Fin_Phase4, 1);
    EXPECT_EQ(b.param->Fin_Controle_Auto, 0);
    EXPECT_EQ(b.r->etat_etape, 6);
    // Three readings were scripted and only 20 was consumed, so the two ticks inside the dialog
    // started none.
    EXPECT_EQ(b.lectures.size(), 2u);  // one reading, before the end
    EXPECT_TRUE(Dans_L_Ordre(b.journal, {"laser 20.000000", "demande Fin_Phase4", "bloc"}));
    // A flag another window wrote is the procedure's at its next event.
    b.param->Chainette_Identifiee = 0;
    // These two fields are written straight into the parameter record, and the next tick must pick
    // them up as the procedure's own flags.
    b.param->Phase_Site = 1;
    b.Joue({Tic()});
    EXPECT_EQ(b.m.d.Phase_Site, 1);
    EXPECT_EQ(b.m.d.Chainette_Identifiee, 0);
}

}  // namespace
