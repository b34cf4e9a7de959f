// The 3-D view window: pixel format and rendering context, bitmap fonts,
// keys, mouse, full screen and frames.  What is drawn is in
// sheets/vue_3d_scene.cpp.
#include "sheets/vue_3d.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/avis.h"
#include "core/globals.h"
#include "core/param.h"
#include "fem/calcul3d.h"
#include "views/common/dialogue.h"

// Holds the defaults from EtatVue3D's member initialisers until Creation resets them.
EtatVue3D Etat_Vue_3D;

namespace {

// Perspective of `angle` degrees of vertical field (the matrix a 60 degree
// perspective has, column 2 holding (0, f, 0)).
void Perspective(double angle, double aspect, double proche, double loin) {
    // angle * pi / 360 is half the field in radians: a 60 degree field with near plane 1 gives
    // haut = tan 30 ≈ 0.577, and the horizontal half-width is that times the aspect.
    const double haut = proche * std::tan(angle * 3.14159265358979323846 / 360.0);
    glFrustum(-haut * aspect, haut * aspect, -haut, haut, proche, loin);
}

int Choix_Format_Pixel(HDC dc) {
    // Asks for double-buffered RGBA drawing to a window at the screen's colour depth with a 16-bit
    // depth buffer; 1 is returned only when the format is both chosen and set, and 0 leaves
    // Creation without a context.
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<BYTE>(GetDeviceCaps(dc, BITSPIXEL));
    pfd.cDepthBits = 16;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &pfd);
    // The view is made for a surface sheet of the start-up as for one the
    // operator opens: told without waiting, the view stays empty.
    if (format == 0) {
        Avis("ChoosePixelFormat failed", "Error", MB_OK);
        return 0;
    }
    if (!SetPixelFormat(dc, format, &pfd)) {
        Avis("SetPixelFormat failed", "Error", MB_OK);
        return 0;
    }
    return 1;
}

void Init_OpenGL() {
    glClearColor(0.0f, 0.0f, 0.6f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // This projection (near 1, far 10, square aspect) holds only until Redimensionne_Vue rebuilds
    // it with far plane 400 and the window's aspect.
    Perspective(60.0, 1.0, 1.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
    const GLfloat diffuse[] = {0.8f, 10.0f, 80.0f, 10.0f};
    const GLfloat ambiante[] = {0.1f, 10.0f, 10.0f, 10.0f};
    const GLfloat speculaire[] = {0.6f, 6.0f, 6.0f, 10.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambiante);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, speculaire);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 32.0f);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_AUTO_NORMAL);
    // GL_NORMALIZE rescales normals to unit length after the model-view transform, so lighting
    // stays consistent when that transform scales the scene.
    glEnable(GL_NORMALIZE);
}

void Redimensionne_Vue(int largeur, int hauteur) {
    // A zero height, as in a minimised window, is forced to 1 so the aspect ratio never divides by
    // zero.
    if (hauteur == 0) hauteur = 1;
    glViewport(0, 0, largeur, hauteur);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Perspective(60.0, static_cast<float>(largeur) / static_cast<float>(hauteur), 1.0, 400.0);
    glMatrixMode(GL_MODELVIEW);
    // The model-view is reset to identity, which drops the translation set by Init_OpenGL, and a
    // frame is drawn at the new size.
    glLoadIdentity();
    Affiche_Scene();
}

unsigned Cree_Police(HDC dc, int hauteur) {
    // The base of 256 lists is returned, one per character code 0..255, each drawing that glyph's
    // bitmap; a negative height asks GDI for the character height in pixels. The font is selected
    // only while the bitmaps are built, and the lists keep them after the font is deleted.
    const unsigned base = glGenLists(256);
    HFONT police =
        CreateFontA(-hauteur, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Arial");
    HGDIOBJ ancienne = SelectObject(dc, police);
    wglUseFontBitmapsA(dc, 0, 255, base);
    SelectObject(dc, ancienne);
    DeleteObject(police);
    return base;
}

void Libere_Polices() {
    EtatVue3D& e = Etat_Vue_3D;
    // The lists are freed in the current context; 0 marks a font that has no lists.
    if (e.police_15) glDeleteLists(e.police_15, 256);
    if (e.police_12) glDeleteLists(e.police_12, 256);
    e.police_15 = e.police_12 = 0;
}

void Dessin_Triedre() {
    glPushMatrix();
    // The tripod starts from identity so it ignores the camera position; it sits at a fixed place
    // in the view, turned by the same rotation as the scene, and push/pop keep the model-view for
    // what follows.
    glLoadIdentity();
    glTranslatef(34.0f, 32.0f, -75.0f);
    Applique_Rotation();
    glCallList(Etat_Vue_3D.liste_triedre);
    glPopMatrix();
}

void Dessin_Listes_Reservees() {
    glPushMatrix();
    glLoadIdentity();
    Applique_Rotation();
    // Draws three lists spaced 30 names apart from listes_reservees, with the scene's rotation but
    // no camera translation.
    for (int b = 0; b < 3; ++b) glCallList(Etat_Vue_3D.listes_reservees + 30 * b);
    glPopMatrix();
}

// Value range recomputed and the colour map rebuilt with the ramp in use.
void Recalcule_Couleurs() {
    EtatVue3D& e = Etat_Vue_3D;
    // The range is recomputed first, then the palette, whose size is plage_dilatee truncated to
    // int.
    Plage_Valeurs_Facettes(Facettes_3D, Nb_Facettes_3D);
    Construit_Palette_Vue(e.num_palette, static_cast<int>(e.plage_dilatee), 256);
}

void Creation(HWND fenetre) {
    EtatVue3D& e = Etat_Vue_3D;
    // Grid sizes are set to 64 before Position_Defaut so the camera comes from the first table
    // row. Any later failure returns with rc null, which OPENGLWndProc turns into a failed
    // creation.
    e.souris_ref = POINT{0, 0};
    e.plage_dilatee = 0.0;
    e.plein_ecran = 0;
    e.mode_facette = 0;
    e.num_palette = 0;
    e.couleur_hors_plage_signalee = false;
    e.taille_grille_x = e.taille_grille_z = 64.0f;
    e.liste_axes = e.liste_reperes = e.liste_triedre = e.listes_reservees = 0;
    Position_Defaut();
    e.dc = GetDC(fenetre);
    e.rc = nullptr;
    if (!Choix_Format_Pixel(e.dc)) return;
    // The context is made current before any GL call, because the fonts and display lists built
    // next belong to it.
    e.rc = wglCreateContext(e.dc);
    if (e.rc == nullptr || !wglMakeCurrent(e.dc, e.rc)) {
        if (e.rc) wglDeleteContext(e.rc);
        e.rc = nullptr;
        return;
    }
    Plage_Valeurs_Facettes(Facettes_3D, Nb_Facettes_3D);
    Init_OpenGL();
    e.police_15 = Cree_Police(e.dc, 15);
    e.police_12 = Cree_Police(e.dc, 12);
    Construit_Liste_Axes(0);
    Construit_Liste_Reperes(Donnees_Calcul3D);
    Construit_Liste_Triedre();
    Reserve_Listes();
    Affiche_Scene();
}

void Destruction(HWND fenetre) {
    EtatVue3D& e = Etat_Vue_3D;
    // GL objects are freed while the context is still current, and the context is unbound before
    // it is deleted.
    if (e.rc != nullptr) {
        Libere_Polices();
        Libere_Listes_Scene();
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(e.rc);
        e.rc = nullptr;
    }
    if (e.dc != nullptr) ReleaseDC(fenetre, e.dc);
    e.dc = nullptr;
    // The handle is cleared only when it still names this window.
    if (hWndOPENGL == fenetre) hWndOPENGL = nullptr;
}

void Touche(HWND fenetre, WPARAM code) {
    EtatVue3D& e = Etat_Vue_3D;
    switch (code) {
    case VK_ESCAPE:
        Position_Defaut();
        break;
    case VK_PRIOR:
    case VK_ADD:
        // Stretch moves by steps of 1 between 1 and DILATATION_MAX, and the axes list is rebuilt
        // at each change.
        e.dilatation = e.dilatation + 1.0f > DILATATION_MAX ? DILATATION_MAX : e.dilatation + 1.0f;
        Construit_Liste_Axes(0);
        break;
    case VK_NEXT:
    case VK_SUBTRACT:
        e.dilatation = e.dilatation - 1.0f < 1.0f ? 1.0f : e.dilatation - 1.0f;
        Construit_Liste_Axes(0);
        break;
    case VK_LEFT:
        // C++ % keeps the sign, so angles run from -355 to 355: angle_y 0 then Right gives -5, and
        // 355 then Left gives 0.
        e.angle_y = (e.angle_y + 5) % 360;
        break;
    case VK_RIGHT:
        e.angle_y = (e.angle_y - 5) % 360;
        break;
    case VK_UP:
        e.angle_x = (e.angle_x + 5) % 360;
        break;
    case VK_DOWN:
        e.angle_x = (e.angle_x - 5) % 360;
        break;
    case VK_INSERT:
        e.camera_z += 5.0f;
        break;
    case VK_DELETE:
        e.camera_z -= 5.0f;
        break;
    case 'C':
        Plage_Valeurs_Facettes(Facettes_3D, Nb_Facettes_3D);
        // Cycles ramps 0..4 and rebuilds the palette after a fresh value range.
        e.num_palette = e.num_palette >= 4 ? 0 : e.num_palette + 1;
        Construit_Palette_Vue(e.num_palette, static_cast<int>(e.plage_dilatee), 256);
        break;
    case GL_RECALCULE:
        Recalcule_Couleurs();
        break;
    case GL_AFFICHAGE_FACETTE:
        e.mode_facette = 1;
        // The GL_RECALCULE sent here goes back into Touche, which recomputes the colours and
        // draws, so returning avoids a second frame.
        SendMessageA(fenetre, WM_KEYDOWN, GL_RECALCULE, 0);
        return;
    case GL_AFFICHAGE_MAILLAGE:
        e.mode_facette = 0;
        SendMessageA(fenetre, WM_KEYDOWN, GL_RECALCULE, 0);
        return;
    default:
        // Any other key changes nothing and draws nothing.
        return;
    }
    Affiche_Scene();
}

void Glisse(HWND fenetre, WPARAM etat, LPARAM position) {
    // Reacts only to a move with Shift alone held; with a mouse button also down, wParam differs
    // from MK_SHIFT.
    if (etat != MK_SHIFT) return;
    EtatVue3D& e = Etat_Vue_3D;
    const POINT p = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    // The camera steps when the pointer is more than SEUIL_GLISSE_SOURIS pixels from the
    // reference, and the reference follows only on the axis that stepped. With the reference at x
    // 100, a pointer at 115 adds 20 to camera_x and moves the reference to 115, while 108 does
    // nothing.
    const int dx = p.x - e.souris_ref.x;
    bool pas = false;
    if (dx > SEUIL_GLISSE_SOURIS) {
        e.souris_ref.x = p.x;
        e.camera_x += 20.0f;
        pas = true;
    } else if (dx < -SEUIL_GLISSE_SOURIS) {
        e.souris_ref.x = p.x;
        e.camera_x -= 20.0f;
        pas = true;
    }
    // Screen y grows downwards, so the reversed difference makes an upward drag raise camera_y.
    const int dy = e.souris_ref.y - p.y;
    if (dy > SEUIL_GLISSE_SOURIS) {
        e.souris_ref.y = p.y;
        e.camera_y += 10.0f;
        pas = true;
    } else if (dy < -SEUIL_GLISSE_SOURIS) {
        e.souris_ref.y = p.y;
        e.camera_y -= 10.0f;
        pas = true;
    }
    // A step is redrawn through WM_PAINT, and only when one was taken.
    if (pas) InvalidateRect(fenetre, nullptr, FALSE);
}

void Placement(HWND fenetre, WPARAM w) {
    // Moves sent by Ancre_Vue_3D with GL_ANCRAGE leave the window's show state alone.
    if (w == GL_ANCRAGE) return;
    if (Etat_Vue_3D.plein_ecran == 1) {
        Ecarte_Alarme();
        ShowWindow(fenetre, SW_SHOWMAXIMIZED);
        Etat_Vue_3D.plein_ecran = 1;
    } else {
        ShowWindow(fenetre, SW_SHOWNORMAL);
    }
}

}  // namespace

void Position_Defaut() {
    struct Camera {
        float gx, gz, x, y, z;
    };
    // Camera position keyed on the grid size pair; exact float comparison works because sizes and
    // table entries are whole numbers. A 128 x 256 grid gives (10, -7.5, -305).
    static const Camera table[] = {
        {64, 64, -7.5f, -12.5f, -160},    {64, 128, -2.5f, 0, -190},
        {64, 256, 20, 20, -245},          {64, 512, 55, 62.5f, -370},
        {128, 64, -17.5f, -30, -215},     {128, 128, -17.5f, -42.5f, -255},
        {128, 256, 10, -7.5f, -305},      {128, 512, 42.5f, 15, -430},
        {256, 128, -17.5f, -42.5f, -255}, {256, 256, 10, -7.5f, -305},
        {256, 512, 42.5f, 15, -430},      {256, 64, -37.5f, -32.5f, -340},
    };
    EtatVue3D& e = Etat_Vue_3D;
    e.dilatation = 1.0f;
    bool trouve = false;
    for (const Camera& c : table) {
        if (c.gx == e.taille_grille_x && c.gz == e.taille_grille_z) {
            e.camera_x = c.x;
            e.camera_y = c.y;
            e.camera_z = c.z;
            trouve = true;
            break;
        }
    }
    // Grids deeper than 512 fall back to fixed positions for widths 64, 128 and 256; any other
    // size keeps the camera as it was, while stretch and angles are reset anyway.
    if (!trouve && e.taille_grille_z > 512 &&
        (e.taille_grille_x == 64 || e.taille_grille_x == 128 || e.taille_grille_x == 256)) {
        e.camera_x = e.taille_grille_x == 64 ? 42.5f : 45.0f;
        e.camera_y = e.taille_grille_x == 64 ? 77.5f : 40.0f;
        e.camera_z = e.taille_grille_x == 64 ? -415.0f : -460.0f;
    }
    e.angle_y = 0;
    e.angle_x = 20;
}

void Affiche_Scene() {
    EtatVue3D& e = Etat_Vue_3D;
    // Without a context nothing is drawn; SwapBuffers shows the back buffer the frame was drawn
    // into.
    if (e.rc == nullptr) return;
    Dessin_Scene();
    Dessin_Triedre();
    Dessin_Listes_Reservees();
    SwapBuffers(e.dc);
}

void Ecrit_Texte_GL(int police, const char* format, ...) {
    if (format == nullptr) return;
    // Font 1 and font 2 pick the 15 px and 12 px lists; any other number, or a font whose base is
    // 0, writes nothing.
    const unsigned base = police == 1   ? Etat_Vue_3D.police_15
                          : police == 2 ? Etat_Vue_3D.police_12
                                        : 0;
    if (base == 0) return;
    char texte[256];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates longer text to 255 characters plus the terminator.
    std::vsnprintf(texte, sizeof texte, format, args);
    va_end(args);
    // Each byte calls list base + code; the list base is saved and restored so that other callers
    // keep their glListBase.
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(static_cast<GLsizei>(std::strlen(texte)), GL_UNSIGNED_BYTE, texte);
    glPopAttrib();
}

LRESULT CALLBACK OPENGLWndProc(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CREATE:
        Creation(fenetre);
        // Returning -1 from WM_CREATE makes CreateWindowExA fail and return null, which
        // Cree_Vue_3D reports as false.
        if (Etat_Vue_3D.rc == nullptr) {
            // No OpenGL for this window: the sheet window and the rest of
            // the program go on without the 3-D view.
            Destruction(fenetre);
            return -1;
        }
        return 0;
    case WM_DESTROY:
        Destruction(fenetre);
        return 0;
    case WM_MOVE:
        Placement(fenetre, w);
        return 0;
    case WM_SIZE:
        if (Etat_Vue_3D.rc != nullptr) Redimensionne_Vue(LOWORD(l), HIWORD(l));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region, so one paint request gives one frame.
        BeginPaint(fenetre, &ps);
        Affiche_Scene();
        EndPaint(fenetre, &ps);
        return 0;
    }
    case WM_KEYDOWN:
        // Keys are ignored while the window is hidden or has no context, since Touche issues GL
        // calls.
        if (IsWindowVisible(fenetre) && Etat_Vue_3D.rc != nullptr) Touche(fenetre, w);
        return 0;
    case WM_MOUSEMOVE:
        Glisse(fenetre, w, l);
        return 0;
    case WM_LBUTTONUP:
        // Shift-click moves the camera 10 units along -x; a plain click toggles filled facets and
        // mesh, then recomputes the colours.
        if (w == MK_SHIFT) {
            Etat_Vue_3D.camera_x -= 10.0f;
            InvalidateRect(fenetre, nullptr, FALSE);
        } else {
            Etat_Vue_3D.mode_facette = Etat_Vue_3D.mode_facette ? 0 : 1;
            SendMessageA(fenetre, WM_KEYDOWN, GL_RECALCULE, 0);
        }
        return 0;
    case WM_RBUTTONUP:
        // WM_MOVE is sent with wParam 0, not GL_ANCRAGE, so Placement applies the new full-screen
        // state.
        Etat_Vue_3D.plein_ecran = Etat_Vue_3D.plein_ecran ? 0 : 1;
        SendMessageA(fenetre, WM_MOVE, 0, 0);
        return 0;
    default:
        return DefWindowProcA(fenetre, message, w, l);
    }
}
