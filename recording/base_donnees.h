// Result database: the controller's database commands, the row written for
// each record when the save target is the database, the database steps of
// the save settings dialog, and the link that carries them.
//
// Nothing here waits for the database on the window thread: the connection,
// the rows and the statements run on the link's thread
// (recording/lien_base.h), each call with time-outs of its own
// (recording/acces_base.h), and the window thread takes their answers at the
// acquisition's next tick (Suivi_Lien_Base).  Only the save settings' steps
// wait for theirs, running the windows' messages meanwhile, so that the
// acquisition, the recording and every window go on; without the driver
// manager's dialog their wait is bounded too.
//
// The link of a recording (the restore's, a recording start's) is kept up:
// when it cannot be made or is lost, the records do not go to the database
// (alarm 6000; the day's file keeps their copy), the link is tried again on
// its schedule (recording/etat_lien_base.h), never at each record, and the
// outage is told once when it starts and once when the link is back.
//
// Connection strings may hold a password: they are never written to a log, a
// file or a message box.
//
// Call points for the other parts of the program:
//   - the controller's command switch: Commande_Base_Donnees(hWnd, id, lParam)
//     for 310, 311, 528, 531, 532 (returns false for other ids);
//   - the acquisition cycle, at each tick: Suivi_Lien_Base();
//   - TTY_ENREGISTRE_MESURES, when Format_Fichier is not 0:
//     Enregistre_Mesures_Base() hands the row over (or not, as it decides);
//   - the save settings dialog on OK with "ACCESS ( MDB)" selected, after
//     Format_Fichier := 1 and Table_Access := the typed name:
//     Etapes_Base_Sauvegarde(dialog, table name held when it opened);
//   - the recording start (GV_DEPART_SAUVEGARDE): Table_Base_A_Jour() is false
//     when a database recording must be refused (message D4.32);
//   - the recording stop by the operator clears Erreur_Transfert_ODBC itself.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "platform/instrio32_records.h"
#include "recording/acces_base.h"

// The connection of the ODBC link while Base_Connectee is 1, else null.  Its
// handles belong to the link's thread: the address names the connection, it
// is never used elsewhere.
extern LienOdbc* Lien_Base_Odbc;

// ---------------------------------------------------------------------------
// ODBC.  The connection string is "FILEDSN=" and the data-source file
// ParamBlock.DataSource of the application directory.  The driver manager's
// dialog completes it only where it can be shown (a real Windows desktop and
// an owner window); otherwise nothing is asked.  The controller gives an
// owner only to the operator's connection from the database settings
// (TTY_ODBC_CONNEXION with lParam ODBC_INVITE_OPERATEUR, within his action):
// every other connection (the restore's, a recording start's, the link's
// attempts) asks nothing.

// lParam of TTY_ODBC_CONNEXION and TTY_ADO_CONNEXION from the database
// settings: their steps wait for the result, and over ODBC the operator may
// be asked.
constexpr LPARAM ODBC_INVITE_OPERATEUR = 1;
// The owner the controller gave the driver manager's dialog at its last ODBC
// connection; null when it could not show.
HWND Proprietaire_Derniere_Connexion_ODBC();

// The title of the database's notices and messages for the link `lien`:
// the system's "Erreur ODBC" (D4.31; `dialogue`: "ERREUR ODBC", D3.79, the
// save settings' boxes) except over ADO, which they do not name ODBC for.
const char* Titre_Erreur_Base(int lien, bool dialogue = false);

// The ODBC connection string of the configuration (FILEDSN=...).
std::string Chaine_Connexion_ODBC();

// ---------------------------------------------------------------------------
// ADO ("ADODB.Connection"): StringConnection immediately followed by
// Nom_Base_Access.
std::string Chaine_Connexion_ADO();

// ---------------------------------------------------------------------------
// Controller commands TTY_ODBC_CONNEXION (310), TTY_ODBC_DECONNEXION (311),
// TTY_ADO_CONNEXION (528), TTY_ADO_CREE_TABLE (531), TTY_ADO_MODIFIE_TABLE
// (532).  Returns false for any other id.
//
// A connection command hands the connection over and returns; with
// ODBC_INVITE_OPERATEUR it waits for the result.  A connection asked so that
// fails is told each time and not tried again.  The disconnection closes the
// link whatever its state (a link down is no more tried).  The two table
// commands wait for their statements.
bool Commande_Base_Donnees(HWND controleur, int id, LPARAM l);

// The window that owns the link, and the ODBC driver's prompts: the controller
// installs itself at its creation and takes itself back when it goes, which
// closes the link.  The dialog's steps and the recording start run the
// link's commands with it (none before: the driver then asks nothing).
void Installe_Proprietaire_Base(HWND proprietaire);
// Takes `proprietaire` back when it is the one installed.
void Retire_Proprietaire_Base(HWND proprietaire);

// The record of TTY_ENREGISTRE_MESURES when Format_Fichier is 1: one INSERT
// row from the rack sums (which it zeroes), NbPt of every rack zeroed and the
// racks written back.  Does nothing unless sauve_fichier and Format_Fichier
// are 1.  The row is handed to the link when it is open or being made, and
// its answer comes later: a row refused or lost then sets
// Erreur_Transfert_ODBC (alarm 6000), a row taken over ODBC clears it, and
// `non_gardee` (may be empty) is called when the database does not take it
// after all.  A record due while the link is down, not open, or holding as
// many rows as it may, does not go to the database and sets the flag at once.
// The record is consumed in every case: a lost one's sums are zeroed too.
// True when the row was handed over.
bool Enregistre_Mesures_Base(const std::function<void()>& non_gardee = {});

// The acquisition's tick: the answers of the link's thread taken, a thread
// stuck past its bounds given up, and the link's attempt made when due.
void Suivi_Lien_Base();

// Database steps of the save settings dialog's OK: connect (the link's
// commands, with its installed owner), create the table when its name
// changed since the dialog opened, add the columns, show the messages
// (D3.77/D3.78, D4.30) and record the configuration counter.  Each step
// waits for the database, the dialog disabled and the windows' messages run
// meanwhile.
void Etapes_Base_Sauvegarde(HWND dialogue, const char* table_ouverture);

// The recording start and the state-file restore in database mode: the link
// of type_lien_access is asked and kept up (nothing asks the operator).  Its
// failure sets Erreur_Transfert_ODBC (alarm 6000) and starts the link's
// outage, told once until it is back.  True when the link is usable now.
bool Connecte_Base_Enregistrement();

// The program ends (its quit): the rows handed to the link are given a
// statement's time-out to be answered; those still unanswered count as
// missing the database (a record among them whose day-file copy failed is
// told lost), and an outage going on is told with every record it missed.
// The link is then closed, its connection let go, and nothing more of it is
// told.
void Arret_Lien_Base();

// False when the save target is the database and the rack configuration has
// changed since the table's columns were added (recording start refused).
bool Table_Base_A_Jour();

// The tests: the link's clock in seconds (null: the system's), and a wait of
// at most `ms` until the link's thread has answered every job handed over
// (running the link's tick and the windows' messages meanwhile); false when
// it has not.
void Regle_Horloge_Lien_Base(std::function<int64_t()> horloge);
bool Attente_Lien_Base(DWORD ms);
