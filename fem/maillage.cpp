// Contour subdivision and the advancing-front mesher.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "fem/calcul3d.h"

namespace {

// Keeps the trace stream's format settings as the caller left them.
class Format_Trace {
  public:
    // Saves the stream's flags and precision at construction. The destructor puts them back, so
    // the setprecision and setw used by a trace line last only as long as the guard object.
    explicit Format_Trace(std::ostream& flux)
        : flux_(flux), drapeaux_(flux.flags()), precision_(flux.precision()) {}
    ~Format_Trace() {
        flux_.flags(drapeaux_);
        flux_.precision(precision_);
    }
    // A guard belongs to one stream and one saved state. Copies are ruled out so that the state is
    // put back once, by the object that saved it.
    Format_Trace(const Format_Trace&) = delete;
    Format_Trace& operator=(const Format_Trace&) = delete;

  private:
    std::ostream& flux_;
    std::ios::fmtflags drapeaux_;
    std::streamsize precision_;
};

// Module name handed to Rapport_Erreur_Calcul3D with the report of ignored points.
const char MODULE_MAILLAGE[] = "Calcul3D";

// The z component of the cross product u × v, in single precision. It is positive when v turns
// counter-clockwise from u. Example: u=(1,0) and v=(0,1) give 1·1 − 0·0 = 1.
inline float Produit_Vectoriel(float ux, float uy, float vx, float vy) {
    return ux * vy - uy * vx;
}

// Rule texts handed to Erreur_Maillage together with a numeric code. Each failing check below
// picks one of them.
const char REGLE_PAS[] = "PAS NUL, NEGATIF OU NON FINI";
const char REGLE_AIRE[] = "CONTOUR D AIRE NULLE";
const char REGLE_RECOUPE[] = "LE CONTOUR SE RECOUPE";
const char REGLE_NOEUDS_CONTOUR[] = "PLUS DE 100 NOEUDS SUR LE CONTOUR : PAS TROP PETIT";
const char REGLE_CONTOUR_COURT[] = "CONTOUR PLUS COURT QUE LE PAS";
const char REGLE_NOEUDS[] = "PLUS DE 200 NOEUDS : PAS TROP PETIT POUR LE CONTOUR";
const char REGLE_SEGMENTS[] = "PLUS DE 1000 SEGMENTS DE FRONT";
const char REGLE_TRIANGLES[] = "PLUS DE 1000 TRIANGLES";
const char REGLE_BALAYAGE[] = "LIGNE DE BALAYAGE HORS DU CONTOUR";
const char REGLE_FRONT[] = "AUCUN TRIANGLE VALIDE SUR UN COTE DU FRONT";
const char REGLE_NOEUD_LIBRE[] = "NOEUD QU AUCUN TRIANGLE NE PREND";

// Sign of the turn a -> b -> c, in 64-bit floats.
double Tour(double ax, double ay, double bx, double by, double cx, double cy) {
    // Twice the signed area of the triangle a, b, c, in double. It is positive when c lies left of
    // a -> b, negative when c lies on its right, and zero when the three points are collinear.
    // Example: a=(0,0), b=(1,0), c=(0,1) give 1·1 − 0·0 = 1.
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Closed segments [p1, p2] and [q1, q2] meet.
bool Segments_Se_Touchent(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y,
                          double q2x, double q2y) {
    // Each d tells on which side of one segment's line an endpoint of the other segment lies.
    // Strictly opposite signs on both pairs mean a proper crossing at an interior point.
    const double d1 = Tour(p1x, p1y, p2x, p2y, q1x, q1y);
    const double d2 = Tour(p1x, p1y, p2x, p2y, q2x, q2y);
    const double d3 = Tour(q1x, q1y, q2x, q2y, p1x, p1y);
    const double d4 = Tour(q1x, q1y, q2x, q2y, p2x, p2y);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    // A bounding-box test. It means "on the segment" only because it is applied to a point already
    // found collinear with the segment (d == 0).
    auto sur = [](double ax, double ay, double bx, double by, double px, double py) {
        return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
               py <= std::max(ay, by);
    };
    // Contact cases: an endpoint lying on the other segment. This covers shared endpoints, T
    // junctions and collinear overlap, because of two overlapping collinear segments at least one
    // has an endpoint inside the other. Example: [(0,0),(2,0)] and [(1,0),(3,0)] give d1 = d2 = 0,
    // and (1,0) lies in the first box.
    return (d1 == 0 && sur(p1x, p1y, p2x, p2y, q1x, q1y)) ||
           (d2 == 0 && sur(p1x, p1y, p2x, p2y, q2x, q2y)) ||
           (d3 == 0 && sur(q1x, q1y, q2x, q2y, p1x, p1y)) ||
           (d4 == 0 && sur(q1x, q1y, q2x, q2y, p2x, p2y));
}

// Distance from p to the segment [a, b] and the distance along it of the
// nearest point.
double Distance_Segment(double ax, double ay, double bx, double by, double px, double py,
                        double* abscisse) {
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    // t is the projection of p as a fraction of [a, b], clamped to [0, 1] so the nearest point
    // stays on the segment. A zero-length segment uses a. Example: a=(0,0), b=(4,0), p=(1,3) give
    // t = 4/16 = 0.25, distance 3 and abscisse 1. For p=(6,1), t = 24/16 is clamped to 1, giving
    // distance √5 and abscisse 4.
    double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    if (abscisse) {
        *abscisse = t * std::sqrt(l2);
    }
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// The outline must be a simple polygon: the front is meshed on its left and
// the scan lines count its crossings.  It is turned counter-clockwise here;
// a clockwise outline would otherwise be meshed outside.
bool Calcul3D::Verifie_Contour() {
    // The negated test also rejects NaN, for which every comparison is false. isfinite rejects
    // infinity.
    if (!(pas > 0.0f) || !std::isfinite(pas)) {
        Erreur_Maillage(1, REGLE_PAS);
        return false;
    }
    // A vertex repeated in sequence adds a side of length zero: dropped.
    int n = 0;
    for (int i = 1; i <= nb_contour; ++i) {
        if (n > 0 && contour_x[i] == contour_x[n] && contour_y[i] == contour_y[n]) {
            continue;
        }
        ++n;
        contour_x[n] = contour_x[i];
        contour_y[n] = contour_y[i];
    }
    // Trailing vertices that repeat the first one (an outline written closed) are dropped, since
    // every loop below already closes back to vertex 1.
    while (n > 1 && contour_x[n] == contour_x[1] && contour_y[n] == contour_y[1]) {
        --n;
    }
    nb_contour = n;
    // Fewer than three distinct vertices enclose no area.
    if (nb_contour < 3) {
        Erreur_Maillage(1, REGLE_AIRE);
        return false;
    }
    // Each pair of sides is checked once. Side i runs from i to i2, and side j, after it, runs
    // from j to j2; the last side wraps to vertex 1.
    for (int i = 1; i <= nb_contour; ++i) {
        const int i2 = i < nb_contour ? i + 1 : 1;
        for (int j = i + 1; j <= nb_contour; ++j) {
            const int j2 = j < nb_contour ? j + 1 : 1;
            // Adjacent sides include the pair formed by the last side and the first one (i == j2).
            const bool voisins = j == i2 || i == j2;
            if (voisins) {
                // Two sides that follow each other may only share their
                // vertex: one turning straight back over the other overlaps.
                const int commun = j == i2 ? j : i;
                const int avant = j == i2 ? i : j;
                const int apres = j == i2 ? j2 : i2;
                // t == 0 means the two sides are collinear, and a negative dot product means the
                // second side goes back along the first. Example: (0,0) -> (2,0) -> (1,0) gives t
                // = 0 and produit = 2·(−1) = −2. With only three vertices, this case is left to
                // the area test below.
                const double t = Tour(contour_x[avant], contour_y[avant], contour_x[commun],
                                      contour_y[commun], contour_x[apres], contour_y[apres]);
                const double produit =
                    (static_cast<double>(contour_x[commun]) - contour_x[avant]) *
                        (static_cast<double>(contour_x[apres]) - contour_x[commun]) +
                    (static_cast<double>(contour_y[commun]) - contour_y[avant]) *
                        (static_cast<double>(contour_y[apres]) - contour_y[commun]);
                if (t == 0.0 && produit < 0.0 && nb_contour > 3) {
                    Erreur_Maillage(1, REGLE_RECOUPE);
                    return false;
                }
                // Adjacent sides always meet at their shared vertex, so the general test, which
                // would reject them, is skipped.
                continue;
            }
            // Sides that are not adjacent may not meet at all, not even by touching at a single
            // point.
            if (Segments_Se_Touchent(contour_x[i], contour_y[i], contour_x[i2], contour_y[i2],
                                     contour_x[j], contour_y[j], contour_x[j2], contour_y[j2])) {
                Erreur_Maillage(1, REGLE_RECOUPE);
                return false;
            }
        }
    }
    // The shoelace sum gives twice the signed area, which is positive for a counter-clockwise
    // outline. Example: the square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
    double aire_double = 0.0;
    for (int i = 1; i <= nb_contour; ++i) {
        const int j = i < nb_contour ? i + 1 : 1;
        aire_double += static_cast<double>(contour_x[i]) * contour_y[j] -
                       static_cast<double>(contour_x[j]) * contour_y[i];
    }
    // A non-finite sum, from coordinates large enough to overflow, is refused like a zero area.
    if (nb_contour < 3 || aire_double == 0.0 || !std::isfinite(aire_double)) {
        Erreur_Maillage(1, REGLE_AIRE);
        return false;
    }
    if (aire_double < 0.0) {
        // Reversing vertices 2..n keeps vertex 1 first and reverses the direction of travel.
        // Example: with four vertices, 2 and 4 swap, giving 1, 4, 3, 2.
        for (int i = 2, j = nb_contour; i < j; ++i, --j) {
            std::swap(contour_x[i], contour_x[j]);
            std::swap(contour_y[i], contour_y[j]);
        }
    }
    return true;
}

// Sorts the measuring points: inside the outline they become fixed interior
// nodes, on it (to a thousandth of the step) boundary nodes; a point outside
// the outline, with a coordinate that is not finite or at the place of an
// earlier point cannot get a node of its own and is left out, which is said.
bool Calcul3D::Trie_Points() {
    // etendue is the largest absolute outline coordinate. The tolerance grows with it, so rounding
    // at large coordinates still counts a point as on the outline. Example: pas = 10 and etendue =
    // 1000 give 0.01 + 0.001 = 0.011.
    float etendue = 0.0f;
    for (int i = 1; i <= nb_contour; ++i) {
        etendue = std::max(etendue, std::max(std::fabs(contour_x[i]), std::fabs(contour_y[i])));
    }
    tolerance_contour = 1e-3 * pas + 1e-6 * etendue;
    // The counts are reset, so sorting again replaces the earlier result.
    nb_points = 0;
    nb_points_ignores = 0;
    for (int e = 1; e <= nb_points_entree; ++e) {
        const float px = entree_x[e], py = entree_y[e];
        int raison = 0;
        // distance starts huge so that the first side always becomes the nearest. Later sides
        // replace it only when strictly nearer, so ties keep the earlier side.
        double distance = 1e300, abscisse = 0.0;
        int cote = 0;
        // raison 1: a coordinate is not finite, and no distance is computed for the point.
        if (!std::isfinite(px) || !std::isfinite(py)) {
            raison = 1;
        } else {
            bool dedans = false;
            // One pass over the sides finds both the nearest side and, by even-odd ray casting
            // towards +x, whether the point lies inside.
            for (int i = 1; i <= nb_contour; ++i) {
                const int j = i < nb_contour ? i + 1 : 1;
                double t = 0.0;
                const double d = Distance_Segment(contour_x[i], contour_y[i], contour_x[j],
                                                  contour_y[j], px, py, &t);
                if (d < distance) {
                    distance = d;
                    abscisse = t;
                    cote = i;
                }
                const double yi = contour_y[i], yj = contour_y[j];
                // The half-open test counts a vertex at the point's height for only one of its
                // sides. It also skips horizontal sides, so yj − yi is never zero in the division.
                if ((yi > py) != (yj > py)) {
                    const double xc =
                        contour_x[i] + (contour_x[j] - contour_x[i]) * (py - yi) / (yj - yi);
                    if (px < xc) dedans = !dedans;
                }
            }
            // A point within the tolerance of the outline is kept even when the ray test says
            // outside. Only a point that is both away from the outline and outside gets raison 2.
            if (distance > tolerance_contour && !dedans) {
                raison = 2;
            }
        }
        // raison 3: the point lies within the tolerance of a point already kept. Only kept points
        // are compared, so the first point of a cluster keeps its node.
        for (int k = 1; k <= nb_points && raison == 0; ++k) {
            if (std::hypot(static_cast<double>(px) - points_x[k],
                           static_cast<double>(py) - points_y[k]) <= tolerance_contour) {
                raison = 3;
            }
        }
        // The ignored list holds the 1-based entry index and the reason.
        if (raison != 0) {
            ++nb_points_ignores;
            points_ignores[nb_points_ignores] = e;
            raison_ignore[nb_points_ignores] = raison;
            continue;
        }
        // A kept point stores its entry index, whether it lies on the outline, its nearest side
        // and its distance along that side. Decoupe_Contour uses the last two to place boundary
        // points.
        ++nb_points;
        points_x[nb_points] = px;
        points_y[nb_points] = py;
        point_entree[nb_points] = e;
        sur_contour[nb_points] = distance <= tolerance_contour;
        cote_point[nb_points] = cote;
        abscisse_point[nb_points] = abscisse;
    }
    if (nb_points_ignores > 0) {
        Signale_Points_Ignores();
    }
    // Ignored points do not fail the step; they are only reported.
    return true;
}

void Calcul3D::Signale_Points_Ignores() {
    // Indexed by raison, which is 1, 2 or 3 whenever it is stored, so the empty text at index 0 is
    // never picked.
    static const char* const raisons[] = {"", "COORDONNEE NON FINIE", "HORS CONTOUR", "CONFONDU"};
    std::string texte = "POINTS DE MESURE IGNORES :";
    for (int i = 1; i <= nb_points_ignores; ++i) {
        const int e = points_ignores[i];
        // The first item follows the heading after a space, and later items follow a comma.
        // Example: "POINTS DE MESURE IGNORES : 2 HORS CONTOUR, 5 CONFONDU".
        texte += i > 1 ? ", " : " ";
        texte += std::to_string(e);
        // The entry name, in parentheses, is added only when it is not empty.
        if (entree_nom[e][0] != '\0') {
            texte += " (";
            texte += entree_nom[e];
            texte += ")";
        }
        texte += " ";
        texte += raisons[raison_ignore[i]];
    }
    // The text is kept in the member texte_rapport, and its c_str pointer is handed to the report.
    texte_rapport = texte;
    Rapport_Erreur_Calcul3D(MODULE_MAILLAGE, 945, texte_rapport.c_str(), -1, 0.0f);
}

// Each side gives its start vertex and Ni - 1 nodes at equal spacing; a
// measuring point on the side takes its place among them and removes the
// spacing nodes closer to it than half a spacing (or the vertex it lies on).
// A side shorter than the step gives no node, so its start vertex is cut off;
// when that would make the boundary cross itself or leave a measuring point
// outside it, every vertex is kept instead.
bool Calcul3D::Decoupe_Contour() {
    // First try: a side shorter than the step gives no node, so its start vertex is left off the
    // boundary.
    if (!Decoupe_Contour(false)) {
        return false;
    }
    // The shortened boundary is accepted when Bord_Valide finds it simple and holding every
    // interior measuring point. Otherwise it is rebuilt keeping every vertex, and that result is
    // returned as is.
    if (Bord_Valide()) {
        return true;
    }
    return Decoupe_Contour(true);
}

bool Calcul3D::Bord_Valide() const {
    // A bord entry is positive for a node of noeuds_contour and negative for minus a measuring
    // point index. These lambdas read the coordinates of either kind.
    auto x = [this](int b) {
        return static_cast<double>(bord[b] > 0 ? noeuds_contour_x[bord[b]] : points_x[-bord[b]]);
    };
    auto y = [this](int b) {
        return static_cast<double>(bord[b] > 0 ? noeuds_contour_y[bord[b]] : points_y[-bord[b]]);
    };
    // Only pairs of segments that are not neighbours are tested. j starts two after i to skip the
    // following segment, and j2 == i skips the segment before i when it wraps around. Any contact,
    // even a single touching point, rejects the boundary.
    for (int i = 1; i <= nb_bord; ++i) {
        const int i2 = i < nb_bord ? i + 1 : 1;
        for (int j = i + 2; j <= nb_bord; ++j) {
            const int j2 = j < nb_bord ? j + 1 : 1;
            if (j2 == i) continue;
            if (Segments_Se_Touchent(x(i), y(i), x(i2), y(i2), x(j), y(j), x(j2), y(j2))) {
                return false;
            }
        }
    }
    // Each interior measuring point must lie strictly inside the new boundary. Lying exactly on a
    // segment (collinear and at distance zero) or outside by the even-odd count rejects the
    // boundary.
    for (int k = 1; k <= nb_points; ++k) {
        if (sur_contour[k]) continue;
        const double px = points_x[k], py = points_y[k];
        bool dedans = false;
        for (int i = 1; i <= nb_bord; ++i) {
            const int j = i < nb_bord ? i + 1 : 1;
            if (Tour(x(i), y(i), x(j), y(j), px, py) == 0.0 &&
                Distance_Segment(x(i), y(i), x(j), y(j), px, py, nullptr) == 0.0) {
                return false;
            }
            if ((y(i) > py) != (y(j) > py) &&
                px < x(i) + (x(j) - x(i)) * (py - y(i)) / (y(j) - y(i))) {
                dedans = !dedans;
            }
        }
        if (!dedans) {
            return false;
        }
    }
    return true;
}

bool Calcul3D::Decoupe_Contour(bool garde_sommets) {
    // Both counts restart, so a second call replaces whatever the first call built.
    nb_noeuds_contour = 0;
    nb_bord = 0;
    // Boundary entries of one side before sorting; abscisse is the distance from the side's start
    // vertex.
    struct Entree_Bord {
        double abscisse;
        int noeud;  // > 0: spacing node index on the side; < 0: -point
    };
    std::vector<Entree_Bord> cote_courant;
    for (int i = 1; i <= nb_contour; ++i) {
        const int j = i < nb_contour ? i + 1 : 1;
        const float dx = contour_x[j] - contour_x[i];
        const float dy = contour_y[j] - contour_y[i];
        // nb_parts is the whole number of steps that fit in the side. Example: length 25 and pas
        // 10 give parts 2.5, nb_parts 2 and spacing s 12.5, so the side yields its start vertex
        // and one node at 12.5.
        const float longueur = std::sqrt(dx * dx + dy * dy);
        const float parts = longueur / pas;
        // The negated test also rejects a non-finite length, and it keeps parts within int range
        // before the conversion.
        if (!(parts < static_cast<float>(NB_MAX_NOEUDS_CONTOUR + 1))) {
            Erreur_Maillage(2, REGLE_NOEUDS_CONTOUR);
            return false;
        }
        int nb_parts = static_cast<int>(parts);
        // Example: length 4 and pas 10 give parts 0.4, so nb_parts is 0 and the side yields no
        // node. When garde_sommets is set, nb_parts becomes 1 with s = 4, and the start vertex is
        // the side's only node.
        if (garde_sommets && nb_parts == 0 && longueur > 0.0f) {
            nb_parts = 1;
        }
        const float s = nb_parts > 0 ? longueur / static_cast<float>(nb_parts) : 0.0f;
        cote_courant.clear();
        // Collects the measuring points on the outline that belong to this side. A point whose
        // nearest side is this one but that lies within the tolerance of its end is left to the
        // next side, where it comes at abscisse 0.
        for (int k = 1; k <= nb_points; ++k) {
            if (!sur_contour[k]) continue;
            // prec is the side before i; for side 1 it is the last side.
            const int prec = i > 1 ? i - 1 : nb_contour;
            // A point at the end of the previous side lies on this vertex.
            if (cote_point[k] == i && abscisse_point[k] < longueur - tolerance_contour) {
                cote_courant.push_back({abscisse_point[k], -k});
            } else if (cote_point[k] == prec) {
                const int fin = prec < nb_contour ? prec + 1 : 1;
                const double l_prec =
                    std::hypot(static_cast<double>(contour_x[fin]) - contour_x[prec],
                               static_cast<double>(contour_y[fin]) - contour_y[prec]);
                if (abscisse_point[k] >= l_prec - tolerance_contour) {
                    cote_courant.push_back({0.0, -k});
                }
            }
        }
        // Spacing node p lies at p·s, and p = 0 is the start vertex. The vertex is dropped only
        // when a measuring point lies within the tolerance of it; the other nodes are dropped when
        // a point is closer than half a spacing. Example: with s = 12.5 and a point at 8, node 1
        // at 12.5 is 4.5 away, which is under 6.25, so it is dropped.
        for (int p = 0; p < nb_parts; ++p) {
            const double d = static_cast<double>(p) * s;
            bool garde = true;
            for (const Entree_Bord& b : cote_courant) {
                // Only measuring points, which have a negative noeud, can displace a spacing node;
                // spacing nodes pushed earlier are skipped.
                if (b.noeud >= 0) continue;
                const double ecart = std::fabs(b.abscisse - d);
                if (p == 0 ? ecart <= tolerance_contour : ecart < 0.5 * s) {
                    garde = false;
                }
            }
            if (garde) cote_courant.push_back({d, p + 1});
        }
        // The sort is stable, so entries at the same distance keep their order, and measuring
        // points, pushed first, stay ahead of spacing nodes.
        std::stable_sort(
            cote_courant.begin(), cote_courant.end(),
            [](const Entree_Bord& a, const Entree_Bord& b) { return a.abscisse < b.abscisse; });
        const float ux = longueur > 0.0f ? dx / longueur : 0.0f;
        const float uy = longueur > 0.0f ? dy / longueur : 0.0f;
        // Entries go out in order along the side. Measuring points enter bord as negative indices;
        // spacing nodes become new contour nodes at start + d·u, with d recomputed from the
        // spacing index.
        for (const Entree_Bord& b : cote_courant) {
            if (b.noeud < 0) {
                bord[++nb_bord] = b.noeud;
                continue;
            }
            if (nb_noeuds_contour >= NB_MAX_NOEUDS_CONTOUR) {
                Erreur_Maillage(2, REGLE_NOEUDS_CONTOUR);
                return false;
            }
            ++nb_noeuds_contour;
            const float d = static_cast<float>(b.noeud - 1) * s;
            noeuds_contour_x[nb_noeuds_contour] = contour_x[i] + d * ux;
            noeuds_contour_y[nb_noeuds_contour] = contour_y[i] + d * uy;
            bord[++nb_bord] = nb_noeuds_contour;
        }
    }
    // Fewer than three boundary nodes cannot bound a triangle. The first attempt retries keeping
    // every vertex; the second gives up.
    if (nb_bord < 3) {
        if (!garde_sommets) {
            return Decoupe_Contour(true);
        }
        Erreur_Maillage(1, REGLE_CONTOUR_COURT);
        return false;
    }
    return true;
}

bool Calcul3D::Prepare_Maillage() {
    // Global node numbers: contour nodes are 1..ncn, measuring points are ncn + 1..ncn +
    // nb_points, and the nodes Maillage generates come after.
    const int ncn = nb_noeuds_contour;
    // Both limits are checked before anything is copied.
    if (ncn + nb_points > limite_noeuds) {
        Erreur_Maillage(2, REGLE_NOEUDS);
        return false;
    }
    if (nb_bord > limite_segments) {
        Erreur_Maillage(3, REGLE_SEGMENTS);
        return false;
    }
    nb_noeuds = ncn + nb_points;
    for (int n = 1; n <= ncn; ++n) {
        coord_x[n] = noeuds_contour_x[n];
        coord_y[n] = noeuds_contour_y[n];
    }
    nb_noeuds_internes = 0;
    for (int p = 1; p <= nb_points; ++p) {
        coord_x[ncn + p] = points_x[p];
        coord_y[ncn + p] = points_y[p];
        // Only measuring points off the outline become fixed interior nodes; the points on it are
        // already in the boundary.
        if (!sur_contour[p]) {
            noeuds_internes[++nb_noeuds_internes] = ncn + p;
        }
    }
    // Negative entries become global numbers. Example: ncn = 12 and entry −3 give node 15.
    for (int b = 1; b <= nb_bord; ++b) {
        if (bord[b] < 0) bord[b] = ncn - bord[b];
    }
    nb_segments = nb_bord;
    // The boundary loop becomes the first front, with each segment joining two consecutive
    // boundary nodes and the last one closing back to the first. With the outline turned
    // counter-clockwise, the part to mesh lies left of each segment.
    for (int i = 1; i <= nb_bord; ++i) {
        front[i][0] = bord[i];
        front[i][1] = bord[i < nb_bord ? i + 1 : 1];
    }
    passes_lissage = 2;
    return Maillage();
}

bool Calcul3D::Maillage() {
    std::ostream* trace = Flux_Trace_Calcul3D;
    int ier = 0;
    const char* regle = nullptr;

    // genre codes in use: 0 means no role, 1 a front node, 4 a fixed interior node, 3 a node
    // generated on a scan line. A free node gains 10 once a triangle takes it, becoming 13 or 14.
    for (int n = 1; n <= nb_noeuds; ++n) {
        genre[n] = 0;
    }
    for (int s = 1; s <= nb_segments; ++s) {
        genre[front[s][0]] = 1;
        genre[front[s][1]] = 1;
    }
    for (int i = 1; i <= nb_noeuds_internes; ++i) {
        genre[noeuds_internes[i]] = 4;
    }

    xmin = ymin = 1e6f;
    xmax = ymax = -1e6f;
    for (int n = 1; n <= nb_noeuds; ++n) {
        if (coord_x[n] < xmin) xmin = coord_x[n];
        if (coord_x[n] > xmax) xmax = coord_x[n];
        if (coord_y[n] < ymin) ymin = coord_y[n];
        if (coord_y[n] > ymax) ymax = coord_y[n];
    }

    // Interior nodes on horizontal scan lines.
    const float lignes = (ymax - ymin + 0.67f * pas) / pas - 1.0f;
    // Example: height 30 and pas 10 give (30 + 6.7)/10 − 1 = 2.67, so 2 lines, with dy = 30/3 =
    // 10, at ymin + 10 and ymin + 20. The negated test also rejects NaN and counts too large for
    // int.
    if (!(lignes < 1e7f)) {
        Erreur_Maillage(2, REGLE_NOEUDS);
        return false;
    }
    nb_lignes_balayage = lignes > 0.0f ? static_cast<int>(lignes) : 0;
    const float dy = (ymax - ymin) / static_cast<float>(nb_lignes_balayage + 1);
    // A squared distance. With pas 10 it is 30, so a candidate nearer than about 5.48 to a checked
    // node is dropped.
    const float distance_min = 0.3f * pas * pas;
    float y = ymin;
    float croisements[NB_MAX_SEGMENTS + 1];
    for (int l = 1; l <= nb_lignes_balayage && ier == 0; ++l) {
        y += dy;
        int nb_croisements = 0;
        for (int s = 1; s <= nb_segments; ++s) {
            const float x1 = coord_x[front[s][0]], y1 = coord_y[front[s][0]];
            const float x2 = coord_x[front[s][1]], y2 = coord_y[front[s][1]];
            // p > 0 means both ends lie on the same side of the line. Horizontal segments never
            // count.
            const float p = (y1 - y) * (y2 - y);
            if (p > 0.0f || y1 == y2) {
                continue;
            }
            // When the line passes through an endpoint, the segment counts only if its other end
            // lies below the line. A vertex the outline passes through therefore counts once, and
            // a top or bottom vertex counts zero or two times. Example: a V whose two sides rise
            // from a vertex on the line gives no crossing there.
            if (p == 0.0f && !(y > y1 || y > y2)) {
                continue;
            }
            croisements[++nb_croisements] = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        }
        // An odd count would leave a crossing without a partner, so the line cannot be split into
        // inside intervals.
        if (nb_croisements % 2 != 0) {
            ier = 1;
            regle = REGLE_BALAYAGE;
            break;
        }
        // A bubble sort into ascending order, so that consecutive pairs bound the inside
        // intervals.
        bool echange = true;
        while (echange) {
            echange = false;
            for (int c = 1; c < nb_croisements; ++c) {
                if (croisements[c] > croisements[c + 1]) {
                    std::swap(croisements[c], croisements[c + 1]);
                    echange = true;
                }
            }
        }
        if (trace) {
            Format_Trace garde(*trace);
            *trace << "COORDONNEES INTER : " << std::setprecision(3) << std::setw(11) << y;
            for (int c = 1; c <= nb_croisements; ++c) {
                *trace << std::setw(11) << croisements[c];
            }
        }
        // Each pair of crossings (c, c+1) bounds an inside interval. Example: width 25 and pas 10
        // give n = int(31.7/10) = 3, made even as 4, so s = 6.25 and the candidates sit at 6.25,
        // 12.5 and 18.75. A width of 2 gives n = 0 and no candidate.
        for (int c = 1; c + 1 <= nb_croisements && ier == 0; c += 2) {
            const float xa = croisements[c];
            const float largeur = croisements[c + 1] - xa;
            int n = static_cast<int>((largeur + 0.67f * pas) / pas);
            if (n <= 0) {
                continue;
            }
            // An even n puts candidate j = n/2 at the interval's midpoint.
            if (n % 2 != 0) {
                ++n;
            }
            const float s = largeur / static_cast<float>(n);
            for (int j = 1; j <= n - 1; ++j) {
                const float x = xa + static_cast<float>(j) * s;
                // The number the node would get; it appears in the trace even for a candidate that
                // is later dropped.
                const int candidat = nb_noeuds + 1;
                if (trace) {
                    Format_Trace garde(*trace);
                    *trace << "POINTS INTERIEURS : " << std::setw(5) << candidat
                           << std::setprecision(1) << std::setw(3) << x << std::setw(3) << y
                           << std::endl;
                }
                bool garde_noeud = true;
                // Coming from Prepare_Maillage, the front is the boundary loop, so the starts of
                // its segments are all the boundary nodes. A candidate too near any of them, or
                // any fixed interior node, is dropped; nodes generated earlier are not compared.
                for (int sg = 1; sg <= nb_segments && garde_noeud; ++sg) {
                    const int a = front[sg][0];
                    const float ex = x - coord_x[a], ey = y - coord_y[a];
                    if (ex * ex + ey * ey < distance_min) garde_noeud = false;
                }
                for (int i = 1; i <= nb_noeuds_internes && garde_noeud; ++i) {
                    const int a = noeuds_internes[i];
                    const float ex = x - coord_x[a], ey = y - coord_y[a];
                    if (ex * ex + ey * ey < distance_min) garde_noeud = false;
                }
                if (!garde_noeud) {
                    continue;
                }
                // Only kept nodes take room in the tables.
                if (candidat > limite_noeuds) {
                    ier = 2;
                    regle = REGLE_NOEUDS;
                    break;
                }
                nb_noeuds = candidat;
                coord_x[candidat] = x;
                coord_y[candidat] = y;
                genre[candidat] = 3;
            }
        }
    }

    // Advancing front.
    struct Candidat {
        float distance;
        int noeud;
    };
    std::vector<Candidat> candidats;
    candidats.reserve(static_cast<size_t>(nb_noeuds) + nb_segments);
    nb_triangles = 0;
    // Segments are taken in order, including those appended during the loop, since nb_segments
    // grows. A segment with a non-positive end has been used or closed and is skipped.
    for (int i = 1; i <= nb_segments && ier == 0; ++i) {
        int a = front[i][0];
        int b = front[i][1];
        if (a <= 0 || b <= 0) {
            continue;
        }
        // Negating the ends marks segment i as used; from here on, the edge being worked on lives
        // only in a and b.
        front[i][0] = -a;
        front[i][1] = -b;
        // Builds triangles on the edge a -> b until it closes. Each triangle (a, b, c) replaces a
        // -> b with a -> c and c -> b. One of these becomes the next edge, and the other is
        // appended to the front unless the front already holds it reversed.
        for (;;) {
            const float abx = coord_x[b] - coord_x[a];
            const float aby = coord_y[b] - coord_y[a];
            // Candidates in the order of the search, ranked by distance;
            // ties keep the earlier one.
            candidats.clear();
            // A candidate must lie strictly left of a -> b, on the side still to mesh.
            auto examine = [&](int c) {
                if (c == a || c == b) return;
                const float acx = coord_x[c] - coord_x[a];
                const float acy = coord_y[c] - coord_y[a];
                if (!(Produit_Vectoriel(abx, aby, acx, acy) > 0.0f)) return;
                const float bcx = coord_x[c] - coord_x[b];
                const float bcy = coord_y[c] - coord_y[b];
                const float d = acx * acx + acy * acy + bcx * bcx + bcy * bcy;
                candidats.push_back({d, c});
            };
            // The candidates are the free interior nodes and the starts of the live segments after
            // i; a taken node is reachable only as a front node. A node that starts two live
            // segments is examined twice.
            for (int n = 1; n <= nb_noeuds; ++n) {
                if (genre[n] == 3 || genre[n] == 4) examine(n);
            }
            for (int s = i + 1; s <= nb_segments; ++s) {
                if (front[s][0] > 0 && front[s][1] > 0) examine(front[s][0]);
            }
            std::stable_sort(
                candidats.begin(), candidats.end(),
                [](const Candidat& x, const Candidat& y) { return x.distance < y.distance; });
            // The nearest node does not always make a triangle of the part
            // still to mesh (behind an obtuse corner it may enclose another
            // node, or cross the front): the two nearest valid ones compete.
            int meilleur = 0, second = 0;
            // Takes the first two distinct valid candidates in order of distance. The test against
            // meilleur skips a repeat of the best node.
            for (const Candidat& k : candidats) {
                if (k.noeud == meilleur || !Triangle_Valide(a, b, k.noeud, i)) {
                    continue;
                }
                if (meilleur == 0) {
                    meilleur = k.noeud;
                } else {
                    second = k.noeud;
                    break;
                }
            }
            // No valid third vertex exists for this edge, so meshing stops with an error.
            if (meilleur == 0) {
                if (trace) {
                    Format_Trace garde(*trace);
                    *trace << "STOP I,IA,IB : " << std::setw(5) << nb_lignes_balayage
                           << std::setw(3) << a << std::setw(3) << b << std::endl;
                }
                ier = 1;
                regle = REGLE_FRONT;
                break;
            }
            int c = meilleur;
            // q1 and q2 are the quality of the triangles (a, b, c1) and (a, b, c2): twice the area
            // over the sum of the squared sides. Example: a=(0,0), b=(1,0), c=(0.5, 0.866) give
            // 0.866/3 ≈ 0.289. qa and qb are the same signed measure for (a, c1, c2) and (b, c2,
            // c1). c2 replaces c1 when q2 times the larger of −qa and −qb exceeds q1 times the
            // larger of qa and qb.
            if (second != 0) {
                const int c1 = meilleur, c2 = second;
                auto dx = [&](int p, int q) { return coord_x[p] - coord_x[q]; };
                auto dyy = [&](int p, int q) { return coord_y[p] - coord_y[q]; };
                auto carre = [&](int p, int q) {
                    return dx(p, q) * dx(p, q) + dyy(p, q) * dyy(p, q);
                };
                const float q1 = Produit_Vectoriel(abx, aby, dx(c1, a), dyy(c1, a)) /
                                 (carre(b, a) + carre(c1, b) + carre(c1, a));
                const float q2 = Produit_Vectoriel(abx, aby, dx(c2, a), dyy(c2, a)) /
                                 (carre(b, a) + carre(c2, b) + carre(c2, a));
                const float qb = Produit_Vectoriel(dx(c1, b), dyy(c1, b), dx(c1, c2), dyy(c1, c2)) /
                                 (carre(c1, b) + carre(c2, b) + carre(c1, c2));
                const float qa = Produit_Vectoriel(dx(c1, a), dyy(c1, a), dx(c2, a), dyy(c2, a)) /
                                 (carre(c1, a) + carre(c1, c2) + carre(c2, a));
                if (q2 * std::max(-qb, -qa) > q1 * std::max(qa, qb)) {
                    c = c2;
                    if (trace) {
                        Format_Trace garde(*trace);
                        *trace << "CHOIX 2 POUR : " << std::setw(8) << c1 << std::setw(8) << a
                               << std::setw(8) << b << std::endl;
                    }
                }
            }
            // A free third vertex is marked as taken: 3 becomes 13, and 4 becomes 14.
            const bool libre = genre[c] == 3 || genre[c] == 4;
            if (libre) {
                genre[c] += 10;
            }
            if (nb_triangles + 1 > limite_triangles) {
                ier = 4;
                regle = REGLE_TRIANGLES;
                break;
            }
            ++nb_triangles;
            // Stored as (a, b, c), which is counter-clockwise because c lies left of a -> b.
            triangles[nb_triangles][0] = a;
            triangles[nb_triangles][1] = b;
            triangles[nb_triangles][2] = c;

            // A free third vertex opens a new front segment; otherwise the
            // triangle may close one or both of the front's later segments.
            bool ferme_ca = false, ferme_bc = false;
            // A free node sat on no front segment, so only a front node can close segments. c -> a
            // is a -> c reversed, and b -> c is c -> b reversed.
            if (!libre) {
                for (int s = i + 1; s <= nb_segments; ++s) {
                    if (!ferme_ca && front[s][0] == c && front[s][1] == a) {
                        front[s][0] = -c;
                        front[s][1] = -a;
                        ferme_ca = true;
                    } else if (!ferme_bc && front[s][0] == b && front[s][1] == c) {
                        front[s][0] = -b;
                        front[s][1] = -c;
                        ferme_bc = true;
                    }
                }
                // Both new sides are already on the front, so the triangle fills the last gap and
                // segment i is done.
                if (ferme_ca && ferme_bc) {
                    break;
                }
            }
            // If c -> a closed, the edge goes on as c -> b; if b -> c closed, it goes on as a ->
            // c. Otherwise a -> c is appended for a later turn of the outer loop, and the edge
            // goes on as c -> b.
            if (ferme_ca) {
                a = c;
            } else if (ferme_bc) {
                b = c;
            } else {
                if (nb_segments + 1 > limite_segments) {
                    ier = 3;
                    regle = REGLE_SEGMENTS;
                    break;
                }
                ++nb_segments;
                front[nb_segments][0] = a;
                front[nb_segments][1] = c;
                a = c;
            }
        }
    }
    if (ier == 0 && trace) {
        Format_Trace garde(*trace);
        *trace << "NBSEG IN USED : " << std::setw(15) << nb_segments << std::endl;
    }
    // The first error met is reported with its code and rule.
    if (ier != 0) {
        Erreur_Maillage(ier, regle);
        return false;
    }
    // A node still free (3 or 4) is a vertex of no triangle, so the mesh is refused.
    for (int n = 1; n <= nb_noeuds; ++n) {
        if (genre[n] == 3 || genre[n] == 4) {
            Erreur_Maillage(1, REGLE_NOEUD_LIBRE);
            return false;
        }
    }

    // Smoothing of the generated nodes that triangles took.  A move that
    // would turn one of the node's triangles over (or flatten it) is not
    // made: the node keeps its place for that pass.
    for (int passe = 1; passe <= passes_lissage; ++passe) {
        // Only generated nodes that a triangle took (genre 13) move; boundary nodes and fixed
        // interior measuring points (14) stay where they are.
        for (int n = 1; n <= nb_noeuds; ++n) {
            if (genre[n] != 13) {
                continue;
            }
            float sx = 0.0f, sy = 0.0f;
            int nombre = 0;
            // Each neighbour counts once per triangle it shares with the node, so the new place is
            // an average weighted by shared triangles. A node ringed by six triangles sees each
            // neighbour twice, which gives the plain average.
            for (int t = 1; t <= nb_triangles; ++t) {
                for (int s = 0; s < 3; ++s) {
                    if (triangles[t][s] != n) continue;
                    const int p = triangles[t][(s + 1) % 3];
                    const int q = triangles[t][(s + 2) % 3];
                    sx += coord_x[p];
                    sx += coord_x[q];
                    sy += coord_y[p];
                    sy += coord_y[q];
                    nombre += 2;
                }
            }
            if (nombre == 0) {
                continue;
            }
            const float nx = sx / static_cast<float>(nombre);
            const float ny = sy / static_cast<float>(nombre);
            bool retourne = false;
            // Every triangle of the node must stay strictly counter-clockwise at the new place.
            for (int t = 1; t <= nb_triangles && !retourne; ++t) {
                for (int s = 0; s < 3; ++s) {
                    if (triangles[t][s] != n) continue;
                    const int p = triangles[t][(s + 1) % 3];
                    const int q = triangles[t][(s + 2) % 3];
                    if (!(Tour(nx, ny, coord_x[p], coord_y[p], coord_x[q], coord_y[q]) > 0.0)) {
                        retourne = true;
                    }
                }
            }
            // Moves are made in place, so nodes later in the same pass average over neighbours
            // that have already moved.
            if (!retourne) {
                coord_x[n] = nx;
                coord_y[n] = ny;
            }
        }
    }
    return true;
}

// A triangle (a, b, c) on the front edge a -> b belongs to the part still to
// mesh when no node lies in it or on its sides, its new sides cross no live
// front segment (those after segment i), and its centre lies inside the front
// (a side from a to c could otherwise leave through a and bridge a notch of
// the part still to mesh).
bool Calcul3D::Triangle_Valide(int a, int b, int c, int i) const {
    const double ax = coord_x[a], ay = coord_y[a];
    const double bx = coord_x[b], by = coord_y[b];
    const double cx = coord_x[c], cy = coord_y[c];
    // Every other node is tested, whether free or taken. The bounding box rules out most of them
    // before the three turn tests.
    for (int n = 1; n <= nb_noeuds; ++n) {
        if (n == a || n == b || n == c) continue;
        const double px = coord_x[n], py = coord_y[n];
        if (px < std::min({ax, bx, cx}) || px > std::max({ax, bx, cx}) ||
            py < std::min({ay, by, cy}) || py > std::max({ay, by, cy})) {
            continue;
        }
        // With a counter-clockwise triangle, three turns ≥ 0 mean the node lies inside or on a
        // side; both cases are refused.
        if (Tour(ax, ay, bx, by, px, py) >= 0.0 && Tour(bx, by, cx, cy, px, py) >= 0.0 &&
            Tour(cx, cy, ax, ay, px, py) >= 0.0) {
            return false;
        }
    }
    // Each new side, a -> c and b -> c, is tested for a proper crossing against each live segment
    // after i. A segment sharing an end with the side meets it only there and is skipped. Touching
    // without crossing is not refused here, but a node lying on a side was already refused above.
    for (int s = i + 1; s <= nb_segments; ++s) {
        const int p = front[s][0], q = front[s][1];
        if (p <= 0 || q <= 0) continue;
        const double px = coord_x[p], py = coord_y[p];
        const double qx = coord_x[q], qy = coord_y[q];
        for (int bout : {a, b}) {
            if (p == bout || q == bout || p == c || q == c) continue;
            const double ox = coord_x[bout], oy = coord_y[bout];
            const double d1 = Tour(ox, oy, cx, cy, px, py);
            const double d2 = Tour(ox, oy, cx, cy, qx, qy);
            const double d3 = Tour(px, py, qx, qy, ox, oy);
            const double d4 = Tour(px, py, qx, qy, cx, cy);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) &&
                ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
                return false;
            }
        }
    }
    // The centroid's even-odd test runs against the live front: the current edge a -> b, which no
    // longer has positive ends in the table, plus the live segments after i.
    const double gx = (ax + bx + cx) / 3.0, gy = (ay + by + cy) / 3.0;
    bool dedans = false;
    auto traverse = [&](int p, int q) {
        const double py = coord_y[p], qy = coord_y[q];
        if ((py > gy) != (qy > gy)) {
            const double px = coord_x[p], qx = coord_x[q];
            if (gx < px + (qx - px) * (gy - py) / (qy - py)) dedans = !dedans;
        }
    };
    traverse(a, b);
    for (int s = i + 1; s <= nb_segments; ++s) {
        if (front[s][0] > 0 && front[s][1] > 0) traverse(front[s][0], front[s][1]);
    }
    return dedans;
}
