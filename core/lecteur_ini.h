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
#include <limits>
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

// The bounds of one value, [minimum, maximum]: one table per value, which
// the reader of its file and the dialog that takes it both use, so that a
// dialog refuses what the next start would refuse.
struct Bornes {
    double minimum;
    double maximum;
};
// A length, an offset, a threshold or a coordinate without bounds of its own.
constexpr Bornes BORNES_GRANDEUR = {-GRANDEUR_MAX, GRANDEUR_MAX};
// Any finite real.
constexpr Bornes BORNES_FINIES = {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

// The value of a number key as the installation files write it, without
// its comment: a ';' at the start of the value or after a blank begins a
// comment ("20 ; secondes" is 20).  A ';' inside a value ("1;2;3") is a
// separator of the value's fields, kept.
std::string Sans_Commentaire(const std::string& texte);
// The numbers of the installation files: Lit_Reel and Lit_Entier
// (core/nombres.h) of the value without its comment.
bool Lit_Reel_Fichier(const std::string& texte, double& x);
bool Lit_Entier_Fichier(const std::string& texte, long long& n);

// What a checked reading of one value found.
enum class Lu {
    Absent,   // empty or blank text (or a comment alone): the caller's default, nothing to tell
    Accepte,  // a number of the type within the bounds: stored
    Refuse,   // no number of the type (Lit_Reel_Fichier, Lit_Entier_Fichier), or outside the bounds
};
// A real within [min, max] (finite by construction).  x is set only when
// accepted.
Lu Lit_Reel_Borne(const std::string& texte, double min, double max, double& x);
inline Lu Lit_Reel_Borne(const std::string& texte, Bornes b, double& x) {
    return Lit_Reel_Borne(texte, b.minimum, b.maximum, x);
}
// A decimal integer within [min, max].  n is set only when accepted.
Lu Lit_Entier_Borne(const std::string& texte, long long min, long long max, long long& n);

// What the operator typed for a value that a file keeps: read whole
// (Lit_Nombre_Saisi, core/nombres.h: no comment, no unit, an empty box is no
// number) and within the bounds the file's reader gives the value.  False,
// the value untouched, otherwise.
bool Lit_Saisie_Bornee(const char* texte, Bornes b, double& x);
bool Lit_Saisie_Entiere_Bornee(const char* texte, long long min, long long max, int32_t& n);
// A field as a refusal names it, with the bounds it must keep:
// "SEUIL_SAUVEGARDE [0 ; 1e+009]"; the shortest texts that read back as the
// bounds.
std::string Nom_Bornes(const std::string& nom, Bornes b);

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
