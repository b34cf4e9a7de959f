// The bridge-site window over the site engine: creation, timers, commands,
// scroll bars, the acquisition cycle with its relay, the curves, the result
// file, the painting, the scale entry and the operator's clicks.
#include "sites/bridges/site_visu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/ajout_entier.h"
#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/carte_es.h"
#include "core/commandes_tty.h"
#include "core/ecriture_entiere.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/lecteur_ini.h"
#include "core/messages.h"
#include "core/nombres.h"
#include "core/noms_fichiers.h"
#include "core/profil_ini.h"
#include "core/records.h"
#include "core/reglages.h"
#include "core/trace.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_log.h"
#include "recording/fichiers_jour.h"
#include "sensors/acquisition_plan.h"
#include "sites/bridges/site_dialogues.h"
#include "sites/bridges/site_pont_graphe.h"
#include "views/common/defilement.h"
#include "views/common/dessin.h"
#include "views/common/dialogue.h"

namespace {

// Command sent to the alarm window after a cycle that reports alarms due.
constexpr int AL_AFFICHE_ALARMES = 600;

constexpr COLORREF GRIS = 0xC0C0C0;
constexpr COLORREF GRIS_FONCE = 0x808080;
constexpr COLORREF JAUNE_PALE = 0xBBFFFF;
constexpr COLORREF JAUNE_FONCE = 0x00C0C0;
constexpr COLORREF ROUGE = 0x0000FF;
constexpr COLORREF VERT = 0x00FF00;
constexpr COLORREF JAUNE = 0x00FFFF;
constexpr COLORREF BLEU = 0xFF0000;
constexpr COLORREF NOIR = 0x000000;
// The two relief styles passed to Des_Rectangle_pl: the outer panels in Peint take SAILLANT, the
// insets inside them CREUX.
constexpr int SAILLANT = 5, CREUX = 10;
constexpr const char* ARIEL = "Ariel";
constexpr const char* TIMES = "Times New Roman";

// Both overloads turn coordinates or a profile rectangle into a Win32 RECT, so the profile data
// stays free of Win32 types.
constexpr RECT R(int g, int h, int d, int b) { return Rect(g, h, d, b); }
RECT R(const RectangleSite& r) {
    return RECT{r.gauche, r.haut, r.droite, r.bas};
}

// Hit and redraw areas in client pixels. Appui, Relache and Survol test clicks against these, and
// the redraw calls use the same rectangles.
const RECT rcOrdonnee_Max = {205, 62, 265, 87};
const RECT rcOrdonnee_Min = {205, 312, 265, 337};
const RECT rcBase_Temps = {400, 360, 450, 380};
const RECT rcUnite_Temps = {460, 360, 520, 380};
const RECT rcActivation = {50, 145, 150, 160};
const RECT rcOffset = {70, 270, 160, 295};
const RECT rcSeuil = {70, 300, 160, 315};
const RECT rcMenu = {0, 0, 800, 700};
const RECT rcCadre_Hold = {30, 271, 180, 361};
const RECT rcGraphe = {270, 75, 638, 333};

// What a cell of the value table shows, by place on screen.
struct CelluleAffichee {
    // connue false means the next Dessine_Table draws this cell whatever it holds.
    bool connue = false;
    char texte[32] = {};
    COLORREF fond = 0, couleur = 0;
};
// The table shows eight sensor columns and seven of the nine rows 0 to 8. The vertical bar picks
// the first row between 0 and 2, so the last row is always 8.
constexpr int COLONNES_TABLE = 8, PLACES_TABLE = 7;

// What the value table shows, place by place: what HOLD freezes and a paint
// under HOLD draws again.
struct CelluleMontree {
    // presente false leaves the place blank. valeur is forced to 0 for a greyed cell.
    bool presente = false;
    double valeur = 0.0;
    int decimales = 3;
    COLORREF fond = 0, couleur = 0;
};
struct ColonneMontree {
    bool presente = false;  // a sensor column at this place
    bool titre = false;     // its caption is drawn
    bool cellules = false;  // its cells are drawn
    char nom[16] = {};
    CelluleMontree cellule[PLACES_TABLE];
};
// premiere_ligne is kept with the table so that a frozen table paints its row captions as they
// stood when HOLD began.
struct TableMontree {
    int premiere_ligne = 0;
    ColonneMontree colonne[COLONNES_TABLE];
};

// Everything one site window owns. Creation allocates it, Etats maps the window handle to it, and
// WM_NCDESTROY removes that entry and deletes it.
struct EtatFenetre {
    const ConfigFenetreSite* config = nullptr;
    const ProfilSite* profil = nullptr;
    SitePont moteur{};
    FichierSite fichier{};
    std::unique_ptr<CourbesSite> courbes;
    HWND barre_h = nullptr, barre_v = nullptr;
    // premiere_colonne is the zero-based sensor index of the leftmost column (network slot
    // premiere_colonne + 1). premiere_ligne is the table row shown at the top.
    int premiere_colonne = 0, premiere_ligne = 0;
    // Flipped by the one-second HOLD timer to make the HOLD frame blink between pale and red.
    int phase_hold = 0;
    // Open scale or time-base edit box, or null. type_edit tells which: 1 top of the scale, 2
    // bottom, 3 time base.
    HWND edit = nullptr;
    int type_edit = 0;
    // selectionne is the kind button chosen; dessine is what Peint last drew. Clic_Bouton compares
    // the two to decide what to invalidate, and Peint rewrites the top and bottom of rc_bouton.
    int selectionne[4] = {0, 0, 0, 0};
    int dessine[4] = {0, 0, 0, 0};
    RECT rc_bouton[4] = {
        {870, 30, 918, 78}, {870, 80, 918, 125}, {870, 130, 918, 175}, {870, 180, 918, 225}};
    // The cycle redraws only the cells whose text or colours changed: most
    // values stay the same from one cycle to the next, and each cell drawn
    // costs tens of microseconds.  Whatever else draws over the table (a
    // paint, the scroll bars, the HOLD) forgets what the cells show.
    CelluleAffichee affichees[COLONNES_TABLE][PLACES_TABLE];
    // The table as last drawn, and the table and curves HOLD froze: a paint
    // while HOLD is on shows these, not the live values nor nothing.
    TableMontree montree;
    // Copies taken when HOLD goes on and dropped when it goes off; either may be null if memory
    // ran out.
    std::unique_ptr<TableMontree> table_gelee;
    std::unique_ptr<CourbesSite> courbes_gelees;
};

// Forgetting makes the next cycle draw every cell again, which is needed after anything else has
// painted over the table.
void Oublie_Cellules(EtatFenetre& f) {
    for (auto& colonne : f.affichees)
        for (CelluleAffichee& c : colonne) c.connue = false;
}

// Whether the cell at this place already shows this text in these colours;
// if not, it is taken as shown from now on.
bool Cellule_Inchangee(EtatFenetre& f, int c, int place, double v, int decimales, COLORREF fond,
                       COLORREF couleur) {
    // Cells are compared by the text they would print, with decimals clamped to 0..10. For
    // example, 1.2344 and 1.2341 with 3 decimals both print 1.234, so the cell is not redrawn.
    char texte[sizeof CelluleAffichee::texte];
    // As the value boxes write it.
    std::snprintf(texte, sizeof texte, "%.*f", std::clamp(decimales, 0, 10), v);
    CelluleAffichee& a = f.affichees[c][place];
    if (a.connue && a.fond == fond && a.couleur == couleur && std::strcmp(a.texte, texte) == 0)
        return true;
    // The cache is updated before the caller draws, so a cell reported as changed must be drawn by
    // that caller.
    a.connue = true;
    a.fond = fond;
    a.couleur = couleur;
    std::memcpy(a.texte, texte, sizeof texte);
    return false;
}

// The states of the site windows that exist, by window: a handle that is
// not a site window (a stand-in, a test's spy) finds none.
std::vector<std::pair<HWND, EtatFenetre*>> Etats;

// A null handle, or one not registered by Creation, finds no state; the window procedure then
// passes the message to DefWindowProcA.
EtatFenetre* Etat(HWND h) {
    if (!h) return nullptr;
    for (const auto& [fenetre, etat] : Etats)
        if (fenetre == h) return etat;
    return nullptr;
}

// Only the first matching entry is removed, and the loop returns at once because erase invalidates
// the iterator.
void Oublie(HWND h) {
    for (auto i = Etats.begin(); i != Etats.end(); ++i) {
        if (i->first == h) {
            Etats.erase(i);
            return;
        }
    }
}

// --- shared records ------------------------------------------------------------

int Nb_Racks() {
    // Zero without a configuration; otherwise the configured rack count held within 0..MAX_RACKS.
    return Config_Inst ? std::clamp(Config_Inst->Nb_Racks, 0, MAX_RACKS) : 0;
}

// Returns null unless p.reseau lies between 1 and Nb_Reseaux and inside the table; callers take
// null as a site with no sensors.
NetworkRecord* Reseau_Site(const ProfilSite& p) {
    if (!Config_Inst || p.reseau < 1 || p.reseau > Config_Inst->Nb_Reseaux ||
        p.reseau >= TAILLE_TAB_RESEAUX)
        return nullptr;
    return Tab_Reseaux[p.reseau];
}

// Sensor count of the site's network, 0 without a network, capped at MAX_CAPTEURS_RECORDS.
int Nb_Capteurs(const EtatFenetre& f) {
    const NetworkRecord* r = Reseau_Site(*f.profil);
    return r ? std::clamp(r->nb_capteurs, 0, MAX_CAPTEURS_RECORDS) : 0;
}

// What the engine reads; the rack-state array lives as long as the call.
struct Entrees {
    EntreesSite in;
    int32_t etats[AFFICHAGE_RACKS] = {};
};

void Remplit_Entrees(const EtatFenetre& f, Entrees& e) {
    e.in.reseau = Reseau_Site(*f.profil);
    e.in.racks = Tab_Racks;
    e.in.nb_racks = Nb_Racks();
    // Rack states are passed only when the display table exists; otherwise this function leaves
    // etat_racks_synoptique unset.
    if (Table_Affichage_Capteurs) {
        for (int r = 0; r < AFFICHAGE_RACKS; ++r)
            e.etats[r] = Table_Affichage_Capteurs->rack[r].etat;
        e.in.etat_racks_synoptique = e.etats;
    }
    e.in.course_basse = pParam->Alarme_Course_Basse;
    e.in.course_haute = pParam->Alarme_Course_Haute;
    // HOLD is read from the shared block through the profile's member pointer, so whatever writes
    // that flag is seen by the engine at the next call.
    e.in.hold = pParam->*f.profil->drapeau_hold;
}

// Returns a reference into the shared block: Bascule_Hold sets HOLD by writing through it, and
// every other reader of pParam sees the change.
int32_t& Hold(const EtatFenetre& f) {
    return pParam->*f.profil->drapeau_hold;
}
// Only ACTIVATE equal to 1 counts as active; any other value, including unexpected ones, is
// inactive.
bool Actif(const EtatFenetre& f) {
    return f.moteur.site.ACTIVATE == 1;
}

// --- modal guard -----------------------------------------------------------------

void Garde_Modale() {
    // Every box, menu and dialog of the window is bracketed by Garde_Modale and Fin_Garde;
    // Fin_Garde sets Affichage_Alarme_Autorise back to 1.
    Ecarte_Alarme();
}
void Fin_Garde() {
    pParam->Affichage_Alarme_Autorise = 1;
}

// --- INI file ----------------------------------------------------------------------

std::string Chemin_Ini(const char* repertoire, const char* nom) {
    // Joins with a backslash: a directory ending in one gives a doubled separator.
    return std::string(repertoire) + "\\" + nom;
}

// Writes go to Repertoire_Appli when it is set, otherwise to the application directory that
// Creation reads the site file from.
const char* Repertoire_Ecriture() {
    return pParam->Repertoire_Appli[0] ? pParam->Repertoire_Appli : Repertoire_Application;
}

// The writers hand their keys to a collection, written afterwards in one
// write of the whole file: a site file is never left half written.  A path
// the program's buffers cannot hold is a failed write rather than a cut name.
struct CollecteIni {
    std::vector<CleIni> cles;
    // The writer captures this object: the collection must outlive every call made through it. It
    // returns true because collecting a key cannot fail; failures are counted when the file is
    // written.
    EcrivainCle Ecrivain() {
        return [this](const char* section, const char* cle, const char* valeur) {
            cles.push_back({section, cle, valeur});
            return true;
        };
    }
};

// The keys collected, written; returns how many could not be, with what the
// system said in *echec.
int Ecrit_Collecte(const ProfilSite& p, const CollecteIni& collecte, EchecReecriture& echec) {
    // No keys means nothing is written, no failure is reported, and echec is left untouched.
    if (collecte.cles.empty()) return 0;
    const std::string chemin = Chemin_Ini(Repertoire_Ecriture(), p.fichier_ini_ecrit);
    // A path of 128 characters or more counts every key as failed, without any system reason being
    // added to echec.
    if (chemin.size() >= 128) return static_cast<int>(collecte.cles.size());
    // One call writes every key. A failure counts all of them as lost, since the file is written
    // whole or not at all.
    echec = Ecrit_Cles_Ini(chemin, collecte.cles, __FILE__, __LINE__);
    return echec ? static_cast<int>(collecte.cles.size()) : 0;
}

// After the operator's own change, a box owned by `proprietaire` (the
// window when null), under the modal guard the caller holds, with `suite`
// after what failed; at the window's creation, told without waiting
// (erreur.log has it either way).
void Signale_Echecs_Ini(HWND h, const ProfilSite& p, int echecs, const EchecReecriture& echec,
                        bool operateur = true, HWND proprietaire = nullptr,
                        const std::string& suite = {}) {
    // Nothing to tell when every key was written. Otherwise the text names the site, the failure
    // count and the path, then the system's reason and the caller's follow-up line.
    if (echecs == 0) return;
    char nombre[512];
    std::snprintf(nombre, sizeof nombre, Texte_Programme(MSG_SITE_INI_ECRITURE), p.nom, echecs,
                  Chemin_Ini(Repertoire_Ecriture(), p.fichier_ini_ecrit).c_str());
    std::string texte = nombre;
    if (echec) texte += "\n" + Texte_Echec_Ecriture(echec);
    if (!suite.empty()) texte += "\n" + suite;
    // At creation the text goes to Avis. After an operator's change it is logged and shown in a
    // topmost warning box.
    if (!operateur) {
        Avis(texte, p.titre_fenetre);
        return;
    }
    Ecrit_Erreur_Log(pParam, h, Repertoire_Application, texte.c_str(), echecs);
    Boite_Message(proprietaire ? proprietaire : h, texte.c_str(), p.titre_fenetre,
                  MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

// --- relay -------------------------------------------------------------------------

void Dessine_Relais(HWND h, const EtatFenetre& f, bool marche) {
    // The relay box is red while the relay is on and green while it is off.
    HDC dc = GetDC(h);
    Des_Rectangle_pl(dc, R(f.profil->rc_relais), marche ? ROUGE : VERT, CREUX, 15);
    ReleaseDC(h, dc);
}

// Relay commands come only from the window's own cycle: obeyed while the site
// is active, repeated at every tick.
void Commande_Relais(HWND h, const EtatFenetre& f, CommandeRelais c) {
    // With no command, or on an inactive site, neither the card output nor the box changes.
    if (c == CommandeRelais::Aucune || !Actif(f)) return;
    const bool marche = c == CommandeRelais::Marche;
    // The channel comes from the profile: 1 for VARDELLE, 0 for MORTAN.
    Sortie_Voie_PCITOR(0, 0, static_cast<short>(f.profil->voie_relais), marche ? 1 : 0);
    Dessine_Relais(h, f, marche);
}

// The on-off input boxes, red while the input is on; drawn from the window's
// own cycle only, no card output.
void Dessine_TR(HWND h, const EtatFenetre& f, const int32_t etat[3]) {
    // Only a profile with on-off inputs, and only while active: an input equal to 1 draws red, any
    // other value green.
    if (!f.profil->entrees_tr || !Actif(f)) return;
    HDC dc = GetDC(h);
    for (int i = 0; i < 3; ++i)
        Des_Rectangle_pl(dc, R(f.profil->rc_tr[i]), etat[i] == 1 ? ROUGE : VERT, CREUX, 15);
    ReleaseDC(h, dc);
}

// --- value table ---------------------------------------------------------------------

RECT Cellule(int c, int n) {
    // Place n of column c: x steps by 75 and y by 25, so c 0, n 0 spans (302,447)-(368,468) and c
    // 1, n 2 spans (377,497)-(443,518).
    return R(302 + 75 * c, 447 + 25 * n, 368 + 75 * c, 468 + 25 * n);
}

// What the table shows now, from the engine's state.
void Releve_Table(EtatFenetre& f, const EntreesSite& in) {
    // The table is rebuilt from scratch on every call, so columns past the last sensor, or all
    // columns without a network, stay absent.
    TableMontree& t = f.montree;
    t = TableMontree{};
    t.premiere_ligne = f.premiere_ligne;
    const int n = Nb_Capteurs(f);
    const NetworkRecord* reseau = in.reseau;
    if (!reseau) return;
    // c is the screen column and i the sensor index. With premiere_colonne 3, column 0 shows
    // network slot 4; the loop stops at eight columns or at the last sensor.
    for (int c = 0, i = f.premiere_colonne; c < COLONNES_TABLE && i < n; ++c, ++i) {
        const int slot = i + 1;
        ColonneMontree& col = t.colonne[c];
        col.presente = true;
        // An on-off input or a sensor the site does not show leaves its
        // place empty on MORTAN, caption included.
        col.cellules = Colonne_Dessinee(f.moteur, in, slot);
        // On a site without on-off inputs every present column keeps its caption, even when its
        // cells are not drawn.
        col.titre = col.cellules || !f.profil->entrees_tr;
        // col.nom starts zeroed and is larger than the source name, so the copy always keeps a
        // terminator.
        static_assert(sizeof col.nom > sizeof reseau->capteur[slot].nom, "name and terminator");
        std::memcpy(col.nom, reseau->capteur[slot].nom, sizeof reseau->capteur[slot].nom);
        if (!col.cellules) continue;
        // Rows premiere_ligne up to 8, at most seven places: a first row of 2 fills places 0 to 6
        // with rows 2 to 8.
        for (int r = f.premiere_ligne, place = 0; r <= 8 && place < PLACES_TABLE; ++r, ++place) {
            const CelluleTable cel = Cellule_Table(f.moteur, in, slot, r);
            CelluleMontree& m = col.cellule[place];
            m.presente = true;
            m.valeur = cel.valeur;
            m.decimales = cel.decimales;
            m.fond = JAUNE_FONCE;
            m.couleur = NOIR;
            // Alarm turns the background red. A greyed cell then overrides it with grey on grey
            // and shows 0.
            if (cel.genre == GenreCellule::Alarme) m.fond = ROUGE;
            if (cel.genre == GenreCellule::Grisee) {
                m.fond = GRIS;
                m.couleur = GRIS_FONCE;
                m.valeur = 0.0;
            }
        }
    }
}

// Draws a table: with its captions (a paint), or only the cells whose text
// or colours changed (the cycle).
void Dessine_Table(HWND h, EtatFenetre& f, const TableMontree& t, bool titres) {
    // With titres, a paint redraws captions and every present cell. Without titres, the cycle
    // redraws only the cells whose text or colours changed.
    for (int c = 0; c < COLONNES_TABLE; ++c) {
        const ColonneMontree& col = t.colonne[c];
        if (!col.presente) continue;
        if (titres && col.titre) {
            HDC dc = GetDC(h);
            Des_Rectangle_pl(dc, R(302 + 75 * c, 422, 368 + 75 * c, 443), GRIS, SAILLANT, 15);
            ReleaseDC(h, dc);
            Des_Texte_Relief_Pol_Hwnd(h, 305 + 75 * c, 425, 360 + 75 * c, 440, col.nom, GRIS, ROUGE,
                                      2, 13, 5, 550, ARIEL);
        }
        if (!col.cellules) continue;
        for (int place = 0; place < PLACES_TABLE; ++place) {
            const CelluleMontree& m = col.cellule[place];
            if (!m.presente) continue;
            // The cache is consulted and updated even when a paint draws every cell, so after a
            // paint the cycle compares against what is really on screen.
            const bool inchangee =
                Cellule_Inchangee(f, c, place, m.valeur, m.decimales, m.fond, m.couleur);
            if (inchangee && !titres) continue;
            Affichage_Valeur_Pol(h, m.valeur, 10, m.decimales, Cellule(c, place), m.fond, m.couleur,
                                 10, 15, 2, 14, 6, 550, TIMES);
        }
    }
}

// The table is captured into f.montree before being drawn, so f.montree always holds the last live
// table, which Bascule_Hold copies.
void Dessine_Colonnes(HWND h, EtatFenetre& f, const EntreesSite& in, bool titres) {
    Releve_Table(f, in);
    Dessine_Table(h, f, f.montree, titres);
}

// --- curves and graph ------------------------------------------------------------------

int Genre(const EtatFenetre& f) {
    // 1 to 4 follow the four kind buttons. Arrays indexed by kind leave index 0 empty, so callers
    // check Genre_Valide first.
    return f.moteur.site.type_affichage;
}
bool Genre_Valide(const EtatFenetre& f) {
    return Genre(f) >= 1 && Genre(f) <= 4;
}

void Grille(HDC dc) {
    for (int j = 0; j <= 6; ++j) Ligne(dc, 274 + 60 * j, 79, 274 + 60 * j, 327, GRIS_FONCE, 1);
    for (int j = 0; j <= 9; ++j) Ligne(dc, 274, 102 + 25 * j, 634, 102 + 25 * j, GRIS_FONCE, 1);
}

// The clock text of the graph: the current time, kept in curve 0 of the
// displayed kind; `c` other than the live curves shows its own, unchanged.
void Texte_Heure_Graphe(HWND h, EtatFenetre& f, CourbesSite* c = nullptr) {
    // With c null the live curves are used and their clock text is refreshed. A frozen copy keeps
    // and shows the time it was taken.
    const int k = Genre(f);
    const bool vivantes = c == nullptr;
    if (vivantes) c = f.courbes.get();
    if (!c || k < 1 || k > 4) return;
    char* heure = c->genre[k][0].heure;
    if (vivantes) std::snprintf(heure, sizeof c->genre[k][0].heure, "%s", pParam->Texte_Heure);
    // Scrolling direction 1 places the clock at the right edge; any other value places it at the
    // left.
    if (pParam->Sens_defilement_graphique == 1)
        Des_Texte_Relief_Pol_Hwnd(h, 580, 355, 640, 370, heure, GRIS, ROUGE, 2, 15, 7, 550, TIMES);
    else
        Des_Texte_Relief_Pol_Hwnd(h, 245, 355, 305, 370, heure, GRIS, ROUGE, 2, 15, 7, 550, TIMES);
}

// The graph of the displayed kind: the live curves, or those HOLD froze.
void Dessine_Graphe(HWND h, HDC dc, EtatFenetre& f, CourbesSite* gelees = nullptr) {
    const int k = Genre(f);
    // The graph is cleared before the grid and curves, so segments from the previous draw do not
    // remain.
    Des_Rectangle_pl(dc, R(270, 75, 639, 333), NOIR, CREUX, 15);
    Texte_Heure_Graphe(h, f, gelees);
    Grille(dc);
    const CourbesSite* c = gelees ? gelees : f.courbes.get();
    if (!c) return;
    // Scale of the displayed kind. k is not checked here: every caller has already checked
    // Genre_Valide.
    const double haut = f.moteur.site.ordonnee_max[k];
    const double bas = f.moteur.site.ordonnee_min[k];
    for (int n = 0; n < COURBES_PAR_GENRE; ++n) {
        // The list of a kind is 1-based and its curves are 0-based, so list entry n + 1 switches
        // curve n on or off.
        if (!c->liste[k][n + 1].actif) continue;
        const CourbeSite& courbe = c->genre[k][n];
        // 360 points give 359 segments; Segment_Graphe drops the ones that must not be drawn.
        for (int i = 1; i < GRAPHE_NB_POINTS; ++i) {
            SegmentGraphe s;
            if (Segment_Graphe(courbe.points[i - 1].position, courbe.points[i - 1].valeur,
                               courbe.points[i].position, courbe.points[i].valeur, bas, haut, s))
                Ligne(dc, s.x1, s.y1, s.x2, s.y2, courbe.couleur, 1);
        }
    }
}

void Axe_Temps(HWND h, HDC dc) {
    const ParamBlock* p = pParam;
    Ligne(dc, 273, 336, 634, 336, ROUGE, 2);
    for (int i = 0; i <= 6; ++i) {
        Ligne(dc, 274 + 60 * i, 336, 274 + 60 * i, 341, ROUGE, 2);
        const std::string t = Etiquette_Temps(i, p->Base_Temps, p->Base_Heure);
        int x;
        // Direction 1 mirrors the axis: label 0 sits at 630 and label i at 620 - 60i; otherwise
        // label 0 sits at 270 and label i at 260 + 60i.
        if (p->Sens_defilement_graphique == 1)
            x = i == 0 ? 630 : 620 - 60 * i;
        else
            x = i == 0 ? 270 : 260 + 60 * i;
        if (!t.empty())
            Des_Texte_Relief_Pol_Hwnd(h, x, 340, x, 355, t.c_str(), GRIS, NOIR, 2, 13, 6, 550,
                                      TIMES);
    }
    const char* unite = p->Base_Heure == 0 ? "(s)" : "(H)";
    if (p->Sens_defilement_graphique == 1)
        Des_Texte_Relief_Pol_Hwnd(h, 240, 340, 260, 355, unite, GRIS, NOIR, 2, 13, 6, 550, TIMES);
    else
        Des_Texte_Relief_Pol_Hwnd(h, 250, 340, 270, 355, unite, GRIS, NOIR, 2, 13, 6, 550, TIMES);
}

void Legende(HWND h, HDC dc, EtatFenetre& f) {
    const int k = Genre(f);
    if (!f.courbes) return;
    struct Style {
        int x, hauteur, largeur, graisse, type_paire;
        const char *s1, *s2, *autre;
        const char* titre;
    };
    // One style per kind, index 0 unused. Kind 3 takes its title from the configuration; kinds 1
    // and 4 pair entries of type 60 and 13 respectively.
    const Style styles[5] = {
        {},
        {690, 12, 6, 600, 60, "_DA", "_DB", "", D3[85]},
        {685, 11, 6, 550, 60, "VA24", "VB24", "V24", D3[86]},
        {685, 11, 6, 550, 60, "VA24ex", "VB24ex", "V24ex", D3[f.config->titre_genre_3]},
        {695, 12, 6, 600, 13, "_TA", "_TB", "", D3[87]},
    };
    Style st = styles[k];
    // An aligned legend moves every text to x 690 and drops the suffix of unpaired entries.
    if (f.config->legende_alignee) {
        st.x = 690;
        st.autre = "";
    }
    const EntreeListeCourbe* liste = f.courbes->liste[k];
    auto marque = [&](int rang) {
        // The colour index is held below COURBES_PLACES, so a rank past the last curve colour
        // reuses the last one.
        const COLORREF c = f.courbes->genre[k][std::min(rang, COURBES_PLACES - 1)].couleur;
        Ligne(dc, 802, 49 + 20 * rang, 822, 41 + 20 * rang, c, 3);
        Ligne(dc, 823, 41 + 20 * rang, 834, 49 + 20 * rang, c, 3);
    };
    auto ecrit = [&](int rang, const std::string& t) {
        Des_Texte_Relief_Pol_Hwnd(h, st.x, 42 + 20 * rang, 740, 57 + 20 * rang, t.c_str(), GRIS,
                                  NOIR, 2, st.hauteur, st.largeur, st.graisse, TIMES);
        marque(rang);
    };
    auto nom = [](const EntreeListeCourbe& e) {
        return std::string(e.nom, strnlen(e.nom, sizeof e.nom));
    };
    for (int j = 0; j < COURBES_PAR_GENRE;) {
        const EntreeListeCourbe& e = liste[j + 1];
        // An entry of the pair type names a pair of curves. Its name plus s1 goes on this row, and
        // the next entry's name plus s2 goes on the next row when that name is not empty. For
        // example, "P1" with kind 2 gives "P1VA24".
        if (e.type == st.type_paire) {
            if (nom(e).empty()) {
                ++j;
                continue;
            }
            ecrit(j, nom(e) + st.s1);
            // The bound on j + 1 keeps the lookup of liste[j + 2] inside the kind's list.
            if (j + 1 < COURBES_PAR_GENRE && !nom(liste[j + 2]).empty())
                ecrit(j + 1, nom(liste[j + 2]) + st.s2);
            j += 2;
        } else {
            // Any other entry gets its name plus the suffix, or an empty text; its colour mark is
            // drawn either way.
            ecrit(j, nom(e).empty() ? std::string() : nom(e) + st.autre);
            ++j;
        }
    }
    Des_Texte_Relief_Pol(dc, 350, 45, 450, 70, st.titre, GRIS, NOIR, 2, 16, 8, 650, TIMES);
}

void Echelles(HWND h, EtatFenetre& f) {
    const int k = Genre(f);
    // Kinds 2 and 3 show four decimals unless the configuration asks for three everywhere.
    const int dec = !f.config->echelles_3_decimales && (k == 2 || k == 3) ? 4 : 3;
    Affichage_Valeur_Seul(h, f.moteur.site.ordonnee_max[k], 10, dec, rcOrdonnee_Max, GRIS, NOIR, 2,
                          15, 7, 550, TIMES);
    Affichage_Valeur_Seul(h, f.moteur.site.ordonnee_min[k], 10, dec, rcOrdonnee_Min, GRIS, NOIR, 2,
                          15, 7, 550, TIMES);
    // Unit caption per kind, taken from the language tables; index 0 is unused.
    const char* unites[5] = {"", D1[2], D4[86], D3[88], D1[3]};
    Des_Texte_Relief_Pol_Hwnd(h, 210, 45, 270, 70, unites[k], GRIS, ROUGE, 2, 16, 8, 650, TIMES);
}

// --- painting --------------------------------------------------------------------------

void Libelles_Reglages(HDC dc, COLORREF offset, COLORREF seuil, COLORREF hold, COLORREF fond_hold) {
    // The caption under the pointer turns red in Survol. HOLD takes its own background so it can
    // be drawn inside the red half of the blinking frame.
    Des_Texte_Relief_Pol(dc, 80, 281, 150, 296, "Offset", JAUNE_PALE, offset, 2, 16, 7, 650, ARIEL);
    Des_Texte_Relief_Pol(dc, 80, 301, 150, 316, "Seuil", JAUNE_PALE, seuil, 2, 16, 7, 650, ARIEL);
    Des_Texte_Relief_Pol(dc, 80, 336, 150, 351, "HOLD", fond_hold, hold, 2, 16, 7, 650, ARIEL);
}

void Libelle_Activation(HDC dc, const EtatFenetre& f, COLORREF couleur) {
    Des_Texte_Relief_Pol(dc, 60, 145, 150, 160, Actif(f) ? D4[94] : D4[95], JAUNE_PALE, couleur, 2,
                         16, 7, 650, ARIEL);
}

void Peint(HWND h, EtatFenetre& f) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    // A paint draws over every cell, so the cache is forgotten first and the table below is drawn
    // whole.
    Oublie_Cellules(f);
    const ParamBlock* p = pParam;
    Entrees e;
    Remplit_Entrees(f, e);
    const bool actif = Actif(f);
    const bool genre_ok = Genre_Valide(f);

    RECT client;
    GetClientRect(h, &client);
    // An etched border 10 pixels in, then the profile's background filled from the corner to that
    // border.
    RECT bord = client;
    InflateRect(&bord, -10, -10);
    DrawEdge(dc, &bord, EDGE_ETCHED, BF_RECT);
    Des_Rectangle_pl(dc, R(0, 0, bord.right, bord.bottom), f.profil->couleur_fond, CREUX, 15);

    // Each panel is left, top, right, bottom and a style: 0 grey raised, 1 pale sunken with the
    // activation caption, 2 black sunken, 3 grey sunken.
    const int panneaux[][5] = {
        {25, 25, 185, 251, 0},  {30, 30, 180, 246, 1},  {200, 25, 663, 383, 0},
        {270, 75, 639, 333, 2}, {680, 25, 855, 381, 0}, {795, 35, 845, 366, 2},
        {865, 25, 925, 381, 0}, {867, 28, 923, 379, 3}, {25, 266, 185, 366, 0},
    };
    for (const auto& q : panneaux) {
        const COLORREF fond = q[4] == 1 ? JAUNE_PALE : q[4] == 2 ? NOIR : GRIS;
        Des_Rectangle_pl(dc, R(q[0], q[1], q[2], q[3]), fond, q[4] == 0 ? SAILLANT : CREUX, 15);
        if (q[4] == 1) Libelle_Activation(dc, f, NOIR);
    }
    // Site name under the activation caption, so the operator knows which
    // bridge the window watches.
    Des_Texte_Relief_Pol(dc, 60, 60, 150, 75, f.profil->nom, JAUNE_PALE, BLEU, 2, 16, 7, 650,
                         ARIEL);

    // Phase 0 shows the frame all pale. Phase 1 turns it red from haut_hold_rouge down, with HOLD
    // in yellow; the one-second timer alternates the two.
    if (f.phase_hold == 0) {
        Des_Rectangle_pl(dc, R(30, 271, 180, 361), JAUNE_PALE, CREUX, 15);
        Libelles_Reglages(dc, NOIR, NOIR, NOIR, JAUNE_PALE);
    } else {
        const int rouge = f.config->haut_hold_rouge;
        Des_Rectangle_pl(dc, R(30, 271, 180, rouge), JAUNE_PALE, CREUX, 15);
        Des_Rectangle_pl(dc, R(30, rouge, 180, 361), ROUGE, CREUX, 15);
        Libelles_Reglages(dc, NOIR, NOIR, JAUNE, ROUGE);
    }

    Des_Rectangle_pl(dc, R(25, 380, 185, 650), GRIS, SAILLANT, 15);
    Des_Rectangle_pl(dc, R(30, 385, 180, 643), GRIS, CREUX, 15);
    Des_Rectangle_pl(dc, R(200, 395, 925, 650), GRIS, SAILLANT, 15);
    Des_Rectangle_pl(dc, R(207, 402, 918, 643), GRIS, CREUX, 15);

    // Under HOLD the table shows what was frozen, rows as they stood then.
    const TableMontree* gelee = Hold(f) != 0 ? f.table_gelee.get() : nullptr;
    // Under HOLD the row captions follow the frozen table's first row. Without a frozen copy they
    // follow the live one, and no table is drawn.
    const int premiere_ligne = gelee ? gelee->premiere_ligne : f.premiere_ligne;
    // Up to seven row captions, from the first row shown down to row 8.
    for (int r = premiere_ligne, n = 0; r <= 8 && n <= 6; ++r, ++n) {
        Des_Rectangle_pl(dc, R(213, 448 + 25 * n, 297, 467 + 25 * n), GRIS, SAILLANT, 15);
        Des_Texte_Relief_Pol(dc, 215, 450 + 25 * n, 295, 465 + 25 * n, TITRES_LIGNES_TABLE[r], GRIS,
                             NOIR, 2, 13, 5, 550, ARIEL);
    }

    // The paint draws from the engine's state and never writes the flags.
    if (actif && Hold(f) == 0) Dessine_Colonnes(h, f, e.in, true);
    if (actif && gelee) Dessine_Table(h, f, *gelee, true);

    if (actif && genre_ok) Legende(h, dc, f);
    // The scale values are not drawn while an edit box is open, so the box is not painted over.
    if (actif && genre_ok && f.edit == nullptr) Echelles(h, f);

    if (actif) {
        Des_Rectangle_pl(dc, R(398, 353, 458, 380), GRIS, SAILLANT, 15);
        Dessine_Bitmap(dc, D1[38], 400, 355);
        Des_Rectangle_pl(dc, R(458, 353, 496, 380), GRIS, SAILLANT, 15);
        Dessine_Bitmap(dc, p->Base_Heure == 0 ? "SECONDE_BMP" : "HEURE_BMP", 460, 355);
        const char* choisis[4] = {"D_BMP", "V24h_BMP", "V24h_EX_BMP", "T_BMP"};
        const char* autres[4] = {"D_NS_BMP", "V24h_NS_BMP", "V24h_EX_NS_BMP", "T_NS_BMP"};
        // The paint records where each kind button lies and marks it as drawn in its selected
        // state, which Clic_Bouton compares against.
        for (int b = 0; b < 4; ++b) {
            const int y = 30 + 50 * b;
            Dessine_Bitmap(dc, Genre(f) == b + 1 ? choisis[b] : autres[b], 870, y);
            f.rc_bouton[b].top = y;
            f.rc_bouton[b].bottom = y + 45;
            f.dessine[b] = f.selectionne[b];
        }
    }
    if (actif && genre_ok) Axe_Temps(h, dc);

    // The graph frame and grid are drawn even on an inactive site or an invalid kind; the curves
    // are added only when active.
    Des_Rectangle_pl(dc, R(270, 75, 639, 333), NOIR, CREUX, 15);
    Grille(dc);
    if (actif && Hold(f) == 0 && genre_ok) Dessine_Graphe(h, dc, f);
    // Under HOLD the frozen curves are drawn. Without them, because memory ran out, the graph
    // stays empty.
    if (actif && Hold(f) != 0 && genre_ok && f.courbes_gelees)
        Dessine_Graphe(h, dc, f, f.courbes_gelees.get());

    // Lower left panel.
    const int logo = f.config->haut_logo;
    Des_Rectangle_pl(dc, R(33, logo, 177, logo + 52), GRIS, SAILLANT, 15);
    Dessine_Bitmap(dc, "LOGO_NEW", 35, logo + 2);
    Des_Rectangle_pl(dc, R(38, 543, 122, 562), GRIS, SAILLANT, 15);
    Des_Texte_Relief_Pol(dc, 40, 545, 120, 560, D2[11], GRIS, NOIR, 2, 15, 7, 550, ARIEL);
    Des_Rectangle_pl(dc, R(38, 573, 92, 592), GRIS, SAILLANT, 15);
    Des_Texte_Relief_Pol(dc, 40, 575, 85, 590, p->Format_Fichier == 1 ? D2[63] : D1[71], GRIS, NOIR,
                         2, 13, 6, 550, ARIEL);
    if (!actif) {
        Dessine_Bitmap(dc, "FEU_ROUGE_FICHIER", 95, 567);
        Des_Rectangle_pl(dc, R(150, 570, 173, 596), JAUNE_PALE, CREUX, 15);
    } else {
        // The record count from the shared block is taken as unsigned 32 bits and shown without
        // decimals.
        Affichage_Valeur_Pol(
            h, static_cast<double>(static_cast<uint32_t>(p->Nombre_Enregistrements)), 10, 0,
            R(125, 542, 173, 563), JAUNE_FONCE, NOIR, 10, 15, 2, 14, 6, 550, TIMES);
        Dessine_Bitmap(dc, p->Sauvegarde_Active == 1 ? "FEU_VERT_FICHIER" : "FEU_ROUGE_FICHIER", 95,
                       567);
        Des_Rectangle_pl(dc, R(150, 570, 173, 596), JAUNE_PALE, CREUX, 15);
        Des_Texte_Relief_Pol(dc, 155, 575, 165, 590, p->TypeSauvegarde == 1 ? "C" : "T", JAUNE_PALE,
                             BLEU, 2, 16, 7, 650, ARIEL);
        // The short file name is rebuilt at each paint from the shared block, so a change of name
        // or format shows at the next paint.
        f.fichier.nom_court =
            Nom_Court_Site(p->NomFichier, p->Format_Fichier, p->Table_Access, *f.profil);
        Affichage_Valeur_STR_Pol(h, f.fichier.nom_court.c_str(), R(37, 602, 173, 623), JAUNE_FONCE,
                                 NOIR, 10, 15, 2, 12, 5, 500, TIMES);
        // The state boxes beside these captions are drawn by the cycle only.
        const int y_relais = f.profil->entrees_tr ? 513 : 503;
        if (f.profil->entrees_tr) {
            const char* tr[3] = {"Etat de TR1", "Etat de TR2", "Etat de TR3"};
            for (int i = 0; i < 3; ++i) {
                Des_Rectangle_pl(dc, R(38, 448 + 20 * i, 117, 467 + 20 * i), GRIS, SAILLANT, 15);
                Des_Texte_Relief_Pol(dc, 40, 450 + 20 * i, 105, 465 + 20 * i, tr[i], GRIS, NOIR, 2,
                                     13, 6, 550, ARIEL);
            }
        }
        Des_Rectangle_pl(dc, R(38, y_relais, 117, y_relais + 19), GRIS, SAILLANT, 15);
        Des_Texte_Relief_Pol(dc, 40, y_relais + 2, 105, y_relais + 17, "Etat du Relais", GRIS, NOIR,
                             2, 13, 6, 550, ARIEL);
    }
    EndPaint(h, &ps);
}

// --- scale entry ---------------------------------------------------------------------------

void Redessine_Zone(HWND h, const RECT& r, bool maj = false) {
    // The area is erased and invalidated. maj forces the paint now rather than at the next idle
    // moment.
    InvalidateRect(h, &r, TRUE);
    if (maj) UpdateWindow(h);
}

void Ferme_Edition(EtatFenetre& f) {
    if (!f.edit) return;
    // Focus is taken away before the box is destroyed. The null handle lets Peint draw the scales
    // again.
    SetFocus(nullptr);
    DestroyWindow(f.edit);
    f.edit = nullptr;
}

void Reinitialise_Defilement(EtatFenetre& f) {
    // Scrolling restarts from the end the curves enter: 360 in direction 1, 0 otherwise.
    if (f.courbes)
        f.courbes->defilement = pParam->Sens_defilement_graphique == 1 ? GRAPHE_NB_POINTS : 0;
}

void Vide_Toutes_Courbes(EtatFenetre& f) {
    if (f.courbes) Vide_Courbes(*f.courbes, pParam->Sens_defilement_graphique);
}

// Checks the time base and tells the operator when it was bounded; returns
// true when it was accepted as it stood.
bool Verifie_Temps(HWND h, EtatFenetre& f, bool tape) {
    ParamBlock* p = pParam;
    const BaseTemps b =
        Verifie_Base_Temps(p->Base_Heure, p->Base_Temps, p->Periode_Rack, p->Nb_Racks_Actifs);
    // The time base in use is the one the state file keeps and the next
    // start reads back: whole seconds, in both units, as the group view
    // keeps it (never the text typed).
    p->Base_Temps = std::isfinite(b.base_temps) ? std::trunc(b.base_temps) : 0.0;
    // The text kept is that of the truncated seconds, so Timing_bases_String never holds what the
    // operator typed.
    Copie_Bornee(p->Timing_bases_String, sizeof p->Timing_bases_String, Texte_Secondes(p->Base_Temps).c_str());
    if (b.message != 0) {
        char texte[400];
        // In seconds the unit is " s". In hours it is " h" for the minimum message and " H" for
        // the maximum one.
        const char* unite = p->Base_Heure == 0 ? " s" : (b.message == 1 ? " h" : " H");
        std::snprintf(texte, sizeof texte, "%s  %lld%s", b.message == 1 ? D1[29] : D1[30], b.borne,
                      unite);
        Garde_Modale();
        Boite_Message(h, texte, b.message == 1 ? D1[27] : D1[28], MB_TOPMOST | MB_ICONWARNING);
        Fin_Garde();
    }
    // After a typed base the edit box is closed and scrolling restarts; a unit toggle leaves both
    // as they are.
    if (tape) {
        Ferme_Edition(f);
        Reinitialise_Defilement(f);
    }
    // The axis band is redrawn only when the base was accepted as typed; a bounded base is redrawn
    // by the callers.
    if (b.message == 0) Redessine_Zone(h, tape ? R(270, 340, 658, 356) : R(270, 340, 638, 356), true);
    // The shared tick count and the display counter restart together, so the next curve point is
    // counted from zero at the new spacing.
    Periode_Affichage_Ticks =
        static_cast<uint32_t>(std::max<int32_t>(0, b.periode_affichage_ticks));
    Compteur_Affichage = 0;
    return b.message == 0;
}

void Redessine_Axe(HWND h) {
    HDC dc = GetDC(h);
    Axe_Temps(h, dc);
    ReleaseDC(h, dc);
}

void Change_Unite(HWND h, EtatFenetre& f) {
    ParamBlock* p = pParam;
    // Only a unit of 0 or 1 toggles; any other value leaves the time base alone.
    if (p->Base_Heure != 0 && p->Base_Heure != 1) return;
    p->Base_Heure = p->Base_Heure == 0 ? 1 : 0;
    // The number shown is kept and only its unit changes. For example, switching from seconds to
    // hours turns 720 into 720 h, or 2592000 s, before it is bounded.
    const double v = Nombre_Base_Temps(p->Timing_bases_String);
    p->Base_Temps = p->Base_Heure == 1 ? v * 3600.0 : v;
    const bool accepte = Verifie_Temps(h, f, false);
    // Back in seconds, an accepted base also closes any open edit box.
    if (p->Base_Heure == 0 && accepte) Ferme_Edition(f);
    // In hours the label band is cleared first, so shorter labels leave no digits behind.
    if (p->Base_Heure == 1) Des_Rectangle_pl_seul(h, R(269, 342, 650, 352), GRIS);
    Redessine_Axe(h);
    Vide_Toutes_Courbes(f);
    Redessine_Zone(h, R(470, 330, 520, 395));
}

void Valide_Edition(HWND h, EtatFenetre& f) {
    ParamBlock* p = pParam;
    // The guard taken by Ouvre_Edition stays held while the box is open and is released here,
    // before any box this validation may show.
    Fin_Garde();
    Texte_Heure_Graphe(h, f);
    const std::string texte = Texte_Controle(f.edit);
    // Read whole: a text that only begins with a number ("1,5", "5 mm"), an
    // empty box or a number beyond what the graph can span is refused, the
    // scale or the time base kept as it was (and Timing_bases_String never
    // holds what was typed).
    double v = 0.0;
    // The time base is read as a plain number; the scales are read within BORNES_ECHELLE_SITE.
    const bool lu = f.type_edit == 3 ? Lit_Nombre_Saisi(texte.c_str(), v) : Lit_Edition_Echelle(texte, v);
    if (!lu) {
        Ferme_Edition(f);
        const char* nom = f.type_edit == 1 ? "Ordonnee_Max" : f.type_edit == 2 ? "Ordonnee_Min" : "Timing_bases_String";
        Garde_Modale();
        // The refusal names the field, and for a scale the bounds it must keep.
        Saisie_Refusee(h, f.type_edit == 3 ? std::string(nom) : Nom_Bornes(nom, BORNES_ECHELLE_SITE));
        Fin_Garde();
        Redessine_Zone(h, rcGraphe, true);
        return;
    }
    const int k = Genre(f);
    QuelmSite& s = f.moteur.site;
    if (f.type_edit == 1 || f.type_edit == 2) {
        const bool haut = f.type_edit == 1;
        // The new top must stay above the current bottom of the same kind, and the new bottom
        // below the top. With a bottom of 0, a top of -1 is refused.
        const bool ok =
            haut ? Haut_Accepte(v, s.ordonnee_min[k]) : Bas_Accepte(v, s.ordonnee_max[k]);
        if (ok) {
            (haut ? s.ordonnee_max[k] : s.ordonnee_min[k]) = v;
            Ferme_Edition(f);
            Redessine_Zone(h, haut ? rcOrdonnee_Max : rcOrdonnee_Min, true);
        } else {
            // A refused value leaves the scale as it was, tells the operator, then closes the box.
            Garde_Modale();
            Boite_Message(h, haut ? D3[42] : D3[43], D1[28], MB_TOPMOST | MB_ICONWARNING);
            Fin_Garde();
            Ferme_Edition(f);
        }
    } else if (f.type_edit == 3) {
        if (p->Base_Heure == 0 || p->Base_Heure == 1) {
            // A value typed in hours is converted to seconds: 2 becomes 7200 s, which
            // Verifie_Temps then raises to the 10 h minimum.
            p->Base_Temps = p->Base_Heure == 1 ? v * 3600.0 : v;
            Verifie_Temps(h, f, true);
            Redessine_Axe(h);
            // The curves are emptied because their points were spaced for the old base.
            Vide_Toutes_Courbes(f);
        }
    }
    Redessine_Zone(h, rcGraphe, true);
}

void Ouvre_Edition(HWND h, EtatFenetre& f, int type) {
    // The guard is taken here and released by Valide_Edition, which the next click inside the
    // window triggers.
    Garde_Modale();
    f.type_edit = type;
    const int k = Genre(f);
    int x = 205, y = 62;
    double v = f.moteur.site.ordonnee_max[k];
    if (type == 2) {
        y = 312;
        v = f.moteur.site.ordonnee_min[k];
    } else if (type == 3) {
        x = 500;
        y = 360;
        // The time-base box shows hours when the unit is hours, so what is typed is read back in
        // that unit.
        v = pParam->Base_Heure == 1 ? pParam->Base_Temps / 3600.0 : pParam->Base_Temps;
    }
    // The box opens over the value it edits with its current text, as child id 300.
    f.edit = CreateWindowExA(0, "EDIT", Texte_Edition_Echelle(v).c_str(), WS_CHILD | WS_VISIBLE, x,
                             y, 60, 20, h, reinterpret_cast<HMENU>(300), hInstAppli, nullptr);
}

void Appui(HWND h, EtatFenetre& f, int x, int y) {
    // Without a valid kind the graph has no scale, so clicks do nothing.
    if (!Genre_Valide(f)) return;
    // The unit toggle acts before any open box is validated, so a box validated by the same click
    // is read in the new unit.
    if (Dans(rcUnite_Temps, x, y)) Change_Unite(h, f);
    // Any click commits an open box. A click on another scale box validates the old box first,
    // then opens the new one.
    if (f.edit) Valide_Edition(h, f);
    // No new edit box while HOLD is on; an open box is still validated.
    if (Hold(f) == 0) {
        if (Dans(rcOrdonnee_Max, x, y))
            Ouvre_Edition(h, f, 1);
        else if (Dans(rcOrdonnee_Min, x, y))
            Ouvre_Edition(h, f, 2);
        else if (Dans(rcBase_Temps, x, y))
            Ouvre_Edition(h, f, 3);
    }
}

// --- activation, HOLD, buttons -------------------------------------------------------------

ActionsRack Actions_Rack() {
    ActionsRack a;
    // A rack is written only when the instrument library is loaded and the rack exists in the
    // table.
    a.ecrit_rack = [](int r) {
        if (hInstrio && r >= 1 && r < TAILLE_TAB_RACKS && Tab_Racks[r])
            Ecriture_Rack_QOR(static_cast<HINSTRIO>(hInstrio), r, Tab_Racks[r]);
    };
    // Every rack switched by activation or deactivation is announced to the other windows.
    a.notifie = [](int r) { Publie(Annonce::Rack_Bascule, r); };
    return a;
}

void Desactive(HWND h, EtatFenetre& f) {
    Entrees e;
    Remplit_Entrees(f, e);
    Desactive_Site(f.moteur, e.in, Reseau_Site(*f.profil), Actions_Rack());
    // The whole window is repainted at once, since activation changes almost every panel.
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
}

void Active(HWND h, EtatFenetre& f) {
    Entrees e;
    Remplit_Entrees(f, e);
    Active_Site(f.moteur, e.in, Reseau_Site(*f.profil), Actions_Rack());
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
}

void Clic_Activation(HWND h, EtatFenetre& f, HDC dc) {
    const int32_t etat = f.moteur.site.ACTIVATE;
    // Only a stored 0 or 1 is toggled; any other value ignores the click.
    if (etat != 0 && etat != 1) return;
    Garde_Modale();
    // Without an operator: No, the site stays as it is.
    const int r =
        Boite_Message(h, etat == 1 ? f.profil->question_desactive : f.profil->question_active,
                      "Avertissement", MB_YESNO | MB_ICONWARNING, IDNO);
    if (r == IDYES) {
        // The flag flips before the keys are collected, so the file receives the new state.
        f.moteur.site.ACTIVATE = etat == 1 ? 0 : 1;
        Libelle_Activation(dc, f, BLEU);
        CollecteIni collecte;
        EchecReecriture echec;
        // Failures from the engine's writer and from the file write are added into one count for
        // one message.
        const int echecs = Ecrit_Activation(f.moteur.site, collecte.Ecrivain()) +
                           Ecrit_Collecte(*f.profil, collecte, echec);
        // etat is the state before the click: 1 means the operator chose to deactivate.
        if (etat == 1) {
            Desactive(h, f);
        } else {
            // The 100 ms list timer runs Construit_Listes_Fenetre once and is then killed by it.
            Active(h, f);
            // The on-off inputs known once active decide which crack meters
            // have curves: the lists are built again.
            if (f.profil->entrees_tr) SetTimer(h, SITE_TIMER_LISTES, 100, nullptr);
        }
        // The write failure is told after the change has been applied, inside the same modal
        // guard.
        Signale_Echecs_Ini(h, *f.profil, echecs, echec);
    } else {
        // A No still redraws the caption blue, as a Yes does.
        Libelle_Activation(dc, f, BLEU);
    }
    Fin_Garde();
}

void Bascule_Hold(HWND h, EtatFenetre& f, HDC dc) {
    int32_t& hold = Hold(f);
    Oublie_Cellules(f);
    // A flag of 1 releases HOLD. Any other value, 0 or unexpected, sets it to 1.
    if (hold == 1) {
        hold = 0;
        f.table_gelee.reset();
        f.courbes_gelees.reset();
        f.phase_hold = 0;
        // The frame returns to pale and its blink timer stops; phase 0 keeps later paints pale.
        Des_Rectangle_pl(dc, rcCadre_Hold, JAUNE_PALE, CREUX, 15);
        Libelles_Reglages(dc, NOIR, NOIR, NOIR, JAUNE_PALE);
        KillTimer(h, SITE_TIMER_HOLD);
    } else {
        // f.montree is the table the last paint or cycle drew, so HOLD keeps showing what the
        // operator saw.
        hold = 1;
        // What is on screen now is what HOLD keeps showing; without room for
        // the copy a repaint shows the table and graph empty.
        f.table_gelee.reset(new (std::nothrow) TableMontree(f.montree));
        if (f.courbes) f.courbes_gelees.reset(new (std::nothrow) CourbesSite(*f.courbes));
        Des_Texte_Relief_Pol(dc, 80, 336, 150, 351, "HOLD", JAUNE_PALE, ROUGE, 2, 16, 7, 650,
                             ARIEL);
        // The frame blinks every second through SITE_TIMER_HOLD until HOLD is released.
        SetTimer(h, SITE_TIMER_HOLD, 1000, nullptr);
    }
}

void Clic_Bouton(HWND h, EtatFenetre& f, int b) {
    // Exactly one button is selected, and the displayed kind becomes its number, b + 1.
    for (int i = 0; i < 4; ++i) f.selectionne[i] = i == b ? 1 : 0;
    f.moteur.site.type_affichage = b + 1;
    // The large area is repainted only when button b was not already drawn selected. Legend, scale
    // and list areas are invalidated either way.
    if (f.selectionne[b] != f.dessine[b]) {
        Redessine_Zone(h, f.rc_bouton[b]);
        Redessine_Zone(h, R(195, 20, 930, 385));
    }
    for (int i = 0; i < 4; ++i)
        if (i != b && f.selectionne[i] != f.dessine[i]) Redessine_Zone(h, f.rc_bouton[i]);
    Redessine_Zone(h, R(680, 80, 785, 366));
    Redessine_Zone(h, R(795, 35, 840, 366));
}

void Edition_Reglages(HWND h, EtatFenetre& f, GenreDialogue g) {
    const ConfigFenetreSite& c = *f.config;
    const ProfilSite& profil = *f.profil;
    // Each "Valider" writes its keys, the site file whole or not at all;
    // closing the dialog writes nothing.
    const EcrivainReglages ecrit = [h, &profil](HWND dialogue, const std::vector<CleIni>& cles) {
        // Runs inside the dialog at each Valider. The profile is captured by reference and used
        // only while the dialog is open, within this call.
        CollecteIni collecte;
        collecte.cles = cles;
        EchecReecriture echec;
        const int echecs = Ecrit_Collecte(profil, collecte, echec);
        Signale_Echecs_Ini(h, profil, echecs, echec, true, dialogue,
                           Texte_Programme(MSG_SITE_REGLAGES_GARDES));
        // True only when every key reached the file.
        return echecs == 0;
    };
    Garde_Modale();
    const INT_PTR r = Ouvre_Dialogue_Site(
        h, f.moteur, g, g == GenreDialogue::Offset ? c.modele_offset : c.modele_seuil, ecrit);
    Fin_Garde();
    // A dialog that could not open changed nothing, so nothing is redrawn.
    if (r == DIALOGUE_NON_OUVERT) return;
    Redessine_Zone(h, rcGraphe);
    Redessine_Zone(h, R(695, 80, 760, 383));
    Redessine_Zone(h, R(795, 35, 845, 366));
}

void Relache(HWND h, EtatFenetre& f, int x, int y) {
    HDC dc = GetDC(h);
    if (Dans(R(f.profil->rc_a_propos), x, y)) A_Propos_Site(h, f.config->modele_a_propos);
    if (Dans(rcActivation, x, y)) Clic_Activation(h, f, dc);
    // Settings are reachable on an active site, or on an inactive one when the profile allows it.
    const bool reglables = Actif(f) || f.profil->reglages_si_inactif;
    // Offset and threshold dialogs are refused under HOLD, so settings cannot change while the
    // screen is frozen.
    if (Hold(f) == 0 && reglables) {
        if (Dans(rcOffset, x, y)) Edition_Reglages(h, f, GenreDialogue::Offset);
        if (Dans(rcSeuil, x, y)) Edition_Reglages(h, f, GenreDialogue::Seuil);
    }
    if (reglables) {
        if (Dans(R(f.profil->rc_hold), x, y)) Bascule_Hold(h, f, dc);
        // Only the first button containing the point reacts.
        for (int b = 0; b < 4; ++b) {
            if (Dans(f.rc_bouton[b], x, y)) {
                Clic_Bouton(h, f, b);
                break;
            }
        }
        const RECT rack = R(f.profil->rc_rack);
        // Only on an active site, with a non-empty rack rectangle, and when the TTY window exists.
        if (Actif(f) && !IsRectEmpty(&rack) && Dans(rack, x, y) && hWndTTY)
            Poste_Message(hWndTTY, WM_COMMAND, TTY_VISU_RACK, 0);
    }
    ReleaseDC(h, dc);
}

void Survol(HWND h, EtatFenetre& f, int x, int y) {
    HDC dc = GetDC(h);
    // Under HOLD the captions are left to the blinking frame, which is only invalidated.
    if (Hold(f) == 1) {
        Redessine_Zone(h, rcCadre_Hold);
    } else {
        const bool o = Dans(rcOffset, x, y);
        // One caption at a time turns red, with Offset taking precedence over Seuil and Seuil over
        // HOLD.
        const bool s = !o && Dans(rcSeuil, x, y);
        const bool d = !o && !s && Dans(R(f.profil->rc_hold), x, y);
        Libelles_Reglages(dc, o ? ROUGE : NOIR, s ? ROUGE : NOIR, d ? ROUGE : NOIR, JAUNE_PALE);
    }
    Libelle_Activation(dc, f, Dans(rcActivation, x, y) ? ROUGE : NOIR);
    ReleaseDC(h, dc);
}

// --- menu, scroll bars, navigation ---------------------------------------------------------

void Ramene(HWND cible) {
    if (!cible) return;
    // A minimised window is restored before being activated.
    if (IsIconic(cible)) ShowWindow(cible, SW_SHOWNORMAL);
    SetActiveWindow(cible);
}

void Menu(HWND h, int x, int y) {
    // Clicks outside 800 by 700 show no menu; the graph is redrawn either way.
    if (Dans(rcMenu, x, y)) {
        Garde_Modale();
        HMENU m = CreatePopupMenu();
        AppendMenuA(m, MF_STRING, SITE_MINIMISE, D1[12]);
        AppendMenuA(m, MF_STRING, SITE_MINIMISE_TOUT, D2[59]);
        AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
        // Each jump is offered only when its window exists; Quit needs the TTY window.
        if (hWndControleVisu) AppendMenuA(m, MF_STRING, SITE_VERS_CONTROLE, D1[14]);
        if (hWndFeuilleTraitement)
            AppendMenuA(m, MF_STRING, SITE_VERS_FEUILLE, "->Feuille Traitement");
        if (hWndNORVA) AppendMenuA(m, MF_STRING, SITE_VERS_REGLAGE_RAIL, D4[15]);
        if (hWndARVEL) AppendMenuA(m, MF_STRING, SITE_VERS_REGLAGE_BASE, D4[16]);
        if (hWndTTY) {
            AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(m, MF_STRING, SITE_QUITTER, D1[18]);
        }
        AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
        const std::string version = std::string("->TVN ") + pParam->Texte_Version;
        // The version line has id 0, so choosing it sends no known command.
        AppendMenuA(m, MF_STRING, 0, version.c_str());
        POINT pt{x, y};
        ClientToScreen(h, &pt);
        Porte_Menu(m, TPM_RIGHTBUTTON, pt.x, pt.y, h);
        // The menu is destroyed once Porte_Menu returns, and only then is the guard released.
        DestroyMenu(m);
        Fin_Garde();
    }
    Redessine_Zone(h, rcGraphe);
}

void Defile_Horizontal(HWND h, EtatFenetre& f, WPARAM w, LPARAM l) {
    const int n = Nb_Capteurs(f);
    // Thumb tracking is ignored and only the final position counts. Messages from another bar are
    // ignored, and eight or fewer sensors need no scrolling.
    if (LOWORD(w) == SB_THUMBTRACK || reinterpret_cast<HWND>(l) != f.barre_h || n <= 8) return;
    const int p = Position_Notifiee(f.barre_h, w);
    Oublie_Cellules(f);
    // Positions 0 to n - 8 are accepted: with 12 sensors, 0 to 4 move the table, and 5 or more
    // keep it at 4.
    if (p >= 0 && p < n - 7) {
        f.premiere_colonne = p;
        Redessine_Zone(h, R(302, 427, 903, 610));
    } else if (p < 0) {
        // A negative position returns to the first column without redrawing.
        f.premiere_colonne = 0;
    } else {
        // Past the last page the table would show fewer than eight columns:
        // the bar stays at its end and so does the table.
        f.premiere_colonne = std::max(0, n - 8);
    }
    // The bar is set back to the column kept, whatever position was asked for.
    SetScrollPos(f.barre_h, SB_CTL, f.premiere_colonne, TRUE);
}

void Defile_Vertical(HWND h, EtatFenetre& f, WPARAM w, LPARAM l) {
    if (LOWORD(w) == SB_THUMBTRACK || reinterpret_cast<HWND>(l) != f.barre_v) return;
    // First row held between 0 and 2, so the seven places always end at row 8.
    const int p = std::clamp(Position_Notifiee(f.barre_v, w), 0, 2);
    f.premiere_ligne = p;
    Oublie_Cellules(f);
    SetScrollPos(f.barre_v, SB_CTL, p, TRUE);
    Redessine_Zone(h, R(212, 427, 903, 635));
}

void Portee_Colonnes(EtatFenetre& f) {
    const int n = Nb_Capteurs(f);
    // Range 0 to n - 8: with 12 sensors 0 to 4, and with eight or fewer the bar cannot move.
    Plage_Barre(f.barre_h, 0, n > 8 ? n - 8 : 0);
}

// --- result file ---------------------------------------------------------------------------

// What the system said of the last failed opening or appending of a site
// file; the save that failed tells it at once.
unsigned long Derniere_Erreur_Fichier = 0;

OperationsFichierSite Operations_Fichier() {
    OperationsFichierSite o;
    // Opening goes through Ouvre_Fichier_Ajout with Debut_Entete_Resultat. A failure stores the
    // system's code for erreur() and returns null.
    o.ouvre = [](const std::string& chemin) -> void* {
        // The site's header begins as the daily file's.
        HANDLE h = Ouvre_Fichier_Ajout(chemin.c_str(), nullptr, Debut_Entete_Resultat);
        if (h != INVALID_HANDLE_VALUE) return h;
        Derniere_Erreur_Fichier = Erreur_Ouverture_Ajout(chemin);
        return nullptr;
    };
    // Ajoute_Entier records its own failure code in the same variable that erreur() returns.
    o.ajoute = [](void* fichier, const std::vector<std::string>& textes) {
        return Ajoute_Entier(static_cast<HANDLE>(fichier), textes, __FILE__, __LINE__,
                               &Derniere_Erreur_Fichier);
    };
    o.ferme = [](void* fichier) { CloseHandle(static_cast<HANDLE>(fichier)); };
    o.erreur = [] { return Derniere_Erreur_Fichier; };
    return o;
}

ContexteFichierSite Contexte_Fichier() {
    const ParamBlock* p = pParam;
    ContexteFichierSite c;
    c.Periode_Acq = p->Periode_Acq;
    c.Periode_Sauvegarde_Continu = p->Periode_Sauvegarde_Continu;
    c.Type_Heure = p->Type_Heure;
    // strnlen bounds the copy to the field, so an unterminated date or time is cut at its size.
    c.Texte_Date.assign(p->Texte_Date, strnlen(p->Texte_Date, sizeof p->Texte_Date));
    c.Texte_Heure.assign(p->Texte_Heure, strnlen(p->Texte_Heure, sizeof p->Texte_Heure));
    c.texte = [](int table, int slot) -> std::string {
        // A slot outside the table, or a table other than 1 to 4, gives an empty text.
        if (slot < 0 || slot >= NB_SLOTS_TABLE) return "";
        switch (table) {
        case 1:
            return D1[slot];
        case 2:
            return D2[slot];
        case 3:
            return D3[slot];
        case 4:
            return D4[slot];
        default:
            return "";
        }
    };
    return c;
}

void Compteur_Enregistrements(HWND h, const EtatFenetre& f) {
    // The cycle's counter shows nb_lignes, the lines under the last header, whereas Peint shows
    // Nombre_Enregistrements from the shared block.
    Affichage_Valeur_Pol(h, static_cast<double>(f.fichier.nb_lignes), 10, 0, R(125, 542, 173, 563),
                         JAUNE_FONCE, NOIR, 10, 15, 2, 14, 6, 550, TIMES);
}

void Ferme_Fichier(HWND h, EtatFenetre& f) {
    // Whether to redraw is decided before closing; Ferme_Fichier_Site applies its own rule to an
    // inactive site.
    const bool agit = Actif(f) || f.profil->ferme_fichier_inactif;
    Ferme_Fichier_Site(f.fichier, f.moteur, Operations_Fichier());
    // Without action the counter and file light keep what they showed.
    if (!agit) return;
    Compteur_Enregistrements(h, f);
    Redessine_Zone(h, R(90, 560, 140, 602), true);
}

// --- cycle and timers ----------------------------------------------------------------------

void Cycle(HWND h, EtatFenetre& f) {
    Entrees e;
    Remplit_Entrees(f, e);
    int indices[3];
    // The on-off indices are copied before the cycle so a change made by Cycle_Site can be
    // detected.
    std::copy(std::begin(f.moteur.Indice_TR), std::end(f.moteur.Indice_TR), indices);
    const ResultatCycle r = Cycle_Site(f.moteur, e.in);
    // Columns found to be on-off inputs leave the table: repaint it whole.
    if (!std::equal(std::begin(indices), std::end(indices), std::begin(f.moteur.Indice_TR))) {
        // The table area is invalidated and the cache forgotten, so the next paint drops the
        // columns that became on-off inputs.
        Invalide(h, R(212, 420, 903, 635));
        Oublie_Cellules(f);
    }
    // The alarm and input flags are written only when the cycle ran; otherwise they keep their
    // last values.
    if (r.execute) {
        pParam->*f.profil->drapeau_vr = r.alarme_vr;
        pParam->*f.profil->drapeau_ve = r.alarme_ve;
        if (f.profil->drapeaux_tr) {
            // The three flags are written one by one from the cycle's states.
            int32_t* tr = pParam->*f.profil->drapeaux_tr;
            for (int i = 0; i < 3; ++i) tr[i] = r.etat_tr[i];
        }
    }
    // The cycle draws only changed cells, without captions.
    if (r.dessine_table) Dessine_Colonnes(h, f, e.in, false);
    // The relay command is applied at every cycle that gives one, not only when it changes.
    Commande_Relais(h, f, r.relais);
    if (r.execute) Dessine_TR(h, f, r.etat_tr);
    // Alarms are announced to every subscriber, and the alarm window is checked again before the
    // command is sent to it.
    if (r.message_alarmes && hWndAlarme) {
        Publie(Annonce::Alarmes_Dues);
        if (hWndAlarme) SendMessageA(hWndAlarme, WM_COMMAND, AL_AFFICHE_ALARMES, 0);
    }
}

void Trace_Courbes(HWND h, EtatFenetre& f) {
    // An inactive site, or one without curves, neither draws nor shifts its curves.
    if (!Actif(f) || !f.courbes) return;
    // Under HOLD nothing is drawn, but the live curves keep moving, so releasing HOLD shows the
    // current ones.
    if (Hold(f) == 0 && Genre_Valide(f)) {
        HDC dc = GetDC(h);
        Dessine_Graphe(h, dc, f);
        ReleaseDC(h, dc);
    }
    Deplace_Courbes(*f.courbes);
}

void Construit_Listes_Fenetre(HWND h, EtatFenetre& f) {
    // Both refreshes run synchronously before the lists are built; the second also resets the
    // displayed kind to 1.
    SendMessageA(h, WM_COMMAND, SITE_RAFRAICHIT_1, 0);
    SendMessageA(h, WM_COMMAND, SITE_RAFRAICHIT_2, 0);
    if (f.courbes) {
        Entrees e;
        Remplit_Entrees(f, e);
        Construit_Listes(*f.courbes, f.moteur, e.in);
    }
    Redessine_Zone(h, rcGraphe);
    Redessine_Zone(h, R(680, 80, 785, 366));
    Redessine_Zone(h, R(795, 35, 840, 366));
    // The list timer is one-shot: each arming leads to a single build.
    KillTimer(h, SITE_TIMER_LISTES);
}

void Rafraichit(HWND h, EtatFenetre& f, bool second) {
    const RECT zones[] = {rcGraphe,
                          R(680, 80, 785, 366),
                          R(795, 35, 840, 366),
                          R(867, 28, 923, 379),
                          R(350, 45, 500, 70),
                          R(210, 455, 300, 605),
                          R(395, 405, 850, 425)};
    // The second refresh returns the display to kind 1 and invalidates the table and legend areas
    // as well.
    if (second) f.moteur.site.type_affichage = 1;
    for (const RECT& r : zones) Redessine_Zone(h, r);
    if (!second) return;
    for (int j = 0; j < 4; ++j) {
        Redessine_Zone(h, R(213 + 170 * j, 433, 382 + 170 * j, 452));
        Redessine_Zone(h, R(213 + 170 * j, 458, 297 + 170 * j, 577));
    }
    Redessine_Zone(h, R(698, 33, 756, 69));
    Redessine_Zone(h, R(686, 253, 793, 366));
}

void Lance_Timer_Courbes(HWND h) {
    // Curves are timed only once the instrument is ready.
    if (Instrio_Pret != 1) return;
    // One timer tick per graph point: a base of 720 s gives 2000 ms.
    const double periode = pParam->Base_Temps * 1000.0 / GRAPHE_NB_POINTS;
    // A base that gives no period or one too large for UINT sets a zero period.
    const UINT ms = periode > 0 && periode < 4.0e9 ? static_cast<UINT>(periode) : 0;
    SetTimer(h, SITE_TIMER_COURBES, ms, nullptr);
}

void Minuterie(HWND h, EtatFenetre& f, UINT_PTR id) {
    switch (id) {
    case SITE_TIMER_HOLD:
        // The phase alternates each second and only the HOLD frame is redrawn.
        f.phase_hold = f.phase_hold == 0 ? 1 : 0;
        Redessine_Zone(h, R(30, 271, 180, 361));
        break;
    case SITE_TIMER_LISTES:
        Construit_Listes_Fenetre(h, f);
        break;
    case SITE_TIMER_VITESSES: {
        Entrees e;
        Remplit_Entrees(f, e);
        Echantillonne(f.moteur, e.in);
        break;
    }
    // This tick only updates the horizontal bar's range, so a change in the sensor count is picked
    // up.
    case SITE_TIMER_COURBES:
        Portee_Colonnes(f);
        break;
    // One-shot: armed by Creation when the activation applied at creation asks for it.
    case SITE_TIMER_DESACTIVATION:
        KillTimer(h, SITE_TIMER_DESACTIVATION);
        Desactive(h, f);
        break;
    default:
        break;
    }
}

// --- creation ------------------------------------------------------------------------------

// The window is not made; the program goes on without it.
void Echec_Creation() {
    Avis("Probl\xe8me d'allocation de m\xe9moire", "Erreur d'allocation", MB_ICONERROR);
}

// The site's day's file keeps its name while the window exists: its peers
// read it by that name, so no other writer may take it.
void Declare_Fichier_Site(HWND h, const ProfilSite& profil) {
    char qui[256];
    // Caption that identifies this site's file among the files declared for the day.
    std::snprintf(qui, sizeof qui, Texte_Programme(MSG_FICHIER_DU_SITE), profil.nom);
    const ProfilSite* site = &profil;
    // The name is computed when it is asked for, from the shared block at that moment and the
    // profile captured by address.
    Declare_Fichier_Jour(h, {[site](int jour, int mois, int annee) {
                                 const ParamBlock* p = pParam;
                                 // Without a shared block the name is empty.
                                 if (!p) return std::string();
                                 return Nom_Fichier_Site(p->Chemin_NomFichier, p->NomFichier, p->NomFichier_Seul,
                                                         DateSite{jour, mois, annee}, *site);
                             },
                             qui});
}

bool Creation(HWND h, const ConfigFenetreSite& config) {
    ParamBlock* p = pParam;
    // What the site file holds wrong is told once the window is complete and
    // running: nobody may be there to answer, and the site's rates, file,
    // alarms and relay must not wait for an answer.
    AvisDifferes avis_apres_creation;
    // The card is loaded and initialised once for the whole program, with channel 0 driven to 0;
    // later windows find the flag already set.
    if (p->Carte_ES_Initialisee == 0) {
        Charge_PCITOR();
        Init_Carte_PCITOR(0);
        Sortie_Voie_PCITOR(0, 0, 0, 0);
        p->Carte_ES_Initialisee = 1;
    }
    // Allocation without exceptions: on failure WM_CREATE tells the operator and returns -1.
    EtatFenetre* f = new (std::nothrow) EtatFenetre;
    if (!f) return false;
    f->config = &config;
    f->profil = &config.profil();
    const ProfilSite& profil = *f->profil;
    // Curves are allocated for the current scrolling direction; without them the window is not
    // created.
    f->courbes = Alloue_Courbes(p->Sens_defilement_graphique);
    if (!f->courbes) {
        delete f;
        return false;
    }
    try {
        // From here on Etat(h) finds the state. A failed insert frees it and fails the creation.
        Etats.emplace_back(h, f);
    } catch (const std::bad_alloc&) {
        delete f;
        return false;
    }

    f->barre_h = CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 210,
                                 625, 700, 15, h, nullptr, hInstAppli, nullptr);
    f->barre_v = CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 898,
                                 445, 14, 170, h, nullptr, hInstAppli, nullptr);
    // Armed here and killed at WM_DESTROY. Minuterie has no case for it, so its ticks do nothing.
    SetTimer(h, SITE_TIMER_VEILLE, 3000, nullptr);

    // The site file, read once; a file that cannot be opened leaves the
    // creation values.
    const std::string chemin = Chemin_Ini(Repertoire_Application, profil.fichier_ini);
    LecteurIni lit;
    // The file is read only if it can be opened; otherwise the reader stays empty and Cree_Site
    // keeps its creation values.
    if (FILE* fichier = std::fopen(chemin.c_str(), "rb")) {
        std::fclose(fichier);
        lit = Lecteur_Profil(chemin, 256);
    }
    // Cree_Site collects warnings about the site file here; each is told by Avis right after.
    std::vector<FauteLecture> avertissements;
    // The rates' period is judged against the acquisition cycle planned:
    // their samples come no faster than the readings.
    Cree_Site(f->moteur, profil, lit, Reseau_Site(profil), avertissements,
              Cycle_Ms(p->Periode_Rack, p->Nb_Racks_Actifs));
    // Channels are masked by profile for the racks that exist.
    Masque_Voies_Site(profil, Nb_Racks(), Voies_Masquees);
    for (const FauteLecture& faute : avertissements) Avis(Texte_Faute(faute), profil.titre_fenetre);
    if (profil.activation_a_la_creation) {
        Entrees e;
        Remplit_Entrees(*f, e);
        int echecs = 0;
        CollecteIni collecte;
        EchecReecriture echec;
        // When the applied activation asks for deactivation, it is deferred by 1500 ms to
        // SITE_TIMER_DESACTIVATION.
        if (Applique_Activation_Creation(f->moteur, e.in, Reseau_Site(profil), Actions_Rack(),
                                         collecte.Ecrivain(), echecs))
            SetTimer(h, SITE_TIMER_DESACTIVATION, 1500, nullptr);
        // Failures collected during the activation and those of writing the file are told
        // together, without waiting for an operator.
        echecs += Ecrit_Collecte(profil, collecte, echec);
        Signale_Echecs_Ini(h, profil, echecs, echec, false);
    }

    // With the main window up and the instrument ready, the curve timer starts now.
    if (Fenetre_Principale_Creee == 1 && Instrio_Pret == 1) {
        SendMessageA(h, WM_COMMAND, SITE_LANCE_TIMER, 0);
    } else if (Instrio_Pret == 1) {
        // With the instrument ready but no main window yet, the start is posted. Minuterie has no
        // case for the 100 ms start timer.
        SetTimer(h, SITE_TIMER_DEMARRAGE, 100, nullptr);
        Poste_Message(h, WM_COMMAND, SITE_LANCE_TIMER, 0);
    }
    // The curve lists are first built 1500 ms after creation.
    SetTimer(h, SITE_TIMER_LISTES, 1500, nullptr);
    // Rates are sampled at the site's acquisition period in ms, with a negative period taken as 0.
    SetTimer(h, SITE_TIMER_VITESSES,
             static_cast<UINT>(std::max<int32_t>(0, f->moteur.site.ACQUISITION_VITESSE)), nullptr);
    f->moteur.site.type_affichage = 1;
    Portee_Colonnes(*f);
    // The vertical bar offers first rows 0 to 2.
    SetScrollRange(f->barre_v, SB_CTL, 0, 2, TRUE);
    return true;
}

void Commande(HWND h, EtatFenetre& f, int id, LPARAM l) {
    switch (id) {
    case SITE_LANCE_TIMER:
        Lance_Timer_Courbes(h);
        break;
    case SITE_VERS_CONTROLE:
        Ramene(hWndControleVisu);
        break;
    case SITE_VERS_REGLAGE_RAIL:
        Ramene(hWndNORVA);
        break;
    case SITE_VERS_REGLAGE_BASE:
        Ramene(hWndARVEL);
        break;
    case SITE_VERS_FEUILLE:
        Ramene(hWndFeuilleTraitement);
        break;
    case SITE_QUITTER:
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        break;
    case SITE_MINIMISE_TOUT:
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
        break;
    case SITE_MINIMISE:
        ShowWindow(h, SW_MINIMIZE);
        break;
    case SITE_RAFRAICHIT_1:
        Rafraichit(h, f, false);
        break;
    case SITE_RAFRAICHIT_2:
        Rafraichit(h, f, true);
        break;
    case SITE_CYCLE_ACQUISITION:
        Cycle(h, f);
        break;
    case SITE_AJOUTE_POINT:
        if (f.courbes) {
            Entrees e;
            Remplit_Entrees(f, e);
            Ajoute_Point(*f.courbes, f.moteur, e.in);
        }
        break;
    case SITE_MAJ_POINT:
        // A zero argument marks no point.
        if (f.courbes && l != 0) Marque_Premier_Point(*f.courbes, static_cast<int>(l));
        break;
    case SITE_TRACE_COURBES:
        Trace_Courbes(h, f);
        break;
    case SITE_FERME_FICHIER:
        Ferme_Fichier(h, f);
        break;
    case SITE_ENTETE_FICHIER:
        // The three areas are painted at once, so a new header's counter and format show
        // immediately.
        Redessine_Zone(h, R(38, 573, 92, 592), true);
        Redessine_Zone(h, R(125, 542, 173, 563), true);
        Redessine_Zone(h, R(90, 560, 140, 602), true);
        break;
    case SITE_ECRIT_LIGNE:
        // The counter is redrawn only while active with a file open.
        if (Actif(f) && f.fichier.fichier) Compteur_Enregistrements(h, f);
        Redessine_Zone(h, R(38, 573, 92, 592));
        Redessine_Zone(h, R(125, 542, 173, 563));
        break;
    default:
        // The relay and activation ids are acted on from the window's own
        // cycle and clicks only: a message from elsewhere changes nothing.
        if (id == f.profil->cmd_a_propos) A_Propos_Site(h, f.config->modele_a_propos);
        break;
    }
}

}  // namespace

LRESULT Procedure_Fenetre_Site(const ConfigFenetreSite& config, HWND h, UINT m, WPARAM w,
                               LPARAM l) {
    // Returning -1 makes the window's creation fail.
    if (m == WM_CREATE) {
        if (!Creation(h, config)) {
            Echec_Creation();
            return -1;
        }
        Abonne(h, ABONNEMENTS_SITE);
        Declare_Fichier_Site(h, config.profil());
        return 0;
    }
    EtatFenetre* f = Etat(h);
    if (!f) return DefWindowProcA(h, m, w, l);
    switch (m) {
    case WM_DESTROY:
        KillTimer(h, SITE_TIMER_VEILLE);
        // The configuration's handle is cleared only if it still names this window.
        if (*config.handle == h) *config.handle = nullptr;
        Desabonne(h);
        Retire_Fichier_Jour(h);
        return 0;
    case WM_NCDESTROY: {
        // The open result file stays the controller's to close at the stop of
        // the recording; a window going away closes it itself.
        if (f->fichier.fichier) CloseHandle(static_cast<HANDLE>(f->fichier.fichier));
        // The entry is removed before the state is freed, so Etat never returns a deleted state.
        Oublie(h);
        delete f;
        return DefWindowProcA(h, m, w, l);
    }
    case WM_PAINT:
        Peint(h, *f);
        return 0;
    case WM_TIMER:
        Minuterie(h, *f, w);
        return 0;
    case WM_COMMAND:
        Commande(h, *f, LOWORD(w), l);
        return 0;
    case WM_HSCROLL:
        Defile_Horizontal(h, *f, w, l);
        return 0;
    case WM_VSCROLL:
        Defile_Vertical(h, *f, w, l);
        return 0;
    case WM_RBUTTONDOWN:
        // Coordinates are taken as signed 16-bit values, so positions left of or above the window
        // stay negative.
        Menu(h, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;
    case WM_LBUTTONDOWN:
        Appui(h, *f, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;
    case WM_LBUTTONUP:
        Relache(h, *f, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;
    case WM_MOUSEMOVE:
        Survol(h, *f, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}

void Sauvegarde_Fenetre_Site(HWND h) {
    EtatFenetre* f = Etat(h);
    if (!f) return;
    const ParamBlock* p = pParam;
    // The save's date comes from the shared block and decides both the file name and the rotation.
    const DateSite date{p->Jour, p->Mois, p->Annee};
    const std::string chemin =
        Nom_Fichier_Site(p->Chemin_NomFichier, p->NomFichier, p->NomFichier_Seul, date, *f->profil);
    Entrees e;
    Remplit_Entrees(*f, e);
    // The count before the save is kept to detect a new header.
    const uint32_t avant = f->fichier.nb_lignes;
    const AnnonceEcriture annonce = Sauvegarde_Site(f->fichier, f->moteur, e.in, Contexte_Fichier(),
                                                    date, chemin, Operations_Fichier());
    // Nobody is there to answer a box: the loss is told and the recording
    // goes on.
    Annonce_Ecriture(annonce);
    // With no file open after the save, nothing is redrawn.
    if (!f->fichier.fichier) return;
    // A count of 1, or a count lower than before, means a header was just written, so the header
    // area is redrawn as well as the line counter.
    if (f->fichier.nb_lignes == 1 || f->fichier.nb_lignes < avant)
        SendMessageA(h, WM_COMMAND, SITE_ENTETE_FICHIER, 0);
    SendMessageA(h, WM_COMMAND, SITE_ECRIT_LIGNE, 0);
}

// These accessors return null or 0 for a handle that is not a live site window.
SitePont* Moteur_Fenetre_Site(HWND h) {
    EtatFenetre* f = Etat(h);
    return f ? &f->moteur : nullptr;
}
FichierSite* Fichier_Fenetre_Site(HWND h) {
    EtatFenetre* f = Etat(h);
    return f ? &f->fichier : nullptr;
}
CourbesSite* Courbes_Fenetre_Site(HWND h) {
    EtatFenetre* f = Etat(h);
    return f ? f->courbes.get() : nullptr;
}
int Premiere_Colonne_Site(HWND h) {
    EtatFenetre* f = Etat(h);
    return f ? f->premiere_colonne : 0;
}
