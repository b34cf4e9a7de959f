#include "app/commandes_feuilles.h"

#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/param.h"
#include "sheets/feuille_traitement.h"
#include "sheets/feuilles.h"
#include "sheets/filtres_voie.h"
#include "sheets/traitement_point.h"

namespace {

SheetRecord* Feuille(int s) {
    return s >= 0 && s < NB_FEUILLES ? Table_Feuilles[s] : nullptr;
}

// The save step of the sheets, when text result files are on: each
// recording sheet keeps its own file (sheets/feuille_resultats.cpp).
void Enregistre_Feuilles() {
    const ParamBlock* p = pParam;
    if (!p || p->sauve_fichier != 1 || p->Format_Fichier != 0 || !hWndFeuilleTraitement) return;
    Enregistre_Resultats_Feuilles(hWndFeuilleTraitement);
}

}  // namespace

bool Alloue_Feuilles_Controleur() {
    return Alloue_Table_Feuilles() && Alloue_Filtres_Voie();
}

bool Commande_Feuilles(HWND, int id, LPARAM) {
    switch (id) {
    case TTY_CREE_OBJETS_3D:
        if (SheetRecord* f = Feuille(Feuille_Courante))
            Cree_Objets_Points(*f, Feuille_Courante, Capteurs_Partages());
        return true;
    case TTY_RAZ_FEUILLE:
        // Another sheet takes the slot: the last one's results file is
        // closed, not left open behind a cleared handle.
        Oublie_Resultats_Feuille(Feuille_Courante);
        if (SheetRecord* f = Feuille(Feuille_Courante)) Raz_Feuille(*f);
        return true;
    case TTY_ENREGISTRE_FEUILLES:
        Enregistre_Feuilles();
        return true;
    default:
        return false;
    }
}
