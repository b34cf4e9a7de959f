// Element library beyond the plate triangle (see elements_annexes.h).
#include "fem/elements_annexes.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fem/calcul3d.h"

namespace elements_fem {

namespace {

// Message text for a rejected Jacobian; Determinant_Valide passes it to Rapport_Erreur_Calcul3D
// with the element number converted to float.
const char TEXTE_JACOBIEN[] = "bbsasiso : DETERMINANT DU JACOBIEN NEGATIF OU NUL ELT : ";

// Accepts only determinants strictly above 1e-8. Zero, negative or tiny values such as 5e-9 are
// reported once, with the caller's ligne code and the element number, and give false. Mirrored
// node orders fall here, because they make the determinant negative.
bool Determinant_Valide(double determinant, int element, int ligne) {
    if (determinant > 1e-8) {
        return true;
    }
    Rapport_Erreur_Calcul3D("Calcul3D", ligne, TEXTE_JACOBIEN, 0, static_cast<float>(element));
    return false;
}

// Derivatives in x and y from those in xi and eta through the Jacobian.
bool Derivees_Globales(int nb, const double (*xy)[2], const double* dxi, const double* deta,
                       double* dx, double* dy, double* determinant, int element, int ligne) {
    // The rows of the Jacobian are the xi and eta derivatives of x and y. Example: Q4 nodes
    // (0,0),(1,0),(1,1),(0,1) at xi=eta=0 give j11=j22=0.5 and j12=j21=0, so the determinant is
    // 0.25.
    double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
    for (int i = 0; i < nb; ++i) {
        j11 += dxi[i] * xy[i][0];
        j12 += dxi[i] * xy[i][1];
        j21 += deta[i] * xy[i][0];
        j22 += deta[i] * xy[i][1];
    }
    *determinant = j11 * j22 - j12 * j21;
    // The check comes before the division, so a zero determinant is never divided by. On failure
    // *determinant still holds the rejected value, and dx and dy are left untouched.
    if (!Determinant_Valide(*determinant, element, ligne)) {
        return false;
    }
    // Multiplies by the inverse Jacobian. In the square example above, node 2 has dxi=0.25 and
    // deta=-0.25, which gives dx = 0.5*0.25/0.25 = 0.5 and dy = 0.
    for (int i = 0; i < nb; ++i) {
        dx[i] = (j22 * dxi[i] - j12 * deta[i]) / *determinant;
        dy[i] = (-j21 * dxi[i] + j11 * deta[i]) / *determinant;
    }
    return true;
}

// Plane-stress matrix D, symmetric and filled in full. The shear term is E/(1-nu^2)*(1-nu)/2,
// which equals E/(2(1+nu)).
void Contraintes_Planes(double e, double nu, double d[3][3]) {
    const double f = e / (1.0 - nu * nu);
    const double valeurs[3][3] = {
        {f, f * nu, 0.0}, {f * nu, f, 0.0}, {0.0, 0.0, f * (1.0 - nu) / 2.0}};
    std::memcpy(d, valeurs, sizeof valeurs);
}

// ke += poids * B' D B for the plane strains of nb nodes (u, v each).
void Ajoute_Plan(int nb, const double* dx, const double* dy, const double d[3][3], double poids,
                 double* ke) {
    // b has 16 columns, so nb may be at most 8. Its rows are the strains exx, eyy and gxy. ke is n
    // by n, row-major, and is only added to, so callers must zero it first.
    const int n = 2 * nb;
    double b[3][16] = {};
    for (int i = 0; i < nb; ++i) {
        b[0][2 * i] = dx[i];
        b[1][2 * i + 1] = dy[i];
        b[2][2 * i] = dy[i];
        b[2][2 * i + 1] = dx[i];
    }
    // Each pass forms D times column i of B, then dots it with every column j. This gives
    // b_j'Db_i, which equals entry (i,j) of B'DB only because D is symmetric.
    for (int i = 0; i < n; ++i) {
        double db[3];
        for (int r = 0; r < 3; ++r) {
            db[r] = d[r][0] * b[0][i] + d[r][1] * b[1][i] + d[r][2] * b[2][i];
        }
        for (int j = 0; j < n; ++j) {
            ke[i * n + j] += poids * (b[0][j] * db[0] + b[1][j] * db[1] + b[2][j] * db[2]);
        }
    }
}

// Beam bending (w, slope) of length l and rigidity ei, in the order
// w1, slope1, w2, slope2.
void Flexion(double l, double ei, double k[4][4]) {
    // Example: l=2 and ei=8 give a=12, b=12, c=16, d=8. A rigid translation (w1=w2=1, slopes 0)
    // yields row forces a-a=0, so a rigid mode carries no force.
    const double a = 12 * ei / (l * l * l), b = 6 * ei / (l * l), c = 4 * ei / l, d = 2 * ei / l;
    const double valeurs[4][4] = {{a, b, -a, b}, {b, c, -b, d}, {-a, -b, a, -b}, {b, d, -b, c}};
    std::memcpy(k, valeurs, sizeof valeurs);
}

}  // namespace

// Example: (1,0,0) x (0,1,0) = (0,0,1). A null longueur skips the square root.
void Produit_Vectoriel(const double a[3], const double b[3], double c[3], double* longueur) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
    if (longueur) {
        *longueur = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    }
}

// The first two points must differ and the third must lie off their line, since l1 and l3 are
// divisors. Example: points (0,0,0),(2,0,0),(0,3,0) give e1=(1,0,0), e3=(0,0,1) and e2=(0,1,0).
void Repere_Local(const double x[3], const double y[3], const double z[3], double axes[3][3]) {
    double e1[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    for (double& v : e1) v /= l1;
    const double v2[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    double e3[3], l3;
    Produit_Vectoriel(e1, v2, e3, &l3);
    for (double& v : e3) v /= l3;
    double e2[3];
    // e3 and e1 are orthogonal unit vectors, so their product already has unit length and needs no
    // scaling.
    Produit_Vectoriel(e3, e1, e2, nullptr);
    for (int k = 0; k < 3; ++k) {
        axes[0][k] = e1[k];
        axes[1][k] = e2[k];
        axes[2][k] = e3[k];
    }
}

// Works in two passes. The first builds ab = a*b (n by m) in a stack buffer. The second builds c =
// f*b'*ab (m by m). c is written only in the second pass.
void CMATBA(int n, int m, const double* a, const double* b, double f, double* c) {
    if (n > TAILLE_MAX_CMATBA || m > TAILLE_MAX_CMATBA) {
        std::fprintf(stderr, "bbsasiso : DEPASSEMENT DE TAILLE DANS CMATBA\n");
        return;
    }
    double ab[TAILLE_MAX_CMATBA][TAILLE_MAX_CMATBA];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            double s = 0.0;
            // a is read row-major as n by n, so entry (i,k) sits at i*n+k.
            for (int k = 0; k < n; ++k) s += a[i * n + k] * b[k * m + j];
            ab[i][j] = s;
        }
    }
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            double s = 0.0;
            // b[k*m+i] runs down column i of b, which is row i of b'.
            for (int k = 0; k < n; ++k) s += b[k * m + i] * ab[k][j];
            c[i * m + j] = f * s;
        }
    }
}

bool Jacobien_Quadrangle_4(const double xy[4][2], double derivees[2][4], double* determinant,
                           double xi, double eta, int element) {
    // Corner signs run (-1,-1),(1,-1),(1,1),(-1,1), with N_i = (1+sx xi)(1+sy eta)/4. Nodes must
    // therefore go counterclockwise in x and y. A clockwise order makes the determinant negative,
    // and the element is rejected.
    static const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    double dxi[4], deta[4];
    for (int i = 0; i < 4; ++i) {
        dxi[i] = 0.25 * sx[i] * (1 + sy[i] * eta);
        deta[i] = 0.25 * sy[i] * (1 + sx[i] * xi);
    }
    return Derivees_Globales(4, xy, dxi, deta, derivees[0], derivees[1], determinant, element,
                             3642);
}

bool Jacobien_Quadrangle_8(const double xy[8][2], double derivees[2][8], double* determinant,
                           double xi, double eta, int element) {
    // Corners, then the middles of the sides 1-2, 2-3, 3-4, 4-1.
    static const double sx[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
    // Corners use the serendipity derivative. A middle node with sx=0 has N = (1-xi^2)(1+sy
    // eta)/2, and one with sy=0 is its mirror. Example: at the centre every corner gets dxi=0, and
    // the middles of sides 2-3 and 4-1 get dxi of +0.5 and -0.5.
    static const double sy[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    double dxi[8], deta[8];
    for (int i = 0; i < 8; ++i) {
        if (i < 4) {
            dxi[i] = 0.25 * sx[i] * (1 + sy[i] * eta) * (2 * sx[i] * xi + sy[i] * eta);
            deta[i] = 0.25 * sy[i] * (1 + sx[i] * xi) * (sx[i] * xi + 2 * sy[i] * eta);
        } else if (sx[i] == 0) {
            dxi[i] = -xi * (1 + sy[i] * eta);
            deta[i] = 0.5 * sy[i] * (1 - xi * xi);
        } else {
            dxi[i] = 0.5 * sx[i] * (1 - eta * eta);
            deta[i] = -eta * (1 + sx[i] * xi);
        }
    }
    return Derivees_Globales(8, xy, dxi, deta, derivees[0], derivees[1], determinant, element,
                             3860);
}

bool Jacobien_Triangle_6(const double xy[6][2], double derivees[2][6], double* determinant,
                         double xi, double eta, int element) {
    // Corners, then the middles of the sides 1-2, 2-3, 3-1; L1 = 1 - xi - eta.
    const double l1 = 1 - xi - eta;
    // At any (xi, eta) each derivative row sums to zero, so a rigid translation gives no strain.
    // Example: at node 1 (xi=eta=0, l1=1) dxi is {-3,-1,0,4,0,0}.
    const double dxi[6] = {-(4 * l1 - 1), 4 * xi - 1, 0.0, 4 * (l1 - xi), 4 * eta, -4 * eta};
    const double deta[6] = {-(4 * l1 - 1), 0.0, 4 * eta - 1, -4 * xi, 4 * xi, 4 * (l1 - eta)};
    return Derivees_Globales(6, xy, dxi, deta, derivees[0], derivees[1], determinant, element,
                             3642);
}

bool Jacobien_Triangle_7(double base, double abscisse, double hauteur, double derivees[2][3],
                         double* determinant, double xi, double eta, int element) {
    // N1 = (1 - xi)(1 - eta)/4, N2 = (1 + xi)(1 - eta)/4, N3 = (1 + eta)/2.
    const double xy[3][2] = {{0, 0}, {base, 0}, {abscisse, hauteur}};
    // With this map the determinant is base*hauteur*(1-eta)/8. Hauteur must therefore be positive,
    // with the third node left of the base. Example: base 2, hauteur 1, eta=-0.577 gives 0.394,
    // and the four Gauss points sum to base*hauteur/2, the area.
    const double dxi[3] = {-0.25 * (1 - eta), 0.25 * (1 - eta), 0.0};
    const double deta[3] = {-0.25 * (1 - xi), -0.25 * (1 + xi), 0.5};
    return Derivees_Globales(3, xy, dxi, deta, derivees[0], derivees[1], determinant, element,
                             3956);
}

void Rigidite_Barre_2D(const double x[2], const double y[2], double e, double a, double ke[4][4]) {
    // The bar must have nonzero length. ke is EA/L times [cc', -cc'; -cc', cc']. The sign is
    // negative only when i and j belong to different nodes.
    const double dx = x[1] - x[0], dy = y[1] - y[0];
    const double l = std::sqrt(dx * dx + dy * dy);
    // Example: a horizontal bar gives c=(1,0), so only ke[0][0], ke[2][2] (both +r) and ke[0][2],
    // ke[2][0] (both -r) are nonzero.
    const double c[2] = {dx / l, dy / l};
    const double r = e * a / l;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const double signe = (i < 2) == (j < 2) ? 1.0 : -1.0;
            ke[i][j] = signe * r * c[i % 2] * c[j % 2];
        }
    }
}

// Works like the 2D bar with three direction cosines per node: d/l is the unit vector along the
// bar.
void Rigidite_Barre_3D(const double x[2], const double y[2], const double z[2], double e, double a,
                       double ke[6][6]) {
    const double d[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double r = e * a / l;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const double signe = (i < 3) == (j < 3) ? 1.0 : -1.0;
            ke[i][j] = signe * r * (d[i % 3] / l) * (d[j % 3] / l);
        }
    }
}

void Rigidite_Portique_2D(const double x[2], const double y[2], double e, double a, double inertie,
                          double ke[6][6]) {
    const double dx = x[1] - x[0], dy = y[1] - y[0];
    const double l = std::sqrt(dx * dx + dy * dy);
    const double c = dx / l, s = dy / l;
    // Local (u, v, thetaz) per node, v along the normal (-s, c) and
    // dv/ds = thetaz.
    double local[6][6] = {};
    // Axial stiffness sits on u1 and u2 (local slots 0 and 3). Bending fills slots 1, 2, 4 and 5
    // unchanged, because here dv/ds equals thetaz.
    const double r = e * a / l;
    local[0][0] = local[3][3] = r;
    local[0][3] = local[3][0] = -r;
    double f[4][4];
    Flexion(l, e * inertie, f);
    static const int position[4] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) local[position[i]][position[j]] = f[i][j];
    // Each node's block takes global (u, v) into local (c u + s v, -s u + c v) and leaves thetaz
    // unchanged. CMATBA then returns t' local t.
    double t[6][6] = {};
    for (int n = 0; n < 2; ++n) {
        t[3 * n][3 * n] = c;
        t[3 * n][3 * n + 1] = s;
        t[3 * n + 1][3 * n] = -s;
        t[3 * n + 1][3 * n + 1] = c;
        t[3 * n + 2][3 * n + 2] = 1.0;
    }
    CMATBA(6, 6, &local[0][0], &t[0][0], 1.0, &ke[0][0]);
}

void Rigidite_Grille(const double x[2], const double y[2], double e, double nu, double inertie,
                     double j_torsion, double ke[6][6]) {
    const double dx = x[1] - x[0], dy = y[1] - y[0];
    const double l = std::sqrt(dx * dx + dy * dy);
    const double c = dx / l, s = dy / l;
    // Local (w, twist about the beam, rotation about the normal (-s, c)) per
    // node; with the plate's convention the slope dw/ds is minus the
    // rotation about the normal.
    double local[6][6] = {};
    double f[4][4];
    Flexion(l, e * inertie, f);
    // Slots 0, 2, 3 and 5 hold w1, the normal rotation at node 1, w2 and the normal rotation at
    // node 2. Because the slope is minus the rotation, terms that couple one displacement with one
    // rotation flip sign.
    static const int position[4] = {0, 2, 3, 5};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            const double signe = ((i % 2) + (k % 2)) == 1 ? -1.0 : 1.0;
            local[position[i]][position[k]] = signe * f[i][k];
        }
    }
    // Torsion stiffness is G J / l with G = E/(2(1+nu)). It sits on the twists in slots 1 and 4.
    const double gj = e / (2.0 * (1.0 + nu)) * j_torsion / l;
    local[1][1] = local[4][4] = gj;
    local[1][4] = local[4][1] = -gj;
    double t[6][6] = {};
    // Leaves w alone and rotates (thetax, thetay) into (twist, normal rotation). For a beam along
    // x (c=1, s=0) the matrix is the identity.
    for (int n = 0; n < 2; ++n) {
        t[3 * n][3 * n] = 1.0;
        t[3 * n + 1][3 * n + 1] = c;
        t[3 * n + 1][3 * n + 2] = s;
        t[3 * n + 2][3 * n + 1] = -s;
        t[3 * n + 2][3 * n + 2] = c;
    }
    CMATBA(6, 6, &local[0][0], &t[0][0], 1.0, &ke[0][0]);
}

void Rigidite_Triangle_Scalaire(const double x[3], const double y[3], double e, double ke[3][3]) {
    // a and b are the coefficients of the linear shape functions. Example: nodes (0,0),(1,0),(0,1)
    // give a={-1,0,1}, b={-1,1,0} and aire=0.5, so ke[0][0]=e. Both a and b sum to zero, so every
    // row of ke does too.
    const double a[3] = {x[2] - x[1], x[0] - x[2], x[1] - x[0]};
    const double b[3] = {y[1] - y[2], y[2] - y[0], y[0] - y[1]};
    const double aire = (b[0] * a[1] - b[1] * a[0]) / 2.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ke[i][j] = e / (4.0 * aire) * (b[i] * b[j] + a[i] * a[j]);
}

bool Rigidite_Quadrangle_4(const double xy[4][2], double e, double nu, double epaisseur,
                           int element, double ke[8][8]) {
    // Ajoute_Plan only adds, so ke starts at zero. If a Jacobian fails, the function returns early
    // and ke holds a partial sum.
    std::memset(ke, 0, sizeof(double) * 64);
    double d[3][3];
    Contraintes_Planes(e, nu, d);
    // Two points per direction, ±g, four in all. Each has unit weight, so only det and thickness
    // scale the contribution.
    const double g = 0.5773502691896;
    for (double xi : {-g, g}) {
        for (double eta : {-g, g}) {
            double der[2][4], det;
            if (!Jacobien_Quadrangle_4(xy, der, &det, xi, eta, element)) return false;
            Ajoute_Plan(4, der[0], der[1], d, det * epaisseur, &ke[0][0]);
        }
    }
    return true;
}

bool Rigidite_Quadrangle_8(const double xy[8][2], double e, double nu, double epaisseur,
                           int element, double ke[16][16]) {
    std::memset(ke, 0, sizeof(double) * 256);
    double d[3][3];
    Contraintes_Planes(e, nu, d);
    // Nine points with product weights w[a]*w[b]. The three weights sum to 2.0000, the length of
    // the interval [-1, 1].
    const double p[3] = {-0.7745966692415, 0.0, 0.7745966692415};
    const double w[3] = {0.5555555555556, 0.8888888888889, 0.5555555555556};
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            double der[2][8], det;
            if (!Jacobien_Quadrangle_8(xy, der, &det, p[a], p[b], element)) return false;
            Ajoute_Plan(8, der[0], der[1], d, w[a] * w[b] * det * epaisseur, &ke[0][0]);
        }
    }
    return true;
}

bool Rigidite_Triangle_6(const double xy[6][2], double e, double nu, double epaisseur, int element,
                         double ke[12][12]) {
    std::memset(ke, 0, sizeof(double) * 144);
    double d[3][3];
    Contraintes_Planes(e, nu, d);
    // The weights sum to 0.5, the area of the reference triangle. A negative centre weight is part
    // of this rule.
    const double points[4][3] = {{1.0 / 3.0, 1.0 / 3.0, -27.0 / 96.0},
                                 {0.2, 0.2, 25.0 / 96.0},
                                 {0.6, 0.2, 25.0 / 96.0},
                                 {0.2, 0.6, 25.0 / 96.0}};
    for (const auto& p : points) {
        double der[2][6], det;
        if (!Jacobien_Triangle_6(xy, der, &det, p[0], p[1], element)) return false;
        Ajoute_Plan(6, der[0], der[1], d, p[2] * det * epaisseur, &ke[0][0]);
    }
    return true;
}

bool Rigidite_Triangle_7(const double xy[3][2], double e, double nu, double epaisseur, int element,
                         double ke[7][7]) {
    // Frame of the base: e1 along the first side, e2 to its left.
    const double bx = xy[1][0] - xy[0][0], by = xy[1][1] - xy[0][1];
    const double base = std::sqrt(bx * bx + by * by);
    // A zero-length base falls back to c=1, s=0. This makes base 0, the determinant 0, and
    // Jacobien_Triangle_7 then reports the element and returns false.
    const double c = base > 0 ? bx / base : 1.0, s = base > 0 ? by / base : 0.0;
    const double px = xy[2][0] - xy[0][0], py = xy[2][1] - xy[0][1];
    const double abscisse = px * c + py * s;
    const double hauteur = -px * s + py * c;
    double d[3][3];
    Contraintes_Planes(e, nu, d);
    const double g = e / (2.0 * (1.0 + nu));
    // Local DOFs: u, v of the three nodes, then thetaz.
    double local[7][7] = {};
    // local is filled in the base frame and rotated to global axes only after all four points have
    // been summed.
    const double q = 0.5773502691896;
    for (double xi : {-q, q}) {
        for (double eta : {-q, q}) {
            double der[2][3], det;
            if (!Jacobien_Triangle_7(base, abscisse, hauteur, der, &det, xi, eta, element)) {
                return false;
            }
            // plan is zeroed at each point because Ajoute_Plan adds to whatever it is given.
            double plan[6][6] = {};
            Ajoute_Plan(3, der[0], der[1], d, det * epaisseur, &plan[0][0]);
            // Rotation of the field: (dv/dx - du/dy) / 2 = r . u.
            double r[7] = {};
            // With r[6] = -1, r.u is the field's rotation minus thetaz. Adding
            // g*r_i*r_k*det*thickness is the penalty stated in the header, and it also couples u
            // and v with thetaz.
            for (int i = 0; i < 3; ++i) {
                r[2 * i] = -0.5 * der[1][i];
                r[2 * i + 1] = 0.5 * der[0][i];
            }
            r[6] = -1.0;
            for (int i = 0; i < 7; ++i) {
                for (int k = 0; k < 7; ++k) {
                    const double p = (i < 6 && k < 6) ? plan[i][k] : 0.0;
                    local[i][k] += p + g * r[i] * r[k] * det * epaisseur;
                }
            }
        }
    }
    // Rotates the u and v of each node into the base frame. thetaz is a rotation about the normal,
    // so it needs no change.
    double t[7][7] = {};
    for (int n = 0; n < 3; ++n) {
        t[2 * n][2 * n] = c;
        t[2 * n][2 * n + 1] = s;
        t[2 * n + 1][2 * n] = -s;
        t[2 * n + 1][2 * n + 1] = c;
    }
    t[6][6] = 1.0;
    CMATBA(7, 7, &local[0][0], &t[0][0], 1.0, &ke[0][0]);
    return true;
}

void Rigidite_Membrane_3D(const double x[3], const double y[3], const double z[3], double e,
                          double nu, double epaisseur, double ke[9][9]) {
    double axes[3][3];
    Repere_Local(x, y, z, axes);
    double xl[3], yl[3];
    for (int i = 0; i < 3; ++i) {
        const double v[3] = {x[i] - x[0], y[i] - y[0], z[i] - z[0]};
        xl[i] = v[0] * axes[0][0] + v[1] * axes[0][1] + v[2] * axes[0][2];
        yl[i] = v[0] * axes[1][0] + v[1] * axes[1][1] + v[2] * axes[1][2];
    }
    // Node 1 sits at the local origin and node 2 at (l1, 0). Because e3 was built from e1 and the
    // third node, yl[2] is positive, and so deux_aire = xl[1]*yl[2] is positive.
    const double deux_aire = (xl[1] - xl[0]) * (yl[2] - yl[0]) - (xl[2] - xl[0]) * (yl[1] - yl[0]);
    double dx[3], dy[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        dx[i] = (yl[j] - yl[k]) / deux_aire;
        dy[i] = (xl[k] - xl[j]) / deux_aire;
    }
    double d[3][3];
    Contraintes_Planes(e, nu, d);
    double local[6][6] = {};
    // The derivatives are constant over the triangle, so one evaluation weighted by thickness
    // times area integrates exactly.
    Ajoute_Plan(3, dx, dy, d, epaisseur * deux_aire / 2.0, &local[0][0]);
    double t[6][9] = {};
    // Only the rows for e1 and e2 enter t, so ke has no stiffness along the element normal.
    for (int n = 0; n < 3; ++n)
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) t[2 * n + r][3 * n + k] = axes[r][k];
    CMATBA(6, 9, &local[0][0], &t[0][0], 1.0, &ke[0][0]);
}

void Rigidite_Poutre_3D(const double x[2], const double y[2], const double z[2],
                        const double axes[3][3], double e, double nu, double a, double iy,
                        double iz, double j, double ke[12][12]) {
    const double d[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double k[12][12] = {};
    const double r = e * a / l;
    // Per node the local order is u, v, w, thetax, thetay, thetaz: axial stiffness on slots 0 and
    // 6, torsion on slots 3 and 9.
    k[0][0] = k[6][6] = r;
    k[0][6] = k[6][0] = -r;
    const double gj = e / (2.0 * (1.0 + nu)) * j / l;
    k[3][3] = k[9][9] = gj;
    k[3][9] = k[9][3] = -gj;
    double f[4][4];
    // v with thetaz (dv/dx = thetaz), bending about the local z axis.
    Flexion(l, e * iz, f);
    // Slots v1, thetaz1, v2 and thetaz2 take the bending matrix with no sign change, since dv/dx
    // equals thetaz.
    static const int pz[4] = {1, 5, 7, 11};
    for (int i = 0; i < 4; ++i)
        for (int m = 0; m < 4; ++m) k[pz[i]][pz[m]] = f[i][m];
    // w with thetay (dw/dx = -thetay), bending about the local y axis.
    Flexion(l, e * iy, f);
    // Slots w1, thetay1, w2 and thetay2. Since dw/dx is minus thetay, terms that mix a
    // displacement with a rotation change sign.
    static const int py[4] = {2, 4, 8, 10};
    for (int i = 0; i < 4; ++i)
        for (int m = 0; m < 4; ++m) {
            const double signe = ((i % 2) + (m % 2)) == 1 ? -1.0 : 1.0;
            k[py[i]][py[m]] = signe * f[i][m];
        }
    double t[12][12] = {};
    // Four diagonal 3 by 3 blocks, for the translations and rotations of both nodes. axes is
    // assumed orthonormal with e1 along the beam; its first row is not checked against x, y, z
    // here.
    for (int b = 0; b < 4; ++b)
        for (int r2 = 0; r2 < 3; ++r2)
            for (int c = 0; c < 3; ++c) t[3 * b + r2][3 * b + c] = axes[r2][c];
    CMATBA(12, 12, &k[0][0], &t[0][0], 1.0, &ke[0][0]);
}

}  // namespace elements_fem

// Solver routines of the element library: data from the solver's tables.

namespace {

// Element table columns: number, type, 9 node slots, material, section.
constexpr int COLONNE_NOEUDS = 2;

}  // namespace

// The two counts are written into element_courant before the one-argument overload runs, so they
// are already set during that call.
void Calcul3D::Donnees_Element(int element, int nb_noeuds_element, int nb_proprietes) {
    element_courant.nb_noeuds = nb_noeuds_element;
    element_courant.nb_proprietes = nb_proprietes;
    Donnees_Element(element);
}

namespace {

// ke is always 27 by 27. Entries beyond N are zeroed so that values left by a larger element
// cannot remain.
template <int N>
void Copie_Matrice(const double (&source)[N][N], double (&ke)[27][27]) {
    for (int i = 0; i < 27; ++i)
        for (int j = 0; j < 27; ++j) ke[i][j] = (i < N && j < N) ? source[i][j] : 0.0;
}

}  // namespace

// Here proprietes[0] is the section area and proprietes[1] the bending inertia.
void Calcul3D::Rigidite_Portique_2D() {
    const ElementCourant& ec = element_courant;
    const double x[2] = {ec.x[0], ec.x[1]}, y[2] = {ec.y[0], ec.y[1]};
    double m[6][6];
    elements_fem::Rigidite_Portique_2D(x, y, ec.module_young, ec.proprietes[0], ec.proprietes[1],
                                       m);
    Copie_Matrice(m, ke);
}

void Calcul3D::Rigidite_Triangle_Scalaire() {
    const ElementCourant& ec = element_courant;
    const double x[3] = {ec.x[0], ec.x[1], ec.x[2]};
    const double y[3] = {ec.y[0], ec.y[1], ec.y[2]};
    double m[3][3];
    elements_fem::Rigidite_Triangle_Scalaire(x, y, ec.module_young, m);
    Copie_Matrice(m, ke);
}

// proprietes[0] is passed as the bar's section area.
void Calcul3D::Rigidite_Barre_2D() {
    const ElementCourant& ec = element_courant;
    const double x[2] = {ec.x[0], ec.x[1]}, y[2] = {ec.y[0], ec.y[1]};
    double m[4][4];
    elements_fem::Rigidite_Barre_2D(x, y, ec.module_young, ec.proprietes[0], m);
    Copie_Matrice(m, ke);
}

void Calcul3D::Rigidite_Barre_3D() {
    const ElementCourant& ec = element_courant;
    const double x[2] = {ec.x[0], ec.x[1]}, y[2] = {ec.y[0], ec.y[1]};
    const double z[2] = {ec.z[0], ec.z[1]};
    double m[6][6];
    elements_fem::Rigidite_Barre_3D(x, y, z, ec.module_young, ec.proprietes[0], m);
    Copie_Matrice(m, ke);
}

// proprietes[0] is passed as the bending inertia and proprietes[1] as the torsion constant.
void Calcul3D::Rigidite_Grille() {
    const ElementCourant& ec = element_courant;
    const double x[2] = {ec.x[0], ec.x[1]}, y[2] = {ec.y[0], ec.y[1]};
    double m[6][6];
    elements_fem::Rigidite_Grille(x, y, ec.module_young, ec.poisson, ec.proprietes[0],
                                  ec.proprietes[1], m);
    Copie_Matrice(m, ke);
}

// proprietes[0] is passed as the membrane thickness.
void Calcul3D::Rigidite_Membrane_3D() {
    const ElementCourant& ec = element_courant;
    const double x[3] = {ec.x[0], ec.x[1], ec.x[2]};
    const double y[3] = {ec.y[0], ec.y[1], ec.y[2]};
    const double z[3] = {ec.z[0], ec.z[1], ec.z[2]};
    double m[9][9];
    elements_fem::Rigidite_Membrane_3D(x, y, z, ec.module_young, ec.poisson, ec.proprietes[0], m);
    Copie_Matrice(m, ke);
}

// Nodes are read from column COLONNE_NOEUDS onward. lm gets the first two DOF slots of each node
// in u, v order. Material entries 0 and 1 are E and nu, and section[0] is the thickness. On
// failure etat takes the same code used in the report, and ke is left as it was.
bool Calcul3D::Rigidite_Quadrangle_4(int element) {
    const int* el = elements[element];
    double xy[4][2];
    nb_lm = 8;
    for (int i = 0; i < 4; ++i) {
        const int n = el[COLONNE_NOEUDS + i];
        xy[i][0] = coord_x[n];
        xy[i][1] = coord_y[n];
        lm[2 * i] = noeuds_ddl[n][0];
        lm[2 * i + 1] = noeuds_ddl[n][1];
    }
    double m[8][8];
    if (!elements_fem::Rigidite_Quadrangle_4(xy, materiau[0], materiau[1], section[0], element,
                                             m)) {
        etat = 3642;
        return false;
    }
    Copie_Matrice(m, ke);
    return true;
}

// Reads the eight nodes' coordinates. Like the four-node version, it sets etat and keeps ke
// unchanged when a Jacobian is rejected.
bool Calcul3D::Rigidite_Quadrangle_8(int element) {
    const int* el = elements[element];
    double xy[8][2];
    for (int i = 0; i < 8; ++i) {
        const int n = el[COLONNE_NOEUDS + i];
        xy[i][0] = coord_x[n];
        xy[i][1] = coord_y[n];
    }
    double m[16][16];
    if (!elements_fem::Rigidite_Quadrangle_8(xy, materiau[0], materiau[1], section[0], element,
                                             m)) {
        etat = 3860;
        return false;
    }
    Copie_Matrice(m, ke);
    return true;
}

// Reads the six nodes' coordinates. A rejected Jacobian sets etat and leaves ke unchanged.
bool Calcul3D::Rigidite_Triangle_6(int element) {
    const int* el = elements[element];
    double xy[6][2];
    for (int i = 0; i < 6; ++i) {
        const int n = el[COLONNE_NOEUDS + i];
        xy[i][0] = coord_x[n];
        xy[i][1] = coord_y[n];
    }
    double m[12][12];
    if (!elements_fem::Rigidite_Triangle_6(xy, materiau[0], materiau[1], section[0], element, m)) {
        etat = 3642;
        return false;
    }
    Copie_Matrice(m, ke);
    return true;
}

bool Calcul3D::Rigidite_Triangle_7(int element) {
    const int* el = elements[element];
    double xy[3][2];
    nb_lm = 7;
    for (int i = 0; i < 3; ++i) {
        const int n = el[COLONNE_NOEUDS + i];
        xy[i][0] = coord_x[n];
        xy[i][1] = coord_y[n];
        lm[2 * i] = noeuds_ddl[n][0];
        lm[2 * i + 1] = noeuds_ddl[n][1];
    }
    // The seventh DOF is the sixth per-node slot of the third node, the slot that the space beam
    // below uses for thetaz.
    lm[6] = noeuds_ddl[el[COLONNE_NOEUDS + 2]][5];
    double m[7][7];
    if (!elements_fem::Rigidite_Triangle_7(xy, materiau[0], materiau[1], section[0], element, m)) {
        etat = 3956;
        return false;
    }
    Copie_Matrice(m, ke);
    return true;
}

// The third node only fixes the plane of e1 and e2. With every z at 0, e3 is (0,0,±1). Example:
// nodes (0,0),(1,0),(0,1) give the identity.
void Calcul3D::Rotation_Poutre_3D(int element, double t[12][12]) const {
    const int* el = elements[element];
    double x[3], y[3], z[3];
    for (int i = 0; i < 3; ++i) {
        const int n = el[COLONNE_NOEUDS + i];
        x[i] = coord_x[n];
        y[i] = coord_y[n];
        z[i] = 0.0;  // the solver keeps no z
    }
    double axes[3][3];
    elements_fem::Repere_Local(x, y, z, axes);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) t[i][j] = 0.0;
    for (int b = 0; b < 4; ++b)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) t[3 * b + r][3 * b + c] = axes[r][c];
}

// lm takes all six DOF slots of both nodes. axes is the first 3 by 3 block of t. section entries 0
// to 3 are passed as area, iy, iz and j.
bool Calcul3D::Rigidite_Poutre_3D(int element) {
    const int* el = elements[element];
    nb_lm = 12;
    double x[2], y[2], z[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        const int n = el[COLONNE_NOEUDS + i];
        x[i] = coord_x[n];
        y[i] = coord_y[n];
        for (int d = 0; d < 6; ++d) lm[6 * i + d] = noeuds_ddl[n][d];
    }
    double t[12][12];
    Rotation_Poutre_3D(element, t);
    double axes[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) axes[r][c] = t[r][c];
    double m[12][12];
    elements_fem::Rigidite_Poutre_3D(x, y, z, axes, materiau[0], materiau[1], section[0],
                                     section[1], section[2], section[3], m);
    Copie_Matrice(m, ke);
    return true;
}
