// The state file "korvin.log": its damage check and every restoring step,
// against a small installation like the demo's (three racks, two networks).
#include <cmath>
#include <cstring>

#include "fuzz/outils_fuzz.h"
#include "recording/fichier_log_texte.h"
#include "tests/support/installation.h"

namespace {

std::unique_ptr<InstallationEssai> Installation_Demo() {
    auto i = std::make_unique<InstallationEssai>(3, 2);
    {
        const char* noms1[] = {"Pile P1 amont", "Pile P1 aval", "Pile P2", "Joint J1"};
        const int types1[] = {1, 2, 1, 10};
        for (int s = 1; s <= 4; ++s) {
            SensorRecord& c = i->Capteur(1, s, types1[s - 1], noms1[s - 1], 1, s);
            c.voie = s;
            i->Voie(1, s, types1[s - 1], noms1[s - 1]);
        }
        const char* noms2[] = {"Fil F1", "Tablier T1"};
        const int types2[] = {20, 50};
        for (int s = 1; s <= 2; ++s) {
            i->Capteur(2, s, types2[s - 1], noms2[s - 1], 2, s);
            i->Voie(2, s, types2[s - 1], noms2[s - 1]);
        }
    }
    return i;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    // The reading changes the rack records and the zero references: they are
    // put back for every input (the network records are too big to build
    // afresh each time).
    static const std::unique_ptr<InstallationEssai> installation = Installation_Demo();
    static const std::vector<RackRecord> racks_depart = [] {
        std::vector<RackRecord> v;
        for (int r = 0; r <= 3; ++r) v.push_back(*installation->racks[r]);
        return v;
    }();
    InstallationEssai& inst = *installation;
    for (int r = 0; r <= 3; ++r) *inst.racks[r] = racks_depart[r];
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= inst.reseaux[n]->nb_capteurs; ++s) {
            inst.reseaux[n]->capteur[s].ref_topzero_1[1] = 0;
            inst.reseaux[n]->capteur[s].ref_topzero_2[1] = 0;
        }
    const EtatLu etat(fuzz::Texte(donnees, taille));
    static ParamBlock p;
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    const bool endommage = Etat_Endommage(etat, &inst.config);
    ManquesEtat manques;
    std::vector<std::string> hors_bornes;
    Lit_Parametres_Etat(etat, p, "CLIENT", "C:\\Program Files\\Korvin\\", 14, 12, 2026, 1.08,
                        &hors_bornes, endommage, &manques.reglages);
    Lit_Etat_Racks(etat, &inst.config, inst.racks, &manques);
    Lit_Actifs_Racks(etat, &inst.config, inst.racks, &manques);
    Lit_Capteurs_Actifs(etat, &inst.config, inst.racks, inst.reseaux, &manques);
    std::string date, heure;
    std::vector<std::string> refusees;
    Lit_TopZero(etat, &inst.config, inst.reseaux, date, heure, &refusees, &manques);
    // Nothing refused is ever taken: the references read are finite.
    for (int n = 1; n <= 2; ++n)
        for (int s = 1; s <= inst.reseaux[n]->nb_capteurs; ++s)
            if (!std::isfinite(inst.reseaux[n]->capteur[s].ref_topzero_1[1]) ||
                !std::isfinite(inst.reseaux[n]->capteur[s].ref_topzero_2[1]))
                __builtin_trap();
    // What was restored is written back out as the next run's state file.
    Texte_Fichier_Log(p, &inst.config, inst.racks, inst.reseaux);
    return 0;
}
