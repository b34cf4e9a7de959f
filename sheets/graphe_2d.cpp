/*
 * Places a sheet's 2-D graph in window pixels and counts the results beyond its thresholds.
 * Echelle_Graphe has to run before Ligne_Valeur and Place_Points, because they read the y_zero and
 * amplitude it derives from the zone and the thresholds. Place_Points stores pixel pairs in
 * g.points, and gives (0, 0) to a point it cannot place. Segment_Coupe treats any zero coordinate
 * as such an unplaced point. After Initialise_Graphe, only Saisie_Seuil changes the thresholds
 * here.
 */
#include "sheets/graphe_2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/lecteur_ini.h"
#include "sheets/fichier_feuille.h"

// Equal thresholds can only be set from the high side. With the low threshold at -20, typing -20
// as the high one is taken; with the high threshold at 20, typing 20 as the low one is refused.
SaisieSeuil Saisie_Seuil(Graphe2DRecord& g, int edite, const char* texte) {
    double v = 0.0;
    if (!Lit_Saisie_Bornee(texte, BORNES_SEUILS_GRAPHE, v)) return SaisieSeuil::Pas_Un_Nombre;
    if (edite == 1 && v < g.seuil_bas) return SaisieSeuil::Haut_Sous_Bas;
    if (edite == 2 && v >= g.seuil_haut) return SaisieSeuil::Bas_Sur_Haut;
    (edite == 1 ? g.seuil_haut : g.seuil_bas) = v;
    return SaisieSeuil::Prise;
}

void Initialise_Graphe(Graphe2DRecord& g) {
    // This also zeroes abscisse_max, which Place_Points only ever raises.
    std::memset(&g, 0, sizeof g);
    g.seuil_bas = -20.0;
    g.seuil_haut = 20.0;
}

void Echelle_Graphe(Graphe2DRecord& g, const ZoneGraphe& z) {
    // With ZONE_GRAPHE_2D and thresholds -20 and +20: largeur is 477, hauteur 276, y_zero 75 + 141
    // = 216, amplitude 20, and the scale ends are +40 and -40, each signed by its threshold.
    g.largeur = std::abs(z.gauche - z.droite) - 4;
    g.hauteur = std::abs(z.haut - z.bas) - 4;
    g.y_zero = z.haut + std::abs((z.haut - z.bas - 2) / 2);
    g.amplitude = std::max(std::fabs(g.seuil_bas), std::fabs(g.seuil_haut));
    g.echelle_haut = g.seuil_haut >= 0 ? 2 * g.amplitude : -2 * g.amplitude;
    g.echelle_bas = g.seuil_bas >= 0 ? 2 * g.amplitude : -2 * g.amplitude;
}

bool Ligne_Valeur(const Graphe2DRecord& g, const ZoneGraphe& z, double v, double& y) {
    const double echelle = std::fabs(2 * g.amplitude);
    // The negated comparison also refuses a NaN amplitude.
    if (!(echelle > 0) || !std::isfinite(v)) return false;
    const double h = g.y_zero - (z.haut + 2);
    // Value 0 lands on y_zero, and ±2*amplitude lands h rows away. With h 139 and amplitude 20, v
    // = 20 gives 216 - 69.5 = 146.5.
    y = z.haut + 2 + h - h * v / echelle;
    return std::isfinite(y);
}

namespace {

// The test is strict and goes by the result's sign. With a low threshold of 5, a result of 2 is
// not beyond. A NaN fails both tests and is left to Etat_Relais.
bool Hors_Seuil(const Graphe2DRecord& g, double r) {
    return (r >= 0 && r > g.seuil_haut) || (r < 0 && r < g.seuil_bas);
}

double Abscisse(const SheetRecord& f, int p) {
    // An axis index outside 0..NB_AXES-1 falls back to axis 0.
    const int axe =
        f.AXE_AFFICH_INSTALL >= 0 && f.AXE_AFFICH_INSTALL < NB_AXES ? f.AXE_AFFICH_INSTALL : 0;
    return f.points[p].axes[axe].offset_axe;
}

}  // namespace

int Compte_Hors_Seuils(const Graphe2DRecord& g, const SheetRecord& f) {
    int n = 0;
    for (int p = 1; p <= std::min(f.NB_POINTS, MAX_POINTS_FEUILLE); ++p)
        if (Hors_Seuil(g, f.resultats[p])) ++n;
    return n;
}

EtatRelais Etat_Relais(int hors_seuils, const SheetRecord& f) {
    // A count above zero wins over missing results. A sheet with no points comes out Dans_Seuils.
    if (hors_seuils > 0) return EtatRelais::Hors_Seuils;
    for (int p = 1; p <= std::min(f.NB_POINTS, MAX_POINTS_FEUILLE); ++p)
        if (!Valeur_Valide(f.resultats[p])) return EtatRelais::Sans_Resultat;
    return EtatRelais::Dans_Seuils;
}

int Place_Points(Graphe2DRecord& g, const ZoneGraphe& z, const SheetRecord& f) {
    const int n = std::min(f.NB_POINTS, MAX_POINTS_FEUILLE);
    for (int p = 1; p <= n; ++p) g.abscisse_max = std::max(g.abscisse_max, Abscisse(f, p));
    const double h = g.y_zero - (z.haut + 2);
    const double echelle = std::fabs(2 * g.amplitude);
    for (int p = 1; p <= n; ++p) {
        const double r = f.resultats[p];
        double x = 0, y = 0;
        // Example with width 477, abscisse_max 100 and abscissa 50: xr = 473*50/100 = 236.5, so x
        // = 236 + 302 + 4 = 542. With h 139 and amplitude 20, a result of 10 gives yr 34.75 and y
        // = 77 + 139 - 34 = 182.
        const double xr = (g.largeur - 4) * Abscisse(f, p) / g.abscisse_max;
        const double yr = h * r / echelle;
        // An abscisse_max or scale of 0 makes xr or yr infinite or NaN. Those values, and any
        // beyond 1e6, leave the point at (0, 0).
        if (g.abscisse_max > 0 && echelle > 0 && std::isfinite(xr) && std::isfinite(yr) &&
            std::fabs(xr) < 1e6 && std::fabs(yr) < 1e6) {
            x = static_cast<int>(xr) + z.gauche + 4;
            y = z.haut + 2 + static_cast<int>(h) - static_cast<int>(yr);
        }
        g.points[p][0] = x;
        g.points[p][1] = y;
    }
    return Compte_Hors_Seuils(g, f);
}

Segment Segment_Coupe(const ZoneGraphe& z, double x1, double y1, double x2, double y2) {
    Segment s;
    if (x1 == 0 || y1 == 0 || x2 == 0 || y2 == 0) return s;
    // Rows grow downward, so the drawable band runs from row haut+6 to row bas-6 (81 to 349 for
    // ZONE_GRAPHE_2D).
    const double bas = z.bas - 6, haut = z.haut + 6;
    if ((y1 > bas && y2 > bas) || (y1 < haut && y2 < haut)) return s;
    // A vertical segment keeps its x; a horizontal one inside the band is
    // never moved (a horizontal one outside was refused above).
    auto coupe = [&](double& x, double& y, double rangee) {
        if (x1 != x2) {
            const double a = (y1 - y2) / (x1 - x2);
            const double b = y2 - a * x2;
            if (a == 0) return false;
            x = static_cast<int>((rangee - b) / a);
        }
        y = rangee;
        return true;
    };
    double ax = x1, ay = y1, bx = x2, by = y2;
    bool ok = true;
    if (ay >= bas)
        ok &= coupe(ax, ay, bas);
    else if (ay <= haut)
        ok &= coupe(ax, ay, haut);
    // Example: from (100, 300) to (200, 400) with bas-6 = 349, slope 1 and b 200 move the end to
    // (149, 349) and mark it moved. An end lying exactly on an edge is marked too.
    if (by >= bas) {
        ok &= coupe(bx, by, bas);
        s.fin_deplacee = true;
    } else if (by <= haut) {
        ok &= coupe(bx, by, haut);
        s.fin_deplacee = true;
    }
    // A clipped x that truncates to 0 also refuses the segment.
    if (!ok || ax == 0 || ay == 0 || bx == 0 || by == 0) return s;
    s.trace = true;
    s.x1 = static_cast<int>(ax);
    s.y1 = static_cast<int>(ay);
    s.x2 = static_cast<int>(bx);
    s.y2 = static_cast<int>(by);
    return s;
}
