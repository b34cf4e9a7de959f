/*
 * Draws the screen pieces both alignment-site windows share, as fixed-position boxes and labels
 * built on the common drawing library's frames, texts and value boxes. Texte, Valeur and Cellule
 * wrap those calls with the site windows' sizes, weights, fonts and margins. The larger pieces
 * compose them at fixed client coordinates and read pParam for the recording state, its type and
 * the file name. No function keeps state between calls, so each repaint draws its piece whole.
 */
#include "sites/alignment/site_dessin.h"

#include <string>

#include "core/langue.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "sites/alignment/reglage_base.h"

namespace alignement {

void Texte(HDC dc, int g, int h, int d, int b, const char* t, COLORREF fond, COLORREF c, int ht,
           int lg, int gr, const char* police) {
    Libelle_DC(dc, g, h, d, b, t, fond, c, ht, lg, gr, police);
}

void Valeur(HWND w, double v, int dec, const RECT& r, COLORREF fond, COLORREF c, int ht, int lg,
            int gr) {
    Affichage_Valeur_Pol(w, v, 10, dec, r, fond, c, 10, 15, 2, ht, lg, gr, POLICE_TIMES);
}

void Cellule(HWND w, double montre, double teste, const RECT& r, double bas, double haut,
             double centre, double marge, const COLORREF* jeu) {
    // jeu is read at entries 0 to 7, so it must hold eight colours, as the JEU_ sets do.
    Affichage_Valeur_Pol_Intervalle(w, montre, teste, 10, 3, r, 0, 10, 15, 2, 14, 6, 550, bas, haut,
                                    centre, marge, jeu[0], jeu[1], jeu[2], jeu[3], jeu[4], jeu[5],
                                    jeu[6], jeu[7], POLICE_TIMES);
}

RECT Case(int c, int k) {
    return Rect(302 + 77 * c, 457 + 25 * k, 368 + 77 * c, 478 + 25 * k);
}

void Colonne_Gauche(HWND h, HDC dc, int compte, int gauche_ligne_4) {
    const char* textes[7] = {D2[6], D2[7], D2[8], D2[9], D2[10], D2[11], D2[12]};
    for (int r = 0; r < 7; ++r) {
        // Rows step 30 pixels from y 393; the seventh frame and its text stop at 87 and 85 instead
        // of 122 and 120.
        Cadre(dc, 38, 393 + 30 * r, r == 6 ? 87 : 122, 412 + 30 * r, ARGENT, RELIEF);
        const int g = r == 3 ? gauche_ligne_4 : 40;
        Texte(dc, g, 395 + 30 * r, r == 6 ? 85 : 120, 410 + 30 * r, textes[r], ARGENT, COULEUR_NOIR,
              15, 7, 550);
        // Only the first five rows get a value box, drawn as 0 in grey.
        if (r < 5) Valeur(h, 0, 0, Rect(125, 392 + 30 * r, 173, 413 + 30 * r), ARGENT, GRIS);
    }
    // The counter turns from olive to green once it is nonzero.
    Valeur(h, compte, 0, COMPTE, compte == 0 ? COULEUR_OLIVE : COULEUR_VERT, COULEUR_NOIR);
    Nom_Fichier_Site(h, pParam->Nom_Fichier_Site);
}

void Panneau_Reseaux(HDC dc) {
    Cadre(dc, 25, 266, 185, 366, ARGENT, RELIEF);
    Cadre(dc, 30, 271, 180, 361, ARGENT, CREUX);
    const RECT boites[4] = {
        {112, 282, 158, 308}, {157, 282, 176, 308}, {112, 327, 158, 353}, {157, 327, 176, 353}};
    for (const RECT& b : boites) Cadre(dc, b, ARGENT, CREUX);
    Texte(dc, 40, 280, 100, 295, D2[0], ARGENT, COULEUR_NOIR, 15, 7, 550);
    Texte(dc, 40, 295, 100, 310, D2[4], ARGENT, COULEUR_NOIR, 15, 7, 550);
    Texte(dc, 40, 325, 100, 340, D2[0], ARGENT, COULEUR_NOIR, 15, 7, 550);
    Texte(dc, 40, 340, 100, 355, D2[5], ARGENT, COULEUR_NOIR, 15, 7, 550);
    Cadre(dc, 25, 380, 185, 650, ARGENT, RELIEF);
    Cadre(dc, 30, 385, 180, 643, ARGENT, CREUX);
    Cadre(dc, 200, 395, 925, 650, ARGENT, RELIEF);
}

void Interrupteur(HDC dc, const RECT& lettre) {
    // Only a Sauvegarde_Active of exactly 1 counts as recording; the letter is C for
    // TypeSauvegarde 1 and T for any other value.
    const bool actif = pParam->Sauvegarde_Active == 1;
    Dessine_Bitmap(dc, actif ? "FEU_VERT" : "FEU_ROUGE", 95, 570);
    Texte(dc, 38, 210, 150, 225, actif ? D2[24] : D2[23], FACE, COULEUR_ROUGE, 16, 7, 650);
    if (actif) {
        Cadre(dc, 130, 570, 173, 596, FACE, CREUX);
        Texte(dc, lettre.left, lettre.top, lettre.right, lettre.bottom,
              pParam->TypeSauvegarde == 1 ? " C " : " T ", FACE, COULEUR_BLEU, 16, 7, 650);
    }
}

void Nom_Fichier_Site(HWND h, const char* nom) {
    const std::string t = Nom_Fichier_Affiche(nom);
    Affichage_Valeur_STR_Pol(h, t.c_str(), Rect(37, 602, 173, 623), COULEUR_OLIVE, COULEUR_NOIR, 10,
                             15, 2, 12, 5, 500, POLICE_TIMES);
}

void Surligne_Menu(HDC dc, int x, int y) {
    // Both items are redrawn on each call, so the one the mouse left goes back to black; each hit
    // test also requires the point inside the menu area.
    const bool menu = Dans(Rect(30, 30, 180, 246), x, y);
    const bool preferences = menu && Dans(Rect(60, 170, 150, 185), x, y);
    const bool racks = menu && Dans(Rect(50, 80, 150, 95), x, y);
    Texte(dc, 60, 170, 150, 185, D2[22], FACE, preferences ? COULEUR_ROUGE : COULEUR_NOIR, 16, 7,
          650);
    Texte(dc, 65, 80, 150, 95, D2[21], FACE, racks ? COULEUR_ROUGE : COULEUR_NOIR, 16, 7, 650);
}

}  // namespace alignement
