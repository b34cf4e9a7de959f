// How a row of the result database is written on a connection that may fail
// under it, whatever the back-end (ODBC or ADO): the calls are the caller's,
// the decisions are here, Win32-free and tested natively.
//
// A row that fails is run once more, as the database may refuse it only for
// a moment.  A failure after which the database may have taken the row all
// the same (a time-out, the connection lost under it, an error the driver
// does not explain) is never run again blindly: the row of its record (its
// D_H and its UTC) is looked for first, on a connection made again when it
// may be lost, so that a row the database did take is counted taken, not
// refused or lost on meeting its own key.
#pragma once
#include <functional>
#include <string>

enum class IssueInstruction {
    Faite,
    Refusee,  // the database answered and refused it
    Perdue,   // the connection is lost (or not made) and could not be made again
};

// How one call of a statement ended.
enum class IssueAppel {
    Faite,
    Refusee,     // the database answered and refused it, the connection works
    Incertaine,  // a time-out, or the connection lost under it: it may have run
    Inconnue,    // it failed and the driver does not say how
};

class ExecuteurLigne {
public:
    // What Compte gives when the check could not run (the connection does
    // not answer), and when it ran but its answer holds no number (a
    // provider that gives no rows back).
    static constexpr long COMPTE_ECHEC = -1;
    static constexpr long COMPTE_SANS_REPONSE = -2;

    virtual ~ExecuteurLigne() = default;
    virtual IssueAppel Execute(const std::string& texte) = 0;
    // The number the answer of `texte` (a SELECT COUNT(*)) holds; or one of
    // the two values above.
    virtual long Compte(const std::string& texte) = 0;
    // The connection made again; false when it cannot be.
    virtual bool Reprend() = 0;
};

// Writes `ligne`; `verification` counts the rows of its record and changes
// nothing (Texte_Verification_Ligne, recording/colonnes_base.h).  Nothing
// more is tried once `abandon` (may be empty) says the caller was given up:
// the row then counts as missing the database and must not get there after.
//
// A check that cannot tell (COMPTE_SANS_REPONSE) leaves the row run once more
// after a time-out, the table's key refusing a second row of its instant:
// taken when it was not there, refused when it was.
IssueInstruction Ecrit_Ligne_Base(ExecuteurLigne& executeur, const std::string& ligne,
                                  const std::string& verification, const std::function<bool()>& abandon = {});
