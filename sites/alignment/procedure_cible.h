// The target-positioning procedure: its two phases (sensor check, target
// phase), what a press and a release of the left button do in each, the
// laser reading, the validation of a point, the end of a series with its
// dialog, and the tick that paces the window.
//
// Win32-free, as the rail procedure (procedure_rail.h): the window
// hit-tests a click into the zones it lies in and hands them in; the
// procedure answers with actions on its window and takes in, when it needs
// them, the laser channel's reading and the sensor values of the point.
//
// How the target window drives it:
//   creation          Demarre_Procedure, once the laser link has started;
//   WM_LBUTTONDOWN    Appui;
//   WM_LBUTTONUP      Relache with code 0; a pseudo-click with its code;
//   timer 500         Tic;
//   commands 319, 325, 326
//                     the Commande_ functions below;
//   paint             the record and the parameter record's flags only
//                     (the histogram view's paint asks for 325).
#pragma once
#include "sites/alignment/procedure_site.h"
#include "sites/alignment/reglage_base.h"

// Where a click of the target window lies.
enum class ZoneCible {
    Mesure_Laser,
    Validation,  // the validation button, where it stands now
    Fin,         // "Fin", where it stands now
    Point_1,     // catenary points 1 to 3: remnants of the rail procedure
    Point_2,
    Point_3,
    Vue,  // the view switch
    Position,
    Racks,
    Preferences,
    Sauvegarde,
    Phase1,
    Phase_Cible,
};
using ZonesCible = Zones<ZoneCible>;

// What the procedure has its window draw.
enum class DessinCible {
    Mesure_Laser,  // argument 1: pressed
    Validation,    // released; argument 1: " Valider le Point" active, 0: "Top Zéro" inactive
    Validation_Enfoncee,  // pressed
    Fin,                  // released; argument 1: active, 0: inactive
    Fin_Enfonce,          // pressed
    Boutons,              // both buttons as the end dialog's answer leaves them
    Panneau_Vierge,       // the upper panel blank, at the phase-1 tab
    Cellule_Laser,
    Compte_Points,
    Grandes_Valeurs,  // the offsets of the current point in large
};

// What it has its window invalidate.
enum class RegionCible {
    Vue,                // the view switch
    Panneau,            // the upper panel
    Bande_Histogramme,  // the strip the histogram view adds
    Bande_Boutons,      // the strip of the buttons
    Point,              // argument: a catenary point's zone
    Graphe,             // the graph, after the target position
    Bande_Selecteurs,   // the strip left of the buttons, at the end of a series
    Fenetre,            // the whole window
};

enum class QuestionCible {
    Fin,             // FIN_ARVEL: the answer into Choix_Fin_Phase3
    Position_Cible,  // POSITION_CIBLE: the target's position in the record
};

enum class RefusCible {
    Laser,           // an error of the meter; the value read goes with it
    Points_Pleins,   // the point columns are full
    Sans_Chainette,  // the target phase after a catenary of the rail window
};

enum class ServiceCible {
    Bascule_Enregistrement,
    Preferences,
    Vue_Racks,
};

class SortiesCible {
  public:
    virtual ~SortiesCible() = default;
    virtual void Dessine(DessinCible quoi, int argument) = 0;
    virtual void Invalide(RegionCible region, int argument) = 0;
    virtual void Repeint() = 0;
    virtual void Zones_Fin_De_Serie() = 0;
    virtual int Demande(QuestionCible question) = 0;
    virtual void Ecrit_Bloc() = 0;
    // A beep and the message's box.
    virtual void Refuse(RefusCible refus, double valeur) = 0;
    virtual void Service(ServiceCible service) = 0;
    // Ten times the raw value of the meter's acquisition channel, -1 when the
    // channel holds no reading of this cycle.
    virtual double Lecture_Laser() = 0;
    // The sensor values of the current point.
    virtual EntreesPointCible Capteurs() = 0;
};

// The procedure of one target window.
struct ProcedureCible {
    ReglageBaseRecord* base = nullptr;  // the record; null while the window has none
    DrapeauxSite d{};
    MiroirSite miroir{};
    bool message_plein = false;  // the full-columns box is on screen
};

// The window's creation: the record, the parameter record whose fields
// mirror the flags (null: none), and phase 1 in the sensor view.
void Demarre_Procedure(ProcedureCible& m, ReglageBaseRecord* base, ParamBlock* param);

void Appui(ProcedureCible& m, ZonesCible zones, SortiesCible& s);
// code: 0 for a real release, else the pseudo-click's code (no zone).
void Relache(ProcedureCible& m, ZonesCible zones, int code, SortiesCible& s);
void Tic(ProcedureCible& m, SortiesCible& s);

void Commande_Lecture_Laser(ProcedureCible& m, SortiesCible& s);         // 326
void Commande_Valide_Point(ProcedureCible& m, long l, SortiesCible& s);  // 319
void Commande_Valeurs_Point(ProcedureCible& m, SortiesCible& s);         // 325
