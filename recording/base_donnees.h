// Result database: the ODBC and ADO back-ends, the controller's database
// commands, the row written for each record when the save target is the
// database, and the database steps of the save settings dialog.
//
// Everything runs on the GUI thread.  The ODBC link keeps one connection open
// from TTY_ODBC_CONNEXION to TTY_ODBC_DECONNEXION; the ADO link opens, uses
// and closes a connection for every operation.
//
// Connection strings may hold a password: they are never written to a log, a
// file or a message box.
//
// Call points for the other parts of the program:
//   - the controller's command switch: Commande_Base_Donnees(hWnd, id, lParam)
//     for 310, 311, 528, 531, 532 (returns false for other ids);
//   - TTY_ENREGISTRE_MESURES, when Format_Fichier is not 0:
//     Enregistre_Mesures_Base() writes the row (or nothing, as it decides);
//   - the save settings dialog on OK with "ACCESS ( MDB)" selected, after
//     Format_Fichier := 1 and Table_Access := the typed name:
//     Etapes_Base_Sauvegarde(dialog, table name held when it opened);
//   - the recording start (GV_DEPART_SAUVEGARDE): Table_Base_A_Jour() is false
//     when a database recording must be refused (message D4.32);
//   - the recording stop by the operator clears Erreur_Transfert_ODBC itself.
#pragma once
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <string>

#include "platform/instrio32_records.h"

// Handles of an open ODBC connection; every statement runs on hstmt.
struct LienOdbc {
    SQLHDBC hdbc;
    SQLHSTMT hstmt;
    SQLHENV henv;
};

// The connection of the ODBC link while Base_Connectee is 1, else null.
extern LienOdbc* Lien_Base_Odbc;

// ---------------------------------------------------------------------------
// ODBC.  The connection string is "FILEDSN=" and the data-source file
// ParamBlock.DataSource of the application directory.  The driver manager's
// dialog completes it only where it can be shown (a real Windows desktop and
// an owner window); otherwise nothing is asked.  The controller gives an
// owner only to the operator's connection from the database settings
// (TTY_ODBC_CONNEXION with lParam ODBC_INVITE_OPERATEUR, within his action):
// every other connection (the restore's, a recording start's) asks nothing.
//
// 0 connected; -1 no environment handle; -2 ODBC version not accepted; -3 no
// connection handle; -4 connection refused; -5 no statement handle.
int Connexion_ODBC(HWND proprietaire, LienOdbc* lien);
// The same with a connection string of the caller's (tests, tools).
int Connexion_ODBC_Chaine(HWND proprietaire, LienOdbc* lien, const std::string& chaine);
// Frees every handle; always 0.
int Deconnexion_ODBC(LienOdbc* lien);
// 0 created, -1 refused (by the database, or a table name that is not a plain
// identifier).
int Cree_Table_ODBC(LienOdbc* lien, const char* table);
// Adds the columns of the rack configuration and the key on D_H; 0 or -1
// (a refused name, a column the database refuses, e.g. a name used twice).
int Ajoute_Colonnes_ODBC(LienOdbc* lien, const char* table, InstallConfig* config,
                         RackRecord** racks);
// Executes one statement, once more after a failure, reconnecting first when
// the connection was lost (server restarted).  True when the last attempt
// succeeded.
bool Execute_ODBC_Avec_Reprise(LienOdbc* lien, const std::string& texte);

// lParam of TTY_ODBC_CONNEXION from the database settings dialog.
constexpr LPARAM ODBC_INVITE_OPERATEUR = 1;
// The owner the controller gave the driver manager's dialog at its last ODBC
// connection; null when it could not show.
HWND Proprietaire_Derniere_Connexion_ODBC();

// The ODBC connection string of the configuration (FILEDSN=...).
std::string Chaine_Connexion_ODBC();

// ---------------------------------------------------------------------------
// ADO ("ADODB.Connection").  COM must be initialised on the thread
// (TTY_ADO_CONNEXION does it).  Results: 0 success, else the class of the
// raised error (Classe_Erreur_ADO, never 0).
int Test_Connexion_ADO(const char* chaine, int = 0, const char* = nullptr);
int Execute_ADO(const char* chaine, int, const char* texte);
// 0 or -1.
int Cree_Table_ADO(const char* chaine, int, const char* table);
int Ajoute_Colonnes_ADO(const char* chaine, int, const char* table, InstallConfig* config,
                        RackRecord** racks);

// StringConnection immediately followed by Nom_Base_Access.
std::string Chaine_Connexion_ADO();

// Description of the last ADO error of this thread (for tests and the
// developer; may name the database, never holds the connection string).
const std::string& Derniere_Erreur_ADO();

// ---------------------------------------------------------------------------
// Controller commands TTY_ODBC_CONNEXION (310), TTY_ODBC_DECONNEXION (311),
// TTY_ADO_CONNEXION (528), TTY_ADO_CREE_TABLE (531), TTY_ADO_MODIFIE_TABLE
// (532).  Returns false for any other id.
bool Commande_Base_Donnees(HWND controleur, int id, LPARAM l);

// The window that owns the link, and the ODBC driver's prompts: the controller
// installs itself at its creation and takes itself back when it goes.  The
// dialog's steps and the recording start run the link's commands with it
// (none before: the driver then asks nothing).
void Installe_Proprietaire_Base(HWND proprietaire);
// Takes `proprietaire` back when it is the one installed.
void Retire_Proprietaire_Base(HWND proprietaire);

// The record of TTY_ENREGISTRE_MESURES when Format_Fichier is 1: one INSERT
// row from the rack sums (which it zeroes), NbPt of every rack zeroed and the
// racks written back.  Does nothing unless sauve_fichier and Format_Fichier
// are 1.  A failed row, or a record due while Base_Connectee is 0, sets
// Erreur_Transfert_ODBC (alarm 6000); a successful row clears it.  The record
// is consumed in every case: a lost one's sums are zeroed too.  True when the
// database took the row.
bool Enregistre_Mesures_Base();

// Database steps of the save settings dialog's OK: connect (the link's
// commands, with its installed owner), create the table when its name
// changed since the dialog opened, add the columns, show the messages
// (D3.77/D3.78, D4.30) and record the configuration counter.
void Etapes_Base_Sauvegarde(HWND dialogue, const char* table_ouverture);

// The recording start and the state-file restore in database mode: connects
// the link of type_lien_access when it is not connected (the file data source
// asks nothing).  When that fails the records cannot reach the database:
// Erreur_Transfert_ODBC is set (alarm 6000) and the operator is told once.
// True when the link is usable.
bool Connecte_Base_Enregistrement();

// False when the save target is the database and the rack configuration has
// changed since the table's columns were added (recording start refused).
bool Table_Base_A_Jour();
