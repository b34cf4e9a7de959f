/*
 * Gathers what the target-positioning and rail-adjustment site windows share, working on the
 * program's global tables (pParam, Config_Inst, Tab_Racks, Tab_Reseaux) rather than on state of
 * its own. A window creates its sensor lists with Cree_Listes before Remplit_Listes fills them,
 * and frees them with Libere_Listes. It hands its open laser link to Demarre_Liaison, drains
 * replies with Prend_Reponses_Disto and ends with Arrete_Liaison. Result blocks go through
 * Ajoute_Fichier_Site, whose EcritureSite and system code feed the failure text or notice. The
 * debug windows share one procedure, parameterised by a timer id, a window slot and a paint
 * function.
 */
#include "sites/alignment/site_commun.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/ajout_entier.h"
#include "core/avis.h"
#include "core/erreur_systeme.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/profil_ini.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/trace.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_log.h"
#include "recording/fichier_resultat.h"
#include "sensors/acquisition_plan.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/portcom.h"
#include "views/common/dessin.h"
#include "views/common/dialogue.h"

namespace alignement {

// Falls back from the instance held in pParam to hInstAppli and, when neither is set, to the
// executable's own module handle.
HINSTANCE Module() {
    if (pParam && pParam->hInst) return static_cast<HINSTANCE>(pParam->hInst);
    return hInstAppli ? hInstAppli : GetModuleHandleA(nullptr);
}

// Only a SauveParametres of exactly 1 writes; any other value, or no pParam, leaves the log file
// untouched.
void Ecrit_Etat() {
    if (pParam && pParam->SauveParametres == 1)
        Sauve_Fichier_Log(pParam, hWndTTY, Config_Inst, Tab_Racks, Tab_Reseaux,
                          Repertoire_Application);
}

// --- The site file ---------------------------------------------------------------------

void Retient_Fichier_Site(const std::string& ini) {
    ParamBlock* p = pParam;
    // Read whole: a name cut to the site file's 127 characters would name
    // another file.
    std::string nom = Lecteur_Profil(ini)("PARAMETRES", "fichier");
    // A name Refus_Nom accepts can still fail to resolve inside the application folder; an empty
    // path from Chemin_Dans is then reported as too long.
    RefusNom refus = Refus_Nom(nom);
    if (refus == RefusNom::Aucun && Chemin_Dans(Repertoire_Application, nom).empty())
        refus = RefusNom::Trop_Long;
    if (refus != RefusNom::Aucun) {
        Avis(Texte_Faute(Faute_Nom(ini, "fichier", nom, refus)), Texte_Programme(MSG_AVERTISSEMENT));
        nom.clear();
    }
    Copie_Bornee(p->Nom_Fichier_Site, sizeof p->Nom_Fichier_Site, nom.c_str());
    Copie_Bornee(p->Chemin_Fichier_Site, sizeof p->Chemin_Fichier_Site,
                 Chemin_Dans(Repertoire_Application, nom).c_str());
}

// --- Creation and destruction --------------------------------------------------------

bool Cree_Listes(ListesCapteurs& listes, std::initializer_list<int> types) {
    bool toutes = true;
    // Types without a list in ListesCapteurs are skipped; a failed allocation makes the result
    // false, but the loop goes on, so later types still get their lists.
    for (int type : types) {
        SensorRefList** l = Liste_Du_Type(listes, type);
        if (!l) continue;
        *l = new (std::nothrow) SensorRefList;
        Vide_Liste(*l);
        toutes = toutes && *l;
    }
    return toutes;
}

void Libere_Listes(ListesCapteurs& listes) {
    // Each pointer is cleared after delete, so a second call deletes only null pointers, which
    // does nothing.
    for (SensorRefList** l : {&listes.type1, &listes.type10, &listes.type30, &listes.type50,
                              &listes.type51, &listes.type52}) {
        delete *l;
        *l = nullptr;
    }
}

void Remplit_Listes(ListesCapteurs& listes, std::initializer_list<int> types) {
    const int reseaux = Config_Inst ? Config_Inst->Nb_Reseaux : 0;
    // Networks and sensors are counted from 1; the network index also stays below
    // TAILLE_TAB_RESEAUX whatever Nb_Reseaux says, and empty slots are skipped.
    for (int n = 1; n <= reseaux && n < TAILLE_TAB_RESEAUX; ++n) {
        if (!Tab_Reseaux[n]) continue;
        for (int s = 1; s <= Tab_Reseaux[n]->nb_capteurs; ++s) {
            const int type = Tab_Reseaux[n]->capteur[s].type;
            for (int t : types)
                if (t == type) Ajoute_Capteur(*Liste_Du_Type(listes, type), n, s);
        }
    }
}

void Cree_Barres(HWND h, int fin_tableau, EtatSite& etat) {
    HINSTANCE inst = Module();
    const DWORD style = WS_CHILD | WS_VISIBLE;
    etat.barre_tableau = CreateWindowExA(0, "scrollbar", nullptr, style | SBS_HORZ, 220, 615, 680,
                                         16, h, nullptr, inst, nullptr);
    SetScrollRange(etat.barre_tableau, SB_CTL, 0, fin_tableau, FALSE);
    etat.barre_reseau_1 = CreateWindowExA(0, "scrollbar", nullptr, style | SBS_VERT, 160, 285, 13,
                                          20, h, nullptr, inst, nullptr);
    etat.barre_reseau_2 = CreateWindowExA(0, "scrollbar", nullptr, style | SBS_VERT, 160, 330, 13,
                                          20, h, nullptr, inst, nullptr);
    // The first network bar ranges over networks 1..Nb_Reseaux, or 1..1 without a configuration;
    // Reseau_Courant is reset to match its lowest position.
    SetScrollRange(etat.barre_reseau_1, SB_CTL, 1, Config_Inst ? Config_Inst->Nb_Reseaux : 1,
                   FALSE);
    Reseau_Courant = 1;
}

bool Demarre_Liaison(HWND h, PortComContext* liaison) {
    if (!liaison) return false;
    // The meter's start-up takes 2.5 s: the line's thread runs it, and the
    // window is made at once.  A reading asked meanwhile follows it.
    Destinataire_Echanges(liaison, h, WM_REPONSE_DISTO);
    Demande_Echange(liaison, GenreEchange::Demarrage);
    SetTimer(h, TIMER_PHASE, 500, nullptr);
    return true;
}

void Prend_Reponses_Disto(PortComContext* liaison, const std::function<void(double)>& lecture) {
    ResultatEchange r;
    // Drains every finished exchange; results other than readings, such as the start-up's, are
    // consumed and dropped, as are readings when lecture is empty.
    while (Resultat_Echange(liaison, &r))
        if (r.genre == GenreEchange::Lecture && lecture) lecture(r.valeur);
}

void Arrete_Liaison(HWND h, PortComContext*& liaison) {
    // The timers go before the link closes; the pointer is taken by reference, so the caller's
    // field is left null.
    KillTimer(h, 10);
    KillTimer(h, 300);
    KillTimer(h, 500);
    KillTimer(h, 400);
    if (liaison) Ferme_Liaison_Leica(liaison);
    liaison = nullptr;
}

// --- Recording and sensors -----------------------------------------------------------

void Depart_Arret_Enregistrement(HWND h, bool depart, void (*interrupteur)(HWND, HDC)) {
    ParamBlock* p = pParam;
    const int racks = Config_Inst ? Config_Inst->Nb_Racks : 0;
    if (depart) {
        // Each period is expressed in ticks of the cycle that Cycle_Ms derives from the rack
        // period and the number of racks.
        const int cycle = Cycle_Ms(p->Periode_Rack, racks);
        Periode_Moyennage_Ticks = Ticks_Pour(p->Periode_Acq, cycle);
        Periode_Sauvegarde_Ticks = Ticks_Pour(p->Periode_Sauvegarde_Continu, cycle);
        Periode_Sauvegarde_Temporaire_Ticks = Ticks_Pour(p->Periode_Sauvegarde_Temporaire, cycle);
        Compteur_Moyennage = Compteur_Sauvegarde = Compteur_Sauvegarde_Temporaire = 0;
        p->Nombre_Enregistrements = 0;
        p->Sauvegarde_Active = 1;
    } else {
        // A stop closes the result file before recording is marked inactive and the counts are
        // reset.
        Ferme_Fichier_Resultat();
        p->Sauvegarde_Active = 0;
        Compteur_Moyennage = Compteur_Sauvegarde = 0;
        p->Nombre_Enregistrements = 0;
    }
    // Rack indices run from 0 through Nb_Racks, within TAILLE_TAB_RACKS; the cleared sums are
    // written back only while hInstrio is set.
    for (int k = 0; k <= racks && k < TAILLE_TAB_RACKS; ++k) {
        if (!Tab_Racks[k]) continue;
        Tab_Racks[k]->NbPt = 0;
        std::memset(Tab_Racks[k]->Somme, 0, sizeof Tab_Racks[k]->Somme);
        std::memset(Tab_Racks[k]->Somme_Carres, 0, sizeof Tab_Racks[k]->Somme_Carres);
        if (hInstrio) Ecriture_Rack_QOR(hInstrio, k, Tab_Racks[k]);
    }
    HDC dc = GetDC(h);
    interrupteur(h, dc);
    ReleaseDC(h, dc);
}

void Noms_Capteurs(int rack) {
    if (rack < 0 || rack >= TAILLE_TAB_RACKS || !Tab_Racks[rack] || !Config_Inst) return;
    for (int n = 1; n <= Config_Inst->Nb_Reseaux && n < TAILLE_TAB_RESEAUX; ++n) {
        if (!Tab_Reseaux[n]) continue;
        for (int s = 1; s <= Tab_Reseaux[n]->nb_capteurs; ++s) {
            SensorRecord& c = Tab_Reseaux[n]->capteur[s];
            // Only channels 1 to 9 are read: Valeur_Convertie holds two values per channel, so
            // channel 3 reads entries 4 and 5 into valeur[1] and valeur[2].
            if (c.rack != rack || c.voie < 1 || c.voie > 9) continue;
            std::memcpy(c.nom, Tab_Racks[rack]->Voie[c.voie].Nom_Capteur, sizeof c.nom);
            c.valeur[1] = Tab_Racks[rack]->Valeur_Convertie[2 * (c.voie - 1)];
            c.valeur[2] = Tab_Racks[rack]->Valeur_Convertie[2 * (c.voie - 1) + 1];
        }
    }
}

// --- Result file -----------------------------------------------------------------------

EcritureSite Ajoute_Fichier_Site(const char* chemin, const std::vector<std::string>& bloc,
                                 const char* source, int ligne, unsigned long* erreur) {
    HANDLE f = Ouvre_Fichier_Ajout(chemin);
    if (f == INVALID_HANDLE_VALUE) {
        if (erreur) *erreur = Erreur_Ouverture_Ajout(chemin);
        return EcritureSite::Ouverture_Ratee;
    }
    // A block that does not go through whole is cut back: the next block
    // starts on a line of its own.
    unsigned long code = 0;
    bool correct = Ajoute_Entier(f, bloc, source, ligne, &code);
    // A close failure counts only when the write succeeded, so the write's own error code is the
    // one kept when both fail; erreur is untouched on success.
    if (!CloseHandle(f) && correct) {
        code = GetLastError();
        correct = false;
    }
    if (!correct && erreur) *erreur = code;
    return correct ? EcritureSite::Correcte : EcritureSite::Ecriture_Ratee;
}

std::string Texte_Echec_Fichier_Site(EcritureSite e, const char* chemin, unsigned long code) {
    // An open failure is described by D3[70], any other by the write message; the lines are what
    // failed, the path (empty when null) and the system's text for code.
    const char* quoi =
        e == EcritureSite::Ouverture_Ratee ? D3[70] : Texte_Programme(MSG_FICHIER_SITE_ECRITURE);
    return std::string(quoi) + "\n" + (chemin ? chemin : "") + "\n" + Texte_Erreur_Systeme(code);
}

void Avis_Bloc_Non_Ecrit(EcritureSite e, const char* chemin, unsigned long code) {
    Avis(Texte_Echec_Fichier_Site(e, chemin, code), nullptr, MB_ICONEXCLAMATION);
}

// --- Navigation --------------------------------------------------------------------------

void Menu_Site(HWND h, LPARAM l, const IdsMenuSite& ids) {
    // The alarm box is put away first; its display is allowed again only after Porte_Menu returns
    // and the menu is destroyed.
    Ecarte_Alarme();
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, ids.minimise, D1[12]);
    AppendMenuA(menu, MF_STRING, ids.minimise_tout, D2[59]);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // The jumps to the control and group views are offered only while those windows exist.
    if (hWndControleVisu) AppendMenuA(menu, MF_STRING, ids.vers_controle, D1[14]);
    if (hWndGroupeVisu) AppendMenuA(menu, MF_STRING, ids.vers_groupe, D1[13]);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ids.quitter, D1[18]);
    // Coordinates in l are signed 16-bit values; the casts keep negative positions, so 0xFFFB
    // becomes -5 before ClientToScreen.
    POINT pt = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    ClientToScreen(h, &pt);
    Porte_Menu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, h);
    DestroyMenu(menu);
    pParam->Affichage_Alarme_Autorise = 1;
}

// --- Debug windows -----------------------------------------------------------------------

namespace {
constexpr COLORREF BLEU_CLAIR = 0xFFCD99;
constexpr COLORREF JAUNE_PALE = 0xBBFFFF;
constexpr COLORREF MAGENTA = 0xFF00FF;
}  // namespace

LRESULT Procedure_Debug(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR minuterie, HWND& fenetre,
                        void (*peint)(HWND)) {
    switch (m) {
    case WM_CREATE:
        SetTimer(h, minuterie, 3000, nullptr);
        return 0;
    case WM_TIMER:
        if (w == minuterie) {
            // The area is invalidated without erasing and WM_PAINT is sent directly, so peint runs
            // now instead of waiting for the queue.
            InvalidateRect(h, nullptr, FALSE);
            SendMessageA(h, WM_PAINT, 0, 0);
        }
        return 0;
    case WM_PAINT:
        peint(h);
        return 0;
    case WM_DESTROY:
        KillTimer(h, minuterie);
        // fenetre is cleared only when it still names this window, so a newer debug window stored
        // there is kept.
        if (fenetre == h) fenetre = nullptr;
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

void Fond_Debug(HWND h, HDC dc) {
    RECT client;
    GetClientRect(h, &client);
    Des_Rectangle_pl(dc, client, BLEU_CLAIR, 10, 15);
}

void Libelle_Debug(HWND h, HDC dc, const RECT& boite, const char* texte, int place) {
    Des_Rectangle_pl(dc, boite, JAUNE_PALE, 10, 15);
    // The fonts a machine substitutes can be wider: the label stays in its box.
    const int largeur = Largeur_Ajustee(dc, texte, 16, 7, 650, POLICE_ARIEL, place);
    Des_Texte_Relief_Pol_Hwnd(h, boite.left + 5, boite.top + 3, boite.left + 115, boite.top + 20,
                              texte, JAUNE_PALE, MAGENTA, 2, 16, largeur, 650, POLICE_ARIEL);
}

void Valeur_Debug(HWND h, HDC dc, const RECT& boite, bool montre, double v, int decimales,
                  COLORREF fond, COLORREF encre) {
    // With nothing to show, the box is painted in fond alone, covering any value drawn before.
    if (montre)
        Affichage_Valeur_Pol(h, v, 10, decimales, boite, fond, encre, 10, 15, 2, 14, 6, 550,
                             POLICE_TIMES);
    else
        Des_Rectangle_pl(dc, boite, fond, 10, 15);
}

}  // namespace alignement
