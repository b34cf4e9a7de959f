/*
 * Turns a sheet into its 3-D view: it builds the solver's surface for the sheet, opens the OpenGL
 * popup window over the sheet window and relays the sheet window's commands and refresh requests
 * to it. Calcul_3D shows an in-progress notice, then calls Prepare_3D, which closes any open view,
 * runs Construit_Surface_3D into the program-wide facets and, on success, Cree_Vue_3D. Every
 * function reaches the view only through the shared handle hWndOPENGL, null when no view exists;
 * commands become WM_KEYDOWN or WM_MOVE messages that the view's window procedure interprets.
 */
#include "sheets/vue_3d_construction.h"

#include <string>

#include "core/avis.h"
#include "core/ecriture_entiere.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/trace.h"
#include "fem/calcul3d.h"
#include "platform/instrio32.h"
#include "recording/fichiers_programme.h"
#include "sheets/construction_3d.h"
#include "sheets/vue_3d.h"
#include "views/common/dessin.h"

PositionVue3D Position_Vue_3D = {0, 0, 0, 0};

namespace {

// Menu commands of "OPENGL3D" and the key each sends.
struct CommandeTouche {
    int commande;
    WPARAM touche;
};
// Looked up by Commande_Vue_3D; 516 and 517 send the view's own key codes, the others real keys.
constexpr CommandeTouche COMMANDES_VUE_3D[] = {
    {512, VK_INSERT},
    {513, VK_DELETE},
    {514, VK_ADD},
    {515, VK_SUBTRACT},
    {516, GL_AFFICHAGE_MAILLAGE},
    {517, GL_AFFICHAGE_FACETTE},
    {518, VK_ESCAPE},
};

void Ecrit_Fichier(const Calcul3DInput& r) {
    Ecrit_Interpol_Dat(Chemin_Interpol_Dat().c_str(), &r);
}

void Ferme_Vue() {
    if (hWndOPENGL != nullptr) DestroyWindow(hWndOPENGL);
    // The handle is nulled whether or not a window existed, so later calls see no view.
    hWndOPENGL = nullptr;
}

}  // namespace

std::string Chemin_Interpol_Dat() {
    std::string chemin = Repertoire_Application;
    // A separator is added only when the directory does not already end with one, so "C:\App"
    // gives "C:\App\" followed by the file name; an empty directory gives the bare file name.
    if (!chemin.empty() && chemin.back() != '\\' && chemin.back() != '/') chemin += '\\';
    return chemin + NOM_FICHIER_INTERPOL;
}

bool Ecrit_Interpol_Dat(const char* nom, const Calcul3DInput* r) {
    if (nom == nullptr || r == nullptr) return false;
    const EchecReecriture echec =
        Ecrit_Fichier_Entier(nom, Texte_Interpol_Dat(*r), "charge_fichier_simul", __LINE__);
    // A copy of the solver's input for the maintainer: the view is built
    // without it, and its failure is told without waiting.
    if (echec) Avis(Texte_Echec_Ecriture(echec), nullptr, MB_ICONWARNING);
    // Returns true only when the write succeeded; a null name or input returns false without
    // writing.
    return !echec;
}

bool Calcul_3D(HWND fenetre_feuille, int feuille) {
    // Frame and notice are drawn before Prepare_3D runs in the same call, so they stay on screen
    // during the computation; a null sheet window skips them.
    if (fenetre_feuille != nullptr) {
        HDC dc = GetDC(fenetre_feuille);
        Cadre(dc, RECT_PANNEAU_3D, RGB(192, 192, 192), 5);
        ReleaseDC(fenetre_feuille, dc);
        Affichage_Valeur_STR_Pol(fenetre_feuille, "Calcul 3D en Cours .....", RECT_TEXTE_CALCUL_3D,
                                 0xA8A8A8, 0x008000, 10, 15, 2, 50, 20, 800, "Times New Roman");
    }
    return Prepare_3D(fenetre_feuille, feuille);
}

bool Prepare_3D(HWND fenetre_feuille, int feuille) {
    // An invalid or empty slot returns false before any open view is closed.
    if (feuille < 0 || feuille >= NB_FEUILLES || Table_Feuilles[feuille] == nullptr) return false;
    // The view draws the solver's facets: it goes before the solver that
    // owns them.
    Ferme_Vue();
    const Construction3D bilan =
        Construit_Surface_3D(*Table_Feuilles[feuille], Donnees_Calcul3D, Valeurs_Calcul3D,
                             &Facettes_3D, &Nb_Facettes_3D, Ecrit_Fichier);
    if (bilan != Construction3D::reussie) {
        // Built for a surface sheet of the start-up as for one the operator
        // opens: told without waiting.
        Avis(Texte_Programme(MSG_SURFACE_3D_NON_CALCULEE), "Calcul 3D", MB_ICONEXCLAMATION);
        return false;
    }
    return Cree_Vue_3D(fenetre_feuille);
}

bool Cree_Vue_3D(HWND fenetre_feuille) {
    RECT r = {0, 0, 0, 0};
    if (fenetre_feuille != nullptr) GetWindowRect(fenetre_feuille, &r);
    // Screen position: the RECT_OPENGL offset inside the sheet window plus 3 and 40 pixels;
    // without a sheet window the offsets count from the screen origin.
    Position_Vue_3D.x = r.left + RECT_OPENGL.left + 3;
    Position_Vue_3D.y = r.top + RECT_OPENGL.top + 40;
    Position_Vue_3D.largeur = RECT_OPENGL.right - RECT_OPENGL.left;
    Position_Vue_3D.hauteur = RECT_OPENGL.bottom - RECT_OPENGL.top;
    // Any existing view is closed first, so at most one exists.
    Ferme_Vue();
    HWND vue = CreateWindowExA(0, "OPENGLWndClass", "", WS_POPUP, Position_Vue_3D.x,
                               Position_Vue_3D.y, Position_Vue_3D.largeur, Position_Vue_3D.hauteur,
                               fenetre_feuille, nullptr, hInstAppli, nullptr);
    // The handle is stored even when null, so a failed creation leaves no stale handle.
    hWndOPENGL = vue;
    if (vue == nullptr) return false;
    ShowWindow(vue, SW_SHOW);
    UpdateWindow(vue);
    return true;
}

bool Commande_Vue_3D(int commande) {
    for (const CommandeTouche& c : COMMANDES_VUE_3D) {
        // Returns true for any command of the view even when no view is open, so the caller treats
        // it as handled; other commands give false.
        if (c.commande != commande) continue;
        if (hWndOPENGL != nullptr) SendMessageA(hWndOPENGL, WM_KEYDOWN, c.touche, 0);
        return true;
    }
    return false;
}

void Remonte_Vue_3D() {
    if (hWndOPENGL == nullptr || !IsWindowVisible(hWndOPENGL)) return;
    constexpr UINT sans = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Sends the view to the bottom, then the top, of the z-order without moving, sizing or
    // activating it.
    SetWindowPos(hWndOPENGL, HWND_BOTTOM, 0, 0, 0, 0, sans);
    SetWindowPos(hWndOPENGL, HWND_TOP, 0, 0, 0, 0, sans);
}

void Ancre_Vue_3D() {
    if (hWndOPENGL != nullptr) SendMessageA(hWndOPENGL, WM_MOVE, GL_ANCRAGE, 0);
}

void Rafraichit_Vue_3D(const BilanCycle& bilan) {
    // Recolours only when the cycle asks for it and a visible view exists.
    if (!bilan.vue_3d_a_recalculer || hWndOPENGL == nullptr || !IsWindowVisible(hWndOPENGL)) return;
    SendMessageA(hWndOPENGL, WM_KEYDOWN, GL_RECALCULE, 0);
}

long Charge_Fichier_Simul(const char* nom) {
    // Returns the file's length in bytes, counted one step per byte; -1 for a null name or a file
    // that cannot be opened, and 0 when the size cannot be read.
    if (nom == nullptr) return -1;
    HANDLE fichier = CreateFileA(nom, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) return -1;
    const DWORD longueur = GetFileSize(fichier, nullptr);
    SetFilePointer(fichier, 0, nullptr, FILE_BEGIN);
    long pas = 0;
    for (DWORD i = 0; i < longueur && longueur != INVALID_FILE_SIZE; ++i) ++pas;
    CloseHandle(fichier);
    return pas;
}
