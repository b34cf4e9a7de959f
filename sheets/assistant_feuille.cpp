/*
 * Rules of the sheet wizard that test or change a SheetRecord without any window. Points are
 * numbered 1..NB_POINTS within MAX_POINTS_FEUILLE, and terms 1..MAX_TERMES_AXE on each axis. A
 * term counts only when both its network and its sensor are non-zero, and Choisit_Capteur,
 * Vide_Point and the point copy keep each point's nb_termes equal to that count. Adding and
 * copying a point need at least two points, and removing never goes below two. Termine_Points
 * fills the shared Nb_Points_Par_Axe that page 2 reads, and the Termine_ and Retour_ functions set
 * or undo each page's fields as the user moves forward or back.
 */
#include "sheets/assistant_feuille.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/nombres.h"
#include "sheets/fichier_feuille.h"

// Filled only by Termine_Points; all zero until page 1 first moves on.
int Nb_Points_Par_Axe[NB_AXES] = {};

namespace {

// Scroll requests as the platform numbers them.
constexpr int LIGNE_HAUT = 0, LIGNE_BAS = 1, PAGE_HAUT = 2, PAGE_BAS = 3, POSITION = 4;

bool Point_Valide(const SheetRecord& f, int p) {
    // A negative NB_POINTS counts as zero, so then no point is valid.
    return p >= 1 && p <= MAX_POINTS_FEUILLE && p <= std::max(f.NB_POINTS, 0);
}

template <std::size_t N>
void Copie_Texte(char (&cible)[N], const char* source) {
    // A source longer than the buffer is truncated; null stores an empty text.
    std::snprintf(cible, N, "%s", source ? source : "");
}

}  // namespace

bool Terme_Utilise(const SensorTerm& t) {
    return t.reseau != 0 && t.capteur != 0;
}

int Termes_Utilises(const SheetRecord& f, int p) {
    // Points and terms are 1-based: index 0 is never counted.
    if (p < 1 || p > MAX_POINTS_FEUILLE) return 0;
    int n = 0;
    for (int a = 0; a < NB_AXES; ++a)
        for (int t = 1; t <= MAX_TERMES_AXE; ++t)
            if (Terme_Utilise(f.points[p].axes[a].termes[t])) ++n;
    return n;
}

bool Suivant_Points_Permis(const SheetRecord& f) {
    const int n = std::clamp(f.NB_POINTS, 0, MAX_POINTS_FEUILLE);
    if (n < 1) return false;
    // Example: with 3 points, points 1 and 2 each need a used term and point 3 may be empty; with
    // 2 points, both need one.
    for (int p = 1; p < n; ++p)
        if (Termes_Utilises(f, p) == 0) return false;
    return n > 2 || Termes_Utilises(f, n) > 0;
}

bool Ajout_Points_Permis(const SheetRecord& f, int haut, int bas) {
    return Termes_Utilises(f, haut) > 0 && Termes_Utilises(f, bas) > 0;
}

bool Lit_Reel_Champ(const std::string& texte, Bornes bornes, double& v) {
    double x = 0.0;
    // A refused text leaves v unchanged; an accepted one is stored as the file would read it back.
    if (!Lit_Saisie_Bornee(texte.c_str(), bornes, x)) return false;
    v = Valeur_Fichier_Feuille(x);
    return true;
}

std::string Texte_Reel_Champ(double v) {
    // NaN and infinities are shown as "0.0" as well.
    if (v == 0.0 || !std::isfinite(v)) return "0.0";
    return Texte_Reel_Court(v);
}

void Choisit_Capteur(SheetRecord& f, int p, int a, int t, int reseau, int capteur, const char* nom,
                     const char* libelle) {
    // Any index out of range changes nothing.
    if (p < 1 || p > MAX_POINTS_FEUILLE || a < 0 || a >= NB_AXES || t < 1 || t > MAX_TERMES_AXE)
        return;
    SensorTerm& terme = f.points[p].axes[a].termes[t];
    const bool avant = Terme_Utilise(terme);
    // A half-set choice is cleared whole, so a term is either fully used or fully empty.
    if (reseau == 0 || capteur == 0) reseau = capteur = 0;
    terme.reseau = reseau;
    terme.capteur = capteur;
    const bool apres = Terme_Utilise(terme);
    // An empty term names no sensor: the file then stores "0" for it.
    Copie_Texte(terme.libelle, apres ? nom : "");
    Copie_Texte(terme.nom_capteur, apres ? libelle : "");
    if (!apres) terme.voie = 0;
    // Only a change of state moves the count, so replacing one sensor by another or clearing an
    // empty term again leaves nb_termes right.
    if (avant && !apres) --f.points[p].nb_termes;
    if (!avant && apres) ++f.points[p].nb_termes;
}

void Vide_Point(SheetRecord& f, int p) {
    if (p < 1 || p > MAX_POINTS_FEUILLE) return;
    SheetPoint& pt = f.points[p];
    for (int a = 0; a < NB_AXES; ++a) {
        pt.axes[a].offset_axe = 0.0;
        // Term 0 is cleared too, though no count reads it.
        for (int t = 0; t <= MAX_TERMES_AXE; ++t) {
            SensorTerm& terme = pt.axes[a].termes[t];
            terme.reseau = terme.capteur = terme.voie = 0;
            terme.signe = 1;
            terme.libelle[0] = terme.nom_capteur[0] = '\0';
        }
    }
    pt.nb_termes = 0;
}

bool Ajoute_Point(SheetRecord& f) {
    // Adding needs at least 2 points and a free slot below MAX_POINTS_FEUILLE.
    if (f.NB_POINTS < 2 || f.NB_POINTS >= MAX_POINTS_FEUILLE) return false;
    ++f.NB_POINTS;
    // A slot may hold what an earlier sheet left past its last point.
    Vide_Point(f, f.NB_POINTS);
    return true;
}

bool Copie_Dernier_Point(SheetRecord& f) {
    if (!Ajoute_Point(f)) return false;
    // After Ajoute_Point the new point is NB_POINTS, and the copied one is the previous last.
    const SheetPoint& source = f.points[f.NB_POINTS - 1];
    SheetPoint& cible = f.points[f.NB_POINTS];
    cible.nb_termes = source.nb_termes;
    for (int a = 0; a < NB_AXES; ++a) {
        cible.axes[a].offset_axe = source.axes[a].offset_axe;
        for (int t = 1; t <= MAX_TERMES_AXE; ++t) {
            const SensorTerm& s = source.axes[a].termes[t];
            // The new point was just emptied, so skipping unused source terms leaves them empty
            // and the copied nb_termes stays exact.
            if (Terme_Utilise(s)) cible.axes[a].termes[t] = s;
        }
    }
    return true;
}

bool Supprime_Dernier_Point(SheetRecord& f) {
    // A NB_POINTS above the maximum is refused rather than lowered.
    if (f.NB_POINTS <= 2 || f.NB_POINTS > MAX_POINTS_FEUILLE) return false;
    Vide_Point(f, f.NB_POINTS);
    --f.NB_POINTS;
    return true;
}

void Compte_Points_Par_Axe(const SheetRecord& f, int (&nb)[NB_AXES]) {
    const int n = std::clamp(f.NB_POINTS, 0, MAX_POINTS_FEUILLE);
    for (int a = 0; a < NB_AXES; ++a) {
        nb[a] = 0;
        for (int p = 1; p <= n; ++p) {
            bool utilise = false;
            for (int t = 1; t <= MAX_TERMES_AXE; ++t)
                utilise = utilise || Terme_Utilise(f.points[p].axes[a].termes[t]);
            if (utilise) ++nb[a];
        }
    }
}

void Termine_Points(SheetRecord& f, int bas) {
    // Example: with 3 points and the empty point 3 shown below, NB_POINTS becomes 2 before the
    // axes are counted.
    if (Point_Valide(f, bas) && Termes_Utilises(f, bas) == 0) --f.NB_POINTS;
    Compte_Points_Par_Axe(f, Nb_Points_Par_Axe);
}

int Point_Haut_Apres_Defilement(int haut, int nb_points, int requete, int position) {
    // The view shows two points, haut above haut+1.
    const int bas = haut + 1;
    int nouveau = haut;
    switch (requete) {
    case LIGNE_HAUT:
        if (haut >= 2) nouveau = haut - 1;
        break;
    case LIGNE_BAS:
        if (bas < nb_points && bas <= MAX_POINTS_FEUILLE - 1) nouveau = haut + 1;
        break;
    case PAGE_HAUT:
        if (haut >= 2) nouveau = std::max(haut - 2, 1);
        break;
    case PAGE_BAS:
        // Example: haut 3 with 10 points: bas 4, min(6,10)-1 = 5, so points 5 and 6 are shown.
        if (bas < nb_points) nouveau = std::min(bas + 2, nb_points) - 1;
        break;
    case POSITION:
        // The thumb gives the lower point, so the upper one is one less.
        nouveau = position - 1;
        break;
    default:
        break;
    }
    // The lower point always exists: with 10 points the result lies in 1..9; with fewer than 2
    // points it is 1.
    return std::clamp(nouveau, 1, std::max(1, std::min(nb_points, MAX_POINTS_FEUILLE) - 1));
}

int Rangees_Natures(const int (&nb)[NB_AXES]) {
    for (int a = 0; a < NB_AXES; ++a)
        if (nb[a] > 2) return 5;
    return 3;
}

bool Axe_Offert(int nature, int nb_points_axe) {
    // A plane nature needs more than 2 points on the axis, and any other nature just one. Example:
    // an axis with 2 points is offered only for the non-plane natures.
    const bool plan = nature == NATURE_PLAN_MOYEN || nature == NATURE_PLAN_REFERENCE;
    return nb_points_axe > (plan ? 2 : 0);
}

int Point_Choisi(const SheetRecord& f, const std::string& texte) {
    int32_t v = 0;
    // A text that is not a whole number, or one outside 1..NB_POINTS, gives 0.
    if (!Lit_Entier_Saisi(texte.c_str(), v)) return 0;
    return Point_Valide(f, v) ? v : 0;
}

bool Plan_Reference_Permis(const SheetRecord& f) {
    // Three distinct points the sheet has, so this is never true with fewer than 3 points.
    return Point_Valide(f, f.POINT_A) && Point_Valide(f, f.POINT_B) && Point_Valide(f, f.POINT_C) &&
           f.POINT_A != f.POINT_B && f.POINT_A != f.POINT_C && f.POINT_B != f.POINT_C;
}

bool Droite_Reference_Permise(const SheetRecord& f) {
    return Point_Valide(f, f.POINT_REF_1) && Point_Valide(f, f.POINT_REF_2) && f.POINT_REF_1 != f.POINT_REF_2;
}

void Oublie_Points_Retires(SheetRecord& f) {
    for (int32_t* p : {&f.POINT_REF, &f.POINT_A, &f.POINT_B, &f.POINT_C, &f.POINT_REF_1, &f.POINT_REF_2})
        if (!Point_Valide(f, *p)) *p = 0;
}

void Recompte_Points_Moyenne(SheetRecord& f) {
    const int n = std::clamp(f.NB_POINTS, 0, MAX_POINTS_FEUILLE);
    int choisis = 0;
    // Every slot is scanned, so those beyond NB_POINTS are zeroed before counting; only the value
    // 1 counts as chosen.
    for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p) {
        if (p > n) f.points_moyenne[p] = 0;
        if (f.points_moyenne[p] == 1) ++choisis;
    }
    f.NB_POINTS_MOYENNE = choisis;
}

bool Moyenne_Sur_Tous(const SheetRecord& f) {
    return f.NB_POINTS_MOYENNE == 0 || f.NB_POINTS_MOYENNE == std::clamp(f.NB_POINTS, 0, MAX_POINTS_FEUILLE);
}

void Termine_Traitement(SheetRecord& f, int nature, bool tous) {
    f.NATURE_TRAITEMENT = nature;
    const int n = std::clamp(f.NB_POINTS, 0, MAX_POINTS_FEUILLE);
    if (nature == NATURE_MOYENNE) Recompte_Points_Moyenne(f);
    // "TOUS", or a choice left empty by the recount, selects every point 1..n.
    if (nature == NATURE_MOYENNE && (tous || f.NB_POINTS_MOYENNE == 0)) {
        for (int p = 1; p <= n; ++p) f.points_moyenne[p] = 1;
        f.NB_POINTS_MOYENNE = n;
    }
    if (nature == NATURE_VALEUR_INITIALE) f.REF_TRAITEMENT = 1;
}

void Retour_Traitement(SheetRecord& f) {
    // A mean keeps its choice of points.
    if (f.NATURE_TRAITEMENT == NATURE_MOYENNE) return;
    f.NB_POINTS_MOYENNE = 0;
    // Every slot is cleared, index 0 included.
    std::fill(std::begin(f.points_moyenne), std::end(f.points_moyenne), 0);
}

int Axe_Colonne(int axe_calcul, int colonne) {
    int c = 0;
    for (int a = 0; a < NB_AXES; ++a) {
        if (a == axe_calcul) continue;
        if (c == colonne) return a;
        ++c;
    }
    // Example: with axe_calcul 1, column 0 gives axis 0 and column 1 gives axis 2.
    return colonne;  // an axis outside 0..2: X and Y
}

bool Dalle_Angle_Droit(const SheetRecord& f) {
    const int ax = Axe_Colonne(f.AXE_CALCUL, 0), ay = Axe_Colonne(f.AXE_CALCUL, 1);
    for (int c = 0; c < 3; ++c) {
        // Each vertex c is taken in turn as the corner, with the two others a and b.
        const int a = (c + 1) % 3, b = (c + 2) % 3;
        const double cx = f.POINT_1[c][ax], cy = f.POINT_1[c][ay];
        const double ux = f.POINT_1[a][ax] - cx, uy = f.POINT_1[a][ay] - cy;
        const double vx = f.POINT_1[b][ax] - cx, vy = f.POINT_1[b][ay] - cy;
        // A vertex equal to the corner gives a zero vector, whose dot product is trivially zero,
        // so that corner is skipped.
        if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0)) continue;
        // The dot product must be exactly zero: an angle off by rounding does not count.
        if (ux * vx + uy * vy == 0) return true;
    }
    return false;
}

namespace {
const char* const NOMS_COULEURS[4] = {"Rouge", "Bleu", "Vert", "Jaune"};
}

bool Couleur_Nommee(const std::string& nom, uint32_t& couleur) {
    for (int i = 0; i < 4; ++i)
        if (nom == NOMS_COULEURS[i]) {
            couleur = COULEUR_FEUILLE[i];
            return true;
        }
    return false;
}

const char* Nom_Couleur(uint32_t couleur) {
    for (int i = 0; i < 4; ++i)
        if (couleur == COULEUR_FEUILLE[i]) return NOMS_COULEURS[i];
    return NOMS_COULEURS[0];
}

void Termine_Graphique(SheetRecord& f, int type, double seuil_bas, double seuil_haut) {
    f.TYPE_GRAPHIQUE = type;
    // Type 2 keeps the slab vertices, type 3 the centre and radius, type 1 the thresholds; any
    // other type has those fields zeroed.
    if (type != 2)
        for (auto& sommet : f.POINT_1)
            for (double& v : sommet) v = 0.0;
    if (type != 3) {
        for (double& v : f.CENTRE) v = 0.0;
        f.RAYON = 0.0;
    }
    f.SEUIL_BAS = type == 1 ? seuil_bas : 0.0;
    f.SEUIL_HAUT = type == 1 ? seuil_haut : 0.0;
}

bool Nom_Sauvegarde_Admis(const std::string& chemin, const std::string& nom) {
    // Strict less-than leaves room for each buffer's terminating null.
    return !chemin.empty() && !nom.empty() && chemin.size() < TAILLE_TEXTE_FEUILLE &&
           nom.size() < TAILLE_NOM_SIMPLE;
}

void Retour_Reference(SheetRecord& f) {
    // Only the initial-value nature keeps the REF_TRAITEMENT of 1 that Termine_Traitement gave it.
    if (f.NATURE_TRAITEMENT != NATURE_VALEUR_INITIALE) f.REF_TRAITEMENT = 0;
}
