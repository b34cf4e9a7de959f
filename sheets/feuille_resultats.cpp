// Results files of the sheet window: the operator's toggle, the day's file
// opened and closed with the group view's recording, the header, the record
// lines of every recording sheet and the save-threshold test the controller
// asks for at each save.
#include <cstring>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "recording/choix_fichier.h"
#include "recording/fichier_ajout.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/relecture_fichier.h"
#include "sheets/resultats_feuille.h"

namespace {

// What becomes of each slot's results file when its records cannot be
// written: the loss told, and a header owed to the next record written where
// the file was cut back.
struct EtatResultats {
    SuiviEcriture suivi;
    bool entete_due = false;
};
EtatResultats Etats[NB_FEUILLES];

SheetRecord* Feuille(int s) {
    return s >= 0 && s < NB_FEUILLES ? Table_Feuilles[s] : nullptr;
}

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

bool Ouvert(const SheetRecord& f) {
    return f.fichier_resultats != nullptr && f.fichier_resultats != INVALID_HANDLE_VALUE;
}

void Coche(HWND h, bool coche) {
    const Etat_Fenetre_Feuilles* e = Etat_Feuilles(h);
    if (e && e->Menu_Feuilles)
        CheckMenuItem(e->Menu_Feuilles, FT_ENREGISTREMENT_RESULTATS,
                      MF_BYCOMMAND | (coche ? MF_CHECKED : MF_UNCHECKED));
}

// A closed file is marked by a null handle, so that no later line can reach
// an object that reuses the closed handle's value.
void Ferme(SheetRecord& f) {
    if (Ouvert(f)) CloseHandle(static_cast<HANDLE>(f.fichier_resultats));
    f.fichier_resultats = nullptr;
}

// Opens the sheet's chemin_resultats for appending (an incomplete last line
// dropped); false when it cannot be opened.
bool Ouvre(SheetRecord& f) {
    Ferme(f);
    HANDLE fichier = Ouvre_Fichier_Ajout(f.chemin_resultats);
    if (fichier == INVALID_HANDLE_VALUE) return false;
    f.fichier_resultats = fichier;
    return true;
}

std::string Entete(const SheetRecord& f) {
    return Entete_Resultats(f, Champ(pParam->Texte_Date, sizeof pParam->Texte_Date).c_str(),
                            Champ(pParam->Texte_Heure, sizeof pParam->Texte_Heure).c_str(),
                            Capteurs_Partages());
}

// The header alone, as a new file or a new recording has it.  While records
// are being lost it waits for the next record, so that no header stands
// alone where the file was cut back.
void Ecrit_Entete(int slot) {
    SheetRecord* f = Feuille(slot);
    if (!f || !Ouvert(*f)) return;
    EtatResultats& e = Etats[slot];
    if (e.suivi.En_Lacune() ||
        !Ajoute_Morceaux(static_cast<HANDLE>(f->fichier_resultats), {Entete(*f)}, __FILE__, __LINE__))
        e.entete_due = true;
    else
        e.entete_due = false;
}

// One record line, whole or not at all, after the header it is owed.  False
// when it was lost.
bool Ecrit_Ligne(int slot, const std::string& ligne) {
    SheetRecord* f = Feuille(slot);
    if (!f || !Ouvert(*f)) return true;
    EtatResultats& e = Etats[slot];
    std::vector<std::string> morceaux;
    if (e.entete_due || e.suivi.En_Lacune()) morceaux.push_back(Entete(*f));
    morceaux.push_back(ligne);
    const HANDLE fichier = static_cast<HANDLE>(f->fichier_resultats);
    unsigned long erreur = 0;
    if (!Ajoute_Morceaux(fichier, morceaux, __FILE__, __LINE__, &erreur)) {
        e.entete_due = true;
        // Named by its full path, as every file is in these messages (the
        // sheet keeps only the name of its day's file).
        std::string chemin = Chemin_Fichier_Ouvert(fichier);
        if (chemin.empty()) chemin = Champ(f->chemin_resultats, sizeof f->chemin_resultats);
        Echec_Enregistrement(e.suivi, EchecEcriture::Ecriture, chemin, erreur);
        return false;
    }
    e.entete_due = false;
    Reussite_Enregistrement(e.suivi);
    return true;
}

void Ecrit_Lignes(unsigned numero) {
    // A replayed record carries the replayed line's date and time, and no
    // number of its own.
    const bool simulation = pParam->Mode_Simulation_Fichier == 1;
    const std::string n = simulation ? std::string() : std::to_string(numero);
    const std::string date =
        simulation ? Champ(Colonnes_Relecture[1].texte, sizeof Colonnes_Relecture[1].texte)
                   : Champ(pParam->Texte_Date, sizeof pParam->Texte_Date);
    const std::string heure =
        simulation ? Champ(Colonnes_Relecture[2].texte, sizeof Colonnes_Relecture[2].texte)
                   : Champ(pParam->Texte_Heure, sizeof pParam->Texte_Heure);
    bool perdue = false;
    for (int s = 0; s < NB_FEUILLES; ++s) {
        SheetRecord* f = Feuille(s);
        if (Feuille_Enregistre(f) && !Ecrit_Ligne(s, Ligne_Resultats(*f, n, date.c_str(), heure.c_str())))
            perdue = perdue || s == Feuille_Affichee;
    }
    // The displayed sheet's records go on after the gap under a new header,
    // numbered from 1 as in every file.  The number is shared: every
    // recording sheet starts a new block with it.
    if (perdue && !simulation) {
        Numerotation_Apres_Perte(pParam->Nombre_Enregistrements_Traitement);
        for (EtatResultats& e : Etats) e.entete_due = true;
    }
}

void Bascule_Enregistrement(HWND h) {
    SheetRecord* f = Feuille(Feuille_Affichee);
    if (!f) return;
    if (f->enregistrement == 0) {
        char chemin[TAILLE_CHEMIN_CHOIX] = {};
        if (Choix_Fichier_Texte(h, 0, chemin) != 0 || chemin[0] == '\0' ||
            std::strlen(chemin) >= sizeof f->chemin_resultats) {
            Coche(h, false);
            return;
        }
        std::memcpy(f->chemin_resultats, chemin, std::strlen(chemin) + 1);
        Coche(h, true);
        f->enregistrement = 1;
        if (Ouvre(*f)) {
            Etats[Feuille_Affichee] = EtatResultats{};
            Ecrit_Entete(Feuille_Affichee);
        } else {
            // The operator chose the file: he is told at once, and the
            // sheet does not record.
            f->enregistrement = 0;
            Coche(h, false);
            Boite_Message(h, D3[70], "", MB_OK);
        }
        return;
    }
    Ferme(*f);
    std::memset(f->chemin_resultats, 0, sizeof f->chemin_resultats);
    Coche(h, false);
    f->enregistrement = 0;
}

// The displayed sheet's day's file at the start of a recording, named after
// that sheet.  A sheet without a name (none open, or one still in the
// wizard) gets no file.  A file that cannot be opened is not told here (the
// start may be the restore's, with nobody there): the sheet stays recording
// and the controller tries the file again at every record due.
void Ouvre_Fichier_Jour() {
    SheetRecord* f = Feuille(Feuille_Affichee);
    if (!f || f->active != 1 || f->nom_fe[0] == '\0') return;
    const ParamBlock* p = pParam;
    const std::string chemin = Chemin_Fichier_Jour_Feuille(
        Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier),
        Champ(p->NomFichier, sizeof p->NomFichier),
        Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul), p->Jour, p->Mois, p->Annee,
        Champ(f->nom_fe, sizeof f->nom_fe));
    Ferme(*f);
    f->enregistrement = 1;
    pParam->Nombre_Enregistrements_Traitement = 0;
    if (chemin.size() >= sizeof f->chemin_resultats) return;
    std::memcpy(f->chemin_resultats, chemin.c_str(), chemin.size() + 1);
    Ouvre(*f);
}

}  // namespace

bool Commande_Resultats(HWND h, int id) {
    SheetRecord* affichee = Feuille(Feuille_Affichee);
    switch (id) {
    case FT_ENREGISTREMENT_RESULTATS:
        Bascule_Enregistrement(h);
        return true;
    case FT_OUVRE_FICHIER_JOUR:
        Ouvre_Fichier_Jour();
        return true;
    case FT_FERME_FICHIER_JOUR:
        if (affichee) Ferme(*affichee);
        return true;
    case FT_ENTETE_RESULTATS:
        if (affichee) {
            affichee->enregistrement = 1;
            Ecrit_Entete(Feuille_Affichee);
        }
        return true;
    case FT_ECRIT_RESULTATS:
        Ecrit_Lignes(static_cast<unsigned>(pParam->Nombre_Enregistrements_Traitement));
        return true;
    case FT_ECRIT_LIGNE_RESULTATS:
        Ecrit_Lignes(static_cast<unsigned>(pParam->Nombre_Enregistrements));
        return true;
    case FT_TYPE_SAUVEGARDE:
        Dialogue_Type_Sauvegarde(h);
        return true;
    case FT_TEST_SEUIL_SAUVEGARDE:
        pParam->Seuil_Depasse = Seuil_Sauvegarde_Depasse(Table_Feuilles) ? 1 : 0;
        return true;
    default:
        return false;
    }
}

SuiviEcriture& Suivi_Resultats_Feuille(int slot) {
    static SuiviEcriture hors_table;
    return slot >= 0 && slot < NB_FEUILLES ? Etats[slot].suivi : hors_table;
}

void Oublie_Suivi_Resultats(int slot) {
    if (slot >= 0 && slot < NB_FEUILLES) Etats[slot] = EtatResultats{};
}
