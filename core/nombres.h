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
// The shortest general form, of `chiffres_min` digits or more, that the
// files' reading (Lit_Reel) gives back as `x` exactly: what a file keeps of
// a finite value reads back equal.
std::string Texte_Reel_Relu(double x, int chiffres_min);
// The same in the significant-digit form (Texte_Nombre): `chiffres_min`
// digits when they read back as `x`, so that what they serve is written as
// it always was, otherwise the fewest more that do (651234.5678 needs 10).
// A value that is no number keeps its text (Texte_Nombre).
std::string Texte_Nombre_Relu(double x, int chiffres_min);
// The shortest text that the files' reading (Lit_Reel) gives back as `x`:
// the fewest significant digits (Texte_Reel_Relu), or the plain decimals
// when they are no longer ("60", "1800", "86400" rather than "6e+001",
// "1.8e+003", "8.64e+004"; "1e-007", "1e+020").  What a dialog's box shows.
std::string Texte_Reel_Court(double x);
// The value the files' reading (Lit_Reel) gives back for `texte`, the text a
// file keeps of `x`: the value to put in use so that the next start reads
// back the same; `x` itself when the text is no number.
double Valeur_Relue(const std::string& texte, double x);

// The value a box of `decimales` decimals is to be given: one that prints as
// zero there ("-0.00000" for -1.8e-15 with 5 decimals) is zero, its sign
// dropped; any other value is returned unchanged.
double Valeur_Affichee(double x, int decimales);

// The numbers of the installation files, one reading for every file and for
// both the check and the value stored: blanks around, an optional sign, then
// decimal digits with at most one point and an optional exponent ("1.5",
// "-2", "+3", "5.e-002", ".5", "1E3").  Nothing else is a number: a decimal
// comma ("0,5"), hexadecimal ("0x10"), "inf", "nan", the run-time library's
// "1.#INF" and "1.#QNAN", a unit or anything after the number.  The C
// libraries disagree on several of these (one reads "0x10" as 16, another as
// 0), so the program never asks them.  False, x untouched, for a text that
// is no such number or whose value no double holds (1e999, 1e-999).
bool Lit_Reel(const std::string& texte, double& x);
// A decimal integer: blanks around, an optional sign and digits, nothing
// else but a fraction of zeros ("5.0", "5." and "5.00" are 5: installers
// write whole numbers so; "5.5" and "1e3" are not integers).  False, n
// untouched, for any other text or a value beyond a long long.
bool Lit_Entier(const std::string& texte, long long& n);
// A number the operator typed in a box, read as the installation files' are
// (Lit_Reel): the dialogs refuse an entry that is only begun by a number
// ("1,8", "5 mm"), a hexadecimal or named form ("0x10", "inf", "nan"), an
// empty box or a number beyond a double ("1e999"), instead of taking its
// start, 0 or an infinity.  A ';' comment, which the files allow after a
// value (Sans_Commentaire, core/lecteur_ini.h), is no part of a typed number:
// "20 ; s" in a box is refused like "20 s".  False, `valeur` untouched, for
// those.
bool Lit_Nombre_Saisi(const char* texte, double& valeur);
// The same for a whole number (Lit_Entier) that an int32 holds.
bool Lit_Entier_Saisi(const char* texte, int32_t& valeur);
// A number box read at every change of its text (the network and rack
// boxes): blank while the operator types (the number in use stays, nothing
// is said), a whole number (Lit_Entier_Saisi), or a text that is none
// ("1,5", "2 x", "abc"), which the box refuses.
enum class NumeroTape { Vide, Nombre, Refuse };
NumeroTape Lit_Numero_Tape(const char* texte, int32_t& n);
