// Painting of the sensor-group view: the fixed layout of the screen, the
// graph with its scales, time axis and curves, the pictures around it, the
// family buttons and the recording indicators.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/texte.h"
#include "platform/instrio32.h"
#include "sensors/conversion.h"
#include "sensors/types_capteurs.h"
#include "views/groupe/groupe_visu.h"
#include "views/groupe/tableau.h"

namespace {

// Unpacks the rectangle into the four edge coordinates that Libelle_DC takes, so callers can pass
// the named layout rectangles directly.
void Texte_DC(HDC dc, const RECT& r, const char* t, COLORREF fond, COLORREF couleur, int hauteur,
              int largeur, int graisse, const char* police) {
    Libelle_DC(dc, r.left, r.top, r.right, r.bottom, t, fond, couleur, hauteur, largeur, graisse, police);
}

// Same unpacking as Texte_DC, but for Libelle_Vue, which draws through the view rather than a
// given device context.
void Texte_Vue(HWND v, const RECT& r, const char* t, COLORREF fond, COLORREF couleur, int hauteur,
               int largeur, int graisse, const char* police) {
    Libelle_Vue(v, r.left, r.top, r.right, r.bottom, t, fond, couleur, hauteur, largeur, graisse, police);
}

// Draws the named bitmap with its top-left corner at the point.
void Image(HDC dc, const char* nom, POINT p) { Dessine_Bitmap(dc, nom, p.x, p.y); }

// When Etat_Groupe finds no state for the view, this returns one function-static fallback. Callers
// never test for null, and anything they write lands in that shared object and persists across
// calls.
Etat_Groupe_Visu& Etat(HWND vue) {
    static Etat_Groupe_Visu sans_vue;
    Etat_Groupe_Visu* e = Etat_Groupe(vue);
    return e ? *e : sans_vue;
}

// An active value box is drawn black on olive; an inactive one is dark grey on grey, which reads
// as empty.
void Valeur(HWND v, double x, int decimales, RECT r, bool active) {
    Affichage_Valeur_Pol(v, x, 10, decimales, r, active ? GV_OLIVE : GV_GRIS,
                         active ? GV_NOIR : GV_GRIS_FONCE, 10, 15, 2, 14, 6, 550, POLICE_TIMES);
}

int Type() { return pParam->Type_Capteur_Affiche; }

// Scale of the quantity shown for a group.
void Echelle(int g, double& min, double& max) {
    // Any group outside 0..99 reads group 0's scale instead of indexing past the tables.
    if (g < 0 || g >= 100) g = 0;
    // Only Grandeur_Affichee equal to 1 selects the second quantity's scale; every other value
    // reads the first.
    if (pParam->Grandeur_Affichee == 1) {
        min = pParam->Ordonnee_Min_2[g];
        max = pParam->Ordonnee_Max_2[g];
    } else {
        min = pParam->Ordonnee_Min[g];
        max = pParam->Ordonnee_Max[g];
    }
}

const Voie_Groupe* Groupe(int g) {
    const int n = Reseau_Courant;
    // Returns null for a negative network, a network above Nb_Reseaux_Groupes or a group outside
    // 0..NB_GROUPES-1. The table entry itself may also be null, so callers test the result.
    if (n < 0 || n > Nb_Reseaux_Groupes || g < 0 || g >= NB_GROUPES) return nullptr;
    return Table_Groupes[n][g];
}

Bloc_Courbe* Courbe(int g, int c) {
    const int n = Reseau_Courant;
    // Only the network and group are checked: the curve index c is used as given, so callers must
    // keep it within the block array.
    if (n < 0 || n > Nb_Reseaux_Courbes || g < 0 || g >= NB_GROUPES) return nullptr;
    return &Historique_Courbes[n][g][c];
}

void Marque_Couleur(HDC dc, int i, COLORREF couleur) {
    // Draws a caret, 3 px thick: up from (802,87) to (822,69), then down to (834,87), shifted down
    // one legend step per row. Row 2 sits 2*GV_PAS_LEGENDE lower.
    const int dy = GV_PAS_LEGENDE * i;
    Ligne(dc, 802, 87 + dy, 822, 69 + dy, couleur, 3);
    Ligne(dc, 823, 69 + dy, 834, 87 + dy, couleur, 3);
}

void Nom_Legende(HWND vue, int i, const char* nom) {
    // The name box is GV_NOM_LEGENDE moved down by the same per-row step as the colour mark, so
    // name and mark stay on one row.
    Texte_Vue(vue, Decale(GV_NOM_LEGENDE, 0, GV_PAS_LEGENDE * i), nom, GV_GRIS, GV_NOIR, 16, 8, 650,
              POLICE_TIMES);
}

// --- Step 4: family title -----------------------------------------------------------

const char* Titre_Famille(int t) {
    // ZORT and DOUBLE_ZORT share one caption; Aucune yields null, and the paint then draws no
    // title.
    switch (Famille_Du_Type(t)) {
    case Famille::HLS: return D2[1];
    case Famille::ZORT: case Famille::DOUBLE_ZORT: return D2[52];
    case Famille::DT: return D2[64];
    case Famille::WPS1D: return D2[33];
    case Famille::WPS2D: return D2[34];
    case Famille::KYL: return D2[58];
    case Famille::RINKA: return D2[95];
    case Famille::Aucune: break;
    }
    return nullptr;
}

// Differs from Titre_Famille only for HLS, KYL and RINKA; null for Aucune, and the heading is then
// skipped.
const char* Titre_Tableau(int t) {
    switch (Famille_Du_Type(t)) {
    case Famille::HLS: return D2[14];
    case Famille::ZORT: case Famille::DOUBLE_ZORT: return D2[52];
    case Famille::DT: return D2[64];
    case Famille::WPS1D: return D2[33];
    case Famille::WPS2D: return D2[34];
    case Famille::KYL: return D1[6];
    case Famille::RINKA: return D3[84];
    case Famille::Aucune: break;
    }
    return nullptr;
}

// --- Step 5: value-table frame ---------------------------------------------------------

void Cadre_Tableau(HDC dc) {
    const int t = Type();
    Cadre(dc, GV_PANNEAU_TABLEAU, GV_GRIS, 5);
    Cadre(dc, GV_INSET_TABLEAU, GV_GRIS, 10);
    Cadre(dc, GV_BANDE_DEFILEMENT, GV_GRIS, 10);
    Cadre(dc, GV_CADRE_TITRE_TABLEAU, GV_GRIS, 5);
    if (const char* titre = Titre_Tableau(t)) {
        Texte_DC(dc, GV_TITRE_TABLEAU, titre, GV_GRIS, GV_NOIR, 15, 7, 550, POLICE_ARIEL);
    }
    const TypeCapteur* type = Type_Capteur(t);
    const Famille famille = Famille_Du_Type(t);
    // A type flagged VUE_TETE_NOMS gets a names header. Otherwise only RINKA gets four column
    // headers 170 px apart: j=0 spans x 298..382 and j=3 spans 808..892.
    if (type != nullptr && (type->vue.proprietes & VUE_TETE_NOMS) != 0) {
        Cadre(dc, GV_CADRE_TETE_NOMS, GV_GRIS, 5);
        Texte_DC(dc, GV_TETE_NOMS, D2[13], GV_GRIS, GV_NOIR, 15, 7, 550, POLICE_ARIEL);
    } else if (famille == Famille::RINKA) {
        for (int j = 0; j < 4; ++j) {
            Cadre(dc, 298 + 170 * j, 433, 382 + 170 * j, 452, GV_GRIS, 5);
            Libelle_DC(dc, 300 + 170 * j, 435, 380 + 170 * j, 450, D2[71 + j], GV_GRIS, GV_NOIR, 15, 7,
                     550, POLICE_ARIEL);
        }
    }

    // Holds up to six row labels. WPS2D and KYL fill only four and set nombre to 4, so the null
    // tail is never read.
    const char* lignes[6] = {};
    int nombre = 6;
    switch (famille) {
    case Famille::HLS: {
        const char* l[6] = {D2[15], D2[17], D2[16], D2[18], D2[39], D2[19]};
        std::memcpy(lignes, l, sizeof l);
        break;
    }
    case Famille::ZORT: case Famille::WPS1D: {
        // ZORT and WPS1D share rows 1..5 and differ only in the first label.
        const char* l[6] = {famille == Famille::ZORT ? D1[2] : D3[10], D2[17], D2[16], D2[18], D2[39],
                            D2[19]};
        std::memcpy(lignes, l, sizeof l);
        break;
    }
    case Famille::DT: {
        const char* l[6] = {D2[65], D2[66], D2[67], D2[68], D2[69], D2[70]};
        std::memcpy(lignes, l, sizeof l);
        break;
    }
    case Famille::WPS2D: {
        const char* l[4] = {D2[35], D2[36], D2[37], D2[38]};
        std::memcpy(lignes, l, sizeof l);
        nombre = 4;
        break;
    }
    case Famille::KYL: {
        const char* l[4] = {D1[19], D1[32], D1[31], D1[33]};
        std::memcpy(lignes, l, sizeof l);
        nombre = 4;
        break;
    }
    case Famille::DOUBLE_ZORT: {
        const char* l[6] = {D4[36], D4[38], D4[40], D4[37], D4[39], D4[41]};
        std::memcpy(lignes, l, sizeof l);
        break;
    }
    // RINKA draws four sections of five rows each, every section GV_PAS_SECTION_RINKA further
    // right, and returns before the common loop. Row k of section j reads D2[75+4k+j]; section 2,
    // row 3 reads D2[89].
    case Famille::RINKA:
        for (int j = 0; j < 4; ++j) {
            const int dx = GV_PAS_SECTION_RINKA * j;
            const char* l[5] = {D2[75 + j], D2[79 + j], D2[83 + j], D2[87 + j], D2[91 + j]};
            for (int k = 0; k < 5; ++k) {
                Cadre(dc, 213 + dx, 458 + 25 * k, 297 + dx, 477 + 25 * k, GV_GRIS, 5);
                Libelle_DC(dc, 215 + dx, 460 + 25 * k, 295 + dx, 475 + 25 * k, l[k], GV_GRIS, GV_NOIR,
                         13, 5, 550, POLICE_ARIEL);
            }
        }
        return;
    case Famille::Aucune:
        // No family means frames only, with no row labels.
        return;
    }
    // Rows are 25 px apart: row k spans y 458+25k to 477+25k, so the sixth row (k=5) spans
    // 583..602.
    for (int k = 0; k < nombre; ++k) {
        Cadre(dc, 213, 458 + 25 * k, 297, 477 + 25 * k, GV_GRIS, 5);
        Libelle_DC(dc, 215, 460 + 25 * k, 295, 475 + 25 * k, lignes[k], GV_GRIS, GV_NOIR, 13, 5, 550,
                 POLICE_ARIEL);
    }
}

// --- Step 6: statistics panel ------------------------------------------------------------

void Panneau_Statistiques(HWND v, HDC dc) {
    ParamBlock* p = pParam;
    // Six captions D2[6]..D2[11], 30 px apart; the fourth (k=3) starts 10 px further right than
    // the others.
    for (int k = 0; k < 6; ++k) {
        Cadre(dc, 38, 393 + 30 * k, 122, 412 + 30 * k, GV_GRIS, 5);
        Libelle_DC(dc, k == 3 ? 50 : 40, 395 + 30 * k, 120, 410 + 30 * k, D2[6 + k], GV_GRIS, GV_NOIR,
                 15, 7, 550, POLICE_ARIEL);
    }
    Cadre(dc, GV_CADRE_FORMAT_FICHIER, GV_GRIS, 5);
    // Format_Fichier 1 shows D2[63]; every other value shows D1[71].
    Texte_DC(dc, GV_FORMAT_FICHIER, p->Format_Fichier == 1 ? D2[63] : D1[71], GV_GRIS, GV_NOIR, 13, 6,
             550, POLICE_ARIEL);

    const int t = Type();
    const SensorRecord* stat = nullptr;
    // Statistics come from the first sensor record of the current network. Network 0, a network
    // out of range or an empty slot leaves stat null, and every statistic then shows 0.
    if (Reseau_Courant >= 1 && Reseau_Courant < TAILLE_TAB_RESEAUX && Tab_Reseaux[Reseau_Courant])
        stat = &Tab_Reseaux[Reseau_Courant]->capteur[0];
    auto boite = [](int k) { return Decale(GV_VALEUR_STATISTIQUE, 0, GV_PAS_STATISTIQUES * k); };
    const Lignes_Statistiques lignes = Statistiques_Famille(t);
    // Each statistic box is active only when the family marks its row as Etat_Ligne::Valeur. When
    // inactive, the value is read at index 1 instead of the type and drawn greyed.
    const bool actif_moy = lignes.ligne[0] == Etat_Ligne::Valeur;
    const bool actif_et = lignes.ligne[2] == Etat_Ligne::Valeur;
    const int e = actif_moy ? t : 1;
    const int ee = actif_et ? t : 1;
    // Boxes from the top: first mean with 3 decimals, second mean with 2, then the standard
    // deviation with 2.
    Valeur(v, stat ? stat->moyenne_1[e] : 0.0, 3, boite(0), actif_moy);
    Valeur(v, stat ? stat->moyenne_2[e] : 0.0, 2, boite(1), actif_moy);
    Valeur(v, stat ? stat->ecart_type_2[ee] : 0.0, 2, boite(2), actif_et);
    if (p->CircuitCirculant == 1) {
        // The circuit's pressure, whatever network is shown.
        p->Pression_Circuit = Pression_Circuit_Capteur(*p);
        // Not read yet: an empty grey box rather than a number.
        Valeur(v, std::isfinite(p->Pression_Circuit) ? p->Pression_Circuit : 0.0, 3, boite(3),
              std::isfinite(p->Pression_Circuit));
        // The circulating water temperature is shown with one decimal and is always active while
        // the circuit flag is set.
        Valeur(v, p->Circulant_temperature_circul_eau, 1, boite(4), true);
    } else {
        // Without a circulating circuit, the pressure and temperature boxes show as empty grey
        // boxes.
        Valeur(v, 0.0, 0, boite(3), false);
        Valeur(v, 0.0, 0, boite(4), false);
    }
    // The record count is drawn with no decimals, whatever the family.
    Valeur(v, p->Nombre_Enregistrements, 0, boite(5), true);
    Dessine_Nom_Fichier(v);
}

// --- Step 4 of the second half: graph pictures ----------------------------------------------

const char* Image_Unite(int t, int q) {
    // Picks the y-unit picture for quantity q: 0 is the first quantity, anything else the second.
    // DOUBLE_ZORT uses the same picture for both, and Aucune yields null, which leaves the frame
    // empty.
    switch (Famille_Du_Type(t)) {
    case Famille::HLS: case Famille::ZORT: return q == 0 ? "CDT_BMP" : "TC_BMP";
    case Famille::DT: return q == 0 ? "TAC_BMP" : "TBC_BMP";
    case Famille::WPS1D: return q == 0 ? "CDX_BMP" : "TC_BMP";
    case Famille::WPS2D: return q == 0 ? "CDX_BMP" : "CDY_BMP";
    case Famille::KYL: return q == 0 ? "CDX_MRAD_BMP" : "CDY_MRAD_BMP";
    case Famille::DOUBLE_ZORT: return "CDT_BMP";
    case Famille::RINKA: return q == 0 ? "CDT_BMP" : "CDA_MRAD_BMP";
    case Famille::Aucune: break;
    }
    return nullptr;
}

// DT shows the same legend for both quantities; Aucune yields null and no legend is drawn.
const char* Legende_Axe(int t, int q) {
    switch (Famille_Du_Type(t)) {
    case Famille::HLS: case Famille::ZORT: return q == 0 ? D2[17] : D2[39];
    case Famille::DT: return D2[39];
    case Famille::WPS1D: return q == 0 ? D2[36] : D2[39];
    // WPS2D of the second kind is shown as the first kind everywhere else.
    case Famille::WPS2D: return q == 0 ? D2[36] : D2[38];
    case Famille::KYL: return q == 0 ? D1[32] : D1[33];
    case Famille::DOUBLE_ZORT: return q == 0 ? D4[38] : D4[39];
    case Famille::RINKA: return q == 0 ? D2[97] : D2[96];
    case Famille::Aucune: break;
    }
    return nullptr;
}

void Graphe_Complet(HWND v, HDC dc, HDC dcw) {
    ParamBlock* p = pParam;
    const int t = Type();
    const int q = p->Grandeur_Affichee;
    // Scale values, axis legend and time axis are redrawn only while no value edit box is open
    // over the graph.
    if (Etat(v).hEditValeur == nullptr) {
        double min, max;
        // The displayed type doubles as the scale's group index, as in Trace_Corps_Graphe.
        Echelle(t, min, max);
        Affichage_Valeur_Seul(v, max, 10, 3, GV_VALEUR_MAX, GV_GRIS, GV_NOIR, 2, 15, 7, 550, POLICE_TIMES);
        Affichage_Valeur_Seul(v, min, 10, 3, GV_VALEUR_MIN, GV_GRIS, GV_NOIR, 2, 15, 7, 550, POLICE_TIMES);
        if (const char* l = Legende_Axe(t, q)) {
            Texte_Vue(v, GV_LEGENDE_AXE, l, GV_GRIS, GV_ROUGE, 16, 8, 650, POLICE_TIMES);
        }
        Dessine_Axe_Temps(v, dc, 100000.0, true);
    }
    // The curves go through dcw, the window context from GetDC, not the paint context.
    Trace_Corps_Graphe(v, dcw);

    Cadre(dc, GV_CADRE_UNITE, GV_GRIS, 5);
    if (const char* image = Image_Unite(t, q)) Image(dc, image, GV_IMAGE_UNITE);
    // RINKA replaces the curves picture with its section picture, named from Section_Type70: 3
    // gives "RINKA_SECTION_3_BMP". Outside 1..4, the frame stays empty.
    if (t != TYPE_RINKA) {
        Cadre(dc, GV_CADRE_COURBES, GV_GRIS, 5);
        Image(dc, "COURBE_BMP", GV_IMAGE_COURBES);
    } else {
        Cadre(dc, GV_SECTION_RINKA, GV_GRIS, 5);
        const int s = p->Section_Type70;
        if (s >= 1 && s <= 4) {
            char nom[32];
            std::snprintf(nom, sizeof nom, "RINKA_SECTION_%d_BMP", s);
            Image(dc, nom, GV_IMAGE_SECTION_RINKA);
        }
    }
    Cadre(dc, GV_CADRE_LEGENDE_TEMPS, GV_GRIS, 5);
    // The picture name of the time legend comes from the language table, not a fixed name.
    Image(dc, D1[38], GV_IMAGE_LEGENDE_TEMPS);
    Cadre(dc, GV_CADRE_UNITE_TEMPS, GV_GRIS, 5);
    // Base_Heure 1 shows the hours picture; any other value shows seconds.
    Image(dc, p->Base_Heure == 1 ? "HEURE_BMP" : "SECONDE_BMP", GV_IMAGE_UNITE_TEMPS);

    // The processing indicator appears only when models exist. It reads "with" only when
    // processing is on and Methode_Traitement is not 1.
    if (p->NB_MODELES != 0) {
        const bool avec = p->Traitement_Actif != 0 && p->Methode_Traitement != 1;
        // Only French has its own pictures; every other language reads English.
        const bool francais = p->langue == 0;
        const char* image = avec ? (francais ? "AVEC_TRAITEMENT_FR" : "AVEC_TRAITEMENT_UK")
                                 : (francais ? "SANS_TRAITEMENT_FR" : "SANS_TRAITEMENT_UK");
        Image(dc, image, GV_IMAGE_TRAITEMENT);
        Image(dc, "PETIT_LOGO", GV_PETIT_LOGO);
    }
}

// --- Step 8: family buttons -----------------------------------------------------------------

struct Definition_Bouton {
    // Top of the button before scrolling; Position_Defilement turns it into the drawn position.
    int y0;
    // Picture drawn when the button matches the shown family.
    const char* image;
    // Picture drawn for every other family.
    const char* image_ns;
};
// Entries are indexed by the same b that Famille_Affichee compares with the FB_ values, so their
// order must follow those values. Tops are 50 px apart.
const Definition_Bouton BOUTONS[NB_BOUTONS_FAMILLE] = {
    {30, "HLS", "HLS_NS"},       {80, "WPS1D", "WPS1D_NS"},
    {130, "WPS2D", "WPS2D_NS"},  {180, "KYL", "KYL_NS"},
    {230, "ZORT", "ZORT_NS"},    {280, "DOUBLEZORT", "DOUBLEZORT_NS"},
    {330, "RINKA", "RINKA_NS"},  {380, "DT", "DT_NS"}};

// The HLS button matches every type of the HLS family; every other button matches one exact type
// only.
bool Famille_Affichee(int bouton, int t) {
    switch (bouton) {
    case FB_HLS: return Famille_Du_Type(t) == Famille::HLS;
    case FB_WPS1D: return t == TYPE_WPS1D;
    case FB_WPS2D: return t == TYPE_WPS2D;
    case FB_KYL: return t == TYPE_KYL;
    case FB_ZORT: return t == TYPE_ZORT;
    case FB_DOUBLEZORT: return t == TYPE_DOUBLE_ZORT;
    case FB_RINKA: return t == TYPE_RINKA;
    case FB_DT: return t == TYPE_DT;
    default: return false;
    }
}

void Colonne_Familles(HWND v, HDC dc) {
    Etat_Groupe_Visu& e = Etat(v);
    const int t = Type();
    for (int b = 0; b < NB_BOUTONS_FAMILLE; ++b) {
        Bouton_Famille& bouton = e.Boutons_Famille[b];
        // A result of 0 means the button is scrolled out of view. Its zone keeps its x edges but
        // gets top and bottom of -1, and nothing is drawn.
        const int y = Position_Defilement(BOUTONS[b].y0, e.Page_Boutons_Famille, 50, 30, 7);
        bouton.zone.left = GV_X_BOUTON_FAMILLE;
        bouton.zone.right = GV_X_BOUTON_FAMILLE + GV_LARGEUR_BOUTON_FAMILLE;
        if (y == 0) {
            bouton.zone.top = bouton.zone.bottom = -1;
            continue;
        }
        bouton.zone.top = y;
        bouton.zone.bottom = y + GV_HAUTEUR_BOUTON_FAMILLE;
        const bool propre = Famille_Affichee(b, t);
        Dessine_Bitmap(dc, propre ? BOUTONS[b].image : BOUTONS[b].image_ns, GV_X_BOUTON_FAMILLE, y);
        // The drawn flag copies the selection state at the moment of painting.
        bouton.dessine = bouton.selectionne;
        // The RINKA selector is created only when the RINKA button is visible and RINKA is the
        // shown type.
        if (b == FB_RINKA && propre) Cree_Selecteur_RINKA(v);
    }
}

}  // namespace

void Efface_Graphe(HWND vue, HDC dc) {
    // Blacks the graph area, then stamps the start-time text into the first curve block and draws
    // it at the position for the scroll direction.
    Cadre(dc, GV_FOND_GRAPHE, GV_NOIR, 10);
    const int g = Type();
    if (Bloc_Courbe* b = Courbe(g, 0)) {
        // Copying at most size-1 characters and terminating by hand keeps texte_heure a valid
        // string even when Texte_Heure is longer.
        std::strncpy(b->texte_heure, pParam->Texte_Heure, sizeof b->texte_heure - 1);
        b->texte_heure[sizeof b->texte_heure - 1] = '\0';
        // Any scroll setting other than 1 uses the first start-time position.
        const int mode = pParam->Sens_defilement_graphique == 1 ? 1 : 0;
        Texte_Vue(vue, GV_HEURE_DEPART[mode], b->texte_heure, GV_GRIS, GV_ROUGE, 15, 7, 550, POLICE_TIMES);
    }
    for (int i = 0; i <= 6; ++i) Ligne(dc, 274 + 60 * i, 79, 274 + 60 * i, 327, GV_GRIS_FONCE, 1);
    for (int i = 0; i <= 9; ++i) Ligne(dc, 274, 102 + 25 * i, 634, 102 + 25 * i, GV_GRIS_FONCE, 1);
}

void Trace_Corps_Graphe(HWND vue, HDC dc) {
    // Clearing and regridding come first, so old segments never remain under the new ones.
    Efface_Graphe(vue, dc);
    const int g = Type();
    double min, max;
    Echelle(g, min, max);
    Etat_Groupe_Visu& e = Etat(vue);
    // Pixels per unit of the scale: a 0..50 scale gives HAUTEUR_GRAPHE/50. The span must be
    // non-zero; Prend_Valeur only accepts a maximum above the minimum and a minimum below the
    // maximum.
    e.Echelle_Y = HAUTEUR_GRAPHE / (max - min);
    // Segments_Groupe computes the segments and hands each one to the lambda, which draws it 1 px
    // wide in the segment's own colour.
    Segments_Groupe(Reseau_Courant, g, pParam->Grandeur_Affichee, min, max, e.Capteur_RINKA_Courant,
                    pParam->Section_Type70, [dc](const Segment_Courbe& s) {
                        Ligne(dc, s.x1, s.y1, s.x2, s.y2, s.couleur, 1);
                    });
}

void Dessine_Axe_Temps(HWND vue, HDC dc, double plage_max, bool unite_decalee) {
    ParamBlock* p = pParam;
    // Red baseline at y 336, with seven ticks 60 px apart matching the vertical grid lines.
    Ligne(dc, 273, 336, 634, 336, GV_ROUGE, 2);
    const bool mode1 = p->Sens_defilement_graphique == 1;
    for (int k = 0; k <= 6; ++k) {
        Ligne(dc, 274 + 60 * k, 336, 274 + 60 * k, 341, GV_ROUGE, 2);
        const std::string texte = Etiquette_Axe_Temps(k, p->Base_Temps, p->Base_Heure, plage_max);
        int x;
        // Scroll mode 1 lays labels right to left: k=0 at x 630, k=1 at 560, k=6 at 260. Otherwise
        // k=0 is at 270, k=1 at 320 and k=6 at 620.
        if (mode1) x = k == 0 ? 630 : 620 - 60 * k;
        else x = k == 0 ? 270 : 260 + 60 * k;
        Libelle_Vue(vue, x, 340, x, 355, texte.c_str(), GV_GRIS, GV_NOIR, 13, 6, 550, POLICE_TIMES);
    }
    const char* unite = p->Base_Heure == 1 ? "(H)" : "(s)";
    // In mode 1 the last label sits at x 260, inside the 250..270 unit box, so with unite_decalee
    // the unit moves to 240..260.
    if (mode1 && unite_decalee)
        Libelle_Vue(vue, 240, 340, 260, 355, unite, GV_GRIS, GV_NOIR, 13, 6, 550, POLICE_TIMES);
    else
        Libelle_Vue(vue, 250, 340, 270, 355, unite, GV_GRIS, GV_NOIR, 13, 6, 550, POLICE_TIMES);
}

void Dessine_Legende(HWND vue, HDC dc) {
    const int t = Type();
    // RINKA's legend shows rows 0..2 for the first quantity and 3..4 for the second. Row k of
    // section s reads group GROUPE_RINKA+k+5*(s-1); section 2, row 3 gives GROUPE_RINKA+8.
    if (t == TYPE_RINKA) {
        const int q = pParam->Grandeur_Affichee;
        const int s = pParam->Section_Type70;
        if (s < 1 || s > 4) return;
        const int rang = Etat(vue).Capteur_RINKA_Courant;
        if (rang < 1 || rang > NB_COURBES_MAX) return;
        for (int k = q == 0 ? 0 : 3; k <= (q == 0 ? 2 : 4); ++k) {
            const int g = GROUPE_RINKA + k + 5 * (s - 1);
            const Voie_Groupe* groupe = Groupe(g);
            const Bloc_Courbe* b = Courbe(g, 0);
            // The entry at the current RINKA sensor's rank is used, and a row whose entry has
            // sensor 0 stays blank.
            if (groupe == nullptr || b == nullptr || groupe[rang].capteur == 0) continue;
            Nom_Legende(vue, k, groupe[rang].nom);
            Marque_Couleur(dc, k, b->couleur);
        }
        return;
    }
    const Voie_Groupe* groupe = Groupe(t);
    if (groupe == nullptr) return;
    // Entry i+1 of the group table describes curve i, so entry 0 is never read here; inactive
    // curves leave their row blank.
    for (int i = 0; i < Etat(vue).Nombre_Courbes_Max; ++i) {
        if (groupe[i + 1].actif == 0) continue;
        Nom_Legende(vue, i, groupe[i + 1].nom);
        if (const Bloc_Courbe* b = Courbe(t, i)) Marque_Couleur(dc, i, b->couleur);
    }
}

int Largeur_Menu(HWND vue, int item, const char* texte) {
    // An item outside the menu gets the default width. Otherwise the text is fitted to the room
    // from the item's left edge to 2 px inside the menu's right edge.
    if (item < 0 || item >= NB_ITEMS_MENU) return GV_LARGEUR_MENU;
    const int place = GV_MENU_GAUCHE.right - 2 - GV_ITEMS_MENU[item].texte.left;
    return Largeur_Ajustee(vue, texte, GV_HAUTEUR_MENU, GV_LARGEUR_MENU, GV_GRAISSE_MENU, POLICE_ARIEL,
                           place);
}

void Dessine_Menu_Gauche(HWND vue, int survol, bool avec_traitement) {
    // The hovered item is red. The recording item is blue while recording is active and it is not
    // hovered. The processing item is skipped when avec_traitement is false.
    const bool active = pParam->Sauvegarde_Active == 1;
    for (int i = 0; i < NB_ITEMS_MENU; ++i) {
        if (i == MG_TRAITEMENT && !avec_traitement) continue;
        COLORREF couleur = survol == i ? GV_ROUGE : GV_NOIR;
        if (i == MG_SAUVEGARDE && survol != i && active) couleur = GV_BLEU;
        const char* texte = Texte_Menu_Gauche(i, active);
        Texte_Vue(vue, GV_ITEMS_MENU[i].texte, texte, GV_JAUNE, couleur, GV_HAUTEUR_MENU,
                  Largeur_Menu(vue, i, texte), GV_GRAISSE_MENU, POLICE_ARIEL);
    }
}

void Dessine_Nom_Fichier(HWND vue, bool des_24) {
    // Texte_Fichier_Resultat sets dessine; when it stays false, nothing is drawn.
    bool dessine = false;
    const std::string texte = Texte_Fichier_Resultat(pParam->Format_Fichier, pParam->NomFichier,
                                                     pParam->Table_Access, dessine, des_24);
    if (!dessine) return;
    // The label cut at 24 characters is drawn whenever asked for; the one of
    // the ticks only when it changed.
    const RECT& r = GV_LIBELLE_FICHIER;
    if (Boite_A_Jour(vue, r, "F" + texte) && !des_24) return;
    // The value box writes from 4 pixels inside its left edge; the text stays
    // inside its bevel.
    const int largeur = Largeur_Ajustee(vue, texte.c_str(), 12, 5, 500, POLICE_TIMES, r.right - r.left - 6);
    Affichage_Valeur_STR_Pol(vue, texte.c_str(), r, GV_OLIVE, GV_NOIR, 10, 15, 2, 12, largeur, 500,
                             POLICE_TIMES);
}

void Dessine_Indicateurs_Sauvegarde(HWND vue, HDC dc) {
    ParamBlock* p = pParam;
    // A processing method above 1 selects the "_T" variants of both lights.
    const bool traitement = p->Methode_Traitement > 1;
    const RECT& libelle = GV_ITEMS_MENU[MG_SAUVEGARDE].texte;
    const char* texte = Texte_Menu_Gauche(MG_SAUVEGARDE, p->Sauvegarde_Active == 1);
    const int largeur = Largeur_Menu(vue, MG_SAUVEGARDE, texte);
    // While recording, the label is blue with the green light; otherwise it is black with the red
    // light.
    if (p->Sauvegarde_Active == 1) {
        Texte_DC(dc, libelle, texte, GV_JAUNE, GV_BLEU, GV_HAUTEUR_MENU, largeur, GV_GRAISSE_MENU,
                 POLICE_ARIEL);
        Image(dc, traitement ? "FEU_VERT_FICHIER_T" : "FEU_VERT_FICHIER", GV_LUMIERE);
    } else {
        Texte_DC(dc, libelle, texte, GV_JAUNE, GV_NOIR, GV_HAUTEUR_MENU, largeur, GV_GRAISSE_MENU,
                 POLICE_ARIEL);
        Image(dc, traitement ? "FEU_ROUGE_FICHIER_T" : "FEU_ROUGE_FICHIER", GV_LUMIERE);
    }
    // TypeSauvegarde 1 shows "C" and 0 shows "T"; any other value draws no box at all.
    if (p->TypeSauvegarde == 1 || p->TypeSauvegarde == 0) {
        Cadre(dc, GV_CADRE_TYPE_SAUVEGARDE, GV_JAUNE, 10);
        Texte_DC(dc, GV_TYPE_SAUVEGARDE, p->TypeSauvegarde == 1 ? "C" : "T", GV_JAUNE, GV_BLEU, 16, 7, 650,
                 POLICE_ARIEL);
    }
}

void Peint_Groupe_Visu(HWND vue) {
    // The paint covers the boxes the ticks draw; the tick after it draws them
    // all again.
    Oublie_Boites(vue);
    // GetDC's context is not limited to the update region as BeginPaint's is. The legend and the
    // graph curves are drawn through it, and it is released only after EndPaint.
    HDC dcw = GetDC(vue);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(vue, &ps);
    const int t = Type();
    // Without a family type, the graph and legend panels are not framed, and step 10 below draws
    // no graph.
    const bool famille = Type_Famille(t);

    Bord_Grave(vue, dc);

    if (famille) {
        Cadre(dc, GV_PANNEAU_GRAPHE, GV_GRIS, 5);
        Cadre(dc, GV_FOND_GRAPHE, GV_NOIR, 10);
        Cadre(dc, GV_PANNEAU_LEGENDE, GV_GRIS, 5);
        Cadre(dc, GV_BANDE_LEGENDE, GV_NOIR, 10);
    }
    Cadre(dc, GV_PANNEAU_FAMILLES, GV_GRIS, 5);
    Cadre(dc, GV_COLONNE_FAMILLES, GV_GRIS, 10);
    Cadre(dc, 115, 330, 155, 350, GV_GRIS, 10);
    Cadre(dc, GV_PANNEAU_MENU, GV_GRIS, 5);
    Cadre(dc, GV_MENU_GAUCHE, GV_JAUNE, 10);
    Cadre(dc, GV_PANNEAU_RESEAU, GV_GRIS, 5);
    Cadre(dc, GV_INSET_RESEAU, GV_GRIS, 10);
    Cadre(dc, 112, 282, 158, 308, GV_GRIS, 10);
    Cadre(dc, 157, 282, 176, 308, GV_GRIS, 10);
    Cadre(dc, 112, 327, 158, 353, GV_GRIS, 10);
    Cadre(dc, 157, 327, 176, 353, GV_GRIS, 10);
    Cadre(dc, GV_PANNEAU_STATISTIQUES, GV_GRIS, 5);
    Cadre(dc, GV_INSET_STATISTIQUES, GV_GRIS, 10);

    // The recording item as stopped: step 9 draws it as the state wants.
    for (int i = 0; i < NB_ITEMS_MENU; ++i) {
        const char* texte = Texte_Menu_Gauche(i, false);
        Texte_DC(dc, GV_ITEMS_MENU[i].texte, texte, GV_JAUNE, GV_NOIR, GV_HAUTEUR_MENU,
                 Largeur_Menu(vue, i, texte), GV_GRAISSE_MENU, POLICE_ARIEL);
    }
    Libelle_DC(dc, 40, 285, 100, 300, D2[0], GV_GRIS, GV_NOIR, 15, 7, 550, POLICE_ARIEL);
    Libelle_DC(dc, 40, 325, 100, 340, D2[0], GV_GRIS, GV_NOIR, 15, 7, 550, POLICE_ARIEL);
    Libelle_DC(dc, 40, 340, 100, 355, D2[5], GV_GRIS, GV_NOIR, 15, 7, 550, POLICE_ARIEL);

    if (famille) {
        Dessine_Legende(vue, dcw);
        if (const char* titre = Titre_Famille(t)) {
            Texte_DC(dc, GV_TITRE_FAMILLE, titre, GV_GRIS, GV_NOIR, 16, 8, 650, POLICE_TIMES);
        }
    }
    // The steps run in this order so the recording indicators come last and overwrite the stopped
    // label drawn above.
    Cadre_Tableau(dc);
    Panneau_Statistiques(vue, dc);
    if (famille) Graphe_Complet(vue, dc, dcw);
    Colonne_Familles(vue, dc);
    Dessine_Indicateurs_Sauvegarde(vue, dc);

    EndPaint(vue, &ps);
    ReleaseDC(vue, dcw);
    // Boxes are forgotten at both the start and the end, so nothing recorded while painting counts
    // as already drawn for the next tick.
    Oublie_Boites(vue);
}
