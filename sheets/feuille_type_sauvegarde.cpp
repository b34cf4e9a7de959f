// The save-type dialog of the sheets (TYPE_SAUVE_TRAITEMENT): a line at
// every record of the group view, or only when a point has left its save
// band, whose threshold is kept in the sheet's file.
#include <string>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/nombres.h"
#include "core/param.h"
#include "core/porte.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/fichier_feuille.h"
#include "sheets/fichier_feuille_profil.h"
#include "sheets/resultats_feuille.h"
#include "views/common/dialogue.h"

namespace {

constexpr int RADIO_SEUIL = 1084;
constexpr int EDIT_SEUIL = 1085;
constexpr int RADIO_SYNCHRONE = 1086;

double Seuil_Initial = 0.0;
int Type_Initial = 0;
// The threshold as the box shows it: a box nobody touched gives back the
// threshold in use and writes nothing.
BoitesMontrees Boites;

SheetRecord* Courante() {
    return Feuille_Courante >= 0 && Feuille_Courante < NB_FEUILLES
               ? Table_Feuilles[Feuille_Courante]
               : nullptr;
}

void Choix(HWND d, int type) {
    CheckDlgButton(d, RADIO_SEUIL, type == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(d, RADIO_SYNCHRONE, type == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(d, EDIT_SEUIL), type == 0);
}

}  // namespace

INT_PTR CALLBACK TYPE_SAUVE_TRAITEMENTDlgProc(HWND d, UINT m, WPARAM w, LPARAM) {
    SheetRecord* f = Courante();
    ParamBlock* p = pParam;
    // The threshold and type the dialog opened with, as after a cancel.
    const auto retablit = [f, p] {
        if (f) f->SEUIL_SAUVEGARDE = Seuil_Initial;
        p->Type_Sauvegarde_Traitement = Type_Initial;
    };
    switch (m) {
    case WM_INITDIALOG: {
        Seuil_Initial = f ? f->SEUIL_SAUVEGARDE : 0.0;
        Type_Initial = p->Type_Sauvegarde_Traitement;
        if (Type_Initial == 0 || Type_Initial == 1) Choix(d, Type_Initial);
        Boites = BoitesMontrees{};
        Boites.Montre_Nombre(d, EDIT_SEUIL, Seuil_Initial);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case RADIO_SEUIL:
            p->Type_Sauvegarde_Traitement = 0;
            Choix(d, 0);
            return TRUE;
        case RADIO_SYNCHRONE:
            p->Type_Sauvegarde_Traitement = 1;
            Choix(d, 1);
            return TRUE;
        case IDOK:
            if (IsDlgButtonChecked(d, RADIO_SEUIL) == BST_CHECKED && !Boites.Changee(d, EDIT_SEUIL)) {
                // The threshold in use, untouched: the file keeps it as it is.
                p->Type_Sauvegarde_Traitement = 0;
            } else if (IsDlgButtonChecked(d, RADIO_SEUIL) == BST_CHECKED) {
                std::string texte;
                // A threshold that is no number as a whole (a decimal comma,
                // an overflow, a value that is not finite) is refused rather
                // than read as 0, which would write a line at every record;
                // so is one the sheet file's reader would refuse at the next
                // start (negative, beyond a billion), which would drop the
                // whole sheet then, and so is a text longer than a box takes:
                // the dialog stays open, nothing is taken or written.  The
                // number taken is the one the file keeps, so that it reads
                // back as the value in use.
                double v = 0.0;
                std::string nombre;
                if (!Texte_Boite(d, EDIT_SEUIL, texte) || !Lit_Seuil_Sauvegarde(texte.c_str(), v, nombre)) {
                    Boites.Montre_Nombre(d, EDIT_SEUIL, Seuil_Initial);
                    Saisie_Refusee(d, Nom_Bornes("SEUIL_SAUVEGARDE", BORNES_SEUIL_SAUVEGARDE));
                    return TRUE;
                }
                if (f) {
                    // In use only once the sheet's file holds it: a file that
                    // cannot take it keeps the former threshold and type,
                    // and so does the sheet, as after a cancel.
                    EchecReecriture echec;
                    if (f->chemin_fe[0] &&
                        !Ecrivain_Profil_Feuille(f->chemin_fe, &echec)({{"TRAITEMENT", "SEUIL_SAUVEGARDE", nombre}})) {
                        retablit();
                        Boite_Message(d, Texte_Rien_Change(MSG_SEUIL_SAUVEGARDE_GARDE, echec).c_str(),
                                      TITRE_ERREUR_FEUILLE, MB_OK | MB_ICONERROR);
                        EndDialog(d, IDCANCEL);
                        return TRUE;
                    }
                    f->SEUIL_SAUVEGARDE = v;
                }
                p->Type_Sauvegarde_Traitement = 0;
            } else if (IsDlgButtonChecked(d, RADIO_SYNCHRONE) == BST_CHECKED) {
                p->Type_Sauvegarde_Traitement = 1;
            }
            EndDialog(d, IDOK);
            return TRUE;
        case IDCANCEL:
            retablit();
            EndDialog(d, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void Dialogue_Type_Sauvegarde(HWND h) {
    if (pParam->Sauvegarde_Active != 0) return;
    LPCDLGTEMPLATEA modele = Modele_Dialogue("TYPE_SAUVE_TRAITEMENT");
    if (!modele) return;
    // Without an operator the save threshold and type stay as they are.
    Porte_Dialogue(Module_Programme(), modele, h, TYPE_SAUVE_TRAITEMENTDlgProc, 0);
}
