/*
 * Holds one process-wide store of ocean-model grids, Green blocks, land/sea masks and finished
 * per-place loading results. Each cached item is tied to a fingerprint from Empreinte_Fichier, so
 * a changed file is read again. Charges_Lieu is the entry point: it keys the place, model and
 * every file's fingerprint, and when partage_ is set it returns a cached result. Otherwise it
 * loads the mask, the Green blocks and each constituent grid, drops unusable or duplicated waves
 * with a single report each, and computes either the ocean tide alone or the loading. Vide empties
 * every cache.
 */
#include "tide/maree_depot.h"

#include <algorithm>
#include <cstdio>

#include "tide/maree_grille.h"
#include "tide/maree_rapport.h"

namespace maree {

// File-name prefixes of the constituents, in the same order as DOODSON_DES_NOMS.
const char* const NOMS_CONSTITUANTS[9] = {"k1", "k2", "m2", "mf", "n2", "o1", "p1", "q1", "s2"};

namespace {
const char* const FICHIER_GREEN = "green.gbav.std";
const char* const FICHIER_MASQUE_IND = "lndsea.ind";
const char* const FICHIER_MASQUE_BIT = "lndsea.bit";

// The wave each file name stands for, in the order of NOMS_CONSTITUANTS.
const int DOODSON_DES_NOMS[9][6] = {
    {1, 1, 0, 0, 0, 0},  {2, 2, 0, 0, 0, 0},  {2, 0, 0, 0, 0, 0},
    {0, 2, 0, 0, 0, 0},  {2, -1, 0, 1, 0, 0}, {1, -1, 0, 0, 0, 0},
    {1, 1, -2, 0, 0, 0}, {1, -2, 0, 1, 0, 0}, {2, 2, -2, 0, 0, 0},
};
}  // namespace

// The single store is built on the first call and lives until the process ends.
DepotMaree& DepotMaree::Instance() {
    static DepotMaree depot;
    return depot;
}

// Clearing signales_ as well means earlier warnings are reported again after this call.
void DepotMaree::Vide() {
    grilles_.clear();
    green_.clear();
    masques_.clear();
    lieux_.clear();
    signales_.clear();
}

void DepotMaree::Signale(int cause, const std::string& cle, const FauteLecture& faute) {
    // insert returns true only for a new cause|key pair, so each report is made once. Keys that
    // contain fingerprints make a changed file report again.
    if (signales_.insert(std::to_string(cause) + "|" + cle).second)
        Rapporte((CauseRapportMaree)cause, faute);
}

std::shared_ptr<const GrilleOcean> DepotMaree::Grille(const std::string& chemin,
                                                      FauteLecture& erreur) {
    // The fingerprint is taken even when nothing is shared. A cached grid is reused only for the
    // same path and fingerprint, and a failed read caches nothing.
    const std::string empreinte = Empreinte_Fichier(chemin);
    if (partage_) {
        auto it = grilles_.find(chemin);
        if (it != grilles_.end() && it->second.empreinte == empreinte) return it->second.valeur;
    }
    auto g = std::make_shared<GrilleOcean>();
    if (!Lit_Modele(chemin, *g, erreur)) return nullptr;
    if (partage_) grilles_[chemin] = {empreinte, g};
    return g;
}

std::shared_ptr<const std::vector<BlocGreen>> DepotMaree::Green(const std::string& chemin,
                                                                FauteLecture& erreur) {
    // Same rule as Grille: a hit needs an unchanged fingerprint, and the error of a failed read
    // goes to erreur.
    const std::string empreinte = Empreinte_Fichier(chemin);
    if (partage_) {
        auto it = green_.find(chemin);
        if (it != green_.end() && it->second.empreinte == empreinte) return it->second.valeur;
    }
    auto b = std::make_shared<std::vector<BlocGreen>>();
    if (!Lit_Green(chemin, *b, erreur)) return nullptr;
    if (partage_) green_[chemin] = {empreinte, b};
    return b;
}

std::shared_ptr<const MasqueTerreMer> DepotMaree::Masque(const std::string& dossier) {
    // The mask is kept for the process in both ways of working.
    const std::string ind = Joint_Chemin(dossier, FICHIER_MASQUE_IND);
    const std::string bit = Joint_Chemin(dossier, FICHIER_MASQUE_BIT);
    const std::string empreinte = Empreinte_Fichier(ind) + "|" + Empreinte_Fichier(bit);
    auto it = masques_.find(dossier);
    if (it != masques_.end() && it->second.empreinte == empreinte) return it->second.valeur;
    auto m = std::make_shared<MasqueTerreMer>();
    FauteLecture erreur;
    if (!m->Lit(ind, bit, erreur)) Rapporte(MAREE_FICHIER_DONNEES, erreur);
    // The mask is stored even when reading fails, so the failure is reported once per change of
    // the two files rather than on every place.
    masques_[dossier] = {empreinte, m};
    return m;
}

ResultatChargesLieu DepotMaree::Charges_Lieu(const std::string& dossier, const std::string& modele,
                                             double latitude, double longitude, double altitude,
                                             bool ocean_seul) {
    ResultatChargesLieu res;
    // The model name is checked before it is joined into any path. A refused name returns an
    // incomplete result, with the name in texte.
    if (!Nom_Sur(modele)) {
        res.complet = false;
        res.erreur = Faute(MSG_MAREE_NOM_MODELE_REFUSE);
        res.erreur.texte = modele;
        return res;
    }
    const std::string chemin_green = Joint_Chemin(dossier, FICHIER_GREEN);
    std::vector<std::string> chemins;
    std::string cle;
    char tampon[128];
    // %a writes each double exactly in hexadecimal, so two coordinates that differ only in the
    // last bit still give different keys.
    std::snprintf(tampon, sizeof tampon, "%a|%a|%a|%d|", latitude, longitude, altitude,
                  ocean_seul ? 1 : 0);
    cle = dossier + "|" + modele + "|" + tampon + Empreinte_Fichier(chemin_green) + "|" +
          Empreinte_Fichier(Joint_Chemin(dossier, FICHIER_MASQUE_IND)) + "|" +
          Empreinte_Fichier(Joint_Chemin(dossier, FICHIER_MASQUE_BIT));
    for (const char* nom : NOMS_CONSTITUANTS) {
        chemins.push_back(Joint_Chemin(dossier, std::string(nom) + "." + modele));
        // Missing constituent files still add their fingerprint, so adding a file later changes
        // the key.
        cle += "|" + Empreinte_Fichier(chemins.back());
    }
    if (partage_) {
        auto it = lieux_.find(cle);
        if (it != lieux_.end()) return it->second;
    }

    auto masque = Masque(dossier);
    std::shared_ptr<const std::vector<BlocGreen>> green;
    // Green blocks are needed only for loading. A failed read returns at once, with its error and
    // no constituents.
    if (!ocean_seul) {
        green = Green(chemin_green, res.erreur);
        if (!green) {
            res.complet = false;
            return res;
        }
    }

    std::vector<std::shared_ptr<const GrilleOcean>> grilles;
    std::vector<std::string> noms;
    std::vector<size_t> rangs;
    for (size_t c = 0; c < chemins.size(); ++c) {
        // A constituent without its file is left out.
        if (!Fichier_Existe(chemins[c])) continue;
        FauteLecture erreur;
        auto g = Grille(chemins[c], erreur);
        if (!g) {
            res.complet = false;
            res.erreur = erreur;
            continue;
        }
        // A wave the admittance does not know would give nothing, and a
        // cache that could never be read back.
        const std::string fichier = std::string(NOMS_CONSTITUANTS[c]) + "." + modele;
        if (Ligne_Harmonique(g->doodson) < 0) {
            FauteLecture f = Faute(MSG_MAREE_GRILLE_DOODSON);
            f.fichier = fichier;
            f.texte = Texte_Doodson(g->doodson);
            Signale(MAREE_GRILLE_DOODSON, chemins[c] + "|" + Empreinte_Fichier(chemins[c]), f);
            continue;
        }
        grilles.push_back(g);
        noms.push_back(NOMS_CONSTITUANTS[c]);
        rangs.push_back(c);
    }
    // Two grids of one wave (a file copied under another wave's name) would
    // put two points at one frequency in the admittance.  The grid whose
    // file name names its wave is kept, else the first.
    for (size_t i = 0; i < grilles.size(); ++i) {
        size_t garde = grilles.size();
        for (size_t j = 0; j < grilles.size(); ++j)
            if (std::equal(grilles[j]->doodson, grilles[j]->doodson + 6, grilles[i]->doodson) &&
                (garde == grilles.size() ||
                 (!std::equal(grilles[garde]->doodson, grilles[garde]->doodson + 6,
                              DOODSON_DES_NOMS[rangs[garde]]) &&
                  std::equal(grilles[j]->doodson, grilles[j]->doodson + 6,
                             DOODSON_DES_NOMS[rangs[j]]))))
                garde = j;
        if (garde == i) continue;
        // {fichier} the file left out, {cle} the one kept.
        FauteLecture f = Faute(MSG_MAREE_GRILLE_DOUBLE);
        f.fichier = noms[i] + "." + modele;
        f.cle = noms[garde] + "." + modele;
        f.texte = Texte_Doodson(grilles[i]->doodson);
        Signale(MAREE_GRILLE_DOUBLE,
                chemins[rangs[i]] + "|" + Empreinte_Fichier(chemins[rangs[i]]) + "|" +
                    chemins[rangs[garde]] + "|" + Empreinte_Fichier(chemins[rangs[garde]]),
                f);
        grilles.erase(grilles.begin() + (long)i);
        noms.erase(noms.begin() + (long)i);
        rangs.erase(rangs.begin() + (long)i);
        // When i is 0 the decrement wraps the unsigned index, and the loop's ++i brings it back to
        // 0.
        --i;
    }

    if (ocean_seul) {
        for (size_t k = 0; k < grilles.size(); ++k) {
            ChargeConstituantLieu c;
            c.nom = noms[k];
            // A land point still adds the constituent, with zero amplitudes, and the result stays
            // complete.
            oclook(*grilles[k], *masque, latitude, longitude, c.q);
            res.constituants.push_back(c);
        }
    } else if (partage_) {
        std::vector<const GrilleOcean*> brutes;
        for (auto& g : grilles) brutes.push_back(g.get());
        std::vector<SommesCharge> sommes;
        // Shared mode convolves every grid in one pass, which shares cell positions and mask tests
        // across grids.
        Convolue(brutes, *green, *masque, latitude, longitude, altitude, sommes);
        for (size_t k = 0; k < grilles.size(); ++k)
            res.constituants.push_back(
                {noms[k], Amplitudes_Phases(sommes[k], grilles[k]->doodson)});
    } else {
        // One constituent at a time, the Green file read again for each.
        for (size_t k = 0; k < grilles.size(); ++k) {
            FauteLecture erreur;
            auto gr = Green(chemin_green, erreur);
            if (!gr) {
                res.complet = false;
                res.erreur = erreur;
                // A Green failure stops the loop. The constituents computed so far stay in the
                // result.
                break;
            }
            std::vector<SommesCharge> sommes;
            Convolue({grilles[k].get()}, *gr, *masque, latitude, longitude, altitude, sommes);
            res.constituants.push_back(
                {noms[k], Amplitudes_Phases(sommes[0], grilles[k]->doodson)});
        }
    }
    // Only a complete result is cached, so a failed read is tried again on the next call.
    if (partage_ && res.complet) lieux_[cle] = res;
    return res;
}

}  // namespace maree
