#include "core/abonnements.h"

#include <algorithm>
#include <cstring>

#include "core/liste_fenetres.h"

void TableAbonnements::Abonne(Destinataire d, int ordre, const Abonnement& a) {
    // After every line of the same order: a window's own lines keep the order
    // it gave them.
    const auto apres = std::upper_bound(lignes_.begin(), lignes_.end(), ordre,
                                        [](int o, const Ligne& l) { return o < l.ordre; });
    lignes_.insert(apres, Ligne{d, ordre, suivant_++, a});
}

void TableAbonnements::Desabonne(Destinataire d) {
    lignes_.erase(std::remove_if(lignes_.begin(), lignes_.end(),
                                 [d](const Ligne& l) { return l.destinataire == d; }),
                  lignes_.end());
}

std::size_t TableAbonnements::Nombre(Destinataire d) const {
    return static_cast<std::size_t>(std::count_if(
        lignes_.begin(), lignes_.end(), [d](const Ligne& l) { return l.destinataire == d; }));
}

int TableAbonnements::Publie(Annonce e, std::intptr_t argument, const Envoi& envoi) {
    // The lines are taken before the first notice: what a notice does to the
    // table (a window destroyed or created) cannot reorder this publication.
    std::vector<Ligne> a_dire;
    for (const Ligne& l : lignes_)
        if (l.abonnement.evenement == e) a_dire.push_back(l);
    int dits = 0;
    for (const Ligne& l : a_dire) {
        const bool toujours = std::any_of(lignes_.begin(), lignes_.end(),
                                          [&](const Ligne& x) { return x.numero == l.numero; });
        if (!toujours) continue;
        if (l.abonnement.garde && !l.abonnement.garde()) continue;
        if (envoi(l.destinataire, l.abonnement, l.abonnement.avec_rack ? argument : 0)) ++dits;
    }
    return dits;
}

TableAbonnements& Table_Abonnements() {
    static TableAbonnements table;
    return table;
}

namespace {
struct OrdreClasse {
    const char* classe;
    int ordre;
};
#define ORDRE_FENETRE(classe, procedure, handle, icone, menu, drapeaux, ordre) {classe, ordre},
const OrdreClasse ORDRES[] = {LISTE_FENETRES(ORDRE_FENETRE)};
#undef ORDRE_FENETRE
}  // namespace

int Ordre_Fenetre(const char* classe) {
    if (!classe) return 0;
    for (const OrdreClasse& o : ORDRES)
        if (std::strcmp(o.classe, classe) == 0) return o.ordre;
    return 0;
}
