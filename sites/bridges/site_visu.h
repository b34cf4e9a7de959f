// The window of a bridge site (VARDELLE, and MORTAN with its own profile):
// one implementation over the site engine (site_pont.h), parameterised by
// what differs between the two windows.  Each window keeps its own state,
// allocated at its creation and reached through the window handle.
#pragma once
#include <windows.h>

#include <cstdint>

#include "core/abonnements.h"
#include "core/param.h"
#include "sites/bridges/site_pont.h"
#include "sites/bridges/site_pont_courbes.h"
#include "sites/bridges/site_pont_fichier.h"

// Commands of the site windows.
constexpr int SITE_CYCLE_ACQUISITION = 442;
constexpr int SITE_AJOUTE_POINT = 444;    // lParam = rack
constexpr int SITE_MAJ_POINT = 445;       // lParam = rack
constexpr int SITE_TRACE_COURBES = 446;
constexpr int SITE_FERME_FICHIER = 453;
constexpr int SITE_ENTETE_FICHIER = 454;
constexpr int SITE_ECRIT_LIGNE = 455;
constexpr int SITE_LANCE_TIMER = 310;
constexpr int SITE_VERS_CONTROLE = 408;
constexpr int SITE_VERS_REGLAGE_RAIL = 430;
constexpr int SITE_VERS_REGLAGE_BASE = 431;
constexpr int SITE_VERS_FEUILLE = 432;
constexpr int SITE_QUITTER = 433;
constexpr int SITE_MINIMISE_TOUT = 434;
constexpr int SITE_MINIMISE = 435;
constexpr int SITE_RAFRAICHIT_1 = 438;
constexpr int SITE_RAFRAICHIT_2 = 439;
constexpr int SITE_RELAIS_ON = 451;

// What both site windows hear of.
inline constexpr Abonnement ABONNEMENTS_SITE[] = {
    {Annonce::Rack_Fige_Point_Du, SITE_MAJ_POINT, true},
    {Annonce::Point_Du, SITE_AJOUTE_POINT, true},
    {Annonce::Courbes_Dues, SITE_TRACE_COURBES},
    {Annonce::Fin_Cycle, SITE_CYCLE_ACQUISITION},
};

// Timers of a site window.
constexpr UINT_PTR SITE_TIMER_COURBES = 10;
constexpr UINT_PTR SITE_TIMER_DEMARRAGE = 12;
constexpr UINT_PTR SITE_TIMER_LISTES = 220;
constexpr UINT_PTR SITE_TIMER_VITESSES = 500;
constexpr UINT_PTR SITE_TIMER_HOLD = 550;
constexpr UINT_PTR SITE_TIMER_DESACTIVATION = 600;
constexpr UINT_PTR SITE_TIMER_VEILLE = 820;

// What differs between the site windows beyond the engine's profile.
struct ConfigFenetreSite {
    const ProfilSite& (*profil)();
    HWND* handle;               // the window's handle global
    const char* modele_offset;  // dialog templates
    const char* modele_seuil;
    const char* modele_a_propos;
    // Look of the window where the sites differ.
    int haut_logo;              // top of the logo frame of the lower left panel
    int haut_hold_rouge;        // top of the red HOLD band of the blink phase
    bool legende_alignee;       // every legend text at x 690, unpaired names bare
    bool echelles_3_decimales;  // scale values always with 3 decimals
    int titre_genre_3;          // slot of D3 titling display kind 3
};

// The window procedure shared by the site windows.
LRESULT Procedure_Fenetre_Site(const ConfigFenetreSite& config, HWND fenetre, UINT message,
                               WPARAM w, LPARAM l);

// The controller's save step on a site window: opens or rotates the day's
// site file and writes the header and the line (site active).  A file that
// cannot be opened or written never stops the recording: the loss is told
// without a box (Annonce_Ecriture) and the file is tried again at every save.
void Sauvegarde_Fenetre_Site(HWND fenetre);

// What the tests read of a site window (null for another window).
SitePont* Moteur_Fenetre_Site(HWND fenetre);
FichierSite* Fichier_Fenetre_Site(HWND fenetre);
CourbesSite* Courbes_Fenetre_Site(HWND fenetre);
// Table scroll position (first sensor column shown).
int Premiere_Colonne_Site(HWND fenetre);
