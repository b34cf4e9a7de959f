// The target-positioning window: creation from "REGLAGE_BASE.INI", the laser
// link, the sensor lists, the hit-testing of the clicks handed to the
// procedure (procedure_cible.h) and what the procedure has the window do
// (draw, invalidate, boxes and dialogs, the result block, the laser channel,
// the sensor values), the recording switch and the navigation.
#include "sites/alignment/arvel_visu.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "recording/fichier_log.h"
#include "recording/fichier_resultat.h"
#include "sensors/acquisition_plan.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/dialogues_site.h"
#include "sites/alignment/portcom.h"
#include "sites/alignment/site_commun.h"
#include "sites/alignment/tampon_moindres_carres.h"
#include "views/common/dessin.h"
#include "views/groupe/commandes_gv.h"

namespace arvel {

using namespace alignement;

EtatFenetre Etat;

namespace {

constexpr int STR_ERREUR = 773;
constexpr int STR_SITE_ABSENT = 774;
constexpr int STR_PAS_DE_CHAINETTE = 793;

const RECT ZONE_ONGLET_1 = {870, 30, 918, 78};
const RECT ZONE_ONGLET_2 = {870, 80, 918, 125};
const RECT ZONE_RACKS = {50, 80, 150, 95};
const RECT ZONE_POSITION = {50, 125, 160, 140};
const RECT ZONE_PREFERENCES = {60, 170, 150, 185};
const RECT ZONE_SAUVEGARDE = {40, 210, 150, 225};
const RECT ZONE_MESURE_LASER = {720, 247, 838, 273};
const RECT ZONE_VUE = {790, 100, 844, 144};
const RECT ZONE_POPUP = {0, 0, 800, 700};
const RECT ZONES_POINTS[4] = {
    {220, 327, 288, 353}, {425, 327, 493, 353}, {560, 327, 628, 353}, {700, 327, 768, 353}};

void Boite_Chaines(HWND h, int texte, int titre) {
    const std::string t = Charge_Ressource_Chaine(Module(), texte);
    const std::string c = Charge_Ressource_Chaine(Module(), titre);
    Boite_Message(h, t.c_str(), c.c_str(), MB_ICONHAND | MB_OK);
}

// Told at the window's creation, while nobody may be there: without waiting.
void Avis_Chaines(int texte, int titre) {
    const std::string t = Charge_Ressource_Chaine(Module(), texte);
    const std::string c = Charge_Ressource_Chaine(Module(), titre);
    Avis(t, c.c_str(), MB_ICONHAND);
}

const SensorRecord* Capteur(const SensorRefList* liste, int e) {
    int n = 0, s = 0;
    if (liste && e >= 1 && e <= liste->nombre && e < PLACES_LISTE_CAPTEURS) {
        n = liste->entree[e].reseau;
        s = liste->entree[e].capteur;
    }
    // An entry the installation does not fill reads slot 0 of network 0.
    if (n < 0 || n >= TAILLE_TAB_RESEAUX || !Tab_Reseaux[n]) return nullptr;
    if (s < 0 || s > Tab_Reseaux[n]->nb_capteurs) return nullptr;
    return &Tab_Reseaux[n]->capteur[s];
}
double Valeur(const SensorRefList* liste, int e, int q) {
    const SensorRecord* c = Capteur(liste, e);
    return c ? c->valeur[q] : 0.0;
}

// --- Creation and destruction ----------------------------------------------------

void Libere_Tout() {
    Libere_Listes(Etat.listes);
    Detruit_Reglage_Base(Etat.procedure.base);
    Etat.procedure.base = nullptr;
    if (Etat.tampon_reserve) Libere_Tampon_Moindres_Carres();
    Etat.tampon_reserve = false;
}

LRESULT Creation(HWND h) {
    Etat = EtatFenetre{};
    Etat.tampon_reserve = Reserve_Tampon_Moindres_Carres() != nullptr;
    const bool listes = Cree_Listes(Etat.listes, {1, 10, 30, 50, 51, 52});
    Etat.procedure.base = Cree_Reglage_Base();
    // A creation that fails is told without waiting (nobody may be there at
    // the start-up); the program goes on without the window.
    if (!Etat.tampon_reserve || !Base() || !listes) {
        Avis(Texte_Programme(MSG_MEMOIRE_INSUFFISANTE), nullptr, MB_ICONHAND);
        return -1;
    }
    ReglageBaseRecord* r = Base();
    ParamBlock* p = pParam;
    const std::string chemin = std::string(Repertoire_Application) + "\\" + p->Nom_Ini_ARVEL;
    // The site file is only read: made read-only, or held by a program that
    // lets others read it, it is read as any other.
    if (!Fichier_Existe(Repertoire_Application, p->Nom_Ini_ARVEL)) {
        MessageBeep(MB_ICONEXCLAMATION);
        Avis_Chaines(STR_SITE_ABSENT, STR_ERREUR);
        return -1;
    }
    std::vector<std::string> illisibles;
    const LectureSite lu = Lecture_Reglage_Base(Lecteur_Profil(chemin, TAILLE_VALEUR_SITE), r, nullptr, &illisibles);
    // Values refused: one warning naming the file and its keys, the window's
    // creation going on.
    if (const FauteLecture f = Faute_Cles(MSG_VALEURS_REFUSEES, chemin, illisibles))
        Avis(Texte_Faute(f), Charge_Ressource_Chaine(Module(), STR_ERREUR));
    Retient_Fichier_Site(chemin);
    if (!lu.correcte()) {
        // Every point of the site would be NaN or infinite: the site is
        // refused, and each cause told.
        const std::string titre = Charge_Ressource_Chaine(Module(), STR_ERREUR);
        if (lu.wps_meme_x) Avis(Texte_Programme(MSG_CIBLE_WPS_MEME_X), titre.c_str(), MB_ICONHAND);
        if (lu.rayon_terre_nul)
            Avis(Texte_Programme(MSG_CIBLE_RAYON_TERRE), titre.c_str(), MB_ICONHAND);
        return -1;
    }

    Cree_Barres(h, 7, Etat);

    Etat.liaison = Ouvre_Liaison_Leica(0, 2, 9600, 7, 2, 0);
    if (!Demarre_Liaison(h, Etat.liaison)) return -1;
    Demarre_Procedure(Etat.procedure, r, p);
    Remplit_Listes(Etat.listes, {1, 10, 30, 50, 51, 52});
    return 0;
}

void Destruction(HWND h) {
    Arrete_Liaison(h, Etat.liaison);
    Libere_Tout();
}

// --- What the procedure has the window do -----------------------------------------

// The meter's channel (rack 2, channel 3) holds a reading of this cycle: a
// rack whose read failed or that is deactivated keeps its last values, which
// are no distance of now.
bool Voie_Laser_Lue() {
    if (!Config_Inst || Config_Inst->Nb_Racks < 2 || !Tab_Racks[2]) return false;
    const RackRecord& rack = *Tab_Racks[2];
    return rack.Erreur == 0 && rack.Etat_Rack != ETAT_RACK_DESACTIVE;
}

void Bascule_Sauvegarde(HWND h, HDC dc) {
    ParamBlock* p = pParam;
    if (p->Sauvegarde_Active == 0) {
        p->Sauvegarde_Active = 1;
        if (p->Jour >= 0 && p->Jour <= 31) Jour_Dernier_Fichier = Jour_Courant_Fichier = p->Jour;
        Fichier_Resultat = Ouvre_Fichier_Jour(p->Chemin_NomFichier);
        p->SauvegardeEnCours = 1;
        Ecrit_Etat();
        if (hWndGroupeVisu) SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_DEPART_SAUVEGARDE, 0);
    } else {
        p->SauvegardeEnCours = 0;
        Ecrit_Etat();
        if (hWndGroupeVisu) SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
        p->Nombre_Enregistrements = 0;
    }
    Interrupteur_Sauvegarde(h, dc);
}

// One event's actions on the window.
class Sorties : public SortiesCible {
  public:
    explicit Sorties(HWND h) : h_(h), dc_(h) {}

    void Dessine(DessinCible quoi, int argument) override {
        switch (quoi) {
        case DessinCible::Mesure_Laser:
            Bouton_Mesure_Laser(dc_(), argument == 1);
            break;
        case DessinCible::Validation:
            if (argument == 1)
                Bouton_Validation_Relache(h_, dc_(), D1[63], true);
            else
                Bouton_Validation_Relache(h_, dc_(), D3[0], false);
            break;
        case DessinCible::Validation_Enfoncee:
            Bouton_Validation_Enfonce(dc_());
            break;
        case DessinCible::Fin:
            Bouton_Fin(h_, dc_(), argument == 1);
            break;
        case DessinCible::Fin_Enfonce:
            Bouton_Fin_Enfonce(dc_());
            break;
        case DessinCible::Boutons:
            Boutons_Cible(h_, dc_());
            break;
        case DessinCible::Panneau_Vierge:
            arvel::Panneau_Vierge(h_, dc_());
            break;
        case DessinCible::Cellule_Laser:
            Cellule_Laser_Timer(h_);
            break;
        case DessinCible::Compte_Points:
            arvel::Compte_Points(h_);
            break;
        case DessinCible::Grandes_Valeurs:
            arvel::Grandes_Valeurs(h_, 3);
            break;
        }
    }

    void Invalide(RegionCible region, int argument) override {
        switch (region) {
        case RegionCible::Vue:
            ::Invalide(h_, ZONE_VUE, TRUE);
            break;
        case RegionCible::Panneau:
            ::Invalide(h_, 200, 80, 790, 343, TRUE);
            break;
        case RegionCible::Bande_Histogramme:
            ::Invalide(h_, 290, 342, 690, 360, TRUE);
            break;
        case RegionCible::Bande_Boutons:
            ::Invalide(h_, 250, 345, 550, 375, TRUE);
            break;
        case RegionCible::Point:
            if (argument >= 0 && argument < 4) ::Invalide(h_, ZONES_POINTS[argument], TRUE);
            break;
        case RegionCible::Graphe:
            ::Invalide(h_, 270, 75, 638, 333, TRUE);
            break;
        case RegionCible::Bande_Selecteurs:
            ::Invalide(h_, 400, 340, 550, 380, TRUE);
            break;
        case RegionCible::Fenetre:
            ::Invalide(h_, 0, 0, 960, 700, TRUE);
            break;
        }
    }
    void Repeint() override { UpdateWindow(h_); }
    void Zones_Fin_De_Serie() override {
        Etat.zone_validation = {550, 347, 690, 376};
        Etat.zone_fin = {700, 347, 785, 373};
    }

    int Demande(QuestionCible question) override {
        switch (question) {
        case QuestionCible::Fin:
            // The dialog leaves its answer in the parameter record.  Without
            // an operator (core/porte.h) it does not open and the series ends
            // unsaved: nothing is written that nobody confirmed.
            if (Ouvre_Dialogue_Site(h_, "FIN_ARVEL", FIN_ARVELDlgProc) == DIALOGUE_NON_OUVERT)
                pParam->Choix_Fin_Phase3 = 0;
            return pParam->Choix_Fin_Phase3;
        case QuestionCible::Position_Cible:
            // Without an operator the target stays as it is.
            Ouvre_Dialogue_Site(h_, "POSITION_CIBLE", POSITION_CIBLEDlgProc,
                                reinterpret_cast<LPARAM>(Base()));
            return 0;
        }
        return 0;
    }

    void Ecrit_Bloc() override { Ecrit_Resultats(h_); }

    void Refuse(RefusCible refus, double valeur) override {
        MessageBeep(MB_ICONEXCLAMATION);
        switch (refus) {
        case RefusCible::Laser: {
            const ClasseLectureCible classe = Classe_Lecture_Cible(valeur);
            const char* texte = classe == ClasseLectureCible::Batterie       ? D4[10]
                                : classe == ClasseLectureCible::Mesure_Ratee ? D4[11]
                                                                             : D4[12];
            Boite_Message(h_, texte, D4[13], MB_ICONHAND | MB_OK);
            return;
        }
        case RefusCible::Points_Pleins:
            Boite_Message(h_, Texte_Programme(MSG_CIBLE_POINTS_PLEINS), D4[13],
                          MB_ICONEXCLAMATION | MB_OK);
            return;
        case RefusCible::Sans_Chainette:
            Boite_Chaines(h_, STR_PAS_DE_CHAINETTE, STR_ERREUR);
            return;
        }
    }

    void Service(ServiceCible service) override {
        ParamBlock* p = pParam;
        switch (service) {
        case ServiceCible::Bascule_Enregistrement:
            Bascule_Sauvegarde(h_, dc_());
            break;
        case ServiceCible::Preferences:
            if (p->Sauvegarde_Active != 0) break;
            // Without an operator the site file's name stays.
            Ouvre_Dialogue_Site(h_, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVEDlgProc);
            Nom_Fichier(h_, p->NomFichier);
            break;
        case ServiceCible::Vue_Racks:
            Poste_Message(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
            break;
        }
    }

    double Lecture_Laser() override {
        return Voie_Laser_Lue() ? 10.0 * Tab_Racks[2]->Valeur_Brute[4] : -1.0;
    }
    EntreesPointCible Capteurs() override { return Entrees_Capteurs(); }

  private:
    HWND h_;
    DcEvenement dc_;
};

// The zones of the window a point lies in.
ZonesCible Zones_Fenetre(int x, int y) {
    const ZoneClic<ZoneCible> zones[] = {
        {ZONE_MESURE_LASER, ZoneCible::Mesure_Laser},
        {Etat.zone_validation, ZoneCible::Validation},
        {Etat.zone_fin, ZoneCible::Fin},
        {ZONES_POINTS[1], ZoneCible::Point_1},
        {ZONES_POINTS[2], ZoneCible::Point_2},
        {ZONES_POINTS[3], ZoneCible::Point_3},
        {ZONE_VUE, ZoneCible::Vue},
        {ZONE_POSITION, ZoneCible::Position},
        {ZONE_RACKS, ZoneCible::Racks},
        {ZONE_PREFERENCES, ZoneCible::Preferences},
        {ZONE_SAUVEGARDE, ZoneCible::Sauvegarde},
        {ZONE_ONGLET_1, ZoneCible::Phase1},
        {ZONE_ONGLET_2, ZoneCible::Phase_Cible},
    };
    return alignement::Zones_Du_Point(zones, x, y);
}

void Appui_Fenetre(HWND h, int x, int y) {
    if (!Base() || !pParam) return;
    Sorties s(h);
    Appui(Etat.procedure, Zones_Fenetre(x, y), s);
}

void Relache_Fenetre(HWND h, int x, int y, int code) {
    if (!Base() || !pParam) return;
    Sorties s(h);
    Relache(Etat.procedure, Zones_Fenetre(x, y), code, s);
}

void Popup(HWND h, LPARAM l) {
    Menu_Site(h, l,
              {ARVEL_MINIMISE, ARVEL_MINIMISE_TOUT, ARVEL_VERS_CONTROLE, ARVEL_VERS_GROUPE,
               ARVEL_QUITTER});
}

// The procedure's own commands; false for another command.
bool Commande_Procedure(HWND h, int id, LPARAM l) {
    ProcedureCible& m = Etat.procedure;
    Sorties s(h);
    switch (id) {
    case ARVEL_VALIDE_POINT:
        Commande_Valide_Point(m, static_cast<long>(l), s);
        return true;
    case ARVEL_VALEURS_POINT:
        Commande_Valeurs_Point(m, s);
        return true;
    case ARVEL_LECTURE_LASER:
        Commande_Lecture_Laser(m, s);
        return true;
    default:
        return false;
    }
}

void Commande_Fenetre(HWND h, int id, LPARAM l) {
    ReglageBaseRecord* r = Base();
    if (!r || Commande_Procedure(h, id, l)) return;
    switch (id) {
    case ARVEL_DEPART_SAUVEGARDE:
        Depart_Arret_Enregistrement(h, true, Interrupteur_Sauvegarde);
        break;
    case ARVEL_ARRET_SAUVEGARDE:
        Depart_Arret_Enregistrement(h, false, Interrupteur_Sauvegarde);
        break;
    case ARVEL_MINIMISE:
        ShowWindow(h, SW_MINIMIZE);
        break;
    case ARVEL_VERS_TTY:
        Vers_Fenetre(hWndTTY);
        break;
    case ARVEL_VERS_CONTROLE:
        Vers_Fenetre(hWndControleVisu);
        break;
    case ARVEL_VERS_GROUPE:
        Vers_Fenetre(hWndGroupeVisu);
        break;
    case ARVEL_VERS_REGLAGE_BASE:
        Vers_Fenetre(h);
        break;
    case ARVEL_MINIMISE_TOUT:
        Poste_Message(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
        break;
    case ARVEL_QUITTER:
        Poste_Message(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        break;
    case ARVEL_NOMS_CAPTEURS:
        Noms_Capteurs(LOWORD(l));
        break;
    case ARVEL_CYCLE_ACQUISITION:
        Capture_Point_ARVEL(r, Entrees_Capteurs());
        if (pParam->Phase_Site != 2) Tableau_Cycle(h);
        break;
    case ARVEL_ECRIT_RESULTATS:
    case ARVEL_ECRIT_RESULTATS_2:
        Ecrit_Resultats(h);
        break;
    default:
        break;
    }
}

}  // namespace

EntreesPointCible Entrees_Capteurs() {
    const ListesCapteurs& l = Etat.listes;
    EntreesPointCible e{};
    for (int i = 0; i < 3; ++i) e.hls[i] = Valeur(l.type1, i + 1, 1);
    e.wps2 = Valeur(l.type30, 1, 1);
    e.wps3 = Valeur(l.type30, 2, 1);
    e.se2 = Valeur(l.type50, 1, 1);
    e.se3 = Valeur(l.type50, 1, 2);
    return e;
}

}  // namespace arvel

bool Fenetre_ARVEL_Ouverte() { return pParam && pParam->Fenetre_ARVEL == 1; }

LRESULT CALLBACK ARVELWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    using namespace arvel;
    switch (m) {
    case WM_CREATE:
        // A creation that fails destroys the window (the destruction frees
        // what was allocated) and the program goes on without it.
        if (Creation(h) == 0) {
            Abonne(h, ABONNEMENTS_ARVEL);
            return 0;
        }
        // What the creation took is given back at once, whether or not the
        // refused window is then sent its destruction.
        Destruction(h);
        return -1;
    case WM_DESTROY:
        Desabonne(h);
        Destruction(h);
        return 0;
    case WM_TIMER:
        if (w == TIMER_PHASE && Base()) {
            // The meter's start-up, run by the line's thread: nothing to take
            // (this window reads its distances from the acquisition).
            Prend_Reponses_Disto(Etat.liaison, nullptr);
            Sorties s(h);
            Tic(Etat.procedure, s);
        }
        return 0;
    case WM_REPONSE_DISTO:
        Prend_Reponses_Disto(Etat.liaison, nullptr);
        return 0;
    case WM_LBUTTONDOWN:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        Appui_Fenetre(h, Etat.souris.x, Etat.souris.y);
        return 0;
    case WM_LBUTTONUP:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        Relache_Fenetre(h, Etat.souris.x, Etat.souris.y, 0);
        return 0;
    case WM_PSEUDO_CLIC_SITE:
        Relache_Fenetre(h, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)),
                        static_cast<int>(w));
        return 0;
    case WM_RBUTTONDOWN:
        if (Dans(ZONE_POPUP, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))))
            Popup(h, l);
        return 0;
    case WM_MOUSEMOVE:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Base()) Menu_Surligne(h, Etat.souris.x, Etat.souris.y);
        return 0;
    case WM_HSCROLL:
        if (Base()) Defilement(h, w, l);
        return 0;
    case WM_PAINT:
        if (!Base()) break;
        Peint(h);
        return 0;
    case WM_COMMAND:
        Commande_Fenetre(h, LOWORD(w), l);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}
