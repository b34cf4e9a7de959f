// "erreur.log", the program's error log: the alarm journal's start and end
// lines, the warnings (core/avis.h), the faults of the files read.  Every line
// of it goes through Ecrit_Journal_Erreurs, under the rules of every file the
// program appends to:
// - a line is whole or absent, and on the disk once written: a write cut
//   short (a full disk) is taken back out, and a last line that a stop of the
//   program (or another writer) left without its end is ended before the
//   next line, its bytes kept, so that no line is ever glued to a fragment;
// - the log is bounded as the trace logs are: a line that would take it past
//   TAILLE_MAX_JOURNAL_ERREURS first makes it "erreur.1.log" (replacing the
//   previous one), and a new "erreur.log" is begun, so at most twice the limit
//   is kept on disk.  When "erreur.1.log" cannot be replaced (held by another
//   program, read-only) the log goes on growing rather than lose a line: told
//   once, and the rotation tried again at every line;
// - a line that cannot be written (the disk full, the file held, its folder
//   gone) is appended to "erreur.attente.log" beside the log, so that a stop
//   of the program does not lose it, and written first, with its own date
//   and time, once the log can be written again: the lines of that file and
//   those behind them go in one whole append, then the file goes.  That file
//   is what is kept while it exists: a start (its clock, or its first line)
//   writes what an earlier run left in it, all of it, and a stop at any point
//   of the writing repeats no line and loses none.  What that file cannot
//   take (past TAILLE_MAX_GARDE, or a full disk) is kept in memory, bounded
//   (core/attente_journal.h); what even memory cannot hold is lost, counted,
//   and that count written once the log can be.  Where a line is kept in
//   memory only, an empty "erreur.perte.log" is made (a name needs no room on
//   a full disk): the next start says that alarm lines may have been lost
//   from its time on.  Before the log gets them, the lines in memory join
//   that file, so that the marker goes before they are written and is never
//   told for lines that reached the log.  That file made read-only has the
//   mark taken off (it is the program's own); one that can be neither
//   rewritten nor removed (held by another program) has its mark kept apart,
//   "erreur.attente.marque.log", its lines are written once, and new lines go
//   to the log, not behind it: either is told once;
// - only the station, the process that holds the one-station guard of the
//   directory, keeps lines beside the log and takes up those kept there: a
//   second start writes its own lines to the log or keeps them in memory;
// - one writer for the whole process: a thread other than the windows' one
//   (an unforeseen end on the database link's or a port watcher's) writes
//   under the same lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A station whose faults repeat is told each of them a few times a day
// (core/etat_fautes.h): 4 MB holds years of alarms and warnings.
constexpr uint64_t TAILLE_MAX_JOURNAL_ERREURS = 4ull * 1024 * 1024;
// The file beside the log takes the lines kept up to this size; beyond, a
// line is kept in memory only.
constexpr uint64_t TAILLE_MAX_GARDE = 512 * 1024;

// Appends `ligne` (ended by its LF) to "erreur.log" in `repertoire`.
// `alarme`: a line of the alarm journal, kept before the others while the log
// cannot be written.  True when the line went to the file, after every line
// kept before it; false when it is kept for later (or `repertoire` is empty).
bool Ecrit_Journal_Erreurs(const std::string& repertoire, const std::string& ligne,
                           bool alarme = false);

// Takes up the lines a stopped run kept beside the log of the application
// directory, and tries the lines kept again (the controller's clock calls it;
// an attempt at most every few seconds unless `maintenant` or lines were just
// taken up).  True when none is left.
bool Reessaie_Journal_Erreurs(bool maintenant = false);

// The cause of an unforeseen end (Fin_Imprevue), from whatever thread: the
// writer is waited for, DELAI_JOURNAL_FIN_MS at most (another thread may be in
// the middle of a line, or held there), then the line goes whole, behind the
// lines kept before it as any line does; when the writer could not be had in
// time, or the end arose inside it, straight to the end of the log.  The
// writer stays taken: no other thread begins a line the end would cut.  For
// the way out only.
void Ecrit_Journal_Erreurs_Fin(const std::string& repertoire, const std::string& ligne);
constexpr unsigned long DELAI_JOURNAL_FIN_MS = 5000;

// Whether this process is the station of its application directory (it holds
// the one-station guard): only the station keeps lines beside the log and
// takes up those an earlier run kept there.  A second start, which ends at
// once, leaves them to the station that runs.  True until told otherwise.
void Regle_Station_Journal(bool station);

// The lines waiting for the log to be writable again (beside the log and in
// memory).
std::size_t Lignes_Journal_En_Attente();

// The limit before rotation, for the tests; 0 restores the program's.
void Regle_Taille_Max_Journal_Erreurs(uint64_t octets);
// Drops what the writer holds in memory (the lines kept, the logs taken up,
// the faults told), as a stop of the program does, for the tests.
void Oublie_Journal_En_Attente();
// For the tests: `crochet` is called at each step of the writing of the lines
// kept beside a log, where a stop may land (a test stops the program there).
enum class EtapeVidange { Marquee, Ecrites, Finie };
void Regle_Crochet_Vidange(void (*crochet)(EtapeVidange etape));
