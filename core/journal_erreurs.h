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
//   gone) is kept (core/attente_journal.h) and written first, with its own
//   date and time, once the log can be written again; the lines the room kept
//   could not hold are counted and that count is written then.  A kept line
//   is also appended to "erreur.attente.log" beside the log, so that a stop of
//   the program does not lose it: the next start (its clock, or its first
//   line) writes those lines first.  Where even that file cannot take a line,
//   an empty "erreur.perte.log" is made (a name needs no room on a full
//   disk): the next start says that alarm lines may have been lost from its
//   time on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A station whose faults repeat is told each of them a few times a day
// (core/etat_fautes.h): 4 MB holds years of alarms and warnings.
constexpr uint64_t TAILLE_MAX_JOURNAL_ERREURS = 4ull * 1024 * 1024;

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

// The lines waiting for the log to be writable again.
std::size_t Lignes_Journal_En_Attente();

// The limit before rotation, for the tests; 0 restores the program's.
void Regle_Taille_Max_Journal_Erreurs(uint64_t octets);
// Drops what the writer holds in memory (the lines kept, the logs taken up,
// the faults told), as a stop of the program does, for the tests.
void Oublie_Journal_En_Attente();
