// Texts of the daily result file: the four header lines, the data line of one
// record, the dated names and the rotation of names at the change of day.
// Win32-free, so that the format is checked natively against golden files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/langue_decoupe.h"
#include "recording/entete_fichiers.h"
#include "platform/instrio32_records.h"

// The four tables of the text catalogue (slot n of table k is D<k>[n]).
struct CatalogueTextes {
    const char (*D1)[TAILLE_SLOT];
    const char (*D2)[TAILLE_SLOT];
    const char (*D3)[TAILLE_SLOT];
    const char (*D4)[TAILLE_SLOT];
};

// What one record needs besides the shared records.
struct ContexteResultat {
    double Periode_Acq = 0.0;
    double Periode_Sauvegarde_Continu = 0.0;
    int32_t Type_Heure = 0;
    int32_t SauvegardeCoupParCoup = 0;
    uint32_t Numero = 0;  // Nombre_Enregistrements of the line
    std::string Texte_Date;
    std::string Texte_Heure;
    std::string Nom_Point_Mesure;
    const InstallConfig* config = nullptr;
    RackRecord* const* racks = nullptr;      // entries 1..Nb_Racks
    NetworkRecord* const* reseaux = nullptr; // entries 1..Nb_Reseaux
    CatalogueTextes textes{};
};

// Header lines 1 to 4 of a block.
std::vector<LigneCellules> Entete_Resultat(const ContexteResultat& c);

// The cell written for a value that cannot be computed (no sample in the
// period, or sums that are not finite): an empty cell, which spreadsheets and
// readers take for a missing value.
extern const char* const VALEUR_ABSENTE;

struct LigneResultat {
    LigneCellules cellules;
    // A sensor was written whose rack had no sample in the period.
    bool rack_sans_echantillon = false;
    // Per rack (index 1..Nb_Racks): bit k set when element k of its sums fed
    // a cell, so the sums can be zeroed once the whole line is built.
    std::vector<uint32_t> elements_utilises;
};

// The data line of one record.  The sums are only read: two sensors on one
// channel both get its mean.
LigneResultat Ligne_Resultat(const ContexteResultat& c);

// Zeroes the sums and sums of squares the line used, rack by rack.
void Remise_A_Zero_Sommes(const LigneResultat& ligne, const InstallConfig* config,
                          RackRecord* const* racks);

// Mean and spread of one element over NbPt samples.  False when there is no
// sample or the result is not finite; the variance is never negative.
bool Moyenne_Ecart(double somme, double somme_carres, double nb_points, double& moyenne,
                   double& ecart);

// Number text of a value cell with its decimals: Nombre_Chiffres(|x|) +
// decimals significant digits.
std::string Texte_Valeur(double x, int decimales);

// Suffix "_DD_MM_YYYY.TXT".
std::string Suffixe_Date(int jour, int mois, int annee);

// Re-dating of a stored name or path at the first record of a new day: a
// name of more than 14 characters loses its last 14 (the old date and
// extension) for "DD_MM_YYYY.TXT", a shorter one its ".TXT" for
// "_DD_MM_YYYY.TXT".  `longueur_nom` is the length of NomFichier, which decides
// for both the name and the path.
std::string Redate_Rotation(const std::string& texte, std::size_t longueur_nom, int jour, int mois,
                            int annee);

// The day's path of a recording start: the directory of `chemin` (the path
// without its last strlen(nom) characters), the base `nom_seul` without its
// extension, and the date suffix.  Empty when `nom` is longer than `chemin`.
std::string Chemin_Jour(const std::string& chemin, const std::string& nom,
                        const std::string& nom_seul, int jour, int mois, int annee);

// Suffix of the tide result file ("_TM_E", "_TM_DI", ... or "").
std::string Suffixe_Maree(int32_t elevation_deviation, int32_t direct_indirect);
