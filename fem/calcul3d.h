// Thin-plate surface through measured points: the outline of a sheet is meshed
// with triangles, each triangle is a discrete Kirchhoff plate element, and the
// deflection is forced to the measured value (slopes held at zero) at every
// measuring node.  The geometry, the stiffness, the penalised factorisation
// and the response of the plate to each measuring point are built once by the
// constructor; every Resolution only combines those responses with the new
// values, which is what the sheet window needs at every acquisition tick.  The
// result is the one of a complete elimination of the penalised system.
//
// Numbering is 1-based throughout (nodes, elements, equations).  Geometry is
// kept in 32-bit floats; element and global matrices and solutions are
// computed in 64-bit floats.  The outline must be a simple polygon; measuring
// points on it become boundary nodes, points outside it (or not finite, or at
// the place of an earlier point) are left out and said in one report.
//
// This file and its sources do not depend on Win32: the program routes the
// error reports to its message box by setting Rapport_Erreur_Calcul3D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

// Input record filled by the sheet window at every 3-D build.
struct Calcul3DInput {
    double contour[10][2];  // outline vertices (x, y), closed from the last to the first
    double points[50][3];   // measuring points (x, y, z); the solver reads x and y
    int32_t indice[50];     // sheet point number of each entry (sheet window only)
    int32_t nb_contour;
    int32_t nb_points;
    double pas;  // mesh step
    int32_t nb_valeurs;
    double valeurs[50];  // level values, used only by the level-line export
    double centre[2];    // sheet window only
    double angle[50];    // sheet window only
    char noms[50][20];   // point names shown by the 3-D view
};

// One vertex of a surface triangle.
struct FacetSommet {
    double x;
    double y;
    double valeur;
};

// One surface triangle; vertices run counter-clockwise in x-y.
struct Facet {
    FacetSommet sommet[3];
};

// Globals shared with the sheet window and the 3-D view.
extern Calcul3DInput* Donnees_Calcul3D;
extern float Valeurs_Calcul3D[50];
extern Facet* Facettes_3D;
extern int32_t Nb_Facettes_3D;

// Error reporting.  The program points this at a function showing its error
// box (no owner window, caption = fichier); the default writes the same text
// to the standard error stream.  kind 0: value in general notation with ten
// significant digits; kind 1: integer part; kind -1: no value.  Every report
// stops the solver (Etat) except line 945, which names the measuring points
// left out while the surface is still computed from the others.
using Fonction_Rapport_Calcul3D = void (*)(const char* fichier, int ligne, const char* variable,
                                           int kind, float valeur);
extern Fonction_Rapport_Calcul3D Rapport_Erreur_Calcul3D;

// Text of a report, as the error box shows it.
void Texte_Erreur_Calcul3D(char* texte, size_t taille, const char* fichier, int ligne,
                           const char* variable, int kind, float valeur);

// Stream that receives the mesher's trace lines (standard output by default;
// null silences it).
extern std::ostream* Flux_Trace_Calcul3D;

// Element stiffness of the discrete Kirchhoff triangle (DOFs w, thetax, thetay
// of each vertex in order), for the given vertices, thickness, Young's modulus
// and Poisson's ratio.
void Rigidite_DKT_Triangle(const float x[3], const float y[3], float epaisseur, float module_young,
                           float poisson, double ke[9][9]);

class Calcul3D {
  public:
    // Real capacities of the tables.  The equation system holds 600 equations,
    // that is 200 nodes of three DOFs, which bounds every other table.
    static constexpr int NB_MAX_CONTOUR_ENTREE = 10;
    static constexpr int NB_MAX_POINTS_ENTREE = 50;
    static constexpr int NB_MAX_NOEUDS_CONTOUR = 100;
    static constexpr int NB_MAX_EQUATIONS = 600;
    static constexpr int NB_MAX_NOEUDS = NB_MAX_EQUATIONS / 3;
    static constexpr int NB_MAX_SEGMENTS = 1000;
    static constexpr int NB_MAX_TRIANGLES = 1000;
    static constexpr int NB_MAX_ELEMENTS = 2000;
    static constexpr int NB_MAX_NIVEAUX = 99;
    static constexpr int NB_MAX_NOEUDS_NIVEAUX = 1000;
    static constexpr int NB_MAX_TRIANGLES_NIVEAUX = 5000;
    static constexpr int NB_MAX_SEGMENTS_NIVEAU = 1000;

    Calcul3D(const Calcul3DInput* donnees, unsigned char option);
    ~Calcul3D();
    Calcul3D(const Calcul3D&) = delete;
    Calcul3D& operator=(const Calcul3D&) = delete;

    // Imposes one value per measuring point and returns the new triangle
    // array (owned by the solver, valid until the next call or deletion).
    // Returns 0, or -1 when the solver could not be built or the array could
    // not be allocated; the array is then null and the count 0.
    int Resolution(const float* valeurs, Facet** facettes_sortie, int32_t* nb_facettes_sortie);

    // The same solve by copying the assembled matrix and eliminating the
    // whole penalised system; kept to check and time the factorised solve.
    int Resolution_Elimination_Complete(const float* valeurs, Facet** facettes_sortie,
                                        int32_t* nb_facettes_sortie);

    // 0 when the solver is usable; otherwise the line number of the report
    // that stopped it (952 mesh, whose first box names the rule the input
    // broke; 1294..1334 data limits, 1294 also when no measuring point is
    // left; 1340 memory; 3511 zero pivot; 3642, 3860, 3956 a Jacobian of the
    // element library).
    int Etat() const { return etat; }

    // Level-line post-processing of the last solve and its two text files.
    void Decoupe_Niveaux();
    void Affine_Niveaux();
    void Ecrit_Cartes(const char* nom);

    // Element library beyond the plate triangle, which no surface
    // computation uses.  The routines without argument take the element
    // from the work record that Donnees_Element fills; those given an
    // element number read the element, node, material and section tables
    // and set their own location vector.  Each leaves its matrix in the
    // element matrix.  A Jacobian that is not positive is reported and
    // stops the solver (false).
    void Donnees_Element(int element, int nb_noeuds_element, int nb_proprietes);
    void Rigidite_Portique_2D();
    void Rigidite_Triangle_Scalaire();
    void Rigidite_Barre_2D();
    void Rigidite_Barre_3D();
    void Rigidite_Grille();
    void Rigidite_Membrane_3D();
    bool Rigidite_Quadrangle_4(int element);
    bool Rigidite_Quadrangle_8(int element);
    bool Rigidite_Triangle_6(int element);
    bool Rigidite_Triangle_7(int element);
    bool Rigidite_Poutre_3D(int element);
    void Rotation_Poutre_3D(int element, double t[12][12]) const;
    double Rigidite_Element(int i, int j) const { return ke[i][j]; }
    int Nb_Ddl_Element() const { return nb_lm; }
    int Ddl_Element(int i) const { return lm[i]; }

    // Read access to the model.
    int Nb_Noeuds() const { return nb_noeuds; }
    int Nb_Noeuds_Contour() const { return nb_noeuds_contour; }
    int Nb_Points_Mesure() const { return nb_points; }
    // Measuring points left out (outside the outline, not finite, or at the
    // place of an earlier one): their count and input entries (1-based).
    int Nb_Points_Ignores() const { return nb_points_ignores; }
    int Point_Ignore(int i) const { return points_ignores[i]; }
    // Input entry (1-based) of kept measuring point k, whose node is
    // Nb_Noeuds_Contour() + k.
    int Entree_Point(int k) const { return point_entree[k]; }
    int Nb_Triangles() const { return nb_triangles; }
    int Nb_Equations() const { return nb_equations; }
    float X_Noeud(int n) const { return coord_x[n]; }
    float Y_Noeud(int n) const { return coord_y[n]; }
    int Sommet_Triangle(int t, int i) const { return triangles[t][i]; }
    int Equation(int n, int ddl) const { return noeuds_ddl[n][ddl - 1]; }
    double Raideur(int i, int j) const { return k_sauve ? k_sauve[i][j] : 0.0; }
    double Penalite() const { return penalite; }
    float Deflexion_Noeud(int n) const { return sortie_w[n]; }
    int Nb_Noeuds_Niveaux() const { return niv_nb_noeuds; }
    int Nb_Triangles_Niveaux() const { return niv_nb_triangles; }
    int Nb_Segments_Niveau(int l) const { return niv_nb_segments[l]; }

  private:
    // One row of an equation matrix; a matrix has nb_equations + 1 rows.
    using Ligne = double[NB_MAX_EQUATIONS + 1];

    // Construction stages.
    bool Verifie_Contour();
    bool Trie_Points();
    bool Decoupe_Contour();
    bool Decoupe_Contour(bool garde_sommets);
    bool Bord_Valide() const;
    bool Prepare_Maillage();
    bool Maillage();
    bool Triangle_Valide(int a, int b, int c, int i) const;
    bool Definit_Modele();
    bool Numerote_Equations();
    void Assemblage();
    void Donnees_Element(int element);
    void Rigidite_DKT();
    bool Factorise();
    void Calcule_Influences();

    // Solve stages.
    void Ecrit_Valeurs_Imposees(const float* valeurs);
    void Forces_Nodales();
    void Impose_Valeurs(Ligne* matrice, bool modifie_matrice);
    bool Resolution_Gauss(Ligne* matrice, double* r);
    void Substitution();
    void Resultats_Noeuds();
    int Construit_Facettes(Facet** facettes_sortie, int32_t* nb_facettes_sortie);

    // Reports.
    void Erreur_Maillage(int ier, const char* regle);
    void Signale_Points_Ignores();
    void Erreur_Donnees(int code);
    void Erreur_Pivot(int equation);

    // Level splitting.
    int Passe_Niveaux(const int (*source)[4], int nb_source);

    Facet* facettes = nullptr;
    unsigned char option = 0;
    int etat = 0;

    std::string texte_rapport;  // text of the last report built here

    // Measuring points as received; the solver keeps those inside the
    // outline, each with its entry number in point_entree.
    int nb_points_entree = 0;
    float entree_x[NB_MAX_POINTS_ENTREE + 1] = {};
    float entree_y[NB_MAX_POINTS_ENTREE + 1] = {};
    char entree_nom[NB_MAX_POINTS_ENTREE + 1][21] = {};
    int nb_points_ignores = 0;
    int points_ignores[NB_MAX_POINTS_ENTREE + 1] = {};
    int raison_ignore[NB_MAX_POINTS_ENTREE + 1] = {};
    // Kept points lying on the outline become boundary nodes.
    bool sur_contour[NB_MAX_POINTS_ENTREE + 1] = {};
    int cote_point[NB_MAX_POINTS_ENTREE + 1] = {};
    double abscisse_point[NB_MAX_POINTS_ENTREE + 1] = {};
    double tolerance_contour = 0.0;
    // Boundary nodes in order along the outline: contour node n as n, kept
    // measuring point k as -k until the nodes are numbered.
    int nb_bord = 0;
    int bord[NB_MAX_NOEUDS_CONTOUR + NB_MAX_POINTS_ENTREE + 1] = {};

    // Input copy (32-bit).
    int nb_contour = 0;
    float contour_x[NB_MAX_CONTOUR_ENTREE + 1] = {};
    float contour_y[NB_MAX_CONTOUR_ENTREE + 1] = {};
    int nb_points = 0;
    float points_x[NB_MAX_POINTS_ENTREE + 1] = {};
    float points_y[NB_MAX_POINTS_ENTREE + 1] = {};
    float pas = 0;
    int nb_valeurs = 0;
    float valeurs[NB_MAX_POINTS_ENTREE + 1] = {};

    // Contour subdivision.
    int nb_noeuds_contour = 0;
    float noeuds_contour_x[NB_MAX_NOEUDS_CONTOUR + 1] = {};
    float noeuds_contour_y[NB_MAX_NOEUDS_CONTOUR + 1] = {};

    // Mesh.
    int nb_noeuds = 0;
    float coord_x[NB_MAX_NOEUDS + 1] = {};
    float coord_y[NB_MAX_NOEUDS + 1] = {};
    int genre[NB_MAX_NOEUDS + 1] = {};
    int nb_noeuds_internes = 0;
    int noeuds_internes[NB_MAX_POINTS_ENTREE + 1] = {};
    int nb_segments = 0;
    int front[NB_MAX_SEGMENTS + 1][2] = {};
    int nb_triangles = 0;
    int triangles[NB_MAX_TRIANGLES + 1][3] = {};
    int nb_lignes_balayage = 0;
    int limite_segments = NB_MAX_SEGMENTS;
    int limite_noeuds = NB_MAX_NOEUDS;
    int limite_triangles = NB_MAX_TRIANGLES;
    int passes_lissage = 2;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;

    // Plate model.
    int noeuds_ddl[NB_MAX_NOEUDS + 1][6] = {};
    float materiau[3] = {};  // Young's modulus, Poisson's ratio, unused
    float section[10] = {};  // property 1: thickness
    // Element table: number, type code, 9 node slots, material, section.
    int elements[NB_MAX_ELEMENTS + 1][13] = {};
    int nb_elements = 0;
    int nb_cl = 0;
    int cl_noeud[NB_MAX_POINTS_ENTREE + 1] = {};
    int genre_valeur[NB_MAX_POINTS_ENTREE + 1] = {};
    double valeurs_imposees[NB_MAX_POINTS_ENTREE + 1][6] = {};
    double niveau_moyen = 0.0;  // mean of the imposed values of the solve
    // Input entry (1-based) of each kept measuring point.
    int point_entree[NB_MAX_POINTS_ENTREE + 1] = {};
    struct ElementCourant {
        int numero, materiau, section, nb_noeuds, nb_proprietes;
        int noeuds[27];
        float x[27], y[27], z[27];
        float proprietes[10];
        float module_young, poisson, propriete_3;
    } element_courant = {};
    int nb_lm = 0;
    int lm[27] = {};
    double ke[27][27] = {};
    int nb_equations = 0;

    int fin_colonne[NB_MAX_EQUATIONS + 1] = {};
    int fin_ligne[NB_MAX_EQUATIONS + 1] = {};
    double penalite = 0;
    double second_membre[NB_MAX_EQUATIONS + 1] = {};
    // Deflection of every node for a unit value at each measuring point,
    // from the factorisation: a solve is then one product per node.
    double influence[NB_MAX_NOEUDS + 1][NB_MAX_POINTS_ENTREE] = {};
    std::unique_ptr<Ligne[]> k_travail;  // scratch of the complete elimination

    // Output of the last solve.
    float sortie_w[NB_MAX_NOEUDS + 1] = {};

    // Level mesh.
    int niv_nb_noeuds = 0;
    float niv_x[NB_MAX_NOEUDS_NIVEAUX + 1] = {};
    float niv_y[NB_MAX_NOEUDS_NIVEAUX + 1] = {};
    float niv_v[NB_MAX_NOEUDS_NIVEAUX + 1] = {};
    int niv_nb_triangles = 0;
    int niv_triangles[NB_MAX_TRIANGLES_NIVEAUX + 1][4] = {};
    int niv_nb_segments[NB_MAX_NIVEAUX + 1] = {};

    // Matrices of nb_equations + 1 rows (the capacity is that of a row):
    // k_sauve as assembled; k holds the penalised system reduced once (upper
    // triangle and pivots, multipliers below the diagonal).
    std::unique_ptr<Ligne[]> k_sauve;
    std::unique_ptr<Ligne[]> k;
    // Read only up to each level's count.
    int niv_segments[NB_MAX_NIVEAUX + 1][NB_MAX_SEGMENTS_NIVEAU + 1][2];
};
