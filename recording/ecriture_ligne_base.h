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

// The statements that look for the row of a record by its D_H and its UTC
// (Verification_Ligne, recording/colonnes_base.h).  None (`compte` empty)
// when an earlier record may hold the same D_H and UTC: its row could not be
// told from this one's.
struct VerificationLigne {
    // Counts the rows (a SELECT COUNT(*)), read from its answer.
    std::string compte;
    // When that answer holds no number (a provider that gives no rows back):
    // a statement that touches the rows and changes nothing (an UPDATE
    // setting a column to itself), and the same statement touching none for
    // sure, its witness.
    std::string touche;
    std::string temoin;
};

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

    // How a statement that changes nothing ended: whether it ran, and the
    // rows the provider says it touched (-1 when it says nothing).
    struct Touchees {
        bool faite = false;
        long lignes = -1;
    };

    virtual ~ExecuteurLigne() = default;
    virtual IssueAppel Execute(const std::string& texte) = 0;
    // The number the answer of `texte` (a SELECT COUNT(*)) holds; or one of
    // the two values above.
    virtual long Compte(const std::string& texte) = 0;
    // Runs `texte`, which changes nothing.
    virtual Touchees Touche(const std::string& texte) = 0;
    // The connection made again; false when it cannot be.
    virtual bool Reprend() = 0;
};

// Writes `ligne`; `verification` looks for the rows of its record and
// changes nothing.  Nothing more is tried once `abandon` (may be empty) says
// the caller was given up: the row then counts as missing the database and
// must not get there after.
//
// The rows are counted from the SELECT's answer.  When it holds no number,
// the statement that touches them says: a count of at least 1 finds the row;
// so does its mere success when its witness, touching no row, failed just
// before (a provider that fails a statement touching no row, Wine's over
// ODBC, whose counts are all 0); a witness said to touch rows makes no count
// believed.  A check that cannot tell (no number, or no check) leaves the row
// run once more after a time-out, the table's key refusing a second row of
// its instant: taken when it was not there, refused when it was.
IssueInstruction Ecrit_Ligne_Base(ExecuteurLigne& executeur, const std::string& ligne,
                                  const VerificationLigne& verification, const std::function<bool()>& abandon = {});
