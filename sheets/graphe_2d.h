// Geometry of the sheets' 2-D graph (points along the abscissa axis against
// their results, the two threshold lines) and the count of points beyond
// the thresholds that drives the relay.  Win32-free: the window draws what
// these functions place.
#pragma once
#include "sheets/feuilles.h"

// Graph state of one sheet slot.
struct Graphe2DRecord {
    double points[50][2];
    double reserve[50][2];
    double seuil_bas;
    double seuil_haut;
    double echelle_bas;
    double echelle_haut;
    double largeur;
    double abscisse_max;
    double libre;
    double hauteur;
    double amplitude;
    double y_zero;
    int voie_relais;
};

// Start values: everything 0 except the thresholds -20 and +20.
void Initialise_Graphe(Graphe2DRecord& g);

// Plot area of the sheet window (client pixels).
struct ZoneGraphe {
    int gauche, haut, droite, bas;
};
constexpr ZoneGraphe ZONE_GRAPHE_2D = {302, 75, 783, 355};

// A threshold typed in its box, as the click that validates it takes it
// (`edite` 1 the high threshold, 2 the low one).  A text that is no number as
// a whole (Lit_Saisie_Bornee, core/lecteur_ini.h: a decimal comma, a unit, an
// overflow, a value that is not finite) or beyond the sheet file's bounds of
// the thresholds (BORNES_SEUILS_GRAPHE) is refused rather than read as 0,
// which as a high threshold would switch the relay on; a high threshold
// below the low one, or a low one not below the high one, is refused as
// before.  Only Prise changes the threshold.
enum class SaisieSeuil { Prise, Pas_Un_Nombre, Haut_Sous_Bas, Bas_Sur_Haut };
SaisieSeuil Saisie_Seuil(Graphe2DRecord& g, int edite, const char* texte);

// Scale of a refresh: largeur, hauteur, y_zero, amplitude and the printed
// scale ends, from the zone and the thresholds.
void Echelle_Graphe(Graphe2DRecord& g, const ZoneGraphe& z);

// Row of value v (threshold lines).  False when the scale is undefined
// (amplitude 0): nothing is drawn.
bool Ligne_Valeur(const Graphe2DRecord& g, const ZoneGraphe& z, double v, double& y);

// Places the sheet's points (updating abscisse_max) and counts those beyond
// the thresholds (a value equal to its threshold is not counted).  A point
// whose place is undefined (abscisse_max or amplitude 0, a result that is
// not a number) gets (0, 0): no segment reaches it.  Returns the count.
int Place_Points(Graphe2DRecord& g, const ZoneGraphe& z, const SheetRecord& f);

// Count of the sheet's points beyond the thresholds (no drawing).
int Compte_Hors_Seuils(const Graphe2DRecord& g, const SheetRecord& f);

// What the relay of a line sheet stands for after a count of its points
// beyond the thresholds.  A sheet with a point that has no result (a
// degenerate line, a value that cannot be computed) cannot vouch for its
// points: its relay is switched on as for a point beyond, and its indicator
// says that there is no result rather than red or green.
enum class EtatRelais { Dans_Seuils, Hors_Seuils, Sans_Resultat };
EtatRelais Etat_Relais(int hors_seuils, const SheetRecord& f);
// The card output of that state: 1 on, 0 off.
inline int Sortie_Relais_Etat(EtatRelais e) {
    return e == EtatRelais::Dans_Seuils ? 0 : 1;
}

// Segment between two placed points clipped to the rows haut+6 .. bas-6.
struct Segment {
    bool trace = false;  // false: nothing drawn
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool fin_deplacee = false;  // the end (second point) was moved by the clipping
};
Segment Segment_Coupe(const ZoneGraphe& z, double x1, double y1, double x2, double y2);

// The relay channels a sheet may drive: 0 to 47.
inline bool Voie_Relais_Valide(int voie) {
    return voie >= 0 && voie <= 47;
}
