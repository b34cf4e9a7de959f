// The result database's link as the window thread sees it: whether it is
// wanted, connecting, open or down, what its thread has been given and not
// answered yet, when a link that is down is tried again, and what an outage
// has to tell.
//
// The link's thread (recording/lien_base.h) makes the connection and writes
// the rows; the window thread never waits for it.  A record due while the
// link is open or connecting is handed over, up to LIGNES_EN_ATTENTE not yet
// answered; beyond, or while the link is down, the record does not go to the
// database (the day's file keeps its copy).  A link that is down is tried
// again on its own schedule, never at each record: after `premier_essai`
// seconds, then at doubling intervals up to `dernier_essai`.  An outage is
// told once when it starts and once when the link answers again, with how
// many records missed the database meanwhile.
//
// A thread whose call does not return within its bound is given up, however
// many given up before it still wait for theirs: the schedule's next attempt
// runs on a new thread at its time.  The threads left waiting are capped
// (FILS_ABANDONNES_MAX): with as many still waiting, the attempt due waits
// until one of them ends, or until the oldest has waited LACHER_APRES; that
// one is then let go (no longer counted, told once an outage), so that past
// the cap the attempts go on at the schedule's longest interval.
//
// An outage starts when the first record that missed the database was due:
// the rows a thread held when it was given up, or still held at the end,
// were due before the moment that found them missed.
//
// Win32-free; the clock (seconds that never go back) is injected.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The bounds of the link, in seconds.  Each call of the link's thread has a
// time-out of its own (`connexion` for a login, `requete` for a statement);
// a thread whose call has not returned `marge` seconds past its own time-out
// is given up (recording/lien_base.h).
struct DelaisLienBase {
    int connexion = 5;
    int requete = 5;
    int marge = 10;
    int premier_essai = 10;
    int dernier_essai = 300;
};

enum class EtatLien {
    Ferme,      // not wanted (never connected, or disconnected)
    Connexion,  // a connection is being made
    Ouvert,     // connected: rows are handed over
    Coupe,      // wanted but down: tried again on the schedule
};

// Why the link went down.
enum class CauseCoupure {
    Connexion,  // the connection could not be made (refused, no answer within its time-out)
    Perte,      // the connection was lost under a statement and could not be made again
    Silence,    // the link's thread did not answer: records waiting beyond the bound, or a call beyond its time-outs
};

struct CoupureBase {
    CauseCoupure cause = CauseCoupure::Connexion;
    std::string debut;           // date and time it started, as told
    std::string fin;             // and ended
    unsigned long perdus = 0;    // records that did not go to the database meanwhile
};

// What an event has to tell: an outage that starts, or one that ends.
struct AnnonceLien {
    std::optional<CoupureBase> debut;
    std::optional<CoupureBase> fin;
    bool vide() const { return !debut && !fin; }
};

// Given-up threads no longer waited for, past the cap: how many still wait,
// and since when the one let go waited.
struct FilLache {
    int en_attente = 0;
    std::string depuis;
};

// What becomes of a record due.
struct SortLigne {
    bool envoyee = false;  // handed to the link's thread: its answer tells the rest
    AnnonceLien annonce;
};

class EtatLienBase {
public:
    using Horloge = std::function<int64_t()>;
    // Rows handed over and not answered yet, at most.
    static constexpr std::size_t LIGNES_EN_ATTENTE = 8;
    // Threads given up and still waiting for their call, at most: each holds
    // a connection to the database, or an attempt at one.  Enough for the
    // attempts of the two hours and more after which a system's keepalive
    // ends a connection whose far end went (on the schedule's defaults).
    static constexpr int FILS_ABANDONNES_MAX = 32;
    // A call still waiting after this long (past the two hours and some
    // minutes after which a system's keepalive ends a connection whose far
    // end went) is on a path whose peer keeps it up and says nothing: at the
    // cap, its thread is let go.
    static constexpr int64_t LACHER_APRES = 2 * 3600;

    explicit EtatLienBase(Horloge horloge, DelaisLienBase delais = {});

    EtatLien Etat() const { return etat_; }
    bool Voulu() const { return voulu_; }
    bool Coupure_En_Cours() const { return coupure_.has_value(); }
    const DelaisLienBase& Delais() const { return delais_; }
    void Regle_Delais(const DelaisLienBase& d) { delais_ = d; }
    // Jobs handed to the link's thread and not answered.
    std::size_t En_Vol() const { return en_vol_; }
    std::size_t Lignes_En_Vol() const { return lignes_en_vol_; }
    // Clock of the next attempt while down.
    int64_t Prochain_Essai() const { return prochain_; }

    // A connection is asked.  `garder`: the link is to be kept up and tried
    // again while it fails (the recording's connection); otherwise a failure
    // leaves it closed (the caller tells it).  True when the connection job
    // must be handed over now: not while one runs, nor while the thread is
    // busy with the jobs of a link that is down (the schedule takes over).
    bool Demande_Connexion(bool garder);
    AnnonceLien Connexion_Faite(const std::string& quand);
    // The attempt failed: a wanted link is down (its outage starts unless
    // one is going on) and tried again later; another is closed.
    AnnonceLien Connexion_Echouee(const std::string& quand);

    // A record is due at `quand`.
    SortLigne Ligne_Due(const std::string& quand);
    // The database took the row.
    AnnonceLien Ligne_Prise(const std::string& quand);
    // The database answered and refused the row (the link works).
    AnnonceLien Ligne_Refusee(const std::string& quand);
    // The row could not be sent: the connection is lost or not made.
    AnnonceLien Ligne_Perdue(const std::string& quand);

    // Any other job (a statement of the settings, a disconnection) handed
    // over, and answered.
    void Tache_Envoyee() { ++en_vol_; }
    void Tache_Faite() {
        if (en_vol_ > 0) --en_vol_;
    }
    // Such a job found the connection lost.
    AnnonceLien Tache_Perdue(const std::string& quand);

    // The link's thread `fil` (the caller's number for it) was given up with
    // everything it held: the rows are lost, a wanted link is down.  An
    // attempt given up so counts as failed: the wait before the next one
    // doubles.
    AnnonceLien Abandon(const std::string& quand, uint64_t fil);
    // Threads given up whose call has not returned yet and that are still
    // counted (Abandon counts the one it gives up; the caller tells which
    // still wait, the others have ended).
    int Abandonnes() const { return static_cast<int>(abandonnes_.size()); }
    void Regle_Abandonnes(const std::vector<uint64_t>& en_vie);
    // A new thread may be made: fewer than FILS_ABANDONNES_MAX wait.
    bool Nouveau_Fil_Possible() const { return Abandonnes() < FILS_ABANDONNES_MAX; }
    // The same, letting go of the oldest thread given up when as many wait
    // and it has waited LACHER_APRES: true when a new thread may be made.
    bool Place_Pour_Un_Fil();
    // A thread let go, to be told: once an outage.
    std::optional<FilLache> Fil_Lache_A_Dire();

    // True when the schedule's attempt is due now; the connection job must
    // then be handed over.  Whatever threads given up still wait, unless
    // they are as many as may wait: the attempt then runs once one ends or
    // the oldest is let go (Place_Pour_Un_Fil).
    bool Essai_Du();

    // The program ends: the rows the link's thread has not answered count
    // as missing the database (an outage that started when the first of
    // them was due, unless one is going on).  The outage as it stands at the end, to be told with every
    // record it missed; none when nothing missed the database untold.  The
    // link is closed: nothing is tried or told after.
    std::optional<CoupureBase> Arret(const std::string& quand);

    // Not wanted any more (disconnection): nothing is tried again and an
    // outage going on ends untold.
    void Ferme();

private:
    int64_t Maintenant() const { return horloge_ ? horloge_() : 0; }
    // The link is down: the outage starts unless one is going on, and the
    // next attempt is planned.
    AnnonceLien Coupe(CauseCoupure cause, const std::string& quand);
    // The link answers: the outage ends.
    AnnonceLien Repond(const std::string& quand);
    // An attempt failed: the next one waits twice as long.
    void Replanifie();
    void Ligne_Repondue();

    Horloge horloge_;
    DelaisLienBase delais_;
    EtatLien etat_ = EtatLien::Ferme;
    bool voulu_ = false;
    std::size_t en_vol_ = 0;
    std::size_t lignes_en_vol_ = 0;
    bool connexion_en_vol_ = false;
    struct FilAbandonne {
        uint64_t fil;
        int64_t depuis;
        std::string quand;
    };
    std::vector<FilAbandonne> abandonnes_;  // oldest first
    std::optional<FilLache> lache_;         // to be told
    bool lache_dit_ = false;                // in this outage
    std::deque<std::string> dues_;          // when each row handed over was due, in order
    std::optional<CoupureBase> coupure_;
    int64_t intervalle_ = 0;
    int64_t prochain_ = 0;
};
