#include "core/noms_fichiers.h"
#include <cstdio>
#include <cstring>

std::string Nom_Seul(const std::string& texte) {
    const std::size_t separateur = texte.find_last_of("\\/:");
    std::string nom = separateur == std::string::npos ? texte : texte.substr(separateur + 1);
    if (nom.find_first_not_of(". ") == std::string::npos) nom.clear();
    return nom;
}

bool Est_Nom_Seul(const std::string& texte) {
    if (texte.empty() || Nom_Seul(texte) != texte) return false;
    for (unsigned char c : texte)
        if (c < 0x20) return false;
    return true;
}

bool Copie_Bornee(char* dst, std::size_t cap, const char* src) {
    if (cap == 0) return false;
    if (!src) src = "";
    std::size_t n = std::strlen(src);
    bool tient = n < cap;
    if (!tient) n = cap - 1;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return tient;
}

bool Ajout_Borne(char* dst, std::size_t cap, const char* src) {
    std::size_t deja = strnlen(dst, cap);
    if (deja >= cap) return false;
    return Copie_Bornee(dst + deja, cap - deja, src);
}

std::string Nom_Date(const std::string& base, int jour, int mois, int annee) {
    std::string tige = base.size() >= 4 ? base.substr(0, base.size() - 4) : std::string();
    char suffixe[32];
    std::snprintf(suffixe, sizeof suffixe, "_%02d_%02d_%04d.TXT", jour, mois, annee);
    return tige + suffixe;
}

std::string Redate_Chemin(const std::string& chemin, int jour, int mois, int annee) {
    // "_DD_MM_YYYY.TXT" is 15 characters.
    const std::size_t debut_nom = chemin.find_last_of('\\') == std::string::npos
                                      ? 0
                                      : chemin.find_last_of('\\') + 1;
    std::string nom = chemin.substr(debut_nom);
    if (nom.size() < 15) return chemin;
    std::string date = nom.substr(nom.size() - 15);
    if (date[0] != '_' || date[3] != '_' || date[6] != '_' || date[11] != '.') return chemin;
    std::string tige = nom.substr(0, nom.size() - 15);
    char suffixe[32];
    std::snprintf(suffixe, sizeof suffixe, "_%02d_%02d_%04d.TXT", jour, mois, annee);
    return chemin.substr(0, debut_nom) + tige + suffixe;
}
