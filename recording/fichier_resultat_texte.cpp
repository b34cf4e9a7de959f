/*
 * Builds the text of the daily result file without touching the disk. Entete_Resultat gives the
 * four header lines and Ligne_Resultat gives the data line of one record. Both walk networks
 * 1..Nb_Reseaux and their sensors 1..nb_capteurs in the same order, so each sensor's unit and
 * title cells sit above its value cells. Ligne_Resultat only reads the rack sums and records in
 * elements_utilises which elements it used; the caller then passes that line to
 * Remise_A_Zero_Sommes. The remaining functions build the dated file names.
 */
#include "recording/fichier_resultat_texte.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/nombres.h"
#include "core/texte.h"
#include "sensors/types_capteurs.h"

const char* const VALEUR_ABSENTE = "";

namespace {

constexpr int U_RMS = 51, U_MRAD = 53;

// The quantities recorded for a sensor type, in column order.  Type 40 and
// unknown types have none: no unit, no title, no value, so the columns of the
// titles stay above their units and values.
const QuantiteFichier* Quantites(int32_t type, int& nombre) {
    const TypeCapteur* t = Type_Capteur(type);
    nombre = t ? t->fichier.nombre : 0;
    return t ? t->fichier.quantite : nullptr;
}

// Picks the decimals field of the channel named by d; the two _Plus_1 kinds show one decimal more
// than A or T, and a value outside the enumeration gives 0.
int Decimales_De(const ChannelRecord& v, Decimales d) {
    switch (d) {
    case Decimales::A: return v.Decimales_A;
    case Decimales::B: return v.Decimales_B;
    case Decimales::T: return v.Decimales_T;
    case Decimales::A_Plus_1: return v.Decimales_A + 1;
    case Decimales::T_Plus_1: return v.Decimales_T + 1;
    case Decimales::WPS_A: return v.Decimales_WPS_A;
    case Decimales::WPS_B: return v.Decimales_WPS_B;
    }
    return 0;
}

// A name field of the library is not always terminated within its size.
std::string Nom(const char* champ, std::size_t taille) {
    return std::string(champ, strnlen(champ, taille));
}

// Clamps the count to 0..MAX_RACKS_RECORDS, so a negative or too large count cannot index past the
// record table; it is 0 when the configuration or the table is missing. Nb_Reseaux, Nb_Capteurs
// and Nb_Modules clamp their counts the same way.
int Nb_Racks(const ContexteResultat& c) {
    if (!c.config || !c.racks) return 0;
    int n = c.config->Nb_Racks;
    if (n < 0) n = 0;
    if (n > MAX_RACKS_RECORDS) n = MAX_RACKS_RECORDS;
    return n;
}

int Nb_Reseaux(const ContexteResultat& c) {
    if (!c.config || !c.reseaux) return 0;
    int n = c.config->Nb_Reseaux;
    if (n < 0) n = 0;
    if (n > MAX_RESEAUX_RECORDS) n = MAX_RESEAUX_RECORDS;
    return n;
}

int Nb_Capteurs(const NetworkRecord& n) {
    int k = n.nb_capteurs;
    if (k < 0) k = 0;
    if (k > MAX_CAPTEURS_RECORDS) k = MAX_CAPTEURS_RECORDS;
    return k;
}

int Nb_Modules(const RackRecord& r) {
    int k = r.Nb_Modules;
    if (k < 0) k = 0;
    if (k > MAX_MODULES) k = MAX_MODULES;
    return k;
}

// Returns null both for an empty entry and for a rack whose state is ETAT_RACK_DESACTIVE, so that
// rack is left out of the rack lists of both the header and the line.
const RackRecord* Rack_Actif(const ContexteResultat& c, int r) {
    const RackRecord* rack = c.racks[r];
    return (rack && rack->Etat_Rack != ETAT_RACK_DESACTIVE) ? rack : nullptr;
}

// A missing table gives empty text rather than a null pointer, so the cells can still be built.
const char* Texte_D(const char (*table)[TAILLE_SLOT], int slot) {
    return table ? table[slot] : "";
}

// Unit and title cells of one sensor.
void Cellules_Capteur_Entete(const ContexteResultat& c, const SensorRecord& s, LigneCellules* unites,
                             LigneCellules* titres) {
    // A spread column follows each mean column except when SauvegardeCoupParCoup is 1;
    // Ligne_Resultat tests the same flag, which keeps both sides aligned column for column.
    const bool ecarts = c.SauvegardeCoupParCoup != 1;
    const std::string nom = Nom(s.nom, sizeof s.nom);
    const char* rms = Texte_D(c.textes.D3, U_RMS);
    if (s.type == TYPE_RINKA) {
        // RINKA sensors take 20 quantities whose units repeat every five; negative entries are
        // slots of D4 and positive ones are slots of D3. Nine raw-value columns follow, titled
        // <name>_V1 to <name>_V9, matching the 20 means and 9 raw values of Ligne_Resultat.
        static const int unites70[5] = {-84, -84, -84, U_MRAD, U_MRAD};
        for (int k = 0; k < 20; ++k) {
            if (unites) {
                const int u = unites70[k % 5];
                unites->push_back(Cellule(u < 0 ? Texte_D(c.textes.D4, -u) : Texte_D(c.textes.D3, u)));
                if (ecarts) unites->push_back(Cellule(rms));
            }
            if (titres) {
                const std::string prefixe = Texte_D(c.textes.D4, 63 + k);
                titres->push_back(Cellule(prefixe + nom));
                if (ecarts) titres->push_back(Cellule(std::string(Texte_D(c.textes.D4, 83)) + prefixe + nom));
            }
        }
        for (int k = 1; k <= 9; ++k) {
            if (unites) unites->push_back(Cellule("v"));
            if (titres) titres->push_back(Cellule(nom + "_V" + std::to_string(k)));
        }
        return;
    }
    int nombre = 0;
    const QuantiteFichier* quantites = Quantites(s.type, nombre);
    for (int i = 0; i < nombre; ++i) {
        const QuantiteFichier& q = quantites[i];
        if (unites) {
            // UNITE_LIBRE writes the literal "Unit" instead of a catalogue slot.
            const char* unite = q.unite == UNITE_LIBRE ? "Unit" : Texte_D(c.textes.D3, q.unite);
            unites->push_back(Cellule(unite));
            if (ecarts) unites->push_back(Cellule(rms));
        }
        if (titres) {
            // A quantity with a literal prefix uses it and its literal spread prefix; otherwise
            // the titles come from the D3 slots titre and titre_ecart.
            if (q.prefixe_libre) {
                titres->push_back(Cellule(q.prefixe_libre + nom + q.suffixe));
                if (ecarts) titres->push_back(Cellule(q.prefixe_ecart_libre + nom + q.suffixe));
            } else {
                titres->push_back(Cellule(Texte_D(c.textes.D3, q.titre) + nom + q.suffixe));
                if (ecarts) {
                    titres->push_back(Cellule(Texte_D(c.textes.D3, q.titre_ecart) + nom + q.suffixe));
                }
            }
        }
    }
}

}  // namespace

// Computes the variance as the mean of squares less the square of the mean. Example: sums 6 and 14
// over 3 points give mean 2, variance 14/3 - 4 ≈ 0.667 and spread ≈ 0.816. Both outputs are zeroed
// first, so a false result leaves 0 in each; !(nb_points > 0) also rejects NaN.
bool Moyenne_Ecart(double somme, double somme_carres, double nb_points, double& moyenne,
                   double& ecart) {
    moyenne = 0.0;
    ecart = 0.0;
    if (!(nb_points > 0.0)) return false;
    const double m = somme / nb_points;
    double variance = somme_carres / nb_points - m * m;
    if (!std::isfinite(m) || !std::isfinite(variance)) return false;
    // Rounding can leave a hair below zero for a constant signal.
    if (variance < 0.0) variance = 0.0;
    moyenne = m;
    ecart = std::sqrt(variance);
    return true;
}

std::string Texte_Valeur(double x, int decimales) {
    // A non-finite value writes VALEUR_ABSENTE; otherwise the digit count passed on is
    // Nombre_Chiffres(|x|) plus the decimals.
    if (!std::isfinite(x)) return VALEUR_ABSENTE;
    return Texte_Nombre(x, Nombre_Chiffres(std::fabs(x)) + decimales);
}

std::vector<LigneCellules> Entete_Resultat(const ContexteResultat& c) {
    DebutEntete d;
    d.Periode_Acq = c.Periode_Acq;
    d.Periode_Sauvegarde_Continu = c.Periode_Sauvegarde_Continu;
    d.Type_Heure = c.Type_Heure;
    d.titre_acquisition = Texte_D(c.textes.D1, 42);
    d.titre_sauvegarde = Texte_D(c.textes.D1, 43);
    d.numero = Texte_D(c.textes.D1, 17);
    d.date = Texte_D(c.textes.D1, 0);
    d.heure = Texte_D(c.textes.D1, 1);
    std::vector<LigneCellules> lignes = Debut_Entete(d);
    LigneCellules& l3 = lignes[2];
    LigneCellules& l4 = lignes[3];
    // A network column is written for each index even when its record is missing, just as
    // Ligne_Resultat writes its tab, so the columns stay aligned.
    for (int n = 1; n <= Nb_Reseaux(c); ++n) {
        Colonne_Reseau_Entete(n, l3, l4);
        const NetworkRecord* reseau = c.reseaux[n];
        if (!reseau) continue;
        for (int s = 1; s <= Nb_Capteurs(*reseau); ++s) {
            Cellules_Capteur_Entete(c, reseau->capteur[s], &l3, &l4);
        }
    }
    std::vector<std::pair<int, const RackRecord*>> racks;
    for (int r = 1; r <= Nb_Racks(c); ++r) {
        if (const RackRecord* rack = Rack_Actif(c, r)) racks.emplace_back(r, rack);
    }
    Colonnes_Racks_Entete(racks, Texte_D(c.textes.D3, 55), l3, l4);
    // In per-shot mode the title line ends with the point-name column that closes each data line.
    if (c.SauvegardeCoupParCoup == 1) l4.push_back(Cellule(Texte_D(c.textes.D1, 72)));
    l3.push_back("\n");
    l4.push_back("\n");
    return lignes;
}

LigneResultat Ligne_Resultat(const ContexteResultat& c) {
    LigneResultat resultat;
    LigneCellules& l = resultat.cellules;
    const int nb_racks = Nb_Racks(c);
    // Holds one entry per rack plus an unused entry 0, so the rack number R indexes it directly.
    resultat.elements_utilises.assign(static_cast<std::size_t>(nb_racks) + 1, 0u);
    const bool ecarts = c.SauvegardeCoupParCoup != 1;

    l.push_back(Cellule(std::to_string(c.Numero)));
    l.push_back(Cellule(c.Texte_Date));
    l.push_back(Cellule(c.Texte_Heure));

    // Mean and spread cells of element e of rack R, with `decimales`.
    auto valeurs = [&](const RackRecord* rack, int R, int e, int decimales) {
        double moyenne = 0.0;
        double ecart = 0.0;
        const bool ok = rack && Moyenne_Ecart(rack->Somme[e], rack->Somme_Carres[e], rack->NbPt,
                                              moyenne, ecart);
        l.push_back(Cellule(ok ? Texte_Valeur(moyenne, decimales) : VALEUR_ABSENTE));
        if (ecarts) l.push_back(Cellule(ok ? Texte_Valeur(ecart, decimales) : VALEUR_ABSENTE));
        // The bit is set whenever the rack exists, even if the mean could not be computed, so an
        // element read while empty or not finite still has its sums zeroed.
        if (rack) resultat.elements_utilises[static_cast<std::size_t>(R)] |= (1u << e);
    };

    for (int n = 1; n <= Nb_Reseaux(c); ++n) {
        // One tab per network, present or not, mirrors Colonne_Reseau_Entete in the header.
        l.push_back("\t");
        const NetworkRecord* reseau = c.reseaux[n];
        if (!reseau) continue;
        for (int s = 1; s <= Nb_Capteurs(*reseau); ++s) {
            const SensorRecord& capteur = reseau->capteur[s];
            const bool rinka = capteur.type == TYPE_RINKA;
            int nombre = 0;
            const QuantiteFichier* quantites = Quantites(capteur.type, nombre);
            // Types without quantities have no header cells, so they write nothing here either.
            if (!rinka && nombre == 0) continue;

            const int R = capteur.rack_valeurs;
            const int voie = capteur.voie;
            // Some cases leave rack null: a rack number outside 1..nb_racks, or a channel outside
            // 1..MAX_VOIES for a non-RINKA sensor. The cells are then written as VALEUR_ABSENTE,
            // no sums are marked, and the line is flagged as having a rack without a sample.
            const RackRecord* rack = (R >= 1 && R <= nb_racks) ? c.racks[R] : nullptr;
            if (!rinka && (voie < 1 || voie > MAX_VOIES)) rack = nullptr;
            // A rack the operator deactivated has no sample by choice: it
            // would otherwise hold the alarm up for as long as it stays off.
            const bool desactive = rack && rack->Etat_Rack == ETAT_RACK_DESACTIVE;
            if (!desactive && (!rack || !(rack->NbPt > 0.0))) resultat.rack_sans_echantillon = true;

            if (rinka) {
                // All RINKA values use the decimals of channel 1. Elements 0 to 19 are the 20
                // quantities; Valeur_Brute[0..8] are the nine raw values, written as they are
                // rather than averaged.
                const int decimales = rack ? rack->Voie[1].Decimales_70 : 0;
                for (int k = 0; k < 20; ++k) valeurs(rack, R, k, decimales);
                for (int k = 0; k < 9; ++k) {
                    l.push_back(Cellule(rack ? Texte_Valeur(rack->Valeur_Brute[k], decimales)
                                             : VALEUR_ABSENTE));
                }
                continue;
            }
            for (int i = 0; i < nombre; ++i) {
                const QuantiteFichier& q = quantites[i];
                // Each channel owns two elements, A then B: channel 3 with element_b gives e =
                // 2*2+1 = 5. With no rack, e is forced to 0, but no bit is set because the lambda
                // marks only when rack is set.
                const int e = 2 * (voie - 1) + (q.element_b ? 1 : 0);
                const int decimales = rack ? Decimales_De(rack->Voie[voie], q.decimales) : 0;
                valeurs(rack, R, rack ? e : 0, decimales);
            }
        }
    }
    for (int r = 1; r <= nb_racks; ++r) {
        const RackRecord* rack = Rack_Actif(c, r);
        if (!rack) continue;
        const double nb = rack->NbPt;
        long long entier = 0;
        // NbPt is a double and is written as a whole count only when finite, positive and below
        // 9e18, which keeps the cast within long long; any other value writes 0.
        if (std::isfinite(nb) && nb > 0.0 && nb < 9.0e18) entier = static_cast<long long>(nb);
        l.push_back(Cellule(std::to_string(entier)));
    }
    for (int r = 1; r <= nb_racks; ++r) {
        const RackRecord* rack = Rack_Actif(c, r);
        if (!rack) continue;
        // Module states of each active rack, for modules 1..Nb_Modules, follow all the sample
        // counts.
        for (int k = 1; k <= Nb_Modules(*rack); ++k) {
            l.push_back(Cellule(std::to_string(rack->Module[k].Etat)));
        }
    }
    // Per-shot mode closes the line with the measuring point name, under the title added by
    // Entete_Resultat.
    if (c.SauvegardeCoupParCoup == 1) l.push_back(Cellule(c.Nom_Point_Mesure));
    l.push_back("\n");
    return resultat;
}

// Only elements marked in the line are zeroed, so elements that fed no cell keep accumulating. The
// rack table is indexed up to elements_utilises.size() - 1, which is the nb_racks that
// Ligne_Resultat used, so the same records must be passed. Only bits 0 to 19 are examined.
void Remise_A_Zero_Sommes(const LigneResultat& ligne, const InstallConfig* config,
                          RackRecord* const* racks) {
    if (!config || !racks) return;
    for (std::size_t r = 1; r < ligne.elements_utilises.size(); ++r) {
        RackRecord* rack = racks[r];
        if (!rack) continue;
        for (int e = 0; e < 20; ++e) {
            if (ligne.elements_utilises[r] & (1u << e)) {
                rack->Somme[e] = 0.0;
                rack->Somme_Carres[e] = 0.0;
            }
        }
    }
}

std::string Suffixe_Date(int jour, int mois, int annee) {
    char texte[40];
    // Day and month take two digits and the year is written as it is: a four-digit year makes a
    // 15-character suffix, or 14 characters without its leading underscore.
    std::snprintf(texte, sizeof texte, "_%02d_%02d_%d.TXT", jour, mois, annee);
    return texte;
}

std::string Redate_Rotation(const std::string& texte, std::size_t longueur_nom, int jour, int mois,
                            int annee) {
    const std::string suffixe = Suffixe_Date(jour, mois, annee);
    // Example: a 20-character text keeps its first 6 characters and gets the 14-character date and
    // extension; a 10-character one loses its last 4 and gets the full suffix; a text shorter than
    // 4 just has the suffix appended.
    if (longueur_nom > 14 && texte.size() >= 14) {
        return texte.substr(0, texte.size() - 14) + suffixe.substr(1);
    }
    if (texte.size() >= 4) return texte.substr(0, texte.size() - 4) + suffixe;
    return texte + suffixe;
}

std::string Chemin_Jour(const std::string& chemin, const std::string& nom,
                        const std::string& nom_seul, int jour, int mois, int annee) {
    // Example: chemin "C:\R\JOUR.TXT" with nom "JOUR.TXT" leaves the directory "C:\R\"; nom_seul
    // "JOUR.TXT" gives the stem "JOUR", so the result is "C:\R\JOUR" followed by the date suffix.
    if (nom.size() > chemin.size()) return std::string();
    const std::string repertoire = chemin.substr(0, chemin.size() - nom.size());
    const std::string tige = nom_seul.size() >= 4 ? nom_seul.substr(0, nom_seul.size() - 4) : nom_seul;
    return repertoire + tige + Suffixe_Date(jour, mois, annee);
}

std::string Suffixe_Maree(int32_t elevation_deviation, int32_t direct_indirect) {
    // A nonzero elevation_deviation gives D and 0 gives E. For E, direct_indirect values 0, 1 and
    // 2 give "_TM_E", "_TM_ED" and "_TM_EI"; any other value gives an empty suffix.
    const char* lettre = elevation_deviation == 0 ? "E" : "D";
    switch (direct_indirect) {
    case 0: return std::string("_TM_") + lettre;
    case 1: return std::string("_TM_") + lettre + "D";
    case 2: return std::string("_TM_") + lettre + "I";
    default: return "";
    }
}
