// Editing of the graph by clicks: the processing indicator, the quantity and
// time-unit pictures, and the in-place boxes of the scale values and of the
// time base, with the limits the acquisition plan puts on the time base.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "sensors/acquisition_plan.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "views/common/dialogue.h"
#include "views/groupe/base_temps.h"
#include "views/groupe/groupe_visu.h"

namespace {

// The scale values of the graph: beyond a billion, the span between them
// and the positions of the points would leave the doubles.
constexpr Bornes BORNES_ECHELLE = BORNES_GRANDEUR;

RECT R(int g, int h, int d, int b) { return RECT{g, h, d, b}; }

int Sens() { return pParam->Sens_defilement_graphique == 1 ? 1 : 0; }

void Message(HWND vue, const Resultat_Base_Temps& r) {
    const bool grand = r.message == Message_Base_Temps::Trop_Grand_Secondes ||
                       r.message == Message_Base_Temps::Trop_Grand_Heures;
    const std::string texte = Texte_Message_Base_Temps(grand ? D1[30] : D1[29], r);
    Boite_Message(vue, texte.c_str(), grand ? D1[28] : D1[27], MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
}

void Ferme_Boite(Etat_Groupe_Visu& e) {
    SetFocus(nullptr);
    if (e.hEditValeur != nullptr) {
        DestroyWindow(e.hEditValeur);
        e.hEditValeur = nullptr;
    }
}

// Whole text of the open box, however long.
std::string Texte_Boite(const Etat_Groupe_Visu& e) { return Texte_Controle(e.hEditValeur); }

int Temps_Minimum_Actif() { return Temps_Minimum(pParam->Periode_Rack, pParam->Nb_Racks_Actifs); }

void Applique(const Resultat_Base_Temps& r) {
    ParamBlock* p = pParam;
    // The state file keeps the time base in whole seconds: the time base in
    // use is the one the next start reads back.
    p->Base_Temps = std::trunc(r.base_temps);
    const std::string texte = Texte_Secondes(r.base_temps);
    std::snprintf(p->Timing_bases_String, sizeof p->Timing_bases_String, "%s", texte.c_str());
    Met_A_Jour_Periode_Affichage();
}

// The check shared by the time-base box and GV_BASE_TEMPS.
void Verifie(HWND vue, Etat_Groupe_Visu& e, double v) {
    ParamBlock* p = pParam;
    if (p->Base_Heure == 1) {
        const std::string texte = Texte_Secondes(v);
        std::snprintf(p->Timing_bases_String, sizeof p->Timing_bases_String, "%s", texte.c_str());
    }
    const Resultat_Base_Temps r = Verifie_Base_Temps(v, p->Base_Heure, Temps_Minimum_Actif());
    if (!r.accepte) Message(vue, r);
    Ferme_Boite(e);
    e.Origine_Courbe = Sens() == 0 ? 0 : NB_POINTS_COURBE;
    if (r.accepte) {
        Invalide(vue, 270, 340, 658, 356, TRUE);
        UpdateWindow(vue);
    }
    Applique(r);
}

void Redessine_Axe(HWND vue, double plage_max) {
    HDC dc = GetDC(vue);
    Dessine_Axe_Temps(vue, dc, plage_max, true);
    ReleaseDC(vue, dc);
}

void Bascule_Unite_Temps(HWND vue, Etat_Groupe_Visu& e) {
    ParamBlock* p = pParam;
    const bool vers_heures = p->Base_Heure == 0;
    const Resultat_Bascule b = Bascule_Unite(p->Timing_bases_String, vers_heures, Temps_Minimum_Actif());
    p->Base_Heure = vers_heures ? 1 : 0;
    if (!b.base.accepte) {
        Message(vue, b.base);
        if (!vers_heures) Ferme_Boite(e);
    } else if (!vers_heures && !b.inchange) {
        Ferme_Boite(e);
    }
    if (b.base.accepte && !b.inchange) {
        Invalide(vue, GV_BANDE_AXE_TEMPS);
        UpdateWindow(vue);
    }
    Applique(b.base);
    HDC dc = GetDC(vue);
    if (vers_heures) {
        HBRUSH gris = CreateSolidBrush(GV_GRIS);
        const RECT bande = R(269, 342, 650, 352);
        FillRect(dc, &bande, gris);
        DeleteObject(gris);
    }
    Dessine_Axe_Temps(vue, dc, 10000.0, true);
    ReleaseDC(vue, dc);
    Vide_Courbes(GROUPE_RINKA);
    Invalide(vue, 470, 330, 520, 395);
}

void Prend_Valeur(HWND vue, Etat_Groupe_Visu& e) {
    ParamBlock* p = pParam;
    p->Affichage_Alarme_Autorise = 1;
    HDC dc = GetDC(vue);
    Efface_Graphe(vue, dc);
    ReleaseDC(vue, dc);
    const int g = p->Type_Capteur_Affiche;
    const bool q2 = p->Grandeur_Affichee == 1;
    double& max = q2 ? p->Ordonnee_Max_2[g] : p->Ordonnee_Max[g];
    double& min = q2 ? p->Ordonnee_Min_2[g] : p->Ordonnee_Min[g];
    switch (e.Zone_Edition) {
    case ZONE_MAXIMUM:
    case ZONE_MINIMUM: {
        const std::string texte = Texte_Boite(e);
        Ferme_Boite(e);
        const bool maximum = e.Zone_Edition == ZONE_MAXIMUM;
        double v = 0.0;
        if (!Lit_Saisie_Bornee(texte.c_str(), BORNES_ECHELLE, v)) {
            // A text that is no number, or a scale whose span the drawing
            // could not compute: the scale stays as it was.
            Saisie_Refusee(vue, Nom_Bornes(maximum ? "Ordonnee_Max" : "Ordonnee_Min", BORNES_ECHELLE));
            break;
        }
        const bool accepte = maximum ? v > min : v < max;
        if (!accepte) {
            Boite_Message(vue, maximum ? D3[42] : D3[43], D1[28], MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
            break;
        }
        (maximum ? max : min) = v;
        const RECT boite = maximum ? GV_VALEUR_MAX : GV_VALEUR_MIN;
        Affichage_Valeur_Seul(vue, v, 10, 4, boite, GV_GRIS, GV_NOIR, 2, 15, 7, 550, POLICE_TIMES);
        InvalidateRect(vue, &boite, FALSE);
        UpdateWindow(vue);
        break;
    }
    case ZONE_BASE_TEMPS: {
        // Read whole, and only the checked time base is stored: the text
        // typed never reaches Timing_bases_String, so the state file never
        // holds "1,5".  A text that is no number keeps the time base and
        // the curves as they are.
        const std::string texte = Texte_Boite(e);
        double lu = 0.0;
        if (!Lit_Nombre_Saisi(texte.c_str(), lu)) {
            Ferme_Boite(e);
            Saisie_Refusee(vue, "Timing_bases_String");
            break;
        }
        Verifie(vue, e, p->Base_Heure == 1 ? lu * 3600.0 : lu);
        Redessine_Axe(vue, 100000.0);
        Vide_Courbes(GROUPE_RINKA);
        break;
    }
    default:
        break;
    }
}

void Ouvre_Boite(HWND vue, Etat_Groupe_Visu& e, int zone, POINT coin, double valeur) {
    e.Zone_Edition = zone;
    Ecarte_Alarme();
    char texte[64];
    _gcvt(valeur, 6, texte);
    e.hEditValeur = CreateWindowExA(0, "EDIT", texte, WS_CHILD | WS_VISIBLE, coin.x, coin.y, 60, 20, vue,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(GV_EDIT_VALEUR)),
                                  hInstAppli, nullptr);
}

}  // namespace

void Met_A_Jour_Periode_Affichage() {
    Periode_Affichage_Ticks =
        Periode_Affichage(pParam->Base_Temps, pParam->Periode_Rack, pParam->Nb_Racks_Actifs);
    Compteur_Affichage = 0;
}

void Clic_Bouton_Gauche(HWND vue, WPARAM, LPARAM l) {
    Etat_Groupe_Visu* etat = Etat_Groupe(vue);
    ParamBlock* p = pParam;
    const int g = p->Type_Capteur_Affiche;
    // The graph of every family shown can be edited.
    if (etat == nullptr || !Type_Famille(g)) return;
    Etat_Groupe_Visu& e = *etat;
    const int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    e.Souris_X = x;
    e.Souris_Y = y;

    if (Dans(GV_ZONE_TRAITEMENT, x, y)) {
        if (p->NB_MODELES != 0 && p->Methode_Traitement != 1) {
            p->Traitement_Actif = p->Traitement_Actif == 0 ? 1 : 0;
        }
        Invalide(vue, GV_ZONE_TRAITEMENT, TRUE);
        UpdateWindow(vue);
        Invalide(vue, 302, 427, 917, 608);
        UpdateWindow(vue);
    }
    if (Dans(GV_ZONE_UNITE, x, y)) {
        p->Grandeur_Affichee = p->Grandeur_Affichee == 0 ? 1 : 0;
        Invalide(vue, GV_ZONE_UNITE);
        UpdateWindow(vue);
        Invalide(vue, 210, 45, 638, 333);
        UpdateWindow(vue);
        Invalide(vue, GV_LEGENDE_RINKA);
        Invalide(vue, GV_BANDE_LEGENDE);
    }
    if (Dans(GV_ZONE_UNITE_TEMPS, x, y)) Bascule_Unite_Temps(vue, e);
    if (e.hEditValeur != nullptr) {
        Prend_Valeur(vue, e);
        Invalide(vue, GV_GRAPHE);
        UpdateWindow(vue);
    }
    const bool q2 = p->Grandeur_Affichee == 1;
    const POINT coin_max = {GV_VALEUR_MAX.left, GV_VALEUR_MAX.top};
    const POINT coin_min = {GV_VALEUR_MIN.left, GV_VALEUR_MIN.top};
    if (Dans(GV_VALEUR_MAX, x, y)) {
        Ouvre_Boite(vue, e, ZONE_MAXIMUM, coin_max, q2 ? p->Ordonnee_Max_2[g] : p->Ordonnee_Max[g]);
        Invalide(vue, GV_GRAPHE);
        UpdateWindow(vue);
    } else if (Dans(GV_VALEUR_MIN, x, y)) {
        Ouvre_Boite(vue, e, ZONE_MINIMUM, coin_min, q2 ? p->Ordonnee_Min_2[g] : p->Ordonnee_Min[g]);
    } else if (Dans(GV_ZONE_BASE_TEMPS, x, y)) {
        Ouvre_Boite(vue, e, ZONE_BASE_TEMPS, GV_BOITE_BASE_TEMPS,
                    p->Base_Heure == 1 ? p->Base_Temps / 3600.0 : p->Base_Temps);
        Invalide(vue, GV_GRAPHE);
        UpdateWindow(vue);
    }
}

void Verifie_Base_Temps_Etat(HWND vue) {
    Etat_Groupe_Visu* e = Etat_Groupe(vue);
    if (e == nullptr) return;
    ParamBlock* p = pParam;
    // Sent by the restore, which nobody asked for: the time base it read is
    // bounded without a box, and told when it changes.  In hours it is the
    // stored one that is checked (the re-planning of the restore has put the
    // cycle's own in Base_Temps meanwhile), so the operator's 20 h stay 20 h.
    if (p->Base_Heure == 0 || p->Base_Heure == 1) {
        const std::string lu(p->Timing_bases_String, strnlen(p->Timing_bases_String, sizeof p->Timing_bases_String));
        const Resultat_Base_Temps r = Borne_Base_Temps_Restauree(lu, p->Base_Heure, Temps_Minimum_Actif());
        if (!r.accepte) {
            const bool grand = r.message == Message_Base_Temps::Trop_Grand_Secondes ||
                               r.message == Message_Base_Temps::Trop_Grand_Heures;
            Avis(Texte_Message_Base_Temps(grand ? D1[30] : D1[29], r) + "\nTiming_bases_String=" + lu,
                 grand ? D1[28] : D1[27]);
        }
        Ferme_Boite(*e);
        e->Origine_Courbe = Sens() == 0 ? 0 : NB_POINTS_COURBE;
        Invalide(vue, 270, 340, 658, 356, TRUE);
        Applique(r);
    }
    Redessine_Axe(vue, 100000.0);
    Vide_Courbes(NB_GROUPES - 1);
    Invalide(vue, GV_GRAPHE);
    UpdateWindow(vue);
}
