// Level lines of the last solve and their two text files.
#include <cstdio>
#include <string>
#include <vector>

#include "fem/calcul3d.h"
#include "fem/format_nombres.h"

using fem_interne::Formate_Largeur;

void Calcul3D::Decoupe_Niveaux() {
    // Copies the solved nodes, at most NB_MAX_NOEUDS_NIVEAUX of them, with sortie_w as their
    // values, clears every level's segment count and runs one pass over the triangles whose
    // vertices were all copied.
    niv_nb_noeuds = nb_noeuds < NB_MAX_NOEUDS_NIVEAUX ? nb_noeuds : NB_MAX_NOEUDS_NIVEAUX;
    for (int n = 1; n <= niv_nb_noeuds; ++n) {
        niv_x[n] = coord_x[n];
        niv_y[n] = coord_y[n];
        niv_v[n] = sortie_w[n];
    }
    for (int l = 0; l <= NB_MAX_NIVEAUX; ++l) {
        niv_nb_segments[l] = 0;
    }
    // Row 0 is unused so rows match 1-based numbers; the zero fill leaves column 3 at 0 for every
    // source triangle.
    std::vector<int> source(static_cast<size_t>(nb_triangles + 1) * 4, 0);
    int nb = 0;
    for (int t = 1; t <= nb_triangles; ++t) {
        const int a = triangles[t][0], b = triangles[t][1], c = triangles[t][2];
        // A triangle touching an uncopied node is dropped; kept ones are renumbered from 1 without
        // gaps, so nb can end below nb_triangles.
        if (a > niv_nb_noeuds || b > niv_nb_noeuds || c > niv_nb_noeuds) {
            continue;
        }
        ++nb;
        source[4 * nb + 0] = a;
        source[4 * nb + 1] = b;
        source[4 * nb + 2] = c;
    }
    Passe_Niveaux(reinterpret_cast<const int(*)[4]>(source.data()), nb);
}

void Calcul3D::Affine_Niveaux() {
    // Passes repeat until one splits nothing. The table is copied out first because Passe_Niveaux
    // refills niv_triangles while it reads its source; nodes and segments are never reset here, so
    // they accumulate across passes.
    for (;;) {
        const int nb = niv_nb_triangles;
        std::vector<int> source(static_cast<size_t>(nb + 1) * 4, 0);
        for (int t = 1; t <= nb; ++t) {
            for (int i = 0; i < 4; ++i) {
                source[4 * t + i] = niv_triangles[t][i];
            }
        }
        if (Passe_Niveaux(reinterpret_cast<const int(*)[4]>(source.data()), nb) == 0) {
            break;
        }
    }
}

// One splitting pass from the source triangles (1-based) into the level
// mesh.  A triangle is split along the first level lying strictly between
// the values of its second and third vertices.  When the tables are full the
// triangle is kept whole, which also ends the refinement.
int Calcul3D::Passe_Niveaux(const int (*source)[4], int nb_source) {
    const int nb_niveaux = nb_valeurs < NB_MAX_NIVEAUX ? nb_valeurs : NB_MAX_NIVEAUX;
    int decoupes = 0;
    niv_nb_triangles = 0;
    auto ajoute_triangle = [&](int a, int b, int c, int cinquieme) {
        ++niv_nb_triangles;
        niv_triangles[niv_nb_triangles][0] = a;
        niv_triangles[niv_nb_triangles][1] = b;
        niv_triangles[niv_nb_triangles][2] = c;
        niv_triangles[niv_nb_triangles][3] = cinquieme;
    };
    auto ajoute_noeud = [&](int p, int q, float niveau) {
        // With niv_v[p] = 2, niv_v[q] = 6 and level 3, t = 0.25 and the new node lies a quarter of
        // the way from p to q. Every call uses an edge whose end values differ, so the divisor is
        // never zero.
        const float t = (niveau - niv_v[p]) / (niv_v[q] - niv_v[p]);
        ++niv_nb_noeuds;
        niv_x[niv_nb_noeuds] = niv_x[p] + t * (niv_x[q] - niv_x[p]);
        niv_y[niv_nb_noeuds] = niv_y[p] + t * (niv_y[q] - niv_y[p]);
        niv_v[niv_nb_noeuds] = niveau;
        return niv_nb_noeuds;
    };
    auto distance2 = [&](int p, int q) {
        const float dx = niv_x[p] - niv_x[q], dy = niv_y[p] - niv_y[q];
        return dx * dx + dy * dy;
    };

    for (int t = 1; t <= nb_source; ++t) {
        const int n1 = source[t][0], n2 = source[t][1], n3 = source[t][2];
        const int cinquieme = source[t][3];
        const float v1 = niv_v[n1], v2 = niv_v[n2], v3 = niv_v[n3];
        // Only v2 and v3 bound the level: with v2 = 1, v3 = 4 and levels 0.5, 2, 3, level 2 is
        // taken; a level equal to either value never is.
        const float bas = v2 < v3 ? v2 : v3;
        const float haut = v2 < v3 ? v3 : v2;
        int niveau = 0;
        for (int l = 1; l <= nb_niveaux; ++l) {
            if (valeurs[l] > bas && valeurs[l] < haut) {
                niveau = l;
                break;
            }
        }
        // A split keeps room for the triangles still to be copied.
        const int restants = nb_source - t;
        // Besides two nodes and three triangles, one slot is kept for each source triangle still
        // to come, and the level's segment list needs room.
        const bool place = niveau != 0 && niv_nb_noeuds + 2 <= NB_MAX_NOEUDS_NIVEAUX &&
                           niv_nb_triangles + 3 + restants <= NB_MAX_TRIANGLES_NIVEAUX &&
                           niv_nb_segments[niveau] < NB_MAX_SEGMENTS_NIVEAU;
        if (!place) {
            ajoute_triangle(n1, n2, n3, cinquieme);
            continue;
        }
        const float l = valeurs[niveau];
        const int p = ajoute_noeud(n2, n3, l);  // on the side 2-3
        int debut, fin;
        // Vertex 1 exactly on the level: the line joins it to p and the triangle splits in two
        // with no second node.
        if (v1 == l) {
            ajoute_triangle(n1, n2, p, cinquieme);
            ajoute_triangle(n1, p, n3, cinquieme);
            debut = n1;
            fin = p;
        } else if ((v1 - l) * (v2 - l) < 0.0f) {
            // Vertex 2 alone on its side: the line runs from side 1-2 to 2-3.
            const int q = ajoute_noeud(n1, n2, l);
            // The corner at vertex 2 is cut off; the quadrilateral n1, q, p, n3 is split along its
            // shorter diagonal, n1-p on a tie.
            ajoute_triangle(q, n2, p, cinquieme);
            if (distance2(n1, p) <= distance2(q, n3)) {
                ajoute_triangle(n1, q, p, cinquieme);
                ajoute_triangle(n1, p, n3, cinquieme);
            } else {
                ajoute_triangle(n1, q, n3, cinquieme);
                ajoute_triangle(q, p, n3, cinquieme);
            }
            debut = q;
            fin = p;
        } else {
            // Vertex 3 alone on its side: the line runs from side 2-3 to 3-1.
            const int q = ajoute_noeud(n3, n1, l);
            // Vertex 1 shares v2's side, so edge 3-1 is crossed; the corner at vertex 3 is cut off
            // and n1, n2, p, q is split along the shorter of n1-p and n2-q.
            ajoute_triangle(p, n3, q, cinquieme);
            if (distance2(n1, p) <= distance2(n2, q)) {
                ajoute_triangle(n1, n2, p, cinquieme);
                ajoute_triangle(n1, p, q, cinquieme);
            } else {
                ajoute_triangle(n1, n2, q, cinquieme);
                ajoute_triangle(n2, p, q, cinquieme);
            }
            debut = p;
            fin = q;
        }
        // Segments are kept 1-based per level as pairs of level-mesh node numbers.
        const int s = ++niv_nb_segments[niveau];
        niv_segments[niveau][s][0] = debut;
        niv_segments[niveau][s][1] = fin;
        ++decoupes;
    }
    return decoupes;
}

void Calcul3D::Ecrit_Cartes(const char* nom) {
    // A null name writes nothing; if .ocm fails to open, the .res file just created is closed
    // empty.
    if (nom == nullptr) {
        return;
    }
    const std::string base = nom;
    std::FILE* res = std::fopen((base + ".res").c_str(), "w");
    if (res == nullptr) {
        return;
    }
    std::FILE* ocm = std::fopen((base + ".ocm").c_str(), "w");
    if (ocm == nullptr) {
        std::fclose(res);
        return;
    }

    auto e13 = [](double v) { return Formate_Largeur("%.5e", v, 13); };
    // The .res file holds the node count, then number, x, y and value per node, then the triangle
    // count and each triangle's four columns.
    std::fprintf(res, "%4d\n", niv_nb_noeuds);
    for (int n = 1; n <= niv_nb_noeuds; ++n) {
        std::fprintf(res, "%4d%s%s%s\n", n, e13(niv_x[n]).c_str(), e13(niv_y[n]).c_str(),
                     e13(niv_v[n]).c_str());
    }
    std::fprintf(res, "%4d\n", niv_nb_triangles);
    for (int t = 1; t <= niv_nb_triangles; ++t) {
        std::fprintf(res, "%4d%4d%4d%4d%4d\n", t, niv_triangles[t][0], niv_triangles[t][1],
                     niv_triangles[t][2], niv_triangles[t][3]);
    }
    const int nb_niveaux = nb_valeurs < NB_MAX_NIVEAUX ? nb_valeurs : NB_MAX_NIVEAUX;
    // Segment lines follow with no count before them, level by level: the level's value, then both
    // end nodes.
    for (int l = 1; l <= nb_niveaux; ++l) {
        for (int s = 1; s <= niv_nb_segments[l]; ++s) {
            std::fprintf(res, "%s%4d%4d\n", e13(valeurs[l]).c_str(), niv_segments[l][s][0],
                         niv_segments[l][s][1]);
        }
    }

    for (int t = 1; t <= niv_nb_triangles; ++t) {
        // One .ocm block per triangle: its column 3, the vertex count 3, then each vertex's x and
        // y.
        std::fprintf(ocm, "#CARTE\n%1d\n%1d\n", niv_triangles[t][3], 3);
        for (int i = 0; i < 3; ++i) {
            const int n = niv_triangles[t][i];
            std::fprintf(ocm, "%s%s\n", Formate_Largeur("%.3g", niv_x[n], 8).c_str(),
                         Formate_Largeur("%.3g", niv_y[n], 9).c_str());
        }
    }
    std::fclose(ocm);
    std::fclose(res);
}
