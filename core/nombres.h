// Number texts of the program's files and dialogs.  The files are read by
// people and by spreadsheets that were fed by the Windows run-time library for
// years, so the texts keep its forms: three exponent digits ("1.2e+002"), and
// in the significant-digit form the decimal point of a whole number ("12.").
// The C libraries we build with print two exponent digits, hence our own code.
#pragma once
#include <cstdint>
#include <string>

// `chiffres` significant digits (at least 1).  Plain notation when
// 0.1 <= |x| < 10^chiffres, else one digit, the point, the other digits, "e",
// the exponent's sign and three digits.  Trailing zeros of the fraction are
// removed, the decimal point always stays: 12.5, 12., -3.14, 5.e-002,
// 8.64e+004, 0. for zero.  Used by the daily result file and the dialogs.
std::string Texte_Nombre(double x, int chiffres);

// The general form ("%.*g"): plain notation when 1e-4 <= |x| < 10^chiffres,
// otherwise exponent form; trailing zeros and a bare decimal point removed:
// 0.72, 1.2e+002, 1e+002, 1800 with 4 digits.  Used by the state file and the
// solver's error box.
std::string Texte_Nombre_General(double x, int chiffres);

// The value a box of `decimales` decimals is to be given: one that prints as
// zero there ("-0.00000" for -1.8e-15 with 5 decimals) is zero, its sign
// dropped; any other value is returned unchanged.
double Valeur_Affichee(double x, int decimales);

// A number the operator typed in a box, read whole: blanks around it, a sign,
// digits with a decimal point, an exponent.  False, `valeur` untouched, for
// an empty text, a text that is only begun by a number ("1,8" with a decimal
// comma, "5 mm"), a hexadecimal or named form ("0x10", "inf", "nan") and a
// number beyond what a double holds ("1e999"): the dialogs refuse such an
// entry instead of taking its start, 0 or an infinity.
bool Lit_Nombre_Saisi(const char* texte, double& valeur);
// The same for a whole number (blanks, a sign, digits) that an int32 holds.
bool Lit_Entier_Saisi(const char* texte, int32_t& valeur);
