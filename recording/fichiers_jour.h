// The day's files that windows of the program write beside the daily result
// file under names of their own (the bridge sites' "<day's file>_VARDELLE.TXT"
// and "_MORTAN.TXT", which their peers read by those names).  Each window
// declares its file while it exists, so that no other writer (a processing
// sheet named after a site) ever takes that name.  Win32-free.
#pragma once
#include <functional>
#include <string>
#include <vector>

// A file of the program: its path for a day ("" when the day's name cannot
// be made) and who writes it, as the messages name it.
struct FichierJourDeclare {
    std::function<std::string(int jour, int mois, int annee)> chemin;
    std::string qui;
};

// `cle` (the declaring window) writes the file `f` from now on; a second
// declaration under the same key replaces the first.
void Declare_Fichier_Jour(const void* cle, FichierJourDeclare f);
// `cle` writes no file any more (its window is gone).
void Retire_Fichier_Jour(const void* cle);

// The path and the writer of every file declared, for that day.  A file a
// window lets go once the operator closes it there (an open sheet's file) is
// `a_fermer`.
struct FichierPris {
    std::string chemin;
    std::string qui;
    bool a_fermer = false;
};
std::vector<FichierPris> Fichiers_Jour_Declares(int jour, int mois, int annee);

// Files a window holds while it exists (the open sheets' files), with who
// holds them as the messages name it; declared under a key (the window) as
// the day's files are, withdrawn when it goes.
using FichiersTenus = std::function<std::vector<FichierPris>()>;
void Declare_Fichiers_Tenus(const void* cle, FichiersTenus fichiers);
void Retire_Fichiers_Tenus(const void* cle);
// Every file held now.
std::vector<FichierPris> Fichiers_Tenus();
