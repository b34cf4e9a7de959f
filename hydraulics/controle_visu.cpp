// The hydraulic synoptic window: creation, layout file and bindings, timers,
// clicks of the command panel, scrolling, Shift hover, popup navigation and
// the commands the controller and the other windows send it.
#include "hydraulics/controle_visu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/profil_ini.h"
#include "core/records.h"
#include "core/porte.h"
#include "hydraulics/alarmes_synoptique.h"
#include "hydraulics/commandes_cv.h"
#include "hydraulics/etat_io.h"
#include "hydraulics/synoptique.h"
#include "platform/instrio32.h"
#include "sensors/conversion.h"
#include "views/common/defilement.h"
#include "views/common/dialogue.h"
#include "views/groupe/synoptique_etat.h"

INT_PTR Ouvre_Dialogue_VR(HWND proprietaire);  // dialogue_vr.cpp

// Adapter that forwards the panel's hydraulic requests to the instrument library through hInstrio
// and routes its timers and pseudo-clicks back to the window h_. Every timer it arms has a 1000 ms
// period, so a timed operation ticks into Minuterie once a second.
class OrganesFenetre : public OrganesHydrauliques {
  public:
    explicit OrganesFenetre(HWND h) : h_(h) {}
    // Hands the network, group and action straight to the library, with the same trailing 1 that
    // CV_ARRET_SEQUENCE passes.
    void Commande(int n, int g, int a) override { Commande_Groupe_Vannes(hInstrio, n, g, a, 1); }
    // Both outputs are zeroed first, so a library call that writes nothing leaves the caller with
    // zero totals instead of its earlier values.
    void Etat(int n, int g, int& total, int& nombre) override {
        total = 0;
        nombre = 0;
        Etat_Groupe_Vannes(hInstrio, n, g, &total, &nombre);
    }
    // Same zeroing as Etat; Etats_Elements uses this read path for groups 4, 6 and 7.
    void Lecture(int n, int g, int& total, int& nombre) override {
        total = 0;
        nombre = 0;
        Lecture_Vanne(hInstrio, n, g, &total, &nombre);
    }
    void Arme_Minuterie(int id) override { SetTimer(h_, static_cast<UINT_PTR>(id), 1000, nullptr); }
    void Tue_Minuterie(int id) override { KillTimer(h_, static_cast<UINT_PTR>(id)); }
    // The code travels as the wParam of a posted WM_LBUTTONDOWN with lParam 0. Clic recognises the
    // CV_CLIC_* codes as pseudo-clicks and discards the zero coordinates.
    void Poste_Clic(int code) override {
        Poste_Message(h_, WM_LBUTTONDOWN, static_cast<WPARAM>(code), 0);
    }
    // Sent synchronously, so the sequence has started when this returns; if there is no circulant
    // window, nothing happens.
    void Depart_Sequence() override {
        if (hWndCIRCULANT) SendMessageA(hWndCIRCULANT, WM_COMMAND, CC_DEPART_SEQUENCE, 0);
    }

  private:
    // Window that owns the timers and receives the posted clicks; this object does not own it.
    HWND h_;
};

// Releases the background bitmap that Creation may have loaded. The panel and the organes are
// released by their unique_ptr members.
Etat_Fenetre_Synoptique::~Etat_Fenetre_Synoptique() {
    if (Fond_Synoptique) DeleteObject(Fond_Synoptique);
}

// The user data is reinterpreted only for windows running this procedure, so another class's
// GWLP_USERDATA is never read as a synoptic. The result is null before Creation stores the state
// and after WM_DESTROY clears it.
Etat_Fenetre_Synoptique* Etat_Synoptique(HWND h) {
    if (h == nullptr ||
        !Procedure_Est(h, ControleVisuWndProc))
        return nullptr;
    return reinterpret_cast<Etat_Fenetre_Synoptique*>(GetWindowLongPtrA(h, GWLP_USERDATA));
}

namespace {

// The synoptic whose element states the other windows read: the last one made.
const Etat_Fenetre_Synoptique* Synoptique_Lu = nullptr;

// The configured count is clamped to [0, MAX_RESEAUX_RECORDS] so that loops over Tab_Reseaux stay
// inside the table. A negative count or a missing configuration gives 0.
int Nb_Reseaux() {
    return Config_Inst ? std::clamp(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX_RECORDS) : 0;
}
// Same clamping for the racks, against MAX_RACKS_RECORDS.
int Nb_Racks() {
    return Config_Inst ? std::clamp(Config_Inst->Nb_Racks, 0, MAX_RACKS_RECORDS) : 0;
}

PanneauHydraulique* Panneau_De(HWND h) {
    Etat_Fenetre_Synoptique* f = Etat_Synoptique(h);
    return f ? f->panneau.get() : nullptr;
}
OrganesFenetre* Organes_De(HWND h) {
    Etat_Fenetre_Synoptique* f = Etat_Synoptique(h);
    return f ? f->organes.get() : nullptr;
}

// Aggregate initialisation: the nine fields must appear in the order ChampsCommandes declares its
// members.
ChampsCommandes Champs(ParamBlock* p) {
    return {p->Systeme_VR,           p->Duree_Operation,         p->Commande_Vannes,
            p->Circulation_En_Cours, p->Arret_Circulation,       p->Mode_Auto_Vannes,
            p->Pression_Circuit,     p->Circulant_pression_mini, p->Circulant_pression_maxi};
}

// Describes the rack table and the pressure limits for the I/O table that CV_ETAT_RACK rebuilds
// and CV_MAJ_RACK updates.
SourcesTableIO Sources() {
    ParamBlock* p = pParam;
    return {Tab_Racks,
            Nb_Racks(),
            Voies_Masquees,
            p->Pression_Circuit,
            p->Circulant_pression_mini,
            p->Circulant_pression_maxi};
}

// The zone's g, h, d, b become the left, top, right and bottom of the RECT. effacer is passed on
// as the erase flag.
void Invalide(HWND h, const ZoneCV& z, BOOL effacer) {
    RECT r{z.g, z.h, z.d, z.b};
    InvalidateRect(h, &r, effacer);
}

// Redraws at once the given zones (invalidate without erase, then update).
void Redessine(HWND h, std::initializer_list<ZoneCV> zones) {
    for (const ZoneCV& z : zones) Invalide(h, z, FALSE);
    UpdateWindow(h);
}

// A null target is ignored. A minimised target is restored before it is activated, otherwise
// activation would leave it as an icon.
void Ramene(HWND cible) {
    if (!cible) return;
    if (IsIconic(cible)) ShowWindow(cible, SW_SHOWNORMAL);
    SetActiveWindow(cible);
}

// The layout comes from BMP_POS.INI in the application directory and goes into Tab_Reseaux. Every
// fault found is reported through Avis under the title D1[24]. The window handle is not used.
void Lit_Disposition_Fichier(HWND) {
    const std::string chemin = std::string(Repertoire_Application) + "\\BMP_POS.INI";
    // Values of at most 59 characters, beyond any number's.
    const RapportDisposition r = Lit_Disposition(Lecteur_Profil(chemin, 60), Tab_Reseaux, Nb_Reseaux());
    // Told without waiting: the synoptic is made at start-up, unattended.  A
    // file there that cannot be read is told as such, a file without its
    // count likewise; an installation without a layout file has no symbols.
    const AccesFichier acces = Acces_Fichier(chemin);
    // Any access state other than absent or readable is reported. An absent file reports nothing
    // on this branch, and a readable file with no elements reports its empty content.
    if (acces != AccesFichier::Absent && acces != AccesFichier::Lisible) {
        Avis(Texte_Faute(Faute_Acces(acces, chemin)), D1[24]);
    } else if (const FauteLecture f = acces == AccesFichier::Lisible ? Faute_Sans_Elements(r, chemin)
                                                                     : FauteLecture{}) {
        Avis(Texte_Faute(f), D1[24]);
    }
    // These checks run whatever the access result was: unreadable entries, a wrong count and
    // faulty selectors each produce their own notice.
    if (const FauteLecture f = Faute_Illisibles_Disposition(r, chemin)) Avis(Texte_Faute(f), D1[24]);
    if (const FauteLecture f = Faute_Compte_Disposition(r, chemin)) Avis(Texte_Faute(f), D1[24]);
    for (const FauteLecture& f : Fautes_Selecteurs(Tab_Reseaux, Nb_Reseaux(), chemin))
        Avis(Texte_Faute(f), D1[24]);
    // An oversized definition and too many networks share one program message.
    if (r.def_trop_grand || r.trop_de_reseaux) Avis(Texte_Programme(MSG_SYNOPTIQUE_DISPOSITION), D1[24]);
}

// Installed as Lecture_Etat_Synoptique for the other windows. Out of range it returns 0: networks
// outside 1..Nb_Copies, element 0, and any element from SYN_ENTREES upward, since that bound is
// exclusive.
int Lit_Etat_Element(int reseau, int element) {
    if (reseau < 1 || reseau > Nb_Copies || element < 1 || element >= SYN_ENTREES) return 0;
    return Table_Positions_Bitmap[reseau][element].etat;
}

// Forces automatic valve mode and circulation on every creation. The state is attached to the
// window before the scroll bars are created and before the layout is read, so any message that
// reaches the procedure during the rest of creation finds it.
void Creation(HWND h) {
    ParamBlock* p = pParam;
    // What the layout or the background holds wrong is told once the window
    // is complete and running: its states, alarms and tables must not wait
    // for an answer nobody may give.
    AvisDifferes avis_apres_creation;
    hWndAlarme = nullptr;
    p->Mode_Auto_Vannes = 1;
    p->Circulation_En_Cours = 1;
    auto* f = new Etat_Fenetre_Synoptique;
    f->organes = std::make_unique<OrganesFenetre>(h);
    f->panneau =
        std::make_unique<PanneauHydraulique>(Champs(p), Tab_Reseaux, Nb_Reseaux(), *f->organes);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
    // Other windows read element states from this latest synoptic; WM_DESTROY clears the pointer
    // only if it still designates this one.
    Synoptique_Lu = f;

    HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWLP_HINSTANCE));
    // Three vertical bars share y 460, width 15 and height 230. They sit at x 265, 557 and 742,
    // for the commands, sensors and racks.
    auto barre = [&](int x) {
        return CreateWindowA("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, x, 460, 15, 230, h,
                             nullptr, inst, nullptr);
    };
    f->Barre_Commandes = barre(265);
    f->Barre_Capteurs = barre(557);
    f->Barre_Racks = barre(742);

    Lit_Disposition_Fichier(h);
    // Set even when the file reported faults; what could be read stays in use.
    f->Positions_Chargees = 1;
    // Installed only after the layout has been read, so readers never see positions that are not
    // yet loaded.
    Lecture_Etat_Synoptique = Lit_Etat_Element;
    Cree_Alarmes_Synoptique();

    // Valve polling runs every second in both modes. The 5 s alarm timer is armed only when the
    // current network has fill and drain (vidange_remplissage == 1). Index 0 can result from the
    // clamp, hence the null test.
    SetTimer(h, TIMER_ETATS_VANNES, 1000, nullptr);
    const int n = std::clamp(Reseau_Courant, 0, MAX_RESEAUX_RECORDS);
    if (Tab_Reseaux[n] && Tab_Reseaux[n]->vidange_remplissage == 1)
        SetTimer(h, TIMER_ALARMES, 5000, nullptr);

    const int lignes = Table_Affichage_Capteurs ? Table_Affichage_Capteurs->nb_lignes : 0;
    // The range is 0..rows-1, matching the clamp in Defilement. With no rows it becomes 0..0.
    SetScrollRange(f->Barre_Capteurs, SB_CTL, 0, std::max(lignes - 1, 0), TRUE);
    SetScrollRange(f->Barre_Racks, SB_CTL, 0, std::max(Nb_Racks() - 1, 0), TRUE);

    HDC dc = GetDC(h);
    // Without its key the field holds the directory alone: no background
    // asked for, nothing to tell.
    const std::size_t longueur = strnlen(p->Synoptique, sizeof p->Synoptique);
    // strnlen stops at the array's size even if the field has no terminator.
    if (longueur > 0 && p->Synoptique[longueur - 1] != '\\')
        f->Fond_Synoptique = Charge_Bitmap_Fichier(dc, p->Synoptique, h);
    ReleaseDC(h, dc);
}

// Element states of every network copy after the group polling (timer 10).
void Etats_Elements(HWND h) {
    ParamBlock* p = pParam;
    // Raw values 2 and 4 of rack 1 feed the drain/fill element states as vr1 and vr2; both are 0
    // without rack 1.
    const RackRecord* rack1 = Nb_Racks() >= 1 ? Tab_Racks[1] : nullptr;
    const double vr1 = rack1 ? rack1->Valeur_Brute[2] : 0.0;
    const double vr2 = rack1 ? rack1->Valeur_Brute[4] : 0.0;
    // CircuitCirculant 0 selects drain/fill mode, where each element's state is computed by
    // Etat_Element_VR. Otherwise states come from the group readings.
    const bool vidange = p->CircuitCirculant == 0;
    OrganesFenetre* Organes = Organes_De(h);
    if (!Organes) return;
    for (int n = 1; n <= Nb_Copies; ++n) {
        NetworkRecord* r = Tab_Reseaux[n];
        if (!r) continue;
        for (int e = 1; e <= Nb_Positions; ++e) {
            Position_Bitmap& el = Table_Positions_Bitmap[n][e];
            if (vidange) {
                // Without a rack 1 the selectors have nothing to read.
                if (rack1 || (el.type < 31 || el.type > 34))
                    el.etat = Etat_Element_VR(el, n, *r, vr1, vr2);
            } else {
                // Only groups 1 to 7 that have valves are examined, and only the one the element
                // belongs to. The group's state is its total, or 0 when no valve answered (nombre
                // == 0).
                for (int g = 1; g <= 7; ++g) {
                    if (r->nb_vannes[g] == 0 || el.groupe != g) continue;
                    int total = 0, nombre = 0;
                    if (g == 4 || g == 6 || g == 7)
                        Organes->Lecture(n, g, total, nombre);
                    else
                        Organes->Etat(n, g, total, nombre);
                    Etat_Groupe(n, g) = nombre != 0 ? total : 0;
                    // A type 1 element shows its own valve's state, which must lie within
                    // 1..MAX_VANNES_GROUPE.
                    if (el.type == 1 && el.vanne >= 1 && el.vanne <= MAX_VANNES_GROUPE) {
                        // The library's read leaves the per-valve states as they
                        // were: decode them from the inputs as well.
                        if (g == 4 || g == 6 || g == 7) Organes->Etat(n, g, total, nombre);
                        el.etat = r->groupe_vannes[g].vanne[el.vanne].etat;
                    }
                }
                // Group 6 is then overwritten with the pressure state, which compares the circuit
                // pressure with its limits and also takes the previous group 6 value. Being inside
                // the element loop, this runs once per element.
                Etat_Groupe(n, 6) = Etat_Pression(p->Pression_Circuit, p->Circulant_pression_mini,
                                                  p->Circulant_pression_maxi, Etat_Groupe(n, 6));
                if (el.type == 2) el.etat = Etat_Groupe(n, 6);
            }
            // Only changed elements are invalidated, with erase. etat_affiche records the last
            // drawn state, so an unchanged element costs no repaint.
            if (el.etat != el.etat_affiche) {
                const ZoneSyn z = Zone_Element(el);
                RECT rc{z.gauche, z.haut, z.droite, z.bas};
                InvalidateRect(h, &rc, TRUE);
                el.etat_affiche = el.etat;
            }
        }
    }
}

// Ignored while the window has no panel. Polling waits until Instrio_Pret is 1, which
// CV_ACTIVATION sets. The four operation timers reach the panel only in drain/fill mode; in
// circulation mode they fire without effect, since they are not killed here.
void Minuterie(HWND h, UINT_PTR id) {
    ParamBlock* p = pParam;
    PanneauHydraulique* Panneau = Panneau_De(h);
    if (!Panneau) return;
    switch (id) {
    case TIMER_ETATS_VANNES:
        if (Instrio_Pret != 1) return;
        if (p->CircuitCirculant == 0)
            Panneau->Sonde_Groupes_VR();
        else
            Panneau->Sonde_Groupes_Circulation();
        Etats_Elements(h);
        return;
    case TIMER_ALARMES:
        Demande_Alarmes_VR_Synoptique();
        return;
    case TIMER_GROUPE4_VR1:
    case TIMER_GROUPE4_VR2:
    case TIMER_GROUPE3_VR1:
    case TIMER_GROUPE3_VR2:
        if (p->CircuitCirculant == 0) Panneau->Tic_Operation(static_cast<int>(id));
        return;
    default:
        return;
    }
}


// The refusal answers the operator's click with a box; one of the window's
// own pseudo-clicks (the end of a timed operation) is told without waiting.
void Suite_Clic(HWND h, ResultatClic r, bool pseudo) {
    if (r != CLIC_REFUS_DUREE) return;
    if (pseudo)
        Avis(Texte_Programme(MSG_DUREE_VIDANGE_REFUSEE), D1[24]);
    else
        Boite_Message(h, Texte_Programme(MSG_DUREE_VIDANGE_REFUSEE), D1[24], MB_OK | MB_ICONWARNING);
}

// The link 1, link 2 and automatic buttons exclude each other, while fill and drain are tested
// separately. Group 3 pseudo-click codes mean fill and group 4 codes mean drain. After either,
// both the fill and the drain buttons and lights are redrawn.
void Clic_Vidange_Remplissage(HWND h, int x, int y, WPARAM code) {
    PanneauHydraulique* panneau = Panneau_De(h);
    if (!panneau) return;
    PanneauHydraulique& P = *panneau;
    const bool remplissage = code == CV_CLIC_GROUPE3_VR1 || code == CV_CLIC_GROUPE3_VR2;
    const bool vidange = code == CV_CLIC_GROUPE4_VR1 || code == CV_CLIC_GROUPE4_VR2;
    if (ZONE_BOUTON[0].Contient(x, y)) {
        P.Clic_Lien1();
        Redessine(h, {ZONE_BOUTON[0], ZONE_FEU_VR[0]});
    } else if (ZONE_BOUTON[1].Contient(x, y)) {
        P.Clic_Lien2();
        Redessine(h, {ZONE_BOUTON[1], ZONE_FEU_VR[1]});
    } else if (ZONE_BOUTON[4].Contient(x, y)) {
        P.Clic_VR_Auto();
        Redessine(h, {ZONE_BOUTON[4], ZONE_FEU_VR[4]});
    }
    if (ZONE_BOUTON[2].Contient(x, y) || remplissage) {
        Suite_Clic(h, remplissage ? P.Pseudo_Clic(static_cast<int>(code)) : P.Clic_Remplissage(),
                   remplissage);
        Redessine(h, {ZONE_BOUTON[2], ZONE_FEU_VR[2], ZONE_BOUTON[3], ZONE_FEU_VR[3]});
    }
    if (ZONE_BOUTON[3].Contient(x, y) || vidange) {
        Suite_Clic(h, vidange ? P.Pseudo_Clic(static_cast<int>(code)) : P.Clic_Vidange(), vidange);
        Redessine(h, {ZONE_BOUTON[2], ZONE_FEU_VR[2], ZONE_BOUTON[3], ZONE_FEU_VR[3]});
    }
    // The dialogue opens only when the current network is within 1..Nb_Reseaux(), exists and has
    // fill/drain.
    if (ZONE_LIBELLE_REMPLISSAGE.Contient(x, y) || ZONE_LIBELLE_VIDANGE.Contient(x, y)) {
        const int n = Reseau_Courant;
        if (Nb_Reseaux() >= 1 && n >= 1 && n <= Nb_Reseaux() && Tab_Reseaux[n] &&
            Tab_Reseaux[n]->vidange_remplissage == 1)
            Ouvre_Dialogue_VR(h);  // without an operator: no timed operation is set
    }
}

// Button 5 or the circulation pseudo-click toggles circulation. The manual rows are invalidated
// only when the panel answers CLIC_FAIT. The early return keeps that click from also acting on a
// row.
void Clic_Circulation(HWND h, int x, int y, WPARAM code) {
    PanneauHydraulique* panneau = Panneau_De(h);
    if (!panneau) return;
    PanneauHydraulique& P = *panneau;
    if (ZONE_BOUTON[5].Contient(x, y) || code == CV_CLIC_CIRCULATION) {
        if (P.Clic_Circulation() == CLIC_FAIT) Invalide(h, ZONE_LIGNES_MANUELLES, FALSE);
        Redessine(h, {ZONE_BOUTON[5], ZONE_FEU_CIRC[5]});
        return;
    }
    // Ranks 0 to 3 map to V1, V5, V4 and V3, matching the zones that Commande's CV_MAJ_* cases
    // redraw. The handlers' results are not used.
    struct Ligne {
        int rang;
        ResultatClic (PanneauHydraulique::*clic)();
    } lignes[] = {{0, &PanneauHydraulique::Clic_V1},
                  {1, &PanneauHydraulique::Clic_V5},
                  {2, &PanneauHydraulique::Clic_V4},
                  {3, &PanneauHydraulique::Clic_V3}};
    for (const Ligne& l : lignes)
        if (ZONE_BOUTON[l.rang].Contient(x, y)) {
            (P.*l.clic)();
            Redessine(h, {ZONE_BOUTON[l.rang], ZONE_FEU_CIRC[l.rang]});
        }
}

void Clic(HWND h, WPARAM w, LPARAM l) {
    // The casts to short sign-extend the coordinates, so points left of or above the client area
    // come out negative.
    const int x = static_cast<short>(LOWORD(l));
    const int y = static_cast<short>(HIWORD(l));
    const bool pseudo = w == CV_CLIC_GROUPE4_VR1 || w == CV_CLIC_GROUPE3_VR1 ||
                        w == CV_CLIC_GROUPE4_VR2 || w == CV_CLIC_GROUPE3_VR2 ||
                        w == CV_CLIC_CIRCULATION;
    // Pseudo-clicks test every zone at (-1,-1), so no zone matches unless one contains that point.
    // Real clicks reach the handlers with code 0.
    const int px = pseudo ? -1 : x, py = pseudo ? -1 : y;
    if (ZONE_RACK_CONFIG.Contient(px, py)) Ouvre_Grille_Activation();
    if (pParam->CircuitCirculant == 0) {
        // In drain/fill mode the circulation pseudo-click is dropped.
        if (w != CV_CLIC_CIRCULATION) Clic_Vidange_Remplissage(h, px, py, pseudo ? w : 0);
    } else {
        Clic_Circulation(h, px, py, pseudo ? w : 0);
    }
}

// Thumb tracking is ignored; the position is applied on the other codes. Lists of 8 rows or fewer
// do not scroll. Example: with 12 sensor rows, a notified position of 15 is clamped to 11.
void Defilement(HWND h, Etat_Fenetre_Synoptique& e, WPARAM w, LPARAM l) {
    HWND barre = reinterpret_cast<HWND>(l);
    const int code = LOWORD(w);
    if (code == SB_THUMBTRACK) return;
    const bool capteurs = barre == e.Barre_Capteurs;
    if (!capteurs && barre != e.Barre_Racks) return;
    const int lignes = Table_Affichage_Capteurs ? Table_Affichage_Capteurs->nb_lignes : 0;
    if (capteurs ? lignes <= 8 : Nb_Racks() <= 8) return;
    int position = Position_Notifiee(barre, w);
    // Bounded at both ends: a position past the last row would show nothing.
    const int dernier = capteurs ? lignes - 1 : Nb_Racks() - 1;
    position = std::clamp(position, 0, std::max(dernier, 0));
    (capteurs ? e.Premiere_Ligne_Capteurs : e.Premiere_Ligne_Racks) = position;
    SetScrollPos(barre, SB_CTL, position, TRUE);
    // Eight visible rows, 27 px apart from y 480. A sensor row has a label from x 330 to 407 and
    // five 20 px cells from x 415; a rack row has a label and one cell.
    for (int r = 0; r < 8; ++r) {
        if (capteurs) {
            Invalide(h, {330, 480 + 27 * r, 407, 501 + 27 * r}, TRUE);
            for (int c = 0; c < 5; ++c)
                Invalide(h, {415 + 20 * c, 481 + 27 * r, 481 + 20 * c, 497 + 27 * r}, TRUE);
        } else {
            Invalide(h, {604, 480 + 27 * r, 784, 501 + 27 * r}, TRUE);
            Invalide(h, {684, 481 + 27 * r, 700, 497 + 27 * r}, TRUE);
        }
    }
    // When fewer than 8 rows remain below the first, the empty tail is cleared. Example: 12 rows
    // at position 7 gives d = 5, which clears from y 615 to 690.
    const int d = lignes - position;
    if (capteurs && d >= 1 && d <= 7) Invalide(h, {330, 480 + 27 * d, 541, 690}, TRUE);
}

// Only Shift alone counts (w == MK_SHIFT), so Shift with a mouse button held hides the tooltip.
void Survol(HWND h, Etat_Fenetre_Synoptique& etat, WPARAM w, LPARAM l) {
    // The pointer where the message puts it, in client and screen points.
    POINT client{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    POINT ecran = client;
    ClientToScreen(h, &ecran);
    if (w == MK_SHIFT) {
        if (ZONE_INFOBULLE.Contient(client.x, client.y) && hWndMonoVisu) {
            const int code = Element_Sous_Pointeur(client.x, client.y);
            if (code != 0) {
                // The element code packs network * 10000 + element. For example, 20015 is network
                // 2, element 15.
                const Position_Bitmap& e = Table_Positions_Bitmap[code / 10000][code % 10000];
                char titre[64];
                std::snprintf(titre, sizeof titre, "          %s  /  %s", e.nom, e.libelle);
                RECT fen;
                GetWindowRect(h, &fen);
                // Near the right side (beyond 540 px from the window's left edge) the tooltip goes
                // 220 px to the left of the pointer, otherwise 30 px to the right, and always 60
                // px above it. snprintf truncates the padded title to 63 characters.
                const int x = ecran.x > fen.left + 540 ? ecran.x - 220 : ecran.x + 30;
                SetWindowPos(hWndMonoVisu, nullptr, x, ecran.y - 60, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                ShowWindow(hWndMonoVisu, SW_SHOWNOACTIVATE);
                etat.Infobulle_Active = 1;
                SetWindowTextA(hWndMonoVisu, titre);
                SendMessageA(hWndMonoVisu, WM_COMMAND, MV_CHOIX_CAPTEUR, code);
            } else {
                ShowWindow(hWndMonoVisu, SW_HIDE);
                etat.Infobulle_Active = 0;
            }
        }
    } else if (etat.Infobulle_Active == 1) {
        if (hWndMonoVisu) ShowWindow(hWndMonoVisu, SW_HIDE);
        etat.Infobulle_Active = 0;
    }
    // On every move, the circulant window is shown over the synoptic (offset 65, 85, size 680 x
    // 320) while the pointer is in ZONE_SEQUENCE, and hidden otherwise.
    if (hWndCIRCULANT) {
        if (ZONE_SEQUENCE.Contient(client.x, client.y)) {
            RECT fen;
            GetWindowRect(h, &fen);
            SetWindowPos(hWndCIRCULANT, HWND_TOP, fen.left + 65, fen.top + 85, 680, 320,
                         SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            ShowWindow(hWndCIRCULANT, SW_HIDE);
        }
    }
}

// The alarm is set aside while the menu is open, and alarm display is allowed again afterwards
// whatever it was before. Entries appear only for windows that exist. Their ids match cases of
// Commande, and the version line has id 0. The menu is destroyed once Porte_Menu returns.
void Menu_Navigation(HWND h, LPARAM l) {
    Ecarte_Alarme();
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, CV_MINIMISE, D1[12]);
    AppendMenuA(menu, MF_STRING, CV_MINIMISE_TOUT, D2[59]);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    if (hWndGroupeVisu) AppendMenuA(menu, MF_STRING, CV_VERS_GROUPE, D1[13]);
    if (hWndFeuilleTraitement)
        AppendMenuA(menu, MF_STRING, CV_VERS_FEUILLE, "->Feuille Traitement");
    if (pParam->Fenetre_NORVA == 1 && hWndNORVA)
        AppendMenuA(menu, MF_STRING, CV_VERS_REGLAGE_RAIL, D4[15]);
    if (pParam->Fenetre_ARVEL == 1 && hWndARVEL)
        AppendMenuA(menu, MF_STRING, CV_VERS_REGLAGE_BASE, D4[16]);
    if (hWndTTY) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, CV_QUITTER, D1[18]);
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    const std::string version = std::string("->TVN ") + pParam->Texte_Version;
    AppendMenuA(menu, MF_STRING, 0, version.c_str());
    // The right-click point arrives in client coordinates and is converted to screen coordinates
    // for the menu.
    POINT pt{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    ClientToScreen(h, &pt);
    Porte_Menu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, h);
    DestroyMenu(menu);
    pParam->Affichage_Alarme_Autorise = 1;
}

// Partial redraw of a circulation row: only when the state changed.
void Maj_Vanne(HWND h, int paire, std::initializer_list<ZoneCV> zones) {
    int32_t* a = pParam->Affichage_Vannes;
    if (a[2 * paire] == a[2 * paire + 1]) return;
    a[2 * paire + 1] = a[2 * paire];
    Redessine(h, zones);
}

// CV_ACTIVATION and CV_ARRET_SEQUENCE block the window thread while they wait.
void Commande(HWND h, WPARAM w, LPARAM l) {
    switch (LOWORD(w)) {
    case CV_ACTIVATION:
        Instrio_Pret = 1;
        Attente_ms(1000);
        break;
    case CV_MINIMISE:
        ShowWindow(h, SW_MINIMIZE);
        break;
    case CV_VERS_TTY:
        Ramene(hWndTTY);
        break;
    case CV_VERS_GROUPE:
        Ramene(hWndGroupeVisu);
        break;
    case CV_TABLEAU_IO:
        if (Etat_Fenetre_Synoptique* e = Etat_Synoptique(h)) Redessine_Tableau_IO(h, *e);
        break;
    // LOWORD(l) selects the rack to rebuild, as it does for CV_MAJ_RACK.
    case CV_ETAT_RACK:
        if (Table_Affichage_Capteurs)
            Reconstruit_Rack(*Table_Affichage_Capteurs, Sources(), LOWORD(l));
        break;
    case CV_EVALUE_ALARMES:
        Evalue_Alarmes_Synoptique(h);
        break;
    case CV_MINIMISE_TOUT:
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
        break;
    case CV_MAJ_V1:
        Maj_Vanne(h, 3, {ZONE_BOUTON[0], ZONE_FEU_CIRC[0]});
        break;
    case CV_MAJ_V4:
        Maj_Vanne(h, 0, {ZONE_BOUTON[2], ZONE_FEU_CIRC[2]});
        break;
    case CV_MAJ_V3:
        Maj_Vanne(h, 1, {ZONE_BOUTON[3], ZONE_FEU_CIRC[3]});
        break;
    case CV_MAJ_V5:
        Maj_Vanne(h, 2, {ZONE_BOUTON[1], ZONE_FEU_CIRC[1]});
        break;
    case CV_MAJ_PRESSION:
        Maj_Vanne(h, 4, {ZONE_LIGNES_MANUELLES});
        break;
    case CV_MAJ_SEQUENCE: {
        HDC dc = GetDC(h);
        Dessine_Bande_Sequence(dc, true);
        ReleaseDC(h, dc);
        break;
    }
    case CV_QUITTER:
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        break;
    case CV_VERS_REGLAGE_RAIL:
        Ramene(hWndNORVA);
        break;
    case CV_VERS_REGLAGE_BASE:
        Ramene(hWndARVEL);
        break;
    case CV_MAJ_RACK:
        if (Table_Affichage_Capteurs) Maj_Rack(*Table_Affichage_Capteurs, Sources(), LOWORD(l));
        break;
    case CV_VERS_FEUILLE:
        Ramene(hWndFeuilleTraitement);
        break;
    // Rearming under the same id replaces the 5 s period with 1 s.
    case CV_REARME_ALARMES:
        SetTimer(h, TIMER_ALARMES, 1000, nullptr);
        break;
    // Nothing happens without the library handle, or if the library is still not ready after the
    // first 2 s wait. Network 1's groups 5, 3, 4 and 1 then get action 0, 2 s apart with no wait
    // after the last, so up to 8 s in total.
    case CV_ARRET_SEQUENCE:
        if (!hInstrio) break;
        Attente_ms(2000);
        if (Instrio_Pret != 1) break;
        for (int g : {5, 3, 4, 1}) {
            Commande_Groupe_Vannes(hInstrio, 1, g, 0, 1);
            if (g != 1) Attente_ms(2000);
        }
        break;
    default:
        break;
    }
}

}  // namespace

// The state is fetched once per message and is null during WM_CREATE, which builds it. Painting
// without a state falls back to the default procedure so the invalid region still gets validated.
// Timers and clicks check for the panel inside their handlers.
LRESULT CALLBACK ControleVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    Etat_Fenetre_Synoptique* e = Etat_Synoptique(h);
    switch (m) {
    case WM_CREATE:
        Abonne(h, ABONNEMENTS_CONTROLE_VISU);
        Creation(h);
        return 0;
    case WM_PAINT:
        if (!e) return DefWindowProcA(h, m, w, l);
        Peint_Synoptique(h, *e);
        return 0;
    case WM_TIMER:
        Minuterie(h, w);
        return 0;
    case WM_COMMAND:
        Commande(h, w, l);
        return 0;
    case WM_VSCROLL:
        if (e) Defilement(h, *e, w, l);
        return 0;
    case WM_MOUSEMOVE:
        if (e) Survol(h, *e, w, l);
        return 0;
    case WM_LBUTTONDOWN:
        Clic(h, w, l);
        return 0;
    case WM_RBUTTONDOWN:
        Menu_Navigation(h, l);
        return 0;
    case WM_DESTROY:
        // All six timers are killed. The state is detached before it is deleted, so late messages
        // find nothing. The global reader is cleared only if it points at this state, and
        // hWndControleVisu only if it names this window.
        for (UINT_PTR id : {TIMER_ETATS_VANNES, TIMER_ALARMES, TIMER_GROUPE4_VR1, TIMER_GROUPE4_VR2,
                            TIMER_GROUPE3_VR1, TIMER_GROUPE3_VR2})
            KillTimer(h, id);
        if (e) {
            SetWindowLongPtrA(h, GWLP_USERDATA, 0);
            if (Synoptique_Lu == e) {
                Synoptique_Lu = nullptr;
                Lecture_Etat_Synoptique = nullptr;
            }
            delete e;
        }
        if (hWndControleVisu == h) hWndControleVisu = nullptr;
        Desabonne(h);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
