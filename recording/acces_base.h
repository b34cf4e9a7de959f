// The result database reached through ODBC or ADO: a connection made and
// kept, rows and statements executed on it, the connection closed.  These
// calls wait for the database, each within time-outs of its own (the login
// and the connection, each statement); a driver may not keep them, so in the
// program only the link's thread makes them (recording/lien_base.h), never
// the window thread, and it is told before each call (AvantAppel) so that it
// bounds each by its own.
//
// Connection strings may hold a password: they are never written to a log,
// a file or a message box, and the copies made here are wiped once used.
#pragma once
#include <windows.h>
#include <sql.h>
#include <sqlext.h>
#include <unknwn.h>

#include <functional>
#include <string>
#include <vector>

#include "recording/ecriture_ligne_base.h"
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

// A call about to wait for the database: a login, or any other request (a
// statement, a closing).
enum class GenreAppel { Connexion, Requete };
using AvantAppel = std::function<void(GenreAppel)>;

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
// And back: a path a driver names (a Unix one under Wine) as the program
// reaches it; any other as it is.
std::string Chemin_Du_Pilote(const std::string& chemin);
// Frees every handle; always 0.
int Deconnexion_ODBC(LienOdbc* lien);

// One row (Ecrit_Ligne_Base, `verification` looking for its record), the
// connection made again with `reprise` when it was lost (a server
// restarted) or left unknown by a time-out.  Nothing more is tried once
// `abandon` (may be empty) says the caller was given up.
IssueInstruction Ecrit_Ligne_ODBC(LienOdbc* lien, const std::string& ligne, const VerificationLigne& verification,
                                  const std::string& reprise, const AvantAppel& avant = {},
                                  const std::function<bool()>& abandon = {});
// The statements in order, stopping at the first refused, then `cle`, or
// `index` when the database refuses the key; 0 or -1.  `perdue` (may be
// null) is set when the connection was lost on the way.
int Execute_Sequence_ODBC(LienOdbc* lien, const std::vector<std::string>& instructions,
                          const std::string& cle, const std::string& index, bool* perdue = nullptr,
                          const AvantAppel& avant = {});

// ---------------------------------------------------------------------------
// ADO ("ADODB.Connection"), its ConnectionTimeout and CommandTimeout set.
// COM must be initialised on the thread.  The results are 0, or the class of
// the raised error (Classe_Erreur_ADO, never 0).
//
// A connection is kept open and used for every row and statement, and one
// let go is gone at the server: it is closed (its recordsets released
// first), then its object released, on the thread that made it; opened with
// the OLE DB services' pooling off (a pooled one would outlive it), and
// where the provider beneath keeps the connection after all (Wine's ADO
// never gives back the data source it opened, whose ODBC connection ends
// only with it), that data source is ended too.  Opened without prompting.
struct IConnexionAdo;
class ConnexionAdo {
public:
    ConnexionAdo() = default;
    ~ConnexionAdo() { Ferme(); }
    ConnexionAdo(const ConnexionAdo&) = delete;
    ConnexionAdo& operator=(const ConnexionAdo&) = delete;

    // Closes the one open, then opens with `chaine`.
    int Ouvre(const std::string& chaine);
    // One statement; `lignes` (may be null) gets the rows it touched, -1
    // when the provider does not tell.
    int Execute(const std::string& texte, long* lignes = nullptr);
    // One statement whose answer is a number (a SELECT COUNT(*)): `nombre`
    // gets the first column of its first row, -1 when the provider gives no
    // row back.
    int Nombre(const std::string& texte, long* nombre);
    // Closes and lets go of the connection object.
    int Ferme();
    bool Ouverte() const { return objet_ != nullptr && ouverte_; }
    // Wine's provider keeps what each statement allocated until its
    // connection ends: after INSTRUCTIONS_AVANT_RENOUVELLEMENT statements the
    // connection is to be made anew, so that memory stays flat.  Never with
    // a provider that lets each statement go.
    static constexpr unsigned long INSTRUCTIONS_AVANT_RENOUVELLEMENT = 100;
    bool A_Renouveler() const {
        return source_ != nullptr && instructions_ >= INSTRUCTIONS_AVANT_RENOUVELLEMENT;
    }

private:
    int Lance(const std::string& texte, long* lignes, long* nombre);
    int Echec(HRESULT hr);
    void Termine_Source();
    IConnexionAdo* objet_ = nullptr;
    bool ouverte_ = false;
    // The data source Wine's ADO keeps beneath the connection, held to end it.
    IUnknown* source_ = nullptr;
    unsigned long instructions_ = 0;
};

// The connection string as opened: the OLE DB services' session pooling
// turned off ("OLE DB Services=-4;" first) unless it says otherwise itself.
std::string Chaine_Ado_Sans_Reserve(const std::string& chaine);

// The statements in order on the open connection `c`, stopping at the first
// error, then `cle`, or `index` when the database refuses the key.
// `faites` (may be null) gets how many ran before an error.
int Execute_Sequence_ADO(ConnexionAdo& c, const std::vector<std::string>& instructions, const std::string& cle,
                         const std::string& index, int* faites = nullptr, const AvantAppel& avant = {});
// One row on the open connection `c` (Ecrit_Ligne_Base), opened again with
// `chaine` when it was lost or left unknown by a time-out.
IssueInstruction Ecrit_Ligne_ADO(ConnexionAdo& c, const std::string& chaine, const std::string& ligne,
                                 const VerificationLigne& verification, const AvantAppel& avant = {},
                                 const std::function<bool()>& abandon = {});

// Description of the last ADO error (for tests and the developer; may name
// the database, never holds the connection string).
std::string Derniere_Erreur_ADO();
