// Results files of the sheet window: the operator's toggle, the day's file
// opened and closed with the group view's recording, the header, the record
// lines of every recording sheet and the save-threshold test the controller
// asks for at each save.
#include <cstring>
#include <string>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/trace.h"
#include "recording/choix_fichier.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/relecture_fichier.h"
#include "sheets/resultats_feuille.h"

namespace {

SheetRecord* Feuille(int s) {
    return s >= 0 && s < NB_FEUILLES ? Table_Feuilles[s] : nullptr;
}

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

bool Ouvert(const SheetRecord& f) {
    return f.fichier_resultats != nullptr && f.fichier_resultats != INVALID_HANDLE_VALUE;
}

void Coche(bool coche) {
    if (Menu_Feuilles)
        CheckMenuItem(Menu_Feuilles, FT_ENREGISTREMENT_RESULTATS,
                      MF_BYCOMMAND | (coche ? MF_CHECKED : MF_UNCHECKED));
}

// A closed file is marked by a null handle, so that no later line can reach
// an object that reuses the closed handle's value.
void Ferme(SheetRecord& f) {
    if (Ouvert(f)) CloseHandle(static_cast<HANDLE>(f.fichier_resultats));
    f.fichier_resultats = nullptr;
}

// Opens the sheet's chemin_resultats for reading and writing, created when
// missing, an existing file kept.  A failure is told once and stops that
// sheet's recording.
bool Ouvre(HWND h, SheetRecord& f, bool affichee) {
    Ferme(f);
    HANDLE fichier = CreateFileA(f.chemin_resultats, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
        f.enregistrement = 0;
        if (affichee) Coche(false);
        Boite_Message(h, D3[70], "", MB_OK);
        return false;
    }
    f.fichier_resultats = fichier;
    return true;
}

void Ecrit(SheetRecord& f, const std::string& texte) {
    if (!Ouvert(f)) return;
    HANDLE fichier = static_cast<HANDLE>(f.fichier_resultats);
    SetFilePointer(fichier, 0, nullptr, FILE_END);
    DWORD ecrits = 0;
    Ecriture_Fichier_Trace(fichier, texte.data(), static_cast<DWORD>(texte.size()), &ecrits,
                           nullptr, __FILE__, __LINE__);
}

void Ecrit_Entete(SheetRecord& f) {
    Ecrit(f, Entete_Resultats(f, Champ(pParam->Texte_Date, sizeof pParam->Texte_Date).c_str(),
                              Champ(pParam->Texte_Heure, sizeof pParam->Texte_Heure).c_str(),
                              Capteurs_Partages()));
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
    for (int s = 0; s < NB_FEUILLES; ++s) {
        SheetRecord* f = Feuille(s);
        if (Feuille_Enregistre(f)) Ecrit(*f, Ligne_Resultats(*f, n, date.c_str(), heure.c_str()));
    }
}

void Bascule_Enregistrement(HWND h) {
    SheetRecord* f = Feuille(Feuille_Affichee);
    if (!f) return;
    if (f->enregistrement == 0) {
        char chemin[TAILLE_CHEMIN_CHOIX] = {};
        if (Choix_Fichier_Texte(h, 0, chemin) != 0 || chemin[0] == '\0' ||
            std::strlen(chemin) >= sizeof f->chemin_resultats) {
            Coche(false);
            return;
        }
        std::memcpy(f->chemin_resultats, chemin, std::strlen(chemin) + 1);
        Coche(true);
        f->enregistrement = 1;
        if (Ouvre(h, *f, true)) Ecrit_Entete(*f);
        return;
    }
    Ferme(*f);
    std::memset(f->chemin_resultats, 0, sizeof f->chemin_resultats);
    Coche(false);
    f->enregistrement = 0;
}

void Ouvre_Fichier_Jour(HWND h) {
    SheetRecord* f = Feuille(Feuille_Affichee);
    SheetRecord* courante = Feuille(Feuille_Courante);
    if (!f || !courante) return;
    const ParamBlock* p = pParam;
    const std::string chemin = Chemin_Fichier_Jour_Feuille(
        Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier),
        Champ(p->NomFichier, sizeof p->NomFichier),
        Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul), p->Jour, p->Mois, p->Annee,
        Champ(courante->nom_fe, sizeof courante->nom_fe));
    if (chemin.size() >= sizeof f->chemin_resultats) {
        Boite_Message(h, D3[70], "", MB_OK);
        return;
    }
    std::memcpy(f->chemin_resultats, chemin.c_str(), chemin.size() + 1);
    f->enregistrement = 1;
    pParam->Nombre_Enregistrements_Traitement = 0;
    Ouvre(h, *f, true);
}

}  // namespace

bool Commande_Resultats(HWND h, int id) {
    SheetRecord* affichee = Feuille(Feuille_Affichee);
    switch (id) {
    case FT_ENREGISTREMENT_RESULTATS:
        Bascule_Enregistrement(h);
        return true;
    case FT_OUVRE_FICHIER_JOUR:
        Ouvre_Fichier_Jour(h);
        return true;
    case FT_FERME_FICHIER_JOUR:
        if (affichee) Ferme(*affichee);
        return true;
    case FT_ENTETE_RESULTATS:
        if (affichee) {
            affichee->enregistrement = 1;
            Ecrit_Entete(*affichee);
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
