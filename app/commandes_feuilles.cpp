#include "app/commandes_feuilles.h"

#include <cstdio>
#include <cstring>

#include "core/commandes_tty.h"
#include "core/globals.h"
#include "sheets/commandes_ft.h"
#include "core/param.h"
#include "recording/fichier_ajout.h"
#include "sheets/feuille_traitement.h"
#include "sheets/feuilles.h"
#include "sheets/filtres_voie.h"
#include "sheets/resultats_feuille.h"
#include "sheets/traitement_point.h"

namespace {

// Day of the last rotation of the sheet results file (0: none since start-up).
int Jour_Dernier_Feuilles = 0;
int Jour_Courant_Feuilles = 0;
// The day's sheet file this run created (empty when it existed before).
std::string Chemin_Cree_Feuilles;

SheetRecord* Feuille(int s) {
    return s >= 0 && s < NB_FEUILLES ? Table_Feuilles[s] : nullptr;
}

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

std::string Sans_Fin(const std::string& s, std::size_t n) {
    return n >= s.size() ? std::string() : s.substr(0, s.size() - n);
}

void Copie(char* cible, std::size_t taille, const std::string& texte) {
    std::snprintf(cible, taille, "%s", texte.c_str());
}

bool Valide(void* h) {
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

// The displayed sheet's day's file, named after that sheet, opened for
// appending.  The counter starts again, so the sheet's next record brings
// the header.
void Ouvre_Fichier_Jour_Feuille(ParamBlock* p, SheetRecord* s) {
    if (Valide(s->fichier_resultats)) CloseHandle(static_cast<HANDLE>(s->fichier_resultats));
    s->fichier_resultats = nullptr;
    const NomsFichierJour noms = Noms_Fichier_Jour(s->nom_fe);
    bool cree = false;
    HANDLE f = Ouvre_Fichier_Ajout(noms.chemin.c_str(), &cree);
    if (cree) Chemin_Cree_Feuilles = noms.chemin;
    s->fichier_resultats = f == INVALID_HANDLE_VALUE ? nullptr : f;
    p->Nombre_Enregistrements_Traitement = 0;
    if (p->Sauvegarde_Active == 1)
        Copie(p->Chemin_Fichier_TM, sizeof p->Chemin_Fichier_TM, noms.chemin);
    Copie(s->chemin_resultats, sizeof s->chemin_resultats, noms.court);
    Copie(p->NomFichier_Traitement, sizeof p->NomFichier_Traitement, noms.court);
}

// The save step of the sheets.  A file that cannot be opened or written
// loses the sheet's records, told without a box, and never stops the daily
// recording; the file is tried again at every save.
void Enregistre_Feuilles() {
    ParamBlock* p = pParam;
    if (!p || p->sauve_fichier != 1 || p->Format_Fichier != 0) return;
    SheetRecord* s = Feuille(Feuille_Affichee);
    // A sheet without a name (none open, or a new one still in the wizard)
    // has no file.
    if (!s || s->active != 1 || s->nom_fe[0] == '\0') return;
    Jour_Courant_Feuilles = p->Jour;
    if (Jour_Courant_Feuilles != Jour_Dernier_Feuilles) {
        Jour_Dernier_Feuilles = Jour_Courant_Feuilles;
        // The previous file goes only when this run created it and left it
        // empty: a file that was there before (a restart on the same day)
        // keeps its records.
        if (Valide(s->fichier_resultats)) CloseHandle(static_cast<HANDLE>(s->fichier_resultats));
        s->fichier_resultats = nullptr;
        WIN32_FILE_ATTRIBUTE_DATA a;
        if (!Chemin_Cree_Feuilles.empty() &&
            GetFileAttributesExA(Chemin_Cree_Feuilles.c_str(), GetFileExInfoStandard, &a) &&
            Supprime_Fichier_Precedent(
                true, (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow))
            DeleteFileA(Chemin_Cree_Feuilles.c_str());
        Chemin_Cree_Feuilles.clear();
        Ouvre_Fichier_Jour_Feuille(p, s);
    } else if (!Valide(s->fichier_resultats)) {
        // The displayed sheet has no file: another sheet was chosen in the
        // list, saved from the wizard or left shown by a close, or its file
        // could not be opened.  It gets its day's file as at the change of
        // day; its first record brings the header.
        Ouvre_Fichier_Jour_Feuille(p, s);
    }
    if (p->Type_Sauvegarde_Traitement == 0) {
        if (hWndFeuilleTraitement)
            SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_TEST_SEUIL_SAUVEGARDE, 0);
        if (p->Seuil_Depasse == 0) return;
    }
    if (!Valide(s->fichier_resultats)) {
        const std::string chemin = Noms_Fichier_Jour(s->nom_fe).chemin;
        Echec_Enregistrement(Suivi_Resultats_Feuille(Feuille_Affichee), EchecEcriture::Ouverture, chemin,
                             Erreur_Ouverture_Ajout(chemin));
        return;
    }
    SetFilePointer(static_cast<HANDLE>(s->fichier_resultats), 0, nullptr, FILE_END);
    const int n = ++p->Nombre_Enregistrements_Traitement;
    if (!hWndFeuilleTraitement) return;
    if (n == 1) SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_ENTETE_RESULTATS, 0);
    if (n > 0) SendMessageA(hWndFeuilleTraitement, WM_COMMAND, FT_ECRIT_RESULTATS, 0);
}

}  // namespace

NomsFichierJour Noms_Fichier_Jour(const char* suffixe) {
    const ParamBlock* p = pParam;
    const std::string chemin = Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier);
    const std::string nom = Champ(p->NomFichier, sizeof p->NomFichier);
    const std::string seul = Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul);
    const std::string dossier = Sans_Fin(chemin, nom.size());
    char date[32];
    std::snprintf(date, sizeof date, "%02d_%02d_%d", static_cast<int>(p->Jour),
                  static_cast<int>(p->Mois), static_cast<int>(p->Annee));
    const std::string fin = std::string(date) + "_" + (suffixe ? suffixe : "") + ".TXT";
    NomsFichierJour r;
    r.chemin = dossier + Sans_Fin(seul, 4) + "_" + fin;
    const std::string x = p->Sauvegarde_Active == 1
                              ? nom
                              : Champ(p->NomFichier_Traitement, sizeof p->NomFichier_Traitement);
    r.court = (nom.size() <= 14 ? Sans_Fin(x, 4) + "_" : Sans_Fin(x, 14)) + fin;
    return r;
}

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
        if (SheetRecord* f = Feuille(Feuille_Courante)) Raz_Feuille(*f);
        Oublie_Suivi_Resultats(Feuille_Courante);
        return true;
    case TTY_ENREGISTRE_FEUILLES:
        Enregistre_Feuilles();
        return true;
    default:
        return false;
    }
}
