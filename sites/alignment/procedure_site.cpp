/*
 * Keeps a procedure's flags and the parameter record equal through `publies`, the values last
 * exchanged between them. Lie_Miroir copies the record into both the flags and `publies`. After
 * that, Publie pushes only the flags that differ from `publies`, and Adopte pulls only the record
 * fields that differ from it, so a change made on one side is never overwritten by the other
 * side's older value. A null record makes both exchanges do nothing.
 */
#include "sites/alignment/procedure_site.h"

#include "core/param.h"

namespace {

// Each flag: where it is in the procedure's flags and in the record.
struct Champ {
    int32_t DrapeauxSite::*drapeau;
    int32_t ParamBlock::*param;
};

// This table drives all three exchanges, so a flag added to DrapeauxSite and ParamBlock that is
// not listed here is never mirrored. Point_Valide is an array and goes through its own loop in
// Pour_Chaque instead.
const Champ CHAMPS[] = {
    {&DrapeauxSite::Phase_Site, &ParamBlock::Phase_Site},
    {&DrapeauxSite::Vue_Capteurs, &ParamBlock::Vue_Capteurs},
    {&DrapeauxSite::Point_Courant, &ParamBlock::Point_Courant},
    {&DrapeauxSite::Calcul_Chainette, &ParamBlock::Calcul_Chainette},
    {&DrapeauxSite::Table_Points_Effacee, &ParamBlock::Table_Points_Effacee},
    {&DrapeauxSite::Fin_Controle_Manuel, &ParamBlock::Fin_Controle_Manuel},
    {&DrapeauxSite::Fin_Controle_Auto, &ParamBlock::Fin_Controle_Auto},
    {&DrapeauxSite::Chainette_Identifiee, &ParamBlock::Chainette_Identifiee},
    {&DrapeauxSite::Fin_Phase3, &ParamBlock::Fin_Phase3},
    {&DrapeauxSite::Choix_Fin_Phase3, &ParamBlock::Choix_Fin_Phase3},
    {&DrapeauxSite::Choix_Fin_Phase4, &ParamBlock::Choix_Fin_Phase4},
    {&DrapeauxSite::Choix_Fin_Controle_Manuel, &ParamBlock::Choix_Fin_Controle_Manuel},
};

// Calls f(flag, its published value, its field in the record) for every flag.
template <typename D, typename F>
void Pour_Chaque(D& d, DrapeauxSite& publies, ParamBlock& p, F f) {
    for (const Champ& c : CHAMPS) f(d.*c.drapeau, publies.*c.drapeau, p.*c.param);
    for (int k = 0; k < 4; ++k) f(d.Point_Valide[k], publies.Point_Valide[k], p.Point_Valide[k]);
}

}  // namespace

void Lie_Miroir(MiroirSite& m, DrapeauxSite& d, ParamBlock* param) {
    m.param = param;
    if (!param) return;
    Pour_Chaque(d, m.publies, *param,
                [](int32_t& drapeau, int32_t& publie, int32_t champ) { drapeau = publie = champ; });
}

void Publie(MiroirSite& m, const DrapeauxSite& d) {
    if (!m.param) return;
    Pour_Chaque(d, m.publies, *m.param, [](int32_t drapeau, int32_t& publie, int32_t& champ) {
        if (drapeau != publie) champ = publie = drapeau;
    });
}

void Adopte(MiroirSite& m, DrapeauxSite& d) {
    if (!m.param) return;
    Pour_Chaque(d, m.publies, *m.param, [](int32_t& drapeau, int32_t& publie, int32_t champ) {
        if (champ != publie) drapeau = publie = champ;
    });
}
