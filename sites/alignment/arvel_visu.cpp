// The target-positioning window: creation from "REGLAGE_BASE.INI", the laser
// link, the sensor lists, the procedure (phases, laser readings, point
// validation, end of a series), the recording switch and the navigation.
#include "sites/alignment/arvel_visu.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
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

void Commande(HWND h, int id, LPARAM l = 0) {
    SendMessageA(h, WM_COMMAND, id, l);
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
    Libere_Listes(
        {&Liste_Type1, &Liste_Type10, &Liste_Type30, &Liste_Type50, &Liste_Type51, &Liste_Type52});
    Detruit_Reglage_Base(Reglage_Base);
    Reglage_Base = nullptr;
    if (Etat.tampon_reserve) Libere_Tampon_Moindres_Carres();
    Etat.tampon_reserve = false;
}

bool Site_Ouvrable(const std::string& chemin) {
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    CloseHandle(f);
    return true;
}

LRESULT Creation(HWND h) {
    Etat = EtatFenetre{};
    Etat.tampon_reserve = Reserve_Tampon_Moindres_Carres() != nullptr;
    const bool listes = Cree_Listes(
        {&Liste_Type1, &Liste_Type10, &Liste_Type30, &Liste_Type50, &Liste_Type51, &Liste_Type52});
    Reglage_Base = Cree_Reglage_Base();
    // A creation that fails is told without waiting (nobody may be there at
    // the start-up); the program goes on without the window.
    if (!Etat.tampon_reserve || !Reglage_Base || !listes) {
        Avis(Texte_Programme(MSG_MEMOIRE_INSUFFISANTE), nullptr, MB_ICONHAND);
        return -1;
    }
    ReglageBaseRecord* r = Reglage_Base;
    ParamBlock* p = pParam;
    const std::string chemin = std::string(Repertoire_Application) + "\\" + p->Nom_Ini_ARVEL;
    if (!Site_Ouvrable(chemin)) {
        MessageBeep(MB_ICONEXCLAMATION);
        Avis_Chaines(STR_SITE_ABSENT, STR_ERREUR);
        return -1;
    }
    std::string fichier;
    std::vector<std::string> illisibles;
    const LectureSite lu = Lecture_Reglage_Base(Lecteur_Profil(chemin, TAILLE_VALEUR_SITE), r, &fichier, &illisibles);
    // Values read as their leading number: one line naming the file and its keys.
    if (const FauteLecture f = Faute_Cles(MSG_REGLAGE_BASE_ILLISIBLES, chemin, illisibles))
        Ecrit_Erreur_Log(p, h, Repertoire_Application, Texte_Faute(f).c_str(), 0);
    Retient_Fichier_Site(fichier);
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
    Remplit_Listes({1, 10, 30, 50, 51, 52});
    return 0;
}

void Destruction(HWND h) {
    Arrete_Liaison(h, Etat.liaison);
    Libere_Tout();
}

// --- The procedure ----------------------------------------------------------------

// The meter's channel (rack 2, channel 3) holds a reading of this cycle: a
// rack whose read failed or that is deactivated keeps its last values, which
// are no distance of now.
bool Voie_Laser_Lue() {
    if (!Config_Inst || Config_Inst->Nb_Racks < 2 || !Tab_Racks[2]) return false;
    const RackRecord& rack = *Tab_Racks[2];
    return rack.Erreur == 0 && rack.Etat_Rack != ETAT_RACK_DESACTIVE;
}

void Lecture_Laser(HWND h) {
    ReglageBaseRecord* r = Reglage_Base;
    ParamBlock* p = pParam;
    r->Clic_Autorise = 1;
    const double v = Voie_Laser_Lue() ? 10.0 * Tab_Racks[2]->Valeur_Brute[4] : -1.0;
    const ClasseLectureCible classe = Classe_Lecture_Cible(v);
    const char* texte = nullptr;
    switch (classe) {
    case ClasseLectureCible::Batterie:
        texte = D4[10];
        break;
    case ClasseLectureCible::Mesure_Ratee:
        texte = D4[11];
        break;
    case ClasseLectureCible::Erreur_Systeme:
        texte = D4[12];
        break;
    default:
        break;
    }
    if (texte) {
        if (r->Message_Disto == 0) {
            r->Mesure_Laser = 0;
            MessageBeep(MB_ICONEXCLAMATION);
            r->Message_Disto = 1;
            Boite_Message(h, texte, D4[13], MB_ICONHAND | MB_OK);
            r->Message_Disto = 0;
            if (p->Phase_Site == 3) r->Laser_Valide = 0;
        }
    } else if (classe == ClasseLectureCible::Hors_Plage) {
        // No distance the meter can give: the point is not taken.
        r->Mesure_Laser = 0;
        if (p->Phase_Site == 3) r->Laser_Valide = 0;
    } else {
        r->Mesure_Laser = v;
        r->Laser_Valide = 1;
    }
    Correction_Courbure_ARVEL(r);
    r->Clic_Autorise = 1;
}

void Valide_Point(HWND h, LPARAM l) {
    ReglageBaseRecord* r = Reglage_Base;
    Capture(*r);
    const ValidationPoint v = Valide_Point_ARVEL(r, pParam->Phase_Site, static_cast<long>(l));
    if (v.dessine_compte) Compte_Points(h);
    if (v.refuse_plein && !Etat.message_plein) {
        Etat.message_plein = true;
        MessageBeep(MB_ICONEXCLAMATION);
        Boite_Message(h, Texte_Programme(MSG_CIBLE_POINTS_PLEINS), D4[13],
                      MB_ICONEXCLAMATION | MB_OK);
        Etat.message_plein = false;
    }
}

void Valeurs_Point(HWND h) {
    ReglageBaseRecord* r = Reglage_Base;
    Capture(*r);
    Valeurs_Point_ARVEL(r);
    const int phase = pParam->Phase_Site;
    if (r->nb_points != 0 && phase >= 3 && phase <= 5 && pParam->Vue_Capteurs == 1)
        Grandes_Valeurs(h, 3);
    Compte_Points(h);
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

void Fin_Serie(HWND h, HDC dc) {
    ReglageBaseRecord* r = Reglage_Base;
    ParamBlock* p = pParam;
    Ouvre_Dialogue_Site(h, "FIN_ARVEL", FIN_ARVELDlgProc);
    if (r->etape != 3) return;
    Invalide(h, 400, 340, 550, 380, TRUE);
    Etat.zone_validation = {550, 347, 690, 376};
    Etat.zone_fin = {700, 347, 785, 373};
    if (p->Choix_Fin_Phase3 == 1) Commande(h, ARVEL_ECRIT_RESULTATS);
    p->Fin_Phase3 = 1;
    r->etape = 3;
    Boutons_Cible(h, dc);
    SendMessageA(h, WM_PSEUDO_CLIC_SITE, REG_CLIC_HISTOGRAMME, 0);
}

void Relache(HWND h, int x, int y, int c) {
    ReglageBaseRecord* r = Reglage_Base;
    ParamBlock* p = pParam;
    if (!r || !p) return;
    HDC dc = GetDC(h);
    if (Dans(ZONE_MESURE_LASER, x, y) && p->Phase_Site == 1) {
        Commande(h, ARVEL_LECTURE_LASER);
        Bouton_Mesure_Laser(dc, false);
    }
    if (Dans(Etat.zone_validation, x, y) && r->Clic_Autorise == 1 && r->etape == 3 &&
        p->Fin_Phase3 != 1) {
        Commande(h, ARVEL_LECTURE_LASER);
        if (p->Choix_Fin_Phase3 == 2) {
            Bouton_Validation_Relache(h, dc, D1[63], true);
        } else {
            Bouton_Validation_Relache(h, dc, D3[0], false);
        }
        Commande(h, ARVEL_VALIDE_POINT);
        r->Clic_Autorise = 0;
    } else if (r->Clic_Autorise == 1 && Dans(Etat.zone_fin, x, y) && r->etape == 3) {
        if (p->Choix_Fin_Phase3 == 0 || p->Choix_Fin_Phase3 == 1)
            Bouton_Fin(h, dc, false);
        else
            Fin_Serie(h, dc);
    }
    if (Dans(ZONE_POSITION, x, y) && (p->Phase_Site == 1 || r->nb_points == 0)) {
        Ouvre_Dialogue_Site(h, "POSITION_CIBLE", POSITION_CIBLEDlgProc);
        Invalide(h, 270, 75, 638, 333, TRUE);
    }
    if (Dans(ZONE_SAUVEGARDE, x, y) || c == REG_CLIC_SAUVEGARDE)
        Bascule_Sauvegarde(h, dc);
    else if (r->etape == 3 && p->Fin_Phase3 != 1)
        Bouton_Fin(h, dc, true);
    if (Dans(ZONE_PREFERENCES, x, y) && p->Sauvegarde_Active == 0) {
        Ouvre_Dialogue_Site(h, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVEDlgProc);
        Nom_Fichier(h, p->NomFichier);
    }
    if (Dans(ZONE_RACKS, x, y)) PostMessageA(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
    if (Dans(ZONE_ONGLET_1, x, y)) {
        r->etape = 1;
        p->Point_Valide[0] = 0;
        p->Phase_Site = 1;
        Panneau_Vierge(h, dc);
        Invalide(h, 0, 0, 960, 700, TRUE);
    }
    if (Dans(ZONE_ONGLET_2, x, y)) {
        if (p->Chainette_Identifiee == 0) {
            r->nb_points = 0;
            p->Phase_Site = 3;
            p->Choix_Fin_Phase3 = 2;
            r->etape = 3;
            p->Fin_Phase3 = 0;
            Invalide(h, 0, 0, 960, 700, TRUE);
        } else if (r->Message_Chainette == 0) {
            MessageBeep(MB_ICONEXCLAMATION);
            r->Message_Chainette = 1;
            Boite_Chaines(h, STR_PAS_DE_CHAINETTE, STR_ERREUR);
            r->Message_Chainette = 0;
        }
    }
    if (p->Fin_Phase3 == 1 && r->etape == 3) Bouton_Fin(h, dc, false);
    ReleaseDC(h, dc);
}

void Appui(HWND h, int x, int y) {
    ReglageBaseRecord* r = Reglage_Base;
    ParamBlock* p = pParam;
    if (!r || !p) return;
    HDC dc = GetDC(h);
    Enfonce(h, dc, x, y);
    ReleaseDC(h, dc);
    if (Dans(ZONE_VUE, x, y)) {
        p->Vue_Capteurs = p->Vue_Capteurs == 0 ? 1 : 0;
        Invalide(h, ZONE_VUE, TRUE);
        UpdateWindow(h);
        Invalide(h, 200, 80, 790, 343, TRUE);
        UpdateWindow(h);
        if (p->Vue_Capteurs == 0) {
            Invalide(h, 290, 342, 690, 360, TRUE);
            UpdateWindow(h);
        }
        Invalide(h, 250, 345, 550, 375, TRUE);
        UpdateWindow(h);
    }
    // Remnants of the rail procedure: they only touch the shared fields.
    for (int k = 1; k <= 3; ++k) {
        if (!Dans(ZONES_POINTS[k], x, y)) continue;
        if (r->Clic_Autorise == 1 && p->Calcul_Chainette == 0) {
            p->Table_Points_Effacee = 0;
            p->Point_Courant = k;
            Invalide(h, ZONES_POINTS[k], TRUE);
            r->Clic_Autorise = 0;
        }
    }
}

void Popup(HWND h, LPARAM l) {
    Menu_Site(h, l,
              {ARVEL_MINIMISE, ARVEL_MINIMISE_TOUT, ARVEL_VERS_CONTROLE, ARVEL_VERS_GROUPE,
               ARVEL_QUITTER});
}

void Commande_Fenetre(HWND h, int id, LPARAM l) {
    ReglageBaseRecord* r = Reglage_Base;
    if (!r) return;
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
        PostMessageA(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
        break;
    case ARVEL_QUITTER:
        PostMessageA(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        break;
    case ARVEL_NOMS_CAPTEURS:
        Noms_Capteurs(LOWORD(l));
        break;
    case ARVEL_CYCLE_ACQUISITION:
        Capture(*r);
        if (pParam->Phase_Site != 2) Tableau_Cycle(h);
        break;
    case ARVEL_VALIDE_POINT:
        Valide_Point(h, l);
        break;
    case ARVEL_VALEURS_POINT:
        Valeurs_Point(h);
        break;
    case ARVEL_ECRIT_RESULTATS:
    case ARVEL_ECRIT_RESULTATS_2:
        Ecrit_Resultats(h);
        break;
    case ARVEL_LECTURE_LASER:
        Lecture_Laser(h);
        break;
    default:
        break;
    }
}

}  // namespace

EntreesPointCible Entrees_Capteurs() {
    EntreesPointCible e{};
    for (int i = 0; i < 3; ++i) e.hls[i] = Valeur(Liste_Type1, i + 1, 1);
    e.wps2 = Valeur(Liste_Type30, 1, 1);
    e.wps3 = Valeur(Liste_Type30, 2, 1);
    e.se2 = Valeur(Liste_Type50, 1, 1);
    e.se3 = Valeur(Liste_Type50, 1, 2);
    return e;
}

void Capture(const ReglageBaseRecord& r) {
    Capture_Point_ARVEL(const_cast<ReglageBaseRecord*>(&r), Entrees_Capteurs());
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
        if (w == TIMER_PHASE && Reglage_Base) {
            Reglage_Base->Clic_Autorise = 1;
            if (pParam->Phase_Site == 1) {
                Cellule_Laser_Timer(h);
            } else if (pParam->Phase_Site == 3) {
                Cellule_Laser_Timer(h);
                Commande(h, ARVEL_VALEURS_POINT);
            }
        }
        return 0;
    case WM_LBUTTONDOWN:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        Appui(h, Etat.souris.x, Etat.souris.y);
        return 0;
    case WM_LBUTTONUP:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        Relache(h, Etat.souris.x, Etat.souris.y, 0);
        return 0;
    case WM_PSEUDO_CLIC_SITE:
        Relache(h, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)),
                static_cast<int>(w));
        return 0;
    case WM_RBUTTONDOWN:
        if (Dans(ZONE_POPUP, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))))
            Popup(h, l);
        return 0;
    case WM_MOUSEMOVE:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Reglage_Base) Menu_Surligne(h, Etat.souris.x, Etat.souris.y);
        return 0;
    case WM_HSCROLL:
        if (Reglage_Base) Defilement(h, w, l);
        return 0;
    case WM_PAINT:
        if (!Reglage_Base) break;
        Peint(h);
        return 0;
    case WM_COMMAND:
        Commande_Fenetre(h, LOWORD(w), l);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}
