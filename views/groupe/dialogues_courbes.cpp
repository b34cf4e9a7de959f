// Curve assignment ("PARAM_DESSIN_COURBE") and measurement point name
// ("NOM_DUPOINT_MESURE") dialogs of the sensor-group view.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/globals.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/records.h"
#include "views/groupe/dialogues_enregistrement.h"
#include "views/groupe/familles.h"

namespace {

// Curve last chosen, kept from one opening to the next (0 before any choice).
int Courbe_Courante = 0;

// Label control ids of curves 1..8, indexed by curve - 1; the matching check boxes are 999 + k.
constexpr int ETIQUETTES[8] = {1115, 1117, 1118, 1119, 1120, 1121, 1122, 1123};
// The group's sensor list: slots 11..59.
constexpr int PREMIERE_ENTREE = 11;
// List entry j (1-based) goes to slot PREMIERE_ENTREE - 1 + j, so the last one lands on slot
// NB_VOIES_GROUPE - 1. Slot 10 keeps the entry count in its capteur field.
constexpr int MAX_ENTREES = NB_VOIES_GROUPE - PREMIERE_ENTREE;

// Slots 1..8 of the returned array are the curves. Null is returned when the current network or
// the displayed type is out of range, or when the network has no group table.
Voie_Groupe* Groupe_Affiche() {
    const int n = Reseau_Courant;
    const int t = pParam->Type_Capteur_Affiche;
    if (n < 0 || n >= TAILLE_TAB_RESEAUX || !Table_Groupes[n]) return nullptr;
    if (t < 0 || t >= NB_TYPES_GROUPES) return nullptr;
    return Table_Groupes[n][t];
}

// Returns empty when nothing is selected or when the item would not fit the 256-byte buffer with
// its terminator.
std::string Texte_Liste(HWND liste) {
    const LRESULT i = SendMessageA(liste, CB_GETCURSEL, 0, 0);
    if (i == CB_ERR) return std::string();
    const LRESULT n = SendMessageA(liste, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (n == CB_ERR || n < 0 || n > 255) return std::string();
    char texte[256] = {};
    SendMessageA(liste, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(texte));
    return texte;
}

// Network 0 offers no sensors here, although Groupe_Affiche accepts it; the curve list and the
// check boxes are still set up.
void Ouverture_Courbes(HWND d) {
    Voie_Groupe* g = Groupe_Affiche();
    if (!g) return;
    const NetworkRecord* reseau =
        (Reseau_Courant >= 1 && Reseau_Courant < TAILLE_TAB_RESEAUX) ? Tab_Reseaux[Reseau_Courant] : nullptr;
    if (reseau) {
        int j = 0;
        const int nb = reseau->nb_capteurs < 0 ? 0
                       : (reseau->nb_capteurs > MAX_CAPTEURS_RECORDS ? MAX_CAPTEURS_RECORDS
                                                                     : reseau->nb_capteurs);
        for (int s = 1; s <= nb; ++s) {
            const SensorRecord& c = reseau->capteur[s];
            if (c.type != pParam->Type_Capteur_Affiche) continue;
            // The list has room for 49 sensors; further ones are not offered.
            if (j >= MAX_ENTREES) break;
            ++j;
            Voie_Groupe& e = g[PREMIERE_ENTREE - 1 + j];
            e.capteur = s;
            // The name is cut at its bounded length, because the sensor field may have no
            // terminator.
            const std::string nom(c.nom, strnlen(c.nom, sizeof c.nom));
            Copie_Bornee(e.nom, sizeof e.nom, nom.c_str());
            SendDlgItemMessageA(d, 1113, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.nom));
            g[10].capteur = j;
        }
    }
    // Choix_Courbe recognises a curve only by these exact texts.
    for (int k = 1; k <= 8; ++k) {
        char texte[16];
        std::snprintf(texte, sizeof texte, "courbe%d", k);
        SendDlgItemMessageA(d, 1008, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texte));
    }
    // Courbe_Courante ends on the highest active curve; with none active it keeps the previous
    // opening's choice.
    for (int k = 1; k <= 8; ++k) {
        if (g[k].actif == 0) continue;
        CheckDlgButton(d, 999 + k, BST_CHECKED);
        SetDlgItemTextA(d, ETIQUETTES[k - 1], g[k].nom);
        Courbe_Courante = k;
    }
}

void Choix_Courbe(HWND d) {
    const std::string texte = Texte_Liste(GetDlgItem(d, 1008));
    for (int k = 1; k <= 8; ++k) {
        if (texte == "courbe" + std::to_string(k)) {
            CheckDlgButton(d, 999 + k, BST_CHECKED);
            Courbe_Courante = k;
            return;
        }
    }
}

// The slot binds to the first list entry whose name equals the chosen text. If no entry matches,
// the slot's previous sensor binding stays while its name changes.
void Choix_Capteur(HWND d) {
    Voie_Groupe* g = Groupe_Affiche();
    if (!g || Courbe_Courante < 1 || Courbe_Courante > 8) return;
    std::string nom = Texte_Liste(GetDlgItem(d, 1113));
    if (nom.size() > 19) nom.resize(19);
    Voie_Groupe& courbe = g[Courbe_Courante];
    SetDlgItemTextA(d, ETIQUETTES[Courbe_Courante - 1], nom.c_str());
    Copie_Bornee(courbe.nom, sizeof courbe.nom, nom.c_str());
    int nb = g[10].capteur;
    if (nb < 0) nb = 0;
    if (nb > MAX_ENTREES) nb = MAX_ENTREES;
    for (int j = 1; j <= nb; ++j) {
        const Voie_Groupe& e = g[PREMIERE_ENTREE - 1 + j];
        if (nom == e.nom) {
            courbe.capteur = e.capteur;
            break;
        }
    }
}

}  // namespace

// The curve name and sensor binding are written to the table as soon as a sensor is chosen, so
// IDCANCEL does not take them back. Only the active flags wait for IDOK.
INT_PTR CALLBACK PARAM_DESSIN_COURBEDlgProc(HWND d, UINT message, WPARAM w, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        Ouverture_Courbes(d);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case 1008:
            if (HIWORD(w) == CBN_SELENDOK) Choix_Courbe(d);
            return TRUE;
        case 1113:
            if (HIWORD(w) == CBN_SELENDOK) Choix_Capteur(d);
            return TRUE;
        case IDOK:
            if (Voie_Groupe* g = Groupe_Affiche()) {
                for (int k = 1; k <= 8; ++k) g[k].actif = IsDlgButtonChecked(d, 999 + k) == BST_CHECKED ? 1 : 0;
            }
            EndDialog(d, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(d, IDCANCEL);
            return TRUE;
        default:
            return TRUE;
        }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK NOM_DUPOINT_MESUREDlgProc(HWND d, UINT message, WPARAM w, LPARAM) {
    ParamBlock* p = pParam;
    switch (message) {
    case WM_INITDIALOG:
        // An empty stored name is shown as a single blank.
        SetDlgItemTextA(d, 1110, p->Nom_Point_Mesure[0] ? p->Nom_Point_Mesure : " ");
        return TRUE;
    case WM_COMMAND:
        // Only "Valider" closes: a shot-by-shot start always ends with a name.
        if (LOWORD(w) == IDOK) {
            // The read is bounded by the field's size, so a longer text is cut and stays
            // terminated.
            GetDlgItemTextA(d, 1110, p->Nom_Point_Mesure, sizeof p->Nom_Point_Mesure);
            EndDialog(d, IDOK);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
