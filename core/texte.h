// Small text helpers shared by every part of the program.  Nothing here needs
// Win32, so they are built and tested natively as well.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Width of one cell of Decoupe_Champs: 63 characters and the closing NUL.
constexpr int TAILLE_CHAMP = 64;

// Number of digits before the decimal point of |x| (1 below 10, 7 for a
// million, ...); -1 for an infinity or a value that is not a number.  Added to
// the decimals of a field it gives the significant digits of a value in the
// result files.
int Nombre_Chiffres(double x);

// Date "DD/MM/YYYY" into date (11 characters at least) and time "HH:MM:SS"
// into heure (9 characters at least); longer texts are cut, never overrun.
void Formate_Date_Heure_Champs(int jour, int mois, int annee, int heures, int minutes,
                               int secondes, char* date, char* heure);

// First position p >= debut at which texte occurs in chaine; -1 when there is
// none or when debut is at or beyond the end of chaine.
int Position_Texte(int debut, const char* chaine, const char* texte);

// Splits ligne at ';' from position premier on, one field per cell.  A final
// ';' of the line is removed first (the caller's line is changed); the rest
// after the last ';' fills one more cell.  A field longer than 63 characters
// is cut to fit its cell.  Returns the number of cells filled, or -1 when the
// line has more than max fields (then at most max cells are written).
int Decoupe_Champs(char* ligne, char cellules[][TAILLE_CHAMP], int premier, int max);

// Position of the button of row `position` in a scrolled list of `nombre`
// rows, `pas` pixels apart, whose first visible row sits at `minimum`; 0 when
// the button lies outside the visible band.
int Position_Defilement(int base, int position, int pas, int minimum, int nombre);

// One line of the write trace: "Call from <source> line <n>, hFile:0x<handle
// in hex>\tlpBuffer:<text>\n".  The text is the buffer up to its first NUL but
// never beyond its `taille` bytes.
std::string Ligne_Trace(const char* source, int ligne, std::uintptr_t fichier, const void* tampon,
                        std::size_t taille);

// Text of the solver's error box.  genre 0 appends the value with ten
// significant digits in the general form, 1 its integer part, any other
// value nothing.
std::string Texte_Erreur_Ligne(const char* fichier, int ligne, const char* variable, int genre,
                               float valeur);

// The byte-order mark an INI text begins with: an editor saving it as UTF-8
// or as "Unicode" (UTF-16, little- or big-endian) puts one.
enum class MarqueIni { Aucune, Utf8, Utf16_Petit, Utf16_Grand };
MarqueIni Marque_Ini(const std::string& texte);
// The length of that mark in bytes (0 without one).
std::size_t Longueur_Marque(MarqueIni marque);
// Whether the program's readers can read an INI text at all: not one that
// holds a NUL byte without a byte-order mark (a text saved as "Unicode",
// UTF-16, without its mark), which the profile functions take for a text of
// the code page and find none of its keys in.
bool Texte_Ini_Lisible(const std::string& texte);

// UTF-16 text without its mark as UTF-8; false, with what could be decoded,
// when it is not UTF-16 (an odd length, a lone surrogate).  And back.
bool Utf16_Vers_Utf8(const std::string& octets, bool grand_boutien, std::string& utf8);
std::string Utf8_Vers_Utf16(const std::string& utf8, bool grand_boutien);
// Windows-1252 text as UTF-8 (its five unassigned bytes as U+FFFD).
std::string Texte_1252_Vers_Utf8(const std::string& texte);
// Whether a text is UTF-8 (no overlong form, no surrogate).
bool Est_Utf8(const std::string& texte);

// An INI text in the program's code page, Windows-1252.  A text that begins
// with the UTF-8 byte-order mark (an editor saving as UTF-8) loses the mark,
// and its rest, when it is UTF-8, is converted: a character Windows-1252
// lacks becomes '?', which no name may hold.  A rest that is not UTF-8 (the
// mark put before a Windows-1252 text) is kept as it is.  A text with a
// UTF-16 mark is converted the same way (what is not UTF-16 in it, '?').
// Any other text is returned unchanged.
std::string Texte_Ini_Sans_Marque(const std::string& texte);

// The sections and keys of an INI text as the profile functions see them: a
// section line begins with '[' and names what stands up to its last ']'
// (a line without ']' is no section line); names compared without case and
// without surrounding blanks, values without surrounding blanks; only the
// first section of a name is read, and in it the first of a repeated key;
// comments (';') and lines without '=' are passed over.  A byte-order mark
// is read as Texte_Ini_Sans_Marque says.
using TexteIni = std::map<std::string, std::string>;
TexteIni Lit_Texte_Ini(const std::string& texte);
// The name of the section a line opens, as Lit_Texte_Ini sees it (blanks
// around it kept); false when the line opens none.
bool Ligne_Section_Ini(const std::string& ligne, std::string& nom);
// Value of `cle` in `section`, "" when absent.
std::string Valeur_Texte_Ini(const TexteIni& ini, const char* section, const char* cle);
// Whether `section` has the key `cle`, empty or not.
bool Cle_Presente_Ini(const TexteIni& ini, const char* section, const char* cle);
// The keys of `section`, as compared (upper case, without blanks), in the
// order of their names.
std::vector<std::string> Cles_Section_Ini(const TexteIni& ini, const char* section);
