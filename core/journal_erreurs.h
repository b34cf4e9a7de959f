// "erreur.log", the program's error log: the alarm journal's start and end
// lines, the warnings (core/avis.h), the faults of the files read.  Every line
// of it goes through Ecrit_Journal_Erreurs:
// - the log is bounded as the trace logs are: a line that would take it past
//   TAILLE_MAX_JOURNAL_ERREURS first makes it "erreur.1.log" (replacing the
//   previous one), and a new "erreur.log" is begun, so at most twice the limit
//   is kept on disk;
// - a line is whole or absent: a write cut short (a full disk) is taken back
//   out, so that no fragment is glued to the next line;
// - a line that cannot be written (the disk full, the file held, its folder
//   gone) is kept (core/attente_journal.h) and written first, with its own
//   date and time, once the log can be written again; the lines the room kept
//   could not hold are counted and that count is written then.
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

// Tries the lines kept again (the controller's clock calls it; an attempt at
// most every few seconds unless `maintenant`).  True when none is left.
bool Reessaie_Journal_Erreurs(bool maintenant = false);

// The lines waiting for the log to be writable again.
std::size_t Lignes_Journal_En_Attente();

// The limit before rotation, for the tests; 0 restores the program's.
void Regle_Taille_Max_Journal_Erreurs(uint64_t octets);
// Drops the lines kept, for the tests.
void Oublie_Journal_En_Attente();
