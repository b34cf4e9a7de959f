// What the database tests need around the program: the environment that
// scripts/postgres-test.sh exports (TV_PG_*), Unix files and commands seen
// from the Wine process, and the private PostgreSQL server's own tool.
#pragma once
#include <string>

// An environment variable, "" when unset.
std::string Env(const char* nom);
// A Unix path as the Wine process names it (drive Z:).
std::string Vers_Windows(const std::string& unix);
void Ecrit(const std::string& chemin_unix, const std::string& texte);
// This process's own Unix folder, under the /tmp that every run of the
// machine shares.  Wine numbers processes per prefix, so two runs side by
// side (two worktrees, a CI run beside a developer's) may both be process
// 32: the folder's name is one no other run holds, the folder made only
// where none was.  The test programs end without their static destructors:
// the folder goes as soon as it is empty after a command (Unix), and the
// next call makes another.
std::string Dossier_Unix_Processus();
std::string Lit(const std::string& chemin_unix);
// Runs a Unix shell command and gives back what it printed.
std::string Unix(const std::string& commande);
// The private server answers (checked once per run).
bool Postgres_Pret();
// One psql command on the tests' database: its rows, fields separated by '|'.
std::string Psql(const std::string& sql);
