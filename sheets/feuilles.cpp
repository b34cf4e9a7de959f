/*
 * Holds the ten heap-allocated sheet slots, their start values and reset, and the value of a point
 * on an axis. Initialise_Feuille and Raz_Feuille both go through Efface_Definition and differ only
 * in what each clears besides it. Sensor values are reached only through AccesCapteurs, whose
 * shared implementation reads Config_Inst and Tab_Reseaux with bounds checks. Valeur_Point sums an
 * axis offset and signed sensor values, giving NaN as soon as one set term cannot be resolved.
 */
#include "sheets/feuilles.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "core/records.h"
#include "platform/instrio32_records.h"

// Entries stay null until Alloue_Table_Feuilles fills them.
SheetRecord* Table_Feuilles[NB_FEUILLES] = {};
int32_t Feuille_Courante = 0;
int32_t Feuille_Affichee = 0;
int32_t Nb_Feuilles_Ouvertes = 0;

namespace {

// The mark of a value that cannot be computed; Valeur_Valide rejects it.
constexpr double INVALIDE = std::numeric_limits<double>::quiet_NaN();

class CapteursPartages final : public AccesCapteurs {
public:
    int Nb_Reseaux() const override {
        if (Config_Inst == nullptr) return 0;
        const int n = Config_Inst->Nb_Reseaux;
        if (n < 0) return 0;
        // Networks are indexed from 1, so the highest usable index is the table size less one. For
        // example, a table of 10 allows at most 9 networks, indexed 1..9.
        return n < TAILLE_TAB_RESEAUX ? n : TAILLE_TAB_RESEAUX - 1;
    }
    int Nb_Capteurs(int reseau) const override {
        // Guards both the index and a null network record, so Capteur never dereferences an
        // unchecked network.
        if (reseau < 1 || reseau > Nb_Reseaux() || Tab_Reseaux[reseau] == nullptr) return 0;
        const int n = Tab_Reseaux[reseau]->nb_capteurs;
        if (n < 0) return 0;
        return n <= MAX_CAPTEURS_RECORDS ? n : MAX_CAPTEURS_RECORDS;
    }
    const SensorRecord* Capteur(int reseau, int capteur) const override {
        // For a bad network Nb_Capteurs gives 0, so this single check also covers the network
        // index.
        if (capteur < 1 || capteur > Nb_Capteurs(reseau)) return nullptr;
        return &Tab_Reseaux[reseau]->capteur[capteur];
    }
};

void Efface_Terme(SensorTerm& t) {
    t.voie = 0;
    // A cleared term counts as positive if it is later filled without a sign.
    t.signe = 1;
    t.reseau = 0;
    t.capteur = 0;
    std::memset(t.libelle, 0, sizeof t.libelle);
    std::memset(t.nom_capteur, 0, sizeof t.nom_capteur);
}

// What the start values and the reset have in common.
void Efface_Definition(SheetRecord& f) {
    // Fields left out here (the processing pointers, PREMIERE_VALEUR, DATE, plan, SEUIL_VOIE,
    // thresholds) are what the two callers treat differently.
    f.active = 0;
    f.enregistrement = 0;
    std::memset(f.chemin_fe, 0, sizeof f.chemin_fe);
    std::memset(f.nom_fe, 0, sizeof f.nom_fe);
    std::memset(f.chemin_resultats, 0, sizeof f.chemin_resultats);
    // The handle is dropped, not closed.
    f.fichier_resultats = nullptr;
    for (SheetPoint& p : f.points) {
        p.nb_termes = 0;
        for (SheetAxis& a : p.axes) {
            a.offset_axe = 0.0;
            for (SensorTerm& t : a.termes) Efface_Terme(t);
        }
    }
    for (int32_t& n : f.nb_points_axe) n = 0;
    f.NB_POINTS = 0;
    f.NATURE_TRAITEMENT = 0;
    f.REF_TRAITEMENT = 0;
    f.POINT_REF = 0;
    f.POINT_A = 0;
    f.POINT_B = 0;
    f.POINT_C = 0;
    f.NB_POINTS_MOYENNE = 0;
    f.AXE_CALCUL = 0;
    f.moyenne_init = 0.0;
    for (double& r : f.resultats) r = 0.0;
    for (int32_t& m : f.points_moyenne) m = 0;
    f.TYPE_GRAPHIQUE = 0;
    f.couleur = COULEUR_FEUILLE[0];
    for (auto& sommet : f.POINT_1)
        for (double& x : sommet) x = 0.0;
    for (double& x : f.CENTRE) x = 0.0;
    f.RAYON = 0.0;
}

// Copies a C text into a fixed field, always terminated; false when it does
// not fit.
template <std::size_t N>
bool Copie_Texte(char (&champ)[N], const char* texte) {
    // texte must not be null. With N = 11, a 10-character text fits with its terminator and an
    // 11-character one is refused.
    const std::size_t n = std::strlen(texte);
    if (n >= N) return false;
    std::memset(champ, 0, N);
    std::memcpy(champ, texte, n);
    return true;
}

}  // namespace

const AccesCapteurs& Capteurs_Partages() {
    // Built once, on the first call, and shared by every caller.
    static const CapteursPartages capteurs;
    return capteurs;
}

bool Alloue_Table_Feuilles() {
    // Allocated slots are skipped, so a later call only fills gaps. On failure, the slots
    // allocated before it are kept.
    for (SheetRecord*& f : Table_Feuilles) {
        if (f != nullptr) continue;
        f = new (std::nothrow) SheetRecord();
        if (f == nullptr) return false;
        Initialise_Feuille(*f);
    }
    return true;
}

void Initialise_Feuille(SheetRecord& f) {
    // Zeroes every field first, including those Efface_Definition never touches.
    std::memset(static_cast<void*>(&f), 0, sizeof f);
    Efface_Definition(f);
    // A fresh slot drives no relay: channel 0 is a channel of the card.
    f.SEUIL_VOIE = SANS_RELAIS;
    // Null pointers are set explicitly rather than relying on the zeroed bytes.
    for (SheetPoint& p : f.points) p.traitement = nullptr;
    f.calcul3d = nullptr;
}

void Raz_Feuille(SheetRecord& f) {
    Efface_Definition(f);
    // Only these three are cleared beyond the definition; the pointers, initial values, date and
    // relay channel are left as they were.
    f.AXE_AFFICH_INSTALL = 0;
    f.SEUIL_BAS = 0.0;
    f.SEUIL_HAUT = 0.0;
}

int Feuille_Libre(SheetRecord* const table[NB_FEUILLES]) {
    for (int s = 0; s < NB_FEUILLES; ++s) {
        // Unallocated slots are never returned, so -1 also means no slot is allocated.
        if (table[s] != nullptr && table[s]->active == 0) return s;
    }
    return -1;
}

void Copie_Definition_Feuille(const SheetRecord& source, SheetRecord& cible) {
    // A self-copy returns before the target is marked inactive.
    if (&source == &cible) return;
    // Names, paths, file handle, initial values, date, relay channel, plan and the owned pointers
    // are not copied.
    cible.active = 0;
    cible.NB_POINTS = source.NB_POINTS;
    for (int p = 0; p <= MAX_POINTS_FEUILLE; ++p) {
        const SheetPoint& de = source.points[p];
        SheetPoint& vers = cible.points[p];
        vers.nb_termes = de.nb_termes;
        vers.objet = de.objet;
        for (int a = 0; a < NB_AXES; ++a) {
            vers.axes[a].offset_axe = de.axes[a].offset_axe;
            // Whole terms are copied, including point 0 and term 0 and their sensor texts.
            for (int k = 0; k <= MAX_TERMES_AXE; ++k) vers.axes[a].termes[k] = de.axes[a].termes[k];
        }
    }
    for (int a = 0; a < NB_AXES; ++a) cible.nb_points_axe[a] = source.nb_points_axe[a];
    cible.NATURE_TRAITEMENT = source.NATURE_TRAITEMENT;
    cible.SEUIL_SAUVEGARDE = source.SEUIL_SAUVEGARDE;
    cible.REF_TRAITEMENT = source.REF_TRAITEMENT;
    cible.POINT_REF = source.POINT_REF;
    cible.POINT_A = source.POINT_A;
    cible.POINT_B = source.POINT_B;
    cible.POINT_C = source.POINT_C;
    cible.NB_POINTS_MOYENNE = source.NB_POINTS_MOYENNE;
    cible.AXE_CALCUL = source.AXE_CALCUL;
    cible.AXE_AFFICH_INSTALL = source.AXE_AFFICH_INSTALL;
    cible.POINT_REF_1 = source.POINT_REF_1;
    cible.POINT_REF_2 = source.POINT_REF_2;
    cible.moyenne_init = source.moyenne_init;
    for (int p = 0; p <= MAX_POINTS_FEUILLE; ++p) cible.points_moyenne[p] = source.points_moyenne[p];
    cible.TYPE_GRAPHIQUE = source.TYPE_GRAPHIQUE;
    cible.couleur = source.couleur;
    std::memcpy(cible.POINT_1, source.POINT_1, sizeof cible.POINT_1);
    std::memcpy(cible.CENTRE, source.CENTRE, sizeof cible.CENTRE);
    cible.RAYON = source.RAYON;
    cible.SEUIL_BAS = source.SEUIL_BAS;
    cible.SEUIL_HAUT = source.SEUIL_HAUT;
}

void Compte_Termes(SheetRecord& f) {
    // Counts are rebuilt from zero on each call.
    for (int32_t& n : f.nb_points_axe) n = 0;
    for (int p = 0; p <= MAX_POINTS_FEUILLE; ++p) {
        SheetPoint& point = f.points[p];
        point.nb_termes = 0;
        // Points outside 1..NB_POINTS, point 0 included, end with nb_termes 0 and count on no
        // axis.
        if (p < 1 || p > f.NB_POINTS) continue;
        for (int a = 0; a < NB_AXES; ++a) {
            int sur_axe = 0;
            for (int k = 1; k <= MAX_TERMES_AXE; ++k) {
                const SensorTerm& t = point.axes[a].termes[k];
                // For example, terms 1 and 3 set on X and none on Y or Z give nb_termes 2 and add
                // 1 to nb_points_axe[0].
                if (t.reseau != 0 && t.capteur != 0) ++sur_axe;
            }
            point.nb_termes += sur_axe;
            if (sur_axe > 0) ++f.nb_points_axe[a];
        }
    }
}

bool Nomme_Feuille(SheetRecord& f, const char* chemin, const char* nom) {
    if (chemin == nullptr || nom == nullptr) return false;
    // Both lengths are checked before either copy, so a refusal leaves the two fields unchanged.
    if (std::strlen(chemin) >= sizeof f.chemin_fe || std::strlen(nom) >= sizeof f.nom_fe) {
        return false;
    }
    Copie_Texte(f.chemin_fe, chemin);
    Copie_Texte(f.nom_fe, nom);
    return true;
}

void Nom_Feuille_Demarrage(const char* nom_configure, char (&nom)[TAILLE_TEXTE_FEUILLE]) {
    // nom is an array reference, so sizeof is TAILLE_TEXTE_FEUILLE.
    std::memset(nom, 0, sizeof nom);
    if (nom_configure == nullptr) return;
    // The name of a sheet of a sub-folder is its file's, as the chooser gives
    // it: a separator in it would put its results file in a folder of its own.
    for (const char* c = nom_configure; *c; ++c)
        if (*c == '\\' || *c == '/') nom_configure = c + 1;
    std::size_t n = std::strlen(nom_configure);
    // "sous\essai.fe" becomes "essai.fe" (8 characters), then 5 characters, "essai". A name of 3
    // characters or fewer gives an empty text.
    n = n > 3 ? n - 3 : 0;
    // The last byte is kept for the terminator.
    if (n >= sizeof nom) n = sizeof nom - 1;
    std::memcpy(nom, nom_configure, n);
}

double Valeur_Point(const SheetRecord& f, int point, int axe, const AccesCapteurs& capteurs) {
    // Point 0 is refused as well.
    if (point < 1 || point > MAX_POINTS_FEUILLE || axe < 0 || axe >= NB_AXES) return INVALIDE;
    const SheetAxis& a = f.points[point].axes[axe];
    // With no term set, the value is the offset alone.
    double valeur = a.offset_axe;
    for (int k = 1; k <= MAX_TERMES_AXE; ++k) {
        const SensorTerm& t = a.termes[k];
        // An empty term is skipped, not an error.
        if (t.reseau == 0 || t.capteur == 0) continue;
        const SensorRecord* c = capteurs.Capteur(t.reseau, t.capteur);
        // One unresolved term or out-of-range voie makes the whole value NaN.
        if (c == nullptr || t.voie < 0 || t.voie > MAX_VOIE_TERME) return INVALIDE;
        // Any sign other than -1 counts as +1.
        valeur += (t.signe == -1 ? -1.0 : 1.0) * c->valeur[t.voie];
    }
    return valeur;
}

double Valeur_Point(int feuille, int point, int axe) {
    // The slot index and its allocation are checked before use.
    if (feuille < 0 || feuille >= NB_FEUILLES || Table_Feuilles[feuille] == nullptr) return INVALIDE;
    return Valeur_Point(*Table_Feuilles[feuille], point, axe, Capteurs_Partages());
}

// False for NaN and for both infinities.
bool Valeur_Valide(double x) { return std::isfinite(x); }
