// The rail-adjustment window: creation from "REGLAGE_RAIL.INI", the laser
// link, the sensor lists, the hit-testing of the clicks handed to the
// procedure (procedure_rail.h) and what the procedure has the window do
// (draw, invalidate, boxes and dialogs, the result block, the laser reading,
// the sensor values), the recording switch, the histogram limits and the
// navigation.
#include "sites/alignment/norva_visu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/fautes_repetees.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/nombres.h"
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
#include "views/common/defilement.h"
#include "views/common/dessin.h"
#include "views/common/dialogue.h"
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

// The automatic series reads at every tick of the window: a meter that
// stays mute, or a section out of range, would be told at each one.  Each
// is a fault that repeats, told when it starts and, with its count, once it
// has stopped.
SourceFautes& Fautes_Serie() {
    static SourceFautes fautes([](const AnnonceFaute& a) {
        Avis(Texte_Annonce_Faute(a), D4[13], static_cast<UINT>(std::atoi(a.faute.cle.c_str())));
    });
    return fautes;
}

// An error box of the site: a beep, then the text with the caption "ERREUR";
// raised by the automatic series, told without waiting.
void Erreur(HWND h, const char* texte, UINT icone, bool sans_attendre) {
    MessageBeep(MB_ICONEXCLAMATION);
    if (sans_attendre) {
        // The key: the icon, then the text.
        Fautes_Serie().Constate(std::to_string(icone) + "\t" + texte, texte);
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
    Libere_Listes(Etat.listes);
    Detruit_Reglage_Rail(Etat.procedure.rail);
    Etat.procedure.rail = nullptr;
    if (Etat.tampon_reserve) Libere_Tampon_Moindres_Carres();
    Etat.tampon_reserve = false;
}

// Why the laser line would not open, as far as the program can tell: the
// port and the framing the start-up read, and the framing keys the site file
// lacks (which read as 0).
std::string Cause_Liaison(const std::string& chemin) {
    const ReglageRailRecord* r = Rail();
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

LRESULT Creation(HWND h, const CREATESTRUCTA* cs) {
    const auto* creation = cs ? static_cast<const CreationNORVA*>(cs->lpCreateParams) : nullptr;
    const bool en_marche = creation && creation->station_en_marche;
    Etat = EtatFenetre{};
    Etat.tampon_reserve = Reserve_Tampon_Moindres_Carres() != nullptr;
    const bool listes = Cree_Listes(Etat.listes, {1, 10, 30, 51});
    Etat.procedure.rail = Cree_Reglage_Rail();
    // A creation that fails is told without waiting (nobody may be there at
    // the start-up); the program goes on without the window.
    if (!Etat.tampon_reserve || !Rail() || !listes) {
        Avis(Texte_Programme(MSG_MEMOIRE_INSUFFISANTE), nullptr, MB_ICONHAND);
        return -1;
    }
    ReglageRailRecord* r = Rail();
    ParamBlock* p = pParam;
    const std::string chemin = std::string(Repertoire_Application) + "\\" + p->Nom_Ini_NORVA;
    if (!Fichier_Present(chemin) && en_marche) {
        // The station runs and records: it goes on without the window,
        // told without waiting.
        const std::string texte =
            std::string(D4[0]) + "\n" + chemin + "\n" + Texte_Programme(MSG_RAIL_SANS_FENETRE);
        Avis(texte, D4[13], MB_ICONHAND);
        return -1;
    }
    if (!Fichier_Present(chemin)) {
        MessageBeep(MB_ICONEXCLAMATION);
        // The program ends: the cause in erreur.log, then a box that holds
        // the end (nothing runs behind it).  It ends through the controller,
        // which closes the daily file; the state is saved first, as a normal
        // quit would (held while the restore has not read it).
        Avis_Fatal(D4[0], D4[13], MB_ICONHAND);
        Ecrit_Etat();
        if (hWndTTY) Poste_Message(hWndTTY, WM_DESTROY, 0, MAKELPARAM(TTY_ERREUR_FATALE, 0));
        return -1;
    }
    std::vector<std::string> refusees;
    Lecture_Reglage_Rail(Lecteur_Profil(chemin, TAILLE_VALEUR_SITE), r, nullptr, &refusees);
    // Told without waiting; the window is made with the defaults.
    if (const FauteLecture f = Faute_Cles(MSG_VALEURS_REFUSEES, chemin, refusees)) Avis(Texte_Faute(f), D4[13]);
    Retient_Fichier_Site(chemin);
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
    Demarre_Procedure(Etat.procedure, r, p);
    Remplit_Listes(Etat.listes, {1, 10, 30, 51});
    return 0;
}

void Destruction(HWND h) {
    Arrete_Liaison(h, Etat.liaison);
    Libere_Tout();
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
        if (p->Affiche_Sauve_Visu == 1 && hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, 277, 0);
    }
    Interrupteur_Sauvegarde(h, dc);
}

// --- What the procedure has the window do -----------------------------------------

// A field of the record handed to the dialog that edits it.
template <typename T>
LPARAM Champ(T* champ) {
    return reinterpret_cast<LPARAM>(champ);
}

// One event's actions on the window.
class Sorties : public SortiesRail {
  public:
    explicit Sorties(HWND h) : h_(h), dc_(h) {}

    void Dessine(DessinRail quoi, int argument) override {
        switch (quoi) {
        case DessinRail::Mesure_Laser:
            Bouton_Mesure_Laser(dc_(), argument == 1);
            break;
        case DessinRail::Selecteurs:
            norva::Selecteurs(dc_(), argument);
            break;
        case DessinRail::Axe_Histogramme:
            norva::Axe_Histogramme(dc_());
            break;
        case DessinRail::Validation:
            Bouton_Validation(dc_(), argument);
            break;
        case DessinRail::Fin:
            Bouton_Fin(dc_(), argument);
            break;
        case DessinRail::TopZero_Rouge:
            Bouton_TopZero_Rouge(dc_());
            break;
        case DessinRail::Annuler:
            Bouton_Annuler(dc_(), argument == 1);
            break;
        case DessinRail::Date_Chainette:
            norva::Date_Chainette(dc_());
            break;
        case DessinRail::Ligne_Point:
            Ligne_Point(h_, argument);
            break;
        case DessinRail::Troncon:
            Affichage_Troncon(h_, argument == 1 ? NORVA_VALIDE_TRONCON : NORVA_VALEURS_TRONCON);
            break;
        case DessinRail::Compteur:
            norva::Compteur(h_);
            break;
        case DessinRail::Cellule_Laser:
            norva::Cellule_Laser(h_, argument == 1);
            break;
        case DessinRail::Jauge_Laser:
            norva::Jauge_Laser(h_);
            break;
        }
    }

    void Invalide(RegionRail region, int argument) override {
        switch (region) {
        case RegionRail::Panneau_Vue:
            ::Invalide(h_, 195, 20, 860, 385, TRUE);
            break;
        case RegionRail::Point:
            if (argument >= 0 && argument < 4) ::Invalide(h_, ZONES_POINTS[argument], TRUE);
            break;
        case RegionRail::Sauve:
            ::Invalide(h_, ZONE_SAUVE, TRUE);
            break;
        case RegionRail::Validation:
            ::Invalide(h_, Etat.zone_validation, TRUE);
            break;
        case RegionRail::Fin:
            ::Invalide(h_, Etat.zone_fin, TRUE);
            break;
        case RegionRail::Graphe:
            ::Invalide(h_, 292, 92, 778, 339, TRUE);
            break;
        case RegionRail::Table:
            ::Invalide(h_, 302, 457, 907, 603, TRUE);
            break;
        case RegionRail::Table_Points:
            ::Invalide(h_, 35, 390, 840, 638, TRUE);
            break;
        case RegionRail::Bande_Selecteurs:
            ::Invalide(h_, 400, 340, 550, 380, TRUE);
            break;
        case RegionRail::Graphe_Auto:
            ::Invalide(h_, 292, 92, 788, 375, TRUE);
            break;
        case RegionRail::Fin_Auto:
            ::Invalide(h_, 697, 342, 798, 376, TRUE);
            break;
        case RegionRail::Courbes:
            ::Invalide(h_, 270, 75, 638, 333, TRUE);
            break;
        case RegionRail::Tout:
            InvalidateRect(h_, nullptr, TRUE);
            break;
        }
    }
    void Repeint() override { UpdateWindow(h_); }
    void Zones_Fin_De_Serie() override {
        Etat.zone_validation = {550, 347, 690, 376};
        Etat.zone_fin = {700, 347, 785, 373};
    }

    // Without an operator (core/porte.h) the questions answer No and the
    // dialogs do not open: their fields keep what they held (X0 unchanged,
    // the end choices at "Continuer" as each phase sets them, so nothing ends
    // and nothing is written), the catenary is not taken for phase 3.
    int Demande(QuestionRail question) override {
        const ParamBlock* p = pParam;
        switch (question) {
        case QuestionRail::Sauve:
            return Boite_Message(h_, "Do you want to save", "saving", MB_YESNO | MB_ICONQUESTION) ==
                   IDYES;
        case QuestionRail::Annule:
            return Boite_Message(h_, "Do you want to Cancel", "Cancel",
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
        case QuestionRail::Point_Zero:
            Ouvre_Dialogue_Site(h_, "POINT_ZERO", POINT_ZERODlgProc, Champ(&Rail()->Xi[0]));
            return 0;
        // The end dialogs leave their answer in the parameter record.
        case QuestionRail::Fin_Phase3:
            Ouvre_Dialogue_Site(h_, "FIN_PHASE3", FIN_PHASE3_NORVADlgProc,
                                Champ(&Rail()->etat_etape));
            return p->Choix_Fin_Phase3;
        case QuestionRail::Fin_Phase3_Erreur:
            Ouvre_Dialogue_Site(h_, "FIN_PHASE3_ERREUR", FIN_PHASE3_ERREURDlgProc);
            return p->Choix_Fin_Phase3;
        case QuestionRail::Fin_Controle_Manuel:
            Ouvre_Dialogue_Site(h_, "FIN_PHASE3", FIN_PHASE3DlgProc);
            return p->Choix_Fin_Controle_Manuel;
        case QuestionRail::Fin_Phase4:
            // Kept by decision: the automatic check runs only once an operator
            // has put the window in it (nothing in the program enters it), and
            // its end, reached by the tick, asks him what to do with the
            // series he started.
            Ouvre_Dialogue_Site(h_, "FIN_PHASE4", FIN_PHASE4DlgProc, 0, OuverturePorte::Maintenue);
            return p->Choix_Fin_Phase4;
        case QuestionRail::Id_Chainette:
            if (Ouvre_Dialogue_Site(h_, "ID_CHAINETTE", ID_CHAINETTEDlgProc,
                                    Champ(&Rail()->reponse_chainette)) == DIALOGUE_NON_OUVERT)
                Rail()->reponse_chainette = 0;
            return 0;
        case QuestionRail::Courbes:
            Ouvre_Dialogue_Site(h_, "PARAM_DESSIN_COURBE", PARAM_DESSIN_COURBEDlgProc);
            return 0;
        }
        return 0;
    }

    void Ecrit_Bloc() override { Ecrit_Resultats(h_); }

    void Refuse(RefusRail refus, double valeur, bool sans_attendre) override {
        switch (refus) {
        case RefusRail::Laser: {
            const int slot = Texte_Erreur_Laser(Classe_Laser_Rail(valeur));
            if (slot >= 0) {
                Erreur(h_, D4[slot], MB_ICONHAND, sans_attendre);
                return;
            }
            // An error word the meter's list does not name: its code is the cause.
            FauteLecture f = Faute(MSG_DISTO_CODE_INCONNU);
            f.texte = Mot_Erreur_Laser(valeur);
            Erreur(h_, Texte_Faute(f).c_str(), MB_ICONHAND, sans_attendre);
            return;
        }
        case RefusRail::TopZero:
            Erreur(h_, D4[7], MB_ICONHAND, sans_attendre);
            return;
        case RefusRail::Calcul:
            Erreur(h_, D4[9], MB_ICONERROR, sans_attendre);
            return;
        case RefusRail::Saturation:
            Erreur(h_, D4[1], MB_ICONERROR, sans_attendre);
            return;
        case RefusRail::Desalignement:
            Erreur(h_, D4[2], MB_ICONERROR, sans_attendre);
            return;
        case RefusRail::Sans_Chainette:
            Erreur(h_, D4[8], MB_ICONHAND, sans_attendre);
            return;
        case RefusRail::Troncons_Pleins:
            Erreur(h_, Texte_Programme(MSG_RAIL_TRONCONS_PLEINS), MB_ICONEXCLAMATION,
                   sans_attendre);
            return;
        }
    }

    void Bip() override { MessageBeep(MB_OK); }

    void Service(ServiceRail service) override {
        ParamBlock* p = pParam;
        switch (service) {
        case ServiceRail::Bascule_Enregistrement:
            Bascule_Sauvegarde(h_, dc_());
            break;
        case ServiceRail::Preferences:
            // Without an operator the site file's name stays.  The state
            // file keeps none of what the dialog changes: it is not written.
            if (p->Sauvegarde_Active == 0)
                Ouvre_Dialogue_Site(h_, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVEDlgProc);
            Nom_Fichier(h_, p->Nom_Fichier_Site);
            break;
        case ServiceRail::Vue_Racks:
            if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
            break;
        case ServiceRail::Clic_Origine:
            SendMessageA(h_, WM_LBUTTONDOWN, 0, 0);
            SendMessageA(h_, WM_LBUTTONUP, 0, 0);
            break;
        }
    }

    void Demande_Lecture_Laser() override {
        // The line's thread reads the meter; its reply comes as WM_REPONSE_DISTO.
        // A line that cannot take it answers as a meter that stays silent.
        Etat.lecture_operateur = Action_Operateur();
        if (!Demande_Echange(Etat.liaison, GenreEchange::Lecture)) {
            Etat.reponse_muette = true;
            Poste_Message(h_, WM_REPONSE_DISTO, 0, 0);
        }
    }
    EntreesRail Capteurs() override { return Entrees_Capteurs(); }
    bool Sature(const PaireSaturation& s) override {
        return Saturation_Valeur(h_, s.valeur, s.brut, s.bas, s.haut, s.centre, s.marge) == 3;
    }

  private:
    HWND h_;
    DcEvenement dc_;
};

// The zones of the window a point lies in.
ZonesRail Zones_Fenetre(int x, int y) {
    const ZoneClic<ZoneRail> zones[] = {
        {ZONE_MESURE_LASER, ZoneRail::Mesure_Laser},
        {ZONE_DZI, ZoneRail::Dzi},
        {ZONE_DYI, ZoneRail::Dyi},
        {ZONE_DZE, ZoneRail::Dze},
        {Etat.zone_validation, ZoneRail::Validation},
        {Etat.zone_fin, ZoneRail::Fin},
        {ZONES_POINTS[0], ZoneRail::Point_0},
        {ZONES_POINTS[1], ZoneRail::Point_1},
        {ZONES_POINTS[2], ZoneRail::Point_2},
        {ZONES_POINTS[3], ZoneRail::Point_3},
        {ZONE_SAUVE, ZoneRail::Sauve},
        {ZONE_ANNULER, ZoneRail::Annuler},
        {ZONE_VUE, ZoneRail::Vue},
        {ZONE_COURBES, ZoneRail::Courbes},
        {ZONE_RACKS, ZoneRail::Racks},
        {ZONE_PREFERENCES, ZoneRail::Preferences},
        {ZONE_SAUVEGARDE, ZoneRail::Sauvegarde},
        {ZONES_ONGLETS[0], ZoneRail::Phase1},
        {ZONES_ONGLETS[1], ZoneRail::Phase2},
        {ZONES_ONGLETS[2], ZoneRail::Phase3},
        {ZONES_ONGLETS[3], ZoneRail::Controle_Manuel},
    };
    return alignement::Zones_Du_Point(zones, x, y);
}

// --- The histogram limits --------------------------------------------------------------

void Ferme_Edition(HWND h) {
    if (Etat.edition) DestroyWindow(Etat.edition);
    Etat.edition = nullptr;
    Etat.axe_edite = 0;
    Etat.edition_montree.clear();
    SetFocus(h);
}

// The limit in the edit with the six digits it always showed, and more when
// the limit needs them to read back equal; the edit's untouched text.
void Montre_Limite(const ReglageRailRecord* r) {
    Etat.edition_montree =
        Texte_Reel_Relu(Etat.axe_edite == 1 ? r->ReglageHistoMax : r->ReglageHistoMin, 6);
    SetWindowTextA(Etat.edition, Etat.edition_montree.c_str());
}

void Valide_Edition(HWND h) {
    ReglageRailRecord* r = Rail();
    // Nothing typed: the limit stays as it is.
    const std::string tape = Texte_Controle(Etat.edition);
    if (tape == Etat.edition_montree) {
        Ferme_Edition(h);
        Invalide(h, 292, 92, 778, 339, TRUE);
        UpdateWindow(h);
        return;
    }
    // Read whole: a text that only begins with a number ("1,5", "5 mm"),
    // none, or one longer than a box takes is refused, the limit kept; the
    // box shows it again and stays open.
    double v = 0.0;
    if (tape.size() > LONGUEUR_MAX_BOITE || !Lit_Nombre_Saisi(tape.c_str(), v)) {
        Montre_Limite(r);
        Saisie_Refusee(h, Etat.axe_edite == 1 ? "ReglageHistoMax" : "ReglageHistoMin");
        return;
    }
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
        {
            Sorties s(h);
            Redessine_Troncon(Etat.procedure, s);
        }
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
    Etat.axe_edite = axe;
    Etat.edition = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 205,
                                   axe == 1 ? 100 : 300, 60, 20, h,
                                   reinterpret_cast<HMENU>(NORVA_EDIT_VALEUR), Module(), nullptr);
    Montre_Limite(Rail());
    SetFocus(Etat.edition);
}

// --- Presses and releases ------------------------------------------------------------

void Appui_Fenetre(HWND h, int x, int y) {
    {
        Sorties s(h);
        Appui(Etat.procedure, Zones_Fenetre(x, y), s);
    }
    // Histogram limits: any press commits the one being typed.
    const bool histogramme = Histogramme_Montre(Etat.procedure);
    if (Etat.edition && histogramme) {
        Valide_Edition(h);
    } else if (!Etat.edition && histogramme) {
        if (Dans(ZONE_HISTO_MAX, x, y))
            Ouvre_Edition(h, 1);
        else if (Dans(ZONE_HISTO_MIN, x, y))
            Ouvre_Edition(h, 2);
    }
}

void Relache_Fenetre(HWND h, int x, int y, int code) {
    Sorties s(h);
    Relache(Etat.procedure, Zones_Fenetre(x, y), code, s);
}

// --- The meter's replies and the gestures held meanwhile -------------------------------

// At most this many gestures are held behind a reading; a meter that stays
// silent holds them for about 9 s.
constexpr std::size_t GESTES_DIFFERES_MAX = 64;

void Geste_Fenetre(HWND h, const EtatFenetre::Geste& g) {
    std::optional<ActionOperateur> operateur;
    if (g.operateur) operateur.emplace();
    switch (g.message) {
    case WM_LBUTTONDOWN:
        Appui_Fenetre(h, g.x, g.y);
        break;
    case WM_LBUTTONUP:
        Relache_Fenetre(h, g.x, g.y, 0);
        break;
    default:
        Relache_Fenetre(h, 0, 0, g.code);
        break;
    }
}

// A gesture now, or held while a reading is pending.  A gesture that comes
// while the held ones are handed in (the window's own press and release at
// 0, 0) runs at once, as it would have inline.
void Geste_Ou_Attente(HWND h, const EtatFenetre::Geste& g) {
    if (!Lecture_En_Cours(Etat.procedure)) {
        Geste_Fenetre(h, g);
        return;
    }
    if (Etat.gestes_differes.size() < GESTES_DIFFERES_MAX) Etat.gestes_differes.push_back(g);
}

void Rejoue_Gestes(HWND h) {
    if (Etat.rejeu) return;
    Etat.rejeu = true;
    // Until one of them asks for a reading again: the others wait for it.
    while (Rail() && !Etat.gestes_differes.empty() && !Lecture_En_Cours(Etat.procedure)) {
        const EtatFenetre::Geste g = Etat.gestes_differes.front();
        Etat.gestes_differes.pop_front();
        Geste_Fenetre(h, g);
    }
    Etat.rejeu = false;
}

// WM_REPONSE_DISTO, and each tick for a message that got lost: the readings
// that ended go to the procedure, then the gestures held behind them.
void Reponses_Laser(HWND h) {
    if (Etat.dans_reponse) return;
    Etat.dans_reponse = true;
    const auto reponse = [h](double v) {
        std::optional<ActionOperateur> operateur;
        if (Etat.lecture_operateur) operateur.emplace();
        Sorties s(h);
        Reponse_Lecture_Laser(Etat.procedure, v, s);
    };
    if (Etat.reponse_muette) {
        Etat.reponse_muette = false;
        reponse(VALEUR_DISTO_MUET);
    }
    Prend_Reponses_Disto(Etat.liaison, reponse);
    Etat.dans_reponse = false;
    Rejoue_Gestes(h);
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
    ReglageRailRecord* r = Rail();
    const int pos = Position_Notifiee(Etat.barre_tableau, w);
    SetScrollPos(Etat.barre_tableau, SB_CTL, pos, TRUE);
    // The bar keeps its position within its range; the table follows it.
    r->decalage_tableau = GetScrollPos(Etat.barre_tableau, SB_CTL);
    if (r->decalage_tableau >= 0 && r->decalage_tableau < 11) Invalide(h, 302, 427, 917, 608, TRUE);
}

// The procedure's own commands; false for another command.
bool Commande_Procedure(HWND h, int id, LPARAM l) {
    ProcedureRail& m = Etat.procedure;
    Sorties s(h);
    switch (id) {
    case NORVA_VALIDE_POINT_CHAINETTE:
        Commande_Valide_Point_Chainette(m, static_cast<long>(l), s);
        return true;
    case NORVA_VALIDE_TRONCON:
        Commande_Valide_Troncon(m, static_cast<long>(l), s);
        return true;
    case NORVA_VALEURS_TRONCON:
        Commande_Valeurs_Troncon(m, s);
        return true;
    case NORVA_RAZ_CHAINETTE:
        Commande_Raz_Chainette(m);
        return true;
    case NORVA_LECTURE_LASER:
        Commande_Lecture_Laser(m, s);
        return true;
    case NORVA_TEST_TOPZERO:
        Commande_Test_TopZero(m, s);
        return true;
    default:
        return false;
    }
}

void Commande_Fenetre(HWND h, int id, LPARAM l) {
    if (!Rail() || Commande_Procedure(h, id, l)) return;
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
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        break;
    case NORVA_MINIMISE_TOUT:
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
        break;
    case NORVA_NOMS_CAPTEURS:
        Noms_Capteurs(LOWORD(l));
        break;
    case NORVA_CYCLE_ACQUISITION:
        if (pParam->Phase_Site != 2) Tableau_Capteurs(h);
        break;
    case NORVA_ECRIT_RESULTATS:
    case NORVA_ECRIT_RESULTATS_2:
        Ecrit_Resultats(h);
        break;
    default:
        break;
    }
}

}  // namespace

EntreesRail Entrees_Capteurs() {
    const ListesCapteurs& l = Etat.listes;
    EntreesRail e;
    for (int j = 0; j < 4; ++j) e.hls[j] = Mesure(l.type1, j + 1);
    e.zort = Mesure(l.type10, 1);
    e.wps = Mesure(l.type30, 1);
    e.inclino = Mesure(l.type51, 1);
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
        if (Creation(h, reinterpret_cast<const CREATESTRUCTA*>(l)) == 0) {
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
        if (w == TIMER_PHASE && Rail()) {
            Reponses_Laser(h);
            Sorties s(h);
            Tic(Etat.procedure, s);
        }
        return 0;
    case WM_REPONSE_DISTO:
        if (Rail()) Reponses_Laser(h);
        return 0;
    case WM_LBUTTONDOWN:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Rail())
            Geste_Ou_Attente(h, {WM_LBUTTONDOWN, Etat.souris.x, Etat.souris.y, 0, Action_Operateur()});
        return 0;
    case WM_LBUTTONUP:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Rail())
            Geste_Ou_Attente(h, {WM_LBUTTONUP, Etat.souris.x, Etat.souris.y, 0, Action_Operateur()});
        return 0;
    case WM_PSEUDO_CLIC_SITE:
        if (Rail())
            Geste_Ou_Attente(h, {WM_PSEUDO_CLIC_SITE, 0, 0, static_cast<int>(w), Action_Operateur()});
        return 0;
    case WM_RBUTTONDOWN:
        if (Rail() &&
            Dans(ZONE_POPUP, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))))
            Popup(h, l);
        return 0;
    case WM_MOUSEMOVE:
        Etat.souris = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (Rail()) Menu_Surligne(h, Etat.souris.x, Etat.souris.y);
        return 0;
    case WM_HSCROLL:
        if (Rail()) Defilement(h, w, l);
        return 0;
    case WM_PAINT:
        if (!Rail()) break;
        Peint(h);
        return 0;
    case WM_COMMAND:
        Commande_Fenetre(h, LOWORD(w), l);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}
