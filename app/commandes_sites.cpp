#include "app/commandes_sites.h"

#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/param.h"
#include "sites/bridges/site_visu.h"

namespace {

// The save step of one site: nothing unless text result files are on; the
// window opens or rotates the day's file and writes.  A site file that cannot
// be opened or written loses that site's records and is told by the window;
// the daily recording goes on.
void Sauvegarde(HWND site) {
    const ParamBlock* p = pParam;
    if (!site || p->sauve_fichier != 1 || p->Format_Fichier != 0) return;
    Sauvegarde_Fenetre_Site(site);
}

}  // namespace

bool Commande_Sites(HWND, int id, LPARAM) {
    switch (id) {
    case TTY_FICHIER_VARDELLE:
        Sauvegarde(hWndVARDELLEVisu);
        return true;
    case TTY_FICHIER_MORTAN:
        Sauvegarde(hWndMORTANVisu);
        return true;
    case TTY_FERME_FICHIERS_SITES:
        if (hWndMORTANVisu) SendMessageA(hWndMORTANVisu, WM_COMMAND, SITE_FERME_FICHIER, 0);
        if (hWndVARDELLEVisu) SendMessageA(hWndVARDELLEVisu, WM_COMMAND, SITE_FERME_FICHIER, 0);
        return true;
    default:
        return false;
    }
}
