/*
 * Parses a filter value field by field into FiltreVoie, and allocates the table of filters that
 * the wizard reads.
 */
#include "sheets/filtres_voie.h"

#include <new>

#include "core/lecteur_ini.h"

#include "sheets/feuilles.h"

FiltreVoie* Table_Filtres_Voie[NB_FILTRES_VOIE] = {};

FiltreVoie Lit_Filtre_Voie(int type, const std::string& valeur, bool* refuse) {
    FiltreVoie f{};
    f.type = type;
    if (refuse) *refuse = false;
    // An empty or blank value gives a filter of `type` with no channel, and refuse stays false.
    if (valeur.find_first_not_of(" \t") == std::string::npos) return f;
    // Through the checked reading of the installation files: what is not
    // taken is told by the caller.
    if (refuse) *refuse = true;
    std::size_t pos = valeur.find(';');
    long long n = 0;
    // A count with no ";" after it is taken only when it is zero: "0" gives no channel, but "2" is
    // refused.
    if (Lit_Entier_Borne(valeur.substr(0, pos), 0, MAX_VOIES_FILTRE, n) != Lu::Accepte ||
        (pos == std::string::npos && n != 0))
        return f;
    // Channels go into a copy, so a failure partway returns f with no channel, never a half-filled
    // list; voies[0] stays unused.
    FiltreVoie lu = f;
    for (int i = 1; i <= n; ++i) {
        const std::size_t debut = pos + 1;
        // Each channel except the last ends at the next ";", and the last takes the rest: "2;3;4"
        // gives channels 3 and 4, while "2;3" is refused.
        std::size_t fin = i < n ? valeur.find(';', debut) : std::string::npos;
        if (i < n && fin == std::string::npos) return f;
        const std::string champ =
            valeur.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        long long voie = 0;
        if (Lit_Entier_Borne(champ, 0, MAX_VOIE_TERME, voie) != Lu::Accepte) return f;
        lu.voies[i] = static_cast<int32_t>(voie);
        pos = fin;
    }
    lu.nb_voies = static_cast<int32_t>(n);
    if (refuse) *refuse = false;
    return lu;
}

bool Alloue_Filtres_Voie() {
    for (FiltreVoie*& f : Table_Filtres_Voie) {
        // Entries already allocated are kept, so a second call fills only the missing ones; on
        // failure, the entries allocated before it stay in place.
        if (f == nullptr) f = new (std::nothrow) FiltreVoie{};
        if (f == nullptr) return false;
    }
    return true;
}
