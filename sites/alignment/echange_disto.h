// Exchanges with the laser meter away from the window thread.  A reading
// takes 1.5 s at best and about 9 s when the meter stays silent (its retry
// ladder), the meter's start-up 2.5 s: a window that waited for them would
// hold the acquisition ticks back.  So a window only asks for an exchange and
// goes on; a thread of the serial layer runs it over the line and the window
// takes its result when told (or at its next tick).
//
// This is what the two threads share: the exchanges asked, in their order,
// the one running, the results not yet taken, and the stop.  Win32-free: the
// line's thread calls Execute_Suivante with the link, whose waits are the
// meter's waits, so the tests run it on simulated time.
#pragma once
#include <deque>
#include <mutex>

#include "sites/alignment/disto.h"

enum class GenreEchange {
    Demarrage,  // the start-up sequence (Disto_Sequence_Demarrage); value 0
    Lecture,    // one reading with its retry ladder (Disto_Lecture)
};

struct ResultatEchange {
    GenreEchange genre = GenreEchange::Lecture;
    double valeur = 0.0;
};

class EchangesDisto {
  public:
    // Asks for an exchange.  False when one of this kind is asked and its
    // result not yet taken (a second reading never starts while one is
    // pending), or once stopped.
    bool Demande(GenreEchange genre);
    // An exchange of this kind is asked and its result not yet taken.
    bool En_Cours(GenreEchange genre) const;
    // The oldest result not taken yet, once; false when there is none.
    bool Resultat(ResultatEchange* resultat);

    // The line's thread: runs the oldest exchange asked over `liaison` and
    // keeps its result.  False when none was waiting, or once stopped.
    bool Execute_Suivante(LiaisonDisto& liaison);

    // Nothing more is accepted or started; an exchange running ends through
    // its link (whose waits and writes stop with the line).
    void Arrete();

  private:
    bool En_Cours_Verrouille(GenreEchange genre) const;

    mutable std::mutex verrou_;
    std::deque<GenreEchange> a_faire_;
    bool en_execution_ = false;
    GenreEchange execute_ = GenreEchange::Demarrage;
    std::deque<ResultatEchange> faits_;
    bool arret_ = false;
};
