// Shared pieces of the fuzz targets: the input as text, as an INI lookup the
// way the profile functions see it, and as a file on disk for the readers
// that open a path.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/faute_lecture.h"
#include "core/lecteur_ini.h"
#include "core/texte.h"

namespace fuzz {

inline std::string Texte(const uint8_t* donnees, std::size_t taille) {
    return std::string(reinterpret_cast<const char*>(donnees), taille);
}

// Lookup over an INI text: sections and keys without case, first occurrence
// of a key.  The profile functions of the program cut a value at their
// buffer (at most 1023 characters); the readers must stand any length up to
// that.
inline LecteurIni Ini(const std::string& texte) { return Lecteur_Texte_Ini(texte, 1024); }

// One file per process in the temporary folder, rewritten for each input.
class FichierTemp {
  public:
    explicit FichierTemp(const char* suffixe = "") {
        const char* tmp = std::getenv("TMPDIR");
        chemin_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tv_fuzz_" + std::to_string(getpid()) +
                  "_" + std::to_string(compteur()++) + suffixe;
    }
    ~FichierTemp() { std::remove(chemin_.c_str()); }
    FichierTemp(const FichierTemp&) = delete;
    FichierTemp& operator=(const FichierTemp&) = delete;
    const std::string& Ecrit(const void* octets, std::size_t taille) const {
        std::FILE* f = std::fopen(chemin_.c_str(), "wb");
        if (f) {
            if (taille) std::fwrite(octets, 1, taille, f);
            std::fclose(f);
        }
        return chemin_;
    }
    const std::string& chemin() const { return chemin_; }

  private:
    static int& compteur() {
        static int n = 0;
        return n;
    }
    std::string chemin_;
};

// Splits the input in two at a length given by its first two bytes.
struct Deux {
    std::string premier, second;
    Deux(const uint8_t* d, std::size_t n) {
        if (n < 2) return;
        const std::size_t l = (static_cast<std::size_t>(d[0]) << 8 | d[1]) % (n - 1);
        premier.assign(reinterpret_cast<const char*>(d + 2), l);
        second.assign(reinterpret_cast<const char*>(d + 2 + l), n - 2 - l);
    }
};

// A reader's fault put into a text naming every field, as the window side
// does with its slot: a fault must be one (presente) and say something.
inline void Compose(const FauteLecture& f) {
    if (!f) __builtin_trap();
    const std::string t =
        Compose_Faute("{objet}|{fichier}|{ligne}|{cle}|{texte}|{nombre}|{attendu}", f);
    if (t.size() < 5) __builtin_trap();
}

}  // namespace fuzz
