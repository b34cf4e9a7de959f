// The longest path the program composes, terminator included: the limit of
// the platform's ANSI file functions (MAX_PATH, checked where the platform is
// known, core/heure_systeme.h).  Every field that holds a path, or a name that
// a path is composed from, has this width, so that a path the system can
// open is never cut by a field of the program.  No Win32 here.
#pragma once
#include <cstddef>

constexpr std::size_t TAILLE_CHEMIN = 260;
