// Reading an INI file key by key: the one reader type of every file the
// program reads that way (settings, state file, site files, sheet files, the
// synoptic's layout), and its form over a text for the native tests and the
// fuzz targets.  The program's form over a file is Lecteur_Profil
// (core/profil_ini.h).  Win32-free.
//
// The values of the installation files go through one checked reading per
// type (Lit_Reel_Borne, Lit_Entier_Borne, and LectureValeurs over a whole
// file): the function that checks a value is the one that gives the value
// stored, so that no value can pass the check as one number and be stored
// as another.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/faute_lecture.h"

// Value of a key in a section, "" when the key or the file is absent.
using LecteurIni = std::function<std::string(const char* section, const char* cle)>;

// A reader over an INI text as the profile functions read the file (see
// Lit_Texte_Ini): with `taille`, the buffer of the program's reading with its
// closing NUL, values are cut to taille - 1 characters; 0 keeps them whole.
LecteurIni Lecteur_Texte_Ini(const std::string& texte, std::size_t taille = 0);

// The largest magnitude of a length, an offset, a threshold or a coordinate
// of an installation file that gives no bounds of its own: a billion of its
// unit (1000 km in millimetres).  Beyond it the value is a slip of the pen,
// and the sums and products the computations make of it would leave the
// doubles (1e308 gives infinities).
constexpr double GRANDEUR_MAX = 1e9;

// What a checked reading of one value found.
enum class Lu {
    Absent,   // empty or blank text: the caller's default, nothing to tell
    Accepte,  // a number of the type within the bounds: stored
    Refuse,   // no number of the type (Lit_Reel, Lit_Entier), or outside the bounds
};
// A real within [min, max] (finite by construction).  x is set only when
// accepted.
Lu Lit_Reel_Borne(const std::string& texte, double min, double max, double& x);
// A decimal integer within [min, max].  n is set only when accepted.
Lu Lit_Entier_Borne(const std::string& texte, long long min, long long max, long long& n);

// The reading of one installation file: each key read by its type, checked
// as it is stored.  An absent key takes its default silently (the files
// document what an absent key means); a refused value takes the default too
// and its key is named, for the one warning of the file (Faute).
class LectureValeurs {
public:
    // `fichier` names the file in the warning.  With `sections`, the keys are
    // named "SECTION/key" (files of several sections); else by key alone.
    LectureValeurs(LecteurIni lire, std::string fichier, bool sections = false);

    // The text of a key, "" when absent.
    std::string Texte(const char* section, const char* cle) const;
    bool Presente(const char* section, const char* cle) const;

    double Reel(const char* section, const char* cle, double defaut, double min = -GRANDEUR_MAX,
                double max = GRANDEUR_MAX);
    int32_t Entier(const char* section, const char* cle, int32_t defaut, long long min = INT32_MIN,
                   long long max = INT32_MAX);
    // One of the values listed.
    int32_t Choix(const char* section, const char* cle, int32_t defaut,
                  std::initializer_list<int32_t> valeurs);

    // A key the caller refuses for a reason of its own (two values that
    // contradict each other), named with the others.
    void Refuse(const char* section, const char* cle);

    const std::vector<std::string>& Refusees() const { return refusees_; }
    const std::string& Fichier() const { return fichier_; }
    // MSG_VALEURS_REFUSEES naming the file and the keys refused; no fault
    // when none was.
    FauteLecture Faute() const;

private:
    std::string Nom(const char* section, const char* cle) const;

    LecteurIni lire_;
    std::string fichier_;
    bool sections_;
    std::vector<std::string> refusees_;
};
