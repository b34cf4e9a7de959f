/*
 * Looks up the tide component behind a reference handle and returns the sum of its direct and
 * indirect effects at the given date.
 */
#include "views/groupe/maree_groupe.h"

#include "core/records.h"
#include "tide/composante.h"

bool Effet_Composante_Maree(uint32_t composante, const Date_Maree& date, double& effet) {
    effet = 0.0;
    // Handle 0 holds nothing, so the effect stays 0 and the caller drops the term.
    if (composante == 0) return false;
    COMPOSANTE* objet = Reference_Vers<COMPOSANTE>(composante);
    if (objet == nullptr) return false;
    const double direct = objet->calcule_effet_direct(date.annee, date.jour_annee, date.heure,
                                                      date.minute, date.seconde);
    const double indirect = objet->calcule_effet_indirect(date.annee, date.jour_annee, date.heure,
                                                          date.minute, date.seconde);
    effet = direct + indirect;
    return true;
}
