// Process-wide store of the tide data: each model grid, the Green functions
// and the land/sea mask are read once per process (read again when the file
// changes), and the loading of a place is convolved once for every component
// at that place (the X and Y components of a sensor share it).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tide/maree_charge.h"
#include "tide/maree_fichiers.h"

namespace maree {

// The constituent names in the order the components take them.
extern const char* const NOMS_CONSTITUANTS[9];

struct ChargeConstituantLieu {
    std::string nom;    // "k1", "k2", ...
    QuantitesCharge q;  // nine loading quantities (or the ocean tide in q[0])
};

struct ResultatChargesLieu {
    std::vector<ChargeConstituantLieu> constituants;
    // False when a file that exists could not be used (the Green functions
    // missing or invalid, a model file unreadable): the result must not be
    // kept in a cache file.
    bool complet = true;
    FauteLecture erreur;
};

class DepotMaree {
  public:
    static DepotMaree& Instance();

    // Loads of the nine constituents found in dossier (files "<name>.<modele>")
    // at the place.  ocean_seul: the ocean tide at the place instead of the load.
    // A grid whose Doodson numbers are not in the harmonic table, or that
    // holds the wave of another grid, is left out with a report (once for
    // each state of its file); the result is complete without it.
    ResultatChargesLieu Charges_Lieu(const std::string& dossier, const std::string& modele,
                                     double latitude, double longitude, double altitude,
                                     bool ocean_seul);

    // With sharing off, every call reads its files again and convolves each
    // constituent on its own (as a component alone would).
    void Regle_Partage(bool partage) { partage_ = partage; }
    bool Partage() const { return partage_; }
    void Vide();

  private:
    template <class T>
    struct Entree {
        std::string empreinte;
        std::shared_ptr<const T> valeur;
    };
    std::shared_ptr<const GrilleOcean> Grille(const std::string& chemin, FauteLecture& erreur);
    std::shared_ptr<const std::vector<BlocGreen>> Green(const std::string& chemin,
                                                        FauteLecture& erreur);
    std::shared_ptr<const MasqueTerreMer> Masque(const std::string& dossier);
    // Reports a refused file once for each state of the files concerned (cle).
    void Signale(int cause, const std::string& cle, const FauteLecture& faute);

    bool partage_ = true;
    std::map<std::string, Entree<GrilleOcean>> grilles_;
    std::map<std::string, Entree<std::vector<BlocGreen>>> green_;
    std::map<std::string, Entree<MasqueTerreMer>> masques_;
    std::map<std::string, ResultatChargesLieu> lieux_;
    std::set<std::string> signales_;
};

}  // namespace maree
