// Dated file names and bounded text copies shared by the configuration
// reader, the state file and the file choosers.  No Win32 here.
#pragma once
#include <cstddef>
#include <string>

// A name read from a file (a configuration key, the state file, a site file)
// that becomes part of a path is a name, never a path: only what follows its
// last separator (a backslash, "/" or a drive's ":") is kept, and what is left is
// nothing when it is made of dots and blanks alone ("..", which Windows would
// take for the folder above).  So "..\..\X" gives "X" and "D:\Res\A.TXT" gives
// "A.TXT".  A folder the operator chooses in a file dialog is his and
// does not go through here.
std::string Nom_Seul(const std::string& texte);
// True when `texte` is a name as it stands: not empty, Nom_Seul leaves it
// unchanged, and it holds no control character.  For readers that refuse a
// name rather than cut it.
bool Est_Nom_Seul(const std::string& texte);

// Copies src into dst of capacity cap (terminator included), truncating.
// Returns false when src did not fit.
bool Copie_Bornee(char* dst, std::size_t cap, const char* src);
// Appends src to the text already in dst, truncating.  False when it did not fit.
bool Ajout_Borne(char* dst, std::size_t cap, const char* src);

// A daily file name: the base less its last four characters (an extension,
// or whatever stands there), then "_DD_MM_YYYY.TXT".  A base of fewer than four
// characters gives an empty stem.
std::string Nom_Date(const std::string& base, int jour, int mois, int annee);

// Replaces the date part of a stored daily path by the given day: the name
// after the last backslash is taken as "<stem>_DD_MM_YYYY.TXT" and re-dated.
// A path that does not end in such a name is returned unchanged.
std::string Redate_Chemin(const std::string& chemin, int jour, int mois, int annee);
