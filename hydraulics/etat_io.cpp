/*
 * Decides, without drawing, what the input/output table shows. Each channel input is classed
 * against the band its sensor type gives it (U, K or the circuit pressure), and each class and
 * rack state maps to a bitmap resource name. Maj_Rack and Reconstruit_Rack write rack rows and
 * channel rows into a SensorDisplayTable from a SourcesTableIO. Channel rows are packed: the rows
 * of rack S start after the rows of racks 1..S-1, counted by Voies_Rack_Table, so rebuilding one
 * rack depends on the lower racks as they are now.
 */
#include "hydraulics/etat_io.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/reglages.h"

namespace {

// Columns lit blue for a disabled channel, by its saved type; 0 when the
// saved type leaves the classes as they were.
unsigned Colonnes_Coupees(int32_t type_sauve) {
    // An unknown saved type (null from Type_Capteur) gives 0, so the row keeps the classes it had.
    const TypeCapteur* t = Type_Capteur(type_sauve);
    return t ? t->io.coupees : 0;
}

// The pressure band ignores x and judges the circuit pressure held in s instead; Aucune, or any
// value outside the enum, gives CLASSE_SANS.
int32_t Classe_Entree(BandeIO bande, double x, const SourcesTableIO& s) {
    switch (bande) {
    case BandeIO::U:
        return Classe_Bande_U(x);
    case BandeIO::U_Stricte:
        return Classe_Bande_U(x, true);
    case BandeIO::K:
        return Classe_Bande_K(x);
    case BandeIO::Pression:
        return Classe_Pression(s.pression, s.pression_mini, s.pression_maxi);
    case BandeIO::Aucune:
        break;
    }
    return CLASSE_SANS;
}

// Index 0, an index above nb_racks or beyond the array, a null rack array and a null slot all give
// null.
RackRecord* Rack_De(const SourcesTableIO& s, int i) {
    if (!s.racks || i < 1 || i > s.nb_racks || i >= TAILLE_TAB_RACKS) return nullptr;
    return s.racks[i];
}

// The source name need not end within max; the copy stops at max, at the first null or at 15
// characters, so dest always ends with a terminator. A 20-character name keeps its first 15.
void Copie_Nom(char (&dest)[16], const char* source, size_t max) {
    size_t n = 0;
    while (n < max && n < sizeof dest - 1 && source[n]) ++n;
    std::memcpy(dest, source, n);
    dest[n] = '\0';
}

}  // namespace

int32_t Classe_Bande_U(double x, bool borne_haute_stricte) {
    if (!(x > -15.0)) return CLASSE_HORS_BORNES;  // NaN too
    if (x < 0.0) return CLASSE_SOUS;
    if (x <= 0.5) return CLASSE_BAS;
    if (x <= 4.0) return CLASSE_NORMAL_BAS;
    if (x <= 6.0) return CLASSE_MILIEU;
    if (x <= 9.5) return CLASSE_NORMAL_HAUT;
    if (x <= 10.0) return CLASSE_HAUT;
    if (borne_haute_stricte ? x < 15.0 : x <= 15.0) return CLASSE_SUR;
    return CLASSE_HORS_BORNES;
}

// Unlike the U bands, every upper bound here is exclusive: -9.0 falls in CLASSE_NORMAL_BAS, 2.0 in
// CLASSE_NORMAL_HAUT, and 15.0 is out of bounds.
int32_t Classe_Bande_K(double x) {
    if (!(x > -15.0)) return CLASSE_HORS_BORNES;
    if (x < -10.0) return CLASSE_SOUS;
    if (x < -9.0) return CLASSE_BAS;
    if (x < -2.0) return CLASSE_NORMAL_BAS;
    if (x < 2.0) return CLASSE_MILIEU;
    if (x < 9.0) return CLASSE_NORMAL_HAUT;
    if (x < 10.0) return CLASSE_HAUT;
    if (x < 15.0) return CLASSE_SUR;
    return CLASSE_HORS_BORNES;
}

int32_t Classe_Pression(double pression, double mini, double maxi) {
    // A pressure not read yet, or a band that cannot judge it, has no class:
    // neither a leak nor an overpressure.
    if (!std::isfinite(pression) || !Bande_Pression_Valide(mini, maxi)) return CLASSE_SANS;
    // Both limits count as normal: with mini 2 and maxi 5, 5.0 is CLASSE_PRESSION_NORMALE and 5.01
    // is CLASSE_PRESSION_HAUTE.
    if (pression < mini) return CLASSE_PRESSION_BASSE;
    if (pression <= maxi) return CLASSE_PRESSION_NORMALE;
    return CLASSE_PRESSION_HAUTE;
}

// An unknown type shows every column (COLONNES_IO).
unsigned Colonnes_Affichees(int32_t type) {
    const TypeCapteur* t = Type_Capteur(type);
    return t ? t->io.affichees : COLONNES_IO;
}

// Under and over range share the red bitmap with low and high pressure. Any value outside
// ClasseNiveau gives null.
const char* Bitmap_Classe(int32_t classe) {
    switch (classe) {
    case CLASSE_SANS:
        return "ALARME_SANS_VIDE";
    case CLASSE_SOUS:
    case CLASSE_SUR:
        return "ALARME_ROUGE";
    case CLASSE_BAS:
    case CLASSE_HAUT:
        return "ALARME_ORANGE";
    case CLASSE_NORMAL_BAS:
    case CLASSE_NORMAL_HAUT:
        return "ALARME_NORMAL";
    case CLASSE_MILIEU:
        return "ALARME_VERTE";
    case CLASSE_PRESSION_BASSE:
    case CLASSE_PRESSION_HAUTE:
        return "ALARME_ROUGE";
    case CLASSE_PRESSION_NORMALE:
        return "ALARME_VERTE";
    case CLASSE_VOIE_COUPEE:
        return "ALARME_BLEU";
    case CLASSE_HORS_BORNES:
        return "ALARME_HORS_BORNES";
    default:
        return nullptr;
    }
}

// Only the display states 0, 1, 3, 5 and 6 have bitmaps. State 0 uses the empty cell when
// table_seule is set.
const char* Bitmap_Etat_Rack(int32_t etat, bool table_seule) {
    switch (etat) {
    case 0:
        return table_seule ? "ALARME_SANS_VIDE" : "ALARME_SANS";
    case 1:
        return "ALARME_ROUGE";
    case 3:
        return "ALARME_VERTE";
    case 5:
        return "ALARME_BLEU";
    case 6:
        return "ALARME_JAUNE";
    default:
        return nullptr;
    }
}

int32_t Etat_Affiche_Rack(int32_t etat_rack) {
    switch (etat_rack) {
    case ETAT_RACK_ACTIF:
        return 3;
    case ETAT_RACK_DECLENCHE:
        return 6;
    case ETAT_RACK_DESACTIVE:
        return 5;
    default:
        return -1;
    }
}

// A RINKA rack, recognised by the type of its channel 1, takes one row whatever its counts.
// Otherwise 4 A and 6 B channels take 6 rows, and negative counts take 0.
int Voies_Rack_Table(const RackRecord& r) {
    if (r.Voie[1].Type == TYPE_RINKA) return 1;
    return std::clamp(std::max(r.Nb_Voies_A, r.Nb_Voies_B), 0, MAX_VOIES);
}

namespace {
// Only the rack row is set. A rack state with no display value (-1) leaves the row's previous
// etat.
void Ligne_Rack(SensorDisplayTable& t, const RackRecord& r, int S) {
    if (S < 1 || S >= AFFICHAGE_RACKS) return;  // beyond the rack rows
    EtatRack& e = t.rack[S];
    e.numero_rack = r.Numero_Rack;
    const int32_t etat = Etat_Affiche_Rack(r.Etat_Rack);
    if (etat >= 0) e.etat = etat;
}
}  // namespace

// nb_racks_affiches follows the source even when S has no rack. With 5 racks, S 7 updates rack 5
// and returns 5; S 0 or a null rack returns 0.
int Maj_Rack(SensorDisplayTable& t, const SourcesTableIO& s, int S) {
    t.nb_racks_affiches = s.nb_racks;
    S = std::min(S, s.nb_racks);
    RackRecord* r = Rack_De(s, S);
    if (!r) return 0;
    Ligne_Rack(t, *r, S);
    return S;
}

// Unlike Maj_Rack, S is not lowered: an S past the rack count changes nothing but
// nb_racks_affiches.
void Reconstruit_Rack(SensorDisplayTable& t, const SourcesTableIO& s, int S) {
    t.nb_racks_affiches = s.nb_racks;
    RackRecord* r = Rack_De(s, S);
    if (!r) return;
    Ligne_Rack(t, *r, S);

    // The first row of rack S is the sum of the rows of racks 1..S-1. When racks 1 and 2 take 4
    // and 6 rows, rack 3 starts at row 10.
    int compteur = 0;
    for (int i = 1; i < S; ++i)
        if (const RackRecord* q = Rack_De(s, i)) compteur += Voies_Rack_Table(*q);
    // fin_rack is where the rack's rows end when every channel is shown, capped at the table size;
    // it bounds the clearing loop below.
    const int fin_rack = std::min(compteur + Voies_Rack_Table(*r), AFFICHAGE_LIGNES);

    // A skipped channel (unknown type, a type without a row, or masked) takes no row, so the
    // channels after it move up one row.
    for (int v = 1; v <= Voies_Rack_Table(*r) && compteur < AFFICHAGE_LIGNES; ++v) {
        const ChannelRecord& c = r->Voie[v];
        const int32_t type = c.Type;
        const bool masquee =
            s.voies_masquees && S < TAILLE_TAB_RACKS && s.voies_masquees[S][v] == 1;
        SensorDisplayRow& l = t.ligne[compteur];
        // A disabled channel (type 0) still takes a row and its name. Its classes come from its
        // saved type, or stay as they were when that type lights no column.
        if (type == 0) {
            const unsigned coupees = Colonnes_Coupees(c.Type_Sauve);
            if (coupees != 0)
                for (int k = 0; k < 5; ++k)
                    l.niveau[k] = (coupees >> k & 1u) ? CLASSE_VOIE_COUPEE : CLASSE_SANS;
        } else {
            const TypeCapteur* t = Type_Capteur(type);
            if (t == nullptr || !t->io.ligne) continue;
            if (t->io.masquable && masquee) continue;
            // Input k of channel v reads raw value 2*(v-1)+k, so channel 3 reads values 4 and 5.
            // Columns that no input names stay CLASSE_SANS.
            int32_t niveau[5] = {};
            for (int k = 0; k < 2; ++k) {
                const EntreeIO& entree = t->io.entree[k];
                if (entree.colonne >= 0)
                    niveau[entree.colonne] =
                        Classe_Entree(entree.bande, r->Valeur_Brute[2 * (v - 1) + k], s);
            }
            std::memcpy(l.niveau, niveau, sizeof niveau);
            l.numero_rack = r->Numero_Rack;
        }
        l.type = type;
        Copie_Nom(l.nom, c.Nom_Capteur, sizeof c.Nom_Capteur);
        ++compteur;
        // This function only raises nb_lignes; emptying rows does not lower it.
        t.nb_lignes = std::max(t.nb_lignes, compteur);
    }
    // Rows this rack held before and no longer fills would show a stale name.
    for (int i = compteur; i < fin_rack; ++i) {
        t.ligne[i].nom[0] = '\0';
        t.ligne[i].type = 0;
        for (int k = 0; k < 5; ++k) t.ligne[i].niveau[k] = CLASSE_SANS;
    }
}
