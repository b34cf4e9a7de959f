// What a stop of the program (a power cut, a killed process) can leave at the
// end of a file the program appends to, and how much of it is kept at the
// next opening.  A record is whole or absent: so is the header block written
// with it.  Win32-free.
//
// - A last line without its line end was cut short: it goes.  A file with no
//   line end at all was cut inside its first line (a header's): it is
//   emptied, so that the next header starts at the file's start.
// - A header block is written with the first record under it.  Whole lines of
//   a header that no record follows are what a stop left of such a block:
//   they go too, or the next header would follow one or two orphan lines.
#pragma once
#include <cstddef>
#include <string>

// Recognises the first line of a file's header block (the line without its
// LF).  Each writer of a file with header blocks gives its own.
using Debut_Entete_Fichier = bool (*)(const std::string& ligne);

// A record line of the result files: its number (none in a replay), a TAB,
// a date, a TAB, a time and a TAB ("12\t05/03/2024\t14:07:09\t...").
bool Ligne_Enregistrement(const std::string& ligne);

// Whether a file whose first bytes are `debut` is one the program writes
// with header blocks: its first line (the bytes before the first LF, all of
// them when there is none, the line then being cut short) is the first line
// of a header.  Only such a file is repaired at its opening: another (a file
// the operator chose, his notes) keeps every byte.
bool Fichier_A_Entetes(const std::string& debut, Debut_Entete_Fichier debut_entete);

// How many of the first bytes of `fin` to keep.  `fin` is the end of the
// file, all of it when `fichier_entier`; otherwise its first line may be a
// part of a line and is never taken for a header.  `debut_entete` null: the
// file has no header blocks to repair (only a torn line goes).
std::size_t Longueur_Reparee(const std::string& fin, bool fichier_entier,
                             Debut_Entete_Fichier debut_entete);
