/*
 * Builds reader faults as data and turns a slot's text into the final message by substituting
 * named fields. Faute_Cles and Faute_Acces return an absent fault when there is nothing to report,
 * so callers can test the result directly.
 */
#include "core/faute_lecture.h"

#include <cstring>

std::string Compose_Faute(const char* modele, const FauteLecture& f) {
    struct Champ {
        const char* nom;
        std::string valeur;
    };
    const Champ champs[] = {
        {"{objet}", f.objet},
        {"{fichier}", f.fichier},
        {"{ligne}", std::to_string(f.ligne)},
        {"{cle}", f.cle},
        {"{texte}", f.texte},
        {"{nombre}", std::to_string(f.nombre)},
        {"{attendu}", std::to_string(f.attendu)},
    };
    std::string t;
    // A null model gives an empty text. At each '{' the fields are tried in turn; an unknown or
    // unclosed brace is copied as it stands, one character at a time. Example: "{ligne}: {x}" with
    // ligne 12 gives "12: {x}".
    for (const char* p = modele ? modele : ""; *p;) {
        bool remplace = false;
        if (*p == '{') {
            for (const Champ& c : champs) {
                const std::size_t n = std::strlen(c.nom);
                if (std::strncmp(p, c.nom, n) == 0) {
                    t += c.valeur;
                    p += n;
                    remplace = true;
                    break;
                }
            }
        }
        if (!remplace) t += *p++;
    }
    return t;
}

FauteLecture Faute_Cles(MessageProgramme message, const std::string& fichier,
                        const std::vector<std::string>& cles) {
    if (cles.empty()) return FauteLecture{};
    FauteLecture f = Faute(message);
    f.fichier = fichier;
    // Keys are joined by single blanks: {"A/b", "C/d"} gives "A/b C/d".
    for (const std::string& cle : cles) f.cle += (f.cle.empty() ? "" : " ") + cle;
    return f;
}

FauteLecture Faute_Acces(AccesFichier acces, const std::string& fichier) {
    MessageProgramme message = MSG_FICHIER_ILLISIBLE;
    switch (acces) {
    case AccesFichier::Lisible:
        return FauteLecture{};
    case AccesFichier::Absent:
        message = MSG_FICHIER_ABSENT;
        break;
    case AccesFichier::Dossier:
        message = MSG_FICHIER_DOSSIER;
        break;
    case AccesFichier::Peripherique:
        message = MSG_FICHIER_PERIPHERIQUE;
        break;
    case AccesFichier::Impossible:
        break;
    }
    FauteLecture f = Faute(message);
    f.fichier = fichier;
    return f;
}
