/*
 * Builds the SQL texts of the result table: its creation statements, its column list and each
 * row's INSERT. Columns and values come from the same walk over the rack records
 * (Pour_Chaque_Rack, channels 1..MAX_VOIES, then modules), and each rack is taken or skipped by
 * the same test in both, so the i-th value of a row falls in the i-th added column. Rows read the
 * running sums and sample count kept in each RackRecord, and they can zero the sums they consumed.
 * Remise_A_Zero_Sommes_Base zeroes the same sums when no row is written. Classe_Erreur_ADO sorts
 * the error text of a failed statement.
 */
#include "recording/colonnes_base.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/nombres.h"
#include "core/texte.h"

namespace {

// ASCII ranges only, so the result does not depend on the locale as isalpha's would.
bool Lettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// Record texts are fixed arrays that the library may fill to the brim.
std::string Texte_Champ(const char* champ, std::size_t taille) {
    // strnlen stops at the array's size, so a name that fills the array without a terminator is
    // read as exactly that many characters.
    return std::string(champ, strnlen(champ, taille));
}

// The racks that have columns and values: present and not deactivated.
template <class F>
void Pour_Chaque_Rack(const InstallConfig& config, RackRecord* const* racks, F f) {
    int nb = config.Nb_Racks;
    // Racks are indexed from 1, so `racks` must hold entries up to index nb; entry 0 is never
    // read.
    if (nb > MAX_RACKS_RECORDS) nb = MAX_RACKS_RECORDS;
    for (int r = 1; r <= nb; ++r) {
        RackRecord* rack = racks[r];
        // The same skip serves both the column list and the row, which keeps a missing or
        // deactivated rack out of both.
        if (rack == nullptr || rack->Etat_Rack == ETAT_RACK_DESACTIVE) continue;
        f(r, *rack);
    }
}

int Nombre_Modules(const RackRecord& rack) {
    if (rack.Nb_Modules < 0) return 0;
    // A negative count gives no module columns and no module values, and the count is capped at
    // MAX_MODULES in both places.
    return rack.Nb_Modules > MAX_MODULES ? MAX_MODULES : rack.Nb_Modules;
}

// Elements of a channel's quantities in the rack arrays.
int Element_A(int voie) { return 2 * (voie - 1); }
// Channel c owns the element pair 2(c-1) and 2(c-1)+1: channel 3 has elements 4 and 5.
int Element_B(int voie) { return 2 * (voie - 1) + 1; }

// Only the two sums are cleared; NbPt is left as it is.
void Zero_Element(RackRecord& rack, int e) {
    rack.Somme[e] = 0.0;
    rack.Somme_Carres[e] = 0.0;
}

}  // namespace

bool Identifiant_SQL_Valide(const std::string& nom) {
    // The length is tested before nom[0] is read, so an empty name never reaches the index.
    if (nom.empty() || nom.size() > static_cast<std::size_t>(LONGUEUR_MAX_IDENTIFIANT)) return false;
    if (!Lettre(nom[0])) return false;
    for (char c : nom) {
        if (!Lettre(c) && !Chiffre(c) && c != '_') return false;
    }
    return true;
}

const GrandeursType* Grandeurs_Type(int32_t type) {
    const TypeCapteur* t = Type_Capteur(type);
    // A type whose record has neither prefix is treated like an unknown code.
    if (t == nullptr || (t->base.prefixe_a == nullptr && t->base.prefixe_b == nullptr)) {
        return nullptr;
    }
    return &t->base;
}

const char* const PREFIXES_TYPE70[20] = {
    "X1_", "Y1_", "Z1_", "A1_", "T1_", "X2_", "Y2_", "Z2_", "A2_", "T2_",
    "X3_", "Y3_", "Z3_", "A3_", "T3_", "X4_", "Y4_", "Z4_", "A4_", "T4_",
};

std::vector<ColonneBase> Colonnes_Base(const InstallConfig& config, RackRecord* const* racks,
                                       const std::string& prefixe_rack) {
    // The German and Spanish text tables end before the prefix's slot, which
    // stays empty after such a start: "1_NbPt" would be refused everywhere.
    const std::string prefixe = prefixe_rack.empty() ? std::string("R_") : prefixe_rack;
    std::vector<ColonneBase> colonnes;
    Pour_Chaque_Rack(config, racks, [&](int r, const RackRecord& rack) {
        for (int c = 1; c <= MAX_VOIES; ++c) {
            const ChannelRecord& voie = rack.Voie[c];
            const std::string nom = Texte_Champ(voie.Nom_Capteur, sizeof voie.Nom_Capteur);
            // Type 70 adds 40 columns, a mean and then its spread for each prefix: sensor "P1"
            // gives "X1_P1", "E_X1_P1", "Y1_P1", and so on, the order the row writes them in.
            if (voie.Type == TYPE_RINKA) {
                for (const char* prefixe : PREFIXES_TYPE70) {
                    colonnes.push_back({prefixe + nom, false});
                    colonnes.push_back({PREFIXE_ECART_TYPE70 + (prefixe + nom), false});
                }
                continue;
            }
            const GrandeursType* g = Grandeurs_Type(voie.Type);
            if (g == nullptr) continue;
            if (g->prefixe_a != nullptr) colonnes.push_back({g->prefixe_a + nom, false});
            if (g->prefixe_b != nullptr) colonnes.push_back({g->prefixe_b + nom, false});
        }
        // Rack 2 with the default prefix gives "R_2_NbPt", after all that rack's channel columns.
        colonnes.push_back({prefixe + std::to_string(r) + "_NbPt", true});
        for (int k = 1; k <= Nombre_Modules(rack); ++k) {
            // Module names are taken as the configuration holds them; Premier_Nom_Refuse is what
            // screens them.
            colonnes.push_back({Texte_Champ(rack.Module[k].Nom, sizeof rack.Module[k].Nom), true});
        }
    });
    return colonnes;
}

std::string Premier_Nom_Refuse(const std::vector<ColonneBase>& colonnes) {
    for (const ColonneBase& c : colonnes) {
        // An empty name is shown as two quote marks so that the refusal message still names
        // something.
        if (!Identifiant_SQL_Valide(c.nom)) return c.nom.empty() ? std::string("\"\"") : c.nom;
    }
    return "";
}

std::string Texte_Creation_Table(const std::string& table) {
    return "CREATE TABLE " + table +
           "( UTC INTEGER,D_H VARCHAR(40),P_Echantillonnage real,P_Sauvegarde real)";
}

std::string Texte_Ajout_Colonne(const std::string& table, const ColonneBase& colonne) {
    return "ALTER TABLE " + table + " ADD " + colonne.nom + (colonne.entier ? " INTEGER" : " real");
}

std::string Texte_Cle_Primaire(const std::string& table) {
    return "ALTER TABLE " + table + " ADD PRIMARY KEY (D_H)";
}

std::string Texte_Index_Unique(const std::string& table) {
    return "CREATE UNIQUE INDEX " + table + "_D_H ON " + table + " (D_H)";
}

double Moyenne_Element(const RackRecord& rack, int element) {
    // With NbPt at 0 this is infinite or NaN, which Texte_Valeur_Base writes as NULL.
    return rack.Somme[element] / rack.NbPt;
}

double Ecart_Element(const RackRecord& rack, int element) {
    const double moyenne = Moyenne_Element(rack, element);
    // Somme 10, Somme_Carres 60 and NbPt 2 give a mean of 5 and a variance of 30 - 25 = 5, so a
    // spread of about 2.236.
    const double variance = rack.Somme_Carres[element] / rack.NbPt - moyenne * moyenne;
    // Rounding can leave a constant signal a variance just below zero.
    return variance < 0.0 ? 0.0 : std::sqrt(variance);
}

std::string Texte_Valeur_Base(double x) {
    if (!std::isfinite(x)) return "NULL";
    return Texte_Nombre(x, Nombre_Chiffres(x) + 4);
}

namespace {

// The D_H value of a row: date and time, two blanks between them, quoted.
std::string Texte_D_H(const EnteteLigneBase& entete) { return "'" + entete.date + "  " + entete.heure + "'"; }

}  // namespace

VerificationLigne Verification_Ligne(const std::string& table, const EnteteLigneBase& entete) {
    const std::string lignes =
        " WHERE D_H = " + Texte_D_H(entete) + " AND UTC = " + std::to_string(static_cast<int>(entete.secondes));
    VerificationLigne v;
    v.compte = "SELECT COUNT(*) FROM " + table + lignes;
    v.touche = "UPDATE " + table + " SET UTC = UTC" + lignes;
    // " AND 1 = 0" makes the WHERE false for every row while the statement stays valid.
    v.temoin = v.touche + " AND 1 = 0";
    return v;
}

std::string Texte_Ligne_Base(const std::string& table, const EnteteLigneBase& entete,
                             const InstallConfig& config, RackRecord* const* racks,
                             int32_t* code_erreur, bool remet_a_zero) {
    std::string ligne = "INSERT INTO " + table + " VALUES (";
    char nombre[64];
    // The head follows the four fixed columns of Texte_Creation_Table in order: UTC, D_H, then the
    // two periods to one decimal.
    std::snprintf(nombre, sizeof nombre, "%d,", static_cast<int>(entete.secondes));
    ligne += nombre;
    ligne += Texte_D_H(entete) + ",";
    std::snprintf(nombre, sizeof nombre, "%0.1lf,%0.1lf,", entete.periode_acquisition,
                  entete.periode_sauvegarde);
    ligne += nombre;

    Pour_Chaque_Rack(config, racks, [&](int, RackRecord& rack) {
        for (int c = 1; c <= MAX_VOIES; ++c) {
            const int32_t type = rack.Voie[c].Type;
            const GrandeursType* g = Grandeurs_Type(type);
            // This is the same choice as in Colonnes_Base: type 70, or a type with columns; every
            // other channel adds no value.
            if (g == nullptr && type != TYPE_RINKA) continue;
            // The code is rewritten for each channel that has values, so only the last one counts.
            if (code_erreur != nullptr) *code_erreur = rack.NbPt == 0.0 ? ERR_SAUVEGARDE_DIV_ZERO : 0;
            if (type == TYPE_RINKA) {
                // Element k's mean, then its spread, matches the column pairs built from
                // PREFIXES_TYPE70.
                for (int k = 0; k < 20; ++k) {
                    ligne += Texte_Valeur_Base(Moyenne_Element(rack, k)) + ",";
                    ligne += Texte_Valeur_Base(Ecart_Element(rack, k)) + ",";
                }
                if (remet_a_zero) {
                    for (int k = 0; k < 20; ++k) Zero_Element(rack, k);
                }
                continue;
            }
            if (g->prefixe_a != nullptr) ligne += Texte_Valeur_Base(Moyenne_Element(rack, Element_A(c))) + ",";
            if (g->prefixe_b != nullptr) ligne += Texte_Valeur_Base(Moyenne_Element(rack, Element_B(c))) + ",";
            // Both elements are zeroed even when the type has only one column.
            if (remet_a_zero) {
                Zero_Element(rack, Element_A(c));
                Zero_Element(rack, Element_B(c));
            }
        }
        // A count that is not finite or is too large is written as 0, so the cast to long long
        // stays defined.
        const double nbpt = std::isfinite(rack.NbPt) && std::fabs(rack.NbPt) < 1e15 ? rack.NbPt : 0.0;
        std::snprintf(nombre, sizeof nombre, "%lld,", static_cast<long long>(nbpt));
        ligne += nombre;
        for (int k = 1; k <= Nombre_Modules(rack); ++k) {
            std::snprintf(nombre, sizeof nombre, "%d,", static_cast<int>(rack.Module[k].Etat));
            ligne += nombre;
        }
    });
    // Every value ends with a comma, including the last head value, so exactly one trailing comma
    // is removed.
    if (!ligne.empty() && ligne.back() == ',') ligne.pop_back();
    ligne += ")";
    return ligne;
}

void Remise_A_Zero_Sommes_Base(const InstallConfig& config, RackRecord* const* racks) {
    // The channels and elements zeroed here are the ones Texte_Ligne_Base zeroes with
    // remet_a_zero.
    Pour_Chaque_Rack(config, racks, [&](int, RackRecord& rack) {
        for (int c = 1; c <= MAX_VOIES; ++c) {
            const int32_t type = rack.Voie[c].Type;
            if (type == TYPE_RINKA) {
                for (int k = 0; k < 20; ++k) Zero_Element(rack, k);
            } else if (Grandeurs_Type(type) != nullptr) {
                Zero_Element(rack, Element_A(c));
                Zero_Element(rack, Element_B(c));
            }
        }
    });
}

int Classe_Erreur_ADO(const std::string& description) {
    static const char* const ACCESS = "[Microsoft][ODBC Microsoft Access Driver]";
    int classe = 0;
    if (description.find(std::string(ACCESS) + " Syntax error in field definition.") != std::string::npos) {
        classe = 100;
    }
    if (description.find(ACCESS) != std::string::npos) classe = 200;
    // The two additions stack on whatever class is already set, even on 0: a text with only
    // "already exists." gives 20, and driver text with "Table ... already exists." gives 260.
    if (description.find("Table") != std::string::npos) classe += 40;
    if (description.find("already exists.") != std::string::npos) classe += 20;
    return classe != 0 ? classe : ERREUR_ADO_NON_CLASSEE;
}
