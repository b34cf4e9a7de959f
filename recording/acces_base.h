// The result database reached through ODBC or ADO: a connection made, one
// statement or a sequence executed, the connection closed.  These calls wait
// for the database, each within time-outs of its own (the login and the
// connection, each statement); a driver may not keep them, so in the program
// only the link's thread makes them (recording/lien_base.h), never the
// window thread.
//
// Connection strings may hold a password: they are never written to a log,
// a file or a message box, and the copies made here are wiped once used.
#pragma once
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

#include "recording/etat_lien_base.h"

// Handles of an open ODBC connection; every statement runs on hstmt.
struct LienOdbc {
    SQLHDBC hdbc;
    SQLHSTMT hstmt;
    SQLHENV henv;
};

// The link's bounds (connection and statement time-outs, the schedule of
// its attempts), the same for every connection; the tests shorten them.
DelaisLienBase Delais_Base();
void Regle_Delais_Base(const DelaisLienBase& d);

// Wipes a text that may hold a password, then empties it.
void Efface_Secret(std::string& texte);

// ---------------------------------------------------------------------------
// ODBC.  SQL_DRIVER_NOPROMPT unless `invite` is given and a dialog can be
// shown there (a real desktop, not under Wine).  The login, connection and
// query time-outs are set.  `completee` (may be null) gets the connection
// string the driver manager completed, to make a lost connection again
// without asking anyone.
//
// 0 connected; -1 no environment handle; -2 ODBC version not accepted; -3 no
// connection handle; -4 connection refused; -5 no statement handle.
int Connexion_ODBC_Chaine(HWND invite, LienOdbc* lien, const std::string& chaine,
                          std::string* completee = nullptr);
// True when the driver manager may show its dialog to `invite`'s user: an
// owner window on a real desktop (under Wine it shows none).
bool Dialogue_Pilote_Possible(HWND invite);
// A file path as the driver manager reads it (a Unix path under Wine).
std::string Chemin_Pour_Pilote(const std::string& chemin);
// Frees every handle; always 0.
int Deconnexion_ODBC(LienOdbc* lien);

enum class IssueInstruction {
    Faite,
    Refusee,  // the database answered and refused it
    Perdue,   // the connection is lost (or not made) and could not be made again
};
// One row: executed once more after a failure, the connection made again
// first with `reprise` when it was lost (a server restarted).  Nothing more
// is tried once `abandon` (may be empty) says the caller was given up.
IssueInstruction Execute_ODBC_Avec_Reprise(LienOdbc* lien, const std::string& texte,
                                           const std::string& reprise,
                                           const std::function<bool()>& abandon = {});
// The statements in order, stopping at the first refused, then `cle`, or
// `index` when the database refuses the key; 0 or -1.  `perdue` (may be
// null) is set when the connection was lost on the way.
int Execute_Sequence_ODBC(LienOdbc* lien, const std::vector<std::string>& instructions,
                          const std::string& cle, const std::string& index, bool* perdue = nullptr);

// ---------------------------------------------------------------------------
// ADO ("ADODB.Connection"): one connection opened for the call and closed
// after it, its ConnectionTimeout and CommandTimeout set.  COM must be
// initialised on the thread.  0, or the class of the raised error
// (Classe_Erreur_ADO, never 0); `ouverture` (may be null) is set when the
// connection could not be opened.
int Execute_Ado_Sequence(const char* chaine, const std::vector<std::string>& instructions,
                         const std::string& cle, const std::string& index, bool* ouverture = nullptr);

// Description of the last ADO error (for tests and the developer; may name
// the database, never holds the connection string).
std::string Derniere_Erreur_ADO();
