// Recording control of the sensor-group view: the recording button (and the
// pseudo-click GV_CLIC_SAUVEGARDE), the view's side of a start and a stop
// (GV_DEPART_SAUVEGARDE, GV_ARRET_SAUVEGARDE), "Préférences" and the curve
// settings button.
#include "views/groupe/enregistrement.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "sensors/acquisition_plan.h"
#include "recording/base_donnees.h"
#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "recording/fichier_log.h"
#include "recording/fichier_resultat.h"
#include "recording/fichier_resultat_texte.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/records.h"
#include "core/reglages.h"
#include "platform/instrio32.h"
#include "views/groupe/dialogues_enregistrement.h"
#include "views/groupe/groupe_visu.h"

namespace {

// 1 while the refusal of a database start is shown.
int Message_Base_Affiche = 0;

// A start under way: from the press (or the notice) that asks for it until
// the view has run its whole side, the point-name dialog of a shot-by-shot
// recording included, whose loop runs the acquisition meanwhile.
bool Depart_En_Cours = false;

// The refusal of a shot-by-shot start nobody asked for is told once until
// the operator starts a recording himself.
bool Refus_Coup_Par_Coup_Dit = false;

// A pseudo-click carries lParam 0; a real release whose key flags happen to
// equal the code, away from the item, is not one.
bool Clic_Accepte(HWND vue, int item) {
    const Etat_Groupe_Visu* e = Etat_Groupe(vue);
    const int x = e ? e->Souris_X : 0, y = e ? e->Souris_Y : 0;
    return Dans(GV_ITEMS_MENU[item].zone, x, y) || (x == 0 && y == 0);
}

void Sauve_Etat(HWND vue) {
    Sauve_Fichier_Log(pParam, vue, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application);
}

// A value the state file keeps differs, in the text the file keeps of it.
bool Etat_Change(const ParamBlock& avant, const ParamBlock& apres) {
    for (const Reglage& r : Table_Reglages()) {
        if (r.cle_etat && Texte_Reglage_Etat(avant, r) != Texte_Reglage_Etat(apres, r)) return true;
    }
    return false;
}

void Texte(HWND vue, int g, int h, int d, int b, const char* texte, COLORREF couleur, int hauteur,
           int largeur, int graisse, const char* police, COLORREF fond) {
    HDC dc = GetDC(vue);
    Des_Texte_Relief_Pol(dc, g, h, d, b, texte, fond, couleur, 2, hauteur, largeur, graisse, police);
    ReleaseDC(vue, dc);
}

void Lumiere(HWND vue, const char* nom) {
    HDC dc = GetDC(vue);
    Dessine_Bitmap(dc, nom, 95, 567);
    ReleaseDC(vue, dc);
}

void Libelle_Bouton(HWND vue, const char* texte) {
    Texte(vue, 38, 215, 150, 230, texte, GV_ROUGE, GV_HAUTEUR_MENU, Largeur_Menu(vue, MG_SAUVEGARDE, texte),
          GV_GRAISSE_MENU, POLICE_ARIEL, GV_JAUNE);
}

void Lettre_Type(HWND vue, const char* lettre, bool cadre) {
    if (cadre) {
        HDC dc = GetDC(vue);
        Cadre(dc, 150, 570, 173, 596, GV_JAUNE, 10);
        ReleaseDC(vue, dc);
    }
    Texte(vue, 155, 575, 165, 590, lettre, GV_BLEU, 16, 7, 650, POLICE_ARIEL, GV_JAUNE);
}

// Rack sums and sample counts cleared and the records written back (slot 0
// included, as the library expects).
void Remise_A_Zero_Racks() {
    const int n = Config_Inst ? Config_Inst->Nb_Racks : 0;
    for (int r = 0; r <= n && r < TAILLE_TAB_RACKS; ++r) {
        RackRecord* rack = Tab_Racks[r];
        if (!rack) continue;
        rack->NbPt = 0;
        for (int k = 0; k < 20; ++k) {
            rack->Somme[k] = 0;
            rack->Somme_Carres[k] = 0;
        }
        Ecriture_Rack_QOR(static_cast<HINSTRIO>(hInstrio), r, rack);
    }
}

std::string Sans_Extension_Tm(const char* chemin) {
    const std::string c = chemin ? chemin : "";
    return c.size() >= 4 ? c.substr(0, c.size() - 4) : c;
}

HANDLE Ouvre(const std::string& chemin) {
    return chemin.empty() ? INVALID_HANDLE_VALUE : Ouvre_Fichier_Jour(chemin.c_str());
}

// A database start is refused before anything is opened or told (without
// waiting when no operator asked for the start).
bool Refus_Base(HWND vue) {
    if (Table_Base_A_Jour()) return false;
    SendMessageA(vue, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
    if (Message_Base_Affiche == 0) {
        Message_Base_Affiche = 1;
        Boite_Message(vue, D4[32], Titre_Erreur_Base(pParam->type_lien_access), MB_OK);
        Message_Base_Affiche = 0;
    }
    return true;
}

// A shot-by-shot recording asks the operator for a point name at each start:
// one nobody asked for (a resume, the temporary mode's restart, the
// circulation) does not start, and the state file says no recording runs.
void Refus_Coup_Par_Coup(HWND vue) {
    ParamBlock* p = pParam;
    // A resume refused is told each time; the restarts of the temporary mode
    // or the circulation, refused at every turn, once.
    const bool reprise = p->SauvegardeEnCours == 1;
    if (reprise) {
        p->SauvegardeEnCours = 0;
        if (p->SauveParametres == 1) Sauve_Etat(vue);
    }
    if (Refus_Coup_Par_Coup_Dit && !reprise) return;
    Refus_Coup_Par_Coup_Dit = true;
    Avis(Texte_Programme(MSG_COUP_PAR_COUP_SANS_OPERATEUR), D1[23]);
}

void Depart(HWND vue) {
    ParamBlock* p = pParam;
    if (Refus_Base(vue)) return;
    // Records of a database recording need the link now, not only after
    // "OK" in "Préférences": a failure raises 6000 and is told.
    if (p->Format_Fichier == 1) Connecte_Base_Enregistrement();
    if (p->SauvegardeCoupParCoup != 1) p->Sauvegarde_Active = 1;
    if (p->Jour >= 0 && p->Jour <= 31) Jour_Dernier_Fichier = Jour_Courant_Fichier = p->Jour;

    // The day's name in the folder of the stored path.  A name that does not
    // fit leaves the path as it is and the file unopened: the first record
    // reports it.
    const std::string chemin = Chemin_Jour(p->Chemin_NomFichier, p->NomFichier, p->NomFichier_Seul,
                                           p->Jour, p->Mois, p->Annee);
    Ferme_Fichier_Resultat();
    if (!chemin.empty() && chemin.size() < sizeof p->Chemin_NomFichier) {
        Copie_Bornee(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier, chemin.c_str());
        Fichier_Resultat = Ouvre(chemin);
    } else {
        Fichier_Resultat = INVALID_HANDLE_VALUE;
    }

    // The tide-corrected result file is named beside the result file, but
    // nothing writes it: it is not created, or every recording day would
    // leave an empty file behind.
    if (p->Methode_Traitement > 1) {
        p->Nombre_Enregistrements_Traitement = 0;
        const std::string base = Sans_Extension_Tm(p->Chemin_NomFichier);
        const std::string maree = base + Suffixe_Maree(p->Calcul_Elevation_Deviation, p->Calcul_Direct_Indirect) + ".TXT";
        if (maree.size() < sizeof p->Chemin_Fichier_TM)
            Copie_Bornee(p->Chemin_Fichier_TM, sizeof p->Chemin_Fichier_TM, maree.c_str());
    }
    p->SauvegardeEnCours = 1;
    if (p->SauveParametres == 1) Sauve_Etat(vue);
    SendMessageA(vue, WM_COMMAND, GV_DEPART_SAUVEGARDE, 0);
    // A start the view refused (a database table out of date, a shot with no
    // point name) is not announced.
    if (p->Sauvegarde_Active != 1) return;
    Publie(Annonce::Enregistrement_Demarre);
}

void Arret(HWND vue) {
    ParamBlock* p = pParam;
    p->SauvegardeEnCours = 0;
    if (p->SauveParametres == 1) Sauve_Etat(vue);
    SendMessageA(vue, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
    Publie(Annonce::Enregistrement_Arrete);
    if (hWndTTY) SendMessageA(hWndTTY, WM_COMMAND, TTY_FERME_FICHIERS_SITES, 0);
    p->Nombre_Enregistrements = 0;
    p->Erreur_Transfert_ODBC = 0;
}

}  // namespace

void Bouton_Sauvegarde(HWND vue) {
    if (!pParam || !Clic_Accepte(vue, MG_SAUVEGARDE)) return;
    if (pParam->Sauvegarde_Active == 0) {
        // One start at a time: a second one asked while the first waits (for
        // its point name, a box) would start inside it.
        if (Depart_En_Cours) return;
        if (pParam->SauvegardeCoupParCoup == 1 && !Action_Operateur()) {
            Refus_Coup_Par_Coup(vue);
            return;
        }
        if (Action_Operateur()) Refus_Coup_Par_Coup_Dit = false;
        Depart_En_Cours = true;
        Depart(vue);
        Depart_En_Cours = false;
    } else {
        Arret(vue);
    }
}

bool Depart_Enregistrement_En_Cours() { return Depart_En_Cours; }

bool Depart_Sans_Operateur_Permis() {
    const ParamBlock* p = pParam;
    if (!p || p->Sauvegarde_Active != 0 || Depart_En_Cours) return false;
    if (p->SauvegardeCoupParCoup != 1) return true;
    if (hWndGroupeVisu) Refus_Coup_Par_Coup(hWndGroupeVisu);
    return false;
}

void Depart_Sauvegarde(HWND vue) {
    ParamBlock* p = pParam;
    if (!p || Refus_Base(vue)) return;
    const int cycle = Cycle_Ms(p->Periode_Rack, p->Nb_Racks_Actifs);
    Periode_Moyennage_Ticks = Ticks_Pour(p->Periode_Acq, cycle);
    Compteur_Moyennage = 0;
    Periode_Sauvegarde_Ticks = Ticks_Pour(p->Periode_Sauvegarde_Continu, cycle);
    Compteur_Sauvegarde = 0;
    Periode_Sauvegarde_Temporaire_Ticks = Ticks_Pour(p->Periode_Sauvegarde_Temporaire, cycle);
    Compteur_Sauvegarde_Temporaire = 0;

    if (p->SauvegardeCoupParCoup != 1) {
        p->Nombre_Enregistrements = 0;
        p->Sauvegarde_Active = 1;
        p->Sauvegarde_Demarree = 1;
    }
    if (p->Sauvegarde_Active == 1) {
        if (p->Methode_Traitement > 1) {
            if (hWndTTY) SendMessageA(hWndTTY, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
            Lumiere(vue, "FEU_VERT_FICHIER_T");
        } else {
            Lumiere(vue, "FEU_VERT_FICHIER");
        }
        Libelle_Bouton(vue, D2[24]);
    }
    if (p->SauvegardeCoupParCoup == 1) {
        // Without an operator (a site's start nobody asked for) there is no
        // point name: the shot does not start.
        if (Ouvre_Dialogue_Vue(vue, "NOM_DUPOINT_MESURE", NOM_DUPOINT_MESUREDlgProc) == DIALOGUE_NON_OUVERT) {
            SendMessageA(vue, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
            Refus_Coup_Par_Coup(vue);
            return;
        }
        Lettre_Type(vue, "T", true);
        Debut_Sauvegarde_Temporaire = static_cast<int32_t>(std::time(nullptr));
        p->time_t_deb_ISS = Debut_Sauvegarde_Temporaire;
        p->SauvegardeEnCours = 0;
        Sauve_Etat(vue);
        p->Nombre_Enregistrements = 0;
        p->Sauvegarde_Active = 1;
        p->Sauvegarde_Demarree = 1;
        Lumiere(vue, "FEU_VERT_FICHIER");
        Libelle_Bouton(vue, D2[24]);
    } else if (p->TypeSauvegarde == 1) {
        Lettre_Type(vue, "C", true);
    } else if (p->TypeSauvegarde == 0) {
        Lettre_Type(vue, "T", true);
        Debut_Sauvegarde_Temporaire = static_cast<int32_t>(std::time(nullptr));
        p->time_t_deb_ISS = Debut_Sauvegarde_Temporaire;
        Sauve_Etat(vue);
    }
    Remise_A_Zero_Racks();
}

void Arret_Sauvegarde(HWND vue) {
    ParamBlock* p = pParam;
    if (!p) return;
    Ferme_Fichier_Resultat();
    p->Sauvegarde_Active = 0;
    Compteur_Moyennage = 0;
    Compteur_Sauvegarde = 0;
    p->Nombre_Enregistrements = 0;
    Remise_A_Zero_Racks();
    Lumiere(vue, p->Methode_Traitement > 1 ? "FEU_ROUGE_FICHIER_T" : "FEU_ROUGE_FICHIER");
    Libelle_Bouton(vue, D2[23]);
}

void Bouton_Preferences(HWND vue) {
    ParamBlock* p = pParam;
    if (!p || !Clic_Accepte(vue, MG_PREFERENCES)) return;
    // Without an operator none of these dialogs opens: the settings, the
    // PARAM.INI keys, the automatic logon and the state file stay as they are.
    if (p->Sauvegarde_Active != 0) {
        Ouvre_Dialogue_Vue(vue, "PARAM_SAUVE_STATIC", PARAM_SAUVE_STATICDlgProc);
        return;
    }
    const ParamBlock avant = *p;
    const INT_PTR r =
        p->CircuitCirculant == 1 ? Ouvre_Dialogue_Vue(vue, "PARAM_SAUVE_CIRCULANT", PARAM_SAUVE_CIRCULANTDlgProc)
                                 : Ouvre_Dialogue_Vue(vue, "PARAM_SAUVE", PARAM_SAUVEDlgProc);
    if (r == DIALOGUE_NON_OUVERT || r == -1) return;

    // Only what the operator changed and confirmed is written: "Annuler"
    // writes nothing, and neither does "Fin" with nothing changed.  The
    // dialog wrote the restart choices changed to PARAM.INI before it took
    // anything (a file that refused them closed it as "Annuler" does).  The
    // automatic logon follows only a value chosen here, so that the next
    // power cut still brings the station back as the installation set it.
    const bool confirme = r == IDOK;
    if (confirme && p->RedemarrageAuto != avant.RedemarrageAuto &&
        (p->RedemarrageAuto == 0 || p->RedemarrageAuto == 1)) {
        HKEY cle;
        DWORD disposition;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", 0,
                            nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &cle,
                            &disposition) == ERROR_SUCCESS) {
            const char* valeur = p->RedemarrageAuto == 1 ? "1" : "0";
            RegSetValueExA(cle, "AutoAdminLogon", 0, REG_SZ, reinterpret_cast<const BYTE*>(valeur), 1);
            RegCloseKey(cle);
        }
    }
    // Here a name of exactly 24 characters is cut too, as GV_NOM_FICHIER does.
    Dessine_Nom_Fichier(vue, true);
    if (p->TypeSauvegarde == 1 || p->TypeSauvegarde == 0) Lettre_Type(vue, p->TypeSauvegarde == 1 ? "C" : "T", false);
    Texte(vue, 40, 575, 85, 590, p->Format_Fichier == 0 ? D1[71] : D2[63], GV_NOIR, 13, 6, 550, POLICE_ARIEL,
          GV_GRIS);
    // The state file, rewritten whole, when a value it keeps changed.
    if (confirme && Etat_Change(avant, *p)) Sauve_Etat(vue);
}

void Bouton_Courbes(HWND vue) {
    if (!pParam) return;
    // Without an operator: the curves stay as they are.
    Ouvre_Dialogue_Vue(vue, "PARAM_DESSIN_COURBE", PARAM_DESSIN_COURBEDlgProc);
}
