// File names as the system sees them: two names that open one file are one
// name ("Été" and "été", "A.TXT" and "a.txt"), a folder given with ".." is
// the folder it leads to, and one given by its short name ("C:\\PROGRA~1")
// is the folder of its long name.  The comparisons are the file system's own
// (ordinal, case ignored beyond ASCII), never the C library's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// True when `a` and `b` name one file for the system (Windows-1252 texts).
// Two paths (texts that say where, with a separator or a drive) are compared
// as their full long forms (Chemin_Complet); a name alone as a name.
bool Meme_Nom_Fichier(const std::string& a, const std::string& b);

// The system's order of names, case ignored: below 0 when `a` comes first,
// 0 for one name (as Meme_Nom_Fichier), above 0 otherwise.
int Compare_Noms_Fichiers(const std::string& a, const std::string& b);

// The full path the system makes of `chemin` ("C:\\x\\..\\y" gives "C:\\y"),
// in its long form (each short name of the part that exists replaced by its
// long name), without a final separator (but for a drive's root, "C:\\");
// `chemin` as it stands when the system cannot make it.
std::string Chemin_Complet(const std::string& chemin);

// True when the folder `dossier` is `repertoire` or one of its sub-folders,
// both taken as full paths and compared as the system compares names.
bool Dossier_Dans(const std::string& dossier, const std::string& repertoire);

// Where a path leads on the disk, whatever the text that names it (another
// drive letter for the same folder, a network path, the "\\?\" prefix, a
// short name): the file or folder itself when it exists, known by its volume
// and file index; otherwise the deepest folder above it that exists, known
// so, and the names below it, compared as the system compares names.  A path
// of which no part exists, or a network path taken as `texte_seul`, is known
// by its full text alone.
class LieuDisque {
public:
    // `texte_seul`: the disk is not asked (a path on another computer that
    // may not answer).
    explicit LieuDisque(const std::string& chemin, bool texte_seul = false);
    // True when both lead to one file or folder, or to one name not made yet
    // in one folder.
    bool Meme(const LieuDisque& autre) const;
    // The folder that holds it (itself for a root).
    LieuDisque Dossier() const;
    // True when it is inside `dossier`, at any depth.
    bool Sous(const LieuDisque& dossier) const;
    // Its full path (Chemin_Complet) and its last name.
    const std::string& Complet() const { return complet_; }
    std::string Nom() const;

private:
    LieuDisque() = default;
    std::string complet_;
    bool texte_seul_ = false;
    bool ancre_connue_ = false;
    uint32_t volume_ = 0;
    uint64_t index_ = 0;
    // The names below the folder that exists, the nearest to it first.
    std::vector<std::string> suite_;
};

// True when `chemin` names a file of another computer ("\\serveur\partage",
// "\\?\UNC\..."), which the program does not ask without a bound.
bool Chemin_Reseau(const std::string& chemin);
