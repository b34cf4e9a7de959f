#include "tide/maree_rapport.h"

#include <cstdio>

namespace {

void Rapport_Sur_Stderr(int, const char* texte)
{
    std::fprintf(stderr, "%s\n", texte);
}

}  // namespace

Fonction_Rapport_Maree Rapport_Erreur_Maree = Rapport_Sur_Stderr;

namespace maree {

void Rapporte(CauseRapportMaree cause, const std::string& texte)
{
    if (Rapport_Erreur_Maree)
        Rapport_Erreur_Maree((int)cause, texte.c_str());
}

}  // namespace maree
