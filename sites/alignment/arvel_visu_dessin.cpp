// The target-positioning window's screen: the fixed panels, the upper panel of
// each phase, the sensor table, the laser cell, the large offsets, the button
// looks, the menu highlight, the scrolling of the table; and its result file.
#include <cstring>
#include <string>

#include "core/boite_message.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/records.h"
#include "core/trace.h"
#include "platform/instrio32.h"
#include "sites/alignment/arvel_visu.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/site_commun.h"
#include "sites/alignment/site_dessin.h"
#include "views/common/defilement.h"
#include "views/common/dessin.h"

namespace arvel {

using namespace alignement;

namespace {

constexpr COLORREF VERT_FONCE = RGB(60, 125, 5);

// The three boxes of the large offsets sit on the rows of the labels that Panneau_Phase writes at
// y 120, 200 and 280. Panneau_Phase and Grandes_Valeurs both fill them, so both must use these
// same rectangles.
const RECT GRAND_DZ = {563, 113, 787, 162};
const RECT GRAND_DY = {563, 193, 787, 242};
const RECT GRAND_DX = {563, 273, 787, 322};

// Draws a cell with no value, in the grey set. The table uses it for every row that a column's
// family does not fill.
void Cellule_Grise(HWND w, const RECT& r) {
    Cellule(w, 0, 0, r, 0, 10, 5, 0.5, JEU_GRIS);
}

// Gives null for a network index outside the table, for an empty network slot, or for a sensor
// index outside 0..nb_capteurs (both ends included), so callers skip the column instead of reading
// past the lists.
const SensorRecord* Capteur(int n, int s) {
    if (n < 0 || n >= TAILLE_TAB_RESEAUX || !Tab_Reseaux[n]) return nullptr;
    if (s < 0 || s > Tab_Reseaux[n]->nb_capteurs) return nullptr;
    return &Tab_Reseaux[n]->capteur[s];
}

// Compares at most sizeof c.nom characters, so a name that fills the whole field without a
// terminator is still compared safely; "HLS2" matches only a name that is exactly "HLS2" within
// that width.
bool Nomme(const SensorRecord& c, const char* nom) {
    return std::strncmp(c.nom, nom, sizeof c.nom) == 0;
}

// The sensor table: column titles and value cells.  repeint: the repaint's
// variant (no curvature outside the target phase, WPS against their
// configuration reference, measuring ranges in both phases).
void Tableau(HWND h, HDC dc, bool repeint) {
    // Dereferences the record without a check: Base() is null while the window does not exist, so
    // this may run only while it does.
    const ReglageBaseRecord& r = *Base();
    // Any phase other than 1 counts as the target phase here, phases 2 and 3 alike, whereas Peint
    // tests for phase 3 alone.
    const bool cible = pParam->Phase_Site != 1;
    // Columns of family 52 are included on a repaint, and also in phase 1 during the cycle.
    const bool avec52 = repeint || !cible;
    const SensorRefList* hls = Etat.listes.type1;
    const auto colonnes = Colonnes_Tableau_Cible(Etat.listes, r.colonne_debut, avec52);
    const SensorRecord* premier_hls = nullptr;
    // The type1 list is read from entry 1, and only when it holds at least one entry. This first
    // HLS is the only one that loses the curvature on a repaint.
    if (hls && hls->nombre >= 1)
        premier_hls = Capteur(hls->entree[1].reseau, hls->entree[1].capteur);
    // Seven sensor columns, c = 1..7, are taken from colonnes[c - 1]. A family of 0 marks an empty
    // column, which is left entirely undrawn.
    for (int c = 1; c <= 7; ++c) {
        const ColonneCapteur& col = colonnes[c - 1];
        if (col.famille == 0) continue;
        const SensorRecord* s = Capteur(col.reseau, col.capteur);
        if (!s) continue;
        char titre[16] = {};
        // A tilt of family 50 has two columns, one for each axis. Axis 1 takes the first 3
        // characters of the name, and the other axis takes 3 characters from offset 4. titre is
        // zeroed, so the copy ends with a terminator.
        if (col.famille == 50)
            std::memcpy(titre, s->nom + (col.axe == 1 ? 0 : 4), 3);
        else
            std::memcpy(titre, s->nom, sizeof s->nom);
        // Column c starts 77 pixels to the right of the one before; for example, c = 1 spans x
        // 379..445, just after the laser column that Tableau_Fixe draws at 302..368.
        Cadre(dc, 302 + 77 * c, 432, 368 + 77 * c, 453, FACE, RELIEF);
        Texte(dc, 305 + 77 * c, 435, 360 + 77 * c, 450, titre, FACE, COULEUR_BLEU, 13, 5, 550);
        for (int k = 0; k < 5; ++k) {
            const RECT cas = Case(c, k);
            bool fait = false;
            switch (col.famille) {
            // HLS families 1 and 10 fill row 2 with quantity 1 (raw value in slot 10) and row 4
            // with quantity 2 (raw value in slot 11).
            case 1:
            case 10:
                if (k == 2) {
                    double z = s->valeur[1];
                    // During the cycle, the curvature is taken off every HLS2 of family 1. On a
                    // repaint, it is taken off only in the target phase and only from the first
                    // type1 sensor. Example: Z = 7.30 and Courbure = 0.45 give 6.85.
                    if (col.famille == 1 && Nomme(*s, "HLS2") &&
                        (!repeint || (cible && s == premier_hls)))
                        z -= r.Courbure;
                    Cellule(h, z, s->valeur[10], cas, 0, 10, 5, 0.5, JEU_MESURE);
                    fait = true;
                } else if (k == 4) {
                    Cellule(h, s->valeur[2], s->valeur[11], cas, 0, 10, 5, 0.5, JEU_MESURE);
                    fait = true;
                }
                break;
            case 30:
                if (k == 1 || k == 2) {
                    const int q = k;  // Y is quantity 1, Z quantity 2
                    double v = s->valeur[q];
                    // On a repaint, a WPS shows its configuration reference minus the reading. The
                    // target offsets of WPS2 or WPS3 are then added. Example: a reference of 3.0,
                    // a reading of 1.2 and WPS2_YC = 0.5 give 2.3.
                    if (repeint) v = (q == 1 ? s->ref_config_1 : s->ref_config_2) - v;
                    if (Nomme(*s, "WPS2"))
                        v += q == 1 ? r.WPS2_YC : r.WPS2_ZC;
                    else if (Nomme(*s, "WPS3"))
                        v += q == 1 ? r.WPS3_YC : r.WPS3_ZC;
                    // The raw value of quantity q sits at 9 + q: slot 10 for Y and slot 11 for Z.
                    Cellule(h, v, s->valeur[9 + q], cas, 0, 10, 5, 0.5, JEU_MESURE);
                    fait = true;
                }
                break;
            // Every other family is a tilt and fills only row 3. Family 52 reads axis 2, family 51
            // reads axis 1, and family 50 reads the column's own axis.
            default:  // tilt: 50 (either axis), 51, 52
                if (k == 3) {
                    const int axe = col.famille == 52 ? 2 : col.famille == 51 ? 1 : col.axe;
                    const double course = axe == 1 ? s->course_1 : s->course_2;
                    const double v = s->valeur[axe], brut = s->valeur[9 + axe];
                    // During the cycle of the target phase, the scale is fixed at ±5 with a step
                    // of 0.5. Otherwise it follows the sensor's range; for example, a range of
                    // 52.4 gives ±52.4 with a step of 5.24.
                    if (cible && !repeint)
                        Cellule(h, v, brut, cas, -5, 5, 0, 0.5, JEU_MESURE);
                    else
                        Cellule(h, v, brut, cas, -course, course, 0, course / 10, JEU_MESURE);
                    fait = true;
                }
            }
            // Each of the five rows of a drawn column ends up with either a value or a grey cell.
            if (!fait) Cellule_Grise(h, cas);
        }
    }
}

// Draws the parts of the table that no sensor changes: the title, the six row labels spaced 25 px
// apart, and the laser column. The laser column shows 0 with 4 decimals in grey in rows 1..4,
// while row 0 is left to the laser cell.
void Tableau_Fixe(HWND h, HDC dc) {
    Cadre(dc, 298, 408, 802, 427, ARGENT, RELIEF);
    Texte(dc, 400, 410, 750, 425, D4[25], ARGENT, COULEUR_NOIR, 15, 7, 550);
    const char* lignes[6] = {D2[13], " X (m)", D1[50], D1[5], D1[51], D1[3]};
    for (int k = 0; k < 6; ++k) {
        Cadre(dc, 213, 433 + 25 * k, 297, 452 + 25 * k, ARGENT, RELIEF);
        Texte(dc, 215, 435 + 25 * k, 295, 450 + 25 * k, lignes[k], ARGENT, COULEUR_NOIR,
              k == 0 ? 15 : 13, k == 0 ? 7 : 5, 550);
    }
    Cadre(dc, 302, 432, 368, 453, FACE, RELIEF);
    Texte(dc, 305, 435, 360, 450, " Laser Z", FACE, COULEUR_BLEU, 13, 5, 550);
    for (int k = 1; k < 5; ++k) Valeur(h, 0, 4, Case(0, k), ARGENT, GRIS);
}

// Phase 1 shows the measuring ranges and the laser-measure button, then returns. The other phases
// show the three offset labels, the large values of the current point and the target buttons.
void Panneau_Phase(HWND h, HDC dc) {
    const ReglageBaseRecord& r = *Base();
    if (pParam->Phase_Site == 1) {
        Cadre(dc, 208, 38, 842, 72, FACE, RELIEF);
        Texte(dc, 230, 43, 750, 65, D1[53], FACE, COULEUR_NOIR, 18, 9, 750);
        Cadre(dc, 247, 97, 708, 358, FACE, RELIEF);
        Texte(dc, 275, 100, 700, 130, D1[66], FACE, COULEUR_BLEU, 26, 12, 1050);
        Texte(dc, 325, 150, 700, 180, "HLS = 5 à 10 mm", FACE, COULEUR_BLEU, 26, 12, 1050);
        Texte(dc, 325, 200, 700, 230, "WPS = -5 à 5 mm", FACE, COULEUR_BLEU, 26, 12, 1050);
        Texte(dc, 325, 250, 700, 280, "TILT = -52.4 à +52.4 mrad", FACE, COULEUR_BLEU, 26, 12,
              1050);
        Bouton_Mesure_Laser(dc, false);
        return;
    }
    Cadre(dc, 208, 38, 852, 72, FACE, RELIEF);
    Texte(dc, 230, 43, 750, 65, D4[20], FACE, COULEUR_NOIR, 19, 9, 750);
    Cadre(dc, 247, 97, 808, 333, FACE, RELIEF);
    Texte(dc, 260, 120, 500, 150, D4[21], FACE, COULEUR_BLEU, 40, 20, 850);
    Texte(dc, 260, 200, 500, 230, D4[22], FACE, COULEUR_BLEU, 40, 20, 850);
    Texte(dc, 260, 280, 500, 310, D4[23], FACE, COULEUR_BLEU, 40, 20, 850);
    // The large values are those of point nb_points. Dx is divided by 1000 and shown with one
    // decimal, so 12345 becomes 12.3.
    const int n = r.nb_points;
    Valeur(h, r.Dz[n], 4, GRAND_DZ, ARGENT, VERT_FONCE, 40, 20, 850);
    Valeur(h, r.Dy[n], 4, GRAND_DY, ARGENT, VERT_FONCE, 40, 20, 850);
    Valeur(h, r.Dx[n] / 1000.0, 1, GRAND_DX, ARGENT, VERT_FONCE, 40, 20, 850);
    Boutons_Cible(h, dc);
}

}  // namespace

// When pressed, the button is drawn sunken with red text; when released, it is raised with black
// text.
void Bouton_Mesure_Laser(HDC dc, bool enfonce) {
    Cadre(dc, 720, 247, 838, 273, FACE, enfonce ? CREUX : RELIEF);
    Texte(dc, 730, 252, 790, 270, D1[68], FACE, enfonce ? COULEUR_ROUGE : COULEUR_NOIR, 18, 7, 700);
}

// The label is matched by pointer against D3[0], so only the caller that passes D3[0] itself gets
// the label at x 570. Any other text starts at x 555. An inactive button is drawn silver with a
// grey label.
void Bouton_Validation_Relache(HWND, HDC dc, const char* texte, bool actif) {
    Cadre(dc, 550, 347, 673, 373, actif ? FACE : ARGENT, RELIEF);
    if (texte == D3[0])
        Texte(dc, 570, 352, 655, 370, texte, actif ? FACE : ARGENT, actif ? COULEUR_NOIR : GRIS, 16,
              7, 650);
    else
        Texte(dc, 555, 352, 655, 370, texte, actif ? FACE : ARGENT, actif ? COULEUR_NOIR : GRIS, 16,
              7, 650);
}

void Bouton_Fin(HWND, HDC dc, bool actif) {
    Cadre(dc, 700, 347, 788, 373, actif ? FACE : ARGENT, RELIEF);
    Texte(dc, 733, 352, 785, 370, D3[16], actif ? FACE : ARGENT, actif ? COULEUR_NOIR : GRIS, 16, 7,
          650);
}

// Choix_Fin_Phase3 values 0 and 1 are the quit answers of the end dialogs, and with either one
// both buttons are drawn inactive. Otherwise both are active, and the validation label is D3[0]
// before the first point and D1[63] after it.
void Boutons_Cible(HWND h, HDC dc) {
    const int choix = pParam->Choix_Fin_Phase3;
    if (choix == 0 || choix == 1) {
        Bouton_Validation_Relache(h, dc, D3[0], false);
        Bouton_Fin(h, dc, false);
        return;
    }
    Bouton_Validation_Relache(h, dc, Base()->nb_points == 0 ? D3[0] : D1[63], true);
    Bouton_Fin(h, dc, true);
}

void Interrupteur_Sauvegarde(HWND, HDC dc) {
    Interrupteur(dc, Rect(140, 574, 168, 592));
}

void Nom_Fichier(HWND h, const char* nom) {
    Nom_Fichier_Site(h, nom);
}

void Panneau_Vierge(HWND, HDC dc) {
    Cadre(dc, 200, 25, 663, 383, ARGENT, RELIEF);
    const RECT cadre = {270, 75, 639, 333};
    FrameRect(dc, &cadre, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Texte(dc, 350, 45, 450, 70, D2[1], ARGENT, COULEUR_NOIR, 16, 7, 650);
    Cadre(dc, 680, 25, 855, 381, ARGENT, RELIEF);
    const RECT onglets = {795, 35, 845, 366};
    FrameRect(dc, &onglets, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Needs the record (Base() is dereferenced). The draw order is: frames, menu, switch and networks,
// then the bottom table frame, the left column, the phase panel, the fixed table, the table in its
// repaint variant, and the laser cell.
void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const ReglageBaseRecord& r = *Base();
    Bord_Grave(h, dc);
    Cadre(dc, 200, 25, 855, 383, ARGENT, RELIEF);
    Cadre(dc, 115, 330, 155, 350, ARGENT, CREUX);
    Cadre(dc, 25, 25, 185, 251, ARGENT, RELIEF);
    Cadre(dc, 30, 30, 180, 246, FACE, CREUX);
    Texte(dc, 65, 80, 150, 95, D2[21], FACE, COULEUR_NOIR, 16, 7, 650);
    Texte(dc, 50, 125, 160, 140, D4[19], FACE, COULEUR_NOIR, 16, 7, 650);
    Texte(dc, 60, 170, 150, 185, D2[22], FACE, COULEUR_NOIR, 16, 7, 650);
    Interrupteur_Sauvegarde(h, dc);
    Panneau_Reseaux(dc);
    Cadre(dc, 865, 25, 925, 381, ARGENT, RELIEF);
    Cadre(dc, 867, 28, 923, 379, ARGENT, CREUX);
    Cadre(dc, 207, 402, 918, 643, ARGENT, CREUX);
    Cadre(dc, 217, 612, 903, 634, ARGENT, CREUX);
    Colonne_Gauche(h, dc, Base()->nb_points, 50);
    Interrupteur_Sauvegarde(h, dc);
    Panneau_Phase(h, dc);
    // Here only phase 3 counts as the target phase; it picks the bitmaps and the automatic request
    // for point values.
    const bool cible = pParam->Phase_Site == 3;
    Dessine_Bitmap(dc, cible ? "PHASE1_NS" : "PHASE1", 870, 30);
    Dessine_Bitmap(dc, cible ? "PHASE3_ARVEL" : "PHASE2_ARVEL_NS", 870, 80);
    for (int y = 130; y <= 330; y += 50) Dessine_Bitmap(dc, "TYPE_NS", 870, y);
    Tableau_Fixe(h, dc);
    Tableau(h, dc, true);
    // On a repaint, the laser cell uses a scale of 0..100 with a step of 5, while
    // Cellule_Laser_Timer uses 0..200.
    Cellule(h, r.Mesure_Laser, r.Mesure_Laser, CELLULE_LASER, 0, 100, 50, 5, JEU_MESURE);
    // The command is sent with SendMessageA, so the window procedure handles it right away, inside
    // this paint and before EndPaint.
    if (cible && pParam->Vue_Capteurs == 0) SendMessageA(h, WM_COMMAND, ARVEL_VALEURS_POINT, 0);
    EndPaint(h, &ps);
}

// Redraws only the sensor table, in its cycle variant, through GetDC outside WM_PAINT.
void Tableau_Cycle(HWND h) {
    HDC dc = GetDC(h);
    Tableau(h, dc, false);
    ReleaseDC(h, dc);
}

// The cell is drawn in the measure set in phase 1 and in green in every other phase.
void Cellule_Laser_Timer(HWND h) {
    const double x = Base()->Mesure_Laser;
    Cellule(h, x, x, CELLULE_LASER, 0, 200, 0, 0.1,
            pParam->Phase_Site == 1 ? JEU_MESURE : JEU_VERT);
}

void Compte_Points(HWND h) {
    Valeur(h, Base()->nb_points, 0, COMPTE, COULEUR_VERT, COULEUR_NOIR);
}

// Fills the same boxes as Panneau_Phase, but Dz and Dy use the caller's decimals, while Dx always
// uses one decimal after being divided by 1000.
void Grandes_Valeurs(HWND h, int decimales) {
    const ReglageBaseRecord& r = *Base();
    const int n = r.nb_points;
    Valeur(h, r.Dz[n], decimales, GRAND_DZ, ARGENT, VERT_FONCE, 40, 20, 850);
    Valeur(h, r.Dy[n], decimales, GRAND_DY, ARGENT, VERT_FONCE, 40, 20, 850);
    Valeur(h, r.Dx[n] / 1000.0, 1, GRAND_DX, ARGENT, VERT_FONCE, 40, 20, 850);
}

// Picks the same label as Boutons_Cible from nb_points, drawn in red on a sunken frame.
void Bouton_Validation_Enfonce(HDC dc) {
    Cadre(dc, 550, 347, 673, 373, FACE, CREUX);
    if (Base()->nb_points == 0)
        Texte(dc, 570, 352, 655, 370, D3[0], FACE, COULEUR_ROUGE, 16, 7, 650);
    else
        Texte(dc, 555, 352, 655, 370, D1[63], FACE, COULEUR_ROUGE, 16, 7, 650);
}

void Bouton_Fin_Enfonce(HDC dc) {
    Cadre(dc, 700, 347, 788, 373, FACE, CREUX);
    Texte(dc, 733, 352, 785, 370, D3[16], FACE, COULEUR_ROUGE, 16, 7, 650);
}

// The position item is redrawn on every move, red only while the cursor is over its text inside
// the menu frame. This is how it goes back to black once the cursor leaves.
void Menu_Surligne(HWND h, int x, int y) {
    HDC dc = GetDC(h);
    const bool menu = Dans(Rect(30, 30, 180, 246), x, y);
    const bool position = menu && Dans(Rect(50, 125, 160, 140), x, y);
    Texte(dc, 50, 125, 160, 140, D4[19], FACE, position ? COULEUR_ROUGE : COULEUR_NOIR, 16, 7, 650);
    Surligne_Menu(dc, x, y);
    ReleaseDC(h, dc);
}

void Defilement(HWND h, WPARAM w, LPARAM l) {
    // Ignores notices from other scroll bars and from thumb tracking, so the table moves only when
    // the thumb is released or a step is taken.
    if (reinterpret_cast<HWND>(l) != Etat.barre_tableau || LOWORD(w) == SB_THUMBTRACK) return;
    const int p = Position_Notifiee(Etat.barre_tableau, w);
    ReglageBaseRecord& r = *Base();
    // The position is stored and shown before its range is checked. A position of 0..12 repaints
    // the titles and cells. Any other position is brought back to 0 or 12 without a repaint; for
    // example, 15 gives colonne_debut 12.
    r.colonne_debut = p;
    SetScrollPos(Etat.barre_tableau, SB_CTL, p, TRUE);
    if (p >= 0 && p <= 12)
        Invalide(h, 302, 427, 917, 608, TRUE);
    else
        r.colonne_debut = p < 0 ? 0 : 12;
}

void Ecrit_Resultats(HWND h) {
    const ReglageBaseRecord& r = *Base();
    ParamBlock* p = pParam;
    const TextesResultatCible t{D1[0], D1[1], D4[20], D2[46], D1[58], D4[24]};
    // The block is built from the record, the window texts, the date and time of the parameter
    // block, and a flag for phase 3. erreur receives the system code of a failed write.
    const auto bloc = Bloc_Resultats_Cible(r, t, p->Texte_Date, p->Texte_Heure, p->Phase_Site == 3);
    unsigned long erreur = 0;
    const EcritureSite e = Ajoute_Fichier_Site(p->Chemin_Fichier_Site, bloc, __FILE__, __LINE__, &erreur);
    // Each save is the operator's: each failure is his answer, or he would
    // take a series that is not on disk for saved.
    if (e == EcritureSite::Correcte) return;
    // While a failure box is on screen (garde_fichier is set around Boite_Message), a further
    // failure is handed to Avis_Bloc_Non_Ecrit instead of opening a second box.
    if (Etat.garde_fichier) {
        Avis_Bloc_Non_Ecrit(e, p->Chemin_Fichier_Site, erreur);
        return;
    }
    Etat.garde_fichier = true;
    const std::string texte = Texte_Echec_Fichier_Site(e, p->Chemin_Fichier_Site, erreur);
    Boite_Message(h, texte.c_str(), nullptr,
                  e == EcritureSite::Ouverture_Ratee ? MB_OK : MB_OK | MB_ICONEXCLAMATION);
    // Cleared only after the box has returned, so the next failure gets a box of its own.
    Etat.garde_fichier = false;
}

}  // namespace arvel
