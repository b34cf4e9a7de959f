// What the 3-D view draws: the facets coloured through the colour map, the
// named measuring points, the axes with their graduations and units, the
// tripod.  Runs with the view's rendering context current.
#include <windows.h>

#include <GL/gl.h>

#include <cstring>

#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "fem/calcul3d.h"
#include "recording/fichier_log.h"
#include "sheets/vue_3d.h"

namespace {

// Emits the two ends of one segment; it only draws inside a glBegin(GL_LINES) … glEnd pair, which
// every caller opens and closes around it.
void Ligne(float x1, float y1, float z1, float x2, float y2, float z2) {
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
}

// Arrowhead at the end e of an axis along `axe` (0 X, 1 Y, 2 Z): four
// triangles from the tip (e + pointe) to a square at e - recul with corners
// at +-demi on the two other axes.
void Fleche(int axe, float e, float pointe, float recul, float demi) {
    // The two other axes, taken in cyclic order: for axe 1 (Y), a1 is 2 (Z) and a2 is 0 (X).
    const int a1 = (axe + 1) % 3, a2 = (axe + 2) % 3;
    float tip[3] = {0, 0, 0};
    tip[axe] = e + pointe;
    // The corners go round the square, so pairing corner c with corner (c + 1) % 4 gives its four
    // sides; for example, c = 3 pairs {-1, 1} with {-1, -1}.
    const float signes[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glBegin(GL_TRIANGLES);
    for (int c = 0; c < 4; ++c) {
        float p[2][3] = {};
        for (int j = 0; j < 2; ++j) {
            const float* s = signes[(c + j) % 4];
            p[j][axe] = e - recul;
            p[j][a1] = s[0] * demi;
            p[j][a2] = s[1] * demi;
        }
        glVertex3fv(tip);
        glVertex3fv(p[0]);
        glVertex3fv(p[1]);
    }
    glEnd();
}

// valeur defaults to 0, so labels without "%d" can pass only the format.
void Texte_A(float x, float y, float z, const char* format, int valeur = 0) {
    glRasterPos3f(x, y, z);
    Ecrit_Texte_GL(2, format, valeur);
}

// Picks the palette entry for a vertex from its value, measured against the minimum of the range
// last stored by Plage_Valeurs_Facettes.
void Couleur_Sommet(double valeur) {
    EtatVue3D& e = Etat_Vue_3D;
    bool hors = false;
    const int i = Indice_Couleur(valeur, e.plage.valeur_min, &hors);
    if (hors && !e.couleur_hors_plage_signalee) {
        // Once per view: a box per vertex at every frame would stop the
        // program; the entry is held within the map.
        e.couleur_hors_plage_signalee = true;
        Ecrit_Erreur_Log(pParam, nullptr, Repertoire_Application,
                         Texte_Programme(MSG_COULEUR_3D_HORS_PALETTE), i);
    }
    glColor3fv(e.palette[i]);
}

}  // namespace

// Stores both the range and its dilated span in the view state and returns that span.
double Plage_Valeurs_Facettes(const Facet* facettes, int n) {
    EtatVue3D& e = Etat_Vue_3D;
    e.plage = Plage_Facettes(facettes, n, e.dilatation);
    e.plage_dilatee = e.plage.plage_dilatee;
    return e.plage_dilatee;
}

// A nonzero mode draws filled triangles, three vertices per facet; mode 0 draws each facet's three
// edges as six line vertices. A facet's (x, y) becomes GL (x, z), and the height is dilatation ×
// value. Lighting is off so that glColor sets the colour directly, and it is turned back on at the
// end.
void Dessin_Facettes(const Facet* facettes, int n, int mode) {
    const float d = Etat_Vue_3D.dilatation;
    glDisable(GL_LIGHTING);
    // This runs before any vertex is coloured, because Couleur_Sommet reads e.plage from this
    // call.
    Plage_Valeurs_Facettes(facettes, n);
    auto sommet = [&](const FacetSommet& s) {
        Couleur_Sommet(s.valeur);
        glVertex3d(s.x, d * s.valeur, s.y);
    };
    // With null or no facets, nothing is drawn, but the range above is still stored.
    if (facettes != nullptr && n > 0) {
        if (mode != 0) {
            glBegin(GL_TRIANGLES);
            for (int t = 0; t < n; ++t) {
                for (const FacetSommet& s : facettes[t].sommet) sommet(s);
            }
        } else {
            // The edges are 0-1, 0-2 and 2-1.
            glBegin(GL_LINES);
            for (int t = 0; t < n; ++t) {
                const FacetSommet* s = facettes[t].sommet;
                sommet(s[0]);
                sommet(s[1]);
                sommet(s[0]);
                sommet(s[2]);
                sommet(s[2]);
                sommet(s[1]);
            }
        }
        glEnd();
    }
    glEnable(GL_LIGHTING);
}

void Construit_Palette_Vue(int rampe, int n, int nombre) {
    Construit_Palette(Etat_Vue_3D.palette, rampe, n, nombre);
}

// The first call reserves three list names. Later calls drop the old contents of those names and
// compile again into the first one.
void Construit_Liste_Reperes(const Calcul3DInput* donnees) {
    EtatVue3D& e = Etat_Vue_3D;
    if (e.liste_reperes == 0) {
        e.liste_reperes = glGenLists(3);
    } else {
        glDeleteLists(e.liste_reperes, 3);
    }
    glNewList(e.liste_reperes, GL_COMPILE);
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    // At most 50 points are marked. A null input compiles an empty list, so glCallList on it draws
    // nothing.
    const int n = donnees == nullptr ? 0 : (donnees->nb_points > 50 ? 50 : donnees->nb_points);
    for (int k = 0; k < n; ++k) {
        const float x = static_cast<float>(donnees->points[k][0]);
        const float z = static_cast<float>(donnees->points[k][1]);
        glColor3f(0, 1, 0);
        glBegin(GL_LINES);
        // A green pole 50 units high at the point, with its name written in red at the top.
        Ligne(x, 0, z, x, 50, z);
        glEnd();
        glColor3f(1, 0, 0);
        glRasterPos3f(x, 50, z);
        char nom[21];
        // The name field is 20 characters and may lack a terminator, so it is copied and closed; a
        // name of exactly 20 characters still prints whole.
        std::memcpy(nom, donnees->noms[k], 20);
        nom[20] = '\0';
        Ecrit_Texte_GL(2, "%s", nom);
    }
    glEnable(GL_LIGHTING);
    glEndList();
}

void Construit_Liste_Axes(int grille) {
    EtatVue3D& e = Etat_Vue_3D;
    // The axis height is the integer top value times the dilatation, so it matches the heights
    // that Dessin_Facettes gives the surface.
    e.hauteur_axe = static_cast<float>(e.plage.valeur_max_entiere) * e.dilatation;
    if (e.liste_axes != 0) {
        glDeleteLists(e.liste_axes, 1);
    } else {
        e.liste_axes = glGenLists(1);
    }
    const float X = e.taille_grille_x, Z = e.taille_grille_z, H = e.hauteur_axe;
    glNewList(e.liste_axes, GL_COMPILE);
    glDisable(GL_LIGHTING);
    // The translation is compiled into the list with no push or pop. Whatever is drawn after
    // glCallList on this list is therefore placed from the grid's corner.
    glTranslatef(-X / 2, 0, -Z / 2);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    glColor3f(1, 1, 0);
    // Each axis runs 20 units past its length (twice the grid width for X). Its arrowhead there
    // has its tip 1 unit further and its square 2 units back, with a half-width of 1.
    Ligne(0, 0, 0, 2 * X + 20, 0, 0);
    glColor3f(0, 1, 0);
    Ligne(0, 0, 0, 0, H + 20, 0);
    glColor3f(0, 1, 1);
    Ligne(0, 0, 0, 0, 0, Z + 20);
    glEnd();
    glColor3f(1, 1, 0);
    Fleche(0, 2 * X + 20, 1, 2, 1);
    glColor3f(0, 1, 0);
    Fleche(1, H + 20, 1, 2, 1);
    glColor3f(0, 1, 1);
    Fleche(2, Z + 20, 1, 2, 1);
    // Units.
    char unite[16];
    glColor3f(1, 1, 0);
    Texte_A(2 * X + 40, 0, 0, "X (m)");
    glColor3f(0, 1, 1);
    Texte_A(0, 0, Z + 40, "Y (m)");
    // The buffer holds "Z (" followed by the unit text that Unite_Z returns for the top integer
    // value.
    std::strcpy(unite, "Z (");
    std::strcat(unite, Unite_Z(e.plage.valeur_max_entiere));
    glColor3f(0, 1, 0);
    glRasterPos3f(-10, H + 40, -10);
    Ecrit_Texte_GL(2, "%s", unite);
    glColor3f(1, 1, 1);
    Texte_A(-10, -10, -10, "o");
    // X and Z graduations.
    int fin = 0;
    glColor3f(1, 1, 0);
    glBegin(GL_LINES);
    // Graduations_Axe gives the tick positions and sets fin to where the length label goes. The
    // label is the size truncated to an int: a size of 12.7 prints 12.
    for (int k : Graduations_Axe(X, &fin)) {
        Ligne(k, -2, 0, k, 2, 0);
        Ligne(k, 0, -2, k, 0, 2);
    }
    glEnd();
    Texte_A(fin, 0, -10, "%d", static_cast<int>(X));
    glColor3f(0, 1, 1);
    glBegin(GL_LINES);
    for (int k : Graduations_Axe(Z, &fin)) {
        Ligne(-2, 0, k, 2, 0, k);
        Ligne(0, -2, k, 0, 2, k);
    }
    glEnd();
    Texte_A(-10, 0, fin, "%d", static_cast<int>(Z));
    // Vertical graduations and the value of the top one (at the foot when
    // there is none).
    glColor3f(0, 1, 0);
    // haut keeps the height of the last graduation. It stays 0 when there is none, which puts the
    // label at the foot.
    double haut = 0.0;
    glBegin(GL_LINES);
    for (double h : Graduations_Verticales(H)) {
        const float y = static_cast<float>(h);
        Ligne(-2, y, 0, 2, y, 0);
        Ligne(0, y, -2, 0, y, 2);
        haut = h;
    }
    glEnd();
    Texte_A(-10, static_cast<float>(haut), -10, "%d", Etiquette_Z(e.plage.valeur_max_entiere));
    // Grid 1 draws grey lines every unit across the ground (for X = 3, at x = 1, 2 and 3). Grid 2
    // draws only the two far edges. Any other value draws no grid.
    if (grille == 1 || grille == 2) {
        glColor3f(0.5f, 0.5f, 0.5f);
        glBegin(GL_LINES);
        if (grille == 1) {
            for (int z = 1; z <= Z; ++z) Ligne(0, 0, z, X, 0, z);
            for (int x = 1; x <= X; ++x) Ligne(x, 0, 0, x, 0, Z);
        } else {
            Ligne(0, 0, Z, X, 0, Z);
            Ligne(X, 0, 0, X, 0, Z);
        }
        glEnd();
    }
    glEnable(GL_LIGHTING);
    glEndList();
}

// Reserves ten consecutive names and compiles only the first; Libere_Listes_Scene frees all ten.
void Construit_Liste_Triedre() {
    EtatVue3D& e = Etat_Vue_3D;
    e.liste_triedre = glGenLists(10);
    glNewList(e.liste_triedre, GL_COMPILE);
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    glColor3f(1, 1, 0);
    Ligne(0, 0, 0, 5, 0, 0);
    glColor3f(0, 1, 0);
    Ligne(0, 0, 0, 0, 5, 0);
    glColor3f(0, 1, 1);
    Ligne(0, 0, 0, 0, 0, 5);
    glEnd();
    // Tip at 5.5, square at 3.
    glColor3f(1, 1, 0);
    Fleche(0, 5, 0.5f, 2, 0.5f);
    glColor3f(0, 1, 0);
    Fleche(1, 5, 0.5f, 2, 0.5f);
    glColor3f(0, 1, 1);
    Fleche(2, 5, 0.5f, 2, 0.5f);
    glColor3f(1, 1, 0);
    Texte_A(7, 0, 0, "X");
    glColor3f(0, 1, 1);
    Texte_A(0, 0, 7, "Y");
    glColor3f(0, 1, 0);
    Texte_A(-2, 7, -2, "Z");
    glEnable(GL_LIGHTING);
    glEndList();
}

// Reserves ninety names. The first holds only a lighting switch, off then on, so calling it draws
// nothing.
void Reserve_Listes() {
    EtatVue3D& e = Etat_Vue_3D;
    e.listes_reservees = glGenLists(90);
    glNewList(e.listes_reservees, GL_COMPILE);
    glDisable(GL_LIGHTING);
    glEnable(GL_LIGHTING);
    glEndList();
}

// Each block is freed with the same count it was reserved with. Zeroing the names makes the next
// Construit_Liste_Axes or Construit_Liste_Reperes generate fresh names instead of deleting.
void Libere_Listes_Scene() {
    EtatVue3D& e = Etat_Vue_3D;
    if (e.liste_axes) glDeleteLists(e.liste_axes, 1);
    if (e.liste_reperes) glDeleteLists(e.liste_reperes, 3);
    if (e.liste_triedre) glDeleteLists(e.liste_triedre, 10);
    if (e.listes_reservees) glDeleteLists(e.listes_reservees, 90);
    e.liste_axes = e.liste_reperes = e.liste_triedre = e.listes_reservees = 0;
}

// Rotates about X by angle_x, then by angle_y about the axis held in elements 4 to 6 of the
// column-major projection matrix (its second column).
void Applique_Rotation() {
    const EtatVue3D& e = Etat_Vue_3D;
    glRotatef(static_cast<float>(e.angle_x), 1, 0, 0);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glRotatef(static_cast<float>(e.angle_y), projection[4], projection[5], projection[6]);
}

// The modelview is reset, scaled by a quarter, moved by the camera and rotated, all inside a push.
// The axes list is called first because it moves the origin that the markers and facets then
// share.
void Dessin_Scene() {
    const EtatVue3D& e = Etat_Vue_3D;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();
    glScalef(0.25f, 0.25f, 0.25f);
    glTranslatef(e.camera_x, e.camera_y, e.camera_z);
    Applique_Rotation();
    glCallList(e.liste_axes);
    glCallList(e.liste_reperes);
    Dessin_Facettes(Facettes_3D, Nb_Facettes_3D, e.mode_facette);
    glPopMatrix();
}

// The loop closes back from the last corner to c[0][0].
void Dessin_Contour_Carreau(const Carreau c) {
    // Points 0, 1, 4 and 5 of the grid in row order.
    const float* p[4] = {c[0][0], c[0][1], c[1][0], c[1][1]};
    glColor3f(0, 1, 0);
    glBegin(GL_LINE_LOOP);
    for (const float* q : p) glVertex3fv(q);
    glEnd();
}

// For each i, row i and then column i of the 4×4 net are drawn as strips: eight polylines of four
// points each.
void Dessin_Reseau_Controle(const Carreau c) {
    glColor3f(0, 1, 0);
    for (int i = 0; i < 4; ++i) {
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < 4; ++j) glVertex3fv(c[i][j]);
        glEnd();
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < 4; ++j) glVertex3fv(c[j][i]);
        glEnd();
    }
}
