#include "recording/reparation_queue.h"

namespace {

// A non-empty cell and its TAB, from `i`; the position after the TAB, or
// npos.
std::size_t Cellule_Pleine(const std::string& ligne, std::size_t i) {
    const std::size_t tab = ligne.find('\t', i);
    return tab == std::string::npos || tab == i ? std::string::npos : tab + 1;
}

}  // namespace

bool Ligne_Enregistrement(const std::string& ligne) {
    std::size_t i = 0;
    while (i < ligne.size() && ligne[i] >= '0' && ligne[i] <= '9') ++i;
    if (i >= ligne.size() || ligne[i] != '\t') return false;
    const std::size_t apres_date = Cellule_Pleine(ligne, i + 1);
    return apres_date != std::string::npos && Cellule_Pleine(ligne, apres_date) != std::string::npos;
}

bool Fichier_A_Entetes(const std::string& debut, Debut_Entete_Fichier debut_entete) {
    if (!debut_entete || debut.empty()) return false;
    return debut_entete(debut.substr(0, debut.find('\n')));
}

std::size_t Longueur_Reparee(const std::string& fin, bool fichier_entier,
                             Debut_Entete_Fichier debut_entete) {
    const std::size_t dernier = fin.rfind('\n');
    if (dernier == std::string::npos) return fichier_entier ? 0 : fin.size();
    const std::size_t garde = dernier + 1;
    if (!debut_entete) return garde;
    // The whole lines, from the last: a record keeps everything up to the
    // torn line; the first line of a header that no record follows is where
    // the stop began.
    std::size_t fin_ligne = dernier;
    for (;;) {
        const std::size_t precedent = fin_ligne == 0 ? std::string::npos : fin.rfind('\n', fin_ligne - 1);
        if (precedent == std::string::npos && !fichier_entier) return garde;
        const std::size_t debut = precedent == std::string::npos ? 0 : precedent + 1;
        const std::string ligne = fin.substr(debut, fin_ligne - debut);
        if (Ligne_Enregistrement(ligne)) return garde;
        if (debut_entete(ligne)) return debut;
        if (debut == 0) return garde;
        fin_ligne = precedent;
    }
}
