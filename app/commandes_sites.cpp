#include "app/commandes_sites.h"

#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/notifications.h"
#include "core/param.h"
#include "sites/bridges/site_visu.h"

namespace {

// One box about a site file at a time: a save step that fails again while
// the operator has not answered adds none.
bool Boite_Ouverte = false;

// The save step of one site: nothing unless text result files are on; the
// window opens or rotates the day's file and writes.  A file that cannot be
// opened stops the recording, as the daily result file does.
void Sauvegarde(HWND controleur, HWND site) {
    ParamBlock* p = pParam;
    if (!site || p->sauve_fichier != 1 || p->Format_Fichier != 0) return;
    if (Sauvegarde_Fenetre_Site(site)) return;
    if (hWndGroupeVisu) SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
    p->Nombre_Enregistrements = 0;
    if (Boite_Ouverte) return;
    Boite_Ouverte = true;
    Boite_Message(controleur, D3[70], nullptr, MB_OK);
    Boite_Ouverte = false;
}

}  // namespace

bool Commande_Sites(HWND controleur, int id, LPARAM) {
    switch (id) {
    case TTY_FICHIER_VARDELLE:
        Sauvegarde(controleur, hWndVARDELLEVisu);
        return true;
    case TTY_FICHIER_MORTAN:
        Sauvegarde(controleur, hWndMORTANVisu);
        return true;
    case TTY_FERME_FICHIERS_SITES:
        if (hWndMORTANVisu) SendMessageA(hWndMORTANVisu, WM_COMMAND, SITE_FERME_FICHIER, 0);
        if (hWndVARDELLEVisu) SendMessageA(hWndVARDELLEVisu, WM_COMMAND, SITE_FERME_FICHIER, 0);
        return true;
    default:
        return false;
    }
}
