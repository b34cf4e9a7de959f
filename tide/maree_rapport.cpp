/*
 * Holds the two report hooks and their defaults: a plain text goes to the standard error stream,
 * and a fault becomes one line of its fields that is passed on through the text hook. The Rapporte
 * overloads cast the cause to int and call whichever hook is set, so a program can replace either
 * pointer or set it to null.
 */
#include "tide/maree_rapport.h"

#include <cstdio>

namespace {

void Rapport_Sur_Stderr(int, const char* texte) {
    std::fprintf(stderr, "%s\n", texte);
}

// Without the program's texts: the slot's number and the fault's fields.
void Rapport_Faute_Par_Texte(int cause, const FauteLecture& faute) {
    // No language table is used here: the line starts with the message slot's number in brackets,
    // followed by placeholders for the fault's fields.
    const std::string modele = "[" + std::to_string((int)faute.message) +
                               "] {fichier} {ligne} {cle} {texte} {nombre} {attendu}";
    if (Rapport_Erreur_Maree)
        Rapport_Erreur_Maree(cause, Compose_Faute(modele.c_str(), faute).c_str());
}

}  // namespace

Fonction_Rapport_Maree Rapport_Erreur_Maree = Rapport_Sur_Stderr;
Fonction_Faute_Maree Rapport_Faute_Maree = Rapport_Faute_Par_Texte;

namespace maree {

void Rapporte(CauseRapportMaree cause, const std::string& texte) {
    if (Rapport_Erreur_Maree) Rapport_Erreur_Maree((int)cause, texte.c_str());
}

void Rapporte(CauseRapportMaree cause, const FauteLecture& faute) {
    if (Rapport_Faute_Maree) Rapport_Faute_Maree((int)cause, faute);
}

}  // namespace maree
