// Faults that repeat: a relay channel that fails at every tick, a sheet whose
// line stays undefined, a solver or tide report raised at every computation.
// On a station left alone for weeks each occurrence told would fill the error
// log and bury what matters; so a fault is told when it starts, at most once an
// hour as a reminder while it lasts, and once more when it has stayed away for
// a while, with how many times it was seen and when it was first and last.
//
// A fault is kept under a key of its source's choosing (its cause: a channel,
// a sheet and what is wrong with it).  The clock is injected.  Win32-free.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct FauteRepetee {
    std::string cle;
    std::string texte;           // as it was first seen
    std::string premiere;        // date and time of the first occurrence, as told
    std::string derniere;        // and of the last
    uint64_t fois = 0;           // occurrences since it started
    int64_t debut = 0;           // clock of the first occurrence
    int64_t vue = 0;             // of the last
    int64_t dite = 0;            // of the last telling (its start or a reminder)
};

enum class GenreAnnonceFaute { Debut, Rappel, Fin };

struct AnnonceFaute {
    GenreAnnonceFaute genre = GenreAnnonceFaute::Debut;
    FauteRepetee faute;
};

class EtatFautes {
public:
    // Seconds of a clock that never goes back.
    using Horloge = std::function<int64_t()>;

    static constexpr int64_t RAPPEL = 3600;  // at most one reminder an hour
    static constexpr int64_t SILENCE = 300;  // away this long: over
    // Faults kept at once; beyond, the one seen least recently is taken as
    // over (its end comes with the next Echeances).
    static constexpr std::size_t MAXIMUM = 256;

    explicit EtatFautes(Horloge horloge, int64_t silence = SILENCE, int64_t rappel = RAPPEL);

    // The fault `cle` occurs now (`quand`: its date and time as the log
    // writes them).  Its start when it was not going on, a reminder when the
    // last telling is `rappel` old; otherwise only counted.
    std::optional<AnnonceFaute> Constate(const std::string& cle, const std::string& texte,
                                         const std::string& quand);
    // The faults not seen for `silence` are over.  The end is told of a fault
    // seen more than once: one seen once was told whole at its start.
    std::vector<AnnonceFaute> Echeances();
    // The subject of `cle` went (a sheet closed or replaced): over now, told
    // as Echeances tells it.
    std::optional<AnnonceFaute> Termine(const std::string& cle);

    bool Active(const std::string& cle) const { return fautes_.count(cle) != 0; }
    std::size_t Nombre() const { return fautes_.size(); }
    // Forgets every fault without telling anything.
    void Oublie();

private:
    int64_t Maintenant() const;
    std::optional<AnnonceFaute> Fin(std::map<std::string, FauteRepetee>::iterator i);

    Horloge horloge_;
    int64_t silence_;
    int64_t rappel_;
    std::map<std::string, FauteRepetee> fautes_;
    std::vector<AnnonceFaute> fins_en_attente_;
};
