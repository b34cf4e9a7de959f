#include "sites/alignment/dialogues_site.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/boite_message.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "core/messages.h"
#include "core/param.h"
#include "platform/instrio32.h"
#include "recording/choix_fichier.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/reglage_base.h"
#include "views/common/dialogue.h"

namespace {

constexpr int STR_ERREUR = 773;
constexpr int STR_LASER_NEGATIF = 788;
constexpr int STR_LASER_500 = 789;
constexpr int STR_TRONCONS_MIN = 790;
constexpr int STR_TRONCONS_MAX = 791;

HINSTANCE Module() {
    if (pParam && pParam->hInst) return static_cast<HINSTANCE>(pParam->hInst);
    return hInstAppli ? hInstAppli : GetModuleHandleA(nullptr);
}

// An error box with the string-table texts (caption 773).
void Erreur(HWND d, int id) {
    const std::string texte = Charge_Ressource_Chaine(Module(), id);
    const std::string titre = Charge_Ressource_Chaine(Module(), STR_ERREUR);
    Boite_Message(d, texte.c_str(), titre.c_str(), MB_ICONHAND | MB_OK);
}

void Coche(HWND d, int id, bool oui) {
    CheckDlgButton(d, id, oui ? BST_CHECKED : BST_UNCHECKED);
}
bool Cochee(HWND d, int id) {
    return IsDlgButtonChecked(d, id) == BST_CHECKED;
}

// Selects the button of choice 0, 1 or 2; any other value selects nothing.
void Montre_Choix(HWND d, int choix) {
    Coche(d, IDC_SITE_QUITTER, choix == 0);
    Coche(d, IDC_SITE_QUITTER_SAUVER, choix == 1);
    Coche(d, IDC_SITE_CONTINUER, choix == 2);
}
int Choix_Coche(HWND d, int sinon) {
    if (Cochee(d, IDC_SITE_QUITTER)) return 0;
    if (Cochee(d, IDC_SITE_QUITTER_SAUVER)) return 1;
    if (Cochee(d, IDC_SITE_CONTINUER)) return 2;
    return sinon;
}

// The end dialogs with two answers: "Quitter " (0) or "Quitter  et
// Sauvegarder" (1); only "Valider" ends them and writes the answer.  A
// "Continuer" (2) held is shown as "Quitter ", the field left as it is while
// the operator answers: the window's buttons, drawn from it meanwhile, stay
// as they are.
INT_PTR Fin_Deux_Choix(HWND d, UINT m, WPARAM w, int32_t* champ, bool deux_devient_zero,
                       bool autre_sauve) {
    if (m == WM_INITDIALOG) {
        const int32_t montre = deux_devient_zero && *champ == 2 ? 0 : *champ;
        Coche(d, IDC_SITE_QUITTER, montre == 0);
        Coche(d, IDC_SITE_QUITTER_SAUVER, autre_sauve ? montre != 0 : montre == 1);
        return 1;
    }
    if (m == WM_COMMAND && LOWORD(w) == IDOK) {
        *champ = Cochee(d, IDC_SITE_QUITTER) ? 0 : 1;
        EndDialog(d, IDOK);
        return 1;
    }
    return 0;
}

// The field a dialog edits: its opening's parameter, kept with the dialog.
template <typename T>
T* Champ(HWND d, UINT m, LPARAM l) {
    if (m == WM_INITDIALOG) SetWindowLongPtrA(d, DWLP_USER, l);
    return reinterpret_cast<T*>(GetWindowLongPtrA(d, DWLP_USER));
}

// Kept for "Annuler" while a dialog is open.
char copie_chemin[sizeof ParamBlock::Chemin_Fichier_Site], copie_nom[sizeof ParamBlock::Nom_Fichier_Site];
// The boxes of the number dialog open (they are modal, one at a time): a box
// nobody touched gives back the value in use, whatever it shows.
BoitesMontrees boites;

void Montre_Nombre(HWND d, int id, double x) { boites.Montre_Nombre(d, id, x); }

double* Champs_Cible(ReglageBaseRecord* r, int i) {
    double* champs[9] = {&r->X_cible,   &r->Y_cible, &r->Z_cible,
                         &r->Disto_Ref, &r->WPS2_ZC, &r->WPS2_YC,
                         &r->WPS3_ZC,   &r->WPS3_YC, &r->longueur_cheminement};
    return champs[i];
}
constexpr int EDITS_CIBLE[9] = {IDC_CIBLE_X,         IDC_CIBLE_Y,      IDC_CIBLE_Z,
                                IDC_CIBLE_DISTO_REF, IDC_CIBLE_WPS2_Z, IDC_CIBLE_WPS2_Y,
                                IDC_CIBLE_WPS3_Z,    IDC_CIBLE_WPS3_Y, IDC_CIBLE_CHEMINEMENT};
// The fields by the names of the site file's keys, which the operator knows.
constexpr const char* CLES_CIBLE[9] = {"X_cible",   "Y_cible", "Z_cible",
                                       "Disto_Ref", "WPS2_ZC", "WPS2_YC",
                                       "WPS3_ZC",   "WPS3_YC", "longueur_cheminement"};

// A number box as the operator left it: the value in use when he did not
// touch it; else its whole text as one finite number within `bornes`
// (Lit_Saisie_Bornee) when it is no longer than a box takes.  A text that
// only begins with a number (a decimal comma, a unit) is none.
bool Lit_Nombre(HWND d, int id, double en_usage, double* v, Bornes bornes = BORNES_FINIES) {
    if (!boites.Changee(d, id)) {
        *v = en_usage;
        return true;
    }
    std::string texte;
    return Texte_Boite(d, id, texte) && Lit_Saisie_Bornee(texte.c_str(), bornes, *v);
}

// "Valider": the nine fields when every one is a number; otherwise nothing
// is taken, each refused edit shows its former value again and the operator
// is told which they are.  True when the values were taken.
bool Valide_Position_Cible(HWND d, ReglageBaseRecord* r) {
    double lus[9];
    std::string refus;
    int premier = -1;
    for (int i = 0; i < 9; ++i) {
        // The bounds with which REGLAGE_BASE.INI gives these values.
        if (Lit_Nombre(d, EDITS_CIBLE[i], *Champs_Cible(r, i), &lus[i], BORNES_GRANDEUR)) continue;
        refus += (refus.empty() ? "" : " ") + Nom_Bornes(CLES_CIBLE[i], BORNES_GRANDEUR);
        Montre_Nombre(d, EDITS_CIBLE[i], *Champs_Cible(r, i));
        if (premier < 0) premier = i;
    }
    if (premier >= 0) {
        FauteLecture f = Faute(MSG_CIBLE_POSITION_ILLISIBLE);
        f.cle = refus;
        const std::string titre = Charge_Ressource_Chaine(Module(), STR_ERREUR);
        Boite_Message(d, Texte_Faute(f).c_str(), titre.c_str(), MB_ICONEXCLAMATION | MB_OK);
        HWND edit = GetDlgItem(d, EDITS_CIBLE[premier]);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        return false;
    }
    for (int i = 0; i < 9; ++i) *Champs_Cible(r, i) = lus[i];
    return true;
}

}  // namespace

INT_PTR Ouvre_Dialogue_Site(HWND proprietaire, const char* nom, DLGPROC procedure,
                            LPARAM parametre, OuverturePorte ouverture) {
    return Ouvre_Dialogue_Vue(proprietaire, nom, procedure, parametre, ouverture);
}

INT_PTR CALLBACK PARAM_REGLAGE_SAUVEDlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    ParamBlock* p = pParam;
    switch (m) {
    case WM_INITDIALOG:
        SetDlgItemTextA(d, IDC_SITE_CHEMIN, p->Chemin_Fichier_Site);
        std::memcpy(copie_chemin, p->Chemin_Fichier_Site, sizeof copie_chemin);
        std::memcpy(copie_nom, p->Nom_Fichier_Site, sizeof copie_nom);
        return 1;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDC_SITE_REPERTOIRE: {
            HANDLE f = Choix_Fichier_Reglage(d, nullptr);  // null when cancelled: unchanged
            if (f && f != INVALID_HANDLE_VALUE) CloseHandle(f);
            SetDlgItemTextA(d, IDC_SITE_CHEMIN, p->Chemin_Fichier_Site);
            return 1;
        }
        case IDOK:
            EndDialog(d, IDOK);
            return 1;
        case IDCANCEL:
            std::memcpy(p->Chemin_Fichier_Site, copie_chemin, sizeof copie_chemin);
            std::memcpy(p->Nom_Fichier_Site, copie_nom, sizeof copie_nom);
            EndDialog(d, IDCANCEL);
            return 1;
        }
    }
    return 0;
}

INT_PTR CALLBACK POINT_ZERODlgProc(HWND d, UINT m, WPARAM w, LPARAM l) {
    double* const champ = Champ<double>(d, m, l);
    switch (m) {
    case WM_INITDIALOG:
        boites = BoitesMontrees();
        if (champ) Montre_Nombre(d, IDC_SITE_X0, *champ);
        return 1;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
            if (!champ) {
                EndDialog(d, IDOK);
                return 1;
            }
            // Read whole: a text that only begins with a number ("1,5",
            // "5 m") or none at all is refused, X0 kept and shown again.
            double x0 = *champ;
            if (!Lit_Nombre(d, IDC_SITE_X0, *champ, &x0)) {
                Montre_Nombre(d, IDC_SITE_X0, *champ);
                Saisie_Refusee(d, "X0");
                return 1;
            }
            // A distance beyond the laser's is refused and not taken.
            if (x0 <= -500 || x0 >= 500) {
                Erreur(d, x0 >= 500 ? STR_LASER_500 : STR_LASER_NEGATIF);
                return 1;
            }
            *champ = x0;
            EndDialog(d, IDOK);
            return 1;
        }
        if (LOWORD(w) == IDCANCEL) {
            // X0 stays as it was.
            EndDialog(d, IDOK);
            return 1;
        }
    }
    return 0;
}

INT_PTR CALLBACK FIN_PHASE3_NORVADlgProc(HWND d, UINT m, WPARAM w, LPARAM l) {
    int32_t& choix = pParam->Choix_Fin_Phase3;
    const int* const etape = Champ<const int>(d, m, l);
    const bool etape4 = etape && *etape == 4;
    if (m == WM_INITDIALOG) {
        Montre_Choix(d, choix);
        if (etape4) CheckDlgButton(d, IDC_SITE_CONTINUER, BST_INDETERMINATE);
        return 1;
    }
    if (m == WM_COMMAND && LOWORD(w) == IDOK) {
        if (Cochee(d, IDC_SITE_QUITTER))
            choix = 0;
        else if (Cochee(d, IDC_SITE_QUITTER_SAUVER))
            choix = 1;
        else if (Cochee(d, IDC_SITE_CONTINUER) && !etape4)
            choix = 2;
        EndDialog(d, IDOK);
        return 1;
    }
    return 0;
}

INT_PTR CALLBACK FIN_PHASE3DlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    int32_t& choix = pParam->Choix_Fin_Controle_Manuel;
    if (m == WM_INITDIALOG) {
        Montre_Choix(d, choix);
        return 1;
    }
    if (m == WM_COMMAND && LOWORD(w) == IDOK) {
        choix = Choix_Coche(d, choix);
        EndDialog(d, IDOK);
        return 1;
    }
    return 0;
}

INT_PTR CALLBACK FIN_PHASE3_ERREURDlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    return Fin_Deux_Choix(d, m, w, &pParam->Choix_Fin_Phase3, true, false);
}
INT_PTR CALLBACK FIN_PHASE3_ERREUR_ARVELDlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    return Fin_Deux_Choix(d, m, w, &pParam->Choix_Fin_Phase3, true, true);
}
INT_PTR CALLBACK FIN_PHASE4DlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    return Fin_Deux_Choix(d, m, w, &pParam->Choix_Fin_Phase4, true, false);
}
INT_PTR CALLBACK FIN_ARVELDlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    return Fin_Deux_Choix(d, m, w, &pParam->Choix_Fin_Phase3, false, true);
}

INT_PTR CALLBACK ID_CHAINETTEDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) {
    int* const reponse = Champ<int>(d, m, l);
    if (m == WM_INITDIALOG) return 1;
    if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        if (reponse) *reponse = LOWORD(w) == IDOK ? 1 : 0;
        EndDialog(d, LOWORD(w) == IDOK ? IDOK : IDCANCEL);
        return 1;
    }
    return 0;
}

INT_PTR CALLBACK POSITION_CIBLEDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) {
    ReglageBaseRecord* const r = Champ<ReglageBaseRecord>(d, m, l);
    if (!r) {
        if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) EndDialog(d, IDOK);
        return m == WM_INITDIALOG || m == WM_COMMAND;
    }
    switch (m) {
    case WM_INITDIALOG:
        boites = BoitesMontrees();
        for (int i = 0; i < 9; ++i) Montre_Nombre(d, EDITS_CIBLE[i], *Champs_Cible(r, i));
        return 1;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
            if (Valide_Position_Cible(d, r)) EndDialog(d, IDOK);
            return 1;
        }
        if (LOWORD(w) == IDCANCEL) {
            // Nothing was taken while the dialog was open.
            EndDialog(d, IDOK);
            return 1;
        }
    }
    return 0;
}

INT_PTR CALLBACK NB_POINTSDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) {
    int* const nombre = Champ<int>(d, m, l);
    if (m == WM_INITDIALOG) {
        if (nombre) SetDlgItemInt(d, IDC_SITE_NB_TRONCONS, *nombre, TRUE);
        return 1;
    }
    if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        if (LOWORD(w) == IDOK && nombre) {
            int32_t n = 0;
            std::string texte;
            if (!Texte_Boite(d, IDC_SITE_NB_TRONCONS, texte) || !Lit_Entier_Saisi(texte.c_str(), n)) {
                SetDlgItemInt(d, IDC_SITE_NB_TRONCONS, *nombre, TRUE);
                Saisie_Refusee(d, "nb_troncons_auto");
                return 1;
            }
            if (n > 220) {
                Erreur(d, STR_TRONCONS_MAX);
                return 1;
            }
            if (n < 0) {
                Erreur(d, STR_TRONCONS_MIN);
                return 1;
            }
            *nombre = n;
        }
        EndDialog(d, IDOK);
        return 1;
    }
    return 0;
}
