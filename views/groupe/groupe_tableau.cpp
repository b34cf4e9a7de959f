// Value table and statistics panel of the sensor-group view, brought up to
// date at every acquisition tick (GV_AFFICHE_TABLEAU) from the records the
// tick and the statistics command have just written: only the boxes whose
// text or colours changed are drawn.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/globals.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "sensors/conversion.h"
#include "sensors/types_capteurs.h"
#include "views/groupe/groupe_visu.h"
#include "views/groupe/tableau.h"
#include "sensors/tables_etalonnage.h"

namespace {

// Redraws the value table and the statistics panel of the group view, one small box at a time.
// Affiche_Tableau builds a context string from the network, the family, the first slot, the RINKA
// slot, the circulating flag and the slot and type of each column, and forgets every remembered
// box when that string changes. It then draws the panel (Panneau), one column per sensor (Colonne,
// or Colonne_RINKA for the chosen RINKA sensor), and grey blanks for unused columns. Every helper
// first calls Boite_A_Jour with the box's rectangle and a key made of its text and colour class.
// The helper draws only when that call returns false. The remembered boxes live in the window's
// Etat_Groupe_Visu, so each view keeps its own list.
RECT R(int g, int h, int d, int b) { return RECT{g, h, d, b}; }

// All four edges must match; boxes that only overlap do not count as the same zone.
bool Meme_Zone(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The text of a value as the value boxes write it.
std::string Texte_Valeur(double x, int decimales) {
    // The precision is clamped to 0..10: x = 3.14159 with 2 decimals gives "3.14", and -1 decimals
    // gives "3".
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.*f", std::clamp(decimales, 0, 10), x);
    return texte;
}

// The key starts with "V" when the box is active and "v" when it is not, so switching state
// redraws the box even when the text stays the same. An inactive box always shows 0.0 in grey, for
// example "v0.00" with 2 decimals.
void Valeur(HWND v, double x, int decimales, RECT r, bool active) {
    if (Boite_A_Jour(v, r, (active ? "V" : "v") + Texte_Valeur(active ? x : 0.0, decimales)))
        return;
    Affichage_Valeur_Pol(v, active ? x : 0.0, 10, decimales, r, active ? GV_OLIVE : GV_GRIS,
                         active ? GV_NOIR : GV_GRIS_FONCE, 10, 15, 2, 14, 6, 550, POLICE_TIMES);
}

void Coloree(HWND v, double x, double testee, int decimales, RECT r, bool kyl) {
    const double bas = kyl ? -10.0 : 0.0, haut = 10.0, centre = kyl ? 0.0 : 5.0,
                 marge = kyl ? 1.0 : 0.5;
    // The colours follow the class of the tested value.
    const int classe = Saturation_Valeur(v, x, testee, bas, haut, centre, marge);
    if (Boite_A_Jour(v, r, (kyl ? "K" : "C") + std::to_string(classe) + Texte_Valeur(x, decimales)))
        return;
    Affichage_Valeur_Pol_Intervalle(v, x, testee, 10, decimales, r, 0, 10, 15, 2, 14, 6, 550, bas, haut,
                                    centre, marge, GV_ROUGE, GV_VERT, GV_OLIVE, GV_ORANGE, GV_BLANC,
                                    GV_NOIR, GV_NOIR, GV_NOIR, POLICE_TIMES);
}

// Columns are 77 px apart and rows 25 px apart: Case(1, 2) = {379, 507, 445, 528}.
RECT Case(int c, int r) { return R(302 + 77 * c, 457 + 25 * r, 368 + 77 * c, 478 + 25 * r); }

// The statistics come from slot 0 of the current network, at the index the family gives as
// type_statistique. Rows 0 to 2 show moyenne_1 with 3 decimals and moyenne_2 and ecart_type_2 with
// 2 decimals. Rows 3 and 4 show the circuit, and row 5 shows the record count.
void Panneau(HWND v) {
    ParamBlock* p = pParam;
    const int t = p->Type_Capteur_Affiche;
    const Lignes_Statistiques l = Statistiques_Famille(t);
    // A family without a panel draws nothing here, not even the file name.
    if (!l.panneau) return;
    const SensorRecord& stat = Tab_Reseaux[Reseau_Courant]->capteur[0];
    const int e = l.type_statistique;
    // Row k is the first statistics box moved down by k steps.
    auto boite = [](int k) { return Decale(GV_VALEUR_STATISTIQUE, 0, GV_PAS_STATISTIQUES * k); };
    const double valeurs[3] = {stat.moyenne_1[e], stat.moyenne_2[e], stat.ecart_type_2[e]};
    const int decimales[3] = {3, 2, 2};
    for (int k = 0; k < 3; ++k) {
        // A row marked Rien is left undrawn, and any other state than Valeur draws a grey zero.
        if (l.ligne[k] == Etat_Ligne::Rien) continue;
        Valeur(v, valeurs[k], decimales[k], boite(k), l.ligne[k] == Etat_Ligne::Valeur);
    }
    if (p->CircuitCirculant == 1) {
        // The circuit's pressure, whatever network is shown.
        p->Pression_Circuit = Pression_Circuit_Capteur(*p);
        // Not read yet: an empty grey box rather than a number.
        Valeur(v, std::isfinite(p->Pression_Circuit) ? p->Pression_Circuit : 0.0, 3, boite(3),
              std::isfinite(p->Pression_Circuit));
        // The water temperature is always active, with 1 decimal.
        Valeur(v, p->Circulant_temperature_circul_eau, 1, boite(4), true);
    }
    // Every family shows the number of records written.
    Valeur(v, p->Nombre_Enregistrements, 0, boite(5), true);
    Dessine_Nom_Fichier(v);
}

void Colonne(HWND v, HDC dc, int c, const SensorRecord& s) {
    const int t = s.type;
    // The buffer is one byte longer than nom and zero-filled, so a name that fills the whole field
    // still ends in a terminator.
    char nom[sizeof s.nom + 1] = {};
    std::memcpy(nom, s.nom, sizeof s.nom);
    if (!Boite_A_Jour(v, R(302 + 77 * c, 432, 368 + 77 * c, 453), std::string("N") + nom)) {
        Cadre(dc, 302 + 77 * c, 432, 368 + 77 * c, 453, GV_GRIS, 5);
        Des_Texte_Relief_Pol_Hwnd(v, 305 + 77 * c, 435, 360 + 77 * c, 450, nom, GV_GRIS, GV_ROUGE,
                                  2, 13, 5, 550, POLICE_ARIEL);
    }
    // Indices 1 and 2 are the displayed quantities, and indices 10 and 11 are the values Coloree
    // tests to pick their colours.
    const double q1 = s.valeur[1], q2 = s.valeur[2], brutA = s.valeur[10], brutB = s.valeur[11];
    const double R1 = s.ecart_ref_1[1], R2 = s.ecart_ref_2[1];
    const double M1 = s.ecart_moyenne_1[1], M2 = s.ecart_moyenne_2[1];
    // etat_affichage gives the decimals of each quantity, and which index is used depends on the
    // family.
    const int32_t* d = s.etat_affichage;
    const TypeCapteur* type = Type_Capteur(t);
    // For an unknown type the name box is drawn but no values are.
    if (type == nullptr) return;
    const bool a_q1 = (type->grandeurs & GRANDEUR_1) != 0;
    const bool a_q2 = (type->grandeurs & GRANDEUR_2) != 0;
    switch (type->vue.famille) {
    case Famille::HLS: case Famille::ZORT: case Famille::WPS1D: case Famille::DT:
    case Famille::DOUBLE_ZORT: {
        const Famille f = type->vue.famille;
        // DT and DOUBLE_ZORT take the second quantity's decimals from index 2, and the other three
        // families take them from index 3.
        const int d2 = (f == Famille::DT || f == Famille::DOUBLE_ZORT) ? d[2] : d[3];
        Coloree(v, q1, brutA, d[1], Case(c, 0), false);
        Valeur(v, R1, d[1], Case(c, 1), true);
        Valeur(v, M1, d[1], Case(c, 2), true);
        if (a_q2) {
            Coloree(v, q2, brutB, d2, Case(c, 3), false);
            Valeur(v, R2, d2, Case(c, 4), true);
            Valeur(v, M2, d2, Case(c, 5), true);
        } else {
            // Without a second quantity, rows 3 to 5 become grey zeros so they do not keep the
            // previous sensor's values.
            for (int r = 3; r <= 5; ++r) Valeur(v, 0.0, d2, Case(c, r), false);
        }
        break;
    }
    case Famille::WPS2D:
        Coloree(v, q1, brutA, d[4], Case(c, 0), false);
        Valeur(v, R1, d[4], Case(c, 1), true);
        Coloree(v, q2, brutB, d[5], Case(c, 2), false);
        Valeur(v, R2, d[5], Case(c, 3), true);
        for (int r = 4; r <= 5; ++r) {
            // These fillers are 2 px taller than Case and share the key "G".
            const RECT zone = R(302 + 77 * c, 457 + 25 * r, 368 + 77 * c, 480 + 25 * r);
            if (!Boite_A_Jour(v, zone, "G")) Des_Rectangle_pl_seul(v, zone, GV_GRIS);
        }
        break;
    case Famille::KYL:
        if (a_q1) {
            Coloree(v, q1, brutA, d[1], Case(c, 0), true);
            Valeur(v, R1, d[1], Case(c, 1), true);
        } else {
            // A missing KYL quantity shows grey zeros with 3 decimals.
            Valeur(v, 0.0, 3, Case(c, 0), false);
            Valeur(v, 0.0, 3, Case(c, 1), false);
        }
        if (a_q2) {
            Coloree(v, q2, brutB, d[2], Case(c, 2), true);
            Valeur(v, R2, d[2], Case(c, 3), true);
        } else {
            Valeur(v, 0.0, 3, Case(c, 2), false);
            Valeur(v, 0.0, 3, Case(c, 3), false);
        }
        break;
    // RINKA columns are drawn by Colonne_RINKA.
    case Famille::RINKA: case Famille::Aucune:
        break;
    }
}

void Colonne_RINKA(HWND v, HDC dc, SensorRecord& s) {
    float tension_f[12] = {};
    int tension_uint[12] = {};
    char nom[sizeof s.nom + 1] = {};
    std::memcpy(nom, s.nom, sizeof s.nom);
    if (!Boite_A_Jour(v, R(227, 407, 298, 428), std::string("N") + nom)) {
        Cadre(dc, 227, 407, 298, 428, GV_GRIS, 5);
        Des_Texte_Relief_Pol_Hwnd(v, 235, 410, 290, 425, nom, GV_GRIS, GV_ROUGE, 2, 13, 5, 550,
                                  POLICE_ARIEL);
    }
    // Voltages 9 to 17 go to entries 3 to 11, and entries 0 to 2 stay zero.
    for (int k = 0; k <= 8; ++k) tension_f[3 + k] = static_cast<float>(s.valeur[9 + k]);
    if (pParam->Capteurs_Type70 == 1) {
        // A sensor whose tables could not be built keeps its last results.
        if (const TablesEtalonnage* tables = Reference_Vers<TablesEtalonnage>(s.tables_etalonnage)) {
            TablesEtalonnage::Volts_Vers_Points(tension_f, tension_uint, 10);
            tables->Calcul_Paires(0, tension_uint, s.valeurs_type70);
        }
    }
    // There are four groups 170 px apart with five rows each, and the value index is 5*j + r: j =
    // 2, r = 3 reads entry 13 at x = 642.
    for (int j = 0; j < 4; ++j) {
        for (int r = 0; r < 5; ++r) {
            Valeur(v, s.valeurs_type70[5 * j + r], s.etat_affichage[0],
                   R(302 + 170 * j, 457 + 25 * r, 368 + 170 * j, 478 + 25 * r), true);
        }
    }
}

// What the table is made of: a table that shows another family, network or
// other sensors in its columns is drawn whole.
std::string Contexte(int n, int F, int P, const Colonnes_Tableau& colonnes) {
    const NetworkRecord& r = *Tab_Reseaux[n];
    std::string c = std::to_string(n) + '/' + std::to_string(F) + '/' + std::to_string(P) + '/' +
                    std::to_string(colonnes.slot_rinka) + '/' +
                    std::to_string(pParam->CircuitCirculant);
    // Each column adds its slot and its type, so a sensor changing type, or a different sensor in
    // a column, forces a full redraw.
    for (int i = 0; i < colonnes.nombre; ++i)
        c += ':' + std::to_string(colonnes.capteur[i]) + '.' +
             std::to_string(r.capteur[colonnes.capteur[i]].type);
    return c;
}

}  // namespace

// Returns true only when a box with exactly this zone and content is already recorded. Otherwise
// it drops every recorded box the zone covers, records the new one and returns false, so the
// caller must draw. Without window state it returns false, so every box is drawn.
bool Boite_A_Jour(HWND vue, const RECT& zone, const std::string& contenu) {
    Etat_Groupe_Visu* e = Etat_Groupe(vue);
    if (e == nullptr) return false;
    std::vector<Boite_Affichee>& boites = e->Boites_Affichees;
    for (const Boite_Affichee& b : boites)
        if (Meme_Zone(b.zone, zone) && b.contenu == contenu) return true;
    // Drawn now: what it covers no longer shows.
    boites.erase(std::remove_if(boites.begin(), boites.end(),
                                [&](const Boite_Affichee& b) {
                                    RECT commun;
                                    // IntersectRect reports no overlap for empty rectangles, so
                                    // Meme_Zone is what removes an identical empty zone.
                                    return IntersectRect(&commun, &b.zone, &zone) != 0 ||
                                           Meme_Zone(b.zone, zone);
                                }),
                 boites.end());
    boites.push_back({zone, contenu});
    return false;
}

// Clearing the context too makes the next Affiche_Tableau see a new context and redraw every box.
void Oublie_Boites(HWND vue) {
    if (Etat_Groupe_Visu* e = Etat_Groupe(vue)) {
        e->Boites_Affichees.clear();
        e->Contexte_Tableau.clear();
    }
}

void Affiche_Tableau(HWND v) {
    const int n = Reseau_Courant;
    // Network 0, networks past the table and missing records draw nothing.
    if (n < 1 || n >= TAILLE_TAB_RESEAUX || Tab_Reseaux[n] == nullptr || pParam == nullptr) return;
    // The DC comes from the registered group view when there is one, and it is released on that
    // same window at the end.
    HDC dc = GetDC(hWndGroupeVisu ? hWndGroupeVisu : v);
    const int F = pParam->Type_Capteur_Affiche;
    // P is the first slot set by the table's scroll bar, or 0 when the family or network is
    // outside Premier_Capteur_Tableau.
    const int P = (F >= 0 && F < NB_TYPES_GROUPES && n <= Nb_Reseaux_Groupes)
                      ? Premier_Capteur_Tableau[n][F]
                      : 0;
    Etat_Groupe_Visu* e = Etat_Groupe(v);
    // Without window state, the first RINKA sensor is used.
    const Colonnes_Tableau colonnes = Scanne_Tableau(n, F, P, e ? e->Capteur_RINKA_Courant : 1);
    if (e) {
        std::string contexte = Contexte(n, F, P, colonnes);
        // The context is compared before anything is drawn, so stale boxes are forgotten before
        // any Boite_A_Jour call.
        if (contexte != e->Contexte_Tableau) {
            Oublie_Boites(v);
            e->Contexte_Tableau = std::move(contexte);
        }
    }
    Panneau(v);
    NetworkRecord& r = *Tab_Reseaux[n];
    for (int c = 0; c < colonnes.nombre; ++c) {
        SensorRecord& s = r.capteur[colonnes.capteur[c]];
        // Of the RINKA sensors, only the one in slot_rinka is drawn.
        if (s.type == TYPE_RINKA) {
            if (colonnes.capteur[c] == colonnes.slot_rinka) Colonne_RINKA(v, dc, s);
        } else {
            Colonne(v, dc, c, s);
        }
    }
    // Columns no sensor holds any more (a channel disabled since) are blanked
    // so they do not keep the values of a sensor that went away.
    if (F != TYPE_RINKA && Type_Famille(F) && colonnes.nombre < NB_COURBES_MAX) {
        HBRUSH gris = CreateSolidBrush(GV_GRIS);
        for (int c = colonnes.nombre; c < NB_COURBES_MAX; ++c) {
            // The blank covers the name row and all value rows of the column. Since it overlaps
            // them, it also drops their remembered boxes, and a sensor that later returns is
            // redrawn.
            const RECT r = R(302 + 77 * c, 432, 369 + 77 * c, 606);
            if (!Boite_A_Jour(v, r, "B")) FillRect(dc, &r, gris);
        }
        // The brush is made and freed on each call.
        DeleteObject(gris);
    }
    ReleaseDC(hWndGroupeVisu ? hWndGroupeVisu : v, dc);
}
