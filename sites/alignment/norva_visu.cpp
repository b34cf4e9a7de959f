// The rail-adjustment window: creation from "REGLAGE_RAIL.INI", the laser
// link, the sensor lists, the procedure (phases and steps, presses and
// releases, pseudo-clicks, the end dialogs), the laser reading, the catenary
// points and their fit, the sections, the recording switch and the
// navigation.
#include "sites/alignment/norva_visu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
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
#include "platform/instrio32.h"
#include "recording/fichier_log.h"
#include "recording/fichier_resultat.h"
#include "sensors/acquisition_plan.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/dialogues_site.h"
#include "sites/alignment/portcom.h"
#include "sites/alignment/site_commun.h"
#include "sites/alignment/tampon_moindres_carres.h"
#include "views/common/defilement.h"
#include "views/common/dessin.h"
#include "views/groupe/commandes_gv.h"
#include "views/groupe/dialogues_enregistrement.h"

namespace norva {

using namespace alignement;

EtatFenetre Etat;

namespace {

const RECT ZONE_MESURE_LASER = {720, 247, 838, 273};
const RECT ZONE_DZI = {410, 347, 450, 373};
const RECT ZONE_DYI = {455, 347, 495, 373};
const RECT ZONE_DZE = {500, 347, 540, 373};
const RECT ZONES_POINTS[4] = {
    {220, 327, 288, 353}, {425, 327, 493, 353}, {560, 327, 628, 353}, {700, 327, 768, 353}};
const RECT ZONE_SAUVE = {780, 327, 838, 353};
const RECT ZONE_ANNULER = {775, 267, 843, 293};
const RECT ZONE_VUE = {790, 100, 844, 144};
const RECT ZONE_HISTO_MAX = {208, 103, 282, 127};
const RECT ZONE_HISTO_MIN = {208, 303, 282, 327};
const RECT ZONES_ONGLETS[4] = {
    {870, 30, 918, 78}, {870, 80, 918, 125}, {870, 130, 918, 175}, {870, 180, 918, 225}};
const RECT ZONE_COURBES = {700, 35, 754, 67};
const RECT ZONE_RACKS = {50, 80, 150, 95};
const RECT ZONE_PREFERENCES = {60, 170, 150, 185};
const RECT ZONE_SAUVEGARDE = {40, 210, 150, 225};
const RECT ZONE_POPUP = {0, 0, 800, 700};

void Commande(HWND h, int id, LPARAM l = 0) {
    SendMessageA(h, WM_COMMAND, id, l);
}
void Pseudo_Clic(HWND h, int code) {
    SendMessageA(h, WM_PSEUDO_CLIC_SITE, code, 0);
}

// True while the acquisition tick runs the automatic series (phase 4).
bool dans_tick = false;

// An error box of the site: a beep, then the text with the caption "ERREUR";
// raised by the automatic series, told without waiting.
void Erreur(HWND h, const char* texte, UINT icone = MB_ICONERROR) {
    MessageBeep(MB_ICONEXCLAMATION);
    if (dans_tick) {
        Avis(texte, D4[13], icone);
        return;
    }
    Boite_Message(h, texte, D4[13], icone | MB_OK);
}

const SensorRecord* Capteur(const SensorRefList* liste, int e) {
    if (!liste || e < 1 || e > liste->nombre || e >= PLACES_LISTE_CAPTEURS) return nullptr;
    const int n = liste->entree[e].reseau, s = liste->entree[e].capteur;
    if (n < 0 || n >= TAILLE_TAB_RESEAUX || !Tab_Reseaux[n]) return nullptr;
    if (s < 1 || s > Tab_Reseaux[n]->nb_capteurs) return nullptr;
    return &Tab_Reseaux[n]->capteur[s];
}
MesureCapteurRail Mesure(const SensorRefList* liste, int e) {
    MesureCapteurRail m;
    if (const SensorRecord* c = Capteur(liste, e)) {
        m.q1 = c->valeur[1];
        m.q2 = c->valeur[2];
        m.brut_a = c->valeur[10];
        m.brut_b = c->valeur[11];
        m.ref1 = c->ref_config_1;
        m.ref2 = c->ref_config_2;
    }
    return m;
}

// --- Creation and destruction ----------------------------------------------------

void Libere_Tout() {
    Libere_Listes({&Liste_Type1, &Liste_Type10, &Liste_Type30, &Liste_Type51});
    Site_X0 = nullptr;
    Site_Etat_Etape = nullptr;
    Site_Reponse_Chainette = nullptr;
    Site_Nb_Troncons_Auto = nullptr;
    Detruit_Reglage_Rail(Reglage_Rail);
    Reglage_Rail = nullptr;
    if (Etat.tampon_reserve) Libere_Tampon_Moindres_Carres();
    Etat.tampon_reserve = false;
}

// Why the laser line would not open, as far as the program can tell: the
// port and the framing the start-up read, and the framing keys the site file
// lacks (which read as 0).
std::string Cause_Liaison(const std::string& chemin) {
    const ReglageRailRecord* r = Reglage_Rail;
    const ParamBlock* p = pParam;
    FauteLecture f = Faute(MSG_DISTO_LIAISON);
    f.nombre = r->port_disto;
    f.attendu = r->vitesse_disto;
    f.texte = std::to_string(p->Disto_Data & 0xFF) + ", " + std::to_string(p->Disto_Parity & 0xFF) +
              ", " + std::to_string(p->Disto_Stop & 0xFF);
    std::string texte = Texte_Faute(f);
    const ClesTrameDisto cles = Cles_Trame_Disto(p->Type_Laser);
    const LecteurIni lire = Lecteur_Profil(chemin, TAILLE_VALEUR_SITE);
    std::vector<std::string> absentes;
    for (const char* cle : {cles.donnees, cles.parite, cles.arret}) {
        if (lire("PARAMETRES", cle).find_first_not_of(" \t") == std::string::npos)
            absentes.push_back("\"" + std::string(cle) + "\"");
    }
    if (const FauteLecture a = Faute_Cles(MSG_DISTO_CLES_ABSENTES, chemin, absentes))
        texte += " " + Texte_Faute(a);
    return texte;
}

bool Fichier_Present(const std::string& chemin) {
    // Only whether it is there: another program may hold it open.
    const DWORD a = GetFileAttributesA(chemin.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

LRESULT Creation(HWND h) {
    Etat = EtatFenetre{};
    Etat.tampon_reserve = Reserve_Tampon_Moindres_Carres() != nullptr;
    const bool listes = Cree_Listes({&Liste_Type1, &Liste_Type10, &Liste_Type30, &Liste_Type51});
    Reglage_Rail = Cree_Reglage_Rail();
    // A creation that fails is told without waiting (nobody may be there at
    // the start-up); the program goes on without the window.
    if (!Etat.tampon_reserve || !Reglage_Rail || !listes) {
        Avis(Texte_Programme(MSG_MEMOIRE_INSUFFISANTE), nullptr, MB_ICONHAND);
        return -1;
    }
    ReglageRailRecord* r = Reglage_Rail;
    ParamBlock* p = pParam;
    const std::string chemin = std::string(Repertoire_Application) + "\\" + p->Nom_Ini_NORVA;
    if (!Fichier_Present(chemin)) {
        MessageBeep(MB_ICONEXCLAMATION);
        // The program ends: the cause in erreur.log, then a box that holds
        // the end (nothing runs behind it).  It ends through the controller,
        // which closes the daily file; the state is saved first, as a normal
        // quit would (held while the restore has not read it).
        Avis_Fatal(D4[0], D4[13], MB_ICONHAND);
        Ecrit_Etat();
        if (hWndTTY) PostMessageA(hWndTTY, WM_DESTROY, 0, MAKELPARAM(TTY_ERREUR_FATALE, 0));
        return -1;
    }
    std::string fichier;
    Lecture_Reglage_Rail(Lecteur_Profil(chemin, TAILLE_VALEUR_SITE), r, &fichier);
    Retient_Fichier_Site(fichier);
    // The earth radius divides the curvature correction of the catenary.
    if (p->Correction_Geoide == 1 && !Rayon_Terre_Utilisable(r->r_terre)) {
        Avis(Texte_Programme(MSG_RAIL_RAYON_TERRE), D4[13]);
        return -1;
    }

    Cree_Barres(h, 5, Etat);

    Etat.liaison = Ouvre_Liaison_Leica(0, r->port_disto, r->vitesse_disto, p->Disto_Data & 0xFF,
                                       p->Disto_Parity & 0xFF, p->Disto_Stop & 0xFF);
    if (!Etat.liaison) Avis(Cause_Liaison(chemin), "Liaison Leica");
    if (!Demarre_Liaison(h, Etat.liaison)) return -1;
    Remplit_Listes({1, 10, 30, 51});
    Site_X0 = &r->Xi[0];
    Site_Etat_Etape = &r->etat_etape;
    Site_Reponse_Chainette = &r->reponse_chainette;
    Site_Nb_Troncons_Auto = &r->nb_troncons_auto;
    return 0;
}

void Destruction(HWND h) {
    Arrete_Liaison(h, Etat.liaison);
    Libere_Tout();
}

// --- Laser, points and sections ---------------------------------------------------

void Lecture_Laser(HWND h) {
    ReglageRailRecord* r = Reglage_Rail;
    r->Acq = 1;
    const double v = Etat.liaison ? Disto_Lecture(Etat.liaison) : VALEUR_DISTO_MUET;
    Traite_Lecture_Laser(r, pParam->Phase_Site, v, [h, v](ClasseLaserRail c) {
        const int slot = Texte_Erreur_Laser(c);
        if (slot >= 0) {
            Erreur(h, D4[slot], MB_ICONHAND);
            return;
        }
        // An error word the meter's list does not name: its code is the cause.
        FauteLecture f = Faute(MSG_DISTO_CODE_INCONNU);
        f.texte = Mot_Erreur_Laser(v);
        Erreur(h, Texte_Faute(f).c_str(), MB_ICONHAND);
    });
}

void Retire_Identification(HWND h) {
    ParamBlock* p = pParam;
    p->Point_Valide[1] = p->Point_Valide[2] = p->Point_Valide[3] = 0;
    p->Calcul_Chainette = 0;
    p->Chainette_Identifiee = 0;
    Invalide(h, 292, 92, 778, 339, TRUE);
    UpdateWindow(h);
    Invalide(h, 302, 457, 907, 603, TRUE);
    UpdateWindow(h);
}

void Valide_Point_Chainette(HWND h, LPARAM l) {
    ReglageRailRecord* r = Reglage_Rail;
    ParamBlock* p = pParam;
    if (p->Phase_Site != 2) return;
    const int k = p->Point_Courant;
    if (k < 0 || k > 3) return;
    if (k == 0) {
        Efface_Point_Zero(r);
    } else if (l != 2000) {
        if (p->Calcul_Chainette != 1) Commande(h, NORVA_LECTURE_LASER);
        const bool valide = r->mesure_laser_valide != 0;
        p->Point_Valide[k] = valide ? 1 : 0;
        Capture_Point_Rail(r, k, valide, Entrees_Capteurs());
        if (TopZero_Point_Hors_Seuil(r, k) && r->garde_message_point == 0) {
            r->garde_message_point = 1;
            Erreur(h, D4[7]);
            r->garde_message_point = 0;
            Efface_Point_TopZero(r, k);
            p->Point_Valide[k] = 0;
        }
    }
    if (p->Point_Valide[0] || p->Point_Valide[1] || p->Point_Valide[2] || p->Point_Valide[3])
        Ligne_Point(h, k);
    if (p->Chainette_Identifiee != 1) return;
    const auto res = Identifie_Chainette(
        r, Tampon_Moindres_Carres, p->Correction_Geoide == 1, p->Texte_Date, p->Texte_Heure,
        [h](const PaireSaturation& s) {
            return Saturation_Valeur(h, s.valeur, s.brut, s.bas, s.haut, s.centre, s.marge) == 3;
        });
    // One box at a time: the boxes' loops keep dispatching ticks and repaints.
    if (!res.calcul_valide && r->garde_message_calcul == 0) {
        r->garde_message_calcul = 1;
        Erreur(h, D4[9]);
        r->garde_message_calcul = 0;
    }
    bool retire = false;
    if (res.sature) {
        if (r->garde_message_calcul == 0) {
            r->garde_message_calcul = 1;
            Erreur(h, D4[1]);
            r->garde_message_calcul = 0;
        }
        retire = true;
    }
    if (res.desalignement >= 0) {
        if (r->garde_message_calcul == 0) {
            r->garde_message_calcul = 1;
            Erreur(h, D4[2]);
            r->garde_message_calcul = 0;
        }
        retire = true;
    }
    if (retire) Retire_Identification(h);
}

const double* Coefficients() {
    static const double zero[3] = {0, 0, 0};
    return Tampon_Moindres_Carres ? Tampon_Moindres_Carres->Vecteur_X : zero;
}

void Valide_Troncon(HWND h, LPARAM l) {
    ReglageRailRecord* r = Reglage_Rail;
    ParamBlock* p = pParam;
    const int phase = p->Phase_Site;
    Releve_Troncon(r, Entrees_Capteurs(), Coefficients());
    bool sature = false;
    for (const PaireSaturation& s : Paires_Saturation_Troncon(*r)) {
        if (Saturation_Valeur(h, s.valeur, s.brut, s.bas, s.haut, s.centre, s.marge) == 3) {
            sature = true;
            break;
        }
    }
    if (sature && r->garde_message_point == 0) {
        if (phase == 4) p->Fin_Controle_Auto = 1;
        r->garde_message_point = 1;
        Erreur(h, D4[1]);
        r->garde_message_point = 0;
        if (phase == 4) {
            Pseudo_Clic(h, REG_CLIC_FIN_PHASE4);
            MessageBeep(MB_OK);
        } else if (phase == 5) {
            Pseudo_Clic(h, REG_CLIC_FIN_PHASE5);
            MessageBeep(MB_OK);
        } else if (phase == 3) {
            Pseudo_Clic(h, REG_CLIC_FIN_PHASE3);
        }
    }
    const ValidationTroncon v = Valide_Troncon_Rail(r, phase, static_cast<long>(l), Coefficients());
    if (v.dessine_section) Affichage_Troncon(h, NORVA_VALIDE_TRONCON);
    if (v.dessine_section || v.dessine_compte) Compteur(h);
    if (v.refuse_plein && !Etat.garde_plein) {
        Etat.garde_plein = true;
        Erreur(h, Texte_Programme(MSG_RAIL_TRONCONS_PLEINS), MB_ICONEXCLAMATION);
        Etat.garde_plein = false;
    }
}

void Valeurs_Troncon(HWND h) {
    ReglageRailRecord* r = Reglage_Rail;
    Releve_Troncon_Live(r, Entrees_Capteurs());
    const bool section = Valeurs_Troncon_Rail(r, Coefficients());
    const int phase = pParam->Phase_Site;
    if (section && phase >= 3 && phase <= 5) Affichage_Troncon(h, NORVA_VALEURS_TRONCON);
    if (!section || (phase >= 3 && phase <= 5)) Compteur(h);
}

// The section display redrawn from what is stored, without a reading.
void Redessine_Troncon(HWND h) {
    const int phase = pParam->Phase_Site;
    if (phase < 3 || phase > 5) return;
    Affichage_Troncon(h, NORVA_VALIDE_TRONCON);
    Compteur(h);
}

void Test_Top_Zero(HWND h) {
    ReglageRailRecord* r = Reglage_Rail;
    if (!Test_TopZero(r)) return;
    if (r->garde_message_point == 0) {
        r->garde_message_point = 1;
        Erreur(h, D4[7], MB_ICONHAND);
        r->garde_message_point = 0;
    }
    HDC dc = GetDC(h);
    Bouton_TopZero_Rouge(dc);
    ReleaseDC(h, dc);
}

void Tick(HWND h) {
    ReglageRailRecord* r = Reglage_Rail;
    ParamBlock* p = pParam;
    r->Acq = 1;
    switch (p->Phase_Site) {
    case 1:
        Cellule_Laser(h, false);
        break;
    case 3:
        if (p->Vue_Capteurs == 1) Jauge_Laser(h);
        Cellule_Laser(h, true);
        Commande(h, NORVA_VALEURS_TRONCON);
        break;
    case 4:
        Cellule_Laser(h, false);
        // A box of the series keeps the ticks coming: they must not start
        // another reading inside it.
        if (dans_tick) break;
        dans_tick = true;
        if (r->cmpt_tc < r->nb_troncons_auto && p->Choix_Fin_Phase4 == 2 &&
            p->Fin_Controle_Auto != 1) {
            Commande(h, NORVA_LECTURE_LASER);
            Commande(h, NORVA_VALIDE_TRONCON, 0);
            MessageBeep(MB_OK);
        } else if (r->cmpt_tc == r->nb_troncons_auto && r->etat_etape != 6) {
            p->Fin_Controle_Auto = 1;
            Pseudo_Clic(h, REG_CLIC_FIN_PHASE4);
            MessageBeep(MB_OK);
        }
        dans_tick = false;
        break;
    case 5:
        Cellule_Laser(h, false);
        Commande(h, NORVA_VALEURS_TRONCON);
        break;
    default:
        break;
    }
}

// --- Recording switch ---------------------------------------------------------------

void Bascule_Sauvegarde(HWND h, HDC dc) {
    ParamBlock* p = pParam;
    if (p->Sauvegarde_Active == 0) {
        if (p->Jour >= 0 && p->Jour < 32) Jour_Dernier_Fichier = Jour_Courant_Fichier = p->Jour;
        const HANDLE f = Ouvre_Fichier_Jour(p->Chemin_NomFichier);
        if (f == INVALID_HANDLE_VALUE || f == nullptr) {
            // Nothing could be recorded: the recording does not start.
            if (!Etat.garde_fichier) {
                Etat.garde_fichier = true;
                const std::string t = std::string(D3[70]) + "\n" + p->Chemin_NomFichier;
                Boite_Message(h, t.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
                Etat.garde_fichier = false;
            }
            Interrupteur_Sauvegarde(h, dc);
            return;
        }
        Fichier_Resultat = f;
        p->Sauvegarde_Active = 1;
        p->SauvegardeEnCours = 1;
        Ecrit_Etat();
        if (hWndGroupeVisu) SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_DEPART_SAUVEGARDE, 0);
        if (p->Affiche_Sauve_Visu == 1 && hWndTTY) SendMessageA(hWndTTY, WM_COMMAND, 276, 0);
    } else {
        p->SauvegardeEnCours = 0;
        Ecrit_Etat();
        if (hWndGroupeVisu)
            SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
        else
            Ferme_Fichier_Resultat();
        p->Sauvegarde_Active = 0;
        p->Nombre_Enregistrements = 0;
        if (p->Affiche_Sauve_Visu == 1 && hWndTTY) PostMessageA(hWndTTY, WM_COMMAND, 277, 0);
    }
    Interrupteur_Sauvegarde(h, dc);
}

// --- Presses and releases ------------------------------------------------------------

void Ferme_Edition(HWND h) {
    if (Etat.edition) DestroyWindow(Etat.edition);
    Etat.edition = nullptr;
    Etat.axe_edite = 0;
    SetFocus(h);
}

void Valide_Edition(HWND h) {
    ReglageRailRecord* r = Reglage_Rail;
    char texte[8] = {};
    GetWindowTextA(Etat.edition, texte, sizeof texte);
    const double v = std::atof(texte);
    bool accepte = false;
    if (Etat.axe_edite == 1 && v > 0 && v < r->HistoMax) {
        r->ReglageHistoMax = v;
        accepte = true;
    } else if (Etat.axe_edite == 2 && v > r->HistoMin && v < 0) {
        r->ReglageHistoMin = v;
        accepte = true;
    }
    if (accepte) {
        const RECT zone = Etat.axe_edite == 1 ? ZONE_HISTO_MAX : ZONE_HISTO_MIN;
        Ferme_Edition(h);
        Redessine_Troncon(h);
        Affichage_Valeur_Seul(h, v, 10, 0, zone, COULEUR_BLEU, COULEUR_BLANC, 2, 16, 8, 600,
                              POLICE_TIMES);
        Invalide(h, zone, TRUE);
    } else {
        Boite_Message(h, D3[42], D1[28], MB_ICONEXCLAMATION | MB_TOPMOST);
    }
    Invalide(h, 292, 92, 778, 339, TRUE);
    UpdateWindow(h);
}

void Ouvre_Edition(HWND h, int axe) {
    ReglageRailRecord* r = Reglage_Rail;
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.6g", axe == 1 ? r->ReglageHistoMax : r->ReglageHistoMin);
    Etat.axe_edite = axe;
    Etat.edition = CreateWindowExA(0, "EDIT", texte, WS_CHILD | WS_VISIBLE | WS_BORDER, 205,
                                   axe == 1 ? 100 : 300, 60, 20, h,
                                   reinterpret_cast<HMENU>(NORVA_EDIT_VALEUR), Module(), nullptr);
    SetFocus(Etat.edition);
}

bool Histogramme_Montre() {
    const ParamBlock* p = pParam;
    return (p->Phase_Site >= 3 && p->Phase_Site <= 5) &&
           (p->Vue_Capteurs == 0 || p->Phase_Site != 3);
}

void Appui(HWND h, int x, int y) {
    ReglageRailRecord* r = Reglage_Rail;
    ParamBlock* p = pParam;
    HDC dc = GetDC(h);
    const int etape = r->etat_etape;
    if (Dans(ZONE_MESURE_LASER, x, y) && p->Phase_Site == 1) Bouton_Mesure_Laser(dc, true);
    // (a) series selectors.
    const bool selecteurs = r->cmpt_tc != 0 &&
                            ((p->Vue_Capteurs == 0 && p->Phase_Site == 3) || p->Phase_Site == 4) &&
                            etape != 5 && r->selecteur_histo != 0;
    if (selecteurs && Dans(ZONE_DZI, x, y))
        Selecteurs(dc, 2);
    else if (selecteurs && Dans(ZONE_DYI, x, y))
        Selecteurs(dc, 3);
    else if (selecteurs && Dans(ZONE_DZE, x, y))
        Selecteurs(dc, 1);
    // (b) validate and end of phase 3.
    if (Dans(Etat.zone_validation, x, y) && r->Acq == 1 && etape == 3 && p->Choix_Fin_Phase3 != 1) {
        Bouton_Validation(dc, p->Choix_Fin_Phase3 == 0 ? 2 : 1);
    } else if (Dans(Etat.zone_fin, x, y) && r->Acq == 1 && (etape == 3 || etape == 4)) {
        Bouton_Fin(dc, p->Choix_Fin_Phase3 == 2 ? 1 : 2);
        if (etape == 4 && p->Choix_Fin_Phase4 == 2) {
            p->Fin_Controle_Auto = 1;
            Bouton_Fin(dc, 2);
        }
    }
    // (c) validate and end of the manual check.
    const int choix5 = p->Choix_Fin_Controle_Manuel;
    if (Dans(Etat.zone_validation, x, y) && r->Acq == 1 && etape == 5) {
        Bouton_Validation(dc, choix5 == 0 || choix5 == 1 ? 2 : 1);
    } else if (Dans(Etat.zone_fin, x, y) && r->Acq == 1 && etape == 5) {
        Bouton_Fin(dc, choix5 == 2 ? 1 : 2);
        if (choix5 == 2) {
            p->Fin_Controle_Manuel = 1;
            Bouton_Fin(dc, 2);
        }
    }
    ReleaseDC(h, dc);
    if (Dans(ZONE_VUE, x, y) && p->Phase_Site != 4 && p->Phase_Site != 5) {
        p->Vue_Capteurs = p->Vue_Capteurs == 0 ? 1 : 0;
        // The whole upper panel: the gauges' arrows and value boxes reach
        // beyond the areas the two views share.
        Invalide(h, 195, 20, 860, 385, TRUE);
        UpdateWindow(h);
    }
    // (d) catenary points.
    bool point = false;
    if (Dans(ZONES_POINTS[0], x, y) && etape == 2 && p->Calcul_Chainette == 0) {
        p->Point_Courant = 0;
        Ouvre_Dialogue_Site(h, "POINT_ZERO", POINT_ZERODlgProc);
        p->Table_Points_Effacee = 0;
        Commande(h, NORVA_VALIDE_POINT_CHAINETTE);
        p->Point_Valide[0] = 1;
        Invalide(h, ZONES_POINTS[0], TRUE);
        point = true;
    } else {
        for (int k = 1; k <= 3; ++k) {
            if (!Dans(ZONES_POINTS[k], x, y) || r->Acq != 1 || p->Calcul_Chainette != 0 ||
                p->Phase_Site != 2)
                continue;
            p->Table_Points_Effacee = 0;
            p->Point_Courant = k;
            Commande(h, NORVA_VALIDE_POINT_CHAINETTE);
            Invalide(h, ZONES_POINTS[k], TRUE);
            r->Acq = 0;
            point = true;
        }
    }
    const bool quatre =
        p->Point_Valide[0] && p->Point_Valide[1] && p->Point_Valide[2] && p->Point_Valide[3];
    if (point && quatre) Invalide(h, ZONE_SAUVE, TRUE);
    if (!point && Dans(ZONE_SAUVE, x, y) && quatre && p->Phase_Site == 2) {
        if (Boite_Message(h, "Do you want to save", "saving", MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            p->Calcul_Chainette = 1;
            for (int k = 0; k < 4; ++k) p->Point_Valide[k] = 0;
            p->Chainette_Identifiee = 1;
            Commande(h, NORVA_VALIDE_POINT_CHAINETTE);
            r->etat_etape = 3;
            HDC d = GetDC(h);
            Date_Chainette(d);
            ReleaseDC(h, d);
            for (const RECT& z : ZONES_POINTS) Invalide(h, z, TRUE);
            Invalide(h, ZONE_SAUVE, TRUE);
        }
    } else if (Dans(ZONE_ANNULER, x, y) && p->Phase_Site == 2) {
        HDC d = GetDC(h);
        Bouton_Annuler(d, true);
        ReleaseDC(h, d);
        if (Boite_Message(h, "Do you want to Cancel", "Cancel", MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            p->Calcul_Chainette = 0;
            for (int k = 0; k < 4; ++k) p->Point_Valide[k] = 0;
            p->Chainette_Identifiee = 0;
            Commande(h, NORVA_RAZ_CHAINETTE);
            r->etat_etape = 2;
            d = GetDC(h);
            Date_Chainette(d);
            Bouton_Annuler(d, false);
            ReleaseDC(h, d);
            for (const RECT& z : ZONES_POINTS) Invalide(h, z, TRUE);
            Invalide(h, ZONE_SAUVE, TRUE);
            p->Table_Points_Effacee = 1;
            Invalide(h, 35, 390, 840, 638, TRUE);
        }
    }
    // Histogram limits.
    if (Etat.edition && Histogramme_Montre()) {
        Valide_Edition(h);
    } else if (!Etat.edition && Histogramme_Montre()) {
        if (Dans(ZONE_HISTO_MAX, x, y))
            Ouvre_Edition(h, 1);
        else if (Dans(ZONE_HISTO_MIN, x, y))
            Ouvre_Edition(h, 2);
    }
}

void Fin_Phase3(HWND h, int code) {
    ParamBlock* p = pParam;
    ReglageRailRecord* r = Reglage_Rail;
    HDC dc = GetDC(h);
    if ((p->Choix_Fin_Phase3 == 0 || p->Choix_Fin_Phase3 == 1) && code != REG_CLIC_FIN_PHASE3) {
        Bouton_Fin(dc, 2);
        ReleaseDC(h, dc);
        return;
    }
    ReleaseDC(h, dc);
    if (code == REG_CLIC_FIN_PHASE3) {
        Ouvre_Dialogue_Site(h, "FIN_PHASE3_ERREUR", FIN_PHASE3_ERREURDlgProc);
    } else {
        Ouvre_Dialogue_Site(h, "FIN_PHASE3", FIN_PHASE3_NORVADlgProc);
        if (p->Choix_Fin_Phase3 != 2) r->selecteur_histo = 0;
    }
    dc = GetDC(h);
    Bouton_Fin(dc, 0);
    ReleaseDC(h, dc);
    if (r->etat_etape != 3) return;
    Invalide(h, 400, 340, 550, 380, TRUE);
    if (p->Choix_Fin_Phase3 == 0 || p->Choix_Fin_Phase3 == 1) {
        Etat.zone_validation = {550, 347, 690, 376};
        Etat.zone_fin = {700, 347, 785, 373};
        Invalide(h, Etat.zone_validation, TRUE);
        Invalide(h, Etat.zone_fin, TRUE);
        if (p->Choix_Fin_Phase3 == 1) Commande(h, NORVA_ECRIT_RESULTATS);
        p->Fin_Phase3 = 1;
    }
    Pseudo_Clic(h, REG_CLIC_HISTOGRAMME);
}

void Fin_Phase5(HWND h, int code) {
    ParamBlock* p = pParam;
    ReglageRailRecord* r = Reglage_Rail;
    if (code == REG_CLIC_FIN_PHASE5) {
        Ouvre_Dialogue_Site(h, "FIN_PHASE3_ERREUR", FIN_PHASE3_ERREURDlgProc);
        Invalide(h, 400, 340, 550, 380, TRUE);
        if (p->Choix_Fin_Controle_Manuel != 2) r->selecteur_histo = 0;
    } else {
        Ouvre_Dialogue_Site(h, "FIN_PHASE3", FIN_PHASE3DlgProc);
        const int choix = p->Choix_Fin_Controle_Manuel;
        if (choix != 2) r->selecteur_histo = 0;
        Invalide(h, 400, 340, 550, 380, TRUE);
        r->etat_etape = 7;
        Pseudo_Clic(h, REG_CLIC_HISTOGRAMME);
        if (choix == 0 || choix == 1) {
            Etat.zone_validation = {550, 347, 690, 376};
            Etat.zone_fin = {700, 347, 785, 373};
            Invalide(h, Etat.zone_validation, TRUE);
            Invalide(h, Etat.zone_fin, TRUE);
            if (choix == 1) Commande(h, NORVA_ECRIT_RESULTATS_2);
            p->Fin_Controle_Manuel = 2;
            r->etat_etape = 6;
        }
        Pseudo_Clic(h, REG_CLIC_HISTOGRAMME);
    }
    HDC dc = GetDC(h);
    Bouton_Fin(dc, 0);
    ReleaseDC(h, dc);
}

void Fin_Controle_Auto(HWND h) {
    ParamBlock* p = pParam;
    ReglageRailRecord* r = Reglage_Rail;
    r->etat_etape = 6;
    p->Fin_Controle_Auto = 0;
    Ouvre_Dialogue_Site(h, "FIN_PHASE4", FIN_PHASE4DlgProc);
    p->Chainette_Identifiee = 1;
    r->selecteur_histo = 0;
    if (p->Choix_Fin_Phase4 == 1) Commande(h, NORVA_ECRIT_RESULTATS);
    Invalide(h, 292, 92, 788, 375, TRUE);
    Invalide(h, 697, 342, 798, 376, TRUE);
    SendMessageA(h, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(h, WM_LBUTTONUP, 0, 0);
}

void Choisit_Onglet(HWND h, int onglet) {
    bool avant[5];
    std::memcpy(avant, Etat.choisi, sizeof avant);
    for (int i = 0; i < 5; ++i) Etat.choisi[i] = i == onglet;
    if (std::memcmp(avant, Etat.choisi, sizeof avant) != 0 || !avant[onglet])
        InvalidateRect(h, nullptr, TRUE);
}

// A press on the validation button of a manual step (3 or 5) while a reading
// is awaited and the step is not closed: the laser is read and the section
// validated (the first one also checks the top zero).
bool Valide_Etape(HWND h, HDC dc, int code, int x, int y, int etape, int fin) {
    ReglageRailRecord* r = Reglage_Rail;
    if (code != 0 || !Dans(Etat.zone_validation, x, y) || r->Acq != 1 || r->etat_etape != etape ||
        fin == 1)
        return false;
    Commande(h, NORVA_LECTURE_LASER);
    Bouton_Validation(dc, 0);
    Commande(h, NORVA_VALIDE_TRONCON);
    if (r->cmpt_tc == 1) Commande(h, NORVA_TEST_TOPZERO);
    r->Acq = 0;
    return true;
}

void Relache(HWND h, int x, int y, int code) {
    ReglageRailRecord* r = Reglage_Rail;
    ParamBlock* p = pParam;
    HDC dc = GetDC(h);
    if (Dans(ZONE_MESURE_LASER, x, y) && p->Phase_Site == 1) {
        Commande(h, NORVA_LECTURE_LASER);
        Bouton_Mesure_Laser(dc, false);
    }
    // Series selectors.
    const int etape = r->etat_etape;
    const bool selecteurs =
        ((p->Vue_Capteurs == 0 && etape == 3) || etape == 4 || etape == 5 || etape == 6) &&
        etape != 7;
    if (selecteurs) {
        int choix = 0;
        if (Dans(ZONE_DZI, x, y) || code == REG_CLIC_HISTOGRAMME)
            choix = 2;
        else if (Dans(ZONE_DYI, x, y))
            choix = 3;
        else if (Dans(ZONE_DZE, x, y))
            choix = 1;
        if (choix != 0) {
            r->selecteur_histo = choix;
            r->serie_histo_tracee = 4;
            Selecteurs(dc, choix);
            Axe_Histogramme(dc);
            Redessine_Troncon(h);
        } else if (((p->Vue_Capteurs == 0 && etape == 3) || p->Phase_Site == 4 ||
                    p->Phase_Site == 5) &&
                   r->selecteur_histo == 0) {
            r->serie_histo_tracee = 4;
            Selecteurs(dc, 0);
        }
    }
    // Validate and end of phase 3.
    bool valide = Valide_Etape(h, dc, code, x, y, 3, p->Fin_Phase3);
    if (!valide && r->Acq == 1 &&
        ((code == 0 && Dans(Etat.zone_fin, x, y) && r->etat_etape == 3) ||
         code == REG_CLIC_FIN_PHASE3))
        Fin_Phase3(h, code);
    // Validate and end of the manual check.
    valide = Valide_Etape(h, dc, code, x, y, 5, p->Fin_Controle_Manuel);
    if (!valide && r->Acq == 1 &&
        ((code == 0 && Dans(Etat.zone_fin, x, y) && r->etat_etape == 5) ||
         code == REG_CLIC_FIN_PHASE5)) {
        if (p->Fin_Controle_Manuel == 1)
            Fin_Phase5(h, code);
        else
            Bouton_Fin(dc, 0);
    }
    // The automatic check.
    if ((code == 0 && Dans(Etat.zone_fin, x, y) && r->etat_etape == 4) ||
        code == REG_CLIC_FIN_PHASE4) {
        if (p->Fin_Controle_Auto == 1) Fin_Controle_Auto(h);
    }
    if (code == 0 && Dans(ZONE_ANNULER, x, y) && p->Phase_Site == 2) Bouton_Annuler(dc, false);
    if (code == 0 && Dans(ZONE_COURBES, x, y)) {
        Ouvre_Dialogue_Site(h, "PARAM_DESSIN_COURBE", PARAM_DESSIN_COURBEDlgProc);
        Invalide(h, 270, 75, 638, 333, TRUE);
    }
    if ((code == 0 && Dans(ZONE_SAUVEGARDE, x, y)) || code == REG_CLIC_SAUVEGARDE)
        Bascule_Sauvegarde(h, dc);
    if (code == 0 && Dans(ZONE_PREFERENCES, x, y)) {
        if (p->Sauvegarde_Active == 0)
            Ouvre_Dialogue_Site(h, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVEDlgProc);
        Nom_Fichier(h, p->Nom_Fichier_Site);
        Sauve_Fichier_Log(pParam, hWndTTY, Config_Inst, Tab_Racks, Tab_Reseaux,
                          Repertoire_Application);
    }
    if (code == 0 && Dans(ZONE_RACKS, x, y) && hWndTTY)
        PostMessageA(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
    ReleaseDC(h, dc);
    if (code != 0) return;
    // Phase tabs.
    if (Dans(ZONES_ONGLETS[0], x, y)) {
        r->etat_etape = 1;
        p->Point_Valide[0] = 0;
        p->Phase_Site = 1;
        Choisit_Onglet(h, 0);
    } else if (Dans(ZONES_ONGLETS[1], x, y)) {
        for (int k = 0; k < 4; ++k) p->Point_Valide[k] = 0;
        p->Calcul_Chainette = 0;
        r->etat_etape = 2;
        p->Chainette_Identifiee = 0;
        p->Phase_Site = 2;
        r->cmpt_tc = 0;
        Choisit_Onglet(h, 1);
    } else if (Dans(ZONES_ONGLETS[2], x, y)) {
        const bool coef = r->Coef[0] != 0 && r->Coef[1] != 0 && r->Coef[2] != 0;
        if ((p->Chainette_Identifiee == 1 || r->chainette_valide != 0) && coef) {
            r->topzero_valide = 0;
            r->cmpt_tc = 0;
            if (r->chainette_ancienne != 0)
                Ouvre_Dialogue_Site(h, "ID_CHAINETTE", ID_CHAINETTEDlgProc);
            else
                r->reponse_chainette = 1;
            if (r->reponse_chainette == 1) {
                p->Phase_Site = 3;
                p->Choix_Fin_Phase3 = 2;
                r->etat_etape = 3;
                r->selecteur_histo = 1;
                p->Fin_Phase3 = 0;
                Choisit_Onglet(h, 2);
            }
        } else if (r->garde_message_phase3 == 0) {
            r->garde_message_phase3 = 1;
            Erreur(h, D4[8], MB_ICONHAND);
            r->garde_message_phase3 = 0;
        }
    } else if (Dans(ZONES_ONGLETS[3], x, y)) {
        if (r->chainette_valide != 0 && r->Coef[0] != 0 && r->Coef[1] != 0 && r->Coef[2] != 0) {
            p->Choix_Fin_Controle_Manuel = 2;
            p->Fin_Controle_Manuel = 0;
            p->Phase_Site = 5;
            r->selecteur_histo = 1;
            p->Vue_Capteurs = 0;
            r->cmpt_tc = 0;
            r->etat_etape = 5;
            Choisit_Onglet(h, 3);
        }
    }
}

void Popup(HWND h, LPARAM l) {
    Menu_Site(h, l,
              {NORVA_MINIMISE, NORVA_MINIMISE_TOUT, NORVA_VERS_CONTROLE, NORVA_VERS_GROUPE,
               NORVA_QUITTER});
}

void Active(HWND cible) {
    if (!cible) return;
    if (IsIconic(cible)) ShowWindow(cible, SW_SHOWNORMAL);
    SetActiveWindow(cible);
}

void Defilement(HWND h, WPARAM w, LPARAM l) {
    if (reinterpret_cast<HWND>(l) != Etat.barre_tableau || LOWORD(w) == SB_THUMBTRACK) return;
    ReglageRailRecord* r = Reglage_Rail;
    const int pos = Position_Notifiee(Etat.barre_tableau, w);
    SetScrollPos(Etat.barre_tableau, SB_CTL, pos, TRUE);
    // The bar keeps its position within its range; the table follows it.
    r->decalage_tableau = GetScrollPos(Etat.barre_tableau, SB_CTL);
    if (r->decalage_tableau >= 0 && r->decalage_tableau < 11) Invalide(h, 302, 427, 917, 608, TRUE);
}

void Commande_Fenetre(HWND h, int id, LPARAM l) {
    ReglageRailRecord* r = Reglage_Rail;
    if (!r) return;
    switch (id) {
    case NORVA_DEPART_SAUVEGARDE:
        Depart_Arret_Enregistrement(h, true, Interrupteur_Sauvegarde);
        break;
    case NORVA_ARRET_SAUVEGARDE:
        Depart_Arret_Enregistrement(h, false, Interrupteur_Sauvegarde);
        break;
    case NORVA_MINIMISE:
        ShowWindow(h, SW_MINIMIZE);
        break;
    case NORVA_VERS_TTY:
        Active(hWndTTY);
        break;
    case NORVA_VERS_CONTROLE:
        Active(hWndControleVisu);
        break;
    case NORVA_VERS_GROUPE:
        Active(hWndGroupeVisu);
        break;
    case NORVA_VERS_REGLAGE_RAIL:
        Active(h);
        break;
    case NORVA_EDIT_VALEUR:
        if (Etat.edition) IsWindowEnabled(Etat.edition);
        break;
    case NORVA_QUITTER:
        if (hWndTTY) PostMessageA(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        break;
    case NORVA_MINIMISE_TOUT:
        if (hWndTTY) PostMessageA(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
        break;
    case NORVA_NOMS_CAPTEURS:
        Noms_Capteurs(LOWORD(l));
        break;
    case NORVA_CYCLE_ACQUISITION:
        if (pParam->Phase_Site != 2) Tableau_Capteurs(h);
        break;
    case NORVA_VALIDE_POINT_CHAINETTE:
        Valide_Point_Chainette(h, l);
        break;
    case NORVA_VALIDE_TRONCON:
        Valide_Troncon(h, l);
        break;
    case NORVA_VALEURS_TRONCON:
        Valeurs_Troncon(h);
        break;
    case NORVA_ECRIT_RESULTATS:
    case NORVA_ECRIT_RESULTATS_2:
        Ecrit_Resultats(h);
        break;
    case NORVA_RAZ_CHAINETTE:
        Raz_Chainette(r);
        break;
    case NORVA_LECTURE_LASER:
        Lecture_Laser(h);
        break;
    case NORVA_TEST_TOPZERO:
        Test_Top_Zero(h);
        break;
    default:
        break;
    }
}

}  // namespace

EntreesRail Entrees_Capteurs() {
    EntreesRail e;
    for (int j = 0; j < 4; ++j) e.hls[j] = Mesure(Liste_Type1, j + 1);
    e.zort = Mesure(Liste_Type10, 1);
    e.wps = Mesure(Liste_Type30, 1);
    e.inclino = Mesure(Liste_Type51, 1);
    return e;
}

}  // namespace norva

bool Fenetre_NORVA_Ouverte() { return pParam && pParam->Fenetre_NORVA == 1; }

LRESULT CALLBACK NORVAWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    using namespace norva;
    switch (m) {
    case WM_CREATE:
        // A creation that fails destroys the window (the destruction frees
        // what was allocated) and the program goes on without it.
        if (Creation(h) == 0) {
            Abonne(h, ABONNEMENTS_NORVA);
            return 0;
        }
        Destruction(h);
        return -1;
    case WM_DESTROY:
        Desabonne(h);
        Destruction(h);
        return 0;
    case WM_TIMER:
        if (w == TIMER_PHASE && Reglage_Rail) Tick(h);
        return 0;
    case WM_LBUTTONDOWN:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Reglage_Rail) Appui(h, Etat.souris.x, Etat.souris.y);
        return 0;
    case WM_LBUTTONUP:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Reglage_Rail) Relache(h, Etat.souris.x, Etat.souris.y, 0);
        return 0;
    case WM_PSEUDO_CLIC_SITE:
        if (Reglage_Rail) Relache(h, 0, 0, static_cast<int>(w));
        return 0;
    case WM_RBUTTONDOWN:
        if (Reglage_Rail &&
            Dans(ZONE_POPUP, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))))
            Popup(h, l);
        return 0;
    case WM_MOUSEMOVE:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Reglage_Rail) Menu_Surligne(h, Etat.souris.x, Etat.souris.y);
        return 0;
    case WM_HSCROLL:
        if (Reglage_Rail) Defilement(h, w, l);
        return 0;
    case WM_PAINT:
        if (!Reglage_Rail) break;
        Peint(h);
        return 0;
    case WM_COMMAND:
        Commande_Fenetre(h, LOWORD(w), l);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}
