// The program's own files as rules on a name alone, the folders being the
// caller's: the dated names ("<stem>_DD_MM_YYYY<word>.TXT") of the daily files
// and of those named after them, and the kinds of file the program keeps in
// its application directory by their extension.  Win32-free.
#pragma once
#include <string>
#include <vector>

// "_DD_MM_YYYY" as the daily names write it.
bool Est_Suffixe_Date(const std::string& texte);

// A name cut at its date: the stem before "_DD_MM_YYYY", and which of the
// words it was given follows the date before ".TXT" (case ignored, as the
// file system ignores it for these letters).
struct NomDate {
    bool date = false;
    std::string tige;
    std::size_t mot = 0;
};
NomDate Decoupe_Nom_Date(const std::string& nom, const std::vector<std::string>& mots);

// What a file of the application directory is to the program by its
// extension alone (case ignored): the configuration it reads (".ini"), its
// logs (".log"), the data-source files of its database link (".dsn"), and
// its own pieces (".exe", ".dll", the batch files it runs ".bat", the
// pictures it reads by name ".bmp").
enum class GenreExtension { Aucun, Configuration, Journal, SourceDonnees, Programme };
GenreExtension Genre_Extension(const std::string& nom);
