// Contour subdivision and the advancing-front mesher.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

#include "fem/calcul3d.h"

namespace {

// Keeps the trace stream's format settings as the caller left them.
class Format_Trace {
public:
    explicit Format_Trace(std::ostream &flux)
        : flux_(flux), drapeaux_(flux.flags()), precision_(flux.precision())
    {
    }
    ~Format_Trace()
    {
        flux_.flags(drapeaux_);
        flux_.precision(precision_);
    }
    Format_Trace(const Format_Trace &) = delete;
    Format_Trace &operator=(const Format_Trace &) = delete;

private:
    std::ostream &flux_;
    std::ios::fmtflags drapeaux_;
    std::streamsize precision_;
};

inline float Produit_Vectoriel(float ux, float uy, float vx, float vy)
{
    return ux * vy - uy * vx;
}

}  // namespace

// The front is meshed on its left, so the outline is turned counter-clockwise
// first: a clockwise outline would otherwise be meshed outside.
bool Calcul3D::Decoupe_Contour()
{
    if (!(pas > 0.0f) || !std::isfinite(pas)) {
        Erreur_Maillage(1);
        return false;
    }
    double aire_double = 0.0;
    for (int i = 1; i <= nb_contour; ++i) {
        const int j = i < nb_contour ? i + 1 : 1;
        aire_double += static_cast<double>(contour_x[i]) * contour_y[j] -
                       static_cast<double>(contour_x[j]) * contour_y[i];
    }
    if (aire_double < 0.0) {
        for (int i = 2, j = nb_contour; i < j; ++i, --j) {
            std::swap(contour_x[i], contour_x[j]);
            std::swap(contour_y[i], contour_y[j]);
        }
    }

    nb_noeuds_contour = 0;
    for (int i = 1; i <= nb_contour; ++i) {
        const int j = i < nb_contour ? i + 1 : 1;
        const float dx = contour_x[j] - contour_x[i];
        const float dy = contour_y[j] - contour_y[i];
        const float longueur = std::sqrt(dx * dx + dy * dy);
        const float parts = longueur / pas;
        if (!(parts < static_cast<float>(NB_MAX_NOEUDS_CONTOUR + 1))) {
            Erreur_Maillage(2);
            return false;
        }
        const int nb_parts = static_cast<int>(parts);
        if (nb_parts == 0) {
            continue;
        }
        const float ux = dx / longueur;
        const float uy = dy / longueur;
        const float s = longueur / static_cast<float>(nb_parts);
        for (int p = 0; p < nb_parts; ++p) {
            if (nb_noeuds_contour >= NB_MAX_NOEUDS_CONTOUR) {
                Erreur_Maillage(2);
                return false;
            }
            ++nb_noeuds_contour;
            const float d = static_cast<float>(p) * s;
            noeuds_contour_x[nb_noeuds_contour] = contour_x[i] + d * ux;
            noeuds_contour_y[nb_noeuds_contour] = contour_y[i] + d * uy;
        }
    }
    return true;
}

bool Calcul3D::Prepare_Maillage()
{
    const int ncn = nb_noeuds_contour;
    if (ncn + nb_points > limite_noeuds) {
        Erreur_Maillage(2);
        return false;
    }
    if (ncn > limite_segments) {
        Erreur_Maillage(3);
        return false;
    }
    nb_noeuds = ncn + nb_points;
    for (int n = 1; n <= ncn; ++n) {
        coord_x[n] = noeuds_contour_x[n];
        coord_y[n] = noeuds_contour_y[n];
    }
    nb_noeuds_internes = nb_points;
    for (int p = 1; p <= nb_points; ++p) {
        coord_x[ncn + p] = points_x[p];
        coord_y[ncn + p] = points_y[p];
        noeuds_internes[p] = ncn + p;
    }
    nb_segments = ncn;
    for (int i = 1; i <= ncn; ++i) {
        front[i][0] = i;
        front[i][1] = i < ncn ? i + 1 : 1;
    }
    passes_lissage = 2;
    return Maillage();
}

bool Calcul3D::Maillage()
{
    std::ostream *trace = Flux_Trace_Calcul3D;
    int ier = 0;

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
    if (!(lignes < 1e7f)) {
        Erreur_Maillage(2);
        return false;
    }
    nb_lignes_balayage = lignes > 0.0f ? static_cast<int>(lignes) : 0;
    const float dy = (ymax - ymin) / static_cast<float>(nb_lignes_balayage + 1);
    const float distance_min = 0.3f * pas * pas;
    float y = ymin;
    float croisements[NB_MAX_SEGMENTS + 1];
    for (int l = 1; l <= nb_lignes_balayage && ier == 0; ++l) {
        y += dy;
        int nb_croisements = 0;
        for (int s = 1; s <= nb_segments; ++s) {
            const float x1 = coord_x[front[s][0]], y1 = coord_y[front[s][0]];
            const float x2 = coord_x[front[s][1]], y2 = coord_y[front[s][1]];
            const float p = (y1 - y) * (y2 - y);
            if (p > 0.0f || y1 == y2) {
                continue;
            }
            if (p == 0.0f && !(y > y1 || y > y2)) {
                continue;
            }
            croisements[++nb_croisements] = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        }
        if (nb_croisements % 2 != 0) {
            ier = 1;
            break;
        }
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
            *trace << "COORDONNEES INTER : " << std::setprecision(3)
                   << std::setw(11) << y;
            for (int c = 1; c <= nb_croisements; ++c) {
                *trace << std::setw(11) << croisements[c];
            }
        }
        for (int c = 1; c + 1 <= nb_croisements && ier == 0; c += 2) {
            const float xa = croisements[c];
            const float largeur = croisements[c + 1] - xa;
            int n = static_cast<int>((largeur + 0.67f * pas) / pas);
            if (n <= 0) {
                continue;
            }
            if (n % 2 != 0) {
                ++n;
            }
            const float s = largeur / static_cast<float>(n);
            for (int j = 1; j <= n - 1; ++j) {
                const float x = xa + static_cast<float>(j) * s;
                const int candidat = nb_noeuds + 1;
                if (trace) {
                    Format_Trace garde(*trace);
                    *trace << "POINTS INTERIEURS : " << std::setw(5) << candidat
                           << std::setprecision(1) << std::setw(3) << x
                           << std::setw(3) << y << std::endl;
                }
                bool garde_noeud = true;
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
    nb_triangles = 0;
    for (int i = 1; i <= nb_segments && ier == 0; ++i) {
        int a = front[i][0];
        int b = front[i][1];
        if (a <= 0 || b <= 0) {
            continue;
        }
        front[i][0] = -a;
        front[i][1] = -b;
        for (;;) {
            const float abx = coord_x[b] - coord_x[a];
            const float aby = coord_y[b] - coord_y[a];
            int meilleur = 0, second = 0;
            float d_meilleur = 0.0f, d_second = 0.0f;
            auto examine = [&](int c) {
                if (c == a || c == b) return;
                const float acx = coord_x[c] - coord_x[a];
                const float acy = coord_y[c] - coord_y[a];
                if (!(Produit_Vectoriel(abx, aby, acx, acy) > 0.0f)) return;
                const float bcx = coord_x[c] - coord_x[b];
                const float bcy = coord_y[c] - coord_y[b];
                const float d = acx * acx + acy * acy + bcx * bcx + bcy * bcy;
                if (meilleur == 0 || d < d_meilleur) {
                    second = meilleur;
                    d_second = d_meilleur;
                    meilleur = c;
                    d_meilleur = d;
                } else if (second == 0 || d < d_second) {
                    second = c;
                    d_second = d;
                }
            };
            for (int n = 1; n <= nb_noeuds; ++n) {
                if (genre[n] == 3 || genre[n] == 4) examine(n);
            }
            for (int s = i + 1; s <= nb_segments; ++s) {
                if (front[s][0] > 0 && front[s][1] > 0) examine(front[s][0]);
            }
            if (meilleur == 0) {
                if (trace) {
                    Format_Trace garde(*trace);
                    *trace << "STOP I,IA,IB : " << std::setw(5)
                           << nb_lignes_balayage << std::setw(3) << a
                           << std::setw(3) << b << std::endl;
                }
                ier = 1;
                break;
            }
            int c = meilleur;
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
                const float qb = Produit_Vectoriel(dx(c1, b), dyy(c1, b),
                                                   dx(c1, c2), dyy(c1, c2)) /
                                 (carre(c1, b) + carre(c2, b) + carre(c1, c2));
                const float qa = Produit_Vectoriel(dx(c1, a), dyy(c1, a),
                                                   dx(c2, a), dyy(c2, a)) /
                                 (carre(c1, a) + carre(c1, c2) + carre(c2, a));
                if (q2 * std::max(-qb, -qa) > q1 * std::max(qa, qb)) {
                    c = c2;
                    if (trace) {
                        Format_Trace garde(*trace);
                        *trace << "CHOIX 2 POUR : " << std::setw(8) << c1
                               << std::setw(8) << a << std::setw(8) << b
                               << std::endl;
                    }
                }
            }
            const bool libre = genre[c] == 3 || genre[c] == 4;
            if (libre) {
                genre[c] += 10;
            }
            if (nb_triangles + 1 > limite_triangles) {
                ier = 4;
                break;
            }
            ++nb_triangles;
            triangles[nb_triangles][0] = a;
            triangles[nb_triangles][1] = b;
            triangles[nb_triangles][2] = c;

            if (libre) {
                if (nb_segments + 1 > limite_segments) {
                    ier = 3;
                    break;
                }
                ++nb_segments;
                front[nb_segments][0] = a;
                front[nb_segments][1] = c;
                a = c;
                continue;
            }
            bool ferme_ca = false, ferme_bc = false;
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
            if (ferme_ca && ferme_bc) {
                break;
            }
            if (ferme_ca) {
                a = c;
            } else if (ferme_bc) {
                b = c;
            } else {
                if (nb_segments + 1 > limite_segments) {
                    ier = 3;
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
        *trace << "NBSEG IN USED : " << std::setw(15) << nb_segments
               << std::endl;
    }
    if (ier != 0) {
        Erreur_Maillage(ier);
        return false;
    }

    // Smoothing of the generated nodes that triangles took.
    for (int passe = 1; passe <= passes_lissage; ++passe) {
        for (int n = 1; n <= nb_noeuds; ++n) {
            if (genre[n] != 13) {
                continue;
            }
            float sx = 0.0f, sy = 0.0f;
            int nombre = 0;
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
            if (nombre > 0) {
                coord_x[n] = sx / static_cast<float>(nombre);
                coord_y[n] = sy / static_cast<float>(nombre);
            }
        }
    }
    return true;
}
