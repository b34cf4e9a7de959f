#include "core/lecteur_ini.h"

#include <memory>

#include "core/texte.h"

LecteurIni Lecteur_Texte_Ini(const std::string& texte, std::size_t taille) {
    auto table = std::make_shared<TexteIni>(Lit_Texte_Ini(texte));
    return [table, taille](const char* section, const char* cle) {
        const std::string valeur = Valeur_Texte_Ini(*table, section, cle);
        return taille ? valeur.substr(0, taille - 1) : valeur;
    };
}
