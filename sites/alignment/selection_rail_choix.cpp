/*
 * Decides the rail dialog's choices from plain numbers and strings, with no window: the lines
 * offered and shown at opening, the line and laser kept on Valider, and the WPS entry and its
 * channel value.
 */
#include "sites/alignment/selection_rail_choix.h"

#include <cstring>

namespace {
bool Nombre_Borne(int nombre_rails) {
    return nombre_rails >= 1 && nombre_rails <= NB_LIGNES_RETARD;
}
}  // namespace

bool Ligne_Offerte(int nombre_rails, int ligne) {
    if (ligne < 1 || ligne > NB_LIGNES_RETARD) return false;
    return !Nombre_Borne(nombre_rails) || ligne <= nombre_rails;
}

int Ligne_Initiale(int nombre_rails, int rail_selectionne) {
    if (!Nombre_Borne(nombre_rails)) return 0;
    if (nombre_rails == 1) return 1;
    if (rail_selectionne >= 1 && rail_selectionne <= nombre_rails) return rail_selectionne;
    if (rail_selectionne >= 1 && rail_selectionne <= NB_LIGNES_RETARD) return 0;
    return nombre_rails >= 3 ? 1 : 0;
}

int Rail_Valide(const bool choisies[NB_LIGNES_RETARD], int rail_selectionne) {
    for (int k = 0; k < NB_LIGNES_RETARD; ++k)
        if (choisies[k]) return k + 1;
    return rail_selectionne;
}

int Type_Laser_Valide(bool disto_pro, bool disto_pro_4a) {
    return disto_pro_4a && !disto_pro ? 2 : 1;
}

int Entree_WPS(const std::string& texte, const char (*liste)[32], int nb_wps_liste) {
    // Entries 0 to the clamped count are compared, so a negative count still checks entry 0 and a
    // count of 15 stops at entry 9.
    const int dernier = nb_wps_liste < 0 ? 0 : (nb_wps_liste > 9 ? 9 : nb_wps_liste);
    for (int i = 0; i <= dernier; ++i)
        if (texte == std::string(liste[i], strnlen(liste[i], 32))) return i;
    return -1;
}

bool Entree_WPS_Ecrite(int entree, const std::string& nom) {
    return entree >= 1 && !nom.empty();
}

std::string Valeur_Voie_WPS(const std::string& nom) {
    return nom + ";WPS2";
}
