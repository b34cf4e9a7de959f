// The rail-adjustment procedure: its phases and steps, what a press and a
// release of the left button do in each, the pseudo-clicks, the end dialogs
// and what is done with their answers, the phase tick with its automatic
// series, and the window commands the procedure sends itself (laser reading,
// catenary point, section store and live values, top-zero check, catenary
// reset).
//
// Win32-free.  The window hit-tests a click into the zones it lies in and
// hands them in; the procedure answers with actions on its window (draw,
// invalidate, ask, write the block, refuse with a message, the window's own
// services) and takes in, when it needs them, the sensor values and the
// saturation test of a value.  Everything happens in the order the window
// would do it inline: each action runs before the procedure goes on, and an
// action may bring a further event in (a box's loop keeps the tick coming).
//
// The laser reading is the exception: the meter takes 1.5 s to answer (about
// 9 s when it stays silent), which the window thread must never wait for.
// The procedure asks for it and stops there; what the reading was for (the
// released button, the section stored, the catenary point captured, the next
// step of the automatic series) goes on when its reply comes in.  Meanwhile
// the ticks run, and no second reading is started.
//
// How the rail window drives it:
//   creation          Demarre_Procedure, once the laser link has started;
//   WM_LBUTTONDOWN    Appui, then the typing of a histogram limit;
//   WM_LBUTTONUP      Relache with code 0; a pseudo-click from outside with
//                     its code and no zone;
//   timer 500         Tic;
//   commands 318, 319, 322, 325, 326, 327
//                     the Commande_ functions below;
//   the meter's reply Reponse_Lecture_Laser;
//   paint             the record and the parameter record's flags only.
// While a reading is pending the window holds the operator's presses and
// releases and hands them in once the reply is in, as they would have waited
// behind a reading made inline.
#pragma once
#include "sites/alignment/procedure_site.h"
#include "sites/alignment/reglage_rail.h"

// Where a click of the rail window lies.
enum class ZoneRail {
    Mesure_Laser,
    Dzi,
    Dyi,
    Dze,
    Validation,  // the validate button, where it stands now
    Fin,         // "Fin", where it stands now
    Point_0,
    Point_1,
    Point_2,
    Point_3,
    Sauve,
    Annuler,
    Vue,  // the view toggle
    Courbes,
    Racks,
    Preferences,
    Sauvegarde,
    Phase1,
    Phase2,
    Phase3,
    Controle_Manuel,
};
using ZonesRail = Zones<ZoneRail>;

// What the procedure has its window draw.
enum class DessinRail {
    Mesure_Laser,  // argument 1: pressed
    Selecteurs,    // argument: the series chosen (2 DZi, 3 DYi, 1 DZe, 0 none)
    Axe_Histogramme,
    Validation,     // argument: 0 normal, 1 pressed, 2 inactive
    Fin,            // argument: as Validation
    TopZero_Rouge,  // the validate button as a red "Top Zéro"
    Annuler,        // argument 1: pressed
    Date_Chainette,
    Ligne_Point,  // argument: the catenary point
    Troncon,      // the gauges or the histogram; argument 1: after a store, 0: live
    Compteur,
    Cellule_Laser,  // argument 1: the green set of the phase-3 tick
    Jauge_Laser,
};

// What it has its window invalidate.
enum class RegionRail {
    Panneau_Vue,  // the upper panel, when the view toggles
    Point,        // argument: the catenary point's button
    Sauve,
    Validation,        // the validate button's zone
    Fin,               // the "Fin" zone
    Graphe,            // the histogram frame
    Table,             // the sensor and point table
    Table_Points,      // the point table, when the points are cleared
    Bande_Selecteurs,  // the strip of the series selectors
    Graphe_Auto,       // the upper panel after the automatic check
    Fin_Auto,          // "Fin" after the automatic check
    Courbes,           // the graph, after the curve settings
    Tout,              // the whole window: a phase button's choice changed
};

// What it asks: a yes/no box or a dialog.
enum class QuestionRail {
    Sauve,                // "Do you want to save": 1 yes
    Annule,               // "Do you want to Cancel": 1 yes
    Point_Zero,           // POINT_ZERO: X0 typed into the record
    Fin_Phase3,           // FIN_PHASE3 of phase 3: the answer into Choix_Fin_Phase3
    Fin_Phase3_Erreur,    // FIN_PHASE3_ERREUR: the answer into Choix_Fin_Phase3
    Fin_Controle_Manuel,  // FIN_PHASE3 of the manual check: into Choix_Fin_Controle_Manuel
    Fin_Phase4,           // FIN_PHASE4: into Choix_Fin_Phase4
    Id_Chainette,         // ID_CHAINETTE: reponse_chainette in the record
    Courbes,              // the curve settings
};

// What it refuses, with which message.
enum class RefusRail {
    Laser,            // a laser error word; the value read goes with it
    TopZero,          // the inclination is not nil at the top zero
    Calcul,           // the catenary cannot be computed
    Saturation,       // a sensor left its range
    Desalignement,    // the HLS are misaligned
    Sans_Chainette,   // PHASE3 without a catenary
    Troncons_Pleins,  // the section columns are full
};

// The window's own services a release asks for.
enum class ServiceRail {
    Bascule_Enregistrement,  // the recording switch
    Preferences,             // the result-file dialog and its name
    Vue_Racks,               // the rack view
    Clic_Origine,            // a press and a release at 0, 0 sent to the window
};

// What the procedure has its window do, and what it takes in from it.
class SortiesRail {
  public:
    virtual ~SortiesRail() = default;
    virtual void Dessine(DessinRail quoi, int argument) = 0;
    virtual void Invalide(RegionRail region, int argument) = 0;
    // The invalidated areas painted at once.
    virtual void Repeint() = 0;
    // The validate and "Fin" zones take their end-of-series rectangles.
    virtual void Zones_Fin_De_Serie() = 0;
    // The answer of a box (1 yes, 0 no) or of an end dialog (its choice).
    virtual int Demande(QuestionRail question) = 0;
    // The block of the result file appended.
    virtual void Ecrit_Bloc() = 0;
    // A beep and the message; `sans_attendre`: raised by the automatic
    // series, which nobody asked for, so told without waiting.
    virtual void Refuse(RefusRail refus, double valeur, bool sans_attendre) = 0;
    // The beep of a section taken or of an end.
    virtual void Bip() = 0;
    virtual void Service(ServiceRail service) = 0;
    // Starts one laser reading and returns at once.  Its value (a distance in
    // metres, or 1000 + the meter's error) comes back later, never inside
    // this call, through Reponse_Lecture_Laser.
    virtual void Demande_Lecture_Laser() = 0;
    // The site's sensor values now.
    virtual EntreesRail Capteurs() = 0;
    // Whether a value lies outside its range.
    virtual bool Sature(const PaireSaturation& paire) = 0;
};

// What a pending reading was asked for: what goes on at its reply.
enum class SuiteLecture {
    Aucune,        // no reading pending
    Commande,      // command 326 alone
    Mesure_Laser,  // "Mesure laser" of phase 1: the button released after it
    Validation,    // a validate button (phase 3, manual check): the section stored
    Point,         // a catenary point: its capture
    Serie,         // the automatic series: the section stored, the beep
};

// The procedure of one rail window.
struct ProcedureRail {
    ReglageRailRecord* rail = nullptr;  // the record; null while the window has none
    DrapeauxSite d{};
    MiroirSite miroir{};
    // The chosen phase button: PHASE1, PHASE2, PHASE3, manual check, (automatic).
    bool choisi[5] = {true, false, false, false, false};
    // The tick is running the automatic series: its boxes wait for nobody,
    // and the ticks that arrive inside them start no reading.
    bool dans_tick = false;
    // The full-columns box is on screen.
    bool garde_plein = false;
    // The reading asked and not yet answered.
    SuiteLecture lecture = SuiteLecture::Aucune;
    int point_lu = 0;          // Point: the catenary point
    bool point_appui = false;  // Point: asked by a press on its button
};

// The window's creation: the record, the parameter record whose fields
// mirror the flags (null: none), and phase 1 in the sensor view.
void Demarre_Procedure(ProcedureRail& m, ReglageRailRecord* rail, ParamBlock* param);

void Appui(ProcedureRail& m, ZonesRail zones, SortiesRail& s);
// code: 0 for a real release, else the pseudo-click's code (no zone).
void Relache(ProcedureRail& m, ZonesRail zones, int code, SortiesRail& s);
void Tic(ProcedureRail& m, SortiesRail& s);

// The commands.  326 asks for a reading (none while one is pending).
void Commande_Lecture_Laser(ProcedureRail& m, SortiesRail& s);                   // 326
void Commande_Valide_Point_Chainette(ProcedureRail& m, long l, SortiesRail& s);  // 318
void Commande_Valide_Troncon(ProcedureRail& m, long l, SortiesRail& s);          // 319
void Commande_Valeurs_Troncon(ProcedureRail& m, SortiesRail& s);                 // 325
void Commande_Test_TopZero(ProcedureRail& m, SortiesRail& s);                    // 327
void Commande_Raz_Chainette(ProcedureRail& m);                                   // 322

// The meter's reply to the pending reading: the value taken in, then what
// the reading was asked for.  Without a pending reading it is dropped.
void Reponse_Lecture_Laser(ProcedureRail& m, double valeur, SortiesRail& s);
// A reading is asked and its reply not yet in.
bool Lecture_En_Cours(const ProcedureRail& m);

// The histogram view is shown: phases 3 to 5, and in phase 3 the view
// toggled to it.
bool Histogramme_Montre(const ProcedureRail& m);
// A histogram limit was typed and accepted: the section display redrawn from
// what is stored.
void Redessine_Troncon(ProcedureRail& m, SortiesRail& s);
