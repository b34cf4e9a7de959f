#include "sheets/filtres_voie.h"

#include <cstdlib>
#include <new>

#include "sheets/feuilles.h"

FiltreVoie* Table_Filtres_Voie[NB_FILTRES_VOIE] = {};

namespace {

// A whole number filling the field (blanks around allowed); false otherwise.
bool Entier(const std::string& texte, int& n) {
    const char* debut = texte.c_str();
    char* fin = nullptr;
    const long v = std::strtol(debut, &fin, 10);
    if (fin == debut) return false;
    while (*fin == ' ' || *fin == '\t') ++fin;
    if (*fin != '\0' || v < -1000 || v > 1000) return false;
    n = static_cast<int>(v);
    return true;
}

}  // namespace

FiltreVoie Lit_Filtre_Voie(int type, const std::string& valeur) {
    FiltreVoie f{};
    f.type = type;
    std::size_t pos = valeur.find(';');
    int n = 0;
    if (pos == std::string::npos || !Entier(valeur.substr(0, pos), n) || n < 0 ||
        n > MAX_VOIES_FILTRE)
        return f;
    FiltreVoie lu = f;
    for (int i = 1; i <= n; ++i) {
        const std::size_t debut = pos + 1;
        std::size_t fin = i < n ? valeur.find(';', debut) : std::string::npos;
        if (i < n && fin == std::string::npos) return f;
        const std::string champ =
            valeur.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        int voie = 0;
        if (!Entier(champ, voie) || voie < 0 || voie > MAX_VOIE_TERME) return f;
        lu.voies[i] = voie;
        pos = fin;
    }
    lu.nb_voies = n;
    return lu;
}

bool Alloue_Filtres_Voie() {
    for (FiltreVoie*& f : Table_Filtres_Voie) {
        if (f == nullptr) f = new (std::nothrow) FiltreVoie{};
        if (f == nullptr) return false;
    }
    return true;
}
