// Dated file names and bounded text copies shared by the configuration
// reader, the state file and the file choosers.  No Win32 here.
#pragma once
#include <cstddef>
#include <string>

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
