// The notice table: which window hears of which event of the program, by
// which message, and in which order.  A window subscribes when it is created
// (each event it wants, with the command id it expects) and unsubscribes when
// it goes away; the acquisition cycle, the recording and the other windows
// publish events without naming who hears them.  Subscribers are told in the
// order the window list states (core/liste_fenetres.h), not in the order they
// were created.  Win32-free: the sending is given by the caller (the program
// sends window messages, core/abonnements_fenetres.h; a test records).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What happens in the program that windows may want to hear of.
enum class Annonce {
    // The acquisition cycle; the argument is the rack where one is given.
    Rack_Desactive,      // a deactivated rack's turn in the cycle (rack)
    Rack_Muet_Point_Du,  // a rack that failed to read, while a curve point is due (rack)
    Rack_Fige_Point_Du,  // a rack whose values froze, while a curve point is due (rack)
    Point_Du,            // a rack read, its curve point due (rack)
    Rack_Lu,             // a rack read and converted (rack)
    Dernier_Rack_Lu,     // the last rack of the installation read and converted
    Courbes_Dues,        // the display period came round
    Fin_Cycle,           // every cycle, after the racks
    Alarmes_Dues,        // the alarms are due for evaluation
    Plan_Change,         // the cycle was planned again: its time axis changed
    Plan_A_Refaire,      // the racks in service were set again (the restore): plan the cycle again
    // The recording.
    Bascule_Enregistrement,  // asks to start the recording, or stop it when one runs
    Arret_Enregistrement,    // asks to stop the recording
    Enregistrement_Demarre,  // a recording started
    Enregistrement_Arrete,   // a recording stopped
    Fichier_Jour_Change,     // the daily result file moved to a new day's name
    Enregistrement_Ecrit,    // a record went into the daily result file
    Capteurs_Changes,        // the sensors in service changed (restore, activation)
    // The instruments.
    Rack_Bascule,        // an operator switched a rack on or off (rack)
    Vue_Modules_Fermee,  // the valve-module view was closed
};

// The message a subscriber is told by.
enum class Forme {
    Commande,  // WM_COMMAND, wParam the command id
    Clic,      // a pseudo-click: WM_LBUTTONUP, wParam the code
};

// One event a window hears of, and how.
struct Abonnement {
    Annonce evenement;
    int commande;  // the command id (or pseudo-click code) the window expects
    // lParam: the event's rack when true, else 0.
    bool avec_rack = false;
    Forme forme = Forme::Commande;
    // When set, the window is told only while this answers true.
    bool (*garde)() = nullptr;
};

class TableAbonnements {
  public:
    // Whom a notice goes to: the window (its handle), opaque here.
    using Destinataire = const void*;
    // Sends one notice; false when it did not reach the window.
    using Envoi = std::function<bool(Destinataire, const Abonnement&, std::intptr_t argument)>;

    // `ordre`: the subscriber's place among the subscribers of an event
    // (smaller first; equal orders in the order they subscribed).
    void Abonne(Destinataire d, int ordre, const Abonnement& a);
    // Every line of `d` goes.
    void Desabonne(Destinataire d);
    std::size_t Nombre(Destinataire d) const;

    // Tells every subscriber of `e`.  A subscriber that unsubscribed while an
    // earlier one was being told (a window destroyed by a notice) is skipped;
    // one that subscribed meanwhile waits for the next publication.  Returns
    // how many notices reached their window.
    int Publie(Annonce e, std::intptr_t argument, const Envoi& envoi);

  private:
    struct Ligne {
        Destinataire destinataire;
        int ordre;
        std::uint64_t numero;
        Abonnement abonnement;
    };
    std::vector<Ligne> lignes_;  // by order, then by subscription
    std::uint64_t suivant_ = 0;
};

// The program's own table.
TableAbonnements& Table_Abonnements();

// The order of a window class in the window list; 0 for a class not in it.
int Ordre_Fenetre(const char* classe);
