// Plate model, equation numbering and stiffness assembly.
#include <cstring>

#include "fem/calcul3d.h"

namespace {

// Type code stored in slot 1 of each element row; Assemblage assembles only rows carrying it.
constexpr int TYPE_DKT = 12;

}  // namespace

// Builds the 9x9 bending stiffness as alpha^T (Db (x) R) alpha / (24 * twice the area): alpha maps
// the nine DOFs to the linear coefficients of the three curvatures, and R holds the integrals over
// the reference triangle scaled by 24.
void Rigidite_DKT_Triangle(const float x[3], const float y[3], float h_, float e_, float nu_,
                           double ke[9][9]) {
    // Computed in 64-bit floats: a rigid movement of the plate must cost no
    // energy, or a uniform value does not come back uniform.
    const double h = h_, e = e_, nu = nu_;
    // Bending rigidity h^3 E / (12 (1 - nu^2)); with the model's h = 1, E = 1, nu = 0.25 this is 1
    // / 11.25, about 0.0889.
    const double d = h * h * h * e / ((1.0 - nu * nu) * 12.0);
    // Isotropic bending law: curvatures xx and yy are coupled through nu, and the twist term
    // carries (1 - nu) d / 2.
    const double db[3][3] = {{d, nu * d, 0.0}, {nu * d, d, 0.0}, {0.0, 0.0, (1.0 - nu) * d / 2.0}};

    // Sides 1, 2, 3 run from vertex 2 to 3, 3 to 1 and 1 to 2.
    double a[3], b[3], p[3], q[3], r[3], s[3], u[3];
    const double x1 = x[0], x2 = x[1], x3 = x[2];
    const double y1 = y[0], y2 = y[1], y3 = y[2];
    // a[i] and b[i] are the x difference and the negated y difference of side i, for example a[0]
    // = x3 - x2 and b[0] = y2 - y3.
    a[0] = x3 - x2;
    a[1] = x1 - x3;
    a[2] = x2 - x1;
    b[0] = y2 - y3;
    b[1] = y3 - y1;
    b[2] = y1 - y2;
    for (int i = 0; i < 3; ++i) {
        // Squared length of side i; it divides every coefficient below, so no two vertices may
        // coincide.
        const double l = a[i] * a[i] + b[i] * b[i];
        p[i] = 6.0 * a[i] / l;
        q[i] = 6.0 * b[i] / l;
        r[i] = 3.0 * a[i] * a[i] / l;
        s[i] = 3.0 * b[i] * b[i] / l;
        u[i] = 3.0 * a[i] * b[i] / l;
    }
    // Twice the signed area, positive for counter-clockwise vertices: (0,0), (1,0), (0,1) gives
    // (-1)(0) - (1)(-1) = 1.
    const double deux_aire = b[0] * a[1] - b[1] * a[0];

    // Derivative coefficients of the rotation field (c for Hx from P and R;
    // d for Hy from Q and S with the two rotation rows exchanged).
    auto coefficients = [&](const double* pp, const double* rr, double c[9][5], bool echange) {
        const double P1 = pp[0], P2 = pp[1], P3 = pp[2];
        const double R1 = rr[0], R2 = rr[1], R3 = rr[2];
        const double U1 = u[0], U2 = u[1], U3 = u[2];
        const double w1[5] = {P3, -P2, -P3, P2 - P3, P2};
        const double tx1[5] = {-U3, -U2, U3, U2 + U3, U2};
        const double ty1[5] = {-1.0 - R3, -1.0 - R2, R3, R2 + R3, R2};
        const double w2[5] = {-P3, 0.0, P3, P1 + P3, 0.0};
        const double tx2[5] = {-U3, 0.0, U3, U3 - U1, 0.0};
        const double ty2[5] = {1.0 - R3, 0.0, R3, R3 - R1, 0.0};
        const double w3[5] = {0.0, P2, 0.0, -P1 - P2, -P2};
        const double tx3[5] = {0.0, -U2, 0.0, U2 - U1, U2};
        const double ty3[5] = {0.0, 1.0 - R2, 0.0, R2 - R1, R2};
        const double* lignes[9] = {w1, echange ? ty1 : tx1, echange ? tx1 : ty1,
                                   w2, echange ? ty2 : tx2, echange ? tx2 : ty2,
                                   w3, echange ? ty3 : tx3, echange ? tx3 : ty3};
        for (int i = 0; i < 9; ++i) {
            std::memcpy(c[i], lignes[i], sizeof(double) * 5);
        }
    };
    double c[9][5], dd[9][5];
    // The x rotation field uses P and R, and the y field uses Q and S with the two rotation rows
    // of each vertex exchanged.
    coefficients(p, r, c, false);
    coefficients(q, s, dd, true);

    // Named differences: y12 = y1 - y2, y31 = y3 - y1, x13 = x1 - x3 and x21 = x2 - x1.
    const double y12 = b[2], y31 = b[1], x13 = a[1], x21 = a[2];
    // Rows 0-2 hold the xx curvature, rows 3-5 the yy curvature and rows 6-8 the twist, each as
    // constant, xi and eta coefficients; there is one column per DOF.
    double alpha[9][9];
    for (int j = 0; j < 9; ++j) {
        const double* cj = c[j];
        const double* dj = dd[j];
        alpha[0][j] = y31 * cj[0] + y12 * cj[1];
        alpha[1][j] = 2.0 * y31 * cj[2] + y12 * cj[3];
        alpha[2][j] = y31 * cj[3] + 2.0 * y12 * cj[4];
        alpha[3][j] = -x13 * dj[0] - x21 * dj[1];
        alpha[4][j] = -2.0 * x13 * dj[2] - x21 * dj[3];
        alpha[5][j] = -x13 * dj[3] - 2.0 * x21 * dj[4];
        alpha[6][j] = x13 * cj[0] + x21 * cj[1] - y31 * dj[0] - y12 * dj[1];
        alpha[7][j] = 2.0 * x13 * cj[2] + x21 * cj[3] - 2.0 * y31 * dj[2] - y12 * dj[3];
        alpha[8][j] = x13 * cj[3] + 2.0 * x21 * cj[4] - y31 * dj[3] - 2.0 * y12 * dj[4];
    }

    // M = Db (x) R, R the integrals of the products of 1, xi, eta.
    static const double rr[3][3] = {{12.0, 4.0, 4.0}, {4.0, 2.0, 1.0}, {4.0, 1.0, 2.0}};
    double m[9][9];
    // Kronecker product: block (i, j) of m is db[i][j] times rr.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                for (int l = 0; l < 3; ++l) m[3 * i + k][3 * j + l] = db[i][j] * rr[k][l];
    double m_alpha[9][9];
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            double somme = 0.0;
            for (int k = 0; k < 9; ++k) {
                somme += m[i][k] * alpha[k][j];
            }
            m_alpha[i][j] = somme;
        }
    }
    // The product M.alpha makes alpha(i).M.alpha(j) and alpha(j).M.alpha(i)
    // differ by rounding: the upper entries are computed
    // and mirrored so that the element, and the assembled matrix, are exactly
    // symmetric as the elimination assumes.
    const double diviseur = 24.0 * deux_aire;
    for (int i = 0; i < 9; ++i) {
        for (int j = i; j < 9; ++j) {
            double somme = 0.0;
            for (int k = 0; k < 9; ++k) {
                somme += alpha[k][i] * m_alpha[k][j];
            }
            ke[i][j] = somme / diviseur;
            ke[j][i] = ke[i][j];
        }
    }
}

// Sets up the plate model for the mesh: three active DOFs per node, unit material and thickness,
// one plate element per triangle, and one condition per measuring node.
bool Calcul3D::Definit_Modele() {
    // Without a measuring point nothing holds the plate: the system would be
    // singular.
    if (nb_points <= 0) {
        Erreur_Donnees(1);
        return false;
    }
    if (nb_noeuds > NB_MAX_NOEUDS) {
        Erreur_Donnees(2);
        return false;
    }
    if (nb_triangles > NB_MAX_ELEMENTS) {
        Erreur_Donnees(8);
        return false;
    }
    // Only DOF codes 3, 4 and 5 (w, thetax, thetay) are positive, so Numerote_Equations gives each
    // node exactly three equations.
    static const int codes[6] = {0, 0, 1, 1, 1, 0};
    for (int n = 1; n <= nb_noeuds; ++n) {
        std::memcpy(noeuds_ddl[n], codes, sizeof codes);
    }
    materiau[0] = 1.0f;
    materiau[1] = 0.25f;
    materiau[2] = 0.0f;
    section[0] = 1.0f;
    for (int i = 1; i < 10; ++i) {
        section[i] = 0.0f;
    }
    nb_elements = nb_triangles;
    // Row layout: slot 0 is the number, 1 the type, 2-4 the triangle's vertices, 11 the material
    // and 12 the section; the other slots stay zero.
    for (int e = 1; e <= nb_elements; ++e) {
        int* el = elements[e];
        std::memset(el, 0, sizeof elements[e]);
        el[0] = e;
        el[1] = TYPE_DKT;
        el[2] = triangles[e][0];
        el[3] = triangles[e][1];
        el[4] = triangles[e][2];
        el[11] = 1;
        el[12] = 1;
    }
    nb_cl = nb_points;
    for (int i = 1; i <= nb_cl; ++i) {
        // Measuring point i is node nb_noeuds_contour + i, because the mesher numbers the outline
        // nodes first.
        cl_noeud[i] = nb_noeuds_contour + i;
        genre_valeur[i] = 2;
    }
    return true;
}

// Numbers active DOFs 1, 2, ... in node order and gives inactive ones -1, -2, .... For example
// node 1 gets 1, 2, 3 for w, thetax, thetay and -1, -2, -3 for the rest. Negative numbers are
// skipped by Assemblage.
bool Calcul3D::Numerote_Equations() {
    int actif = 0;
    int inactif = 0;
    for (int n = 1; n <= nb_noeuds; ++n) {
        for (int d = 0; d < 6; ++d) {
            if (noeuds_ddl[n][d] > 0) {
                if (actif + 1 > NB_MAX_EQUATIONS) {
                    Erreur_Donnees(9);
                    return false;
                }
                noeuds_ddl[n][d] = ++actif;
            } else {
                noeuds_ddl[n][d] = -(++inactif);
            }
        }
    }
    nb_equations = actif;
    return true;
}

// The caller must set nb_noeuds and nb_proprietes in element_courant first; they are clamped to 9
// and 10, and z is zero for the flat plate.
void Calcul3D::Donnees_Element(int element) {
    const int* el = elements[element];
    ElementCourant& ec = element_courant;
    ec.numero = el[0];
    ec.materiau = el[11];
    ec.section = el[12];
    const int nb = ec.nb_noeuds < 9 ? ec.nb_noeuds : 9;
    for (int i = 0; i < nb; ++i) {
        const int n = el[2 + i];
        ec.noeuds[i] = n;
        ec.x[i] = coord_x[n];
        ec.y[i] = coord_y[n];
        ec.z[i] = 0.0f;
    }
    const int np = ec.nb_proprietes < 10 ? ec.nb_proprietes : 10;
    for (int i = 0; i < np; ++i) {
        ec.proprietes[i] = section[i];
    }
    ec.module_young = materiau[0];
    ec.poisson = materiau[1];
    ec.propriete_3 = materiau[2];
}

void Calcul3D::Rigidite_DKT() {
    const ElementCourant& ec = element_courant;
    double k9[9][9];
    // Only the upper-left 9x9 block of ke is written.
    Rigidite_DKT_Triangle(ec.x, ec.y, ec.proprietes[0], ec.module_young, ec.poisson, k9);
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            ke[i][j] = k9[i][j];
        }
    }
}

// k_sauve must already be allocated. Row and column 0 are cleared but stay unused, because
// equations are 1-based.
void Calcul3D::Assemblage() {
    for (int e = 0; e <= nb_equations; ++e) {
        std::memset(k_sauve[e], 0, sizeof(double) * (nb_equations + 1));
    }
    for (int e = 1; e <= nb_elements; ++e) {
        if (elements[e][1] != TYPE_DKT) {
            // Only the plate triangle is ever defined.
            continue;
        }
        element_courant.nb_noeuds = 3;
        element_courant.nb_proprietes = 1;
        Donnees_Element(e);
        // Local DOFs 3s, 3s+1 and 3s+2 take the w, thetax and thetay equations of vertex s, which
        // is the order Rigidite_DKT_Triangle uses.
        for (int s = 0; s < 3; ++s) {
            const int n = element_courant.noeuds[s];
            lm[3 * s + 0] = noeuds_ddl[n][2];
            lm[3 * s + 1] = noeuds_ddl[n][3];
            lm[3 * s + 2] = noeuds_ddl[n][4];
        }
        nb_lm = 9;
        Rigidite_DKT();
        for (int i = 0; i < 9; ++i) {
            if (lm[i] <= 0) continue;
            for (int j = 0; j < 9; ++j) {
                if (lm[j] <= 0) continue;
                // Scatter-add: a node shared by several triangles sums their contributions, which
                // keeps the matrix symmetric.
                k_sauve[lm[i]][lm[j]] += ke[i][j];
            }
        }
    }
}
