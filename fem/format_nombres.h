// Number texts of the solver's reports and files.  The exponent of a number
// in exponent form is always written with at least three digits, as the
// program's Windows runtime writes it, so that both builds write the same
// files.
#pragma once

#include <cstddef>
#include <string>

namespace fem_interne {

// printf-style conversion (one double) whose exponent gets three digits.
std::string Formate(const char* format, double valeur);

// The same, right-aligned in a field of the given width.
std::string Formate_Largeur(const char* format, double valeur, int largeur);

}  // namespace fem_interne
