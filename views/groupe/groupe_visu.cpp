// The sensor-group view: the main screen.  Window shell: creation, the
// per-network tables, timers, scroll bars, the hover of the left-hand menu,
// the right-button menu, activation, destruction and the command dispatch.
#include "views/groupe/groupe_visu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "sensors/acquisition_plan.h"
#include "core/abonnements_fenetres.h"
#include "core/commandes_tty.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/nombres.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "sensors/conversion.h"
#include "views/common/defilement.h"
#include "views/common/dessin.h"
#include "views/common/dialogue.h"
#include "views/groupe/enregistrement.h"
#include "views/groupe/statistiques.h"
#include "views/groupe/synoptique_etat.h"

// Main-screen window of sensor groups: GroupeVisuWndProc allocates an Etat_Groupe_Visu at
// WM_NCCREATE, stores it in GWLP_USERDATA, hands it to each handler and deletes it at
// WM_NCDESTROY. The handlers share globals with other views: Reseau_Courant, pParam,
// Premier_Capteur_Tableau and Nombre_Capteurs_Type. Creation starts TIMER_GROUPES, whose single
// tick counts sensors, chooses HLS and builds the groups in that order. GV_LANCE_TIMER starts the
// curve timer. Lecture_Etat_Synoptique stays null until assigned, and Reseau_5_Bloque reads valve
// states through it.
int (*Lecture_Etat_Synoptique)(int reseau, int element) = nullptr;

namespace {

// Bornee(7, 1, 2) = 2 and Bornee(0, 1, 2) = 1.
int Bornee(int v, int bas, int haut) { return v < bas ? bas : (v > haut ? haut : v); }

void Plage_Tableau(Etat_Groupe_Visu& e, int reseau) {
    const int nb = Nombre_Capteurs_Reseau(reseau);
    // A network with no sensors still gets the range 0..0.
    Plage_Barre(e.hScrollTableau, 0, nb > 0 ? nb - 1 : 0);
}

void Invalide_Graphe_Et_Legende(HWND h) {
    Invalide(h, GV_GRAPHE);
    Invalide(h, GV_LEGENDE);
    Invalide(h, GV_MARQUES_LEGENDE);
}

// The graph and the legend after the network or the RINKA sensor changed.
// The whole name column and colour strip go too: the tops of the first colour
// mark and names wider than their box lie outside the narrower zones, and
// would stay from the curves shown before.
void Invalide_Courbes_Affichees(HWND h) {
    Invalide(h, GV_LEGENDE_DROITE);
    Invalide(h, GV_GRAPHE);
    Invalide(h, GV_NOMS_LEGENDE);
    Invalide(h, GV_MARQUES_LEGENDE_ETROITES);
    Invalide(h, GV_LEGENDE);
    Invalide(h, GV_BANDE_LEGENDE);
}

// --- Creation ------------------------------------------------------------------

HWND Barre(HWND parent, DWORD style, int x, int y, int l, int h) {
    return CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | style, x, y, l, h, parent,
                           nullptr, hInstAppli, nullptr);
}

void Creation(HWND h, Etat_Groupe_Visu& e) {
    ParamBlock* p = pParam;
    e.hScrollTableau = Barre(h, SBS_HORZ, 220, 615, 680, 16);
    // A Sens_defilement_graphique other than 0 or 1 leaves the origin as it was.
    if (p->Sens_defilement_graphique == 0) e.Origine_Courbe = 0;
    else if (p->Sens_defilement_graphique == 1) e.Origine_Courbe = NB_POINTS_COURBE;
    e.Nombre_Points_Courbe = NB_POINTS_COURBE;

    // The shown family is taken from Type_HLS before Type_HLS is reset to 0 further down, so the
    // two steps must stay in this order.
    p->Type_Capteur_Affiche = p->Type_HLS + 1;
    for (Bouton_Famille& b : e.Boutons_Famille)
        b = {{GV_X_BOUTON_FAMILLE, -1, GV_X_BOUTON_FAMILLE + GV_LARGEUR_BOUTON_FAMILLE, -1}, 0, 0};

    e.hScrollReseau = Barre(h, SBS_VERT, 160, 285, 13, 20);
    e.hEditReseau = CreateWindowExA(0, "EDIT", "1", WS_CHILD | WS_VISIBLE | WS_BORDER, 115, 285, 40, 20,
                                  h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(GV_EDIT_RESEAU)),
                                  hInstAppli, nullptr);
    // Kept for the layout of the network panel; nothing reacts to it.
    e.hScrollInactif = Barre(h, SBS_VERT, 160, 330, 13, 20);
    e.hScrollBoutons = Barre(h, SBS_VERT, 926, 25, 10, 356);
    // The family buttons span two pages.
    SetScrollRange(e.hScrollBoutons, SB_CTL, 1, 2, TRUE);
    e.Page_Boutons_Famille = 1;

    const int nb = Nombre_Reseaux();
    // The history and group tables are sized by the network count before any timer or command uses
    // them.
    Alloue_Historique(nb);
    Alloue_Tables_Groupes(nb);

    e.Echelle_Y = 30.0;
    e.Origine_X_Graphe = ORIGINE_X_GRAPHE;
    e.Origine_Y_Graphe = ORIGINE_Y_GRAPHE;
    e.Nombre_Courbes_Max = NB_COURBES_MAX;
    e.hEditValeur = nullptr;
    e.Zone_Edition = ZONE_AUCUNE;
    p->Grandeur_Affichee = 0;

    SetScrollRange(e.hScrollReseau, SB_CTL, 1, nb > 0 ? nb : 1, TRUE);
    Reseau_Courant = 1;
    SetWindowTextA(e.hEditReseau, "1");
    SetScrollRange(e.hScrollTableau, SB_CTL, 0, 0, TRUE);
    e.Capteur_RINKA_Courant = 1;
    // -2 matches no hover value (-1 or an item index), so the first mouse move always draws the
    // left menu.
    e.Survol_Dessine = -2;

    if (Instrio_Pret == 1) {
        // Once the main window exists the timer command is handled at once, and otherwise it is
        // posted to run later from the queue.
        if (Fenetre_Principale_Creee == 1) SendMessageA(h, WM_COMMAND, GV_LANCE_TIMER, 0);
        else Poste_Message(h, WM_COMMAND, GV_LANCE_TIMER, 0);
    }
    p->Type_HLS = 0;
    Invalide_Graphe_Et_Legende(h);
    // TIMER_GROUPES fires after one second, and Timer kills it on its first tick.
    SetTimer(h, TIMER_GROUPES, 1000, nullptr);
}

// --- Scroll bars ------------------------------------------------------------------

int Pas_Defilement(int p, int code, int thumb, int ligne, int page) {
    // From p = 3, a line up gives 4 and a page down with a page of 2 gives 1; the thumb codes
    // return the thumb position as it is.
    switch (code) {
    case SB_LINEUP: return p + ligne;
    case SB_LINEDOWN: return p - ligne;
    case SB_PAGEUP: return p + page;
    case SB_PAGEDOWN: return p - page;
    case SB_THUMBPOSITION: return thumb;
    default: return p;
    }
}

// Network 5 may only be shown while the valve groups 4 and 5 of network 1 are
// not both in their settled state 9; a synoptic that does not exist (or has
// not placed its symbols yet) reports no state.
bool Reseau_5_Bloque() {
    // Without a control view or a state reader, network 5 is never blocked.
    if (hWndControleVisu == nullptr || Lecture_Etat_Synoptique == nullptr) return false;
    auto etat = [](int e) { return Lecture_Etat_Synoptique(1, e); };
    return (etat(39) == 9 && etat(40) == 9) || (etat(43) == 9 && etat(44) == 9);
}

void Spin_Reseau(HWND h, Etat_Groupe_Visu& e, int code, int thumb) {
    // The spin steps from the number in the box; from the network shown
    // while the box holds none (blank as the operator types).
    int32_t n = Reseau_Courant;
    if (Lit_Numero_Tape(Texte_Controle(e.hEditReseau).c_str(), n) != NumeroTape::Nombre) n = Reseau_Courant;
    // Up increases the number: the spin's arrows count networks.
    n = Pas_Defilement(n, code, thumb, 1, 2);
    SetScrollPos(e.hScrollReseau, SB_CTL, n, TRUE);
    const int nb = Nombre_Reseaux();
    // Any number outside 1..nb falls back to 1: with 4 networks, a line up from 4 gives 5 and then
    // 1.
    if (n < 1 || n > nb) n = 1;
    // A blocked network 5 shows network 4 instead, on both the bar and the box.
    if (n == 5 && Reseau_5_Bloque()) {
        n = 4;
        SetScrollPos(e.hScrollReseau, SB_CTL, 4, TRUE);
    }
    Reseau_Courant = n;
    // The top view is repainted at once so it follows the new network.
    if (hWndTopVisu != nullptr) {
        InvalidateRect(hWndTopVisu, nullptr, TRUE);
        UpdateWindow(hWndTopVisu);
    }
    std::snprintf(e.Texte_Reseau, sizeof e.Texte_Reseau, "%d", n);
    SetWindowTextA(e.hEditReseau, e.Texte_Reseau);
    Plage_Tableau(e, n);
    // Seven table rows, from -1 to 5, are invalidated.
    for (int i = -1; i <= 5; ++i) Invalide(h, Decale(GV_RANGEE_TABLEAU, 0, GV_PAS_RANGEE * i));
    Invalide_Courbes_Affichees(h);
}

// A position outside 1..2 is clamped and written back, and in that case the family column is not
// redrawn.
void Page_Familles(HWND h, Etat_Groupe_Visu& e, int code, int thumb) {
    int p = Position_Barre(e.hScrollBoutons, code, thumb);
    SetScrollPos(e.hScrollBoutons, SB_CTL, p, TRUE);
    const bool dans_plage = p >= 1 && p <= 2;
    p = Bornee(p, 1, 2);
    if (!dans_plage) SetScrollPos(e.hScrollBoutons, SB_CTL, p, TRUE);
    e.Page_Boutons_Famille = p;
    if (dans_plage) Invalide(h, GV_COLONNE_FAMILLES);
}

void Selecteur_RINKA(HWND h, Etat_Groupe_Visu& e, int code, int thumb) {
    int p = Position_Barre(e.hScrollRINKA, code, thumb);
    SetScrollPos(e.hScrollRINKA, SB_CTL, p, TRUE);
    // A network outside the type table counts 0 RINKA sensors.
    const int nb = Reseau_Courant >= 0 && Reseau_Courant <= Nb_Reseaux_Groupes
                       ? Nombre_Capteurs_Type[Reseau_Courant][TYPE_RINKA]
                       : 0;
    // The position is kept within 1..nb, and at 1 when there are none.
    if (p <= 0) p = 1;
    if (p > nb) {
        p = nb > 0 ? nb : 1;
        SetScrollPos(e.hScrollRINKA, SB_CTL, p, TRUE);
    }
    e.Capteur_RINKA_Courant = p;
    Invalide_Courbes_Affichees(h);
}

// Horizontal scroll of the value table.  The offset is the number of sensor
// slots skipped; it stops where the family's last eight sensors fill the
// table, so the table is never left with empty columns by scrolling.
void Defile_Tableau(HWND h, Etat_Groupe_Visu& e, int code, int thumb) {
    const int g = pParam->Type_Capteur_Affiche;
    const int n = Reseau_Courant;
    // The RINKA family and out-of-range families or networks do not scroll.
    if (g == TYPE_RINKA || g < 0 || g >= NB_TYPES_GROUPES || n < 0 || n > Nb_Reseaux_Groupes) return;
    const int nombre = Nombre_Capteurs_Type[n][g];
    // A family of eight sensors or fewer fits the table and never scrolls.
    if (nombre <= NB_COURBES_MAX) return;
    int p = Position_Barre(e.hScrollTableau, code, thumb, 8);
    // Slot of the eighth sensor of the family counted from its end.
    int maximum = 0;
    int vus = 0;
    const int nb = Nombre_Capteurs_Reseau(n);
    // Slots are counted from the last one down. A sensor counts when its type is the family or
    // belongs to its group, and the slot before the eighth one found is the largest offset.
    for (int s = nb; s >= 1; --s) {
        const int t = Tab_Reseaux[n]->capteur[s].type;
        if (t == g || Groupe_Du_Type(t) == g) {
            if (++vus == NB_COURBES_MAX) {
                maximum = s - 1;
                break;
            }
        }
    }
    p = Bornee(p, 0, maximum);
    // Affiche_Tableau reads this offset as the first column of the table.
    Premier_Capteur_Tableau[n][g] = p;
    SetScrollPos(e.hScrollTableau, SB_CTL, p, TRUE);
    Invalide(h, GV_TABLEAU);
}

// --- Mouse ---------------------------------------------------------------------------

void Survol(HWND h, Etat_Groupe_Visu& e, int x, int y) {
    e.Souris_X = x;
    e.Souris_Y = y;
    int survol = -1;
    const bool dans_menu = Dans(GV_MENU_GAUCHE, x, y);
    if (dans_menu) {
        for (int i = 0; i < NB_ITEMS_MENU; ++i) {
            // When items overlap, the last one that contains the point wins.
            if (Dans(GV_ITEMS_MENU[i].zone, x, y)) survol = i;
        }
    }
    // The menu is redrawn only when the hovered item or the save state changed since the last
    // drawing.
    if (survol == e.Survol_Dessine && pParam->Sauvegarde_Active == e.Sauvegarde_Dessinee) return;
    e.Survol_Dessine = survol;
    e.Sauvegarde_Dessinee = pParam->Sauvegarde_Active;
    Dessine_Menu_Gauche(h, survol, dans_menu);
}

void Menu_Droit(HWND h, int x, int y) {
    const RECT zone = {0, 0, 800, 700};
    // Only right clicks inside the 800 × 700 area open the menu, but the graph is invalidated in
    // every case.
    if (Dans(zone, x, y)) {
        // The alarm is set aside while the menu is open, and allowed again once the menu returns.
        Ecarte_Alarme();
        HMENU menu = Menu_Bouton_Droit();
        POINT pt = {x, y};
        ClientToScreen(h, &pt);
        Porte_Menu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, h);
        DestroyMenu(menu);
        pParam->Affichage_Alarme_Autorise = 1;
    }
    Invalide(h, GV_GRAPHE);
}

void Activation(HWND h, WPARAM w) {
    // Only click activation redraws, and only for a family that has curves.
    if (LOWORD(w) != WA_CLICKACTIVE || !Groupe_Trace(pParam->Type_Capteur_Affiche)) return;
    HDC dc = GetDC(h);
    Efface_Graphe(h, dc);
    ReleaseDC(h, dc);
}

// --- Commands ------------------------------------------------------------------------

Date_Maree Maintenant_UTC() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_s(&utc, &t);
    // tm_yday counts from 0, so 1 January is day 1, and seconds are always 0.
    return Date_Maree{utc.tm_year + 1900, utc.tm_yday + 1, utc.tm_hour, utc.tm_min, 0};
}

// 1 only for the setting 1, and 0 for any other value.
int Sens() { return pParam->Sens_defilement_graphique == 1 ? 1 : 0; }

void Trace_Courbes(HWND h, Etat_Groupe_Visu& e) {
    HDC dc = GetDC(h);
    e.Nombre_Points_Courbe = NB_POINTS_COURBE;
    // g is a reference, so replacing it with its group changes the shown family for every later
    // reader.
    int& g = pParam->Type_Capteur_Affiche;
    if (Groupe_Trace(g) || g == TYPE_RINKA) {
        // The curves of a type are those of its group (the KYL curves those of
        // group 50, whichever KYL type is shown).
        g = Groupe_Du_Type(g);
        Trace_Corps_Graphe(h, dc);
    }
    Defile_Courbes(Reseau_Courant, Sens());
    ReleaseDC(h, dc);
}

void Axe_Temps(HWND h, Etat_Groupe_Visu& e) {
    // The band is painted empty before the axis is drawn over it.
    Invalide(h, GV_BANDE_AXE_TEMPS, TRUE);
    UpdateWindow(h);
    HDC dc = GetDC(h);
    Dessine_Axe_Temps(h, dc, 100000.0, false);
    ReleaseDC(h, dc);
    // After the curves are emptied, the origin goes back to the side the curves scroll from.
    Vide_Courbes(NB_GROUPES - 1);
    e.Origine_Courbe = Sens() == 0 ? 0 : NB_POINTS_COURBE;
}

void Construit(HWND h) {
    // false here and true in the TIMER_GROUPES tick are the only two calls shown.
    Construit_Groupes(Nombre_Reseaux(), Prefixes_RINKA(), false);
    Invalide_Graphe_Et_Legende(h);
    Invalide(h, GV_COLONNE_FAMILLES);
    HDC dc = GetDC(h);
    Dessine_Legende(h, dc);
    ReleaseDC(h, dc);
}

void Invalide_Familles(HWND h) {
    Invalide_Graphe_Et_Legende(h);
    Invalide(h, GV_COLONNE_FAMILLES);
    Invalide(h, GV_ZONE_TITRE_FAMILLE);
    Invalide(h, GV_LIBELLES_LIGNES);
    Invalide(h, GV_TITRE_TABLEAU_ZONE);
}

void Edit_Reseau(HWND h, Etat_Groupe_Visu& e) {
    const std::string texte = Texte_Controle(e.hEditReseau);
    // The typed text is kept as it stands, even when the network chosen differs from it.
    std::snprintf(e.Texte_Reseau, sizeof e.Texte_Reseau, "%s", texte.c_str());
    // Reseau_Saisi decides the network, whether the box must be rewritten and whether the entry is
    // refused.
    const SaisieReseau saisie = Reseau_Saisi(texte.c_str(), Nombre_Reseaux(), Reseau_Courant);
    const int n = saisie.reseau;
    if (saisie.reecrire) SetWindowTextA(e.hEditReseau, std::to_string(n).c_str());
    // The ticks redraw the table and the curves, not the legend: without this
    // the curves of the new network would sit under the names of the old one.
    if (n != Reseau_Courant) Invalide_Courbes_Affichees(h);
    Reseau_Courant = n;
    // DestroyCaret runs after every entry, whether it was accepted or not.
    DestroyCaret();
    Plage_Tableau(e, n);
    // Told once the box shows the network kept: a text that only begins
    // with a number ("1,5") no longer chooses that number.
    if (saisie.refuse) Saisie_Refusee(h, "Reseau");
}

void Commande(HWND h, Etat_Groupe_Visu& e, int id, LPARAM l) {
    ParamBlock* p = pParam;
    switch (id) {
    case GV_DEPART_SAUVEGARDE: Depart_Sauvegarde(h); break;
    case GV_ARRET_SAUVEGARDE: Arret_Sauvegarde(h); break;
    case GV_EDIT_VALEUR: IsWindowEnabled(e.hEditValeur); break;
    case GV_EDIT_RESEAU: Edit_Reseau(h, e); break;
    case GV_MINIMISE: ShowWindow(h, SW_MINIMIZE); break;
    case GV_VERS_CONTROLE: Vers_Fenetre(hWndControleVisu); break;
    case GV_VERS_REGLAGE_RAIL: Vers_Fenetre(hWndNORVA); break;
    case GV_VERS_REGLAGE_BASE: Vers_Fenetre(hWndARVEL); break;
    case GV_VERS_FEUILLE: Vers_Fenetre(hWndFeuilleTraitement); break;
    case GV_LANCE_TIMER:
        if (Instrio_Pret == 1) {
            // The period spreads one time base over the curve's points: with Base_Temps 60 s and
            // 600 points, a tick comes every 100 ms.
            SetTimer(h, TIMER_COURBES,
                     static_cast<UINT>(p->Base_Temps * 1000.0 / e.Nombre_Points_Courbe), nullptr);
        }
        break;
    case GV_CONSTRUIT_GROUPES: Construit(h); break;
    case GV_COMPTE_CAPTEURS:
        // The sensors are counted before the family areas are invalidated, so the next paint shows
        // the new counts.
        Compte_Capteurs(Nombre_Reseaux());
        Invalide_Familles(h);
        break;
    case GV_CHOIX_HLS:
        Choix_HLS(Reseau_Courant, p->Type_HLS, p->Type_Capteur_Affiche);
        Invalide_Familles(h);
        // Each of the four RINKA sections has its heading and its lines invalidated.
        for (int i = 0; i < 4; ++i) {
            Invalide(h, Decale(GV_TETE_SECTION_RINKA, GV_PAS_SECTION_RINKA * i, 0));
            Invalide(h, Decale(GV_LIGNES_SECTION_RINKA, GV_PAS_SECTION_RINKA * i, 0));
        }
        Invalide(h, GV_CADRE_COURBES);
        Invalide(h, GV_SECTION_RINKA);
        break;
    case GV_CORRECTION_MAREE:
        Correction_Maree(LOWORD(l), Nombre_Reseaux(),
                         p->Methode_Traitement != 1 && p->Traitement_Actif == 1, Maintenant_UTC(),
                         Effet_Composante_Installe());
        break;
    case GV_AFFICHE_TABLEAU: Affiche_Tableau(h); break;
    case GV_STATISTIQUES:
        Calcule_Statistiques(Nombre_Reseaux(), p->Type_Capteur_Affiche);
        // The sensors now hold what their racks read.
        Note_Lecture_Pression_Circuit(*p);
        break;
    case GV_AJOUTE_POINT: Ajoute_Point(Reseau_Courant, Sens(), Prefixes_RINKA()); break;
    case GV_MAJ_POINT: Marque_Trou(Reseau_Courant, LOWORD(l)); break;
    case GV_TRACE_COURBES: Trace_Courbes(h, e); break;
    case GV_MINIMISE_TOUT: Poste_Message(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0); break;
    case GV_QUITTER: Poste_Message(hWndTTY, WM_COMMAND, TTY_QUITTER, 0); break;
    case GV_BASE_TEMPS: Verifie_Base_Temps_Etat(h); break;
    case GV_NOM_FICHIER: Dessine_Nom_Fichier(h, true); break;
    case GV_AXE_TEMPS: Axe_Temps(h, e); break;
    case GV_AFFICHE_NOMBRE_ENREGISTREMENTS: {
        RECT r = {125, 542, 173, 563};
        // The count is drawn straight into its fixed box, without going through Boite_A_Jour.
        Affichage_Valeur_Pol(h, static_cast<double>(p->Nombre_Enregistrements), 10, 0, r,
                             RGB(192, 192, 0), RGB(0, 0, 0), 10, 15, 2, 14, 6, 550,
                             "Times New Roman");
        break;
    }
    case GV_REDESSINE: InvalidateRect(h, nullptr, TRUE); break;
    default: break;
    }
}

void Timer(HWND h, Etat_Groupe_Visu& e, WPARAM id) {
    if (id == TIMER_COURBES) {
        // The curve timer only refreshes the table's scroll range, since the network's sensor
        // count may have changed.
        Plage_Tableau(e, Reseau_Courant);
    } else if (id == TIMER_GROUPES) {
        pParam->Type_HLS = 0;
        // SendMessageA runs each command before returning, so counting, then the HLS choice, then
        // building happen in that order, followed by the second build.
        SendMessageA(h, WM_COMMAND, GV_COMPTE_CAPTEURS, 0);
        SendMessageA(h, WM_COMMAND, GV_CHOIX_HLS, 0);
        SendMessageA(h, WM_COMMAND, GV_CONSTRUIT_GROUPES, 0);
        Construit_Groupes(Nombre_Reseaux(), Prefixes_RINKA(), true);
        Invalide_Graphe_Et_Legende(h);
        // Killing the timer makes this a one-time initialisation.
        KillTimer(h, TIMER_GROUPES);
    }
}

void Destruction(HWND h, Etat_Groupe_Visu& e) {
    // The state object itself stays until WM_NCDESTROY, so the handles are cleared here but the
    // object is not freed.
    Libere_Historique();
    Libere_Tables_Groupes();
    KillTimer(h, TIMER_COURBES);
    KillTimer(h, TIMER_GROUPES);
    e.hEditValeur = nullptr;
    e.hScrollRINKA = nullptr;
    // Other windows test this handle before they send: the view is gone.
    if (hWndGroupeVisu == h) hWndGroupeVisu = nullptr;
    Desabonne(h);
}

}  // namespace

int Nombre_Reseaux() {
    // Without a configuration there are no networks, and the count is clamped to 0..MAX_RESEAUX.
    if (Config_Inst == nullptr) return 0;
    return Bornee(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX);
}

const char* const* Prefixes_RINKA() {
    // The static array is refilled on each call and shared by every caller, and the pointer stays
    // valid for the program's life.
    static const char* prefixes[NB_CANAUX_RINKA];
    for (int k = 0; k < NB_CANAUX_RINKA; ++k) prefixes[k] = D4[63 + k];
    return prefixes;
}

// Items appear only for windows that exist. The last item has id 0, which no command case handles,
// and the caller destroys the menu.
HMENU Menu_Bouton_Droit() {
    HMENU menu = CreatePopupMenu();
    // The texts are shown as they stand ("Ver R&D" keeps its "&").
    auto item = [menu](UINT id, const char* texte) {
        AppendMenuA(menu, MF_STRING, id, Texte_Menu(texte).c_str());
    };
    item(GV_MINIMISE, D1[12]);
    item(GV_MINIMISE_TOUT, D2[59]);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    if (hWndControleVisu) item(GV_VERS_CONTROLE, D1[14]);
    if (hWndFeuilleTraitement) item(GV_VERS_FEUILLE, "->Feuille Traitement");
    if (hWndNORVA) item(GV_VERS_REGLAGE_RAIL, D4[15]);
    if (hWndARVEL) item(GV_VERS_REGLAGE_BASE, D4[16]);
    if (hWndTTY) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        item(GV_QUITTER, D1[18]);
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    item(0, (std::string("->TVN ") + pParam->Texte_Version).c_str());
    return menu;
}

const char* Texte_Menu_Gauche(int item, bool sauvegarde_active) {
    switch (item) {
    case MG_TOP_ZERO: return D2[20];
    case MG_ETAT_RACKS: return D2[21];
    case MG_ETAT_IO: return D2[51];
    case MG_TRAITEMENT: return D4[42];
    case MG_PREFERENCES: return D2[22];
    case MG_SAUVEGARDE: return sauvegarde_active ? D2[24] : D2[23];
    // Unknown items give an empty text.
    default: return "";
    }
}

Etat_Groupe_Visu* Etat_Groupe(HWND vue) {
    // Only windows running this procedure have their user data read as state, so a foreign handle
    // gives null.
    if (vue == nullptr || !Procedure_Est(vue, GroupeVisuWndProc))
        return nullptr;
    return reinterpret_cast<Etat_Groupe_Visu*>(GetWindowLongPtrA(vue, GWLP_USERDATA));
}

void Cree_Selecteur_RINKA(HWND vue) {
    Etat_Groupe_Visu* e = Etat_Groupe(vue);
    // The selector is created only once, and later calls change nothing.
    if (e == nullptr || e->hScrollRINKA != nullptr) return;
    e->hScrollRINKA = CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 897,
                                      450, 15, 150, vue, nullptr, hInstAppli, nullptr);
    const int n = Reseau_Courant;
    // A network outside the type table gets a range of 1..1.
    const int nb = (n >= 0 && n <= Nb_Reseaux_Groupes) ? Nombre_Capteurs_Type[n][TYPE_RINKA] : 1;
    SetScrollRange(e->hScrollRINKA, SB_CTL, 1, nb > 0 ? nb : 1, TRUE);
}

LRESULT CALLBACK GroupeVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The state lives from the first message of the window to its last.
    if (m == WM_NCCREATE) {
        // Without its state the window is not made (CreateWindow returns null).
        auto* nouvel = new (std::nothrow) Etat_Groupe_Visu;
        if (nouvel == nullptr) return FALSE;
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(nouvel));
        // Subscriptions start with the window and end in Destruction through Desabonne.
        Abonne(h, ABONNEMENTS_GROUPE_VISU);
        return DefWindowProcA(h, m, w, l);
    }
    if (m == WM_NCDESTROY) {
        delete reinterpret_cast<Etat_Groupe_Visu*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        // Clearing the pointer makes messages that come after this one fall through to
        // DefWindowProcA.
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        return DefWindowProcA(h, m, w, l);
    }
    Etat_Groupe_Visu* etat = reinterpret_cast<Etat_Groupe_Visu*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    // Without parameters only WM_DESTROY is handled, so timers are still killed and tables freed.
    if (etat == nullptr || (pParam == nullptr && m != WM_DESTROY)) return DefWindowProcA(h, m, w, l);
    Etat_Groupe_Visu& e = *etat;
    switch (m) {
    case WM_CREATE:
        Creation(h, e);
        return 0;
    case WM_PAINT:
        Peint_Groupe_Visu(h);
        return 0;
    case WM_HSCROLL:
        // Thumb tracking is ignored, and the table moves only when the thumb is released.
        if (LOWORD(w) != SB_THUMBTRACK && reinterpret_cast<HWND>(l) == e.hScrollTableau) {
            // The thumb position is read as a signed 16-bit value.
            Defile_Tableau(h, e, LOWORD(w), static_cast<short>(HIWORD(w)));
        }
        return 0;
    case WM_VSCROLL: {
        if (LOWORD(w) == SB_THUMBTRACK) return 0;
        const HWND barre = reinterpret_cast<HWND>(l);
        const int thumb = static_cast<short>(HIWORD(w));
        if (barre == e.hScrollReseau) Spin_Reseau(h, e, LOWORD(w), thumb);
        else if (barre == e.hScrollBoutons) Page_Familles(h, e, LOWORD(w), thumb);
        else if (barre != nullptr && barre == e.hScrollRINKA) Selecteur_RINKA(h, e, LOWORD(w), thumb);
        return 0;
    }
    case WM_TIMER:
        Timer(h, e, w);
        return 0;
    case WM_MOUSEMOVE:
        // Coordinates are signed, so positions left of or above the window stay negative.
        Survol(h, e, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;
    case WM_RBUTTONDOWN:
        Menu_Droit(h, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;
    case WM_LBUTTONDOWN:
        Clic_Bouton_Gauche(h, w, l);
        return 0;
    case WM_LBUTTONUP:
        Relache_Bouton_Gauche(h, w, l);
        return 0;
    case WM_ACTIVATE:
        Activation(h, w);
        return 0;
    case WM_COMMAND:
        Commande(h, e, LOWORD(w), l);
        return 0;
    case WM_DESTROY:
        Destruction(h, e);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
