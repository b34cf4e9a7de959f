#include "sites/alignment/selection_rail.h"

#include <cstring>
#include <string>

#include "core/boite_message.h"
#include "core/ecriture_entiere.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/porte.h"
#include "recording/fichier_log.h"
#include "views/common/dialogue.h"

namespace {

void Coche(HWND d, int id, bool oui) {
    CheckDlgButton(d, id, oui ? BST_CHECKED : BST_UNCHECKED);
}
bool Cochee(HWND d, int id) {
    return IsDlgButtonChecked(d, id) == BST_CHECKED;
}

// Each button of the template is a group of its own, so the buttons of a set
// do not clear each other: the procedure does.
void Choisit_Ligne(HWND d, int ligne) {
    for (int k = 1; k <= NB_LIGNES_RETARD; ++k) Coche(d, IDC_RAIL_LIGNE[k - 1], k == ligne);
}

int Ligne_Du_Bouton(int id) {
    for (int k = 1; k <= NB_LIGNES_RETARD; ++k)
        if (IDC_RAIL_LIGNE[k - 1] == id) return k;
    return 0;
}

void Remplit_Liste_WPS(HWND d, const ParamBlock* p) {
    const int dernier = p->nb_wps_liste < 0 ? 0 : (p->nb_wps_liste > 9 ? 9 : p->nb_wps_liste);
    const std::string defaut(p->Liste_WPS[0], strnlen(p->Liste_WPS[0], sizeof p->Liste_WPS[0]));
    SetDlgItemTextA(d, IDC_RAIL_WPS, defaut.c_str());
    for (int i = 0; i <= dernier; ++i) {
        const std::string nom(p->Liste_WPS[i], strnlen(p->Liste_WPS[i], sizeof p->Liste_WPS[i]));
        SendDlgItemMessageA(d, IDC_RAIL_WPS, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(nom.c_str()));
    }
}

void Ouverture(HWND d, const ParamBlock* p) {
    Remplit_Liste_WPS(d, p);
    Coche(d, IDC_RAIL_SANS, true);
    Coche(d, IDC_RAIL_AVEC, false);
    Coche(d, IDC_RAIL_DISTO_PRO_4A, true);
    Coche(d, IDC_RAIL_DISTO_PRO, false);
    const int n = p->Nombres_Rails;
    if (n < 1 || n > NB_LIGNES_RETARD) return;  // the template's state: all offered, none chosen
    for (int k = 1; k <= NB_LIGNES_RETARD; ++k)
        EnableWindow(GetDlgItem(d, IDC_RAIL_LIGNE[k - 1]), Ligne_Offerte(n, k));
    Choisit_Ligne(d, Ligne_Initiale(n, p->Rail_Selectionne));
}

// The entry the operator picked in the list, written at once to the channel
// file when it names a listed WPS.
void Choix_WPS(HWND d, const ParamBlock* p) {
    HWND liste = GetDlgItem(d, IDC_RAIL_WPS);
    const LRESULT i = SendMessageA(liste, CB_GETCURSEL, 0, 0);
    if (i == CB_ERR) return;
    const LRESULT longueur = SendMessageA(liste, CB_GETLBTEXTLEN, i, 0);
    if (longueur == CB_ERR || longueur > 127) return;
    char texte[128] = {};
    if (SendMessageA(liste, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texte)) == CB_ERR) return;
    const int entree = Entree_WPS(texte, p->Liste_WPS, p->nb_wps_liste);
    if (Entree_WPS_Ecrite(entree, texte)) Ecrit_Voie_WPS(Repertoire_Application, texte, d);
}

void Validation(HWND d, ParamBlock* p) {
    bool choisies[NB_LIGNES_RETARD];
    for (int k = 0; k < NB_LIGNES_RETARD; ++k) choisies[k] = Cochee(d, IDC_RAIL_LIGNE[k]);
    p->Rail_Selectionne = Rail_Valide(choisies, p->Rail_Selectionne);
    p->Type_Laser =
        Type_Laser_Valide(Cochee(d, IDC_RAIL_DISTO_PRO), Cochee(d, IDC_RAIL_DISTO_PRO_4A));
    p->Correction_Geoide = Cochee(d, IDC_RAIL_AVEC) ? 1 : 0;
}

// The dialog while it waits for its answer, and what "Valider" continues.
HWND Dialogue_Ouvert = nullptr;
void (*Apres_Validation)() = nullptr;

}  // namespace

int Ecrit_Voie_WPS(const char* repertoire, const char* nom, HWND dialogue) {
    const std::string chemin = std::string(repertoire) + "\\win_com.ini";
    const std::string valeur = Valeur_Voie_WPS(nom);
    const std::string cle = "voie_" + std::to_string(6);
    const EchecReecriture echec = Ecrit_Cles_Ini(chemin, {{"1", cle, valeur}}, __FILE__, __LINE__);
    if (!echec) return 1;
    // A channel left on the previous WPS would read the wrong sensor without
    // a word: the failure is kept, and the operator who chose is told.
    const std::string texte =
        std::string(Texte_Programme(MSG_WIN_COM_ECRITURE)) + " " + chemin + " " + valeur;
    Ecrit_Erreur_Log(pParam, nullptr, repertoire, texte.c_str(), static_cast<int>(echec.code));
    if (dialogue) Boite_Message(dialogue, Texte_Echec_Ecriture(echec).c_str(), D4[35], MB_OK | MB_ICONERROR);
    return 0;
}

INT_PTR CALLBACK SELECTION_RAILDlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    ParamBlock* p = pParam;
    switch (m) {
    case WM_INITDIALOG:
        Dialogue_Ouvert = d;
        if (p) Ouverture(d, p);
        return TRUE;
    case WM_DESTROY:
        if (Dialogue_Ouvert == d) Dialogue_Ouvert = nullptr;
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(w);
        const int code = HIWORD(w);
        if (const int ligne = Ligne_Du_Bouton(id); ligne != 0) {
            if (code == BN_CLICKED) Choisit_Ligne(d, ligne);
            return TRUE;
        }
        switch (id) {
        case IDC_RAIL_DISTO_PRO:
        case IDC_RAIL_DISTO_PRO_4A:
            if (code == BN_CLICKED) {
                Coche(d, IDC_RAIL_DISTO_PRO, id == IDC_RAIL_DISTO_PRO);
                Coche(d, IDC_RAIL_DISTO_PRO_4A, id == IDC_RAIL_DISTO_PRO_4A);
            }
            return TRUE;
        case IDC_RAIL_AVEC:
        case IDC_RAIL_SANS:
            if (code == BN_CLICKED) {
                Coche(d, IDC_RAIL_AVEC, id == IDC_RAIL_AVEC);
                Coche(d, IDC_RAIL_SANS, id == IDC_RAIL_SANS);
            }
            return TRUE;
        case IDC_RAIL_WPS:
            if (code == CBN_SELENDOK && p) Choix_WPS(d, p);
            return TRUE;
        case IDOK: {
            if (p) Validation(d, p);
            // Taken before the dialog goes: the continuation may open
            // another selection.
            void (*apres)() = Apres_Validation;
            Apres_Validation = nullptr;
            DestroyWindow(d);
            if (apres) apres();
            return TRUE;
        }
        case IDCANCEL:  // Esc and the close box: the dialog ends only by "Valider"
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

HWND Ouvre_Selection_Rail(HWND controleur, void (*apres)()) {
    if (Dialogue_Ouvert) return Dialogue_Ouvert;
    LPCDLGTEMPLATEA modele = Modele_Dialogue("SELECTION_RAIL");
    if (!modele) return nullptr;
    // Kept by decision: the line of a site with several rails is the
    // operator's to choose, so the question waits for him even though nobody
    // asked for it.  It holds nothing meanwhile: the dialog stays open while
    // the program runs (acquisition, restore, recording, the other windows),
    // and only what needs the answer waits for "Valider".
    Apres_Validation = apres;
    const HWND d = Porte_Dialogue_Non_Modal(Module_Programme(), modele, controleur, SELECTION_RAILDlgProc, 0,
                                            OuverturePorte::Maintenue);
    if (!d) {
        Apres_Validation = nullptr;
        return nullptr;
    }
    // In front, where the operator who comes sees it first.
    ShowWindow(d, SW_SHOW);
    SetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return d;
}

HWND Selection_Rail_Ouverte() { return Dialogue_Ouvert; }
