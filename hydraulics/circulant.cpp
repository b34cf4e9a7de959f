// The circulation window: a thin shell around the cycle of
// hydraulics/circulation.h.  Each 500 ms tick samples the records, runs the
// cycle once and applies its events; the synoptic and the group view are
// reached only while their windows exist.
#include "hydraulics/circulant.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "hydraulics/circulation.h"
#include "hydraulics/commandes_cv.h"
#include "hydraulics/synoptique.h"
#include "platform/instrio32.h"
#include "recording/fichier_log.h"
#include "sensors/conversion.h"
#include "views/groupe/commandes_gv.h"
#include "views/groupe/enregistrement.h"
#include "views/common/dessin.h"

namespace {

using namespace circulation;

constexpr COLORREF ARGENT = RGB(192, 192, 192);
constexpr COLORREF JAUNE_PALE = RGB(255, 255, 187);
constexpr COLORREF GRIS = RGB(128, 128, 128);
constexpr COLORREF BLEU = RGB(0, 0, 255);
constexpr COLORREF ROUGE = RGB(255, 0, 0);
constexpr COLORREF VERT = RGB(0, 255, 0);
constexpr COLORREF NOIR = RGB(0, 0, 0);
constexpr COLORREF BLANC = RGB(255, 255, 255);
constexpr const char* POLICE = "Ariel";

// Three labels of one step, indexed by step number 0..14 in the table below.
struct TextesEtape {
    const char* go;
    const char* fin;         // drawn by a tick
    const char* fin_peinte;  // drawn by a repaint
};
const TextesEtape TEXTES[NB_ETAPES] = {
    {"Init Go   ", "Init End", "Init End"},
    {"Rp VO Go    ", "Rp VO End ", "Rp VO End "},
    {"Pp VO Go  ", "Pp VO End ", "Pp VO End "},
    {"Pp VO T.Go  ", "Pp VO T.End ", "Pp VO T.End "},
    {"Pp VF Go    ", "Pp VF End ", "Pp VF End "},
    {"Pp VF T.Go   ", "Pp VF T.End ", "Pp VF T.End "},
    {"Rp VF Go  ", "Rp VF End ", "Rp VF End "},
    {"Ps Go  ", "Ps End ", "Ps End "},
    {"St.Cir Go   ", "St.Cir End ", "St.Cir End "},
    {"CCA VO Go   ", "CCA VO End ", "CCA VO End"},
    {"CCA VO St.Go   ", "CCA VO St.End ", "CCA VO St.End "},
    {"CCA VO Ms.Go  ", "CCA VO Ms.End ", "CCA VO Ms.End "},
    {"CCA VF Go  ", "CCA VF End ", "CCA VF End "},
    {"CCA VF T.Go    ", "CCA VF T.End ", "CCA VF T.End"},
    {"Stop Go   ", "Stop End ", "Stop End "},
};
// Step names of the error-log line.
const char* const NOMS[NB_ETAPES] = {"Init",       "Rp VO",      "Pp VO",  "Pp VO T.",  "Pp VF",
                                     "Pp VF T.",   "Rp VF",      "Ps",     "St.Cir",    "CCA VO",
                                     "CCA VO St.", "CCA VO Ms.", "CCA VF", "CCA VF T.", "Stop"};

// Valve groups of network 1 through the controller's routines (the group
// codes come from the input words of the last acquisition).
class VannesReseau1 : public Vannes_Circuit {
  public:
    // Always addresses network 1 of the controller. The bool arguments become the 0/1 integers the
    // routine takes.
    void Commander(int groupe, bool ouvrir, bool ecrire) override {
        Commande_Groupe_Vannes(hInstrio, 1, groupe, ouvrir ? 1 : 0, ecrire ? 1 : 0);
    }
    Lecture Lire(int groupe) override {
        Lecture l;
        Etat_Groupe_Vannes(hInstrio, 1, groupe, &l.etat_total, &l.nombre);
        return l;
    }
};

// Vannes is referenced by Cycle and outlives it. Cycle exists from WM_CREATE to WM_DESTROY.
// Clignotement flips on each Action event. Etape_Bloquee is -1 when no step waits on a stuck
// valve.
VannesReseau1 Vannes;
std::unique_ptr<Sequence> Cycle;
int Clignotement = 0;
int Etape_Bloquee = -1;

// Pair of a group in Affichage_Vannes and element of Commande_Vannes (V4, V3,
// V5, V1), and its redraw command.
int Paire(int groupe) {
    switch (groupe) {
    case 4:
        return 0;
    case 3:
        return 1;
    case 5:
        return 2;
    case 1:
        return 3;
    default:
        return -1;
    }
}
// An unknown group gives 0, which Au_Synoptique ignores.
int Commande_Maj(int groupe) {
    switch (groupe) {
    case 1:
        return CV_MAJ_V1;
    case 3:
        return CV_MAJ_V3;
    case 4:
        return CV_MAJ_V4;
    case 5:
        return CV_MAJ_V5;
    default:
        return 0;
    }
}

// Messages are sent only while the synoptic window exists. A zero command is never sent.
void Au_Synoptique(int commande) {
    if (hWndControleVisu && commande != 0)
        SendMessageA(hWndControleVisu, WM_COMMAND, static_cast<WPARAM>(commande), 0);
}

// --- Panel ---------------------------------------------------------------------

RECT Cellule_Libelle(int k) {
    // The fifteen labels sit in three columns of five. For example, k = 7 gives column 1 and row
    // 2: {240, 160, 290, 175}.
    static const int gauche[3] = {50, 240, 430};
    const int g = gauche[k / 5], y = 100 + 30 * (k % 5);
    return {g, y, g + 50, y + 15};
}
// A repaint widens the first column's text cell to 170. For example, k = 2 painted gives {120,
// 160, 170, 175}, while a tick gives {120, 160, 160, 175}.
RECT Cellule_Texte(int k, bool peinte) {
    static const int gauche[3] = {120, 310, 510};
    static const int droite[3] = {160, 360, 560};
    const int c = k / 5, y = 100 + 30 * (k % 5);
    return {gauche[c], y, (peinte && c == 0) ? 170 : droite[c], y + 15};
}

void Texte(HDC dc, const RECT& r, const char* t, COLORREF fond, COLORREF couleur) {
    Des_Texte_Relief_Pol(dc, r.left, r.top, r.right, r.bottom, t, fond, couleur, 2, 15, 7, 650,
                         POLICE);
}
void Libelle(HDC dc, int k, COLORREF fond, COLORREF couleur) {
    // The label is the D1[69] text followed by the step number.
    const std::string t = std::string(D1[69]) + std::to_string(k);
    Texte(dc, Cellule_Libelle(k), t.c_str(), fond, couleur);
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);
    Des_Rectangle_pl(dc, RECT{25, 30, 645, 265}, ARGENT, 5, 15);
    Texte(dc, RECT{130, 40, 340, 55}, "SEQUENCE / STATE ", ARGENT, ROUGE);
    Des_Rectangle_pl(dc, RECT{30, 60, 640, 260}, JAUNE_PALE, 10, 15);
    // Label colours: the stuck step is white on red. Step 0 in state 1 or 2, and any other step in
    // state 1, are black. A later step in state 2 is red. Other states draw no label. Without a
    // cycle every step counts as state 1.
    for (int k = 0; k < NB_ETAPES; ++k) {
        const int etat = Cycle ? Cycle->Etat_Etape(k) : 1;
        if (k == Etape_Bloquee)
            Libelle(dc, k, ROUGE, BLANC);
        else if (k == 0 ? (etat == 1 || etat == 2) : etat == 1)
            Libelle(dc, k, JAUNE_PALE, NOIR);
        else if (etat == 2)
            Libelle(dc, k, JAUNE_PALE, ROUGE);
    }
    // Columns 1 and 2 get a grooved separator at x 215 and 405. Every text cell is repainted with
    // its end label, whatever the cycle is doing.
    for (int colonne = 0; colonne < 3; ++colonne) {
        if (colonne > 0) {
            const int x = colonne == 1 ? 215 : 405;
            Des_Rectangle_pl(dc, RECT{x, 60, x + 10, 257}, GRIS, 5, 15);
            Des_Rectangle_pl(dc, RECT{x + 2, 63, x + 8, 254}, JAUNE_PALE, 10, 15);
        }
        for (int k = 5 * colonne; k < 5 * colonne + 5; ++k)
            Texte(dc, Cellule_Texte(k, true), TEXTES[k].fin_peinte, JAUNE_PALE, BLEU);
    }
    EndPaint(h, &ps);
}

// The stuck step on the synoptic's band, in red over the box the band gives
// it (the band's own redraws cover it; every tick puts it back).
void Marque_Bande(int k) {
    // Step k's box starts 35 pixels per step to the right. For example, k = 3 fills x 330..360.
    if (!hWndControleVisu || k < 0) return;
    HDC dc = GetDC(hWndControleVisu);
    RECT r{225 + 35 * k, 33, 255 + 35 * k, 47};
    // The brush is created and deleted within the one call, so no GDI object is kept.
    HBRUSH b = CreateSolidBrush(ROUGE);
    FillRect(dc, &r, b);
    DeleteObject(b);
    char t[8];
    std::snprintf(t, sizeof t, "%d", k);
    Des_Texte_Relief_Pol(dc, 235 + 35 * k, 33, 255 + 35 * k, 46, t, ROUGE, BLANC, 2, 14, 7, 600,
                         POLICE);
    ReleaseDC(hWndControleVisu, dc);
}

void Journal_Vanne_Bloquee(HWND h, int k, int groupe) {
    // The log line holds the stuck-valve message, the step number and name, and the group text.
    // The group number is passed to the log routine as a separate value.
    const std::string texte = std::string(Texte_Programme(MSG_CIRCULATION_VANNE_BLOQUEE)) + " " +
                              std::to_string(k) + " (" + NOMS[k] + "), " +
                              Texte_Programme(MSG_CIRCULATION_GROUPE_VANNES);
    Ecrit_Erreur_Log(pParam, h, Repertoire_Application, texte.c_str(), groupe);
}

// --- Events of the cycle ---------------------------------------------------------

void Applique(HWND h, const std::vector<Evenement>& evenements, const Entrees& e) {
    // Events are applied in the order the cycle produced them, all drawn through one DC. The
    // record is then refreshed from the cycle's own state.
    ParamBlock* p = pParam;
    HDC dc = GetDC(h);
    for (const Evenement& ev : evenements) {
        switch (ev.type) {
        case Type_Evenement::Commande: {
            // Groups without a pair are skipped entirely: no record change and no synoptic
            // message.
            const int i = Paire(ev.groupe);
            if (i < 0) break;
            // The row's light is redrawn now, from the command just given.
            p->Commande_Vannes[i] = ev.ouvrir ? 1 : 0;
            // The pair's first light holds 1 for an open command and 2 for a close.
            p->Affichage_Vannes[2 * i] = ev.ouvrir ? 1 : 2;
            Au_Synoptique(Commande_Maj(ev.groupe));
            break;
        }
        case Type_Evenement::Preparation_Pompe:
            break;
        case Type_Evenement::Annonce:
            p->Etape_Circulation = ev.etape;
            Au_Synoptique(CV_MAJ_SEQUENCE);
            break;
        case Type_Evenement::Action:
            // Each action flips the blink, so successive actions of a step alternate its label
            // between highlighted and plain.
            Clignotement = Clignotement == 0 ? 1 : 0;
            if (Clignotement == 1 && ev.etape == Etape_Bloquee)
                Libelle(dc, ev.etape, ROUGE, BLANC);  // a stuck step blinks red
            else if (Clignotement == 1)
                Libelle(dc, ev.etape, NOIR, VERT);
            else
                Libelle(dc, ev.etape, JAUNE_PALE, BLEU);
            Texte(dc, Cellule_Texte(ev.etape, false), TEXTES[ev.etape].go, JAUNE_PALE, ROUGE);
            break;
        case Type_Evenement::Fin: {
            const int k = ev.etape;
            if (k == Etape_Bloquee) Etape_Bloquee = -1;
            Libelle(dc, k, JAUNE_PALE, NOIR);
            Texte(dc, Cellule_Texte(k, false), TEXTES[k].fin, JAUNE_PALE, BLEU);
            // No next label is drawn after step 8, after step 10 while the cycle is stopping, or
            // when the step has no successor.
            const bool sans_libelle = k == 8 || (k == 10 && Cycle->Arret_Circulation());
            if (ev.suivante < 0 || sans_libelle) break;
            // The next step's label is green after steps 5 and 6, and after step 7 only when the
            // pressure is below the minimum. Otherwise it is red on yellow.
            const bool vert =
                k == 5 || k == 6 || (k == 7 && e.pression < p->Circulant_pression_mini);
            if (vert)
                Libelle(dc, ev.suivante, NOIR, VERT);
            else
                Libelle(dc, ev.suivante, JAUNE_PALE, ROUGE);
            break;
        }
        case Type_Evenement::Defaut_Pression:
            p->Circulation_En_Cours = 0;
            // Index 8 lies past the four pairs' slots and holds the pressure light.
            p->Affichage_Vannes[8] = 2;
            Au_Synoptique(CV_MAJ_PRESSION);
            break;
        case Type_Evenement::Defaut_Pression_Fin:
            // Both V1 and V3 second lights are set to 3. The whole synoptic is then invalidated so
            // every row repaints.
            p->Affichage_Vannes[2 * Paire(1) + 1] = 3;
            Au_Synoptique(CV_MAJ_V1);
            p->Affichage_Vannes[2 * Paire(3) + 1] = 3;
            Au_Synoptique(CV_MAJ_V3);
            if (hWndControleVisu) InvalidateRect(hWndControleVisu, nullptr, TRUE);
            break;
        case Type_Evenement::Demarrer_Enregistrement:
            // The pseudo-click toggles: sent only when it starts one, never
            // while a start is under way nor for a shot-by-shot recording.
            if (hWndGroupeVisu && Depart_Sans_Operateur_Permis())
                SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
            break;
        case Type_Evenement::Arreter_Enregistrement:
            // The toggle click is sent only while a recording is active, so it stops it rather
            // than starting one.
            if (hWndGroupeVisu && p->Sauvegarde_Active == 1)
                SendMessageA(hWndGroupeVisu, WM_LBUTTONUP, GV_CLIC_SAUVEGARDE, 0);
            break;
        case Type_Evenement::Vanne_Bloquee:
            // Setting the stuck step here makes both the panel repaint and Marque_Bande show it
            // until a Fin of that step or a new start clears it.
            Etape_Bloquee = ev.etape;
            Libelle(dc, ev.etape, ROUGE, BLANC);
            Journal_Vanne_Bloquee(h, ev.etape, ev.groupe);
            break;
        case Type_Evenement::Depart:
            // The start's one-second wait is the cycle's own (two ticks):
            // the acquisition runs meanwhile.
            p->Circulation_En_Cours = 1;
            Etape_Bloquee = -1;
            p->TypeSauvegarde = 0;
            break;
        }
    }
    ReleaseDC(h, dc);

    // These copies run after the events, so they override what Depart or Defaut_Pression wrote to
    // Circulation_En_Cours.
    p->Circulation_En_Cours = Cycle->Circulation_En_Cours() ? 1 : 0;
    p->Arret_Circulation = Cycle->Arret_Circulation() ? 1 : 0;
    for (int k = 0; k < NB_ETAPES; ++k) p->Etape_Annoncee[k] = Cycle->Etape_Annoncee(k) ? 1 : 0;
    std::copy(Cycle->Commande_Vannes().begin(), Cycle->Commande_Vannes().end(), p->Commande_Vannes);
    // Groups 1..5 of network 1 take the cycle's last read states. Slot 6 takes the pressure state
    // only once it is known, otherwise it keeps its previous value.
    for (int g = 1; g <= 5; ++g) Etat_Groupe(1, g) = Cycle->Etat_Groupe(g);
    if (Cycle->Pression() != Etat_Pression::Inconnu)
        Etat_Groupe(1, 6) = static_cast<int32_t>(Cycle->Pression());
    // The band mark is redrawn on every tick because the synoptic's own band redraws cover it.
    Marque_Bande(Etape_Bloquee);
}

// The synoptic's buttons change the two flags in the record: the cycle
// follows them before it runs.
void Suit_Drapeaux() {
    const ParamBlock* p = pParam;
    // The cycle is told only when the record's stop flag differs from its own, so an unchanged
    // flag does not re-run a stop or start.
    if ((p->Arret_Circulation != 0) != Cycle->Arret_Circulation()) {
        if (p->Arret_Circulation != 0)
            Cycle->Demander_Arret();
        else
            Cycle->Autoriser_Depart();
    }
    // Settings are copied on every call, so edits to the record reach the cycle before its next
    // tick.
    Cycle->Changer_Reglages(Reglages_Depuis(*p));
}

Entrees Echantillon() {
    ParamBlock* p = pParam;
    Entrees e;
    // Network 1's sensor, whatever network the views show: another network's
    // sensor must never move these valves.
    e.pression = Pression_Circuit_Capteur(*p);
    // The record always shows the pressure the cycle was given.
    p->Pression_Circuit = e.pression;
    e.bibliotheque_ouverte = Instrio_Pret == 1;
    e.enregistrement_actif = p->Sauvegarde_Active == 1;
    return e;
}

void Creation(HWND h) {
    ParamBlock* p = pParam;
    // A NaN pressure is ignored by the cycle's pressure watch until a real reading arrives.
    p->Pression_Circuit = std::numeric_limits<double>::quiet_NaN();  // not read yet
    p->Circulation_En_Cours = 1;
    p->Etape_Circulation = 0;
    std::fill(std::begin(p->Etape_Annoncee), std::end(p->Etape_Annoncee), 0);
    Cycle = std::make_unique<Sequence>(Vannes, Reglages_Depuis(*p));
    Clignotement = 0;
    Etape_Bloquee = -1;
    // The one periodic timer drives every tick. The cycle's step delays are counted in these
    // ticks.
    SetTimer(h, TIMER_DEMARRAGE_CIRCULANT, PERIODE_CIRCULANT_MS, nullptr);
}

void Ramene(HWND cible) {
    // A null target is ignored. A minimized window is restored before it is activated.
    if (!cible) return;
    if (IsIconic(cible)) ShowWindow(cible, SW_RESTORE);
    SetActiveWindow(cible);
}

// Valve stop order of the controller's shutdown: the commands only.
void Arret_Vannes() {
    if (!hInstrio) return;
    bool premier = true;
    for (int g : ORDRE_ARRET_VANNES) {
        // The commands go out in ORDRE_ARRET_VANNES order, with a 2 s pause before each one after
        // the first.
        if (!premier) Attente_ms(2000);
        premier = false;
        Commande_Groupe_Vannes(hInstrio, 1, g, 0, 1);
    }
}

void Destruction(HWND h) {
    // The timer is killed first so that no tick arrives while the valves are being closed.
    KillTimer(h, TIMER_DEMARRAGE_CIRCULANT);
    // After the controller freed the records there is nothing left to close.
    if (pParam && Config_Inst) {
        bool premier = true;
        for (int g : ORDRE_ARRET_VANNES) {
            // Same order as Arret_Vannes, but with 1 s between commands.
            if (!premier) Attente_ms(1000);
            premier = false;
            Commande_Groupe_Vannes(hInstrio, 1, g, 0, 1);
        }
    }
    Cycle.reset();
    Etape_Bloquee = -1;
    // The shared handle is cleared only if it still names this window.
    if (hWndCIRCULANT == h) hWndCIRCULANT = nullptr;
}

}  // namespace

int Etape_Bloquee_Circulation() {
    return Etape_Bloquee;
}

LRESULT CALLBACK CIRCULANTWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        // Returning -1 from WM_CREATE makes window creation fail when there is no parameter
        // record.
        if (!pParam) return -1;
        Creation(h);
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_TIMER:
        // The order matters: the record's flags and settings are applied, the inputs sampled, then
        // the cycle ticks and its events are applied with the same sample.
        if (w == TIMER_DEMARRAGE_CIRCULANT && Cycle && pParam) {
            Suit_Drapeaux();
            const Entrees e = Echantillon();
            Applique(h, Cycle->Tick(e), e);
        }
        return 0;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case CC_DEPART_SEQUENCE:
            if (Cycle && pParam) {
                Suit_Drapeaux();
                const Entrees e = Echantillon();
                // A manual start follows the same order as a tick, but returns Demarrer's events.
                Applique(h, Cycle->Demarrer(), e);
            }
            break;
        case CC_MINIMISE:
            ShowWindow(h, SW_MINIMIZE);
            break;
        case CC_VERS_TTY:
            Ramene(hWndTTY);
            break;
        case CC_VERS_GROUPE:
            Ramene(hWndGroupeVisu);
            break;
        case CC_ARRET_VANNES:
            Arret_Vannes();
            break;
        default:
            break;
        }
        return 0;
    case WM_DESTROY:
        Destruction(h);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
