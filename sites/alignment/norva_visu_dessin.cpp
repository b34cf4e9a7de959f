// The rail-adjustment window's screen: the fixed panels, the upper panel of
// each phase (sensor ranges, catenary points, gauges or histogram), the
// sensor table, the point table, the laser cell and gauge, the button looks,
// the menu highlight; and its result file.  Nothing here computes: the
// commands compute, the drawing shows what the record holds.
#include <cstring>
#include <string>

#include "core/boite_message.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/records.h"
#include "core/trace.h"
#include "platform/instrio32.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/moindres_carres.h"
#include "sites/alignment/norva_visu.h"
#include "sites/alignment/site_commun.h"
#include "sites/alignment/site_dessin.h"
#include "views/common/dessin.h"

namespace norva {

using namespace alignement;

namespace {

// The gauge colours drawn here: yellow for DYi and the laser figures, dark green for the empty
// laser gauge, amber for its filled part and brown for the rest and its box.
constexpr COLORREF JAUNE = RGB(255, 255, 0);
constexpr COLORREF VERT_FONCE = RGB(0, 128, 0);
constexpr COLORREF AMBRE = RGB(250, 176, 27);
constexpr COLORREF BRUN = RGB(166, 117, 18);

// Shows one value in a box through Affichage_Valeur_Seul; only the value, decimals, box, colours
// and font height, width and weight vary, and every other argument is the same for each call in
// this file.
void Seule(HWND w, double v, int dec, const RECT& r, COLORREF fond, COLORREF c, int ht, int lg,
           int gr) {
    Affichage_Valeur_Seul(w, v, 10, dec, r, fond, c, 2, ht, lg, gr, POLICE_TIMES);
}
void Remplit(HDC dc, int g, int h, int d, int b, COLORREF c) {
    // An empty or inverted rectangle draws nothing; for example a laser fill of n = 200 gives a
    // right part from 651 to 651, which is skipped.
    if (d <= g || b <= h) return;
    const RECT r = {g, h, d, b};
    // The brush is made and deleted on each call, so repeated repaints hold no GDI brush.
    HBRUSH pinceau = CreateSolidBrush(c);
    FillRect(dc, &r, pinceau);
    DeleteObject(pinceau);
}
// Frame and label of a push button: style 1 is sunken with red text, style 2 has a silver face and
// grey text, and any other style is drawn as normal.
void Bouton(HDC dc, const RECT& r, int tg, int th, int td, int tb, const char* t, int style,
            int ht = 16, int lg = 7, int gr = 650) {
    // 0 normal, 1 pressed (red text, sunken), 2 inactive.
    const COLORREF fond = style == 2 ? ARGENT : FACE;
    Cadre(dc, r, fond, style == 1 ? CREUX : RELIEF);
    Texte(dc, tg, th, td, tb, t, fond,
          style == 1   ? COULEUR_ROUGE
          : style == 2 ? GRIS
                       : COULEUR_NOIR,
          ht, lg, gr);
}

// Sensor s of network n, or null when n is outside the network table, the network is absent, or s
// is outside 1..nb_capteurs; sensor numbers start at 1, so capteur[0] is never returned.
const SensorRecord* Capteur(int n, int s) {
    if (n < 0 || n >= TAILLE_TAB_RESEAUX || !Tab_Reseaux[n]) return nullptr;
    if (s < 1 || s > Tab_Reseaux[n]->nb_capteurs) return nullptr;
    return &Tab_Reseaux[n]->capteur[s];
}
std::string Nom(const SensorRecord* c) {
    if (!c) return "";
    // The name field need not end with a null, so its length is bounded by the field's size.
    return std::string(c->nom, strnlen(c->nom, sizeof c->nom));
}
// Entry e of a sensor list, counted from 1 and the first by default; null when the list is null,
// shorter than e, or names no existing sensor.
const SensorRecord* Premier(const SensorRefList* l, int e = 1) {
    if (!l || e > l->nombre) return nullptr;
    return Capteur(l->entree[e].reseau, l->entree[e].capteur);
}

// --- Panels ---------------------------------------------------------------------------

void Cadres_Fixes(HWND h, HDC dc) {
    const int phase = pParam->Phase_Site;
    Bord_Grave(h, dc);
    // The large central frame is drawn only in phases 1 to 5.
    if (phase >= 1 && phase <= 5) Cadre(dc, 200, 25, 855, 383, ARGENT, RELIEF);
    Cadre(dc, 115, 330, 155, 350, ARGENT, CREUX);
    Cadre(dc, 25, 25, 185, 251, ARGENT, RELIEF);
    Cadre(dc, 30, 30, 180, 246, FACE, CREUX);
    Texte(dc, 65, 80, 150, 95, D2[21], FACE, COULEUR_NOIR, 16, 7, 650);
    Texte(dc, 60, 170, 150, 185, D2[22], FACE, COULEUR_NOIR, 16, 7, 650);
    Panneau_Reseaux(dc);
    Cadre(dc, 207, 402, 918, 643, ARGENT, CREUX);
    Cadre(dc, 217, 612, 903, 634, ARGENT, CREUX);
    Cadre(dc, 865, 25, 925, 381, ARGENT, RELIEF);
    Cadre(dc, 867, 28, 923, 379, ARGENT, CREUX);
}

// One tab bitmap per phase: the current phase's plain bitmap, the others with the "_NS" suffix; in
// phase 3, for instance, PHASE3 is drawn at y 130 and PHASE1_NS, PHASE2_NS, PHASE5_NS and
// PHASE4_NS elsewhere. PHASE5 sits above PHASE4.
void Onglets(HDC dc) {
    const int phase = pParam->Phase_Site;
    const struct {
        const char* nom;
        int phase;
        int y;
    } onglets[] = {{"PHASE1", 1, 30},
                   {"PHASE2", 2, 80},
                   {"PHASE3", 3, 130},
                   {"PHASE5", 5, 180},
                   {"PHASE4", 4, 230}};
    for (const auto& o : onglets) {
        const std::string nom = std::string(o.nom) + (phase == o.phase ? "" : "_NS");
        Dessine_Bitmap(dc, nom.c_str(), 870, o.y);
    }
    Dessine_Bitmap(dc, "TYPE_NS", 870, 280);
    Dessine_Bitmap(dc, "TYPE_NS", 870, 330);
}

// The right edge of the title frame and the left edge and height of its text are chosen per phase
// by the caller.
void Titre(HDC dc, const char* t, int droite, int g, int ht) {
    Cadre(dc, 208, 38, droite, 72, FACE, RELIEF);
    Texte(dc, g, 43, 750, 65, t, FACE, COULEUR_NOIR, ht, 9, 750);
}

void Boutons_Troncon(HDC dc) {
    const int phase = pParam->Phase_Site;
    // Phase 3 reads its own end choice, phases 4 and 5 the manual-control one; a choice of 0 or 1
    // greys both the section-validation and end buttons.
    const int choix = phase == 3 ? pParam->Choix_Fin_Phase3 : pParam->Choix_Fin_Controle_Manuel;
    const bool inactif = choix == 0 || choix == 1;
    Bouton_Validation(dc, inactif ? 2 : 0);
    Bouton_Fin(dc, inactif ? 2 : 0);
}

void Cadre_Histogramme(HWND h, HDC dc) {
    // The record is dereferenced, so this panel is drawn only while the window's record exists.
    const ReglageRailRecord& r = *Rail();
    Cadre(dc, 290, 90, 780, 341, ARGENT, RELIEF);
    Cadre(dc, 292, 92, 778, 339, COULEUR_NOIR, CREUX);
    Axe_Histogramme(dc);
    Seule(h, 0, 0, Rect(260, 205, 275, 215), ARGENT, COULEUR_ROUGE, 16, 7, 600);
    Cadre(dc, 205, 100, 285, 130, COULEUR_BLEU, CREUX);
    // The histogram's upper limit is shown above, the lower limit below, both in white on blue
    // with no decimals.
    Seule(h, r.ReglageHistoMax, 0, Rect(208, 103, 282, 127), COULEUR_BLEU, COULEUR_BLANC, 16, 8,
          600);
    Cadre(dc, 205, 300, 285, 330, COULEUR_BLEU, CREUX);
    Seule(h, r.ReglageHistoMin, 0, Rect(208, 303, 282, 327), COULEUR_BLEU, COULEUR_BLANC, 16, 8,
          600);
    Cadre(dc, 250, 347, 398, 373, ARGENT, RELIEF);
    Texte(dc, 255, 352, 355, 370, D1[61], ARGENT, COULEUR_BLEU, 16, 7, 650);
    Selecteurs(dc, r.selecteur_histo);
}

// A white tick at one end of a gauge and the limit value beside it in red.
void Limite(HWND h, HDC dc, int x1, int y1, int x2, int y2, double v, const RECT& boite) {
    Ligne(dc, x1, y1, x2, y2, COULEUR_BLANC, 2);
    Seule(h, v, 0, boite, ARGENT, COULEUR_ROUGE, 14, 6, 500);
}
// The still parts of the three section gauges and the laser gauge; the moving bars are drawn by
// Affichage_Troncon, which uses the same centre lines at 199 and 399.
void Jauges_Fixes(HWND h, HDC dc) {
    const ReglageRailRecord& r = *Rail();
    // DZi.
    Cadre(dc, 240, 97, 266, 303, COULEUR_NOIR, CREUX);
    Limite(h, dc, 230, 102, 240, 102, r.Delta_Zi_Max, Rect(200, 90, 220, 100));
    Limite(h, dc, 230, 297, 240, 297, r.Delta_Zi_Min, Rect(200, 285, 220, 295));
    Ligne(dc, 253, 80, 253, 100, COULEUR_ROUGE, 2);
    Ligne(dc, 250, 90, 253, 80, COULEUR_ROUGE, 2);
    Ligne(dc, 256, 90, 253, 80, COULEUR_ROUGE, 2);
    Ligne(dc, 253, 300, 253, 320, COULEUR_ROUGE, 2);
    Ligne(dc, 250, 310, 253, 320, COULEUR_ROUGE, 2);
    Ligne(dc, 256, 310, 253, 320, COULEUR_ROUGE, 2);
    Cadre(dc, 300, 100, 390, 130, COULEUR_ROUGE, CREUX);
    Ligne(dc, 263, 200, 300, 115, COULEUR_ROUGE, 1);
    Texte(dc, 390, 105, 440, 120, "Dzm (mm)", ARGENT, COULEUR_BLEU, 14, 6, 500);
    // DZe.
    Cadre(dc, 720, 97, 746, 303, COULEUR_NOIR, CREUX);
    Limite(h, dc, 746, 297, 756, 297, r.Delta_Ze_Min, Rect(750, 285, 770, 295));
    Limite(h, dc, 746, 103, 756, 103, r.Delta_Ze_Max, Rect(750, 90, 770, 100));
    Ligne(dc, 733, 80, 733, 100, COULEUR_ROUGE, 2);
    Ligne(dc, 729, 90, 733, 80, COULEUR_ROUGE, 2);
    Ligne(dc, 736, 90, 733, 80, COULEUR_ROUGE, 2);
    Ligne(dc, 733, 300, 733, 320, COULEUR_ROUGE, 2);
    Ligne(dc, 729, 310, 733, 320, COULEUR_ROUGE, 2);
    Ligne(dc, 736, 310, 733, 320, COULEUR_ROUGE, 2);
    Cadre(dc, 600, 100, 690, 130, COULEUR_VERT, CREUX);
    Ligne(dc, 721, 199, 680, 125, COULEUR_ROUGE, 1);
    Texte(dc, 540, 105, 595, 120, "Dze (mm)", ARGENT, COULEUR_BLEU, 14, 6, 500);
    // DYi.
    Cadre(dc, 297, 310, 503, 336, COULEUR_NOIR, CREUX);
    Limite(h, dc, 303, 336, 303, 346, r.Delta_Yi_Min, Rect(280, 340, 320, 350));
    Limite(h, dc, 497, 336, 497, 346, r.Delta_Yi_Max, Rect(480, 340, 500, 350));
    Ligne(dc, 500, 323, 520, 323, COULEUR_ROUGE, 2);
    Ligne(dc, 510, 319, 520, 323, COULEUR_ROUGE, 2);
    Ligne(dc, 510, 326, 520, 323, COULEUR_ROUGE, 2);
    Ligne(dc, 280, 323, 300, 323, COULEUR_ROUGE, 2);
    Ligne(dc, 290, 319, 280, 323, COULEUR_ROUGE, 2);
    Ligne(dc, 290, 326, 280, 323, COULEUR_ROUGE, 2);
    Cadre(dc, 350, 345, 440, 375, JAUNE, CREUX);
    Ligne(dc, 370, 345, 400, 336, COULEUR_ROUGE, 1);
    Texte(dc, 290, 360, 350, 375, "Dyi (mm)", ARGENT, COULEUR_BLEU, 14, 5, 500);
    Ligne(dc, 243, 199, 263, 199, COULEUR_BLANC, 2);
    Ligne(dc, 723, 199, 743, 199, COULEUR_BLANC, 2);
    Ligne(dc, 399, 313, 399, 333, COULEUR_BLANC, 2);
    // Laser.
    Cadre(dc, 500, 195, 610, 235, BRUN, CREUX);
    Cadre(dc, 447, 235, 653, 261, AMBRE, CREUX);
    Ligne(dc, 500, 215, 450, 235, COULEUR_ROUGE, 1);
    Remplit(dc, 450, 238, 651, 259, VERT_FONCE);
    Seule(h, r.X, 3, Rect(507, 203, 598, 226), BRUN, JAUNE, 20, 11, 850);
    Ligne(dc, 650, 261, 650, 271, COULEUR_BLANC, 2);
    Ligne(dc, 450, 261, 450, 271, COULEUR_BLANC, 2);
    Seule(h, r.Delta_X_Max, 0, Rect(630, 270, 650, 280), ARGENT, BRUN, 14, 6, 500);
    Seule(h, r.Delta_X_Min, 0, Rect(440, 270, 460, 280), ARGENT, BRUN, 14, 6, 500);
    Texte(dc, 500, 270, 540, 282, "X (m)", ARGENT, COULEUR_BLEU, 14, 6, 500);
    // A negative fill leaves the dark green background; otherwise amber covers n+1 pixels from x
    // 450 and brown the rest up to 651, so n = 99 gives amber 450..550 and brown 550..651.
    const int n = Remplissage_Jauge_Laser(r.X, r.Delta_X_Min, r.Delta_X_Max);
    if (n >= 0) {
        Remplit(dc, 450, 238, 450 + n + 1, 259, AMBRE);
        Remplit(dc, 450 + n + 1, 238, 651, 259, BRUN);
    }
    // Values at rest.
    const int i = r.cmpt_tc >= 0 && r.cmpt_tc < TRONCONS_RAIL ? r.cmpt_tc : 0;
    Seule(h, r.DZm[i], 3, Rect(303, 98, 377, 132), COULEUR_ROUGE, JAUNE, 20, 11, 850);
    Seule(h, r.Dze[i], 3, Rect(603, 98, 677, 132), COULEUR_VERT, COULEUR_NOIR, 20, 11, 850);
    Seule(h, r.Dy[i], 3, Rect(353, 343, 427, 377), JAUNE, COULEUR_NOIR, 20, 11, 850);
}

// The upper panel is chosen by the site phase; any phase outside 1..5 leaves it empty.
void Panneau_Phase(HWND h, HDC dc) {
    const ParamBlock* p = pParam;
    switch (p->Phase_Site) {
    case 1:
        Titre(dc, D1[53], 842, 230, 18);
        Cadre(dc, 247, 97, 708, 358, FACE, RELIEF);
        Texte(dc, 275, 100, 700, 130, D1[66], FACE, COULEUR_BLEU, 26, 12, 1050);
        Texte(dc, 325, 150, 700, 180, "HLS = 5 à 10 mm", FACE, COULEUR_BLEU, 26, 12, 1050);
        Texte(dc, 325, 200, 700, 230, "WPS = -11 à 11 mm", FACE, COULEUR_BLEU, 26, 12, 1050);
        Texte(dc, 325, 250, 700, 280, "ZORT = 0 à 5 mm", FACE, COULEUR_BLEU, 26, 12, 1050);
        Texte(dc, 325, 300, 700, 330, "TILT = -17.4 à +17.4 mrad", FACE, COULEUR_BLEU, 26, 12,
              1050);
        Bouton_Mesure_Laser(dc, false);
        break;
    case 2: {
        Titre(dc, D1[54], 842, 220, 19);
        Date_Chainette(dc);
        Dessine_Bitmap(dc, "CHAINETTE", 220, 100);
        // Once the catenary is identified, the four point buttons are drawn inactive.
        const int style = p->Chainette_Identifiee == 0 ? 0 : 2;
        const int xs[4] = {220, 425, 560, 700};
        for (int k = 0; k < 4; ++k) {
            char t[16];
            std::snprintf(t, sizeof t, " Point %d ", k);
            Bouton(dc, Rect(xs[k], 327, xs[k] + 68, 353), xs[k] + 5, 332, xs[k] + 65, 350, t,
                   style);
        }
        // The closing button of this phase is active only when all four points are valid.
        const bool quatre =
            p->Point_Valide[0] && p->Point_Valide[1] && p->Point_Valide[2] && p->Point_Valide[3];
        Bouton(dc, Rect(780, 327, 838, 353), 785, 332, 835, 350, D3[73], quatre ? 0 : 2);
        Bouton_Annuler(dc, false);
        break;
    }
    case 3:
        Titre(dc, D1[55], 852, 230, 18);
        // In the sensor view the panel shows the three gauges and a bitmap for switching to the
        // histogram; otherwise the histogram and a bitmap for switching back.
        if (p->Vue_Capteurs == 1) {
            Dessine_Bitmap(dc, "RAIL", 250, 100);
            Cadre(dc, 788, 98, 846, 147, ARGENT, RELIEF);
            Dessine_Bitmap(dc, "REG_HISTO", 790, 100);
            Jauges_Fixes(h, dc);
        } else {
            Cadre(dc, 788, 98, 846, 147, ARGENT, RELIEF);
            Dessine_Bitmap(dc, "REG_RAIL", 790, 100);
            Cadre_Histogramme(h, dc);
        }
        Boutons_Troncon(dc);
        break;
    case 4:
    case 5:
        Titre(dc, p->Phase_Site == 4 ? D1[56] : D1[67], 842, 230, 18);
        Cadre_Histogramme(h, dc);
        Boutons_Troncon(dc);
        break;
    default:
        break;
    }
}

void Entete_Tableau(HDC dc) {
    const int phase = pParam->Phase_Site;
    // Phase 2 heads the point table, with the first row label in red; every other phase heads the
    // sensor table, its title chosen by whether the geoid correction is on.
    if (phase == 2) {
        Cadre(dc, 298, 408, 752, 427, ARGENT, RELIEF);
        Texte(dc, 400, 410, 750, 425, D1[65], ARGENT, COULEUR_NOIR, 15, 7, 550);
        const char* lignes[6] = {D1[62], D2[13], " Point 0", " Point 1", " Point 2", " Point 3"};
        for (int k = 0; k < 6; ++k) {
            // Rows are 25 pixels apart from y 433, so row 5 spans 458..477 plus 100, that is
            // 558..577.
            Cadre(dc, 213, 433 + 25 * k, 297, 452 + 25 * k, ARGENT, RELIEF);
            Texte(dc, 215, 435 + 25 * k, 295, 450 + 25 * k, lignes[k], ARGENT,
                  k == 0 ? COULEUR_ROUGE : COULEUR_NOIR, 15, 7, 550);
        }
        return;
    }
    Cadre(dc, 298, 408, 802, 427, ARGENT, RELIEF);
    Texte(dc, 400, 410, 750, 425, pParam->Correction_Geoide == 1 ? D1[64] : D1[73], ARGENT,
          COULEUR_NOIR, 15, 7, 550);
    const char* lignes[6] = {D2[13], " X (m)", D1[50], D1[5], D1[51], D1[3]};
    for (int k = 0; k < 6; ++k) {
        Cadre(dc, 213, 433 + 25 * k, 297, 452 + 25 * k, ARGENT, RELIEF);
        Texte(dc, 215, 435 + 25 * k, 295, 450 + 25 * k, lignes[k], ARGENT, COULEUR_NOIR,
              k == 0 ? 15 : 13, k == 0 ? 7 : 5, 550);
    }
}

// The sensor table; corrige: the levels of HLS1..HLS3 carry the earth-curvature
// correction.
void Tableau(HWND h, HDC dc, bool corrige) {
    ReglageRailRecord& r = *Rail();
    Cadre(dc, 302, 432, 368, 453, FACE, RELIEF);
    Texte(dc, 305, 435, 360, 450, " Laser Z", FACE, COULEUR_BLEU, 13, 5, 550);
    // Column 0 (the laser) has greyed values in rows 1 to 4.
    for (int k = 1; k < 5; ++k) Valeur(h, 0, 4, Case(0, k), ARGENT, GRIS);
    if (corrige) {
        // Entries 2 to 4 of the type1 list; a missing sensor gives a level of 0.
        const SensorRecord* c[3] = {Premier(Etat.listes.type1, 2), Premier(Etat.listes.type1, 3),
                                    Premier(Etat.listes.type1, 4)};
        r.Zh1 = c[0] ? c[0]->valeur[1] : 0;
        r.Zh2 = c[1] ? c[1]->valeur[1] : 0;
        r.Zh3 = c[2] ? c[2]->valeur[1] : 0;
        // Each corrected level is the raw level minus GH2.
        r.Zhc1 = r.Zh1 - r.GH2;
        r.Zhc2 = r.Zh2 - r.GH2;
        r.Zhc3 = r.Zh3 - r.GH2;
    }
    // Indexed by the list entry, so entries 2 to 4 map to Zhc1..Zhc3 and slots 0 and 1 are unused.
    const double zhc[5] = {0, 0, r.Zhc1, r.Zhc2, r.Zhc3};
    const auto colonnes = Colonnes_Tableau_Rail(Etat.listes);
    // Table column c is i+1, 77 pixels apart; a column whose sensor no longer exists is skipped
    // and left undrawn.
    for (std::size_t i = 0; i < colonnes.size(); ++i) {
        const int c = static_cast<int>(i) + 1;
        const ColonneRail& col = colonnes[i];
        const SensorRecord* s = Capteur(col.reseau, col.capteur);
        if (!s) continue;
        Cadre(dc, 302 + 77 * c, 432, 368 + 77 * c, 453, FACE, RELIEF);
        Texte(dc, 305 + 77 * c, 435, 360 + 77 * c, 450, Nom(s).c_str(), FACE, COULEUR_BLEU, 13, 5,
              550);
        for (int k = 0; k < 5; ++k) {
            const RECT cas = Case(c, k);
            bool fait = false;
            // Families 1 and 10 fill rows 2 and 4 from values 1 and 2, with values 10 and 11 as
            // the second argument; family 30 fills rows 1 and 2; family 51 fills row 3 on a -5..5
            // range; all other cells are greyed with the same ranges.
            if ((col.famille == 1 || col.famille == 10) && (k == 2 || k == 4)) {
                double v = s->valeur[k == 2 ? 1 : 2];
                // Only type1 entries 2 to 4, in the corrected phases, show the corrected level
                // instead of the sensor's own.
                if (k == 2 && col.famille == 1 && corrige && col.entree >= 2 && col.entree <= 4)
                    v = zhc[col.entree];
                Cellule(h, v, s->valeur[k == 2 ? 10 : 11], cas, 0, 10, 5, 0.5, JEU_MESURE);
                fait = true;
            } else if (col.famille == 30 && (k == 1 || k == 2)) {
                // The offset from the sensor's reference, turned by the record's sign; for example
                // reference 12.0, value 10.5 and sign -1 give -1.5.
                const double v = k == 1 ? (s->ref_config_1 - s->valeur[1]) * r.Yw_signe
                                        : (s->ref_config_2 - s->valeur[2]) * r.Zw_signe;
                Cellule(h, v, s->valeur[k == 1 ? 10 : 11], cas, 0, 10, 5, 0.5, JEU_MESURE);
                fait = true;
            } else if (col.famille == 51 && k == 3) {
                Cellule(h, s->valeur[1], s->valeur[10], cas, -5, 5, 0, 0.5, JEU_MESURE);
                fait = true;
            }
            if (!fait) {
                const bool incl = col.famille == 51;
                Cellule(h, 0, 0, cas, incl ? -5 : 0, incl ? 5 : 10, incl ? 0 : 5, 0.5, JEU_GRIS);
            }
        }
    }
}

void Table_Points(HWND h, HDC dc) {
    const ReglageRailRecord& r = *Rail();
    static const char* const unites[13] = {" X (m)",  " Z (mm)", " Z (mm)", " Y (mm)",   " Z (mm)",
                                           " Z (mm)", " Z (mm)", " Z (mm)", " I (mrad)", " T (°C)",
                                           " T (°C)", " T (°C)", " T (°C)"};
    static const char* const noms[13] = {" Laser ", " ZORT ", " WPS2 ", " WPS2 ",   " HLS0 ",
                                         " HLS1 ",  " HLS2 ", " HLS3 ", " Inclino", " HLS0 ",
                                         " HLS1 ",  " HLS2 ", " HLS3 "};
    // Eight of the thirteen columns are shown from decalage_tableau on; with an offset of 7 only
    // columns 7 to 12 are drawn and the loop stops at 13.
    for (int j = 0; j < 8; ++j) {
        const int t = r.decalage_tableau + j;
        if (t > 12) break;
        const int x = 302 + 77 * j;
        Cadre(dc, x, 432, x + 66, 453, ARGENT, RELIEF);
        Texte(dc, x + 3, 435, x + 58, 450, unites[t], ARGENT, COULEUR_ROUGE, 13, 5, 550);
        Cadre(dc, x, 457, x + 66, 478, FACE, RELIEF);
        Texte(dc, x + 3, 460, x + 58, 475, noms[t], FACE, COULEUR_BLEU, 13, 5, 550);
    }
    // The four point rows under these headers.
    for (int k = 0; k < 4; ++k) Ligne_Point(h, k);
}

}  // namespace

// --- Pieces the commands draw ---------------------------------------------------------

void Ligne_Point(HWND h, int k) {
    const ReglageRailRecord& r = *Rail();
    const ParamBlock* p = pParam;
    if (k < 0 || k > 3) return;
    // Both arrays follow the column order of Table_Points' headers; the laser column has no raw
    // value, so Xi fills both.
    const double valeurs[13] = {r.Xi[k],    r.ZD[k],    r.ZW[k],    r.Yi[k],  r.ZH[k][0],
                                r.ZH[k][1], r.ZH[k][2], r.ZH[k][3], r.Inc[k], r.TH[k][0],
                                r.TH[k][1], r.TH[k][2], r.TH[k][3]};
    const double bruts[13] = {r.Xi[k],         r.ZD_brut[k],    r.ZW_brut[k],    r.Yi_brut[k],
                              r.ZH_brut[k][0], r.ZH_brut[k][1], r.ZH_brut[k][2], r.ZH_brut[k][3],
                              r.Inc_brut[k],   r.TH_brut[k][0], r.TH_brut[k][1], r.TH_brut[k][2],
                              r.TH_brut[k][3]};
    const bool efface = p->Table_Points_Effacee == 1;
    // A row is blank when the table is erased, for row 0 when point 0 is valid, or when no valid
    // catenary exists and the point itself is not valid.
    const bool vide = efface || (k == 0 && p->Point_Valide[0] == 1) ||
                      (r.chainette_valide == 0 && p->Point_Valide[k] == 0);
    for (int j = 0; j < 8; ++j) {
        const int t = r.decalage_tableau + j;
        if (t > 12) break;
        const RECT cas = Rect(302 + 77 * j, 482 + 25 * k, 368 + 77 * j, 503 + 25 * k);
        const bool incl = t == 8;
        const double bas = incl ? -5 : 0, haut = incl ? 5 : 10, centre = incl ? 0 : 5;
        // The laser column shows Xi even in a blank row, on a 0..100 range in steps of 5; only an
        // erased table greys it.
        if (t == 0) {
            // Erased table: the laser cell is greyed.
            if (efface)
                Cellule(h, 0, 0, cas, 0, 100, 50, 5, JEU_GRIS);
            else
                Cellule(h, r.Xi[k], r.Xi[k], cas, 0, 100, 50, 5, JEU_MESURE);
        } else if (vide) {
            Cellule(h, 0, 0, cas, bas, haut, centre, 0.5, JEU_GRIS);
        } else {
            Cellule(h, valeurs[t], bruts[t], cas, bas, haut, centre, 0.5, JEU_MESURE);
        }
    }
}

void Tableau_Capteurs(HWND h) {
    const int phase = pParam->Phase_Site;
    // Phase 2 shows the point table instead, so nothing is drawn; phases 3 to 5 get the corrected
    // levels.
    if (phase == 2) return;
    HDC dc = GetDC(h);
    Tableau(h, dc, phase >= 3 && phase <= 5);
    ReleaseDC(h, dc);
}

void Cellule_Laser(HWND h, bool vert) {
    const double x = Rail()->X;
    // A 0..200 range in steps of 0.1; vert switches to the green colour set.
    Cellule(h, x, x, CELLULE_LASER, 0, 200, 0, 0.1, vert ? JEU_VERT : JEU_MESURE);
}

// The fill follows Jauges_Fixes, so the gauge and its figure match after a repaint.
void Jauge_Laser(HWND h) {
    const ReglageRailRecord& r = *Rail();
    HDC dc = GetDC(h);
    const int n = Remplissage_Jauge_Laser(r.X, r.Delta_X_Min, r.Delta_X_Max);
    if (n >= 0) {
        Remplit(dc, 450, 238, 450 + n + 1, 259, AMBRE);
        Remplit(dc, 450 + n + 1, 238, 651, 259, BRUN);
    }
    // The device context is released before Seule, which is handed the window rather than a
    // context.
    ReleaseDC(h, dc);
    // The same box as the repaint's, so that no figure of a longer value is left.
    Seule(h, r.X, 3, Rect(507, 203, 598, 226), BRUN, JAUNE, 20, 11, 850);
}

void Affichage_Troncon(HWND h, int commande) {
    const ReglageRailRecord& r = *Rail();
    const ParamBlock* p = pParam;
    const int i = r.cmpt_tc;
    // An out-of-range section counter draws nothing.
    if (i < 0 || i >= TRONCONS_RAIL) return;
    HDC dc = GetDC(h);
    // The gauge view exists only in phase 3 with the sensor view on; otherwise the histogram is
    // drawn.
    if (p->Vue_Capteurs == 1 && p->Phase_Site == 3) {
        // The three gauges: 100 lines a half, one pixel each.
        const Barre zi = Barre_Jauge(r.DZm[i], r.Delta_Zi_Max, r.Delta_Zi_Min, 100);
        const Barre ze = Barre_Jauge(r.Dze[i], r.Delta_Ze_Max, r.Delta_Ze_Min, 100);
        const Barre dy = Barre_Jauge(r.Dy[i], r.Delta_Yi_Max, r.Delta_Yi_Min, 100);
        const struct {
            Barre b;
            int g, d;
            COLORREF c;
        } verticales[] = {{zi, 243, 263, COULEUR_ROUGE}, {ze, 723, 743, COULEUR_VERT}};
        for (const auto& v : verticales) {
            Remplit(dc, v.g, 100, v.d, 200, COULEUR_NOIR);
            Remplit(dc, v.g, 200, v.d, 300, COULEUR_NOIR);
            if (v.b.positif)
                Remplit(dc, v.g, 200 - v.b.n, v.d, 200, v.c);
            else
                Remplit(dc, v.g, 200, v.d, 200 + v.b.n, v.c);
            Ligne(dc, v.g, 199, v.d, 199, COULEUR_BLANC, 2);
        }
        // DYi is cleared over its whole width first, then filled right of 400 when positive or
        // left of it when negative.
        Remplit(dc, 300, 313, 500, 333, COULEUR_NOIR);
        if (dy.positif)
            Remplit(dc, 400, 313, 400 + dy.n, 333, JAUNE);
        else
            Remplit(dc, 400 - dy.n, 313, 400, 333, JAUNE);
        Ligne(dc, 399, 313, 399, 333, COULEUR_BLANC, 2);
        // After the validate command the value boxes' right edges are 30 pixels further left than
        // for any other command.
        const int dz = commande == NORVA_VALIDE_TRONCON ? 357 : 387;
        const int de = commande == NORVA_VALIDE_TRONCON ? 657 : 687;
        const int dyd = commande == NORVA_VALIDE_TRONCON ? 407 : 437;
        // Released here because this branch returns, and the value boxes are drawn through the
        // window.
        ReleaseDC(h, dc);
        Seule(h, r.DZm[i], 3, Rect(303, 98, dz, 132), COULEUR_ROUGE, JAUNE, 20, 11, 850);
        Seule(h, r.Dze[i], 3, Rect(603, 98, de, 132), COULEUR_VERT, COULEUR_NOIR, 20, 11, 850);
        Seule(h, r.Dy[i], 3, Rect(353, 343, dyd, 377), JAUNE, COULEUR_NOIR, 20, 11, 850);
        return;
    }
    // Any other view, or a selector outside 1..3, draws nothing.
    if (p->Vue_Capteurs != 0 || r.selecteur_histo < 1 || r.selecteur_histo > 3) {
        ReleaseDC(h, dc);
        return;
    }
    // The histogram: the last 237 sections, two pixels each.
    const int premier = Premier_Troncon_Histogramme(i);
    // Selector 1 is DZe in green, 2 DZi in red, 3 DYi in yellow, as in Selecteurs; slot 0 is
    // unused.
    const COLORREF couleurs[4] = {0, COULEUR_VERT, COULEUR_ROUGE, JAUNE};
    const COLORREF c = couleurs[r.selecteur_histo];
    // Sections premier+1..i, two pixels each; with premier = 10 and i = 20 these are sections
    // 11..20 at x 297..315.
    for (int s = premier + 1; s <= i; ++s) {
        const double v = r.selecteur_histo == 1   ? r.Dze[s]
                         : r.selecteur_histo == 2 ? r.DZm[s]
                                                  : r.Dy[s];
        const Barre b = Barre_Jauge(v, r.ReglageHistoMax, r.ReglageHistoMin, 120);
        // Capped at 119 pixels so that a bar stays within its half: upward from 215 or downward
        // from 217.
        const int n = b.n > 119 ? 119 : b.n;
        const int x = 295 + 2 * (s - premier);
        Remplit(dc, x, 96, x + 2, 215, COULEUR_NOIR);
        Remplit(dc, x, 216, x + 2, 336, COULEUR_NOIR);
        if (b.positif)
            Remplit(dc, x, 215 - n, x + 2, 215, c);
        else
            Remplit(dc, x, 217, x + 2, 217 + n, c);
    }
    // The bars' black backgrounds cover rows 214 to 216, so the axis is drawn again over them.
    Axe_Histogramme(dc);
    ReleaseDC(h, dc);
}

void Compteur(HWND h) {
    Valeur(h, Rail()->cmpt_tc, 0, COMPTE, COULEUR_VERT, COULEUR_NOIR);
}

void Bouton_Mesure_Laser(HDC dc, bool enfonce) {
    Cadre(dc, 720, 247, 838, 273, FACE, enfonce ? CREUX : RELIEF);
    Texte(dc, 730, 252, 830, 270, D1[68], FACE, enfonce ? COULEUR_ROUGE : COULEUR_NOIR, 18, 7, 700);
}

void Bouton_Validation(HDC dc, int style) {
    // At section 0, or when inactive, the button carries the D3[0] label in a narrower text box;
    // otherwise the D1[63] label.
    const bool top = Rail()->cmpt_tc == 0 || style == 2;
    if (top)
        Bouton(dc, Rect(550, 347, 673, 373), 570, 352, 655, 370, D3[0], style);
    else
        Bouton(dc, Rect(550, 347, 673, 373), 555, 352, 668, 370, D1[63], style);
}

void Bouton_Fin(HDC dc, int style) {
    Bouton(dc, Rect(700, 347, 788, 373), 733, 352, 785, 370, D3[16], style);
}

void Bouton_TopZero_Rouge(HDC dc) {
    Cadre(dc, 550, 347, 673, 373, FACE, CREUX);
    Texte(dc, 570, 352, 655, 370, D3[0], FACE, COULEUR_ROUGE, 16, 7, 650);
}

void Bouton_Annuler(HDC dc, bool enfonce) {
    Bouton(dc, Rect(775, 267, 843, 293), 780, 272, 840, 290, D3[5], enfonce ? 1 : 0);
}

void Selecteurs(HDC dc, int choisi) {
    // A choice above 3 draws no selectors; otherwise the one whose series matches is sunken black
    // with its coloured label.
    if (choisi > 3) return;
    const struct {
        int g;
        const char* t;
        int serie;
        COLORREF c;
    } s[3] = {
        {410, " DZi", 2, COULEUR_ROUGE}, {455, " DYi", 3, JAUNE}, {500, " DZe", 1, COULEUR_VERT}};
    for (const auto& b : s) {
        const bool pris = choisi == b.serie;
        Cadre(dc, b.g, 347, b.g + 40, 373, pris ? COULEUR_NOIR : FACE, pris ? CREUX : RELIEF);
        Texte(dc, b.g + 3, 352, b.g + 38, 370, b.t, pris ? COULEUR_NOIR : FACE,
              pris ? b.c : COULEUR_NOIR, 16, 7, 650);
    }
}

// Three one-pixel lines, black, white and black, at y 214 to 216 across the histogram.
void Axe_Histogramme(HDC dc) {
    Ligne(dc, 295, 214, 775, 214, COULEUR_NOIR, 1);
    Ligne(dc, 295, 215, 775, 215, COULEUR_BLANC, 1);
    Ligne(dc, 295, 216, 775, 216, COULEUR_NOIR, 1);
}

void Date_Chainette(HDC dc) {
    Texte(dc, 700, 43, 835, 65, Rail()->date_chainette_valide, FACE, COULEUR_NOIR, 18, 9, 750);
}

void Menu_Surligne(HWND h, int x, int y) {
    HDC dc = GetDC(h);
    Surligne_Menu(dc, x, y);
    ReleaseDC(h, dc);
}

void Nom_Fichier(HWND h, const char* nom) {
    Nom_Fichier_Site(h, nom);
}

void Interrupteur_Sauvegarde(HWND, HDC dc) {
    Interrupteur(dc, Rect(140, 575, 165, 590));
}

// Draws in order: fixed frames, left column, save switch, tabs, phase panel, table header, then
// the table; the record must exist, since it is dereferenced.
void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const int phase = pParam->Phase_Site;
    Cadres_Fixes(h, dc);
    Colonne_Gauche(h, dc, Rail()->cmpt_tc, 40);
    Interrupteur_Sauvegarde(h, dc);
    Onglets(dc);
    Panneau_Phase(h, dc);
    Entete_Tableau(dc);
    if (phase == 2) {
        Table_Points(h, dc);
    } else {
        // Here only phases 3 and 4 get the corrected levels, and the laser cell uses a 0..100
        // range in steps of 5.
        Tableau(h, dc, phase == 3 || phase == 4);
        const double x = Rail()->X;
        Cellule(h, x, x, CELLULE_LASER, 0, 100, 50, 5, JEU_MESURE);
    }
    // The histogram is drawn after EndPaint because Affichage_Troncon takes its own device context
    // from the window.
    EndPaint(h, &ps);
    // The histogram from what is stored; nothing is read or computed here.
    if (phase >= 3 && phase <= 5 && pParam->Vue_Capteurs == 0) {
        // With the sensor view off, Affichage_Troncon takes its histogram branch, where the
        // command does not matter.
        Affichage_Troncon(h, NORVA_VALEURS_TRONCON);
        Compteur(h);
    }
}

void Ecrit_Resultats(HWND h) {
    const ReglageRailRecord& r = *Rail();
    ParamBlock* p = pParam;
    const TextesResultatRail t{D1[0],  D1[1],  D1[61], D1[55], D1[56], D1[67],
                               D2[46], D1[58], D1[54], D1[59], D1[60], D2[60]};
    // Sensor names come from the first entry of each list; the four HLS names from entries 1 to 4
    // of the type1 list, an absent one giving an empty name.
    NomsCapteursRail noms;
    noms.zort = Nom(Premier(Etat.listes.type10));
    noms.wps = Nom(Premier(Etat.listes.type30));
    noms.inclino = Nom(Premier(Etat.listes.type51));
    for (int j = 0; j < 4; ++j) noms.hls[j] = Nom(Premier(Etat.listes.type1, j + 1));
    // Coefficients come from the least-squares buffer when it exists, else from the record.
    const double* coef = Tampon_Moindres_Carres ? Tampon_Moindres_Carres->Vecteur_X : r.Coef;
    const auto bloc =
        Bloc_Resultats_Rail(r, coef, t, noms, p->Texte_Date, p->Texte_Heure, p->Phase_Site);
    unsigned long erreur = 0;
    const EcritureSite e =
        Ajoute_Fichier_Site(p->Chemin_Fichier_Site, bloc, "norva_visu", __LINE__, &erreur);
    // A correct write shows nothing.
    if (e == EcritureSite::Correcte) return;
    // Every failure is shown, one box at a time; one that comes while a box
    // is up is told without one.
    if (Etat.garde_fichier) {
        Avis_Bloc_Non_Ecrit(e, p->Chemin_Fichier_Site, erreur);
        return;
    }
    const std::string texte = Texte_Echec_Fichier_Site(e, p->Chemin_Fichier_Site, erreur);
    // The flag stays set while the modal box runs, so a failure arriving through its message loop
    // takes the notice path above; it is cleared once the box closes.
    Etat.garde_fichier = true;
    Boite_Message(h, texte.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    Etat.garde_fichier = false;
}

}  // namespace norva
